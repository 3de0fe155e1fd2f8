#pragma once
// The touch payment screen's state and rules, without widgets: the sale's amounts as the screen
// keeps them, the payment-method list, the quick values, entering and removing payments, the
// payment summary (cdsFina) and the amount changes of the side keys. The screen shows what is
// kept here and calls these operations; messages and questions go through the prompt interface.
#include "core/Currency.h"
#include "core/journal/Untmd_journal.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "sale/finalize/EntradaFinalizaVenda.h"
#include "sale/finalize/RegrasDesconto.h"
#include "sale/model/TiposVenda.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A row of the payment-method list: a method of the store or a card kind of the card client.
struct ClienteModoVenda;

struct MetodoPagamento
{
    int FIN_CODIGO = 0;
    QString FIN_NOME{};
    QString FIN_CVALE{};
    QString FIN_EMITCVALE{};
    QString FIN_VALIDARTICKET{};
    int VAL_CODIGO = 0;
    QString FIN_TEF{};
    QString FIN_REDETEF{};
    QString FIN_AUTGERENTE{};
    QString FIN_DEBITO{};
    QString FIN_DADOSADICIONAIS{};
    QString ECF_DESCRICAO{};
    QString FIN_TIPOELETRONICO{};
    int FIN_PRIORIDADE = 0;
    int ADM_CODIGO = 0;
    int FNF_CODIGO = 0;
};

// The dialogs the payment entry opens; each unset one refuses (false) after saying it is missing.
struct DialogosPagamento
{
    std::function<bool()> autorizar;                                             // supervisor
    std::function<bool(Currency Valor, int &CVA_CODIGO)> validarContraVale;
    std::function<bool(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET)> validarTicket;
    std::function<bool(int MOE_CODIGOPadrao, Currency Saldo, int &MOE_CODIGO, Currency &vlrReal,
                       Currency &vlrMoedaEstrangeira)>
        moedaEstrangeira;
    // The cheque's bank data: the method text ("<code> - <name>"), the amount and the record (in-out).
    std::function<bool(const QString &sFinalizador, const QString &sValor, TDadosCheque &DadosCheque)> dadosCheque;
};

class PagamentoTouch
{
public:
    // ---- The payment-screen state.
    int iVEN_CONTROLE = 0;
    int iTipoVenda = 1;
    int iCodFinalizador = 0;
    int iNumFina = 1;
    Currency vVlrBruto, vVlrAcrescimo, vVlrDescto, vVlrDescSempre, vVlrCredito;
    Currency vVlrMesa, vVlrConsumacaoReal, vVlrPortaria;
    Currency vVlrTotal, vVlrPagar, vVlrDoacao, vVlrPago, vVlrTransfCtaCliente;
    // What approved card transactions granted (network discount) and added (cash withdrawal); they
    // reach the sale's totals once the card step ends, also after a later card was refused.
    Currency vVlrDescontoTEF, vVlrSaqueTEF;
    int iVCA_QTDMESA = 0;
    QString sVEN_NUMSERIE;
    bool bFinalizarCupFiscal = false;
    QStringList aMensagem;
    bool bPermiteDesconto = false;
    bool bVendaContaCliente = false;
    bool bHaviaPagamentos = false;
    bool bVendaCancelada = false;
    bool bFinalizando = false;
    bool bVendaConcluida = false;
    bool bPagamentoLancado = false;
    // The last refusal of a code or a payment sends the operator back to the code typed (kept and
    // selected) rather than to an empty code field or to the amount: the TEF rules, the NFC-e
    // association and the SAT limit.
    bool bVoltarAoCodigo = false;
    bool bMoedaEstrangeira = false;
    bool bAutoAtendimento = false;
    // The counter's direct closing pays without the screen: the closing asks no confirmation.
    bool bSemConfirmacao = false;
    bool bConfirmouTef = false;
    bool bProgArredondar = false;
    bool bArredondou = false;
    bool bTEFPendente = false;
    int iCLI_CODIGO = 0;
    QString sCLI_NOME;
    int iCLI_CODIGOCONTA = 0;
    QString sCLI_NOMECONTA;
    bool bFecharCtaCli = false; // the transfer settles the customer's account, which is then closed
    QString sCLI_CARTAO;        // tab-card number, given to the account-customer choice
    int iQtdeTEF = 0;
    QString sModoTEF;
    Untmd::TTransacao tTipoCartao = Untmd::trNone;
    int idioma = 1;
    // The sale-entry mode of the screen that pays ("TS" touch, "D" keyboard): the change check,
    // the drawer and the storing of the sale are told which screen they serve.
    QString sModoTela = QStringLiteral("TS");
    int gi_CodDescSele = 0;
    int iOrdemNF = 0; // paper invoice tied to the sale ("NF Manual"): number, series, sub-series
    QString sSerieNF, sSubSerieNF;
    Currency gr_VlrDescPreCad;
    QString gs_UsuAut;
    tFinalizadores rFinalizador;
    taFinalizadores aFinalizadores;
    Currency vSugestao1, vSugestao2, vSugestao3;
    static const std::vector<Currency> &aCedulas();

    // The caption of the chosen method (lbFinalizador); empty: none chosen.
    QString lbFinalizador;
    // The value field (ccyValor) as text, and whether the value entry is on.
    QString ccyValor;
    bool tecladoHabilitado = false;

    // The payment-method list (dsCadFinalizador).
    std::vector<MetodoPagamento> finalizadores;
    DialogosPagamento dialogos;
    // Asked by Enter and the foreign currency when the sale is paid: runs the closing.
    std::function<void()> aoFinalizar;

    // ---- Entry and set-up. False when the amounts are refused (ValidarValorTotal).
    [[nodiscard]] bool Preparar(const EntradaFinalizaVenda &e);
    // The keyboard screen's rules are in force (sModoTela "D").
    bool telaTecladoAtiva() const { return telaTeclado(); }
    // The customer of a tab-card or delivery sale into iCLI_CODIGO and sCLI_NOME (a tab card not
    // tied to customers: the customer registered with its number, the number kept in sCLI_CARTAO).
    void ClienteDaVenda();
    // The customer a transfer to a customer account proposes.
    ClienteModoVenda ClienteProposto() const;
    [[nodiscard]] bool CarregarFinalizadores();
    void VerificarPermiteDesconto();
    [[nodiscard]] bool ValidarValorTotal(Currency Bruto, Currency Acrescimo, Currency Desconto, bool Validar) const;
    // Rebuilds the summary cdsFina from the sale's payment rows (vVlrPago, iNumFina, iQtdeTEF).
    void ResumirPagamentos();

    // ---- Payment entry.
    // The row of the method list with the code; -1 when absent.
    int LinhaFinalizador(int FIN_CODIGO) const;
    // Choosing a method (tap on its tile): false when refused (message shown).
    [[nodiscard]] bool EscolherFinalizador(int linha);
    // The method typed by its code (keyboard screen, Enter in the code field): refused with its
    // message when the sale is already paid, the code is not a number or not a method of the sale,
    // or the card rules forbid it; otherwise the method is chosen as by EscolherFinalizador.
    [[nodiscard]] bool SelecionarCodigo(const QString &codigo);
    // A keypad key ("0".."9", ","): false when no method is chosen (message shown).
    [[nodiscard]] bool TeclaValor(QChar tecla, bool tudoSelecionado);
    // A key typed in the value field on the physical keyboard ("," for "." too), edited at the
    // caret over the selected characters [inicio, fim): false when refused (the text stays).
    // A digit is refused in the decimal part once two decimals exist, and in a full field; a
    // second "," is refused.
    [[nodiscard]] static bool TeclaDigitada(QString &texto, int inicio, int fim, QChar tecla);
    void CalcularValorSugestao();
    bool btValor2Habilitado() const { return !vSugestao2.isZero(); }
    // A quick-value key takes the small font (8 points) when its amount written out as a plain
    // number ("12345,67", no trailing zeros) is longer than 7 characters: the first key by the
    // amount due, the other two by their own amounts.
    static bool ValorLongo(Currency valor) { return valor.toString().size() > 7; }
    bool btValor3Habilitado() const { return !vSugestao3.isZero(); }
    // A quick-value key: the value field takes the amount and Enter follows. False when no method
    // is chosen (told; the screen then offers its methods).
    bool ValorRapido(Currency valor);
    // Enter: adds the payment; true when a row was added.
    [[nodiscard]] bool LancarPagamento();
    // Removes the payment row with that number, after the question; true when removed.
    [[nodiscard]] bool ExcluirPagamento(int VFI_NUMFINA);
    // "Limpar Formas Pagto": after the question, every payment goes.
    [[nodiscard]] bool LimparFormasPagto();
    // Undoes pending card transactions and removes every payment (also used by the closing).
    void CancelarFinalizadores();
    // Card transactions still open on the sale's card client are ended unconfirmed (with Arquivo,
    // also the file client's open operations when the TEF is dedicated).
    void DesfazerCartoesAbertos(bool Arquivo);
    // Foreign-currency payment, received in cash (method 1).
    [[nodiscard]] bool PagarMoedaEstrangeira();

    // ---- Amounts of the side keys.
    // The discount changed from `anterior` to vVlrDescto (the dialog confirmed it).
    void AplicarDesconto(Currency anterior);
    // The discount key: the reference value of the dialogs, then the registered discounts (when
    // the store works with them), else the item discount dialog (when the store discounts by item)
    // and the value discount dialog, each applied when confirmed. The free dialogs get the
    // reference, the total, the discount (in-out) and whether loyalty credit is redeemed; the
    // registered list gets its parameters (in-out) and the code chosen.
    using DialogoDesconto = std::function<bool(Currency Referencia, Currency Total, Currency &Desconto, bool ProgFide)>;
    using DialogoDescontoCadastrado = std::function<bool(SelecaoDesconto::Parametros &Parametros, int &DSC_CODIGO)>;
    struct DialogosDesconto
    {
        DialogoDescontoCadastrado cadastrado;
        DialogoDesconto porItem;
        DialogoDesconto porValor;
    };
    // With Resgate the loyalty credit of the consumer (at most gr_ValoDispResg) is taken as a
    // discount by value and kept in the sale's VEN_VLRRESGATEFIDELIDADE.
    void Desconto(const DialogosDesconto &d, bool Resgate = false);
    // A sale of a loyalty consumer starts with no credit redeemed; when the consumer has credit
    // and the operator wants it, the redemption runs. True when it was offered and accepted.
    [[nodiscard]] bool OferecerResgate(const DialogosDesconto &d);
    Currency ReferenciaDesconto();
    // Rounding donation ("Arredondar"); true when it rounded, the customer display then showing
    // the new amount due.
    [[nodiscard]] bool Arredondar();
    void DesfazerDoacao(bool perguntar);
    // The payment screen closes: a screen left without confirming gives back the donation, and a
    // sale not concluded keeps no payment row of this screen (the zeroed ones, or all of them when
    // it came with none).
    void EncerrarTela(bool confirmada);
    // Service charge of a table or tab card, from `antiga` to `nova`; false when refused.
    [[nodiscard]] bool AplicarTaxaServico(Currency antiga, Currency nova, bool porcentoNoBruto);
    // Whether this sale's service charge may be changed here (table and tab-card sales, by the store's settings).
    [[nodiscard]] bool TaxaServicoAlteravel() const;
    // The service-charge key: the dialog (sale type, gross total, charge in-out, change) returns the
    // new charge of the table sale, applied and stored on the table row when it differs. False when
    // nothing changed (a sale without a table row is told so).
    using DialogoTaxaServico = std::function<void(int TipoVenda, Currency TotBruto, Currency &VME_VLRTXSERV, bool Alteracao)>;
    [[nodiscard]] bool AlterarTaxaServico(const DialogoTaxaServico &dialogo);

    // "Transf. Conta Cliente": the rest of the sale charged to the account of the customer the
    // dialog returns (amount, code and name in-out, card number, sale type, settles the account).
    // True when the transfer is set and the closing must run.
    using DialogoContaCliente = std::function<bool(Currency VlrTransferencia, int &CLI_CODIGO, QString &CLI_NOME,
                                                   const QString &NRO_CARTAO, int TipoVenda, bool &bFecharCtaCliente)>;
    [[nodiscard]] bool TransferirContaCliente(const DialogoContaCliente &selecionar);
    // The loyalty (Dotz) number of the sale: the stored number, deciphered, goes to the dialog
    // (sale type, number in-out, sale control); a confirmed number is stored enciphered.
    using DialogoDotz = std::function<bool(int TipoVenda, QString &Numero, int VEN_CONTROLE)>;
    [[nodiscard]] bool RegistrarDotz(const DialogoDotz &dialogo);

    // The consumer's e-mail for the electronic invoice (code and address in-out); a confirmed one
    // goes into the sale.
    using DialogoEmail = std::function<bool(int &CEM_CODIGO, QString &CEM_DESCRICAO)>;
    [[nodiscard]] bool RegistrarEmail(const DialogoEmail &dialogo);

    // ---- What the screen's entry asks before the screen shows.
    struct DialogosAbertura
    {
        // The consumer identification of the closing's (document kind, document, name, address in-out).
        std::function<bool(int TipoVenda, int &TipoDoc, QString &Documento, QString &Nome, QString &Endereco)> identificarCliente{};
        DialogoDotz dotz{};
        // The keyboard screen's identification: as above, with the loyalty number in-out too, and
        // Identificar false asking only that number where the store runs the Dotz programme.
        std::function<bool(int TipoVenda, bool Identificar, int &TipoDoc, QString &Documento, QString &Nome, QString &Endereco,
                           QString &Dotz)>
            identificarClienteTeclado{};
        DialogoEmail email{};
        // The tab card's customer search (sale type, customer code in-out, phone, document out).
        std::function<bool(int TipoVenda, int &CLI_CODIGO, QString &CLI_FONE, QString &DOC_DOCUMENTO)> consultarCliente{};
        // The fan-club member's document (touch screen only): the start shown, the document
        // confirmed, none when the operator cancelled. Unset: the screen does not ask it.
        std::function<std::optional<QString>(const QString &Inicio)> numeroFidelidade{};
    };
    // The consumer of a table or tab-card sale and the Dotz number the store asks at once; what was
    // given goes into the sale. On the touch screen Exibir opens the identification and the Dotz
    // number has a dialog of its own; on the keyboard screen the identification always opens, with
    // Exibir as its identify-the-consumer flag, and its loyalty number is the sale's (none clears
    // it). The name identified, for the screen's consumer label, in NomeExibido.
    // The store's customer search for DialogosAbertura (touch or keyboard); an unregistered search
    // tells the operator and chooses nobody.
    static std::function<bool(int, int &, QString &, QString &)> ConsultaClientes(bool Touch);
    // A tab-card sale without a document starts from the one the card's module keeps.
    void IdentificarCliente(bool Exibir, const DialogosAbertura &d, QString &NomeExibido);
    // The identifications, the e-mail and the department tickets the settings ask for as the
    // screen opens (the tab card's customer, table and tab-card consumers, the Dotz number, the
    // NFC-e e-mail, the tickets printed before payment). NomeExibido as IdentificarCliente gives
    // it. False when the tab card's customer is mandatory and none was chosen: the screen is not
    // shown.
    [[nodiscard]] bool AbrirTela(const DialogosAbertura &d, QString &NomeExibido);
    // The fan-club member number of the sale (VEN_FIDID), asked while the chain's fan-club
    // programme is active and the sale holds no loyalty coupon; cleared otherwise.
    void NumeroFidelidade(const DialogosAbertura &d);
    // A member number as the identification shows it ("999.999.999-99").
    static QString FormatarNumeroFidelidade(const QString &digitos);

    // ---- What the screen shows.
    Currency Troco() const;
    Currency Restante() const; // still to pay (vVlrPagar - vVlrPago - vVlrTransfCtaCliente, not below 0)
    [[nodiscard]] bool ArredondarHabilitado() const;
    [[nodiscard]] bool ExisteTEF() const; // a card client object exists (the dedicated client or SiTef in use)
    // The store works with customer accounts: CFG_CTACLIENTE is not "N" (an unset one is not
    // "N" either). Both screens then show the transfer's caption and value and offer its key.
    [[nodiscard]] static bool TransferenciaContaCliente();
    static QString Moeda(Currency v, const QString &mascara = QStringLiteral(" ###,##0.00"));
    // The customer display with the amount due.
    void DisplayTotal() const;

private:
    void limparEntrada();
    void identificarTeclado(bool Identificar, const DialogosAbertura &d, QString &NomeExibido);
    // The consumer document the tab card's module keeps (empty for other sales).
    QString documentoCartao() const;
    // What an identification gave, into the sale: the document with its kind (2 for eleven
    // digits, else 1; TipoDoc above 0 replaces it when anything was given) and its registered code
    // (looked up under TipoConsulta, or that kind), the name and the address when given, and the
    // loyalty number enciphered (none clears it).
    void gravarIdentificacao(std::optional<int> TipoConsulta, int TipoDoc, const QString &Documento,
                             const QString &Nome, const QString &Endereco, const QString &Dotz);
    // A payment into the summary. The card operation and network of a new row are the method's
    // (with CFG_TEF on) unless `tef` gives them (a payment just entered, as its screen decides).
    void adicionarResumo(const MetodoPagamento *m, int codigo, const QString &nome, Currency valor, int numFina,
                         bool dedicado, const std::optional<std::pair<QString, QString>> &tef = std::nullopt);
    bool telaTeclado() const { return sModoTela == QLatin1String("D"); }
    const MetodoPagamento *metodo(int FIN_CODIGO) const;
};
