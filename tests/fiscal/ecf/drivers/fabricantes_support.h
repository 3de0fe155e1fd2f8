#pragma once
// A terminal whose printer is one of the makers' simulated printers (Elgin, Epson, Dataregis),
// the library loaded through the driver's own binding, a fresh printer in a folder of its own, the
// driver's waits recorded instead of slept, the payment register of the coupon closing kept in
// memory and a scripted operator.
#include "core/TMDCore.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <memory>
#include <vector>

struct PagamentoR07
{
    QString forma, valor;
    int posicao = 0;
};

inline QString pastaSimuladores()
{
    const QString p = qEnvironmentVariable("MENDRO_PLATFORM_DIR");
    return p.isEmpty() ? QStringLiteral(".") : p;
}

inline tFinalizadores pagamento(const char *nome, int reais)
{
    tFinalizadores p;
    p.ECF_DESCRICAO = QString::fromLatin1(nome);
    p.Valor = Currency(reais);
    return p;
}

class FabricanteTeste : public ::testing::Test
{
protected:
    // The maker's tag and library file, the model code and the driver's loader.
    FabricanteTeste(QString tag, const char *biblioteca, int modelo, std::function<bool(const QString &)> carregar)
        : m_tag(std::move(tag)), m_biblioteca(biblioteca), m_modelo(modelo), m_carregar(std::move(carregar))
    {
    }

    QTemporaryDir pasta;
    std::unique_ptr<TMDCore> md;
    std::unique_ptr<ScriptedPrompter> operador;
    std::vector<int> esperas;
    std::vector<PagamentoR07> r07;
    // What happens while the driver waits (the wait's length is passed).
    std::function<void(int)> aoEsperar;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(pasta.path()));
        ASSERT_TRUE(m_carregar(pastaSimuladores())) << m_biblioteca;
        ASSERT_EQ(controle("apagar", ""), 1);
        ASSERT_EQ(controle("relogio_parado", "2026-12-14 10:00:00"), 1);
        md = std::make_unique<TMDCore>();
        md->iECF = m_modelo;
        md->iPDV_CODIGO = 3;
        md->dDadosECF.ECF_MFD = true;
        md->sPathLogPDV = pasta.path() + QStringLiteral("/LogPDV/");
        md->sPathTMPRelatorio = pasta.path() + QLatin1Char('/');
        md->sNumeroSerieECF = QStringLiteral("BE0000000SIM00000001");
        operador = std::make_unique<ScriptedPrompter>();
        DriverAmbiente &a = DriverAmbiente::instancia();
        a.restaurar();
        a.dormir = [this](int ms) {
            esperas.push_back(ms);
            if (aoEsperar)
                aoEsperar(ms);
        };
        a.registrarECFR07 = [this](const DadosECFR07 &d) {
            r07.push_back({d.MeioPagto, d.Valor, d.NumFina});
            return true;
        };
    }

    void TearDown() override
    {
        operador.reset();
        DriverAmbiente::instancia().restaurar();
        md.reset();
        qunsetenv("MENDRO_ECF_SIM_DIR");
    }

    int controle(const char *chave, const char *valor) const
    {
        const QByteArray c = QDir(pastaSimuladores()).filePath(QLatin1String(m_biblioteca)).toLocal8Bit();
        void *h = dlopen(c.constData(), RTLD_NOW | RTLD_NOLOAD);
        auto f = h ? reinterpret_cast<int (*)(const char *, const char *)>(dlsym(h, "SimECF_Controle")) : nullptr;
        return f ? f(chave, valor) : -999;
    }

    // Today's fiscal-printer log of the maker, as one text.
    QString log() const
    {
        QFile f(md->ArquivoLogECF(m_tag, QDate::currentDate()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The simulated printer's paper roll.
    QString bobina() const
    {
        QFile f(QDir(pasta.path()).filePath(m_tag.toLower() + QStringLiteral("-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString m_tag;
    const char *m_biblioteca;
    int m_modelo;
    std::function<bool(const QString &)> m_carregar;
};
