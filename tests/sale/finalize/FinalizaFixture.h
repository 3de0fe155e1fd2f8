#pragma once
// A store database with the demo catalogue and a central data module on it, as terminal 1 of
// store 1 on one cash date, with a counter sale open and a supervisor who authorises with
// the password "4826".
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

class FinalizaFixture : public ::testing::Test
{
protected:
    static const QDate Dia;

    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }
    void definirConfig(const QString &chave, const QString &valor);
    // Opens a counter sale and launches the products (by code), each once; its number.
    int abrirVenda(const QStringList &produtos = {});
    // Applies and commits the open sale's pending rows.
    void gravarVenda();
    // Gives the customer an open account with this balance: a payment in advance when positive,
    // a finished sale of the day before on the account when negative.
    void saldoConta(int cliente, Currency saldo);

    TestDatabase db;
    ScriptedPrompter prompter;
    // The connection-error notices of the ticket calls, "port reason", as the shell would show them.
    QStringList avisosConexao;
    TMD md;
    int venda = 0;
};
