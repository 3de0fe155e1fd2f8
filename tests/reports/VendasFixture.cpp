/*
 * Builds the small store database that the report tests query and offers helpers to add sales to
 * it. SetUp points the data module `md` at the test database and a temporary folder, makes it the
 * current one, and then writes terminals, staff, cash registers and two days of sales. Sales go in
 * through `venda`, which writes the header, and `item`, which writes the lines. Amounts are given
 * by hand in both, so the figures a report must show can be checked against them. The remaining
 * helpers set up a printer that writes to a file, drive a date check, and read the report viewer.
 * TearDown takes the module out of use before the members are destroyed.
 */
#include "VendasFixture.h"

#include "reports/ui/TfrmMenus.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

void VendasFixture::SetUp()
{
    // A fatal assertion in SetUp keeps the test body from running, so no test works with paths in
    // a folder that could not be created. TearDown still runs and copes with a prompter not yet
    // made.
    ASSERT_TRUE(pasta.isValid());
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    // This path ends in a slash while the others do not, so a file name can be appended to it
    // directly.
    md.sPathLogPDV = pasta.path() + QLatin1Char('/');
    md.sPathDados = pasta.path();
    // Text reports go straight to their port (the print manager's jobs have a test of their own);
    // the program folder, where its jobs would go, is the test's.
    md.sPathExecApli = pasta.path();
    // The row is written before the settings are loaded below, otherwise the load could not see
    // it. MATCHING on store and setting name keeps one row per setting, so a test may run the same
    // statement again.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_GERENCIADORIMPRESSAO', 'N') "
                               "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    md.CarregarConfigGeral();
    // Registers this fixture's module as the current one. TearDown undoes it with `forget`, since
    // `md` dies with the fixture.
    TMDCore::makeCurrent(&md);
    prompter = std::make_unique<ScriptedPrompter>();
    // The wait text is admitted once here, so a test does not have to announce it. The other
    // messages are announced by the test that provokes them.
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // Product 10 gets neither an active flag nor a per-store RCADPRODUTO row. Tests whose report
    // depends on these add them, and the hourly movement test relies on the row being absent at
    // first.
    for (const char *sql : {
             "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 1, 'CAIXA 1', 'S')",
             "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 2, 'CAIXA 2', 'S')",
             "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 3, 'CAIXA 3', 'S')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_OPERADORCX) VALUES (1, 1, 'ANA', 'S', 'S')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_OPERADORCX) VALUES (1, 2, 'BRUNO', 'S', 'S')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 10, 'X-BURGUER', 'UN')",
             "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 50, 'CLARA')",
             "INSERT INTO CADAPLICACAO (LOJ_CODIGO, APP_CODIGO, APP_NOME, APP_ATIVO) VALUES (1, 4, 'LOJA', 'S')",
             "INSERT INTO CADAPLICACAO (LOJ_CODIGO, APP_CODIGO, APP_NOME, APP_ATIVO) VALUES (1, 7, 'PEDIDO ONLINE', 'S')",
         })
        executar(QString::fromUtf8(sql));
    // The third day gets its cash-day row but no CAIXA row, so it has no closed register and tests
    // can use it as a day without movement.
    for (const QDate &d : {d1(), d2(), d3()})
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')"), {{"D", d}});
    // Opens and closes one register of store 1. The operator given here is how a sale reaches its
    // operator: the sale stores terminal and opening, and this row ties them to a person.
    auto caixa = [&](int pdv, const QDate &d, int ab, int op) {
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, "
                                "CAI_OPERADOR, CAI_GERENTE) VALUES (1, :P, :D, :A, 'F', '08:00:00', :O, 1)"),
                 {{"P", pdv}, {"D", d}, {"A", ab}, {"O", op}});
    };
    caixa(1, d1(), 1, 1);
    caixa(2, d1(), 1, 2);
    caixa(1, d2(), 1, 1);
    caixa(1, d2(), 2, 2);

    // The gross counts just the kept item, 2 x 5,00 = 10,00, and the total is 10,00 - 1,00 - 0,50
    // = 8,50. The cancelled 3,00 enters neither.
    venda(1, d1(), 1, 1, "F", 1, 1, "10", "1", "0.5", "8.5");
    item(1, d1(), 1, 1, "2", "5", "12:10:00");
    item(1, d1(), 1, 2, "1", "3", "12:11:00", "S", "A");
    // The total holds the service charge: 26,00 + 2,60 = 28,60.
    venda(1, d1(), 2, 3, "F", 2, 1, "26", "0", "0", "28.6");
    item(1, d1(), 2, 1, "1", "20", "23:50:00");
    item(1, d1(), 2, 2, "1", "6", "00:20:00");
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE, VME_QTDECLI, VME_VLRTXSERV) "
                            "VALUES (1, :D, 2, 12, 40, 3, 2.6)"), {{"D", d1()}});
    venda(1, d1(), 3, 1, "C", 1, 1, "50");
    item(1, d1(), 3, 1, "1", "50", "13:00:00", "S", "D");
    // The total holds the delivery fee: 15,00 + 4,00 = 19,00. The cheque tests pay this amount.
    venda(1, d1(), 4, 2, "F", 1, 1, "15", "0", "0", "19");
    item(1, d1(), 4, 1, "1", "15", "19:05:00");
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_VLRTXENTR, VDE_TIPOENTREGA, "
                            "APP_CODIGO, CLI_CODIGO) VALUES (1, :D, 4, 900, 4, '1', 7, 50)"), {{"D", d1()}});
    venda(1, d1(), 5, 6, "F", 1, 1, "30", "0", "0", "30");
    item(1, d1(), 5, 1, "1", "30", "14:00:00");
    executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF) VALUES (1, :D, 5, 'V')"), {{"D", d1()}});
    // With its one item cancelled the gross is 0,00, and the total stays at its default 0,00
    // although a discount of 0,25 remains on the header.
    venda(1, d1(), 6, 1, "F", 1, 1, "0", "0.25");
    item(1, d1(), 6, 1, "1", "7", "15:00:00", "S", "A");
    // Same date and control number as the first sale of store 1, so a query that forgets the store
    // in a join mixes the two.
    venda(2, d1(), 1, 1, "F", 1, 1, "100", "0", "0", "100");
    item(2, d1(), 1, 1, "1", "100", "12:00:00");

    venda(1, d2(), 1, 4, "F", 1, 1, "12", "0", "0", "14");
    item(1, d2(), 1, 1, "1", "12", "10:15:00");
    venda(1, d2(), 2, 4, "F", 1, 1, "8", "0", "0", "0");
    item(1, d2(), 2, 1, "1", "8", "10:40:00");
    executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                            "VCA_VLRTXSERV) VALUES (1, :D, 1, 1001, 5, 'S', 1.2)"), {{"D", d2()}});
    // The joined card points to the main one through VCA_CONTROLE_PRINCIPAL = 5, the VCA_CONTROLE
    // of the first card and not its sale number, which is 1.
    executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                            "VCA_CONTROLE_PRINCIPAL, VCA_VLRTXSERV) VALUES (1, :D, 2, 1002, 6, 'N', 5, 0.8)"), {{"D", d2()}});
    venda(1, d2(), 3, 5, "F", 1, 1, "9.99", "0", "0", "10.49");
    item(1, d2(), 3, 1, "1", "9.99", "11:00:00");
    executar(QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_NUMERO, VMA_SERIE, VMA_SUBSERIE, VMA_TIPOVENDA, "
                            "VMA_ACRESCIMO) VALUES (1, :D, 3, 123, '1', 'A', 3, 0.5)"), {{"D", d2()}});
    venda(1, d2(), 4, 1, "A", 1, 1, "0");
    item(1, d2(), 4, 1, "1", "4", "11:30:00");
}

void VendasFixture::TearDown()
{
    // The prompter goes first and the module is then taken out of use. The members that remain are
    // destroyed in reverse order of declaration, so `md` goes before the folder and the database
    // it was pointed at.
    prompter.reset();
    TMDCore::forget(&md);
}

// Writes a sale header with the amounts as given, without checking that they add up. The paid
// amount is the total. A counter sale (type 1) also gets its VENDABALCAO row; for the other types
// the caller inserts the detail row.
void VendasFixture::venda(int loja, const QDate &d, int controle, int tipo, const char *situacao, int pdv, int abertura, const char *bruto,
                          const char *descto, const char *descItem, const char *total)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_SITUACAO, "
                            "VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_VLRDESCTOITEM, VEN_VLRTOTAL, VEN_VLRPAGO) VALUES (:L, :D, :C, :P, :A, :T, :S, "
                            ":B, :DE, :DI, :TO, :TO)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"P", pdv}, {"A", abertura}, {"T", tipo}, {"S", QString::fromLatin1(situacao)},
              {"B", Currency::fromString(QString::fromLatin1(bruto))}, {"DE", Currency::fromString(QString::fromLatin1(descto))},
              {"DI", Currency::fromString(QString::fromLatin1(descItem))}, {"TO", Currency::fromString(QString::fromLatin1(total))}});
    if (tipo == 1)
        executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) VALUES (:L, :D, :C, :C, :R)"),
                 {{"L", loja}, {"D", d}, {"C", controle}, {"R", 500 + controle}});
}

// Writes a line of product 10, level 0. Without `subtotal` it stores quantity times price, such as
// 2 x 5,00 = 10,00, for a cancelled line too. `cancelado` and `momento` are independent: a line
// that cancellation reports must find needs both "S" and a moment, since the moment creates the
// CANCVENDAITEM row.
void VendasFixture::item(int loja, const QDate &d, int controle, int lancto, const char *qtde, const char *unit, const char *hora,
                         const char *cancelado, const char *momento, const char *subtotal)
{
    const Currency q = Currency::fromString(QString::fromLatin1(qtde));
    const Currency u = Currency::fromString(QString::fromLatin1(unit));
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                            "VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_HORA) VALUES (:L, :D, :C, :N, 10, 0, :Q, :U, :S, :X, :H)"),
             {{"L", loja}, {"D", d}, {"C", controle}, {"N", lancto}, {"Q", q}, {"U", u},
              {"S", subtotal ? Currency::fromString(QString::fromLatin1(subtotal)) : q * u}, {"X", QString::fromLatin1(cancelado)},
              {"H", QTime::fromString(QString::fromLatin1(hora), QStringLiteral("hh:mm:ss"))}});
    if (momento)
        executar(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_MOMENTO) VALUES (:L, :D, :C, :N, :M)"),
                 {{"L", loja}, {"D", d}, {"C", controle}, {"N", lancto}, {"M", QString::fromLatin1(momento)}});
}

// `tipoColuna` doubles as the printer's code, so reports set up with the same type share one
// printer and one port row. The last call wins: after perfil(71, 3), perfil(34, 3) moves printer 3
// to the new file. Call it just before the print it serves.
QString VendasFixture::perfil(int relatorio, int tipoColuna)
{
    const QString caminho = pasta.filePath(QStringLiteral("impressora%1-%2.txt").arg(relatorio).arg(tipoColuna));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                            "IMP_COLUNACOMPRIMIDA, IMP_AJUSTBOB, IMP_PAGINACODIGO) VALUES (1, :C, 'MATRICIAL', 'N', :TC, 1, 0, 'ISO-8859-1') "
                            "MATCHING (LOJ_CODIGO, IMP_CODIGO)"),
             {{"C", tipoColuna}, {"TC", tipoColuna}});
    executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, :C, :P) "
                            "MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
             {{"C", tipoColuna}, {"P", caminho}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, :R, 'FATURAMENTO') "
                            "MATCHING (LOJ_CODIGO, REL_CODIGO)"),
             {{"R", relatorio}});
    executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, :R, 1, :C) "
                            "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
             {{"R", relatorio}, {"C", tipoColuna}});
    return caminho;
}

void VendasFixture::recusarPeriodos(QLineEdit *inicial, QLineEdit *final, const std::function<void()> &confirmar, const QStringList &avisos)
{
    // Each case sets both dates, so none depends on what the one before left in the fields.
    // `value` gives an empty string when the list has fewer than two warnings.
    const struct
    {
        QString inicial, final, aviso;
    } casos[] = {{QStringLiteral("32/01/2026"), Apoio::dma(d2()), avisos.value(0)},
                 {Apoio::dma(d1()), QString(), avisos.value(1)},
                 {Apoio::dma(d2()), Apoio::dma(d1()), QStringLiteral("Data final deve ser maior ou igual a data inicial.")}};
    for (const auto &c : casos) {
        inicial->setText(c.inicial);
        final->setText(c.final);
        // The warning is announced before the action, because the screen raises it while
        // `confirmar` runs.
        prompter->esperarMensagem(c.aviso);
        confirmar();
        prompter->verificarPendentes();
    }
}

void VendasFixture::lerVisualizador(QString &texto)
{
    // The hook must be in place before the action that opens the viewer. It keeps a reference to
    // `texto`, which therefore has to outlive the opening, and it accepts the dialog so that the
    // modal call returns to the test.
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&texto](QWidget *v) {
        texto = v->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
        static_cast<QDialog *>(v)->accept();
    });
}
