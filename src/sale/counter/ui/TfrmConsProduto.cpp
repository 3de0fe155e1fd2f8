#include "sale/counter/ui/TfrmConsProduto.h"

#include "core/TMDIdentity.h"
#include "shell/kit/TfrmPesquisar.h"

namespace {
// The product's own columns, read beside each price level of the store.
const char *const kDescricao = "SELECT P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = CADPRODUTONIVEL.LOJ_CODIGO "
                               "AND P.PRO_CODIGO = CADPRODUTONIVEL.PRO_CODIGO";
const char *const kCodBarra = "SELECT R.PRO_CODBARRA FROM RCADPRODUTO R WHERE R.LOJ_CODIGO = CADPRODUTONIVEL.LOJ_CODIGO "
                              "AND R.PRO_CODIGO = CADPRODUTONIVEL.PRO_CODIGO";
} // namespace

std::unique_ptr<TfrmPesquisar> TfrmConsProduto::Criar()
{
    const QVector<tOpcao> opcoes{{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")},
                                 {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")},
                                 {QStringLiteral("Código de Barras"), QStringLiteral("PRO_CODBARRA")}};
    const QVector<tCampo> campos{{QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false},
                                 {QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), QString::fromLatin1(kDescricao), false},
                                 {QStringLiteral("PNI_DESCRICAO"), QStringLiteral("Nível"), {}, false},
                                 {QStringLiteral("PNI_VALOR"), QStringLiteral("Valor"), {}, true},
                                 {QStringLiteral("PRO_CODBARRA"), QStringLiteral("Código de Barras"), QString::fromLatin1(kCodBarra), false}};
    const QVector<TChave> chave{{QStringLiteral("PRO_CODIGO"), {}}, {QStringLiteral("PNI_NIVEL"), {}}};
    const QString where = QStringLiteral(
        "LOJ_CODIGO = :LOJ AND PNI_ATIVO = 'S' AND EXISTS (SELECT 1 FROM CADPRODUTO P WHERE P.LOJ_CODIGO = "
        "CADPRODUTONIVEL.LOJ_CODIGO AND P.PRO_CODIGO = CADPRODUTONIVEL.PRO_CODIGO AND P.PRO_ATIVO = 'S')");
    return TfrmPesquisar::criar(QStringLiteral("Consulta de Produtos"), opcoes, campos, chave,
                                QStringLiteral("CADPRODUTONIVEL"), where, {{"LOJ", MDIdentity->iLojaPadrao}});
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
