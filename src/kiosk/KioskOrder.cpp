#include "kiosk/KioskOrder.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_traducao.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/store/TMDStore.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/ValidacaoDocumento.h"
#include "sale/composition/VendaOrientada.h"
#include "kiosk/EntradaQuiosque.h"
#include "kiosk/VendaGuiadaQuiosque.h"
#include "kiosk/ComposicaoQuiosque.h"
#include "kiosk/SubProdutoQuiosque.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/RecursosLancamentoVenda.h"

#include <QHash>
#include <set>

namespace Kiosk {

namespace {

// The kiosk's own texts, shown when the store has no translation of a number.
const QHash<int, QString> &textosPadrao()
{
    static const QHash<int, QString> t{
        {1, QStringLiteral("Escolha uma categoria")},
        {2, QStringLiteral("Para comer aqui ou para levar?")},
        {3, QStringLiteral("Como deseja pagar?")},
        {4, QStringLiteral("Deseja voltar ao seu pedido?")},
        {5, QStringLiteral("Confira seu pedido")},
        {6, QStringLiteral("CPF na nota?")},
        {7, QStringLiteral("Escolha seu produto")},
        {8, QStringLiteral("AUTO ATENDIMENTO")},
        {9, QStringLiteral("Aguarde, verificando a impressora fiscal...")},
        {10, QStringLiteral("O documento informado não é um ")},
        {11, QStringLiteral(" válido.")},
        {12, QStringLiteral("Seu pedido está vazio.")},
        {13, QStringLiteral("Não é possível sair do Auto Atendimento com um pedido aberto.")},
        {14, QStringLiteral("Não é possível sair do Auto Atendimento com um pedido aberto.")},
        {15, QStringLiteral("Erro na configuração do Auto Atendimento: ")},
        {17, QStringLiteral("A quantidade deve ser maior que zero.")},
        {18, QStringLiteral("Este produto está sem alíquota cadastrada e não pode ser vendido.")},
        {19, QStringLiteral("Confirma a quantidade?")},
        {20, QStringLiteral("Este produto não pode ser vendido sozinho.")},
        {21, QStringLiteral("Deseja retirar este item do pedido?")},
        {23, QStringLiteral("Deseja cancelar o seu pedido")},
        {24, QStringLiteral("Deseja mais alguma coisa?")},
        {25, QStringLiteral("Aguarde, Processando...")},
        {26, QStringLiteral("TOTAL")},
        {32, QStringLiteral("Não foi possível preparar a escolha: ")},
        {33, QStringLiteral("Escolha um produto para continuar.")},
        {34, QStringLiteral("Escolha um produto ou toque em NÃO, OBRIGADO.")},
        {35, QStringLiteral("Escolha a quantidade completa de produtos para continuar.")},
        {36, QStringLiteral("Este produto já foi escolhido e não pode ser repetido.")},
        {39, QStringLiteral("Deseja cancelar este produto?")},
        {41, QStringLiteral("COMPRAR")},
        {28, QStringLiteral("Escolha uma opção")},
        {29, QStringLiteral("Escolha uma das opções para continuar.")},
        {30, QStringLiteral("Não foi possível aplicar o visual do Auto Atendimento: ")},
        {31, QStringLiteral("Não há opções disponíveis para este produto.")},
        {40, QStringLiteral("CANCELAR")},
        {42, QStringLiteral("COMPRAR MAIS")},
        {43, QStringLiteral("CONFIRMAR")},
        {44, QStringLiteral("FECHAR")},
        {45, QStringLiteral("INFORMAÇÕES")},
        {46, QStringLiteral("NÃO, OBRIGADO")},
        {47, QStringLiteral("VOLTAR")},
        {48, QStringLiteral("LOCAL")},
        {49, QStringLiteral("VIAGEM")},
        {50, QStringLiteral("CARTÃO CRÉDITO")},
        {51, QStringLiteral("CARTÃO DÉBITO")},
        {52, QStringLiteral("VALE-REFEIÇÃO")},
        {65, QStringLiteral("SEM")},
        {53, QStringLiteral("Monte o seu lanche")},
        {54, QStringLiteral("Tire ou reforce os ingredientes")},
        {55, QStringLiteral("Adicionais")},
        {56, QStringLiteral("Quer acrescentar alguma coisa?")},
        {57, QStringLiteral("Produto sem alíquota cadastrada: ")},
        {58, QStringLiteral("Você já marcou o máximo permitido")},
        {60, QStringLiteral("Escolha pelo menos ")},
        {61, QStringLiteral("adicional(is)")},
        {62, QStringLiteral("Não há produtos configurados para a composição no Auto Atendimento.")},
        {63, QStringLiteral("Ingrediente sem código de produto.")},
        {64, QStringLiteral("O produto não pode ser ingrediente de si mesmo.")},
        {66, QStringLiteral("NORMAL")},
        {69, QStringLiteral("NO CAPRICHO")},
        {72, QStringLiteral("Monte o seu lanche")},
        {73, QStringLiteral("Tire os ingredientes que não quiser")},
        {70, QStringLiteral("Escolha o tipo")},
        {71, QStringLiteral("Escolha o tamanho")},
        {76, QStringLiteral("Retire seu comprovante. Obrigado e bom apetite!")},
        {77, QStringLiteral("CPF na nota fiscal")},
        {78, QStringLiteral("Clube de vantagens")},
        {79, QStringLiteral("DINHEIRO")},
        {80, QStringLiteral("Dirija-se ao caixa para pagar o seu pedido. Obrigado!")},
    };
    return t;
}

QString cfg(const char *chave)
{
    return MDSettings->LerConfiguracao(QLatin1String(chave)).trimmed().toUpper();
}

TmdBalcao &balcao()
{
    return TmdBalcao::criar();
}

void mensagemQuiosque(int idioma, int numero, const QString &extra = {})
{
    Untfuncoes::Mensagem(Texto(idioma, 8), Texto(idioma, numero) + extra, false, true, true, true, idioma);
}

// The tables of a kiosk sale, in the order its rows are removed (children first).
const char *const kTabelasVenda[] = {"CANCVENDAITEM", "VENDAITEMOBS", "VENDAITEM", "VENDAFINALTEF", "VENDAFINAL",
                                     "VENDACUPOMPROMOCIONAL", "VENDABALCAO", "VENDAITEMCOMBO", "VENDA"};

// A null for 0 and for blank texts, as the pre-sale rows keep them.
SqlValue ouNulo(int v)
{
    return v == 0 ? SqlValue() : SqlValue(v);
}
SqlValue ouNulo(const QString &v)
{
    return v.trimmed().isEmpty() ? SqlValue() : SqlValue(v);
}

} // namespace

namespace {
int g_idiomaAtual = 1;

// The order's pending changes stored and committed; on a refusal they are undone, the transaction
// rolled back and the customer told `falha`.
bool gravarOuDesfazer(const QString &falha)
{
    if (MDVenda->AplicarVenda() != 0) {
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        Untfuncoes::Mensagem(kAtencao, falha);
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    return true;
}
}

bool gb_ExibDifeValo = true;

int IdiomaAtual()
{
    return g_idiomaAtual;
}

void DefinirIdiomaAtual(int idioma)
{
    g_idiomaAtual = idioma > 0 ? idioma : 1;
}

void Avisar(int idioma, int numero, const QString &extra)
{
    Untfuncoes::Mensagem(Texto(idioma, 8), Texto(idioma, numero) + extra, false, true, true, true, idioma);
}

QString MotivoSemAliquota(const QString &motivo)
{
    return motivo.trimmed().isEmpty() ? QString() : QStringLiteral("\n") + motivo.trimmed();
}

bool ConfiguracaoS(const char *chave)
{
    return MDSettings->LerConfiguracao(QLatin1String(chave)).trimmed().toUpper() == QLatin1String("S");
}

QString Texto(int idioma, int numero)
{
    const QString t = Untfuncoes::TraduzirSistema(idioma, numero);
    if (!t.isEmpty())
        return t;
    if (idioma != 1) {
        const QString pt = Untfuncoes::TraduzirSistema(1, numero);
        if (!pt.isEmpty())
            return pt;
    }
    return textosPadrao().value(numero);
}

Grade GradeProdutos(int tiles)
{
    if (tiles <= 1)
        return {1, 1};
    if (tiles <= 4)
        return {tiles, 1};
    return {4, 2};
}

int Paginas(int total, const Grade &g)
{
    const int n = qMax(1, g.porPagina());
    return qMax(1, (total + n - 1) / n);
}

int TempoOcioso(bool fechando)
{
    const qint64 segundos = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_VENDATIMEOUTAA"));
    if (segundos <= 0)
        return 0;
    return int(qMin<qint64>(segundos * (fechando ? 3000 : 1000), 24LL * 3600 * 1000));
}

int IntervaloBanner()
{
    const qint64 s = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_TEMPOEXIBICAOBANNER"));
    return int(s > 0 ? qMin<qint64>(s, 3600) : 3) * 1000;
}

KioskOrder::KioskOrder()
{
    (void)balcao();
}

bool KioskOrder::PreVenda() const
{
    return MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P");
}

bool KioskOrder::AbrirGrupos()
{
    m_grupos.clear();
    ClientDataSet cds;
    if (!MDVenda->AbrirGrupos(cds, 1, false, false, true, idioma))
        return false;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        Grupo g;
        g.GRP_CODIGO = int(cds.FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
        g.GRP_DESCRICAO = cds.FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed();
        g.GRP_IMAGEM = cds.FieldByName(QStringLiteral("GRP_IMAGEM")).asString().trimmed();
        g.GRP_CORFUNDO = cds.FieldByName(QStringLiteral("GRP_CORFUNDO")).asString();
        g.GRP_CORFUNDO2 = cds.FieldByName(QStringLiteral("GRP_CORFUNDO2")).asString();
        g.exibirDescricao = cds.FieldByName(QStringLiteral("GRT_EXIBIRDESCR")).asString().trimmed() == QLatin1String("S");
        g.exibirValor = cds.FieldByName(QStringLiteral("GRT_EXIBIRVALOR")).asString().trimmed() == QLatin1String("S");
        // A group that stands for a special function (the loyalty coupon's entry, say) has no
        // products of its own: the counter's screens run its function when it is touched, which
        // the kiosk cannot do for a customer; its tile would lead nowhere, so it is not shown.
        // Only where the function is in force (the counter screens' own test); elsewhere the
        // mark means nothing and the group is an ordinary one.
        if (ProdutosTouch::VerificarFuncaoGrupoVO(cds.FieldByName(QStringLiteral("GRP_FUNCAOESPECIFICA")).asString().trimmed()
                                                  == QLatin1String("S")))
            continue;
        m_grupos.push_back(g);
    }
    return true;
}

namespace {

// What the guided steps of a product that ask nothing add to its price: the fixed products its
// steps launch by themselves (a step with its own product, `PRO_CODIGO_VO`), each at its first
// active level's price of the day times the step's quantity, as the guided sale launches them.
// The kiosk's tile shows it with the product's price, so the customer sees what touching the
// tile adds to the order, not a price the order then passes by itself.
Currency acompanhamentosFixos(int PRO_CODIGO)
{
    DataSetPtr ds;
    SqlParams p = PrecoPromocao::Parametros(ModuloAtual());
    p.insert(p.end(), {{QStringLiteral("LOJ"), MDIdentity->iLOJ_CODIGO}, {QStringLiteral("PRO"), PRO_CODIGO}});
    if (MDDatabase->Consultar(QStringLiteral("SELECT SUM(C.CVO_QTDE * COALESCE(PI.PPI_VALOR, N.PNI_VALOR)) AS VALOR "
                                             "FROM CONFIGVENDAORIENTADA C "
                                             "JOIN CADPRODUTO P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRO_CODIGO = C.PRO_CODIGO_VO "
                                             "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                             "AND N.PNI_NIVEL = (SELECT MIN(N2.PNI_NIVEL) FROM CADPRODUTONIVEL N2 WHERE N2.LOJ_CODIGO = P.LOJ_CODIGO "
                                             "AND N2.PRO_CODIGO = P.PRO_CODIGO AND N2.PNI_ATIVO = 'S') ")
                                  + PrecoPromocao::Juncao()
                                  + QStringLiteral("WHERE C.LOJ_CODIGO = :LOJ AND C.PRO_CODIGO = :PRO AND COALESCE(C.PRO_CODIGO_VO, 0) >= 1"),
                              ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("VALOR")).asCurrency();
}

} // namespace

std::vector<ProdutoTile> KioskOrder::Produtos(int GRP_CODIGO) const
{
    // The kiosk's own list: the customer's language, promotion prices and time windows; the
    // variants of a main product come through their main product.
    const bool touch = cfg("CFG_GRUPOTOUCH") == QLatin1String("S");
    const bool horario = RestricaoHorarioPedido();
    const QString mix = touch ? QStringLiteral("COALESCE(P.PRO_MIXPRODUTO, 'N') = 'S'") : QStringLiteral("P.PRO_MIXPRODUTO = 'S'");
    const QString precoMix = QStringLiteral("COALESCE(NULLIF(PI.PPI_VALORMIX, 0), N.PNI_VALORCOMBO)");
    QString sql = QStringLiteral("SELECT P.PRO_CODIGO, ")
                  + (touch ? QStringLiteral("TRIM(COALESCE(NULLIF(TRIM(TTA.TTA_TRADUCAO), ''), NULLIF(TRIM(R.PRO_AADESCRICAO), ''), "
                                            "NULLIF(TRIM(R.PRO_MDESCRICAO), ''), P.PRO_DESCRICAO))")
                           : QStringLiteral("P.PRO_DESCRICAO"))
                  + QStringLiteral(" AS PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_NIVEL, N.PNI_DESCRICAO, (CASE WHEN COALESCE(N.PNI_VALORCOMBO, 0) > 0 AND ")
                  + mix + QStringLiteral(" THEN ") + precoMix + QStringLiteral(" ELSE COALESCE(PI.PPI_VALOR, N.PNI_VALOR) END) AS PNI_VALOR, ")
                  + (touch ? QStringLiteral("(CASE WHEN ") + mix + QStringLiteral(" THEN ") + precoMix + QStringLiteral(" ELSE 0 END)") : precoMix)
                  + QStringLiteral(" AS PNI_VALORCOMBO, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALORPO, "
                                   "(CASE D.PDE_ATIVO WHEN 'S' THEN D.PDE_VALOR ELSE 0 END) AS PDE_VALOR, R.DPI_CODIGO, R.TRP_CODIGO, "
                                   "R.PRO_BALANCA, ")
                  + (touch ? QStringLiteral("P.PRO_IMAGEMVENDA") : QStringLiteral("P.PRO_IMAGEM"))
                  + QStringLiteral(" AS PRO_IMAGEM, P.PRO_DESCRICAODETALHADA, P.PRO_COMPAUTOMATICAMENTE ");
    if (touch)
        sql += QStringLiteral("FROM CADPRODUTOGRUPOTOUCH G "
                              "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
                              "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
                              "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                              "LEFT JOIN CADTRADUCAOTABELA TTA ON TTA.LOJ_CODIGO = P.LOJ_CODIGO AND TTA.TAB_CODIGO = 1 "
                              "AND TTA.ITA_CHAVE = P.PRO_CODIGO AND TTA.IDI_CODIGO = :IDIOMA ");
    else
        sql += QStringLiteral("FROM CADPRODUTO P "
                              "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                              "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO ");
    sql += QStringLiteral("LEFT JOIN CADPRODUTODESCTO D ON D.LOJ_CODIGO = P.LOJ_CODIGO AND D.PRO_CODIGO = P.PRO_CODIGO "
                          "AND D.PDE_TIPOVENDA = 1 ")
           + PrecoPromocao::Juncao()
           + (touch ? QStringLiteral("WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRP ")
                    : QStringLiteral("WHERE P.LOJ_CODIGO = :LOJ AND P.GRP_CODIGO = :GRP "))
           + QStringLiteral("AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL ");
    if (touch && horario)
        sql += CondicaoHorarioPedido(QStringLiteral("P"));
    const QString ordem = cfg("CFG_TOUCH_ORDEMPRODUTO");
    const QString prioridade = touch ? QStringLiteral("G.PRO_PRIORIDADE") : QStringLiteral("R.PRO_PRIORIDADE");
    if (ordem == QLatin1String("C"))
        sql += QStringLiteral("ORDER BY P.PRO_CODIGO, N.PNI_DESCRICAO");
    else if (ordem == QLatin1String("P"))
        sql += QStringLiteral("ORDER BY ") + prioridade + QStringLiteral(", P.PRO_DESCRICAO, N.PNI_DESCRICAO");
    else
        sql += QStringLiteral("ORDER BY P.PRO_DESCRICAO, N.PNI_DESCRICAO");
    SqlParams p = PrecoPromocao::Parametros(ModuloAtual());
    p.insert(p.end(), {{QStringLiteral("LOJ"), MDIdentity->iLojaPadrao}, {QStringLiteral("GRP"), GRP_CODIGO}});
    if (touch)
        p.push_back({QStringLiteral("IDIOMA"), idioma});
    if (touch && horario)
        p.push_back({QStringLiteral("HORA"), HoraAberturaPedido()});
    std::vector<ProdutoTile> lista;
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return lista;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)); };
        ProdutoTile t;
        t.PRO_CODIGO = int(f("PRO_CODIGO").asInteger());
        t.PRO_DESCRICAO = f("PRO_DESCRICAO").asString().trimmed();
        t.PRO_UNIDADE = f("PRO_UNIDADE").asString();
        t.PNI_NIVEL = int(f("PNI_NIVEL").asInteger());
        t.PNI_DESCRICAO = f("PNI_DESCRICAO").asString();
        t.PNI_VALOR = t.VALOR_EXIBICAO = f("PNI_VALOR").asCurrency();
        t.PNI_VALORPO = f("PNI_VALORPO").asCurrency();
        t.DPI_CODIGO = int(f("DPI_CODIGO").asInteger());
        t.TRP_CODIGO = int(f("TRP_CODIGO").asInteger());
        t.PRO_BALANCA = f("PRO_BALANCA").asString().trimmed() == QLatin1String("S");
        t.PRO_IMAGEMVENDA = f("PRO_IMAGEM").asString().trimmed();
        t.PRO_DESCRICAODETALHADA = f("PRO_DESCRICAODETALHADA").asString();
        t.PRO_COMPAUTOMATICAMENTE = f("PRO_COMPAUTOMATICAMENTE").asString().trimmed().toUpper() == QLatin1String("S");
        lista.push_back(std::move(t));
    }
    // Guided steps are walked only with touch groups in use.
    if (touch)
        for (ProdutoTile &t : lista)
            t.VALOR_EXIBICAO += acompanhamentosFixos(t.PRO_CODIGO);
    return lista;
}

bool KioskOrder::Aberto() const
{
    return mdBalcao && mdBalcao->bVendaAberta;
}

bool KioskOrder::LancarItemVenda(int PRO_CODIGO, int PNI_NIVEL, const QString &corFundo, const QString &corFundo2)
{
    TmdBalcao &bal = balcao();
    // No second touch while the product goes in; a dialog that waits for the customer lifts it.
    const BloqueioLancamento bloqueio;
    const QString codigo = QString::number(PRO_CODIGO);
    Currency qtde(1);
    DefinirIdiomaAtual(idioma);
    // The look-up fills the module's product (its own messages: not found, unavailable, the
    // electronic document's tax data of a product without sub-product levels); a main product is
    // first resolved to its variant. It checks no quantity: the kiosk tells its own refusals below,
    // in the customer's language: the accompaniment, the quantity, the tax code and the
    // large-quantity confirmation, in that order.
    // All of them come before a product that composes itself opens its composition: the
    // composition inserts its lines as the customer confirms it, so a product refused only
    // afterwards (no tax code, the quantity declined) would leave the customer's choices on the
    // order, or have them undone after he made them. Refused first, it opens nothing.
    if (!bal.CarregarProduto(CaminhoLancamento::Quiosque, codigo, QStringLiteral("AA"), qtde, PNI_NIVEL, corFundo, corFundo2))
        return false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_ACOMPANHAMENTO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", bal.iPRO_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("PRO_ACOMPANHAMENTO")).asString().trimmed() == QLatin1String("S")) {
        mensagemQuiosque(idioma, 20);
        return false;
    }
    if (qtde <= Currency()) {
        mensagemQuiosque(idioma, 17);
        return false;
    }
    if (!PreVenda()) {
        QString aliquota, motivo;
        if (!TMDFiscal::BuscaAliquota(bal.iPRO_CODIGO, aliquota, motivo, false)) {
            mensagemQuiosque(idioma, 18, MotivoSemAliquota(motivo));
            return false;
        }
        bal.sALI_FISCAL = aliquota;
    }
    // A quantity from the store's limit on is confirmed by the customer, "Não" offered first, in the
    // customer's language; the setting read as on every sale screen (0 or unset: no confirmation).
    if (!ConfirmarQtdeLancto(RegrasDoCaminho(CaminhoLancamento::Quiosque), qtde,
                             [this] { return Untfuncoes::Confirmar(Texto(idioma, 19), false, 2, true, false, idioma); }))
        return false;
    const int produto = bal.iPRO_CODIGO;
    const bool compoe = TMDComposicao::VerificarProdutoComposicaoAuto(produto);
    // A product that composes itself opens its sale when the customer confirms the composition.
    if (!compoe && !bal.bVendaAberta && !bal.NovaVenda(QStringLiteral("AA")))
        return false;
    // The guided sale of the product (or of the first product above it that has one); the store
    // runs guided sales on the kiosk only with touch groups.
    const std::vector<int> produtosVO = cfg("CFG_GRUPOTOUCH") == QLatin1String("S") ? ProdutosVendaGuiada(bal.iPRO_CODIGO, bal.iPRO_CODIGOPRINCIPAL)
                                                                                     : std::vector<int>{};
    const int unidades = compoe ? 0 : produtosVO.empty() ? 1 : int(qMax<qint64>(1, qtde.truncated()));
    const Currency desconto = MDVenda->RetornarValorDescontoItemAA(bal.iPRO_CODIGO, 1);
    // A product that composes itself and whose guided sale is given up opens its composition again
    // (on the add-ons chosen before): composed again, it is launched again with its guided sale.
    std::vector<EscolhaAA> escolhas;
    for (;;) {
        std::vector<int> principais;
        if (compoe) {
            const int linha = compor(produto, 0, false, &escolhas);
            if (linha <= 0) {
                bal.vTotBruto = Total();
                return false;
            }
            principais.push_back(linha);
        }
        for (int u = 0; u < unidades; ++u) {
            if (!bal.InserirItem(QStringLiteral("AA"), QString::number(produto), produtosVO.empty() ? qtde : Currency(1), 0, {}, bal.sPRO_IMAGEM,
                                 desconto, idioma)) {
                for (int n : principais)
                    (void)ExcluirLancamento(n);
                bal.vTotBruto = Total();
                return false;
            }
            principais.push_back(bal.iVIT_NUMLANCTO - 1);
            // A product whose observation is mandatory asks it for the line just launched.
            (void)MDVenda->LancarObservacao(QString::number(produto), QStringLiteral("AA"), PreVenda());
        }
        if (!PreVenda() && MDDatabase->TrabalhoAberto(TMDDatabase::ibtPrincipal))
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        const bool lancou = produtosVO.empty() || executarVendaGuiada(produtosVO, principais);
        // The automatic combos of the order, after the launch or the lines a given-up guided sale took.
        if (!PreVenda())
            AposLancamento(RegrasDoCaminho(CaminhoLancamento::Quiosque), RecursosLancamentoVenda());
        bal.vTotBruto = Total();
        if (lancou || !compoe)
            return lancou;
    }
}

std::vector<int> KioskOrder::ProdutosVendaGuiada(int PRO_CODIGO, int PRO_CODIGOPRINCIPAL)
{
    auto temPassos = [](int produto) { return produto > 0 && VendaOrientada::VerificarVOProduto(produto, false, false); };
    // The base product: the product itself or, up its chain of main products, the first one with steps.
    int base = 0;
    std::set<int> vistos;
    for (int p = PRO_CODIGO; p > 0 && vistos.insert(p).second;) {
        if (temPassos(p)) {
            base = p;
            break;
        }
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", p}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            break;
        p = int(ds->FieldByName(QStringLiteral("PRO_CODIGOPRINCIPAL")).asInteger());
    }
    std::vector<int> produtos;
    if (temPassos(PRO_CODIGOPRINCIPAL))
        produtos.push_back(PRO_CODIGOPRINCIPAL);
    if (base > 0 && base != PRO_CODIGOPRINCIPAL)
        produtos.push_back(base);
    return produtos;
}

int KioskOrder::compor(int produto, int principal, bool obrigatoria, std::vector<EscolhaAA> *escolhas)
{
    if (!aoCompor) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A composição de produtos não está disponível nesta tela."));
        return 0;
    }
    const bool fiscal = !PreVenda() && mdBalcao && mdBalcao->bSistemaECF;
    ComposicaoAA composicao(produto, MDVenda->BuscarProdutoRestricao(produto), idioma, fiscal);
    if (escolhas && !escolhas->empty())
        composicao.Retomar(*escolhas);
    // While the product composes, a variant chosen inside it leaves the shown total alone.
    gb_ExibDifeValo = false;
    const int linha = aoCompor(composicao, principal, obrigatoria);
    gb_ExibDifeValo = true;
    if (escolhas && linha > 0)
        *escolhas = composicao.Escolhas();
    return linha;
}

bool KioskOrder::executarVendaGuiada(const std::vector<int> &produtos, const std::vector<int> &principais)
{
    TPilhaVO &vo = MDVenda->VO;
    vo.Limpar();
    vo.Nivel = 0;
    int porUnidade = 0;
    for (int principal : principais) {
        const std::size_t antes = vo.Entradas().size();
        for (int produto : produtos)
            (void)VendaOrientada::CVOProduto(produto, false, 0);
        // Each unit's steps belong to its own main line.
        std::vector<PassoVO> todos = vo.Entradas();
        for (std::size_t i = antes; i < todos.size(); ++i)
            todos[i].pi_NumeLctoPrin = principal;
        vo.Limpar();
        for (const PassoVO &p : todos)
            vo.Empilhar(p);
        porUnidade = int(todos.size() - antes);
    }
    if (vo.Quantidade() == 0)
        return true;
    // One step asked for every unit before the next step.
    if (principais.size() > 1 && porUnidade > 0)
        vo.OrdenarPorInterevalo(porUnidade, true);
    int resposta = 0;
    if (!aoVendaGuiada) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda orientada não está disponível nesta tela."));
    } else {
        VendaGuiadaAA venda(principais, idioma);
        // A chosen product that composes itself goes through the composition.
        venda.aoCompor = [this](int produto, int principal, bool obrigatoria) { return compor(produto, principal, obrigatoria); };
        resposta = aoVendaGuiada(venda);
    }
    vo.Limpar();
    if (resposta != VendaGuiadaAA::Cancelado)
        return true;
    // Given up: every line of this launch stays in the sale as a cancelled line.
    for (int n : principais)
        (void)CancelarLancamento(n);
    return false;
}

Currency KioskOrder::Total() const
{
    if (!Aberto())
        return Currency();
    if (PreVenda())
        return TMDPreVenda::instancia().TotalItemPreVenda(mdBalcao->iPRV_CONTROLE);
    return MDVenda->TotalItem(mdBalcao->iVEN_CONTROLE);
}

Currency KioskOrder::TotalComCombos() const
{
    // The payment takes the combos' discounts off the gross total itself.
    return PreVenda() ? Total() : Total() - CalcDescVendItemComb();
}

namespace {
// The composition operation of the current line (0 when the list has none).
int operacao(const ClientDataSet &itens)
{
    return itens.hasField(QStringLiteral("COP_CODIGO")) ? int(itens.FieldByName(QStringLiteral("COP_CODIGO")).asInteger()) : 0;
}
} // namespace

std::vector<LinhaPedido> KioskOrder::Linhas() const
{
    std::vector<LinhaPedido> linhas;
    if (!Aberto())
        return linhas;
    const bool pv = PreVenda();
    ClientDataSet &itens = pv ? TMDPreVenda::instancia().cdsPreVendaItem : MDVenda->cdsVendaItem;
    if (!itens.Active())
        return linhas;
    const QString p = pv ? QStringLiteral("PVI_") : QStringLiteral("VIT_");
    const qint64 marca = itens.Bookmark();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (itens.FieldByName(p + QStringLiteral("CANCELADO")).asString() == QLatin1String("S"))
            continue;
        // An add-on of a composition (operation 1) is a line of its own, named and priced; the
        // ingredients taken out or reinforced show on their product's line. A pre-sale's order
        // list reads no operation: there every component shows on its product's line.
        if (itens.FieldByName(p + QStringLiteral("COMPOSTOPRINCIPAL")).asString() == QLatin1String("N") && operacao(itens) != 1)
            continue;
        LinhaPedido l;
        l.numero = int(itens.FieldByName(p + QStringLiteral("NUMLANCTO")).asInteger());
        l.PRO_CODIGO = int(itens.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        const QString aa = itens.hasField(QStringLiteral("PRO_DESCRICAOAA")) ? itens.FieldByName(QStringLiteral("PRO_DESCRICAOAA")).asString().trimmed()
                                                                              : QString();
        l.descricao = !aa.isEmpty() ? aa : itens.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        if (itens.hasField(QStringLiteral("PRO_IMAGEM")))
            l.imagem = itens.FieldByName(QStringLiteral("PRO_IMAGEM")).asString().trimmed();
        l.qtde = itens.FieldByName(p + QStringLiteral("QTDE")).asCurrency();
        const Currency unit = itens.FieldByName(pv ? QStringLiteral("PVI_VALOR") : QStringLiteral("VIT_VLRUNIT")).asCurrency();
        l.subtotal = Untfuncoes::ArredondarProduto({l.qtde, unit}, 2);
        if (itens.hasField(QStringLiteral("PDE_VALOR")))
            l.desconto = itens.FieldByName(QStringLiteral("PDE_VALOR")).asCurrency();
        l.composto = int(itens.FieldByName(p + QStringLiteral("COMPOSTO")).asInteger());
        l.componente = itens.FieldByName(p + QStringLiteral("COMPOSTOPRINCIPAL")).asString() == QLatin1String("N");
        linhas.push_back(l);
    }
    // A composed product's line names what was taken away ("SEM") or reinforced, in the order
    // chosen, and charges those changes too: a reinforcement that costs something is hidden as a
    // line, and its price left off every line would make the lines shown fall short of the total.
    for (LinhaPedido &l : linhas) {
        if (l.composto <= 0 || l.componente)
            continue;
        QStringList sem, extra;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (int(itens.FieldByName(p + QStringLiteral("COMPOSTO")).asInteger()) != l.composto
                || itens.FieldByName(p + QStringLiteral("COMPOSTOPRINCIPAL")).asString() != QLatin1String("N")
                || itens.FieldByName(p + QStringLiteral("CANCELADO")).asString() == QLatin1String("S"))
                continue;
            const int cop = operacao(itens);
            if (cop == 1)
                continue; // an add-on: its own line
            const Currency q = itens.FieldByName(p + QStringLiteral("QTDE")).asCurrency();
            const Currency unit = itens.FieldByName(pv ? QStringLiteral("PVI_VALOR") : QStringLiteral("VIT_VLRUNIT")).asCurrency();
            l.subtotal += Untfuncoes::ArredondarProduto({q, unit}, 2);
            const QString aa = itens.hasField(QStringLiteral("PRO_DESCRICAOAA")) ? itens.FieldByName(QStringLiteral("PRO_DESCRICAOAA")).asString().trimmed()
                                                                                  : QString();
            const QString d = !aa.isEmpty() ? aa : itens.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
            if (cop == 2)
                sem << d;
            else if (cop == 3)
                extra << d;
        }
        if (!sem.isEmpty())
            l.composicao += Texto(idioma, 65) + QStringLiteral(": ") + sem.join(QStringLiteral(", ")) + QStringLiteral("    ");
        if (!extra.isEmpty())
            l.composicao += Texto(idioma, 69) + QStringLiteral(": ") + extra.join(QStringLiteral(", ")) + QStringLiteral("    ");
    }
    (void)itens.GotoBookmark(marca);
    return linhas;
}

bool KioskOrder::RemoverLinha(int numero, bool perguntar)
{
    if (!Aberto() || Linhas().empty())
        return false;
    const bool pv = PreVenda();
    ClientDataSet &itens = pv ? TMDPreVenda::instancia().cdsPreVendaItem : MDVenda->cdsVendaItem;
    const QString p = pv ? QStringLiteral("PVI_") : QStringLiteral("VIT_");
    // A mandatory step of a guided launch (itself or the composed product it belongs to) takes the
    // whole launch with it; an optional one, or an ordinary line, only itself and what hangs on it.
    int principal = 0, composto = 0;
    QString obrigatoria;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (int(itens.FieldByName(p + QStringLiteral("NUMLANCTO")).asInteger()) == numero) {
            principal = int(itens.FieldByName(p + QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger());
            composto = int(itens.FieldByName(p + QStringLiteral("COMPOSTO")).asInteger());
            obrigatoria = itens.FieldByName(p + QStringLiteral("VOOBRIGATORIA")).asString().trimmed();
        }
    if (composto > 0)
        for (itens.First(); !itens.Eof(); itens.Next())
            if (int(itens.FieldByName(p + QStringLiteral("COMPOSTO")).asInteger()) == composto
                && itens.FieldByName(p + QStringLiteral("COMPOSTOPRINCIPAL")).asString() == QLatin1String("S")) {
                obrigatoria = itens.FieldByName(p + QStringLiteral("VOOBRIGATORIA")).asString().trimmed();
                if (principal <= 0)
                    principal = int(itens.FieldByName(p + QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger());
            }
    const bool todoLancamento = obrigatoria == QLatin1String("S") && principal > 0;
    if (perguntar) {
        const QString menos = MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTOATMENSAGEMMENOS")).trimmed();
        const QString pergunta = todoLancamento && !menos.isEmpty() ? menos : Texto(idioma, 21);
        if (!Untfuncoes::Confirmar(pergunta, false, 1, true, false, idioma))
            return false;
    }
    return ExcluirLancamento(todoLancamento ? principal : numero);
}

namespace {
// The touched line, the lines launched under it (at any depth) and their compositions.
std::set<int> linhasDoLancamento(ClientDataSet &itens, const QString &p, bool pv, int numero)
{
    std::set<int> remover{numero};
    for (bool cresceu = true; cresceu;) {
        cresceu = false;
        std::set<int> composicoes;
        for (itens.First(); !itens.Eof(); itens.Next())
            if (remover.count(int(itens.FieldByName(p + QStringLiteral("NUMLANCTO")).asInteger()))) {
                const int c = int(itens.FieldByName(p + QStringLiteral("COMPOSTO")).asInteger());
                if (c > 0)
                    composicoes.insert(c);
            }
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const int n = int(itens.FieldByName(p + QStringLiteral("NUMLANCTO")).asInteger());
            const int principal = int(itens.FieldByName(p + QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger());
            const int c = int(itens.FieldByName(p + QStringLiteral("COMPOSTO")).asInteger());
            int aux = 0;
            if (!pv && itens.hasField(QStringLiteral("VIT_NUMLANCTOAUX")))
                aux = int(itens.FieldByName(QStringLiteral("VIT_NUMLANCTOAUX")).asInteger());
            if (!remover.count(n) && ((principal > 0 && remover.count(principal)) || (aux > 0 && remover.count(aux))
                                      || (c > 0 && composicoes.count(c)))) {
                remover.insert(n);
                cresceu = true;
            }
        }
    }
    return remover;
}

void apagarLinhasCupom(ClientDataSet &cupom, const std::set<int> &linhas)
{
    if (cupom.Active())
        for (cupom.First(); !cupom.Eof();) {
            if (linhas.count(int(cupom.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())))
                cupom.Delete();
            else
                cupom.Next();
        }
}
} // namespace

bool KioskOrder::CancelarLancamento(int numero)
{
    if (!mdBalcao || !mdBalcao->bVendaAberta)
        return false;
    TmdBalcao &bal = *mdBalcao;
    const bool pv = MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P");
    ClientDataSet &itens = pv ? TMDPreVenda::instancia().cdsPreVendaItem : MDVenda->cdsVendaItem;
    const QString p = pv ? QStringLiteral("PVI_") : QStringLiteral("VIT_");
    const std::set<int> linhas = linhasDoLancamento(itens, p, pv, numero);
    // Each line stays in the sale, cancelled before the closing (moment "A").
    const QDateTime agora = QDateTime::currentDateTime();
    for (int n : linhas) {
        if (!itens.Locate(p + QStringLiteral("NUMLANCTO"), {n})
            || itens.FieldByName(p + QStringLiteral("CANCELADO")).asString() == QLatin1String("S"))
            continue;
        if (pv)
            TMDPreVenda::instancia().CancPreVendaItem(QString(), agora, QStringLiteral("A"));
        else
            MDVenda->CancVendaItem(QString(), agora, QStringLiteral("A"), true);
    }
    if (!pv && !gravarOuDesfazer(QStringLiteral("Não foi possível retirar o item do pedido. Tente novamente.")))
        return false;
    apagarLinhasCupom(bal.cdsCupom, linhas);
    bal.vTotBruto = KioskOrder().Total();
    return true;
}

bool KioskOrder::ExcluirLancamento(int numero)
{
    if (!mdBalcao || !mdBalcao->bVendaAberta)
        return false;
    TmdBalcao &bal = *mdBalcao;
    const bool pv = MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P");
    ClientDataSet &itens = pv ? TMDPreVenda::instancia().cdsPreVendaItem : MDVenda->cdsVendaItem;
    const QString p = pv ? QStringLiteral("PVI_") : QStringLiteral("VIT_");
    const std::set<int> remover = linhasDoLancamento(itens, p, pv, numero);
    if (!pv) {
        // The observations of the lines go with them.
        for (int n : remover)
            if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAITEMOBS WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D AND "
                                                       "VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N"),
                                        0, TMDDatabase::ibtPrincipal,
                                        {{"LOJ", MDIdentity->iLojaPadrao}, {"D", MDIdentity->dCAI_DATA}, {"V", bal.iVEN_CONTROLE}, {"N", n}})
                != TMDDatabase::rsOk) {
                MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
                return false;
            }
    }
    for (itens.First(); !itens.Eof();) {
        if (remover.count(int(itens.FieldByName(p + QStringLiteral("NUMLANCTO")).asInteger())))
            itens.Delete();
        else
            itens.Next();
    }
    if (!pv && !gravarOuDesfazer(QStringLiteral("Não foi possível retirar o item do pedido. Tente novamente.")))
        return false;
    apagarLinhasCupom(bal.cdsCupom, remover);
    if (!pv)
        AposLancamento(RegrasDoCaminho(CaminhoLancamento::Quiosque), RecursosLancamentoVenda());
    bal.vTotBruto = KioskOrder().Total();
    return true;
}

bool KioskOrder::LigarLinha(int numero, int aux)
{
    if (aux <= 0 || MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P"))
        return true; // a pre-sale line has no such link
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Locate(QStringLiteral("VIT_NUMLANCTO"), {SqlValue(numero)}))
        return false;
    itens.Edit();
    itens.setValue(QStringLiteral("VIT_NUMLANCTOAUX"), aux);
    itens.Post();
    if (MDVenda->AplicarVenda() != 0) {
        MDVenda->CancelarAlteracoesVenda();
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    return true;
}

bool KioskOrder::GravarVenda()
{
    return PreVenda() || gravarOuDesfazer(QStringLiteral("Não foi possível gravar o pedido. Tente novamente."));
}

namespace {

// The sale's rows deleted table by table in the open transaction of `componente`, run on the
// component directly so that a failure carries the database's own words (FbError); `etapa` is
// left on the step that failed: 2 for the first table, one more for each next one.
void excluirLinhasVenda(quint8 componente, const SqlParams &chave, int &etapa)
{
    FbTransaction &ft = MDDatabase->TransacaoComponente(componente);
    etapa = 2;
    for (const char *tabela : kTabelasVenda) {
        (void)MDDatabase->ibdConexao()->execute(
            ft, QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D AND VEN_CONTROLE = :V").arg(QLatin1String(tabela)),
            chave);
        MDDatabase->RegistrarTrabalho(componente);
        ++etapa;
    }
}

// A deletion that failed at that step (11: the commit), told to the customer and logged.
void avisarFalhaExclusao(int etapa, const QString &erro)
{
    MDLogs->GravarLogPDVTXT(QStringLiteral("Quiosque"), QStringLiteral("ExclVendBanc (Etapa = %1): %2").arg(etapa).arg(erro));
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao excluir venda (Etapa = %1): ").arg(etapa) + erro);
}

} // namespace

bool KioskOrder::excluirVendaBanco()
{
    const TmdBalcao &bal = *mdBalcao;
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"D", MDIdentity->dCAI_DATA}, {"V", bal.iVEN_CONTROLE}};
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    int etapa = 2;
    try {
        excluirLinhasVenda(tr.componente(), chave, etapa);
        etapa = 11;
        tr.confirmar();
    } catch (const FbError &e) {
        avisarFalhaExclusao(etapa, e.message());
        return false;
    }
    return true;
}

void KioskOrder::reiniciar()
{
    if (!PreVenda() && MDVenda->VendaAberta())
        MDVenda->FecharVenda();
    MDVenda->VO.Limpar();
    balcao().InicializarVenda(QStringLiteral("AA"));
}

bool KioskOrder::Cancelar(bool timeout)
{
    TmdBalcao &bal = balcao();
    if (!bal.bVendaAberta) {
        reiniciar();
        return true;
    }
    if (!timeout && !Linhas().empty()) {
        QString pergunta = QStringLiteral("\r") + Texto(idioma, 23);
        if (PreVenda())
            pergunta += QLatin1Char(' ') + QString::number(NumeroPedido());
        if (!Untfuncoes::Confirmar(pergunta + QLatin1Char('?'), false, 1, true, false, idioma))
            return false;
    }
    MDVenda->VO.Limpar();
    if (PreVenda()) {
        // Nothing of a pre-sale is stored before its closing.
        TMDPreVenda::instancia().FecharPreVenda();
    } else {
        const int controle = bal.iVEN_CONTROLE;
        MDVenda->CancelarVenda(controle, MDIdentity->sUSU_NOME, QStringLiteral("A"), false, 0);
        if (MDVenda->AplicarVenda() == 0) {
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
            // The coupons go free once the cancellation is stored (one undone keeps them).
            const CancelamentoCupomBalcao::Ganchos &g = CancelamentoCupomBalcao::ganchos();
            (void)chamarOuAvisar(g.CancelarVendaCupomFidelidade,
                                 {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O cancelamento dos cupons promocionais")},
                                 MDIdentity->dCAI_DATA, controle);
            // The kiosk keeps no trace of an abandoned order; a failed removal leaves it cancelled.
            (void)excluirVendaBanco();
        } else {
            MDVenda->CancelarAlteracoesVenda();
            MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        }
    }
    MDJournal->ExcluirControleOperacao();
    reiniciar();
    return true;
}

int KioskOrder::NumeroPedido() const
{
    if (!Aberto())
        return 0;
    if (PreVenda()) {
        const ClientDataSet &pv = TMDPreVenda::instancia().cdsPreVenda;
        const int oim = pv.Active() && !pv.IsEmpty() ? int(pv.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger()) : 0;
        return oim >= 1 ? oim : mdBalcao->iPRV_CTRLALEAT;
    }
    const ClientDataSet &vba = MDVenda->cdsVendaBalcao;
    const int oim = vba.Active() && !vba.IsEmpty() && vba.hasField(QStringLiteral("OIM_CONTROLE"))
                        ? int(vba.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger())
                        : 0;
    return oim >= 1 ? oim : mdBalcao->iVBA_CTRLALEAT;
}

void KioskOrder::DefinirDocumento(int DOI_CODIGO, const QString &documento, int DOC_CODIGO)
{
    TmdBalcao &bal = balcao();
    const bool vazio = documento.trimmed().isEmpty();
    bal.iDOI_CODIGO = vazio ? 0 : DOI_CODIGO;
    bal.iDOC_CODIGO = vazio ? 0 : DOC_CODIGO;
    bal.sDOC_DOCUMENTO = documento.trimmed();
    if (PreVenda() || !MDVenda->VendaAberta())
        return;
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    if (vazio) {
        v.Clear(QStringLiteral("DOC_DOCUMENTO"));
        v.Clear(QStringLiteral("DOC_CODIGO"));
    } else {
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), bal.sDOC_DOCUMENTO);
        if (DOC_CODIGO > 0)
            v.setValue(QStringLiteral("DOC_CODIGO"), DOC_CODIGO);
        else
            v.Clear(QStringLiteral("DOC_CODIGO"));
    }
    v.Post();
}

QString DocumentoNaMascara(const QString &mascara, const QString &digitos)
{
    const QString m = mascara.section(QLatin1Char(';'), 0, 0);
    if (m.isEmpty())
        return digitos;
    QString r;
    qsizetype i = 0;
    for (const QChar c : m)
        r += c == QLatin1Char('#') ? (i < digitos.size() ? digitos.at(i++) : QLatin1Char('_')) : c;
    return r;
}

std::vector<tDadosDocIdentificacao> KioskOrder::TiposDocumento()
{
    return ValidacaoDocumento::TiposDocumento();
}

bool KioskOrder::ConfirmarDocumento(const tDadosDocIdentificacao &tipo, const QString &texto, const Opcoes &opcoes)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString documento;
    if (!digitos.isEmpty()) {
        const qsizetype esperado = tipo.DOI_MASCARA.section(QLatin1Char(';'), 0, 0).count(QLatin1Char('#'));
        if ((esperado > 0 && digitos.size() != esperado)
            || (tipo.DOI_CODVALIDACAO >= 1 && !ValidacaoDocumento::ValidarDocIdentificacao(texto.trimmed(), tipo.DOI_CODVALIDACAO))) {
            Untfuncoes::Mensagem(Texto(idioma, 8), Texto(idioma, 10) + tipo.DOI_NOME + Texto(idioma, 11), false, true, true, true, idioma);
            return false;
        }
        documento = texto.trimmed();
    }
    if (!opcoes.mostradas || opcoes.DocumentoFiscal) {
        if (documento.isEmpty())
            DefinirDocumento(0, {});
        else
            DefinirDocumento(tipo.DOI_CODIGO, documento, MDVenda->ConsultarDocumentoCliente(tipo.DOI_CODIGO, documento));
    }
    if (opcoes.mostradas && opcoes.Fidelidade)
        DefinirFidelidade(documento);
    return true;
}

bool KioskOrder::ConfirmarDocumento(const tDadosDocIdentificacao &tipo, const QString &texto)
{
    return ConfirmarDocumento(tipo, texto, Opcoes{});
}

bool KioskOrder::OpcoesIdentificacao() const
{
    if (PreVenda() || !ProgramaCupomPromocionalAtivo(*MDStore))
        return false;
    const ClientDataSet &cupons = MDVenda->cdsVendaCupomFidelidade;
    return !cupons.Active() || cupons.IsEmpty();
}

QString KioskOrder::DocumentoVenda() const
{
    if (PreVenda() || !MDVenda->VendaAberta())
        return {};
    return MDVenda->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed();
}

void KioskOrder::DefinirFidelidade(const QString &documento)
{
    if (PreVenda() || !MDVenda->VendaAberta())
        return;
    QString digitos;
    for (const QChar c : documento)
        if (c.isDigit())
            digitos += c;
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    if (digitos.isEmpty()) {
        v.Clear(QStringLiteral("VEN_FIDID"));
    } else {
        // As a number: leading zeros go.
        while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
            digitos.remove(0, 1);
        v.setValue(QStringLiteral("VEN_FIDID"), digitos);
    }
    v.Post();
}

void KioskOrder::DefinirViagem(bool viagem)
{
    TmdBalcao &bal = balcao();
    bal.sVBA_VIAGEM = viagem ? QStringLiteral("S") : QStringLiteral("N");
    ClientDataSet &ds = PreVenda() ? TMDPreVenda::instancia().cdsPreVenda : MDVenda->cdsVendaBalcao;
    if (!ds.Active() || ds.IsEmpty())
        return;
    ds.Edit();
    ds.setValue(PreVenda() ? QStringLiteral("PRV_VIAGEM") : QStringLiteral("VBA_VIAGEM"), bal.sVBA_VIAGEM);
    ds.Post();
}

void KioskOrder::DefinirNome(const QString &nome)
{
    if (PreVenda() || !MDVenda->VendaAberta() || nome.trimmed().isEmpty())
        return;
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_INFADICIONAL"),
               (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALINFLEGENDA")) + QLatin1Char(' ') + nome.trimmed()).trimmed().left(100));
    v.Post();
}

KioskOrder::Fechamento KioskOrder::Finalizar(Untmd::TTransacao tipo)
{
    Fechamento f;
    TmdBalcao &bal = balcao();
    f.numero = NumeroPedido();
    MDVenda->VO.Limpar();
    if (!bal.bVendaAberta || Total() <= Currency())
        return f;
    if (PreVenda()) {
        f.ok = bal.FinalizarPreVenda(QStringLiteral("AA"));
        f.textoFinal = 76;
    } else if (tipo == Untmd::trDinheiro) {
        if (cfg("CFG_AUTOATENPERMPAGADINH") != QLatin1String("S")) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Essa loja não trabalha com pagamento em dinheiro no Auto Atendimento, "
                                                          "apenas cartão."));
            return f;
        }
        // Pending changes of the order (its document, take-away flag) are the pre-sale's too.
        if (MDVenda->AplicarVenda() == 0)
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        Untfuncoes::ImprimirCupomSenha(false);
        // The kitchen gets the order now, unless the store sends pre-sales as they are stored;
        // the items keep their sent marks, so the cashier's sale does not send them again.
        const bool producaoNaPreVenda = cfg("CFG_BALPREVENDAIMPTRP") == QLatin1String("P");
        if (!producaoNaPreVenda)
            (void)chamarOuAvisar(TmdBalcao::ganchos().ImprimirDepto, {true, QStringLiteral("O envio do pedido à produção")});
        f.ok = finalizarComDinheiro();
        if (f.ok && producaoNaPreVenda)
            (void)chamarOuAvisar(TmdBalcao::ganchos().ProducaoPreVenda, {true, QStringLiteral("O envio da pré-venda à produção")},
                                 m_preVendaDinheiro);
        if (f.ok) {
            MDVenda->FecharVenda();
            bal.InicializarVenda(QStringLiteral("AA"));
        }
        f.textoFinal = 80;
    } else {
        bal.bSistemaECF = bal.bSistemaECF && !PreVenda();
        f.ok = bal.FinalizarVenda(QStringLiteral("AA"), tipo, idioma);
        if (f.ok)
            bal.InicializarVenda(QStringLiteral("AA"));
        f.textoFinal = 76;
    }
    if (f.ok) {
        MDJournal->ExcluirControleOperacao();
        return f;
    }
    // A closing that failed with nothing left in the order starts the kiosk over.
    if (Linhas().empty())
        (void)Cancelar(true);
    return f;
}

// The cash order becomes a pre-sale that a cashier imports and charges; the kiosk's own sale is
// removed in the same transaction, so the order lives in exactly one of the two.
bool KioskOrder::finalizarComDinheiro()
{
    TmdBalcao &bal = *mdBalcao;
    const int loja = MDIdentity->iLojaPadrao;
    const QDate data = MDIdentity->dCAI_DATA;
    const int venda = bal.iVEN_CONTROLE;
    // The pre-sale's number, claimed in a short transaction of its own so two kiosks never share it.
    int prv = 0;
    {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COALESCE(MAX(PRV_CONTROLE), 0) AS ULTIMO FROM PREVENDAAUX WHERE LOJ_CODIGO = :LOJ"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk)
            return false;
        prv = int(ds->FieldByName(QStringLiteral("ULTIMO")).asInteger());
        for (int tentativas = 0;; ++tentativas) {
            ++prv;
            TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtAuxiliar);
            const int r = MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO PREVENDAAUX (LOJ_CODIGO, PRV_CONTROLE) VALUES (:LOJ, :PRV)"), 0,
                                                  tr.componente(), {{"LOJ", loja}, {"PRV", prv}});
            if (r == TMDDatabase::rsOk) {
                tr.confirmar();
                break;
            }
            if (r != TMDDatabase::rsChaveDuplicada || tentativas > 1000)
                return false;
        }
    }
    const auto falhou = [](const QString &erro) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        const QString texto = QStringLiteral("Problema na finalização da venda. Contate o responsável da loja.");
        Untfuncoes::Mensagem(kAtencao, texto);
        MDLogs->GravarLogPDVTXT(QStringLiteral("AutoAtend"), texto + QStringLiteral(" | Erro = ") + erro);
        return false;
    };
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vba = MDVenda->cdsVendaBalcao;
    const auto txtVba = [&vba](const char *c) {
        return vba.Active() && !vba.IsEmpty() && vba.hasField(QLatin1String(c)) ? vba.FieldByName(QLatin1String(c)) : SqlValue();
    };
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    itens.First();
    const SqlValue hora = itens.Eof() ? SqlValue(QTime::currentTime()) : itens.FieldByName(QStringLiteral("VIT_HORA"));
    const auto exec = [](const QString &sql, const SqlParams &p) {
        return MDDatabase->ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
    };
    if (!exec(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA, PRV_HORA, PRV_SITUACAO, PRV_AREA, PRV_TERMINAL, "
                             "OIM_CONTROLE, FUN_CODIGO, PRV_CTRLALEAT, PRV_POCKETID, PRV_CPFCNPJ, PRV_VIAGEM) VALUES (:LOJ, :PRV, :D, "
                             ":HORA, 'A', NULL, :PDV, :OIM, NULL, :ALEAT, NULL, :DOC, :VIAGEM)"),
              {{"LOJ", loja}, {"PRV", prv}, {"D", data}, {"HORA", hora}, {"PDV", MDIdentity->iPDV_CODIGO},
               {"OIM", ouNulo(int(txtVba("OIM_CONTROLE").asInteger()))}, {"ALEAT", ouNulo(int(txtVba("VBA_CTRLALEAT").asInteger()))},
               {"DOC", ouNulo(v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString())},
               {"VIAGEM", ouNulo(txtVba("VBA_VIAGEM").asString())}}))
        return falhou(QStringLiteral("PREVENDA"));
    // Every item, cancelled ones too, keeps its own launch number.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const auto n = [&itens](const char *c) { return ouNulo(int(itens.FieldByName(QLatin1String(c)).asInteger())); };
        const auto t = [&itens](const char *c) { return ouNulo(itens.FieldByName(QLatin1String(c)).asString()); };
        const auto x = [&itens](const char *c) { return itens.hasField(QLatin1String(c)) ? itens.FieldByName(QLatin1String(c)) : SqlValue(); };
        const int numero = int(itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        if (!exec(QStringLiteral("INSERT INTO PREVENDAITEM (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PVI_QTDE, "
                                 "PVI_VALOR, PVI_VALORPO, PVI_COMBINADO, PVI_IMPR, DPI_CODIGO, PVI_TRP, PVI_OBSERVACAO, "
                                 "PVI_QTDCOMBINACAO, PVI_COMPOSTO, PVI_COMPOSTOPRINCIPAL, PVI_NUMLANCTOPRINCIPAL, PVI_COMPOSTOTIPO, "
                                 "PVI_CANCELADO, PVI_HRPRODUCAOINI, PVI_HRPRODUCAOFIM, PVI_VOOBRIGATORIA, PVI_TIPOVENDASITE, COP_CODIGO, "
                                 "PRP_CODIGO, PPI_SEQ) VALUES (:LOJ, :PRV, :N, :PRO, :NIVEL, :QTDE, :VALOR, :VALORPO, :COMB, :IMPR, "
                                 ":DPI, :TRP, :OBS, :QTDCOMB, :COMP, :COMPPRINC, :PRINC, :COMPTIPO, :CANC, :HRINI, :HRFIM, :VOOBRIG, "
                                 ":SITE, :COP, :PRP, :PPI)"),
                  {{"LOJ", loja}, {"PRV", prv}, {"N", numero}, {"PRO", n("PRO_CODIGO")}, {"NIVEL", n("PNI_NIVEL")},
                   {"QTDE", itens.FieldByName(QStringLiteral("VIT_QTDE"))}, {"VALOR", itens.FieldByName(QStringLiteral("VIT_VLRUNIT"))},
                   {"VALORPO", itens.FieldByName(QStringLiteral("VIT_VLRPO"))}, {"COMB", n("VIT_COMBINADO")}, {"IMPR", t("VIT_IMPR")},
                   {"DPI", n("DPI_CODIGO")}, {"TRP", n("VIT_TRP")}, {"OBS", t("VIT_OBSERVACAO")}, {"QTDCOMB", n("VIT_QTDCOMBINACAO")},
                   {"COMP", n("VIT_COMPOSTO")}, {"COMPPRINC", t("VIT_COMPOSTOPRINCIPAL")}, {"PRINC", n("VIT_NUMLANCTOPRINCIPAL")},
                   {"COMPTIPO", t("VIT_COMPOSTOTIPO")}, {"CANC", t("VIT_CANCELADO")}, {"HRINI", x("VIT_HRPRODUCAOINI")},
                   {"HRFIM", x("VIT_HRPRODUCAOFIM")}, {"VOOBRIG", t("VIT_VOOBRIGATORIA")}, {"SITE", n("VIT_TIPOVENDASITE")},
                   {"COP", itens.hasField(QStringLiteral("COP_CODIGO")) ? n("COP_CODIGO") : SqlValue()}, {"PRP", n("PRP_CODIGO")},
                   {"PPI", n("PPI_SEQ")}}))
            return falhou(QStringLiteral("PREVENDAITEM %1").arg(numero));
        if (!exec(QStringLiteral("INSERT INTO PREVENDAITEMOBS (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                                 "SELECT O.LOJ_CODIGO, :PRV, O.VIT_NUMLANCTO, O.OBS_CODIGO, O.OBS_DESCRICAO FROM VENDAITEMOBS O "
                                 "WHERE O.LOJ_CODIGO = :LOJ AND O.CAI_DATA = :D AND O.VEN_CONTROLE = :V AND O.VIT_NUMLANCTO = :N"),
                  {{"PRV", prv}, {"LOJ", loja}, {"D", data}, {"V", venda}, {"N", numero}}))
            return falhou(QStringLiteral("PREVENDAITEMOBS %1").arg(numero));
    }
    // The promotional coupons of the order go with the pre-sale (marked consumed when they entered
    // the sale, under their own lock), so the day close frees them while the pre-sale stays open.
    // Each keeps the supervisor who let it in (NULL when none was asked).
    if (!exec(QStringLiteral("INSERT INTO PREVENDAPROMOCAOCUPOM (LOJ_CODIGO, PRV_CONTROLE, CUP_CODIGO, VCP_USUGERENTE) SELECT "
                             "C.LOJ_CODIGO, :PRV, C.CUP_CODIGO, MAX(NULLIF(TRIM(V.VCP_USUGERENTE), '')) FROM VENDACUPOMPROMOCIONAL V "
                             "JOIN CADPROMOCAOCUPOM C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CUP_CONTROLE = V.CUP_CONTROLE "
                             "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V GROUP BY C.LOJ_CODIGO, C.CUP_CODIGO"),
              {{"PRV", prv}, {"LOJ", loja}, {"D", data}, {"V", venda}}))
        return falhou(QStringLiteral("PREVENDAPROMOCAOCUPOM"));
    // The kiosk's sale goes in the same transaction, which the deletion commits; a table or the
    // commit that fails is told with its step and the database's words, and the whole closing is
    // rolled back, so the order stays on the kiosk and no pre-sale is left.
    int etapa = 2;
    try {
        excluirLinhasVenda(TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"D", data}, {"V", venda}}, etapa);
        etapa = 11;
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    } catch (const FbError &e) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        avisarFalhaExclusao(etapa, e.message());
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    m_preVendaDinheiro = prv;
    return true;
}

} // namespace Kiosk
