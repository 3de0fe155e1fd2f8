/*
 * Runs a full-screen dialog of three stacked panels: credit value, payment method with its amount,
 * and reversal of earlier credits. CreditoMesa holds the totals, the methods and the checks; the
 * panels pass it the text of their fields and show what it answers. The value panel is the hub:
 * confirming it leads to payment, its reversal button leads to the grid, and cancelling either of
 * those returns to it. Reversals act at once, while a new credit is made only by the final
 * confirmation, so closing can still report a change.
 */
#include "sale/finalize/ui/TfrmTouchCredito.h"

#include "sale/finalize/CreditoMesa.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/ui/ModeloCreditos.h"
#include "kit/DialogoVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
} // namespace

bool TfrmTouchCredito::ExibirForm(Currency VEN_VLRTOTAL, Currency &TotalCredito)
{
    CreditoMesa regras(VEN_VLRTOTAL, TotalCredito, true);
    // The rules may refuse to start, and then no dialog is built.
    if (!regras.Abrir())
        return false;

    DialogoVenda d(QStringLiteral("Crédito"));
    d.setObjectName(QStringLiteral("frmTouchCredito"));
    d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(), .relogioSegundos = 30});
    auto *pilha = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(pilha);
    // Labels are stored three per panel in the order total, credit, balance. Two panels call
    // totais, giving six labels, and mostrarTotais walks them in steps of three, so index 4 is the
    // payment panel's credit total. A new caption needs that step changed too.
    std::vector<QLabel *> rotulosTotais;
    auto totais = [&](QWidget *pai, QVBoxLayout *l) {
        auto *f = new QFormLayout;
        for (const char *legenda : {"Valor Total", "Total de Crédito", "Saldo Devedor"}) {
            auto *r = new QLabel(pai);
            r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rotulosTotais.push_back(r);
            f->addRow(QString::fromUtf8(legenda), r);
        }
        l->addLayout(f);
    };
    auto mostrarTotais = [&] {
        for (size_t i = 0; i < rotulosTotais.size(); i += 3) {
            rotulosTotais[i]->setText(regras.total().format(kMascaraCredito));
            rotulosTotais[i + 1]->setText(regras.totalCredito().format(kMascaraCredito));
            rotulosTotais[i + 2]->setText(regras.saldoDevedor().format(kMascaraCredito));
        }
    };
    // Each panel's keypad is named by its prefix ("tecla_", "teclaPagto_").
    auto teclado = [](QWidget *pai, QLayout *l, const QString &prefixo, std::function<void(const QString &)> acao) {
        auto *w = new QWidget(pai);
        auto *g = new QGridLayout(w);
        int i = 0;
        // The grid has three keys a row: backspace, at index 11, lands in row 3, column 2, and
        // "Enter", at index 13, in row 4, column 1. The handler receives the raw key text, so
        // backspace arrives as "\b" although the button shows an arrow and is named "apagar".
        for (const char *t : {"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}) {
            const QString k = QString::fromLatin1(t);
            auto *b = new QPushButton(k == QLatin1String("\b") ? QStringLiteral("←") : k, w);
            b->setObjectName(prefixo + (k == QLatin1String("\b") ? QStringLiteral("apagar") : k));
            // Taking the focus would make the line edit drop its selection before the handler
            // runs, and the payment keypad needs to know whether the whole amount is selected.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(56, 48);
            QObject::connect(b, &QPushButton::clicked, b, [acao, k] { acao(k); });
            g->addWidget(b, i / 3, i % 3);
            ++i;
        }
        l->addWidget(w);
    };
    auto botao = [](QWidget *pai, QLayout *l, const QString &t, const char *nome, std::function<void()> f) {
        auto *b = new QPushButton(t, pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(48);
        QObject::connect(b, &QPushButton::clicked, b, [f] { f(); });
        l->addWidget(b);
        return b;
    };

    // Credit-value panel.
    auto *pValor = new QWidget(pilha);
    auto *lv = new QVBoxLayout(pValor);
    totais(pValor, lv);
    lv->addWidget(new QLabel(QStringLiteral("Informe o valor do crédito:"), pValor));
    auto *edCredito = new QLineEdit(pValor);
    edCredito->setObjectName(QStringLiteral("edValorCredito"));
    edCredito->setMaxLength(12);
    lv->addWidget(edCredito);
    pilha->addWidget(pValor);

    // Payment panel.
    auto *pPagto = new QWidget(pilha);
    auto *lp = new QVBoxLayout(pPagto);
    totais(pPagto, lp);
    lp->addWidget(new QLabel(QStringLiteral("Selecione a Forma de pagamento do crédito:"), pPagto));
    QStringList nomes;
    for (const CreditoMesa::Finalizador &f : regras.finalizadores())
        nomes << f.FIN_NOME;
    // The names are loaded in the order of regras.finalizadores(), so a row number of the list is
    // also the index of its method. The view does not own this model, which has to live until the
    // dialog has ended.
    QStringListModel modeloFins(nomes);
    auto *lista = new QListView(pPagto);
    lista->setObjectName(QStringLiteral("lstFinalizadores"));
    lista->setModel(&modeloFins);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *linhaLista = new QHBoxLayout;
    linhaLista->addWidget(lista, 1);
    auto *paginas = new QVBoxLayout;
    linhaLista->addLayout(paginas);
    lp->addLayout(linhaLista);
    // Nine methods a page.
    botao(pPagto, paginas, QStringLiteral("▲"), "btnPaginaAnterior", [lista] {
        lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->value() - 9 * lista->sizeHintForRow(0));
    });
    botao(pPagto, paginas, QStringLiteral("▼"), "btnProximaPagina", [lista] {
        lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->value() + 9 * lista->sizeHintForRow(0));
    });
    auto *lbFin = new QLabel(pPagto);
    lbFin->setObjectName(QStringLiteral("lbFinalizador"));
    lp->addWidget(lbFin);
    auto *edValor = new QLineEdit(pPagto);
    edValor->setObjectName(QStringLiteral("edValorFinalizador"));
    edValor->setMaxLength(12);
    lp->addWidget(edValor);
    pilha->addWidget(pPagto);

    // Reversal panel.
    ModeloCreditos modelo(regras, false);
    auto *pEstorno = new QWidget(pilha);
    auto *le = new QVBoxLayout(pEstorno);
    le->addWidget(new QLabel(QStringLiteral("Selecione o crédito que desejar estornar:"), pEstorno));
    auto *grade = new QTableView(pEstorno);
    grade->setObjectName(QStringLiteral("grdEstorno"));
    grade->setModel(&modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    le->addWidget(grade);
    pilha->addWidget(pEstorno);

    // 0 means no method chosen yet; only a click on the list sets it, and it survives going back
    // to the value panel.
    int iFin_Codigo = 0;
    QString sFIN_NOME;
    bool confirmado = false;
    auto irValor = [&] {
        pilha->setCurrentWidget(pValor);
        edCredito->setFocus();
    };
    auto irPagamento = [&] {
        pilha->setCurrentWidget(pPagto);
        lista->setFocus();
    };
    // Both ways of confirming the payment end here. When the rules refuse, the fields are read
    // again only to place the focus on the first thing to correct: a credit that is unreadable or
    // not above zero goes back to the first panel, then comes a missing method, then the payment
    // amount.
    auto confirmar = [&] {
        if (regras.Confirmar(edCredito->text(), iFin_Codigo, edValor->text())) {
            confirmado = true;
            d.accept();
            return;
        }
        const EntradaValor::Leitura c = EntradaValor::Ler(edCredito->text());
        if (!c.ok || c.valor <= Currency())
            irValor();
        else if (iFin_Codigo == 0)
            lista->setFocus();
        else {
            edValor->setFocus();
            edValor->selectAll();
        }
    };
    // "Enter" of the credit value: on to the payment panel.
    auto avancar = [&] {
        // An empty, unreadable or non-positive payment amount is filled with the credit value, so
        // a credit of 50 proposes a payment of 50. An amount already above zero is kept, even when
        // the operator goes back and changes the credit.
        const EntradaValor::Leitura f = EntradaValor::Ler(edValor->text());
        if (!f.ok || f.valor <= Currency())
            edValor->setText(edCredito->text());
        if (!regras.ValidarValorCredito(edCredito->text())) {
            edCredito->setFocus();
            return;
        }
        irPagamento();
    };
    auto enterPagamento = [&] {
        // The method is checked before the amounts on the Enter path, so a missing one puts the
        // focus on the list at once.
        if (!regras.ValidarFinalizador(iFin_Codigo)) {
            lista->setFocus();
            return;
        }
        confirmar();
    };
    // Selecting the amount after the method is chosen lets the operator accept it with Enter or
    // type over it.
    QObject::connect(lista, &QListView::clicked, lista, [&](const QModelIndex &i) {
        const CreditoMesa::Finalizador &f = regras.finalizadores().at(size_t(i.row()));
        iFin_Codigo = f.FIN_CODIGO;
        sFIN_NOME = f.FIN_NOME;
        lbFin->setText(sFIN_NOME);
        edValor->setFocus();
        edValor->selectAll();
    });
    teclado(pValor, lv, QStringLiteral("tecla_"), [&](const QString &k) {
        if (k == QLatin1String("Enter"))
            return avancar();
        // The named keys are tested first because the last branch passes on only the first
        // character of the key: "Limpar" would reach it as "L".
        if (k == QLatin1String("Limpar"))
            edCredito->clear();
        else if (k == QLatin1String("\b"))
            DialogoVenda::apagarUltimo(edCredito);
        else
            edCredito->setText(EntradaValor::TeclaNumerica(edCredito->text(), k.at(0), false, edCredito->maxLength()));
        edCredito->setFocus();
    });
    teclado(pPagto, lp, QStringLiteral("teclaPagto_"), [&](const QString &k) {
        if (k == QLatin1String("Enter"))
            return enterPagamento();
        if (k == QLatin1String("Limpar"))
            edValor->clear();
        else if (k == QLatin1String("\b"))
            DialogoVenda::apagarUltimo(edValor);
        else
            edValor->setText(EntradaValor::TeclaNumerica(edValor->text(), k.at(0),
                                                         edValor->selectedText() == edValor->text() && !edValor->text().isEmpty(),
                                                         edValor->maxLength()));
        edValor->setFocus();
    });
    // The selected row is turned into its credit through the model, so the row must be read before
    // the reload. A refused reversal leaves the grid and the totals as they were.
    auto estornar = [&] {
        const QModelIndex i = grade->currentIndex();
        if (!i.isValid())
            return;
        if (regras.Estornar(modelo.controle(i.row()))) {
            modelo.recarregar();
            mostrarTotais();
            // With no credit left there is nothing to select, so the dialog returns to the value
            // panel.
            if (modelo.rowCount() == 0) {
                irValor();
                return;
            }
            // Keeps the selection near the reversed row: reversing row 2 of 3 leaves two rows, and
            // min(2, 1) selects row 1.
            grade->selectRow(std::min(i.row(), modelo.rowCount() - 1));
        }
    };
    // A click on a row goes straight to the reversal, with no need for the confirm button.
    QObject::connect(grade, &QTableView::clicked, grade, [&](const QModelIndex &) { estornar(); });

    auto *bv = new QHBoxLayout;
    lv->addLayout(bv);
    botao(pValor, bv, QStringLiteral("Cancelar"), "btnCancelar", [&] { d.reject(); });
    botao(pValor, bv, QStringLiteral("Estorno"), "btnEstorno", [&] {
        if (!regras.PodeEstornar())
            return;
        // The reload comes before the row is selected, so row 0 belongs to the current credits; it
        // also gives Enter and the confirm button a row to work on.
        modelo.recarregar();
        pilha->setCurrentWidget(pEstorno);
        grade->selectRow(0);
    });
    botao(pValor, bv, QStringLiteral("Confirmar"), "btnConfirmarValor", avancar);
    auto *bp = new QHBoxLayout;
    lp->addLayout(bp);
    botao(pPagto, bp, QStringLiteral("Cancelar"), "btnCancelarPagamento", irValor);
    botao(pPagto, bp, QStringLiteral("Confirmar"), "btnConfirmar", [&] { confirmar(); });
    auto *be = new QHBoxLayout;
    le->addLayout(be);
    botao(pEstorno, be, QStringLiteral("Cancelar"), "btnCancelarEstorno", irValor);
    botao(pEstorno, be, QStringLiteral("Confirmar estorno"), "btnConfirmarEstorno", estornar);

    // Enter does what the visible panel's main button does, except that on the payment panel the
    // method is checked first.
    d.aoConfirmar = [&] {
        if (pilha->currentWidget() == pValor)
            avancar();
        else if (pilha->currentWidget() == pPagto)
            enterPagamento();
        else
            estornar();
    };
    // Cancelling closes the dialog only from the value panel; from the others it is one step back,
    // and reversals already made stand.
    d.aoCancelar = [&] {
        if (pilha->currentWidget() == pValor)
            d.reject();
        else
            irValor();
    };
    auto valorCredito = DialogoVenda::soValor(edCredito, [edCredito](QChar c) {
        edCredito->setText(EntradaValor::TeclaNumerica(edCredito->text(), c, false, edCredito->maxLength()));
    });
    auto valorFin = DialogoVenda::soValor(edValor, [edValor](QChar c) {
        edValor->setText(EntradaValor::TeclaNumerica(edValor->text(), c,
                                                     edValor->selectedText() == edValor->text() && !edValor->text().isEmpty(),
                                                     edValor->maxLength()));
    });
    // The handlers are asked in turn, the payment one only when the credit one did not take the
    // key. Both are locals captured by reference, valid because exec returns before they are
    // destroyed.
    d.aoTecla = [&](int key, const QString &t) { return valorCredito(key, t) || valorFin(key, t); };
    mostrarTotais();
    irValor();
    d.exec();
    // A reversal counts even when the dialog is then cancelled: the credit total has already
    // changed, and the caller has to receive the new one.
    const bool resultado = confirmado || regras.estornou();
    if (resultado)
        TotalCredito = regras.totalCredito();
    return resultado;
}
