#pragma once
// A named hook: the way a lower layer reaches a higher one. The lower layer declares the hook in
// a registry (a struct of hooks, or a module's own members) and calls it; the higher layer fills
// it at start. A hook is a debt until filled, so every hook records itself, with its registry's
// and its own name, in one process-wide list that the start-up test reads (listarGanchos).
//
// Rules for registries:
// - Every hook member of a registry is a Gancho, never a bare std::function, and is constructed
//   with its names: `Gancho<void(int)> abrir{Registro, "abrir"};` (there is no default
//   constructor, so a hook without a name does not build).
// - A registry that exists once per process defines its instancia() with
//   MENDRO_REGISTRO_GANCHOS(Tipo) in its .cpp: the instance is built on first use (safe against
//   the order of static initialisation) and also when the library loads, so its hooks are listed
//   even when nobody has touched them yet.
// - Hooks that are members of an object (one per module instance) are listed while the object
//   lives; the destructor takes them off the list.
// - A hook may be born filled with a default that is the right behaviour without a provider
//   (a real wait, an observer that observes nothing); a test may replace it.
// - Copying a registry copies what fills its hooks; each hook keeps its own names and its own
//   place in the list.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class GanchoBase
{
public:
    const char *registro() const { return m_registro; }
    const char *nome() const { return m_nome; }
    virtual bool preenchido() const = 0;

protected:
    GanchoBase(const char *registro, const char *nome);
    GanchoBase(const GanchoBase &outro);
    GanchoBase &operator=(const GanchoBase &) { return *this; } // names and place stay
    virtual ~GanchoBase();

private:
    const char *m_registro;
    const char *m_nome;
};

template <class Assinatura> class Gancho;

template <class R, class... Args> class Gancho<R(Args...)> final : public GanchoBase
{
public:
    using Funcao = std::function<R(Args...)>;

    Gancho(const char *registro, const char *nome) : GanchoBase(registro, nome) {}
    // Born filled with its default.
    Gancho(const char *registro, const char *nome, Funcao padrao)
        : GanchoBase(registro, nome), m_f(std::move(padrao)) {}
    Gancho(const Gancho &outro) : GanchoBase(outro), m_f(outro.m_f) {}
    Gancho &operator=(const Gancho &outro)
    {
        m_f = outro.m_f;
        return *this;
    }
    template <class F>
        requires std::is_constructible_v<Funcao, F &&> && (!std::is_same_v<std::decay_t<F>, Gancho>)
    Gancho &operator=(F &&f)
    {
        m_f = std::forward<F>(f);
        return *this;
    }

    // Empties it (`g = nullptr` or `g = {}`).
    Gancho &operator=(std::nullptr_t)
    {
        m_f = nullptr;
        return *this;
    }

    explicit operator bool() const { return bool(m_f); }
    bool preenchido() const override { return bool(m_f); }
    R operator()(Args... args) const { return m_f(std::forward<Args>(args)...); }
    const Funcao &funcao() const { return m_f; }

private:
    Funcao m_f;
};

struct GanchoRegistrado
{
    const char *registro;
    const char *nome;
    bool preenchido;
    // "Registro.nome"
    std::string nomeCompleto() const;
};

// Every hook alive now, sorted by full name (a per-object hook appears once per object).
std::vector<GanchoRegistrado> listarGanchos();

// Defines Tipo::instancia() for a registry that exists once per process (see the rules above).
#define MENDRO_REGISTRO_GANCHOS(Tipo) MENDRO_REGISTRO_GANCHOS_(Tipo, __COUNTER__)
#define MENDRO_REGISTRO_GANCHOS_(Tipo, n) MENDRO_REGISTRO_GANCHOS__(Tipo, n)
#define MENDRO_REGISTRO_GANCHOS__(Tipo, n)                                                              \
    Tipo &Tipo::instancia()                                                                             \
    {                                                                                                   \
        static Tipo unico;                                                                              \
        return unico;                                                                                   \
    }                                                                                                   \
    namespace {                                                                                         \
    [[maybe_unused]] const bool mendroRegistroListado##n = (Tipo::instancia(), true);                   \
    }
