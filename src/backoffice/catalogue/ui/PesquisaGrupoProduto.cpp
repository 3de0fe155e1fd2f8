/*
 * Runs the product group search for one store and returns the chosen group's code, or nullopt when
 * Pesquisar returns false.
 */
#include "backoffice/catalogue/ui/PesquisaGrupoProduto.h"

#include "kit/TfrmPesquisar.h"

std::optional<QString> PesquisarGrupoProduto(int loja, bool somenteAtivos)
{
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("GRP_CODIGO"), {}}};
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    // ATIVO is bound only when the filter below names it: both depend on somenteAtivos and must
    // change together, so that the parameters always match the placeholders in the text.
    if (somenteAtivos)
        params.push_back({QStringLiteral("ATIVO"), QStringLiteral("S")});
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Grupo de Produto"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("GRP_DESCRICAO")},
                                   {QStringLiteral("Prioridade"), QStringLiteral("GRP_PRIORIDADE")}},
                                  {{QStringLiteral("GRP_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("GRP_PRIORIDADE"), QStringLiteral("Prioridade"), {}, false},
                                   {QStringLiteral("GRP_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADGRUPOPRODUTO"),
                                  somenteAtivos ? QStringLiteral("LOJ_CODIGO = :LOJ AND GRP_ATIVO = :ATIVO")
                                                : QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  params))
        return std::nullopt;
    // Slot 1 is GRP_CODIGO, as declared in chave; slot 0 is the store.
    return chave.at(1).Valor;
}
