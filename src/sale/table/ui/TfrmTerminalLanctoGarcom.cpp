#include "sale/table/ui/TfrmTerminalLanctoGarcom.h"

#include "cash/TMDCaixa.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/ParteAtual.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/TransferenciaMesa.h"
#include "sale/table/VisitaMesa.h"
#include "sale/table/ui/ComposicaoMesa.h"
#include "sale/table/ui/TfrmMenuTransferencia.h"
#include "sale/table/ui/TfrmProdutoEspera.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using PecasTouchVenda::rotulo;
using RegrasGarcom::Botao;

namespace {

const QString kT = QStringLiteral("T");

bool garcomConfigS(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String("S");
}

TmdMesa &mesaGarcom()
{
    return TmdMesa::criar();
}

// The bar: the waiter terminals' common buttons with this screen's own, in the order laid out.
std::vector<Botao> botoesMesa()
{
    const std::vector<Botao> proprios = {
        {"btFinaliza", QStringLiteral("Finalizar Venda"), Qt::Key_F5, QStringLiteral("F5")},
        {"btQtdeCliente", QStringLiteral("Qtd Cliente"), Qt::Key_F8, QStringLiteral("F8")},
        {"btLancarOutraMesa", QStringLiteral("Lançar Outra Mesa"), Qt::Key_F10, QStringLiteral("F10")},
        {"btTransferenciaTLG", QStringLiteral("Transferência"), Qt::Key_F11, QStringLiteral("F11")},
        {"btFinalizar", QStringLiteral("Sair [F7]"), Qt::Key_F7, QStringLiteral("F7"), false, true},
    };
    return RegrasGarcom::Barra({"btLanctoCodigo", "btExcluir", "btCombinar", "btCompor", "btFinaliza", "btConsLancto",
                                "btQtdeCliente", "btnInformacoes", "btObservacao", "btLancarOutraMesa", "btTransferenciaTLG",
                                "btFinalizar", "btnProducaoMarcha", "btnLiberarProdutosEspera", "btnProdEspera"},
                               proprios);
}

} // namespace

TfrmTerminalLanctoGarcom::TfrmTerminalLanctoGarcom(QWidget *parent)
    : TelaGarcom("frmTerminalLanctoGarcom", QStringLiteral("Movimentação de Mesa"), tvMesa, parent)
{
    // A guided step's product that composes by itself is composed here before it is launched.
    mesaGarcom().ComporPasso = [this](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoMesa::ComporNoPasso(mesaGarcom(), {.cdsCupom = &cdsCupom}, produto, obrigatorio, principal, qtde);
    };
    QGridLayout *topo = cabecalho();
    topo->addWidget(rotulo(this, QStringLiteral("Mesa"), nullptr, 9, false), 0, 0);
    topo->addWidget(rotulo(this, QStringLiteral("Controle"), nullptr, 9, false), 0, 1);
    topo->addWidget(rotulo(this, QStringLiteral("Abertura"), nullptr, 9, false), 0, 2);
    lbMesa = rotulo(this, QString(), "lbMesa", 18, true);
    lbControle = rotulo(this, QString(), "lbControle", 14, true);
    lbHRAbertura = rotulo(this, QString(), "lbHRAbertura", 14, true);
    topo->addWidget(lbMesa, 1, 0);
    topo->addWidget(lbControle, 1, 1);
    topo->addWidget(lbHRAbertura, 1, 2);
    lblArea = rotulo(this, QString(), "lblArea", 10, true);
    topo->addWidget(lblArea, 3, 0, 1, 3);
    m_posicao = new QWidget(this);
    auto *hp = new QHBoxLayout(m_posicao);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(rotulo(m_posicao, QStringLiteral("Posição:"), "lblLegendaPosicao", 10, false));
    // The raising button is spbDecPosicao and the lowering one spbIncPosicao, as the form names them.
    auto *sobe = new QPushButton(QStringLiteral("+ 1"), m_posicao);
    sobe->setObjectName(QStringLiteral("spbDecPosicao"));
    lblPosicao = rotulo(m_posicao, QStringLiteral("1"), "lblPosicao", 12, true);
    auto *desce = new QPushButton(QStringLiteral("- 1"), m_posicao);
    desce->setObjectName(QStringLiteral("spbIncPosicao"));
    hp->addWidget(desce);
    hp->addWidget(lblPosicao);
    hp->addWidget(sobe);
    topo->addWidget(m_posicao, 2, 0, 1, 3);
    auto posicao = [this](int passo) {
        if (!garcomConfigS("CFG_MESPOSICAOCLI"))
            return;
        TmdMesa &m = mesaGarcom();
        m.iPosicaoCli = qBound(1, m.iPosicaoCli + passo, 1000);
        lblPosicao->setText(QString::number(m.iPosicaoCli));
    };
    connect(sobe, &QPushButton::clicked, this, [posicao] { posicao(1); });
    connect(desce, &QPushButton::clicked, this, [posicao] { posicao(-1); });

    montarBotoes(botoesMesa(), 6);
    // Deleting leaves the production buttons and the information toggle as they were.
    BotoesForaDaExclusao({"btExcluir", "btCombinar", "btCompor", "btFinaliza", "btLanctoCodigo", "btQtdeCliente",
                          "btTransferenciaTLG", "btObservacao", "btFinalizar", "btConsLancto", "btLancarOutraMesa"});
    aoClicar("btConsLancto", [] {
        MDVenda->VO.Limpar();
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             mesaGarcom().iVEN_CONTROLE);
    });
    aoClicar("btQtdeCliente", [] {
        MDVenda->VO.Limpar();
        mesaGarcom().AlterarQtdeCliente(kT);
    });
    aoClicar("btObservacao", [this] {
        if (cupomVazio()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
            return;
        }
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().MenuObservacao, {true, QStringLiteral("A observação")}, &cdsCupom);
        atualizar();
    });
    aoClicar("btnLiberarProdutosEspera", [this] {
        VisitaMesa::LiberarProdutosEspera(mesaGarcom());
        atualizar();
    });
    aoClicar("btnProdEspera", [this] {
        if (!MDVenda->cdsVendaItem.Active() || MDVenda->cdsVendaItem.IsEmpty())
            return;
        TfrmProdutoEspera::ExibirForm(QStringLiteral("TS"));
        atualizar();
    });
    aoClicar("btFinalizar", [this] { sair(); });
    aoClicar("btLancarOutraMesa", [this] { lancarOutraMesa(); });
    aoClicar("btFinaliza", [this] { finalizar(); });
    aoClicar("btTransferenciaTLG", [this] { transferir(); });
    // The coupon tile: the promotional coupons typed for the table, their products launched on it.
    m_area->AoTocarFuncao([this](int funcao) {
        if (funcao != ProdutosTouch::kFuncaoCupomFidelidade)
            return;
        mesaGarcom().CuponsGrupo(kT);
        atualizar();
    });

    // The sale of this window never goes to the fiscal printer.
    TmdMesa &m = mesaGarcom();
    m.bSistemaECF = false;
    m.sCFG_MESAQTDECLI = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLI")).left(1);
    m.sCFG_MESAQTDECLIMOMENTO = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLIMOMENTO")).left(1);
    bCFG_TLGTRANSFERIRMESA = garcomConfigS("CFG_TLGTRANSFERIRMESA");
    m_posicao->setVisible(garcomConfigS("CFG_MESPOSICAOCLI"));
    ConfigurarBotoes();
}

// The buttons the settings keep off: "Finalizar Venda" by CFG_TLGFECHARMESA, "Transferência" by
// CFG_TLGTRANSFERIRMESA, "Produto Combinado" unless CFG_COMBPRODQTDMAX is above 1.
void TfrmTerminalLanctoGarcom::ConfigurarBotoes()
{
    botao("btFinaliza")->setEnabled(garcomConfigS("CFG_TLGFECHARMESA"));
    botao("btTransferenciaTLG")->setEnabled(bCFG_TLGTRANSFERIRMESA);
    botao("btCombinar")->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1);
}

void TfrmTerminalLanctoGarcom::preencherCabecalho()
{
    const TmdMesa &m = mesaGarcom();
    lbMesa->setText(VisitaMesa::TextoMesa(m));
    // An expanded area has a label of its own.
    const bool expandida = garcomConfigS("CFG_MESAREA") && garcomConfigS("CFG_MESAREAEXPANDIDA");
    lblArea->setVisible(expandida);
    lblArea->setText(expandida ? m.sMESA_AREA : QString());
    lbControle->setText(m.iVME_CONTROLE > 0 ? QString::number(m.iVME_CONTROLE) : QString());
    lbHRAbertura->setText(m.dtVME_HRABERTURA.isValid() ? m.dtVME_HRABERTURA.toString(QStringLiteral("HH:mm")) : QString());
    lblPosicao->setText(QString::number(m.iPosicaoCli));
}

void TfrmTerminalLanctoGarcom::atualizar()
{
    TmdMesa &m = mesaGarcom();
    atualizarCupom(m.iVEN_CONTROLE, m.iVIT_NUMLANCTO, m.iVIT_NUMLANCTOF);
}

bool TfrmTerminalLanctoGarcom::Executar()
{
    TmdMesa &m = mesaGarcom();
    TfrmTerminalLanctoGarcom frm;
    frm.setWindowState(Qt::WindowFullScreen);
    m.bModoLancto = true;
    frm.preencherCabecalho();
    // The items already on the table stay as they are; the list shows what this visit launches.
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    int ultimo = 0;
    if (itens.Active()) {
        const bool filtrado = itens.Filtered();
        itens.setFiltered(false);
        for (itens.First(); !itens.Eof(); itens.Next())
            ultimo = std::max<int>(ultimo, int(itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
        itens.setFiltered(filtrado);
    }
    m.iVIT_NUMLANCTO = std::max(m.iVIT_NUMLANCTO, ultimo + 1);
    frm.primeiroItem = m.iVIT_NUMLANCTO;
    frm.atualizar();
    frm.Mostrar();
    // Once the window is up: the coupon screen, when the programme opens it by itself for tables,
    // and the coupons' products launched.
    QTimer::singleShot(0, &frm, [&frm, &m] {
        m.CuponsAutomaticos(kT);
        frm.atualizar();
    });
    frm.exec();
    MDIdentity->gb_GerouHoraAberVend = false;
    return frm.bLancarOutraMesa;
}

bool TfrmTerminalLanctoGarcom::lancar(const QString &codigo, int nivel)
{
    TmdMesa &m = mesaGarcom();
    if (!m.bModoLancto)
        return false;
    // A product that opens its composition when sold is launched by the composition screen.
    if (const int produto = codigo.toInt(); produto > 0 && Untfuncoes::VerificarChamadaComposicao(produto))
        return comporProduto(produto);
    Currency q = rQtde;
    // The sub-product dialog: the keyboard one for a code typed on the code panel, the touch one
    // for a tile or the digit dialog.
    if (!m.CarregarProduto(codigo, m_area->CodigoAberto() ? QStringLiteral("N") : QStringLiteral("TS"), q, nivel, false))
        return false;
    // This terminal's launch rules: the entry refuses an accompaniment and reads the scale; a code
    // typed on the code panel of an electronic-invoice terminal needs its tax code; the table's
    // hours are checked once the quantity is known.
    const LancamentoTela::RegrasTela regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::MesaGarcom, false, m_area->CodigoAberto());
    // A product found that composes by itself (a bar code or a sub-product may name one) composes
    // once the entry's checks let it be sold; a confirmed composition launched it as its main item
    // already, so it is not launched again on its own (it would be charged twice).
    const ResultadoRegrasLancamento r =
        LancamentoTela::AplicarTouch(m, regras.Entrada, [this](int produto) { return comporProduto(produto); });
    if (!r)
        return false;
    if (r.LancadoPelaComposicao)
        return true;
    if (!PecasTouchVenda::QtdeLancto(rQtde, q, m.bEtiqueta, m.bPRO_BALANCA, m.bPRO_QTDEFRACIONADA, int(tvMesa), m.sPRO_DESCRICAO,
                                     m.sPRO_UNIDADE, LancamentoTela::PesoLido(r), true))
        return false;
    mostrarQtde();
    // The product's hours and the cash day's deadline, once the quantity is one to sell.
    if (rQtde > Currency()
        && (!LancamentoTela::AplicarAposQtde(m, regras)
            || !TMDCaixa::instancia().ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA)))
        return false;
    if (!RegrasGarcom::ValidarLanctoTerminal(regras.Regras, rQtde))
        return false;
    // The mandatory observation opens the keyboard dialog while the code panel is shown, the
    // touch one otherwise.
    const bool lancou = VisitaMesa::Lancar(m, regras.Regras, kT, rQtde, gs_ItemEspeProd,
                                           m_area->CodigoAberto() ? QStringLiteral("D") : QStringLiteral("TS"));
    if (lancou) {
        rQtde = Currency(1);
        mostrarQtde();
    }
    atualizar();
    return lancou;
}

// "Confirmar Exclusão": the waiter deletes what this visit launched; the items launched before
// only when the store lets the list show them, with a supervisor when it asks for one.
void TfrmTerminalLanctoGarcom::excluirMarcados()
{
    (void)VisitaMesa::ExcluirMarcados(mesaGarcom(), cdsCupom, true, primeiroItem); // a refusal was told
    atualizar();
}

// "Compor Produto" (0: the product chosen on the composition screen) or a product composed when
// sold, with the pending quantity.
TfrmTerminalLanctoGarcom::~TfrmTerminalLanctoGarcom()
{
    if (TmdMesa *m = TmdMesa::instancia())
        m->ComporPasso = nullptr;
}

bool TfrmTerminalLanctoGarcom::comporProduto(int produto)
{
    const bool composto = ComposicaoMesa::Compor(mesaGarcom(), {.cdsCupom = &cdsCupom}, kT, rQtde, produto);
    if (composto)
        rQtde = Currency(1);
    mostrarQtde();
    atualizar();
    return composto;
}

// "Produto Combinado": on a keyboard waiter terminal the combination screen shows its keys.
void TfrmTerminalLanctoGarcom::combinar()
{
    if (!botao("btCombinar")->isEnabled())
        return;
    (void)ComposicaoMesa::Combinar(mesaGarcom(), {.cdsCupom = &cdsCupom}, !bTouch); // a refusal was told
    atualizar();
}

void TfrmTerminalLanctoGarcom::SairDaMesa()
{
    MDVenda->VO.Limpar();
    VisitaMesa::Sair(mesaGarcom(), kT);
}

// "Sair [F7]": the table is stored and released under the frozen screen, then the window closes;
// the map closes too unless another table was asked.
void TfrmTerminalLanctoGarcom::sair()
{
    congelado([this] { SairDaMesa(); });
    encerrar();
}

void TfrmTerminalLanctoGarcom::lancarOutraMesa()
{
    bLancarOutraMesa = true;
    sair();
}

// "Finalizar Venda": the table's conference; a conference given up keeps the waiter on the table.
void TfrmTerminalLanctoGarcom::finalizar()
{
    if (!botao("btFinaliza")->isEnabled())
        return;
    MDVenda->VO.Limpar();
    if (!VisitaMesa::Conferir(mesaGarcom(), kT)) {
        atualizar();
        return;
    }
    bLancarOutraMesa = Untfuncoes::Confirmar(QStringLiteral("Lançar outra mesa?"));
    // The conference stored the table and let it go.
    mesaGarcom().InicializarVenda(kT);
    encerrar();
}

// "Transferência": only with items on the sale. The whole table moved, or items moved (the move
// stored the table and let it go, so the waiter cannot launch on): back to the map.
void TfrmTerminalLanctoGarcom::transferir()
{
    if (!botao("btTransferenciaTLG")->isEnabled())
        return;
    MDVenda->VO.Limpar();
    if (!MDVenda->cdsVendaItem.Active() || MDVenda->cdsVendaItem.IsEmpty())
        return;
    int tag = 0;
    (void)TfrmMenuTransferencia::ExibirForm(true, &tag);
    setProperty("Tag", tag);
    if (!VisitaMesa::AposTransferencia(mesaGarcom(), kT, tag))
        return;
    SairDaMesa();
    bLancarOutraMesa = true;
    encerrar();
}

void TfrmTerminalLanctoGarcom::encerrar()
{
    m_fechar = true;
    done(QDialog::Accepted);
}

// A close that no button asked for is refused while the visit's transaction is open.
void TfrmTerminalLanctoGarcom::reject()
{
    if (!m_fechar && (mesaGarcom().bVendaAberta || MDDatabase->TransacaoAberta(TMDDatabase::ibtPrincipal))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Clique no botão \"Finalizar Lançto\" para finalizar o lançamento."));
        return;
    }
    QDialog::reject();
}

void TfrmTerminalLanctoGarcom::closeEvent(QCloseEvent *e)
{
    e->ignore();
    reject();
}
