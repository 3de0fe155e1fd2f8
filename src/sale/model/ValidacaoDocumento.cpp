/*
 * Checks a consumer's document by its kind and turns the kind's stored mask into one a Qt line
 * edit accepts. The validation code picks the check-digit routine, and together with the number of
 * places in the mask it also decides whether letters may be typed. The functions hold no state;
 * the list of kinds is read from MDIdentity on each call.
 */
#include "sale/model/ValidacaoDocumento.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_validation.h"

namespace ValidacaoDocumento {

bool ValidarDocIdentificacao(const QString &numero, int codigoValidacao)
{
    switch (codigoValidacao) {
    case 1: return Untfuncoes::ValidarCpf(numero);
    case 2: return Untfuncoes::ValidarCnpj(numero);
    case 3: return Untfuncoes::ValidarCnpjCpf(numero);
    default: return true;
    }
}

int CaracteresDocumento(const QString &numero)
{
    int n = 0;
    for (const QChar c : numero)
        n += c.isLetterOrNumber() ? 1 : 0;
    return n;
}

namespace {
bool lugar(QChar c)
{
    return c == QLatin1Char('9') || c == QLatin1Char('0') || c == QLatin1Char('#');
}
} // namespace

int PosicoesMascara(const QString &DOI_MASCARA)
{
    int n = 0;
    for (const QChar c : DOI_MASCARA.section(QLatin1Char(';'), 0, 0))
        n += lugar(c) ? 1 : 0;
    return n;
}

QString MascaraEdicao(const tDadosDocIdentificacao &tipo, bool obrigatoria)
{
    // A stored mask such as "###.###.###-##;1;_" carries its places before the first ";". The
    // fields after it must go, since a line edit would not read them as this mask does.
    QString m = tipo.DOI_MASCARA.section(QLatin1Char(';'), 0, 0);
    if (m.isEmpty())
        return {};
    // a CNPJ kind's mask of fourteen places: letters in the first twelve
    const bool alfanumerico = (tipo.DOI_CODVALIDACAO == 2 || tipo.DOI_CODVALIDACAO == 3) && PosicoesMascara(m) == 14;
    // Counts places and not characters, so separators do not use up the twelve that may hold
    // letters.
    int posicao = 0;
    for (QChar &c : m)
        if (lugar(c)) {
            // "#" is a required digit; an optional mask takes every place as optional
            const QChar digito = obrigatoria ? (c == QLatin1Char('#') ? QLatin1Char('9') : c) : QLatin1Char('0');
            // With `obrigatoria`, "##.###.###/####-##" becomes "NN.NNN.NNN/NNNN-99": twelve places
            // for letters or digits, then two for digits. Without it the same places become "n"
            // and "0".
            if (alfanumerico && posicao++ < 12)
                c = digito == QLatin1Char('9') ? QLatin1Char('N') : QLatin1Char('n');
            else
                c = digito;
        }
    return (alfanumerico ? QStringLiteral(">") : QString()) + m + QStringLiteral(";_");
}

std::vector<tDadosDocIdentificacao> TiposDocumento()
{
    std::vector<tDadosDocIdentificacao> tipos = MDIdentity->aDocIdentificacao;
    if (tipos.empty()) // a store without its list still identifies by CPF and CNPJ
        tipos = {{1, 1, QStringLiteral("CPF"), QStringLiteral("###.###.###-##;1;_")},
                 {2, 2, QStringLiteral("CNPJ"), QStringLiteral("##.###.###/####-##;1;_")}};
    return tipos;
}

} // namespace ValidacaoDocumento
