#pragma once
// The rules of the prepaid table credit dialogs: credits of the open table sale, paid with one
// payment method (with change when that is more), listed and reversed. The rows go into the
// open sale's credit record set and are stored with the sale.
#include "core/Currency.h"

#include <QString>
#include <vector>

class CreditoMesa
{
public:
    struct Finalizador
    {
        int FIN_CODIGO = 0;
        QString FIN_NOME;
    };

    // touch: the touch twin's messages and screen kind ("TS"; the keyboard twin "D").
    CreditoMesa(Currency VEN_VLRTOTAL, Currency TotalCredito, bool touch);

    // False, after the message, when credits of this sale were taken on another terminal.
    [[nodiscard]] bool Abrir();
    const std::vector<Finalizador> &finalizadores() const { return m_fins; }
    const Finalizador *Buscar(int FIN_CODIGO) const;

    Currency total() const { return m_total; }
    Currency totalCredito() const { return m_credito; }
    Currency saldoDevedor() const { return m_total - m_credito; }
    bool estornou() const { return m_estornou; }

    // Takes a credit: the credit value and the method's amount as typed, the method's code
    // (0 when none chosen). True when the row was appended.
    [[nodiscard]] bool Confirmar(const QString &valorCredito, int FIN_CODIGO, const QString &valorFinalizador);
    // The first two checks of Confirmar on their own, for the touch twin's panels: false, after
    // the message, for a credit value not above zero or no (registered) method.
    [[nodiscard]] bool ValidarValorCredito(const QString &valorCredito) const;
    [[nodiscard]] bool ValidarFinalizador(int FIN_CODIGO) const;
    // Reverses the credit row with that VCR_CONTROLE (asks, and a supervisor when set).
    [[nodiscard]] bool Estornar(int VCR_CONTROLE);
    // "Estorno" with no credit row: the message; false.
    [[nodiscard]] bool PodeEstornar() const;

private:
    Currency m_total;
    Currency m_credito;
    bool m_touch;
    bool m_estornou = false;
    std::vector<Finalizador> m_fins;
};
