#pragma once
// The open pre-sales a cashier can bring into the sale being entered: their list, and the check
// of a typed pre-sale number. A pre-sale is shown by its random control number when it has one,
// else by its control number.
#include <QString>
#include <QTime>
#include <vector>

struct PreVendaAberta
{
    int PRV_CONTROLE = 0; // the shown number
    QTime PRV_HORA;
    int PRV_POCKETID = 0;
};

// The pre-sale found for a typed number.
struct ControlePreVenda
{
    bool valido = false;
    int PRV_CONTROLE = 0;
    int OIM_CONTROLE = 0;
    explicit operator bool() const { return valido; }
};

namespace ConsPreVenda {
// The store's open pre-sales by shown number; with CFG_PREVENDAFILTRARTIPOVENDAPDV only those with
// an item of the sale type (1 counter, 2 delivery). Empty: the operator is told.
std::vector<PreVendaAberta> Listar(int VEN_TIPOVENDA);
// The typed number checked (the operator is told why it fails). The touch screen looks only at open
// pre-sales; the keyboard one says when the pre-sale was cancelled or already imported.
[[nodiscard]] ControlePreVenda ValidarControle(const QString &texto, bool touch);
} // namespace ConsPreVenda
