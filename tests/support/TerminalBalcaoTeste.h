#pragma once
// A counter terminal (PDV 3) on a fresh store database with the demo catalogue (and, when given,
// one more demo script), the Bematech printer played by the simulator and a scripted operator.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TMD;
class TmdBalcao;

// A launch rule every sale screen runs on the product entered, for the screens' tables of refusals
// (one row per screen and rule, named by nomeRecusa).
enum class RecusaLancamento { RestricaoHora, Acompanhamento, ProdutoNFCe };
const char *nomeRecusa(RecusaLancamento regra);
// A screen's rows, one per rule given: INSTANTIATE_RECUSAS(Suite, RecusaLancamento::..., ...).
#define INSTANTIATE_RECUSAS(Suite, ...)                                                                                \
    INSTANTIATE_TEST_SUITE_P(Regras, Suite, ::testing::Values(__VA_ARGS__),                                            \
                             [](const ::testing::TestParamInfo<RecusaLancamento> &i) { return std::string(nomeRecusa(i.param)); })

class TerminalBalcaoTeste : public ::testing::Test
{
protected:
    // `demo` names the script of the demo folder run after the catalogue.
    explicit TerminalBalcaoTeste(const char *demo = nullptr) : m_demo(demo) {}

    void SetUp() override;
    void TearDown() override;
    // The fixture's own rows, written before the terminal starts.
    virtual void dadosExtras() {}

    // Counter sales of this terminal go to the fiscal printer.
    void fiscal(bool sim);
    void definirConfig(const QString &chave, const QString &valor);
    // Touch groups on and a guided sale for product 1: step 1 launches product 2 at once, step 2
    // asks touch group 50, which offers product 2; both mandatory.
    void vendaGuiadaProduto1();
    // What every sale mode's launch stores of its product's look-up: product 1 on a promotion of
    // every day and its ticket split flag set to "S", "N" and none in turn, launched once after
    // each change by `lancarProduto1`; then `gravar` stores the sale and gives its number. Each of
    // its items of product 1 holds the flag of its own launch and the promotion's keys.
    void conferirLancamentosDoProduto1(const std::function<bool()> &lancarProduto1, const std::function<int()> &gravar);
    // Sets the product up so the rule refuses its launch: the hour restriction with its switch on
    // for every screen, an accompaniment with touch groups on, a product whose invoice data is
    // incomplete on a terminal that issues NFC-e.
    void prepararRecusa(RecusaLancamento regra, int produto);
    // Scripts what the operator is told when the rule refuses the product (the hour question
    // answered "no"), after the questions the screen asks before the launch.
    void esperarRecusa(RecusaLancamento regra, int produto);
    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    // What the simulated printer printed so far.
    QString bobina();

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
    TmdBalcao *bal = nullptr;
    // The waits the counter module asked for (with input held), none of them waited.
    QList<int> esperas;

private:
    const char *m_demo;
};
