#pragma once
// Rules of the manual sale's dialogs that need no widget: the tax-rate field's keys and its
// confirmation, and the search of the fiscal coupon a zero-value note is tied to.
#include <QChar>
#include <QString>
#include <QStringList>

class TmdManual;

namespace RegrasManual {

// The rate field after one key (a digit, ",", ".", or a letter F, I, N in any case): `selecionado`
// says the whole text is selected, so the key replaces it. Keys the rules refuse leave it as it is.
QString TeclaAliquota(const QString &texto, bool selecionado, QChar tecla);
// The typed rate in the printer's code form ("18" -> "18,00", "f" -> "FF"); false after
// "Alíquota inválida." (the field is then emptied).
[[nodiscard]] bool ConfirmarAliquota(QString &aliquota);

// The fiscal coupon a zero-value note is tied to: the finished sales of other types of the last 30
// days of the cash date on the chosen terminal with that COO.
struct CupomEncontrado
{
    enum class Situacao { NaoEncontrado, Vinculado, Escolhido, Escolher };
    Situacao situacao = Situacao::NaoEncontrado;
    QString serie;        // Escolhido: the printer's serial
    QStringList series;   // Escolher: the printers not tied to another note
    QString coo;          // the COO with six digits
};
// Tells the operator what stops the search ("Digite o COO do Cupom Fiscal.", not found, tied).
[[nodiscard]] CupomEncontrado BuscarCupom(TmdManual &manual, int PDV_CODIGO, const QString &COO);

} // namespace RegrasManual
