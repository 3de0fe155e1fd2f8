#include "sale/delivery/ui/GradePedidos.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>

namespace {

QTableWidget *novaTabela(QWidget *pai, const QStringList &titulos, const QString &nome)
{
    auto *t = new QTableWidget(0, int(titulos.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

GradePedidos::GradePedidos(QWidget *pai, std::vector<Coluna> colunas, bool cores) : m_colunas(std::move(colunas)), m_cores(cores)
{
    QStringList titulos;
    for (const Coluna &c : m_colunas)
        titulos << c.titulo;
    m_tabela = novaTabela(pai, titulos, QStringLiteral("grdPedidos"));
}

void GradePedidos::preencher(const std::vector<PedidosDelivery::Pedido> &pedidos)
{
    m_tabela->setRowCount(int(pedidos.size()));
    for (int i = 0; i < int(pedidos.size()); ++i) {
        const PedidosDelivery::Pedido &p = pedidos[size_t(i)];
        for (int j = 0; j < int(m_colunas.size()); ++j) {
            const Coluna &c = m_colunas[size_t(j)];
            auto *item = new QTableWidgetItem(c.valor(p));
            if (c.tempo && m_cores && !item->text().isEmpty()) {
                item->setBackground(p.Atrasado ? Qt::red : Qt::darkGreen);
                item->setForeground(Qt::white);
                item->setData(Qt::UserRole, p.Atrasado);
            }
            m_tabela->setItem(i, j, item);
        }
    }
    m_tabela->resizeColumnsToContents();
}

int GradePedidos::atual() const
{
    return m_tabela->currentRow();
}

void GradePedidos::selecionar(int linha)
{
    if (linha >= 0 && linha < m_tabela->rowCount())
        m_tabela->setCurrentCell(linha, 0);
}

void GradePedidos::mover(int passo)
{
    selecionar(std::clamp(atual() + passo, 0, m_tabela->rowCount() - 1));
}

QTableWidget *GradePedidos::gradeEntregadores(QWidget *pai, const std::vector<PedidosDelivery::Entregador> &lista, int atual)
{
    QTableWidget *t = novaTabela(pai, {QStringLiteral("Código"), QStringLiteral("Nome")}, QStringLiteral("grdEntregadores"));
    t->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        t->setItem(i, 0, new QTableWidgetItem(QString::number(lista[size_t(i)].FUN_CODIGO)));
        t->setItem(i, 1, new QTableWidgetItem(lista[size_t(i)].FUN_NOME));
        if (lista[size_t(i)].FUN_CODIGO == atual)
            t->setCurrentCell(i, 0);
    }
    if (t->currentRow() < 0 && !lista.empty())
        t->setCurrentCell(0, 0);
    return t;
}

void GradePedidos::telaCheia(QWidget &tela)
{
    const QScreen *s = QGuiApplication::primaryScreen();
    if (s)
        tela.resize(s->geometry().size());
    tela.setWindowState(Qt::WindowFullScreen);
}
