/*
 * Runs card operations by exchanging text files with a card program: a request goes into one
 * folder, and its acknowledgement and answer are awaited in another. FuTEF drives every operation
 * and records it in two tables: TEFINTENCAO holds a request under way, TEFOPERACAO an answered
 * one. A charge stays open there until the receipt printing settles it through FuTEF_CNF_NCN, with
 * CNF to confirm or NCN to undo. The intent must be committed before the request file is written
 * and removed only once the outcome is known, because AcertarPendentesTEF rebuilds an interrupted
 * operation from these tables and files.
 */
#include "payment/tef/Unttef.h"

#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "payment/tef/ImpressaoTef.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "kit/Untfuncoes_tela.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <optional>

namespace Unttef {

namespace {

// MontarComprovante puts this line between two copies of a receipt. The printing loops compare
// whole lines with it and turn it into spacing or a cut, so it does not reach the paper.
const QString kMarcaVia = QStringLiteral("<fim_primeira_via>");
// The pause between two looks at a folder, also used to give the other program time to finish with
// a file.
constexpr int kPassoMs = 500;
// How long a request may go without its IntPos.STS before it counts as not taken.
constexpr int kPrazoAckMs = 8000;

// Waits `ms` letting the screen process its messages.
void esperar(int ms)
{
    // AllEvents includes user input, so other handlers can run while a caller is still inside this
    // wait. The time is a minimum: the last round may go past it by the 50 ms of events and the 20
    // ms of sleep.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// Looks the name up in a listing, without regard to case, because the other program may write
// INTPOS.001 where this one writes IntPos.001. The path returned carries the spelling found on
// disk; it is empty when the file is not there.
QString arquivoNaPasta(const QString &pasta, const QString &nome)
{
    const QStringList l = QDir(pasta).entryList(QDir::Files);
    for (const QString &f : l)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir(pasta).filePath(f);
    return {};
}

void apagarArquivo(const QString &pasta, const QString &nome)
{
    const QString f = arquivoNaPasta(pasta, nome);
    if (!f.isEmpty())
        QFile::remove(f);
}

// Deletes every file of the folder, again while some remain, for at most 16 seconds.
void ApagarArquivoRetornoTEF(const QString &pasta)
{
    // Qt takes an empty path as the working directory, so without this test an unconfigured folder
    // would have the loop delete the files of the directory the program runs in.
    if (pasta.trimmed().isEmpty())
        return;
    // A file another program still holds may refuse to go, hence the repeated rounds with a pause.
    // When the time is over the function returns without telling the caller, so files may remain.
    QElapsedTimer t;
    t.start();
    for (;;) {
        const QStringList l = QDir(pasta).entryList(QDir::Files);
        if (l.isEmpty() || t.elapsed() > 16000)
            return;
        for (const QString &f : l)
            QFile::remove(QDir(pasta).filePath(f));
        if (!QDir(pasta).entryList(QDir::Files).isEmpty())
            esperar(kPassoMs);
    }
}

// Declared ahead of its body because the file helpers below report their failures through it.
void log(const QString &texto);

// Whole and on the disk, or not at all (the recovery and the receipts read these files after a fall).
bool gravarLinhas(const QString &caminho, const QStringList &linhas)
{
    // Lines are ended by CR LF, the last one included, and encoded in Latin-1, the encoding
    // lerLinhas reads back. The failure is logged here, so the callers that discard the result
    // still leave a trace.
    QString erro;
    if (gravarArquivoAtomico(caminho, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), erro))
        return true;
    log(QStringLiteral("FuTEF: falha ao gravar ") + caminho + QStringLiteral(": ") + erro);
    return false;
}

// A file larger than any answer is read as one that carries none (an answer to another request).
bool lerLinhas(const QString &caminho, QStringList &linhas)
{
    // One byte past the limit is read to tell a file of exactly 262144 bytes from a larger one.
    // The larger one returns true with no lines: its 001-000 then reads as 0, matches no request,
    // and FuTEF throws it away instead of reading it for ever. False is kept for a file that could
    // not be opened, which is worth trying again.
    constexpr qint64 kLimiteArquivo = 256 * 1024;
    QFile f(caminho);
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dados = f.read(kLimiteArquivo + 1);
    if (dados.size() > kLimiteArquivo) {
        log(QStringLiteral("FuTEF: arquivo maior que %1 bytes, não lido: ").arg(kLimiteArquivo) + caminho);
        linhas.clear();
        return true;
    }
    linhas = QString::fromLatin1(dados).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    return true;
}

// Text that is not a whole number counts as 0, and so does an absent field. The callers rely on
// this: 0 receipt lines, an NSU of 0 and an identification of 0 all stand for "none".
int inteiro(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void log(const QString &texto)
{
    MDLogs->GravarLogPDVTXT(QStringLiteral("TEF"), texto);
}

// Card numbers never reach the log: the receipt lines (029, 711, 713, 715) are left out of it.
QString paraLog(const QStringList &linhas)
{
    QStringList l;
    // The match needs the hyphen after the number, so "029-001 = ..." is dropped while the line
    // count 028-000 stays in the log.
    static const QRegularExpression comprovante(QStringLiteral("^(029|711|713|715)-"));
    for (const QString &s : linhas)
        if (!comprovante.match(s).hasMatch())
            l << s;
    return l.join(QStringLiteral("\r\n"));
}

QString mensagemInativo(const QString &rede)
{
    if (MDIdentity->bTEF_DEDICADO && rede.toUpper() == QLatin1String("P"))
        return QStringLiteral("Erro de Comunicação - Client SiTef. \rFavor Ativá-lo");
    if (rede.toUpper() == QLatin1String("T"))
        return QStringLiteral("Gerenciador Padrão (TecBan) não está ativo.");
    if (rede.toUpper() == QLatin1String("H"))
        return QStringLiteral("Gerenciador Padrão (Hipercard) não está ativo.");
    return QStringLiteral("Gerenciador Padrão não está ativo.");
}

// Each code names both the answer line "nnn-000" and the column TEF_nnn, so a code added here
// needs a column of that name, and a line in DadosOperacaoTEF if it is to be read back.
const char *const kCamposGravados[] = {"003", "005", "006", "007", "008", "010", "012", "013", "018", "022", "023",
                                       "027", "033", "034", "035", "036", "037", "038", "039", "200"};

// The intent of a request, committed before the request file is written. A cancellation marks its
// operation in the same transaction, and only an operation nobody is cancelling: false (nothing
// written) when another cancellation holds it.
[[nodiscard]] bool gravarIntencao(int id, const QString &op, const QString &rede, int alvo, int VEN_CONTROLE)
{
    TMDDatabase &db = *MDDatabase;
    const SqlParams intencao{{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}, {"ID", id}, {"OP", op}, {"REDE", rede},
                             {"ALVO", alvo}, {"VEN", VEN_CONTROLE}, {"DATA", MDIdentity->dCAI_DATA}};
    const QString insert = QStringLiteral("INSERT INTO TEFINTENCAO (LOJ_CODIGO, PDV_CODIGO, TEF_ID, TEF_000, TEF_REDE, TEF_ALVO, VEN_CONTROLE, "
                                          "CAI_DATA, TEF_MOMENTO) VALUES (:LOJ, :PDV, :ID, :OP, :REDE, :ALVO, :VEN, :DATA, CURRENT_TIMESTAMP)");
    // Everything but a cancellation is one insert on its own. A cancellation needs two writes that
    // stand or fall together, so it goes through the transaction below.
    if (op != QLatin1String("CNC"))
        return db.ExecutarSQL(insert, 3, TMDDatabase::ibtTEF, intencao) == TMDDatabase::rsOk;
    // Inside the transaction the first statement passes 0 and the last one 2, with no separate
    // commit after it; a statement that stands alone passes 3.
    db.IniciarTransacao(TMDDatabase::ibtTEF);
    const SqlParams alvoP{{"LOJ", MDIdentity->iLojaPadrao}, {"ALVO", alvo}, {"ID", id}};
    DataSetPtr ds;
    // An update that matches no row is not an error, so its result does not prove the mark was
    // made. The select does: it finds the row only if it now carries this request's id. A row
    // already marked 'P' or 'S' fails the IS NULL test, keeps its other id, and the select comes
    // back empty.
    const bool marcada = db.ExecutarSQL(QStringLiteral("UPDATE TEFOPERACAO SET TEF_CANCELAMENTO = 'P', TEF_IDCNC = :ID WHERE LOJ_CODIGO = :LOJ "
                                                       "AND TEF_ID = :ALVO AND TEF_CANCELAMENTO IS NULL"),
                                        0, TMDDatabase::ibtTEF, alvoP)
                             == TMDDatabase::rsOk
                         && db.Consultar(QStringLiteral("SELECT TEF_IDCNC FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND TEF_ID = :ALVO "
                                                        "AND TEF_IDCNC = :ID"),
                                         ds, TMDDatabase::ibtTEF, alvoP)
                                == TMDDatabase::rsOk
                         && !ds->Eof();
    // The data set is let go before the transaction it was read in goes on or is rolled back.
    ds.reset();
    // If the intent cannot be inserted, the rollback takes the 'P' mark away too. Otherwise the
    // charge would look as if a cancellation were under way that no recovery knows of.
    if (!marcada || db.ExecutarSQL(insert, 2, TMDDatabase::ibtTEF, intencao) != TMDDatabase::rsOk) {
        db.CancelarTransacao(TMDDatabase::ibtTEF);
        return false;
    }
    return true;
}

// The outcome of a cancellation on its operation: 'S' cancelled, or free again (declined, undone,
// never answered) so that it may be asked once more.
[[nodiscard]] bool marcarCancelamento(int idCNC, bool cancelada)
{
    // The row is found by TEF_IDCNC, the id of the cancellation, not by the id of the charge. When
    // charge 40 is cancelled by request 45, row 40 carries 45: passing 45 with true sets 'S', with
    // false clears both columns so a new request can mark it again.
    return MDDatabase->ExecutarSQL(cancelada ? QStringLiteral("UPDATE TEFOPERACAO SET TEF_CANCELAMENTO = 'S' WHERE LOJ_CODIGO = :LOJ AND TEF_IDCNC = :ID")
                                             : QStringLiteral("UPDATE TEFOPERACAO SET TEF_CANCELAMENTO = NULL, TEF_IDCNC = NULL WHERE LOJ_CODIGO = :LOJ "
                                                              "AND TEF_IDCNC = :ID"),
                                   3, TMDDatabase::ibtTEF, {{"LOJ", MDIdentity->iLojaPadrao}, {"ID", idCNC}})
           == TMDDatabase::rsOk;
}

bool aprovadaResposta(const QStringList &resposta, const QString &rede)
{
    // The status must be a number equal to zero, so "0" and "000" approve, while an absent or
    // empty field does not convert and counts as declined. For networks T and H the text P1
    // approves as well.
    const QString s = Campo(resposta, QStringLiteral("009-000")).trimmed();
    bool ok = false;
    const int n = s.toInt(&ok);
    if (ok && n == 0)
        return true;
    return (rede.toUpper() == QLatin1String("T") || rede.toUpper() == QLatin1String("H")) && s.toUpper() == QLatin1String("P1");
}

[[nodiscard]] bool apagarIntencao(int id)
{
    // As long as this row exists the next start treats the request as interrupted, so callers
    // delete it after their other writes.
    return MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM TEFINTENCAO WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND TEF_ID = :ID"),
                                   3, TMDDatabase::ibtTEF,
                                   {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}, {"ID", id}})
           == TMDDatabase::rsOk;
}

// One answered operation. `Copia` is the answer's copy for the receipt (dedicated mode), `Requisicao`
// the request kept to be sent again; `Transacao` as TMDDatabase::ExecutarSQL.
[[nodiscard]] bool GravarOperacaoTEF(int id, const QString &op, const QString &aberta, int VEN_CONTROLE, int FIN_CODIGO,
                                     const QString &rede, const QStringList &resposta, const QString &COO, const QString &imprimir,
                                     const QString &Copia = {}, const QStringList &Requisicao = {}, quint8 Transacao = 3)
{
    QString colunas = QStringLiteral("LOJ_CODIGO, TEF_ID, PDV_CODIGO, CAI_DATA, VEN_CONTROLE, TEF_ABERTA, FIN_CODIGO, TEF_REDE, TEF_000, "
                                     "TEF_002, TEF_ARQUIVO_COPIA, TEF_IMPRIMIR, TEF_REQUISICAO");
    QString valores = QStringLiteral(":LOJ, :ID, :PDV, :DATA, :VEN, :ABERTA, :FIN, :REDE, :OP, :COO, :COPIA, :IMPRIMIR, :REQ");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"ID", id},      {"PDV", MDIdentity->iPDV_CODIGO}, {"DATA", MDIdentity->dCAI_DATA},
                {"VEN", VEN_CONTROLE},            {"ABERTA", aberta}, {"FIN", FIN_CODIGO},          {"REDE", rede},
                {"OP", op},                       {"COO", QString(COO).remove(QLatin1Char('\''))},   {"IMPRIMIR", imprimir},
                {"COPIA", Copia},                 {"REQ", Requisicao.isEmpty() ? SqlValue() : SqlValue(Requisicao.join(QStringLiteral("\r\n")))}};
    // Column list, placeholders and parameters grow together: code 012 adds TEF_012, :C012 and the
    // answer's 012-000. Values are cut at 40 characters, and a field the answer lacks is stored as
    // empty text.
    for (const char *c : kCamposGravados) {
        const QString n = QString::fromLatin1(c);
        colunas += QStringLiteral(", TEF_") + n;
        valores += QStringLiteral(", :C") + n;
        p.push_back({QStringLiteral("C") + n, Campo(resposta, n + QStringLiteral("-000")).left(40)});
    }
    return MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO TEFOPERACAO (%1) VALUES (%2)").arg(colunas, valores), Transacao,
                                   TMDDatabase::ibtTEF, p)
           == TMDDatabase::rsOk;
}

// The ids of this terminal's open operations with a receipt to print, in order.
[[nodiscard]] bool operacoesAbertas(QList<int> &ids)
{
    // The test on TEF_IMPRIMIR leaves out the confirmations kept to be sent again, which
    // guardarParaReenvio stores open but with 'N'. Ids are added to the list as it comes, so
    // callers pass an empty one, and after a false result the list says nothing about what is
    // open.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TEF_ID FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND "
                                             "TEF_ID > 0 AND TEF_ABERTA = 'S' AND TEF_IMPRIMIR = 'S' ORDER BY TEF_ID"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    for (; !ds->Eof(); ds->Next())
        ids << int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger());
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return true;
}

QString valorRequisicao(Currency v, bool dedicado)
{
    // Rounding to two decimals first means the division below drops no cents. The management
    // program gets whole cents with at least three digits, which needs raw() to carry four
    // decimals: 12.50 is 125000 and gives 1250, and 0.05 gives 5, padded to 005. The dedicated
    // client gets a text with two decimals.
    const Currency r = v.roundTo(2, Currency::Rounding::HalfUp);
    if (dedicado)
        return r.format(QStringLiteral("###########0.00"));
    return QString::number(r.raw() / 100).rightJustified(3, QLatin1Char('0'));
}

Currency deCentavos(const QString &v)
{
    // Dropping the comma lets both answer forms through: "12,50" and "1250" are each 1250 cents.
    // Text that still is not a whole number gives zero.
    bool ok = false;
    const qint64 c = QString(v).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return ok ? Currency::fromRaw(c * (Currency::Scale / 100)) : Currency();
}

// Writes the request (IntPos.tmp renamed IntPos.001), at most 10 attempts 500 ms apart.
void escreverRequisicao(const QString &pastaReq, const QStringList &requisicao)
{
    // The lines are written under another name and renamed, so the reader cannot pick up a
    // half-written IntPos.001. Older files of both names go first, since QFile::rename refuses a
    // target that exists. After ten failed rounds the function simply returns; the caller notices
    // through the acknowledgement that does not come.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        apagarArquivo(pastaReq, QStringLiteral("IntPos.tmp"));
        apagarArquivo(pastaReq, QStringLiteral("IntPos.001"));
        const QString tmp = QDir(pastaReq).filePath(QStringLiteral("IntPos.tmp"));
        // The comma expression puts the pause between writing and renaming, and it runs only if
        // the writing succeeded.
        if (gravarLinhas(tmp, requisicao) && (esperar(kPassoMs), QFile::rename(tmp, QDir(pastaReq).filePath(QStringLiteral("IntPos.001")))))
            return;
        esperar(kPassoMs);
    }
}

// Waits up to 8 seconds for IntPos.STS; when it comes, it and Ativo.STS are deleted.
bool esperarReconhecimento(const QString &pastaResp)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kPrazoAckMs) {
        esperar(kPassoMs);
        if (!arquivoNaPasta(pastaResp, QStringLiteral("IntPos.STS")).isEmpty()) {
            // The file may be seen while its writer still holds it, so there is one more pause
            // before the deletion. It has to go: an acknowledgement left behind would be taken for
            // that of the next request.
            esperar(kPassoMs);
            apagarArquivo(pastaResp, QStringLiteral("IntPos.STS"));
            apagarArquivo(pastaResp, QStringLiteral("Ativo.STS"));
            return true;
        }
    }
    return false;
}

const QString kAguardaSiTef = QStringLiteral("Aguardando resposta do SiTef");
const QString kAguardaGP = QStringLiteral("Aguardando resposta do G.P. (TEF)");

void fecharAguarde()
{
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
}

// Dedicated mode: an answer that carries receipt lines is copied for its receipt under the first
// free name INTPOS.C01 to INTPOS.C99; the name, or empty when it could not be written (logged).
QString copiarRespostaTEMP(const QStringList &resposta)
{
    // The number is looked for from 01 on each call, so names freed by apagarCopiasImpressas are
    // used again.
    QDir().mkpath(PastaTEMP());
    for (int n = 1; n <= 99; ++n) {
        const QString nome = QStringLiteral("INTPOS.C%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!arquivoNaPasta(PastaTEMP(), nome).isEmpty())
            continue;
        if (gravarLinhas(PastaTEMP() + nome, resposta))
            return nome;
        // A name that was free but could not be written points to the folder and not to the name,
        // so the other numbers are not tried. This end and 99 names in use lead to the same log
        // line and the empty result, and the operation is then stored without a copy.
        break;
    }
    log(QStringLiteral("FuTEF: não foi possível gravar a cópia do comprovante em ") + PastaTEMP());
    return {};
}

// Whether the first open operation of this terminal is a card or cheque charge.
bool primeiraAbertaCobranca()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 TEF_000 FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND "
                                             "TEF_ABERTA = 'S' ORDER BY TEF_ID"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return true; // unknown: the confirmation is sent
    // With nothing open the text is empty and the result is false. FuTEF then settles an operation
    // without NSU in the tables alone.
    const QString op = ds->Eof() ? QString() : ds->FieldByName(QStringLiteral("TEF_000")).asString().trimmed();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return op == QLatin1String("CRT") || op == QLatin1String("CHQ");
}

// Dedicated mode: the confirmations and undos the client did not acknowledge go again, oldest
// first, each with the request it had; acknowledged, its row closes. False (told) when one is
// still not taken or its request is lost: the next operation tries again.
[[nodiscard]] bool reenviarConfirmacoes()
{
    struct Pendente
    {
        int id;
        QString op, rede;
        QStringList requisicao;
    };
    QList<Pendente> pendentes;
    {
        // All rows are copied and the read transaction ended before the first resend, because the
        // loop below waits seconds on files and updates the same table.
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT TEF_ID, TEF_000, TEF_REDE, TEF_REQUISICAO FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND "
                                                 "PDV_CODIGO = :PDV AND TEF_ABERTA = 'S' AND TEF_000 IN ('CNF', 'NCN') ORDER BY TEF_ID"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}})
            != TMDDatabase::rsOk)
            return false;
        for (; !ds->Eof(); ds->Next())
            pendentes.append({int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger()),
                              ds->FieldByName(QStringLiteral("TEF_000")).asString().trimmed(),
                              ds->FieldByName(QStringLiteral("TEF_REDE")).asString().trimmed(),
                              ds->FieldByName(QStringLiteral("TEF_REQUISICAO")).asString().split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                                                  Qt::SkipEmptyParts)});
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    const QString backup = PastaBackup() + QStringLiteral("INTPOS.001");
    for (Pendente &p : pendentes) {
        QString pastaReq, pastaResp;
        (void)PastasRede(p.rede, pastaReq, pastaResp);
        // Emptied before sending, or an IntPos.STS left from an earlier request would pass for the
        // acknowledgement of this one.
        ApagarArquivoRetornoTEF(pastaResp);
        // A row stored without its request can still be served by the backup file, but only if the
        // 001-000 in it is this row's id; the backup may belong to another operation, and sending
        // that would settle the wrong one.
        if (p.requisicao.isEmpty()) {
            QStringList copia;
            if (!QFile::exists(backup) || !lerLinhas(backup, copia) || inteiro(Campo(copia, QStringLiteral("001-000"))) != p.id) {
                MDInput->DesbloquearTecladoMouse();
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi encontrado o arquivo de backup do TEF Dedicado de operação ") + p.op
                                                   + QStringLiteral("."));
                return false;
            }
            p.requisicao = copia;
        }
        log(QStringLiteral("FuTEF: reenvio de ") + p.op + QStringLiteral(" \r\n") + p.requisicao.join(QStringLiteral("\r\n")));
        escreverRequisicao(pastaReq, p.requisicao);
        PontoQueda::Marcar("tef.reenvio");
        Untfuncoes::Mensagem(kAtencao, kAguardaSiTef, false, false);
        const bool reconhecido = esperarReconhecimento(pastaResp);
        fecharAguarde();
        MDInput->DesbloquearTecladoMouse();
        // The first request not taken ends the whole run, so the later ones stay open behind it
        // and the order is kept for the next try.
        if (!reconhecido) {
            log(QStringLiteral("FuTEF: Não obteve resposta do TEF."));
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro de Comunicação - Client SiTef. \rFavor Ativá-lo"));
            return false;
        }
        ApagarArquivoRetornoTEF(pastaResp);
        QFile::remove(backup);
        // The row closes after the acknowledgement. A stop in between leaves it open, and the same
        // confirmation is sent once more the next time.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE TEFOPERACAO SET TEF_ABERTA = 'N' WHERE LOJ_CODIGO = :L AND TEF_ID = :I"), 3,
                                    TMDDatabase::ibtTEF, {{"L", MDIdentity->iLojaPadrao}, {"I", p.id}})
            != TMDDatabase::rsOk)
            return false;
    }
    return true;
}

// Dedicated mode: a confirmation or undo the client did not take is kept as an open row of its own
// with its request, its operation closed (CNF) or removed (NCN) and its intent ended, in one
// transaction; the request is also left as the backup copy.
[[nodiscard]] bool guardarParaReenvio(const QString &op, const RetornoTEF &r, const tDadosTEF &alvo, int VEN_CONTROLE, int FIN_CODIGO,
                                      const QString &rede, const QStringList &requisicao)
{
    TMDDatabase &db = *MDDatabase;
    // For CNF 51 of charge 50, row 51 is inserted open with its request text, row 50 becomes 'N'
    // and intent 51 is deleted. If any of the three fails all are rolled back: the charge stays
    // open and the intent stays for the next start to read. The new row has TEF_IMPRIMIR 'N', so
    // the receipt printing does not see it.
    db.IniciarTransacao(TMDDatabase::ibtTEF);
    const SqlParams chave{{"L", alvo.LOJ_CODIGO}, {"I", alvo.TEF_ID}};
    const bool ok =
        GravarOperacaoTEF(r.Identificacao, op, QStringLiteral("S"), VEN_CONTROLE, FIN_CODIGO, rede, r.Resposta, alvo.TEF_002, QStringLiteral("N"),
                          QString(), requisicao, 0)
        && db.ExecutarSQL(op == QLatin1String("CNF") ? QStringLiteral("UPDATE TEFOPERACAO SET TEF_ABERTA = 'N' WHERE LOJ_CODIGO = :L AND TEF_ID = :I")
                                                     : QStringLiteral("DELETE FROM TEFOPERACAO WHERE LOJ_CODIGO = :L AND TEF_ID = :I"),
                          0, TMDDatabase::ibtTEF, chave)
               == TMDDatabase::rsOk
        && db.ExecutarSQL(QStringLiteral("DELETE FROM TEFINTENCAO WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND TEF_ID = :ID"), 2,
                          TMDDatabase::ibtTEF, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}, {"ID", r.Identificacao}})
               == TMDDatabase::rsOk;
    if (!ok) {
        db.CancelarTransacao(TMDDatabase::ibtTEF);
        return false;
    }
    PontoQueda::Marcar("tef.guardada");
    log(QStringLiteral("FuTEF: ") + op + QStringLiteral(" guardada para reenvio (operação ") + QString::number(alvo.TEF_ID) + QStringLiteral(")."));
    // Only a second source: reenviarConfirmacoes turns to it when the row has no request text, so
    // a failed write is not passed on.
    QDir().mkpath(PastaBackup());
    (void)gravarLinhas(PastaBackup() + QStringLiteral("INTPOS.001"), requisicao);
    // alvo is the undone operation. When that is a cancellation its id is the value the charge
    // carries in TEF_IDCNC, which is what marcarCancelamento searches for.
    if (op == QLatin1String("NCN")) {
        // An undone cancellation leaves its operation charged, free to be cancelled again.
        if (alvo.TEF_000.trimmed() == QLatin1String("CNC") && !marcarCancelamento(alvo.TEF_ID, false))
            return false;
        if (MDIdentity->iECF > 0)
            Untecf::FecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
    }
    return true;
}

// The answer an operation's receipt is printed from: in the dedicated mode its own copy (the
// answer given when the copy is missing and the answer is that operation's; none otherwise).
QStringList respostaDaOperacao(const tDadosTEF &d, const QStringList &dada)
{
    if (!MDIdentity->bTEF_DEDICADO)
        return dada;
    // Several operations can be open at once in this mode while the caller holds a single answer,
    // so each row names its own copy. The answer in hand is accepted only when its 001-000 is this
    // row's id. An empty result becomes an empty receipt, which the printing loops pass over.
    QStringList copia;
    const QString nome = d.TEF_ARQUIVO_COPIA.trimmed();
    if (!nome.isEmpty() && lerLinhas(PastaTEMP() + nome, copia))
        return copia;
    if (inteiro(Campo(dada, QStringLiteral("001-000"))) == d.TEF_ID)
        return dada;
    log(QStringLiteral("FuTEFImprimir: a cópia do comprovante da operação ") + QString::number(d.TEF_ID) + QStringLiteral(" não foi encontrada."));
    return {};
}

// The receipt copies go once no operation waits to be printed any more.
void apagarCopiasImpressas()
{
    // If the open rows cannot be read, the copies are kept, as a receipt may still depend on them.
    QList<int> abertas;
    if (MDIdentity->bTEF_DEDICADO && operacoesAbertas(abertas) && abertas.isEmpty())
        ApagarArquivoRetornoTEF(PastaTEMP());
}

} // namespace

QString Campo(const QStringList &Resposta, const QString &Nome)
{
    // The space after the name is part of the key, so lines must have the form "028-000 = 5". The
    // text after the first equals sign is returned untrimmed, here " 5", and the first matching
    // line wins. An absent field, a line without the sign and an empty value all look the same to
    // the caller.
    const QString chave = Nome + QLatin1Char(' ');
    for (const QString &l : Resposta)
        if (l.startsWith(chave)) {
            const int i = l.indexOf(QLatin1Char('='));
            return i < 0 ? QString() : l.mid(i + 1);
        }
    return {};
}

bool PastasRede(const QString &Rede, QString &Requisicao, QString &Resposta)
{
    // The code picks a pair of folders: P, T and H have one each, in either case of letter. Any
    // other code leaves both paths empty. The result is false as soon as one of the two is blank.
    const QString r = Rede.trimmed().toUpper();
    const TMDIdentity &d = *MDIdentity;
    Requisicao = r == QLatin1String("P") ? d.sTEF_REQ : r == QLatin1String("T") ? d.sTEF_TBREQ : r == QLatin1String("H") ? d.sTEF_HCREQ : QString();
    Resposta = r == QLatin1String("P") ? d.sTEF_RESP : r == QLatin1String("T") ? d.sTEF_TBRESP : r == QLatin1String("H") ? d.sTEF_HCRESP : QString();
    Requisicao = Requisicao.trimmed();
    Resposta = Resposta.trimmed();
    return !Requisicao.isEmpty() && !Resposta.isEmpty();
}

QString PastaBackup()
{
    // The closing slash belongs to the result, because callers append a file name directly.
    return QDir(MDIdentity->sPathDados).filePath(QStringLiteral("BackupTEF")) + QLatin1Char('/');
}

QString PastaTEMP()
{
    return PastaBackup() + QStringLiteral("TEMP/");
}

// Builds the request as lines "nnn-nnn = value" in rising field order, from 000-000 to the closing
// 999-999. Charges use Valor and COO; confirmations and cancellations repeat fields of the stored
// operation s instead. A charge CRT with id 7, 10.00 and coupon 000123, not dedicated, gives
// 000-000 = CRT, 001-000 = 7, 002-000 = 000123, 003-000 = 1000 and 004-000 = 0, then the 7xx lines
// and the end.
QStringList MontarRequisicao(const QString &Operacao, int Identificacao, Currency Valor, const QString &COO,
                             const tDadosTEF &s, bool Dedicado)
{
    const QString op = Operacao.toUpper();
    QStringList r;
    auto linha = [&](const char *campo, const QString &valor) { r << QString::fromLatin1(campo) + QStringLiteral(" = ") + valor.trimmed(); };
    // A field without a value is left out altogether instead of being sent empty.
    auto seHouver = [&](const char *campo, const QString &valor) {
        if (!valor.trimmed().isEmpty())
            linha(campo, valor);
    };
    const bool confirmacao = op == QLatin1String("CNF") || op == QLatin1String("NCN");
    const bool cartao = op == QLatin1String("CRT") || op == QLatin1String("CHQ");
    // The file carries PROPRIET for this operation, while the rest of the program, the tables
    // included, knows it as DOT.
    linha("000-000", op == QLatin1String("DOT") ? QStringLiteral("PROPRIET") : op);
    linha("001-000", QString::number(Identificacao));
    if (cartao)
        seHouver("002-000", COO);
    if (confirmacao || op == QLatin1String("CNC"))
        seHouver("002-000", s.TEF_002);
    // A charge formats its amount for the mode in use. A cancellation, below, sends back the
    // stored 003 text as it came, so no conversion can change it.
    if (cartao)
        linha("003-000", valorRequisicao(Valor, Dedicado));
    if (op == QLatin1String("CNC"))
        seHouver("003-000", s.TEF_003);
    if (cartao || op == QLatin1String("CNC"))
        linha("004-000", QStringLiteral("0"));
    if (op == QLatin1String("CNC")) {
        seHouver("005-000", s.TEF_005);
        seHouver("006-000", s.TEF_006);
        seHouver("007-000", s.TEF_007);
        seHouver("008-000", s.TEF_008);
    }
    // These fields come from the answer the operation was stored with, and 027 below likewise for
    // confirmations; they tell the other side which operation is meant.
    if (confirmacao || op == QLatin1String("CNC")) {
        seHouver("010-000", s.TEF_010);
        seHouver("012-000", s.TEF_012);
    }
    if (op == QLatin1String("CNC")) {
        seHouver("022-000", s.TEF_022);
        seHouver("023-000", s.TEF_023);
    }
    if (confirmacao)
        seHouver("027-000", s.TEF_027);
    if (op == QLatin1String("CNC")) {
        // The position in the array fixes the field number: index 0 is 033 and index 2 gives
        // "035-000 = ". The order of the pointers must therefore follow the numbers 033 to 039
        // without a gap.
        const QString *c[] = {&s.TEF_033, &s.TEF_034, &s.TEF_035, &s.TEF_036, &s.TEF_037, &s.TEF_038, &s.TEF_039};
        for (int i = 0; i < 7; ++i)
            if (!c[i]->trimmed().isEmpty())
                r << QStringLiteral("%1-000 = ").arg(33 + i, 3, 10, QLatin1Char('0')) + c[i]->trimmed();
    }
    if (op == QLatin1String("DOT"))
        linha("400-006", QStringLiteral("0"));
    if (!Dedicado && (cartao || op == QLatin1String("ADM") || op == QLatin1String("CNC"))) {
        // The program as its fiscal registration names it, and its maker.
        const tDadosPAF_ECF paf = ModuloExiste() ? MDIdentity->dDadosPAF_ECF : tDadosPAF_ECF{};
        // Without the data module the structure is empty, and the line is still sent with just
        // "v", because the name and version around it are blank. Both texts are cut at 40
        // characters.
        linha("701-000", (paf.PAF_NOMEPAF.trimmed() + QStringLiteral(" v") + paf.PAF_VERSAOPAF.trimmed()).left(40));
        linha("706-000", QStringLiteral("3"));
        linha("716-000", paf.PAF_RAZAOSOCIAL.trimmed().left(40));
    }
    linha("999-999", QStringLiteral("0"));
    return r;
}

// Turns an answer into the lines to print and sets Vias, the number of times the whole list is to
// be printed. Separate copies inside the list are divided by kMarcaVia, so callers have to handle
// that line and must not print it.
QStringList MontarComprovante(const QStringList &Resposta, bool ViaReduzida, int NumVias, int &Vias, bool Dedicado)
{
    if (Dedicado) {
        // Only the receipt lines; the customer's copy ends after line 028-001.
        QStringList texto;
        const int n = inteiro(Campo(Resposta, QStringLiteral("028-000")));
        const int primeira = inteiro(Campo(Resposta, QStringLiteral("028-001")));
        for (int i = 1; i <= n; ++i) {
            const QString v = Campo(Resposta, QStringLiteral("029-%1").arg(i, 3, 10, QLatin1Char('0'))).trimmed();
            // Drops the first and the last character, which are expected to be the quotes: "ABC"
            // in quotes has five characters and leaves the middle three. A line absent from the
            // answer stays as an empty line, so the count still holds.
            texto << v.mid(1, v.size() - 2);
            if (i == primeira && i < n)
                texto << kMarcaVia;
        }
        Vias = ViaReduzida ? 1 : std::max(1, NumVias);
        return texto;
    }
    // A receipt line loses the quotes around its text.
    auto secao = [&](const QString &contagem, const QString &prefixo) {
        QStringList l;
        const int n = inteiro(Campo(Resposta, contagem));
        for (int i = 1; i <= n; ++i) {
            const QString v = Campo(Resposta, prefixo + QStringLiteral("-%1").arg(i, 3, 10, QLatin1Char('0'))).trimmed();
            l << v.mid(1, v.size() - 2);
        }
        return l;
    };
    QStringList texto;
    const QStringList s1 = secao(QStringLiteral("710-000"), QStringLiteral("711"));
    // The 713 lines are read only if the full receipt is wanted and the shorter 711 lines did not
    // come; primeira below is then whichever of the two was found.
    const QStringList s2 = (!ViaReduzida && s1.isEmpty()) ? secao(QStringLiteral("712-000"), QStringLiteral("713")) : QStringList();
    const QStringList s3 = secao(QStringLiteral("714-000"), QStringLiteral("715"));
    const QStringList recibo = secao(QStringLiteral("028-000"), QStringLiteral("029"));
    const QStringList primeira = !s1.isEmpty() ? s1 : s2;
    // Three layouts result. With a first copy it is followed by the marker and by the 715 lines,
    // or by the 029 lines when there are none. With only 715 lines the 029 lines stand in for the
    // first copy. With neither, the 029 lines go alone and without a marker.
    if (!primeira.isEmpty()) {
        texto << primeira;
        if (s3.isEmpty()) {
            texto << kMarcaVia << recibo;
        } else {
            texto << kMarcaVia << s3;
        }
    } else if (!s3.isEmpty()) {
        // The marker comes first with nothing before it. A caller that starts after the marker,
        // because the coupon already shows the reduced copy, then prints exactly the 715 lines.
        if (ViaReduzida)
            texto << kMarcaVia << s3;
        else
            texto << recibo << kMarcaVia << s3;
    } else {
        texto << recibo;
    }
    // A text that already holds its separate copies is printed once; only the plain 029 receipt is
    // repeated. With NumVias 2, an answer of 029 lines alone gives 2, and one with 711 lines gives
    // 1.
    const bool temVias = ViaReduzida || !s1.isEmpty() || !s2.isEmpty() || !s3.isEmpty();
    Vias = temVias ? 1 : std::max(1, NumVias);
    return texto;
}

// Hands out the next number from the store's single TEFCONFIG row, so the terminals of a store
// share one sequence. The result is -1 when the database fails or the row cannot be updated within
// about 30 seconds.
int GerarIdentificaoTEF()
{
    TMDDatabase &db = *MDDatabase;
    const SqlParams loja{{"LOJ", MDIdentity->iLojaPadrao}};
    QElapsedTimer t;
    t.start();
    for (;;) {
        db.IniciarTransacao(TMDDatabase::ibtTEF);
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT TEF_ID FROM TEFCONFIG WHERE LOJ_CODIGO = :LOJ"), ds, TMDDatabase::ibtTEF, loja)
            != TMDDatabase::rsOk) {
            db.CancelarTransacao(TMDDatabase::ibtTEF);
            return -1;
        }
        // The first call for a store creates the row with 0, and the increment below turns it into
        // 1, so numbering starts at 1.
        if (ds->Eof()
            && db.ExecutarSQL(QStringLiteral("INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_ID, TEF_NUMVIAS) VALUES (:LOJ, 0, 2)"), 0,
                              TMDDatabase::ibtTEF, loja)
                   != TMDDatabase::rsOk) {
            db.CancelarTransacao(TMDDatabase::ibtTEF);
            return -1;
        }
        // The row stays locked from the increment to the commit: the terminals take turns.
        if (db.ExecutarSQL(QStringLiteral("UPDATE TEFCONFIG SET TEF_ID = COALESCE(TEF_ID, 0) + 1 WHERE LOJ_CODIGO = :LOJ"), 0,
                           TMDDatabase::ibtTEF, loja)
            == TMDDatabase::rsOk) {
            // The new value is read back in the same transaction, before the commit lets another
            // terminal increment it.
            int id = -1;
            if (db.Consultar(QStringLiteral("SELECT TEF_ID FROM TEFCONFIG WHERE LOJ_CODIGO = :LOJ"), ds, TMDDatabase::ibtTEF, loja)
                    == TMDDatabase::rsOk
                && !ds->Eof())
                id = int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger());
            db.ConfirmarTransacao(TMDDatabase::ibtTEF);
            return id;
        }
        // A failed update is taken as a row busy at another terminal: the transaction is given up,
        // which drops its snapshot, and the whole round starts again after 200 ms.
        db.CancelarTransacao(TMDDatabase::ibtTEF);
        if (t.elapsed() > 30000)
            return -1;
        esperar(200);
    }
}

bool AlterarFinalizadorOperacao(int TEF_ID, int FIN_CODIGO)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE TEFOPERACAO SET FIN_CODIGO = :FIN WHERE LOJ_CODIGO = :LOJ AND TEF_ID = :ID"), 3,
                                   TMDDatabase::ibtTEF, {{"FIN", FIN_CODIGO}, {"LOJ", MDIdentity->iLojaPadrao}, {"ID", TEF_ID}})
           == TMDDatabase::rsOk;
}

// Condicao is an SQL fragment over T and its values come as named parameters, integers as numbers
// and anything else as text. False means the query failed; finding nothing returns true with
// TEF_ID 0, so a caller has to test both.
bool DadosOperacaoTEF(const QString &Condicao, const QList<QPair<QString, QVariant>> &Parametros, tDadosTEF &d)
{
    SqlParams p;
    for (const auto &par : Parametros) {
        if (par.second.typeId() == QMetaType::Int)
            p.push_back({par.first, par.second.toInt()});
        else
            p.push_back({par.first, par.second.toString()});
    }
    // The payment description depends on the terminal, so this terminal's code is added to the
    // caller's parameters. The left join keeps the operation when no description exists.
    p.push_back({QStringLiteral("PDVF"), MDIdentity->iPDV_CODIGO});
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT T.*, F.ECF_DESCRICAO FROM TEFOPERACAO T LEFT JOIN CADFINALIZADORECF F ON "
                                             "F.LOJ_CODIGO = T.LOJ_CODIGO AND F.FIN_CODIGO = T.FIN_CODIGO AND F.PDV_CODIGO = :PDVF ")
                                  + (Condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + Condicao)
                                  + QStringLiteral(" ORDER BY T.LOJ_CODIGO, T.TEF_ID"),
                              ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    // Only the numbers are cleared. When no row is found the text fields keep what d held before,
    // so they must not be read unless TEF_ID is non-zero.
    d.LOJ_CODIGO = d.TEF_ID = d.PDV_CODIGO = d.VEN_CONTROLE = 0;
    if (ds->Eof()) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        return true;
    }
    // Each row overwrites the one before, so with several matches d ends as the last in order, the
    // highest TEF_ID. FuTEF depends on this: a CNF or NCN settles the newest open operation first.
    while (!ds->Eof()) {
        auto s = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString(); };
        d.LOJ_CODIGO = int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
        d.TEF_ID = int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger());
        d.PDV_CODIGO = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        d.CAI_DATA = QDateTime(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), QTime());
        d.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        d.FIN_CODIGO = int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
        d.TEF_ABERTA = s("TEF_ABERTA");
        d.ECF_DESCRICAO = s("ECF_DESCRICAO");
        d.TEF_REDE = s("TEF_REDE");
        d.TEF_000 = s("TEF_000");
        d.TEF_002 = s("TEF_002");
        d.TEF_003 = s("TEF_003");
        d.TEF_005 = s("TEF_005");
        d.TEF_006 = s("TEF_006");
        d.TEF_007 = s("TEF_007");
        d.TEF_008 = s("TEF_008");
        d.TEF_010 = s("TEF_010");
        d.TEF_012 = s("TEF_012");
        d.TEF_013 = s("TEF_013");
        d.TEF_018 = s("TEF_018");
        d.TEF_022 = s("TEF_022");
        d.TEF_023 = s("TEF_023");
        d.TEF_027 = s("TEF_027");
        d.TEF_033 = s("TEF_033");
        d.TEF_034 = s("TEF_034");
        d.TEF_035 = s("TEF_035");
        d.TEF_036 = s("TEF_036");
        d.TEF_037 = s("TEF_037");
        d.TEF_038 = s("TEF_038");
        d.TEF_039 = s("TEF_039");
        d.TEF_200 = s("TEF_200");
        d.TEF_ARQUIVO_COPIA = s("TEF_ARQUIVO_COPIA");
        d.TEF_IMPRIMIR = s("TEF_IMPRIMIR");
        ds->Next();
    }
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return true;
}

// Asks by running a whole FuTEF exchange with ATV, which counts as active once the request is
// acknowledged. The dedicated client is not asked; for it the acknowledgement of the real request
// decides.
bool FuTEFAtivo(const QString &Rede)
{
    if (MDIdentity->bTEF_DEDICADO)
        return true;
    RetornoTEF r;
    return FuTEF(QStringLiteral("ATV"), Currency(), 0, 0, Rede, r);
}

// Rede is written only when something is pending and then comes from the oldest open operation.
// Confirmations waiting to be sent again do not count. A query that fails gives false as well.
bool FuTEFTransacaoPendente(QString &Rede)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TEF_REDE FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND "
                                             "TEF_ABERTA = 'S' AND TEF_000 <> 'NCN' AND TEF_000 <> 'CNF' ORDER BY TEF_ID"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    const bool ha = !ds->Eof();
    if (ha)
        Rede = ds->FieldByName(QStringLiteral("TEF_REDE")).asString().trimmed();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return ha;
}

void FuTEFMensagemVendaEfetivada()
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("A última venda foi efetivada. Se necessário, faça reimpressão do comprovante do TEF "
                                                  "através do seu módulo Administrativo."));
}

namespace {

// An administrative or cancellation receipt, printed and confirmed at once: on the receipt printer
// of a terminal that issues NFC-e, on the fiscal printer otherwise; a terminal with neither
// confirms it unprinted (it can be reprinted from the management program).
bool imprimirComprovantesAgora(const QStringList &resposta)
{
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    if (nfce && TemImpressoraComprovante())
        return FuTEFImprimirNaoFiscal(resposta, false);
    if (nfce || MDIdentity->iECF <= 0)
        return FuTEF_CNF_NCN(QStringLiteral("CNF"));
    return FuTEFImprimir(resposta, false);
}

} // namespace

// Takes one operation from request to stored outcome. ATV, CNF and NCN end at the acknowledgement;
// the others also wait for an answer, store it and, where due, print it. True needs an approved
// answer and, if a receipt was printed here, its success. r.Comprovante tells the caller of a
// charge or cancellation that an open operation still needs its receipt and a CNF. The function
// calls itself, through FuTEFAtivo for the ATV check and through FuTEF_CNF_NCN to undo or confirm.
bool FuTEF(const QString &Operacao, Currency Valor, int VEN_CONTROLE, int FIN_CODIGO, const QString &RedeDada, RetornoTEF &r,
           int IdentificacaoCNC)
{
    TMDInput &entrada = *MDInput;
    const QString op = Operacao.toUpper();
    static const QStringList validas{QStringLiteral("ATV"), QStringLiteral("ADM"), QStringLiteral("CHQ"), QStringLiteral("CRT"),
                                     QStringLiteral("CNC"), QStringLiteral("CNF"), QStringLiteral("NCN"), QStringLiteral("PAG"),
                                     QStringLiteral("DOT")};
    r.Valor = Valor;
    r.Comprovante = false;
    if (!validas.contains(op)) {
        entrada.DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Operação TEF inválida."));
        return false;
    }
    const bool dedicado = MDIdentity->bTEF_DEDICADO;
    const bool confirmacao = op == QLatin1String("CNF") || op == QLatin1String("NCN");
    // Dedicated mode: a confirmation the client never took goes first.
    if (dedicado && !confirmacao && op != QLatin1String("ATV") && !reenviarConfirmacoes()) {
        entrada.DesbloquearTecladoMouse();
        return false;
    }
    QString rede = RedeDada;
    tDadosTEF alvo;
    const int loja = MDIdentity->iLojaPadrao, pdv = MDIdentity->iPDV_CODIGO;
    // These three act on a stored operation, and its network replaces RedeDada. A cancellation
    // names its target by id; a confirmation names none and gets the last open row, so repeated
    // calls work back from the newest to the oldest.
    if (confirmacao || op == QLatin1String("CNC")) {
        // (a confirmation kept to be sent again is not an operation to confirm)
        const bool ok = confirmacao
                            ? DadosOperacaoTEF(QStringLiteral("T.LOJ_CODIGO = :L AND T.PDV_CODIGO = :P AND T.TEF_ABERTA = 'S' "
                                                              "AND T.TEF_000 NOT IN ('CNF', 'NCN')"),
                                               {{QStringLiteral("L"), loja}, {QStringLiteral("P"), pdv}}, alvo)
                            : DadosOperacaoTEF(QStringLiteral("T.LOJ_CODIGO = :L AND T.TEF_ID = :I"),
                                               {{QStringLiteral("L"), loja}, {QStringLiteral("I"), IdentificacaoCNC}}, alvo);
        // A failed query and a search that found nothing both end here, with no request written.
        if (!ok || alvo.TEF_ID == 0) {
            entrada.DesbloquearTecladoMouse();
            return false;
        }
        rede = alvo.TEF_REDE.trimmed();
    }
    // ATV is excluded because FuTEFAtivo itself sends ATV; without the test the two would call
    // each other without end. The operator has already been told by that inner call.
    if (!dedicado && op != QLatin1String("ATV") && !FuTEFAtivo(rede))
        return false;
    if (!dedicado && op != QLatin1String("ATV") && !confirmacao) {
        QList<int> abertas;
        if (!operacoesAbertas(abertas))
            return false;
        // At most one operation is open: an earlier one left open is undone first.
        if (!abertas.isEmpty() && !FuTEF_CNF_NCN(QStringLiteral("NCN"))) {
            entrada.DesbloquearTecladoMouse();
            return false;
        }
    }
    // Taken after the inner ATV and NCN calls, which use numbers of their own. This operation
    // therefore gets a higher one, and the order by TEF_ID follows the order of the requests;
    // numbers spent on ATV appear as gaps.
    r.Identificacao = GerarIdentificaoTEF();
    QString COO;
    if (op == QLatin1String("CRT") || op == QLatin1String("CHQ")) {
        // An NFC-e terminal has no fiscal printer to give a coupon number, so COO starts empty
        // there. A cheque is sent with the number as read; a card goes on through
        // CupomRequisicaoCartao.
        const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
        if (!nfce)
            (void)Untecf::NumeroCupom(MDIdentity->iECF, COO);
        if (op == QLatin1String("CRT")) {
            // Without a loaded sale the structure keeps its defaults. VEN_COO is read only if the
            // data set has that column.
            VendaRequisicaoTEF venda;
            if (MD.exists() && MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()) {
                venda.VEN_TIPOVENDA = int(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
                if (MDVenda->cdsVenda.hasField(QStringLiteral("VEN_COO")))
                    venda.VEN_COO = MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_COO")).asString();
            }
            const bool daruma = Untecf::EcfMarca(MDIdentity->iECF) == QLatin1String("D") && MDIdentity->dDadosECF.ECF_MFD;
            COO = CupomRequisicaoCartao(venda, nfce, MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S"),
                                        daruma, COO);
        }
    }
    // For a charge alvo is still blank; MontarRequisicao reads it only for confirmations and
    // cancellations.
    const QStringList requisicao = MontarRequisicao(op, r.Identificacao, Valor, COO, alvo, dedicado);
    QString pastaReq, pastaResp;
    (void)PastasRede(rede, pastaReq, pastaResp);
    // The intent goes first: a fall from here on is settled at the next start.
    if (op != QLatin1String("ATV") && !gravarIntencao(r.Identificacao, op, rede, alvo.TEF_ID, VEN_CONTROLE))
        return false;
    // Dedicated mode: a confirmation or undo of an operation without NSU is not sent unless a
    // charge is open; the operation is settled here all the same.
    const bool enviar = !(dedicado && confirmacao && inteiro(alvo.TEF_012) == 0 && !primeiraAbertaCobranca());
    // The waiting box: the dedicated client's for every code, the management program's only while
    // it is asked whether it is active.
    const bool aguarde = dedicado || op == QLatin1String("ATV");
    const QString textoAguarde = dedicado ? kAguardaSiTef : kAguardaGP;
    // One pass is one sending, always with the same text and id. An acknowledgement leaves the
    // loop. Without one, a dedicated confirmation is stored for later, any other request that is
    // not a confirmation fails, and a confirmation to the management program goes round again
    // without limit, since giving up would leave the charge neither confirmed nor undone.
    for (; enviar;) {
        entrada.BloquearTecladoMouse();
        log((op == QLatin1String("CRT") || op == QLatin1String("CHQ")
                 ? QStringLiteral("FuTEF: VEN_CONTROLE = ") + QString::number(VEN_CONTROLE) + QStringLiteral("\r\n")
                 : QStringLiteral("FuTEF: \r\n"))
            + requisicao.join(QStringLiteral("\r\n")));
        escreverRequisicao(pastaReq, requisicao);
        if (op != QLatin1String("ATV"))
            PontoQueda::Marcar("tef.requisicao");
        if (aguarde)
            Untfuncoes::Mensagem(kAtencao, textoAguarde, false, false);
        const bool reconhecido = esperarReconhecimento(pastaResp);
        // Given back before any message, because the operator has to be able to close it.
        entrada.DesbloquearTecladoMouse();
        if (reconhecido)
            break;
        log(QStringLiteral("FuTEF: Não obteve resposta do TEF."));
        if (dedicado && confirmacao) {
            // Kept to be sent again before the next request; its operation is settled now.
            if (aguarde)
                fecharAguarde();
            r.Comprovante = false;
            // The request is taken back first, so the client cannot pick it up late and then get
            // it a second time from the resend.
            apagarArquivo(pastaReq, QStringLiteral("IntPos.001"));
            apagarArquivo(pastaReq, QStringLiteral("IntPos.tmp"));
            ApagarArquivoRetornoTEF(pastaResp);
            // Has to come before guardarParaReenvio, which writes the kept request under this same
            // name.
            QFile::remove(PastaBackup() + QStringLiteral("INTPOS.001"));
            if (!guardarParaReenvio(op, r, alvo, VEN_CONTROLE, FIN_CODIGO, rede, requisicao))
                return false;
            return true;
        }
        if (aguarde)
            fecharAguarde();
        Untfuncoes::Mensagem(kAtencao, mensagemInativo(rede));
        if (op != QLatin1String("ATV"))
            ApagarArquivoRetornoTEF(pastaResp);
        // The caller is told the request failed, so its intent must not be left for the next start
        // to work on. ATV never wrote one.
        if (!confirmacao) {
            if (op != QLatin1String("ATV") && !apagarIntencao(r.Identificacao))
                return false;
            return false;
        }
        // a confirmation or undo is sent again until the program takes it
    }
    // For these the acknowledgement is the whole reply; no IntPos.001 is awaited. The same path is
    // taken when enviar was false and nothing was sent, so the tables are settled either way.
    if (op == QLatin1String("ATV") || confirmacao) {
        if (aguarde && enviar)
            fecharAguarde();
        ApagarArquivoRetornoTEF(pastaResp);
        if (confirmacao) {
            PontoQueda::Marcar("tef.confirmacao");
            r.Comprovante = false;
            QFile::remove(PastaBackup() + QStringLiteral("INTPOS.001"));
        }
        if (op == QLatin1String("NCN")) {
            QString texto = QStringLiteral("Rede: ") + alvo.TEF_010.trimmed() + QStringLiteral("\r");
            if (inteiro(alvo.TEF_012) != 0)
                texto += QStringLiteral("NSU: ") + alvo.TEF_012.trimmed() + QStringLiteral("\r");
            if (!alvo.TEF_003.trimmed().isEmpty())
                texto += QStringLiteral("Valor: ") + deCentavos(alvo.TEF_003).format(QStringLiteral("#,###,##0.00")) + QStringLiteral("\r");
            // An undone operation leaves no row at all, while a confirmed one keeps its row,
            // closed with 'N'. The message text was built from alvo, which stays in memory after
            // the delete.
            if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM TEFOPERACAO WHERE LOJ_CODIGO = :L AND TEF_ID = :I"), 3,
                                        TMDDatabase::ibtTEF, {{"L", alvo.LOJ_CODIGO}, {"I", alvo.TEF_ID}})
                != TMDDatabase::rsOk)
                return false;
            // An undone cancellation leaves its operation charged, free to be cancelled again.
            if (alvo.TEF_000.trimmed() == QLatin1String("CNC") && !marcarCancelamento(alvo.TEF_ID, false))
                return false;
            if (!apagarIntencao(r.Identificacao))
                return false;
            // The operator is told only of an undo that was really sent, and only with the
            // management program.
            if (enviar && !dedicado)
                Untfuncoes::Mensagem(QStringLiteral("ÚLTIMA TRANSAÇÃO TEF CANCELADA"), texto);
            if (MDIdentity->iECF > 0)
                Untecf::FecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
        } else if (op == QLatin1String("CNF")) {
            // The intent is deleted only if the row was closed. If the update fails, both stay and
            // the next start finds the operation still open.
            if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE TEFOPERACAO SET TEF_ABERTA = 'N' WHERE LOJ_CODIGO = :L AND TEF_ID = :I"), 3,
                                        TMDDatabase::ibtTEF, {{"L", alvo.LOJ_CODIGO}, {"I", alvo.TEF_ID}})
                    != TMDDatabase::rsOk
                || !apagarIntencao(r.Identificacao))
                return false;
        }
        return true;
    }
    // The answer: no time limit, an answer to another request is thrown away. The program steps
    // aside (minimised) for the management program meanwhile, and comes back as it was.
    Untfuncoes::AtualizarTela();
    // Held in an optional so that reset() can bring the screens back before the messages and the
    // printing below, not only when the function ends.
    std::optional<Untfuncoes::ProgramaMinimizado> minimizado;
    minimizado.emplace();
    // The second pause lets the writer finish the file, and one that cannot be opened yet is tried
    // again. With request 52 under way, a file whose 001-000 is 51 is deleted with the rest of the
    // folder and the wait goes on.
    for (;;) {
        esperar(kPassoMs);
        const QString f = arquivoNaPasta(pastaResp, QStringLiteral("IntPos.001"));
        if (f.isEmpty())
            continue;
        esperar(kPassoMs);
        QStringList linhas;
        if (!lerLinhas(f, linhas))
            continue;
        if (inteiro(Campo(linhas, QStringLiteral("001-000"))) == r.Identificacao) {
            r.Resposta = linhas;
            break;
        }
        ApagarArquivoRetornoTEF(pastaResp);
    }
    if (aguarde)
        fecharAguarde();
    // This copy covers the time until the row is stored: after a fall AcertarPendentesTEF looks
    // here for the answer to an intent still in the table. A failed write is only logged, since
    // the operation can still go on.
    QDir().mkpath(PastaBackup());
    (void)gravarLinhas(PastaBackup() + QStringLiteral("INTPOS.001"), r.Resposta);
    log(QStringLiteral("FuTEF: arquivo retorno:\r\n") + paraLog(r.Resposta));
    minimizado.reset(); // the sale screens shown again
    Untfuncoes::AtualizarTela();
    PontoQueda::Marcar("tef.resposta");
    const bool aprovada = aprovadaResposta(r.Resposta, rede);
    // An approved card or cheque without receipt lines is kept open all the same: it must be
    // confirmed after the coupon like any other, or the program undoes a payment the sale kept.
    const bool cartao = op == QLatin1String("CRT") || op == QLatin1String("CHQ");
    if (inteiro(Campo(r.Resposta, QStringLiteral("028-000"))) > 0 || (cartao && aprovada)) {
        // True whenever the row is stored open, so also for an approved charge with nothing to
        // print: the caller must still run the printing function, which skips the empty receipt
        // and sends the confirmation.
        r.Comprovante = true;
        // Dedicated mode: each answer with receipt lines keeps a copy its receipt is printed from.
        QString copia;
        // A charge without lines has nothing to copy. Its row then names no copy, as it does when
        // the copy could not be written.
        if (dedicado && inteiro(Campo(r.Resposta, QStringLiteral("028-000"))) > 0) {
            copia = copiarRespostaTEMP(r.Resposta); // the answer itself goes once the operation is stored
        }
        if (!GravarOperacaoTEF(r.Identificacao, op, QStringLiteral("S"), VEN_CONTROLE, FIN_CODIGO, rede, r.Resposta, COO, QStringLiteral("S"),
                               copia))
            return false;
    } else if (op == QLatin1String("ADM") || op == QLatin1String("CNC")) {
        // Nothing to print also means nothing to confirm here, so the row is stored already closed
        // and serves as a record. A declined charge without receipt lines leaves no row.
        if (!GravarOperacaoTEF(r.Identificacao, op, QStringLiteral("N"), VEN_CONTROLE, FIN_CODIGO, rede, r.Resposta, COO, QStringLiteral("N")))
            return false;
    }
    // The charge carries this request's id since gravarIntencao. An approved answer makes the mark
    // final, a declined one frees the charge for another request.
    if (op == QLatin1String("CNC") && !marcarCancelamento(r.Identificacao, aprovada))
        return false;
    // Deleted only now that the operation is stored and the cancellation marked. A stop before
    // this point leaves the intent, from which the next start finishes the work.
    if (!apagarIntencao(r.Identificacao))
        return false;
    PontoQueda::Marcar("tef.gravada");
    // Stays true when nothing is printed here. Charges wait for their coupon, and cancellation
    // receipts are printed by FuTEF_CNC, so only the other operations print and confirm at this
    // point.
    bool imprimiu = true;
    if (r.Comprovante && op != QLatin1String("CRT") && op != QLatin1String("CHQ") && op != QLatin1String("CNC"))
        imprimiu = imprimirComprovantesAgora(r.Resposta);
    // The program may approve an amount other than the one asked. With 100.00 asked and 003-000
    // holding 9500, r.Valor becomes 95.00; when they agree it keeps Valor. The dedicated client
    // reports part of the total in 200-000, so 100,00 there plus 20,00 compares as 120.00.
    if ((op == QLatin1String("CRT") || op == QLatin1String("CHQ")) && !Campo(r.Resposta, QStringLiteral("003-000")).trimmed().isEmpty()) {
        const Currency aprovado = deCentavos(Campo(r.Resposta, QStringLiteral("003-000")))
                                  + (dedicado ? deCentavos(Campo(r.Resposta, QStringLiteral("200-000"))) : Currency());
        if (!dedicado)
            r.Valor2 = deCentavos(Campo(r.Resposta, QStringLiteral("709-000")));
        if (Valor.roundTo(2, Currency::Rounding::HalfUp) != aprovado)
            r.Valor = aprovado;
    }
    if (aprovada && op == QLatin1String("DOT")) {
        // The message line is removed from the answer before the code below reads it, so an
        // approved operation of this kind shows no message.
        r.DadosCartao = Campo(r.Resposta, QStringLiteral("772-041"));
        r.Resposta.removeIf([](const QString &l) { return l.startsWith(QLatin1String("030-000 ")); });
    }
    // With a receipt, the same message is shown by montar while it prints, so it is shown here
    // only when there is none.
    if (!r.Comprovante) {
        const QString msg = Campo(r.Resposta, QStringLiteral("030-000")).trimmed();
        if (!msg.isEmpty())
            Untfuncoes::Mensagem(kAtencao, msg);
    }
    // The folder is emptied at the very end; the backup copy stays until another operation
    // replaces or removes it.
    ApagarArquivoRetornoTEF(pastaResp);
    return aprovada && imprimiu;
}

// Chooses the coupon number a card request carries. Sale type 3, and type 4 when the card is
// charged at once, get the number of the coupon still to come; the others get the sale's own
// number, or the printer's when the sale has none.
QString CupomRequisicaoCartao(const VendaRequisicaoTEF &Venda, bool NFCe, bool CartaoImediato, bool DarumaMFD,
                              const QString &NumeroImpressora)
{
    const bool proximo = Venda.VEN_TIPOVENDA == 3 || (Venda.VEN_TIPOVENDA == 4 && CartaoImediato);
    if (proximo) {
        if (NFCe)
            return QStringLiteral("000001");
        if (DarumaMFD)
            return NumeroImpressora;
        // The next number is the printer's plus one in six digits: 000122 gives 000123. A number
        // that cannot be read counts as 0 and gives 000001.
        bool ok = false;
        const qint64 atual = NumeroImpressora.trimmed().toLongLong(&ok);
        return QString::number((ok ? atual : 0) + 1).rightJustified(6, QLatin1Char('0'));
    }
    if (!Venda.VEN_COO.trimmed().isEmpty())
        return Venda.VEN_COO.trimmed();
    return NumeroImpressora;
}

void AvisarTransacaoNaoEfetuada()
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Transação não efetuada. Favor reter o cupom."));
    if (MDIdentity->iECF > 0)
        Untecf::FecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
}

// Settles all open operations with one code. The ids serve to count the rounds and to check what
// is left; FuTEF itself picks the newest open row each time, so for 5, 6 and 7 the first call
// settles 7. A failed call is repeated as long as the id of the round is still open.
bool FuTEF_CNF_NCN(const QString &Operacao)
{
    QList<int> ids;
    if (!operacoesAbertas(ids))
        return false;
    bool resultado = false;
    for (int i = 0; i < ids.size(); ++i) {
        RetornoTEF r;
        do {
            resultado = FuTEF(Operacao, Currency(), 0, 0, QString(), r);
        } while (!resultado && [&] {
            // A row someone else settled meanwhile ends the loop.
            QList<int> restantes;
            return operacoesAbertas(restantes) && restantes.contains(ids[i]);
        }());
    }
    // The result is that of the last call, and false when nothing was open to begin with.
    return resultado;
}

bool VendaFinalizadaComTEF(int LOJ_CODIGO, int VEN_CONTROLE)
{
    // The table depends on the kind of card integration: the file exchange keeps its operations in
    // TEFOPERACAO, the two others in VENDAFINALTEF. With none of them set the answer is no,
    // without a query.
    const TMDIdentity &d = *MDIdentity;
    QString tabela;
    if (d.sTEF_GP == QLatin1String("S"))
        tabela = QStringLiteral("TEFOPERACAO");
    else if (d.sTEF_DTEF == QLatin1String("S") || d.sTEF_SITEF == QLatin1String("S"))
        tabela = QStringLiteral("VENDAFINALTEF");
    else
        return false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN").arg(tabela),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"DATA", d.dCAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    const bool ha = ds->Field(0).asInteger() > 0;
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return ha;
}

// Cancels a sale's charges one at a time, from the oldest, each with its own CNC request, receipt
// and confirmation. It stops at the first that fails. A sale without charges gives true, so its
// cancellation can go on.
bool FuTEF_CNC(const QString &Operacao, int VEN_CONTROLE)
{
    if (Operacao.toUpper() != QLatin1String("CNC")) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Operação diferente CNC passada como parâmetro."));
        return false;
    }
    // The sale's charges (not the confirmations, undos and cancellations themselves).
    struct Operacao_
    {
        int id;
        QString cancelamento;
    };
    // Read into a list first, since each pass of the loop below runs whole exchanges that use the
    // database themselves.
    QList<Operacao_> ops;
    {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT TEF_ID, TEF_CANCELAMENTO FROM TEFOPERACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VEN_CONTROLE = :VEN AND TEF_000 NOT IN ('CNC', 'CNF', 'NCN') ORDER BY TEF_ID"),
                                  ds, TMDDatabase::ibtAuxiliar,
                                  {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", MDIdentity->dCAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk)
            return false;
        for (; !ds->Eof(); ds->Next())
            ops.append({int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger()),
                        ds->FieldByName(QStringLiteral("TEF_CANCELAMENTO")).asString().trimmed()});
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    // Charges cancelled in an earlier call are marked 'S' and passed over, so calling again after
    // a failure resumes at the charge that stopped it.
    for (const Operacao_ &o : ops) {
        if (o.cancelamento == QLatin1String("S"))
            continue; // cancelled before: never asked twice
        // A mark other than 'S' means a cancellation was asked and its outcome is not recorded.
        // Asking again could cancel the charge twice, so the call is refused until that one is
        // settled.
        if (!o.cancelamento.isEmpty()) {
            MDInput->DesbloquearTecladoMouse();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cancelamento de uma transação TEF desta venda ainda não foi concluído. "
                                                          "Confira-o no módulo administrativo do TEF."));
            return false;
        }
        RetornoTEF r;
        if (!FuTEF(QStringLiteral("CNC"), Currency(), VEN_CONTROLE, 0, QString(), r, o.id)) {
            (void)FuTEF_CNF_NCN(QStringLiteral("NCN")); // an open cancellation of this sale is undone
            return false;
        }
        PontoQueda::Marcar("tef.cancelamento");
        // Each cancellation's receipt is printed and confirmed before the next one goes: the
        // management program takes one open transaction at a time.
        if (!r.Comprovante)
            continue;
        // True means printed and also confirmed, as the printing functions send the CNF
        // themselves. Where nothing can be printed the helper sends it directly.
        const bool ok = imprimirComprovantesAgora(r.Resposta);
        if (!ok) {
            MDInput->DesbloquearTecladoMouse();
            if (MDIdentity->bTEF_DEDICADO) {
                AvisarTransacaoNaoEfetuada();
            } else {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda não foi cancelada, pois não foi possível cancelar a operação TEF."));
            }
            return false;
        }
    }
    return true;
}

namespace {

// What both receipt printings share for one call: the retry rule, the operator's message box and
// the time the first operation began.
class ImpressaoComprovantes
{
public:
    // The flag allows the automatic retries; the fiscal printing passes true, the receipt printer
    // false. The clock starts with the object, and terminar measures the minimum display time from
    // there.
    explicit ImpressaoComprovantes(bool recuperacaoECF) : m_recuperacaoECF(recuperacaoECF) { m_inicio.start(); }

    struct Comprovante
    {
        tDadosTEF d;
        QStringList texto;
        int vias = 1;
    };
    // One operation's receipt, input blocked while it prints: its row re-read, its text and copies;
    // none, the call ended (input given back), when the row disappeared.
    std::optional<Comprovante> montar(int id, const QStringList &resposta, bool viaReduzida)
    {
        MDInput->BloquearTecladoMouse();
        Comprovante c;
        tDadosTEF &d = c.d;
        if (!DadosOperacaoTEF(QStringLiteral("T.LOJ_CODIGO = :L AND T.TEF_ID = :I"),
                              {{QStringLiteral("L"), MDIdentity->iLojaPadrao}, {QStringLiteral("I"), id}}, d)
            || d.TEF_ID == 0) {
            MDInput->DesbloquearTecladoMouse();
            terminar();
            return std::nullopt;
        }
        // An empty text is not a failure: the caller skips that operation and still confirms it,
        // whereas an absent result ends the call.
        const QStringList r = respostaDaOperacao(d, resposta);
        c.texto = MontarComprovante(r, viaReduzida, MDIdentity->iTEF_NUMVIAS, c.vias, MDIdentity->bTEF_DEDICADO);
        // The program's message stays on screen while the receipt prints.
        const QString msg = Campo(r, QStringLiteral("030-000")).trimmed();
        // Remembered so that terminar knows there is a box to close. Without a message it returns
        // at once and the operator does not wait the five seconds.
        if (!msg.isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO, Processando..."), msg, false, false);
            m_mensagem = true;
        }
        return c;
    }

    // After a failed step: true to try again (after the pause), false when the operator gave up.
    bool tentarDeNovo(const QString &passo)
    {
        MDInput->DesbloquearTecladoMouse();
        // Without a question there are at most two automatic attempts: the counter goes 0, 1, 2,
        // and the third failure asks. The question comes at once in the gb_SISTHMLGTEF setting,
        // for the receipt printer, and when bECFRestaurouErro is not set. The counter lives as
        // long as the call, so it does not start over after an answer.
        const bool perguntar = MDConfigFiscal->gb_SISTHMLGTEF || m_automaticas > 1 || !m_recuperacaoECF || !MDIdentity->bECFRestaurouErro;
        if (perguntar) {
            const bool sim = Untfuncoes::Confirmar(QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
            log(QStringLiteral("FuTEFImprimir: não foi possível ") + passo
                + QStringLiteral(". \"Impressora não responde, tentar imprimir novamente?\" >> ") + (sim ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
            if (!sim)
                return false;
        } else {
            ++m_automaticas;
            log(QStringLiteral("FuTEFImprimir: não foi possível ") + passo + QStringLiteral(". >> INICIAR TENTATIVA AUTOMÁTICA PELO SISTEMA"));
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, vai iniciar uma nova tentativa de impressão..."), false, false);
        }
        MDInput->BloquearTecladoMouse();
        esperar(8000);
        return true;
    }

    // The end of the call: the message box closed, shown for at least five seconds when the
    // program sent one.
    void terminar()
    {
        if (!m_mensagem)
            return;
        // Waits in steps of a second with the events running, so the box stays painted.
        while (m_inicio.elapsed() <= 5000)
            esperar(1000);
        fecharAguarde();
    }

private:
    bool m_recuperacaoECF;
    bool m_mensagem = false;
    int m_automaticas = 0;
    QElapsedTimer m_inicio;
};

// The step between the printed receipts and their confirmation: true when there is none.
bool armazenar(const std::function<bool()> &antesDeConfirmar)
{
    if (!antesDeConfirmar || antesDeConfirmar())
        return true;
    log(QStringLiteral("FuTEFImprimir: a venda não foi gravada; as operações são desfeitas."));
    return false;
}

// The receipts printed: what the operations pay for is stored first, so that a card is never
// confirmed without it; a store that fails undoes the card instead. The copies go either way.
bool armazenarEConfirmar(const std::function<bool()> &antesDeConfirmar, ImpressaoComprovantes &imp)
{
    const bool armazenado = armazenar(antesDeConfirmar);
    const bool ok = FuTEF_CNF_NCN(armazenado ? QStringLiteral("CNF") : QStringLiteral("NCN"));
    // Only a confirmation that was not taken is reported here; armazenar has already logged a
    // failed store. The result needs both, so an undo that worked still returns false and the sale
    // is not taken as paid.
    if (armazenado && !ok)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi confirmado. (CNF)"));
    apagarCopiasImpressas();
    imp.terminar();
    return armazenado && ok;
}

// Dedicated mode: the promissory-note title leaves every copy but the last.
QString semNotaPromissoria(const QString &linha)
{
    QString l = linha;
    // The title is 16 characters long and is replaced by as many blanks, so the rest of the line
    // keeps its columns.
    return l.replace(QStringLiteral("NOTA PROMISSORIA"), QString(16, QLatin1Char(' ')));
}

void ImpEspacamentoNaoFiscal(int &linha, ArquivoImpressao &F)
{
    // A setting of zero still leaves one empty line before the cut.
    for (int k = 0; k < std::max(1, MDIdentity->iTEF_QTDELINHAESPACAMENTO); ++k)
        Untfuncoes::Say(linha + 1, 0, linha, F, QString());
}

} // namespace

// Prints the receipts of all open operations on the fiscal printer and settles them. Charges first
// go into receipts bound to the coupon, one for each operation; other operations, and any retry
// once a bound receipt was tried, go into a single management report. Every attempt starts again
// from the first operation, and the CNF goes only after an attempt without failure. True can also
// mean the operator gave up while the sale stands.
bool FuTEFImprimir(const QStringList &Resposta, bool ViaReduzida, const std::function<bool()> &AntesDeConfirmar)
{
    QList<int> ids;
    if (!operacoesAbertas(ids) || ids.isEmpty())
        return false;
    const int ecf = MDIdentity->iECF;
    const bool dedicado = MDIdentity->bTEF_DEDICADO, apenasCliente = MDIdentity->bTEF_IMPAPENASVIACLIENTE;
    // MFD printers take ten lines, padded to the columns, in one command.
    const bool juntar = MDIdentity->dDadosECF.ECF_MFD && QList<int>{1, 2, 7, 8}.contains(ecf);
    const int colunas = std::max(1, Untecf::QuantidadeColunas(ecf));
    ImpressaoComprovantes imp(true);
    bool relatorio = false, abriuVinculado = false;
    QString COO;
    for (;;) {
        bool falhou = false;
        QString passo;
        {
            // The first open operation decides for the whole attempt. Once relatorio is true it
            // stays so, because a coupon whose bound receipt was already tried is not used for it
            // again.
            tDadosTEF d;
            if (!DadosOperacaoTEF(QStringLiteral("T.LOJ_CODIGO = :L AND T.TEF_ID = :I"),
                                  {{QStringLiteral("L"), MDIdentity->iLojaPadrao}, {QStringLiteral("I"), ids.first()}}, d))
                return false;
            relatorio = relatorio || abriuVinculado || (d.TEF_000 != QLatin1String("CRT") && d.TEF_000 != QLatin1String("CHQ"));
        }
        MDInput->BloquearTecladoMouse();
        QElapsedTimer relAberto;
        if (relatorio) {
            // Closes whatever an earlier attempt or another program step left open, as the report
            // needs the printer free. The clock started here is used for the long administrative
            // receipts.
            Untecf::FecharCupomNFV(ecf, QStringLiteral("RG"));
            relAberto.start();
            if (!Untecf::AbrirRelGerencial(ecf)) {
                falhou = true;
                passo = QStringLiteral("abrir o Relatório Gerencial");
            }
        }
        const QString passoLinha = relatorio ? QStringLiteral("imprimir linha do Relatório Gerencial")
                                             : QStringLiteral("imprimir linha do Cupom Não Fiscal Vinculado");
        const QString passoEspaco = relatorio ? QStringLiteral("imprimir espaçamento entre vias no Relatório Gerencial")
                                              : QStringLiteral("imprimir espaçamento entre vias no Cupom Não Fiscal Vinculado");
        auto enviar = [&](const QString &l) { return relatorio ? Untecf::ImprTextoRelGerencial(ecf, l) : Untecf::ImprimirTextoNF(ecf, l); };
        for (int i = 0; i < ids.size() && !falhou; ++i) {
            const std::optional<ImpressaoComprovantes::Comprovante> c = imp.montar(ids[i], Resposta, ViaReduzida);
            if (!c)
                return false;
            const auto &[d, texto, vias] = *c;
            if (texto.isEmpty())
                continue; // approved without receipt lines: nothing to print, confirmed below
            if (relatorio) {
                if (!enviar(QStringLiteral(" "))) {
                    falhou = true;
                    passo = passoLinha;
                    break;
                }
            } else {
                // The coupon's footer already holds the customer's only copy.
                if (i == 0 && ViaReduzida && apenasCliente && MDIdentity->iTEF_NUMVIAS == 1)
                    continue;
                // The printer is asked for its number only when the operation has none, and the
                // number is then reused for the later ones.
                if (COO.isEmpty() && d.TEF_002.trimmed().isEmpty())
                    (void)Untecf::NumeroCupom(ecf, COO);
                // The same sum as in FuTEF: 003 holding 100,00 and 200 holding 20,00 open the
                // receipt for 120.00. An operation without an amount passes an empty text, not
                // zero.
                Currency total = deCentavos(d.TEF_003);
                if (dedicado)
                    total += deCentavos(d.TEF_200);
                const QString valor = d.TEF_003.trimmed().isEmpty() ? QString() : total.format(QStringLiteral("######0.00"));
                // Set before the opening is tried, so even a failed opening sends the next attempt
                // to the management report.
                abriuVinculado = true;
                if (!Untecf::AbrirCupomNFV(ecf, QString(), QString(), d.ECF_DESCRICAO.trimmed(), valor,
                                           d.TEF_002.trimmed().isEmpty() ? COO : d.TEF_002.trimmed())) {
                    falhou = true;
                    passo = QStringLiteral("abrir o Cupom Não Fiscal Vinculado");
                    break;
                }
            }
            // With the reduced copy already printed by the coupon, a bound receipt starts after it.
            int inicio = 0;
            // With the marker at index 20 printing starts at 21; without a marker everything is
            // printed. In a report the whole text goes out, the reduced copy included.
            if (ViaReduzida && !relatorio) {
                const int m = texto.indexOf(kMarcaVia);
                inicio = m < 0 ? 0 : m + 1;
            }
            // Administrative receipts (no amount, no NSU) can be long: the report is reopened in time.
            const bool administrativo = d.TEF_003.trimmed().isEmpty() && d.TEF_012.trimmed().isEmpty();
            QString bloco;
            int noBloco = 0;
            // Sends the lines gathered so far. The block is emptied even when sending fails, since
            // a failure restarts the whole attempt; with nothing gathered the result is success.
            auto descarregar = [&] {
                const bool ok = bloco.isEmpty() || enviar(bloco);
                bloco.clear();
                noBloco = 0;
                return ok;
            };
            auto linha = [&](const QString &l) {
                // After 105 seconds the report is closed and a new one opened before the next
                // line. The gathered lines go out first, or they would end up in the new report.
                // The clock starts again with each report.
                if (relatorio && administrativo && relAberto.elapsed() > 105000) {
                    if (!descarregar())
                        return false;
                    Untecf::FecharCupomNFV(ecf, QStringLiteral("RG"));
                    relAberto.restart();
                    if (!Untecf::AbrirRelGerencial(ecf) || !enviar(QStringLiteral(" ")))
                        return false;
                }
                if (!juntar)
                    return enviar(l);
                // No line break is added between joined lines, so the padding alone makes each
                // start on a new row: with 48 columns ten lines are one text of 480 characters.
                // Longer lines are cut to the same width, as one extra character would shift all
                // that follow.
                bloco += l.left(colunas).leftJustified(colunas, QLatin1Char(' '));
                return ++noBloco < 10 || descarregar();
            };
            for (int v = 0; v < vias && !falhou; ++v) {
                const bool ultimaVia = v + 1 == vias;
                bool depoisDaPrimeira = false;
                for (int k = inicio; k < texto.size(); ++k) {
                    if (texto[k] == kMarcaVia) {
                        // The first copy ends here and it is the only one wanted. Lines already
                        // gathered are sent after the loop.
                        if (apenasCliente)
                            break;
                        depoisDaPrimeira = true;
                        // The gathered lines must be sent before the spacing, or the gap would
                        // come out above them.
                        if (!descarregar() || !ImpressaoTef::Espacamento(relatorio)) {
                            falhou = true;
                            passo = relatorio ? passoEspaco : passoLinha;
                            break;
                        }
                        continue;
                    }
                    // With two passes the title is blanked in the first and printed in the second.
                    // In a bound receipt the part before the marker keeps its title; in a report
                    // both parts lose it.
                    const bool promissoria = dedicado && !ultimaVia && (relatorio || depoisDaPrimeira);
                    if (!linha(promissoria ? semNotaPromissoria(texto[k]) : texto[k])) {
                        falhou = true;
                        passo = passoLinha;
                        break;
                    }
                    QCoreApplication::processEvents(); // the message box repaints
                }
                // Sends the rest that did not fill a block: 23 lines go as 10, 10 and 3.
                if (!falhou && !descarregar()) {
                    falhou = true;
                    passo = passoLinha;
                }
                if (!falhou && !ultimaVia && !ImpressaoTef::Espacamento(relatorio)) {
                    falhou = true;
                    passo = passoEspaco;
                }
            }
            if (falhou)
                break;
            // A report is shared by all operations, so they are only spaced apart here and the
            // report is closed after the loop. A bound receipt belongs to one operation and is
            // closed with it.
            if (relatorio) {
                if (i + 1 < ids.size() && !ImpressaoTef::Espacamento(true)) {
                    falhou = true;
                    passo = passoEspaco;
                }
            } else if (!Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("CNFV"))) {
                falhou = true;
                passo = QStringLiteral("fechar o Cupom Não Fiscal Vinculado");
            }
            MDInput->DesbloquearTecladoMouse();
        }
        if (!falhou && relatorio && !Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("RG"))) {
            falhou = true;
            passo = QStringLiteral("fechar o Relatório Gerencial");
        }
        MDInput->DesbloquearTecladoMouse();
        if (!falhou)
            break;
        if (!imp.tentarDeNovo(passo)) {
            fecharAguarde();
            // Given up. The coupon goes with its card operations when the printer can still cancel
            // it; when it cannot, the sale stands, its operations are confirmed and the receipts
            // are reprinted from the management program.
            bool cancelado = true;
            // With gb_SISTHMLGTEF set, cancelado stays true without asking the printer and the
            // operations are undone. Otherwise a printer that does not answer leaves it false,
            // which counts as a coupon that can no longer be cancelled.
            if (!MDConfigFiscal->gb_SISTHMLGTEF) {
                cancelado = false;
                if (Untecf::VerificaECFLigado(ecf)) {
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
                    Untecf::FecharCupomNFV(ecf, QStringLiteral("RG"));
                    (void)Untecf::EstornarCNFV(ecf, QString(), QString(), QString(), false); // nothing bound: nothing to reverse
                    cancelado = Untecf::CancelarCupom(ecf, false, QStringLiteral("0"), true, false);
                    fecharAguarde();
                }
            }
            // AntesDeConfirmar runs only when the coupon was not cancelled, because only then is
            // there a sale to store. If the store fails the operations are undone, so no card is
            // charged for a sale that was not kept.
            if (cancelado || !armazenar(AntesDeConfirmar)) {
                (void)FuTEF_CNF_NCN(QStringLiteral("NCN"));
                apagarCopiasImpressas();
                return false;
            }
            // The result stays true even when the confirmation is not taken: the sale is stored,
            // the operations remain open, and AcertarPendentesTEF confirms them against it.
            if (!FuTEF_CNF_NCN(QStringLiteral("CNF")))
                log(QStringLiteral("FuTEFImprimir: confirmação não aceita; as operações ficam para o próximo início."));
            FuTEFMensagemVendaEfetivada();
            apagarCopiasImpressas();
            return true;
        }
        // a reprint after a bound receipt was opened goes into a management report
        Untecf::FecharCupomNFV(ecf, QStringLiteral("RG"));
    }
    return armazenarEConfirmar(AntesDeConfirmar, imp);
}

bool TemImpressoraComprovante()
{
    tImpressora imp;
    Untfuncoes::DadosImpressora(90, imp);
    return imp.ImpressoraSelecionada && !imp.Porta.trimmed().isEmpty();
}

QString TextoSemImpressoraComprovante()
{
    return QStringLiteral("Este terminal não tem impressora para o comprovante do cartão (relatório 90 sem impressora): o pagamento "
                          "segue, mas o comprovante não será impresso. Se necessário, faça a reimpressão do comprovante do TEF através "
                          "do seu módulo Administrativo.");
}

// Prints the same receipts on an ordinary printer, one job for each operation, and settles them in
// the same way. There is no coupon to bind to and none to cancel, so a refused retry always undoes
// the operations. A retry begins with the first operation again, including those already printed.
bool FuTEFImprimirNaoFiscal(const QStringList &Resposta, bool ViaReduzida, const std::function<bool()> &AntesDeConfirmar)
{
    tImpressora impressora;
    Untfuncoes::DadosImpressora(90, impressora);
    // Returns before touching the operations, which stay open; a caller that wants to go on
    // without paper has to check TemImpressoraComprovante first.
    if (!impressora.ImpressoraSelecionada || impressora.Porta.trimmed().isEmpty())
        return false;
    QList<int> ids;
    if (!operacoesAbertas(ids) || ids.isEmpty())
        return false;
    const bool dedicado = MDIdentity->bTEF_DEDICADO, apenasCliente = MDIdentity->bTEF_IMPAPENASVIACLIENTE;
    ImpressaoComprovantes imp(false);
    for (;;) {
        bool falhou = false;
        for (int i = 0; i < ids.size() && !falhou; ++i) {
            const std::optional<ImpressaoComprovantes::Comprovante> c = imp.montar(ids[i], Resposta, ViaReduzida);
            if (!c)
                return false;
            const auto &[d, texto, vias] = *c;
            if (texto.isEmpty())
                continue;
            ArquivoImpressao F;
            // The opening is the only step whose failure is noticed; the writing and closing below
            // report nothing back.
            if (!Untfuncoes::AbrirImpressaoPerfil(F, impressora, false, QStringLiteral("Impressão do comprovante de TEF."))) {
                falhou = true;
                break;
            }
            int inicio = 0;
            // Unlike the management report, a retry here also starts after the marker, since the
            // reduced copy is not lost with the attempt.
            if (ViaReduzida) {
                const int m = texto.indexOf(kMarcaVia);
                inicio = m < 0 ? 0 : m + 1;
            }
            int linha = 0;
            for (int v = 0; v < vias; ++v) {
                for (int k = inicio; k < texto.size(); ++k) {
                    if (texto[k] == kMarcaVia) {
                        // only the customer's copy: the dedicated receipt ends at its first copy
                        if (dedicado && apenasCliente)
                            break;
                        ImpEspacamentoNaoFiscal(linha, F);
                        F.escrever(impressora.CMDGuilhotina);
                        continue;
                    }
                    // Without a marker indexOf gives -1, so every line counts as being after it
                    // and the title is blanked throughout. With a marker only the lines behind it
                    // are concerned. The last pass always keeps the title.
                    Untfuncoes::Say(linha + 1, 0, linha, F, dedicado && v + 1 < vias && k > texto.indexOf(kMarcaVia)
                                                                 ? semNotaPromissoria(texto[k]) : texto[k]);
                }
                ImpEspacamentoNaoFiscal(linha, F);
                F.escrever(impressora.CMDGuilhotina);
            }
            Untfuncoes::FecharImpressao(F);
            MDInput->DesbloquearTecladoMouse();
        }
        MDInput->DesbloquearTecladoMouse();
        if (!falhou)
            break;
        if (!imp.tentarDeNovo(QStringLiteral("abrir a impressora"))) {
            fecharAguarde();
            // Given up: there is no fiscal coupon to cancel; the card operations are undone.
            (void)FuTEF_CNF_NCN(QStringLiteral("NCN"));
            apagarCopiasImpressas();
            return false;
        }
    }
    return armazenarEConfirmar(AntesDeConfirmar, imp);
}

namespace {

// A sale whose card operations were cancelled while the sale itself was not (the program stopped
// in between): the operator is told to cancel it again; its operations are not cancelled twice.
void avisarCancelamentosSemVenda()
{
    // A sale still 'F' whose charge is marked 'S' shows the gap between the two cancellations.
    // DISTINCT lists a sale once even when several of its charges were cancelled. Nothing is
    // changed here; the new cancellation passes over the charges already marked.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT T.VEN_CONTROLE FROM TEFOPERACAO T INNER JOIN VENDA V ON V.LOJ_CODIGO = T.LOJ_CODIGO "
                                             "AND V.CAI_DATA = T.CAI_DATA AND V.VEN_CONTROLE = T.VEN_CONTROLE WHERE T.LOJ_CODIGO = :L AND "
                                             "T.PDV_CODIGO = :P AND T.TEF_CANCELAMENTO = 'S' AND V.VEN_SITUACAO = 'F' ORDER BY T.VEN_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return;
    QStringList vendas;
    for (; !ds->Eof(); ds->Next())
        vendas << QString::number(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (vendas.isEmpty())
        return;
    log(QStringLiteral("AcertarPendentesTEF: transações canceladas de vendas não canceladas: ") + vendas.join(QStringLiteral(", ")));
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("A transação TEF das vendas ") + vendas.join(QStringLiteral(", "))
                                       + QStringLiteral(" foi cancelada, mas a venda não. Cancele a venda novamente."));
}

// How long the recovery waits for the answer to a request the card program took before the fall:
// as long as the program itself gives a transaction (the customer at the PIN pad included).
int g_prazoRespostaMs = 120000;

enum class DestinoRequisicao
{
    Retirada,    // still in the request folder: taken back, the program never saw it
    Respondida,  // the program took it and answered
    SemResposta, // the program took it and gave no answer within its time
};

// A request written before the fall whose answer is not in the folders. While the card program
// has not taken it, it is taken back (deleted), so it can never be approved after this start
// settled it; once taken, its answer is awaited within the program's time. The program takes a
// request by moving it out of the folder: whichever of the two comes first wins, never both.
DestinoRequisicao retomarRequisicao(int id, const QString &pastaReq, const QString &pastaResp, QStringList &resposta)
{
    bool retirada = false;
    // IntPos.tmp was never renamed into place (nobody reads it): the request was never complete.
    for (const char *nome : {"IntPos.001", "IntPos.tmp"}) {
        const QString pedido = arquivoNaPasta(pastaReq, QString::fromLatin1(nome));
        if (pedido.isEmpty())
            continue;
        QStringList l;
        // Any file found is deleted, but the request counts as taken back only if the file carried
        // this id and the deletion worked. A failed deletion means the card program may have it,
        // and the wait for an answer follows.
        const bool deste = lerLinhas(pedido, l) && inteiro(Campo(l, QStringLiteral("001-000"))) == id;
        if (QFile::remove(pedido) && deste)
            retirada = true;
    }
    if (retirada) {
        log(QStringLiteral("AcertarPendentesTEF: requisição ") + QString::number(id) + QStringLiteral(" retirada antes de o gerenciador tomá-la."));
        return DestinoRequisicao::Retirada;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguardando a resposta do Gerenciador Padrão à transação TEF interrompida..."), false,
                         false);
    QElapsedTimer t;
    t.start();
    // The folder is looked at before the time is checked, so an answer that is already there is
    // accepted even at the limit. A file with another id is left alone and only keeps the loop
    // waiting.
    for (;;) {
        const QString f = arquivoNaPasta(pastaResp, QStringLiteral("IntPos.001"));
        QStringList l;
        if (!f.isEmpty() && lerLinhas(f, l) && inteiro(Campo(l, QStringLiteral("001-000"))) == id) {
            resposta = l;
            break;
        }
        if (t.elapsed() >= g_prazoRespostaMs)
            break;
        esperar(kPassoMs);
    }
    fecharAguarde();
    // An answer always has lines, since its id was matched in one of them, so an empty list safely
    // stands for none.
    return resposta.isEmpty() ? DestinoRequisicao::SemResposta : DestinoRequisicao::Respondida;
}

} // namespace

void DefinirPrazoRespostaRecuperacao(int ms)
{
    // Zero or a negative time restores the two minutes, so the recovery cannot be left without a
    // wait.
    g_prazoRespostaMs = ms > 0 ? ms : 120000;
}

// Works in two stages whose order matters: first each leftover intent is ended, which may turn a
// recovered answer into an open row; then all open rows are confirmed or undone against the state
// of their sales. False means a query or write failed or an operation was not settled.
bool AcertarPendentesTEF(TMDCore &md, bool AvisarVendaEfetivada)
{
    Q_UNUSED(md);
    if (MDIdentity->sTEF_GP != QLatin1String("S"))
        return true;
    const int loja = MDIdentity->iLojaPadrao, pdv = MDIdentity->iPDV_CODIGO;
    // 1. Requests an interruption left without their end.
    struct Intencao
    {
        int id, alvo, VEN_CONTROLE;
        QString op, rede;
    };
    // Loaded before the work starts, as the loop writes to the same tables and may wait minutes
    // for an answer.
    QList<Intencao> intencoes;
    {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT TEF_ID, TEF_000, TEF_REDE, TEF_ALVO, VEN_CONTROLE FROM TEFINTENCAO WHERE "
                                                 "LOJ_CODIGO = :L AND PDV_CODIGO = :P ORDER BY TEF_ID"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"P", pdv}})
            != TMDDatabase::rsOk)
            return false;
        for (; !ds->Eof(); ds->Next())
            intencoes.append({int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger()),
                              int(ds->FieldByName(QStringLiteral("TEF_ALVO")).asInteger()),
                              int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                              ds->FieldByName(QStringLiteral("TEF_000")).asString().trimmed(),
                              ds->FieldByName(QStringLiteral("TEF_REDE")).asString().trimmed()});
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    // The targets of confirmations that were interrupted. It matters for cancellations, whose sale
    // may not be marked as cancelled yet.
    QSet<int> confirmacoes;
    for (const Intencao &i : intencoes) {
        if (i.op == QLatin1String("CRT") || i.op == QLatin1String("CHQ") || i.op == QLatin1String("CNC")) {
            // The answer may have come before the fall: kept as the open operation it is.
            QStringList resposta;
            QString req, resp;
            (void)PastasRede(i.rede, req, resp);
            // The answer folder is looked at first, then the backup copy FuTEF makes before
            // storing the row. Only an answer with this intent's id counts, as either place may
            // hold an older one.
            for (const QString &f : {arquivoNaPasta(resp, QStringLiteral("IntPos.001")), PastaBackup() + QStringLiteral("INTPOS.001")}) {
                QStringList l;
                if (!f.isEmpty() && QFile::exists(f) && lerLinhas(f, l) && inteiro(Campo(l, QStringLiteral("001-000"))) == i.id) {
                    resposta = l;
                    break;
                }
            }
            // A row with this id means the stop came after the operation was stored and before its
            // intent was deleted. Nothing is awaited then, and the inserts below are passed over
            // so the row is not stored twice.
            tDadosTEF ja;
            if (!DadosOperacaoTEF(QStringLiteral("T.LOJ_CODIGO = :L AND T.TEF_ID = :I"), {{QStringLiteral("L"), loja}, {QStringLiteral("I"), i.id}}, ja))
                return false;
            // Not answered yet: taken back, or its late answer awaited, so that no charge is left
            // pending after this start.
            DestinoRequisicao destino = DestinoRequisicao::Respondida;
            if (resposta.isEmpty() && ja.TEF_ID == 0)
                destino = retomarRequisicao(i.id, req, resp, resposta);
            if (destino == DestinoRequisicao::SemResposta)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("O Gerenciador Padrão não respondeu à transação TEF interrompida (%1). Ela não foi "
                                                              "confirmada: confira no gerenciador se foi desfeita antes de cobrar o cliente de novo.")
                                                   .arg(i.id));
            // An answer with receipt lines becomes an open row, which the second stage settles.
            // The payment code and the coupon number are not in the intent, so the row gets 0 and
            // an empty text.
            const bool comprovante = inteiro(Campo(resposta, QStringLiteral("028-000"))) > 0;
            if (ja.TEF_ID == 0 && comprovante
                && !GravarOperacaoTEF(i.id, i.op, QStringLiteral("S"), i.VEN_CONTROLE, 0, i.rede, resposta, QString(), QStringLiteral("S")))
                return false;
            if (i.op == QLatin1String("CNC")) {
                // A cancellation answered before the fall stands (settled below when it waits for
                // its confirmation); one never answered was not made, and its operation is free.
                const bool aprovada = !resposta.isEmpty() && aprovadaResposta(resposta, i.rede);
                // An approved cancellation with nothing to print needs no confirmation and is
                // stored closed, as FuTEF does.
                if (ja.TEF_ID == 0 && aprovada && !comprovante
                    && !GravarOperacaoTEF(i.id, i.op, QStringLiteral("N"), i.VEN_CONTROLE, 0, i.rede, resposta, QString(), QStringLiteral("N")))
                    return false;
                if (!marcarCancelamento(i.id, aprovada))
                    return false;
            }
            log(QStringLiteral("AcertarPendentesTEF: requisição ") + QString::number(i.id) + QStringLiteral(" interrompida; ")
                + (destino == DestinoRequisicao::Retirada      ? QStringLiteral("retirada, não chegou ao gerenciador")
                   : destino == DestinoRequisicao::SemResposta ? QStringLiteral("sem resposta no prazo (o gerenciador desfaz a transação não confirmada)")
                   : resposta.isEmpty()                        ? QStringLiteral("já gravada")
                                                               : QStringLiteral("resposta recuperada")));
            // Emptied only after the answer has been stored, so a failed write above returns with
            // the file still there for another try.
            ApagarArquivoRetornoTEF(resp);
        }
        // A CNF or NCN whose end was not recorded: its operation is still open and settled below;
        // a cancellation whose confirmation was under way is confirmed again.
        if (i.op == QLatin1String("CNF"))
            confirmacoes.insert(i.alvo);
        // The last step for each intent: if a second interruption comes before it, the next start
        // goes through the same steps again. Codes with no branch above are dropped here without
        // further work.
        if (!apagarIntencao(i.id))
            return false;
    }
    // 2. Open operations: a charge is confirmed when its sale is stored, undone otherwise; a
    // cancellation is confirmed when its sale is cancelled, undone otherwise (the charge and the
    // sale then stand together, and the sale may be cancelled again).
    struct Aberta
    {
        int id;
        bool confirmar;
        bool cancelamento;
    };
    QList<Aberta> abertas;
    {
        DataSetPtr ds;
        // The two counts tell the state of the operation's sale: GRAVADA is above zero when it is
        // stored with 'F', CANCELADA when it is marked 'C'. Both are zero when the sale never
        // reached the table.
        if (MDDatabase->Consultar(QStringLiteral("SELECT T.TEF_ID, T.TEF_000, (SELECT COUNT(*) FROM VENDA V WHERE V.LOJ_CODIGO = T.LOJ_CODIGO AND "
                                                 "V.CAI_DATA = T.CAI_DATA AND V.VEN_CONTROLE = T.VEN_CONTROLE AND V.VEN_SITUACAO = 'F') AS GRAVADA, "
                                                 "(SELECT COUNT(*) FROM VENDA V WHERE V.LOJ_CODIGO = T.LOJ_CODIGO AND V.CAI_DATA = T.CAI_DATA AND "
                                                 "V.VEN_CONTROLE = T.VEN_CONTROLE AND V.VEN_SITUACAO = 'C') AS CANCELADA "
                                                 "FROM TEFOPERACAO T WHERE T.LOJ_CODIGO = :L AND T.PDV_CODIGO = :P AND T.TEF_ABERTA = 'S' "
                                                 "AND T.TEF_IMPRIMIR = 'S' ORDER BY T.TEF_ID"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"P", pdv}})
            != TMDDatabase::rsOk)
            return false;
        for (; !ds->Eof(); ds->Next()) {
            const bool cnc = ds->FieldByName(QStringLiteral("TEF_000")).asString().trimmed() == QLatin1String("CNC");
            const int id = int(ds->FieldByName(QStringLiteral("TEF_ID")).asInteger());
            // A charge whose sale is 'F' is confirmed, and one without a stored sale is undone.
            // For a cancellation the test is turned round: with the sale still 'F' it is undone,
            // unless its own CNF was already under way, in which case it is confirmed.
            const char *criterio = cnc ? "CANCELADA" : "GRAVADA";
            abertas.append({id, ds->FieldByName(QString::fromLatin1(criterio)).asInteger() > 0 || (cnc && confirmacoes.contains(id)), cnc});
        }
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    // The check for cancelled charges of standing sales runs on this exit too, since the first
    // stage may just have marked one.
    if (abertas.isEmpty()) {
        avisarCancelamentosSemVenda();
        return true;
    }
    // FuTEF settles the last open row first: go from the last to the first.
    bool todas = true;
    bool vendaEfetivada = false;
    for (int k = abertas.size() - 1; k >= 0; --k) {
        // With gb_SISTHMLGTEF set, charges are undone even when their sale is stored;
        // cancellations still follow the state of the sale.
        const bool confirmar = abertas[k].confirmar && (abertas[k].cancelamento || !MDConfigFiscal->gb_SISTHMLGTEF);
        RetornoTEF r;
        if (!FuTEF(confirmar ? QStringLiteral("CNF") : QStringLiteral("NCN"), Currency(), 0, 0, QString(), r))
            todas = false;
        // Only a confirmed charge calls for the notice about the last sale; a confirmed
        // cancellation does not.
        vendaEfetivada = vendaEfetivada || (confirmar && !abertas[k].cancelamento);
        log(QStringLiteral("AcertarPendentesTEF: operação ") + QString::number(abertas[k].id)
            + (confirmar ? QStringLiteral(" confirmada (venda gravada)") : QStringLiteral(" desfeita (venda não gravada)")));
    }
    if (vendaEfetivada && MDIdentity->bTEF_DEDICADO) {
        // The client behind the files printed nothing of it here: the receipt is reprinted there,
        // and a management report the fall left open is closed.
        if (AvisarVendaEfetivada)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Última trasação foi efetuada. Favor reimprimir o último cupom."));
        if (MDIdentity->iECF > 0)
            Untecf::FecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
    } else if (vendaEfetivada && AvisarVendaEfetivada) {
        FuTEFMensagemVendaEfetivada();
    }
    avisarCancelamentosSemVenda();
    return todas;
}

} // namespace Unttef
