#pragma once
// The corporate-agreement client's files (Corvimar): its members are the customers of the agreement
// CFG_CNV_CODIGOINTEGRACAO, known by card and registration number (matrícula), with pre-paid
// accounts.
//
//  - The balance file "CRVM<ddMMyyyy>.TXT", fetched by FTP from the receiving server, stores each
//    member as a customer of the agreement with an open account and the balance of the file. The
//    whole file is imported in one transaction with its own row in CONVENIOARQSALDO: a file that
//    fails (a bad line, the database) leaves nothing of itself and is fetched and imported again
//    on the next run, and a file already imported is not imported twice by the cash opening.
//  - The spending file "<ddMMyyyy>.TXT" (one "RQTV" record per member: what the member put on
//    account that day), sent at the day end; a file the server did not take waits in the sending
//    folder and goes first on the next run.
//  - The account-movement files "<ddmmyyyy>.txt" of the closed days, the plain file sent and an
//    enciphered copy with its digest kept; the business day remembers which days were sent
//    (CAIXASITUACAO.CAI_CTACLIENTEEXPORTADA).
//
// Every file is written through the atomic writer; FTP goes through TransferenciaFTP (deadline,
// size cap, no account in the logs). Messages and questions go through the shell's prompter.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace ConvenioCorporativo {

// The letter of CFG_IMPSALDOCTA that names the client (the configuration screen's "Corvimar").
inline constexpr char kLetraCliente = 'C';

// CFG_IMPSALDOCTA holds the client's letter.
bool clienteConfigurado();
// ...and the store works with pre-paid accounts (CFG_CTACLIENTE "E" or "A").
bool ativo();

// ---- Balance file -----------------------------------------------------------------------------

struct LinhaSaldo
{
    QString cartao;     // positions 4-13, as they stand
    int matricula = 0;  // positions 14-18
    QString nome;       // positions 19-68, trimmed
    QDate data;         // positions 69-76 ddmmyyyy (an invalid date gives 30/12/1899)
    Currency saldo;     // positions 77-82, hundredths
};

QString nomeArquivoSaldo(const QDate &data); // "CRVM" + ddMMyyyy + ".TXT"
// One line of the balance file; false with the reason when the registration number or the balance
// is not a number.
[[nodiscard]] bool lerLinhaSaldo(const QString &linha, LinhaSaldo &l, QString &erro);

enum class Importacao { Importado, JaImportado, SemArquivo, Falhou };

// Imports the lines of a local balance file in one transaction (the file's name is recorded with
// them). Falhou (with the reason, the transaction rolled back) or Importado.
[[nodiscard]] Importacao ImportarArquivoSaldo(const QString &caminho, const QString &nomeArquivo, QString &erro);

// Untfuncoes.ImportacaoArquivoSaldo: fetches the day's file into the program's folder, imports it
// and deletes it. `repetir` false (the cash opening): a file already imported is left alone. The
// operator is told when the file could not be fetched or imported.
Importacao ImportacaoArquivoSaldo(const QDate &data, bool repetir = true);
// The cash opening's import (called while the client is configured, whatever the account mode):
// the day's file (left alone when already imported), then, after any attempt, fetched or not and
// only while the exchange is active, the members without registration number (VeriClieCorxSemMatr).
Importacao ImportacaoAbertura(const QDate &data);

// ---- Spending and account-movement records ------------------------------------------------------

// "RQTV", the card (spending file: padded with blanks to 10, longer not cut; movement file: as a
// number padded with zeros to 10, a non-numeric card giving zeros), the registration number as a
// number padded with zeros to 5, the day ddMMyyyy, the amount in hundredths padded with zeros to 6.
QString registroMovimento(const QString &cartao, const QString &matricula, const QDate &dia, Currency valor, bool cartaoNumerico);

struct GastoMembro
{
    QString cartao, matricula;
    QDate dia;
    Currency valor;
};
// The finished sales put on open accounts of the agreement's members, per card, registration
// number and day, of the days the condition takes (days listed, or one day).
[[nodiscard]] bool LerGastos(const std::vector<QDate> &dias, std::vector<GastoMembro> &gastos);

// Untfuncoes.ExportacaoArquivoSaldo: writes the day's spending file (empty when nobody spent) and
// sends it, with any earlier file still waiting; true when nothing is left waiting.
bool ExportacaoArquivoSaldo(const QDate &data);
// The sending folder of the spending files.
QString pastaEnvioSaldo();

// ---- Customers without registration number --------------------------------------------------------

struct SemMatricula
{
    int codigo = 0;
    QString nome, documento, cartao;
};
[[nodiscard]] bool ClientesSemMatricula(std::vector<SemMatricula> &lista);
// The report's lines at 80 or 40 columns.
QStringList RelatorioSemMatricula(const std::vector<SemMatricula> &lista, int colunas);
// Untfuncoes.VeriClieCorxSemMatr: true when every customer of the agreement with a document has
// a registration number; otherwise the report is written, the operator told and shown it.
bool VeriClieCorxSemMatr();

// ---- Account-movement files (Untcorvimar) ---------------------------------------------------------

QString GerarNomeArquivoCorvimar(const QDate &dia); // ddmmyyyy
// Writes the day files of the days listed (the plain file and the enciphered copy with its
// digest); true when at least one was written and none failed. `mostrar`: the end messages.
bool GerarArquivoCorvimar(const std::vector<QDate> &dias, bool mostrar);
// The plain file and the kept copy of one day.
[[nodiscard]] bool SalvarArquivosCorvimar(const QStringList &registros, const QDate &dia);
// "Arquivo de movimento Corvimar gerado com sucesso. Deseja enviá-lo agora? ..."
bool ConfirmarEnviarArquivoCtaCliente();
// The chosen days: written, and sent when the operator says so.
bool GerarArqCtaClienteDataExportada(int loja, const std::vector<QDate> &dias);
// The closed days not yet sent: written and sent (asking first with `perguntar`).
bool GerarArqCtaClienteDataNaoExportada(int loja, bool perguntar);
// The day end: a day without sales of the agreement's members has nothing to send ("S"). Runs on
// the component given (mode 0: inside the caller's transaction).
[[nodiscard]] bool VerificarMovimentoCorvimar(quint8 modo, quint8 componente, const QDate &dia);
// TfrmTransfCorvimar.EnviarArquivo: sends the plain files of the days, marking each day sent;
// true when the whole sending ran without error.
bool EnviarArquivo(const std::vector<QDate> &dias);

// The screens the files show, filled by the shell (the report viewer).
struct Ganchos
{
    static constexpr const char *Registro = "ConvenioCorporativo";
    Gancho<void(const QString &arquivo, const QString &titulo, const QString &nomeSalvar)> visualizarRelatorio{Registro, "visualizarRelatorio"};
    static Ganchos &instancia();
};

} // namespace ConvenioCorporativo
