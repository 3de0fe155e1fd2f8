#pragma once
// A store database with printer rows and a central data module as terminal 1, its program and
// data folders in a temporary folder.
#include "core/db/DataSet.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The fields of the record sets a test builds by hand.
namespace CamposTeste {
inline FieldDef campo(const char *nome, FieldType tipo, int escala = 0) { return {QString::fromLatin1(nome), tipo, 60, escala}; }
inline FieldDef num(const char *nome) { return campo(nome, FieldType::Numeric, 4); }
inline FieldDef inteiro(const char *nome) { return campo(nome, FieldType::Integer); }
inline FieldDef texto(const char *nome) { return campo(nome, FieldType::String); }
} // namespace CamposTeste

class ImpressaoFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {});
    void definirConfig(const QString &chave, const QString &valor);
    // Printer IMP_CODIGO on terminal pdv at that port, printing the reports given.
    void instalarImpressora(int imp, int pdv, const QString &porta, std::initializer_list<int> relatorios,
                            const QString &termica = QStringLiteral("S"), int tipoColuna = 2);
    QString caminho(const QString &nome) const { return pasta.filePath(nome); }
    QByteArray ler(const QString &arquivo) const;

    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    QTemporaryDir pasta;
};
