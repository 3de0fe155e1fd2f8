#pragma once
// A terminal with a Bematech printer (model code 2) played by the simulator, a fresh database,
// its registration file in a folder of the test, and a scripted operator.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;

class EcfTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One condition or identity field of the simulated printer.
    void simular(const char *chave, const QString &valor);
    // The registration file as support staff writes it: this printer's serial and grand total.
    void registrarImpressora();
    void registrar(const QString &serie, const QString &gt);
    QString serieImpressora();
    // The day's fiscal-printer log of the driver (for failure messages).
    QString logECF();
    QString gtImpressora();
    // Deciphered lines of the registration file.
    QStringList linhasArquivo();
    // A coupon of 3,00 (one coffee, paid in cash) opened and closed: the grand total grows by it.
    void venderCafe();
    // The printer's day opened on the cash date (its clock is the system's).
    void executar(const QString &sql, const SqlParams &params = {});
    int contar(const QString &sql, const SqlParams &params = {});

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
