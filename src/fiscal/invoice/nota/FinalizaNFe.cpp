/*
 * Drives payment entry on an invoice as a small state machine. EntrarCodigo or Incluir starts a
 * row, or EntrarCodigo opens a paid one; Salvar writes it and Cancelar drops it, both ending in
 * browse mode. Rows, change and voucher go straight into the referenced NFeManual, so that object
 * must outlive this one. Between calls, the mode, the row index and the method code together
 * describe the pending entry.
 */
#include "fiscal/invoice/nota/FinalizaNFe.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"

#include <algorithm>

namespace Nfce {

FinalizaNFe::FinalizaNFe(NFeManual &nf, Currency total, bool detalhe) : m_nf(nf), m_total(total), m_detalhe(detalhe)
{
    // Numbering continues after the highest number present: rows 1 and 3 make the next one 4, and
    // an empty list starts at 1.
    for (const PagamentoNFe &p : nf.pagamentos)
        m_numero = std::max(m_numero, p.VFI_NUMFINA);
    // Opened again, the field under the label shows what the invoice holds.
    m_contraVale = nf.VEN_VLRCVALE > Currency();
    m_cvale = nf.VEN_VLRCVALE;
    m_troco = nf.VEN_TROCO;
}

bool FinalizaNFe::CarregarFinalizadores(TMDCore &md)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, F.FIN_EMITCVALE, F.FIN_DEBITO FROM CADFINALIZADOR F "
                                                "LEFT JOIN CADFINALIZADORECF C ON C.LOJ_CODIGO = F.LOJ_CODIGO AND C.PDV_CODIGO = :PDV "
                                                "AND C.FIN_CODIGO = F.FIN_CODIGO WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_ATIVO = 'S' AND "
                                                "COALESCE(F.FIN_TIPOTEF, 'N') IN ('N', 'S') ORDER BY F.FIN_CODIGO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"PDV", MDIdentity(md).iPDV_CODIGO}, {"LOJ", MDIdentity(md).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    // Cleared only once the query has succeeded, so a failed read keeps the previous list.
    m_finalizadores.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        m_finalizadores << Finalizador{int(ds->Field(0).asInteger()), ds->Field(1).asString().trimmed(),
                                       ds->Field(2).asString().trimmed().toUpper(), ds->Field(3).asString().trimmed().toUpper()};
    return true;
}

// The pointer refers into m_finalizadores and is valid only until that list is replaced.
const FinalizaNFe::Finalizador *FinalizaNFe::finalizador(int FIN_CODIGO) const
{
    for (const Finalizador &f : m_finalizadores)
        if (f.FIN_CODIGO == FIN_CODIGO)
            return &f;
    return nullptr;
}

QString FinalizaNFe::nomeFinalizador(int FIN_CODIGO) const
{
    const Finalizador *f = finalizador(FIN_CODIGO);
    return f ? f->FIN_NOME : QString();
}

FinalizaNFe::Entrada FinalizaNFe::EntrarCodigo(const QString &codigo, bool apenasUmFinDebito)
{
    Entrada e;
    if (m_detalhe || codigo.trimmed().isEmpty())
        return e;
    bool numero = false;
    const int fin = codigo.trimmed().toInt(&numero);
    // Paid methods are looked up before the remainder is checked, so a row can still be changed
    // when the total is already covered.
    if (numero)
        for (int i = 0; i < m_nf.pagamentos.size(); ++i)
            if (m_nf.pagamentos.at(i).FIN_CODIGO == fin) {
                // A method already paid: its row is changed.
                m_modo = Modo::Editar;
                m_editando = i;
                m_codigo = fin;
                e.FIN_NOME = nomeFinalizador(fin);
                e.proposto = m_nf.pagamentos.at(i).VFI_VALOR;
                return e;
            }
    // A number is taken only on entering this mode. With m_numero at 2, a refused code and then a
    // valid one both work on row 3.
    if (m_modo != Modo::Incluir) {
        ++m_numero;
        m_modo = Modo::Incluir;
    }
    m_editando = -1;
    // Reset before the checks: a refused entry stays in include mode without a method, and Salvar
    // rejects it.
    m_codigo = 0;
    // Both sides are rounded to cents, so a smaller fraction never counts as due. A total of
    // 100.00 with 60.00 paid proposes 40.00.
    const Currency total = Untfuncoes::Arredondar(m_total, 2);
    const Currency pago = Untfuncoes::Arredondar(m_totalPago, 2);
    if (total <= pago) {
        e.aviso = QStringLiteral("O valor lançado já é suficiente.");
        return e;
    }
    if (!numero) {
        e.aviso = QStringLiteral("Código inválido.");
        return e;
    }
    const Finalizador *f = finalizador(fin);
    if (!f) {
        e.aviso = QStringLiteral("Forma de pagto não cadastrada.");
        return e;
    }
    m_codigo = fin;
    e.FIN_NOME = f->FIN_NOME;
    e.proposto = total - pago;
    // Only a signal to the caller; nothing is saved here.
    e.confirmarJa = apenasUmFinDebito && f->FIN_DEBITO == QLatin1String("S");
    return e;
}

void FinalizaNFe::Incluir()
{
    if (!podeIncluir())
        return;
    ++m_numero;
    m_modo = Modo::Incluir;
    m_editando = -1;
    m_codigo = 0;
}

bool FinalizaNFe::Salvar(Currency valor)
{
    // A started row without its method never reaches the invoice.
    if (!podeSalvar() || m_codigo <= 0)
        return false;
    // A changed row keeps its payment number; only a new one takes m_numero.
    if (m_modo == Modo::Editar && m_editando >= 0 && m_editando < m_nf.pagamentos.size()) {
        PagamentoNFe &p = m_nf.pagamentos[m_editando];
        p.FIN_CODIGO = m_codigo;
        p.VFI_VALOR = valor;
    } else {
        m_nf.pagamentos << PagamentoNFe{m_codigo, valor, m_numero};
    }
    // The amount paid sums what was saved while the dialog is open, a changed row too.
    m_totalPago += valor;
    const Finalizador *f = finalizador(m_codigo);
    // A method missing from the loaded list counts as a voucher, like one marked "S".
    m_contraVale = !(f && f->FIN_EMITCVALE != QLatin1String("S"));
    // With a total of 100, 120 paid gives 20, while 60 paid gives -40: the field shows -40 and the
    // invoice stores 0.
    const Currency diferenca = m_totalPago - m_total;
    // The invoice keeps no negative change: what is still due is not change.
    if (m_contraVale) {
        m_cvale = diferenca;
        m_nf.VEN_VLRCVALE = std::max(diferenca, Currency());
    } else {
        m_troco = diferenca;
        m_nf.VEN_TROCO = std::max(diferenca, Currency());
    }
    m_modo = Modo::Navegar;
    m_editando = -1;
    m_codigo = 0;
    return true;
}

bool FinalizaNFe::Excluir(int linha)
{
    if (!podeExcluir() || linha < 0 || linha >= m_nf.pagamentos.size())
        return false;
    // Later rows move up one position but keep their payment numbers.
    m_nf.pagamentos.removeAt(linha);
    return true;
}

void FinalizaNFe::Cancelar()
{
    // m_numero is not wound back, so a cancelled new row leaves a gap in the numbering.
    m_modo = Modo::Navegar;
    m_editando = -1;
    m_codigo = 0;
}

} // namespace Nfce
