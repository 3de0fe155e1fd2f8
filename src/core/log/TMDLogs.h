#pragma once
// The program's logs: the audit rows of the log database, the text logs (general, per terminal and
// day, fiscal printer, middleware) and the day's audit total. No log call ever fails its caller.
#include <functional>
#include "core/ParteAtual.h"
#include "core/Currency.h"
#include "core/db/FbConnectionParams.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TMDDatabase;
class TMDIdentity;

class TMDLogs
{
public:
    // Wires the database part's hooks (error log, "Log_Banco" switch) to these logs.
    TMDLogs(TMDDatabase &banco, TMDIdentity &identidade);

    // Audit row in LOG of the log database, in an attachment and transaction of its own; user,
    // address and description enciphered. Failures go to the general text log.
    void GravarLogBD(int LOJ_CODIGO, int MOD_CODIGO, int LAC_CODIGO, const QString &LOG_DESCRICAO);
    // The same rows for many texts at once (a bulk change): one attachment and one transaction,
    // the rows inserted a block of up to a hundred per statement. `progresso` hears the rows
    // written so far and the total.
    void GravarLogBDLote(int LOJ_CODIGO, int MOD_CODIGO, int LAC_CODIGO, const QStringList &Descricoes,
                         const std::function<void(int feito, int total)> &progresso = {});
    // The log database, set by the start-up.
    void DefinirBancoLog(const FbConnectionParams &params) { m_bancoLog = params; }
    const FbConnectionParams &BancoLog() const { return m_bancoLog; }

    // "Mendro_yyyy-mm-dd_<tag>_PDV_NN.LOG" in the terminal log folder.
    void GravarLogPDVTXT(const QString &Prefixo, const QString &Descricao);
    // "Mendro_yyyy-mm-dd_ECF_<tag>_PDV_NN.LOG": fiscal-printer calls, with milliseconds.
    void GravarLogECFTXT(const QString &Prefixo, const QString &Funcao, const QString &Texto);
    // "Mendro_yyyy-mm-dd_QFX_PDV_NN.LOG": middleware calls, with milliseconds.
    void GravarLogQFXTXT(const QString &Funcao, const QString &Texto);
    // A line with date, time, address, terminal and user in the general log Mendro.LOG.
    void GravarLogTXT(const QString &Descricao);
    // A line "dd/mm/yyyy - hh:nn:ss PDV: NN user text" in the file (empty: Mendro.LOG).
    void GravarLog(const QString &NomeArquivo, const QString &Texto);
    // The text as one line at the end of the file.
    void GravarTXT(const QString &NomeArquivo, const QString &Texto);

    // Adds a signed amount to the day's running audit total; true when written.
    bool GravarAuditoria(const QDate &Data, Currency Valor);
    // The day's running audit total, 0 when the day has no audit file.
    void LerValorAuditoria(const QDate &Data, Currency &Valor);
    // The audit file of the day.
    QString ArquivoAuditoria(const QDate &Data) const;

    // Marks a sale of an earlier day as changed (VENDALOGALTERACAO of this store on the module's
    // cash date), committed at once; true when the mark is there.
    bool InsereLogAlteracao(int VEN_CONTROLE, const QDate &CAI_DATA);
    // Stamps today in CADPDV.PDV_DTULTLOGON of this terminal after a login.
    bool RegistrarLogonPDV();

    // Mendro.Ini "Log_Banco": the transaction calls write to the terminal log.
    bool bLogBanco = false;
    // How long a busy audit file is retried, in milliseconds.
    int iEsperaAuditoriaMs = 5000;

    // File names and folders (for the readers of these logs).
    QString PastaLog() const;
    QString PastaLogPDV() const;
    QString ArquivoLogPDV(const QString &Prefixo, const QDate &Data) const;
    QString ArquivoLogECF(const QString &Prefixo, const QDate &Data) const;
    QString ArquivoLogQFX(const QDate &Data) const;
    QString ArquivoLogGeral() const;

private:
    QString cabecalhoTerminal(const QDateTime &agora) const;
    QString linhaChamada(const QString &funcao, const QString &texto) const;
    bool anexarLinha(const QString &arquivo, const QString &linha, QString &erro) const;

    TMDDatabase &m_bancoLogs;
    TMDIdentity &m_idLogs;
    FbConnectionParams m_bancoLog;
};

// The Logs part of the current module (`MDLogs->...`), or of a given one (`MDLogs(md)`).
extern const AcessoParte<TMDLogs> MDLogs;
