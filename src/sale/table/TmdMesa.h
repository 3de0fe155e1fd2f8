#pragma once
// The table sale data module: the one table sale this terminal is working on (its table, control
// numbers, running totals and the product being launched) and the operations of a visit to a
// table: entering it under its lock, opening or loading its sale, launching items, the people
// count and area, leaving it, the conference and its reopening.
//
// While a table is worked on, its sale lives in the central data module's sale record set; nothing
// launched reaches the database until the visit is left or conferred (a fiscal conference stores
// the items first, see FechatoParcial). The table is held by an uncommitted update of its CADMESA
// row on transaction component 5, which never waits: a second terminal is refused at once.
// Dialogs are reached through TmdMesa::Telas, filled by the screens at start (tests fill them
// from a script); the production routing through TmdMesa::Ganchos.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class OperacaoJournal;
class TMDCore;

class TmdMesa
{
public:
    TmdMesa();

    // ---- The loaded table sale.
    int iVEN_CONTROLE = 0;
    int iVME_CONTROLE = 0;
    int iMES_CODIGO = 0;
    QString sVEN_SITUACAO = QStringLiteral(" ");
    QDate dDataVenda;
    QTime dtVME_HRABERTURA;
    int iVME_QTDECLI = 0;
    QString sMESA_AREA;
    Currency vTotBruto;
    Currency vVEN_VLRDESCTO;
    Currency vCredito;
    int iGAR_CODIGO = 0;
    int iVIT_NUMLANCTO = 1;
    int iVIT_NUMLANCTOF = 1;
    int iPosicaoCli = 1;
    QString sDOC_DOCUMENTO;
    int iDOC_CODIGO = 0, iDOI_CODIGO = 0;
    QString sVEN_NUMSERIE;
    QString sVEN_DOTZID; // the Dotz identifier of the sale; emptied with every new sale

    // ---- The product being launched (filled by CarregarProduto or by the caller's look-up).
    int iPRO_CODIGO = 0;
    int iPRO_CODIGOPRINCIPAL = 0;
    int iPNI_NIVEL = 0;
    QString sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sPRO_IMAGEM, sPRO_CODBARRA;
    Currency vPNI_VALOR, vPNI_VALORPO;
    QString sALI_FISCAL;
    int iDPI_CODIGO = 0;
    int iVIT_TRP = 0;
    bool bPRO_BALANCA = false, bPRO_QTDEFRACIONADA = false;
    bool bPRO_ACOMPANHAMENTO = false; // sold only with another product, never by itself
    bool bPegarPesoBalanca = false;   // a weighed product without a label: its weight is read on the scale
    bool bEtiqueta = false;            // the code was a scale label: the quantity came with it
    int iPRP_CODIGO = 0, iPPI_SEQ = 0;
    QString us_DesmVO;
    QString sVIT_OBSERVACAO;
    Currency rQtdeAux = Currency(1);
    QDateTime dtVIT_HRPRODUCAOINI; // production start of the current launch batch; invalid: not yet

    // ---- Flags of the visit.
    bool bSistemaECF = false; // table sales go to the fiscal printer (copied by the owner)
    bool bVendaAberta = false;
    bool bAlterado = false;
    bool bAbriuMesa = false;
    bool bPrimeiroProduto = true;
    bool bModoLancto = false;
    QString sCFG_MESAQTDECLI, sCFG_MESAQTDECLIMOMENTO; // first letters of the people-count settings

    // ---- Finding, entering and loading a table.
    [[nodiscard]] bool ConsMesa(int MES_CODIGO);
    void InicializarVenda(const QString &ModoVenda);
    // The open sale ("A" or "P") of the table on the open cash dates, into the module's fields;
    // false (numbers 0, situation " ", the cash date kept) when the table is free.
    [[nodiscard]] bool ConsVendaMesa(int MES_CODIGO);
    // Loads a stored table sale into the sale record set and the module.
    [[nodiscard]] bool AbrirVendaMesa(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE);

    // What entering a table found.
    enum class Entrada {
        Recusada,   // not registered, held by another terminal, or the opening was refused or failed
        Aberta,     // the table was free: a new sale was opened (not stored until the visit ends)
        Carregada,  // its open sale was loaded
        AguardandoPagamento, // its sale awaits payment (conference printed): loaded, for the closing choices
    };
    // The table map's steps: the table must exist; transaction 1 is started and the table locked on
    // component 5 ("Registro bloqueado." when another terminal holds it); its sale is read again
    // under the lock and loaded, or, for a free table, opened after the area and people count.
    [[nodiscard]] Entrada EntrarMesa(int MES_CODIGO, const QString &ModoVenda);
    // Second step of opening a free table, after the sale row was appended to the record set: the
    // reserved table control number and the VENDAMESA row. Returns the table control number.
    int InserirVdMesa(int MES_CODIGO, QTime &VME_HRABERTURA, int VME_QTDECLI, bool pb_NaoExibMapaMesa);
    // Leaving the table: the totals written, the lock released, the sale stored. A table opened in
    // this visit and left without items is abandoned instead: nothing stored, its control number
    // given back; a table awaiting payment with nothing changed on this visit is released as its
    // conference stored it, a changed one is stored. False when the store failed (told; the
    // changes are dropped).
    [[nodiscard]] bool SairMesa();

    // ---- Launching.
    // Looks the typed code up into the product fields; false after the look-up's own message.
    // PNI_NIVEL: the price level of a touched tile; 0 lets the look-up choose.
    // AliquotaNaConsulta false: the screen's launch rules look the tax code up at their own step.
    // CorDe, CorAte: the colours of the sub-product picker's tiles (a loyalty product's group).
    [[nodiscard]] bool CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL = 0,
                                       bool AliquotaNaConsulta = true, const QString &CorDe = {}, const QString &CorAte = {});
    // One item from the product fields into the loaded sale (registered first on a restaurant fiscal
    // printer). False, adding nothing, when no sale is loaded or the printer refused.
    [[nodiscard]] bool InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde,
                                   int VIT_NUMLANCTOPRINCIPAL = 0, const QString &VIT_VOOBRIGATORIA = {},
                                   const QString &ps_ResgQuirm = {}, const QString &ps_EspeProd = {});
    // The launch of the table screens: composition or plain insert, observation, guided sale and the
    // production rows. True only for a plain item whose guided sale, if any, was completed. A
    // product that composes by itself (a bar code, a sub-product or a loyalty prize may name one)
    // goes to ComporAutomatico in the table screens' modes ("TS", "D") and is launched in no other;
    // the answer is false either way: it is never stored as a plain item without its parts.
    // ModoObservacao: the screen kind of the mandatory observation dialog; empty: ModoVenda.
    [[nodiscard]] bool LanctoItem(int PRO_CODIGO, const QString &ModoVenda, Currency fQtde,
                                  const QString &ps_ResgQuirm = {}, const QString &ps_EspeProd = {},
                                  const QString &ModoObservacao = {});
    // The open table screen's automatic composition (filled by the touch and keyboard table screens
    // while they are open): true when the composition launched the product.
    std::function<bool(int PRO_CODIGO)> ComporAutomatico;
    // A guided step's product that composes by itself, composed on the screen that is open (filled
    // by it): the product, the step's mandatory flag, the guided sale's main item and the quantity
    // (given back as the screen left it); the product the composition launched, nullopt when it was
    // left. Empty: the step's product goes in without its composition.
    std::function<std::optional<int>(int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde)> ComporPasso;
    // The guided sale of a main item (its steps asked one by one, each launching items tied to it);
    // false when it was cancelled, the main item staying launched. VIT_NUMLANCTOPRINCIPAL: the main
    // item's number (a composition's main item); 0: the item just inserted.
    [[nodiscard]] bool ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, Currency Qtde, const QString &ps_EspeProd = {},
                                           int VIT_NUMLANCTOPRINCIPAL = 0);
    // The loyalty products on the loaded table: with a list, the prizes redeemed, as (product,
    // quantity in thousandths), each marked as redeemed (the result stays false); without one,
    // the option product of each promotional coupon typed for the sale (quantity 1), the coupons
    // then moved into the sale and consumed, those whose product was refused dropped. True when
    // there were coupons. Each refusal is told by its own launch.
    [[nodiscard]] bool LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg = nullptr);
    // The loyalty steps of a table handed to the touch sale screen: the programme's consumer
    // (unless the sale has one already) with the prizes redeemed, then the coupon screen when the
    // programme opens it by itself for tables, and the coupons' products launched.
    void FidelidadeEntrada(const QString &ModoVenda);
    // The coupon screen of a table taken up, when the programme opens it by itself for tables, and
    // the coupons' products launched on the loaded sale (the waiter terminal's step as it shows).
    void CuponsAutomaticos(const QString &ModoVenda);
    // The coupon tile of the table screens: the coupon screen for the loaded sale, then the
    // coupons' products launched on it.
    void CuponsGrupo(const QString &ModoVenda);
    // Items a composition or combination screen launched into the loaded sale: the next item
    // numbers, the running total and the production start it gives back; the table has items now.
    void ItensLancados(int VIT_NUMLANCTO, int VIT_NUMLANCTOF, Currency TotBruto, const QDateTime &HoraProducaoIni);
    // The production display rows of the items from that number on, when the store sends each
    // item as it is launched (CFG_MESTRPPORLANCTO); true when nothing was asked.
    [[nodiscard]] bool EnviarProducaoLancto(int primeiroItem);

    // ---- People count and area.
    void AlterarQtdeCliente(const QString &ModoVenda);
    void AlterarQtdeCliTabela(int VME_QTDECLI);
    [[nodiscard]] bool NovaArea(const QString &ModoVenda, QString &sMesaArea);
    void AlterarArea(const QString &ModoVenda, bool bGravar);
    void AlterarAreaTabela(const QString &Area);

    // ---- Totals.
    void AtualizarValorMesa();

    // ---- Table control numbers.
    int ObterProximoControle(const QDate &CAI_DATA, bool GerarControle);
    [[nodiscard]] bool ControleDisponivel(int VME_CONTROLE);
    // Takes the next free number by its unique insert into VENDAMESAAUX, committed at once; 0 when
    // the insert failed for another reason than a taken number (told by the database layer).
    int ReservarControle();

    // ---- Opening document.
    // The gate the conference and the table screens pass before they print or leave a table: no
    // opening document is printed for a table, so it always lets them through.
    [[nodiscard]] bool VerificarImprimirCupomAberturaMesa(bool VerificarSeJaImprimiu);
    // Runs the gate over every table open or awaiting payment on the open day; "Não há dia aberto."
    // and false without one.
    [[nodiscard]] bool ImprimirRegVendaMesaAberta();

    // ---- Conference, reopening.
    // The conference: service charge, cover, parking, discount and people; the check printed; the
    // sale to "P" (or "F" with nothing to pay). bSair: the operator kept held products back.
    // Cupom (the keyboard screen's receipt, or null): takes the conference's block once it is stored.
    [[nodiscard]] bool FechatoParcial(const QString &ModoVenda, bool &bSair, bool pb_TrabIndiPgto = true,
                                      bool pb_AlteSituVend = true, bool pb_ConfTranAposFech = true, QStringList *Cupom = nullptr);
    // Reopens a conferred table (back to "A") and stores it, releasing the lock.
    [[nodiscard]] bool CancelarFechatoParcial(const QString &ModoVenda);
    // The payment of the table on the payment screen of the mode ("D" keyboard, "TS" touch; the
    // waiter terminal "T" stores it without one). TotalBruto: the items' gross; Acrescimo: the
    // additions; TxServico: the service charge when it is not among the additions. True when
    // paid; the sale is then stored (a failed store is told and dropped). RefaItemCupo: the
    // keyboard payment screen's receipt is rebuilt from the sale's items and its conference
    // (ExibCombFrac: combined items shown as fractions); otherwise the payment screen shows Cupom.
    // Cupom (the keyboard screen's receipt, or null): a paid sale's closing lines, emptied when
    // the payment was given up; a sale cancelled on the payment screen leaves it as it was.
    [[nodiscard]] bool FinalizarVenda(Currency TotalBruto, Currency Acrescimo, Currency TxServico, const QString &ModoVenda,
                                      bool RefaItemCupo = false, bool ExibCombFrac = true, QStringList *Cupom = nullptr);
    // Cancels the whole table after the question (a justification and a supervisor when the store
    // asks them); true when cancelled.
    // Cupom (the keyboard screen's receipt, or null): a line per item cancelled on a restaurant
    // printer, and the cancellation's block once the table is cancelled.
    [[nodiscard]] bool CancelarMesa(const QString &ModoVenda, QStringList *Cupom = nullptr);

    // ---- Transfers between tables.
    // Both work on the table loaded in this module, whose screen has just launched on it: the
    // visit's launches are stored first (the origin's lock is released with them), then both
    // tables are locked on the main component ("Registro bloqueado." when another terminal holds
    // one) and every row moves in that one transaction, committed at the end; a failure on the
    // way rolls it back and leaves both tables as they were after the launches were stored.
    // Refusals ("Mesa destino deve ser diferente da mesa origem.", an unknown destination, a
    // destination awaiting payment, ...) are told to the operator and change nothing. Afterwards
    // the module holds no table: the calling screen leaves the origin table.
    //
    // Moves the items of the loaded sale whose numbers are listed ("1,4,5"; the other items of a
    // combination or composition follow their listed item) to table MesaDestino, opening a sale
    // there when that table is free. SairMesa: the screen must leave the origin table (after a
    // move and after a failed lock or opening, not after a failed store of the launches). On
    // success iMesaDestinoAtual holds the destination.
    [[nodiscard]] bool TransferirItens(const QString &ListaItens, int MesaOrigem, int MesaDestino, int OrigVEN_CONTROLE,
                                       bool &SairMesa);
    // Moves the whole loaded table (sale iVenCtrlOrigem, table control number iVmeCtrlOrigem) to
    // table iMesaDestino when that one is free (the sale keeps its numbers), or joins it into the
    // destination's open sale after the question "A mesa destino está aberta. Deseja juntar as
    // mesas?" (the origin sale is then deleted). True when done.
    [[nodiscard]] bool TransferirMesa(int iMesaOrigem, int iMesaDestino, int iVenCtrlOrigem, int iVmeCtrlOrigem);
    int iMesaDestinoAtual = 0; // destination of the last item transfer

    // ---- Partial closing: see FechamentoParcialMesa (sale/table/FechamentoParcialMesa.h), which
    // works on this module: Abrir(touch, dDataVenda, iVEN_CONTROLE, iMES_CODIGO), the line
    // operations, then Confirmar; BaixaTotal() says the whole table was paid.

    // ---- Values of the last conference (for the screens and the payment).
    struct Conferencia
    {
        Currency Bruto, DescontoAutomatico, Servico, TotCouvert, TotEstaciona, Desconto;
        int QtdCouvert = 0, QtdVeiculos = 0, Pessoas = 0;
        Currency ValorIndividual;
        Currency APagar() const { return Bruto + Servico + TotCouvert + TotEstaciona - Desconto; }
    };
    const Conferencia &UltimaConferencia() const { return m_conferencia; }
    // The extra text of a table check on the restaurant printer: the additions and the amount to
    // pay, and the discount when there is one, on printer model 5 with additions; empty otherwise.
    static QString TextoConferenciaFiscal(int Modelo, const Conferencia &c);

    // Dialogs the rules need, filled by the screens at start; an empty one tells the operator.
    struct Telas
    {
        static constexpr const char *Registro = "TmdMesa::Telas";
        // People at the table; true when confirmed.
        Gancho<bool(const QString &ModoVenda, int &QtdCliente)> QtdCliente{Registro, "QtdCliente"};
        // Area of the table; true when confirmed.
        Gancho<bool(const QString &ModoVenda, QString &Area)> MesaArea{Registro, "MesaArea"};
        // Service charge of the conference (question mode): the charge set, 0 when refused.
        Gancho<void(const QString &ModoVenda, int TipoVenda, Currency Base, Currency &Taxa)> TaxaServMesa{
            Registro, "TaxaServMesa"};
        // Cover or parking ('C' / 'E'): the count and the total; true when confirmed.
        Gancho<bool(const QString &ModoVenda, QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &Total)>
            VlrAdicional{Registro, "VlrAdicional"};
        // Discount of the conference over the reference value; the total shown beside it; true with
        // the discount when confirmed.
        Gancho<bool(const QString &ModoVenda, Currency ValorReferencia, Currency ValorTotal, Currency &Desconto)> Desconto{
            Registro, "Desconto"};
        // Split bill: people and the share of each; true when confirmed.
        Gancho<bool(const QString &ModoVenda, Currency ValorTotal, Currency ValorCredito, int &Pessoas,
                    Currency &ValorIndividual)>
            PagtoInd{Registro, "PagtoInd"};
        // Waiter of the conference; true with the code and name.
        Gancho<bool(const QString &ModoVenda, int &GAR_CODIGO, QString &GAR_NOME)> SelecionarGarcom{Registro,
                                                                                                    "SelecionarGarcom"};
        // The four-way question about a table awaiting payment: 1 close, 2 reopen, 3 give up,
        // 4 partial closing.
        Gancho<int(const QString &Mensagem, bool Expandido, int Botao)> ConfFechMesa{Registro, "ConfFechMesa"};
        // The justification of a cancelled table: its code and text; true when chosen.
        Gancho<bool(int &JUS_CODIGO, QString &Texto)> Justificativa{Registro, "Justificativa"};
        static Telas &instancia();
    };
    // Neighbouring subsystems.
    struct Ganchos
    {
        static constexpr const char *Registro = "TmdMesa::Ganchos";
        // Production routing: the production rows of the items from the given item number.
        Gancho<bool(int VIT_NUMLANCTOInicial, bool Reenvio, const QDateTime &HoraInicio)> EnviarTRPporLancto{
            Registro, "EnviarTRPporLancto"};
        // Loyalty: the promotional coupons of a cancelled table given back.
        Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarVendaCupomFidelidade{Registro,
                                                                                        "CancelarVendaCupomFidelidade"};
        // Production of the conferred table: display rows and department tickets.
        Gancho<bool(bool EnviarTRP)> ProducaoConferencia{Registro, "ProducaoConferencia"};
        static Ganchos &instancia();
    };

    // The table as it stands stored before items go to the restaurant printer's table memory (a
    // new table stored so is deleted again when left without items); false when the store failed
    // (told).
    [[nodiscard]] bool GuardarAntesDaImpressora();

    static TmdMesa *instancia();
    static TmdMesa &criar(); // creates the global module when absent
    static void liberar();

private:
    bool m_novaSemItens = false; // opened in this visit and nothing launched yet
    // The new table was stored before its first item went to the restaurant printer: abandoned,
    // its stored rows go.
    bool m_gravadaNaImpressora = false;
    // The item about to be inserted, registered on the restaurant printer's table memory after its
    // intent was journalled; false when the printer refused (told).
    [[nodiscard]] bool registrarNaImpressora(const QString &CodigoProduto, Currency Qtde, int NumeroF, int Principal,
                                             const QString &VoObrigatoria, const QTime &Hora);
    // The item just inserted stored at once, and its intent cleared.
    void guardarItemImpresso();
    // Cancels the sale's live items on the restaurant printer's table, in order, each journalled and
    // stored; false at the first the printer refuses.
    [[nodiscard]] bool cancelarItensNaImpressora(const QString &Supervisor, QStringList *Cupom);
    void cupomConferido(QStringList &cupom, bool ExibCombFrac);
    Conferencia m_conferencia;
    [[nodiscard]] bool enviarProducao(int primeiroItem, bool roteado);
    [[nodiscard]] bool guardarVisita(const QString &mensagemErro, bool liberarEntrada = false);
    void abandonarMesa();
    void escreverConferencia(const Conferencia &c, const QTime &hora);
    // The table back to open: the conference's time and values cleared (and its waiter, when asked).
    void desfazerConferencia(bool semGarcom = false);
    [[nodiscard]] bool conferenciaFiscal(const Conferencia &c, const QTime &horaConferencia,
                                         std::optional<OperacaoJournal> &j);
};

extern TmdMesa *mdMesa;
