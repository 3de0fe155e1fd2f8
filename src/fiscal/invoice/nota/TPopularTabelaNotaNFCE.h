#pragma once
// The invoice rows of a sale closed at a terminal: the document row (VENDANFE) with its number,
// one tax row per invoiced item (VENDAITEMNFE) with the sale's discount and surcharge spread over
// the items, and the link to the sale's complementary text. The document built from them and its
// transmission come after (TGerarNotaNFCE and the pipeline).
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TMDCore;

class TPopularTabelaNotaNFCE
{
public:
    explicit TPopularTabelaNotaNFCE(TMDCore &md);

    // Writes the invoice rows of sale iNumControle of cash date dVenData of the current store.
    // aInfoCPL are the pieces of the complementary text (joined in order). pb_ChamMetoPDV: the
    // sale terminal's call, on the principal component; otherwise on component pi_CompCdsConfig.
    // True when the rows were written and committed, or when the sale's document already stands
    // in a status other than not-authorised ('R') or contingency ('O') (nothing is touched then).
    // False when a statement failed, no document number could be had, or a product's tax
    // registration is invalid (the operator is told; the rows written up to it stay, in 'R').
    [[nodiscard]] bool PopularTabelaNFCe(int iNumControle, const QDate &dVenData, const QStringList &aInfoCPL,
                                         int pi_CompCdsConfig, bool pb_ChamMetoPDV);

    // The code of the complementary text, registered (with the store's INF_CODIGO counter) when
    // new; -1 when it could not be registered.
    [[nodiscard]] int VerificaInfComplementarNFCe(const QString &sMSG);

    // One item's share of a discount or surcharge T (pr_TotaAcreDesc) already spread up to
    // pr_TotaLanc: the item value times the fraction, at least 0.01, the remainder for the last
    // item or for the one that reaches T (which then zeroes pr_TotaAcreDescAtua so no later item
    // gets any). The shares of a walk from the smallest item to the largest add up to T.
    static void RatearAcrescDescto(Currency pr_ValoProd, Currency pr_Perc, Currency pr_TotaAcreDesc, Currency pr_TotaLanc,
                                   bool pb_UltiProd, Currency &pr_ValoCalc, Currency &pr_TotaAtualizado,
                                   Currency &pr_TotaAcreDescAtua);

    // The tax-registration check of one product: each code that is not blank must be in its
    // register. False with ps_MsgErro "Produto (<code>) com ... inválido." at the first one absent.
    [[nodiscard]] bool ValidarDadosCadastro(int pi_CodiProd, const QString &ps_CST_ICMS, const QString &ps_CSOSN,
                                            const QString &ps_CST_PIS, const QString &ps_CST_COFINS, const QString &ps_CFOP,
                                            QString &ps_MsgErro);

private:
    void log(const QString &texto);
    TMDCore &m_md;
};
