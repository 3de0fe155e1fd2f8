#pragma once
// The demo store on a fresh database with a central data module of terminal 1, the head office's
// codes 045 (franchise) and 123 (store), and helpers that build closed cash days with sales; the
// head office's stand-in started on loopback when a test asks for it.
#include "core/TMDCore.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The stand-in server of the head office (platform/matriz-sim) on a folder of its own.
class MatrizSim
{
public:
    explicit MatrizSim(const QStringList &opcoes = {});
    ~MatrizSim();
    quint16 porta() const { return m_porta; }
    QString pasta() const { return m_pasta.path(); }
    // What the server wrote: the uploads and audits it took, one line each.
    QStringList registro() const;
    // The days the kept files hold, one "yyyymmdd file" line each.
    QStringList dias() const;
    // The movement file it keeps under that name, deciphered.
    QStringList recebido(const QString &nome) const;

private:
    QTemporaryDir m_pasta;
    QProcess m_proc;
    quint16 m_porta = 0;
};

// The demo store with the head office's codes 045 and 123 loaded into a new database.
void carregarLoja(const TestDatabase &db);
// The module of terminal 1 on that database, its folders in `pasta`, made current.
void prepararModulo(TMDCore &md, const FbConnectionParams &banco, const QString &pasta);
// Points the store at the stand-in (user DEMO, the password enciphered as stored).
void apontarLojaPara(const TestDatabase &db, quint16 porta, const QString &senha = QStringLiteral("segredo"));
// A closed cash day with one opening of terminal 1.
void diaFechado(const TestDatabase &db, const QDate &d, const QString &aberto = QStringLiteral("N"), int pdv = 1, int abertura = 1);

class SyncFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }
    // A cash day (aberto 'S' or 'N') with one opening of the terminal.
    void dia(const QDate &d, const QString &aberto = QStringLiteral("N"), int pdv = 1, int abertura = 1);
    // A finished sale with one item: product, quantity, unit price, hour.
    void venda(const QDate &d, int controle, int produto, const char *qtde, const char *preco, const QTime &hora,
               int pdv = 1, int abertura = 1, int tipo = 1);
    QString exportado(const QDate &d);
    // The store's connection to the stand-in (user DEMO, password enciphered as stored).
    void apontarPara(const MatrizSim &m, const QString &senha = QStringLiteral("segredo"));

    TestDatabase db;
    ScriptedPrompter prompter;
    TMDCore md;
};
