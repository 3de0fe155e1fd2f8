#pragma once
// A store with users for the shell tests: manager, cashier, a general user and another store's user.
#include "core/TMDCore.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class UsuariosTeste : public ::testing::Test
{
protected:
    static constexpr int Loja = 1;
    void SetUp() override;
    void inserirUsuario(const QString &nome, const QString &senha, int perfil, int loja, int funCodigo,
                        const QString &gerente);
    void sql(const QString &s, const SqlParams &p = {});

    TestDatabase banco;
    ScriptedPrompter prompter;
    TMDCore md;
};
