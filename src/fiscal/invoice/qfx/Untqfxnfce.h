#pragma once
// The client of the fiscal middleware (the store's "Client QFX-e"), which authorises NFC-e and
// CF-e SAT documents with the tax authority or the SAT device. One client holds one document
// model and the answer to its last request: it writes the model as JSON, posts it to one of the
// middleware's four paths (authorise, cancel, query, void a range of numbers), keeps a copy of
// every request and answer of the day under JsonQFX/<ddmmyyyy>/, loads the answer into Retorno
// and writes its own daily log. What the status codes mean is the callers' business.
//
// Every exchange has a deadline for the whole of it and a cap on the answer's size, and follows
// no redirect. The authorisation, the cancellation and the voiding are put on the wire at most
// once: when the answer of an authorisation is lost on the way, the client asks the middleware
// about the document by its series and number instead, and never sends it a second time.
#include "fiscal/invoice/qfx/Untnfce.h"
#include "fiscal/invoice/qfx/Untnfe55.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class TMDDatabase;
class TMDLogs;

namespace Nfce {

struct ResultadoQfx
{
    enum class Falha {
        Nenhuma,          // the middleware answered: read Retorno
        Rede,             // not reached (refused, unknown host, dropped before the request went out)
        Prazo,            // no answer before the deadline
        RespostaPerdida,  // the request went out and its answer was lost: it may have been acted on
        RespostaGrande,   // the answer passed the size cap
        Redirecionamento, // the middleware pointed elsewhere; not followed
        StatusHttp,       // an HTTP error status
        RespostaInvalida, // the answer is not a JSON object
        Disco,            // a copy of the request or answer could not be written
        Dados,            // the request itself is wrong (a query number that is not a number)
    };
    Falha falha = Falha::Nenhuma;
    QString mensagem;        // the failure's text, for the operator and the log
    // EnviarNota: the answer lost, Retorno holds the middleware's answer to the query of the
    // document that followed (or nothing, when that failed too).
    bool consultado = false;
    bool ok() const { return falha == Falha::Nenhuma; }
};

class TQfxNFCe
{
public:
    // `pdv`: the terminal's code, part of each request's identifier.
    TQfxNFCe(TMDLogs &logs, int pdv);
    TQfxNFCe(const TQfxNFCe &) = delete;
    TQfxNFCe &operator=(const TQfxNFCe &) = delete;

    TNotaFiscal NotaFiscal;
    TConsulta ConsultaNota;
    TCancela CancelaNota;
    TInutiliza InutilizaNotas;
    TRetorno Retorno;
    // An NF-e (model 55), sent on the middleware's "/NFe/" paths.
    TNFe NFe;
    QString EnderecoIP;
    QString Porta;

    // The whole exchange of one request, in milliseconds. The middleware answers its own time-outs
    // with a status code; this one covers a middleware that does not answer at all.
    int iPrazoMs = 60000;
    // The largest answer taken (the authorised XML travels compressed inside it).
    qint64 iLimiteResposta = 4 * 1024 * 1024;
    // Where the day folders of the copies go ("JsonQFX" of the working folder when empty).
    QString sPastaCopias;
    // The clock of the identifiers and day folders (tests set it).
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    // Posts the document to "/NFCe/Autoriza". On a lost answer it asks "/NFCe/Consulta" about the
    // document (`consultado`), never posting it again.
    [[nodiscard]] ResultadoQfx EnviarNota();
    // Posts CancelaNota to "/NFCe/Cancela".
    [[nodiscard]] ResultadoQfx Cancelar();
    // Posts ConsultaNota to "/NFCe/Consulta".
    [[nodiscard]] ResultadoQfx Consultar();
    // Posts the NF-e to "/NFe/Autoriza". As for the NFC-e, a lost answer is followed by a query of
    // the document ("/NFe/Consulta", `consultado`), never by a second send. A document that no
    // generation filled is refused (Dados) without going out.
    [[nodiscard]] ResultadoQfx EnviarNFe();
    // Posts ConsultaNota to "/NFe/Consulta".
    [[nodiscard]] ResultadoQfx ConsultarNFe();
    // Posts CancelaNota (the cancellation event of an NF-e) to "/NFe/Cancela".
    [[nodiscard]] ResultadoQfx CancelarNFe();
    // Asks "/NFe/Status" for the authority's NF-e service status (no copies on disk).
    [[nodiscard]] ResultadoQfx StatusNFe();
    // Posts InutilizaNotas to "/NFCe/Inutiliza" (no copies on disk).
    [[nodiscard]] ResultadoQfx Inutilizar();

    // "PDV<terminal>_<ddmmyyyyhhnnss>_" and, for a number other than 0, "N<number>_".
    QString GerarIdentificadorLog(int numero) const;
    // The discount ("D") or surcharge (any other kind) implied by a gross and a net total.
    static Currency GerarDescontoAcrescimo(Currency bruto, Currency total, const QString &tipo);

    // The store's document numbers, shared by the terminals through the database (principal
    // transaction component, which must hold no work of the caller).
    // The next number of a store, series and model (the counter row made on first use, so a new
    // series starts at 1); another terminal advancing the same row is waited for up to `esperaMs`.
    // -1 when no number could be drawn.
    [[nodiscard]] static int GerarControleNFe(TMDDatabase &db, int LOJ_CODIGO, const QString &NFE_SERIE, int Modelo,
                                              int esperaMs = 30000);
    // Takes a number of the store, series and model that was drawn and not used: the number is
    // claimed by deleting its row, so two terminals never get the same one and a number handed out
    // is no longer in the free list. False when there is none free (or every one is being taken).
    [[nodiscard]] static bool ObterNumeroLivre(TMDDatabase &db, int LOJ_CODIGO, int Serie, int Modelo, int &Numero);

    // The body of an operation ("Enviar", "Cancelar", "Consultar", "Inutilizar"); "{}" for
    // another name.
    QByteArray GerarJSON(const QString &operacao) const;
    // "http://<address>:<port>/NFCe/<path>" of an operation; empty for an unknown one.
    QString ObterEnderecoMetodo(const QString &operacao) const;
    // Loads an answer into Retorno (after its copy, when the identifier is not blank).
    [[nodiscard]] ResultadoQfx CarregarRetorno(const QByteArray &resposta, const QString &identificador);
    // The wire code of an enumeration's member.
    static int ObterValorEnum(TTipoImpressao v);
    static int ObterValorEnum(TTipoEmissao v);
    static int ObterValorEnum(TFinalidadeNFe v);
    static int ObterValorEnum(TTipoDocumento v);
    static int ObterValorEnum(TModalidadeBC v);
    static int ObterValorEnum(TTipoPagamento v);
    static int ObterValorEnum(TIndicadorPres v);
    static int ObterValorEnum(TTipoEmissaoQfx v);

    // The body of the last request built.
    const QByteArray &UltimaRequisicao() const { return m_ultimaRequisicao; }
    // The day folder of the copies (for the moment given).
    QString PastaDoDia(const QDateTime &momento) const;

private:
    [[nodiscard]] ResultadoQfx EnviarRequisicaoQfxServer(const QString &operacao, const QString &identificador);
    // The query and the cancellation of an operation's path (the NFC-e's or the NF-e's).
    [[nodiscard]] ResultadoQfx consultarEm(const QString &operacao);
    [[nodiscard]] ResultadoQfx cancelarEm(const QString &operacao);
    [[nodiscard]] ResultadoQfx gravarCopia(const QString &identificador, const QString &sufixo,
                                           const QByteArray &texto) const;
    void logDepois(const QString &funcao, const QString &inicio, const QString &identificador);

    TMDLogs &m_logs;
    int m_pdv;
    QByteArray m_ultimaRequisicao;
};

} // namespace Nfce
