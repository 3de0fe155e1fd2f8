#include "kit/CampoValor.h"

#include "kit/Untfuncoes_tela.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace Untfuncoes {

namespace {

// The field's decimals, set on every field CampoValor sets up.
const char *const kPropriedade = "mendroCampoValorCasas";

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

void CampoValor(QLineEdit *Campo, const FormatoValor &Formato)
{
    if (!Campo)
        return;
    const int casas = qBound(0, Formato.Casas, 4);
    const int inteiros = qBound(1, Formato.Inteiros, 14);
    // the whole digits as typed, or grouped as the program may show a value ("1.234,50")
    QString padrao = QStringLiteral("(\\d{0,%1}|\\d{1,3}(\\.\\d{3})+)").arg(inteiros);
    if (casas > 0)
        padrao += QStringLiteral("(,\\d{0,%1})?").arg(casas);
    if (Formato.Negativo)
        padrao.prepend(QStringLiteral("-?"));
    Campo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), Campo));
    Campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Campo->setProperty(kPropriedade, casas);
    Campo->installEventFilter(new Teclas(Campo, Formato.EnterAvanca));
}

void CampoValor(QLineEdit *Campo, int Casas, bool EnterAvanca)
{
    CampoValor(Campo, FormatoValor{Casas, 12, false, EnterAvanca});
}

bool EhCampoValor(const QLineEdit *Campo)
{
    return Campo && Campo->property(kPropriedade).isValid();
}

int CasasCampoValor(const QLineEdit *Campo)
{
    return EhCampoValor(Campo) ? Campo->property(kPropriedade).toInt() : -1;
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

Currency LerTextoValor(const QString &Texto, bool *Ok)
{
    QString texto = Texto.trimmed();
    bool negativo = false;
    if (texto.startsWith(QLatin1Char('-'))) {
        negativo = true;
        texto.remove(0, 1);
    }
    // Typed, the text holds no point (the field turns it into the comma). A value the program
    // shows in a grouped mask ("1.234,50", "1.234") keeps its points as grouping; any other single
    // point is the decimal mark, as it would have been typed ("12.5").
    static const QRegularExpression agrupado(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    static const QRegularExpression simples(QStringLiteral("^\\d*([,.]\\d*)?$"));
    // a mark or a sign alone (",", "-") is no value; nothing at all is zero
    const bool digitos = std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
    bool ok = digitos || (texto.isEmpty() && !negativo);
    if (ok && agrupado.match(texto).hasMatch())
        texto.remove(QLatin1Char('.'));
    else if (ok && simples.match(texto).hasMatch())
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        ok = false;
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    if (texto.startsWith(QLatin1Char(',')))
        texto.prepend(QLatin1Char('0'));
    Currency v;
    if (ok && !texto.isEmpty())
        v = Currency::fromString(texto, &ok);
    if (Ok)
        *Ok = ok;
    if (!ok)
        return Currency();
    return negativo ? -v : v;
}

Currency LerCampoValor(const QLineEdit *Campo)
{
    return Campo ? LerTextoValor(Campo->text()) : Currency();
}

} // namespace Untfuncoes
