#pragma once
// Rules of the small entry dialogs of the sale screens (quantity, guest count, product code,
// additional information), written once for the keyboard and touch twins.
#include "core/Currency.h"

#include <QChar>
#include <QString>

namespace RegrasEntrada {

// ---- Quantity.
// Keyboard field: may `c` be typed at `cursor` into `texto` with `casas` decimal places?
[[nodiscard]] bool AceitaTeclaQuantidade(const QString &texto, int cursor, QChar c, int casas);
// The confirmed quantity: a number above 0, else "Quantidade inválida." and false.
[[nodiscard]] bool ConfirmarQuantidade(const QString &texto, Currency &Quantidade);
// Touch keypad: the field's text after the key ("0".."9", ",", "Limpar", back-space "\b").
// `tudoSelecionado`: the whole text is selected (the key replaces it).
QString TeclaQuantidadeTouch(const QString &texto, const QString &tecla, bool fracao, bool tudoSelecionado,
                             int maximo = 5);
// Quantity field typing (keyboard and touch): the character to insert ('\0' refused); "." becomes
// ",", and a comma only with decimals allowed and none typed yet.
QChar FiltrarTeclaQuantidade(const QString &texto, QChar c, bool fracao);
// Touch confirmation: a value above 0, else "Valor inválido."; a bad text keeps `anterior`.
[[nodiscard]] bool ConfirmarQuantidadeTouch(const QString &texto, Currency anterior, Currency &Quantidade);

// ---- Guest count.
[[nodiscard]] bool ConfirmarQtdCliente(const QString &texto, int &QtdCliente);      // keyboard
[[nodiscard]] bool ConfirmarQtdClienteTouch(const QString &texto, int &QtdCliente); // touch
// Touch keypad: the first digit after opening replaces the pre-filled count.
QString TeclaQtdClienteTouch(const QString &texto, const QString &tecla, bool &primeiraTecla, int maximo = 5);

// ---- Product code box: digits only, at most 14.
[[nodiscard]] bool AceitaTeclaCodigo(const QString &texto, QChar c);

// ---- Additional information.
[[nodiscard]] bool AceitaTeclaInformacao(const QString &Tipo, QChar c);
// May the dialog close now with this text? False after "Preencha o campo <legenda>.".
[[nodiscard]] bool PodeFecharInformacao(const QString &texto, const QString &Legenda, const QString &NaoNulo);

// ---- Redirect prompt countdown: the message shown for the remaining count.
QString TextoContagem(const QString &base, int restante);

} // namespace RegrasEntrada
