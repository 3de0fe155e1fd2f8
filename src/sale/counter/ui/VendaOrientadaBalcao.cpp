#include "sale/counter/ui/VendaOrientadaBalcao.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/Composicao.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>
#include <optional>
#include <set>

namespace VendaOrientadaBalcao {

namespace {
// Set while an item is swapped for its counterpart (its optional steps become suggestions).
bool g_trocando = false;
} // namespace

ModoVendaVO Modo(const QString &ModoVenda, const QString &CorFundo, const QString &CorFundo2, const QString &CorFonte)
{
    TmdBalcao &bal = TmdBalcao::criar();
    const bool touch = ModoVenda != QLatin1String("D");
    if (touch && !bal.cdsCupom.Active())
        Untfuncoes::CriarListaCupom(bal.cdsCupom);
    ModoVendaVO m;
    m.TipoVenda = 1;
    m.sModoVenda = ModoVenda;
    m.bSistemaECF = bal.VendaFiscal(ModoVenda);
    m.cdsCupomVenda = touch ? &bal.cdsCupom : nullptr;
    m.memCupomVenda = touch ? nullptr : &bal.memCupom;
    m.InserirItem = [ModoVenda, CorFundo, CorFundo2, CorFonte](int produto, Currency qtde, int principal, const QString &obrigatoria,
                                                              int sequencia, int produtoVO) {
        TmdBalcao &b = TmdBalcao::criar();
        const QString codigo = QString::number(produto);
        Currency q = qtde;
        b.iPNI_NIVEL = 0;
        // A step's fixed product (no step number) names its code when its tax code is missing.
        if (!(sequencia == 0 ? b.CarregarProdutoVO(codigo, ModoVenda, q, CorFundo, CorFundo2, CorFonte)
                             : b.CarregarProduto(codigo, ModoVenda, q)))
            return InsercaoVO::Recusado;
        // The receipt row remembers the step that launched it (a later swap asks it again).
        b.gi_NumLancPrinAux = principal;
        b.gi_SequVOAux = sequencia;
        b.gi_CodiProdVOAux = produtoVO;
        b.gb_GrupObrig = obrigatoria == QLatin1String("S");
        const bool inserido = b.InserirItem(ModoVenda, codigo, qtde, principal, obrigatoria, b.sPRO_IMAGEM);
        b.gi_NumLancPrinAux = b.gi_SequVOAux = b.gi_CodiProdVOAux = 0;
        b.gb_GrupObrig = false;
        if (!inserido)
            return InsercaoVO::Falhou;
        ClientDataSet *lista = ModoVenda == QLatin1String("D") ? nullptr : &b.cdsCupom;
        // A refused observation was told; the item stays launched.
        (void)MDVenda->LancarObservacao(codigo, ModoVenda, b.PreVendaTerminal(), lista);
        return InsercaoVO::Inserido;
    };
    // A product that composes by itself, touched on a step, opens the counter's composition.
    m.Compor = [ModoVenda](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoBalcao::ComporNoPasso(produto, obrigatorio, principal, qtde, ModoVenda);
    };
    m.gb_CombOrDescComb = g_trocando;
    m.PrincipalPorNivel = true;
    m.ImprimirDepto = TmdBalcao::ganchos().ImprimirDepto.funcao();
    if (bal.PreVendaTerminal()) {
        m.cdsPreVendaItem = &TMDPreVenda::instancia().cdsPreVendaItem;
        m.CancelarPreVendaItem = [](const QString &USU_NOMEAut, const QDateTime &Hora) {
            TMDPreVenda::instancia().CancPreVendaItem(USU_NOMEAut, Hora, QStringLiteral("A"));
        };
    }
    m.AtualizarTotal = [] {
        TmdBalcao &b = TmdBalcao::criar();
        if (b.PreVendaTerminal())
            return;
        b.vTotBruto = MDVenda->TotalItem(b.iVEN_CONTROLE);
        b.lbVlrTotal = TmdBalcao::ValorTela(b.vTotBruto);
    };
    return m;
}

TPilhaVO &PilhaSugestiva()
{
    return TmdBalcao::criar().PilhaSugestiva;
}

void Registrar()
{
    GanchosVendaOrientada::instancia().TecladoQtde = [](int TipoVenda, Currency Atual) -> std::optional<Currency> {
        Currency q = Atual;
        if (!TfrmTouchQTDE::ExibirForm(TipoVenda, q, {}, {}, true) || q <= Currency())
            return std::nullopt;
        return q;
    };
    TmdBalcao::ganchos().VendaGuiada = [](int PRO_CODIGO, const QString &ModoVenda, Currency Qtde,
                                          const TmdBalcao::Ganchos::CoresLancamento &Cores) {
        TmdBalcao &bal = TmdBalcao::criar();
        ModoVendaVO m = Modo(ModoVenda, Cores.CorFundo, Cores.CorFundo2, Cores.CorFonte);
        // The main item is the one just launched.
        const int principal = bal.iVIT_NUMLANCTO - 1;
        TPilhaVO *sugestoes = ModoVenda == QLatin1String("TS") ? &PilhaSugestiva() : nullptr;
        return VendaOrientada::ExecutarVendaOrientada(m, PRO_CODIGO, principal, Qtde, sugestoes);
    };
}

namespace {

const QString kModoSugestoes = QStringLiteral("TS");

bool trocaAtiva()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_BALTROCARPRODUTOVO")).toUpper() == QLatin1String("S");
}

// The launch numbers on the touch receipt, and those marked for deletion.
std::set<int> numerosCupom(ClientDataSet &c, bool soMarcados)
{
    std::set<int> numeros;
    if (!c.Active())
        return numeros;
    const int atual = c.RecNo();
    for (c.First(); !c.Eof(); c.Next())
        if (!soMarcados || c.FieldByName(QStringLiteral("ExcluirItem")).asString() == QLatin1String("S"))
            numeros.insert(int(c.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
    if (atual > 0)
        c.setRecNo(atual);
    return numeros;
}

void marcar(ClientDataSet &c, const std::set<int> &numeros, bool sim)
{
    for (int numero : numeros)
        if (c.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero})) {
            c.Edit();
            c.setValue(QStringLiteral("ExcluirItem"), sim ? QStringLiteral("S") : QStringLiteral("N"));
            c.Post();
        }
}

} // namespace

bool TemSugestoes(int VIT_NUMLANCTO)
{
    return PilhaSugestiva().VeriPilhPeloNumeLctoPrin(VIT_NUMLANCTO);
}

void PedirSugestoes(int VIT_NUMLANCTO)
{
    ModoVendaVO m = Modo(kModoSugestoes);
    VendaOrientada::LancSuge(m, VIT_NUMLANCTO, PilhaSugestiva());
}

void RefazerSugestoes()
{
    TmdBalcao &bal = TmdBalcao::criar();
    ClientDataSet &it = MDVenda->cdsVendaItem;
    TPilhaVO &sugestoes = PilhaSugestiva();
    sugestoes.Limpar();
    if (!it.Active() || !bal.cdsCupom.Active() || !bal.cdsCupom.hasField(QStringLiteral("NUMLANCTOPRINCIPAL")))
        return;
    const auto inteiro = [](const ClientDataSet &c, const char *campo) { return int(c.FieldByName(QLatin1String(campo)).asInteger()); };
    // The sale's items (launch number, product, quantity) and the receipt's rows, in order.
    struct Item
    {
        int numero, produto;
        Currency qtde;
    };
    std::vector<Item> itens;
    for (it.First(); !it.Eof(); it.Next())
        itens.push_back({inteiro(it, "VIT_NUMLANCTO"), inteiro(it, "PRO_CODIGO"), it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency()});
    struct Linha
    {
        int numero, principal, produtoVO, sequencia;
    };
    std::vector<Linha> linhas;
    ClientDataSet &c = bal.cdsCupom;
    for (c.First(); !c.Eof(); c.Next())
        linhas.push_back({inteiro(c, "VIT_NUMLANCTO"), inteiro(c, "NUMLANCTOPRINCIPAL"), inteiro(c, "PRO_CODIGOVO"), inteiro(c, "SEQUENCIAVO")});
    const auto qtdeDe = [&itens](int numero) {
        for (const Item &i : itens)
            if (i.numero == numero)
                return i.qtde;
        return Currency();
    };
    // Every item's steps on the working stack, then read off it one by one.
    TPilhaVO &vo = MDVenda->VO;
    vo.Limpar();
    for (const Item &i : itens)
        (void)VendaOrientada::CVOProduto(i.produto, false, 0);
    std::set<int> usados; // the main items a step was matched to already
    PassoVO passo;
    while (vo.Desempilhar(passo)) {
        if (passo.Obrigatorio || passo.Tipo != QLatin1String("G"))
            continue;
        const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const Linha &l) {
            return l.principal > 0 && l.produtoVO == passo.Produto && l.sequencia == passo.Sequencia && !usados.count(l.principal);
        });
        if (linha == linhas.end()) {
            // Nothing answered the step: offered whole under an item of its product.
            const auto principal = std::find_if(itens.begin(), itens.end(), [&](const Item &i) {
                return i.produto == passo.Produto && !usados.count(i.numero);
            });
            if (principal == itens.end())
                continue;
            passo.pi_NumeLctoPrin = principal->numero;
            usados.insert(principal->numero);
            sugestoes.Empilhar(passo);
            continue;
        }
        // Answered in part: the rest of its quantity is offered.
        Currency lancado;
        for (auto l = linha; l != linhas.end(); ++l)
            if (l->principal == linha->principal && l->sequencia == linha->sequencia)
                lancado += qtdeDe(l->numero);
        usados.insert(linha->principal);
        if (lancado < passo.QtdProduto) {
            passo.QtdProduto = passo.QtdProduto - lancado;
            passo.pi_NumeLctoPrin = linha->principal;
            sugestoes.Empilhar(passo);
        }
    }
    it.Last();
    c.Last();
}

namespace {

// `Sugerir`: the steps of the guided items that go are offered again (not when the item was
// swapped for another option of its own step).
bool excluirMarcados(TmdBalcao &bal, bool semPerguntar, bool Sugerir = true)
{
    const std::set<int> antes = numerosCupom(bal.cdsCupom, false);
    TPilhaVO salvos = Sugerir ? VendaOrientada::ObterProdSugeExclVO(bal.cdsCupom) : TPilhaVO();
    if (!bal.ExcluirItensMarcados(kModoSugestoes, semPerguntar))
        return false;
    TPilhaVO &sugestoes = PilhaSugestiva();
    for (const PassoVO &p : salvos.Entradas())
        sugestoes.Empilhar(p);
    if (trocaAtiva()) {
        const std::set<int> depois = numerosCupom(bal.cdsCupom, false);
        for (int numero : antes)
            if (!depois.count(numero))
                sugestoes.ExclRegiPeloNumeLctoPrin(numero);
    }
    return true;
}

} // namespace

bool ExcluirItensMarcados()
{
    return excluirMarcados(TmdBalcao::criar(), false);
}

bool TrocandoPorContraparte()
{
    return g_trocando;
}

int Contraparte(int VIT_NUMLANCTO)
{
    if (!trocaAtiva())
        return 0;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return 0;
    const int atual = it.RecNo();
    const bool achou = it.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO});
    const int produto = achou ? int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()) : 0;
    if (atual > 0)
        it.setRecNo(atual);
    return produto > 0 ? VendaOrientada::RetoProdAvulComb(produto) : 0;
}

bool TrocarPorContraparte(int VIT_NUMLANCTO, const std::function<bool(int PRO_CODIGO)> &Lancar)
{
    TmdBalcao &bal = TmdBalcao::criar();
    const int par = Contraparte(VIT_NUMLANCTO);
    if (par <= 0 || !bal.bVendaAberta)
        return false;
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALNAOPERMITIREXCITEM"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de item."));
        return false;
    }
    // The item and the items its guided sale launched go together.
    std::set<int> trocados{VIT_NUMLANCTO};
    ClientDataSet &it = MDVenda->cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next())
        if (int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger()) == VIT_NUMLANCTO
            && it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S"))
            trocados.insert(int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
    it.Last();
    const int linhas = bal.cdsCupom.RecordCount();
    marcar(bal.cdsCupom, trocados, true);
    // A launch refused, or a guided sale given up halfway (its rows removed), adds no row.
    g_trocando = true;
    struct FimTroca
    {
        ~FimTroca() { g_trocando = false; }
    } fimTroca;
    (void)Lancar(par);
    if (bal.cdsCupom.RecordCount() <= linhas) {
        marcar(bal.cdsCupom, trocados, false);
        return false;
    }
    // Only the swapped rows are marked: a guided sale undone halfway removed its own rows.
    const std::set<int> marcados = numerosCupom(bal.cdsCupom, true);
    if (marcados != trocados) {
        bal.MarcarItensExclusao(false);
        marcar(bal.cdsCupom, trocados, true);
    }
    return excluirMarcados(bal, true);
}

namespace {

// The composition a sale item belongs to: its number, the composed product of its main item and
// the guided-sale principal its parts were launched under.
struct ComposicaoDoItem
{
    int VIT_COMPOSTO = 0;
    int PRO_CODIGO = 0;
    int VIT_NUMLANCTOPRINCIPAL = 0;
};

std::optional<ComposicaoDoItem> composicaoDoItem(int VIT_NUMLANCTO)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return std::nullopt;
    const int atual = it.RecNo();
    const auto inteiro = [&it](const char *campo) { return int(it.FieldByName(QLatin1String(campo)).asInteger()); };
    const auto ativo = [&it] { return it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S"); };
    ComposicaoDoItem r;
    if (it.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}) && ativo())
        r.VIT_COMPOSTO = inteiro("VIT_COMPOSTO");
    int principalItem = 0;
    if (r.VIT_COMPOSTO > 0)
        for (it.First(); !it.Eof(); it.Next()) {
            if (inteiro("VIT_COMPOSTO") != r.VIT_COMPOSTO || !ativo())
                continue;
            if (it.FieldByName(QStringLiteral("VIT_COMPOSTOPRINCIPAL")).asString() == QLatin1String("S")) {
                r.PRO_CODIGO = inteiro("PRO_CODIGO");
                principalItem = inteiro("VIT_NUMLANCTO");
            } else if (r.VIT_NUMLANCTOPRINCIPAL <= 0) {
                r.VIT_NUMLANCTOPRINCIPAL = inteiro("VIT_NUMLANCTOPRINCIPAL");
            }
        }
    if (atual > 0)
        it.setRecNo(atual);
    if (r.PRO_CODIGO <= 0)
        return std::nullopt;
    // A composition launched without parts: its parts go under its main item, as a launch ties them.
    if (r.VIT_NUMLANCTOPRINCIPAL <= 0)
        r.VIT_NUMLANCTOPRINCIPAL = principalItem;
    return r;
}

// The row is a part of a composition launched in a guided sale, or an item whose product composes
// by itself: its swap changes the composition's parts.
bool trocaComposicao(const ClientDataSet &Linha)
{
    const int numero = int(Linha.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    const bool parte = Linha.FieldByName(QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger() > 0
                       && Linha.FieldByName(QStringLiteral("COMPOSICAO")).asString() == QLatin1String("S");
    if (!parte) {
        ClientDataSet &it = MDVenda->cdsVendaItem;
        if (!it.Active())
            return false;
        const int atual = it.RecNo();
        const int produto = it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero})
                                ? int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()) : 0;
        if (atual > 0)
            it.setRecNo(atual);
        if (produto <= 0 || !TMDComposicao::VerificarProdutoComposicaoAuto(produto))
            return false;
    }
    return composicaoDoItem(numero).has_value();
}

bool trocarComposicao(TmdBalcao &bal, int VIT_NUMLANCTO)
{
    const std::optional<ComposicaoDoItem> comp = composicaoDoItem(VIT_NUMLANCTO);
    if (!comp)
        return false;
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALNAOPERMITIREXCITEM"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de item."));
        return false;
    }
    std::vector<int> retirados;
    if (!ComposicaoBalcao::TrocarComposicao(comp->PRO_CODIGO, comp->VIT_NUMLANCTOPRINCIPAL, comp->VIT_COMPOSTO, retirados))
        return false;
    if (retirados.empty())
        return true;
    // The parts taken off on the screen go without questions, and their steps are not offered again.
    bal.MarcarItensExclusao(false);
    marcar(bal.cdsCupom, std::set<int>(retirados.begin(), retirados.end()), true);
    return excluirMarcados(bal, true, false);
}

} // namespace

bool PodeTrocarItemVO(const ClientDataSet &Linha)
{
    if (!trocaAtiva() || !Linha.Active() || !Linha.hasField(QStringLiteral("NUMLANCTOPRINCIPAL")))
        return false;
    if (trocaComposicao(Linha))
        return true;
    if (Linha.FieldByName(QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger() <= 0
        || Linha.FieldByName(QStringLiteral("COMPOSICAO")).asString() == QLatin1String("S"))
        return false;
    const qint64 numero = Linha.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger();
    // An item other items hang under (a nested guided sale) is not swapped on its own.
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return false;
    const int atual = it.RecNo();
    bool principal = false;
    for (it.First(); !it.Eof() && !principal; it.Next())
        principal = it.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger() == numero;
    if (atual > 0)
        it.setRecNo(atual);
    return !principal;
}

bool TrocarItemVO(int VIT_NUMLANCTO)
{
    TmdBalcao &bal = TmdBalcao::criar();
    ClientDataSet &c = bal.cdsCupom;
    if (!bal.bVendaAberta || !c.Active() || !c.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}) || !PodeTrocarItemVO(c))
        return false;
    // A composition's part, or its main item: the composition opens again on its parts.
    if (trocaComposicao(c))
        return trocarComposicao(bal, VIT_NUMLANCTO);
    const int principal = int(c.FieldByName(QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger());
    const int produtoVO = int(c.FieldByName(QStringLiteral("PRO_CODIGOVO")).asInteger());
    const int sequencia = int(c.FieldByName(QStringLiteral("SEQUENCIAVO")).asInteger());
    if (produtoVO <= 0 || sequencia <= 0)
        return false;
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALNAOPERMITIREXCITEM"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de item."));
        return false;
    }
    // The step that launched the item, read again; a fixed-product step has nothing to choose.
    TPilhaVO &vo = MDVenda->VO;
    vo.Limpar();
    (void)VendaOrientada::CVOProduto(produtoVO, false, sequencia);
    PassoVO passo;
    const bool achou = vo.ConsultarTopo(passo);
    vo.Limpar();
    if (!achou || passo.Tipo != QLatin1String("G"))
        return false;
    const GanchosVendaOrientada &g = GanchosVendaOrientada::instancia();
    if (!g.PassoGrupo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela da venda orientada ainda não está disponível neste terminal."));
        return false;
    }
    // The same quantity is chosen again, under the same main item.
    int qtde = 1;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (it.Active() && it.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}))
        qtde = std::max(1, int(it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency().truncated()));
    it.Last();
    const std::set<int> trocado{VIT_NUMLANCTO};
    marcar(c, trocado, true);
    const int linhas = c.RecordCount();
    ModoVendaVO m = Modo(kModoSugestoes);
    SaidaPassoVO saida;
    (void)g.PassoGrupo({.Modo = &m, .PRO_CODIGO = produtoVO, .LanctoObrigatorio = passo.Obrigatorio, .VIT_NUMLANCTOPRINC = principal,
                        .CVO_SEQUENCIA = sequencia, .Qtde = Currency(1), .pi_ProdRefe = passo.ProdutoReferencia,
                        .pb_TrocProdVO = true, .pi_QtdeTotal = qtde},
                       saida);
    // The screen left without a choice adds no row: the item stays as it was.
    if (c.RecordCount() <= linhas) {
        marcar(c, trocado, false);
        return false;
    }
    if (numerosCupom(c, true) != trocado) {
        bal.MarcarItensExclusao(false);
        marcar(c, trocado, true);
    }
    return excluirMarcados(bal, true, false);
}

} // namespace VendaOrientadaBalcao
