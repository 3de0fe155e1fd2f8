#pragma once
// "Gerar Arquivo Magnético - Ato Cotepe 35-2005": the store, period and purpose of the electronic
// fiscal book (export menu button 08), and "Vendas do período": the SINTEGRA or SPED Fiscal file
// of a period (fiscal menu).
#include "fiscal/taxfiles/ArquivosPeriodo.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What both share: the title bar, "Início" and "Término" (digits only), the generate button and
// "Fechar [F7]", and the status bar's "F12 - Menu Fiscal" panel (a click opens the fiscal menu;
// hidden where the terminal offers none). Keys without Shift, Ctrl or Alt: the generate key,
// F7 closes, F12 opens the fiscal menu, Esc steps back; Enter moves on, or generates where the
// dialog says so.
class DialogoArquivoPeriodo : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *dedInicio, *dedTermino;
    QPushButton *btnSalvar, *btnSair;
    QLabel *statusBar;
    virtual void Salvar() = 0;

protected:
    DialogoArquivoPeriodo(const QString &Nome, const QString &Titulo, int TeclaSalvar, QWidget *parent);
    // The fields go into `campos()`; terminar puts the dates after the first row and adds the
    // buttons and the status bar.
    QFormLayout *campos() const { return m_campos; }
    void terminar();
    // Whether Enter on this control generates.
    virtual bool enterGera(QObject *Controle) const = 0;
    // Focuses the date a refusal names; false for any other control.
    bool focar(ArquivosPeriodo::Foco Foco);
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QFormLayout *m_campos;
    int m_tecla;
};

class TfrmArqLivroFiscalPAF : public DialogoArquivoPeriodo
{
    Q_OBJECT
public:
    explicit TfrmArqLivroFiscalPAF(QWidget *parent = nullptr);
    static void ExibirForm();
    // False when the user may not open the screen on any store.
    [[nodiscard]] bool PreencherLojas();

    QWidget *pnlLoja;
    QComboBox *cbxLoja, *cbxFinalidade;
    void Salvar() override;

protected:
    bool enterGera(QObject *Controle) const override;

private:
    QList<int> m_finalidades;
};

class TfrmArqVendaPeriodo : public DialogoArquivoPeriodo
{
    Q_OBJECT
public:
    explicit TfrmArqVendaPeriodo(QWidget *parent = nullptr);
    static void ExibirForm();

    QRadioButton *rbConvenio, *rbAtoCotepe;
    void Salvar() override;

protected:
    bool enterGera(QObject *Controle) const override;
};
