#include "backoffice/catalogue/ui/TfrmConfigNFC.h"
#include "kit/CampoValor.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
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

#include <QApplication>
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
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

using namespace ConfigNFC;

namespace {

using EscolhaCatalogoVenda::AvisoReferencia;

// The field each column edits; -1 for the read-only and the description columns.
int campoDaColuna(int coluna)
{
    // The position in this table is the column number, so a column added to the enum needs its
    // entry at the same place. Description columns are -1 here because campoDescrito answers for
    // them.
    static const int campos[TfrmConfigNFC::QuantidadeColunas] = {
        -1, -1, -1, OCS_CODIGO, -1, PRO_CST, -1, PRO_CFOP, PRO_CEST, PRO_NCM, CMI_CODIGO, -1, CMS_CODIGO, -1, PRO_REDBC,
        PRO_REDBCST, MDI_CODIGO, -1, CSO_CODIGO, -1, PIS_CST, -1, COF_CST, -1, PRO_CODBARRA, -1, -1};
    // Any number outside the table also gives -1, so callers may pass a column without checking it
    // first.
    return coluna >= 0 && coluna < TfrmConfigNFC::QuantidadeColunas ? campos[coluna] : -1;
}

// The description column is the one right of its code's.
int colunaDescricao(int campo)
{
    // The reverse of campoDescrito. A field without a description column, such as PRO_CFOP, gives
    // -1.
    for (int c = 0; c < TfrmConfigNFC::QuantidadeColunas; ++c)
        if (TfrmConfigNFC::campoDescrito(c) == campo)
            return c;
    return -1;
}

// Both sides are trimmed, so a code padded with blanks still matches. An empty code or one absent
// from the list gives an empty description, not an error.
QString descricaoDe(const QVector<Codigo> &lista, const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    for (const Codigo &c : lista)
        if (c.codigo.trimmed() == codigo.trimmed())
            return c.descricao;
    return {};
}

// A description column is edited by picking a description of its code list.
class DelegadoDescricao : public QStyledItemDelegate
{
public:
    // Only a reference to the code lists is kept. The delegate is created in the constructor of
    // the screen, before Preparar fills them, and it sees the filled lists because it never copied
    // the empty ones.
    DelegadoDescricao(const Codigos &codigos, QObject *pai) : QStyledItemDelegate(pai), m_codigos(codigos) {}
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &op, const QModelIndex &i) const override
    {
        const int campo = TfrmConfigNFC::campoDescrito(i.column());
        if (campo < 0)
            return QStyledItemDelegate::createEditor(pai, op, i);
        auto *c = new QComboBox(pai);
        // The blank first entry is what allows a field to be cleared: an empty description becomes
        // an empty code when the edit is accepted.
        c->addItem(QString());
        for (const Codigo &cod : m_codigos.de(Campo(campo)))
            c->addItem(cod.descricao);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        // findText gives -1 for a description that is not in the list; the maximum turns this into
        // 0, the blank entry.
        if (auto *c = qobject_cast<QComboBox *>(editor))
            c->setCurrentIndex(std::max(0, c->findText(i.data().toString())));
        else
            QStyledItemDelegate::setEditorData(editor, i);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        // The text handed over is the description. Turning it into a code is the work of the
        // aoEditar function of the grid.
        if (auto *c = qobject_cast<QComboBox *>(editor))
            m->setData(i, c->currentText());
        else
            QStyledItemDelegate::setModelData(editor, m, i);
    }

private:
    const Codigos &m_codigos;
};

// The panel's check boxes, in the order of its table, with the control each enables and its name.
struct ItemPainel { Campo campo; const char *legenda; bool lista; int digitos; const char *controle; };
// This table drives the building, the clearing and the reading of the panel. With lista true the
// value is picked in cbx[campo] and digitos is not used; otherwise it is typed in edt[campo], with
// digitos as the longest text. A field without an entry here, such as PRO_CODBARRA, gets no check
// box, so ckb must be indexed only with fields of this table.
const ItemPainel Itens[] = {
    {OCS_CODIGO, "Origem", true, 0, "cbxOrigem"},
    {CSO_CODIGO, "CSOSN", true, 0, "cbxCSOSN"},
    {PIS_CST, "CST PIS", true, 0, "cbxPIS"},
    {COF_CST, "CST COFINS", true, 0, "cbxCOFINS"},
    {CMI_CODIGO, "Modalidade BC ICMS", true, 0, "cbxModBC"},
    {CMS_CODIGO, "Modalidade BC ICMS ST", true, 0, "cbxModBcST"},
    {MDI_CODIGO, "Motivo da Desoneração do ICMS", true, 0, "cbxMotivDeson"},
    {PRO_REDBC, "Redução BC (%)", false, 10, "edRedBC"},
    {PRO_REDBCST, "Redução BC ST (%)", false, 10, "edRedBCST"},
    {PRO_CST, "CST", false, 2, "edCST"},
    {PRO_CFOP, "CFOP", false, 4, "edCFOP"},
    {PRO_NCM, "NCM", false, 8, "edNCM"},
    {PRO_CEST, "CEST", false, 7, "edtCest"},
};

} // namespace

// Links each description column to the field whose code it explains. The delegate, the edit rules,
// the set of editable columns and refiltrar all rely on it, so a new pair of columns has to be
// entered here as well as in campoDaColuna.
int TfrmConfigNFC::campoDescrito(int coluna)
{
    switch (coluna) {
    case cDescOrigem: return OCS_CODIGO;
    case cDescModBC: return CMI_CODIGO;
    case cDescModBCST: return CMS_CODIGO;
    case cDescMotDeson: return MDI_CODIGO;
    case cDescCSOSN: return CSO_CODIGO;
    case cDescPIS: return PIS_CST;
    case cDescCOFINS: return COF_CST;
    default: return -1;
    }
}

// The scope object is declared first so that it outlives the form. When Preparar fails nothing is
// shown.
void TfrmConfigNFC::ExibirForm(bool Automatico)
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigNFC frm;
    if (!frm.Preparar(Automatico))
        return;
    frm.exibir(Automatico, [] {
        return QStringLiteral("A responsabilidade pelas configurações fiscais e contábeis é da parte do contribuinte.  \n"
                              "Se necessário, solicite orientação do responsável fiscal/contábil do seu estabelecimento.");
    });
}

TfrmConfigNFC::TfrmConfigNFC(QWidget *parent) : CatalogueBatchScreen(QStringLiteral("Configuração de Produtos NFC-e / S@T"), parent)
{
    setObjectName(QStringLiteral("frmConfigNFC"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Grupo")), 1, 0);
    criarCamposGrupo(QStringLiteral("cedCodigo"), "btnCodigo", QStringLiteral("edtDescricao"), cedCodigo, btnCodigo, edtDescricao);
    topo->addWidget(cedCodigo, 1, 1);
    topo->addWidget(btnCodigo, 1, 2);
    topo->addWidget(edtDescricao, 1, 3);
    auto *ord = new QHBoxLayout;
    ord->addWidget(new QLabel(QStringLiteral("Ordenação")));
    criarOrdenacao(ord, rbCodigo, rbDescricao);
    ord->addStretch();
    topo->addLayout(ord, 2, 0, 1, 4);
    raiz->addLayout(topo);

    auto *filtro = criarFiltroDescricao(QStringLiteral("Consulta Rápida"), edtFiltroDescr);
    ckbErroCST = new QCheckBox(QStringLiteral("Exibir apenas produtos com erro de alíquota"), corpo());
    ckbErroCST->setObjectName(QStringLiteral("ckbErroCST"));
    filtro->addWidget(ckbErroCST);
    btnFiltrar = EscolhaCatalogoVenda::Botao(corpo(), "btnFiltrar", QStringLiteral("Filtrar produtos s/ config."));
    filtro->addWidget(btnFiltrar);
    raiz->addLayout(filtro);

    const QString descricao = QStringLiteral("Descrição");
    // One heading for each column, in the order of the enum; refiltrar builds its rows in the same
    // order.
    m_modelo = new ModeloGradeCatalogo(
        {QString(), QStringLiteral("Código"), descricao, QStringLiteral("Origem"), descricao, QStringLiteral("CST"),
         QStringLiteral("ALÍQUOTA"), QStringLiteral("CFOP"), QStringLiteral("CEST"), QStringLiteral("NCM"),
         QStringLiteral("Mod. BC ICMS"), descricao, QStringLiteral("Mod. BC ICMS ST"), descricao, QStringLiteral("Redução BC (%)"),
         QStringLiteral("Redução BC ST (%)"), QStringLiteral("Mot. Deson. ICMS"), descricao, QStringLiteral("CSOSN"), descricao,
         QStringLiteral("CST PIS"), descricao, QStringLiteral("CST COFINS"), descricao, QStringLiteral("Código de Barras/GTIN"),
         QStringLiteral("Cód. Prod. Referência"), QStringLiteral("Desc. Prod. Referência")},
        this);
    QSet<int> editaveis;
    // A column can be edited when it holds a field or describes one. The marker, product code,
    // product description, rate and reference columns match neither and stay read-only.
    for (int c = 0; c < QuantidadeColunas; ++c)
        if (campoDaColuna(c) >= 0 || campoDescrito(c) >= 0)
            editaveis.insert(c);
    m_modelo->setEditaveis(editaveis);
    // Runs for each edit and changes only m_linhas; the database waits for gravar. The grid row is
    // first turned into an index of m_linhas: when a filter leaves the rows 4 and 9, grid row 1 is
    // m_linhas[9].
    m_modelo->aoEditar = [this](int linha, int coluna, QString &v) {
        Linha &l = m_linhas.at(size_t(m_visiveis.at(size_t(linha))));
        // Being editable is set by column, so rows that follow a reference product have to be
        // turned away here, one edit at a time.
        if (l.PRO_CODIGOREFERENCIA > 0) {
            Untfuncoes::Mensagem(kAtencao, AvisoReferencia);
            return false;
        }
        const int descrito = campoDescrito(coluna);
        if (descrito >= 0) {
            // A description picks its code; the code's cell follows.
            QString codigo;
            if (!v.isEmpty()) {
                const QVector<Codigo> &lista = m_codigos.de(Campo(descrito));
                // The first entry with this description wins if a list holds it twice. A text that
                // is in no entry is refused and the row keeps its code.
                const auto it = std::find_if(lista.begin(), lista.end(), [&](const Codigo &c) { return c.descricao == v; });
                if (it == lista.end())
                    return false;
                codigo = it->codigo;
            }
            l.valor[descrito] = codigo;
            // The code cell is taken to be the one just left of its description, so each pair of
            // columns must stay side by side in this order.
            m_modelo->definirValor(linha, coluna - 1, codigo);
            return true;
        }
        const int campo = campoDaColuna(coluna);
        if (campo < 0)
            return false;
        // Trimming the caller's text makes the cell show the same value that is stored in the row.
        v = v.trimmed();
        // The limit counts characters, not digits: "0100200" passes, while "01.002.00" has nine
        // and is refused.
        if (campo == PRO_CEST && v.size() > 7) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("CEST não pode conter mais que 7 dígitos."));
            return false;
        }
        l.valor[campo] = v;
        const int colDescricao = colunaDescricao(campo);
        // Typing a code also refreshes its description. A code that is not in the list is still
        // stored, and its description goes blank.
        if (colDescricao >= 0)
            m_modelo->definirValor(linha, colDescricao, descricaoDe(m_codigos.de(Campo(campo)), v));
        return true;
    };
    // Rows following a reference product in red on light yellow; rows whose CST does not fit
    // their rate in black on light red, with the alert in the marker column.
    m_modelo->aparencia = [this](int linha, int coluna, int role) -> QVariant {
        // refiltrar empties m_visiveis before it gives the grid its new rows, so a row still known
        // to the view may no longer have an index here.
        if (linha < 0 || linha >= int(m_visiveis.size()))
            return {};
        const Linha &l = m_linhas.at(size_t(m_visiveis[size_t(linha)]));
        const bool referencia = l.PRO_CODIGOREFERENCIA > 0;
        // A row that follows a reference product is never shown as an error, whatever its ERROCST
        // says, because it could not be corrected on this screen.
        const bool erro = !referencia && l.ERROCST == QLatin1String("S");
        switch (role) {
        case Qt::BackgroundRole:
            if (referencia)
                return QColor(0xFF, 0xFF, 0xB0);
            if (erro)
                return QColor(0xFF, 0xB0, 0xB0);
            // In ordinary rows light blue marks the cells that can be edited. The two row colours
            // above come first and cover it.
            if (m_modelo->flags(m_modelo->index(linha, coluna)) & Qt::ItemIsEditable)
                return QColor(0xC4, 0xE4, 0xFF);
            return {};
        case Qt::ForegroundRole:
            if (referencia)
                return QColor(Qt::red);
            return erro ? QColor(Qt::black) : QColor(Qt::blue);
        case Qt::DecorationRole:
            if (erro && coluna == cMarcador)
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        default: return {};
        }
    };
    dbgProdutos = new QTableView(corpo());
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    dbgProdutos->setModel(m_modelo);
    // The codes and figures as wide as they need; the description takes the rest of the row.
    dbgProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The two exceptions must come after the call that sets the mode of the whole header, which
    // would otherwise overwrite them.
    dbgProdutos->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    dbgProdutos->verticalHeader()->hide();
    dbgProdutos->horizontalHeader()->setSectionResizeMode(cMarcador, QHeaderView::Fixed);
    dbgProdutos->setColumnWidth(cMarcador, 18);
    dbgProdutos->setItemDelegate(new DelegadoDescricao(m_codigos, dbgProdutos));
    // Only the marker column reacts to a click, by checking the CST of that row.
    connect(dbgProdutos, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == cMarcador)
            (void)MarcadorClick(i.row());
    });
    raiz->addWidget(dbgProdutos, 1);
    pnlAvisoProdutoReferencia = new QLabel(
        QStringLiteral("Dados de produtos em amarelo não podem ser alterados, pois utilizam como base o Produto de Referência."), corpo());
    pnlAvisoProdutoReferencia->setObjectName(QStringLiteral("pnlAvisoProdutoReferencia"));
    pnlAvisoProdutoReferencia->hide();
    raiz->addWidget(pnlAvisoProdutoReferencia);

    pnlAvancado = new QGroupBox(QStringLiteral("Alterar Todos"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    int r = 0;
    for (const ItemPainel &it : Itens) {
        auto *c = new QCheckBox(QString::fromUtf8(it.legenda), pnlAvancado);
        c->setObjectName(QStringLiteral("ckb") + NomeCampo(it.campo));
        ckb[it.campo] = c;
        QWidget *controle;
        if (it.lista) {
            cbx[it.campo] = new QComboBox(pnlAvancado);
            controle = cbx[it.campo];
        } else {
            auto *e = new QLineEdit(pnlAvancado);
            e->setMaxLength(it.digitos);
            // The two reductions are percentages and use the value field; the other typed fields
            // are codes and accept digits only.
            if (it.campo == PRO_REDBC || it.campo == PRO_REDBCST)
                Untfuncoes::CampoValor(e, Untfuncoes::FormatoValor{2, 7, false, false}); // a percentage
            else
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            edt[it.campo] = e;
            controle = e;
        }
        controle->setObjectName(QString::fromLatin1(it.controle));
        controle->setEnabled(false);
        // The control follows its check box and takes the focus when ticked, so the value can be
        // typed straight away. Unticking keeps the value but disables the control.
        connect(c, &QCheckBox::toggled, controle, [controle](bool on) {
            controle->setEnabled(on);
            if (on)
                controle->setFocus();
        });
        ga->addWidget(c, r / 2, (r % 2) * 2);
        ga->addWidget(controle, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    btExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btExecutar", QStringLiteral("Salvar [F5]"));
    btCancelarAvancado = EscolhaCatalogoVenda::Botao(pnlAvancado, "btCancelarAvancado", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btExecutar, r / 2 + 1, 1);
    ga->addWidget(btCancelarAvancado, r / 2 + 1, 3);
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    const BotoesLote rodape = RodapeLote(corpo(), raiz);
    btnAvancado = rodape.avancado;
    btnSalvar = rodape.salvar;
    btnCancelar = rodape.cancelar;
    btnFechar = rodape.fechar;
    // These three need a list; CarregarDados enables them when it finds products.
    for (QPushButton *b : {btnAvancado, btnSalvar, btnCancelar})
        b->setEnabled(false);

    // Choosing a store changes the store of the session, which loja() reads, but loads no
    // products. These come with Enter in the group code or with the group search.
    connect(cbxLoja, &QComboBox::activated, this, [this] {
        const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
        if (l <= 0)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        else
            MDIdentity->iLOJ_CODIGO = l;
    });
    connect(btnCodigo, &QPushButton::clicked, this, [this] {
        QString codigo;
        // The search result goes through the same loading as a typed code, so the description of
        // the group and the locks are set in one place.
        if (EscolhaCatalogoVenda::escolherGrupoProduto(loja(), codigo)) {
            cedCodigo->setText(codigo);
            (void)CarregarDados();
        }
    });
    connect(edtFiltroDescr, &QLineEdit::textChanged, this, [this] { refiltrar(); });
    connect(ckbErroCST, &QCheckBox::toggled, this, [this] { refiltrar(); });
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmConfigNFC::btnFiltrarClick);
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmConfigNFC::btnAvancadoClick);
    connect(btExecutar, &QPushButton::clicked, this, &TfrmConfigNFC::btExecutarClick);
    connect(btCancelarAvancado, &QPushButton::clicked, this, &TfrmConfigNFC::FecharAvancado);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConfigNFC::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    resize(1100, 700);
}

// Read from the session on each call, with no copy kept here, so a store chosen in cbxLoja applies
// to the next load.
int TfrmConfigNFC::loja() const
{
    return MDIdentity->iLOJ_CODIGO;
}

// Must run before the screen is shown. False means only that the list of stores was not obtained;
// with stores but no products it still gives true and the screen opens empty.
bool TfrmConfigNFC::Preparar(bool Automatico)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, QStringLiteral("FRMCONFIGNFC")))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    cbxLoja->setEnabled(MDIdentity(md).bMultiLoja);
    // Needed before CarregarDados, because refiltrar looks up the description of each code while
    // building the rows.
    m_codigos = CarregarCodigos();
    // The filter for products lacking data is applied on an automatic opening only when the list
    // has rows.
    if (CarregarDados() && Automatico)
        btnFiltrarClick();
    return true;
}

// Looks up the group, loads its products and opens the list. An empty group code skips the lookup
// and is passed on as 0. False means that no list was opened, and the user has already been told
// why.
bool TfrmConfigNFC::CarregarDados()
{
    edtDescricao->clear();
    const QString codigo = cedCodigo->text().trimmed();
    TMDCore &md = ModuloAtual();
    if (!codigo.isEmpty()) {
        DataSetPtr ds;
        // A failed query and an unknown group end in the same message. The previous rows stay as
        // they are, since the method leaves before replacing them.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ AND GRP_CODIGO = :GRP"),
                         ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja()}, {QStringLiteral("GRP"), codigo.toInt()}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            ConfigAliquotaGeral::EncerrarLeitura(md);
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
            cedCodigo->clear();
            cedCodigo->setFocus();
            return false;
        }
        // The name is taken out of the data set before the reading is ended; the failure path
        // above ends it as well.
        edtDescricao->setText(ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString());
        ConfigAliquotaGeral::EncerrarLeitura(md);
    }
    // The set holds product codes of the list before this one and would hide rows of the new one,
    // so the filter is reset before refiltrar runs.
    m_filtroAtivo = false;
    m_filtroSemConfig.clear();
    btnFiltrar->setText(QStringLiteral("Filtrar produtos s/ config."));
    m_linhas = ConfigNFC::CarregarDados(loja(), codigo.toInt(), QString(), rbDescricao->isChecked());
    m_listaAberta = !m_linhas.empty();
    bool referencia = false;
    // One row that follows a reference product is enough to show the notice about the yellow rows.
    for (const Linha &l : m_linhas)
        referencia = referencia || l.PRO_CODIGOREFERENCIA > 0;
    pnlAvisoProdutoReferencia->setVisible(referencia);
    refiltrar();
    for (QPushButton *b : {btnAvancado, btnSalvar, btnCancelar})
        b->setEnabled(m_listaAberta);
    // With a list open the group and the store are locked, so the rows in memory still belong to
    // the store that gravar will pass on through loja().
    cedCodigo->setEnabled(!m_listaAberta);
    btnCodigo->setEnabled(!m_listaAberta);
    cbxLoja->setEnabled(!m_listaAberta && MDIdentity(md).bMultiLoja);
    if (!m_listaAberta) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem produtos para configurar."));
        return false;
    }
    dbgProdutos->setFocus();
    return true;
}

// Builds m_visiveis and the grid rows in one pass, which keeps their row numbers equal. A product
// must pass every filter that is on. It has to be called after any change made directly in
// m_linhas, because the grid holds its own texts.
void TfrmConfigNFC::refiltrar()
{
    m_visiveis.clear();
    QVector<QStringList> linhas;
    const QString texto = edtFiltroDescr->text();
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const Linha &l = m_linhas[size_t(i)];
        if (m_filtroAtivo && !m_filtroSemConfig.contains(l.PRO_CODIGO))
            continue;
        // The text may stand anywhere in the description, but its case counts: "CAFE" finds "PO DE
        // CAFE", and "cafe" does not.
        if (!texto.isEmpty() && !l.PRO_DESCRICAO.contains(texto, Qt::CaseSensitive))
            continue;
        if (ckbErroCST->isChecked() && l.ERROCST != QLatin1String("S"))
            continue;
        // The index is stored, not a copy of the row, so an edit made under a filter is still
        // there when the filter is removed.
        m_visiveis.push_back(i);
        QStringList r;
        // Gives exactly one text for each column, in column order. The final branch serves the one
        // column left over, the description of the reference product.
        for (int c = 0; c < QuantidadeColunas; ++c) {
            const int campo = campoDaColuna(c);
            if (campo >= 0)
                r << l.valor[campo];
            else if (campoDescrito(c) >= 0)
                r << descricaoDe(m_codigos.de(Campo(campoDescrito(c))), l.valor[campoDescrito(c)]);
            else if (c == cMarcador)
                r << QString();
            else if (c == cCodigo)
                r << QString::number(l.PRO_CODIGO);
            else if (c == cDescricao)
                r << l.PRO_DESCRICAO;
            else if (c == cAliquota)
                r << l.ALIQUOTA;
            else if (c == cReferencia)
                r << (l.PRO_CODIGOREFERENCIA > 0 ? QString::number(l.PRO_CODIGOREFERENCIA) : QString());
            else
                r << l.PRO_REFERENCIADESCRICAO;
        }
        linhas << r;
    }
    m_modelo->definirLinhas(linhas);
}

// Checks the CST stored in the row now against its rate, so an edit not yet saved is taken into
// account. A row outside the list counts as valid.
bool TfrmConfigNFC::MarcadorClick(int linha)
{
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return true;
    const Linha &l = m_linhas.at(size_t(m_visiveis[size_t(linha)]));
    return Untfuncoes::ValiCST(l.valor[PRO_CST], l.ALIQUOTA, true);
}

void TfrmConfigNFC::btnFiltrarClick()
{
    if (!m_listaAberta)
        return;
    if (m_filtroAtivo) {
        m_filtroAtivo = false;
        btnFiltrar->setText(QStringLiteral("Filtrar produtos s/ config."));
    } else {
        // The rows lacking data now stay listed while the user completes them.
        m_filtroSemConfig.clear();
        // The codes are collected once, at the click. Testing semConfiguracao in refiltrar instead
        // would make a row vanish as soon as its last gap was filled.
        for (const Linha &l : m_linhas)
            if (l.semConfiguracao())
                m_filtroSemConfig.insert(l.PRO_CODIGO);
        m_filtroAtivo = !m_filtroSemConfig.isEmpty();
        btnFiltrar->setText(QStringLiteral("Remover Filtro"));
    }
    refiltrar();
}

// Prepares the panel for a new use. F6 arrives here without the button, hence the check that it is
// enabled.
void TfrmConfigNFC::btnAvancadoClick()
{
    if (!m_listaAberta || !btnAvancado->isEnabled())
        return;
    for (const ItemPainel &it : Itens) {
        // CEST is the exception: its tick and its text are kept from the previous use, while the
        // other options start unticked and empty.
        if (it.campo != PRO_CEST)
            ckb[it.campo]->setChecked(false);
        if (it.lista) {
            // The items follow the order of the code list with no blank entry, because
            // btExecutarClick uses the position in the box as the position in that list. Index -1
            // means nothing chosen, which is refused there.
            cbx[it.campo]->clear();
            for (const Codigo &c : m_codigos.de(it.campo))
                cbx[it.campo]->addItem(c.descricao);
            cbx[it.campo]->setCurrentIndex(-1);
        } else if (it.campo != PRO_CEST) {
            edt[it.campo]->clear();
        }
    }
    mostrarAvancado(true, {dbgProdutos, btnAvancado, btnSalvar, btnCancelar, btnFechar});
}

// The widgets passed must be the same as in btnAvancadoClick, so that what was changed on opening
// is undone on closing.
void TfrmConfigNFC::FecharAvancado()
{
    mostrarAvancado(false, {dbgProdutos, btnAvancado, btnSalvar, btnCancelar, btnFechar});
}

// All ticked options are checked before any row is touched, so a refusal leaves the list as it
// was. The first problem found gives its message, puts the focus on its control and ends the
// method with the panel still open.
void TfrmConfigNFC::btExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    const auto falha = [](const QString &t, QWidget *foco) {
        Untfuncoes::Mensagem(kAtencao, t);
        foco->setFocus();
    };
    bool algum = false;
    for (const ItemPainel &it : Itens)
        algum = algum || ckb[it.campo]->isChecked();
    if (!algum)
        return falha(QStringLiteral("Selecione pelo menos uma das opções antes de prosseguir."), ckb[OCS_CODIGO]);
    static const std::pair<Campo, const char *> listas[] = {
        {OCS_CODIGO, "Informe a Origem."}, {CSO_CODIGO, "Informe o CSOSN."}, {PIS_CST, "Informe o CST PIS."},
        {COF_CST, "Informe o CST COFINS."}, {CMI_CODIGO, "Informe a Modalidade BC ICMS."},
        {CMS_CODIGO, "Informe a Modalidade BC ICMS ST."}, {MDI_CODIGO, "Informe o Motivo da Desoneração do ICMS."}};
    for (const auto &[campo, texto] : listas)
        if (ckb[campo]->isChecked() && cbx[campo]->currentIndex() < 0)
            return falha(QString::fromUtf8(texto), cbx[campo]);
    if (ckb[PRO_REDBC]->isChecked() && edt[PRO_REDBC]->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe a Redução BC."), edt[PRO_REDBC]);
    if (ckb[PRO_REDBCST]->isChecked() && edt[PRO_REDBCST]->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe a Redução BC ST."), edt[PRO_REDBCST]);
    if (ckb[PRO_CST]->isChecked()) {
        const QString cst = edt[PRO_CST]->text().trimmed();
        if (cst.isEmpty())
            return falha(QStringLiteral("C.S.T do Produto inválido."), edt[PRO_CST]);
        // The registered codes come as one text separated by blanks. Splitting it compares whole
        // codes, so "0" does not match "00".
        if (!m_codigos.cstIcms.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(cst))
            return falha(QStringLiteral("C.S.T do Produto não cadastrado."), edt[PRO_CST]);
        // A registered code may still be outside the ones accepted for NFC-e: "10" gets this
        // message even when it is in the register.
        if (!QStringList{QStringLiteral("00"), QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"),
                         QStringLiteral("60"), QStringLiteral("90")}.contains(cst))
            return falha(QStringLiteral("C.S.T do Produto não permitido para NFC-e."), edt[PRO_CST]);
    }
    if (ckb[PRO_CFOP]->isChecked() && edt[PRO_CFOP]->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe o CFOP."), edt[PRO_CFOP]);
    if (ckb[PRO_NCM]->isChecked()) {
        const QString ncm = edt[PRO_NCM]->text().trimmed();
        if (ncm.isEmpty())
            return falha(QStringLiteral("Informe o NCM."), edt[PRO_NCM]);
        // The field takes at most 8 characters, so refusing 7 or fewer leaves exactly 8.
        if (ncm.size() <= 7)
            return falha(QStringLiteral("NCM do Produto inválido. Deve conter 8 dígitos."), edt[PRO_NCM]);
    }
    if (ckb[PRO_CEST]->isChecked() && edt[PRO_CEST]->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe o CEST."), edt[PRO_CEST]);

    // Holds one field and value pair for each ticked option; fields that are not ticked are
    // absent, and so they are not part of the change.
    Valores v;
    for (const ItemPainel &it : Itens) {
        if (!ckb[it.campo]->isChecked())
            continue;
        if (it.lista) {
            // The position in the box gives the code, so two entries with the same description
            // remain distinct here.
            v.push_back({it.campo, m_codigos.de(it.campo).value(cbx[it.campo]->currentIndex()).codigo});
        } else if (it.campo == PRO_REDBC || it.campo == PRO_REDBCST) {
            bool ok = false;
            // A reduction is read as a number and written back as text with two decimals, so the
            // different ways of typing it end up alike.
            const Currency c = Untfuncoes::LerTextoValor(edt[it.campo]->text(), &ok);
            v.push_back({it.campo, (ok ? c : Currency()).format(QStringLiteral("0.00"))});
        } else {
            v.push_back({it.campo, edt[it.campo]->text().trimmed()});
        }
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, Processando..."), false, false, true);
    // The visible indexes are passed along, so the filters in force limit the change: with 200
    // products loaded and 15 listed, the 15 are the ones named. The grid is then rebuilt, since it
    // does not read m_linhas by itself.
    AlterarTodos(m_linhas, m_visiveis, v);
    refiltrar();
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    FecharAvancado();
}

// The save asked for by button or key, with its own question. Closing the window goes to gravar
// directly, so that the user is not asked a second time.
bool TfrmConfigNFC::Salvar()
{
    if (!m_listaAberta || !btnSalvar->isEnabled())
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações?")))
        return false;
    return gravar();
}

bool TfrmConfigNFC::gravar()
{
    ResultadoGravacao r;
    int recusada = -1;
    Falha falha;
    {
        // The block ends the progress display before the result is handled, so it is gone when the
        // grid takes the focus or the screen is reset.
        ProgressoLote progresso(this);
        r = SalvarDados(loja(), m_linhas, m_visiveis, progresso.callback(), &recusada, &falha);
    }
    if (r == ResultadoGravacao::Gravado) {
        // After a save the list is closed just as by "Cancelar", which leaves the screen ready for
        // the next group.
        btnCancelarClick();
        return true;
    }
    // recusada is a row of the grid, not an index of m_linhas. If it is still -1 no single row was
    // at fault; the list and its edits stay open in both cases.
    if (recusada >= 0) {
        // The cell of the field at fault takes the focus.
        int coluna = cCodigo;
        // Finds the column of the refused field: PRO_NCM, for example, is at position 9 of the
        // table. A field without a column leaves the cursor on the product code.
        for (int c = 0; c < QuantidadeColunas; ++c)
            if (campoDaColuna(c) == int(falha.campo)) {
                coluna = c;
                break;
            }
        // When the fault lies in the description the cursor goes to that column instead, provided
        // the field has one.
        if (falha.naDescricao && colunaDescricao(falha.campo) >= 0)
            coluna = colunaDescricao(falha.campo);
        dbgProdutos->setCurrentIndex(m_modelo->index(recusada, coluna));
        dbgProdutos->setFocus();
    }
    return false;
}

// Drops the rows and any edits not saved, without asking. With m_listaAberta false,
// perguntarAoFechar no longer asks for a save either.
void TfrmConfigNFC::btnCancelarClick()
{
    m_listaAberta = false;
    m_linhas.clear();
    m_filtroAtivo = false;
    refiltrar();
    for (QPushButton *b : {btnAvancado, btnSalvar, btnCancelar})
        b->setEnabled(false);
    cedCodigo->setEnabled(true);
    btnCodigo->setEnabled(true);
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    // Clearing the text runs refiltrar again through its signal, which at this point only builds
    // an empty grid.
    edtFiltroDescr->clear();
    cedCodigo->setFocus();
}

void TfrmConfigNFC::keyPressEvent(QKeyEvent *e)
{
    // The keys of the batch screen are tried first, and the panel is passed along because F5 and
    // F6 have other meanings while it is open. What is left goes to the field keys and then to the
    // base class.
    if (TratarTeclaLote(e, {pnlAvancado, [this] { btExecutarClick(); }, [this] { (void)Salvar(); }, [this] { FecharAvancado(); },
                            [this] { btnAvancadoClick(); }, [this] { return btnFechar->isEnabled(); }, [this] { close(); }, btnCancelar,
                            [this] { btnCancelarClick(); }}))
        return;
    TeclasCampos campos;
    // The group search opens only while the group code is enabled, that is, while no list is open.
    campos.f2 = {{nullptr, [this] {
                      if (cedCodigo->isEnabled())
                          btnCodigo->click();
                  }}};
    campos.enter = {{cedCodigo, [this] { (void)CarregarDados(); }}, {edtFiltroDescr, [this] { (void)CarregarDados(); }}};
    campos.grade = dbgProdutos;
    campos.esc = false;
    campos.mover = [this](bool proximo) { proximo ? focusNextChild() : focusPreviousChild(); };
    if (!TratarTeclaCampos(e, campos))
        DialogoMendro::keyPressEvent(e);
}

bool TfrmConfigNFC::perguntarAoFechar() const
{
    const TMDCore &md = ModuloAtual();
    // A list that is open is enough for the question; edits are not tracked. With synchronisation
    // on, the question comes only if bCFG_SINCALTPRECO is also on; otherwise the window closes
    // without offering to save.
    return m_listaAberta && (!MDConfigFiscal(md).gb_Sincronismo || MDSettings(md).bCFG_SINCALTPRECO);
}

// A save refused by a row's check keeps the screen open on that row.
bool TfrmConfigNFC::salvarAoFechar()
{
    return gravar();
}
