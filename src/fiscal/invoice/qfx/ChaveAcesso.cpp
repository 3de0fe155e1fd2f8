#include "fiscal/invoice/qfx/ChaveAcesso.h"

#include "core/Untfuncoes_validation.h"

namespace Nfce {

namespace {

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The issuer's CNPJ takes the key's places 7 to 20 (from 0: 6 to 19); an alphanumeric CNPJ puts
// upper-case letters there. Every other place is a digit.
bool caracteresDaChave(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const bool cnpj = i >= 6 && i < 20;
        if (!digito(c) && !(cnpj && c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return true;
}

// The CNPJ as the key carries it: without its mask, letters in upper case; empty when it is not a
// CNPJ that passes its check digits (a key is never made for a CNPJ the authority refuses).
QString cnpjDaChave(const QString &texto)
{
    const QString d = Untfuncoes::DocumentoValidado(texto).value_or(QString());
    return d.size() == 14 ? d : QString();
}

QString zeros(qint64 valor, int largura) { return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')); }

} // namespace

int DigitoVerificadorChave(QStringView corpo)
{
    if (corpo.size() != 43 || !caracteresDaChave(corpo))
        return -1;
    int soma = 0;
    int peso = 2;
    // each character weighs its code less 48: a digit its value, a letter from 17 ("A") up
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        soma += (corpo[i].unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool ChaveAcessoValida(const QString &chave)
{
    if (chave.size() != 44 || !caracteresDaChave(chave) || !digito(chave.at(43)))
        return false;
    return DigitoVerificadorChave(QStringView(chave).left(43)) == chave.at(43).unicode() - '0';
}

ChaveAcesso MontarChaveAcesso(const CamposChaveAcesso &c)
{
    ChaveAcesso r;
    const QString cnpj = cnpjDaChave(c.CNPJ);
    const int ano = c.ano >= 100 ? c.ano % 100 : c.ano;
    if (c.cUF < 11 || c.cUF > 99)
        r.erro = QStringLiteral("Código da UF inválido: %1").arg(c.cUF);
    else if (c.ano < 0 || c.ano > 9999 || c.mes < 1 || c.mes > 12)
        r.erro = QStringLiteral("Mês de emissão inválido: %1/%2").arg(c.mes).arg(c.ano);
    else if (cnpj.size() != 14)
        r.erro = QStringLiteral("CNPJ do emitente inválido: %1").arg(c.CNPJ);
    else if (c.modelo < 1 || c.modelo > 99)
        r.erro = QStringLiteral("Modelo inválido: %1").arg(c.modelo);
    else if (c.serie < 0 || c.serie > 999)
        r.erro = QStringLiteral("Série inválida: %1").arg(c.serie);
    else if (c.nNF < 1 || c.nNF > 999999999)
        r.erro = QStringLiteral("Número inválido: %1").arg(c.nNF);
    else if (c.tpEmis < 1 || c.tpEmis > 9)
        r.erro = QStringLiteral("Tipo de emissão inválido: %1").arg(c.tpEmis);
    else if (c.cNF < 0 || c.cNF > 99999999)
        r.erro = QStringLiteral("Código numérico inválido: %1").arg(c.cNF);
    if (!r.ok())
        return r;
    const QString corpo = zeros(c.cUF, 2) + zeros(ano, 2) + zeros(c.mes, 2) + cnpj + zeros(c.modelo, 2)
                          + zeros(c.serie, 3) + zeros(c.nNF, 9) + zeros(c.tpEmis, 1) + zeros(c.cNF, 8);
    r.chave = corpo + QString::number(DigitoVerificadorChave(corpo));
    return r;
}

} // namespace Nfce
