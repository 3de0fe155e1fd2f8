/*
 * Declares a dialog that takes ownership of its rules object and keeps two flags from its caller
 * that decide how it ends.
 */
#pragma once
// The touch reduction screen: a terminal panel and a data panel over the reduction's rules.
#include "cash/ui/FichaCaixa.h"

#include <QDialog>
#include <memory>

class PainelPDVTouch;
class ReducaoCaixa;
class QLabel;
class QPushButton;
class QStackedWidget;

class TfrmTouchReducaoCaixa : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &ps_CodiPDV, bool pb_SelePDV, bool pb_ExibConsPDV);

    TfrmTouchReducaoCaixa(std::unique_ptr<ReducaoCaixa> regras, const QString &ps_CodiPDV, bool pb_SelePDV, bool pb_ExibConsPDV,
                          QWidget *parent = nullptr);
    ~TfrmTouchReducaoCaixa() override;

    QStackedWidget *pnlPaginas;
    PainelPDVTouch *pnlPDV;
    QWidget *pnlDados;
    QLabel *lblPDV;
    // Created by the constructor itself, unlike the pointers around it, which montarPaginasTouch
    // sets.
    QLabel *lblMicroTerminal;
    QPushButton *btnVoltar;
    QPushButton *btnConfirmar;
    FichaCaixa ficha;

    void carregar();
    void confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void mostrar();
    void voltarPDV();
    void voltar();
    std::unique_ptr<ReducaoCaixa> m_regras;
    // m_pdvDado is true when the constructor received a non-empty number; m_selePDV lets Voltar
    // return to the terminal page instead of closing.
    bool m_pdvDado, m_selePDV;
    bool m_mostrado = false;
};
