#include "sale/card/ui/TfrmTLGCartao.h"

#include "core/ParteAtual.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/model/RegrasLancamento.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/SaidaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/ComposicaoCartao.h"
#include "sale/card/ui/PecasCartao.h"
#include "sale/card/ui/TfrmTouchConsCartao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/model/FidelidadeVenda.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using PecasTouchVenda::rotulo;
using RegrasGarcom::Botao;

namespace {

const QString kTG = QStringLiteral("TG");

TmdCartao &cartaoGarcom()
{
    return TmdCartao::criar();
}

// The bar: the waiter terminals' common buttons with this window's own, in the order laid out.
std::vector<Botao> botoesCartao()
{
    const std::vector<Botao> proprios = {
        {"btnArea", QStringLiteral("Alterar Área"), Qt::Key_F11, QStringLiteral("F11")},
        {"btnImpConferencia", QStringLiteral("Conferência"), Qt::Key_F8, QStringLiteral("F8")},
        {"btLancarOutroCartao", QStringLiteral("Lançar Outro Cartão"), Qt::Key_F10, QStringLiteral("F10")},
        {"btFechar", QStringLiteral("Fechar"), Qt::Key_F7, QStringLiteral("F7")},
    };
    return RegrasGarcom::Barra({"btLanctoCodigo", "btExcluir", "btCombinar", "btCompor", "btnArea", "btConsLancto",
                                "btnImpConferencia", "btnInformacoes", "btObservacao", "btLancarOutroCartao", "btFechar",
                                "btnProducaoMarcha", "btnLiberarProdutosEspera", "btnProdEspera"},
                               proprios);
}

bool conferenciaLiberada()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_TLGEMITECONFERENCIA")) == QLatin1String("S");
}

// Whether the card's sale has items that were not cancelled (this visit's or earlier ones).
bool vendaComItens()
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return false;
    const bool filtrado = itens.Filtered();
    itens.setFiltered(false);
    bool achou = false;
    for (itens.First(); !achou && !itens.Eof(); itens.Next())
        achou = itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S");
    itens.setFiltered(filtrado);
    itens.First();
    return achou;
}

} // namespace

TfrmTLGCartao::TfrmTLGCartao(QWidget *parent) : TelaGarcom("frmTLGCartao", QStringLiteral("Movimentação de Cartão"), tvCartao, parent)
{
    // A guided step's product that composes by itself is composed here before it is launched.
    cartaoGarcom().ComporPasso = [this](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoCartao::ComporNoPasso(cartaoGarcom(), {.cdsCupom = &cdsCupom}, kTG, produto, obrigatorio, principal, qtde);
    };
    QGridLayout *topo = cabecalho();
    topo->addWidget(rotulo(this, QStringLiteral("Cartão:"), nullptr, 9, false), 0, 0);
    topo->addWidget(rotulo(this, QStringLiteral("Ctrl.:"), nullptr, 9, false), 0, 1);
    topo->addWidget(rotulo(this, QStringLiteral("Abert.:"), nullptr, 9, false), 0, 2);
    lbCartao = rotulo(this, QString(), "lbCartao", 18, true);
    lbControle = rotulo(this, QString(), "lbControle", 14, true);
    lbHRAbertura = rotulo(this, QString(), "lbHRAbertura", 14, true);
    topo->addWidget(lbCartao, 1, 0);
    topo->addWidget(lbControle, 1, 1);
    topo->addWidget(lbHRAbertura, 1, 2);
    auto *area = new QHBoxLayout;
    lblLegendaArea = rotulo(this, QString(), "lblLegendaArea", 10, false);
    lblArea = rotulo(this, QString(), "lblArea", 10, true);
    area->addWidget(lblLegendaArea);
    area->addSpacing(4);
    area->addWidget(lblArea, 1);
    topo->addLayout(area, 2, 0, 1, 3);

    montarBotoes(botoesCartao(), 7);
    aoClicar("btnProdEspera", [this] {
        PecasCartao::ExibirProdutosEspera(cartaoGarcom(), kTG);
        atualizar();
    });
    aoClicar("btConsLancto", [] {
        MDVenda->VO.Limpar();
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             cartaoGarcom().iVEN_CONTROLE);
    });
    aoClicar("btObservacao", [this] {
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().MenuObservacao, {true, QStringLiteral("A observação")}, &cdsCupom);
        atualizar();
    });
    aoClicar("btnLiberarProdutosEspera", [this] {
        ClientDataSet &itens = MDVenda->cdsVendaItem;
        if (itens.Active())
            for (itens.First(); !itens.Eof(); itens.Next())
                if (itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString().trimmed() == QLatin1String("S")) {
                    itens.Edit();
                    itens.setValue(QStringLiteral("VIT_ESPERAPROD"), QStringLiteral("N"));
                    itens.Post();
                    cartaoGarcom().bAlterado = true;
                }
        atualizar();
    });
    aoClicar("btnArea", [this] { alterarArea(); });
    aoClicar("btnImpConferencia", [this] { conferencia(); });
    aoClicar("btFechar", [this] { deixarCartao(true); });
    aoClicar("btLancarOutroCartao", [this] { deixarCartao(false); });
}

bool TfrmTLGCartao::ExibirForm(qint64 iCAR_CODIGO, QChar cModo_Venda, bool *pb_Sair)
{
    if (pb_Sair)
        *pb_Sair = false;
    (void)MDVenda->InicVariRestProd(); // the opening time of the sale, for the product hour rule
    TmdCartao &m = cartaoGarcom();
    // The card's sale never goes to the fiscal printer on this window.
    m.bSistemaECF = false;
    m.sVEN_NUMSERIE.clear();
    PecasCartao::IniciarVisita(m);
    bool exibido = false;
    {
        TfrmTLGCartao frm;
        frm.setWindowState(Qt::WindowFullScreen);
        frm.cModoVenda = cModo_Venda;
        if (frm.SelecionarCartao(iCAR_CODIGO)) {
            m.CarregarConfiguracoesTela();
            frm.mostrarCabecalho();
            frm.ConfigurarBotoes();
            frm.Mostrar();
            // The promotional coupons where the programme asks for them as a card is taken up;
            // their products go onto the card.
            FidelidadeVenda::CuponsAutomaticos(FidelidadeVenda::VendaDoModulo(m, int(tvCartao), kTG, true));
            frm.atualizar();
            frm.exec();
            exibido = true;
            if (pb_Sair)
                *pb_Sair = frm.ub_Sair;
        }
    }
    // The coupons typed for this card and not launched are not kept for the next one.
    TmdCartao::LimparCuponsFidelidade();
    MDIdentity->gb_GerouHoraAberVend = false;
    return exibido;
}

bool TfrmTLGCartao::SelecionarCartao(qint64 iCAR_CODIGO)
{
    TmdCartao &m = cartaoGarcom();
    TmdCartao::VendaCartaoConsultada v;
    if (!PecasCartao::Selecionar(m, iCAR_CODIGO, v, m_area->CodigoAberto() && m_area->isEnabled()))
        return false;
    cdsCupom.EmptyDataSet();
    if (v.VEN_SITUACAO != QLatin1String("A") && !m.NovaVenda(kTG)) {
        // A card whose sale cannot be created is not worked on: nothing would be stored.
        m.LiberarCartao();
        m.InicializarVenda(kTG);
        return false;
    }
    // The next item follows every item row of the sale, cancelled ones included.
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    const bool filtrado = itens.Filtered();
    itens.setFiltered(false);
    int ultimo = 0, ultimoF = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ultimo = std::max<int>(ultimo, int(itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
        ultimoF = std::max<int>(ultimoF, int(itens.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger()));
    }
    itens.setFiltered(filtrado);
    m.iVIT_NUMLANCTO = ultimo + 1;
    m.iVIT_NUMLANCTOF = ultimoF + 1;
    primeiroItem = m.iVIT_NUMLANCTO;
    m.bModoLancto = true;
    atualizar();
    return true;
}

// The card's area on the touch keyboard (numeric when the store's areas are numbers), or in the
// information box while the code pad is open on a keyboard terminal.
bool TfrmTLGCartao::perguntarArea()
{
    return PecasCartao::PerguntarArea(cartaoGarcom(), m_area->CodigoAberto() && m_area->isEnabled());
}

void TfrmTLGCartao::alterarArea()
{
    TmdCartao &m = cartaoGarcom();
    if (!botao("btnArea")->isEnabled() || !perguntarArea())
        return;
    PecasCartao::GravarArea(m);
    lblArea->setText(m.sVCA_AREA);
}

void TfrmTLGCartao::mostrarCabecalho()
{
    PecasCartao::MostrarCabecalho(cartaoGarcom(), {lbCartao, lbControle, lbHRAbertura, lblLegendaArea, lblArea});
}

void TfrmTLGCartao::atualizar()
{
    TmdCartao &m = cartaoGarcom();
    int numero = m.iVIT_NUMLANCTO, numeroF = m.iVIT_NUMLANCTOF;
    atualizarCupom(m.iVEN_CONTROLE, numero, numeroF); // the numbering stays the module's own
    ConfigurarBotoes();
}

void TfrmTLGCartao::ConfigurarBotoes()
{
    const TmdCartao &m = cartaoGarcom();
    for (const char *nome : {"btConsLancto", "btLanctoCodigo", "btCombinar", "btCompor"})
        botao(nome)->setEnabled(m.bVendaAberta);
    // With the earlier visits' items deletable, the button is on as soon as the sale has any.
    botao("btExcluir")->setEnabled((m.bVendaAberta && !cupomVazio()) || (RegrasGarcom::ItensAnteriores() && vendaComItens()));
    botao("btObservacao")->setEnabled(m.bVendaAberta && !cupomVazio());
    botao("btnImpConferencia")->setEnabled(conferenciaLiberada());
}

// A tile names its price level (sold at that level's price); a typed code, 0.
bool TfrmTLGCartao::lancar(const QString &codigo, int nivel)
{
    TmdCartao &m = cartaoGarcom();
    if (!m.bModoLancto || lblQtde->text().isEmpty())
        return false;
    // A product that opens its composition when sold is launched by the composition screen.
    if (const int produto = codigo.toInt(); produto > 0 && Untfuncoes::VerificarChamadaComposicao(produto))
        return comporProduto(produto);
    Currency q = rQtde;
    // The sub-product dialog: the keyboard one for a code typed on the code panel, the touch one
    // for a tile or the digit dialog.
    if (!m.CarregarProduto(codigo, m_area->CodigoAberto() ? QStringLiteral("N") : QStringLiteral("TS"), q, nivel, false))
        return false;
    // This terminal's launch rules (no tax-code refusal: its fiscal flag is off): the entry refuses
    // an accompaniment and reads the scale, and a product found that composes by itself composes;
    // the card's hours are checked once the quantity is known.
    const LancamentoTela::RegrasTela regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::CartaoGarcom);
    const ResultadoRegrasLancamento r =
        LancamentoTela::AplicarTouch(m, regras.Entrada, [this](int produto) { return comporProduto(produto); });
    if (!r)
        return false;
    if (r.LancadoPelaComposicao)
        return true;
    if (!PecasTouchVenda::QtdeLancto(rQtde, q, m.bEtiqueta, m.bPRO_BALANCA, m.bPRO_QTDEFRACIONADA, int(tvCartao), m.sPRO_DESCRICAO,
                                     m.sPRO_UNIDADE, LancamentoTela::PesoLido(r), false))
        return false;
    mostrarQtde();
    if (rQtde > Currency() && !LancamentoTela::AplicarAposQtde(m, regras))
        return false;
    if (!RegrasGarcom::ValidarLanctoTerminal(regras.Regras, rQtde))
        return false;
    // A card whose sale is not open (its creation failed as the card was chosen) gets it now.
    if (!m.bVendaAberta && !m.NovaVenda(kTG))
        return false;
    if (m.iVEN_CONTROLE < 1 || m.iVCA_CONTROLE < 1)
        return false;
    // The mandatory observation in the keyboard dialog while the code panel is shown.
    const QString modoObservacao = m_area->CodigoAberto() ? QStringLiteral("D") : QStringLiteral("TS");
    const bool lancou = m.LanctoItem(m.iPRO_CODIGO, kTG, rQtde, QStringLiteral("N"), gs_ItemEspeProd, modoObservacao);
    if (lancou) {
        rQtde = Currency(1);
        mostrarQtde();
        AposLancamento(regras.Regras, RecursosLancamentoVenda()); // the combos stay pending with the card
    }
    m.iPNI_NIVEL = 0;
    atualizar();
    return lancou;
}

// "Confirmar Exclusão": the marked items go with their companions; a supervisor is asked for items
// of earlier visits when the store wants it. A refusal was told and the marks removed.
void TfrmTLGCartao::excluirMarcados()
{
    (void)ComposicaoCartao::ExcluirMarcados(cartaoGarcom(), cdsCupom, true, primeiroItem);
    atualizar();
}

// "Compor Produto" (0: the product chosen on the composition screen) or a product composed when
// sold, with the pending quantity.
TfrmTLGCartao::~TfrmTLGCartao()
{
    if (TmdCartao *m = TmdCartao::instancia())
        m->ComporPasso = nullptr;
}

bool TfrmTLGCartao::comporProduto(int produto)
{
    const bool composto = ComposicaoCartao::Compor(cartaoGarcom(), {.cdsCupom = &cdsCupom}, kTG, rQtde, produto);
    if (composto)
        rQtde = Currency(1);
    mostrarQtde();
    atualizar();
    return composto;
}

// "Produto Combinado": on a keyboard waiter terminal the combination screen shows its keys.
void TfrmTLGCartao::combinar()
{
    if (!botao("btCombinar")->isEnabled())
        return;
    (void)ComposicaoCartao::Combinar(cartaoGarcom(), {.cdsCupom = &cdsCupom}, kTG, !bTouch); // a refusal was told
    atualizar();
}

// "Conferência": the card's bill printed; unless the store closes cards at once, the conference
// stored the card and released it, which ends the visit.
void TfrmTLGCartao::conferencia()
{
    MDVenda->VO.Limpar();
    if (!botao("btnImpConferencia")->isEnabled())
        return;
    const bool impresso = cartaoGarcom().EmitirConferenciaCartao(kTG);
    // A conference that ended the card (its sale cancelled in the homologation mode) leaves it too.
    if (impresso && (MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) != QLatin1String("S")
                     || !cartaoGarcom().bVendaAberta)) {
        encerrarVisita();
        TfrmTouchConsCartao::AtualizarConsulta();
        done(QDialog::Accepted);
        return;
    }
    ConfigurarBotoes();
}

// "Fechar" and "Lançar Outro Cartão": the card stored open and released under the frozen screen.
// "Fechar" leaves the card screens altogether; "Lançar Outro Cartão" goes back for the next card.
void TfrmTLGCartao::deixarCartao(bool sairDasTelas)
{
    TmdCartao &m = cartaoGarcom();
    bool guardado = true;
    congelado([&m, &guardado] {
        MDVenda->VO.Limpar();
        if (m.bVendaAberta)
            guardado = SaidaCartao::GuardarAberto(m);
    });
    encerrarVisita();
    // A store that failed (told, its launches dropped) does not keep the window on the card: the
    // module has already let the card go and closed its sale, so another terminal may hold the card
    // by now, launches made here would land on a card this terminal no longer holds, and the list
    // would show dropped items as launched. "Fechar" then goes back to the screen that opened the
    // card, where the waiter chooses it again and launches the items anew, as the message asks.
    ub_Sair = sairDasTelas && guardado;
    if (!ub_Sair)
        TfrmTouchConsCartao::AtualizarConsulta();
    done(QDialog::Accepted);
}

void TfrmTLGCartao::encerrarVisita()
{
    TmdCartao &m = cartaoGarcom();
    m.bModoLancto = false;
    m.bVendaAberta = false;
    m.InicializarVenda(kTG);
    cdsCupom.EmptyDataSet();
    m_encerrado = true;
}

// A close that no button asked for stores nothing; the next opening drops what it left pending.
void TfrmTLGCartao::reject()
{
    if (!m_encerrado)
        MDVenda->VO.Limpar();
    QDialog::reject();
}
