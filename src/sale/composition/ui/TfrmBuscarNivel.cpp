/*
 * Shows the levels of one product as rows and reports the choice by position, not by value. The
 * constructor adds one row per level in the order of the vector, and Escolher() relies on that to
 * turn the current row back into an index, so the list must not be sorted or filtered on its own.
 * BuscarNivel() opens nothing itself: it hands the request to MDVenda.
 */
#include "sale/composition/ui/TfrmBuscarNivel.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/ui/PecasTelaComposicao.h"
#include "sale/model/TMDVenda.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

TfrmBuscarNivel::TfrmBuscarNivel(int PRO_CODIGO, const QString &PRO_DESCRICAO, const std::vector<NivelEscolhido> &Niveis,
                                 QWidget *parent)
    : TelaListaVenda(QStringLiteral("Seleção de nível de produto"), 0, parent)
{
    setObjectName(QStringLiteral("frmBuscarNivel"));
    rodapeSegueMenuFiscal(); // the footer's "Menu Fiscal" where the terminal offers the fiscal menu
    auto *linha = new QHBoxLayout;
    auto *lbCodigo = new QLabel(QString::number(PRO_CODIGO), corpo());
    lbCodigo->setObjectName(QStringLiteral("lbCodigo"));
    auto *lbDescricao = new QLabel(QLatin1Char(' ') + PRO_DESCRICAO, corpo());
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    for (QLabel *l : {lbCodigo, lbDescricao}) {
        QFont f = l->font();
        f.setPointSize(14);
        f.setBold(true);
        l->setFont(f);
    }
    linha->addWidget(lbCodigo);
    linha->addWidget(lbDescricao, 1);
    conteudo()->addLayout(linha);

    // Owned by the dialog, since the view made by lista() does not take it over. Its three columns
    // must exist before lista() sets their captions.
    auto *modelo = new QStandardItemModel(0, 3, this);
    for (const NivelEscolhido &n : Niveis) {
        QList<QStandardItem *> l{new QStandardItem(QString::number(n.PNI_NIVEL)), new QStandardItem(n.PNI_DESCRICAO),
                                 new QStandardItem(PecasTelaComposicao::valorTela(n.PNI_VALOR))};
        l[0]->setTextAlignment(Qt::AlignCenter);
        l[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modelo->appendRow(l);
    }
    grdNivel = lista(modelo, {QStringLiteral("Nível"), QStringLiteral("Descrição do Produto"), QStringLiteral("Valor")},
                     {90, 0, 160});
    grdNivel->setObjectName(QStringLiteral("grdNivel"));
    // Enter can take the first level at once. With no levels there is no current row, and tomar()
    // then does nothing.
    grdNivel->selectRow(0);
    grdNivel->setFocus();

    QPushButton *btnSelecionar = botao(QStringLiteral("&Selecionar [ENTER]"), [this] { tomar(); });
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    QPushButton *btnCancelar = botao(QStringLiteral("Cancela&r [ESC]"), [this] { cancelar(); });
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Clicking a button leaves the focus in the list, so the arrow keys keep working there.
    for (QPushButton *b : {btnSelecionar, btnCancelar})
        b->setFocusPolicy(Qt::NoFocus);
}

void TfrmBuscarNivel::tomar()
{
    if (grdNivel->currentIndex().isValid())
        accept();
}

bool TfrmBuscarNivel::Escolher(int LOJ_CODIGO, int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, std::size_t &iEscolhido)
{
    QString descricao;
    DataSetPtr ds;
    // The description is only for display: when the query fails it stays empty and the picker
    // opens all the same.
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"PRO", PRO_CODIGO}})
        == TMDDatabase::rsOk)
        descricao = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
    TfrmBuscarNivel f(PRO_CODIGO, descricao, Niveis);
    if (f.execSobreFundo() != QDialog::Accepted)
        return false;
    const int linha = f.grdNivel->currentIndex().row();
    // The row is checked against the caller's vector before it is used as an index; iEscolhido is
    // written only when the answer is true.
    if (linha < 0 || std::size_t(linha) >= Niveis.size())
        return false;
    iEscolhido = std::size_t(linha);
    return true;
}

std::optional<NivelEscolhido> TfrmBuscarNivel::BuscarNivel(int LOJ_CODIGO, int PRO_CODIGO, bool bAutoAtendimento, int PNI_NIVEL)
{
    Q_UNUSED(bAutoAtendimento);
    return MDVenda->BuscarNivel(LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL);
}
