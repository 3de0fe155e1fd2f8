// Totals of the open sale, its situation, cancelling it and making it effective.
#include "sale/model/GanchosCupomVenda.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TMDContaCliente.h"
#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

// Adds up the items and credits of the open sale, changes its header, and cancels it or makes it
// effective. Header changes are made in the record sets and reach the tables through AplicarVenda.
// EfetivarVenda copies the sets, sets the situation, stores the sale and then commits, or leaves
// the commit to ConfirmarEfetivacao. If storing fails, DesfazerEfetivacao rolls back and restores
// the copy; audit and coupons wait in concluirEfetivacao until the commit is done. vendaCarregada
// tells whether a control number is the open sale, and an invalid date skips the date comparison.
bool TMDVenda::vendaCarregada(const QDate &data, int controle) const
{
    return cdsVenda.Active() && !cdsVenda.IsEmpty() && m_VEN_CONTROLEAberto == controle
           && (!data.isValid() || m_CAI_DATAAberta == data);
}

// Visits the items with the filter switched off and then puts filter and current row back, so a
// total does not depend on what was filtered at the time. fn gets the data set placed on the item
// and must not move the cursor, or rows would be skipped or repeated. A closed set makes no calls.
void TMDVenda::paraCadaItem(bool incluirCancelados, const std::function<void(ClientDataSet &)> &fn)
{
    ClientDataSet &it = cdsVendaItem;
    if (!it.Active())
        return;
    const bool filtrado = it.Filtered();
    // Taken before the filter goes off and used after it is back, so the row is sought in the same
    // view it came from.
    const qint64 marca = it.Bookmark();
    it.setFiltered(false);
    for (it.First(); !it.Eof(); it.Next()) {
        if (incluirCancelados || it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QStringLiteral("S"))
            fn(it);
    }
    it.setFiltered(filtrado);
    // A row that cannot be found again sends the cursor to the first row instead of leaving it at
    // the end.
    if (marca < 0 || !it.GotoBookmark(marca))
        it.First();
}

// The invalid date lets the control number alone identify the sale. Zero is answered both for a
// sale that is not open and for one without items.
Currency TMDVenda::TotalItem(int VEN_CONTROLE)
{
    Currency total;
    if (!vendaCarregada(QDate(), VEN_CONTROLE))
        return total;
    paraCadaItem(false, [&](ClientDataSet &it) { total += it.FieldByName(QStringLiteral("Subtotal")).asCurrency(); });
    return total;
}

// TotBruto is overwritten, not added to, and the sale's header is left alone; AlterarVenda is what
// sets VEN_VLRBRUTO.
void TMDVenda::RecalcularTotalVenda(Currency &TotBruto)
{
    Currency total;
    paraCadaItem(false, [&](ClientDataSet &it) {
        const SqlValue st = it.FieldByName(QStringLiteral("VIT_SUBTOTAL"));
        // A stored subtotal wins, even when it is zero. Quantity times price steps in just for a
        // null one: 2 at 3.50 counts as 7.00.
        total += st.isNull() ? subtotal(it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                        it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency())
                             : st.asCurrency();
    });
    TotBruto = total;
}

// Unlike paraCadaItem, this leaves the filter as it is, so credits hidden by a filter are not
// counted.
Currency TMDVenda::CreditoTotal()
{
    Currency total;
    ClientDataSet &c = cdsVendaCredito;
    if (!c.Active())
        return total;
    const qint64 marca = c.Bookmark();
    for (c.First(); !c.Eof(); c.Next())
        total += c.FieldByName(QStringLiteral("VCR_VALOR")).asCurrency();
    if (marca >= 0)
        c.GotoBookmark(marca);
    return total;
}

// Takes the amounts as given, without comparing them with each other or with the items. If the
// sale is not the open one, or its store is not the default store, it returns without a change and
// without telling the caller.
void TMDVenda::AlterarVenda(const DadosAlterarVenda &d)
{
    if (!vendaCarregada(d.CAI_DATA, d.VEN_CONTROLE) || m_LOJ_CODIGOAberta != MDIdentity(m_core).iLojaPadrao)
        return;
    ClientDataSet &v = cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRBRUTO"), d.VEN_VLRBRUTO);
    v.setValue(QStringLiteral("VEN_VLRTOTAL"), d.VEN_VLRTOTAL);
    v.setValue(QStringLiteral("VEN_VLRDESCTO"), d.VEN_VLRDESCTO);
    v.setValue(QStringLiteral("VEN_VLRPAGO"), d.VEN_VLRPAGO);
    v.setValue(QStringLiteral("VEN_TROCO"), d.VEN_TROCO);
    v.setValue(QStringLiteral("VEN_GORJETA"), d.VEN_GORJETA);
    v.setValue(QStringLiteral("VEN_DIFERENCA"), d.VEN_DIFERENCA);
    v.setValue(QStringLiteral("VEN_VLRCVALE"), d.VEN_VLRCVALE);
    v.setValue(QStringLiteral("VEN_CF"), textoOuNulo(d.VEN_CF));
    // With bHomologacao on, the first time recorded stays and later calls do not move it; with it
    // off, each call overwrites it.
    if (!bHomologacao || v.FieldByName(QStringLiteral("VEN_HORACF")).isNull())
        v.setValue(QStringLiteral("VEN_HORACF"), d.VEN_HORACF);
    // A negative number is stored as null; zero is stored as zero.
    v.setValue(QStringLiteral("VEN_CRZ"), MDIdentity(m_core).iVEN_CRZ < 0 ? SqlValue() : SqlValue(MDIdentity(m_core).iVEN_CRZ));
    v.Post();
}

void TMDVenda::AlterarSituacaoVenda(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &VEN_SITUACAO, int li_CodiJust)
{
    if (!vendaCarregada(CAI_DATA, VEN_CONTROLE))
        return;
    ClientDataSet &v = cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_SITUACAO"), VEN_SITUACAO);
    // A code of zero or less keeps the justification already recorded instead of clearing it.
    if (li_CodiJust > 0)
        v.setValue(QStringLiteral("JUS_CODIGOCANC"), li_CodiJust);
    v.Post();
}

void TMDVenda::CancelarVenda(int iVEN_CONTROLE, const QString &USU_NOMEAut, const QString &Momento,
                             bool bMomentoImpressao, int li_CodiJust)
{
    if (!vendaCarregada(QDate(), iVEN_CONTROLE)) {
        vendaNaoAberta(QStringLiteral("CancelarVenda"));
        return;
    }
    // Read once, so all the items of this cancellation carry the same server time.
    const QDateTime agora = MDDatabase(m_core).DataHoraServidor();

    // Every remaining item, with the user, the moment and the time.
    ClientDataSet &it = cdsVendaItem;
    const QString filtro = it.Filter();
    const bool filtrado = it.Filtered();
    it.setFilter(QStringLiteral("VIT_CANCELADO = 'N'"));
    it.setFiltered(true);
    // Goes back to the first row instead of using Next, since a cancelled item drops out of the
    // filter. The loop ends only because CancVendaItem takes the current row out of that view; if
    // it left the row at N, the loop would not finish.
    for (it.First(); !it.IsEmpty(); it.First()) {
        QString momento = Momento;
        // The caller's Momento is replaced item by item here: A when VIT_IMPR is S, D otherwise.
        if (bMomentoImpressao)
            momento = it.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QStringLiteral("S") ? QStringLiteral("A")
                                                                                                : QStringLiteral("D");
        CancVendaItem(USU_NOMEAut, agora, momento, false);
    }
    it.setFilter(filtro);
    it.setFiltered(filtrado);
    it.First();

    // Payments reversed: each payment row goes with its detail rows.
    for (cdsVendaFinal.First(); !cdsVendaFinal.IsEmpty(); cdsVendaFinal.First())
        ExcluirVendaFinal();
    // Each deletion removes the current row, so the loop restarts at the first one until none is
    // left; stepping with Next could skip rows.
    for (cdsVendaCredito.First(); !cdsVendaCredito.IsEmpty(); cdsVendaCredito.First())
        cdsVendaCredito.Delete();

    // Vouchers the sale issued are cancelled; its pager is released.
    ClientDataSet &cv = cdsContraValeEmitido;
    for (cv.First(); !cv.Eof(); cv.Next()) {
        cv.Edit();
        cv.setValue(QStringLiteral("CVA_SITUACAO"), QStringLiteral("C"));
        cv.Post();
    }
    ClientDataSet &pg = cdsVendaPager;
    for (pg.First(); !pg.Eof(); pg.Next()) {
        if (pg.FieldByName(QStringLiteral("VPG_SITUACAO")).asString() != QStringLiteral("C")) {
            pg.Edit();
            pg.setValue(QStringLiteral("VPG_SITUACAO"), QStringLiteral("C"));
            pg.Post();
        }
    }
    AlterarSituacaoVenda(m_CAI_DATAAberta, iVEN_CONTROLE, QStringLiteral("C"), li_CodiJust);

    // A counter, delivery or paper-invoice sale cancelled after its printing has its export file
    // too; written with the cancellation and delivered once it is committed, so that a store that
    // fails leaves no file telling of a cancellation that did not happen.
    const int tipo = int(cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    // This tests the Momento argument, not the moment chosen per item above. The flag is assigned
    // on each cancellation, so an earlier true does not linger: D with type 2 gives true, D with
    // type 3 gives false.
    m_exportarCancelamento = Momento == QLatin1String("D") && (tipo == 1 || tipo == 2 || tipo == 5);
}

TMDVenda::CopiaVenda TMDVenda::CopiarVenda()
{
    CopiaVenda copia;
    for (const Conjunto &c : conjuntos()) {
        // A row still being edited is posted first, so the copy holds its values and a restore
        // does not bring back a half-finished edit.
        if (c.cds->State() == ClientDataSet::Estado::Edit || c.cds->State() == ClientDataSet::Estado::Insert)
            c.cds->Post();
        copia.push_back(*c.cds);
    }
    return copia;
}

// Copies are matched to record sets by position alone, so conjuntos() must list them in the same
// order here as in CopiarVenda.
void TMDVenda::restaurarConjuntos(const CopiaVenda &copia)
{
    const auto lista = conjuntos();
    for (size_t i = 0; i < lista.size() && i < copia.size(); ++i)
        *lista[i].cds = copia[i];
}

// Copia must come from CopiarVenda before the sets were changed. Clearing the pending state as
// well keeps a later ConfirmarEfetivacao from committing or auditing a sale that was undone.
void TMDVenda::DesfazerEfetivacao(const CopiaVenda &Copia)
{
    // The failure may come before a transaction was opened, or after it ended, so there may be
    // nothing to cancel.
    if (MDDatabase(m_core).TransacaoAberta(TMDDatabase::ibtPrincipal))
        MDDatabase(m_core).CancelarTransacao(TMDDatabase::ibtPrincipal);
    m_efetivacaoPendente = false;
    m_auditoriaPendente = Currency();
    restaurarConjuntos(Copia);
}

// With Confirmar false, a true result means stored but not yet committed: ConfirmarEfetivacao must
// follow, or DesfazerEfetivacao to give it up. On failure the record sets are back as they were
// and the user has been told.
bool TMDVenda::EfetivarVenda(const QString &ModoVenda, Currency TotalAuditoria, bool Confirmar)
{
    Q_UNUSED(ModoVenda);
    if (!cdsVenda.Active() || cdsVenda.IsEmpty()) {
        vendaNaoAberta(QStringLiteral("EfetivarVenda"));
        return false;
    }
    // The record set as it is now, to give it back untouched when the sale cannot be stored.
    const CopiaVenda copia = CopiarVenda();
    const QDateTime agora = MDDatabase(m_core).DataHoraServidor();
    const int tipo = int(cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    // F is the default; a delivery sale changes it to A unless CFG_DELFECHDIRETO is S.
    QString situacao = QStringLiteral("F");
    bool ok = true;
    try {
        if (tipo == tvMesa && !cdsVendaMesa.IsEmpty()) {
            cdsVendaMesa.Edit();
            cdsVendaMesa.setValue(QStringLiteral("VME_HRFECHATO"), agora.time());
            cdsVendaMesa.Post();
        } else if (tipo == tvCartao && !cdsVendaCartao.IsEmpty()) {
            cdsVendaCartao.Edit();
            cdsVendaCartao.setValue(QStringLiteral("VCA_HRFECHATO"), agora);
            cdsVendaCartao.Post();
        } else if (tipo == tvDelivery && !cdsVendaDelivery.IsEmpty()) {
            ClientDataSet &d = cdsVendaDelivery;
            d.Edit();
            if (Configuracao(QStringLiteral("CFG_DELFECHDIRETO"), QStringLiteral("N")) == QStringLiteral("S")) {
                d.setValue(QStringLiteral("VDE_HRFECHATO"), agora);
            } else {
                situacao = QStringLiteral("A");
                // The time is set just when the delivery has neither a VDE_HREXPEDICAO nor a
                // positive ENT_CODIGO.
                if (d.FieldByName(QStringLiteral("VDE_HREXPEDICAO")).isNull() && d.FieldByName(QStringLiteral("ENT_CODIGO")).asInteger() <= 0)
                    d.setValue(QStringLiteral("VDE_HRENVPRODUCAO"), agora);
            }
            d.Post();
        }
        // Set before AplicarVenda, so that the situation is stored together with the rest of the
        // sale.
        cdsVenda.Edit();
        cdsVenda.setValue(QStringLiteral("VEN_SITUACAO"), situacao);
        cdsVenda.Post();

        // AplicarVenda answers 0 on success. From here each step runs only if the previous one
        // succeeded, and the commit comes last, so a failure in any of them can still be rolled
        // back.
        ok = AplicarVenda() == 0;
        if (ok && tipo == tvCartao && !cdsVendaCartao.IsEmpty())
            ok = fecharCartoesJuntados(agora);
        // A finished sale on account leaves its payment methods to one payment of the account.
        if (ok && situacao == QStringLiteral("F") && cdsVenda.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger() > 0)
            ok = TransfVendaFinalPagtoCliente(cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                              int(cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                                              int(cdsVenda.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger()), true,
                                              TMDDatabase::ibtPrincipal);
        if (ok && Confirmar)
            MDDatabase(m_core).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    } catch (const std::exception &e) {
        // An exception is logged and then treated like a step that answered false, so both take
        // the same undo path below.
        if (MDDatabase(m_core).aoGravarLogErro)
            MDDatabase(m_core).aoGravarLogErro(QStringLiteral("EfetivarVenda: ") + QString::fromUtf8(e.what()));
        ok = false;
    }
    if (!ok) {
        DesfazerEfetivacao(copia);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
        return false;
    }
    // The audit amount is kept until the commit, since auditing now would record a sale that may
    // still be rolled back.
    if (!Confirmar) {
        m_efetivacaoPendente = true;
        m_auditoriaPendente = TotalAuditoria;
        return true;
    }
    concluirEfetivacao(TotalAuditoria);
    return true;
}

// Answers true when nothing is pending, so calling it after an EfetivarVenda that already
// committed does no harm. A failed commit is rolled back in the database, but the record sets are
// not restored here, as that takes a copy.
bool TMDVenda::ConfirmarEfetivacao()
{
    if (!m_efetivacaoPendente)
        return true;
    // The pending state is cleared before the commit is tried, so a second call neither commits
    // nor audits again.
    m_efetivacaoPendente = false;
    const Currency auditoria = m_auditoriaPendente;
    m_auditoriaPendente = Currency();
    try {
        MDDatabase(m_core).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    } catch (const std::exception &e) {
        if (MDDatabase(m_core).aoGravarLogErro)
            MDDatabase(m_core).aoGravarLogErro(QStringLiteral("ConfirmarEfetivacao: ") + QString::fromUtf8(e.what()));
        if (MDDatabase(m_core).TransacaoAberta(TMDDatabase::ibtPrincipal))
            MDDatabase(m_core).CancelarTransacao(TMDDatabase::ibtPrincipal);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
        return false;
    }
    concluirEfetivacao(auditoria);
    return true;
}

// Runs after the commit, so nothing here can undo the sale. The result of the coupon call is
// discarded for that reason, and a zero audit amount writes no audit record.
void TMDVenda::concluirEfetivacao(Currency TotalAuditoria)
{
    if (!TotalAuditoria.isZero())
        MDLogs(m_core).GravarAuditoria(m_CAI_DATAAberta, TotalAuditoria);
    // The promotional coupons the sale used are marked used.
    if (!cdsVendaCupomFidelidade.IsEmpty())
        (void)chamarOuAvisar(aoAlterarStatusCupom, {true, QStringLiteral("A baixa dos cupons promocionais")}, true);
}

// Works by SQL on the main connection, since the joined cards belong to other sales than the one
// in the record sets. It must run before the commit, so that a false answer rolls these updates
// back with the sale.
bool TMDVenda::fecharCartoesJuntados(const QDateTime &agora)
{
    // The cards joined to this one close with it and take its customer account.
    const SqlParams chave{{"LOJ", m_LOJ_CODIGOAberta},
                          {"DATA", m_CAI_DATAAberta},
                          {"VCA", cdsVendaCartao.FieldByName(QStringLiteral("VCA_CONTROLE"))}};
    // Selects the sales of the cards that name this one as principal; with cards 11 and 12 joined
    // to card 10, it gives the sales of 11 and 12. Both updates of VENDA use it, which is why
    // their parameters start from chave.
    const QString juntados = QStringLiteral(
        "SELECT C.VEN_CONTROLE FROM VENDACARTAO C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA AND "
        "C.VCA_CARPRINCIPAL = 'N' AND C.VCA_CONTROLE_PRINCIPAL = :VCA");
    SqlParams p = chave;
    p.push_back({"SIT", QStringLiteral("F")});
    if (MDDatabase(m_core).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = :SIT WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE IN (")
                               + juntados + QLatin1Char(')'),
                           0, TMDDatabase::ibtPrincipal, p)
        != TMDDatabase::rsOk)
        return false;
    SqlParams h = chave;
    h.push_back({"HORA", agora});
    if (MDDatabase(m_core).ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_HRFECHATO = :HORA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                          "AND VCA_CARPRINCIPAL = 'N' AND VCA_CONTROLE_PRINCIPAL = :VCA"),
                           0, TMDDatabase::ibtPrincipal, h)
        != TMDDatabase::rsOk)
        return false;
    // Without an account on the principal card, the joined sales keep the VCL_CONTROLE they have.
    const qint64 conta = cdsVenda.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger();
    if (conta > 0) {
        SqlParams c = chave;
        c.push_back({"VCL", conta});
        if (MDDatabase(m_core).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VCL_CONTROLE = :VCL WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE IN (")
                                   + juntados + QLatin1Char(')'),
                               0, TMDDatabase::ibtPrincipal, c)
            != TMDDatabase::rsOk)
            return false;
    }
    return true;
}

// Answers true when there is nothing to move, so EfetivarVenda does not take such a sale for a
// failure. With UsarClienteDataSet false the record sets are neither stored nor emptied.
bool TMDVenda::TransfVendaFinalPagtoCliente(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, bool UsarClienteDataSet,
                                            quint8 Componente)
{
    if (VCL_CONTROLE <= 0)
        return true;
    // A sale wholly on account took no payment method: there is no payment to move, and a zero
    // payment would stand in the account as its "last payment".
    if (UsarClienteDataSet && (!cdsVendaFinal.Active() || cdsVendaFinal.IsEmpty()))
        return true;
    // The transfer below is given just keys and a connection, not the record sets, so pending
    // payment rows must be stored first.
    if (UsarClienteDataSet && AplicarVenda() != 0)
        return false;
    if (!TMDContaCliente::TransfVendaFinalPagtoCliente(CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, Componente))
        return false;
    // The record set follows the tables: no payment method is left to store or to reverse.
    if (UsarClienteDataSet)
        for (ClientDataSet *c : {&cdsRelVendaFinalCVale, &cdsVendaFinal}) {
            // The detail set is emptied before cdsVendaFinal, so no detail row is left without its
            // payment.
            if (!c->Active())
                continue;
            for (c->First(); !c->IsEmpty(); c->First())
                c->Delete();
            // Merging the change log makes the deletions count as already applied; otherwise the
            // next AplicarVenda would try to delete these rows in the tables again.
            c->MergeChangeLog();
        }
    return true;
}
