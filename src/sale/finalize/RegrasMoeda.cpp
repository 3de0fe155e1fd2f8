/*
 * Converts a sale amount into the currencies quoted for the cash date, and turns an amount typed
 * in one of them back into local currency, for payment or for change. Carregar builds the list and
 * must succeed first; the other methods take a row number in that list. Rows without a quotation
 * stay listed but cannot be chosen, which also keeps their unset rates out of the divisions.
 */
#include "sale/finalize/RegrasMoeda.h"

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

QString MoedaCotada::Valor() const
{
    return COTACAO ? MOE_VALOR.format(QStringLiteral("###,###,###,##0.00")) : QStringLiteral("<sem cotação>");
}

bool RegrasMoeda::Carregar()
{
    TMDCore &md = ModuloAtual();
    const int padrao = int(MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_MOEDAPADRAO"), 1));
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MOE_CODIGO, MOE_NOME FROM CADMOEDA WHERE LOJ_CODIGO = :LOJ "
                                    "AND MOE_ATIVO = 'S' AND MOE_CODIGO <> :PADRAO ORDER BY MOE_NOME"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"PADRAO", padrao}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        aviso(QStringLiteral("Não há moeda cadastrada."));
        return false;
    }
    m_moedas.clear();
    // The query leaves out the local currency, so change gets it as the first row. Its rates of 1
    // make conversion leave the amount unchanged.
    if (m_dialogo == Dialogo::Troco)
        m_moedas.push_back({.MOE_CODIGO = padrao, .MOE_NOME = MDIdentity(md).sMOE_NOME, .MOE_VALOR = m_valor, .COTACAO = true,
                            .VLRCOTACAO = Currency(1), .FMCotacao = Currency(1)});
    // Counts only the queried currencies: the local row alone does not let the change dialog open.
    bool algumaCotada = false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        MoedaCotada m{.MOE_CODIGO = int(ds->FieldByName(QStringLiteral("MOE_CODIGO")).asInteger()),
                      .MOE_NOME = ds->FieldByName(QStringLiteral("MOE_NOME")).asString()};
        Currency fm, cotacao;
        // Both rates must be above zero because each is a divisor: cotacao just below, fm in
        // converterParaReal.
        if (MDVenda(md).CotacaoMoeda(m.MOE_CODIGO, MDIdentity(md).dCAI_DATA, fm, cotacao) && cotacao > Currency() && fm > Currency()) {
            m.COTACAO = true;
            m.VLRCOTACAO = cotacao;
            m.FMCotacao = fm;
            // With 100.00 to pay, a quotation of 5.00 and a factor of 1, the row shows 20.00.
            m.MOE_VALOR = Untfuncoes::Arredondar(m_valor / cotacao * fm, 2);
            algumaCotada = true;
        }
        m_moedas.push_back(m);
    }
    if (!algumaCotada) {
        aviso(QStringLiteral("Não há cotação para esta data."));
        return false;
    }
    return true;
}

// Inverse of the conversion in Carregar: 20.00 * 5.00 / 1 gives 100.00. Needs a quoted row.
Currency RegrasMoeda::converterParaReal(const MoedaCotada &m, Currency valor) const
{
    return Untfuncoes::Arredondar(valor * m.VLRCOTACAO / m.FMCotacao, 2);
}

// A row outside the list is refused silently, an unquoted one with a message.
bool RegrasMoeda::EscolherMoeda(int linha)
{
    if (linha < 0 || linha >= int(m_moedas.size()))
        return false;
    if (!m_moedas[size_t(linha)].COTACAO) {
        aviso(QStringLiteral("Moeda não cotada nesta data"));
        return false;
    }
    return true;
}

// Gives zero instead of a message for unusable input. The row range is tested before the list is
// indexed.
Currency RegrasMoeda::ValorInformado(int linha, const QString &texto) const
{
    const EntradaValor::Leitura l = EntradaValor::Ler(texto);
    if (linha < 0 || linha >= int(m_moedas.size()) || !l.ok || l.valor <= Currency()
        || !m_moedas[size_t(linha)].COTACAO)
        return {};
    return converterParaReal(m_moedas[size_t(linha)], l.valor);
}

bool RegrasMoeda::ConfirmarPagamento(int linha, const QString &texto, Currency &vlrMoeda, Currency &vlrReal)
{
    if (!EscolherMoeda(linha))
        return false;
    const EntradaValor::Leitura l = EntradaValor::Ler(texto);
    if (!l.ok || l.valor <= Currency()) {
        aviso(QStringLiteral("Valor inválido."));
        return false;
    }
    const Currency real = converterParaReal(m_moedas[size_t(linha)], Untfuncoes::Arredondar(l.valor, 2));
    // A small amount can round away: 0.01 at a quotation of 0.20 and a factor of 1 is 0.002, so
    // 0.00, and is refused.
    if (real <= Currency()) {
        TMDCore &md = ModuloAtual();
        aviso(QStringLiteral("Valor inválido, pois o valor convertido em ") + MDIdentity(md).sMOE_NOME + QStringLiteral(" é menor que ")
              + MDIdentity(md).sMOE_SIMBOLO + QStringLiteral(" 0,01. "));
        return false;
    }
    // The outputs are written only once all checks have passed, so a refusal leaves the caller's
    // values alone.
    vlrMoeda = Untfuncoes::Arredondar(l.valor, 2);
    vlrReal = real;
    return true;
}

bool RegrasMoeda::EscolherTroco(int linha, int &MOE_CODIGO, Currency &vlrMoeda)
{
    if (!EscolherMoeda(linha))
        return false;
    const MoedaCotada &m = m_moedas[size_t(linha)];
    // A quoted currency can still round to nothing: 0.01 of change at a quotation of 5.00 and a
    // factor of 1 gives 0.00.
    if (m.MOE_VALOR <= Currency()) {
        aviso(QStringLiteral("Valor inválido."));
        return false;
    }
    MOE_CODIGO = m.MOE_CODIGO;
    vlrMoeda = m.MOE_VALOR;
    return true;
}
