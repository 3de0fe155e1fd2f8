/*
 * Joins the core module and the sale record set in one object, and lets callers reach it by
 * casting the current core module down to it. Where no such module may be current, ask exists()
 * first, because get() throws.
 */
#include "sale/model/TMD.h"

#include <stdexcept>

const CurrentModule MD;

// TMDCore is the first base, so it is already built when TMDVenda receives the reference to it.
TMD::TMD() : TMDCore(), TMDVenda(static_cast<TMDCore &>(*this))
{
    aoIncluirVendaItemControleOperacao = [this](const Untmd::tDadosControleOperacao &d, int Transacao, int Componente) {
        return IncluirItemJournal(d, Transacao, Componente);
    };
}

TMD::~TMD()
{
    // Before the sale record set goes, so that nothing reaches a half-destroyed module.
    forget(this);
}

TMD &CurrentModule::get() const
{
    TMD *md = dynamic_cast<TMD *>(&TMDCore::atual());
    if (!md)
        throw std::logic_error("central data module has no sale record set");
    return *md;
}

bool CurrentModule::exists() const
{
    return TMDCore::exists() && dynamic_cast<TMD *>(&TMDCore::atual()) != nullptr;
}

// The sale record set's accessor (core/ParteAtual.h).
template <> TMDVenda &AcessoParte<TMDVenda>::get() const
{
    return MD.get();
}

template <> TMDVenda &AcessoParte<TMDVenda>::operator()(TMDCore &modulo) const
{
    // A reference cast: a module of another type throws std::bad_cast.
    return dynamic_cast<TMD &>(modulo);
}

template <> const TMDVenda &AcessoParte<TMDVenda>::operator()(const TMDCore &modulo) const
{
    return dynamic_cast<const TMD &>(modulo);
}

const AcessoParte<TMDVenda> MDVenda{};
