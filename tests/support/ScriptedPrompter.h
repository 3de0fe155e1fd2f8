#pragma once
// A prompter for tests: records every message, expects the messages the test scripted, answers
// questions and authorisations from queues, and fails the test on a message, question or
// authorisation nobody scripted, and on scripted ones still unused when it goes away.
#include "core/Prompt.h"

#include <QSet>
#include <QStringList>
#include <deque>
#include <string>
#include <vector>

class ScriptedPrompter : public Prompter
{
public:
    ScriptedPrompter();  // installs itself
    ~ScriptedPrompter() override; // fails the test for what was scripted and not used; restores the previous prompter

    // Script, in the order things will come. Messages and questions are separate queues.
    // The next message must have exactly this text.
    ScriptedPrompter &esperarMensagem(const QString &texto);
    // The next message must contain this part (for texts that carry a time, a path or a driver's words).
    ScriptedPrompter &esperarMensagemContendo(const QString &trecho);
    ScriptedPrompter &responder(bool resposta, const QString &textoEsperado = {});
    ScriptedPrompter &autorizar(const QString &usuario, const QString &senha);
    ScriptedPrompter &cancelarAutorizacao();
    // A message with exactly this text may come at any point, any number of times (or never):
    // for a test that does not care about that notice.
    ScriptedPrompter &permitirMensagem(const QString &texto);

    void mensagem(const PromptMessage &m) override;
    bool confirmar(const PromptQuestion &q) override;
    bool credenciais(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out) override;

    std::vector<PromptMessage> mensagens;   // every message shown (modal and wait boxes, progress steps)
    // For each request to close the open wait box, how many messages had been shown by then.
    std::vector<size_t> fechamentos;
    QStringList perguntas;                  // every question asked
    std::vector<PromptQuestion> questoes;   // the same, whole (which button each proposed)
    // Texts of the messages, for a quick look.
    QStringList textos() const;
    bool contem(const QString &trecho) const;
    // Forgets what was recorded (not what is scripted).
    void limpar()
    {
        mensagens.clear();
        perguntas.clear();
        questoes.clear();
        fechamentos.clear();
    }
    bool semRespostasPendentes() const
    {
        return m_respostas.empty() && m_credenciais.empty() && m_mensagensEsperadas.empty();
    }
    // Fails the test for every scripted message, answer or authorisation not used yet, and drops them.
    void verificarPendentes();

private:
    struct Resposta { bool valor; QString esperado; };
    std::deque<Resposta> m_respostas;
    std::deque<std::pair<bool, PromptCredentials>> m_credenciais;
    struct MensagemEsperada
    {
        QString texto;
        bool exata;
        bool aceita(const QString &t) const { return exata ? t == texto : t.contains(texto); }
    };
    static std::string descrever(const MensagemEsperada &e);
    std::deque<MensagemEsperada> m_mensagensEsperadas;
    QSet<QString> m_permitidas;
    Prompter *m_anterior;
};
