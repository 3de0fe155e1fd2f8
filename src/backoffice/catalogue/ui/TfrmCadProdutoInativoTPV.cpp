/*
 * Edits the list of sale types from which one product of the current store is withdrawn. The
 * screen has two states in cEstadoTabela: 'B', with no product loaded and the list disabled, and
 * 'I', with a product loaded and its list open to changes. Additions and removals touch just
 * m_lista in memory; btnSalvarClick hands the whole list to Gravar together with the state taken
 * when it was loaded. m_incluindo marks a row being added, and EstadoBotao turns both values into
 * enabled buttons, so it has to run after either one changes. Control normally goes from store to
 * product code to list, then back to the code for the next product.
 */
#include "backoffice/catalogue/ui/TfrmCadProdutoInativoTPV.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/CampoValor.h"
#include "kit/TCadPadrao.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/ShellHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace TMDProdutoInativoTPV;

namespace {

using EscolhaCatalogoVenda::Botao;

} // namespace

// Runs the dialog modally on the stack. When PrepararLojas returns false the dialog is not shown
// at all.
void TfrmCadProdutoInativoTPV::ExibirForm(const QString &sFrmName, const QString &CodigoProduto)
{
    TfrmCadProdutoInativoTPV frm;
    if (!frm.PrepararLojas(sFrmName))
        return;
    bool numero = false;
    frm.iCodigoProduto = CodigoProduto.trimmed().toInt(&numero);
    if (!numero)
        frm.iCodigoProduto = 0;
    // The code is just placed in the field here. showEvent does the lookup, because the store has
    // to be set up first.
    if (!CodigoProduto.trimmed().isEmpty())
        frm.edtCodigo->setText(CodigoProduto.trimmed());
    frm.execSobreFundo();
}

// Has to run after the constructor and before the dialog is shown: it fills both combos and keeps
// sFrmName, under which cbxLojaClick later asks for the user's permission.
bool TfrmCadProdutoInativoTPV::PrepararLojas(const QString &sFrmName)
{
    m_frmName = sFrmName;
    TMDCore &md = ModuloAtual();
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, sFrmName))
        return false;
    // Disabling the parent widget also disables the combo inside it, so without multi-store the
    // store cannot be changed here.
    cbxLoja->parentWidget()->setEnabled(MDIdentity(md).bMultiLoja);
    QStringList nomes;
    MDDatabase(md).PreencherCombo(nomes, slCadTipoVenda, QStringLiteral("TPV_NOME"), QStringLiteral("CADTIPOVENDA"),
                      QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("TPV_NOME"), QStringLiteral("TPV_CODIGO"), false,
                      {{"LOJ", MDIdentity(md).iLOJ_CODIGO}});
    nomes.prepend(QStringLiteral("TODOS"));
    slCadTipoVenda.prepend(QStringLiteral("0"));
    cbxTipoVenda->addItems(nomes);
    cbxTipoVenda->setCurrentIndex(-1);
    return true;
}

// Builds the widgets, wires them and ends with EstadoBotao. The store and sale type combos stay
// empty until PrepararLojas.
TfrmCadProdutoInativoTPV::TfrmCadProdutoInativoTPV(QWidget *parent)
    : DialogoMendro(QStringLiteral("Cadastro de Produtos Indisponíveis  por Tipo de Venda"), parent, true)
{
    setObjectName(QStringLiteral("frmCadProdutoInativoTPV"));
    auto *raiz = layoutCorpo();
    auto *pnlLoja = new QWidget(corpo());
    cbxLoja = TCadPadrao::MontarLinhaLoja(pnlLoja, QStringLiteral("Loja"), 280);
    raiz->addWidget(pnlLoja);

    auto *pnlProduto = new QWidget(corpo());
    auto *hp = new QHBoxLayout(pnlProduto);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(new QLabel(QStringLiteral("Produto"), pnlProduto));
    edtCodigo = new QLineEdit(pnlProduto);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    EscolhaCatalogoVenda::SoDigitos(edtCodigo);
    edtCodigo->setMaximumWidth(110);
    hp->addWidget(edtCodigo);
    btnLocalizar = Botao(pnlProduto, "btnLocalizar", QStringLiteral("[F2]"));
    hp->addWidget(btnLocalizar);
    edtProduto = new QLineEdit(pnlProduto);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setReadOnly(true);
    edtProduto->setMaxLength(40);
    // Without focus the name field is skipped by focusNextChild, so Enter goes from the code row
    // straight on.
    edtProduto->setFocusPolicy(Qt::NoFocus);
    hp->addWidget(edtProduto, 1);
    raiz->addWidget(pnlProduto);

    auto *pnlLista = new QWidget(corpo());
    pnlLista->setObjectName(QStringLiteral("pnlLista"));
    auto *vl = new QVBoxLayout(pnlLista);
    vl->setContentsMargins(0, 0, 0, 0);
    auto *ht = new QHBoxLayout;
    ht->addWidget(new QLabel(QStringLiteral("Tipo de Venda"), pnlLista));
    cbxTipoVenda = new QComboBox(pnlLista);
    cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
    cbxTipoVenda->setMinimumWidth(220);
    ht->addWidget(cbxTipoVenda);
    btnIncluirTPV = Botao(pnlLista, "btnIncluirTPV", QStringLiteral("[F3]"));
    btnExcluirTPV = Botao(pnlLista, "btnExcluirTPV", QStringLiteral("[F4]"));
    btnSalvarTPV = Botao(pnlLista, "btnSalvarTPV", QStringLiteral("[F5]"));
    btnCancelarTPV = Botao(pnlLista, "btnCancelarTPV", QStringLiteral("[F6]"));
    for (QPushButton *b : {btnIncluirTPV, btnExcluirTPV, btnSalvarTPV, btnCancelarTPV})
        ht->addWidget(b);
    ht->addStretch();
    vl->addLayout(ht);
    m_modelo = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição")}, this);
    dbgTipoVenda = new QTableView(pnlLista);
    dbgTipoVenda->setObjectName(QStringLiteral("dbgTipoVenda"));
    dbgTipoVenda->setModel(m_modelo);
    dbgTipoVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTipoVenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgTipoVenda->horizontalHeader()->setStretchLastSection(true);
    dbgTipoVenda->verticalHeader()->hide();
    vl->addWidget(dbgTipoVenda, 1);
    raiz->addWidget(pnlLista, 1);

    auto *rodape = new QHBoxLayout;
    btnSalvar = Botao(corpo(), "btnSalvar", QStringLiteral("Concluir [ESC]"));
    btnSair = Botao(corpo(), "btnSair", QStringLiteral("Fechar [F7]"));
    rodape->addStretch();
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);

    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    // The code's Enter is its own (it moves the focus itself); the dialog's Enter does not again.
    // An empty code is not looked up and Enter moves on, as everywhere on this screen.
    Untfuncoes::EnterDoCampo(edtCodigo, [this] {
        if (edtCodigo->text().trimmed().isEmpty())
            focusNextChild();
        else
            CodigoEnter();
    });
    // textEdited reacts to typing and not to setText, so codes set by the program do not pass
    // here. Clearing the name marks the code as not looked up yet, which eventFilter tests when
    // the field is left by Tab.
    connect(edtCodigo, &QLineEdit::textEdited, this, [this] { edtProduto->clear(); });
    connect(btnLocalizar, &QPushButton::clicked, this, [this] {
        QString codigo;
        if (EscolhaCatalogoVenda::escolherProduto(loja(), codigo, false, QStringLiteral("Consulta de Produto"))) {
            edtCodigo->setText(codigo);
            CodigoEnter();
        } else
            edtCodigo->setFocus();
    });
    // Picking a type starts an addition by itself, without [F3] first. activated comes from the
    // user's choice alone, so the setCurrentIndex(-1) calls elsewhere do not set m_incluindo.
    connect(cbxTipoVenda, &QComboBox::activated, this, [this] {
        m_incluindo = true;
        EstadoBotao();
    });
    connect(btnIncluirTPV, &QPushButton::clicked, this, &TfrmCadProdutoInativoTPV::btnIncluirTPVClick);
    connect(btnSalvarTPV, &QPushButton::clicked, this, [this] { (void)btnSalvarTPVClick(); });
    connect(btnExcluirTPV, &QPushButton::clicked, this, &TfrmCadProdutoInativoTPV::btnExcluirTPVClick);
    connect(btnCancelarTPV, &QPushButton::clicked, this, &TfrmCadProdutoInativoTPV::btnCancelarTPVClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadProdutoInativoTPV::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The filter watches the code for focus changes and the combo for keys that the combo would
    // otherwise consume.
    edtCodigo->installEventFilter(this);
    cbxTipoVenda->installEventFilter(this);
    resize(640, 480);
    EstadoBotao();
}

// The store comes from the session identity, not from the combo's current line.
int TfrmCadProdutoInativoTPV::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// With a store already set, the screen starts as if that store had just been chosen. Without one
// it waits for the user to choose.
void TfrmCadProdutoInativoTPV::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    if (loja() > 0) {
        // Copied before cbxLojaClick, which resets the product part of the screen, and put back
        // afterwards for the lookup.
        const QString codigo = edtCodigo->text();
        cbxLojaClick();
        if (!codigo.isEmpty()) {
            // Opened for a product: loaded as if Enter had been pressed on it.
            edtCodigo->setText(codigo);
            CodigoEnter();
        }
    }
}

// Takes over the chosen store and starts again at the product code. A result of zero or less means
// no store, and the focus returns to the combo.
void TfrmCadProdutoInativoTPV::cbxLojaClick()
{
    const int l = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (l <= 0) {
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    // The permission is read again for each chosen store; btnSalvarClick needs at least 2.
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, m_frmName, true);
    edtCodigo->setFocus();
    // Called directly as well, because the event filter resets on focus just when a product is
    // loaded, and a field that already has the focus gets no new focus event.
    edtCodigoEnter();
}

// Goes back to state 'B' and drops the list in memory without asking, unsaved changes included.
// The code's text stays, selected, so that typing replaces it.
void TfrmCadProdutoInativoTPV::edtCodigoEnter()
{
    if (loja() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    cEstadoTabela = QLatin1Char('B');
    edtCodigo->selectAll();
    edtProduto->clear();
    m_lista.clear();
    m_incluindo = false;
    cbxTipoVenda->setCurrentIndex(-1);
    mostrarLista();
    EstadoBotao();
}

// Looks the code up in the current store and opens the list if the product exists and is active.
// An empty code or a failed query leaves the screen as it was.
void TfrmCadProdutoInativoTPV::CodigoEnter()
{
    if (edtCodigo->text().trimmed().isEmpty())
        return;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_ATIVO FROM CADPRODUTO P WHERE "
                                                  "P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"PRO", edtCodigo->text().toInt()}})
        != TMDDatabase::rsOk)
        return;
    QString recusa;
    if (ds->IsEmpty())
        recusa = QStringLiteral("Produto não cadastrado.");
    else if (ds->FieldByName(QStringLiteral("PRO_ATIVO")).asString() == QLatin1String("N"))
        recusa = QStringLiteral("Produto inativo.");
    // A refused code is cleared, so leaving the field does not look it up again.
    if (!recusa.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, recusa);
        edtCodigo->clear();
        edtCodigo->setFocus();
        return;
    }
    edtProduto->setText(ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed());
    // The state changes before the focus moves. EstadoBotao must also come first, because the
    // combo is disabled in 'B' and a disabled widget cannot take the focus.
    cEstadoTabela = QLatin1Char('I');
    CarregarDados();
    EstadoBotao();
    cbxTipoVenda->setFocus();
}

void TfrmCadProdutoInativoTPV::CarregarDados()
{
    m_lista = Carregar(loja(), edtCodigo->text().toInt());
    // Taken from the list as loaded, before the user changes it, and kept for Gravar at the end.
    ua_TipoVendInic = Estado(m_lista);
    m_incluindo = false;
    mostrarLista();
}

// Rebuilds the grid so that row n shows m_lista[n]; btnExcluirTPVClick relies on that match. The
// last row is selected, so a type just added is the current one: with three types, row 2.
void TfrmCadProdutoInativoTPV::mostrarLista()
{
    QVector<QStringList> linhas;
    for (const TipoVendaProd &t : m_lista)
        linhas << QStringList{QString::number(t.TPV_CODIGO), t.TPV_NOME};
    m_modelo->definirLinhas(linhas);
    if (!linhas.isEmpty())
        dbgTipoVenda->selectRow(int(linhas.size()) - 1);
}

void TfrmCadProdutoInativoTPV::btnIncluirTPVClick()
{
    if (!btnIncluirTPV->isEnabled())
        return;
    m_incluindo = true;
    EstadoBotao();
    cbxTipoVenda->setFocus();
}

// Adds the chosen type to the list in memory. It does not test its button, since Enter in the
// combo and btnSalvarClick call it too; false tells the latter to stop.
bool TfrmCadProdutoInativoTPV::btnSalvarTPVClick()
{
    const int i = cbxTipoVenda->currentIndex();
    const int codigo = i < 0 ? -1 : slCadTipoVenda.value(i).toInt();
    const QString recusa = RecusaInclusao(m_lista, codigo);
    if (!recusa.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, recusa);
        cbxTipoVenda->setFocus();
        return false;
    }
    m_lista.push_back({codigo, cbxTipoVenda->currentText(), codigo == 0 ? 0 : ModoTipoVenda(codigo)});
    m_incluindo = false;
    cbxTipoVenda->setCurrentIndex(-1);
    mostrarLista();
    EstadoBotao();
    return true;
}

void TfrmCadProdutoInativoTPV::btnExcluirTPVClick()
{
    if (!btnExcluirTPV->isEnabled() || m_lista.empty())
        return;
    const QModelIndexList sel = dbgTipoVenda->selectionModel()->selectedRows();
    // With no row selected the last one is taken, for example index 2 of three. The empty list was
    // turned away above, so the index is valid.
    const int linha = sel.isEmpty() ? int(m_lista.size()) - 1 : sel.first().row();
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente excluir?"), false, 2))
        return;
    m_lista.erase(m_lista.begin() + linha);
    mostrarLista();
    EstadoBotao();
}

// Abandons the row being added; types already in the list stay.
void TfrmCadProdutoInativoTPV::btnCancelarTPVClick()
{
    if (!btnCancelarTPV->isEnabled())
        return;
    m_incluindo = false;
    cbxTipoVenda->setCurrentIndex(-1);
    EstadoBotao();
}

// Saves the whole list and returns to the code for another product; the dialog stays open. With a
// permission below 2 the loaded product is dropped instead.
void TfrmCadProdutoInativoTPV::btnSalvarClick()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        edtCodigo->setFocus();
        edtCodigoEnter();
        return;
    }
    if (edtCodigo->text().trimmed().isEmpty() || cEstadoTabela != QLatin1Char('I'))
        return;
    // A type still being added is confirmed first, so it is not lost from the save. If it is
    // refused, nothing is written and the user stays on the combo.
    if (m_incluindo && !btnSalvarTPVClick())
        return;
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma os Tipos de Venda?")))
        (void)Gravar(loja(), edtCodigo->text().toInt(), edtProduto->text(), m_lista, ua_TipoVendInic);
    else
        CatalogoVenda::AtualizarVersaoDados();
    edtCodigo->setFocus();
    edtCodigoEnter();
}

// In 'B' the whole list area is off. With a product loaded, [F3] and [F4] alternate with [F5] and
// [F6], depending on whether a row is being added.
void TfrmCadProdutoInativoTPV::EstadoBotao()
{
    const bool produto = cEstadoTabela != QLatin1Char('B');
    btnIncluirTPV->setEnabled(produto && !m_incluindo);
    btnExcluirTPV->setEnabled(produto && !m_incluindo);
    btnSalvarTPV->setEnabled(produto && m_incluindo);
    btnCancelarTPV->setEnabled(produto && m_incluindo);
    cbxTipoVenda->setEnabled(produto);
    dbgTipoVenda->setEnabled(produto);
    btnSalvar->setEnabled(produto);
}

// Returning to the code with a product loaded starts over. Leaving it by Tab looks up a code that
// has no name yet; a mouse click or a window switch does not.
bool TfrmCadProdutoInativoTPV::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtCodigo && e->type() == QEvent::FocusIn && cEstadoTabela != QLatin1Char('B'))
        edtCodigoEnter();
    else if (o == edtCodigo && e->type() == QEvent::FocusOut && cEstadoTabela == QLatin1Char('B')
             && !edtCodigo->text().trimmed().isEmpty() && edtProduto->text().isEmpty()
             && static_cast<QFocusEvent *>(e)->reason() == Qt::TabFocusReason)
        CodigoEnter();
    else if (o == cbxTipoVenda && e->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const int k = ke->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            (void)btnSalvarTPVClick();
            // Returning true keeps the key from the combo, so Enter adds the type just once and
            // does not also move the focus.
            return true;
        }
        // The screen's keys, not the list's own (F4 would open it).
        if ((k >= Qt::Key_F2 && k <= Qt::Key_F7) || k == Qt::Key_F12 || k == Qt::Key_Escape) {
            keyPressEvent(ke);
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

void TfrmCadProdutoInativoTPV::keyPressEvent(QKeyEvent *e)
{
    // The visibility test matters because click() would still fire on a hidden button that is
    // enabled.
    const auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    // Combinations with Shift, Ctrl or Alt are left to the base. The keypad's Enter carries a
    // different modifier and is still handled below.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2: clicar(btnLocalizar); return;
    case Qt::Key_F3: clicar(btnIncluirTPV); return;
    case Qt::Key_F4: clicar(btnExcluirTPV); return;
    case Qt::Key_F5: clicar(btnSalvarTPV); return;
    case Qt::Key_F6: clicar(btnCancelarTPV); return;
    case Qt::Key_F7: clicar(btnSair); return;
    case Qt::Key_F12:
        if (Untfuncoes::MenuFiscalDisponivel())
            (void)Untfuncoes::MenuFiscal();
        return;
    // Handled here so that Esc does not reach QDialog's own handling, which would reject the
    // dialog.
    case Qt::Key_Escape: clicar(btnSalvar); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

void TfrmCadProdutoInativoTPV::reject()
{
    // Esc is "Concluir [ESC]" (keyPressEvent); "Fechar [F7]" and the title's close button close
    // whatever the state.
    DialogoMendro::reject();
}
