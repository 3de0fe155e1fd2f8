#pragma once
// The journal of the cancellations and voidings sent to the fiscal middleware (NFCEOPERACAO): the
// intent is written and committed on a component of its own before the request goes out, and
// removed in the transaction that records the answer.
#include <QDate>
#include <QList>
#include <QString>

class TMDCore;

namespace Nfce::Operacoes {

struct Intencao
{
    char tipo = 'C'; // 'C' cancellation, 'I' voiding; an NF-e's 'T' transmission, 'X' cancellation
    QDate data;      // the sale's (a voiding: the cash date whose sales are voided)
    int venda = 0;
    QString serie;
    int inicial = 0, final = 0;
    QString situacao; // a cancellation: the document's status passed on
    int justificativa = -1;
    QString usuario;       // who authorised a cancellation
    QString justificativa_texto; // a voiding's reason
    int id = 0;
};

// An intent of a cancellation of a sale's document, or of a voiding of a range.
Intencao Cancelamento(const QDate &data, int venda, const QString &serie, int numero, const QString &situacao,
                      int justificativa, const QString &usuario);
Intencao Inutilizacao(const QDate &data, const QString &serie, int inicial, int final, const QString &justificativa);

// The sale cancelled with its document inside the caller's transaction on the principal
// component: the sale 'C', its items cancelled, the document copied to CANCVENDANFEAUX and, with
// `momento` ('D' after the sale, 'A' by a voiding), one CANCVENDAITEM row per item not yet
// there. False at the first statement that failed (told by the database part).
struct DocumentoCancelado
{
    QString serie;
    int numero = 0;
    QString chave;
    QString situacao; // VNE_SITUACAO of the copy; empty leaves it null
};
[[nodiscard]] bool CancelarVenda(TMDCore &md, const QDate &data, int venda, const DocumentoCancelado &doc, char momento,
                                 const QString &usuGerente);

// The intent's id, or 0 when it could not be written (nothing may then be sent).
[[nodiscard]] int GravarIntencao(TMDCore &md, const Intencao &i);
// Removes it: Transacao 0 inside the caller's transaction on the principal component, 3 on its own.
[[nodiscard]] bool ApagarIntencao(TMDCore &md, int id, int Transacao);
// This terminal's open intents; false when they could not be read.
[[nodiscard]] bool LerIntencoes(TMDCore &md, QList<Intencao> &lista);

} // namespace Nfce::Operacoes
