// The movement file of a closed day, record by record against lines worked out by hand from the
// layout; the days that give no file; the file's name, copies and the store's older files.
#include "SyncFixture.h"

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

    // What went into the file is what the plain lines say, line by line under the cipher.
    const QStringList l = Movimento::LerArquivoMovimento(g.arquivo);
    ASSERT_EQ(l, g.linhas);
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
        // 15 lines from the header to this one.
        QStringLiteral("9" "000003") + QString(12 * 4, QLatin1Char('0')) + QStringLiteral("000000304650")
            + QString(12 * 3, QLatin1Char('0')) + QStringLiteral("000000" "000000" "000001" "000010" "000015")
            + QString(12 * 9, QLatin1Char('0')),
    };
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[2 + i].toStdString(), esperado[i].toStdString()) << "line " << 2 + i;
    EXPECT_EQ(l[2].size(), 183);
    EXPECT_EQ(l[13].size(), 343);
    // The fiscal closing ends the file: no Z reduction or coupon of this store, all counts zero.
    EXPECT_EQ(l[15], QStringLiteral("S9") + QString(148, QLatin1Char('0')));
}

TEST_F(MovimentoTest, DiasSemItemVendidoNaoGeramArquivo)
{
    // Cash registers opened and a cancelled sale, nothing sold: no file.
    dia(kDiaMov);
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                            "VEN_SITUACAO) VALUES (1, :D, 1, 1, 1, 1, 'C')"),
             {{"D", kDiaMov}});
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
    EXPECT_EQ(g.situacao, Movimento::Geracao::SemMovimento);
    EXPECT_TRUE(QDir(md.sCFG_PATHSINC).entryList(QDir::Files).isEmpty());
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
    EXPECT_EQ((QList<QDate>{anterior, kDiaMov}), g.dias);
    EXPECT_EQ(QDir(md.sCFG_PATHSINC).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("sinc00000012331122015.045"), QStringLiteral("sinc00000099901012015.045")}));
    int aberturas = 0;
    for (const QString &linha : g.linhas)
        aberturas += linha.startsWith(QLatin1Char('1')) ? 1 : 0;
    EXPECT_EQ(aberturas, 2);
    // With copies on, the copy folder beside the movement folder holds the first free number.
    EXPECT_TRUE(QFile::exists(md.sPathDados + QStringLiteral("ARQMOV/sinc00000012331122015.C01")));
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
    QStringList blocos;
    for (const QString &l : g.linhas)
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
    const QStringList cancelados = g.linhas.filter(QRegularExpression(QStringLiteral("^3E")));
    ASSERT_EQ(cancelados.size(), 1);
    EXPECT_EQ(cancelados[0].toStdString(),
              (QStringLiteral("3E" "003" "A" "000042" "000002" "0000000000002" "01" "000000010000" "000000000400" "120509")
               + QStringLiteral("CAIXA").leftJustified(20) + QStringLiteral("GERENTE").leftJustified(20) + QStringLiteral("     "))
                  .toStdString());
    const QStringList cinco = g.linhas.filter(QRegularExpression(QStringLiteral("^5")));
    ASSERT_EQ(cinco.size(), 1);
    EXPECT_EQ(cinco[0].mid(175, 12), QStringLiteral("000000000400")); // the cancelled items' value
}

} // namespace
