#pragma once
// The amount editor of the cash grids where the operator types one amount per row (the cash
// count, the withdrawal's methods). It is the grid's own delegate, so the grid that opens an
// editor is the one that lets it go: Enter and Down go to the next row's amount, Up to the one
// above, by moving the grid's current row, and the grid itself stores the amount and, by its edit
// triggers, opens the next editor. A double-click selects the whole amount; "." becomes ","; a
// text the model refuses stays in the field for the operator to mend.
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QTableView;

class DelegadoValorGrade : public QStyledItemDelegate
{
public:
    struct Opcoes
    {
        int coluna = 0; // the amount column, where Enter, Down and Up land
        // A text that may be stored (others are handed to the model, which refuses and tells,
        // and stay in the field); empty: every text.
        std::function<bool(const QString &)> textoValido = {};
        // Enter on the last row, after its amount was stored and its editor closed.
        std::function<void()> aposUltima = {};
        // Only an amount is typed: digits, Backspace, Enter and one decimal comma (a "." typed
        // becomes it); every other character is refused as it is typed.
        bool somenteValor = false;
        // The most characters the field takes (0: no limit).
        int tamanhoMaximo = 0;
    };

    // Puts the delegate on the grid, with every edit trigger (a new current row opens its amount
    // for typing, as does any key or a click).
    static DelegadoValorGrade *Instalar(QTableView *grade, Opcoes opcoes);

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const override;

protected:
    bool eventFilter(QObject *o, QEvent *ev) override;

private:
    DelegadoValorGrade(QTableView *grade, Opcoes opcoes);
    bool valido(const QString &texto) const { return !m_opcoes.textoValido || m_opcoes.textoValido(texto); }
    // somenteValor: true when the key was refused or typed here (the comma).
    bool filtrarTecla(QLineEdit *e, const QKeyEvent *k) const;

    QTableView *m_grade;
    Opcoes m_opcoes;
    mutable QPersistentModelIndex m_pendente; // refused: its editor opens again with m_texto
    mutable QString m_texto;
};
