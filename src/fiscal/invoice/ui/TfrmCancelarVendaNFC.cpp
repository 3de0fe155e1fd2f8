/*
 * Lists the NFC-e / S@T sales that can be cancelled and cancels the one picked, staying open for
 * further ones until none is left, a reload fails or the user leaves. Table rows and entries of
 * lista run in step: the confirm action uses the current row as an index into lista, then reloads
 * both. CancelamentoVendaNFC does the listing and the cancellation, and is handed the
 * authorization prompt as a callback.
 */
#include "fiscal/invoice/ui/TfrmCancelarVendaNFC.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "kit/access/TfrmAutorizar.h"
#include "kit/DialogoVenda.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Row r shows entry r of the list, which the confirm action relies on, so the table must not be
// sorted on its own. It can be called again to refill: setRowCount drops surplus rows and setItem
// deletes the item it replaces. An invalid date gives an empty cell.
void preencher(QTableWidget *grade, const QList<CancelamentoVendaNFC::VendaNFC> &lista)
{
    grade->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        const CancelamentoVendaNFC::VendaNFC &v = lista.at(r);
        const QStringList t = {QString::number(v.NUM_CUMP), QString::number(v.VNE_NUMERO),
                               v.DATAENVIO.date().isValid() ? v.DATAENVIO.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(),
                               v.VEN_VLRTOTAL.format(QStringLiteral("###,##0.00")), CancelamentoVendaNFC::SerieNaLista(v.VNE_SERIE),
                               v.TIPODOCUMENTO};
        for (int c = 0; c < t.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
    if (!lista.isEmpty())
        grade->setCurrentCell(0, 0);
}

} // namespace

// True means the screen was shown, even if nothing was cancelled; false means the list could not
// be read or was empty.
bool TfrmCancelarVendaNFC::ExibirForm(int TipoVenda)
{
    TMDCore &md = ModuloAtual();
    QList<CancelamentoVendaNFC::VendaNFC> lista;
    if (!CancelamentoVendaNFC::Listar(md, TipoVenda, lista))
        return false; // told by the database part
    if (lista.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem vendas para cancelar."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Cancelamento de Venda NFC-e / S@T"));
    d.setObjectName(QStringLiteral("frmCancelarVendaNFC"));
    // Only the screen settings get the narrowed value: 3 stays 3 and 7 becomes 0, while Listar and
    // Confirmar receive TipoVenda unchanged.
    d.telaCheiaVenda({.tipoVenda = TipoVenda >= 1 && TipoVenda <= 5 ? TipoVenda : 0, .corpoInteiro = true, .relogioSegundos = 30});
    auto *grade = new QTableWidget(0, 6, d.corpo());
    grade->setObjectName(QStringLiteral("grdVendas"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Controle"), QStringLiteral("Nº Nota"), QStringLiteral("Data Emissão"),
                                      QStringLiteral("Valor Total"), QStringLiteral("Série NFC-e / S@T"), QStringLiteral("Documento")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setMinimumSize(760, 360);
    d.layoutCorpo()->addWidget(grade);
    preencher(grade, lista);
    grade->resizeColumnsToContents();

    auto *linha = d.linhaBotoes();
    (void)linha;
    // Both buttons move eight rows and stop at the ends: up from row 5 gives max(0, -3) = 0, and
    // down from row 15 of 20 gives min(19, 23) = 19.
    d.botao(QStringLiteral("▲"), [grade] { grade->setCurrentCell(qMax(0, grade->currentRow() - 8), 0); })->setObjectName(QStringLiteral("btnPgUp"));
    d.botao(QStringLiteral("▼"), [grade] { grade->setCurrentCell(qMin(grade->rowCount() - 1, grade->currentRow() + 8), 0); })
        ->setObjectName(QStringLiteral("btnPgDn"));
    // Capturing by reference works because the dialog runs and closes inside this function, while
    // md, lista and d still exist. The row test covers a table with no current cell, where
    // currentRow() is -1.
    auto confirmar = [&] {
        const int r = grade->currentRow();
        if (r < 0 || r >= lista.size())
            return;
        const bool cancelou = CancelamentoVendaNFC::Confirmar(md, lista.at(r), TipoVenda, [](QString &usuario) {
            return TfrmTouchAutorizar::ExibirForm(usuario, QString());
        });
        if (!cancelou)
            return; // the screen stays on its list
        if (!CancelamentoVendaNFC::Listar(md, TipoVenda, lista) || lista.isEmpty()) {
            d.accept();
            return;
        }
        preencher(grade, lista);
    };
    QPushButton *btConfirmar = d.botao(QStringLiteral("&Confirmar [ENTER]"), confirmar);
    btConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    DialogoMendro::estiloBotaoPrincipal(btConfirmar);
    d.botao(QStringLiteral("Cancela&r [ESC]"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    // Shares the button's action, so both ways of confirming go through the same checks and
    // reload.
    d.aoConfirmar = confirmar;
    grade->setFocus();
    (void)d.execSobreFundo();
    // Runs however the dialog was closed; the early returns above leave before reaching it.
    Nfce::TMDNFe::Liberar();
    return true;
}
