/*
 * Tells the call centre about orders, products and the store's status by dropping small
 * fixed-layout record files into configured folders. Each generator checks the store's call-centre
 * code and the target folder, builds a record stamped with the database server's time, and
 * delivers it under a name that identifies its subject. Those generators report problems through a
 * false result, whereas AtualizarStatusPedido, which records an order's status in the database,
 * throws so that its caller can abandon the transaction. Two store codes are in play: the system's
 * own in the SQL and the call centre's in the records.
 */
#include "sale/callcenter/CallCenter.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <stdexcept>

namespace {

// The store for database keys: the selected one, or the default store while none is selected. The
// records carry iLOJ_CALLCODIGO instead.
int lojaAtual() { return MDIdentity->iLOJ_CODIGO > 0 ? MDIdentity->iLOJ_CODIGO : MDIdentity->iLojaPadrao; }

// A number with leading zeros to the width; a longer one in full.
QString zeros(qint64 n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

QString texto(const QString &t, int largura) { return Untfuncoes::AcertaTexto(t, QLatin1Char('E'), largura); }

QString dataHora(const QDateTime &agora)
{
    // Gives 18 characters with no separator between the two parts: ten for the date, eight for the
    // time. Both come from the same instant, so they can't straddle midnight.
    return agora.toString(QStringLiteral("dd/MM/yyyy")) + agora.toString(QStringLiteral("HH:mm:ss"));
}

// The ANSI code page of the call centre's files: characters outside it become "?".
QByteArray ansi(const QString &s)
{
    QByteArray b;
    b.reserve(s.size());
    // Writes exactly one byte per UTF-16 unit, which keeps the column positions: "ç" (U+00E7)
    // becomes the byte E7, "€" becomes "?". UTF-8 would take two bytes for "ç" and shift every
    // field after it.
    for (QChar c : s)
        b.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    return b;
}

// What differs between the three kinds of file: the setting that holds the folder, and the wording
// of messages and logs.
struct Arquivo
{
    const char *chave;
    const char *trabalho;      // the name the system knew the work file by, in its messages
    const char *semPasta;      // "... não informado."
    const char *logErro;       // prefix of the daily log line
};

const Arquivo kRetorno{"CFG_CALLPATHRESP", "retorno.txt", "Caminho de resposta do Call-Center", "Geração de resposta do Call-Center: "};
const Arquivo kProduto{"CFG_CALLPATHSTATUSPROD", "produto.txt", "Caminho do arquivo de Controle de Produtos do Call-Center",
                       "Geração do arquivo de Controle de Produtos do Call-Center: "};
const Arquivo kStatus{"CFG_CALLPATHSTATUSLOJA", "statusloja.txt", "Caminho do arquivo de Status da Loja do Call-Center",
                      "Geração do arquivo de Status do Call-Center: "};

// The folder of the file, told to the operator when missing; empty then.
QString pastaValida(const Arquivo &a)
{
    // Looked up on each call, and checked before any record is built, so a bad setting stops the
    // work early.
    const QString pasta = TCallCenter::Pasta(QString::fromLatin1(a.chave));
    if (pasta.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(a.semPasta) + QStringLiteral(" não informado."));
        return {};
    }
    if (!QDir(pasta).exists()) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(a.semPasta) + QStringLiteral(" não existe."));
        return {};
    }
    return pasta;
}

// Writes the record under its delivered name: the call centre sees the old whole file or the new
// whole file, never part of one.
bool entregar(const Arquivo &a, const QString &pasta, const QString &nome, const QByteArray &registro)
{
    QString erro;
    // Plain concatenation is enough because Pasta ends every non-empty folder with a slash.
    if (gravarArquivoAtomico(pasta + nome, registro, erro))
        return true;
    // A failure is told three ways: to the operator, in the CALLCENTER log with the error text,
    // and in the general log with the work file's name.
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro: \r") + erro);
    MDLogs->GravarLogPDVTXT(QStringLiteral("CALLCENTER"), QString::fromUtf8(a.logErro) + erro);
    MDLogs->GravarLogTXT(QStringLiteral("Falha ao mover o arquivo %1 para o destino.").arg(QString::fromLatin1(a.trabalho)));
    return false;
}

} // namespace

QString TCallCenter::Pasta(const QString &chave)
{
    // Normalises the setting, so `C:\call` comes back as `C:/call/`.
    QString p = MDSettings->LerConfiguracao(chave).trimmed();
    // An unset folder must stay empty: with the slash added below it would become "/", the root,
    // and pass for a configured folder.
    if (p.isEmpty())
        return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

bool TCallCenter::VerificarLojaCallCenter()
{
    // Zero or less counts as not defined, and the operator is told.
    if (MDIdentity->iLOJ_CALLCODIGO > 0)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código da loja no call-center não está definido."));
    return false;
}

QByteArray TCallCenter::Registro02(const QDateTime &agora, int LojaCall, int NumPedido, int Status, const QString &Observacao,
                                   const QString &Entregador)
{
    // The fields before the free text take 35 characters for values within their widths: 2 type,
    // 18 date and time, 4 store, 9 order, 2 status. Order 1234 is written as 000001234. The
    // courier is passed on only for status 0; any other status sends an empty name, whatever the
    // caller supplied.
    return ansi(QStringLiteral("02") + dataHora(agora) + zeros(LojaCall, 4) + zeros(NumPedido, 9) + zeros(Status, 2)
                + texto(Observacao, 200) + texto(Status == 0 ? Entregador : QString(), 55));
}

QByteArray TCallCenter::Registro03(const QDateTime &agora, int LojaCall, int Acao, int PRO_CODIGO)
{
    // Here the action comes before the date and time, unlike in record 02, where the status
    // follows the order number.
    return ansi(QStringLiteral("03") + zeros(Acao, 2) + dataHora(agora) + zeros(LojaCall, 4) + zeros(PRO_CODIGO, 4));
}

QByteArray TCallCenter::Registro04(const QDateTime &agora, int LojaCall, int Acao, const QString &Motivo)
{
    // Only action 0 without a reason gets the standard online text; any other action with an empty
    // reason sends it empty.
    const QString motivo = Acao == 0 && Motivo.isEmpty() ? QStringLiteral("Sistema Mendro está \"ONLINE\"") : Motivo;
    return ansi(QStringLiteral("04") + zeros(Acao, 2) + dataHora(agora) + zeros(LojaCall, 4) + texto(motivo, 126));
}

bool TCallCenter::GerarArqCallCenterRetornoPedido(int NumPedido, int Status, const QString &Observacao, int CodEntregador,
                                                   bool VerificarLoja, const QString &Prefixo)
{
    // With VerificarLoja false the check is skipped and the record carries whatever call-centre
    // code is held, so an undefined 0 is written as 0000.
    if (VerificarLoja && !VerificarLojaCallCenter())
        return false;
    const QString pasta = pastaValida(kRetorno);
    if (pasta.isEmpty())
        return false;
    QString entregador;
    // The courier is looked up only for the status whose record shows it. A failed query ends the
    // call with no file, while a courier who isn't registered merely leaves the name empty.
    if (Status == 0) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :L AND FUN_CODIGO = :F"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"L", lojaAtual()}, {"F", CodEntregador}})
            != TMDDatabase::rsOk)
            return false;
        if (!ds->IsEmpty())
            entregador = ds->FieldByName(QStringLiteral("FUN_NOME")).asString();
    }
    const QByteArray reg = Registro02(MDDatabase->DataHoraServidor(), MDIdentity->iLOJ_CALLCODIGO, NumPedido, Status, Observacao, entregador);
    // The status is the extension, with three digits here against two in the record: order 1234
    // with status 5 and no prefix gives 1234.005. Each status of an order thus has its own file,
    // and repeating one replaces it.
    return entregar(kRetorno, pasta, Prefixo + QString::number(NumPedido) + QLatin1Char('.') + zeros(Status, 3), reg);
}

bool TCallCenter::GerarArqCallCenterControleProduto(int Acao, int PRO_CODIGO)
{
    if (!VerificarLojaCallCenter())
        return false;
    const QString pasta = pastaValida(kProduto);
    if (pasta.isEmpty())
        return false;
    const QByteArray reg = Registro03(MDDatabase->DataHoraServidor(), MDIdentity->iLOJ_CALLCODIGO, Acao, PRO_CODIGO);
    // One file per product, so a later action on product 57 replaces 0057.prd if it is still in
    // the folder.
    return entregar(kProduto, pasta, zeros(PRO_CODIGO, 4) + QStringLiteral(".prd"), reg);
}

bool TCallCenter::GerarArqCallCenterStatusLoja(int Acao, const QString &Motivo)
{
    if (!VerificarLojaCallCenter())
        return false;
    const QString pasta = pastaValida(kStatus);
    if (pasta.isEmpty())
        return false;
    const QByteArray reg = Registro04(MDDatabase->DataHoraServidor(), MDIdentity->iLOJ_CALLCODIGO, Acao, Motivo);
    // One file per store, which means the newest status replaces an earlier one still waiting.
    return entregar(kStatus, pasta, QString::number(MDIdentity->iLOJ_CALLCODIGO) + QStringLiteral(".stl"), reg);
}

void TCallCenter::AtualizarStatusPedido(int VEN_CONTROLE, int Status, const QString &Observacao, quint8 Transacao, quint8 Componente)
{
    // Stays unset for an empty observation, and the update below writes it all the same, so a
    // reason stored earlier isn't kept.
    SqlValue motivo;
    if (!Observacao.isEmpty()) {
        DataSetPtr ds;
        // Observations are kept once in a table and referred to by code; the text must match
        // exactly to be found again.
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 COP_CODIGO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_DESCRICAO = :D"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"D", Observacao}})
            != TMDDatabase::rsOk)
            throw std::runtime_error("Falha na consulta SQL.");
        if (!ds->IsEmpty()) {
            motivo = ds->FieldByName(QStringLiteral("COP_CODIGO"));
        } else {
            // A new text is registered on the caller's transaction and so shares its fate with the
            // status update. A counter of zero or less signals failure and stops before the
            // insert.
            const int codigo = MDCounters->GerarControle(lojaAtual(), QStringLiteral("COP_CODIGO"));
            if (codigo <= 0
                || MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO) VALUES "
                                                          "(:L, :C, :D)"),
                                           Transacao, Componente, {{"L", lojaAtual()}, {"C", codigo}, {"D", Observacao}})
                       != TMDDatabase::rsOk)
                throw std::runtime_error("Falha ao executar SQL.");
            motivo = codigo;
        }
    }
    // Its outcome is the caller's: an order that is not on the open cash date stays as it was.
    (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET CRP_CODIGO = :S, COP_CODIGO = :M WHERE LOJ_CODIGO = :L AND "
                                                 "CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                  Transacao, Componente,
                                  {{"S", Status}, {"M", motivo}, {"L", lojaAtual()}, {"D", MDIdentity->dCAI_DATA}, {"V", VEN_CONTROLE}});
}

bool TCallCenter::ExcluirArquivo(const QString &Caminho)
{
    // At least three attempts, and a few more while the file stays (another program holding it).
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        // The result is ignored because the existence test decides: a file that was never there
        // counts as deleted.
        QFile::remove(Caminho);
        if (tentativa >= 2 && !QFile::exists(Caminho))
            return true;
        // Waits only while the file remains, which blocks the calling thread for about half a
        // second at most (10 × 50 ms).
        if (QFile::exists(Caminho))
            QThread::msleep(50);
    }
    // Looks once more after the last wait, in case the file went away in the meantime.
    return !QFile::exists(Caminho);
}
