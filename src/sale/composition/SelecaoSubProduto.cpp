/*
 * Lists the sub-products of a main product and takes the operator's choice through to a result. A
 * screen calls Abrir first, then Escolher for each row taken until it answers Escolhida and
 * Resultado holds the product; PodeCancelar is asked before leaving without one. Escolher runs the
 * same query as Abrir on the chosen row to find out whether another level lies below it. Going
 * down replaces m_lista, so a row index is good only for the list now shown, and nothing here
 * leads back up.
 */
#include "sale/composition/SelecaoSubProduto.h"

#include "fiscal/invoice/nota/RegrasNFCe.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

namespace {

// Each sub-product once, priced at its first active level (the level is chosen after it).
QString sqlSubProdutos(bool touch, const QString &ordem)
{
    // The digits in the touch ORDER BY clauses are positions in this SELECT: 1 code, 2
    // description, 5 priority. Inserting or moving a column among the first five changes the
    // sorting. The level join needs an active level, so a product without one is not listed.
    // VALOR_EXIBICAO can differ from PNI_VALOR: with a promotional price of 10.00, no mix price
    // and a combo price of 8.00, it is 8.00 while PNI_VALOR stays 10.00.
    QString sql = QStringLiteral("SELECT P.PRO_CODIGO, ")
                  + (touch ? QStringLiteral("COALESCE(NULLIF(TRIM(R.PRO_MDESCRICAO), ''), P.PRO_DESCRICAO)")
                           : QStringLiteral("P.PRO_DESCRICAO"))
                  + QStringLiteral(
                      " AS PRO_DESCRICAO, R.PRO_CODBARRA, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, "
                      "CASE WHEN COALESCE(R.PRO_PRIORIDADE, 0) = 0 THEN 9999 ELSE R.PRO_PRIORIDADE END AS PRO_PRIORIDADE, "
                      "P.PRO_IMAGEMVENDA, P.PRO_COMPAUTOMATICAMENTE, P.PRO_REGISTRAR, "
                      "CASE WHEN PI.PPI_VALORMIX > 0 THEN PI.PPI_VALORMIX WHEN N.PNI_VALORCOMBO > 0 THEN N.PNI_VALORCOMBO "
                      "ELSE COALESCE(PI.PPI_VALOR, N.PNI_VALOR) END AS VALOR_EXIBICAO "
                      "FROM CADPRODUTO P "
                      "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                      "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                      "AND N.PNI_NIVEL = (SELECT MIN(M.PNI_NIVEL) FROM CADPRODUTONIVEL M WHERE M.LOJ_CODIGO = P.LOJ_CODIGO "
                      "AND M.PRO_CODIGO = P.PRO_CODIGO AND M.PNI_ATIVO = 'S') ")
                  + PrecoPromocao::Juncao()
                  + QStringLiteral(
                      "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGOPRINCIPAL = :PRINCIPAL AND P.PRO_ATIVO = 'S' "
                      "AND (:FILTRAR = 0 OR NOT EXISTS (SELECT 1 FROM CADPRODUTOINATIVOTPV T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO "
                      "AND T.PRO_CODIGO = P.PRO_CODIGO AND (T.TPV_CODIGO = :TPV OR T.TPV_CODIGO = 0))) ");
    if (!touch)
        return sql + QStringLiteral("ORDER BY P.PRO_CODIGO");
    if (ordem == QLatin1String("C"))
        return sql + QStringLiteral("ORDER BY 1, 2, 5");
    // The query has already turned priority 0 into 9999, so products without a priority come last:
    // 2, 0 and 1 are listed as 1, 2, 9999.
    if (ordem == QLatin1String("P"))
        return sql + QStringLiteral("ORDER BY 5, 2, 1");
    // An empty or unknown setting ends up here, sorted by description.
    return sql + QStringLiteral("ORDER BY 2, 1, 5");
}

} // namespace

bool ListarSubProdutos(int PRO_CODIGOPRINCIPAL, int LOJ_CODIGO, TTipoVenda TipoVenda, TTipoVenda TipoVendaManual, bool Touch,
                       std::vector<SubProdutoListado> &Lista)
{
    // Cleared before the query, so a failure leaves the list empty and not filled with earlier
    // rows.
    Lista.clear();
    TMDCore &md = ModuloAtual();
    const QString ordem = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO")).trimmed().toUpper();
    // The query contains the text of PrecoPromocao::Juncao(), so its parameters must go along with
    // the ones added below.
    SqlParams p = PrecoPromocao::Parametros(md);
    // With tvNone, FILTRAR is 0 and switches the whole unavailability condition off, so the 0
    // passed as TPV has no effect.
    const int tpv = TipoVenda == tvNone ? 0 : int(MDVenda->ObterTipoVendaSite(TipoVenda, TipoVendaManual));
    p.insert(p.end(), {{QStringLiteral("LOJ"), LOJ_CODIGO},
                       {QStringLiteral("PRINCIPAL"), PRO_CODIGOPRINCIPAL},
                       {QStringLiteral("FILTRAR"), TipoVenda == tvNone ? 0 : 1},
                       {QStringLiteral("TPV"), tpv}});
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sqlSubProdutos(Touch, ordem), ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto campo = [&](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
        SubProdutoListado s;
        s.PRO_CODIGO = int(campo("PRO_CODIGO").asInteger());
        s.PRO_DESCRICAO = campo("PRO_DESCRICAO").asString();
        s.PRO_CODBARRA = campo("PRO_CODBARRA").asString();
        s.PNI_VALOR = campo("PNI_VALOR").asCurrency();
        s.PRO_PRIORIDADE = int(campo("PRO_PRIORIDADE").asInteger());
        s.PRO_IMAGEMVENDA = campo("PRO_IMAGEMVENDA").asString();
        s.PRO_COMPAUTOMATICAMENTE = campo("PRO_COMPAUTOMATICAMENTE").asString();
        s.PRO_REGISTRAR = campo("PRO_REGISTRAR").asString();
        s.VALOR_EXIBICAO = campo("VALOR_EXIBICAO").asCurrency();
        Lista.push_back(s);
    }
    return true;
}

SelecaoSubProduto::SelecaoSubProduto(const PedidoSubProduto &Pedido, bool Touch)
    : m_pedido(Pedido), m_touch(Touch), m_codigoTopo(Pedido.PRO_CODIGOPRINCIPAL), m_descricaoTopo(Pedido.PRO_DESCRICAO)
{
}

bool SelecaoSubProduto::Abrir()
{
    if (!ListarSubProdutos(m_pedido.PRO_CODIGOPRINCIPAL, m_pedido.LOJ_CODIGO, m_pedido.TipoVenda, m_pedido.TipoVendaManual,
                           m_touch, m_lista))
        return false;
    // An empty list still counts as opened. PodeCancelar then finds nothing to launch and lets the
    // screen close, even when the choice is mandatory.
    if (m_lista.empty())
        Avisos::aviso(QStringLiteral("Não há nenhum sub-produto de produto cadastrado."));
    return true;
}

namespace {

bool terminalNFCe()
{
    return MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
}

} // namespace

SelecaoSubProduto::Escolha SelecaoSubProduto::Escolher(std::size_t i)
{
    if (i >= m_lista.size() || m_lista[i].PRO_CODIGO <= 0)
        return Escolha::Nenhuma;
    // A copy, not a reference: m_lista is replaced further down, and the code and description of
    // this row are still read after that.
    const SubProdutoListado linha = m_lista[i];
    // A row that is itself a main product: its own sub-products are listed instead (on touch,
    // unless it composes by itself, which is chosen as it is).
    const bool compoe = linha.PRO_COMPAUTOMATICAMENTE.trimmed().toUpper() == QLatin1String("S");
    if (!m_touch || !compoe) {
        // Read into a vector of its own because ListarSubProdutos clears its target. The rows on
        // screen must survive a failed query and a row that has no sub-products.
        std::vector<SubProdutoListado> filhos;
        if (!ListarSubProdutos(linha.PRO_CODIGO, MDIdentity->iLOJ_CODIGO, m_pedido.TipoVenda, m_pedido.TipoVendaManual, m_touch,
                               filhos))
            return Escolha::Nenhuma;
        if (!filhos.empty()) {
            m_lista = std::move(filhos);
            if (m_touch) {
                m_codigoTopo = linha.PRO_CODIGO;
                m_descricaoTopo = linha.PRO_DESCRICAO;
            }
            // Nothing has been chosen yet; the tax and time checks below run when a row without
            // further levels is taken.
            return Escolha::Desceu;
        }
    }
    // An NFC-e terminal takes only a product whose tax registration the document allows; the
    // keyboard picker tells a refusal in the self-service box, the touch one in the plain box.
    if (terminalNFCe() && !RegrasNFCe::ValidarProdutoNFCe(ModuloAtual(), linha.PRO_CODIGO, !m_touch, true))
        return Escolha::Nenhuma;
    if (!MDVenda->ValiRestHoraProd(linha.PRO_CODIGO, int(m_pedido.TipoVenda), false))
        return Escolha::Nenhuma;
    // Written only after the checks have passed, so a refused row does not become the result.
    m_resultado = SubProdutoEscolhido{.PRO_CODIGO = linha.PRO_CODIGO, .DESC_PRODUTO = linha.PRO_DESCRICAO,
                                      .PRO_CODBARRA = linha.PRO_CODBARRA};
    return Escolha::Escolhida;
}

bool SelecaoSubProduto::PodeCancelar() const
{
    if (!m_pedido.ProdutoPrincipalObrigatorio)
        return true;
    // The choice is mandatory while some listed product could be launched: on an NFC-e terminal,
    // one whose tax registration passes (checked quietly).
    const bool nfce = terminalNFCe();
    // Stays false for an empty list; otherwise one acceptable row is enough and ends the search.
    bool lancavel = false;
    for (const SubProdutoListado &l : m_lista)
        if (l.PRO_CODIGO > 0 && (!nfce || RegrasNFCe::ValidarProdutoNFCe(ModuloAtual(), l.PRO_CODIGO, false, false))) {
            lancavel = true;
            break;
        }
    // This way out keeps the operator from being held on a screen where every row would be
    // refused.
    if (!lancavel)
        return true;
    Avisos::aviso(QStringLiteral("É necessário realizar o lançamento do produto."));
    return false;
}
