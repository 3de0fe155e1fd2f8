#pragma once
// The loyalty steps that the table and tab-card sales share: the prizes a consumer redeemed and
// the option products of the promotional coupons typed for the sale launched by the sale's own
// launch, the coupons then moved into the sale and consumed; and the entry of a sale on the touch
// screens (the programme's consumer, then the coupon screen when the programme opens it by itself).
#include "core/Currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace FidelidadeVenda {

// A sale taking part in a loyalty programme: VEN_QUIRM / VEN_QUIRMCPFCNPJ or VEN_FIDELIDADEZUNT /
// VEN_FIDELIDADECPFCNPJ.
struct MarcaFidelidade
{
    QString Coluna;          // set to "S"
    QString ColunaDocumento; // the consumer's document (digits)
    QString Documento;
};

struct Venda
{
    int TipoVenda = 0; // 3 table, 4 tab card
    QString ModoVenda;
    // The sale's launch of one product: quantity and redemption mark ("S" a prize); true when launched.
    std::function<bool(int PRO_CODIGO, Currency Qtde, const QString &Resgate)> Lancar;
    // Whether the sale exists, and its number.
    std::function<bool()> VendaAberta;
    std::function<int()> VEN_CONTROLE;
    // The sale's first launch opens it (a tab card): coupons are taken before the sale exists.
    bool PrimeiroLancamentoAbre = false;
    // The consumer's document the sale module already knows (its kind and number), which the
    // loyalty identification proposes.
    int DOI_CODIGO = 0;
    QString Documento;
    // A sale whose first launch opens it: the programme's marks (the flag column set to "S" and
    // the document column) kept by the module, which writes them on the sale as it opens.
    std::function<void(const MarcaFidelidade &)> MarcarAoAbrir;
};

// The colours a loyalty product (a prize, a coupon's option product) is launched with: those of its
// group for the sale type (the kiosk's groups when AutoAtendimento), else the neutral pair
// "$00DADADA" / "$FFFFFFFF". The product's look-up paints its sub-product picker with them.
struct CoresProduto
{
    QString CorFundo, CorFundo2;
};
[[nodiscard]] CoresProduto CoresDoProduto(int PRO_CODIGO, int TipoVenda, bool AutoAtendimento = false);

// Writes a programme's mark on the loaded sale (the record set's current sale), posted at once.
void Marcar(const MarcaFidelidade &m);

// The tax code of a loyalty product for the sale type (ValidarAliquotaLancto); false after the
// reason was told.
[[nodiscard]] bool AliquotaDoProduto(int PRO_CODIGO, int TipoVenda, QString &ALI_FISCAL);

// The loaded sale of a sale module (the table's, the tab card's) whose launch is its product
// look-up followed by its item launch.
template <class Modulo>
Venda VendaDoModulo(Modulo &m, int TipoVenda, const QString &ModoVenda, bool PrimeiroLancamentoAbre = false)
{
    return {.TipoVenda = TipoVenda,
            .ModoVenda = ModoVenda,
            .Lancar =
                [&m, ModoVenda, TipoVenda](int produto, Currency qtde, const QString &resgate) {
                    Currency q = qtde;
                    const CoresProduto cores = CoresDoProduto(produto, TipoVenda);
                    // A loyalty product needs its tax code on every table and card, fiscal or not;
                    // the code found goes on the item.
                    return m.CarregarProduto(QString::number(produto), ModoVenda, q, 0, true, cores.CorFundo, cores.CorFundo2)
                           && AliquotaDoProduto(m.iPRO_CODIGO, TipoVenda, m.sALI_FISCAL)
                           && m.LanctoItem(m.iPRO_CODIGO, ModoVenda, q, resgate);
                },
            .VendaAberta = [&m] { return m.bVendaAberta; },
            .VEN_CONTROLE = [&m] { return m.iVEN_CONTROLE; },
            .PrimeiroLancamentoAbre = PrimeiroLancamentoAbre,
            .DOI_CODIGO = m.iDOI_CODIGO,
            .Documento = m.sDOC_DOCUMENTO,
            .MarcarAoAbrir = {}};
}

// With a list, the prizes redeemed, as (product, quantity in thousandths), each marked as redeemed
// (the result stays false); without one, the option product of each coupon typed for the sale
// (quantity 1), the coupons then moved into the sale and consumed, those whose product was refused
// dropped. True when there were coupons. Each refusal is told by its own launch.
[[nodiscard]] bool LancarProdutos(const Venda &v, const QList<QPair<int, int>> *Premios = nullptr);
// The programme's consumer of an open sale that has none (with its prizes), then the coupon screen
// when the programme opens it by itself for the sale type, and the coupons' products launched. A
// sale whose first launch opens it (a tab card) is identified on its first visit too: its marks go
// to MarcarAoAbrir, and prizes redeemed then open it by their launch.
void Entrada(const Venda &v);
// The coupon screen as a sale is taken up, when the programme opens it by itself for the sale
// type (the coupons typed then belong to no sale yet), and the coupons' products launched.
void CuponsAutomaticos(const Venda &v);
// The coupon screen for the sale as it stands, when the programme opens it by itself for the sale
// type, and the coupons' products launched.
void Cupons(const Venda &v);
// The coupon screen opened from the coupon tile: always (a tile the store set up stands for the
// programme), for the sale as it stands, and the coupons' products launched.
void CuponsDoGrupo(const Venda &v);

} // namespace FidelidadeVenda
