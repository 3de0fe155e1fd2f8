#pragma once
// The eat-here or take-away question of the touch and self-service screens: "Viagem" (take away)
// or "Local" (eat here), over the dimmed backdrop.
#include "kit/DialogoMendro.h"

class QPushButton;

class TfrmTouchViagem : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmTouchViagem(QWidget *parent = nullptr);

    // True for take away ("Viagem"), false for eat here ("Local", also Esc).
    static bool ExibirForm();
    // The question on screen while ExibirForm runs it, null otherwise (the kiosk's idle time-out
    // closes it).
    static TfrmTouchViagem *aberta();

    QPushButton *btnViagem() const { return m_viagem; }
    QPushButton *btnLocal() const { return m_local; }

private:
    QPushButton *m_viagem;
    QPushButton *m_local;
};
