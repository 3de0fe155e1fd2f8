/*
 * Runs the touch cash count in two pages of one stacked widget: amounts per payment method, then
 * totals with an explanation. The dialog holds only the chosen row, m_linha, and the closing
 * permission, m_podeFechar; amounts, totals and the decision to save or cancel belong to the
 * ContNumerario object it owns. Choosing a row loads its amount, Enter stores it and moves to the
 * next row, and confirming the first page recalculates before the second is shown. Each stored
 * amount has to be followed by modelo->atualizar() so the grid shows it.
 */
#include "cash/ui/TFrmTouchContNumerario.h"
#include "kit/DialogoVenda.h"

#include "cash/ContNumerario.h"
#include "cash/ui/FichaCaixa.h"
#include "cash/ui/ModeloContagem.h"
#include "cash/ui/TelaCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The label starts empty; mostrarTotais writes the text when the second page is about to open.
QLabel *valorTotal(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setProperty("papel", QStringLiteral("valor"));
    l->setMinimumWidth(170);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Takes ownership of the rules, which must not be null and must already be built: the instruction
// text, the grid model and the column visibility are read from them here.
TFrmTouchContNumerario::TFrmTouchContNumerario(std::unique_ptr<ContNumerario> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("FrmTouchContNumerario"), QStringLiteral("Contagem numerário"),
                                               QStringLiteral("FECHAMENTO DE CAIXA"));
    // The timer is found by its object name among the children; if there is none, the screen
    // simply goes without it. The interval is 10000 ms, ten seconds.
    if (auto *relogio = findChild<QTimer *>(QStringLiteral("tmrHora")))
        relogio->start(10000);
    setStyleSheet(FichaCaixaEstilo::folha() + QStringLiteral("QTableView { background: white; font-size: 15pt; }"));
    QFont f = font();
    f.setPointSize(14);
    setFont(f);
    pnlPaginas = new QStackedWidget(this);

    // Methods panel.
    pnlFinalizadores = new QWidget(pnlPaginas);
    pnlFinalizadores->setObjectName(QStringLiteral("pnlFinalizadores"));
    auto *colunaMetodos = new QVBoxLayout(pnlFinalizadores);
    colunaMetodos->setContentsMargins(16, 12, 16, 16);
    auto *instrucao = new QLabel(m_regras->InstrucaoContagem(), pnlFinalizadores);
    instrucao->setObjectName(QStringLiteral("lblInstrucao"));
    instrucao->setWordWrap(true);
    colunaMetodos->addWidget(instrucao);
    auto *h = new QHBoxLayout;
    colunaMetodos->addLayout(h, 1);
    grdContagem = new QTableView(pnlFinalizadores);
    grdContagem->setObjectName(QStringLiteral("grdContagem"));
    modelo = new ModeloContagem(*m_regras, grdContagem);
    grdContagem->setModel(modelo);
    grdContagem->verticalHeader()->setVisible(false);
    // The paging buttons divide the viewport height by this same row height.
    grdContagem->verticalHeader()->setDefaultSectionSize(52);
    grdContagem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContagem->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContagem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tapping a row leaves the focus alone; escolher then gives it to the amount field.
    grdContagem->setFocusPolicy(Qt::NoFocus);
    grdContagem->horizontalHeader()->setSectionResizeMode(ModeloContagem::ColNome, QHeaderView::Stretch);
    for (int c : {int(ModeloContagem::ColPercSistema), int(ModeloContagem::ColPercManual)})
        grdContagem->setColumnHidden(c, true);
    // The same flag hides the system total, the difference and the percentages on the second page,
    // so both pages reveal equally much.
    grdContagem->setColumnHidden(ModeloContagem::ColSistema, !m_regras->exibirSistema);
    for (int c : {int(ModeloContagem::ColSistema), int(ModeloContagem::ColManual)})
        grdContagem->setColumnWidth(c, 190);
    grdContagem->setColumnWidth(ModeloContagem::ColTipo, 150);
    auto *pag = new QVBoxLayout;
    auto *btnSobe = new QPushButton(QStringLiteral("▲"), pnlFinalizadores);
    btnSobe->setObjectName(QStringLiteral("btnSobe"));
    auto *btnDesce = new QPushButton(QStringLiteral("▼"), pnlFinalizadores);
    btnDesce->setObjectName(QStringLiteral("btnDesce"));
    for (QPushButton *b : {btnSobe, btnDesce}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(70, 70);
    }
    pag->addWidget(btnSobe);
    pag->addStretch(1);
    pag->addWidget(btnDesce);
    h->addWidget(grdContagem, 1);
    h->addLayout(pag);

    auto *lado = new QVBoxLayout;
    lblFinalizador = new QLabel(pnlFinalizadores);
    lblFinalizador->setObjectName(QStringLiteral("lblFinalizador"));
    QFont fl = lblFinalizador->font();
    fl.setPointSize(16);
    fl.setBold(true);
    lblFinalizador->setFont(fl);
    lado->addWidget(FichaCaixaEstilo::rotulo(pnlFinalizadores, QStringLiteral("Valor")));
    lado->addWidget(lblFinalizador);
    edtValor = new QLineEdit(pnlFinalizadores);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaxLength(ContNumerario::TamanhoCampo);
    edtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtValor->setMinimumHeight(56);
    QFont fv = edtValor->font();
    fv.setPointSize(22);
    fv.setBold(true);
    edtValor->setFont(fv);
    // Enter and the decimal separator of a real keyboard are handled in eventFilter, not by the
    // field.
    edtValor->installEventFilter(this);
    lado->addWidget(edtValor);
    pnlTeclado = new QWidget(pnlFinalizadores);
    pnlTeclado->setObjectName(QStringLiteral("pnlTecladoValor"));
    pnlTeclado->setStyleSheet(PainelTeclado::estiloTeclas());
    auto *g = new QGridLayout(pnlTeclado);
    const QStringList teclas{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral(","), QStringLiteral("0"), QStringLiteral("<")};
    for (int i = 0; i < teclas.size(); ++i) {
        const QString t = teclas[i];
        auto *b = new QPushButton(t == QLatin1String("<") ? QStringLiteral("⌫") : t, pnlTeclado);
        b->setObjectName(QStringLiteral("btnTecla") + (t == QLatin1String("<") ? QStringLiteral("Volta") : t));
        // Without focus of its own, a key leaves the amount selected, and tecla can see that the
        // whole text is to be replaced.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(80, 60);
        connect(b, &QPushButton::clicked, this, [this, t] { tecla(t); });
        // Row and column come from the index: "5", index 4, goes to row 1, column 1.
        g->addWidget(b, i / 3, i % 3);
    }
    for (const QString &t : {QStringLiteral("Limpar"), QStringLiteral("Enter")}) {
        auto *b = new QPushButton(t, pnlTeclado);
        b->setObjectName(QStringLiteral("btnTecla") + t);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(80, 60);
        connect(b, &QPushButton::clicked, this, [this, t] { tecla(t); });
        g->addWidget(b, 4, t == QLatin1String("Limpar") ? 0 : 1, 1, t == QLatin1String("Limpar") ? 1 : 2);
    }
    lado->addWidget(pnlTeclado);
    lado->addStretch(1);
    auto *botoesFin = new QHBoxLayout;
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlFinalizadores);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnConfirmarFin = new QPushButton(QStringLiteral("Confirmar"), pnlFinalizadores);
    btnConfirmarFin->setObjectName(QStringLiteral("btnConfirmarFin"));
    for (QPushButton *b : {btnCancelar, btnConfirmarFin})
        FichaCaixaEstilo::botao(b, true);
    DialogoMendro::estiloBotaoPrincipal(btnConfirmarFin);
    botoesFin->addWidget(btnCancelar);
    botoesFin->addWidget(btnConfirmarFin);
    lado->addLayout(botoesFin);
    h->addLayout(lado);
    pnlPaginas->addWidget(pnlFinalizadores);

    // Confirmation panel.
    pnlConfirmacao = new QWidget(pnlPaginas);
    pnlConfirmacao->setObjectName(QStringLiteral("pnlConfirmacao"));
    auto *v = new QVBoxLayout(pnlConfirmacao);
    v->setContentsMargins(30, 16, 30, 16);
    auto *cab = new QLabel(QStringLiteral("Confirma o fechamento do caixa com os dados abaixo?"), pnlConfirmacao);
    QFont fc = cab->font();
    fc.setPointSize(20);
    fc.setBold(true);
    cab->setFont(fc);
    cab->setAlignment(Qt::AlignCenter);
    v->addWidget(cab);
    auto *t = new QGridLayout;
    lblContSistema = FichaCaixaEstilo::rotulo(pnlConfirmacao, QStringLiteral("Contagem do sistema"));
    ccyContSistema = valorTotal(pnlConfirmacao, QStringLiteral("ccyContSistema"));
    ccyContManual = valorTotal(pnlConfirmacao, QStringLiteral("ccyContManual"));
    lblPercManual = valorTotal(pnlConfirmacao, QStringLiteral("lblPercManual"));
    lblDiferenca = FichaCaixaEstilo::rotulo(pnlConfirmacao, QStringLiteral("Diferença de caixa"));
    ccyDiferenca = valorTotal(pnlConfirmacao, QStringLiteral("ccyDiferenca"));
    lblPercDiferenca = valorTotal(pnlConfirmacao, QStringLiteral("lblPercDiferenca"));
    t->addWidget(lblContSistema, 0, 0);
    t->addWidget(ccyContSistema, 0, 1);
    t->addWidget(FichaCaixaEstilo::rotulo(pnlConfirmacao, QStringLiteral("Contagem manual")), 1, 0);
    t->addWidget(ccyContManual, 1, 1);
    t->addWidget(lblPercManual, 1, 2);
    t->addWidget(lblDiferenca, 2, 0);
    t->addWidget(ccyDiferenca, 2, 1);
    t->addWidget(lblPercDiferenca, 2, 2);
    t->addWidget(FichaCaixaEstilo::rotulo(pnlConfirmacao, QStringLiteral("Explicação")), 3, 0);
    edtExplicacao = new QLineEdit(pnlConfirmacao);
    edtExplicacao->setObjectName(QStringLiteral("edtExplicacao"));
    edtExplicacao->setMaxLength(40);
    edtExplicacao->setMinimumHeight(48);
    edtExplicacao->installEventFilter(this);
    t->addWidget(edtExplicacao, 3, 1, 1, 3);
    t->setColumnStretch(3, 1);
    v->addLayout(t);
    // The explanation's keys; its "Enter" confirms while "Confirmar" is enabled.
    v->addWidget(FichaCaixaEstilo::teclado(pnlConfirmacao, QStringLiteral("pnlTecladoExplicacao"), FichaCaixaEstilo::linhasTexto(),
                                           [this](const QString &t) { teclaExplicacao(t); }),
                 1, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), pnlConfirmacao);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), pnlConfirmacao);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    for (QPushButton *b : {btnVoltar, btnConfirmar})
        FichaCaixaEstilo::botao(b, true);
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    botoes->addStretch(1);
    botoes->addWidget(btnVoltar);
    botoes->addWidget(btnConfirmar);
    v->addLayout(botoes);
    pnlPaginas->addWidget(pnlConfirmacao);
    layout->addWidget(pnlPaginas, 1);
    auto *rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);

    // The manual count and the explanation stay visible in either case; only what would give away
    // the system's figures is hidden.
    const bool sis = m_regras->exibirSistema;
    for (QWidget *w : {static_cast<QWidget *>(lblContSistema), static_cast<QWidget *>(ccyContSistema),
                       static_cast<QWidget *>(lblPercManual), static_cast<QWidget *>(lblDiferenca),
                       static_cast<QWidget *>(ccyDiferenca), static_cast<QWidget *>(lblPercDiferenca)})
        w->setVisible(sis);

    connect(grdContagem, &QTableView::clicked, this, [this](const QModelIndex &i) { escolher(i.row()); });
    const auto pagina = [this](int sentido) {
        // A page is the number of whole rows that fit: a viewport 480 high with rows of 52 gives
        // 9, so from row 2 the down button chooses row 11, or the last row if there are fewer. The
        // lower limit of 1 makes a press move even when the viewport is shorter than one row.
        const int porPagina = qMax(1, grdContagem->viewport()->height() / grdContagem->verticalHeader()->defaultSectionSize());
        escolher(qBound(0, qMax(m_linha, 0) + sentido * porPagina, modelo->rowCount() - 1));
    };
    connect(btnSobe, &QPushButton::clicked, this, [pagina] { pagina(-1); });
    connect(btnDesce, &QPushButton::clicked, this, [pagina] { pagina(1); });
    // The button takes the same path as Escape, through the overridden reject, so the rules are
    // asked before the screen closes.
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmTouchContNumerario::reject);
    connect(btnConfirmarFin, &QPushButton::clicked, this, &TFrmTouchContNumerario::confirmarFinalizadores);
    // Going back keeps amounts and explanation; the totals are recalculated when the first page is
    // confirmed again.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { pnlPaginas->setCurrentWidget(pnlFinalizadores); });
    connect(btnConfirmar, &QPushButton::clicked, this, &TFrmTouchContNumerario::confirmar);
    // The keypad stays disabled until escolher has a row to receive the amount.
    pnlTeclado->setEnabled(false);
}

// Defined here, where ContNumerario is a complete type, as unique_ptr needs it to delete the
// rules.
TFrmTouchContNumerario::~TFrmTouchContNumerario() = default;

// Makes a row the current one and loads its stored amount for editing. It does not store what was
// typed for the previous row: that text is overwritten, so a caller that wants to keep it has to
// call guardarValor first.
void TFrmTouchContNumerario::escolher(int linha)
{
    // A row outside the grid changes nothing, and the previous choice stays.
    if (linha < 0 || linha >= modelo->rowCount())
        return;
    m_linha = linha;
    grdContagem->selectRow(linha);
    const LinhaContagem &l = m_regras->linhas[size_t(linha)];
    lblFinalizador->setText(l.FIN_NOME);
    edtValor->setText(l.CTG_VLRMANUAL.format(QStringLiteral("0.00")));
    pnlTeclado->setEnabled(true);
    edtValor->setFocus();
    // With everything selected, the first key typed replaces the old amount instead of adding to
    // it.
    edtValor->selectAll();
}

// Handles a keypad key, and also a real keyboard's Enter, which eventFilter sends here. Keys other
// than Enter only change the text; nothing reaches the rules until guardarValor or the page's
// confirmation.
void TFrmTouchContNumerario::tecla(const QString &t)
{
    if (m_linha < 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione o finalizador."));
        pnlTeclado->setEnabled(false);
        return;
    }
    if (t == QLatin1String("Enter")) {
        guardarValor();
        return;
    }
    // Read before setText, which drops the selection. TeclaValor needs it to know whether the key
    // starts a new amount or continues the present one.
    const bool tudo = edtValor->hasSelectedText() && edtValor->selectedText() == edtValor->text();
    edtValor->setText(ContNumerario::TeclaValor(edtValor->text(), tudo, t));
    edtValor->setFocus();
}

// Edits at the cursor rather than rewriting the text: insert replaces any selection and respects
// the field's limit of 40 characters. The space key carries its own marker and is translated to a
// blank.
void TFrmTouchContNumerario::teclaExplicacao(const QString &t)
{
    edtExplicacao->setFocus();
    if (t == PainelTeclado::teclaEnter())
        confirmar();
    else if (t == PainelTeclado::teclaApagar())
        DialogoVenda::apagarUltimo(edtExplicacao);
    else
        edtExplicacao->insert(t == FichaCaixaEstilo::teclaEspaco ? QStringLiteral(" ") : t);
}

// Stores the typed amount in the current row and moves on. After the last row there is nowhere to
// go: m_linha stays there, the field is empty and the keypad is disabled until a row is tapped.
void TFrmTouchContNumerario::guardarValor()
{
    if (m_linha < 0)
        return;
    if (!m_regras->DefinirValor(m_linha, edtValor->text())) {
        edtValor->setFocus(); // refused (told); the text stays to be mended
        return;
    }
    modelo->atualizar();
    // An empty field tells confirmarFinalizadores that nothing is pending, so the last row's
    // amount is not stored a second time. When there is a next row, escolher fills the field and
    // enables the keypad again.
    edtValor->clear();
    pnlTeclado->setEnabled(false);
    if (m_linha + 1 < modelo->rowCount())
        escolher(m_linha + 1);
}

// Only formats what the rules hold, so Recalcular has to run first. Hidden labels are filled too,
// which does no harm as their visibility is set once in the constructor.
void TFrmTouchContNumerario::mostrarTotais()
{
    const ContNumerario &r = *m_regras;
    const QString m = QStringLiteral("###,##0.00");
    ccyContSistema->setText(r.totalSistema.format(m));
    ccyContManual->setText(r.totalManual.format(m));
    ccyDiferenca->setText(r.diferenca.format(m));
    lblPercManual->setText(ModeloContagem::Porcento(r.percManual));
    lblPercDiferenca->setText(ModeloContagem::Porcento(r.percDiferenca));
}

void TFrmTouchContNumerario::confirmarFinalizadores()
{
    // An amount typed and not entered yet is stored first.
    if (m_linha >= 0 && !edtValor->text().isEmpty()) {
        bool ok = false;
        // The normalised text may carry a decimal comma, which is swapped for a point before
        // parsing: "12,50" is read from "12.50".
        const Currency v = Currency::fromString(ContNumerario::Normalizar(edtValor->text()).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        // Invalid text is sent to DefinirValor as well, so that its refusal keeps the operator on
        // this page with the text still there. A valid amount is stored only above zero; a valid
        // zero is passed over and the row keeps the amount it had.
        if (!ContNumerario::TextoValido(edtValor->text()) || (ok && v > Currency())) {
            if (!m_regras->DefinirValor(m_linha, edtValor->text()))
                return;
            modelo->atualizar();
        }
    }
    // A failed check leaves the first page open, with the amounts stored so far kept.
    if (!m_regras->ConferirEletronicos())
        return;
    // The order matters: the labels and the sign of the difference below are both read from the
    // recalculated totals.
    m_regras->Recalcular();
    mostrarTotais();
    pnlPaginas->setCurrentWidget(pnlConfirmacao);
    edtExplicacao->setFocus();
    // Only a shortage, a negative difference, brings the reminder; it does not block, and it
    // appears whether or not the system's figures are shown.
    if (m_regras->diferenca.isNegative())
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Dê uma explicação para a diferença de caixa."));
}

void TFrmTouchContNumerario::confirmar()
{
    // Enter on the keyboard and on the explanation's keypad call this method directly, so the
    // button's state has to be checked here.
    if (!btnConfirmar->isEnabled())
        return;
    m_regras->Explicacao = edtExplicacao->text();
    if (m_regras->Confirmar()) {
        // Set before closing, so a reject that arrives afterwards does not ask the rules to cancel
        // a count already confirmed. If Confirmar fails, the dialog stays open with the
        // explanation focused.
        m_podeFechar = true;
        accept();
        return;
    }
    edtExplicacao->setFocus();
}

// Escape, the window's close request and the cancel button all arrive here. Cancelar may refuse,
// and then the dialog stays open; once it has agreed, the flag keeps a repeated call from asking
// again.
void TFrmTouchContNumerario::reject()
{
    if (m_podeFechar || m_regras->Cancelar()) {
        m_podeFechar = true;
        QDialog::reject();
    }
}

bool TFrmTouchContNumerario::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == edtValor)
                tecla(QStringLiteral("Enter"));
            else if (o == edtExplicacao)
                confirmar();
            // Consumed for both watched fields, otherwise Enter would travel on to the dialog and
            // press its default button as well.
            return true;
        }
        // A keyboard plugged into the touch terminal types the decimal separator as "." or ",":
        // both are the one comma of the amount (a "." left in the text would read as thousands).
        const QString texto = static_cast<QKeyEvent *>(e)->text();
        if (o == edtValor && (texto == QLatin1String(".") || texto == QLatin1String(","))) {
            // The text that would remain once the selection is replaced. With "12,50" fully
            // selected nothing remains, so the comma is inserted; with no selection the comma
            // already there makes the new one be ignored. The copy is needed because remove
            // changes the string it is called on.
            const QString fica = edtValor->hasSelectedText()
                                     ? QString(edtValor->text()).remove(edtValor->selectionStart(), edtValor->selectedText().size())
                                     : edtValor->text();
            if (!fica.contains(QLatin1Char(',')))
                edtValor->insert(QStringLiteral(","));
            // Consumed even when no comma was inserted, so the typed character itself never
            // reaches the amount.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmTouchContNumerario::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The first row is chosen once the dialog is being shown, so the focus goes to a field on
    // screen. A later show finds m_linha already set and leaves the operator's row alone.
    if (m_linha < 0 && modelo->rowCount() > 0)
        escolher(0);
}

void TFrmTouchContNumerario::paintEvent(QPaintEvent *)
{
    FichaCaixaEstilo::pintarFundo(this);
}

// Runs the whole count and returns true only when it was confirmed and the rules report it as
// recorded. False covers both a cancelled count and rules that could not be built, in which case
// no screen opens.
bool TFrmTouchContNumerario::ExibirForm(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA, Currency Troco,
                                        bool CancelarProcesso)
{
    auto regras = std::make_unique<ContNumerario>(true);
    if (!regras->Construir(LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, Troco, CancelarProcesso))
        return false;
    // The dialog now owns the rules, and the local pointer is empty; from here they are reached
    // through frm.regras(), which is valid until the function returns.
    TFrmTouchContNumerario frm(std::move(regras));
    frm.setWindowState(Qt::WindowFullScreen);
    return frm.exec() == QDialog::Accepted && frm.regras().gravado;
}
