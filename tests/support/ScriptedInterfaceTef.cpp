#include "support/ScriptedInterfaceTef.h"

#include <gtest/gtest.h>

struct ScriptedInterfaceTef::Estado
{
    std::deque<std::optional<QString>> escolhas, digitados;
    int cancelarPinPad = 0;
    ScriptedInterfaceTef *dono = nullptr;
};

namespace {

class Dialogo : public InterfaceTef
{
public:
    explicit Dialogo(std::shared_ptr<ScriptedInterfaceTef::Estado> e, ScriptedInterfaceTef *d) : m_e(std::move(e)), m_d(d) {}
    void Exibir() override {}
    void Ocultar() override {}
    void ExibirMensagem(const QString &m, bool, bool) override
    {
        if (!m.trimmed().isEmpty())
            m_d->mensagens << m.trimmed();
    }
    bool ExibirMenu(const QString &titulo, const QList<OpcaoMenuTef> &opcoes, int &escolhida) override
    {
        QStringList o;
        for (const OpcaoMenuTef &x : opcoes)
            o << x.DESCRICAO;
        m_d->menus << titulo + QStringLiteral(": ") + o.join(QLatin1Char('|'));
        if (m_e->escolhas.empty()) {
            ADD_FAILURE() << "menu not scripted: " << titulo.toStdString();
            return false;
        }
        const std::optional<QString> r = m_e->escolhas.front();
        m_e->escolhas.pop_front();
        if (!r)
            return false;
        const int i = o.indexOf(*r);
        EXPECT_GE(i, 0) << "option not offered: " << r->toStdString();
        if (i < 0)
            return false;
        escolhida = i;
        return true;
    }
    bool ExibirLancaInf(const PedidoLancaInf &p, QString &retorno) override
    {
        m_d->entradas << p.Titulo;
        if (m_e->digitados.empty()) {
            ADD_FAILURE() << "entry not scripted: " << p.Titulo.toStdString();
            return false;
        }
        const std::optional<QString> r = m_e->digitados.front();
        m_e->digitados.pop_front();
        if (!r)
            return false;
        retorno = *r;
        return true;
    }
    void ExibirAguardaPinPad(const QString &m, std::function<void()> cancelar) override
    {
        m_d->pinpad << m;
        if (m_e->cancelarPinPad > 0) {
            --m_e->cancelarPinPad;
            cancelar();
        }
    }

private:
    std::shared_ptr<ScriptedInterfaceTef::Estado> m_e;
    ScriptedInterfaceTef *m_d;
};

} // namespace

ScriptedInterfaceTef::ScriptedInterfaceTef() : m_estado(std::make_shared<Estado>())
{
    m_estado->dono = this;
    auto e = m_estado;
    InterfaceTefServico::instalar([e, this](const QString &, bool, int) -> std::unique_ptr<InterfaceTef> {
        return std::make_unique<Dialogo>(e, this);
    });
}

ScriptedInterfaceTef::~ScriptedInterfaceTef()
{
    InterfaceTefServico::instalar({});
    EXPECT_TRUE(m_estado->escolhas.empty()) << m_estado->escolhas.size() << " menu answer(s) not used";
    EXPECT_TRUE(m_estado->digitados.empty()) << m_estado->digitados.size() << " entry answer(s) not used";
    EXPECT_EQ(m_estado->cancelarPinPad, 0) << "PIN-pad cancel not used";
}

ScriptedInterfaceTef &ScriptedInterfaceTef::escolher(std::optional<QString> d)
{
    m_estado->escolhas.push_back(std::move(d));
    return *this;
}

ScriptedInterfaceTef &ScriptedInterfaceTef::digitar(std::optional<QString> t)
{
    m_estado->digitados.push_back(std::move(t));
    return *this;
}

ScriptedInterfaceTef &ScriptedInterfaceTef::cancelarPinPad()
{
    ++m_estado->cancelarPinPad;
    return *this;
}

bool ScriptedInterfaceTef::contem(const QString &trecho) const
{
    for (const QString &m : mensagens)
        if (m.contains(trecho))
            return true;
    return false;
}
