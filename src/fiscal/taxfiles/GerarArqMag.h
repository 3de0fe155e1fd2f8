#pragma once
// What the two monthly tax-file dialogs (SINTEGRA and the Paraguayan sales book) do without
// widgets: the proposed month, the file name and the checks before the writer runs.
#include <QDate>
#include <QString>

namespace GerarArqMag {

enum class Arquivo { Sintegra, Paraguai };

// The month proposed on opening: the one before today's (December of last year in January).
QDate MesProposto(const QDate &Hoje);
// "Sintegra - 2017-02.TXT" and "Vendas - 2017-02.TXT" (Mes 1 to 12), written in the store's
// reports folder.
QString NomeArquivo(Arquivo Tipo, const QString &Ano, int Mes);

struct Pedido
{
    int loja = 0;
    int mes = -1;        // 0 January .. 11 December, -1 none chosen
    QString ano;
    int finalidade = -1; // 0 "Normal", 1 "Retificação total", -1 none chosen
    QString arquivo;     // the SINTEGRA file field
};

// The control that must take the focus after a refused confirmation.
enum class Foco { Nenhum, Mes, Ano, Finalidade };

// Checks the choice, asks for the file name (Paraguayan book), asks "Confirma geração?" and runs
// the writer for the whole month on the file `Pastas::arquivoLocal` makes of the name.
Foco Confirmar(Arquivo Tipo, const Pedido &P);

} // namespace GerarArqMag
