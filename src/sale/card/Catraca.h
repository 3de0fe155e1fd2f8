#pragma once
// The turnstiles of a venue with tab cards. Two outside systems, each switched on by its setting:
// - the turnstile database (CFG_CARCATRACA): one row per registered customer in
//   telemat.controle, blocked ('1') or released ('0'), reached through Qt SQL's ODBC driver with
//   the data source, user and password of the settings. The exchange runs beside the screen under
//   one deadline (kPrazoSegundos): a database that does not answer is given up then, whatever its
//   driver does with its own time-outs, and an update it finishes after the deadline is rolled
//   back, so the caller's "failed" stands;
// - the turnstile program that reads command files (CFG_TRABCATRFIT): one small XML file per card
//   and event, written whole beside its final name and renamed into the folder CFG_PATHCATRFIT.
#include <QString>
#include <QStringList>

namespace Catraca {

// Seconds the turnstile database is waited for, to connect and to answer.
inline constexpr int kPrazoSegundos = 5;

// Blocks or releases the card (its number as plain decimal text) in the turnstile database. True
// when the row was updated or the card is bound to no registered customer; false, with the
// message when ExibirMSG, when the settings are missing or the database did not answer.
[[nodiscard]] bool MudarEstadoCatraca(const QString &sCARTAO, bool Bloquear, bool ExibirMSG);
// The same for several cards (a card and those joined under it) in one connection and under one
// deadline: true when every bound card was updated.
[[nodiscard]] bool MudarEstadoCartoes(const QStringList &cartoes, bool Bloquear, bool ExibirMSG);

// Waits up to `ms` for the exchanges given up at their deadline to end (a test, or the program's
// end). True when none is left.
[[nodiscard]] bool AguardarPendentes(int ms);

// The connection test of the settings screen: connects with the data given (not yet saved) and
// reads the control table. Nothing is written; the connection is closed whatever happens.
struct TesteConexao
{
    enum Resultado { Sucesso, SemConexao, SemResultado, Erro };
    Resultado resultado = SemConexao;
    QString erro; // Erro: the database's text
};
[[nodiscard]] TesteConexao TestarConexao(const QString &servidor, const QString &usuario, const QString &senha);

// What Qt's ODBC driver is given for the turnstile database: the data source's name when the setting
// CFG_CTESERVIDOR names one ("CATRACA" or "DSN=CATRACA"; the user and the password then go beside
// it), else the setting's whole connection string with the user and the password appended.
QString TextoConexao(const QString &servidor, const QString &usuario, const QString &senha);

// The command file of one card: event "L" (release) or "C" (block). False with the reason (shown).
[[nodiscard]] bool LibeBloqCatrPadaTolv(qint64 iCAR_CODIGO, bool bLiberar);
// The file's text, 13 lines ended by CR LF.
QByteArray TextoComando(qint64 iCAR_CODIGO, bool bLiberar);

} // namespace Catraca
