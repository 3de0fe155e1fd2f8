#pragma once
// The manual sale data module: the one paper invoice being typed afterwards on this terminal, as a
// sale of type 5 with its VENDAMANUAL row. Nothing of it reaches the database before the payment
// screen stores the sale: the sale row, the note row and the items stay pending in the central
// data module's record set and are written in one transaction (or not at all). The note's row is
// held in the main transaction from the opening on, so a note stored meanwhile by another
// terminal fails the opening.
// The screens read the receipt lines and labels kept here and register a refresh callback.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/db/ClientDataSet.h"
#include "core/journal/Untmd_journal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TmdManual
{
public:
    TmdManual();
    ~TmdManual();

    // ---- State of the note (all reset by InicializarVenda).
    bool bVendaAberta = false;
    bool bVendaAlterada = false;
    int iVEN_CONTROLE = 0;
    int iVMA_CTRLALEAT = 0; // shown on the keyboard preview: the sale number once it is open
    int iVMA_NUMERO = 0;
    QString sVMA_SERIE, sVMA_SUBSERIE;
    QDate dVMA_DTEMISSAO;
    int TipoVenda = 0; // the note's sale kind: 1 counter, 2 delivery, 3 table, 4 tab card, 0 not chosen
    int iVIT_NUMLANCTO = 1;
    int iVIT_NUMLANCTOF = 1;
    Currency vTotBruto;
    Currency vVEN_VLRDESCTO;
    Currency vVMA_ACRESCIMO;
    QString sVEN_SITUACAO;
    QString sVEN_NUMSERIE, sVEN_COO; // the fiscal coupon the note is tied to
    int iDOC_CODIGO = 0, iDOI_CODIGO = 0;
    QString sDOC_DOCUMENTO, sVEN_NOMECLI, sVEN_ENDERECOCLI, sVEN_DOTZID;

    // ---- Product being launched (filled by the caller or by CarregarProduto).
    int iPRO_CODIGO = 0, iPRO_CODIGOPRINCIPAL = 0;
    QString sPRO_CODBARRA, sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sPRO_IMAGEM;
    int iPNI_NIVEL = 0, iDPI_CODIGO = 0, iVIT_TRP = 0;
    Currency vPNI_VALOR, vPNI_VALORPO;
    bool bPRO_BALANCA = false, bPRO_QTDEFRACIONADA = false, bPRO_ACOMPANHAMENTO = false;
    bool bEtiqueta = false; // read from a scale label that carries its quantity
    bool bPegarPesoBalanca = false; // a weighed product without a label: its weight is read on the scale
    QString sALI_FISCAL;
    QString sVIT_OBSERVACAO;
    QString us_DesmVO;
    int iPRP_CODIGO = 0, iPPI_SEQ = 0;
    QDateTime dtVIT_HRPRODUCAOINI;

    // ---- What the screens show (kept here, drawn by the screens).
    Currency rQtdeAux = Currency(1);
    QStringList memCupom;   // keyboard receipt preview
    ClientDataSet cdsCupom; // touch receipt list
    QString lbNF, lbSubtotal, lbVlrTotal;
    std::function<void(const QString &ModoVenda)> aoAtualizarTela;

    // ---- Operations. ModoVenda "D" draws on the keyboard screen's state, "TS" on the touch one's.
    [[nodiscard]] bool NovaVenda(const QString &ModoVenda, const QDate &DataEmissao);
    // Ties the note to the fiscal coupon the customer got (printer serial and COO): written on the
    // open sale, or the sale opened with them; false when it could not be opened.
    [[nodiscard]] bool VincularCupom(const QString &serie, const QString &coo, const QString &ModoVenda, const QDate &DataEmissao);
    [[nodiscard]] bool InserirVdManual(int VEN_CONTROLE);
    void InicializarVenda(const QString &ModoVenda);
    // Looks the code up for a sale of type 5 and the note's kind into the product fields, with the
    // product's own tax rate in sALI_FISCAL (the screens let the operator change it). Qtde takes a
    // scale label's quantity. False after the look-up's own message, or after a refusal of the
    // note's launch rules (RegrasLancamento: the electronic invoice's product check, an accompaniment).
    // CorDe, CorAte: the colours of the sub-product picker's tiles (a loyalty product's group).
    [[nodiscard]] bool CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL = 0,
                                       const QString &CorDe = {}, const QString &CorAte = {});
    // Launches the loaded product; false when it was not launched by this call (a product that
    // composes by itself launches through its composition and gives false too).
    [[nodiscard]] bool LanctoItem(Currency &rQtde, int PRO_CODIGO, const QString &ModoVenda, Currency fQtde);
    [[nodiscard]] bool InserirItem(const QString &ModoVenda, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL = 0,
                                   const QString &VIT_VOOBRIGATORIA = {});
    // The payment screen of the mode, then the store of what it closed. True when sold.
    [[nodiscard]] bool FinalizarVenda(const QString &ModoVenda, Untmd::TTransacao tTransacao = Untmd::trNone);
    // A note without items tied to a fiscal coupon: stored at value zero. True when stored.
    [[nodiscard]] bool FinalizarVendaZerada(const QString &ModoVenda);
    // True when number, series and sub-series are free; otherwise the operator has been told.
    [[nodiscard]] bool ConsVendaManual(int NroOrdem, const QString &Serie, const QString &Subserie);
    [[nodiscard]] bool CancelarVendaManual(const QString &ModoVenda);
    void AtualizarTipoVendaSite();
    // The note's sale kind changed by a screen: kept, written to the open note and its items.
    void AlterarTipoVenda(int Tipo);
    // The consumer of the note: kept, and written to the open sale's row.
    void AlterarConsumidor(int DOI_CODIGO, const QString &Documento, const QString &Nome, const QString &Endereco);
    // The consumer's loyalty-card number: kept, and written to the open sale's row.
    void AlterarDotz(const QString &Numero);
    // True when the coupon belongs to another note (told when ExibirMensagemErro).
    [[nodiscard]] bool CupomVinculadoNF(const QString &VEN_NUMSERIE, const QString &VEN_COO, bool ExibirMensagemErro);
    [[nodiscard]] bool VendaPossuiItens();
    // Recomputes the gross total from the items not cancelled (after deletions).
    void RecalcularTotal();
    // After the note's items changed (a launch, a deletion, a composition, a combination): the
    // automatic combos, kept with the note until it is paid, and the total again.
    void VerificarCombos();

    // The touch receipt's deletion marks: all set or all cleared.
    void MarcarItensExclusao(bool marcar);
    // Cancels the items marked on the touch receipt (they stay in the note marked cancelled, and
    // go to the database with it); the marks are cleared. True when an item was cancelled.
    [[nodiscard]] bool ExcluirItensMarcados(const QString &ModoVenda);

    // The items of the loaded sale redrawn on the screens (after a deletion).
    void RedesenharCupom(const QString &ModoVenda);
    static QString ValorTela(Currency v);

    // What the screens do for the module.
    struct Ganchos
    {
        static constexpr const char *Registro = "TmdManual::Ganchos";
        // The composition dialog of the mode for a product that composes by itself; true when confirmed.
        Gancho<bool(int PRO_CODIGO, const QString &ModoVenda)> ComposicaoAutomatica{Registro, "ComposicaoAutomatica"};
        // The same for a guided step's product, within the guided sale: the step's mandatory flag,
        // the guided sale's main item and the quantity (given back as the screen left it); the
        // product the composition launched, nullopt when it was left.
        Gancho<std::optional<int>(int PRO_CODIGO, const QString &ModoVenda, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL,
                                  Currency &Qtde)>
            ComposicaoPasso{Registro, "ComposicaoPasso"};
        // The rate of an item launched without its screen (a guided-sale step): confirmed or typed
        // in the tax-rate dialog; false when the operator cancelled.
        Gancho<bool(QString &Aliquota, const QString &Produto, const QString &Unidade)> ConfirmarAliquota{Registro,
                                                                                                      "ConfirmarAliquota"};
        // The promotional coupons: the programme takes manual notes (with Automatico, its coupon
        // screen opens by itself); the option products of the coupons typed (0 for none); the
        // coupons moved into the open note (or parked without one).
        Gancho<bool(int TipoVenda, bool Automatico)> UtilizaProgramaFidelidade{Registro, "UtilizaProgramaFidelidade"};
        Gancho<QList<int>()> ProdutosCupons{Registro, "ProdutosCupons"};
        Gancho<void(bool VendaAberta, int VEN_CONTROLE)> TransferirCupons{Registro, "TransferirCupons"};
        // The coupon entry screen for the note (0 before it opens).
        Gancho<void(int VEN_CONTROLE)> AbrirCupons{Registro, "AbrirCupons"};
        static Ganchos &instancia();
    };
    static Ganchos &ganchos();

    // The option products of the promotional coupons typed for the note, launched (the note
    // opened first when needed; the rate the product's own), then the coupons kept with it. True
    // when some coupon was processed.
    [[nodiscard]] bool LanctoItemProgFidelidade(const QString &ModoVenda);

    static TmdManual *instancia();
    static TmdManual &criar();
    static void liberar();

    // The guided sale of the product just launched, worked off step by step; false when it was
    // cancelled (its items undone). The steps follow the item VIT_NUMLANCTOPRINCIPAL (0: the item
    // just inserted).
    [[nodiscard]] bool ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL = 0);

private:
    void atualizarTela(const QString &ModoVenda);
    void desfazerAbertura();
    void escreverConsumidor();
};

extern TmdManual *mdManual;
