// Fiscal day on the Bematech stand-in: opening, cash movements, X reading, Z reduction and the
// next day; bound receipts, management reports and non-fiscal receipts.
#include "BemaSim.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace {
// Lets the checks use positions that count from 1: campo(z, 4, 4) reads the characters at indexes
// 3 to 6. A position more than one past the end makes substr throw std::out_of_range.
std::string campo(const std::string &b, int posicao, int largura) // position from 1
{
    return b.substr(size_t(posicao - 1), size_t(largura));
}
} // namespace

// The expected numbers follow from counting each document: X reading 1, opening supply 2, supply
// 3, withdrawal 4, coupon 5, X reading 6, reduction 7, then 8 and 9 for the next opening. Adding a
// document anywhere shifts the ones after it.
TEST_F(BemaSim, DayFromOpeningToReductionAndNextDay)
{
    EXPECT_EQ(ler("Bematech_FI_DataMovimento", 6), "000000") << "no day opened yet";
    ASSERT_EQ(chamar("Bematech_FI_AberturaDoDia", "100,00", "Dinheiro"), 1);
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000002") << "X reading and supply";
    EXPECT_EQ(ler("Bematech_FI_DataMovimento", 6), "100326");
    ASSERT_EQ(chamar("Bematech_FI_Suprimento", "10,00", "Dinheiro"), 1);
    ASSERT_EQ(chamar("Bematech_FI_Sangria", "30,00"), 1);
    // The supply made by the opening counts too: 100,00 and 10,00 in, 30,00 out.
    EXPECT_EQ(ler("Bematech_FI_NumeroOperacoesNaoFiscais", 6), "000003");
    cupomSimples();
    ASSERT_EQ(chamar("Bematech_FI_LeituraX"), 1);
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000006");

    ASSERT_EQ(chamar("Bematech_FI_ReducaoZ", "", ""), 1);
    EXPECT_EQ(ler("Bematech_FI_NumeroReducoes", 4), "0001");
    EXPECT_EQ(ler("Bematech_FI_DataMovimento", 6), "000000");
    EXPECT_EQ(ler("Bematech_FI_DataMovimentoUltimaReducaoMFD", 6), "100326");
    EXPECT_EQ(ler("Bematech_FI_VendaBruta", 18), "000000000000000000") << "day totals start again";
    // The grand total and the coupon counter outlive the reduction; only the day's own totals
    // return to zero.
    EXPECT_EQ(ler("Bematech_FI_GrandeTotal", 18), "000000000000001000");
    // Date and time are six characters each, so the strings are given that size before the library
    // writes into them. Joined, they read 10/03/26 10:00:00.
    std::string data(6, ' '), hora(6, ' ');
    reinterpret_cast<int (*)(char *, char *)>(funcao("Bematech_FI_DataHoraReducao"))(data.data(), hora.data());
    EXPECT_EQ(data + hora, "100326100000");

    const std::string z = ler("Bematech_FI_DadosUltimaReducaoMFD", 1278);
    EXPECT_EQ(campo(z, 4, 4), "0001");       // CRO
    EXPECT_EQ(campo(z, 9, 4), "0001");       // CRZ
    EXPECT_EQ(campo(z, 14, 6), "000007");    // COO of the reduction
    EXPECT_EQ(campo(z, 680, 14), "00000000001000");  // gross sale
    // Supplies add the opening amount to the later one, 100,00 + 10,00 = 110,00. Each 14-digit
    // amount is followed by one separator, hence 1133 + 14 + 1 = 1148 for the next field.
    EXPECT_EQ(campo(z, 1133, 14), "00000000011000"); // supplies
    EXPECT_EQ(campo(z, 1148, 14), "00000000003000"); // withdrawals
    EXPECT_EQ(z.substr(z.size() - 6), "100326");

    // the reduced day stays closed until the next date
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), -27);
    EXPECT_EQ(chamar("Bematech_FI_ReducaoZ", "", ""), -27);
    // Moving the simulated clock to the next date is what lets the printer open a day again.
    ASSERT_EQ(controle("relogio_parado", "2026-03-11 08:00:00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_AberturaDoDia", "50,00", "Dinheiro"), 1);
    EXPECT_EQ(ler("Bematech_FI_DataMovimento", 6), "110326");
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000009");
    cupomSimples();
    EXPECT_EQ(ler("Bematech_FI_ContadorCupomFiscalMFD", 6), "000002");

    const QString papel = bobina();
    EXPECT_TRUE(papel.contains(QStringLiteral("LEITURA X")));
    EXPECT_TRUE(papel.contains(QStringLiteral("REDUCAO Z")));
    EXPECT_TRUE(papel.contains(QStringLiteral("SANGRIA")));
}

// A day left open past midnight can still sell until 01:59:59; from 02:00:00 it must be reduced
// first. The late reduction carries the date of the day it closes, 10/03, and because the clock is
// already on 11/03 sales can start again at once, unlike after a reduction made on the day itself.
TEST_F(BemaSim, PendingReductionBlocksSalesUntilIssued)
{
    ASSERT_EQ(chamar("Bematech_FI_LeituraX"), 1);
    ASSERT_EQ(controle("relogio_parado", "2026-03-11 01:59:59"), 1);
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1) << "until two o'clock the day goes on";
    // With no coupon left open, the refusal after two o'clock can only be due to the pending
    // reduction.
    ASSERT_EQ(chamar("Bematech_FI_CancelaCupom"), 1);
    ASSERT_EQ(controle("relogio_parado", "2026-03-11 02:00:00"), 1);
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), -27);
    EXPECT_EQ(chamar("Bematech_FI_ReducaoZ", "", ""), 1);
    EXPECT_EQ(ler("Bematech_FI_DataMovimentoUltimaReducaoMFD", 6), "100326");
    EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1) << "the new date opens a new day";
    EXPECT_EQ(ler("Bematech_FI_DataMovimento", 6), "110326");
}

// The 60,00 coupon is paid with 40,00 by card and 20,00 in cash, and a bound receipt may cover
// only what its own means paid. The refused attempts open nothing, so the correct one after them
// still succeeds.
TEST_F(BemaSim, BoundReceiptFollowsItsCoupon)
{
    ASSERT_EQ(chamar("Bematech_FI_ProgramaFormaPagamentoMFD", "Cartao", "1"), 1);
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "A", "01", "60,000", "1,000"), 1);
    ASSERT_EQ(chamar("Bematech_FI_IniciaFechamentoCupom", "D", "$", "0,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Cartao", "40,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "20,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_TerminaFechamentoCupom", ""), 1);

    EXPECT_EQ(chamar("Bematech_FI_AbreComprovanteNaoFiscalVinculado", "Cartao", "50,00", ""), -27) << "more than paid";
    // The coupon here is number 1, so a receipt naming coupon 7 does not belong to it.
    EXPECT_EQ(chamar("Bematech_FI_AbreComprovanteNaoFiscalVinculado", "Cartao", "40,00", "7"), -27) << "another coupon";
    ASSERT_EQ(chamar("Bematech_FI_AbreComprovanteNaoFiscalVinculado", "Cartao", "40,00", "1"), 1);
    EXPECT_EQ(chamar("Bematech_FI_UsaComprovanteNaoFiscalVinculado", "VIA DO CLIENTE"), 1);
    EXPECT_EQ(chamar("Bematech_FI_FechaComprovanteNaoFiscalVinculado"), 1);
    EXPECT_EQ(ler("Bematech_FI_ContadorComprovantesCreditoMFD", 4), "0001");
    // The single card payment already has its receipt, so even with amount and coupon left blank
    // there is nothing to bind.
    EXPECT_EQ(chamar("Bematech_FI_AbreComprovanteNaoFiscalVinculado", "Cartao", "", ""), -27) << "all bound";
    EXPECT_EQ(chamar("Bematech_FI_EstornoNaoFiscalVinculadoMFD", "", "", ""), 1);
    // The first reversal undid the only receipt, so a second one finds nothing to reverse.
    EXPECT_EQ(chamar("Bematech_FI_EstornoNaoFiscalVinculadoMFD", "", "", ""), -27);
    // A withdrawal after the coupon would block this, as ItemAndCouponCancellation shows; bound
    // receipts and their reversal do not.
    EXPECT_EQ(chamar("Bematech_FI_CancelaCupom"), 1) << "only bound receipts followed the coupon";
    EXPECT_TRUE(bobina().contains(QStringLiteral("VIA DO CLIENTE")));
}

TEST_F(BemaSim, ManagementReportAndNonFiscalReceipt)
{
    // programmed while no day is open
    ASSERT_EQ(chamar("Bematech_FI_NomeiaRelatorioGerencialMFD", "02", "FECHAMENTO CAIXA"), 1);
    // The first argument is a number, which the chamar overloads cannot pass, so the address is
    // cast to its own signature.
    auto nomeia = reinterpret_cast<int (*)(int, const char *)>(funcao("Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms"));
    ASSERT_TRUE(nomeia);
    ASSERT_EQ(nomeia(1, "Taxa de entrega"), 1);

    // "2" has to find the report named under "02". Its lines and its closing go through the same
    // calls as those of a bound receipt.
    ASSERT_EQ(chamar("Bematech_FI_AbreRelatorioGerencialMFD", "2"), 1);
    EXPECT_EQ(chamar("Bematech_FI_UsaComprovanteNaoFiscalVinculado", "TOTAL EM CAIXA 10,00"), 1);
    EXPECT_EQ(chamar("Bematech_FI_FechaComprovanteNaoFiscalVinculado"), 1);
    // This call opens a report by itself and prints the line, so the counter reaches 2; the
    // listing below credits it to the first report, "Relatorio Geral".
    EXPECT_EQ(chamar("Bematech_FI_RelatorioGerencial", "linha de relatorio"), 1);
    EXPECT_EQ(chamar("Bematech_FI_FechaRelatorioGerencial"), 1);
    EXPECT_EQ(ler("Bematech_FI_ContadorRelatoriosGerenciaisMFD", 6), "000002");
    const std::string rel = ler("Bematech_FI_VerificaRelatorioGerencialMFD", 659);
    // Each entry is a four-digit count and a name padded to 17, 21 characters in all, then one
    // separator, so the second entry starts at index 22.
    EXPECT_EQ(rel.substr(0, 21), "0001Relatorio Geral  ");
    EXPECT_EQ(rel.substr(22, 21), "0001FECHAMENTO CAIXA ");

    ASSERT_EQ(chamar("Bematech_FI_AbreRecebimentoNaoFiscalMFD", "", "", ""), 1);
    int estendido = 0;
    reinterpret_cast<int (*)(int *)>(funcao("Bematech_FI_StatusEstendidoMFD"))(&estendido);
    EXPECT_EQ(estendido & 1, 1);
    // Without a decimal comma the amount is read in cents: "1250" is 12,50. The payments of 10,00
    // and 2,50 below have to reach it exactly before the receipt can close.
    ASSERT_EQ(chamar("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD", "01", "1250"), 1);
    ASSERT_EQ(chamar("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD", "A", "$", "0", "0"), 1);
    ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamentoMFD", "Dinheiro", "1000", "1", ""), 1);
    EXPECT_EQ(chamar("Bematech_FI_FechaRecebimentoNaoFiscalMFD", "fim"), -27) << "not fully paid";
    ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamentoMFD", "Dinheiro", "250", "1", ""), 1);
    ASSERT_EQ(chamar("Bematech_FI_FechaRecebimentoNaoFiscalMFD", "fim"), 1);
    const std::string tot = ler("Bematech_FI_VerificaRecebimentoNaoFiscalMFD", 1077);
    // An entry is a name padded to 19 and a 15-digit total, 34 characters plus a separator. The
    // next name, at index 35, is blank because only the first was programmed.
    EXPECT_EQ(tot.substr(0, 34), "Taxa de entrega    000000000001250");
    EXPECT_EQ(tot.substr(35, 19), std::string(19, ' '));
    EXPECT_EQ(chamar("Bematech_FI_CancelaRecebimentoNaoFiscalMFD", "", "", ""), 1);
    // Cancelling the receipt takes its 12,50 back out of the total, which starts at index 19,
    // right after the name.
    EXPECT_EQ(ler("Bematech_FI_VerificaRecebimentoNaoFiscalMFD", 1077).substr(19, 15), "000000000000000");
}

TEST_F(BemaSim, AnswerFilesOfTheLastReduction)
{
    ASSERT_EQ(chamar("Bematech_FI_MapaResumo"), -27) << "no reduction yet";
    cupomSimples();
    ASSERT_EQ(chamar("Bematech_FI_ReducaoZ", "", ""), 1);
    ASSERT_EQ(chamar("Bematech_FI_MapaResumo"), 1);
    // The summary goes to "Retorno.txt" and the type 60 report to "retorno.txt"; where file names
    // are case-sensitive these are two files, so the capital matters.
    QFile mapa(QDir(pasta()).filePath(QStringLiteral("Retorno.txt")));
    ASSERT_TRUE(mapa.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mapa.readAll().contains("VENDA BRUTA: 10,00"));

    ASSERT_EQ(chamar("Bematech_FI_RelatorioTipo60Mestre"), 1);
    QFile mestre(QDir(pasta()).filePath(QStringLiteral("retorno.txt")));
    ASSERT_TRUE(mestre.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = mestre.readAll().split('\n');
    // Keeps the indexes used below within the list. Values start after 27 characters of label on
    // each line.
    ASSERT_GE(linhas.size(), 12);
    EXPECT_EQ(linhas[2].mid(27).trimmed(), "10/03/26");   // movement date
    EXPECT_EQ(linhas[7].mid(27).trimmed(), "000002");     // last COO: the reduction's
    EXPECT_EQ(linhas[10].mid(27).trimmed(), "10,00");     // gross sale

    const std::string cv = ler("Bematech_FI_DadosUltimaReducaoCV0909", 879);
    EXPECT_EQ(cv.substr(0, 15), "0001,0001,00000");

}

// Chains three steps, each reading what the one before wrote: the download makes a binary file,
// the mirror is formatted from it, and the second library builds its records from the same
// download. The two coupons are documents 1 and 2, which is why the range 5 to 9 finds nothing.
TEST_F(BemaSim, DetailMemoryDownloadMirrorAndTypeERecords)
{
    cupomSimples();
    cupomSimples();
    // The paths stay in named arrays because their constData() pointers are passed to several
    // calls.
    const QByteArray mfd = QDir(pasta()).filePath(QStringLiteral("Download.mfd")).toLocal8Bit();
    const QByteArray espelho = QDir(pasta()).filePath(QStringLiteral("Espelho.txt")).toLocal8Bit();
    using Download = int (*)(const char *, const char *, const char *, const char *, const char *);
    using Formato = int (*)(const char *, const char *, const char *, const char *, const char *, const char *, const char *);
    auto download = reinterpret_cast<Download>(funcao("Bematech_FI_DownloadMFD"));
    auto formato = reinterpret_cast<Formato>(funcao("Bematech_FI_FormatoDadosMFD"));
    ASSERT_TRUE(download && formato);
    EXPECT_EQ(download(mfd.constData(), "2", "5", "9", "1"), -27) << "no document in the range";
    ASSERT_EQ(download(mfd.constData(), "2", "1", "2", "1"), 1);
    ASSERT_EQ(formato(mfd.constData(), espelho.constData(), "0", "2", "1", "2", "1"), 1);
    QFile f(QString::fromLocal8Bit(espelho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Trimming drops the final line break; otherwise split would add an empty last entry and the
    // line counted from the end would be the wrong one.
    QList<QByteArray> linhas = f.readAll().trimmed().split('\n');
    ASSERT_GE(linhas.size(), 9);
    EXPECT_EQ(linhas[6].left(10), "10/03/2026");                    // first document's date
    EXPECT_EQ(linhas[linhas.size() - 2].mid(19, 10), "10/03/2026"); // last document's date

    // the second library turns the download into type-E records
    void *mfd2 = dlopen(QDir(QString::fromLocal8Bit(qgetenv("MENDRO_PLATFORM_DIR")))
                            .filePath(QStringLiteral("BemaMFD2.so")).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(mfd2) << dlerror();
    using TipoE = int (*)(const char *, const char *, const char *, const char *, const char *, const char *,
                          const char *, const char *, const char *, const char *, const char *, const char *,
                          const char *, const char *, const char *, const char *, const char *, const char *,
                          const char *, const char *, const char *);
    auto tipoE = reinterpret_cast<TipoE>(dlsym(mfd2, "BemaGeraRegistrosTipoE"));
    ASSERT_TRUE(tipoE);
    const QByteArray alvo = QDir(pasta()).filePath(QStringLiteral("arquivo.txt")).toLocal8Bit();
    // This library answers 0 for success and 1 for a download it cannot open, the reverse of the
    // printer commands, where 1 is success.
    EXPECT_EQ(tipoE(mfd.constData(), alvo.constData(), "10032026", "10032026", "EMPRESA", "", "", "1",
                    "", "", "", "", "", "", "", "", "", "", "", "", ""), 0);
    QFile e(QString::fromLocal8Bit(alvo));
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QByteArray registros = e.readAll();
    EXPECT_TRUE(registros.startsWith("E01"));
    // Counting with the line break in front takes only records at the start of a line: one for
    // each coupon.
    EXPECT_EQ(registros.count("\nE14"), 2);
    EXPECT_EQ(tipoE("/nao/existe.mfd", alvo.constData(), "10032026", "10032026", "EMPRESA", "", "", "1",
                    "", "", "", "", "", "", "", "", "", "", "", "", ""), 1);
    dlclose(mfd2);
}

// Checks one day in three layouts: fixed positions, comma-separated and a text report. Gross is
// 100,00 + 8,00 = 108,00, including the cancelled item; the first rate keeps 100,00 - 10,00 =
// 90,00. The documents are supply 1, coupon 2 and reduction 3.
TEST_F(BemaSim, LastReductionInEveryLayout)
{
    ASSERT_EQ(chamar("Bematech_FI_Suprimento", "20,00", ""), 1);
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    ASSERT_EQ(vender("1", "A", "01", "100,000", "1,000"), 1);
    ASSERT_EQ(vender("2", "B", "02", "8,000", "1,000"), 1);
    ASSERT_EQ(chamar("Bematech_FI_CancelaItemGenerico", "2"), 1);
    ASSERT_EQ(chamar("Bematech_FI_IniciaFechamentoCupom", "D", "$", "10,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_EfetuaFormaPagamento", "Dinheiro", "90,00"), 1);
    ASSERT_EQ(chamar("Bematech_FI_TerminaFechamentoCupom", ""), 1);
    ASSERT_EQ(chamar("Bematech_FI_ReducaoZ", "", ""), 1);

    const std::string antigo = ler("Bematech_FI_DadosUltimaReducao", 631);
    EXPECT_EQ(campo(antigo, 579, 6), "000003");
    EXPECT_EQ(campo(antigo, 603, 14), "00000000010800");
    EXPECT_EQ(campo(antigo, 385, 14), "00000000002000");
    EXPECT_EQ(campo(antigo, 400, 14), "00000000000000");
    // mid counts from 0, so this is position 596 in the terms of campo; six digits and a separator
    // lead to the gross sale at 603.
    EXPECT_EQ(QString::fromStdString(antigo).trimmed().mid(595, 6), QStringLiteral("100326"));

    // comma-separated: 16 heading fields (8 ICMS discounts, 10 ICMS cancellations, 15 the
    // number of rates), then name, rate and value per rate, then F1, I1 and N1
    const QStringList f = QString::fromStdString(ler("Bematech_FI_DadosUltimaReducaoCV0909", 879))
                              .trimmed().split(QLatin1Char(','));
    // At least 37 fields, which covers the highest index read, 28. The rates start at index 16
    // with three fields each, so the first has its rate at 17 and its value at 18, and four of
    // them end just before F1.
    ASSERT_GE(f.size(), 16 + 4 * 3 + 9);
    EXPECT_EQ(f[8].toLongLong(), 1000);
    EXPECT_EQ(f[10].toLongLong(), 800);
    EXPECT_EQ(f[15].toInt(), 4);
    EXPECT_EQ(f[17], QStringLiteral("1800"));
    EXPECT_EQ(f[18].toLongLong(), 9000);
    EXPECT_EQ(f[16 + 4 * 3], QStringLiteral("F1"));

    ASSERT_EQ(chamar("Bematech_FI_RelatorioTipo60Analitico"), 1);
    QFile a(QDir(pasta()).filePath(QStringLiteral("retorno.txt")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = a.readAll().split('\n');
    ASSERT_GE(l.size(), 12);
    EXPECT_EQ(l[4].mid(27).trimmed(), "8,00");   // cancellations
    EXPECT_EQ(l[5].mid(27).trimmed(), "10,00");  // discounts
    // The line of a rate begins with its value, up to the first dot.
    EXPECT_EQ(l[9].left(l[9].indexOf('.')), "1800");
    EXPECT_EQ(l[9].mid(27).trimmed(), "90,00");
}
