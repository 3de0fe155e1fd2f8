// Settling: an order made final ("F") with its cheques' data, moved into the current cash day in a
// store that works round the clock, its customer-account payments handed to the account; one
// order at a time or every order of a courier's run in one transaction.
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_delivery.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/model/TMDVenda.h"

#include <vector>

using namespace RegrasDelivery;

namespace {

// Settles delivery orders: collects the cheque data their payments require, sets VEN_SITUACAO to
// 'F', stamps the closing time and passes account sales to the customer-account hook. FecharPedido
// is the core and has three paths: part of a courier's run, a single order settled by SQL
// (bCallCenter), and a single order edited in MDVenda's loaded datasets. FecharPedidosEntregador
// drives the first path and owns its transaction, so there FecharPedido must not commit. When
// moverParaDiaAtual changes an order's day and VEN_CONTROLE, the steps after it have to use the
// new pair. The last methods read or group payments and look up an order's control number.
const QString kSemCheque = QStringLiteral("O pedido não será finalizado, pois não foram informados os dados do cheque. ");

// A failed read and a code with no row both answer false, the same as a payment type that asks for
// no extra data; callers then skip the cheque for that payment.
bool chequeObrigatorio(int FIN_CODIGO)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIN_DADOSADICIONAIS FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :FIN"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"FIN", FIN_CODIGO}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("FIN_DADOSADICIONAIS")).asString().toUpper() == QLatin1String("S");
}

// Shared by the insert and the update of VENDAFINALCHEQUE. Callers append the row's key; values
// are matched by name, so the order of the list need not follow the SQL text.
SqlParams paramsCheque(const TDadosCheque &c)
{
    return {{"BCO", c.CODIGOBANCO},  {"AG", c.AGENCIA},     {"AGDV", c.AGENCIADV}, {"CONTA", c.CONTA},
            {"CTDV", c.CONTADV}, {"NUMERO", c.NUMERO}, {"CORR", c.CORRENTISTA}, {"CPF", c.CPFCNPJ}};
}

// The customer account the sale was charged to (0: none); false when it could not be read.
bool contaDaVenda(quint8 comp, const QDate &data, int venda, int &conta)
{
    DataSetPtr v;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VCL_CONTROLE FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VEN_CONTROLE = :VEN"),
                              v, comp, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", data}, {"VEN", venda}})
        != TMDDatabase::rsOk)
        return false;
    // A sale that is not found and one with no account both give 0, which callers read as nothing
    // to hand over. On a failed read conta is left untouched, so the return value has to be tested
    // first.
    conta = v->IsEmpty() ? 0 : int(v->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    return true;
}

// Writes through the caller's component and does not commit, so the cheque stands or falls with
// the settling it belongs to. numFina ties it to one payment row of the sale.
bool inserirCheque(quint8 comp, const QDate &data, int venda, int numFina, const TDadosCheque &c)
{
    SqlParams p = paramsCheque(c);
    p.insert(p.end(), {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", data}, {"VEN", venda}, {"NUMFINA", numFina}});
    return MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDAFINALCHEQUE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, BCO_CODIGO, "
                                                  "CHQ_AGENCIA, CHQ_AGENCIADV, CHQ_CONTA, CHQ_CONTADV, CHQ_NUMERO, CHQ_CORRENTISTA, "
                                                  "CHQ_CPFCNPJ) VALUES (:LOJ, :DATA, :VEN, :NUMFINA, :BCO, :AG, :AGDV, :CONTA, :CTDV, "
                                                  ":NUMERO, :CORR, :CPF)"),
                                   0, comp, p)
           == TMDDatabase::rsOk;
}

} // namespace

bool TmdDelivery::pedirCheque(const QString &Finalizador, Currency Valor, TDadosCheque &Cheque, bool Avisar)
{
    // Cleared first, so that data from an earlier cheque cannot remain in the fields if the dialog
    // is cancelled or fills only some of them.
    Cheque = TDadosCheque{};
    const bool dado = chamarOuAvisar(Telas::instancia().DadosCheque, {true, QStringLiteral("Os dados do cheque")}, Finalizador,
                                     Valor.format(QStringLiteral("###,###,##0.00")), Cheque)
                          .value_or(false);
    // A dialog call that yields no value counts as a cheque not given. The message is optional:
    // single orders ask for it, while a courier's run passes false and simply fails.
    if (!dado && Avisar)
        Untfuncoes::Mensagem(kAtencao, kSemCheque);
    return dado;
}

// CAI_DATA and VEN_CONTROLE are both input and output. On success they hold the new key, and later
// statements that used the old one would miss the sale; on failure they are unchanged. It does not
// commit: that is left to the caller of the given component.
bool TmdDelivery::moverParaDiaAtual(QDate &CAI_DATA, int &VEN_CONTROLE, int VDE_NUMPEDIDO, bool bCallCenter, quint8 Componente)
{
    const bool transf = MDVenda->ExisteVendaTransfData(MDIdentity->iLojaPadrao, MDIdentity->dCAI_DATA, VEN_CONTROLE);
    const int novo = MDVenda->MudarControleVendaSQL(tvDelivery, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, MDIdentity->dCAI_DATA, transf,
                                                    !bCallCenter, Componente);
    if (novo <= 0)
        return false;
    CAI_DATA = MDIdentity->dCAI_DATA;
    VEN_CONTROLE = novo;
    // The object's own notion of the current sale follows the move as well. In a run with several
    // moved orders, these two members end up pointing at the last one.
    iVEN_CONTROLE = novo;
    dDataVenda = CAI_DATA;
    return true;
}

bool TmdDelivery::FecharPedido(const QDate &CAI_DATA_, int VEN_CONTROLE_, int VDE_NUMPEDIDO, const QTime &VDE_HRFECHATO,
                               QChar FechatoPorEntregador, bool bCallCenter, quint8 Componente)
{
    QDate CAI_DATA = CAI_DATA_;
    int VEN_CONTROLE = VEN_CONTROLE_;
    const bool corrida = FechatoPorEntregador.toUpper() == QLatin1Char('S');
    const quint8 propria = bCallCenter ? TMDDatabase::ibtAuxiliar2 : TMDDatabase::ibtPrincipal;
    // A component passed in counts only within a run and when it is not 0. Otherwise bCallCenter
    // picks: true gives ibtAuxiliar2, the component on which FecharPedidosEntregador opens its
    // scope, so the run's writes land in that transaction.
    const quint8 comp = corrida && Componente != 0 ? Componente : propria;
    // True only in a round-the-clock store. With the setting on, an order dated the 3rd and a cash
    // day of the 4th has to be moved; with it off, the same order keeps its date.
    const bool outroDia = MDSettings->bCFG_LOJA24H && CAI_DATA != MDIdentity->dCAI_DATA;
    // Built from the order's own date before any move, so an order of the 3rd closed at 01:10 is
    // stamped the 3rd, 01:10, even when it is then moved to the 4th.
    const SqlValue hora = QDateTime(CAI_DATA, VDE_HRFECHATO);

    if (corrida) {
        // Within a courier's run: the run's transaction holds everything, committed by the caller.
        DataSetPtr ds;
        // The query already keeps only payment types that require extra data, so this loop needs
        // no chequeObrigatorio test per row. A run order without such payments skips the loop.
        if (MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, VF.VFI_NUMFINA, VF.VFI_VALOR FROM VENDAFINAL VF JOIN "
                                                 "CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                                                 "WHERE VF.LOJ_CODIGO = :LOJ AND VF.CAI_DATA = :DATA AND VF.VEN_CONTROLE = :VEN "
                                                 "AND F.FIN_DADOSADICIONAIS = 'S'"),
                                  ds, comp, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TDadosCheque c;
            const QString fin = ds->FieldByName(QStringLiteral("FIN_CODIGO")).asString() + QStringLiteral(" - ")
                                + ds->FieldByName(QStringLiteral("FIN_NOME")).asString();
            // The first cheque refused or not stored fails the order and with it the run; cheques
            // already inserted for earlier payments go when the caller's transaction is rolled
            // back.
            if (!pedirCheque(fin, ds->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency(), c, false)
                || !inserirCheque(comp, CAI_DATA, VEN_CONTROLE, int(ds->FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()), c))
                return false;
        }
        // An order about to change day gets only its situation here; terminal and cash opening are
        // written when it stays on its date. The two parameters are added below under the same
        // condition, to match the placeholders.
        const QString set = outroDia ? QStringLiteral("VEN_SITUACAO = 'F'")
                                     : QStringLiteral("PDV_CODIGO = :PDV, CAI_ABERTURA = :ABE, VEN_SITUACAO = 'F'");
        SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
        if (!outroDia)
            p.insert(p.end(), {{"PDV", MDIdentity->iPDV_CODIGO}, {"ABE", MDIdentity->iCAI_ABERTURA}});
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET ") + set
                                        + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                    0, comp, p)
                != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_HRFECHATO = :HORA WHERE LOJ_CODIGO = :LOJ AND "
                                                      "CAI_DATA = :DATA AND VDE_NUMPEDIDO = :NUM"),
                                       0, comp, {{"HORA", hora}, {"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"NUM", VDE_NUMPEDIDO}})
                   != TMDDatabase::rsOk)
            return false;
        // Has to follow the two updates, which find the order by its old date and VEN_CONTROLE.
        // From here on both variables hold the new key, and the account lookup depends on that.
        if (outroDia && !moverParaDiaAtual(CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, true, comp))
            return false;
        int conta = 0;
        if (!contaDaVenda(comp, CAI_DATA, VEN_CONTROLE, conta))
            return false;
        // The hook's answer becomes the order's result: false or no value fails the whole run. It
        // works on the run's component, and nothing is committed here.
        if (conta > 0)
            return chamarOuAvisar(Ganchos::instancia().TransfVendaFinalPagtoCliente, {true, QStringLiteral("O pagamento em conta de cliente")},
                                  MDIdentity->dCAI_DATA, VEN_CONTROLE, conta, false, comp)
                .value_or(false);
        return true;
    }

    // One order: its cheques first; a cheque not given stops before anything is marked.
    if (bCallCenter) {
        DataSetPtr ds;
        // Unlike the run's query, this returns every payment of the sale. The left join keeps one
        // whose type has no CADFINALIZADOR row, and chequeObrigatorio then decides row by row.
        if (MDDatabase->Consultar(QStringLiteral("SELECT VF.FIN_CODIGO, F.FIN_NOME, VF.VFI_NUMFINA, VF.VFI_VALOR FROM VENDAFINAL VF LEFT "
                                                 "JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                                                 "WHERE VF.LOJ_CODIGO = :LOJ AND VF.CAI_DATA = :DATA AND VF.VEN_CONTROLE = :VEN"),
                                  ds, comp, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int fin = int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
            if (!chequeObrigatorio(fin))
                continue;
            TDadosCheque c;
            if (!pedirCheque(QString::number(fin) + QStringLiteral(" - ") + ds->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                             ds->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency(), c, true))
                return false;
            const int numFina = int(ds->FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
            DataSetPtr q;
            // Settling may meet a payment that already has cheque data. Then the stored row is
            // updated with the new answer; without this check a second row would be inserted for
            // the same VFI_NUMFINA.
            if (MDDatabase->Consultar(QStringLiteral("SELECT VFI_NUMFINA FROM VENDAFINALCHEQUE WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VEN_CONTROLE = :VEN AND VFI_NUMFINA = :NUM"),
                                      q, comp, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}, {"NUM", numFina}})
                != TMDDatabase::rsOk)
                return false;
            // Each cheque goes to its own payment row.
            bool feito;
            if (q->IsEmpty()) {
                feito = inserirCheque(comp, CAI_DATA, VEN_CONTROLE, numFina, c);
            } else {
                SqlParams p = paramsCheque(c);
                p.insert(p.end(), {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}, {"NUMFINA", numFina}});
                feito = MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAFINALCHEQUE SET BCO_CODIGO = :BCO, CHQ_AGENCIA = :AG, "
                                                               "CHQ_AGENCIADV = :AGDV, CHQ_CONTA = :CONTA, CHQ_CONTADV = :CTDV, CHQ_NUMERO = "
                                                               ":NUMERO, CHQ_CORRENTISTA = :CORR, CHQ_CPFCNPJ = :CPF WHERE LOJ_CODIGO = :LOJ "
                                                               "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VFI_NUMFINA = :NUMFINA"),
                                                0, comp, p)
                        == TMDDatabase::rsOk;
            }
            if (!feito)
                return false;
        }
        // Terminal and cash opening belong to the current cash day, so they are written only when
        // the order carries that date. The clause and its parameters hang on the same flag.
        const bool hoje = CAI_DATA == MDIdentity->dCAI_DATA;
        SqlParams p{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
        if (hoje)
            p.insert(p.end(), {{"PDV", MDIdentity->iPDV_CODIGO}, {"ABE", MDIdentity->iCAI_ABERTURA}});
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F'")
                                        + (hoje ? QStringLiteral(", PDV_CODIGO = :PDV, CAI_ABERTURA = :ABE") : QString())
                                        + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                    0, comp, p)
                != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_HRFECHATO = :HORA WHERE LOJ_CODIGO = :LOJ AND "
                                                      "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                       0, comp, {{"HORA", hora}, {"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
                   != TMDDatabase::rsOk)
            return false;
    } else {
        // This path works on the sale loaded in MDVenda, which must be the order being settled.
        // AplicarVenda is called further down only if the order changes day or is charged to an
        // account; in other cases the method returns without calling it.
        ClientDataSet &vf = MDVenda->cdsVendaFinal;
        for (vf.First(); !vf.Eof(); vf.Next()) {
            const int fin = int(vf.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
            if (!chequeObrigatorio(fin))
                continue;
            TDadosCheque c;
            if (!pedirCheque(QString::number(fin) + QStringLiteral(" - ") + vf.FieldByName(QStringLiteral("FIN_NOME")).asString(),
                             vf.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency(), c, true))
                return false;
            MDVenda->IncluirDadosCheque(c);
        }
        ClientDataSet &v = MDVenda->cdsVenda;
        v.Edit();
        if (CAI_DATA == MDIdentity->dCAI_DATA) {
            v.setValue(QStringLiteral("PDV_CODIGO"), MDIdentity->iPDV_CODIGO);
            v.setValue(QStringLiteral("CAI_ABERTURA"), MDIdentity->iCAI_ABERTURA);
        }
        v.setValue(QStringLiteral("VEN_SITUACAO"), QStringLiteral("F"));
        v.Post();
        ClientDataSet &vd = MDVenda->cdsVendaDelivery;
        vd.Edit();
        vd.setValue(QStringLiteral("VDE_HRFECHATO"), hora);
        vd.Post();
    }
    if (outroDia) {
        // The move finds the sale in the database by its key, so edits still held in the datasets
        // have to be applied and committed before it. AplicarVenda answers 0 on success.
        if (!bCallCenter && MDVenda->AplicarVenda() != 0)
            return false;
        MDDatabase->ConfirmarTransacao(comp);
        if (!moverParaDiaAtual(CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, bCallCenter, comp))
            return false;
        MDDatabase->ConfirmarTransacao(comp);
        // The SQL path left the loaded sale alone, so it is opened again under the new date and
        // number that moverParaDiaAtual put in the two variables.
        if (bCallCenter)
            MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    }
    int conta = 0;
    if (bCallCenter) {
        if (!contaDaVenda(comp, CAI_DATA, VEN_CONTROLE, conta))
            return false;
    } else {
        // The loaded sale already carries its account, so only the SQL path has to query for it.
        conta = int(MDVenda->cdsVenda.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    }
    if (conta > 0) {
        // Same hook as in the run, but the fourth argument is true when the sale is held in the
        // datasets. In that case the sale is applied afterwards, and then this method commits,
        // since no caller's transaction is involved.
        if (!chamarOuAvisar(Ganchos::instancia().TransfVendaFinalPagtoCliente, {true, QStringLiteral("O pagamento em conta de cliente")},
                            MDIdentity->dCAI_DATA, VEN_CONTROLE, conta, !bCallCenter, comp)
                 .value_or(false))
            return false;
        if (!bCallCenter && MDVenda->AplicarVenda() != 0)
            return false;
        MDDatabase->ConfirmarTransacao(comp);
    }
    // Reached only when the earlier steps have succeeded, so a settling that fails does not open
    // the drawer. Call-centre orders leave it shut.
    if (!bCallCenter)
        Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
    return true;
}

// Gives the number of orders settled, 0 when the courier has none out, and -1 when a read or any
// one order fails. Only orders in situation 'E' are taken, so those already settled are not closed
// twice.
int TmdDelivery::FecharPedidosEntregador(const QDate &CAI_DATA, int ENT_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.VEN_CONTROLE, VD.VDE_NUMPEDIDO, F.FUN_NOME FROM VENDADELIVERY VD JOIN VENDA V ON "
                                             "V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE "
                                             "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = VD.LOJ_CODIGO AND F.FUN_CODIGO = VD.ENT_CODIGO "
                                             "WHERE VD.LOJ_CODIGO = :LOJ AND VD.CAI_DATA = :DATA AND VD.ENT_CODIGO = :ENT AND "
                                             "V.VEN_SITUACAO = 'E' ORDER BY VD.VDE_NUMPEDIDO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"ENT", ENT_CODIGO}})
        != TMDDatabase::rsOk)
        return -1;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há pedidos para esse entregador."));
        return 0;
    }
    const QString nome = ds->FieldByName(QStringLiteral("FUN_NOME")).asString();
    // The keys are copied out of the dataset because the list is walked twice: once to settle and
    // once more, after the commit, to send the statuses.
    std::vector<std::pair<int, int>> pedidos;
    for (ds->First(); !ds->Eof(); ds->Next())
        pedidos.emplace_back(int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                             int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()));
    // What he took out and owes is printed before the run is settled.
    Untfuncoes::ImprimirFechatoEntregador(MDIdentity->iLojaPadrao, CAI_DATA, ENT_CODIGO,
                                          QString::number(ENT_CODIGO) + QStringLiteral(" - ") + nome.trimmed(), TMDDatabase::ibtAuxiliar);
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar2);
    // Read once, so that all orders of the run carry the same closing time however long the cheque
    // dialogs take.
    const QTime agora = agoraSegundos();
    for (const auto &[venda, numero] : pedidos)
        if (!FecharPedido(CAI_DATA, venda, numero, agora, QLatin1Char('S'), true))
            return -1; // rolled back: the run is settled whole or not at all
    // Statuses go out only after this commit. Sent inside the loop above, they could announce
    // orders that a later failure in the run rolls back.
    tr.confirmar();
    for (const auto &p : pedidos)
        ValiEnviStatCallCent(4, CAI_DATA, p.second);
    return int(pedidos.size());
}

void TmdDelivery::PopularCdsFina()
{
    ClientDataSet &fi = MDVenda->cdsFina;
    ClientDataSet &vf = MDVenda->cdsVendaFinal;
    // Emptied first; otherwise Locate would find rows of an earlier call and add the new amounts
    // to the old totals.
    fi.EmptyDataSet();
    for (vf.First(); !vf.Eof(); vf.Next()) {
        const int codigo = int(vf.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
        const Currency valor = vf.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency();
        if (fi.Locate(QStringLiteral("Codigo"), {codigo})) {
            fi.Edit();
            fi.setValue(QStringLiteral("Valor"), fi.FieldByName(QStringLiteral("Valor")).asCurrency() + valor);
        } else {
            fi.Append();
            fi.setValue(QStringLiteral("Codigo"), codigo);
            fi.setValue(QStringLiteral("Nome"), vf.FieldByName(QStringLiteral("FIN_NOME")).asString());
            fi.setValue(QStringLiteral("Valor"), valor);
            fi.setValue(QStringLiteral("VFI_NUMFINA"), vf.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
            fi.setValue(QStringLiteral("TEF_TRANSACAOEFETUADA"), QStringLiteral("N"));
        }
        fi.Post();
    }
    // The loop leaves the payments at their end, so the cursor is put back on the first row for
    // whoever reads them next.
    vf.First();
}

bool TmdDelivery::TotalPagoPedido(const QDate &CAI_DATA, int VEN_CONTROLE, Currency &Pago)
{
    DataSetPtr ds;
    // Payments of 30.00 and 20.00 plus 15.00 transferred to the customer account give 65.00. The
    // left join keeps a sale without payments, whose total is then just the transfer, and COALESCE
    // stops a null on either side from making the sum null.
    if (MDDatabase->Consultar(QStringLiteral("SELECT COALESCE(SUM(VF.VFI_VALOR), 0) + COALESCE(V.VEN_VLRTRANSFCTACL, 0) AS TOTAL "
                                             "FROM VENDA V LEFT JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = V.LOJ_CODIGO AND VF.CAI_DATA = "
                                             "V.CAI_DATA AND VF.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND "
                                             "V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN GROUP BY V.VEN_VLRTRANSFCTACL"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    // A sale that is not found leaves a default Currency and still returns true; false means only
    // that the read failed, and Pago then keeps its old value.
    Pago = ds->IsEmpty() ? Currency() : ds->FieldByName(QStringLiteral("TOTAL")).asCurrency();
    return true;
}

// An order's VEN_CONTROLE can change when it is moved to another day, so it is looked up again by
// order number and date. If the read fails or finds no row, the caller gets back Atual, the number
// it already had.
int TmdDelivery::ControlePedido(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int Atual)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VDE_NUMPEDIDO = :NUM"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"NUM", VDE_NUMPEDIDO}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    return Atual;
}
