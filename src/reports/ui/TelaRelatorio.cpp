#include "reports/ui/TelaRelatorio.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "cash/reports/ImpressoraRelatorio.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/RelatorioWindows.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "kit/CampoMascara.h"
#include "kit/Untfuncoes_tela.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Relatorios {

QDate LerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void Aviso(const QString &texto)
{
    Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), texto);
}

bool ConferirPeriodo(QLineEdit *dedInicial, QLineEdit *dedFinal, const std::function<void(const QString &)> &avisar, QDate &ini, QDate &fim,
                     const std::function<bool()> &entreDatas)
{
    ini = LerData(dedInicial->text());
    fim = LerData(dedFinal->text());
    if (!ini.isValid()) {
        avisar(QStringLiteral("Data inicial inválida."));
        dedInicial->setFocus();
        return false;
    }
    if (!fim.isValid()) {
        avisar(QStringLiteral("Data final inválida."));
        dedFinal->setFocus();
        return false;
    }
    if (entreDatas && !entreDatas())
        return false;
    if (ini > fim) {
        avisar(QStringLiteral("Data final deve ser maior ou igual a data inicial."));
        dedFinal->setFocus();
        return false;
    }
    return true;
}

QString TextoGrade(const SqlValue &v, char formato)
{
    if (v.isNull() && formato != 't')
        return {};
    switch (formato) {
    case 'm':
        return v.asCurrency().format(QStringLiteral("###,###,##0.00"));
    case '4':
        return v.asCurrency().format(QStringLiteral("###,##0.0000"));
    case 'p':
        return v.asCurrency().format(QStringLiteral("###,##0.00")) + QLatin1Char('%');
    case 'h':
        return v.asTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return TextoCampo(v, formato);
    }
}

bool TeclaJanela(QDialog &janela, QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Escape: {
        QKeyEvent voltar(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&janela, &voltar);
        return true;
    }
    case Qt::Key_F7:
        janela.reject();
        return true;
    case Qt::Key_F12:
        Untecf::MenuFiscal();
        return true;
    default:
        return false;
    }
}

namespace {

void espera(bool mostrar)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), true, false, mostrar);
}

} // namespace

Espera::Espera() { espera(true); }
Espera::~Espera() { espera(false); }

QLineEdit *CampoData(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999"));
    Untfuncoes::DigitarDoInicio(e);
    e->setFixedWidth(90);
    e->setStyleSheet(QStringLiteral("color: maroon;"));
    return e;
}

QWidget *BarraTitulo(QDialog &janela, const QString &titulo, QLabel *&lblTitulo, QPushButton *&btnExit, bool arrastar)
{
    janela.setWindowTitle(titulo);
    janela.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    janela.setStyleSheet(QStringLiteral("QDialog { background: white; } QLabel#lblTitulo { color: white; font: bold 9pt 'Tahoma'; }"));
    auto *pnlTitulo = new QWidget(&janela);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setFixedHeight(22);
    pnlTitulo->setStyleSheet(QStringLiteral("#pnlTitulo { background: #1f4e79; }"));
    auto *ht = new QHBoxLayout(pnlTitulo);
    ht->setContentsMargins(6, 0, 2, 0);
    lblTitulo = new QLabel(titulo, pnlTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    ht->addWidget(lblTitulo, 1);
    btnExit = new QPushButton(QStringLiteral("X"), pnlTitulo);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setFixedSize(24, 15);
    btnExit->setFocusPolicy(Qt::NoFocus);
    QObject::connect(btnExit, &QPushButton::clicked, &janela, &QDialog::reject);
    ht->addWidget(btnExit);
    if (arrastar) {
        Untfuncoes::MovimentaObject(pnlTitulo, &janela);
        Untfuncoes::MovimentaObject(lblTitulo, &janela);
    }
    return pnlTitulo;
}

QVBoxLayout *MontarJanela(QDialog &janela, const QString &nomeForm, const QString &titulo, QLabel *&lblTitulo, bool arrastar)
{
    janela.setObjectName(nomeForm);
    auto *v = new QVBoxLayout(&janela);
    v->setContentsMargins(0, 0, 0, 0);
    QPushButton *btnExit = nullptr;
    v->addWidget(BarraTitulo(janela, titulo, lblTitulo, btnExit, arrastar));
    return v;
}

QHBoxLayout *Rodape(QDialog &janela, QVBoxLayout *v, int larguraBotao)
{
    auto *pnlBrowser = new QWidget(&janela);
    pnlBrowser->setObjectName(QStringLiteral("pnlBrowser"));
    pnlBrowser->setStyleSheet(QStringLiteral("#pnlBrowser { background: #1f4e79; } QPushButton { color: white; font-weight: bold; "
                                             "background: #2e6da4; min-height: 36px; min-width: %1px; }")
                                  .arg(larguraBotao));
    auto *hb = new QHBoxLayout(pnlBrowser);
    hb->addStretch();
    v->addWidget(pnlBrowser);
    return hb;
}

namespace {

// A click on the status bar opens the fiscal menu, as F12 does.
class CliqueMenuFiscal : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        Untecf::MenuFiscal();
        return true;
    }
};

} // namespace

QLabel *BarraStatus(QDialog &janela, QVBoxLayout *v)
{
    auto *status = new QLabel(QStringLiteral("F12 - Menu Fiscal"), &janela);
    auto *clique = new CliqueMenuFiscal(status);
    clique->setObjectName(QStringLiteral("cliqueMenuFiscal"));
    status->installEventFilter(clique);
    status->setObjectName(QStringLiteral("statusBar"));
    status->setAlignment(Qt::AlignRight);
    v->addWidget(status);
    return status;
}

TelaRelatorio::TelaRelatorio(const QString &nomeForm, const QString &titulo, QWidget *parent)
    : QDialog(parent), m_nomeForm(nomeForm)
{
    // The title bar takes its drag once the screen has said whether it has one (prepararTela).
    QVBoxLayout *v = MontarJanela(*this, nomeForm, titulo, lblTitulo, false);
    resize(900, 560);

    auto *pnlLoja = new QWidget(this);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *vl = new QVBoxLayout(pnlLoja);
    auto *hl = new QHBoxLayout;
    vl->addLayout(hl);
    hl->addWidget(new QLabel(QStringLiteral("Loja"), pnlLoja));
    cbxLoja = new QComboBox(pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    cbxLoja->setMinimumWidth(200);
    hl->addWidget(cbxLoja);
    m_lblInicial = new QLabel(QStringLiteral("Período"), pnlLoja);
    m_lblInicial->setObjectName(QStringLiteral("lblPeriodo"));
    hl->addWidget(m_lblInicial);
    dedInicial = CampoData(pnlLoja, QStringLiteral("dedInicial"));
    hl->addWidget(dedInicial);
    m_lblFinal = new QLabel(QStringLiteral("à"), pnlLoja);
    m_lblFinal->setObjectName(QStringLiteral("lblPeriodoFinal"));
    hl->addWidget(m_lblFinal);
    dedFinal = CampoData(pnlLoja, QStringLiteral("dedFinal"));
    hl->addWidget(dedFinal);
    hl->addStretch();
    btConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), pnlLoja);
    btConsultar->setObjectName(QStringLiteral("btConsultar"));
    btConsultar->setCursor(Qt::PointingHandCursor);
    connect(btConsultar, &QPushButton::clicked, this, &TelaRelatorio::btConsultarClick);
    hl->addWidget(btConsultar);
    // The screen's own filters, on a row of their own, in tab order after the period.
    auto *linhaFiltros = new QHBoxLayout;
    m_filtros = new QHBoxLayout;
    linhaFiltros->addLayout(m_filtros);
    linhaFiltros->addStretch();
    vl->addLayout(linhaFiltros);
    m_linhasFiltros = vl;
    v->addWidget(pnlLoja);

    gridFatData = new QTableWidget(this);
    gridFatData->setObjectName(QStringLiteral("gridFatData"));
    gridFatData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridFatData->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridFatData->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFatData->verticalHeader()->hide();
    gridFatData->setStyleSheet(QStringLiteral("QTableWidget { background: #ffffe1; color: blue; }"));
    v->addWidget(gridFatData, 1);

    auto *pnlTotais = new QWidget(this);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    auto *linhaTotais = new QHBoxLayout(pnlTotais);
    // The panel's caption, where a screen gives one (legendaTotais), before its totals.
    m_legendaTotais = new QLabel(pnlTotais);
    m_legendaTotais->setObjectName(QStringLiteral("lblTotais"));
    m_legendaTotais->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_legendaTotais->hide();
    linhaTotais->addWidget(m_legendaTotais, 0, Qt::AlignVCenter);
    m_totais = new QGridLayout;
    linhaTotais->addLayout(m_totais, 1);
    v->addWidget(pnlTotais);

    QHBoxLayout *hb = Rodape(*this, v, 110);
    QWidget *pnlBrowser = hb->parentWidget();
    m_rodape = hb;
    btnImprimir = new QPushButton(QStringLiteral("Imprimir [F6]"), pnlBrowser);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setEnabled(false);
    connect(btnImprimir, &QPushButton::clicked, this, &TelaRelatorio::btnImprimirClick);
    hb->addWidget(btnImprimir);
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), pnlBrowser);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    hb->addWidget(btnSair);
    BarraStatus(*this, v);

    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(dedInicial), static_cast<QWidget *>(dedFinal)})
        registrarFiltro(w);
    m_cliqueLoja = connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
}

bool TelaRelatorio::PopularLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, m_nomeForm))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(MDIdentity(md).iLOJ_CODIGO > 0 ? TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas) : -1);
    // A user of one store works on that store: the combo shows it and cannot be changed.
    if (!m_lojaSempreLivre)
        cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    return true;
}

void TelaRelatorio::executarModal()
{
    Untfuncoes::TelaAlphaBlend fundo;
    prepararTela();
    focoInicial()->setFocus();
    // A screen that opens where the store leads runs the store's choice once it shows, as choosing
    // it would: the store is taken over and the focus goes on, or the store worked on is none of
    // the user's and the combo, empty, says "Selecione uma loja.".
    if (m_abreAposLoja && MDIdentity(ModuloAtual()).iLOJ_CODIGO > 0)
        QMetaObject::invokeMethod(this, [this] { cbxLojaClick(); }, Qt::QueuedConnection);
    exec();
}

void TelaRelatorio::prepararTela()
{
    if (m_preparada)
        return;
    m_preparada = true;
    // The buttons (the consult, the footer's, the lookups' "[F2]") are pressed with their keys or
    // the mouse: Tab and Enter never stop on one, so Enter never presses "Fechar [F7]" by landing
    // on it. None is a dialog default either, which Enter would press from any field.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The screen's fields were made after the frame's grid: the grid goes after them, so the
    // filters follow the period (or the order the screen gave) and the grid ends the chain.
    QWidget *ultimo = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w != gridFatData && !gridFatData->isAncestorOf(w) && isAncestorOf(w))
            ultimo = w;
    if (ultimo)
        setTabOrder(ultimo, gridFatData);
    if (m_arrastar) {
        Untfuncoes::MovimentaObject(lblTitulo->parentWidget(), this);
        Untfuncoes::MovimentaObject(lblTitulo, this);
    }
}

void TelaRelatorio::semCliqueStatus()
{
    if (auto *status = findChild<QLabel *>(QStringLiteral("statusBar")))
        delete status->findChild<QObject *>(QStringLiteral("cliqueMenuFiscal"), Qt::FindDirectChildrenOnly);
}

void TelaRelatorio::ordemTab(const std::vector<QWidget *> &campos)
{
    for (size_t i = 1; i < campos.size(); ++i)
        setTabOrder(campos[i - 1], campos[i]);
}

void TelaRelatorio::legendasDataInicialFinal()
{
    m_lblInicial->setText(QStringLiteral("Data Inicial"));
    m_lblFinal->setText(QStringLiteral("Data Final"));
}

void TelaRelatorio::ocultarColuna(int coluna, bool oculta)
{
    if (coluna >= 0 && coluna < int(m_colunas.size()))
        m_colunas[size_t(coluna)].visivel = !oculta;
    gridFatData->setColumnHidden(coluna, oculta);
}

void TelaRelatorio::conferirAoSair(QLineEdit *campo, std::function<bool()> conferir)
{
    m_conferencias.push_back({campo, std::move(conferir), true, {}});
    campo->installEventFilter(this);
    connect(campo, &QLineEdit::editingFinished, this, [this, campo] {
        for (Conferencia &c : m_conferencias)
            if (c.campo == campo && c.aoSair && !c.conferindo && !(c.aprovou && c.aprovado == campo->text()))
                (void)this->conferir(c);
    });
}

void TelaRelatorio::conferirNoEnter(QLineEdit *campo, std::function<bool()> conferir)
{
    m_conferencias.push_back({campo, std::move(conferir), false, {}});
    campo->installEventFilter(this);
}

bool TelaRelatorio::conferir(Conferencia &c)
{
    c.conferindo = true;
    const bool ok = c.conferir();
    c.conferindo = false;
    c.aprovou = ok;
    c.aprovado = c.campo->text();
    return ok;
}

QWidget *TelaRelatorio::focoInicial() const
{
    if (m_abreAposLoja && lojaEscolhida() > 0)
        if (QWidget *w = campoAposLoja())
            return w;
    return cbxLoja;
}

QWidget *TelaRelatorio::campoAposLoja() const
{
    if (m_focoAposLoja)
        return m_focoAposLoja;
    // The first field after the combo that takes the focus (the initial date, or the first filter
    // of a screen without a period): neither the grid nor a button, which the frame keeps out of
    // the fields' chain.
    for (QWidget *w = cbxLoja->nextInFocusChain(); w && w != cbxLoja; w = w->nextInFocusChain())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w) && w != gridFatData &&
            !gridFatData->isAncestorOf(w) && !qobject_cast<QPushButton *>(w))
            return w;
    return nullptr;
}

void TelaRelatorio::semPeriodo()
{
    m_comPeriodo = false;
    for (QWidget *w : {static_cast<QWidget *>(m_lblInicial), static_cast<QWidget *>(dedInicial), static_cast<QWidget *>(m_lblFinal),
                       static_cast<QWidget *>(dedFinal)})
        w->hide();
}

QHBoxLayout *TelaRelatorio::novaLinhaFiltros()
{
    auto *linha = new QHBoxLayout;
    m_filtros = new QHBoxLayout;
    linha->addLayout(m_filtros);
    linha->addStretch();
    m_linhasFiltros->addLayout(linha);
    return m_filtros;
}

QPushButton *TelaRelatorio::adicionarBotaoRodape(const QString &nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, btnImprimir->parentWidget());
    b->setObjectName(nome);
    m_rodape->insertWidget(m_rodape->indexOf(btnImprimir), b);
    return b;
}

int TelaRelatorio::lojaEscolhida() const
{
    return TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
}

void TelaRelatorio::registrarFiltro(QWidget *w)
{
    w->setProperty("filtroRegistrado", true);
    w->installEventFilter(this);
}

void TelaRelatorio::registrarPesquisa(QWidget *campo, std::function<void()> abrir)
{
    m_pesquisas.emplace_back(campo, std::move(abrir));
}

void MarcarCampoCodigo(QWidget *campo)
{
    campo->setProperty("campoCodigo", true);
}

void EnterNoCampo(QWidget *campo)
{
    campo->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(campo, &enter);
}

void TelaRelatorio::showEvent(QShowEvent *e)
{
    prepararTela();
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property("campoCodigo").toBool())
            registrarCampoCodigo(w);
    QDialog::showEvent(e);
}

void TelaRelatorio::registrarCampoCodigo(QWidget *campo)
{
    if (std::find(m_camposCodigo.begin(), m_camposCodigo.end(), campo) != m_camposCodigo.end())
        return;
    m_camposCodigo.push_back(campo);
    campo->installEventFilter(this);
}

void TelaRelatorio::aposSemResultado()
{
    // A screen with a period starts again on its initial date; otherwise on its first field in
    // the tab order that takes typing or a choice (not a button). Screens whose report says
    // otherwise have their own.
    if (m_comPeriodo && dedInicial && dedInicial->isVisible() && dedInicial->isEnabled()) {
        dedInicial->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TelaRelatorio::escParaLoja(QWidget *primeiroFiltro, bool fecharNaLoja)
{
    m_escLoja = true;
    m_escFecha = fecharNaLoja;
    m_primeiroFiltro = primeiroFiltro;
}

void TelaRelatorio::legendaTotais(const QString &texto)
{
    m_legendaTotais->setText(texto);
    m_legendaTotais->setVisible(!texto.isEmpty());
}

QLabel *TelaRelatorio::adicionarTotal(const QString &nome, const QString &legenda)
{
    const int n = int(m_labelsTotais.size());
    auto *cap = new QLabel(legenda, this);
    cap->setObjectName(QStringLiteral("lbl_") + nome);
    auto *l = new QLabel(this);
    l->setObjectName(nome);
    l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    m_totais->addWidget(cap, n / 6 * 2, n % 6);
    m_totais->addWidget(l, n / 6 * 2 + 1, n % 6);
    m_labelsTotais.push_back(l);
    return l;
}

bool TelaRelatorio::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        // Enter in a checked field: the check runs once, here; when it refuses the code or moves
        // the focus itself, the Enter ends where the check left the focus (the frame does not move
        // it once more); when it passes, the field and the screen take the Enter as in any field.
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                           !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (enter && o->property("enterNada").toBool())
            return true;
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
            o->property("tabConsulta").toBool()) {
            executarAcao();
            return true;
        }
        if (enter)
            for (Conferencia &c : m_conferencias)
                if (c.campo == o && !c.conferindo) {
                    if (!conferir(c) || focusWidget() != c.campo)
                        return true;
                    break;
                }
    }
    // The filter with the focus stands out; leaving it, it takes the window colour back.
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && !m_semCorNoFoco)
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->property("semCorNoFoco").toBool())
            Untfuncoes::MudaCor(w, e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
    if (e->type() == QEvent::FocusIn)
        if (auto *w = qobject_cast<QWidget *>(o)) {
            if (std::find(m_camposCodigo.begin(), m_camposCodigo.end(), w) != m_camposCodigo.end()) {
                // A code is a code of the chosen store: without one there is nothing to look it up in.
                // The combo takes the focus before the warning, so that the box gives it back there
                // (a combo that cannot take it, or a warning already up, warns no further: the
                // focus coming back to the field would warn again and again).
                if (lojaEscolhida() <= 0 && cbxLoja->isEnabled() && cbxLoja->isVisibleTo(this) && !m_avisandoLoja) {
                    m_avisandoLoja = true;
                    cbxLoja->setFocus();
                    Aviso(QStringLiteral("Selecione uma loja."));
                    m_avisandoLoja = false;
                    return QDialog::eventFilter(o, e);
                }
                if (auto *l = qobject_cast<QLineEdit *>(w))
                    QMetaObject::invokeMethod(l, &QLineEdit::selectAll, Qt::QueuedConnection);
            }
            // A code field that is no filter of the result leaves it as it is.
            if (w->property("filtroRegistrado").toBool())
                aoEntrarFiltro(w, static_cast<QFocusEvent *>(e)->reason());
        }
    return QDialog::eventFilter(o, e);
}

void TelaRelatorio::aoEntrarFiltro(QWidget *, Qt::FocusReason)
{
    limparResultado();
}

void TelaRelatorio::limparResultado()
{
    if (m_temResultado) {
        m_tabela = {};
        gridFatData->setRowCount(0);
        for (QLabel *l : m_labelsTotais)
            l->clear();
        m_temResultado = false;
    }
    btnImprimir->setEnabled(false);
}

void TelaRelatorio::limparTotais()
{
    for (QLabel *l : m_labelsTotais)
        l->clear();
}

void TelaRelatorio::mostrarTabela(const Tabela &t)
{
    gridFatData->clear();
    gridFatData->setColumnCount(int(m_colunas.size()));
    QStringList titulos;
    for (const ColunaGrade &c : m_colunas)
        titulos << c.titulo;
    gridFatData->setHorizontalHeaderLabels(titulos);
    gridFatData->setRowCount(t.registros());
    for (int i = 0; i < t.registros(); ++i)
        for (int c = 0; c < int(m_colunas.size()); ++c) {
            const ColunaGrade &col = m_colunas[size_t(c)];
            auto *it = new QTableWidgetItem(TextoGrade(t.valor(i, col.campo), col.formato));
            if (col.formato == 'm' || col.formato == '4' || col.formato == 'q' || col.formato == 'i' || col.formato == 'p')
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridFatData->setItem(i, c, it);
        }
    for (int c = 0; c < int(m_colunas.size()); ++c)
        gridFatData->setColumnHidden(c, !m_colunas[size_t(c)].visivel);
    gridFatData->resizeColumnsToContents();
    if (t.registros() > 0) {
        if (gridFatData->selectionBehavior() == QAbstractItemView::SelectRows)
            gridFatData->selectRow(0);
        else
            gridFatData->setCurrentCell(0, 0); // a grid whose cells are chosen one by one starts on the first
    }
}

void TelaRelatorio::executarAcao()
{
    if (m_semConsulta)
        btnImprimirClick();
    else
        btConsultarClick();
}

void TelaRelatorio::mostrarEspera(bool mostrar)
{
    espera(mostrar);
}

void TelaRelatorio::btConsultarClick()
{
    if (m_exigeLoja && cbxLoja->currentIndex() < 0) {
        Aviso(m_textos.loja);
        cbxLoja->setFocus();
        return;
    }
    if (!m_filtrosDepoisDoPeriodo && !validarFiltros())
        return;
    if (m_comPeriodo && !LerData(dedInicial->text()).isValid()) {
        Aviso(m_textos.inicial);
        dedInicial->setFocus();
        if (!m_dataRecusadaSemSelecao)
            dedInicial->selectAll();
        return;
    }
    if (m_comPeriodo && !LerData(dedFinal->text()).isValid()) {
        Aviso(m_textos.final);
        dedFinal->setFocus();
        if (!m_dataRecusadaSemSelecao)
            dedFinal->selectAll();
        return;
    }
    if (m_comPeriodo && validarPeriodo() && LerData(dedFinal->text()) < LerData(dedInicial->text())) {
        Aviso(m_textos.ordem);
        dedFinal->setFocus();
        return;
    }
    if (m_filtrosDepoisDoPeriodo && !validarFiltros())
        return;
    if (!m_consultaSemEspera)
        espera(true);
    std::optional<Tabela> t = consultar();
    if (!m_consultaSemEspera)
        espera(false);
    if (!t || t->vazia()) {
        if (t) {
            // The consult ran and found nothing: the rows of the previous one are not this
            // consult's, so the grid empties and there is nothing to print (the totals are each
            // screen's own: aposSemResultado says what they show).
            m_tabela = {};
            m_temResultado = false;
            gridFatData->setRowCount(0);
            btnImprimir->setEnabled(false);
        }
        if (t && !semResultado().isEmpty())
            Aviso(semResultado());
        aposSemResultado();
        return;
    }
    m_tabela = std::move(*t);
    m_temResultado = true;
    mostrarTabela(m_tabela);
    mostrarTotais();
    gridFatData->setFocus();
    btnImprimir->setEnabled(numeroRelatorio() > 0 && !m_tabela.vazia());
    TMDCore &md = ModuloAtual();
    if (moduloAuditoria() > 0)
        MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, moduloAuditoria(), 5, textoAuditoria());
    aposResultado();
}

void TelaRelatorio::cbxLojaClick()
{
    if (lojaEscolhida() <= 0) {
        Aviso(QStringLiteral("Selecione uma loja."));
        return;
    }
    MDIdentity(ModuloAtual()).iLOJ_CODIGO = lojaEscolhida();
    if (QWidget *proximo = campoAposLoja())
        proximo->setFocus();
}

std::map<QString, QString> TelaRelatorio::totaisTexto() const
{
    std::map<QString, QString> out;
    for (QLabel *l : m_labelsTotais)
        out[l->objectName()] = l->text();
    return out;
}

void TelaRelatorio::btnImprimirClick()
{
    if (!btnImprimir->isEnabled())
        return;
    Relatorios::CabecalhoTexto cab;
    cab.loja = cbxLoja->currentText();
    cab.inicial = LerData(dedInicial->text());
    cab.final = LerData(dedFinal->text());
    cab.filtro = filtroTexto();
    cab.filtroEstreito = filtroTextoEstreito();
    Imprimir(numeroRelatorio(), consultaModelo(), parametrosModelo(), layoutTexto(), m_tabela, totaisTexto(), cab, modeloLeGrade());
}

void TelaRelatorio::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (semModificador && e->key() == Qt::Key_Escape)
        for (const auto &[de, para] : m_escPara)
            if (focusWidget() == de) {
                para->setFocus();
                return;
            }
    if (semModificador && e->key() == Qt::Key_Escape && m_escLoja) {
        QWidget *foco = focusWidget();
        if (m_primeiroFiltro && foco == m_primeiroFiltro && cbxLoja->isEnabled() && cbxLoja->isVisible()) {
            cbxLoja->setFocus();
            return;
        }
        if (foco == cbxLoja && m_escFecha) {
            reject();
            return;
        }
    }
    if (semModificador && e->key() == Qt::Key_F2)
        for (const auto &[campo, abrir] : m_pesquisas)
            if (focusWidget() == campo) {
                abrir();
                return;
            }
    if (TeclaJanela(*this, e))
        return;
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2:
        if (!m_semConsulta)
            btConsultarClick();
        return;
    case Qt::Key_F6:
        btnImprimirClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() && focusWidget()->property("enterNada").toBool())
            return;
        if (m_escolhaNoEnter && focusWidget() == cbxLoja) {
            cbxLojaClick();
            return;
        }
        if (focusWidget() && focusWidget()->property("enterConsulta").toBool()) {
            executarAcao();
            return;
        }
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool ImprimirPerfil(int Relatorio, const Consulta &Sql, const SqlParams &Parametros, const EscritorTexto &Texto, bool confirmar,
                    bool exigirSelecionada, const Tabela *Linhas, bool Gerenciador)
{
    return ImprimirPerfilItens(Relatorio, ItensModelo{{0, Sql}}, Parametros, Texto, confirmar, exigirSelecionada, Linhas, Gerenciador);
}

bool ImprimirPerfilItens(int Relatorio, const ItensModelo &Itens, const SqlParams &Parametros, const EscritorTexto &Texto, bool confirmar,
                    bool exigirSelecionada, const Tabela *Linhas, bool Gerenciador)
{
    if (confirmar && !Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        return false;
    tImpressora imp;
    Untfuncoes::DadosImpressora(Relatorio, imp);
    if (imp.ImpWindows) {
        const QString caminho = Untfuncoes::CaminhoRelatorioWindows(imp.ImpArquivo);
        if (!QFileInfo::exists(caminho)) {
            Aviso(QStringLiteral("Arquivo: ") + caminho + QStringLiteral("\nnão encontrado."));
            return false;
        }
        RelatorioWindows &r = Untfuncoes::Report();
        QString erro;
        if (!r.Carregar(caminho, erro)) {
            Aviso(erro);
            return false;
        }
        // A caller without a consult of its own (the performance report hands the template only
        // its figures) leaves the template's own SQL in place: replacing it with an empty text
        // would leave the template nothing to run.
        if (Linhas)
            r.DefinirValores(Linhas->campos, Linhas->linhas);
        for (const auto &[item, consulta] : Itens) {
            if (consulta.sql.trimmed().isEmpty() || (item == 0 && Linhas))
                continue;
            // An item the template does not have has nowhere to show its rows.
            (void)r.DefinirSQL(item, consulta.sql, consulta.parametros);
        }
        if (const auto primeiro = Itens.find(0); primeiro != Itens.end())
            for (const auto &[nome, valor] : primeiro->second.parametros)
                (void)r.DefinirParametro(nome, valor); // a template need not show every value
        for (const auto &[nome, valor] : Parametros)
            (void)r.DefinirParametro(nome, valor);
        Untfuncoes::ImprimirWindows(caminho, imp.ImpPreview);
        return true;
    }
    // Asked for on paper: the operator hears why nothing comes out. A report without a printer
    // for it on this terminal printing nothing without a word, right after the operator said yes
    // to the print, would pass for a print that went out.
    if (const QString motivo = Untfuncoes::MotivoSemImpressao(imp, exigirSelecionada); !motivo.isEmpty()) {
        Aviso(motivo);
        return false;
    }
    if (!Texto) {
        Aviso(QStringLiteral("Não há dados para imprimir."));
        return false;
    }
    try {
        // The wait box stays up while the text is written and goes on every way out.
        Espera aguarde;
        ArquivoImpressao F;
        if (Gerenciador) {
            if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true))
                return false; // the operator gave the printer up
        } else {
            F.abrir(abrirSaidaPorta(imp.Porta));
            F.selecionarPagina(imp.Pagina);
        }
        Texto(F, imp);
        F.fechar();
    } catch (const ErroImpressao &e) {
        Aviso(e.texto());
        return false;
    }
    return true;
}

void Imprimir(int Relatorio, const Consulta &Sql, const SqlParams &Parametros, const DefinicaoTexto *Texto, const Tabela &T,
              const std::map<QString, QString> &Totais, const CabecalhoTexto &Cab, bool ModeloLeGrade)
{
    EscritorTexto escritor;
    if (Texto && !T.vazia())
        escritor = [&](ArquivoImpressao &F, const tImpressora &imp) { EscreverTexto(F, imp, *Texto, T, Totais, Cab); };
    (void)ImprimirPerfil(Relatorio, Sql, Parametros, escritor, true, true, ModeloLeGrade ? &T : nullptr);
}

} // namespace Relatorios
