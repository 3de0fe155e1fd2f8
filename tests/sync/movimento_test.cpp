// The movement file of a closed day, record by record against lines worked out by hand from the
// layout; the days that give no file; the file's name, copies and the store's older files.
#include "SyncFixture.h"

#include "core/ArquivoAtomico.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "sync/ArquivoMovimento.h"
#include "sync/FormatoMovimento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRegularExpression>

namespace {

const QDate kDiaMov(2015, 12, 31);

class MovimentoTest : public SyncFixture
{
protected:
    // The copy of each file in ARQMOV, the flag in lower case.
    void definirCopias()
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_COPIARARQMOV', 's') "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
        ASSERT_TRUE(md.CarregarConfigGeral());
    }

    // Terminal 1, opening 1 of 31/12/2015, closed: two sales of "Pão de queijo" (2 and 1 at
    // 5,50, at 9 h), one of salad by weight (0,350 kg at 39,90, at 10 h), a cash count, a
    // withdrawal paid in two methods and a supply.
    void diaCompleto()
    {
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_PARTICIPATC = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (1, 3)"));
        executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_QTDEFRACIONADA = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3"));
        dia(kDiaMov);
        venda(kDiaMov, 1, 1, "2", "5.50", QTime(9, 15));
        venda(kDiaMov, 2, 1, "1", "5.50", QTime(9, 40));
        venda(kDiaMov, 3, 3, "0.350", "39.90", QTime(10, 5));
        executar(QStringLiteral("INSERT INTO CONTAGEM (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, FIN_CODIGO, CTG_VLRSISTEMA, "
                                "CTG_VLRMANUAL) VALUES (1, :D, 1, 1, 1, 150, 149.5)"),
                 {{"D", kDiaMov}});
        executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, "
                                "SAN_HISTORICO, SAN_CANCELADA, SAN_HORA) VALUES (1, :D, 1, 1, 1, 50, 'Sangria Ótima', 'N', '11:00:00')"),
                 {{"D", kDiaMov}});
        executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) VALUES (1, :D, 1, 1, 30)"),
                 {{"D", kDiaMov}});
        executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) VALUES (1, :D, 1, 2, 20)"),
                 {{"D", kDiaMov}});
        // A cancelled withdrawal is not sent.
        executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, "
                                "SAN_HISTORICO, SAN_CANCELADA, SAN_HORA) VALUES (1, :D, 2, 1, 1, 70, 'Cancelada', 'S', '12:00:00')"),
                 {{"D", kDiaMov}});
        executar(QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, "
                                "SUP_HISTORICO, SUP_CANCELADO, SUP_HORA) VALUES (1, :D, 1, 1, 1, 20, 'Troco', 'N', '07:00:00')"),
                 {{"D", kDiaMov}});
    }
};

TEST_F(MovimentoTest, DiaFechadoGeraOsRegistrosDoLayout)
{
    diaCompleto();
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    EXPECT_EQ(QFileInfo(g.arquivo).fileName(), QStringLiteral("sinc00000012331122015.045"));
    EXPECT_EQ(g.dias, QList<QDate>{kDiaMov});

    // Every line went into the file, each under the cipher on its own.
    QStringList l = Movimento::LerArquivoMovimento(g.arquivo);
    ASSERT_EQ(l.size(), g.linhas);
    // The store's registries stand between "D001" and the first opening (their own test below);
    // the openings' block and the end records are checked here.
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("D002")));
    qsizetype registros = 0;
    while (2 + registros < l.size() && l[2 + registros].startsWith(QLatin1Char('D')))
        ++registros;
    l.remove(2, registros);
    // The complete copy of the sales follows the fiscal closing (its own test elsewhere).
    const qsizetype fimFiscal = l.indexOf(QRegularExpression(QStringLiteral("S9.*")));
    ASSERT_GE(fimFiscal, 0);
    ASSERT_LT(fimFiscal + 1, l.size());
    EXPECT_TRUE(l[fimFiscal + 1].startsWith(QStringLiteral("V0A" "20151231" "I")));
    l = l.mid(0, fimFiscal + 1);
    ASSERT_EQ(l.size(), 16);

    // Header: codes as 9 digits, the date and time of writing, V 001 000.
    EXPECT_EQ(l[0].size(), 47);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("0V001043" "000000045" "000000123"))) << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("V" "001" "000")));
    // Installation: no package versions on this system, the databases' sizes, no product update.
    EXPECT_EQ(l[1].size(), 48);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("D001" "000000000" "000000000")));
    EXPECT_TRUE(l[1].endsWith(QStringLiteral("18991230")));

    const QStringList esperado = {
        // "1": date, terminal, opening, 08:00:00, fund 100,00, no reduction, operator, supervisor
        // (accents taken out), no explanation, audit total 0, no CPF.
        QStringLiteral("1" "20151231" "01" "01" "080000" "000000010000" "000000")
            + QStringLiteral("OPERADOR DE CAIXA").leftJustified(40) + QStringLiteral("GERENTE DEMONSTRACAO").leftJustified(40)
            + QString(40, QLatin1Char(' ')) + QStringLiteral("000000000000") + QString(14, QLatin1Char(' ')),
        // "3A": sale type 1, product, level, quantity in ten-thousandths, net price in hundredths.
        QStringLiteral("3A" "001" "0000000000001" "01" "000000030000" "000000000550"),
        QStringLiteral("3A" "001" "0000000000003" "01" "000000003500" "000000003990"),
        // "3B": payment method 1, 150,00 expected, 149,50 counted.
        QStringLiteral("3B" "001" "000000015000" "000000014950"),
        // "3CA" and its two "3CB": the cancelled withdrawal is not there.
        QStringLiteral("3CA" "000001" "110000") + QStringLiteral("Sangria Otima").leftJustified(40) + QStringLiteral("000000005000"),
        QStringLiteral("3CB" "000001" "001" "000000003000"),
        QStringLiteral("3CB" "000001" "002" "000000002000"),
        QStringLiteral("3D" "000001" "070000") + QStringLiteral("Troco").leftJustified(40) + QStringLiteral("000000002000"),
        // "3F" by hour: 9 h 16,50 in 2 tickets, 3 units, 1 product, 3 counted; 10 h 13,965 (to the
        // even 13,96), 1 ticket, 0,35, 1 product, the fractional product counted once.
        QStringLiteral("3F" "09" "000000001650" "000002" "000000030000" "0001" "000003"),
        QStringLiteral("3F" "10" "000000001396" "000001" "000000003500" "0001" "000001"),
        // "3H": head-office type 1, 3 tickets, 3 + 1 products.
        QStringLiteral("3H" "001" "000003" "000004"),
        // "5": 3 sales, no discount .. parking, the 3A quantities and prices, 3B, 3CA, 3D, no
        // cancelled items, 3F gross and tickets, 10 detail lines, no card values, no 3G, no tip,
        // 3H tickets, 3F quantity and products, no card charges, no emergency password.
        QStringLiteral("5" "000003") + QString(12 * 7, QLatin1Char('0')) + QStringLiteral("000000" "000000")
            + QStringLiteral("000000033500" "000000004540" "000000015000" "000000014950" "000000005000" "000000002000"
                             "000000000000" "000000003046" "000003" "000010")
            + QString(12 * 6, QLatin1Char('0')) + QStringLiteral("000003" "000000033500" "00002") + QString(12 * 3, QLatin1Char('0'))
            + QLatin1Char(' '),
        // "9": 3 sales, the 3A value 16,50 + 13,965 in ten-thousandths, 1 opening, 10 detail lines,
        // the lines from the header to this one (15 and the registries').
        QStringLiteral("9" "000003") + QString(12 * 4, QLatin1Char('0')) + QStringLiteral("000000304650")
            + QString(12 * 3, QLatin1Char('0')) + QStringLiteral("000000" "000000" "000001" "000010")
            + QString::number(15 + registros).rightJustified(6, QLatin1Char('0')) + QString(12 * 9, QLatin1Char('0')),
    };
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[2 + i].toStdString(), esperado[i].toStdString()) << "line " << 2 + i;
    EXPECT_EQ(l[2].size(), 183);
    EXPECT_EQ(l[13].size(), 343);
    // The fiscal closing ends the file: no Z reduction or coupon of this store, all counts zero.
    EXPECT_EQ(l[15], QStringLiteral("S9") + QString(148, QLatin1Char('0')));
}

// The registries after "D001": the fiscal-mode settings, then fiscal printers, operation natures,
// employees, justifications, the coupons of promotions imported on the days sent, and discounts,
// each field where the layout puts it.
TEST_F(MovimentoTest, CadastrosDaLojaVemDepoisDaInstalacao)
{
    diaCompleto();
    for (const char *t : {"CADECF", "CADNATUREZAOP", "CADJUSTIFICATIVA", "CADDESCONTO", "CADPROMOCAOCUPOM", "CADPROMOCAOOPCAO", "CADPROMOCAO"})
        executar(QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = 1").arg(QLatin1String(t)));
    ASSERT_TRUE(md.GravarMendroCfg({{"DCF_MODOF", "S"}, {"DCF_VERSAOPAF", "01.05.3"}, {"DCF_SINCRONISMO", "S"}, {"DCF_VENDABALCAOF", "S"},
                                    {"DCF_VENDADELIVERYF", "N"}, {"DCF_VENDAMESAF", "S"}, {"DCF_VENDACARTAOF", "N"},
                                    {"DCF_CONFVENDAMESAF", "S"}, {"DCF_CONFVENDACARTAOF", "N"}, {"DCF_SANGRIAF", "S"},
                                    {"DCF_SUPRIMENTOF", "N"}, {"DCF_HOMOLOGACAO", "N"}, {"DCF_HOMOLOGACAOTEF", "S"},
                                    {"DCF_TIPOCUPOMNF", "R"}, {"DCF_TIPOCUPOMNFVDBALCAO", "C"}}));
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    const std::pair<const char *, QString> ajustes[] = {{"CFG_SINCALTPRECO", Untfuncoes::Criptografar(QStringLiteral("S"), chave)},
                                                        {"CFG_TVSBALCAO", "1"}, {"CFG_TVSDELIVERY", "2"}, {"CFG_TVSMESA", "3"},
                                                        {"CFG_TVSCARTAO", "4"}, {"CFG_MOMENTOIMPRESSAOCUPOMDELIVERY", "E"},
                                                        {"CFG_TVSMANUALBALCAO", "5"}, {"CFG_TVSMANUALDELIVERY", "6"},
                                                        {"CFG_TVSMANUALMESA", "7"}, {"CFG_TVSMANUALCARTAO", "12"}};
    for (const auto &[k, v] : ajustes)
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"K", QString::fromLatin1(k)}, {"V", v}});
    ASSERT_TRUE(md.CarregarConfigGeral());
    // Two printers: one on the active terminal 1, one on an inactive terminal 9; a third whose
    // terminal is not registered is left out.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 9, 'Inativo', 'n') "
                            "MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    executar(QStringLiteral("UPDATE CADPDV SET PDV_ATIVO = NULL WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1"));
    executar(QStringLiteral("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO, ECF_MFADICIONAL, "
                            "ECF_VERSAOSB) VALUES (1, 'BE0101ÇÃO', 1, 3, 1, '12', 'A', '01.00.01')"));
    executar(QStringLiteral("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO) VALUES (1, 'EP02', 9, 1, 2, 'X')"));
    executar(QStringLiteral("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO) VALUES (1, 'ZZ03', 77)"));
    executar(QStringLiteral("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 12, 'Venda de produção')"));
    executar(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_TIPO, JUS_ATIVO, JUS_DESCRICAO) VALUES (1, 4, '2', 'S', 'Cliente desistiu')"));
    executar(QStringLiteral("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
                            "VALUES (1, 3, 'Funcionário', 'P', 7.5, 'S', 'S')"));
    // Promotion 10 imported on the day sent (two coupons of option 1, one of option 2, one of an
    // option whose product the store lacks); promotion 11 imported another day.
    executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, 10, 'A', :D)"), {{"D", kDiaMov}});
    executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, 11, 'B', :D)"),
             {{"D", kDiaMov.addDays(-5)}});
    executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, PRO_CODIGO) VALUES (1, 1, 10, 1)"));
    executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, PRO_CODIGO) VALUES (1, 2, 10, 3)"));
    executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_CODPRODUTONCAD) VALUES (1, 3, 10, 999)"));
    executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, PRO_CODIGO) VALUES (1, 4, 11, 1)"));
    const int cupons[][3] = {{1, 10, 1}, {2, 10, 1}, {3, 10, 2}, {4, 10, 3}, {5, 11, 4}};
    for (const auto &c : cupons)
        executar(QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, POP_CONTROLE, CUP_CODIGO) "
                                "VALUES (1, :C, :P, :O, :K)"),
                 {{"C", c[0]}, {"P", c[1]}, {"O", c[2]}, {"K", QStringLiteral("X%1").arg(c[0])}});

    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    QStringList d;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1Char('D')) && !l.startsWith(QStringLiteral("D001")) && !l.startsWith(QStringLiteral("D006")))
            d << l;
    const QStringList esperado = {
        // Mode N, the number field, version, synchronised, the store may change prices, then the
        // switches and settings in the record's order.
        QStringLiteral("D002" "N" "000000" "01.05.3" "S" "S" "N" "S" "N" "S" "N" "S" "N" "N" "N" "N" "N" "N" "N" "S" "S" "S" "S"
                       "01" "02" "03" "04" "C" "E" "S" "N" "S" "05" "06" "07" "12" "R" "S"),
        QStringLiteral("D004") + QStringLiteral("BE0101CAO").leftJustified(20) + QStringLiteral("S" "A" "001" "03" "12")
            + QStringLiteral("01.00.01").leftJustified(10) + QStringLiteral("01"),
        QStringLiteral("D004") + QStringLiteral("EP02").leftJustified(20) + QStringLiteral("N" " " "002" "01" "00") + QString(10, QLatin1Char(' '))
            + QStringLiteral("09"),
        QStringLiteral("D005" "00012" "12") + QStringLiteral("Venda de producao").leftJustified(250),
        QStringLiteral("D007" "00004" "2  " "S") + QStringLiteral("Cliente desistiu").leftJustified(100),
        QStringLiteral("D008" "20151231" "000000010" "000000001" "000000002"),
        QStringLiteral("D008" "20151231" "000000010" "000000002" "000000001"),
        QStringLiteral("D009" "00003" "S") + QStringLiteral("Funcionario").leftJustified(20) + QStringLiteral("P" "000000000750" "S"),
    };
    ASSERT_EQ(d.size(), esperado.size()) << d.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(d[i].toStdString(), esperado[i].toStdString()) << "record " << i;
    EXPECT_EQ(d[0].size(), 60);
    EXPECT_EQ(d[1].size(), 45);
    // "D002" follows "D001" and each employee has its 447 characters.
    const qsizetype i002 = linhas.indexOf(d[0]);
    EXPECT_EQ(i002, 2);
    int empregados = 0;
    for (const QString &l : linhas)
        if (l.startsWith(QStringLiteral("D006"))) {
            ++empregados;
            EXPECT_EQ(l.size(), 447) << l.toStdString();
        }
    EXPECT_EQ(empregados, ler(QStringLiteral("SELECT COUNT(*) FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1")).asInteger());
}

// The fiscal-mode settings that cannot be read leave their record out, not the file: what follows
// "D001" is the next record.
TEST_F(MovimentoTest, UnreadableFiscalSettingsLeaveOnlyTheirRecordOut)
{
    diaCompleto();
    executar(QStringLiteral("DROP TABLE MENDROCFG"));
    prompter.esperarMensagemContendo(QStringLiteral("MENDROCFG"));
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    ASSERT_GT(linhas.size(), 3);
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("D001")));
    EXPECT_FALSE(linhas[2].startsWith(QStringLiteral("D002"))) << linhas[2].toStdString();
    EXPECT_TRUE(linhas.filter(QRegularExpression(QStringLiteral("^D002"))).isEmpty());
}

// An employee's line field by field: accents out, digits only, the null dates as the zero day.
TEST_F(MovimentoTest, FuncionarioCampoACampo)
{
    diaCompleto();
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCARGO (LOJ_CODIGO, CGO_CODIGO, CGO_DESCRICAO) VALUES (1, 2, 'OPERADOR') "
                            "MATCHING (LOJ_CODIGO, CGO_CODIGO)"));
    executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_CPF, FUN_ATIVO, FUN_ENDERECO, FUN_CEP, "
                            "FUN_GERENTE, FUN_OPERADORCX, FUN_GARCOM, FUN_ENTREGADOR, CGO_CODIGO, FUN_DTADIMISSAO, CID_CODIGO) VALUES "
                            "(1, 777, 'João Açaí', '123.456.789-01', 'S', '  Rua São José, 5  ', '01310-100', 'N', 'S', 'N', 'N', 2, :D, 35503)"),
             {{"D", QDate(2014, 3, 9)}});
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    QString l;
    for (const QString &x : linhas)
        if (x.startsWith(QStringLiteral("D00600777")))
            l = x;
    ASSERT_EQ(l.size(), 447) << l.toStdString();
    const struct
    {
        int pos, largura;
        const char *valor;
    } campos[] = {{10, 14, "12345678901   "}, {24, 1, "S"}, {25, 40, "Joao Acai"}, {65, 8, "18991230"},
                  {87, 40, "Rua Sao Jose, 5"}, {167, 10, "01310100  "}, {267, 4, "NSNN"}, {271, 5, "00002"},
                  {381, 8, "20140309"}, {389, 8, "18991230"}, {438, 5, "35503"}};
    for (const auto &c : campos)
        EXPECT_EQ(l.mid(c.pos - 1, c.largura).trimmed().toStdString(), QString::fromUtf8(c.valor).trimmed().toStdString()) << "pos " << c.pos;
}

TEST_F(MovimentoTest, DiasSemItemVendidoNaoGeramArquivo)
{
    // Cash registers opened and a cancelled sale, nothing sold: no file.
    dia(kDiaMov);
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                            "VEN_SITUACAO) VALUES (1, :D, 1, 1, 1, 1, 'C')"),
             {{"D", kDiaMov}});
    // A promotion imported that day loses the mark; one of another day keeps it.
    executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, 90, 'A', :D)"), {{"D", kDiaMov}});
    executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_DTULTIMPORTACAO) VALUES (1, 91, 'B', :D)"),
             {{"D", kDiaMov.addDays(1)}});
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    EXPECT_EQ(g.situacao, Movimento::Geracao::SemMovimento);
    EXPECT_TRUE(QDir(md.sCFG_PATHSINC).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ler(QStringLiteral("SELECT PRM_DTULTIMPORTACAO FROM CADPROMOCAO WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = 90")).isNull());
    EXPECT_EQ(ler(QStringLiteral("SELECT PRM_DTULTIMPORTACAO FROM CADPROMOCAO WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = 91")).asDate(), kDiaMov.addDays(1));
}

TEST_F(MovimentoTest, SoDiasFechadosNaoExportadosVaoEONomeLevaOUltimoDia)
{
    diaCompleto();
    const QDate anterior = kDiaMov.addDays(-1), exportadoJa = kDiaMov.addDays(-2), aberto = kDiaMov.addDays(1);
    dia(anterior);
    venda(anterior, 1, 2, "1", "4.00", QTime(15, 0));
    dia(exportadoJa);
    venda(exportadoJa, 1, 2, "1", "4.00", QTime(15, 0));
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE CAI_DATA = :D"), {{"D", exportadoJa}});
    dia(aberto, QStringLiteral("S"));
    venda(aberto, 1, 2, "1", "4.00", QTime(15, 0));
    // An older movement file of the store goes; another store's stays.
    QDir().mkpath(md.sCFG_PATHSINC);
    for (const char *n : {"sinc00000012301012015.045", "sinc00000099901012015.045"}) {
        QFile f(QDir(md.sCFG_PATHSINC).filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_NO_FATAL_FAILURE(definirCopias());
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    EXPECT_EQ((QList<QDate>{anterior, kDiaMov}), g.dias);
    EXPECT_EQ(QDir(md.sCFG_PATHSINC).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("sinc00000012331122015.045"), QStringLiteral("sinc00000099901012015.045")}));
    int aberturas = 0;
    for (const QString &linha : linhas)
        aberturas += linha.startsWith(QLatin1Char('1')) ? 1 : 0;
    EXPECT_EQ(aberturas, 2);
    // With copies on, the copy folder beside the movement folder holds the first free number.
    EXPECT_TRUE(QFile::exists(md.sPathDados + QStringLiteral("ARQMOV/sinc00000012331122015.C01")));
}

// The pending days are read first and bound as dates: the file is the one the same days chosen by
// hand give; no day chosen is no movement, not a refused statement.
TEST_F(MovimentoTest, DiasPendentesEDiasEscolhidosDaoOMesmoArquivo)
{
    diaCompleto();
    const QDate anterior = kDiaMov.addDays(-1);
    dia(anterior);
    venda(anterior, 1, 2, "1", "4.00", QTime(15, 0));
    const Movimento::Geracao pendentes = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(pendentes.situacao, Movimento::Geracao::Gerado) << pendentes.erro.toStdString();
    // Both give the same file name: each file is read before the next is written.
    const QStringList linhasPendentes = Movimento::LerArquivoMovimento(pendentes.arquivo);
    const Movimento::Geracao escolhidos = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasEscolhidos({anterior, kDiaMov}));
    ASSERT_EQ(escolhidos.situacao, Movimento::Geracao::Gerado) << escolhidos.erro.toStdString();
    // The header carries the moment each file was made (date and time after the franchise and the
    // store): a second may tick between the two.
    const auto semMomento = [](QStringList linhas) {
        if (!linhas.isEmpty() && linhas.first().startsWith(QLatin1String("0V001043")))
            linhas.first().replace(26, 14, QString(14, QLatin1Char('#')));
        return linhas;
    };
    ASSERT_FALSE(linhasPendentes.isEmpty());
    EXPECT_TRUE(linhasPendentes.first().startsWith(QLatin1String("0V001043"))) << linhasPendentes.first().toStdString();
    EXPECT_EQ(semMomento(linhasPendentes), semMomento(Movimento::LerArquivoMovimento(escolhidos.arquivo)));
    EXPECT_EQ(Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasEscolhidos({})).situacao, Movimento::Geracao::SemMovimento);
    EXPECT_TRUE(prompter.mensagens.empty());
}

// Pending days with gaps between them: a day alone, then three in a row, with an exported day
// and a day with no cash between. Only the pending days go, each once, however they are given.
TEST_F(MovimentoTest, DiasPendentesComIntervalosLevamSoOsSeus)
{
    const QDate sozinho = kDiaMov.addDays(-5), exportado = kDiaMov.addDays(-3), aberto = kDiaMov.addDays(1);
    const QList<QDate> pendentes{sozinho, kDiaMov.addDays(-2), kDiaMov.addDays(-1), kDiaMov};
    int controle = 0;
    for (const QDate &d : pendentes + QList<QDate>{exportado, aberto}) {
        dia(d, d == aberto ? QStringLiteral("S") : QStringLiteral("N"));
        venda(d, ++controle, 2, "1", "4.00", QTime(15, 0));
    }
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE CAI_DATA = :D"), {{"D", exportado}});

    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    EXPECT_EQ(g.dias, pendentes);
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    // The openings' lines ("1" and the date) and the complete copy's days ("V0A" and the date).
    QList<QDate> aberturas, copias;
    for (const QString &l : linhas) {
        if (l.startsWith(QLatin1Char('1')))
            aberturas << QDate::fromString(l.mid(1, 8), QStringLiteral("yyyyMMdd"));
        else if (l.startsWith(QLatin1String("V0A")))
            copias << QDate::fromString(l.mid(3, 8), QStringLiteral("yyyyMMdd"));
    }
    EXPECT_EQ(aberturas, pendentes);
    EXPECT_EQ(copias, pendentes);

    // The same days chosen by hand, out of order and one twice, give the same file.
    const auto semMomento = [](QStringList linhas) {
        if (!linhas.isEmpty())
            linhas.first().replace(26, 14, QString(14, QLatin1Char('#')));
        return linhas;
    };
    const Movimento::Geracao escolhidos = Movimento::GerarArquivoMovimento(
        md, 1, Movimento::DiasEscolhidos({kDiaMov, sozinho, kDiaMov.addDays(-1), kDiaMov.addDays(-2), kDiaMov}));
    ASSERT_EQ(escolhidos.situacao, Movimento::Geracao::Gerado) << escolhidos.erro.toStdString();
    EXPECT_EQ(semMomento(linhas), semMomento(Movimento::LerArquivoMovimento(escolhidos.arquivo)));
}

// The file cannot be put in place (a full disk): the lines made stay in ArqTempComErro.txt,
// whole, the store's older file stays, and nothing half-written is left in the folder.
TEST_F(MovimentoTest, ArquivoQueNaoSeGravaDeixaAsLinhasNoArquivoDeErro)
{
    diaCompleto();
    const Movimento::Geracao certo = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(certo.situacao, Movimento::Geracao::Gerado) << certo.erro.toStdString();
    const QStringList esperado = Movimento::LerArquivoMovimento(certo.arquivo);
    ASSERT_GT(esperado.size(), 10);
    const QDir pasta(md.sCFG_PATHSINC);
    ASSERT_TRUE(QFile::rename(certo.arquivo, pasta.filePath(QStringLiteral("sinc00000012301012015.045"))));

    ArquivoAtomico::DefinirFalhaSimulada([](const QString &arquivo) { return arquivo.endsWith(QLatin1String(".045")); });
    struct Fim
    {
        ~Fim() { ArquivoAtomico::DefinirFalhaSimulada({}); }
    } fim;
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ArquivoAtomico::DefinirFalhaSimulada({});
    EXPECT_EQ(g.situacao, Movimento::Geracao::Erro);
    EXPECT_TRUE(g.erro.contains(QStringLiteral("disco está cheio"))) << g.erro.toStdString();
    const auto semMomento = [](QStringList linhas) {
        if (!linhas.isEmpty())
            linhas.first().replace(26, 14, QString(14, QLatin1Char('#')));
        return linhas;
    };
    EXPECT_EQ(semMomento(Movimento::LerArquivoMovimento(pasta.filePath(QStringLiteral("ArqTempComErro.txt")))), semMomento(esperado));
    EXPECT_EQ(pasta.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("ArqTempComErro.txt"), QStringLiteral("sinc00000012301012015.045")}));
}

// The file is written as EXPORTA.TMP in the movement folder, created anew over one a broken run
// left, and gone once the finished file is in place. With copies on, a copy folder that cannot
// be made writes no file at all: the day stays due for the next run.
TEST_F(MovimentoTest, TheWorkFileIsExportaTmpAndACopyFolderThatCannotBeMadeWritesNothing)
{
    diaCompleto();
    const QDir pasta(md.sCFG_PATHSINC);
    ASSERT_TRUE(QDir().mkpath(pasta.path()));
    {
        QFile sobra(pasta.filePath(QStringLiteral("EXPORTA.TMP")));
        ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
        sobra.write(QByteArray(100000, 'x'));
    }
    const Movimento::Geracao certo = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(certo.situacao, Movimento::Geracao::Gerado) << certo.erro.toStdString();
    EXPECT_EQ(pasta.entryList(QDir::Files), QStringList{QStringLiteral("sinc00000012331122015.045")});
    EXPECT_FALSE(Movimento::LerArquivoMovimento(certo.arquivo).join(QString()).contains(QStringLiteral("xxxx")));
    ASSERT_TRUE(QFile::remove(certo.arquivo));

    ASSERT_NO_FATAL_FAILURE(definirCopias());
    {
        // A plain file where the copy folder goes.
        QFile tampa(md.sPathDados + QStringLiteral("ARQMOV"));
        ASSERT_TRUE(tampa.open(QIODevice::WriteOnly));
    }
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    EXPECT_EQ(g.situacao, Movimento::Geracao::Erro);
    EXPECT_TRUE(g.erro.contains(QStringLiteral("ARQMOV"))) << g.erro.toStdString();
    EXPECT_TRUE(g.arquivo.isEmpty());
    EXPECT_TRUE(pasta.entryList(QDir::Files).isEmpty());
}

TEST_F(MovimentoTest, RetiradasDeCofreEPrePedidosFicamNoBlocoDaSuaAbertura)
{
    // Two openings of the same day; each has a safe withdrawal, the second's cancelled; the first
    // has a delivery pre-order.
    dia(kDiaMov);
    dia(kDiaMov, QStringLiteral("N"), 1, 2);
    venda(kDiaMov, 1, 1, "1", "5.50", QTime(9, 0));
    venda(kDiaMov, 2, 1, "1", "5.50", QTime(15, 0), 1, 2);
    // (No pre-order date kept: the zero day is written.)
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_PREPEDIDO) "
                            "VALUES (1, :D, 1, ' PP-Ação 7 ')"),
             {{"D", kDiaMov}});
    executar(QStringLiteral("INSERT INTO RETIRADACOFRE (LOJ_CODIGO, CAI_DATA, RCO_CODIGO, RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_CANCELADO, "
                            "RCO_OBSERVACAO, RCO_CODIGOGERAL, PDV_CODIGO, CAI_ABERTURA) VALUES (1, :D, 1, :D, '12:30:05', 'N', 'Cofre', 77, 1, 1)"),
             {{"D", kDiaMov}});
    executar(QStringLiteral("INSERT INTO RETIRADACOFRE (LOJ_CODIGO, CAI_DATA, RCO_CODIGO, RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_CANCELADO, "
                            "RCO_OBSERVACAO, RCO_CODIGOGERAL, PDV_CODIGO, CAI_ABERTURA) VALUES (1, :D, 2, :D, '18:00:00', 'S', NULL, 78, 1, 2)"),
             {{"D", kDiaMov}});
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    QStringList blocos;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1Char('1')) || l.startsWith(QStringLiteral("3I")) || l.startsWith(QStringLiteral("3J")))
            blocos << (l.startsWith(QLatin1Char('1')) ? l.mid(9, 4) : l);
    EXPECT_EQ(blocos, (QStringList{QStringLiteral("0101"),
                                   QStringLiteral("3I" "18991230") + QStringLiteral("PP-Acao 7").leftJustified(15) + QStringLiteral("F"),
                                   QStringLiteral("3J" "000000001" "20151231" "123005" "N") + QStringLiteral("Cofre").leftJustified(40)
                                       + QStringLiteral("000000077"),
                                   QStringLiteral("0102"),
                                   QStringLiteral("3J" "000000002" "20151231" "180000" "S") + QString(40, QLatin1Char(' '))
                                       + QStringLiteral("000000078")}));
}

TEST_F(MovimentoTest, ItemCanceladoLevaONumeroDaVendaNoSeuModoESeuValorVaiAoTotal)
{
    // A table sale (table control 42): item 1 sold, item 2 (product 2, 1 x 4,00) cancelled.
    dia(kDiaMov);
    venda(kDiaMov, 1, 1, "1", "5.50", QTime(12, 0), 1, 1, 3);
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (1, :D, 1, 5, 42)"),
             {{"D", kDiaMov}});
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, PNI_NIVEL, "
                            "VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, CAI_ABERTURA) "
                            "VALUES (1, :D, 1, 2, 2, 2, 1, 1, 4, 'S', 'S', 'N', 1, 1)"),
             {{"D", kDiaMov}});
    executar(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_MOMENTO, CCI_HORA, "
                            "CCI_USUOPERADOR, CCI_USUGERENTE) VALUES (1, :D, 1, 2, 'A', :H, 'CAIXA', 'GERENTE')"),
             {{"D", kDiaMov}, {"H", QDateTime(kDiaMov, QTime(12, 5, 9))}});
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList linhas = Movimento::LerArquivoMovimento(g.arquivo);
    const QStringList cancelados = linhas.filter(QRegularExpression(QStringLiteral("^3E")));
    ASSERT_EQ(cancelados.size(), 1);
    EXPECT_EQ(cancelados[0].toStdString(),
              (QStringLiteral("3E" "003" "A" "000042" "000002" "0000000000002" "01" "000000010000" "000000000400" "120509")
               + QStringLiteral("CAIXA").leftJustified(20) + QStringLiteral("GERENTE").leftJustified(20) + QStringLiteral("     "))
                  .toStdString());
    const QStringList cinco = linhas.filter(QRegularExpression(QStringLiteral("^5")));
    ASSERT_EQ(cinco.size(), 1);
    EXPECT_EQ(cinco[0].mid(175, 12), QStringLiteral("000000000400")); // the cancelled items' value
}

} // namespace
