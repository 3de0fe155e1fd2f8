#include "sale/counter/ui/TfrmConsProduto.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "shell/kit/TfrmPesquisar.h"

#include <QApplication>

namespace {
// Every active price level of the store's active products with the product's description and bar
// code, joined in one pass (a look-up per row was most of the time the search took to open), in
// the order the search opens in (by description, ties by product), walking the descriptions' index,
// so that its first rows show at once. The products come first whatever the engine's statistics
// say (an outer join keeps its order; the condition on the levels makes it an inner one): taken
// from the levels first, every look-up of a typed text would read the whole catalogue.
const char *const kSelecaoConsProduto =
    "SELECT N.PRO_CODIGO, P.PRO_DESCRICAO, N.PNI_DESCRICAO, P.PRO_UNIDADE, N.PNI_VALOR, R.PRO_CODBARRA, N.PNI_NIVEL "
    "FROM CADPRODUTO P "
    "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO";
} // namespace

std::unique_ptr<TfrmPesquisar> TfrmConsProduto::Criar()
{
    const QVector<tOpcao> opcoes{{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")},
                                 {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")},
                                 {QStringLiteral("Código de Barras"), QStringLiteral("PRO_CODBARRA")}};
    const QVector<tCampo> campos{{QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false},
                                 {QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                 {QStringLiteral("PNI_DESCRICAO"), QStringLiteral("Nível"), {}, false},
                                 {QStringLiteral("PRO_UNIDADE"), QStringLiteral("Unid."), {}, false},
                                 {QStringLiteral("PNI_VALOR"), QStringLiteral("Valor"), {}, true},
                                 {QStringLiteral("PRO_CODBARRA"), QStringLiteral("Código de Barras"), {}, false}};
    TMDCore &md = ModuloAtual();
    ConsultaPesquisa consulta;
    consulta.selecao = QString::fromLatin1(kSelecaoConsProduto);
    consulta.condicao = QStringLiteral("N.LOJ_CODIGO = :LOJ AND N.PNI_ATIVO = 'S' AND P.PRO_ATIVO = 'S'");
    // Where the touch groups hold the accompaniments, they are launched by their main product only.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH")) == QLatin1String("S"))
        consulta.condicao += QStringLiteral(" AND COALESCE(P.PRO_ACOMPANHAMENTO, 'N') = 'N'");
    consulta.ordem = QStringLiteral("P.PRO_DESCRICAO, P.PRO_CODIGO");
    consulta.valores = {{QStringLiteral("LOJ"), MDIdentity(md).iLojaPadrao}};
    // What is typed while the list is still reading is looked up on these.
    consulta.expressoes = {{QStringLiteral("PRO_CODIGO"), QStringLiteral("N.PRO_CODIGO")},
                           {QStringLiteral("PRO_DESCRICAO"), QStringLiteral("P.PRO_DESCRICAO")},
                           {QStringLiteral("PRO_CODBARRA"), QStringLiteral("R.PRO_CODBARRA")}};
    return TfrmPesquisar::lerConsulta(QStringLiteral("Consulta de Produtos"), opcoes, campos,
                                      QStringList{QStringLiteral("PRO_CODIGO"), QStringLiteral("PNI_NIVEL")}, consulta);
}

bool TfrmConsProduto::ExibirForm(int &PRO_CODIGO, int &PNI_NIVEL)
{
    const std::unique_ptr<TfrmPesquisar> dlg = Criar();
    if (!dlg || dlg->execSobreFundo() != QDialog::Accepted)
        return false;
    const QStringList valores = dlg->chaveEscolhida();
    if (valores.size() < 2)
        return false;
    bool ok1 = false, ok2 = false;
    const int produto = valores[0].toInt(&ok1);
    const int nivel = valores[1].toInt(&ok2);
    if (!ok1 || !ok2 || produto <= 0)
        return false;
    PRO_CODIGO = produto;
    PNI_NIVEL = nivel;
    return true;
}
