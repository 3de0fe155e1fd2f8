/*
 * Builds a modal window for one sale and refills it in place as the user pages. The constructor
 * lays out the widgets and settles what stays hidden from the listing's mode and cancellation
 * filters, then calls Consultar, which reads the listing's current row, looks up items and
 * payments by store, date and control number, and writes each label and grid. The listing is held
 * by reference and shared: the arrows move its own current row before calling Consultar again. Its
 * mode and filters must stay the same while the window is open, because the layout is not rebuilt.
 */
#include "reports/ui/TfrmDetalheVenda.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "reports/ui/TfrmFatVenda.h"
#include "kit/Untfuncoes_tela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using Modo = VendasModo::Modo;

namespace {

// Gives the start of the header line, while tituloDetalhe words the window title separately.
// Neither switch has a default, so a value outside the five modes falls through to an empty
// string.
QString nomeModo(Modo m)
{
    switch (m) {
    case Modo::Balcao: return QStringLiteral("Venda Balcão");
    case Modo::Delivery: return QStringLiteral("Venda Delivery");
    case Modo::Mesa: return QStringLiteral("Venda Mesa");
    case Modo::Cartao: return QStringLiteral("Venda Cartão");
    case Modo::Manual: return QStringLiteral("NF. Manual");
    }
    return {};
}

QString tituloDetalhe(Modo m)
{
    switch (m) {
    case Modo::Balcao: return QStringLiteral("Detalhes da Venda balcão");
    case Modo::Delivery: return QStringLiteral("Detalhes da Venda Delivery");
    case Modo::Mesa: return QStringLiteral("Detalhes da Venda Mesa");
    case Modo::Cartao: return QStringLiteral("Detalhes da Venda Cartão");
    case Modo::Manual: return QStringLiteral("Detalhes NF. manual");
    }
    return {};
}

// Formats the amounts in the totals panel with one mask. The grids do not use it: they format
// money through TextoGrade with the 'm' code.
QString moedaDetalhe(Currency c)
{
    return c.format(QStringLiteral("###,###,##0.00"));
}

// Adds a caption in column 0 and its value in column 1 of the given row, and returns only the
// value label. The caption's pointer is kept in the value's "legenda" property so mostrar and the
// constructor can reach it later. Both labels belong to pai, so the property owns nothing.
QLabel *valorDetalhe(QWidget *pai, QGridLayout *g, int linha, const QString &legenda, const QString &nome)
{
    auto *cap = new QLabel(legenda, pai);
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    g->addWidget(cap, linha, 0);
    g->addWidget(l, linha, 1);
    l->setProperty("legenda", QVariant::fromValue<QObject *>(cap));
    return l;
}

// A value and its caption, shown or hidden together.
void mostrar(QLabel *l, bool visivel)
{
    // A label made without valorDetalhe, such as lblExtras, has no "legenda" property. The cast
    // then gives null and only the label itself changes.
    l->setVisible(visivel);
    if (auto *c = qobject_cast<QLabel *>(l->property("legenda").value<QObject *>()))
        c->setVisible(visivel);
}

} // namespace

// The listing must outlive the dialog, since m_lista is a reference read on each page turn. It
// also needs a current row beforehand, because the constructor ends by loading it.
TfrmDetalheVenda::TfrmDetalheVenda(TfrmFatVenda &listagem, QWidget *parent) : QDialog(parent), m_lista(listagem)
{
    const Modo m = listagem.modo();
    setObjectName(QStringLiteral("frmDetalheVenda"));
    setWindowTitle(tituloDetalhe(m));
    resize(760, 560);
    auto *v = new QVBoxLayout(this);
    lblCabecalho = new QLabel(this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    lblCabecalho->setStyleSheet(QStringLiteral("font-weight: bold;"));
    v->addWidget(lblCabecalho);
    lblJuncao = new QLabel(this);
    lblJuncao->setObjectName(QStringLiteral("lblJuncao"));
    v->addWidget(lblJuncao);
    lblItens = new QLabel(this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    v->addWidget(lblItens);
    gridConsulta = new QTableWidget(this);
    gridConsulta->setObjectName(QStringLiteral("gridConsulta"));
    gridConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridConsulta->verticalHeader()->hide();
    // The items grid takes a stretch of 2 against 1 for the totals panel, so extra height goes to
    // the items first.
    v->addWidget(gridConsulta, 2);

    m_totais = new QWidget(this);
    auto *h = new QHBoxLayout(m_totais);
    gridFinal = new QTableWidget(m_totais);
    gridFinal->setObjectName(QStringLiteral("gridFinal"));
    gridFinal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridFinal->verticalHeader()->hide();
    h->addWidget(gridFinal, 1);
    auto *tot = new QWidget(m_totais);
    auto *g = new QGridLayout(tot);
    // Row counter of the totals grid. Each line takes the next row through l++, so the order of
    // these calls is the order on screen and a new line can be inserted without renumbering the
    // rest.
    int l = 0;
    lblTotalProduto = valorDetalhe(tot, g, l++, m == Modo::Cartao ? QStringLiteral("Total Produto =") : QStringLiteral("Total de Produto ="),
                                   QStringLiteral("lblTotalProduto"));
    // One label spans both columns and holds the mode's surcharges as several lines of text, so
    // modes with one, three or six of them share the same layout.
    lblExtras = new QLabel(tot);
    lblExtras->setObjectName(QStringLiteral("lblExtras"));
    g->addWidget(lblExtras, l++, 0, 1, 2);
    lblDesconto = valorDetalhe(tot, g, l++, QStringLiteral("Desconto -"), QStringLiteral("lblDesconto"));
    lblTotalPagar = valorDetalhe(tot, g, l++, QStringLiteral("Total a Pagar ="), QStringLiteral("lblTotalPagar"));
    lblCredito = valorDetalhe(tot, g, l++, QStringLiteral("Crédito -"), QStringLiteral("lblCredito"));
    lblTotalPago = valorDetalhe(tot, g, l++, QStringLiteral("Total Pago ="), QStringLiteral("lblTotalPago"));
    // The row is not advanced here because the next statement needs it again to fetch the caption
    // just placed in column 0. That caption is kept in lblTrocoLegenda, since its wording depends
    // on the sale and Consultar rewrites it.
    lblTroco = valorDetalhe(tot, g, l, QString(), QStringLiteral("lblTroco"));
    lblTrocoLegenda = qobject_cast<QLabel *>(g->itemAtPosition(l++, 0)->widget());
    lblTrocoLegenda->setObjectName(QStringLiteral("lblTrocoLegenda"));
    lblNumero = valorDetalhe(tot, g, l++, QStringLiteral("Número"), QStringLiteral("lblNumero"));
    // The delivery's tip is no part of the amount due: it stands alone, after the change.
    if (m == Modo::Delivery)
        lblGorjeta = valorDetalhe(tot, g, l++, QStringLiteral("Gorjeta ="), QStringLiteral("lblGorjeta"));
    lblTransf = valorDetalhe(tot, g, l++, QStringLiteral("Transf C Cliente ="), QStringLiteral("lblTransf"));
    lblCliente = valorDetalhe(tot, g, l++, QStringLiteral("Cliente"), QStringLiteral("lblCliente"));
    h->addWidget(tot);
    v->addWidget(m_totais, 1);
    // With this setting on, the transfer and customer lines are hidden together with their
    // captions. Consultar still fills them but never shows them again.
    const bool homologacao = MDConfigFiscal(ModuloAtual()).gb_SISTHMLG;
    for (QLabel *x : {lblTransf, lblCliente})
        mostrar(x, !homologacao);
    // Consultar fills the credit only for Mesa, so the other modes drop the line.
    if (m != Modo::Mesa)
        mostrar(lblCredito, false);

    auto *rodape = new QHBoxLayout;
    // The object names differ from the members: a lookup by name finds these two as btnUp and
    // btnDown.
    btnAnterior = new QPushButton(QStringLiteral("<"), this);
    btnAnterior->setObjectName(QStringLiteral("btnUp"));
    btnProximo = new QPushButton(QStringLiteral(">"), this);
    btnProximo->setObjectName(QStringLiteral("btnDown"));
    rodape->addWidget(btnAnterior);
    rodape->addWidget(btnProximo);
    rodape->addStretch();
    // The key in the caption is plain text and sets no shortcut; key presses go through
    // keyPressEvent.
    auto *fechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    fechar->setObjectName(QStringLiteral("btnSair"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    rodape->addWidget(fechar);
    v->addLayout(rodape);
    auto *status = new QLabel(QStringLiteral("F12 - Menu Fiscal"), this);
    status->setAlignment(Qt::AlignRight);
    v->addWidget(status);

    // At row 0 the button does nothing. The move is made on the listing itself, so its current row
    // stays on the last sale viewed after the window closes.
    connect(btnAnterior, &QPushButton::clicked, this, [this] {
        if (m_lista.linhaAtual() > 0) {
            m_lista.definirLinhaAtual(m_lista.linhaAtual() - 1);
            Consultar();
        }
    });
    connect(btnProximo, &QPushButton::clicked, this, [this] {
        // Stops at the last row: with 5 records and row 4 current, 4 + 1 < 5 is false and nothing
        // reloads.
        if (m_lista.linhaAtual() + 1 < m_lista.resultado().registros()) {
            m_lista.definirLinhaAtual(m_lista.linhaAtual() + 1);
            Consultar();
        }
    });

    // Layout by the listing's filters, set once.
    const bool cancelada = listagem.cancelada();
    // The fixed start of the header, for example "Venda Mesa - CANCELADA", is stored as a property
    // because Consultar replaces the label's whole text for each sale. It has to be set before the
    // first Consultar call below.
    lblCabecalho->setProperty("modo", nomeModo(m) + (cancelada ? QStringLiteral(" - CANCELADA") : QString()));
    // Moment 'A' selects the text for items cancelled before production; any other moment of a
    // cancelled listing reads as after it.
    lblItens->setText(!cancelada ? QStringLiteral("Itens da Venda")
                      : listagem.momento() == QLatin1Char('A')
                          ? QStringLiteral("Itens cancelados antes de enviar para produção")
                          : (m == Modo::Balcao ? QStringLiteral("Itens cancelados depois enviar para produção")
                                               : QStringLiteral("Itens cancelados depois de enviar para produção")));
    // The payments and totals hide when the items alone tell what was cancelled.
    const bool soItens = cancelada && (listagem.momento() == QLatin1Char('A') || m == Modo::Delivery || m == Modo::Mesa || m == Modo::Cartao);
    // A cancelled Balcao or Manual listing with a moment other than 'A' does not enter here and
    // keeps its payments and totals. The null test in the loop is needed because lblGorjeta exists
    // only for Delivery.
    if (soItens) {
        gridFinal->hide();
        for (QLabel *x : {lblDesconto, lblTotalPagar, lblCredito, lblTotalPago, lblTroco, lblNumero, lblTransf, lblCliente, lblExtras, lblGorjeta})
            if (x)
                mostrar(x, false);
        // The product total stays alone, under the items, without its "=".
        if (auto *c = qobject_cast<QLabel *>(lblTotalProduto->property("legenda").value<QObject *>()))
            c->setText(c->text().remove(QStringLiteral(" =")));
    }
    // Runs last, since it writes to the widgets created above and reads the "modo" property.
    Consultar();
}

// Blocks until the dialog closes. The backdrop object is declared first, so it is destroyed after
// the dialog and lasts for the whole time the dialog exists.
void TfrmDetalheVenda::ExibirForm(TfrmFatVenda &listagem)
{
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmDetalheVenda d(listagem);
    d.exec();
}

// Fills the window from the row without changing the layout, apart from lblJuncao, whose
// visibility depends on the sale. Labels hidden by the constructor are written too, which is
// harmless as they stay hidden.
void TfrmDetalheVenda::Consultar()
{
    const Relatorios::Tabela &t = m_lista.resultado();
    const int i = m_lista.linhaAtual();
    const Modo m = m_lista.modo();
    // Store, date and control number together identify the sale in the item and payment queries
    // below. Note that VendaCredito takes the control number before the date.
    const int loja = int(t.inteiro(i, QStringLiteral("LOJ_CODIGO")));
    const QDate data = t.valor(i, QStringLiteral("CAI_DATA")).asDate();
    const int controle = int(t.inteiro(i, QStringLiteral("VEN_CONTROLE")));
    QString cab = lblCabecalho->property("modo").toString() + QStringLiteral("   Data: ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral("  Hora: ") + Relatorios::TextoGrade(t.valor(i, QStringLiteral("HORA")), 'h');
    switch (m) {
    case Modo::Balcao: cab += QStringLiteral("  Controle: ") + t.texto(i, QStringLiteral("VBA_CTRLALEAT")); break;
    case Modo::Delivery:
        // The order's terminal and opening on the first row, its customer on a second one.
        cab += QStringLiteral("  Pedido: ") + t.texto(i, QStringLiteral("VDE_NUMPEDIDO")) + QStringLiteral("  PDV: ") +
               t.texto(i, QStringLiteral("PDV_CODIGO")) + QStringLiteral("  Abertura: ") + t.texto(i, QStringLiteral("CAI_ABERTURA")) +
               QStringLiteral("\nCliente: ") + t.texto(i, QStringLiteral("CLIENTE")) + QStringLiteral("  Telefone: ") +
               t.texto(i, QStringLiteral("CLI_FONE"));
        break;
    case Modo::Mesa:
        cab += QStringLiteral("  Mesa: ") + t.texto(i, QStringLiteral("MES_CODIGO")) + QStringLiteral("  PDV: ") +
               t.texto(i, QStringLiteral("PDV_CODIGO")) + QStringLiteral("  Controle: ") + t.texto(i, QStringLiteral("VME_CONTROLE")) +
               QStringLiteral("  Abertura: ") + t.texto(i, QStringLiteral("CAI_ABERTURA")) + QStringLiteral("  Qtd. Pessoas: ") +
               t.texto(i, QStringLiteral("VME_QTDECLI"));
        break;
    case Modo::Cartao:
        // The card's header reads in its own order: terminal, control, opening, card, customer.
        cab += QStringLiteral("  PDV: ") + t.texto(i, QStringLiteral("PDV_CODIGO")) + QStringLiteral("  Controle: ") +
               t.texto(i, QStringLiteral("VCA_CONTROLE")) + QStringLiteral("  Abert.: ") + t.texto(i, QStringLiteral("CAI_ABERTURA")) +
               QStringLiteral("  Cartão: ") + t.texto(i, QStringLiteral("CAR_CODIGO")) + QStringLiteral("  Cliente: ") +
               t.texto(i, QStringLiteral("CLIENTE_VENDA"));
        break;
    case Modo::Manual:
        // The invoice's number, its terminal and opening, then its series and the type it stood for.
        cab += QStringLiteral("  N.Fiscal: ") + t.texto(i, QStringLiteral("VMA_NUMERO")) + QStringLiteral("  PDV: ") +
               t.texto(i, QStringLiteral("PDV_CODIGO")) + QStringLiteral("  Abert.: ") + t.texto(i, QStringLiteral("CAI_ABERTURA")) +
               QStringLiteral("  Série: ") +
               t.texto(i, QStringLiteral("VMA_SERIE")) + QStringLiteral("  Subsérie: ") + t.texto(i, QStringLiteral("VMA_SUBSERIE")) +
               QStringLiteral("  Tipo Venda: ") + t.texto(i, QStringLiteral("TIPOVENDA"));
        break;
    }
    // Balcao gets its terminal and opening here, after its control number; the other modes already
    // placed them inside the switch.
    if (m == Modo::Balcao)
        cab += QStringLiteral("  PDV: ") + t.texto(i, QStringLiteral("PDV_CODIGO")) + QStringLiteral("  Abertura: ") +
               t.texto(i, QStringLiteral("CAI_ABERTURA"));
    lblCabecalho->setText(cab);

    const std::optional<Relatorios::Tabela> itens =
        VendasModo::ListarItens(m, loja, data, controle, m_lista.cancelada(), m_lista.momento());
    QStringList titulos{QStringLiteral("Lançto"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un"),
                        QStringLiteral("Qtde"), QStringLiteral("Vlr. Unit."), QStringLiteral("SubTotal")};
    // titulos, campos and the format codes are parallel lists: position c in each describes the
    // same column, so a column must be added to all three at the same index.
    QStringList campos{QStringLiteral("VIT_NUMLANCTO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("PRO_UNIDADE"),
                       QStringLiteral("VIT_QTDE"), QStringLiteral("VIT_VLRUNIT"), QStringLiteral("SUBTOTAL")};
    const QByteArray formatos = "iittqmm";
    QByteArray fmts = formatos;
    if (m == Modo::Mesa) {
        titulos << QStringLiteral("Mesa Origem");
        campos << QStringLiteral("MES_CODIGOORIGEM");
        fmts += 't';
    }
    // The time goes in at index 1 of all three lists and the origin card at the end. The codes go
    // from "iittqmm" to "ihittqmmt", nine letters for nine columns.
    if (m == Modo::Cartao) {
        titulos.insert(1, QStringLiteral("Hora"));
        campos.insert(1, QStringLiteral("VIT_HORA"));
        fmts.insert(1, 'h');
        titulos << QStringLiteral("Cartão Origem");
        campos << QStringLiteral("CAR_CODIGOORIGEM");
        fmts += 't';
    }
    // clear() drops items and headers but keeps the dimensions, so both counts are set again. The
    // column count comes before the labels, because labels beyond the existing columns are
    // ignored.
    gridConsulta->clear();
    gridConsulta->setColumnCount(int(campos.size()));
    gridConsulta->setHorizontalHeaderLabels(titulos);
    // An empty optional from the query gives a grid with headers and no rows, the same as a sale
    // without items. The payments grid below follows the same rule.
    gridConsulta->setRowCount(itens ? itens->registros() : 0);
    for (int r = 0; itens && r < itens->registros(); ++r)
        for (int c = 0; c < campos.size(); ++c)
            gridConsulta->setItem(r, c, new QTableWidgetItem(Relatorios::TextoGrade(itens->valor(r, campos[c]), fmts[c])));
    gridConsulta->resizeColumnsToContents();

    const std::optional<Relatorios::Tabela> pag = VendasModo::Pagamentos(loja, data, controle);
    gridFinal->clear();
    gridFinal->setColumnCount(2);
    gridFinal->setHorizontalHeaderLabels({QStringLiteral("Finalizador"), QStringLiteral("Valor")});
    gridFinal->setRowCount(pag ? pag->registros() : 0);
    for (int r = 0; pag && r < pag->registros(); ++r) {
        gridFinal->setItem(r, 0, new QTableWidgetItem(pag->texto(r, QStringLiteral("FIN_NOME"))));
        gridFinal->setItem(r, 1, new QTableWidgetItem(Relatorios::TextoGrade(pag->valor(r, QStringLiteral("VFI_VALOR")), 'm')));
    }

    lblTotalProduto->setText(moedaDetalhe(t.dinheiro(i, QStringLiteral("VEN_VLRBRUTO"))));
    lblDesconto->setText(moedaDetalhe(t.dinheiro(i, QStringLiteral("VEN_VLRDESCTO"))));
    // The amount due and, further down, the change are worked out in VendasModo from the whole
    // row, as both depend on the mode.
    lblTotalPagar->setText(moedaDetalhe(VendasModo::TotalAPagar(m, t, i)));
    Currency pago = t.dinheiro(i, QStringLiteral("VEN_VLRPAGO"));
    if (m == Modo::Mesa) {
        const Currency credito = VendasModo::VendaCredito(loja, controle, data);
        lblCredito->setText(moedaDetalhe(credito));
        // For Mesa the credit has its own line, so it is taken out of the amount paid: 100.00 paid
        // with 30.00 of credit shows 30.00 as credit and 70.00 as total paid.
        pago -= credito;
    }
    lblTotalPago->setText(moedaDetalhe(pago));
    const VendasModo::LinhaTroco troco = VendasModo::Troco(m, t, i);
    lblTrocoLegenda->setText(troco.legenda + QStringLiteral(" ="));
    lblTroco->setText(moedaDetalhe(troco.valor));
    // The number is blanked when the change result says it does not apply, so paging never leaves
    // the previous sale's number behind.
    lblNumero->setText(troco.numeroVisivel ? t.texto(i, QStringLiteral("CVA_CODIGO")) : QString());
    lblTransf->setText(moedaDetalhe(t.dinheiro(i, QStringLiteral("VEN_VLRTRANSFCTACL"))));
    // In Delivery, CLIENTE is already shown in the header, and this line reads a separate column,
    // CC_CLIENTE.
    lblCliente->setText(t.texto(i, m == Modo::Delivery ? QStringLiteral("CC_CLIENTE") : QStringLiteral("CLIENTE")));
    QString extras;
    // Appends one "caption + amount" line. Captions are decoded as UTF-8 because some carry
    // accents; the column names are plain ASCII. The line break left after the last one is removed
    // by trimmed() below.
    auto extra = [&](const char *legenda, const char *campo) {
        extras += QString::fromUtf8(legenda) + QStringLiteral(" + ") + moedaDetalhe(t.dinheiro(i, QString::fromLatin1(campo))) + QLatin1Char('\n');
    };
    if (m == Modo::Delivery) {
        extra("Tx. Entrega", "VDE_VLRTXENTR");
        // Relies on the constructor having created lblGorjeta, which it does under the same
        // Delivery test.
        lblGorjeta->setText(moedaDetalhe(t.dinheiro(i, QStringLiteral("VEN_GORJETA"))));
    } else if (m == Modo::Mesa) {
        extra("Tx. Serviço", "VME_VLRTXSERV");
        extra("Couvert", "VME_TOTCOUVERT");
        extra("Estacionamento", "VME_TOTESTACIONA");
    } else if (m == Modo::Cartao) {
        extra("Portaria", "VCA_VLRPORTARIA");
        extra("Consumação", "VCA_CONSUMACAOREAL");
        extra("Mesa", "VCA_TOTMESA");
        extra("Taxa de Serviço", "VCA_VLRTXSERV");
        extra("Estacionamento", "VCA_TOTESTACIONA");
        extra("Couvert", "VCA_TOTCOUVERT");
    }
    lblExtras->setText(extras.trimmed());
    // Only Cartao looks up a joined card, from the main card and its control number. An empty
    // result hides the label, so it takes no space in the layout.
    lblJuncao->setText(m == Modo::Cartao ? VendasModo::LinhaJuncao(loja, data, t.texto(i, QStringLiteral("VCA_CARPRINCIPAL")),
                                                                   int(t.inteiro(i, QStringLiteral("VCA_CONTROLE_PRINCIPAL"))))
                                         : QString());
    lblJuncao->setVisible(!lblJuncao->text().isEmpty());
}

void TfrmDetalheVenda::keyPressEvent(QKeyEvent *e)
{
    // The shared window keys are tried first. What they do not handle goes to QDialog, which keeps
    // its own behaviour, such as Esc closing the window.
    if (!Relatorios::TeclaJanela(*this, e))
        QDialog::keyPressEvent(e);
}
