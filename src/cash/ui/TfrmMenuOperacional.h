#pragma once
// "OPERACIONAL": the menu of a terminal's cash operations and the day's cash reports.
#include "kit/TMenuPadrao.h"

class TfrmMenuOperacional : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmMenuOperacional(QWidget *parent = nullptr);

    // Set by the opening button when an opening was made.
    bool lb_Abriu = false;

private:
    void abertura();
    // The register of the store's micro terminal (the search picks one when there are several).
    static void importarMicroTerminal();
};
