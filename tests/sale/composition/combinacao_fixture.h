#pragma once
// A counter terminal selling half-and-half pizzas: a fresh store database with the demo
// catalogue and three combinable pizzas, the Bematech printer played by the simulator, and a
// scripted operator.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "sale/composition/Combinacao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;
class TmdBalcao;

class CombinacaoTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void fiscal(bool sim);
    void definirConfig(const QString &chave, const QString &valor);
    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    QString bobina();
    // The counter sale's parameters for the windows, as the counter screens fill them.
    Combinacao::ParametrosCombinacao parametros(bool touch);
    // Takes the window's result into the counter module, as the screens do.
    void aplicar(const Combinacao::ResultadoCombinacao &r);
    // A sale opened on the counter with one ordinary item.
    void abrirVendaComItem();

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
    TmdBalcao *bal = nullptr;
};
