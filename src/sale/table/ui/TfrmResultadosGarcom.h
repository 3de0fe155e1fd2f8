#pragma once
// The waiter goals page: the goals service's page of this store and operator, full screen, with
// the title bar, a close button and the footer.
#include <QDialog>

class QLabel;
class QTextBrowser;

class TfrmResultadosGarcom : public QDialog
{
public:
    // Creates the window, builds the address and loads it, shows it modally and frees it.
    static void ExibirForm();

    explicit TfrmResultadosGarcom(QWidget *parent = nullptr);
    // Reads the settings and data, sets the title and loads the page.
    void MontarURL();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void navegar(const QString &endereco);

    QLabel *lblTitulo = nullptr;
    QTextBrowser *webResulGarc = nullptr;
};
