/*
 * Hands the table sale's loyalty and coupon steps to FidelidadeVenda, each with a sale that
 * VendaDoModulo builds from this object, so no loyalty rule lives here; the automatic coupons run
 * only while bVendaAberta is set.
 */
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

void TmdMesa::CuponsAutomaticos(const QString &ModoVenda)
{
    if (bVendaAberta)
        FidelidadeVenda::CuponsAutomaticos(FidelidadeVenda::VendaDoModulo(*this, 3, ModoVenda));
}

void TmdMesa::CuponsGrupo(const QString &ModoVenda)
{
    FidelidadeVenda::CuponsDoGrupo(FidelidadeVenda::VendaDoModulo(*this, 3, ModoVenda));
}
