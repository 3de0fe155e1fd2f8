#include "fiscal/paf/ui/SeletorItensEstoque.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/paf/Untpafecf_registrospaf.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The store's stock items, optionally those whose description holds the text; the chosen code.
bool pesquisarItem(const QString &Contendo, QString &Codigo)
{
    QVector<TChave> chave{{QStringLiteral("ITE_CODIGO"), {}}};
    QString onde = QStringLiteral("LOJ_CODIGO = :LOJ");
    SqlParams p{{"LOJ", MDIdentity->iLOJ_CODIGO}};
    if (!Contendo.isEmpty()) {
        onde += QStringLiteral(" AND ITE_DESCRICAO CONTAINING :D");
        p.push_back({"D", Contendo});
    }
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Item de Estoque"), {{QStringLiteral("Descrição"), QStringLiteral("ITE_DESCRICAO")}},
                                  {{QStringLiteral("ITE_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("ITE_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADITEMESTOQUE"), onde, p))
        return false;
    Codigo = chave.back().Valor;
    return true;
}

} // namespace

SeletorItensEstoque::SeletorItensEstoque(Modo modo, QWidget *parent) : QWidget(parent), m_modo(modo)
{
    auto *corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    auto *filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    filtro->setObjectName(QStringLiteral("rgTipoFiltro"));
    auto *fl = new QHBoxLayout(filtro);
    rbTotal = new QRadioButton(QStringLiteral("Estoque Total"), filtro);
    rbParcial = new QRadioButton(QStringLiteral("Estoque Parcial"), filtro);
    rbTotal->setChecked(true);
    fl->addWidget(rbTotal);
    fl->addWidget(rbParcial);
    corpo->addWidget(filtro);
    pnlItem = new QGroupBox(QStringLiteral("Item"), this);
    auto *il = new QVBoxLayout(pnlItem);
    auto *linha = new QHBoxLayout;
    cedProduto = new QLineEdit(pnlItem);
    cedProduto->setObjectName(QStringLiteral("cedProduto"));
    cedProduto->setMaxLength(6);
    cedProduto->setValidator(new QIntValidator(0, 999999, cedProduto));
    cedProduto->setMaximumWidth(90);
    btnPesquisar = new QPushButton(QStringLiteral("[F2]"), pnlItem);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    btnPesquisar->setAutoDefault(false);
    edtDescProduto = new QLineEdit(pnlItem);
    edtDescProduto->setObjectName(QStringLiteral("edtDescProduto"));
    const bool estoque = m_modo == Modo::Estoque;
    if (estoque)
        Untfuncoes::Maiusculas(edtDescProduto);
    btnSalvar = new QPushButton(estoque ? QStringLiteral("Salvar [F5]") : QStringLiteral("[F5]"), pnlItem);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnExcluir = new QPushButton(estoque ? QStringLiteral("Excluir [F4]") : QStringLiteral("[F4]"), pnlItem);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    linha->addWidget(cedProduto);
    linha->addWidget(btnPesquisar);
    linha->addWidget(edtDescProduto, 1);
    il->addLayout(linha);
    // The buttons under the fields, so that the description keeps the width of the line.
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnExcluir);
    il->addLayout(botoes);
    DBGrid1 = new QTableWidget(0, 2, pnlItem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    il->addWidget(DBGrid1);
    corpo->addWidget(pnlItem);
    connect(rbTotal, &QRadioButton::toggled, this, &SeletorItensEstoque::TipoFiltro);
    connect(btnSalvar, &QPushButton::clicked, this, &SeletorItensEstoque::AdicionarItem);
    connect(btnExcluir, &QPushButton::clicked, this, &SeletorItensEstoque::ExcluirItem);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { pesquisar({}); });
    connect(cedProduto, &QLineEdit::editingFinished, this, &SeletorItensEstoque::SairDoCodigo);
    cedProduto->installEventFilter(this);
    edtDescProduto->installEventFilter(this);
    // Leaving the description: the item of exactly that description, else the search among those
    // that hold the text.
    connect(edtDescProduto, &QLineEdit::editingFinished, this, [this] {
        const QString texto = edtDescProduto->text().trimmed();
        if (texto.isEmpty())
            return;
        int codigo = 0;
        if (Untpafecf::CodigoItemEstoque(texto, codigo)) {
            cedProduto->setText(QString::number(codigo));
            SairDoCodigo();
        } else {
            pesquisar(texto);
        }
    });
    TipoFiltro();
}

// Enter in the code goes to the description (leaving the code looks it up, a blank one clears
// the description); Enter in the stock file's description does nothing. Elsewhere the dialog's
// own keys move the focus.
bool SeletorItensEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // A blank code is no number the field accepts, so leaving it says nothing of its own: the
    // description of the code that was there goes with it here.
    if (evento->type() == QEvent::FocusOut && objeto == cedProduto && cedProduto->text().trimmed().isEmpty())
        edtDescProduto->clear();
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *e = static_cast<QKeyEvent *>(evento);
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier);
    if (!enter)
        return QWidget::eventFilter(objeto, evento);
    if (objeto == cedProduto) {
        edtDescProduto->setFocus();
        return true;
    }
    if (objeto == edtDescProduto && m_modo == Modo::Estoque)
        return true;
    return QWidget::eventFilter(objeto, evento);
}

bool SeletorItensEstoque::parcial() const
{
    return rbParcial->isChecked();
}

void SeletorItensEstoque::TipoFiltro()
{
    const bool p = parcial();
    pnlItem->setEnabled(p);
    if (!p) {
        DBGrid1->setRowCount(0);
        cedProduto->clear();
        edtDescProduto->clear();
    } else {
        // Queued: a choice made with the arrow keys gives the focus to the radio button after
        // this, and the code must have it.
        QMetaObject::invokeMethod(cedProduto, [this] { cedProduto->setFocus(); }, Qt::QueuedConnection);
    }
}

// The choice is the code typed and confirmed with Enter: looked up, and the focus in the
// description; without a choice the focus goes back to the code.
void SeletorItensEstoque::pesquisar(const QString &Contendo)
{
    QString codigo;
    if (!pesquisarItem(Contendo, codigo)) {
        cedProduto->setFocus();
        return;
    }
    cedProduto->setText(codigo);
    QString descricao;
    if (!itemDoCodigo(descricao))
        return;
    edtDescProduto->setText(descricao);
    edtDescProduto->setFocus();
}

bool SeletorItensEstoque::itemDoCodigo(QString &Descricao)
{
    if (Untpafecf::DescricaoItemEstoque(cedProduto->text().trimmed().toInt(), Descricao))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código do item de estoque inexistente."));
    cedProduto->setFocus();
    return false;
}

void SeletorItensEstoque::SairDoCodigo()
{
    if (cedProduto->text().trimmed().isEmpty()) {
        edtDescProduto->clear();
        return;
    }
    QString descricao;
    if (itemDoCodigo(descricao))
        edtDescProduto->setText(descricao);
}

QList<int> SeletorItensEstoque::itens() const
{
    QList<int> l;
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        l << DBGrid1->item(r, 0)->text().toInt();
    return l;
}

void SeletorItensEstoque::AdicionarItem()
{
    const QString codigo = cedProduto->text().trimmed();
    if (codigo.isEmpty() && edtDescProduto->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário selecionar um item de estoque."));
        return;
    }
    QString descricao;
    // A description without a code adds nothing: the fields are cleared for the next item.
    if (!codigo.isEmpty() && !itemDoCodigo(descricao))
        return;
    if (!codigo.isEmpty() && !itens().contains(codigo.toInt())) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(codigo.toInt())));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(descricao));
    }
    cedProduto->clear();
    edtDescProduto->clear();
    cedProduto->setFocus();
}

void SeletorItensEstoque::ExcluirItem()
{
    if (DBGrid1->rowCount() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há itens de estoque lançados."));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    DBGrid1->removeRow(DBGrid1->currentRow() >= 0 ? DBGrid1->currentRow() : 0);
}

bool SeletorItensEstoque::Tecla(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F2:
        if (!cedProduto->hasFocus())
            return false;
        pesquisar({});
        return true;
    case Qt::Key_F4:
        if (pnlItem->isEnabled())
            ExcluirItem();
        return true;
    case Qt::Key_F5:
        if (pnlItem->isEnabled())
            AdicionarItem();
        return true;
    default:
        return false;
    }
}
