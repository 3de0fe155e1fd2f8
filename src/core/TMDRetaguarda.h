#pragma once
// The back-office query module: created on demand by the screens that use it and freed when
// they close. Its data-side operations run on the central module's main connection.
#include <QString>
#include <QStringList>

class TMDDatabase;

class TMDRetaguarda
{
public:
    explicit TMDRetaguarda(TMDDatabase &db);
    ~TMDRetaguarda();

    // Creates the module when absent (on the central module); the screen that receives true
    // created it and frees it when it closes.
    static bool Criar(TMDDatabase &db);
    // Frees the module, whoever created it.
    static void Liberar();

    // Fills the items with every store of CADLOJA ordered by code ("001 - Name").
    bool ExibirLojas(QStringList &cbxLoja);
    // The integer held at that position of the key list; 0 outside it or not a number.
    static int RetornarCodigoCombo(const QStringList &chaves, int posicao);
    // Runs a script of statements separated by ";" on the main database. Rule 3 starts and
    // commits (rolls back on error); other rules run in the caller's transaction. 1 when every
    // statement succeeded, 3 on an error.
    quint8 ExecutarScriptSQL(const QString &script, quint8 regraTransacao);

private:
    TMDDatabase &m_db;
};

// The one instance while some screen uses it.
extern TMDRetaguarda *MDRetaguarda;
