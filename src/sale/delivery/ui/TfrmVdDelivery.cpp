/*
 * Takes delivery orders one after another on a keyboard-driven window. It alternates between two
 * modes held in bModoLancto: order entry, where the number and the phone are typed, and launching,
 * where the product and the quantity are. Enter leads through confirmarPedido, confirmarFone,
 * confirmarProduto and confirmarQtde, and focarProduto returns to the product after each item.
 * LancamentoPedido switches the mode, and EntrarPedido prepares the next order. Keys reach tecla
 * through eventFilter, which also treats leaving a field as a confirmation. One VendaDelivery,
 * created in ExibirForm, serves the orders in turn.
 */
#include "sale/delivery/ui/TfrmVdDelivery.h"

#include "sale/model/RegrasLancamento.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/model/Untfuncoes_venda.h"
#include "core/Untfuncoes_number.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/ComposicaoDelivery.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/delivery/ui/TfrmConsCliFone.h"
#include "sale/delivery/ui/TfrmHistDelivery.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TelasCliente.h"
#include "sale/model/TiposVenda.h"
#include "kit/Atalho.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Given to the sale when it is created and again in EntrarPedido, when the sale is initialised for
// the next order.
const QString kD = QStringLiteral("D");

} // namespace

// Builds the fields and both button panels at once; a change of mode only shows one panel and
// hides the other. The window is not ready for typing until EntrarPedido has set the mode and
// proposed a number.
TfrmVdDelivery::TfrmVdDelivery(VendaDelivery &venda, QWidget *parent) : QDialog(parent), m_venda(venda)
{
    QVBoxLayout *layout = nullptr;
    QWidget *pnlTitulo =
        PecasTecladoVenda::iniciarTela(this, QStringLiteral("frmVdDelivery"), QStringLiteral("Movimentação de Delivery"), layout);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    QVBoxLayout *ent = nullptr;
    QWidget *pnlBgLancto = PecasTecladoVenda::painelLancto(this, ent);

    auto *cab = new QGridLayout;
    cab->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Número Pedido")), 0, 0);
    cab->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Telefone do Cliente")), 0, 1);
    // The pattern also matches an empty text, so a blank field is possible and confirmarPedido has
    // to deal with it.
    edNumPedido = PecasTecladoVenda::campo(pnlBgLancto, "edNumPedido", 9, QStringLiteral("[0-9]*"), 18);
    edFone = PecasTecladoVenda::campo(pnlBgLancto, "edFone", 20, QStringLiteral("[0-9]*"), 18);
    cab->addWidget(edNumPedido, 1, 0);
    cab->addWidget(edFone, 1, 1);
    cab->setColumnStretch(1, 1);
    ent->addLayout(cab);

    // The customer block.
    auto *cli = new QGridLayout;
    // Puts the legend in column c and the value in the next one, over span columns. lbNome, at
    // column 0 with a span of 3, fills columns 1 to 3, the width that two pairs take on the other
    // rows.
    auto linha = [&](const QString &legenda, const char *nome, int l, int c, int span = 1) {
        cli->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, legenda), l, c);
        QLabel *v = PecasTecladoVenda::valor(pnlBgLancto, nome, 10);
        cli->addWidget(v, l, c + 1, 1, span);
        return v;
    };
    lbFone = linha(QStringLiteral("Fone:"), "lbFone", 0, 0);
    lblCPFCNPJ = linha(QStringLiteral("CPF/CNPJ:"), "lblCPFCNPJ", 0, 2);
    lbNome = linha(QStringLiteral("Nome:"), "lbNome", 1, 0, 3);
    lbEndereco = linha(QStringLiteral("Endereço:"), "lbEndereco", 2, 0, 3);
    lbCompl = linha(QStringLiteral("Compl:"), "lbCompl", 3, 0);
    lbBairro = linha(QStringLiteral("Bairro:"), "lbBairro", 3, 2);
    lbReferencia = linha(QStringLiteral("Ponto de Referência:"), "lbReferencia", 4, 0);
    lbObservacao = linha(QStringLiteral("Obs:"), "lbObservacao", 4, 2);
    // Columns 1 and 3 hold the values, so they share the spare width and the legends stay narrow.
    cli->setColumnStretch(1, 1);
    cli->setColumnStretch(3, 1);
    auto *titulo = PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Dados do Cliente"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    ent->addWidget(titulo);
    ent->addLayout(cli);

    ent->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Código do Produto")));
    edProduto = PecasTecladoVenda::campo(pnlBgLancto, "edProduto", 15, QStringLiteral("[0-9]*"), 20);
    ent->addWidget(edProduto);
    const PecasTecladoVenda::CamposItem item = PecasTecladoVenda::camposItem(pnlBgLancto, ent);
    lbDescricao = item.lbDescricao;
    edQtde = item.edQtde;
    lbVlrUnitario = item.lbVlrUnitario;
    lbUnidade = item.lbUnidade;

    // The keys in the captions are text only. What a function key does is set by the arrays in
    // tecla, so a caption and its array entry must be changed together.
    PecasTecladoVenda::GradeBotoes gradeVenda(pnlBgLancto, 5);
    btConsProd = gradeVenda.botao(QStringLiteral("Produtos [F2]"), "btConsProd");
    btConsLancto = gradeVenda.botao(QStringLiteral("Cons. lançamentos [F3]"), "btConsLancto");
    btExcItem = gradeVenda.botao(QStringLiteral("Excluir Item [F4]"), "btExcItem");
    btFinalizar = gradeVenda.botao(QStringLiteral("Finalizar Venda [F5]"), "btFinalizar");
    btCancelar = gradeVenda.botao(QStringLiteral("Cancelar Cupom [F6]"), "btCancelar");
    btImportar = gradeVenda.botao(QStringLiteral("Pré-Venda [F7]"), "btImportar");
    btTxEntrega = gradeVenda.botao(QStringLiteral("Taxa Entrega [F8]"), "btTxEntrega");
    btDadosCli = gradeVenda.botao(QStringLiteral("Cliente [F9]"), "btDadosCli");
    btUltPedido = gradeVenda.botao(QStringLiteral("Histórico [F10]"), "btUltPedido");
    btObsGeral = gradeVenda.botao(QStringLiteral("Observação Pedido [F11]"), "btObsGeral");
    btCompor = gradeVenda.botao(QStringLiteral("Compor Produto [F12]"), "btCompor");
    btObsItem = gradeVenda.botao(QStringLiteral("Observação [*]"), "btObsItem");
    btQtde = gradeVenda.botao(QStringLiteral("Quantidade [+]"), "btQtde");
    btCombinar = gradeVenda.botao(QStringLiteral("Prod. Combinado [ESPAÇO]"), "btCombinar");
    PecasTecladoVenda::destacarFinalizar(btFinalizar);
    pnlBtnVenda = gradeVenda.painel();
    pnlBtnVenda->setObjectName(QStringLiteral("pnlBtnVenda"));
    ent->addWidget(pnlBtnVenda);

    // These buttons use F2 to F9 again. There is no clash, because the two panels are not shown in
    // the same mode and tecla picks the array by the mode.
    PecasTecladoVenda::GradeBotoes consulta(pnlBgLancto, 4);
    btPedAberto = consulta.botao(QStringLiteral("Pedidos Abertos [F2]"), "btPedAberto");
    btPedCanc = consulta.botao(QStringLiteral("Pedidos Cancelados [F3]"), "btPedCanc");
    btPedExp = consulta.botao(QStringLiteral("Pedidos Expedidos [F4]"), "btPedExp");
    btExpedir = consulta.botao(QStringLiteral("Expedir Pedido [F5]"), "btExpedir");
    btConsCli = consulta.botao(QStringLiteral("Consultar Cliente [F6]"), "btConsCli");
    btFechatoEntr = consulta.botao(QStringLiteral("Fech. por Entregador [F7]"), "btFechatoEntr");
    btTempo = consulta.botao(QStringLiteral("Tempo do Pedido [F8]"), "btTempo");
    btConsTempo = consulta.botao(QStringLiteral("Cons. Geral Pedidos [F9]"), "btConsTempo");
    pnlBtnConsulta = consulta.painel();
    pnlBtnConsulta->setObjectName(QStringLiteral("pnlBtnConsulta"));
    ent->addWidget(pnlBtnConsulta);
    // Hiding the two buttons also silences F8 and F9 in the entry mode, since tecla clicks only a
    // button that is enabled and visible.
    if (MDConfigFiscal->gb_SISTHMLG)
        for (QPushButton *b : {btTempo, btConsTempo}) {
            b->setEnabled(false);
            b->hide();
        }

    QWidget *pnlBgTotal = nullptr;
    QWidget *pnlCupom = PecasTecladoVenda::painelCupom(this, "lblCupom", memCupom, pnlBgTotal);
    QGridLayout *tot = PecasTecladoVenda::gradeTotais(pnlBgTotal);
    lbSubtotal = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Subtotal   "), "lbSubtotal", 0);
    lbVlrTaxaEntrega = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Taxa de Entrega   "), "lbVlrTaxaEntrega", 1);
    lbVlrTotal = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Valor Total   "), "lbVlrTotal", 2);
    PecasTecladoVenda::montarCorpo(this, layout, pnlBgLancto, pnlCupom);

    // The handlers look at each hook when the button is clicked, so a screen registered after this
    // window was built is still found. Where the hook is empty the operator is told that the
    // screen is not available.
    const TelasDelivery &telas = TelasDelivery::instancia();
    connect(btConsProd, &QPushButton::clicked, this, [this] {
        int produto = 0, nivel = 0;
        FiltroConsProduto filtro = FiltroConsProduto::Venda(tvDelivery);
        // The additional fee is passed to the search only when the order works with it; otherwise
        // the filter stays as Venda made it.
        if (m_venda.d.bTRABVLRTXADIC)
            filtro.TaxaAdicional = m_venda.d.vVLRTXENTADICIONAL;
        // A choice counts only with both a product and a price level. Anything else, the search
        // not being available included, goes back to the product field.
        if (chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")}, produto, nivel, filtro)
                .value_or(false)
            && produto > 0 && nivel > 0) {
            // The product is looked up at the price level chosen in the search.
            edProduto->setText(QString::number(produto));
            // Returns without focarProduto, because confirmarProduto has already placed the focus,
            // normally in the quantity.
            confirmarProduto(nivel);
            return;
        }
        focarProduto();
    });
    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        (void)chamarOuAvisar(DialogosTecladoVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             m_venda.d.iVEN_CONTROLE);
        focarProduto();
    });
    connect(btExcItem, &QPushButton::clicked, this, [this] { excluirItem(); });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btImportar, &QPushButton::clicked, this, [this] {
        if (!btImportar->isEnabled())
            return;
        (void)m_venda.ImportarPreVenda(); // a failure was told
        // An import stopped halfway has opened the order all the same: its number is shown.
        if (m_venda.d.bVendaAberta)
            edNumPedido->setText(QString::number(m_venda.d.iVDE_NUMPEDIDO));
        focarProduto();
    });
    connect(btTxEntrega, &QPushButton::clicked, this, [this] {
        (void)m_venda.AlterarTaxa();
        mostrar();
        focarProduto();
    });
    connect(btDadosCli, &QPushButton::clicked, this, [this] { dadosCliente(); });
    connect(btUltPedido, &QPushButton::clicked, this, [this] {
        // The history opens on any order; copying its items into an imported one is refused there.
        if (TfrmHistDelivery::ExibirForm(m_venda, m_venda.d.iCLI_CODIGO, lbFone->text(), lbNome->text(), true)) {
            // The copied items may have opened the order, so the number is read from it again, and
            // the delivery fee is brought up to date before the screen is redrawn.
            edNumPedido->setText(QString::number(m_venda.d.iVDE_NUMPEDIDO));
            m_venda.d.AtualizarTaxaEntrega(true);
        }
        focarProduto();
    });
    connect(btObsGeral, &QPushButton::clicked, this, [this] {
        (void)m_venda.ObservacaoPedido();
        focarProduto();
    });
    connect(btCompor, &QPushButton::clicked, this, [this] {
        if (!btCompor->isEnabled())
            return;
        (void)ComposicaoDelivery::Compor(m_venda, 0); // a refusal was told
        focarProduto();
    });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        if (!btCombinar->isEnabled())
            return;
        (void)ComposicaoDelivery::Combinar(m_venda); // a refusal was told
        focarProduto();
    });
    connect(btObsItem, &QPushButton::clicked, this, [this] {
        if (!btObsItem->isEnabled())
            return;
        // Tag is set by eventFilter when a field takes the focus: 2 for the quantity, 1 for the
        // product. The button thus serves the item being typed in one case and the launched items
        // in the other.
        if (btObsItem->property("Tag").toInt() == 2) {
            // From the quantity: the free observation of the item about to be launched.
            // Cancelled keeps the observation as it was.
            (void)chamarOuAvisar(DialogosTecladoVenda::instancia().Observacao, {true, QStringLiteral("A observação do item")},
                                 m_venda.d.sVIT_OBSERVACAO);
            // Back to the quantity and not to the product, as the item is still being entered.
            // confirmarProduto clears this text when the next product is loaded.
            edQtde->setFocus();
            return;
        }
        (void)chamarOuAvisar(DialogosTecladoVenda::instancia().ObsItem, {true, QStringLiteral("A observação dos itens")});
        // The observations are part of the receipt text, so the sale rebuilds it before mostrar
        // copies it to the screen.
        m_venda.AtualizarCupom();
        mostrar();
        focarProduto();
    });
    connect(btQtde, &QPushButton::clicked, this, [this] {
        Currency q = m_venda.rQtde;
        if (chamarOuAvisar(DialogosTecladoVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, q).value_or(false)) {
            // Both the sale and the field are changed, since confirmarQtde reads the quantity from
            // the field's text. A cancelled dialog changes neither.
            m_venda.rQtde = q;
            edQtde->setText(m_venda.TextoQtde());
        }
        focarProduto();
    });
    connect(btPedAberto, &QPushButton::clicked, this, [this] { abrirLista(u'A'); });
    connect(btPedCanc, &QPushButton::clicked, this, [this] { abrirLista(u'C'); });
    connect(btPedExp, &QPushButton::clicked, this, [this] { abrirLista(u'E'); });
    connect(btExpedir, &QPushButton::clicked, this, [this, &telas] {
        if (telas.ExpedirPedido)
            telas.ExpedirPedido();
        else
            TelasDelivery::indisponivel(QStringLiteral("Expedir Pedido"));
        // The consultation buttons end in EntrarPedido, which proposes a fresh number, as the
        // screen just closed may have changed the orders.
        EntrarPedido();
    });
    connect(btConsCli, &QPushButton::clicked, this, [this] { consultarCliente(); });
    connect(btFechatoEntr, &QPushButton::clicked, this, [this, &telas] {
        if (telas.FechatoEntregador)
            telas.FechatoEntregador();
        else
            TelasDelivery::indisponivel(QStringLiteral("Fech. por Entregador"));
        if (m_figuras->ativo())
            m_figuras->Atualizar(); // the settled orders are in the day's revenue now
        EntrarPedido();
    });
    connect(btTempo, &QPushButton::clicked, this, [this, &telas] {
        QString supervisor;
        // The supervisor is asked for only where the setting is S. A refusal goes back to the
        // order number without opening the screen.
        if (MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTDELTEMPOPEDIDO")).toUpper() == QLatin1String("S")
            && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), false, supervisor)) {
            EntrarPedido();
            return;
        }
        if (telas.AlterarTempoDelivery)
            (void)telas.AlterarTempoDelivery();
        else
            TelasDelivery::indisponivel(QStringLiteral("Tempo do Pedido"));
        EntrarPedido();
    });
    connect(btConsTempo, &QPushButton::clicked, this, [this, &telas] {
        if (telas.ConsStatusPedido)
            telas.ConsStatusPedido(false, false);
        else
            TelasDelivery::indisponivel(QStringLiteral("Cons. Geral Pedidos"));
        EntrarPedido();
    });
    // The key handling hangs on these four fields: a key pressed with the focus elsewhere does not
    // reach tecla.
    for (QLineEdit *e : {edNumPedido, edFone, edProduto, edQtde})
        e->installEventFilter(this);
    limparItem();
}

TfrmVdDelivery::~TfrmVdDelivery() = default;

// Keeps one sale for the whole stay on the window. The composition hooks refer to that local sale,
// so they are set before the window exists and must not be used after this call.
void TfrmVdDelivery::ExibirForm()
{
    VendaDelivery venda(kD);
    venda.d.ComporAutomatico = [&venda](int produto) { return ComposicaoDelivery::ComporSeAutomatico(venda, produto); };
    venda.d.ComporPasso = [&venda](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoDelivery::ComporNoPasso(venda, produto, obrigatorio, principal, qtde);
    };
    // A printer that fails the check only skips the window; the cleaning up below runs all the
    // same. The inner block also makes sure that the window is destroyed before the sale it refers
    // to is released.
    if (venda.ValidarImpressora()) {
        TfrmVdDelivery frm(venda);
        frm.setWindowState(Qt::WindowFullScreen);
        frm.EntrarPedido();
        frm.exec();
    }
    venda.Liberar();
    TmdDelivery::liberar();
    MDIdentity->gb_GerouHoraAberVend = false;
}

// Switches between order entry (false) and launching (true). The pair of fields out of use is made
// read-only and refuses the focus, so neither Tab nor the mouse leads into it. The focus is not
// moved here: the callers do that next, with focarProduto or EntrarPedido.
void TfrmVdDelivery::LancamentoPedido(bool Habilitar)
{
    // Set before ConfigurarBotoes, which chooses the panel from it.
    m_venda.d.bModoLancto = Habilitar;
    for (QLineEdit *e : {edNumPedido, edFone}) {
        e->setReadOnly(Habilitar);
        e->setFocusPolicy(Habilitar ? Qt::NoFocus : Qt::StrongFocus);
    }
    for (QLineEdit *e : {edProduto, edQtde}) {
        e->setReadOnly(!Habilitar);
        e->setFocusPolicy(Habilitar ? Qt::StrongFocus : Qt::NoFocus);
    }
    ConfigurarBotoes();
}

// Derives the panels and buttons from the mode, the order and the store's settings, and can be
// called at any time. It also undoes what eventFilter does to btObsItem while the quantity has the
// focus.
void TfrmVdDelivery::ConfigurarBotoes()
{
    const TmdDelivery &d = m_venda.d;
    const bool lancto = d.bModoLancto;
    pnlBtnVenda->setVisible(lancto);
    pnlBtnConsulta->setVisible(!lancto);
    // An open order with a total of 0.00 counts as having no items, so finishing and deleting stay
    // off until something with a value is in.
    const bool itens = d.bVendaAberta && d.vTotBruto > Currency();
    for (QPushButton *b : {btConsLancto, btExcItem, btFinalizar, btObsItem})
        b->setEnabled(lancto && itens);
    btCancelar->setEnabled(lancto && d.bVendaAberta);
    for (QPushButton *b : {btConsProd, btObsGeral, btTxEntrega, btDadosCli, btQtde, btUltPedido})
        b->setEnabled(lancto);
    btImportar->setEnabled(lancto && MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPREVENDA")).toUpper() == QLatin1String("S"));
    btCompor->setEnabled(lancto && MDSettings->LerConfiguracao(QStringLiteral("CFG_COMPORPRODUTO")).toUpper() == QLatin1String("S"));
    // An empty or non-numeric setting converts to 0, which turns combining off just as 1 does.
    btCombinar->setEnabled(lancto && MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDMAX")).toInt() > 1);
}

// Goes to the order number. An order open in the launching mode is left as it is; in any other
// state the sale is released, initialised again and given a proposed number, and the screen is
// emptied.
void TfrmVdDelivery::EntrarPedido()
{
    TmdDelivery &d = m_venda.d;
    if (!(d.bVendaAberta && d.bModoLancto)) {
        // Releasing comes before InicializarVenda, while the sale still knows the order it is to
        // let go.
        m_venda.Liberar();
        d.InicializarVenda(kD);
        m_venda.AtualizarCupom();
        LancamentoPedido(false);
        // Only a proposal: confirmarPedido recognises it, left unchanged, as a new order. It is
        // set after InicializarVenda, which prepares the sale from scratch.
        d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
        edFone->clear();
        limparItem();
        mostrar();
    }
    // Without a number the field is left blank instead of showing 0. The text is selected, so
    // typing another number replaces the proposal.
    edNumPedido->setText(d.iVDE_NUMPEDIDO > 0 ? QString::number(d.iVDE_NUMPEDIDO) : QString());
    edNumPedido->setFocus();
    edNumPedido->selectAll();
}

// Copies the customer, the totals and the receipt from the sale to the screen, then refreshes the
// buttons. lbSubtotal is left alone, because it belongs to the last item and is written by
// limparItem and the confirm methods.
void TfrmVdDelivery::mostrar()
{
    const TmdDelivery &d = m_venda.d;
    const DadosClienteVenda &c = d.Cliente;
    lbFone->setText(c.CLI_FONE);
    lbNome->setText(c.CLI_NOME);
    lbEndereco->setText(c.CLI_ENDERECO);
    lbCompl->setText(c.CLI_COMPL);
    lbBairro->setText(c.CLI_BAIRRO);
    lblCPFCNPJ->setText(d.sDOC_DOCUMENTO);
    lbReferencia->setText(c.CLI_REFERENCIA);
    lbObservacao->setText(c.CLI_OBSERVACAO);
    lbVlrTaxaEntrega->setText(m_venda.Valor(d.vVDE_VLRTXENTR));
    lbVlrTotal->setText(m_venda.Valor(d.vTotBruto));
    memCupom->setPlainText(m_venda.memCupom.join(QLatin1Char('\n')));
    // The receipt text is replaced as a whole, which puts the cursor at its start; moving it to
    // the end keeps the latest items in view.
    memCupom->moveCursor(QTextCursor::End);
    ConfigurarBotoes();
}

// Empties the item fields and puts the quantity back to 1. The product loaded in the sale is not
// cleared, so the empty lbDescricao is what tells that no item is being entered; confirmarQtde and
// eventFilter rely on that.
void TfrmVdDelivery::limparItem()
{
    edProduto->clear();
    lbDescricao->clear();
    lbUnidade->clear();
    lbVlrUnitario->clear();
    lbSubtotal->setText(m_venda.Valor(Currency()));
    m_venda.rQtde = Currency(1);
    edQtde->setText(m_venda.TextoQtde());
}

// The common end of most actions: redraws, then goes to the product while launching, or to the
// order number if the action has left that mode.
void TfrmVdDelivery::focarProduto()
{
    mostrar();
    if (m_venda.d.bModoLancto) {
        edProduto->setFocus();
        edProduto->selectAll();
    } else {
        EntrarPedido();
    }
}

// Decides what the typed number means: a new order, which goes on to the phone, or a stored one,
// which is reopened and goes straight to the products.
void TfrmVdDelivery::confirmarPedido()
{
    if (edNumPedido->text().trimmed().isEmpty())
        return;
    bool ok = false;
    // A number too large for an int makes ok false and is treated as invalid, like 0.
    const int numero = edNumPedido->text().trimmed().toInt(&ok);
    TmdDelivery &d = m_venda.d;
    if (!ok || numero <= 0) {
        d.iVDE_NUMPEDIDO = 0;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número de pedido inválido."));
        edNumPedido->clear();
        EntrarPedido();
        return;
    }
    TmdDelivery::PedidoConsultado p;
    // The proposed number is not looked up: Enter on an unchanged field means a new order.
    if (numero == d.iVDE_NUMPEDIDO || !d.ConsPedido(numero, p)) {
        // A new order: a number above the highest one becomes the next after it (the number is
        // reserved when the order is created); the customer next.
        const int maior = d.MaxNumPedido();
        // With 120 as the highest number, typing 500 gives 121, so no gap is left. Typing 80, when
        // no such order was found, keeps 80. The field is rewritten because the number may differ
        // from the one typed.
        d.iVDE_NUMPEDIDO = maior < numero ? maior + 1 : numero;
        edNumPedido->setText(QString::number(d.iVDE_NUMPEDIDO));
        edFone->setFocus();
        return;
    }
    // The date and the state come from the order just found. An empty state is passed as a blank,
    // since at(0) needs at least one character.
    switch (m_venda.ReabrirPedido(p.CAI_DATA, numero, p.VEN_SITUACAO.isEmpty() ? QLatin1Char(' ') : p.VEN_SITUACAO.at(0))) {
    case VendaDelivery::Reabertura::Editar:
        edFone->setText(d.Cliente.CLI_FONE);
        // The mode is switched before focarProduto, which would otherwise find the entry mode and
        // start a new order.
        LancamentoPedido(true);
        focarProduto();
        return;
    // Neither leaves anything to edit here, so the screen goes back to the order number.
    case VendaDelivery::Reabertura::Encerrada:
    case VendaDelivery::Reabertura::Recusada:
        EntrarPedido();
        return;
    }
}

// Identifies the customer and turns the entry into launching. No item has been stored at this
// point: the order itself is opened later.
void TfrmVdDelivery::confirmarFone()
{
    TmdDelivery &d = m_venda.d;
    // The customer step belongs to order entry only; once launching or with an open order,
    // dadosCliente is the way to change the customer.
    if (d.bVendaAberta || d.bModoLancto)
        return;
    bool foraDaArea = false;
    // The lambda lends the sale a dialog for the customer's name, so the sale itself needs no
    // screen.
    if (!m_venda.IdentificarCliente(edFone->text().trimmed(), [](QString &nome) { return TfrmNomeCli::ExibirForm(nome); }, &foraDaArea)) {
        mostrar();
        // A phone outside the delivery area is cleared, as another one is needed; after any other
        // failure the text stays to be corrected.
        if (foraDaArea)
            edFone->clear();
        edFone->setFocus();
        return;
    }
    // The phone of the customer found replaces the one typed, and dadosCliente later passes this
    // field on to the customer form.
    edFone->setText(d.Cliente.CLI_FONE);
    LancamentoPedido(true);
    focarProduto();
}

// Looks up the typed code and loads the product into the item fields. It is reached by Enter, by
// leaving the field, by a scan ended with Enter, and from the product search, which also brings
// the price level.
void TfrmVdDelivery::confirmarProduto(int PNI_NIVEL)
{
    if (edProduto->text().trimmed().isEmpty())
        return;
    Currency lida;
    bool composta = false;
    switch (m_venda.LerCodigo(edProduto->text(), lida, composta, true, PNI_NIVEL)) {
    // A refused code stays selected, so it can be corrected or typed over.
    case VendaDelivery::Codigo::Recusado:
        edProduto->selectAll();
        return;
    case VendaDelivery::Codigo::NaoEncontrado:
        edProduto->clear(); // a code of no product is typed again from the start
        return;
    // The composition has already dealt with the launch, so no quantity is asked and the fields
    // are made ready for the next product.
    case VendaDelivery::Codigo::Composto:
        limparItem();
        focarProduto();
        return;
    case VendaDelivery::Codigo::Carregado:
        break;
    }
    const TmdDelivery &d = m_venda.d;
    // A scale label carries its weight: the item goes in at once with it.
    const bool etiqueta = d.bEtiqueta;
    // A product sold by weight starts at 1 unless its label brought the weight: a label read as
    // 0.350 gives 0.350, the same product typed by its code gives 1. Other products take the
    // quantity read with the code.
    m_venda.rQtde = d.bPRO_BALANCA && !etiqueta ? Currency(1) : lida;
    // The typed text, possibly a bar code, gives way to the product's own code. eventFilter
    // compares the field with that code to avoid looking the same product up twice.
    edProduto->setText(QString::number(d.iPRO_CODIGO));
    // With a price level that has a description the two are joined, as in "Pizza/Grande"; without
    // one the product's description stands alone.
    lbDescricao->setText(d.sPNI_DESCRICAO.isEmpty() ? d.sPRO_DESCRICAO : d.sPRO_DESCRICAO.trimmed() + QLatin1Char('/') + d.sPNI_DESCRICAO);
    lbUnidade->setText(d.sPRO_UNIDADE);
    lbVlrUnitario->setText(m_venda.Valor(d.vPNI_VALOR));
    lbSubtotal->clear();
    // Otherwise the free observation of the previous item would go with this one.
    m_venda.d.sVIT_OBSERVACAO.clear();
    edQtde->setText(m_venda.TextoQtde());
    // The quantity takes the focus before the scale is read, so it is already there to be typed if
    // the reading fails. Moving it by code gives a focus reason that eventFilter does not take for
    // leaving the field.
    edQtde->setFocus();
    edQtde->selectAll();
    // A product sold by weight takes the scale's reading; a failed reading leaves 1 to be typed.
    Currency peso;
    // A successful reading is launched at once, without Enter. The text has to be written first,
    // because confirmarQtde reads the field and not rQtde.
    if (LancamentoTela::LerBalanca(d, RegrasDoCaminho(CaminhoLancamento::DeliveryTeclado), peso)) {
        m_venda.rQtde = peso;
        edQtde->setText(m_venda.TextoQtde());
        confirmarQtde();
        return;
    }
    if (etiqueta)
        confirmarQtde();
}

// Checks the quantity, launches the item and prepares the next one. Besides Enter it is called by
// confirmarProduto for a weight, and by eventFilter when the field is left.
void TfrmVdDelivery::confirmarQtde()
{
    // The empty description matters as much as the code: after limparItem the sale may still hold
    // the previous product, which must not be launched again.
    if (m_venda.d.iPRO_CODIGO <= 0 || lbDescricao->text().isEmpty()) {
        edProduto->setFocus();
        return;
    }
    Currency q;
    // An invalid quantity is cleared and typed again; the product stays loaded.
    if (!MDVenda->ValidarQtdeLancto(q, edQtde->text().trimmed())) {
        edQtde->clear();
        edQtde->setFocus();
        return;
    }
    m_venda.rQtde = q;
    // Worked out before the launch, while the price of this product is at hand: 3 at 4.50 give
    // 13.50.
    const Currency subtotal = Untfuncoes::ArredondarProduto({q, m_venda.d.vPNI_VALOR}, 2);
    switch (m_venda.LancarItem()) {
    case VendaDelivery::Lancamento::Recusado: // told; the quantity is typed again
        edQtde->setFocus();
        edQtde->selectAll();
        return;
    // Unlike a refusal, a failure gives the item up: the fields are emptied and the product is
    // typed again.
    case VendaDelivery::Lancamento::Falhou:
        limparItem();
        lbSubtotal->setText(QStringLiteral("0,00"));
        focarProduto();
        return;
    case VendaDelivery::Lancamento::Lancado:
        break;
    }
    limparItem();
    // Written after limparItem, which shows zero there. focarProduto does not touch this label, so
    // the last item's subtotal stays visible until another product is loaded.
    lbSubtotal->setText(m_venda.Valor(subtotal));
    focarProduto();
}

// Opens the list of orders in the given state and, with one chosen, carries on as if its number
// had been typed and confirmed.
void TfrmVdDelivery::abrirLista(QChar Situacao)
{
    const TelasDelivery &t = TelasDelivery::instancia();
    if (!t.ConsPedido) {
        TelasDelivery::indisponivel(QStringLiteral("Pedidos"));
        EntrarPedido();
        return;
    }
    QDate data;
    int numero = 0;
    // Only the number is used from here on; confirmarPedido finds the order's date and state again
    // by itself. Closing the list without a choice returns to order entry.
    if (t.ConsPedido(Situacao, data, numero, false, 0) && numero > 0) {
        edNumPedido->setText(QString::number(numero));
        confirmarPedido();
        return;
    }
    EntrarPedido();
}

// Picks the customer from a list instead of by phone, then runs the same step that Enter on the
// phone field does.
void TfrmVdDelivery::consultarCliente()
{
    TelasCliente::Consulta c;
    c.TipoVenda = tvDelivery;
    c.Tipo = u'S';
    c.Padrao = u'N';
    int codigo = 0;
    QString fone, documento;
    const TelasCliente &t = TelasCliente::instancia();
    // The hook is tested before it is called, and here its absence gives no message: the phone
    // just takes the focus, as it does when no customer is chosen.
    if (t.ConsultarCliente.preenchido() && t.ConsultarCliente(c, codigo, fone, documento) && codigo > 0) {
        m_venda.d.iCLI_CODIGO = codigo; // the phone step takes this customer without a search
        edFone->setText(fone);
        edFone->setFocus();
        confirmarFone();
        return;
    }
    edFone->setFocus();
}

// The click and F4 both end here. The checks run from the cheapest refusal on: a disabled button
// does nothing, an imported order and the store's setting are each told.
void TfrmVdDelivery::excluirItem()
{
    if (!btExcItem->isEnabled() || m_venda.PedidoImportado(QStringLiteral("Não é possível excluir itens de um pedido importado.")))
        return;
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_DELNAOPERMITIREXCITEM")).toUpper() == QLatin1String("S")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de ítem."));
        return;
    }
    QStringList excluidos;
    const bool excluiu = chamarOuAvisar(DialogosTecladoVenda::instancia().ExcItem, {true, QStringLiteral("A exclusão de itens")},
                                        m_venda.d.iVEN_CONTROLE, false, excluidos, m_venda.d.bSistemaECF)
                             .value_or(false);
    // The sale is told the outcome either way; with the deletion dialog not available that outcome
    // is false.
    m_venda.ItensExcluidos(excluiu);
    focarProduto();
}

// Opens the customer form from the order's customer and the phone in the field. Whether it was
// saved or cancelled, ClienteCadastrado is called, with the new code or with the current one.
void TfrmVdDelivery::dadosCliente()
{
    TmdDelivery &d = m_venda.d;
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = d.iCLI_CODIGO;
    c.Fone = edFone->text();
    c.TipoVenda = tvDelivery;
    const bool salvo =
        chamarOuAvisar(TelasCliente::instancia().CadastrarCliente, {true, QStringLiteral("O cadastro do cliente")}, c).value_or(false);
    (void)m_venda.ClienteCadastrado(salvo ? c.CLI_CODIGO : d.iCLI_CODIGO, salvo, c.DOI_CODIGO); // a refusal was told
    mostrar();
    focarProduto();
}

// The window outlives the order: after Finalizado it goes on to the next one, after Falhou it
// stays on the same. Only VoltarMenu closes it.
void TfrmVdDelivery::finalizar()
{
    if (!btFinalizar->isEnabled())
        return;
    switch (m_venda.Finalizar()) {
    case VendaDelivery::Final::Falhou:
        focarProduto();
        return;
    case VendaDelivery::Final::Finalizado:
        EntrarPedido();
        return;
    case VendaDelivery::Final::VoltarMenu:
        // Set before done, so that a reject arriving now does not ask PodeSair about an order
        // already settled.
        m_fechando = true;
        done(QDialog::Rejected);
        return;
    }
}

// A cancelled order makes way for the next one; when the sale does not cancel, launching goes on
// in the same order.
void TfrmVdDelivery::cancelar()
{
    if (!btCancelar->isEnabled())
        return;
    if (m_venda.Cancelar()) {
        EntrarPedido();
        return;
    }
    focarProduto();
}

// Carries out a key for the field that has the focus. True means that the key is used up and the
// field must not see it; false lets the field treat it as ordinary typing.
bool TfrmVdDelivery::tecla(QLineEdit *campo, int key, const QString &texto)
{
    const bool lancto = m_venda.d.bModoLancto;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (campo == edNumPedido)
            confirmarPedido();
        else if (campo == edFone)
            confirmarFone();
        else if (campo == edProduto)
            confirmarProduto();
        else
            confirmarQtde();
        return true;
    }
    // Esc goes back one step, depending on the field: the number closes the window, the phone
    // drops the customer, and the quantity drops the item being entered. The key is used up in
    // each case, so it does not reach the dialog.
    if (key == Qt::Key_Escape) {
        if (campo == edNumPedido) {
            reject();
        } else if (campo == edFone) {
            edFone->clear();
            // Forgets a customer chosen in consultarCliente, who would otherwise be taken for the
            // next phone without a search.
            m_venda.d.iCLI_CODIGO = 0;
            EntrarPedido();
        } else if (campo == edQtde) {
            limparItem();
            edProduto->setFocus();
        } else if (!m_venda.d.bVendaAberta) {
            EntrarPedido(); // nothing stored yet: the order is given up
        } else if (!m_venda.d.bAlterado && m_venda.d.sVEN_SITUACAO.trimmed().toUpper() == QLatin1String("A")) {
            EntrarPedido(); // a reopened order left as it was: given up, its lock let go
        }
        return true;
    }
    // F1 acts as F5, Ctrl+F4 as F2.
    if (key == Qt::Key_F1)
        key = Qt::Key_F5;
    // The three arrays run in parallel and must keep the same length. F5 is at index 3:
    // btFinalizar while launching, btExpedir in order entry. The null entries stand for F10 to
    // F12, which have no use in order entry.
    static const int fs[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9,
                             Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};
    QPushButton *const venda[] = {btConsProd, btConsLancto, btExcItem, btFinalizar, btCancelar, btImportar,
                                  btTxEntrega, btDadosCli, btUltPedido, btObsGeral, btCompor};
    QPushButton *const consulta[] = {btPedAberto, btPedCanc, btPedExp, btExpedir, btConsCli, btFechatoEntr, btTempo, btConsTempo,
                                     nullptr, nullptr, nullptr};
    for (int i = 0; i < 11; ++i)
        if (key == fs[i]) {
            QPushButton *b = lancto ? venda[i] : consulta[i];
            // A function key whose button is missing, disabled or hidden does nothing, but is
            // still used up.
            if (b && b->isEnabled() && b->isVisible())
                b->click();
            return true;
        }
    // The keys that are plain characters act as commands only while launching, where no product
    // code or quantity contains them. The space works from the product alone; in the quantity it
    // goes on to the field.
    if (lancto && (campo == edProduto || campo == edQtde)) {
        if (texto == QLatin1String("*") || key == Qt::Key_Asterisk) {
            btObsItem->click();
            return true;
        }
        if (texto == QLatin1String("+")) {
            btQtde->click();
            return true;
        }
        if (texto == QLatin1String(" ") && campo == edProduto) {
            if (btCombinar->isEnabled())
                btCombinar->click();
            return true;
        }
    }
    return false;
}

// Watches the four entry fields for focus changes and keys. The key checks run before tecla, so a
// key they hold back here has no effect at all.
bool TfrmVdDelivery::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the product or the quantity field by the mouse or Tab does what Enter does there:
    // the product is looked up, the quantity checked and the item launched. Leaving for a message
    // or another window (the checks' own dialogs) is no leaving; an emptied field has nothing to do.
    if (e->type() == QEvent::FocusOut && (o == edProduto || o == edQtde) && m_venda.d.bModoLancto) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        auto *campo = static_cast<QLineEdit *>(o);
        if ((motivo == Qt::MouseFocusReason || motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason)
            && !campo->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this, campo] {
                // The zero timer lets the change of focus and the click that caused it finish
                // first. By then the order may have been left, the field entered again or emptied,
                // so the conditions are checked once more.
                if (!m_venda.d.bModoLancto || campo->hasFocus() || campo->text().trimmed().isEmpty())
                    return;
                if (campo == edQtde)
                    confirmarQtde();
                else if (lbDescricao->text().isEmpty() || edProduto->text().trimmed() != QString::number(m_venda.d.iPRO_CODIGO))
                    confirmarProduto(); // a product shown already is not looked up again
            });
    }
    // The item observation follows the field: the launched items' observations from the product,
    // the free observation of the item being entered from the quantity (its only button).
    if (e->type() == QEvent::FocusIn && o == edQtde && m_venda.d.bModoLancto) {
        // Enabled even on an order without items, since the first item may get its observation
        // before it is launched.
        btObsItem->setProperty("Tag", 2);
        btObsItem->setEnabled(true);
    }
    if (e->type() == QEvent::FocusIn && o == edProduto && m_venda.d.bModoLancto) {
        btObsItem->setProperty("Tag", 1);
        // Puts btObsItem back under the normal rule, which the quantity field had overridden.
        ConfigurarBotoes();
        // Entering the product field from another field: the store may have the combined-product
        // dialog open by itself (always, or until the order has its first item).
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        // A return of the window or the closing of a popup does not count as entering; otherwise
        // closing the combined-product dialog could open it again.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && combinarAoEntrar())
            QTimer::singleShot(0, this, [this] {
                // Checked again when the timer fires, as the focus may have moved on in the
                // meantime.
                if (btCombinar->isEnabled() && edProduto->hasFocus())
                    btCombinar->click();
            });
        return QDialog::eventFilter(o, e);
    }
    if (e->type() == QEvent::KeyPress && o == edQtde && m_venda.d.bModoLancto) {
        // Returning true here holds the key back: a digit not authorised is not written, and Enter
        // on 0 or on a blank field does not reach confirmarQtde.
        auto *k = static_cast<QKeyEvent *>(e);
        // A weight typed by hand for a product sold by weight may need a supervisor (once per sale).
        if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9 && m_venda.d.bPRO_BALANCA
            && !DigitoQuantidadePermitido(RegrasDoCaminho(CaminhoLancamento::DeliveryTeclado), m_venda.d.iPRO_CODIGO))
            return true;
        // Enter moves on only with a positive quantity.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Currency::fromString(edQtde->text()) <= Currency())
            return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *campo = qobject_cast<QLineEdit *>(o);
        // Alt+G (Alt alone), in any field, opens the cash drawer.
        if (campo && Untfuncoes::Atalho(k, Qt::Key_G, Qt::AltModifier)) {
            Untfuncoes::AbrirGaveta(QStringLiteral("D"), false);
            return true;
        }
        if (campo && k->key() == Qt::Key_F4 && k->modifiers() == Qt::ControlModifier && tecla(campo, Qt::Key_F2, QString()))
            return true;
        // Only keys without Shift, Ctrl or Alt are taken as commands, so combinations keep their
        // usual meaning in the field.
        if (campo && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && tecla(campo, k->key(), k->text()))
            return true;
        // On many keyboard layouts + and * are typed with Shift and would fail the test above, so
        // they are let through by their text.
        if (campo && (k->text() == QLatin1String("+") || k->text() == QLatin1String("*")) && tecla(campo, k->key(), k->text()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Tells whether the combined-product dialog opens by itself on entering the product field. A limit
// of 1 or less rules it out, matching the button. T means at each entry, P only while the order
// has no item, and any other value not at all.
bool TfrmVdDelivery::combinarAoEntrar() const
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDMAX")).toInt() <= 1)
        return false;
    const QString quando = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBVDDELIVERY")).toUpper();
    if (quando == QLatin1String("T"))
        return true;
    const ClientDataSet &itens = MDVenda->cdsVendaItem;
    // An order not yet opened or a closed item data set counts as having no items; IsEmpty is
    // asked only of an active one.
    return quando == QLatin1String("P") && (!m_venda.d.bVendaAberta || !itens.Active() || itens.IsEmpty());
}

// Reached by Esc on the order number and by closing the window. With an open order the sale may
// refuse, and the window then stays; m_fechando skips that question when finalizar has already
// decided to close.
void TfrmVdDelivery::reject()
{
    if (!m_fechando && m_venda.d.bVendaAberta && !m_venda.PodeSair())
        return;
    QDialog::reject();
}
