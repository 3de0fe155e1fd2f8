#pragma once
// The frame the cash report dialogs share: the skin and font, the title bar, the field grid, the
// bottom row with "Confirmar" and "Fechar [F7]" and, on the report dialogs, the status line
// "F12 - Menu Fiscal" that opens the fiscal menu when clicked.
#include "core/Currency.h"

#include <QString>

#include <vector>

class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace MolduraRelatorio {

struct Moldura
{
    QVBoxLayout *v;
    QGridLayout *g; // the fields; added to v by AdicionarBotoes
    bool rodapeFiscal;
};
// With `rodapeFiscal` the title bar has its close button and AdicionarBotoes ends the frame with
// the fiscal menu's status line; the reprint of a reduction has neither.
Moldura Abrir(QDialog *d, const QString &nome, const QString &titulo, bool rodapeFiscal = true);

struct Botoes
{
    QPushButton *confirmar;
    QPushButton *fechar;
};
// Closes the field grid and adds the bottom row; the close button is named `nomeFechar`.
Botoes AdicionarBotoes(QDialog *d, const Moldura &m, const QString &textoConfirmar, const QString &nomeFechar);

// A read-only value shown on a light panel.
QLabel *Painel(QWidget *pai, const QString &nome);

// The panels of a cash opening's details and what they show: its time, manager, operator, initial
// float and gross sales (the amounts after the currency symbol).
struct PaineisAbertura
{
    QLabel *hora, *gerente, *operador, *fundoInicial, *vendaBruta;
};
void MostrarAbertura(const PaineisAbertura &p, const QString &hora, const QString &gerente, const QString &operador,
                     Currency fundoInicial, Currency vendaBruta);
template <class Abertura>
void MostrarAbertura(const PaineisAbertura &p, const Abertura &a)
{
    MostrarAbertura(p, a.Hora, a.Gerente, a.Operador, a.CAI_VLRINICIAL, a.VendaBruta);
}

// Offers the codes (terminals, openings) on the list, the first one chosen, and moves to it.
void OferecerCodigos(QComboBox *cbx, const std::vector<int> &codigos);

} // namespace MolduraRelatorio
