/*
 * Edits in bulk the sale prices of one store's products and, on a second tab, the values of its
 * automatic combos. Choosing the store sets the store code in the shared identity and the user's
 * permission level. A query then fills m_linhas or m_combos, and the grids show text built from
 * them. Cell edits and the percentage change touch these rows in memory, and the database is
 * written when Salvar runs. The price grid shows the subset listed in m_visiveis, so its row
 * numbers must go through that list. One list is open at a time, which locks the store, the group
 * fields and the other tab until a save or a cancel closes it.
 */
#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/ProgressoLote.h"
#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace ConfigProdutoValor;

namespace {

// Passed both to the store listing and to the permission query, so the stores offered and the
// level granted are looked up under the same form name.
const QString FormProdutoValor = QStringLiteral("frmConfigProdutoValor");

// Used when the grid is filled and again after an edit, so a typed price looks the same as a
// loaded one. The mask has no digit grouping and keeps the last integer digit and two decimals
// even for zero.
QString preco(Currency v)
{
    return v.format(QStringLiteral("########0.00"));
}

} // namespace

// Runs the screen on a form that lives on the stack. If Preparar fails, nothing is shown.
// Automatico opens it with the filter for products without a price already on.
void TfrmConfigProdutoValor::ExibirForm(bool Automatico)
{
    // Declared before the form so that it is destroyed after it: the scope covers loading, the
    // whole dialog and the form's own destructor.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigProdutoValor frm;
    if (!frm.Preparar(Automatico))
        return;
    frm.exibir(Automatico, [] {
        return QStringLiteral("No campo “Valor”, informe o valor de venda para cada produto. Para os produtos que são "
                              "\"Mix\", preencha o campo \"Valor Mix\", se necessário.");
    });
}

TfrmConfigProdutoValor::TfrmConfigProdutoValor(QWidget *parent)
    : CatalogueBatchScreen(QStringLiteral("Configuração de Valor de Produto"), parent)
{
    setObjectName(QStringLiteral("frmConfigProdutoValor"));
    auto *raiz = layoutCorpo();
    auto *linhaLoja = new QHBoxLayout;
    linhaLoja->addWidget(new QLabel(QStringLiteral("Loja")));
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    linhaLoja->addWidget(cbxLoja, 1);
    raiz->addLayout(linhaLoja);
    pgcPrincipal = new QTabWidget(corpo());
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    auto *tabValor = new QWidget;
    tabValor->setObjectName(QStringLiteral("tabValor"));
    auto *pagina = new QVBoxLayout(tabValor);
    pgcPrincipal->addTab(tabValor, QStringLiteral("Valor Produto"));
    raiz->addWidget(pgcPrincipal, 1);
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Grupo")), 1, 0);
    criarCamposGrupo(QStringLiteral("edtCodigo"), "btnCodigo", QStringLiteral("edtDescricao"), edtCodigo, btnCodigo, edtDescricao);
    topo->addWidget(edtCodigo, 1, 1);
    topo->addWidget(btnCodigo, 1, 2);
    topo->addWidget(edtDescricao, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Mix de Produto")), 2, 0);
    cbFiltro = new QComboBox(corpo());
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    topo->addWidget(cbFiltro, 2, 1);
    auto *ord = new QHBoxLayout;
    ord->addWidget(new QLabel(QStringLiteral("Ordenação")));
    criarOrdenacao(ord, rbCodigo, rbDescricao);
    topo->addLayout(ord, 2, 2, 1, 2);
    btnConsultar = EscolhaCatalogoVenda::Botao(corpo(), "btnConsultar", QStringLiteral("Consultar"));
    topo->addWidget(btnConsultar, 1, 4);
    pagina->addLayout(topo);

    auto *filtro = criarFiltroDescricao(QStringLiteral("Consulta Rápida"), edtFiltroDescr);
    btnFiltrar = EscolhaCatalogoVenda::Botao(corpo(), "btnFiltrar", QStringLiteral("Filtrar Produtos"));
    auto *menu = new QMenu(btnFiltrar);
    mnuSemValor = menu->addAction(QStringLiteral("Filtrar produto com valor zerado"));
    mnuSemValor->setObjectName(QStringLiteral("mnuSemValor"));
    mnuSemValorMix = menu->addAction(QStringLiteral("Filtrar produto com valor do mix zerado"));
    mnuSemValorMix->setObjectName(QStringLiteral("mnuSemValorMix"));
    connect(mnuSemValor, &QAction::triggered, this, &TfrmConfigProdutoValor::FiltrarSemValor);
    connect(mnuSemValorMix, &QAction::triggered, this, &TfrmConfigProdutoValor::FiltrarSemValorMix);
    btnFiltrar->setMenu(menu);
    filtro->addWidget(btnFiltrar);
    pagina->addLayout(filtro);

    m_modelo = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                                        QStringLiteral("Valor Mix"), QStringLiteral("Mix Produto")},
                                       this);
    m_modelo->setEditaveis({cValor, cValorMix});
    // Takes or refuses a value typed in the grid: returning false refuses it, and on success v is
    // rewritten with the text to show. The change stays in m_linhas until Salvar.
    m_modelo->aoEditar = [this](int linha, int coluna, QString &v) {
        if (!podeAlterar()) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        // The row is a position in the filtered grid, not in m_linhas. With m_visiveis holding 2
        // and 5, an edit on grid row 1 goes to m_linhas[5].
        Linha &l = m_linhas.at(size_t(m_visiveis.at(size_t(linha))));
        // A mix value is accepted only for a product flagged "S" as a mix; for the others the cell
        // keeps what it had.
        if (coluna == cValorMix && l.PRO_MIXPRODUTO != QLatin1String("S"))
            return false;
        bool ok = false;
        const Currency c = Currency::fromString(v.trimmed().left(12), &ok);
        if (!ok)
            return false;
        (coluna == cValor ? l.PNI_VALOR : l.PNI_VALORCOMBO) = Untfuncoes::Arredondar(c, 2);
        // The cell gets back the rounded amount, not the typed text, so the grid and the row agree
        // on what will be saved.
        v = preco(coluna == cValor ? l.PNI_VALOR : l.PNI_VALORCOMBO);
        return true;
    };
    dbcgProdutoVendaFixa = new QTableView(corpo());
    dbcgProdutoVendaFixa->setObjectName(QStringLiteral("dbcgProdutoVendaFixa"));
    dbcgProdutoVendaFixa->setModel(m_modelo);
    // The codes and figures as wide as they need; the description takes the rest of the row.
    dbcgProdutoVendaFixa->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbcgProdutoVendaFixa->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    dbcgProdutoVendaFixa->verticalHeader()->hide();
    pagina->addWidget(dbcgProdutoVendaFixa, 1);

    pnlAvancado = new QGroupBox(QStringLiteral("Alterar Todos"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    ckbIncrementar = new QCheckBox(QStringLiteral("Incrementar Valor"), pnlAvancado);
    ckbIncrementar->setObjectName(QStringLiteral("ckbIncrementar"));
    ckbDecrementar = new QCheckBox(QStringLiteral("Decrementar Valor"), pnlAvancado);
    ckbDecrementar->setObjectName(QStringLiteral("ckbDecrementar"));
    edtIncrementar = new QLineEdit(pnlAvancado);
    edtIncrementar->setObjectName(QStringLiteral("edtIncrementar"));
    edtDecrementar = new QLineEdit(pnlAvancado);
    edtDecrementar->setObjectName(QStringLiteral("edtDecrementar"));
    // The percentages accept digits with at most one comma. An empty field or a lone comma also
    // passes this validator, so btnExecutarClick still checks for both an empty text and a failed
    // conversion.
    for (QLineEdit *e : {edtIncrementar, edtDecrementar}) {
        e->setMaxLength(8);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), e));
        e->setEnabled(false);
    }
    ga->addWidget(ckbIncrementar, 0, 0);
    ga->addWidget(new QLabel(QStringLiteral("Percentual")), 0, 1);
    ga->addWidget(edtIncrementar, 0, 2);
    ga->addWidget(new QLabel(QStringLiteral("%")), 0, 3);
    ga->addWidget(ckbDecrementar, 1, 0);
    ga->addWidget(new QLabel(QStringLiteral("Percentual")), 1, 1);
    ga->addWidget(edtDecrementar, 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("%")), 1, 3);
    // Ticking one direction disables the other box, and unticking it gives the box back. The user
    // therefore cannot have both ticked, and btnExecutarClick relies on this when it tests the
    // increment alone to choose the direction.
    connect(ckbIncrementar, &QCheckBox::toggled, this, [this](bool on) {
        edtIncrementar->setEnabled(on);
        ckbDecrementar->setEnabled(!on);
    });
    connect(ckbDecrementar, &QCheckBox::toggled, this, [this](bool on) {
        edtDecrementar->setEnabled(on);
        ckbIncrementar->setEnabled(!on);
    });
    btnExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btnCancelarAvancado = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnCancelarAvancado", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btnExecutar, 2, 0);
    ga->addWidget(btnCancelarAvancado, 2, 2);
    pnlAvancado->hide();
    pagina->addWidget(pnlAvancado);
    montarAbaCombo();

    const BotoesLote rodape = RodapeLote(corpo(), raiz);
    btnAvancado = rodape.avancado;
    btnSalvar = rodape.salvar;
    btnCancelar = rodape.cancelar;
    btnFechar = rodape.fechar;
    // Must come after the footer is built, because it sets those buttons. With false the
    // permission is not consulted, which matters here since no store has been chosen yet.
    habilitarLista(false);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
    // why Preparar calls cbxLojaClick itself. The price list is reloaded only when its tab, index
    // 0, is in front.
    connect(cbxLoja, &QComboBox::activated, this, [this] {
        cbxLojaClick();
        if (pgcPrincipal->currentIndex() == 0)
            (void)Carregar();
    });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Carregar(); });
    connect(btnCodigo, &QPushButton::clicked, this, [this] {
        QString codigo;
        if (EscolhaCatalogoVenda::escolherGrupoProduto(loja(), codigo)) {
            edtCodigo->setText(codigo);
            (void)Carregar();
        }
    });
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this] { refiltrar(); });
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigProdutoValor::btnAvancadoClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmConfigProdutoValor::btnExecutarClick);
    connect(btnCancelarAvancado, &QPushButton::clicked, this, &TfrmConfigProdutoValor::FecharAvancado);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigProdutoValor::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // F12 and a click on the status line open the fiscal menu; without one the line is not shown
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
    resize(900, 680);
}

// The store in use is the one in the shared identity, not the text in the selector. If
// cbxLojaClick rejects a choice, queries and saves go on using the previous store.
int TfrmConfigProdutoValor::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// Needs level 2 or higher and, where gb_Sincronismo is on, also bCFG_SINCALTPRECO. So level 2 with
// synchronisation on and that setting off may look but not change. It is asked again at each edit
// and save, because the level changes with the store.
bool TfrmConfigProdutoValor::podeAlterar() const
{
    const TMDCore &md = ModuloAtual();
    return iPermissao >= 2 && (!MDConfigFiscal(md).gb_Sincronismo || MDSettings(md).bCFG_SINCALTPRECO);
}

// Returns false only when the store list cannot be obtained. A store with no products to list
// still returns true, and the screen opens with the query fields free.
bool TfrmConfigProdutoValor::Preparar(bool Automatico)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, FormProdutoValor))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0) {
        cbxLojaClick();
        // FiltrarSemValor flips the flag instead of setting it, so this single call turns the
        // filter on and loads the list. Calling it a second time would turn the filter off again.
        if (Automatico)
            FiltrarSemValor();
        else
            (void)Carregar();
    }
    return true;
}

// Makes the selected store the current one and reads the user's level for it. The code is taken
// from the first three characters of the item, so the items must keep starting with it. A code of
// zero or less changes neither the store nor iPermissao.
void TfrmConfigProdutoValor::cbxLojaClick()
{
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    MDIdentity(md).iLOJ_CODIGO = l;
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FormProdutoValor, true);
}

// Queries the products with the group, mix, order and zero-price choices on screen, and tells
// whether any row came back. A group that is not found stops it before m_linhas is touched.
// Otherwise the rows are replaced whole, so values typed but not yet saved do not survive a
// reload.
bool TfrmConfigProdutoValor::Carregar()
{
    Filtro f;
    if (!buscarGrupo(edtCodigo, edtDescricao))
        return false;
    // An empty code passes buscarGrupo and becomes 0 here, so the query runs without a group
    // chosen.
    f.grupo = edtCodigo->text().trimmed().toInt();
    f.mix = cbFiltro->currentIndex();
    f.semValor = m_semValor;
    f.semValorMix = m_semValorMix;
    f.porDescricao = rbDescricao->isChecked();
    m_linhas = ConfigProdutoValor::Carregar(loja(), f);
    // An empty result counts as a closed list: the query fields stay enabled for another try and
    // the tabs stay free. It is set before habilitarLista and atualizarAbas, since the latter
    // reads it.
    m_listaAberta = !m_linhas.empty();
    // The two menu actions are toggles, so their captions are redone at each load to tell what the
    // next click will do.
    mnuSemValor->setText(m_semValor ? QStringLiteral("Remover filtro produto sem valor") : QStringLiteral("Filtrar produto sem valor"));
    mnuSemValorMix->setText(m_semValorMix ? QStringLiteral("Remover filtro produto sem valor do mix")
                                          : QStringLiteral("Filtrar produto sem valor do mix"));
    refiltrar();
    habilitarLista(m_listaAberta);
    atualizarAbas();
    if (m_listaAberta)
        dbcgProdutoVendaFixa->setFocus();
    return m_listaAberta;
}

// Turns the filter on or off and reloads. Turning it on leaves the mix filter as it is, so both
// can apply together; turning it off clears both. With both on, one click here brings back the
// unfiltered list.
void TfrmConfigProdutoValor::FiltrarSemValor()
{
    m_semValor = !m_semValor;
    if (!m_semValor)
        m_semValorMix = false;
    (void)Carregar();
}

// Mirror of FiltrarSemValor: switching the mix filter off also drops the other one.
void TfrmConfigProdutoValor::FiltrarSemValorMix()
{
    m_semValorMix = !m_semValorMix;
    if (!m_semValorMix)
        m_semValor = false;
    (void)Carregar();
}

// Rebuilds the grid and m_visiveis together from m_linhas, without going back to the database, so
// unsaved edits are kept while the user types a filter. With "Suco", "Cafe" and "Suco Uva" loaded,
// typing "suco" leaves m_visiveis as 0 and 2. The two must stay in the same order, because edits
// find their row through it.
void TfrmConfigProdutoValor::refiltrar()
{
    m_visiveis.clear();
    QVector<QStringList> linhas;
    const QString texto = edtFiltroDescr->text().trimmed();
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const Linha &l = m_linhas[size_t(i)];
        // The match ignores case and looks anywhere in PRO_DESCRICAO, while the cell shows the
        // text of ProdutoNivel().
        if (!texto.isEmpty() && !l.PRO_DESCRICAO.contains(texto, Qt::CaseInsensitive))
            continue;
        m_visiveis.push_back(i);
        // Codes are padded to six digits, so 42 is shown as 000042. The order of the texts must
        // follow the column numbers used by cValor and cValorMix.
        linhas << QStringList{QStringLiteral("%1").arg(l.PRO_CODIGO, 6, 10, QLatin1Char('0')), l.ProdutoNivel(),
                              preco(l.PNI_VALOR), preco(l.PNI_VALORCOMBO), l.MIXPRODUTO()};
    }
    m_modelo->definirLinhas(linhas);
}

// Switches the screen between querying and editing. While the list is open the store and the query
// fields are locked, because Salvar writes to whatever store loja() gives at that moment.
void TfrmConfigProdutoValor::habilitarLista(bool on)
{
    const bool alterar = on && podeAlterar();
    btnSalvar->setEnabled(alterar);
    btnAvancado->setEnabled(alterar);
    // Stays available while a zero-price filter is on, even with no rows or no right to change.
    // Otherwise a filter that emptied the list could not be removed from the menu.
    btnFiltrar->setEnabled(alterar || (m_semValor || m_semValorMix));
    // Depends on the open list alone: a user who may only look still needs it to close the list
    // and free the query fields.
    btnCancelar->setEnabled(on);
    cbxLoja->setEnabled(!on && MDIdentity->bMultiLoja);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(btnCodigo),
                       static_cast<QWidget *>(cbFiltro), static_cast<QWidget *>(btnConsultar)})
        w->setEnabled(!on);
}

void TfrmConfigProdutoValor::btnAvancadoClick()
{
    // The keyboard also leads here, so the button's state is checked again; it is disabled when
    // the user may not change prices.
    if (!m_listaAberta || !btnAvancado->isEnabled())
        return;
    mostrarAvancado(true, {dbcgProdutoVendaFixa, btnAvancado, btnSalvar, btnCancelar, btnFechar, btnFiltrar});
    ckbIncrementar->setFocus();
}

// Returns from the panel to the list. habilitarLista restores the buttons it governs according to
// the list and the permission; btnFechar is not one of them, so it is enabled separately.
void TfrmConfigProdutoValor::FecharAvancado()
{
    mostrarAvancado(false, {dbcgProdutoVendaFixa});
    habilitarLista(m_listaAberta);
    btnFechar->setEnabled(true);
    dbcgProdutoVendaFixa->setFocus();
}

// Applies one percentage to all the loaded products, in memory only; the user still has to save.
// Since F5 can call it as well as the button, it does nothing unless the panel is visible.
void TfrmConfigProdutoValor::btnExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    if (!podeAlterar()) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (!ckbIncrementar->isChecked() && !ckbDecrementar->isChecked()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Marque algum campo (Incrementar ou Decrementar)."));
        return;
    }
    const bool incrementar = ckbIncrementar->isChecked();
    QLineEdit *edt = incrementar ? edtIncrementar : edtDecrementar;
    if (edt->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, incrementar ? QStringLiteral("Digite o percentual para incremento.")
                                                  : QStringLiteral("Digite o percentual para decremento."));
        edt->setFocus();
        return;
    }
    bool ok = false;
    // The field takes a decimal comma and the conversion is given a point: "2,5" is parsed as
    // "2.5".
    const Currency p = Currency::fromString(edt->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("'%1' is not a valid floating point value").arg(edt->text()));
        edt->setFocus();
        return;
    }
    // The change reaches every loaded row, so the text filter is cleared to let the user see all
    // that was altered. The index list built next covers m_linhas whole: three rows give 0, 1 and
    // 2.
    edtFiltroDescr->clear();
    std::vector<int> todas(m_linhas.size());
    for (size_t i = 0; i < todas.size(); ++i)
        todas[i] = int(i);
    AlterarPercentual(m_linhas, todas, p, incrementar);
    // Clearing the filter redrew the grid with the old prices, if it redrew it at all, so it is
    // rebuilt now that the rows have changed.
    refiltrar();
    FecharAvancado();
}

// Saves whichever list is open, combos or prices. Returns Recusado with nothing written when no
// list is open, the button is disabled or the user lacks the right, so callers from the keyboard
// or from closing need no checks of their own.
ConfigProdutoValor::ResultadoGravacao TfrmConfigProdutoValor::Salvar()
{
    if (!(m_listaAberta || m_comboAberta) || !btnSalvar->isEnabled() || !podeAlterar())
        return ResultadoGravacao::Recusado;
    // A value still being typed in a grid cell is taken first (the cell's editor commits it as it
    // loses the focus).
    if (QWidget *w = focusWidget(); w && (dbcgCombo->isAncestorOf(w) || dbcgProdutoVendaFixa->isAncestorOf(w)))
        w->clearFocus();
    if (!m_listaAberta) {
        ResultadoGravacao r;
        {
            // The inner block destroys the progress object before CancelarCombo resets the tab and
            // moves the focus. The price branch below does the same.
            ProgressoLote progresso(this);
            r = SalvarCombos(loja(), m_combos, progresso.callback());
        }
        // An interrupted save keeps the combos on screen so that it can be repeated; any other
        // result closes the list.
        if (r != ResultadoGravacao::Interrompido)
            CancelarCombo();
        return r;
    }
    // Clearing the text runs refiltrar at once through textChanged, so m_visiveis lists every
    // loaded row before it is handed to SalvarPrecos. Edits made on rows that the filter was
    // hiding are thus included.
    edtFiltroDescr->clear();
    ResultadoGravacao r;
    int recusada = -1;
    {
        ProgressoLote progresso(this);
        r = SalvarPrecos(loja(), m_linhas, m_visiveis, progresso.callback(), &recusada);
    }
    if (r == ResultadoGravacao::Recusado) {
        // With the filter cleared, a grid row and a position in m_linhas are the same number, so
        // the index can select the refused product directly. It stays at -1 when no particular row
        // was reported.
        if (recusada >= 0)
            dbcgProdutoVendaFixa->setCurrentIndex(m_modelo->index(recusada, cValor));
        return r;
    }
    // Both a completed save and an error close the list, and the next query reads the prices
    // again. An interruption leaves the rows open.
    if (r == ResultadoGravacao::Gravado || r == ResultadoGravacao::Erro)
        btnCancelarClick();
    return r;
}

// Closes the open list without saving, the combo list first if that is the one. For prices it also
// drops both zero-price filters, and this must precede habilitarLista, which reads them to decide
// on the filter button.
void TfrmConfigProdutoValor::btnCancelarClick()
{
    if (m_comboAberta) {
        CancelarCombo();
        return;
    }
    m_listaAberta = false;
    m_linhas.clear();
    m_semValor = m_semValorMix = false;
    refiltrar();
    habilitarLista(false);
    atualizarAbas();
    edtCodigo->setFocus();
}

void TfrmConfigProdutoValor::keyPressEvent(QKeyEvent *e)
{
    // The keys common to the batch screens are offered first; what is handled below is only what
    // TratarTeclaLote did not take.
    if (TratarTeclaLote(e, {pnlAvancado, [this] { btnExecutarClick(); }, [this] { (void)Salvar(); }, [this] { FecharAvancado(); },
                            [this] { btnAvancadoClick(); }, [this] { return btnFechar->isEnabled(); }, [this] { close(); }, btnCancelar,
                            [this] { btnCancelarClick(); }}))
        return;
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2:
        if (edtCodigo->hasFocus())
            btnCodigo->click();
        else if (edtGrpComb->hasFocus())
            btnGrpComb->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs the query from a group field and moves down one row in the combo grid,
        // stopping at the last: with three rows, from row 2 the minimum of 3 and 2 stays on 2. In
        // the price grid it does nothing here; elsewhere it goes to the next field.
        if (edtCodigo->hasFocus())
            (void)Carregar();
        else if (edtGrpComb->hasFocus())
            (void)ConsultarCombo();
        else if (dbcgCombo->hasFocus())
            dbcgCombo->setCurrentIndex(m_modeloCombo->index(qMin(dbcgCombo->currentIndex().row() + 1, m_modeloCombo->rowCount() - 1), ccValor));
        else if (!dbcgProdutoVendaFixa->hasFocus())
            focusNextChild();
        return;
    case Qt::Key_Escape:
        // Esc walks backwards: up one combo row, stopping at row 0, or to the previous field. It
        // closes the screen only from the store selector.
        if (dbcgCombo->hasFocus())
            dbcgCombo->setCurrentIndex(m_modeloCombo->index(qMax(dbcgCombo->currentIndex().row() - 1, 0), ccValor));
        else if (cbxLoja->hasFocus())
            close();
        else
            focusPreviousChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// Every way out (Fechar, F7, Esc on the store, the title bar) offers the save with the price list
// open and the right to change it; a save refused keeps the screen.
bool TfrmConfigProdutoValor::perguntarAoFechar() const
{
    return m_listaAberta && podeAlterar();
}

// Lets the screen close after a completed save and also after an error, since Salvar has by then
// emptied the list. A refusal or an interruption keeps it open with the rows still there.
bool TfrmConfigProdutoValor::salvarAoFechar()
{
    const ResultadoGravacao r = Salvar();
    return r != ResultadoGravacao::Recusado && r != ResultadoGravacao::Interrompido;
}

// Checks the group code for either tab and fills in its description. An empty code is valid and
// leaves the description blank. Any other must be an active group of the current store; if not,
// the code is cleared and takes the focus, and the caller must stop.
bool TfrmConfigProdutoValor::buscarGrupo(QLineEdit *codigo, QLineEdit *descricao)
{
    descricao->clear();
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty())
        return true;
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    // The result of the query is tested first, so ds is not touched when the query failed.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_ATIVO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                    "AND GRP_ATIVO = 'S' AND GRP_CODIGO = :GRP"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja()}, {QStringLiteral("GRP"), texto.toInt()}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        ConfigAliquotaGeral::EncerrarLeitura(md);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
        codigo->clear();
        codigo->setFocus();
        return false;
    }
    // The description is taken out of the dataset before EncerrarLeitura ends the reading; both
    // ways out of the query go through that call.
    descricao->setText(ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().toUpper().left(40));
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return true;
}

// Builds the second tab. It has to be added after the price tab, because the store selector and
// the tab-change handler recognise the price tab by index 0.
void TfrmConfigProdutoValor::montarAbaCombo()
{
    auto *tabCombo = new QWidget;
    tabCombo->setObjectName(QStringLiteral("tabCombo"));
    auto *pagina = new QVBoxLayout(tabCombo);
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(new QLabel(QStringLiteral("Grupo")));
    edtGrpComb = new QLineEdit(tabCombo);
    edtGrpComb->setObjectName(QStringLiteral("edtGrpComb"));
    EscolhaCatalogoVenda::SoDigitos(edtGrpComb, 4);
    grupo->addWidget(edtGrpComb);
    btnGrpComb = EscolhaCatalogoVenda::Botao(tabCombo, "btnGrpComb", QStringLiteral("[F2]"));
    grupo->addWidget(btnGrpComb);
    edtDescGrpComb = new QLineEdit(tabCombo);
    edtDescGrpComb->setObjectName(QStringLiteral("edtDescGrpComb"));
    edtDescGrpComb->setReadOnly(true);
    // Enter and Esc move from field to field, and without a focus policy this display-only
    // description is skipped.
    edtDescGrpComb->setFocusPolicy(Qt::NoFocus);
    grupo->addWidget(edtDescGrpComb, 1);
    btnConsultarCombo = EscolhaCatalogoVenda::Botao(tabCombo, "btnConsultarCombo", QStringLiteral("Consultar"));
    grupo->addWidget(btnConsultarCombo);
    pagina->addLayout(grupo);

    m_modeloCombo = new ModeloGradeCatalogo({QStringLiteral("Código"), QStringLiteral("Descrição Combo"), QString(),
                                             QStringLiteral("Descrição Grupo / Produto"), QStringLiteral("Valor")},
                                            this);
    m_modeloCombo->setEditaveis({ccValor});
    // This grid has no filter: it is filled from m_combos in order, so the row is used directly as
    // the index. Sorting or filtering it would require a mapping like m_visiveis.
    m_modeloCombo->aoEditar = [this](int linha, int, QString &v) {
        if (!podeAlterar()) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        bool ok = false;
        const Currency c = Currency::fromString(v.trimmed().left(12), &ok);
        if (!ok)
            return false;
        LinhaCombo &l = m_combos.at(size_t(linha));
        l.CBI_VLRDESCTO = Untfuncoes::Arredondar(c, 2);
        v = l.CBI_VLRDESCTO.format(QStringLiteral("#,##0.00"));
        return true;
    };
    dbcgCombo = new QTableView(tabCombo);
    dbcgCombo->setObjectName(QStringLiteral("dbcgCombo"));
    dbcgCombo->setModel(m_modeloCombo);
    dbcgCombo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbcgCombo->horizontalHeader()->setSectionResizeMode(ccDescricao, QHeaderView::Stretch);
    dbcgCombo->verticalHeader()->hide();
    pagina->addWidget(dbcgCombo, 1);
    pgcPrincipal->addTab(tabCombo, QStringLiteral("Valor Combo Automático"));

    connect(btnConsultarCombo, &QPushButton::clicked, this, [this] { (void)ConsultarCombo(); });
    connect(btnGrpComb, &QPushButton::clicked, this, [this] {
        QString codigo;
        if (EscolhaCatalogoVenda::escolherGrupoProduto(loja(), codigo)) {
            edtGrpComb->setText(codigo);
            (void)ConsultarCombo();
        }
    });
    // The tab shown puts its group code in the focus.
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int aba) {
        (aba == 0 ? edtCodigo : edtGrpComb)->setFocus();
    });
}

// Loads the combos of the group and tells whether the combo list is open. Called again with that
// list open, it returns true without reloading, so typed values are kept; with the price list open
// it returns false.
bool TfrmConfigProdutoValor::ConsultarCombo()
{
    if (m_comboAberta || m_listaAberta)
        return m_comboAberta;
    if (!buscarGrupo(edtGrpComb, edtDescGrpComb))
        return false;
    m_combos = CarregarCombos(loja(), edtGrpComb->text().trimmed().toInt());
    QVector<QStringList> linhas;
    for (const LinhaCombo &l : m_combos)
        linhas << QStringList{QString::number(l.CBA_CODIGO), l.CBA_NOME, l.TIPODESC, l.DESCRICAO,
                              l.CBI_VLRDESCTO.format(QStringLiteral("#,##0.00"))};
    m_modeloCombo->definirLinhas(linhas);
    // CancelarCombo returns the tab to its query state, so an empty result never leaves the list
    // marked as open.
    if (m_combos.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe dados para configuração."));
        CancelarCombo();
        return false;
    }
    habilitarCombo(true);
    dbcgCombo->setCurrentIndex(m_modeloCombo->index(0, ccValor));
    dbcgCombo->setFocus();
    return true;
}

void TfrmConfigProdutoValor::CancelarCombo()
{
    m_combos.clear();
    m_modeloCombo->limpar();
    // Has to run before the focus is set: it enables edtGrpComb again, and a disabled widget does
    // not take the focus.
    habilitarCombo(false);
    edtDescGrpComb->clear();
    edtGrpComb->setFocus();
}

// Counterpart of habilitarLista for the combo tab, sharing its Salvar and Cancelar buttons and the
// store lock. m_comboAberta is set first because atualizarAbas reads it at the end.
void TfrmConfigProdutoValor::habilitarCombo(bool on)
{
    m_comboAberta = on;
    btnSalvar->setEnabled(on && podeAlterar());
    btnCancelar->setEnabled(on);
    // The percentage panel and the zero-price filters work on price rows, so they stay off here in
    // both states; the next price query sets them again.
    btnAvancado->setEnabled(false);
    btnFiltrar->setEnabled(false);
    cbxLoja->setEnabled(!on && MDIdentity->bMultiLoja);
    for (QWidget *w : {static_cast<QWidget *>(edtGrpComb), static_cast<QWidget *>(btnGrpComb),
                       static_cast<QWidget *>(btnConsultarCombo)})
        w->setEnabled(!on);
    atualizarAbas();
}

// The tabs change only while neither list is open.
void TfrmConfigProdutoValor::atualizarAbas()
{
    const bool livre = !m_listaAberta && !m_comboAberta;
    // The current tab is skipped because disabling it would make QTabWidget switch to another one,
    // away from the open list.
    for (int i = 0; i < pgcPrincipal->count(); ++i)
        if (i != pgcPrincipal->currentIndex())
            pgcPrincipal->setTabEnabled(i, livre);
}
