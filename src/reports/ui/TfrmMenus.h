#pragma once
// The back-office reports menu ("CONSULTAS / RELATÓRIOS", the main menu's "Consulta / Relatório")
// and the revenue menu it opens ("FATURAMENTO"), both menus of numbered buttons: typing a button's
// number moves to it.
#include "kit/TMenuPadrao.h"

class TfrmMenuRelatorio : public TMenuPadrao
{
    Q_OBJECT
public:
    explicit TfrmMenuRelatorio(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_homologacao = false;
};

class TfrmMenuConsultaFaturamento : public TMenuPadrao
{
    Q_OBJECT
public:
    explicit TfrmMenuConsultaFaturamento(QWidget *parent = nullptr);
    static void ExibirForm();
};

// "Selecione o período": two dates handed back to the caller; false (dates untouched) on cancel.
class TfrmPeriodo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPeriodo(QWidget *parent = nullptr);
    static bool ExibirForm(QDate &Inicial, QDate &Final);

    class QLineEdit *dedInicial, *dedFinal;
    void btConfirmarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// Registers the reports menu on the main menu and the report screens on the reports menu.
void RegistrarRelatoriosVendas();
