// The Z-reduction data: the makers' answer reports read, the reduction stored and checked against
// its gross sale, and the capture after a reduction on the simulated printers.
#include "../ecf/ModelosSimulados.h"

#include "core/Currency.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/taxfiles/Untsintegra.h"
#include "sale/model/TMD.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace Untsintegra;

namespace {
QByteArray readAllLog(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

namespace {

// A value of the Bematech-style reports: label padded with points to column 27, value after it.
QString campo(const QString &rotulo, const QString &valor)
{
    return rotulo.leftJustified(27, QLatin1Char('.')) + valor;
}

QStringList mestreBematech()
{
    return {"RELATORIO TIPO 60 MESTRE", "----",
            campo("Data do movimento", "14/12/26"), campo("Numero de serie", "BE0001"),
            campo("Numero do equipamento", "001"), campo("Modelo do documento", "2D"),
            campo("COO inicial", "000120"), campo("COO final", "000135"),
            campo("Contador de reducoes", "000042"), campo("Contador de reinicio", "002"),
            campo("Venda bruta", "1.234,56"), campo("Totalizador geral", "98.765,43")};
}

std::vector<std::pair<QString, QString>> pares(const std::vector<Aliquota> &l)
{
    std::vector<std::pair<QString, QString>> r;
    for (const Aliquota &a : l)
        r.emplace_back(a.Aliquota, a.Valor);
    return r;
}

using Pares = std::vector<std::pair<QString, QString>>;

} // namespace

TEST(RelatoriosRetorno, TheMasterReportOfEachMakerGivesTheHeaderValues)
{
    struct Caso
    {
        const char *marca;
        QStringList linhas;
        QString data, ecf, cooIni, cooFim, crz, cro, venda, gt;
    };
    const QString pad(27, QLatin1Char(' '));
    const Caso casos[] = {
        {"B", mestreBematech(), "14/12/2026", "001", "000120", "000135", "000042", "002", "1.234,56", "98.765,43"},
        // Sweda reads 30 columns from 28; the value is longer than Bematech's 25
        {"S",
         {"", "", pad + "14/12/2026", "", pad + "7", "", pad + "", pad + "99", pad + "5", pad + "1",
          pad + "0,01", pad + "123456789012345678901234567,89"},
         "14/12/2026", "7", "0", "99", "5", "1", "0,01", "123456789012345678901234567,89"},
        // Elgin's master values end at column 52, as Bematech's: what follows is not read
        {"E",
         {"", "", pad + "14/12/2026", "", pad + "3", "", pad + "120", pad + "135", pad + "42", pad + "2",
          pad + "1.234,56" + QString(17, QLatin1Char(' ')) + "XYZ", pad + "1234567890123456789012345ABCDE"},
         "14/12/2026", "3", "120", "135", "42", "2", "1.234,56", "1234567890123456789012345"},
        // Daruma: whole lines 0 to 7
        {"D", {" 01/02/27 ", "3", "10", "20", "8", "1", "50,00", "1.000,00"},
         "01/02/2027", "3", "10", "20", "8", "1", "50,00", "1.000,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marca);
        DadosReducaoZ d;
        ASSERT_TRUE(LerRelatorioMestre(c.marca, c.linhas, d));
        EXPECT_EQ(d.Data, c.data);
        EXPECT_EQ(d.ECF, c.ecf);
        EXPECT_EQ(d.COOIni, c.cooIni);
        EXPECT_EQ(d.COOFim, c.cooFim);
        EXPECT_EQ(d.CRZ, c.crz);
        EXPECT_EQ(d.CRO, c.cro);
        EXPECT_EQ(d.VendaBruta, c.venda);
        EXPECT_EQ(d.GTFim, c.gt);
    }
}

TEST(RelatoriosRetorno, AReportShorterThanItsLayoutIsRefused)
{
    DadosReducaoZ d;
    QStringList curto = mestreBematech();
    curto.removeLast();
    EXPECT_FALSE(LerRelatorioMestre("B", curto, d));
    EXPECT_FALSE(LerRelatorioMestre("D", {"01/02/27", "3"}, d));
    std::vector<Aliquota> l;
    EXPECT_FALSE(LerRelatorioAnalitico("B", {"", "", "", "", "x", "y", "z", "w"}, l));
    EXPECT_FALSE(LerRelatorioMestre("X", mestreBematech(), d));
}

TEST(RelatoriosRetorno, TheAnalyticReportGivesTheFixedTotalisersThenOnePerRate)
{
    const QString pad(27, QLatin1Char(' '));
    // Bematech: cancellations, discounts, F, I, N on lines 4 to 8, rates from line 9
    const QStringList bematech{"RELATORIO TIPO 60 ANALITICO", "---", campo("Data do movimento", "14/12/26"), "---",
                               campo("Cancelamentos", "3,00"), campo("Descontos", "1,00"),
                               campo("Substituicao tributaria", "2,50"), campo("Isencao", "0,00"),
                               campo("Nao incidencia", "0,00"), campo("1800", "1.010,00"), campo("0700", "4,00"),
                               campo("ISSQN5", "7,00"), ""};
    std::vector<Aliquota> l;
    ASSERT_TRUE(LerRelatorioAnalitico("B", bematech, l));
    EXPECT_EQ(pares(l), (Pares{{"I", "0,00"}, {"N", "0,00"}, {"F", "2,50"}, {"DESC", "1,00"}, {"CANC", "3,00"},
                               {"1800", "1.010,00"}, {"0700", "4,00"}, {"ISSQ", "7,00"}}));

    // Daruma: values from column 25; the rate code keeps only the digits before ':'
    const QString d24(24, QLatin1Char(' '));
    const QStringList daruma{"", "", "", "", d24 + "5,00", "", d24 + "2,00", "", d24 + "1,00", d24 + "0,50",
                             d24 + "3,00", "T18,00%:" + d24.mid(8) + "1.234,56"};
    ASSERT_TRUE(LerRelatorioAnalitico("D", daruma, l));
    EXPECT_EQ(pares(l), (Pares{{"I", "1,00"}, {"N", "0,50"}, {"F", "3,00"}, {"DESC", "2,00"}, {"CANC", "5,00"},
                               {"1800", "1.234,56"}}));

    // ending on the line before the first rate line: only the five fixed ones
    ASSERT_TRUE(LerRelatorioAnalitico("B", bematech.mid(0, 9), l));
    EXPECT_EQ(l.size(), 5u);
}

// The Bematech printers with a detail memory: the analytic report built from the last-reduction
// record, and the day's header from the 60M line of the memory's SINTEGRA file.
TEST(RelatoriosRetorno, TheDetailMemoryPathBuildsTheAnalyticReportAndReadsTheDaysHeader)
{
    // CRO, CRZ, COO, GNF, CCF, GT, gross, ICMS surcharge, ICMS discounts, ISS surcharge, ICMS
    // cancellations, ISS discounts, ISS cancellations, non-fiscal, date, two rates; then a first
    // non-taxed totaliser by another name, passed over, and F1, I1, N1
    const QString registro = QStringLiteral(
        "0001,0012,000200,000003,000150,000000000000123456,00000000014345,00000000000000,00000000000100,00000000000000,"
        "00000000000400,00000000000000,00000000000000,00000000000000,14122026,02,"
        "01T,1800,00000000012345,02T,0700,00000000001000,"
        "S1,00000000000000,00000000000999,F1,00000000000000,00000000000300,I1,00000000000000,00000000000050,"
        "N1,00000000000000,00000000000000,");
    const QStringList l = RelatorioAnaliticoCV0909(registro);
    ASSERT_EQ(l.size(), 11);
    EXPECT_EQ(l[9], QStringLiteral("1800") + QString(23, QLatin1Char('.')) + QStringLiteral("123,45"));
    std::vector<Aliquota> a;
    ASSERT_TRUE(LerRelatorioAnalitico("B", l, a));
    EXPECT_EQ(pares(a), (Pares{{"I", "0,50"}, {"N", "0,00"}, {"F", "3,00"}, {"DESC", "1,00"}, {"CANC", "4,00"},
                               {"1800", "123,45"}, {"0700", "10,00"}}));

    const QStringList sintegra{"10" + QString(124, ' '), "60M20261213" + QString(20, 'S') + "0012D000100000199000011001"
                                                             + "0000000000010000" + "0000000000100000",
                               "60M20261214" + QString(20, 'S') + "0012D000200000299000012001" + "0000000000014345"
                                   + "0000000000123456"};
    DadosReducaoZ d;
    ASSERT_TRUE(LerRegistro60M(sintegra, QDate(2026, 12, 14), d));
    EXPECT_EQ(QStringList({d.COOIni, d.COOFim, d.CRZ, d.CRO, d.VendaBruta, d.GTFim}),
              QStringList({"000200", "000299", "000012", "001", "143.45", "1234.56"}));
    EXPECT_FALSE(LerRegistro60M(sintegra, QDate(2026, 12, 15), d));
}

class CapturaZTeste : public ImpressorasTeste
{
protected:
    void SetUp() override
    {
        ImpressorasTeste::SetUp();
        if (HasFatalFailure())
            return;
        Ganchos::instancia() = Ganchos();
        // the libraries' settings in the program folder: answer files into "retorno/"
        md->sPathExecApli = pasta.path();
        QDir().mkpath(pasta.filePath("retorno"));
        const QByteArray ini = "[Sistema]\nPath=" + pasta.filePath("retorno").toUtf8() + "\n";
        // the Sweda library's in its maker's folder of the system folder (this folder)
        qputenv("MENDRO_SYSTEM_DIR", QFile::encodeName(pasta.path()));
        QDir().mkpath(pasta.filePath("SWEDA"));
        for (const char *nome : {"BemaFI32.ini", "SWEDA/CONVERSOR.INI"}) {
            QFile f(pasta.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
    }
    void TearDown() override
    {
        qunsetenv("MENDRO_SYSTEM_DIR");
        Ganchos::instancia() = Ganchos();
        ImpressorasTeste::TearDown();
    }

    static DadosReducaoZ reducao(const QString &serie, int crz, const QString &venda, std::vector<Aliquota> totais)
    {
        DadosReducaoZ d;
        d.Data = "14/12/2026";
        d.NumSerie = serie;
        d.ECF = "1";
        d.COOIni = "10";
        d.COOFim = "20";
        d.CRZ = QString::number(crz);
        d.CRO = "1";
        d.VendaBruta = venda;
        d.GTFim = "5.000,00";
        d.DataReducao = "15/12/2026";
        d.HoraReducao = "00:10:00";
        d.Aliquotas = std::move(totais);
        return d;
    }

    // "code=value" of a reduction's totalisers, by code
    QString totalizadores(int controle)
    {
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar("SELECT ARA_ALIQUOTA, ARA_VALOR FROM ARQMAGA WHERE LOJ_CODIGO = 1 AND ARM_CONTROLE = :C "
                                "ORDER BY ARA_ALIQUOTA",
                                ds, 3, {{"C", controle}}),
                  1);
        QStringList l;
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->Field(0).asString().trimmed() + "=" + ds->Field(1).asCurrency().toString(2);
        return l.join(' ');
    }
};

TEST_F(CapturaZTeste, AReductionIsStoredWithItsNonZeroTotalisersAndASecondCaptureReplacesIt)
{
    int c1 = 0;
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 42, "1.000,00",
                                       {{"1800", "800,00"}, {"0700", "150.00"}, {"CANC", "50,00"}, {"DESC", "0,00"}, {"F", ""}}),
                               c1));
    ASSERT_GT(c1, 0);
    EXPECT_EQ(totalizadores(c1), "0700=150.00 1800=800.00 CANC=50.00");
    EXPECT_TRUE(ValidarDadosReducaoZ(c1));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = :C AND ARM_VENDABRUTA = 1000 AND ARM_GTFIM = 5000 "
                     "AND ARM_DATA = '2026-12-14' AND ARM_DATAREDUCAOZ = '2026-12-15' AND ARM_HORAREDUCAOZ = '00:10:00' "
                     "AND ARM_CRZ = 42 AND ARM_COOINI = 10 AND ARM_COOFIM = 20 AND ARM_MANUAL = 'N' AND ARM_ECFQUEBRADO = 'N' "
                     "AND ARM_EXPORTADO IS NULL",
                     {{"C", c1}}),
              1);

    // a manual row of the same reduction stays; the automatic one is replaced
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_MANUAL) VALUES (1, 900, 'SERIE1', 42, 'S')");
    int c2 = 0;
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 42, "10,00", {{"I", "10,00"}}), c2));
    EXPECT_NE(c2, c1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_NUMSERIE = 'SERIE1' AND ARM_CRZ = 42 AND ARM_MANUAL = 'N'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = 900"), 1);
    EXPECT_EQ(totalizadores(c1), "");
    EXPECT_EQ(totalizadores(c2), "I=10.00");
    // another printer's reduction with the same CRZ is its own row
    int c3 = 0;
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE2", 42, "0", {}), c3));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 2);
    // no totalisers and no gross sale: valid
    EXPECT_TRUE(ValidarDadosReducaoZ(c3));
}

TEST_F(CapturaZTeste, TheRowNumberSkipsOneAlreadyTakenInTheStore)
{
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_MANUAL) VALUES (1, 1, 'X', 1, 'S')");
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_MANUAL) VALUES (1, 7, 'X', 2, 'S')");
    int c = 0;
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 3, "0", {}), c));
    EXPECT_EQ(c, 8);
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 4, "0", {}), c));
    EXPECT_EQ(c, 9);
}

TEST_F(CapturaZTeste, UnreadableValuesStoreNothing)
{
    const auto tentar = [&](DadosReducaoZ d) {
        int c = -1;
        EXPECT_FALSE(GravarReducaoZ(d, c));
        EXPECT_EQ(c, 0);
    };
    DadosReducaoZ d = reducao("SERIE1", 5, "10,00", {{"I", "10,00"}});
    d.Data = "31/02/2026";
    tentar(d);
    d = reducao("SERIE1", 5, "10,00", {{"I", "1O,00"}});
    tentar(d);
    d = reducao("SERIE1", 5, "dez", {});
    tentar(d);
    d = reducao("SERIE1", 5, "10,00", {});
    d.CRZ = "5a";
    tentar(d);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGA"), 0);
}

TEST_F(CapturaZTeste, TotalsThatDoNotAddUpDeleteTheReductionAndOpenTheManualEntry)
{
    int c = 0;
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 42, "100,00", {{"1800", "89,99"}, {"CANC", "10,00"}}), c));
    QString serie;
    QDate data;
    int crz = 0;
    Ganchos::instancia().lanctoDadosRZ = [&](const QString &s, const QDate &d, int z, bool inclusao, bool manual,
                                             bool exportado, int permissao) {
        serie = s;
        data = d;
        crz = z;
        EXPECT_TRUE(inclusao && manual && !exportado);
        EXPECT_EQ(permissao, 2);
        return true;
    };
    prompter->esperarMensagem("A impressora fiscal retornou os dados da Redução Z incoerentes. Informe na tela a seguir "
                              "os dados corretos a partir da Redução Z impressa.");
    EXPECT_TRUE(ValidarDadosReducaoZ(c));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(serie, "SERIE1");
    EXPECT_EQ(data, QDate(2026, 12, 14));
    EXPECT_EQ(crz, 42);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGA"), 0);

    // the operator gives up: false
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 43, "100,00", {{"1800", "99,99"}}), c));
    Ganchos::instancia().lanctoDadosRZ = [](const QString &, const QDate &, int, bool, bool, bool, int) { return false; };
    prompter->esperarMensagemContendo("incoerentes");
    EXPECT_FALSE(ValidarDadosReducaoZ(c));

    // typed by hand already: nothing is asked
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_CRZ, ARM_MANUAL) "
             "VALUES (1, 500, '2026-12-14', 'SERIE1', 44, 'S')");
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 44, "100,00", {{"1800", "99,99"}}), c));
    Ganchos::instancia().lanctoDadosRZ = [](const QString &, const QDate &, int, bool, bool, bool, int) -> bool {
        ADD_FAILURE() << "manual entry opened";
        return false;
    };
    prompter->limpar();
    EXPECT_TRUE(ValidarDadosReducaoZ(c));
    EXPECT_TRUE(prompter->mensagens.empty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 0);
}

TEST_F(CapturaZTeste, WithoutTheManualEntryTheOperatorIsTold)
{
    int c = 0;
    ASSERT_TRUE(GravarReducaoZ(reducao("SERIE1", 42, "100,00", {{"1800", "99,99"}}), c));
    prompter->esperarMensagemContendo("incoerentes");
    prompter->esperarMensagem("A inclusão manual dos dados da Redução Z ainda não está disponível neste terminal.");
    EXPECT_FALSE(ValidarDadosReducaoZ(c));
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
}

TEST_F(CapturaZTeste, APrinterWithoutReaderStoresNothingButRowsWithoutSerialArePurged)
{
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ) VALUES (2, 1, '', 1)");
    executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (2, 1, 'F', 1)");
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ) VALUES (1, 1, 'S1', 1)");
    executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 1, 'F', 1)");
    for (int modelo : {4, 5}) {
        EXPECT_FALSE(ObterDadosSintegra(modelo, true)) << modelo;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGA"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_NUMSERIE = 'S1'"), 1);
}

namespace {

const Modelo ComRetorno[] = {
    {2, "bematech", "BemaFI32.so"},
    {7, "sweda", "CONVECF.so"},
    {9, "epson", "InterfaceEpson.so"}, // the last-reduction record instead of answer files
    {6, "dataregis", "DLLG2.so", false},
};

} // namespace

// A day on the printer: 2 x 5,00 at 18 %, 3,00 in substitution, 4,00 at 7 % cancelled, and the
// reduction; the capture stores gross sale 17,00 as 1800 10,00 + F 3,00 + CANC 4,00.
TEST_F(CapturaZTeste, TheCaptureAfterAReductionStoresWhatThePrinterPrinted)
{
    for (const Modelo &m : ComRetorno) {
        SCOPED_TRACE(m.fabricante);
        executar("DELETE FROM ARQMAGA");
        executar("DELETE FROM ARQMAGM");
        novaImpressora(m);
        const int c = m.codigo;
        ASSERT_TRUE(Untecf::LeituraX(c)) << logDe(m).toStdString();
        ASSERT_TRUE(Untecf::AbrirCupom(c, {}, "0", {}, {}));
        ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = c, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00",
                                           .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}));
        ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = c, .Codigo = "30", .Descricao = "AGUA", .Aliquota = "FF",
                                           .TipoQtde = "I", .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN", .NumItem = 2}));
        ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = c, .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00",
                                           .TipoQtde = "I", .Qtde = "1", .VlrUnit = "4,00", .Unidade = "UN", .NumItem = 3}));
        ASSERT_TRUE(Untecf::CancelarItem({.Modelo = c, .NumItem = "3", .Codigo = "20", .Descricao = "SUCO",
                                          .Aliquota = "12,00", .Qtde = "1", .VlrUnit = "4,00", .Valor = "0,00"}));
        QString serie, coo, ccf;
        ASSERT_TRUE(Untecf::NumeroSerie(c, serie, false));
        ASSERT_TRUE(Untecf::NumeroCupom(c, coo));
        (void)Untecf::NumeroCCF(c, ccf);
        ASSERT_TRUE(Untecf::FinalizarCupom({.Modelo = c, .NumSerie = serie.trimmed(), .COO = coo, .CCF = ccf,
                                            .Finalizadores = {dinheiro(13)}, .VlrBruto = Currency(13)}));
        ASSERT_TRUE(Untecf::ReducaoZ(c, QDateTime::currentDateTime())) << logDe(m).toStdString();
        // the coupon's sale, its reduction counter not known yet
        executar("DELETE FROM VENDA");
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_NUMSERIE, VEN_COO, VEN_CRZ) VALUES (1, :D, 1, :S, :COO, 0)",
                 {{"D", relogio.date()}, {"S", serie.trimmed()}, {"COO", coo}});

        ASSERT_TRUE(ObterDadosSintegra(c, true))
            << prompter->textos().join('|').toStdString() << "\n"
            << QString::fromLatin1(readAllLog(MDLogs->ArquivoLogPDV(QStringLiteral("ReducaoZ"), QDate::currentDate()))).toStdString();
        DataSetPtr ds;
        ASSERT_EQ(md->Consultar("SELECT ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_VENDABRUTA, ARM_DATA, ARM_COOFIM "
                                "FROM ARQMAGM WHERE LOJ_CODIGO = 1",
                                ds, 3),
                  1);
        ASSERT_EQ(ds->RecordCount(), 1);
        EXPECT_EQ(ds->Field(1).asString().trimmed(), serie.trimmed());
        EXPECT_EQ(ds->Field(2).asInteger(), 1); // a new printer's first reduction
        EXPECT_EQ(ds->Field(3).asCurrency(), Currency(17));
        EXPECT_EQ(ds->Field(4).asDate(), relogio.date());
        EXPECT_EQ(ds->Field(5).asInteger(), coo.toInt() + 1); // the reduction's own COO ends the day
        EXPECT_EQ(totalizadores(int(ds->Field(0).asInteger())), "1800=10.00 CANC=4.00 F=3.00");
        // the whole row, every reader alike: the reduction's date and time, a printer not broken
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_DATAREDUCAOZ = :D AND ARM_HORAREDUCAOZ IS NOT NULL "
                         "AND ARM_MANUAL = 'N' AND ARM_ECFQUEBRADO = 'N'",
                         {{"D", relogio.date()}}),
                  1);
        // the sale takes the reduction's counter
        EXPECT_EQ(contar("SELECT VEN_CRZ FROM VENDA WHERE VEN_CONTROLE = 1"), 1);
        // the same reduction captured again replaces the first
        const int primeiro = int(ds->Field(0).asInteger());
        ASSERT_TRUE(ObterDadosSintegra(c, true)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = :C", {{"C", primeiro}}), 0);
        if (c == 9) {
            // the record's answer and both gross sales in the printer's log
            const QString log = logDe(m);
            EXPECT_TRUE(log.contains(QStringLiteral("Retorno = 0"))) << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("| sARM_VENDABRUTA = 17,00"))) << log.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral(" szVBatual = "))) << log.toStdString();
        }
    }
}

// A Bematech printer with a detail memory (model record 9) is read through that memory: the
// reduction it printed is stored as by the other path, and a day already captured is not stored
// twice.
TEST_F(CapturaZTeste, ABematechWithADetailMemoryIsReadThroughIt)
{
    const Modelo &m = ComRetorno[0];
    ASSERT_EQ(m.codigo, 2);
    novaImpressora(m);
    md->dDadosECF.ECF_MODELO = 9;
    md->dDadosECF.ECF_MFD = true;
    ASSERT_TRUE(Untecf::LeituraX(2));
    ASSERT_TRUE(Untecf::AbrirCupom(2, {}, "0", {}, {}));
    ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = 2, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00",
                                       .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}));
    ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = 2, .Codigo = "30", .Descricao = "AGUA", .Aliquota = "FF",
                                       .TipoQtde = "I", .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN", .NumItem = 2}));
    QString serie, coo, ccf;
    ASSERT_TRUE(Untecf::NumeroSerie(2, serie, false));
    ASSERT_TRUE(Untecf::NumeroCupom(2, coo));
    (void)Untecf::NumeroCCF(2, ccf);
    ASSERT_TRUE(Untecf::FinalizarCupom({.Modelo = 2, .NumSerie = serie.trimmed(), .COO = coo, .CCF = ccf,
                                        .Finalizadores = {dinheiro(13)}, .VlrBruto = Currency(13)}));
    ASSERT_TRUE(Untecf::ReducaoZ(2, QDateTime::currentDateTime()));

    ASSERT_TRUE(ObterDadosSintegra(2, true)) << prompter->textos().join('|').toStdString() << "\n"
        << QString::fromLatin1(readAllLog(MDLogs->ArquivoLogPDV(QStringLiteral("ReducaoZ"), QDate::currentDate()))).toStdString();
    DataSetPtr ds;
    ASSERT_EQ(md->Consultar("SELECT ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_VENDABRUTA, ARM_DATA, ARM_COOFIM FROM ARQMAGM "
                            "WHERE LOJ_CODIGO = 1",
                            ds, 3),
              1);
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->Field(1).asString().trimmed(), serie.trimmed());
    EXPECT_EQ(ds->Field(2).asInteger(), 1);
    EXPECT_EQ(ds->Field(3).asCurrency(), Currency(13));
    EXPECT_EQ(ds->Field(4).asDate(), relogio.date());
    EXPECT_EQ(ds->Field(5).asInteger(), coo.toInt() + 1);
    EXPECT_EQ(totalizadores(int(ds->Field(0).asInteger())), "1800=10.00 F=3.00");
    // the same day again: nothing stored twice
    EXPECT_FALSE(ObterDadosSintegra(2, true));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 1);
    md->dDadosECF.ECF_MODELO = 0;
    md->dDadosECF.ECF_MFD = false;
}

TEST_F(CapturaZTeste, TheCheckBeforeFiscalWorkCapturesOnlyAMissingReduction)
{
    const Modelo &m = ComRetorno[0];
    novaImpressora(m);
    // day open: nothing read
    ASSERT_TRUE(Untecf::LeituraX(2));
    EXPECT_TRUE(VerificarObterDadosSintegra(2));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 0);

    ASSERT_TRUE(Untecf::ReducaoZ(2, QDateTime::currentDateTime()));
    // a store that never closed a cash day: no stored row matches, the reduction is captured
    EXPECT_TRUE(VerificarObterDadosSintegra(2));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 1);
    // the last closed day has no reduction data: captured
    executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')", {{"D", relogio.date().addDays(-1)}});
    EXPECT_TRUE(VerificarObterDadosSintegra(2));
    ASSERT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 1);
    executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')", {{"D", relogio.date()}});
    const int antes = contar("SELECT MAX(ARM_CONTROLE) FROM ARQMAGM");
    // the closed day's reduction is there: not read again
    EXPECT_TRUE(VerificarObterDadosSintegra(2));
    EXPECT_EQ(contar("SELECT MAX(ARM_CONTROLE) FROM ARQMAGM"), antes);
    // a manual row alone does not count
    executar("UPDATE ARQMAGM SET ARM_MANUAL = 'S'");
    EXPECT_TRUE(VerificarObterDadosSintegra(2));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 1);
}

// A printer that never issued a reduction has none to capture, whether or not the store ever
// closed a day, and the check says nothing of it (some makers' libraries answer that read with an
// error box); once it has issued one, a store without any closed day captures it.
TEST_F(CapturaZTeste, AFreshPrinterIsCheckedWithoutAWordAndItsFirstReductionIsCaptured)
{
    for (const Modelo &m : ComRetorno) {
        SCOPED_TRACE(m.fabricante);
        executar("DELETE FROM ARQMAGA");
        executar("DELETE FROM ARQMAGM");
        executar("DELETE FROM CAIXASITUACAO");
        novaImpressora(m);
        const int c = m.codigo;
        for (const bool diaFechado : {false, true}) {
            if (diaFechado)
                executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')",
                         {{"D", relogio.date().addDays(-1)}});
            prompter->limpar();
            EXPECT_TRUE(VerificarObterDadosSintegra(c)) << diaFechado;
            EXPECT_TRUE(prompter->mensagens.empty()) << diaFechado << ": " << prompter->textos().join('|').toStdString();
            EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 0) << diaFechado;
        }
        executar("DELETE FROM CAIXASITUACAO");
        ASSERT_TRUE(Untecf::LeituraX(c)) << logDe(m).toStdString();
        ASSERT_TRUE(Untecf::ReducaoZ(c, QDateTime::currentDateTime())) << logDe(m).toStdString();
        prompter->limpar();
        EXPECT_TRUE(VerificarObterDadosSintegra(c));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_MANUAL = 'N'"), 1) << prompter->textos().join('|').toStdString();
    }
}

// The Epson record laid out by hand: movement 14/12/2026, printed 15/12/2026 00:10:05, COO
// 101-200, CRZ 12, CRO 1, GT 1.234,56, cancellations 4,00, discounts 0, names T1800 T0700 F I N
// with values 10,00, 2,50, 3,00, 0, 1,25.
TEST(RegistroEpson, TheRecordIsCutIntoTheReductionAndItsTotalisers)
{
    QString r(1168, QLatin1Char('0'));
    const auto por = [&](int coluna, const QString &v) { r.replace(coluna - 1, v.size(), v); };
    por(1, "15122026");
    por(9, "001005");
    por(15, "000101");
    por(21, "000200");
    por(27, "000012");
    por(33, "000001");
    por(87, "000000000000123456");
    por(105, "00000000000000400");
    por(156, QString(17, ' '));
    por(258, "T1800T0700F    I    N    " + QString(126 - 25, ' '));
    for (const auto &[i, v] : std::initializer_list<std::pair<int, const char *>>{{0, "1000"}, {1, "250"}, {2, "300"}, {3, "0"}, {4, "125"}})
        por(384 + 17 * i, QString(v).rightJustified(17, '0'));
    por(1160, "14122026");
    DadosReducaoZ d;
    ASSERT_TRUE(LerRegistroEpson(r, d));
    EXPECT_EQ(d.Data, "14/12/2026");
    EXPECT_EQ(d.DataReducao, "15/12/2026");
    EXPECT_EQ(d.HoraReducao, "00:10:05");
    EXPECT_EQ(QStringList({d.COOIni, d.COOFim, d.CRZ, d.CRO}), QStringList({"000101", "000200", "000012", "000001"}));
    EXPECT_EQ(d.GTFim, "1234,56");
    QStringList t;
    for (const Aliquota &a : d.Aliquotas)
        t << a.Aliquota + "=" + a.Valor;
    EXPECT_EQ(t.join(' '), "I=0,00 N=1,25 F=3,00 DESC=0,00 CANC=4,00 1800=10,00 0700=2,50");

    // a movement date that is no date ends the capture
    por(1160, "99992026");
    EXPECT_FALSE(LerRegistroEpson(r, d));
    EXPECT_FALSE(LerRegistroEpson(r.left(1000), d));
}

// The Dataregis record laid out by hand: GT 1.234,56, discounts 1,00, cancellations 4,00, slots
// 1800 (10,00) and 0700 (2,50), the other fourteen blank, F 3,00, I 0, N 1,25.
TEST(RegistroDataregis, TheRecordIsCutIntoTheGrandTotalAndTheTotalisers)
{
    QString r(436, QLatin1Char('0'));
    const auto por = [&](int coluna, const QString &v) { r.replace(coluna - 1, v.size(), v); };
    por(3, QString("123456").rightJustified(18, '0'));
    por(35, QString("100").rightJustified(14, '0'));
    por(49, QString("400").rightJustified(14, '0'));
    por(91, "18000700" + QString(56, ' '));
    por(155, QString("1000").rightJustified(14, '0'));
    por(169, QString("250").rightJustified(14, '0'));
    por(183, QString(14 * 14, ' '));
    por(395, QString("300").rightJustified(14, '0'));
    por(423, QString("125").rightJustified(14, '0'));
    DadosReducaoZ d;
    ASSERT_TRUE(LerRegistroDataregis(r, d));
    EXPECT_EQ(d.GTFim, "1234,56");
    QStringList t;
    for (const Aliquota &a : d.Aliquotas)
        if (a.Valor != "0,00")
            t << a.Aliquota + "=" + a.Valor;
    EXPECT_EQ(t.join(' '), "N=1,25 F=3,00 DESC=1,00 CANC=4,00 1800=10,00 0700=2,50");
    EXPECT_EQ(d.Aliquotas.size(), 5u + 16u); // the blank slots read 0 and are not stored
    EXPECT_FALSE(LerRegistroDataregis(r.left(400), d));
}
