#pragma once
// The signed legal XML documents handed to the tax authority: the file of each Z reduction and
// the monthly stock file, their signature (XML-DSig, enveloped, RSA-SHA1, the certificate in
// X509Certificate) and their sending through the reception service, one document after the
// other.
//
// A document is marked sent only on the service's receipt (code 2). Before Enviar goes out its
// intent is written (PAFENVIOFISCO, committed); the answer closes it. An intent still open (the
// answer lost, the process killed in between) means the service may hold the document: the next
// run asks the operator before sending it again, never sends it on its own.
#include "core/Gancho.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The accreditation number of the program with the tax authority.
inline const QString kNumeroCredenciamento = QStringLiteral("0000000000001");

struct GanchosFisco
{
    static constexpr const char *Registro = "Untpafecf::GanchosFisco";
    // The operator picks the signing certificate among those of the store (descriptions); false
    // when cancelled. Asked only when CFG_PAFFISCOCERTIFICADO is blank.
    Gancho<bool(const QStringList &Certificados, int &Escolhido)> escolherCertificado{Registro, "escolherCertificado"};
    static GanchosFisco &instancia();
};

// The folder of the certificate store ("Certificados" beside the documents' folders): one PEM
// file per certificate, its private key with it.
QString PastaCertificados();

// The document of one Z reduction without its signature (the empty Signature skeleton in place);
// false when the reduction is not stored (Xml empty) or a query failed.
[[nodiscard]] bool MontarReducaoZ(QString &Xml, const QString &NumSerie, int NumeroECF, int CRZ, const QDate &Data);
// The stock document of the month whose first day is Referencia, unsigned.
[[nodiscard]] bool MontarEstoque(QString &Xml, const QDate &Referencia);
// Signs a document that holds the skeleton with the certificate of CFG_PAFFISCOCERTIFICADO (or the
// one the operator picks); Erro says why not.
[[nodiscard]] bool AssinarXMLFisco(const QString &Xml, QByteArray &Assinado, QString &Erro);

// Built and signed; false after an error (logged with XML_REDUCAO / XML_ESTOQUE).
[[nodiscard]] bool GeraArquReduZ(QByteArray &Documento, const QString &NumSerie, int NumeroECF, int CRZ, const QDate &Data);
[[nodiscard]] bool GeraArquReduEsto(QByteArray &Documento, const QDate &Referencia);

// Sends every pending reduction of the terminal's printer (Silencioso: no "nothing pending"
// message). True when every pending one was handled.
[[nodiscard]] bool EnviarArquivoReducaoZ(bool Silencioso);
// Sends every pending month of the store.
[[nodiscard]] bool EnviarArquivoEstoque(bool Silencioso);
// The pending months and the warning; true when one is pending.
[[nodiscard]] bool ArqEstoquePendenteEnvio(int &Quantidade, QString &Mensagem);

} // namespace Untpafecf
