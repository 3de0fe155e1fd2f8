#pragma once
// The frame of the full-screen keyboard pickers of a sale (level, sub-product): the sale screens'
// title bar and footer around a body, a read-only list of whole rows under a header band, and the
// keys Enter (take the row), Esc (cancel) and F12 (fiscal menu) with no Shift, Ctrl or Alt held.
#include "kit/DialogoVenda.h"

#include <QStringList>

class QAbstractItemModel;
class QTableView;
class QVBoxLayout;

class TelaListaVenda : public DialogoVenda
{
public:
    // `tipoVenda` 1 to 5 shows the sale type on the title bar.
    TelaListaVenda(const QString &titulo, int tipoVenda, QWidget *parent = nullptr);

protected:
    // The body between the bars.
    QVBoxLayout *conteudo() const { return m_conteudo; }
    // The list of the model's rows under a band of captions, one per column (`larguras` 0: stretch).
    QTableView *lista(QAbstractItemModel *modelo, const QStringList &titulos, const QList<int> &larguras);
    // The row the operator takes (Enter, double click, the confirm button).
    virtual void tomar() = 0;
    // Esc or the cancel button.
    virtual void cancelar() { reject(); }

private:
    QVBoxLayout *m_conteudo;
};
