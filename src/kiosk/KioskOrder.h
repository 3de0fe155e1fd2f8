#pragma once
// The order of the self-service kiosk, without widgets: the catalogue it browses, the lines it
// launches through the counter sale module in the self-service mode "AA", their removal, the
// cancellation of the order and its closing (card payment at the kiosk, a pre-sale paid at a
// cashier, or a cash order turned into a pre-sale). The kiosk screen shows what this keeps.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/TMDIdentity.h"
#include "core/journal/Untmd_journal.h"
#include "sale/model/ProdutosTouch.h"

#include <QString>
#include <functional>
#include <vector>

namespace Kiosk {

class VendaGuiadaAA;
class ComposicaoAA;
struct EscolhaAA;

// The language the kiosk's customer chose (1 when no kiosk order runs): the dialogs that the
// product look-up opens speak it.
int IdiomaAtual();
void DefinirIdiomaAtual(int idioma);
// Off while a product's own composition runs: a sub-product choice then leaves the shown total alone.
extern bool gb_ExibDifeValo;

// The kiosk's message box: text `numero` (and `extra` after it) titled text 8, in the language.
void Avisar(int idioma, int numero, const QString &extra = {});
// What follows the kiosk's "no tax rate" text (18) when a product is refused: the check that
// failed, as the fiscal module tells it (the ICMS rate, or the approximate tax rates the coupon
// must show), on a line of its own.
QString MotivoSemAliquota(const QString &motivo);
// A store setting that is on ("S").
bool ConfiguracaoS(const char *chave);

// The kiosk's fixed text `numero` in the language: the store's translation, else the kiosk's own
// Portuguese text.
QString Texto(int idioma, int numero);

struct Grupo
{
    int GRP_CODIGO = 0;
    QString GRP_DESCRICAO;
    QString GRP_IMAGEM;
    QString GRP_CORFUNDO, GRP_CORFUNDO2;
    bool exibirDescricao = true; // GRT_EXIBIRDESCR
    bool exibirValor = false;    // GRT_EXIBIRVALOR
};

// One line of the order as the review shows it (cancelled lines and components left out).
struct LinhaPedido
{
    int numero = 0; // VIT_NUMLANCTO (PVI_NUMLANCTO on a pre-sale terminal)
    int PRO_CODIGO = 0;
    QString descricao;
    QString imagem;
    Currency qtde, subtotal, desconto;
    // A composed product: what was taken away and reinforced ("SEM: Cebola, Tomate    ").
    QString composicao;
    int composto = 0; // its composition number (0: none)
    bool componente = false; // an add-on of that composition, shown as a line of its own
};

// The product grid's columns and rows for a number of tiles: 1 to 4 tiles on one row, more on
// two rows of four; the group grid is always 3 x 2.
struct Grade
{
    int colunas = 0, linhas = 0;
    int porPagina() const { return colunas * linhas; }
};
Grade GradeProdutos(int tiles);
inline Grade GradeGrupos() { return {3, 2}; }
// The number of pages a list of `total` tiles takes in a grid (at least 1).
int Paginas(int total, const Grade &g);

// The document as its kind's mask shows it ("###.###.###-##;1;_": '#' a digit, the rest literal),
// the places not typed yet as "_".
QString DocumentoNaMascara(const QString &mascara, const QString &digitos);

// The kiosk's idle time-out in milliseconds (CFG_VENDATIMEOUTAA seconds; 0 when the store set
// none: the kiosk then never times out), three times that while an order is being closed.
int TempoOcioso(bool fechando);
// Banner and rest-picture interval (CFG_TEMPOEXIBICAOBANNER seconds, 3 when not above 0).
int IntervaloBanner();

class KioskOrder
{
public:
    KioskOrder();

    // A terminal set to "P" records pre-sales paid at a cashier; any other value charges its own sale.
    bool PreVenda() const;

    int idioma = 1;

    // ---- Catalogue.
    [[nodiscard]] bool AbrirGrupos();
    const std::vector<Grupo> &Grupos() const { return m_grupos; }
    std::vector<ProdutoTile> Produtos(int GRP_CODIGO) const;

    // ---- Order.
    // Launches one unit of the product at the price level of its tile; false (after the reason
    // was shown to the customer) when nothing was launched.
    [[nodiscard]] bool LancarItemVenda(int PRO_CODIGO, int PNI_NIVEL, const QString &corFundo = {},
                                       const QString &corFundo2 = {});
    bool Aberto() const; // an order (a sale or pre-sale) is open
    Currency Total() const; // the gross total of the order's lines
    // What the customer sees: the gross total less the discounts of the automatic combos.
    Currency TotalComCombos() const;
    std::vector<LinhaPedido> Linhas() const;
    // Removes the line and what hangs on it (its composition, the lines launched with it).
    // Asks first unless `perguntar` is false; true when it was removed.
    [[nodiscard]] bool RemoverLinha(int numero, bool perguntar = true);
    // Ends the order: asks first unless it is the idle time-out's (or the order is empty). The
    // sale is cancelled, its rows removed and the module made ready for the next customer. True
    // when the order is gone (or there was none).
    [[nodiscard]] bool Cancelar(bool timeout);

    // ---- Checkout.
    // The order number the final screen shows: OIM_CONTROLE when set, else the random control.
    int NumeroPedido() const;
    // The consumer's document for the fiscal document; empty clears it.
    void DefinirDocumento(int DOI_CODIGO, const QString &documento, int DOC_CODIGO = 0);
    // The store's document kinds, in the order the identification screen lists them.
    static std::vector<tDadosDocIdentificacao> TiposDocumento();
    // The document typed on the identification screen for a kind: no digits clears the sale's
    // document; otherwise the digits must fill the kind's mask and pass its validation (else the
    // customer is told, in the kiosk's language, and false comes back), and the document is
    // registered and goes into the sale.
    // With the identification's options shown (OpcoesIdentificacao), the document goes on the
    // fiscal document only when `DocumentoFiscal` is checked, and is the fan-club identification
    // (VEN_FIDID) when `Fidelidade` is.
    struct Opcoes
    {
        bool mostradas = false;
        bool DocumentoFiscal = true;
        bool Fidelidade = true;
    };
    [[nodiscard]] bool ConfirmarDocumento(const tDadosDocIdentificacao &tipo, const QString &texto, const Opcoes &opcoes);
    [[nodiscard]] bool ConfirmarDocumento(const tDadosDocIdentificacao &tipo, const QString &texto);
    // The identification shows its two options (the document on the fiscal document, the document
    // as the fan-club identification): the promotional-coupon programme runs and the sale has no
    // coupon yet.
    bool OpcoesIdentificacao() const;
    // The document the sale holds already (DOC_DOCUMENTO); empty when none.
    QString DocumentoVenda() const;
    // VEN_FIDID: the document's digits as a number; cleared for an empty document.
    void DefinirFidelidade(const QString &documento);
    void DefinirViagem(bool viagem);
    void DefinirNome(const QString &nome);
    struct Fechamento
    {
        bool ok = false;
        int numero = 0;  // the order number shown on the final screen
        int textoFinal = 0; // translation of the final text
    };
    // Closes the order with the payment kind: a card through the counter sale's closing (the
    // kiosk card screen), trDinheiro as a pre-sale for the cashier, trNone on a pre-sale terminal.
    [[nodiscard]] Fechamento Finalizar(Untmd::TTransacao tipo);

    // Removes a line and everything that hangs on it (its composition, the lines launched under
    // it, at any depth), without asking; the module's total follows.
    [[nodiscard]] static bool ExcluirLancamento(int numero);
    // The same lines cancelled instead (moment "A"): they stay in the sale as cancelled lines, out
    // of the order and its total.
    [[nodiscard]] static bool CancelarLancamento(int numero);
    // Ties a sale line to the line it hangs on (VIT_NUMLANCTOAUX); a pre-sale has no such link.
    [[nodiscard]] static bool LigarLinha(int numero, int aux);
    // Stores the sale's lines as they stand (a pre-sale is stored when it ends); false, with the
    // changes undone and the customer told, when the database refuses them.
    [[nodiscard]] bool GravarVenda();
    // The products whose guided steps a launch of the product asks: its main product's, and those
    // of the product itself or of the first product above it that has steps.
    static std::vector<int> ProdutosVendaGuiada(int PRO_CODIGO, int PRO_CODIGOPRINCIPAL);

    // The guided-sale screen: walks the steps and answers the last step's answer (0 cancelled).
    Gancho<int(VendaGuiadaAA &venda)> aoVendaGuiada{"KioskOrder", "aoVendaGuiada"};
    // The composition screen: on confirmation it writes the lines (ComposicaoAA::Lancar) and
    // answers the product line's launch number; 0 when the customer left it.
    Gancho<int(ComposicaoAA &composicao, int VIT_NUMLANCTOPRINCIPAL, bool obrigatoria)> aoCompor{"KioskOrder", "aoCompor"};


private:
    // `escolhas`, when given, opens the composition again with those choices and receives the
    // ones confirmed.
    [[nodiscard]] int compor(int produto, int principal, bool obrigatoria, std::vector<EscolhaAA> *escolhas = nullptr);
    [[nodiscard]] bool executarVendaGuiada(const std::vector<int> &produtos, const std::vector<int> &principais);
    [[nodiscard]] bool finalizarComDinheiro();
    [[nodiscard]] bool excluirVendaBanco();
    void reiniciar();
    std::vector<Grupo> m_grupos;
    int m_preVendaDinheiro = 0; // the pre-sale the last cash order became
};

} // namespace Kiosk
