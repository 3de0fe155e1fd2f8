/*
 * Runs two table dialogs: one collects a reduced rate, the other keeps a list of site sale codes
 * per opening. The rate dialog writes nothing itself; its values reach the caller's variables
 * after acceptance. The openings dialog edits the caller's vector in place and moves between a
 * grid and an edit panel, with definirModo() deciding which buttons work. The keyboard goes
 * through the same methods as the buttons, and these consult the button or mode state, so that
 * state is the guard for both. After the vector changes, the grid must be refilled and the mode
 * set again.
 */
#include "backoffice/config/geral/ui/DialogosTabelas.h"
#include "backoffice/config/geral/ui/BotoesDialogo.h"

#include "backoffice/config/geral/PaginasIntegracao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/ShellHooks.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Turns a text in Brazilian notation into a value: the dots are thousands marks and go first, then
// the comma becomes the decimal point. "1.234,56" becomes "1234,56" and then "1234.56". In the
// opposite order the new decimal point would be removed too. A text that can't be read, such as an
// empty one, gives a default Currency instead of an error.
Currency lerValor(const QString &t)
{
    bool ok = false;
    const Currency v = Currency::fromString(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
    return ok ? v : Currency();
}

QLineEdit *campoValor(const char *nome, QWidget *pai)
{
    auto *ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    // Up to six digits before the separator and four after it, with an optional sign. Intermediate
    // texts like "-" or "" match as well, so the user can clear the field and retype it;
    // lerValor() deals with what remains.
    ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9]{0,6}([,.][0-9]{0,4})?$")), ed));
    ed->setText(QStringLiteral("0,00"));
    return ed;
}

} // namespace

// Refills the whole grid from the list. The columns must have been set up beforehand, because only
// the row count is adjusted here.
void preencherGradeAberturas(QTableWidget *grade, const std::vector<ConfigGeral::TipoVendaAbertura> &linhas)
{
    grade->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const QStringList t = ConfigGeral::textosAbertura(linhas[std::size_t(r)]);
        // The grid takes ownership of each new item and deletes the one it replaces, so refilling
        // needs no clearing first.
        for (int c = 0; c < t.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
}

// ---------------------------------------------------------------------------------------------
// The reduced rate

TfrmConfigReducaoSintegra::TfrmConfigReducaoSintegra(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de Redução de Alíquota - Sintegra"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigReducaoSintegra"));
    auto *form = new QFormLayout;
    ccyAliqECF = campoValor("ccyAliqECF", corpo());
    form->addRow(QStringLiteral("Alíquota ECF (Reduzida)"), ccyAliqECF);
    ccyAliqsemReducao = campoValor("ccyAliqsemReducao", corpo());
    form->addRow(QStringLiteral("Alíquota sem Redução"), ccyAliqsemReducao);
    ccyAliqReducao = campoValor("ccyAliqReducao", corpo());
    auto *linha = new QHBoxLayout;
    linha->addWidget(ccyAliqReducao);
    linha->addWidget(new QLabel(QStringLiteral("%"), corpo()));
    form->addRow(QStringLiteral("Redução"), linha);
    layoutCorpo()->addLayout(form);
    ConfigGeral::botoesSalvarCancelar(this, layoutCorpo(), [this] { Salvar(); });
    // The filter is how the dialog learns that the reduction field was entered, which is the
    // moment proporReducao() runs.
    ccyAliqReducao->installEventFilter(this);
    resize(460, 220);
}

// Order matters: the aggregate is filled by position with the reduced rate, the rate without
// reduction and the reduction.
ConfigGeral::ReducaoSintegra TfrmConfigReducaoSintegra::valores() const
{
    return {lerValor(ccyAliqECF->text()), lerValor(ccyAliqsemReducao->text()), lerValor(ccyAliqReducao->text())};
}

// Fills in a reduction computed from the two rates, but only as a suggestion.
void TfrmConfigReducaoSintegra::proporReducao()
{
    const ConfigGeral::ReducaoSintegra r = valores();
    // A reduction already above zero is the user's and is kept; without a positive full rate there
    // is nothing to compute from. With 7,00, 18,00 and 0,00 in the fields a proposal is made; with
    // 7,00, 18,00 and 10,00 the 10,00 stays.
    if (r.reducao > Currency() || r.aliqSemReducao <= Currency())
        return;
    ccyAliqReducao->setText(ConfigGeral::ReducaoProposta(r.aliqEcf, r.aliqSemReducao).format(QStringLiteral("0.00")));
}

bool TfrmConfigReducaoSintegra::eventFilter(QObject *o, QEvent *e)
{
    // The event is only observed and still goes on to the base class, so the field receives its
    // focus as usual.
    if (o == ccyAliqReducao && e->type() == QEvent::FocusIn)
        proporReducao();
    return DialogoMendro::eventFilter(o, e);
}

// Checks, asks and accepts; nothing is stored here. ExibirForm() reads the fields again after the
// dialog closes. Refusing the question returns to the dialog with the values intact.
bool TfrmConfigReducaoSintegra::Salvar()
{
    if (const auto r = ConfigGeral::verificarReducao(valores())) {
        Untfuncoes::Mensagem(kAtencao, r->mensagem);
        if (auto *w = findChild<QLineEdit *>(r->controle))
            w->setFocus();
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a inclusão?.")))
        return false;
    accept();
    return true;
}

void TfrmConfigReducaoSintegra::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5:
        // F5 combined with a modifier is swallowed: it neither saves nor reaches the base class.
        if (e->modifiers() == Qt::NoModifier)
            Salvar();
        return;
    case Qt::Key_F6: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// The three references are written only after acceptance, so on cancel the caller keeps its own
// values. They are output only: the dialog doesn't start from them.
bool TfrmConfigReducaoSintegra::ExibirForm(Currency &vCRS_ALIQECF, Currency &vALIQSEMREDUCAO, Currency &vCRS_REDUCAO)
{
    TfrmConfigReducaoSintegra frm;
    if (frm.execSobreFundo() != QDialog::Accepted)
        return false;
    const ConfigGeral::ReducaoSintegra r = frm.valores();
    vCRS_ALIQECF = r.aliqEcf;
    vALIQSEMREDUCAO = r.aliqSemReducao;
    vCRS_REDUCAO = r.reducao;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The site codes per opening

QWidget *gradeAberturasComCabecalho(QTableWidget *grade, QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *linha = new QWidget(caixa);
    linha->setObjectName(grade->objectName() + QStringLiteral("Grupos"));
    linha->setFixedHeight(grade->fontMetrics().height() + 8);
    struct Grupo { int de, ate; QLabel *rotulo; };
    std::vector<Grupo> grupos;
    // Each entry gives first column, last column and title, both ends included. Columns 0 to 4 get
    // no group title.
    for (const auto &[de, ate, titulo] : {std::tuple{5, 8, "Nota Fiscal Manual"}, std::tuple{9, 10, "Zunt Food App"}}) {
        auto *l = new QLabel(QString::fromUtf8(titulo), linha);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        grupos.push_back({de, ate, l});
    }
    // Places each title over its columns by hand, as no layout follows header sections. The
    // positions already include the horizontal scroll, and x0 adds the header's offset inside the
    // grid. With columns 5 to 8 each 80 wide and column 5 at 400, the end is 640 + 80 = 720 and
    // the title is 320 wide. The labels are captured as pointers owned by linha.
    const auto ajustar = [grade, grupos, linha] {
        QHeaderView *h = grade->horizontalHeader();
        const int x0 = h->mapTo(grade, QPoint(0, 0)).x();
        for (const Grupo &g : grupos) {
            const int x = h->sectionViewportPosition(g.de);
            const int fim = h->sectionViewportPosition(g.ate) + h->sectionSize(g.ate);
            g.rotulo->setGeometry(x0 + x, 0, qMax(0, fim - x), linha->height());
        }
    };
    // Resizing a column, a change of the header's geometry and scrolling each move the sections,
    // so all three repeat the placement. With linha as context the connections end together with
    // the labels they touch.
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionResized, linha, ajustar);
    QObject::connect(grade->horizontalHeader(), &QHeaderView::geometriesChanged, linha, ajustar);
    QObject::connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, linha, ajustar);
    ajustar();
    v->addWidget(linha);
    grade->setParent(caixa);
    v->addWidget(grade, 1);
    return caixa;
}

TfrmConfigTipoVendaSiteAbertura::TfrmConfigTipoVendaSiteAbertura(int loja, std::vector<ConfigGeral::TipoVendaAbertura> &linhas, QWidget *parent)
    : DialogoMendro(QStringLiteral("Tipo de Venda Site por Abertura"), parent, true), m_loja(loja), m_linhas(linhas)
{
    // The rows are held by reference, so changes reach the caller's vector directly and the vector
    // must outlive the dialog.
    setObjectName(QStringLiteral("frmConfigTipoVendaSiteAbertura"));
    pilha = new QStackedWidget(corpo());
    dbgTipoVenda = new QTableWidget(pilha);
    dbgTipoVenda->setObjectName(QStringLiteral("dbgTipoVenda"));
    // The column count comes before the wrapper is built, since the group titles measure columns 5
    // to 10.
    dbgTipoVenda->setColumnCount(11);
    dbgTipoVenda->setHorizontalHeaderLabels(ConfigGeral::titulosAberturas());
    dbgTipoVenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTipoVenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgTipoVenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTipoVenda->verticalHeader()->hide();
    pnlGrade = gradeAberturasComCabecalho(dbgTipoVenda, pilha);
    pilha->addWidget(pnlGrade);

    pnlEdicao = new QWidget(pilha);
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    auto *v = new QVBoxLayout(pnlEdicao);
    auto *topo = new QFormLayout;
    edtAbertura = new QLineEdit(pnlEdicao);
    edtAbertura->setObjectName(QStringLiteral("edtAbertura"));
    edtAbertura->setMaxLength(4);
    edtAbertura->setMaximumWidth(80);
    edtAbertura->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), edtAbertura));
    topo->addRow(QStringLiteral("Abertura"), edtAbertura);
    v->addLayout(topo);
    const QString grupos[] = {QStringLiteral("Venda Site"), QStringLiteral("Nota Fiscal Manual"), QStringLiteral("Zunt Food App")};
    const QString legendas[] = {QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"), QStringLiteral("Cartão"),
                                QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"), QStringLiteral("Cartão"),
                                QStringLiteral("Delivery"), QStringLiteral("Take Out")};
    QFormLayout *form = nullptr;
    // One pass builds the ten code fields. The index i ties together the legend, the entry of
    // kCamposAbertura and the two widget arrays, so these must keep the same order.
    for (std::size_t i = 0; i < m_codigos.size(); ++i) {
        // A new group box starts at 0, 4 and 8, and i / 4 gives its title: 0, 1 and 2. The last
        // group has only two fields.
        if (i == 0 || i == 4 || i == 8) {
            auto *box = new QGroupBox(grupos[i / 4], pnlEdicao);
            form = new QFormLayout(box);
            v->addWidget(box);
        }
        const ConfigGeral::CampoAbertura &c = ConfigGeral::kCamposAbertura[i];
        QWidget *dono = form->parentWidget();
        auto *ed = new QLineEdit(dono);
        ed->setObjectName(QString::fromLatin1(c.controle));
        ed->setMaxLength(c.maximo);
        ed->setMaximumWidth(80);
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), ed));
        auto *btn = new QPushButton(QStringLiteral("[F2]"), dono);
        btn->setObjectName(QString::fromLatin1(c.botao));
        // Without focus of its own, the search button can be clicked while the cursor stays in the
        // code field, and Tab or Enter runs from code to code.
        btn->setFocusPolicy(Qt::NoFocus);
        auto *desc = new QLineEdit(dono);
        desc->setObjectName(QString::fromLatin1(c.descricao));
        desc->setReadOnly(true);
        desc->setFocusPolicy(Qt::NoFocus);
        auto *h = new QHBoxLayout;
        h->addWidget(ed);
        h->addWidget(btn);
        h->addWidget(desc, 1);
        form->addRow(legendas[i], h);
        m_codigos[i] = ed;
        m_descricoes[i] = desc;
        // Leaving the field or pressing Enter in it looks the code up. The index is captured by
        // value, because the loop variable is gone when the signal arrives.
        connect(ed, &QLineEdit::editingFinished, this, [this, i] { sairDoCodigo(i); });
        connect(btn, &QPushButton::clicked, this, [this, i] { pesquisar(i); });
    }
    pilha->addWidget(pnlEdicao);
    layoutCorpo()->addWidget(pilha, 1);

    auto *botoes = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(36);
        botoes->addWidget(b);
        return b;
    };
    btnIncluir = botao("btnIncluir", QStringLiteral("Incluir [F3]"));
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar [F8]"));
    btnExcluir = botao("btnExcluir", QStringLiteral("Excluir [F4]"));
    btnSalvar = botao("btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar [F6]"));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar [F7]"));
    layoutCorpo()->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    stbRodape = new QStatusBar(corpo());
    stbRodape->setObjectName(QStringLiteral("stbRodape"));
    stbRodape->setSizeGripEnabled(false);
    pnlAjuda = new QLabel(stbRodape);
    pnlAjuda->setObjectName(QStringLiteral("pnlAjuda"));
    stbRodape->addWidget(pnlAjuda, 1);
    // The fiscal menu's panel, its click and F12 whatever the terminal offers: this dialog's rules
    // keep them (only a build without the fiscal menu has none).
    m_menuFiscal = Untfuncoes::MenuFiscalRegistrado();
    // The event filter exists only when the fiscal menu is registered, so otherwise a click on the
    // status bar has no special effect.
    if (m_menuFiscal) {
        auto *painel = new QLabel(QStringLiteral("F12 - Menu Fiscal"), stbRodape);
        stbRodape->addPermanentWidget(painel);
        stbRodape->installEventFilter(this);
    }
    layoutCorpo()->addWidget(stbRodape);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && agora->window() == this)
            pnlAjuda->setText(ConfigGeral::ajudaAbertura(agora->objectName()));
    });
    resize(900, 480);
    // The grid is filled first and then the mode set, which also settles whether Alterar and
    // Excluir have a row to work on.
    exibirGrade();
    definirModo(QLatin1Char('B'));
}

// Refills the grid and keeps the selection near where it was.
void TfrmConfigTipoVendaSiteAbertura::exibirGrade()
{
    const int atual = dbgTipoVenda->currentRow();
    dbgTipoVenda->setRowCount(int(m_linhas.size()));
    preencherGradeAberturas(dbgTipoVenda, m_linhas);
    // The current row may be -1 or past the new end: with row 2 current and only two rows left,
    // row 1 is selected. The list must not be empty here, because std::clamp needs a lower bound
    // no greater than the upper one.
    if (!m_linhas.empty())
        dbgTipoVenda->selectRow(std::clamp(atual, 0, int(m_linhas.size()) - 1));
}

int TfrmConfigTipoVendaSiteAbertura::linhaAtual() const { return dbgTipoVenda->currentRow(); }

// Switches between browsing ('B'), inserting ('I') and editing ('E'). The last two look alike on
// screen and differ only in what Salvar() passes on. Call it again after the list grows or
// shrinks, because Alterar and Excluir depend on whether the list is empty.
void TfrmConfigTipoVendaSiteAbertura::definirModo(QChar m)
{
    m_modo = m;
    const bool navegando = m == QLatin1Char('B');
    btnIncluir->setEnabled(navegando);
    btnAlterar->setEnabled(navegando && !m_linhas.empty());
    btnExcluir->setEnabled(navegando && !m_linhas.empty());
    btnSalvar->setEnabled(!navegando);
    btnCancelar->setEnabled(!navegando);
    btnFechar->setEnabled(navegando);
    dbgTipoVenda->setEnabled(navegando);
    pnlEdicao->setEnabled(!navegando);
    pilha->setCurrentWidget(navegando ? pnlGrade : pnlEdicao);
}

void TfrmConfigTipoVendaSiteAbertura::limparCampos()
{
    edtAbertura->clear();
    for (std::size_t i = 0; i < m_codigos.size(); ++i) {
        m_codigos[i]->clear();
        m_descricoes[i]->clear();
    }
}

// Starts a new opening with the number proposed from the existing rows; the list itself changes
// only in Salvar().
void TfrmConfigTipoVendaSiteAbertura::Incluir()
{
    if (!btnIncluir->isEnabled())
        return;
    limparCampos();
    edtAbertura->setText(QString::number(ConfigGeral::aberturaProposta(m_linhas)));
    // The mode comes before the focus, as a field in a disabled panel can't take it.
    definirModo(QLatin1Char('I'));
    m_codigos[0]->setFocus();
}

// Copies the current row into the fields. The row stays current while editing, since the grid is
// disabled, and Salvar() relies on that to know which one to replace.
void TfrmConfigTipoVendaSiteAbertura::Alterar()
{
    const int r = linhaAtual();
    if (!btnAlterar->isEnabled() || r < 0 || r >= int(m_linhas.size()))
        return;
    limparCampos();
    const ConfigGeral::TipoVendaAbertura &a = m_linhas[std::size_t(r)];
    edtAbertura->setText(QString::number(a.abertura));
    // Only codes above zero are shown, so a stored 0 appears as an empty field. Setting the text
    // by code does not raise editingFinished, hence the direct call that fetches the description;
    // it also empties a code that is no longer accepted.
    for (std::size_t i = 0; i < a.codigos.size(); ++i)
        if (a.codigos[i] > 0) {
            m_codigos[i]->setText(QString::number(a.codigos[i]));
            sairDoCodigo(i);
        }
    definirModo(QLatin1Char('E'));
    m_codigos[0]->setFocus();
}

// If the removal reports success, the grid is refilled and the first row selected. The mode is set
// again either way, which disables Alterar and Excluir once the list is empty.
void TfrmConfigTipoVendaSiteAbertura::Excluir()
{
    if (!btnExcluir->isEnabled())
        return;
    if (ConfigGeral::ExcluirUltimaAbertura(m_linhas)) {
        exibirGrade();
        if (!m_linhas.empty())
            dbgTipoVenda->selectRow(0);
    }
    definirModo(QLatin1Char('B'));
}

// Writes the typed opening into the list in memory and goes back to the grid; the dialog stays
// open. On refusal the fields and the mode are kept, and the focus goes to the field named by the
// check.
bool TfrmConfigTipoVendaSiteAbertura::Salvar()
{
    if (m_modo == QLatin1Char('B'))
        return false;
    ConfigGeral::AberturaDigitada d;
    d.abertura = edtAbertura->text();
    for (std::size_t i = 0; i < m_codigos.size(); ++i)
        d.codigos[i] = m_codigos[i]->text();
    if (const auto r = ConfigGeral::verificarAbertura(d)) {
        Untfuncoes::Mensagem(kAtencao, r->mensagem);
        if (auto *w = findChild<QLineEdit *>(r->controle))
            w->setFocus();
        return false;
    }
    const int atual = linhaAtual();
    // The flag separates a new row from a replacement. Editing row 1 passes index 1; with no
    // current row the index is the list size, for example 0 when the first opening is added to an
    // empty list.
    ConfigGeral::gravarAbertura(m_linhas, d, m_modo == QLatin1Char('I'), atual < 0 ? m_linhas.size() : std::size_t(atual));
    // The values are already in the list, so the fields can go. Clearing them before the panel is
    // disabled means that a leave signal raised by the lost focus finds an empty code and looks
    // nothing up.
    limparCampos();
    exibirGrade();
    definirModo(QLatin1Char('B'));
    return true;
}

// Drops what was typed and leaves the list as it was. While browsing the button is disabled, so F6
// does nothing there; closing is F7.
void TfrmConfigTipoVendaSiteAbertura::Cancelar()
{
    if (!btnCancelar->isEnabled())
        return;
    limparCampos();
    definirModo(QLatin1Char('B'));
}

// Makes code and description agree: an empty code clears the description, and an accepted one
// shows its name. It can run twice for the same text without harm, which matters as it is called
// both by the signal and directly.
void TfrmConfigTipoVendaSiteAbertura::sairDoCodigo(std::size_t i)
{
    const QString t = m_codigos[i]->text().trimmed();
    if (t.isEmpty()) {
        m_codigos[i]->clear();
        m_descricoes[i]->clear();
        return;
    }
    // A code of another kind, inactive or unknown does not stay.
    const auto nome = ConfigGeral::tipoVendaAtivo(m_loja, ConfigGeral::kCamposAbertura[i].tipo, t);
    // Without a name the code is removed, and the value_or below empties the description with it.
    if (!nome)
        m_codigos[i]->clear();
    m_descricoes[i]->setText(nome.value_or(QString()));
}

// Opens the search for code i, limited to the store and to the kind of sale of that field.
void TfrmConfigTipoVendaSiteAbertura::pesquisar(std::size_t i)
{
    if (!pnlEdicao->isEnabled())
        return;
    // The code has to be the first pair, because the chosen value is taken from chave.first()
    // afterwards.
    QVector<TChave> chave{{QStringLiteral("TPV_CODIGO"), QString()}, {QStringLiteral("TPV_DESCRICAOPRODUCAO"), QString()}};
    const bool escolheu = TfrmPesquisar::Pesquisar(
        QStringLiteral("Consulta de Tipo de Venda"),
        {{QStringLiteral("Descrição"), QStringLiteral("TPV_DESCRICAOPRODUCAO")}, {QStringLiteral("Código"), QStringLiteral("TPV_CODIGO")}},
        {{QStringLiteral("TPV_DESCRICAOPRODUCAO"), QStringLiteral("Descrição"), {}, false},
         {QStringLiteral("TPV_CODIGO"), QStringLiteral("Código"), {}, false},
         {QStringLiteral("TPV_ATIVO"), QStringLiteral("Ativo"), {}, false}},
        chave, QStringLiteral("CADTIPOVENDA"), QStringLiteral("LOJ_CODIGO = :LOJ AND TPV_CODIGOFC = :TIPO"),
        {{"LOJ", m_loja}, {"TIPO", ConfigGeral::kCamposAbertura[i].tipo}});
    // Done before the result is looked at, so the cursor returns to the field after a cancelled
    // search too.
    m_codigos[i]->setFocus();
    if (!escolheu || chave.isEmpty())
        return;
    m_codigos[i]->setText(chave.first().Valor.trimmed());
    // The search filter does not exclude inactive entries, it only shows their state in a column.
    // This call applies the same rule as for typed codes and fills the description.
    sairDoCodigo(i);
    focusNextChild();
}

QString TfrmConfigTipoVendaSiteAbertura::ajuda() const { return pnlAjuda->text(); }

bool TfrmConfigTipoVendaSiteAbertura::eventFilter(QObject *o, QEvent *e)
{
    // Reacts to the release of any mouse button on the bar, and returning true ends the event
    // there.
    if (o == stbRodape && e->type() == QEvent::MouseButtonRelease) {
        (void)Untfuncoes::MenuFiscal(); // a build without the fiscal menu opens nothing
        return true;
    }
    return DialogoMendro::eventFilter(o, e);
}

void TfrmConfigTipoVendaSiteAbertura::keyPressEvent(QKeyEvent *e)
{
    // KeypadModifier is let through so that the numeric keypad's Enter moves on like the main one.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2:
        // F2 acts only when the cursor is in one of the code fields; elsewhere, including the
        // opening number, the key is consumed without effect.
        for (std::size_t i = 0; i < m_codigos.size(); ++i)
            if (focusWidget() == m_codigos[i])
                pesquisar(i);
        return;
    case Qt::Key_F3: Incluir(); return;
    case Qt::Key_F4: Excluir(); return;
    case Qt::Key_F5:
        if (btnSalvar->isEnabled())
            Salvar();
        return;
    case Qt::Key_F6: Cancelar(); return;
    case Qt::Key_F7:
        // Closing is held back while a row is being edited, so F7 can't discard it; F6 has to end
        // the editing first.
        if (btnFechar->isEnabled())
            reject();
        return;
    case Qt::Key_F8: Alterar(); return;
    case Qt::Key_F12:
        if (m_menuFiscal)
            (void)Untfuncoes::MenuFiscal();
        return;
    // Escape steps back one field instead of closing the dialog.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

void TfrmConfigTipoVendaSiteAbertura::ExibirForm(int loja, std::vector<ConfigGeral::TipoVendaAbertura> &linhas, QWidget *parent)
{
    TfrmConfigTipoVendaSiteAbertura frm(loja, linhas, parent);
    (void)frm.execSobreFundo(); // the rows changed in place are the result
}
