// The delivery order list's grid: each column as wide as the view's own fitting makes it over
// every row, the widest text far down a busy evening's list included.
#include "sale/delivery/ui/GradePedidos.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QWidget>

TEST(GradePedidos, ColumnsFitTheHeaderAndTheWidestTextOfEveryRow)
{
    QWidget pai;
    const std::vector<GradePedidos::Coluna> colunas{
        {QStringLiteral("Pedido"), [](const PedidosDelivery::Pedido &p) { return QString::number(p.VDE_NUMPEDIDO); }},
        {QStringLiteral("Cliente"), [](const PedidosDelivery::Pedido &p) { return p.CLI_NOME; }},
        {QStringLiteral("Tempo"), [](const PedidosDelivery::Pedido &p) { return p.TempoGeral; }, true},
        {QStringLiteral("Entregador"), [](const PedidosDelivery::Pedido &p) { return p.FUN_NOME; }}};
    struct Caso
    {
        const char *nome;
        int pedidos;
        int longo; // the order with the long name (-1: none)
    };
    for (const Caso &c : {Caso{"empty", 0, -1}, Caso{"a few", 7, 3}, Caso{"a busy evening, the long name far down", 600, 512},
                          Caso{"a busy evening, the long name last", 600, 599}}) {
        std::vector<PedidosDelivery::Pedido> pedidos(size_t(c.pedidos));
        for (int i = 0; i < c.pedidos; ++i) {
            PedidosDelivery::Pedido &p = pedidos[size_t(i)];
            p.VDE_NUMPEDIDO = i + 1;
            p.CLI_NOME = QStringLiteral("CLIENTE %1").arg(i + 1);
            p.TempoGeral = QStringLiteral("00:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            p.FUN_NOME = i % 2 ? QStringLiteral("JOAO") : QString();
            p.Atrasado = i % 3 == 0;
        }
        if (c.longo >= 0) {
            pedidos[size_t(c.longo)].CLI_NOME = QStringLiteral("MARIA APARECIDA DOS SANTOS WWWWWW OLIVEIRA");
            pedidos[size_t(c.longo)].VDE_NUMPEDIDO = 1234567;
        }
        GradePedidos grade(&pai, colunas, true);
        grade.preencher(pedidos);
        // The same rows in a plain grid the view fits to every cell.
        QTableWidget referencia(0, int(colunas.size()), &pai);
        referencia.setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Cliente"), QStringLiteral("Tempo"), QStringLiteral("Entregador")});
        referencia.verticalHeader()->hide();
        referencia.horizontalHeader()->setStretchLastSection(true);
        referencia.setRowCount(c.pedidos);
        for (int i = 0; i < c.pedidos; ++i)
            for (int j = 0; j < int(colunas.size()); ++j)
                referencia.setItem(i, j, new QTableWidgetItem(colunas[size_t(j)].valor(pedidos[size_t(i)])));
        referencia.resizeColumnsToContents();
        ASSERT_EQ(grade.tabela()->rowCount(), c.pedidos) << c.nome;
        for (int j = 0; j + 1 < int(colunas.size()); ++j) // the last one stretches
            EXPECT_EQ(grade.tabela()->columnWidth(j), referencia.columnWidth(j)) << c.nome << ", column " << j;
        if (c.longo >= 0) {
            EXPECT_EQ(grade.tabela()->item(c.longo, 1)->text(), QStringLiteral("MARIA APARECIDA DOS SANTOS WWWWWW OLIVEIRA"));
            EXPECT_EQ(grade.tabela()->item(c.longo, 2)->background().color(), c.longo % 3 == 0 ? QColor(Qt::red) : QColor(Qt::darkGreen));
        }
    }
}
