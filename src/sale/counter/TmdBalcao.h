#pragma once
// The counter sale data module: the one counter sale (or pre-sale) being entered on this
// terminal, its opening, its items and its reset. The sale rows live in the central data
// module's sale record set; every printer step goes through the fiscal facade.
// The screens read the receipt lines and labels kept here and register a refresh callback.
#include "core/Gancho.h"
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"
#include "core/journal/Untmd_journal.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/model/TPilhaVO.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

struct DialogosFechamento;
struct DialogosPagamento;

class TmdBalcao
{
public:
    TmdBalcao();
    ~TmdBalcao();

    // ---- State of the sale.
    bool bVendaAberta = false;
    bool bSistemaECF = false; // set by the owner; kept by InicializarVenda
    int iVEN_CONTROLE = 0;
    int iVBA_CTRLALEAT = 0;
    int iPRV_CONTROLE = 0;
    int iPRV_CTRLALEAT = 0;
    int iVIT_NUMLANCTO = 1;
    int iVIT_NUMLANCTOF = 1;
    int iPGE_CODIGO = 0;
    Currency vTotBruto;
    Currency vVEN_VLRDESCTO;

    // ---- Product being launched (filled by the caller, or by CarregarProduto).
    int iPRO_CODIGO = 0;
    int iPRO_CODIGOPRINCIPAL = 0;
    QString sPRO_CODBARRA, sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sPRO_IMAGEM;
    QString sPRO_DESCRESUMIDA; // the looked-up product's short description (empty: none)
    int iPNI_NIVEL = 0;
    Currency vPNI_VALOR, vPNI_VALORPO;
    int iDPI_CODIGO = 0;
    int iVIT_TRP = 0;
    QString sALI_FISCAL;
    QString sVIT_OBSERVACAO;
    QString us_DesmVO;
    bool bPRO_BALANCA = false, bPRO_QTDEFRACIONADA = false;
    QDateTime dtVIT_HRPRODUCAOINI;
    int iPRP_CODIGO = 0, iPPI_SEQ = 0;
    // The composition the next inserted line belongs to (VIT_COMPOSTO 0: none): set by the caller
    // for one insertion.
    int iVIT_COMPOSTO = 0;
    QString sVIT_COMPOSTOPRINCIPAL, sVIT_COMPOSTOTIPO;
    int iCOP_CODIGO = -1;
    int gi_NumLancPrinAux = 0, gi_SequVOAux = 0, gi_CodiProdVOAux = 0;
    bool gb_GrupObrig = false;

    // ---- Consumer and fiscal data of the sale.
    int iDOC_CODIGO = 0, iDOI_CODIGO = 0;
    QString sDOC_DOCUMENTO, sVEN_NOMECLI, sVEN_ENDERECOCLI, sVBA_VIAGEM, sVEN_DOTZID;
    QString sVEN_NUMSERIE, sVEN_COO, sVEN_CCF, sVEN_DATAECF;
    int iCLI_CODIGO = 0;
    Currency rQtdeAux = Currency(1);

    // ---- What the screens show (kept by the module, shown by the screens).
    QStringList memCupom;     // keyboard text receipt
    ClientDataSet cdsCupom;   // touch receipt list
    // The touch screen's suggestions: the optional guided steps left open, per main item, for the
    // open sale (or pre-sale). Each new sale empties it, and so does the screen as it goes.
    TPilhaVO PilhaSugestiva;
    QString lbControle, lbSubtotal, lbVlrTotal;
    Currency rQtdeTela = Currency(1); // the calling screen's next quantity
    std::function<void(const QString &ModoVenda)> aoAtualizarTela;
    // The kiosk screen's own launch of one product (its look-up, checks, composition and guided
    // sale, told in the customer's language) with the colours of the product's group; true when
    // the product went into the order. The kiosk screen fills it while it is open and empties it
    // as it closes: the coupons' and prizes' products of a kiosk sale ("AA") go through it.
    Gancho<bool(int PRO_CODIGO, const QString &CorFundo, const QString &CorFundo2)> aoLancarItemQuiosque{"TmdBalcao",
                                                                                                       "aoLancarItemQuiosque"};

    // ---- Interfaces.
    int NovoVBA_CONTROLE();
    // VBA_CONTROLE: the counter number drawn already with the sale's (0: drawn here).
    [[nodiscard]] int InserirVdBalcao(int VEN_CONTROLE, int VBA_CONTROLE = 0);
    [[nodiscard]] bool NovaVenda(const QString &ModoVenda, bool PreVendaExpirada = false);
    void InicializarVenda(const QString &ModoVenda, bool PreVendaExpirada = false);
    // How many times the sale's state was reset: a screen tells by it that the answers of its
    // start-of-sale screens (consumer, take-away, Dotz) were cleared since it asked them.
    [[nodiscard]] int Inicializacoes() const { return m_inicializacoes; }
    void RedirecionarZuntFood();

    // Looks the typed code up (product code, bar code or scale label) into the product fields
    // and the quantity it carries; false after the look-up's own message.
    // PNI_NIVEL: the price level chosen already (a tile), 0 to ask when the product has several.
    // The colours (registration names) are those of the category the product was touched in; the
    // sub-product picker paints its tiles with them. ConfirmarQtde false: the caller confirms a
    // large quantity itself, once it knows the quantity it launches (a weight read later).
    [[nodiscard]] bool CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL = 0,
                                       const QString &CorDe = {}, const QString &CorAte = {}, const QString &CorFonte = {},
                                       bool ConfirmarQtde = true);
    // The same for the fixed product of a guided-sale step: a missing tax code is told with the
    // product's code.
    // The colours are the launch's whose guided sale this is (its sub-product picker's tiles).
    [[nodiscard]] bool CarregarProdutoVO(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, const QString &CorDe = {},
                                         const QString &CorAte = {}, const QString &CorFonte = {});
    // The last CarregarProduto was refused by a launch rule (not by the look-up).
    bool bRecusadoPorRegra = false;
    // The same on a launch path: the product passes the path's launch rules (the electronic
    // invoice's check, the hour restriction, the screen's automatic composition, the accompaniment
    // refusal, the tax code) in their order; the scale is the screen's, after the product is shown.
    // The counter screens and the kiosk check the quantity only when they launch it (the weight
    // read, the quantity left in the field, the keypad's), so the look-up leaves it alone: checked
    // here too, a label's weight would be confirmed twice. The self-service counter's look-up
    // checks the quantity it was given (not confirmed: its screen confirms the one it launches).
    // Compor (optional) composes the product found; when it launched, the result is true with
    // bLancadoPelaComposicao set and nothing more is to be launched.
    [[nodiscard]] bool CarregarProduto(CaminhoLancamento Caminho, const QString &Codigo, const QString &ModoVenda, Currency &Qtde,
                                       int PNI_NIVEL = 0, const QString &CorDe = {}, const QString &CorAte = {},
                                       const QString &CorFonte = {},
                                       const std::function<DesvioComposicao(int PRO_CODIGO)> &Compor = {});
    // The last CarregarProduto on a path launched the product through its composition.
    bool bLancadoPelaComposicao = false;
    [[nodiscard]] bool LanctoItem(int iPRO_CODIGO, const QString &ModoVenda, Currency fQtde, const QString &sCorFundo = {},
                    const QString &sCorFundo2 = {}, const QString &sCorFonte = {}, const QString &ps_ResgQuirm = {});
    [[nodiscard]] bool InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde,
                     int VIT_NUMLANCTOPRINCIPAL = 0, const QString &VIT_VOOBRIGATORIA = {},
                     const QString &sPRO_IMAGEM = {}, Currency PDE_VALOR = Currency(), int idioma = 1,
                     const QString &ps_ResgQuirm = {});

    // Pre-sale terminal: stores the open pre-sale and resets the module.
    [[nodiscard]] bool FinalizarPreVenda(const QString &ModoVenda);
    // Hands the open sale to the payment screen of the mode ("D" keyboard, "TS" touch, "AA" kiosk)
    // and stores what the screen closed. True when the sale ended there (paid, or cancelled by the
    // closing: VendaCancelada of the screen); the caller then resets the module.
    [[nodiscard]] bool FinalizarVenda(const QString &ModoVenda, Untmd::TTransacao tTransacao = Untmd::trNone, int idioma = 1);
    // In homologation mode, the terminal's local database replayed to the server (around the
    // counter screen and after each closing); elsewhere nothing.
    static void SincronizarHomologacao();
    // What follows the payment screen once it closed the sale: apply and commit the record set (a
    // failed store is told and undone), the keyboard receipt's end, with Sincronizar the
    // homologation replay (SincronizarHomologacao) while the sale is still loaded, and the sale
    // model closed. True when the sale was stored.
    [[nodiscard]] bool GravarVendaFinalizada(const QString &ModoVenda, bool VendaCancelada, bool Sincronizar = false);
    // Cancels the open sale, its coupon on a fiscal sale too. Asks and, when the store says so,
    // wants a supervisor; an expired pre-sale's cancellation does neither. True when cancelled.
    [[nodiscard]] bool CancelarVendaAberta(const QString &ModoVenda, bool PreVendaExpirada);
    // The touch receipt's deletion marks: every row marked or unmarked.
    void MarcarItensExclusao(bool marcar);
    // Cancels the items marked on the touch receipt (ExcluirItem): each is confirmed, a supervisor
    // authorises when the store says so, a fiscal item is cancelled on the printer first, and the
    // item stays in the sale marked cancelled with its cancellation record. True when one was
    // cancelled; on a refusal the marks are removed. SemPerguntar: an item swapped for its
    // counterpart goes without the confirmation and the supervisor.
    [[nodiscard]] bool ExcluirItensMarcados(const QString &ModoVenda, bool SemPerguntar = false);
    // Closes the open sale without the payment screen: the amount still due is paid with the
    // terminal's self-service method, the card transaction runs, the coupon (when open) is closed,
    // the sale is stored and the receipts printed, all by the payment closing's own rules.
    struct FinalizacaoDireta
    {
        int VEN_CONTROLE = 0;
        Currency VEN_VLRBRUTO{};
        Currency Credito{};
        bool bFinalizarCupFiscal = false;
        QStringList MensagemCF{};
        QString VEN_NUMSERIE{};
        bool PreVenda = false;
        bool AutoAtendimento = false;
    };
    struct ResultadoFinalizacaoDireta
    {
        // The sale ended: paid, or cancelled in order after its coupon failed (bVendaCancelada).
        // False: a check or a card transaction stopped it and the sale is still open.
        bool finalizada = false;
        bool bVendaCancelada = false;
    };
    [[nodiscard]] ResultadoFinalizacaoDireta FinalizarVendaDireta(const FinalizacaoDireta &f);
    // Esc on the keyboard screen over an open sale with nothing to pay: after the question, the
    // coupon is cancelled on the printer, the sale marked cancelled and the module reset. True
    // when it was cancelled (the screen then closes).
    [[nodiscard]] bool CancelarCupomVazio(const QString &ModoVenda);
    // Start of a sale: the consumer is identified before the first item when the store asks it
    // at the start and the document goes to the coupon's opening.
    [[nodiscard]] bool IdentificarConsumidorInicio() const;
    // The consumer identified at the start goes to the coupon and the sale when it opens.
    void DefinirConsumidor(int DOI_CODIGO, const QString &Documento, const QString &Nome, const QString &Endereco);
    // Loads a stored counter sale into the module (crash recovery of a finalisation).
    [[nodiscard]] bool AbrirVendaBalcao(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE);
    // The discount must stay below the gross total of a fiscal coupon; false after the message.
    [[nodiscard]] bool ValidarValorTotal(Currency ValorBruto, Currency Desconto, bool FinalizarCupFiscal);

    // A loyalty redemption: each (product, quantity in thousandths) launched marked redeemed.
    // Without a list, the option products of the entered promotional coupons (loyalty hook).
    [[nodiscard]] bool LanctoItemProgFidelidade(const QString &ps_ModoVenda, const QList<QPair<int, int>> *p_ProdsResg = nullptr);

    [[nodiscard]] bool PreVendaTerminal() const;
    [[nodiscard]] bool VendaFiscal(const QString &ModoVenda) const;
    // An amount as the sale screens show it: the currency symbol and " ###,###,##0.00".
    static QString ValorTela(Currency v);

    // Hooks of neighbouring subsystems, registered at start; unset ones are skipped unless said.
    struct Ganchos
    {
        static constexpr const char *Registro = "TmdBalcao::Ganchos";
        // Production routing: sends the items of a launch from the given item number (`PreVenda`:
        // the launch belongs to a pre-sale terminal's pre-sale, not to a sale).
        Gancho<bool(int VIT_NUMLANCTOInicial, bool PreVenda, const QDateTime &HoraInicio)> EnviarTRPporLancto{Registro, "EnviarTRPporLancto"};
        // Department tickets of the items not yet printed.
        Gancho<void()> ImprimirDepto{Registro, "ImprimirDepto"};
        // The department tickets of a stored pre-sale, when the store sends pre-sales to the
        // kitchen as they are stored (CFG_BALPREVENDAIMPTRP "P").
        Gancho<void(int PRV_CONTROLE)> ProducaoPreVenda{Registro, "ProducaoPreVenda"};
        // Composition opened by the product itself: nullopt-like -1 when none, else 0/1 result.
        Gancho<int(int PRO_CODIGO, const QString &ModoVenda)> ComposicaoAutomatica{Registro, "ComposicaoAutomatica"};
        // Guided-sale steps of the launched product; false when a step was cancelled. The colours
        // are the launch's (LanctoItem's): the look-up of a fixed step's product paints its
        // sub-product picker with them.
        struct CoresLancamento
        {
            QString CorFundo, CorFundo2, CorFonte;
        };
        Gancho<bool(int PRO_CODIGO, const QString &ModoVenda, Currency Qtde, const CoresLancamento &Cores)> VendaGuiada{
            Registro, "VendaGuiada"};
        // The online-order monitor.
        Gancho<void()> AbrirMonitorPedidos{Registro, "AbrirMonitorPedidos"};
        // The redirect prompt (the dialog registers itself).
        Gancho<bool(const QString &Texto, int Segundos, int Botao)> PerguntarRedirecionar{Registro, "PerguntarRedirecionar"};
        // Checks before the coupon is opened (loyalty coupons).
        Gancho<void()> AntesAbrirCupom{Registro, "AntesAbrirCupom"};
        // Option products of the promotional coupons entered for the sale, and moving the
        // launched coupons into the sale; the coupons whose product was not launched (their
        // positions in ProdutosCupons' list) are dropped first.
        // The kiosk ("AA") never opens the counter's coupon screen: its customer types his coupons on
        // the kiosk's own entry.
        Gancho<QList<int>(const QString &ModoVenda)> ProdutosCupons{Registro, "ProdutosCupons"};
        Gancho<void(bool VendaAberta, const QList<int> &Recusados)> TransferirCupons{Registro, "TransferirCupons"};
        // The promotional-coupon programme is used for this sale type with automatic coupon entry.
        Gancho<bool(int TipoVenda, bool Perguntar)> UtilizaProgramaFidelidade{Registro, "UtilizaProgramaFidelidade"};
        // The counter's own dialogs of the closing without the payment screen (FinalizarVendaDireta),
        // over the payment screens' ones (TelasFinaliza::DialogosSemTela): the sale's additional
        // information on the keyboard box when Teclado. The counter's screens fill it.
        Gancho<void(bool Teclado, DialogosPagamento &Pagamento, DialogosFechamento &Fechamento)> DialogosFinalizacaoDireta{
            Registro, "DialogosFinalizacaoDireta"};
        static Ganchos &instancia();
    };
    static Ganchos &ganchos();
    // How the module waits a moment with the customer's input held (the kiosk's box after a
    // stored pre-sale): the program's own waits that long; tests put one that returns at once.
    using EsperaSemEntrada = std::function<void(int Milissegundos)>;
    static EsperaSemEntrada &esperaSemEntrada();
    static void esperarSemEntrada(int Milissegundos); // the program's wait

    static TmdBalcao *instancia();
    static TmdBalcao &criar(); // creates the global module when absent
    static void liberar();

private:
    // What the look-up checks of the quantity it was given (a pending one, a label's).
    enum class ChecagemQtde
    {
        Nenhuma,      // none: the screen checks the quantity it launches, once it knows it
        SemConfirmar, // whole units, minimum and subtotal limit, no large-quantity confirmation
        Completa      // and the large-quantity confirmation
    };
    [[nodiscard]] bool carregarProduto(const RegrasLancamento &Regras, bool ExigeAliquota, const QString &Codigo,
                                       const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL, const QString &CorDe,
                                       const QString &CorAte, const QString &CorFonte, ChecagemQtde Checagem,
                                       const std::function<DesvioComposicao(int PRO_CODIGO)> &Compor = {});
    // NovaVenda; with confirmar false the sale's rows stay in the main transaction for the first
    // item's commit to store with it (a sale that prints nothing needs no commit of its own).
    [[nodiscard]] bool abrirVendaNova(const QString &ModoVenda, bool PreVendaExpirada, bool confirmar);
    int m_descResumidaDe = 0; // the product whose short description sPRO_DESCRESUMIDA holds
    void cancelarCupomAberto(bool abriuCupom);
    void limparCamposItemTela(const QString &ModoVenda, bool PreVendaExpirada);
    void atualizarTela(const QString &ModoVenda);
    void lancarProdutosCupons(const QString &ModoVenda);
    int m_inicializacoes = 0;
    bool m_cuponsDaAbertura = false; // the sale's opening launched the coupons' products itself
    void imprimirCupomPreVenda();
    [[nodiscard]] bool enviarProducao(int primeiroItem);
    void cancelarProducao(int VEN_CONTROLE);
};

extern TmdBalcao *mdBalcao;
