#include "core/Gancho.h"

#include <algorithm>
#include <mutex>

namespace {

struct Lista
{
    std::mutex trava;
    std::vector<const GanchoBase *> ganchos;
};

// Never destroyed: hooks of registries destroyed at exit still take themselves off it.
Lista &lista()
{
    static Lista *l = new Lista;
    return *l;
}

void incluir(const GanchoBase *g)
{
    Lista &l = lista();
    std::lock_guard<std::mutex> trava(l.trava);
    l.ganchos.push_back(g);
}

} // namespace

GanchoBase::GanchoBase(const char *registro, const char *nome) : m_registro(registro), m_nome(nome)
{
    incluir(this);
}

GanchoBase::GanchoBase(const GanchoBase &outro) : m_registro(outro.m_registro), m_nome(outro.m_nome)
{
    incluir(this);
}

GanchoBase::~GanchoBase()
{
    Lista &l = lista();
    std::lock_guard<std::mutex> trava(l.trava);
    auto it = std::find(l.ganchos.rbegin(), l.ganchos.rend(), this);
    if (it != l.ganchos.rend())
        l.ganchos.erase(std::next(it).base());
}

std::string GanchoRegistrado::nomeCompleto() const
{
    return std::string(registro) + '.' + nome;
}

std::vector<GanchoRegistrado> listarGanchos()
{
    std::vector<GanchoRegistrado> out;
    {
        Lista &l = lista();
        std::lock_guard<std::mutex> trava(l.trava);
        out.reserve(l.ganchos.size());
        for (const GanchoBase *g : l.ganchos)
            out.push_back({g->registro(), g->nome(), g->preenchido()});
    }
    std::stable_sort(out.begin(), out.end(), [](const GanchoRegistrado &a, const GanchoRegistrado &b) {
        return a.nomeCompleto() < b.nomeCompleto();
    });
    return out;
}
