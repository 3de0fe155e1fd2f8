#pragma once
// The performance report screen: a store and a period, one button "Confirmar [F6]" that writes the
// report of the closed cash days into the viewer and, when confirmed, prints it on the printer of
// report 32 (or hands it to that report's template).
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TfrmRelDesempenho : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRelDesempenho(QWidget *parent = nullptr);
    // Opens the screen for the stores the user may work on; nothing without the right.
    static void ExibirForm();
    [[nodiscard]] bool PopularLojas();

    QComboBox *cbxLoja;
    QWidget *pnlLoja;
    QLineEdit *dedInicial, *dedFinal;
    QPushButton *btnConfirmar, *btnSair;
    QLabel *lblTitulo, *statusBar;

    void cbxLojaClick();
    void btnConfirmarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
