/*
 * Runs a guided sale on the kiosk: the steps wait on the stack MDVenda->VO, and Proximo() takes
 * the top one, launching a fixed product by itself or filling the tiles of a group for the
 * customer. Tocar(), Comprar() and NaoObrigado() answer the step on screen. Each answer is kept in
 * m_respondidos with the stack entries it used, the order lines it created and the steps it
 * brought in, which is what lets Voltar() undo it. Proximo() has to be called again after an
 * answer or a step back, since those only change the stack and m_resposta.
 */
#include "kiosk/VendaGuiadaQuiosque.h"
#include "kiosk/SubProdutoQuiosque.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "kiosk/KioskOrder.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>

namespace Kiosk {

namespace {



// Entries of one step for several units compare equal here, so filtering by this drops them
// together. The main line counts too, unlike in the skips of mostrarPasso() and NaoObrigado(),
// which leave it out to cover the step under every main line.
bool mesmoPasso(const PassoVO &a, const PassoVO &b)
{
    return a.Produto == b.Produto && a.Sequencia == b.Sequencia && a.Nivel == b.Nivel && a.pi_NumeLctoPrin == b.pi_NumeLctoPrin;
}

// The working stack rebuilt without the entries `fora` answers true for.
void filtrarPilha(const std::function<bool(const PassoVO &)> &fora)
{
    TPilhaVO &vo = MDVenda->VO;
    std::vector<PassoVO> resto;
    // The entries to keep are copied out before Limpar() empties the stack. They are read and
    // pushed back bottom first, so the step that was on top among them stays on top.
    for (const PassoVO &p : vo.Entradas())
        if (!fora(p))
            resto.push_back(p);
    vo.Limpar();
    for (const PassoVO &p : resto)
        vo.Empilhar(p);
}

} // namespace

// Gives one row per product, because only its lowest active level is joined; a product without an
// active level drops out. The list is cleared first, so a failed query leaves it empty. Both
// prices start equal, and DiferencaPasso() changes them later for a mandatory step.
bool ListarProdutosPasso(int GRT_CODIGO, int idioma, std::vector<ProdutoPasso> &Lista)
{
    Lista.clear();
    TMDCore &md = ModuloAtual();
    const bool horario = RestricaoHorarioPedido();
    // Blank descriptions are turned into NULL so that COALESCE moves on to the next source:
    // translation, PRO_AADESCRICAO, PRO_MDESCRICAO, then the registered one. PPI_VALOR wins over
    // the level's price when there is one. Sub-products (PRO_CODIGOPRINCIPAL filled) are left out,
    // and a CADPRODUTOINATIVOTPV row with TPV_CODIGO 0 hides the product whatever the sale type.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, TRIM(COALESCE(NULLIF(TRIM(TTA.TTA_TRADUCAO), ''), NULLIF(TRIM(R.PRO_AADESCRICAO), ''), "
        "NULLIF(TRIM(R.PRO_MDESCRICAO), ''), P.PRO_DESCRICAO)) AS PRO_DESCRICAO, P.PRO_DESCRICAODETALHADA, P.PRO_IMAGEMVENDA, "
        "COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, (CASE D.PDE_ATIVO WHEN 'S' THEN D.PDE_VALOR ELSE 0 END) AS PDE_VALOR, "
        "G.PGT_REPETIR "
        "FROM CADPRODUTOGRUPOTOUCH G "
        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
        "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_ATIVO = 'S' "
        "AND N.PNI_NIVEL = (SELECT MIN(M.PNI_NIVEL) FROM CADPRODUTONIVEL M WHERE M.LOJ_CODIGO = P.LOJ_CODIGO "
        "AND M.PRO_CODIGO = P.PRO_CODIGO AND M.PNI_ATIVO = 'S') "
        "LEFT JOIN CADTRADUCAOTABELA TTA ON TTA.LOJ_CODIGO = P.LOJ_CODIGO AND TTA.TAB_CODIGO = 1 AND TTA.ITA_CHAVE = P.PRO_CODIGO "
        "AND TTA.IDI_CODIGO = :IDIOMA "
        "LEFT JOIN CADPRODUTODESCTO D ON D.LOJ_CODIGO = P.LOJ_CODIGO AND D.PRO_CODIGO = P.PRO_CODIGO AND D.PNI_NIVEL = N.PNI_NIVEL "
        "AND D.PDE_TIPOVENDA = 1 ")
        + PrecoPromocao::Juncao()
        + QStringLiteral("WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRT AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL "
                         "AND NOT EXISTS (SELECT 1 FROM CADPRODUTOINATIVOTPV T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO "
                         "AND T.PRO_CODIGO = P.PRO_CODIGO AND (T.TPV_CODIGO = :TPV OR T.TPV_CODIGO = 0)) ");
    if (horario)
        sql += CondicaoHorarioPedido(QStringLiteral("P"));
    // "C" sorts by code and "P" by the priority within the group; any other value, an empty one
    // included, sorts by column 2, the description as shown, so the order follows the customer's
    // language. The code comes last to keep ties stable.
    const QString ordem = MDSettings->LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO")).trimmed().toUpper();
    if (ordem == QLatin1String("C"))
        sql += QStringLiteral("ORDER BY P.PRO_CODIGO");
    else if (ordem == QLatin1String("P"))
        sql += QStringLiteral("ORDER BY G.PRO_PRIORIDADE, 2, P.PRO_CODIGO");
    else
        sql += QStringLiteral("ORDER BY 2, P.PRO_CODIGO");
    // The parameters of PrecoPromocao::Juncao() come first and the list's own are added to them;
    // the join and its parameters have to stay together.
    SqlParams p = PrecoPromocao::Parametros(md);
    p.insert(p.end(), {{QStringLiteral("LOJ"), MDIdentity->iLOJ_CODIGO},
                       {QStringLiteral("GRT"), GRT_CODIGO},
                       {QStringLiteral("IDIOMA"), idioma},
                       {QStringLiteral("TPV"), int(MDVenda->ObterTipoVendaSite(1, 0))}});
    // :HORA exists in the SQL only when CondicaoHorarioPedido() was added, so both depend on the
    // same flag, read once above.
    if (horario)
        p.push_back({QStringLiteral("HORA"), HoraAberturaPedido()});
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto campo = [&](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
        ProdutoPasso t;
        t.PRO_CODIGO = int(campo("PRO_CODIGO").asInteger());
        t.PRO_DESCRICAO = campo("PRO_DESCRICAO").asString().trimmed();
        t.PRO_DESCRICAODETALHADA = campo("PRO_DESCRICAODETALHADA").asString().trimmed();
        t.PRO_IMAGEMVENDA = campo("PRO_IMAGEMVENDA").asString().trimmed();
        t.PNI_VALOR = t.PNI_VALORPO = campo("PNI_VALOR").asCurrency();
        t.PDE_VALOR = campo("PDE_VALOR").asCurrency();
        // Anything other than "S" means the product may not be chosen again in a later step;
        // comprar() enforces it.
        t.PGT_REPETIR = campo("PGT_REPETIR").asString().trimmed().toUpper() == QLatin1String("S");
        Lista.push_back(t);
    }
    return true;
}

// Turns full prices into differences and returns the price taken off, which comprar() needs for
// variants. Without a reference, tiles at 10.00 and 12.50 become 0.00 and 2.50 and 10.00 is
// returned. PNI_VALORPO is overwritten as well, so it must run only once on a freshly read list.
Currency DiferencaPasso(std::vector<ProdutoPasso> &Lista, int PRO_CODIGOREF)
{
    Currency menor;
    bool achou = false;
    if (PRO_CODIGOREF > 0) {
        std::vector<NivelEscolhido> niveis;
        // The reference's first level sets the base. If the query fails or the product has no
        // level, the cheapest positive price in the list is used instead.
        if (ListarNiveisProduto(ModuloAtual(), MDIdentity->iLOJ_CODIGO, PRO_CODIGOREF, 0, niveis) && !niveis.empty()) {
            menor = niveis.front().PNI_VALOR;
            achou = true;
        }
    }
    if (!achou && !Lista.empty()) {
        // The search starts from the first row whatever its price: a first row at 0 keeps the base
        // at 0, and the tiles then show their full prices.
        menor = Lista.front().PNI_VALORPO;
        for (const ProdutoPasso &t : Lista)
            if (t.PNI_VALORPO > Currency() && t.PNI_VALORPO < menor)
                menor = t.PNI_VALORPO;
    }
    for (ProdutoPasso &t : Lista) {
        // A tile priced 0 or less keeps its own price, as subtracting the base would make it
        // negative.
        if (t.PNI_VALORPO > Currency())
            t.PNI_VALOR = t.PNI_VALORPO - menor;
        t.PNI_VALORPO = t.PNI_VALOR;
    }
    return menor;
}

// The steps are not passed in: they are read from MDVenda->VO, which must hold them before the
// first Proximo(), or it ends at once.
VendaGuiadaAA::VendaGuiadaAA(std::vector<int> aNumLancto, int idioma) : m_principais(std::move(aNumLancto)), m_idioma(idioma)
{
}

// The main line a product hangs on: the step's own when it carries one, else the first line given
// to the constructor, or 0 when there is none.
int VendaGuiadaAA::principalDoPasso() const
{
    if (m_passo.pi_NumeLctoPrin > 0)
        return m_passo.pi_NumeLctoPrin;
    return m_principais.empty() ? 0 : m_principais.front();
}

// The line of the product that brought the current nested step in, noted by trazerPassosProprios()
// under the step's level. Steps at level 0 belong to the main product and give 0.
int VendaGuiadaAA::auxDoPasso() const
{
    const auto a = m_aux.find(m_passo.Nivel);
    return m_passo.Nivel > 0 && a != m_aux.end() ? a->second : 0;
}

// Drops the waiting steps and the history only. Lines already in the order are not touched here;
// excluirLinhas() is what deletes them.
void VendaGuiadaAA::esvaziar()
{
    MDVenda->VO.Limpar();
    m_respondidos.clear();
    m_emPasso = false;
}

// True means a group step is on screen waiting for an answer. False means either that no step is
// left or that the sale was cancelled, and m_resposta tells them apart. The step is only read from
// the top, not popped: responder() or a skip removes it once it is answered.
bool VendaGuiadaAA::Proximo()
{
    m_emPasso = false;
    // The limit keeps a run of steps that goes back and forth without reaching the customer from
    // hanging the kiosk; reaching it cancels the guided sale.
    for (int voltas = 0; voltas < 10000; ++voltas) {
        if (m_resposta == Cancelado)
            return false;
        PassoVO topo;
        if (!MDVenda->VO.ConsultarTopo(topo))
            return false;
        m_passo = topo;
        if (topo.Tipo == QLatin1String("G")) {
            if (mostrarPasso()) {
                m_emPasso = true;
                return true;
            }
            continue; // an empty group was skipped
        }
        // A fixed product goes in without asking; when it cannot, the customer goes one step back.
        if (!lancarFixo())
            (void)Voltar();
    }
    esvaziar();
    m_resposta = Cancelado;
    return false;
}

bool VendaGuiadaAA::mostrarPasso()
{
    m_tiles.clear();
    m_grupo.clear();
    m_corFundo.clear();
    m_corFundo2.clear();
    // The fraction is cut off and at least one unit is asked: 2.7 gives 2, while 0 and 0.5 give 1.
    m_qtdeEscolher = qMax<qint64>(1, m_passo.QtdProduto.truncated());
    int referencia = m_passo.ProdutoReferencia;
    DataSetPtr ds;
    // This row supplies the title, the colours and a reference when the step has none of its own.
    // If it cannot be read, the step is still shown, without title and colours.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT V.PRO_CODIGOREF, TRIM(COALESCE(NULLIF(TRIM(T.TTA_TRADUCAO), ''), G.GRT_MDESCRICAO)) AS GRUPO, "
                           "G.GRT_MCORFUNDO, G.GRT_MCORFUNDO2 FROM CONFIGVENDAORIENTADA V "
                           "LEFT JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = V.LOJ_CODIGO AND G.GRT_CODIGO = V.GRT_CODIGO "
                           "LEFT JOIN CADTRADUCAOTABELA T ON T.LOJ_CODIGO = V.LOJ_CODIGO AND T.TAB_CODIGO = 2 "
                           "AND T.ITA_CHAVE = V.GRT_CODIGO AND T.IDI_CODIGO = :IDIOMA "
                           "WHERE V.LOJ_CODIGO = :LOJ AND V.PRO_CODIGO = :PRO AND V.CVO_SEQUENCIA = :SEQ"),
            ds, TMDDatabase::ibtAuxiliar,
            {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", m_passo.Produto}, {"SEQ", m_passo.Sequencia}, {"IDIOMA", m_idioma}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        m_grupo = ds->FieldByName(QStringLiteral("GRUPO")).asString().trimmed();
        m_corFundo = ds->FieldByName(QStringLiteral("GRT_MCORFUNDO")).asString();
        m_corFundo2 = ds->FieldByName(QStringLiteral("GRT_MCORFUNDO2")).asString();
        if (referencia <= 0)
            referencia = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREF")).asInteger());
    }
    if (!ListarProdutosPasso(m_passo.Grupo, m_idioma, m_tiles) || m_tiles.empty()) {
        // Nothing to offer: the step is passed over, for every unit.
        Respondido r;
        const PassoVO passo = m_passo;
        for (const PassoVO &p : MDVenda->VO.Entradas())
            if (p.Produto == passo.Produto && p.Sequencia == passo.Sequencia && p.Nivel == passo.Nivel)
                r.passos.push_back(p);
        filtrarPilha([&passo](const PassoVO &p) { return p.Produto == passo.Produto && p.Sequencia == passo.Sequencia && p.Nivel == passo.Nivel; });
        // The skip is recorded like an answer, with the removed entries and no lines, so that
        // Voltar() can put them back.
        m_respondidos.push_back(r);
        m_resposta = Pulado;
        return false;
    }
    // A mandatory step's tiles show what each choice costs beyond the step's reference or cheapest
    // product, which the main product's price already covers; a unit then charges exactly what its
    // tile shows, so the total rises by the tile's price.
    m_menor = Currency();
    if (m_passo.Obrigatorio)
        m_menor = DiferencaPasso(m_tiles, referencia);
    for (ProdutoPasso &t : m_tiles)
        t.PRECO = t.PNI_VALORPO;
    // A multi-unit step taken back with "VOLTAR" shows the units the customer had chosen.
    std::map<int, int> preencher;
    // The swap empties m_preencher, so the remembered units serve only the first step shown after
    // going back and cannot leak into a later one.
    preencher.swap(m_preencher);
    if (m_qtdeEscolher > 1)
        for (ProdutoPasso &t : m_tiles) {
            const auto u = preencher.find(t.PRO_CODIGO);
            if (u == preencher.end() || u->second <= 0)
                continue;
            t.QTDE = u->second;
            // The tile shows the total for its units, such as 5.00 for two at 2.50; a discounted
            // tile stays at its unit price. Mais() follows the same rule.
            if (t.PDE_VALOR <= Currency())
                t.PNI_VALOR = t.PNI_VALORPO * t.QTDE;
        }
    return true;
}

// Adds the units still only marked on the tiles to the order's total: 20.00 in the order and two
// units at 2.50 show 25.00. Tiles with a discount are left out until they are launched.
Currency VendaGuiadaAA::TotalTela() const
{
    Currency t = KioskOrder().Total();
    for (const ProdutoPasso &p : m_tiles)
        if (p.QTDE > 0 && p.PDE_VALOR <= Currency())
            t += Untfuncoes::ArredondarProduto({Currency(p.QTDE), p.PRECO}, 2);
    return t;
}

// Closes the step on top of the stack, which must still be the one answered. Only that entry is
// popped, so another entry of the same step is asked on its own. It goes to the front of r.passos,
// where Voltar() looks for the step's type and level.
void VendaGuiadaAA::responder(Respondido r)
{
    PassoVO feito;
    if (MDVenda->VO.Desempilhar(feito))
        r.passos.insert(r.passos.begin(), feito);
    // The steps of a product just chosen come right after this one.
    for (const PassoVO &p : r.aninhados)
        MDVenda->VO.Empilhar(p);
    for (int produto : r.produtos)
        m_lancados.push_back(produto);
    m_respondidos.push_back(std::move(r));
    m_emPasso = false;
}

// Lets CVOProduto() push the product's steps onto the real stack, takes what was added above the
// old entries, and restores the stack. This relies on CVOProduto() only adding on top. The new
// steps wait in r.aninhados until responder() pushes them, so a purchase that fails halfway leaves
// the stack as it was.
void VendaGuiadaAA::trazerPassosProprios(int produto, int linha, Respondido &r)
{
    if (!ConfiguracaoS("CFG_GRUPOTOUCHMULTINIVEL") || !VendaOrientada::VerificarVOProduto(produto, false, false))
        return;
    TPilhaVO &vo = MDVenda->VO;
    const std::vector<PassoVO> antes = vo.Entradas();
    (void)VendaOrientada::CVOProduto(produto, false, 0);
    const std::vector<PassoVO> depois = vo.Entradas();
    vo.Limpar();
    for (const PassoVO &p : antes)
        vo.Empilhar(p);
    std::vector<PassoVO> novos(depois.begin() + std::ptrdiff_t(antes.size()), depois.end());
    for (PassoVO &p : novos) {
        // The level separates these steps from the main product's, and Voltar() depends on that.
        // They keep the main line of the step that brought them in.
        p.Nivel = m_passo.Nivel + 1;
        p.pi_NumeLctoPrin = principalDoPasso();
    }
    r.aninhados.insert(r.aninhados.end(), novos.begin(), novos.end());
    m_aux[m_passo.Nivel + 1] = linha;
}

// On false nothing was recorded and the step is still on the stack; Proximo() then goes back.
bool VendaGuiadaAA::lancarFixo()
{
    TmdBalcao &bal = TmdBalcao::criar();
    const int principal = principalDoPasso();
    Respondido r;
    int produto = m_passo.ProdutoVO;
    int linha = 0;
    if (aoCompor && Untfuncoes::VerificarChamadaComposicao(produto)) {
        // A fixed product that composes itself goes through the kiosk's composition; leaving it
        // goes one step back.
        linha = aoCompor(produto, principal, m_passo.Obrigatorio);
        if (linha <= 0)
            return false;
    } else {
        Currency qtde = m_passo.QtdProduto > Currency() ? m_passo.QtdProduto : Currency(1);
        if (!bal.CarregarProduto(QString::number(produto), QStringLiteral("AA"), qtde))
            return false;
        // From here on the code the counter loaded is used, which may differ from the step's; it
        // is also the one recorded as launched.
        produto = bal.iPRO_CODIGO;
        const Currency desconto = MDVenda->RetornarValorDescontoItemAA(produto, 1);
        // A fixed product is part of what its main product is sold with.
        if (!bal.InserirItem(QStringLiteral("AA"), QString::number(produto), qtde, principal, QStringLiteral("S"), bal.sPRO_IMAGEM,
                             desconto, m_idioma))
            return false;
        // The line just inserted is read as one below the counter's number, so this must come
        // before anything else is inserted.
        linha = bal.iVIT_NUMLANCTO - 1;
        // A product whose observation is mandatory asks it for its line, as the kiosk's own launch does.
        (void)MDVenda->LancarObservacao(QString::number(produto), QStringLiteral("AA"),
                                        MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P"));
    }
    r.linhas.push_back(linha);
    r.produtos.push_back(produto);
    (void)KioskOrder::LigarLinha(linha, auxDoPasso());
    // Its own steps come next, one level deeper.
    trazerPassosProprios(produto, linha, r);
    responder(std::move(r));
    m_resposta = Lancado;
    return true;
}

// True means the step was left and Proximo() is due. In a step with quantities a touch only adds a
// unit, and Comprar() closes it.
bool VendaGuiadaAA::Tocar(std::size_t i)
{
    if (!m_emPasso || i >= m_tiles.size())
        return false;
    if (ComQuantidade()) {
        Mais(i);
        return false;
    }
    // comprar() launches every tile with units, so any left marked would go in with the touched
    // one.
    for (ProdutoPasso &t : m_tiles)
        t.QTDE = 0;
    m_tiles[i].QTDE = 1;
    return comprar();
}

void VendaGuiadaAA::Mais(std::size_t i)
{
    if (i >= m_tiles.size())
        return;
    int soma = 0;
    for (const ProdutoPasso &t : m_tiles)
        soma += t.QTDE;
    // The limit covers the units of all tiles together: with 3 to choose, 2 of one and 1 of
    // another already fill the step.
    if (soma + 1 > m_qtdeEscolher) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Quantidade maior que o permitido."), false, true, true, true, 1);
        return;
    }
    ProdutoPasso &t = m_tiles[i];
    ++t.QTDE;
    if (t.PDE_VALOR <= Currency())
        t.PNI_VALOR = t.PNI_VALORPO * t.QTDE;
}

void VendaGuiadaAA::Menos(std::size_t i)
{
    if (i >= m_tiles.size() || m_tiles[i].QTDE <= 0)
        return;
    ProdutoPasso &t = m_tiles[i];
    --t.QTDE;
    t.PNI_VALOR = t.QTDE > 0 && t.PDE_VALOR <= Currency() ? t.PNI_VALORPO * t.QTDE : t.PNI_VALORPO;
}

// Checks the units before comprar() launches them. With 3 to choose, 2 are enough in an optional
// step but refused in a mandatory one; none at all is refused in both, since leaving an optional
// step empty is done by NaoObrigado().
bool VendaGuiadaAA::Comprar()
{
    if (!m_emPasso)
        return false;
    int soma = 0;
    for (const ProdutoPasso &t : m_tiles)
        soma += t.QTDE;
    if (soma == 0) {
        Avisar(m_idioma, m_passo.Obrigatorio ? 33 : 34);
        return false;
    }
    if (m_passo.Obrigatorio && soma < m_qtdeEscolher) {
        Avisar(m_idioma, 35);
        return false;
    }
    return comprar();
}

bool VendaGuiadaAA::comprar()
{
    TmdBalcao &bal = TmdBalcao::criar();
    Respondido r;
    const int principal = principalDoPasso();
    const int aux = auxDoPasso();
    const QString obrig = m_passo.Obrigatorio ? QStringLiteral("S") : QStringLiteral("N");
    // Takes back the lines this purchase has launched so far. The step was not popped yet, so it
    // can be answered again from zero.
    auto desfazer = [&] {
        (void)excluirLinhas(r.linhas);
        for (ProdutoPasso &t : m_tiles)
            t.QTDE = 0;
    };
    // Noted before launching because the tiles are cleared at the end; Voltar() hands these units
    // to m_preencher.
    for (const ProdutoPasso &t : m_tiles)
        if (t.QTDE > 0)
            r.unidades[t.PRO_CODIGO] = t.QTDE;
    for (const ProdutoPasso &t : m_tiles) {
        if (t.QTDE <= 0)
            continue;
        const bool jaLancado = std::find(m_lancados.begin(), m_lancados.end(), t.PRO_CODIGO) != m_lancados.end()
                            || std::find(r.produtos.begin(), r.produtos.end(), t.PRO_CODIGO) != r.produtos.end();
        // Tested once per tile, before its own units go in, so several units of one tile in this
        // step are allowed. Only launches from earlier steps or earlier tiles count.
        if (!t.PGT_REPETIR && jaLancado) {
            Avisar(m_idioma, 36);
            desfazer();
            return false;
        }
        // Each unit of a product with variants chooses its own.
        const bool variantes = Untfuncoes::BuscaQuantidadeNivelProduto(t.PRO_CODIGO) > 0;
        const bool compoe = aoCompor && Untfuncoes::VerificarChamadaComposicao(t.PRO_CODIGO);
        for (int feitos = 0; feitos < t.QTDE;) {
            // Three units of a plain product become one line of quantity 3; with variants or a
            // composition they become three lines of 1, as each unit is chosen separately.
            const int unidades = variantes || compoe ? 1 : t.QTDE;
            int linha = 0;
            if (compoe) {
                linha = aoCompor(t.PRO_CODIGO, principal, m_passo.Obrigatorio);
                if (linha <= 0) {
                    // Leaving the composition goes one step back.
                    desfazer();
                    // The current step stays on the stack and the earlier one is pushed above it,
                    // so it is asked again afterwards. The result is true although nothing was
                    // bought, with m_resposta telling Voltou.
                    return Voltar();
                }
            } else {
                Currency q(unidades);
                if (!bal.CarregarProduto(QString::number(t.PRO_CODIGO), QStringLiteral("AA"), q, 0, m_corFundo, m_corFundo2)) {
                    desfazer();
                    return false;
                }
                if (m_passo.Obrigatorio) {
                    // The line charges the tile's price; a variant chosen on the way charges what it
                    // costs beyond the step's reference.
                    const Currency alem = variantes ? (bal.vPNI_VALOR > m_menor ? bal.vPNI_VALOR - m_menor : Currency()) : t.PRECO;
                    // Set after CarregarProduto() and before InserirItem(), so the line takes this
                    // price. With a base of 10.00, a variant at 13.00 charges 3.00 and one at 9.00
                    // charges 0.00, not a negative amount.
                    bal.vPNI_VALOR = bal.vPNI_VALORPO = alem;
                }
                if (!bal.InserirItem(QStringLiteral("AA"), QString::number(bal.iPRO_CODIGO), Currency(unidades), principal, obrig,
                                     bal.sPRO_IMAGEM, t.PDE_VALOR, m_idioma)) {
                    desfazer();
                    return false;
                }
                linha = bal.iVIT_NUMLANCTO - 1;
            }
            r.linhas.push_back(linha);
            r.produtos.push_back(t.PRO_CODIGO);
            (void)KioskOrder::LigarLinha(linha, aux);
            feitos += unidades;
            // A product with steps of its own brings them in, one level deeper, hanging on its line.
            trazerPassosProprios(t.PRO_CODIGO, linha, r);
        }
    }
    // The units are order lines now; left on the tiles, TotalTela() would add them a second time.
    for (ProdutoPasso &t : m_tiles)
        t.QTDE = 0;
    responder(std::move(r));
    m_resposta = Comprado;
    return true;
}

bool VendaGuiadaAA::NaoObrigado()
{
    if (!m_emPasso || m_passo.Obrigatorio)
        return false;
    // Skipped for every unit of the launch.
    Respondido r;
    const PassoVO passo = m_passo;
    for (const PassoVO &p : MDVenda->VO.Entradas())
        if (p.Produto == passo.Produto && p.Sequencia == passo.Sequencia && p.Nivel == passo.Nivel)
            r.passos.push_back(p);
    filtrarPilha([&passo](const PassoVO &p) { return p.Produto == passo.Produto && p.Sequencia == passo.Sequencia && p.Nivel == passo.Nivel; });
    m_respondidos.push_back(std::move(r));
    m_emPasso = false;
    m_resposta = Pulado;
    return true;
}

// Undoes answers from the latest backwards until a group step of the main product is on the stack
// again. With no such answer left, the guided sale ends as Cancelado. It returns true either way,
// so m_resposta must be read.
bool VendaGuiadaAA::Voltar()
{
    for (;;) {
        if (m_respondidos.empty()) {
            esvaziar();
            m_resposta = Cancelado;
            return true;
        }
        Respondido r = std::move(m_respondidos.back());
        m_respondidos.pop_back();
        (void)excluirLinhas(r.linhas);
        // The steps it brought in and that are still waiting go too.
        filtrarPilha([&r](const PassoVO &p) {
            return std::any_of(r.aninhados.begin(), r.aninhados.end(), [&p](const PassoVO &a) { return mesmoPasso(a, p); });
        });
        // Removes one entry per launch, so a product also launched in an earlier step still counts
        // as launched there.
        for (int produto : r.produtos) {
            const auto it = std::find(m_lancados.begin(), m_lancados.end(), produto);
            if (it != m_lancados.end())
                m_lancados.erase(it);
        }
        // The answers to a chosen product's own steps go back all together: the customer chooses
        // again at the step that brought them in.
        if (!r.passos.empty() && r.passos.front().Nivel > 0) {
            // Example: A brought in B1 and B2, and B1 is answered. Going back from B2 deletes B1's
            // lines, drops B2 here, then the next turn undoes A, deletes its line and asks A
            // again. Pushing B1 back would leave it without its parent line.
            filtrarPilha([](const PassoVO &p) { return p.Nivel > 0; });
            continue;
        }
        // Back on the stack in their order (bottom first).
        for (const PassoVO &p : r.passos)
            MDVenda->VO.Empilhar(p);
        // A fixed product would go in again at once: the step before it is asked instead.
        if (!r.passos.empty() && r.passos.front().Tipo == QLatin1String("G")) {
            m_preencher = r.unidades;
            break;
        }
    }
    m_emPasso = false;
    m_resposta = Voltou;
    return true;
}

bool VendaGuiadaAA::Cancelar(bool perguntar)
{
    // "Não" is focused: a stray touch does not throw the customer's choices away.
    if (perguntar && !Untfuncoes::Confirmar(Texto(m_idioma, 39), false, 2, true, false, m_idioma))
        return false;
    esvaziar();
    m_resposta = Cancelado;
    return true;
}

// Deletes the newest line first, so lines launched later go before the ones they may hang on. A
// failure does not stop the rest: the call stands before "&& ok" so that it still runs when ok is
// already false.
bool VendaGuiadaAA::excluirLinhas(const std::vector<int> &linhas)
{
    bool ok = true;
    for (auto n = linhas.rbegin(); n != linhas.rend(); ++n)
        ok = KioskOrder::ExcluirLancamento(*n) && ok;
    return ok;
}

} // namespace Kiosk
