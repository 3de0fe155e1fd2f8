/*
 * Runs the form on which a main product is composed from typed components, and launches the
 * composition when it is confirmed. The widgets only gather and show text: m_comp holds the
 * product, quantity, operation, components and observation, and CalcularVlrProdutoComposto()
 * redraws prices and list from it after they change. Enter leads from the main code to the
 * quantity, the entry number, the type and the component, then back to the entry number for the
 * next one. ExibirForm() prepares the form, runs it and calls Lancar() only if confirmar() set
 * m_confirmado.
 */
#include "sale/composition/ui/TfrmComporProduto.h"
#include "kit/CampoValor.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/PecasTelaComposicao.h"
#include "core/TMDIdentity.h"
#include "sale/model/TMDVenda.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"
#include "kit/TInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

using PecasTelaComposicao::valorTela;

// Builds a field limited by the pattern. The patterns used here also match an empty text, and a
// line edit reports Enter whenever its validator accepts the text, so the Enter handlers must deal
// with an empty field themselves. The validator belongs to the field and goes with it.
QLineEdit *campoNumerico(QWidget *pai, const char *nome, const QString &padrao)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    return e;
}
} // namespace

// One search hook shared by the whole program, returned by reference so that it can be assigned
// from outside. It is empty until then, which consultar() checks before calling it.
TfrmComporProduto::Consulta &TfrmComporProduto::ConsultarProduto()
{
    static Consulta consulta;
    return consulta;
}

// Answers with the result of the launch, and false when the start is refused, the automatic
// product is not accepted or the operator cancels. `p` works both ways: the form keeps a reference
// to it and writes iCodProduto and QtdeProduto there before Lancar() reads it.
bool TfrmComporProduto::ExibirForm(ParametrosComposicao &p)
{
    if (!Composicao::ValidarInicio(p.CAI_DATA))
        return false;
    TfrmComporProduto frm(p);
    // The whole screen, as the sale screens.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        frm.setGeometry(tela->availableGeometry());
    // A product that must be composed automatically is looked up as if typed, before the window is
    // shown. If the lookup fails, the window never appears.
    if (p.iPRO_COMPAUTOMATICAMENTE > 0) {
        frm.edCodigo->setText(QString::number(p.iPRO_COMPAUTOMATICAMENTE));
        if (!frm.SairProdutoPrincipal())
            return false;
    }
    // True only if the sale had no opening time yet, so reject() gives back the time this window
    // took and leaves an earlier one alone. It comes after the automatic lookup, so a failure
    // there takes no time.
    frm.m_fixouHora = !MDIdentity->gb_GerouHoraAberVend;
    if (frm.m_fixouHora)
        (void)MDVenda->InicVariRestProd();
    if (frm.exec() != QDialog::Accepted || !frm.m_confirmado) {
        // A cancelled composition must not leave the component code that enterProduto() stored on
        // the way.
        p.iCodProduto = 0;
        return false;
    }
    // The composition lives inside the form, so it is launched while `frm` still exists.
    return frm.m_comp.Lancar(p, true);
}

// The order of the steps matters: montar() creates the combo before the operations are added to
// it, and the operations are loaded before their index is selected. The entry number and the
// prices come last, as they are read from m_comp.
TfrmComporProduto::TfrmComporProduto(ParametrosComposicao &p, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_p(p), m_comp(p.TipoVenda, p.SistemaFiscal)
{
    m_comp.TaxaAdicionalDelivery = p.TaxaAdicionalDelivery;
    setStyleSheet(MendroInterface->folhaEstilo() + QStringLiteral("#frmComporProduto { background: #F4F7FB; }"));
    setObjectName(QStringLiteral("frmComporProduto"));
    setWindowTitle(QStringLiteral("Composição de produto"));
    // Matches the "1" that montar() writes in edQtde, so the first subtotal agrees with the field
    // before anyone edits it.
    m_comp.Qtde = Currency(1);
    montar();
    // The keyboard screen offers every operation the store works with: the restriction rule does
    // not limit its list (each component typed is checked against the restriction instead).
    m_comp.CarregarOperacao({}, false);
    // Items follow the order of Operacoes(), which is why a combo index can be passed straight to
    // SelecionarOperacao().
    for (const OperacaoComposicao &o : m_comp.Operacoes())
        cbxTipo->addItem(o.COP_DESCRICAOTELA);
    cbxTipo->setCurrentIndex(m_comp.IndiceOperacao());
    propor();
    CalcularVlrProdutoComposto();
}

// Creates the widgets first and connects them at the end. The fields are created in the order of
// the operator's work, and Qt's default Tab order follows creation, so moving a field here also
// moves it in the Tab sequence.
void TfrmComporProduto::montar()
{
    // The sale screens' title bar (sale type, operator, clock) and footer frame the form.
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTituloCompor"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, m_p.TipoVenda >= 1 && m_p.TipoVenda <= 5 ? m_p.TipoVenda : 0, false, false,
                                 false);
    if (auto *relogio = pnlTitulo->findChild<QTimer *>(QStringLiteral("tmrHora")))
        relogio->setInterval(30000);
    externo->addWidget(pnlTitulo);
    auto *raiz = new QVBoxLayout;
    raiz->setContentsMargins(16, 8, 16, 8);
    raiz->setSpacing(10);
    externo->addLayout(raiz, 1);
    auto *grade = new QGridLayout;
    edCodigo = campoNumerico(this, "edCodigo", QStringLiteral("[0-9]{0,14}"));
    edQtde = new QLineEdit(this);
    edQtde->setObjectName(QStringLiteral("edQtde"));
    Untfuncoes::CampoValor(edQtde, Untfuncoes::FormatoValor{2, 6, false, false}); // its Enter is its own
    edQtde->setText(QStringLiteral("1"));
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblUnidade = new QLabel(this);
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));
    grade->addWidget(new QLabel(QStringLiteral("Produto principal"), this), 0, 0);
    grade->addWidget(edCodigo, 0, 1);
    grade->addWidget(lblDescricao, 0, 2);
    grade->addWidget(lblUnidade, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 1, 0);
    grade->addWidget(edQtde, 1, 1);
    edNumLancto = campoNumerico(this, "edNumLancto", QStringLiteral("[0-9]{0,3}"));
    cbxTipo = new QComboBox(this);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    edProduto = campoNumerico(this, "edProduto", QStringLiteral("[0-9]{0,14}"));
    lblComponente = new QLabel(this);
    lblComponente->setObjectName(QStringLiteral("lblComponente"));
    grade->addWidget(new QLabel(QStringLiteral("Lançto"), this), 2, 0);
    grade->addWidget(edNumLancto, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo"), this), 3, 0);
    grade->addWidget(cbxTipo, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Produto"), this), 4, 0);
    grade->addWidget(edProduto, 4, 1);
    grade->addWidget(lblComponente, 4, 2, 1, 2);
    // Narrow fields on the left, the descriptions taking the rest of the line.
    for (QWidget *w : std::initializer_list<QWidget *>{edCodigo, edProduto, cbxTipo})
        w->setFixedWidth(150);
    for (QWidget *w : std::initializer_list<QWidget *>{edQtde, edNumLancto})
        w->setFixedWidth(90);
    grade->setColumnStretch(2, 1);
    grade->setHorizontalSpacing(10);
    raiz->addLayout(grade);
    dbgComposicao = new QListView(this);
    dbgComposicao->setObjectName(QStringLiteral("dbgComposicao"));
    dbgComposicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each component is one line of ready text, so the row number is the only link from a line
    // back to its item in m_comp.
    m_mComposicao = new QStringListModel(dbgComposicao);
    dbgComposicao->setModel(m_mComposicao);
    auto *cabecalho = new QLabel(QStringLiteral("Lançto  Tipo  Código  Descrição  Un."), this);
    cabecalho->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: bold; padding: 6px 8px;")
                                 .arg(MendroInterface->corEscura.name()));
    auto *lista = new QVBoxLayout;
    lista->setSpacing(0);
    lista->addWidget(cabecalho);
    lista->addWidget(dbgComposicao, 1);
    raiz->addLayout(lista, 1);
    auto *valores = new QHBoxLayout;
    lblVlrUnitario = new QLabel(this);
    lblVlrUnitario->setObjectName(QStringLiteral("lblVlrUnitario"));
    lblSubtotal = new QLabel(this);
    lblSubtotal->setObjectName(QStringLiteral("lblSubtotal"));
    for (QLabel *l : {lblVlrUnitario, lblSubtotal}) {
        l->setMinimumWidth(120);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    }
    valores->addStretch(1);
    valores->addWidget(new QLabel(QStringLiteral("Valor Unitário"), this));
    valores->addWidget(lblVlrUnitario);
    valores->addSpacing(24);
    valores->addWidget(new QLabel(QStringLiteral("Subtotal"), this));
    valores->addWidget(lblSubtotal);
    raiz->addLayout(valores);
    auto *botoes = new QHBoxLayout;
    btnConsultar = new QPushButton(QStringLiteral("Consultar Produto [F2]"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnObservacao = new QPushButton(QStringLiteral("Observação [*]"), this);
    btnObservacao->setObjectName(QStringLiteral("btnObservacao"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar [ESC]"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field would
    // then click one of them. Refusing focus matters as well: consultar() looks at which field has
    // the focus, and a click on its button must not take it away.
    for (QPushButton *b : {btnConsultar, btnConfirmar, btnObservacao, btnCancelar}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    externo->addWidget(pnlRodape);

    connect(btnConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnObservacao, &QPushButton::clicked, this, [this] {
        // The keyboard sale screens' observation dialog.
        QString obs = m_comp.Observacao;
        // Only the first 40 characters are kept, so a text of 45 loses its last 5. A dialog that
        // was cancelled or gave no answer leaves the former observation.
        if (chamarOuAvisar(DialogosTecladoVenda::instancia().Observacao, {true, QStringLiteral("A observação")}, obs).value_or(false))
            m_comp.Observacao = obs.left(40);
    });
    connect(edCodigo, &QLineEdit::returnPressed, this, [this] {
        if (edCodigo->text().trimmed().isEmpty())
            return;
        // A code that is not accepted stays in the field, selected for retyping; the quantity is
        // reached only with a main product defined.
        if (SairProdutoPrincipal())
            edQtde->setFocus();
        else
            edCodigo->selectAll();
    });
    connect(edQtde, &QLineEdit::returnPressed, this, [this] {
        // The quantity is stored and the prices redrawn even when it is zero, but the focus moves
        // on only with a quantity above zero.
        m_comp.Qtde = Untfuncoes::LerCampoValor(edQtde);
        CalcularVlrProdutoComposto();
        if (m_comp.Qtde > Currency()) {
            propor();
            edNumLancto->setFocus();
        }
    });
    // Covers leaving the field by Tab or mouse, where Enter is not pressed. Enter raises this
    // signal too, and then the same value is simply stored again.
    connect(edQtde, &QLineEdit::editingFinished, this, [this] {
        m_comp.Qtde = Untfuncoes::LerCampoValor(edQtde);
        CalcularVlrProdutoComposto();
    });
    connect(edNumLancto, &QLineEdit::returnPressed, this, [this] { enterNumLancto(); });
    // Both signals are needed: activated also fires when the operator picks the item already
    // shown, and currentIndexChanged also fires for the arrow keys and for setCurrentIndex() in
    // the code.
    connect(cbxTipo, qOverload<int>(&QComboBox::activated), this, [this](int i) { m_comp.SelecionarOperacao(i); });
    connect(cbxTipo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { m_comp.SelecionarOperacao(i); });
    connect(edProduto, &QLineEdit::returnPressed, this, [this] { enterProduto(); });
    // A double click on a row adds that row's product again as a new component.
    connect(dbgComposicao, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        // The row is checked against the components before it is used as an index into them.
        if (!i.isValid() || i.row() >= int(m_comp.Itens().size()))
            return;
        // The code goes through the component field, so the addition gets the same checks and
        // messages as a typed one.
        edProduto->setText(QString::number(m_comp.Itens()[size_t(i.row())].PRO_CODIGO));
        enterProduto();
    });
    // Only these two fields need to know how they gained or lost the focus, which their own
    // signals do not tell.
    edCodigo->installEventFilter(this);
    edNumLancto->installEventFilter(this);
    // The product search serves the main product and the component: its button only in their fields.
    btnConsultar->setEnabled(false);
    // Focus going to another window or to none is ignored, so the button keeps its state while a
    // message or the search is open. Passing `this` as context ends the connection with the
    // dialog, as the application object outlives it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && agora->window() == this)
            btnConsultar->setEnabled(agora == edCodigo || agora == edProduto);
    });
}

// Watches the focus of the two fields and ends in the base filter without holding the event back,
// so the fields still handle it as usual.
bool TfrmComporProduto::eventFilter(QObject *o, QEvent *e)
{
    // Entering the entry number proposes the next one.
    if (o == edNumLancto && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        // When a message box closes, the focus comes back with the active-window reason. Proposing
        // then would overwrite a number the operator was still typing.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            propor();
    }
    if (o == edCodigo && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // A window change (a message, a search, the screen's own opening) is no entry or leaving.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (e->type() == QEvent::FocusIn) {
                // Entering the field clears the main product; its code stays, looked up again when
                // the field is left.
                m_comp.LimparProdutoPrincipal();
                lblDescricao->clear();
                lblUnidade->clear();
                CalcularVlrProdutoComposto();
            } else if (!m_comp.TemProduto() && !edCodigo->text().trimmed().isEmpty()) {
                // Left with a code not looked up (Enter looks it up before the focus moves): looked up
                // once the focus has moved, so that its messages do not open inside the focus change.
                QTimer::singleShot(0, edCodigo, [this] {
                    // Things may have changed by the time the timer runs: the product may be
                    // defined, the focus back in the field or the code erased, and then no lookup
                    // is due. The timer is bound to edCodigo, so it does not fire once the field
                    // is gone.
                    if (m_comp.TemProduto() || edCodigo->hasFocus() || edCodigo->text().trimmed().isEmpty())
                        return;
                    if (!SairProdutoPrincipal()) {
                        edCodigo->setFocus();
                        edCodigo->selectAll();
                    }
                });
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Looks up the text of the code field as the main product, at the level given. On failure it
// returns at once, leaving field and labels as they were. On success the typed text is replaced by
// the code of the product found, and iCodProduto goes back to 0 because it speaks of the last
// component.
bool TfrmComporProduto::SairProdutoPrincipal(int PNI_NIVEL)
{
    if (!m_comp.DefinirProdutoPrincipalTeclado(edCodigo->text().trimmed(), PNI_NIVEL))
        return false;
    edCodigo->setText(QString::number(m_comp.Produto()));
    m_p.iCodProduto = 0;
    lblDescricao->setText(m_comp.DescricaoProduto());
    lblUnidade->setText(m_comp.UnidadeProduto());
    CalcularVlrProdutoComposto();
    return true;
}

// Proposes the number after that of the last component in the list: 1 when there is none, 6 when
// the last one is 5, even if lower numbers are free. The text is selected so that typing replaces
// it.
void TfrmComporProduto::propor()
{
    edNumLancto->setText(QString::number(m_comp.Itens().empty() ? 1 : m_comp.Itens().back().COM_NULA + 1));
    edNumLancto->selectAll();
}

// The number decides what Enter does. With entries 1 and 2 in the list, typing 2 offers to remove
// that component, while 3 starts a new entry and moves on to the type.
void TfrmComporProduto::enterNumLancto()
{
    const int numero = edNumLancto->text().trimmed().toInt();
    cbxTipo->setCurrentIndex(m_comp.IndiceOperacao());
    // An empty field reads as 0 and is refused here together with a typed zero.
    if (numero <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Lançamento inválido."));
        propor();
        return;
    }
    // The loop ends with a return as soon as the number is found. It must not go on after a
    // removal, as that changes the very list being walked and `i` can no longer be relied on.
    for (const ItemComposicao &i : m_comp.Itens()) {
        if (i.COM_NULA != numero)
            continue;
        lblComponente->setText(i.ProdutoNivel());
        if (Untfuncoes::Confirmar(QStringLiteral("Exclui o produto: ") + QString::number(i.PRO_CODIGO) + QLatin1Char(' ')
                                  + i.ProdutoNivel() + QLatin1Char('?'), false, 2)) {
            (void)m_comp.ExcluirComponente(numero, false);
            CalcularVlrProdutoComposto();
        }
        // Done whether the component was removed or kept. After removing 3 from 1, 2 and 3, the
        // number proposed is 3 again.
        propor();
        return;
    }
    // Only the number is handed over at this point; the component itself is created by
    // enterProduto(), once type and product are known.
    m_comp.DefinirEntrada(numero);
    edProduto->clear();
    lblComponente->clear();
    cbxTipo->setFocus();
}

// Adds the typed code as a component under the current entry number and operation. An empty field
// does nothing, and a refused code stays selected with the entry unchanged on screen.
void TfrmComporProduto::enterProduto()
{
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Components need a main product to belong to, so the operator is sent back to its field
    // before anything is added.
    if (!m_comp.TemProduto()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o produto principal."));
        edCodigo->setFocus();
        return;
    }
    if (!m_comp.AdicionarComponenteTeclado(codigo, m_qtdeConsulta, m_repetirConsulta)) {
        edProduto->selectAll();
        return;
    }
    const ItemComposicao &novo = m_comp.Itens().back();
    // A component equal to the main product is reported as 0, any other by its own code: with main
    // product 10, adding 10 gives 0 and adding 25 gives 25.
    const int componente = novo.PRO_CODIGO == m_comp.Produto() ? 0 : novo.PRO_CODIGO;
    // The name shown is found by entry number, the one just before the next entry, rather than by
    // position in the list.
    for (const ItemComposicao &i : m_comp.Itens())
        if (i.COM_NULA == m_comp.ProximaEntrada() - 1)
            lblComponente->setText(i.ProdutoNivel());
    m_p.iCodProduto = componente;
    CalcularVlrProdutoComposto();
    edProduto->clear();
    // With the next number proposed and the focus back on it, the operator can enter component
    // after component from the keyboard alone.
    propor();
    edNumLancto->setFocus();
}

void TfrmComporProduto::consultar()
{
    // Noted before the search opens, because its window takes the focus and the field could not be
    // told afterwards. With the focus in neither code field, F2 does nothing.
    const bool principal = edCodigo->hasFocus();
    if (!principal && !edProduto->hasFocus())
        return;
    ResultadoConsulta r;
    const OperacaoComposicao *op = m_comp.OperacaoAtual();
    const Consulta &c = ConsultarProduto();
    // The search is told which field asked, "G" for the main product and "P" for a component,
    // along with the current operation, or 0 if there is none. With no hook assigned or a search
    // given up, the field just gets its focus back.
    if (!c || !c(principal ? QStringLiteral("G") : QStringLiteral("P"), op ? op->COP_CODIGO : 0, m_comp.Produto(), r)) {
        (principal ? edCodigo : edProduto)->setFocus();
        return;
    }
    // The quantity and repeat setting found by the search are kept for enterProduto(), which
    // passes them on when it adds the component. They have no use for the main product.
    if (!principal) {
        m_qtdeConsulta = r.CPC_QTDELANCTO;
        m_repetirConsulta = r.CPC_REPETIR;
    }
    // A result without a level above 0 leaves the field as it was.
    if (r.PNI_NIVEL > 0) {
        (principal ? edCodigo : edProduto)->setText(QString::number(r.PRO_CODIGO));
        if (principal) {
            // The main product is looked up at the price level chosen in the search.
            if (SairProdutoPrincipal(r.PNI_NIVEL))
                edQtde->setFocus();
        } else {
            enterProduto();
        }
    }
}

void TfrmComporProduto::confirmar()
{
    // F5 can be pressed while the quantity is still being edited, before the field reports that
    // editing has finished, so its text is read again here.
    m_comp.Qtde = Currency::fromString(edQtde->text());
    const Composicao::Falha f = m_comp.ValidarConfirmacao(true);
    if (f == Composicao::Falha::Produto) {
        edCodigo->setFocus();
        return;
    }
    // The main product's code is written in the component field, so that Enter there is enough to
    // add it.
    if (f == Composicao::Falha::PrincipalNaComposicao) {
        edProduto->setText(QString::number(m_comp.Produto()));
        edProduto->setFocus();
        return;
    }
    // Any other failure keeps the window open without moving the focus.
    if (f != Composicao::Falha::Nenhuma)
        return;
    m_p.QtdeProduto = m_comp.Qtde;
    // Set before accept(): ExibirForm() launches only when it finds both the accepted result and
    // this flag.
    m_confirmado = true;
    accept();
}

// The button, Esc and closing the window all arrive here. A form with no components closes without
// a question; with components, a "no" returns before the base call and so keeps the window open.
void TfrmComporProduto::reject()
{
    if (m_confirmado) {
        QDialog::reject();
        return;
    }
    if (m_fixouHora)
        MDIdentity->gb_GerouHoraAberVend = false;
    if (!m_comp.Itens().empty() && !Untfuncoes::Confirmar(QStringLiteral("Deseja realmente cancelar a Composição de Produto?"), false, 2)) {
        edCodigo->setFocus();
        return;
    }
    QDialog::reject();
}

void TfrmComporProduto::keyPressEvent(QKeyEvent *e)
{
    // The shortcuts act only with no modifier held. The keypad asterisk is the exception, as Qt
    // marks keypad keys with a modifier of their own.
    if (e->modifiers() == Qt::NoModifier || (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Asterisk)) {
        switch (e->key()) {
        case Qt::Key_F2:
            consultar();
            return;
        case Qt::Key_F5:
            confirmar();
            return;
        case Qt::Key_F12:
            (void)Untfuncoes::MenuFiscal(); // refuses by itself while a coupon is open
            return;
        case Qt::Key_Asterisk:
            // An asterisk from the main keys does not open the observation and goes on to the
            // default handling.
            if (e->modifiers() == Qt::KeypadModifier) {
                btnObservacao->click();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The combo has no Enter signal of its own connected, so the step from type to
            // component is made here. Returning keeps the dialog from handling the key as well.
            if (cbxTipo->hasFocus()) {
                m_comp.SelecionarOperacao(cbxTipo->currentIndex());
                edProduto->setFocus();
                return;
            }
            break;
        default:
            break;
        }
    }
    // Everything else goes to the dialog, which turns Esc into reject().
    QDialog::keyPressEvent(e);
}

// Redraws both prices and the whole component list from m_comp; it changes nothing there, so it
// can be called after any step.
void TfrmComporProduto::CalcularVlrProdutoComposto()
{
    const ValorComposto v = m_comp.Valor();
    lblVlrUnitario->setText(valorTela(v.Unitario));
    // The subtotal is the unit price times the quantity, rounded to 2 decimals: 12.50 with a
    // quantity of 3 gives 37.50.
    lblSubtotal->setText(valorTela(Untfuncoes::ArredondarProduto({v.Unitario, m_comp.Qtde}, 2)));
    QStringList linhas;
    // Lines are built in the order of Itens(), on which the double click depends to find the
    // product of a row. Entry numbers are padded to three digits, so 7 appears as 007 and the
    // columns after it line up better.
    for (const ItemComposicao &i : m_comp.Itens())
        linhas << QString::number(i.COM_NULA).rightJustified(3, QLatin1Char('0')) + QStringLiteral("  ") + i.TipoDescricao
                      + QStringLiteral("  ") + i.CodigoBarras() + QStringLiteral("  ") + i.ProdutoNivel() + QStringLiteral("  ")
                      + i.PRO_UNIDADE.trimmed();
    m_mComposicao->setStringList(linhas);
}
