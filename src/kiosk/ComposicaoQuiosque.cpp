/*
 * Takes a customer's changes to one product from the first page to the lines of the sale. Abrir
 * reads the product and loads a page into m_lista, the customer's marks and quantities change that
 * list, and Confirmar turns it into entries of m_escolhas. m_lista is rebuilt at every page
 * change, so what must survive a page has to be in m_escolhas. Lancar sorts those entries, prices
 * them with PrecificarComposicao and inserts them under one composition number, using the product
 * data Abrir stored.
 */
#include "kiosk/ComposicaoQuiosque.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/SubProdutoQuiosque.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

namespace Kiosk {

namespace {

Currency R2(Currency v)
{
    return Untfuncoes::Arredondar(v, 2);
}



// Shared by Mais and escolher, so a component without a price gets the same message when tapped
// and when confirmed.
void valorInvalido(int codigo, const QString &descricao)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Produto [") + QString::number(codigo) + QStringLiteral(" - ") + descricao
                                                         + QStringLiteral("] com valor inválido. O valor deve ser maior que zero."),
                         false, true, true, true, 1);
}

} // namespace

// Works in two passes: the first sums the removals and additions that count, the second spends the
// removals as credit on the additions in the given order. With a product at 20, a removal of 3 and
// additions of 2 and 5, the credit pays the first addition and 1 of the second: the lines are 20,
// 0, 0 and 4, in total 24.
PrecosComposicaoAA PrecificarComposicao(Currency B, const std::vector<EscolhaAA> &ordenadas)
{
    PrecosComposicaoAA r;
    for (const EscolhaAA &e : ordenadas) {
        if (e.CONSIDERARVALOR != QLatin1String("S"))
            continue;
        // A quantity of 0 counts as one unit. Ingredient changes arrive with 0, because nothing on
        // their page raises the quantity.
        const Currency v = e.PNI_VALOR * qMax(e.QTDELANCTO, 1);
        if (e.Tipo == QLatin1String("R"))
            r.removido += v;
        else if (e.Tipo == QLatin1String("A"))
            r.adicionado += v;
    }
    Currency credito = R2(r.removido);
    // The product line carries the reduction when the additions cannot pay for the removals.
    const bool reduz = R2(r.adicionado) < R2(r.removido) && !ordenadas.empty() && ordenadas.back().CONSIDERARVALOR == QLatin1String("S");
    // With a product at 20, a removal of 5 and an addition of 2, the product line becomes 17 and
    // the addition stays at zero. The test above looks at the last choice, so the caller's order
    // is part of the result.
    r.produto = reduz ? R2(B + r.adicionado - r.removido) : R2(B);
    for (const EscolhaAA &e : ordenadas) {
        Currency preco;
        // When the removals are worth more, no addition is priced here: the product line has
        // already taken in both sums.
        if (e.Tipo == QLatin1String("A") && e.CONSIDERARVALOR == QLatin1String("S") && r.removido <= r.adicionado) {
            const Currency P = R2(e.PNI_VALOR);
            if (credito >= P && credito > Currency()) {
                credito = R2(credito - e.PNI_VALOR);
            } else if (credito > Currency()) {
                // The credit runs out on this addition, which pays the rest; the following ones
                // pay their full price.
                preco = R2(e.PNI_VALOR - credito);
                credito = Currency();
            } else {
                preco = P;
            }
        }
        // Pushed for every choice, free ones and removals included, because Lancar reads linhas
        // and the sorted choices with the same index.
        r.linhas.push_back(preco);
    }
    return r;
}

// The restriction product is the one whose configuration rows decide what may be changed. Without
// one, the product's own rows are used.
ComposicaoAA::ComposicaoAA(int produto, int restricao, int idioma, bool fiscal)
    : m_produto(produto), m_restricao(restricao > 0 ? restricao : produto), m_idioma(idioma), m_fiscal(fiscal)
{
}

// Gives a default Operacao when the look-up fails or finds no row, so callers need no error path.
// With ativos false the parameter is 0 and the SQL ignores the two activity flags.
ComposicaoAA::Operacao ComposicaoAA::operacao(int codigo, bool ativos)
{
    Operacao o;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 COP_TIPO, COP_DESCRICAOTELA, COP_CONSIDERARVALOR, COP_NUMLANCTOMAX, "
                                             "COP_NUMLANCTOMIN FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = :LOJ AND COP_CODIGO = :COP "
                                             "AND (:ATIVOS = 0 OR (COP_ATIVO = 'S' AND COP_TRABOPERACAO = 'S')) ORDER BY COP_PRIORIDADE"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"COP", codigo}, {"ATIVOS", ativos ? 1 : 0}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return o;
    o.existe = true;
    o.COP_TIPO = ds->FieldByName(QStringLiteral("COP_TIPO")).asString().trimmed().left(1).toUpper();
    o.COP_DESCRICAOTELA = ds->FieldByName(QStringLiteral("COP_DESCRICAOTELA")).asString().trimmed();
    o.COP_CONSIDERARVALOR = ds->FieldByName(QStringLiteral("COP_CONSIDERARVALOR")).asString().trimmed().toUpper();
    o.COP_NUMLANCTOMAX = int(ds->FieldByName(QStringLiteral("COP_NUMLANCTOMAX")).asInteger());
    o.COP_NUMLANCTOMIN = int(ds->FieldByName(QStringLiteral("COP_NUMLANCTOMIN")).asInteger());
    return o;
}

// Must succeed before the pages are used. It checks that a composition is possible at all, reads
// the product, resets the choices and loads the first page that has something to offer; earlier
// choices are then put back.
bool ComposicaoAA::Abrir(Currency totalPedido)
{
    // Something must be set up for the kiosk's composition at all.
    DataSetPtr ds;
    const bool grupos = ConfiguracaoS("CFG_GRUPOTOUCH");
    // With touch groups in use, a product has to belong to a group flagged for self-service
    // composition. Without them, an active product with an active level is enough.
    const QString existe = grupos ? QStringLiteral("SELECT FIRST 1 1 AS X FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON "
                                                   "G.LOJ_CODIGO = PG.LOJ_CODIGO AND G.GRT_CODIGO = PG.GRT_CODIGO JOIN CADPRODUTO P ON "
                                                   "P.LOJ_CODIGO = PG.LOJ_CODIGO AND P.PRO_CODIGO = PG.PRO_CODIGO JOIN CADPRODUTONIVEL N ON "
                                                   "N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO WHERE PG.LOJ_CODIGO = :LOJ "
                                                   "AND G.GRT_COMPVDAUTOATEND = 'S' AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S'")
                                  : QStringLiteral("SELECT FIRST 1 1 AS X FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                                                   "AND R.PRO_CODIGO = P.PRO_CODIGO JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                                                   "AND N.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' "
                                                   "AND N.PNI_ATIVO = 'S'");
    if (MDDatabase->Consultar(existe, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}}) != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(Texto(m_idioma, 8), Texto(m_idioma, 62));
        return false;
    }
    // The product itself, at its price.
    const std::optional<ProdutoConsultado> p = MDVenda->ConsProduto(
        {.PRO_CODIGO = QString::number(m_produto), .sTipoTelaVenda = QStringLiteral("AA"), .TipoVenda = tvBalcao, .AutoAtendimento = true});
    if (!p)
        return false;
    // The code found replaces the one asked for, and the later check against choosing the product
    // itself uses it. m_restricao keeps the code set at construction.
    m_produto = p->iPRO_CODIGO;
    m_nivel = p->PNI_NIVEL;
    m_descricao = p->PRO_DESCRICAO.trimmed();
    m_nivelDescricao = p->PNI_DESCRICAO;
    m_unidade = p->PRO_UNIDADE;
    m_codBarra = p->PRO_CODBARRA;
    m_imagem = p->PRO_IMAGEM;
    m_preco = p->PNI_VALOR;
    m_dpi = p->DPI_CODIGO;
    m_trp = p->TRP_CODIGO;
    m_prp = p->PRP_CODIGO;
    m_ppi = p->PPI_SEQ;
    m_desmVO = p->PRO_IMPRDEPTODESMEMBRARVO;
    if (m_fiscal) {
        QString motivo;
        // Looked up before the customer chooses anything, so a product without a tax rate is
        // refused at the start and not at the launch.
        if (!TMDFiscal::BuscaAliquota(m_produto, m_aliquota, motivo, false)) {
            Avisar(m_idioma, 18, MotivoSemAliquota(motivo));
            return false;
        }
    }
    m_base = m_preco;
    // The starting point of the total on screen: an order of 30 and a product of 20 show 50 before
    // any add-on.
    m_inicial = totalPedido + m_base;
    m_escolhas.clear();
    m_proximo = 1;
    // False means the query failed. An empty list is a valid answer and is handled next.
    if (!carregar(Ingredientes))
        return false;
    if (m_lista.empty()) {
        // Nothing to take away or reinforce: the add-ons are all there is.
        m_soAdicionais = true;
        if (!carregar(Adicionais))
            return false;
    }
    // Without earlier choices the dialog opens on the page just loaded, even if that list is empty
    // too.
    return m_anteriores.empty() || retomar();
}

// Puts back the choices of an earlier visit in two forms: ingredient changes go straight into
// m_escolhas, add-ons become quantities on their page and turn into choices again when it is
// confirmed.
bool ComposicaoAA::retomar()
{
    // The marks go with the lines as they were chosen; the add-on page shows the units again.
    for (const EscolhaAA &e : m_anteriores) {
        if (e.CODOPERACAO != opSem && e.CODOPERACAO != opExtra)
            continue;
        EscolhaAA marca = e;
        // Numbered anew, because Abrir has just set m_proximo back to 1.
        marca.COM_NULA = m_proximo++;
        m_escolhas.push_back(marca);
    }
    // When the product has no ingredients, Abrir has already loaded this page and it is not read
    // twice.
    if (m_pagina != Adicionais && !carregar(Adicionais))
        return false;
    if (m_lista.empty()) {
        // No add-on to offer: the ingredient page with its marks.
        return m_soAdicionais || Voltar() == Fica;
    }
    for (const EscolhaAA &e : m_anteriores) {
        if (e.CODOPERACAO != opAdicional)
            continue;
        // Turns launched units back into taps by undoing the multiplication in escolher: 6 units
        // at 3 for each tap give 2. An add-on that is no longer offered matches nothing and is
        // dropped.
        for (ComponenteAA &c : m_lista)
            if (c.PRO_CODIGO == e.PRO_CODIGO)
                c.QTDE += c.CPC_QTDELANCTO > 0 ? e.QTDELANCTO / c.CPC_QTDELANCTO : e.QTDELANCTO;
    }
    return true;
}

// Page and list change before the query runs, so a failure leaves the new page with an empty list.
// The marks start out neutral; restoring earlier ones is the caller's work.
bool ComposicaoAA::carregar(Pagina pg)
{
    m_pagina = pg;
    m_lista.clear();
    // Operation 0 is in both lists, so a row configured with it offers the component on both
    // pages.
    const QString ops = pg == Adicionais ? QStringLiteral("0, 1") : QStringLiteral("0, 2, 3");
    // The name is the first one not blank among the translation, the two alternative descriptions
    // and the plain one. The price is that of the lowest active level unless the promotion join
    // supplies PPI_VALOR. The operation list is filled into each piece before the promotion join
    // is added between them, so that join's text does not pass through arg.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, TRIM(COALESCE(NULLIF(TRIM(TTA.TTA_TRADUCAO), ''), NULLIF(TRIM(R.PRO_AADESCRICAO), ''), "
        "NULLIF(TRIM(R.PRO_MDESCRICAO), ''), P.PRO_DESCRICAO)) AS PRO_DESCRICAO, P.PRO_DESCRICAODETALHADA, P.PRO_IMAGEMVENDA, "
        "P.PRO_UNIDADE, N.PNI_NIVEL, N.PNI_DESCRICAO, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, PI.PRP_CODIGO, PI.PPI_SEQ, "
        "R.PRO_CODBARRA, "
        "(SELECT MIN(C.CPC_PRIORIDADE) FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO AND C.PRO_CODIGO = :REST "
        "AND C.CPC_CODPRODUTO = P.PRO_CODIGO AND C.COP_CODIGO IN (%1)) AS PRIORIDADE, "
        "(SELECT MAX(C.CPC_QTDELANCTO) FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO AND C.PRO_CODIGO = :REST "
        "AND C.CPC_CODPRODUTO = P.PRO_CODIGO AND C.COP_CODIGO IN (%1)) AS CPC_QTDELANCTO, "
        "(SELECT COUNT(*) FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO AND C.PRO_CODIGO = :REST "
        "AND C.CPC_CODPRODUTO = P.PRO_CODIGO AND C.COP_CODIGO IN (0, 2)) AS TEM_SEM, "
        "(SELECT COUNT(*) FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO AND C.PRO_CODIGO = :REST "
        "AND C.CPC_CODPRODUTO = P.PRO_CODIGO AND C.COP_CODIGO IN (0, 3)) AS TEM_EXTRA, "
        "(SELECT MIN(PG.PRO_PRIORIDADE) FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = PG.LOJ_CODIGO "
        "AND G.GRT_CODIGO = PG.GRT_CODIGO WHERE PG.LOJ_CODIGO = P.LOJ_CODIGO AND PG.PRO_CODIGO = P.PRO_CODIGO "
        "AND G.GRT_COMPVDAUTOATEND = 'S') AS PRIORIDADE_GRUPO "
        "FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_ATIVO = 'S' "
        "AND N.PNI_NIVEL = (SELECT MIN(M.PNI_NIVEL) FROM CADPRODUTONIVEL M WHERE M.LOJ_CODIGO = P.LOJ_CODIGO "
        "AND M.PRO_CODIGO = P.PRO_CODIGO AND M.PNI_ATIVO = 'S') "
        "LEFT JOIN CADTRADUCAOTABELA TTA ON TTA.LOJ_CODIGO = P.LOJ_CODIGO AND TTA.TAB_CODIGO = 1 AND TTA.ITA_CHAVE = P.PRO_CODIGO "
        "AND TTA.IDI_CODIGO = :IDIOMA ")
                      .arg(ops)
                  + PrecoPromocao::Juncao()
                  + QStringLiteral("WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL "
                                   "AND EXISTS (SELECT 1 FROM CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO "
                                   "AND C.PRO_CODIGO = :REST AND C.CPC_CODPRODUTO = P.PRO_CODIGO AND C.COP_CODIGO IN (%1)) ")
                        .arg(ops);
    if (ConfiguracaoS("CFG_GRUPOTOUCH"))
        sql += QStringLiteral("AND EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = PG.LOJ_CODIGO "
                              "AND G.GRT_CODIGO = PG.GRT_CODIGO WHERE PG.LOJ_CODIGO = P.LOJ_CODIGO AND PG.PRO_CODIGO = P.PRO_CODIGO "
                              "AND G.GRT_COMPVDAUTOATEND = 'S') ");
    // Restricted ingredients and add-ons are offered only within their hours, as the products.
    const bool horario = RestricaoHorarioPedido();
    if (horario)
        sql += CondicaoHorarioPedido(QStringLiteral("P"));
    // The restriction product's priority (12), then the store's order: "C" the code, "P" the
    // group's priority (16) and the description, otherwise the description; the level's last (7).
    const QString ordem = MDSettings->LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO")).trimmed().toUpper();
    // The numbers are positions in the SELECT list. A column added ahead of PRIORIDADE would shift
    // them, and 12 would then sort by the bar code.
    if (ordem == QLatin1String("C"))
        sql += QStringLiteral("ORDER BY 12, 1, 7");
    else if (ordem == QLatin1String("P"))
        sql += QStringLiteral("ORDER BY 12, 16, 2, 7, 1");
    else
        sql += QStringLiteral("ORDER BY 12, 2, 7, 1");
    SqlParams par = PrecoPromocao::Parametros(ModuloAtual());
    par.insert(par.end(), {{QStringLiteral("LOJ"), MDIdentity->iLOJ_CODIGO},
                           {QStringLiteral("REST"), m_restricao},
                           {QStringLiteral("IDIOMA"), m_idioma}});
    // The condition added above and this parameter belong together and depend on the same flag.
    if (horario)
        par.push_back({QStringLiteral("HORA"), HoraAberturaPedido()});
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, par) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto campo = [&](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
        ComponenteAA c;
        c.PRO_CODIGO = int(campo("PRO_CODIGO").asInteger());
        c.PRO_DESCRICAO = campo("PRO_DESCRICAO").asString().trimmed();
        c.PRO_DESCRICAODETALHADA = campo("PRO_DESCRICAODETALHADA").asString().trimmed();
        c.PRO_IMAGEMVENDA = campo("PRO_IMAGEMVENDA").asString().trimmed();
        c.PRO_UNIDADE = campo("PRO_UNIDADE").asString().trimmed();
        c.PNI_NIVEL = int(campo("PNI_NIVEL").asInteger());
        c.PNI_DESCRICAO = campo("PNI_DESCRICAO").asString().trimmed();
        c.PNI_VALOR = c.PNI_VALORPO = campo("PNI_VALOR").asCurrency();
        c.PRP_CODIGO = int(campo("PRP_CODIGO").asInteger());
        c.PPI_SEQ = int(campo("PPI_SEQ").asInteger());
        c.PRO_CODBARRA = campo("PRO_CODBARRA").asString().trimmed();
        c.CPC_QTDELANCTO = int(campo("CPC_QTDELANCTO").asInteger());
        c.NORMAL = QStringLiteral("S");
        if (pg == Adicionais) {
            c.SEM = c.EXTRA = QStringLiteral("S");
        } else {
            // The marks have three states: "S" chosen, "N" offered but not chosen, and a blank for
            // not offered. Code that changes a mark must leave the blank alone.
            c.SEM = campo("TEM_SEM").asInteger() > 0 ? QStringLiteral("N") : QStringLiteral(" ");
            c.EXTRA = campo("TEM_EXTRA").asInteger() > 0 ? QStringLiteral("N") : QStringLiteral(" ");
        }
        m_lista.push_back(c);
    }
    return true;
}

// Also true for an empty list, as none_of finds nothing there.
bool ComposicaoAA::SemExtra() const
{
    return std::none_of(m_lista.begin(), m_lista.end(), [](const ComponenteAA &c) { return c.EXTRA != QLatin1String(" "); });
}

// Ingredient changes do not move this total; their effect on the price is settled in Lancar. On
// the add-on page, a start of 50 and two units at 4 show 58.
Currency ComposicaoAA::TotalTela() const
{
    Currency t = m_inicial;
    if (m_pagina == Adicionais)
        for (const ComponenteAA &c : m_lista)
            if (c.QTDE > 0)
                t += c.PNI_VALORPO * c.QTDE;
    return t;
}

// Normal, without and extra exclude one another, and an op of 0 goes back to normal. A refusal
// returns before any mark changes, so the row stays as it was.
bool ComposicaoAA::Marcar(std::size_t i, int op)
{
    if (m_pagina != Ingredientes || i >= m_lista.size())
        return false;
    ComponenteAA &c = m_lista[i];
    if (op == opSem || op == opExtra) {
        const QString &campo = op == opSem ? c.SEM : c.EXTRA;
        if (campo == QLatin1String(" "))
            return false; // not offered for this ingredient
        const Operacao o = operacao(op);
        // A maximum of 0 sets no limit. With a maximum of 2 and two ingredients already marked for
        // the operation, a third is refused.
        if (o.COP_NUMLANCTOMAX > 0) {
            const int marcados = int(std::count_if(m_lista.begin(), m_lista.end(), [op](const ComponenteAA &x) {
                return (op == opSem ? x.SEM : x.EXTRA) == QLatin1String("S");
            }));
            if (marcados >= o.COP_NUMLANCTOMAX) {
                Avisar(m_idioma, 58, QStringLiteral(" (") + Texto(m_idioma, op == opSem ? 65 : 69) + QStringLiteral(")."));
                return false;
            }
        }
    }
    c.NORMAL = op == 0 ? QStringLiteral("S") : QStringLiteral("N");
    if (c.SEM != QLatin1String(" "))
        c.SEM = op == opSem ? QStringLiteral("S") : QStringLiteral("N");
    if (c.EXTRA != QLatin1String(" "))
        c.EXTRA = op == opExtra ? QStringLiteral("S") : QStringLiteral("N");
    return true;
}

void ComposicaoAA::Mais(std::size_t i)
{
    if (m_pagina != Adicionais || i >= m_lista.size())
        return;
    ComponenteAA &c = m_lista[i];
    // Refused before the quantity changes, so an add-on without a price cannot enter the total.
    if (c.PNI_VALOR <= Currency()) {
        valorInvalido(c.PRO_CODIGO, c.PRO_DESCRICAO);
        return;
    }
    ++c.QTDE;
}

void ComposicaoAA::Menos(std::size_t i)
{
    // The index is tested before the row is read, and a quantity already at zero stays there.
    if (m_pagina != Adicionais || i >= m_lista.size() || m_lista[i].QTDE <= 0)
        return;
    ComponenteAA &c = m_lista[i];
    if (--c.QTDE == 0)
        c.PNI_VALOR = c.PNI_VALORPO;
}

// Shows a message for each minimum not reached instead of stopping at the first, so the customer
// hears about both ingredient operations at once.
bool ComposicaoAA::minimo() const
{
    bool ok = true;
    auto falta = [&](int op, int feitos, const QString &nome) {
        // Passing false reads the operation without its activity flags, so a minimum set on an
        // inactive one still applies.
        const Operacao o = operacao(op, false);
        if (o.COP_NUMLANCTOMIN > 0 && feitos < o.COP_NUMLANCTOMIN) {
            Untfuncoes::Mensagem(Texto(m_idioma, 8), Texto(m_idioma, 60) + QString::number(o.COP_NUMLANCTOMIN) + QLatin1Char(' ') + nome
                                                         + QLatin1Char('.'),
                                 false, true, true, true, 1);
            ok = false;
        }
    };
    if (m_pagina == Ingredientes) {
        falta(opSem, int(std::count_if(m_lista.begin(), m_lista.end(), [](const ComponenteAA &c) { return c.SEM == QLatin1String("S"); })),
              Texto(m_idioma, 65));
        falta(opExtra, int(std::count_if(m_lista.begin(), m_lista.end(), [](const ComponenteAA &c) { return c.EXTRA == QLatin1String("S"); })),
              Texto(m_idioma, 69));
    } else {
        // Counts taps, not launched units: a minimum of 2 is met by one add-on taken twice or by
        // two taken once.
        int soma = 0;
        for (const ComponenteAA &c : m_lista)
            soma += c.QTDE;
        falta(opAdicional, soma, Texto(m_idioma, 61));
    }
    return ok;
}

// Appends one choice for each changed row of the current page. It stops at the first refusal and
// leaves the earlier rows in m_escolhas, so the caller has to clear this page's entries before
// calling it again.
bool ComposicaoAA::escolher()
{
    for (const ComponenteAA &c : m_lista) {
        if (m_pagina == Ingredientes ? c.NORMAL != QLatin1String("N") : c.QTDE < 1)
            continue;
        if (c.PRO_CODIGO <= 0) {
            Avisar(1, 63);
            return false;
        }
        // A product may not be a component of itself.
        if (c.PRO_CODIGO == m_produto) {
            Avisar(1, 64);
            return false;
        }
        // On the ingredient page a row that is no longer normal and not marked as without must be
        // an extra.
        const int op = m_pagina == Adicionais ? int(opAdicional) : (c.SEM == QLatin1String("S") ? int(opSem) : int(opExtra));
        const Operacao o = operacao(op);
        EscolhaAA e;
        e.COM_NULA = m_proximo;
        e.PRO_CODIGO = c.PRO_CODIGO;
        e.PNI_NIVEL = c.PNI_NIVEL;
        e.PRO_DESCRICAO = c.PRO_DESCRICAO;
        e.PNI_DESCRICAO = c.PNI_DESCRICAO;
        e.PRO_UNIDADE = c.PRO_UNIDADE;
        e.PRO_CODBARRA = c.PRO_CODBARRA;
        e.PRO_IMAGEM = c.PRO_IMAGEMVENDA;
        e.PNI_VALOR = c.PNI_VALORPO;
        // The type set up for the operation wins. Without one, leaving out is a removal and
        // everything else an addition.
        e.Tipo = o.COP_TIPO.isEmpty() ? (op == opSem ? QStringLiteral("R") : QStringLiteral("A")) : o.COP_TIPO;
        e.TipoDescricao = o.COP_DESCRICAOTELA;
        e.CODOPERACAO = op;
        e.CONSIDERARVALOR = o.COP_CONSIDERARVALOR;
        // Two taps on an add-on configured with 3 units launch 6. An ingredient change keeps 0
        // here, which pricing and launching read as one unit.
        e.QTDELANCTO = c.CPC_QTDELANCTO > 0 ? c.QTDE * c.CPC_QTDELANCTO : c.QTDE;
        e.PRP_CODIGO = c.PRP_CODIGO;
        e.PPI_SEQ = c.PPI_SEQ;
        // An addition that charges must be sellable: the electronic document's tax data, a tax
        // rate on a fiscal sale and a price.
        if (e.CONSIDERARVALOR == QLatin1String("S") && e.Tipo == QLatin1String("A")) {
            if (MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT
                && !RegrasNFCe::ValidarProdutoNFCe(ModuloAtual(), c.PRO_CODIGO, true, true))
                return false;
            if (m_fiscal) {
                QString motivo;
                // The rate is stored in the choice because Lancar passes it on with the line.
                // Choices that do not charge skip this look-up.
                if (!TMDFiscal::BuscaAliquota(c.PRO_CODIGO, e.ALI_FISCAL, motivo, false)) {
                    Avisar(m_idioma, 18, MotivoSemAliquota(motivo));
                    return false;
                }
            }
            if (c.PNI_VALORPO == Currency()) {
                valorInvalido(c.PRO_CODIGO, c.PRO_DESCRICAO);
                return false;
            }
        }
        m_escolhas.push_back(e);
        ++m_proximo;
    }
    return true;
}

ComposicaoAA::Passo ComposicaoAA::Confirmar()
{
    // A minimum not reached keeps the customer on the page, with the choices as they were.
    if (!minimo())
        return Fica;
    if (m_pagina == Ingredientes) {
        // Going back and confirming again chooses each change once.
        m_escolhas.erase(std::remove_if(m_escolhas.begin(), m_escolhas.end(),
                                        [](const EscolhaAA &e) { return e.CODOPERACAO == opSem || e.CODOPERACAO == opExtra; }),
                         m_escolhas.end());
        // Must run before the next page is loaded, since it reads the marks from m_lista and
        // carregar clears that list.
        if (!escolher())
            return Fica;
        if (!carregar(Adicionais))
            return Fica;
        // With no add-on to offer, the ingredient page was the last step and the composition is
        // complete.
        return m_lista.empty() ? Confirmado : Adiante;
    }
    // Removes what an earlier, refused confirmation may have left, so that no add-on is chosen
    // twice.
    m_escolhas.erase(std::remove_if(m_escolhas.begin(), m_escolhas.end(), [](const EscolhaAA &e) { return e.CODOPERACAO == opAdicional; }),
                     m_escolhas.end());
    return escolher() ? Confirmado : Fica;
}

// Finishes without add-ons: quantities on the page are ignored and the ingredient changes are
// kept. The minimum is not checked on this path.
ComposicaoAA::Passo ComposicaoAA::NaoObrigado()
{
    if (m_pagina != Adicionais)
        return Fica;
    m_escolhas.erase(std::remove_if(m_escolhas.begin(), m_escolhas.end(), [](const EscolhaAA &e) { return e.CODOPERACAO == opAdicional; }),
                     m_escolhas.end());
    return Confirmado;
}

// Returns Fica when the ingredient page is shown again and Cancelado when there is no page before
// this one. Add-on quantities live in m_lista and are lost on the way back.
ComposicaoAA::Passo ComposicaoAA::Voltar()
{
    if (m_pagina == Ingredientes || m_soAdicionais)
        return Cancelado;
    // Back to the ingredients with the marks chosen before.
    std::vector<EscolhaAA> marcas;
    // Copied out because the reloaded list starts with every ingredient normal. The entries then
    // leave m_escolhas, as confirming the page creates them again from the marks.
    for (const EscolhaAA &e : m_escolhas)
        if (e.CODOPERACAO == opSem || e.CODOPERACAO == opExtra)
            marcas.push_back(e);
    m_escolhas.erase(std::remove_if(m_escolhas.begin(), m_escolhas.end(),
                                    [](const EscolhaAA &e) { return e.CODOPERACAO == opSem || e.CODOPERACAO == opExtra; }),
                     m_escolhas.end());
    if (!carregar(Ingredientes) || m_lista.empty())
        return Cancelado;
    // A mark whose ingredient is no longer in the list finds no row and is dropped.
    for (const EscolhaAA &e : marcas)
        for (ComponenteAA &c : m_lista)
            if (c.PRO_CODIGO == e.PRO_CODIGO) {
                c.NORMAL = QStringLiteral("N");
                if (c.SEM != QLatin1String(" "))
                    c.SEM = e.CODOPERACAO == opSem ? QStringLiteral("S") : QStringLiteral("N");
                if (c.EXTRA != QLatin1String(" "))
                    c.EXTRA = e.CODOPERACAO == opExtra ? QStringLiteral("S") : QStringLiteral("N");
            }
    return Fica;
}

// Writes the product and its changes as sale items and returns the line number of the product, or
// 0 when nothing was launched. A sale is opened first if none is open.
int ComposicaoAA::Lancar(int VIT_NUMLANCTOPRINCIPAL, bool obrigatoria)
{
    TmdBalcao &bal = TmdBalcao::criar();
    if (!bal.bVendaAberta && !bal.NovaVenda(QStringLiteral("AA")))
        return 0;
    // Removals before additions, each in the order chosen.
    std::vector<EscolhaAA> ordenadas = m_escolhas;
    // "R" sorts after "A", so the descending comparison puts removals first, and the stable sort
    // keeps the chosen order within a type: A1, R1, A2 becomes R1, A1, A2. Pricing and launching
    // must both use this same order.
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const EscolhaAA &a, const EscolhaAA &b) { return a.Tipo > b.Tipo; });
    const PrecosComposicaoAA precos = PrecificarComposicao(m_preco, ordenadas);
    // The next composition number of the sale.
    const bool pv = MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P");
    // The item list depends on the terminal's mode: with "P" the lines are those of a pre-sale,
    // otherwise those of the sale. The field holding the composition number differs accordingly.
    ClientDataSet &itens = pv ? TMDPreVenda::instancia().cdsPreVendaItem : MDVenda->cdsVendaItem;
    const QString campo = pv ? QStringLiteral("PVI_COMPOSTO") : QStringLiteral("VIT_COMPOSTO");
    int composto = 0;
    if (itens.Active())
        for (itens.First(); !itens.Eof(); itens.Next())
            composto = qMax(composto, int(itens.FieldByName(campo).asInteger()));
    // One above the highest number in use: an empty list gives 1, a highest of 3 gives 4. The
    // product and its changes all carry it, which ties the lines together.
    ++composto;

    // InserirItem takes most of the line's data from fields of bal, so they are all set before
    // each call; a field left out would carry over from the line before.
    auto inserir = [&](int codigo, int nivel, const QString &descricao, const QString &nivelDescricao, const QString &unidade,
                       const QString &codBarra, Currency preco, const QString &aliquota, int prp, int ppi, Currency qtde,
                       const QString &imagem, int principal, const QString &obrig, const QString &compPrincipal, const QString &tipo,
                       int cop, const QString &desmVO) {
        bal.iPRO_CODIGO = codigo;
        bal.iPNI_NIVEL = nivel;
        bal.sPRO_DESCRICAO = descricao;
        bal.sPNI_DESCRICAO = nivelDescricao;
        bal.sPRO_UNIDADE = unidade;
        bal.sPRO_CODBARRA = codBarra;
        bal.sPRO_DESCRESUMIDA.clear();
        bal.vPNI_VALOR = bal.vPNI_VALORPO = preco;
        bal.sALI_FISCAL = aliquota;
        bal.iPRP_CODIGO = prp;
        bal.iPPI_SEQ = ppi;
        bal.us_DesmVO = desmVO;
        bal.iDPI_CODIGO = m_dpi;
        bal.iVIT_TRP = m_trp;
        bal.bPRO_BALANCA = bal.bPRO_QTDEFRACIONADA = false;
        bal.iVIT_COMPOSTO = composto;
        bal.sVIT_COMPOSTOPRINCIPAL = compPrincipal;
        bal.sVIT_COMPOSTOTIPO = tipo;
        bal.iCOP_CODIGO = cop;
        const bool ok = bal.InserirItem(QStringLiteral("AA"), QString::number(codigo), qtde, principal, obrig, imagem, Currency(), m_idioma);
        // These fields stay on bal after the insertion. Without the reset, a later item that is
        // not part of a composition would be written with this one's data.
        bal.iVIT_COMPOSTO = 0;
        bal.sVIT_COMPOSTOPRINCIPAL.clear();
        bal.sVIT_COMPOSTOTIPO.clear();
        bal.iCOP_CODIGO = -1;
        bal.us_DesmVO.clear();
        // The line just written is taken as one below the counter after the insertion: a counter
        // of 8 gives 7. A failure gives 0, which the callers test for.
        return ok ? bal.iVIT_NUMLANCTO - 1 : 0;
    };
    // The product goes in first, so its line number is known if a later line fails and the launch
    // has to be undone. It alone carries the caller's principal line and the "S" of the
    // composition's main item.
    const int linhaProduto = inserir(m_produto, m_nivel, m_descricao, m_nivelDescricao, m_unidade, m_codBarra, precos.produto, m_aliquota,
                                     m_prp, m_ppi, Currency(1), m_imagem, VIT_NUMLANCTOPRINCIPAL,
                                     obrigatoria ? QStringLiteral("S") : QStringLiteral("N"), QStringLiteral("S"), {}, -1, m_desmVO);
    if (linhaProduto <= 0)
        return 0;
    for (std::size_t i = 0; i < ordenadas.size(); ++i) {
        const EscolhaAA &e = ordenadas[i];
        const int unidades = qMax(e.QTDELANCTO, 1);
        // Removals are written with a negative quantity: a removal with 0 units becomes -1. Their
        // price from PrecificarComposicao is zero, so the sign does not lower the total a second
        // time.
        const Currency qtde = Currency(e.Tipo == QLatin1String("R") ? -unidades : unidades);
        if (inserir(e.PRO_CODIGO, e.PNI_NIVEL, e.PRO_DESCRICAO, e.PNI_DESCRICAO, e.PRO_UNIDADE, e.PRO_CODBARRA, precos.linhas[i], e.ALI_FISCAL,
                    e.PRP_CODIGO, e.PPI_SEQ, qtde, e.PRO_IMAGEM, 0, {}, QStringLiteral("N"), e.Tipo, e.CODOPERACAO, {})
            <= 0) {
            // Nothing half-written: the product and its changes go together.
            (void)KioskOrder::ExcluirLancamento(linhaProduto);
            return 0;
        }
    }
    // Refreshed after the last line, so the gross total covers the product and its changes.
    bal.vTotBruto = KioskOrder().Total();
    return linhaProduto;
}

} // namespace Kiosk
