#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// The text as a test would write it: line breaks shown as escapes.
std::string mostrar(const QString &t)
{
    QString s = t;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + s.toStdString() + '"';
}

} // namespace

std::string ScriptedPrompter::descrever(const MensagemEsperada &e)
{
    return (e.exata ? std::string() : std::string("uma contendo ")) + mostrar(e.texto);
}

ScriptedPrompter::ScriptedPrompter()
    : m_anterior(&PromptService::atual())
{
    PromptService::instalar(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    verificarPendentes();
    if (&PromptService::atual() == this)
        PromptService::instalar(m_anterior);
}

ScriptedPrompter &ScriptedPrompter::esperarMensagem(const QString &texto)
{
    m_mensagensEsperadas.push_back({texto, true});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::esperarMensagemContendo(const QString &trecho)
{
    m_mensagensEsperadas.push_back({trecho, false});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::permitirMensagem(const QString &texto)
{
    m_permitidas.insert(texto);
    return *this;
}

ScriptedPrompter &ScriptedPrompter::responder(bool resposta, const QString &textoEsperado)
{
    m_respostas.push_back({resposta, textoEsperado});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::autorizar(const QString &usuario, const QString &senha)
{
    m_credenciais.push_back({true, PromptCredentials{usuario, senha}});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::cancelarAutorizacao()
{
    m_credenciais.push_back({false, PromptCredentials{}});
    return *this;
}

void ScriptedPrompter::mensagem(const PromptMessage &m)
{
    if (!m.exibir) {
        fechamentos.push_back(mensagens.size());
        return;
    }
    mensagens.push_back(m);
    if (m.progresso >= 0)
        return; // a progress window asks nothing of the operator: recorded only
    if (!m_mensagensEsperadas.empty() && m_mensagensEsperadas.front().aceita(m.texto)) {
        m_mensagensEsperadas.pop_front();
        return;
    }
    if (m_permitidas.contains(m.texto))
        return;
    if (m_mensagensEsperadas.empty())
        ADD_FAILURE() << "Mensagem inesperada: " << mostrar(m.texto);
    else
        ADD_FAILURE() << "Mensagem inesperada: " << mostrar(m.texto) << "; a próxima esperada era "
                      << descrever(m_mensagensEsperadas.front());
}

bool ScriptedPrompter::confirmar(const PromptQuestion &q)
{
    perguntas << q.texto;
    questoes.push_back(q);
    if (m_respostas.empty()) {
        ADD_FAILURE() << "Pergunta inesperada: " << mostrar(q.texto);
        return false;
    }
    const Resposta r = m_respostas.front();
    m_respostas.pop_front();
    if (!r.esperado.isEmpty()) {
        EXPECT_EQ(mostrar(q.texto), mostrar(r.esperado));
    }
    return r.valor;
}

bool ScriptedPrompter::credenciais(const QString &, const QString &mensagem, bool, PromptCredentials &out)
{
    perguntas << QStringLiteral("[autorização] ") + mensagem;
    if (m_credenciais.empty()) {
        ADD_FAILURE() << "Autorização inesperada: " << mostrar(mensagem);
        return false;
    }
    const auto c = m_credenciais.front();
    m_credenciais.pop_front();
    out = c.second;
    return c.first;
}

void ScriptedPrompter::verificarPendentes()
{
    for (const MensagemEsperada &e : m_mensagensEsperadas)
        ADD_FAILURE() << "Mensagem esperada não mostrada: " << descrever(e);
    for (const Resposta &r : m_respostas)
        ADD_FAILURE() << "Resposta não usada (" << (r.valor ? "sim" : "não") << ")"
                      << (r.esperado.isEmpty() ? std::string() : " à pergunta " + mostrar(r.esperado));
    for (const auto &c : m_credenciais)
        ADD_FAILURE() << "Autorização não usada" << (c.first ? " de " + c.second.usuario.toStdString() : " (cancelar)");
    m_mensagensEsperadas.clear();
    m_respostas.clear();
    m_credenciais.clear();
}

QStringList ScriptedPrompter::textos() const
{
    QStringList out;
    for (const auto &m : mensagens)
        out << m.texto;
    return out;
}

bool ScriptedPrompter::contem(const QString &trecho) const
{
    for (const auto &m : mensagens)
        if (m.texto.contains(trecho))
            return true;
    return false;
}
