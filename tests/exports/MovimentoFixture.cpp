/*
 * Builds a small store movement in the test databases, so that tests on this fixture start from
 * known cash days, products and sales. SetUp binds the data module md to the store and log
 * databases and makes it the current one, then inserts the registers and finally the sales. The
 * helpers venda, item and pagamento write rows tied together by store, date and sale number, so a
 * sale's parts must be given the same three. Once the tested code has run, ler and auditorias look
 * at what it left in a file and in the log.
 */
#include "MovimentoFixture.h"

#include "support/Apoio.h"

#include <QFile>

using Apoio::c;

void MovimentoFixture::SetUp()
{
    // The paths given to md below are built from this folder, so a folder that could not be
    // created has to end the set-up here.
    ASSERT_TRUE(pasta.isValid());
    md.abrirConexao(db.loja());
    md.DefinirBancoLog(db.log());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    // The log path carries its trailing slash and the data path does not, so the two are not
    // interchangeable where a file name is appended.
    md.sPathLogPDV = pasta.path() + QLatin1Char('/');
    md.sPathDados = pasta.path();
    md.CarregarConfigGeral();
    // From here code that asks for the current module gets md, so TearDown has to take it back
    // before md goes away.
    TMDCore::makeCurrent(&md);
    prompter = std::make_unique<ScriptedPrompter>();
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // The rows run in list order, with products before their price levels and cash days before
    // their counts and withdrawals. Some are edge cases: a name with blanks around it, a cash day
    // still open, a cancelled withdrawal of 10 beside a valid one of 30, and a product with two
    // levels at 5 and 8.
    for (const char *sql : {
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 1, 'ANA')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 2, 'BRUNO')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 7, ' CARLOS ')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 8, 'DANI')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, 10, 'X-BURGUER', 'UN', 'S')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, 20, 'REFRIGERANTE', 'UN', 'S')",
             "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR) VALUES (1, 10, 1, 'UN', 7.5)",
             "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR) VALUES (1, 20, 1, 'LATA', 5)",
             "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR) VALUES (1, 20, 2, '2L', 8)",
             "INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, CAI_HRABERTURA, "
             "CAI_HRREDUCAO, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, '2026-03-10', 1, 'F', 100, '08:00:00', '22:00:00', 1, 2)",
             "INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, CAI_OPERADOR) "
             "VALUES (1, 1, '2026-03-11', 1, 'A', '08:00:00', 1)",
             "INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, CAI_OPERADOR) "
             "VALUES (1, 1, '2026-03-12', 1, 'F', '08:00:00', 1)",
             "INSERT INTO CONTAGEM (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, FIN_CODIGO, CTG_VLRSISTEMA, CTG_VLRMANUAL) "
             "VALUES (1, '2026-03-10', 1, 1, 1, 50, 45)",
             "INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA) "
             "VALUES (1, '2026-03-10', 1, 1, 1, 30, 'N')",
             "INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA) "
             "VALUES (1, '2026-03-10', 2, 1, 1, 10, 'S')",
             "INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, SUP_CANCELADO) "
             "VALUES (1, '2026-03-10', 1, 1, 1, 20, 'N')",
         })
        executar(QString::fromUtf8(sql));

    // The kept item is 2 x 7.50 = 15.00, which less the discount of 5.00 gives the 10.00 paid. The
    // second item is cancelled and must not count.
    venda(1, d1(), 1, 1, "F", c("5"), c("0.5"));
    executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) VALUES (1, :D, 1, 123, 45)"),
             {{"D", d1()}});
    item(1, d1(), 1, 1, 10, 1, "2", "7.5", "12:10:00", "N", nullptr, 0, QStringLiteral(" SEM CEBOLA"));
    item(1, d1(), 1, 2, 20, 1, "1", "5", "12:11:00", "S", "A");
    pagamento(d1(), 1, 1, 1, "10");

    // A cancelled sale, with both items cancelled at different moments, "D" and "A". Its payment
    // of 12.50 = 7.50 + 5.00 stays on file, so code that adds up payments without looking at the
    // sale's situation gives too much.
    venda(1, d1(), 2, 1, "C", {}, c("1"));
    executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) VALUES (1, :D, 2, 124, 46)"),
             {{"D", d1()}});
    item(1, d1(), 2, 1, 10, 1, "1", "7.5", "12:30:00", "S", "D");
    item(1, d1(), 2, 2, 20, 1, "1", "5", "12:31:00", "S", "A");
    pagamento(d1(), 2, 1, 1, "12.5");

    // The discount is a stored zero while the item discount is NULL, so both forms of "none"
    // occur. The quantity is a fraction, 0.25 x 8.00 = 2.00, priced at the product's second level.
    venda(1, d1(), 3, 3, "F", c("0"), {}, c("1.5"));
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO, VME_VLRTXSERV, VME_TOTCOUVERT) "
                            "VALUES (1, :D, 3, 40, 12, 2.6, 0)"),
             {{"D", d1()}});
    item(1, d1(), 3, 1, 20, 2, "0.25", "8", "20:00:00", "N", nullptr, 7);
    pagamento(d1(), 3, 1, 2, "10.6");

    // This sale gets no payment row, so a join that requires one would lose it.
    venda(1, d2(), 4, 4, "F", c("0"));
    executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCA_CONTROLE, CAR_CODIGO, VCA_VLRPORTARIA, VCA_TOTMESA) "
                            "VALUES (1, :D, 4, 5, 1001, 15, 7.5)"),
             {{"D", d2()}});
    item(1, d2(), 4, 1, 10, 1, "1", "7.5", "21:00:00", "N", nullptr, 7);

    // Text limits are exercised here: a sub-series with blanks around it and a remark of 40
    // characters.
    venda(1, d2(), 5, 5, "F", c("0"));
    executar(QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_NUMERO, VMA_SERIE, VMA_SUBSERIE) "
                            "VALUES (1, :D, 5, 123, '1', ' AB ')"),
             {{"D", d2()}});
    item(1, d2(), 5, 1, 10, 1, "1", "7.5", "11:00:00", "N", nullptr, 0, QString(40, QLatin1Char('X')));
    pagamento(d2(), 5, 1, 1, "7.5");

    // Same sale type as sales 1 and 2 but without a VENDABALCAO row, and without a payment.
    venda(1, d2(), 6, 1, "F", c("0"));
    item(1, d2(), 6, 1, 20, 1, "1", "5", "11:30:00", "N", nullptr, 8);

    // Store 2 repeats the date and number of store 1's first sale. A query that forgets the store
    // code mixes the two, and the price of 99 makes that visible in the totals.
    venda(2, d1(), 1, 1, "F", c("0"));
    executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) VALUES (2, :D, 1, 9, 9)"),
             {{"D", d1()}});
    item(2, d1(), 1, 1, 10, 1, "1", "99", "12:00:00");
}

void MovimentoFixture::TearDown()
{
    prompter.reset();
    TMDCore::forget(&md);
}

// Terminal and cash opening are always 1. The amounts are SqlValue so that a caller can store NULL
// by passing an empty one, which differs from passing zero.
void MovimentoFixture::venda(int loja, const QDate &d, int controle, int tipo, const char *situacao, const SqlValue &descto,
                             const SqlValue &descItem, const SqlValue &gorjeta)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_SITUACAO, "
                            "VEN_VLRDESCTO, VEN_VLRDESCTOITEM, VEN_GORJETA) VALUES (:L, :D, :C, 1, 1, :T, :S, :DE, :DI, :G)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"T", tipo}, {"S", QString::fromLatin1(situacao)}, {"DE", descto}, {"DI", descItem},
              {"G", gorjeta}});
}

// The cancelled flag and the moment are independent: "S" alone writes no CANCVENDAITEM row, so a
// cancelled item needs both arguments. The time must be written as hh:mm:ss, or it parses to an
// invalid QTime.
void MovimentoFixture::item(int loja, const QDate &d, int controle, int lancto, int produto, int nivel, const char *qtde, const char *unit,
                            const char *hora, const char *cancelado, const char *momento, int garcom, const QString &obs)
{
    // A null remark is stored as NULL, while an empty but non-null string is stored as text.
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                            "VIT_VLRUNIT, VIT_CANCELADO, VIT_HORA, GAR_CODIGO, VIT_OBSERVACAO) VALUES (:L, :D, :C, :N, :P, :NI, :Q, :U, :X, :H, :G, :O)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"N", lancto}, {"P", produto}, {"NI", nivel}, {"Q", c(qtde)}, {"U", c(unit)},
              {"X", QString::fromLatin1(cancelado)}, {"H", QTime::fromString(QString::fromLatin1(hora), QStringLiteral("hh:mm:ss"))},
              {"G", garcom}, {"O", obs.isNull() ? SqlValue() : SqlValue(obs)}});
    if (momento)
        executar(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_MOMENTO) VALUES (:L, :D, :C, :N, :M)"),
                 {{"L", loja}, {"D", d}, {"C", controle}, {"N", lancto}, {"M", QString::fromLatin1(momento)}});
}

// Writes to store 1 only. numero tells apart the payments of one sale.
void MovimentoFixture::pagamento(const QDate &d, int controle, int numero, int metodo, const char *valor)
{
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                            "VALUES (1, :D, :C, :N, :F, :V)"),
             {{"D", d}, {"C", controle}, {"N", numero}, {"F", metodo}, {"V", c(valor)}});
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that
// expects no content does not prove that the file exists.
QByteArray MovimentoFixture::ler(const QString &arquivo) const
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts over its own connection to the log database, so it sees only entries already committed by
// the tested code.
qint64 MovimentoFixture::auditorias(int modulo, int acao) const
{
    auto att = FbAttachment::attach(db.log());
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = :A"), {{"M", modulo}, {"A", acao}});
    const qint64 n = ds->FieldByName(QStringLiteral("N")).asInteger();
    tr->commit();
    return n;
}
