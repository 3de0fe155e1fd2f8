/*
 * Settles, at start-up, what an interruption left of a tab card's work, and registers this and
 * other card services as hooks. A card's conference is recovered from the operation journal: its
 * values are read back, the database is asked whether they were stored, and the fiscal printer's
 * counters then tell whether the document was printed. A printed one is registered and its values
 * are written to VENDACARTAO and VENDA in one transaction. The journal stays until the outcome is
 * settled, so an undecided recovery can be repeated. Sales opened without an item are found from
 * the database alone, with no journal.
 */
#include "sale/card/QuedaCartao.h"
#include "sale/card/Catraca.h"
#include "sale/card/CupomTerminalCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/TransferenciaCartao.h"

#include "cash/ECFCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/TiposVenda.h"

namespace {

void logQuedaCartao(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("Conferência de cartão: ") + texto);
}

} // namespace

// Writes the values under the same key names that ler looks up; a key renamed in one of the two is
// lost on recovery. Amounts go through Currency's own text form and integers through plain decimal
// text.
void ValoresConferenciaCartao::gravar(OperacaoJournal &j) const
{
    j.definir(QStringLiteral("VEN_CONTROLE"), QString::number(VEN_CONTROLE));
    j.definir(QStringLiteral("CAR_CODIGO"), QString::number(CAR_CODIGO));
    const std::pair<const char *, Currency> valores[] = {
        {"BRUTO", Bruto},           {"TOTAL", Total},         {"DESCONTO", Desconto}, {"CONSUMACAO", Consumacao},
        {"CONSUMACAOREAL", ConsumacaoReal}, {"TOTMESA", TotMesa}, {"VLRPORTARIA", VlrPortaria}, {"SERVICO", Servico},
        {"TOTCOUVERT", TotCouvert}, {"TOTESTACIONA", TotEstaciona}};
    for (const auto &[nome, valor] : valores)
        j.definir(QString::fromLatin1(nome), valor.toString());
    const std::pair<const char *, int> inteiros[] = {
        {"QTDMESA", QtdMesa}, {"PORTARIA", Portaria}, {"QTDCOUVERT", QtdCouvert}, {"QTDVEIC", QtdVeic}};
    for (const auto &[nome, valor] : inteiros)
        j.definir(QString::fromLatin1(nome), QString::number(valor));
}

// The counterpart of gravar. An integer key that is absent or not numeric comes back as 0, because
// toInt gives 0 for such text.
ValoresConferenciaCartao ValoresConferenciaCartao::ler(const QMap<QString, QString> &op)
{
    auto moeda = [&](const char *n) { return Currency::fromString(op.value(QString::fromLatin1(n))); };
    auto inteiro = [&](const char *n) { return op.value(QString::fromLatin1(n)).toInt(); };
    return {.VEN_CONTROLE = inteiro("VEN_CONTROLE"),
            .CAR_CODIGO = op.value(QStringLiteral("CAR_CODIGO")).toLongLong(),
            .Bruto = moeda("BRUTO"),
            .Total = moeda("TOTAL"),
            .Desconto = moeda("DESCONTO"),
            .Consumacao = moeda("CONSUMACAO"),
            .ConsumacaoReal = moeda("CONSUMACAOREAL"),
            .QtdMesa = inteiro("QTDMESA"),
            .TotMesa = moeda("TOTMESA"),
            .Portaria = inteiro("PORTARIA"),
            .VlrPortaria = moeda("VLRPORTARIA"),
            .Servico = moeda("SERVICO"),
            .QtdCouvert = inteiro("QTDCOUVERT"),
            .TotCouvert = moeda("TOTCOUVERT"),
            .QtdVeic = inteiro("QTDVEIC"),
            .TotEstaciona = moeda("TOTESTACIONA")};
}

namespace Untfuncoes {

// Tries the cheapest proof first: the journal, then the card's row, then the printer. Nenhuma
// means the journal holds no conference to treat; Pendente leaves the journal for another attempt;
// Concluida means the conference is stored; Descartada means the journal was archived or deleted
// and the card's rows were left as they were. ExibirMsg governs the messages shown here, while the
// log is written either way.
QuedaConferenciaCartao TratarQuedaConferenciaCartao(TMDCore &m, bool ExibirMsg)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return QuedaConferenciaCartao::Nenhuma;
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return QuedaConferenciaCartao::Nenhuma; // an altered journal was kept aside by the reading
    // Another operation's journal is left untouched for whoever handles that stage. A stage text
    // that is not a number converts to 0 before the comparison.
    if (d.Etapa.trimmed().toInt() != EtapaConferenciaCartao)
        return QuedaConferenciaCartao::Nenhuma;
    const ValoresConferenciaCartao c = ValoresConferenciaCartao::ler(d.Operacao);
    // The common exit for a step that could not be completed. It does not remove the journal, so
    // the values are still there when the recovery is run again.
    auto pendente = [&](const QString &texto) {
        logQuedaCartao(m, texto);
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O sistema foi interrompido durante a conferência do cartão %1. "
                                                               "Para continuar, o sistema precisa fazer comunicação com a "
                                                               "impressora fiscal.")
                                                    .arg(c.CAR_CODIGO));
        return QuedaConferenciaCartao::Pendente;
    };
    // The sale's key comes partly from the journal's header (store and date) and partly from the
    // conference values. Both UPDATE statements below start from a copy of it.
    const SqlParams chave{{"LOJ", d.LOJ_CODIGO.trimmed().toInt()},
                          {"DATA", QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd"))},
                          {"VEN", c.VEN_CONTROLE}};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VCA_COOCONFERENCIA, VCA_PREFECHATO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ "
                                               "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return pendente(QStringLiteral("falha na leitura do banco de dados"));
    // Both fields are set by the same UPDATE further down, so together they prove that the
    // conference was committed. A missing row, another flag or a blank COO counts as not stored,
    // and the printer is then consulted.
    const bool armazenada = !ds->IsEmpty() && ds->FieldByName(QStringLiteral("VCA_PREFECHATO")).asString() == QLatin1String("S")
                            && !ds->FieldByName(QStringLiteral("VCA_COOCONFERENCIA")).asString().trimmed().isEmpty();
    // Ends the read before the transaction opened below on the same component; the field values
    // needed have already been reduced to armazenada.
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (armazenada) {
        logQuedaCartao(m, QStringLiteral("cartão %1 já estava conferido").arg(c.CAR_CODIGO));
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next start finds the rows again
        return QuedaConferenciaCartao::Concluida;
    }
    ECFCaixa &ecf = ECFCaixa::atual();
    RecuperacaoJournal::Contadores agora;
    // Without the counters there is no telling whether the document was printed, so nothing is
    // written or discarded.
    if (!ecf.Contadores(agora))
        return pendente(QStringLiteral("impressora fiscal sem resposta"));
    RecuperacaoJournal::Situacao sit;
    // When the counters do not fit the journal, neither "printed" nor "not printed" can be
    // concluded. The journal is archived rather than deleted, its place is logged for a later
    // look, and the card's rows stay unchanged.
    if (!RecuperacaoJournal::Comparar(d, agora, sit)) {
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        logQuedaCartao(m, QStringLiteral("contadores (COO %1, GNF %2) não conferem; arquivo guardado em: %3")
                              .arg(agora.COO, agora.GNF, guardado));
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Os contadores da impressora fiscal não conferem com a conferência "
                                                               "do cartão %1 interrompida. Confira o cartão e a fita da impressora fiscal.")
                                                    .arg(c.CAR_CODIGO));
        return QuedaConferenciaCartao::Descartada;
    }
    if (sit.impressos.isEmpty()) {
        // Nothing reached the printer: the card stays open as its items were stored.
        logQuedaCartao(m, QStringLiteral("nada foi impresso; o cartão %1 continua aberto").arg(c.CAR_CODIGO));
        (void)MDJournal(m).ExcluirControleOperacao();
        return QuedaConferenciaCartao::Descartada;
    }
    // The printed document is registered before the card is marked. If this fails, the card's rows
    // are still unmarked and the journal is kept, so the next run does not take the conference for
    // stored.
    if (!RegistrarDocumentosImpressos(m, ecf, d, sit, agora.GNF))
        return pendente(QStringLiteral("registro do documento não gravado"));
    {
        // Covers both UPDATE statements, so the card and its sale are confirmed together. A
        // failure in either one returns before confirmar is reached, with the journal still in
        // place.
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        SqlParams p = chave;
        p.push_back({"CONS", c.Consumacao});
        p.push_back({"QMES", c.QtdMesa});
        p.push_back({"TMES", c.TotMesa});
        // A zero code is stored as NULL instead of 0, so the row does not point to an entrance-fee
        // record that was not chosen.
        p.push_back({"POR", c.Portaria > 0 ? SqlValue(c.Portaria) : SqlValue()});
        p.push_back({"VPOR", c.VlrPortaria});
        p.push_back({"REAL", c.ConsumacaoReal});
        p.push_back({"SERV", c.Servico});
        p.push_back({"QCOU", c.QtdCouvert});
        p.push_back({"TCOU", c.TotCouvert});
        p.push_back({"QVEI", c.QtdVeic});
        p.push_back({"TEST", c.TotEstaciona});
        // The COO of the first document found printed. Its presence in the row is what a later run
        // tests to see that the conference was stored.
        p.push_back({"COO", sit.coos.value(0)});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_VLRCONSUMACAO = :CONS, VCA_QTDMESA = :QMES, "
                                                     "VCA_TOTMESA = :TMES, POR_CODIGO = :POR, VCA_VLRPORTARIA = :VPOR, "
                                                     "VCA_CONSUMACAOREAL = :REAL, VCA_VLRTXSERV = :SERV, VCA_QTDCOUVERT = :QCOU, "
                                                     "VCA_TOTCOUVERT = :TCOU, VCA_QTDVEIC = :QVEI, VCA_TOTESTACIONA = :TEST, "
                                                     "VCA_PREFECHATO = 'S', VCA_COOCONFERENCIA = :COO WHERE LOJ_CODIGO = :LOJ "
                                                     "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                      0, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk)
            return pendente(QStringLiteral("falha ao gravar a conferência"));
        SqlParams pv = chave;
        pv.push_back({"BRUTO", c.Bruto});
        pv.push_back({"DESC", c.Desconto});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = :BRUTO, VEN_VLRTOTAL = :BRUTO, VEN_VLRDESCTO = :DESC "
                                                     "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                      0, TMDDatabase::ibtAuxiliar, pv)
            != TMDDatabase::rsOk)
            return pendente(QStringLiteral("falha ao gravar a venda do cartão"));
        tr.confirmar();
    }
    // Reached after the commit, and the journal is deleted last. If the program stops between the
    // two, the next run finds the card marked 'S' with its COO, deletes the journal and returns
    // Concluida without writing the values again.
    logQuedaCartao(m, QStringLiteral("conferência do cartão %1 impressa (COO %2) e gravada").arg(c.CAR_CODIGO).arg(sit.coos.value(0)));
    (void)MDJournal(m).ExcluirControleOperacao();
    return QuedaConferenciaCartao::Concluida;
}

// Returns false when the query or an UPDATE fails, and true when there was nothing to do or the
// setting is off. Cancelados is emptied first, so it holds nothing from an earlier call; after a
// false result it may still list cards handled before the failing statement.
bool TratarQuedaVendaVaziaCartao(TMDCore &m, QList<qint64> &Cancelados)
{
    Cancelados.clear();
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CARTRABSERVIDORCAIXA")).trimmed() != QLatin1String("S"))
        return true;
    // Open, of this terminal, no coupon, no item rows at all (an item cancelled is still a row).
    const QString vazias = QStringLiteral("FROM VENDA V JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                          "AND C.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND V.PDV_CODIGO = :PDV AND "
                                          "V.VEN_TIPOVENDA = :TIPO AND V.VEN_SITUACAO = 'A' AND COALESCE(V.VEN_CF, 'N') = 'N' AND NOT EXISTS "
                                          "(SELECT 1 FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND "
                                          "I.VEN_CONTROLE = V.VEN_CONTROLE)");
    // The terminal's code is part of the filter, so a sale just opened at another terminal of the
    // store is not taken for an interrupted one.
    const SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", MDIdentity(m).iPDV_CODIGO}, {"TIPO", int(tvCartao)}};
    struct Vazia
    {
        QDate data;
        int venda;
        qint64 cartao;
    };
    QList<Vazia> lista;
    {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, C.CAR_CODIGO ") + vazias, ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk) {
            logQuedaCartao(m, QStringLiteral("vendas vazias: falha na leitura do banco de dados"));
            return false;
        }
        // The rows are copied out first, so that the dataset and its read transaction are finished
        // before the UPDATE statements run on the same component.
        for (ds->First(); !ds->Eof(); ds->Next())
            lista << Vazia{ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                           ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger()};
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    for (const Vazia &v : lista) {
        // Checked again in the statement itself: an item stored meanwhile keeps the sale.
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA V SET V.VEN_SITUACAO = 'C' WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA "
                                                     "AND V.VEN_CONTROLE = :VEN AND V.VEN_SITUACAO = 'A' AND NOT EXISTS (SELECT 1 FROM "
                                                     "VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND "
                                                     "I.VEN_CONTROLE = V.VEN_CONTROLE)"),
                                      3, TMDDatabase::ibtAuxiliar,
                                      {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", v.data}, {"VEN", v.venda}})
            != TMDDatabase::rsOk)
            return false; // told by the database layer; the next start tries again
        logQuedaCartao(m, QStringLiteral("venda %1 do cartão %2 aberta sem itens; cancelada").arg(v.venda).arg(v.cartao));
        Cancelados << v.cartao;
    }
    return true;
}

} // namespace Untfuncoes

// Fills the hooks through which other modules reach the card code. It has to run before the
// start-up recovery, the turnstile change, the item deletion or the receipt uses them.
void RegistrarCartao()
{
    // The steps run in a fixed order: conference, terminal coupon, transfer, empty sales. The
    // first three have their results ignored here, so a step left pending does not keep the next
    // ones from running.
    Untfuncoes::QuedaServicos::instancia().tratarQuedaCartao = [](TMDCore &core) {
        (void)Untfuncoes::TratarQuedaConferenciaCartao(core, false); // the result is in the log
        // A card terminal's coupon first: a closed one leaves the hand-over's intent for the next step.
        (void)CupomTerminalCartao::TratarQuedaCupomTerminalCartao(core); // likewise
        (void)TransferenciaCartao::TratarQuedaTransferenciaCartao(core); // likewise
        QList<qint64> vazios;
        // The notice needs both a complete pass and at least one card. After a failed statement
        // nothing is shown here, even if some cards were already handled.
        if (Untfuncoes::TratarQuedaVendaVaziaCartao(core, vazios) && !vazios.isEmpty()) {
            QStringList cartoes;
            // The numbers are joined into one message, for example "12, 15", instead of one dialog
            // for each card.
            for (qint64 c : vazios)
                cartoes << QString::number(c);
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                 QStringLiteral("O sistema foi interrompido ao abrir a venda do cartão %1, antes de lançar o primeiro item. "
                                                "A venda vazia foi cancelada: lance os itens novamente.")
                                     .arg(cartoes.join(QStringLiteral(", "))));
        }
    };
    TmdCartao::Ganchos::instancia().MudarEstadoCatraca = &Catraca::MudarEstadoCartoes;
    // Items deleted from a main card: the cards joined under it are charged for what is left.
    ExclusaoItem::Ganchos::instancia().AtualizarValoresExcItem = &TmdCartao::AtualizarValoresExcItem;
    // The receipt of a card names its area, with the store's legend, when cards work with areas.
    Untfuncoes::FontesCupom::instancia().areaCartao = [](QString &legenda, QString &area) {
        // With no card module, or with areas switched off, the function returns false and leaves
        // legenda and area as the caller passed them; they are set just when it returns true.
        const TmdCartao *c = TmdCartao::instancia();
        if (!c || !c->bCFG_CARAREA)
            return false;
        legenda = c->sCFG_CARAREALEGENDA;
        area = c->sVCA_AREA;
        return true;
    };
}
