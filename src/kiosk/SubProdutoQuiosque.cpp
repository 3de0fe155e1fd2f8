/*
 * Lists the variants of a product from the database and walks the customer through them to one
 * sellable product. EscolhaSubProdutoAA needs Abrir first, which fills the list and the title;
 * Tocar then either replaces the list with the touched product's own variants or stores the
 * result. Both get their rows from ListarSubProdutosAA, whose SQL text and parameters are built
 * under the same two conditions. The time condition and the order's opening time stand apart as
 * functions of their own. EscolhaNivelAA prepares the titles and prices for choosing among a
 * product's levels.
 */
#include "kiosk/SubProdutoQuiosque.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "kiosk/KioskOrder.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace Kiosk {

namespace {

// Each flag adds a condition with a placeholder of its own, :TPV or :HORA, so the caller must bind
// that parameter exactly when it passes the flag as true. The price join brings further
// placeholders, which PrecoPromocao::Parametros supplies.
QString sqlSubProdutos(bool filtrarTipoVenda, bool restringirHorario)
{
    // Blank names count as missing, so the name falls through translation, kiosk name,
    // PRO_MDESCRICAO and PRO_DESCRICAO. With a level price of 10.00 and a combo price of 8.00, a
    // product marked PRO_MIXPRODUTO 'S' costs 8.00, or 7.00 if PPI_VALORMIX is 7.00; a zero
    // PPI_VALORMIX is ignored. Other products take PPI_VALOR when it is not null, even zero, else
    // 10.00. A variant with no active level drops out through the inner join.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, "
        "TRIM(COALESCE(NULLIF(TRIM(TTA.TTA_TRADUCAO), ''), NULLIF(TRIM(R.PRO_AADESCRICAO), ''), NULLIF(TRIM(R.PRO_MDESCRICAO), ''), "
        "P.PRO_DESCRICAO)) AS PRO_DESCRICAO, P.PRO_DESCRICAO AS PRO_DESCR, P.PRO_DESCRICAODETALHADA, R.PRO_CODBARRA, "
        "R.PRO_PRIORIDADE, (CASE D.PDE_ATIVO WHEN 'S' THEN D.PDE_VALOR ELSE 0 END) AS PDE_VALOR, "
        "(CASE WHEN COALESCE(N.PNI_VALORCOMBO, 0) > 0 AND COALESCE(P.PRO_MIXPRODUTO, 'N') = 'S' "
        "THEN COALESCE(NULLIF(PI.PPI_VALORMIX, 0), N.PNI_VALORCOMBO) ELSE COALESCE(PI.PPI_VALOR, N.PNI_VALOR) END) AS PNI_VALOR, "
        "P.PRO_IMAGEMVENDA, P.PRO_COMPAUTOMATICAMENTE "
        "FROM CADPRODUTO P "
        "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        // One tile per variant, at the price of its first active level: the variant's sizes (its
        // levels) are chosen next, on the kiosk's level screen.
        "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_ATIVO = 'S' "
        "AND N.PNI_NIVEL = (SELECT MIN(M.PNI_NIVEL) FROM CADPRODUTONIVEL M WHERE M.LOJ_CODIGO = P.LOJ_CODIGO "
        "AND M.PRO_CODIGO = P.PRO_CODIGO AND M.PNI_ATIVO = 'S') "
        "LEFT JOIN CADTRADUCAOTABELA TTA ON TTA.LOJ_CODIGO = P.LOJ_CODIGO AND TTA.TAB_CODIGO = 1 AND TTA.ITA_CHAVE = P.PRO_CODIGO "
        "AND TTA.IDI_CODIGO = :IDIOMA "
        "LEFT JOIN CADPRODUTODESCTO D ON D.LOJ_CODIGO = P.LOJ_CODIGO AND D.PRO_CODIGO = P.PRO_CODIGO AND D.PDE_TIPOVENDA = 1 ")
        + PrecoPromocao::Juncao()
        + QStringLiteral("WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGOPRINCIPAL = :PRINCIPAL AND P.PRO_ATIVO = 'S' ");
    // A row with TPV_CODIGO 0 hides the product from every sale type, not just the one asked for.
    if (filtrarTipoVenda)
        sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM CADPRODUTOINATIVOTPV T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO "
                              "AND T.PRO_CODIGO = P.PRO_CODIGO AND (T.TPV_CODIGO = :TPV OR T.TPV_CODIGO = 0)) ");
    if (restringirHorario)
        sql += CondicaoHorarioPedido(QStringLiteral("P"));
    return sql + QStringLiteral("ORDER BY P.PRO_CODIGO, P.PRO_DESCRICAO, R.PRO_PRIORIDADE");
}



} // namespace

// Both settings must be "S"; with either one off, the list ignores the products' hours.
bool RestricaoHorarioPedido()
{
    return ConfiguracaoS("CFG_TRABRESTHORAPROD") && ConfiguracaoS("CFG_AATRABRESTHORAPROD");
}

// `p` is the alias of CADPRODUTO in the surrounding query and is pasted in as text, so it must
// come from code. The fragment starts with AND and ends with a space, ready to follow another
// condition. Both ends of a window are included, and a product marked as restricted with no
// matching window is left out.
QString CondicaoHorarioPedido(const QString &p)
{
    return QStringLiteral("AND (COALESCE(%1.PRO_RESTRICAOHORARIO, 'N') <> 'S' OR EXISTS (SELECT 1 FROM CADPRODUTOHORARIO HR "
                          "WHERE HR.LOJ_CODIGO = %1.LOJ_CODIGO AND HR.PRO_CODIGO = %1.PRO_CODIGO "
                          "AND CAST(:HORA AS TIME) BETWEEN HR.PRH_RESTRICAOHORAINICIAL AND HR.PRH_RESTRICAOHORAFINAL)) ")
        .arg(p);
}

// Using the opening time keeps the offer steady during an order: one opened at 10:55 still lists a
// product whose window ends at 11:00 when the customer browses at 11:05. The server's clock stands
// in while no valid opening time was recorded.
QString HoraAberturaPedido()
{
    const QDateTime aberta = MDIdentity->gb_GerouHoraAberVend && MDIdentity->gt_HoraAberVend.isValid() ? MDIdentity->gt_HoraAberVend
                                                                                                        : MDDatabase->DataHoraServidor();
    return aberta.time().toString(QStringLiteral("hh:mm:ss"));
}

// False means the query failed, and the list is then empty. A product without variants gives true
// with an empty list, which is how Tocar recognises a product that can be sold, so the two cases
// must stay distinct.
bool ListarSubProdutosAA(int PRO_CODIGO, int LOJ_CODIGO, TTipoVenda TipoVenda, TTipoVenda TipoVendaManual, int idioma,
                         std::vector<SubProdutoAA> &Lista)
{
    Lista.clear();
    TMDCore &md = ModuloAtual();
    const bool filtrar = TipoVenda != tvNone;
    const bool horario = RestricaoHorarioPedido();
    SqlParams p = PrecoPromocao::Parametros(md);
    p.insert(p.end(), {{QStringLiteral("LOJ"), LOJ_CODIGO}, {QStringLiteral("PRINCIPAL"), PRO_CODIGO}, {QStringLiteral("IDIOMA"), idioma}});
    if (filtrar)
        p.push_back({QStringLiteral("TPV"), int(MDVenda->ObterTipoVendaSite(TipoVenda, TipoVendaManual))});
    if (horario)
        p.push_back({QStringLiteral("HORA"), HoraAberturaPedido()});
    DataSetPtr ds;
    if (MDDatabase->Consultar(sqlSubProdutos(filtrar, horario), ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto campo = [&](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
        SubProdutoAA s;
        s.PRO_CODIGO = int(campo("PRO_CODIGO").asInteger());
        s.PRO_DESCRICAO = campo("PRO_DESCRICAO").asString().trimmed();
        s.PRO_DESCR = campo("PRO_DESCR").asString().trimmed();
        s.PRO_DESCRICAODETALHADA = campo("PRO_DESCRICAODETALHADA").asString().trimmed();
        s.PRO_CODBARRA = campo("PRO_CODBARRA").asString().trimmed();
        s.PRO_PRIORIDADE = int(campo("PRO_PRIORIDADE").asInteger());
        s.PDE_VALOR = campo("PDE_VALOR").asCurrency();
        // PNI_VALORPO keeps the full price, while PNI_VALOR may later be turned into a difference
        // by DiferencaPrecos.
        s.PNI_VALOR = s.PNI_VALORPO = campo("PNI_VALOR").asCurrency();
        s.PRO_IMAGEMVENDA = campo("PRO_IMAGEMVENDA").asString().trimmed();
        s.PRO_COMPAUTOMATICAMENTE = campo("PRO_COMPAUTOMATICAMENTE").asString().trimmed();
        Lista.push_back(s);
    }
    return true;
}

// Turns the shown prices into what each variant adds to the reference price: 12.00, 10.00 and
// 15.00 become 2.00, 0.00 and 5.00. It reads PNI_VALORPO and writes PNI_VALOR, so running it again
// gives the same result. A variant priced at zero stays at zero.
void DiferencaPrecos(std::vector<SubProdutoAA> &Lista)
{
    if (Lista.empty())
        return;
    Currency referencia = Lista.front().PNI_VALORPO;
    for (const SubProdutoAA &s : Lista)
        if (s.PNI_VALORPO > Currency() && s.PNI_VALORPO < referencia)
            referencia = s.PNI_VALORPO;
    for (SubProdutoAA &s : Lista)
        s.PNI_VALOR = s.PNI_VALORPO > Currency() ? s.PNI_VALORPO - referencia : s.PNI_VALORPO;
}

// If the product can't be read, the title and image stay empty and the tiles carry the level's
// description alone; the outer trim then removes the joining space. Title "Suco" with level " 500
// ml " gives "Suco 500 ml".
EscolhaNivelAA::EscolhaNivelAA(int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, int idioma) : m_idioma(idioma)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TRIM(COALESCE(NULLIF(TRIM(T.TTA_TRADUCAO), ''), NULLIF(TRIM(R.PRO_AADESCRICAO), ''), "
                                             "NULLIF(TRIM(R.PRO_MDESCRICAO), ''), P.PRO_DESCRICAO)) AS PRO_DESCRICAO, P.PRO_IMAGEMVENDA "
                                             "FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                             "R.PRO_CODIGO = P.PRO_CODIGO LEFT JOIN CADTRADUCAOTABELA T ON T.LOJ_CODIGO = P.LOJ_CODIGO "
                                             "AND T.TAB_CODIGO = 1 AND T.ITA_CHAVE = P.PRO_CODIGO AND T.IDI_CODIGO = :IDIOMA "
                                             "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", PRO_CODIGO}, {"IDIOMA", idioma}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        m_titulo = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        m_imagem = ds->FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString().trimmed();
    }
    for (const NivelEscolhido &n : Niveis)
        m_tiles.push_back({(m_titulo + QLatin1Char(' ') + n.PNI_DESCRICAO.trimmed()).trimmed(), n.PNI_VALOR});
}

// Empty when the query fails or the product is missing, inactive or without a legend; the callers
// then use a fixed text. The translation is looked up by the legend's code, not the product's.
QString BuscarLegenda(int PRO_CODIGO, int idioma)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TRIM(COALESCE(NULLIF(TRIM(T.TTA_TRADUCAO), ''), L.LEG_LEGENDA)) AS LEGENDA "
                                             "FROM CADPRODUTO P LEFT JOIN CADLEGENDA L ON L.LOJ_CODIGO = P.LOJ_CODIGO "
                                             "AND L.LEG_CODIGO = P.LEG_CODIGOPRODPRINC LEFT JOIN CADTRADUCAOTABELA T "
                                             "ON T.LOJ_CODIGO = P.LOJ_CODIGO AND T.TAB_CODIGO = 3 AND T.ITA_CHAVE = P.LEG_CODIGOPRODPRINC "
                                             "AND T.IDI_CODIGO = :IDIOMA WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO "
                                             "AND P.PRO_ATIVO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", PRO_CODIGO}, {"IDIOMA", idioma}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("LEGENDA")).asString().trimmed();
}

EscolhaSubProdutoAA::EscolhaSubProdutoAA(const PedidoSubProduto &Pedido, int idioma, Currency valorLegenda)
    : m_pedido(Pedido), m_idioma(idioma), m_valorLegenda(valorLegenda)
{
}

// False only when the list can't be read. An empty list warns the customer and still returns true,
// so the caller can't take true to mean that there is something to choose.
bool EscolhaSubProdutoAA::Abrir()
{
    m_niveis = Untfuncoes::BuscaQuantidadeNivelProduto(m_pedido.PRO_CODIGOPRINCIPAL);
    // Prices are shown when the list holds the products really sold.
    m_exibirValor = m_niveis == 1;
    if (!ListarSubProdutosAA(m_pedido.PRO_CODIGOPRINCIPAL, m_pedido.LOJ_CODIGO, m_pedido.TipoVenda, m_pedido.TipoVendaManual, m_idioma,
                             m_lista))
        return false;
    if (m_lista.empty())
        Avisar(m_idioma, 31);
    // Runs on this first list only; the lists that Tocar loads keep their full prices.
    DiferencaPrecos(m_lista);
    m_titulo = BuscarLegenda(m_pedido.PRO_CODIGOPRINCIPAL, m_idioma);
    if (m_titulo.isEmpty())
        m_titulo = Texto(m_idioma, m_niveis == 2 ? 70 : 28);
    return true;
}

// Nenhuma leaves the list, title and result as they were, Desceu means that the screen must be
// redrawn from the new list, and Escolhida that m_resultado is set.
EscolhaSubProdutoAA::Escolha EscolhaSubProdutoAA::Tocar(std::size_t i)
{
    if (i >= m_lista.size() || m_lista[i].PRO_CODIGO <= 0)
        return Escolha::Nenhuma;
    // A copy, because m_lista is replaced below while the touched product's code is still needed
    // for the title.
    const SubProdutoAA linha = m_lista[i];
    std::vector<SubProdutoAA> filhos;
    // A failed query must stop here, or a product that has variants would be sold as if it had
    // none.
    if (!ListarSubProdutosAA(linha.PRO_CODIGO, MDIdentity->iLOJ_CODIGO, m_pedido.TipoVenda, m_pedido.TipoVendaManual, m_idioma, filhos))
        return Escolha::Nenhuma;
    if (!filhos.empty()) {
        // The next level shows full prices.
        m_lista = std::move(filhos);
        m_exibirValor = true;
        m_titulo = BuscarLegenda(linha.PRO_CODIGO, m_idioma);
        if (m_titulo.isEmpty())
            m_titulo = Texto(m_idioma, m_niveis == 2 ? 71 : 28);
        return Escolha::Desceu;
    }
    // Checked only for a product without variants, since one that merely leads to others is not
    // sold itself. A refusal keeps the list open for another choice.
    if (MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT
        && !RegrasNFCe::ValidarProdutoNFCe(ModuloAtual(), linha.PRO_CODIGO, true, true))
        return Escolha::Nenhuma;
    // The shown total takes what the variant adds, unless its size is still to be chosen.
    std::vector<NivelEscolhido> niveis;
    // From the first list this adds the difference: with variants at 10.00 and 12.00, touching the
    // second adds 2.00. After a descent it adds the full price. If the levels can't be read
    // nothing is added, yet the choice still stands.
    if (ListarNiveisProduto(ModuloAtual(), MDIdentity->iLOJ_CODIGO, linha.PRO_CODIGO, 0, niveis) && niveis.size() <= 1)
        m_valorLegenda += linha.PNI_VALOR;
    // DESC_PRODUTO takes the name shown to the customer, translated where a translation exists,
    // and not the plain PRO_DESCR.
    m_resultado = SubProdutoEscolhido{.PRO_CODIGO = linha.PRO_CODIGO, .DESC_PRODUTO = linha.PRO_DESCRICAO,
                                      .PRO_CODBARRA = linha.PRO_CODBARRA};
    return Escolha::Escolhida;
}

// The time-out gets through even when the choice is mandatory, so an abandoned kiosk doesn't stay
// on this screen. The warning appears only on a refusal.
bool EscolhaSubProdutoAA::PodeCancelar(bool timeOut) const
{
    if (!m_pedido.ProdutoPrincipalObrigatorio || timeOut)
        return true;
    Avisar(m_idioma, 29);
    return false;
}

} // namespace Kiosk
