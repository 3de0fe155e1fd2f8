/*
 * Builds and runs the discount rules window, whose models and lambdas all work on one TelaRegras
 * object holding the rules and the customers of one day. The grids keep positions in its lists and
 * not copies, so a change to those lists must be followed by a new consultation or by atualizar().
 * Signals and shortcuts lead to consultarLista, abrirDia and gravar, and estados() then decides
 * which controls can be used. Edits stay in memory until Gravar() runs, from a save button or from
 * the questions asked on changing the day or tab and on closing.
 */
#include "loyalty/ui/TfrmRegrasDesconto.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/log/TMDLogs.h"
#include "loyalty/Untregrasdesconto.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/CampoValor.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/DialogoMendro.h"
#include "kit/TfrmPesquisar.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include "kit/CampoData.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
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
#include <QShortcut>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>

using namespace Untregrasdesconto;

namespace {

// The screen's window. It closes only through "Fechar [F7]" (F7, or the title bar's button),
// which offers to save the changes first: Esc never throws the unsaved rules away. Esc cancels an
// edit open in a grid (the grid's own editor takes it); elsewhere it steps back to the previous
// control, and on the sale type it does nothing. Enter on the sale type applies the one in focus;
// on the tabs it goes to the next control.
class JanelaRegras : public DialogoMendro
{
public:
    using DialogoMendro::DialogoMendro;
    // The three callbacks are set by ExibirForm() once the controls they use exist; the window
    // tests each for null before it relies on it.
    std::function<bool()> naTipoVenda;       // the focus is on the sale type
    std::function<void()> enterNaTipoVenda;  // Enter there
    std::function<void()> fechar;            // "Fechar [F7]"

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // The keypad flag is masked out so that the Enter of the numeric pad counts as a plain
        // Enter. With Shift, Ctrl or Alt held, the keys go to the base class.
        const bool semModificador = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (e->key() == Qt::Key_Escape && semModificador) {
            // The event is accepted whether or not the focus moved, so Esc does not reach the base
            // dialog, where it would close the window.
            if (!naTipoVenda || !naTipoVenda())
                focusNextPrevChild(false);
            e->accept();
            return;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && semModificador) {
            if (naTipoVenda && naTipoVenda() && enterNaTipoVenda) {
                enterNaTipoVenda();
                e->accept();
                return;
            }
            // Enter on a tab title would otherwise go to the base dialog; here it acts as Tab
            // does.
            if (qobject_cast<QTabBar *>(focusWidget())) {
                focusNextPrevChild(true);
                e->accept();
                return;
            }
        }
        DialogoMendro::keyPressEvent(e);
    }
    // The title bar's button and a close asked by the window system.
    void reject() override
    {
        // While the callback is set, reject() does not close the window but starts the closing
        // question. Code that really means to close must therefore call accept(); calling reject()
        // from the close handler would lead back into it.
        if (fechar)
            fechar();
        else
            DialogoMendro::reject();
    }
};

// The rules grid: the rows shown of one sale type's list.
class ModeloRegras : public QAbstractTableModel
{
public:
    ModeloRegras(TelaRegras &t, int nivel) : m_t(t), m_nivel(nivel) {}
    // The type and the positions belong together: each entry of linhas is an index into the rules
    // list of this sale type. With linhas = {4, 9}, grid row 1 shows rule 9 of that list.
    int tipo = tvBalcao;
    std::vector<int> linhas;
    // Decides whether the eleventh column, the one for listed customers, exists; the column count,
    // the grid's widths and the advanced panel all ask it.
    bool colunaLista() const { return tipo == tvDelivery || tipo == tvCartao; }

    // Both fields change inside one model reset, because the view must not read positions of one
    // sale type against the list of another. The reset also covers the change between 10 and 11
    // columns.
    void mostrar(int Tipo, std::vector<int> l)
    {
        beginResetModel();
        tipo = Tipo;
        linhas = std::move(l);
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : (colunaLista() ? 11 : 10); }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char *titulos[] = {"Código", "Descrição", "Valor Produto", "Ativo", "M", "Momento", "T", "Tipo", "Valor",
                                        "Qtde Mín.", "Apenas Cli. Lista"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < 11)
            return QString::fromUtf8(titulos[s]);
        return {};
    }
    // Goes from grid row to list position to rule, without a range check: the row has to be one
    // the model reports, and the positions have to come from the list as it stands.
    const Regra &regra(int row) const { return m_t.lista(tipo)[size_t(linhas[size_t(row)])]; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Display and editing get the same value, so an editor starts from the text shown: the
        // stored letter in the one-character columns, the formatted number in the amounts.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const Regra &r = regra(i.row());
        switch (i.column()) {
        case 0: return r.PRO_CODIGO;
        case 1: return r.DESC_PRODUTO();
        case 2: return r.PNI_VALOR.format(QStringLiteral(",0.00"));
        case 3: return r.PDE_ATIVO;
        case 4: return r.PDE_MOMENTO;
        case 5: return r.DESC_MOMENTO();
        case 6: return r.PDE_TIPO;
        case 7: return r.DESC_TIPO();
        case 8: return r.PDE_VALOR.format(QStringLiteral(",#0.00#"));
        case 9: return r.PDE_QTDEMIN.format(QStringLiteral(",#0.000"));
        case 10: return r.PDE_CLIENTELISTA;
        }
        return {};
    }
    // When the rules are synchronised from the head office, no cell can be edited. Otherwise the
    // stored fields can; the descriptions in columns 5 and 7 and the product's own data cannot.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int c = i.column();
        if (!m_t.SincronizadoMatriz() && (c == 3 || c == 4 || c == 6 || c == 8 || c == 9 || c == 10))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Takes one edited cell into TelaRegras, in memory only. The access level is tested before the
    // text is looked at, so a user below level 2 gets the permission message whatever was typed.
    // The text is trimmed and upper-cased first, so "s" is taken as "S"; a value outside the
    // column's set is refused and the cell keeps what it had.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        if (m_nivel < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        const QString t = v.toString().trimmed().toUpper();
        const int idx = linhas[size_t(i.row())];
        bool ok = true;
        switch (i.column()) {
        case 3:
        case 10:
            if (t != QLatin1String("S") && t != QLatin1String("N"))
                return false;
            i.column() == 3 ? m_t.DefinirAtivo(tipo, idx, t) : m_t.DefinirClienteLista(tipo, idx, t);
            break;
        case 4:
            if (t != QLatin1String("S") && t != QLatin1String("C"))
                return false;
            m_t.DefinirMomento(tipo, idx, t);
            break;
        case 6:
            if (t != QLatin1String("%") && t != QLatin1String("$"))
                return false;
            ok = m_t.DefinirTipo(tipo, idx, t);
            break;
        case 8:
        // Value and minimum quantity share the parsing: an emptied cell counts as 0, while an
        // unreadable or negative number is refused. Only the value's setter can refuse in its
        // turn, and that result goes back to the view.
        case 9: {
            bool lido = false;
            const Currency c = Currency::fromString(t.isEmpty() ? QStringLiteral("0") : t, &lido);
            if (!lido || c.isNegative())
                return false;
            if (i.column() == 8)
                ok = m_t.DefinirValor(tipo, idx, c);
            else
                m_t.DefinirQtdeMin(tipo, idx, c);
            break;
        }
        default: return false;
        }
        // The whole row is announced, since changing a letter also changes the description derived
        // from it. It is sent even when the setter refused, so the row shows what is stored; the
        // window listens to it to refresh its buttons.
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return ok;
    }

private:
    TelaRegras &m_t;
    int m_nivel;
};

// The pick lists of the one-character columns; the first character of the text picked is stored.
class ListasRegras : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Column numbers here are those of ModeloRegras. The first character of each text is the code
    // stored: "SIM" gives S, "Conforme Solicit." gives C, "% - Perc." gives %. Rewording an item
    // must keep that character, or setData() refuses the choice.
    static QStringList lista(int coluna)
    {
        switch (coluna) {
        case 3:
        case 10: return {QStringLiteral("SIM"), QStringLiteral("NAO")};
        case 4: return {QStringLiteral("Sempre"), QStringLiteral("Conforme Solicit.")};
        case 6: return {QStringLiteral("% - Perc."), QStringLiteral("$ - Valor")};
        default: return {};
        }
    }
    // An empty list means an ordinary column, which keeps the standard editor; the two methods
    // below tell the cases apart by casting the editor to a combo box.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const QStringList itens = lista(i.column());
        if (itens.isEmpty())
            return QStyledItemDelegate::createEditor(pai, o, i);
        auto *c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("cbxLista"));
        c->addItems(itens);
        return c;
    }
    void setEditorData(QWidget *e, const QModelIndex &i) const override
    {
        auto *c = qobject_cast<QComboBox *>(e);
        if (!c)
            return QStyledItemDelegate::setEditorData(e, i);
        const QString atual = i.data(Qt::EditRole).toString();
        // Finds the item that begins with the stored letter: "N" selects "NAO". If the cell is
        // empty or nothing matches, the first item stays selected, as it is after addItems().
        for (int k = 0; k < c->count(); ++k)
            if (!atual.isEmpty() && c->itemText(k).startsWith(atual, Qt::CaseInsensitive))
                c->setCurrentIndex(k);
    }
    void setModelData(QWidget *e, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        auto *c = qobject_cast<QComboBox *>(e);
        if (!c)
            return QStyledItemDelegate::setModelData(e, m, i);
        // Only the first character is passed on, and it still goes through the checks of
        // ModeloRegras::setData().
        m->setData(i, c->currentText().left(1), Qt::EditRole);
    }
};

// Table over the customers of the open day. Like the rules grid it holds positions and no data,
// and it writes an edited validity straight into the entry that TelaRegras keeps.
class ModeloClientes : public QAbstractTableModel
{
public:
    ModeloClientes(TelaRegras &t, int nivel) : m_t(t), m_nivel(nivel) {}
    std::vector<int> linhas;
    // To be called after each reading, inclusion or removal of customers: the positions held from
    // before may point to other entries or past the end.
    void atualizar()
    {
        beginResetModel();
        linhas = m_t.ClientesMostrados();
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char *titulos[] = {"Código", "Nome", "V", "Validade"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < 4)
            return QString::fromUtf8(titulos[s]);
        return {};
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const ClienteDesconto &c = m_t.clientes()[size_t(linhas[size_t(i.row())])];
        switch (i.column()) {
        case 0: return c.CLI_CODIGO;
        case 1: return c.CLI_NOME;
        case 2: return c.CDE_VALIDADE;
        case 3: return c.DESC_VALIDADE();
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (i.column() == 2 ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }
    // Takes whole days from 0 to 999, the same range as the validity field on the form, which
    // labels 0 as unlimited. A text that is no number, or 1000, is refused and the old validity
    // stays.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // the validity is typed only with full access
        if (m_nivel < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        bool ok = false;
        const int d = v.toInt(&ok);
        if (!ok || d < 0 || d > 999)
            return false;
        m_t.clientes()[size_t(linhas[size_t(i.row())])].CDE_VALIDADE = d;
        // Columns 2 and 3 go together because the description of the validity is derived from the
        // number.
        emit dataChanged(index(i.row(), 2), index(i.row(), 3));
        return true;
    }

private:
    TelaRegras &m_t;
    int m_nivel;
};

} // namespace

namespace TfrmRegrasDesconto {

// Checks the user's access, loads the rules, builds both tabs and runs the window. A level of 0 or
// below ends here with a message; level 1 may look but not change; level 2 and above may edit and
// save.
void ExibirForm()
{
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const int nivel = Untfuncoes::FiltrarUsuario(id.iLojaPadrao, id.sUSU_NOME, QStringLiteral("frmRegrasDesconto"), true);
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaRegras tela(md, id.iLOJ_CODIGO);
    const bool matriz = tela.SincronizadoMatriz();
    if (matriz)
        Avisos::aviso(QStringLiteral("Sincronização Automática de Regra de Desconto. Alteração somente no site do Mendro"));
    // Logged before the reading, so the opening is recorded even when Carregar() fails and the
    // window is not shown.
    MDLogs(md).GravarLogBD(id.iLojaPadrao, 40, 4, QString());
    if (!tela.Carregar())
        return;
    // Saving needs both full access and rules that are not kept by the head office. Most buttons,
    // the advanced panel and the saving questions depend on this one flag.
    const bool podeGravar = nivel >= 2 && !matriz;

    JanelaRegras d(QStringLiteral("Regras de Desconto"), nullptr, true);
    d.setObjectName(QStringLiteral("frmRegrasDesconto"));
    auto *abas = new QTabWidget(d.corpo());
    abas->setObjectName(QStringLiteral("pgcRegras"));
    d.layoutCorpo()->addWidget(abas);

    // "Produtos"
    auto *produtos = new QWidget;
    auto *lp = new QGridLayout(produtos);
    auto *tipos = new QButtonGroup(produtos);
    auto *linhaTipos = new QHBoxLayout;
    linhaTipos->addWidget(new QLabel(QStringLiteral("Tipo de Venda "), produtos));
    // The button's id in the group is the sale type's number, so checkedId() gives the type
    // directly without a table.
    for (int t = 1; t <= 4; ++t) {
        auto *r = new QRadioButton(NomeTipoVenda(t), produtos);
        r->setObjectName(QStringLiteral("rbTipoVenda%1").arg(t));
        tipos->addButton(r, t);
        linhaTipos->addWidget(r);
    }
    tipos->button(tvBalcao)->setChecked(true);
    lp->addLayout(linhaTipos, 0, 0, 1, 4);
    auto *porGrupo = new QRadioButton(QStringLiteral("Grupo"), produtos);
    porGrupo->setObjectName(QStringLiteral("rbGrupo"));
    porGrupo->setChecked(true);
    auto *porProduto = new QRadioButton(QStringLiteral("Produto"), produtos);
    porProduto->setObjectName(QStringLiteral("rbProduto"));
    auto *lblCodigo = new QLabel(QStringLiteral("Grupo"), produtos);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    auto *edtCodigo = new QLineEdit(produtos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // The upper limit of 999999999 fits an int, so toInt() on an accepted code cannot overflow; an
    // empty field reads as 0, meaning no filter.
    edtCodigo->setValidator(new QIntValidator(0, 999999999, edtCodigo));
    auto *btnCodigo = new QPushButton(QStringLiteral("[F2]"), produtos);
    btnCodigo->setObjectName(QStringLiteral("btnConsCodigo"));
    // Without focus of its own, a click here does not make the code field lose it, which would run
    // that field's check before the search opens.
    btnCodigo->setFocusPolicy(Qt::NoFocus);
    // the group's or product's description ("TODOS" while no code is given)
    auto *lblDescCodigo = new QLabel(QStringLiteral("TODOS"), produtos);
    lblDescCodigo->setObjectName(QStringLiteral("lblDescCodigo"));
    lblDescCodigo->setTextFormat(Qt::PlainText);
    lblDescCodigo->setMinimumWidth(160);
    auto *edtDescricao = new QLineEdit(produtos);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(40);
    edtDescricao->setPlaceholderText(QStringLiteral("TODOS"));
    auto *porCodigo = new QComboBox(produtos);
    porCodigo->setObjectName(QStringLiteral("cbxOrdenacao"));
    // The order of the items counts: index 0 is read elsewhere as "sort by code".
    porCodigo->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    auto *consultar = new QPushButton(QStringLiteral("Consultar"), produtos);
    consultar->setObjectName(QStringLiteral("btnConsultar"));
    auto *linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(porGrupo);
    linhaFiltro->addWidget(porProduto);
    linhaFiltro->addWidget(lblCodigo);
    linhaFiltro->addWidget(edtCodigo);
    linhaFiltro->addWidget(btnCodigo);
    linhaFiltro->addWidget(lblDescCodigo);
    linhaFiltro->addWidget(edtDescricao, 1);
    linhaFiltro->addWidget(new QLabel(QStringLiteral("Ordenação"), produtos));
    linhaFiltro->addWidget(porCodigo);
    linhaFiltro->addWidget(consultar);
    lp->addLayout(linhaFiltro, 1, 0, 1, 4);
    // The model borrows tela by reference. It is declared later and so destroyed earlier, and tela
    // stays valid for as long as the grid can ask for data.
    ModeloRegras modelo(tela, nivel);
    auto *grade = new QTableView(produtos);
    grade->setObjectName(QStringLiteral("dbgProdutos"));
    grade->setModel(&modelo);
    grade->setItemDelegate(new ListasRegras(grade));
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setMinimumSize(QSize(900, 380));
    lp->addWidget(grade, 2, 0, 1, 4);
    abas->addTab(produtos, QStringLiteral("Produtos"));

    // "Clientes"
    auto *clientes = new QWidget;
    auto *lc = new QGridLayout(clientes);
    auto *dedData = new CampoData(QDate::currentDate(), clientes);
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dedData->setCalendarPopup(true);
    auto *btnData = new QPushButton(QStringLiteral("[F2]"), clientes);
    btnData->setObjectName(QStringLiteral("btnConsData"));
    btnData->setFocusPolicy(Qt::NoFocus);
    auto *btnCliente = new QPushButton(QStringLiteral("[F2]"), clientes);
    btnCliente->setObjectName(QStringLiteral("btnCodCliente"));
    btnCliente->setFocusPolicy(Qt::NoFocus);
    auto *edtCliente = new QLineEdit(clientes);
    edtCliente->setObjectName(QStringLiteral("edtCodCliente"));
    // Starts at 1 because 0 is what an empty field reads as, and the handlers below take 0 as no
    // customer.
    edtCliente->setValidator(new QIntValidator(1, 999999999, edtCliente));
    auto *edtNome = new QLineEdit(clientes);
    edtNome->setObjectName(QStringLiteral("edtNomeCliente"));
    edtNome->setReadOnly(true);
    auto *validade = new QSpinBox(clientes);
    validade->setObjectName(QStringLiteral("cyeValidade"));
    validade->setRange(0, 999);
    auto *incluir = new QPushButton(QStringLiteral("Incluir [F3]"), clientes);
    incluir->setObjectName(QStringLiteral("btnIncluir"));
    auto *excluir = new QPushButton(QStringLiteral("Excluir [F4]"), clientes);
    excluir->setObjectName(QStringLiteral("btnExcluir"));
    auto *importar = new QPushButton(QStringLiteral("Importar [F9]"), clientes);
    importar->setObjectName(QStringLiteral("btnImportar"));
    lc->addWidget(new QLabel(QStringLiteral("Data"), clientes), 0, 0);
    lc->addWidget(dedData, 0, 1);
    lc->addWidget(btnData, 0, 2);
    lc->addWidget(new QLabel(QStringLiteral("Cliente"), clientes), 1, 0);
    lc->addWidget(edtCliente, 1, 1);
    lc->addWidget(btnCliente, 1, 2);
    lc->addWidget(edtNome, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Validade\n (0 = sempre)"), clientes), 2, 0);
    lc->addWidget(validade, 2, 1);
    lc->addWidget(new QLabel(QStringLiteral("dia(s)"), clientes), 2, 2);
    lc->addWidget(incluir, 3, 1);
    lc->addWidget(excluir, 3, 2);
    lc->addWidget(importar, 3, 3);
    ModeloClientes modeloCli(tela, nivel);
    auto *gradeCli = new QTableView(clientes);
    gradeCli->setObjectName(QStringLiteral("dbgClientes"));
    gradeCli->setModel(&modeloCli);
    gradeCli->horizontalHeader()->setStretchLastSection(true);
    lc->addWidget(gradeCli, 4, 0, 1, 4);
    abas->addTab(clientes, QStringLiteral("Clientes"));

    // The bottom bar.
    auto *barra = new QHBoxLayout;
    // Adds a button to the bar in the order of the calls; the stretch added before the last call
    // pushes "Fechar" to the right edge.
    const auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        return b;
    };
    QPushButton *salvar = botao("btnSalvar", QStringLiteral("Salvar [F5]"));
    QPushButton *avancado = botao("btnAvancado", QStringLiteral("Avançado [F6]"));
    QPushButton *cancelar = botao("btnCancelar", QStringLiteral("Cancelar [F8]"));
    QPushButton *limpar = botao("btnLimpar", QStringLiteral("Limpar [F10]"));
    QPushButton *forcar = botao("btnForcarSinc", QStringLiteral("Forçar Sincronização com APP [F9]"));
    barra->addStretch();
    QPushButton *fechar = botao("btnFechar", QStringLiteral("Fechar [F7]"));
    d.layoutCorpo()->addLayout(barra);

    // Notes that the save was asked from the products or by a button. Choosing a sale type,
    // "Salvar" and "Importar" set it, and accepting the save offered on a tab change clears it;
    // gravar() reads it when choosing between a full save and one of the day's customers.
    bool bAcionouBotao = false;
    bool origemMarcada = false; // the panel's "Tipo de Venda Origem", kept between its uses
    // The filter of the latest consultation, at most one of them non-zero. The group is used again
    // by the advanced panel when it copies rules from another sale type.
    int iGrupo = 0, iProduto = 0;
    const auto tipoAtual = [&] { return tipos->checkedId(); };
    // Works out the state of the buttons afresh from the tab, the rows shown, the day and the
    // customer typed. It keeps nothing, so it can be called at any time, and it has to be called
    // after a change to one of those.
    const auto estados = [&] {
        const bool naProdutos = abas->currentIndex() == 0;
        salvar->setEnabled(podeGravar && (modelo.rowCount() > 0 || !tela.ClientesMostrados().empty()));
        cancelar->setEnabled(podeGravar && (modelo.rowCount() > 0 || !tela.ClientesMostrados().empty()));
        limpar->setEnabled(podeGravar && naProdutos && modelo.rowCount() > 0);
        avancado->setEnabled(podeGravar && (naProdutos ? modelo.rowCount() > 0 : !tela.ClientesMostrados().empty()));
        forcar->setVisible(tipoAtual() == tvDelivery && naProdutos);
        forcar->setEnabled(podeGravar);
        // The customer's part waits for a day; a customer already on the day's list may be
        // removed, one not on it added with his validity.
        const bool dia = tela.diaClientes().isValid();
        const int cliente = edtCliente->text().toInt();
        bool listado = false;
        for (int i : tela.ClientesMostrados())
            listado = listado || tela.clientes()[size_t(i)].CLI_CODIGO == cliente;
        // A customer counts as known once the lookup has filled in the name. For a known code 15
        // already on the day's list, inclusion and validity are off and removal is on; if 15 is
        // not listed it is the other way round. With no known code, removal is open on a list with
        // entries and works on the grid's row.
        const bool conhecido = cliente > 0 && !edtNome->text().isEmpty();
        edtCliente->setEnabled(dia);
        edtNome->setEnabled(dia);
        validade->setEnabled(dia && !(conhecido && listado));
        incluir->setEnabled(dia && conhecido && !listado);
        excluir->setEnabled(dia && !tela.ClientesMostrados().empty() && (!conhecido || listado));
        importar->setEnabled(podeGravar && dia);
    };
    // The day's list closed (on entering or leaving "Clientes", after a save): the customer's
    // fields emptied until a day is opened again.
    const auto fecharDia = [&] {
        (void)tela.CarregarClientes(QDate()); // no day: nothing is read
        // The grid's positions are renewed right after the list was emptied. The clearing below
        // raises no textEdited, so the buttons are not refreshed here: the callers do that
        // afterwards.
        modeloCli.atualizar();
        edtCliente->clear();
        edtNome->clear();
        validade->setValue(0);
    };
    // A group code typed is checked: an unknown one clears the code and keeps the focus there.
    const auto verificarGrupo = [&](int codigo) {
        QString descricao;
        if (!tela.VerificarGrupo(codigo, descricao)) {
            lblDescCodigo->setText(QStringLiteral("TODOS"));
            edtCodigo->clear();
            edtCodigo->setFocus();
            return false;
        }
        lblDescCodigo->setText(descricao);
        return true;
    };
    // Rebuilds the grid from the filter fields. The code is a group or a product according to the
    // radio button: 12 under "Grupo" filters by group 12 and product 0, under "Produto" by group 0
    // and product 12. An unknown group returns early and leaves the old rows on the grid; a
    // product code is described but not refused.
    const auto consultarLista = [&] {
        iGrupo = iProduto = 0;
        const int codigo = edtCodigo->text().toInt();
        lblDescCodigo->setText(QStringLiteral("TODOS"));
        if (porGrupo->isChecked()) {
            if (codigo > 0 && !verificarGrupo(codigo))
                return;
            iGrupo = codigo;
        } else {
            iProduto = codigo;
            if (iProduto > 0)
                lblDescCodigo->setText(tela.DescricaoProduto(iProduto));
        }
        modelo.mostrar(tipoAtual(), tela.Filtrar(tipoAtual(), iGrupo, iProduto, edtDescricao->text().trimmed().toUpper(),
                                                 porCodigo->currentIndex() == 0));
        // Has to follow mostrar(), since the answer depends on the sale type just put in the
        // model. The description gives up 100 pixels, 386 to 286, when the extra column is there.
        grade->setColumnHidden(10, !modelo.colunaLista());
        grade->setColumnWidth(1, modelo.colunaLista() ? 286 : 386);
        if (modelo.rowCount() > 0) {
            // A result takes the focus to its first row; handlers that want it in the code field
            // set it again after calling this.
            grade->setFocus();
            grade->setCurrentIndex(modelo.index(0, 0));
        }
        estados();
    };
    // The code, its label, its search and "Consultar": off from entering the sale type until a
    // sale type is chosen.
    const auto painelCodigo = [&](bool ativo) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, edtCodigo, btnCodigo, consultar})
            w->setEnabled(ativo);
    };
    // The order matters: the panel is enabled first because a disabled field cannot take the
    // focus, and the focus is set last because consultarLista() may have moved it to the grid.
    const auto aplicarTipo = [&] {
        bAcionouBotao = true;
        painelCodigo(true);
        consultarLista();
        edtCodigo->setFocus();
    };
    // idClicked answers to a click and not to setChecked(), which is why the Enter handler below
    // checks the button and then applies the type itself.
    QObject::connect(tipos, &QButtonGroup::idClicked, &d, aplicarTipo);
    d.enterNaTipoVenda = [&] {
        if (auto *b = qobject_cast<QAbstractButton *>(d.focusWidget()))
            b->setChecked(true);
        aplicarTipo();
    };
    // Leaving the code: with "Grupo" a code given is checked and described (an unknown one keeps
    // the focus). Enter consults instead.
    QObject::connect(edtCodigo, &QLineEdit::editingFinished, &d, [&] {
        // editingFinished comes with Enter as well as on leaving. With the focus still in the
        // field it was Enter, which has its own connection to the consultation.
        if (edtCodigo->hasFocus())
            return;
        const int codigo = edtCodigo->text().toInt();
        if (porProduto->isChecked())
            return; // the next consultation takes it
        if (codigo <= 0)
            lblDescCodigo->setText(QStringLiteral("TODOS"));
        else
            (void)verificarGrupo(codigo); // an unknown group was told, and the code emptied
    });
    QObject::connect(consultar, &QPushButton::clicked, &d, consultarLista);
    QObject::connect(edtCodigo, &QLineEdit::returnPressed, &d, consultarLista);
    QObject::connect(edtDescricao, &QLineEdit::returnPressed, &d, consultarLista);
    QObject::connect(porCodigo, &QComboBox::currentIndexChanged, &d, consultarLista);
    QObject::connect(edtDescricao, &QLineEdit::textEdited, edtDescricao, [edtDescricao](const QString &t) { edtDescricao->setText(t.toUpper()); });
    // An edited cell can change what may be saved, so the buttons are worked out again.
    QObject::connect(&modelo, &QAbstractItemModel::dataChanged, &d, estados);
    for (QRadioButton *r : {porGrupo, porProduto})
        QObject::connect(r, &QRadioButton::toggled, lblCodigo, [lblCodigo, porGrupo] {
            lblCodigo->setText(porGrupo->isChecked() ? QStringLiteral("Grupo") : QStringLiteral("Produto"));
        });
    // While a new code is being typed the old description would be wrong, so it is blanked until
    // the code is checked or consulted.
    QObject::connect(edtCodigo, &QLineEdit::textEdited, lblDescCodigo, [lblDescCodigo] { lblDescCodigo->setText(QString()); });
    // The group's or the product's search; a row chosen is consulted as Enter would.
    QObject::connect(btnCodigo, &QPushButton::clicked, &d, [&] {
        const bool grupo = porGrupo->isChecked();
        // The search writes the chosen record's keys into this list: index 0 is the store and
        // index 1 the code that is read below. The two branches differ only in table, columns and
        // texts.
        QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}},
                              {grupo ? QStringLiteral("GRP_CODIGO") : QStringLiteral("PRO_CODIGO"), {}}};
        const bool escolhido =
            grupo ? TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Grupo de Produto"),
                                             {{QStringLiteral("Descrição"), QStringLiteral("GRP_DESCRICAO")},
                                              {QStringLiteral("Prioridade"), QStringLiteral("GRP_PRIORIDADE")}},
                                             {{QStringLiteral("GRP_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                              {QStringLiteral("GRP_PRIORIDADE"), QStringLiteral("Prioridade"), {}, false},
                                              {QStringLiteral("GRP_CODIGO"), QStringLiteral("Código"), {}, false}},
                                             chave, QStringLiteral("CADGRUPOPRODUTO"), QStringLiteral("LOJ_CODIGO = :LOJ AND GRP_ATIVO = 'S'"),
                                             {{"LOJ", id.iLOJ_CODIGO}})
                  : TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Produto"),
                                             {{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")},
                                              {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")}},
                                             {{QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                              {QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false}},
                                             chave, QStringLiteral("CADPRODUTO"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                             {{"LOJ", id.iLOJ_CODIGO}});
        if (!escolhido || chave[1].Valor.trimmed().isEmpty()) {
            Avisos::aviso(grupo ? QStringLiteral("Grupo de produto não encontrado.") : QStringLiteral("Produto não encontrado."));
            edtCodigo->clear();
            lblDescCodigo->setText(QStringLiteral("TODOS"));
            edtCodigo->setFocus();
            return;
        }
        // Set before the consultation, which reads the code from the field and not from the
        // search.
        edtCodigo->setText(chave[1].Valor.trimmed());
        edtCodigo->setFocus();
        consultarLista();
    });

    // Drops what is in memory and reads the rules again, with the day's customers closed. The
    // grids are refreshed afterwards in both cases, because their positions belong to the lists
    // that were replaced.
    const auto recarregar = [&] {
        (void)tela.Carregar(); // a failure was told; the lists stay empty
        (void)tela.CarregarClientes(QDate());
        modeloCli.atualizar();
        consultarLista();
    };
    // Saves and then decides how the window goes on. Both buttons that lead here set bAcionouBotao
    // first, so the full or partial save turns on whether the tab in use has rows: on "Produtos"
    // with an empty grid, only the day's customers are saved.
    const auto gravar = [&] {
        if (!salvar->isEnabled() || !podeGravar)
            return;
        // the full save needs rows in the list of the tab in use: the rules shown, or the day's customers
        const bool completa =
            (bAcionouBotao || tela.bMudouValoresGrid) && (abas->currentIndex() == 0 ? modelo.rowCount() > 0 : !tela.clientes().empty());
        // GravadoFechar ends the window through accept(), which passes by the closing question.
        // With the other results the window stays open and its lists are put in order below.
        const TelaRegras::Gravacao g = tela.Gravar(completa, tipoAtual());
        if (g == TelaRegras::Gravacao::GravadoFechar) {
            d.accept();
            return;
        }
        // Read again (the day's list closed) before going back to "Produtos", which would
        // otherwise offer to save that list once more. A save of the day's list alone wrote no
        // rule: the rules typed and not saved yet stay as they are, never read over.
        if (completa || g == TelaRegras::Gravacao::Falha)
            recarregar();
        else
            fecharDia();
        // Back on "Produtos" with the sale type applied again: the code open and in focus.
        abas->setCurrentIndex(0);
        aplicarTipo();
    };
    QObject::connect(salvar, &QPushButton::clicked, &d, [&] {
        bAcionouBotao = true;
        gravar();
    });
    // Throws away the unsaved rules and customers by reading everything again, after a
    // confirmation.
    QObject::connect(cancelar, &QPushButton::clicked, &d, [&] {
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja realmente cancelar TODAS as alterações realizadas e não salvas?"), false, 2))
            return;
        recarregar();
        // Typing starts over: the day on "Clientes", the code on "Produtos".
        if (abas->currentIndex() == 1) {
            dedData->setFocus();
        } else {
            painelCodigo(true);
            edtCodigo->setFocus();
        }
    });
    // Clears the rows on the grid and not the whole sale type: with the filter on one group, the
    // rules of the other groups are not handed to Limpar().
    QObject::connect(limpar, &QPushButton::clicked, &d, [&] {
        if (!limpar->isEnabled() || modelo.rowCount() == 0
            || !Untfuncoes::Confirmar(QStringLiteral("Deseja realmente limpar os registros deste tipo de venda?"), false, 2))
            return;
        tela.Limpar(tipoAtual(), modelo.linhas);
        aplicarTipo(); // the cleared rows shown again, the code open and in focus
    });
    // The stored delivery rules sent again, from the delivery list alone, which goes back to its
    // first row.
    QObject::connect(forcar, &QPushButton::clicked, &d, [&] {
        if (tipoAtual() != tvDelivery || abas->currentIndex() != 0)
            return;
        // Goes to row 0 but keeps the current column, or takes column 0 when there was no current
        // cell.
        if (modelo.rowCount() > 0)
            grade->setCurrentIndex(modelo.index(0, grade->currentIndex().isValid() ? grade->currentIndex().column() : 0));
        (void)tela.ForcarSincronizacao(); // a refusal was told; the screen stays as it is
    });

    // The panel "Avançado": the options checked change every row shown.
    const auto abrirAvancado = [&] {
        // F6 calls this directly and not through its button, so the permission has to be tested
        // here as well.
        if (!podeGravar)
            return;
        const bool naProdutos = abas->currentIndex() == 0;
        DialogoMendro p(QStringLiteral("Avançado"));
        p.setObjectName(QStringLiteral("pnlAvancado"));
        auto *g = new QGridLayout;
        p.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Alterar Todos"), p.corpo()));
        p.layoutCorpo()->addLayout(g);
        int linha = 0;
        // Adds one line to the panel: a check box and the field it switches on. Both go on the
        // same row, as linha is raised only with the second. The field starts disabled and follows
        // the box.
        const auto opcao = [&](const char *nome, const QString &texto, QWidget *campo) {
            auto *c = new QCheckBox(texto, p.corpo());
            c->setObjectName(QString::fromLatin1(nome));
            campo->setEnabled(false);
            QObject::connect(c, &QCheckBox::toggled, campo, &QWidget::setEnabled);
            g->addWidget(c, linha, 0);
            g->addWidget(campo, linha++, 1);
            return c;
        };
        // addItems() selects the first item, so the selection is removed afterwards. That lets a
        // ticked option without a choice be recognised by index -1 and refused, instead of quietly
        // applying the first item.
        const auto combo = [&](const char *nome, const QStringList &itens) {
            auto *c = new QComboBox(p.corpo());
            c->setObjectName(QString::fromLatin1(nome));
            c->addItems(itens);
            c->setCurrentIndex(-1);
            return c;
        };
        const auto numero = [&](const char *nome, int casas) {
            auto *s = new QDoubleSpinBox(p.corpo());
            s->setObjectName(QString::fromLatin1(nome));
            s->setDecimals(casas);
            s->setRange(0, 99999999);
            return s;
        };
        QComboBox *cAtivo = combo("cbxAtivo", {QStringLiteral("SIM"), QStringLiteral("NÃO")});
        QComboBox *cMomento = combo("cbxMomento", {QStringLiteral("Sempre"), QStringLiteral("Conforme Solicitação")});
        QComboBox *cTipo = combo("cbxTipo", {QStringLiteral("% Perc."), QStringLiteral("$ Valor")});
        QDoubleSpinBox *nValor = numero("edtValor", 3);
        QDoubleSpinBox *nQtde = numero("edtQtdeMinima", 3);
        QComboBox *cLista = combo("cbxClienteLista", {QStringLiteral("SIM"), QStringLiteral("NÃO")});
        QComboBox *cOrigem = combo("cbxTipoVendaOrigem", {});
        // The validity in whole days, up to 8 digits; a field left empty is refused, not read as 0.
        auto *nValidade = new QLineEdit(p.corpo());
        nValidade->setObjectName(QStringLiteral("edtValidade"));
        nValidade->setMaxLength(8);
        nValidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), nValidade));
        Untfuncoes::EnterDoCampo(nValidade, [] {}); // Enter there is swallowed
        // Options that the tab or the sale type does not offer stay null; code that goes through
        // them tests for that first.
        QCheckBox *kAtivo = nullptr, *kMomento = nullptr, *kTipo = nullptr, *kValor = nullptr, *kQtde = nullptr, *kLista = nullptr,
                  *kOrigem = nullptr, *kValidade = nullptr;
        if (naProdutos) {
            kAtivo = opcao("ckbAtivo", QStringLiteral("Ativo"), cAtivo);
            kMomento = opcao("ckbMomento", QStringLiteral("Momento"), cMomento);
            kTipo = opcao("ckbTipo", QStringLiteral("Tipo"), cTipo);
            kValor = opcao("ckbValor", QStringLiteral("Valor"), nValor);
            kQtde = opcao("ckbQtdeMinima", QStringLiteral("Qtde Mínima"), nQtde);
            if (modelo.colunaLista())
                kLista = opcao("ckbClienteLista", QStringLiteral("Apenas Cli. Lista"), cLista);
            // Offers the sale types other than the current one, with the type's number as item
            // data. The index cannot serve as the type: from type 2, index 1 is type 3.
            for (int t = 1; t <= 4; ++t)
                if (t != tipoAtual())
                    cOrigem->addItem(NomeTipoVenda(t), t);
            cOrigem->setCurrentIndex(-1);
            // the copy from another sale type, in its own group; its check box keeps its state
            // from the last use of the panel
            auto *grupoOrigem = new QGroupBox(QStringLiteral("Importar do Tipo de Venda"), p.corpo());
            grupoOrigem->setObjectName(QStringLiteral("grbImportar"));
            auto *lo = new QHBoxLayout(grupoOrigem);
            kOrigem = new QCheckBox(QStringLiteral("Tipo de Venda Origem"), grupoOrigem);
            kOrigem->setObjectName(QStringLiteral("ckbTipoVendaOrigem"));
            cOrigem->setParent(grupoOrigem);
            lo->addWidget(kOrigem);
            lo->addWidget(cOrigem, 1);
            g->addWidget(grupoOrigem, linha++, 0, 1, 2);
            QObject::connect(kOrigem, &QCheckBox::toggled, cOrigem, &QWidget::setEnabled);
            QObject::connect(kOrigem, &QCheckBox::toggled, &p, [&origemMarcada](bool on) { origemMarcada = on; });
            // "% Perc." shows the value as a percentage with 3 decimals, "$ Valor" in money
            QObject::connect(cTipo, &QComboBox::currentIndexChanged, nValor, [nValor, &id](int i) {
                nValor->setPrefix(i == 0 ? QStringLiteral("% ") : id.sMOE_SIMBOLO + QLatin1Char(' '));
                nValor->setDecimals(i == 0 ? 3 : 2);
            });
            // Type and value only with the moment "Sempre".
            const auto regraTipo = [=] {
                const bool sempre = kMomento->isChecked() && !kOrigem->isChecked() && cMomento->currentIndex() == 0;
                kTipo->setEnabled(sempre);
                kValor->setEnabled(sempre);
                if (!sempre) {
                    kTipo->setChecked(false);
                    kValor->setChecked(false);
                }
            };
            nValor->setPrefix(id.sMOE_SIMBOLO + QLatin1Char(' ')); // no type chosen yet: money
            nValor->setDecimals(2);
            regraTipo();
            QObject::connect(kMomento, &QCheckBox::toggled, &p, regraTipo);
            QObject::connect(cMomento, &QComboBox::currentIndexChanged, &p, regraTipo);
            // Copying from another type and setting single options exclude each other. The other
            // boxes are disabled but keep their ticks, so unticking the origin brings them back;
            // meanwhile marcada() ignores them for being disabled.
            QObject::connect(kOrigem, &QCheckBox::toggled, &p, [=](bool on) {
                for (QCheckBox *k : {kAtivo, kMomento, kQtde, kLista})
                    if (k)
                        k->setEnabled(!on);
                regraTipo();
            });
            // Disabled explicitly, because setChecked(false) on a box that is already clear raises
            // no signal. A remembered tick does raise one, and the handlers connected above then
            // open this field and close the other options.
            cOrigem->setEnabled(false);
            kOrigem->setChecked(origemMarcada);
        } else {
            kValidade = opcao("ckbValidade", QStringLiteral("Validade"), nValidade);
        }
        auto *linhaBotoes = new QHBoxLayout;
        auto *executar = new QPushButton(QStringLiteral("Executar [F5]"), p.corpo());
        executar->setObjectName(QStringLiteral("btnExecutar"));
        auto *cancelarP = new QPushButton(QStringLiteral("Cancelar [F6]"), p.corpo());
        cancelarP->setObjectName(QStringLiteral("btnCancelarAvancado"));
        linhaBotoes->addStretch();
        linhaBotoes->addWidget(executar);
        linhaBotoes->addWidget(cancelarP);
        p.layoutCorpo()->addLayout(linhaBotoes);
        QObject::connect(cancelarP, &QPushButton::clicked, &p, &QDialog::reject);
        // The panel is modal, so while it is open F6 closes it, although the same key opens it
        // from the main window.
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_F6), &p), &QShortcut::activated, &p, &QDialog::reject);
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_F5), &p), &QShortcut::activated, executar, &QPushButton::click);
        // Checks the choices and applies them in memory; a refusal leaves the panel open for
        // correction. On "Clientes" only the validity exists, so that branch ends on its own.
        QObject::connect(executar, &QPushButton::clicked, &p, [&] {
            if (!naProdutos) {
                if (!kValidade->isChecked()) {
                    Avisos::aviso(QStringLiteral("Nenhuma opção marcada para configuração."));
                    return;
                }
                if (nValidade->text().trimmed().isEmpty()) {
                    Avisos::aviso(QStringLiteral("Digite um valor para Validade."));
                    nValidade->setFocus();
                    return;
                }
                tela.DefinirValidadeTodos(nValidade->text().trimmed().toInt());
                modeloCli.atualizar();
                p.accept();
                return;
            }
            // An option counts when it exists, is enabled and is ticked. The enabled test keeps
            // out the boxes that a ticked origin has closed.
            const auto marcada = [](QCheckBox *k) { return k && k->isEnabled() && k->isChecked(); };
            const bool ativoVazio = marcada(kAtivo) && cAtivo->currentIndex() < 0;
            const bool momentoVazio = marcada(kMomento) && cMomento->currentIndex() < 0;
            const bool tipoVazio = marcada(kTipo) && cTipo->currentIndex() < 0;
            const bool listaVazia = marcada(kLista) && cLista->currentIndex() < 0;
            const bool origemVazia = marcada(kOrigem) && cOrigem->currentIndex() < 0;
            // An empty text means that the choices can be applied. The first argument says whether
            // anything is ticked at all; each of the others marks a ticked list with nothing
            // chosen.
            const QString recusa = TelaRegras::ValidarAvancado(
                marcada(kAtivo) || marcada(kMomento) || marcada(kTipo) || marcada(kValor) || marcada(kQtde) || marcada(kLista)
                    || marcada(kOrigem),
                ativoVazio, momentoVazio, tipoVazio, listaVazia, origemVazia);
            if (!recusa.isEmpty()) {
                Avisos::aviso(recusa);
                // The field of the option refused, in the order the checks are made.
                QWidget *campo = ativoVazio ? cAtivo : momentoVazio ? cMomento : tipoVazio ? cTipo : listaVazia ? cLista
                                                                                          : origemVazia ? cOrigem : nullptr;
                if (campo)
                    campo->setFocus();
                return;
            }
            // The copy takes the place of the single options. Its source is filtered by the
            // consulted group alone, without product or description, and its target is the rows on
            // the grid.
            if (marcada(kOrigem)) {
                const int origem = cOrigem->currentData().toInt();
                tela.CopiarTipoVenda(tipoAtual(), modelo.linhas, origem,
                                     tela.Filtrar(origem, iGrupo, 0, QString(), porCodigo->currentIndex() == 0));
            } else {
                // Only the fields of ticked options are filled; the rest keep the structure's
                // initial state.
                OpcoesAvancado o;
                if (marcada(kAtivo))
                    o.Ativo = cAtivo->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
                if (marcada(kMomento))
                    o.Momento = cMomento->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("C");
                if (marcada(kTipo))
                    o.Tipo = cTipo->currentIndex() == 0 ? QStringLiteral("%") : QStringLiteral("$");
                if (marcada(kValor))
                    o.Valor = Currency::fromDouble(nValor->value());
                if (marcada(kQtde))
                    o.QtdeMinima = Currency::fromDouble(nQtde->value());
                if (marcada(kLista))
                    o.ClienteLista = cLista->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
                tela.AplicarAvancado(tipoAtual(), modelo.linhas, o);
            }
            // Consulted again before the panel closes, so the grid behind it already shows the new
            // values.
            consultarLista();
            p.accept();
        });
        p.exec();
        // Needed here too, since the customers' branch changes entries without a consultation.
        estados();
    };
    QObject::connect(avancado, &QPushButton::clicked, &d, abrirAvancado);

    // The customers of one day.
    const auto abrirDia = [&] {
        if (!dedData->date().isValid()) {
            Avisos::aviso(QStringLiteral("Entre com uma data válida."));
            return;
        }
        if (tela.diaClientes() == dedData->date()) { // the day open already: its changes stay
            edtCliente->setFocus();
            estados();
            return;
        }
        if (!tela.ClientesMostrados().empty()
            && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações para esta data?")))
            (void)tela.Gravar(false, tipoAtual()); // told on failure
        (void)tela.CarregarClientes(dedData->date());
        modeloCli.atualizar();
        edtCliente->setFocus();
        estados();
    };
    // editingFinished also comes when the field is left. The focus test lets Enter alone open the
    // day, so that moving through the screen does not ask to save.
    QObject::connect(dedData, &QDateEdit::editingFinished, &d, [&] {
        if (dedData->hasFocus())
            abrirDia(); // Enter in the day
    });
    // The days that hold a customer list, to pick one.
    QObject::connect(btnData, &QPushButton::clicked, &d, [&] {
        const auto dlg = TfrmPesquisar::lerConsulta(QStringLiteral("Consulta de Regras por Data"), {{QStringLiteral("Data"), QStringLiteral("CDE_DATA")}},
                                                    {{QStringLiteral("CDE_DATA"), QStringLiteral("Data"), {}, false}}, {QStringLiteral("CDE_DATA")},
                                                    QStringLiteral("SELECT DISTINCT CDE_DATA FROM CADCLIENTEDESCTO WHERE LOJ_CODIGO = :LOJ "
                                                                   "ORDER BY CDE_DATA"),
                                                    {{QStringLiteral("LOJ"), id.iLOJ_CODIGO}});
        if (!dlg || dlg->exec() != QDialog::Accepted || dlg->chaveEscolhida().isEmpty()) {
            dedData->setFocus();
            return;
        }
        const QString texto = dlg->chaveEscolhida().first().trimmed();
        // The key arrives as text, so two forms are tried on its first ten characters:
        // "2024-03-05T00:00:00" is cut to "2024-03-05" and read as ISO, and "05/03/2024" falls to
        // the second form.
        QDate dia = QDate::fromString(texto.left(10), Qt::ISODate);
        if (!dia.isValid())
            dia = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
        dedData->setDate(dia);
        abrirDia();
    });
    // The store's customers by name or phone, to pick one.
    QObject::connect(btnCliente, &QPushButton::clicked, &d, [&] {
        QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("CLI_CODIGO"), {}}};
        if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Clientes"),
                                      {{QStringLiteral("Nome"), QStringLiteral("CLI_NOME")}, {QStringLiteral("Teledone"), QStringLiteral("CLI_FONE")}},
                                      {{QStringLiteral("CLI_NOME"), QStringLiteral("Nome"), {}, false},
                                       {QStringLiteral("CLI_FONE"), QStringLiteral("Telefone"), {}, false},
                                       {QStringLiteral("CLI_CODIGO"), QStringLiteral("Código"), {}, false}},
                                      chave, QStringLiteral("CADCLIENTE"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{QStringLiteral("LOJ"), id.iLOJ_CODIGO}})) {
            Avisos::aviso(QStringLiteral("Cliente não encontrado."));
            edtCliente->clear();
            edtCliente->setFocus();
            return;
        }
        // setText() raises no textEdited, so the old name is not cleared by that handler and has
        // to be cleared here before the lookup.
        edtCliente->setText(chave.back().Valor);
        edtCliente->setFocus();
        QString nome;
        edtNome->clear();
        if (tela.NomeCliente(edtCliente->text().toInt(), nome)) {
            edtNome->setText(nome);
            // Comes before the focus change: the validity may still be disabled for the previous
            // customer, and a disabled field takes no focus.
            estados();
            validade->setFocus(); // as Enter with a code
        } else {
            edtCliente->clear();
            estados();
        }
    });
    // "Importar [F9]": the save of the day's list.
    QObject::connect(importar, &QPushButton::clicked, &d, [&] {
        if (!importar->isEnabled())
            return;
        // Set before gravar(), as "Salvar" does. The save then looks at the tab in use, which here
        // is the day's customers.
        bAcionouBotao = true;
        gravar();
    });
    // Looks the name up again on Enter or on leaving the field. An unknown code is removed; code 0
    // or an empty field just leaves the name blank. estados() follows because a filled name is
    // what makes the customer known.
    QObject::connect(edtCliente, &QLineEdit::editingFinished, &d, [&] {
        edtNome->clear();
        const int c = edtCliente->text().toInt();
        QString nome;
        if (c > 0 && !tela.NomeCliente(c, nome))
            edtCliente->clear();
        else
            edtNome->setText(nome);
        estados();
    });
    // A code changed: its name and validity no longer hold.
    QObject::connect(edtCliente, &QLineEdit::textEdited, &d, [&] {
        edtNome->clear();
        validade->setValue(0);
        estados();
    });
    // The day and the code are tested again here, and the grid is renewed only when the inclusion
    // was accepted.
    QObject::connect(incluir, &QPushButton::clicked, &d, [&] {
        const int c = edtCliente->text().toInt();
        if (!tela.diaClientes().isValid() || c <= 0)
            return;
        if (tela.IncluirCliente(c, validade->value()))
            modeloCli.atualizar();
        edtCliente->setFocus();
        estados();
    });
    // A typed code goes before the grid's selection: with 15 in the field and the row of customer
    // 20 current, 15 is removed. With neither, the code is 0 and nothing happens. The grid's
    // positions are renewed after the removal, since later entries may have moved.
    QObject::connect(excluir, &QPushButton::clicked, &d, [&] {
        const QModelIndex i = gradeCli->currentIndex();
        const int c = edtCliente->text().toInt() > 0 ? edtCliente->text().toInt()
                      : i.isValid()                  ? tela.clientes()[size_t(modeloCli.linhas[size_t(i.row())])].CLI_CODIGO
                                                     : 0;
        if (c <= 0)
            return;
        tela.ExcluirCliente(c);
        modeloCli.atualizar();
        edtCliente->setFocus();
        estados();
    });
    // Entering or leaving "Clientes": a day's list that holds entries is offered to be saved (its
    // customers alone), and the list is closed either way.
    QObject::connect(abas, &QTabWidget::currentChanged, &d, [&](int aba) {
        // ClientesMostrados() is empty when gravar() goes back to "Produtos" after closing the
        // day, so the question does not appear a second time. A refused question loses the
        // entries, because the list is closed below.
        if (podeGravar && !tela.ClientesMostrados().empty()
            && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações para esta data?"))) {
            bAcionouBotao = false;
            if (tela.Gravar(false, tipoAtual()) == TelaRegras::Gravacao::GravadoFechar) {
                d.accept();
                return;
            }
        }
        fecharDia();
        estados();
        // On "Clientes" the day is typed first: the field takes the focus with its text selected
        // (a date field is never blank), so a new day replaces it at once.
        if (aba == 1) {
            dedData->setFocus();
            dedData->selectAll();
        }
    });
    d.naTipoVenda = [&] {
        const QList<QAbstractButton *> b = tipos->buttons();
        return std::find(b.cbegin(), b.cend(), d.focusWidget()) != b.cend();
    };
    // Entering the sale type from another control of the screen (not the focus coming back from a
    // message over it): the code panel waits for the choice; the save counts as asked from the
    // products, and the synchronisation shows for "Delivery".
    const auto doTipo = [&](QWidget *w) {
        // The first test covers a focus that went nowhere, for which Qt passes a null widget.
        const QList<QAbstractButton *> b = tipos->buttons();
        return w && std::find(b.cbegin(), b.cend(), w) != b.cend();
    };
    // Acts only when the focus enters the sale types from another control of this same window.
    // Moving between two sale types, coming back from another application (no previous widget) and
    // coming back from a message (another window) are all left out; otherwise the code panel would
    // be disabled again. The connection is kept so that it can be undone at the end.
    const QMetaObject::Connection entrada = QObject::connect(qApp, &QApplication::focusChanged, &d, [&](QWidget *antes, QWidget *agora) {
        if (!doTipo(agora) || doTipo(antes) || !antes || antes->window() != &d)
            return;
        painelCodigo(false);
        bAcionouBotao = true;
        estados();
    });
    // The title bar's button goes through the same click handler, so there is one closing question
    // for all the ways out.
    d.fechar = [fechar] { fechar->click(); };
    // Asks only when the user may save and there is something to save: changed rules or customers
    // on the open day. A failed save keeps the window open with the changes; after a refusal they
    // are dropped. It ends with accept(), as reject() would call this handler again.
    QObject::connect(fechar, &QPushButton::clicked, &d, [&] {
        if (podeGravar && (tela.bMudouValoresGrid || !tela.ClientesMostrados().empty())
            && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações?"))) {
            bAcionouBotao = true;
            const TelaRegras::Gravacao g = tela.Gravar(true, tipoAtual());
            if (g == TelaRegras::Gravacao::Falha)
                return;
        }
        d.accept();
    });
    // A shortcut works only while its button could be clicked. isVisible() is false for a button
    // on the hidden tab, so F3 and F4 do nothing on "Produtos".
    const auto atalho = [&](Qt::Key k, QPushButton *b) {
        QObject::connect(new QShortcut(QKeySequence(k), &d), &QShortcut::activated, b, [b] {
            if (b->isEnabled() && b->isVisible())
                b->click();
        });
    };
    atalho(Qt::Key_F3, incluir);
    atalho(Qt::Key_F4, excluir);
    atalho(Qt::Key_F5, salvar);
    // F6 opens the panel whenever a list is shown, even while its button is disabled.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F6), &d), &QShortcut::activated, &d, abrirAvancado);
    atalho(Qt::Key_F7, fechar);
    atalho(Qt::Key_F8, cancelar);
    // F9: on "Clientes" the save of the day's list (the platform's synchronisation is the mouse's
    // alone); F2 the search of the day or of the customer in focus.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F9), &d), &QShortcut::activated, &d, [&] {
        if (abas->currentIndex() == 1 && importar->isEnabled() && importar->isVisible())
            importar->click();
    });
    // One key for three searches, chosen by the field with the focus. This relies on the search
    // buttons taking no focus themselves; elsewhere F2 does nothing.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F2), &d), &QShortcut::activated, &d, [&] {
        if (dedData->hasFocus())
            btnData->click();
        else if (edtCliente->hasFocus())
            btnCliente->click();
        else if (edtCodigo->hasFocus())
            btnCodigo->click();
    });
    atalho(Qt::Key_F10, limpar);
    // The first consultation runs with the initial choices, counter sales and no code, and sets
    // the buttons through estados(). The focus then goes back from the grid to the code.
    consultarLista();
    edtCodigo->setFocus();
    d.setWindowState(Qt::WindowMaximized);
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(&d);
    d.exec();
    QObject::disconnect(entrada); // the screen's parts go before the window
}

} // namespace TfrmRegrasDesconto
