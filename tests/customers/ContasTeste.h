#pragma once
// A store database with a central data module on it, as terminal 1 of store 1 on one cash date,
// and helpers that set up customers, accounts, payments and sales on account.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class ContasTeste : public ::testing::Test
{
protected:
    static const QDate Dia;

    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }
    void definirConfig(const QString &chave, const QString &valor);

    void cliente(int codigo, const QString &nome = {});
    void conta(int vcl, int cli, const char *situacao = "A");
    void pagamento(int vcl, int numero, Currency valor, const char *cancelado = "N", const QDate &data = Dia);
    // A sale of the cash date (or another) carried on the account.
    void vendaConta(int venda, int vcl, Currency total, const char *situacao = "F", const QDate &data = Dia);
    void finalizador(int codigo, const QString &nome, const char *emiteCVale = "N", const char *autGerente = "N",
                     const char *contraVale = "N");
    Currency dinheiro(double v) { return Currency::fromDouble(v); }

    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
};
