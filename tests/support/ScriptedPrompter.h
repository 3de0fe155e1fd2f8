#pragma once
// A prompter for tests: records every message, answers questions and authorisations from queues,
// and fails the test on a question nobody scripted.
#include "core/Prompt.h"

#include <QStringList>
#include <deque>
#include <vector>

class ScriptedPrompter : public Prompter
{
public:
    ScriptedPrompter();  // installs itself
    ~ScriptedPrompter() override; // restores the fallback

    // Queue answers, in the order the questions will come.
    ScriptedPrompter &responder(bool resposta, const QString &textoEsperado = {});
    ScriptedPrompter &autorizar(const QString &usuario, const QString &senha);
    ScriptedPrompter &cancelarAutorizacao();

    void mensagem(const PromptMessage &m) override;
    bool confirmar(const PromptQuestion &q) override;
    bool credenciais(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out) override;

    std::vector<PromptMessage> mensagens;   // every message shown (modal and wait boxes)
    QStringList perguntas;                  // every question asked
    // Texts of the messages, for a quick look.
    QStringList textos() const;
    bool contem(const QString &trecho) const;
    void limpar() { mensagens.clear(); perguntas.clear(); }
    bool semRespostasPendentes() const { return m_respostas.empty() && m_credenciais.empty(); }

private:
    struct Resposta { bool valor; QString esperado; };
    std::deque<Resposta> m_respostas;
    std::deque<std::pair<bool, PromptCredentials>> m_credenciais;
};
