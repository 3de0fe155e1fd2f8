#pragma once
// "Abertura de Cartão": the keyboard screen that opens a card in advance (mode 'A': card, customer
// by telephone, entrance fee, Confirm) or changes the entrance fee of an open card (mode 'P',
// "Alterar Portaria"). The rules are AberturaCartao's; the screen only shows and moves the focus.
#include <QDialog>
#include <memory>

class AberturaCartao;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TfrmAbrirCartao : public QDialog
{
public:
    // Refused (after the permission message) when the user may not use the mode.
    static void ExibirForm(QChar Tipo);

    TfrmAbrirCartao(QChar Tipo, QWidget *parent = nullptr);
    ~TfrmAbrirCartao() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // The footer's "Menu Fiscal" shows only where the terminal offers the fiscal menu.
    void showEvent(QShowEvent *e) override;

private:
    void limpar();
    void analisarCartao();
    void analisarFone();
    void novoCliente();
    void lerPortaria();
    void pesquisarPortaria();
    void confirmar();
    void mostrarCliente();
    void mostrarPortaria();
    void habilitarPortaria(bool sim);
    void habilitarConfirma();
    void aceitarClienteFocar();

    std::unique_ptr<AberturaCartao> m_regras;
    bool m_cartaoAceito = false;
    bool m_ocupado = false;     // an analysis is running: leaving a field starts no other
    bool m_saidaCartao = true;  // leaving the card edit analyses it
    bool m_saidaPortaria = true; // leaving the entrance edit reads it
    QLabel *lblTitulo = nullptr;
    QLineEdit *edtCartao = nullptr, *edtFone = nullptr, *edtNome = nullptr;
    QWidget *pnlPortaria = nullptr;
    QLineEdit *edtNroPortaria = nullptr, *edtDescPortaria = nullptr, *edtValorPortaria = nullptr;
    QLabel *lblSimbolo = nullptr, *lblFone = nullptr, *lblNome = nullptr;
    QPushButton *btnPesqPortaria = nullptr, *btnNovo = nullptr, *btnConfirma = nullptr, *btnFechar = nullptr;
};
