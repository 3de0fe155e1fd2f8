#pragma once
// The electronic-invoice rules the sale side applies before a document is ever built: the
// store's emission type, the product's tax registration, the settings the middleware needs, the
// payment methods' link to the invoice payment kinds, and the first sale with payments of a day.
// The sale modes call them only on a terminal that issues NFC-e or SAT documents.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>

class TMDCore;

namespace RegrasNFCe {

// The store's emission type (CFG_NFCETIPOEMISSAO of the installation's store, read at every call):
// 0, missing or empty is normal emission, any other value offline contingency.
enum class TipoEmissaoLoja { Normal, ContingenciaOffline };
TipoEmissaoLoja TipoEmissao(TMDCore &md);
// The emission type as the document row stores it: 1 normal, 9 offline contingency.
int CodigoTipoEmissao(TipoEmissaoLoja tipo);

// True when the product's tax registration allows it on an electronic document. The first check
// that fails ends it with false and, when messages are asked for, one "ATENÇÃO" box (kiosk look
// for the kiosk). A missing exemption reason before the day it becomes mandatory is only a
// warning, shown also when messages are not asked for, never at the kiosk.
[[nodiscard]] bool ValidarProdutoNFCe(TMDCore &md, int PRO_CODIGO, bool AutoAtendimento, bool ExibirMensagem);

// True when the middleware's address, its port and the default series are configured (the
// terminal's own address and port stand in for the store's).
[[nodiscard]] bool ValiConfNFCe(TMDCore &md);

// True when the active payment methods are linked to the invoice payment kinds and, on an NFC-e
// terminal, the card-like ones have their administrator and brand (only from the mandatory day
// on; before it a warning). May open the two configuration screens on the way.
[[nodiscard]] bool ValidarConfigFinalizadorNFCe(TMDCore &md);

// The main menu's sale buttons: on a terminal that issues electronic consumer documents (the store
// and this terminal), true only when its payment methods and its middleware are configured; on
// any other terminal true.
[[nodiscard]] bool ConfiguracaoVendaNFCe(TMDCore &md);

// True when no payment row exists yet for the store and that cash date.
[[nodiscard]] bool PrimeiraVendaTef(TMDCore &md, const QDate &CAI_DATA);

// The day from which the rules of the 2015.002 technical note block (CFG_NFCEDATANT2015_2);
// an empty or unreadable setting counts as already in force.
QDate DataObrigatoriedade(TMDCore &md);

// What these rules ask of the layers above: the two payment-method screens, and the check of an
// ICMS CST against the product's tax code (catalogue rules).
struct Ganchos
{
    static constexpr const char *Registro = "RegrasNFCe::Ganchos";
    Gancho<void()> configFinalizadorNFC{Registro, "configFinalizadorNFC"};
    Gancho<void()> cadTiposFinalizadores{Registro, "cadTiposFinalizadores"};
    Gancho<bool(const QString &CST, const QString &Aliquota, bool ExibirMensagem)> valiCST{Registro, "valiCST"};
    static Ganchos &instancia();
};

} // namespace RegrasNFCe
