#pragma once
// The store's digital certificate, chosen from its PKCS#12 file (.pfx / .p12): its serial number,
// holder and expiry. The file's password is kept only as a secret of the settings.
#include <QDate>
#include <QString>

namespace ConfigGeral {

class Edicao;

struct DadosCertificado
{
    QString numeroSerie; // hexadecimal, upper case
    QString razaoSocial; // the holder's name, without the CNPJ the name may carry after ":"
    QDate validade;
};

// Reads the certificate of a PKCS#12 file opened with its password. False with the reason
// ("Senha do certificado inválida.", "Arquivo de certificado inválido." ...).
[[nodiscard]] bool LerCertificado(const QString &arquivo, const QString &senha, DadosCertificado &d, QString &erro);

// Reads the file and, when it opens, puts the certificate into the settings: serial number,
// holder, expiry, the file and its password (a secret). Nothing changes when it does not open.
[[nodiscard]] bool EscolherCertificado(Edicao &e, const QString &arquivo, const QString &senha, DadosCertificado &d, QString &erro);

// Reads again the certificate the settings hold, from its file with its password: false with the
// reason when the file no longer opens or now holds another certificate. True when none is chosen.
[[nodiscard]] bool ConferirCertificado(const Edicao &e, QString &erro);

// Forgets the chosen certificate in the edition (serial number, holder, expiry, file and password);
// the database changes only when the settings are saved.
void LimparCertificado(Edicao &e);

} // namespace ConfigGeral
