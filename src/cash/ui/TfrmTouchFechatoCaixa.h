/*
 * Declares a dialog that owns its rules object, with two static entries: one for a single given
 * terminal, the other also able to go on from one terminal to the next.
 */
#pragma once
// The touch closing screen: a terminal panel and a data panel over the closing's rules.
#include "cash/ui/FichaCaixa.h"

#include <QDialog>
#include <memory>

class FechatoCaixa;
class PainelPDVTouch;
class QLabel;
class QPushButton;
class QStackedWidget;

class TfrmTouchFechatoCaixa : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm(int PDV_CODIGO, bool MicroTerminal);
    static void FechatoPorPDV(int pi_CodiPDV, bool pb_ExibConsPDV);

    TfrmTouchFechatoCaixa(std::unique_ptr<FechatoCaixa> regras, int ui_CodiPDV, bool ub_FechDirePDV, bool pb_ExibConsPDV,
                          QWidget *parent = nullptr);
    ~TfrmTouchFechatoCaixa() override;

    // Set by ficha.montarPaginasTouch in the constructor; not valid before that call.
    QStackedWidget *pnlPaginas;
    PainelPDVTouch *pnlPDV;
    QWidget *pnlDados;
    QLabel *lblPDV;
    QPushButton *btnVoltar, *btnConfirmar;
    FichaCaixa ficha;

    void carregar();
    void confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void reject() override;

private:
    void mostrar();
    void voltarPDV();
    std::unique_ptr<FechatoCaixa> m_regras;
    int ui_CodiPDV;
    bool ub_FechDirePDV;
    // Set by the first showEvent, so the starting terminal is loaded once.
    bool m_mostrado = false;
};
