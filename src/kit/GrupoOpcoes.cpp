#include "kit/GrupoOpcoes.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

GrupoOpcoes::GrupoOpcoes(const QString &titulo, const QStringList &itens, int colunas, QWidget *pai) : QGroupBox(titulo, pai)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setVerticalSpacing(0);
    const int n = int(itens.size());
    const int linhas = std::max(1, (n + std::max(1, colunas) - 1) / std::max(1, colunas));
    for (int i = 0; i < n; ++i) {
        auto *b = new QRadioButton(itens[i], this);
        // The box keeps the choice: the options neither take the focus nor exclude one another
        // by themselves.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, i] {
            setFocus(Qt::MouseFocusReason);
            escolher(i, true);
        });
        grade->addWidget(b, i % linhas, i / linhas);
        m_botoes.push_back(b);
    }
}

QString GrupoOpcoes::itemText(int indice) const
{
    return indice >= 0 && indice < count() ? m_botoes[size_t(indice)]->text() : QString();
}

QRadioButton *GrupoOpcoes::botao(int indice) const
{
    return indice >= 0 && indice < count() ? m_botoes[size_t(indice)] : nullptr;
}

void GrupoOpcoes::setCurrentIndex(int indice)
{
    escolher(indice, false);
}

void GrupoOpcoes::escolher(int indice, bool pessoa)
{
    if (indice < -1 || indice >= count())
        return;
    const bool mudou = indice != m_atual;
    m_atual = indice;
    for (int i = 0; i < count(); ++i)
        m_botoes[size_t(i)]->setChecked(i == indice);
    marcarFoco();
    if (mudou)
        emit currentIndexChanged(indice);
    if (pessoa)
        emit activated(indice);
}

void GrupoOpcoes::keyPressEvent(QKeyEvent *e)
{
    // Only the bare arrows move the choice (a key with Ctrl or Alt is no choice).
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        int passo = 0;
        if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up)
            passo = -1;
        else if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down)
            passo = 1;
        if (passo != 0) {
            // Past the first or the last option nothing is chosen again.
            const int novo = count() == 0 ? -1 : std::clamp(m_atual < 0 ? 0 : m_atual + passo, 0, count() - 1);
            if (novo != m_atual)
                escolher(novo, true);
            e->accept();
            return;
        }
    }
    e->ignore(); // Enter, Esc and the function keys are the screen's
}

void GrupoOpcoes::focusInEvent(QFocusEvent *e)
{
    QGroupBox::focusInEvent(e);
    marcarFoco();
}

void GrupoOpcoes::focusOutEvent(QFocusEvent *e)
{
    QGroupBox::focusOutEvent(e);
    marcarFoco();
}

void GrupoOpcoes::marcarFoco()
{
    // The chosen option shows where the focus is, as a drop-down list shows its text.
    for (int i = 0; i < count(); ++i) {
        QFont f = m_botoes[size_t(i)]->font();
        f.setUnderline(hasFocus() && i == m_atual);
        m_botoes[size_t(i)]->setFont(f);
    }
}
