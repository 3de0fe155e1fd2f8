/*
 * Writes the product table of a store as a text file of fixed columns and signs it.
 * GerarArqTabelaProduto asks for the name, has LinhasTabelaProduto build the whole text in memory,
 * writes it in one go, signs it and only then adds the audit row; a failure at any step ends the
 * run. The text is one P1 line for the store, a P2 line per product and level, and a P9 line with
 * the count of P2 lines. Question marks in place of blanks mark data that DBPAF records as
 * inserted, deleted or altered.
 */
#include "fiscal/paf/TabelaProduto.h"

#include "core/ArquivoAtomico.h"
#include "core/Untfuncoes_validation.h"
#include "core/Currency.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_ganchos.h"

#include <QDir>
#include <QStringEncoder>

namespace Untpafecf {

namespace {

// n is the width of the column; a changed width moves each column that follows it in the record.
QString textoTP(const QString &t, int n)
{
    return Untfuncoes::AcertaTexto(t, QLatin1Char('E'), n);
}

QString digitosTP(const QString &t, int n)
{
    return Untfuncoes::SIAcertaNum(t, n);
}

// The first letter, upper-cased; a blank when the field is empty (the column keeps its place).
QString letraTP(const QString &t)
{
    const QString s = t.trimmed().toUpper();
    return s.isEmpty() ? QStringLiteral(" ") : s.left(1);
}

// An amount with two implied decimals.
QString centavosTP(Currency v, int n)
{
    // The sign is dropped before formatting, so a negative amount is written as its positive
    // value. A rate of 18.00 in four places comes out as 1800.
    return digitosTP(v.abs().toString(2), n);
}

} // namespace

// The three queries run in order and the first failure ends the method with false. Linhas is
// cleared at the start and filled only after the queries, so it is then empty and holds no partial
// table.
bool LinhasTabelaProduto(int Loja, QStringList &Linhas)
{
    Linhas.clear();
    TMDDatabase &db = *MDDatabase;
    DataSetPtr loja, incluido, produtos;
    // The second query only asks whether any product row was inserted or deleted, whatever the
    // store. In the third, ALTERADO matches the key of the product or of its level: for store 1,
    // product 25, level 2 that is '1|25' or '1|25|2'. The inner joins yield one row per active
    // level, so a product with two active levels gives two P2 lines, and one without a level gives
    // none.
    if (db.Consultar(QStringLiteral("SELECT LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL FROM CADLOJA WHERE LOJ_CODIGO = :L"), loja,
                     TMDDatabase::ibtAuxiliar, {{"L", Loja}})
            != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT FIRST 1 DBP_OPERACAO FROM DBPAF WHERE DBP_OPERACAO IN ('I', 'D') "
                                       "AND DBP_TABELA IN ('CADPRODUTO', 'CADPRODUTONIVEL', 'RCADPRODUTO')"),
                        incluido, TMDDatabase::ibtAuxiliar)
               != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral(
                            "SELECT P.PRO_CODIGO, N.PNI_NIVEL, P.PRO_DESCRICAO, P.PRO_UNIDADE, R.PRO_CODBARRA, R.PRO_IAT, R.PRO_IPPT, "
                            "R.PRO_ST, R.PRO_ALIQUOTA, N.PNI_VALOR, "
                            "(SELECT FIRST 1 D.DBP_OPERACAO FROM DBPAF D WHERE D.DBP_OPERACAO = 'A' "
                            "AND D.DBP_TABELA IN ('CADPRODUTO', 'CADPRODUTONIVEL', 'RCADPRODUTO') "
                            "AND (D.DBP_VRNOVO = P.LOJ_CODIGO || '|' || P.PRO_CODIGO "
                            "OR D.DBP_VRNOVO = P.LOJ_CODIGO || '|' || P.PRO_CODIGO || '|' || N.PNI_NIVEL)) AS ALTERADO "
                            "FROM CADPRODUTO P "
                            "INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                            "INNER JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                            "WHERE P.LOJ_CODIGO = :L AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                            "ORDER BY P.PRO_CODIGO, N.PNI_NIVEL"),
                        produtos, TMDDatabase::ibtAuxiliar, {{"L", Loja}})
               != TMDDatabase::rsOk)
        return false;
    const auto campo = [](const DataSetPtr &ds, const char *nome) { return ds->FieldByName(QLatin1String(nome)).asString().trimmed(); };
    // The store's CNPJ as every record writes it (an alphanumeric one with its letters).
    const QString cnpj = Untfuncoes::DocumentoArquivo(loja->Eof() ? QString() : campo(loja, "LOJ_CNPJ"), 14);
    // With no row for the store its fields are taken as empty and the records are still written.
    const QString ie = loja->Eof() ? QString() : Untfuncoes::ApenasNumerosStr(campo(loja, "LOJ_IE"));
    const QString im = loja->Eof() ? QString() : Untfuncoes::ApenasNumerosStr(campo(loja, "LOJ_IM"));
    QString razao = textoTP(loja->Eof() ? QString() : campo(loja, "LOJ_RAZAOSOCIAL"), 50);
    // Replaced after textoTP has sized the column, so the blanks at its end are marked as well as
    // those between words.
    if (!incluido->Eof())
        razao.replace(QLatin1Char(' '), QLatin1Char('?'));
    Linhas << QStringLiteral("P1") + cnpj + textoTP(ie, 14) + textoTP(im, 14) + razao;
    int p2 = 0;
    for (produtos->First(); !produtos->Eof(); produtos->Next(), ++p2) {
        const QString barras = campo(produtos, "PRO_CODBARRA");
        // The barcode identifies the product when it has one, otherwise its internal code does.
        const QString codigo = barras.isEmpty() ? campo(produtos, "PRO_CODIGO") : barras;
        QString unidade = campo(produtos, "PRO_UNIDADE");
        unidade = textoTP(unidade.isEmpty() ? QStringLiteral("UN") : unidade, 6);
        if (!produtos->FieldByName(QStringLiteral("ALTERADO")).isNull())
            unidade.replace(QLatin1Char(' '), QLatin1Char('?'));
        const QString st = letraTP(campo(produtos, "PRO_ST"));
        // A blank letter counts as taxed together with T and S, so the product's own rate is
        // written. Any other letter gets 0000, whatever rate is stored.
        const bool tributado = st == QLatin1String("T") || st == QLatin1String("S") || st == QLatin1String(" ");
        const QString aliquota =
            tributado ? centavosTP(produtos->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency(), 4) : QStringLiteral("0000");
        // The widths add up to 105 characters: 2 for the type, 14, 14, 50, 6, three single
        // letters, 4 and 12.
        Linhas << QStringLiteral("P2") + cnpj + textoTP(codigo, 14) + textoTP(campo(produtos, "PRO_DESCRICAO"), 50)
                      + unidade + letraTP(campo(produtos, "PRO_IAT")) + letraTP(campo(produtos, "PRO_IPPT")) + st + aliquota
                      + centavosTP(produtos->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency(), 12);
    }
    // p2 counts the P2 lines alone, without P1 and P9. A store without active products still gets
    // a P1 and a P9 line with a count of zero, and the result is true.
    Linhas << QStringLiteral("P9") + cnpj + textoTP(ie, 14) + Untfuncoes::FormataNumero(p2, 6);
    return true;
}

bool GerarArqTabelaProduto(int Loja)
{
    QString nome = QStringLiteral("TabelaProduto.txt");
    // An empty optional means that the hook gave no answer, and value_or turns it into a refusal
    // like the user's own. The name starts as a suggestion and can come back changed, hence the
    // test for blank that follows.
    if (!chamarOuAvisar(GanchosPAF::instancia().pedirNomeArquivo, {true, QStringLiteral("A escolha do nome do arquivo")},
                        QStringLiteral("Tabela de Produto"), QStringLiteral("Nome do arquivo:"), nome)
             .value_or(false))
        return false;
    if (nome.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nome de arquivo inválido."));
        return false;
    }
    const QString pasta = MDIdentity->sPathArqsPAF;
    const QString arquivo = QDir(pasta).filePath(nome.trimmed());
    // This box stays up until the call with the empty text below, so reading and writing keep
    // their results in variables and no return stands between the two.
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    QStringList linhas;
    QString erro;
    const bool lidas = LinhasTabelaProduto(Loja, linhas);
    // Latin-1 uses one byte per character, so the column widths counted in characters also hold in
    // bytes; UTF-8 would shift the columns after an accented letter.
    QStringEncoder ansi(QStringEncoder::Latin1);
    // The chain stops at the first failure: if the lines can't be read, neither the folder nor the
    // file is touched. join puts CR LF between lines, and the one added after it ends the last
    // line.
    const bool gravado = lidas && QDir().mkpath(pasta)
                      && gravarArquivoAtomico(arquivo, ansi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), erro);
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    // erro is still empty when the reading or the folder failed, and the message then ends with
    // the file's path.
    if (!gravado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o arquivo ") + arquivo
                                           + (erro.isEmpty() ? QString() : QStringLiteral(": ") + erro));
        return false;
    }
    // Not signed: told as such, never as generated, and no audit row (see AssinarArquivoLegal).
    if (!AssinarArquivoLegal(arquivo))
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso.\r") + QDir::toNativeSeparators(arquivo));
    // Comes last, so the audit row stands for a file that has been both written and signed.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 105, 4, QString());
    return true;
}

} // namespace Untpafecf
