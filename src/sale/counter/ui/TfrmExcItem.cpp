/*
 * Runs two modal dialogs that cancel launched items of the open sale, one for the keyboard and one
 * for touch. Both take a snapshot from ExclusaoItem::Itens, fill a nine-column model with it, and
 * pass the launch number of the current row to a single ExclusaoItem that lives as long as the
 * dialog. After a cancellation or an observation the snapshot is read again, and an empty one
 * closes the dialog. The dialog result is ignored: what the caller gets comes from bExcluiuItem,
 * after Concluir has run. MDVenda's item dataset is shared state, and its cursor must be on the
 * chosen item before an observation is edited.
 */
#include "sale/counter/ui/TfrmExcItem.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "core/GanchoRecurso.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/counter/ObservacaoItem.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/DialogoVenda.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Column order is a contract with both dialogs: they hide or resize columns by index (1 position,
// 2 product, 6 waiter, 7 observation mark, 8 transfer note). A new column in the middle would
// shift all of those.
void preencher(QStandardItemModel *m, const std::vector<ItemExclusao> &itens)
{
    // Only the rows go. QStandardItemModel::clear would also drop the header labels and the
    // columns, and with them the hidden state and widths set on the grid.
    m->removeRows(0, m->rowCount());
    for (const ItemExclusao &i : itens) {
        auto *lancto = new QStandardItem(QString::number(i.VIT_NUMLANCTO));
        // The launch number is also kept as an integer in UserRole, so the current row can be
        // turned back into an item without parsing the displayed text.
        lancto->setData(i.VIT_NUMLANCTO, Qt::UserRole);
        m->appendRow({lancto, new QStandardItem(QString::number(i.VIT_POSICAOCLI)), new QStandardItem(i.ProdutoNivel),
                      new QStandardItem(i.VIT_VLRUNIT.format(QStringLiteral("###,##0.00"))),
                      new QStandardItem(i.VIT_QTDE.format(QStringLiteral("#########0.###"))),
                      new QStandardItem(i.Subtotal.format(QStringLiteral("###,##0.00"))),
                      new QStandardItem(QString::number(i.GAR_CODIGO)),
                      new QStandardItem(i.Observacao ? QStringLiteral("SIM") : QString()),
                      new QStandardItem(i.MsgTransfMesa)});
    }
}

// Both dialogs take the sale screens' frame: the whole screen, the title bar of the sale in hand
// with its clock refreshed every 30 seconds, the footer with the fiscal menu's button.
void molduraExclusao(DialogoMendro &d)
{
    d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(), .corpoInteiro = true, .relogioSegundos = 30});
}

// Guest positions are shown only for a table sale whose store seats guests by position.
bool exclusaoMostraPosicao()
{
    // The order of the tests matters: the field is read only once the dataset is known to be open
    // and to have a record.
    const ClientDataSet &v = MDVenda->cdsVenda;
    return v.Active() && !v.IsEmpty() && v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() == 3
           && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESPOSICAOCLI"));
}

// The typed observation of a launched item: written on the item and stored with the sale, then
// sent to production when its sale type sends at each launch, with its module's start time.
void gravarDigitadaExclusao(int VIT_NUMLANCTO, const QString &texto)
{
    // Shared by both dialogs. If the item can no longer be located, nothing is written, committed
    // or sent.
    ObservacaoItem regras;
    if (!regras.LocalizarItem(VIT_NUMLANCTO))
        return;
    // The text goes onto the item first, because AplicarVenda then stores the sale with it. The
    // transaction is committed only when AplicarVenda returns 0, and it stays open for the rest of
    // the sale.
    regras.GravarDigitada(texto, false);
    if (MDVenda->AplicarVenda() == 0)
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    // Production receives upper case text of at most 40 characters. Upper case comes before the
    // cut, so the limit holds even where a letter grows, as ß becomes SS.
    if (ObservacaoItem::EnviaProducao())
        (void)chamarOuAvisar(ObservacaoItem::ganchos().EnviarOBSDigitada, {true, QStringLiteral("O envio da observação à produção")},
                             texto.toUpper().left(40), ObservacaoItem::HoraProducao());
}
} // namespace

bool TfrmExcItem::ExibirForm(int VEN_CONTROLE, bool ExibirGarcom, QStringList &ItensExcluidos, bool SistemaFiscal,
                             bool /*TerminalGarcom*/)
{
    // This vector is refreshed by recarregar, which captures it by reference, so it must outlive
    // the dialog's event loop.
    std::vector<ItemExclusao> itens = ExclusaoItem::Itens();
    if (itens.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    // One object serves the whole dialog because it accumulates the outcome: bExcluiuItem and
    // ItensExcluidos are read after the dialog closes. Creating one per cancellation would lose
    // the earlier ones.
    ExclusaoItem exclusao(SistemaFiscal);
    DialogoVenda d(QStringLiteral("Exclusão de lançamento"));
    d.setObjectName(QStringLiteral("frmExcItem"));
    molduraExclusao(d);
    // Nine columns, in the order preencher appends them. The dialog owns the model, so both go
    // together when the function returns.
    auto *modelo = new QStandardItemModel(0, 9, &d);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Lancto."), QStringLiteral("Pos."), QStringLiteral("Produto"),
                                       QStringLiteral("Vlr. Unitário"), QStringLiteral("Qtde."), QStringLiteral("Subtotal"),
                                       QStringLiteral("Garçom"), QStringLiteral("Obs?"), QString()});
    preencher(modelo, itens);
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("dbgExclusao"));
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    const bool posicao = exclusaoMostraPosicao();
    grade->setColumnHidden(1, !posicao);
    grade->setColumnWidth(2, posicao ? 260 : 300);
    // The waiter column shows only where the caller asks for it; the observation mark always.
    grade->setColumnHidden(6, !ExibirGarcom);
    grade->setColumnHidden(8, true); // the transfer note goes with the row, not shown
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setMinimumSize(720, 300);
    grade->selectRow(0);
    d.layoutCorpo()->addWidget(grade, 1);

    // Gives the launch number of the current row, or 0 when there is none. Launch numbers are
    // taken as positive, so the callers can use 0 as "nothing chosen".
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
        // The row is worked out before the refill, since removing the rows loses the current
        // index. It is clamped to the new size: with five rows and the last one (4) cancelled,
        // min(4, 3) selects row 3. With no current row, -1 becomes 0.
        const int linha = std::max(0, std::min(grade->currentIndex().row(), int(itens.size()) - 1));
        preencher(modelo, itens);
        grade->selectRow(linha);
    };
    const auto excluir = [&] {
        const int numero = atual();
        // The list is read again only when ExcluirItem reports success; a refused cancellation
        // leaves the grid and its selection as they were.
        if (numero > 0 && exclusao.ExcluirItem(numero))
            recarregar();
    };
    const auto excluirTodos = [&] {
        if (exclusao.ExcluirTodos())
            recarregar();
    };
    const auto observacaoCodificada = [&] {
        // The observation dialog is given no launch number, so the cursor of cdsVendaItem is put
        // on the chosen item first. The reload afterwards does not depend on the dialog's answer
        // and refreshes the "Obs?" mark.
        if (MDVenda->cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {atual()}))
            (void)TfrmObsItem::ExibirForm(false);
        recarregar();
    };
    const auto observacaoDigitada = [&] {
        ClientDataSet &it = MDVenda->cdsVendaItem;
        if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {atual()}))
            return;
        // The editor starts from the text already stored and changes this local copy. When it
        // returns false the copy is dropped and the item keeps its text.
        QString obs = it.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString();
        if (!TfrmObservacao::ExibirForm(obs))
            return;
        // The grid has not been refilled yet, so atual() still names the item located above.
        // Reloading before this call could make it name another one.
        gravarDigitadaExclusao(atual(), obs);
        recarregar();
    };
    QObject::connect(grade, &QTableView::doubleClicked, &d, [&] { excluir(); });
    d.botao(QStringLiteral("Excluir item [ENTER]"), excluir)->setObjectName(QStringLiteral("btnExcluir"));
    d.botao(QStringLiteral("Excluir todos itens [F4]"), excluirTodos)->setObjectName(QStringLiteral("btnExcluirTodos"));
    d.botao(QStringLiteral("Observação [F6]"), observacaoCodificada);
    d.botao(QStringLiteral("Obs. personalizada [*]"), observacaoDigitada);
    d.botao(QStringLiteral("Fechar [ESC]"), [&d] { d.reject(); });
    d.aoConfirmar = excluir;
    // Leaving after a cancellation accepts the dialog, otherwise it rejects it. The value returned
    // to the caller does not depend on this, as it comes from bExcluiuItem.
    d.aoCancelar = [&] {
        if (exclusao.bExcluiuItem)
            d.accept();
        else
            d.reject();
    };
    // Same actions as the buttons. The asterisk is matched by its text and not by a key code, so
    // it works from the main keys and from the keypad alike. Other keys return false.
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

    // The caller's list is replaced, not appended to. With no launched item the function has
    // already returned and the list is untouched. Concluir runs however the dialog was closed,
    // even when nothing was cancelled.
    ItensExcluidos = exclusao.ItensExcluidos;
    exclusao.Concluir(VEN_CONTROLE);
    return exclusao.bExcluiuItem;
}

// Follows the same sequence as the keyboard dialog but with its own lambdas, so a change to the
// rules of one usually has to be made in the other too. It gives back no receipt lines; it removes
// the cancelled launches from cdsCupom instead.
bool TfrmTouchExcItem::ExibirForm(int VEN_CONTROLE, bool ExibirGarcom, bool SistemaFiscal, bool TerminalGarcom,
                                  ClientDataSet *cdsCupom)
{
    Q_UNUSED(TerminalGarcom);
    std::vector<ItemExclusao> itens = ExclusaoItem::Itens();
    if (itens.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    // The caller's list wins; the counter's is the fallback. The pointer can still be null when
    // mdBalcao does not exist, which is why it is tested again before the rows are removed.
    if (!cdsCupom && mdBalcao)
        cdsCupom = &mdBalcao->cdsCupom;
    ExclusaoItem exclusao(SistemaFiscal, true);
    DialogoVenda d(QStringLiteral("Exclusão de lançamento"));
    d.setObjectName(QStringLiteral("frmTouchExcItem"));
    molduraExclusao(d);
    const bool posicao = exclusaoMostraPosicao();
    auto *modelo = new QStandardItemModel(0, 9, &d);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Lançto."), QStringLiteral("Pos."), QStringLiteral("Produto"),
                                       QStringLiteral("Vlr. Unit."), QStringLiteral("Qtde."), QStringLiteral("Subtotal"),
                                       QStringLiteral("Garçom"), QString(), QString()});
    // Refills through the shared function, then replaces the "SIM" of column 7 with a full phrase,
    // because that column has no caption here. Row r of the model matches lista[r], as preencher
    // appends in list order.
    const auto preencherTouch = [modelo](const std::vector<ItemExclusao> &lista) {
        preencher(modelo, lista);
        for (int r = 0; r < modelo->rowCount(); ++r)
            modelo->item(r, 7)->setText(lista[size_t(r)].Observacao ? QStringLiteral("(Item possui observação)") : QString());
    };
    preencherTouch(itens);
    auto *linha = new QHBoxLayout;
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("dbcgExcluir"));
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(34);
    grade->setColumnHidden(1, !posicao);
    grade->setColumnWidth(2, posicao ? 260 : 300);
    grade->setColumnHidden(6, !ExibirGarcom);
    // The row ends with its transfer note; in homologation the note comes in front of the rest.
    if (MDConfigFiscal->gb_SISTHMLG)
        grade->horizontalHeader()->moveSection(8, 0);
    // moveSection changes only the visual order. Logical indexes stay as they were, so column 7
    // still holds the observation phrase and column 8 the note, wherever they are shown. The
    // stretch goes to whichever visible section ends up last on screen.
    grade->horizontalHeader()->setStretchLastSection(true);
    // 34 is the row height set above, and 30 is left for the header: 12 * 34 + 30 = 438 pixels.
    grade->setMinimumSize(760, 12 * 34 + 30); // twelve rows a page
    grade->selectRow(0);
    linha->addWidget(grade, 1);
    // Page up and down beside the list, each half its height.
    auto *paginas = new QVBoxLayout;
    // sentido is the direction, -1 for up and 1 for down. The click handler copies it into s,
    // since it runs long after the loop variable is gone.
    for (const auto &[nome, sentido] : {std::pair{"btnPaginaAcima", -1}, std::pair{"btnPaginaAbaixo", 1}}) {
        auto *b = new QPushButton(sentido < 0 ? QStringLiteral("▲") : QStringLiteral("▼"), d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(60);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        QObject::connect(b, &QPushButton::clicked, grade, [grade, s = sentido] {
            QScrollBar *barra = grade->verticalScrollBar();
            // Moves by one visible page and by at least 1, even if the page step is 0. The scroll
            // bar clamps the result: going up from 5 with a step of 12 asks for -7 and stops at 0.
            barra->setValue(barra->value() + s * qMax(1, barra->pageStep()));
        });
        paginas->addWidget(b, 1);
    }
    linha->addLayout(paginas);
    d.layoutCorpo()->addLayout(linha, 1);

    const auto atual = [grade, modelo] {
        const QModelIndex i = grade->currentIndex();
        return i.isValid() ? modelo->item(i.row(), 0)->data(Qt::UserRole).toInt() : 0;
    };
    const auto recarregar = [&] {
        itens = ExclusaoItem::Itens();
        if (itens.empty()) {
            d.accept();
            return;
        }
        // As in the keyboard dialog, the row is kept by position and clamped before the refill
        // destroys the current index.
        const int r = std::max(0, std::min(grade->currentIndex().row(), int(itens.size()) - 1));
        preencherTouch(itens);
        grade->selectRow(r);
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
            (void)TfrmTouchObsItem::ExibirForm(cdsCupom, false, false, false);
        recarregar();
    };
    const auto observacaoDigitada = [&] {
        // The number is read once and reused for the lookup, the description and the write, so all
        // three refer to the same item.
        const int numero = atual();
        ClientDataSet &it = MDVenda->cdsVendaItem;
        if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
            return;
        QString obs = it.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString();
        const int produto = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        QString descricao;
        // The description comes from the snapshot, which already has product and level joined as
        // the grid shows them. It stays blank if the number is not in it.
        for (const ItemExclusao &i : itens)
            if (i.VIT_NUMLANCTO == numero)
                descricao = i.ProdutoNivel;
        if (!TfrmTouchObservacao::ExibirForm(produto, descricao, obs))
            return;
        gravarDigitadaExclusao(numero, obs);
        recarregar();
    };
    // A tap on a row cancels it (and its group).
    QObject::connect(grade, &QTableView::clicked, &d, [&] { excluir(); });
    // A waiter terminal shows the captions of its keys; the keys that act are the same.
    const bool garcom = MDIdentity->bPDV_TERMINALGARCOM;
    d.botao(garcom ? QStringLiteral("Exc Selecionado (F6)") : QStringLiteral("Excluir Selecionado"), excluir)
        ->setObjectName(QStringLiteral("btnExcluir"));
    d.botao(garcom ? QStringLiteral("Excluir Todos (F4)") : QStringLiteral("Excluir Todos"), excluirTodos)
        ->setObjectName(QStringLiteral("btnExcluirTodos"));
    d.botao(garcom ? QStringLiteral("Obs Personalizada (*)") : QStringLiteral("Obs. Personalizada"), observacaoCodificada)
        ->setObjectName(QStringLiteral("btnObsPersonalizada"));
    d.botao(garcom ? QStringLiteral("Observação (F6)") : QStringLiteral("Observação Personalizada"), observacaoDigitada)
        ->setObjectName(QStringLiteral("btnObservacao"));
    d.botao(garcom ? QStringLiteral("Fechar (F5)") : QStringLiteral("Fechar"), [&] {
         if (exclusao.bExcluiuItem)
             d.accept();
         else
             d.reject();
     })->setObjectName(QStringLiteral("btnFechar"));
    d.aoConfirmar = excluir;
    d.aoCancelar = [&] {
        if (exclusao.bExcluiuItem)
            d.accept();
        else
            d.reject();
    };
    // F6 opens the typed observation here and the asterisk the coded one, the reverse of the
    // keyboard dialog.
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_F4)
            excluirTodos();
        else if (key == Qt::Key_F6)
            observacaoDigitada();
        else if (texto == QLatin1String("*"))
            observacaoCodificada();
        else
            return false;
        return true;
    };
    grade->setFocus();
    (void)d.exec();

    // The screen's list drops the cancelled launches.
    if (cdsCupom && cdsCupom->Active())
        for (const QString &n : exclusao.Producao)
            while (cdsCupom->Locate(QStringLiteral("VIT_NUMLANCTO"), {n.toInt()}))
                cdsCupom->Delete();
    // By now the receipt list has lost its rows. The loop above repeats Locate and Delete until
    // Locate fails, so a launch with several receipt rows loses them all. A closed or absent list
    // is skipped, and Concluir still runs.
    exclusao.Concluir(VEN_CONTROLE);
    return exclusao.bExcluiuItem;
}
