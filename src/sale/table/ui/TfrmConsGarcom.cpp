/*
 * Lists the active waiters in a full-screen dialog and hands back the code of the one picked. The
 * waiters are read once, before the window is built, and the search only moves the current row
 * without hiding names. Confirming and double-clicking both end in the same escolher step, which
 * takes the code from the vector at the current row.
 */
#include "sale/table/ui/TfrmConsGarcom.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/Garcons.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

bool TfrmConsGarcom::ExibirForm(int &FUN_CODIGO, int TipoVenda)
{
    // Cleared first, so the early returns below also leave 0 in the caller's variable.
    FUN_CODIGO = 0;
    const std::optional<std::vector<Garcons::Garcom>> garcons = Garcons::GarconsAtivos();
    if (!garcons)
        return false; // told by the database layer
    if (garcons->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há nenhum garçom cadastrado."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Consulta de garçom"));
    d.setObjectName(QStringLiteral("frmConsGarcom"));
    // The whole screen: the title bar naming the sale type (1 to 4), its clock every 30 seconds,
    // the footer.
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{
        .tipoVenda = TipoVenda >= 1 && TipoVenda <= 4 ? TipoVenda : 0, .corpoInteiro = true, .relogioSegundos = 30});
    auto *edPesquisa = new QLineEdit(d.corpo());
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setMaxLength(40);
    d.layoutCorpo()->addWidget(edPesquisa);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Nome"), d.corpo()));
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstGarcons"));
    // List rows follow the vector's order, and escolher uses the row as an index into it; sorting
    // or filtering the list alone would return another waiter's code.
    for (const Garcons::Garcom &g : *garcons)
        lista->addItem(g.FUN_NOME);
    lista->setCurrentRow(0);
    d.layoutCorpo()->addWidget(lista);
    // Each typed name moves to the first waiter whose name starts with it; no match stays put.
    QObject::connect(edPesquisa, &QLineEdit::textChanged, edPesquisa, [&](const QString &t) {
        // setText calls this handler again with the upper-case text, which no longer differs, so
        // the nesting stops after one level.
        if (t != t.toUpper())
            edPesquisa->setText(t.toUpper());
        if (t.trimmed().isEmpty())
            return;
        if (const int i = Garcons::PosicaoPorNome(*garcons, t); i >= 0)
            lista->setCurrentRow(i);
    });
    auto escolher = [&] {
        if (lista->currentRow() < 0)
            return;
        FUN_CODIGO = (*garcons)[size_t(lista->currentRow())].FUN_CODIGO;
        d.accept();
    };
    QObject::connect(lista, &QListWidget::itemDoubleClicked, lista, [&](QListWidgetItem *) { escolher(); });
    d.aoConfirmar = escolher;
    d.aoTecla = [&](int key, const QString &) {
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        // Clamped to the ends: with 5 names, Down on row 4 stays at 4 and Up on row 0 stays at 0.
        // The list cannot be empty here, so the upper bound is never below zero.
        lista->setCurrentRow(qBound(0, lista->currentRow() + (key == Qt::Key_Down ? 1 : -1), lista->count() - 1));
        return true;
    };
    d.botao(QStringLiteral("&Fechar [ESC]"), [&d] { d.reject(); });
    edPesquisa->setFocus();
    // Any end other than acceptance gives false and code 0.
    if (d.execSobreFundo() != QDialog::Accepted) {
        FUN_CODIGO = 0;
        return false;
    }
    return true;
}
