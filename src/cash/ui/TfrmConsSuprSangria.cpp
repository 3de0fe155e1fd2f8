#include "cash/ui/TfrmConsSuprSangria.h"

#include "cash/ConsSuprSangria.h"
#include "core/Untfuncoes_dialog.h"
#include "shell/ShellHooks.h"
#include "shell/ui/Barras.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmConsSuprSangria::TfrmConsSuprSangria(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consulta de Suprimento e Sangria"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    layout->addWidget(titulo);
    grdCons = new QTableWidget(0, 4, this);
    grdCons->setObjectName(QStringLiteral("grdCons"));
    grdCons->setHorizontalHeaderLabels({QStringLiteral("Valor"), QStringLiteral("Histórico"), QStringLiteral("Cancelado?"),
                                        QStringLiteral("Nº controle")});
    grdCons->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCons->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCons->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdCons);
    auto *btSair = new QPushButton(QStringLiteral("&Sair [ESC]"), this);
    layout->addWidget(btSair);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
    connect(btSair, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(grdCons, &QTableWidget::cellDoubleClicked, this, [this] { done(QDialog::Accepted); });
}

void TfrmConsSuprSangria::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && grdCons->rowCount() > 0) {
        done(QDialog::Accepted);
        return;
    }
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return;
    if (e->key() == Qt::Key_F12) {
        Untfuncoes::MenuFiscal();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmConsSuprSangria::ExibirForm(const QString &Tipo, int &Numero)
{
    Numero = 0;
    const std::vector<LancamentoCaixa> lista = ConsSuprSangria::Listar(Tipo);
    if (lista.empty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há lançamento."));
        return false;
    }
    TfrmConsSuprSangria frm;
    Untfuncoes::CriarBarraTituloSimples(frm.findChild<QWidget *>(QStringLiteral("pnlTitulo")), false,
                                        ConsSuprSangria::Titulo(Tipo), false);
    frm.grdCons->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        const LancamentoCaixa &l = lista[size_t(i)];
        frm.grdCons->setItem(i, 0, new QTableWidgetItem(l.VALOR.format(QStringLiteral("###,##0.00"))));
        frm.grdCons->setItem(i, 1, new QTableWidgetItem(l.HISTORICO));
        frm.grdCons->setItem(i, 2, new QTableWidgetItem(l.Canc()));
        frm.grdCons->setItem(i, 3, new QTableWidgetItem(QString::number(l.CONTROLE)));
    }
    frm.grdCons->selectRow(0);
    frm.setWindowState(Qt::WindowFullScreen);
    if (frm.exec() != QDialog::Accepted)
        return false;
    const int linha = frm.grdCons->currentRow() >= 0 ? frm.grdCons->currentRow() : 0;
    Numero = lista[size_t(linha)].CONTROLE;
    return true;
}
