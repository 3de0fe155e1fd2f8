#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

ScriptedPrompter::ScriptedPrompter()
{
    PromptService::instalar(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    PromptService::instalar(nullptr);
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
    if (m.exibir)
        mensagens.push_back(m);
}

bool ScriptedPrompter::confirmar(const PromptQuestion &q)
{
    perguntas << q.texto;
    if (m_respostas.empty()) {
        ADD_FAILURE() << "Pergunta inesperada: " << q.texto.toStdString();
        return false;
    }
    const Resposta r = m_respostas.front();
    m_respostas.pop_front();
    if (!r.esperado.isEmpty()) {
        EXPECT_EQ(q.texto.toStdString(), r.esperado.toStdString());
    }
    return r.valor;
}

bool ScriptedPrompter::credenciais(const QString &, const QString &mensagem, bool, PromptCredentials &out)
{
    perguntas << QStringLiteral("[autorização] ") + mensagem;
    if (m_credenciais.empty()) {
        ADD_FAILURE() << "Autorização inesperada: " << mensagem.toStdString();
        return false;
    }
    const auto c = m_credenciais.front();
    m_credenciais.pop_front();
    out = c.second;
    return c.first;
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
