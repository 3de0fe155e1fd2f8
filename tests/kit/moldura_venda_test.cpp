// The frame of every sale dialog, as each shows on a counter terminal with a sale open: the
// whole-screen ones under the terminal's title bar (the sale type it names, its clock on a
// 30-second pace, the close button where the dialog has one) above the footer with the fiscal
// menu's button, over no backdrop; the keyboard ones at their own size with the footer closing
// their body. Each is opened through its ExibirForm, checked as it shows and closed.
#include "NaTela.h"
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "cash/AberturaCaixa.h"
#include "cash/ui/TfrmAberturaCaixa.h"
#include "core/Currency.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/TMDIdentity.h"
#include "kit/DialogoMendro.h"
#include "kit/Untfuncoes_tela.h"
#include "sale/callcenter/ui/TfrmStatusLojaZuntFood.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmAbrirCartao.h"
#include "sale/card/ui/TfrmIdentificarSetorVenda.h"
#include "sale/card/ui/TfrmLiberarCatraca.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmTouchPortaria.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "sale/finalize/ui/TfrmTouchVlrAdicional.h"
#include "sale/composition/ui/TfrmBuscarNivel.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/counter/ui/TfrmImportarPreVenda.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/CadastrosDeliveryTelas.h"
#include "sale/delivery/ui/TfrmAlterarVlrTxEntr.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/TfrmConsCliFone.h"
#include "sale/delivery/ui/TfrmConsPedido.h"
#include "sale/delivery/ui/TfrmConsStatusPedido.h"
#include "sale/delivery/ui/TfrmExpedirPedido.h"
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "sale/delivery/ui/TfrmFechatoEntregador.h"
#include "sale/delivery/ui/TfrmHistDelivery.h"
#include "sale/delivery/ui/TfrmJustificacaoCancPedido.h"
#include "sale/delivery/ui/TfrmTouchCancelarPedido.h"
#include "sale/delivery/ui/TfrmTouchStatusPedido.h"
#include "sale/finalize/ui/TfrmConsDoacoes.h"
#include "sale/finalize/ui/TfrmConsFinalizador.h"
#include "sale/finalize/ui/TfrmCredito.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/finalize/ui/TfrmPagtoInd.h"
#include "sale/finalize/ui/TfrmSelecionarCliente.h"
#include "sale/finalize/ui/TfrmTaxaServMesa.h"
#include "sale/finalize/ui/TfrmTouchCredito.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchFinalizadorMoeda.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchSelecionarCliente.h"
#include "sale/finalize/ui/TfrmTouchSelecionarPager.h"
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "sale/finalize/ui/TfrmVlrAdicional.h"
#include "sale/model/TMD.h"
#include "sale/table/ui/TfrmTransfMesa.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace {

// Picks the branch verificar takes: Inteira demands the title bar and the full screen size, Rodape
// demands that there is no title bar at all.
enum class Moldura {
    Inteira, // the whole screen between the terminal's title bar and the footer
    Rodape,  // its own size, its own title strip, the footer under its body
};

// One row of the first test's table. The row is plain data: abrir runs only when the loop calls
// it, and since ExibirForm holds the caller until the dialog closes, the checks run from a hook
// set beforehand and not after the call.
struct Caso
{
    // Serves three uses, so it must match the object name exactly: the hook waits for it, failure
    // messages carry it, and segueMenuFiscal looks it up.
    const char *tela;          // the dialog's object name
    std::function<void()> abrir;
    Moldura moldura;
    // Read only for Inteira. A whole-screen row that leaves it out is still checked: its label
    // must then be empty.
    const char *tipo = "";     // the sale type the title bar names
    // False is a demand too: a whole-screen dialog that has the button while its row says false
    // fails.
    bool fechar = false;       // the title bar's close button
};

// The screens whose footer shows its "Menu Fiscal" only where the terminal offers the fiscal menu.
bool segueMenuFiscal(const char *tela)
{
    // A name in this list loses the plain "button is visible" check in verificar, so it needs a
    // row in the second test, which asserts that its own screens are all listed here. The match is
    // on the whole name, so a touch twin needs its own entry, as frmTouchAtivaInativaCartao has.
    static const QStringList telas{"frmBuscarNivel",     "frmAtivaInativaCartao",   "frmTouchAtivaInativaCartao",
                                   "frmAlterarVlrTxEntr", "frmConsPreVenda",         "frmAberturaCaixa",
                                   "frmAbrirCartao",     "frmAlterarTempoDelivery"};
    // The C string is turned into a QString so that the list compares text and not pointers.
    return telas.contains(QString::fromLatin1(tela));
}

// Checks one open dialog against its row. It returns void because the ASSERT_ macros leave by a
// bare return; they leave only this function, so the caller goes on to close the dialog even after
// a fatal failure here.
void verificar(QWidget *w, const Caso &c)
{
    // Gives null for a window that is not a DialogoMendro; the pointer is needed further down for
    // telaCheia, hence the fatal check that follows.
    auto *d = qobject_cast<DialogoMendro *>(w);
    ASSERT_TRUE(d) << c.tela;
    // The whole list goes into the failure message, so one run shows each entry found for this
    // dialog and not just the first.
    const QStringList faltas = faltasDe(w);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QStringLiteral("; ")).toStdString();
    // The footer is found by object name at any depth under the window. The fiscal button is then
    // searched for inside the footer, so a button of that name placed elsewhere in the dialog does
    // not satisfy the test.
    auto *rodape = w->findChild<QWidget *>(QStringLiteral("pnlRodape"));
    ASSERT_TRUE(rodape);
    auto *fiscal = rodape->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
    ASSERT_TRUE(fiscal);
    EXPECT_EQ(fiscal->text(), QStringLiteral("Menu Fiscal"));
    // where the footer follows the terminal's fiscal menu, the test below shows both ways
    if (!segueMenuFiscal(c.tela)) {
        // isVisibleTo asks whether the button would show once the window does, so a hidden parent
        // between the two also counts as hidden.
        EXPECT_TRUE(fiscal->isVisibleTo(w));
    }
    // the footer closes the window
    EXPECT_GT(rodape->mapTo(w, QPoint(0, rodape->height())).y(), w->height() - 4);
    // Left without an assertion here because null is the right answer for one of the two frames.
    auto *titulo = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
    // Keyboard dialogs end here: the title bar must be absent, the window must not be full screen
    // by either measure, and it must still have a title text of its own. The row's tipo and fechar
    // are not looked at.
    if (c.moldura == Moldura::Rodape) {
        EXPECT_FALSE(titulo);
        EXPECT_FALSE(d->telaCheia());
        EXPECT_FALSE(w->isFullScreen());
        EXPECT_FALSE(tituloDe(w).isEmpty());
        return;
    }
    EXPECT_TRUE(d->telaCheia());
    // geometry is the full screen area, task bar included, where availableGeometry would leave
    // that out. On a 1920 by 1080 screen the dialog must measure exactly 1920 by 1080.
    EXPECT_EQ(w->size(), w->screen()->geometry().size());
    // nothing of the windows under it shows: no backdrop, whose picture would stand still
    EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 0);
    ASSERT_TRUE(titulo);
    // Mapped to window coordinates, so a margin or another widget above the bar shows up as a y
    // greater than 0.
    EXPECT_EQ(titulo->mapTo(w, QPoint(0, 0)).y(), 0);
    auto *tipo = titulo->findChild<QLabel *>(QStringLiteral("lblTipoVenda"));
    ASSERT_TRUE(tipo);
    // Both sides are compared as std::string so that a failure prints readable text. toStdString
    // gives UTF-8, so accented names such as "Balcão" match only while this source is kept and
    // compiled as UTF-8.
    EXPECT_EQ(tipo->text().toStdString(), std::string(c.tipo));
    auto *hora = titulo->findChild<QLabel *>(QStringLiteral("lblHora"));
    ASSERT_TRUE(hora);
    // Checks the shape and not the time, so the result does not hang on when the test runs:
    // "19:05" matches, "9:05" does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(hora->text()).hasMatch()) << hora->text().toStdString();
    auto *relogio = titulo->findChild<QTimer *>(QStringLiteral("tmrHora"));
    ASSERT_TRUE(relogio);
    // A correct first reading is not enough: with the timer stopped, the label would stay at the
    // minute the dialog opened.
    EXPECT_TRUE(relogio->isActive());
    auto *fechar = titulo->findChild<QAbstractButton *>(QStringLiteral("btnFecharTitulo"));
    // Compares presence with the row in both directions, so a missing button and an unexpected one
    // both fail.
    EXPECT_EQ(fechar != nullptr, c.fechar);
}

// Puts a counter terminal in the state the dialogs need: rows to list, and an open sale for the
// title bars to name. GoogleTest builds a new fixture for each test, so each one starts from its
// own SetUp. md and bal come from the base class.
class DialogosVendaNaTela : public TerminalBalcaoTeste
{
protected:
    // The codes here are referred to by number further down: store 1, terminal 3, customer 601 and
    // sale 9102. Changing one means changing the table rows and the inserts that repeat it.
    void dadosExtras() override
    {
        // a card method of the credit kind with its printer name on this terminal
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_TIPOELETRONICO) "
                 "VALUES (1, 41, 'VISA CREDITO', 'S', 'CRT', 'C')");
        // Joined to the method above by store 1 and code 41, for terminal 3.
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 41, 'Cartao')");
        executar("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_ATIVO) "
                 "VALUES (1, 1, 'Funcionário', 'P', 10, 'S')");
        executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 1, 'SEM CEBOLA')");
        executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA) VALUES (1, 1, 20, 'Entrada')");
        executar("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES (1, 1, 'Salão', 1)");
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 1, 'Real', 'R$', 'S')");
        // The second currency, besides the default one. Its rate is not set here but in SetUp,
        // under the same code 2.
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 2, 'Dólar', 'US$', 'S')");
        // UPDATE OR INSERT with MATCHING replaces the store's row for this setting if there is one
        // already, so the insert cannot leave a second one. The value '1' is the code of the first
        // currency above.
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_MOEDAPADRAO', '1') "
                 "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
        // a courier, a customer with a delivered order of the day before and an open one today
        executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 7, 'João Moto', 'S')");
        // Code 601 and this phone number are the ones passed to the two order history dialogs, and
        // both delivery orders below belong to this customer.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO) "
                 "VALUES (1, 601, 'Ana Lima', '1133330001', 'Rua das Flores', 45, 'Centro')");
        // Read once, so that the cash day, yesterday's order and today's order are all counted
        // from the same date.
        const QDate hoje = QDate::currentDate();
        // Replaces today's row if one exists, so it holds whether or not the day is already there.
        executar("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') MATCHING (LOJ_CODIGO, CAI_DATA)",
                 {{"D", hoje}});
        executar("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, PRV_HORA, PRV_SITUACAO) VALUES (1, 55, :H, 'A')", {{"H", QTime(12, 0)}});
        // Raised before use, so the first pass gives 9101 and the second 9102.
        int controle = 9100;
        // The order of the pairs matters. Yesterday's sale with situation "F" becomes 9101, and
        // today's with "A" becomes 9102, which the order details and order closing rows open by
        // number together with today's date. Both pairs must have the same type for the braced
        // list to compile.
        for (const auto &[dia, situacao] : {std::pair{hoje.addDays(-1), "F"}, std::pair{hoje, "A"}}) {
            ++controle;
            executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO) "
                     "VALUES (1, :D, :V, 3, 2, :S, 30)",
                     {{"D", dia}, {"V", controle}, {"S", QString::fromLatin1(situacao)}});
            // Shares store, day and control number with the VENDA row just written, which is what
            // ties the two together. The order number is the control number less 9100, so 9101 is
            // order 1 and 9102 is order 2.
            executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_TIPOENTREGA, "
                     "VDE_HRABERTURA, VDE_VLRTXENTR) VALUES (1, :D, :V, :N, 601, '2', :H, 5)",
                     {{"D", dia}, {"V", controle}, {"N", controle - 9100}, {"H", QDateTime(dia, QTime(19, 5))}});
        }
    }

    // The base must go first, since everything after it uses md and bal.
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so without this
        // check the lines below would run on a terminal that is half set up.
        if (HasFatalFailure())
            return;
        // The rate is dated with the terminal's own cash date, read from md, and so is written
        // here after the base set-up and not with the rows of dadosExtras. It gives currency 2 a
        // rate of 5.
        executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_VALOR) VALUES (1, 2, :D, 5)",
                 {{"D", md->dCAI_DATA}});
        // a touch counter sale with one item: the sale in hand whose type the title bars name
        Untfuncoes::CriarListaCupom(bal->cdsCupom);
        Currency q(1);
        // Must come before LanctoItem, which is given the product code that bal holds after this
        // load.
        ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1"), QStringLiteral("TS"), q));
        ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("TS"), q));
        // Rows that expect "Balcão" without passing a sale type rest on this. Stopping here shows
        // a set-up fault once, instead of as a wrong title in many dialogs.
        ASSERT_EQ(Untfuncoes::TipoVendaAberta(), tvBalcao);
    }

    // Releases the card and delivery modules before the base takes down the terminal. GoogleTest
    // runs this even when SetUp failed fatally, so it must cope with a test body that never ran.
    void TearDown() override
    {
        TmdCartao::liberar();
        TmdDelivery::liberar();
        TerminalBalcaoTeste::TearDown();
    }
};

// Opens the dialogs one after another in the same terminal and the same sale, so a dialog that is
// left open or changes the sale would disturb the rows after it.
TEST_F(DialogosVendaNaTela, EverySaleDialogShowsTheFrameItsScreenHas)
{
    using M = Moldura;
    // Out parameters for the dialogs, captured by reference. They are shared between rows, so a
    // value one dialog leaves behind is what the next one receives; no check in this test reads
    // them afterwards.
    Currency total, taxa(5), valor(20), credito, quantidade;
    int inteiro = 0, cliente = 0;
    qint64 cartao = 0;
    bool sinal = false;
    QString texto, nome;
    QDateTime quando = QDateTime::currentDateTime();
    QDate dia;
    // Fields left out of a row take the defaults of Caso. A name may appear twice where the
    // argument changes the frame: frmTouchQtdCliente opened with 3 fills the screen and names
    // "Mesa", while with 0 it keeps its own size.
    const Caso casos[] = {
        // the payment step
        {"frmTouchTaxaServMesa", [&] { TfrmTouchTaxaServMesa::ExibirForm(3, Currency(100), taxa, false); }, M::Inteira, "Mesa", true},
        {"frmTaxaServMesa", [&] { TfrmTaxaServMesa::ExibirForm(3, Currency(100), taxa, false); }, M::Rodape},
        {"frmVlrAdicional", [&] { (void)TfrmVlrAdicional::ExibirForm(QLatin1Char('C'), Currency(15), inteiro, total); }, M::Rodape},
        {"frmPagtoInd", [&] { (void)TfrmPagtoInd::ExibirForm({.ValorTotal = Currency(100)}); }, M::Rodape},
        {"frmConsFinalizador", [&] { (void)TfrmConsFinalizador::ExibirForm(inteiro); }, M::Inteira, "Balcão", true},
        {"frmTouchSelecionarFinalizador",
         [&] { (void)TfrmTouchSelecionarFinalizador::ExibirForm({.TipoVenda = 2, .ModoVenda = "D", .TipoEletronico = "C"}); },
         M::Inteira, "Delivery"},
        {"frmValidarContraVale", [&] { (void)TfrmValidarContraVale::ExibirForm(valor, inteiro, {}); }, M::Rodape},
        {"frmTouchValidarContraVale", [&] { (void)TfrmTouchValidarContraVale::ExibirForm(valor, inteiro, {}); }, M::Inteira, "Balcão"},
        {"frmValidarTicket", [&] { (void)TfrmValidarTicket::ExibirForm(valor, 1, inteiro, texto); }, M::Rodape},
        {"frmTouchValidarTicket", [&] { (void)TfrmTouchValidarTicket::ExibirForm(valor, 1, inteiro, texto); }, M::Inteira, "Balcão", true},
        {"frmTouchSelecionarCliente", [&] { (void)TfrmTouchSelecionarCliente::ExibirForm(valor, cliente, nome, {}, 1, sinal); },
         M::Inteira, "", true},
        {"frmSelecionarCliente", [&] { (void)TfrmSelecionarCliente::ExibirForm(valor, cliente, nome, {}, 1, sinal); }, M::Rodape},
        {"frmTouchIdentificarCliente", [&] { (void)TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = 1}); }, M::Inteira, "Balcão", true},
        {"frmTouchDotz", [&] { (void)TfrmTouchDotz::ExibirForm(4, texto, 1); }, M::Inteira, "Cartão", true},
        {"frmTouchSelecionarPager", [&] { (void)TfrmTouchSelecionarPager::ExibirForm(inteiro); }, M::Inteira, "", true},
        {"frmCadEmailCliente", [&] { (void)TfrmCadEmailCliente::ExibirForm(inteiro, texto); }, M::Inteira, "", true},
        {"frmConsDoacoes", [] { TfrmConsDoacoes::ExibirForm(); }, M::Inteira, "", true},
        {"frmDesconto", [] { (void)TfrmDesconto::ExibirForm({.ValorReferencia = Currency(50), .ValorTotal = Currency(50)}); }, M::Rodape},
        {"frmTouchDesconto", [] { (void)TfrmTouchDesconto::ExibirForm({.ValorReferencia = Currency(50), .ValorTotal = Currency(50)}); },
         M::Inteira, "Balcão"},
        {"frmDesctoItem", [] { (void)TfrmDesctoItem::ExibirForm({.ValorReferencia = Currency(50), .ValorTotal = Currency(50)}); },
         M::Inteira, "Balcão"},
        {"frmTouchDesctoItem", [] { (void)TfrmTouchDesctoItem::ExibirForm({.ValorReferencia = Currency(50), .ValorTotal = Currency(50)}); },
         M::Inteira, "Balcão"},
        {"frmSelecaoDesconto",
         [&] {
             SelecaoDesconto::Parametros p{.ValorReferencia = Currency(50), .ValorTotal = Currency(50)};
             (void)TfrmSelecaoDesconto::ExibirForm(p, inteiro);
         },
         M::Inteira},
        {"frmCredito", [&] { (void)TfrmCredito::ExibirForm(Currency(50), credito); }, M::Rodape},
        {"frmTouchCredito", [&] { (void)TfrmTouchCredito::ExibirForm(Currency(50), credito); }, M::Inteira, "Balcão"},
        {"frmTouchFinalizadorMoeda",
         [] { (void)TfrmTouchFinalizadorMoeda::ExibirForm({.cModoVenda = 'T', .iTipoVenda = 3, .vlrSaldo = Currency(20)}); }, M::Inteira,
         "Mesa"},
        {"frmTouchTrocoMoeda", [&] { (void)TfrmTouchTrocoMoeda::ExibirForm(Currency(15), inteiro, total); }, M::Inteira},
        // the counter's entries
        {"frmQuantidade", [&] { (void)TfrmQuantidade::ExibirForm(quantidade); }, M::Rodape},
        {"frmTouchQTDE", [&] { (void)TfrmTouchQTDE::ExibirForm(1, quantidade, QStringLiteral("Salada"), QStringLiteral("KG"), true); },
         M::Inteira},
        {"frmQtdCliente", [&] { (void)TfrmQtdCliente::ExibirForm(inteiro); }, M::Rodape},
        {"frmTouchQtdCliente", [&] { (void)TfrmTouchQtdCliente::ExibirForm(3, inteiro); }, M::Inteira, "Mesa"},
        {"frmTouchQtdCliente", [&] { (void)TfrmTouchQtdCliente::ExibirForm(0, inteiro); }, M::Rodape},
        {"frmBalInformacao", [&] { (void)TfrmBalInformacao::ExibirForm(QStringLiteral("Referência:"), texto, QStringLiteral("X"), "N", {}); },
         M::Inteira},
        {"frmObsItem", [] { (void)TfrmObsItem::ExibirForm(false); }, M::Rodape},
        {"frmTouchObsItem", [this] { (void)TfrmTouchObsItem::ExibirForm(&bal->cdsCupom, false, false, false); }, M::Inteira},
        {"frmTouchMenuObservacao", [this] { TfrmTouchMenuObservacao::ExibirForm(&bal->cdsCupom, false); }, M::Rodape},
        {"frmObservacao", [&] { (void)TfrmObservacao::ExibirForm(texto); }, M::Rodape},
        {"frmTouchObservacao", [&] { (void)TfrmTouchObservacao::ExibirForm(1, QStringLiteral("Pão francês"), texto); }, M::Inteira},
        {"frmConsPreVenda", [&] { (void)TfrmTouchConsPreVenda::ExibirForm(inteiro, 1); }, M::Inteira, "Balcão"},
        {"frmConsObservacao", [&] { (void)TfrmConsObservacao::ExibirForm(inteiro); }, M::Inteira, "Balcão"},
        // the tab card's
        {"frmTouchSelecionarCartao", [&] { TfrmTouchSelecionarCartao::ExibirForm(true, cartao, sinal); }, M::Inteira, "Cartão", true},
        {"frmTouchVlrAdicional", [&] { (void)TfrmTouchVlrAdicional::ExibirForm(QLatin1Char('C'), Currency(15), inteiro, total); },
         M::Inteira, "Balcão", true},
        {"frmTouchPortaria", [&] { (void)TfrmTouchPortaria::ExibirForm(inteiro, total); }, M::Inteira, "Cartão", true},
        {"frmPortaria", [&] { (void)TfrmPortaria::ExibirForm(inteiro, total); }, M::Rodape},
        {"frmIdentificarSetorVenda", [&] { (void)TfrmIdentificarSetorVenda::ExibirForm(inteiro); }, M::Inteira, "", true},
        {"frmTouchLiberarCatraca", [] { (void)TfrmLiberarCatraca::ExibirForm(TmdCartao::criar(), {}, true); }, M::Inteira},
        {"frmAtivaInativaCartao", [] { (void)TfrmAtivaInativaCartao::ExibirForm(QLatin1Char('I')); }, M::Inteira},
        {"frmTouchAtivaInativaCartao", [] { (void)TfrmTouchAtivaInativaCartao::ExibirForm(QLatin1Char('I')); }, M::Inteira},
        // delivery's
        {"frmAlterarTempoDelivery", [] { (void)TfrmAlterarTempoDelivery::ExibirForm(); }, M::Rodape},
        {"frmAlterarVlrTxEntr", [&] { (void)TfrmAlterarVlrTxEntr::ExibirForm(total); }, M::Rodape},
        {"frmTouchAlterarVlrTxEntr", [&] { (void)TfrmTouchAlterarVlrTxEntr::ExibirForm(total); }, M::Inteira},
        {"frmTouchConsCliFone", [&] { (void)TfrmTouchConsCliFone::ExibirForm(cliente, true, sinal); }, M::Inteira, "Delivery"},
        {"frmSelecionarEntregador", [&] { (void)TfrmSelecionarEntregador::ExibirForm(inteiro, false); }, M::Rodape},
        {"frmTouchSelecionarEntregador", [&] { (void)TfrmSelecionarEntregador::ExibirForm(inteiro, true); }, M::Inteira, "Delivery"},
        {"frmConsPedido", [&] { (void)TfrmConsPedido::ExibirForm(QLatin1Char('A'), dia, inteiro, false, 0); }, M::Inteira, "Delivery", true},
        {"frmTouchConsPedido", [&] { (void)TfrmTouchConsPedido::ExibirForm(QLatin1Char('A'), dia, inteiro, false, 0, false, true); },
         M::Inteira, "Delivery", true},
        {"frmExpedirPedido", [] { TfrmExpedirPedido::ExibirForm(); }, M::Inteira, "Delivery"},
        {"frmTouchExpedirPedido", [] { TfrmTouchExpedirPedido::ExibirForm(); }, M::Inteira, "Delivery"},
        {"frmConsDetalhesPedido",
         [] { (void)TfrmConsDetalhesPedido::ExibirForm(QDate::currentDate(), 2, 9102, QStringLiteral("A"), 2, false); }, M::Inteira,
         "Delivery"},
        {"frmFecharPedido", [] { (void)TfrmFecharPedido::Fechar(false, false, 9102, QDate::currentDate()); }, M::Inteira, "Delivery"},
        {"frmFechatoEntregador", [] { TfrmFechatoEntregador::ExibirForm(); }, M::Inteira},
        {"frmTouchFechatoEntregador", [] { (void)TfrmTouchFechatoEntregador::ExibirForm(true, 1, false); }, M::Inteira},
        {"frmConsStatusPedido", [] { TfrmConsStatusPedido::Exibirform(false, false); }, M::Inteira, "Delivery"},
        {"frmHistDelivery",
         [] {
             // A local of the lambda, so the sale lives until ExibirForm returns, after the dialog
             // has closed.
             VendaDelivery venda(QStringLiteral("D"));
             (void)TfrmHistDelivery::ExibirForm(venda, 601, QStringLiteral("1133330001"), QStringLiteral("Ana Lima"), true);
         },
         M::Rodape},
        {"frmTouchHistDelivery",
         [] {
             // The same customer and phone as the keyboard twin above, but with a sale made for
             // "TS", and here the whole-screen frame is expected.
             VendaDelivery venda(QStringLiteral("TS"));
             (void)TfrmTouchHistDelivery::ExibirForm(venda, 601, QStringLiteral("1133330001"), QStringLiteral("Ana Lima"), true);
         },
         M::Inteira},
        {"frmNomeCli", [&] { (void)TfrmNomeCli::ExibirForm(nome); }, M::Rodape},
        {"frmJustificacaoCancPedido", [&] { (void)TfrmJustificacaoCancPedido::ExibirForm(texto); }, M::Rodape},
        {"frmTouchCancelarPedido", [] { (void)TfrmTouchCancelarPedido::ExibirForm(7, QStringLiteral("Ana"), {}, Currency(30)); }, M::Inteira},
        {"frmTouchStatusPedido", [&] { (void)TfrmTouchStatusPedido::ExibirForm(inteiro, cliente, texto); }, M::Inteira},
        // the table's
        {"frmTransfMesa", [] { (void)TfrmTransfMesa::ExibirForm(nullptr, 2, 0, 0); }, M::Rodape},
        {"frmTouchTransfMesa", [] { (void)TfrmTouchTransfMesa::ExibirForm(2, 0, 0); }, M::Inteira},
        // the online platform's
        {"frmZuntFoodDataHoraFech", [&] { (void)TfrmZuntFoodDataHoraFech::ExibirForm(quando); }, M::Inteira},
    };
    for (const Caso &c : casos) {
        // Adds the dialog's name to each failure reported in this pass, including those raised
        // inside verificar, which would otherwise point at the same few lines for all rows.
        SCOPED_TRACE(c.tela);
        // Set anew for each row. If the dialog never opened, the hook and its checks would not run
        // and the row would pass without testing anything.
        bool visto = false;
        // Must be registered before abrir is called, because that call does not come back until
        // the dialog has been closed, and closing it is the hook's job.
        aoAbrirModal(QString::fromLatin1(c.tela), [&](QWidget *w) {
            visto = true;
            QCoreApplication::processEvents(); // laid out and in its place
            verificar(w, c);
            // Ends the dialog's modal run as a cancel, which lets abrir return and the loop go on.
            static_cast<QDialog *>(w)->done(QDialog::Rejected);
        });
        c.abrir();
        EXPECT_TRUE(visto);
    }
}

// The footer's "Menu Fiscal" of the level picker, the tab card's activation (both twins) and
// opening, the keyboard delivery fee and order time changes, the touch pre-sale lookup and the
// cash opening shows only where the terminal offers the fiscal menu (fiscal mode on, rules above
// 2 and below 5.4), with the rules loaded as the start loads them; its F12 is not touched.
TEST_F(DialogosVendaNaTela, FooterFiscalMenuButtonFollowsTheRulesOnTheScreensThatHideIt)
{
    // Passed to the delivery fee dialog in each round; like inteiro, its value is not checked.
    Currency taxa(5);
    int inteiro = 0;
    // A slimmer row than Caso: the frame is already covered by the first test, so only the name
    // and the way to open are needed.
    struct Tela
    {
        const char *tela;
        std::function<void()> abrir;
    };
    // Holds the same eight names as segueMenuFiscal. Three of them are built directly and run with
    // exec, the others go through ExibirForm.
    const Tela telas[] = {
        {"frmBuscarNivel",
         [] {
             // The picker gets its two levels in the constructor, so this row does not rely on
             // level rows in the database.
             TfrmBuscarNivel f(1, QStringLiteral("Pizza"),
                               {{.PNI_NIVEL = 1, .PNI_DESCRICAO = QStringLiteral("P"), .PNI_VALOR = Currency(30)},
                                {.PNI_NIVEL = 2, .PNI_DESCRICAO = QStringLiteral("G"), .PNI_VALOR = Currency(45)}});
             (void)f.exec();
         }},
        {"frmAtivaInativaCartao", [] { (void)TfrmAtivaInativaCartao::ExibirForm(QLatin1Char('I')); }},
        {"frmTouchAtivaInativaCartao", [] { (void)TfrmTouchAtivaInativaCartao::ExibirForm(QLatin1Char('I')); }},
        {"frmAlterarVlrTxEntr", [&] { (void)TfrmAlterarVlrTxEntr::ExibirForm(taxa); }},
        {"frmAlterarTempoDelivery", [] { (void)TfrmAlterarTempoDelivery::ExibirForm(); }},
        {"frmConsPreVenda", [&] { (void)TfrmTouchConsPreVenda::ExibirForm(inteiro, 1); }},
        {"frmAbrirCartao",
         [] {
             TfrmAbrirCartao f(QLatin1Char('A'));
             (void)f.exec();
         }},
        {"frmAberturaCaixa",
         [] {
             // The dialog takes ownership of the AberturaCaixa through the unique_ptr, so nothing
             // is left to release here.
             TfrmAberturaCaixa f(std::make_unique<AberturaCaixa>());
             (void)f.exec();
         }},
    };
    // One setting of the fiscal mode and rule version, with the answer expected from the button.
    struct Regras
    {
        const char *modoFiscal, *versao;
        // Traced through the rows: 5.6 is not below 5.4, so hidden; 5.3 lies between the limits,
        // so shown; the same 5.3 with the mode "N" is hidden; 2.0 is not above 2, so hidden. The
        // third row differs from the second only in the mode, which shows that both conditions
        // count.
        bool oferecido;
    } regras[] = {{"S", "5.6", false}, {"S", "5.3", true}, {"N", "5.3", false}, {"S", "2.0", false}};
    // Runs the eight screens under each of the four settings, so 32 openings in all.
    for (const Regras &r : regras) {
        // The settings are written first and then read back by the load below, so the dialogs see
        // them the way a terminal start would give them. Either step failing ends the test, since
        // the screens would then be judged under the wrong rules.
        ASSERT_TRUE(md->GravarMendroCfg({{"DCF_MODOF", r.modoFiscal}, {"DCF_VERSAOPAF", r.versao}}));
        ASSERT_EQ(md->CarrConfMndrCFG(), TMDConfigFiscal::ResultadoCfg::Ok);
        for (const Tela &t : telas) {
            // Gives traces such as "frmBuscarNivel S 5.6", since the same screen is opened four
            // times and its name alone would not tell which setting failed.
            SCOPED_TRACE(std::string(t.tela) + " " + r.modoFiscal + " " + r.versao);
            // Keeps this table and the list in step: a screen tested here but missing there would
            // also be held to the always-visible check of the first test.
            ASSERT_TRUE(segueMenuFiscal(t.tela));
            bool visto = false;
            aoAbrirModal(QString::fromLatin1(t.tela), [&](QWidget *w) {
                visto = true;
                // Lets pending layout and show events run before the button is examined.
                QCoreApplication::processEvents();
                auto *rodape = w->findChild<QWidget *>(QStringLiteral("pnlRodape"));
                ASSERT_TRUE(rodape);
                auto *fiscal = rodape->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
                ASSERT_TRUE(fiscal);
                // Compares with the expected answer both ways, so a button that shows when it
                // should not fails as well.
                EXPECT_EQ(fiscal->isVisibleTo(w), r.oferecido);
                // Holds for hidden buttons too: the rules may take the button out of sight but
                // must not disable it.
                EXPECT_TRUE(fiscal->isEnabled());
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
            });
            t.abrir();
            EXPECT_TRUE(visto);
        }
    }
}

// "Selecionar Cartão" stays up across the cards it opens: under its own title bar, whose clock
// goes on, with no picture of the windows it opened over behind it, and its close button leaves
// the entry as "Cancelar" does.
TEST_F(DialogosVendaNaTela, CardNumberEntryFillsTheScreenAndItsCloseButtonCancels)
{
    // Starts at 0 and must still be 0 at the end, so a cancelled entry hands back no card number.
    qint64 cartao = 0;
    // Starts false, so the true expected at the end can only have been set by the dialog.
    bool cancelada = false;
    bool visto = false;
    // Unlike the hooks above, this one does not call done: the close button itself has to end the
    // dialog, and that is what is being tested.
    aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [&](QWidget *w) {
        visto = true;
        EXPECT_EQ(Untfuncoes::ProfundidadeAlphaBlend(), 0);
        auto *fechar = w->findChild<QAbstractButton *>(QStringLiteral("btnFecharTitulo"));
        ASSERT_TRUE(fechar);
        // click runs the connected slots before it returns, so the next line can already expect
        // the window to be gone.
        fechar->click();
        EXPECT_FALSE(w->isVisible());
    });
    // Returns only after the hook's click has closed the dialog, so the results below are final.
    TfrmTouchSelecionarCartao::ExibirForm(true, cartao, cancelada);
    EXPECT_TRUE(visto);
    // Tells leaving by the close button apart from an entry that merely ended without a card.
    EXPECT_TRUE(cancelada);
    EXPECT_EQ(cartao, 0);
}

} // namespace
