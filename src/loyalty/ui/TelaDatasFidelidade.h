#pragma once
// The window the loyalty screens that send chosen cash dates share: a period, "Consultar [F2]"
// that fills a list of date lines to tick, "Selecionar tudo [F6]" (a check box, or a button that
// ticks every line), "&Exportar [F5]" and
// "&Fechar [F7]"; F12 opens the fiscal menu. With stores given, a store panel above the period: the
// store chosen is the one the screen works on. What the consultation lists and what the sending
// does are the screen's own.
#include <QDate>
#include <QStringList>

#include <functional>

namespace TelaDatasFidelidade {

struct Parametros
{
    QString titulo;      // the title strip
    QString legenda;     // the window caption
    QString nomeObjeto;  // the dialog's object name
    QString cabecalho;   // the list's column heading, when any
    QString rotuloExportar = QStringLiteral("&Exportar [F5]");
    // The way to tick every line: a check box that ticks or unticks them all, or (set) a button of
    // that caption that ticks them all.
    QString botaoTodos;
    // The stores the user may work on ("001 - NAME" lines); empty: no store panel. The panel is
    // enabled in a multi-store installation only; the first store is chosen at once.
    QStringList lojas;
    // A status bar at the foot reading "F12 - Menu Fiscal", whose click opens the fiscal menu as
    // F12 does.
    bool statusMenuFiscal = false;
    // The lines of the period (after its checks); false when nothing is listed (told).
    std::function<bool(const QDate &inicio, const QDate &fim, QStringList &linhas)> consultar;
    // The sending of the ticked lines (the list's size and the ticked count given for the checks);
    // true closes the screen with a positive result.
    std::function<bool(int linhas, const QStringList &marcadas)> exportar;
};

// True when the screen closed after a sending.
bool ExibirForm(const Parametros &p);

} // namespace TelaDatasFidelidade
