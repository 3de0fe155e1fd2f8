#pragma once
// The rules of the foreign-currency payment and change dialogs: the store's active currencies
// with the cash date's rate, the amount typed in a currency and its value in the default one.
#include "core/Currency.h"

#include <QString>
#include <vector>

struct MoedaCotada
{
    int MOE_CODIGO = 0;
    QString MOE_NOME;
    Currency MOE_VALOR{};     // the amount (to pay, or the change) in this currency
    bool COTACAO = false;   // has a usable rate for the cash date
    Currency VLRCOTACAO{};    // value of one unit in the default currency
    Currency FMCotacao{};     // multiplying factor (1 when not set)
    // "###,###,###,##0.00" of MOE_VALOR, or "<sem cotação>".
    QString Valor() const;
};

class RegrasMoeda
{
public:
    enum class Dialogo { Pagamento, Troco };
    // Pagamento: `valor` is the amount still to be paid; Troco: the change.
    RegrasMoeda(Dialogo d, Currency valor) : m_dialogo(d), m_valor(valor) {}

    // Loads the list; false, after its message, when there is no currency or no rate.
    [[nodiscard]] bool Carregar();
    const std::vector<MoedaCotada> &moedas() const { return m_moedas; }

    // Payment: the currency in a row and the typed amount; true when it may be confirmed, with
    // the amount in the default currency in `vlrReal`.
    [[nodiscard]] bool ConfirmarPagamento(int linha, const QString &texto, Currency &vlrMoeda, Currency &vlrReal);
    // The typed amount shown converted ("Vlr. Informado:"); zero while it is not above zero.
    Currency ValorInformado(int linha, const QString &texto) const;
    // Change: the chosen row; true with its code and amount.
    [[nodiscard]] bool EscolherTroco(int linha, int &MOE_CODIGO, Currency &vlrMoeda);
    // Choosing a row of the payment list: refused, after the message, when it has no rate.
    [[nodiscard]] bool EscolherMoeda(int linha);

private:
    Currency converterParaReal(const MoedaCotada &m, Currency valor) const;
    Dialogo m_dialogo;
    Currency m_valor;
    std::vector<MoedaCotada> m_moedas;
};
