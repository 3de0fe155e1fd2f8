// The guided sale's steps, launch, undo and cycle, shared by every sale mode.
#include "sale/composition/VendaOrientada.h"
#include "sale/composition/ItemMesaRestaurante.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDateTime>
#include <algorithm>
#include <exception>
#include <map>
#include <set>

MENDRO_REGISTRO_GANCHOS(GanchosVendaOrientada)

namespace {

bool ativo(const char *chave)
{
    return MDSettings->LerConfiguracao(QLatin1String(chave)).trimmed().toUpper() == QLatin1String("S");
}

// Keyboard and mouse are blocked while a launch talks to the database and the printer.
struct Bloqueio
{
    bool ativo = true;
    Bloqueio() { MDInput->BloquearTecladoMouse(); }
    void liberar()
    {
        if (ativo)
            MDInput->DesbloquearTecladoMouse();
        ativo = false;
    }
    ~Bloqueio() { liberar(); }
};

const char *const kPassos =
    "SELECT CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE, CVO_OBRIGATORIO, PRO_CODIGO_VO, PRO_CODIGOREF "
    "FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
    "AND (:OBRIG = 0 OR COALESCE(CVO_OBRIGATORIO, 'N') = 'S') AND (:SEQ <= 0 OR CVO_SEQUENCIA = :SEQ) "
    "ORDER BY CVO_SEQUENCIA DESC";

// The steps of a product as entries of the stack, the highest step first.
std::vector<PassoVO> lerPassos(int produto, bool somenteObrigatorio, int sequencia)
{
    std::vector<PassoVO> passos;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QLatin1String(kPassos), ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", produto},
                               {"OBRIG", somenteObrigatorio ? 1 : 0}, {"SEQ", sequencia}})
        != TMDDatabase::rsOk)
        return passos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)); };
        PassoVO p;
        p.Produto = produto;
        p.Sequencia = int(f("CVO_SEQUENCIA").asInteger());
        p.ProdutoVO = int(f("PRO_CODIGO_VO").asInteger());
        p.Tipo = p.ProdutoVO >= 1 ? QStringLiteral("P") : QStringLiteral("G");
        p.Grupo = int(f("GRT_CODIGO").asInteger());
        p.Obrigatorio = f("CVO_OBRIGATORIO").asString() == QLatin1String("S");
        p.QtdProduto = f("CVO_QTDE").asCurrency();
        p.ProdutoReferencia = int(f("PRO_CODIGOREF").asInteger());
        passos.push_back(p);
    }
    return passos;
}

int grupoDoTopo()
{
    PassoVO topo;
    if (!MDVenda->VO.ConsultarTopo(topo))
        return 0;
    return topo.Tipo == QLatin1String("G") ? topo.Grupo : 0;
}

// The main product above a product (0: none).
int produtoPrincipal(int produto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", produto}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return 0;
    return int(ds->FieldByName(QStringLiteral("PRO_CODIGOPRINCIPAL")).asInteger());
}

bool temPassos(int produto, bool somenteObrigatorio)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 AS EXISTE FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = :LOJ "
                                                "AND PRO_CODIGO = :PRO AND (:OBRIG = 0 OR COALESCE(CVO_OBRIGATORIO, 'N') = 'S')"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", produto}, {"OBRIG", somenteObrigatorio ? 1 : 0}})
               == TMDDatabase::rsOk
           && !ds->Eof();
}

// The item's unit price times its quantity, rounded to cents.
Currency subtotal(const ClientDataSet &it)
{
    return Untfuncoes::ArredondarProduto({it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                          it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()},
                                         2);
}

} // namespace

namespace VendaOrientada {

int CVOProduto(int iCodProduto, bool SomenteObrigatorio, int pi_SequenciaVO)
{
    MDVenda->VO.Nivel = 0;
    const std::vector<PassoVO> passos = lerPassos(iCodProduto, SomenteObrigatorio, pi_SequenciaVO);
    if (passos.empty())
        return 0;
    for (const PassoVO &p : passos)
        MDVenda->VO.Empilhar(p);
    return grupoDoTopo();
}

int CVOProdutoAA(int iCodProduto, bool SomenteObrigatorio)
{
    const std::vector<PassoVO> passos = lerPassos(iCodProduto, SomenteObrigatorio, 0);
    if (passos.empty())
        return 0;
    TPilhaVO &vo = MDVenda->VO;
    ++vo.Nivel;
    for (PassoVO p : passos) {
        p.Nivel = vo.Nivel;
        // Just under the entry being answered, which stays on top.
        vo.Empilhar(p, std::max(0, vo.Quantidade() - 1));
    }
    return grupoDoTopo();
}

bool VerificarVOProduto(int iCodProduto, bool SomenteObrigatorio, bool pb_VeriNoPai)
{
    // A chain of main products that loops back on itself stops at the first product seen again.
    std::set<int> vistos;
    for (int produto = iCodProduto; produto > 0 && vistos.insert(produto).second;) {
        if (temPassos(produto, SomenteObrigatorio))
            return true;
        if (!pb_VeriNoPai)
            return false;
        produto = produtoPrincipal(produto);
    }
    return false;
}

int GeraVOProdPai(int pi_ProdFilho, bool pb_ApenObri, int pi_Sequencia)
{
    Q_UNUSED(pb_ApenObri); // every step of the main products is pushed
    int resultado = 0;
    std::set<int> vistos{pi_ProdFilho};
    for (int pai = produtoPrincipal(pi_ProdFilho); pai > 0 && vistos.insert(pai).second; pai = produtoPrincipal(pai))
        resultado = CVOProduto(pai, false, pi_Sequencia);
    return resultado;
}

void AtualizarVO()
{
    MDSettings->AtualizarVO();
}

bool LancarProdutoVO(ModoVendaVO &m, int Produto, Currency rQtde, Currency QtdProduto, int VIT_NUMLANCTOPRINCIPAL)
{
    Bloqueio bloqueio;
    try {
        int produto = Produto;
        bool composto = false;
        Currency qtde = rQtde;
        if (m.Compor && Untfuncoes::VerificarChamadaComposicao(Produto) && m.sModoVenda != QLatin1String("AA")) {
            PassoVO topo;
            const bool obrigatorio = !MDVenda->VO.ConsultarTopo(topo) || topo.Obrigatorio;
            bloqueio.liberar();
            const std::optional<int> escolhido = m.Compor(Produto, obrigatorio, VIT_NUMLANCTOPRINCIPAL, qtde);
            if (!escolhido) {
                MDVenda->VO.Limpar();
                ExcluirItensDeVendaOrientada(m, VIT_NUMLANCTOPRINCIPAL);
                return false;
            }
            produto = *escolhido;
            composto = true;
        }
        bool resultado = composto;
        if (!composto) {
            if (!m.InserirItem) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("O lançamento da venda orientada não está disponível neste modo de venda."));
                ExcluirItensDeVendaOrientada(m, VIT_NUMLANCTOPRINCIPAL);
                return false;
            }
            for (;;) {
                const InsercaoVO r = m.InserirItem(produto, Untfuncoes::ArredondarProduto({rQtde, QtdProduto}, 4),
                                                   VIT_NUMLANCTOPRINCIPAL, QStringLiteral("S"), 0, 0);
                if (r == InsercaoVO::Inserido) {
                    resultado = true;
                    break;
                }
                bloqueio.liberar();
                // Only a registration the fiscal printer refused is offered again; off the printer
                // the guided sale is undone at once.
                const bool naImpressora = r == InsercaoVO::Falhou && m.bSistemaECF;
                if (naImpressora && Untfuncoes::Confirmar(QStringLiteral("Problema ao registrar o item. Deseja tentar novamente?")))
                    continue;
                if (naImpressora)
                    (void)Untecf::PDVAtualizarGT(QStringLiteral("S")); // best effort: the next reading refreshes it anyway
                ExcluirItensDeVendaOrientada(m, VIT_NUMLANCTOPRINCIPAL);
                return false;
            }
        }
        bloqueio.liberar();
        // A product with steps of its own nests its guided sale under the step being answered.
        if (ativo("CFG_GRUPOTOUCHMULTINIVEL") && VerificarVOProduto(produto, false, false)) {
            PassoVO atual;
            const bool havia = MDVenda->VO.Desempilhar(atual);
            (void)CVOProduto(produto, false, 0);
            if (havia) {
                atual.pi_NumeLctoPrin = 0;
                MDVenda->VO.Empilhar(atual);
            }
        }
        return resultado;
    } catch (const std::exception &e) {
        bloqueio.liberar();
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Ocorreu o seguinte erro:\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {

// The undo on a pre-sale: its items, newest first back to the main item, are cancelled in the
// pre-sale (nothing of a pre-sale is on the fiscal printer) and leave the touch receipt.
void excluirItensPreVenda(ModoVendaVO &m, const QString &USU_NOMEAut)
{
    ClientDataSet &it = *m.cdsPreVendaItem;
    if (!it.Active() || !m.CancelarPreVendaItem)
        return;
    const QDateTime hora = QDateTime::currentDateTime();
    std::vector<std::pair<int, int>> itens; // number, main number
    for (it.First(); !it.Eof(); it.Next())
        if (it.FieldByName(QStringLiteral("PVI_CANCELADO")).asString() != QLatin1String("S"))
            itens.emplace_back(int(it.FieldByName(QStringLiteral("PVI_NUMLANCTO")).asInteger()),
                               int(it.FieldByName(QStringLiteral("PVI_NUMLANCTOPRINCIPAL")).asInteger()));
    std::sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[numero, principal] : itens) {
        if (it.Locate(QStringLiteral("PVI_NUMLANCTO"), {numero})) {
            m.CancelarPreVendaItem(USU_NOMEAut, hora);
            if (m.cdsCupomVenda && m.cdsCupomVenda->Active() && m.cdsCupomVenda->Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
                m.cdsCupomVenda->Delete();
        }
        if (principal == 0)
            break;
    }
    if (m.AtualizarTotal)
        m.AtualizarTotal();
}

} // namespace

void ExcluirItensDeVendaOrientada(ModoVendaVO &m, int PRO_CODIGOPrincipal, const QString &USU_NOMEAut, bool CodigoProprio)
{
    MDIdentity->bCancVO = false;
    if (m.cdsPreVendaItem) {
        excluirItensPreVenda(m, USU_NOMEAut);
        return;
    }
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return;
    const QDateTime hora = QDateTime::currentDateTime();
    // The guided sale's items are the last of the sale: from the newest back to the main item.
    struct Item
    {
        int numero;
        int principal;
    };
    std::vector<Item> itens;
    for (it.First(); !it.Eof(); it.Next()) {
        if (it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S"))
            continue; // an item cancelled before is no part of it
        itens.push_back({int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                         int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger())});
    }
    std::sort(itens.begin(), itens.end(), [](const Item &a, const Item &b) { return a.numero > b.numero; });
    std::vector<int> coletados;
    for (const Item &i : itens) {
        coletados.push_back(i.numero);
        if (i.principal == 0)
            break;
    }
    for (int numero : coletados) {
        if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
            continue;
        const Currency sub = subtotal(it);
        const int numeroF = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        const int produto = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        if (m.bSistemaECF && sub > Currency() && numeroF > 0 && m.TipoVenda != 5) {
            QString aliquota, motivo;
            (void)TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false); // the item was registered with it
            // A table's option waits on the restaurant printer's table under its own code, and its
            // cancellation there is journalled and stored at once, as every item of that table.
            const bool mesa = m.TipoVenda == 3;
            const Untecf::DadosCancelarItem dados{
                .Modelo = MDIdentity->iECF,
                .NumItem = QString::number(numeroF),
                .Codigo = QString::number(CodigoProprio || mesa ? produto : PRO_CODIGOPrincipal),
                .Descricao = it.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString(),
                .Aliquota = aliquota,
                .Qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency().format(Untfuncoes::MascaraQTDE()),
                .VlrUnit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency().format(QStringLiteral("#####0.00")),
                .Mesa = mesa ? m.MES_CODIGO : QStringLiteral("0")};
            if (mesa) {
                ItemMesaRestaurante::Intencao i{.LOJ_CODIGO = int(it.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                                                .CAI_DATA = it.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                                .VEN_CONTROLE = int(it.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                                                .MES_CODIGO = m.MES_CODIGO.toInt(),
                                                .Supervisor = USU_NOMEAut};
                i.VendaItem.VIT_NUMLANCTO = QString::number(numero);
                if (!ItemMesaRestaurante::Cancelar(i, dados))
                    continue; // the printer said why; the item stays in the sale
            } else if (!Untecf::CancelarItem(dados)) {
                continue; // the printer said why; the item stays in the sale
            }
            MDIdentity->bCancVO = true;
        }
        if (m.TipoVenda == 5)
            MDIdentity->bCancVO = true;
        MDVenda->CancVendaItem(USU_NOMEAut, hora, QStringLiteral("A"), true);
        const bool mesaFiscal = m.TipoVenda == 3 && m.bSistemaECF && sub > Currency() && numeroF > 0;
        if (m.TipoVenda == 1 || m.TipoVenda == 2 || mesaFiscal) {
            if (MDVenda->AplicarVenda() == 0) {
                MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
                if (mesaFiscal)
                    ItemMesaRestaurante::Concluir();
            } else {
                MDVenda->CancelarAlteracoesVenda(); // told by the record set's apply
            }
        }
        if (m.sModoVenda != QLatin1String("D")) {
            if (m.cdsCupomVenda && m.cdsCupomVenda->Active() && m.cdsCupomVenda->Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
                m.cdsCupomVenda->Delete();
        } else if (m.memCupomVenda && m.TipoVenda >= 1 && m.TipoVenda <= 4) {
            m.memCupomVenda->append(QStringLiteral("*** ITEM ") + QString::number(numero).rightJustified(3)
                                    + QStringLiteral(" EXCLUÍDO  ") + MDIdentity->sMOE_SIMBOLO
                                    + sub.format(QStringLiteral("###,###,##0.00")).rightJustified(9) + QLatin1Char('-'));
        }
    }
    if (m.AtualizarTotal)
        m.AtualizarTotal();
}

namespace {

// The sale's (or the pre-sale's) last launched item: its product and launch number (0, 0 without
// items).
std::pair<int, int> ultimoLancado(const ModoVendaVO &m)
{
    ClientDataSet &it = m.cdsPreVendaItem ? *m.cdsPreVendaItem : MDVenda->cdsVendaItem;
    const QString numeroLancto = m.cdsPreVendaItem ? QStringLiteral("PVI_NUMLANCTO") : QStringLiteral("VIT_NUMLANCTO");
    std::pair<int, int> ultimo{0, 0};
    if (!it.Active())
        return ultimo;
    const int atual = it.RecNo();
    for (it.First(); !it.Eof(); it.Next()) {
        const int numero = int(it.FieldByName(numeroLancto).asInteger());
        if (numero > ultimo.second)
            ultimo = {int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()), numero};
    }
    if (atual > 0)
        it.setRecNo(atual);
    return ultimo;
}

// The main items a counter's guided sale ties its launches to, as one pair (the product whose
// steps these are, its item's launch number) per nesting level: a product launched on a step that
// has steps of its own opens a level, and the level closes once the steps on top belong to
// another product.
class PrincipaisPorNivel
{
public:
    PrincipaisPorNivel(const ModoVendaVO &m, int produto, int principal)
        : m_modo(m), m_ativo(m.PrincipalPorNivel && ativo("CFG_GRUPOTOUCHMULTINIVEL")), m_principal(principal)
    {
        m_pares.emplace_back(produto, principal);
        m_ultimo = ultimoLancado(m).second;
    }
    int Atual() const { return m_principal; }
    // After a step was answered and popped: `topo` is the step now on top (none when empty).
    void AposPasso(const TPilhaVO &vo)
    {
        if (!m_ativo)
            return;
        PassoVO topo;
        const bool haTopo = vo.ConsultarTopo(topo);
        const auto [produto, numero] = ultimoLancado(m_modo);
        // Only an item this step launched opens a level: a step left without a launch leaves the
        // sale's last item where it was, and that item must not become the main item of the steps
        // of the level above it.
        const bool novo = numero > m_ultimo;
        m_ultimo = std::max(m_ultimo, numero);
        if (novo && produto > 0 && VerificarVOProduto(produto, false, true)) {
            m_pares.emplace_back(haTopo ? topo.Produto : produto, numero);
            m_principal = numero;
        } else if (m_pares.size() > 1 && (!haTopo || m_pares.back().first != topo.Produto)) {
            // The main item's own level is never closed: the steps of its main product, which
            // come after its own, are tied to it too, and so are those that follow a nested level.
            m_pares.pop_back();
            m_principal = m_pares.back().second;
        }
    }

private:
    const ModoVendaVO &m_modo;
    const bool m_ativo;
    int m_principal;
    int m_ultimo = 0;
    std::vector<std::pair<int, int>> m_pares;
};

} // namespace

bool ExecutarVendaOrientada(ModoVendaVO &m, int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, Currency Qtde, TPilhaVO *Sugestoes)
{
    if (!ativo("CFG_GRUPOTOUCH"))
        return true;
    TPilhaVO &vo = MDVenda->VO;
    vo.Limpar();
    MDIdentity->bCancVO = false;
    // The product's own steps first, those of its main product after them.
    const int principal = produtoPrincipal(PRO_CODIGO);
    if (principal >= 1)
        (void)CVOProduto(principal, false, 0);
    (void)CVOProduto(PRO_CODIGO, false, 0);
    const GanchosVendaOrientada &g = GanchosVendaOrientada::instancia();
    PrincipaisPorNivel principais(m, PRO_CODIGO, VIT_NUMLANCTOPRINCIPAL);
    bool resultado = true;
    while (vo.Quantidade() > 0) {
        PassoVO topo;
        (void)vo.ConsultarTopo(topo); // not empty
        if (topo.Completo()) {
            (void)vo.Desempilhar(topo);
            continue;
        }
        if (topo.Tipo == QLatin1String("G")) {
            if (!g.PassoGrupo) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela da venda orientada ainda não está disponível neste terminal."));
                vo.Limpar();
                return false;
            }
            SaidaPassoVO saida;
            bool ok = true;
            if (!topo.Obrigatorio && m.gb_CombOrDescComb) {
                saida.pb_LancouSugestivo = false; // during a swap it is left for later, as with "Continuar"
                saida.pi_RetoQtdeLanc = topo.QtdeLancada;
            } else {
                ok = g.PassoGrupo({.Modo = &m, .PRO_CODIGO = topo.Produto, .LanctoObrigatorio = topo.Obrigatorio,
                                   .VIT_NUMLANCTOPRINC = principais.Atual(), .CVO_SEQUENCIA = topo.Sequencia,
                                   .Qtde = Qtde, .pi_ProdRefe = topo.ProdutoReferencia, .QtdeLancada = topo.QtdeLancada},
                                  saida);
            }
            // An optional step left open goes back as a suggestion of its main item with what is
            // still to choose: the quantity asked less what the screen says was launched on it.
            // Nothing of that rest is launched yet, so the suggestion starts from none launched
            // (else the next time would offer less than what is still open).
            const Currency resta = topo.QtdProduto - Currency(saida.pi_RetoQtdeLanc);
            if (ok && !topo.Obrigatorio && !saida.pb_LancouSugestivo && Sugestoes && resta > Currency()) {
                PassoVO sugestao = topo;
                sugestao.QtdProduto = resta;
                sugestao.QtdeLancada = 0;
                sugestao.pi_NumeLctoPrin = principais.Atual();
                Sugestoes->Empilhar(sugestao);
            }
            if (!ok) {
                vo.Limpar(); // the guided sale ends here (undone when the step was mandatory)
                resultado = false;
            } else {
                PassoVO feito;
                (void)vo.Desempilhar(feito);
                principais.AposPasso(vo);
            }
        } else {
            const bool ok = LancarProdutoVO(m, topo.ProdutoVO, Qtde, topo.QtdProduto, principais.Atual());
            if (ok) {
                PassoVO feito;
                (void)vo.Desempilhar(feito);
                principais.AposPasso(vo);
            } else {
                vo.Limpar();
                resultado = false;
            }
        }
        if (MDIdentity->bCancVO) {
            vo.Limpar();
            MDIdentity->bCancVO = false;
        }
        if (m.AtualizarTotal)
            m.AtualizarTotal();
        // The department tickets of what the steps launched go while the operator moves on to a
        // step that may be skipped, or once none is left.
        PassoVO proximo;
        if (ativo("CFG_BALDEPTOLANCTOITEM") && m.ImprimirDepto && MDVenda->cdsVendaItem.Active()
            && !MDVenda->cdsVendaItem.IsEmpty() && (!vo.ConsultarTopo(proximo) || !proximo.Obrigatorio))
            m.ImprimirDepto();
    }
    return resultado;
}

void LancSuge(ModoVendaVO &m, int pi_NumeLctoPrin, TPilhaVO &p_pilha)
{
    TPilhaVO deste, resto;
    (void)p_pilha.GeraPilhPeloNumeLctoPrin(pi_NumeLctoPrin, deste, resto);
    TPilhaVO &vo = MDVenda->VO;
    vo.Limpar();
    // Back in their own order, the lowest suggestion on top as it was pushed.
    PassoVO p;
    while (deste.Desempilhar(p))
        vo.Empilhar(p);
    // The main items the steps' launches are tied to: a product with steps of its own launched on
    // a step (multi-level touch groups) becomes the main item of the steps it brings, until they
    // are answered and the step that launched it comes back on top.
    std::vector<std::pair<int, int>> principais;
    int principal = pi_NumeLctoPrin;
    if (vo.ConsultarTopo(p))
        principais.emplace_back(p.Produto, pi_NumeLctoPrin);
    const bool multinivel = ativo("CFG_GRUPOTOUCHMULTINIVEL");
    const GanchosVendaOrientada &g = GanchosVendaOrientada::instancia();
    while (vo.Quantidade() > 0 && g.PassoGrupo) {
        PassoVO topo;
        (void)vo.ConsultarTopo(topo);
        SaidaPassoVO saida;
        const bool ok = g.PassoGrupo({.Modo = &m, .PRO_CODIGO = topo.Produto, .LanctoObrigatorio = topo.Obrigatorio,
                                      .VIT_NUMLANCTOPRINC = principal, .CVO_SEQUENCIA = topo.Sequencia,
                                      .Qtde = Currency(1), .pi_ProdRefe = topo.ProdutoReferencia,
                                      .QtdeLancada = topo.QtdeLancada, .pi_QtdeTotal = int(topo.QtdProduto.rounded())},
                                     saida);
        if (ok) {
            PassoVO agora;
            (void)vo.ConsultarTopo(agora);
            if (!agora.Obrigatorio && !saida.pb_LancouSugestivo) {
                // Left open again, as it now stands; a nested step keeps the main item its
                // launches were tied to, so that its mark shows on that item.
                if (agora.pi_NumeLctoPrin <= 0)
                    agora.pi_NumeLctoPrin = principal;
                resto.Empilhar(agora);
            }
            if (multinivel) {
                const auto [produto, numero] = ultimoLancado(m);
                if (produto > 0 && VerificarVOProduto(produto, false, false)) {
                    principais.emplace_back(produto, numero);
                    principal = numero;
                } else if (!principais.empty() && principais.back().first != topo.Produto) {
                    principais.pop_back();
                    if (!principais.empty())
                        principal = principais.back().second;
                }
            }
        }
        (void)vo.Desempilhar(topo);
        if (vo.ConsultarTopo(topo) && topo.Completo())
            (void)vo.Desempilhar(topo);
        // The department tickets go once the suggestions are answered.
        if (vo.Quantidade() == 0 && ativo("CFG_BALDEPTOLANCTOITEM") && m.ImprimirDepto && MDVenda->cdsVendaItem.Active()
            && !MDVenda->cdsVendaItem.IsEmpty())
            m.ImprimirDepto();
        if (m.AtualizarTotal)
            m.AtualizarTotal();
    }
    vo.Limpar();
    // The other main items' suggestions come back in their order, those saved again below them.
    p_pilha.Limpar();
    while (resto.Desempilhar(p))
        p_pilha.Empilhar(p);
}

TPilhaVO ObterProdSugeExclVO(ClientDataSet &p_cdsCupom)
{
    TPilhaVO pilha;
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_TROCARPRODUTOVO")) != QLatin1String("S") || !p_cdsCupom.Active()
        || !p_cdsCupom.hasField(QStringLiteral("NUMLANCTOPRINCIPAL")))
        return pilha;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return pilha;
    const auto inteiro = [](const ClientDataSet &c, const char *campo) { return int(c.FieldByName(QLatin1String(campo)).asInteger()); };
    const auto texto = [](const ClientDataSet &c, const char *campo) { return c.FieldByName(QLatin1String(campo)).asString(); };
    // The sale items by launch number: number, main number, mandatory flag and quantity.
    struct ItemVenda
    {
        int principal = 0;
        QString obrigatoria;
        Currency qtde;
    };
    std::map<int, ItemVenda> itens;
    for (it.First(); !it.Eof(); it.Next())
        itens[inteiro(it, "VIT_NUMLANCTO")] = {inteiro(it, "VIT_NUMLANCTOPRINCIPAL"), texto(it, "VIT_VOOBRIGATORIA"),
                                               it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency()};
    // The receipt rows by launch number, for the step read from a main item's row.
    struct LinhaCupom
    {
        int numero = 0, principal = 0, produtoVO = 0, sequencia = 0;
        bool excluir = false;
    };
    std::vector<LinhaCupom> linhas;
    const int atual = p_cdsCupom.RecNo();
    for (p_cdsCupom.First(); !p_cdsCupom.Eof(); p_cdsCupom.Next())
        linhas.push_back({inteiro(p_cdsCupom, "VIT_NUMLANCTO"), inteiro(p_cdsCupom, "NUMLANCTOPRINCIPAL"),
                          inteiro(p_cdsCupom, "PRO_CODIGOVO"), inteiro(p_cdsCupom, "SEQUENCIAVO"),
                          texto(p_cdsCupom, "ExcluirItem") == QLatin1String("S")});
    if (atual > 0)
        p_cdsCupom.setRecNo(atual);
    const auto linhaDe = [&linhas](int numero) -> const LinhaCupom * {
        const auto l = std::find_if(linhas.begin(), linhas.end(), [numero](const LinhaCupom &x) { return x.numero == numero; });
        return l == linhas.end() ? nullptr : &*l;
    };
    std::set<QString> vistas;
    for (const LinhaCupom &linha : linhas) {
        if (!linha.excluir)
            continue;
        const auto principal = itens.find(linha.principal);
        if (principal == itens.end())
            continue; // a main item, or one whose main item is gone
        // An item of an optional step answers for its main item's step.
        int examinado = linha.numero;
        const LinhaCupom *origem = &linha;
        if (principal->second.obrigatoria == QLatin1String("N")) {
            examinado = principal->first;
            origem = linhaDe(principal->first);
        }
        const auto item = itens.find(examinado);
        if (!origem || item == itens.end() || item->second.principal <= 0 || item->second.obrigatoria == QLatin1String("N"))
            continue;
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT GRT_CODIGO, PRO_CODIGOREF FROM CONFIGVENDAORIENTADA "
                                                 "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO AND CVO_SEQUENCIA = :SEQ"),
                                  ds, TMDDatabase::ibtAuxiliar,
                                  {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", origem->produtoVO}, {"SEQ", origem->sequencia}})
            != TMDDatabase::rsOk)
            return pilha; // told by the database layer
        if (ds->Eof())
            continue; // a fixed-product step's item, or a step no longer configured: nothing to choose
        const int grupo = int(ds->FieldByName(QStringLiteral("GRT_CODIGO")).asInteger());
        const int referencia = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREF")).asInteger());
        const QString chave = QStringLiteral("%1|%2|%3|%4").arg(examinado).arg(item->second.principal).arg(grupo).arg(origem->sequencia);
        if (!vistas.insert(chave).second)
            continue;
        PassoVO p;
        p.Produto = origem->produtoVO;
        p.Sequencia = origem->sequencia;
        p.Tipo = QStringLiteral("G");
        p.Grupo = grupo;
        p.Obrigatorio = false;
        p.QtdProduto = itens[linha.numero].qtde;
        p.Nivel = 1;
        p.ProdutoReferencia = referencia;
        p.pi_NumeLctoPrin = linha.principal;
        pilha.Empilhar(p);
    }
    return pilha;
}

int RetoProdAvulComb(int pi_Produto)
{
    const bool combo = VerificarVOProduto(pi_Produto, false, false);
    DataSetPtr ds;
    if (MDDatabase->Consultar(combo ? QStringLiteral("SELECT FIRST 1 PRO_CODIGOAVULSO AS PAR FROM RELPRODUTOAVULSOCOMBO "
                                                     "WHERE PRO_CODIGOCOMBO = :PRO ORDER BY PRO_CODIGOAVULSO")
                                    : QStringLiteral("SELECT FIRST 1 PRO_CODIGOCOMBO AS PAR FROM RELPRODUTOAVULSOCOMBO "
                                                     "WHERE PRO_CODIGOAVULSO = :PRO ORDER BY PRO_CODIGOCOMBO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"PRO", pi_Produto}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return 0;
    return int(ds->FieldByName(QStringLiteral("PAR")).asInteger());
}

int RetoGrupoTouchProd(int pi_Produto, int pi_PosiDataSeReto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT GRT_CODIGO FROM CADPRODUTOGRUPOTOUCH WHERE PRO_CODIGO = :PRO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"PRO", pi_Produto}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return 0;
    std::vector<int> grupos;
    for (ds->First(); !ds->Eof(); ds->Next())
        grupos.push_back(int(ds->FieldByName(QStringLiteral("GRT_CODIGO")).asInteger()));
    const bool dentro = pi_PosiDataSeReto >= 1 && pi_PosiDataSeReto <= int(grupos.size());
    return grupos[dentro ? size_t(pi_PosiDataSeReto - 1) : 0];
}

int RetoTotalGrupoTouchProd(int pi_Produto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPRODUTOGRUPOTOUCH WHERE PRO_CODIGO = :PRO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"PRO", pi_Produto}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());
}

} // namespace VendaOrientada
