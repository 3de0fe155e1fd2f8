#pragma once
// The transfer of a sale's unpaid part to a customer account: the customer's account figures
// and the store's account rules (pre-paid, post-paid or both, the debit limit, blocked customers,
// agreement customers without a registration number). No widgets: the touch dialog shows what
// this class decides.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// The corporate-agreement client's letter in CFG_IMPSALDOCTA: balances come from the imported
// balance file and the agreement's customers need a registration number.
inline constexpr char kImpSaldoCtaConvenio = 'C';

struct FigurasConta
{
    int CLI_CODIGO = 0;
    QString CLI_NOME;
    bool temLimite = false;
    Currency limite;
    Currency saldo;        // positive: credit
    bool bloqueado = false;
    bool semMatricula = false;
    QDate ultimoPagto;     // null when there is none
};

class RegrasContaCliente
{
public:
    RegrasContaCliente(Currency VlrTransferencia, int CLI_CODIGO, const QString &CLI_NOME, const QString &NRO_CARTAO);

    // The opening checks: the supervisor when CFG_AUTCTACLIENTE asks, and with tab cards tied to
    // customers the preset customer's blocked and registration checks. False, after the message,
    // when the dialog must not open.
    [[nodiscard]] bool Abrir();
    bool incluirNaAbertura() const { return m_incluirAbertura; }
    // The tab card's customer cannot be changed ("Incluir" and "Consultar" disabled).
    bool clienteFixo() const { return m_clienteFixo; }
    // The window opens with the Enter step already run.
    bool enterAoAbrir() const { return m_presetCodigo > 0 && !m_presetNome.isEmpty(); }

    // "Incluir": the supervisor when CFG_CTACLIENTEAUTCADCLI asks for one; false when refused.
    [[nodiscard]] bool AutorizarCadastro() const;
    // "Incluir" whole: the authorisation, then the quick registration with the card given and the
    // sale type; true with the saved customer's code and name.
    [[nodiscard]] bool IncluirCliente(int TipoVenda, int &codigo, QString &nome) const;
    // "Consultar": the touch customer search as the delivery sale offers it (searched by CPF first,
    // the chooser opening on the name, no key); the chosen customer's code, 0 when none.
    [[nodiscard]] int ConsultarCliente() const;

    // The figures of the last checked customer as both dialogs show them ("####,##0.00"; the
    // limit "  ilimitado  " for a customer without one); nullopt when none is checked.
    struct TextosConta
    {
        QString nome, limite, saldo, aposTransferencia, ultimoPagto;
    };
    std::optional<TextosConta> textos() const;
    const QString &cartao() const { return m_cartao; }

    // The customer check: the figures of an existing customer (they become the last checked).
    [[nodiscard]] std::optional<FigurasConta> ChecarCliente(int codigo);

    enum class Enter { Recusado, ConsultarHabilitado, Confirmacao };
    // The Enter step on the typed code: the confirmation state, a refusal (after its message),
    // or a blocked customer / missing registration for which "Consultar" is offered.
    [[nodiscard]] Enter Confirmar(const QString &codigo);

    // "Sim": the transfer rules on the customer's figures. A code that has not been through the
    // Enter step goes through it first, so no unchecked customer is ever charged. True closes
    // with the customer.
    [[nodiscard]] bool Sim(const QString &codigo);

    // The refusal of a pre-paid account whose credit does not cover the transfer (the keyboard
    // dialog words it its own way).
    void definirSaldoInsuficiente(const QString &texto) { m_saldoInsuficiente = texto; }

    Currency transferencia() const { return m_transferencia; }
    int clienteAtual() const { return m_atual; }
    const std::optional<FigurasConta> &figuras() const { return m_figuras; }
    Currency aposTransferencia() const;

    // The result after "Sim" closed: the customer and whether the transfer settles the account.
    int CLI_CODIGO() const { return m_resultadoCodigo; }
    QString CLI_NOME() const { return m_resultadoNome; }
    bool bFecharCtaCliente() const { return m_fecharConta; }

private:
    void aviso(const QString &texto) const;
    void avisoMatricula() const;
    [[nodiscard]] bool autorizar() const;

    Currency m_transferencia;
    int m_presetCodigo;
    QString m_presetNome;
    QString m_cartao;
    bool m_incluirAbertura = false;
    bool m_clienteFixo = false;
    int m_atual = 0;
    std::optional<FigurasConta> m_figuras;
    int m_resultadoCodigo = 0;
    QString m_resultadoNome;
    bool m_fecharConta = false;
    QString m_saldoInsuficiente = QStringLiteral("O credito do cliente é insuficiente para transferência para Conta Cliente.");
};
