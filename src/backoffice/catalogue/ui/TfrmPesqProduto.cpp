/*
 * Lets the user pick one product level of the session's store, optionally within a product group,
 * and returns its product and level codes. A consult loads the rows into the model, the radio
 * buttons choose both the sort order and what the search text is compared with, and typing moves
 * the current row of the grid. The list is usable only while m_listaAberta is set: going back to
 * the group field empties and closes it until the next consult. Keys are handled partly in
 * eventFilter, for the fields it watches, and partly in keyPressEvent.
 */
#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "backoffice/catalogue/ui/PesquisaGrupoProduto.h"

#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

// Joins description and level with a slash and keeps the result within 45 characters. "PIZZA" and
// "GRANDE" give "PIZZA/GRANDE"; a description of 40 characters leaves room for the slash and four
// characters of the level. Without a level there is no slash.
QString ModeloPesqProduto::ProdutoNivel(const QString &descricao, const QString &nivel)
{
    if (nivel.trimmed().isEmpty())
        return descricao.left(45);
    return (descricao.left(45).trimmed() + QLatin1Char('/') + nivel).left(45);
}

QVariant ModeloPesqProduto::data(const QModelIndex &i, int role) const
{
    // Answers an invalid index or a row past the end with an empty value, so the access below
    // stays within the list.
    if (!i.isValid() || i.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas.at(i.row());
    // The value and the code, columns 2 and 3, are aligned to the right.
    if (role == Qt::TextAlignmentRole)
        return i.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (i.column()) {
    case 0: return l.ProdutoNivel;
    case 1: return l.PRO_UNIDADE;
    // The price is held as the raw integer of a Currency and turned back into one only for
    // display, with two decimals.
    case 2: return Currency::fromRaw(l.PNI_VALOR).format(QStringLiteral("###,###,##0.00"));
    case 3: return l.PRO_CODIGO;
    }
    return {};
}

QVariant ModeloPesqProduto::headerData(int s, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const t[] = {"Descrição", "Un.", "Valor", "Código"};
    // The titles contain accented letters stored as UTF-8, hence fromUtf8.
    return s >= 0 && s < 4 ? QString::fromUtf8(t[s]) : QVariant();
}

// Takes the rows by value and moves them in. The model reset makes the view forget its current
// row, so whoever refills the list has to select one again.
void ModeloPesqProduto::definir(QVector<Linha> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

// A product with several levels appears once per level under the same code, so equal codes are
// ordered by the displayed text. In description order that text is the only key, and rows with
// equal text keep their previous order.
void ModeloPesqProduto::ordenar(bool porCodigo)
{
    beginResetModel();
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [porCodigo](const Linha &a, const Linha &b) {
        if (porCodigo && a.PRO_CODIGO != b.PRO_CODIGO)
            return a.PRO_CODIGO < b.PRO_CODIGO;
        return a.ProdutoNivel < b.ProdutoNivel;
    });
    endResetModel();
}

TfrmPesqProduto::TfrmPesqProduto(QWidget *parent) : DialogoMendro(QStringLiteral("Consulta de Produto de Venda"), parent, true)
{
    setObjectName(QStringLiteral("frmPesqProduto"));
    auto *l = layoutCorpo();
    auto *linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(new QLabel(QStringLiteral("Grupo"), corpo()));
    cedCodigo = new QLineEdit(corpo());
    cedCodigo->setObjectName(QStringLiteral("cedCodigo"));
    cedCodigo->setMaxLength(5);
    cedCodigo->setMaximumWidth(80);
    // Digits only, and at most five of them, so the later toInt() cannot overflow.
    cedCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cedCodigo));
    linhaGrupo->addWidget(cedCodigo);
    btnCedCodigo = new QPushButton(QStringLiteral("[F2]"), corpo());
    btnCedCodigo->setObjectName(QStringLiteral("btnCedCodigo"));
    btnCedCodigo->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // Without focus of its own, a click on the button does not count as leaving the group field
    // and does not start the lookup made on leaving it.
    btnCedCodigo->setFocusPolicy(Qt::NoFocus);
    linhaGrupo->addWidget(btnCedCodigo);
    edtdescricao = new QLineEdit(corpo());
    edtdescricao->setObjectName(QStringLiteral("edtdescricao"));
    edtdescricao->setReadOnly(true);
    edtdescricao->setFocusPolicy(Qt::NoFocus);
    linhaGrupo->addWidget(edtdescricao, 1);
    btConsultar = new QPushButton(QStringLiteral("Consultar"), corpo());
    btConsultar->setObjectName(QStringLiteral("btConsultar"));
    btConsultar->setFocusPolicy(Qt::NoFocus);
    linhaGrupo->addWidget(btConsultar);
    l->addLayout(linhaGrupo);

    modelo = new ModeloPesqProduto(this);
    gridConsProduto = new QTableView(corpo());
    gridConsProduto->setObjectName(QStringLiteral("gridConsProduto"));
    gridConsProduto->setModel(modelo);
    gridConsProduto->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridConsProduto->setSelectionMode(QAbstractItemView::SingleSelection);
    gridConsProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridConsProduto->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gridConsProduto->verticalHeader()->hide();
    gridConsProduto->setMinimumSize(640, 320);
    l->addWidget(gridConsProduto, 1);

    auto *linhaBusca = new QHBoxLayout;
    auto *rg = new QGroupBox(QStringLiteral("Localizar por"), corpo());
    rg->setObjectName(QStringLiteral("rgOpcao"));
    auto *hr = new QHBoxLayout(rg);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), rg);
    rbCodigo = new QRadioButton(QStringLiteral("Código"), rg);
    // Checked before the signals are connected, so building the dialog does not run rgOpcaoClick.
    rbDescricao->setChecked(true);
    rbDescricao->setToolTip(QStringLiteral("Selecione uma opção para pesquisa"));
    rbCodigo->setToolTip(QStringLiteral("Selecione uma opção para pesquisa"));
    hr->addWidget(rbDescricao);
    hr->addWidget(rbCodigo);
    linhaBusca->addWidget(rg);
    edCampoPesquisa = new QLineEdit(corpo());
    edCampoPesquisa->setObjectName(QStringLiteral("edCampoPesquisa"));
    Untfuncoes::Maiusculas(edCampoPesquisa);
    linhaBusca->addWidget(edCampoPesquisa, 1);
    l->addLayout(linhaBusca);

    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("OK [Enter]"), corpo());
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setFocusPolicy(Qt::NoFocus);
    btnSair = new QPushButton(QStringLiteral("Fechar [Esc]"), corpo());
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setFocusPolicy(Qt::NoFocus);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);
    sbStatus = new QStatusBar(corpo());
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    auto *f12 = new QLabel(QStringLiteral("F12 - Menu Fiscal"), sbStatus);
    f12->setObjectName(QStringLiteral("lblMenuFiscal"));
    sbStatus->addPermanentWidget(f12);
    l->addWidget(sbStatus);

    connect(btConsultar, &QPushButton::clicked, this, [this] { btConsultarClick(); });
    connect(btnCedCodigo, &QPushButton::clicked, this, [this] { pesquisarGrupo(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { escolher(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Changing the option toggles both radio buttons; reacting only to the one switched on makes
    // the sort run once.
    connect(rbDescricao, &QRadioButton::toggled, this, [this](bool on) { if (on) rgOpcaoClick(); });
    connect(rbCodigo, &QRadioButton::toggled, this, [this](bool on) { if (on) rgOpcaoClick(); });
    // This fires for changes made by code too, such as the clear() in rgOpcaoClick; localizar
    // ignores an empty text.
    connect(edCampoPesquisa, &QLineEdit::textChanged, this, [this](const QString &t) { localizar(t); });
    connect(gridConsProduto, &QTableView::doubleClicked, this, [this] { escolher(); });
    for (QWidget *w : {static_cast<QWidget *>(cedCodigo), static_cast<QWidget *>(edCampoPesquisa),
                       static_cast<QWidget *>(gridConsProduto), static_cast<QWidget *>(rbDescricao),
                       static_cast<QWidget *>(rbCodigo), static_cast<QWidget *>(sbStatus)})
        w->installEventFilter(this);
}

bool TfrmPesqProduto::porCodigo() const
{
    return rbCodigo->isChecked();
}

// The row of the grid's current cell, or -1 when there is none. mover relies on the -1, and
// escolher and Pesquisar refuse it.
int TfrmPesqProduto::linhaAtual() const
{
    const QModelIndex i = gridConsProduto->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TfrmPesqProduto::btConsultarClick()
{
    TMDCore &md = ModuloAtual();
    // The old list is emptied and closed before the query, so if the query fails nothing from the
    // previous group can be chosen.
    modelo->definir({});
    m_listaAberta = false;
    // The join yields one row per level of a product, not one per product, for the session's
    // store.
    QString sql = QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_NIVEL, N.PNI_DESCRICAO, N.PNI_VALOR, "
                                 "N.PNI_VALOR AS PNI_VALORPO FROM CADPRODUTONIVEL N INNER JOIN CADPRODUTO P ON "
                                 "P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO WHERE N.LOJ_CODIGO = :L");
    SqlParams p{{"L", MDIdentity(md).iLOJ_CODIGO}};
    // A blank group adds no condition and lists the products of all groups. The code is bound as a
    // parameter and never joined into the SQL text.
    if (!cedCodigo->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :G");
        p.emplace_back(QStringLiteral("G"), cedCodigo->text().trimmed().toInt());
    }
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
        return;
    QVector<ModeloPesqProduto::Linha> linhas;
    linhas.reserve(ds->RecordCount());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ModeloPesqProduto::Linha l;
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        l.PRO_UNIDADE = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
        l.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        l.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        l.PNI_VALOR = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().raw();
        // Built once per row here because the display, the sort and the description search all use
        // this joined text.
        l.ProdutoNivel = ModeloPesqProduto::ProdutoNivel(l.PRO_DESCRICAO, l.PNI_DESCRICAO);
        linhas.push_back(l);
    }
    modelo->definir(std::move(linhas));
    m_listaAberta = true;
    // Sorts the new rows, clears the old search text and puts the current row on the first
    // product.
    rgOpcaoClick();
    // Entering the group field disables these controls. They have to be enabled again before
    // setFocus below, since a disabled field does not take the focus.
    rbDescricao->setEnabled(true);
    rbCodigo->setEnabled(true);
    edCampoPesquisa->setEnabled(true);
    btnSalvar->setEnabled(modelo->quantidade() > 0);
    edCampoPesquisa->setFocus();
}

// Applies the chosen option to the sort order, to the characters accepted in the search field and
// to its hint, which eventFilter also shows in the status bar. The text is cleared because a
// search by description means nothing as a code, and the other way round.
void TfrmPesqProduto::rgOpcaoClick()
{
    modelo->ordenar(porCodigo());
    edCampoPesquisa->setValidator(nullptr);
    if (porCodigo())
        edCampoPesquisa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCampoPesquisa));
    edCampoPesquisa->clear();
    edCampoPesquisa->setToolTip(porCodigo() ? QStringLiteral("Digite o código do produto")
                                            : QStringLiteral("Digite a descrição do produto"));
    // Sorting resets the model and loses the current row, so the first one is selected again.
    if (modelo->quantidade() > 0)
        gridConsProduto->setCurrentIndex(modelo->index(0, 0));
}

// Moves to the first matching row in the current order, and stays where it is when none matches.
// By code the whole number must be equal: "007" finds product 7, but "12" does not find 123. By
// description it is enough that the joined text begins with what was typed, in upper or lower
// case.
void TfrmPesqProduto::localizar(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return;
    for (int i = 0; i < modelo->quantidade(); ++i) {
        const auto &l = modelo->linha(i);
        const bool ok = porCodigo() ? QString::number(l.PRO_CODIGO) == QString::number(texto.toLongLong())
                                    : l.ProdutoNivel.startsWith(texto, Qt::CaseInsensitive);
        if (ok) {
            gridConsProduto->setCurrentIndex(modelo->index(i, 0));
            return;
        }
    }
}

void TfrmPesqProduto::mover(int delta)
{
    const int n = modelo->quantidade();
    if (n == 0)
        return;
    // Clamping stops the movement at both ends. With no current row linhaAtual() is -1, so a step
    // down gives 0 and a step up gives -2, which is raised to 0 as well.
    const int i = std::clamp(linhaAtual() + delta, 0, n - 1);
    gridConsProduto->setCurrentIndex(modelo->index(i, 0));
}

// An empty optional means that no group was picked, and the field and list stay as they are.
// Otherwise the code is looked up as if typed, and the products are consulted only if it is found.
void TfrmPesqProduto::pesquisarGrupo()
{
    const std::optional<QString> grupo = PesquisarGrupoProduto(MDIdentity->iLOJ_CODIGO, false);
    if (!grupo)
        return;
    cedCodigo->setText(*grupo);
    if (grupoSaiu())
        btConsultarClick();
}

// Looks up the typed group and shows its description. True means a consult may follow: the field
// is blank, which stands for all groups, or the group exists in the session's store. A failed
// query or an unknown code answers false.
bool TfrmPesqProduto::grupoSaiu()
{
    // Cleared first, so the description of an earlier group never stays beside a blank or unknown
    // code.
    edtdescricao->clear();
    const QString t = cedCodigo->text().trimmed();
    if (t.isEmpty())
        return true;
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :G"), ds,
                     TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"G", t.toInt()}}) != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Grupo de produto não cadastrado."));
        cedCodigo->setFocus();
        return false;
    }
    edtdescricao->setText(ds->Field(0).asString());
    return true;
}

// Accepts the dialog only with an open list and a current row; otherwise Enter, OK or a double
// click does nothing.
void TfrmPesqProduto::escolher()
{
    if (m_listaAberta && modelo->quantidade() > 0 && linhaAtual() >= 0)
        done(QDialog::Accepted);
}

void TfrmPesqProduto::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    // F2 opens the group search only from the group field, but is consumed everywhere.
    case Qt::Key_F2:
        if (cedCodigo->hasFocus())
            pesquisarGrupo();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cedCodigo->hasFocus()) {
            if (grupoSaiu())
                btConsultarClick();
        } else
            escolher();
        return;
    // Escape goes from the search text to the group field and from there closes the dialog;
    // elsewhere it goes to the previous field. Arriving at the group field empties the list.
    case Qt::Key_Escape:
        if (edCampoPesquisa->hasFocus())
            cedCodigo->setFocus();
        else if (cedCodigo->hasFocus())
            done(QDialog::Rejected);
        else
            focusPreviousChild();
        return;
    case Qt::Key_F12:
        if (menuFiscal)
            Untecf::MenuFiscal();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmPesqProduto::eventFilter(QObject *o, QEvent *e)
{
    // A click on the status bar opens the fiscal menu, as F12 does, unless the terminal hides it.
    if (o == sbStatus && e->type() == QEvent::MouseButtonRelease) {
        // The click is consumed even when the fiscal menu is hidden.
        if (menuFiscal)
            Untecf::MenuFiscal();
        return true;
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *w = static_cast<QWidget *>(o);
        // The grid is left out of the colouring that marks the focused field.
        if (w != gridConsProduto)
            Untfuncoes::MudaCor(w, e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
        // Leaving the group field looks its code up; a window opened over the dialog (the group
        // search, a message) does not count as leaving it.
        if (e->type() == QEvent::FocusOut && o == cedCodigo) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // The visibility test keeps the lookup, and its message, from running while the dialog
            // is not on the screen. The result is not needed here: leaving the field shows the
            // description but does not consult.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && isVisible())
                (void)grupoSaiu();
        }
        if (e->type() == QEvent::FocusIn) {
            // Being in the group field means that a new filter may be coming, so the list is
            // emptied and everything that works on it is disabled until btConsultarClick fills it
            // again.
            if (o == cedCodigo) {
                modelo->definir({});
                m_listaAberta = false;
                rbDescricao->setEnabled(false);
                rbCodigo->setEnabled(false);
                edCampoPesquisa->setEnabled(false);
                btnSalvar->setEnabled(false);
                sbStatus->showMessage(QStringLiteral("Digite o código do grupo para filtrar os produtos ou deixe-o em branco."));
            } else if (o == edCampoPesquisa) {
                sbStatus->showMessage(edCampoPesquisa->toolTip());
            } else if (o == rbDescricao || o == rbCodigo) {
                sbStatus->showMessage(QStringLiteral("Selecione uma opção para pesquisa"));
            }
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The arrows move the row in the grid while the cursor stays in the search text, so the
        // user can type and browse without changing fields.
        if (o == edCampoPesquisa && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            mover(k->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // Swallows Ctrl+Delete before the grid sees it.
        if (o == gridConsProduto && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        if ((o == gridConsProduto || o == edCampoPesquisa) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            escolher();
            return true;
        }
        if (o == cedCodigo && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // The key is consumed after this. Passed on, it would reach keyPressEvent, which does
            // the same lookup and consult a second time.
            if (grupoSaiu())
                btConsultarClick();
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// Returns true only when a row was confirmed; in the other cases both output arguments keep the
// values the caller gave them.
bool TfrmPesqProduto::Pesquisar(int &PRO_CODIGO, int &PNI_NIVEL)
{
    TfrmPesqProduto f;
    if (!MDConfigFiscal->gb_ExibMenuFisc) {
        // Clearing the flag turns off both F12 and the click on the status bar; the label is
        // hidden to match.
        f.menuFiscal = false;
        if (auto *l = f.sbStatus->findChild<QLabel *>(QStringLiteral("lblMenuFiscal")))
            l->hide();
    }
    // Consulted before the dialog is shown, with the group still blank, so it opens with the
    // products of all groups listed.
    f.btConsultarClick();
    if (f.execSobreFundo() != QDialog::Accepted)
        return false;
    // The dialog is closed by now but still exists as a local, so its grid and model can be read.
    // The codes are copied out before it is destroyed.
    const int i = f.linhaAtual();
    if (i < 0)
        return false;
    PRO_CODIGO = f.modelo->linha(i).PRO_CODIGO;
    PNI_NIVEL = f.modelo->linha(i).PNI_NIVEL;
    return true;
}
