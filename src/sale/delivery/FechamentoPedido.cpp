/*
 * Settles one delivery order: its payments are set against the sale total and the surplus is split
 * between change (Troco) and tip (Gorjeta) before the order is closed. Carregar fills the values
 * the rest works on, the setters and GravarValores change and store them, ValidarFechamento checks
 * the sum and Fechar closes the order. Two modes run through it, chosen at construction: the sale
 * record set in memory, or the database rows written in transaction ibtAuxiliar2. The order's lock
 * row lives in ibtTravamento, taken by TravarPedido and let go by Fechar, LiberarPedido or, in
 * database mode, Desistir.
 */
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

using namespace RegrasDelivery;

namespace {

Currency centavos(Currency v)
{
    // Amounts are compared at two decimals, so a residue such as 10.004 against 10.00 does not
    // count as a difference.
    return Untfuncoes::Arredondar(v, 2);
}

} // namespace

// Nothing is read here: the figures stay unloaded until Carregar. Date and control number, with
// the store, are the key of the sale in the queries below.
FechamentoPedido::FechamentoPedido(bool PermitirAlteracaoFinalizadores, bool UsaCds, int VenControle, const QDate &DataVenda)
    : m_permitir(PermitirAlteracaoFinalizadores), m_usaCds(UsaCds), m_venControle(VenControle), m_dataVenda(DataVenda)
{
}

// False when the sale can't be read or has no delivery row. A failure in the later payments query
// comes after the header values were already replaced, so the object should not be used after a
// false.
bool FechamentoPedido::Carregar()
{
    // Database mode reads in the transaction GravarValores writes in, so a reload sees amounts
    // written there and not yet confirmed.
    const quint8 comp = m_usaCds ? TMDDatabase::ibtAuxiliar : TMDDatabase::ibtAuxiliar2;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.VEN_VLRTOTAL, V.VEN_TROCO, V.VEN_VLRCVALE, V.VEN_GORJETA, D.VDE_VLRTXENTR, "
                                             "V.VEN_VLRTRANSFCTACL, D.APP_CODIGO FROM VENDA V JOIN VENDADELIVERY D ON D.LOJ_CODIGO = "
                                             "V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE "
                                             "V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN"),
                              ds, comp, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", m_dataVenda}, {"VEN", m_venControle}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    auto m = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asCurrency(); };
    VEN_VLRTOTAL = m("VEN_VLRTOTAL");
    VEN_TROCO = m("VEN_TROCO");
    VEN_VLRCVALE = m("VEN_VLRCVALE");
    VEN_GORJETA = m("VEN_GORJETA");
    VDE_VLRTXENTR = m("VDE_VLRTXENTR");
    VEN_VLRTRANSFCTACL = m("VEN_VLRTRANSFCTACL");
    APP_CODIGO = int(ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger());
    // Only total, change and tip are taken from the record set; the voucher, the delivery fee, the
    // account transfer and APP_CODIGO stay as read from the database.
    if (m_usaCds && MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()) {
        // The sale record set may hold changes not stored yet.
        const ClientDataSet &v = MDVenda->cdsVenda;
        VEN_VLRTOTAL = v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        VEN_TROCO = v.FieldByName(QStringLiteral("VEN_TROCO")).asCurrency();
        VEN_GORJETA = v.FieldByName(QStringLiteral("VEN_GORJETA")).asCurrency();
    }
    // Troco and Gorjeta are the working copies. The VEN_ fields keep the loaded values, and
    // GravarValores compares the two to know whether anything changed.
    Troco = VEN_TROCO;
    Gorjeta = VEN_GORJETA;
    Pagamentos.clear();
    if (m_usaCds) {
        ClientDataSet &vf = MDVenda->cdsVendaFinal;
        for (vf.First(); !vf.Eof(); vf.Next()) {
            const int n = int(vf.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
            // The payment's number goes in twice: the current one, and the one it was loaded with,
            // which GravarValores uses to find the row.
            Pagamentos.push_back({n, n, int(vf.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                                  vf.FieldByName(QStringLiteral("FIN_NOME")).asString(), vf.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()});
        }
        return true;
    }
    // The left join keeps a payment whose method is no longer registered; it comes with no name,
    // but its amount still counts in the total.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VF.VFI_NUMFINA, VF.FIN_CODIGO, F.FIN_NOME, VF.VFI_VALOR FROM VENDAFINAL VF LEFT JOIN "
                                             "CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO WHERE "
                                             "VF.LOJ_CODIGO = :LOJ AND VF.CAI_DATA = :DATA AND VF.VEN_CONTROLE = :VEN ORDER BY VF.FIN_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar2, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", m_dataVenda}, {"VEN", m_venControle}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int n = int(ds->FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
        Pagamentos.push_back({n, n, int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                              ds->FieldByName(QStringLiteral("FIN_NOME")).asString(), ds->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()});
    }
    return true;
}

Currency FechamentoPedido::TotalPago() const
{
    Currency soma;
    for (const Pagamento &p : Pagamentos)
        soma += p.VFI_VALOR;
    // Rounded once, after the sum: three payments of 0.334 give 1.00, where rounding each first
    // would give 0.99. The account transfer counts as money paid.
    return centavos(soma) + VEN_VLRTRANSFCTACL;
}

Currency FechamentoPedido::Diferenca() const
{
    // Positive when more was paid than the total: 100.00 paid on 88.00 gives 12.00, the amount to
    // split between change and tip.
    return centavos(TotalPago() - VEN_VLRTOTAL);
}

bool FechamentoPedido::ValoresVisiveis(double VersaoPAF)
{
    // Compared in whole tenths so that a floating-point remainder can't tip the result: 4.9
    // becomes 49 and shows the values, 5.0 becomes 50 and hides them.
    return qRound(VersaoPAF * 10) < 50;
}

bool FechamentoPedido::PodeAlterarValores() const
{
    // A sale with an amount transferred to an account keeps its values fixed, whatever the caller
    // permitted.
    return m_permitir && VEN_VLRTRANSFCTACL <= Currency();
}

// Sets the edited share and gives the rest of the surplus to the other one. With 12.00 over, an
// edited value of 10.00 leaves 2.00 for the other; 13.00 is refused with `recusa`, the edited
// share drops to zero and the other stays as it was.
bool FechamentoPedido::repartir(Currency valor, Currency &editado, Currency &outro, const QString &recusa)
{
    const Currency dif = Diferenca();
    // Payments that don't cover the total leave nothing to split: the edited share is zeroed
    // without a message and the other is untouched.
    if (VEN_VLRTOTAL > TotalPago()) {
        editado = Currency();
        return false;
    }
    if (dif <= Currency()) {
        editado = valor;
        outro = Currency();
        return true;
    }
    if (valor > dif) {
        Untfuncoes::Mensagem(kAtencao, recusa);
        editado = Currency();
        return false;
    }
    editado = valor;
    outro = dif - valor;
    return true;
}

bool FechamentoPedido::DefinirTroco(Currency valor)
{
    // DefinirTroco and DefinirGorjeta pass the same two fields in swapped roles, so editing one
    // recalculates the other.
    return repartir(valor, Troco, Gorjeta, QStringLiteral("Troco inválido . "));
}

bool FechamentoPedido::DefinirGorjeta(Currency valor)
{
    return repartir(valor, Gorjeta, Troco, QStringLiteral("Gorjeta inválida . "));
}

bool FechamentoPedido::PermitirAlterarValores()
{
    QStringList codigos;
    for (const Pagamento &p : Pagamentos)
        codigos << QString::number(p.FIN_CODIGO);
    bool emite = false;
    for (const Pagamento &p : Pagamentos) {
        DataSetPtr ds;
        // One active payment method that issues vouchers is enough to refuse the change for the
        // whole order.
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_ATIVO = 'S' "
                                                 "AND FIN_EMITCVALE = 'S' AND FIN_CODIGO = :FIN"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"FIN", p.FIN_CODIGO}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty())
            emite = true;
    }
    if (emite) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível alterar o valor do fechamento, pois existe finalizador lançado "
                                                      "configurado para emitir contra-vale. "));
        return false;
    }
    return true;
}

// Record set mode changes only the sale in memory; database mode writes to ibtAuxiliar2 without
// confirming, so the values last only once Fechar confirms them. After a false, no rollback is
// done here: Desistir does it.
bool FechamentoPedido::GravarValores()
{
    if (m_usaCds) {
        ClientDataSet &v = MDVenda->cdsVenda;
        // An unchanged sale is not put into edit, so it gains no pending change.
        if (Troco != VEN_TROCO || Gorjeta != VEN_GORJETA) {
            v.Edit();
            v.setValue(QStringLiteral("VEN_TROCO"), Troco);
            v.setValue(QStringLiteral("VEN_GORJETA"), Gorjeta);
            v.Post();
        }
    } else {
        const SqlParams chave{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", m_dataVenda}, {"VEN", m_venControle}};
        if (Troco != VEN_TROCO || Gorjeta != VEN_GORJETA) {
            SqlParams p = chave;
            p.insert(p.end(), {{"TROCO", Troco}, {"GORJETA", Gorjeta}});
            if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_TROCO = :TROCO, VEN_GORJETA = :GORJETA WHERE LOJ_CODIGO = "
                                                       ":LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                        0, TMDDatabase::ibtAuxiliar2, p)
                != TMDDatabase::rsOk)
                return false;
        }
        for (const Pagamento &pg : Pagamentos) {
            SqlParams p = chave;
            // The row is found by the number it was loaded with (ANT), because the same update may
            // give it a new one.
            p.insert(p.end(), {{"NUM", pg.VFI_NUMFINA}, {"VALOR", pg.VFI_VALOR}, {"ANT", pg.VFI_NUMFINA_ANT}});
            if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAFINAL SET VFI_NUMFINA = :NUM, VFI_VALOR = :VALOR WHERE LOJ_CODIGO = :LOJ "
                                                       "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VFI_NUMFINA = :ANT"),
                                        0, TMDDatabase::ibtAuxiliar2, p)
                != TMDDatabase::rsOk)
                return false;
        }
    }
    // Reached only when the writes succeeded. The stored values become the new basis for
    // comparison, so another call does not write the same change and tip again.
    VEN_TROCO = Troco;
    VEN_GORJETA = Gorjeta;
    return true;
}

bool FechamentoPedido::ValidarFechamento() const
{
    Currency soma;
    for (const Pagamento &p : Pagamentos) {
        // Tested after rounding: 0.004 counts as zero, and negative amounts are refused too.
        if (centavos(p.VFI_VALOR) <= Currency()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Operação Inválida.\rHá finalizador com valor zerado."));
            return false;
        }
        soma += centavos(p.VFI_VALOR);
    }
    const Currency pago = soma + VEN_VLRTRANSFCTACL;
    const Currency devido = centavos(VEN_VLRTOTAL) + centavos(Troco) + centavos(Gorjeta) + centavos(VEN_VLRCVALE);
    // The sum must match exactly, so a surplus not assigned is refused just like a shortfall.
    // 100.00 paid on 88.00 passes with 10.00 change and 2.00 tip, but not with 10.00 change alone.
    if (pago != devido) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Total pago inválido, pois seu valor é menor que o total a pagar."));
        return false;
    }
    return true;
}

// Needs Carregar first, since APP_CODIGO decides the outcome. Fechado means nothing is left to do,
// Status that the caller must still ask for a reply, Falhou that the order was not settled.
FechamentoPedido::Fechamento FechamentoPedido::Fechar()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VDE_PREPEDIDO, VDE_NUMPEDIDO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA "
                                             "= :DATA AND VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", m_dataVenda}, {"VEN", m_venControle}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return Fechamento::Falhou;
    const int numero = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
    VDE_PREPEDIDO = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed();
    TmdDelivery &d = TmdDelivery::criar();
    if (!d.FecharPedido(m_dataVenda, m_venControle, numero, agoraSegundos(), QLatin1Char('N'), true)) {
        // Undoes the values GravarValores left in this transaction along with the settling, then
        // frees the order.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return Fechamento::Falhou;
    }
    // Stored here whatever the store's integrations: a settling left open would be lost, also when
    // the status reply that follows is given up.
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtAuxiliar2);
    // The lock goes after the settling is confirmed; released earlier, another terminal could take
    // the order and still read it as open.
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    const bool callCenter = ativa("CFG_CALLCENTER");
    const bool plataforma = ativa("CFG_ZUNTFOODAPP");
    if (!callCenter && !plataforma)
        return Fechamento::Fechado;
    const int layout = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT")));
    // An order that gets this automatic status has layout 0 and no APP_CODIGO, so the next test
    // returns Fechado: it is never also offered a reply to pick.
    if (layout == 0 && APP_CODIGO == 0 && ativa("CFG_CALLENVIARSTATUSPEDIDO"))
        d.ValiEnviStatCallCent(4, MDIdentity->dCAI_DATA, numero);
    // Layouts 2 and 3 go on to the outside number for any order; other layouts only when the
    // platform is active and the order has an APP_CODIGO. A blank outside number converts to 0 and
    // ends as Fechado.
    if (layout != 2 && layout != 3 && (!plataforma || APP_CODIGO == 0))
        return Fechamento::Fechado;
    // An order of the call centre or the platform: the operator picks the status reply it gets.
    return VDE_PREPEDIDO.toLongLong() > 0 ? Fechamento::Status : Fechamento::Fechado;
}

bool FechamentoPedido::TravarPedido(int VDE_NUMPEDIDO, PedidoTravado &Pedido)
{
    // Cleared first, so a caller that gets false never sees the data of an earlier order.
    Pedido = {};
    TmdDelivery &d = TmdDelivery::criar();
    TmdDelivery::PedidoConsultado p;
    if (!d.ConsPedido(VDE_NUMPEDIDO, p))
        return false;
    // The update sets the column to itself: it changes no data and serves only to hold the row
    // until ibtTravamento ends.
    if (!MDDatabase->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND VDE_NUMPEDIDO = :NUM"), true, TMDDatabase::ibtTravamento,
                                   {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", VDE_NUMPEDIDO}})) {
        LiberarPedido();
        return false; // "Registro bloqueado." was told by the lock
    }
    DataSetPtr ds;
    // Read after the lock is held, so another terminal using the same lock can't settle the order
    // between this read and its use.
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.VEN_CF, VD.VDE_TXENTRALTERADA FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND "
                                             "V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar2, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", p.CAI_DATA}, {"VEN", p.VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        LiberarPedido();
        return false; // told by the database layer; an order gone meanwhile has nothing to settle
    }
    const QString alterada = ds->FieldByName(QStringLiteral("VDE_TXENTRALTERADA")).asString().trimmed();
    // Anything but "S", null included, becomes "N", so the delivery module is left with one of two
    // values.
    d.sVDE_TXENTRALTERADA = alterada == QLatin1String("S") ? alterada : QStringLiteral("N");
    Pedido.CAI_DATA = p.CAI_DATA;
    Pedido.VEN_CONTROLE = p.VEN_CONTROLE;
    Pedido.Cupom = ds->FieldByName(QStringLiteral("VEN_CF")).asString().trimmed() == QLatin1String("S");
    return true;
}

void FechamentoPedido::LiberarPedido()
{
    // Cancelling is enough to release the lock, as its update changed nothing. Whatever is pending
    // in ibtAuxiliar2 is dropped too.
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
}

void FechamentoPedido::Desistir()
{
    // In record set mode the pending changes are dropped in memory and the transactions, the lock
    // included, are left to the caller.
    if (m_usaCds) {
        MDVenda->cdsVendaFinal.CancelUpdates();
        MDVenda->cdsVenda.CancelUpdates();
        return;
    }
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    if (const auto &g = TmdDelivery::Ganchos::instancia().FechamentoDesistido)
        g(); // only an open online-order monitor takes it; nothing to tell otherwise
}
