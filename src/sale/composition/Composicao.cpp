// The composition model: operations, restrictions, the working composition's rules and the
// composed value. What the touch screen offers is in Composicao_listas.cpp, the launch into the
// sale in Composicao_lancamento.cpp.
#include "sale/composition/Composicao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "cash/TMDCaixa.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/composition/ComposicaoComum.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

namespace {

// The electronic invoice's product check of a composition's parts and of the composed product,
// with its own messages, on a terminal that issues the document.
RegrasLancamento regraNFCe()
{
    RegrasLancamento r;
    r.ProdutoNFCe = true;
    // This is only the starting value: produtoNFCe overwrites it with its own argument before the
    // rules are applied.
    r.NFCeSomenteSemNiveis = false;
    return r;
}

} // namespace

namespace {

using ComposicaoComum::R;
using ComposicaoComum::produtoR;

using ComposicaoComum::upperTrim;
} // namespace

QString OperacaoComposicao::TextoLista() const
{
    // Only "A" shows a plus sign; whatever else COP_TIPO holds, empty included, shows a minus.
    return (COP_TIPO == QLatin1String("A") ? QStringLiteral(" + ") : QStringLiteral(" - ")) + COP_DESCRICAOTELA;
}

QString ItemComposicao::ProdutoNivel() const
{
    const QString nivel = PNI_DESCRICAO.trimmed();
    return nivel.isEmpty() ? PRO_DESCRICAO.trimmed() : PRO_DESCRICAO.trimmed() + QLatin1Char('/') + nivel;
}

// Falls back to the numeric product code when the barcode is blank, so the confirmation question
// in ExcluirComponente still shows a code.
QString ItemComposicao::CodigoBarras() const
{
    return PRO_CODBARRA.trimmed().isEmpty() ? QString::number(PRO_CODIGO) : PRO_CODBARRA.trimmed();
}

// Sums the parts into three totals (added, removed under rule "S", removed under rule "D") and
// derives the deduction from them. The quantity is only a gate: at zero or below, or without a
// product, the untouched default result comes back, and otherwise the result is per unit and not
// multiplied by it.
ValorComposto CalcularVlrProdutoComposto(Currency base, const std::vector<ItemComposicao> &itens, Currency qtde,
                                         bool temProduto)
{
    ValorComposto v;
    if (!temProduto || qtde <= Currency())
        return v;
    for (const ItemComposicao &i : itens) {
        const QString regra = upperTrim(i.CONSIDERARVALOR);
        // Parts whose rule is neither "S" nor "D" have no influence on the price, whether they are
        // added or removed.
        if (regra != QLatin1String("S") && regra != QLatin1String("D"))
            continue;
        const Currency valor = produtoR(i.PNI_VALOR, i.Qtde());
        if (i.Tipo == QLatin1String("A"))
            v.Adicionado += valor;
        else if (i.Tipo == QLatin1String("R") && regra == QLatin1String("S"))
            v.RetiradoS += valor;
        else if (i.Tipo == QLatin1String("R"))
            v.RetiradoD += valor;
    }
    // An "S" removal may pull the price below the base, while a "D" removal can only cancel
    // additions. With base 20, S 2 and D 4: additions of 8 deduct 6 and give 22; additions of 5
    // deduct 5 and give 20; additions of 1 deduct 2 and give 19.
    if (v.Adicionado >= v.RetiradoS + v.RetiradoD)
        v.Deducao = v.RetiradoS + v.RetiradoD;
    else if (v.Adicionado < v.RetiradoS)
        v.Deducao = v.RetiradoS;
    else
        v.Deducao = v.Adicionado;
    v.Unitario = base + v.Adicionado - v.Deducao;
    return v;
}

// Works on a copy, so the caller's list keeps its entry order. The sort must stay stable: parts of
// the same type keep the order in which they were entered, and DistribuirValores uses up the
// deduction in that order.
std::vector<ItemComposicao> OrdemLancamento(const std::vector<ItemComposicao> &itens)
{
    std::vector<ItemComposicao> r = itens;
    std::stable_sort(r.begin(), r.end(), [](const ItemComposicao &a, const ItemComposicao &b) {
        return a.Tipo > b.Tipo; // "R" before "A"
    });
    return r;
}

// Splits the composed unit value between the main product and its parts, so that each can carry
// its own price. Componentes gets exactly one value per element of `ordenados`, in the same order,
// and must be read by the same index. With base 20, two single added parts of 5 and 3 and a
// deduction of 6, the main product stays at 20, the first part falls to 0 and the second to 2,
// which together make 22.
ValoresCopia DistribuirValores(Currency base, const std::vector<ItemComposicao> &ordenados)
{
    // A quantity of 1 merely passes the gate of the calculation; the totals are per unit in any
    // case.
    const ValorComposto v = CalcularVlrProdutoComposto(base, ordenados, Currency(1));
    const Currency A = v.Adicionado;
    Currency s = v.Deducao;
    ValoresCopia r;
    // The main product gives up value only when the deduction exceeds the additions. With base 20,
    // additions of 1 and a deduction of 2 it goes out at 19 and the parts at zero.
    r.Principal = A >= s ? base : R(base + A - s);
    for (const ItemComposicao &i : ordenados) {
        Currency valor;
        if (i.Tipo == QLatin1String("R") || upperTrim(i.CONSIDERARVALOR) == QLatin1String("N")) {
            valor = Currency();
        } else {
            const Currency p = R(i.PNI_VALOR);
            // The main product has already absorbed the whole net reduction, so a part with a
            // price here would raise the total again. Since `s` is not reduced in this branch, the
            // following parts end up here too.
            if (s > A) {
                valor = Currency();
            } else if (s >= p && s > Currency()) {
                // The remaining deduction covers this part completely; what is left over moves on
                // to the next added part.
                valor = Currency();
                s = R(s - i.PNI_VALOR);
            } else if (s > Currency()) {
                // The last of the deduction is used up here, and the parts after this one keep
                // their full price.
                valor = R(i.PNI_VALOR - s);
                s = Currency();
            } else {
                valor = p;
            }
        }
        r.Componentes.push_back(valor);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

Composicao::Composicao(int TipoVenda, bool SistemaFiscal) : m_tipoVenda(TipoVenda), m_fiscal(SistemaFiscal) {}

// Replaces the list of operations and selects the first one. When the query fails the list stays
// empty and no operation is selected, a state the other methods meet as a null OperacaoAtual.
// Pointers obtained from OperacaoAtual before this call are no longer valid.
void Composicao::CarregarOperacao(const std::vector<int> &produtos, bool regraRestricao)
{
    m_operacoes.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COP_CODIGO, COP_DESCRICAOTELA, COP_TIPO, COP_CONSIDERARVALOR, COP_NUMLANCTOMAX, "
                                     "COP_NUMLANCTOMIN, COP_CATEGORIZARINGREDIENTE FROM CADCOMPOSICAOOPERACAO "
                                     "WHERE LOJ_CODIGO = :LOJ AND COP_ATIVO = 'S' AND COP_TRABOPERACAO = 'S' "
                                     "ORDER BY COP_PRIORIDADE, COP_CODIGO"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
        == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            OperacaoComposicao o;
            o.COP_CODIGO = int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
            o.COP_DESCRICAOTELA = ds->FieldByName(QStringLiteral("COP_DESCRICAOTELA")).asString().trimmed();
            o.COP_TIPO = upperTrim(ds->FieldByName(QStringLiteral("COP_TIPO")).asString());
            o.COP_CONSIDERARVALOR = upperTrim(ds->FieldByName(QStringLiteral("COP_CONSIDERARVALOR")).asString());
            o.COP_NUMLANCTOMAX = int(ds->FieldByName(QStringLiteral("COP_NUMLANCTOMAX")).asInteger());
            o.COP_NUMLANCTOMIN = int(ds->FieldByName(QStringLiteral("COP_NUMLANCTOMIN")).asInteger());
            o.COP_CATEGORIZARINGREDIENTE =
                upperTrim(ds->FieldByName(QStringLiteral("COP_CATEGORIZARINGREDIENTE")).asString()) == QLatin1String("S");
            m_operacoes.push_back(o);
        }
    }
    // Rule 1: only the operations that restrict one of the products.
    if (regraRestricao && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_REGRARESTRICAOCOMP"), 0) == 1) {
        // Codes of zero or below stand for no product and are left out of the restriction
        // question.
        std::vector<int> lista;
        for (int p : produtos)
            if (p > 0)
                lista.push_back(p);
        std::erase_if(m_operacoes, [&](const OperacaoComposicao &o) {
            return !MDVenda->VerificaRestricaoProduto(lista, {o.COP_CODIGO});
        });
    }
    // The index is set after the filtering above, because removing operations shifts the
    // positions.
    m_indiceOperacao = m_operacoes.empty() ? -1 : 0;
}

// An index outside the list is ignored and the previous selection stays in force.
void Composicao::SelecionarOperacao(int indice)
{
    if (indice >= 0 && indice < int(m_operacoes.size()))
        m_indiceOperacao = indice;
}

// The pointer leads into m_operacoes, so use it at once and don't keep it across CarregarOperacao.
// It is null when nothing is selected, which callers have to check.
const OperacaoComposicao *Composicao::OperacaoAtual() const
{
    return m_indiceOperacao >= 0 && m_indiceOperacao < int(m_operacoes.size()) ? &m_operacoes[size_t(m_indiceOperacao)]
                                                                                : nullptr;
}

bool Composicao::ExigeAliquota() const
{
    return m_fiscal || m_tipoVenda == 5 || (MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons);
}

// Returns false on a failed lookup whether or not the reason was shown. The caller decides if that
// stops the entry, so a failure can be tolerated silently.
bool Composicao::aliquota(int produto, QString &ali, bool mostrar) const
{
    QString motivo;
    if (TMDFiscal::BuscaAliquota(produto, ali, motivo, false))
        return true;
    if (mostrar)
        Untfuncoes::Mensagem(kAtencao, motivo);
    return false;
}

// The checks apply only when both identity flags are on; otherwise the composition may start right
// away. They stop at the first failure, with the terminal's last sale coming before the two date
// checks.
bool Composicao::ValidarInicio(const QDate &CAI_DATA)
{
    if (!(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons))
        return true;
    if (!MDVenda->ConsultarSituacaoUltimaVendaPDV(CAI_DATA, MDIdentity->iPDV_CODIGO))
        return false;
    TMDCaixa &caixa = TMDCaixa::instancia();
    return caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate()) && caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA);
}

// Keypad entry of the main product passes true for somenteSemNiveis; the checks of the parts and
// the one at confirmation pass false.
bool Composicao::produtoNFCe(int produto, bool somenteSemNiveis) const
{
    RegrasLancamento r = regraNFCe();
    r.NFCeSomenteSemNiveis = somenteSemNiveis;
    return bool(AplicarRegrasLancamento(ModuloAtual(), r, {.PRO_CODIGO = produto}, RecursosLancamentoVenda()));
}

bool Composicao::DefinirProdutoPrincipalTeclado(const QString &codigo, int PNI_NIVEL)
{
    bool numero = false;
    const int digitado = codigo.trimmed().toInt(&numero);
    // These two checks need a product number, so they run only when the text fits an int. A longer
    // barcode, for example one of 13 digits that doesn't start with zeros, makes toInt fail and
    // goes straight to the lookup.
    if (numero && !produtoNFCe(digitado, true))
        return false;
    if (numero && !MDVenda->ValiRestHoraProd(digitado, m_tipoVenda, false))
        return false;
    return DefinirProdutoPrincipal(codigo, PNI_NIVEL, ExigeAliquota());
}

// Looks up the product and its tax code first and writes the members only after both are accepted,
// so a refusal leaves the previous main product intact. The parts already in the composition are
// not touched.
bool Composicao::DefinirProdutoPrincipal(const QString &codigo, int PNI_NIVEL, bool aliquotaObrigatoria,
                                         const QString &mensagemNaoCadastrado)
{
    const std::optional<ProdutoConsultado> p =
        MDVenda->ConsProduto({.PRO_CODIGO = codigo, .PNI_NIVEL = PNI_NIVEL, .TipoProduto = QLatin1Char('G'),
                         .sTipoTelaVenda = QStringLiteral("TS"), .ProdutoPrincipalObrigatorio = true,
                         .TipoVenda = TTipoVenda(m_tipoVenda), .MensagemNaoCadastrado = mensagemNaoCadastrado});
    if (!p)
        return false;
    QString ali;
    // One flag serves twice: when the tax code is mandatory a failure is shown and refuses the
    // product; when it isn't, the failure stays silent and the product is accepted.
    if (!aliquota(p->iPRO_CODIGO, ali, aliquotaObrigatoria) && aliquotaObrigatoria)
        return false;
    m_produto = p->iPRO_CODIGO;
    m_restricao = MDVenda->BuscarProdutoRestricao(m_produto);
    m_cadeia.clear();
    // Climbs from the product through PRO_CODIGOPRINCIPAL and collects at most three codes. If 30
    // points to 20 and 20 to 10, the chain is 30, 20, 10. It ends early at a code of zero, at a
    // product that points to itself or at a failed read, and the limit of three also ends a
    // circular reference.
    for (int atual = m_produto, passo = 0; atual > 0 && passo < 3; ++passo) {
        m_cadeia.push_back(atual);
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                          ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", atual}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            break;
        const int principal = int(ds->FieldByName(QStringLiteral("PRO_CODIGOPRINCIPAL")).asInteger());
        atual = principal == atual ? 0 : principal;
    }
    m_nivel = p->PNI_NIVEL;
    m_descricao = p->PRO_DESCRICAO.trimmed();
    m_nivelDescricao = p->PNI_DESCRICAO.trimmed();
    m_unidade = p->PRO_UNIDADE;
    m_codBarra = p->PRO_CODBARRA;
    m_aliquota = ali;
    m_descResumida = p->PRO_DESCRESUMIDA;
    // A delivery order with the additional rate charges it on the main product's price as on
    // each part's.
    m_base = TaxaAdicionalDelivery == Currency()
                 ? p->PNI_VALOR
                 : p->PNI_VALOR + Untfuncoes::ArredondarPercentual({TaxaAdicionalDelivery, p->PNI_VALOR}, 2, true);
    m_basePO = p->PNI_VALORPO;
    m_dpi = p->DPI_CODIGO;
    m_trp = p->TRP_CODIGO;
    DataSetPtr ds;
    // A failed or empty read doesn't refuse the product; both settings just stay empty. An empty
    // m_registrar is different from "S", so ValidarConfirmacao then insists on a value above zero.
    const bool lido = MDDatabase->Consultar(QStringLiteral("SELECT PRO_REGISTRAR, PRO_IMPRDEPTODESMEMBRARVO FROM CADPRODUTO WHERE "
                                                   "LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", m_produto}})
                          == TMDDatabase::rsOk
                      && !ds->IsEmpty();
    m_registrar = lido ? upperTrim(ds->FieldByName(QStringLiteral("PRO_REGISTRAR")).asString()) : QString();
    m_desmembrarVO = lido ? ds->FieldByName(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO")).asString().trimmed() : QString();
    return true;
}

QString Composicao::DescricaoProduto() const
{
    return m_nivelDescricao.isEmpty() ? m_descricao : m_descricao + QLatin1Char('/') + m_nivelDescricao;
}

std::vector<int> Composicao::cadeia() const
{
    // The second-level product, the first-level one, the composed product; then the product that
    // holds the restrictions further up, when there is one.
    std::vector<int> c = m_cadeia;
    // Works on the copy, so m_cadeia keeps the level products alone; ValidarConfirmacao relies on
    // that for its sale-hour check. The search keeps a restriction holder that is already a level
    // product from being listed twice.
    if (m_restricao > 0 && std::find(c.begin(), c.end(), m_restricao) == c.end())
        c.push_back(m_restricao);
    return c;
}

// Drops the parts and restarts their numbering at 1; an m_entradaTeclado of 0 means that no
// position was chosen. The main product and the selected operation remain.
void Composicao::LimparComposicao()
{
    m_itens.clear();
    m_proximaEntrada = 1;
    m_entradaTeclado = 0;
}

// Brings back the state without a main product, which ValidarConfirmacao recognises by m_produto
// being 0. The parts stay in the list, so a full restart needs LimparComposicao as well.
void Composicao::LimparProdutoPrincipal()
{
    m_produto = 0;
    m_restricao = 0;
    m_cadeia.clear();
    m_nivel = 0;
    m_descricao.clear();
    m_nivelDescricao.clear();
    m_unidade.clear();
    m_codBarra.clear();
    m_aliquota.clear();
    m_descResumida.clear();
    m_base = Currency();
    m_basePO = Currency();
    m_dpi = 0;
    m_trp = 0;
    m_registrar.clear();
    m_desmembrarVO.clear();
}

// Asks product by product, in the order of cadeia(), because the caller needs to know which one
// holds the restriction; 0 means none does. Restrito puts the same question for all of them at
// once.
int Composicao::restritivo(int COP_CODIGO) const
{
    for (int p : cadeia())
        if (MDVenda->VerificaRestricaoProduto({p}, {COP_CODIGO}))
            return p;
    return 0;
}

bool Composicao::Restrito(int COP_CODIGO) const
{
    const std::vector<int> c = cadeia();
    return !c.empty() && MDVenda->VerificaRestricaoProduto(c, {COP_CODIGO});
}

// The limit counts only when it is above zero and the operation is restricted for this product; it
// tells the user itself when it refuses.
bool Composicao::maximoAtingido() const
{
    const OperacaoComposicao *op = OperacaoAtual();
    if (!op || op->COP_NUMLANCTOMAX <= 0 || !Restrito(op->COP_CODIGO))
        return false;
    const auto n = std::count_if(m_itens.begin(), m_itens.end(),
                                 [&](const ItemComposicao &i) { return i.CODOPERACAO == op->COP_CODIGO; });
    // The part about to be added is counted too, so this must run before acrescentar. With a
    // maximum of 3, two existing parts give 3 and pass, while three give 4 and are refused.
    if (n + 1 <= op->COP_NUMLANCTOMAX)
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Já foi atingida a quantidade máxima para essa operação (")
                                       + op->COP_DESCRICAOTELA + QStringLiteral(")."));
    return true;
}

bool Composicao::repeteRetirada(int produto) const
{
    const OperacaoComposicao *op = OperacaoAtual();
    if (!op)
        return false;
    // The REPETIR that matters is the one stored with the part already in the list, not that of
    // the new one. A part entered without this setting therefore never blocks a repetition.
    for (const ItemComposicao &i : m_itens)
        if (i.PRO_CODIGO == produto && i.Tipo == QLatin1String("R") && upperTrim(i.REPETIR) == QLatin1String("N")
            && i.CODOPERACAO == op->COP_CODIGO) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto inválido, não é possivel repetir a retirada do produto."));
            return true;
        }
    return false;
}

// Fills `item` step by step and leaves m_itens alone. After a false return the item may be half
// filled, so callers must discard it and call acrescentar only on success.
bool Composicao::lerComponente(const QString &codigo, int PNI_NIVEL, ItemComposicao &item, bool nfce, bool aliquotaExigida,
                               bool mostrarFalha)
{
    const std::optional<ProdutoConsultado> p =
        MDVenda->ConsProduto({.PRO_CODIGO = codigo, .PNI_NIVEL = PNI_NIVEL, .TipoProduto = QLatin1Char('G'),
                         .sTipoTelaVenda = QStringLiteral("TS"), .TipoVenda = TTipoVenda(m_tipoVenda)});
    if (!p)
        return false;
    item.PRO_CODIGO = p->iPRO_CODIGO;
    item.PNI_NIVEL = p->PNI_NIVEL;
    item.PRO_DESCRICAO = p->PRO_DESCRICAO.trimmed();
    item.PNI_DESCRICAO = p->PNI_DESCRICAO.trimmed();
    item.PRO_UNIDADE = p->PRO_UNIDADE;
    // A delivery order with the additional rate charges it on the part's price, rounded to cents.
    item.PNI_VALOR = TaxaAdicionalDelivery == Currency()
                         ? p->PNI_VALOR
                         : p->PNI_VALOR + Untfuncoes::ArredondarPercentual({TaxaAdicionalDelivery, p->PNI_VALOR}, 2, true);
    item.PNI_VLRPO = p->PNI_VALORPO;
    item.PRO_CODBARRA = p->PRO_CODBARRA;
    // A part that adds its price to the sale is an item of the electronic invoice: its tax
    // registration must be one the document allows.
    if (nfce && !produtoNFCe(item.PRO_CODIGO, false))
        return false;
    // The tax code is looked up even when it isn't required, so that the item carries it whenever
    // there is one. Only aliquotaExigida turns a failure into a refusal.
    if (!aliquota(item.PRO_CODIGO, item.ALI_FISCAL, mostrarFalha) && aliquotaExigida)
        return false;
    return true;
}

// Stores the part together with a copy of the selected operation's data, so selecting another
// operation later doesn't change parts already entered. It does no checks of its own; they belong
// to the callers.
void Composicao::acrescentar(ItemComposicao item, int qtdeLancto, const QString &repetir)
{
    const OperacaoComposicao *op = OperacaoAtual();
    item.COM_NULA = m_entradaTeclado > 0 ? m_entradaTeclado : m_proximaEntrada;
    item.Tipo = op ? op->COP_TIPO : QString();
    item.TipoDescricao = op ? op->COP_DESCRICAOTELA : QString();
    item.CODOPERACAO = op ? op->COP_CODIGO : 0;
    item.CONSIDERARVALOR = op ? op->COP_CONSIDERARVALOR : QString();
    item.QTDELANCTOMAX = op ? op->COP_NUMLANCTOMAX : 0;
    item.QTDELANCTO = qtdeLancto;
    item.REPETIR = repetir;
    item.LANCAR = true;
    m_itens.push_back(item);
    // Keeps the list ordered by COM_NULA, which the use of back() as the highest number here and
    // in DefinirEntrada depends on. The stable sort puts a new part behind an existing one with
    // the same number.
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [](const ItemComposicao &a, const ItemComposicao &b) { return a.COM_NULA < b.COM_NULA; });
    m_proximaEntrada = m_itens.back().COM_NULA + 1;
    // A position chosen through DefinirEntrada is good for one part only; the next one goes to the
    // end again.
    m_entradaTeclado = 0;
}

// Adds a part chosen from the offered list. The list changes only in the last step, so a refusal
// at any point leaves the composition as it was.
bool Composicao::AdicionarComponente(const ComponenteDisponivel &c)
{
    const OperacaoComposicao *op = OperacaoAtual();
    if (c.PRO_CODIGO == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto inválido."));
        return false;
    }
    if (c.PRO_CODIGO == m_produto) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto inválido, pois é igual ao produto principal."));
        return false;
    }
    if (!MDVenda->ValiRestHoraProd(c.PRO_CODIGO, m_tipoVenda, false))
        return false;
    // Only an addition with rule "S" makes the price, the invoice check and the tax code mandatory
    // for the part; for the other operations lerComponente gets false for all three flags.
    const bool somaValor = op && op->COP_TIPO == QLatin1String("A") && op->COP_CONSIDERARVALOR == QLatin1String("S");
    if (somaValor && c.PNI_VALOR == Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto [") + QString::number(c.PRO_CODIGO) + QStringLiteral(" - ")
                                           + c.PRO_DESCRICAO + QStringLiteral("] com valor inválido. O valor deve ser maior que zero."));
        return false;
    }
    if (maximoAtingido() || repeteRetirada(c.PRO_CODIGO))
        return false;
    ItemComposicao item;
    if (!lerComponente(QString::number(c.PRO_CODIGO), c.PNI_NIVEL, item, somaValor, somaValor, somaValor))
        return false;
    acrescentar(item, c.CPC_QTDELANCTO, c.CPC_REPETIR);
    return true;
}

bool Composicao::AdicionarComponenteCodigo(const QString &codigo)
{
    const QString texto = codigo.trimmed();
    if (texto.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
        return false;
    }
    // This compares text, so "007" doesn't match product 7 here. The comparison by product code at
    // the end of ValidarConfirmacao still finds such a part.
    if (texto == QString::number(m_produto) || (!m_codBarra.trimmed().isEmpty() && texto == m_codBarra.trimmed())) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto inválido, pois é igual ao produto principal."));
        return false;
    }
    ItemComposicao item;
    // Compared with the main product, looked up, and its tax code read when the sale needs one;
    // no invoice check here, whatever the operation.
    if (!lerComponente(texto, 0, item, false, ExigeAliquota(), ExigeAliquota()))
        return false;
    // No launch quantity and no repetition setting are known for a typed code, so repeteRetirada
    // never matches a part entered this way.
    acrescentar(item, 0, {});
    return true;
}

bool Composicao::AdicionarComponenteTeclado(const QString &codigo, int CPC_QTDELANCTO, const QString &CPC_REPETIR)
{
    const QString texto = codigo.trimmed();
    const OperacaoComposicao *op = OperacaoAtual();
    if (texto == QString::number(m_produto) || (!m_codBarra.trimmed().isEmpty() && texto == m_codBarra.trimmed())) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto inválido, pois é igual ao produto principal."));
        return false;
    }
    // The keypad asks about the product that holds the restrictions alone, while the touch screen
    // asks about the whole chain. `restrito` also implies that `op` isn't null, which the query
    // below relies on.
    const int restricao = m_restricao > 0 ? m_restricao : 0;
    const bool restrito = op && restricao > 0 && MDVenda->VerificaRestricaoProduto({restricao}, {op->COP_CODIGO});
    if (restrito && maximoAtingido())
        return false;
    bool numero = false;
    const int digitado = texto.toInt(&numero);
    if (numero && !MDVenda->ValiRestHoraProd(digitado, m_tipoVenda, false))
        return false;
    if (restrito) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :LOJ AND "
                                         "PRO_CODIGO = :PRO AND CPC_CODPRODUTO = :CPC AND COP_CODIGO = :COP"),
                          ds, TMDDatabase::ibtAuxiliar,
                          {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", restricao}, {"CPC", numero ? digitado : -1}, {"COP", op->COP_CODIGO}})
                != TMDDatabase::rsOk
            || ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto inválido, não pertence ao tipo de operação selecionado."));
            return false;
        }
    }
    if (numero && repeteRetirada(digitado))
        return false;
    // Only a product that may be a component is looked up.
    {
        DataSetPtr ds;
        // The product is found by code or by barcode; text that isn't a number is sent as code -1,
        // leaving the barcode to match. It qualifies when it is configured as a component of some
        // product or, with the rule setting at 0, when its own PRO_COMPOSICAO is "S". A failed
        // query counts as not qualified.
        const bool qualifica =
            MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
                                         "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :LOJ AND "
                                         "(P.PRO_CODIGO = :PRO OR R.PRO_CODBARRA = :BARRA) AND (EXISTS (SELECT 1 FROM "
                                         "CONFIGPRODUTOCOMPOSICAO C WHERE C.LOJ_CODIGO = P.LOJ_CODIGO AND C.CPC_CODPRODUTO = "
                                         "P.PRO_CODIGO) OR (:REGRA = 0 AND R.PRO_COMPOSICAO = 'S'))"),
                          ds, TMDDatabase::ibtAuxiliar,
                          {{"LOJ", MDIdentity->iLojaPadrao},
                           {"PRO", numero ? digitado : -1},
                           {"BARRA", texto},
                           {"REGRA", int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_REGRARESTRICAOCOMP"), 0))}})
                == TMDDatabase::rsOk
            && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
        if (!qualifica) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado ou esse produto não está configurado para "
                                                          "Composição de Produto."));
            return false;
        }
    }
    ItemComposicao item;
    // With all three flags off this is a plain lookup, and a missing tax code is let through. The
    // invoice and tax checks follow below, once the operation is known to exist.
    if (!lerComponente(texto, 0, item, false, false, false))
        return false;
    // From here on `op` is used without further checks, so this test has to stay above the price
    // rule.
    if (!op) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um tipo."));
        return false;
    }
    if (op->COP_TIPO == QLatin1String("A") && op->COP_CONSIDERARVALOR == QLatin1String("S")) {
        if (item.PNI_VALOR == Currency()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto [") + QString::number(item.PRO_CODIGO) + QStringLiteral(" - ")
                                               + item.PRO_DESCRICAO
                                               + QStringLiteral("] com valor inválido. O valor deve ser maior que zero."));
            return false;
        }
        // A part that adds its price is an item of the electronic invoice.
        if (!produtoNFCe(item.PRO_CODIGO, false))
            return false;
    }
    // Looks the tax code up a second time, now with the message, but only if the sale needs one
    // and the first silent attempt left it empty.
    if (ExigeAliquota() && item.ALI_FISCAL.isEmpty() && !aliquota(item.PRO_CODIGO, item.ALI_FISCAL, true))
        return false;
    acrescentar(item, CPC_QTDELANCTO, CPC_REPETIR);
    return true;
}

// An unknown number returns false without a question, and so does a declined confirmation. The
// remaining parts keep their numbers and m_proximaEntrada isn't lowered, so deleting 2 from 1, 2,
// 3 leaves a gap that DefinirEntrada can fill.
bool Composicao::ExcluirComponente(int COM_NULA, bool perguntar)
{
    const auto it = std::find_if(m_itens.begin(), m_itens.end(), [&](const ItemComposicao &i) { return i.COM_NULA == COM_NULA; });
    if (it == m_itens.end())
        return false;
    if (perguntar
        && !Untfuncoes::Confirmar(QStringLiteral("Exclui o produto: ") + it->CodigoBarras() + QLatin1Char(' ') + it->ProdutoNivel()
                                  + QLatin1Char('?'), false, 2))
        return false;
    m_itens.erase(it);
    return true;
}

void Composicao::DefinirEntrada(int COM_NULA)
{
    const int ultimo = m_itens.empty() ? 0 : m_itens.back().COM_NULA;
    // Limits the position to the range from 1 to one past the last part. With parts 1 to 3, an
    // entry of 9 becomes 4 and an entry of 0 becomes 1; with an empty list the result is 1.
    m_entradaTeclado = std::clamp(COM_NULA, 1, ultimo + 1);
}

// Runs the checks in a fixed order and returns the first failure, so the order decides which
// problem the user hears about. `teclado` selects the keypad's variant, which has no exceptions
// for an empty composition or a value of zero.
Composicao::Falha Composicao::ValidarConfirmacao(bool teclado)
{
    const OperacaoComposicao *op = OperacaoAtual();
    const bool restrito = op && (teclado ? (m_restricao > 0 && MDVenda->VerificaRestricaoProduto({m_restricao}, {op->COP_CODIGO}))
                                         : Restrito(op->COP_CODIGO));
    // The selected operation decides whether the minimums are checked; the loop then covers all
    // loaded operations, not just the selected one. Parts are counted by the operation code stored
    // when they were added.
    if (restrito) {
        for (const OperacaoComposicao &o : m_operacoes) {
            if (o.COP_NUMLANCTOMIN < 1)
                continue;
            const auto n = std::count_if(m_itens.begin(), m_itens.end(),
                                         [&](const ItemComposicao &i) { return i.CODOPERACAO == o.COP_CODIGO; });
            if (n < o.COP_NUMLANCTOMIN) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessario selecionar pelo menos (") + QString::number(o.COP_NUMLANCTOMIN)
                                                   + QStringLiteral(") itens para a operação (") + o.COP_DESCRICAOTELA
                                                   + QStringLiteral(")."));
                return Falha::Minimo;
            }
        }
    }
    // The touch screen applies the sale-hour restriction again to the chosen product and to the
    // level products above it.
    if (!teclado)
        for (int produto : m_cadeia)
            if (!MDVenda->ValiRestHoraProd(produto, m_tipoVenda, false))
                return Falha::Outra;
    // The composed product itself goes on the electronic invoice.
    if (m_produto > 0 && !produtoNFCe(m_produto, false))
        return Falha::Outra;
    // The invoice check above skips a missing product so that this case gets its own message and
    // result.
    if (m_produto <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o produto principal."));
        return Falha::Produto;
    }
    if (Qtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return Falha::Quantidade;
    }
    // Fractions are accepted only below one: 0.5 passes, 1.5 is refused and 2 passes. The
    // remainder of the raw value by the scale is the fractional part.
    if (Qtde >= Currency(1) && Qtde.raw() % Currency::Scale != 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida. A quantidade deve ser inteira se for maior ou igual a "
                                                      "um, por exemplo: 1; 2; 3, ..."));
        return Falha::Quantidade;
    }
    // Only the touch screen can confirm without parts, and only when ProdutoDado is set.
    if (m_itens.empty() && (teclado || !ProdutoDado)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário, no mínimo, lançar um produto."));
        return Falha::Componente;
    }
    // On the touch screen a main product whose PRO_REGISTRAR is "S" may go through at zero or
    // below; the keypad never allows it.
    if (Valor().Unitario <= Currency() && (teclado || m_registrar != QLatin1String("S"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor do produto composto inválido. Ele não pode ser menor ou igual a zero."));
        return Falha::Valor;
    }
    // The entry methods compare with the main product of that moment, partly as text. This last
    // pass by product code also finds parts entered before the main product was changed to the
    // same product.
    for (const ItemComposicao &i : m_itens)
        if (i.PRO_CODIGO == m_produto) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O produto principal está contido na composição. Assim, é necessário "
                                                          "excluí-lo."));
            return Falha::PrincipalNaComposicao;
        }
    return Falha::Nenhuma;
}
