/*
 * Connects the terminal to a printer simulated in a temporary folder and reads back what was
 * printed there. SetUp() configures, connects and registers the printer, in that order, and takes
 * a first reading; param() supplies the report's parameters, and relatorio(rolo()) gives the lines
 * to compare.
 */
#pragma once
// The store of RelatorioFixture with a simulated fiscal printer (model 2, with a detail memory)
// whose roll the management reports land on.
#include "RelatorioFixture.h"

#include "cash/reports/Untfuncoes_relcaixa.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QDir>
#include <QFile>

class ReducaoFiscalTeste : public RelatorioFixture
{
protected:
    void SetUp() override
    {
        RelatorioFixture::SetUp();
        ASSERT_TRUE(impressora.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(impressora.path()));
        TerminalTeste::configurarECF(md, impressora.path(), true);
        md.bDebbug = true;
        TerminalTeste::ligarImpressora(impressora.path());
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
        // Starts the test on an empty roll; otherwise what the reading printed would come before
        // the report.
        QFile::remove(bobina());
    }
    void TearDown() override
    {
        // Disconnected while the folder and md still exist; the folder is removed with the fixture
        // object.
        TerminalTeste::desligarImpressora();
        RelatorioFixture::TearDown();
    }
    QString bobina() const { return QDir(impressora.path()).filePath(QStringLiteral("bematech-bobina.txt")); }
    QStringList rolo() const
    {
        QFile f(bobina());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Text ending in a line break splits into one piece too many: "a\n" gives "a" and "".
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    Untfuncoes::ParamReducaoCaixa param()
    {
        return {.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 1, .ImprimirMovProduto = true,
                .ExibirValores = true, .ExibirValoresZerados = false, .ImprimirFlashEstoque = false,
                .TipoSaida = QStringLiteral("I"), .Arquivo = QString(), .Parcial = false};
    }

    QTemporaryDir impressora;
};

// The report's own lines on the roll, between the printer's heading and its trailer.
inline QStringList relatorio(const QStringList &rolo)
{
    const int inicio = int(rolo.indexOf(QStringLiteral("Relatorio Geral")));
    int fim = int(rolo.lastIndexOf(QStringLiteral("assinatura/carimbo")));
    // With either mark missing the whole roll comes back, so a failed comparison shows what was
    // printed.
    if (inicio < 0 || fim < 0)
        return rolo;
    // The closing mark is included: with the title at 4 and the signature at 20, this takes 16
    // lines, 5 to 20.
    return rolo.mid(inicio + 1, fim - inicio);
}

