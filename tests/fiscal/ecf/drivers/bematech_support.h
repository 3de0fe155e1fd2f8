#pragma once
// A terminal with a Bematech printer: the simulator library loaded through the driver's own
// binding, a fresh printer in a folder of its own, the driver's waits recorded instead of slept,
// and the payment register of the coupon closing kept in memory.
#include "core/TMDCore.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdecbematech.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <memory>
#include <vector>

struct RegistroR07
{
    QString serie, coo, ccf, forma, valor;
    int posicao = 0;
};

// The folder where the build puts the simulator libraries.
inline QString pastaPlataforma()
{
    const QString p = qEnvironmentVariable("MENDRO_PLATFORM_DIR");
    return p.isEmpty() ? QStringLiteral(".") : p;
}

inline bool carregarSimulador()
{
    return Untbematech::CarregarBibliotecas(pastaPlataforma());
}

// The simulator's control entry: paper, power, clock.
inline int controle(const char *chave, const char *valor)
{
    using TControle = int (*)(const char *, const char *);
    auto f = reinterpret_cast<TControle>(BematechDll.FHwdDll ? dlsym(BematechDll.FHwdDll, "SimECF_Controle") : nullptr);
    return f ? f(chave, valor) : -999;
}

class BematechTest : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    std::unique_ptr<TMDCore> md;
    std::vector<int> esperas;
    std::vector<RegistroR07> r07;
    // What the operator does while the driver waits (the wait's length is passed).
    std::function<void(int)> aoEsperar;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(pasta.path()));
        if (!BematechDll.Entrada("Bematech_FI_LeituraX")) {
            ASSERT_TRUE(carregarSimulador()) << qPrintable(pastaPlataforma());
        }
        ASSERT_EQ(controle("apagar", ""), 1);
        ASSERT_EQ(controle("relogio_parado", "2026-12-14 10:00:00"), 1);

        md = std::make_unique<TMDCore>();
        md->iECF = 2;
        md->iPDV_CODIGO = 3;
        md->dDadosECF.ECF_MFD = true;
        md->dDadosECF.ECF_MODELO = 7;
        md->sPathLogPDV = pasta.path() + QStringLiteral("/LogPDV/");

        DriverAmbiente &a = DriverAmbiente::instancia();
        a.restaurar();
        a.dormir = [this](int ms) {
            esperas.push_back(ms);
            if (aoEsperar)
                aoEsperar(ms);
        };
        a.registrarECFR07 = [this](const DadosECFR07 &d) {
            r07.push_back({d.NumSerie, d.COO, d.CCF, d.MeioPagto, d.Valor, d.NumFina});
            return true;
        };
    }

    void TearDown() override
    {
        DriverAmbiente::instancia().restaurar();
        md.reset();
        qunsetenv("MENDRO_ECF_SIM_DIR");
    }

    // Lines of today's fiscal-printer log of this terminal.
    QStringList logECF() const
    {
        QFile f(md->ArquivoLogECF(QStringLiteral("BEMATECH"), QDate::currentDate()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    bool logContem(const QString &trecho) const
    {
        for (const QString &l : logECF())
            if (l.contains(trecho))
                return true;
        return false;
    }

    static QString semBrancos(const QString &s) { return s.trimmed(); }
};
