#pragma once
// The kiosk's guided sale, without widgets: after a product with guided steps was launched (one
// main line per unit), its steps on the guided-sale stack are worked off one by one. A group step
// offers the products of its touch group as tiles (a mandatory step priced as the difference to
// its reference or cheapest product) and takes the customer's choice; a fixed-product step is
// launched without asking; an optional step can be skipped; "VOLTAR" takes the last answer back
// with its lines; "CANCELAR" gives the whole launch up; a chosen product with steps of its own
// brings them in, one level deeper, its lines hanging on the chosen product's line.
#include "core/Currency.h"
#include "sale/model/TPilhaVO.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace Kiosk {

struct ProdutoPasso
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;          // in the customer's language
    QString PRO_DESCRICAODETALHADA;
    QString PRO_IMAGEMVENDA;
    Currency PNI_VALOR;             // shown on the tile (units x price on a multi-unit step)
    Currency PNI_VALORPO;           // the unit price the tile counts with (the difference on a mandatory step)
    Currency PDE_VALOR;             // the counter sale's discount: no price shown
    Currency PRECO;                 // what a unit charges: the tile's price (the difference on a mandatory step)
    bool PGT_REPETIR = true;
    int QTDE = 0;                   // units chosen
};

// The products of a touch group that a step offers, at the day's price, in the order the store
// set (CFG_TOUCH_ORDEMPRODUTO). False when the query failed (already told).
[[nodiscard]] bool ListarProdutosPasso(int GRT_CODIGO, int idioma, std::vector<ProdutoPasso> &Lista);
// A mandatory step shows prices as the difference to L: the reference product's price when it has
// one, else the lowest positive price from the first row. Returns L.
Currency DiferencaPasso(std::vector<ProdutoPasso> &Lista, int PRO_CODIGOREF);

class VendaGuiadaAA
{
public:
    // `aNumLancto`: the main lines (one per unit launched) whose steps stand on the stack, each
    // step carrying its main line (pi_NumeLctoPrin).
    VendaGuiadaAA(std::vector<int> aNumLancto, int idioma);

    // The answer that ended the walk: 0 cancelled, else the last step's.
    enum Resposta { Cancelado = 0, Lancado = 1, Comprado = 6, Pulado = 9, Voltou = 15 };

    // Goes to the next group step to show: fixed-product steps are launched and empty groups
    // skipped on the way. False when the walk is over (the stack is empty).
    [[nodiscard]] bool Proximo();
    int Resultado() const { return m_resposta; }

    // ---- The step shown.
    const std::vector<ProdutoPasso> &Tiles() const { return m_tiles; }
    QString Grupo() const { return m_grupo; }
    QString CorFundo() const { return m_corFundo; }
    QString CorFundo2() const { return m_corFundo2; }
    bool Obrigatorio() const { return m_passo.Obrigatorio; }
    int QtdeEscolher() const { return m_qtdeEscolher; }
    // The quantity box and "COMPRAR" show on a mandatory step of more than one unit; elsewhere
    // a touch buys.
    bool ComQuantidade() const { return m_passo.Obrigatorio && m_qtdeEscolher > 1; }
    int idioma() const { return m_idioma; }
    int Nivel() const { return m_passo.Nivel; }
    // The total the step shows: the order's, with what the units chosen on the step will charge.
    Currency TotalTela() const;

    // ---- The customer's answers; each true when the step was answered (call Proximo next).
    [[nodiscard]] bool Tocar(std::size_t i);     // a tile (buys at once unless ComQuantidade)
    void Mais(std::size_t i);                    // one unit more ("Quantidade maior que o permitido." past the step's)
    void Menos(std::size_t i);
    [[nodiscard]] bool Comprar();                // "COMPRAR"
    [[nodiscard]] bool NaoObrigado();            // "NÃO, OBRIGADO" of an optional step
    [[nodiscard]] bool Voltar();                 // "VOLTAR": the last answer is taken back (the first one cancels)
    [[nodiscard]] bool Cancelar(bool perguntar); // "CANCELAR": asks first unless told not to

    // A chosen product that composes itself goes through the kiosk's composition: the launch
    // number of the composed product's line, or 0 when the customer left it. Unset: the product
    // is launched plain.
    std::function<int(int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, bool obrigatorio)> aoCompor;

private:
    struct Respondido
    {
        std::vector<PassoVO> passos;    // the step (every unit's copy, when skipped)
        std::vector<int> linhas;        // launch numbers the answer wrote
        std::vector<PassoVO> aninhados; // steps it brought in
        std::vector<int> produtos;      // products it launched
        std::map<int, int> unidades;    // units chosen per tile product (a multi-unit step)
    };
    [[nodiscard]] bool mostrarPasso();
    [[nodiscard]] bool lancarFixo();
    // With multi-level guided sales, the steps of `produto` (launched on `linha`) are brought in
    // right after the step answered, one level deeper.
    void trazerPassosProprios(int produto, int linha, Respondido &r);
    [[nodiscard]] bool comprar();
    void responder(Respondido r);
    void esvaziar();
    int principalDoPasso() const;
    int auxDoPasso() const;
    [[nodiscard]] bool excluirLinhas(const std::vector<int> &linhas);

    std::vector<int> m_principais;
    int m_idioma;
    int m_resposta = Lancado;
    PassoVO m_passo;
    bool m_emPasso = false;
    int m_qtdeEscolher = 1;
    Currency m_menor; // a mandatory step's reference price, which its main product's price covers
    QString m_grupo, m_corFundo, m_corFundo2;
    std::vector<ProdutoPasso> m_tiles;
    std::vector<Respondido> m_respondidos;
    std::vector<int> m_lancados; // products launched in this walk
    std::map<int, int> m_aux;    // nesting level -> the line its steps hang on
    std::map<int, int> m_preencher; // a multi-unit step taken back shows again with these units
};

} // namespace Kiosk
