#pragma once
// "Chamar senha": the counter or kitchen staff marks an order as produced and calls its customer:
// the list of sales waiting to be called, the order's control number typed on the keypad or taken
// from the list, the chosen alert sent to the customer's pager, the number put on the
// order-number panel, the end of production stamped on a counter sale.
#include "production/ConcluirProducao.h"
#include "kit/DialogoMendro.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmTouchConcluirProducao : public DialogoMendro
{
    Q_OBJECT
public:
    // Opens the screen unless the pager settings are missing (the operator is told why).
    static bool ExibirForm();
    TfrmTouchConcluirProducao();
    // The checks and loads of the opening; false (told) when the screen must not open.
    bool Preparar();

    QTableWidget *grdVendas;
    QLineEdit *edtControle;
    QPushButton *btnAlerta[3];
    QPushButton *btnEnter, *btnConfirmar, *btnSair, *btnLimpar, *btnApagar;

    // Reloads the list (the first row current).
    bool CarregarLista();
    // The completion of the number in the edit ("Enter", "Confirmar").
    void Concluir();
    int alerta() const { return m_alerta; }
    void escolherAlerta(int n);
    const std::vector<ConcluirProducao::Linha> &linhas() const { return m_linhas; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void linhaEscolhida(int linha);
    void pressionarPrimeiroAlerta();
    ConcluirProducao::Modo m_modo;
    ChamadaPedido::ProtocoloPager m_protocolo;
    QString m_porta;
    int m_alerta = 0;
    int m_tipoVenda = 1;
    bool m_carregando = true;
    std::vector<ConcluirProducao::Linha> m_linhas;
};

// The main menu's "Chamar senha", shown on a terminal with pagers or in a store with the panel.
void RegistrarTelaConcluirProducao();
