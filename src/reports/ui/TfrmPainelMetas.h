#pragma once
// "Mensagem de Encerramento de Dia": the goals panel of the cash operations menu's
// "Acompanhamento de Meta". It asks the head office for the store's goal pages and shows each in a
// tile; it computes nothing itself.
#include <QDialog>

class QLabel;
class QScrollArea;
class QTextBrowser;
class QTimer;

class TfrmPainelMetas : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPainelMetas(QWidget *parent = nullptr);
    // Shows the panel; true only when it was closed with "yes" (the panel's own ways give "cancel").
    static bool ExibirForm();

    QLabel *lblTitulo;
    QScrollArea *pnlScroll;
    QWidget *caixa;
    QTimer *tmrMetas;
    // The tiles made ("WebBrowser10", "WebBrowser20", ...).
    QList<QTextBrowser *> tiles;

    // Asks the head office and lays the pages out (the timer's one tick).
    void CarregarMetas();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// Gives the cash operations menu its "Acompanhamento de Meta".
void RegistrarPainelMetas();
