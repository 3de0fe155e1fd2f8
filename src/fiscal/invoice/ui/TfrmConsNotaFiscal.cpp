/*
 * Finds a received invoice through a filter dialog and then shows it in a second, read-only
 * dialog. ConsultarNotaFiscalRecebida links the two: the lookup hands back the key of the chosen
 * row, LerNota loads the invoice by that key, and the display copies it into its widgets. Inside
 * the lookup, Consultar fills m_linhas and the grid in the same order, so a grid row number is
 * also an index into the vector. Entering a filter field empties both, which keeps old rows from
 * standing beside new filters. The store travels outside the key, in MDIdentity->iLOJ_CODIGO, and
 * has to be set before suppliers are checked or an invoice is read.
 */
#include "fiscal/invoice/ui/TfrmConsNotaFiscal.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/store/TMDLojas.h"
#include "kit/ComboLojas.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

using namespace ConsultaNotaFiscal;

namespace {

// Passed to ComboLojas::Preencher as the permission under which the store list is filled; this
// lookup has no permission name of its own.
const QString kPermissaoRecebimento = QStringLiteral("frmEstRecebimento");

// A read-only field also refuses the focus, so Tab and mouse clicks pass over it and the keyboard
// path runs through the editable fields.
QLineEdit *campoNota(QWidget *pai, const char *nome, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
// then click one of them. Switching that off leaves Enter to keyPressEvent, which gives it a
// different meaning in each field.
QPushButton *botaoNota(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Two decimals, for line totals and the invoice totals; quantities and unit prices need more
// places and carry their own masks in the display's constructor.
QString valorNota(Currency v) { return v.format(QStringLiteral("#,##0.00")); }

} // namespace

// ================= lookup =================

bool TfrmConsNotaFiscal::exibirForm(int &Dpe_Codigo, QDate &Rec_Data, int &For_Codigo, QString &Rec_NotaFiscal)
{
    // The outs are written together after both checks have passed, so on false the caller's
    // variables keep the values they had.
    TfrmConsNotaFiscal frm;
    // Has to run before exec: showEvent reads the store from the combo's text to load the
    // departments.
    if (!frm.preencherLojas())
        return false;
    if (frm.exec() != QDialog::Accepted)
        return false;
    // Points into frm's own vector, so the values are copied out before frm goes out of scope.
    const Linha *l = frm.escolhida();
    if (!l)
        return false;
    Dpe_Codigo = l->DPE_CODIGO;
    Rec_Data = l->REC_DATA;
    For_Codigo = l->FOR_CODIGO;
    Rec_NotaFiscal = l->REC_NOTAFISCAL;
    return true;
}

TfrmConsNotaFiscal::TfrmConsNotaFiscal() : DialogoCadastro(QStringLiteral("Consulta de Nota Fiscal"))
{
    setObjectName(QStringLiteral("frmConsNotaFiscal"));
    QWidget *pai = corpo();
    // The store combo sits in a panel of its own because preencherLojas hands both the panel and
    // the combo to ComboLojas::Preencher.
    pnlLoja = new QWidget(pai);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *loja = new QHBoxLayout(pnlLoja);
    loja->setContentsMargins(0, 0, 0, 0);
    cbxLoja = ComboLojas::Criar(pnlLoja);
    cbxLoja->setMinimumWidth(320);
    loja->addWidget(new QLabel(QStringLiteral("Loja"), pnlLoja));
    loja->addWidget(cbxLoja);
    loja->addStretch(1);
    layoutCorpo()->addWidget(pnlLoja);

    auto *g = new QGridLayout;
    cbxDepartamento = new QComboBox(pai);
    cbxDepartamento->setObjectName(QStringLiteral("cbxDepartamento"));
    cbxDepartamento->setMinimumWidth(240);
    edtFornecedor = campoNota(pai, "edtFornecedor");
    // At most four digits, so the toInt calls on this field stay within 0 to 9999. The pattern
    // also accepts no digits at all, since an empty field is a legal filter.
    edtFornecedor->setMaxLength(4);
    edtFornecedor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtFornecedor));
    btnFornecedor = botaoNota(pai, "btnFornecedor", QStringLiteral("..."));
    // Without this, a click on the button would take the focus from edtFornecedor, and the
    // half-typed code would be checked, with its warning, before the search could open.
    btnFornecedor->setFocusPolicy(Qt::NoFocus);
    edtNomeFornecedor = campoNota(pai, "edtNomeFornecedor", true);
    edtDataInicial = campoNota(pai, "edtDataInicial");
    edtDataFinal = campoNota(pai, "edtDataFinal");
    // With this mask an untouched field returns "//" from text(), not an empty string, and
    // Consultar passes it to ValidarFiltro in that form.
    for (QLineEdit *e : {edtDataInicial, edtDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999"));
    g->addWidget(new QLabel(QStringLiteral("Departamento"), pai), 0, 0);
    g->addWidget(cbxDepartamento, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), pai), 0, 1);
    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(edtFornecedor);
    fornecedor->addWidget(btnFornecedor);
    fornecedor->addWidget(edtNomeFornecedor, 1);
    g->addLayout(fornecedor, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), pai), 0, 2);
    g->addWidget(edtDataInicial, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data Final"), pai), 0, 3);
    g->addWidget(edtDataFinal, 1, 3);
    g->setColumnStretch(1, 1);
    layoutCorpo()->addLayout(g);

    // The column order here must match the order of celulas in Consultar; column 2, the supplier's
    // name, takes the spare width.
    grdNotaFiscal = new QTableWidget(0, 5, pai);
    grdNotaFiscal->setObjectName(QStringLiteral("grdNotaFiscal"));
    grdNotaFiscal->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Cód.For."), QStringLiteral("Fornecedor"),
                                              QStringLiteral("Nota Fiscal"), QStringLiteral("Série")});
    grdNotaFiscal->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNotaFiscal->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNotaFiscal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNotaFiscal->verticalHeader()->hide();
    grdNotaFiscal->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdNotaFiscal->setMinimumSize(640, 260);
    layoutCorpo()->addWidget(grdNotaFiscal, 1);

    btnConsultar = botaoNota(pai, "btnConsultar", QStringLiteral("&Consultar (F2)"));
    btnSelecionar = botaoNota(pai, "btnSelecionar", QStringLiteral("&Selecionar (F5)"));
    btnFechar = botaoNota(pai, "btnFechar", QStringLiteral("&Fechar (F7)"));
    adicionarBotoesRodape({btnConsultar, btnSelecionar, btnFechar});
    // The enabled state doubles as the sign that a result is listed: Selecionar tests it, so F5,
    // Enter and a double click obey it as well as the button.
    btnSelecionar->setEnabled(false);

    // activated fires on a choice made by the user, not when code changes the combo. Filling the
    // list therefore loads no departments; showEvent does that for the store shown first.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] { lojaEscolhida(); });
    connect(btnFornecedor, &QPushButton::clicked, this, [this] { (void)pesquisarFornecedor(); });
    // textEdited is emitted for typing but not for setText. A typed change drops the name of the
    // former code at once, while the code put in by the search leaves the name to
    // validarFornecedor.
    connect(edtFornecedor, &QLineEdit::textEdited, edtNomeFornecedor, &QLineEdit::clear);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmConsNotaFiscal::Consultar);
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmConsNotaFiscal::Selecionar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdNotaFiscal, &QTableWidget::cellDoubleClicked, this, [this] { Selecionar(); });
    // These five fields share the focus handling in eventFilter: the result is closed and the
    // colour changed on entering, and the colour changed again on leaving.
    for (QWidget *w : std::initializer_list<QWidget *>{cbxLoja, cbxDepartamento, edtFornecedor, edtDataInicial, edtDataFinal})
        w->installEventFilter(this);
    // Ctrl+Delete would take a row out of the grid: the lookup only reads.
    grdNotaFiscal->installEventFilter(this);
    setTabOrder(cbxLoja, cbxDepartamento);
    setTabOrder(cbxDepartamento, edtFornecedor);
    setTabOrder(edtFornecedor, edtDataInicial);
    setTabOrder(edtDataInicial, edtDataFinal);
    setTabOrder(edtDataFinal, grdNotaFiscal);
}

// Besides filling the list, makes the store it shows current, so that supplier checks and searches
// have a store from the start.
bool TfrmConsNotaFiscal::preencherLojas()
{
    if (!ComboLojas::Preencher(pnlLoja, cbxLoja, kPermissaoRecebimento))
        return false;
    // A code of 0 or less means the text names no store; the store that was current before then
    // stays current.
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    if (loja > 0)
        MDIdentity->iLOJ_CODIGO = loja;
    return true;
}

// Loads the departments of the store already shown, as no activated signal came for it. With a
// single store there is nothing to choose, so the focus starts on the department.
void TfrmConsNotaFiscal::showEvent(QShowEvent *e)
{
    DialogoCadastro::showEvent(e);
    if (TMDLojas::ExibirCodigoLoja(cbxLoja->currentText()) > 0)
        lojaEscolhida();
    if (cbxLoja->count() == 1)
        cbxDepartamento->setFocus();
}

// Keeps cbxDepartamento and m_departamentos parallel: entry i of the combo has its code at index i
// of the list. Both are emptied first, so a text without a store leaves no department of the
// former store behind, and the current store is not touched.
void TfrmConsNotaFiscal::lojaEscolhida()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    cbxDepartamento->clear();
    m_departamentos.clear();
    if (loja <= 0)
        return; // the combo itself said "Selecione uma loja."
    MDIdentity->iLOJ_CODIGO = loja;
    QStringList descricoes;
    if (!Departamentos(loja, descricoes, m_departamentos)) {
        descricoes = {QStringLiteral("TODOS")};
        m_departamentos = {0};
    }
    cbxDepartamento->addItems(descricoes);
    cbxDepartamento->setCurrentIndex(0);
}

// An empty code stands, because the supplier filter is optional. Otherwise the code is looked up
// in the current store, so the same number may stand in one store and fail in another. The name
// field is set or cleared on each path, so it doesn't keep the name of another code.
bool TfrmConsNotaFiscal::validarFornecedor()
{
    if (edtFornecedor->text().trimmed().isEmpty()) {
        edtNomeFornecedor->clear();
        return true;
    }
    QString nome;
    if (NomeFornecedor(MDIdentity->iLOJ_CODIGO, edtFornecedor->text().trimmed().toInt(), nome)) {
        edtNomeFornecedor->setText(nome);
        return true;
    }
    edtNomeFornecedor->clear();
    // The warning box takes the focus from the supplier field, and that FocusOut calls this method
    // again while the first call is still waiting. The flag makes the nested call return false
    // without a second warning.
    if (m_validandoFornecedor)
        return false;
    m_validandoFornecedor = true;
    Avisos::aviso(QStringLiteral("Código de Fornecedor Inexistente"));
    edtFornecedor->setFocus();
    edtFornecedor->selectAll();
    m_validandoFornecedor = false;
    return false;
}

// The result tells whether a supplier was chosen, not whether its code passed the check: it is
// true even if validarFornecedor then refuses the code.
bool TfrmConsNotaFiscal::pesquisarFornecedor()
{
    // Goes in naming the wanted column with no value; after a successful search the chosen row's
    // code is read from its Valor.
    QVector<TChave> chave{{QStringLiteral("FOR_CODIGO"), {}}};
    const bool ok = TfrmPesquisar::Pesquisar(
        QStringLiteral("Consulta de Fornecedor"), {{QStringLiteral("Nome Fantasia"), QStringLiteral("FOR_FANTASIA")}},
        {{QStringLiteral("FOR_CODIGO"), QStringLiteral("Código")}, {QStringLiteral("FOR_FANTASIA"), QStringLiteral("Nome Fantasia")}},
        chave, QStringLiteral("CADFORNECEDOR"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", MDIdentity->iLOJ_CODIGO}});
    edtFornecedor->setFocus();
    if (!ok)
        return false;
    edtFornecedor->setText(chave[0].Valor.trimmed());
    if (validarFornecedor()) // confirmed as with Enter
        edtDataInicial->setFocus();
    return true;
}

// The three must change together. Rows left in the grid after m_linhas is emptied could still be
// clicked, but escolhida would find nothing behind them.
void TfrmConsNotaFiscal::fecharResultado()
{
    m_linhas.clear();
    grdNotaFiscal->setRowCount(0);
    btnSelecionar->setEnabled(false);
}

void TfrmConsNotaFiscal::Consultar()
{
    Filtro f;
    f.Loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    const int d = cbxDepartamento->currentIndex();
    f.Departamento = d >= 0 && d < m_departamentos.size() ? m_departamentos.at(d) : 0;
    // An empty field converts to 0, so a missing supplier reaches the filter as 0.
    f.Fornecedor = edtFornecedor->text().trimmed().toInt();
    f.DataInicial = edtDataInicial->text();
    f.DataFinal = edtDataFinal->text();
    const Recusa r = ValidarFiltro(f);
    if (!r.Aviso.isEmpty()) {
        Avisos::aviso(r.Aviso);
        // The cast gives the branches a common type, as a combo and a line edit don't convert to
        // each other. A refusal for any field other than the store or the first date puts the
        // focus on edtDataFinal.
        QWidget *campo = r.Campo == CampoFiltro::Loja          ? static_cast<QWidget *>(cbxLoja)
                         : r.Campo == CampoFiltro::DataInicial ? edtDataInicial
                                                               : edtDataFinal;
        if (campo->isEnabled())
            campo->setFocus();
        return;
    }
    // Done before the query, so that a failed or empty one leaves a blank grid and a disabled
    // button, not the rows of the previous search.
    fecharResultado();
    if (!Listar(f, m_linhas))
        return; // told by the query
    if (m_linhas.empty()) {
        Avisos::aviso(QStringLiteral("Pesquisa não encontrada."));
        cbxDepartamento->setFocus();
        return;
    }
    // The rows must exist first, because setItem does nothing for a row outside the table. Row i
    // shows m_linhas[i]; turning on the grid's sorting would break that link, and escolhida would
    // return another receipt than the one marked.
    grdNotaFiscal->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const Linha &l = m_linhas[size_t(i)];
        const QStringList celulas{l.REC_DATA.toString(QStringLiteral("dd/MM/yyyy")), QString::number(l.FOR_CODIGO), l.FOR_FANTASIA,
                                  l.REC_NOTAFISCAL, l.REC_SERIE};
        for (int c = 0; c < celulas.size(); ++c)
            grdNotaFiscal->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    // Makes the first row current at once, so Enter in the grid can select it without any move of
    // the cursor.
    grdNotaFiscal->setCurrentCell(0, 0);
    btnSelecionar->setEnabled(true);
    grdNotaFiscal->setFocus();
}

// currentRow is -1 when no cell is current, which gives null. The pointer holds until m_linhas is
// next cleared or filled, so callers must not keep it across a new search.
const Linha *TfrmConsNotaFiscal::escolhida() const
{
    const int r = grdNotaFiscal->currentRow();
    return r >= 0 && r < int(m_linhas.size()) ? &m_linhas[size_t(r)] : nullptr;
}

// The double click, F5 and Enter arrive here without passing through the button, so its state is
// tested again along with the row.
void TfrmConsNotaFiscal::Selecionar()
{
    if (btnSelecionar->isEnabled() && escolhida())
        accept();
}

bool TfrmConsNotaFiscal::eventFilter(QObject *o, QEvent *e)
{
    // The grid leaves before the focus handling below. Consultar ends by focusing the grid, and
    // treating that as entering a field would wipe the result just listed.
    if (o == grdNotaFiscal) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
                return true;
        }
        return DialogoCadastro::eventFilter(o, e);
    }
    if (e->type() == QEvent::FocusIn) {
        // The window getting the focus back (a message over it closed) is no entering of the field.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // The popup reason covers a combo's drop-down list closing: the focus comes back to the
        // field it never really left.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            fecharResultado();
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), QLatin1Char('E'));
    } else if (e->type() == QEvent::FocusOut) {
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), QLatin1Char('S'));
        // A popup, such as the field's context menu, is not a leaving of the field. Losing the
        // focus to another window does run the check, which is why validarFornecedor guards itself
        // against nested calls.
        if (o == edtFornecedor && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
            (void)validarFornecedor();
    }
    return DialogoCadastro::eventFilter(o, e);
}

void TfrmConsNotaFiscal::keyPressEvent(QKeyEvent *e)
{
    // Combinations with Shift, Ctrl or Alt go to the base class. The keypad modifier is not in the
    // mask, so Enter on the numeric keypad still reaches the switch.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoCadastro::keyPressEvent(e);
    QWidget *foco = focusWidget();
    switch (e->key()) {
    case Qt::Key_Escape:
        if (foco == btnSelecionar)
            edtDataFinal->setFocus();
        else if (foco == edtFornecedor)
            cbxDepartamento->setFocus();
        else
            teclaEsc(); // back a field; the lookup closes by F7 only
        return;
    case Qt::Key_F2:
        // F2 has two meanings: in the supplier field it opens the supplier search, anywhere else
        // it runs the query.
        if (foco == edtFornecedor)
            (void)pesquisarFornecedor();
        else
            Consultar();
        return;
    case Qt::Key_F5:
        Selecionar();
        return;
    case Qt::Key_F7:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == grdNotaFiscal) {
            Selecionar();
        } else if (foco == edtDataFinal) {
            Consultar();
        } else if (foco == edtFornecedor) {
            // The focus stays put when the code is refused. When it stands, moving on raises
            // FocusOut and the code is looked up once more, with no message.
            if (validarFornecedor())
                edtDataInicial->setFocus();
        } else if (foco == cbxLoja) {
            // Enter on the closed combo raises no activated signal, so the departments are loaded
            // here before the focus moves to them.
            lojaEscolhida();
            cbxDepartamento->setFocus();
        } else if (foco == cbxDepartamento || foco == edtDataInicial) {
            // Follows the tab order set in the constructor: the department leads to the supplier
            // and the first date to the last.
            focusNextChild();
        } else {
            DialogoCadastro::keyPressEvent(e);
        }
        return;
    default:
        DialogoCadastro::keyPressEvent(e);
    }
}

// ================= invoice display =================

bool TfrmPesquisarItemNF::Pesquisar(const Nota &N)
{
    TfrmPesquisarItemNF frm(N);
    return frm.exec() == QDialog::Accepted;
}

// Everything shown is turned into text here and N is not kept, so the caller's invoice has to live
// only as long as the construction.
TfrmPesquisarItemNF::TfrmPesquisarItemNF(const Nota &N) : DialogoCadastro(QStringLiteral("Nota Fiscal"))
{
    setObjectName(QStringLiteral("frmPesquisarItemNF"));
    QWidget *pai = corpo();
    auto *g = new QGridLayout;
    edtData = campoNota(pai, "edtData", true);
    edtFornecedor = campoNota(pai, "edtFornecedor", true);
    edtNomeFornecedor = campoNota(pai, "edtNomeFornecedor", true);
    edtNotaFiscal = campoNota(pai, "edtNotaFiscal", true);
    edtSerie = campoNota(pai, "edtSerie", true);
    g->addWidget(new QLabel(QStringLiteral("Data"), pai), 0, 0);
    g->addWidget(edtData, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), pai), 0, 1);
    g->addWidget(edtFornecedor, 1, 1);
    g->addWidget(edtNomeFornecedor, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), pai), 0, 3);
    g->addWidget(edtNotaFiscal, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Série"), pai), 0, 4);
    g->addWidget(edtSerie, 1, 4);
    g->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(g);

    grdItens = new QTableWidget(int(N.Itens.size()), 6, pai);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                                         QStringLiteral("Qtde"), QStringLiteral("Vlr. Unit."), QStringLiteral("Vlr. Total")});
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->verticalHeader()->hide();
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->setMinimumSize(640, 220);
    for (int r = 0; r < int(N.Itens.size()); ++r) {
        // The quantity has three decimals and its unit in the same cell, the unit price four and
        // the total two. The order of celulas must follow the six headers above.
        const ItemNota &it = N.Itens[size_t(r)];
        const QStringList celulas{QString::number(it.Sequencia), QString::number(it.ITE_CODIGO), it.Descricao,
                                  it.Quantidade.format(QStringLiteral("#,##0.000")) + QLatin1Char(' ') + it.Unidade,
                                  it.ValorUnitario.format(QStringLiteral("#,##0.0000")), valorNota(it.ValorTotal)};
        for (int c = 0; c < celulas.size(); ++c)
            grdItens->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
    layoutCorpo()->addWidget(grdItens, 1);

    auto *t = new QGridLayout;
    edtIcmsSubst = campoNota(pai, "edtIcmsSubst", true);
    edtTotalItens = campoNota(pai, "edtTotalItens", true);
    edtTotalIpi = campoNota(pai, "edtTotalIpi", true);
    edtTotalNota = campoNota(pai, "edtTotalNota", true);
    edtIcms = campoNota(pai, "edtIcms", true);
    // The position in this array is the column on the form, label above field. The loop below
    // counts to 5, so an added total needs that number changed too.
    const std::pair<const char *, QLineEdit *> totais[] = {
        {"Valor do ICMS de Subst. Tribut.", edtIcmsSubst}, {"Valor Total Itens", edtTotalItens}, {"Valor Total do IPI", edtTotalIpi},
        {"Valor Total Nota", edtTotalNota},                {"Valor do ICMS sem Substit. Tribut.", edtIcms}};
    for (int i = 0; i < 5; ++i) {
        t->addWidget(new QLabel(QString::fromUtf8(totais[i].first), pai), 0, i);
        totais[i].second->setAlignment(Qt::AlignRight);
        t->addWidget(totais[i].second, 1, i);
    }
    layoutCorpo()->addLayout(t);

    btnOK = botaoNota(pai, "btnOK", QStringLiteral("&OK (Enter)"));
    adicionarBotoesRodape({btnOK});
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnOK->setFocus();

    edtData->setText(N.REC_DATA.toString(QStringLiteral("dd/MM/yyyy")));
    edtFornecedor->setText(QString::number(N.FOR_CODIGO));
    edtNomeFornecedor->setText(N.FOR_FANTASIA);
    edtNotaFiscal->setText(N.REC_NOTAFISCAL);
    edtSerie->setText(N.REC_SERIE);
    edtIcmsSubst->setText(valorNota(N.IcmsSubstituicao));
    edtTotalItens->setText(valorNota(N.TotalItens));
    edtTotalIpi->setText(valorNota(N.TotalIpi));
    edtTotalNota->setText(valorNota(N.TotalNota));
    edtIcms->setText(valorNota(N.IcmsProprio));
}

// The lookup's outs carry no store: LerNota gets it from MDIdentity->iLOJ_CODIGO, where the lookup
// left it. Giving up the lookup ends quietly, while a receipt that can't be read is answered with
// a message.
void ConsultarNotaFiscalRecebida()
{
    int departamento = 0, fornecedor = 0;
    QDate data;
    QString numero;
    if (!TfrmConsNotaFiscal::exibirForm(departamento, data, fornecedor, numero))
        return;
    Nota n;
    if (!LerNota(MDIdentity->iLOJ_CODIGO, data, fornecedor, numero, n)) {
        Avisos::aviso(QStringLiteral("Pesquisa não encontrada."));
        return;
    }
    (void)TfrmPesquisarItemNF::Pesquisar(n);
}
