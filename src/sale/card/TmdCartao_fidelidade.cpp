// The loyalty steps of a tab card: the tables' own (prizes, promotional coupons and their option
// products), launched by the card's launch, whose first item opens the card's sale.
#include "sale/card/TmdCartao.h"

#include "core/GanchoRecurso.h"
#include "core/store/ProgramaFidelidade.h"
#include "sale/model/FidelidadeVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"

bool TmdCartao::LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg)
{
    return FidelidadeVenda::LancarProdutos(FidelidadeVenda::VendaDoModulo(*this, 4, ModoVenda, true), p_ProdsResg);
}

void TmdCartao::FidelidadeEntrada(const QString &ModoVenda)
{
    if (!bModoLancto)
        return;
    // A card's sale opens with its first item: a consumer identified before that is kept for
    // the opening, which writes him on the sale (NovaVenda).
    FidelidadeVenda::Venda v = FidelidadeVenda::VendaDoModulo(*this, 4, ModoVenda, true);
    v.MarcarAoAbrir = [this](const FidelidadeVenda::MarcaFidelidade &m) { m_marcasFidelidade.append(m); };
    FidelidadeVenda::Entrada(v);
}

void TmdCartao::CuponsFidelidade(const QString &ModoVenda)
{
    if (bModoLancto)
        FidelidadeVenda::Cupons(FidelidadeVenda::VendaDoModulo(*this, 4, ModoVenda, true));
}

void TmdCartao::CuponsGrupo(const QString &ModoVenda)
{
    if (bModoLancto)
        FidelidadeVenda::CuponsDoGrupo(FidelidadeVenda::VendaDoModulo(*this, 4, ModoVenda, true));
}

void TmdCartao::LimparCuponsFidelidade()
{
    (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().LimparCupons,
                         {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O lançamento dos cupons promocionais")});
}
