#pragma once
// What the table, tab-card and delivery sales ask of the loyalty programmes, filled by the shell
// (the loyalty layer sits beside the sale layers): the programme's consumer identified for the
// loaded sale, the promotional coupons typed for it, their option products and their move into
// the sale.
#include "core/Gancho.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

struct GanchosFidelidadeVenda
{
    static constexpr const char *Registro = "GanchosFidelidadeVenda";
    // The consumer of the points programme asked (pre-filled with the sale module's document of
    // that kind) and consulted for the sale of that type (2 delivery, 3 table, 4 tab card), loaded
    // or about to open. Premios: the prizes the consumer redeemed, as (product, quantity in
    // thousandths). The consumer's document (digits), which the caller marks the sale with; empty
    // when nobody was identified.
    Gancho<QString(int TipoVenda, const QString &ModoVenda, int DOI_CODIGO, const QString &Documento, QList<QPair<int, int>> &Premios)>
        IdentificarConsumidor{Registro, "IdentificarConsumidor"};
    // The Givex consumer of the sale of that type: the document asked (pre-filled as above) and
    // consulted, a document the programme does not know registered, his balance kept for the
    // payment. His document (digits), which the caller marks the sale with; empty when nobody was
    // identified.
    Gancho<QString(int TipoVenda, const QString &ModoVenda, int DOI_CODIGO, const QString &Documento)> IdentificarGivex{Registro,
                                                                                                                     "IdentificarGivex"};
    // The consumer of a sale that starts (the delivery order), for each programme that is on
    // (Quirm, then Givex): the document asked, pre-filled with Documento of that kind, and consulted; the
    // prizes redeemed go to LancarPremios, which opens the sale (also for no prize) and answers
    // whether it is open; the open sale is then marked for the consumer.
    Gancho<void(int TipoVenda, const QString &ModoVenda, int DOI_CODIGO, const QString &Documento,
                const std::function<bool(const QList<QPair<int, int>> &Premios)> &LancarPremios)>
        IdentificarFidelidade{Registro, "IdentificarFidelidade"};
    // The coupon programme takes coupons on that sale type; with Automatico, whether the coupon
    // screen opens by itself as such a sale starts.
    Gancho<bool(int TipoVenda, bool Automatico)> UtilizaProgramaFidelidade{Registro, "UtilizaProgramaFidelidade"};
    // The coupon screen for the sale (0 when it has no number yet).
    Gancho<void(int VEN_CONTROLE)> AbrirCupons{Registro, "AbrirCupons"};
    // The option products of the coupons typed and not yet in a sale, in order (0: none).
    Gancho<QList<int>()> ProdutosCupons{Registro, "ProdutosCupons"};
    // Those coupons go into the open sale and are consumed, except the ones at the positions
    // listed in Recusados (their product was not launched), which are dropped and freed; without
    // an open sale they are parked until one opens.
    Gancho<void(bool VendaAberta, int VEN_CONTROLE, const QList<int> &Recusados)> TransferirCupons{Registro,
                                                                                                   "TransferirCupons"};
    // Leaving a touch sale screen with coupons parked without a sale: true when the operator
    // stays (otherwise the coupons were freed).
    Gancho<bool()> VeriFechTelaCupoFide{Registro, "VeriFechTelaCupoFide"};
    // Before a sale opens: coupons parked without a sale for more than a minute are kept only when
    // the operator says so.
    Gancho<void()> AntesAbrirCupom{Registro, "AntesAbrirCupom"};
    // The coupons typed for the sale that was left, dropped (and freed).
    Gancho<void()> LimparCupons{Registro, "LimparCupons"};
    // The promotional coupons of a cancelled sale are freed (a failure is told there).
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarVendaCupomFidelidade{Registro, "CancelarVendaCupomFidelidade"};
    static GanchosFidelidadeVenda &instancia();
};
