#pragma once
// Base of the parts that layers above keep on the central data module, and the way to reach one
// without the module's whole header: a unit that keeps one part includes this, not TMDCore.h.
#include <memory>
#include <typeinfo>

class TMDCore;
class TMDDatabase;

class ParteModulo
{
public:
    virtual ~ParteModulo() = default;
};

namespace ParteModuloDetalhe {
std::unique_ptr<ParteModulo> &slot(TMDCore &md, const std::type_info &tipo);
}

// The part `Parte` of the module `md`: made from the module on first use, destroyed with it.
template <class Parte>
Parte &parteDe(TMDCore &md)
{
    std::unique_ptr<ParteModulo> &p = ParteModuloDetalhe::slot(md, typeid(Parte));
    if (!p)
        p = std::make_unique<Parte>(md);
    return static_cast<Parte &>(*p);
}

// The module a database part belongs to; nullptr for a database outside a module.
TMDCore *moduloDe(TMDDatabase &db);
