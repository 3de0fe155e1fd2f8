#include "customers/ui/TfrmConsConvenio.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "customers/Convenios.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/DialogoMendro.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class TelaConvenio : public DialogoMendro
{
public:
    explicit TelaConvenio(const std::vector<Convenios::Convenio> &lista) : DialogoMendro(QStringLiteral("Consulta de Convênio")), m_lista(lista)
    {
        setObjectName(QStringLiteral("frmConsConvenio"));
        grid = new QTableWidget(int(lista.size()), 2, corpo());
        grid->setObjectName(QStringLiteral("grdConvenio"));
        grid->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Telefone")});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->setColumnWidth(0, 589);
        grid->setColumnWidth(1, 140);
        grid->setMinimumSize(760, 360);
        for (int i = 0; i < int(lista.size()); ++i) {
            grid->setItem(i, 0, new QTableWidgetItem(lista[size_t(i)].CNV_NOME));
            grid->setItem(i, 1, new QTableWidgetItem(lista[size_t(i)].CNV_FONE));
        }
        grid->selectRow(0);
        layoutCorpo()->addWidget(grid);
        edtBusca = new QLineEdit(corpo());
        edtBusca->setObjectName(QStringLiteral("edtBusca"));
        layoutCorpo()->addWidget(edtBusca);
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), corpo());
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        cancelar->setFocusPolicy(Qt::NoFocus);
        layoutCorpo()->addWidget(cancelar, 0, Qt::AlignRight);
        QObject::connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
        QObject::connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString &t) {
            const int p = edtBusca->cursorPosition();
            edtBusca->setText(t.toUpper());
            edtBusca->setCursorPosition(p);
            // A text that matches no name leaves the row where it was.
            const int i = Convenios::Localizar(m_lista, edtBusca->text());
            if (i >= 0)
                grid->selectRow(i);
        });
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
        edtBusca->setFocus();
    }
    int escolhido = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid->selectRow(std::clamp(grid->currentRow() + (e->key() == Qt::Key_Up ? -1 : 1), 0, grid->rowCount() - 1));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: escolher(); return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

private:
    void escolher()
    {
        const int r = grid->currentRow();
        if (r < 0 || r >= int(m_lista.size()))
            return;
        escolhido = m_lista[size_t(r)].CNV_CODIGO;
        accept();
    }
    const std::vector<Convenios::Convenio> &m_lista;
    QTableWidget *grid;
    QLineEdit *edtBusca;
};

} // namespace

bool TfrmConsConvenio::ExibirForm(int &CodigoConvenio)
{
    const std::optional<std::vector<Convenios::Convenio>> lista = Convenios::Lista();
    if (!lista)
        return false;
    if (lista->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há nenhum convênio cadastrado."));
        return false;
    }
    TelaConvenio t(*lista);
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button;
    // F12 opens the fiscal menu
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    Untfuncoes::LigarMenuFiscal(&t);
    if (t.exec() != QDialog::Accepted || t.escolhido <= 0)
        return false;
    CodigoConvenio = t.escolhido;
    return true;
}
