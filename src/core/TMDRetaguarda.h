#pragma once
// The back-office query module: created on demand by the screens that use it and freed when
// they close. Its data-side operations run on the central module's main connection.
#include "core/db/FbConnectionParams.h"

#include <QDate>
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

    // Backs up a database of the store's server (a bare name is taken from the store database's
    // folder) into the file, a path on the server's machine, through the server's backup
    // service. A local target folder is created. False on any error (logged).
    bool RealizarBackupBD(const QString &banco, const QString &arquivoBackup);

    // The log database's purge at the end of a day, for the current module's log database and the
    // store's log period (CFG_LOG "S" and CFG_LOGDIAS days; without them nothing goes and the
    // answer is 0). False with the answer RespostaLimpezaLog and the detail in the error log.
    [[nodiscard]] bool LimpezaLog(int &resposta);
    enum RespostaLimpezaLog { LimpezaFeita = 0, FalhaBackupLog = 4, FalhaRestauracaoLog = 5, SemConexaoLog = 6, FalhaExclusaoLog = 7 };
    // The work itself, on that log database: when it holds audit rows dated before `inicio`, a
    // backup of it is written beside it ("BackupLog_Limpeza.gbk", kept until the next purge),
    // those rows are deleted, and the database is rebuilt from a new backup so that its file
    // shrinks: on this computer into a new file that then takes the old one's name (a failure
    // leaves the purged database as it was), on a server over the database itself. `excluidas`
    // counts the rows deleted.
    [[nodiscard]] static bool LimparBancoLog(const FbConnectionParams &banco, const QDate &inicio, int &resposta, qint64 &excluidas,
                                             QString &erro);

private:
    TMDDatabase &m_db;
};

// The one instance while some screen uses it.
extern TMDRetaguarda *MDRetaguarda;
