#include "core/ExportacaoPreco.h"
#include "core/Untfuncoes_validation.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_csv.h"
#include "core/Untfuncoes_text.h"
#include "core/ArquivoAtomico.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

QString qrExpPreco()
{
    return QStringLiteral("SELECT P.PRO_CODIGO AS CODIGO, P.PRO_DESCRICAO AS DESCRICAO, P.PRO_UNIDADE AS UNIDADE, "
                          "N.PNI_VALOR AS VALOR, COALESCE(P.PRO_PRIORIZAR, 'N') AS PRIORIZAR FROM CADPRODUTO P "
                          "INNER JOIN CADPRODUTONIVEL N ON (P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO) "
                          "WHERE P.PRO_ATIVO = 'S' ORDER BY P.PRO_CODIGO");
}

ArquivoPreco GerarArquivoPreco(TMDCore &m, const QString &Pasta, const QDateTime &Momento)
{
    ArquivoPreco r;
    QString pasta = Pasta.trimmed();
    if (pasta.isEmpty()) {
        // The folder's root is no place for it.
        r.erro = QStringLiteral("O caminho para exportação de preço de produto não está informado.");
        return r;
    }
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    r.arquivo = pasta + QStringLiteral("preco") + Untfuncoes::DocumentoArquivo(MDIdentity(m).sLOJ_CNPJ) + QLatin1Char('_')
              + Momento.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral("_v100.CSV");
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(qrExpPreco(), ds, TMDDatabase::ibtPrincipal) != TMDDatabase::rsOk) {
        r.erro = QStringLiteral("Não foi possível ler os preços dos produtos.");
        return r;
    }
    QString texto;
    try {
        texto = Untfuncoes::csvFileContent(*ds);
    } catch (const std::runtime_error &e) {
        r.erro = QString::fromUtf8(e.what());
        return r;
    }
    if (!QDir().mkpath(QFileInfo(r.arquivo).absolutePath())) {
        r.erro = QStringLiteral("não foi possível criar a pasta ") + QFileInfo(r.arquivo).absolutePath();
        return r;
    }
    r.ok = gravarArquivoAtomico(r.arquivo, texto.toLatin1(), r.erro);
    return r;
}
