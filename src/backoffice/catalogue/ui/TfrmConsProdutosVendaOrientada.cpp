/*
 * Lets the user pick one product from those that have guided-sale steps, narrowed by touch group.
 * The constructor loads the groups, then ExibirForm calls listar for the first list and runs the
 * dialog; later group changes call listar again. Confirming by button, double click or F5 sets
 * confirmado, and ExibirForm reads the chosen row through produtoAtual after the dialog has
 * closed.
 */
#include "backoffice/catalogue/ui/TfrmConsProdutosVendaOrientada.h"

#include "backoffice/catalogue/ConfigVendaOrientada.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

// Callers have to go by the result: with a non-empty list iCodigoProduto receives the current
// row's code even when the user cancels, and only confirmado makes the result true. With an empty
// list it is left alone and the result is false.
bool TfrmConsProdutosVendaOrientada::ExibirForm(int &iCodigoProduto)
{
    TfrmConsProdutosVendaOrientada frm;
    frm.listar();
    frm.exec();
    const int codigo = frm.produtoAtual();
    if (codigo <= 0)
        return false;
    iCodigoProduto = codigo;
    return frm.confirmado;
}

TfrmConsProdutosVendaOrientada::TfrmConsProdutosVendaOrientada(QWidget *parent)
    : DialogoMendro(QStringLiteral("Consulta produtos venda orientada"), parent, false)
{
    setObjectName(QStringLiteral("frmConsProdutosVendaOrientada"));
    auto *raiz = layoutCorpo();
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Grupo")));
    cbxGrupo = new QComboBox(corpo());
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    topo->addWidget(cbxGrupo, 1);
    raiz->addLayout(topo);
    dbgProdutos = new QTableView(corpo());
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    m_modelo = new QStandardItemModel(0, 2, dbgProdutos);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    dbgProdutos->setModel(m_modelo);
    dbgProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbgProdutos->verticalHeader()->hide();
    raiz->addWidget(dbgProdutos, 1);
    auto *botoes = new QHBoxLayout;
    QPushButton *confirmar = EscolhaCatalogoVenda::Botao(corpo(), "btnConfirmar", QStringLiteral("Confirmar [F5]"));
    QPushButton *cancelar = EscolhaCatalogoVenda::Botao(corpo(), "btnCancelar", QStringLiteral("Cancelar [ESC]"));
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);

    // "TODOS", then every touch group of the store as "000 - description". The store's own groups
    // only: on a database shared by several stores each code would otherwise come once per store,
    // with the other stores' descriptions, while the products listed are the store's.
    cbxGrupo->addItem(QStringLiteral("TODOS"));
    m_grupos.push_back(0);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT GRT_CODIGO, GRT_MDESCRICAO FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = :LOJ ORDER BY GRT_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int g = int(ds->FieldByName(QStringLiteral("GRT_CODIGO")).asInteger());
            // Group 7 becomes "007 - " and its description. The description goes in last, so a
            // percent sign in it is not taken for a placeholder.
            cbxGrupo->addItem(QStringLiteral("%1 - %2").arg(g, 3, 10, QLatin1Char('0'))
                                  .arg(ds->FieldByName(QStringLiteral("GRT_MDESCRICAO")).asString().trimmed()));
            m_grupos.push_back(g);
        }
    // Connected after the filling, because the first addItem already changes the index; the first
    // listing is left to ExibirForm.
    connect(cbxGrupo, &QComboBox::currentIndexChanged, this, [this] { listar(); });
    connect(confirmar, &QPushButton::clicked, this, [this] {
        confirmado = true;
        accept();
    });
    connect(dbgProdutos, &QTableView::doubleClicked, this, [this] {
        confirmado = true;
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmConsProdutosVendaOrientada::listar()
{
    const int i = cbxGrupo->currentIndex();
    // An index outside m_grupos falls back to 0, all groups.
    const int grupo = i >= 0 && i < int(m_grupos.size()) ? m_grupos[size_t(i)] : 0;
    // Removing the rows keeps the column headers, which clear() would drop.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const auto &[codigo, descricao] : ConfigVendaOrientada::ProdutosComVendaOrientada(MDIdentity->iLOJ_CODIGO, grupo))
        m_modelo->appendRow({new QStandardItem(QString::number(codigo)), new QStandardItem(descricao)});
    // selectRow also sets the current index, which is what produtoAtual reads.
    if (m_modelo->rowCount() > 0)
        dbgProdutos->selectRow(0);
}

// Gives 0 for an empty list, and the first row's code when no row is current.
int TfrmConsProdutosVendaOrientada::produtoAtual() const
{
    const QModelIndex i = dbgProdutos->currentIndex();
    if (m_modelo->rowCount() == 0)
        return 0;
    return m_modelo->item(i.isValid() ? i.row() : 0, 0)->text().toInt();
}

void TfrmConsProdutosVendaOrientada::keyPressEvent(QKeyEvent *e)
{
    // Only a plain F5 confirms; with a modifier it goes to the base class like the other keys.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        confirmado = true;
        accept();
        return;
    }
    DialogoMendro::keyPressEvent(e);
}
