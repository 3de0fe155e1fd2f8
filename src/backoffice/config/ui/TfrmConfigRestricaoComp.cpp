/*
 * Maintains, for a base product, the list of ingredient lines with priority, quantity, repeat flag
 * and permitted operations. Confirming a product loads its lines; confirming an ingredient fills
 * the fields from its line, or leaves them blank for a new one, and opens editing. Saving or
 * deleting reloads the list and returns to state 'B'. definirEstado turns the state and the loaded
 * product into enabled buttons, and the function keys obey those same buttons. m_linhas follows
 * the grid rows, and m_marcas follows m_operacoes, index by index, so each pair must be changed
 * together.
 */
#include "backoffice/config/ui/TfrmConfigRestricaoComp.h"

#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/settings/TMDConfigFiscal.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QValidator>

namespace RestricaoTela = RestricaoComposicao;

TfrmConfigRestricaoComp::TfrmConfigRestricaoComp(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de restrição de composição por produto"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigRestricaoComp"));
    m_loja = MDIdentity->iLOJ_CODIGO;
    auto *g = new QGridLayout;
    auto rotulo = [this](const QString &t) { return new QLabel(t, corpo()); };
    cbLoja = new QComboBox(corpo());
    cbLoja->setObjectName(QStringLiteral("cbLoja"));
    cbLoja->addItem(QString::number(m_loja));
    cbLoja->setEnabled(MDIdentity->bMultiLoja);
    // One validator serves the four numeric fields. At most six digits can be typed, so toInt
    // cannot overflow on typed text; the priority and quantity are cut further to 3 and 4 digits
    // by their maximum lengths.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
    auto campo = [this, digitos](const char *nome, int largura) {
        auto *e = new QLineEdit(corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setValidator(digitos);
        e->setMaximumWidth(largura);
        return e;
    };
    edProduto = campo("edProduto", 110);
    lblProduto = new QLabel(corpo());
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    edIngrediente = campo("edIngrediente", 110);
    lblIngrediente = new QLabel(corpo());
    lblIngrediente->setObjectName(QStringLiteral("lblIngrediente"));
    edPrioridade = campo("edPrioridade", 80);
    edPrioridade->setMaxLength(3);
    edQtde = campo("edQtde", 80);
    edQtde->setMaxLength(4);
    cbRepetir = new QComboBox(corpo());
    cbRepetir->setObjectName(QStringLiteral("cbRepetir"));
    cbRepetir->addItems({QStringLiteral("Não"), QStringLiteral("Sim")});
    g->addWidget(rotulo(QStringLiteral("Loja")), 0, 0);
    g->addWidget(cbLoja, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Produto")), 1, 0);
    g->addWidget(edProduto, 1, 1);
    btnPesqProduto = EscolhaCatalogoVenda::Botao(corpo(), "btnPesqProduto", QStringLiteral("[F2]"));
    g->addWidget(btnPesqProduto, 1, 2);
    g->addWidget(lblProduto, 1, 3, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Produto (Ingrediente)")), 2, 0);
    g->addWidget(edIngrediente, 2, 1);
    btnPesqIngrediente = EscolhaCatalogoVenda::Botao(corpo(), "btnPesqIngrediente", QStringLiteral("[F2]"));
    g->addWidget(btnPesqIngrediente, 2, 2);
    g->addWidget(lblIngrediente, 2, 3, 1, 2);
    connect(btnPesqProduto, &QPushButton::clicked, this, [this] { pesquisar(edProduto); });
    connect(btnPesqIngrediente, &QPushButton::clicked, this, [this] { pesquisar(edIngrediente); });
    g->addWidget(rotulo(QStringLiteral("Prioridade")), 3, 0);
    g->addWidget(edPrioridade, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Qtde. para Lançamento")), 3, 2);
    g->addWidget(edQtde, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Repetir na Venda")), 4, 0);
    g->addWidget(cbRepetir, 4, 1);
    g->setColumnStretch(4, 1);
    layoutCorpo()->addLayout(g);

    // The store's active operations, ticked per ingredient.
    gbOperacoes = new QGroupBox(QStringLiteral("  Operações  "), corpo());
    gbOperacoes->setObjectName(QStringLiteral("gbOperacoes"));
    auto *go = new QGridLayout(gbOperacoes);
    // A failed load leaves no operations at all: the group is empty and the grid keeps just its
    // four fixed columns.
    if (!RestricaoTela::CarregarOperacoes(m_loja, m_operacoes))
        m_operacoes.clear();
    // Box i belongs to operation i. gravar and confirmarIngrediente rely on this, so the boxes
    // must be created in the order of m_operacoes. They fill rows of four: index 5 lands in row 1,
    // column 1.
    for (std::size_t i = 0; i < m_operacoes.size(); ++i) {
        auto *cb = new QCheckBox(m_operacoes[i].COP_DESCRICAOTELA, gbOperacoes);
        cb->setObjectName(QStringLiteral("cbOperacao%1").arg(m_operacoes[i].COP_CODIGO));
        go->addWidget(cb, int(i) / 4, int(i) % 4);
        m_marcas.push_back(cb);
    }
    layoutCorpo()->addWidget(gbOperacoes);

    // Four fixed columns, then one for each operation, in the order in which carregarLinhas
    // appends its cells; three operations make seven columns.
    QStringList titulos{QStringLiteral("Descrição"), QStringLiteral("Prioridade"), QStringLiteral("Repetir"),
                        QStringLiteral("Qtde. para lançamento")};
    for (const RestricaoTela::Operacao &o : m_operacoes)
        titulos << o.COP_DESCRICAOTELA;
    m_modelo = new QStandardItemModel(0, int(titulos.size()), this);
    m_modelo->setHorizontalHeaderLabels(titulos);
    grdLinhas = new QTableView(corpo());
    grdLinhas->setObjectName(QStringLiteral("grdLinhas"));
    grdLinhas->setModel(m_modelo);
    grdLinhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLinhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLinhas->verticalHeader()->hide();
    grdLinhas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdLinhas->setMinimumSize(760, 240);
    grdLinhas->setFocusPolicy(Qt::NoFocus);
    connect(grdLinhas, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (m_produto <= 0) {
            Avisos::aviso(QStringLiteral("Informe o código do produto."));
            limparTudo();
            return;
        }
        // The grid row is used directly as an index into m_linhas, which holds only while the grid
        // shows the lines in loaded order; sorting the view's model would pick the wrong
        // ingredient. The click then takes the same path as a typed code.
        edIngrediente->setText(QString::number(m_linhas[std::size_t(i.row())].CPC_CODPRODUTO));
        confirmarIngrediente();
    });
    layoutCorpo()->addWidget(grdLinhas, 1);

    auto *botoes = new QHBoxLayout;
    auto botao = [this, botoes](const QString &t, const char *nome, auto acao) {
        auto *b = new QPushButton(t, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        // Without focus of their own, the buttons leave it in the field being edited when clicked,
        // and stay out of the Enter and Escape chain, which goes by the focused widget.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        return b;
    };
    btnF3 = botao(QStringLiteral("[F3]"), "btnF3", [this] { novo(); });
    btnF4 = botao(QStringLiteral("[F4]"), "btnF4", [this] { excluir(); });
    btnF5 = botao(QStringLiteral("[F5]"), "btnF5", [this] { gravar(); });
    btnF6 = botao(QStringLiteral("[F6]"), "btnF6", [this] { cancelar(); });
    botoes->addStretch(1);
    btnF7 = botao(QStringLiteral("Fechar [F7]"), "btnF7", [this] { reject(); });
    layoutCorpo()->addLayout(botoes);

    // textEdited reports typing only. Codes set by a grid click or by the search do not fire it,
    // nor do the clears made in code, so those paths cannot wipe the screen by accident.
    connect(edProduto, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            limparTudo();
    });
    connect(edIngrediente, &QLineEdit::textEdited, this, [this] { lblIngrediente->clear(); });
    resize(900, 640);
    // Must come after all widgets, the model and the buttons exist, because it reaches every one
    // of them through limparIngrediente and definirEstado.
    limparTudo();
    edProduto->setFocus();
}

// Reads m_produto, so callers set or zero it first. With a product loaded, 'B' allows F3 and F7,
// while 'I' and 'E' allow F4, F5 and F6 and block closing. Synchronisation turns off F3 and F5 but
// not F4. Without a product and in 'B', only F7 is left.
void TfrmConfigRestricaoComp::definirEstado(QChar e)
{
    m_estado = e;
    const bool carregado = m_produto > 0;
    const bool editando = e != QLatin1Char('B');
    const bool sincronismo = MDConfigFiscal->gb_Sincronismo;
    btnF3->setEnabled(carregado && !editando && !sincronismo);
    btnF4->setEnabled(carregado && editando);
    btnF5->setEnabled(carregado && editando && !sincronismo);
    btnF6->setEnabled(carregado && editando);
    btnF7->setEnabled(!editando);
    for (QWidget *w : std::initializer_list<QWidget *>{edIngrediente, btnPesqIngrediente, edPrioridade, edQtde, cbRepetir})
        w->setEnabled(carregado);
    // The operations open only in 'E', that is, once an ingredient has been confirmed; after F3
    // the state is 'I' and they stay closed until then.
    gbOperacoes->setEnabled(carregado && e == QLatin1Char('E'));
}

// Leaves the ingredient code and its description alone, because confirmarIngrediente calls this
// first and still needs the typed code.
void TfrmConfigRestricaoComp::limparIngrediente()
{
    edPrioridade->clear();
    edQtde->clear();
    cbRepetir->setCurrentIndex(0);
    for (QCheckBox *cb : m_marcas)
        cb->setChecked(false);
    // -1 means that no loaded line is selected; otherwise this is an index into m_linhas, valid
    // only until the next load.
    m_linhaAtual = -1;
}

// The common end of new, save, delete and cancel. Only save and delete ask for a reload, since the
// other two change nothing in the database.
void TfrmConfigRestricaoComp::novoIngrediente(bool recarregar, QChar estado)
{
    edIngrediente->clear();
    lblIngrediente->clear();
    limparIngrediente();
    if (recarregar)
        carregarLinhas();
    definirEstado(estado);
    edIngrediente->setFocus();
}

// Keeps the text of the product field, so after an invalid code the operator still sees what was
// typed. The product is zeroed before definirEstado, which then disables the ingredient fields.
void TfrmConfigRestricaoComp::limparTudo()
{
    m_produto = 0;
    lblProduto->clear();
    edIngrediente->clear();
    lblIngrediente->clear();
    limparIngrediente();
    m_linhas.clear();
    m_modelo->removeRows(0, m_modelo->rowCount());
    definirEstado(QLatin1Char('B'));
}

// Rebuilds m_linhas and the grid together so that their rows keep matching. A failed load empties
// both, leaving no lines of the previous product behind.
void TfrmConfigRestricaoComp::carregarLinhas()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    if (!RestricaoTela::CarregarLinhas(m_loja, m_produto, m_operacoes, m_linhas))
        m_linhas.clear();
    auto sn = [](bool s) { return s ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    for (const RestricaoTela::Linha &l : m_linhas) {
        QList<QStandardItem *> itens{new QStandardItem(l.Descricao), new QStandardItem(QString::number(l.CPC_PRIORIDADE)),
                                     new QStandardItem(sn(l.CPC_REPETIR)), new QStandardItem(QString::number(l.CPC_QTDELANCTO))};
        // The flags are taken in the order of the operation headers, since the same m_operacoes
        // was handed to the load.
        for (bool op : l.Operacoes) {
            itens << new QStandardItem(sn(op));
            itens.last()->setTextAlignment(Qt::AlignCenter);
        }
        m_modelo->appendRow(itens);
    }
}

void TfrmConfigRestricaoComp::confirmarProduto()
{
    // The product lookup, the lines and the operations all depend on the store, so nothing is
    // looked up without one.
    if (m_loja <= 0) {
        Avisos::aviso(QStringLiteral("Selecione uma loja."));
        cbLoja->setFocus();
        return;
    }
    edIngrediente->clear();
    lblIngrediente->clear();
    limparIngrediente();
    if (edProduto->text().trimmed().isEmpty()) {
        limparTudo();
        return;
    }
    // The cap also covers codes the validator did not see, as setText does not reject them:
    // 1234567 would be looked up as 999999.
    const int codigo = qMin(edProduto->text().trimmed().toInt(), 999999);
    const std::optional<QString> descricao = RestricaoTela::DescricaoProduto(m_loja, codigo);
    if (!descricao) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código de Produto inválido."));
        limparTudo();
        edProduto->setFocus();
        return;
    }
    // Set only after the lookup succeeded, and before the two calls below, which both read it.
    m_produto = codigo;
    lblProduto->setText(*descricao);
    carregarLinhas();
    definirEstado(QLatin1Char('B'));
    edIngrediente->setFocus();
}

// Tells an existing line from a new one by searching the loaded lines, not the database. The early
// returns do not change the state, so a rejected code never opens editing by itself.
void TfrmConfigRestricaoComp::confirmarIngrediente()
{
    // Cleared first so that values of the previous ingredient cannot remain under a new code that
    // has no line.
    limparIngrediente();
    const QString texto = edIngrediente->text().trimmed();
    if (texto.isEmpty())
        return;
    const int codigo = texto.toInt();
    // A product cannot be its own ingredient. This is checked before the lookup, and the code is
    // left in the field to be corrected.
    if (codigo == m_produto) {
        Avisos::aviso(QStringLiteral("O Produto (Ingrediente) não pode ser o mesmo que o Produto base."));
        edIngrediente->setFocus();
        return;
    }
    const std::optional<QString> descricao = RestricaoTela::DescricaoProduto(m_loja, codigo);
    if (!descricao) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código de Produto inválido."));
        edIngrediente->clear();
        lblIngrediente->clear();
        edIngrediente->setFocus();
        return;
    }
    lblIngrediente->setText(*descricao);
    // The first line with this code wins. With no match the fields stay blank and m_linhaAtual
    // stays -1, which marks a line still to be created.
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].CPC_CODPRODUTO != codigo)
            continue;
        const RestricaoTela::Linha &l = m_linhas[i];
        m_linhaAtual = int(i);
        grdLinhas->selectRow(int(i));
        edPrioridade->setText(QString::number(l.CPC_PRIORIDADE));
        edQtde->setText(QString::number(l.CPC_QTDELANCTO));
        cbRepetir->setCurrentIndex(l.CPC_REPETIR ? 1 : 0);
        // Both lengths are tested, so a line with fewer flags than there are boxes leaves the
        // remaining boxes unticked, as limparIngrediente set them.
        for (std::size_t o = 0; o < m_marcas.size() && o < l.Operacoes.size(); ++o)
            m_marcas[o]->setChecked(l.Operacoes[o]);
        break;
    }
    // 'E' is used for new and existing lines alike; it opens the operations and, unless
    // synchronisation is on, F5.
    definirEstado(QLatin1Char('E'));
    edPrioridade->setFocus();
}

void TfrmConfigRestricaoComp::novo()
{
    // A disabled button emits no click, but the F3 key calls this method directly; the check makes
    // the key follow the same rule. The other actions begin likewise.
    if (!btnF3->isEnabled())
        return;
    novoIngrediente(false, QLatin1Char('I'));
}

void TfrmConfigRestricaoComp::excluir()
{
    if (!btnF4->isEnabled())
        return;
    // F4 is already enabled in 'I', where the ingredient field starts out empty.
    if (edIngrediente->text().trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Preencha o campo Produto (Ingrediente)."));
        edIngrediente->setFocus();
        return;
    }
    // Nothing to delete when the list holds no line of the typed ingredient. A failed deletion was
    // shown and logged by the database layer; the reloaded list shows what is still stored.
    if (m_linhaAtual >= 0)
        (void)RestricaoTela::Excluir(m_loja, m_produto, m_linhas[std::size_t(m_linhaAtual)]);
    novoIngrediente(true, QLatin1Char('B'));
}

void TfrmConfigRestricaoComp::gravar()
{
    if (!btnF5->isEnabled())
        return;
    // The fields go over as raw text; Gravar decides whether they are acceptable and names the
    // field at fault. Designated initialisers must follow the declaration order of the struct.
    RestricaoTela::Gravacao g{.LOJ_CODIGO = m_loja, .PRO_CODIGO = m_produto, .CPC_CODPRODUTO = edIngrediente->text(),
               .CPC_PRIORIDADE = edPrioridade->text(), .CPC_QTDELANCTO = edQtde->text(),
               .CPC_REPETIR = cbRepetir->currentIndex() == 1, .Marcadas = {}, .TotalOperacoes = m_operacoes.size()};
    // Translates ticked positions into operation codes: with codes 3, 5 and 8 and the first and
    // last boxes ticked, Marcadas becomes 3 and 8.
    for (std::size_t i = 0; i < m_marcas.size(); ++i)
        if (m_marcas[i]->isChecked())
            g.Marcadas.push_back(m_operacoes[i].COP_CODIGO);
    const RestricaoTela::ResultadoGravacao r = RestricaoTela::Gravar(g);
    // On a refusal the fields and the state stay as they are, so the entry can be corrected and
    // saved again.
    if (!r.gravou) {
        switch (r.foco) {
        case RestricaoTela::Campo::Ingrediente: edIngrediente->setFocus(); break;
        case RestricaoTela::Campo::Prioridade: edPrioridade->setFocus(); break;
        case RestricaoTela::Campo::Quantidade: edQtde->setFocus(); break;
        case RestricaoTela::Campo::Operacoes:
            if (!m_marcas.empty())
                m_marcas.front()->setFocus();
            break;
        case RestricaoTela::Campo::Nenhum: break;
        }
        return;
    }
    novoIngrediente(true, QLatin1Char('B'));
}

void TfrmConfigRestricaoComp::cancelar()
{
    if (!btnF6->isEnabled())
        return;
    // Nothing was written, so the loaded lines are still good and no reload is needed; the product
    // stays open for another ingredient.
    novoIngrediente(false, QLatin1Char('B'));
}

// Enter is more than a move here: on the product and ingredient fields it runs the confirmation,
// which loads data and picks the next focus itself. With the focus anywhere outside this chain it
// does nothing.
void TfrmConfigRestricaoComp::proximoCampo()
{
    QWidget *f = focusWidget();
    if (f == edProduto)
        confirmarProduto();
    else if (f == edIngrediente)
        confirmarIngrediente();
    else if (f == edPrioridade)
        edQtde->setFocus();
    else if (f == edQtde)
        cbRepetir->setFocus();
    else if (f == cbRepetir) {
        // Enter on the repeat flag saves (or cancels), then back to the ingredient.
        if (btnF5->isEnabled())
            gravar();
        else if (btnF6->isEnabled())
            cancelar();
        edIngrediente->setFocus();
    }
}

// Goes back without confirming or clearing anything. On the product field, the first of the chain,
// it has no effect.
void TfrmConfigRestricaoComp::campoAnterior()
{
    QWidget *f = focusWidget();
    if (f == cbRepetir)
        edQtde->setFocus();
    else if (f == edQtde)
        edPrioridade->setFocus();
    else if (f == edPrioridade)
        edIngrediente->setFocus();
    else if (f == edIngrediente)
        edProduto->setFocus();
}

void TfrmConfigRestricaoComp::keyPressEvent(QKeyEvent *e)
{
    // Keypad Enter carries Qt's keypad modifier, which is not in this mask, so it still reaches
    // the switch below.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: proximoCampo(); return;
    // Enter and Escape are consumed here, so the usual dialog reactions, pressing a default button
    // and closing, do not happen. Closing by key goes through F7, which is refused while an
    // ingredient is being edited.
    case Qt::Key_Escape: campoAnterior(); return;
    case Qt::Key_F2:
        if (edProduto->hasFocus())
            pesquisar(edProduto);
        else if (edIngrediente->hasFocus())
            pesquisar(edIngrediente);
        return;
    case Qt::Key_F3: novo(); return;
    case Qt::Key_F4: excluir(); return;
    case Qt::Key_F5: gravar(); return;
    case Qt::Key_F6: cancelar(); return;
    case Qt::Key_F7:
        if (btnF7->isEnabled())
            reject();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// Only the menu entry is registered here; the dialog is created when the entry's callback runs.
void RegistrarTelaRestricaoComposicao()
{
    MenuConfiguracao::registrar({32, QStringLiteral("btnConfigRestricaoComp"), QStringLiteral("Configuração de restrição por composição"),
                                 [] { TfrmConfigRestricaoComp::ExibirForm(); }, {}});
}

bool TfrmConfigRestricaoComp::PrepararLojas()
{
    // Removes the single store entered by the constructor so that it does not remain beside the
    // entries filled in next.
    cbLoja->clear();
    return EscolhaCatalogoVenda::PreencherLojas(cbLoja, QStringLiteral("FRMCONFIGRESTRICAOCOMP"));
}

void TfrmConfigRestricaoComp::pesquisar(QLineEdit *campo)
{
    // The fields other than the product are disabled until a product is loaded, and a search must
    // not fill one of them before that.
    if (!campo->isEnabled())
        return;
    int codigo = 0, nivel = 0;
    const bool escolheu = TfrmPesqProduto::Pesquisar(codigo, nivel);
    // Focus returns to the field before the result is tested, so a cancelled search also leaves
    // the operator where the search began.
    campo->setFocus();
    if (!escolheu)
        return;
    // setText does not fire textEdited, so the confirmation is called explicitly; the chosen code
    // then passes the same checks as a typed one.
    campo->setText(QString::number(codigo));
    if (campo == edProduto)
        confirmarProduto();
    else
        confirmarIngrediente();
}

void TfrmConfigRestricaoComp::ExibirForm()
{
    // Not shown to a user who may open it on no store.
    EscolhaCatalogoVenda::ExibirNaRetaguarda<TfrmConfigRestricaoComp>();
}
