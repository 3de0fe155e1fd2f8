/*
 * Forwards cash-date counter calls to one TMDCounters bound to the connection's cash server
 * database, created by whichever call comes first.
 */
#include "core/counters/TMDCountersCaixa.h"

#include "core/counters/TMDCounters.h"
#include "core/startup/TMDConexao.h"

TMDCountersCaixa::TMDCountersCaixa(TMDConexao &conexao) : m_conexaoCaixa(conexao) {}

// Defined here because destroying the unique_ptr needs the full TMDCounters type, which the header
// only declares.
TMDCountersCaixa::~TMDCountersCaixa() = default;

TMDCounters &TMDCountersCaixa::contadores()
{
    // Kept between calls, so the columns it has seen are remembered.
    if (!m_contadoresCaixa)
        m_contadoresCaixa = std::make_unique<TMDCounters>(m_conexaoCaixa.ibdServidorCaixa());
    return *m_contadoresCaixa;
}

int TMDCountersCaixa::GerarControleDataServidorCaixa(int LOJ_CODIGO, const QDate &CAI_DATA, const QString &Campo,
                                                     int Controle, bool Sobrepor)
{
    return contadores().GerarControleData(LOJ_CODIGO, CAI_DATA, Campo, Controle, Sobrepor);
}

int TMDCountersCaixa::ExibirControleDataServidorCaixa(int LOJ_CODIGO, const QDate &CAI_DATA, const QString &Campo)
{
    return contadores().ExibirControleData(LOJ_CODIGO, CAI_DATA, Campo);
}
