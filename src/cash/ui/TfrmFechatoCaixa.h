#pragma once
// "FECHAMENTO DE CAIXA": the keyboard closing screen over the closing's rules.
#include "cash/ui/FichaCaixa.h"

#include <QDialog>
#include <memory>

class FechatoCaixa;
class QLineEdit;
class QPushButton;

class TfrmFechatoCaixa : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm(int PDV_CODIGO, bool MicroTerminal, bool pb_ExibConsPDV);
    // For a given terminal (the situation panel): loaded on show, closed after the closing.
    static void FechatoPorPDV(int pi_CodiPDV, bool pb_ExibConsPDV);

    TfrmFechatoCaixa(std::unique_ptr<FechatoCaixa> regras, bool porPDV, bool pb_ExibConsPDV, QWidget *parent = nullptr);
    ~TfrmFechatoCaixa() override;

    QLineEdit *cedPDV;
    QPushButton *btnConsultar, *btProsseguir, *btnConsStatPDV, *btFechar;
    FichaCaixa ficha;

    void carregar();
    void btProsseguirClick();
    // Wires the rules to the keyboard reduction and count screens and to the text viewer.
    static void LigarTelas(FechatoCaixa &r, bool touch);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void reject() override;

private:
    void mostrar();
    void limpar();
    std::unique_ptr<FechatoCaixa> m_regras;
    bool m_porPDV, m_exibConsPDV;
    int m_pdvDado = 0;
    QWidget *m_rodape;
    bool m_mostrado = false;
    friend class TelaFechatoTeste;
};
