#pragma once
// The fiscal printers without Z-reduction data of the day being closed, and the question whether
// the day closing goes on. The list and the rule after "Sim " are ReducaoZPendente's.
#include "cash/ReducaoZPendente.h"

#include <QDialog>

class QPushButton;
class QTableView;

class TfrmMensagemEmissaoReducaoZPendente : public QDialog
{
    Q_OBJECT
public:
    // True when the closing may go on: at once when no printer lacks its data (nothing shown).
    // PDV 0: the printers of every terminal.
    static bool ExibirForm(const QDate &Data, int PDV);

    TfrmMensagemEmissaoReducaoZPendente(std::vector<ECFSemReducaoZ> lista, QWidget *parent = nullptr);
    QTableView *grdECF = nullptr;
    QPushButton *btnSim = nullptr, *btnNao = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
