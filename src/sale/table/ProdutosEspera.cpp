/*
 * Lists, holds and releases the items of the sale loaded in MDVenda->cdsVendaItem. The loops share
 * that one record set and move its current row, and their edits are posted to it without being
 * applied to the database here. LiberarParaFechamento chains HaEmEspera, the question and
 * LiberarTodos, in that order.
 */
#include "sale/table/ProdutosEspera.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

namespace ProdutosEspera {

namespace {

bool emEspera(const ClientDataSet &it)
{
    return it.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString().trimmed() == QLatin1String("S");
}

// A blank VIT_IMPR also keeps an item out of both views, since the test is for an exact "N" after
// trimming.
bool naView(const ClientDataSet &it, bool EmEspera)
{
    if (it.FieldByName(QStringLiteral("VIT_IMPR")).asString().trimmed() != QLatin1String("N"))
        return false;
    return emEspera(it) == EmEspera;
}

} // namespace

std::vector<Item> Itens(bool EmEspera)
{
    std::vector<Item> r;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return r;
    for (it.First(); !it.Eof(); it.Next())
        if (naView(it, EmEspera))
            r.push_back({int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                         int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                         it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString()});
    return r;
}

int Alterar(const std::vector<int> &VIT_NUMLANCTO, bool ColocarEmEspera)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return 0;
    int alterados = 0;
    for (it.First(); !it.Eof(); it.Next()) {
        const int numero = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        // The view tested is the opposite of the state asked for, so an item already there is
        // skipped: holding {3, 5} with 5 already held changes 3 alone and returns 1.
        if (std::find(VIT_NUMLANCTO.begin(), VIT_NUMLANCTO.end(), numero) == VIT_NUMLANCTO.end() || !naView(it, !ColocarEmEspera))
            continue;
        it.Edit();
        // A release here blanks the flag, while LiberarTodos writes "N"; emEspera reads both as
        // not held.
        it.setValue(QStringLiteral("VIT_ESPERAPROD"), ColocarEmEspera ? QStringLiteral("S") : QString());
        it.Post();
        ++alterados;
    }
    it.First();
    return alterados;
}

bool HaEmEspera()
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return false;
    bool algum = false;
    for (it.First(); !it.Eof() && !algum; it.Next())
        algum = emEspera(it);
    it.First();
    return algum;
}

// Goes by the flag alone, as HaEmEspera does, whatever VIT_IMPR says.
int LiberarTodos()
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return 0;
    int liberados = 0;
    for (it.First(); !it.Eof(); it.Next())
        if (emEspera(it)) {
            it.Edit();
            it.setValue(QStringLiteral("VIT_ESPERAPROD"), QStringLiteral("N"));
            it.Post();
            ++liberados;
        }
    it.First();
    return liberados;
}

bool LiberarParaFechamento(const QString &pergunta)
{
    if (!HaEmEspera())
        return true;
    if (!Untfuncoes::Confirmar(pergunta))
        return false;
    (void)LiberarTodos();
    return true;
}

} // namespace ProdutosEspera
