#pragma once
// The cash-date counters of the cash server's database (tab cards), drawn as on the store's.
#include "core/ParteAtual.h"
#include <QDate>
#include <QString>
#include <memory>

class TMDConexao;
class TMDCounters;

class TMDCountersCaixa
{
public:
    explicit TMDCountersCaixa(TMDConexao &conexao);
    ~TMDCountersCaixa();

    // As GerarControleData, on the cash server's CONTROLEDATA; -1 when it is not connected.
    int GerarControleDataServidorCaixa(int LOJ_CODIGO, const QDate &CAI_DATA, const QString &Campo, int Controle = 0,
                                       bool Sobrepor = false);
    // The column's value in the cash server's row; 0 when there is no row or no connection.
    int ExibirControleDataServidorCaixa(int LOJ_CODIGO, const QDate &CAI_DATA, const QString &Campo);

private:
    TMDCounters &contadores();
    TMDConexao &m_conexaoCaixa;
    std::unique_ptr<TMDCounters> m_contadoresCaixa;
};

// The CountersCaixa part of the current module (`MDCountersCaixa->...`), or of a given one (`MDCountersCaixa(md)`).
extern const AcessoParte<TMDCountersCaixa> MDCountersCaixa;
