#pragma once
// The frame the grid screens of the payment methods share (printer names, NFC-e kinds, type
// settings): a store strip, a grid over a table model whose rows are written as they are posted,
// a row of buttons, "Fechar [F7]" and a status bar whose "F12 - Menu Fiscal" opens the fiscal menu.
// A choice column edits through a drop-down of texts (each with its code when it has one), which
// opens as soon as the cell is entered.
#include "kit/DialogoMendro.h"

#include <QStyledItemDelegate>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;

// The drop-down of a choice column: the texts offered and, in Qt::UserRole of the cell, the code
// of the chosen one (when codes are given). A text outside the list leaves the cell empty.
class DelegadoLista : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DelegadoLista(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    // A drop-down that edits only with full access (`permissao` 2, read at each edit); a lower
    // level is refused with the permission message.
    static DelegadoLista *comAcessoTotal(QObject *parent, const int &permissao);
    void definirItens(const QStringList &textos, const QList<int> &codigos = {});
    QStringList textos() const { return m_textos; }
    // Asked before an edit starts; false refuses it (the refusal already shown).
    std::function<bool()> podeEditar;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_textos;
    QList<int> m_codigos;
};

class GradeFinalizadores : public DialogoMendro
{
    Q_OBJECT
public:
    GradeFinalizadores(const QString &titulo, QWidget *parent = nullptr);

    QComboBox *cbxLoja;
    QTableView *dbgConfig;
    QStandardItemModel *modelo;
    QPushButton *btnFechar;
    QStatusBar *statusBar;
    QLabel *lblMenuFiscal;

    // The columns that open their drop-down when entered.
    QList<int> colunasLista;

protected:
    QHBoxLayout *faixaBotoes() const { return m_botoes; }
    QWidget *faixaLoja() const { return m_faixaLoja; }
    // Fills the store list for the permission key; false when the user may open it in no store.
    bool preencherLojas(const QString &frmName);
    // Removes "F12 - Menu Fiscal" when this terminal does not show the fiscal menu.
    void configurarMenuFiscal();
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QHBoxLayout *m_botoes;
    QWidget *m_faixaLoja;
};
