/*
 * Applies the head office's table files to the store, with one screen to start the updates and a
 * non-modal window to show their progress. AtualizacaoTabelasMenu asks about an open day and calls
 * ExibirForm, which loads the store and the last-update labels before opening the dialog. A button
 * or key runs a click handler, which passes atualizarProdutos or atualizarPromocoes to
 * ExecutarTela and then reads the labels again. Those two hand the progress window to each update
 * step as its Progresso. Once the dialog closes, the menu function reloads settings and follows up
 * the products in a fixed order.
 */
#include "sync/ui/TfrmComuSincAtuaProd.h"
#include "cash/AberturaCaixa.h"

#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_referencia.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "kit/Barras.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "sync/Comunicador.h"
#include "sync/ui/TfrmMenuComunicacao.h"
#include "core/settings/TMDConfigFiscal.h"

#include <QDir>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QPainter>

using namespace AtualizacaoTabelas;

// ---- Progress window ----

namespace {

// The progress window's moving picture: an arc that turns while the window shows, so the operator
// sees the program at work between two steps of the bar.
class Girando : public QWidget
{
public:
    // The timer is set here but not started. Each tick of 80 ms turns the arc by 30 degrees, so a
    // full turn takes 12 ticks, a little under a second.
    explicit Girando(QWidget *pai) : QWidget(pai)
    {
        setObjectName(QStringLiteral("imgAnimacao"));
        setFixedSize(36, 36);
        m_relogio.setInterval(80);
        QObject::connect(&m_relogio, &QTimer::timeout, this, [this] {
            // The angle stays within 0 to 330: after 330 the sum is 360 and wraps to 0.
            m_angulo = (m_angulo + 30) % 360;
            update();
        });
    }

protected:
    // The timer runs only between show and hide, so a hidden window causes no ticks or repaints.
    void showEvent(QShowEvent *e) override
    {
        m_relogio.start();
        QWidget::showEvent(e);
    }
    void hideEvent(QHideEvent *e) override
    {
        m_relogio.stop();
        QWidget::hideEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen caneta(palette().color(QPalette::Highlight), 4);
        caneta.setCapStyle(Qt::RoundCap);
        p.setPen(caneta);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise when positive, so the
        // minus sign makes the arc turn clockwise. The span is 270 * 16 = 4320, which leaves a
        // quarter of the circle open. The inset of 4 pixels a side keeps the 4-pixel pen inside
        // the 36-pixel widget.
        p.drawArc(rect().adjusted(4, 4, -4, -4), -m_angulo * 16, 270 * 16);
    }

private:
    QTimer m_relogio;
    int m_angulo = 0;
};

} // namespace

TfrmComuSincAtuaProdAnda::TfrmComuSincAtuaProdAnda(QWidget *parent)
    : DialogoMendro(QStringLiteral("Sincronismo - Atualização de Produto"), parent)
{
    setObjectName(QStringLiteral("frmComuSincAtuaProdAnda"));
    // Non-modal, because the code that opens the window goes on working while it shows instead of
    // waiting in the dialog's own loop.
    setModal(false);
    m_cabecalho = new QLabel(QStringLiteral("Atualização de Produtos"), corpo());
    m_cabecalho->setObjectName(QStringLiteral("Label3"));
    QFont f = m_cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    m_cabecalho->setFont(f);
    layoutCorpo()->addWidget(m_cabecalho);
    auto *aguarde = new QHBoxLayout;
    aguarde->addWidget(new QLabel(QStringLiteral("Por favor, aguarde..."), corpo()));
    aguarde->addStretch();
    aguarde->addWidget(new Girando(corpo()));
    layoutCorpo()->addLayout(aguarde);
    auto *linha = new QHBoxLayout;
    lbAndamento = new QLabel(QStringLiteral("0"), corpo());
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    linha->addWidget(lbAndamento);
    linha->addWidget(new QLabel(QStringLiteral("% concluído"), corpo()));
    linha->addStretch();
    layoutCorpo()->addLayout(linha);
    pgbAndamento = new QProgressBar(corpo());
    pgbAndamento->setObjectName(QStringLiteral("pgbAndamento"));
    pgbAndamento->setRange(0, 100);
    layoutCorpo()->addWidget(pgbAndamento);
    layoutCorpo()->addWidget(new QLabel(QStringLiteral("Descrição do processo"), corpo()));
    pnlStatus = new QLabel(corpo());
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFrameShape(QFrame::StyledPanel);
    pnlStatus->setMinimumWidth(460);
    layoutCorpo()->addWidget(pnlStatus);
}

// Sets both headings and puts the bar, the figure and the status line back to their start, so one
// window can serve several update steps in a row.
void TfrmComuSincAtuaProdAnda::abrir(const QString &titulo, const QString &cabecalho)
{
    setTitulo(titulo);
    m_cabecalho->setText(cabecalho);
    pgbAndamento->setValue(0);
    lbAndamento->setText(QStringLiteral("0"));
    pnlStatus->clear();
    show();
    raise(); // over the backdrop that came up with the window
    centralizar();
    // The caller does not return to the event loop between steps, so pending events are handled
    // here; without this the window would appear unpainted. The same call in status and posicao
    // also gives the turning arc its timer ticks.
    QApplication::processEvents();
}

void TfrmComuSincAtuaProdAnda::status(const QString &texto)
{
    pnlStatus->setText(texto);
    QApplication::processEvents();
}

void TfrmComuSincAtuaProdAnda::posicao(int percentual)
{
    pgbAndamento->setValue(percentual);
    // The figure is read back from the bar, not taken from the argument: QProgressBar ignores a
    // value outside 0 to 100. A call with 120 after one with 80 leaves both the bar and the text
    // at 80.
    lbAndamento->setText(QString::number(pgbAndamento->value()));
    QApplication::processEvents();
}

// Only hides the window. The backdrop is a member, so it stays until the object itself is
// destroyed.
void TfrmComuSincAtuaProdAnda::fechar() { hide(); }

// ---- Update screen ----

namespace {

MendroBtnMenu *botao(QWidget *pai, const QString &nome, const QString &hint, const QString &legenda)
{
    auto *b = new MendroBtnMenu(hint, legenda, pai);
    b->setObjectName(nome);
    b->setMinimumHeight(56);
    return b;
}

// Turns a stored date and time into a sentence ending in a full stop. An empty or unreadable value
// gives the text in nada, so the label is never left with half a sentence. The stored text must
// have exactly the format parsed here, two-digit day and month first and seconds included.
QString ultima(const QString &valor, const QString &nada, const QString &prefixo)
{
    const QDateTime d = QDateTime::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (valor.trimmed().isEmpty() || !d.isValid())
        return nada;
    return prefixo + d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") + d.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('.');
}

// Asks only whether a row exists, so the row's content is never read. A failed query counts as no
// active programme, and the && keeps ds from being used in that case.
bool programaFidelidadeAtivo(TMDCore &md, int loja)
{
    DataSetPtr ds;
    return MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 1 FROM CADPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = :L AND FID_ATIVO = 'S'"), ds,
                                    TMDDatabase::ibtAuxiliar, {{"L", loja}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

// Pads with zeros on the left up to three characters: "7" becomes "007", while "1234" stays as it
// is.
QString zeros3(const QString &s) { return s.size() <= 3 ? s.rightJustified(3, QLatin1Char('0')) : s; }

} // namespace

TfrmComuSincAtuaProd::TfrmComuSincAtuaProd(bool atualizaPromocoes, QWidget *parent)
    : DialogoMendro(QStringLiteral("ATUALIZAÇÃO DE PRODUTOS/PROMOÇÕES"), parent, true), m_promocoes(atualizaPromocoes)
{
    setObjectName(QStringLiteral("frmComuSincAtuaProd"));
    setWindowTitle(QStringLiteral("Sincronismo - Atualização de Tabelas"));
    auto *l = layoutCorpo();
    auto *titulo2 = new QLabel(QStringLiteral("Atualização de Produtos/Promoções"), corpo());
    titulo2->setObjectName(QStringLiteral("lblTitulo2"));
    QFont f = titulo2->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo2->setFont(f);
    l->addWidget(titulo2);

    auto *pnlLoja = new QWidget(corpo());
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *ll = new QHBoxLayout(pnlLoja);
    ll->addWidget(new QLabel(QStringLiteral("Loja"), pnlLoja));
    cbxLoja = new QComboBox(pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(320);
    ll->addWidget(cbxLoja, 1);
    l->addWidget(pnlLoja);

    // Builds a titled panel with two buttons side by side. The buttons come in as children of the
    // body and are moved to the panel, so hiding the panel hides them too. The heading uses the
    // enlarged bold font f, captured by reference, which must therefore be set before the first
    // call.
    auto painel = [&](const QString &nome, const QString &cabecalho, MendroBtnMenu *b1, MendroBtnMenu *b2) {
        auto *p = new QWidget(corpo());
        p->setObjectName(nome);
        auto *g = new QGridLayout(p);
        auto *c = new QLabel(cabecalho, p);
        c->setFont(f);
        g->addWidget(c, 0, 0, 1, 2);
        b1->setParent(p);
        b2->setParent(p);
        g->addWidget(b1, 1, 0);
        g->addWidget(b2, 1, 1);
        l->addWidget(p);
        return p;
    };
    auto *btnProdOnLine = botao(corpo(), QStringLiteral("btnProdOnLine"), QStringLiteral("01 - Produtos [ON-LINE]"), QStringLiteral("Produtos [ON-LINE]"));
    auto *btnProdOffLine = botao(corpo(), QStringLiteral("btnProdOffLine"), QStringLiteral("02 - Produtos [OFF-LINE]"), QStringLiteral("Produtos [OFF-LINE]"));
    painel(QStringLiteral("pnlProduto"), QStringLiteral("ATUALIZAÇÃO DE PRODUTOS"), btnProdOnLine, btnProdOffLine);
    auto *btnPromoOnLine = botao(corpo(), QStringLiteral("btnPromoOnLine"), QStringLiteral("03 - Promoção [ON-LINE]"), QStringLiteral("Promoção [ON-LINE]"));
    auto *btnPromoOffLine = botao(corpo(), QStringLiteral("btnPromoOffLine"), QStringLiteral("04 - Promoção [OFF-LINE]"), QStringLiteral("Promoção [OFF-LINE]"));
    pnlPromocao = painel(QStringLiteral("pnlPromocao"), QStringLiteral("ATUALIZAÇÃO DE PROMOÇÕES"), btnPromoOnLine, btnPromoOffLine);

    auto *pnlInfo = new QWidget(corpo());
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    auto *li = new QVBoxLayout(pnlInfo);
    lblUltiProd = new QLabel(pnlInfo);
    lblUltiProd->setObjectName(QStringLiteral("lblUltiProd"));
    lblKeyProd = new QLabel(pnlInfo);
    lblKeyProd->setObjectName(QStringLiteral("lblKeyProd"));
    lblUltiProm = new QLabel(pnlInfo);
    lblUltiProm->setObjectName(QStringLiteral("lblUltiProm"));
    li->addWidget(lblUltiProd);
    li->addWidget(lblKeyProd);
    li->addWidget(lblUltiProm);
    l->addWidget(pnlInfo);

    auto *btFechar = new QPushButton(QStringLiteral("Fechar [F7]"), corpo());
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setMinimumSize(140, 40);
    auto *lf = new QHBoxLayout;
    lf->addStretch();
    lf->addWidget(btFechar);
    l->addLayout(lf);

    // The promotion panel is built in either case and merely hidden, so its pointers and
    // connections stay valid. The click handlers test m_promocoes again, since the keys do not
    // depend on the panel.
    if (!m_promocoes) {
        pnlPromocao->hide();
        lblUltiProm->hide();
    }
    connect(btnProdOnLine, &MendroBtnMenu::clicked, this, [this] { btnProdOnLineClick(); });
    connect(btnProdOffLine, &MendroBtnMenu::clicked, this, [this] { btnProdOffLineClick(); });
    connect(btnPromoOnLine, &MendroBtnMenu::clicked, this, [this] { btnPromoOnLineClick(); });
    connect(btnPromoOffLine, &MendroBtnMenu::clicked, this, [this] { btnPromoOffLineClick(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The footer with the fiscal menu's button.
    rodapeVenda();
    setMinimumWidth(560);
}

// Offers just the terminal's own store, and returns false when its row cannot be read or does not
// exist. It adds to the combo without clearing it, so it is meant to run once for each screen.
bool TfrmComuSincAtuaProd::preencherLojas()
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = :L"), ds, TMDDatabase::ibtAuxiliar, {{"L", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    // The code must come first and fill three characters, as in "003 - " followed by the name,
    // because lojaSelecionada reads it back from the text.
    cbxLoja->addItem(QString::number(loja).rightJustified(3, QLatin1Char('0')) + QStringLiteral(" - ")
                     + ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString().trimmed());
    cbxLoja->setCurrentIndex(0);
    // Found by object name, so this name must match the one given in the constructor.
    findChild<QWidget *>(QStringLiteral("pnlLoja"))->setEnabled(MDIdentity(md).bMultiLoja);
    return true;
}

// Takes the number from the start of the combo's text: "003 - " and a name give 3. An empty combo
// gives 0.
int TfrmComuSincAtuaProd::lojaSelecionada() const { return cbxLoja->currentText().left(3).toInt(); }

// Reads the settings afresh on each call, so calling it after an update is enough to show the new
// times. The promotion label is filled only when promotions are offered.
void TfrmComuSincAtuaProd::AtuaInfoUltiAtua()
{
    const TMDSettings &s = MDSettings(ModuloAtual());
    const QString nada = QStringLiteral("Ainda não foi realizada nenhuma ATUALIZAÇÃO DE PRODUTO.");
    const QString prod = s.LerConfiguracao(QStringLiteral("CFG_DATAHORAULTIATUAPROD"));
    lblUltiProd->setText(ultima(prod, nada, QStringLiteral("Última ATUALIZAÇÃO DE PRODUTOS em ")));
    // Before the first update both lines say so.
    lblKeyProd->setText(prod.trimmed().isEmpty() ? nada : QStringLiteral("KEY arquivo:  ") + s.LerConfiguracao(QStringLiteral("CFG_KEYULTIATUAPROD")));
    if (m_promocoes)
        lblUltiProm->setText(ultima(s.LerConfiguracao(QStringLiteral("CFG_DATAHORAULTIATUAPROM")),
                                    QStringLiteral("Ainda não foi realizada nenhuma ATUALIZAÇÃO DE PROMOÇÕES."),
                                    QStringLiteral("Última ATUALIZAÇÃO DE PROMOÇÕES em ")));
}

// Runs the product update and then the tax rates; on-line it fetches the files first and adds
// promotions and stock. The results of the single steps are discarded, so a step that fails does
// not keep the next ones from running.
void TfrmComuSincAtuaProd::atualizarProdutos(bool online)
{
    TMDCore &md = ModuloAtual();
    const int loja = lojaSelecionada();
    CodigosLoja c;
    // The store has its own code here and other codes at the head office, and the steps below need
    // both. Without the latter nothing is fetched or changed.
    if (!CodigosDaLoja(md, loja, c)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os códigos da loja na matriz não puderam ser lidos."));
        return;
    }
    const QString fr = zeros3(c.franquia), lj = zeros3(c.loja);
    // The download comes before any table is touched: if it fails, the method ends with the
    // store's data as it was. Off-line this block is skipped.
    if (online) {
        Matriz::Resultado r;
        if (!Sincronismo::ExecutarTabelas(md, 1, true, r))
            return;
    }
    // Created only after the download, so a failed one never brings up the progress window. All
    // the steps below share it.
    TfrmComuSincAtuaProdAnda andamento(this);
    (void)SincAtuaProduto(md, loja, fr, lj, &andamento);
    (void)SincAtuaAliquota(md, loja, fr, lj, &andamento);
    // Promotions and stock belong to the on-line run alone, and promotions also need an active
    // loyalty programme. The stock step takes the head-office codes as numbers, not as the padded
    // texts.
    if (online) {
        if (programaFidelidadeAtivo(md, loja))
            (void)SincAtuaPromocao(md, loja, fr, lj, &andamento);
        (void)SincAtuaEstoque(md, c.loja.toInt(), c.franquia.toInt(), &andamento);
    }
    andamento.fechar();
}

void TfrmComuSincAtuaProd::atualizarPromocoes(bool online)
{
    TMDCore &md = ModuloAtual();
    const int loja = lojaSelecionada();
    CodigosLoja c;
    if (!CodigosDaLoja(md, loja, c)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os códigos da loja na matriz não puderam ser lidos."));
        return;
    }
    // The screen leaves the display while the promotions are updated and returns at the single
    // show() at the end, which is also reached when the fetch fails. A return added between the
    // two would leave the screen hidden.
    hide();
    Matriz::Resultado r;
    // The order of the test matters: off-line the left side is already true and nothing is
    // fetched; on-line the update runs only if the files were received.
    if (!online || Sincronismo::ReceberPromocoes(md, r)) {
        // Has no parent, as the screen itself is hidden at this point. The block ends its life
        // before show(), so the window and its backdrop are gone when the screen comes back.
        TfrmComuSincAtuaProdAnda andamento;
        (void)SincAtuaPromocao(md, loja, c.franquia, c.loja, &andamento);
    }
    show();
}

// The labels are refreshed whatever the outcome, because the result of ExecutarTela is not used.
// The other three handlers follow the same pattern.
void TfrmComuSincAtuaProd::btnProdOnLineClick()
{
    (void)Untfuncoes::ExecutarTela([this] { atualizarProdutos(true); });
    AtuaInfoUltiAtua();
}

void TfrmComuSincAtuaProd::btnProdOffLineClick()
{
    (void)Untfuncoes::ExecutarTela([this] { atualizarProdutos(false); });
    AtuaInfoUltiAtua();
}

void TfrmComuSincAtuaProd::btnPromoOnLineClick()
{
    // F8 reaches this handler even when the promotion panel is hidden, so the test cannot be left
    // to the button.
    if (!m_promocoes)
        return;
    (void)Untfuncoes::ExecutarTela([this] { atualizarPromocoes(true); });
    AtuaInfoUltiAtua();
}

void TfrmComuSincAtuaProd::btnPromoOffLineClick()
{
    if (!m_promocoes)
        return;
    (void)Untfuncoes::ExecutarTela([this] { atualizarPromocoes(false); });
    AtuaInfoUltiAtua();
}

// The keys call the same handlers as the buttons. Any other key goes to the base class, which
// would otherwise not see it.
void TfrmComuSincAtuaProd::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5:
        btnProdOnLineClick();
        return;
    case Qt::Key_F6:
        btnProdOffLineClick();
        return;
    case Qt::Key_F8:
        btnPromoOnLineClick();
        return;
    case Qt::Key_F9:
        btnPromoOffLineClick();
        return;
    case Qt::Key_F7:
        reject();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

// Shows nothing when the store cannot be loaded. The dialog lives on the stack, so it and its
// child widgets are destroyed on each way out.
void TfrmComuSincAtuaProd::ExibirForm(bool AtualizaPromocoesManualmente, bool AtualizaOnLineAuto)
{
    TfrmComuSincAtuaProd f(AtualizaPromocoesManualmente);
    if (!f.preencherLojas())
        return;
    f.AtuaInfoUltiAtua();
    // The automatic run calls the on-line handler directly and returns without opening the
    // dialog's loop, so no button has to be pressed.
    if (AtualizaOnLineAuto) {
        f.btnProdOnLineClick();
        return;
    }
    f.execSobreFundo();
}

// ExibirForm gives back no result, so everything after it runs even if the operator closed the
// screen without updating.
void AtualizacaoTabelasMenu()
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr ds;
    // One open cash row of this store is enough for the day to count as open. The operator is
    // asked only then, and a refusal ends the function before any screen shows.
    const bool diaAberto = MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 1 FROM CAIXASITUACAO WHERE LOJ_CODIGO = :L AND CAI_ABERTO = 'S'"),
                                                    ds, TMDDatabase::ibtAuxiliar, {{"L", loja}})
                               == TMDDatabase::rsOk
                        && !ds->IsEmpty();
    if (diaAberto && !Untfuncoes::Confirmar(QStringLiteral("O dia está aberto. Deseja fazer a atualização de tabelas mesmo assim?")))
        return;
    // Only an active programme counts: an inactive one has no promotions to receive.
    TfrmComuSincAtuaProd::ExibirForm(programaFidelidadeAtivo(md, loja), false);

    // The fiscal-mode switches and the terminal's settings as the update left them.
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    // An unsaved signature is logged and does not stop the remaining steps.
    if (!MDConfigFiscal(md).GeraMD5CFG(true))
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("SINCRONISMO"), QStringLiteral("Assinatura da configuração fiscal não gravada."));
    // The result is kept and reported further down, together with that of the general settings, so
    // the operator sees one message for both.
    const bool sistema = MDSettings(md).CarregarConfigSistema();
    Untfuncoes::AtualizarVersaoMenuPrincipal(MDConfigFiscal(md).gr_VersSistPAF);
    // The derived products take their reference products' settings as the update left them.
    const bool referencias = Untfuncoes::ReplDadoProdRefe(md, QString());
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
    if (!referencias)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os produtos que usam um produto de referência não foram todos atualizados."));

    MDLogs(md).GravarLogBD(loja, 121, 4, QStringLiteral("Atualização de tabelas"));
    // CarregarConfigGeral stands on the left of the || so that it runs in every case; with the
    // operands swapped, a failure in sistema would skip it.
    if (!MDSettings(md).CarregarConfigGeral() || !sistema)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("As configurações não puderam ser relidas; reinicie o programa."));
    // A download that brought products walks the store through the configuration of the new ones
    // (the assistant speaks only while they wait for it). The mark is read here, before the
    // catalogue is marked synchronised below: that marking writes "S" into this very setting, so
    // read after it the mark could never be "N" and the assistant would never open.
    const bool produtosNovos =
        MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO")).trimmed().toUpper() == QLatin1String("N");
    // The catalogue goes to the tab cards' cash server where the store has one; it is marked
    // synchronised unless that copy failed, so a failed copy is tried again.
    GanchosComunicacao &g = GanchosComunicacao::instancia();
    // Starts as true so that a store without a cash server still gets its catalogue marked as
    // synchronised.
    bool copiado = true;
    // The copy runs only when the setting is "S", in either case and with spaces ignored. If the
    // call yields no value, value_or(false) counts it as a failed copy and the mark is not
    // written.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARTRABSERVIDORCAIXA")).trimmed().toUpper() == QLatin1String("S"))
        copiado = chamarOuAvisar(g.sincronizarProdutosServidorCaixa, {true, QStringLiteral("A sincronização de produtos com o servidor caixa")})
                      .value_or(false);
    if (copiado)
        (void)chamarOuAvisar(g.configurarProdutoSincronizado, {true, QStringLiteral("A marca de produtos sincronizados")},
                             QStringLiteral("S"));
    // Pictures the update named and that are not in place yet: the updater fetches them.
    IniciarAtualizadorImagens(md, loja);
    // Comes last, after the mark and the pictures have been dealt with. The assistant is a hook
    // that may be unset on a terminal, so it is tested before the call and the operator is told if
    // it is missing.
    if (produtosNovos) {
        if (AberturaServicos::instancia().configProdutoGeral)
            AberturaServicos::instancia().configProdutoGeral();
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O assistente de configuração de produtos não está disponível neste terminal."));
    }
}
