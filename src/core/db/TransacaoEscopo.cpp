#include "core/db/TransacaoEscopo.h"

#include "core/db/TMDDatabase.h"

TransacaoEscopo::TransacaoEscopo(TMDCore &modulo, quint8 componente) : TransacaoEscopo(MDDatabase(modulo), componente) {}

TransacaoEscopo::TransacaoEscopo(TMDDatabase &db, quint8 componente) : m_db(db), m_componente(componente)
{
    m_db.IniciarTransacao(m_componente);
}

TransacaoEscopo::~TransacaoEscopo()
{
    if (!m_encerrada)
        m_db.CancelarTransacao(m_componente); // never throws: a failed rollback is logged
}

void TransacaoEscopo::confirmar()
{
    m_db.ConfirmarTransacao(m_componente);
    m_encerrada = true;
    m_confirmada = true;
}

void TransacaoEscopo::cancelar()
{
    m_encerrada = true;
    m_db.CancelarTransacao(m_componente);
}
