#pragma once
// What the touch card screen and the card waiter terminal do alike on a card: the start of a visit
// (what an earlier visit left pending dropped), the card chosen and held, its area asked on the
// touch keyboard and stored, and the card's labels.
#include "sale/card/TmdCartao.h"

class QAbstractScrollArea;
class QBoxLayout;
class QLabel;

namespace PecasCartao {

// A visit that does not carry on an open launch starts from what is stored.
void IniciarVisita(TmdCartao &m);

// Finds and holds the card (a joined card leads to its main card), asks the area of a card without
// an open sale when the store uses areas, and loads an open sale. False when the number is 0, the
// card was refused or its sale could not be loaded (the card let go); v tells what was found.
// `painelCodigo`: the screen's code-entry panel is open and enabled (see PerguntarArea).
[[nodiscard]] bool Selecionar(TmdCartao &m, qint64 CAR_CODIGO, TmdCartao::VendaCartaoConsultada &v, bool painelCodigo = false);

// The area on the touch keyboard (numeric when the store's areas are numbers), titled "Venda
// Cartão"; while the screen's code-entry panel is open and enabled (`painelCodigo`: the operator
// types on the keyboard), in the information box titled "Informação Adicional". True when
// confirmed, with the area in the module.
[[nodiscard]] bool PerguntarArea(TmdCartao &m, bool painelCodigo = false);
// The module's area on the card's row of the open sale (its first 10 characters), stored with the
// sale when the card is left.
void GravarArea(TmdCartao &m);

// The card's number, control, opening time, and the area with its legend when areas are in use.
struct Rotulos
{
    QLabel *cartao, *controle, *abertura, *legenda, *area;
};
void MostrarCabecalho(const TmdCartao &m, const Rotulos &r);

// The consumer asked when a card without an open sale starts launching, in immediate closing with
// automatic identification: on the PIN pad when the terminal captures the CPF there, else on the
// screen's own identification (touch or keyboard). True when identified, the module holding the
// kind, document, name and address (and, from the keyboard, the loyalty number) for the sale.
// With the Dotz programme opening by itself (CFG_FIDELIDADETIPO 1, CFG_DOTZABRIRAUTO), the
// keyboard asks the identification even without automatic identification, and the touch screen
// asks the Dotz card after it.
[[nodiscard]] bool IdentificarConsumidorAbertura(TmdCartao &m, bool TelaTouch);

// The grid added to `layout` with its two page buttons (▲ and ▼, named `acima` and `abaixo`)
// beside it, each moving it one page.
void GradeComPaginas(QBoxLayout *layout, QAbstractScrollArea *grade, const char *acima, const char *abaixo);

// The identified consumer's name, document and address on a card sale screen.
struct RotulosConsumidor
{
    QLabel *nome, *documento, *endereco;
};
void MostrarConsumidor(const TmdCartao &m, const RotulosConsumidor &r);
void LimparConsumidor(const RotulosConsumidor &r);

// The customer of a card whose sale is not open yet, asked on the customer lookup in immediate
// closing when the store identifies card customers (CFG_CARIDENTCLIVENDA): its code and phone go
// into the module and its document is proposed for the consumer's identification. False only when
// the lookup was left without a customer and the store requires one (CFG_CARIDENTCLIOBRIG).
[[nodiscard]] bool ConsultarClienteAbertura(TmdCartao &m, bool TelaTouch);

// "Exibir Produtos Espera": the card's items on hold or available for production; what changed is
// applied to the card's sale at once (told when that failed) and the card counts as changed.
void ExibirProdutosEspera(TmdCartao &m, const QString &sTipoTelaVenda);

} // namespace PecasCartao
