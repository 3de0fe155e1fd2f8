#pragma once
// The delivery data module: the order this terminal is working on (its sale and order numbers,
// customer, fee, courier and the product being launched) and every operation that creates, moves
// or reads delivery orders: the daily order numbers and their reservations, the opening and items
// of an order, dispatch and the change of courier, settling, cancelling, the order-data sheet and
// the status files of the call centre.
//
// An order is a delivery sale (VENDA, type 2) with its VENDADELIVERY row. Its number is unique
// among the orders of the store's open cash days: a number is taken by inserting it into
// VENDADELIVERYAUX, whose key refuses a second terminal the same number, and that row is the
// order's lock afterwards (an uncommitted update on transaction component 5, never waiting: a
// second terminal is refused at once with "Registro bloqueado.").
// Situations: "T" being entered, "A" open, "E" dispatched, "F" settled, "C" cancelled.
//
// Dialogs are reached through TmdDelivery::Telas (filled by the delivery screens; tests fill them
// from a script); neighbouring subsystems through TmdDelivery::Ganchos.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "customers/TmdCliente.h"
#include "sale/model/TiposVenda.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

class TmdDelivery
{
public:
    TmdDelivery();

    // ---- The current order.
    QString cEstadoPedido;
    bool bAlterado = false;
    bool bVendaAberta = false;
    bool bSistemaECF = false; // delivery orders of this terminal go to the fiscal printer while entered
    int iVEN_CONTROLE = 0;
    int iVDE_NUMPEDIDO = 0; // proposed before the order exists, final after InserirVdDelivery
    // Set by the dispatch while it prints the order's coupon: its courier. The coupon's journal
    // then names the dispatch, kept until the dispatch is stored, so that a fall after the coupon
    // closed is finished by the next start (the coupon on the paper proves the order was leaving).
    int iEntregadorExpedicao = 0;
    int iCLI_CODIGO = 0;
    int iVIT_NUMLANCTO = 1, iVIT_NUMLANCTOF = 1;
    int iDPI_CODIGO = 0, iVIT_TRP = 0;
    Currency vTotBruto;
    int iENT_CODIGO = 0;
    int iPRO_CODIGO = 0, iPRO_CODIGOPRINCIPAL = 0;
    int iREG_CODIGO = 0;
    int iPNI_NIVEL = 0;
    QString sVEN_SITUACAO = QStringLiteral(" "); // a single blank while a new order is entered
    QString sVDE_IMPR = QStringLiteral(" ");
    QString sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sVIT_OBSERVACAO, sALI_FISCAL, sPRO_CODBARRA;
    QString sVDE_TXENTRALTERADA = QStringLiteral("N");
    QString us_DesmVO;
    QString sVEN_CF = QStringLiteral("N");
    QString sVEN_NUMSERIE, sVEN_COO, sVEN_CCF, sVEN_DATAECF;
    Currency vVLRTXENTADICIONAL, vTOTALTXENTADICIONAL;
    Currency vPNI_VALOR, vPNI_VALORPO;
    Currency vVDE_VLRTXENTR, vVEN_VLRDESCTO;
    bool bModoLancto = false;
    bool bTRABVLRTXADIC = false;
    // The fee rule of the customer's fee entry: by value and/or by percentage of the items.
    bool bTXE_TRABVALOR = false, bTXE_TRABPERCENTUAL = false;
    Currency vTXE_VALOR, vTXE_PERCENTUAL;
    QStringList slVDE_OBSGERAL;
    Currency rQtdeAux = Currency(1);
    QString sVEN_DOTZID;
    QDate dDataVenda;
    bool bPRO_BALANCA = false, bPRO_QTDEFRACIONADA = false;
    bool bPRO_ACOMPANHAMENTO = false; // sold only with another product, never by itself
    bool bPegarPesoBalanca = false;   // a weighed product without a label: its weight is read on the scale
    bool bEtiqueta = false;            // the code was a scale label: the quantity came with it
    // The additional per-product fee of one unit of the loaded product (inside vPNI_VALOR); each
    // item launched adds it, times its quantity, to vTOTALTXENTADICIONAL.
    Currency vAdicionalUnitario;
    QDateTime dtVIT_HRPRODUCAOINI;
    int iPRP_CODIGO = 0, iPPI_SEQ = 0;
    DadosClienteVenda Cliente; // the order's customer as loaded by CarregarCliente
    int iDOC_CODIGO = 0, iDOI_CODIGO = 0;
    QString sDOC_DOCUMENTO;

    // ---- Order numbers and look-ups (over the store's open cash days).
    struct PedidoConsultado
    {
        QDate CAI_DATA{};
        int VEN_CONTROLE = 0;
        QString VEN_SITUACAO = QStringLiteral(" ");
        int CLI_CODIGO = 0;
        int ENT_CODIGO = 0;
        Currency VEN_VLRBRUTO{}, VDE_VLRTXENTR{}, VEN_VLRDESCTO{};
        QString VEN_CF = QStringLiteral(" ");
    };
    // The order of that number in any situation; false (neutral values) when none.
    [[nodiscard]] bool ConsPedido(int NumPedido, PedidoConsultado &Pedido);
    // The same, for an order that may be dispatched (situation "A") only.
    [[nodiscard]] bool ConsPediExpe(int NumPedido, PedidoConsultado &Pedido);
    int MaxNumPedido();
    // No order of the open days and no reservation holds the number.
    [[nodiscard]] bool NumeroPedidoDisponivel(int VDE_NUMPEDIDO);
    // The next free order number; with GerarControle the day's counter is raised to it. -1 when the
    // counter could not be drawn (told by the counters).
    int ObterProximoNumPedido(const QDate &CAI_DATA, bool GerarControle);
    // The next free order number of the cash date reserved in VENDADELIVERYAUX for the store, on the
    // auxiliary transaction (numbers other terminals take meanwhile are passed over, up to 100);
    // 0 when none could be reserved.
    [[nodiscard]] int ReservarNumeroPedido(int LOJ_CODIGO);
    // Reserves the number (the next free one when it is taken), holds its lock row, adds the order
    // row to the sale record set and stamps the customer's last order; the number used, or 0 when
    // no number could be reserved (told by the database layer).
    int InserirVdDelivery(int VEN_CONTROLE, int VDE_NUMPEDIDO, int CLI_CODIGO, const QDate &CAI_DATA);
    // Loads a stored order into the sale record set and the module; false when it is not there.
    [[nodiscard]] bool AbrirVendaDelivery(const QDate &CAI_DATA, int VEN_CONTROLE);
    void InicializarVariaveisProduto();

    // ---- The customer and the fee.
    // Loads the customer into Cliente, with its fee entry's rule; false when there is none.
    // A store with one fixed fee charges it to all, on every order screen.
    [[nodiscard]] bool CarregarCliente(int CLI_CODIGO);
    // The fee from the customer's rule: value, plus the percentage of the items' gross, rounded to
    // two decimals; a fee changed by hand stays, unless SobreAlterada (the keyboard's item
    // deletion replaces it). Forcar recomputes a fee by value too.
    void AtualizarTaxaEntrega(bool Forcar, bool SobreAlterada = false);

    // ---- Opening and items.
    [[nodiscard]] bool NovaVenda(const QString &ModoVenda);
    void InicializarVenda(const QString &ModoVenda);
    // The product of a code into the current-product fields (as the order screens load it); a
    // price level above 0 is taken without asking.
    // AliquotaNaConsulta false: the screen's launch rules look the tax code up at their own step.
    // NaoCadastrado (when given): whether no product has the code.
    // CorDe, CorAte: the colours of the sub-product picker's tiles (a loyalty product's group).
    [[nodiscard]] bool CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL = 0,
                                       bool AliquotaNaConsulta = true, bool *NaoCadastrado = nullptr, const QString &CorDe = {},
                                       const QString &CorAte = {});
    [[nodiscard]] bool LanctoItem(int PRO_CODIGO, const QString &ModoVenda, Currency fQtde,
                                  const QString &ps_ResgQuirm = QStringLiteral("N"));
    // The combination and composition groups of an item copied from another order.
    struct GrupoItem
    {
        int VIT_COMBINADO = 0;
        int VIT_COMPOSTO = 0;
        QString VIT_COMPOSTOPRINCIPAL{};
        QString VIT_COMPOSTOTIPO{};
        int COP_CODIGO = -1; // 0 or less: none
    };
    [[nodiscard]] bool InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde,
                                   int VIT_NUMLANCTOPRINCIPAL = 0, const QString &VIT_VOOBRIGATORIA = {},
                                   const QString &ps_ResgQuirm = QStringLiteral("N"), const GrupoItem *Grupo = nullptr);
    // The guided-sale steps of a launched product (and of its main product), tied to the item
    // VIT_NUMLANCTOPRINCIPAL, when the store sells by touch groups; false when a step was given up
    // (a mandatory one undoes the guided sale). The order's total, stored gross and fee follow.
    [[nodiscard]] bool ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, Currency Qtde);
    // The items' total stored on the sale row (the look-ups of every terminal read it) and the fee
    // by percentage recomputed, after items were launched or cancelled outside InserirItem.
    void GuardarTotais();
    // The items launched from VIT_NUMLANCTOInicial on, sent to the production terminals at once
    // when the store sends delivery items per launch (the order's production start set at the
    // first send); true when nothing was to be sent or the send went through. Pedido: whether the
    // items have a production terminal (an empty hook is then told to the operator).
    [[nodiscard]] bool EnviarLanctoProducao(int VIT_NUMLANCTOInicial, bool Pedido = true);
    // A product that opens its composition by itself, composed on the order screen that is open
    // (filled by it): nullopt when the product does not, else whether the composition was
    // confirmed (the composition launches the items).
    std::function<std::optional<bool>(int PRO_CODIGO)> ComporAutomatico;
    // A guided step's product that composes by itself, composed on the screen that is open (filled
    // by it): the product, the step's mandatory flag, the guided sale's main item and the quantity
    // (given back as the screen left it); the product the composition launched, nullopt when it was
    // left. Empty: the step's product goes in without its composition.
    std::function<std::optional<int>(int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde)> ComporPasso;

    // ---- Loyalty.
    // With a list, the prizes the consumer redeemed, as (product, quantity in thousandths), each
    // launched marked as redeemed, the order opened first even for an empty list (the consumer's
    // sale); true when the order is open. Without one, the option product of each promotional
    // coupon typed (quantity 1), the order opened when a coupon has one, then the coupons moved
    // into the order and consumed (parked while no order is open), those whose product was refused
    // dropped; true when there were coupons. Keyboard and mouse are blocked meanwhile; each
    // refusal is told by its own launch.
    [[nodiscard]] bool LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg = nullptr);
    // The coupon programme takes coupons on delivery orders (with Automatico: the coupon screen
    // opens by itself as an order starts).
    static bool UtilizaProgramaFidelidade(bool Automatico);

    // Stores the order's delivery data and runs the payment step; true when the sale was stored.
    // `memCupom`: the keyboard screen's receipt preview, which its payment screen shows.
    [[nodiscard]] bool FinalizarVenda(const QString &ModoVenda, bool FinalizarCupFiscal, const QStringList *memCupom = nullptr);
    // The last payment step reported the sale cancelled there.
    bool bVendaCanceladaPagamento = false;
    // The message lines handed to the payment step (the customer on the coupon).
    QStringList MensagemCupom() const;

    // ---- Dispatch and courier.
    [[nodiscard]] bool ExpedirPedido(const QDate &CAI_DATA, int VEN_CONTROLE, int VDE_NUMPEDIDO, int ENT_CODIGO);
    // An order of the online-ordering platform stores its new status (3 dispatched, 4 closed by its
    // courier) and tells the platform, with the courier's name; nothing for the store's own orders.
    static void AvisarStatusOnline(const QDate &CAI_DATA, int VEN_CONTROLE, int Status, int ENT_CODIGO);
    [[nodiscard]] bool CancelarExpedicao(const QString &ModoVenda, const QDate &CAI_DATA, int VDE_NUMPEDIDO, bool bAutCancelar);
    [[nodiscard]] bool AlterarEntregador(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int ENT_CODIGO);
    // The loaded order's fee turned into an item of the store's fee product (its price the fee),
    // stored with the fee cleared in one transaction, before the coupon that registers it: the
    // order's total stays the same. Without the product the operator is told and the fee stays;
    // false only when the change could not be stored.
    [[nodiscard]] bool LancarTaxaComoItem();
    // The fiscal document refused after the fee became an item: the live item of the fee product
    // cancelled (VIT_CF "N") and its price put back as the order's fee, stored in one transaction.
    // True when done or nothing to undo; false when the change could not be stored.
    [[nodiscard]] bool DesfazerTaxaComoItem();

    // ---- Settling.
    // FechatoPorEntregador 'S' (any case): within a courier's run, nothing committed here.
    // bCallCenter: the order is read from the database and settled on component 6, left for the
    // caller to commit; otherwise the order loaded in the sale record set, left pending there
    // unless a day move or an account payment stored it. Componente (a courier's run only): the
    // run's transaction component, which the order's writes go into; 0 takes the one of bCallCenter.
    [[nodiscard]] bool FecharPedido(const QDate &CAI_DATA, int VEN_CONTROLE, int VDE_NUMPEDIDO, const QTime &VDE_HRFECHATO,
                                    QChar FechatoPorEntregador, bool bCallCenter, quint8 Componente = 0);
    // Every dispatched order of the courier on the cash date settled in one transaction, after his
    // closing is printed; the number of orders settled, or -1 when nothing was stored.
    int FecharPedidosEntregador(const QDate &CAI_DATA, int ENT_CODIGO);
    // The sale's payments summed per method into cdsFina.
    void PopularCdsFina();
    // What the order's payments cover: its payment rows and the share put on the customer's
    // account; false when it could not be read (told by the database layer).
    [[nodiscard]] static bool TotalPagoPedido(const QDate &CAI_DATA, int VEN_CONTROLE, Currency &Pago);
    // The sale number of the order of that cash date now (an invoice's transmission may give the
    // sale a new one); `Atual` when it cannot be read.
    static int ControlePedido(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int Atual);

    // ---- Cancelling.
    [[nodiscard]] bool CancelarPedido(const QString &ModoVenda, int VEN_CONTROLE, const QString &sVEN_SITUACAO,
                                      bool MensagemConfirmacao);

    // ---- Printing.
    // The lines of the order-data sheet of the order loaded in the sale record set, W columns wide.
    QStringList LinhasDadosPedido(int pi_CodEntr, bool pb_ExibDadoEntr, int W, bool NotaConsumidor, int ColunasFiscal);
    // Prints the sheet: as a management report on the fiscal printer, or on the printer of report 99.
    bool ImprimirDadosPedido(int pi_CodEntr, bool pb_ExibDadoEntr, bool pb_RelGere);
    // The fiscal coupon of the order loaded in the sale record set, printed after its entry: the
    // items registered and the coupon closed with the order's payments; true when the coupon is
    // closed (now, or before: an order's coupon is never printed twice). The order keeps its
    // payments and stays as it was when the coupon could not be closed.
    [[nodiscard]] bool ImprimirCupomFiscalDelivery(int iCodEntregador, bool ExibirDadosEntregador, bool ExibirDadosCliente,
                                                   bool bCallCenter);
    // The footer and the payment list of that coupon.
    QStringList RodapeCupomDelivery(int iCodEntregador, bool ExibirDadosEntregador, bool ExibirDadosCliente);
    taFinalizadores PagamentosCupomDelivery();
    // The state of the order's coupon: "" none, "P" being printed by VDE_CUPOMPDV, "S" closed, "?"
    // unreadable; and its change, committed on its own.
    static QString EstadoCupomDelivery(const QDate &CAI_DATA, int VEN_CONTROLE);
    [[nodiscard]] static bool MarcarCupomDelivery(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &Estado);

    // ---- Call-centre status files.
    // Writes "sts<order>_<DDMMYYYY>_<HHMMSS>.ped" in the answer folder; true when it is in place.
    [[nodiscard]] bool GeraArquCallCentStatPedi(int ps_Status, qint64 pi_NumPedi, bool pb_ZuntFood);
    // The status of a call-centre order of the store (layout "0": its status file; layout "3":
    // the console's XML answer, 3 dispatched and 4 closed becoming 7 and 5).
    void ValiEnviStatCallCent(int ps_Status, const QDate &pd_CaiData, int pi_NumPedi);
    // The touch screens' answer to the call centre for its order `pi_NumPedi` of that cash date,
    // dispatched (3) or settled (4), when the store works with the call centre (CFG_CALLCENTER):
    // layout 2 the answer file, layout 3 the order console; an online-platform order gets none.
    void ResponderCallCenter(int ps_Status, const QDate &pd_CaiData, int pi_NumPedi);

    // Dialogs the rules need, filled by the delivery screens; an empty one tells the operator.
    struct Telas
    {
        static constexpr const char *Registro = "TmdDelivery::Telas";
        // The cancellation's justification; true with a text that is not blank.
        Gancho<bool(const QString &ModoVenda, QString &Justificativa)> Justificativa{Registro, "Justificativa"};
        // The cheque of a payment: the method's caption and the value; true when given.
        Gancho<bool(const QString &Finalizador, const QString &Valor, TDadosCheque &Cheque)> DadosCheque{Registro,
                                                                                                          "DadosCheque"};
        static Telas &instancia();
    };
    // Neighbouring subsystems.
    struct Ganchos
    {
        static constexpr const char *Registro = "TmdDelivery::Ganchos";
        // The customer accounts: the sale's payments recorded as a payment of the account, and
        // their cancellation; false when not done.
        Gancho<bool(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, bool UsarClienteDataSet, quint8 Componente)>
            TransfVendaFinalPagtoCliente{Registro, "TransfVendaFinalPagtoCliente"};
        Gancho<bool(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE)> CancelarPagtoCliente{Registro,
                                                                                                 "CancelarPagtoCliente"};
        // The reversal of a card payment (TEF) of the sale; true when reversed.
        Gancho<bool(int VEN_CONTROLE)> CancelarTEF{Registro, "CancelarTEF"};
        // The status of an order of the online-ordering platform (its id) sent back to it: 3
        // dispatched, with the courier's name.
        Gancho<void(qint64 VDE_PREPEDIDO, int Status, const QString &Observacao, const QString &Entregador)> RetornoStatusOnline{
            Registro, "RetornoStatusOnline"};
        // That status stored on the order (its sale on the terminal's cash date) with its text;
        // false when it was not stored.
        Gancho<bool(int VEN_CONTROLE, int Status, const QString &Observacao)> GravarStatusOnline{Registro, "GravarStatusOnline"};
        // The XML answer to the order console's call centre (layout 3): 7 dispatched, 5 delivered
        // and settled, 6 cancelled with the call centre's reason code; the text-file call centre's
        // answer (layout 2): 0 dispatched, 1 closed.
        Gancho<void(int Status, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &Motivo)> RetornoCallCenter{Registro,
                                                                                                                 "RetornoCallCenter"};
        // The text-file call centre's answer with the status the operator chose for its order
        // `VDE_PREPEDIDO` (the answer file, then the status and observation stored on the order);
        // false, told, when the status could not be stored.
        Gancho<bool(const QString &VDE_PREPEDIDO, int Status, const QString &Observacao, int VEN_CONTROLE)> RespostaCallCenter{
            Registro, "RespostaCallCenter"};
        // The settling screen of an order read from the database was given up: the online-order
        // monitor, when open, takes its current order back to its payment step (take-out and call
        // orders only).
        Gancho<void()> FechamentoDesistido{Registro, "FechamentoDesistido"};
        // Production routing: the production rows of the launch from the given item number.
        Gancho<bool(int VIT_NUMLANCTOInicial, bool Reenvio, const QDateTime &HoraInicio)> EnviarTRPporLancto{
            Registro, "EnviarTRPporLancto"};
        static Ganchos &instancia();
    };

    static TmdDelivery *instancia();
    static TmdDelivery &criar(); // creates the global module when absent
    static void liberar();

private:
    bool m_fidelidadeEmCurso = false; // the loyalty launch opens the order itself
    // The coupons typed before the order opened bring their products as it opens.
    void lancarCuponsAbertura(const QString &ModoVenda);
    [[nodiscard]] bool travarPedido(int VDE_NUMPEDIDO);
    [[nodiscard]] bool abrirCupomFiscal(const QString &ModoVenda);
    void cancelarCupomAberto();
    void desfazerAbertura(const QString &ModoVenda);
    [[nodiscard]] bool pedirCheque(const QString &Finalizador, Currency Valor, TDadosCheque &Cheque, bool Avisar);
    [[nodiscard]] bool moverParaDiaAtual(QDate &CAI_DATA, int &VEN_CONTROLE, int VDE_NUMPEDIDO, bool bCallCenter, quint8 Componente);
};

extern TmdDelivery *mdDelivery;
