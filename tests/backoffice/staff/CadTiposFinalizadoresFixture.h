#pragma once
// A store for the payment-method screens: store 1 with terminal 1, the NFC-e kinds and card brands,
// a card administrator, the manager ANA with full access to every payment-method screen and the
// clerk BETO who may only look, the log database for the audit rows.
#include "sale/model/TMD.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class CadTiposFinalizadoresFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void sql(const QString &s, const SqlParams &p = {});
    SqlValue ler(const QString &s, const SqlParams &p = {}) { return banco.ler(s, p); }
    // The audit rows of a module: "action" per row, in order.
    QStringList auditoria(int modulo);
    // The message refusing a user without access.
    static QString semAcesso();

    TestDatabase banco;
    ScriptedPrompter prompter;
    TMD md;
};
