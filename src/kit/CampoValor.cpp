#include "kit/CampoValor.h"

#include "kit/Untfuncoes_tela.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Untfuncoes {

namespace {

// A point typed in a value field becomes the decimal comma; Enter moves on when asked.
class Teclas : public QObject
{
public:
    Teclas(QWidget *controle, bool enterAvanca) : QObject(controle), m_controle(controle), m_enterAvanca(enterAvanca) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        auto *campo = qobject_cast<QLineEdit *>(m_controle);
        if (campo && k->text() == QLatin1String(".") && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            campo->insert(QStringLiteral(","));
            return true;
        }
        return m_enterAvanca && TeclaEnter(m_controle->window(), k);
    }

private:
    QWidget *m_controle;
    bool m_enterAvanca;
};

// Enter on a field runs the field's handler and is consumed.
class EnterProprio : public QObject
{
public:
    EnterProprio(QLineEdit *campo, std::function<void()> acao) : QObject(campo), m_acao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (m_acao)
            m_acao();
        return true;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void EnterDoCampo(QLineEdit *Campo, std::function<void()> Acao)
{
    if (Campo)
        Campo->installEventFilter(new EnterProprio(Campo, std::move(Acao)));
}

void CampoValor(QLineEdit *Campo, int Casas, bool EnterAvanca)
{
    if (!Campo)
        return;
    const int casas = qBound(0, Casas, 4);
    const QString padrao = casas == 0 ? QStringLiteral("\\d{0,12}") : QStringLiteral("\\d{0,12}(,\\d{0,%1})?").arg(casas);
    Campo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), Campo));
    Campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Campo->installEventFilter(new Teclas(Campo, EnterAvanca));
}

void EnterAvanca(QWidget *Controle)
{
    if (Controle)
        Controle->installEventFilter(new Teclas(Controle, true));
}

QString TextoCampoValor(Currency Valor, int Casas)
{
    const int casas = qBound(0, Casas, 4);
    return Valor.format(casas == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(casas, QLatin1Char('0')));
}

Currency LerCampoValor(const QLineEdit *Campo)
{
    QString texto = Campo->text().trimmed();
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    if (texto.startsWith(QLatin1Char(',')))
        texto.prepend(QLatin1Char('0'));
    bool ok = false;
    const Currency v = Currency::fromString(texto, &ok);
    return ok ? v : Currency();
}

} // namespace Untfuncoes
