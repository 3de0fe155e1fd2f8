// A printer whose COO is below the last one its legal records hold passes the registered-printer
// check (the serial and the grand total decide it); the terminal's log notes it once per start.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"
#include "support/TerminalTeste.h"

#include <QDir>
#include <QFile>

using namespace Untecf;

namespace {

bool validarCOO()
{
    QString serie, data;
    return ValidarECF(2, serie, data, false, false, true, false);
}

// Every line the registered-printer check wrote in the terminal's logs (of any day: the test may
// cross midnight).
QString logValidacao(const TMD &md)
{
    QString texto;
    const QDir pasta(md.PastaLogPDV());
    for (const QString &nome : pasta.entryList({QStringLiteral("*ValidacaoECF*")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            texto += QString::fromUtf8(f.readAll());
    }
    return texto;
}

} // namespace

class ContinuidadeCOOTeste : public EcfTeste
{
protected:
    // The program started again on the same database and printer.
    void novoInicio()
    {
        md.reset();
        TMDCore::makeCurrent(nullptr);
        md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        md->abrirConexao(db.loja());
        TerminalTeste::identificar(*md, pasta.path());
    }
};

TEST_F(ContinuidadeCOOTeste, APrinterWhoseCOOWentBelowItsRecordsPassesTheCheckAndTheLogSaysSo)
{
    registrarImpressora();
    ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // a first document
    QString cooTexto;
    ASSERT_TRUE(NumeroCupom(2, cooTexto));
    const int coo = cooTexto.toInt();
    const QString serie = serieImpressora().leftJustified(20);
    const QString nota = QStringLiteral("ValidarECF: COO do ECF (%1) menor que o último registrado (%2).").arg(coo).arg(coo + 1);

    // Records ahead of the printer, in either register: the check passes without a word, attended
    // or not, and the log notes it once for this start whatever the number of checks.
    const char *const insercoes[] = {
        "INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO) VALUES (1, :S, :C)",
        "INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, :S, :C, 1)",
    };
    for (const char *insercao : insercoes) {
        SCOPED_TRACE(insercao);
        novoInicio();
        const qsizetype antes = logValidacao(*md).count(nota);
        executar(insercao, {{"S", serie}, {"C", QString::number(coo + 1).rightJustified(6, QLatin1Char('0'))}});
        EXPECT_TRUE(validarCOO()) << prompter->textos().join('|').toStdString();
        md->bPDV_AUTOATENDIMENTOFECHATO = true;
        md->iERROECF = 0;
        EXPECT_TRUE(validarCOO());
        EXPECT_EQ(md->iERROECF, 0);
        md->bPDV_AUTOATENDIMENTOFECHATO = false;
        EXPECT_TRUE(prompter->textos().isEmpty()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(logValidacao(*md).count(nota), antes + 1) << logValidacao(*md).toStdString();
        executar("DELETE FROM ECFR06");
        executar("DELETE FROM ECFR07");
    }

    // Another printer's records and this one's own last COO are in step: nothing is noted.
    novoInicio();
    const qsizetype antes = logValidacao(*md).count(QStringLiteral("menor que o último registrado"));
    executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO) VALUES (1, 'OUTRA', '999999')");
    executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, :S, :C, 1)",
             {{"S", serie}, {"C", cooTexto}});
    EXPECT_TRUE(validarCOO()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(logValidacao(*md).count(QStringLiteral("menor que o último registrado")), antes);
}
