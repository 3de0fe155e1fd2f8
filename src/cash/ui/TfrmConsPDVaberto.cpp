/*
 * Shows a list of open terminals in a read-only grid and returns the code of the one
 * double-clicked. ExibirForm fetches the list, stops early when there is nothing to show, and
 * otherwise runs the dialog modally; the double click stores the code in escolhido before
 * accepting. Closing by the button or by Escape rejects, and the caller then gets 0.
 */
#include "cash/ui/TfrmConsPDVaberto.h"

#include "core/ParteAtual.h"
#include "kit/ShellHooks.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Takes over the rows by move and never changes them, so no reset or change signals are needed.
class ModeloPDVAberto : public QAbstractTableModel
{
public:
    explicit ModeloPDVAberto(std::vector<PDVDiaAberto> l, QObject *p) : QAbstractTableModel(p), linhas(std::move(l)) {}
    // A flat table must report no children under a valid index, hence the 0 for any valid parent.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        const PDVDiaAberto &l = linhas.at(size_t(i.row()));
        switch (i.column()) {
        case 0: return l.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        case 1: return l.PDV_CODIGO;
        default: return l.PDV_DESCRICAO;
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char *const nomes[] = {"Data", "PDV", "Descrição"};
        // The section indexes the array directly, so its three names have to stay in step with
        // columnCount and with the cases in data.
        return QString::fromUtf8(nomes[s]);
    }
    std::vector<PDVDiaAberto> linhas;
};

} // namespace

TfrmConsPDVaberto::TfrmConsPDVaberto(std::vector<PDVDiaAberto> lista, QWidget *parent)
    : DialogoMendro(QStringLiteral("Consulta de PDV aberto"), parent)
{
    setObjectName(QStringLiteral("frmConsPDVaberto"));
    setWindowTitle(QStringLiteral("Consulta de PDV aberto"));
    auto *l = layoutCorpo();
    l->addWidget(new QLabel(QStringLiteral("PDVs abertos"), this));
    // setModel does not take ownership; the dialog as parent is what frees the model.
    auto *modelo = new ModeloPDVAberto(std::move(lista), this);
    grdPDV = new QTableView(this);
    grdPDV->setObjectName(QStringLiteral("grdPDV"));
    grdPDV->setModel(modelo);
    grdPDV->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPDV->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPDV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPDV->horizontalHeader()->setStretchLastSection(true);
    grdPDV->verticalHeader()->hide();
    grdPDV->setMinimumSize(420, 220);
    l->addWidget(grdPDV);
    auto *botoes = new QHBoxLayout;
    auto *btnMenuFiscal = new QPushButton(QStringLiteral("Menu Fiscal"), this);
    btnMenuFiscal->setObjectName(QStringLiteral("btnMenuFiscal"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnMenuFiscal);
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);
    connect(btnMenuFiscal, &QPushButton::clicked, this, [] { Untfuncoes::MenuFiscal(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdPDV, &QTableView::doubleClicked, this, [this, modelo](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // The view neither sorts nor filters, so the view's row is also the position in linhas.
        // The code must be stored before accept(), because ExibirForm reads it once the dialog
        // ends.
        escolhido = modelo->linhas.at(size_t(i.row())).PDV_CODIGO;
        accept();
    });
    btnSair->setFocus();
}

void TfrmConsPDVaberto::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    DialogoMendro::keyPressEvent(e);
}

int TfrmConsPDVaberto::ExibirForm()
{
    std::vector<PDVDiaAberto> lista = SelecaoPDV::ListarAbertos(ModuloAtual());
    // A true answer means the list was empty and the user has been told, so no empty grid is
    // opened.
    if (SelecaoPDV::AvisarSemAbertos(lista))
        return 0;
    TfrmConsPDVaberto frm(std::move(lista));
    frm.btnSair->setFocus();
    // escolhido counts only after an accept; 0 stands for no choice.
    return frm.execSobreFundo() == QDialog::Accepted ? frm.escolhido : 0;
}
