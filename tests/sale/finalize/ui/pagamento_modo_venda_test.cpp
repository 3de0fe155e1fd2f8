// What the payment step takes from the sale mode and the card client: the customer of a delivery
// order or a tab card (rule discount and the account transfer's proposal), a cheque typed on a
// delivery order, the coupon number a card transaction is told, and what a refused card leaves.
// A counter sale of 11,50 (a bread roll and a coffee) stands for the sale of each type.
#include "../../counter/BalcaoTeste.h"

#include "cash/Untfuncoes_queda.h"
#include "core/db/ClientDataSet.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"
#include "sale/model/TelasCliente.h"

namespace {

class PagamentoModoVenda : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        GanchosFechamento::instancia() = GanchosFechamento();
    }
    void TearDown() override
    {
        GanchosFechamento::instancia() = GanchosFechamento();
        BalcaoTeste::TearDown();
    }
    EntradaFinalizaVenda entrada(int tipo, bool fiscal) const
    {
        return {.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = tipo, .VEN_VLRBRUTO = bal->vTotBruto, .FinalizarCupFiscal = fiscal};
    }
};

struct CasoCliente
{
    const char *nome;
    int tipo;
    bool teclado;
    const char *trabCartao; // CFG_CLITRABCARTAO
    int moduloCodigo;
    const char *moduloNome;
    qint64 cartao;
    // expected
    int clienteDaVenda; // iCLI_CODIGO once the screen is prepared
    const char *cartaoTexto;
    int propostoCodigo;
    const char *propostoNome;
};

const CasoCliente kCasosCliente[] = {
    {"DeliveryKeyboardKeepsTheOrdersCustomer", 2, true, "N", 55, "ANA", 0, 55, "", 55, "ANA"},
    {"DeliveryTouchUsesItForTheRuleOnlyAndProposesIt", 2, false, "N", 55, "ANA", 0, 0, "", 55, "ANA"},
    {"DeliveryWithoutANameProposesNobody", 2, false, "N", 55, "", 0, 0, "", 0, ""},
    {"TabCardTiedToCustomersTakesTheCardsCustomer", 4, true, "S", 31, "BIA", 777, 31, "", 31, "BIA"},
    {"TabCardNotTiedFindsTheCustomerOfItsNumber", 4, true, "N", 0, "", 777, 8, "777", 8, "CARLOS"},
    {"CounterAsksNoSaleModule", 1, true, "S", 55, "ANA", 777, 0, "", 0, ""},
};

class ClienteDoModo : public PagamentoModoVenda, public ::testing::WithParamInterface<CasoCliente>
{
};

TEST_P(ClienteDoModo, ComesFromTheSaleModesModule)
{
    const CasoCliente &c = GetParam();
    definirConfig("CFG_CLITRABCARTAO", c.trabCartao);
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO) VALUES (1, 8, 'CARLOS', '777')");
    ASSERT_TRUE(lancar("1"));
    int consultas = 0;
    GanchosFechamento::instancia().ClienteDoModo = [&c, &consultas](int tipo) {
        ++consultas;
        EXPECT_EQ(tipo, c.tipo);
        return ClienteModoVenda{c.moduloCodigo, QString::fromLatin1(c.moduloNome), c.cartao};
    };
    PagamentoTouch p;
    if (c.teclado)
        p.sModoTela = QStringLiteral("D");
    ASSERT_TRUE(p.Preparar(entrada(c.tipo, false)));
    EXPECT_EQ(p.iCLI_CODIGO, c.clienteDaVenda);
    EXPECT_EQ(p.sCLI_CARTAO, QString::fromLatin1(c.cartaoTexto));
    const ClienteModoVenda proposto = p.ClienteProposto();
    if (c.tipo == 1) {
        EXPECT_EQ(consultas, 0);
    }
    EXPECT_EQ(proposto.CLI_CODIGO, c.propostoCodigo);
    EXPECT_EQ(proposto.CLI_NOME, QString::fromLatin1(c.propostoNome));
}

INSTANTIATE_TEST_SUITE_P(Casos, ClienteDoModo, ::testing::ValuesIn(kCasosCliente),
                         [](const ::testing::TestParamInfo<CasoCliente> &i) { return std::string(i.param.nome); });

// A cheque's data asked on the keyboard screen of a delivery order closed directly are kept with
// its payment; the touch screen leaves a delivery order's cheque to its settling.
TEST_F(PagamentoModoVenda, AChequeTypedOnADeliveryOrderIsKeptWithItsPayment)
{
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
             "FIN_AUTGERENTE, FIN_PRIORIDADE, FIN_DADOSADICIONAIS) VALUES (1, 7, 'Cheque', 'S', 'N', 'N', 'N', 'N', 7, 'S')");
    definirConfig("CFG_DELFECHDIRETO", "S");
    ASSERT_TRUE(lancar("1"));
    {
        PagamentoTouch toque;
        ASSERT_TRUE(toque.Preparar(entrada(2, false)));
        toque.dialogos.dadosCheque = [](const QString &, const QString &, TDadosCheque &) {
            ADD_FAILURE() << "the touch screen asks no cheque of a delivery order";
            return false;
        };
        ASSERT_TRUE(toque.EscolherFinalizador(toque.LinhaFinalizador(7)));
        toque.ccyValor = QStringLiteral("1,00");
        ASSERT_TRUE(toque.LancarPagamento()) << prompter->textos().join('|').toStdString();
        EXPECT_TRUE(!md->cdsVendaFinalCheque.Active() || md->cdsVendaFinalCheque.IsEmpty());
        toque.CancelarFinalizadores();
    }
    PagamentoTouch p;
    p.sModoTela = QStringLiteral("D");
    ASSERT_TRUE(p.Preparar(entrada(2, false)));
    int perguntas = 0;
    p.dialogos.dadosCheque = [&perguntas](const QString &, const QString &, TDadosCheque &d) {
        ++perguntas;
        d.CODIGOBANCO = QStringLiteral("001");
        d.NUMERO = QStringLiteral("000123");
        d.CORRENTISTA = QStringLiteral("JOSE");
        return true;
    };
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(7)));
    p.ccyValor = QStringLiteral("1,00");
    ASSERT_TRUE(p.LancarPagamento()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(perguntas, 1);
    ClientDataSet &cheque = md->cdsVendaFinalCheque;
    ASSERT_TRUE(cheque.Active());
    ASSERT_FALSE(cheque.IsEmpty());
    EXPECT_EQ(cheque.FieldByName(QStringLiteral("CHQ_NUMERO")).asString(), "000123");
    EXPECT_EQ(cheque.FieldByName(QStringLiteral("CHQ_CORRENTISTA")).asString(), "JOSE");
}

// A refused card: the dedicated clients lose that payment only; the plain file client loses every
// payment of the sale, since it cannot charge the rest apart.
struct CasoRecusa
{
    const char *nome;
    bool dedicado;       // the dedicated client (else the plain file client)
    qint64 pagoDepois;   // ten-thousandths
    int linhas;          // payment rows left
};

class CartaoRecusado : public PagamentoModoVenda, public ::testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(CartaoRecusado, LeavesWhatTheClientCanKeep)
{
    const CasoRecusa &c = GetParam();
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    md->bUtilizaTEF = false; // the store's own card method, not the client's card kinds
    md->bTEF_DEDICADO = false;
    md->sTEF_DTEF = c.dedicado ? QStringLiteral("S") : QStringLiteral("N");
    md->sTEF_GP = c.dedicado ? QStringLiteral("N") : QStringLiteral("S");
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
    GanchosFechamento &g = GanchosFechamento::instancia();
    g.TransacaoCartao = [](const PedidoCartao &, RespostaCartao &) { return false; };
    g.DesfazerCartao = [] {};
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar(entrada(1, false)));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
    p.ccyValor = QStringLiteral("5,00");
    ASSERT_TRUE(p.LancarPagamento());
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
    p.ccyValor = QStringLiteral("6,50");
    ASSERT_TRUE(p.LancarPagamento()) << prompter->textos().join('|').toStdString();
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(p.vVlrPago, Currency::fromRaw(c.pagoDepois));
    EXPECT_EQ(md->cdsVendaFinal.RecordCount(), c.linhas);
    EXPECT_EQ(md->cdsFina.RecordCount(), c.linhas);
}

const CasoRecusa kCasosRecusa[] = {
    {"DedicatedClientRemovesTheCardOnly", true, 50000, 1},
    {"PlainFileClientRemovesEveryPayment", false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Casos, CartaoRecusado, ::testing::ValuesIn(kCasosRecusa),
                         [](const ::testing::TestParamInfo<CasoRecusa> &i) { return std::string(i.param.nome); });

// On a store that works with cards a credit taken with a card method is charged on the card at the
// closing, like any card payment of the sale, on the keyboard screen as on the touch one.
TEST_F(PagamentoModoVenda, ACreditTakenWithACardMethodIsChargedAtTheClosingOnBothScreens)
{
    ASSERT_TRUE(lancar("1"));
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    md->bUtilizaTEF = false; // the store's own card method
    md->bTEF_DEDICADO = false;
    md->sTEF_DTEF = QStringLiteral("N");
    md->sTEF_GP = QStringLiteral("S");
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
    for (const char *modo : {"D", "TS"}) {
        SCOPED_TRACE(modo);
        ClientDataSet &cr = md->cdsVendaCredito;
        ASSERT_TRUE(cr.Active());
        cr.EmptyDataSet();
        cr.Append();
        cr.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        cr.setValue(QStringLiteral("CAI_DATA"), md->dCAI_DATA);
        cr.setValue(QStringLiteral("VEN_CONTROLE"), bal->iVEN_CONTROLE);
        cr.setValue(QStringLiteral("VCR_CONTROLE"), 1);
        cr.setValue(QStringLiteral("FIN_CODIGO"), 2);
        cr.setValue(QStringLiteral("VCR_VALOR"), Currency(5));
        cr.Post();
        std::vector<std::pair<int, Currency>> cobrados;
        GanchosFechamento &g = GanchosFechamento::instancia();
        g.TransacaoCartao = [&cobrados](const PedidoCartao &pc, RespostaCartao &) {
            cobrados.emplace_back(pc.FIN_CODIGO, pc.Valor);
            return false; // refused: the closing stops here
        };
        g.DesfazerCartao = [] {};
        PagamentoTouch p;
        p.sModoTela = QString::fromLatin1(modo);
        EntradaFinalizaVenda e = entrada(1, false);
        e.Credito = Currency(5);
        ASSERT_TRUE(p.Preparar(e));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar) << prompter->textos().join('|').toStdString();
        ASSERT_EQ(cobrados.size(), 1u);
        EXPECT_EQ(cobrados[0].first, 2);
        EXPECT_EQ(cobrados[0].second, Currency(5));
        p.CancelarFinalizadores();
        cr.EmptyDataSet();
    }
}

// The coupon number the card client is told: the sale's coupon on a counter sale that has one; the
// coupon still to be opened on a table or tab-card sale (whose coupon opens after the card); none
// on an electronic invoice.
TEST_F(PagamentoModoVenda, TheCardClientIsToldTheCouponTheSaleClosesOn)
{
    struct Caso
    {
        const char *nome;
        int tipo;
        bool nfce;
    };
    const Caso casos[] = {{"counter", 1, false}, {"table", 3, false}, {"tab card", 4, false}, {"electronic invoice", 1, true}};
    fiscal(true);
    ASSERT_TRUE(lancar("1"));
    const QString cooVenda = md->cdsVenda.FieldByName(QStringLiteral("VEN_COO")).asString().trimmed();
    ASSERT_FALSE(cooVenda.isEmpty());
    QString atual;
    ASSERT_TRUE(Untecf::NumeroCupom(md->iECF, atual));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = c.nfce;
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar(entrada(c.tipo, true)));
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        const QString esperado = c.nfce ? QStringLiteral("0")
                                 : c.tipo == 1 ? QString::number(cooVenda.toLongLong())
                                               : QString::number(atual.trimmed().toLongLong() + 1);
        EXPECT_EQ(f.numeroCupomCartao(), esperado);
    }
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
}

// The additional information asked at closing: the touch counter's keyboards take a text or a
// number only, the keyboard counter's box every kind; a tab card asks under its own settings,
// closed on either screen.
TEST_F(PagamentoModoVenda, TheAdditionalInformationIsAskedAsTheSaleTypeAndTheCounterSay)
{
    struct Caso
    {
        const char *nome;
        int tipo;
        bool touchBalcao;
        bool teclado;
        const char *infTipo;
        const char *pedido; // what was asked ("" nothing)
    };
    const Caso casos[] = {
        {"touch counter, a text", 1, true, false, "X", "balcao X"},
        {"touch counter, another kind", 1, true, false, "Z", ""},
        {"keyboard counter, another kind", 1, false, true, "Z", "balcao Z"},
        {"tab card on the touch screen", 4, true, false, "X", "cartao TS"},
        {"tab card on the keyboard screen", 4, false, true, "X", "cartao D"},
    };
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "MESA");
    definirConfig("CFG_CARPEGARINF", "S");
    ASSERT_TRUE(lancar("1"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_BALINFTIPO", c.infTipo);
        md->bPDV_TOUCHVDBALCAO = c.touchBalcao;
        QString pedido;
        GanchosFechamento::instancia().InformacaoAdicionalCartao = [&pedido](const QString &modo) { pedido = QStringLiteral("cartao ") + modo; };
        DialogosFechamento dialogos;
        dialogos.informacaoAdicional = [&pedido](const QString &, const QString &tipo, bool, QString &resposta) {
            pedido = QStringLiteral("balcao ") + tipo;
            resposta = QStringLiteral("12");
            return true;
        };
        PagamentoTouch p;
        if (c.teclado)
            p.sModoTela = QStringLiteral("D");
        ASSERT_TRUE(p.Preparar(entrada(c.tipo, false)));
        FechamentoTouch f(p, dialogos);
        f.informacaoAdicional();
        EXPECT_EQ(pedido, QString::fromLatin1(c.pedido));
    }
}

// A delivery order whose consumer must be identified (an NFC-e above the store's amount): without
// a document the order's customer registration opens for its customer, the document required as
// the terminal's invoice asks; what it returns goes to the order's module and the sale takes the
// name. An order with a document is not asked.
TEST_F(PagamentoModoVenda, ADeliveryOrderWithoutADocumentOpensItsCustomersRegistration)
{
    struct Caso
    {
        const char *nome;
        const char *documentoPedido;
        int tipoEmissao;
        bool pergunta;
    };
    const Caso casos[] = {{"no document, CPF required", "", 1, true},
                          {"no document, CPF not required", " ", 2, true},
                          {"the order has a document", "12345678909", 1, false}};
    definirConfig("CFG_NFCEVALIDENTCLIOBRIG", "1");
    ASSERT_TRUE(lancar("1"));
    const auto antes = TelasCliente::instancia().CadastrarCliente.funcao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        md->iPDV_TIPOEMISSAOQFX = c.tipoEmissao;
        GanchosFechamento &g = GanchosFechamento::instancia();
        g.DocumentoDelivery = [&c] { return QString::fromLatin1(c.documentoPedido); };
        g.ClienteDoModo = [](int) { return ClienteModoVenda{41, QStringLiteral("ANA"), 0}; };
        QStringList guardado;
        g.GuardarClienteDelivery = [&guardado](int codigo, int doi, const QString &nome, const QString &fone, const QString &doc) {
            guardado = {QString::number(codigo), QString::number(doi), nome, fone, doc};
        };
        QString pedido;
        TelasCliente::instancia().CadastrarCliente = [&pedido](TelasCliente::Cadastro &cad) {
            pedido = QStringLiteral("%1 %2 %3").arg(cad.CLI_CODIGO).arg(cad.TipoVenda).arg(cad.DocumentoObrigatorio ? "S" : "N");
            cad.DOI_CODIGO = 2;
            cad.Nome = QStringLiteral("ANA MARIA");
            cad.Fone = QStringLiteral("5555");
            cad.Documento = QStringLiteral("98765432100");
            return true;
        };
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar(entrada(2, false)));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->responder(false, "Conta ok!\n\nCONFIRMA FECHAMENTO?");
        QStringList mostrados; // what the screen's customer label is given
        DialogosFechamento dialogos;
        dialogos.exibirCliente = [&mostrados](const QString &nome) { mostrados << nome; };
        FechamentoTouch f(p, dialogos);
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true; // the terminal's invoice asks for the consumer
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar) << prompter->textos().join('|').toStdString();
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
        EXPECT_EQ(mostrados, c.pergunta ? QStringList{"ANA MARIA"} : QStringList{});
        if (c.pergunta) {
            EXPECT_EQ(pedido, QStringLiteral("41 2 ") + (c.tipoEmissao == 1 ? "S" : "N"));
            EXPECT_EQ(guardado, (QStringList{"41", "2", "ANA MARIA", "5555", "98765432100"}));
            EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_NOMECLI")).asString(), "ANA MARIA");
        } else {
            EXPECT_TRUE(pedido.isEmpty());
            EXPECT_TRUE(guardado.isEmpty());
        }
        p.CancelarFinalizadores();
    }
    TelasCliente::instancia().CadastrarCliente = antes;
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
}

// A delivery order closed here prints its customer's data with its production where the store
// asks (on a management report when so set), the print's intent journalled meanwhile; never in
// the fiscal software's homologation mode.
struct CasoDadosCliente
{
    const char *nome;
    const char *imprime, *relGerencial;
    bool homologacao;
    const char *esperado;
};

class DadosClienteDelivery : public PagamentoModoVenda, public ::testing::WithParamInterface<CasoDadosCliente>
{
};

TEST_P(DadosClienteDelivery, PrintAtClosingWhereTheStoreAsks)
{
    const CasoDadosCliente &c = GetParam();
    auto &srv = Untfuncoes::QuedaServicos::instancia();
    const auto antes = srv.imprimirDadosClienteDelivery.funcao();
    definirConfig("CFG_DELIMPCUPDADOSCLI", c.imprime);
    definirConfig("CFG_DELIMPCONFRELGERENCIAL", c.relGerencial);
    md->gb_SISTHMLG = c.homologacao;
    QString chamada;
    srv.imprimirDadosClienteDelivery = [this, &chamada](bool manter, bool rel, bool pre, bool completo) {
        chamada = QStringList{manter ? "true" : "false", rel ? "true" : "false", pre ? "true" : "false", completo ? "true" : "false",
                              md->ExisteControleOperacao() ? "journal" : "no journal"}
                      .join(' ');
    };
    ASSERT_TRUE(lancar("1"));
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar(entrada(2, false)));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
    p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
    ASSERT_TRUE(p.LancarPagamento());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").permitirMensagem("Conta ok!");
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(chamada, QString::fromLatin1(c.esperado));
    EXPECT_FALSE(md->ExisteControleOperacao());
    md->gb_SISTHMLG = false;
    srv.imprimirDadosClienteDelivery = antes;
}

const CasoDadosCliente kCasosDadosCliente[] = {
    {"AskedOnAManagementReport", "S", "S", false, "true true false false journal"},
    {"AskedOnTheReceiptPrinter", "S", "N", false, "true false false false journal"},
    {"NotAsked", "N", "S", false, ""},
    {"NotInHomologationMode", "S", "S", true, ""},
};

INSTANTIATE_TEST_SUITE_P(Casos, DadosClienteDelivery, ::testing::ValuesIn(kCasosDadosCliente),
                         [](const ::testing::TestParamInfo<CasoDadosCliente> &i) { return std::string(i.param.nome); });

// The electronic invoice's footer of a counter sale: the order number in the invoice's bold, the
// sale's information below it, the store's messages whole after a line break, the rounding
// donation; the fiscal coupon's footer instead carries the citizenship programme's line.
TEST_F(PagamentoModoVenda, TheElectronicInvoiceHasItsOwnFooterAndTheCouponItsCitizenshipLine)
{
    ASSERT_TRUE(lancar("1"));
    const QString mensagem = QStringLiteral("VOLTE SEMPRE A NOSSA LOJA, ELA ESPERA POR VOCE E POR SUA FAMILIA");
    definirConfig("CFG_M1RODCUPFISCAL", mensagem);
    definirConfig("CFG_PROGDOACAO", "1");
    definirConfig("CFG_PRGCIDADANIA", "2");
    definirConfig("CFG_PRGCIDPREFIXO", "NP:");
    ClientDataSet &v = md->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRDOACAO"), Currency::fromRaw(5000));
    v.setValue(QStringLiteral("VEN_INFADICIONAL"), QStringLiteral("MESA 12"));
    v.Post();
    const QString senha = QString::number(md->cdsVendaBalcao.FieldByName(QStringLiteral("VBA_CTRLALEAT")).asInteger());
    md->sECF_CNPJ = QStringLiteral("12.345.678/0001-90");
    md->dtDataMovimentoECF = QDateTime(QDate(2026, 12, 19), QTime(10, 0));
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar(entrada(1, false)));
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    const QStringList nota = f.MontarRodapeNFCe();
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
    const QStringList esperado{QStringLiteral("<b>S E N H A: ") + senha + QStringLiteral("</b>"), QStringLiteral("MESA 12"),
                               QStringLiteral("\n") + mensagem, QStringLiteral("Troco de R$ 0,50 - Projeto Arredondar")};
    EXPECT_EQ(nota, esperado) << nota.join('|').toStdString();
    // the printer's CNPJ as stored, an alphanumeric one with its letters
    const std::pair<const char *, const char *> cnpjs[] = {{"12.345.678/0001-90", "12345678000190"},
                                                          {"12ABC34501DE35", "12ABC34501DE35"}};
    for (const auto &[guardado, escrito] : cnpjs) {
        SCOPED_TRACE(guardado);
        md->sECF_CNPJ = QString::fromLatin1(guardado);
        const QStringList cupom = f.RodapeCupom();
        const QString cidadania = QStringLiteral("NP:%1 19122026 ").arg(QLatin1String(escrito)) + QString::number(p.vVlrTotal.raw() / 100);
        EXPECT_TRUE(cupom.contains(cidadania)) << cupom.join('|').toStdString();
        EXPECT_FALSE(cupom.join('|').contains(QStringLiteral("Projeto Arredondar")));
    }
}


// The counter's mandatory customer search gives the counter module its customer and document;
// the module's customer is cleared before the search, so a search given up leaves none.
TEST_F(PagamentoModoVenda, TheCountersCustomerSearchGoesToTheCounterModule)
{
    definirConfig("CFG_NFCEVALIDENTCLIOBRIG", "1");
    ASSERT_TRUE(lancar("1"));
    const auto antes = TelasCliente::instancia().ConsultarCliente.funcao();
    for (const bool escolhe : {true, false}) {
        SCOPED_TRACE(escolhe ? "chosen" : "given up");
        QStringList guardados;
        GanchosFechamento::instancia().LimparClienteModo = [&guardados](int tipo) { guardados << QStringLiteral("clear %1").arg(tipo); };
        GanchosFechamento::instancia().GuardarClienteModo = [&guardados](int tipo, int cliente, const QString &documento, int doi) {
            guardados << QStringLiteral("%1: %2 %3 %4").arg(tipo).arg(cliente).arg(documento).arg(doi);
        };
        QString consulta;
        TelasCliente::instancia().ConsultarCliente = [&, escolhe](const TelasCliente::Consulta &c, int &cliente, QString &, QString &doc) {
            consulta = QStringLiteral("%1 %2 %3").arg(c.Tipo).arg(c.Padrao).arg(c.Touch ? "touch" : "keyboard");
            cliente = 8;
            doc = QStringLiteral("12345678909");
            md->sNome_ClientePesquisado = QStringLiteral("JOSE DA SILVA");
            return escolhe;
        };
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar(entrada(1, false)));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        ASSERT_TRUE(p.LancarPagamento());
        if (escolhe)
            prompter->responder(false, "Conta ok!\n\nCONFIRMA FECHAMENTO?");
        QStringList mostrados; // what the screen's customer label is given
        DialogosFechamento dialogos;
        dialogos.exibirCliente = [&mostrados](const QString &nome) { mostrados << nome; };
        FechamentoTouch f(p, dialogos);
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true; // the terminal's invoice asks for the consumer
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar) << prompter->textos().join('|').toStdString();
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
        EXPECT_EQ(consulta, "S N touch") << "the operator chooses the kind, the search opening by name";
        EXPECT_EQ(guardados, escolhe ? (QStringList{"clear 1", "1: 8 12345678909 2"}) : (QStringList{"clear 1"}));
        EXPECT_EQ(mostrados, escolhe ? QStringList{"JOSE DA SILVA"} : QStringList{});
        p.CancelarFinalizadores();
    }
    TelasCliente::instancia().ConsultarCliente = antes;
}

// On the keyboard screen, where the document is asked at the payment ("D") and the fiscal printer
// is not of model 2, a table's or a tab card's closing clears its module's customer, asks the
// consumer and gives the module the document with its kind; the sale row takes the same kind.
// A table or tab card already holding a document is not asked again.
TEST_F(PagamentoModoVenda, AKeyboardTableOrTabCardClosingGivesItsModuleTheConsumersDocument)
{
    definirConfig("CFG_MOMESOLIDOCUFISCCLI", "d");
    md->iECF = 0;
    ASSERT_TRUE(lancar("1"));
    const struct
    {
        const char *nome;
        int tipo;
        const char *jaTem; // the sale's document before the closing
        const char *dado;  // what the identification returns
        QStringList esperado;
        int doiVenda;
    } casos[] = {
        {"table, CPF", 3, "", "529.982.247-25", {"clear 3", "3: 0 529.982.247-25 2"}, 2},
        {"tab card, CNPJ", 4, "", "11.222.333/0001-81", {"clear 4", "4: 0 11.222.333/0001-81 1"}, 1},
        {"tab card already identified", 4, "52998224725", "", {"clear 4"}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        md->cdsVenda.Edit();
        md->cdsVenda.setValue(QStringLiteral("DOC_DOCUMENTO"), QString::fromLatin1(c.jaTem));
        md->cdsVenda.setValue(QStringLiteral("DOI_CODIGO"), 0);
        md->cdsVenda.Post();
        QStringList guardados;
        GanchosFechamento &g = GanchosFechamento::instancia();
        g.LimparClienteModo = [&guardados](int tipo) { guardados << QStringLiteral("clear %1").arg(tipo); };
        g.GuardarClienteModo = [&guardados](int tipo, int cliente, const QString &documento, int doi) {
            guardados << QStringLiteral("%1: %2 %3 %4").arg(tipo).arg(cliente).arg(documento).arg(doi);
        };
        PagamentoTouch p;
        p.sModoTela = QStringLiteral("D");
        ASSERT_TRUE(p.Preparar(entrada(c.tipo, false)));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->responder(false, "Conta ok!\n\nCONFIRMA FECHAMENTO?");
        int perguntas = 0;
        DialogosFechamento dialogos;
        dialogos.identificarCliente = [&](int tipo, int &, QString &documento, QString &, QString &) {
            ++perguntas;
            EXPECT_EQ(tipo, c.tipo);
            documento = QString::fromLatin1(c.dado);
            return true;
        };
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar) << prompter->textos().join('|').toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(perguntas, *c.jaTem ? 0 : 1);
        EXPECT_EQ(guardados, c.esperado);
        EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger(), c.doiVenda);
        p.CancelarFinalizadores();
    }
}

// The delivery order's line on the coupon: its order number (or its order-display number) alone
// in bold, beside the sale's information when both fit on one line, else below it.
TEST_F(PagamentoModoVenda, TheDeliveryOrdersNumberGoesBesideOrBelowTheSalesInformation)
{
    const struct
    {
        const char *info;
        int senha; // the order display's number (0: none)
        QStringList linhas; // the lines that start with the information or carry the number
    } casos[] = {
        {"", 0, {"P E D I D O: 42"}},
        {"PORTARIA B", 0, {"PORTARIA B - PEDIDO: 42"}},
        {"ENTREGAR NO BLOCO C APTO 1204 FUNDOS", 0, {"ENTREGAR NO BLOCO C APTO 1204 FUNDOS", "PEDIDO: 42"}},
        {"", 7, {"S E N H A: 7"}},
        {"ENTREGAR NO BLOCO C APTO 1204", 7, {"ENTREGAR NO BLOCO C APTO 1204 - SENHA: 7"}},
        {"ENTREGAR NO BLOCO C APTO 1204 FUNDOS", 7, {"ENTREGAR NO BLOCO C APTO 1204 FUNDOS", "SENHA: 7"}},
    };
    ASSERT_TRUE(lancar("1"));
    ClientDataSet &d = md->cdsVendaDelivery;
    ASSERT_TRUE(d.Active());
    d.Append();
    for (const char *chave : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        d.setValue(QString::fromLatin1(chave), md->cdsVenda.FieldByName(QString::fromLatin1(chave)));
    d.Post();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.info) + " / " + std::to_string(c.senha));
        d.Edit();
        d.setValue(QStringLiteral("VDE_NUMPEDIDO"), 42);
        d.setValue(QStringLiteral("OIM_CONTROLE"), c.senha);
        d.Post();
        ClientDataSet &v = md->cdsVenda;
        v.Edit();
        v.setValue(QStringLiteral("VEN_INFADICIONAL"), QString::fromLatin1(c.info));
        v.Post();
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar(entrada(2, true)));
        const DialogosFechamento dialogos;
        const QStringList cupom = FechamentoTouch(p, dialogos).RodapeCupom();
        QStringList vistas;
        for (const QString &l : cupom) {
            // without the printer's bold marks and the padding to its columns
            QString t = l;
            t.remove(Untecf::AtivarNegrito(md->iECF)).remove(Untecf::DesativarNegrito(md->iECF));
            t = t.trimmed();
            if (t.contains(QStringLiteral("42")) || t.contains(QStringLiteral(": 7")) || (*c.info && t.startsWith(QString::fromLatin1(c.info).left(8))))
                vistas << t;
        }
        EXPECT_EQ(vistas, c.linhas) << cupom.join('|').toStdString();
        EXPECT_FALSE(cupom.contains(QStringLiteral("Sistema Zunt Mendro"))) << "the credit lines are the electronic invoice's";
    }
    // On an NFC-e terminal the footer ends with the program's credit.
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar(entrada(2, true)));
    const DialogosFechamento dialogos;
    const QStringList cupom = FechamentoTouch(p, dialogos).RodapeCupom();
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
    ASSERT_GE(cupom.size(), 2);
    EXPECT_EQ(cupom.mid(cupom.size() - 2), (QStringList{"Sistema Zunt Mendro", "www.zunt.com.br"})) << cupom.join('|').toStdString();
}

} // namespace

namespace {

// The coupon footer as each payment screen prints it: the keyboard screen's own forms of the
// conferences, the order number and the sale's information, the store's messages, the
// homologation line's place and the citizenship programme's lines, beside the touch screen's.
TEST_F(PagamentoModoVenda, EachScreenPrintsItsOwnFormsOfTheCouponFooter)
{
    ASSERT_TRUE(lancar("1"));
    const QString senha = QString::number(md->cdsVendaBalcao.FieldByName(QStringLiteral("VBA_CTRLALEAT")).asInteger());
    const auto linhaDe = [](ClientDataSet &c, std::initializer_list<std::pair<const char *, SqlValue>> valores) {
        ASSERT_TRUE(c.Active());
        if (c.IsEmpty()) {
            c.Append();
            for (const char *chave : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
                c.setValue(QString::fromLatin1(chave), MDVenda->cdsVenda.FieldByName(QString::fromLatin1(chave)));
        } else {
            c.Edit();
        }
        for (const auto &[campo, valor] : valores)
            c.setValue(QString::fromLatin1(campo), valor);
        c.Post();
    };
    const auto info = [](const char *texto) {
        ClientDataSet &v = MDVenda->cdsVenda;
        v.Edit();
        v.setValue(QStringLiteral("VEN_INFADICIONAL"), QString::fromLatin1(texto));
        v.Post();
    };
    const QString liga = Untecf::AtivarNegrito(2), desliga = Untecf::DesativarNegrito(2);
    const struct
    {
        const char *nome;
        int tipo;
        std::function<void()> preparar, desfazer;
        // Texts each footer holds (joined with "|"), in this order, and those it must not.
        QStringList teclado, naoTeclado, toque, naoToque;
    } casos[] = {
        {"table conference", 3,
         [&] { linhaDe(md->cdsVendaMesa, {{"MES_CODIGO", 8}, {"VME_CONTROLE", 1}, {"VME_CERCONFERENCIA", "5"}, {"VME_COOCONFERENCIA", "123"}}); },
         [] {},
         {"Conferência de Mesa - CER nº 5 - COO nº 123"}, {},
         {"Conferência de Mesa- CER nº 5- COO nº 123"}, {}},
        {"tab card conference", 4,
         [&] { linhaDe(md->cdsVendaCartao, {{"CAR_CODIGO", "21"}, {"VCA_CONTROLE", 1}, {"VCA_COOCONFERENCIA", "77"}}); },
         [] {},
         {"Conferência de Cartão- COO nº 77"}, {"Conferencia de Cartao"},
         {"Conferencia de Cartao- COO nº 77"}, {"Conferência de Cartão"}},
        {"counter: the order number, then the information on its own line", 1,
         [&] { info("MESA 12"); },
         [&] { info(""); },
         {"S E N H A: " + senha, "|MESA 12|"}, {"- SENHA"},
         {"|MESA 12" + liga + " - SENHA: " + senha}, {}},
        {"delivery: the order display's number, the information, the order number", 2,
         [&] {
             linhaDe(md->cdsVendaDelivery, {{"VDE_NUMPEDIDO", 42}, {"OIM_CONTROLE", 7}});
             info("PORTARIA B");
         },
         [&] { info(""); },
         {"S E N H A: 7", "|PORTARIA B|", "P E D I D O: 42"}, {"- SENHA"},
         {"|PORTARIA B" + liga + " - SENHA: 7"}, {"P E D I D O"}},
        {"the store's messages: a line break before each on the keyboard coupon", 1,
         [&] { definirConfig("CFG_M1RODCUPFISCAL", "OBRIGADO"); },
         [&] { definirConfig("CFG_M1RODCUPFISCAL", ""); },
         {"|\rOBRIGADO"}, {},
         {"|OBRIGADO"}, {"\rOBRIGADO"}},
        {"homologation: the pre-sale's line second on the keyboard coupon, with the pre-sales' numbers", 1,
         [&] {
             md->gb_SISTHMLG = true;
             definirConfig("CFG_BALPREVENDAIMPTRP", "D");
             linhaDe(md->cdsVendaImpPreVenda, {{"PRV_CONTROLE", 101}, {"PRV_CTRLALEAT", 5551}, {"OIM_CONTROLE", 0}});
         },
         [&] {
             md->gb_SISTHMLG = false;
             definirConfig("CFG_BALPREVENDAIMPTRP", "");
             md->cdsVendaImpPreVenda.EmptyDataSet();
         },
         {"PV0000000101", "NF: 55", "PRE-VENDA: 5551"}, {},
         {"NF: 55", "PV0000000101"}, {"PRE-VENDA"}},
        // The imported pre-sales' numbers: on the touch coupon when their production went out with
        // the pre-sale ("P"), on the keyboard coupon when it goes out with the sale.
        {"pre-sales routed to production with the pre-sale: their numbers on the touch coupon", 1,
         [&] {
             definirConfig("CFG_BALPREVENDAIMPTRP", "P");
             linhaDe(md->cdsVendaImpPreVenda, {{"PRV_CONTROLE", 102}, {"PRV_CTRLALEAT", 5552}, {"OIM_CONTROLE", 9}});
         },
         [&] {
             definirConfig("CFG_BALPREVENDAIMPTRP", "");
             md->cdsVendaImpPreVenda.EmptyDataSet();
         },
         {"S E N H A: " + senha}, {"PRE-VENDA"},
         {"S E N H A: 9", "PRE-VENDA: 5552"}, {}},
        {"pre-sales routed to production with the sale: their numbers on the keyboard coupon", 1,
         [&] {
             definirConfig("CFG_BALPREVENDAIMPTRP", "D");
             linhaDe(md->cdsVendaImpPreVenda, {{"PRV_CONTROLE", 102}, {"PRV_CTRLALEAT", 5552}, {"OIM_CONTROLE", 9}});
         },
         [&] {
             definirConfig("CFG_BALPREVENDAIMPTRP", "");
             md->cdsVendaImpPreVenda.EmptyDataSet();
         },
         {"S E N H A: 9", "PRE-VENDA: 5552"}, {},
         {}, {"PRE-VENDA"}},
        {"citizenship programme 3: the code line only with a prefix on the keyboard coupon", 1,
         [&] {
             definirConfig("CFG_PRGCIDADANIA", "3");
             definirConfig("CFG_PRGCIDMSG", "NOTA LEGAL");
         },
         [&] { definirConfig("CFG_PRGCIDADANIA", ""); },
         {"NOTA LEGAL"}, {"12345678"},
         {"NOTA LEGAL", "12345678"}, {}},
        {"citizenship programme 4: the prefix in bold on the keyboard coupon, the tax text on the touch one", 1,
         [&] {
             definirConfig("CFG_PRGCIDADANIA", "4");
             definirConfig("CFG_PRGCIDPREFIXO", "NP:");
         },
         [&] {
             definirConfig("CFG_PRGCIDADANIA", "");
             definirConfig("CFG_PRGCIDPREFIXO", "");
         },
         {"|" + liga + "NP:" + desliga + "ICMS = "}, {},
         {"|NP:" + liga + "ICMS = "}, {}},
    };
    md->iECF = 2; // a printer with bold marks of its own
    md->sECF_IE = QStringLiteral("123.456.78");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        for (const bool teclado : {true, false}) {
            SCOPED_TRACE(teclado ? "keyboard" : "touch");
            PagamentoTouch p;
            if (teclado)
                p.sModoTela = QStringLiteral("D");
            ASSERT_TRUE(p.Preparar(entrada(c.tipo, true)));
            p.iOrdemNF = 55;
            const DialogosFechamento dialogos;
            const QString rodape = QLatin1Char('|') + FechamentoTouch(p, dialogos).RodapeCupom().join(QLatin1Char('|')) + QLatin1Char('|');
            qsizetype depois = 0;
            for (const QString &t : teclado ? c.teclado : c.toque) {
                const qsizetype i = rodape.indexOf(t, depois);
                EXPECT_GE(i, 0) << t.toStdString() << "\n" << rodape.toStdString();
                if (i >= 0)
                    depois = i + t.size();
            }
            for (const QString &t : teclado ? c.naoTeclado : c.naoToque)
                EXPECT_FALSE(rodape.contains(t)) << t.toStdString() << "\n" << rodape.toStdString();
        }
        c.desfazer();
    }
}

} // namespace
