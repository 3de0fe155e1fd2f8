#pragma once
// A back-office terminal of store 1 on a fresh database with the demo catalogue and the product
// registration's demo rows: the manager ANA (full access to the product and group screens), the
// clerk BETO (view only), an images folder of its own and a scripted operator.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;
class TfrmCadProduto;
class TfrmCadGrupoProduto;

class CadProdutoTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    void definirConfig(const QString &chave, const QString &valor);
    // The screens as ExibirForm prepares them, shown without a modal loop.
    std::unique_ptr<TfrmCadProduto> abrirProduto();
    std::unique_ptr<TfrmCadGrupoProduto> abrirGrupo();
    // Types the code and presses Enter on it.
    void carregar(class TCadPadrao &f, const QString &codigo);
    // A picture file of the given format and size in pixels, outside the images folder.
    QString criarImagem(const QString &nome, const char *formato = "PNG", int lado = 16);
    // Rows of the log database's audit table for the module, in order: "action:text".
    QStringList auditoria(int modulo);

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<TMD> md;
};
