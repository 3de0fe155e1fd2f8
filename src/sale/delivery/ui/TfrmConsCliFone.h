#pragma once
// The delivery customer dialogs: the look-up by phone on the touch screen (the front door of the
// touch order screen in its order-taking mode) and on the keyboard, and the name asked by the
// keyboard order screen when no phone is typed.
class QString;

class TfrmTouchConsCliFone
{
public:
    // With Incluir each customer found opens a new order and the dialog stays for the next call;
    // otherwise true with the chosen customer's code. VoltMenu: an order screen asked to go back
    // to the menu.
    static bool ExibirForm(int &CLI_CODIGO, bool Incluir, bool &VoltMenu);
};

class TfrmConsCliFone
{
public:
    // True with the code of the customer found.
    static bool ExibirForm(int &CLI_CODIGO);
};

class TfrmNomeCli
{
public:
    // True with the name typed.
    static bool ExibirForm(QString &Nome);
};
