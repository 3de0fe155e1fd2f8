#pragma once
// The two INI files of an installation, read at start from the data folder:
//   Mendro.Ini    [Configuracoes] Servidor, BancoLog, BancoLocal, ServidorCaixa, LojaPadrao,
//                 Usuario, Senha, Log_Banco, ChaveSegredos, Replicador
//   PDVMendro.Ini [Configuracoes] PDV, ECFPorta, ECFVelocidade, PastaECF
#include <QString>

struct ArquivosIni
{
    QString servidor;       // connection string of the store database
    QString bancoLog;       // connection string of the log database
    QString bancoLocal;     // local offline database; empty when none
    QString servidorCaixa;  // cash-server database; empty when none
    bool logBanco = false;  // Log_Banco: the transaction calls write to the terminal log
    int lojaPadrao = 0;
    QString usuario;
    QString senha;
    int pdv = 0;
    int ecfPorta = 0;
    int ecfVelocidade = 0;
    QString pastaEcf;       // the machine folder of ECF.INI; empty: the data folder
    QString chaveSegredos;  // key of the secrets kept in the database; empty: the default
    bool replicador = false; // Replicador: the store's database is replicated by the replication program

    static QString nomeMendro() { return QStringLiteral("Mendro.Ini"); }
    static QString nomePDV() { return QStringLiteral("PDVMendro.Ini"); }

    // Reads both files of the folder; on failure returns false and the message to show.
    bool ler(const QString &pasta, QString &erro);
    // The log database beside the store database, when BancoLog is not set.
    static QString bancoLogPadrao(const QString &servidor);
};
