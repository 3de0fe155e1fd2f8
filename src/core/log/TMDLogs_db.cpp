// The audit rows of the log database and the terminal's logon stamp.
#include "core/log/TMDLogs.h"

#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/TMDDatabase.h"

#include <QDateTime>
#include <algorithm>
#include <QThread>

namespace {

// The parameter names must match those bound in GravarLogBD. The column list is repeated in
// sqlBlocoLog, so a new column has to be added in both.
const QString SqlLog = QStringLiteral(
    "INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_HORA, LOG_USUARIO, LOG_IP, LOG_PDV, MOD_CODIGO, LAC_CODIGO, "
    "LOG_DESCRICAO) VALUES (:LOJ_CODIGO, :LOG_DATA, :LOG_HORA, :LOG_USUARIO, :LOG_IP, :LOG_PDV, :MOD_CODIGO, "
    ":LAC_CODIGO, :LOG_DESCRICAO)");

// Widths of the enciphered columns (the cipher keeps the length).
constexpr int TamanhoUsuario = 100;
// Serves both as the cut in cifrar and as the VARCHAR width declared in the block, which keeps the
// two in step.
constexpr int TamanhoIP = 100;
constexpr int TamanhoDescricao = 4000;

// The cut is made on the clear text, before the cipher, so the column receives a complete
// enciphered value. Whatever lies beyond the width is not stored.
QString cifrar(const QString &texto, int tamanho)
{
    return Untfuncoes::Criptografar(texto.left(tamanho), U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
}

// The rows of a bulk change go in blocks: one statement inserts up to a hundred, their common
// values given once and each description as a parameter of the block, declared as wide as the
// block's longest (rounded up, so a handful of statements serve every change) and few enough to
// keep the block's message well under the engine's limit.
constexpr int LinhasPorBloco = 100;
constexpr int BytesPorBloco = 48000;

// Takes the longest text in [inicio, fim) and rounds up to a multiple of 64: 1 gives 64, 65 gives
// 128, and 4000 would give 4032 but is capped at 4000. Starting from 1 keeps a block of empty
// texts from being declared VARCHAR(0).
int larguraBloco(const QStringList &d, int inicio, int fim)
{
    qsizetype maior = 1;
    for (int i = inicio; i < fim; ++i)
        maior = std::max(maior, d[i].size());
    return int(std::min<qsizetype>(TamanhoDescricao, (maior + 63) / 64 * 64));
}

// Reckons four bytes per character plus four per value. Width 64 allows 184 rows, cut to 100;
// width 128 allows 93; width 4000 allows 2. The lower bound of 1 guarantees that the caller's loop
// advances.
int linhasDoBloco(int largura)
{
    return std::clamp(BytesPorBloco / (largura * 4 + 4), 1, LinhasPorBloco);
}

// The text depends only on the two arguments, so blocks of equal shape produce the same statement.
QString sqlBlocoLog(int linhas, int largura)
{
    QString sql = QStringLiteral("EXECUTE BLOCK (LJ SMALLINT = :LOJ_CODIGO, DT DATE = :LOG_DATA, HR TIME = :LOG_HORA, "
                                 "US VARCHAR(%1) = :LOG_USUARIO, IP VARCHAR(%2) = :LOG_IP, PD SMALLINT = :LOG_PDV, "
                                 "MD SMALLINT = :MOD_CODIGO, LC SMALLINT = :LAC_CODIGO")
                      .arg(TamanhoUsuario)
                      .arg(TamanhoIP);
    // X is the name inside the block and D the parameter bound from outside: two rows of width 64
    // add ", X0 VARCHAR(64) = :D0, X1 VARCHAR(64) = :D1".
    for (int i = 0; i < linhas; ++i)
        sql += QStringLiteral(", X%1 VARCHAR(%2) = :D%1").arg(i).arg(largura);
    sql += QStringLiteral(") AS BEGIN ");
    for (int i = 0; i < linhas; ++i)
        sql += QStringLiteral("INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_HORA, LOG_USUARIO, LOG_IP, LOG_PDV, MOD_CODIGO, "
                              "LAC_CODIGO, LOG_DESCRICAO) VALUES (:LJ, :DT, :HR, :US, :IP, :PD, :MD, :LC, :X%1); ")
                   .arg(i);
    return sql + QStringLiteral("END");
}

} // namespace

// Connecting and inserting have separate handlers, so the text log shows which of them failed.
// Either way the method returns normally and the row's values are kept in that log.
void TMDLogs::GravarLogBD(int LOJ_CODIGO, int MOD_CODIGO, int LAC_CODIGO, const QString &LOG_DESCRICAO)
{
    // The clock is read once, so date and time belong together even around midnight; the time is
    // then rebuilt without its milliseconds.
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime hora = agora.time();
    const SqlParams params{
        {QStringLiteral("LOJ_CODIGO"), LOJ_CODIGO},
        {QStringLiteral("LOG_DATA"), agora.date()},
        {QStringLiteral("LOG_HORA"), QTime(hora.hour(), hora.minute(), hora.second())},
        {QStringLiteral("LOG_USUARIO"), cifrar(m_idLogs.sUSU_NOME, TamanhoUsuario)},
        {QStringLiteral("LOG_IP"), cifrar(m_idLogs.sIP, TamanhoIP)},
        {QStringLiteral("LOG_PDV"), m_idLogs.iPDV_CODIGO},
        {QStringLiteral("MOD_CODIGO"), MOD_CODIGO},
        {QStringLiteral("LAC_CODIGO"), LAC_CODIGO},
        {QStringLiteral("LOG_DESCRICAO"), cifrar(LOG_DESCRICAO, TamanhoDescricao)},
    };
    // The row's values in clear, so a row that could not be written is still found in the text log.
    const QString sqlComValores = SqlLog
        + QStringLiteral(" [LOJ_CODIGO=%1, LOG_PDV=%2, MOD_CODIGO=%3, LAC_CODIGO=%4, LOG_USUARIO=%5, LOG_DESCRICAO=%6]")
              .arg(LOJ_CODIGO).arg(m_idLogs.iPDV_CODIGO).arg(MOD_CODIGO).arg(LAC_CODIGO)
              .arg(m_idLogs.sUSU_NOME, LOG_DESCRICAO);

    // Declared outside the try blocks because both use them, and the attachment before the
    // transaction so that the transaction is destroyed first.
    std::unique_ptr<FbAttachment> att;
    std::unique_ptr<FbTransaction> tr;
    try {
        // Thrown and caught right here, so a missing configuration is logged the same way as a
        // failed connection.
        if (m_bancoLog.database.isEmpty())
            throw FbError({}, 0, QStringLiteral("banco de log não configurado."));
        att = FbAttachment::attach(m_bancoLog);
        tr = att->startTransaction();
    } catch (const std::exception &e) {
        const auto *fb = dynamic_cast<const FbError *>(&e);
        GravarLogTXT(QStringLiteral("Erro ao executar GravarLogBD. (Sql = ") + sqlComValores
                     + QStringLiteral(") Mensagem Original: ") + (fb ? fb->message() : QString::fromUtf8(e.what())));
        return;
    }
    try {
        att->execute(*tr, SqlLog, params);
        tr->commit();
    } catch (const std::exception &e) {
        const auto *fb = dynamic_cast<const FbError *>(&e);
        tr.reset(); // rolls back; a failure there is part of the same fault, reported below
        GravarLogTXT(QStringLiteral("Erro ao gravar no MendroLog.fdb ")
                     + (fb ? fb->message() : QString::fromUtf8(e.what())) + QStringLiteral("\rSQL = ") + sqlComValores);
    }
}

// All rows share one transaction: if any block fails, the earlier ones are undone too, and every
// description goes to the text log in clear.
void TMDLogs::GravarLogBDLote(int LOJ_CODIGO, int MOD_CODIGO, int LAC_CODIGO, const QStringList &Descricoes,
                              const std::function<void(int, int)> &progresso)
{
    if (Descricoes.isEmpty())
        return;
    // One reading of the clock serves all rows, so the whole bulk change carries the same date and
    // time.
    const QDateTime agora = QDateTime::currentDateTime();
    const QTime hora = agora.time();
    const QString usuario = cifrar(m_idLogs.sUSU_NOME, TamanhoUsuario);
    const QString ip = cifrar(m_idLogs.sIP, TamanhoIP);
    QStringList cifradas;
    cifradas.reserve(Descricoes.size());
    for (const QString &d : Descricoes)
        cifradas << cifrar(d, TamanhoDescricao);
    const int total = int(cifradas.size());
    try {
        if (m_bancoLog.database.isEmpty())
            throw FbError({}, 0, QStringLiteral("banco de log não configurado."));
        auto att = FbAttachment::attach(m_bancoLog);
        auto tr = att->startTransaction();
        for (int inicio = 0; inicio < total;) {
            // The width of the next hundred rows at most decides how many fit, then it is measured
            // again over just those. With 99 short texts followed by one of 4000, the first width
            // is 4000, which allows 2 rows, and the second measure drops to 64. A smaller range
            // can never be wider, so the size limit still holds.
            int largura = larguraBloco(cifradas, inicio, std::min(total, inicio + LinhasPorBloco));
            int linhas = std::min(total - inicio, linhasDoBloco(largura));
            largura = larguraBloco(cifradas, inicio, inicio + linhas);
            SqlParams params{{QStringLiteral("LOJ_CODIGO"), LOJ_CODIGO},
                             {QStringLiteral("LOG_DATA"), agora.date()},
                             {QStringLiteral("LOG_HORA"), QTime(hora.hour(), hora.minute(), hora.second())},
                             {QStringLiteral("LOG_USUARIO"), usuario},
                             {QStringLiteral("LOG_IP"), ip},
                             {QStringLiteral("LOG_PDV"), m_idLogs.iPDV_CODIGO},
                             {QStringLiteral("MOD_CODIGO"), MOD_CODIGO},
                             {QStringLiteral("LAC_CODIGO"), LAC_CODIGO}};
            // The names start again at D0 in each block, as sqlBlocoLog expects, while the texts
            // are taken from inicio onwards.
            for (int i = 0; i < linhas; ++i)
                params.push_back({QStringLiteral("D%1").arg(i), cifradas[inicio + i]});
            att->execute(*tr, sqlBlocoLog(linhas, largura), params);
            inicio += linhas;
            // Called with the transaction still open: the count is of rows sent, not yet
            // committed, and a standard exception thrown by the callback abandons the whole batch.
            if (progresso)
                progresso(inicio, total);
        }
        tr->commit();
    } catch (const std::exception &e) {
        // The transaction and attachment were local to the try, so they are already released when
        // the text log is written.
        const auto *fb = dynamic_cast<const FbError *>(&e);
        GravarLogTXT(QStringLiteral("Erro ao gravar no MendroLog.fdb ") + (fb ? fb->message() : QString::fromUtf8(e.what()))
                     + QStringLiteral(" (%1 linhas, módulo %2): ").arg(Descricoes.size()).arg(MOD_CODIGO) + Descricoes.join(QLatin1String(" | ")));
    }
}

// Stamps the machine's date, not the module's cash date that InsereLogAlteracao prefers.
bool TMDLogs::RegistrarLogonPDV()
{
    return m_bancoLogs.ExecutarSQL(
               QStringLiteral("UPDATE CADPDV SET PDV_DTULTLOGON = :DATA "
                              "WHERE LOJ_CODIGO = :LOJ_CODIGO AND PDV_CODIGO = :PDV_CODIGO"),
               3, TMDDatabase::ibtLogin,
               {{QStringLiteral("DATA"), QDate::currentDate()},
                {QStringLiteral("LOJ_CODIGO"), m_idLogs.iLOJ_CODIGO},
                {QStringLiteral("PDV_CODIGO"), m_idLogs.iPDV_CODIGO}})
        == TMDDatabase::rsOk;
}

// CAI_DATA is the day of the changed sale, while the mark's own day is the module's cash date, or
// today when that is not valid.
bool TMDLogs::InsereLogAlteracao(int VEN_CONTROLE, const QDate &CAI_DATA)
{
    static const QString sql = QStringLiteral(
        "INSERT INTO VENDALOGALTERACAO (LOJ_CODIGO, VLA_DATA, CAI_DATA, VEN_CONTROLE) "
        "VALUES (:LOJ_CODIGO, :VLA_DATA, :CAI_DATA, :VEN_CONTROLE)");
    const QDate dia = m_idLogs.dCAI_DATA.isValid() ? m_idLogs.dCAI_DATA : QDate::currentDate();
    // Checked before the connection pointer is fetched and used below.
    if (!m_bancoLogs.conectado()) {
        GravarLogTXT(QStringLiteral("Erro na função InsereLogAlteracao: sem conexão com o banco de dados."));
        return false;
    }
    // Another terminal may be inserting the same mark and not have committed yet (the engine then
    // answers with a lock conflict or with the duplicate key): its row may still be rolled back,
    // so the mark counts as recorded only once it is seen committed. Try again for a short while.
    static const QString sqlExiste = QStringLiteral(
        "SELECT 1 FROM VENDALOGALTERACAO WHERE LOJ_CODIGO = :LOJ_CODIGO AND VLA_DATA = :VLA_DATA "
        "AND CAI_DATA = :CAI_DATA AND VEN_CONTROLE = :VEN_CONTROLE");
    // The insert and the check use the same four names, so one set of values serves both.
    const SqlParams chave{{QStringLiteral("LOJ_CODIGO"), m_idLogs.iLOJ_CODIGO},
                          {QStringLiteral("VLA_DATA"), dia},
                          {QStringLiteral("CAI_DATA"), CAI_DATA},
                          {QStringLiteral("VEN_CONTROLE"), VEN_CONTROLE}};
    // Twenty attempts with 19 pauses of 50 ms make about 950 ms of waiting, besides the time the
    // statements take.
    constexpr int Tentativas = 20;
    constexpr unsigned long EsperaMs = 50;
    // This is the module's shared connection, but each attempt has its own transaction, so the
    // commit does not touch one the caller may have open.
    FbAttachment *att = m_bancoLogs.ibdConexao();
    for (int tentativa = 1;; ++tentativa) {
        try {
            auto tr = att->startTransaction();
            try {
                att->execute(*tr, sql, chave);
                tr->commit();
                return true;
            } catch (const FbError &e) {
                // Any other error goes to the outer handler, which logs it and gives up without
                // another attempt.
                if (!e.isUniqueViolation() && !e.isLockConflict())
                    throw;
                // A duplicate key alone proves nothing. If the query sees the row, it is committed
                // and the mark stands; if it sees none, the row belongs to a transaction still
                // undecided and the loop goes on.
                if (e.isUniqueViolation() && !e.isLockConflict() && !att->query(*tr, sqlExiste, chave)->IsEmpty())
                    return true; // already marked today, by this terminal or another one
            }
            if (tentativa >= Tentativas) {
                GravarLogTXT(QStringLiteral("Erro na função InsereLogAlteracao: a marca da venda %1 está presa por outra "
                                            "transação.")
                                 .arg(VEN_CONTROLE));
                return false;
            }
            // Ended before the pause, so nothing is held while waiting and the next attempt starts
            // with a fresh view of the data.
            tr.reset();
            QThread::msleep(EsperaMs);
        } catch (const FbError &e) {
            GravarLogTXT(QStringLiteral("Erro na função InsereLogAlteracao: ") + e.message());
            return false;
        }
    }
}
