/*
 * Takes and reverses prepaid credits on the open table sale by appending and deleting rows in its
 * cdsVendaCredito set. Abrir must succeed first, because it loads the payment methods that Buscar,
 * ValidarFinalizador and Confirmar search. Confirmar and Estornar adjust m_credito along with the
 * rows, which keeps saldoDevedor, the ceiling for the next credit, in step. The touch flag picks
 * message texts, the screen kind given to PermitirTroco and the form of the supervisor request;
 * the amounts follow the same rules either way.
 */
#include "sale/finalize/CreditoMesa.h"

#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "sale/finalize/EntradaValor.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

namespace {
using Avisos::aviso;
} // namespace

// TotalCredito is the starting sum of credits already taken. It is not recomputed from the rows,
// so a wrong value here shifts the ceiling applied in Confirmar.
CreditoMesa::CreditoMesa(Currency VEN_VLRTOTAL, Currency TotalCredito, bool touch)
    : m_total(VEN_VLRTOTAL), m_credito(TotalCredito), m_touch(touch)
{
}

bool CreditoMesa::Abrir()
{
    TMDCore &md = ModuloAtual();
    // Without an open sale there is no key to query by, so this returns false with no message.
    if (!MDVenda(md).VendaAberta() || MDVenda(md).cdsVenda.IsEmpty())
        return false;
    DataSetPtr ds;
    // One row from a different terminal is enough to block, hence FIRST 1. Credits taken on this
    // terminal are left out by the PDV_CODIGO condition.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PDV_CODIGO FROM VENDACREDITO WHERE LOJ_CODIGO = :LOJ "
                                    "AND VEN_CONTROLE = :VEN AND CAI_DATA = :DATA AND PDV_CODIGO <> :PDV"),
                     ds, TMDDatabase::ibtAuxiliar,
                     {{"LOJ", MDIdentity(md).iLojaPadrao}, {"VEN", MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE"))},
                      {"DATA", MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA"))}, {"PDV", MDIdentity(md).iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->Eof()) {
        aviso(QStringLiteral("Favor lançar o crédito no PDV ") + ds->FieldByName(QStringLiteral("PDV_CODIGO")).asString()
              + QLatin1Char('.'));
        return false;
    }
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIN_CODIGO, FIN_NOME FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ "
                                    "AND FIN_ATIVO = 'S' ORDER BY FIN_NOME"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    // Methods are appended to m_fins, so call Abrir once per object. They keep the name order of
    // the query.
    for (ds->First(); !ds->Eof(); ds->Next())
        m_fins.push_back({int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                          ds->FieldByName(QStringLiteral("FIN_NOME")).asString()});
    return true;
}

// The pointer refers into m_fins and stays valid while that list is unchanged; only Abrir adds to
// it. An unknown code gives nullptr.
const CreditoMesa::Finalizador *CreditoMesa::Buscar(int FIN_CODIGO) const
{
    for (const Finalizador &f : m_fins)
        if (f.FIN_CODIGO == FIN_CODIGO)
            return &f;
    return nullptr;
}

bool CreditoMesa::ValidarValorCredito(const QString &valorCredito) const
{
    const EntradaValor::Leitura c = EntradaValor::Ler(valorCredito);
    // Zero is refused as well as negative values, so a credit row can never be worth nothing.
    if (!c.ok || c.valor <= Currency()) {
        aviso(QStringLiteral("Valor de crédito inválido."));
        return false;
    }
    return true;
}

bool CreditoMesa::ValidarFinalizador(int FIN_CODIGO) const
{
    if (!Buscar(FIN_CODIGO)) {
        aviso(m_touch ? QStringLiteral("Informe o Finalizador.") : QStringLiteral("Forma de pagto não cadastrada."));
        return false;
    }
    return true;
}

// Every check and question comes before the first write, so each false return leaves the record
// set and m_credito untouched.
bool CreditoMesa::Confirmar(const QString &valorCredito, int FIN_CODIGO, const QString &valorFinalizador)
{
    if (!ValidarValorCredito(valorCredito) || !ValidarFinalizador(FIN_CODIGO))
        return false;
    const EntradaValor::Leitura c = EntradaValor::Ler(valorCredito);
    const Finalizador *fin = Buscar(FIN_CODIGO);
    // Not const, because an empty amount is replaced by the credit value just below; the payment
    // then equals the credit and no change arises.
    EntradaValor::Leitura f = EntradaValor::Ler(valorFinalizador);
    // An empty method amount takes the credit value.
    if (f.ok && valorFinalizador.trimmed().isEmpty())
        f.valor = c.valor;
    if (!f.ok || f.valor <= Currency()) {
        aviso(m_touch ? QStringLiteral("Valor da forma de pagamento inválido.") : QStringLiteral("Valor inválido."));
        return false;
    }
    // Rounded before the comparisons, so the amounts tested are the same ones stored in the row.
    const Currency credito = Untfuncoes::Arredondar(c.valor, 2);
    const Currency pago = Untfuncoes::Arredondar(f.valor, 2);
    if (pago < credito) {
        aviso(QStringLiteral("O valor da forma de pagamento deve ser maior ou igual ao valor do crédito."));
        return false;
    }
    // A credit beyond what the table still owes would be money nobody can take back here.
    if (credito > saldoDevedor()) {
        // With a total of 120.00 and credits of 100.00, 20.00 is still owed: a credit of 20.00 is
        // taken and 20.01 is refused.
        aviso(QStringLiteral("O valor do crédito não pode ser maior que o saldo devedor (") + EntradaValor::Moeda(saldoDevedor())
              + QStringLiteral(")."));
        return false;
    }
    TMDCore &md = ModuloAtual();
    // A credit of 50.00 paid with 60.00 gives 10.00 change. The row then holds 50.00 in VCR_VALOR
    // and 60.00 in VCR_VLRFIN, so the change can be worked out from it.
    const Currency troco = Untfuncoes::Arredondar(pago - credito, 2);
    // Asked only when there is change; a refusal ends the credit before the operator is
    // questioned.
    if (troco > Currency() && !MDVenda(md).PermitirTroco(troco, m_touch ? QStringLiteral("TS") : QStringLiteral("D")))
        return false;
    const QString pergunta = troco > Currency()
                                 ? QStringLiteral("Troco: ") + troco.format(QStringLiteral("###,##0.00"))
                                       + QStringLiteral("\nConfirma o crédito?")
                                 : QStringLiteral("Confirma o crédito?");
    if (!Untfuncoes::Confirmar(pergunta))
        return false;

    ClientDataSet &cr = MDVenda(md).cdsVendaCredito;
    // The next number is the highest present plus one: rows 1 and 3 give 4, an empty set gives 1.
    // Counting rows would give 3 in the first case and clash, and Estornar finds its row by this
    // number.
    int proximo = 0;
    for (cr.First(); !cr.Eof(); cr.Next())
        proximo = std::max(proximo, int(cr.FieldByName(QStringLiteral("VCR_CONTROLE")).asInteger()));
    ++proximo;
    cr.Append();
    // Copies the sale's own key, which ties the credit row to the open sale.
    for (const char *k : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        cr.setValue(QString::fromLatin1(k), MDVenda(md).cdsVenda.FieldByName(QString::fromLatin1(k)));
    cr.setValue(QStringLiteral("VCR_CONTROLE"), proximo);
    cr.setValue(QStringLiteral("VCR_VALOR"), credito);
    cr.setValue(QStringLiteral("FIN_CODIGO"), fin->FIN_CODIGO);
    cr.setValue(QStringLiteral("VCR_VLRFIN"), pago);
    cr.setValue(QStringLiteral("FIN_NOME"), fin->FIN_NOME);
    // Both twins record the terminal: the opening check of other terminals relies on it.
    cr.setValue(QStringLiteral("PDV_CODIGO"), MDIdentity(md).iPDV_CODIGO);
    cr.setValue(QStringLiteral("CAI_ABERTURA"), MDIdentity(md).iCAI_ABERTURA);
    cr.Post();
    // Done after Post, so the total grows only once the row is in the set.
    m_credito += credito;
    return true;
}

bool CreditoMesa::PodeEstornar() const
{
    // Active is tested first, so IsEmpty is not asked of a closed set.
    if (MDVenda->cdsVendaCredito.Active() && !MDVenda->cdsVendaCredito.IsEmpty())
        return true;
    aviso(m_touch ? QStringLiteral("Não há crédito a ser estornado.") : QStringLiteral("Não há nenhum crédito lançado."));
    return false;
}

bool CreditoMesa::Estornar(int VCR_CONTROLE)
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &cr = MDVenda(md).cdsVendaCredito;
    // Locate also moves the cursor to the row, and both the value read and the Delete below act on
    // the current row. Nothing in between may move the cursor.
    if (!cr.Active() || !cr.Locate(QStringLiteral("VCR_CONTROLE"), {VCR_CONTROLE}))
        return false;
    // Read before Delete, because afterwards the cursor no longer stands on this row and the total
    // could not be corrected.
    const Currency valor = cr.FieldByName(QStringLiteral("VCR_VALOR")).asCurrency();
    if (!Untfuncoes::Confirmar(QStringLiteral("Estornar o crédito selecionado?\nCtrl: ") + QString::number(VCR_CONTROLE)
                               + QStringLiteral(" Valor: ") + valor.format(QStringLiteral("###,##0.00")), false, 2))
        return false;
    // The supervisor is asked only after the operator has agreed; a refusal at either point keeps
    // the row.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_AUTESTCREDITO")).toUpper() == QLatin1String("S")) {
        QString supervisor;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), m_touch ? QString() : QStringLiteral("Estorno de crédito"),
                                    m_touch, supervisor))
            return false;
    }
    cr.Delete();
    // Frees the amount for new credits: with a total of 120.00, reversing 30.00 out of 100.00
    // raises the balance owed from 20.00 to 50.00.
    m_credito -= valor;
    // Stays true for the life of the object, even if another credit is taken afterwards.
    m_estornou = true;
    return true;
}
