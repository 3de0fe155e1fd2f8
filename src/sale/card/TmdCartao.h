#pragma once
// The tab-card data module: the card this terminal is working on (its number, control numbers,
// running totals, fees and the product being launched) and the card rules: what a valid card
// number is, how a card's open sale is found and held, how control numbers are given out, the
// opening of a card's sale, its items, its conference, its closing and its cancelling.
//
// A card is held by an uncommitted update (or insert) of its CADCARTAO row on transaction
// component 5, which never waits: a second terminal is refused at once. The database also keeps
// one open sale per card number (CARTAOABERTO, filled by triggers), so two terminals that raced
// past the lock still cannot both store an open sale of one card.
// Card numbers are whole numbers: a typed text with a separator or an exponent is refused.
// Dialogs are reached through TmdCartao::Telas, filled by the card screens (tests fill them from a
// script); production, the turnstile and the department tickets through TmdCartao::Ganchos.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "sale/model/FidelidadeVenda.h"

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

class OperacaoJournal;
struct EntradaFinalizaVenda;
struct tFinalizadores;
struct ResultadoFinalizaVenda;

class TmdCartao
{
public:
    TmdCartao();

    // ---- The current card.
    qint64 rCAR_CODIGO = 0;
    int iVEN_CONTROLE = 0;
    int iVCA_CONTROLE = 0;
    int iVCA_CONTROLEPAF = 0;
    int iPDV_TIPOVENDASITE = 0;
    int iCLI_CODIGO = 0;
    int iCLI_CODIGO_VDCARTAO = 0;
    QString sCLI_NOME, sCLI_FONE;
    QString sVEN_SITUACAO = QStringLiteral(" ");
    QString sVCA_AREA;
    QDate dDataVenda;
    QTime dtVCA_HRABERTURA;
    int iGAR_CODIGO = 0;
    int iVIT_NUMLANCTO = 1;
    int iVIT_NUMLANCTOF = 1;
    int iPOR_CODIGO = 0;
    int iVCA_QTDMESA = 0, iVCA_QTDECLI = 0, iVCA_QTDCOUVERT = 0, iVCA_QTDVEIC = 0;
    int iDOC_CODIGO = 0, iDOI_CODIGO = 0;
    QString sDOC_DOCUMENTO, sVEN_NOMECLI, sVEN_ENDERECOCLI, sVEN_DOTZID;
    QString sVEN_CF, sVEN_COO, sVEN_CCF, sVEN_NUMSERIE, sVEN_DATAECF;
    // The coupon mark an open card's sale is stored with: "S" while the coupon its first item
    // opened is open on the printer with its items, blank otherwise. Storing the card blank while
    // that coupon is open would have its closing open a second coupon, which the printer refuses.
    [[nodiscard]] QString CupomGuardado() const { return sVEN_CF == QLatin1String("S") ? sVEN_CF : QStringLiteral(" "); }
    Currency vTotBruto, vVEN_VLRDESCTO, vVEN_VLRTOTAL;
    Currency vVCA_VLRPORTARIA, vVCA_VLRCONSUMACAO, vVCA_CONSUMACAOREAL, vVCA_TOTMESA, vVCA_VLRTXSERV, vVCA_TOTCOUVERT,
        vVCA_TOTESTACIONA;
    Currency vCarSecVCA_CONSUMACAOREAL, vCarSecVCA_VLRPORTARIA, vCarSecVCA_VLRTXSERV;

    // ---- The product being launched (filled by CarregarProduto or by the caller's look-up).
    int iPRO_CODIGO = 0, iPRO_CODIGOPRINCIPAL = 0, iPNI_NIVEL = 0, iDPI_CODIGO = 0, iVIT_TRP = 0;
    QString sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sPRO_CODBARRA, sALI_FISCAL, sVIT_OBSERVACAO, us_DesmVO;
    Currency vPNI_VALOR, vPNI_VALORPO;
    bool bPRO_BALANCA = false, bPRO_QTDEFRACIONADA = false;
    bool bPRO_ACOMPANHAMENTO = false; // sold only with another product, never by itself
    bool bPegarPesoBalanca = false;   // a weighed product without a label: its weight is read on the scale
    bool bEtiqueta = false;            // the code was a scale label: the quantity came with it
    int iPRP_CODIGO = 0, iPPI_SEQ = 0;
    Currency rQtdeAux = Currency(1);
    QDateTime dtVIT_HRPRODUCAOINI; // production start of the card's launches; invalid: not yet

    // ---- Flags.
    bool bSistemaECF = false; // card sales of this terminal go to the fiscal printer (set by the screens)
    // The keyboard card screen's receipt preview (mode "D"), handed in by the screen: the closing
    // adds the totals before the payment screen (which shows it) and the payment block after it,
    // and takes its lines out again when it fails; the cancelling adds the cancellation.
    QStringList memCupom;
    bool bPrimeiroProduto = true, bVendaAberta = false, bAlterado = false, bModoLancto = false, bAlteradoCodigo = false;

    // ---- Settings read at creation, and the screens' copies used by the fees.
    bool bCFG_CARTXSERV = false, bCFG_CARTXSERVPERG = false, bCFG_CARALTERARTXSERV = false,
         bCFG_CARALTERARTXSERVFECHATO = false, bCFG_CARAREA = false, bCFG_CARJUNCAOENTRARFECHATO = false,
         bCFG_CARDESCTO = false;
    QString sCFG_CARAREATIPO, sCFG_CARAREALEGENDA;
    QString sCFG_CARPORTARIA, sCFG_CARCONSUMAPERG;
    Currency vCFG_CARVLRCONSUMA, vCFG_CARVLRMESA;
    // Copies the fee settings the card screens load when they open.
    void CarregarConfiguracoesTela();

    // ---- Validation of a typed card number.
    [[nodiscard]] bool ValidarCartao(const QString &CAR_CODIGO, bool ValidarCartaoAberto, bool ValidarCartaoAbertoCliente);
    [[nodiscard]] bool ValidarDigitoVerificadorCartao(const QString &StrCartao, qint64 &Cartao);
    [[nodiscard]] bool PermitirSequenciaCartao(const QDate &CAI_DATA, qint64 CAR_CODIGO);
    qint64 ProximoCartaoSequencial(const QDate &CAI_DATA);
    [[nodiscard]] bool CartaoInativo(qint64 CAR_CODIGO);
    QString ConsSituacaoCartao(qint64 Cartao);

    // ---- Look-ups of card sales.
    [[nodiscard]] bool ConsAberturaUnica(const QDate &CAI_DATA, qint64 CAR_CODIGO);
    [[nodiscard]] bool ConsCartaoAberto(qint64 CAR_CODIGO);
    [[nodiscard]] bool VerificarCartaoAberto(const QDate &CAI_DATA, qint64 CAR_CODIGO);
    [[nodiscard]] bool VerificarCartaoAbertoCliente(const QDate &CAI_DATA, qint64 CAR_CODIGO);
    qint64 CartaoPrincipal(const QDate &CAI_DATA, int VCA_CONTROLE_PRINCIPAL);

    // What ConsVendaCartao found and hands back (the module's fields are filled too).
    struct VendaCartaoConsultada
    {
        QDate CAI_DATA{};
        qint64 CAR_CODIGO = 0; // the main card's number when a joined card was typed
        int VCA_CONTROLE = 0;
        int VEN_CONTROLE = 0;
        QString VEN_SITUACAO{};
        QString VCA_AREA{};
        QTime VCA_HRABERTURA{};
        Currency VEN_VLRBRUTO{}, VEN_VLRDESCTO{}, VEN_VLRTOTAL{};
    };
    // Finds the card's sale (a joined card leads to its main card) on the open days and holds it:
    // its joined cards first, then the card itself. VEN_SITUACAO empty: any open sale, or a free
    // card. False (fields cleared) when a lock was refused or the situation asked was not found.
    // VEN_CONTROLE above 0 (with a situation asked): that sale of the card, not its latest.
    [[nodiscard]] bool ConsVendaCartao(VendaCartaoConsultada &Venda, qint64 CAR_CODIGO, const QString &VEN_SITUACAO,
                                       bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo, int VEN_CONTROLE = 0);

    // ---- Locks (component 5, no wait).
    // VCA_CONTROLE_PRINCIPAL: in cash-server mode, the control number of the card sale the cash
    // terminal joined this card under (0 none); that main card's situation there decides.
    [[nodiscard]] bool ConsTravaCartao(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo,
                                       int VCA_CONTROLE_PRINCIPAL = 0);
    [[nodiscard]] bool IncluirCartao(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado);
    [[nodiscard]] bool TravaCartoesSecundarios(const QDate &CAI_DATA, int VCA_CONTROLE, bool ExibirMsgRegBloqueado);
    // Ends the card's hold without storing: components 1 and 5 rolled back (a card typed over, a
    // screen left); a card row inserted by this hold disappears with it.
    void LiberarCartao();
    // Leaves the card stored: what is pending applied, components 1 and 5 committed (the card's new
    // row with them); a failed store is told and dropped. With ImprimirTickets, the department
    // tickets of the items not yet printed follow, from the sale as stored (a card left on a sale
    // screen).
    void SairCartao(bool ImprimirTickets = false);
    // The same, telling whether the card's sale was stored (false: the failure was told, the
    // changes dropped and the card let go).
    [[nodiscard]] bool SairCartaoGravado(bool ImprimirTickets);

    // ---- Customer binding and activation.
    void BuscarClienteRelacionadoCartao(const QString &sCARTAO, qint64 &rCARTAO);
    void ObterDadosCliente();
    [[nodiscard]] bool AtivarInativarCartao(const QString &ModoVenda, const QString &sCARTAO, QChar cOper,
                                            const QString &sMotivo, const QDate &sData);

    // ---- Control numbers.
    [[nodiscard]] bool ControleDisponivel(int VCA_CONTROLE);
    int ObterProximoControle(const QDate &CAI_DATA, bool GerarControle);
    // Takes the next free number by its unique insert into VENDACARTAOAUX, committed at once; 0 when
    // the insert failed for another reason than a taken number (told by the database layer).
    int ReservarControle();
    void MudarControle(const QDate &CAI_DATA);

    // ---- Opening.
    void InicializarVenda(const QString &ModoVenda);
    QString CartaoProposto() const { return m_cartaoProposto; } // the next card number the screens offer
    // GravarJunto: rows of the caller stored in the same commit as the new sale (false undoes it).
    [[nodiscard]] bool NovaVenda(const QString &ModoVenda, const std::function<bool()> &GravarJunto = {});
    int InserirVdCartao(qint64 CAR_CODIGO, const QString &VCA_AREA, QTime &VCA_HRABERTURA, int CLI_CODIGO, int VCA_QTDECLI);
    [[nodiscard]] bool AbrirVendaCartao(const QDate &CAI_DATA, int VEN_CONTROLE);
    void PegarInformacoesAdicionais(const QString &ModoVenda);
    void AlterarQtdeCliente(const QString &ModoVenda);
    void AlterarQtdeCliTabela(int VCA_QTDECLI);
    [[nodiscard]] bool AlterarPortaria(const QDate &CAI_DATA, int POR_CODIGO, Currency POR_VALOR);
    // The area typed on a card screen: kept in sVCA_AREA and, on an open card, written to its card
    // row (at most 10 characters), the card marked changed.
    void AlterarArea(const QString &Area);
    // The sale whose department tickets the production run prints: the card's open sale, else the
    // one it stored last (the run reads the sale as stored).
    struct VendaTickets
    {
        QDate CAI_DATA;
        int VEN_CONTROLE = 0;
    };
    VendaTickets vendaTickets() const;

    // ---- Launching.
    // AliquotaNaConsulta false: the screen's launch rules look the tax code up at their own step.
    // CorDe, CorAte: the colours of the sub-product picker's tiles (a loyalty product's group).
    [[nodiscard]] bool CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL = 0,
                                       bool AliquotaNaConsulta = true, const QString &CorDe = {}, const QString &CorAte = {});
    [[nodiscard]] bool InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde,
                                   int VIT_NUMLANCTOPRINCIPAL = 0, const QString &VIT_VOOBRIGATORIA = {},
                                   const QString &ps_ResgQuirm = QStringLiteral("N"), const QString &ps_EspeProd = {});
    // The launch asks no invoice check of the product (the screens' launch rules do, where their
    // path gives it). The waiter terminal ("TG") launches as its own window does: the card's sector
    // of sale type 4 with no sector question and no tickets at each launch (they print as the card
    // is left). A product that composes by itself goes to ComporAutomatico in the card screens'
    // modes ("TS", "D") and is not launched in any other; the answer is false either way.
    // ModoObservacao: the mandatory observation's mode (empty: ModoVenda).
    [[nodiscard]] bool LanctoItem(int PRO_CODIGO, const QString &ModoVenda, Currency fQtde,
                                  const QString &ps_ResgQuirm = QStringLiteral("N"), const QString &ps_EspeProd = {},
                                  const QString &ModoObservacao = {});
    // The guided sale of a main item (its steps asked one by one, each launching items tied to it);
    // false when it was cancelled, the main item staying launched. VIT_NUMLANCTOPRINCIPAL: the main
    // item's number (a composition's main item); 0: the item just inserted.
    [[nodiscard]] bool ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, Currency Qtde, const QString &ps_EspeProd = {},
                                           int VIT_NUMLANCTOPRINCIPAL = 0);
    // The open card screen's automatic composition (filled by the touch and keyboard card screens
    // while they are open): true when the composition launched the product.
    std::function<bool(int PRO_CODIGO)> ComporAutomatico;
    // A guided step's product that composes by itself, composed on the screen that is open (filled
    // by it): the product, the step's mandatory flag, the guided sale's main item and the quantity
    // (given back as the screen left it); the product the composition launched, nullopt when it was
    // left. Empty: the step's product goes in without its composition.
    std::function<std::optional<int>(int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde)> ComporPasso;
    void ProximoNunLancto(const QDate &CAI_DATA);
    // Items launched or cancelled outside the item insert (composition, combination, deletion):
    // the gross read again from the items, the conference reopened, the sale stored at once as
    // every launch is. False when storing failed (told by the record set's apply).
    [[nodiscard]] bool GravarItens();
    // The items from that launch number on sent to the production displays (the hook).
    [[nodiscard]] bool EnviarProducaoItens(int PrimeiroItem);
    // The department tickets of the new items when the store prints them at each launch.
    void ImprimirTicketsLancto();

    // ---- Loyalty (the tables' steps, on the card).
    // With a list, the prizes redeemed, as (product, quantity in thousandths); without one, the
    // option products of the promotional coupons typed for the card, the coupons then moved into
    // the card's sale (opened by the first of them) and consumed. True when there were coupons.
    [[nodiscard]] bool LanctoItemProgFidelidade(const QString &ModoVenda, const QList<QPair<int, int>> *p_ProdsResg = nullptr);
    // The touch screens' entry of a card: the programme's consumer of an open card, then the
    // coupon screen when the programme opens it by itself for cards, and the coupons' products.
    void FidelidadeEntrada(const QString &ModoVenda);
    // The coupon screen again for the card as it stands (its payment was not taken), when the
    // programme opens it by itself for cards, and the coupons' products.
    void CuponsFidelidade(const QString &ModoVenda);
    // The coupon tile: the coupon screen for the card as it stands, and the coupons' products.
    void CuponsGrupo(const QString &ModoVenda);
    // The coupons typed for the card and not launched, dropped as the visit ends.
    static void LimparCuponsFidelidade();
    // The programmes' consumers identified on a card that has no sale yet (its first visit): written
    // on the card's sale as its first launch opens it; dropped with the card left unopened.
    QList<FidelidadeVenda::MarcaFidelidade> m_marcasFidelidade;

    // ---- Fees, closing and cancelling.
    // The fees of the card asked in order (service charge, entrance, minimum consumption, table,
    // cover, parking); false when the entrance dialog was refused. Conferencia: the conference's
    // variant (no service-charge or entrance dialog on the waiter terminal, the entrance replaced).
    [[nodiscard]] bool PerguntarTaxas(const QString &ModoVenda, bool Conferencia);
    Currency CalcTotProdutoCartaoPrincipal();
    [[nodiscard]] bool ValidarAliquotaProdutosVdCartao();
    // Mode "AA" (the self-service closing station): no screen; the card's total goes to the open
    // account of the card's customer (iCLI_CODIGO) under the store's account payment method, and
    // a blocked customer's card is refused. A fiscal printer's refusal is left in iERROECF.
    [[nodiscard]] bool FinalizarVenda(const QString &ModoVenda, bool ClienteBloqueado = false);
    void AtualizarValoresVendaCartao(const QDateTime &VCA_HRFECHATO);
    // After items of the open main card were deleted: the joined card whose sale the items came
    // from (VEN_CONTROLEORIGEM) gets its service charge and consumption complement worked out
    // again on what is left of its items; Todos (every item gone): every joined card loses its
    // charge and owes its whole minimum consumption. Written in the main transaction, committed by
    // the caller; false when the database refused (told by its layer).
    [[nodiscard]] static bool AtualizarValoresExcItem(bool Todos, int VEN_CONTROLEORIGEM);
    [[nodiscard]] bool CancelarCartao(const QString &ModoVenda, QString sUSU_NOMEAut = {});

    // ---- Cash-server mode (CFG_CARTRABSERVIDORCAIXA): the card terminal closes its copy of the
    // sale with its default payment method and hands the sale to the cash server, where the
    // customer pays. True when handed over, and also when a check of the cash server ended it
    // cancelled (the screen starts a new card); false when the payment method is missing, the
    // receipt or the payment row failed.
    [[nodiscard]] bool FinalizarCartaoTerminal();
    // The open sale, as stored, handed to the cash server under its open cash register.
    [[nodiscard]] bool TransferirVendaServidorCaixa(int PDV_CODIGOsrvCx, int CAI_ABERTURAsrvCx);
    // The cards joined on the cash server to this card's open sale there are held there (its
    // component 5) as they are here; VCA_CONTROLE_PRINCIPAL gets that sale's card-sale number (0:
    // the card has no open sale there). False when the cash server cannot be reached or a card is
    // held by another terminal (every lock of both sides then let go).
    [[nodiscard]] bool VerificaTravaCartoesSecundariosServidorCaixa(qint64 CAR_CODIGO, int &VCA_CONTROLE_PRINCIPAL);
    [[nodiscard]] bool TravaCartoesSecundariosServidorCaixa(const QDate &CAI_DATA, int VCA_CONTROLE, bool ExibirMsgRegBloqueado);

    // ---- Turnstile command files (CFG_TRABCATRFIT): the open card and its joined cards released
    // or blocked; false when a file could not be written (told).
    [[nodiscard]] bool LiberarCartaoCatraca();
    [[nodiscard]] bool BloquearCartaoCatraca();

    // ---- Conference.
    [[nodiscard]] bool EmitirConferenciaCartao(const QString &ModoVenda);

    // Dialogs the rules need, filled by the card screens; an empty one tells the operator.
    struct Telas
    {
        static constexpr const char *Registro = "TmdCartao::Telas";
        // Customers on the card; true when confirmed.
        Gancho<bool(const QString &ModoVenda, int &QtdCliente)> QtdCliente{Registro, "QtdCliente"};
        // The additional information: caption, kind ("X" text, "N" number), not-null; true when confirmed.
        Gancho<bool(const QString &ModoVenda, const QString &Legenda, const QString &Tipo, bool NaoNulo, QString &Texto)>
            InformacaoAdicional{Registro, "InformacaoAdicional"};
        // The service charge over the base value.
        Gancho<void(const QString &ModoVenda, int TipoVenda, Currency Base, Currency &Taxa)> TaxaServico{Registro,
                                                                                                        "TaxaServico"};
        // Entrance kind and value; true when chosen.
        Gancho<bool(const QString &ModoVenda, int &POR_CODIGO, Currency &POR_VALOR)> Portaria{Registro, "Portaria"};
        // Table, cover or parking ('M', 'C', 'E'): the quantity and the total; true when confirmed.
        Gancho<bool(const QString &ModoVenda, QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &Total)>
            VlrAdicional{Registro, "VlrAdicional"};
        // The sale sector; true when chosen.
        Gancho<bool(int &Setor)> SetorVenda{Registro, "SetorVenda"};
        static Telas &instancia();
    };
    // Neighbouring subsystems.
    struct Ganchos
    {
        static constexpr const char *Registro = "TmdCartao::Ganchos";
        // Production routing: the production rows of the items from the given item number.
        Gancho<bool(int VIT_NUMLANCTOInicial, bool Reenvio, const QDateTime &HoraInicio)> EnviarTRPporLancto{
            Registro, "EnviarTRPporLancto"};
        // The department tickets of the items not yet printed.
        Gancho<void()> ImprimirDepto{Registro, "ImprimirDepto"};
        // The finish times the production displays wrote, copied into the sale's items.
        Gancho<void(int VEN_CONTROLE, const QDate &CAI_DATA)> AtualizarHoraFinalProducao{Registro, "AtualizarHoraFinalProducao"};
        // The turnstile database: the cards blocked (at opening) or released (closed, cancelled: the
        // card and those joined under it), in one exchange.
        Gancho<bool(const QStringList &Cartoes, bool Bloquear, bool ExibirMSG)> MudarEstadoCatraca{Registro,
                                                                                                   "MudarEstadoCatraca"};
        static Ganchos &instancia();
    };

    static TmdCartao *instancia();
    static TmdCartao &criar(); // creates the global module when absent
    static void liberar();

private:
    QString m_cartaoProposto;
    VendaTickets m_ultimaVenda; // the sale stored last, for its department tickets
    [[nodiscard]] bool itensSemTicket() const; // items of a department or a display not sent yet
    void imprimirTickets();
    [[nodiscard]] bool travar(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo);
    void encerrarCartao(); // the sale stored and closed in the module; the next card starts clean
    void limparCartaoAtual();
    void cancelarCupomAberto();
    [[nodiscard]] bool abrirCupomFiscal(const QString &ModoVenda);
    [[nodiscard]] bool enviarProducao(int primeiroItem, bool roteado);
    // The items of the sale in the record set that have no production start and are not held get
    // this one (the conference: the kitchen starts on them now).
    void iniciarProducaoItens(const QDateTime &inicio);
    // The conference reopened and the gross written into the sale row, applied and committed.
    [[nodiscard]] bool gravarBruto(Currency bruto);
    [[nodiscard]] bool mudarCatraca(bool Bloquear, const QStringList &cartoes);
    [[nodiscard]] bool cartoesDaVenda(QStringList &cartoes); // the card and those joined under it
    [[nodiscard]] bool comandoCatraca(bool Liberar);
    [[nodiscard]] bool situacaoJuntados(const QString &VEN_SITUACAO);
    void escreverTaxas(bool preFechado);
    void lerTaxasDaLinha();
    [[nodiscard]] bool guardarCartao(bool liberarEntrada);
    // Homologation set-up and an open sale whose items come to nothing.
    bool homologacaoZerada() const;
    // That sale's coupon printed and cancelled at once (journalled) and the sale cancelled in the
    // record set; false when the printer refused, the card then put back open with no fees.
    [[nodiscard]] bool cancelarCupomHomologacao();
    [[nodiscard]] bool conferenciaFiscal(std::optional<OperacaoJournal> &j);
    // The self-service closing's payment: the whole amount on the customer's account.
    [[nodiscard]] ResultadoFinalizaVenda fecharNaContaCliente(const EntradaFinalizaVenda &entrada);
    void cancelarVendaTerminal();
    // Whether the sale in the record set has an item not cancelled.
    bool temItensLancados() const;
    // The cash-server closing's own copy: fees, values and terminal stored, its coupon (fiscal,
    // journalled) or receipt, its payment row; false when the printer or the database refused.
    [[nodiscard]] bool fecharCopiaTerminal(int finalizador, const QString &nome, const QString &ecfDescricao);
    [[nodiscard]] bool cupomFiscalTerminal(const tFinalizadores &pagamento);
    // The sale's fiscal mark (`VEN_CF`), in the database and in memory.
    [[nodiscard]] bool marcarVendaFiscal(int loja, const QDate &data, int controle, const QString &cf);
    // The coupon the terminal closing printed, cancelled under the cancellation's journal.
    [[nodiscard]] bool cancelarCupomTerminal();
    // The footer of a card's coupon closed without the payment screen (terminal: with the card's line).
    QStringList rodapeCupomCartao(bool terminal);
    // What the cash server holds of the open sale (a hand-over the terminal did not close) taken
    // back there, asking again while it cannot be reached; false when it was not.
    [[nodiscard]] bool cancelarNoServidorCaixa();
    // The items' production after a cash-server closing (handed over or cancelled).
    void producaoTerminal(int VEN_CONTROLE, const QDate &CAI_DATA);
    // The card's own row held on the cash server too (cash-server mode).
    [[nodiscard]] bool travarServidorCaixa(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo,
                                           int VCA_CONTROLE_PRINCIPAL);
    // The cash server's work and locks ended with the terminal's: committed or rolled back.
    void encerrarServidorCaixa(bool confirmar);
};

extern TmdCartao *mdCartao;
