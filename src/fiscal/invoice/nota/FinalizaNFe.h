#pragma once
// The payments of a manual invoice ("Finalização da Venda"): one row per payment method with its
// amount, the amount paid while the dialog is open, and the change or credit voucher that results.
// The rows are the invoice's (NFeManual::pagamentos) and reach VENDAFINAL when the NF-e is saved.
// Widget-free: the dialog shows it, tests drive it.
#include "core/Currency.h"
#include "fiscal/invoice/nota/NFeManual.h"

#include <QList>
#include <QString>

class TMDCore;

namespace Nfce {

class FinalizaNFe
{
public:
    // A payment method this terminal may use.
    struct Finalizador
    {
        int FIN_CODIGO = 0;
        QString FIN_NOME;
        QString FIN_EMITCVALE; // "S": what is paid beyond the total is a credit voucher
        QString FIN_DEBITO;
    };
    enum class Modo { Navegar, Incluir, Editar }; // "B", "I", "E"

    // Over the invoice whose total is `total`; `detalhe` only shows.
    FinalizaNFe(NFeManual &nf, Currency total, bool detalhe);

    // The store's active payment methods that are not TEF-only; false when they could not be read.
    [[nodiscard]] bool CarregarFinalizadores(TMDCore &md);
    // Or given (tests, a caller that has them).
    void DefinirFinalizadores(const QList<Finalizador> &f) { m_finalizadores = f; }

    // Enter on the payment-method code. A method already paid opens its row for change; a new one
    // starts a row and, when nothing refuses it, proposes the remainder: `aviso` is then empty.
    struct Entrada
    {
        QString aviso;          // "O valor lançado já é suficiente.", "Código inválido.", "Forma de pagto não cadastrada."
        QString FIN_NOME;
        Currency proposto;      // the value field's proposal
        bool confirmarJa = false; // a debit method when only one debit is allowed: saved at once
    };
    [[nodiscard]] Entrada EntrarCodigo(const QString &codigo, bool apenasUmFinDebito);
    // "Incluir [F3]": a new row started (browse mode only).
    void Incluir();
    // "Salvar [F5]": the started or changed row takes the method and the value; the amount paid,
    // the difference and the change or credit voucher follow. False outside modes I and E, or
    // without a method chosen.
    [[nodiscard]] bool Salvar(Currency valor);
    // "Excluir [F4]": the row goes (browse mode); the amount paid is not reduced.
    [[nodiscard]] bool Excluir(int linha);
    // "Cancelar [F6]": the started row or the change is dropped.
    void Cancelar();

    Modo modo() const { return m_modo; }
    bool detalhe() const { return m_detalhe; }
    Currency totalNota() const { return m_total; }
    Currency totalPago() const { return m_totalPago; }
    // "Troco" or "Contra-Vale", and what the field under it shows (negative while not all is paid).
    QString rotulo() const { return m_contraVale ? QStringLiteral("Contra-Vale") : QStringLiteral("Troco"); }
    Currency diferenca() const { return m_contraVale ? m_cvale : m_troco; }
    const QList<PagamentoNFe> &linhas() const { return m_nf.pagamentos; }
    QString nomeFinalizador(int FIN_CODIGO) const;

    // Buttons: Incluir, Excluir, Salvar and Cancelar, Fechar.
    bool podeIncluir() const { return !m_detalhe && m_modo == Modo::Navegar; }
    bool podeExcluir() const { return podeIncluir() && !m_nf.pagamentos.isEmpty(); }
    bool podeSalvar() const { return !m_detalhe && m_modo != Modo::Navegar; }
    bool podeFechar() const { return m_modo == Modo::Navegar; }

private:
    const Finalizador *finalizador(int FIN_CODIGO) const;
    NFeManual &m_nf;
    QList<Finalizador> m_finalizadores;
    Currency m_total, m_totalPago, m_troco, m_cvale;
    bool m_detalhe;
    bool m_contraVale = false;
    Modo m_modo = Modo::Navegar;
    int m_numero = 0;       // the payment number of the last row started
    int m_editando = -1;    // the row changed in mode E
    int m_codigo = 0;       // the method of the row started or changed
};

} // namespace Nfce
