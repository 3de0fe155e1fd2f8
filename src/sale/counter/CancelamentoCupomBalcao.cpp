/*
 * Cancels the last counter sale of this terminal, in the database and, for fiscal sales, on the
 * printer. LocalizarUltimaVenda finds the sale and Cancelar then undoes it; CancelamentoPosVenda
 * tells the caller whether the function is enabled and which kind of document applies. Cancelar
 * first makes the checks that can refuse, then changes the sale held in MDVenda, cancels the
 * coupon, stores everything in one main transaction and commits. Work supplied through the hooks,
 * such as loyalty coupons, receipt, meal tickets and production, follows the commit, and its
 * result no longer changes the outcome.
 */
#include "sale/counter/CancelamentoCupomBalcao.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/CancelamentoCupomJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_dadospaf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <optional>

namespace CancelamentoCupomBalcao {

namespace {

void mensagem(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
}

// Reads a coupon number as an integer so that padding does not matter: " 000123" and "123" both
// give 123. Empty or non-numeric text gives 0.
int cooNumero(const QString &coo)
{
    bool ok = false;
    const int n = coo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Whether the sale was paid through TEF; empty when the query failed (shown by the database layer).
std::optional<bool> vendaComTEF(int loja, int venda)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) FROM VENDAFINALTEF WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                     "AND VEN_CONTROLE = :VEN"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", MDIdentity->dCAI_DATA}, {"VEN", venda}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    // COUNT(*) returns a row even when nothing matches, so the field can be read without testing
    // for an empty result.
    return ds->Field(0).asInteger() > 0;
}

// Takes back a cancellation already begun: first the pending changes in the sale's record sets,
// then the main transaction, then the additional one if there is one (0 means none), and last
// closes the sale.
void desfazer(quint8 extra)
{
    MDVenda->CancelarAlteracoesVenda();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    if (extra)
        MDDatabase->CancelarTransacao(extra);
    MDVenda->FecharVenda();
}
} // namespace

MENDRO_REGISTRO_GANCHOS(Ganchos)

PosVenda CancelamentoPosVenda()
{
    // Only "S", in either case, enables the function; an empty setting counts as disabled.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALCANCPOSVENDA")).toUpper() != QLatin1String("S")) {
        mensagem(QStringLiteral("Não está habilitada a função de cancelamento."));
        return PosVenda::Desabilitado;
    }
    // Both flags must be on for the electronic document; one alone still gives the coupon.
    return MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons ? PosVenda::DocumentoEletronico : PosVenda::Cupom;
}

Ganchos &ganchos()
{
    return Ganchos::instancia();
}

QString UltimoCupomFiscal(bool BuscarCOO)
{
    // the terminal's last fiscal coupon of the day, none when a fiscal supply or withdrawal followed it
    const int ultimo = Untecf::UltimoCupomFiscal(BuscarCOO);
    // A negative number means there is no such coupon and becomes an empty string, which can equal
    // no sale number.
    return ultimo < 0 ? QString() : QString::number(ultimo);
}

// Shows its own message on each refusal. The record is filled before the last two checks, so its
// contents count only when the result is true.
bool LocalizarUltimaVenda(UltimaVendaBalcao &venda)
{
    DataSetPtr ds;
    // The inner query takes the highest control number among this terminal's type 1 counter sales
    // in the current opening, whatever their situation. If sales 10 and 11 exist and 11 is already
    // cancelled, 11 is found and refused below; the search never falls back to 10.
    const QString sql = QStringLiteral(
        "SELECT VB.VBA_CTRLALEAT, V.VEN_CONTROLE, V.VEN_VLRTOTAL, V.VEN_SITUACAO, V.VEN_COO FROM VENDA V "
        "INNER JOIN VENDABALCAO VB ON (VB.LOJ_CODIGO = V.LOJ_CODIGO) AND (VB.VEN_CONTROLE = V.VEN_CONTROLE) AND "
        "(VB.CAI_DATA = V.CAI_DATA) WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = "
        "(SELECT MAX(VV.VEN_CONTROLE) FROM VENDA VV INNER JOIN VENDABALCAO B ON (B.LOJ_CODIGO = VV.LOJ_CODIGO) AND "
        "(B.VEN_CONTROLE = VV.VEN_CONTROLE) AND (B.CAI_DATA = VV.CAI_DATA) WHERE VV.LOJ_CODIGO = :LOJ AND "
        "VV.CAI_DATA = :DATA AND VV.CAI_ABERTURA = :ABERTURA AND VV.PDV_CODIGO = :PDV AND VV.VEN_TIPOVENDA = 1)");
    // A failed query and an empty result end alike, with the same message.
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", MDIdentity->dCAI_DATA}, {"ABERTURA", MDIdentity->iCAI_ABERTURA},
                       {"PDV", MDIdentity->iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        mensagem(QStringLiteral("Nenhuma venda realizada."));
        return false;
    }
    venda.VBA_CTRLALEAT = int(ds->Field(0).asInteger());
    venda.VEN_CONTROLE = int(ds->Field(1).asInteger());
    venda.VEN_VLRTOTAL = ds->Field(2).asCurrency();
    venda.VEN_SITUACAO = ds->Field(3).asString();
    venda.VEN_COO = ds->Field(4).asString();
    if (venda.VEN_SITUACAO.startsWith(QLatin1Char('C'))) {
        mensagem(QStringLiteral("Cupom já cancelado."));
        return false;
    }
    // Applies only when counter sales are fiscal. Both numbers go through cooNumero, so a stored
    // "000123" matches a printer's 123.
    if (Untmd::gb_VendBalcFisc && cooNumero(venda.VEN_COO) != cooNumero(UltimoCupomFiscal(true))) {
        mensagem(QStringLiteral("A venda não pode ser cancelada. Este documento não foi o último emitido por este ECF."));
        return false;
    }
    return true;
}

// Returns false when refused or undone and true once stored. With touch set, a second transaction
// is confirmed or rolled back along with the main one, and the pre-sales' situation is not updated
// here.
bool Cancelar(const UltimaVendaBalcao &venda, bool touch, const Autorizador &autorizar)
{
    const Ganchos &g = ganchos();
    const QDate data = MDIdentity->dCAI_DATA;
    const int loja = MDIdentity->iLojaPadrao;
    // Only an explicit false from the hook stops the cancellation; when the call yields no answer,
    // value_or(true) lets it go on.
    if (!chamarOuAvisar(g.VeriVendQurmTran, {false, QStringLiteral("A verificação de transação Quirm")}, venda.VEN_CONTROLE, data)
             .value_or(true))
        return false;
    const std::optional<bool> comTEF = vendaComTEF(loja, venda.VEN_CONTROLE);
    // A failed look-up stops here, since a TEF payment can then not be ruled out.
    if (!comTEF)
        return false;
    if (*comTEF) {
        mensagem(QStringLiteral("Não é possível cancelar a última venda, pois foi feita com transação TEF. Para cancelar "
                                "a transação TEF, entre no módulo administrativo."));
        return false;
    }
    QString supervisor;
    // With the setting on, a missing authoriser refuses just like a denied authorisation. The
    // supervisor it fills in goes with the sale's cancellation and the coupon's; with the setting
    // off it stays empty.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALAUTCANCCUP")) && !(autorizar && autorizar(supervisor)))
        return false;
    const bool fiscal = Untmd::gb_VendBalcFisc;
    if (fiscal) {
        // Called with false, the look-up is compared with the sale's control number, unlike the
        // COO comparison in LocalizarUltimaVenda. An empty answer never matches, so it refuses
        // too.
        if (UltimoCupomFiscal(false) != QString::number(venda.VEN_CONTROLE)) {
            mensagem(QStringLiteral("A venda não foi cancelada, pois ela não é a última na impressora fiscal."));
            return false;
        }
        QString serie, dataMov;
        if (!Untecf::ValidarECF(MDIdentity->iECF, serie, dataMov, true, true, true, false)) {
            mensagem(QStringLiteral("A venda não foi cancelada."));
            return false;
        }
    }
    // The cancellation's writes: committed only at the end, rolled back by any other way out.
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    MDVenda->AbrirVenda(data, venda.VEN_CONTROLE);
    // AbrirVenda's outcome is read from the state it leaves: the sale must be open and hold a
    // record before any field is used.
    if (!MDVenda->VendaAberta() || MDVenda->cdsVenda.IsEmpty()) {
        mensagem(QStringLiteral("Não foi possível cancelar o cupom."));
        return false;
    }
    const ClientDataSet &v = MDVenda->cdsVenda;
    const int vcl = int(v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    // Tested before anything is changed, so closing the sale is enough here and desfazer is not
    // needed.
    if (vcl > 0 && !g.CancelarPagtoCliente) {
        mensagem(QStringLiteral("Esta venda foi lançada em conta de cliente e a conta não pode ser estornada neste terminal."));
        MDVenda->FecharVenda();
        return false;
    }
    // From here on the open sale carries changes, so each failure up to the commit has to go
    // through desfazer.
    MDVenda->CancelarVenda(venda.VEN_CONTROLE, supervisor, QStringLiteral("D"), false, 0);
    // The account loses the payment this sale's methods became; the cancellation stops without it.
    if (vcl > 0 && !g.CancelarPagtoCliente(data, venda.VEN_CONTROLE, vcl)) {
        mensagem(QStringLiteral("Não foi possível cancelar o cupom."));
        desfazer(0);
        return false;
    }
    // Copied into local variables while the sale is open; the gross value is needed again for the
    // audit entry after the commit.
    const Currency bruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    const QString VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString();
    const QString VEN_COO = v.FieldByName(QStringLiteral("VEN_COO")).asString();
    const int VEN_ECF = int(v.FieldByName(QStringLiteral("VEN_ECF")).asInteger());
    const int tipo = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    // Zero tells desfazer and the commit below that there is no second transaction.
    const quint8 extra = touch ? TMDDatabase::ibtTravamento : 0;
    // Whether items of the sale went to production (a failed look-up counts as yes: the operator
    // rather hears of a missing provider than loses the kitchen's cancellation silently).
    bool producao = true;
    {
        DataSetPtr trp;
        // One matching row is enough, hence FIRST 1. COALESCE makes an item with a null VIT_TRP
        // count as not sent.
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                         "AND VEN_CONTROLE = :VEN AND COALESCE(VIT_TRP, 0) > 0"),
                          trp, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"DATA", data}, {"VEN", venda.VEN_CONTROLE}})
            == TMDDatabase::rsOk)
            producao = !trp->IsEmpty();
    }

    if (fiscal) {
        // The printer's cancellation cannot be rolled back with the database, so it comes after
        // the checks that can refuse. If it fails, nothing has been stored and the sale returns to
        // its former state.
        if (!Untecf::CancelarCupomJournalizado(3, VEN_CF, data, venda.VEN_CONTROLE, tipo, supervisor)) {
            mensagem(QStringLiteral("Não foi possível cancelar o cupom."));
            desfazer(0);
            return false;
        }
        PontoQueda::Marcar("balcao.cancelamento.cupom"); // the printer cancelled the coupon; nothing stored yet
        if (!Untpafecf::CancelarECFR07(VEN_ECF, VEN_COO, 0, TMDDatabase::ibtPrincipal)) {
            // The printer cancelled the coupon: the journal stays, so the recovery at the next
            // start completes what could not be recorded now.
            mensagem(QStringLiteral("Não foi possível gravar o cancelamento do cupom."));
            desfazer(extra);
            return false;
        }
    }
    // Any result other than 0 is a failure; the rollback then also takes back the R07 change,
    // which was made in the same main transaction.
    if (MDVenda->AplicarVenda() != 0) {
        mensagem(QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
        desfazer(extra);
        return false;
    }
    QList<int> preVendas;
    ClientDataSet &imp = MDVenda->cdsVendaImpPreVenda;
    // Record numbers start at 1, so the loop runs up to and including RecordCount. The numbers are
    // collected because they are used twice, for the update below and for production after the
    // commit.
    for (int i = 1; i <= imp.RecordCount(); ++i) {
        imp.setRecNo(i);
        preVendas << int(imp.FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger());
    }
    if (!touch) {
        // The updates share the sale's transaction: if the second of two pre-sales fails, the
        // first one's 'C' is rolled back as well.
        for (int prv : preVendas)
            if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE PREVENDA SET PRV_SITUACAO = 'C' WHERE LOJ_CODIGO = :LOJ AND "
                                               "PRV_CONTROLE = :PRV"),
                                0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PRV", prv}})
                != TMDDatabase::rsOk) {
                mensagem(QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
                desfazer(extra);
                return false;
            }
    }
    PontoQueda::Marcar("balcao.cancelamento.antesgravar");
    // The main transaction is confirmed first; an error there skips the second confirmation.
    try {
        tr.confirmar();
        if (extra)
            MDDatabase->ConfirmarTransacao(extra);
    } catch (...) {
        desfazer(extra); // the sale's record set goes back with the database; the error goes on up
        throw;
    }
    // Removed only after the commit, so that a stop between the printer's cancellation and this
    // point still leaves the journal entry for the recovery.
    MDJournal->ExcluirControleOperacao();
    // The coupons go free once the cancellation is stored: a cancellation refused or undone above
    // keeps them with the sale.
    (void)chamarOuAvisar(g.CancelarVendaCupomFidelidade,
                         {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O cancelamento dos cupons promocionais")}, data,
                         venda.VEN_CONTROLE);
    // The gross value enters the audit with its sign reversed: a sale of 50.00 is recorded as
    // -50.00.
    MDLogs->GravarAuditoria(data, -bruto);
    // The cancellation receipt prints only where the store asks for it; the hook itself is
    // always filled, so the setting must guard the call, not only the warning.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALIMPRCANC")))
        (void)chamarOuAvisar(g.ImprimirCancelamento, {true, QStringLiteral("A impressão do cancelamento")});
    (void)chamarOuAvisar(g.CancelarValidacaoTicket, {false, QStringLiteral("A liberação dos tickets de refeição")}, data,
                         venda.VEN_CONTROLE);
    // Items routed to production are taken off the production display with the sale.
    const Recurso cancelarProducao{producao, QStringLiteral("O cancelamento dos itens na produção")};
    // Decides which numbers production is told to cancel. With the setting at "P" and pre-sales 7
    // and 9 behind sale 30, the hook is called for 7 and for 9 with true as last argument;
    // otherwise it is called once for 30 with false.
    const bool porPreVenda =
        !preVendas.isEmpty() && MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).toUpper() == QLatin1String("P");
    if (porPreVenda)
        for (int prv : preVendas)
            (void)chamarOuAvisar(g.CancelarItemTRP, cancelarProducao, QStringLiteral("C"), data, prv, {}, true);
    else
        (void)chamarOuAvisar(g.CancelarItemTRP, cancelarProducao, QStringLiteral("C"), data, venda.VEN_CONTROLE, {}, false);
    // The hooks above run while the sale is still open in MDVenda; it is released only after the
    // last of them.
    MDVenda->FecharVenda();
    return true;
}

} // namespace CancelamentoCupomBalcao
