#pragma once
// The grid the order screens show their orders in: one row per order, the columns given by the
// screen; a time column turns red when the order is late and green otherwise (keyboard lists).
#include "sale/delivery/PedidosDelivery.h"

#include <QString>
#include <functional>
#include <vector>

class QTableWidget;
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

    // The order screens fill the display (also when opened over another full-screen one).
    static void telaCheia(QWidget &tela);

    // The couriers, one per row (code and name), the given one current.
    static QTableWidget *gradeEntregadores(QWidget *pai, const std::vector<PedidosDelivery::Entregador> &lista, int atual);

private:
    QTableWidget *m_tabela;
    std::vector<Coluna> m_colunas;
    bool m_cores;
};
