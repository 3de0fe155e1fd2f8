/*
 * Runs the discount dialogs: exibir() serves the four that take a free discount, keyboard or
 * touch, on the sale or on chosen items, and TfrmSelecaoDesconto picks a registered discount from
 * a grid. The four entry points differ only in the Opcoes they pass, and exibirDesconto() turns
 * the outcome into an amount or nothing. Within exibir() the RegrasDesconto object holds type,
 * reference value and discount, while SelecaoItensDesconto holds the item marks; after a change of
 * marks the new reference must go to DefinirReferencia(), which is how the rules learn of it. In
 * both dialogs Abrir() has to succeed before a window is built, and the caller's variables are
 * written only after acceptance.
 */
#include "sale/finalize/ui/TfrmDesconto.h"

#include "core/TMDIdentity.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/RegrasDesconto.h"
#include "kit/DialogoVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

using Tipo = RegrasDesconto::Tipo;

// With no flag set this is the keyboard discount on the sale. ProgFide is filled in only by the
// touch sale dialog; the item dialogs and the keyboard one leave it false.
struct Opcoes
{
    bool touch = false;
    bool ProgFide = false;
    bool porItem = false;
};

// One form for the four dialogs; the rules decide, the form only shows and forwards keys.
bool exibir(Currency ValorReferencia, Currency ValorTotal, Currency &vVlrDescto, const Opcoes &o)
{
    // The rules start from the discount already given, so reopening the dialog can show it through
    // textoInicial().
    RegrasDesconto regras({.ValorReferencia = ValorReferencia, .ValorTotal = ValorTotal, .vVlrDescto = vVlrDescto,
                           .touch = o.touch, .porItem = o.porItem, .ProgFide = o.ProgFide});
    // A refusal ends here, before a window exists and with vVlrDescto untouched.
    if (!regras.Abrir())
        return false;
    // Stays null without porItem. The code below uses that, and a null lista, as the test for
    // "this dialog has items".
    std::unique_ptr<SelecaoItensDesconto> selecao;
    if (o.porItem)
        selecao = std::make_unique<SelecaoItensDesconto>(ValorReferencia);

    DialogoVenda d(o.porItem ? QStringLiteral("Desconto por Item") : QStringLiteral("Desconto"));
    d.setObjectName(o.touch ? (o.porItem ? "frmTouchDesctoItem" : "frmTouchDesconto")
                            : (o.porItem ? "frmDesctoItem" : "frmDesconto"));
    // The touch forms and both item forms fill the screen under the open sale's title bar; the
    // keyboard discount keeps its size above the footer.
    if (o.touch || o.porItem)
        d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(), .corpoInteiro = o.porItem, .relogioSegundos = 30});
    else
        d.rodapeVenda();
    if (o.ProgFide) {
        const Currency saldo = Currency::fromDouble(MDIdentity->gr_ValoDispResg);
        d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Resgate do Programa de Fidelidade. Saldo disponível: ")
                                                  + saldo.format(QStringLiteral("######0.00")),
                                              d.corpo()));
    }
    QListWidget *lista = nullptr;
    auto *lbRef = new QLabel(d.corpo());
    lbRef->setObjectName(QStringLiteral("lbValorReferencia"));
    // Reads the rules at the moment of the call, so it must run again after each
    // DefinirReferencia() or the label keeps the old amount.
    auto mostrarReferencia = [&] {
        lbRef->setText((o.porItem ? QStringLiteral("Vlr.Referência: ") : QStringLiteral("Valor de Referência: "))
                       + regras.referencia().format(o.porItem ? QStringLiteral("#########0.00") : QStringLiteral("######0.00")));
    };
    // One item's mark changes, and the reference value with it.
    std::function<void(int)> alternar = [&](int linha) {
        // The row may be -1 when the list has no current item. Beyond this guard the list row is
        // used directly as index into itens().
        if (!selecao || !lista || linha < 0 || linha >= lista->count())
            return;
        // The selection flips first and the box copies the outcome; then the new sum goes to the
        // rules, and the label is refreshed last because it reads them.
        selecao->Alternar(linha);
        lista->item(linha)->setCheckState(selecao->itens()[size_t(linha)].escolhido ? Qt::Checked : Qt::Unchecked);
        regras.DefinirReferencia(selecao->referencia());
        mostrarReferencia();
    };
    if (selecao) {
        lista = new QListWidget(d.corpo());
        lista->setObjectName(QStringLiteral("lstItens"));
        // Rows are added in the order of itens(), which keeps row r and itens()[r] the same item.
        for (const auto &i : selecao->itens()) {
            // Launch, product code and description, quantity and unit, unit price and subtotal.
            const QString unidade = i.PRO_UNIDADE.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + i.PRO_UNIDADE.trimmed();
            // The last four texts go in through a single arg() call, which replaces its
            // placeholders in one pass, so a description that contains "%5" is not mistaken for
            // one.
            auto *it = new QListWidgetItem(QStringLiteral("%1  %2  %3  %4%5 x %6 = %7")
                                               .arg(i.VIT_NUMLANCTO)
                                               .arg(i.PRO_CODIGO)
                                               .arg(i.ProdutoNivel, i.VIT_QTDE.format(QStringLiteral("0.###")), unidade,
                                                    i.VIT_VLRUNIT.format(QStringLiteral("###,##0.00")),
                                                    i.SubTotal.format(QStringLiteral("###,##0.00"))),
                                           lista);
            // The mark follows the selection only: the list never flips a box by itself, so the
            // marks shown are always the items the reference value counts.
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            // Set without reading escolhido: the display counts on a selection that opens with all
            // items chosen.
            it->setCheckState(Qt::Checked);
        }
        QObject::connect(lista, &QListWidget::itemClicked, lista, [&](QListWidgetItem *it) { alternar(lista->row(it)); });
        d.layoutCorpo()->addWidget(lista);
        auto *linha = new QHBoxLayout;
        for (bool marcar : {true, false}) {
            auto *b = new QPushButton(marcar ? QStringLiteral("Marcar Todos") : QStringLiteral("Desmarcar Todos"), d.corpo());
            b->setFocusPolicy(Qt::NoFocus);
            // marcar is captured by value because the loop variable is gone when the button is
            // clicked; the rest lives until exibir() returns, after the dialog has closed.
            QObject::connect(b, &QPushButton::clicked, b, [&, marcar] {
                marcar ? selecao->MarcarTodos() : selecao->DesmarcarTodos();
                for (int r = 0; r < lista->count(); ++r)
                    lista->item(r)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
                // The rules are told once after all the marks have changed, not once for each row
                // as alternar() would do.
                regras.DefinirReferencia(selecao->referencia());
                mostrarReferencia();
                lista->setFocus(); // the choosing goes on in the list
            });
            linha->addWidget(b);
        }
        d.layoutCorpo()->addLayout(linha);
    }
    mostrarReferencia();
    d.layoutCorpo()->addWidget(lbRef);
    auto *lbTipo = new QLabel(d.corpo());
    lbTipo->setObjectName(QStringLiteral("lbTipo"));
    d.layoutCorpo()->addWidget(lbTipo);
    auto *ed = new QLineEdit(regras.textoInicial(), d.corpo());
    ed->setObjectName(QStringLiteral("edDesconto"));
    ed->setAlignment(Qt::AlignRight);
    d.layoutCorpo()->addWidget(ed);
    QPushButton *btPerc = nullptr;
    QPushButton *btValor = nullptr;
    // The permitted length depends on the type, so this has to follow each change of type. btPerc
    // stands for both buttons in the test, since the two are created together and only in the
    // touch form.
    auto mostrarTipo = [&] {
        lbTipo->setText(regras.tipo() == Tipo::Percentual ? QStringLiteral("Percentual") : QStringLiteral("Valor"));
        ed->setMaxLength(regras.tamanhoMaximo());
        if (btPerc) {
            btPerc->setDown(regras.tipo() == Tipo::Percentual);
            btValor->setDown(regras.tipo() == Tipo::Valor);
        }
    };
    auto confirmar = [&] {
        // Only Confirmado closes the dialog. The other outcomes keep it open, with the text
        // cleared or selected, and give the focus back to the field for a new entry.
        switch (regras.Confirmar(ed->text())) {
        case RegrasDesconto::Resultado::Confirmado: d.accept(); return;
        case RegrasDesconto::Resultado::CampoEsvaziado: ed->clear(); break;
        case RegrasDesconto::Resultado::CampoSelecionado: ed->selectAll(); break;
        }
        ed->setFocus();
    };
    // Enter has three meanings, tried in this order: act on the item list when it has the focus,
    // switch the type when the field is empty, otherwise confirm the discount.
    d.aoConfirmar = [&] {
        // In the item list: the keyboard screen goes on to the entry field, the touch one marks.
        if (lista && lista->hasFocus()) {
            if (o.touch) {
                // Marks or unmarks the item and moves to the next one.
                const int linha = lista->currentRow();
                alternar(linha);
                if (linha + 1 < lista->count())
                    lista->setCurrentRow(linha + 1);
            } else {
                ed->setFocus();
            }
            return;
        }
        // Enter on an empty field switches between percentage and amount. With ProgFide the type
        // must not change this way, so the empty text goes to the rules instead.
        if (ed->text().isEmpty() && !o.ProgFide) {
            regras.AlternarTipo();
            mostrarTipo();
            return;
        }
        confirmar();
    };
    // Held by value in aoTecla below, so the handler keeps its own copy of the filter.
    const auto teclaValor = DialogoVenda::soValor(ed, [ed](QChar c) { ed->insert(QString(c)); });
    d.aoTecla = [&, teclaValor](int key, const QString &texto) {
        // While the list has the focus its keys must not reach the value filter, or digits would
        // land in a field the user is not in.
        if (lista && lista->hasFocus()) {
            if (!o.touch && key == Qt::Key_Space) {
                // Space marks or unmarks the item and moves to the next one.
                const int linha = lista->currentRow();
                alternar(linha);
                if (linha + 1 < lista->count())
                    lista->setCurrentRow(linha + 1);
                return true;
            }
            if (o.touch && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                // The touch list's arrows page.
                const int passo = std::max(1, lista->height() / std::max(1, lista->sizeHintForRow(0)) - 1);
                const int linha = lista->currentRow() + (key == Qt::Key_Down ? passo : -passo);
                // Paging stops at the ends: from row 5, a step of 14 upwards gives -9 and lands on
                // row 0.
                lista->setCurrentRow(std::clamp(linha, 0, lista->count() - 1));
                return true;
            }
            if (key == Qt::Key_Space)
                return true; // the touch list marks with Enter only
            return false;
        }
        return teclaValor(key, texto);
    };
    if (o.touch) {
        auto *linha = new QHBoxLayout;
        btPerc = new QPushButton(QStringLiteral("Por Percentual"), d.corpo());
        btValor = new QPushButton(QStringLiteral("Por valor"), d.corpo());
        // A loyalty redemption is not switched to percentage here, in line with Enter, which does
        // not toggle the type for it either.
        btPerc->setEnabled(!o.ProgFide);
        for (QPushButton *b : {btPerc, btValor}) {
            // Without this a click would take the focus from the entry field.
            b->setFocusPolicy(Qt::NoFocus);
            linha->addWidget(b);
        }
        QObject::connect(btPerc, &QPushButton::clicked, btPerc, [&] { regras.DefinirTipo(Tipo::Percentual); mostrarTipo(); });
        QObject::connect(btValor, &QPushButton::clicked, btValor, [&] { regras.DefinirTipo(Tipo::Valor); mostrarTipo(); });
        d.layoutCorpo()->addLayout(linha);
        d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3, [&](const QString &k) {
            // Editing keys are tried first; a key that teclaDeEdicao() declines goes on as a
            // single character. hasSelectedText() is needed besides the comparison, because in an
            // empty field the empty selection equals the empty text and would pass as "everything
            // selected".
            if (!DialogoVenda::teclaDeEdicao(ed, k, d.aoConfirmar))
                ed->setText(EntradaValor::TeclaNumerica(ed->text(), k.at(0), ed->hasSelectedText() && ed->selectedText() == ed->text(),
                                                        regras.tamanhoMaximo()));
            ed->setFocus();
        });
    }
    // The button gets confirmar, not aoConfirmar: a click goes to the rules even when the field is
    // empty or the list has the focus, where Enter would switch the type or act on an item.
    d.botoesConfirmarCancelar(o.touch, confirmar);
    // Has to come after the touch buttons are created, so that the starting type is also shown on
    // them.
    mostrarTipo();
    // With items to choose the list has the focus first, on its first item.
    if (lista && lista->count() > 0) {
        lista->setCurrentRow(0);
        lista->setFocus();
    } else {
        ed->setFocus();
    }
    const int r = o.touch ? d.exec() : d.execSobreFundo();
    if (r != QDialog::Accepted)
        return false;
    vVlrDescto = regras.vVlrDescto();
    return true;
}

std::optional<Currency> exibirDesconto(const EntradaDesconto &e, const Opcoes &o)
{
    // Works on a copy, as exibir() needs a variable to write to and the entry record is constant.
    Currency desconto = e.vVlrDescto;
    if (!exibir(e.ValorReferencia, e.ValorTotal, desconto, o))
        return std::nullopt;
    return desconto;
}

} // namespace

std::optional<Currency> TfrmDesconto::ExibirForm(const EntradaDesconto &Entrada)
{
    return exibirDesconto(Entrada, {});
}

std::optional<Currency> TfrmTouchDesconto::ExibirForm(const EntradaDesconto &Entrada)
{
    // The one place where pb_ProgFide of the entry is passed on.
    return exibirDesconto(Entrada, {.touch = true, .ProgFide = Entrada.pb_ProgFide});
}

std::optional<Currency> TfrmDesctoItem::ExibirForm(const EntradaDesconto &Entrada)
{
    return exibirDesconto(Entrada, {.porItem = true});
}

std::optional<Currency> TfrmTouchDesctoItem::ExibirForm(const EntradaDesconto &Entrada)
{
    return exibirDesconto(Entrada, {.touch = true, .porItem = true});
}

bool TfrmSelecaoDesconto::ExibirForm(SelecaoDesconto::Parametros &Parametros, int &pi_CodDescSele)
{
    SelecaoDesconto selecao(Parametros);
    if (!selecao.Abrir())
        return false;
    DialogoVenda d(QStringLiteral("Selecione o desconto:"));
    d.setObjectName(QStringLiteral("frmSelecaoDesconto"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *lbRef = new QLabel(QStringLiteral("Valor Referência: ") + Parametros.ValorReferencia.format(QStringLiteral("######0.00")),
                             d.corpo());
    lbRef->setObjectName(QStringLiteral("lbValorReferencia"));
    d.layoutCorpo()->addWidget(lbRef);
    // The view does not own its model. This one is declared after the dialog and so is destroyed
    // before it, which Qt allows: a view lets go of a model that is destroyed.
    QStandardItemModel modelo(0, 3);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Tipo (R$ ou %)"), QStringLiteral("Valor")});
    // The rows follow the order of descontos(), so a row number can be given to Confirmar() as it
    // is.
    for (const DescontoCadastrado &c : selecao.descontos()) {
        auto *valor = new QStandardItem(c.DSC_VALOR.format(QStringLiteral(",0.00")));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modelo.appendRow({new QStandardItem(c.DSC_DESCRICAO), new QStandardItem(c.TIPO), valor});
    }
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("dbgDesconto"));
    grade->setModel(&modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(36);
    grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grade->setMinimumSize(560, 9 * 36 + 30); // nine rows a page
    // With a row selected from the start, Enter works without moving first.
    if (modelo.rowCount() > 0)
        grade->selectRow(0);
    d.layoutCorpo()->addWidget(grade);
    auto *paginas = new QHBoxLayout;
    for (int passo : {-1, 1}) {
        auto *b = new QPushButton(passo < 0 ? QStringLiteral("▲") : QStringLiteral("▼"), d.corpo());
        b->setObjectName(passo < 0 ? QStringLiteral("btnPgUp") : QStringLiteral("btnPgDown"));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, grade, [grade, passo] {
            // Moves nine rows and stops at the ends: with 20 rows, down from row 15 gives 24 and
            // lands on 19; up from row 4 gives -5 and lands on 0.
            const int linha = qBound(0, grade->currentIndex().row() + passo * 9, grade->model()->rowCount() - 1);
            grade->selectRow(linha);
        });
        paginas->addWidget(b);
    }
    d.layoutCorpo()->addLayout(paginas);
    auto confirmar = [&] {
        // Without a current row the value is -1 and Confirmar() is not called. A row that
        // Confirmar() refuses leaves the dialog open too, with the grid focused for another
        // choice.
        const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
        if (linha >= 0 && selecao.Confirmar(linha))
            d.accept();
        grade->setFocus();
    };
    d.aoConfirmar = confirmar;
    d.botao(QStringLiteral("Confirmar [ENTER]"), confirmar);
    d.botao(QStringLiteral("Cancelar [ESC]"), [&] { d.reject(); });
    grade->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    // Both results come from the selection object and are copied out only after acceptance.
    Parametros = selecao.parametros();
    pi_CodDescSele = selecao.pi_CodDescSele();
    return true;
}
