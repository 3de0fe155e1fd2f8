#pragma once
// The check run when a cash register is opened: the options of the fan club's current coupon
// promotions whose product is not registered in the store, or is inactive, listed so that the
// store has its menu corrected (coupons of those promotions cannot be used meanwhile).
#include <QDate>
#include <QStringList>

class TMDCore;

namespace PromocaoOpcao {

// The heading and the dashed line put in front of the list.
QString Cabecalho();
// One line of the list (93 characters).
QString Linha(int Produto, const QString &Situacao, const QString &Opcao, const QString &Promocao, const QDate &Inicio,
              const QDate &Fim);
// The lines of the options at fault on that cash date, heading first; empty when every option is
// in order. False when the options could not be read (told).
[[nodiscard]] bool VeriProdOpcaProm(TMDCore &m, const QDate &DataCaixa, QStringList &Linhas);

} // namespace PromocaoOpcao
