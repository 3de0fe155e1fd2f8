/*
 * Runs two modal dialogs, one that composes a product combination rule and one that edits a
 * composition operation. In the first, leaving the product field looks up the product and asks for
 * its level, which fills the rule held in the dialog; saving checks it, asks for confirmation and
 * hands it back to the caller. Two flags keep that lookup to one run per exit, since the focus
 * event and the edit's own signal can both report it. The second dialog loads an operation by
 * code, rebuilds it from the fields on saving and writes it itself before closing.
 */
#include "backoffice/config/geral/ui/DialogosCombinacao.h"
#include "kit/CampoValor.h"
#include "backoffice/config/geral/ui/BotoesDialogo.h"

#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/ShellHooks.h"
#include "sale/composition/ui/TfrmBuscarNivel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>

namespace {

// Read-only and without focus, so Enter and Tab pass over it and only code changes its text.
QLineEdit *campoLeitura(const char *nome, QWidget *pai)
{
    auto *ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    ed->setReadOnly(true);
    ed->setFocusPolicy(Qt::NoFocus);
    return ed;
}

// The pattern also accepts an empty text, so whether a value is required is left to the checks
// made on saving.
QLineEdit *campoDigitos(const char *nome, int maximo, QWidget *pai)
{
    auto *ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    ed->setMaxLength(maximo);
    ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), ed));
    return ed;
}

QString valorBr(Currency v, int casas) { return v.toString(casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The kit's reading: a typed point is the decimal comma, the grids' grouped values read as shown.
Currency lerValor(const QString &t) { return Untfuncoes::LerTextoValor(t); }

using ConfigGeral::botoesSalvarCancelar;

} // namespace

// ---------------------------------------------------------------------------------------------
// The combination rule

TfrmConfigRegraComb::TfrmConfigRegraComb(int loja, QWidget *parent)
    : DialogoMendro(QStringLiteral("Regra de Combinação de Produto"), parent, true), m_loja(loja)
{
    setObjectName(QStringLiteral("frmConfigRegraComb"));
    auto *form = new QFormLayout;
    cbxTipoRegra = new QComboBox(corpo());
    cbxTipoRegra->setObjectName(QStringLiteral("cbxTipoRegra"));
    cbxTipoRegra->addItems({QStringLiteral("Para toda combinação"), QStringLiteral("Para uma quantidade específica de combinação")});
    // Filling an empty combo box selects its first item, so the selection is taken away again: the
    // operator has to choose the type.
    cbxTipoRegra->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Tipo de regra"), cbxTipoRegra);
    speQtdeEspec = new QSpinBox(corpo());
    speQtdeEspec->setObjectName(QStringLiteral("speQtdeEspec"));
    speQtdeEspec->setRange(0, 99);
    lblQtdeEspec = new QLabel(QStringLiteral("Quantidade de Combinação (produtos)"), corpo());
    form->addRow(lblQtdeEspec, speQtdeEspec);
    pnlHelp = new QLabel(corpo());
    pnlHelp->setObjectName(QStringLiteral("pnlHelp"));
    form->addRow(pnlHelp);

    auto *linha = new QHBoxLayout;
    // Nine digits at most, so the largest code, 999999999, still fits the int it is converted to.
    edtProduto = campoDigitos("edtProduto", 9, corpo());
    edtProduto->setMaximumWidth(90);
    auto *btnF2 = new QPushButton(QStringLiteral("[F2]"), corpo());
    btnF2->setFocusPolicy(Qt::NoFocus);
    edtDescricao = campoLeitura("edtDescricao", corpo());
    linha->addWidget(edtProduto);
    linha->addWidget(btnF2);
    linha->addWidget(edtDescricao, 1);
    form->addRow(QStringLiteral("Produto"), linha);
    edtUnidade = campoLeitura("edtUnidade", corpo());
    form->addRow(QStringLiteral("Unidade"), edtUnidade);
    ccyVlrUnit = campoLeitura("ccyVlrUnit", corpo());
    form->addRow(QStringLiteral("Valor unitário"), ccyVlrUnit);
    ccyQtde = new QLineEdit(corpo());
    ccyQtde->setObjectName(QStringLiteral("ccyQtde"));
    Untfuncoes::CampoValor(ccyQtde, Untfuncoes::FormatoValor{3, 9, false, false});
    form->addRow(QStringLiteral("Quantidade"), ccyQtde);
    ccySubtotal = campoLeitura("ccySubtotal", corpo());
    form->addRow(QStringLiteral("Subtotal"), ccySubtotal);
    layoutCorpo()->addLayout(form);
    botoesSalvarCancelar(this, layoutCorpo(), [this] { Salvar(); });
    // The fiscal menu's panel (F12 or a click) only on a terminal that shows the fiscal menu.
    stbRodape = new QStatusBar(corpo());
    stbRodape->setObjectName(QStringLiteral("stbRodape"));
    stbRodape->setSizeGripEnabled(false);
    // Read once when the dialog is built; the panel, the click on the status bar and F12 all
    // follow this one value.
    m_menuFiscal = MDConfigFiscal->gb_ExibMenuFisc;
    if (m_menuFiscal) {
        auto *painel = new QLabel(QStringLiteral("F12 - Menu Fiscal"), stbRodape);
        painel->setObjectName(QStringLiteral("pnlMenuFiscal"));
        stbRodape->addPermanentWidget(painel);
        stbRodape->installEventFilter(this);
    }
    layoutCorpo()->addWidget(stbRodape);
    resize(640, 380);

    connect(cbxTipoRegra, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { tipoMudou(); });
    // Every change of the size, a blanked one too: the spin box tells no change of a text that is
    // not a value, its edit tells every one.
    connect(speQtdeEspec, qOverload<int>(&QSpinBox::valueChanged), this, [this] { pnlHelp->setText(ajuda(true)); });
    if (auto *texto = speQtdeEspec->findChild<QLineEdit *>())
        connect(texto, &QLineEdit::textChanged, this, [this] { pnlHelp->setText(ajuda(true)); });
    connect(btnF2, &QPushButton::clicked, this, [this] { pesquisarProduto(); });
    // Entering the product forgets the product and level chosen before; leaving it (even
    // unchanged, which the edit's own signal does not tell) asks for them again.
    edtProduto->installEventFilter(this);
    // Fires on Enter and on loss of focus. With product 15 already resolved and nothing pending,
    // finishing on 15 again does nothing, while 16 starts the lookup. An exit that the event
    // filter has just handled is only ticked off here.
    connect(edtProduto, &QLineEdit::editingFinished, this, [this] {
        if (m_saidaTratada) {
            m_saidaTratada = false;
            return;
        }
        if (m_saidaPendente || QString::number(m_regra.produto) != edtProduto->text().trimmed())
            sairDoProduto();
    });
    connect(ccyQtde, &QLineEdit::textChanged, this, [this] { calcular(); });
    // The type was set to none before the signals were connected, so the enabled state and the
    // help text are brought into line by hand.
    tipoMudou();
}

QString TfrmConfigRegraComb::ajuda(bool daQuantidade) const
{
    // The size is passed as text and not as a number, so a blanked spin box reaches the help as
    // blank and not as its last value.
    return ConfigGeral::textoAjudaRegra(cbxTipoRegra->currentIndex(), speQtdeEspec->cleanText(), daQuantidade);
}

void TfrmConfigRegraComb::tipoMudou()
{
    // Only the second type takes a size; with no type chosen (-1) or the first (0) the size stays
    // disabled.
    const bool especifica = cbxTipoRegra->currentIndex() == 1;
    speQtdeEspec->setEnabled(especifica);
    lblQtdeEspec->setEnabled(especifica);
    pnlHelp->setText(ajuda(false));
}

void TfrmConfigRegraComb::limparProduto()
{
    m_regra.produto = 0;
    m_regra.nivel = 0;
    // The order counts: clearing ccyQtde runs calcular through its change signal, which writes a
    // subtotal, so ccySubtotal has to be cleared after it. The typed product code is not touched,
    // which lets the caller select it for correction.
    for (QLineEdit *e : {edtDescricao, edtUnidade, ccyVlrUnit, ccyQtde, ccySubtotal})
        e->clear();
}

// Runs on every change of the quantity and again when a product is resolved. The product is
// rounded once, with halves going up: 1,5 at 2,35 is 3.525 and shows as 3,53.
void TfrmConfigRegraComb::calcular()
{
    m_regra.qtde = lerValor(ccyQtde->text());
    ccySubtotal->setText(valorBr(Currency::productRounded({m_regra.qtde, m_regra.preco}, 1, 2, Currency::Rounding::HalfUp), 2));
}

// Resolves the typed code in three steps: a valid number, a product of this shop, a level chosen
// for it. The rule receives the product only when all three succeed; until then its product stays
// 0, and Salvar passes that 0 to the checks.
void TfrmConfigRegraComb::sairDoProduto()
{
    // Cleared first, because the failing paths below set it again to have the next exit repeat the
    // lookup.
    m_saidaPendente = false;
    const QString t = edtProduto->text().trimmed();
    if (t.isEmpty())
        return;
    // Asked again each time the field is left with a code: the level may change.
    m_regra.produto = 0;
    m_regra.nivel = 0;
    const int codigo = t.toInt();
    // Putting the focus back from code does not count as the operator's entry in eventFilter, so
    // the pending mark has to be set here. Without it, leaving the field again with Tab would not
    // start the lookup from the filter. The selected text lets the next digit replace the refused
    // code.
    auto recusar = [this](const QString &msg) {
        Untfuncoes::Mensagem(kAtencao, msg);
        edtProduto->selectAll();
        edtProduto->setFocus();
        m_saidaPendente = true;
    };
    if (codigo <= 0)
        return recusar(QStringLiteral("Código inválido."));
    const auto produto = ConfigGeral::produtoDaLoja(m_loja, codigo);
    if (!produto)
        return recusar(QStringLiteral("Produto não cadastrado."));
    const auto nivel = TfrmBuscarNivel::BuscarNivel(m_loja, codigo, false, 0);
    // Closing the level chooser without a level gives no message; the details shown are cleared
    // and the product must be left or searched again.
    if (!nivel) {
        limparProduto();
        edtProduto->selectAll();
        edtProduto->setFocus();
        m_saidaPendente = true;
        return;
    }
    m_regra.produto = codigo;
    m_regra.nivel = nivel->PNI_NIVEL;
    m_regra.descricao = produto->descricao;
    m_regra.unidade = produto->unidade;
    m_regra.nivelDescricao = nivel->PNI_DESCRICAO;
    m_regra.preco = nivel->PNI_VALOR;
    edtDescricao->setText(ConfigGeral::descricaoComNivel(produto->descricao, nivel->PNI_DESCRICAO));
    edtUnidade->setText(produto->unidade);
    ccyVlrUnit->setText(valorBr(nivel->PNI_VALOR, 2));
    // A new price does not change the quantity's text, so no signal would refresh the subtotal.
    calcular();
}

void TfrmConfigRegraComb::pesquisarProduto()
{
    int codigo = 0, nivel = 0;
    if (!TfrmPesqProduto::Pesquisar(codigo, nivel)) {
        edtProduto->setFocus();
        return;
    }
    edtProduto->setText(QString::number(codigo));
    // Setting the text from code does not emit editingFinished, so the rule is run by hand. The
    // level returned by the search is not used: sairDoProduto asks for it itself.
    sairDoProduto();
    // After a refusal the focus has already been put back on the product, and moving it on would
    // take the operator away from the correction.
    if (m_regra.produto > 0)
        ccyQtde->setFocus();
}

bool TfrmConfigRegraComb::Salvar()
{
    ConfigGeral::RegraDigitada d;
    d.tipo = cbxTipoRegra->currentIndex();
    d.quantidade = speQtdeEspec->value();
    // The product comes from the resolved rule and not from the text of the field, so a code that
    // was refused counts as 0.
    d.produto = m_regra.produto;
    d.qtde = lerValor(ccyQtde->text());
    if (const auto r = ConfigGeral::verificarRegra(d)) {
        Untfuncoes::Mensagem(kAtencao, r->mensagem);
        if (QWidget *w = findChild<QWidget *>(r->controle))
            w->setFocus();
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a inclusão?.")))
        return false;
    // Written only after the checks and the confirmation, so a refused attempt leaves these fields
    // as they were. The first type gives S with a size of 0, whatever the spin box holds; the
    // second with 3 gives N and 3.
    m_regra.todas = d.tipo == 0 ? QStringLiteral("S") : QStringLiteral("N");
    m_regra.numCombinacao = d.tipo == 0 ? 0 : d.quantidade;
    m_regra.qtde = d.qtde;
    accept();
    return true;
}

void TfrmConfigRegraComb::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2: pesquisarProduto(); return;
    case Qt::Key_F5: Salvar(); return;
    case Qt::Key_F6: reject(); return;
    case Qt::Key_F12: (void)AbrirMenuFiscal(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The quantity is the last field to fill in, so Enter saves there and moves on everywhere
        // else.
        if (focusWidget() == ccyQtde)
            Salvar();
        else
            focusNextChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmConfigRegraComb::AbrirMenuFiscal()
{
    // The flag is tested first, so the menu is not called at all on a terminal that does not show
    // it, even though F12 always arrives here.
    return m_menuFiscal && Untfuncoes::MenuFiscal();
}

bool TfrmConfigRegraComb::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtProduto && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // The operator's own move (a key or the mouse), not the focus coming back after a box.
        const bool doOperador = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
                                || r == Qt::ShortcutFocusReason;
        // Entering the field drops the product at once, so a save made before leaving it finds
        // none. The pending mark makes an exit with the same code ask for the level again.
        if (e->type() == QEvent::FocusIn && doOperador) {
            m_regra.produto = 0;
            m_regra.nivel = 0;
            m_saidaPendente = true;
        } else if (e->type() == QEvent::FocusOut && doOperador && m_saidaPendente) {
            // The edit tells the same exit once more right after this event, when its text was
            // typed: the rule runs once per exit (one warning, one level chooser). When it does
            // not tell it, the mark goes once this event is done.
            sairDoProduto();
            m_saidaTratada = true;
            QMetaObject::invokeMethod(this, [this] { m_saidaTratada = false; }, Qt::QueuedConnection);
        }
    }
    if (o == stbRodape && e->type() == QEvent::MouseButtonRelease) {
        (void)AbrirMenuFiscal(); // a build without the fiscal menu opens nothing
        // The click is consumed here. Focus events of the product field go on to the base class
        // instead, so the edit still handles them itself.
        return true;
    }
    return DialogoMendro::eventFilter(o, e);
}

// The caller's rule is overwritten only on acceptance; after a cancel it keeps its former content.
bool TfrmConfigRegraComb::ExibirForm(int loja, ConfigGeral::RegraCombinacao &regra)
{
    TfrmConfigRegraComb frm(loja);
    if (frm.execSobreFundo() != QDialog::Accepted)
        return false;
    regra = frm.regra();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The composition operation

TfrmConfigCompOperacoes::TfrmConfigCompOperacoes(int loja, const ConfigGeral::OperacaoComposicao &op, QWidget *parent)
    : DialogoMendro(QStringLiteral("Operações de Composição"), parent, true), m_loja(loja), m_op(op)
{
    setObjectName(QStringLiteral("frmConfigCompOperacoes"));
    auto *form = new QFormLayout;
    edtDescr = new QLineEdit(op.descricaoTela, corpo());
    edtDescr->setObjectName(QStringLiteral("edtDescr"));
    edtDescr->setMaxLength(15);
    form->addRow(QStringLiteral("Descrição Tela"), edtDescr);
    edtDescrCupom = new QLineEdit(op.descricaoCupom, corpo());
    edtDescrCupom->setObjectName(QStringLiteral("edtDescrCupom"));
    edtDescrCupom->setMaxLength(15);
    form->addRow(QStringLiteral("Descrição Cupom Produção"), edtDescrCupom);
    edtPrioridade = campoDigitos("edtPrioridade", 3, corpo());
    edtPrioridade->setText(op.prioridade);
    form->addRow(QStringLiteral("Prioridade"), edtPrioridade);
    edtQdteMin = campoDigitos("edtQdteMin", 4, corpo());
    edtQdteMin->setText(op.minimo);
    form->addRow(QStringLiteral("Qtde Min. Lanctos."), edtQdteMin);
    edtQtdeMax = campoDigitos("edtQtdeMax", 4, corpo());
    edtQtdeMax->setText(op.maximo);
    form->addRow(QStringLiteral("Qtde Max. Lanctos."), edtQtdeMax);
    chkTrabOperacao = new QCheckBox(QStringLiteral("Trabalha com Operação"), corpo());
    chkTrabOperacao->setObjectName(QStringLiteral("chkTrabOperacao"));
    chkTrabOperacao->setChecked(op.trabalhaOperacao);
    chkCategIngrediente = new QCheckBox(QStringLiteral("Categorizar Ingrediente"), corpo());
    chkCategIngrediente->setObjectName(QStringLiteral("chkCategIngrediente"));
    chkCategIngrediente->setChecked(op.categorizar);
    chkTrabCheckBox = new QCheckBox(QStringLiteral("Exibir caixa de seleção"), corpo());
    chkTrabCheckBox->setObjectName(QStringLiteral("chkTrabCheckBox"));
    chkTrabCheckBox->setChecked(op.caixaSelecao);
    form->addRow(chkTrabOperacao);
    form->addRow(chkCategIngrediente);
    form->addRow(chkTrabCheckBox);
    cbConsiderarValor = new QComboBox(corpo());
    cbConsiderarValor->setObjectName(QStringLiteral("cbConsiderarValor"));
    QStringList itens, codigos;
    ConfigGeral::itensConsiderarValor(op.tipo, itens, codigos);
    cbConsiderarValor->addItems(itens);
    // The codes travel with the combo box in the same order as its items, so the index of the
    // selected item is also the index of its code.
    cbConsiderarValor->setProperty("codigos", codigos);
    // A stored code that is not among those offered for this type gives -1, which leaves nothing
    // selected; operacao then returns an empty code.
    cbConsiderarValor->setCurrentIndex(int(codigos.indexOf(op.considerarValor)));
    form->addRow(QStringLiteral("Considerar Valor"), cbConsiderarValor);
    layoutCorpo()->addLayout(form);
    botoesSalvarCancelar(this, layoutCorpo(), [this] { Salvar(); });
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(this);
    resize(560, 380);
}

ConfigGeral::OperacaoComposicao TfrmConfigCompOperacoes::operacao() const
{
    // Starts from the operation as loaded, so the parts without a field in the dialog, such as its
    // type, pass through unchanged.
    ConfigGeral::OperacaoComposicao op = m_op;
    op.descricaoTela = edtDescr->text();
    op.descricaoCupom = edtDescrCupom->text();
    op.prioridade = edtPrioridade->text();
    op.minimo = edtQdteMin->text();
    op.maximo = edtQtdeMax->text();
    op.trabalhaOperacao = chkTrabOperacao->isChecked();
    op.categorizar = chkCategIngrediente->isChecked();
    op.caixaSelecao = chkTrabCheckBox->isChecked();
    const QStringList codigos = cbConsiderarValor->property("codigos").toStringList();
    const int i = cbConsiderarValor->currentIndex();
    op.considerarValor = i >= 0 && i < codigos.size() ? codigos.at(i) : QString();
    return op;
}

// Unlike the combination rule, the operation is written here and not by the caller. The dialog
// closes only once the write has succeeded.
bool TfrmConfigCompOperacoes::Salvar()
{
    const ConfigGeral::OperacaoComposicao op = operacao();
    if (const auto r = ConfigGeral::verificarOperacao(op)) {
        Untfuncoes::Mensagem(kAtencao, r->mensagem);
        if (QWidget *w = findChild<QWidget *>(r->controle))
            w->setFocus();
        return false;
    }
    // A failed write was shown; the dialog stays open with what was typed.
    if (!ConfigGeral::gravarOperacao(m_loja, op))
        return false;
    accept();
    return true;
}

void TfrmConfigCompOperacoes::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5: Salvar(); return;
    case Qt::Key_F6: reject(); return;
    // Escape steps back one field and does not reach the base class, so it does not close the
    // dialog; F6 does.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// The result tells only whether the operation was found: it is true after a cancel too, so a
// caller cannot take it as a sign that something was saved.
bool TfrmConfigCompOperacoes::ExibirForm(int loja, int codigo)
{
    const auto op = ConfigGeral::lerOperacao(loja, codigo);
    if (!op)
        return false;
    TfrmConfigCompOperacoes frm(loja, *op);
    frm.execSobreFundo();
    return true;
}
