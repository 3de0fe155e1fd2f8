#include "sale/model/ValidacaoDocumento.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_validation.h"

namespace ValidacaoDocumento {

bool ValidarDocIdentificacao(const QString &numero, int codigoValidacao)
{
    QString d;
    for (QChar c : numero)
        if (c.isDigit())
            d += c;
    switch (codigoValidacao) {
    case 1: return d.size() == 11 && Untfuncoes::ValidarCnpjCpf(d);
    case 2: return d.size() == 14 && Untfuncoes::ValidarCnpjCpf(d);
    case 3: return (d.size() == 11 || d.size() == 14) && Untfuncoes::ValidarCnpjCpf(d);
    default: return true;
    }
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
