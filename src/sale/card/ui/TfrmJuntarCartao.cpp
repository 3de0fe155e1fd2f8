/*
 * Both joins, keyboard and touch, run through one modal dialog built here, with a flag choosing
 * captions, layout and input handling. One JuncaoCartao object holds the list of cards for the
 * life of the dialog, and the grid is redrawn from it after an add or remove, so a row number is
 * also a position in that list. Confirming calls Juntar, and what it reports decides whether the
 * dialog closes as joined, closes because the main card was let go, or stays open.
 */
#include "sale/card/ui/TfrmJuntarCartao.h"

#include "core/settings/TMDConfigFiscal.h"
#include "sale/card/JuncaoCartao.h"
#include "sale/card/TmdCartao.h"
#include "kit/DialogoVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/card/ui/PecasCartao.h"
#include "sale/model/TiposVenda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// Returns a new item that nothing owns yet; the grid takes ownership when the caller passes it to
// setItem.
QTableWidgetItem *valorListaJuncao(Currency v)
{
    auto *i = new QTableWidgetItem(v.format(QStringLiteral("###,###,##0.00")).trimmed());
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The two screens differ in their title, the dialogs the card module asks through (by the sale
// mode), Esc (the keyboard one only) and the receipt lines under each moved item.
bool exibirJuncao(bool touch, QStringList &memCupomVenda, const QString &Cartao, bool *liberado)
{
    // Cleared before anything else, so a caller that reuses its variable does not read an earlier
    // result. The pointer may be null, hence the test here and again where it is set.
    if (liberado)
        *liberado = false;
    // Declared before the dialog and therefore destroyed after it, since the dialog's handlers
    // refer to it.
    JuncaoCartao juncao(TmdCartao::criar(), Cartao, touch ? QStringLiteral("TS") : QStringLiteral("D"));
    DialogoVenda d(touch ? QStringLiteral("Junção de cartão")
                         : MDConfigFiscal->gb_SISTHMLG ? QStringLiteral("Transferência de Cartão") : QStringLiteral("Junção de Cartão"));
    d.setObjectName(touch ? QStringLiteral("frmTouchJuntarCartao") : QStringLiteral("frmJuntarCartao"));
    if (touch) // the whole screen, with the card sales' title bar and clock and the footer
        d.telaCheiaVenda({.tipoVenda = tvCartao, .corpoInteiro = true});
    else
        d.resize(786, 274);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cartão"), d.corpo()));
    auto *edCartao = new QLineEdit(d.corpo());
    edCartao->setObjectName(QStringLiteral("edCartao"));
    edCartao->setMaxLength(15);
    edCartao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCartao));
    linha->addWidget(edCartao, 1);
    auto *btAdicionar = new QPushButton(touch ? QStringLiteral("Adicionar") : QStringLiteral("Adicionar >>"), d.corpo());
    btAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    auto *btRemover = new QPushButton(touch ? QStringLiteral("Remover") : QStringLiteral("<<  Remover"), d.corpo());
    btRemover->setObjectName(QStringLiteral("btnRemover"));
    for (QPushButton *b : {btAdicionar, btRemover}) {
        // Neither button becomes the default or takes the focus, so Enter keeps going to the card
        // field and a click does not pull the cursor out of it.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(b);
    }
    d.layoutCorpo()->addLayout(linha);
    auto *grade = new QTableWidget(0, 7, d.corpo());
    grade->setObjectName(QStringLiteral("dbgCartoes"));
    // The touch list names its first two columns in short.
    grade->setHorizontalHeaderLabels({touch ? QStringLiteral("Núm. do Cartão") : QStringLiteral("Cartão"),
                                      touch ? QStringLiteral("Tot. Prod.") : QStringLiteral("Tot. Produto"), QStringLiteral("Descto."),
                                      QStringLiteral("Tx. Serviço"), QStringLiteral("Consumação"), QStringLiteral("Portaria"),
                                      QStringLiteral("Subtotal")});
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without focus the grid still lets a row be selected with the mouse, while typed digits stay
    // with the card field.
    grade->setFocusPolicy(Qt::NoFocus);
    if (touch)
        PecasCartao::GradeComPaginas(d.layoutCorpo(), grade, "btnPaginaAcima", "btnPaginaAbaixo");
    else
        d.layoutCorpo()->addWidget(grade);

    // Redraws the whole grid from the list. Going from three cards to two, setRowCount drops the
    // third row and setItem replaces, and deletes, the items of the other two.
    const auto mostrar = [&] {
        const auto &cartoes = juncao.Cartoes();
        grade->setRowCount(int(cartoes.size()));
        for (size_t i = 0; i < cartoes.size(); ++i) {
            const JuncaoCartao::Linha &l = cartoes[i];
            grade->setItem(int(i), 0, new QTableWidgetItem(QString::number(l.CAR_CODIGO)));
            grade->setItem(int(i), 1, valorListaJuncao(l.TotBruto));
            grade->setItem(int(i), 2, valorListaJuncao(l.VlrDesctoSempre));
            grade->setItem(int(i), 3, valorListaJuncao(l.VCA_VLRTXSERV));
            grade->setItem(int(i), 4, valorListaJuncao(l.ConsumacaoReal));
            grade->setItem(int(i), 5, valorListaJuncao(l.VCA_VLRPORTARIA));
            grade->setItem(int(i), 6, valorListaJuncao(l.Subtotal()));
        }
        // Also runs after a refused add or a removal, so whatever was typed is discarded and the
        // field waits for the next card.
        edCartao->clear();
        edCartao->setFocus();
    };
    const auto adicionar = [&] {
        (void)juncao.Adicionar(edCartao->text()); // a refusal was told
        mostrar();
    };
    QObject::connect(btAdicionar, &QPushButton::clicked, &d, adicionar);
    QObject::connect(btRemover, &QPushButton::clicked, &d, [&] {
        // currentRow() is -1 when no row is current; converted to size_t that would become a huge
        // index, so it is tested first.
        if (grade->currentRow() >= 0)
            juncao.Remover(size_t(grade->currentRow()));
        mostrar();
    });
    if (touch) {
        // The keypad types the card (Enter adds it), and a touched row leaves the list on yes.
        d.tecladoNumerico(edCartao, [&] {
            if (!edCartao->text().trimmed().isEmpty())
                adicionar();
        });
        QObject::connect(grade, &QTableWidget::cellClicked, &d, [&](int linha, int) {
            // The range test comes before the question, so a row without a card asks nothing. The
            // redraw below happens on either answer and brings the focus back to the card field.
            if (linha >= 0 && size_t(linha) < juncao.Cartoes().size() && Untfuncoes::Confirmar(QStringLiteral("Remover cartão da lista?"), false, 2))
                juncao.Remover(size_t(linha));
            mostrar();
        });
    }
    bool juntou = false;
    // Three outcomes: joined, which accepts; main card let go, which reports through *liberado and
    // closes with a false result; anything else, which leaves the dialog open with its list so the
    // operator can change it and try again.
    const auto confirmar = [&] {
        if (juncao.Juntar(memCupomVenda)) {
            juntou = true;
            d.accept();
            return;
        }
        if (juncao.CartaoLiberado()) {
            if (liberado)
                *liberado = true;
            d.reject();
            return;
        }
        edCartao->setFocus();
    };
    // Enter only adds the typed card and ignores an empty field; the join itself needs F5 or the
    // confirm button.
    d.aoConfirmar = [&] {
        if (!edCartao->text().trimmed().isEmpty())
            adicionar();
    };
    // F5 is taken out first, and other keys go on to the digits handler of the card field.
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_F5) {
            confirmar();
            return true;
        }
        return DialogoVenda::soDigitos(edCartao)(key, texto);
    };
    d.botao(touch ? QStringLiteral("Confirmar") : QStringLiteral("Confirmar [F5]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    if (touch)
        d.aoCancelar = [] {};
    d.botao(touch ? QStringLiteral("Cancelar") : QStringLiteral("Cancelar [ESC]"), [&d] { d.reject(); })
        ->setObjectName(QStringLiteral("btnCancelar"));
    edCartao->setFocus();
    d.execSobreFundo();
    // The result comes from the flag and not from how the dialog closed, so it is true only after
    // Juntar succeeded.
    return juntou;
}

} // namespace

bool TfrmJuntarCartao::ExibirForm(QStringList &memCupomVenda, const QString &Cartao, bool *liberado)
{
    return exibirJuncao(false, memCupomVenda, Cartao, liberado);
}

bool TfrmTouchJuntarCartao::ExibirForm(const QString &Cartao, bool *liberado)
{
    // Juntar needs a list to write the receipt lines to; here it is a local one, dropped on
    // return.
    QStringList semTexto;
    return exibirJuncao(true, semTexto, Cartao, liberado);
}
