#pragma once
// A back-office terminal on a fresh store with the demo catalogue and the demo of sale types,
// observations and touch groups; the user "ANA" holds full access to their screens, "BETO" view
// access only. Screens are created, shown offscreen and driven; questions come from the script.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;

class TelasCatalogoVendaTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    int contar(const QString &sql, const SqlParams &params = {});
    // A store setting, reloaded into the module.
    void definirConfig(const QString &chave, const QString &valor);
    // The audit rows written, "store/module/action/text", oldest first.
    QStringList auditoria();
    // The access-denied message.
    static QString semAcesso();

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
