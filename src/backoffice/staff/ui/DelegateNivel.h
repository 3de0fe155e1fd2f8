#pragma once
// The editor of the "Tipo de Acesso" column of the permission grids: the level list
// "0 - Nenhum", "1 - Consulta", "2 - Total".
#include <QStyledItemDelegate>

class DelegateNivel : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
