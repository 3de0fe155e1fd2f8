#pragma once
// "REDUÇÃO DE CAIXA": the keyboard reduction screen over the reduction's rules.
#include "cash/ui/FichaCaixa.h"

#include <QDialog>
#include <memory>

class ReducaoCaixa;
class QLineEdit;
class QPushButton;

class TfrmReducaoCaixa : public QDialog
{
    Q_OBJECT
public:
    // ps_CodiPDV: the terminal given by the caller (the screen closes after its attempt);
    // pb_ExibConsPDV: the terminal may be chosen here, with the search and the situation panel.
    static void ExibirForm(const QString &ps_CodiPDV, bool pb_ExibConsPDV);

    TfrmReducaoCaixa(std::unique_ptr<ReducaoCaixa> regras, const QString &ps_CodiPDV, bool pb_ExibConsPDV,
                     QWidget *parent = nullptr);
    ~TfrmReducaoCaixa() override;

    QLineEdit *cedPDV;
    QPushButton *btnConsultar;
    QPushButton *btConfirmar;
    QPushButton *btnConsStatPDV;
    QPushButton *btFechar;
    FichaCaixa ficha;

    void btConfirmarClick();
    void carregar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void mostrar();
    void limpar();
    void consultarPDV();
    void painelSituacao();
    std::unique_ptr<ReducaoCaixa> m_regras;
    bool m_pdvDado;
    bool m_exibConsPDV;
    QWidget *m_rodape;
    bool m_mostrado = false;
};
