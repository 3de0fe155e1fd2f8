#pragma once
// A store database with the demo catalogue and a central data module on it, as terminal 1 of
// store 1 on one cash date.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class VendaFixture : public ::testing::Test
{
protected:
    static const QDate Dia;

    void SetUp() override;
    void TearDown() override;

    // Prepares a module as terminal pdv of store 1 on the fixture's database.
    void prepararTerminal(TMD &modulo, int pdv);
    // Runs statements through another attachment and commits.
    void executar(const QString &sql, const SqlParams &params = {});
    // A single value read through another attachment.
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    qint64 contar(const QString &tabela, int controle);
    void definirConfig(const QString &chave, const QString &valor);

    // Looks a product up as the counter screen does and launches it; false when refused.
    bool lancar(const QString &codigo, Currency qtdeDigitada = Currency(1));
    int abrirVendaBalcao();

    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    int numLancto = 1;
    int numLanctoF = 1;
};
