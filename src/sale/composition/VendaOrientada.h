#pragma once
// The guided sale ("venda orientada"): after a product is launched into a sale, the steps
// configured for it (CONFIGVENDAORIENTADA) are asked one by one, each launching items tied to the
// first one through VIT_NUMLANCTOPRINCIPAL. These are the central module's operations on it,
// written once for every sale mode: a mode hands its own look-up and insertion, receipt and flags
// in a ModoVendaVO and the rules do the rest. Widget-free: the step screen is reached through
// GanchosVendaOrientada.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "sale/model/TPilhaVO.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ClientDataSet;

// How an insertion of the sale mode ended.
enum class InsercaoVO
{
    Inserido,
    Recusado, // look-up, tax rate or a rule refused it (the operator was told): nothing to retry
    Falhou,   // the insertion itself failed after the tax rate was found: the operator may retry
};

// The sale mode that runs a guided sale.
struct ModoVendaVO
{
    int TipoVenda = 1;              // 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual invoice
    int TipoVendaManual = 0;
    QString sModoVenda;             // "D" keyboard, "TS" touch, "T", "TG" waiter terminals, "AA" kiosk
    bool bSistemaECF = false;       // the sale goes to the fiscal printer
    ClientDataSet *cdsCupomVenda = nullptr; // the touch screen's receipt list (touch modes)
    QStringList *memCupomVenda = nullptr;   // the keyboard screen's receipt (mode "D")
    QString MES_CODIGO = QStringLiteral("0"); // the table of a table sale
    // Looks the product up and inserts it as a guided item with its observations, by the mode's
    // own rules. `Sequencia` and `ProdutoVO` mark the receipt row of the step for a later swap.
    std::function<InsercaoVO(int PRO_CODIGO, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL, const QString &VIT_VOOBRIGATORIA,
                             int Sequencia, int ProdutoVO)>
        InserirItem;
    // The composition of a product that composes by itself: the product it launched, or nullopt
    // when the screen was left. Unset: the product is launched without composition.
    std::function<std::optional<int>(int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde)> Compor;
    // The touch counter is swapping an item for its combo or loose counterpart: an optional step
    // is not shown but saved at once as a suggestion of its main item.
    bool gb_CombOrDescComb = false;
    // The counter: with multi-level touch groups (CFG_GRUPOTOUCHMULTINIVEL) a product launched on
    // a step that brings steps of its own becomes the main item of those steps' launches, until
    // they are answered and the steps of the item above come back on top.
    bool PrincipalPorNivel = false;
    // The screen refreshes its running total from the items (after each step and after an undo).
    std::function<void()> AtualizarTotal;
    // A counter that sells by pre-sale: the pre-sale's items (PVI_ fields) stand for the sale's
    // in the step's list and in an undo, each cancelled as the current row through
    // CancelarPreVendaItem. Unset: the sale's items.
    ClientDataSet *cdsPreVendaItem = nullptr;
    std::function<void(const QString &USU_NOMEAut, const QDateTime &Hora)> CancelarPreVendaItem;
    // The department tickets of the sale's items not printed yet (the counter's, when the store
    // prints them per launch); unset: none are printed here.
    std::function<void()> ImprimirDepto;
};

// What the step screen of a group step is given and gives back.
struct EntradaPassoVO
{
    ModoVendaVO *Modo = nullptr;
    int PRO_CODIGO = 0;            // the product whose guided sale this is
    bool LanctoObrigatorio = false;
    bool HabilitarDigitacao = false;
    int VIT_NUMLANCTOPRINC = 0;
    int CVO_SEQUENCIA = 0;
    Currency Qtde = Currency(1);   // the main item's quantity (its whole part multiplies every launch)
    int pi_ProdRefe = 0;
    int QtdeLancada = 0;
    bool pb_TrocProdVO = false;
    int pi_QtdeTotal = 0;          // 0: the step's own quantity
};
struct SaidaPassoVO
{
    bool pb_LancouSugestivo = true; // false: an optional step left with "Continuar"
    int pi_RetoQtdeLanc = 0;
};

struct GanchosVendaOrientada
{
    static constexpr const char *Registro = "GanchosVendaOrientada";
    // The touch step screen of a group step; true when it ended by completion, a nested guided
    // sale or "Continuar", false when the operator cancelled.
    Gancho<bool(const EntradaPassoVO &Entrada, SaidaPassoVO &Saida)> PassoGrupo{Registro, "PassoGrupo"};
    // The touch quantity keypad of the step screen's "QTDE": the whole quantity typed, nullopt
    // when the keypad was left.
    Gancho<std::optional<Currency>(int TipoVenda, Currency Atual)> TecladoQtde{Registro, "TecladoQtde"};
    static GanchosVendaOrientada &instancia();
};

namespace VendaOrientada {

// ---- Steps of a product (the configuration read onto the working stack TMD.VO).
// Pushes the product's steps (only the mandatory ones, or only one step when pi_SequenciaVO > 0),
// the lowest step on top; the touch group of the top entry, 0 for a fixed-product step or none.
int CVOProduto(int iCodProduto, bool SomenteObrigatorio = false, int pi_SequenciaVO = 0);
// The kiosk's variant: the steps go just under the entry being answered, one nesting level deeper.
int CVOProdutoAA(int iCodProduto, bool SomenteObrigatorio = false);
// The product has steps; with pb_VeriNoPai its chain of main products is searched too.
[[nodiscard]] bool VerificarVOProduto(int iCodProduto, bool SomenteObrigatorio, bool pb_VeriNoPai);
// Pushes the steps of every main product above the product; the result of the last push.
int GeraVOProdPai(int pi_ProdFilho, bool pb_ApenObri, int pi_Sequencia);
// Whether the store uses guided sale at all (steps on active groups and products): TMD.bCFGVO.
void AtualizarVO();

// ---- Launch and undo.
// Launches the product of a fixed-product step (quantity rQtde x QtdProduto) tied to the main item.
// A refusal undoes the guided sale and answers false.
[[nodiscard]] bool LancarProdutoVO(ModoVendaVO &m, int Produto, Currency rQtde, Currency QtdProduto,
                                   int VIT_NUMLANCTOPRINCIPAL);
// Cancels the guided sale in progress: its items, from the newest back to the main item, on the
// printer and in the sale. USU_NOMEAut: the supervisor who authorised it (the step screen);
// CodigoProprio: the printer's cancellation names each item's own product.
void ExcluirItensDeVendaOrientada(ModoVendaVO &m, int PRO_CODIGOPrincipal, const QString &USU_NOMEAut = {},
                                  bool CodigoProprio = false);

// ---- The cycle the sale screens run after a main item was launched.
// Pushes the steps of the product (and of its main product) and asks them; false when the guided
// sale was cancelled (and undone). `Sugestoes`: where the touch counter keeps the optional steps
// left open; none elsewhere.
[[nodiscard]] bool ExecutarVendaOrientada(ModoVendaVO &m, int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, Currency Qtde,
                                          TPilhaVO *Sugestoes = nullptr);

// ---- Saved suggestions of the touch counter.
// Asks again the suggestions of one main item; the others, and those left open again, stay.
void LancSuge(ModoVendaVO &m, int pi_NumeLctoPrin, TPilhaVO &p_pilha);
// The steps of the guided items marked for deletion on the receipt (ExcluirItem), one optional
// group step per item launched by a mandatory step, so that the operator can choose replacements
// once the deletion went through. Empty unless the store allows the swap (CFG_TROCARPRODUTOVO).
TPilhaVO ObterProdSugeExclVO(ClientDataSet &p_cdsCupom);
// The touch group of the product's row at that position (from 1; outside: the first row); 0: none.
int RetoGrupoTouchProd(int pi_Produto, int pi_PosiDataSeReto);
int RetoTotalGrupoTouchProd(int pi_Produto);
// The counterpart of a product in RELPRODUTOAVULSOCOMBO: for a product with steps (a combo) its
// loose product, for any other the combo it belongs to; 0 when there is none.
int RetoProdAvulComb(int pi_Produto);

} // namespace VendaOrientada

// The rules of the step screen of one group step: its tiles, the launches, the typed code and the
// cancellation. The touch screen shows it; tests drive it directly.
class PassoGrupoVO
{
public:
    struct Tile
    {
        int PRO_CODIGO = 0;
        QString Descricao;
        QString PRO_UNIDADE;
        QString PRO_CODBARRA;
        Currency VALOR_EXIBICAO;
        bool PGT_REPETIR = true;
        QString PRO_IMAGEMVENDA;
    };
    enum class Toque
    {
        Fica,      // refused (told) or still open
        Concluido, // the step is complete, or a nested guided sale takes over: close with success
    };
    enum class Cancelamento
    {
        Fica,      // the operator said no, or the supervisor refused
        Continuar, // optional step: close with success, the suggestion not launched
        Cancelado, // close with failure (the guided sale undone, or the swap given up)
    };

    explicit PassoGrupoVO(const EntradaPassoVO &e);

    // Reads the step, its group and the tiles; false when the step does not exist.
    [[nodiscard]] bool Abrir();
    // The automatic launch of the reference product; true when it completed the step.
    [[nodiscard]] bool LancarReferencia();

    const std::vector<Tile> &Tiles() const { return m_tiles; }
    QString DescricaoProduto() const { return m_descricaoProduto; }
    int Produto() const { return m_e.PRO_CODIGO; }
    QString DescricaoGrupo() const { return m_grupo.trimmed(); }
    QString CorFundo() const { return m_corFundo; }
    QString CorFundo2() const { return m_corFundo2; }
    QString CorFonte() const { return m_corFonte; }
    QString CorFonteCodigo() const { return m_corFonteCodigo; }
    // "launched + 1/total".
    QString Status() const;
    bool Obrigatorio() const { return m_e.LanctoObrigatorio; }
    int TipoVenda() const { return m_e.Modo ? m_e.Modo->TipoVenda : 1; }
    // The cancel button of a mandatory step is off while the store forbids deleting items.
    bool CancelarHabilitado() const;
    int Lancados() const { return m_lancados; }
    int Total() const { return m_total; }
    QStringList ItensLancados() const;

    Currency iQtde = Currency(1);
    void MaisUm() { iQtde = iQtde + Currency(1); }
    void MenosUm()
    {
        if (iQtde != Currency(1))
            iQtde = iQtde - Currency(1);
    }

    // A failure on the way (an item that could not be written, or an exception) is told as
    // "Ocorreu o seguinte erro:" with its text and leaves the step open.
    [[nodiscard]] Toque Tocar(int indice);
    [[nodiscard]] Toque DigitarCodigo(const QString &texto);
    [[nodiscard]] Cancelamento Cancelar();
    bool LancouSugestivo() const { return m_lancouSugestivo; }

private:
    // The step's launch rules for a product touched (its hours and tax code) or typed (its tax code).
    [[nodiscard]] static bool regrasPasso(const ModoVendaVO &m, int PRO_CODIGO, bool Tocado);
    [[nodiscard]] bool lancar(const Tile &t, Currency qtde);
    [[nodiscard]] Toque tocar(int indice);
    static void erro(const QString &texto);
    [[nodiscard]] bool repetido(const Tile &t) const;

    EntradaPassoVO m_e;
    int m_fator = 1;
    int m_lancados = 0;
    int m_total = 0;
    int m_grupoCodigo = 0;
    QString m_grupo, m_corFundo, m_corFundo2, m_corFonte, m_corFonteCodigo;
    QString m_descricaoProduto;
    QString m_lancadosCodigos;
    std::vector<Tile> m_tiles;
    bool m_lancouSugestivo = true;
};
