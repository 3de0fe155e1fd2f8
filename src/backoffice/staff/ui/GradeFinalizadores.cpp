/*
 * Provides a store selector over an editable grid, with drop-down cells that write to the model as
 * soon as a choice is made. Derived screens fill modelo and name the drop-down columns in
 * colunasLista, which both the automatic opening and the Down key consult. DelegadoLista asks
 * podeEditar before creating an editor, then stores the text and, where codes were given, its
 * code. The visibility of lblMenuFiscal is the single switch for the fiscal menu, by key or by
 * click.
 */
#include "backoffice/staff/ui/GradeFinalizadores.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/ShellHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The permission is captured by reference, so each edit attempt sees its current value, for
// instance after a change of store. The referenced int must outlive the delegate.
DelegadoLista *DelegadoLista::comAcessoTotal(QObject *parent, const int &permissao)
{
    auto *d = new DelegadoLista(parent);
    d->podeEditar = [&permissao] {
        if (permissao >= 2)
            return true;
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    };
    return d;
}

// The lists are matched by position, so codigos needs one entry per text. Leaving it empty makes
// setModelData write the text alone.
void DelegadoLista::definirItens(const QStringList &textos, const QList<int> &codigos)
{
    m_textos = textos;
    m_codigos = codigos;
}

QWidget *DelegadoLista::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // A null editor makes the view open nothing, which is how a refusal keeps the cell unchanged.
    // With no podeEditar set, editing is allowed.
    if (podeEditar && !podeEditar())
        return nullptr;
    auto *c = new QComboBox(parent);
    // eventFilter finds an open editor by this name, so the two places must be changed together.
    c->setObjectName(QStringLiteral("cbxEditorLista"));
    c->addItems(m_textos);
    // The choice is taken as soon as it is made, as the grid posts the row at once.
    connect(c, &QComboBox::activated, this, [this, c] {
        emit const_cast<DelegadoLista *>(this)->commitData(c);
        emit const_cast<DelegadoLista *>(this)->closeEditor(c);
    });
    return c;
}

void DelegadoLista::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *c = static_cast<QComboBox *>(editor);
    // A cell text that is not in the list gives -1, and the combo shows no selection.
    c->setCurrentIndex(int(m_textos.indexOf(index.data(Qt::DisplayRole).toString())));
}

void DelegadoLista::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const int i = static_cast<QComboBox *>(editor)->currentIndex();
    const QString texto = i >= 0 ? m_textos.value(i) : QString();
    // Choosing the text already shown ends here, so the row is not written again.
    if (texto == index.data(Qt::DisplayRole).toString())
        return;
    if (m_codigos.isEmpty()) {
        model->setData(index, texto, Qt::DisplayRole);
        return;
    }
    // Text and code change together: the row is written once, with both.
    QMap<int, QVariant> dados = model->itemData(index);
    // With codes {10, 20}, choosing the second text puts that text in the display and edit roles
    // and 20 in the user role. Without a selection the code becomes an empty variant.
    dados[Qt::DisplayRole] = texto;
    dados[Qt::EditRole] = texto;
    dados[Qt::UserRole] = i >= 0 ? QVariant(m_codigos.value(i)) : QVariant();
    model->setItemData(index, dados);
}

GradeFinalizadores::GradeFinalizadores(const QString &titulo, QWidget *parent) : DialogoMendro(titulo, parent, true)
{
    QVBoxLayout *l = layoutCorpo();
    m_faixaLoja = new QWidget(corpo());
    m_faixaLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *hl = new QHBoxLayout(m_faixaLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Loja:"), m_faixaLoja));
    cbxLoja = new QComboBox(m_faixaLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    hl->addWidget(cbxLoja);
    hl->addStretch();
    l->addWidget(m_faixaLoja);

    modelo = new QStandardItemModel(this);
    dbgConfig = new QTableView(corpo());
    dbgConfig->setObjectName(QStringLiteral("dbgConfig"));
    dbgConfig->setModel(modelo);
    dbgConfig->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbgConfig->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgConfig->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked
                               | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    dbgConfig->verticalHeader()->hide();
    dbgConfig->horizontalHeader()->setStretchLastSection(true);
    dbgConfig->setMinimumSize(760, 360);
    // The filter sees the grid's keys before the view acts on them, which a keyPressEvent of the
    // dialog could not do.
    dbgConfig->installEventFilter(this);
    l->addWidget(dbgConfig, 1);

    m_botoes = new QHBoxLayout;
    m_botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), corpo());
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    // The button stays out of the focus chain, so Tab and the backward step on Esc pass it by; F7
    // and the mouse still reach it.
    btnFechar->setFocusPolicy(Qt::NoFocus);
    m_botoes->addWidget(btnFechar);
    l->addLayout(m_botoes);

    statusBar = new QStatusBar(corpo());
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    lblMenuFiscal = new QLabel(QStringLiteral("F12 - Menu Fiscal"), statusBar);
    lblMenuFiscal->setObjectName(QStringLiteral("lblMenuFiscal"));
    statusBar->addPermanentWidget(lblMenuFiscal);
    statusBar->installEventFilter(this);
    l->addWidget(statusBar);

    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Entering a choice column opens its drop-down.
    connect(dbgConfig->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &atual) {
        // colunasLista is read each time the cell changes, so a derived screen can fill it after
        // this constructor. The zero timer postpones the opening until the view has finished
        // moving to the new cell.
        if (atual.isValid() && colunasLista.contains(atual.column()) && (modelo->flags(atual) & Qt::ItemIsEditable))
            QTimer::singleShot(0, this, [this, atual] {
                // The current cell may have moved again before the timer fires; only the cell
                // still current is opened.
                if (dbgConfig->currentIndex() == atual)
                    dbgConfig->edit(atual);
            });
    });
}

bool GradeFinalizadores::preencherLojas(const QString &frmName)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    // An empty list is refused like a failed lookup, leaving the selector untouched.
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, frmName) || lojas.isEmpty())
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void GradeFinalizadores::configurarMenuFiscal()
{
    // Hiding the label also turns off F12 and the click on the status bar, as both test its
    // visibility.
    if (!MDConfigFiscal->gb_ExibMenuFisc)
        lblMenuFiscal->hide();
}

void GradeFinalizadores::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F7:
            // Going through the button keeps F7 and the mouse on one path, which ends in accept().
            btnFechar->click();
            return;
        case Qt::Key_F12:
            if (lblMenuFiscal->isVisible())
                Untfuncoes::MenuFiscal();
            return;
        case Qt::Key_Escape:
            // Esc steps back to the previous control and is consumed, so it does not reach the
            // dialog's own handling, where it would normally close the window.
            focusNextPrevChild(false);
            return;
        default:
            break;
        }
    }
    DialogoMendro::keyPressEvent(e);
}

bool GradeFinalizadores::eventFilter(QObject *o, QEvent *e)
{
    // The filter watches the whole bar, so a release on it opens the menu, provided the label is
    // visible.
    if (o == statusBar && e->type() == QEvent::MouseButtonRelease && lblMenuFiscal->isVisible()) {
        Untfuncoes::MenuFiscal();
        return true;
    }
    if (o == dbgConfig && e->type() == QEvent::KeyPress) {
        // Returning true swallows the key before the grid gets it, which is how Ctrl+Delete is
        // kept from having an effect.
        auto *k = static_cast<QKeyEvent *>(e);
        // Rows are neither added nor deleted from the grid.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // In a drop-down column a plain Down opens the list instead of moving a row. While an
        // editor exists the key is passed on, so it is not opened twice; in other columns Down
        // moves as usual.
        if (k->key() == Qt::Key_Down && colunasLista.contains(dbgConfig->currentIndex().column())
            && k->modifiers() == Qt::NoModifier && !dbgConfig->findChild<QComboBox *>(QStringLiteral("cbxEditorLista"))) {
            dbgConfig->edit(dbgConfig->currentIndex());
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}
