/*
 * Builds the small database that the daily export tests read, and offers helpers to add more sales
 * to it. SetUp opens the module on the test database, fills the register tables, then the cash
 * days and openings, and last the sales through venda, item and pagamento. These helpers insert
 * one row per call and compare nothing with each other, so whoever calls them must keep totals,
 * items and payments in agreement. linhasArquivo works the other way and turns a written file back
 * into lines to compare.
 */
#include "DiariosFixture.h"

#include "support/Arquivos.h"
#include "support/ModuloTeste.h"

void DiariosFixture::SetUp()
{
    // A fatal failure leaves SetUp at once and googletest then skips the test body, so no test
    // runs without a folder to write to.
    ASSERT_TRUE(pasta.isValid());
    abrirModuloTeste(md, db, pasta.path());
    prompter = std::make_unique<ScriptedPrompter>();
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // The site codes are text, which keeps the leading zero of 0105 that the files and their names
    // show. Store 2 has codes of its own, 88 and 0200, so a test can tell whose codes a line
    // carries.
    for (const char *sql : {
             "INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_RAZAOSOCIAL, LOJ_CNPJ, LOJ_CODFRSITE, LOJ_CODLJSITE) "
             "VALUES (1, 'Loja Centro', 'Centro Alimentos Ltda', '11.222.333/0001-81', '77', '0105')",
             "INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_RAZAOSOCIAL, LOJ_CNPJ, LOJ_CODFRSITE, LOJ_CODLJSITE) "
             "VALUES (2, 'Loja Praia', 'Praia Alimentos Ltda', '44.555.666/0001-00', '88', '0200')",
             "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 1, 'CAIXA 1', 'S')",
             "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 2, 'CAIXA 2', 'S')",
             "INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_ECF) VALUES (1, 'BE0002', 2, 5)",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_OPERADORCX) VALUES (1, 1, 'ANA', 'S', 'S')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_OPERADORCX) VALUES (1, 2, 'BRUNO', 'S', 'S')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 10, 'X-BURGUER #1', 'UN')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_CODIGOINTEGRACAO) "
             "VALUES (1, 11, 'SUCO', 'UN', 'S-77')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (2, 10, 'X-BURGUER', 'UN')",
             "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CST) VALUES (1, 10, '00')",
             "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CST) VALUES (1, 11, '60')",
             "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CST) VALUES (2, 10, '00')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME) VALUES (1, 1, 'DINHEIRO')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_CALLCODIGO) VALUES (1, 3, 'CARTAO CREDITO', '15')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME) VALUES (2, 1, 'DINHEIRO')",
         })
        executar(QString::fromUtf8(sql));
    // Only 12/03 gets CAI_ABERTO 'S'. The Pelmont tests rely on it: that day is refused until one
    // of them sets the flag to 'N'.
    for (const QDate &d : {d1(), d2(), d3()})
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, :A)"),
                 {{"D", d}, {"A", d == d3() ? QStringLiteral("S") : QStringLiteral("N")}});
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (2, :D, 'N')"), {{"D", d1()}});
    // Here abertura is the hour of opening, for CAI_HRABERTURA. The opening number CAI_ABERTURA is
    // fixed at 1, the same number that venda writes into its sales.
    auto caixa = [&](int loja, int pdv, const QDate &d, int op, const char *abertura) {
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, "
                                "CAI_HRREDUCAO, CAI_OPERADOR, CAI_GERENTE) VALUES (:L, :P, :D, 1, 'F', :H, '22:30:00', :O, 1)"),
                 {{"L", loja}, {"P", pdv}, {"D", d}, {"O", op}, {"H", QTime::fromString(QString::fromLatin1(abertura), "hh:mm:ss")}});
    };
    caixa(1, 1, d1(), 1, "08:00:00");
    caixa(1, 2, d1(), 2, "09:00:00");
    caixa(1, 2, d2(), 2, "08:30:00");
    caixa(2, 1, d1(), 1, "08:00:00");

    // The amounts agree in two ways: gross 30,00 less discount 4,50 is 25,50, and 30,00 in cash
    // less 4,50 of change is 25,50 as well.
    venda(1, d1(), 1, "F", 1, "30", "4.5", "25.5", "4.5");
    executar(QStringLiteral("UPDATE VENDA SET VEN_CPFCNPJ = '123.456.789-09', VEN_NOMECLI = 'CLARA' WHERE LOJ_CODIGO = 1 AND "
                            "CAI_DATA = :D AND VEN_CONTROLE = 1"), {{"D", d1()}});
    item(1, d1(), 1, 1, 10, "2", "10");
    item(1, d1(), 1, 2, 11, "1", "10");
    pagamento(1, d1(), 1, 1, 1, "30");
    // The payments of 10,00 and 34,00 make 44,00: the total of 40,00 plus the tip of 4,00, which
    // is kept out of the total.
    venda(1, d1(), 2, "F", 1, "40", "0", "40", "0", "4");
    executar(QStringLiteral("UPDATE VENDA SET VEN_CPFCNPJ = '11.222.333/0001-81' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 2"),
             {{"D", d1()}});
    item(1, d1(), 2, 1, 10, "1", "40", "FF");
    pagamento(1, d1(), 2, 1, 1, "10");
    pagamento(1, d1(), 2, 2, 3, "34");
    // Method 3 and sequence 2 repeat the key of the card payment inserted just above; this is what
    // ties the NSU to that payment and not to the cash one.
    executar(QStringLiteral("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFT_SEQUENCIA, VFT_NSU) "
                            "VALUES (1, :D, 2, 3, 2, 1, '000123')"), {{"D", d1()}});
    executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_NUMERO) VALUES (1, :D, 2, 456)"), {{"D", d1()}});
    // The cancelled sale and the open one have items and payments like a finished one, so
    // VEN_SITUACAO is what sets them apart. The payment file lists the cancelled sale with S and
    // leaves out the open one; the Pelmont file has neither.
    venda(1, d1(), 3, "C", 1, "12", "0", "12");
    item(1, d1(), 3, 1, 10, "1", "12");
    pagamento(1, d1(), 3, 1, 1, "12");
    venda(1, d1(), 4, "A", 1, "5", "0", "5");
    item(1, d1(), 4, 1, 10, "1", "5");
    pagamento(1, d1(), 4, 1, 1, "5");
    executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_COO) "
                            "VALUES (1, :D, 1, 1, 1, 50, '000104')"), {{"D", d1()}});
    executar(QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, SUP_COO) "
                            "VALUES (1, :D, 1, 1, 1, 100, '000100')"), {{"D", d1()}});
    venda(1, d2(), 1, "F", 2, "7.25", "0", "7.25");
    item(1, d2(), 1, 1, 11, "1", "7.25");
    pagamento(1, d2(), 1, 1, 3, "7.25");
    // Date, control and pdv are those of the first sale of store 1, so only LOJ_CODIGO separates
    // the two. A query without the store would mix them.
    venda(2, d1(), 1, "F", 1, "100", "0", "100");
    item(2, d1(), 1, 1, 10, "1", "100");
    pagamento(2, d1(), 1, 1, 1, "100");
}

void DiariosFixture::TearDown()
{
    // md is a member and still exists here; its address is handed to TMDCore::forget before the
    // fixture is destroyed, since googletest builds a new fixture, with a new md, for the next
    // test.
    prompter.reset();
    TMDCore::forget(&md);
}

// The total also goes into VEN_VLRPAGO, whatever payment rows follow: sale 1 has 25,50 there and
// 30,00 in VENDAFINAL.
void DiariosFixture::venda(int loja, const QDate &d, int controle, const char *situacao, int pdv, const char *bruto, const char *descto,
                           const char *total, const char *troco, const char *gorjeta)
{
    // The rest is derived. VEN_COO comes from date and control: control 2 on 10/03 gives 000102,
    // control 1 on another date gives 000050. The control is also the minute after 12:00, so it
    // must stay below 60 for a valid time. Pdv 1 gives serial BE0001 and ECF 3, another pdv BE0002
    // and 0.
    auto c = [](const char *v) { return Currency::fromString(QString::fromLatin1(v)); };
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_SITUACAO, "
                            "VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_VLRTOTAL, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_COO, VEN_NUMSERIE, "
                            "VEN_DATAECF, VEN_HORACF, VEN_ECF) VALUES (:L, :D, :C, :P, 1, 1, :S, :B, :DE, :TO, :TO, :TR, :G, :COO, :SE, :D, "
                            ":H, :E)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"P", pdv}, {"S", QString::fromLatin1(situacao)}, {"B", c(bruto)}, {"DE", c(descto)},
              {"TO", c(total)}, {"TR", c(troco)}, {"G", c(gorjeta)},
              {"COO", QStringLiteral("%1").arg(d == d1() ? 100 + controle : 49 + controle, 6, 10, QLatin1Char('0'))},
              {"SE", pdv == 1 ? QStringLiteral("BE0001") : QStringLiteral("BE0002")},
              {"H", QTime(12, controle, 0)}, {"E", pdv == 1 ? 3 : 0}});
}

void DiariosFixture::item(int loja, const QDate &d, int controle, int lancto, int produto, const char *qtde, const char *unit,
                          const char *aliquota, const char *cancelado)
{
    // The subtotal is computed, not passed: 2.6 x 10 is stored as 26. Amounts are written with a
    // point here, while aliquota is stored as the text it is.
    const Currency q = Currency::fromString(QString::fromLatin1(qtde));
    const Currency u = Currency::fromString(QString::fromLatin1(unit));
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                            "VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, VIT_ALIQUOTA, VIT_NUMLANCTOF) "
                            "VALUES (:L, :D, :C, :N, :P, 1, :Q, :U, :S, :X, :X, 'S', :A, :N)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"N", lancto}, {"P", produto}, {"Q", q}, {"U", u}, {"S", q * u},
              {"X", QString::fromLatin1(cancelado)}, {"A", QString::fromLatin1(aliquota)}});
}

// Mind the order of the two numbers: the sequence within the sale comes first, then the method. A
// call ending in 2, 3, "34" is the second payment, made with method 3.
void DiariosFixture::pagamento(int loja, const QDate &d, int controle, int seq, int fin, const char *valor)
{
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFI_VALOR) "
                            "VALUES (:L, :D, :C, :F, :S, :V)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"F", fin}, {"S", seq}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
}

QStringList DiariosFixture::linhasArquivo(const QString &arquivo)
{
    // Only the end of the file is checked for CR LF, and the test goes on after a failure. A bare
    // LF further up stays inside its line and shows up when the lines are compared.
    const QByteArray bytes = readAll(arquivo);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << arquivo.toStdString();
    QStringList linhas = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // The CR LF at the end leaves an empty last piece after the split. Only that one is dropped,
    // so blank lines before it still count.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}
