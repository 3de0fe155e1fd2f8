/*
 * Builds a fixed-width text report of the recipes of active products and saves it under a name the
 * operator picks. LinhasTabIndiceTecnicoProducao turns one ordered query into lines held in
 * memory; GerarArqTabIndiceTecnicoProducao asks for the name, calls it, writes the lines in one go
 * and only then signs the file on disk. An empty list between the two means the query failed,
 * since a store without recipes still yields the title block.
 */
#include "fiscal/paf/Untpafecf_indice.h"

#include "core/ArquivoAtomico.h"
#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_ganchos.h"

#include <QDir>

namespace Untpafecf {

namespace {

QString regra()
{
    return QString(80, QLatin1Char('-'));
}

// The barcode column wins when it holds anything but blanks; otherwise the internal code is used,
// so a row without a barcode can still be identified.
QString codigo(const DataSet &ds, const char *barras, const char *cod)
{
    const QString b = ds.FieldByName(QLatin1String(barras)).asString().trimmed();
    return b.isEmpty() ? ds.FieldByName(QLatin1String(cod)).asString().trimmed() : b;
}

} // namespace

QStringList LinhasTabIndiceTecnicoProducao(int Loja)
{
    QStringList l{regra(), Untfuncoes::AcertaTexto(QStringLiteral("TABELA DE ÍNDICE TÉCNICO DE PRODUÇÃO"), QLatin1Char('C'), 80),
                  regra()};
    DataSetPtr ds;
    // The product order is what lets the loop below print one heading per product. The joins are
    // inner, so a recipe row lacking its product, RCADPRODUTO or stock item row drops out. Failure
    // returns no lines at all, which the caller tells apart from a result without rows.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT F.PRO_CODIGO, R.PRO_CODBARRA, P.PRO_DESCRICAO, P.PRO_UNIDADE, F.ITE_CODIGO, E.ITE_CODBARRA, "
                           "E.ITE_DESCRICAO, E.ITE_UNIDADE, F.FCT_QTDE FROM FICHATECNICA F "
                           "JOIN CADPRODUTO P ON P.LOJ_CODIGO = F.LOJ_CODIGO AND P.PRO_CODIGO = F.PRO_CODIGO "
                           "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = F.LOJ_CODIGO AND R.PRO_CODIGO = F.PRO_CODIGO "
                           "JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = F.LOJ_CODIGO AND E.ITE_CODIGO = F.ITE_CODIGO "
                           "WHERE F.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND E.ITE_ATIVO = 'S' "
                           "ORDER BY F.PRO_CODIGO, F.ITE_CODIGO"),
            ds, TMDDatabase::ibtPrincipal, {{"LOJ", Loja}})
        != TMDDatabase::rsOk)
        return {};
    // -1 means no product block is open yet; it relies on product codes not being negative.
    qint64 produto = -1;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const qint64 este = ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger();
        if (este != produto) {
            // Closes the previous product's block; before the first product the title's own rule
            // already stands there.
            if (produto >= 0)
                l << regra();
            produto = este;
            l << Untfuncoes::AcertaTexto(QStringLiteral("Produto: ") + codigo(*ds, "PRO_CODBARRA", "PRO_CODIGO") + QStringLiteral(" - ")
                                             + ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed(),
                                         QLatin1Char('E'), 72)
                    + QStringLiteral("Unid: ") + ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString().trimmed()
              << regra() << QStringLiteral("Código         Item de Estoque                            Quantidade Un.") << regra();
        }
        // Widths 14, 40 and 12 with single spaces between them end the quantity at column 68 and
        // start the unit at column 70, under the heading's "Un."; changing a width means changing
        // that heading too.
        l << Untfuncoes::AcertaTexto(codigo(*ds, "ITE_CODBARRA", "ITE_CODIGO"), QLatin1Char('E'), 14) + QLatin1Char(' ')
                + Untfuncoes::AcertaTexto(ds->FieldByName(QStringLiteral("ITE_DESCRICAO")).asString().trimmed(), QLatin1Char('E'), 40)
                + QLatin1Char(' ')
                + Untfuncoes::AcertaTexto(ds->FieldByName(QStringLiteral("FCT_QTDE")).asCurrency().format(QStringLiteral("###,##0.0000")),
                                          QLatin1Char('D'), 12)
                + QLatin1Char(' ') + ds->FieldByName(QStringLiteral("ITE_UNIDADE")).asString().trimmed();
    }
    // The last block has no following product to close it. Without rows nothing is added, so the
    // title's rule is not doubled.
    if (produto >= 0)
        l << regra();
    return l;
}

bool GerarArqTabIndiceTecnicoProducao(int Loja)
{
    const GanchosPAF &g = GanchosPAF::instancia();
    QString nome = kArqIndiceTecnico;
    // The hook is tested before it is called, so a program whose screens never filled it gets a
    // message instead of a call to nothing.
    if (!g.pedirNomeArquivo) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A escolha do nome do arquivo não está disponível."));
        return false;
    }
    if (!g.pedirNomeArquivo(QStringLiteral("Tab. Índice Técnico Produção"), QStringLiteral("Nome do arquivo:"), nome))
        return false;
    if (nome.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Nome de arquivo inválido."));
        return false;
    }
    const QString pasta = MDIdentity->sPathArqsPAF;
    const QString arquivo = QDir(pasta).filePath(nome.trimmed());
    const QStringList linhas = LinhasTabIndiceTecnicoProducao(Loja);
    QString erro;
    // The order matters: with no lines, neither the folder nor the file is touched, and erro stays
    // empty, so the message ends at the path. Latin-1 keeps an accented letter to one byte, so
    // columns match bytes; the join only separates lines, hence the extra line end for the last
    // one.
    if (linhas.isEmpty() || !QDir().mkpath(pasta)
        || !gravarArquivoAtomico(arquivo, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), erro)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível gravar o arquivo ") + arquivo
                                                            + (erro.isEmpty() ? QString() : QStringLiteral(": ") + erro));
        return false;
    }
    // Not signed: told as such, never as generated (see AssinarArquivoLegal).
    if (!AssinarArquivoLegal(arquivo))
        return false;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo gerado com sucesso.\r") + arquivo);
    return true;
}

} // namespace Untpafecf
