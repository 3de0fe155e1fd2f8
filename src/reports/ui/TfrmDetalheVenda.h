#pragma once
// The detail of the sale on the current row of a sales listing: its header, its items (kept, or
// cancelled at the listing's moment), its payments and its totals; the two arrows page through the
// listed sales. It reads only.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TfrmFatVenda;

class TfrmDetalheVenda : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDetalheVenda(TfrmFatVenda &listagem, QWidget *parent = nullptr);
    static void ExibirForm(TfrmFatVenda &listagem);

    QLabel *lblCabecalho, *lblItens, *lblTotalProduto, *lblTotalPagar, *lblTotalPago, *lblTroco, *lblTrocoLegenda, *lblNumero;
    QLabel *lblGorjeta = nullptr; // the delivery's tip, on a line of its own after the change
    QLabel *lblDesconto, *lblTransf, *lblCliente, *lblJuncao, *lblCredito, *lblExtras;
    QTableWidget *gridConsulta, *gridFinal;
    QPushButton *btnAnterior, *btnProximo;
    // Loads the sale of the listing's current row.
    void Consultar();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TfrmFatVenda &m_lista;
    QWidget *m_totais;
};
