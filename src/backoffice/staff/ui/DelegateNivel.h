#pragma once
// The editor of the "Tipo de Acesso" column of the permission grids: the level list
// "0 - Nenhum", "1 - Consulta", "2 - Total".
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

class DelegateNivel : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// What the profile and the user permission screens share around their level grid.
namespace GradeNiveis {

// The grid "dbgPermissoes" over a permission model, its level column edited by DelegateNivel.
QTableView *CriarGrade(QWidget *pai, QAbstractItemModel *modelo);

// The hidden "Avançado" panel: one level to give every screen at once.
struct PainelAvancado
{
    QGroupBox *painel;
    QRadioButton *niveis[3];
    QPushButton *btnAlterar;
    QPushButton *btnCancelar;
};
PainelAvancado CriarPainelAvancado(QWidget *pai, const QString &textoAlterar, const QString &textoCancelar);

// The level checked on the panel, once the operator confirms giving it to every screen; -1 otherwise.
int ConfirmarNivelParaTodos(const PainelAvancado &p);

// The audit row of a level changed by hand on one row of the grid.
void GravarLogNivel(const QAbstractItemModel *modelo, int linha);

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto);

} // namespace GradeNiveis
