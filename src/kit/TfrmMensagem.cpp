/*
 * Shows messages, wait boxes, progress windows and yes/no questions, each built from a prompt
 * structure. Exibir chooses among the first three: a modal box blocks until answered, while the
 * other two stay on screen after the call returns and are closed by a later one. Perguntar blocks
 * until the question has its answer. File-wide pointers record what is on screen, so other code
 * can find a box or press its buttons. A new message or question closes the wait box first, but a
 * progress step leaves it alone.
 */
#include "kit/TfrmMensagem.h"

#include "core/Prompt.h"
#include "kit/ShellHooks.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These go back to null by themselves when the window they point to is destroyed, so the accessors
// below give a live window or null, even if something else deleted the box.
QPointer<TfrmMensagem> g_aberta;
QPointer<TfrmMensagem> g_progresso; // a progress window, over the wait box it leaves open
QPointer<TfrmMensagem> g_modal;
QPointer<TfrmConfirmar> g_confirmar;

// Language 2 is English and 3 is Spanish; any other value, 0 and 1 included, falls back to
// Portuguese.
QString textoBotao(int idioma, bool sim)
{
    switch (idioma) {
    case 2: return sim ? QStringLiteral("Yes") : QStringLiteral("No");
    case 3: return sim ? QStringLiteral("Sí") : QStringLiteral("No");
    default: return sim ? QStringLiteral("Sim") : QStringLiteral("Não");
    }
}

QString tituloConfirmacao(int idioma)
{
    switch (idioma) {
    case 2: return QStringLiteral("CONFIRMATION");
    case 3: return QStringLiteral("CONFIRMACIÓN");
    default: return QStringLiteral("CONFIRMAÇÃO");
    }
}

QLabel *novoIcone(QWidget *pai, TInterface::Icone i, int lado)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QStringLiteral("imgIcone"));
    l->setPixmap(MendroInterface->icone(i, lado));
    l->setFixedSize(lado, lado);
    l->setAlignment(Qt::AlignTop);
    return l;
}

QLabel *novoTexto(QWidget *pai, const QString &texto, bool centro, bool comprimido, bool alerta, bool kiosk)
{
    auto *l = new QLabel(textoParaExibir(texto), pai);
    l->setObjectName(QStringLiteral("lblMensagem"));
    l->setWordWrap(true);
    // Message text with tags in it shows them as characters instead of being laid out as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment((centro ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSize(kiosk ? 16 : (comprimido ? 10 : 12));
    l->setFont(f);
    // As wide as the longest line, within limits, so short texts stay on one line.
    const QFontMetrics fm(f);
    int largura = 0;
    for (const QString &linha : l->text().split(QLatin1Char('\n')))
        largura = qMax(largura, fm.horizontalAdvance(linha));
    // In the normal look a longest line of 400 pixels gives a minimum width of 404, one of 100
    // gives 320 (260 when compressed), and one of 900 is held to 540 and wraps. The kiosk look
    // allows 720.
    const int maximo = kiosk ? 720 : 540;
    l->setMinimumWidth(qBound(comprimido ? 260 : 320, largura + 4, maximo));
    l->setMaximumWidth(maximo);
    if (alerta)
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(MendroInterface->corAlerta.name()));
    return l;
}

QPushButton *novoBotao(QWidget *pai, const QString &texto, bool principal, bool kiosk)
{
    auto *b = new QPushButton(texto, pai);
    b->setMinimumWidth(kiosk ? 180 : 110);
    b->setMinimumHeight(kiosk ? 56 : 34);
    // A push button in a dialog is otherwise auto-default and could take Enter by itself; here the
    // keyPressEvent of each box decides what Enter does.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    if (principal)
        DialogoMendro::estiloBotaoPrincipal(b, kiosk);
    if (kiosk) {
        QFont f = b->font();
        f.setPointSize(16);
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

} // namespace

QString textoParaExibir(const QString &texto)
{
    QString t = texto;
    // The pair has to go first: with the single "\r" replaced before it, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

bool textoDeSucesso(const QString &texto)
{
    // Lower case first, so texts written in capitals match too. The word "sucesso" alone is not
    // enough: "Operação não concluída com sucesso" contains "não" and is no success. "falh" and
    // "inválid" are stems, covering "falha" and "falhou", "inválido" and "inválida".
    const QString t = texto.toLower();
    if (!t.contains(QStringLiteral("sucesso")))
        return false;
    for (const char *negacao : {"não", "nao ", "erro", "falh", "inválid", "problema"})
        if (t.contains(QString::fromUtf8(negacao)))
            return false;
    return true;
}

TfrmMensagem::TfrmMensagem(const PromptMessage &m, QWidget *parent)
    : DialogoMendro(m.titulo, parent)
{
    setObjectName(QStringLiteral("frmMensagem"));
    // Exibir compares this title to tell whether a progress step belongs to the window already
    // open.
    setWindowTitle(m.titulo);
    // The self-service look wins over the alert one when both are set; the alert still shows in
    // the icon and in the text's colour.
    setEstilo(m.autoatendimento ? Estilo::Autoatendimento : (m.alerta ? Estilo::Alerta : Estilo::Normal));
    // Many boxes are titled "ATENÇÃO" whatever they say: one that reports a success shows the
    // information icon, not the warning one.
    const bool atencao = m.alerta
        || ((m.titulo.startsWith(QStringLiteral("ATEN")) || m.titulo == QLatin1String("ERRO")) && !textoDeSucesso(m.texto));
    auto *linha = new QHBoxLayout;
    linha->setSpacing(18);
    linha->addWidget(novoIcone(corpo(), atencao ? TInterface::Icone::Alerta : TInterface::Icone::Informacao,
                               m.autoatendimento ? 64 : 48),
                     0, Qt::AlignTop);
    m_texto = novoTexto(corpo(), m.texto, m.variante || !m.modal, m.comprimido, m.alerta, m.autoatendimento);
    linha->addWidget(m_texto, 1);
    layoutCorpo()->addLayout(linha);
    // A negative progress means no bar. Exibir takes its progress branch on this same condition,
    // and so can use m_barra there without testing it.
    if (!m.modal && m.progresso >= 0) {
        m_barra = new QProgressBar(corpo());
        m_barra->setObjectName(QStringLiteral("pbProgresso"));
        m_barra->setRange(0, 100);
        m_barra->setValue(m.progresso);
        layoutCorpo()->addWidget(m_barra);
    }
    // Only a modal box gets a button; keyPressEvent takes a null m_ok as the sign of a box the
    // operator may not close.
    if (m.modal) {
        m_ok = novoBotao(corpo(), QStringLiteral("OK"), true, m.autoatendimento);
        m_ok->setObjectName(QStringLiteral("btnOk"));
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(m_ok);
        botoes->addStretch();
        layoutCorpo()->addSpacing(4);
        layoutCorpo()->addLayout(botoes);
        m_ok->setFocus();
    }
    adjustSize();
}

void TfrmMensagem::keyPressEvent(QKeyEvent *e)
{
    // Without this, Escape would reach the dialog's own handling and dismiss the box while the
    // work it announces is still running.
    if (!m_ok) {
        e->ignore(); // the wait box closes only from the program
        return;
    }
    // The box has a single outcome, so Escape accepts just as Enter and Space do.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        accept();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

TfrmMensagem *TfrmMensagem::caixaAberta()
{
    return g_aberta.data();
}

TfrmMensagem *TfrmMensagem::progressoAberto()
{
    return g_progresso.data();
}

TfrmMensagem *TfrmMensagem::modalAberta()
{
    return g_modal.data();
}

void TfrmMensagem::fecharCaixaAberta()
{
    if (g_aberta) {
        TfrmMensagem *c = g_aberta.data();
        // Emptied before the close, so that code reached from close() finds no open box and a
        // nested call cannot delete it a second time.
        g_aberta.clear();
        c->close();
        delete c;
    }
}

void TfrmMensagem::Exibir(const PromptMessage &m)
{
    // A progress window stands apart from the wait box: the step it follows (a connection test)
    // runs inside a longer one whose notice stays. A later step moves its bar in place.
    if (!m.modal && m.progresso >= 0) {
        if (!m.exibir) {
            // Deleting null does nothing, so a closing step is harmless when no window is open;
            // otherwise the pointer clears itself.
            delete g_progresso.data();
            return;
        }
        // The title identifies the window. Steps of 10 and then 40 under one title keep the window
        // and move its bar, and the text stays that of the first step; another title replaces the
        // window.
        if (!g_progresso || g_progresso->windowTitle() != m.titulo) {
            delete g_progresso.data();
            g_progresso = new TfrmMensagem(m, Untfuncoes::JanelaAtiva());
            g_progresso->setModal(false);
            g_progresso->show();
            g_progresso->raise();
        }
        g_progresso->m_barra->setValue(m.progresso);
        Untfuncoes::AtualizarTelaMensagem();
        return;
    }
    // Comes before the test of exibir, so a call with exibir false does nothing but close the wait
    // box.
    fecharCaixaAberta();
    if (!m.exibir)
        return;
    if (m.modal) {
        TfrmMensagem dlg(m, Untfuncoes::JanelaAtiva());
        // The modal loop can lead to another message opening over this one. Saving and restoring
        // keeps g_modal on the innermost box: first A, then B while it runs, then A again, and
        // null once A ends.
        const QPointer<TfrmMensagem> anterior = g_modal;
        g_modal = &dlg;
        dlg.execSobreFundo();
        g_modal = anterior;
        return;
    }
    // On the heap because it must outlive this call; fecharCaixaAberta deletes it through
    // g_aberta.
    auto *caixa = new TfrmMensagem(m, Untfuncoes::JanelaAtiva());
    caixa->setModal(false);
    g_aberta = caixa;
    caixa->show();
    caixa->raise();
    Untfuncoes::AtualizarTelaMensagem();
}

// An empty title is replaced by the word for confirmation in the question's language.
TfrmConfirmar::TfrmConfirmar(const PromptQuestion &q, QWidget *parent)
    : DialogoMendro(q.titulo.isEmpty() ? tituloConfirmacao(q.idioma) : q.titulo, parent, q.fechar), m_menuFiscal(q.menuFiscal)
{
    setObjectName(QStringLiteral("frmConfirmar"));
    setEstilo(q.autoatendimento ? Estilo::Autoatendimento : (q.alerta ? Estilo::Alerta : Estilo::Normal));
    auto *linha = new QHBoxLayout;
    linha->setSpacing(18);
    linha->addWidget(novoIcone(corpo(), q.alerta ? TInterface::Icone::Alerta : TInterface::Icone::Pergunta,
                               q.autoatendimento ? 64 : 48),
                     0, Qt::AlignTop);
    linha->addWidget(novoTexto(corpo(), q.texto, q.variante, false, q.alerta, q.autoatendimento), 1);
    layoutCorpo()->addLayout(linha);

    // Only a botao of 2 makes "No" the highlighted button; any other value makes it "Yes". The
    // choice of m_padrao below follows the same test, so highlight and initial focus agree.
    m_sim = novoBotao(corpo(), textoBotao(q.idioma, true), q.botao != 2, q.autoatendimento);
    m_sim->setObjectName(QStringLiteral("btnSim"));
    m_nao = novoBotao(corpo(), textoBotao(q.idioma, false), q.botao == 2, q.autoatendimento);
    m_nao->setObjectName(QStringLiteral("btnNao"));
    connect(m_sim, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_nao, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(14);
    botoes->addStretch();
    botoes->addWidget(m_sim);
    botoes->addWidget(m_nao);
    botoes->addStretch();
    layoutCorpo()->addSpacing(4);
    layoutCorpo()->addLayout(botoes);
    m_padrao = q.botao == 2 ? m_nao : m_sim;
    m_padrao->setFocus();
    adjustSize();
}

void TfrmConfirmar::keyPressEvent(QKeyEvent *e)
{
    // Enter and Space press the button that has the focus (Enter on a button is pressed by the
    // frame before it comes here); with the focus on neither, the caller's default.
    QPushButton *focado = focusWidget() == m_nao ? m_nao : focusWidget() == m_sim ? m_sim : m_padrao;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Going through click() gives the keyboard the same path as the mouse: the button's signal
        // ends the dialog with accept or reject.
        focado->click();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F12:
        // a question that stands in a fiscal screen's place (the day's closing) keeps its key
        if (m_menuFiscal && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            (void)Untfuncoes::MenuFiscal(); // false: this terminal has none
            return;
        }
        DialogoMendro::keyPressEvent(e);
        return;
    // With two buttons, either direction simply swaps the focus. If neither has it, the focus goes
    // to "No".
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
        (focusWidget() == m_nao ? m_sim : m_nao)->setFocus();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmConfirmar::Perguntar(const PromptQuestion &q)
{
    // The wait box goes before the parent is looked up, so the question cannot be given a window
    // that is about to be deleted.
    TfrmMensagem::fecharCaixaAberta();
    TfrmConfirmar dlg(q, Untfuncoes::JanelaAtiva());
    // Kept and put back as Exibir does with g_modal, for a question asked while another is still
    // open.
    const QPointer<TfrmConfirmar> anterior = g_confirmar;
    g_confirmar = &dlg;
    // Anything but an accept counts as "No", including Escape.
    const bool sim = dlg.execSobreFundo() == QDialog::Accepted;
    g_confirmar = anterior;
    return sim;
}

TfrmConfirmar *TfrmConfirmar::aberta()
{
    return g_confirmar.data();
}
