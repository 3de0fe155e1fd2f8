/*
 * Runs a modal dialog with two stacked pages that ends in a printer serial and a COO. The first
 * page takes a terminal and the typed COO, and RegrasManual::BuscarCupom decides what follows: one
 * match goes straight to the confirmation question, several open the second page to pick the
 * printer, and anything else returns to the COO field. Both pages end in the same vincular step,
 * which alone accepts the dialog. The results stay in locals until exec() returns Accepted, so the
 * caller's strings change only then.
 */
#include "sale/manual/ui/TfrmTouchIdentificaCupom.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "sale/manual/RegrasManual.h"
#include "sale/manual/TmdManual.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

bool TfrmTouchIdentificaCupom::ExibirForm(QString &VEN_NUMSERIE, QString &VEN_COO)
{
    TmdManual &manual = TmdManual::criar();
    DialogoVenda d(QStringLiteral("Identificação de Cupom Fiscal"));
    d.setObjectName(QStringLiteral("frmTouchIdentificaCupom"));
    // the sale screens' frame: the manual invoice's title bar with its clock, the footer with the
    // fiscal menu; the dialog itself keeps 800 x 600 (set below)
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 5, .corpoInteiro = true, .relogioSegundos = 30});
    auto *paginas = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(paginas);

    // The terminal panel: the store's terminals and the coupon's COO.
    auto *pnlPDV = new QWidget(paginas);
    auto *v = new QVBoxLayout(pnlPDV);
    v->addWidget(new QLabel(QStringLiteral("Esta Nota está com valor zerado. Para finalizá-la desta forma é necessário vincular um \r\n"
                                           "cupom fiscal à ela. Clique em cancelar para voltar à tela anterior."),
                            pnlPDV));
    v->addWidget(new QLabel(QStringLiteral("PDV de Fechamento"), pnlPDV));
    auto *dbcgPDV = new QListWidget(pnlPDV);
    dbcgPDV->setObjectName(QStringLiteral("dbcgPDV"));
    DataSetPtr ds;
    // When the query does not return rsOk the list simply stays empty and the dialog still opens;
    // confirmar then searches with terminal code 0.
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_CODIGO, PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ ORDER BY PDV_CODIGO"), ds,
                              TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto *item = new QListWidgetItem(ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString(), dbcgPDV);
            // The list shows only the description, so the terminal's code travels in UserRole,
            // from where confirmar reads it back.
            item->setData(Qt::UserRole, int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()));
        }
    if (dbcgPDV->count() > 0)
        dbcgPDV->setCurrentRow(0);
    v->addWidget(dbcgPDV);
    v->addWidget(new QLabel(QStringLiteral("COO do Cupom"), pnlPDV));
    auto *edtCOO = new QLineEdit(pnlPDV);
    edtCOO->setObjectName(QStringLiteral("edtCOO"));
    edtCOO->setMaxLength(6);
    edtCOO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCOO));
    v->addWidget(edtCOO);
    paginas->addWidget(pnlPDV);

    // The printer panel: the COO was closed on several printers of that terminal.
    auto *pnlECF = new QWidget(paginas);
    auto *ve = new QVBoxLayout(pnlECF);
    ve->addWidget(new QLabel(QStringLiteral("O COO digitado foi finalizado mais de uma vez no PDV selecionado. Selecione o ECF em \r\n"
                                            "que o Cupom Fiscal digitado foi impresso."),
                             pnlECF));
    ve->addWidget(new QLabel(QStringLiteral("Número de série do ECF"), pnlECF));
    auto *dbcgECF = new QListWidget(pnlECF);
    dbcgECF->setObjectName(QStringLiteral("dbcgECF"));
    ve->addWidget(dbcgECF);
    paginas->addWidget(pnlECF);

    QString serie, coo;
    // Last step of both pages. Answering no stores nothing and leaves the dialog open on the page
    // it was on.
    const auto vincular = [&](const QString &s, const QString &c) {
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o vínculo do Cupom Fiscal selecionado a esta Nota ?")))
            return;
        serie = s;
        coo = c;
        d.accept();
    };
    // The COO as BuscarCupom returned it, kept for the second page so that the printer chosen
    // there is paired with the coupon that was searched.
    QString cooBuscado;
    // One handler serves the button, the keypad, Enter and the click on a printer; the page index
    // tells which step is being confirmed. It holds references to locals of this function, which
    // is valid because exec() blocks here until the dialog ends.
    const auto confirmar = [&] {
        if (paginas->currentIndex() == 1) {
            QListWidgetItem *item = dbcgECF->currentItem();
            // With no printer selected, or with one for which CupomVinculadoNF answers true, the
            // page stays open for another choice.
            if (!item || manual.CupomVinculadoNF(item->text(), cooBuscado, true))
                return;
            vincular(item->text(), cooBuscado);
            return;
        }
        const QListWidgetItem *pdv = dbcgPDV->currentItem();
        const RegrasManual::CupomEncontrado r =
            RegrasManual::BuscarCupom(manual, pdv ? pdv->data(Qt::UserRole).toInt() : 0, edtCOO->text());
        if (r.situacao == RegrasManual::CupomEncontrado::Situacao::Escolhido) {
            vincular(r.serie, r.coo);
        } else if (r.situacao == RegrasManual::CupomEncontrado::Situacao::Escolher) {
            cooBuscado = r.coo;
            dbcgECF->clear();
            dbcgECF->addItems(r.series);
            // Preselecting the first printer lets Enter confirm without a click, since confirmar
            // needs a current item.
            dbcgECF->setCurrentRow(0);
            paginas->setCurrentIndex(1);
            dbcgECF->setFocus();
        } else {
            edtCOO->setFocus();
        }
    };
    QObject::connect(dbcgPDV, &QListWidget::itemClicked, edtCOO, [edtCOO] { edtCOO->setFocus(); });
    QObject::connect(dbcgECF, &QListWidget::itemClicked, &d, [confirmar] { confirmar(); });
    d.layoutCorpo()->addWidget(d.tecladoNumerico(edtCOO, confirmar));
    // Enter on the terminal list moves on to the COO; elsewhere it confirms.
    d.aoConfirmar = [&] {
        if (d.focusWidget() == dbcgPDV) {
            edtCOO->setFocus();
            return;
        }
        confirmar();
    };
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    // The window state is reset before the resize, so that the fixed size applies after the
    // full-screen frame set up above.
    d.setWindowState(Qt::WindowNoState);
    d.resize(800, 600);
    edtCOO->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    VEN_NUMSERIE = serie;
    VEN_COO = coo;
    return true;
}
