#pragma once
// "Consulta de PDV aberto": the terminals whose day is open; a double click picks one.
#include "cash/SelecaoPDV.h"
#include "kit/DialogoMendro.h"

class QPushButton;
class QTableView;

class TfrmConsPDVaberto : public DialogoMendro
{
    Q_OBJECT
public:
    // The terminal double-clicked, or 0 (also when the list is empty, which is said).
    static int ExibirForm();

    explicit TfrmConsPDVaberto(std::vector<PDVDiaAberto> lista, QWidget *parent = nullptr);
    QTableView *grdPDV = nullptr;
    QPushButton *btnSair = nullptr;
    int escolhido = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
