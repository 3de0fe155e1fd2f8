#pragma once
// The grid the order screens show their orders in: one row per order, the columns given by the
// screen; a time column turns red when the order is late and green otherwise, with the late or
// on-time mark at its right edge (keyboard lists).
#include "sale/delivery/PedidosDelivery.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

class GradePedidos
{
public:
    struct Coluna
    {
        QString titulo;
        std::function<QString(const PedidosDelivery::Pedido &)> valor;
        bool tempo = false; // coloured by lateness
    };
    GradePedidos(QWidget *pai, std::vector<Coluna> colunas, bool cores);

    QTableWidget *tabela() const { return m_tabela; }
    void preencher(const std::vector<PedidosDelivery::Pedido> &pedidos);
    int atual() const;
    void selecionar(int linha);
    void mover(int passo);

    // The late (true) or on-time mark of a time cell, and where it goes in a cell: 21 pixels in
    // from the right edge, 4 down from the top.
    static const QImage &marca(bool atrasado);
    static QPoint posicaoMarca(const QRect &celula);

    // The couriers, one per row (code and name), the given one current.
    static QTableWidget *gradeEntregadores(QWidget *pai, const std::vector<PedidosDelivery::Entregador> &lista, int atual);

private:
    QTableWidget *m_tabela;
    std::vector<Coluna> m_colunas;
    bool m_cores;
};

// The two panels the dispatch and the courier closing share: the courier choice (a grid on the
// touch screen, a combo on the keyboard one, under "Selecione o entregador:") and the courier's
// orders (headed "Entregador:" and the name), each with a row of buttons below.
struct PaineisEntregador
{
    PaineisEntregador(QWidget *pai, const std::vector<PedidosDelivery::Entregador> &lista, bool touch, const QString &legenda);

    QWidget *pnlEntregador, *pnlPedidos;
    QTableWidget *grdEntregadores = nullptr; // touch
    QComboBox *lcbEntregador = nullptr;      // keyboard
    QLabel *lblEntregador;
    QVBoxLayout *layoutPedidos;
    QHBoxLayout *botoesEntregador, *botoesPedidos;

    // The courier chosen: his code (0: none) and name.
    int codigo() const;
    QString nome() const;
    void focarEntregador();
    void mostrarEntregador(const QString &nome);

    // A button of the screens' rows.
    static QPushButton *botao(QWidget *pai, QHBoxLayout *linha, const QString &texto, const char *nome, std::function<void()> acao);

private:
    const std::vector<PedidosDelivery::Entregador> &m_lista;
};

