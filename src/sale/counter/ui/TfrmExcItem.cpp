#include "sale/counter/ui/TfrmExcItem.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "kit/DialogoVenda.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStandardItemModel>
#include <QTableView>

namespace {

void preencher(QStandardItemModel *m, const std::vector<ItemExclusao> &itens)
{
    m->removeRows(0, m->rowCount());
    for (const ItemExclusao &i : itens) {
        auto *lancto = new QStandardItem(QString::number(i.VIT_NUMLANCTO));
        lancto->setData(i.VIT_NUMLANCTO, Qt::UserRole);
        m->appendRow({lancto, new QStandardItem(QString::number(i.VIT_POSICAOCLI)), new QStandardItem(i.ProdutoNivel),
                      new QStandardItem(i.VIT_VLRUNIT.format(QStringLiteral("###,##0.00"))),
                      new QStandardItem(i.VIT_QTDE.format(QStringLiteral("#########0.###"))),
                      new QStandardItem(i.Subtotal.format(QStringLiteral("###,##0.00"))),
                      new QStandardItem(QString::number(i.GAR_CODIGO)),
                      new QStandardItem(i.Observacao ? QStringLiteral("SIM") : QString())});
    }
}
} // namespace

bool TfrmExcItem::ExibirForm(int VEN_CONTROLE, bool ExibirGarcom, QStringList &ItensExcluidos, bool SistemaFiscal,
                             bool /*TerminalGarcom*/)
{
    std::vector<ItemExclusao> itens = ExclusaoItem::Itens();
    if (itens.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    ExclusaoItem exclusao(SistemaFiscal);
    DialogoVenda d(QStringLiteral("Exclusão de lançamento"));
    d.setObjectName(QStringLiteral("frmExcItem"));
    auto *modelo = new QStandardItemModel(0, 8, &d);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Lancto."), QStringLiteral("Pos."), QStringLiteral("Produto"),
                                       QStringLiteral("Vlr. Unitário"), QStringLiteral("Qtde."), QStringLiteral("Subtotal"),
                                       QStringLiteral("Garçom"), QStringLiteral("Obs?")});
    preencher(modelo, itens);
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("dbgExclusao"));
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->hideColumn(1); // guest positions belong to table sales
    grade->setColumnWidth(2, 300);
    if (!ExibirGarcom)
        grade->hideColumn(7);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setMinimumSize(720, 300);
    grade->selectRow(0);
    d.layoutCorpo()->addWidget(grade, 1);

    const auto atual = [grade, modelo] {
        const QModelIndex i = grade->currentIndex();
        return i.isValid() ? modelo->item(i.row(), 0)->data(Qt::UserRole).toInt() : 0;
    };
    // The list follows the sale; with no item left the dialog closes.
    const auto recarregar = [&] {
        itens = ExclusaoItem::Itens();
        if (itens.empty()) {
            d.accept();
            return;
        }
        const int linha = std::max(0, std::min(grade->currentIndex().row(), int(itens.size()) - 1));
        preencher(modelo, itens);
        grade->selectRow(linha);
    };
    const auto excluir = [&] {
        const int numero = atual();
        if (numero > 0 && exclusao.ExcluirItem(numero))
            recarregar();
    };
    const auto excluirTodos = [&] {
        if (exclusao.ExcluirTodos())
            recarregar();
    };
    const auto observacaoCodificada = [&] {
        if (MDVenda->cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {atual()}))
            (void)TfrmObsItem::ExibirForm(false);
        recarregar();
    };
    const auto observacaoDigitada = [&] {
        ClientDataSet &it = MDVenda->cdsVendaItem;
        if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {atual()}))
            return;
        QString obs = it.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString();
        if (!TfrmObservacao::ExibirForm(obs))
            return;
        it.Edit();
        it.setValue(QStringLiteral("VIT_OBSERVACAO"), obs);
        it.Post();
        if (MDVenda->AplicarVenda() == 0)
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        recarregar();
    };
    QObject::connect(grade, &QTableView::doubleClicked, &d, [&] { excluir(); });
    d.botao(QStringLiteral("Excluir item [ENTER]"), excluir)->setObjectName(QStringLiteral("btnExcluir"));
    d.botao(QStringLiteral("Excluir todos itens [F4]"), excluirTodos)->setObjectName(QStringLiteral("btnExcluirTodos"));
    d.botao(QStringLiteral("Observação [F6]"), observacaoCodificada);
    d.botao(QStringLiteral("Obs. personalizada [*]"), observacaoDigitada);
    d.botao(QStringLiteral("Fechar [ESC]"), [&d] { d.reject(); });
    d.aoConfirmar = excluir;
    d.aoCancelar = [&] {
        if (exclusao.bExcluiuItem)
            d.accept();
        else
            d.reject();
    };
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_F4)
            excluirTodos();
        else if (key == Qt::Key_F6)
            observacaoCodificada();
        else if (texto == QLatin1String("*"))
            observacaoDigitada();
        else
            return false;
        return true;
    };
    grade->setFocus();
    (void)d.exec();

    ItensExcluidos = exclusao.ItensExcluidos;
    exclusao.Concluir(VEN_CONTROLE);
    return exclusao.bExcluiuItem;
}
