#include "customers/ui/TfrmConsLogrClie.h"

#include "core/Titulos.h"
#include "customers/CadastroCliente.h"
#include "kit/DialogoMendro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

class TelaLogradouro : public DialogoMendro
{
public:
    explicit TelaLogradouro(const std::vector<CadastroCliente::Logradouro> &ruas) : DialogoMendro(QStringLiteral("Consulta de Logradouro Clientes")), m_ruas(ruas)
    {
        setObjectName(QStringLiteral("frmConsLogrClie"));
        auto *linha = new QHBoxLayout;
        layoutCorpo()->addLayout(linha);
        edtBusca = new QLineEdit(corpo());
        edtBusca->setObjectName(QStringLiteral("edtBusca"));
        edtBusca->setMaxLength(40);
        linha->addWidget(edtBusca, 1);
        cbModo = new QComboBox(corpo());
        cbModo->addItems({QStringLiteral("INÍCIO DO TEXTO"), QStringLiteral("PARTE DO TEXTO")});
        linha->addWidget(cbModo);
        grid = new QTableWidget(0, 5, corpo());
        grid->setObjectName(QStringLiteral("grdLogradouro"));
        grid->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("CEP"), QStringLiteral("Inicio"), QStringLiteral("Fim"),
                                         QStringLiteral("Região")});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->setMinimumSize(640, 320);
        layoutCorpo()->addWidget(grid);
        auto *fechar = new QPushButton(QStringLiteral("&Fechar [ESC]"), corpo());
        layoutCorpo()->addWidget(fechar, 0, Qt::AlignRight);
        QObject::connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
        QObject::connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString &t) {
            const int p = edtBusca->cursorPosition();
            edtBusca->setText(t.toUpper());
            edtBusca->setCursorPosition(p);
            filtrar();
        });
        QObject::connect(cbModo, &QComboBox::currentIndexChanged, this, [this] { filtrar(); });
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
        filtrar();
        edtBusca->setFocus();
    }
    const CadastroCliente::Logradouro *escolhido = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (grid->rowCount() > 0)
                grid->selectRow(std::clamp(grid->currentRow() + (e->key() == Qt::Key_Up ? -1 : 1), 0, grid->rowCount() - 1));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: escolher(); return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

private:
    void filtrar()
    {
        const QString t = edtBusca->text().trimmed();
        const bool parte = cbModo->currentIndex() == 1;
        m_visiveis.clear();
        for (const auto &r : m_ruas)
            if (t.isEmpty() || (parte ? r.LGR_LOGRADOURO.contains(t) : r.LGR_LOGRADOURO.startsWith(t)))
                m_visiveis.push_back(&r);
        grid->setRowCount(int(m_visiveis.size()));
        for (int i = 0; i < int(m_visiveis.size()); ++i) {
            const auto *r = m_visiveis[size_t(i)];
            const QStringList c{r->LGR_LOGRADOURO, r->LGR_CEP, QString::number(r->LGR_INFERIOR), QString::number(r->LGR_SUPERIOR), r->REG_NOME};
            for (int j = 0; j < 5; ++j)
                grid->setItem(i, j, new QTableWidgetItem(c[j]));
        }
        if (!m_visiveis.empty())
            grid->selectRow(0);
    }
    void escolher()
    {
        const int r = grid->currentRow();
        if (r < 0 || r >= int(m_visiveis.size()))
            return;
        escolhido = m_visiveis[size_t(r)];
        accept();
    }
    const std::vector<CadastroCliente::Logradouro> &m_ruas;
    std::vector<const CadastroCliente::Logradouro *> m_visiveis;
    QLineEdit *edtBusca;
    QComboBox *cbModo;
    QTableWidget *grid;
};

} // namespace

QString TfrmConsLogrClie::ExibirForm(QString &CEP, int &LGR_CODIGO)
{
    const std::vector<CadastroCliente::Logradouro> ruas = CadastroCliente::Logradouros(CEP);
    if (ruas.empty()) {
        Avisos::aviso(QStringLiteral("Não há Logradouro cadastrado."));
        return {};
    }
    if (ruas.size() == 1) {
        CEP = ruas.front().LGR_CEP;
        LGR_CODIGO = ruas.front().LGR_CODIGO;
        return ruas.front().LGR_LOGRADOURO;
    }
    TelaLogradouro t(ruas);
    if (t.exec() != QDialog::Accepted || !t.escolhido) {
        CEP.clear();
        LGR_CODIGO = 0;
        return {};
    }
    CEP = t.escolhido->LGR_CEP;
    LGR_CODIGO = t.escolhido->LGR_CODIGO;
    return t.escolhido->LGR_LOGRADOURO;
}
