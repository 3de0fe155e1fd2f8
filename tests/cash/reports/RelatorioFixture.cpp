/*
 * Builds a small store in the test database, with registers, one cash opening and known movements,
 * and gives the tests the means to print reports to files and compare them line by line. SetUp()
 * must run first, since the helpers write through its database and md. Movements are added on
 * request by movimento(), movimentoContado() or estoque(), and tied to the registers by fixed
 * codes. perfil() then directs a report to a file, linhas() reads it, and the free functions at
 * the end prepare the expected text and compare it. Amounts are chosen to add up, so changing one
 * row usually means changing its partners.
 */
#include "RelatorioFixture.h"

#include <QFile>

void RelatorioFixture::SetUp()
{
    // Keeps a copy of the shared wait object before its function is replaced, for TearDown() to
    // restore.
    m_esperaAnterior.emplace(RelatorioCaixa::EsperaRelatorio::instancia());
    // Stands in for the real wait: it returns at once and notes the length asked for, together
    // with the last line of text in the file at that moment. A test can thus tell after which part
    // of the report each pause came.
    RelatorioCaixa::EsperaRelatorio::instancia().esperar = [this](int ms) {
        QString ultima;
        if (!arquivoEmEspera.isEmpty())
            for (const QString &l : linhas(arquivoEmEspera)) {
                const QString t = l.trimmed();
                // Blank lines and rules made wholly of "-" or "=" are passed over, so a pause
                // after "TOTAL" and a dashed rule is noted as "TOTAL". If the file does not exist
                // yet, the marker from linhas() is what gets noted.
                if (!t.isEmpty() && t != QString(t.size(), QLatin1Char('-')) && t != QString(t.size(), QLatin1Char('=')))
                    ultima = t;
            }
        esperas.push_back({ms, ultima});
    };
    ASSERT_TRUE(pasta.isValid());
    // The connection and the store number are in place before CarregarConfigGeral() reads the
    // settings, and md is complete before it is made the current one.
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.sLOJ_FANTASIA = QStringLiteral("RESTAURANTE TESTE");
    md.sLOJ_CNPJ = QStringLiteral("11.222.333/0001-44");
    md.sLOJ_IE = QStringLiteral("123456789");
    // This path ends in a slash, while sPathDados below is the bare folder.
    md.sPathLogPDV = pasta.path() + QLatin1Char('/');
    md.sPathDados = pasta.path();
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
    prompter = std::make_unique<ScriptedPrompter>();
    // The progress message is allowed beforehand, so tests need not expect it one by one.
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    cadastros();
    // Straight to the port (the print manager has its own test).
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
}

void RelatorioFixture::TearDown()
{
    // The replacement function captures this fixture, so leaving it in the shared object would
    // have later reports call into a destroyed one. The check covers a SetUp() that ended before
    // the copy was taken.
    if (m_esperaAnterior)
        RelatorioCaixa::EsperaRelatorio::instancia().esperar = m_esperaAnterior->esperar;
    prompter.reset();
    TMDCore::forget(&md);
}

void RelatorioFixture::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue RelatorioFixture::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

// Writes the setting and loads the settings again, because md was already filled in SetUp() and
// would otherwise go on with the old value. An existing key is replaced, so a test can change the
// same setting repeatedly.
void RelatorioFixture::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    md.CarregarConfigGeral();
}

// Registers a printer whose port is a file, links the report to it on terminal 1 and returns the
// file's path. The column type doubles as the printer code: perfil(7, 2) sets up printer 2,
// writing to impressora7-2.txt. Two reports with the same column type therefore share a printer,
// and the later call decides the file for both.
QString RelatorioFixture::perfil(int relatorio, int tipoColuna, const QString &termica)
{
    const QString caminho = pasta.filePath(QStringLiteral("impressora%1-%2.txt").arg(relatorio).arg(tipoColuna));
    // A printer that selects no character table: the roll reads back as Latin-1 text.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                            "IMP_COLUNACOMPRIMIDA, IMP_AJUSTBOB, IMP_PAGINACODIGO) VALUES (1, :C, 'TERMICA', :T, :TC, 1, 0, 'ISO-8859-1') "
                            "MATCHING (LOJ_CODIGO, IMP_CODIGO)"),
             {{"C", tipoColuna}, {"T", termica}, {"TC", tipoColuna}});
    executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, :C, :P) "
                            "MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
             {{"C", tipoColuna}, {"P", QStringLiteral("file:") + caminho}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, :R, 'CAIXA') "
                            "MATCHING (LOJ_CODIGO, REL_CODIGO)"),
             {{"R", relatorio}});
    // Matched on report and terminal without the printer, so calling again with another column
    // type moves the report to the new printer instead of giving it two.
    executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, :R, 1, :C) "
                            "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
             {{"R", relatorio}, {"C", tipoColuna}});
    return caminho;
}

// Writes the fixed registers that the movements refer to by code: operator 2 and manager 1,
// payment methods 1 cash, 2 credit card, 3 meal ticket (debit) and 4 cheque (inactive), and
// products 10 and 20. Product 20 has two levels, so reports have to tell the can from the bottle.
// The statements are plain INSERTs, hence one run per database.
void RelatorioFixture::cadastros()
{
    for (const char *sql : {
             "INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 1, 'CAIXA PRINCIPAL', 'S')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO) VALUES (1, 1, 'MARIA GERENTE', 'S')",
             "INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO) VALUES (1, 2, 'JOÃO OPERADOR', 'S')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 1, 'DINHEIRO', 'S', 'N')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 2, 'CARTAO CREDITO', 'S', 'N')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 3, 'TICKET REFEICAO', 'S', 'S')",
             "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 4, 'CHEQUE', 'N', 'N')",
             "INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 1, 'LANCHES')",
             "INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 2, 'BEBIDAS')",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO) VALUES (1, 10, 'X-BURGUER', 1)",
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO) VALUES (1, 20, 'REFRIGERANTE', 2)",
             "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 10, 1, NULL)",
             "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 20, 1, 'LATA')",
             "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 20, 2, '2L')",
             "INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME) VALUES (1, 1, 'Salão')",
             "INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME) VALUES (1, 2, 'Viagem')",
         })
        executar(QString::fromUtf8(sql));
    // Opening 1 of terminal 1, already closed and with an initial 100, is the one that movimento()
    // fills. Its opening and reduction times are fixed so that printed reports stay the same from
    // run to run.
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE, CAI_DTREDUCAO, CAI_HRREDUCAO) "
                            "VALUES (1, 1, :D, 1, 'F', 100, '08:00:00', 2, 1, :D, '18:30:00')"),
             {{"D", dia()}});
}

// Inserts a sale of terminal 1 on dia() and then overwrites the columns named in extra. Gross and
// total both start as bruto, and the extras do not recalculate them: sale 1 of movimento() gets a
// discount of 5 and keeps a total of 50. To put a sale on another terminal, pass PDV_CODIGO in
// extra.
void RelatorioFixture::venda(int controle, int tipo, Currency bruto, const SqlParams &extra, const QString &situacao,
                             int abertura)
{
    QString colunas = QStringLiteral("LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_SITUACAO, "
                                     "VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE, VEN_VLRTOTAL");
    // These values follow the column list above by position, so a column added to one needs its
    // value at the same place in the other. :B serves twice, for the gross and the total.
    QString valores = QStringLiteral("1, :D, :C, 1, :A, :T, :S, :B, 0, 0, 0, 0, 0, :B");
    SqlParams p{{"D", dia()}, {"C", controle}, {"A", abertura}, {"T", tipo}, {"S", situacao}, {"B", bruto}};
    colunas += QStringLiteral(", VEN_HRFIMVENDA");
    valores += QStringLiteral(", :H");
    p.push_back({"H", QDateTime(dia(), QTime(12, 20))});
    executar(QStringLiteral("INSERT INTO VENDA (%1) VALUES (%2)").arg(colunas, valores), p);
    // A column name cannot be bound as a parameter, so it is put into the text, while the value is
    // bound. Store, date and sale number restrict the update to the row just inserted.
    for (const auto &[coluna, valor] : extra)
        executar(QStringLiteral("UPDATE VENDA SET %1 = :V WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :C").arg(coluna),
                 {{"V", valor}, {"D", dia()}, {"C", controle}});
}

// Adds one line to a sale, with the subtotal worked out here: 2 x 20 gives 40. The cancelled flag
// fills both cancellation columns. The row carries terminal 1 and opening 1 whatever the sale has,
// so the sale number is what leads to the sale's real terminal and opening.
void RelatorioFixture::item(int controle, int lancto, int produto, int nivel, Currency qtde, Currency unit, int site,
                            const QString &cancelado)
{
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, "
                            "PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_CANCITEM, "
                            "VIT_TIPOVENDASITE, VIT_HORA) VALUES (1, :D, :C, :L, 1, 1, :P, :N, :Q, :U, :S, :X, :X, :SITE, '12:10:00')"),
             {{"D", dia()}, {"C", controle}, {"L", lancto}, {"P", produto}, {"N", nivel}, {"Q", qtde}, {"U", unit},
              {"S", qtde * unit}, {"X", cancelado}, {"SITE", site}});
}

// Adds one payment without touching the sale's own columns; change, tip and voucher are given
// through venda(). A sale paid in two ways needs a different numero for each, as sale 3 does.
void RelatorioFixture::pagamento(int controle, int numero, int finalizador, Currency valor)
{
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                            "VALUES (1, :D, :C, :N, :F, :V)"),
             {{"D", dia()}, {"C", controle}, {"N", numero}, {"F", finalizador}, {"V", valor}});
}

// Fills opening 1 with one example of each way money comes in or goes out, plus rows that a report
// must leave out. Several of those carry 999, so that one counted by mistake stands out in a
// total. It expects the registers and the opening from cadastros().
void RelatorioFixture::movimento()
{
    const SqlParams d{{"D", dia()}};
    // 1: counter sale of 50,00 with 5,00 discount, paid 55,00 in cash with 10,00 change; one
    // item cancelled before production; a voucher taken in payment.
    venda(1, 1, 50, {{"VEN_VLRDESCTO", Currency(5)}, {"VEN_TROCO", Currency(10)}});
    executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CTRLALEAT) VALUES (1, :D, 1, 101)"), d);
    item(1, 1, 10, 1, 2, 20);
    item(1, 2, 20, 1, 1, 10);
    // The cancelled burger is extra to the sale: 2 x 20 + 1 x 10 already make the gross of 50.
    item(1, 3, 10, 1, 1, 20, 1, QStringLiteral("S"));
    // Tied to the cancelled line by its entry number, 3; no manager is recorded for it.
    executar(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_MOMENTO, CCI_USUOPERADOR, "
                            "CCI_USUGERENTE, CCI_HORA) VALUES (1, :D, 1, 3, 'A', 'JOAO', NULL, :H)"),
             {{"D", dia()}, {"H", QDateTime(dia(), QTime(12, 5))}});
    // 55 less the 10 of change leaves 45, which is the 50 of the sale less its discount of 5.
    pagamento(1, 1, 1, 55);
    executar(QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_SITUACAO, CVA_VALOR) VALUES (1, 900, 'A', 3)"));
    // Links voucher 900 to payment 1 of this sale.
    executar(QStringLiteral("INSERT INTO RELVENDAFINALCVALE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, CVA_CODIGO, CVA_RHORA, "
                            "CVA_RUSUARIO) VALUES (1, :D, 1, 1, 900, :H, 'CAIXA')"),
             {{"D", dia()}, {"H", QDateTime(dia(), QTime(12, 30))}});
    // 2: delivery of 30,00 with a 5,00 fee, paid by credit card.
    venda(2, 2, 30);
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_VLRTXENTR) "
                            "VALUES (1, :D, 2, 7, 5)"), d);
    item(2, 1, 20, 2, 3, 10, 2);
    // 3 x 10 plus the delivery fee of 5 makes the 35 paid.
    pagamento(2, 1, 2, 35);
    // 3: table of 80,00 with service 8,00, couvert 6,00, tip 2,00, three guests; paid 50,00 by
    // meal ticket (a debit method) and 50,00 in cash, 4,00 left as a voucher.
    venda(3, 3, 80, {{"VEN_GORJETA", Currency(2)}, {"VEN_VLRCVALE", Currency(4)}});
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_VLRTXSERV, VME_TOTCOUVERT, "
                            "VME_TOTESTACIONA, VME_QTDECLI) VALUES (1, :D, 3, 12, 8, 6, 0, 3)"), d);
    item(3, 1, 10, 1, 4, 20);
    // The two payments add up to 100: 80 of items, 8 service, 6 couvert, 2 tip and 4 handed back
    // as a voucher.
    pagamento(3, 1, 3, 50);
    pagamento(3, 2, 1, 50);
    // 4: counter sale of 30,00 on a customer account.
    venda(4, 1, 30, {{"VCL_CONTROLE", 500}});
    // This sale gets no payment row; account 500 in VCL_CONTROLE takes its place, and the account
    // payment below refers to the same number.
    executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CTRLALEAT) VALUES (1, :D, 4, 102)"), d);
    item(4, 1, 10, 1, 1, 20);
    item(4, 2, 20, 1, 1, 10);
    // Noise: a cancelled sale and a sale of another opening.
    venda(5, 1, 20, {}, QStringLiteral("C"));
    // Same terminal and date as the others, so the opening number 3 is what keeps this sale and
    // its payment out of opening 1.
    venda(6, 1, 999, {}, QStringLiteral("F"), 3);
    pagamento(6, 1, 1, 999);
    // An account payment of 40,00 in cash, with a voucher taken.
    executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, "
                            "VCP_VALOR, VCP_TROCO, VCP_VLRCVALE, VCP_CANCELADO) VALUES (1, 500, 1, :D, 1, 1, 40, 0, 0, 'N')"), d);
    // Repeats the 40 of the payment above, split by payment method; the two have to agree.
    executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, FIN_CODIGO, VCF_VALOR) "
                            "VALUES (1, 500, 1, 1, 40)"));
    executar(QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_SITUACAO, CVA_VALOR) VALUES (1, 901, 'A', 2)"));
    executar(QStringLiteral("INSERT INTO RELVENDACLIENTEPAGTOFINALCV (LOJ_CODIGO, VCL_CONTROLE, VCL_NUMPAGTO, CVA_CODIGO, CVA_RHORA, "
                            "CVA_RUSUARIO) VALUES (1, 500, 1, 901, :H, 'GERENTE')"),
             {{"H", QDateTime(dia(), QTime(15, 0))}});
    // A supply of 50,00 (and a cancelled one), a withdrawal of 60,00 in cash.
    executar(QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, "
                            "SUP_HISTORICO, SUP_CANCELADO) VALUES (1, :D, 1, 1, 1, 50, 'TROCO DO BANCO', 'N')"), d);
    executar(QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, "
                            "SUP_HISTORICO, SUP_CANCELADO) VALUES (1, :D, 2, 1, 1, 999, 'ERRADO', 'S')"), d);
    executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, "
                            "SAN_HISTORICO, SAN_CANCELADA, SAN_HORA) VALUES (1, :D, 1, 1, 1, 60, 'RETIRADA GERENCIA', 'N', '16:00:00')"), d);
    // The withdrawal's total of 60 again, by payment method: cash takes the whole of it.
    executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) VALUES (1, :D, 1, 1, 60)"), d);
    // The armoured car collected 150,00 from the drop safe; a collection entered by mistake was cancelled.
    executar(QStringLiteral("INSERT INTO RETIRADACOFRE (LOJ_CODIGO, CAI_DATA, RCO_CODIGO, RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_CANCELADO, "
                            "RCO_OBSERVACAO, RCO_VALOR, CAI_ABERTURA, PDV_CODIGO) VALUES (1, :D, 1, :D, '17:00:00', 'N', 'MALOTE 1', 150, 1, 1)"), d);
    executar(QStringLiteral("INSERT INTO RETIRADACOFRE (LOJ_CODIGO, CAI_DATA, RCO_CODIGO, RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_CANCELADO, "
                            "RCO_OBSERVACAO, RCO_VALOR, CAI_ABERTURA, PDV_CODIGO) VALUES (1, :D, 2, :D, '17:30:00', 'S', 'ERRADO', 999, 1, 1)"), d);
}

void RelatorioFixture::movimentoContado()
{
    movimento();
    // 125 is the cash moved, leaving aside the initial 100: 55 - 10 change + 50 from the table +
    // 40 from the account + 50 supply - 60 withdrawal. With 120 counted, the cash is 5 short.
    contagem(dia(), 1, 1, 1, 125, 120);
    // The card agrees at 35. The 50 in meal tickets gets no count row.
    contagem(dia(), 1, 1, 2, 35, 35);
}

// Takes date, terminal and opening from the caller, unlike the sale helpers, so it also serves
// other days and terminals.
void RelatorioFixture::contagem(const QDate &data, int pdv, int abertura, int finalizador, Currency sistema, Currency manual)
{
    executar(QStringLiteral("INSERT INTO CONTAGEM (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, FIN_CODIGO, CTG_VLRSISTEMA, "
                            "CTG_VLRMANUAL) VALUES (1, :D, :P, :A, :F, :S, :M)"),
             {{"D", data}, {"P", pdv}, {"A", abertura}, {"F", finalizador}, {"S", sistema}, {"M", manual}});
}

// Adds stock items, recipes, costs, losses and open sales. It does not call movimento(), so a test
// wanting both calls both. Terminal 2 and the two open openings are plain INSERTs with keys that
// DiarioFixture::SetUp() also writes, so the two cannot be combined on one database. Among the
// positions, bread adds up to 60 over its departments.
void RelatorioFixture::estoque()
{
    const SqlParams d{{"D", dia()}};
    const SqlParams ontem{{"ONTEM", dia().addDays(-1)}};
    for (const char *sql : {
             "UPDATE CADPRODUTO SET PRO_UNIDADE = 'UN' WHERE PRO_CODIGO = 10",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_COMPOE) VALUES (1, 1, 'PAO DE HAMBURGUER', 'UN', 'S')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_COMPOE) VALUES (1, 2, 'CARNE MOIDA', 'KG', 'S')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_COMPOE) VALUES (1, 3, 'XAROPE COLA', 'LT', 'S')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_COMPOE) VALUES (1, 4, 'COPO', 'UN', 'N')",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_VALOR, ITE_FLASHESTOQUE) VALUES (1, 1, 'PAO DE HAMBURGUER', 9, 'S')",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_VALOR, ITE_FLASHESTOQUE) VALUES (1, 2, 'CARNE MOIDA', 9, 'S')",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_VALOR, ITE_FLASHESTOQUE) VALUES (1, 3, 'XAROPE COLA', 8, 'S')",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_VALOR, ITE_FLASHESTOQUE) VALUES (1, 4, 'COPO', 1, 'N')",
             // Bread in two departments, meat in one, no position for the syrup.
             "INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 1, 1, 50)",
             "INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 2, 1, 10)",
             "INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 1, 2, 12.5)",
             "INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 1, 4, 300)",
             // A burger: a bread and 150 g of meat; a can: 0.35 l of syrup; a bottle: 2 l and a cup.
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, 1, 1, 1)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, 1, 2, 0.15)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 20, 1, 3, 0.35)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 20, 2, 3, 2)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 20, 2, 4, 1)",
         })
        executar(QString::fromUtf8(sql));
    // Bread received twice today (average 0,60); the meat's initial count of the month (25,00
    // each; last month's does not count); the syrup valued at its current value.
    executar(QStringLiteral("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, "
                            "RCI_VALOR) VALUES (1, 1, 1, 1, :D, 100, 0.5)"), d);
    // With the receipt above: (100 x 0.50 + 100 x 0.70) / 200 = 0.60. The registered value of
    // bread is 9, so a report using the wrong source shows at once.
    executar(QStringLiteral("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, "
                            "RCI_VALOR) VALUES (1, 1, 1, 2, :D, 100, 0.7)"), d);
    executar(QStringLiteral("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, "
                            "RCI_VALOR) VALUES (1, 1, 4, 3, '2026-02-20', 1000, 0.1)"));
    // The reference dates are literals, so this row counts as the current month's, and the next as
    // last month's, while dia() falls in March 2026.
    executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE) "
                            "VALUES (1, 1, '2026-03-01', 2, 25, 4)"));
    executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE) "
                            "VALUES (1, 1, '2026-02-01', 2, 999, 1)"));
    // Losses of the day (and one of the day before, which no report of this day shows).
    executar(QStringLiteral("INSERT INTO ESTPERDAPROD (LOJ_CODIGO, PDP_CONTROLE, PDP_DATA, PRO_CODIGO, PNI_NIVEL, PDP_QTDE, PDP_VLRUNIT) "
                            "VALUES (1, 1, :D, 10, 1, 2, 20)"), d);
    // The day's product losses come to 2 x 20 + 1.5 x 5 = 47.50.
    executar(QStringLiteral("INSERT INTO ESTPERDAPROD (LOJ_CODIGO, PDP_CONTROLE, PDP_DATA, PRO_CODIGO, PNI_NIVEL, PDP_QTDE, PDP_VLRUNIT) "
                            "VALUES (1, 2, :D, 20, 1, 1.5, 5)"), d);
    executar(QStringLiteral("INSERT INTO ESTPERDAPROD (LOJ_CODIGO, PDP_CONTROLE, PDP_DATA, PRO_CODIGO, PNI_NIVEL, PDP_QTDE, PDP_VLRUNIT) "
                            "VALUES (1, 3, :ONTEM, 10, 1, 9, 20)"), ontem);
    executar(QStringLiteral("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO, PDI_QTDE, PDI_VLRUNIT) "
                            "VALUES (1, 1, :D, 2, 0.5, 30)"), d);
    // The day's item losses come to 0.5 x 30 + 3 x 0.80 = 17.40.
    executar(QStringLiteral("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO, PDI_QTDE, PDI_VLRUNIT) "
                            "VALUES (1, 2, :D, 1, 3, 0.8)"), d);
    executar(QStringLiteral("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO, PDI_QTDE, PDI_VLRUNIT) "
                            "VALUES (1, 3, :ONTEM, 1, 7, 0.8)"), ontem);
    // Openings still open today: opening 2 of this terminal and opening 1 of terminal 2. Their
    // sales have not left the stock yet; a cancelled sale never will.
    executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 2, 'CAIXA 2', 'S')"));
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 2, 'A', 0, 2, 1)"), d);
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_OPERADOR, CAI_GERENTE) VALUES (1, 2, :D, 1, 'A', 0, 2, 1)"), d);
    venda(21, 1, 80, {}, QStringLiteral("F"), 2);
    item(21, 1, 10, 1, 3, 20);
    item(21, 2, 20, 2, 1, 20);
    venda(22, 1, 20, {{"PDV_CODIGO", 2}}, QStringLiteral("A"), 1);
    // By the recipes, sales 21 and 22 use 4 breads, 0.60 kg of meat, 2 l of syrup and 1 cup: four
    // burgers and one bottle.
    item(22, 1, 10, 1, 1, 20);
    venda(23, 1, 200, {}, QStringLiteral("C"), 2);
    // Ten burgers, enough to change the figures visibly if the cancelled sale were counted.
    item(23, 1, 10, 1, 10, 20);
}

// Reads a printed file as Latin-1, as set in perfil(), and splits it at CR LF. A file ending in a
// line break gives a last empty element, which the expected text must have too. A missing file
// gives a marker line, so the comparison fails with its cause in view.
QStringList RelatorioFixture::linhas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

// Compares line by line before the sizes, so a missing line is reported where the texts part and
// not just as a different count. Each failure carries the whole text obtained. ASSERT_EQ leaves
// this function but not the test that called it.
void compararLinhas(const QStringList &obtido, const QStringList &esperado)
{
    const QString todo = QStringLiteral("\n---- obtido ----\n") + obtido.join(QLatin1Char('\n')) + QStringLiteral("\n----");
    for (int i = 0; i < qMin(obtido.size(), esperado.size()); ++i)
        ASSERT_EQ(obtido[i].toStdString(), esperado[i].toStdString()) << "linha " << i + 1 << todo.toStdString();
    ASSERT_EQ(obtido.size(), esperado.size()) << todo.toStdString();
}

// Turns a raw string literal into lines. One leading line break is dropped, so the text can start
// below the opening quote; a final one is kept as an empty last line: "\nA\nB\n" gives "A", "B"
// and "".
QStringList texto(const char *bruto)
{
    QString t = QString::fromUtf8(bruto);
    if (t.startsWith(QLatin1Char('\n')))
        t.remove(0, 1);
    return t.split(QLatin1Char('\n'));
}

// Derives one expected text from another by swapping whole lines; a line equal to the first of a
// pair is replaced wherever it occurs. Pairs apply in order, so a later one sees the result of an
// earlier one: A to B, then B to C, turns A into C.
QStringList trocarLinhas(const QStringList &texto, std::initializer_list<std::pair<const char *, const char *>> trocas)
{
    QStringList t = texto;
    for (const auto &[de, para] : trocas) {
        const QString antes = QString::fromUtf8(de);
        bool achou = false;
        for (QString &l : t) {
            if (l == antes) {
                l = QString::fromUtf8(para);
                achou = true;
            }
        }
        // Fails the test when a pair matches nothing, so a swap cannot go stale unnoticed after
        // the base text changes.
        EXPECT_TRUE(achou) << "the text has no line \"" << de << "\"";
    }
    return t;
}

// Cuts a section from its heading up to, but not including, the closing line. The heading is
// compared without surrounding spaces, so a centred one is found; fim must match exactly. If fim
// does not occur, the section runs to the end of the text.
QStringList trecho(const QStringList &l, const QString &inicio, const QString &fim)
{
    int a = -1;
    for (int i = 0; i < l.size() && a < 0; ++i)
        if (l[i].trimmed() == inicio)
            a = i;
    // A missing heading gives a marker naming it, so the comparison shows what was not found.
    if (a < 0)
        return {QStringLiteral("<sem ") + inicio + QLatin1Char('>')};
    int b = a;
    while (b < l.size() && l[b] != fim)
        ++b;
    return l.mid(a, b - a);
}

// Derives the 40-column text from the 48-column one. Full-width rules are shortened here, and
// lines whose layout changes come as pairs. The rules go first, so a pair that names a rule has to
// give it at 40 characters.
QStringList aQuarentaColunas(const QStringList &texto48,
                             std::initializer_list<std::pair<const char *, const char *>> linhasEstreitas)
{
    QStringList t = texto48;
    for (QString &l : t) {
        for (const QChar regra : {QLatin1Char('-'), QLatin1Char('=')})
            if (l == QString(48, regra))
                l = QString(40, regra);
    }
    return trocarLinhas(t, linhasEstreitas);
}
