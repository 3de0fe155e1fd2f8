#include "cash/ui/DelegadoValorGrade.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

DelegadoValorGrade::DelegadoValorGrade(QTableView *grade, Opcoes opcoes)
    : QStyledItemDelegate(grade), m_grade(grade), m_opcoes(std::move(opcoes))
{
}

DelegadoValorGrade *DelegadoValorGrade::Instalar(QTableView *grade, Opcoes opcoes)
{
    auto *d = new DelegadoValorGrade(grade, std::move(opcoes));
    grade->setItemDelegate(d);
    grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    return d;
}

QWidget *DelegadoValorGrade::createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("edtValor"));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (m_opcoes.tamanhoMaximo > 0)
        e->setMaxLength(m_opcoes.tamanhoMaximo);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (!t.contains(QLatin1Char('.')))
            return;
        QString n = t;
        const int pos = e->cursorPosition();
        n.replace(QLatin1Char('.'), QLatin1Char(','));
        e->setText(n);
        e->setCursorPosition(pos);
    });
    return e;
}

void DelegadoValorGrade::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    auto *e = static_cast<QLineEdit *>(editor);
    if (m_pendente.isValid() && m_pendente == i) {
        e->setText(m_texto);
        m_pendente = QPersistentModelIndex();
    } else {
        e->setText(i.data(Qt::EditRole).toString());
    }
    e->selectAll();
}

void DelegadoValorGrade::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const
{
    const QString texto = static_cast<QLineEdit *>(editor)->text();
    if (modelo->setData(i, texto.trimmed().isEmpty() ? QString() : texto, Qt::EditRole))
        return;
    // Refused: the same text comes back in the field.
    m_pendente = i;
    m_texto = texto;
    QPointer<QTableView> g = m_grade;
    const QPersistentModelIndex alvo = i;
    QTimer::singleShot(0, g, [g, alvo] {
        if (g && alvo.isValid()) {
            g->setCurrentIndex(alvo);
            g->edit(alvo);
        }
    });
}

bool DelegadoValorGrade::filtrarTecla(QLineEdit *e, const QKeyEvent *k) const
{
    if (!m_opcoes.somenteValor || k->text().isEmpty())
        return false; // keys that type nothing (Enter, Backspace, the arrows) go on
    const QChar c = k->text().at(0);
    if (!c.isPrint())
        return false;
    if (c.isDigit() && c.unicode() < 128)
        return false;
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        // One comma: the one already there counts unless it is about to be replaced.
        const QString fica = e->hasSelectedText() ? QString(e->text()).remove(e->selectionStart(), e->selectedText().size()) : e->text();
        if (!fica.contains(QLatin1Char(',')))
            e->insert(QStringLiteral(","));
        return true;
    }
    return true; // anything else is no amount
}

bool DelegadoValorGrade::eventFilter(QObject *o, QEvent *ev)
{
    auto *e = qobject_cast<QLineEdit *>(o);
    // Leaving the field with a text that cannot be stored (a message box takes the focus, or a
    // click elsewhere) stores nothing and says nothing more: the text stays for Enter.
    if (e && ev->type() == QEvent::FocusOut && !valido(e->text()))
        return true;
    // The first click of a double-click opens the editor under the pointer, which takes the second:
    // the whole amount is selected (not the word under the pointer), so what is typed replaces it.
    if (e && ev->type() == QEvent::MouseButtonDblClick) {
        e->selectAll();
        return true;
    }
    if (e && ev->type() == QEvent::KeyPress && filtrarTecla(e, static_cast<QKeyEvent *>(ev)))
        return true;
    if (e && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (!enter && k != Qt::Key_Down && k != Qt::Key_Up)
            return QStyledItemDelegate::eventFilter(o, ev);
        if (!valido(e->text())) {
            emit commitData(e); // the model refuses (and tells); the field opens again with the text
            return true;
        }
        const int destino = m_grade->currentIndex().row() + (k == Qt::Key_Up ? -1 : 1);
        if (destino >= 0 && destino < m_grade->model()->rowCount()) {
            // The grid stores this amount and, by its edit triggers, opens the next one.
            m_grade->setCurrentIndex(m_grade->model()->index(destino, m_opcoes.coluna));
        } else if (enter) {
            emit commitData(e);
            emit closeEditor(e, NoHint);
            if (m_opcoes.aposUltima)
                m_opcoes.aposUltima();
        }
        return true;
    }
    return QStyledItemDelegate::eventFilter(o, ev);
}
