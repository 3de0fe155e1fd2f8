#pragma once
// One numbered transaction component held for the length of a scope: started on construction,
// committed only by confirmar(), rolled back when the scope ends any other way (an early return,
// an exception). Starting a component that holds work not yet committed is refused
// (std::logic_error from TMDDatabase::IniciarTransacao), never a silent rollback.
//
//     TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
//     if (md.ExecutarSQL(sql, 0, tr.componente(), p) != TMDDatabase::rsOk)
//         return false;          // rolled back here
//     tr.confirmar();            // a failed commit throws FbError; the destructor rolls back
#include <QtGlobal>

class TMDCore;
class TMDDatabase;

class TransacaoEscopo
{
public:
    TransacaoEscopo(TMDDatabase &db, quint8 componente);
    // The same component of a whole module's database part.
    TransacaoEscopo(TMDCore &modulo, quint8 componente);
    ~TransacaoEscopo();
    TransacaoEscopo(const TransacaoEscopo &) = delete;
    TransacaoEscopo &operator=(const TransacaoEscopo &) = delete;

    // Commits the work. Throws FbError when the commit fails (the work is rolled back when the
    // scope ends).
    void confirmar();
    // Rolls back now (the scope then has nothing left to do).
    void cancelar();
    quint8 componente() const { return m_componente; }
    bool confirmada() const { return m_confirmada; }

private:
    TMDDatabase &m_db;
    quint8 m_componente;
    bool m_encerrada = false;
    bool m_confirmada = false;
};
