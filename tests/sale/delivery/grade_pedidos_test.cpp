// The delivery order list's grid: each column as wide as the view's own fitting makes it over
// every row, the widest text far down a busy evening's list included.
#include "sale/delivery/ui/GradePedidos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QWidget>

// Both tests fill a GradePedidos from hand-made orders and compare the result with an independent
// source. The first passes the same column functions to a plain QTableWidget and compares column
// widths. The second shows the grid, grabs its viewport as an image and compares single pixels
// with the mark images and the two state colours. In both, the column list decides which index
// holds the time cell: 2 in the first test, 1 in the second.
TEST(GradePedidos, ColumnsFitTheHeaderAndTheWidestTextOfEveryRow)
{
    // Declared ahead of the tables so that it is destroyed after them: a child table on the stack
    // leaves its parent as it dies, and the parent must not delete it first.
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
    // Rows count from 0, so 599 is the last of 600.
    for (const Caso &c : {Caso{"empty", 0, -1}, Caso{"a few", 7, 3}, Caso{"a busy evening, the long name far down", 600, 512},
                          Caso{"a busy evening, the long name last", 600, 599}}) {
        std::vector<PedidosDelivery::Pedido> pedidos(size_t(c.pedidos));
        for (int i = 0; i < c.pedidos; ++i) {
            PedidosDelivery::Pedido &p = pedidos[size_t(i)];
            p.VDE_NUMPEDIDO = i + 1;
            p.CLI_NOME = QStringLiteral("CLIENTE %1").arg(i + 1);
            // Wraps at 60 and pads to two digits: row 75 gives "00:15".
            p.TempoGeral = QStringLiteral("00:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            p.FUN_NOME = i % 2 ? QStringLiteral("JOAO") : QString();
            p.Atrasado = i % 3 == 0;
        }
        if (c.longo >= 0) {
            pedidos[size_t(c.longo)].CLI_NOME = QStringLiteral("MARIA APARECIDA DOS SANTOS WWWWWW OLIVEIRA");
            // Seven digits against three at most elsewhere, so this row decides the width of the
            // number column as well as the name column.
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
        // Runs once the items are in, since it measures what is there. 600 rows stay below the
        // 1000 that a header examines by default, so even row 599 counts.
        referencia.resizeColumnsToContents();
        ASSERT_EQ(grade.tabela()->rowCount(), c.pedidos) << c.nome;
        for (int j = 0; j + 1 < int(colunas.size()); ++j) // the last one stretches
            EXPECT_EQ(grade.tabela()->columnWidth(j), referencia.columnWidth(j)) << c.nome << ", column " << j;
        if (c.longo >= 0) {
            EXPECT_EQ(grade.tabela()->item(c.longo, 1)->text(), QStringLiteral("MARIA APARECIDA DOS SANTOS WWWWWW OLIVEIRA"));
            // Lateness was set by i % 3 == 0, so row 3 expects red while rows 512 and 599
            // (remainder 2) expect green.
            EXPECT_EQ(grade.tabela()->item(c.longo, 2)->background().color(), c.longo % 3 == 0 ? QColor(Qt::red) : QColor(Qt::darkGreen));
        }
    }
}

// The keyboard list's time cell: red when late, green on time, selected or not, with the late or
// on-time mark drawn at its right edge.
TEST(GradePedidos, TimeCellsCarryTheirColourAndMarkAtTheRightEdge)
{
    QWidget pai;
    pai.resize(600, 300);
    const std::vector<GradePedidos::Coluna> colunas{
        {QStringLiteral("Pedido"), [](const PedidosDelivery::Pedido &p) { return QString::number(p.VDE_NUMPEDIDO); }},
        {QStringLiteral("Tempo"), [](const PedidosDelivery::Pedido &p) { return p.TempoTotalProducao; }, true},
        {QStringLiteral("Cliente"), [](const PedidosDelivery::Pedido &p) { return p.CLI_NOME; }}};
    std::vector<PedidosDelivery::Pedido> pedidos(2);
    pedidos[0].VDE_NUMPEDIDO = 1;
    pedidos[0].TempoTotalProducao = QStringLiteral("  45 min");
    pedidos[0].Atrasado = true;
    pedidos[1].VDE_NUMPEDIDO = 2;
    pedidos[1].TempoTotalProducao = QStringLiteral("   5 min");
    pedidos[1].Atrasado = false;
    GradePedidos grade(&pai, colunas, true);
    grade.tabela()->resize(600, 300);
    grade.preencher(pedidos);
    // Comes after the filling, which fits the columns to their texts and would replace this width.
    grade.tabela()->setColumnWidth(1, 120);
    pai.show();
    QCoreApplication::processEvents();
    // Two passes, so that each row is checked both selected and unselected.
    for (const int selecionada : {0, 1}) {
        grade.selecionar(selecionada);
        // Grabbing the viewport gives the image the same origin as visualRect; pixels match one to
        // one at a device pixel ratio of 1.
        const QImage tela = grade.tabela()->viewport()->grab().toImage();
        for (int linha = 0; linha < 2; ++linha) {
            const bool atrasado = pedidos[size_t(linha)].Atrasado;
            const QRect celula = grade.tabela()->visualRect(grade.tabela()->model()->index(linha, 1));
            const QPoint marca = GradePedidos::posicaoMarca(celula);
            // QRect::right() is the last pixel inside, hence the + 1: a cell with left 50 and
            // width 119 has right 168, so its mark starts at x 148.
            EXPECT_EQ(marca, QPoint(celula.right() + 1 - 21, celula.top() + 4));
            // Equality needs points where the mark is opaque; elsewhere the cell's colour would
            // blend in.
            for (const QPoint ponto : {QPoint(3, 8), QPoint(8, 3)})
                EXPECT_EQ(tela.pixelColor(marca + ponto), GradePedidos::marca(atrasado).pixelColor(ponto))
                    << "row " << linha << " selected " << selecionada << ": the " << (atrasado ? "late" : "on-time") << " mark";
            // The bottom left corner lies away from the mark, so it shows the cell's own
            // background.
            EXPECT_EQ(tela.pixelColor(celula.left() + 2, celula.bottom() - 1), atrasado ? QColor(Qt::red) : QColor(Qt::darkGreen))
                << "row " << linha << " selected " << selecionada;
        }
    }
    // Were the two marks equal, the pixel checks above could not tell late from on time.
    EXPECT_NE(GradePedidos::marca(true), GradePedidos::marca(false));
}
