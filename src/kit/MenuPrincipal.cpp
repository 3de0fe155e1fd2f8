/*
 * Keeps the menu's buttons, connection callbacks and wait notice in one shared registry, and runs
 * a chosen button against them. The two guard types do their closing work in destructors, so the
 * notice is cleared and the connection closed on early returns and exceptions too. In executar the
 * order matters: connect, arm the disconnecting guard, then enter the screen boundary.
 */
#include "kit/MenuPrincipal.h"

#include "kit/Untfuncoes_executartela.h"

#include <algorithm>

namespace MenuPrincipal {

namespace {

struct Registro
{
    std::vector<Botao> botoes;
    Conexao conexao;
    std::function<void(const QString &)> avisoEspera;
};

Registro &registro()
{
    // Built on first use, so a button may be registered during static initialisation of another
    // source.
    static Registro r;
    return r;
}

// The reason shown while a step that may wait on the server runs.
class Espera
{
public:
    explicit Espera(const QString &motivo) : m_aviso(registro().avisoEspera)
    {
        if (m_aviso)
            m_aviso(motivo);
    }
    ~Espera()
    {
        if (m_aviso)
            m_aviso(QString());
    }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

private:
    // A copy, so the closing empty text reaches the same callback that got the reason, even if
    // definirAvisoEspera replaces it meanwhile.
    const std::function<void(const QString &)> m_aviso;
};

struct Desconectar
{
    const Conexao &c;
    bool ativo;
    ~Desconectar()
    {
        if (!ativo || !c.desconectar)
            return;
        const Espera espera(QStringLiteral("Encerrando a conexão com o banco de dados..."));
        c.desconectar();
    }
};

bool conectar(const Conexao &c)
{
    const Espera espera(QStringLiteral("Conectando ao banco de dados..."));
    return c.conectar();
}

} // namespace

void registrar(Botao b)
{
    auto &v = registro().botoes;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Botao &x) { return x.legenda == b.legenda; }), v.end());
    v.push_back(std::move(b));
    // Equal ordem values keep their registration order; replacing a button puts it after the
    // others of its ordem.
    std::stable_sort(v.begin(), v.end(), [](const Botao &a, const Botao &c) { return a.ordem < c.ordem; });
}

std::vector<Botao> botoesVisiveis()
{
    std::vector<Botao> out;
    for (const Botao &b : registro().botoes)
        if (b.abrir && (!b.visivel || b.visivel()))
            out.push_back(b);
    return out;
}

std::vector<Botao> botoesVisiveisConectado()
{
    const Conexao &c = registro().conexao;
    const auto &v = registro().botoes;
    const bool leBanco = std::any_of(v.begin(), v.end(), [](const Botao &b) { return b.visivel && b.visivelLeBanco; });
    // Without a connection the buttons that read the database stay hidden (the failure was told).
    if (!leBanco || !c.conectar || (c.conectado && c.conectado()) || !c.conectar())
        return botoesVisiveis();
    // Armed only when this call made the connection, so one that was already open stays open. It
    // is destroyed after the list is built, so the visivel callbacks run connected.
    const Desconectar fim{c, true};
    return botoesVisiveis();
}

void limpar()
{
    registro().botoes.clear();
}

void definirConexao(Conexao c)
{
    registro().conexao = std::move(c);
}

void definirAvisoEspera(std::function<void(const QString &)> aviso)
{
    registro().avisoEspera = std::move(aviso);
}

bool executar(const Botao &b)
{
    const Conexao &c = registro().conexao;
    if (b.usaBanco && c.conectar && !conectar(c))
        return false;
    Desconectar fim{c, b.usaBanco};
    // The screen boundary: the checks and the screen run inside it, and what it catches is rolled
    // back before the connection closes.
    bool aberta = false;
    const bool semErro = Untfuncoes::ExecutarTela([&] {
        if (b.verificar && !b.verificar())
            return;
        if (b.abrir)
            b.abrir();
        // Reached only past the check: a refusal leaves the lambda without an error, and this flag
        // is what turns it into false.
        aberta = true;
    });
    return semErro && aberta;
}

} // namespace MenuPrincipal
