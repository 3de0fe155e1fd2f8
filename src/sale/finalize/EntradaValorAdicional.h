#pragma once
// The keypad entry of the touch additional-value dialog: the quantity typed key by key (four
// digits at most, the first key replacing the quantity shown at opening) and its total. The
// captions and the confirmation are the payment step's ValorAdicional rules.
#include "core/Currency.h"

#include <QString>

class EntradaValorAdicional
{
public:
    EntradaValorAdicional(Currency ValorUnitario, int Qtde);

    const QString &Texto() const { return m_texto; }
    // "0".."9" append (or replace, as the first key), "\b" erases, "Limpar" empties; "," and any
    // other key do nothing.
    void Tecla(const QString &tecla);
    // The field typed by hand: digits only, else "Quantidade inválida." and the field emptied.
    [[nodiscard]] bool DefinirTexto(const QString &texto);
    Currency Total() const { return m_unitario * qint64(m_texto.toInt()); }
    QString TextoTotal() const { return Total().format(QStringLiteral("###,##0.00")); } // "0,00" while empty
    // Confirming needs a quantity ("Preencha o campo QTDE.").
    [[nodiscard]] bool Confirmar(int &Qtde, Currency &ValorTotal) const;

    static constexpr int kMaxDigitos = 4;

private:
    Currency m_unitario;
    QString m_texto;
    bool m_primeira = true;
};
