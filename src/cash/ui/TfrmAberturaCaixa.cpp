/*
 * Runs the full-screen form that opens a cash register for a terminal, an operator and an initial
 * fund, leaving the decisions to an AberturaCaixa object that the dialog owns. Data moves both
 * ways: lerCampos copies the widgets into that object and mostrar copies it back, with a rule call
 * such as ValidarTerminal or Confirmar in between. Entering the terminal field locks the
 * confirmation, and leaving it has the terminal checked, which may release it again. ExibirForm is
 * the way in: it prepares the rules, runs the dialog and, when it is accepted, tells TMDCaixa that
 * the register is open.
 */
#include "cash/ui/TfrmAberturaCaixa.h"
#include "kit/CampoValor.h"

#include "cash/AberturaCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/ui/FichaCaixa.h"
#include "core/Currency.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_date.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Homologation paints the initial fund maroon, so nobody takes the test fund for a real one.
const QColor kMarrom(0x80, 0x00, 0x00);

QFont fonte(int pontos, bool negrito = false)
{
    QFont f(TInterface::familiaFonte());
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

QLabel *rotuloCampo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    // The dialog's style sheet selects on this property. It is set before the label is first
    // shown, so no repolish is needed.
    l->setProperty("papel", QStringLiteral("rotulo"));
    return l;
}

// A value the operator reads but does not type: a flat box as tall as the edits.
using FichaCaixaEstilo::valor;

// Wide enough for the given number of characters of the field's font, plus its frame.
int larguraPara(const QWidget *w, int caracteres)
{
    // With digits 9 pixels wide, 3 characters give 3 * 9 + 24 = 51 pixels. The result follows the
    // font the widget has at the time of the call, so a font of its own must be set first.
    return w->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 24;
}

} // namespace

// The dialog takes ownership of the rules. They must not be null, because the constructor already
// reads them when it calls mostrar().
TfrmAberturaCaixa::TfrmAberturaCaixa(std::unique_ptr<AberturaCaixa> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    setObjectName(QStringLiteral("frmAberturaCaixa"));
    setWindowTitle(QStringLiteral("ABERTURA DE CAIXA"));
    const TInterface &pele = *MendroInterface;
    setStyleSheet(pele.folhaEstilo()
                  + QStringLiteral("#pnlFicha { background: white; border: 1px solid #c3cfdc; border-radius: 10px; }"
                                   "QLabel { background: transparent; }"
                                   "QLabel[papel=\"rotulo\"] { color: #44546a; font-weight: bold; }"
                                   "QLabel[papel=\"valor\"] { background: #eef2f7; border: 1px solid #c9d5e2;"
                                   " border-radius: 4px; padding: 4px 8px; font-weight: bold; }"
                                   "QLineEdit[readOnly=\"true\"] { background: #eef2f7; }"));
    // Set before the fields are created: they inherit this font, and larguraPara measures with it.
    setFont(fonte(11));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTituloSimples(titulo, false, QStringLiteral("ABERTURA DE CAIXA"), false);
    layout->addWidget(titulo);

    // The form: one card in the middle of the screen, as wide as its fields need.
    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 24, 24, 24);
    auto *ficha = new QFrame(this);
    ficha->setObjectName(QStringLiteral("pnlFicha"));
    ficha->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    centro->addStretch(1);
    centro->addWidget(ficha, 0, Qt::AlignVCenter);
    centro->addStretch(1);
    layout->addLayout(centro, 1);

    auto *v = new QVBoxLayout(ficha);
    v->setContentsMargins(36, 28, 36, 28);
    v->setSpacing(6);
    v->addWidget(Untfuncoes::CriarRotulo(ficha, QStringLiteral("Abertura de caixa"), 18, true, pele.corEscura));
    v->addWidget(Untfuncoes::CriarRotulo(ficha, QStringLiteral("Escolha o PDV, o operador e o fundo inicial de troco."), 10,
                                         false, QColor(0x5b, 0x6b, 0x7d)));
    auto *linha = new QFrame(ficha);
    linha->setFrameShape(QFrame::HLine);
    linha->setStyleSheet(QStringLiteral("color: #dbe3ec;"));
    v->addSpacing(8);
    v->addWidget(linha);
    v->addSpacing(10);

    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(14);
    grade->setVerticalSpacing(14);
    // Column 2 holds no widget; it is the gap between the left pair of label and field and the
    // right pair.
    grade->setColumnMinimumWidth(2, 24);

    cedPDV = new QLineEdit(ficha);
    cedPDV->setObjectName(QStringLiteral("cedPDV"));
    cedPDV->setMaxLength(2);
    cedPDV->setAlignment(Qt::AlignCenter);
    // An empty text matches as well, so the code can be erased and typed again.
    cedPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), cedPDV));
    cedPDV->setFixedWidth(larguraPara(cedPDV, 3));
    auto *btnConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), ficha);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    // A click on this button does not itself take the focus from cedPDV; if it did, the field's
    // FocusOut would have a half-typed code checked.
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    btnConsultar->setCursor(Qt::PointingHandCursor);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmAberturaCaixa::consultarPDV);
    auto *linhaPdv = new QHBoxLayout;
    linhaPdv->setSpacing(8);
    linhaPdv->addWidget(cedPDV);
    linhaPdv->addWidget(btnConsultar);
    linhaPdv->addStretch(1);
    grade->addWidget(rotuloCampo(ficha, QStringLiteral("PDV")), 0, 0);
    grade->addLayout(linhaPdv, 0, 1);

    dedData = new QLineEdit(ficha);
    dedData->setObjectName(QStringLiteral("dedData"));
    // The mask has the same shape as the dd/MM/yyyy text that mostrar writes; change the two
    // together.
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    dedData->setReadOnly(true);
    dedData->setFixedWidth(larguraPara(dedData, 11));
    grade->addWidget(rotuloCampo(ficha, QStringLiteral("Data")), 0, 3);
    grade->addWidget(dedData, 0, 4);

    pnlAbertura = valor(ficha, QStringLiteral("pnlAbertura"), 60);
    pnlAbertura->setAlignment(Qt::AlignCenter);
    pnlAbertura->setToolTip(QStringLiteral("Número desta abertura no dia"));
    auto *linhaAbertura = new QHBoxLayout;
    linhaAbertura->addWidget(pnlAbertura);
    linhaAbertura->addStretch(1);
    grade->addWidget(rotuloCampo(ficha, QStringLiteral("Abertura")), 1, 0);
    grade->addLayout(linhaAbertura, 1, 1);
    pnlHora = valor(ficha, QStringLiteral("pnlHora"), dedData->width());
    pnlHora->setAlignment(Qt::AlignCenter);
    grade->addWidget(rotuloCampo(ficha, QStringLiteral("Hora")), 1, 3);
    grade->addWidget(pnlHora, 1, 4);

    pnlGerente = valor(ficha, QStringLiteral("pnlGerente"), 320);
    grade->addWidget(rotuloCampo(ficha, QStringLiteral("Gerente")), 2, 0);
    grade->addWidget(pnlGerente, 2, 1, 1, 4);

    cbxOperador = new QComboBox(ficha);
    cbxOperador->setObjectName(QStringLiteral("cbxOperador"));
    cbxOperador->setMinimumWidth(320);
    cbxOperador->setMinimumHeight(34);
    grade->addWidget(rotuloCampo(ficha, QStringLiteral("Operador")), 3, 0);
    grade->addWidget(cbxOperador, 3, 1, 1, 4);

    lblFundoInicial = rotuloCampo(ficha, QStringLiteral("Fundo inicial de troco"));
    lblFundoInicial->setObjectName(QStringLiteral("lblFundoInicial"));
    ccyFundoInicial = new QLineEdit(ficha);
    ccyFundoInicial->setObjectName(QStringLiteral("ccyFundoInicial"));
    ccyFundoInicial->setMaxLength(7);
    ccyFundoInicial->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Seen whenever the fund is zero, since mostrar then leaves the field empty.
    ccyFundoInicial->setPlaceholderText(QStringLiteral("0,00"));
    Untfuncoes::CampoValor(ccyFundoInicial, Untfuncoes::FormatoValor{2, 7, false, false});
    // The larger font goes on before the width is worked out, or ten characters of the smaller one
    // would be measured.
    ccyFundoInicial->setFont(fonte(13, true));
    ccyFundoInicial->setFixedWidth(larguraPara(ccyFundoInicial, 10));
    auto *linhaFundo = new QHBoxLayout;
    linhaFundo->setSpacing(8);
    auto *moeda = new QLabel(QStringLiteral("R$"), ficha);
    moeda->setFont(fonte(13, true));
    linhaFundo->addWidget(moeda);
    linhaFundo->addWidget(ccyFundoInicial);
    linhaFundo->addStretch(1);
    grade->addWidget(lblFundoInicial, 4, 0);
    grade->addLayout(linhaFundo, 4, 1, 1, 4);
    // This touches the labels in column 0 alone. itemAtPosition returns null for an empty cell,
    // hence the test.
    for (int r = 0; r < grade->rowCount(); ++r)
        if (QLayoutItem *i = grade->itemAtPosition(r, 0))
            i->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    v->addLayout(grade);
    v->addSpacing(22);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(12);
    botoes->addStretch(1);
    btConfirma = new QPushButton(QStringLiteral("Confirmar [F5]"), ficha);
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    // Disabled until the rules say otherwise; mostrar() at the end of the constructor sets the
    // real state.
    btConfirma->setEnabled(false);
    btFechar = new QPushButton(QStringLiteral("&Sair [ESC]"), ficha);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    for (QPushButton *b : {btConfirma, btFechar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(170, 42);
        b->setCursor(Qt::PointingHandCursor);
    }
    DialogoMendro::estiloBotaoPrincipal(btConfirma);
    botoes->addWidget(btConfirma);
    botoes->addWidget(btFechar);
    v->addLayout(botoes);

    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    m_relogio = new QTimer(this);
    m_relogio->setObjectName(QStringLiteral("tmrHora"));
    connect(m_relogio, &QTimer::timeout, this, &TfrmAberturaCaixa::atualizarHora);
    // The field shows hours and minutes, but a tick each second keeps it at most about a second
    // behind when the minute changes.
    m_relogio->start(1000);

    connect(btConfirma, &QPushButton::clicked, this, &TfrmAberturaCaixa::btConfirmaClick);
    connect(btFechar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    cedPDV->installEventFilter(this);
    cbxOperador->installEventFilter(this);
    ccyFundoInicial->installEventFilter(this);
    // The fields in the order they show, top to bottom.
    setTabOrder(cedPDV, dedData);
    setTabOrder(dedData, cbxOperador);
    setTabOrder(cbxOperador, ccyFundoInicial);
    setTabOrder(ccyFundoInicial, btConfirma);
    setTabOrder(btConfirma, btFechar);
    // This comes last because mostrar() writes to widgets created throughout the constructor.
    mostrar();
}

// Defined in this file because destroying the unique_ptr needs the complete AberturaCaixa type,
// which is included here.
TfrmAberturaCaixa::~TfrmAberturaCaixa() = default;

void TfrmAberturaCaixa::mostrar()
{
    AberturaCaixa &r = *m_regras;
    cedPDV->setText(r.cedPDV);
    dedData->setText(r.dedData.toString(QStringLiteral("dd/MM/yyyy")));
    dedData->setReadOnly(!r.dataEditavel);
    pnlAbertura->setText(r.pnlAbertura);
    pnlHora->setText(r.pnlHora);
    pnlGerente->setText(r.pnlGerente);
    ccyFundoInicial->setReadOnly(!r.fundoEditavel);
    // A zero fund becomes an empty text, so the placeholder shows and the operator has nothing to
    // delete before typing.
    ccyFundoInicial->setText(r.ccyFundoInicial.isZero() ? QString() : r.ccyFundoInicial.format(QStringLiteral("0.00")));
    // The list is rebuilt only when the number of operators differs, which spares the usual
    // refresh the work. Clearing it also loses the current choice, so the index is set again
    // below.
    if (cbxOperador->count() != r.cbxOperador.size()) {
        cbxOperador->clear();
        cbxOperador->addItems(r.cbxOperador);
    }
    cbxOperador->setPlaceholderText(r.cbxOperador.isEmpty() ? QStringLiteral("Nenhum operador de caixa cadastrado")
                                                            : QStringLiteral("Selecione o operador"));
    // With an index of -1 nothing is chosen and the placeholder set above is shown.
    cbxOperador->setCurrentIndex(r.operadorIndice);
    cbxOperador->setEnabled(r.fundoEditavel);
    // The rules' flag is the source of the button's state. Code that enables or disables the
    // button alone is overruled by the next mostrar().
    btConfirma->setEnabled(r.btConfirmaHabilitado);
    // Style sheets that look at properties are applied again when those change.
    for (QWidget *w : {static_cast<QWidget *>(dedData), static_cast<QWidget *>(ccyFundoInicial)}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

void TfrmAberturaCaixa::atualizarHora()
{
    AberturaCaixa &r = *m_regras;
    // The clock runs only while the confirmation is allowed and the rules have already given an
    // hour; before that the field stays as the rules left it.
    if (!r.btConfirmaHabilitado || r.pnlHora.isEmpty())
        return;
    // The time is stored in the rules as well as in the label, otherwise the next mostrar() would
    // put an older time back on the screen.
    r.pnlHora = Caixa::Agora().time().toString(QStringLiteral("HH:mm"));
    pnlHora->setText(r.pnlHora);
}

void TfrmAberturaCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Untfuncoes::ExibirMenuFiscal(pnlRodape);
    if (MDConfigFiscal->gb_SISTHMLG) {
        lblFundoInicial->setStyleSheet(QStringLiteral("color: %1;").arg(kMarrom.name()));
        // One arg() call fills both places, since Qt replaces every occurrence of the
        // lowest-numbered marker: background and border both become #800000.
        ccyFundoInicial->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: white; border-color: %1; }")
                                           .arg(kMarrom.name()));
    }
}

void TfrmAberturaCaixa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), MendroInterface->ImageMainCad(size()));
}

// Copies the form into the rules and tells whether the fund text could be read. The other fields
// are copied even when the result is false, so a caller that needs only the terminal may ignore
// it.
bool TfrmAberturaCaixa::lerCampos()
{
    AberturaCaixa &r = *m_regras;
    r.cedPDV = cedPDV->text();
    // A date that cannot be edited is not read back, so the rules keep their own value instead of
    // one parsed from the screen.
    if (r.dataEditavel)
        r.dedData = Untfuncoes::TextoParaData(dedData->text());
    // An empty fund is none; anything else must read as an amount ("150", "200,50").
    bool ok = false;
    const Currency fundo = Untfuncoes::LerTextoValor(ccyFundoInicial->text(), &ok);
    // The rules never receive a negative fund: such an amount, like a text that cannot be read, is
    // stored as zero. The return value reports the reading alone, and btConfirmaClick stops on
    // false before Confirmar sees that zero.
    r.ccyFundoInicial = ok && !fundo.isNegative() ? fundo : Currency();
    r.operadorIndice = cbxOperador->currentIndex();
    return ok;
}

void TfrmAberturaCaixa::validarTerminal()
{
    // The fields are read before the check because both outcomes end in mostrar(), which would
    // otherwise overwrite the typed terminal, operator and fund with the older values in the
    // rules.
    lerCampos();
    if (!m_regras->ValidarTerminal()) {
        mostrar();
        // After a refusal the operator is back in the terminal field, with the code selected so
        // that typing replaces it. If the field did not have the focus, this raises FocusIn, which
        // locks the confirmation.
        cedPDV->setFocus();
        cedPDV->selectAll();
        return;
    }
    mostrar();
}

// The store's terminals in the search dialog; a choice goes into the terminal field and is
// checked as when the operator leaves it.
void TfrmAberturaCaixa::consultarPDV()
{
    TMDCore &m = ModuloAtual();
    // A single key column, so the chosen code is read from chave.front() below. The filter limits
    // the search to the store in iLojaPadrao.
    QVector<TChave> chave{{QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                                  {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição PDV"), {}, false},
                                   {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código PDV"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", MDIdentity(m).iLojaPadrao}})) {
        cedPDV->setFocus();
        return;
    }
    // The code is padded to two digits: "7" becomes "07", while "12" stays as it is.
    cedPDV->setText(chave.front().Valor.rightJustified(2, QLatin1Char('0')));
    // setText raises no focus event, so the check that normally follows leaving the field is
    // called directly.
    validarTerminal();
    // The focus moves on to the fund only if the terminal was accepted; after a refusal
    // validarTerminal has already put it in cedPDV.
    if (btConfirma->isEnabled())
        ccyFundoInicial->setFocus();
}

void TfrmAberturaCaixa::btConfirmaClick()
{
    // F5 calls this method directly, and a disabled button stops clicks but not that key, so its
    // state is tested here too.
    if (!btConfirma->isEnabled())
        return;
    if (!lerCampos()) {
        // Refused as the rules refuse an amount out of range; what was typed stays to be mended.
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Valor de \"Fundo inicial de troco\" inválido"));
        ccyFundoInicial->setFocus();
        ccyFundoInicial->selectAll();
        return;
    }
    // The rules get a callback that hides the dialog, so they can take it off the screen while
    // they work. Hiding ends the event loop of exec(), but this handler finishes first, so the
    // result given to done() is the one exec() returns.
    if (m_regras->Confirmar([this] { hide(); })) {
        // Accepted is kept for an opening of this very terminal. One made for another terminal
        // also closes the dialog, but as Rejected, so ExibirForm does not call CaixaAberto for it.
        done(m_regras->aberturaDestePDV ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // The opening was not made: the dialog stays, and its fields show what the rules now hold.
    mostrar();
}

bool TfrmAberturaCaixa::eventFilter(QObject *o, QEvent *e)
{
    if (o == cedPDV && e->type() == QEvent::FocusIn) {
        // A terminal being edited counts as unchecked. Button and rules are changed together: with
        // the button alone, the next mostrar() would enable it again from the old flag, and
        // atualizarHora would go on.
        btConfirma->setEnabled(false);
        m_regras->btConfirmaHabilitado = false;
    } else if (o == cedPDV && e->type() == QEvent::FocusOut && !btFechar->hasFocus()) {
        // Leaving the field checks the terminal, except when the focus goes to "Sair": the
        // operator can then get out without having a wrong or empty code refused first.
        validarTerminal();
    } else if ((o == cedPDV || o == cbxOperador || o == ccyFundoInicial) && e->type() == QEvent::KeyPress) {
        // These fields move on by themselves and keep Enter from the form, which would move the
        // focus once more: the terminal goes to the date, the operator list to the initial fund,
        // the fund to the confirmation when it can be made (else it stays).
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == cedPDV)
                dedData->setFocus();
            else if (o == cbxOperador)
                ccyFundoInicial->setFocus();
            else if (btConfirma->isEnabled())
                btConfirma->setFocus();
            return true;
        }
    }
    // The focus events handled above are passed on as well, since the field needs them for its
    // cursor and selection.
    return QDialog::eventFilter(o, e);
}

void TfrmAberturaCaixa::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2: consultarPDV(); return;
    case Qt::Key_F5: btConfirmaClick(); return;
    case Qt::Key_Escape:
        if (btFechar->hasFocus())
            cedPDV->clear();
        done(QDialog::Rejected);
        return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a button Enter presses it ("Confirmar [F5]" confirms); elsewhere it moves on.
        if (!Untfuncoes::PressionarBotaoFocado(this))
            focusNextChild();
        return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmAberturaCaixa::ExibirForm()
{
    auto regras = std::make_unique<AberturaCaixa>();
    // When Entrar refuses, no dialog is built and the caller gets false.
    if (!regras->Entrar())
        return false;
    // a refusal is shown and leaves Confirmar disabled: the screen opens for another terminal
    (void)regras->ValidarTerminal();
    // Ownership moves to the dialog and regras is empty from here on, which is why the terminal is
    // checked before this line. The dialog's constructor then shows the outcome of that check.
    TfrmAberturaCaixa frm(std::move(regras));
    frm.setWindowState(Qt::WindowFullScreen);
    // False therefore covers leaving the screen as well as an opening made for another terminal;
    // it does not prove that nothing was opened.
    if (frm.exec() != QDialog::Accepted)
        return false;
    // This terminal's cash register is open now: the module takes its day and opening number,
    // which the title bars show.
    TMDCaixa::instancia().CaixaAberto();
    return true;
}
