#pragma once
// The central module of terminal 1 on the file-exchange card client, its exchange folders under a
// folder of the test; built in its own unit, the tests hand it on as the module the client takes.
#include <QMap>
#include <QString>

#include <memory>

class TMDCore;
class TestDatabase;
struct FbConnectionParams;

class ModuloTEF
{
public:
    ModuloTEF(const FbConnectionParams &banco, const QString &pasta);
    ~ModuloTEF();
    ModuloTEF(const ModuloTEF &) = delete;
    ModuloTEF &operator=(const ModuloTEF &) = delete;

    TMDCore &md() const { return *m_md; }

private:
    std::unique_ptr<TMDCore> m_md;
};

// NSU -> state of every transaction a card library stand-in keeps in its book (livro.json).
QMap<QString, QString> LivroSimulador(const QString &arquivo);
// The stand-in's script (roteiro.txt): what happens at the next transactions.
void RoteiroSimulador(const QString &arquivo, const QString &linhas);
// Prints go straight to the port, not through the print manager.
void ImpressaoDireta(TestDatabase &db, TMDCore &md);
// A receipt printer for report code 90 on terminal 1, written to the file `saida`; cuts with GS V 1.
void ImpressoraComprovante(TestDatabase &db, const QString &saida);
