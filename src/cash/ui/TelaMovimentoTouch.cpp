/*
 * Lays out a touch form as a card with a stack of three panels over a row of main buttons, and
 * routes touches and physical keys to the panel that is showing. Keypad presses go through teclar,
 * which drops those of a hidden panel and hands the rest to the number, history or amount handler.
 * Enter on a physical keyboard joins the same path in eventFilter. The entry's mode decides what
 * is allowed: the look-up, a new entry and keypad digits in the number field need mode 'B'. A
 * derived screen supplies the virtual steps and calls mostrarMovimento and mostrarPainel when the
 * entry has moved on.
 */
#include "cash/ui/TelaMovimentoTouch.h"
#include "kit/DialogoVenda.h"

#include "cash/CashMovementEntry.h"
#include "cash/ui/FichaCaixa.h"
#include "cash/ui/TelaCaixa.h"
#include "cash/ui/TfrmTouchConsSuprSangria.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using FichaCaixaEstilo::letras;
using FichaCaixaEstilo::teclaEspaco;

QPushButton *TelaMovimentoTouch::botao(QWidget *pai, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    // Without a focus policy a touch on the button leaves the focus in the field being filled.
    b->setFocusPolicy(Qt::NoFocus);
    // Auto-default would let QDialog press this button when Enter is typed elsewhere in the form.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(150, 56);
    return b;
}

TelaMovimentoTouch::TelaMovimentoTouch(const QString &nome, const QString &legenda, const QString &titulo, QWidget *parent)
    : TelaMovimentoBase(QStringLiteral("TS"), parent)
{
    setStyleSheet(folhaEstilo());
    auto *layout = TelaCaixa::IniciarTelaTouch(this, nome, legenda, titulo);
    QFont f(TInterface::familiaFonte());
    f.setPointSize(13);
    setFont(f);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 18, 24, 18);
    auto *cartao = new QFrame(this);
    cartao->setObjectName(QStringLiteral("pnlFicha"));
    centro->addStretch(1);
    centro->addWidget(cartao, 0, Qt::AlignVCenter);
    centro->addStretch(1);
    layout->addLayout(centro, 1);
    auto *ficha = new QVBoxLayout(cartao);
    ficha->setContentsMargins(28, 20, 28, 20);
    ficha->setSpacing(10);
    ficha->addWidget(Untfuncoes::CriarRotulo(cartao, legenda, 18, true, MendroInterface->corEscura));

    // The number, repeated above the history and amount panels, and the cancelled label.
    m_linhaControle2 = new QWidget(cartao);
    auto *l2 = new QHBoxLayout(m_linhaControle2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->addWidget(new QLabel(QStringLiteral("Nº controle"), m_linhaControle2));
    edControle2 = new QLineEdit(m_linhaControle2);
    edControle2->setObjectName(QStringLiteral("edControle2"));
    edControle2->setReadOnly(true);
    edControle2->setFocusPolicy(Qt::NoFocus);
    edControle2->setAlignment(Qt::AlignCenter);
    // Measured with six zeros plus 24 pixels, one digit more than the five that edControle
    // accepts.
    edControle2->setFixedWidth(edControle2->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 24);
    l2->addWidget(edControle2);
    l2->addStretch(1);
    lbCancelada = new QLabel(cartao);
    lbCancelada->setObjectName(QStringLiteral("lbCancelada"));
    lbCancelada->hide();
    l2->addWidget(lbCancelada);
    ficha->addWidget(m_linhaControle2);

    pnlPaineis = new QStackedWidget(cartao);
    pnlPaineis->setObjectName(QStringLiteral("pnlPaineis"));
    ficha->addWidget(pnlPaineis, 1);

    // The number panel: the field and the digits.
    pnlControle = new QWidget(pnlPaineis);
    pnlControle->setObjectName(QStringLiteral("pnlControle"));
    auto *vc = new QVBoxLayout(pnlControle);
    vc->addWidget(new QLabel(QStringLiteral("Nº controle"), pnlControle), 0, Qt::AlignHCenter);
    edControle = new QLineEdit(pnlControle);
    edControle->setObjectName(QStringLiteral("edControle"));
    edControle->setMaxLength(5);
    edControle->setAlignment(Qt::AlignCenter);
    // This limits physical typing to five digits at most. An empty text also matches, so the
    // number can be erased and typed anew.
    edControle->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edControle));
    edControle->setFixedWidth(edControle->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 40);
    edControle->setMinimumHeight(48);
    vc->addWidget(edControle, 0, Qt::AlignHCenter);
    // The callback names its own panel, so teclar can compare it with the one showing. The history
    // and amount keypads do the same.
    vc->addWidget(PainelTeclado::criarTecladoComEnter(pnlControle, QStringLiteral("pnlTecladoControle"),
                                                      [this](const QString &t) { teclar(Painel::Controle, t); }),
                  0, Qt::AlignHCenter);
    vc->addStretch(1);
    // The pages must be added in the order of the Painel enumerators, because painel() and
    // mostrarPainel convert between page index and enumerator by a plain cast: 0 is the number, 1
    // the history, 2 the amount. A page inserted between them would send keys to the wrong
    // handler.
    pnlPaineis->addWidget(pnlControle);

    // The history panel: the field, the letters and its buttons.
    pnlHistorico = new QWidget(pnlPaineis);
    pnlHistorico->setObjectName(QStringLiteral("pnlHistorico"));
    auto *vh = new QVBoxLayout(pnlHistorico);
    vh->addWidget(new QLabel(QStringLiteral("Histórico"), pnlHistorico));
    edHistorico = new QLineEdit(pnlHistorico);
    edHistorico->setObjectName(QStringLiteral("edHistorico"));
    edHistorico->setMaxLength(40);
    edHistorico->setMinimumHeight(48);
    // Forty wide letters would ask for more room than ordinary text needs, so three quarters of
    // that is taken: with an M of 12 pixels, 40 * 12 * 3 / 4 = 360 pixels.
    edHistorico->setMinimumWidth(edHistorico->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))) * 3 / 4);
    Untfuncoes::Maiusculas(edHistorico);
    vh->addWidget(edHistorico);
    vh->addWidget(FichaCaixaEstilo::teclado(pnlHistorico, QStringLiteral("pnlTecladoHistorico"),
                          FichaCaixaEstilo::linhasTexto(),
                          [this](const QString &t) { teclar(Painel::Historico, t); }),
                  0, Qt::AlignHCenter);
    auto *bh = new QHBoxLayout;
    bh->addStretch(1);
    btConfirmarHistorico = botao(pnlHistorico, QStringLiteral("Confirmar"), QStringLiteral("btConfirmarHistorico"));
    bh->addWidget(btConfirmarHistorico);
    m_botoesHistorico = bh;
    vh->addLayout(bh);
    pnlPaineis->addWidget(pnlHistorico);

    // The amount panel: each screen fills its column.
    pnlValor = new QWidget(pnlPaineis);
    pnlValor->setObjectName(QStringLiteral("pnlValor"));
    m_colunaValor = new QVBoxLayout(pnlValor);
    pnlPaineis->addWidget(pnlValor);

    // The main buttons.
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    btConsultar = botao(cartao, QString(), QStringLiteral("btConsultar"));
    btIncluir = botao(cartao, QStringLiteral("Incluir"), QStringLiteral("btIncluir"));
    btExcluir = botao(cartao, QStringLiteral("Excluir"), QStringLiteral("btExcluir"));
    btCancelar = botao(cartao, QStringLiteral("Cancelar"), QStringLiteral("btCancelar"));
    btnFechar = botao(cartao, QStringLiteral("Fechar"), QStringLiteral("btnFechar"));
    for (QPushButton *b : {btConsultar, btIncluir, btExcluir, btCancelar, btnFechar})
        botoes->addWidget(b);
    ficha->addLayout(botoes);

    adicionarRodape(layout);

    // These lambdas run on a click, after construction, when the derived class's versions of the
    // virtual steps are in place. They also read the mode at that moment, so usarMovimento must
    // have been called before the screen is used.
    connect(btConsultar, &QPushButton::clicked, this, [this] { if (modo() == 'B') consultar(); });
    connect(btIncluir, &QPushButton::clicked, this, [this] { if (modo() == 'B') incluir(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { estornar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechar(); });
    connect(btConfirmarHistorico, &QPushButton::clicked, this, [this] { confirmarHistorico(); });
    edControle->installEventFilter(this);
    edHistorico->installEventFilter(this);
}

TelaMovimentoTouch::Painel TelaMovimentoTouch::painel() const
{
    return Painel(pnlPaineis->currentIndex());
}

QWidget *TelaMovimentoTouch::tecladoValor(const QStringList &extras)
{
    // Four fixed rows come first and the screen's extra keys form the fifth. Every touch reaches
    // teclaValor by way of teclar, with the amount panel as its origin.
    return FichaCaixaEstilo::teclado(pnlValor, QStringLiteral("pnlTecladoValor"),
                   {letras(QStringLiteral("789")), letras(QStringLiteral("456")), letras(QStringLiteral("123")),
                    {QStringLiteral(","), QStringLiteral("0"), PainelTeclado::teclaApagar()}, extras},
                   [this](const QString &t) { teclar(Painel::Valor, t); });
}

void TelaMovimentoTouch::usarEditorValor(QLineEdit *e)
{
    // One editor is redirected at a time: a second call replaces the pointer, and eventFilter then
    // treats the earlier editor like any other widget.
    m_editorValor = e;
    e->installEventFilter(this);
}

void TelaMovimentoTouch::adicionarBotaoHistorico(QPushButton *b)
{
    m_botoesHistorico->addWidget(b);
}

void TelaMovimentoTouch::mostrarPainel(Painel p)
{
    // The page is changed before the focus, since a field on a hidden page cannot hold it. The
    // amount panel gets no focus here; a derived screen that wants it in its editor sets it
    // itself.
    pnlPaineis->setCurrentIndex(int(p));
    m_linhaControle2->setVisible(p != Painel::Controle);
    if (p == Painel::Controle) {
        edControle->setFocus();
        // Selecting the whole number lets the next digit replace it: with "12" selected, a touch
        // on 7 gives "7" and not "127" (see teclaControle).
        edControle->selectAll();
    } else if (p == Painel::Historico) {
        edHistorico->setFocus();
    }
}

void TelaMovimentoTouch::mostrarMovimento(bool estornado)
{
    const CashMovementEntry &r = movimento();
    const bool b = r.modo == CashMovementEntry::B, i = r.modo == CashMovementEntry::I, a = r.modo == CashMovementEntry::A;
    btConsultar->setEnabled(b);
    btIncluir->setEnabled(b);
    // A movement already reversed cannot be reversed again, so mode A alone is not enough here,
    // while "Cancelar" stays available for it.
    btExcluir->setEnabled(a && !estornado);
    btCancelar->setEnabled(a || i);
    edHistorico->setReadOnly(!i);
    // The style sheet colours the field by its readOnly property, and Qt does not evaluate such a
    // selector again by itself when the property changes. Without this pair of calls the field
    // would keep its former background.
    edHistorico->style()->unpolish(edHistorico);
    edHistorico->style()->polish(edHistorico);
    // In mode B the number fields keep their text, so a number being typed or proposed survives a
    // refresh. In the other modes both fields show the number the entry holds.
    if (!b) {
        edControle->setText(QString::number(r.controle));
        edControle2->setText(edControle->text());
    }
    edHistorico->setText(r.historico);
    lbCancelada->setVisible(a && estornado);
    lbRodape->setText(r.rodape);
}

void TelaMovimentoTouch::teclar(Painel p, const QString &tecla)
{
    // A key that belongs to a hidden panel is dropped, so a caller of this public method cannot
    // alter a field the operator does not see.
    if (p != painel())
        return;
    if (p == Painel::Controle)
        teclaControle(tecla);
    else if (p == Painel::Historico)
        teclaHistorico(tecla);
    else
        teclaValor(tecla);
}

void TelaMovimentoTouch::teclaControle(const QString &tecla)
{
    // Enter is handled before the mode is tested, so enterControle runs in every mode and decides
    // for itself what to do.
    if (tecla == PainelTeclado::teclaEnter()) {
        enterControle();
        return;
    }
    if (modo() != 'B')
        return;
    // The order of the cases matters: a full selection is tested before the length, so a digit can
    // replace a number that already has five. With "12345" selected, 7 gives "7"; with "123"
    // unselected it gives "1237"; with "12345" unselected it is ignored.
    if (tecla == PainelTeclado::teclaLimpar())
        edControle->clear();
    else if (tecla == PainelTeclado::teclaApagar())
        DialogoVenda::apagarUltimo(edControle);
    else if (edControle->hasSelectedText() && edControle->selectedText() == edControle->text())
        edControle->setText(tecla);
    else if (edControle->text().size() < edControle->maxLength())
        edControle->setText(edControle->text() + tecla);
}

void TelaMovimentoTouch::teclaHistorico(const QString &tecla)
{
    // As in the number panel, Enter comes before the read-only test and so confirms a history that
    // is merely being shown as well.
    if (tecla == PainelTeclado::teclaEnter()) {
        confirmarHistorico();
        return;
    }
    if (edHistorico->isReadOnly())
        return;
    // Keys are added at the end of the text, wherever the cursor stands. The space key arrives as
    // a caption and is turned into one blank; other captions are put in upper case. At 40
    // characters further keys are ignored.
    if (tecla == PainelTeclado::teclaApagar())
        DialogoVenda::apagarUltimo(edHistorico);
    else if (edHistorico->text().size() < edHistorico->maxLength())
        edHistorico->setText(edHistorico->text() + (tecla == teclaEspaco ? QStringLiteral(" ") : tecla.toUpper()));
}

void TelaMovimentoTouch::consultar()
{
    int numero = 0;
    // numero counts only when the dialog returns true. Otherwise the number panel comes back, with
    // its field focused and selected.
    if (!TfrmTouchConsSuprSangria::ExibirForm(tipoConsulta(), numero)) {
        mostrarPainel(Painel::Controle);
        return;
    }
    consultado(numero);
}

bool TelaMovimentoTouch::eventFilter(QObject *o, QEvent *e)
{
    // m_editorValor is null until usarEditorValor is called, and no watched object matches it
    // before that.
    if (e->type() == QEvent::KeyPress && o == m_editorValor) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        // Esc, Alt combinations and function keys must travel on to the editor and from there to
        // keyPressEvent; swallowed here, F4, Alt+G or Esc would be dead while the amount has the
        // focus.
        if (k->key() == Qt::Key_Escape || (k->modifiers() & Qt::AltModifier) || (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35))
            return QDialog::eventFilter(o, e); // the screen's keys
        // Physical keys are translated into the captions of the on-screen keypad, so teclaValor is
        // the one place that knows the typing rules. A point counts as a comma: typing 12.5
        // delivers "1", "2", "," and "5".
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            teclar(Painel::Valor, PainelTeclado::teclaEnter());
        else if (k->key() == Qt::Key_Backspace)
            teclar(Painel::Valor, PainelTeclado::teclaApagar());
        else if (t == QLatin1String(",") || t == QLatin1String("."))
            teclar(Painel::Valor, QStringLiteral(","));
        else if (t.size() == 1 && t.at(0).isDigit())
            teclar(Painel::Valor, t);
        // Whatever was not translated is swallowed too: letters, Tab, the arrows and Delete do
        // nothing in the amount editor.
        return true;
    }
    if (e->type() == QEvent::KeyPress && (o == edControle || o == edHistorico)) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter is consumed here, so it does not travel on to the dialog's own key handling after
        // the step has run.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == edControle)
                enterControle();
            else
                confirmarHistorico();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TelaMovimentoTouch::keyPressEvent(QKeyEvent *e)
{
    // The shared keys go first. When teclaComum returns true the key is finished, even if its
    // button was disabled.
    if (teclaComum(e))
        return;
    switch (e->key()) {
    case Qt::Key_F2:
        // Outside the number panel, or in a mode other than 'B', F2 is taken without effect.
        if (modo() == 'B' && painel() == Painel::Controle)
            consultar();
        return;
    case Qt::Key_F5:
        teclaF5();
        return;
    case Qt::Key_Escape:
        // Esc depends on the panel. On the number panel it empties the field and closes, but only
        // in mode 'B'; in another mode it does nothing there. On the other two panels the derived
        // screen decides, and escapeValor does nothing unless overridden.
        if (painel() == Painel::Controle) {
            if (modo() == 'B') {
                edControle->clear();
                fechar();
            }
        } else if (painel() == Painel::Historico) {
            escapeHistorico();
        } else {
            escapeValor();
        }
        // Returning here keeps Esc away from QDialog::keyPressEvent, which would call reject() and
        // with it Cancelar() on the entry.
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TelaMovimentoTouch::showEvent(QShowEvent *e)
{
    TelaMovimentoBase::showEvent(e);
    // Focus is set when the window appears only for the number panel; with another panel showing
    // it stays where the screen put it.
    if (painel() == Painel::Controle)
        edControle->setFocus();
}
