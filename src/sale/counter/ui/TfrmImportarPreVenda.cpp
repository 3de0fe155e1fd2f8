/*
 * Finds an open pre-sale and imports it into the sale in hand, with keyboard and touch variants
 * built by the same two functions. importar asks for the control number and can open consultar,
 * through the public list dialogs, to pick one. The number then goes through ValidarControle, a
 * confirmation and TMDPreVenda::ImportarPreVenda, and only a successful import accepts the dialog.
 * The touch flag changes the layout, how a row is chosen and what follows the choice. Registrar
 * publishes the import dialogs through GanchosPreVenda.
 */
#include "sale/counter/ui/TfrmImportarPreVenda.h"

#include "sale/model/DestinoPreVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/counter/ConsPreVenda.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/DialogoVenda.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Removes every colon from the name, then the outer spaces, so that a caption like "Nome :" is
// shown as "Nome".
QString nomeTipoVenda(int tipoVenda)
{
    return Untfuncoes::ObterNomeTipoVendaSite(-1, tipoVenda, 0).remove(QLatin1Char(':')).trimmed();
}

// The list of open pre-sales; the keyboard one shows the ten-digit number, hour and device.
bool consultar(int &PRV_CONTROLE, short VEN_TIPOVENDA, bool touch)
{
    // The list is read once, before the dialog exists. With no open pre-sale the result is false,
    // just as on cancel, without a message from here and with PRV_CONTROLE untouched.
    const std::vector<PreVendaAberta> lista = ConsPreVenda::Listar(VEN_TIPOVENDA);
    if (lista.empty())
        return false;
    DialogoVenda d(QStringLiteral("Consulta de Pré-Vendas"));
    d.setObjectName(QStringLiteral("frmConsPreVenda"));
    // the touch list fills the screen under the title bar of the sale in hand (counter to tab card)
    // (its footer's "Menu Fiscal" only where the terminal offers the fiscal menu)
    if (touch) {
        d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(tvCartao), .corpoInteiro = true, .relogioSegundos = 30});
        d.rodapeSegueMenuFiscal();
    }
    auto *modelo = new QStandardItemModel(0, 3, &d);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Controle"), QStringLiteral("Hora"),
                                       MDConfigFiscal->gb_SISTHMLG ? QStringLiteral("PDV") : QStringLiteral("Mobile")});
    for (const PreVendaAberta &p : lista) {
        // For control 123 the keyboard list shows 0000000123 and the touch list 123. The touch
        // text must stay unpadded, because typing is compared with it and a click copies it into
        // the field.
        const QString numero = touch ? QString::number(p.PRV_CONTROLE)
                                     : QString::number(p.PRV_CONTROLE).rightJustified(10, QLatin1Char('0'));
        auto *item = new QStandardItem(numero);
        // The plain number is what selecionar reads, so the padding never reaches the result.
        item->setData(p.PRV_CONTROLE, Qt::UserRole);
        modelo->appendRow({item, new QStandardItem(p.PRV_HORA.toString(QStringLiteral("HH:mm:ss"))),
                           new QStandardItem(QString::number(p.PRV_POCKETID))});
    }
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("dbgPreVenda"));
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    if (touch)
        grade->hideColumn(2);
    grade->selectRow(0);
    d.layoutCorpo()->addWidget(grade, 1);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edControle"));
    d.layoutCorpo()->addWidget(ed);
    int escolhido = 0;
    // Gives -1 when no row is current; selecionar and the arrow keys both rely on that value.
    const auto linhaAtual = [grade] { return grade->currentIndex().isValid() ? grade->currentIndex().row() : -1; };
    // The two variants choose differently: touch goes by the number in the field, whatever row is
    // highlighted, while the keyboard goes by the highlighted row and ignores the field.
    const auto selecionar = [&] {
        int linha = linhaAtual();
        if (touch) {
            const QString texto = ed->text().trimmed();
            if (texto.isEmpty()) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o número da pré-venda."));
                return;
            }
            linha = -1;
            // The whole number must match as text, unlike the prefix search while typing. With 120
            // and 123 listed, "12" highlights 120 but confirming it finds nothing, and neither
            // would "0123".
            for (int i = 0; i < modelo->rowCount(); ++i)
                if (modelo->item(i, 0)->data(Qt::UserRole).toString() == texto)
                    linha = i;
            if (linha < 0) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pré-venda não encontrada."));
                ed->clear();
                return;
            }
        } else if (linha < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há registro selecionado."));
            return;
        }
        // escolhido is set just before accept, so an accepted dialog always carries a listed
        // number.
        escolhido = modelo->item(linha, 0)->data(Qt::UserRole).toInt();
        d.accept();
    };
    if (touch) {
        ed->setMaxLength(7);
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ed));
        // Typing locates the first row whose number starts with the digits typed.
        QObject::connect(ed, &QLineEdit::textEdited, grade, [grade, modelo](const QString &t) {
            // With rows 120, 123 and 45, typing "12" selects 120 and "123" moves on to 123. An
            // empty field or no match leaves the selection alone. textEdited is not emitted by
            // setText, so filling the field from a click does not start this search.
            for (int i = 0; i < modelo->rowCount(); ++i)
                if (!t.isEmpty() && modelo->item(i, 0)->text().startsWith(t)) {
                    grade->selectRow(i);
                    return;
                }
        });
        // The click has to fill the field, since confirming on touch reads the field and not the
        // row.
        QObject::connect(grade, &QTableView::clicked, ed, [ed, modelo](const QModelIndex &i) {
            ed->setText(modelo->item(i.row(), 0)->text());
        });
        d.layoutCorpo()->addWidget(d.tecladoNumerico(ed, selecionar));
        d.botao(QStringLiteral("Cancelar"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    } else {
        ed->setMaxLength(40);
        // The field under the list only moves the selection.
        d.aoTecla = [grade, modelo, linhaAtual](int key, const QString &) {
            // The arrows stop at both ends of the list. With no current row (-1), Down selects row
            // 0 and Up does nothing. When the selection does not move, the key is reported as not
            // handled.
            const int linha = linhaAtual();
            if (key == Qt::Key_Up && linha > 0)
                grade->selectRow(linha - 1);
            else if (key == Qt::Key_Down && linha + 1 < modelo->rowCount())
                grade->selectRow(linha + 1);
            else
                return false;
            return true;
        };
        d.botao(QStringLiteral("Selecionar [ENTER]"), selecionar);
        d.botao(QStringLiteral("Cancelar [ESC]"), [&d] { d.reject(); });
    }
    d.aoConfirmar = selecionar;
    ed->setFocus();
    // The caller's variable is written only after acceptance; on cancel it keeps its value.
    if (d.exec() != QDialog::Accepted)
        return false;
    PRV_CONTROLE = escolhido;
    return true;
}

// The import by number: checked, confirmed, then the pre-sale's items go into the open sale.
bool importar(unsigned char TipoVenda, bool touch)
{
    DialogoVenda d(touch ? QStringLiteral("Importar Pré-Venda") : QStringLiteral("Importação de Pré-Venda"));
    d.setObjectName(QStringLiteral("frmImportarPreVenda"));
    auto *lblTipoVenda = new QLabel(nomeTipoVenda(TipoVenda), d.corpo());
    lblTipoVenda->setObjectName(QStringLiteral("lblTipoVenda"));
    d.layoutCorpo()->addWidget(lblTipoVenda);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Nº. Controle"), d.corpo()));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edControle"));
    // Ten digits fit the padded number the keyboard list shows. The pattern also accepts an empty
    // field, so that case is left to ValidarControle.
    ed->setMaxLength(10);
    ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ed));
    d.layoutCorpo()->addWidget(ed);
    // Used after each failed or declined step: the dialog stays open with the number selected, so
    // the next digit typed replaces it.
    const auto voltar = [ed] {
        ed->setFocus();
        ed->selectAll();
    };
    const auto confirmar = [&] {
        // The steps run from harmless to lasting: the number is validated, the operator confirms,
        // and only then is the sale changed. The import uses the control number returned by the
        // validation, not the raw text.
        const ControlePreVenda c = ConsPreVenda::ValidarControle(ed->text(), touch);
        if (!c) {
            voltar();
            return;
        }
        if (!Untfuncoes::Confirmar(touch ? QStringLiteral("Confirma a Importação?") : QStringLiteral("Confirma a importação?"))) {
            voltar();
            return;
        }
        if (!TMDPreVenda::instancia().ImportarPreVenda(c.PRV_CONTROLE, TipoVenda, false,
                                                       touch ? QStringLiteral("TS") : QStringLiteral("D"))) {
            voltar();
            return;
        }
        // On the touch counter of a store that swaps guided products, the optional steps the
        // pre-sale left open become suggestions of their main items, as if launched here.
        if (touch && TipoVenda == 1
            && MDSettings->LerConfiguracao(QStringLiteral("CFG_TROCARPRODUTOVO")).toUpper() == QLatin1String("S"))
            VendaOrientadaBalcao::RefazerSugestoes();
        // Reached only when the import succeeded, so an accepted dialog means the items are in the
        // sale. The suggestions are rebuilt before this, while the dialog is still open, because
        // they depend on the imported items.
        d.accept();
    };
    const auto consultarLista = [&] {
        int numero = 0;
        // Both list dialogs return false for an empty list as well as for a cancel, and either way
        // the number already typed is kept.
        const bool escolheu = touch ? TfrmTouchConsPreVenda::ExibirForm(numero, TipoVenda)
                                    : TfrmConsPreVenda::ExibirForm(numero, TipoVenda);
        if (!escolheu) {
            ed->setFocus();
            return;
        }
        ed->setText(QString::number(numero));
        // On touch, choosing from the list goes straight on to validation and confirmation. On the
        // keyboard the number is only placed in the field and selected, and the operator still has
        // to confirm it.
        if (touch)
            confirmar();
        else
            voltar();
    };
    // F2 is tested before the digit filter, which receives all the other keys. The copied
    // consultarLista still refers to locals of this function; that holds because exec blocks here
    // until the dialog closes.
    d.aoTecla = [consultarLista, so = DialogoVenda::soDigitos(ed)](int key, const QString &texto) {
        if (key == Qt::Key_F2) {
            consultarLista();
            return true;
        }
        return so(key, texto);
    };
    if (touch) {
        d.layoutCorpo()->addWidget(d.tecladoNumerico(ed, confirmar));
        d.botao(QStringLiteral("Consultar"), consultarLista)->setObjectName(QStringLiteral("btnConsultar"));
        d.botao(QStringLiteral("Cancelar"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    } else {
        d.botao(QStringLiteral("Confirmar [ENTER]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
        d.botao(QStringLiteral("Consultar [F2]"), consultarLista)->setObjectName(QStringLiteral("btnConsultar"));
        d.botao(QStringLiteral("Cancelar [ESC]"), [&d] { d.reject(); });
    }
    d.aoConfirmar = confirmar;
    ed->setFocus();
    return d.exec() == QDialog::Accepted;
}
} // namespace

// The public classes differ only in the flag they pass on, so a change to the list belongs in
// consultar.
bool TfrmConsPreVenda::ExibirForm(int &PRV_CONTROLE, short VEN_TIPOVENDA)
{
    return consultar(PRV_CONTROLE, VEN_TIPOVENDA, false);
}

bool TfrmTouchConsPreVenda::ExibirForm(int &PRV_CONTROLE, short VEN_TIPOVENDA)
{
    return consultar(PRV_CONTROLE, VEN_TIPOVENDA, true);
}

bool TfrmImportarPreVenda::ExibirForm(unsigned char TipoVenda)
{
    return importar(TipoVenda, false);
}

bool TfrmTouchImportarPreVenda::ExibirForm(unsigned char TipoVenda)
{
    return importar(TipoVenda, true);
}

// Must run before anything calls the Importar hook. The hook receives an int but the dialogs take
// an unsigned char, so the sale type has to be within 0 to 255; 256 would arrive as 0. The lambda
// captures nothing and can be kept for the whole run.
void TfrmImportarPreVenda::Registrar()
{
    // The delivery screens open the same dialogs for their order.
    GanchosPreVenda::instancia().Importar = [](bool Touch, int TipoVenda) {
        return Touch ? TfrmTouchImportarPreVenda::ExibirForm((unsigned char)TipoVenda) : TfrmImportarPreVenda::ExibirForm((unsigned char)TipoVenda);
    };
}
