#pragma once
// The rules of the transfer screens, without widgets: the transfer menu's mode and answer, the
// whole-table transfer and the item transfer (the items list of the loaded sale, the choice of
// items whole groups at a time, the guest-position filter, the destination checks and the
// confirmation). The keyboard and touch twins of each screen show what these say and call them;
// tests drive them from a script. The moves themselves are TmdMesa::TransferirMesa and
// TmdMesa::TransferirItens.
#include "core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace TransferenciaMesa {

// The menu's mode: "TLG" for the waiter launch terminal, "TS" on a terminal that sells tables on
// the touch screen, otherwise "D". The keyboard screens serve "D", the touch ones the others.
QString ModoMenu(bool TLGMesa);
inline bool Touch(const QString &modo) { return modo != QLatin1String("D"); }

// Answers of the menu.
enum Resposta { NadaTransferido = 0, MesaTransferida = 1, ItensTransferidos = 2 };

// The table loaded in the table module, which the screens transfer from.
struct Origem
{
    int mesa = 0, venda = 0, controle = 0;
};
Origem OrigemCarregada();

// A typed table number: empty unless it is a whole number a table can have (1 to 32767), so that
// an overlong number never reaches the checks nor the data module.
std::optional<int> NumeroMesa(const QString &texto);

// Every transfer asks a supervisor when CFG_MESAUTGERTRANSF is exactly "S".
bool AutorizacaoExigida();
// The supervisor's authorisation when the setting asks for it; true when given or not needed.
[[nodiscard]] bool Autorizar(bool touch);

// ---- The whole-table transfer.
enum class ResultadoMesa {
    Invalida,      // "Mesa inválida." told
    NaoAutorizada, // the supervisor refused
    Recusada,      // the data module refused (and told why)
    Transferida,
};
[[nodiscard]] ResultadoMesa TransferirMesa(const QString &destino, bool touch, const Origem &origem);

// ---- The item transfer.
class Itens
{
public:
    struct Item
    {
        int numero = 0;  // VIT_NUMLANCTO
        int posicao = 0; // VIT_POSICAOCLI
        int produto = 0;
        QString descricao;      // PRO_DESCRICAO
        QString descricaoNivel; // ProdutoNivel: the product with its price level
        Currency unitario, qtde, subtotal; // subtotal: the calculated Subtotal (quantity x price when not stored)
        int garcom = 0;
        int combinado = 0, composto = 0, principal = 0;
        bool escolhido = false;
        // The "Produto" column: the product and its price level on the keyboard screen, the
        // product alone on the touch one.
        const QString &Produto(bool touch) const { return touch ? descricao : descricaoNivel; }
    };

    // The items of the loaded sale that are not cancelled, none chosen.
    explicit Itens(const Origem &origem);

    const Origem &origem() const { return m_origem; }
    // The position filter is offered only when CFG_MESPOSICAOCLI is on.
    bool PosicaoDisponivel() const { return m_posicaoDisponivel; }
    // The position filter: 0 shows every position.
    void FiltrarPosicao(int posicao);
    int Posicao() const { return m_posicao; }
    // Touch "+ 1" / "- 1": "- 1" from position 1 returns to every position ("Todas"), and does
    // nothing there.
    void PosicaoMais();
    void PosicaoMenos();
    QString TextoPosicao() const;

    // The list as shown now: the items not moved yet, within the position filter when it is on.
    std::vector<const Item *> Lista() const;
    // Toggles the item and gives its whole group (combination, composition, or a main item with
    // its sub-items) the same mark, the group taken within the list as it stood; afterwards the
    // list shows every position again (the position stays in its field).
    void Escolher(int numero);
    // "Marcar Todos" / "Desmarcar Todos" on the current list.
    void MarcarTodos(bool marcar);
    bool AlgumEscolhido() const;
    // "0" followed by the numbers of the chosen items of the current list, in list order.
    QString ListaItens() const;

    // The destination typed: "Mesa Destino inválida." when it is no table number (only when
    // `exigirNumero`; the keyboard field checks it on confirming), "Mesa destino deve ser
    // diferente da mesa origem.", "Mesa destino não cadastrada."; the number when accepted.
    std::optional<int> ValidarDestino(const QString &texto, bool exigirNumero);

    enum class Resultado {
        Invalida,      // "Mesa Destino inválida." told
        NaoAutorizada, // the supervisor refused
        NaoConfirmada, // "Não" to the keyboard question
        Recusada,      // the data module refused (and told why)
        Transferidos,  // moved; the moved items left the list
        MesaTransferida, // homologation mode with every item chosen: the whole table moved
    };
    // "Confirmar": the keyboard asks "Confirma Transferência de Itens ?", the touch screen does not.
    [[nodiscard]] Resultado Confirmar(const QString &destino, bool touch);
    // After Transferidos: the origin table must be left (the screen then ends with "yes").
    bool SairMesa() const { return m_sairMesa; }

private:
    bool visivel(const Item &i) const;
    Origem m_origem;
    std::vector<Item> m_itens;
    std::vector<int> m_movidos;
    int m_posicao = 0;
    bool m_filtroPosicao = false; // the position in the field is applied to the list
    bool m_posicaoDisponivel = false;
    bool m_sairMesa = false;
};

// After items went to another table: the destination's sale is loaded, its production sent (the
// display rows unless they went at launch) and stored; the origin's lock was released by the move.
void EnviarProducaoDestino(const QString &ModoVenda);

} // namespace TransferenciaMesa
