#pragma once
// The closing of a sale paid on the touch payment screen: the amount check, the consumer
// identification, the change, credit voucher or tip, the confirmation, the payment list and card
// transactions, the fiscal coupon (or the sale stored for the electronic invoice) with the sale
// totals, and the after-sale work. No widgets: the dialogs it opens are the screen's, handed in.
//
// Stores and devices follow the journal rule: the intent goes to the operation journal before the
// coupon is closed, the sale with its totals, payments and voucher is stored in one transaction
// after the printer closed the coupon, and the journal is cleared after the commit. A failure
// cancels the coupon and the sale; a crash is finished by the start-up recovery. With a card
// transaction waiting for its receipts that transaction is committed only once they printed and
// the card was confirmed: a card that does not stand leaves nothing of the closing stored, and a
// table or a tab card whose coupon opens at payment stays open for another payment.
#include "core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ClientDataSet;
class PagamentoTouch;
struct tFinalizadores;
struct RespostaCartao;
struct FinalizadorEscolha;

// The dialogs of the closing, handed in by the payment screens (and, for a closing without a
// screen, by their registration, TelasFinaliza::DialogosSemTela). An unset tip or pager dialog
// skips its step; an unset one of the others is told to the operator as not available.
struct DialogosFechamento
{
    // Consumer identification: document kind, document, name and address (in-out).
    std::function<bool(int TipoVenda, int &TipoDoc, QString &Documento, QString &Nome, QString &Endereco)> identificarCliente;
    // The mandatory customer search: the customer's code, name and document.
    std::function<bool(int TipoVenda, int &CLI_CODIGO, QString &CLI_NOME, QString &Documento)> consultarCliente;
    // The tip choice for an excess: true when answered, with whether it is a tip.
    std::function<bool(bool ContraVale, Currency Excesso, int Foco, bool &Gorjeta)> gorjeta;
    // Change in a foreign currency: the currency chosen (0: the local one) and its amount.
    std::function<bool(Currency Troco, int &MOE_CODIGO, Currency &Valor)> trocoMoeda;
    // The sale's additional information: "X" text, "N" number.
    std::function<bool(const QString &Legenda, const QString &Tipo, bool NaoNulo, QString &Resposta)> informacaoAdicional;
    // Set by the direct finalisation: true when the dialog above asks whatever the information's
    // type (the counter's keyboard box), false when only the types "X" and "N" of the touch
    // keyboards are asked. Unset, the payment screen decides: its touch keyboards on a touch
    // counter take "X" and "N" only, the keyboard screen and counter take every type.
    std::optional<bool> informacaoTodoTipo;
    // The pager handed to the customer.
    std::function<bool(int &PGE_CODIGO)> pager;
    // What the screen shows once the excess is decided: "Troco", "Contra-Vale" or "Gorjeta" and
    // the amount. Optional: a screen without that label leaves it unset.
    std::function<void(const QString &Rotulo, Currency Valor)> exibirExcedente;
    // The identified consumer's name, shown on the screen once the closing identified them and
    // wrote them on the sale (a screen may show the sale's document and name instead).
    // Optional, as above.
    std::function<void(const QString &Nome)> exibirCliente;
    // The registered card method of an approved card transaction's kind.
    std::function<bool(int TipoVenda, const QString &TipoEletronico, int &FIN_CODIGO, QString &FIN_NOME,
                       QString &ECF_DESCRICAO)>
        selecionarFinalizador;
};

class FechamentoTouch
{
public:
    enum class Resultado {
        Ficar,     // the screen stays open (refused, cancelled, not enough paid)
        Lancar,    // the typed value became a payment instead (Enter ran)
        Concluida, // the sale is closed
        Perdida,   // the sale was lost (bVendaCancelada set); the screen closes
    };

    FechamentoTouch(PagamentoTouch &p, const DialogosFechamento &d) : m_p(p), m_d(d) {}

    [[nodiscard]] Resultado Executar();

    // The coupon footer lines of the open sale (fiscal path), as the screen that closes it (sModoTela) prints them.
    QStringList RodapeCupom() const;
    // The electronic invoice's footer lines of the open sale.
    QStringList MontarRodapeNFCe() const;

    // What this closing worked out (read by tests and the screen).
    Currency VEN_TROCO, VEN_VLRCVALE, VEN_GORJETA;
    QString textoResultado;
    int CVA_CODIGO = 0;

    // The coupon number the card client is told for this closing.
    QString numeroCupomCartao() const;
    // The sale's additional information, asked as the sale type's settings say.
    void informacaoAdicional();

private:
    [[nodiscard]] bool identificarConsumidor();
    void identificarDelivery();
    // The notice for a sale without the consumer's document (both footers).
    QStringList mensagemSemCpf() const;
    // The citizenship programme's lines of the fiscal coupon, in the keyboard screen's forms with teclado.
    QStringList programaCidadania(int colunas, bool teclado) const;
    // The delivery order's customer data, printed at closing where the store asks.
    void dadosClienteDelivery();
    void identificarConsumidorOpcional(bool Forcado = false);
    [[nodiscard]] bool excedente(bool &gorjetaPossivel);
    void exibirExcedente(const QString &rotulo, Currency valor) const;
    // The consumer confirms the total on the PIN pad (the store asks, a card client runs, no
    // card payment of the credit operation, a counter sale outside the kiosk or an immediate tab card).
    bool confirmarNoPinPad() const;
    [[nodiscard]] bool pager();
    void numeroPedido();
    void montarFinalizadores();
    [[nodiscard]] bool transacoesCartao();
    void cartaoRegistrado(tFinalizadores &t);
    // After an approval: the network's discount and the cash withdrawal on the payment, the method
    // of the card brand, and the sums reaching the sale's totals once the card step ended.
    void ajustarValorCartao(tFinalizadores &t, Currency delta);
    void metodoDaBandeira(tFinalizadores &t, const QString &letra, const RespostaCartao &r);
    void trocarMetodo(tFinalizadores &t, const FinalizadorEscolha &escolha);
    void totaisCartao();
    void linhaCartao(const tFinalizadores &t, const RespostaCartao &r);
    [[nodiscard]] Resultado caminhoFiscal();
    // A tab card whose coupon is open on the printer with its items (opened at its first item).
    [[nodiscard]] bool cupomDoCartaoAberto() const;
    [[nodiscard]] Resultado caminhoNaoFiscal();
    [[nodiscard]] Resultado perderVenda(bool cancelarCupom, bool exibirMensagem, bool removerTaxa = false);
    // How the card's receipts, the held store and the card's confirmation ended.
    enum class FimCartao
    {
        Gravada,        // receipts printed and the sale stored (its card confirmed, or left to the settling at start)
        NaoImpresso,    // the receipts did not print (or no client answered): nothing stored, the card undone
        GravacaoFalhou, // printed, the store refused: nothing stored, the card undone
    };
    // The card receipts print, then the held store is committed, and only then is the card
    // confirmed: a card is never confirmed for a sale that was not stored.
    [[nodiscard]] FimCartao imprimirGravarConfirmar(bool vinculado);
    // The card receipts failed after the coupon closed; `antes` are the sale's record sets before
    // its store, which is held uncommitted until the card's answer.
    [[nodiscard]] Resultado cartaoNaoConfirmado(const std::vector<ClientDataSet> &antes);
    // Whether this closing's footer lists the imported pre-sales' order numbers, so that their
    // items' production end times are brought up to date with the sale's store.
    bool atualizaHoraFimProducao(bool fiscal) const;
    // The closing names the imported pre-sales' order numbers (and brings their production end
    // times up to date): the touch screen when CFG_BALPREVENDAIMPTRP is "P", the keyboard screen
    // when it is not; with no imported pre-sale, never.
    bool listaSenhasPreVenda(bool haPreVendas) const;
    // The sale mode module's fiscal-printer flag (the account receipt's kind).
    bool sistemaECFModo(bool fiscal) const;
    // Stores the sale; with `reter` the store stays uncommitted (see TMDVenda::EfetivarVenda).
    [[nodiscard]] bool gravarVenda(const QString &VEN_CF, bool reter = false);
    // A store held for the card receipts is given up: the sale's record sets go back to `antes`.
    void desfazerGravacao(const std::vector<ClientDataSet> &antes);
    // The payments entered on this screen leave a sale the lost closing leaves open.
    void descartarPagamentosDaTela();
    [[nodiscard]] bool reservarContaCliente();
    // The rounding donation once the sale is stored: its beneficiary, its receipt, and the
    // donation given up when the fiscal receipt failed and the operator says so.
    void doacao(bool fiscal);
    // The additional information asked at closing reaches the production rows sent at each launch.
    void informacaoAdicionalProducao();
    void aposVenda(bool fiscal);
    void imprimirCupomNaoFiscal();
    void producao();
    // The fee item and the tab-card charges (FechamentoTouch_taxa.cpp).
    [[nodiscard]] bool itemTaxa();
    void RemoverItemTaxa();
    [[nodiscard]] bool cobrancasCartao();
    [[nodiscard]] Resultado perderNaTaxa(bool removerTaxa);

    PagamentoTouch &m_p;
    const DialogosFechamento &m_d;
    bool m_deuNumeroPedido = false;
    int m_OIM_CONTROLE = 0;
    QString m_infLegenda, m_infResposta;
    bool m_pediuInformacao = false;
    bool m_producaoEnviada = false; // production went out before the electronic invoice
    Currency m_vlrDinheiroLiquido;
    QString m_cvaleECF, m_cvaleValor;
    QDateTime m_horaCVale;
};
