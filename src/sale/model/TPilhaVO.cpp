#include "sale/model/TPilhaVO.h"

#include <algorithm>

void TPilhaVO::Limpar()
{
    m_passos.clear();
}

int TPilhaVO::Quantidade() const
{
    return int(m_passos.size());
}

bool TPilhaVO::ConsultarTopo(PassoVO &passo) const
{
    if (m_passos.empty())
        return false;
    passo = m_passos.back();
    return true;
}

bool TPilhaVO::Desempilhar(PassoVO &passo)
{
    if (!ConsultarTopo(passo))
        return false;
    m_passos.pop_back();
    return true;
}

void TPilhaVO::Empilhar(const PassoVO &passo, int Indice)
{
    if (Indice < 0 || Indice >= int(m_passos.size()))
        m_passos.push_back(passo);
    else
        m_passos.insert(m_passos.begin() + Indice, passo);
}

bool TPilhaVO::VeriPilhPeloNumeLctoPrin(int pi_NumeLctoPrin) const
{
    return std::any_of(m_passos.begin(), m_passos.end(),
                       [&](const PassoVO &p) { return p.pi_NumeLctoPrin == pi_NumeLctoPrin; });
}

void TPilhaVO::ExclRegiPeloNumeLctoPrin(int pi_NumeLctoPrin)
{
    m_passos.erase(std::remove_if(m_passos.begin(), m_passos.end(),
                                  [&](const PassoVO &p) { return p.pi_NumeLctoPrin == pi_NumeLctoPrin; }),
                   m_passos.end());
}
