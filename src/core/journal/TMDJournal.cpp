/*
 * Builds a record of the step in progress, writes it over the single journal file, and reads,
 * deletes or archives that file. The stage and item writers start from one common header record,
 * add their own fields and end in GravarControleOperacao, which holds the write and its error
 * handling. The file has room for one record, so a new step replaces the previous one. Loading
 * works the other way and sends a file it cannot accept to the archive. The last three methods
 * forward to registered hooks and answer false when there is none.
 */
#include "core/journal/TMDJournal.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/journal/ControleOperacaoTexto.h"
#include "core/log/TMDLogs.h"
#include "core/startup/Pastas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Untmd;

namespace {

// Told after every failed load, so it also appears when the file is missing or cannot be opened.
const QString MensagemAlterado = QStringLiteral(
    "O arquivo de Controle de Operação foi alterado. Portanto, não será possível realizar o controle de queda.");

QString n(int v) { return QString::number(v); }
// MM must stay in capitals, as Qt reads it as the month; an invalid date gives an empty text.
QString data(const QDate &d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// CVA_TENTATIVA, USU_NOMEAut, COO and the item stay empty here; the writers that need them fill
// them in afterwards.
tDadosControleOperacao cabecalho(int Etapa, const QString &VEN_CF, int LOJ_CODIGO, const QDate &CAI_DATA,
                                 int VEN_CONTROLE, int VEN_TIPOVENDA)
{
    tDadosControleOperacao d;
    d.Etapa = n(Etapa);
    d.VEN_CF = VEN_CF;
    d.LOJ_CODIGO = n(LOJ_CODIGO);
    d.CAI_DATA = data(CAI_DATA);
    d.VEN_CONTROLE = n(VEN_CONTROLE);
    d.VEN_TIPOVENDA = n(VEN_TIPOVENDA);
    return d;
}

} // namespace

// Only references are kept, so both objects must outlive the journal.
TMDJournal::TMDJournal(TMDIdentity &identidade, TMDLogs &logs) : m_idJournal(identidade), m_logsJournal(logs) {}

// Worked out on each call, so a change of sPathDados applies to the next one. The name is appended
// without a separator, so the folder has to end in one.
QString TMDJournal::ArquivoControleOperacao() const
{
    return Pastas::ouPadrao(m_idJournal.sPathDados, m_idJournal) + QStringLiteral("ControleOperacao.TXT");
}

// Tells only that a file is there; whether its content is acceptable is known after
// CarregarDadosControleOperacao.
bool TMDJournal::ExisteControleOperacao() const
{
    return QFile::exists(ArquivoControleOperacao());
}

// funcao is the writer's name and goes only into the error text, never into the record.
bool TMDJournal::GravarControleOperacao(const tDadosControleOperacao &dados, const QString &funcao)
{
    const QString arquivo = ArquivoControleOperacao();
    const QString pasta = QFileInfo(arquivo).absolutePath();
    // Filled in beforehand because a failed mkpath skips the write, and the text below would
    // otherwise have no reason to give.
    QString erro = QStringLiteral("não foi possível criar a pasta ") + pasta;
    if (QDir().mkpath(pasta) && gravarArquivoAtomico(arquivo, ControleOperacaoTexto::gerar(dados).toUtf8(), erro))
        return true;
    // The file and the system's reason (a full disk says so): the operator knows what to free, and where.
    const QString texto = QStringLiteral("Erro na gravação do arquivo na função %1: %2\rMotivo: %3").arg(funcao, arquivo, erro);
    // The carriage return breaks the line in the message box only; a copy with spaces keeps the
    // log entry on one line.
    m_logsJournal.GravarLogTXT(QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
    return false;
}

bool TMDJournal::GravarControlepOperacao(int Etapa, const QString &VEN_CF, int LOJ_CODIGO, const QDate &CAI_DATA,
                                         int VEN_CONTROLE, int VEN_TIPOVENDA)
{
    return GravarControleOperacao(cabecalho(Etapa, VEN_CF, LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA),
                                  QStringLiteral("GravarControlepOperacao"));
}

bool TMDJournal::GravarControlepOperacaoFinalizarVenda(int Etapa, const QString &VEN_CF, int LOJ_CODIGO,
                                                       const QDate &CAI_DATA, int VEN_CONTROLE, int VEN_TIPOVENDA,
                                                       const std::vector<TDados> &TransacoesTef,
                                                       const QMap<QString, QString> &Operacao)
{
    tDadosControleOperacao d = cabecalho(Etapa, VEN_CF, LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA);
    d.TransacoesTef = TransacoesTef;
    d.Operacao = Operacao;
    return GravarControleOperacao(d, QStringLiteral("GravarControlepOperacaoFinalizarVenda"));
}

// COO carries the last coupon's number here; the other writers in this code leave that field
// empty.
bool TMDJournal::GravarControlepOperacaoCancelamento(int Etapa, const QString &VEN_CF, int LOJ_CODIGO,
                                                     const QDate &CAI_DATA, int VEN_CONTROLE, int VEN_TIPOVENDA,
                                                     const QString &USU_NOMEAut, const QString &COOUltimoCupom)
{
    tDadosControleOperacao d = cabecalho(Etapa, VEN_CF, LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA);
    d.USU_NOMEAut = USU_NOMEAut;
    d.COO = COOUltimoCupom;
    return GravarControleOperacao(d, QStringLiteral("GravarControlepOperacaoCancelamento"));
}

// Covers the item's own fields only; the stage, sale and attempt fields of the same input go into
// the outer record in GravarControlepOperacaoItem. Numbers are always written, so an absent
// COP_CODIGO becomes "-1" and not an empty text.
tVendaItemControleOperacao TMDJournal::ItemControleOperacao(const DadosControleOperacaoItem &x)
{
    tVendaItemControleOperacao i;
    i.VIT_NUMLANCTO = n(x.VIT_NUMLANCTO);
    i.VIT_NUMLANCTOF = n(x.VIT_NUMLANCTOF);
    // Milliseconds are dropped: 14:05:09.730 is kept as "14:05:09".
    i.VIT_HORA = x.VIT_HORA.toString(QStringLiteral("hh:mm:ss"));
    i.PRO_CODIGO = n(x.PRO_CODIGO);
    i.PNI_NIVEL = n(x.PNI_NIVEL);
    i.VIT_VLRUNIT = x.VIT_VLRUNIT.toString();
    i.VIT_VLRPO = x.VIT_VLRPO.toString();
    i.VIT_QTDE = x.VIT_QTDE.toString();
    i.VIT_IMPR = x.VIT_IMPR;
    i.GAR_CODIGO = n(x.GAR_CODIGO);
    i.VIT_CANCELADO = x.VIT_CANCELADO;
    i.VIT_OBSERVACAO = x.VIT_OBSERVACAO;
    i.DPI_CODIGO = n(x.DPI_CODIGO);
    i.VIT_COMBINADO = n(x.VIT_COMBINADO);
    i.VIT_TRP = n(x.VIT_TRP);
    i.VIT_QTDCOMBINACAO = x.VIT_QTDCOMBINACAO.toString();
    i.VIT_COMPOSTO = n(x.VIT_COMPOSTO);
    i.VIT_COMPOSTOPRINCIPAL = x.VIT_COMPOSTOPRINCIPAL;
    i.VIT_COMPOSTOTIPO = x.VIT_COMPOSTOTIPO;
    i.COP_CODIGO = n(x.COP_CODIGO);
    i.TipoVendaSite = n(x.TipoVendaSite);
    i.iPosicaoCli = n(x.iPosicaoCli);
    i.VIT_ALIQUOTA = x.VIT_ALIQUOTA;
    i.VIT_CF = x.VIT_CF;
    i.VIT_NUMLANCTOPRINCIPAL = n(x.VIT_NUMLANCTOPRINCIPAL);
    i.VIT_VOOBRIGATORIA = x.VIT_VOOBRIGATORIA;
    i.ForcarArredondamento = x.ForcarArredondamento ? QStringLiteral("S") : QStringLiteral("N");
    return i;
}

bool TMDJournal::GravarControlepOperacaoItem(const DadosControleOperacaoItem &x)
{
    tDadosControleOperacao d = cabecalho(x.Etapa, x.VEN_CF, x.LOJ_CODIGO, x.CAI_DATA, x.VEN_CONTROLE, x.VEN_TIPOVENDA);
    d.CVA_TENTATIVA = n(x.CVA_TENTATIVA);
    d.VendaItem = ItemControleOperacao(x);
    return GravarControleOperacao(d, QStringLiteral("GravarControlepOperacaoItem"));
}

bool TMDJournal::ExcluirControleOperacao()
{
    const QString arquivo = ArquivoControleOperacao();
    QFile::remove(ArquivoAtomico::nomeTemporario(arquivo)); // what a crash while writing left behind
    // With the defaults of 30 attempts and 100 ms there are 29 pauses, so the calling thread can
    // be held for about 2.9 seconds and 30 lines logged.
    for (int tentativa = 1;; ++tentativa) {
        QFile f(arquivo);
        // A journal that is already gone counts as deleted, so calling this twice does no harm.
        if (!f.exists() || f.remove())
            return true;
        m_logsJournal.GravarLogTXT(QStringLiteral("Erro ao excluir o arquivo de Controle de Operação (tentativa %1): %2")
                                       .arg(tentativa)
                                       .arg(f.errorString()));
        // Tested after the attempt and before the pause: the last failure returns at once, and a
        // limit of 0 still makes one attempt.
        if (tentativa >= iTentativasExclusao)
            return false;
        QThread::msleep(ulong(iIntervaloExclusaoMs));
    }
}

// Dados is meaningful only after true. After a failure the file has normally been moved away, so
// ExisteControleOperacao then answers false.
bool TMDJournal::CarregarDadosControleOperacao(tDadosControleOperacao &Dados)
{
    QFile f(ArquivoControleOperacao());
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        const QByteArray bytes = f.readAll();
        QString texto = QString::fromUtf8(bytes);
        // Decoding replaces invalid bytes, so encoding again must give back the same bytes. A lone
        // 0xFF, for example, returns as the three bytes EF BF BD, and the file is refused before
        // it is parsed.
        ok = texto.toUtf8() == bytes && ControleOperacaoTexto::ler(texto, Dados);
    }
    if (!ok) {
        // Closed first, because the archiving renames or removes this same file.
        f.close();
        const QString guardado = ArquivarControleOperacao();
        m_logsJournal.GravarLogTXT(MensagemAlterado
                                   + (guardado.isEmpty() ? QString()
                                                         : QStringLiteral(" O arquivo foi guardado em: ") + guardado));
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), MensagemAlterado);
    }
    return ok;
}

QString TMDJournal::ArquivarControleOperacao()
{
    const QString arquivo = ArquivoControleOperacao();
    if (!QFile::exists(arquivo))
        return QString();
    const QString pasta = m_logsJournal.PastaLog();
    const QString base = QDir(pasta).filePath(QStringLiteral("ControleOperacao_")
                                              + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")));
    QString destino = base + QStringLiteral(".TXT");
    // rename() silently replaces an existing target, so a free name is found first: the plain one,
    // then "_2", "_3" and so on.
    for (int i = 2; QFile::exists(destino); ++i)
        destino = base + QStringLiteral("_%1.TXT").arg(i);
    bool ok = QDir().mkpath(pasta);
    // rename() cannot cross file systems and reports EXDEV; only that error leads to the copy, and
    // the journal is removed only once the copy succeeded.
    if (ok && ::rename(QFile::encodeName(arquivo).constData(), QFile::encodeName(destino).constData()) != 0)
        // Another disk: a copy, then the journal goes.
        ok = errno == EXDEV && QFile::copy(arquivo, destino) && QFile::remove(arquivo);
    if (!ok) {
        m_logsJournal.GravarLogTXT(QStringLiteral("Não foi possível guardar o arquivo de Controle de Operação %1 em %2: %3")
                                       .arg(arquivo, destino, erroSistema()));
        return QString();
    }
    // The new name lives in the folder's own data, so the folder is flushed for the move to
    // survive a power cut. Failing to open it does not change the result.
    const int dir = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return destino;
}

// False can come from a missing registration or from the routine itself; only the log line tells
// the two apart.
bool TMDJournal::IncluirVendaItemControleOperacao(const tDadosControleOperacao &Dados, int Transacao, int Componente)
{
    if (!aoIncluirVendaItemControleOperacao) {
        m_logsJournal.GravarLogTXT(QStringLiteral("IncluirVendaItemControleOperacao: nenhuma rotina registrada."));
        return false;
    }
    return aoIncluirVendaItemControleOperacao(Dados, Transacao, Componente);
}

// The journal is not deleted here whatever the routine answers; that takes a separate call to
// ExcluirControleOperacao.
bool TMDJournal::TratarControleOperacaoCancelamento(const tDadosControleOperacao &Dados, const QString &Texto,
                                                    int Componente)
{
    if (!aoTratarControleOperacaoCancelamento) {
        m_logsJournal.GravarLogTXT(QStringLiteral("TratarControleOperacaoCancelamento: nenhuma rotina registrada."));
        return false;
    }
    return aoTratarControleOperacaoCancelamento(Dados, Texto, Componente);
}

bool TMDJournal::TratarControleOperacaoFinalizarVenda(const tDadosControleOperacao &Dados, int Transacao,
                                                      int Componente)
{
    if (!aoTratarControleOperacaoFinalizarVenda) {
        m_logsJournal.GravarLogTXT(QStringLiteral("TratarControleOperacaoFinalizarVenda: nenhuma rotina registrada."));
        return false;
    }
    return aoTratarControleOperacaoFinalizarVenda(Dados, Transacao, Componente);
}
