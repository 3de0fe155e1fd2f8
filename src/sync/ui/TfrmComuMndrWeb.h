#pragma once
// "ComunicadorMendro": the exchange window shown while the head office is talked to, with the
// try, the status line of each step and the progress of the dialogue. It shows itself when
// created and goes when destroyed; the exchange runs on the screen's thread, so each step lets
// the window repaint.
#include "kit/DialogoMendro.h"
#include "sync/Comunicador.h"

class QLabel;
class QProgressBar;

class TfrmComuMndrWeb : public DialogoMendro, public Sincronismo::JanelaTroca
{
    Q_OBJECT
public:
    TfrmComuMndrWeb();

    void tentativa(int numero, int de) override;
    void passo(const QString &status) override;
    void completar() override;
    // The status line as written by the exchange.
    void Status(const QString &texto);
    // A message given as one text, "kind|title|message" (see Sincronismo::MensagemFTP), shown
    // through the server-message dialog without the alternative-server note; the status line tells
    // the steps, and an empty text shows nothing.
    void ExibirMensagemFTP(const QString &texto);

    QProgressBar *pbAndamento;
    QLabel *pnlStatus;

    // Installs the window for every exchange with the head office.
    static void Registrar();

private:
    void repintar();
};
