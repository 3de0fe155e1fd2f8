#pragma once
// The rules of the service charge, extra value and individual share dialogs. They return
// amounts; the callers apply them to the sale.
#include "core/Currency.h"

#include <QString>

class RegrasTaxaServico
{
public:
    // Alteracao false: the charge is CFG_MESTAXASERVICO percent of TotBruto; true: the charge
    // passed in. The dialog shows the question state first unless Alteracao.
    RegrasTaxaServico(int TipoVenda, Currency TotBruto, Currency VME_VLRTXSERV, bool Alteracao);

    Currency taxa() const { return m_taxa; }
    bool alteracao() const { return m_alteracao; }
    // A change or a refusal needs a supervisor (CFG_MESAUTALTERARTXSERV / CFG_CARAUTALTERARTXSERV).
    bool exigeSupervisor() const { return m_supervisor; }

    // "Sim" of the question: the charge stands.
    Currency Aceitar() const { return m_taxa; }
    // "Não" of the question: true when refused (the charge becomes zero), false when the
    // supervisor did not authorise (nothing happens).
    [[nodiscard]] bool Recusar();
    // The change state's confirmation of the typed text: true with the charge in `resultado`.
    [[nodiscard]] bool ConfirmarNovoValor(const QString &texto, Currency &resultado);
    // The result of a close other than "Sim" or a confirmed value.
    Currency ResultadoCancelado() const { return m_alteracao ? m_original : Currency(); }

private:
    bool m_alteracao;
    bool m_supervisor;
    Currency m_original;
    Currency m_taxa;
};

// Quantity fields of the extra value and individual share dialogs: a whole number from 0 to
// 32767; anything else is "Quantidade inválida.".
[[nodiscard]] bool LerQuantidade(const QString &texto, int &quantidade);

// Extra value: quantity × unit value.
struct ValorAdicional
{
    static QString Titulo(QChar Tipo);
    struct Legendas
    {
        QString titulo, quantidade, unitario, total;
    };
    static Legendas LegendasDe(QChar Tipo);
    // False, after the message, when the quantity is empty or invalid.
    [[nodiscard]] static bool Confirmar(const QString &texto, Currency ValorUnitario, int &Qtde, Currency &ValorTotal);
};

// Individual share: the whole bill divided by the people (four decimals), and what each still
// owes after a credit.
struct PagamentoIndividual
{
    // Leaving the filled QTDE field: false, after the message, when it is not a quantity.
    [[nodiscard]] static bool Calcular(const QString &texto, Currency ValorTotal, Currency ValorCredito, int &QtdePess,
                         Currency &VlrIndividual, Currency &DevPorPessoa);
    [[nodiscard]] static bool Confirmar(const QString &texto, Currency ValorTotal, Currency ValorCredito, int &QtdePess,
                          Currency &VlrIndividual, Currency &DevPorPessoa);
};
