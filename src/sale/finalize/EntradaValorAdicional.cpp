/*
 * Builds the quantity as text, from keypad keys or a whole typed field, and leaves the final check
 * and total to ValorAdicional::Confirmar.
 */
#include "sale/finalize/EntradaValorAdicional.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/RegrasTaxaServico.h"

EntradaValorAdicional::EntradaValorAdicional(Currency ValorUnitario, int Qtde) : m_unitario(ValorUnitario)
{
    // Zero or a negative quantity opens the field empty.
    if (Qtde > 0)
        m_texto = QString::number(Qtde);
}

void EntradaValorAdicional::Tecla(const QString &tecla)
{
    if (tecla == QLatin1String("Limpar")) {
        m_texto.clear();
    } else if (tecla == QLatin1String("\b")) {
        // Erasing also ends the replace state: opened with 12, "\b" then "5" gives 15, not 5.
        m_texto.chop(1);
    } else if (tecla.size() == 1 && tecla[0].isDigit()) {
        if (m_primeira)
            m_texto = tecla;
        else if (m_texto.size() < kMaxDigitos)
            m_texto += tecla;
    } else {
        // An ignored key returns early, so the next digit still replaces the opening quantity.
        return;
    }
    m_primeira = false;
}

bool EntradaValorAdicional::DefinirTexto(const QString &texto)
{
    m_primeira = false;
    for (QChar c : texto)
        if (!c.isDigit()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
            m_texto.clear();
            return false;
        }
    m_texto = texto.left(kMaxDigitos);
    return true;
}

bool EntradaValorAdicional::Confirmar(int &Qtde, Currency &ValorTotal) const
{
    return ValorAdicional::Confirmar(m_texto, m_unitario, Qtde, ValorTotal);
}
