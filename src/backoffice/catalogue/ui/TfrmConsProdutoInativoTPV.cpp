/*
 * Queries the products a store has withdrawn from its sale types, deletes single rows and leads to
 * the edit screen. Preparar fills the store list and hands over to selecionarLoja, which sets the
 * current store in the identity, reloads the sale types and runs btConsultarClick. A query keeps
 * its rows in m_linhas and shows them through cdsConsulta, so the two have to be replaced or
 * emptied together. A typed product or group code filters nothing until ProdutoEnter or GrupoEnter
 * has found it and filled in its description. The keyboard goes through keyPressEvent, while
 * eventFilter watches the focus of the two code fields.
 */
#include "backoffice/catalogue/ui/TfrmConsProdutoInativoTPV.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmCadProdutoInativoTPV.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit *edit(QWidget *pai, const char *nome, bool leitura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    // The read-only description fields take no focus, so Tab and the focusNextChild calls of
    // keyPressEvent step over them.
    if (leitura)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

// Returns a reference to one function object shared by the whole process: assigning to it replaces
// the way the edit screen opens for every later call. The default runs TfrmCadProdutoInativoTPV
// modelessly or not as its own ExibirForm decides.
std::function<void(const QString &, const QString &)> &TfrmConsProdutoInativoTPV::abrirEdicao()
{
    static std::function<void(const QString &, const QString &)> f = [](const QString &frm, const QString &produto) {
        TfrmCadProdutoInativoTPV::ExibirForm(frm, produto);
    };
    return f;
}

void TfrmConsProdutoInativoTPV::ExibirForm(const QString &sFrmName)
{
    // The dialog lives on the stack, so it is gone when this returns; when Preparar fails it is
    // never shown.
    TfrmConsProdutoInativoTPV frm;
    if (!frm.Preparar(sFrmName))
        return;
    frm.execSobreFundo();
}

TfrmConsProdutoInativoTPV::TfrmConsProdutoInativoTPV()
    : DialogoMendro(QStringLiteral("Consulta de Produtos Indisponíveis por Tipo de Venda"), nullptr, true)
{
    setObjectName(QStringLiteral("frmConsProdutoInativoTPV"));
    auto *corpo = layoutCorpo();
    QWidget *pai = corpo->parentWidget();
    auto *filtros = new QWidget(pai);
    auto *g = new QGridLayout(filtros);
    g->setContentsMargins(0, 0, 0, 0);
    cbxLoja = new QComboBox(filtros);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    g->addWidget(new QLabel(QStringLiteral("Loja:"), filtros), 0, 0);
    g->addWidget(cbxLoja, 0, 1, 1, 3);
    edtCodigo = edit(filtros, "edtCodigo", false);
    EscolhaCatalogoVenda::SoDigitos(edtCodigo);
    edtCodigo->setMaximumWidth(100);
    btnProduto = EscolhaCatalogoVenda::Botao(filtros, "btnProduto", QStringLiteral("[F2]"));
    edtProduto = edit(filtros, "edtProduto", true);
    g->addWidget(new QLabel(QStringLiteral("Produto:"), filtros), 1, 0);
    g->addWidget(edtCodigo, 1, 1);
    g->addWidget(btnProduto, 1, 2);
    g->addWidget(edtProduto, 1, 3);
    edtGrupo = edit(filtros, "edtGrupo", false);
    EscolhaCatalogoVenda::SoDigitos(edtGrupo);
    edtGrupo->setMaximumWidth(100);
    btnGrupo = EscolhaCatalogoVenda::Botao(filtros, "btnGrupo", QStringLiteral("[F2]"));
    edtGrupoDescr = edit(filtros, "edtGrupoDescr", true);
    g->addWidget(new QLabel(QStringLiteral("Grupo:"), filtros), 2, 0);
    g->addWidget(edtGrupo, 2, 1);
    g->addWidget(btnGrupo, 2, 2);
    g->addWidget(edtGrupoDescr, 2, 3);
    cbxTipoVenda = new QComboBox(filtros);
    cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
    g->addWidget(new QLabel(QStringLiteral("Tipo de Venda:"), filtros), 3, 0);
    g->addWidget(cbxTipoVenda, 3, 1, 1, 3);
    auto *ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel(QStringLiteral("Ordenação:"), filtros));
    rbCodigo = new QRadioButton(QStringLiteral("Código"), filtros);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbCodigo->setChecked(true);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), filtros);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    ordem->addWidget(rbCodigo);
    ordem->addWidget(rbDescricao);
    ordem->addStretch();
    btConsultar = EscolhaCatalogoVenda::Botao(filtros, "btConsultar", QStringLiteral("Consultar [F2]"));
    ordem->addWidget(btConsultar);
    g->addLayout(ordem, 4, 0, 1, 4);
    corpo->addWidget(filtros);

    cdsConsulta = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Tipo de Venda")}, this);
    dbgProdInativos = new QTableView(pai);
    dbgProdInativos->setObjectName(QStringLiteral("dbgProdInativos"));
    dbgProdInativos->setModel(cdsConsulta);
    dbgProdInativos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgProdInativos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgProdInativos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProdInativos->horizontalHeader()->setStretchLastSection(true);
    dbgProdInativos->verticalHeader()->hide();
    dbgProdInativos->setMinimumSize(620, 240);
    corpo->addWidget(dbgProdInativos, 1);
    auto *rapida = new QHBoxLayout;
    rapida->addWidget(new QLabel(QStringLiteral("Consulta rápida de itens listados em tela - Descrição:"), pai));
    edtFiltroDescr = edit(pai, "edtFiltroDescr", false);
    edtFiltroDescr->setMaxLength(40);
    EscolhaCatalogoVenda::Maiusculas(edtFiltroDescr);
    rapida->addWidget(edtFiltroDescr, 1);
    corpo->addLayout(rapida);

    auto *botoes = new QHBoxLayout;
    btnIncluir = EscolhaCatalogoVenda::Botao(this, "btnIncluir", QStringLiteral("Incluir [F3]"));
    btnExcluir = EscolhaCatalogoVenda::Botao(this, "btnExcluir", QStringLiteral("Excluir [F4]"));
    btnFechar = EscolhaCatalogoVenda::Botao(this, "btnFechar", QStringLiteral("Fechar [F7]"));
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    corpo->addLayout(botoes);

    // activated fires only on the user's own choice, not on setCurrentIndex, which is why Preparar
    // has to call selecionarLoja itself after placing the list.
    connect(cbxLoja, &QComboBox::activated, this, [this] { selecionarLoja(); });
    connect(btConsultar, &QPushButton::clicked, this, &TfrmConsProdutoInativoTPV::btConsultarClick);
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmConsProdutoInativoTPV::btnIncluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmConsProdutoInativoTPV::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(btnProduto, &QPushButton::clicked, this, [this] {
        QString c;
        // The code picked is only text until ProdutoEnter looks it up: that call fills the
        // description btConsultarClick asks for before it filters.
        if (EscolhaCatalogoVenda::escolherProduto(loja(), c, false, QStringLiteral("Consulta de Produto"))) {
            edtCodigo->setText(c);
            ProdutoEnter();
        }
    });
    connect(btnGrupo, &QPushButton::clicked, this, [this] {
        // The order of the keys matters: the group code is read below with chave.back(), so
        // GRP_CODIGO has to stay last.
        QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("GRP_CODIGO"), {}}};
        if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Grupo"), {{QStringLiteral("Descrição"), QStringLiteral("GRP_DESCRICAO")}},
                                     {{QStringLiteral("GRP_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                      {QStringLiteral("GRP_CODIGO"), QStringLiteral("Código"), {}, false}},
                                     chave, QStringLiteral("CADGRUPOPRODUTO"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
            edtGrupo->setText(chave.back().Valor);
            GrupoEnter();
        }
    });
    // textEdited fires on typing but not on setText or clear. With product 12 found, typing a 5
    // after it empties the description and the grid, so the old name and rows never stand beside
    // code 125.
    connect(edtCodigo, &QLineEdit::textEdited, this, [this] { edtProduto->clear(); limparGrade(); });
    connect(edtGrupo, &QLineEdit::textEdited, this, [this] { edtGrupoDescr->clear(); limparGrade(); });
    connect(cbxTipoVenda, &QComboBox::currentIndexChanged, this, [this] { limparGrade(); });
    // Each change of the text runs the whole query again with the other filters as they are,
    // rather than narrowing the rows already loaded.
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this] { btConsultarClick(); });
    connect(dbgProdInativos, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { AbrirLinha(i.row()); });
    edtCodigo->installEventFilter(this);
    edtGrupo->installEventFilter(this);
    btnExcluir->setEnabled(false);
}

// The store comes from the identity, not from cbxLoja, so a new choice in the list counts only
// after selecionarLoja has stored it there.
int TfrmConsProdutoInativoTPV::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

bool TfrmConsProdutoInativoTPV::Preparar(const QString &sFrmName)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, sFrmName))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    // A user without multi-store access sees the current store but can't change it.
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    selecionarLoja();
    return true;
}

void TfrmConsProdutoInativoTPV::selecionarLoja()
{
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    // Without a valid store code nothing changes: the identity, the sale types and the grid stay
    // as they were.
    if (l <= 0)
        return;
    TMDCore &md = ModuloAtual();
    // Has to come before the query at the end, which takes its store from loja().
    MDIdentity(md).iLOJ_CODIGO = l;
    QStringList nomes, chaves;
    MDDatabase(md).PreencherCombo(nomes, chaves, QStringLiteral("TPV_NOME"), QStringLiteral("CADTIPOVENDA"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                      QStringLiteral("TPV_NOME"), QStringLiteral("TPV_CODIGO"), false, {{"LOJ", l}});
    // Refilling the combo changes its index, and each change would call limparGrade. The signals
    // stay blocked until the end of the method, and btConsultarClick rebuilds the grid anyway.
    const QSignalBlocker bloqueio(cbxTipoVenda);
    cbxTipoVenda->clear();
    cbxTipoVenda->addItem(QStringLiteral("TODOS"));
    cbxTipoVenda->addItems(nomes);
    slCadTipoVendaCons = QStringList{QStringLiteral("0")} + chaves;
    cbxTipoVenda->setCurrentIndex(0);
    btConsultarClick();
}

// The focus is set on showing rather than in the constructor, and its FocusIn passes through
// eventFilter, which checks that a store is selected.
void TfrmConsProdutoInativoTPV::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    edtCodigo->setFocus();
}

// Used when a filter changes, so that rows of the former filter can't be opened or deleted. The
// grid stays disabled until btConsultarClick runs again.
void TfrmConsProdutoInativoTPV::limparGrade()
{
    cdsConsulta->limpar();
    m_linhas.clear();
    dbgProdInativos->setEnabled(false);
    btnExcluir->setEnabled(false);
}

void TfrmConsProdutoInativoTPV::btConsultarClick()
{
    ConsProdutoInativoTPV::Filtro f;
    // The description is the proof that the code was found. With 125 typed but not yet looked up,
    // edtProduto is empty and the query runs without a product filter.
    if (!edtProduto->text().trimmed().isEmpty())
        f.produto = edtCodigo->text().toInt();
    if (!edtGrupoDescr->text().trimmed().isEmpty())
        f.grupo = edtGrupo->text().toInt();
    const int i = cbxTipoVenda->currentIndex();
    if (i > 0 && i < slCadTipoVendaCons.size())
        f.tipoVenda = slCadTipoVendaCons[i].toInt();
    f.descricao = edtFiltroDescr->text();
    f.porDescricao = rbDescricao->isChecked();
    m_linhas = ConsProdutoInativoTPV::Consultar(loja(), f);
    QVector<QStringList> linhas;
    // The lines are built in the order of m_linhas, which btnExcluirClick relies on to get from a
    // grid row back to its record.
    for (const auto &l : m_linhas)
        linhas << QStringList{QString::number(l.PRO_CODIGO), l.PRO_DESCRICAO, l.TPV_NOME};
    cdsConsulta->definirLinhas(linhas);
    dbgProdInativos->setEnabled(true);
    btnFechar->setEnabled(true);
    btnExcluir->setEnabled(!m_linhas.isEmpty());
    // Making the first row current gives "Excluir" a row to work on without a click in the grid.
    if (!m_linhas.isEmpty())
        dbgProdInativos->setCurrentIndex(cdsConsulta->index(0, 0));
}

// The result tells keyPressEvent whether the focus may move on. An empty code is accepted, as it
// means no product filter; a failed query, an unknown code or an inactive product gives false.
bool TfrmConsProdutoInativoTPV::ProdutoEnter()
{
    if (edtCodigo->text().trimmed().isEmpty())
        return true;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_ATIVO FROM CADPRODUTO P WHERE "
                                                  "P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"PRO", edtCodigo->text().toInt()}})
        != TMDDatabase::rsOk)
        return false;
    QString recusa;
    if (ds->IsEmpty())
        recusa = QStringLiteral("Produto não cadastrado.");
    else if (ds->FieldByName(QStringLiteral("PRO_ATIVO")).asString() == QLatin1String("N"))
        recusa = QStringLiteral("Produto inativo.");
    // A refused code is cleared along with its description, so it can't remain as a filter, and
    // the focus returns to the field for another try.
    if (!recusa.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, recusa);
        edtCodigo->clear();
        edtProduto->clear();
        edtCodigo->setFocus();
        return false;
    }
    edtProduto->setText(ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed());
    // The state becomes "I" when a code is found and goes back to "B" in eventFilter when either
    // code field gets the focus.
    cEstadoTabela = QLatin1Char('I');
    btnFechar->setEnabled(true);
    return true;
}

// Works as ProdutoEnter does, for the group: empty passes, and only a registered group whose
// GRP_ATIVO is not "N" gets its description and so becomes a filter.
bool TfrmConsProdutoInativoTPV::GrupoEnter()
{
    if (edtGrupo->text().trimmed().isEmpty())
        return true;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT G.GRP_CODIGO, G.GRP_DESCRICAO, G.GRP_ATIVO FROM CADGRUPOPRODUTO G WHERE "
                                                  "G.LOJ_CODIGO = :LOJ AND G.GRP_CODIGO = :GRP"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"GRP", edtGrupo->text().toInt()}})
        != TMDDatabase::rsOk)
        return false;
    QString recusa;
    if (ds->IsEmpty())
        recusa = QStringLiteral("Grupo não cadastrado.");
    else if (ds->FieldByName(QStringLiteral("GRP_ATIVO")).asString() == QLatin1String("N"))
        recusa = QStringLiteral("Grupo inativo.");
    if (!recusa.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, recusa);
        edtGrupo->clear();
        edtGrupoDescr->clear();
        edtGrupo->setFocus();
        return false;
    }
    edtGrupoDescr->setText(ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed());
    cEstadoTabela = QLatin1Char('I');
    btnFechar->setEnabled(true);
    return true;
}

void TfrmConsProdutoInativoTPV::btnIncluirClick()
{
    // An empty product opens the edit screen with no product chosen, where AbrirLinha passes the
    // code of its row.
    abrirEdicao()(QStringLiteral("FRMCADPRODUTOINATIVOTPV"), QString());
}

void TfrmConsProdutoInativoTPV::AbrirLinha(int linha)
{
    // Checked against the model's current row count, since the row comes from a view index.
    if (linha < 0 || linha >= cdsConsulta->rowCount())
        return;
    abrirEdicao()(QStringLiteral("FRMCADPRODUTOINATIVOTPV"), cdsConsulta->valor(linha, 0));
}

void TfrmConsProdutoInativoTPV::btnExcluirClick()
{
    const QModelIndex i = dbgProdInativos->currentIndex();
    if (!btnExcluir->isEnabled() || !i.isValid())
        return;
    // The grid row is not used on m_linhas directly: visiveis() gives the record behind each row
    // shown. If it held 2, 0, the first grid row would stand for m_linhas[2]. A row outside it
    // gives -1 and ends the method below.
    const int pos = cdsConsulta->visiveis().value(i.row(), -1);
    if (pos < 0 || pos >= m_linhas.size())
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente excluir?"), false, 2))
        return;
    // When the deletion fails the grid is left untouched; on success the query runs again, which
    // renews m_linhas and the model together.
    if (!ConsProdutoInativoTPV::Excluir(loja(), m_linhas[pos]))
        return;
    edtCodigo->setFocus();
    btConsultarClick();
}

void TfrmConsProdutoInativoTPV::keyPressEvent(QKeyEvent *e)
{
    // The shortcuts follow the buttons' own state, so F4 does nothing while "Excluir" is disabled.
    auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    QWidget *foco = focusWidget();
    switch (e->key()) {
    // F2 depends on the focus: it searches in the product or group code and runs the query
    // anywhere else.
    case Qt::Key_F2:
        if (foco == edtCodigo)
            clicar(btnProduto);
        else if (foco == edtGrupo)
            clicar(btnGrupo);
        else
            clicar(btConsultar);
        return;
    case Qt::Key_F3: clicar(btnIncluir); return;
    case Qt::Key_F4: clicar(btnExcluir); return;
    case Qt::Key_F7: clicar(btnFechar); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed here and never reaches the dialog's default button. It leaves a code
        // field only if the lookup accepts it, runs the query from the sale type and otherwise
        // moves to the next field.
        if (foco == edtCodigo) {
            if (ProdutoEnter())
                focusNextChild();
        } else if (foco == edtGrupo) {
            if (GrupoEnter())
                focusNextChild();
        } else if (foco == cbxTipoVenda)
            btConsultarClick();
        else
            focusNextChild();
        return;
    case Qt::Key_Escape:
        return; // closing is "Fechar [F7]"
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmConsProdutoInativoTPV::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && (o == edtCodigo || o == edtGrupo)) {
        // Both codes are looked up within a store, so without one the focus is sent to the store
        // list.
        if (loja() <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
            cbxLoja->setFocus();
        } else {
            cEstadoTabela = QLatin1Char('B');
        }
    }
    // Looks up a code left by Tab or mouse. A description already filled in means it was found
    // before, and OtherFocusReason, the default of setFocus, leaves out moves made by the program
    // itself.
    if (e->type() == QEvent::FocusOut && o == edtCodigo && edtProduto->text().isEmpty()
        && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason)
        ProdutoEnter();
    return DialogoMendro::eventFilter(o, e);
}
