#pragma once
// "Gerar Arquivo Magnético - Ato Cotepe 35-2005": the store, period and purpose of the electronic
// fiscal book (export menu button 08), and "Vendas do período": the SINTEGRA or SPED Fiscal file
// of a period (fiscal menu). Keys without Shift, Ctrl or Alt: F6 (F5 on the second) generates, F7
// closes, F12 opens the fiscal menu, Esc steps back; the status bar's fiscal-menu panel opens it too.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TfrmArqLivroFiscalPAF : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmArqLivroFiscalPAF(QWidget *parent = nullptr);
    static void ExibirForm();
    // False when the user may not open the screen on any store.
    [[nodiscard]] bool PreencherLojas();

    QWidget *pnlLoja;
    QComboBox *cbxLoja, *cbxFinalidade;
    QLineEdit *dedInicio, *dedTermino;
    QPushButton *btnSalvar, *btnSair;
    QLabel *statusBar;
    void Salvar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QList<int> m_finalidades;
};

class TfrmArqVendaPeriodo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmArqVendaPeriodo(QWidget *parent = nullptr);
    static void ExibirForm();

    QRadioButton *rbConvenio, *rbAtoCotepe;
    QLineEdit *dedInicio, *dedTermino;
    QPushButton *btnSalvar, *btnSair;
    QLabel *statusBar;
    void Salvar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
