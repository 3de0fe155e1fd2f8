#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Untfuncoes {

namespace {

class ArrastaJanela : public QObject
{
public:
    ArrastaJanela(QWidget *alca, QWidget *form) : QObject(alca), m_form(form) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::LeftButton)
                return false;
            m_arrastando = true;
            m_offset = m->globalPosition().toPoint() - m_form->frameGeometry().topLeft();
            return false;
        }
        case QEvent::MouseMove:
            if (m_arrastando) {
                auto *m = static_cast<QMouseEvent *>(e);
                m_form->move(m->globalPosition().toPoint() - m_offset);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            m_arrastando = false;
            return false;
        default:
            return false;
        }
    }

private:
    QWidget *m_form;
    QPoint m_offset;
    bool m_arrastando = false;
};

void focarProximo(QWidget *form)
{
    QWidget *atual = QApplication::focusWidget();
    if (!atual || !form->isAncestorOf(atual))
        atual = form->focusWidget(); // the window's own, when another one is active
    if (!atual || !form->isAncestorOf(atual))
        atual = form;
    for (QWidget *w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        // The parts of the field itself (the text inside a date or number field, which hands the
        // focus back to it) are not the next control.
        if (atual != form && (atual->isAncestorOf(w) || w->focusProxy() == atual))
            continue;
        if (w != form && form->isAncestorOf(w) && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool campoColorivel(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
        || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w);
}

} // namespace

void MovimentaObject(QWidget *Alca, QWidget *Form)
{
    if (Alca && Form)
        Alca->installEventFilter(new ArrastaJanela(Alca, Form));
}

bool PressionarBotaoFocado(QWidget *Form)
{
    if (!Form)
        return false;
    auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
    if (!b || b->isCheckable() || !b->isVisible() || !b->isEnabled() || b->window() != Form->window())
        return false;
    b->click();
    return true;
}

bool TeclaEnter(QWidget *Form, QKeyEvent *Key)
{
    if (!Form || !Key || Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (Key->key() != Qt::Key_Return && Key->key() != Qt::Key_Enter)
        return false;
    if (!PressionarBotaoFocado(Form))
        focarProximo(Form);
    return true;
}

void TeclaEnter(QWidget *Form, int &Key)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Key = 0;
        if (Form && !PressionarBotaoFocado(Form))
            focarProximo(Form);
    }
}

void MudaCor(QWidget *Controle, QChar Estado)
{
    if (!Controle || !campoColorivel(Controle))
        return;
    if (Estado == QLatin1Char('E'))
        Controle->setStyleSheet(QStringLiteral("background: %1;").arg(MendroInterface->corFocoCampo.name()));
    else
        Controle->setStyleSheet(QString());
}

QString ValorCheck(const QCheckBox *Check)
{
    return Check && Check->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

int WidthText(const QString &Texto, const QFont &Fonte)
{
    return QFontMetrics(Fonte).horizontalAdvance(Texto);
}

bool TextoCabe(const QFont &Fonte, const QString &Texto, const QSizeF &Area)
{
    const QFontMetricsF fm(Fonte);
    for (const QString &palavra : Texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(palavra) > Area.width())
            return false;
    const QRectF r = fm.boundingRect(QRectF(0, 0, Area.width(), 1e6), Qt::TextWordWrap, Texto);
    return r.height() <= Area.height();
}

QFont FonteQueCabe(const QFont &Fonte, const QString &Texto, const QSizeF &Area, qreal Menor)
{
    QFont f = Fonte;
    const qreal base = Fonte.pointSizeF() > 0 ? Fonte.pointSizeF() : Fonte.pixelSize();
    for (qreal fator = 1.0; fator >= Menor - 1e-9; fator -= 0.05) {
        if (Fonte.pointSizeF() > 0)
            f.setPointSizeF(base * fator);
        else
            f.setPixelSize(qMax(1, int(base * fator)));
        if (TextoCabe(f, Texto, Area))
            break;
    }
    return f;
}

void ExibListFontWind(QComboBox *Combo)
{
    if (!Combo)
        return;
    Combo->clear();
    Combo->addItems(QFontDatabase::families());
}

QColor SetColorSuggestion(const QColor &CorAtual, const QColor &Cor)
{
    // The companions are the registrations' standard grey, silver and maroon.
    if (Cor == QColor(Qt::black))
        return QColor(0x80, 0x80, 0x80);
    if (Cor == QColor(Qt::white))
        return QColor(0xc0, 0xc0, 0xc0);
    if (Cor == QColor(Qt::red))
        return QColor(Qt::darkRed);
    return CorAtual;
}

QLabel *CriarRotulo(QWidget *Pai, const QString &Texto, int Pontos, bool Negrito, const QColor &Cor)
{
    auto *l = new QLabel(Texto, Pai);
    QFont f(TInterface::familiaFonte());
    f.setPointSize(Pontos);
    f.setBold(Negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Cor.name(QColor::HexArgb)));
    return l;
}

void Maiusculas(QLineEdit *Edit)
{
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString &t) {
        if (t == t.toUpper())
            return;
        const int pos = Edit->cursorPosition();
        Edit->setText(t.toUpper());
        Edit->setCursorPosition(pos);
    });
}

void MakeRounded(QWidget *Controle, int Raio)
{
    if (!Controle)
        return;
    QPainterPath p;
    p.addRoundedRect(QRectF(Controle->rect()), Raio, Raio);
    Controle->setMask(QRegion(p.toFillPolygon().toPolygon()));
}

void AlteFontComponents(const QString &Fonte, const QList<QWidget *> &Controles)
{
    for (QWidget *w : Controles) {
        if (!w)
            continue;
        QFont f = w->font();
        f.setFamily(Fonte);
        w->setFont(f);
    }
}

} // namespace Untfuncoes
