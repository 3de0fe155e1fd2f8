#pragma once
// A back-office terminal (PDV 2) on a fresh demo store with its printers; the user "ANA" holds
// full access to every screen, "BETO" view access only. Screens are shown offscreen and driven;
// questions come from the script.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;

class TerminaisTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {});
    int contar(const QString &sql, const SqlParams &params = {});
    QString texto(const QString &sql, const SqlParams &params = {});
    void definirConfig(const QString &chave, const QString &valor);
    // The audit rows written, "store/module/action/text", oldest first.
    QStringList auditoria();
    // One cash day of store 1: its situation, one sale with an item and a payment, a withdrawal.
    void dia(const QDate &d, bool aberto, bool exportado);

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
