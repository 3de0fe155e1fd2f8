#pragma once
// The invoice data module: the follow-up operations on the NFC-e and CF-e SAT documents that did
// not end in a final state when their sale closed, and the ones the operator asks for later.
//
// - Contingency and pending documents: the documents issued offline ('O') are asked about and,
//   when the authority does not know them, sent again, in the order they were issued, each once;
//   the pending ones ('P': an authorisation or a cancellation without an answer) are asked about
//   and settled; the rejected ones ('R') are sent again.
// - A document's state asked of the middleware (Consultar) and recorded when it is final.
// - Cancellation of a document and voiding of number ranges, each with its justification.
//
// Journal first: a cancellation or a voiding writes its intent (NFCEOPERACAO) and commits it
// before the request goes out; the answer is recorded in one transaction with the sale's state,
// and that same transaction removes the intent. A start that finds an intent asks the middleware
// about the document (or the range's first number) and records what it says; it never sends the
// request again.
//
// Every message, question and picker goes through the shell's interfaces and the hooks below.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TMDCore;

namespace Nfce {
namespace Operacoes {
struct Intencao;
}

class TQfxNFCe;
class TNFe;

// One document of a contingency run: what was sent and what was not (with the reason).
struct NotaEnviada
{
    QDate DATA;
    int PDV = 0;
    int Abertura = 0;
    int Numero = 0;
    int Serie = 0;
    Currency Valor;
    bool Enviou = false;
    QString RetornoErro;
};

// One range of numbers to void, as typed.
struct TFaixaInutilizar
{
    QString gs_NotaInic;
    QString gs_NotaFina;
    QString gs_Serie;
    QString gs_Justificativa;
};

class TFaixasNFCeInutilizar
{
public:
    void LimparItens() { up_Itens.clear(); }
    int TotalItens() const { return int(up_Itens.size()); }
    void AddItem(const QString &ps_NotaInic, const QString &ps_NotaFina, const QString &ps_Serie,
                 const QString &ps_Justificativa)
    {
        up_Itens.push_back(std::make_unique<TFaixaInutilizar>(
            TFaixaInutilizar{ps_NotaInic, ps_NotaFina, ps_Serie, ps_Justificativa}));
    }
    // Null outside the list.
    const TFaixaInutilizar *RetoItem(int Index) const
    {
        return Index >= 0 && Index < TotalItens() ? up_Itens[size_t(Index)].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<TFaixaInutilizar>> up_Itens;
};

// What the range screen checks before it hands its ranges back. `faixa`: a range (else a list of
// numbers, one a line). The ranges go into `lista`; on a failure, false with the warning's text
// in `aviso` and the field to focus in `campo` ("serie", "inicial", "final", "justificativa").
struct EntradaInutilizacao
{
    QString serie;
    bool faixa = true;
    QString inicial, final;
    QStringList aleatorios;
    QString justificativa;
};
[[nodiscard]] bool ValidarFaixasInutilizacao(TMDCore &md, const EntradaInutilizacao &e, TFaixasNFCeInutilizar &lista,
                                             QString &aviso, QString &campo);

// The minimum length of a cancellation or voiding reason.
constexpr int kTamanhoMinimoJustificativa = 15;

class TMDNFe
{
public:
    explicit TMDNFe(TMDCore &md);
    ~TMDNFe();
    TMDNFe(const TMDNFe &) = delete;
    TMDNFe &operator=(const TMDNFe &) = delete;

    // The one instance: created on demand, freed by the consoles when they close.
    static TMDNFe &Obter(TMDCore &md);
    TMDCore &Modulo() const { return m_md; }
    static TMDNFe *Atual();
    static void Liberar();

    // The invoice type: "V" sale, "E" entry, "S" exit; any other letter leaves it as it was.
    void SetTipoNFe(const QString &sTipo);
    QString GetTipoNFe() const;
    bool bNFeVenda = false;
    bool bNFeEntrada = false;
    bool bNFeSaida = false;
    // The last service-status check, passed on to the contingency resends.
    bool bStatusSefaz = false;

    // The code of the complementary-information text (registered when new, under the first free
    // code above the store's counter); the text of a code, empty when there is none.
    [[nodiscard]] int VerificaMD5InfComplementar(const QString &sMD5);
    [[nodiscard]] QString BuscarDescInfComplementar(int iINF_CODIGO);

    // ---- contingency, pending documents and queries ----

    // The cash screens' call: the pending and rejected documents first, then the offer to send the
    // documents left in contingency by that terminal (every terminal for 0).
    void ListarNFCeContingencia(int FiltrarPDV);
    // Sends the terminal's contingency documents in the order they were issued; the outcome of
    // each is in cdsEnviadas. False when the run stopped on an error.
    [[nodiscard]] bool EnviarContingenciaOffLine(int FiltrarPDV);
    QList<NotaEnviada> cdsEnviadas;
    // How many documents of that terminal (every one for 0) are left in contingency.
    [[nodiscard]] int ContarContingencia(int FiltrarPDV);

    // Settles what is pending for a document number (every pending one for 0). From the console
    // (pb_TelaConsNFCe) no question is asked and the rejected ones are left to the operator.
    void EnviarNFCPendente(QStringList *sl_Msg, int NumeroNota, bool pb_TelaConsNFCe);
    // Asks the middleware for the state of the sale's document and records it when final:
    // 0 not asked or an error, 1 voided or no answer yet, 2 unknown to the authority, 3 refused or
    // another answer, 4 cancelled or denied, 5 authorised.
    [[nodiscard]] int Consultar(const QDate &pd_CaiData, int pi_CtrlVend, QStringList &sl_Msg);

    // Prints again the receipt with the items of the sale's authorised document: model 65 the
    // DANFE NFC-e, any other the SAT extract. False (told to the operator) when it was not
    // printed, also for a document recorded before its QR-code address was kept.
    [[nodiscard]] bool ReimprimirDetalheVenda(int VEN_CONTROLE, const QDate &CAI_DATA, int Modelo);

    // The code of a customer's e-mail address, registered when new.
    [[nodiscard]] int ConsultarEmailCliente(const QString &Email);

    // ---- cancellation and voiding ----

    // Cancels the sale's document at the authority. True when it was accepted.
    [[nodiscard]] bool CancelarNFCe(int iNumControle, const QDate &dVenData, const QString &sSituacao,
                                    const QString &Justificativa, bool ExibirMsgConf, const QString &ps_UsuAuto);
    // Records the cancellation answered in `q` in one transaction with the sale's state (and the
    // intent's removal, when given). False when nothing was recorded.
    [[nodiscard]] bool RetornoCancelamentoNFC(int iNumControle, const QDate &dVenData, const QString &sSituacao,
                                              const QString &ChaveNF, const QString &Numero, const QString &Serie,
                                              int iJustificativa, const QString &ps_UsuAuto, const TQfxNFCe &q,
                                              const QString &statusPosterior = {}, int intencao = 0);
    // Voids one range (IntervaloNrs false) or the ranges the operator types (true). True when at
    // least one range was voided and recorded.
    [[nodiscard]] bool InutilizarNFCe(const QDate &CAI_DATA, bool IntervaloNrs, const QString &NrInicial,
                                      const QString &NrFinal, const QString &NrSerie, const QString &Justificativa,
                                      bool ExibirMsgConf);
    // Placeholder documents for the voided numbers that no document holds.
    void CriarNotasFaixaInut(int pi_NumeInic, int pi_NumeFina, int pi_Serie, const QString &ps_Chave,
                             const QString &ps_Protocolo);

    // ---- NF-e (model 55) written by hand ----

    // Spreads the sale's discount, freight, insurance and other expenses over its lines in
    // proportion to their totals (two decimals, halves away from zero; the largest line takes what
    // the rounding left, so the shares add up exactly). True also when there is nothing to spread.
    [[nodiscard]] bool RatearValores(int iNumControle, const QDate &dVenData);
    // Builds the sale's NF-e (after RatearValores) into `nfe`. A sale the query does not find leaves
    // it not generated and is not an error; false with the reason for data that cannot become a
    // document (a series or a code that is not a number).
    [[nodiscard]] bool GerarNFe(int iNumControle, const QDate &dVenData, TNFe &nfe, QString &erro);
    // The text of the additional information of the last generation, cleared by the transmission.
    QString sInfAdicionaMD5;
    // Generates, sends through the middleware, records the authorisation and prints the DANFE.
    // The intent is journalled (NFCEOPERACAO 'T') before the request goes out and removed with the
    // recording; a start that finds it asks the middleware, never sending again. True when the
    // NF-e was authorised and recorded.
    [[nodiscard]] bool EnviarNFe(int iNumControle, const QDate &dVenData);
    // Cancels an NF-e at the authority (key and protocol given, the reason asked through
    // pedirJustificativa unless `justificativa` is given; journalled as 'X'), or, with
    // `boCancInterno`, one never transmitted only in the database. True when it was cancelled.
    [[nodiscard]] bool CancelarNFe(const QString &sChave, const QString &sProtocolo, int iNumControle, const QDate &dVenData,
                                   bool boCancInterno, const QString &justificativa = {});
    // Asks the authority's NF-e service status and shows its answer (or why there is none).
    void VerificaStatusSEFAZ();
    // Prints the DANFE of an authorised NF-e again (its XML file must be there).
    [[nodiscard]] bool ImprimirNFe(int iNumControle, const QDate &dVenData);
    // The DANFE's text at `colunas` columns and the document's key; false (told) when the invoice
    // or its authorised XML is missing.
    [[nodiscard]] bool LinhasDanfeNFe(int iNumControle, const QDate &dVenData, int colunas, QStringList &linhas, QString &chave);
    // The DANFE as a PDF in the NF-e PDF folder, named after the key; the path, or empty (logged).
    [[nodiscard]] QString GerarPdfNFe(int iNumControle, const QDate &dVenData);
    // The PDF and the authorised XML sent to the customer's address through the store's e-mail
    // account; a failure is told ("Erro ao enviar E-mail, tente o envio manualmente.").
    [[nodiscard]] bool EnviarEmailNFe(int iNumControle, const QDate &dVenData, const QString &email, const QString &chave, const QDate &emissao);
    // The file of an authorised NF-e's XML.
    QString ArquivoXmlNFe(const QString &chave) const;

    // At start: every open cancellation or voiding intent of this terminal is settled by asking
    // the middleware. False when one could not be settled (it stays for the next start).
    [[nodiscard]] static bool TratarQuedaOperacoes(TMDCore &md);

    // What these operations ask of the screens.
    struct Ganchos
    {
        static constexpr const char *Registro = "Nfce::TMDNFe::Ganchos";
        // The justification picker of a type ('C' cancellation): code and text, 0 and empty when
        // nothing was chosen.
        Gancho<void(const QString &tipo, int &codigo, QString &descricao)> escolherJustificativa{
            Registro, "escolherJustificativa"};
        // The list of documents a batch sent or failed to send.
        Gancho<void(const QList<NotaEnviada> &notas)> listarNotas{Registro, "listarNotas"};
        // The range screen: true with the ranges when the operator confirmed.
        Gancho<bool(TFaixasNFCeInutilizar &faixas)> faixasInutilizar{Registro, "faixasInutilizar"};
        // The box "WebServices Cancelamento" asking the reason of an NF-e cancellation: false when
        // the operator gave it up.
        Gancho<bool(QString &justificativa)> pedirJustificativa{Registro, "pedirJustificativa"};
        static Ganchos &instancia();
    };

private:
    enum class Pendente { Nada, Registrado, Reenviar };
    void tratamentoRetornoPendente(int numero, const QString &serie, int venda, const QDate &data, const QString &chave,
                                   const QString &justificativa, bool pb_SegundaChamada, QStringList &msgs);
    bool reenviarNota(int venda, const QDate &data, bool statusSefaz, bool podeGerarPendente);
    // `semJustificativa` (when given) is set when the reason could not be registered: the
    // voiding run stops there.
    bool gravarInutilizacao(const QDate &CAI_DATA, const TFaixaInutilizar &f, int intencao, bool *semJustificativa = nullptr);
    // The NF-e answered authorised in `q`: recorded with the sale 'F' and the intent removed in one
    // transaction, then its XML filed. False when nothing was recorded.
    bool registrarAutorizacaoNFe(int venda, const QDate &data, const TQfxNFCe &q, int intencao);
    // The cancellation of the sale's NF-e recorded (sale 'C', items cancelled) with the intent
    // removed in one transaction.
    bool registrarCancelamentoNFe(int venda, const QDate &data, bool interno, const QString &protocolo, int intencao);
    // At start: an NF-e transmission ('T') or cancellation ('X') left open, settled by the query
    // answered in `q` (status `cStat`).
    bool tratarQuedaNFe(const Operacoes::Intencao &i, const TQfxNFCe &q, const QString &cStat);
    int codigoJustificativa(const QString &texto, bool criar);

    TMDCore &m_md;
    QString m_tipo;
};

} // namespace Nfce
