#pragma once
// "Gerar Arquivo de Estoque": the legal stock file of all active items or of the items chosen.
#include <QDialog>

class QPushButton;
class SeletorItensEstoque;

class TfrmGerarArqEstoque : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGerarArqEstoque(QWidget *parent = nullptr);
    static void ExibirForm();

    SeletorItensEstoque *itens;
    QPushButton *btnConfirmar, *btnSair;

    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
