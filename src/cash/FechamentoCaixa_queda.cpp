// Recovery of a reduction or a closing interrupted after its intent was journalled.
#include "cash/ECFCaixa.h"
#include "cash/FechatoCaixa.h"
#include "cash/ReducaoCaixa.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/journal/OperacaoJournal.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <optional>

namespace {

void logQuedaFechamento(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), texto);
}

QDate dataJournal(const Untmd::tDadosControleOperacao &d)
{
    // Only this layout is understood: "2024/03/05" gives 5 March 2024, while "05/03/2024" gives an
    // invalid date.
    return QDate::fromString(d.CAI_DATA, QStringLiteral("yyyy/MM/dd"));
}

// The journal of this stage, when there is one.
bool carregar(TMDCore &m, int etapa, Untmd::tDadosControleOperacao &d)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return false;
    // The callers take false as nothing to recover, so an unreadable journal does not hold the
    // operator at this stage.
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return false; // kept in the log folder and told by the reading
    // A journal of another stage is left untouched, and the caller treats it as not its own.
    return d.Etapa.toInt() == etapa;
}

// Returns false in every case so that a caller can log, warn and leave in one statement. The cause
// goes to the log even when exibir is false; the operator sees the same text whatever the cause.
bool pendente(TMDCore &m, bool exibir, const QString &operacao, const QString &texto)
{
    logQuedaFechamento(m, operacao + QStringLiteral(": ") + texto);
    if (exibir)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("O sistema foi interrompido durante a %1. Para continuar, o sistema precisa fazer "
                                            "comunicação com a impressora fiscal.")
                                 .arg(operacao));
    return false;
}

// Whether the journalled fiscal report came out: the COO says it. Empty when the printer did not
// answer or the counters do not fit this operation (the journal is then kept aside).
std::optional<bool> relatorioImpresso(TMDCore &m, const Untmd::tDadosControleOperacao &d, const QString &operacao)
{
    RecuperacaoJournal::Contadores agora;
    // No answer must stay apart from "not printed": a false here would make the reduction's
    // recovery drop its journal although the report may have come out.
    if (!ECFCaixa::atual().Contadores(agora))
        return std::nullopt;
    RecuperacaoJournal::Situacao s;
    if (!RecuperacaoJournal::Comparar(d, agora, s)) {
        // The journal is archived inside this expression, because the log line ends with the place
        // it was stored. Removing the log call would also remove the archiving.
        logQuedaFechamento(m, operacao + QStringLiteral(": contadores (COO %1, GNF %2, venda bruta %3) não conferem; arquivo guardado em: ")
                                   .arg(agora.COO, agora.GNF, agora.VendaBruta)
                        + MDJournal(m).ArquivarControleOperacao());
        return std::nullopt;
    }
    // One printed document in the comparison's list is enough to count the report as out.
    return !s.impressos.isEmpty();
}

} // namespace

namespace Untfuncoes {

// True means the caller may go on: there was nothing to recover, or it has been settled. False
// means the reduction is still unresolved. The database is asked before the printer, so a
// reduction already stored needs no printer at all.
bool TratarQuedaReducao(TMDCore &m, bool ExibirMsg)
{
    Untmd::tDadosControleOperacao d;
    if (!carregar(m, EtapaReducaoCaixa, d))
        return true;
    const QString op = QStringLiteral("redução de caixa");
    const int pdv = d.Operacao.value(QStringLiteral("PDV")).toInt();
    const int abertura = d.Operacao.value(QStringLiteral("CAI_ABERTURA")).toInt();
    const QDate data = dataJournal(d);
    logQuedaFechamento(m, QStringLiteral("TratarQuedaReducao: PDV %1, data %2, abertura %3").arg(pdv).arg(d.CAI_DATA).arg(abertura));
    bool reduzida = false;
    if (!ReducaoCaixa::Reduzida(m, pdv, data, abertura, reduzida))
        return pendente(m, ExibirMsg, op, QStringLiteral("falha na leitura do caixa"));
    // This is the case of a stop after the reduction was stored but before its journal was
    // removed. Storing it again would repeat finished work, so only the journal goes.
    if (reduzida) {
        logQuedaFechamento(m, QStringLiteral("TratarQuedaReducao: a redução já estava gravada"));
        (void)MDJournal(m).ExcluirControleOperacao();
        return true;
    }
    const std::optional<bool> impresso = relatorioImpresso(m, d, op);
    // Tests whether there is an answer at all; the answer itself is read with *impresso further
    // down.
    if (!impresso)
        return pendente(m, ExibirMsg, op, QStringLiteral("impressora fiscal sem resposta ou contadores que não conferem"));
    if (!*impresso) {
        // Nothing came out: the reduction was not made; the operator reduces again.
        logQuedaFechamento(m, QStringLiteral("TratarQuedaReducao: relatório não impresso; a redução não foi feita"));
        (void)MDJournal(m).ExcluirControleOperacao();
        return true;
    }
    PontoQueda::Marcar("reducao.recuperada");
    // The report is on paper, so only the database side is missing. The journal is removed after
    // this succeeds; a stop in between is caught next time by the Reduzida check above.
    if (!ReducaoCaixa::Gravar(m, pdv, data, abertura, d.Operacao.value(QStringLiteral("TextoLog"))))
        return pendente(m, ExibirMsg, op, QStringLiteral("falha ao gravar a redução"));
    logQuedaFechamento(m, QStringLiteral("TratarQuedaReducao: redução gravada"));
    (void)MDJournal(m).ExcluirControleOperacao();
    return true;
}

// The journalled phase decides what is left to do: "contagem" rebuilds the audit row and files,
// "impressao" settles the fiscal report. Another phase, or a cash opening that is not closed, only
// has its journal removed. An early return through pendente skips that removal.
bool TratarQuedaFechamento(TMDCore &m, bool ExibirMsg)
{
    Untmd::tDadosControleOperacao d;
    if (!carregar(m, EtapaFechamentoCaixa, d))
        return true;
    const QString op = QStringLiteral("fechamento de caixa");
    const int pdv = d.Operacao.value(QStringLiteral("PDV")).toInt();
    const int abertura = d.Operacao.value(QStringLiteral("CAI_ABERTURA")).toInt();
    const QDate data = dataJournal(d);
    const QString fase = d.Operacao.value(QStringLiteral("Fase"));
    const bool zerados = d.Operacao.value(QStringLiteral("Zerados")) == QLatin1String("S");
    logQuedaFechamento(m, QStringLiteral("TratarQuedaFechamento: PDV %1, data %2, abertura %3, fase %4").arg(pdv).arg(d.CAI_DATA).arg(abertura).arg(fase));
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA "
                                   "AND CAI_ABERTURA = :ABE"),
                    ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}, {"DATA", data}, {"ABE", abertura}})
        != TMDDatabase::rsOk)
        return pendente(m, ExibirMsg, op, QStringLiteral("falha na leitura do caixa"));
    // A missing row counts as not closed, the same as a status other than "F".
    const bool fechado = !ds->IsEmpty() && ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString() == QLatin1String("F");
    if (fase == QLatin1String("contagem")) {
        if (fechado) {
            // The count was stored; its audit row and files were not (or not all) written.
            MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 114, 2, d.Operacao.value(QStringLiteral("TextoLog")));
            const QString pasta = MDIdentity(m).sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : MDIdentity(m).sPathTMPRelatorio;
            (void)QDir().mkpath(pasta); // a folder that cannot be made fails the report below, which says so
            // A working copy under a fixed name: GravarArquivos builds the closing's files from
            // it, and it is deleted afterwards whether or not the report was written.
            const QString rel = QDir(pasta).filePath(QStringLiteral("FECHATOCAIXA_RECUPERADO.TXT"));
            Untfuncoes::ParamFechato p;
            p.LOJ_CODIGO = MDIdentity(m).iLojaPadrao;
            p.PDV_CODIGO = pdv;
            p.CAI_DATA = data;
            p.CAI_ABERTURA = abertura;
            p.Arquivo = rel;
            p.ExibirValoresZerados = zerados;
            p.FlashEstoque = true;
            // The files are made only from a report that was really written; if it was not, the
            // recovery still goes on to its end.
            if (Untfuncoes::ImprimirFechato(p).escrito)
                FechatoCaixa::GravarArquivos(m, rel, pdv, data, abertura, zerados);
            QFile::remove(rel);
            logQuedaFechamento(m, QStringLiteral("TratarQuedaFechamento: contagem gravada; registro e arquivos refeitos"));
        } else {
            logQuedaFechamento(m, QStringLiteral("TratarQuedaFechamento: contagem não gravada; o fechamento não foi feito"));
        }
    } else if (fase == QLatin1String("impressao") && fechado) {
        // The closing is already stored in this phase, so the open question is just whether the
        // paper came out. If it did, nothing is printed again.
        const std::optional<bool> impresso = relatorioImpresso(m, d, op);
        if (!impresso)
            return pendente(m, ExibirMsg, op, QStringLiteral("impressora fiscal sem resposta ou contadores que não conferem"));
        if (!*impresso) {
            // Asked for and not out yet: printed now, once (the journal moves on first).
            d.Operacao.insert(QStringLiteral("Fase"), QStringLiteral("arquivos"));
            // Saved before printing so that the report cannot come out twice through this path. If
            // the program stops during the printing, the next run finds "arquivos", which matches
            // neither branch, and only removes the journal. When the save fails, nothing is
            // printed and the recovery stays pending.
            if (!MDJournal(m).GravarControleOperacao(d, QStringLiteral("TratarQuedaFechamento")))
                return pendente(m, ExibirMsg, op, QStringLiteral("o Controle de Operação não pôde ser gravado"));
            // A failed print is logged and does not make the recovery pending: the closing stands,
            // and the journal is removed below all the same.
            if (!FechatoCaixa::ImprimirFechatoFiscal(MDIdentity(m).iLojaPadrao, pdv, data, abertura, zerados, false))
                logQuedaFechamento(m, QStringLiteral("TratarQuedaFechamento: relatório fiscal não impresso"));
        }
    }
    (void)MDJournal(m).ExcluirControleOperacao();
    // Also reached when the count was never stored: the closing simply did not happen, and the
    // operator can start it again.
    return true;
}

} // namespace Untfuncoes
