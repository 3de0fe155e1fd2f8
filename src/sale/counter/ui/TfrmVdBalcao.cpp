#include "core/Titulos.h"
#include "kit/CampoValor.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/counter/ui/ComposicaoBalcao.h"

#include "cash/TMDCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "printing/Untfuncoes_gaveta.h"
#include "production/balanca/TfrmBalanca.h"
#include "sale/counter/TmdBalcao.h"
#include "fiscal/invoice/ui/TfrmCancelarVendaNFC.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/ui/TfrmCancCupBalcao.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/counter/ui/TfrmConsLancto.h"
#include "sale/counter/ui/TfrmExcItem.h"
#include "sale/composition/CombosVenda.h"
#include "sale/counter/ui/TfrmImportarPreVenda.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/TiposVenda.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {
const QString kModoTeclado = QStringLiteral("D");


// At the start of an item the combination opens by itself when the store asks it: before the
// first item of a sale ("P") or before every item ("T"). Once: an action that both starts a new
// sale and gives the product field the focus again asks for it twice.
void combinacaoAutomatica(QPushButton *btCombinar)
{
    if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
        return;
    const QString modo = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBVDBALCAO")).trimmed().toUpper();
    const bool semItens = !mdBalcao->bVendaAberta || !MDVenda->cdsVendaItem.Active() || MDVenda->cdsVendaItem.IsEmpty();
    const char *pendente = "combinacaoPendente";
    if (((modo == QLatin1String("P") && semItens) || modo == QLatin1String("T")) && !btCombinar->property(pendente).toBool()) {
        btCombinar->setProperty(pendente, true);
        QTimer::singleShot(0, btCombinar, [btCombinar, pendente] {
            btCombinar->setProperty(pendente, false);
            btCombinar->click();
        });
    }
}
} // namespace

TfrmVdBalcao::TfrmVdBalcao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVdBalcao"));
    setWindowTitle(QStringLiteral("Movimentação de Balcão"));
    setStyleSheet(QStringLiteral("QDialog#frmVdBalcao { background: #EEF2F7; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *pnlTitulo = PecasTecladoVenda::barraTitulo(this);
    layout->addWidget(pnlTitulo);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(10, 10, 10, 10);
    meio->setSpacing(10);

    // The entry panel: code, description, quantity, unit price, subtotal and control number.
    QVBoxLayout *ent = nullptr;
    QWidget *pnlBgLancto = PecasTecladoVenda::painelLancto(this, ent);
    ent->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Código do Produto")));
    edProduto = new QLineEdit(pnlBgLancto);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setMaxLength(14);
    edProduto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edProduto));
    QFont f = edProduto->font();
    f.setPointSize(22);
    f.setBold(true);
    edProduto->setFont(f);
    ent->addWidget(edProduto);
    ent->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Descrição do Produto")));
    lbDescricao = PecasTecladoVenda::valor(pnlBgLancto, "lbDescricao", 14);
    lbDescricao->setMinimumHeight(40);
    ent->addWidget(lbDescricao);
    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Quantidade")), 0, 0);
    grade->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Valor Unitário")), 0, 1);
    edQtde = new QLineEdit(pnlBgLancto);
    edQtde->setObjectName(QStringLiteral("edQtde"));
    edQtde->setMaxLength(8);
    Untfuncoes::CampoValor(edQtde, Untfuncoes::FormatoValor{3, 7, false, false}); // a point typed is the comma
    edQtde->setAlignment(Qt::AlignRight);
    QFont fq = edQtde->font();
    fq.setPointSize(18);
    edQtde->setFont(fq);
    grade->addWidget(edQtde, 1, 0);
    auto *unit = new QHBoxLayout;
    lbVlrUnitario = PecasTecladoVenda::valor(pnlBgLancto, "lbVlrUnitario", 14);
    lbUnidade = PecasTecladoVenda::valor(pnlBgLancto, "lbUnidade", 12);
    unit->addWidget(lbVlrUnitario, 1);
    unit->addWidget(lbUnidade);
    grade->addLayout(unit, 1, 1);
    grade->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Subtotal")), 2, 0);
    grade->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Controle")), 2, 1);
    lbSubtotal = PecasTecladoVenda::valor(pnlBgLancto, "lbSubtotal", 14);
    lbControle = PecasTecladoVenda::valor(pnlBgLancto, "lbControle", 14);
    grade->addWidget(lbSubtotal, 3, 0);
    grade->addWidget(lbControle, 3, 1);
    ent->addLayout(grade);

    // "Dados do Cliente": the consumer identified at the start of the sale.
    bvDadosCliente = new QWidget(pnlBgLancto);
    bvDadosCliente->setObjectName(QStringLiteral("bvDadosCliente"));
    bvDadosCliente->setStyleSheet(QStringLiteral("QWidget#bvDadosCliente { border: 1px solid #C8D4E4; border-radius: 4px; }"));
    auto *cli = new QGridLayout(bvDadosCliente);
    cli->setContentsMargins(8, 6, 8, 6);
    cli->setHorizontalSpacing(8);
    cli->setVerticalSpacing(2);
    auto *lbDadosCliente = PecasTecladoVenda::legenda(bvDadosCliente, QStringLiteral("Dados do Cliente"));
    lbDadosCliente->setObjectName(QStringLiteral("lbDadosCliente"));
    cli->addWidget(lbDadosCliente, 0, 0, 1, 2);
    const auto campoCliente = [&](const QString &texto, const char *nome, int linha) {
        cli->addWidget(PecasTecladoVenda::legenda(bvDadosCliente, texto), linha, 0);
        auto *l = new QLabel(bvDadosCliente);
        l->setObjectName(QLatin1String(nome));
        l->setStyleSheet(QStringLiteral("color: #102A4C; font-weight: bold;"));
        cli->addWidget(l, linha, 1);
        return l;
    };
    lblVEN_CPFCNPJ = campoCliente(QStringLiteral("CPF/CNPJ:"), "lblVEN_CPFCNPJ", 1);
    lblVEN_NOMECLI = campoCliente(QStringLiteral("Nome:"), "lblVEN_NOMECLI", 2);
    lblVEN_ENDERECOCLI = campoCliente(QStringLiteral("Endereço:"), "lblVEN_ENDERECOCLI", 3);
    cli->setColumnStretch(1, 1);
    bvDadosCliente->setVisible(MDSettings->LerConfiguracao(QStringLiteral("CFG_BALIDENTCLIAUTO")).trimmed().toUpper()
                               == QLatin1String("S"));
    ent->addWidget(bvDadosCliente);
    ent->addStretch(1);

    auto *botoes = new QGridLayout;
    botoes->setSpacing(6);
    const auto botao = [&](const QString &texto, const char *nome, int linha, int coluna) {
        auto *b = new QPushButton(texto, pnlBgLancto);
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setMinimumHeight(42);
        botoes->addWidget(b, linha, coluna);
        return b;
    };
    btConsProd = botao(QStringLiteral("Consultar Produto [F2]"), "btConsProd", 0, 0);
    btConsLancto = botao(QStringLiteral("Consultar Lançamento [F3]"), "btConsLancto", 0, 1);
    btExcluir = botao(QStringLiteral("Excluir Item [F4]"), "btExcluir", 1, 0);
    btFinalizar = botao(QStringLiteral("Finalizar Venda [F5]"), "btFinalizar", 1, 1);
    btCancCupom = botao(QStringLiteral("Cancelar Cupom [F6]"), "btCancCupom", 2, 0);
    btImportar = botao(QStringLiteral("Importar Pré-Venda [F7]"), "btImportar", 2, 1);
    btCompor = botao(QStringLiteral("Compor Produto [F12]"), "btCompor", 3, 0);
    btCombinar = botao(QStringLiteral("Produto Comb.[ESPAÇO]"), "btCombinar", 3, 1);
    btObservacao = botao(QStringLiteral("Observação [*]"), "btObservacao", 4, 0);
    btnIdentificarCliente = botao(QStringLiteral("Identificar Cliente [F9]"), "btnIdentificarCliente", 4, 1);
    btnIdentificarCliente->setEnabled(false);
    btnIdentificarCliente->hide();
    btFinalizar->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: #2E7D32; "
                                              "border: 1px solid #1E6B2C; border-radius: 5px; } "
                                              "QPushButton:disabled { background: #9CC39F; }"));
    ent->addLayout(botoes);
    meio->addWidget(pnlBgLancto, 1);

    // The receipt: its heading, the text image of the coupon and the total.
    QWidget *pnlBgTotal = nullptr;
    QWidget *pnlCupom = PecasTecladoVenda::painelCupom(this, "pnlBgLabelCupom", memCupom, pnlBgTotal);
    auto *tot = new QHBoxLayout(pnlBgTotal);
    auto *lt = new QLabel(QStringLiteral("Valor Total"), pnlBgTotal);
    lt->setStyleSheet(QStringLiteral("color: #C8D6EA; font-size: 12pt;"));
    lbVlrTotal = new QLabel(pnlBgTotal);
    lbVlrTotal->setObjectName(QStringLiteral("lbVlrTotal"));
    lbVlrTotal->setStyleSheet(QStringLiteral("color: #7CFC9A; font-size: 22pt; font-weight: bold;"));
    tot->addWidget(lt);
    tot->addStretch(1);
    tot->addWidget(lbVlrTotal);
    // The operator's layout: the receipt on the left ("cupom à esquerda") or on the right.
    if (MDVenda->GetLayoutVendaNormal() == lvCupomE)
        meio->insertWidget(0, pnlCupom);
    else
        meio->addWidget(pnlCupom);
    layout->addLayout(meio, 1);

    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    connect(btConsProd, &QPushButton::clicked, this, [this] {
        int produto = 0, nivel = 0;
        if (TfrmConsProduto::ExibirForm(produto, nivel, FiltroConsProduto::Venda(tvBalcao)) && nivel > 0) {
            edProduto->setText(QString::number(produto));
            mdBalcao->iPNI_NIVEL = nivel;
            consultarProduto();
        } else {
            entrarProduto(); // a cancelled search is the start of the item again
        }
    });
    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        TfrmConsLancto::ExibirForm(mdBalcao->iVEN_CONTROLE);
        edProduto->setFocus();
    });
    connect(btExcluir, &QPushButton::clicked, this, [this] {
        TmdBalcao &bal = *mdBalcao;
        QStringList linhas;
        if (bal.bVendaAberta
            && TfrmExcItem::ExibirForm(bal.iVEN_CONTROLE, false, linhas, bal.bSistemaECF, false)) {
            limparItem();
            bal.vTotBruto = Untfuncoes::Arredondar(MDVenda->TotalItem(bal.iVEN_CONTROLE), 2);
            bal.memCupom << linhas;
            VerificarCombosAutomaticos(true);
            atualizar();
        }
        focarAposAcao();
    });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btCancCupom, &QPushButton::clicked, this, [this] { cancelarCupom(); });
    connect(btImportar, &QPushButton::clicked, this, [this] {
        if (btImportar->isEnabled() && TfrmImportarPreVenda::ExibirForm(1)) {
            atualizar();
            // In homologation the imported sale is finished at once, however often it takes.
            if (MDConfigFiscal->gb_SISTHMLG) {
                TmdBalcao &bal = *mdBalcao;
                while (!bal.FinalizarVenda(kModoTeclado, Untmd::trNone, 1))
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("É preciso necessariamente finalizar a venda."));
                bal.InicializarVenda(kModoTeclado, false);
                // As after any finished sale: the online orders are looked at at once.
                if (m_apoio)
                    m_apoio->RedirecionarPedidos();
                atualizar();
            }
        }
        retomarTelasIniciais();
        if (somentePreVenda())
            btFinalizar->setFocus();
        else
            edProduto->setFocus();
    });
    connect(btCompor, &QPushButton::clicked, this, [this] {
        if (!btCompor->isEnabled())
            return;
        {
            // The online orders wait longer while the composition is on screen.
            const ApoioTelaBalcao::ModoLancamento modo(m_apoio);
            // A refusal was told; the composition checks the automatic combos itself.
            (void)ComposicaoBalcao::ComporProduto(kModoTeclado);
        }
        // The product field, emptied, takes the keyboard before the receipt is brought up to date:
        // the next code, typed at once, reaches it whole.
        edProduto->clear();
        edProduto->setFocus();
        atualizar();
        retomarTelasIniciais();
    });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        if (!btCombinar->isEnabled() || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
            return;
        // The online orders keep their normal wait around the combination.
        if (m_apoio)
            m_apoio->ReiniciaTimer(false);
        MDVenda->VO.Limpar();
        TmdBalcao &bal = *mdBalcao;
        const Combinacao::ResultadoCombinacao r = TfrmCombProduto::ExibirForm(
            {.TipoVenda = tvBalcao, .SistemaFiscal = bal.bSistemaECF, .CAI_DATA = MDIdentity->dCAI_DATA,
             .VEN_CONTROLE = bal.iVEN_CONTROLE, .VIT_NUMLANCTO = bal.iVIT_NUMLANCTO,
             .VIT_NUMLANCTOF = bal.iVIT_NUMLANCTOF, .vTotBruto = bal.vTotBruto, .memCupom = &bal.memCupom,
             .VIT_HRPRODUCAOINI = bal.dtVIT_HRPRODUCAOINI, .VendaAberta = bal.bVendaAberta,
             .NovaVenda = [&bal] { return bal.NovaVenda(QStringLiteral("D")) ? bal.iVEN_CONTROLE : 0; },
             .ValidarAbertura = [] {
                 TMDCaixa &caixa = TMDCaixa::instancia();
                 return caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate()) && caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA);
             },
             .EnviarTRPporLancto = TmdBalcao::ganchos().EnviarTRPporLancto.funcao(),
             .ImprimirDepto = TmdBalcao::ganchos().ImprimirDepto.funcao(),
             .ConsultarProduto = [](int &produto, int &nivel) {
                 return TfrmConsProduto::ExibirForm(produto, nivel, FiltroConsProduto::Venda(tvBalcao, u'B'));
             },
             .EditarObservacao = [](QString &obs) { return TfrmObservacao::ExibirForm(obs); }});
        if (m_apoio)
            m_apoio->ReiniciaTimer(false);
        bal.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
        if (r.combinou) {
            bal.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
            bal.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
            bal.vTotBruto = r.vTotBruto;
            bal.lbVlrTotal = TmdBalcao::ValorTela(bal.vTotBruto);
        }
        // The product field takes the keyboard as the half-and-half window closes, before the
        // combos and the receipt are brought up to date: a bar code read at once reaches it whole.
        edProduto->setFocus();
        if (r.combinou)
            VerificarCombosAutomaticos(true);
        atualizar();
        retomarTelasIniciais();
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        if (edQtde->hasFocus()) {
            QString obs = mdBalcao->sVIT_OBSERVACAO;
            if (TfrmObservacao::ExibirForm(obs))
                mdBalcao->sVIT_OBSERVACAO = obs;
            edQtde->setFocus();
        } else if (mdBalcao->bVendaAberta) {
            (void)TfrmObsItem::ExibirForm(false);
            edProduto->setFocus();
        }
    });
    edProduto->installEventFilter(this);
    edQtde->installEventFilter(this);

    TmdBalcao &bal = *mdBalcao;
    bal.aoAtualizarTela = [this](const QString &) { atualizar(); };
    bal.InicializarVenda(kModoTeclado, false);
    m_apoio = new ApoioTelaBalcao(this, pnlTitulo, kModoTeclado);
    limparItem();
    atualizar();
}

TfrmVdBalcao::~TfrmVdBalcao()
{
    if (mdBalcao)
        mdBalcao->aoAtualizarTela = nullptr;
}

void TfrmVdBalcao::atualizar()
{
    const TmdBalcao &bal = *mdBalcao;
    const qsizetype mostradas = m_cupomMostrado.size();
    const bool acrescimo = mostradas > 0 && bal.memCupom.size() >= mostradas
                           && bal.memCupom.first() == m_cupomMostrado.first()
                           && bal.memCupom.at(mostradas - 1) == m_cupomMostrado.last();
    if (!acrescimo) {
        memCupom->setPlainText(bal.memCupom.join(QLatin1Char('\n')));
        m_cupomMostrado = bal.memCupom;
    } else if (bal.memCupom.size() > mostradas) {
        const QStringList novas = bal.memCupom.mid(mostradas);
        memCupom->appendPlainText(novas.join(QLatin1Char('\n')));
        m_cupomMostrado += novas;
    }
    memCupom->moveCursor(QTextCursor::End);
    lbControle->setText(bal.lbControle);
    lbVlrTotal->setText(TmdBalcao::ValorTela(bal.vTotBruto).trimmed());
    mostrarConsumidor();
    ConfigurarBotoes();
}

void TfrmVdBalcao::mostrarConsumidor()
{
    const TmdBalcao &bal = *mdBalcao;
    if (lblVEN_CPFCNPJ->text() != bal.sDOC_DOCUMENTO)
        lblVEN_CPFCNPJ->setText(bal.sDOC_DOCUMENTO);
    if (lblVEN_NOMECLI->text() != bal.sVEN_NOMECLI)
        lblVEN_NOMECLI->setText(bal.sVEN_NOMECLI);
    if (lblVEN_ENDERECOCLI->text() != bal.sVEN_ENDERECOCLI)
        lblVEN_ENDERECOCLI->setText(bal.sVEN_ENDERECOCLI);
}

void TfrmVdBalcao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (bCarregarTelasIniciais)
        QTimer::singleShot(0, this, [this] { entrarProduto(); });
}

// The start-of-sale screens (consumer and Dotz, take-away), while no sale is under way.
void TfrmVdBalcao::telasIniciais()
{
    bCarregarTelasIniciais = false;
    if (m_apoio && !mdBalcao->bVendaAberta) {
        (void)m_apoio->AbrirTelasIniciais(); // the module holds whatever was identified
        mostrarConsumidor();
    }
}

// Entering the product field, the start of each item: the first showing, the return from the
// quantity field (a launch, a refused launch, Esc, the operator's Tab or click), a cancelled
// product search and the end of a deletion, finishing or cancellation. While no sale is under way
// the start-of-sale screens come first, every time: a launch that could not open the sale (the
// printer refused the coupon) cleared their answers, and the next one must not open it without.
void TfrmVdBalcao::entrarProduto()
{
    // The take-away question (among the start-of-sale screens) comes before the combination the
    // store opens by itself, not after it: a combination opens the sale, and a question asked only
    // while no sale is under way would then never be asked, the sale stored without its mark.
    telasIniciais();
    edProduto->setFocus();
    combinacaoAutomatica(btCombinar);
}

// After a composition, a combination or an import, which leave the focus in the product field:
// the start-of-sale screens again only when their answers were cleared meanwhile (an opening of
// the sale that failed, a sale finished at once).
void TfrmVdBalcao::retomarTelasIniciais()
{
    if (m_apoio && m_apoio->TelasIniciaisPendentes())
        telasIniciais();
}

void TfrmVdBalcao::ConfigurarBotoes()
{
    const TmdBalcao &bal = *mdBalcao;
    const bool naQtde = edQtde->hasFocus();
    const bool comTotal = bal.bVendaAberta && bal.vTotBruto > Currency();
    btConsProd->setEnabled(!naQtde);
    btConsLancto->setEnabled(!naQtde && comTotal);
    btExcluir->setEnabled(!naQtde && comTotal);
    btFinalizar->setEnabled(!naQtde && comTotal);
    btCancCupom->setEnabled(!naQtde);
    btObservacao->setEnabled(naQtde || comTotal);
    btImportar->setEnabled(!naQtde && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALPREVENDA")));
    btCompor->setEnabled(!naQtde && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_COMPORPRODUTO")));
    btCombinar->setEnabled(!naQtde && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1);
    if (!MDConfigFiscal->gb_SISTHMLG)
        btnIdentificarCliente->setEnabled(edProduto->hasFocus());
    // Only pre-sales are imported here: nothing is launched on this screen.
    if (somentePreVenda()) {
        for (QWidget *w : {static_cast<QWidget *>(edProduto), static_cast<QWidget *>(edQtde), static_cast<QWidget *>(btCompor),
                           static_cast<QWidget *>(btCombinar), static_cast<QWidget *>(btConsProd)})
            w->setEnabled(false);
        btImportar->setEnabled(MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALPREVENDA")));
    }
}

void TfrmVdBalcao::limparItem()
{
    m_produtoCarregado = false;
    edProduto->clear();
    edQtde->clear();
    lbDescricao->clear();
    lbUnidade->clear();
    lbVlrUnitario->setText(TmdBalcao::ValorTela(Currency()).trimmed());
    lbSubtotal->setText(QStringLiteral("0,00"));
    mdBalcao->iPNI_NIVEL = 0;
    edProduto->setFocus();
}

// Looks the typed code up and shows the product; the quantity field comes next.
void TfrmVdBalcao::consultarProduto()
{
    const QString codigo = edProduto->text().trimmed();
    MDVenda->InicVariRestProd();
    if (codigo.isEmpty())
        return;
    // A product that composes by itself goes straight to its composition, before any look-up;
    // the online orders wait meanwhile.
    if (const int produto = codigo.toInt(); produto > 0 && Untfuncoes::VerificarChamadaComposicao(produto)) {
        edProduto->clear();
        {
            const ApoioTelaBalcao::ModoLancamento modo(m_apoio);
            // A refusal was told; the composition checks the automatic combos itself.
            (void)ComposicaoBalcao::ChamarComposicaoAutomatico(produto, kModoTeclado);
        }
        limparItem();
        lbSubtotal->setText(mdBalcao->lbSubtotal);
        atualizar();
        entrarProduto(); // the composition took the item: the next one starts
        return;
    }
    if (ProdutosTouch::RecusarPorCodigo(codigo)) {
        edProduto->selectAll();
        return;
    }
    TmdBalcao &bal = *mdBalcao;
    Currency q = bal.rQtdeAux > Currency() ? bal.rQtdeAux : Currency(1);
    const Currency antes = q;
    if (!bal.CarregarProduto(CaminhoLancamento::BalcaoTeclado, codigo, kModoTeclado, q, bal.iPNI_NIVEL)) {
        // A product the launch rules refused stays in the field, selected; a failed look-up empties it.
        if (!bal.bRecusadoPorRegra)
            edProduto->clear();
        edProduto->setFocus();
        edProduto->selectAll();
        return;
    }
    m_produtoCarregado = true;
    edProduto->setText(QString::number(bal.iPRO_CODIGO));
    lbDescricao->setText(bal.sPNI_DESCRICAO.trimmed().isEmpty()
                             ? bal.sPRO_DESCRICAO.trimmed()
                             : bal.sPRO_DESCRICAO.trimmed() + QLatin1Char('/') + bal.sPNI_DESCRICAO.trimmed());
    lbUnidade->setText(bal.sPRO_UNIDADE);
    lbVlrUnitario->setText(MDIdentity->sMOE_SIMBOLO + bal.vPNI_VALOR.format(QStringLiteral(" ###,##0.00")));
    lbSubtotal->clear();
    bal.sVIT_OBSERVACAO.clear();
    const bool etiqueta = q != antes;
    edQtde->setText(bal.bPRO_BALANCA && !etiqueta ? QStringLiteral("0") : q.format(QStringLiteral("0.###")));
    edQtde->setFocus();
    edQtde->selectAll();
    if (etiqueta) {
        lancarItem(); // a scale label carries its weight
        return;
    }
    Currency peso;
    if (bal.bPRO_BALANCA && TfrmBalanca::PesarProduto(peso)) {
        edQtde->setText(peso.format(QStringLiteral("0.###")));
        lancarItem(); // the weight read is the quantity
    }
}

void TfrmVdBalcao::lancarItem()
{
    TmdBalcao &bal = *mdBalcao;
    if (!m_produtoCarregado) {
        entrarProduto(); // no product in entry: the product field again
        return;
    }
    if (edQtde->text().trimmed().isEmpty())
        return; // an empty quantity waits for the operator's
    Currency q;
    if (!MDVenda->ValidarQtdeLancto(q, edQtde->text().trimmed())) {
        edQtde->clear();
        return;
    }
    if (q.isZero())
        return; // Enter on a quantity of 0 waits for the operator's quantity
    if (!MDVenda->ValidarQtdeMinimaLancto(q, Currency()) || !MDVenda->ValidarQtdeConfirmarLancto(q)
        || !MDVenda->ValidarSubTotalProdLancto(Untfuncoes::ArredondarProduto({q, bal.vPNI_VALOR}, 2))) {
        edQtde->setFocus();
        return;
    }
    const bool lancou = bal.LanctoItem(bal.iPRO_CODIGO, kModoTeclado, q); // a refusal was told
    if (lancou) {
        VerificarCombosAutomaticos(true);
        // The item launched stays on show (description, quantity, unit, prices) until the next
        // product is looked up; only the product field is emptied for it.
        m_produtoCarregado = false;
        edProduto->clear();
        lbSubtotal->setText(bal.lbSubtotal);
    } else {
        limparItem(); // a refused launch leaves the subtotal at "0,00", not the one launched before
    }
    atualizar();
    entrarProduto();
}

void TfrmVdBalcao::finalizar()
{
    TmdBalcao &bal = *mdBalcao;
    if (!btFinalizar->isEnabled())
        return;
    MDVenda->VO.Limpar();
    if (bal.FinalizarVenda(kModoTeclado, Untmd::trNone, 1)) {
        bal.InicializarVenda(kModoTeclado, false);
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA)) {
            MDVenda->VO.Limpar();
            done(QDialog::Accepted);
            return;
        }
        if (m_apoio)
            m_apoio->RedirecionarPedidos();
    }
    if (m_apoio)
        m_apoio->AtualizarFigurasDia();
    atualizar();
    focarAposAcao(); // the next sale's start-of-sale screens
}

void TfrmVdBalcao::cancelarCupom()
{
    if (!btCancCupom->isEnabled())
        return;
    TmdBalcao &bal = *mdBalcao;
    MDVenda->VO.Limpar();
    if (bal.bVendaAberta) {
        const bool cancelou = bal.CancelarVendaAberta(kModoTeclado, false);
        if (cancelou)
            MDIdentity->gb_GerouHoraAberVend = false;
        // Cancelled or not, the online orders are looked at (never while the sale stays open).
        if (m_apoio)
            m_apoio->RedirecionarPedidos();
        if (cancelou)
            limparItem();
    } else {
        switch (CancelamentoCupomBalcao::CancelamentoPosVenda()) {
        case CancelamentoCupomBalcao::PosVenda::Desabilitado:
            break;
        case CancelamentoCupomBalcao::PosVenda::DocumentoEletronico:
            (void)TfrmCancelarVendaNFC::ExibirForm(1); // an empty list was told
            break;
        case CancelamentoCupomBalcao::PosVenda::Cupom:
            (void)TfrmCancCupBalcao::ExibirForm(bal.memCupom);
            break;
        }
    }
    if (m_apoio)
        m_apoio->AtualizarFigurasDia();
    atualizar();
    focarAposAcao();
}

bool TfrmVdBalcao::somentePreVenda()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPERMITIRSOMENTEIMPPREVENDA")).toUpper() == QLatin1String("S");
}

// After deleting, finishing or cancelling: the product field, or the pre-sale import where the
// counter takes only pre-sales (said when the terminal cannot import any).
void TfrmVdBalcao::focarAposAcao()
{
    if (!somentePreVenda()) {
        // The start of the next item: its start-of-sale screens when no sale is under way, and the
        // combination the store opens by itself.
        entrarProduto();
        return;
    }
    telasIniciais();
    if (btImportar->isEnabled()) {
        btImportar->setFocus();
        return;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O PDV está configurado para aceitar apenas Pré-venda no módulo balcão, porém, o PDV "
                                                  "está configurado para não aceitar Pré-venda.\rVerifique em \"Menu Principal > "
                                                  "Configurações > Configurações Gerais > Tipos de Venda > Balcão > Permitir somente "
                                                  "importação de Pré-venda\" ou \"Menu Principal > Configurações > PDV > \"."));
}

bool TfrmVdBalcao::podeFechar()
{
    if (!mdBalcao->bVendaAberta)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento, exclua os itens lançados para poder cancelar a "
                                                  "venda ou finalize a venda."));
    return false;
}

// Esc in the product field: leaves the screen with no sale open, offers to cancel an open coupon
// that has nothing to pay, and does nothing while the sale has value.
void TfrmVdBalcao::esc()
{
    TmdBalcao &bal = *mdBalcao;
    if (!bal.bVendaAberta) {
        edProduto->clear();
        QDialog::reject();
        return;
    }
    if (bal.vTotBruto > Currency())
        return;
    if (bal.CancelarCupomVazio(kModoTeclado))
        QDialog::reject();
}

void TfrmVdBalcao::reject()
{
    if (podeFechar())
        QDialog::reject();
}

bool TfrmVdBalcao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn)
        ConfigurarBotoes();
    // The operator moved into the product field (Tab, a click): the start of an item. Not the
    // window's own return to the field after a dialog, nor the focus event a dialog's showing
    // hands on before the field has the focus.
    // Leaving a field the same way runs what Enter runs there: the look-up of the product typed,
    // the launch of the quantity typed (which then enters the product field itself).
    const auto peloOperador = [e] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason;
    };
    if (e->type() == QEvent::FocusOut && peloOperador()) {
        if (o == edProduto && !edProduto->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this] {
                if (edQtde->hasFocus())
                    consultarProduto();
            });
        else if (o == edQtde)
            m_saiuQtde = true;
    }
    if (o == edProduto && e->type() == QEvent::FocusIn && QApplication::focusWidget() == edProduto && peloOperador())
        QTimer::singleShot(0, this, [this] {
            const bool lancar = std::exchange(m_saiuQtde, false);
            if (!edProduto->hasFocus())
                return;
            if (lancar && m_produtoCarregado && !edQtde->text().trimmed().isEmpty()) {
                edQtde->setFocus(); // a refusal keeps the quantity field, as with Enter
                lancarItem();
                return;
            }
            entrarProduto();
        });
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == edProduto && enter) {
        consultarProduto();
        return true;
    }
    if (o == edQtde && enter) {
        lancarItem();
        return true;
    }
    // Each digit of a scale product's quantity passes the manual-weight authorisation first.
    if (o == edQtde && m_produtoCarregado && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9
        && !DigitoQuantidadePermitido(RegrasDoCaminho(CaminhoLancamento::BalcaoTeclado), mdBalcao->iPRO_CODIGO))
        return true; // refused: the digit is dropped
    if (o == edQtde && k->key() == Qt::Key_Escape) {
        limparItem(); // the item in entry is abandoned
        entrarProduto();
        return true;
    }
    if (o == edProduto && k->key() == Qt::Key_Space) {
        btCombinar->click();
        return true;
    }
    if (o == edProduto && (k->key() == Qt::Key_Plus) && (k->modifiers() & Qt::KeypadModifier)) {
        Currency q = mdBalcao->rQtdeAux;
        if (TfrmQuantidade::ExibirForm(q)) {
            // The quantity of the next launch, shown in the quantity field.
            mdBalcao->rQtdeAux = q;
            edQtde->setText(q.format(QStringLiteral("0.###")));
        }
        return true;
    }
    if (k->key() == Qt::Key_Asterisk && (k->modifiers() & Qt::KeypadModifier)) {
        btObservacao->click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmVdBalcao::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(kModoTeclado, false);
        return;
    }
    if (semModificador && edProduto->hasFocus()) {
        QPushButton *b = nullptr;
        switch (e->key()) {
        case Qt::Key_F2: b = btConsProd; break;
        case Qt::Key_F3: b = btConsLancto; break;
        case Qt::Key_F4: b = btExcluir; break;
        case Qt::Key_F1:
        case Qt::Key_F5: b = btFinalizar; break;
        case Qt::Key_F6: b = btCancCupom; break;
        case Qt::Key_F7: b = btImportar; break;
        case Qt::Key_F9: b = btnIdentificarCliente; break;
        case Qt::Key_F12: b = btCompor; break;
        default: break;
        }
        if (b) {
            if (b->isEnabled())
                b->click();
            return;
        }
    }
    if (edProduto->hasFocus() && Untfuncoes::Atalho(e, Qt::Key_F4, Qt::ControlModifier)) {
        if (btConsProd->isEnabled())
            btConsProd->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (!edQtde->hasFocus()) // Esc in the quantity field drops the item in entry (event filter)
            esc();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmVdBalcao::ExibirForm()
{
    ExibirTelaBalcao([] {
        TfrmVdBalcao frm;
        frm.setWindowState(Qt::WindowFullScreen);
        frm.bCarregarTelasIniciais = true;
        frm.exec();
    });
}
