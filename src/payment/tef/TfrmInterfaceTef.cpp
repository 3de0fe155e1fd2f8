/*
 * Draws the card client's dialog and turns its panels into blocking calls. A menu, a typed entry
 * or a message with a button is shown, IniciarLoop handles events, and a click or key ends the
 * wait through Parar, which leaves the answer in bResult. The panels share bResult and bParar, so
 * one wait must end before the next starts. The PIN-pad wait differs: it returns at once and
 * reports a cancel through a callback. Screen input is unblocked while a panel expects an answer
 * and blocked again afterwards.
 */
#include "payment/tef/TfrmInterfaceTef.h"
#include "payment/tef/BibliotecaTef.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_traducao.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "kit/ImagensQuiosque.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The panels pass false just before they wait for the operator and true once the wait is over, so
// the block is back while the client works.
void bloquearTela(bool b) { BibliotecaTef::Bloquear(b); }

QPushButton *botaoTela(const QString &legenda, QWidget *pai)
{
    auto *b = new QPushButton(legenda, pai);
    b->setMinimumHeight(48);
    // A click must not take the focus from the entry field or the menu list, which go on receiving
    // the physical keys.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TfrmInterfaceTef::TfrmInterfaceTef(const QString &TipoTelaVenda, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInterfaceTef"));
    setWindowTitle(QStringLiteral("TEF"));
    // in front of every screen, the only one that takes input while shown
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The dialog is opened with show(), which returns at once, so the modality set here is what
    // keeps input away from the program's other windows.
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QDialog#frmInterfaceTef, QDialog#frmInterfaceTefAA{background:#eef3f8} "
                                 "QPushButton{font:bold 18px;background:#2f6aa8;color:white;border-radius:6px;padding:6px} "
                                 "QPushButton:disabled{background:#9aa9b8}"));
    if (const QScreen *s = QGuiApplication::primaryScreen())
        resize(s->availableGeometry().size());
    // "N" adds the key hints to the captions and a yellow selected row. It changes the look alone:
    // keyPressEvent and eventFilter handle the keys whatever the type is.
    const bool teclas = TipoTelaVenda == QLatin1String("N");
    const QString esc = teclas ? QStringLiteral(" [ESC]") : QString();
    const QString enter = teclas ? QStringLiteral(" [ENTER]") : QString();

    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Transação com Cartão"), this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("background:#1f3a5f;color:white;font:bold 18px;padding:8px"));
    raiz->addWidget(titulo);

    m_pnlMensagem = new QWidget(this);
    m_pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    {
        auto *l = new QVBoxLayout(m_pnlMensagem);
        m_lbMensagemMSG = new QLabel(QStringLiteral("Aguarde, Verificando Tabelas..."), m_pnlMensagem);
        m_lbMensagemMSG->setObjectName(QStringLiteral("lbMensagemMSG"));
        m_lbMensagemMSG->setAlignment(Qt::AlignCenter);
        m_lbMensagemMSG->setWordWrap(true);
        m_lbMensagemMSG->setStyleSheet(QStringLiteral("font:bold 22px"));
        m_btnOK = botaoTela(QStringLiteral("Confirmar") + enter, m_pnlMensagem);
        m_btnOK->setObjectName(QStringLiteral("btnOK"));
        l->addStretch();
        l->addWidget(m_lbMensagemMSG);
        l->addWidget(m_btnOK, 0, Qt::AlignHCenter);
        l->addStretch();
        // ExibirMensagem does not read the result, so false here just ends the wait.
        connect(m_btnOK, &QPushButton::clicked, this, [this] { Parar(false); });
    }
    m_pnlMenu = new QWidget(this);
    m_pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    {
        auto *l = new QVBoxLayout(m_pnlMenu);
        m_lblTitulosMenu = new QLabel(m_pnlMenu);
        m_lblTitulosMenu->setObjectName(QStringLiteral("lblTitulosMenu"));
        m_lblTitulosMenu->setStyleSheet(QStringLiteral("font:bold 20px"));
        m_dbcgMenu = new QListWidget(m_pnlMenu);
        m_dbcgMenu->setObjectName(QStringLiteral("dbcgMenu"));
        m_dbcgMenu->setStyleSheet(teclas ? QStringLiteral("QListWidget{font:18px} QListWidget::item{padding:10px} "
                                                          "QListWidget::item:selected{background:yellow;color:black}")
                                         : QStringLiteral("QListWidget{font:18px} QListWidget::item{padding:10px} "
                                                          "QListWidget::item:selected{background:white;color:black}"));
        m_btnCancelarMenu = botaoTela(QStringLiteral("Cancelar") + esc, m_pnlMenu);
        m_btnCancelarMenu->setObjectName(QStringLiteral("btnCancelarMenu"));
        // The keyboard form pages its menu 8 rows at a time beside the list.
        m_btUp = botaoTela(QStringLiteral("▲"), m_pnlMenu);
        m_btUp->setObjectName(QStringLiteral("btUp"));
        m_btDown = botaoTela(QStringLiteral("▼"), m_pnlMenu);
        m_btDown->setObjectName(QStringLiteral("btDown"));
        for (QPushButton *b : {m_btUp, m_btDown})
            b->setFocusPolicy(Qt::NoFocus); // the grid keeps the focus, and Enter its current row
        auto *lista = new QHBoxLayout;
        auto *paginas = new QVBoxLayout;
        paginas->addWidget(m_btUp);
        paginas->addStretch();
        paginas->addWidget(m_btDown);
        lista->addWidget(m_dbcgMenu, 1);
        lista->addLayout(paginas);
        l->addWidget(m_lblTitulosMenu);
        l->addLayout(lista, 1);
        l->addWidget(m_btnCancelarMenu, 0, Qt::AlignHCenter);
        connect(m_btnCancelarMenu, &QPushButton::clicked, this, [this] { Parar(false); });
        connect(m_btUp, &QPushButton::clicked, this, [this] { PaginarMenu(-1); });
        connect(m_btDown, &QPushButton::clicked, this, [this] { PaginarMenu(1); });
        // The click has already made the row current, so one touch both selects and confirms it.
        connect(m_dbcgMenu, &QListWidget::itemClicked, this, [this] { Parar(true); });
    }
    m_pnlLancaInf = new QWidget(this);
    m_pnlLancaInf->setObjectName(QStringLiteral("pnlLancaInf"));
    {
        auto *l = new QVBoxLayout(m_pnlLancaInf);
        m_lblTitulosLanca = new QLabel(QStringLiteral("Informe Numero do Cartão"), m_pnlLancaInf);
        m_lblTitulosLanca->setObjectName(QStringLiteral("lblTitulosLanca"));
        m_lblTitulosLanca->setStyleSheet(QStringLiteral("font:bold 20px"));
        m_edtNumero = new QLineEdit(m_pnlLancaInf);
        m_edtNumero->setObjectName(QStringLiteral("edtNumero"));
        m_edtNumero->setStyleSheet(QStringLiteral("font:bold 24px"));
        // The dialog sees the field's keys before the field does, so typed digits pass through the
        // same Tecla as the keypad's.
        m_edtNumero->installEventFilter(this);
        auto *teclado = new QGridLayout;
        const char *const teclasPad[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "<-"};
        // Three keys a row: index 9, the comma, lands at row 3, column 0, and index 11, the back
        // key, at row 3, column 2. Row 4 is left for Limpar and Enter.
        for (int i = 0; i < 12; ++i) {
            auto *b = botaoTela(QString::fromLatin1(teclasPad[i]), m_pnlLancaInf);
            if (i == 9) {
                m_btnDecimal = b;
                b->setObjectName(QStringLiteral("btnDecimal"));
            } else if (i == 11) {
                b->setObjectName(QStringLiteral("btnBack"));
            }
            teclado->addWidget(b, i / 3, i % 3);
            // The caption doubles as the key's code in Tecla, so changing the text "<-" on the
            // button means changing the comparison there too.
            const QString t = b->text();
            connect(b, &QPushButton::clicked, this, [this, t] { Tecla(t); });
        }
        auto *limpar = botaoTela(QStringLiteral("Limpar"), m_pnlLancaInf);
        auto *ent = botaoTela(QStringLiteral("Enter"), m_pnlLancaInf);
        ent->setObjectName(QStringLiteral("btnEnter"));
        teclado->addWidget(limpar, 4, 0);
        teclado->addWidget(ent, 4, 1, 1, 2);
        connect(limpar, &QPushButton::clicked, this, [this] { Tecla(QStringLiteral("Limpar")); });
        connect(ent, &QPushButton::clicked, this, [this] { Parar(true); });
        m_btnCancelarLanca = botaoTela(QStringLiteral("Cancelar") + esc, m_pnlLancaInf);
        m_btnCancelarLanca->setObjectName(QStringLiteral("btnCancelarLanca"));
        m_btnConfirmarLanca = botaoTela(QStringLiteral("Confirmar") + enter, m_pnlLancaInf);
        m_btnConfirmarLanca->setObjectName(QStringLiteral("btnConfirmarLanca"));
        auto *rodape = new QHBoxLayout;
        rodape->addWidget(m_btnCancelarLanca);
        rodape->addWidget(m_btnConfirmarLanca);
        l->addWidget(m_lblTitulosLanca);
        l->addWidget(m_edtNumero);
        l->addLayout(teclado);
        l->addLayout(rodape);
        connect(m_btnCancelarLanca, &QPushButton::clicked, this, [this] { Parar(false); });
        connect(m_btnConfirmarLanca, &QPushButton::clicked, this, [this] { Parar(true); });
    }
    m_pnlAguardaPinPad = new QWidget(this);
    m_pnlAguardaPinPad->setObjectName(QStringLiteral("pnlAguardaPinPad"));
    {
        auto *l = new QVBoxLayout(m_pnlAguardaPinPad);
        m_lbMensAguarPinPad = new QLabel(m_pnlAguardaPinPad);
        m_lbMensAguarPinPad->setObjectName(QStringLiteral("lbMensAguarPinPad"));
        m_lbMensAguarPinPad->setAlignment(Qt::AlignCenter);
        m_lbMensAguarPinPad->setStyleSheet(QStringLiteral("font:bold 22px"));
        m_btnCancAguarPinPad = botaoTela(QStringLiteral("Cancelar") + esc, m_pnlAguardaPinPad);
        m_btnCancAguarPinPad->setObjectName(QStringLiteral("btnCancAguarPinPad"));
        l->addStretch();
        l->addWidget(m_lbMensAguarPinPad);
        l->addWidget(m_btnCancAguarPinPad, 0, Qt::AlignHCenter);
        l->addStretch();
        // The callback is looked up at the click, not captured now, because ExibirAguardaPinPad
        // replaces it for each wait.
        connect(m_btnCancAguarPinPad, &QPushButton::clicked, this, [this] {
            if (m_cancelarPinPad)
                m_cancelarPinPad();
        });
    }
    auto *centro = new QHBoxLayout;
    auto *coluna = new QVBoxLayout;
    // The panels share one column. A hidden panel takes no room in the layout, so the visible one
    // gets the whole height.
    for (QWidget *p : {m_pnlMensagem, m_pnlMenu, m_pnlLancaInf, m_pnlAguardaPinPad}) {
        p->setMaximumWidth(720);
        coluna->addWidget(p, 1);
    }
    centro->addStretch(1);
    centro->addLayout(coluna, 4);
    centro->addStretch(1);
    raiz->addLayout(centro, 1);
    auto *rodape = new QLabel(QStringLiteral("Mendro"), this);
    rodape->setStyleSheet(QStringLiteral("background:#1f3a5f;color:white;padding:6px"));
    raiz->addWidget(rodape);
    // Children not hidden explicitly would appear together with the dialog at its first show().
    esconderPaineis();
}

void TfrmInterfaceTef::esconderPaineis()
{
    for (QWidget *p : {m_pnlMensagem, m_pnlMenu, m_pnlLancaInf, m_pnlAguardaPinPad})
        p->hide();
}

// Safe to repeat while visible: it then just brings the window back to the front. The events are
// processed here so that the window is painted even if the caller goes straight on to long work.
void TfrmInterfaceTef::Exibir()
{
    if (!isVisible())
        show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
}

void TfrmInterfaceTef::Ocultar()
{
    esconderPaineis();
    hide();
}

// Handles events in rounds limited to 50 ms until Parar sets bParar. The flag is reset on entry,
// so a Parar called before the loop does not end it. Timers and other slots run during the wait,
// and they may call back into this dialog.
void TfrmInterfaceTef::IniciarLoop()
{
    bParar = false;
    while (!bParar)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
}

// Stores the answer and asks the loop to end; the method that was waiting hides its own panel
// afterwards. A stray call outside a wait does not leak into the next one, since IniciarLoop
// resets bParar and the menu and entry methods reset bResult.
void TfrmInterfaceTef::Parar(bool resultado)
{
    bResult = resultado;
    bParar = true;
}

// With Botao and Apresentar both true it waits for the button and then hides the panel. With
// Apresentar alone the text stays up and the call returns at once, leaving the screen blocked.
// With Apresentar false the message panel is hidden, whatever Botao says.
void TfrmInterfaceTef::ExibirMensagem(const QString &Mensagem, bool Botao, bool Apresentar)
{
    m_pnlAguardaPinPad->hide();
    bloquearTela(true);
    if (!isVisible())
        Exibir();
    m_lbMensagemMSG->setText(Mensagem.trimmed());
    m_btnOK->setVisible(Botao);
    m_pnlMenu->hide();
    m_pnlLancaInf->hide();
    m_pnlMensagem->setVisible(Apresentar);
    // Without a button no loop follows, so this is what gets the new text painted before
    // returning.
    QCoreApplication::processEvents();
    if (Botao && Apresentar) {
        bloquearTela(false);
        IniciarLoop();
        m_pnlMensagem->hide();
        bloquearTela(true);
    }
}

// Returns true with the zero-based row in Escolhida when an option is confirmed. On a cancel, or
// with an empty list, it returns false and leaves Escolhida as it was.
bool TfrmInterfaceTef::ExibirMenu(const QString &Titulo, const QList<OpcaoMenuTef> &Opcoes, int &Escolhida)
{
    m_pnlAguardaPinPad->hide();
    m_pnlMensagem->hide();
    bloquearTela(false);
    Exibir();
    m_lblTitulosMenu->setText(Titulo);
    m_dbcgMenu->clear();
    for (const OpcaoMenuTef &o : Opcoes)
        m_dbcgMenu->addItem(o.DESCRICAO);
    // Enter alone thus picks the first option. In an empty list there is no row to select,
    // currentRow() stays at -1, and the checks after the loop turn even a confirmation into false.
    m_dbcgMenu->setCurrentRow(0);
    m_pnlMenu->show();
    m_dbcgMenu->setFocus();
    bResult = false;
    IniciarLoop();
    bloquearTela(true);
    m_pnlMenu->hide();
    // Hiding the panel does not clear the list, so the chosen row can still be read here.
    if (bResult && m_dbcgMenu->currentRow() >= 0)
        Escolhida = m_dbcgMenu->currentRow();
    return bResult && m_dbcgMenu->currentRow() >= 0;
}

// Retorno works both ways: on entry it supplies the initial text, on confirmation it receives the
// typed value without the mask. After a cancel it still holds what the caller passed.
bool TfrmInterfaceTef::ExibirLancaInf(const PedidoLancaInf &Pedido, QString &Retorno)
{
    m_pnlAguardaPinPad->hide();
    m_pnlMensagem->hide();
    m_pnlMenu->hide();
    bResult = false;
    bloquearTela(false);
    Exibir();
    m_pnlLancaInf->show();
    m_pnlLancaInf->raise();
    QCoreApplication::processEvents();
    // A copy is kept because Tecla needs the request's rules and mask for each key pressed during
    // the loop.
    m_pedido = Pedido;
    // The previous mask goes first: while a QLineEdit has one, the mask sets the length and
    // setMaxLength has no effect.
    m_edtNumero->setInputMask(QString());
    m_edtNumero->clear();
    // The mask's size is added to leave room for its separators: a limit of 8 with a 10-character
    // mask gives 18. Once a mask is set below, its own length takes over.
    m_edtNumero->setMaxLength(RegrasLancaInf::TamanhoMaximo(Pedido) + Pedido.Mascara.size());
    if (!Pedido.Mascara.isEmpty()) {
        QString m = Pedido.Mascara;
        // In a Qt mask "A" demands a letter, while "9" accepts a digit or a blank. A request of
        // "AA/AA" becomes "!99/99;_", which shows "_" in the positions still empty.
        m.replace(QLatin1Char('A'), QLatin1Char('9'));
        m_edtNumero->setInputMask(QStringLiteral("!") + m + QStringLiteral(";_"));
    }
    m_btnDecimal->setEnabled(Pedido.UsaVirgula);
    m_lblTitulosLanca->setText(Pedido.Titulo);
    m_edtNumero->setText(RegrasLancaInf::ValorInicial(Retorno));
    m_edtNumero->setFocus();
    IniciarLoop();
    bloquearTela(true);
    // The text has to be read before the mask is removed below, since SemMascara is given the text
    // as the mask lays it out.
    if (bResult)
        Retorno = RegrasLancaInf::SemMascara(Pedido.Mascara, m_edtNumero->text());
    m_edtNumero->setInputMask(QString());
    m_pnlLancaInf->hide();
    QCoreApplication::processEvents();
    return bResult;
}

// Does not wait: the panel stays until another panel or Ocultar replaces it, and its button
// responds only while events are being processed. Cancelar may run more than once and is kept
// after the panel is hidden, so whatever it refers to must live until the next call replaces it or
// the dialog is destroyed.
void TfrmInterfaceTef::ExibirAguardaPinPad(const QString &Mensagem, std::function<void()> Cancelar)
{
    bloquearTela(false);
    Exibir();
    m_pnlMensagem->hide();
    m_pnlMenu->hide();
    m_pnlLancaInf->hide();
    m_lbMensAguarPinPad->setText(Mensagem);
    m_cancelarPinPad = std::move(Cancelar);
    m_pnlAguardaPinPad->show();
    QCoreApplication::processEvents();
}

// Common entry for keypad and keyboard. "Limpar" and "<-" edit the field directly; any other key
// is judged by RegrasLancaInf::Tecla, which returns the whole new text.
void TfrmInterfaceTef::Tecla(const QString &tecla)
{
    QString texto = m_edtNumero->text();
    if (tecla == QLatin1String("Limpar")) {
        m_edtNumero->clear();
        m_edtNumero->setFocus();
        return;
    }
    if (tecla == QLatin1String("<-")) {
        texto.chop(1);
        m_edtNumero->setText(texto);
        return;
    }
    // A fully selected text is replaced, as in an ordinary field: with "150" selected, pressing 7
    // applies the key to an empty text instead of to "150".
    if (m_edtNumero->hasSelectedText() && m_edtNumero->selectedText() == texto)
        texto.clear();
    if (!m_pedido.Mascara.isEmpty())
        texto = RegrasLancaInf::SemMascara(m_pedido.Mascara, texto);
    // at(0) is not valid on an empty string, so an empty key is passed as a null character.
    const QString novo = RegrasLancaInf::Tecla(m_pedido, texto, tecla.isEmpty() ? QChar() : tecla.at(0));
    m_edtNumero->setText(novo);
    m_edtNumero->end(false);
}

// Takes the keys that the focused child did not consume and reads them according to the visible
// panel. In the entry panel the field's own keys are normally handled by eventFilter, so this
// branch serves when the focus is elsewhere, and it drops the keys it does not list.
void TfrmInterfaceTef::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))
        return; // the dialog is not closed from the keyboard
    if (m_pnlLancaInf->isVisible()) {
        if (enter)
            Parar(true);
        else if (e->key() == Qt::Key_Escape)
            Parar(false);
        else if (e->key() == Qt::Key_Backspace)
            Tecla(QStringLiteral("<-"));
        else if (!e->text().isEmpty() && (e->text().at(0).isDigit() || e->text().at(0) == QLatin1Char(',')))
            Tecla(e->text().left(1));
        return;
    }
    if (m_pnlMenu->isVisible()) {
        if (enter)
            Parar(true);
        else if (e->key() == Qt::Key_Escape)
            Parar(false);
        else
            QDialog::keyPressEvent(e);
        return;
    }
    // A message without its button is not waiting for an answer, so Enter must not call Parar for
    // it.
    if (m_pnlMensagem->isVisible() && enter && m_btnOK->isVisible()) {
        Parar(false);
        return;
    }
    // Escape does what the button does: it runs the callback and leaves the panel on screen, for
    // the client to replace or hide.
    if (m_pnlAguardaPinPad->isVisible() && e->key() == Qt::Key_Escape) {
        if (m_cancelarPinPad)
            m_cancelarPinPad();
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return; // never rejected: the client decides when the dialog goes
    QDialog::keyPressEvent(e);
}

// Returning true consumes the key, false lets the field act on it. Only key presses of the entry
// field are examined; the rest goes to QDialog.
bool TfrmInterfaceTef::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_edtNumero || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Parar(true);
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        Parar(false);
        return true;
    }
    // These are left to the field itself, so a physical Backspace deletes at the cursor, whereas
    // the keypad's "<-" removes the last character.
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)
        return false;
    const QString t = k->text();
    if (!t.isEmpty() && (t.at(0).isDigit() || t.at(0) == QLatin1Char(',')))
        Tecla(t.left(1));
    // This covers Tab, Delete and the Ctrl+V shortcut too, so nothing typed gets into the field
    // without passing through Tecla.
    return true; // every other key is dropped
}

// Moves by whole pages of 8. With 20 rows and row 10 current, down gives (1 + 1) * 8 = 16; from
// row 17 it would give 24, which the clamp brings back to 16; up from row 3 gives -8, which
// becomes 0. The limit uses n - 1 so that 16 rows end at a page starting on row 8, not on an empty
// one at 16.
void TfrmInterfaceTef::PaginarMenu(int sentido)
{
    const int n = m_dbcgMenu->count();
    if (n == 0)
        return;
    // currentRow() is -1 when no row is selected; that counts as the first page.
    const int atual = std::max(0, m_dbcgMenu->currentRow());
    // The page of the current row, then the page before or after it: its first row current and
    // on top of the grid.
    const int inicio = std::clamp((atual / kLinhasPaginaMenu + sentido) * kLinhasPaginaMenu, 0, ((n - 1) / kLinhasPaginaMenu) * kLinhasPaginaMenu);
    m_dbcgMenu->setCurrentRow(inicio);
    m_dbcgMenu->scrollToItem(m_dbcgMenu->item(inicio), QAbstractItemView::PositionAtTop);
}

// Refuses close requests from the window system. Otherwise the dialog could vanish while
// IniciarLoop was still waiting for an answer.
void TfrmInterfaceTef::closeEvent(QCloseEvent *e)
{
    e->ignore();
}

TfrmInterfaceTefAA::TfrmInterfaceTefAA(const QString &TipoTelaVenda, int idioma, QWidget *parent)
    : TfrmInterfaceTef(TipoTelaVenda, parent), iIDIOMA(idioma)
{
    // The base class's style sheet names this object name as well, so the background still applies
    // after the renaming.
    setObjectName(QStringLiteral("frmInterfaceTefAA"));
    // the kiosk's captions, without the keyboard's key hints
    for (QPushButton *b : {m_btnOK, m_btnConfirmarLanca})
        b->setText(QStringLiteral("CONFIRMAR"));
    for (QPushButton *b : {m_btnCancelarMenu, m_btnCancelarLanca, m_btnCancAguarPinPad})
        b->setText(QStringLiteral("CANCELAR"));
    // The kiosk's menu has no page buttons: the customer scrolls its rows.
    m_btUp->hide();
    // Nothing shows these two buttons again: the menu methods show and hide the panel as a whole,
    // and an explicitly hidden child stays hidden.
    m_btDown->hide();
    m_lblTotal = new QLabel(this);
    m_lblTotal->setObjectName(QStringLiteral("lblTotal"));
    // Index 1 is just below the title. The logo, inserted later at index 0, pushes both down,
    // giving logo, title, total.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_lblTotal);
    if (ModuloExiste()) {
        auto cor = [](const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed(); };
        const QString fonte = cor("CFG_AUTOATCORFONTEGRID"), total = cor("CFG_AUTOATCORFONTETOTAL"),
                      grade = cor("CFG_AUTOATCORGRID"), fundoBtn = cor("CFG_AUTOATCORFUNDOBTN"), fundoPnl = cor("CFG_AUTOATCORFUNDOPNL");
        // a colour the settings do not hold leaves the plain look
        if (!fonte.isEmpty())
            for (QLabel *l : {m_lbMensagemMSG, m_lblTitulosMenu, m_lblTitulosLanca, m_lbMensAguarPinPad})
                l->setStyleSheet(l->styleSheet() + QStringLiteral(";color:%1").arg(fonte));
        if (!total.isEmpty())
            m_lblTotal->setStyleSheet(QStringLiteral("font:bold 20px;color:%1").arg(total));
        // the menu's sheet is made of rules: its colours go in as rules too
        if (!grade.isEmpty()) {
            // Appended after the existing rules, so it adds to them and the font and padding
            // remain.
            m_dbcgMenu->setStyleSheet(m_dbcgMenu->styleSheet() + QStringLiteral(" QListWidget{background:%1}").arg(grade));
            m_pnlLancaInf->setStyleSheet(m_pnlLancaInf->styleSheet() + QStringLiteral(";background:%1").arg(grade));
        }
        // The selected row keeps its own colour, because the existing item:selected rule is more
        // specific than this plain item rule.
        if (!fundoPnl.isEmpty()) // the menu's rows
            m_dbcgMenu->setStyleSheet(m_dbcgMenu->styleSheet() + QStringLiteral(" QListWidget::item{background:%1}").arg(fundoPnl));
        if (!fundoBtn.isEmpty())
            m_edtNumero->setStyleSheet(m_edtNumero->styleSheet() + QStringLiteral(";background:%1").arg(fundoBtn));
        // The store's logo over the dialog (the kiosk's auxiliary picture 21), when it has one.
        if (const QPixmap logo = Untfuncoes::ImagemAuxiliarAA(21); !logo.isNull()) {
            auto *lblLogo = new QLabel(this);
            lblLogo->setObjectName(QStringLiteral("imgLogo"));
            lblLogo->setAlignment(Qt::AlignCenter);
            // Fits the picture inside 240 x 90 without distorting it: a square one of 480 x 480
            // becomes 90 x 90.
            lblLogo->setPixmap(logo.scaled(240, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            static_cast<QVBoxLayout *>(layout())->insertWidget(0, lblLogo);
        }
    }
}

// The total is read anew on each call. The menu, the entry and the PIN-pad wait call this every
// time, but ExibirMensagem does so only when the dialog is hidden, so a message over a visible
// dialog keeps the total last shown. Without an installed callback a default Currency is
// displayed.
void TfrmInterfaceTefAA::Exibir()
{
    traduzir();
    const Currency total = TotalPedidoAutoAtendimento ? TotalPedidoAutoAtendimento() : Currency();
    m_lblTotal->setText(m_legendaTotal + QStringLiteral(" R$ ") + total.format(QStringLiteral("#,##0.00")));
    TfrmInterfaceTef::Exibir();
}

// The kiosk's own texts (the buttons by their number among the kiosk's texts, the total's legend)
// in the customer's language, where the store translates them; the others stay as they are.
void TfrmInterfaceTefAA::traduzir()
{
    auto texto = [this](int numero) { return Untfuncoes::TraduzirSistema(iIDIOMA, numero); };
    const struct
    {
        QPushButton *botao;
        int numero;
    } botoes[] = {{m_btnOK, 43}, {m_btnConfirmarLanca, 43}, {m_btnCancelarMenu, 40}, {m_btnCancelarLanca, 40}, {m_btnCancAguarPinPad, 40}};
    // An empty translation leaves the caption already on the button. Upper case matches the
    // captions set in the constructor.
    for (const auto &b : botoes)
        if (const QString t = texto(b.numero); !t.isEmpty())
            b.botao->setText(t.toUpper());
    // Language 1 skips the lookup for the legend and takes the built-in text; the buttons above
    // are looked up in every language.
    const QString total = iIDIOMA == 1 ? QString() : texto(26);
    m_legendaTotal = total.isEmpty() ? QStringLiteral("Valor total do seu pedido:") : total;
}

std::function<Currency()> TfrmInterfaceTefAA::TotalPedidoAutoAtendimento;

// Registers the factory through which the dialogs are made. Each call creates a new one without a
// Qt parent, so the returned unique_ptr is its sole owner. The language matters only for the
// kiosk's version.
void InstalarInterfaceTefTela()
{
    InterfaceTefServico::instalar([](const QString &tipo, bool aa, int idioma) -> std::unique_ptr<InterfaceTef> {
        if (aa)
            return std::make_unique<TfrmInterfaceTefAA>(tipo, idioma);
        return std::make_unique<TfrmInterfaceTef>(tipo);
    });
}
