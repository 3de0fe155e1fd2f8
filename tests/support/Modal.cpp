#include "support/Modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Generous: a passing test never waits for it, it only bounds a test that would hang.
constexpr int kEsperaMs = 30000;
constexpr int kIntervaloMs = 10;

struct Espera
{
    QString nome;                        // empty: any modal widget
    std::function<void(QWidget *)> acao;
    std::function<bool()> quando;        // unset: no further condition
    QPointer<QWidget> anterior;          // the modal widget up when the wait began
    QDeadlineTimer prazo;
    bool ativa = true;
};

// Waits in the order they were asked for: the first one that fits a dialog takes it.
std::vector<std::shared_ptr<Espera>> &pendentes()
{
    static std::vector<std::shared_ptr<Espera>> lista;
    return lista;
}

void encerrar(const std::shared_ptr<Espera> &e)
{
    e->ativa = false;
    auto &lista = pendentes();
    lista.erase(std::remove(lista.begin(), lista.end(), e), lista.end());
}

std::string descrever(const Espera &e)
{
    return e.nome.isEmpty() ? std::string("the next modal dialog")
                            : "the modal dialog \"" + e.nome.toStdString() + "\"";
}

std::string descrever(QWidget *w)
{
    std::string s = std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\" (title \""
        + w->windowTitle().toStdString() + "\", " + (w->isActiveWindow() ? "active" : "not active") + ")";
    // A system box says what went wrong in its text: show it, or the failure cannot be traced.
    if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
        s += " saying \"" + caixa->text().toStdString() + "\"";
    } else if (qobject_cast<QDialog *>(w)) {
        // The program's own message boxes hold their text in labels.
        QStringList textos;
        for (const QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w) && !l->text().trimmed().isEmpty())
                textos << l->text().trimmed();
        if (!textos.isEmpty())
            s += " saying \"" + textos.join(QStringLiteral(" / ")).left(400).toStdString() + "\"";
    }
    return s;
}

struct Permanente
{
    QString nome;
    std::function<bool(QWidget *)> quando;
    std::function<void(QWidget *)> acao;
};

std::vector<Permanente> &permanentes()
{
    static std::vector<Permanente> lista;
    return lista;
}

// The standing answer that takes this dialog, if any.
const Permanente *permanente(QWidget *m)
{
    for (const Permanente &p : permanentes())
        if (m->objectName() == p.nome && p.quando(m))
            return &p;
    return nullptr;
}

// A named wait takes the dialog of that name, even one already up; an unnamed one takes the next
// modal widget, never the one that was up when the wait began. A dialog a standing answer takes
// is no wait's.
bool serve(const Espera &e, QWidget *m)
{
    return (e.nome.isEmpty() ? m != e.anterior : m->objectName() == e.nome) && (!e.quando || e.quando()) && !permanente(m);
}

// The keyboard focus is inside the dialog; a dialog with nothing that takes focus only needs to
// be active.
bool focoDentro(QWidget *m)
{
    if (QWidget *f = QApplication::focusWidget())
        return f == m || m->isAncestorOf(f);
    const auto filhos = m->findChildren<QWidget *>();
    return std::none_of(filhos.begin(), filhos.end(), [m](QWidget *c) {
        return c->isVisibleTo(m) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus);
    });
}

bool pronto(QWidget *m)
{
    return m->isVisible() && m->isActiveWindow() && focoDentro(m);
}

void verificar(const std::shared_ptr<Espera> &e)
{
    if (!e->ativa)
        return;
    QWidget *m = QApplication::activeModalWidget();
    if (m && serve(*e, m) && pronto(m)) {
        const auto &lista = pendentes();
        const auto primeira = std::find_if(lista.begin(), lista.end(), [m](const auto &o) { return serve(*o, m); });
        if (primeira != lista.end() && *primeira == e) {
            encerrar(e);
            e->acao(m);
            return;
        }
    }
    // Offscreen there is no window manager: when a dialog closes, nothing hands the activation
    // back to the modal window below it. Do what a window manager does, only when no window is active.
    if (m && m->isVisible() && !QApplication::activeWindow())
        m->activateWindow();
    if (e->prazo.hasExpired()) {
        encerrar(e);
        QWidget *ativa = QApplication::activeWindow();
        QWidget *foco = QApplication::focusWidget();
        ADD_FAILURE() << descrever(*e) << " did not come up (active and focused) within " << kEsperaMs / 1000
                      << " s; modal widget up: " << (m ? descrever(m) : std::string("none"))
                      << "; active window: " << (ativa ? descrever(ativa) : std::string("none"))
                      << "; focus: " << (foco ? descrever(foco) : std::string("none"));
        // Close what is up so the code under test returns instead of waiting for a key forever.
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else if (m)
            m->close();
        return;
    }
    QTimer::singleShot(kIntervaloMs, [e] { verificar(e); });
}

void esperarModal(const QString &nome, std::function<void(QWidget *)> acao, std::function<bool()> quando = {})
{
    auto e = std::make_shared<Espera>();
    e->nome = nome;
    e->acao = std::move(acao);
    e->quando = std::move(quando);
    e->anterior = QApplication::activeModalWidget();
    e->prazo = QDeadlineTimer(kEsperaMs);
    pendentes().push_back(e);
    QTimer::singleShot(kIntervaloMs, [e] { verificar(e); });
}

// One poll for every standing answer while any is registered; each dialog is answered once.
void verificarPermanentes()
{
    static QPointer<QWidget> respondido;
    if (permanentes().empty())
        return;
    QWidget *m = QApplication::activeModalWidget();
    if (m && m != respondido && pronto(m))
        if (const Permanente *p = permanente(m)) {
            respondido = m;
            const auto acao = p->acao; // the action may register or drop answers
            acao(m);
        }
    QTimer::singleShot(kIntervaloMs, [] { verificarPermanentes(); });
}

} // namespace

void aoAbrirModalSempre(const QString &nome, std::function<bool(QWidget *)> quando, std::function<void(QWidget *)> acao)
{
    const bool parado = permanentes().empty();
    permanentes().push_back({nome, std::move(quando), std::move(acao)});
    if (parado)
        QTimer::singleShot(kIntervaloMs, [] { verificarPermanentes(); });
}

void dispensarModalSempre(const QString &nome)
{
    auto &lista = permanentes();
    lista.erase(std::remove_if(lista.begin(), lista.end(), [&nome](const Permanente &p) { return p.nome == nome; }), lista.end());
}

void aoAbrirModal(std::function<void(QWidget *)> acao)
{
    esperarModal({}, std::move(acao));
}

void aoAbrirModal(const QString &nome, std::function<void(QWidget *)> acao)
{
    esperarModal(nome, std::move(acao));
}

void aoAbrirModalQuando(const QString &nome, std::function<bool()> quando, std::function<void(QWidget *)> acao)
{
    esperarModal(nome, std::move(acao), std::move(quando));
}

void verificarModaisPendentes()
{
    permanentes().clear();
    const auto lista = std::exchange(pendentes(), {});
    for (const auto &e : lista) {
        e->ativa = false;
        ADD_FAILURE() << descrever(*e) << " never came up: the test ended while waiting for it";
    }
}

void esvaziarEventos()
{
    // A marker posted last runs after everything queued before it; what the delivered events
    // post in turn waits for the next round.
    for (int ronda = 0; ronda < 8; ++ronda) {
        bool chegou = false;
        QMetaObject::invokeMethod(qApp, [&chegou] { chegou = true; }, Qt::QueuedConnection);
        while (!chegou)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool esperarAte(const std::function<bool()> &condicao, int ms)
{
    const QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return condicao();
        QEventLoop laco;
        QTimer::singleShot(5, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

bool esperarFoco(QWidget *campo, int ms)
{
    return esperarAte(
        [campo] {
            QWidget *ativa = QApplication::activeWindow();
            if ((!ativa || !ativa->isVisible()) && campo->window()->isVisible())
                campo->window()->activateWindow();
            return campo->hasFocus();
        },
        ms);
}

void tecla(QWidget *w, int key, Qt::KeyboardModifiers mod)
{
    QWidget *alvo = w->focusWidget() ? w->focusWidget() : w;
    QString texto;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        texto = QString(QChar('0' + (key - Qt::Key_0)));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        texto = QStringLiteral("\r");
    QKeyEvent press(QEvent::KeyPress, key, mod, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mod, texto);
    QApplication::sendEvent(alvo, &release);
}

void digitar(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QWidget *alvo = w->focusWidget() ? w->focusWidget() : w;
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &release);
    }
}
