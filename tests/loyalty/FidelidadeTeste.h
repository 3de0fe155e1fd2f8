#pragma once
// A store database with a central data module on it (terminal 1 of store 1 on one cash date), the
// loyalty service's stand-in started on loopback in a folder of its own, and helpers that set up
// finished sales marked for the Quirm programme.
#include "core/TMDCore.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The stand-in as a process: started on a free port, stopped with the test.
class ServicoFidelidade
{
public:
    explicit ServicoFidelidade(const QString &pasta);
    ~ServicoFidelidade();
    bool iniciar();
    void parar();
    quint16 porta() const { return m_porta; }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1/quirm").arg(m_porta); }
    // The accruals the stand-in made ("ACUMULO <rid> <document> <cents>").
    QStringList acumulos() const;
    void foraDoAr(bool fora);

private:
    QString m_pasta;
    QProcess m_processo;
    quint16 m_porta = 0;
};

class FidelidadeTeste : public ::testing::Test
{
public:
    // The wait notice of a sale sent to Quirm (allowed once Quirm is on).
    inline static const QString kAvisoEnvioQuirm = QStringLiteral("Enviando os dados para o Programa de Fidelidade Zunt...");

protected:
    static const QDate Dia;
    static const QString Documento; // a consumer the stand-in knows

    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }
    void definirConfig(const QString &chave, const QString &valor);
    // Quirm on, against the stand-in.
    void ligarQuirm();
    // A finished sale of the cash date marked for Quirm with that document, its items given as
    // (product, quantity, unit price, cancelled).
    struct Item { int produto; double qtde; double unit; bool cancelado = false; bool resgate = false; };
    void venda(int controle, double total, const QString &documento, const std::vector<Item> &itens, const QDate &data = Dia);
    int pendentes(int controle, const QDate &data = Dia);
    // What the operator saw, in order: each progress step as its percentage, each other message
    // as "aviso"; then "fechada" when the progress window was closed after the last of them.
    QStringList passosProgresso() const
    {
        QStringList passos;
        for (const PromptMessage &m : prompter.mensagens)
            passos << (m.progresso >= 0 ? QString::number(m.progresso) : QStringLiteral("aviso"));
        if (!prompter.fechamentos.empty() && prompter.fechamentos.back() == prompter.mensagens.size())
            passos << QStringLiteral("fechada");
        return passos;
    }

    QTemporaryDir pasta;
    TestDatabase db;
    ScriptedPrompter prompter;
    TMDCore md;
    ServicoFidelidade servico{pasta.filePath(QStringLiteral("servico"))};
};
