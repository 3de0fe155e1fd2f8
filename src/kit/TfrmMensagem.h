#pragma once
// The real message box and yes/no box behind Untfuncoes::Mensagem and Untfuncoes::Confirmar.
#include "kit/DialogoMendro.h"

struct PromptMessage;
struct PromptQuestion;
class QLabel;
class QProgressBar;
class QPushButton;

class TfrmMensagem : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmMensagem(const PromptMessage &m, QWidget *parent = nullptr);

    // Shows a message: modal with "OK" over the dimmed backdrop, or a wait box that stays until a
    // later call with Exibir false (or any new message) closes it; or, with a progress, the
    // progress window, moved by later steps and closed by a step with Exibir false.
    static void Exibir(const PromptMessage &m);
    // The wait box on screen, if any.
    static TfrmMensagem *caixaAberta();
    static void fecharCaixaAberta();
    // The progress window on screen, if any (a wait box with a bar, over the wait box).
    static TfrmMensagem *progressoAberto();
    // The modal box on screen while Exibir runs it (the kiosk's idle time-out presses its "OK").
    static TfrmMensagem *modalAberta();

    QLabel *lblTexto() const { return m_texto; }
    QPushButton *btnOk() const { return m_ok; }
    QProgressBar *barra() const { return m_barra; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLabel *m_texto = nullptr;
    QPushButton *m_ok = nullptr;
    QProgressBar *m_barra = nullptr; // a wait box with a bar: a step's progress
};

class TfrmConfirmar : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmConfirmar(const PromptQuestion &q, QWidget *parent = nullptr);
    // True for "Sim". Enter and Space press the focused button, Esc answers "Não"; the caller's
    // default (Botao 2: "Não") has the focus when the box opens.
    static bool Perguntar(const PromptQuestion &q);
    // The question on screen while Perguntar runs it, null otherwise: the kiosk's idle time-out
    // answers it through its buttons.
    static TfrmConfirmar *aberta();

    QPushButton *btnSim() const { return m_sim; }
    QPushButton *btnNao() const { return m_nao; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QPushButton *m_sim;
    QPushButton *m_nao;
    QPushButton *m_padrao; // the caller's default: pressed when the focus is on neither
    bool m_menuFiscal = false;
};

// Normalises the system's line breaks ("\r", "\r\n") for display.
QString textoParaExibir(const QString &texto);
// The text reports a success ("PDV Fechado com sucesso."): its box shows the information icon
// whatever its title, unless it is marked as an alert.
bool textoDeSucesso(const QString &texto);
