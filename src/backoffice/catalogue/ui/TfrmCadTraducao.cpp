/*
 * Edits the translations of one item, identified by a table name and a numeric key, into several
 * languages. Rows are read from the database into a grid model, changed only in memory, and
 * written back together when the user confirms. A single integer, m_linhaEditada, tells whether a
 * row is being edited and which one, and decides which buttons are enabled. The preparation step
 * must succeed before the dialog is shown, since it finds the table number that the final write
 * needs.
 */
#include "backoffice/catalogue/ui/TfrmCadTraducao.h"

#include "kit/AtalhoMenuFiscal.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Without a focus policy the button can be clicked but never takes the keyboard focus, so the
// cursor stays in the field being typed in and Enter moves between fields without stopping on
// buttons.
QPushButton *botaoTraducao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Builds the widgets and connections only; no database access happens here. The key and table name
// are kept for preparar(), which fills the combos and the grid.
TfrmCadTraducao::TfrmCadTraducao(const QString &sTabela, const QString &sDescricao, int iChaveCodigo, QWidget *parent)
    : DialogoMendro(QStringLiteral("Cadastro de Traduções"), parent, true), iChave(iChaveCodigo), m_tabela(sTabela)
{
    setObjectName(QStringLiteral("frmCadTraducao"));
    auto *f = new QFormLayout;
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    f->addRow(QStringLiteral("Loja"), cbxLoja);
    edtItem = new QLineEdit(sDescricao.toUpper().left(40), corpo());
    edtItem->setObjectName(QStringLiteral("edtItem"));
    edtItem->setReadOnly(true);
    edtItem->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Tradução de"), edtItem);
    cbxIdioma = new QComboBox(corpo());
    cbxIdioma->setObjectName(QStringLiteral("cbxIdioma"));
    f->addRow(QStringLiteral("Idioma"), cbxIdioma);
    edtTraducao = new QLineEdit(corpo());
    edtTraducao->setObjectName(QStringLiteral("edtTraducao"));
    edtTraducao->setMaxLength(40);
    f->addRow(QStringLiteral("Tradução"), edtTraducao);
    layoutCorpo()->addLayout(f);
    auto *lista = new QHBoxLayout;
    btnNovo = botaoTraducao(corpo(), "btnNovo", QStringLiteral("[F3]"));
    btnExcluir = botaoTraducao(corpo(), "btnExcluir", QStringLiteral("[F4]"));
    btnGravar = botaoTraducao(corpo(), "btnGravar", QStringLiteral("[F5]"));
    btnDescartar = botaoTraducao(corpo(), "btnDescartar", QStringLiteral("[F6]"));
    for (QPushButton *b : {btnNovo, btnExcluir, btnGravar, btnDescartar})
        lista->addWidget(b);
    lista->addStretch();
    layoutCorpo()->addLayout(lista);
    // Column 0 shows the language name and also carries the language code as item data; column 1
    // holds the translation. Saving uses the code, not the displayed name.
    cdsTraducaoTabela = new QStandardItemModel(0, 2, this);
    cdsTraducaoTabela->setHorizontalHeaderLabels({QStringLiteral("Idioma"), QStringLiteral("Tradução")});
    grdTraducao = new QTableView(corpo());
    grdTraducao->setObjectName(QStringLiteral("grdTraducao"));
    grdTraducao->setModel(cdsTraducaoTabela);
    grdTraducao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTraducao->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTraducao->horizontalHeader()->setStretchLastSection(true);
    grdTraducao->setMinimumSize(460, 160);
    layoutCorpo()->addWidget(grdTraducao, 1);
    auto *fim = new QHBoxLayout;
    btnConfirmar = botaoTraducao(corpo(), "btnConfirmar", QStringLiteral("Confirmar [ESC]"));
    btnFechar = botaoTraducao(corpo(), "btnFechar", QStringLiteral("Fechar [F7]"));
    fim->addStretch();
    fim->addWidget(btnConfirmar);
    fim->addWidget(btnFechar);
    layoutCorpo()->addLayout(fim);

    connect(btnNovo, &QPushButton::clicked, this, [this] { novo(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravarLinha(); });
    connect(btnDescartar, &QPushButton::clicked, this, [this] { descartar(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(grdTraducao, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { editarLinha(i.row()); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex(), so filling
    // or resetting the combo does not start a new row. While a row is already being edited, the
    // choice just changes its language and keeps the typed text.
    connect(cbxIdioma, &QComboBox::activated, this, [this] {
        if (m_linhaEditada == -1)
            novo();
    });
    EstadoBotoes();
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
}

// Returns false when the stores, the table number or the existing translations cannot be obtained,
// and ExibirForm() then shows nothing. It appends to the combos and the grid without clearing
// them, so it is meant to run once per dialog.
bool TfrmCadTraducao::preparar()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, QStringLiteral("FRMCADTRADUCAO")))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    // The table's number is looked up, and created if needed, under the default store. With
    // iLojaPadrao 0 and iLOJ_CODIGO 7, store 7 is used instead.
    const int lojaPadrao = MDIdentity(md).iLojaPadrao > 0 ? MDIdentity(md).iLojaPadrao : MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT TAB_CODIGO FROM CADIDIOMATABELA WHERE LOJ_CODIGO = :L AND TAB_NOME = :N"), ds,
                     TMDDatabase::ibtAuxiliar, {{"L", lojaPadrao}, {"N", m_tabela}}) != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty())
        iCodigoTabela = int(ds->Field(0).asInteger());
    else {
        // The table's row is written on a transaction of its own, so the translations that name
        // it never point at a row that was not kept.
        iCodigoTabela = MDCounters(md).GerarControle(lojaPadrao, QStringLiteral("TAB_CODIGO"));
        // A number of zero or less means the counter gave none, so no row is inserted.
        if (iCodigoTabela <= 0)
            return false;
        // Returning before confirmar() abandons the insert.
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADIDIOMATABELA (LOJ_CODIGO, TAB_CODIGO, TAB_ATIVO, TAB_NOME) VALUES (:L, :C, 'S', :N)"),
                           0, tr.componente(), {{"L", lojaPadrao}, {"C", iCodigoTabela}, {"N", m_tabela.trimmed().toUpper()}})
            != TMDDatabase::rsOk)
            return false;
        tr.confirmar();
    }
    // Translations belong to iLOJ_CODIGO, which can differ from the default store that supplied
    // the table number. The join also drops translations whose language has no row in that store.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT T.IDI_CODIGO, T.TTA_TRADUCAO, I.IDI_NOME FROM CADTRADUCAOTABELA T JOIN CADIDIOMA I ON "
                                    "I.LOJ_CODIGO = T.LOJ_CODIGO AND I.IDI_CODIGO = T.IDI_CODIGO WHERE T.LOJ_CODIGO = :L AND "
                                    "T.TAB_CODIGO = :T AND T.ITA_CHAVE = :C ORDER BY I.IDI_NOME"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"T", iCodigoTabela}, {"C", iChave}}) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *idioma = new QStandardItem(ds->FieldByName(QStringLiteral("IDI_NOME")).asString().trimmed());
        // setData() and data() are both called without a role, so they share the same default one;
        // gravarLinha() and confirmar() read the code back that way.
        idioma->setData(int(ds->FieldByName(QStringLiteral("IDI_CODIGO")).asInteger()));
        cdsTraducaoTabela->appendRow({idioma, new QStandardItem(ds->FieldByName(QStringLiteral("TTA_TRADUCAO")).asString())});
    }
    QStringList nomes;
    // Names and codes are filled in parallel, so a combo position is also the position of its code
    // in codigosIdioma. Adding or sorting combo lines alone would pair names with the wrong codes.
    // Only active languages are offered, while the grid may still list an inactive one.
    MDDatabase(md).PreencherCombo(nomes, codigosIdioma, QStringLiteral("IDI_NOME"), QStringLiteral("CADIDIOMA"),
                      QStringLiteral("LOJ_CODIGO = :L AND IDI_ATIVO = 'S'"), QStringLiteral("IDI_NOME"), QStringLiteral("IDI_CODIGO"),
                      false, {{"L", MDIdentity(md).iLOJ_CODIGO}});
    cbxIdioma->addItems(nomes);
    cbxIdioma->setCurrentIndex(nomes.isEmpty() ? -1 : 0);
    return true;
}

void TfrmCadTraducao::ExibirForm(const QString &sTabela, const QString &sDescricao, int iChaveCodigo)
{
    TfrmCadTraducao f(sTabela, sDescricao, iChaveCodigo);
    if (!f.preparar())
        return;
    // Runs the same step as a choice by the user, so the store shown in the combo becomes the
    // current one before the dialog opens.
    if (MDIdentity->iLOJ_CODIGO > 0)
        f.cbxLojaClick();
    f.cbxIdioma->setFocus();
    if (f.cbxIdioma->count() > 0)
        f.cbxIdioma->setCurrentIndex(0);
    f.execSobreFundo();
}

void TfrmCadTraducao::EstadoBotoes()
{
    // -1 means that nothing is being edited, -2 a new row not yet in the grid, and 0 or more the
    // grid row being changed. Both -2 and a row number count as editing, hence the test against -1
    // rather than for a negative value.
    const bool editando = m_linhaEditada != -1;
    btnNovo->setEnabled(!editando);
    btnExcluir->setEnabled(!editando);
    btnGravar->setEnabled(editando);
    btnDescartar->setEnabled(editando);
}

// The grid gets no row yet; gravarLinha() adds one if the language is not listed.
void TfrmCadTraducao::novo()
{
    m_linhaEditada = -2;
    edtTraducao->clear();
    EstadoBotoes();
}

void TfrmCadTraducao::editarLinha(int linha)
{
    // Ignores a row outside the model, where item() would return null.
    if (linha < 0 || linha >= cdsTraducaoTabela->rowCount())
        return;
    // A language missing from the combo, such as an inactive one, gives -1 and clears the
    // selection; gravarLinha() then asks for a language before it stores the row.
    cbxIdioma->setCurrentIndex(cbxIdioma->findText(cdsTraducaoTabela->item(linha, 0)->text()));
    edtTraducao->setText(cdsTraducaoTabela->item(linha, 1)->text());
    m_linhaEditada = linha;
    EstadoBotoes();
}

// Moves the edited line into the grid model and returns to the idle state. The database is not
// touched until confirmar().
void TfrmCadTraducao::gravarLinha()
{
    if (cbxIdioma->currentIndex() < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Escolha o idioma de tradução."));
        cbxIdioma->setFocus();
        return;
    }
    if (m_linhaEditada == -1)
        m_linhaEditada = -2;
    const int codigo = codigosIdioma.value(cbxIdioma->currentIndex()).toInt();
    // One translation per language: a language listed already takes the new text.
    int linha = m_linhaEditada;
    // The search runs only for a new row, as an edited one already has its index. With codes 2 and
    // 5 listed, a new text for 5 stops at row 1 and replaces it; for 7, linha stays -2 and a row
    // is appended at index 2.
    for (int i = 0; i < cdsTraducaoTabela->rowCount() && linha < 0; ++i)
        if (cdsTraducaoTabela->item(i, 0)->data().toInt() == codigo)
            linha = i;
    if (linha < 0) {
        // The empty items must exist before the lines below, because item() returns null for a
        // cell that was never set. New and existing rows can then be filled by the same code.
        cdsTraducaoTabela->appendRow({new QStandardItem, new QStandardItem});
        linha = cdsTraducaoTabela->rowCount() - 1;
    }
    cdsTraducaoTabela->item(linha, 0)->setText(cbxIdioma->currentText());
    cdsTraducaoTabela->item(linha, 0)->setData(codigo);
    cdsTraducaoTabela->item(linha, 1)->setText(edtTraducao->text().trimmed());
    edtTraducao->clear();
    cbxIdioma->setCurrentIndex(-1);
    m_linhaEditada = -1;
    EstadoBotoes();
}

// Drops the typed text and the edit state; the grid rows stay as they were.
void TfrmCadTraducao::descartar()
{
    m_linhaEditada = -1;
    edtTraducao->clear();
    EstadoBotoes();
}

void TfrmCadTraducao::excluir()
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente excluir?"), false, 2))
        return;
    const QModelIndex i = grdTraducao->currentIndex();
    // With no current row the first one is taken, and with an empty grid -1 means there is nothing
    // to remove. The row leaves only the model; the stored translation goes when confirmar()
    // rewrites the set.
    const int linha = i.isValid() ? i.row() : (cdsTraducaoTabela->rowCount() > 0 ? 0 : -1);
    if (linha >= 0)
        cdsTraducaoTabela->removeRow(linha);
    EstadoBotoes();
}

// Replaces the item's whole set: the stored rows are deleted and the grid's rows inserted in one
// transaction. Answering no skips the writing and closes the dialog; a failed statement returns
// early and keeps it open with the grid intact. An empty grid leaves the item with no
// translations.
void TfrmCadTraducao::confirmar()
{
    TMDCore &md = ModuloAtual();
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma Tradução?"))) {
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
        const SqlParams chave{{"L", MDIdentity(md).iLOJ_CODIGO}, {"T", iCodigoTabela}, {"C", iChave}};
        bool ok = MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM CADTRADUCAOTABELA WHERE LOJ_CODIGO = :L AND TAB_CODIGO = :T AND ITA_CHAVE = :C"),
                                 0, tr.componente(), chave) == TMDDatabase::rsOk;
        // The loop condition includes ok, so the first failed statement, the deletion included,
        // stops further inserts.
        for (int i = 0; ok && i < cdsTraducaoTabela->rowCount(); ++i)
            ok = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADTRADUCAOTABELA (LOJ_CODIGO, TAB_CODIGO, ITA_CHAVE, IDI_CODIGO, TTA_TRADUCAO) "
                                               "VALUES (:L, :T, :C, :I, :X)"),
                                0, tr.componente(),
                                {{"L", MDIdentity(md).iLOJ_CODIGO}, {"T", iCodigoTabela}, {"C", iChave},
                                 {"I", cdsTraducaoTabela->item(i, 0)->data().toInt()},
                                 {"X", cdsTraducaoTabela->item(i, 1)->text()}}) == TMDDatabase::rsOk;
        // All the item's translations or none: a failed row leaves the previous ones in place.
        if (!ok)
            return;
        tr.confirmar();
        // Called after the commit, so the data version does not change for translations that were
        // not stored.
        Untfuncoes::AtualizarVersaoDados();
    }
    accept();
}

// Function keys go through the buttons, so a key does nothing while its button is disabled: F5 has
// no effect until a row is being edited. Escape is taken here and runs confirmar(), where a plain
// QDialog would reject. Enter is consumed as well, to move to the next field instead of pressing a
// default button.
void TfrmCadTraducao::keyPressEvent(QKeyEvent *e)
{
    auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_F3: clicar(btnNovo); return;
    case Qt::Key_F4: clicar(btnExcluir); return;
    case Qt::Key_F5: clicar(btnGravar); return;
    case Qt::Key_F6: clicar(btnDescartar); return;
    case Qt::Key_F7: clicar(btnFechar); return;
    case Qt::Key_Escape: confirmar(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the store combo, Enter applies the store and leaves the focus there.
        if (focusWidget() == cbxLoja) {
            if (cbxLoja->count() > 0)
                cbxLojaClick();
            return;
        }
        focusNextChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// Takes the store code from the first three characters of the combo line, so the lines must begin
// with it. The result goes into the shared identity rather than a member of this dialog, and
// confirmar() reads it from there: the listed translations are written under the store chosen
// last. The grid is not reloaded.
void TfrmCadTraducao::cbxLojaClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (loja <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    MDIdentity->iLOJ_CODIGO = loja;
}
