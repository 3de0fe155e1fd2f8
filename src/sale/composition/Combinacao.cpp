// The combination list, its settings and the division of the combined price into lines.
#include "sale/composition/Combinacao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/composition/ComposicaoComum.h"
#include "sale/model/DadosVendaItem.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>
#include <optional>

namespace Combinacao {

namespace {

using ComposicaoComum::r2;

Currency r4(Currency x)
{
    return Untfuncoes::Arredondar(x, 4, true);
}

// A blank level leaves the description alone, so "Suco" with level "500ml" gives "Suco/500ml" and
// with an empty level just "Suco". Both parts are trimmed.
QString comNivel(const QString &descricao, const QString &nivel)
{
    return nivel.trimmed().isEmpty() ? descricao.trimmed() : descricao.trimmed() + QLatin1Char('/') + nivel.trimmed();
}
} // namespace

QString ItemCombinacao::ProdutoNivel() const
{
    return comNivel(PRO_DESCRICAO, PNI_DESCRICAO);
}

QString ItemCombinacao::CodigoBarras() const
{
    return PRO_CODBARRA.trimmed().isEmpty() ? QString::number(PRO_CODIGO) : PRO_CODBARRA;
}

QString ProdutoTile::ProdutoNivel() const
{
    return comNivel(PRO_DESCRICAO, PNI_DESCRICAO);
}

// Reads a fresh copy on each call. With no stored maximum, QtdMax becomes 0 and CabeMaisUm then
// refuses even the first product. Fractional mode is the default: only the exact value "I" turns
// it off.
ConfigCombinacao ConfigCombinacao::Ler()
{
    const TMDCore &m = ModuloAtual();
    ConfigCombinacao c;
    c.QtdMax = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0));
    c.Fracionada = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDE"), QStringLiteral("F")) != QLatin1String("I");
    c.Maior = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBPRODVLR")).trimmed().toUpper() == QLatin1String("MAIOR");
    c.Prioridade = MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_COMBPRIORIDADE"));
    c.PriorQtde = MDSettings(m).LerConfiguracaoCurrency(QStringLiteral("CFG_COMBPRIORQTDE"), Currency(1));
    c.FracaoDpi = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBIMPQTDEDPI")).trimmed().toUpper() == QLatin1String("F");
    return c;
}

Currency LinhaCombinacao::Subtotal() const
{
    return ComposicaoComum::produtoR2(Qtde, VlrUnit);
}

Currency LinhaCombinacao::ValorFiscal() const
{
    return ComposicaoComum::produtoR2(QtdeFiscal, VlrUnitFiscal);
}

// The surcharge is rounded on its own before it is added, so the price itself is never re-rounded.
// A zero rate returns the price untouched.
Currency PrecoComTaxa(Currency preco, Currency taxa)
{
    if (taxa == Currency())
        return preco;
    return preco + Untfuncoes::ArredondarPercentual({taxa, preco}, 2, true);
}

// Sorts its own copy, so the caller's list keeps its order. In whole-quantity mode the lowest
// PRO_PRIORIDADE goes first and entry order breaks ties; in fractional mode only entry order
// counts. Calcular relies on this order to find the priority product.
std::vector<ItemCombinacao> OrdemProcessamento(std::vector<ItemCombinacao> itens, const ConfigCombinacao &cfg)
{
    std::stable_sort(itens.begin(), itens.end(), [&cfg](const ItemCombinacao &a, const ItemCombinacao &b) {
        if (!cfg.Fracionada && a.PRO_PRIORIDADE != b.PRO_PRIORIDADE)
            return a.PRO_PRIORIDADE < b.PRO_PRIORIDADE;
        return a.COM_NULA < b.COM_NULA;
    });
    return itens;
}

// Expects ord as OrdemProcessamento returns it. The priority product is then at index 0, and with
// two or more products it is never the last line, whose unit price takes the rounding remainder
// and so has to have quantity 1. An empty list returns before the divisions by n, and without rule
// lines.
PlanoCombinacao Calcular(const std::vector<ItemCombinacao> &ord, const std::vector<RegraCombinacao> &regras,
                         const ConfigCombinacao &cfg)
{
    PlanoCombinacao plano;
    const int n = int(ord.size());
    if (n == 0)
        return plano;

    // P is the price of the whole combination: the dearest product, or the average. For 10.00,
    // 12.00 and 15.00 that is 15.00, or 3.3333 + 4.0000 + 5.0000 = 12.3333, rounded to 12.33.
    Currency P;
    for (const ItemCombinacao &it : ord) {
        if (cfg.Maior)
            P = std::max(P, it.PNI_VLRUNIT);
        else
            P += r4(it.PNI_VLRUNIT / n);
    }
    P = r2(P);
    plano.P = P;

    if (!cfg.Fracionada) {
        for (int i = 0; i < n; ++i) {
            if (ord[size_t(i)].PRO_PRIORIDADE < 9999) {
                plano.prioritario = i;
                break;
            }
        }
    }

    const Currency f = r4(Currency(1) / n);
    // S is the number of units P is spread over in whole-quantity mode: one per product plus the
    // quantities of the rules numbered 0. A rule numbered 0 placed after another kind would be
    // missed here and still be charged B below.
    Currency S(n);
    for (const RegraCombinacao &r : regras) {
        if (r.RGC_NUMCOMBINACAO != 0)
            break; // the every-combination rules come first
        S += r.RGC_QTDE;
    }
    // The priority product already counts as one unit, hence the minus one. With two products and
    // PriorQtde 2, S is 3; a P of 9.00 gives B 3.00, so the lines are 2 x 3.00 and 1 x 3.00.
    const bool prioridade = plano.prioritario >= 0 && cfg.Prioridade;
    if (prioridade)
        S = S + cfg.PriorQtde - Currency(1);
    plano.S = S;
    // In whole-quantity mode B is the price of one unit, and a sum of units that is not positive
    // falls back to P. In fractional mode with the average price, B is only reported in the plan,
    // as each line keeps its product's own price.
    const Currency B = cfg.Fracionada ? (cfg.Maior ? P : r2(P / n)) : (S > Currency() ? r2(P / S) : P);
    plano.B = B;
    const Currency U = r2(P / n); // fractional mode: the fiscal unit price of each share

    // Running totals of the lines already made, sale and fiscal. They are increased at the end of
    // each pass, so the last line sees only the ones before it.
    Currency L, F;
    for (int k = 0; k < n; ++k) {
        const ItemCombinacao &it = ord[size_t(k)];
        const bool ultimo = k == n - 1;
        LinhaCombinacao l;
        l.indice = k;
        l.VlrUnit = cfg.Fracionada && !cfg.Maior ? it.PNI_VLRUNIT : B;
        if (!cfg.Fracionada) {
            l.Qtde = prioridade && k == plano.prioritario ? cfg.PriorQtde : Currency(1);
            // The last product takes what rounding left over. P 10.00 over three units gives B
            // 3.33, and the last costs 10.00 - 6.66 = 3.34. S also counts the rule units, so their
            // share is left for the rule lines.
            if (ultimo)
                l.VlrUnit = P - ComposicaoComum::produtoR2(S - l.Qtde, B);
            l.QtdeFiscal = l.Qtde;
            l.VlrUnitFiscal = l.VlrUnit;
        } else {
            l.Qtde = f;
            l.QtdeFiscal = Currency(1);
            l.VlrUnitFiscal = U;
            if (ultimo) {
                // Here the quantity absorbs the difference, since the unit price is fixed. With
                // the dearest price 10.00 and three products, two lines of 0.3333 make 6.66 and
                // the last gets 3.34 / 10.00 = 0.3340. A zero price cannot be divided by and keeps
                // the plain share.
                if (l.VlrUnit != Currency())
                    l.Qtde = r4((P - L) / l.VlrUnit);
                // The fiscal lines have quantity 1, so their remainder goes into the price: 3.33,
                // 3.33 and 3.34 for 10.00.
                l.VlrUnitFiscal = r2(P - F);
            }
        }
        L += l.Subtotal();
        if (l.ValorFiscal() > Currency())
            F += l.ValorFiscal();
        plano.linhas.push_back(l);
    }

    for (int j = 0; j < int(regras.size()); ++j) {
        const RegraCombinacao &r = regras[size_t(j)];
        LinhaCombinacao l;
        l.regra = true;
        // For a rule line the index points into regras, for a product line into ord; the regra
        // flag tells which.
        l.indice = j;
        l.Qtde = l.QtdeFiscal = r.RGC_QTDE;
        // Rules numbered 0 in whole-quantity mode share P through B. The others carry their own
        // price, which comes on top of P.
        l.VlrUnit = l.VlrUnitFiscal = cfg.Fracionada || r.RGC_NUMCOMBINACAO > 0 ? r.PNI_VALOR : B;
        plano.linhas.push_back(l);
    }
    return plano;
}

ListaCombinacao::ListaCombinacao() : m_cfg(ConfigCombinacao::Ler()) {}

// Asked before adding, so it refuses once the list holds QtdMax products, whereas PodeConfirmar
// still accepts exactly that many.
bool ListaCombinacao::CabeMaisUm() const
{
    if (quantidade() < m_cfg.QtdMax)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade excedida de combinação. (Máximo ")
                                       + QString::number(m_cfg.QtdMax) + QStringLiteral(" produtos)"));
    return false;
}

// Does not check the limit; the callers do that first. The stored unit price already includes the
// surcharge, so Calcular must not add it again. Do not keep the returned reference across later
// changes to the list.
const ItemCombinacao &ListaCombinacao::Adicionar(const ProdutoConsultado &p, const QString &aliquota,
                                                 const QString &desmembrarVO, Currency taxaAdicional)
{
    ItemCombinacao it;
    // The serial grows with each addition and is not reused after Excluir, so the same product
    // entered twice can still be told apart and entry order survives deletions.
    it.COM_NULA = m_proximo++;
    it.PRO_CODIGO = p.iPRO_CODIGO;
    it.PNI_NIVEL = p.PNI_NIVEL;
    it.PRO_DESCRICAO = p.PRO_DESCRICAO;
    it.PNI_DESCRICAO = p.PNI_DESCRICAO;
    it.PRO_UNIDADE = p.PRO_UNIDADE;
    it.PNI_VLRUNIT = PrecoComTaxa(p.PNI_VALOR, taxaAdicional);
    it.PNI_VLRPO = p.PNI_VALORPO;
    it.DPI_CODIGO = p.DPI_CODIGO;
    it.PRO_PRIORIDADE = p.PRO_PRIORIDADE;
    it.ALI_FISCAL = aliquota;
    it.TRP_CODIGO = p.TRP_CODIGO;
    it.PRO_CODBARRA = p.PRO_CODBARRA;
    it.PRP_CODIGO = p.PRP_CODIGO;
    it.PPI_SEQ = p.PPI_SEQ;
    it.PRO_IMPRDEPTODESMEMBRARVO = desmembrarVO;
    m_itens.push_back(it);
    return m_itens.back();
}

bool ListaCombinacao::Excluir(int COM_NULA)
{
    const auto it = std::find_if(m_itens.begin(), m_itens.end(),
                                 [COM_NULA](const ItemCombinacao &i) { return i.COM_NULA == COM_NULA; });
    if (it == m_itens.end())
        return false;
    m_itens.erase(it);
    return true;
}

bool ListaCombinacao::PodeConfirmar() const
{
    if (quantidade() < 2) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário, no mínimo, dois produtos."));
        return false;
    }
    if (quantidade() > m_cfg.QtdMax) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade excedida de combinação. (Máximo ")
                                           + QString::number(m_cfg.QtdMax) + QStringLiteral(" produtos)"));
        return false;
    }
    return true;
}

} // namespace Combinacao

namespace Combinacao {

namespace {
// The tax code of a fiscal sale's product; false after the message.
bool aliquotaFiscal(const ParametrosCombinacao &par, int produto, QString &aliquota)
{
    if (!par.SistemaFiscal)
        return true;
    QString motivo;
    if (TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false))
        return true;
    Untfuncoes::Mensagem(kAtencao, motivo);
    return false;
}

std::optional<ProdutoConsultado> consultar(const ParametrosCombinacao &par, const QString &codigo, int nivel,
                                           QChar tipo, const QString &modo, const CoresTile &cores = {})
{
    return MDVenda->ConsProduto({.PRO_CODIGO = codigo, .PNI_NIVEL = nivel, .TipoProduto = tipo, .sTipoTelaVenda = modo,
                            .TipoVenda = TTipoVenda(par.TipoVenda), .TipoVendaManual = TTipoVenda(par.TipoVendaManual),
                            .CorDe = cores.CorDe, .CorAte = cores.CorAte, .CorFonte = cores.CorFonte});
}

// The tax code is obtained before the list is touched, so a refusal leaves the list as it was.
bool acrescentar(ListaCombinacao &lista, const ParametrosCombinacao &par, const ProdutoConsultado &p)
{
    QString aliquota;
    if (!aliquotaFiscal(par, p.iPRO_CODIGO, aliquota))
        return false;
    lista.Adicionar(p, aliquota, p.PRO_IMPRDEPTODESMEMBRARVO, par.TaxaAdicionalDelivery);
    return true;
}
} // namespace

bool AdicionarTile(ListaCombinacao &lista, const ParametrosCombinacao &par, int PRO_CODIGO, int PNI_NIVEL,
                   const CoresTile &cores)
{
    if (!lista.CabeMaisUm())
        return false;
    if (!MDVenda->ValiRestHoraProd(PRO_CODIGO, par.TipoVenda, false))
        return false;
    const auto p = consultar(par, QString::number(PRO_CODIGO), PNI_NIVEL, QLatin1Char('G'), QStringLiteral("TS"), cores);
    return p && acrescentar(lista, par, *p);
}

bool AdicionarCodigoTouch(ListaCombinacao &lista, const ParametrosCombinacao &par, const QString &codigo,
                          const CoresTile &cores)
{
    if (!lista.CabeMaisUm())
        return false;
    if (codigo.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
        return false;
    }
    const auto p = consultar(par, codigo.trimmed(), 0, QLatin1Char('G'), QStringLiteral("N"), cores);
    if (!p)
        return false;
    // The typed code may differ from the form the check is given, so the product found supplies
    // it: its bar code, or its number when that is blank, as in CodigoBarras.
    if (!ProdutoHabilitado(p->PRO_CODBARRA.trimmed().isEmpty() ? QString::number(p->iPRO_CODIGO) : p->PRO_CODBARRA)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não encontrado para combinação."));
        return false;
    }
    return acrescentar(lista, par, *p);
}

bool AdicionarCodigoTeclado(ListaCombinacao &lista, const ParametrosCombinacao &par, const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return false;
    // The first product fixes the level in which later ones are looked up; an empty list asks with
    // level 0.
    const int nivel = lista.itens().empty() ? 0 : lista.itens().front().PNI_NIVEL;
    const auto p = consultar(par, codigo.trimmed(), nivel, QLatin1Char('B'), QStringLiteral("N"));
    if (!p)
        return false;
    if (!lista.CabeMaisUm())
        return false;
    // The sale-hours check needs the product number, which is known only after the look-up because
    // the operator typed a free code.
    if (!MDVenda->ValiRestHoraProd(p->iPRO_CODIGO, par.TipoVenda, false))
        return false;
    return acrescentar(lista, par, *p);
}

} // namespace Combinacao
