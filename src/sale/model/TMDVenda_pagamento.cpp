// Payments of the open sale: payment rows and their details, vouchers, cheques, currencies, change.
#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {

// The row of the set that belongs to the payment, appended (with the sale's key) when there is none.
void editarOuIncluir(ClientDataSet &det, const ClientDataSet &pagto, int numFina)
{
    // Leaves det open in edit or insert state, so the caller must set its own fields and then
    // Post. A second call for payment 2 finds the first row and overwrites it. The search looks at
    // the payment number alone, so the set is expected to hold the rows of one sale.
    if (det.Locate(QStringLiteral("VFI_NUMFINA"), {numFina})) {
        det.Edit();
        return;
    }
    det.Append();
    for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        det.setValue(QString::fromLatin1(c), pagto.FieldByName(QString::fromLatin1(c)));
    det.setValue(QStringLiteral("VFI_NUMFINA"), numFina);
}

// Puts the currency symbol before the amount, for the change messages.
QString valorMoeda(Currency v) { return simboloMoeda() + v.format(QStringLiteral(" ###,##0.00")); }
} // namespace

// Adds a payment to the open sale and returns its number, or 0 if there is no open sale. The
// methods that add a ticket, voucher, cheque or currency take the payment from the current row of
// cdsVendaFinal, so they are to be called while the cursor is on the payment they describe.
int TMDVenda::IncluirVendaFinal(int FIN_CODIGO, Currency VFI_VALOR, int ADM_CODIGO)
{
    if (!cdsVenda.Active() || cdsVenda.IsEmpty()) {
        vendaNaoAberta(QStringLiteral("IncluirVendaFinal"));
        return 0;
    }
    ClientDataSet &f = cdsVendaFinal;
    int numero = 0;
    // The next number is the highest one plus 1, not the row count. If payment 2 of 3 was deleted,
    // the count would give 3 again, while this gives 4. An empty set starts at 1.
    for (f.First(); !f.Eof(); f.Next())
        numero = std::max(numero, int(f.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()));
    ++numero;
    DataSetPtr ds;
    QString nome;
    // The name is only carried along for display: if the query fails it stays empty and the
    // payment is still recorded.
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT FIN_NOME FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :FIN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"FIN", FIN_CODIGO}})
        == TMDDatabase::rsOk)
        nome = ds->FieldByName(QStringLiteral("FIN_NOME")).asString();
    f.Append();
    for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        f.setValue(QString::fromLatin1(c), cdsVenda.FieldByName(QString::fromLatin1(c)));
    f.setValue(QStringLiteral("VFI_NUMFINA"), numero);
    f.setValue(QStringLiteral("FIN_CODIGO"), FIN_CODIGO);
    f.setValue(QStringLiteral("FIN_NOME"), nome);
    f.setValue(QStringLiteral("VFI_VALOR"), arredondar(VFI_VALOR, 2));
    // An administrator given by the caller wins; with 0 or less, the one registered for the
    // payment method is looked up.
    f.setValue(QStringLiteral("ADM_CODIGO"), inteiroOuNulo(ADM_CODIGO > 0 ? ADM_CODIGO : BuscAdmiFina(FIN_CODIGO)));
    f.Post();
    return numero;
}

// Removes what the five detail sets hold for one payment, so that no cheque, ticket, voucher,
// currency or TEF row outlives it.
void TMDVenda::excluirDetalhesPagamento(int VFI_NUMFINA)
{
    for (ClientDataSet *d : {&cdsRelVendaFinalCVale, &cdsVendaFinalCheque, &cdsVendaFinalMoeda, &cdsRelVendaFinalTicket,
                             &cdsVendaFinalTEF}) {
        // A detail set that was not opened has nothing to remove and is skipped.
        if (!d->Active())
            continue;
        // The search starts anew after each deletion, so all rows with this number go even when a
        // set holds several.
        while (d->Locate(QStringLiteral("VFI_NUMFINA"), {VFI_NUMFINA}))
            d->Delete();
    }
}

void TMDVenda::ExcluirVendaFinal()
{
    ClientDataSet &f = cdsVendaFinal;
    if (!f.Active() || f.IsEmpty())
        return;
    // The details go first, while the payment's row is still current and can supply its number.
    // After the Delete the cursor no longer stands on that payment.
    excluirDetalhesPagamento(int(f.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()));
    f.Delete();
}

void TMDVenda::IncluirRelVendaFinalTicket(int VAL_CODIGO, const QString &VAL_TICKET)
{
    if (!cdsVendaFinal.Active() || cdsVendaFinal.IsEmpty() || !cdsRelVendaFinalTicket.Active())
        return;
    // A payment row carries one ticket, validated ("1") until the write-off run uses it.
    ClientDataSet &t = cdsRelVendaFinalTicket;
    // A second ticket for the same payment replaces the first, and the status goes back to "1"
    // with it.
    editarOuIncluir(t, cdsVendaFinal, int(cdsVendaFinal.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()));
    t.setValue(QStringLiteral("VAL_CODIGO"), VAL_CODIGO);
    t.setValue(QStringLiteral("VAL_TICKET"), VAL_TICKET);
    t.setValue(QStringLiteral("VAL_STATUS"), QStringLiteral("1"));
    t.Post();
}

// Links a voucher handed in by the customer to the current payment. As with tickets, a payment
// holds one, and a second call replaces its code, time and user.
void TMDVenda::IncluirContraValeRecebido(int CVA_CODIGO)
{
    if (!cdsVendaFinal.Active() || cdsVendaFinal.IsEmpty())
        return;
    const int numFina = int(cdsVendaFinal.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
    ClientDataSet &r = cdsRelVendaFinalCVale;
    editarOuIncluir(r, cdsVendaFinal, numFina);
    r.setValue(QStringLiteral("CVA_CODIGO"), CVA_CODIGO);
    r.setValue(QStringLiteral("CVA_RHORA"), MDDatabase(m_core).DataHoraServidor());
    r.setValue(QStringLiteral("CVA_RUSUARIO"), MDIdentity(m_core).sUSU_NOME);
    r.Post();
}

// Records a voucher issued to the customer and returns its code, or 0 when no sale is open or no
// code could be drawn. CVA_HORA is changed only on success.
int TMDVenda::IncluirContraValeEmitido(Currency Valor, QDateTime &CVA_HORA)
{
    if (!cdsVenda.Active() || cdsVenda.IsEmpty()) {
        vendaNaoAberta(QStringLiteral("IncluirContraValeEmitido"));
        return 0;
    }
    // The code is drawn before the row is opened, so a failed counter leaves no half-filled row in
    // the set.
    const int codigo = MDCounters(m_core).GerarControle(MDIdentity(m_core).iLojaPadrao, QStringLiteral("CVA_CODIGO"));
    if (codigo <= 0)
        return 0;
    // The clock is read once, so the row and the value handed back in CVA_HORA agree. The row
    // keeps only the time of day, the caller receives date and time.
    const QDateTime agora = MDDatabase(m_core).DataHoraServidor();
    ClientDataSet &c = cdsContraValeEmitido;
    c.Append();
    c.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity(m_core).iLojaPadrao);
    c.setValue(QStringLiteral("CVA_CODIGO"), codigo);
    // This date is the cash date of the session, while CAI_DATA below is copied from the sale as
    // part of its key.
    c.setValue(QStringLiteral("CVA_DATA"), MDIdentity(m_core).dCAI_DATA);
    c.setValue(QStringLiteral("CVA_HORA"), agora.time());
    c.setValue(QStringLiteral("CVA_PDV"), MDIdentity(m_core).iPDV_CODIGO);
    c.setValue(QStringLiteral("CVA_ABERTURA"), MDIdentity(m_core).iCAI_ABERTURA);
    c.setValue(QStringLiteral("CVA_USUARIO"), MDIdentity(m_core).sUSU_NOME);
    c.setValue(QStringLiteral("CVA_VALOR"), arredondar(Valor, 2));
    c.setValue(QStringLiteral("CVA_SITUACAO"), QStringLiteral("A"));
    c.setValue(QStringLiteral("CAI_DATA"), cdsVenda.FieldByName(QStringLiteral("CAI_DATA")));
    c.setValue(QStringLiteral("VEN_CONTROLE"), cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")));
    c.Post();
    CVA_HORA = agora;
    return codigo;
}

void TMDVenda::IncluirDadosCheque(const TDadosCheque &d)
{
    if (!cdsVendaFinal.Active() || cdsVendaFinal.IsEmpty())
        return;
    ClientDataSet &c = cdsVendaFinalCheque;
    // One cheque per payment row: calling again for the same payment corrects the cheque already
    // there. A second cheque needs its own payment.
    editarOuIncluir(c, cdsVendaFinal, int(cdsVendaFinal.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()));
    c.setValue(QStringLiteral("BCO_CODIGO"), d.CODIGOBANCO);
    c.setValue(QStringLiteral("CHQ_AGENCIA"), d.AGENCIA);
    c.setValue(QStringLiteral("CHQ_AGENCIADV"), d.AGENCIADV);
    c.setValue(QStringLiteral("CHQ_CONTA"), d.CONTA);
    c.setValue(QStringLiteral("CHQ_CONTADV"), d.CONTADV);
    c.setValue(QStringLiteral("CHQ_NUMERO"), d.NUMERO);
    c.setValue(QStringLiteral("CHQ_CORRENTISTA"), d.CORRENTISTA);
    c.setValue(QStringLiteral("CHQ_CPFCNPJ"), d.CPFCNPJ);
    c.Post();
}

// Notes in which currency the current payment was made and how much. The amount is stored as
// given, with no rounding here.
void TMDVenda::IncluirVendaFinalMoeda(int MOE_CODIGO, Currency VFM_VALOR)
{
    if (!cdsVendaFinal.Active() || cdsVendaFinal.IsEmpty())
        return;
    ClientDataSet &m = cdsVendaFinalMoeda;
    editarOuIncluir(m, cdsVendaFinal, int(cdsVendaFinal.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()));
    m.setValue(QStringLiteral("MOE_CODIGO"), MOE_CODIGO);
    m.setValue(QStringLiteral("VFM_VALOR"), VFM_VALOR);
    m.Post();
}

// Change belongs to the sale and not to a payment, so there is a single row. A later call replaces
// both currency and amount and does not add to them.
void TMDVenda::IncluirVendaTrocoMoeda(int MOE_CODIGO, Currency VTM_VALOR)
{
    if (!cdsVenda.Active() || cdsVenda.IsEmpty())
        return;
    ClientDataSet &t = cdsVendaTrocoMoeda;
    if (t.IsEmpty()) {
        t.Append();
        for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
            t.setValue(QString::fromLatin1(c), cdsVenda.FieldByName(QString::fromLatin1(c)));
    } else {
        // The cursor is put on the first row, the only one this method creates, before it is
        // edited.
        t.First();
        t.Edit();
    }
    t.setValue(QStringLiteral("MOE_CODIGO"), MOE_CODIGO);
    t.setValue(QStringLiteral("VTM_VALOR"), VTM_VALOR);
    t.Post();
}

// Finds the rate registered for exactly this date; an earlier day's rate is not used in its place.
// FM and Valor are written only when a row is found.
bool TMDVenda::CotacaoMoeda(int MOE_CODIGO, const QDate &Data, Currency &FM, Currency &Valor)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT CON_FM, CON_VALOR FROM CONVERSAOMOEDA WHERE LOJ_CODIGO = :LOJ AND CON_DATA = :DATA AND MOE_CODIGO = :MOE"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"DATA", Data}, {"MOE", MOE_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    const SqlValue fm = ds->FieldByName(QStringLiteral("CON_FM"));
    // A missing factor counts as 1, which changes nothing in either conversion.
    FM = fm.isNull() ? Currency(1) : fm.asCurrency();
    Valor = ds->FieldByName(QStringLiteral("CON_VALOR")).asCurrency();
    return true;
}

bool TMDVenda::ConverterMoedaParaReal(int MOE_CODIGO, const QDate &Data, Currency ValorMoeda, Currency &Valor)
{
    Currency fm, cotacao;
    // The factor is the divisor below, so zero or a negative one is refused before the division.
    if (!CotacaoMoeda(MOE_CODIGO, Data, fm, cotacao) || fm <= Currency())
        return false;
    // 100 units at a rate of 5.20 with factor 1 give 520.00. With factor 100 the rate stands for a
    // hundred units, and the result is 5.20.
    Valor = arredondar(ValorMoeda * cotacao / fm, 2);
    return true;
}

bool TMDVenda::ConverterRealParaMoeda(int MOE_CODIGO, const QDate &Data, Currency ValorReal, Currency &ValorMoeda)
{
    Currency fm, cotacao;
    if (!CotacaoMoeda(MOE_CODIGO, Data, fm, cotacao))
        return false;
    // In this direction the rate is the divisor. A rate of zero or less sets ValorMoeda to zero,
    // while a missing rate leaves it as the caller had it.
    if (cotacao <= Currency()) {
        ValorMoeda = Currency();
        return false;
    }
    // The inverse of the conversion above: 520.00 at a rate of 5.20 with factor 1 gives 100.00.
    // Since each way rounds to two places, going there and back may differ by a small amount.
    ValorMoeda = arredondar(ValorReal / cotacao * fm, 2);
    return true;
}

void TMDVenda::ConsultarTipoMoeda()
{
    // Emptied before the query, so a repeated call does not double the list and a failed one
    // leaves it empty instead of outdated.
    aMOE_EXIBIRTOTALCupom.clear();
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT MOE_CODIGO, MOE_SIMBOLO FROM CADMOEDA WHERE LOJ_CODIGO = :LOJ AND "
                                        "MOE_ATIVO = 'S' AND MOE_EXIBIRTOTALCUPOM = 'S' ORDER BY MOE_CODIGO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return;
    for (ds->First(); !ds->Eof(); ds->Next())
        aMOE_EXIBIRTOTALCupom.emplace_back(int(ds->FieldByName(QStringLiteral("MOE_CODIGO")).asInteger()),
                                           ds->FieldByName(QStringLiteral("MOE_SIMBOLO")).asString().trimmed());
}

// Decides whether this change may be given, in two independent steps: the configured maximum
// first, then the money in the drawer. Passing the first does not skip the second.
bool TMDVenda::PermitirTroco(Currency Troco, const QString &sTipoTela)
{
    if (Troco <= Currency())
        return true;
    const Currency maximo = lerConfigValor(QStringLiteral("CFG_TROCOMAX"));
    // A maximum of zero means no limit. With 50 configured, change of 50.00 passes and 50.01 leads
    // to the configured action.
    if (maximo > Currency() && Troco > maximo) {
        const QString texto = QStringLiteral("O Troco (") + valorMoeda(Troco) + QStringLiteral(") ")
                              + QStringLiteral(" é superior ao valor máximo permitido (") + valorMoeda(maximo) + QLatin1Char(')');
        const QString acao = Configuracao(QStringLiteral("CFG_TROCOMAXACAO"), QStringLiteral("M"));
        // "M" refuses outright, and so does "A" on the "TS" screen. Elsewhere "A" asks the
        // operator and then a supervisor, and another value asks the operator only.
        if (acao == QStringLiteral("M") || (acao == QStringLiteral("A") && sTipoTela == QStringLiteral("TS"))) {
            Untfuncoes::Mensagem(kAtencao, texto);
            return false;
        }
        if (!Untfuncoes::Confirmar(texto + QStringLiteral(" Deseja finalizar a venda mesmo assim?"), false, 2))
            return false;
        if (acao == QStringLiteral("A")) {
            QString supervisor;
            if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), texto, false, supervisor))
                return false;
        }
    }
    // Checked even after a supervisor agreed to exceed the maximum, as that consent puts no money
    // in the drawer. Change equal to the cash at hand passes, and without the hook the step is
    // left out.
    if (aoValorEmCaixa && Troco > aoValorEmCaixa()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há valor em caixa para dar troco de ") + valorMoeda(Troco) + QLatin1Char('.'));
        return false;
    }
    return true;
}

// Looks up the administrator registered for a payment method. IncluirVendaFinal falls back on it
// when the caller names none, and a failed query gives 0.
int TMDVenda::BuscAdmiFina(int pi_Finalizador)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT ADM_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :FIN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"FIN", pi_Finalizador}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("ADM_CODIGO")).asInteger());
}
