/*
 * Lets the operator change permission levels in a grid, one row through a drop-down or all through
 * a panel of radio buttons. The delegate loads the model's level into the combo and writes back
 * only a different one. CriarGrade attaches that delegate to column 1, while
 * ConfirmarNivelParaTodos merely returns the level chosen on the panel and leaves applying it to
 * the caller. Both paths rely on levels 0 to 2 being the positions of their choices.
 */
#include "backoffice/staff/ui/DelegateNivel.h"

#include "backoffice/staff/RegrasUsuarios.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

QWidget *DelegateNivel::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cbxTipoAcesso"));
    // Items go in by rising level, so the combo index is the level itself. setEditorData and
    // setModelData depend on this and never look at the item data.
    for (int n = 0; n <= 2; ++n)
        c->addItem(RegrasUsuarios::TextoNivel(n), n);
    // A level picked from the list ends the change at once.
    connect(c, &QComboBox::activated, this, [this, c] {
        auto *self = const_cast<DelegateNivel *>(this);
        // The value has to be committed before the editor closes, or the choice would be lost. The
        // cast is needed because createEditor is const and the signals are not.
        emit self->commitData(c);
        emit self->closeEditor(c);
    });
    return c;
}

void DelegateNivel::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Setting the index from code does not emit activated, so loading the value does not close the
    // editor.
    static_cast<QComboBox *>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

void DelegateNivel::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const int nivel = static_cast<QComboBox *>(editor)->currentIndex();
    // Picking the level already held writes nothing, so the model sees no change to store or
    // report.
    if (nivel != index.data(Qt::EditRole).toInt())
        model->setData(index, nivel, Qt::EditRole);
}

namespace GradeNiveis {

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QTableView *CriarGrade(QWidget *pai, QAbstractItemModel *modelo)
{
    auto *grade = new QTableView(pai);
    grade->setObjectName(QStringLiteral("dbgPermissoes"));
    grade->setModel(modelo);
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    grade->setItemDelegateForColumn(1, new DelegateNivel(grade));
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grade;
}

PainelAvancado CriarPainelAvancado(QWidget *pai, const QString &textoAlterar, const QString &textoCancelar)
{
    // The struct holds plain pointers to widgets owned through their Qt parents. It can be copied
    // freely, but must not be used after the panel is destroyed.
    PainelAvancado p{};
    p.painel = new QGroupBox(QStringLiteral("Avançado"), pai);
    p.painel->setObjectName(QStringLiteral("pnlAvancado"));
    auto *va = new QVBoxLayout(p.painel);
    auto *rg = new QGroupBox(QStringLiteral("Tipo de Acesso"), p.painel);
    rg->setObjectName(QStringLiteral("rgTipoAcesso"));
    auto *vr = new QVBoxLayout(rg);
    for (int n = 0; n < 3; ++n) {
        // Sharing the parent rg makes the three buttons mutually exclusive. None is checked at the
        // start, so the operator has to choose one.
        p.niveis[n] = new QRadioButton(RegrasUsuarios::TextoNivel(n), rg);
        vr->addWidget(p.niveis[n]);
    }
    va->addWidget(rg);
    auto *ba = new QHBoxLayout;
    p.btnAlterar = Botao(p.painel, "btnAlterar", textoAlterar);
    p.btnCancelar = Botao(p.painel, "btnCancelarAvancado", textoCancelar);
    ba->addWidget(p.btnAlterar);
    ba->addWidget(p.btnCancelar);
    va->addLayout(ba);
    return p;
}

// Level 0 is a valid answer, so callers must compare with -1 and not treat 0 as a refusal. No
// selection and a "No" both give -1.
int ConfirmarNivelParaTodos(const PainelAvancado &p)
{
    int escolhido = -1;
    for (int n = 0; n < 3; ++n)
        if (p.niveis[n]->isChecked())
            escolhido = n;
    if (escolhido < 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione um tipo de acesso."));
        return -1;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a alteração de todos acessos para:\r\r") + RegrasUsuarios::TextoNivel(escolhido)))
        return -1;
    return escolhido;
}

void GravarLogNivel(const QAbstractItemModel *modelo, int linha)
{
    TMDCore &md = ModuloAtual();
    // The row's text is read from the model at this moment, so the call belongs after the new
    // level has been set.
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, RegrasUsuarios::ModUsuarios, 2,
                   QStringLiteral("Permissao: ") + modelo->index(linha, 0).data().toString() + QStringLiteral(" - ")
                       + modelo->index(linha, 1).data().toString());
}

} // namespace GradeNiveis
