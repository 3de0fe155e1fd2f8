#pragma once
// "Pagamento de Cliente": a payment into a customer's account, on the keyboard.
class TfrmPagtoCliente
{
public:
    // Checks access and the account mode, then shows the screen until it is closed.
    static void ExibirForm();
};

// "Pagamento de Convênio": one payment for all customers of an agreement, on the same screen.
class TfrmPagtoConvenio
{
public:
    // Checks access, then shows the screen until it is closed.
    static void ExibirForm();
};
