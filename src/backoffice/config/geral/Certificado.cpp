/*
 * Reads a PKCS#12 file with OpenSSL and keeps its serial number, holder and expiry in the settings
 * being edited. LerCertificado does the parsing; EscolherCertificado copies its result into the
 * edition, and ConferirCertificado repeats the read to compare the file with the stored serial
 * number. The five CFG_PAFFISCOCERTIFICADO keys are written and cleared together, and an empty
 * serial number means that no certificate is chosen.
 */
#include "backoffice/config/geral/Certificado.h"

#include "backoffice/config/geral/ConfigGeral.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace ConfigGeral {

namespace {

// A certificate file is a few kilobytes; anything far larger is not one.
constexpr qint64 kTamanhoMaximo = 1024 * 1024;

// OpenSSL allocates the UTF-8 buffer and returns its length in bytes, or a negative number on
// failure. The buffer has to go back through OPENSSL_free.
QString textoAsn1(const ASN1_STRING *s)
{
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, s);
    if (n < 0)
        return {};
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return t;
}

QString campoDoTitular(X509_NAME *nome, int nid)
{
    // Starting at -1 makes the search include entry 0; the first entry of that kind is used. The
    // entry still belongs to the name and must not be freed.
    const int i = X509_NAME_get_index_by_NID(nome, nid, -1);
    if (i < 0)
        return {};
    return textoAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
}

} // namespace

bool LerCertificado(const QString &arquivo, const QString &senha, DadosCertificado &d, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível abrir o arquivo do certificado.");
        return false;
    }
    // Read at most one byte past the cap: a device or pipe reports no size.
    const QByteArray bytes = f.read(kTamanhoMaximo + 1);
    if (bytes.size() > kTamanhoMaximo) {
        erro = QStringLiteral("Arquivo de certificado inválido.");
        return false;
    }
    // The memory BIO reads straight from `bytes` without copying, so that array must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), &BIO_free);
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr, &PKCS12_free);
    if (!p12) {
        ERR_clear_error();
        erro = QStringLiteral("Arquivo de certificado inválido.");
        return false;
    }
    const QByteArray s = senha.toUtf8();
    // Checking the MAC before parsing is what lets a wrong password get its own message instead of
    // the one for an invalid file. Clearing the error queue keeps these failures from showing up
    // in later OpenSSL calls on this thread.
    if (PKCS12_verify_mac(p12.get(), s.constData(), int(s.size())) != 1) {
        ERR_clear_error();
        erro = QStringLiteral("Senha do certificado inválida.");
        return false;
    }
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *ca = nullptr;
    const int ok = PKCS12_parse(p12.get(), s.constData(), &chave, &cert, &ca);
    // PKCS12_parse hands over ownership of the key, the certificate and the chain. They are
    // guarded or freed before the result is tested, so the early return leaks nothing.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> guardaChave(chave, &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> guardaCert(cert, &X509_free);
    sk_X509_pop_free(ca, X509_free);
    // Parsing can succeed for a file that holds no certificate of its own, hence the test on cert.
    if (ok != 1 || !cert) {
        ERR_clear_error();
        erro = QStringLiteral("Arquivo de certificado inválido.");
        return false;
    }
    DadosCertificado lido;
    // BN_bn2hex writes whole bytes, so a serial number of 10 becomes "0A". Stored serial numbers
    // are compared in this form.
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr), &BN_free);
    if (bn) {
        char *hex = BN_bn2hex(bn.get());
        lido.numeroSerie = QString::fromLatin1(hex).toUpper();
        OPENSSL_free(hex);
    }
    X509_NAME *titular = X509_get_subject_name(cert);
    QString nome = campoDoTitular(titular, NID_commonName);
    if (nome.isEmpty())
        nome = campoDoTitular(titular, NID_organizationName);
    // "EMPRESA LTDA:12345678000199" becomes "EMPRESA LTDA".
    lido.razaoSocial = nome.section(QLatin1Char(':'), 0, 0).trimmed();
    struct tm fim = {};
    // struct tm counts years from 1900 and months from 0: 125, 11, 31 is 31/12/2025. If the
    // conversion fails the date stays invalid, and EscolherCertificado stores it as empty text.
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &fim) == 1)
        lido.validade = QDate(fim.tm_year + 1900, fim.tm_mon + 1, fim.tm_mday);
    // The caller's data is replaced only here, once everything has been read.
    d = lido;
    return true;
}

bool EscolherCertificado(Edicao &e, const QString &arquivo, const QString &senha, DadosCertificado &d, QString &erro)
{
    if (!LerCertificado(arquivo, senha, d, erro))
        return false;
    e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADO"), d.numeroSerie);
    e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADORAZAO"), d.razaoSocial);
    e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADOVALIDADE"), d.validade.toString(QStringLiteral("dd/MM/yyyy")));
    e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADOARQUIVO"), arquivo);
    e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADOSENHA"), senha);
    return true;
}

bool ConferirCertificado(const Edicao &e, QString &erro)
{
    const QString serie = e.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADO")).trimmed();
    if (serie.isEmpty())
        return true;
    DadosCertificado d;
    if (!LerCertificado(e.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOARQUIVO")), e.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOSENHA")), d,
                        erro))
        return false;
    // Ignoring case lets a serial number stored in lower case match the upper-case one just read.
    if (d.numeroSerie.compare(serie, Qt::CaseInsensitive) != 0) {
        erro = QStringLiteral("O arquivo do certificado não contém o certificado de número de série %1.").arg(serie);
        return false;
    }
    return true;
}

void LimparCertificado(Edicao &e)
{
    // These are the keys EscolherCertificado writes; a key added there belongs here too.
    for (const char *chave : {"CFG_PAFFISCOCERTIFICADO", "CFG_PAFFISCOCERTIFICADORAZAO", "CFG_PAFFISCOCERTIFICADOVALIDADE",
                              "CFG_PAFFISCOCERTIFICADOARQUIVO", "CFG_PAFFISCOCERTIFICADOSENHA"})
        e.definir(QString::fromLatin1(chave), QString());
}

} // namespace ConfigGeral
