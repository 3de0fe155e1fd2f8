#pragma once
// Small rules the delivery units share.
#include <QDate>
#include <QString>
#include <QTime>

namespace RegrasDelivery {

// A setting compared with "S" after upper-casing.
bool ativa(const char *chave);
// The store's open cash days (the terminal's cash date when none is known).
void intervaloAberto(QDate &ini, QDate &fim);
// The keyboard modes ("D" and the empty mode of the model's own callers).
bool modoTeclado(const QString &ModoVenda);
// The terminal's clock to the second.
QTime agoraSegundos();

} // namespace RegrasDelivery
