/*
 * Reads, inserts, updates and deletes the customer rows of one store in CADCLIENTE, and answers
 * what the registration screen asks about them: what must exist before it opens, who already holds
 * a value, and which accounts were settled in a period. Ler fills a Linha from one joined query.
 * Changes come back as a list of Coluna, which montar turns into SQL text and bound parameters for
 * both Inserir and Alterar. Lookups run on the ibtAuxiliar component, inserts and updates on
 * ibtPrincipal. A successful write leaves a log row, and a successful insert or deletion also
 * touches the CLI_CODIGO counter.
 */
#include "customers/ClienteRetaguarda.h"

#include "core/counters/TMDCounters.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/Untfuncoes_mensagens.h"

namespace ClienteRetaguarda {

namespace {

constexpr int ModuloCliente = 27;
constexpr qint64 ViolacaoChaveEstrangeira = 335544466;

// Trims both ends, so padding blanks in a column do not reach the caller. Where the blanks must
// survive, Ler reads the field directly, as it does for CLI_CEP and CLI_HISTORICO.
QString texto(const DataSetPtr &ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString().trimmed(); }
int inteiro(const DataSetPtr &ds, const char *c) { return int(ds->FieldByName(QString::fromLatin1(c)).asInteger()); }
// A NULL column becomes an invalid QDate, so a missing date can be told from a real one with
// isValid().
QDate data(const DataSetPtr &ds, const char *c)
{
    const SqlValue v = ds->FieldByName(QString::fromLatin1(c));
    return v.isNull() ? QDate() : v.asDate();
}

} // namespace

bool Ler(int loja, int codigo, std::optional<Linha> &linha)
{
    // Emptied before the query, so after a failed read or an unknown code the caller cannot go on
    // with the customer of an earlier call.
    linha.reset();
    DataSetPtr ds;
    // The joins are LEFT so that a customer without agreement, city, document or street still
    // gives its row. The document is taken from CADDOCCONSUMIDOR through DOC_CODIGO, and
    // CLI_CPFCNPJ of the customer's own row stands in when that gives NULL. The city is matched by
    // its code alone, the other tables by store and code.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT C.*, COALESCE(DC.DOC_DOCUMENTO, C.CLI_CPFCNPJ) AS DOCUMENTO, CC.CID_NOME AS CLI_CIDADE, CC.CID_UF AS CLI_UF, "
                           "CV.CNV_NOME, L.LGR_LOGRADOURO, TL.TPL_DESCRICAO FROM CADCLIENTE C "
                           "LEFT JOIN CADTAXAENTREGA T ON T.LOJ_CODIGO = C.LOJ_CODIGO AND T.TXE_CODIGO = C.TXE_CODIGO "
                           "LEFT JOIN CADCONVENIO CV ON CV.LOJ_CODIGO = C.LOJ_CODIGO AND CV.CNV_CODIGO = C.CNV_CODIGO "
                           "LEFT JOIN CADCIDADE CC ON CC.CID_CODIGO = C.CID_CODIGO "
                           "LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = C.LOJ_CODIGO AND DC.DOC_CODIGO = C.DOC_CODIGO "
                           "LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = C.LOJ_CODIGO AND L.LGR_CODIGO = C.LGR_CODIGO "
                           "LEFT JOIN CADTIPOLOGRADOURO TL ON TL.LOJ_CODIGO = L.LOJ_CODIGO AND TL.TPL_CODIGO = L.TPL_CODIGO "
                           "WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :COD"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return true;
    Linha l;
    l.CLI_CODIGO = codigo;
    l.CLI_NOME = texto(ds, "CLI_NOME");
    l.CLI_ENDERECO = texto(ds, "CLI_ENDERECO");
    l.CLI_COMPL = texto(ds, "CLI_COMPL");
    l.CLI_BAIRRO = texto(ds, "CLI_BAIRRO");
    l.CLI_CEP = ds->FieldByName(QStringLiteral("CLI_CEP")).asString();
    l.CLI_EMAIL = texto(ds, "CLI_EMAIL");
    l.CLI_FONE = texto(ds, "CLI_FONE");
    l.CLI_REFERENCIA = texto(ds, "CLI_REFERENCIA");
    l.CLI_OBSERVACAO = texto(ds, "CLI_OBSERVACAO");
    l.CLI_HISTORICO = ds->FieldByName(QStringLiteral("CLI_HISTORICO")).asString();
    l.CLI_BRINDE = texto(ds, "CLI_BRINDE");
    l.CLI_BLOQUEADO = texto(ds, "CLI_BLOQUEADO");
    l.CLI_LIMITE = texto(ds, "CLI_LIMITE");
    l.CLI_CARTAO = texto(ds, "CLI_CARTAO");
    l.CLI_MATRICULA = texto(ds, "CLI_MATRICULA");
    l.CLI_DOTZID = texto(ds, "CLI_DOTZID");
    l.CLI_IE = texto(ds, "CLI_IE");
    l.CLI_CODSUFRAMA = texto(ds, "CLI_CODSUFRAMA");
    l.CLI_CEI = texto(ds, "CLI_CEI");
    l.CLI_NIT = texto(ds, "CLI_NIT");
    l.CLI_IM = texto(ds, "CLI_IM");
    l.CLI_DTNASC = data(ds, "CLI_DTNASC");
    l.CLI_DTCAD = data(ds, "CLI_DTCAD");
    l.CLI_DTULTPED = data(ds, "CLI_DTULTPED");
    l.TXE_CODIGO = inteiro(ds, "TXE_CODIGO");
    l.REG_CODIGO = inteiro(ds, "REG_CODIGO");
    l.CNV_CODIGO = inteiro(ds, "CNV_CODIGO");
    l.CID_CODIGO = inteiro(ds, "CID_CODIGO");
    l.CLI_ENDNUM = inteiro(ds, "CLI_ENDNUM");
    l.LGR_CODIGO = inteiro(ds, "LGR_CODIGO");
    l.DOC_CODIGO = inteiro(ds, "DOC_CODIGO");
    l.CLI_LIMITEDBT = ds->FieldByName(QStringLiteral("CLI_LIMITEDBT")).asCurrency();
    l.documento = texto(ds, "DOCUMENTO");
    l.CLI_CIDADE = texto(ds, "CLI_CIDADE");
    l.CLI_UF = texto(ds, "CLI_UF");
    l.CNV_NOME = texto(ds, "CNV_NOME");
    l.LGR_LOGRADOURO = texto(ds, "LGR_LOGRADOURO");
    l.TPL_DESCRICAO = texto(ds, "TPL_DESCRICAO");
    linha = l;
    return true;
}

namespace {

// The columns as "name" and ":Cn" (or the expression), their values added to the parameters.
void montar(const std::vector<Coluna> &colunas, SqlParams &p, QStringList &nomes, QStringList &valores)
{
    // The parameter is named after the column's position, so names stay unique even when
    // expressions leave gaps: a value, an expression and a value give :C0, the expression and :C2.
    // Both lists get one entry per column in the same order, which the two lists of the INSERT and
    // the pairs of the UPDATE depend on.
    for (size_t i = 0; i < colunas.size(); ++i) {
        nomes << colunas[i].nome;
        // An expression goes into the SQL text as it stands, so it must be built by the program
        // and not from typed text. The parameters it mentions have to be in the caller's
        // parametros, under names other than LOJ, COD and C0, C1 and so on.
        if (!colunas[i].expressao.isEmpty()) {
            valores << colunas[i].expressao;
            continue;
        }
        const QString n = QStringLiteral("C%1").arg(i);
        valores << QLatin1Char(':') + n;
        p.emplace_back(n, colunas[i].valor);
    }
}

} // namespace

// Builds the statement once and runs it with a rising code until one is accepted. The code stored
// can differ from codigo, so callers must go on with the returned one.
int Inserir(int loja, int codigo, const std::vector<Coluna> &colunas, const SqlParams &parametros, const QString &nome)
{
    SqlParams p = parametros;
    QStringList nomes, valores;
    montar(colunas, p, nomes, valores);
    p.emplace_back(QStringLiteral("LOJ"), loja);
    // The statement writes LOJ_CODIGO and CLI_CODIGO itself, so colunas must not contain them. It
    // needs at least one column, because the lists already have a comma before %1 and %2.
    const QString sql = QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, %1) VALUES (:LOJ, :COD, %2)")
                            .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    // Another terminal that took the code meanwhile: the next one is tried.
    for (int c = codigo; c <= 999999; ++c) {
        // COD goes into a fresh copy on each pass; added to p itself, the codes already refused
        // would pile up in the list.
        SqlParams q = p;
        q.emplace_back(QStringLiteral("COD"), c);
        const quint8 r = MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, q);
        // Only a duplicate key moves on to the next code; another error ends the search with 0.
        // With 120 and 121 taken, a call for 120 stores and returns 122. Running past 999999 also
        // gives 0.
        if (r == TMDDatabase::rsChaveDuplicada)
            continue;
        if (r != TMDDatabase::rsOk)
            return 0;
        MDLogs->GravarLogBD(loja, ModuloCliente, 1, QString::number(c) + QStringLiteral(" - ") + nome);
        (void)MDCounters->GerarControle(loja, QStringLiteral("CLI_CODIGO"), c);
        return c;
    }
    return 0;
}

// Uses the same :Cn parameters as Inserir, paired by index into "name = value". A column left out
// of colunas keeps its stored value, so a field the operator emptied must still be listed, with
// its empty value.
bool Alterar(int loja, int codigo, const std::vector<Coluna> &colunas, const SqlParams &parametros, const QString &nome)
{
    SqlParams p = parametros;
    QStringList nomes, valores, sets;
    montar(colunas, p, nomes, valores);
    for (int i = 0; i < nomes.size(); ++i)
        sets << nomes[i] + QStringLiteral(" = ") + valores[i];
    p.emplace_back(QStringLiteral("LOJ"), loja);
    p.emplace_back(QStringLiteral("COD"), codigo);
    const bool ok = MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADCLIENTE SET %1 WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :COD")
                                                .arg(sets.join(QStringLiteral(", "))),
                                            3, TMDDatabase::ibtPrincipal, p)
                    == TMDDatabase::rsOk;
    MDLogs->GravarLogBD(loja, ModuloCliente, 2, QString::number(codigo) + QStringLiteral(" - ") + nome);
    return ok;
}

// Runs its own transaction on the connection, so that the FbError itself is at hand to tell a
// relation refusal from other errors.
bool Excluir(int loja, int codigo, const QString &nome)
{
    const QString sql = QStringLiteral("DELETE FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :COD");
    const SqlParams p{{"LOJ", loja}, {"COD", codigo}};
    try {
        auto tr = MDDatabase->ibdConexao()->startTransaction();
        MDDatabase->ibdConexao()->execute(*tr, sql, p);
        tr->commit();
    } catch (const FbError &e) {
        if (e.has(ViolacaoChaveEstrangeira))
            Untfuncoes::MensagemFK();
        else
            (void)MDDatabase->TratarErro(e, QStringLiteral("ClienteRetaguarda::Excluir"), sql);
        return false;
    }
    // Reached only after the commit, so a refused deletion leaves neither a log row nor a changed
    // counter. With codes 1 to 50 and 50 deleted, the highest code found is 49.
    MDLogs->GravarLogBD(loja, ModuloCliente, 3, QString::number(codigo) + QStringLiteral(" - ") + nome);
    (void)MDCounters->GerarControle(loja, QStringLiteral("CLI_CODIGO"),
                                    MDDatabase->MaxCodigo(loja, QStringLiteral("CLI_CODIGO"), QStringLiteral("CADCLIENTE")), true);
    return true;
}

QString PrerequisitoAbertura(int lojaPadrao, const QString &modoTaxa)
{
    // A query that fails counts as nothing registered, so the screen does not open then either.
    // COUNT gives one row even for an empty table, so the result needs no test for emptiness.
    auto existe = [lojaPadrao](const QString &sql) {
        DataSetPtr ds;
        return MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", lojaPadrao}}) == TMDDatabase::rsOk
               && ds->FieldByName(QStringLiteral("N")).asInteger() > 0;
    };
    // A fee entry counts only when at least one of its two flags is S; a NULL flag reads as N.
    if (!existe(QStringLiteral("SELECT COUNT(*) AS N FROM CADTAXAENTREGA WHERE LOJ_CODIGO = :LOJ AND (COALESCE(TXE_TRABVALOR, 'N') = 'S' "
                               "OR COALESCE(TXE_TRABPERCENTUAL, 'N') = 'S')")))
        return QStringLiteral("Não há taxa de entrega cadastrada ou não configurada para trabalhar como valor e/ou percentual.");
    if (!existe(QStringLiteral("SELECT COUNT(*) AS N FROM CADCONVENIO WHERE LOJ_CODIGO = :LOJ")))
        return QStringLiteral("Não há convênio cadastrado.");
    if ((modoTaxa == QLatin1String("R") || modoTaxa == QLatin1String("B"))
        && !existe(QStringLiteral("SELECT COUNT(*) AS N FROM CADREGIAO WHERE LOJ_CODIGO = :LOJ")))
        return QStringLiteral("Não há região cadastrada.");
    return {};
}

// There are three answers: nullopt when the column name is refused or the query fails, an empty
// string when nobody else holds the value, and otherwise the holder. Callers must test for nullopt
// first, or a failed read would pass for a free value.
std::optional<QString> OutroCliente(int loja, const QString &coluna, const SqlValue &valor, int codigo)
{
    // A bound parameter can stand for a value but not for a column name, so the name is placed in
    // the SQL text and must first prove to be a plain identifier.
    if (!isPlainIdentifier(coluna))
        return std::nullopt;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO, CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND %1 = :V "
                                             "AND CLI_CODIGO <> :COD")
                                  .arg(coluna),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"V", valor}, {"COD", codigo}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    if (ds->IsEmpty())
        return QString();
    return QString::number(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()) + QStringLiteral(" - ")
           + ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed();
}

} // namespace ClienteRetaguarda

namespace ClienteRetaguarda {

// The database adds up the payments of each closed account; the settlement date and the period are
// worked out here. The query has no date limit because VALOR needs every payment: 30 paid in March
// and 70 in April, with the last sale in March, show as 100 settled in April, not as 70.
std::optional<std::vector<Quitacao>> Historico(int loja, int cliente, const QDate &de, const QDate &ate)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.VCL_CONTROLE AS CONTROLE, MAX(P.CAI_DATA) AS DATA_PAGTO, "
                                             "(SELECT MAX(V.CAI_DATA) FROM VENDA V WHERE V.LOJ_CODIGO = P.LOJ_CODIGO AND V.VCL_CONTROLE = P.VCL_CONTROLE) "
                                             "AS DATA_CONS, SUM(P.VCP_VLRPAGO) AS VALOR FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTE C "
                                             "ON C.LOJ_CODIGO = P.LOJ_CODIGO AND C.VCL_CONTROLE = P.VCL_CONTROLE "
                                             "WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI AND C.VCL_SITUACAO = 'F' "
                                             "GROUP BY P.LOJ_CODIGO, P.VCL_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"CLI", cliente}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Quitacao> r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Quitacao q;
        q.CONTROLE = int(ds->FieldByName(QStringLiteral("CONTROLE")).asInteger());
        q.DATA_PAGTO = ds->FieldByName(QStringLiteral("DATA_PAGTO")).asDate();
        const SqlValue cons = ds->FieldByName(QStringLiteral("DATA_CONS"));
        // An account without sales has a NULL DATA_CONS and is dated by its last payment. A last
        // payment on the 10th with a last sale on the 12th gives the 12th.
        q.DATA = !cons.isNull() && cons.asDate() > q.DATA_PAGTO ? cons.asDate() : q.DATA_PAGTO;
        q.VALOR = ds->FieldByName(QStringLiteral("VALOR")).asCurrency();
        if (q.DATA >= de && q.DATA <= ate)
            r.push_back(q);
    }
    std::sort(r.begin(), r.end(), [](const Quitacao &a, const Quitacao &b) {
        return a.CONTROLE != b.CONTROLE ? a.CONTROLE < b.CONTROLE : a.DATA_PAGTO < b.DATA_PAGTO;
    });
    return r;
}

} // namespace ClienteRetaguarda
