#pragma once
// The one way business rules talk to the operator: messages, yes/no questions and supervisor
// authorisation. The shell installs the real dialogs; tests install a scripted prompter.
#include <QString>

struct PromptMessage
{
    QString titulo;
    QString texto;
    bool variante = false;
    bool modal = true;
    bool exibir = true;         // false only closes the open wait box
    bool autoatendimento = false;
    int idioma = 1;
    bool comprimido = false;
    bool alerta = false;
    bool caixaSistema = false;  // the system box: start-up and database error boxes
    int progresso = -1;         // 0 to 100: the progress window, its bar that far (a later step moves
                                // it; with exibir false it closes, leaving the wait box)
};

struct PromptQuestion
{
    QString texto;
    bool variante = false;
    int botao = 1;              // 2 focuses "Não"
    bool autoatendimento = false;
    bool alerta = false;
    int idioma = 1;
    QString titulo;             // empty: the box's own ("CONFIRMAÇÃO")
    bool menuFiscal = false;    // F12 on the box opens the fiscal menu
    bool fechar = false;        // the title bar's close button, which answers "Não"
};

// What the authorisation dialog collects; the rules that check it live in the shell.
struct PromptCredentials
{
    QString usuario;
    QString senha;
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual void mensagem(const PromptMessage &m) = 0;
    virtual bool confirmar(const PromptQuestion &q) = 0;
    // Asks for a supervisor's user and password; false when the operator cancels.
    virtual bool credenciais(const QString &titulo, const QString &mensagem, bool touch,
                             PromptCredentials &out) = 0;
};

namespace PromptService {
// Installs the prompter (not owned); nullptr restores the plain fallback (standard error and log).
void instalar(Prompter *p);
Prompter &atual();
}
