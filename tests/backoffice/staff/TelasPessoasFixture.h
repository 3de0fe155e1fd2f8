#pragma once
// A store for the screens of users, profiles, staff and suppliers: two stores, the screens'
// access keys, the manager ANA (profile 1 of store 1: full access to the people screens, view on
// suppliers), the cashier BETO without a profile, a job title, and ANA logged in on store 1.
#include "core/TMDCore.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class TelasPessoasFixture : public ::testing::Test
{
protected:
    static constexpr int Loja = 1;
    void SetUp() override;
    void TearDown() override;
    void sql(const QString &s, const SqlParams &p = {});
    SqlValue ler(const QString &s, const SqlParams &p = {});
    void inserirUsuario(const QString &nome, const QString &senha, int perfil);
    void entrarComo(const QString &usuario) { md.sUSU_NOME = usuario; }
    // Number of audit rows of a module and action in the log database.
    int linhasLog(int modulo, int acao);

    TestDatabase banco;
    ScriptedPrompter prompter;
    TMDCore md;
};
