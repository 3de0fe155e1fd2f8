#pragma once
// The fiscal menu: the printer readings, legal reports and legal files, one numbered button each,
// in the older layout (ten buttons) or the one of rules version 5.6 (sixteen).
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuFiscal : public TMenuPadrao
{
    Q_OBJECT
public:
    explicit TfrmMenuFiscal(bool Novo, QWidget *parent = nullptr);

    // Shows the layout modally over the dimmed backdrop, the buttons in the two colours.
    static void ExibirForm(bool Novo, quint32 Cor, quint32 CorDestaque);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QColor m_cor, m_destaque;
};

// Registers the fiscal menu's screens and the dialogs the legal functions ask for.
void RegistrarTelasPAF();
