/*
 * Settles what an interrupted table operation left behind, from the journal, the database and the
 * fiscal printer's counters. A conference is checked in that order, and each outcome decides
 * whether the journal is deleted, archived or left for another try. Partial closings need no
 * journal: they are found by their flag in VENDAMESA and joined again to the open sale of their
 * table. RegistrarMesa hooks both recoveries, after the one for restaurant items, into the
 * start-up handling. The database work here runs on the auxiliary transaction.
 */
#include "sale/table/QuedaMesa.h"
#include "sale/table/FechamentoParcialMesa.h"
#include "sale/table/TmdMesa.h"
#include "sale/composition/ItemMesaRestaurante.h"

#include "cash/ECFCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "printing/Untfuncoes_cupom_venda.h"

namespace {

void logQuedaMesa(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("Conferência de mesa: ") + texto);
}

SqlValue moeda(const QString &texto)
{
    return Currency::fromString(texto);
}

// Keeps "not informed" apart from zero: "4" gives 4 and "0" gives 0, while an empty or non-numeric
// text gives an empty SqlValue.
SqlValue inteiroOuNulo(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? SqlValue(v) : SqlValue();
}

} // namespace

namespace Untfuncoes {

// Can be run again after a Pendente result, because the journal is removed or archived only once
// the case is decided. ExibirMsg controls the dialogs alone; the log lines are written either way.
QuedaConferenciaMesa TratarQuedaConferenciaMesa(TMDCore &m, bool ExibirMsg)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return QuedaConferenciaMesa::Nenhuma;
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return QuedaConferenciaMesa::Nenhuma; // an altered journal was kept aside by the reading
    // The journal can hold another operation's stage, which is left untouched here. A stage that
    // is not a number converts to 0 and so does not match either.
    if (d.Etapa.trimmed().toInt() != EtapaConferenciaMesa)
        return QuedaConferenciaMesa::Nenhuma;
    const QMap<QString, QString> &op = d.Operacao;
    const int mesa = op.value(QStringLiteral("MES_CODIGO")).toInt();
    // Shared exit for failures that may pass: it logs the reason, tells the operator if asked to,
    // and leaves the journal in place so that the next run starts over.
    auto pendente = [&](const QString &texto) {
        logQuedaMesa(m, texto);
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O sistema foi interrompido durante a conferência da mesa %1. "
                                                               "Para continuar, o sistema precisa fazer comunicação com a "
                                                               "impressora fiscal.")
                                                    .arg(mesa));
        return QuedaConferenciaMesa::Pendente;
    };
    // The sale's key comes from the journal, not from the current cash date, which may have
    // changed since the interruption. CAI_DATA must be written as "2024/03/05"; another layout
    // gives an invalid date.
    const SqlParams chave{{"LOJ", d.LOJ_CODIGO.trimmed().toInt()},
                          {"DATA", QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd"))},
                          {"VEN", op.value(QStringLiteral("VEN_CONTROLE")).toInt()}};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VME_HRCONFERE FROM VENDAMESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                               "AND VEN_CONTROLE = :VEN"),
                                ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return pendente(QStringLiteral("falha na leitura do banco de dados"));
    // VME_HRCONFERE is the mark of a stored conference, so a missing row or a null time both count
    // as not stored. The answer is copied to a bool before the read transaction is ended below.
    const bool armazenada = !ds->IsEmpty() && !ds->FieldByName(QStringLiteral("VME_HRCONFERE")).isNull();
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (armazenada) {
        logQuedaMesa(m, QStringLiteral("mesa %1 já estava conferida").arg(mesa));
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next start finds the rows again
        return QuedaConferenciaMesa::Concluida;
    }
    // The printer is consulted only now, so a conference already stored is finished above even
    // with the printer switched off.
    ECFCaixa &ecf = ECFCaixa::atual();
    RecuperacaoJournal::Contadores agora;
    if (!ecf.Contadores(agora))
        return pendente(QStringLiteral("impressora fiscal sem resposta"));
    RecuperacaoJournal::Situacao sit;
    // The comparison of the journal with the present counters fills sit, whose printed documents
    // and COO numbers drive the steps below. When they do not fit, nothing is written to the sale.
    if (!RecuperacaoJournal::Comparar(d, agora, sit)) {
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        // The three texts go in one arg call, which replaces the markers in a single pass, so a
        // percent sign in the file's path is not taken for a marker.
        logQuedaMesa(m, QStringLiteral("contadores (COO %1, GNF %2) não conferem; arquivo guardado em: %3")
                            .arg(agora.COO, agora.GNF, guardado));
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Os contadores da impressora fiscal não conferem com a conferência "
                                                               "da mesa %1 interrompida. Confira a mesa e a fita da impressora fiscal.")
                                                    .arg(mesa));
        return QuedaConferenciaMesa::Descartada;
    }
    if (sit.impressos.isEmpty()) {
        // Nothing reached the printer: the table stays open as its items were stored.
        logQuedaMesa(m, QStringLiteral("nada foi impresso; a mesa %1 continua aberta").arg(mesa));
        (void)MDJournal(m).ExcluirControleOperacao();
        return QuedaConferenciaMesa::Descartada;
    }
    // Must come before the conference is stored. Once VME_HRCONFERE is committed, the next run
    // stops at the test above and deletes the journal, so a crash between the two steps in the
    // reverse order would leave the printed document unregistered.
    if (!RegistrarDocumentosImpressos(m, ecf, d, sit, agora.GNF))
        return pendente(QStringLiteral("registro do documento não gravado"));
    {
        // One scope covers both updates, and it is confirmed only after the second succeeds. The
        // early returns leave it unconfirmed, so the table must not end up conferred with its sale
        // still holding the old situation and totals.
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        SqlParams pm = chave;
        // The time is the one the journal recorded for the conference, not the time of the
        // recovery.
        pm.push_back({"HORA", QTime::fromString(op.value(QStringLiteral("HORA")), QStringLiteral("HH:mm:ss"))});
        pm.push_back({"SERV", moeda(op.value(QStringLiteral("SERVICO")))});
        pm.push_back({"QCOU", inteiroOuNulo(op.value(QStringLiteral("QTDCOUVERT")))});
        pm.push_back({"TCOU", moeda(op.value(QStringLiteral("TOTCOUVERT")))});
        pm.push_back({"QVEI", inteiroOuNulo(op.value(QStringLiteral("QTDVEIC")))});
        pm.push_back({"TEST", moeda(op.value(QStringLiteral("TOTESTACIONA")))});
        pm.push_back({"QCLI", inteiroOuNulo(op.value(QStringLiteral("QTDECLI")))});
        pm.push_back({"GAR", inteiroOuNulo(op.value(QStringLiteral("GARCOM")))});
        // The first printed document's COO identifies the conference; value(0) yields a default
        // element instead of failing if the list is empty.
        pm.push_back({"COO", sit.coos.value(0)});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDAMESA SET VME_HRCONFERE = :HORA, VME_VLRTXSERV = :SERV, "
                                                     "VME_QTDCOUVERT = :QCOU, VME_TOTCOUVERT = :TCOU, VME_QTDVEIC = :QVEI, "
                                                     "VME_TOTESTACIONA = :TEST, VME_QTDECLI = :QCLI, GAR_CODIGOCONFERENCIA = :GAR, "
                                                     "VME_COOCONFERENCIA = :COO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VEN_CONTROLE = :VEN"),
                                      0, TMDDatabase::ibtAuxiliar, pm)
            != TMDDatabase::rsOk)
            return pendente(QStringLiteral("falha ao gravar a conferência"));
        SqlParams pv = chave;
        // Only the first character of the recorded situation is stored, and a missing entry gives
        // an empty text.
        pv.push_back({"SIT", op.value(QStringLiteral("SITUACAO")).left(1)});
        pv.push_back({"BRUTO", moeda(op.value(QStringLiteral("BRUTO")))});
        pv.push_back({"TOTAL", moeda(op.value(QStringLiteral("TOTAL")))});
        pv.push_back({"DESC", moeda(op.value(QStringLiteral("DESCONTO")))});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = :SIT, VEN_VLRBRUTO = :BRUTO, "
                                                     "VEN_VLRTOTAL = :TOTAL, VEN_VLRDESCTO = :DESC WHERE LOJ_CODIGO = :LOJ "
                                                     "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                      0, TMDDatabase::ibtAuxiliar, pv)
            != TMDDatabase::rsOk)
            return pendente(QStringLiteral("falha ao gravar a venda da mesa"));
        tr.confirmar();
    }
    // The journal goes last, after the commit. If the program stops in between, the next run finds
    // the conference stored and has only the journal left to delete.
    logQuedaMesa(m, QStringLiteral("conferência da mesa %1 impressa (COO %2) e gravada").arg(mesa).arg(sit.coos.value(0)));
    (void)MDJournal(m).ExcluirControleOperacao();
    return QuedaConferenciaMesa::Concluida;
}

} // namespace Untfuncoes

namespace Untfuncoes {

// Returns the number of parts rejoined, and 0 also when the first query fails.
int TratarQuedaFechamentoParcialMesa(TMDCore &m)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VM.CAI_DATA, VM.VEN_CONTROLE, VM.MES_CODIGO FROM VENDAMESA VM INNER JOIN VENDA V "
                                               "ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE "
                                               "WHERE VM.LOJ_CODIGO = :LOJ AND VM.VME_FECHPARC = 'S' AND V.VEN_SITUACAO IN ('A', 'P') "
                                               "ORDER BY VM.CAI_DATA, VM.VEN_CONTROLE"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return 0;
    struct Parte
    {
        QDate data;
        int venda, mesa;
    };
    // The rows are copied out first because the loop below cancels the auxiliary transaction they
    // were read on and runs other queries on it.
    std::vector<Parte> partes;
    for (ds->First(); !ds->Eof(); ds->Next())
        partes.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                          int(ds->FieldByName(QStringLiteral("MES_CODIGO")).asInteger())});
    int desfeitos = 0;
    for (const Parte &p : partes) {
        DataSetPtr mesa;
        // Looks for the table's ordinary open sale, the oldest when there are several. COALESCE is
        // needed because a null flag compared with 'S' is neither true nor false in SQL, and such
        // a sale would be left out.
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 VM.CAI_DATA, VM.VEN_CONTROLE FROM VENDAMESA VM INNER JOIN VENDA V "
                                                   "ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA "
                                                   "AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.LOJ_CODIGO = :LOJ AND VM.MES_CODIGO = :MESA "
                                                   "AND COALESCE(VM.VME_FECHPARC, 'N') <> 'S' AND V.VEN_SITUACAO IN ('A', 'P') "
                                                   "ORDER BY VM.CAI_DATA, VM.VEN_CONTROLE"),
                                    mesa, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"MESA", p.mesa}})
                != TMDDatabase::rsOk
            || mesa->IsEmpty())
            continue; // the part is the table's only sale now: it stays, to be paid from the map
        // The table's sale may belong to another cash date than the part, so both dates are passed
        // on. With sale 40 open on table 12 and part 57 split from it, 57 goes back into 40.
        const QDate dataMesa = mesa->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        const int vendaMesa = int(mesa->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        // Ends the read before the undoing starts; the values needed from it are already copied.
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
        // A part whose undoing fails is neither counted nor logged here, and the loop goes on to
        // the next one.
        if (DesfazerFechamentoParcial(p.data, p.venda, dataMesa, vendaMesa)) {
            ++desfeitos;
            MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("Fechamento parcial da mesa %1 interrompido: a venda %2 "
                                                                              "voltou para a venda %3 da mesa")
                                                                   .arg(p.mesa)
                                                                   .arg(p.venda)
                                                                   .arg(vendaMesa));
        }
    }
    // Also ends the reads left open by the parts skipped with continue, or by an empty list.
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return desfeitos;
}

} // namespace Untfuncoes

// Only installs the handlers; no recovery runs until the start-up code calls them.
void RegistrarMesa()
{
    // The conference recovery is called with ExibirMsg false, so it opens none of its own dialogs
    // at start. The core arrives as a parameter and nothing is captured.
    Untfuncoes::QuedaServicos::instancia().tratarQuedaModos = [](TMDCore &core) {
        (void)ItemMesaRestaurante::TratarQueda(core, false);       // the result is in the log
        (void)Untfuncoes::TratarQuedaConferenciaMesa(core, false); // the result is in the log
        (void)Untfuncoes::TratarQuedaFechamentoParcialMesa(core);  // each part put back is logged
    };
    // The receipt of a table names the area of the table loaded.
    Untfuncoes::FontesCupom::instancia().areaMesa = [] {
        // The instance is looked up at each call because the module can be created and freed after
        // this registration; without one the area is empty.
        const TmdMesa *m = TmdMesa::instancia();
        return m ? m->sMESA_AREA : QString();
    };
}
