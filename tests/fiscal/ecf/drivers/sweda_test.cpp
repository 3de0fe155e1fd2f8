// The Sweda driver's management reports over its simulated library: a report named by the
// programming is opened by the index its settings file gives the name, and counts on its own CER.
#include "fabricantes_support.h"

#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/drivers/DriverSweda.h"
#include "fiscal/ecf/drivers/Untsweda.h"

using namespace Untsweda;

namespace {

class SwedaTest : public FabricanteTeste
{
protected:
    SwedaTest() : FabricanteTeste(QStringLiteral("SWEDA"), "CONVECF.so", 7, &Untsweda::CarregarBiblioteca) {}

    // The library's settings live in the system folder, which the library finds by itself.
    void SetUp() override
    {
        FabricanteTeste::SetUp();
        md->sPathExecApli = pasta.filePath(QStringLiteral("programa"));
        qputenv("MENDRO_SYSTEM_DIR", QFile::encodeName(sistema()));
        QDir().mkpath(sistema() + QStringLiteral("/SWEDA"));
    }
    void TearDown() override
    {
        qunsetenv("MENDRO_SYSTEM_DIR");
        FabricanteTeste::TearDown();
    }
    QString sistema() const { return pasta.filePath(QStringLiteral("sistema")); }
    static bool gravar(const QString &arquivo, const QByteArray &conteudo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
    }
    static QByteArray ler(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void conversor(const QByteArray &secaoGerencial)
    {
        ASSERT_TRUE(gravar(sistema() + QStringLiteral("/SWEDA/CONVERSOR.INI"),
                           "[Sistema]\r\nPath=" + QFile::encodeName(pasta.path()) + "\r\n" + secaoGerencial));
    }

    // The CER of the printer's own report (the first, which a name it does not hold falls back to)
    // and of the named one.
    QStringList cers()
    {
        QString a, b;
        EXPECT_TRUE(Swe1_NumeroCER(QStringLiteral("GERAL"), a));
        EXPECT_TRUE(Swe1_NumeroCER(QStringLiteral("MESAS ABERTAS"), b));
        return {a, b};
    }
};

} // namespace

TEST_F(SwedaTest, AReportOpenedByNameCountsOnTheIndexTheSettingsGiveIt)
{
    // report 1 is the printer's own; the second is named before the day opens
    ASSERT_TRUE(Swe1_ProgramarRelatorioGerencial(QStringLiteral("2"), QStringLiteral("MESAS ABERTAS")));
    ASSERT_TRUE(Swe1_LeituraX());
    EXPECT_TRUE(log().contains(QStringLiteral("ECF_NomeiaRelatorioGerencialMFD( MESAS ABERTAS)"))) << log().right(600).toStdString();
    struct Caso { const char *secao, *relatorio; QStringList depois; };
    const Caso casos[] = {
        // the key named like the report, its leading zeros dropped
        {"[GERENCIAL]\r\nMESAS ABERTAS=02\r\n", "Mesas Abertas", {"0000", "0001"}},
        // a report the settings do not name goes to the first
        {"[GERENCIAL]\r\nMESAS ABERTAS=2\r\n", "OUTRO", {"0001", "0001"}},
        {"", "MESAS ABERTAS", {"0002", "0001"}},
        // the section and the key found whatever their case, as the Windows INI functions find them
        {"[gerencial]\r\nmesas abertas=02\r\n", "MESAS ABERTAS", {"0002", "0002"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.relatorio);
        conversor(c.secao);
        ASSERT_TRUE(Swe1_MFD_AbrirRelGerencial(QString::fromLatin1(c.relatorio)));
        ASSERT_TRUE(Swe1_ImprTextoRelGerencial(QStringLiteral("MESA 12")));
        ASSERT_TRUE(Swe1_FecharCupomNFV(true));
        EXPECT_EQ(cers(), c.depois);
        EXPECT_TRUE(log().contains(QStringLiteral("ECF_AbreRelatorioGerencialMFD( '%1' )").arg(QLatin1String(c.relatorio))));
    }
    EXPECT_TRUE(operador->semRespostasPendentes());
}

// The closing text refused, the operator retries, and the printer then gives no coupon state:
// that is no closing. The text is sent again (the printer is back after its recovery, retried
// without asking) and, refused again, the operator gives up: the closing failed.
TEST_F(SwedaTest, AClosingWhoseCouponStateThePrinterDidNotGiveIsNotTakenAsDone)
{
    ASSERT_TRUE(Swe1_LeituraX());
    ASSERT_TRUE(Swe1_AbrirCupom(QString()));
    ASSERT_TRUE(Swe1_RegistrarItem(QStringLiteral("10"), QStringLiteral("PASTEL"), QStringLiteral("1800"), QStringLiteral("I"),
                                   QStringLiteral("1"), 2, QStringLiteral("6,00"), QStringLiteral("$"), QStringLiteral("0")));
    int espera = 0;
    aoEsperar = [&](int) {
        ++espera;
        if (espera == 1)
            controle("ligada", "0"); // after the operator's "yes"
        else if (espera == 2)
            controle("ligada", "1"); // during the off-line recovery
    };
    const QString tentar = QStringLiteral("Impressora não responde, tentar imprimir novamente?");
    // nothing paid: the printer refuses the closing text
    operador->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"))
        .esperarMensagem(QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                                        "verifique se ela está ligada, on-line e o cabo de dados dela."))
        .esperarMensagem(QStringLiteral("Aguarde, verificando a impressora..."))
        .esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
    operador->responder(true, tentar).responder(false, tentar);
    EXPECT_FALSE(Swe1_FinalizarCupom({.sNumSerie = QStringLiteral("SERIE"), .sCOO = QStringLiteral("1"),
                                      .sCCF = QStringLiteral("1"), .slMensagem = {QStringLiteral("OBRIGADO")}}));
    EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    bool erro = false;
    EXPECT_TRUE(Swe1_CupomFiscalAberto(erro));
}

// The closing text refused and the operator declines the retry: the open screens are repainted
// after the question all the same, and the closing fails.
TEST_F(SwedaTest, AClosingTextRefusedRepaintsTheScreensAfterTheQuestionWhateverTheAnswer)
{
    ASSERT_TRUE(Swe1_LeituraX());
    ASSERT_TRUE(Swe1_AbrirCupom(QString()));
    ASSERT_TRUE(Swe1_RegistrarItem(QStringLiteral("10"), QStringLiteral("PASTEL"), QStringLiteral("1800"), QStringLiteral("I"),
                                   QStringLiteral("1"), 2, QStringLiteral("6,00"), QStringLiteral("$"), QStringLiteral("0")));
    QList<int> repinturas; // the questions asked when each repaint came
    DriverAmbiente::instancia().atualizarTela = [&] { repinturas << int(operador->perguntas.size()); };
    const QString tentar = QStringLiteral("Impressora não responde, tentar imprimir novamente?");
    // nothing paid: the printer refuses the closing text
    operador->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
    operador->responder(false, tentar);
    EXPECT_FALSE(Swe1_FinalizarCupom({.sNumSerie = QStringLiteral("SERIE"), .sCOO = QStringLiteral("1"),
                                      .sCCF = QStringLiteral("1"), .slMensagem = {QStringLiteral("OBRIGADO")}}));
    EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
    EXPECT_EQ(repinturas, QList<int>{1});
}

// The settings the start-up corrects are the ones the library and the driver then read: the answer
// folder of CONVERSOR.INI (where the library writes a reading and the driver takes it from), its
// report table, and the copy of the detail memory that SWMFD.ini names. Neither file is looked
// for in the program folder any more.
TEST_F(SwedaTest, TheSettingsTheStartCorrectsAreTheOnesTheLibraryAndTheDriverRead)
{
    const QString retorno = pasta.filePath(QStringLiteral("retorno"));
    const QString conversorIni = sistema() + QStringLiteral("/SWEDA/CONVERSOR.INI");
    const QString swmfd = sistema() + QStringLiteral("/SWMFD.ini");
    ASSERT_TRUE(gravar(conversorIni, "[SISTEMA]\r\nZaut=1\r\nPath=" + QFile::encodeName(retorno)
                                         + "\r\n[GERENCIAL]\r\nMESAS ABERTAS=02\r\n"));
    ASSERT_TRUE(gravar(swmfd, "[SWEDA]\r\nDIRETORIO = \"" + QFile::encodeName(pasta.path())
                                  + "\"\r\nGERARMFD=OPCIONAL\r\n[ECF]\r\nFAB=SW01\r\nMFD=COPIA\r\n"));
    ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("SW01"))));
    ASSERT_TRUE(gravar(pasta.filePath(QStringLiteral("SW01/COPIA.MFD")), "MFD;copia\r\n"));
    // Stray copies where the files used to be looked for: never read.
    ASSERT_TRUE(QDir().mkpath(md->sPathExecApli));
    ASSERT_TRUE(gravar(QDir(md->sPathExecApli).filePath(QStringLiteral("CONVERSOR.INI")), "[Sistema]\r\nPath=/outra\r\n"));

    EXPECT_TRUE(Untecf::ConfigurarINISweda()); // SWMFD.ini changed: the program restarts
    EXPECT_FALSE(Untecf::ConfigurarINISweda()); // nothing left to correct
    EXPECT_TRUE(ler(swmfd).contains("GERARMFD=NAO\r\n")) << ler(swmfd).toStdString();
    EXPECT_TRUE(ler(conversorIni).contains("Zaut=0\r\n")) << ler(conversorIni).toStdString();

    EXPECT_EQ(Swe1_PathRetorno(), retorno + QLatin1Char('/'));
    ASSERT_TRUE(Swe1_ProgramarRelatorioGerencial(QStringLiteral("2"), QStringLiteral("MESAS ABERTAS")));
    ASSERT_TRUE(Swe1_LeituraX());
    const QString leitura = pasta.filePath(QStringLiteral("leitura.txt"));
    ASSERT_TRUE(Swe1_LeituraMFDataSerial(QStringLiteral("14/12/2026"), QStringLiteral("14/12/2026"), leitura, false));
    EXPECT_TRUE(ler(leitura).contains("LEITURA DA MEMORIA FISCAL")) << log().right(800).toStdString();

    // the report opened by the index of the corrected file's table: its own CER counts
    ASSERT_TRUE(Swe1_MFD_AbrirRelGerencial(QStringLiteral("MESAS ABERTAS")));
    ASSERT_TRUE(Swe1_ImprTextoRelGerencial(QStringLiteral("MESA 12")));
    ASSERT_TRUE(Swe1_FecharCupomNFV(true));
    EXPECT_EQ(cers(), (QStringList{QStringLiteral("0000"), QStringLiteral("0001")}));

    const QString copia = pasta.filePath(QStringLiteral("copia.bin"));
    EXPECT_TRUE(Swe1_DownloadMFDbinario(copia));
    EXPECT_EQ(ler(pasta.filePath(QStringLiteral("copia.MFD"))), QByteArray("MFD;copia\r\n"));
    EXPECT_TRUE(operador->semRespostasPendentes()) << operador->textos().join('|').toStdString();
}

// The two non-fiscal states, each over its own register: a bound receipt open is told apart from
// a receipt of money, and the log names the register read.
TEST_F(SwedaTest, TheBoundAndUnboundReceiptStatesAreEachTheirOwnRegister)
{
    conversor(QByteArray());
    ASSERT_TRUE(Swe1_LeituraX());
    EXPECT_FALSE(Swe1_ComprovanteNFVinculadoAberto());
    EXPECT_FALSE(Swe1_ComprovanteNFNaoVinculadoAberto());
    ASSERT_TRUE(Swe1_AbrirCupom(QString()));
    ASSERT_TRUE(Swe1_RegistrarItem(QStringLiteral("10"), QStringLiteral("PASTEL"), QStringLiteral("1800"), QStringLiteral("I"),
                                   QStringLiteral("1"), 2, QStringLiteral("10,00"), QStringLiteral("$"), QStringLiteral("0")));
    ASSERT_TRUE(Swe1_FinalizarCupom({.sNumSerie = QStringLiteral("SERIE"), .sCOO = QStringLiteral("2"), .sCCF = QStringLiteral("1"),
                                     .Finalizadores = {pagamento("Dinheiro", 10)}, .slMensagem = {QStringLiteral("OBRIGADO")}}))
        << log().right(600).toStdString();
    ASSERT_TRUE(Swe1_AbrirCupomNFV(QStringLiteral("Dinheiro"), QStringLiteral("10,00"), QString())) << log().right(600).toStdString();
    EXPECT_TRUE(Swe1_ComprovanteNFVinculadoAberto());
    EXPECT_FALSE(Swe1_ComprovanteNFNaoVinculadoAberto());
    EXPECT_TRUE(log().contains(QStringLiteral("ECF_StatusComprovanteNaoFiscalVinculado(")));
    ASSERT_TRUE(Swe1_FecharCupomNFV(true));
    EXPECT_FALSE(Swe1_ComprovanteNFVinculadoAberto());
}

TEST_F(SwedaTest, ATotaliserIsLookedForInTheListReadWithoutLoggingItsBlankBuffer)
{
    int indice = 0;
    (void)Swe1_RegistrarTotalizadorNaoFiscal(QStringLiteral("RECEBIMENTO"), indice);
    EXPECT_TRUE(log().contains(QStringLiteral("ECF_VerificaTotalizadoresNaoFiscaisMFD( )"))) << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("ECF_VerificaTotalizadoresNaoFiscaisMFD( '  "))) << log().toStdString();
}

// The facade's item on the Sweda: the quantity kind as the facade judged it (never guessed from
// the text) and a discount with its kind and value; the item carries no surcharge, so an item
// with one is refused rather than registered lower or without it.
TEST_F(SwedaTest, TheItemTakesTheFacadesQuantityKindAndOnlyADiscountLowersIt)
{
    ASSERT_TRUE(Swe1_LeituraX());
    ASSERT_TRUE(Swe1_AbrirCupom(QString()));
    DriverSweda driver;
    struct Caso { const char *quantidade, *tipoQtde, *descAcres, *tipo, *valor; bool aceito; const char *enviado; };
    const Caso casos[] = {
        {"2,000", "I", "D", "$", "1,00", true, "'I', '2,000', 2, '6,00', '$', '1,00'"},
        {"3", "F", "d", "%", "10,00", true, "'F', '3', 2, '6,00', '%', '10,00'"},
        {"1", "I", "A", "$", "1,00", false, nullptr},
        {"1", "I", "A", "%", "0", true, "'I', '1', 2, '6,00', '$', '0'"},
    };
    int registrados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.descAcres) + c.valor);
        const qsizetype antes = log().size();
        EXPECT_EQ(driver.RegistrarItemECF({.sCodigo = QStringLiteral("10"), .sDescricao = QStringLiteral("PASTEL"),
                                           .sAliquota = QStringLiteral("1800"), .sQuantidade = QLatin1String(c.quantidade),
                                           .sValorUnitario = QStringLiteral("6,00"), .sTipoQuantidade = QLatin1String(c.tipoQtde),
                                           .sDescAcres = QLatin1String(c.descAcres), .sTipoDesconto = QLatin1String(c.tipo),
                                           .sValorDesconto = QLatin1String(c.valor)}),
                  c.aceito);
        const QString novo = log().mid(antes);
        if (c.enviado) {
            ++registrados;
            EXPECT_TRUE(novo.contains(QStringLiteral("ECF_VendeItem( '10', 'PASTEL', '1800', %1 )").arg(QLatin1String(c.enviado))))
                << novo.toStdString();
        } else {
            EXPECT_FALSE(novo.contains(QStringLiteral("ECF_VendeItem("))) << novo.toStdString();
        }
    }
    int ultimo = 0;
    ASSERT_TRUE(Swe1_UltimoItemVendido(ultimo, true));
    EXPECT_EQ(ultimo, registrados);
    QString subtotal;
    ASSERT_TRUE(Swe1_SubTotalCupomFiscal(subtotal));
    // 12,00 - 1,00, 18,00 - 10%, 6,00
    EXPECT_EQ(subtotal.trimmed().remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong(), 3320) << subtotal.toStdString();
}
