#pragma once
// What the middleware answered about a sale's document, recorded in the sale's invoice row
// (VENDANFE): the access key, protocol, environment and moment of an authorised NFC-e, the
// contingency moment and reason of one issued offline, the device serial, session and number of a
// CF-e SAT. The authorised XML is filed under the XML folder by year and month, the state's
// consumer-query address is learnt from the QR-code URL and the middleware's contingency reasons
// become justifications.
//
// Status codes, as this handling groups them:
//   no answer        M0020 M0022 M9999 999       the authority may or may not hold the document:
//                                                 the sale is cancelled and issued again
//   accepted at once 100 150 06000 M0027          recorded as authorised
//   queried first    539 M0013 M0014 M0015 MC015 M0034 MC034
//                                                 the document is queried and the query decides:
//                    100 M0014 M0027 M0034 MC034  recorded; anything else is a failure
//   anything else                                 a rejection: the row is left as it was
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Nfce {

// "Retorno: <code>(Qfx-Client)" for a code beginning "MC", "(Qfx-Server)" for another "M",
// "(Sefaz)" otherwise.
QString RetorQfxSefaz(const QString &cStat);

enum class GrupoStatus { SemResposta, Aceito, Consultar, Rejeitado };
GrupoStatus grupoDoStatus(const QString &cStat);

struct ResultadoRetorno
{
    enum class Desfecho {
        Registrado,   // the document's state was recorded (authorised or in contingency)
        SemResposta,  // the authority's answer is missing: nothing recorded, the sale stays pending
        Rejeitado,    // refused: the invoice row keeps its state
        FalhaConsulta, // the query that had to decide failed or did not confirm the document
        FalhaGravacao, // the answer could not be written to the invoice row: it stays as it was
        Reemitido,     // no answer: the sale moved to `novoControle`, its document issued again
                       // (offline contingency or SAT) and answered; the old one pending
        Cancelado      // no answer and no way to issue it again: the sale was cancelled
    };
    Desfecho desfecho = Desfecho::Rejeitado;
    // After a missing answer handled: the control the sale goes on under (0: it did not move).
    int novoControle = 0;
    QString mensagem;     // what went wrong, as told to the operator
    QString avisoXml;     // the authorised XML could not be filed (the recording went on)
    bool ok() const { return desfecho == Desfecho::Registrado; }
};

class TEnviarNotaNFCE
{
public:
    // Reads the answer left in the client's Retorno and records it for the sale (store of the
    // module, `dVenData`, `iNumControle`). With `ExibirErro`, a rejection's reason is shown (or
    // added to `psl_msgRet` when given); a kiosk (`AutoAtendimento`) is not shown the reason of a
    // query that did not confirm the document.
    // With `pb_PodeGerarPendente`, a missing answer is handled (TratarSemResposta); without it,
    // nothing is recorded and the document stays unanswered for a query.
    [[nodiscard]] static ResultadoRetorno RetornoSefazNFCe(TMDCore &md, int iNumControle, const QDate &dVenData,
                                                           bool ExibirErro, bool AutoAtendimento, TQfxNFCe &vQfxNFC,
                                                           QStringList *psl_msgRet = nullptr,
                                                           bool pb_PodeGerarPendente = false);

    // The authority did not answer about the sale's document (the answer in `vQfxNFC`): the sale
    // as issued is cancelled and copied back under its control, its document pending for a
    // cancellation, and the sale moves to a new control, whose number it returns; 0 when the sale
    // was only cancelled (a store without contingency on an NFC-e terminal) or the handling
    // failed (told; nothing changed). The old document's cancellation is sent, not recorded.
    [[nodiscard]] static int TratarRetornoM20(TMDCore &md, int VEN_CONTROLE, const QDate &dVenData, bool enviarSAT,
                                              TQfxNFCe &vQfxNFC);
    // TratarRetornoM20, then the new control's document built and sent: in offline contingency
    // (an NFC-e terminal, left 'O' for the contingency run) or as a CF-e SAT (an NFC-e terminal
    // that falls back to SAT: recorded). Each send is journalled first.
    [[nodiscard]] static ResultadoRetorno TratarSemResposta(TMDCore &md, int iNumControle, const QDate &dVenData,
                                                            bool ExibirErro, bool AutoAtendimento, TQfxNFCe &vQfxNFC,
                                                            QStringList *psl_msgRet);

    // The code of the store's justification of that type and text, registered when missing; -1
    // when it could not be read nor registered.
    [[nodiscard]] static int BuscarJustificativa(TMDCore &md, const QString &Tipo, const QString &Descricao);

    // Files the authorised XML (gzip, Base64) as <key>.xml under <pasta>/<year>/<month name>/ (the
    // base folder when that cannot be made); the file written, or empty with the reason in `erro`.
    [[nodiscard]] static QString ArquivarXml(const QString &pasta, const QString &chave, const QString &xmlCompactado,
                                             const QDate &hoje, QString &erro);

    // The authorised XML of an answer (gzip in Base64), unpacked; false with the reason.
    [[nodiscard]] static bool DescompactarXml(const QString &xmlCompactado, QByteArray &xml, QString &erro);

    // The answer's moment, "yyyy-mm-dd?hh:nn:ss..." read by position; invalid when it does not read.
    static QDateTime LerDhRetorno(const QString &dhRetorno);
    // The query of a document still offline: what it left empty of the key, the QR-code address,
    // the XML and the moment is taken from the answer.
    static void CompletarContingencia(TRetorno &consulta, const TRetorno &emissao);
};

} // namespace Nfce
