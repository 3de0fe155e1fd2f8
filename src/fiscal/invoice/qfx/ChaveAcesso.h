#pragma once
// The access key of an electronic invoice: 44 characters, the state's code (2), the year and month
// of emission (YYMM), the issuer's CNPJ (14), the model (2), the series (3), the number (9), the
// emission type (1), the key's own random code (8) and a check digit by the modulo-11 rule
// (weights 2 to 9 from the right, repeating; a remainder of 0 or 1 gives 0, any other 11 minus it).
// All are digits but the CNPJ's places, which hold an alphanumeric CNPJ's upper-case letters too;
// in the check digit each character weighs its code less 48 (a digit its value).
#include <QString>
#include <QStringView>

namespace Nfce {

struct CamposChaveAcesso
{
    int cUF = 0;          // the state's IBGE code (35 São Paulo)
    int ano = 0;          // year of emission, four digits (or two)
    int mes = 0;          // month of emission
    QString CNPJ;         // the issuer's, punctuation allowed, letters of an alphanumeric one kept
    int modelo = 65;      // 65 NFC-e, 59 CF-e SAT, 55 NF-e
    int serie = 0;
    int nNF = 0;
    int tpEmis = 1;       // 1 normal, 9 offline contingency
    int cNF = 0;          // the key's own numeric code, up to eight digits
};

struct ChaveAcesso
{
    QString chave;        // the 44 characters, when it could be made
    QString erro;         // why it could not
    bool ok() const { return erro.isEmpty(); }
};

// The key of those fields with its check digit; an error names the field out of range.
[[nodiscard]] ChaveAcesso MontarChaveAcesso(const CamposChaveAcesso &campos);

// The check digit of the first 43 characters of a key; -1 when they are not 43 digits (upper-case
// letters allowed in the CNPJ's places).
int DigitoVerificadorChave(QStringView corpo);

// True for 44 characters of a key whose last is the check digit of the others.
bool ChaveAcessoValida(const QString &chave);

} // namespace Nfce
