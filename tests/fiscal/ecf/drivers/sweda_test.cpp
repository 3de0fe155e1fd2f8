// The Sweda driver's management reports over its simulated library: a report named by the
// programming is opened by the index its settings file gives the name, and counts on its own CER.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/Untsweda.h"

using namespace Untsweda;

namespace {

class SwedaTest : public FabricanteTeste
{
protected:
    SwedaTest() : FabricanteTeste(QStringLiteral("SWEDA"), "CONVECF.so", 7, &Untsweda::CarregarBiblioteca) {}

    void SetUp() override
    {
        FabricanteTeste::SetUp();
        md->sPathExecApli = pasta.path();
    }

    void conversor(const QByteArray &secaoGerencial)
    {
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("CONVERSOR.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Sistema]\r\nPath=" + QFile::encodeName(pasta.path()) + "\r\n" + secaoGerencial);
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
