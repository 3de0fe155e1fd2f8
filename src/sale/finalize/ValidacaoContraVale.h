#pragma once
// Credit-voucher and ticket checks of the payment dialogs (keyboard and touch twins).
#include "core/Currency.h"

#include <QSet>
#include <QString>

class ValidacaoContraVale
{
public:
    enum class Resultado { Aceito, Permanece, CampoEsvaziado, CampoSelecionado };

    // Valor: the amount paid with the voucher; CVRecebido: "[12][40]" of the caller's list.
    ValidacaoContraVale(Currency Valor, const QString &CVRecebido, bool touch);
    // False, after the message, when the amount is not above zero (no window); else loads the lists.
    [[nodiscard]] bool Abrir();
    // The number field's confirmation; Aceito with the number in CVA_CODIGO().
    [[nodiscard]] Resultado Confirmar(const QString &texto);
    int CVA_CODIGO() const { return m_codigo; }

private:
    struct Vale { Currency valor; QString situacao; };
    [[nodiscard]] bool lancadoNestaVenda(int numero) const;
    Currency m_valor;
    QString m_recebidos;
    bool m_touch;
    QHash<int, Vale> m_vales;
    QSet<int> m_recebidosVenda;
    QSet<int> m_recebidosConta;
    int m_codigo = 0;
};

// A ticket validation service row (CADVALIDACAOTICKET).
struct ServicoValidacaoTicket
{
    int VAL_CODIGO = 0;         // 0 when no active row has the code
    QString VAL_LEGENDATICKET;
    int VAL_TAMANHOTICKET = 0;  // 0: no limit
    QString VAL_USUARIO;
    QString VAL_SENHA;
};

class ValidacaoTicket
{
public:
    ValidacaoTicket(Currency Valor, int VAL_CODIGO);
    const ServicoValidacaoTicket &servico() const { return m_servico; }
    // The ticket field's confirmation: true when the service validated it; otherwise the
    // service's answer (or the failure) was shown and the dialog stays.
    [[nodiscard]] bool Confirmar(const QString &ticket);
    QString sVAL_TICKET() const { return m_ticket; }

private:
    Currency m_valor;
    ServicoValidacaoTicket m_servico;
    QString m_ticket;
};
