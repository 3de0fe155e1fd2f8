/*
 * Builds and runs one sales listing whose filters, grid columns and totals depend on the sale mode
 * given at construction. When the frame consults, the filter widgets are read into a
 * VendasModo::Filtro, VendasModo runs the listing, and the rows in m_tabela then feed the totals
 * and the reprint. Widgets that a mode lacks stay null, so code shared by the modes tests them
 * before use. Entering certain filters drops the result on screen and may clear other filters,
 * following a rule table kept per mode. The detail and the reprint work on the grid's current row
 * and need a result on screen.
 */
#include "reports/ui/TfrmFatVenda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "reports/ui/TfrmDetalheVenda.h"
#include "sale/model/TMDVenda.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

using Relatorios::ColunaGrade;

namespace {

// The identity of a listing: `form` and `titulo` go to the base class, `modulo` goes out through
// moduloAuditoria().
struct FichaVenda
{
    QString form, titulo;
    int modulo;
};

// Takes the mode as an argument because the constructor calls it while building the base class,
// when m_modo has no value yet.
FichaVenda fichaVenda(VendasModo::Modo m)
{
    switch (m) {
    case VendasModo::Modo::Balcao: return {QStringLiteral("frmFatVendaBalcao"), QStringLiteral("Faturamento Venda Balcão"), 57};
    case VendasModo::Modo::Delivery: return {QStringLiteral("frmFatVendaDelivery"), QStringLiteral("Faturamento Venda Delivery"), 58};
    case VendasModo::Modo::Mesa: return {QStringLiteral("frmFatVendaMesa"), QStringLiteral("Faturamento Venda Mesa"), 59};
    case VendasModo::Modo::Cartao: return {QStringLiteral("frmFatVendaCartao"), QStringLiteral("Faturamento Venda Cartão"), 60};
    case VendasModo::Modo::Manual: return {QStringLiteral("frmFatVendaManual"), QStringLiteral("Faturamento NF. Manual"), 0};
    }
    // A value outside the cases above gets empty texts and module 0.
    return {};
}

// Formats the values that mostrarTotais() writes into the total labels, with two decimals and
// thousands groups.
QString moedaVenda(Currency c)
{
    return c.format(QStringLiteral("###,###,##0.00"));
}

} // namespace

// Adds a caption and an edit to the current filter row and registers the edit as a filter. The
// form is the Qt parent and owns both. The edit is returned so that the caller can keep it and add
// a validator or a lookup. Since widgets are placed in call order, moving a call moves the field
// on screen.
QLineEdit *TfrmFatVenda::campo(const QString &nome, const QString &legenda, int max)
{
    filtros()->addWidget(new QLabel(legenda, this));
    auto *e = new QLineEdit(this);
    e->setObjectName(nome);
    // A `max` of 0 sets no limit, so Qt's default length stays.
    if (max > 0)
        e->setMaxLength(max);
    // The width follows the length limit: 4 or 6 characters give 55 pixels, 8 or 15 give 110.
    e->setFixedWidth(max > 6 ? 110 : 55);
    filtros()->addWidget(e);
    registrarFiltro(e);
    return e;
}

// Builds the screen in display order: filter rows, buttons, grid columns, totals. The mode's own
// widgets are created just in its branches, and the null defaults in the header tell the rest of
// the class that a filter does not exist.
TfrmFatVenda::TfrmFatVenda(Modo modo, QWidget *parent) : TelaRelatorio(fichaVenda(modo).form, fichaVenda(modo).titulo, parent), m_modo(modo)
{
    // The tab-card listing checks the dates before the customer and colours no field on focus.
    m_filtrosDepoisDoPeriodo = modo == Modo::Cartao;
    m_semCorNoFoco = modo == Modo::Cartao;
    legendasDataInicialFinal();
    // The pattern also accepts an empty text, so a field can be cleared; filtro() then reads it as
    // 0. A line edit does not take ownership of its validator, so one object owned by the form can
    // serve several fields.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    edtCodigoPDV = campo(QStringLiteral("edtCodigoPDV"), QStringLiteral("PDV"), 4);
    edtCodigoPDV->setToolTip(QStringLiteral("Digite o código"));
    edtCodigoPDV->setValidator(digitos);
    // Makes an [F2] button beside a code field. With NoFocus a click leaves the focus where it was
    // and Tab skips the button; without autoDefault, Enter in a dialog does not press it.
    const auto botaoPesquisa = [this](const QString &nome) {
        auto *b = new QPushButton(QStringLiteral("[F2]"), this);
        b->setObjectName(nome);
        b->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        filtros()->addWidget(b);
        return b;
    };
    btnCodigoPDV = botaoPesquisa(QStringLiteral("btnCodigoPDV"));
    connect(btnCodigoPDV, &QPushButton::clicked, this, &TfrmFatVenda::pesquisarPDV);
    // On the delivery listing F2 always consults; the terminal lookup is its button's.
    if (modo != Modo::Delivery)
        registrarPesquisa(edtCodigoPDV, [this] { pesquisarPDV(); });
    // Shows the terminal's description. conferirPDV() fills and clears it, so the user can neither
    // type in it nor reach it with Tab.
    edtnomePDV = new QLineEdit(this);
    edtnomePDV->setObjectName(QStringLiteral("edtnomePDV"));
    edtnomePDV->setReadOnly(true);
    edtnomePDV->setFocusPolicy(Qt::NoFocus);
    filtros()->addWidget(edtnomePDV);
    // conferirPDV() returns false after it has emptied the field and taken the focus back, so an
    // unknown code cannot be left standing.
    conferirAoSair(edtCodigoPDV, [this] { return conferirPDV(); });
    // The customer filter exists on the tab-card listing alone. filtro(), limparDados() and
    // conferirCliente() test edtCliente for null, while pesquisarCliente() uses it directly
    // because it is connected just in this block.
    if (modo == Modo::Cartao) {
        // Eight digits at most keep toInt() in range: 99999999 is well below the int limit of
        // 2147483647.
        edtCliente = campo(QStringLiteral("edtCliente"), QStringLiteral("Cliente"), 8);
        edtCliente->setValidator(digitos);
        btnCliente = botaoPesquisa(QStringLiteral("btnCliente"));
        connect(btnCliente, &QPushButton::clicked, this, &TfrmFatVenda::pesquisarCliente);
        registrarPesquisa(edtCliente, [this] { pesquisarCliente(); });
        conferirAoSair(edtCliente, [this] { return conferirCliente(); });
        edtNomeCliente = new QLineEdit(this);
        edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
        edtNomeCliente->setReadOnly(true);
        edtNomeCliente->setFocusPolicy(Qt::NoFocus);
        filtros()->addWidget(edtNomeCliente);
    }
    // Two digits, so 0 to 99; an empty field reads as 0 in filtro().
    edtAbertura = campo(QStringLiteral("edtAbertura"), QStringLiteral("Nº Abertura Caixa"), 2);
    edtAbertura->setValidator(digitos);
    if (modo == Modo::Mesa) {
        edtMesa = campo(QStringLiteral("edtMesa"), QStringLiteral("Mesa"), 4);
        edtMesa->setValidator(digitos);
    }
    // The sale's own filters go on a second row and the cancellation and moment on a third, so the
    // screen keeps inside a 1024-pixel display.
    novaLinhaFiltros();
    if (modo == Modo::Manual) {
        edtNumero = campo(QStringLiteral("edtNumero"), QStringLiteral("N.Fiscal"), 6);
        edtNumero->setValidator(digitos);
        // The series and subseries get no digits validator because they are texts: filtro() passes
        // them on as typed.
        edtSerie = campo(QStringLiteral("edtSerie"), QStringLiteral("Série"), 3);
        edtSubserie = campo(QStringLiteral("edtSubserie"), QStringLiteral("Subsérie"), 2);
        filtros()->addWidget(new QLabel(QStringLiteral("Tipo de Venda"), this));
        cbxTipoVenda = new QComboBox(this);
        cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
        cbxTipoVenda->addItems({QStringLiteral("Todos"), QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"),
                                QStringLiteral("Cartão")});
        filtros()->addWidget(cbxTipoVenda);
        registrarFiltro(cbxTipoVenda); // its focus colour; entering it clears nothing
    } else {
        // One field serves four modes under two captions; the table listing limits it to 4 digits,
        // the others to 6. On the manual invoices it stays null and filtro() sends 0.
        edtControle = campo(QStringLiteral("edtControle"),
                            modo == Modo::Delivery ? QStringLiteral("Pedido") : QStringLiteral("Controle"), modo == Modo::Mesa ? 4 : 6);
        edtControle->setValidator(digitos);
    }
    if (modo == Modo::Cartao) {
        // Up to 15 digits do not fit an int, so filtro() reads this field with toLongLong().
        edtCartao = campo(QStringLiteral("edtCartao"), QStringLiteral("Cartão"), 15);
        edtCartao->setValidator(digitos);
    }
    if (modo == Modo::Delivery) {
        filtros()->addWidget(new QLabel(QStringLiteral("Tipo de Entrega"), this));
        cbxTipoEntrega = new QComboBox(this);
        cbxTipoEntrega->setObjectName(QStringLiteral("cbxTipoEntrega"));
        cbxTipoEntrega->addItems({QStringLiteral("TAKE OUT"), QStringLiteral("DELIVERY"), QStringLiteral("TODOS")});
        cbxTipoEntrega->setCurrentIndex(-1);
        filtros()->addWidget(cbxTipoEntrega);
        registrarFiltro(cbxTipoEntrega); // its focus colour; entering it clears nothing
        filtros()->addWidget(new QLabel(QStringLiteral("Aplicação Origem"), this));
        cbxAppOrig = new QComboBox(this);
        cbxAppOrig->setObjectName(QStringLiteral("cbxAppOrig"));
        // The active applications of the store worked on when the screen opens.
        const std::optional<Relatorios::Tabela> apps = Relatorios::Ler(
            {QStringLiteral("SELECT APP_CODIGO, APP_NOME FROM CADAPLICACAO WHERE LOJ_CODIGO = :L AND APP_ATIVO = 'S' ORDER BY APP_NOME"),
             {{QStringLiteral("L"), MDIdentity(ModuloAtual()).iLOJ_CODIGO}}});
        for (int i = 0; apps && i < apps->registros(); ++i) {
            cbxAppOrig->addItem(apps->texto(i, QStringLiteral("APP_NOME")));
            // m_aplicacoes runs parallel to the combo: the code at position i belongs to the name
            // at index i. Both must grow in the same step, or a chosen name would filter by
            // another application's code.
            m_aplicacoes.push_back(int(apps->inteiro(i, QStringLiteral("APP_CODIGO"))));
        }
        cbxAppOrig->addItem(QStringLiteral("TODOS"));
        cbxAppOrig->setCurrentIndex(-1);
        filtros()->addWidget(cbxAppOrig);
        registrarFiltro(cbxAppOrig);
    }
    novaLinhaFiltros();
    filtros()->addWidget(new QLabel(QStringLiteral("Venda Cancelada"), this));
    cbxCancelado = new QComboBox(this);
    cbxCancelado->setObjectName(QStringLiteral("cbxCancelado"));
    // cancelada() and the handler below test for index 1, so "SIM" must stay second.
    cbxCancelado->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});
    filtros()->addWidget(cbxCancelado);
    registrarFiltro(cbxCancelado);
    auto *lblMomento = new QLabel(QStringLiteral("Momento"), this);
    lblMomento->setObjectName(QStringLiteral("lblMomento"));
    filtros()->addWidget(lblMomento);
    cbxMomento = new QComboBox(this);
    cbxMomento->setObjectName(QStringLiteral("cbxMomento"));
    // momento() depends on this order: index 1 gives 'A' (before), anything else gives 'D'
    // (after).
    cbxMomento->addItems({QStringLiteral("Depois de enviar para produção"), QStringLiteral("Antes de enviar para produção")});
    // Blank and disabled from the start, to agree with "Venda Cancelada" standing at "NÃO".
    cbxMomento->setCurrentIndex(-1);
    cbxMomento->setEnabled(false);
    filtros()->addWidget(cbxMomento);
    registrarFiltro(cbxMomento);
    if (modo == Modo::Manual)
        semCorNoFoco(cbxMomento); // on the invoice listing every filter but the moment stands out with the focus
    // Keeps "Momento" in step with "Venda Cancelada": "SIM" enables it and picks its first entry,
    // "NÃO" disables and blanks it. Code that sets cbxCancelado back to 0 relies on this handler
    // to reset "Momento" too. Qt sends the signal just when the index changes, so setting 0 over 0
    // does nothing.
    connect(cbxCancelado, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbxMomento->setEnabled(i == 1);
        cbxMomento->setCurrentIndex(i == 1 ? 0 : -1);
    });

    // The listings print nothing: the frame's print button stays hidden.
    btnImprimir->hide();
    // Placed in the panel that holds btnSair, so it joins the frame's own buttons. It starts
    // disabled, and aposResultado() is the one place in this class that enables it.
    btnDetalhes = new QPushButton(modo == Modo::Manual ? QStringLiteral("Detalhe [F5]") : QStringLiteral("Detalhes [F5]"), btnSair->parentWidget());
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnDetalhes->setEnabled(false);
    connect(btnDetalhes, &QPushButton::clicked, this, &TfrmFatVenda::btnDetalhesClick);
    btnSair->parentWidget()->layout()->addWidget(btnDetalhes);
    btnImpFatura = new QPushButton(QStringLiteral("Reimprimir Fat. [F3]"), btnSair->parentWidget());
    btnImpFatura->setObjectName(QStringLiteral("btnImpFatura"));
    connect(btnImpFatura, &QPushButton::clicked, this, &TfrmFatVenda::reimprimir);
    btnSair->parentWidget()->layout()->addWidget(btnImpFatura);
    TMDCore &md = ModuloAtual();
    // reimprimir() tests this button's visibility, so the condition here also decides whether F3
    // does something: not on the manual invoices, and elsewhere just with the coupon type set to
    // "A".
    btnImpFatura->setVisible(modo != Modo::Manual && MDConfigFiscal(md).gs_TipoCupoNaoFisc == QLatin1String("A"));
    if (modo == Modo::Cartao && MDConfigFiscal(md).gb_SISTHMLG)
        btnDetalhes->hide();
    connect(gridFatData, &QTableWidget::cellDoubleClicked, this, [this] {
        if (temResultado())
            TfrmDetalheVenda::ExibirForm(*this);
    });

    // The flag goes into the donation column's fourth value. A setting that is empty or no number
    // converts to 0, which leaves the flag off.
    const bool doacao = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_PROGDOACAO")).toInt() == 1;
    // Date and time open the grid in every mode; the switch then appends the mode's columns in
    // display order. Each entry pairs a field name with its caption and, where it is no plain
    // text, a letter: 'd' date, 'h' time, 'i' integer, 'm' money. The columns reused by several
    // modes are defined once below.
    std::vector<ColunaGrade> c{{QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'}, {QStringLiteral("HORA"), QStringLiteral("Hora"), 'h'}};
    const ColunaGrade pdv{QStringLiteral("PDV_CODIGO"), QStringLiteral("PDV"), 'i'};
    const ColunaGrade doa{QStringLiteral("VEN_VLRDOACAO"), QStringLiteral("Doação"), 'm', doacao};
    const ColunaGrade ecf{QStringLiteral("VEN_NUMSERIE"), QStringLiteral("Nº de série do ECF")};
    const ColunaGrade coo{QStringLiteral("VEN_COO"), QStringLiteral("COO")};
    switch (modo) {
    case Modo::Balcao:
    case Modo::Delivery:
        // Both modes caption this column "Controle", but it shows VBA_CTRLALEAT on the counter
        // listing and VDE_NUMPEDIDO on the delivery one.
        c.push_back({modo == Modo::Balcao ? QStringLiteral("VBA_CTRLALEAT") : QStringLiteral("VDE_NUMPEDIDO"), QStringLiteral("Controle"), 'i'});
        c.insert(c.end(), {pdv, {QStringLiteral("CAI_ABERTURA"), QStringLiteral("Abertura"), 'i'},
                           {QStringLiteral("VEN_VLRBRUTO"), QStringLiteral("Tot. Produto"), 'm'},
                           {QStringLiteral("VEN_VLRDESCTO"), QStringLiteral("Desconto"), 'm'},
                           {QStringLiteral("VEN_VLRTOTAL"), QStringLiteral("Vlr. Líquido"), 'm'}, doa, ecf, coo});
        // The delivery columns go after the shared ones, so the two listings agree up to the COO
        // column.
        if (modo == Modo::Delivery)
            c.insert(c.end(), {{QStringLiteral("VDE_DTABERTURA"), QStringLiteral("Data Abertura"), 'd'},
                               {QStringLiteral("APP_NOME"), QStringLiteral("Ap. Origem")},
                               {QStringLiteral("VDE_TIPOENTREGA"), QStringLiteral("Tipo Entrega")}});
        break;
    // The net value here comes from SUBTOTAL, where the counter, delivery and manual listings show
    // VEN_VLRTOTAL.
    case Modo::Mesa:
        c.insert(c.end(), {{QStringLiteral("MES_CODIGO"), QStringLiteral("Mesa"), 'i'}, {QStringLiteral("VME_CONTROLE"), QStringLiteral("Ctrl"), 'i'},
                           pdv, {QStringLiteral("CAI_ABERTURA"), QStringLiteral("Ab."), 'i'},
                           {QStringLiteral("VEN_VLRBRUTO"), QStringLiteral("Tot.Prod."), 'm'},
                           {QStringLiteral("VME_VLRTXSERV"), QStringLiteral("Tx.Serv."), 'm'}, doa,
                           {QStringLiteral("VME_TOTCOUVERT"), QStringLiteral("Couv."), 'm'},
                           {QStringLiteral("VME_TOTESTACIONA"), QStringLiteral("Estac."), 'm'},
                           {QStringLiteral("VEN_VLRDESCTO"), QStringLiteral("Desc."), 'm'},
                           {QStringLiteral("SUBTOTAL"), QStringLiteral("Vlr. Líq."), 'm'},
                           {QStringLiteral("VME_DTABERTURA"), QStringLiteral("Data Abertura"), 'd'}, ecf, coo,
                           {QStringLiteral("TRANSFERENCIA"), QStringLiteral("Transf.")}});
        break;
    case Modo::Cartao:
        c.insert(c.end(), {{QStringLiteral("CAI_ABERTURA"), QStringLiteral("Aber."), 'i'}, pdv,
                           {QStringLiteral("VCA_CONTROLE"), QStringLiteral("Controle"), 'i'},
                           {QStringLiteral("CAR_CODIGO"), QStringLiteral("Cartão"), 'i'},
                           {QStringLiteral("VEN_VLRDESCTO"), QStringLiteral("Desconto"), 'm'},
                           {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 'm'}, doa, ecf, coo,
                           {QStringLiteral("TRANSFERENCIA"), QStringLiteral("Transf.")}});
        break;
    case Modo::Manual:
        c.insert(c.end(), {{QStringLiteral("VMA_NUMERO"), QStringLiteral("N.Fiscal"), 'i'}, {QStringLiteral("VMA_SERIE"), QStringLiteral("Série")},
                           {QStringLiteral("VMA_SUBSERIE"), QStringLiteral("Subsérie")}, {QStringLiteral("TIPOVENDA"), QStringLiteral("Tipo Venda")},
                           pdv, {QStringLiteral("CAI_ABERTURA"), QStringLiteral("Abertura"), 'i'}, doa,
                           {QStringLiteral("VEN_VLRBRUTO"), QStringLiteral("Tot. Produto"), 'm'},
                           {QStringLiteral("VEN_VLRDESCTO"), QStringLiteral("Desconto"), 'm'},
                           {QStringLiteral("VEN_VLRTOTAL"), QStringLiteral("Vlr. Líquido"), 'm'}});
        break;
    }
    definirColunas(c);

    // mostrarTotais() finds these labels by object name, so a name changed here must change there
    // as well; a label it does not find is passed over without a message.
    if (modo == Modo::Mesa) {
        adicionarTotal(QStringLiteral("lbltotproduto"), QStringLiteral("Tot. de Produto"));
        adicionarTotal(QStringLiteral("lblTotTxServico"), QStringLiteral("Total Tx. Serv."));
        adicionarTotal(QStringLiteral("lblTotCouvert"), QStringLiteral("Total Couvert"));
        adicionarTotal(QStringLiteral("lblTotEstacionamento"), QStringLiteral("Total Estacion."));
        adicionarTotal(QStringLiteral("lbltotbruto"), QStringLiteral("Fat. Bruto"));
        adicionarTotal(QStringLiteral("lblTotDesconto"), QStringLiteral("Total Desconto"));
        adicionarTotal(QStringLiteral("lblTotLiquido"), QStringLiteral("Fat. Líquido"));
    } else {
        // The same label has a different meaning by mode: here it shows the product total, while
        // on the table listing it shows the gross revenue.
        adicionarTotal(QStringLiteral("lbltotbruto"), modo == Modo::Cartao ? QStringLiteral("Subtotal") : QStringLiteral("Tot. Geral Produto"));
        adicionarTotal(QStringLiteral("lblTotDesconto"), QStringLiteral("Total Desconto"));
        adicionarTotal(QStringLiteral("lblTotLiquido"), QStringLiteral("Total Líquido"));
        if (modo == Modo::Delivery)
            adicionarTotal(QStringLiteral("lbltotTxEntrega"), QStringLiteral("Tot. Tx Entrega"));
        if (modo == Modo::Manual)
            adicionarTotal(QStringLiteral("lblTotAcrescimo"), QStringLiteral("Total Acréscimo"));
    }
}

void TfrmFatVenda::ExibirForm(Modo modo)
{
    Exibir<TfrmFatVenda>(modo);
}

bool TfrmFatVenda::cancelada() const
{
    return cbxCancelado->currentIndex() == 1;
}

// A blank "Momento" (index -1) also gives 'D', so filtro() sends 'D' along with cancelada = false
// when "Venda Cancelada" is "NÃO".
QChar TfrmFatVenda::momento() const
{
    return cbxMomento->currentIndex() == 1 ? QLatin1Char('A') : QLatin1Char('D');
}

// Falls back to row 0 when the grid has no current row, so the first sale is taken if none was
// picked. With an empty table row 0 does not exist either; reimprimir() therefore checks
// temResultado() first.
int TfrmFatVenda::linhaAtual() const
{
    return gridFatData->currentRow() < 0 ? 0 : gridFatData->currentRow();
}

// selectRow() also makes the row current, so linhaAtual() returns the new row afterwards.
void TfrmFatVenda::definirLinhaAtual(int linha)
{
    gridFatData->selectRow(linha);
}

// Reads the widgets into a filter without changing them, so calling it twice in a row gives the
// same values. Numeric fields that are empty or absent from the mode become 0.
VendasModo::Filtro TfrmFatVenda::filtro() const
{
    VendasModo::Filtro f;
    f.loja = lojaEscolhida();
    f.inicial = Relatorios::LerData(dedInicial->text());
    f.final = Relatorios::LerData(dedFinal->text());
    f.pdv = edtCodigoPDV->text().toInt();
    f.abertura = edtAbertura->text().toInt();
    f.controle = edtControle ? edtControle->text().toInt() : 0;
    f.cancelada = cancelada();
    f.momento = momento();
    if (cbxTipoEntrega)
        f.tipoEntrega = cbxTipoEntrega->currentIndex() >= 0 && cbxTipoEntrega->currentIndex() < 2 ? cbxTipoEntrega->currentIndex() + 1 : 0;
    if (cbxAppOrig && cbxAppOrig->currentIndex() >= 0 && cbxAppOrig->currentIndex() < int(m_aplicacoes.size()))
        f.aplicacao = m_aplicacoes[size_t(cbxAppOrig->currentIndex())];
    f.mesa = edtMesa ? edtMesa->text().toInt() : 0;
    f.cartao = edtCartao ? edtCartao->text().toLongLong() : 0;
    f.cliente = edtCliente ? edtCliente->text().toInt() : 0;
    // These four widgets are created together for this mode, so testing the mode replaces a null
    // test on each.
    if (m_modo == Modo::Manual) {
        f.numero = edtNumero->text().toInt();
        f.serie = edtSerie->text();
        f.subserie = edtSubserie->text();
        f.tipoVendaManual = cbxTipoVenda->currentIndex() > 0 ? cbxTipoVenda->currentIndex() : 0;
    }
    return f;
}

// Checks the typed terminal against the chosen store and shows its description. An empty field and
// 0 both mean no terminal: the name is cleared and the check passes. The result is false when no
// row came back, and the field is then empty and focused.
bool TfrmFatVenda::conferirPDV()
{
    if (edtCodigoPDV->text().toInt() == 0) {
        edtnomePDV->clear();
        return true;
    }
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :C"),
                         {{QStringLiteral("L"), lojaEscolhida()}, {QStringLiteral("C"), edtCodigoPDV->text().toInt()}}});
    if (t && !t->vazia()) {
        edtnomePDV->setText(t->texto(0, QStringLiteral("PDV_DESCRICAO")));
        return true;
    }
    Relatorios::Aviso(QStringLiteral("PDV Inexistente."));
    edtCodigoPDV->clear();
    edtnomePDV->clear();
    // The focus goes back last, after the warning has closed and both fields are empty, so the
    // user can type another code at once.
    edtCodigoPDV->setFocus();
    return false;
}

// Checks the customer against the chosen store. Modes without the field pass, which lets
// validarFiltros() call this whatever the mode.
bool TfrmFatVenda::conferirCliente()
{
    if (!edtCliente)
        return true;
    // Just an empty or blank text means no customer here; a typed 0 is looked up like other codes,
    // unlike in conferirPDV().
    if (edtCliente->text().trimmed().isEmpty()) {
        edtNomeCliente->clear();
        return true;
    }
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_CODIGO = :C"),
                         {{QStringLiteral("L"), lojaEscolhida()}, {QStringLiteral("C"), edtCliente->text().toInt()}}});
    // Two cases are refused: a query that failed and one without rows. The warning that the
    // customer does not exist appears in the second case alone, since a failed query says nothing
    // about the customer.
    if (!t || t->vazia()) {
        if (t)
            Relatorios::Aviso(QStringLiteral("Cliente Inexistente."));
        edtCliente->clear();
        edtNomeCliente->clear();
        edtCliente->setFocus();
        return false;
    }
    edtNomeCliente->setText(t->texto(0, QStringLiteral("CLI_NOME")));
    return true;
}

// The focus is put on the field before the search opens, so that it stays there if the search is
// closed without a choice. A cancelled search leaves the typed code untouched.
void TfrmFatVenda::pesquisarPDV()
{
    edtCodigoPDV->setFocus();
    // The order of the keys matters: the code is second, and chaves[1] is read after a successful
    // search.
    QVector<TChave> chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDVS"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                                  {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição")}, {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código")}},
                                  chaves, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :L"), {{QStringLiteral("L"), lojaEscolhida()}}))
        return;
    edtCodigoPDV->setText(chaves[1].Valor);
    Relatorios::EnterNoCampo(edtCodigoPDV); // the choice acts as Enter in the field
}

// Works like pesquisarPDV(), but lets the user search by name, phone or CPF/CNPJ. It is reached
// from the customer's button and F2, which exist on the tab-card listing alone.
void TfrmFatVenda::pesquisarCliente()
{
    edtCliente->setFocus();
    QVector<TChave> chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("CLI_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cliente"),
                                  {{QStringLiteral("Nome"), QStringLiteral("CLI_NOME")}, {QStringLiteral("Fone"), QStringLiteral("CLI_FONE")},
                                   {QStringLiteral("CPF / CNPJ"), QStringLiteral("CLI_CPFCNPJ")}},
                                  {{QStringLiteral("CLI_NOME"), QStringLiteral("Nome")}, {QStringLiteral("CLI_FONE"), QStringLiteral("Fone")},
                                   {QStringLiteral("CLI_CPFCNPJ"), QStringLiteral("CPF / CNPJ")}, {QStringLiteral("CLI_CODIGO"), QStringLiteral("Código")}},
                                  chaves, QStringLiteral("CADCLIENTE"), QStringLiteral("LOJ_CODIGO = :L"), {{QStringLiteral("L"), lojaEscolhida()}}))
        return;
    edtCliente->setText(chaves[1].Valor);
    Relatorios::EnterNoCampo(edtCliente); // the choice acts as Enter in the field
}

// The customer is looked up again when the listing is consulted; a code not found stops the
// consult.
bool TfrmFatVenda::validarFiltros()
{
    return conferirCliente();
}

// m_consulta keeps the statement while Listar() fetches the rows. Both get the same filter,
// because nothing changes the widgets between the two calls.
std::optional<Relatorios::Tabela> TfrmFatVenda::consultar()
{
    m_consulta = VendasModo::Listagem(m_modo, filtro());
    return VendasModo::Listar(m_modo, filtro());
}

void TfrmFatVenda::mostrarTotais()
{
    const VendasModo::Totais t = VendasModo::Somar(m_modo, m_tabela);
    // Writes a value into the label with that object name and skips names this mode did not
    // create, so one list of calls can serve the different modes.
    auto por = [this](const char *nome, Currency v) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setText(moedaVenda(v));
    };
    // The table listing shows products and gross revenue in separate labels; the others have one
    // label, lbltotbruto, which takes the product total.
    if (m_modo == Modo::Mesa) {
        por("lbltotproduto", t.produto);
        por("lblTotTxServico", t.extra1);
        por("lblTotCouvert", t.extra2);
        por("lblTotEstacionamento", t.extra3);
        por("lbltotbruto", t.bruto);
    } else {
        por("lbltotbruto", t.produto);
    }
    por("lblTotDesconto", t.desconto);
    por("lblTotLiquido", t.liquido);
    // `extra1` depends on the mode: service charge on tables, delivery fee on deliveries,
    // surcharge on manual invoices. The two labels below are created for deliveries and manual
    // invoices respectively, so at most one of these calls finds its label.
    por("lbltotTxEntrega", t.extra1);
    por("lblTotAcrescimo", t.extra1);
}

void TfrmFatVenda::aposSemResultado()
{
    // The frame has emptied the grid; the totals keep the previous consult's texts.
    btnDetalhes->setEnabled(false);
    dedInicial->setFocus();
}

void TfrmFatVenda::aposResultado()
{
    btnDetalhes->setEnabled(true);
}

int TfrmFatVenda::moduloAuditoria() const
{
    return fichaVenda(m_modo).modulo;
}

// The period goes into the audit text as it was typed, not as parsed dates.
QString TfrmFatVenda::textoAuditoria() const
{
    return dedInicial->text() + QStringLiteral(" a ") + dedFinal->text();
}

namespace {

// What entering a filter clears on each listing. `limpam`: the filters whose entry runs LimparDados
// (the store combo, the initial date, "Venda Cancelada", "Momento"); `semResultado`: LimparDados
// clears the filters even when no result is shown; `canceladaLimpa`: entering "Venda Cancelada"
// runs LimparDados (otherwise it only closes the result, the filters staying as typed). Entering
// "Venda Cancelada" always resets it to "NÃO" with "Momento" disabled.
struct RegraLimpeza
{
    bool loja, inicial, cancelada, momento;
    bool semResultado;
};

// The values follow the field order loja, inicial, cancelada, momento, semResultado. Delivery's
// {true, true, false, false, true} thus means that the store and the initial date clear the
// filters even with no result shown, while "Venda Cancelada" just closes the result.
RegraLimpeza regraLimpeza(VendasModo::Modo m)
{
    switch (m) {
    case VendasModo::Modo::Balcao: return {true, true, true, true, false};
    case VendasModo::Modo::Delivery: return {true, true, false, false, true};
    case VendasModo::Modo::Mesa: return {false, false, false, false, false}; // no filter clears; the totals stay
    case VendasModo::Modo::Cartao: return {true, true, true, false, false};
    case VendasModo::Modo::Manual: return {true, true, true, true, false};
    }
    return {};
}

} // namespace

// Drops the result in one of two ways. With `totais` the frame's own clearing runs and the total
// labels are emptied; without it the result is taken apart by hand, so that the labels keep their
// texts.
void TfrmFatVenda::fecharResultado(bool totais)
{
    if (totais) {
        // The qualified call is needed: limparResultado() is virtual and its override here calls
        // fecharResultado(), so an unqualified call would recurse without end.
        TelaRelatorio::limparResultado();
        limparTotais(); // also those a consult without rows left
    } else {
        // The table, the flag and the grid rows must go together, because the reprint trusts
        // temResultado() before it reads a row of m_tabela.
        m_tabela = {};
        m_temResultado = false;
        gridFatData->setRowCount(0);
        btnImprimir->setEnabled(false);
    }
    btnDetalhes->setEnabled(false);
}

// The table listing keeps its totals on screen when the result goes; the other modes empty them.
void TfrmFatVenda::limparResultado()
{
    fecharResultado(m_modo != Modo::Mesa);
}

// Closes the result and empties the filters tied to it. The table listing does not get here, since
// its cleaning rule is false throughout.
void TfrmFatVenda::limparDados()
{
    // With no result on screen the typed filters are kept, so moving back to the store or the date
    // while filling in a first consult does not wipe them. Delivery is the exception and clears
    // even then.
    if (!temResultado() && !regraLimpeza(m_modo).semResultado)
        return;
    fecharResultado(true);
    // The filters that depend on the result go with it; the card number, the series, subseries
    // and sale type of the manual invoices and the delivery's type and application stay.
    edtCodigoPDV->clear();
    edtnomePDV->clear();
    edtAbertura->clear();
    if (edtControle)
        edtControle->clear();
    if (edtNumero)
        edtNumero->clear();
    if (edtCliente) {
        edtCliente->clear();
        edtNomeCliente->clear();
    }
    // Back to "NÃO"; if it stood at "SIM", the index change also blanks and disables "Momento".
    cbxCancelado->setCurrentIndex(0);
}

// Runs when a registered filter gains the focus and decides what that entry discards, using the
// mode's RegraLimpeza. "Venda Cancelada" is handled first and apart, because entering it resets
// the combo in every mode.
void TfrmFatVenda::aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo)
{
    // The focus coming back from the combo's own list or from another window is no entering.
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
        return;
    const RegraLimpeza r = regraLimpeza(m_modo);
    if (filtro == cbxCancelado) {
        if (r.cancelada)
            limparDados();
        else
            fecharResultado(false); // the filters as typed, the totals as they were
        // Repeated here because limparDados() returns early when there is no result, and
        // fecharResultado() does not touch the filters.
        cbxCancelado->setCurrentIndex(0);
        return;
    }
    const bool limpa = (filtro == cbxLoja && r.loja) || (filtro == dedInicial && r.inicial) || (filtro == cbxMomento && r.momento);
    // Runs apart from `limpa`: on the table listing, entering a registered filter disables the
    // detail although nothing is cleared, and a new consult with rows enables it again.
    if (filtro == cbxLoja || filtro == dedInicial || m_modo == Modo::Mesa) {
        // The detail is for the sale chosen under the filters on screen.
        btnDetalhes->setEnabled(false);
        btnImprimir->setEnabled(false);
    }
    if (limpa)
        limparDados();
}

// Serves both the button and F5. The key does not pass through the button, so its disabled state
// has to be tested here.
void TfrmFatVenda::btnDetalhesClick()
{
    if (btnDetalhes->isEnabled() && temResultado())
        TfrmDetalheVenda::ExibirForm(*this);
}

// Reopens the chosen sale in the shared sale model and prints its coupon again. It serves the
// button and F3; the visibility test makes the key obey the same mode and setting as the button.
void TfrmFatVenda::reimprimir()
{
    if (!btnImpFatura->isVisible() || !temResultado())
        return; // no sale chosen: nothing to reprint
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a reimpressão do cupom?")))
        return;
    const int i = linhaAtual();
    TMDCore &md = ModuloAtual();
    if (m_tabela.inteiro(i, QStringLiteral("LOJ_CODIGO")) != MDIdentity(md).iLojaPadrao)
        return; // the sale model opens sales of this terminal's store only
    // ImprimirCupomAngola() below receives no sale as an argument, so the sale must be loaded here
    // first. It is found by its cash date together with VEN_CONTROLE.
    MDVenda(md).AbrirVenda(m_tabela.valor(i, QStringLiteral("CAI_DATA")).asDate(), int(m_tabela.inteiro(i, QStringLiteral("VEN_CONTROLE"))));
    // If the sale was not found, nothing is printed.
    if (MDVenda(md).cdsVenda.IsEmpty())
        return;
    Untfuncoes::ImprimirCupomAngola(false, false, true);
}

// Handles the listing's shortcuts before the frame sees the key. Each handled key returns at once,
// so the frame does not act on it a second time.
void TfrmFatVenda::keyPressEvent(QKeyEvent *e)
{
    // Shift, Ctrl and Alt combinations go straight to the frame. The keypad modifier is left out
    // of the mask on purpose of matching: the keypad's Enter carries it and must still count as
    // Enter.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (e->key() == Qt::Key_F5) {
            btnDetalhesClick();
            return;
        }
        if (e->key() == Qt::Key_F3) {
            reimprimir();
            return;
        }
        // F6 is swallowed, so the frame does not receive it from this screen.
        if (e->key() == Qt::Key_F6)
            return;
        // With "NÃO" there is no moment to choose, so Enter consults right here. With "SIM" the
        // key goes on to the frame, leaving "Momento" still to be filled.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == cbxCancelado && !cancelada()) {
            btConsultarClick();
            return;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            (focusWidget() == cbxMomento || focusWidget() == cbxTipoEntrega || focusWidget() == cbxAppOrig)) {
            btConsultarClick();
            return;
        }
    }
    TelaRelatorio::keyPressEvent(e);
}
