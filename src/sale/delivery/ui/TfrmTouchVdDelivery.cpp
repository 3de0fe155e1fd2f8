/*
 * Runs one delivery order on a full-screen touch window. ExibirForm builds the VendaDelivery,
 * opens a new or stored order in it and shows a dialog that only refers to that sale. Tiles, the
 * code pad and digits typed on a keyboard meet in lancarProduto, which reads the product, settles
 * the quantity and launches the item. atualizarCupom then rebuilds the receipt and, through
 * MostrarPedido and ConfigurarBotoes, the labels and buttons. The deletion mode puts a panel of
 * marks in place of the products. finalizar, cancelar and sair end the dialog and set m_encerrado
 * before calling done.
 */
#include "sale/delivery/ui/TfrmTouchVdDelivery.h"

#include "sale/model/ProdutosTouch.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/ParteAtual.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_gaveta.h"
#include "production/balanca/TfrmBalanca.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/ComposicaoDelivery.h"
#include "sale/delivery/ui/TfrmHistDelivery.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TelasCliente.h"
#include "sale/model/TiposVenda.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The key this screen gives both the sale it builds and the cash drawer; the keyboard screen
// passes "D" in the same places.
const QString kTS = QStringLiteral("TS");

// True only when the whole text of the setting is S or s; an empty text or any other value counts
// as off.
bool configS(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).toUpper() == QLatin1String("S");
}

} // namespace

// The sale must outlive the dialog, which keeps a reference to it. The constructor only builds:
// ExibirForm loads the product groups, the customer texts and the receipt afterwards.
TfrmTouchVdDelivery::TfrmTouchVdDelivery(VendaDelivery &venda, QWidget *parent) : QDialog(parent), m_venda(venda)
{
    setObjectName(QStringLiteral("frmTouchVdDelivery"));
    setWindowTitle(QStringLiteral("Movimentação de Delivery"));
    setStyleSheet(QStringLiteral("QDialog#frmTouchVdDelivery { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // a digit typed on the screen opens the product-code box
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvDelivery, true, false, false);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    layout->addWidget(pnlTitulo);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->setSpacing(8);
    QWidget *pnlLayoutCupom = montarCupom();
    m_areas = new QStackedWidget(this);
    // The area refuses itself a code typed on its pad for a product of a special-function group.
    // While the pad is open the tiles are off, so a launch then is the pad's: a code path, whose
    // tax code is read with the product, before the scale and the quantity.
    m_area = new AreaProdutosTouch(m_areas, tvDelivery, [this](const QString &codigo, int nivel) {
        // The lambda reaches m_area through this instead of copying it, because the pointer is
        // still null while the lambda is being built.
        return lancarProduto(codigo, m_area->CodigoAberto(), nivel);
    });
    // Closing the pad from its own button must also release btLanctoCodigo, which is held down
    // while the pad is open. The dialog takes the focus so that digits reach keyPressEvent again.
    connect(m_area->btnFecharCodigo(), &QPushButton::clicked, this, [this] {
        m_area->AlternarCodigo();
        btLanctoCodigo->setDown(false);
        setFocus();
    });
    m_area->AoTocarFuncao([this](int funcao) {
        if (funcao != ProdutosTouch::kFuncaoCupomFidelidade) // the promotional-coupon category
            return;
        // The receipt is redrawn whatever CuponsCategoria did, as the coupons may have brought
        // items.
        m_venda.CuponsCategoria();
        atualizarCupom();
    });
    // The products are page 0 of the stack and the deletion panel, added below, page 1;
    // ativaModoExclusao switches by these numbers, so the two addWidget calls must keep their
    // order.
    m_areas->addWidget(m_area);
    const PecasTouchVenda::PainelExclusao e = PecasTouchVenda::painelExclusao(m_areas);
    // The panel acts through four callbacks: delete the marked items, mark or unmark them
    // together, change the mode, and reload the list. The marks are kept in cdsCupom, so the list
    // shows a change only after recarregar.
    PecasTouchVenda::ligarPainelExclusao(e, this, bSelectAll,
                                         {[this] {
                                              (void)m_venda.ExcluirMarcados(); // a refusal was told and the marks removed
                                              // The mode is left after a deletion and after a
                                              // refusal alike; leaving it refreshes the receipt,
                                              // so no other refresh is needed here.
                                              ativaModoExclusao(false);
                                          },
                                          [this](bool marcar) { MarcasExclusao::MarcarTodos(m_venda.cdsCupom, marcar); },
                                          [this](bool ativo) { ativaModoExclusao(ativo); }, [this] { m_cupom->recarregar(m_venda.cdsCupom); }});
    m_areas->addWidget(e.painel);
    // The store's touch layout: the receipt on its side, the categories placed beside the products.
    const int layoutVenda = MDVenda->GetLayoutVenda();
    // On either side the stretch of 1 goes to the product area, so spare width widens the tiles
    // and not the receipt.
    if (PecasTouchVenda::cupomDireita(layoutVenda)) {
        meio->addWidget(m_areas, 1);
        meio->addWidget(pnlLayoutCupom);
    } else {
        meio->addWidget(pnlLayoutCupom);
        meio->addWidget(m_areas, 1);
    }
    m_area->MontaLayout(layoutVenda);
    layout->addLayout(meio, 1);
    layout->addWidget(montarBotoes());
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);
}

TfrmTouchVdDelivery::~TfrmTouchVdDelivery() = default;

// Builds the receipt side from top to bottom: customer, item list with the quantity buttons,
// totals. The value labels start empty and are filled by MostrarPedido; the list stays empty until
// atualizarCupom loads the model.
QWidget *TfrmTouchVdDelivery::montarCupom()
{
    QVBoxLayout *v = nullptr;
    auto *pnl = PecasTouchVenda::painelCupom(this, v);
    auto *cli = new QGridLayout;
    cli->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Telefone"), nullptr, 9, false), 0, 0);
    lblFone = PecasTouchVenda::rotulo(pnl, QString(), "lblFone", 12, true);
    cli->addWidget(lblFone, 0, 1);
    lblNome = PecasTouchVenda::rotulo(pnl, QString(), "lblNome", 12, true);
    cli->addWidget(lblNome, 1, 0, 1, 2);
    lblEndereco = PecasTouchVenda::rotulo(pnl, QString(), "lblEndereco", 10, false);
    cli->addWidget(lblEndereco, 2, 0, 1, 2);
    lblEndereco2 = PecasTouchVenda::rotulo(pnl, QString(), "lblEndereco2", 10, false);
    cli->addWidget(lblEndereco2, 3, 0, 1, 2);
    cli->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("CPF/CNPJ"), nullptr, 9, false), 4, 0);
    lblCPFCNPJ = PecasTouchVenda::rotulo(pnl, QString(), "lblCPFCNPJ", 10, false);
    cli->addWidget(lblCPFCNPJ, 4, 1);
    cli->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Último Pedido"), nullptr, 9, false), 5, 0);
    lblDtUltPedido = PecasTouchVenda::rotulo(pnl, QString(), "lblDtUltPedido", 10, false);
    cli->addWidget(lblDtUltPedido, 5, 1);
    cli->setColumnStretch(1, 1);
    v->addLayout(cli);

    // The model has to exist before listaItens, which receives it for the list it builds. It is
    // also what the deletion mode and each reload work on.
    m_cupom = new PecasTouchVenda::ModeloCupom(this);
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnl, v, m_cupom, "btnMenos", "btnMais");
    dbcgCupom = l.lista;
    lblQtde = l.lblQtde;
    // Adds one line with the legend on the left and the value on the right, and returns the value
    // label so that it can be kept in its field.
    auto linha = [&](const QString &legenda, const char *nome, int tamanho) {
        auto *h = new QHBoxLayout;
        h->addWidget(PecasTouchVenda::rotulo(pnl, legenda, nullptr, 10, true));
        auto *l = PecasTouchVenda::rotulo(pnl, QString(), nome, tamanho, true);
        h->addWidget(l, 1, Qt::AlignRight);
        v->addLayout(h);
        return l;
    };
    lblNumPedido = linha(QStringLiteral("Controle:"), "lblNumPedido", 12);
    lbVlrTaxaEntrega = linha(QStringLiteral("Taxa de Entrega:"), "lbVlrTaxaEntrega", 12);
    lbVlrTotal = linha(QStringLiteral("Valor Total:"), "lbVlrTotal", 14);
    lbVlrTotal->setStyleSheet(QStringLiteral("color: #0B5D1E;"));

    // The quantity is changed before any product is chosen: lancarProduto hands rQtde to
    // QtdeLancto at the next launch.
    connect(l.menos, &QPushButton::clicked, this, [this] {
        m_venda.MenosUm();
        mostrarQtde();
    });
    connect(l.mais, &QPushButton::clicked, this, [this] {
        m_venda.MaisUm();
        mostrarQtde();
    });
    connect(l.qtde, &QPushButton::clicked, this, [this] {
        // The dialog works on a copy. With rQtde at 1, typing 3 and cancelling leaves 1; a dialog
        // that is not available gives no value and counts as cancelled.
        Currency q = m_venda.rQtde;
        if (chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, int(tvDelivery), q,
                           QString(), QString(), true)
                .value_or(false)) {
            m_venda.rQtde = q;
            mostrarQtde();
        }
    });
    // Outside the deletion mode a tap on an item changes nothing; on an empty receipt it tells
    // that there is nothing to delete.
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (m_venda.CupomVazio()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe item para exclusão."));
            return;
        }
        if (!m_modoExclusao || !i.isValid())
            return;
        // A mark belongs to the item's number and not to its row, so the tapped row is first
        // translated by the model.
        MarcasExclusao::Alternar(m_venda.cdsCupom, m_cupom->linha(i.row()).numero);
        m_cupom->recarregar(m_venda.cdsCupom);
    });
    return pnl;
}

// Creates the buttons, places them and connects them. The handlers that open a dialog mostly end
// in voltarLancamento, since otherwise the next digit typed would not reach the pad or
// keyPressEvent.
QWidget *TfrmTouchVdDelivery::montarBotoes()
{
    QGridLayout *g = nullptr;
    QWidget *pnl = PecasTouchVenda::barraBotoes(this, g);
    auto novo = [this](const QString &texto, const char *nome) { return PecasTouchVenda::botaoBarra(this, texto, nome, 42); };
    btConsLancto = novo(QStringLiteral("Consultar Lançamento"), "btConsLancto");
    btLanctoCodigo = novo(QStringLiteral("Lançamento por Código"), "btLanctoCodigo");
    btDadosCli = novo(QStringLiteral("Dados Cliente"), "btDadosCli");
    btHistorico = novo(QStringLiteral("Histórico Cliente"), "btHistorico");
    btCancelar = novo(QStringLiteral("Cancelar"), "btCancelar");
    btExcluir = novo(QStringLiteral("Excluir Item"), "btExcluir");
    btCombinar = novo(QStringLiteral("Produto Combinado"), "btCombinar");
    btPreVenda = novo(QStringLiteral("Pré-Venda"), "btPreVenda");
    btTxEntrega = novo(QStringLiteral("Taxa Entrega"), "btTxEntrega");
    btObsGeral = novo(QStringLiteral("Observação Pedido"), "btObsGeral");
    btObservacao = novo(QStringLiteral("Observação"), "btObservacao");
    btCompor = novo(QStringLiteral("Compor Produto"), "btCompor");
    btFinalizar = novo(QStringLiteral("Finalizar Venda"), "btFinalizar");
    btSair = novo(QStringLiteral("Sair"), "btSair");
    btnInformacoes = novo(QStringLiteral("Informações"), "btnInformacoes");
    // The place in this table is the place on the bar: btFinalizar, fifth in the third list, goes
    // to row 2, column 4. A button made by novo but not listed here would get no cell.
    const QList<QPushButton *> linhas[] = {{btConsLancto, btLanctoCodigo, btDadosCli, btHistorico, btCancelar},
                                           {btExcluir, btCombinar, btPreVenda, btTxEntrega, btObsGeral},
                                           {btObservacao, btCompor, btnInformacoes, btSair, btFinalizar}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < linhas[l].size(); ++c)
            g->addWidget(linhas[l][c], l, c);

    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             m_venda.d.iVEN_CONTROLE);
        voltarLancamento();
    });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        // The button is drawn pressed or released after the answer of AlternarCodigo. With the pad
        // closed the dialog takes the focus, so that a typed digit opens the product-code box.
        btLanctoCodigo->setDown(m_area->AlternarCodigo());
        if (!m_area->CodigoAberto())
            setFocus();
    });
    connect(btDadosCli, &QPushButton::clicked, this, [this] { dadosCliente(); });
    connect(btHistorico, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        // The history opens on any order; copying its items into an imported one is refused there.
        if (TfrmTouchHistDelivery::ExibirForm(m_venda, m_venda.d.iCLI_CODIGO, lblFone->text(), QString(), true))
            atualizarCupom();
        // Also needed when the history answers false, as the receipt, which refreshes the buttons
        // too, is not redrawn then.
        ConfigurarBotoes();
        voltarLancamento();
    });
    connect(btCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] {
        // An imported order is refused before the setting is looked at, so the operator gets the
        // message about the order even where deletion is turned off. The setting is a negative
        // one: S forbids deleting.
        if (m_venda.PedidoImportado(QStringLiteral("Não é possível excluir itens de um pedido importado.")))
            return;
        if (configS("CFG_DELNAOPERMITIREXCITEM")) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de ítem."));
            return;
        }
        ativaModoExclusao(true);
    });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        (void)ComposicaoDelivery::Combinar(m_venda); // a refusal was told
        // Redrawn after a refusal too, so that the list shows what the order holds at whatever
        // point the dialog stopped.
        atualizarCupom();
        voltarLancamento();
    });
    connect(btCompor, &QPushButton::clicked, this, [this] {
        (void)ComposicaoDelivery::Compor(m_venda, 0); // a refusal was told
        atualizarCupom();
        voltarLancamento();
    });
    connect(btPreVenda, &QPushButton::clicked, this, [this] {
        (void)m_venda.ImportarPreVenda(); // a refusal was told
        atualizarCupom();
        voltarLancamento();
    });
    connect(btTxEntrega, &QPushButton::clicked, this, [this] {
        // The fee changes the totals but adds no item, so the labels are refreshed without
        // rebuilding the list.
        if (m_venda.AlterarTaxa())
            MostrarPedido();
        voltarLancamento();
    });
    connect(btObsGeral, &QPushButton::clicked, this, [this] {
        (void)m_venda.ObservacaoPedido();
        ConfigurarBotoes();
        voltarLancamento();
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        // The observation menu works on the items of cdsCupom, so it is not opened without one. It
        // receives the address of the live data, and the receipt is rebuilt afterwards.
        if (m_venda.CupomVazio()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há itens lançados."));
            return;
        }
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().MenuObservacao, {true, QStringLiteral("A observação")}, &m_venda.cdsCupom);
        atualizarCupom();
        voltarLancamento();
    });
    connect(btnInformacoes, &QPushButton::clicked, this, [this] {
        // The flag, the product area and the button's colour change together; an empty style sheet
        // gives the button its normal look back.
        bProdInfo = !bProdInfo;
        m_area->MarcarInfo(bProdInfo);
        btnInformacoes->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btSair, &QPushButton::clicked, this, [this] { sair(); });
    return pnl;
}

// For callers that have no use for the return to the menu: the flag is received in a local and
// dropped.
bool TfrmTouchVdDelivery::ExibirForm(const QDate &DataPedido, int CodigoPedido, int CodigoCliente, QChar cEstado_Pedido)
{
    bool volta = false;
    return ExibirForm(DataPedido, CodigoPedido, CodigoCliente, cEstado_Pedido, volta);
}

bool TfrmTouchVdDelivery::ExibirForm(const QDate &DataPedido, int CodigoPedido, int CodigoCliente, QChar cEstado_Pedido,
                                     bool &pb_VoltMenu)
{
    // Set first, so that the early ways out below leave the caller with a defined value.
    pb_VoltMenu = false;
    VendaDelivery venda(kTS);
    bool resultado = false;
    // Each return below goes through fim, which releases the delivery data module. resultado is
    // captured by reference, so fim gives the value it has at that moment.
    const auto fim = [&] {
        TmdDelivery::liberar();
        return resultado;
    };
    // The composition dialogs are plugged in before the order is opened, so that they are in place
    // for its first product. Both hooks refer to the local venda and are valid only while this
    // call runs.
    venda.d.ComporAutomatico = [&venda](int produto) { return ComposicaoDelivery::ComporSeAutomatico(venda, produto); };
    venda.d.ComporPasso = [&venda](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoDelivery::ComporNoPasso(venda, produto, obrigatorio, principal, qtde);
    };
    // State E skips the printer check. With any other state, a new order included, a failed check
    // ends the call before an order is created or reopened.
    if (cEstado_Pedido != QLatin1Char('E') && !venda.ValidarImpressora())
        return fim();
    bool lancarCupons = false;
    if (CodigoPedido == 0) {
        if (!venda.NovoPedido(CodigoCliente))
            return fim();
        // Only remembered here: the coupons are launched once the window exists to show them.
        lancarCupons = venda.FidelidadeEntrada();
    } else {
        // Recusada gives false and Encerrada true, both without showing the window; only Editar
        // goes on to it.
        switch (venda.ReabrirPedido(DataPedido, CodigoPedido, cEstado_Pedido)) {
        case VendaDelivery::Reabertura::Recusada:
            return fim();
        case VendaDelivery::Reabertura::Encerrada:
            resultado = true;
            return fim();
        case VendaDelivery::Reabertura::Editar:
            break;
        }
    }
    {
        // The inner block destroys the window before the sale it refers to is released below.
        TfrmTouchVdDelivery frm(venda);
        frm.setWindowState(Qt::WindowFullScreen);
        frm.m_area->CarregarGrupos();
        frm.MostrarPedido();
        frm.atualizarCupom();
        // The coupons typed as the order started bring their products once the screen shows.
        if (lancarCupons)
            QTimer::singleShot(500, &frm, [&frm] {
                // The window is the timer's context object: closed within the 500 ms, it takes the
                // pending call with it, and the lambda does not run on a destroyed frm.
                frm.m_venda.LancarCupons();
                frm.atualizarCupom();
            });
        // Accepted comes from finishing and from cancelling. Leaving, or being sent back to the
        // menu, gives Rejected, and only then is the sale released with Liberar below.
        resultado = frm.exec() == QDialog::Accepted;
        pb_VoltMenu = venda.ub_VoltMenu;
    }
    if (!resultado)
        venda.Liberar();
    // The coupons typed for this order and not launched are not kept for the next one.
    if (ProgramaFidelidadeAtivo(*MDStore))
        (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().LimparCupons, {true, QStringLiteral("O lançamento dos cupons promocionais")});
    return fim();
}

// Copies the sale's texts and totals to the labels, then refreshes the quantity and the buttons.
// The item list is not touched; for that, call atualizarCupom, which ends here.
void TfrmTouchVdDelivery::MostrarPedido()
{
    const VendaDelivery::Cliente c = m_venda.TextosCliente();
    lblFone->setText(c.Fone);
    lblNome->setText(c.Nome);
    lblEndereco->setText(c.Endereco);
    lblEndereco2->setText(c.Endereco2);
    lblCPFCNPJ->setText(c.Documento);
    lblDtUltPedido->setText(c.UltimoPedido);
    lblNumPedido->setText(QString::number(m_venda.d.iVDE_NUMPEDIDO));
    lbVlrTotal->setText(m_venda.Valor(m_venda.d.vTotBruto));
    lbVlrTaxaEntrega->setText(m_venda.Valor(m_venda.d.vVDE_VLRTXENTR));
    mostrarQtde();
    ConfigurarBotoes();
}

void TfrmTouchVdDelivery::mostrarQtde()
{
    lblQtde->setText(m_venda.TextoQtde());
}

void TfrmTouchVdDelivery::ConfigurarBotoes()
{
    // atualizarCupom reaches this method in the deletion mode too; without this return it would
    // turn on buttons that ativaModoExclusao has turned off.
    if (m_modoExclusao)
        return;
    const TmdDelivery &d = m_venda.d;
    const bool itens = !m_venda.CupomVazio();
    // An order just opened has a total of 0.00, so deleting, observing and finishing stay off
    // until an item with a value is in.
    const bool aberta = d.vTotBruto > Currency() && d.bVendaAberta;
    for (QPushButton *b : {btConsLancto, btExcluir, btObservacao, btFinalizar})
        b->setEnabled(aberta && itens);
    btCompor->setEnabled(configS("CFG_COMPORPRODUTO"));
    // An empty or non-numeric setting converts to 0 and turns the button off, as 1 does; from 2
    // products on there is something to combine.
    btCombinar->setEnabled(MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDMAX")).toInt() > 1);
    btPreVenda->setEnabled(configS("CFG_BALPREVENDA"));
    btCancelar->setEnabled(d.bVendaAberta);
    // These do not depend on the order. Setting them here also restores them after the deletion
    // mode.
    for (QPushButton *b : {btTxEntrega, btObsGeral, btHistorico, btDadosCli, btLanctoCodigo, btSair})
        b->setEnabled(true);
}

// The order of steps matters: the sale rebuilds cdsCupom, the model learns the mode, and only then
// does it reload from that data. The last item is scrolled into view, except in the deletion mode,
// where the list would jump away from the items being marked.
void TfrmTouchVdDelivery::atualizarCupom()
{
    m_venda.AtualizarCupom();
    m_cupom->modoExclusao = m_modoExclusao;
    m_cupom->recarregar(m_venda.cdsCupom);
    if (m_cupom->rowCount() > 0 && !m_modoExclusao)
        dbcgCupom->scrollToBottom();
    MostrarPedido();
}

// The focus decides where typed digits go: into the pad's field while the pad is open, otherwise
// to keyPressEvent of the dialog.
void TfrmTouchVdDelivery::voltarLancamento()
{
    if (m_area->CodigoAberto())
        m_area->edCodigo()->setFocus();
    else
        setFocus();
}

// The product of the code or tile, its quantity from a scale label or asked for a product sold in
// fractions, then the launch; the order is opened by its first item.
bool TfrmTouchVdDelivery::lancarProduto(const QString &codigo, bool digitado, int nivel)
{
    // Nothing is launched while items are being marked, or the list would change under the marks.
    if (m_modoExclusao)
        return false;
    Currency lida;
    bool composta = false;
    // The "Enter" pad looks up with the keyboard sub-product dialog, a tile or typed digits with
    // the touch one.
    const QString entrada = digitado && m_area->CodigoAberto() ? QStringLiteral("N") : QString();
    // Only Carregado goes on to the quantity. With Composto the composition has dealt with the
    // launch, and composta tells whether something went in; the other two answers end with nothing
    // launched.
    switch (m_venda.LerCodigo(codigo, lida, composta, digitado, nivel, entrada)) {
    case VendaDelivery::Codigo::Recusado:
    case VendaDelivery::Codigo::NaoEncontrado:
        return false;
    case VendaDelivery::Codigo::Composto:
        atualizarCupom();
        return composta;
    case VendaDelivery::Codigo::Carregado:
        break;
    }
    const TmdDelivery &d = m_venda.d;
    // Settles rQtde from the quantity read with the code, the scale label or the weighing screen.
    // A false answer gives the launch up before anything is stored.
    if (!PecasTouchVenda::QtdeLancto(m_venda.rQtde, lida, d.bEtiqueta, d.bPRO_BALANCA, d.bPRO_QTDEFRACIONADA, int(tvDelivery), d.sPRO_DESCRICAO,
                                     d.sPRO_UNIDADE, &TfrmBalanca::PesarProduto, true))
        return false;
    mostrarQtde();
    const bool lancou = m_venda.LancarProduto();
    // Refreshed even when the launch fails, as the attempt may already have opened the order.
    atualizarCupom();
    return lancou;
}

void TfrmTouchVdDelivery::ativaModoExclusao(bool ativar)
{
    // The flag is set before anything is refreshed, because ConfigurarBotoes tests it: still true
    // on the way out, it would leave the buttons as the loop below sets them.
    m_modoExclusao = ativar;
    bSelectAll = false;
    m_areas->setCurrentIndex(ativar ? 1 : 0);
    // On leaving, the loop turns the whole list on and atualizarCupom then turns off what the
    // order does not allow, such as btFinalizar on an empty receipt.
    for (QPushButton *b : {btConsLancto, btLanctoCodigo, btExcluir, btCancelar, btDadosCli, btHistorico, btCombinar, btPreVenda,
                           btCompor, btObservacao, btTxEntrega, btObsGeral, btFinalizar, btSair})
        b->setEnabled(!ativar);
    m_cupom->modoExclusao = ativar;
    if (!ativar) {
        atualizarCupom(); // the buttons follow the order again
        return;
    }
    m_cupom->recarregar(m_venda.cdsCupom);
}

void TfrmTouchVdDelivery::dadosCliente()
{
    MDVenda->VO.Limpar();
    TmdDelivery &d = m_venda.d;
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = d.iCLI_CODIGO;
    c.Fone = d.Cliente.CLI_FONE;
    c.TipoVenda = tvDelivery;
    // The form starts from the present customer and writes the saved codes back into c. With
    // customer 12 on the order and 40 saved, 40 is passed on; cancelled, it is 12 again with salvo
    // false.
    const bool salvo =
        chamarOuAvisar(TelasCliente::instancia().CadastrarCliente, {true, QStringLiteral("O cadastro do cliente")}, c).value_or(false);
    (void)m_venda.ClienteCadastrado(salvo ? c.CLI_CODIGO : d.iCLI_CODIGO, salvo, c.DOI_CODIGO); // a refusal was told
    MostrarPedido();
    voltarLancamento();
}

void TfrmTouchVdDelivery::finalizar()
{
    // Falhou keeps the window open on the same order. The other two close it, and the dialog
    // result tells them apart: Accepted makes ExibirForm return true, Rejected false.
    switch (m_venda.Finalizar()) {
    case VendaDelivery::Final::Falhou:
        atualizarCupom();
        voltarLancamento();
        return;
    case VendaDelivery::Final::Finalizado:
        m_encerrado = true;
        done(QDialog::Accepted);
        return;
    case VendaDelivery::Final::VoltarMenu:
        m_encerrado = true;
        done(QDialog::Rejected);
        return;
    }
}

void TfrmTouchVdDelivery::cancelar()
{
    if (!m_venda.Cancelar()) {
        voltarLancamento();
        return;
    }
    // A cancelled order ends as Accepted, like a finished one, so ExibirForm returns true and does
    // not call Liberar.
    m_encerrado = true;
    done(QDialog::Accepted);
}

void TfrmTouchVdDelivery::sair()
{
    // The coupon question comes second and is asked only when the sale allows leaving.
    if (!m_venda.PodeSair() || m_venda.FicarPorCupons())
        return;
    m_encerrado = true;
    done(QDialog::Rejected);
}

// Called by closeEvent and whenever Qt rejects the dialog. With m_encerrado set the ending is
// already decided and passes; otherwise a changed open order keeps the window, and anything else
// leaves by the same checks as "Sair".
void TfrmTouchVdDelivery::reject()
{
    if (m_encerrado) {
        QDialog::reject();
        return;
    }
    if (m_venda.d.bVendaAberta && m_venda.d.bAlterado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
        voltarLancamento();
        return;
    }
    sair();
}

void TfrmTouchVdDelivery::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps Qt from hiding the window on its own; reject decides, and may leave
    // it open.
    e->ignore();
    reject();
}

void TfrmTouchVdDelivery::keyPressEvent(QKeyEvent *e)
{
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(kTS, false);
        return;
    }
    // The keypad modifier is left out of the mask on purpose of the test below: digits of the
    // numeric keypad have the same key codes and count as well.
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (semModificador && !m_modoExclusao && !m_area->CodigoAberto() && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
        if (m_venda.PedidoImportado())
            return;
        // The digit that opened the box is not lost: typing 7 starts the dialog with "7", and
        // codigo comes back with the whole code.
        QString codigo = e->text();
        MDInput->BloquearTecladoMouse();
        const bool dado = chamarOuAvisar(DialogosTouchVenda::instancia().CodigoBarras, {true, QStringLiteral("O código do produto")}, codigo)
                              .value_or(false);
        // Unlocked before the answer is looked at, so a cancelled dialog releases the keyboard and
        // mouse too.
        MDInput->DesbloquearTecladoMouse();
        if (dado && !codigo.trimmed().isEmpty())
            (void)lancarProduto(codigo.trimmed(), true); // a refusal was told
        return;
    }
    // Swallowed here because QDialog::keyPressEvent would turn Esc into reject.
    if (e->key() == Qt::Key_Escape)
        return; // the order is left by "Sair"
    QDialog::keyPressEvent(e);
}
