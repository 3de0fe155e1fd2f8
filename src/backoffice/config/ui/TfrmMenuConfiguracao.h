#pragma once
// "CONFIGURAÇÕES / CADASTROS": the back office's entry to the registration and set-up screens.
// The menu holds no data: each button opens one screen or sub-menu registered in
// MenuConfiguracao.
#include "kit/TMenuPadrao.h"

class TfrmMenuConfiguracao : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmMenuConfiguracao(QWidget *parent = nullptr);

private:
    // The homologated version of the fiscal software offers a reduced menu, numbered anew.
    bool m_homologacao = false;
};

// The main menu's button "Configurações e Cadastros".
void RegistrarMenuConfiguracao();
