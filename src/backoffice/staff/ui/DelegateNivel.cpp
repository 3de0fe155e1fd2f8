#include "backoffice/staff/ui/DelegateNivel.h"

#include "backoffice/staff/RegrasUsuarios.h"

#include <QComboBox>

QWidget *DelegateNivel::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cbxTipoAcesso"));
    for (int n = 0; n <= 2; ++n)
        c->addItem(RegrasUsuarios::TextoNivel(n), n);
    // A level picked from the list ends the change at once.
    connect(c, &QComboBox::activated, this, [this, c] {
        auto *self = const_cast<DelegateNivel *>(this);
        emit self->commitData(c);
        emit self->closeEditor(c);
    });
    return c;
}

void DelegateNivel::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QComboBox *>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

void DelegateNivel::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const int nivel = static_cast<QComboBox *>(editor)->currentIndex();
    if (nivel != index.data(Qt::EditRole).toInt())
        model->setData(index, nivel, Qt::EditRole);
}
