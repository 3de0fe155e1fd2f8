#pragma once
// The file-exchange card client: the program talks to the card management program of each
// network through request and response folders (IntPos.001, IntPos.STS). Every answered operation
// is kept in TEFOPERACAO, so that an approved transaction is confirmed (CNF) only after the
// fiscal coupon closed, and undone (NCN) when it did not, also after a crash.
//
// Before each request the intent is written (TEFINTENCAO) and committed; the start-up recovery
// (AcertarPendentesTEF) settles what an interrupted exchange left: a request the management program
// has not taken yet is taken back, the answer to one it took is awaited; a transaction whose sale
// is stored is confirmed, any other is undone; a confirmation or undo that may not have reached the
// management program is sent again (both are harmless when repeated).
#include "core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <functional>

class TMDCore;

namespace Unttef {

// One stored operation (a TEFOPERACAO row).
struct tDadosTEF
{
    int LOJ_CODIGO = 0;
    int TEF_ID = 0;
    int PDV_CODIGO = 0;
    QDateTime CAI_DATA;
    int VEN_CONTROLE = 0;
    QString TEF_ABERTA;
    int FIN_CODIGO = 0;
    QString ECF_DESCRICAO;
    QString TEF_REDE, TEF_000, TEF_002, TEF_003, TEF_005, TEF_006, TEF_007, TEF_008, TEF_010, TEF_012, TEF_013, TEF_018,
        TEF_022, TEF_023, TEF_027, TEF_033, TEF_034, TEF_035, TEF_036, TEF_037, TEF_038, TEF_039, TEF_200;
    QString TEF_ARQUIVO_COPIA;
    QString TEF_IMPRIMIR;
};

// What one exchange gives back besides its result.
struct RetornoTEF
{
    int Identificacao = 0;      // the request's number (TEF_ID of the stored answer)
    Currency Valor{};           // the amount, replaced by the approved one of a CRT/CHQ
    Currency Valor2{};          // 709-000 of a CRT/CHQ
    bool Comprovante = false;   // the answer carried receipt lines and was stored open
    QStringList Resposta;       // the answer's lines
    QString DadosCartao;        // 772-041 of an approved DOT
};

// The value of a field ("003-000") of an answer, as read (leading blank kept); empty when absent.
QString Campo(const QStringList &Resposta, const QString &Nome);
// The request lines of an operation (without the identification's counter: given).
QStringList MontarRequisicao(const QString &Operacao, int Identificacao, Currency Valor, const QString &COO,
                             const tDadosTEF &Armazenada, bool Dedicado);
// The receipt text of an answer: the lines to print, "<fim_primeira_via>" between the copies, and
// the number of copies to print. In the dedicated mode only the receipt lines count, the first
// copy ending after line 028-001.
QStringList MontarComprovante(const QStringList &Resposta, bool ViaReduzida, int NumVias, int &Vias, bool Dedicado = false);

// The exchange folders of a network ("P", "T", "H"); false for another code.
bool PastasRede(const QString &Rede, QString &Requisicao, QString &Resposta);
// The folder of the copy of the last answer ("BackupTEF" beside the data).
QString PastaBackup();
// Dedicated mode: the folder of each answer's copy for its receipt (INTPOS.C01, .C02...).
QString PastaTEMP();

[[nodiscard]] int GerarIdentificaoTEF();
// The payment method of a stored operation changes (the card brand's method); false when not written.
[[nodiscard]] bool AlterarFinalizadorOperacao(int TEF_ID, int FIN_CODIGO);
[[nodiscard]] bool DadosOperacaoTEF(const QString &Condicao, const QList<QPair<QString, QVariant>> &Parametros, tDadosTEF &Dados);

// The open sale a card request is made for, as its fiscal document number reads it.
struct VendaRequisicaoTEF
{
    int VEN_TIPOVENDA = 0;
    QString VEN_COO;
};
// Field 002-000 of a "CRT": a table sale (type 3), or a tab-card sale (4) closed at once
// (`CartaoImediato`, CFG_CARFECHIMEDIATO "S"), carries the coupon the printer opens next: its
// current number plus one in six digits (the current number itself on a Daruma MFD printer), or
// "000001" on an NFC-e terminal, whose printer is not asked; another sale carries its VEN_COO
// when set, else the printer's current number (none on an NFC-e terminal).
QString CupomRequisicaoCartao(const VendaRequisicaoTEF &Venda, bool NFCe, bool CartaoImediato, bool DarumaMFD,
                              const QString &NumeroImpressora);
// A dedicated-mode operation that failed after its receipt lines came: the operator is told to
// keep the coupon, and the management report left open on the fiscal printer is closed.
void AvisarTransacaoNaoEfetuada();

// One exchange (ATV, ADM, CRT, CHQ, CNC, CNF, NCN, DOT). Valor goes in; the rest comes back in r.
[[nodiscard]] bool FuTEF(const QString &Operacao, Currency Valor, int VEN_CONTROLE, int FIN_CODIGO, const QString &Rede,
                         RetornoTEF &r, int IdentificacaoCNC = 0);
// Confirms or undoes every open operation of this terminal that has a receipt to print.
[[nodiscard]] bool FuTEF_CNF_NCN(const QString &Operacao);
// Cancels every card operation of a sale of the open cash day (Operacao must be "CNC"), each
// receipt printed and confirmed before the next; an operation already cancelled is skipped, so a
// repeated call never cancels twice. True when all are cancelled.
[[nodiscard]] bool FuTEF_CNC(const QString &Operacao, int VEN_CONTROLE);
// Whether the sale of the open cash day has card operations (of the client in use).
[[nodiscard]] bool VendaFinalizadaComTEF(int LOJ_CODIGO, int VEN_CONTROLE);
[[nodiscard]] bool FuTEFAtivo(const QString &Rede);
[[nodiscard]] bool FuTEFTransacaoPendente(QString &Rede);
void FuTEFMensagemVendaEfetivada();

// Prints the receipts of the open operations on the fiscal printer and confirms them. Between the
// printing and the confirmation `AntesDeConfirmar` (when given) stores what the operations pay
// for: when it answers false they are undone instead, and the answer is false.
[[nodiscard]] bool FuTEFImprimir(const QStringList &Resposta, bool ViaReduzida, const std::function<bool()> &AntesDeConfirmar = {});
// The same on the terminal's receipt printer (report 90), for terminals that issue NFC-e: false,
// nothing printed nor confirmed, when the terminal has no such printer.
[[nodiscard]] bool FuTEFImprimirNaoFiscal(const QStringList &Resposta, bool ViaReduzida,
                                          const std::function<bool()> &AntesDeConfirmar = {});
// Whether this terminal has a receipt printer for the card receipts (report 90).
[[nodiscard]] bool TemImpressoraComprovante();
// What the cashier is told at a card payment when no printer takes its slip.
QString TextoSemImpressoraComprovante();

// Start-up: settles the exchanges an interruption left (see above). False when one could not be
// settled now (told and logged; the rows stay for the next start). With AvisarVendaEfetivada the
// operator is told when a stored sale's transaction was confirmed.
[[nodiscard]] bool AcertarPendentesTEF(TMDCore &md, bool AvisarVendaEfetivada = true);
// How long that start waits for the answer to a request the card program took before the fall
// (ms; 0 restores the program's two minutes). For tests.
void DefinirPrazoRespostaRecuperacao(int ms);

} // namespace Unttef
