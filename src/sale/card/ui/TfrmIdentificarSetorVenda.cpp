/*
 * Lists the current store's sales sectors by name and returns the SET_TVS value of the one picked.
 * The query runs before the dialog is built, so a failure or an empty table ends the call without
 * a screen. A click, Enter and the confirm button share one path, and SET_TVS is written only
 * after the dialog was accepted.
 */
#include "sale/card/ui/TfrmIdentificarSetorVenda.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "kit/DialogoVenda.h"
#include "sale/card/ui/PecasCartao.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

bool TfrmIdentificarSetorVenda::ExibirForm(int &SET_TVS)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT SET_CODIGO, SET_NOME, SET_TVS FROM CADSETORVENDA WHERE LOJ_CODIGO = :LOJ "
                                             "ORDER BY SET_NOME"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false; // told by the database layer
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há Setor de Venda cadastrado."));
        return false;
    }
    // Holds the SET_TVS value of each list row at the same position. Both are filled in the same
    // loop, so the list must not be sorted or filtered afterwards.
    std::vector<int> codigos;
    DialogoVenda d(QStringLiteral("Setor de Venda"));
    d.setObjectName(QStringLiteral("frmIdentificarSetorVenda"));
    d.telaCheiaVenda({.fechar = true, .corpoInteiro = true, .relogioSegundos = 30});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o setor de venda:"), d.corpo()));
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("dbcgSetorVenda"));
    QFont f = lista->font();
    f.setPointSize(14);
    lista->setFont(f);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        lista->addItem(ds->FieldByName(QStringLiteral("SET_NOME")).asString());
        codigos.push_back(int(ds->FieldByName(QStringLiteral("SET_TVS")).asInteger()));
    }
    // Starts on the first sector, so Enter can confirm at once.
    lista->setCurrentRow(0);
    PecasCartao::GradeComPaginas(d.layoutCorpo(), lista, "btnPaginaAcima", "btnPaginaAbaixo");
    auto confirmar = [&] {
        // Accepting needs a current row, because its number becomes the index into codigos below.
        if (lista->currentRow() >= 0)
            d.accept();
    };
    QObject::connect(lista, &QListWidget::itemClicked, &d, [&] { confirmar(); });
    d.aoConfirmar = confirmar;
    d.botao(QStringLiteral("Cancela&r [ESC]"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    d.botao(QStringLiteral("&Confirmar [ENTER]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    lista->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    SET_TVS = codigos[size_t(lista->currentRow())];
    return true;
}
