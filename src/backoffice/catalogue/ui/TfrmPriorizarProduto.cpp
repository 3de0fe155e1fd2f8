/*
 * Shows the products of one store and lets the user tick which of them are prioritised, one by one
 * or all at once, before saving them as a batch. The dialog owns the rows in m_linhas; the table
 * model keeps no copy and reads them through a pointer, so each change to the rows has to be
 * announced to the view. Control moves between two states: filters open with no list, or list open
 * with the filters locked, and modoEdicao switches between them. Store choice comes first, because
 * validation, loading and saving all work on m_loja. The advanced panel is a further mode in which
 * the grid and the footer buttons are frozen until it is executed or cancelled.
 */
#include "backoffice/catalogue/ui/TfrmPriorizarProduto.h"
#include "backoffice/catalogue/ui/TeclasLote.h"
#include "core/Titulos.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ProgressoLote.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/TfrmPesquisar.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QAbstractTableModel>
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
#include <QTableView>

using namespace PriorizarProduto;

namespace {

// Passed to PreencherLojas when the store list is filled; the permission lookup uses the other
// constant, so the two are not interchangeable.
const QString FormLojaPriorizar = QStringLiteral("FRMPRIORIZARPRODUTO");
// The user's level on this screen is the one of the bulk price screen.
const QString FormPermissaoPriorizar = QStringLiteral("frmConfigProdutoValor");

} // namespace

// The list: code, description and price read-only, "Priorizar" a check box.
class ModeloPriorizar : public QAbstractTableModel
{
public:
    // The dialog is both the data source and the QObject parent, so the model is deleted with it
    // and m_tela stays valid for the model's whole use.
    explicit ModeloPriorizar(TfrmPriorizarProduto *tela) : QAbstractTableModel(tela), m_tela(tela) {}
    // For changes of row count or order. The reset makes the view forget its current cell, so a
    // caller that wants a cursor must set it again afterwards, as Consultar does.
    void recarregar()
    {
        beginResetModel();
        endResetModel();
    }
    // For changes of marks only: count and order must be the same as at the last reset. Unlike
    // recarregar, it keeps the current cell and the scroll position.
    void mudou() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_tela->m_linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 4; }
    // The view row is used directly as the index into m_linhas, so sorting must reorder the vector
    // itself and a change of its size must be followed by recarregar.
    QVariant data(const QModelIndex &i, int role) const override
    {
        const Linha &l = m_tela->m_linhas.at(size_t(i.row()));
        if (role == Qt::DisplayRole) {
            switch (i.column()) {
            // Pads the code with zeros to six digits: 42 is shown as 000042, while a longer code
            // would be shown whole.
            case TfrmPriorizarProduto::cCodigo: return QStringLiteral("%1").arg(l.PRO_CODIGO, 6, 10, QLatin1Char('0'));
            case TfrmPriorizarProduto::cDescricao: return l.PRO_DESCRICAO;
            case TfrmPriorizarProduto::cValor: return l.PNI_VALOR.format(QStringLiteral("########0.00"));
            default: return {};
            }
        }
        // Answering this role for another column would draw a check box there too, so the other
        // columns fall through to the empty value.
        if (role == Qt::CheckStateRole && i.column() == TfrmPriorizarProduto::cPriorizar)
            return l.priorizado() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole && i.column() == TfrmPriorizarProduto::cValor)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // Only the check box can be written. Marcar decides whether the change is accepted and emits
    // dataChanged itself through mudou, so nothing is emitted here.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::CheckStateRole || i.column() != TfrmPriorizarProduto::cPriorizar)
            return false;
        return m_tela->Marcar(i.row(), Qt::CheckState(v.toInt()) == Qt::Checked);
    }
    // No column gets ItemIsEditable, so no text editor opens; the check box needs only
    // ItemIsUserCheckable on top of being enabled.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (i.column() == TfrmPriorizarProduto::cPriorizar)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    // The titles are indexed by section, so their order must match the column constants used in
    // data. QStringList::value gives an empty string for a section out of range, where operator[]
    // would not tolerate it.
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                                         QStringLiteral("Priorizar")};
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return titulos.value(s);
        return {};
    }

private:
    TfrmPriorizarProduto *m_tela;
};

// The scope object is declared before the dialog, so it is in force while the dialog is built,
// prepared and run, and is destroyed after it. When Preparar fails, the dialog is left without
// being shown.
void TfrmPriorizarProduto::ExibirForm()
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmPriorizarProduto frm;
    if (!frm.Preparar())
        return;
    frm.execSobreFundo();
}

// Builds the widgets and connects them, but loads nothing: the store list stays empty until
// Preparar fills it.
TfrmPriorizarProduto::TfrmPriorizarProduto(QWidget *parent)
    : DialogoMendro(QStringLiteral("Priorização de Produto para Exibição"), parent, true)
{
    setObjectName(QStringLiteral("frmPriorizarProduto"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 3);
    const auto campo = [this](const char *nome, bool soLeitura) {
        auto *e = new QLineEdit(corpo());
        e->setObjectName(QString::fromLatin1(nome));
        // A description field is output only. Without a focus policy, Tab and the focusNextChild
        // used in keyPressEvent pass over it and go from one input to the next.
        if (soLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    topo->addWidget(new QLabel(QStringLiteral("Grupo")), 1, 0);
    edtGrupo = campo("edtGrupo", false);
    EscolhaCatalogoVenda::SoDigitos(edtGrupo, 4);
    topo->addWidget(edtGrupo, 1, 1);
    btnGrupo = EscolhaCatalogoVenda::Botao(corpo(), "btnGrupo", QStringLiteral("[F2]"));
    topo->addWidget(btnGrupo, 1, 2);
    edtGrupoDescricao = campo("edtGrupoDescricao", true);
    topo->addWidget(edtGrupoDescricao, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Produto")), 2, 0);
    edtProduto = campo("edtProduto", false);
    EscolhaCatalogoVenda::SoDigitos(edtProduto, 6);
    topo->addWidget(edtProduto, 2, 1);
    btnProduto = EscolhaCatalogoVenda::Botao(corpo(), "btnProduto", QStringLiteral("[F2]"));
    topo->addWidget(btnProduto, 2, 2);
    edtProdutoDescricao = campo("edtProdutoDescricao", true);
    topo->addWidget(edtProdutoDescricao, 2, 3);
    btnConsultar = EscolhaCatalogoVenda::Botao(corpo(), "btnConsultar", QStringLiteral("Consultar"));
    topo->addWidget(btnConsultar, 2, 4);
    auto *rgOrder = new QGroupBox(QStringLiteral("Ordenar Por"), corpo());
    rgOrder->setObjectName(QStringLiteral("rgOrder"));
    auto *ord = new QHBoxLayout(rgOrder);
    rbCodigo = new QRadioButton(QStringLiteral("Código"), rgOrder);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbCodigo->setChecked(true);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), rgOrder);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    ord->addWidget(rbCodigo);
    ord->addWidget(rbDescricao);
    topo->addWidget(rgOrder, 0, 4, 2, 1);
    raiz->addLayout(topo);

    m_modelo = new ModeloPriorizar(this);
    dbcgProdutoVendaFixa = new QTableView(corpo());
    dbcgProdutoVendaFixa->setObjectName(QStringLiteral("dbcgProdutoVendaFixa"));
    dbcgProdutoVendaFixa->setModel(m_modelo);
    dbcgProdutoVendaFixa->verticalHeader()->hide();
    dbcgProdutoVendaFixa->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    dbcgProdutoVendaFixa->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbcgProdutoVendaFixa->setSelectionMode(QAbstractItemView::SingleSelection);
    dbcgProdutoVendaFixa->setStyleSheet(QStringLiteral("QTableView::item:selected { background: yellow; color: black; }"));
    // The filter sees the grid's keys before QTableView does, which is what lets eventFilter
    // replace the default Enter and Ctrl+Home/End handling.
    dbcgProdutoVendaFixa->installEventFilter(this);
    raiz->addWidget(dbcgProdutoVendaFixa, 1);

    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ga = new QGridLayout(pnlAvancado);
    auto *rgTodos = new QGroupBox(QStringLiteral(" Priorizar Todos "), pnlAvancado);
    auto *gt = new QHBoxLayout(rgTodos);
    rbSim = new QRadioButton(QStringLiteral("SIM"), rgTodos);
    rbSim->setObjectName(QStringLiteral("rbSim"));
    rbSim->setChecked(true);
    rbNao = new QRadioButton(QStringLiteral("NÃO"), rgTodos);
    rbNao->setObjectName(QStringLiteral("rbNao"));
    gt->addWidget(rbSim);
    gt->addWidget(rbNao);
    ga->addWidget(rgTodos, 0, 0, 1, 2);
    btnExecutar = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnExecutar", QStringLiteral("Executar [F5]"));
    btnCancelarAvancado = EscolhaCatalogoVenda::Botao(pnlAvancado, "btnCancelarAvancado", QStringLiteral("Cancelar [F6]"));
    ga->addWidget(btnExecutar, 1, 0);
    ga->addWidget(btnCancelarAvancado, 1, 1);
    // The panel's visibility doubles as the mode flag: Marcar, Salvar, btnCancelarClick and
    // closeEvent refuse to act while it is shown, and btnExecutarClick acts only then.
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    const BotoesLote rodape = RodapeLote(corpo(), raiz);
    btnAvancado = rodape.avancado;
    btnSalvar = rodape.salvar;
    btnCancelar = rodape.cancelar;
    btnFechar = rodape.fechar;
    // Has to follow the creation of the footer buttons, the filters and the combo, since
    // modoEdicao touches them all. The combo is still empty here, so it ends up disabled until
    // Preparar runs.
    modoEdicao(false);

    // The activated signal comes from the user's choice only, so filling the combo or setting its
    // index in code does not start a consultation.
    connect(cbxLoja, &QComboBox::activated, this, [this] {
        if (cbxLojaClick())
            (void)Consultar();
    });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Consultar(); });
    // Typing a filter starts a new consultation: the list shown is closed.
    connect(edtGrupo, &QLineEdit::textEdited, this, [this] {
        edtGrupoDescricao->clear();
        fecharLista();
    });
    connect(edtProduto, &QLineEdit::textEdited, this, [this] {
        edtProdutoDescricao->clear();
        fecharLista();
    });
    // Leaving the field or pressing Enter validates the code. A filled description means the code
    // was already resolved, and typing clears it, so an unchanged code is not looked up again.
    connect(edtGrupo, &QLineEdit::editingFinished, this, [this] {
        if (!edtGrupo->text().trimmed().isEmpty() && edtGrupoDescricao->text().isEmpty())
            (void)ValidarGrupo();
    });
    connect(edtProduto, &QLineEdit::editingFinished, this, [this] {
        if (!edtProduto->text().trimmed().isEmpty() && edtProdutoDescricao->text().isEmpty())
            (void)ValidarProduto();
    });
    connect(btnGrupo, &QPushButton::clicked, this, [this] {
        // Active groups of the store only: an inactive one would be refused at once.
        QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("GRP_CODIGO"), {}}};
        if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Grupo de Produto"),
                                     {{QStringLiteral("Descrição"), QStringLiteral("GRP_DESCRICAO")},
                                      {QStringLiteral("Código"), QStringLiteral("GRP_CODIGO")}},
                                     {{QStringLiteral("GRP_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                      {QStringLiteral("GRP_CODIGO"), QStringLiteral("Código"), {}, false}},
                                     chave, QStringLiteral("CADGRUPOPRODUTO"), QStringLiteral("LOJ_CODIGO = :LOJ AND GRP_ATIVO = 'S'"),
                                     {{"LOJ", m_loja}})) {
            // The group code is the second entry of the key, hence back(). setText does not emit
            // textEdited, so the list has to be closed explicitly on the next line.
            edtGrupo->setText(chave.back().Valor);
            fecharLista();
            if (ValidarGrupo())
                edtProduto->setFocus();
        } else {
            edtGrupo->setFocus();
        }
    });
    connect(btnProduto, &QPushButton::clicked, this, [this] {
        // Active products of the store, of the typed group when there is one.
        QString where = QStringLiteral("LOJ_CODIGO = :LOJ AND PRO_ATIVO = 'S'");
        SqlParams params{{"LOJ", m_loja}};
        // The group narrows the search as typed, without being validated first; a blank field
        // leaves the condition and its parameter out together, as the two must match.
        if (!edtGrupo->text().trimmed().isEmpty()) {
            where += QStringLiteral(" AND GRP_CODIGO = :GRP");
            params.push_back({QStringLiteral("GRP"), edtGrupo->text().trimmed().toInt()});
        }
        QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PRO_CODIGO"), {}}};
        if (TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Produtos"),
                                     {{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")},
                                      {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")}},
                                     {{QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                      {QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false}},
                                     chave, QStringLiteral("CADPRODUTO"), where, params)) {
            // Consultar validates the chosen code and fills in its description, so no separate
            // ValidarProduto call is needed here.
            edtProduto->setText(chave.back().Valor);
            fecharLista();
            (void)Consultar();
        } else {
            edtProduto->setFocus();
        }
    });
    // The two buttons exclude each other, so a change of option toggles rbCodigo whichever one is
    // clicked, and one connection sorts once per change. It is made after the initial setChecked,
    // so construction does not sort.
    connect(rbCodigo, &QRadioButton::toggled, this, [this] { Ordenar(); });
    connect(btnAvancado, &QPushButton::clicked, this, &TfrmPriorizarProduto::btnAvancadoClick);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmPriorizarProduto::btnExecutarClick);
    connect(btnCancelarAvancado, &QPushButton::clicked, this, &TfrmPriorizarProduto::FecharAvancado);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { (void)Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmPriorizarProduto::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // F12 and a click on the status line open the fiscal menu; without one the line is not shown
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
    resize(900, 680);
}

// Returns false only when the store list could not be filled. A current store that cannot be
// selected, or that has no products, still opens the dialog so the user can choose another.
bool TfrmPriorizarProduto::Preparar()
{
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, FormLojaPriorizar))
        return false;
    // Must come before the consultation: a successful Consultar locks the combo, and enabling it
    // afterwards would allow a store change with the list open.
    cbxLoja->setEnabled(cbxLoja->count() > 1);
    if (MDIdentity->iLOJ_CODIGO > 0 && cbxLojaClick())
        (void)Consultar();
    return true;
}

// Puts the combo's choice in m_loja and returns false, with the focus back on the combo, when it
// gives no positive store code. Callers consult only after true.
bool TfrmPriorizarProduto::cbxLojaClick()
{
    m_loja = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (m_loja <= 0) {
        cbxLoja->setFocus();
        return false;
    }
    TMDCore &md = ModuloAtual();
    // The level is looked up for this store and user, so it is read again at each store choice,
    // before the consultation that follows.
    iPermissao = Untfuncoes::FiltrarUsuario(m_loja, MDIdentity(md).sUSU_NOME, FormPermissaoPriorizar, true);
    return true;
}

bool TfrmPriorizarProduto::ValidarGrupo()
{
    QString descricao;
    // The namespace must be written out: inside the class the plain name finds this method, which
    // takes no arguments, and not the function that does the lookup.
    if (!PriorizarProduto::ValidarGrupo(m_loja, edtGrupo->text().trimmed().toInt(), &descricao)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
        edtGrupo->clear();
        edtGrupoDescricao->clear();
        edtGrupo->setFocus();
        return false;
    }
    edtGrupoDescricao->setText(descricao);
    return true;
}

// Checks the code against the store only; the typed group takes no part. A refusal clears both
// fields, so the bad code is not left behind for the next consultation.
bool TfrmPriorizarProduto::ValidarProduto()
{
    QString descricao;
    if (!PriorizarProduto::ValidarProduto(m_loja, edtProduto->text().trimmed().toInt(), &descricao)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não encontrado."));
        edtProduto->clear();
        edtProdutoDescricao->clear();
        edtProduto->setFocus();
        return false;
    }
    edtProdutoDescricao->setText(descricao);
    return true;
}

// Runs in a fixed order: close the old list, validate the filters, load, sort, then lock the
// filters. The test on btnConsultar also stops callers that bypass the button, such as Enter in a
// field, while a list is being edited.
bool TfrmPriorizarProduto::Consultar()
{
    if (m_loja <= 0 || !btnConsultar->isEnabled())
        return false;
    // Done before validation, so a refused filter does not leave the rows of the previous
    // consultation on screen.
    fecharLista();
    if (!edtGrupo->text().trimmed().isEmpty() && !ValidarGrupo())
        return false;
    if (!edtProduto->text().trimmed().isEmpty() && !ValidarProduto())
        return false;
    // toInt turns a blank filter into 0 and drops leading zeros: a group typed as 0012 is passed
    // as 12.
    m_linhas = Carregar(m_loja, edtGrupo->text().trimmed().toInt(), edtProduto->text().trimmed().toInt());
    if (m_linhas.empty()) {
        mostrar();
        modoEdicao(false);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produtos não encontrado."));
        edtGrupo->clear();
        edtGrupoDescricao->clear();
        edtGrupo->setFocus();
        return false;
    }
    // Sorting resets the model and with it the current cell, so the cursor is placed only after
    // this call.
    Ordenar();
    modoEdicao(true);
    dbcgProdutoVendaFixa->setFocus();
    dbcgProdutoVendaFixa->setCurrentIndex(m_modelo->index(0, cPriorizar));
    return true;
}

// Reorders the rows themselves, and each row carries its mark, so changing the order keeps marks
// that are not yet saved.
void TfrmPriorizarProduto::Ordenar()
{
    PriorizarProduto::Ordenar(m_linhas, rbDescricao->isChecked());
    mostrar();
}

void TfrmPriorizarProduto::mostrar()
{
    m_modelo->recarregar();
}

// Discards the rows with any unsaved marks and opens the filters. With no list it returns at once,
// so ordinary typing in a filter does not reset the model at each key.
void TfrmPriorizarProduto::fecharLista()
{
    if (m_linhas.empty())
        return;
    m_linhas.clear();
    mostrar();
    modoEdicao(false);
}

// With a list open, the filters and the store are locked so they keep matching the rows shown. A
// user who may not alter still gets Cancelar, the way back to the filters, but not Salvar or
// Avançado. The combo also needs more than one store to be enabled.
void TfrmPriorizarProduto::modoEdicao(bool on)
{
    const bool alterar = on && podeAlterar();
    btnSalvar->setEnabled(alterar);
    btnAvancado->setEnabled(alterar);
    btnCancelar->setEnabled(on);
    cbxLoja->setEnabled(!on && cbxLoja->count() > 1);
    for (QWidget *w : {static_cast<QWidget *>(edtGrupo), static_cast<QWidget *>(btnGrupo), static_cast<QWidget *>(edtProduto),
                       static_cast<QWidget *>(btnProduto), static_cast<QWidget *>(btnConsultar)})
        w->setEnabled(!on);
}

// Called by the model when a check box is clicked. The whole list goes to the marking function, so
// the whole grid is refreshed and not just the given row.
bool TfrmPriorizarProduto::Marcar(int linha, bool priorizar)
{
    if (linha < 0 || linha >= int(m_linhas.size()) || pnlAvancado->isVisible())
        return false;
    PriorizarProduto::Marcar(m_linhas, size_t(linha), priorizar);
    m_modelo->mudou();
    return true;
}

// The key handler calls this directly, where a disabled button would not stop it, so the button's
// state is tested here. SIM is selected again at each opening, whatever was chosen the last time.
void TfrmPriorizarProduto::btnAvancadoClick()
{
    if (!listaAberta() || !btnAvancado->isEnabled())
        return;
    pnlAvancado->show();
    dbcgProdutoVendaFixa->setEnabled(false);
    for (QPushButton *b : {btnAvancado, btnSalvar, btnCancelar, btnFechar})
        b->setEnabled(false);
    rbSim->setChecked(true);
    rbSim->setFocus();
}

// Ends the panel after both execution and cancellation. The grid is enabled before it receives the
// focus, since a disabled widget cannot take it. modoEdicao restores the other buttons according
// to the user's right but does not handle btnFechar, which is enabled separately.
void TfrmPriorizarProduto::FecharAvancado()
{
    pnlAvancado->hide();
    dbcgProdutoVendaFixa->setEnabled(true);
    modoEdicao(listaAberta());
    btnFechar->setEnabled(true);
    dbcgProdutoVendaFixa->setFocus();
    if (listaAberta())
        dbcgProdutoVendaFixa->setCurrentIndex(m_modelo->index(0, cPriorizar));
}

// Marks or unmarks the rows loaded in the list, so a consultation by group affects that group's
// rows; Salvar is still needed to record the result.
void TfrmPriorizarProduto::btnExecutarClick()
{
    if (!pnlAvancado->isVisible())
        return;
    MarcarTodos(m_linhas, rbSim->isChecked());
    m_modelo->mudou();
    FecharAvancado();
}

// A refusal keeps the list open for correction, while Gravado and Erro both reopen the filters
// through btnCancelarClick. Any other result leaves the screen in editing, with the cursor on the
// first row.
ResultadoGravacao TfrmPriorizarProduto::Salvar()
{
    if (!listaAberta() || !btnSalvar->isEnabled() || pnlAvancado->isVisible())
        return ResultadoGravacao::Recusado;
    ResultadoGravacao r;
    // Stays -1 when no particular row is to blame; otherwise it is an index into m_linhas, which
    // is also the grid row to show.
    int recusada = -1;
    {
        // The inner block destroys the progress object before the focus and cursor are handled
        // below.
        ProgressoLote progresso(this);
        r = PriorizarProduto::Salvar(m_loja, m_linhas, progresso.callback(), &recusada);
    }
    if (r == ResultadoGravacao::Recusado) {
        dbcgProdutoVendaFixa->setFocus();
        if (recusada >= 0)
            dbcgProdutoVendaFixa->setCurrentIndex(m_modelo->index(recusada, cPriorizar));
        return r;
    }
    dbcgProdutoVendaFixa->setCurrentIndex(m_modelo->index(0, cPriorizar));
    if (r == ResultadoGravacao::Gravado || r == ResultadoGravacao::Erro)
        btnCancelarClick();
    return r;
}

void TfrmPriorizarProduto::btnCancelarClick()
{
    if (pnlAvancado->isVisible())
        return;
    // The list stays shown; the filters are open for the next consultation.
    for (QWidget *w : {static_cast<QWidget *>(edtGrupo), static_cast<QWidget *>(btnGrupo), static_cast<QWidget *>(edtProduto),
                       static_cast<QWidget *>(btnProduto), static_cast<QWidget *>(btnConsultar)})
        w->setEnabled(true);
    cbxLoja->setEnabled(cbxLoja->count() > 1);
    // clear() does not emit textEdited, so the list is not closed by it. The group is kept, so the
    // next consultation can repeat it for another product.
    edtProduto->clear();
    edtProdutoDescricao->clear();
    edtGrupo->setFocus();
}

bool TfrmPriorizarProduto::eventFilter(QObject *o, QEvent *e)
{
    if (o == dbcgProdutoVendaFixa && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QModelIndex atual = dbcgProdutoVendaFixa->currentIndex();
        const int linha = atual.isValid() ? atual.row() : 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter reaches the row's check box, then the next row's.
            const int proxima = atual.column() == cPriorizar ? std::min(linha + 1, m_modelo->rowCount() - 1) : linha;
            dbcgProdutoVendaFixa->setCurrentIndex(m_modelo->index(proxima, cPriorizar));
            return true;
        }
        // The & binds tighter than &&, so this reads as Ctrl held together with Home or End. The
        // cursor goes to the check box column of the first or last row.
        if (k->modifiers() & Qt::ControlModifier && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End)) {
            if (m_modelo->rowCount() > 0)
                dbcgProdutoVendaFixa->setCurrentIndex(
                    m_modelo->index(k->key() == Qt::Key_Home ? 0 : m_modelo->rowCount() - 1, cPriorizar));
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Batch keys are tried first, then combinations with Shift, Ctrl or Alt go to the base dialog, and
// only plain keys reach the field handling. The batch actions are given by position, so their
// order must follow the struct's fields; the empty entry leaves one action unset.
void TfrmPriorizarProduto::keyPressEvent(QKeyEvent *e)
{
    if (TratarTeclaLote(e, {pnlAvancado, [this] { btnExecutarClick(); }, [this] { (void)Salvar(); }, [this] { FecharAvancado(); },
                            [this] { btnAvancadoClick(); }, {}, [this] { close(); }, btnCancelar,
                            [this] { btnCancelarClick(); }}))
        return;
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    TeclasCampos campos;
    // click() does nothing on a disabled button, so F2 opens no search while the list has the
    // filters locked.
    campos.f2 = {{edtGrupo, [this] { btnGrupo->click(); }}, {edtProduto, [this] { btnProduto->click(); }}};
    campos.enter = {{cbxLoja, [this] {
                         if (cbxLojaClick())
                             (void)Consultar();
                     }},
                    {edtGrupo, [this] {
                         // A blank group is accepted and moves on to the product; a refused one
                         // keeps the focus that ValidarGrupo put back on the field.
                         if (edtGrupo->text().trimmed().isEmpty() || ValidarGrupo())
                             edtProduto->setFocus();
                     }},
                    {edtProduto, [this] { (void)Consultar(); }}};
    campos.mover = [this](bool proximo) { proximo ? focusNextChild() : focusPreviousChild(); };
    if (!TratarTeclaCampos(e, campos))
        DialogoMendro::keyPressEvent(e);
}

// Disabling btnFechar is not enough, because the window's own close button and the key handler
// reach close() without it; the panel must be executed or cancelled first.
void TfrmPriorizarProduto::closeEvent(QCloseEvent *e)
{
    if (pnlAvancado->isVisible()) {
        e->ignore();
        return;
    }
    DialogoMendro::closeEvent(e);
}
