#include "sale/table/TmdMesa.h"

#include "sale/model/FidelidadeVenda.h"

bool TmdMesa::LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg)
{
    return FidelidadeVenda::LancarProdutos(FidelidadeVenda::VendaDoModulo(*this, 3, ModoVenda), p_ProdsResg);
}

void TmdMesa::FidelidadeEntrada(const QString &ModoVenda)
{
    FidelidadeVenda::Entrada(FidelidadeVenda::VendaDoModulo(*this, 3, ModoVenda));
}
