/*
 * Builds on-screen keypads whose keys never take the focus, so the edit being typed into keeps it
 * while the keys are pressed. A PainelTeclado lays out its keys once, in the constructor; typing,
 * erasing and clearing then go through alvo(), which picks the edit at the moment of the press.
 * The pad of criarTecladoComEnter() is a plain widget outside the class: it passes each key's text
 * to a callback and changes no edit itself. Both kinds take their look from estiloTeclas().
 */
#include "kit/PainelTeclado.h"
#include "kit/DialogoVenda.h"

#include "kit/DuasLinhas.h"
#include "kit/TInterface.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The colours are read at the call and written into the returned text, so a pad already built
// keeps its look if the interface's colours change later. %3 serves twice: as the border and as
// the fill of a pressed key.
QString PainelTeclado::estiloTeclas()
{
    return QStringLiteral(
               "QPushButton { font-size: 15pt; font-weight: bold; min-width: 52px; min-height: 48px;"
               " background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2);"
               " border: 1px solid %3; border-radius: 7px; color: %4; }"
               "QPushButton:pressed { background: %3; color: white; }")
        .arg(MendroInterface->ColorItemFrom.lighter(112).name(), MendroInterface->ColorItemFrom.name(),
             MendroInterface->ColorItemTo.name(), MendroInterface->corTexto.name());
}

// Each key holds its own copy of `aoTeclar`, so the caller's function object may go away after the
// call, but whatever it captured by reference must live as long as the pad.
QWidget *PainelTeclado::criarTecladoComEnter(QWidget *pai, const QString &nome,
                                             const std::function<void(const QString &)> &aoTeclar)
{
    auto *teclado = new QWidget(pai);
    teclado->setObjectName(nome);
    teclado->setStyleSheet(estiloTeclas());
    auto *g = new QGridLayout(teclado);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(6);
    auto tecla = [teclado, aoTeclar](const QString &texto, const QString &nomeTecla) {
        auto *b = new QPushButton(texto, teclado);
        b->setObjectName(nomeTecla);
        b->setFocusPolicy(Qt::NoFocus);
        // In a QDialog push buttons are auto-default unless told otherwise, and the physical Enter
        // key could then press one of these keys.
        b->setAutoDefault(false);
        b->setMinimumHeight(64);
        Untfuncoes::LarguraMinimaBotao(b, 90);
        QObject::connect(b, &QPushButton::clicked, teclado, [aoTeclar, texto] { aoTeclar(texto); });
        return b;
    };
    const char *digitos = "789456123";
    // Three keys a row: i = 5 is "6", placed at row 5 / 3 = 1, column 5 % 3 = 2.
    for (int i = 0; i < 9; ++i) {
        const QString d{QLatin1Char(digitos[i])};
        g->addWidget(tecla(d, QStringLiteral("btn") + d), i / 3, i % 3);
    }
    g->addWidget(tecla(teclaLimpar(), QStringLiteral("btnLimpar")), 3, 0);
    g->addWidget(tecla(QStringLiteral("0"), QStringLiteral("btn0")), 3, 1);
    g->addWidget(tecla(teclaApagar(), QStringLiteral("btnApagar")), 3, 2);
    g->addWidget(tecla(teclaEnter(), QStringLiteral("btnEnter")), 4, 0, 1, 3);
    return teclado;
}

PainelTeclado::PainelTeclado(Tipo tipo, QWidget *parent, bool virgula) : QWidget(parent)
{
    setObjectName(tipo == Tipo::Numerico ? QStringLiteral("pnlTecladoNumerico") : QStringLiteral("pnlTecladoAlfa"));
    setStyleSheet(estiloTeclas());
    if (tipo == Tipo::Numerico) {
        auto *g = new QGridLayout(this);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(6);
        const char *teclas = "789456123";
        for (int i = 0; i < 9; ++i) {
            const QString t{QLatin1Char(teclas[i])};
            g->addWidget(criarTecla(t, [this, t] { digitar(t); }), i / 3, i % 3);
        }
        // The comma takes the place of the clearing key, so a pad built with `virgula` is emptied
        // with "⌫" alone.
        if (virgula)
            g->addWidget(criarTecla(QStringLiteral(","), [this] { digitar(QStringLiteral(",")); }), 3, 0);
        else
            g->addWidget(criarTecla(QStringLiteral("C"), [this] { limpar(); }), 3, 0);
        g->addWidget(criarTecla(QStringLiteral("0"), [this] { digitar(QStringLiteral("0")); }), 3, 1);
        g->addWidget(criarTecla(QStringLiteral("⌫"), [this] { apagar(); }), 3, 2);
        return;
    }
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    const QStringList linhas{QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKLÇ"),
                             QStringLiteral("ZXCVBNM,.-")};
    for (const QString &linha : linhas) {
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        for (const QChar c : linha) {
            const QString t(c);
            // The case is decided at the press, not when the key is made, so alternarMaiusculas()
            // needs no new connections. Digits and signs come out the same in either case.
            auto *b = criarTecla(t, [this, c] {
                digitar(m_maiusculas ? QString(c).toUpper() : QString(c).toLower());
            });
            if (c.isLetter())
                m_letras << b;
            h->addWidget(b);
        }
        v->addLayout(h);
    }
    auto *h = new QHBoxLayout;
    h->setSpacing(6);
    h->addWidget(criarTecla(QStringLiteral("⇧"), [this] { alternarMaiusculas(); }), 1);
    h->addWidget(criarTecla(QStringLiteral("Espaço"), [this] { digitar(QStringLiteral(" ")); }), 5);
    h->addWidget(criarTecla(QStringLiteral("⌫"), [this] { apagar(); }), 1);
    h->addWidget(criarTecla(QStringLiteral("Limpar"), [this] { limpar(); }), 2);
    v->addLayout(h);
}

QPushButton *PainelTeclado::criarTecla(const QString &texto, const std::function<void()> &acao)
{
    auto *b = new QPushButton(texto, this);
    b->setFocusPolicy(Qt::NoFocus);
    // a key narrows down to 52 pixels where the keyboard has less room than it asks for (a
    // 1024-pixel display), instead of pushing its window off the screen, but never below its caption
    b->setMinimumHeight(48);
    Untfuncoes::LarguraMinimaBotao(b, 52);
    // Held down, the erasing key goes on erasing; the other keys act once per press.
    b->setAutoRepeat(texto == QStringLiteral("⌫"));
    connect(b, &QPushButton::clicked, this, acao);
    return b;
}

// An edit focused in another window is passed over, so a pad never types outside its own window.
// The result may be null when no default was set, which the callers test. The default is a plain
// pointer: the edit must live as long as the pad may use it.
QLineEdit *PainelTeclado::alvo() const
{
    if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        if (e->window() == window())
            return e;
    return m_alvoPadrao;
}

void PainelTeclado::digitar(const QString &t)
{
    // insert() replaces the selected text and respects the edit's length limit and validator, as
    // typing does.
    if (QLineEdit *e = alvo())
        e->insert(t);
}

void PainelTeclado::apagar()
{
    if (QLineEdit *e = alvo())
        DialogoVenda::apagarUltimo(e);
}

void PainelTeclado::limpar()
{
    if (QLineEdit *e = alvo())
        e->clear();
}

// Turns the flag that the letter keys read when pressed and rewrites their captions to match; both
// must change together, or the keys would type something other than they show.
void PainelTeclado::alternarMaiusculas()
{
    m_maiusculas = !m_maiusculas;
    for (QPushButton *b : m_letras)
        b->setText(m_maiusculas ? b->text().toUpper() : b->text().toLower());
}
