/*
 * Lets a screen pick one of the current store's terminals in the search dialog, or show the
 * situation panel through a hook that other code may install.
 */
#include "cash/ui/TelaSelecaoPDV.h"

#include "cash/AberturaCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "kit/TfrmPesquisar.h"

namespace TelaSelecaoPDV {

QString ConsultarPDV()
{
    TMDCore &m = ModuloAtual();
    // The search fills in the values of this list. The terminal code has to stay last, because the
    // return below takes chave.back(); with the two entries swapped it would give the store's
    // code.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                                  {{QStringLiteral("PDV_CODIGO"), QStringLiteral("Código PDV"), {}, false},
                                   {QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição PDV"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", MDIdentity(m).iLojaPadrao}}))
        return {};
    return chave.back().Valor;
}

void PainelSituacao()
{
    AberturaServicos &srv = AberturaServicos::instancia();
    // The hook may be empty, and calling it then would fail, so a message takes its place.
    if (srv.exibirSituacaoPDV)
        srv.exibirSituacaoPDV();
    else
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O painel de situação dos PDVs ainda não está disponível."));
}

} // namespace TelaSelecaoPDV
