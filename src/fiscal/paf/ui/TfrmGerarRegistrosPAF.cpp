#include "fiscal/paf/ui/TfrmGerarRegistrosPAF.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/paf/Untpafecf_registrospaf.h"
#include "fiscal/paf/ui/DialogoLegal.h"
#include "shell/kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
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

TfrmGerarRegistrosPAF::TfrmGerarRegistrosPAF(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = DialogoLegal::Montar(this, QStringLiteral("frmGerarRegistrosPAF"), QStringLiteral("Registros do PAF-ECF"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 8, 16, 8);
    auto *periodo = new QHBoxLayout;
    dedInicio = DialogoLegal::CampoData(this, QStringLiteral("dedInicio"));
    dedTermino = DialogoLegal::CampoData(this, QStringLiteral("dedTermino"));
    periodo->addWidget(new QLabel(QStringLiteral("Início"), this));
    periodo->addWidget(dedInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Término"), this));
    periodo->addWidget(dedTermino);
    corpo->addLayout(periodo);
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
    edtDescProduto = new QLineEdit(pnlItem);
    edtDescProduto->setObjectName(QStringLiteral("edtDescProduto"));
    btnSalvar = new QPushButton(QStringLiteral("[F5]"), pnlItem);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnExcluir = new QPushButton(QStringLiteral("[F4]"), pnlItem);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    linha->addWidget(cedProduto);
    linha->addWidget(edtDescProduto, 1);
    linha->addWidget(btnSalvar);
    linha->addWidget(btnExcluir);
    il->addLayout(linha);
    DBGrid1 = new QTableWidget(0, 2, pnlItem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    il->addWidget(DBGrid1);
    corpo->addWidget(pnlItem);
    chkGeraIndi = new QCheckBox(QStringLiteral("Gerar os Arquivos Individualmente"), this);
    chkGeraIndi->setObjectName(QStringLiteral("chkGeraIndi"));
    chkGeraIndi->setVisible(!(ModuloExiste() && MDConfigFiscal->gb_SISTHMLG));
    corpo->addWidget(chkGeraIndi);
    layout->addLayout(corpo);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(16, 0, 16, 12);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F6]"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    connect(rbTotal, &QRadioButton::toggled, this, &TfrmGerarRegistrosPAF::TipoFiltro);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmGerarRegistrosPAF::AdicionarItem);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmGerarRegistrosPAF::ExcluirItem);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGerarRegistrosPAF::Confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(cedProduto, &QLineEdit::editingFinished, this, &TfrmGerarRegistrosPAF::SairDoCodigo);
    connect(cedProduto, &QLineEdit::returnPressed, edtDescProduto, [this] { edtDescProduto->setFocus(); });
    connect(edtDescProduto, &QLineEdit::editingFinished, this, [this] {
        const QString texto = edtDescProduto->text().trimmed();
        if (texto.isEmpty() || !cedProduto->text().trimmed().isEmpty())
            return;
        QString codigo;
        if (pesquisarItem(texto, codigo)) {
            cedProduto->setText(codigo);
            SairDoCodigo();
        }
    });
    TipoFiltro();
    resize(520, 460);
}

void TfrmGerarRegistrosPAF::TipoFiltro()
{
    const bool parcial = rbParcial->isChecked();
    pnlItem->setEnabled(parcial);
    if (!parcial) {
        DBGrid1->setRowCount(0);
        cedProduto->clear();
        edtDescProduto->clear();
    } else {
        cedProduto->setFocus();
    }
}

bool TfrmGerarRegistrosPAF::itemDoCodigo(QString &Descricao)
{
    if (Untpafecf::DescricaoItemEstoque(cedProduto->text().trimmed().toInt(), Descricao))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código do item de estoque inexistente."));
    cedProduto->setFocus();
    return false;
}

void TfrmGerarRegistrosPAF::SairDoCodigo()
{
    if (cedProduto->text().trimmed().isEmpty()) {
        edtDescProduto->clear();
        return;
    }
    QString descricao;
    if (itemDoCodigo(descricao))
        edtDescProduto->setText(descricao);
}

QList<int> TfrmGerarRegistrosPAF::itens() const
{
    QList<int> l;
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        l << DBGrid1->item(r, 0)->text().toInt();
    return l;
}

void TfrmGerarRegistrosPAF::AdicionarItem()
{
    const QString codigo = cedProduto->text().trimmed();
    if (codigo.isEmpty() && edtDescProduto->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário selecionar um item de estoque."));
        return;
    }
    QString descricao;
    if (!itemDoCodigo(descricao))
        return;
    if (!itens().contains(codigo.toInt())) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(codigo.toInt())));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(descricao));
    }
    cedProduto->clear();
    edtDescProduto->clear();
    cedProduto->setFocus();
}

void TfrmGerarRegistrosPAF::ExcluirItem()
{
    if (DBGrid1->rowCount() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há itens de estoque lançados."));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?")))
        return;
    DBGrid1->removeRow(DBGrid1->currentRow() >= 0 ? DBGrid1->currentRow() : 0);
}

void TfrmGerarRegistrosPAF::Confirmar()
{
    switch (Untpafecf::ConfirmarRegistrosPAF(dedInicio->text(), dedTermino->text(), rbParcial->isChecked(), itens(),
                                             chkGeraIndi->isVisible() && chkGeraIndi->isChecked())) {
    case 1: dedInicio->setFocus(); break;
    case 2: dedTermino->setFocus(); break;
    case 3: cedProduto->setFocus(); break;
    default: break;
    }
}

void TfrmGerarRegistrosPAF::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_F2:
            if (cedProduto->hasFocus()) {
                QString codigo;
                if (pesquisarItem({}, codigo)) {
                    cedProduto->setText(codigo);
                    SairDoCodigo();
                }
                return;
            }
            break;
        case Qt::Key_F4: if (pnlItem->isEnabled()) ExcluirItem(); return;
        case Qt::Key_F5: if (pnlItem->isEnabled()) AdicionarItem(); return;
        case Qt::Key_F6: Confirmar(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: focusNextChild(); return;
        case Qt::Key_Escape: focusPreviousChild(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmGerarRegistrosPAF::ExibirForm()
{
    TfrmGerarRegistrosPAF frm;
    frm.exec();
}
