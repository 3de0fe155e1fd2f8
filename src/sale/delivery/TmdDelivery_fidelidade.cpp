// The loyalty products of a delivery order: the prizes a consumer redeemed and the option
// products of the promotional coupons typed for the order, with the coupons kept by the order.
#include "sale/delivery/TmdDelivery.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "core/store/ProgramaFidelidade.h"
#include "sale/model/FidelidadeVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TiposVenda.h"

#include <algorithm>
#include <tuple>

namespace {

Recurso cuponsPromocionais()
{
    return {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O lançamento dos cupons promocionais")};
}

} // namespace

bool TmdDelivery::UtilizaProgramaFidelidade(bool Automatico)
{
    return chamarOuAvisar(GanchosFidelidadeVenda::instancia().UtilizaProgramaFidelidade, cuponsPromocionais(), int(tvDelivery),
                          Automatico)
        .value_or(false);
}

bool TmdDelivery::LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg)
{
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    QList<int> produtos;
    if (!p_ProdsResg) {
        produtos = chamarOuAvisar(g.ProdutosCupons, cuponsPromocionais()).value_or(QList<int>());
        if (produtos.isEmpty())
            return false;
    }
    MDInput->BloquearTecladoMouse();
    struct Liberar
    {
        TmdDelivery &d;
        ~Liberar()
        {
            d.m_fidelidadeEmCurso = false;
            MDInput->DesbloquearTecladoMouse();
        }
    } liberar{*this};
    m_fidelidadeEmCurso = true;
    const bool comProduto = p_ProdsResg || std::any_of(produtos.cbegin(), produtos.cend(), [](int p) { return p != 0; });
    if (!bVendaAberta && comProduto)
        (void)NovaVenda(ModoVenda); // a refusal was told; the coupons are then parked below
    // One product: composed on the order screen when it composes by itself, else looked up and
    // launched as any item.
    const auto lancarUm = [&](int produto, Currency qtde, const QString &resgate) {
        if (produto == 0)
            return true; // a coupon without a product is kept all the same
        if (!bVendaAberta)
            return false;
        if (ComporAutomatico)
            if (const std::optional<bool> composto = ComporAutomatico(produto))
                return *composto;
        Currency lida = qtde;
        iPNI_NIVEL = 0;
        const FidelidadeVenda::CoresProduto cores = FidelidadeVenda::CoresDoProduto(produto, tvDelivery);
        return CarregarProduto(QString::number(produto), ModoVenda, lida, 0, true, nullptr, cores.CorFundo, cores.CorFundo2)
               && LanctoItem(iPRO_CODIGO, ModoVenda, qtde, resgate);
    };
    if (p_ProdsResg) {
        for (const auto &[produto, milesimos] : *p_ProdsResg)
            (void)lancarUm(produto, Currency::fromRaw(qint64(milesimos) * (Currency::Scale / 1000)), QStringLiteral("S"));
        return bVendaAberta;
    }
    QList<int> recusados;
    for (int i = 0; i < produtos.size(); ++i)
        if (!lancarUm(produtos[i], Currency(1), QStringLiteral("N")))
            recusados << i;
    (void)chamarOuAvisar(g.TransferirCupons, cuponsPromocionais(), bVendaAberta, iVEN_CONTROLE, recusados);
    return true;
}

void TmdDelivery::lancarCuponsAbertura(const QString &ModoVenda)
{
    if (m_fidelidadeEmCurso || !UtilizaProgramaFidelidade(false))
        return;
    // The product whose launch opened the order is launched after the coupons' products.
    const auto campos = [this] {
        return std::tie(iPRO_CODIGO, iPRO_CODIGOPRINCIPAL, iPNI_NIVEL, sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sPRO_CODBARRA,
                        vPNI_VALOR, vPNI_VALORPO, iDPI_CODIGO, iVIT_TRP, sALI_FISCAL, bPRO_BALANCA, bPRO_QTDEFRACIONADA,
                        sVIT_OBSERVACAO, iPRP_CODIGO, iPPI_SEQ, us_DesmVO, rQtdeAux);
    };
    const auto guardado = std::apply([](const auto &...c) { return std::make_tuple(c...); }, campos());
    (void)LanctoItemProgFidelidade(ModoVenda); // each refusal was told
    campos() = guardado;
}
