/*
 * Runs a batch screen in which the rates of a store's products are loaded, filtered, edited and
 * saved together. m_linhas holds every loaded row, while m_visiveis holds the indexes of the rows
 * on display, in grid order. Edits in the grid go through the model's callback straight into
 * m_linhas, and refiltrar rebuilds both m_visiveis and the grid's text from it. Preparar must
 * succeed before the dialog is shown, since it fixes the store, applies the settings and loads the
 * first list. From then on m_listaAberta and the enabled state of btnSalvar decide whether saving,
 * filtering and the closing question do anything.
 */
#include "backoffice/catalogue/ui/TfrmConfigAliquotaGeral.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/ProgressoLote.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"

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
#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>

using namespace ConfigAliquotaGeral;

namespace {

// This name goes to PopulaLoja together with the user's name when the store list is read. It
// differs from the window's own object name, so changing one does not change the other.
const QString FormAliquota = QStringLiteral("frmConfigAliquota");
using EscolhaCatalogoVenda::AvisoReferencia;

// The field starts disabled because the check box beside it enables it through its toggled signal.
// Its limit of 5 characters matches the cut applied to values typed in the grid.
QLineEdit *campoTaxa(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(5);
    EscolhaCatalogoVenda::Maiusculas(e);
    e->setEnabled(false);
    return e;
}

} // namespace

void TfrmConfigAliquotaGeral::ExibirForm(bool Automatico, const QString &sTipo)
{
    // Declared before the dialog so that it is destroyed after it, which keeps it in force during
    // the whole preparation and display.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigAliquotaGeral frm;
    if (!frm.Preparar(Automatico, sTipo))
        return;
    // The lambda copies sTipo, so it does not depend on the caller's string. Type "A" gives the
    // text about rates, and any other value gives the one about taxation.
    frm.exibir(Automatico, [sTipo] {
        return sTipo == QLatin1String("A")
            ? QStringLiteral("Informe a alíquota de cada produto conforme a orientação do responsável fiscal/contábil (contador) do seu estabelecimento.")
            : QStringLiteral("Informe a tributação de cada produto conforme a orientação do responsável fiscal/contábil (contador) do seu estabelecimento.");
    });
}

TfrmConfigAliquotaGeral::TfrmConfigAliquotaGeral(QWidget *parent)
    : CatalogueBatchScreen(QStringLiteral("Configuração de Alíquota"), parent)
{
    setObjectName(QStringLiteral("frmConfigAliquotaGeral"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 4);
    topo->addWidget(new QLabel(QStringLiteral("Grupo")), 1, 0);
    criarCamposGrupo(QStringLiteral("edtGrupo"), "btnGrupo", QStringLiteral("edtDescGrupo"), edtGrupo, btnGrupo, edtDescGrupo);
    topo->addWidget(edtGrupo, 1, 1);
    topo->addWidget(btnGrupo, 1, 2);
    topo->addWidget(edtDescGrupo, 1, 3);
    btnConsultar = EscolhaCatalogoVenda::Botao(corpo(), "btnConsultar", QStringLiteral("Consultar"));
    topo->addWidget(btnConsultar, 1, 4);
    auto *ord = new QHBoxLayout;
    ord->addWidget(new QLabel(QStringLiteral("Ordenação")));
    criarOrdenacao(ord, rbCodigo, rbDescricao);
    ord->addStretch();
    topo->addLayout(ord, 2, 0, 1, 5);
    raiz->addLayout(topo);

    lblSincronizacao = new QLabel(QStringLiteral("Sincronização Automática de Alíquota Alteração somente no site do Mendro"), corpo());
    lblSincronizacao->setObjectName(QStringLiteral("lblSincronizacao"));
    lblSincronizacao->setStyleSheet(QStringLiteral("color: blue;"));
    lblSincronizacao->hide();
    raiz->addWidget(lblSincronizacao);

    auto *filtro = criarFiltroDescricao(QStringLiteral("Consulta Rápida"), edtFiltroDescr);
    ckbErroCST = new QCheckBox(QStringLiteral("Exibir apenas produtos com erro de alíquota"), corpo());
    ckbErroCST->setObjectName(QStringLiteral("ckbErroCST"));
    filtro->addWidget(ckbErroCST);
    btnFiltro = EscolhaCatalogoVenda::Botao(corpo(), "btnFiltro", QStringLiteral("Filtro Produtos [F3]"));
    auto *menu = new QMenu(btnFiltro);
    auto *acAliquota = menu->addAction(QStringLiteral("Filtrar produto sem aliquota"));
    acAliquota->setObjectName(QStringLiteral("mnuSemAliquota"));
    auto *acTributos = menu->addAction(QStringLiteral("Filtrar produto sem Tributos"));
    acTributos->setObjectName(QStringLiteral("mnuSemTributos"));
    m_acSemAliquota = acAliquota;
    m_acSemTributos = acTributos;
    connect(acAliquota, &QAction::triggered, this, &TfrmConfigAliquotaGeral::FiltrarSemAliquota);
    connect(acTributos, &QAction::triggered, this, &TfrmConfigAliquotaGeral::FiltrarSemTributos);
    btnFiltro->setMenu(menu);
    filtro->addWidget(btnFiltro);
    raiz->addLayout(filtro);

    m_modelo = new ModeloGradeCatalogo({QString(), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Uni."),
                                        QStringLiteral("Alíquota"), QStringLiteral("CST"), QStringLiteral("Trib. Estaduais"),
                                        QStringLiteral("Trib. Federais"), QStringLiteral("Trib. Municipais"),
                                        QStringLiteral("Cód. Prod Ref."), QStringLiteral("Descrição Produto Referência")},
                                       this);
    m_modelo->setEditaveis({cAliquota, cEstaduais, cFederais, cMunicipais});
    // The row number received is a position in the grid and has to be translated through
    // m_visiveis. With rows 4 and 9 of m_linhas on display, grid row 1 edits m_linhas[9].
    // Returning false leaves the product row untouched, as happens for products that follow a
    // reference product.
    m_modelo->aoEditar = [this](int linha, int coluna, QString &v) {
        Linha &l = m_linhas.at(size_t(m_visiveis.at(size_t(linha))));
        if (l.PRO_CODIGOREFERENCIA > 0) {
            Untfuncoes::Mensagem(kAtencao, AvisoReferencia);
            return false;
        }
        // While the rate is synchronised it is refused here without a message; the three tribute
        // columns can still be edited.
        if (coluna == cAliquota && m_sincAliquota)
            return false;
        // Blanks are trimmed before the cut, so they do not use up the 5 characters: " 12,345"
        // becomes "12,34". As v is a reference, the caller gets the same normalised text that is
        // stored in the row.
        v = v.trimmed().toUpper().left(5);
        switch (coluna) {
        case cAliquota: l.PRO_ALIQUOTA = v; break;
        case cEstaduais: l.PRO_ALIQTRIBUTOEST = v; break;
        case cFederais: l.PRO_ALIQTRIBUTOSFED = v; break;
        case cMunicipais: l.PRO_ALIQTRIBUTOSMUN = v; break;
        default: return false;
        }
        return true;
    };
    dbgAliquota = new QTableView(corpo());
    dbgAliquota->setObjectName(QStringLiteral("dbgAliquota"));
    dbgAliquota->setModel(m_modelo);
    // The codes and figures as wide as they need; the description takes the rest of the row.
    dbgAliquota->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The settings for single columns have to follow the general one, which applies its mode to
    // every section, and they need the model already set so that the sections exist.
    dbgAliquota->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    dbgAliquota->verticalHeader()->hide();
    dbgAliquota->horizontalHeader()->setSectionResizeMode(cMarcador, QHeaderView::Fixed);
    dbgAliquota->setColumnWidth(cMarcador, 18);
    // Rows following a reference product in red on light yellow; rows whose CST does not fit
    // their rate in black on light red, with the alert in the marker column.
    m_modelo->aparencia = [this](int linha, int coluna, int role) -> QVariant {
        // refiltrar empties m_visiveis before it hands the new rows to the model, so a row still
        // known to the view may have no entry here.
        if (linha < 0 || linha >= int(m_visiveis.size()))
            return {};
        const Linha &l = m_linhas.at(size_t(m_visiveis[size_t(linha)]));
        const bool referencia = l.PRO_CODIGOREFERENCIA > 0;
        // Following a reference product takes precedence over a CST error, so such a row gets
        // neither the error colours nor the warning icon. ERROCST is not recalculated by a cell
        // edit, whereas MarcadorClick checks the rate as it stands now.
        const bool erro = !referencia && l.ERROCST == QLatin1String("S");
        switch (role) {
        case Qt::BackgroundRole:
            if (referencia)
                return QColor(0xFF, 0xFF, 0xB0);
            if (erro)
                return QColor(0xFF, 0xB0, 0xB0);
            return {};
        case Qt::ForegroundRole:
            if (referencia)
                return QColor(Qt::red);
            if (erro)
                return QColor(Qt::black);
            return {};
        case Qt::DecorationRole:
            if (erro && coluna == cMarcador)
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        default: return {};
        }
    };
    // A click on the marker runs the check of the CST against the shown rate, with its messages.
    connect(dbgAliquota, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == cMarcador)
            (void)MarcadorClick(i.row());
    });
    // Both reference columns stay hidden until PopulaAliquota finds a loaded row that uses them.
    dbgAliquota->hideColumn(cReferencia);
    dbgAliquota->hideColumn(cDescReferencia);
    raiz->addWidget(dbgAliquota, 1);
    lblAvisoReferencia = new QLabel(
        QStringLiteral("Dados de produtos em amarelo não podem ser alterados, pois utilizam como base o Produto de Referência."), corpo());
    lblAvisoReferencia->setObjectName(QStringLiteral("lblAvisoReferencia"));
    lblAvisoReferencia->hide();
    raiz->addWidget(lblAvisoReferencia);

    pnlAvancado = new QGroupBox(QStringLiteral("Alterar Todas Alíquotas"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    ckbAliquota = new QCheckBox(QStringLiteral("Alíquota ICMS"), pnlAvancado);
    ckbAliquota->setObjectName(QStringLiteral("ckbAliquota"));
    ckbEstaduais = new QCheckBox(QStringLiteral("Alíquota aprox. de Tributos Estaduais"), pnlAvancado);
    ckbEstaduais->setObjectName(QStringLiteral("ckbEstaduais"));
    ckbMunicipais = new QCheckBox(QStringLiteral("Alíquota aprox. de Tributos Municipais"), pnlAvancado);
    ckbMunicipais->setObjectName(QStringLiteral("ckbMunicipais"));
    ckbFederais = new QCheckBox(QStringLiteral("Alíquota aprox. de Tributos Federais"), pnlAvancado);
    ckbFederais->setObjectName(QStringLiteral("ckbFederais"));
    edtAliquota = campoTaxa(pnlAvancado, "edtAliquota");
    edtEstaduais = campoTaxa(pnlAvancado, "edtEstaduais");
    edtMunicipais = campoTaxa(pnlAvancado, "edtMunicipais");
    edtFederais = campoTaxa(pnlAvancado, "edtFederais");
    int r = 0;
    // Each pair takes one grid row, and r ends at 4, which is the row used for the two buttons
    // below. Connecting toggled to setEnabled means that unticking a box also locks its field.
    for (auto [c, e] : {std::pair{ckbAliquota, edtAliquota}, std::pair{ckbEstaduais, edtEstaduais},
                        std::pair{ckbMunicipais, edtMunicipais}, std::pair{ckbFederais, edtFederais}}) {
        ga->addWidget(c, r, 0);
        ga->addWidget(e, r++, 1);
        connect(c, &QCheckBox::toggled, e, &QWidget::setEnabled);
    }
    btnExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnExecutar", QStringLiteral("&Executar (F5)"));
    btnCancelarAvancado = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnCancelarAvancado", QStringLiteral("&Cancelar (F6)"));
    ga->addWidget(btnExecutar, r, 0);
    ga->addWidget(btnCancelarAvancado, r, 1);
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    const BotoesLote rodape = RodapeLote(corpo(), raiz);
    btnAvancado = rodape.avancado;
    btnSalvar = rodape.salvar;
    btnCancelar = rodape.cancelar;
    btnFechar = rodape.fechar;
    // This must come after the footer buttons are assigned, because habilitarLista dereferences
    // them. It leaves the group fields open for a search and the list buttons off.
    habilitarLista(false);

    // activated is emitted only when the user picks an entry, not by setCurrentIndex, which is why
    // Preparar calls cbxLojaClick itself.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Consultar(); });
    connect(btnGrupo, &QPushButton::clicked, this, [this] {
        QString codigo;
        if (EscolhaCatalogoVenda::escolherGrupoProduto(loja(), codigo)) {
            edtGrupo->setText(codigo);
            (void)Consultar();
        }
    });
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this] { refiltrar(); });
    connect(ckbErroCST, &QCheckBox::toggled, this, [this] { refiltrar(); });
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigAliquotaGeral::btnAvancadoClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmConfigAliquotaGeral::btnExecutarClick);
    connect(btnCancelarAvancado, &QPushButton::clicked, this, &TfrmConfigAliquotaGeral::FecharAvancado);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)SalvarDados(true); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigAliquotaGeral::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Changing the order makes both radio buttons emit toggled, one with false and one with true.
    // Testing "on" keeps it to a single reload, and with no list open the choice simply applies to
    // the next load.
    for (QRadioButton *rb : {rbCodigo, rbDescricao})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on && m_listaAberta)
                (void)PopulaAliquota();
        });
    resize(1000, 680);
}

// The store comes from the shared identity and not from the combo box, so a new choice counts only
// once cbxLojaClick has written it there.
int TfrmConfigAliquotaGeral::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// Returns false only when the store list cannot be read, and ExibirForm then shows nothing. An
// empty product list still returns true, so the dialog opens and the user can search for another
// group.
bool TfrmConfigAliquotaGeral::Preparar(bool Automatico, const QString &sTipo)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, FormAliquota))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    // Only "S" turns synchronisation on, regardless of case and surrounding blanks. The flag then
    // blocks rate edits in the grid, disables the rate box of the advanced panel and suppresses
    // the question about saving.
    m_sincAliquota = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SINCALIQUOTA")).trimmed().toUpper() == QLatin1String("S");
    lblSincronizacao->setVisible(m_sincAliquota);
    ckbAliquota->setEnabled(!m_sincAliquota);
    for (QWidget *w : {static_cast<QWidget *>(ckbEstaduais), static_cast<QWidget *>(ckbMunicipais),
                       static_cast<QWidget *>(ckbFederais), static_cast<QWidget *>(edtEstaduais),
                       static_cast<QWidget *>(edtMunicipais), static_cast<QWidget *>(edtFederais)})
        w->setVisible(MDSettings(md).bCFG_TRIBUTOSCF);
    for (int c : {cEstaduais, cFederais, cMunicipais})
        dbgAliquota->setColumnHidden(c, !MDSettings(md).bCFG_TRIBUTOSCF);
    // Done before the first load, because PopulaAliquota reads its store through loja(), which
    // this call brings into line with the entry selected in the combo box.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLojaClick();
    if (Automatico) {
        edtGrupo->setEnabled(false);
        cbxLoja->setEnabled(false);
        // The filter can only follow a successful load: PopulaAliquota resets both filter flags,
        // and the filter methods return at once while no list is open.
        if (PopulaAliquota()) {
            if (sTipo == QLatin1String("A"))
                FiltrarSemAliquota();
            else
                FiltrarSemTributos();
        }
    } else {
        (void)PopulaAliquota();
    }
    return true;
}

void TfrmConfigAliquotaGeral::cbxLojaClick()
{
    // Only the first three characters of the entry are converted into the store code. A result of
    // zero or less counts as no choice and leaves the current store as it was.
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    MDIdentity->iLOJ_CODIGO = l;
}

// An empty group field skips the lookup, and PopulaAliquota then receives 0 as the group. A code
// that is not found clears the field, takes the focus back to it and returns false without loading
// anything.
bool TfrmConfigAliquotaGeral::Consultar()
{
    // Passing false saves without going through btnCancelarClick, which would close the list and
    // move the focus in the middle of the search.
    TesteSalvarAlteracoes(false);
    edtDescGrupo->clear();
    const QString codigo = edtGrupo->text().trimmed();
    if (!codigo.isEmpty()) {
        DataSetPtr ds;
        TMDCore &md = ModuloAtual();
        // The data set is examined only if the query returned rsOk, thanks to the short-circuit of
        // the condition. Both outcomes end the reading, and the description is copied out before
        // that happens.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ AND GRP_CODIGO = :GRP"),
                         ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja()}, {QStringLiteral("GRP"), codigo.toInt()}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            ConfigAliquotaGeral::EncerrarLeitura(md);
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
            edtGrupo->clear();
            edtGrupo->setFocus();
            return false;
        }
        edtDescGrupo->setText(ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString());
        ConfigAliquotaGeral::EncerrarLeitura(md);
    }
    return PopulaAliquota();
}

// Reloads m_linhas from the database for the current store, group and order, with both "without"
// filters off. The text and error filters are kept and applied to the new rows by refiltrar.
bool TfrmConfigAliquotaGeral::PopulaAliquota()
{
    m_semAliquota = m_semTributos = false;
    rotularFiltros();
    m_linhas = ConfigAliquotaGeral::PopulaAliquota(loja(), edtGrupo->text().toInt(), rbDescricao->isChecked());
    if (m_linhas.empty()) {
        // The flag is cleared before refiltrar so that the grid is emptied, and
        // habilitarLista(false) then gives the group fields back for another search.
        m_listaAberta = false;
        refiltrar();
        habilitarLista(false);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem produtos para configurar alíquotas."));
        return false;
    }
    // Has to be set before refiltrar runs, which lists no row at all while this flag is false.
    m_listaAberta = true;
    bool referencia = false;
    for (const Linha &l : m_linhas)
        referencia = referencia || l.PRO_CODIGOREFERENCIA > 0;
    dbgAliquota->setColumnHidden(cReferencia, !referencia);
    dbgAliquota->setColumnHidden(cDescReferencia, !referencia);
    DataSetPtr ds;
    TMDCore &md = ModuloAtual();
    // The notice depends on the whole CADPRODUTO table, while the columns above depend on the
    // loaded rows. It can therefore be visible while the reference columns are hidden. One row is
    // enough to answer the question, hence FIRST 1.
    lblAvisoReferencia->setVisible(
        MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM CADPRODUTO WHERE PRO_CODIGOREFERENCIA IS NOT NULL"), ds,
                     TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk
        && !ds->IsEmpty());
    ConfigAliquotaGeral::EncerrarLeitura(md);
    refiltrar();
    habilitarLista(true);
    dbgAliquota->setFocus();
    return true;
}

// Rebuilds the display from m_linhas and must be called after every change made to it outside the
// grid, since the model receives text built here. Each index added to m_visiveis goes with one
// entry in linhas, so position k means the same product in both.
void TfrmConfigAliquotaGeral::refiltrar()
{
    m_visiveis.clear();
    QVector<QStringList> linhas;
    if (m_listaAberta) {
        const QString texto = edtFiltroDescr->text().trimmed();
        for (int i = 0; i < int(m_linhas.size()); ++i) {
            const Linha &l = m_linhas[size_t(i)];
            // The quick filter replaces the others; the "without" filters test the loaded values,
            // so a row stays listed while the user fills it in.
            if (!texto.isEmpty()) {
                if (!l.PRO_DESCRICAO.contains(texto, Qt::CaseInsensitive))
                    continue;
            } else {
                if (ckbErroCST->isChecked() && l.ERROCST != QLatin1String("S"))
                    continue;
                // The two "without" filters add up: with both on, only rows loaded without a rate
                // and without any of the three tributes remain. One tribute that was filled in at
                // loading is enough to drop a row from the second filter.
                if (m_semAliquota && !l.PRO_ALIQUOTA_FILTER.isEmpty())
                    continue;
                if (m_semTributos && (!l.PRO_ALIQTRIBUTOEST_FILTER.isEmpty() || !l.PRO_ALIQTRIBUTOSFED_FILTER.isEmpty()
                                      || !l.PRO_ALIQTRIBUTOSMUN_FILTER.isEmpty()))
                    continue;
            }
            m_visiveis.push_back(i);
            // The order of the values has to match the headings given to the model in the
            // constructor. The first is empty because the marker column shows only an icon, and a
            // reference code of 0 is shown as blank.
            linhas << QStringList{QString(), l.PRO_CODBARRA,      l.PRO_DESCRICAO,       l.PRO_UNIDADE,         l.PRO_ALIQUOTA,
                                  l.PRO_CST,           l.PRO_ALIQTRIBUTOEST,  l.PRO_ALIQTRIBUTOSFED, l.PRO_ALIQTRIBUTOSMUN,
                                  l.PRO_CODIGOREFERENCIA > 0 ? QString::number(l.PRO_CODIGOREFERENCIA) : QString(),
                                  l.PRO_REFERENCIADESCRICAO};
        }
    }
    // Comes last because the model's callbacks look rows up in m_visiveis, which must be complete
    // by the time the view asks for the new rows.
    m_modelo->definirLinhas(linhas);
}

bool TfrmConfigAliquotaGeral::MarcadorClick(int linha)
{
    // A position outside the displayed rows counts as valid, and no check or message is run for
    // it.
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return true;
    const Linha &l = m_linhas.at(size_t(m_visiveis[size_t(linha)]));
    return Untfuncoes::ValiCST(l.PRO_CST, l.PRO_ALIQUOTA, true);
}

// The captions are derived from the two flags, so this has to be called after each change to them.
// An active filter offers its own removal.
void TfrmConfigAliquotaGeral::rotularFiltros()
{
    const QString remover = QStringLiteral("Remover Filtro");
    m_acSemAliquota->setText(m_semAliquota ? remover : QStringLiteral("Filtrar Produtos sem Alíquota"));
    m_acSemTributos->setText(m_semTributos ? remover : QStringLiteral("Filtrar produtos sem Tributos"));
}

// Works as a switch, from the menu and from Preparar. It leaves the current cell in the rate
// column of the first row so that typing can start there.
void TfrmConfigAliquotaGeral::FiltrarSemAliquota()
{
    if (!m_listaAberta)
        return;
    // Switching a filter off goes back to the group's list, whichever filters were on.
    if (m_semAliquota)
        m_semAliquota = m_semTributos = false;
    else
        m_semAliquota = true;
    rotularFiltros();
    refiltrar();
    dbgAliquota->setFocus();
    dbgAliquota->setCurrentIndex(m_modelo->index(0, cAliquota));
}

void TfrmConfigAliquotaGeral::FiltrarSemTributos()
{
    if (!m_listaAberta)
        return;
    if (m_semTributos)
        m_semAliquota = m_semTributos = false;
    else
        m_semTributos = true;
    rotularFiltros();
    refiltrar();
    dbgAliquota->setFocus();
    dbgAliquota->setCurrentIndex(m_modelo->index(0, cEstaduais));
}

// The list buttons and the search fields are opposites: while a list is open the group cannot be
// changed, and btnCancelarClick is what frees it. The state set on btnSalvar is also read by
// SalvarDados and perguntarAoFechar as permission to save.
void TfrmConfigAliquotaGeral::habilitarLista(bool on)
{
    for (QPushButton *b : {btnAvancado, btnFiltro, btnSalvar, btnCancelar})
        b->setEnabled(on);
    edtGrupo->setEnabled(!on);
    btnConsultar->setEnabled(!on);
    btnGrupo->setEnabled(!on);
}

void TfrmConfigAliquotaGeral::btnAvancadoClick()
{
    // The keyboard handler calls this method directly, so a disabled button alone would not stop
    // it.
    if (!m_listaAberta || !btnAvancado->isEnabled())
        return;
    // Unticking also disables the four fields through their connections, so the panel opens with
    // nothing selected.
    for (QCheckBox *c : {ckbAliquota, ckbEstaduais, ckbMunicipais, ckbFederais})
        c->setChecked(false);
    // The focus set next falls on the state tribute box when synchronisation has disabled the rate
    // box.
    mostrarAvancado(true, {dbgAliquota, btnAvancado, btnSalvar, btnCancelar, btnFechar, btnFiltro});
    (ckbAliquota->isEnabled() ? ckbAliquota : ckbEstaduais)->setFocus();
}

void TfrmConfigAliquotaGeral::FecharAvancado()
{
    mostrarAvancado(false, {dbgAliquota, btnAvancado, btnSalvar, btnCancelar, btnFechar, btnFiltro});
    edtAliquota->clear();
    dbgAliquota->setFocus();
}

void TfrmConfigAliquotaGeral::btnExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    const bool tributos = MDSettings->bCFG_TRIBUTOSCF;
    // The lambda returns nothing, which lets each failed check show its message, set the focus and
    // leave the method in one statement. Nothing has been changed in the rows by then.
    const auto aviso = [](const QString &t, QWidget *foco) {
        Untfuncoes::Mensagem(kAtencao, t);
        foco->setFocus();
    };
    if (tributos && !ckbAliquota->isChecked() && !ckbEstaduais->isChecked() && !ckbMunicipais->isChecked() && !ckbFederais->isChecked())
        return aviso(QStringLiteral("Marque algum campo ( alíquota ICMS ou alíquota de tributos )"), ckbAliquota);
    // With the tribute controls hidden, the ICMS rate is the only box that can satisfy the check.
    if (!tributos && !ckbAliquota->isChecked())
        return aviso(QStringLiteral("Marque algum campo ( alíquota ICMS ou alíquota de tributos )"), ckbAliquota);
    if (ckbAliquota->isChecked() && edtAliquota->text().trimmed().isEmpty())
        return aviso(QStringLiteral("Digite uma alíquota ICMS"), edtAliquota);
    if (tributos) {
        if (ckbEstaduais->isChecked() && edtEstaduais->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Digite uma alíquota de tributos ESTADUAIS"), edtEstaduais);
        if (ckbMunicipais->isChecked() && edtMunicipais->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Digite uma alíquota de tributos MUNICIPAIS"), edtMunicipais);
        if (ckbFederais->isChecked() && edtFederais->text().trimmed().isEmpty())
            return aviso(QStringLiteral("Digite uma alíquota de tributos FEDERAIS"), edtFederais);
    }
    // Only ticked boxes fill in a member. Ticking just the federal box with "3,5" sets v.federais
    // and leaves the other three at their defaults.
    ValoresTodos v;
    if (ckbAliquota->isChecked())
        v.aliquota = edtAliquota->text();
    if (tributos && ckbEstaduais->isChecked())
        v.estaduais = edtEstaduais->text();
    if (tributos && ckbMunicipais->isChecked())
        v.municipais = edtMunicipais->text();
    if (tributos && ckbFederais->isChecked())
        v.federais = edtFederais->text();
    // The new values land in m_linhas and not in the grid, so refiltrar has to follow for them to
    // appear. Nothing reaches the database until SalvarDados is called.
    AlterarTodas(m_linhas, m_visiveis, v);
    refiltrar();
    FecharAvancado();
}

// Answers Gravado when there is no open list or the save button is off, so callers see "nothing to
// save" as success. With Cancelar true, a successful save also closes the list; any other result
// leaves it open with the edits still in memory.
ConfigAliquotaGeral::ResultadoGravacao TfrmConfigAliquotaGeral::SalvarDados(bool Cancelar)
{
    if (!m_listaAberta || !btnSalvar->isEnabled())
        return ResultadoGravacao::Gravado;
    // Under the filter of products without rate every loaded row is saved.
    if (m_semAliquota) {
        m_semAliquota = false;
        rotularFiltros();
        refiltrar();
    }
    ResultadoGravacao r;
    {
        // The inner block ends the progress display before the rows are updated and the list is
        // possibly closed.
        ProgressoLote progresso(this);
        r = ConfigAliquotaGeral::SalvarDados(loja(), m_linhas, m_visiveis, progresso.callback());
    }
    if (r == ResultadoGravacao::Gravado) {
        // What was saved is now what the database holds.
        for (int i : m_visiveis) {
            Linha &l = m_linhas[size_t(i)];
            const Situacao s = Derivar(l.PRO_ALIQUOTA);
            l.PRO_ST = s.letra;
            l.aliquotaGravada = s.aliquota;
            bool ok = false;
            // An empty tribute is recorded as zero, since the text "0" is converted in its place.
            l.estGravado = Currency::fromString(l.PRO_ALIQTRIBUTOEST.isEmpty() ? QStringLiteral("0") : l.PRO_ALIQTRIBUTOEST, &ok);
            l.fedGravado = Currency::fromString(l.PRO_ALIQTRIBUTOSFED.isEmpty() ? QStringLiteral("0") : l.PRO_ALIQTRIBUTOSFED, &ok);
            l.munGravado = Currency::fromString(l.PRO_ALIQTRIBUTOSMUN.isEmpty() ? QStringLiteral("0") : l.PRO_ALIQTRIBUTOSMUN, &ok);
            // Until now the value from loading kept a newly filled row listed. After this, a row
            // loaded empty and saved with "18" no longer matches the filter of products without
            // rate.
            l.PRO_ALIQUOTA_FILTER = l.PRO_ALIQUOTA;
        }
        if (Cancelar)
            btnCancelarClick();
    }
    return r;
}

// The confirmation appears only if perguntarAoFechar allows it. Answering no saves nothing and
// leaves the rows in memory as they are.
void TfrmConfigAliquotaGeral::TesteSalvarAlteracoes(bool Cancelar)
{
    if (perguntarAoFechar() && Untfuncoes::Confirmar(perguntaSalvar()))
        (void)SalvarDados(Cancelar);
}

// Looks at the state of the screen and does not compare values, so an open list leads to the
// question even when nothing was edited.
bool TfrmConfigAliquotaGeral::perguntarAoFechar() const
{
    return !m_sincAliquota && m_listaAberta && btnSalvar->isEnabled();
}

// The way out closes whatever the save answered.
bool TfrmConfigAliquotaGeral::salvarAoFechar()
{
    (void)SalvarDados(false);
    return true;
}

QString TfrmConfigAliquotaGeral::perguntaSalvar() const
{
    return QStringLiteral("Deseja salvar as alterações?");
}

// Closes the list without saving and returns to the search. The flag and the rows are cleared
// before refiltrar, which then also empties m_visiveis, so no index is left pointing into the
// cleared rows.
void TfrmConfigAliquotaGeral::btnCancelarClick()
{
    m_listaAberta = false;
    m_linhas.clear();
    refiltrar();
    habilitarLista(false);
    edtGrupo->setEnabled(true);
    // Also lifts the lock that automatic mode puts on the store, but only for users with several
    // stores.
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    edtFiltroDescr->clear();
    edtGrupo->setFocus();
}

// The order of the stages matters: the batch shortcuts come first, then the keys tied to a field
// or the grid, then F3, and what remains goes to the base dialog.
void TfrmConfigAliquotaGeral::keyPressEvent(QKeyEvent *e)
{
    if (TratarTeclaLote(e, {pnlAvancado, [this] { btnExecutarClick(); }, [this] { (void)SalvarDados(true); }, [this] { FecharAvancado(); },
                            [this] { btnAvancadoClick(); }, {}, [this] { close(); }, btnCancelar,
                            [this] { btnCancelarClick(); }}))
        return;
    // Combinations with Shift, Ctrl or Alt go straight to the base dialog, so Shift+F3, for
    // example, does not open the filter menu here.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    TeclasCampos campos;
    // Going through click() respects the button's state: with a list open the button is disabled
    // and the key opens nothing.
    campos.f2 = {{edtGrupo, [this] { btnGrupo->click(); }}};
    campos.enter = {{edtGrupo, [this] { (void)Consultar(); }}};
    campos.grade = dbgAliquota;
    campos.fecharComEsc = cbxLoja;
    campos.mover = [this](bool proximo) { proximo ? focusNextChild() : focusPreviousChild(); };
    campos.fechar = [this] { close(); };
    if (TratarTeclaCampos(e, campos))
        return;
    // The key is consumed even when the filter button is disabled, so it does not reach the base
    // dialog.
    if (e->key() == Qt::Key_F3) {
        if (btnFiltro->isEnabled())
            btnFiltro->showMenu();
        return;
    }
    DialogoMendro::keyPressEvent(e);
}
