/*
 * Copies items of a customer's earlier delivery orders into the sale in hand, through two nested
 * modal windows: historico lists the orders and itens shows the items of one with a tick on each.
 * The ticks live in a local vector, and the sale is handed on only to HistoricoDelivery::Importar.
 * When itens returns true the list closes too and the result travels up to ExibirForm; false goes
 * back to the list for another choice. The keyboard and touch classes differ only in the flag they
 * pass.
 */
#include "sale/delivery/ui/TfrmHistDelivery.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/delivery/HistoricoDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "kit/DialogoVenda.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Gives both windows the same read-only table with whole-row, single selection. The table joins
// the body layout right here, so the place of the call decides where it stands among the labels.
QTableWidget *tabelaHistorico(DialogoVenda &d, const char *nome, const QStringList &colunas)
{
    auto *t = new QTableWidget(0, int(colunas.size()), d.corpo());
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setMinimumSize(720, 320);
    d.layoutCorpo()->addWidget(t);
    return t;
}

// The item has no owner until setItem takes it, so each result must go straight into a table.
QTableWidgetItem *celulaHistorico(const QString &texto, bool direita = false)
{
    auto *c = new QTableWidgetItem(texto);
    if (direita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QString valorHistorico(Currency v)
{
    return v.format(QStringLiteral("###,###,##0.00")).trimmed();
}

// Both history windows are fitted to the display with the footer; the touch ones fill it under a
// title bar with the clock.
void molduraHistorico(DialogoVenda &d, bool touch)
{
    if (touch)
        d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    else
        d.rodapeVenda();
}

// "Itens do pedido": the items of the order, each ticked; true when they were copied.
bool itens(VendaDelivery &venda, const HistoricoDelivery::Pedido &p, const QString &fone, const QString &nome, bool touch)
{
    // Loaded before any window is built. An order without items gives false, the same as a
    // cancelled import, so historico simply stays on its list.
    std::vector<HistoricoDelivery::Item> lista = HistoricoDelivery::Itens(p.CAI_DATA, p.VEN_CONTROLE);
    if (lista.empty())
        return false;
    DialogoVenda d(touch ? QStringLiteral("Dados do pedido") : QStringLiteral("Itens do pedido"));
    d.setWindowTitle(QStringLiteral("Item de Pedido de Histório de Delivery")); // the caption; the title bar keeps its own text
    d.setObjectName(touch ? QStringLiteral("frmTouchHistDeliveryItem") : QStringLiteral("frmHistDeliveryItem"));
    molduraHistorico(d, touch);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Fone: %1   %2").arg(fone, nome), d.corpo()));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Data: %1   Hora: %2   N.Ped: %3")
                                              .arg(p.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")),
                                                   p.VDE_HRABERTURA.toString(QStringLiteral("hh:mm")), QString::number(p.VDE_NUMPEDIDO)),
                                          d.corpo()));
    QTableWidget *t = tabelaHistorico(d, "dbgItens", {QString(), QStringLiteral("Produto"), QStringLiteral("Qtde"), QStringLiteral("Observações")});
    t->setRowCount(int(lista.size()));
    // Redraws a whole row from lista, which is the only place a tick is kept; the cell merely
    // shows it. setItem deletes the item it replaces, so the row can be redrawn at every toggle.
    const auto mostrar = [&](int r) {
        const HistoricoDelivery::Item &i = lista[size_t(r)];
        t->setItem(r, 0, celulaHistorico(i.Selecionado ? QStringLiteral("☑") : QStringLiteral("☐")));
        t->setItem(r, 1, celulaHistorico(i.ProdutoNivel));
        t->setItem(r, 2, celulaHistorico(i.VIT_QTDE.format(QStringLiteral("#########0.###")).trimmed(), true));
        // The item's own note goes before the listed ones: "Sem sal" and "Bem passado" in
        // Observacoes with "Urgente" in VIT_OBSERVACAO read "Urgente, Sem sal, Bem passado". A
        // blank own note is skipped, which avoids a leading comma.
        QStringList obs;
        for (const auto &o : i.Observacoes)
            obs << o.second;
        if (!i.VIT_OBSERVACAO.trimmed().isEmpty())
            obs.prepend(i.VIT_OBSERVACAO.trimmed());
        t->setItem(r, 3, celulaHistorico(obs.join(QStringLiteral(", "))));
    };
    for (int r = 0; r < int(lista.size()); ++r)
        mostrar(r);
    t->resizeColumnToContents(0);
    t->setColumnWidth(1, 320);
    t->selectRow(0);
    // The range check must stay: currentRow gives -1 when no row is current, and the cast to
    // size_t would turn that into a huge index.
    const auto alternar = [&](int r) {
        if (r < 0 || r >= int(lista.size()))
            return;
        lista[size_t(r)].Selecionado = !lista[size_t(r)].Selecionado;
        mostrar(r);
    };
    // On the touch screen a tap in any column flips the tick of that row; the Space key below does
    // the same for the current row.
    if (touch)
        QObject::connect(t, &QTableWidget::cellClicked, &d, [&](int r, int) { alternar(r); });
    bool importou = false;
    // Hands over the whole list, ticked or not. If the copy is refused the window stays open with
    // its ticks as they were, and importou is set only after a success.
    const auto importar = [&] {
        if (!HistoricoDelivery::Importar(venda, lista))
            return;
        importou = true;
        d.done(QDialog::Accepted);
    };
    d.botao(touch ? QStringLiteral("Importar itens") : QStringLiteral("Itens selecionados [F10]"), importar)
        ->setObjectName(QStringLiteral("btImportar"));
    d.botao(touch ? QStringLiteral("Cancelar a importação") : QStringLiteral("&Cancelar importação [ESC]"), [&] { d.done(QDialog::Rejected); })
        ->setObjectName(QStringLiteral("btCancelar"));
    // This hook is left empty, so Enter does not import through it; F10 or the button does.
    d.aoConfirmar = [] {};
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_F10) {
            importar();
            return true;
        }
        // Either the key code or the typed text is enough to count as a space.
        if (key == Qt::Key_Space || texto == QLatin1String(" ")) {
            alternar(t->currentRow());
            return true;
        }
        return false;
    };
    t->setFocus();
    d.execSobreFundo();
    return importou;
}

// ExibirMensagem governs only the message for an empty history; the result is false with or
// without it.
bool historico(VendaDelivery &venda, int CLI_CODIGO, const QString &fone, const QString &nome, bool ExibirMensagem, bool touch)
{
    const std::vector<HistoricoDelivery::Pedido> pedidos = HistoricoDelivery::Pedidos(CLI_CODIGO);
    if (pedidos.empty()) {
        if (ExibirMensagem)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe nenhum pedido."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Histórico de Delivery"));
    d.setObjectName(touch ? QStringLiteral("frmTouchHistDelivery") : QStringLiteral("frmHistDelivery"));
    molduraHistorico(d, touch);
    auto *titulo = new QLabel(QStringLiteral("Histórico de Pedidos"), d.corpo());
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(13);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Fone: %1   %2").arg(fone, nome), d.corpo()));
    QTableWidget *t = tabelaHistorico(d, "dbgHistorico",
                             {QStringLiteral("Data"), QStringLiteral("Dia da Semana"), QStringLiteral("Hora"), QStringLiteral("Pedido"),
                              QStringLiteral("Valor Bruto"), QStringLiteral("Taxa Entrega")});
    t->setRowCount(int(pedidos.size()));
    // Row r shows pedidos[r], and visualizar goes back from the row to the vector by the same
    // number. Letting the table sort itself would break that match and open the wrong order.
    for (int r = 0; r < int(pedidos.size()); ++r) {
        const HistoricoDelivery::Pedido &p = pedidos[size_t(r)];
        t->setItem(r, 0, celulaHistorico(p.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
        t->setItem(r, 1, celulaHistorico(p.DiaSemana));
        t->setItem(r, 2, celulaHistorico(p.VDE_HRABERTURA.toString(QStringLiteral("hh:mm"))));
        t->setItem(r, 3, celulaHistorico(QString::number(p.VDE_NUMPEDIDO), true));
        t->setItem(r, 4, celulaHistorico(valorHistorico(p.VEN_VLRBRUTO), true));
        t->setItem(r, 5, celulaHistorico(valorHistorico(p.VDE_VLRTXENTR), true));
    }
    t->resizeColumnsToContents();
    t->selectRow(0);
    bool importou = false;
    const auto visualizar = [&] {
        // With no current row the first order is taken; it exists because an empty history has
        // already returned above.
        const int r = t->currentRow() < 0 ? 0 : t->currentRow();
        // The items window runs on top of this one and blocks until it closes. Only an import
        // closes the list as well; otherwise the focus returns to the table, on the same row.
        if (itens(venda, pedidos[size_t(r)], fone, nome, touch)) {
            importou = true;
            d.done(QDialog::Accepted);
            return;
        }
        t->setFocus();
    };
    if (touch)
        QObject::connect(t, &QTableWidget::cellClicked, &d, [&](int r, int) {
            // visualizar reads the current row and not the one clicked, so the tapped row is made
            // current first.
            t->selectRow(r);
            visualizar();
        });
    else
        QObject::connect(t, &QTableWidget::cellDoubleClicked, &d, [&](int, int) { visualizar(); });
    d.botao(touch ? QStringLiteral("Visualizar itens do Pedido") : QStringLiteral("&Visualizar itens [ENTER]"), visualizar)
        ->setObjectName(QStringLiteral("btVisualizar"));
    d.botao(touch ? QStringLiteral("Cancelar") : QStringLiteral("&Fechar [ESC]"), [&] { d.done(QDialog::Rejected); })
        ->setObjectName(QStringLiteral("btCancelar"));
    // Enter, the button and a click on a row all run the same lambda, so the three ways to open an
    // order cannot drift apart.
    d.aoConfirmar = visualizar;
    t->setFocus();
    d.execSobreFundo();
    return importou;
}

} // namespace

// True only when items were copied into Venda; false covers both an empty history and leaving
// without an import.
bool TfrmHistDelivery::ExibirForm(VendaDelivery &Venda, int CLI_CODIGO, const QString &CLI_FONE, const QString &CLI_NOME, bool ExibirMensagem)
{
    return historico(Venda, CLI_CODIGO, CLI_FONE, CLI_NOME, ExibirMensagem, false);
}

bool TfrmTouchHistDelivery::ExibirForm(VendaDelivery &Venda, int CLI_CODIGO, const QString &CLI_FONE, const QString &CLI_NOME,
                                       bool ExibirMensagem)
{
    return historico(Venda, CLI_CODIGO, CLI_FONE, CLI_NOME, ExibirMensagem, true);
}
