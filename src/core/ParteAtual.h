#pragma once
// Reaching one part of the central data module without its whole header.
//
// The module (`TMDCore`, and `TMD` above the sale model) is assembled from themed parts: database,
// identity, settings, fiscal settings, counters, logs, journal, input, connection, store. A unit
// that needs a part includes that part's header and writes `MDDatabase->Consultar(...)`,
// `MDIdentity->iPDV_CODIGO` (the part of the current module) or `MDDatabase(md).Consultar(...)`
// (the part of a given module). The aggregate headers `core/TMDCore.h` and `sale/model/TMD.h` are
// for the start-up, the shell and the few units that build or switch modules.
//
// Each accessor is declared by its part's header; the module's own unit defines it, so a part
// header never needs the aggregate, and a new setting recompiles only the units that read it.
class TMDCore;

template <class Parte> class AcessoParte
{
public:
    // The part of the current module; throws std::logic_error when there is none.
    Parte *operator->() const { return &get(); }
    Parte &operator*() const { return get(); }
    Parte &get() const;
    // The part of a given module.
    Parte &operator()(TMDCore &modulo) const;
    const Parte &operator()(const TMDCore &modulo) const;
};

// The current module, as a whole (to hand it on), and whether there is one.
TMDCore &ModuloAtual();
bool ModuloExiste();
