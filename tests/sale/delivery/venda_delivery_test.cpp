// The rules the keyboard and touch order screens share, driven without a widget: the phone
// look-ups of both twins, a new order's customer and fee, the fee typed by hand, items launched
// and deleted, the endings, and a stored order reopened.
#include "DeliveryTeste.h"

#include <QPushButton>
#include <memory>

#include "core/Autorizacao.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/log/TMDLogs.h"
#include "printing/Untfuncoes_gaveta.h"
#include "core/security/PasswordHash.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/ConsultaFone.h"
#include "sale/delivery/ConsultaRota.h"
#include "sale/delivery/HistoricoDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/ComposicaoDelivery.h"
#include "sale/delivery/ui/TfrmTouchVdDelivery.h"
#include "sale/delivery/ui/TfrmVdDelivery.h"
#include "sale/model/TMDVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMD.h"
#include "sale/model/TelasCliente.h"
#include "kit/access/TfrmAutorizar.h"

namespace {

class VendaDeliveryTeste : public DeliveryTeste
{
protected:
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        TelasCliente::instancia() = TelasCliente();
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        TelasFinaliza::instancia().TouchFinalizaVenda = [](const EntradaFinalizaVenda &e) {
            return TelasFinaliza::instancia().FinalizaVenda(e, nullptr);
        };
    }
    // ANA, a manager who authorises with 4826.
    void supervisora()
    {
        executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('ANA', :S, 0)",
                 {{"S", PasswordHash::gerar(QStringLiteral("4826"), 1000)}});
        executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 1, 'ANA', 'S')");
        executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA', 1, 1)");
        RegistrarVerificadorSupervisor();
    }
    void TearDown() override
    {
        Autorizacao::registrarVerificador({});
        TelasCliente::instancia() = TelasCliente();
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        DeliveryTeste::TearDown();
    }
    // Launches the products on the rules of the screen.
    static bool lancarNa(VendaDelivery &v, std::initializer_list<const char *> produtos)
    {
        for (const char *p : produtos) {
            Currency lida;
            if (!v.CarregarProduto(QString::fromLatin1(p), lida))
                return false;
            v.rQtde = lida;
            if (!v.LancarProduto())
                return false;
        }
        return true;
    }
    void segundoCliente(const char *fone)
    {
        executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_BAIRRO, CID_CODIGO) "
                                "VALUES (1, 2, 'José Lima', '%1', 'Rua B', 'Centro', 10)")
                     .arg(QString::fromLatin1(fone)));
    }
};

// ---- The phone look-ups.

TEST_F(VendaDeliveryTeste, TouchLookUpOutcomes)
{
    struct Caso
    {
        const char *fone;
        bool incluir;
        ConsultaFone::Resultado esperado;
        const char *mensagem;
    } casos[] = {
        {"", false, ConsultaFone::Resultado::Vazio, "Preencha o campo TELEFONE DO CLIENTE."},
        {"41000000000", false, ConsultaFone::Resultado::NaoEncontrado, "Número do telefone não encontrado."},
        {"41999990000", false, ConsultaFone::Resultado::Encontrado, nullptr},
        {"41999990000", true, ConsultaFone::Resultado::Encontrado, nullptr},
        {"4199999000", false, ConsultaFone::Resultado::NaoEncontrado, "Número do telefone não encontrado."}, // no digit stripped or added
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fone);
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        const ConsultaFone::Resposta r = ConsultaFone::Touch(QString::fromLatin1(c.fone), c.incluir);
        EXPECT_EQ(r.resultado, c.esperado);
        if (c.esperado == ConsultaFone::Resultado::Encontrado) {
            EXPECT_EQ(r.CLI_CODIGO, 1);
        }
        prompter->verificarPendentes();
    }
}

TEST_F(VendaDeliveryTeste, TouchIncludeModeRegistersAnUnknownPhoneAndFindsItThen)
{
    QString foneRecebido;
    TelasCliente::instancia().CadastrarCliente = [&](TelasCliente::Cadastro &c) {
        foneRecebido = c.Fone;
        EXPECT_EQ(c.TipoVenda, 2);
        EXPECT_FALSE(c.DocumentoObrigatorio);
        segundoCliente(c.Fone.toLatin1().constData());
        c.CLI_CODIGO = 2;
        return true;
    };
    const ConsultaFone::Resposta r = ConsultaFone::Touch(QStringLiteral("4133334444"), true);
    EXPECT_EQ(foneRecebido, QStringLiteral("4133334444")) << "the typed phone is filled in";
    EXPECT_EQ(r.resultado, ConsultaFone::Resultado::Encontrado);
    EXPECT_EQ(r.CLI_CODIGO, 2);

    // Saved under another phone: the follow-up look-up by the typed one fails.
    TelasCliente::instancia().CadastrarCliente = [&](TelasCliente::Cadastro &c) {
        executar("UPDATE CADCLIENTE SET CLI_FONE = '4100000001' WHERE CLI_CODIGO = 2");
        c.CLI_CODIGO = 2;
        return true;
    };
    EXPECT_EQ(ConsultaFone::Touch(QStringLiteral("4155556666"), true).resultado, ConsultaFone::Resultado::NaoEncontrado);
    // Not saved.
    TelasCliente::instancia().CadastrarCliente = [](TelasCliente::Cadastro &) { return false; };
    EXPECT_EQ(ConsultaFone::Touch(QStringLiteral("4177778888"), true).resultado, ConsultaFone::Resultado::NaoEncontrado);
}

TEST_F(VendaDeliveryTeste, TwoCustomersWithThePhoneOpenTheSearchFilteredByIt)
{
    segundoCliente("41999990000");
    std::vector<TelasCliente::Consulta> buscas;
    TelasCliente::instancia().ConsultarCliente = [&](const TelasCliente::Consulta &c, int &codigo, QString &, QString &) {
        buscas.push_back(c);
        codigo = buscas.size() == 1 ? 2 : 0;
        return buscas.size() == 1; // the second search is left without a choice
    };
    const ConsultaFone::Resposta r = ConsultaFone::Touch(QStringLiteral("41999990000"), false);
    ASSERT_EQ(buscas.size(), 1u);
    EXPECT_EQ(buscas[0].Tipo, u'T');
    EXPECT_EQ(buscas[0].Chave, QStringLiteral("41999990000"));
    EXPECT_TRUE(buscas[0].Touch);
    EXPECT_EQ(r.CLI_CODIGO, 2);
    EXPECT_EQ(ConsultaFone::Touch(QStringLiteral("41999990000"), false).resultado, ConsultaFone::Resultado::NaoEncontrado)
        << "the search given up ends the look-up";
    // The keyboard look-up compares with LIKE: "%" matches every phone and opens the keyboard search.
    prompter->esperarMensagem(QStringLiteral("Número de telefone não encontrado."));
    const ConsultaFone::Resposta k = ConsultaFone::Teclado(QStringLiteral("%"));
    ASSERT_EQ(buscas.size(), 3u);
    EXPECT_FALSE(buscas[2].Touch);
    EXPECT_EQ(k.resultado, ConsultaFone::Resultado::NaoEncontrado);
    prompter->verificarPendentes();
}

TEST_F(VendaDeliveryTeste, KeyboardLookUpMessagesAndTheTradeArea)
{
    prompter->esperarMensagem(QStringLiteral("Preencha o campo \"Telefone do Cliente\""))
        .esperarMensagem(QStringLiteral("Número de telefone não encontrado."));
    EXPECT_EQ(ConsultaFone::Teclado(QString()).resultado, ConsultaFone::Resultado::Vazio);
    EXPECT_EQ(ConsultaFone::Teclado(QStringLiteral("123")).resultado, ConsultaFone::Resultado::NaoEncontrado);
    prompter->verificarPendentes();

    // The customer's street is in no registry: outside the trade area only when the store says so.
    const ConsultaFone::Resposta aceito = ConsultaFone::Teclado(QStringLiteral("41999990000"));
    EXPECT_EQ(aceito.resultado, ConsultaFone::Resultado::Encontrado) << "CFG_DELTRABAREAATUACAO off: accepted";
    definirConfig(QStringLiteral("CFG_DELTRABAREAATUACAO"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação"))
        .esperarMensagem(QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação."));
    EXPECT_EQ(ConsultaFone::Teclado(QStringLiteral("41999990000")).resultado, ConsultaFone::Resultado::ForaArea);
    EXPECT_EQ(ConsultaFone::Touch(QStringLiteral("41999990000"), true).resultado, ConsultaFone::Resultado::ForaArea);
    prompter->verificarPendentes();
}

// ---- A new order.

TEST_F(VendaDeliveryTeste, NewOrderShowsTheCustomerAndItsFeeAndIsPaidOnTheTouchScreen)
{
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    EXPECT_EQ(v.d.iVDE_NUMPEDIDO, 1) << "proposed";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERYAUX").asInteger(), 0) << "not reserved before the first item";
    EXPECT_EQ(v.TextosCliente().Nome, QStringLiteral("Maria Souza"));
    EXPECT_EQ(v.TextosCliente().Endereco2, QStringLiteral("Ap 3 Centro"));
    EXPECT_EQ(v.Valor(v.d.vVDE_VLRTXENTR), QStringLiteral("R$ 5,00"));
    EXPECT_TRUE(v.CupomVazio());
    ASSERT_TRUE(lancarNa(v, {"2", "1"}));
    EXPECT_EQ(v.cdsCupom.RecordCount(), 2);
    EXPECT_EQ(v.Valor(v.d.vTotBruto), QStringLiteral("R$ 11,50"));
    prompter->esperarMensagem(QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    EXPECT_FALSE(v.PodeSair()) << "an order being entered must be finished or cancelled";
    const int venda = v.d.iVEN_CONTROLE;
    EXPECT_EQ(v.Finalizar(), VendaDelivery::Final::Finalizado);
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_EQ(recebida->Acrescimo, Currency(5));
    EXPECT_EQ(ler("SELECT VDE_TXENTRALTERADA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("N"));
}

// The customer registration on an order already stored writes the document and the loyalty card
// given there into the sale row, which was written at the first item; before that, the row gets
// them as the order opens.
TEST_F(VendaDeliveryTeste, ARegistrationOnAnOpenOrderStoresItsDocumentAndCardInTheSale)
{
    definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
    for (const char *modo : {"D", "TS"}) {
        SCOPED_TRACE(modo);
        executar("UPDATE CADCLIENTE SET DOC_CODIGO = NULL, CLI_DOTZID = NULL WHERE CLI_CODIGO = 1");
        VendaDelivery v{QString::fromLatin1(modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(lancarNa(v, {"2"}));
        const ClientDataSet &venda = MDVenda->cdsVenda;
        EXPECT_TRUE(venda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed().isEmpty());

        // Saved with a document and a card while the order is open.
        executar("UPDATE OR INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) "
                 "VALUES (1, 50, 1, '52998224725') MATCHING (LOJ_CODIGO, DOC_CODIGO)");
        executar("UPDATE CADCLIENTE SET DOC_CODIGO = 50, CLI_DOTZID = '1234567890123456' WHERE CLI_CODIGO = 1");
        v.d.bAlterado = false;
        EXPECT_TRUE(v.ClienteCadastrado(1, true, 1));
        EXPECT_EQ(venda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed(), QStringLiteral("52998224725"));
        EXPECT_EQ(venda.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger(), 1);
        EXPECT_EQ(venda.FieldByName(QStringLiteral("DOC_CODIGO")).asInteger(), 50);
        const QString cartao = venda.FieldByName(QStringLiteral("VEN_DOTZID")).asString().trimmed();
        EXPECT_FALSE(cartao.isEmpty());
        EXPECT_NE(cartao, QStringLiteral("1234567890123456")) << "the card is stored enciphered";
        EXPECT_TRUE(v.d.bAlterado);

        // Both taken away again.
        executar("UPDATE CADCLIENTE SET DOC_CODIGO = NULL, CLI_DOTZID = NULL WHERE CLI_CODIGO = 1");
        EXPECT_TRUE(v.ClienteCadastrado(1, true, 1));
        EXPECT_TRUE(venda.FieldByName(QStringLiteral("DOC_CODIGO")).isNull());
        EXPECT_TRUE(venda.FieldByName(QStringLiteral("VEN_DOTZID")).asString().trimmed().isEmpty());
        v.Liberar();
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
}

// The keyboard payment screen shows the order's preview; the preview ends with the order's
// closing, or with its cancellation in the payment step, and keeps it until the next order starts.
TEST_F(VendaDeliveryTeste, KeyboardPreviewEndsWithTheClosedOrCancelledOrder)
{
    for (const bool cancelada : {false, true}) {
        SCOPED_TRACE(cancelada ? "cancelada" : "fechada");
        if (cancelada)
            TelasFinaliza::instancia().FinalizaVenda = [](const EntradaFinalizaVenda &, QStringList *) {
                return ResultadoFinalizaVenda{.Finalizada = true, .VendaCancelada = true};
            };
        QStringList mostrado;
        const auto pagar = TelasFinaliza::instancia().FinalizaVenda;
        TelasFinaliza::instancia().FinalizaVenda = [&mostrado, pagar](const EntradaFinalizaVenda &e, QStringList *cupom) {
            mostrado = cupom ? *cupom : QStringList();
            return pagar(e, cupom);
        };
        VendaDelivery v(QStringLiteral("D"));
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(lancarNa(v, {"2"}));
        const int numero = v.d.iVDE_NUMPEDIDO;
        const QStringList antes = v.memCupom;
        ASSERT_EQ(v.Finalizar(), VendaDelivery::Final::Finalizado);
        EXPECT_FALSE(antes.isEmpty());
        EXPECT_EQ(mostrado, antes) << "the payment screen shows the order's preview";
        v.AtualizarCupom(); // as the screen does when it goes back to the order number
        const QString cupom = v.memCupom.join(QLatin1Char('\n'));
        if (cancelada) {
            EXPECT_TRUE(cupom.contains(QStringLiteral("CUPOM CANCELADO"))) << cupom.toStdString();
            EXPECT_TRUE(cupom.contains(QStringLiteral("Cupom: %1").arg(numero))) << cupom.toStdString();
        } else {
            EXPECT_TRUE(cupom.contains(QStringLiteral("NÚMERO DE PEDIDO: %1").arg(numero))) << cupom.toStdString();
        }
        ASSERT_TRUE(v.NovoPedido(1));
        const QString novo = v.memCupom.join(QLatin1Char('\n'));
        EXPECT_FALSE(novo.contains(QStringLiteral("CUPOM CANCELADO")) || novo.contains(QStringLiteral("NÚMERO DE PEDIDO")))
            << "the next order starts a preview of its own";
        v.Liberar();
    }
}

// Cancelling the order being entered frees the promotional coupons launched into it, once the
// cancellation is stored: a cancellation that fails and is undone leaves the order standing with
// its coupons.
class CancelamentoComCupons : public VendaDeliveryTeste, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CancelamentoComCupons, TheOrderBeingEnteredFreesItsCouponsOnlyOnceItsCancellationIsStored)
{
    const bool falha = GetParam();
    TmdDelivery::Telas::instancia().Justificativa = [](const QString &, QString &j) {
        j = QStringLiteral("CLIENTE DESISTIU");
        return true;
    };
    std::optional<std::pair<QDate, int>> liberados;
    GanchosFidelidadeVenda::instancia().CancelarVendaCupomFidelidade = [&](const QDate &CAI_DATA, int VEN_CONTROLE) {
        liberados = {CAI_DATA, VEN_CONTROLE};
    };
    if (falha) {
        // The database refuses the cancellation's store.
        executar("ALTER TABLE VENDA ADD CONSTRAINT CK_NAO_CANCELA CHECK (VEN_SITUACAO <> 'C')");
        prompter->esperarMensagemContendo(QStringLiteral("Ocorreu erro o cancelamento."));
    }
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, {"2"}));
    const int venda = v.d.iVEN_CONTROLE;
    prompter->responder(true, QStringLiteral("Confirma o cancelamento do pedido?"));
    (void)v.Cancelar();
    GanchosFidelidadeVenda::instancia().CancelarVendaCupomFidelidade = {};
    prompter->verificarPendentes();
    if (falha) {
        EXPECT_FALSE(liberados.has_value());
        EXPECT_NE(situacao(venda), QStringLiteral("C"));
        return;
    }
    ASSERT_TRUE(liberados.has_value());
    EXPECT_EQ(liberados->first, MDIdentity->dCAI_DATA);
    EXPECT_EQ(liberados->second, venda);
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(Casos, CancelamentoComCupons, ::testing::Values(false, true),
                         [](const auto &i) { return std::string(i.param ? "StoreRefused" : "Stored"); });

TEST_F(VendaDeliveryTeste, ABlockedCustomerRefusedOpensNoOrder)
{
    supervisora();
    executar("UPDATE CADCLIENTE SET CLI_BLOQUEADO = 'S', CLI_HISTORICO = 'Calote em 2025' WHERE CLI_CODIGO = 1");
    QStringList titulos;
    VendaDelivery::Telas::instancia().Texto = [&](bool, const QString &Titulo, QStringList &Texto, bool SomenteLeitura) {
        titulos << Titulo;
        EXPECT_TRUE(SomenteLeitura);
        EXPECT_EQ(Texto.join(QString()), QStringLiteral("Calote em 2025"));
        return true;
    };
    VendaDelivery v(QStringLiteral("TS"));
    prompter->responder(false, QStringLiteral("Deseja vender mesmo assim?"));
    EXPECT_FALSE(v.NovoPedido(1));
    prompter->responder(true, QStringLiteral("Deseja vender mesmo assim?")).cancelarAutorizacao();
    EXPECT_FALSE(v.NovoPedido(1)) << "the supervisor refused";
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Cliente Bloqueado - Histórico"), QStringLiteral("Cliente Bloqueado - Histórico")}));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERYAUX").asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERY").asInteger(), 0);
    prompter->verificarPendentes();

    // The registration saved before the order exists: the keyboard screen asks again, the touch
    // screen's "Dados Cliente" only shows the customer.
    titulos.clear();
    VendaDelivery teclado(QStringLiteral("D"));
    prompter->responder(false, QStringLiteral("Deseja vender mesmo assim?"));
    EXPECT_FALSE(teclado.ClienteCadastrado(1, true, 1));
    EXPECT_TRUE(v.ClienteCadastrado(1, true, 1));
    EXPECT_EQ(v.d.iCLI_CODIGO, 1);
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Cliente Bloqueado - Histórico")}));
    prompter->verificarPendentes();
}

// ---- The fee.

// The fee rule follows how the store charges: one fee for all unless it says "N" (a store that
// never set it, or set it empty, charges the one fee too), on either order screen; by customer,
// the customer's by its fee mode (with the mode left empty, the region's entry the registration
// kept on the customer).
TEST_F(VendaDeliveryTeste, TheFeeRuleFollowsTheStoresFeeSettings)
{
    executar("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_TRABPERCENTUAL, TXE_VALOR, "
             "TXE_PERCENTUAL) VALUES (1, 2, 'Loja', 'S', 'N', 7, 0)");
    executar("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_TRABPERCENTUAL, TXE_VALOR, "
             "TXE_PERCENTUAL) VALUES (1, 3, 'Norte', 'S', 'N', 9, 0)");
    executar("UPDATE OR INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 4, 'Norte', 3) "
             "MATCHING (LOJ_CODIGO, REG_CODIGO)");
    definirConfig(QStringLiteral("TXE_CODIGO_SUGESTAO"), QStringLiteral("2"));
    struct Caso
    {
        const char *fixa, *tipo, *modo;
        int txe, reg; // the customer's fee entry and region (0: none)
        int taxa;
    };
    const Caso casos[] = {
        {nullptr, "", "D", 1, 4, 7},    // never set: one fee for every customer
        {nullptr, "T", "TS", 1, 4, 7},  // on the touch screen too, whatever the fee mode
        {nullptr, "R", "D", 0, 0, 7},   // even for a customer with no fee entry nor region
        {"", "", "D", 1, 4, 7},         // set empty: the same
        {"", "R", "TS", 0, 4, 7},
        {"X", "T", "D", 1, 4, 7},       // any value but "N"
        {"S", "", "D", 1, 4, 7},   // one fee for every customer
        {"S", "T", "TS", 1, 4, 7}, // on the touch screen too
        {"s", "R", "TS", 0, 0, 7}, // even for a customer with no fee entry nor region
        {"N", "", "D", 1, 4, 5},   // by customer, the mode left empty: the customer's own entry
        {"N", "", "TS", 0, 4, 9},  // ... or its region's when it has none
        {"N", "T", "D", 1, 4, 5},  // by fee entry
        {"N", "T", "TS", 1, 4, 5},
        {"N", "T", "D", 0, 4, 0},
        {"N", "R", "D", 1, 4, 9},  // by region: the entry on the customer is not the rule
        {"N", "B", "TS", 1, 4, 9}, // by district (a region)
        {"N", "R", "D", 1, 0, 0},  // no region, no fee
        {"N", "R", "TS", 1, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(c.fixa ? QString::fromLatin1(c.fixa) : QStringLiteral("(absent)"), c.tipo, c.modo)
                         .arg(c.txe)
                         .arg(c.reg)
                         .toStdString());
        if (c.fixa) {
            definirConfig(QStringLiteral("CFG_DELTAXAFIXA"), QString::fromLatin1(c.fixa));
        } else {
            executar("DELETE FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_DELTAXAFIXA'");
            md->CarregarConfigGeral();
        }
        definirConfig(QStringLiteral("CFG_DELTIPOTAXA"), QString::fromLatin1(c.tipo));
        executar(QStringLiteral("UPDATE CADCLIENTE SET TXE_CODIGO = %1, REG_CODIGO = %2 WHERE CLI_CODIGO = 1")
                     .arg(c.txe ? QString::number(c.txe) : QStringLiteral("NULL"), c.reg ? QString::number(c.reg) : QStringLiteral("NULL")));
        VendaDelivery v{QString::fromLatin1(c.modo)};
        ASSERT_TRUE(v.NovoPedido(1));
        EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency(c.taxa));
        v.Liberar();
    }
}

// The fee is the entry's fixed value (when it works with a value) plus its percentage of the
// order's total, rounded once to cents by the printer's rounding mode; the percentage flag only
// decides whether a change of the total recomputes the fee.
TEST_F(VendaDeliveryTeste, TheFeeIsTheFixedValuePlusThePercentageOfTheTotal)
{
    struct Caso
    {
        bool trabValor, trabPercentual;
        const char *valor, *percentual, *total;
        bool forcar;
        const char *antes, *taxa;
        int modo = 1; // the printer's rounding: 1 half up, 0 truncating
    };
    const Caso casos[] = {
        {true, false, "5", "0", "60", true, "0", "5.00"},           // fixed value only
        {true, true, "4", "5", "60", true, "0", "7.00"},            // 4,00 + 5% of 60,00
        {false, true, "0", "10", "33.33", true, "0", "3.33"},       // percentage only
        {true, false, "5", "10", "60", true, "0", "11.00"},         // percentage kept while its flag is off: still charged
        {false, false, "5", "10", "60", true, "0", "6.00"},         // no fixed value: the percentage alone
        {false, true, "0", "1.2495", "10", true, "0", "0.12"},      // 0,12495 rounded once, never 0,1250 then 0,13
        {true, true, "2.5", "7.5", "33.33", false, "0", "5.00"},    // 2,50 + 2,49975: the total changed, the flag on
        {true, false, "5", "10", "60", false, "1.23", "1.23"},      // the total changed, the flag off: kept
        {true, true, "2.5", "7.5", "33.33", true, "0", "4.99", 0},  // a truncating printer
    };
    const int modoAntes = Untfuncoes::roundingMode();
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4/%5/%6")
                         .arg(c.trabValor)
                         .arg(c.trabPercentual)
                         .arg(QString::fromLatin1(c.valor), QString::fromLatin1(c.percentual), QString::fromLatin1(c.total))
                         .arg(c.forcar)
                         .toStdString());
        d->sVDE_TXENTRALTERADA = QStringLiteral("N");
        d->bTXE_TRABVALOR = c.trabValor;
        d->bTXE_TRABPERCENTUAL = c.trabPercentual;
        d->vTXE_VALOR = Currency::fromString(QString::fromLatin1(c.valor));
        d->vTXE_PERCENTUAL = Currency::fromString(QString::fromLatin1(c.percentual));
        d->vTotBruto = Currency::fromString(QString::fromLatin1(c.total));
        d->vVDE_VLRTXENTR = Currency::fromString(QString::fromLatin1(c.antes));
        Untfuncoes::setRoundingMode(c.modo);
        d->AtualizarTaxaEntrega(c.forcar);
        EXPECT_EQ(d->vVDE_VLRTXENTR, Currency::fromString(QString::fromLatin1(c.taxa)));
    }
    Untfuncoes::setRoundingMode(modoAntes);
}

TEST_F(VendaDeliveryTeste, FeeChangedByHandIsStoredAndNeverRecomputed)
{
    supervisora();
    executar("UPDATE CADTAXAENTREGA SET TXE_TRABVALOR = 'N', TXE_TRABPERCENTUAL = 'S', TXE_PERCENTUAL = 10");
    int aberturas = 0;
    VendaDelivery::Telas::instancia().AlterarVlrTxEntr = [&](bool Touch, Currency &Valor) {
        ++aberturas;
        EXPECT_TRUE(Touch);
        Valor = Currency::fromString(QStringLiteral("0"));
        return true;
    };
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, {"2"}));
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency::fromString(QStringLiteral("0.60"))) << "10% of 6,00";

    // The store asks a supervisor: refused, the dialog never shows and the fee stays.
    definirConfig(QStringLiteral("CFG_DELAUTALTERARTXENTR"), QStringLiteral("S"));
    prompter->cancelarAutorizacao();
    EXPECT_FALSE(v.AlterarTaxa());
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency::fromString(QStringLiteral("0.60")));
    prompter->autorizar("ANA", "4826");
    ASSERT_TRUE(v.AlterarTaxa()) << "a fee of zero is accepted";
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency());
    ASSERT_TRUE(lancarNa(v, {"1"}));
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency()) << "the percentage no longer follows the items";
    ASSERT_TRUE(v.MostrarDadosCliente(1, false));
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency()) << "not even when the customer is loaded again";
    MarcasExclusao::Alternar(v.cdsCupom, 2);
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    ASSERT_TRUE(v.ExcluirMarcados());
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency()) << "nor when an item is deleted";
    const int venda = v.d.iVEN_CONTROLE;
    ASSERT_EQ(v.Finalizar(), VendaDelivery::Final::Finalizado);
    EXPECT_EQ(ler("SELECT VDE_TXENTRALTERADA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency());
    prompter->verificarPendentes();
}

// The keyboard screen's item deletion works a percentage fee out again on the items left, also
// when the operator had typed it (the touch screen keeps a typed fee, above).
TEST_F(VendaDeliveryTeste, TheKeyboardDeletionReplacesAFeeTypedByHand)
{
    executar("UPDATE CADTAXAENTREGA SET TXE_TRABVALOR = 'N', TXE_TRABPERCENTUAL = 'S', TXE_PERCENTUAL = 10");
    VendaDelivery::Telas::instancia().AlterarVlrTxEntr = [](bool Touch, Currency &Valor) {
        EXPECT_FALSE(Touch);
        Valor = Currency(5);
        return true;
    };
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, {"2"}));
    ASSERT_TRUE(lancarNa(v, {"2"}));
    ASSERT_TRUE(v.AlterarTaxa());
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency(5));
    ASSERT_TRUE(lancarNa(v, {"2"}));
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency(5)) << "a launch keeps the typed fee";
    MarcasExclusao::Alternar(v.cdsCupom, 3);
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    ASSERT_TRUE(v.ExcluirMarcados());
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency::fromString(QStringLiteral("1.20"))) << "10% of the 12,00 left";
    VendaDelivery::Telas::instancia().AlterarVlrTxEntr = {};
    prompter->verificarPendentes();
}

TEST_F(VendaDeliveryTeste, FeeKeypadAndCheck)
{
    struct Caso
    {
        const char *texto;
        bool selecionado;
        char tecla;
        const char *depois;
    } casos[] = {
        {"5,00", true, '7', "7"},       // the value shown is replaced by the first key
        {"0", false, '5', "0"},         // no digit after a lone zero
        {"0", false, ',', "0,"},
        {"", false, ',', ""},           // never a comma first
        {"1,5", false, ',', "1,5"},     // one comma
        {"1,50", false, '3', "1,50"},   // two decimals at most
        {"12345678", false, '9', "12345678"}, // eight characters at most
        {"12", false, '3', "123"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VendaDelivery::TeclarTaxa(QString::fromLatin1(c.texto), c.selecionado, QLatin1Char(c.tecla)), QString::fromLatin1(c.depois))
            << c.texto << " + " << c.tecla;
    // Typed in the edit: at the caret, a digit before the comma always goes in, one after it only
    // while there are fewer than two decimals.
    struct Digitado
    {
        const char *texto;
        int cursor, inicioSel, tamanhoSel;
        char tecla;
        const char *depois;
        int cursorDepois;
    } digitados[] = {
        {"5,00", 0, -1, 0, '1', "15,00", 1},   // before the comma, although the decimals are full
        {"5,00", 4, -1, 0, '1', "5,00", 4},    // after it with two decimals: dropped
        {"5,0", 3, -1, 0, '7', "5,07", 4},
        {"5,00", 0, 0, 4, '8', "8", 1},        // the selection gives way
        {"5,00", 1, 0, 4, 'x', "5,00", 1},     // a refused key leaves it
        {"12", 1, -1, 0, ',', "1,2", 2},
        {"1,2", 1, -1, 0, ',', "1,2", 1},      // one comma
    };
    for (const Digitado &c : digitados) {
        int cursor = c.cursor;
        EXPECT_EQ(VendaDelivery::DigitarTaxa(QString::fromLatin1(c.texto), cursor, c.inicioSel, c.tamanhoSel, QLatin1Char(c.tecla)),
                  QString::fromLatin1(c.depois))
            << c.texto << " + " << c.tecla << " at " << c.cursor;
        if (QString::fromLatin1(c.texto) != QString::fromLatin1(c.depois)) {
            EXPECT_EQ(cursor, c.cursorDepois) << c.texto << " + " << c.tecla;
        }
    }
    prompter->esperarMensagem(QStringLiteral("O valor da taxa de entrega deve ser maior ou igual a zero."));
    EXPECT_FALSE(VendaDelivery::ValidarTaxa(Currency::fromString(QStringLiteral("-0.01"))));
    EXPECT_TRUE(VendaDelivery::ValidarTaxa(Currency()));
    prompter->verificarPendentes();
}

// ---- Items, endings, reopening.

TEST_F(VendaDeliveryTeste, MarkedItemsAreCancelledAndTheTotalAndFeeFollow)
{
    executar("UPDATE CADTAXAENTREGA SET TXE_TRABVALOR = 'N', TXE_TRABPERCENTUAL = 'S', TXE_PERCENTUAL = 10");
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, {"2", "1", "2"}));
    EXPECT_FALSE(v.ExcluirMarcados()) << "nothing marked";
    MarcasExclusao::Alternar(v.cdsCupom, 2);
    prompter->responder(false, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    EXPECT_FALSE(v.ExcluirMarcados());
    EXPECT_TRUE(MarcasExclusao::Marcados(v.cdsCupom).isEmpty()) << "a refusal unmarks every line";
    MarcasExclusao::Alternar(v.cdsCupom, 2);
    MarcasExclusao::Alternar(v.cdsCupom, 3);
    prompter->responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
    ASSERT_TRUE(v.ExcluirMarcados());
    EXPECT_EQ(v.d.vTotBruto, Currency(6));
    EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency::fromString(QStringLiteral("0.60")));
    EXPECT_EQ(v.cdsCupom.RecordCount(), 1);
    const int venda = v.d.iVEN_CONTROLE;
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", {{"V", venda}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(6))
        << "the stored gross follows, for the other terminals' look-ups";
    prompter->verificarPendentes();
}

TEST_F(VendaDeliveryTeste, QuantityKeysAndInvalidQuantity)
{
    VendaDelivery v(QStringLiteral("TS"));
    v.MenosUm();
    EXPECT_EQ(v.TextoQtde(), QStringLiteral("1")) << "1 is the floor";
    v.MaisUm();
    v.MaisUm();
    EXPECT_EQ(v.TextoQtde(), QStringLiteral("3"));
    v.rQtde = Currency::fromString(QStringLiteral("0.5"));
    v.MenosUm();
    EXPECT_EQ(v.TextoQtde(), QStringLiteral("-0,5"));
    ASSERT_TRUE(v.NovoPedido(1));
    Currency lida;
    ASSERT_TRUE(v.CarregarProduto(QStringLiteral("2"), lida));
    v.rQtde = Currency::fromString(QStringLiteral("-0.5"));
    prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
    EXPECT_FALSE(v.LancarProduto());
    EXPECT_FALSE(v.d.bVendaAberta) << "nothing launched, no order opened";
    prompter->esperarMensagem(QStringLiteral("Informe o código do Produto."));
    EXPECT_FALSE(v.CarregarProduto(QStringLiteral(" "), lida));
    prompter->verificarPendentes();
}

// A code typed, scanned or touched passes the checks of a delivery item before its quantity is
// asked: each refusal is told and takes nothing into the module.
TEST_F(VendaDeliveryTeste, TheProductCodeIsRefusedForItsGroupItsHoursOrAsAnAccompaniment)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_GRUPOVOTRABFUNCESPECIFICA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_DELTRABRESTHORAPROD"), QStringLiteral("S"));
    // The cheese bread is reached only through its special-function group; the coffee goes only
    // with another product; the salad is sold two hours from now.
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_FUNCAOESPECIFICA, FES_CODIGO) "
             "VALUES (1, 60, 'Cupons', 'S', 1)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PGT_EXIBIRTELAVENDA) VALUES (1, 60, 1, 'S')");
    executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE PRO_CODIGO = 2");
    const QTime agora = MDDatabase->HoraServidor();
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO = 3");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 3, 1, :I, :F)",
             {{"I", agora.addSecs(2 * 3600)}, {"F", agora.addSecs(3 * 3600)}});
    struct Caso
    {
        const char *codigo;
        bool porCodigo;
        const char *recusa; // the message, or the question answered "no"
        bool pergunta;
        VendaDelivery::Codigo esperado = VendaDelivery::Codigo::Recusado;
    };
    const Caso casos[] = {
        {"1", true, "Produto bloqueado para lançamento por código.", false},
        {"7890000000017", true, "Produto bloqueado para lançamento por código.", false},
        {"2", true, "Lançamento não permitido, pois o produto é acompanhamento.", false},
        {"3", true, "Este produto(3) está restrito para este horário. Gostaria de vender mesmo assim?", true},
        // A code of no product is told apart from a refusal (the screen empties the field).
        {"999", true, "Produto não cadastrado.", false, VendaDelivery::Codigo::NaoEncontrado},
        {"1", false, nullptr, false, VendaDelivery::Codigo::Carregado}, // its tile, in its own group
    };
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.NovoPedido(1));
    for (const Caso &c : casos) {
        if (c.pergunta)
            prompter->responder(false, QString::fromUtf8(c.recusa));
        else if (c.recusa)
            prompter->esperarMensagem(QString::fromUtf8(c.recusa));
        Currency lida;
        bool composta = false;
        d->InicializarVariaveisProduto();
        const VendaDelivery::Codigo r = v.LerCodigo(QString::fromLatin1(c.codigo), lida, composta, c.porCodigo);
        EXPECT_EQ(r, c.esperado) << c.codigo;
        prompter->verificarPendentes();
    }
    EXPECT_EQ(d->iPRO_CODIGO, 1);
}

// The additional per-product fee raises each unit's price; the order's extra fee is what the
// items launched carry of it, whatever quantity was proposed when the product was looked up.
TEST_F(VendaDeliveryTeste, TheExtraFeeOfTheOrderFollowsTheQuantitiesLaunched)
{
    definirConfig(QStringLiteral("CFG_DELTRABVLRTXADIC"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_DELPERCTXADICIONAL"), QStringLiteral("10"));
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.NovoPedido(1));
    Currency lida;
    bool composta = false;
    ASSERT_EQ(v.LerCodigo(QStringLiteral("2"), lida, composta), VendaDelivery::Codigo::Carregado);
    EXPECT_EQ(d->vPNI_VALOR, Currency::fromString(QStringLiteral("6.60")));
    v.rQtde = Currency(3); // typed after the look-up
    ASSERT_TRUE(v.LancarProduto());
    ASSERT_EQ(v.LerCodigo(QStringLiteral("1"), lida, composta), VendaDelivery::Codigo::Carregado); // looked up, not launched
    EXPECT_EQ(d->vTOTALTXENTADICIONAL, Currency::fromString(QStringLiteral("1.80")));
    EXPECT_EQ(d->vTotBruto, Currency::fromString(QStringLiteral("19.80")));
}

// A product that composes by itself, typed on the keyboard screen while the store has "Compor
// Produto" off, is refused: neither its composition opens nor the product goes in alone.
TEST_F(VendaDeliveryTeste, KeyboardRefusesAProductThatComposesByItselfWhileCompositionIsOff)
{
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("N"));
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 2");
    VendaDelivery v(QStringLiteral("D"));
    v.d.ComporAutomatico = [&v](int produto) { return ComposicaoDelivery::ComporSeAutomatico(v, produto); };
    ASSERT_TRUE(v.NovoPedido(1));
    Currency lida;
    bool composta = true;
    EXPECT_EQ(v.LerCodigo(QStringLiteral("2"), lida, composta), VendaDelivery::Codigo::Composto);
    EXPECT_FALSE(composta);
    EXPECT_FALSE(v.d.bVendaAberta) << "nothing launched: no order opened";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 2").asInteger(), 0);
    prompter->verificarPendentes();
}

// On the touch screen a bar code that names a product composing by itself opens its composition;
// a confirmed composition has launched the product as its main item, so it is not launched again
// on its own.
TEST_F(VendaDeliveryTeste, TouchBarCodeOfAProductThatComposesByItselfLaunchesOnlyItsComposition)
{
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 2");
    VendaDelivery v(QStringLiteral("TS"));
    QList<int> compostos;
    v.d.ComporAutomatico = [&compostos](int produto) -> std::optional<bool> {
        if (produto != 2)
            return std::nullopt; // the code read as a number names no such product
        compostos << produto;
        return true; // confirmed
    };
    ASSERT_TRUE(v.NovoPedido(1));
    Currency lida;
    bool composta = false;
    EXPECT_EQ(v.LerCodigo(QStringLiteral("7890000000024"), lida, composta), VendaDelivery::Codigo::Composto);
    EXPECT_TRUE(composta);
    EXPECT_EQ(compostos, QList<int>{2});
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 2").asInteger(), 0) << "no plain item beside the composition";
}

TEST_F(VendaDeliveryTeste, AnImportedOrderRefusesLaunchesCancellingAndFinishing)
{
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, {"2"}));
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    vd.Edit();
    vd.setValue(QStringLiteral("VDE_PREPEDIDO"), QStringLiteral("9911"));
    vd.Post();
    prompter->esperarMensagem(QStringLiteral("Não é possível alterar um pedido importado."))
        .esperarMensagem(QStringLiteral("Não é possível cancelar um pedido importado."))
        .esperarMensagem(QStringLiteral("Não é possível alterar um pedido importado."))
        .esperarMensagem(QStringLiteral("Não é possível alterar um pedido importado."));
    Currency lida;
    EXPECT_FALSE(v.CarregarProduto(QStringLiteral("1"), lida));
    EXPECT_FALSE(v.Cancelar());
    EXPECT_EQ(v.Finalizar(), VendaDelivery::Final::Falhou);
    // The customer's history copies nothing into it (no question asked, the items as they came).
    HistoricoDelivery::Item copia;
    copia.PRO_CODIGO = 1;
    copia.VIT_QTDE = Currency(1);
    copia.Selecionado = true;
    EXPECT_FALSE(HistoricoDelivery::Importar(v, {copia}));
    EXPECT_EQ(v.cdsCupom.RecordCount(), 1);
    prompter->verificarPendentes();
}

// On an imported order the customer's history still opens from both order screens ("Histórico
// Cliente", "Histórico [F10]"): only its copy into the order is refused (above).
TEST_F(VendaDeliveryTeste, TheHistoryOpensOnAnImportedOrderFromBothScreens)
{
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch);
        VendaDelivery v(touch ? QStringLiteral("TS") : QStringLiteral("D"));
        ASSERT_TRUE(v.NovoPedido(1));
        ASSERT_TRUE(lancarNa(v, {"2"}));
        ClientDataSet &vd = MDVenda->cdsVendaDelivery;
        vd.Edit();
        vd.setValue(QStringLiteral("VDE_PREPEDIDO"), QStringLiteral("9911"));
        vd.Post();
        std::unique_ptr<QWidget> tela;
        if (touch)
            tela = std::make_unique<TfrmTouchVdDelivery>(v);
        else
            tela = std::make_unique<TfrmVdDelivery>(v);
        auto *botao = tela->findChild<QPushButton *>(touch ? QStringLiteral("btHistorico") : QStringLiteral("btUltPedido"));
        ASSERT_NE(botao, nullptr);
        ASSERT_TRUE(botao->isEnabled());
        prompter->esperarMensagem(QStringLiteral("Não existe nenhum pedido.")); // the customer's history, empty
        botao->click();
        prompter->verificarPendentes();
        tela.reset();
        v.Liberar();
    }
}

TEST_F(VendaDeliveryTeste, ReopeningByTheOrdersSituation)
{
    const int aberta = pedido({"2"});
    ASSERT_GT(aberta, 0);
    const QDate data = MDIdentity->dCAI_DATA;
    {
        VendaDelivery v(QStringLiteral("TS"));
        ASSERT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'A'), VendaDelivery::Reabertura::Editar);
        EXPECT_TRUE(v.d.bVendaAberta);
        EXPECT_EQ(v.cdsCupom.RecordCount(), 1);
        EXPECT_EQ(v.d.vVDE_VLRTXENTR, Currency(5));
        EXPECT_TRUE(v.PodeSair()) << "an open order reopened without changes is left as it was";

        // The order is held: another terminal is refused while this one keeps it.
        auto md2 = outroTerminal();
        TmdDelivery::liberar();
        {
            VendaDelivery outro(QStringLiteral("TS"));
            prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
            EXPECT_EQ(outro.ReabrirPedido(data, numeroPedido(aberta), u'A'), VendaDelivery::Reabertura::Recusada);
        }
        TMDCore::makeCurrent(md.get());
        md2.reset();
    }
    TmdDelivery::liberar();
    d = &TmdDelivery::criar();
    md->CancelarTransacao(TMDDatabase::ibtTravamento);
    md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(aberta));
    VendaDelivery v(QStringLiteral("TS"));
    prompter->esperarMensagem(QStringLiteral("PEDIDO FECHADO."));
    EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'F'), VendaDelivery::Reabertura::Recusada);
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = %1").arg(aberta));
    prompter->esperarMensagem(QStringLiteral("PEDIDO CANCELADO."));
    EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'C'), VendaDelivery::Reabertura::Recusada);

    // A dispatched order goes to the settling screen, never to editing. The screen answers on the
    // order held in the sale record set; confirmed, the order is settled and stored here: the
    // drawer opens for the money brought back and the day's audit tally counts the order.
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'E' WHERE VEN_CONTROLE = %1").arg(aberta));
    int fechada = 0, gavetas = 0;
    bool carregada = false;
    std::optional<bool> alteraFinalizadores;
    VendaDelivery::Telas::instancia().FecharPedido = [&](bool altera, int VEN_CONTROLE, const QDate &) {
        fechada = VEN_CONTROLE;
        alteraFinalizadores = altera;
        const ClientDataSet &venda = MDVenda->cdsVenda;
        carregada = venda.Active() && !venda.IsEmpty() && venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == VEN_CONTROLE;
        return true;
    };
    Untfuncoes::registrarGavetaFiscal([&](int) { return ++gavetas > 0; });
    const QString gavetaAntes = MDIdentity->sPDV_ABERGAVETA;
    MDIdentity->sPDV_ABERGAVETA = QStringLiteral("F");
    Currency auditoriaAntes, auditoriaDepois;
    MDLogs->LerValorAuditoria(data, auditoriaAntes);
    EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'E'), VendaDelivery::Reabertura::Encerrada);
    MDLogs->LerValorAuditoria(data, auditoriaDepois);
    EXPECT_EQ(fechada, aberta);
    EXPECT_TRUE(carregada) << "the settling screen shows the order the rules hold";
    EXPECT_EQ(alteraFinalizadores, true) << "no fiscal coupon yet: change and tip may be changed";
    EXPECT_EQ(situacao(aberta), QStringLiteral("F"));
    EXPECT_EQ(gavetas, 1);
    EXPECT_EQ(auditoriaDepois - auditoriaAntes, ler(QStringLiteral("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = %1").arg(aberta)).asCurrency());
    EXPECT_GT(auditoriaDepois, auditoriaAntes);
    EXPECT_EQ(MDIdentity->dCAI_DATA, data);
    {
        // Stored and let go: another terminal may hold the order now.
        auto md2 = outroTerminal();
        EXPECT_TRUE(md2->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                       QStringLiteral("LOJ_CODIGO = 1 AND VDE_NUMPEDIDO = %1").arg(numeroPedido(aberta)), true,
                                       TMDDatabase::ibtTravamento));
        md2->CancelarTransacao(TMDDatabase::ibtTravamento);
        TMDCore::makeCurrent(md.get());
    }

    // With its fiscal coupon printed, change and tip stay as the coupon has them; given up there,
    // nothing else is offered and the order stays dispatched.
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'E', VEN_CF = 'S' WHERE VEN_CONTROLE = %1").arg(aberta));
    VendaDelivery::Telas::instancia().FecharPedido = [&](bool altera, int, const QDate &) {
        alteraFinalizadores = altera;
        return false;
    };
    EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'E'), VendaDelivery::Reabertura::Recusada);
    EXPECT_EQ(alteraFinalizadores, false);
    EXPECT_EQ(situacao(aberta), QStringLiteral("E"));
    executar(QStringLiteral("UPDATE VENDA SET VEN_CF = 'N' WHERE VEN_CONTROLE = %1").arg(aberta));

    // Not settled there: its payments may be changed on the payment screen, and then it is settled.
    prompter->responder(false, QStringLiteral("Deseja alterar os finalizadores?"));
    EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'E'), VendaDelivery::Reabertura::Recusada);
    EXPECT_EQ(situacao(aberta), QStringLiteral("E"));
    prompter->responder(true, QStringLiteral("Deseja alterar os finalizadores?"))
        .responder(true, QStringLiteral("Deseja fechar o pedido?"));
    EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(aberta), u'E'), VendaDelivery::Reabertura::Encerrada);
    EXPECT_TRUE(recebida.has_value()) << "the payment screen ran";
    EXPECT_EQ(situacao(aberta), QStringLiteral("F"));
    EXPECT_EQ(gavetas, 2);
    EXPECT_EQ(MDIdentity->dCAI_DATA, data) << "the terminal's cash date as it was";
    MDIdentity->sPDV_ABERGAVETA = gavetaAntes;
    Untfuncoes::registrarGavetaFiscal({});
    prompter->verificarPendentes();
}

// A call-centre order of the status-file layout settled from the touch screen takes the status
// reply the operator picks; an order taken at the store is not asked.
TEST_F(VendaDeliveryTeste, TouchSettlingOfACallCentreOrderStoresTheStatusChosen)
{
    definirConfig(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("2"));
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    md->CancelarTransacao(TMDDatabase::ibtTravamento);
    md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    const QDate data = MDIdentity->dCAI_DATA;
    VendaDelivery::Telas::instancia().FecharPedido = [](bool, int, const QDate &) { return true; };
    int perguntas = 0;
    VendaDelivery::Telas::instancia().StatusPedido = [&](int &Status, int &Cop_Codigo, QString &) {
        ++perguntas;
        Status = 3;
        Cop_Codigo = 12;
        return true;
    };
    for (const char *prePedido : {"", "9911"}) {
        SCOPED_TRACE(prePedido);
        executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'E' WHERE VEN_CONTROLE = %1").arg(venda));
        executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = '%1', CRP_CODIGO = NULL WHERE VEN_CONTROLE = %2")
                     .arg(QString::fromLatin1(prePedido))
                     .arg(venda));
        VendaDelivery v(QStringLiteral("TS"));
        EXPECT_EQ(v.ReabrirPedido(data, numeroPedido(venda), u'E'), VendaDelivery::Reabertura::Encerrada);
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    }
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT CRP_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = %1").arg(venda)).asInteger(), 3);
    EXPECT_EQ(ler(QStringLiteral("SELECT COP_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = %1").arg(venda)).asInteger(), 12);
}

TEST_F(VendaDeliveryTeste, KeyboardCustomerByPhoneByNameOrRegistered)
{
    VendaDelivery v(QStringLiteral("D"));
    ASSERT_TRUE(v.IdentificarCliente(QStringLiteral("41999990000"), nullptr));
    EXPECT_EQ(v.d.iCLI_CODIGO, 1);

    v.d.InicializarVenda(QStringLiteral("D"));
    QStringList nomes;
    ASSERT_TRUE(v.IdentificarCliente(QString(), [&](QString &n) {
        n = QStringLiteral("Maria");
        return true;
    })) << "no phone: the name asked";
    EXPECT_EQ(v.d.iCLI_CODIGO, 1);

    v.d.InicializarVenda(QStringLiteral("D"));
    TelasCliente::Cadastro recebido;
    TelasCliente::instancia().CadastrarCliente = [&](TelasCliente::Cadastro &c) {
        recebido = c;
        segundoCliente("4188887777");
        c.CLI_CODIGO = 2;
        return true;
    };
    ASSERT_TRUE(v.IdentificarCliente(QStringLiteral("4188887777"), nullptr)) << "an unknown phone registers the customer";
    EXPECT_EQ(recebido.Fone, QStringLiteral("4188887777"));
    EXPECT_EQ(v.d.iCLI_CODIGO, 2);
    EXPECT_EQ(v.d.Cliente.CLI_NOME, QStringLiteral("José Lima"));

    v.d.InicializarVenda(QStringLiteral("D"));
    EXPECT_FALSE(v.IdentificarCliente(QString(), [](QString &) { return false; })) << "the name dialog given up";
}

// ---- The customer's history.

TEST_F(VendaDeliveryTeste, HistoryListsTheSettledOrdersAndCopiesTheTickedItems)
{
    const int antigo = pedido({"2", "1"}); // 6,00 + 5,50
    const int aberto = pedido({"2"});
    ASSERT_GT(aberto, 0);
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(antigo));
    // The cheese bread was part of a combination, at 3,00; the coffee carries an observation.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_COMBINADO = 1, VIT_VLRUNIT = 3 WHERE VEN_CONTROLE = %1 AND VIT_NUMLANCTO = 2").arg(antigo));
    executar(QStringLiteral("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                            "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, 1, 7, 'SEM ACUCAR' FROM VENDA WHERE VEN_CONTROLE = %1")
                 .arg(antigo));
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 6.5 WHERE PRO_CODIGO = 2"); // today's price of the coffee

    const std::vector<HistoricoDelivery::Pedido> pedidos = HistoricoDelivery::Pedidos(1);
    ASSERT_EQ(pedidos.size(), 1u) << "settled orders only";
    EXPECT_EQ(pedidos[0].VEN_CONTROLE, antigo);
    EXPECT_EQ(pedidos[0].VDE_VLRTXENTR, Currency(5));
    EXPECT_FALSE(pedidos[0].DiaSemana.isEmpty());
    std::vector<HistoricoDelivery::Item> itens = HistoricoDelivery::Itens(pedidos[0].CAI_DATA, antigo);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_TRUE(itens[0].Selecionado && itens[1].Selecionado) << "every item starts ticked";
    ASSERT_EQ(itens[0].Observacoes.size(), 1u);
    EXPECT_TRUE(itens[1].PrecoAnterior);

    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    for (auto &i : itens)
        i.Selecionado = false;
    prompter->esperarMensagem(QStringLiteral("Não há item selecionado."));
    EXPECT_FALSE(HistoricoDelivery::Importar(v, itens));
    itens[0].Selecionado = itens[1].Selecionado = true;
    prompter->responder(false, QStringLiteral("Confirma Importação?"));
    EXPECT_FALSE(HistoricoDelivery::Importar(v, itens));
    EXPECT_FALSE(v.d.bVendaAberta) << "given up: no order opened";

    prompter->responder(true, QStringLiteral("Confirma Importação?"));
    ASSERT_TRUE(HistoricoDelivery::Importar(v, itens));
    EXPECT_TRUE(v.d.bVendaAberta) << "the copy opened the order";
    EXPECT_EQ(v.cdsCupom.RecordCount(), 2);
    EXPECT_EQ(v.d.vTotBruto, Currency::fromString(QStringLiteral("9.50"))) << "the coffee at today's 6,50, the combined bread at its 3,00";
    const int nova = v.d.iVEN_CONTROLE;
    EXPECT_EQ(ler("SELECT OBS_DESCRICAO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", nova}}).asString(),
              QStringLiteral("SEM ACUCAR"));
    prompter->verificarPendentes();
    EXPECT_TRUE(HistoricoDelivery::Pedidos(99).empty());
}

// A past order's composition and combination come back whole, their groups above the order's own,
// their free parts included, at the prices they had.
TEST_F(VendaDeliveryTeste, HistoryCopyKeepsCompositionsAndCombinationsApartWithTheirFreeParts)
{
    const int antigo = pedido({"1", "2", "2"});
    ASSERT_GT(antigo, 0);
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(antigo));
    // The bread composed with a free coffee; the third launch a combination.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_COMPOSTO = 1, VIT_COMPOSTOPRINCIPAL = 'S' WHERE VEN_CONTROLE = %1 AND VIT_NUMLANCTO = 1")
                 .arg(antigo));
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_COMPOSTO = 1, VIT_COMPOSTOPRINCIPAL = 'N', VIT_COMPOSTOTIPO = 'C', VIT_VLRUNIT = 0 "
                            "WHERE VEN_CONTROLE = %1 AND VIT_NUMLANCTO = 2")
                 .arg(antigo));
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_COMBINADO = 1, VIT_VLRUNIT = 4 WHERE VEN_CONTROLE = %1 AND VIT_NUMLANCTO = 3").arg(antigo));

    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    ASSERT_TRUE(lancarNa(v, {"1"}));
    // The order holds a composition 2 and a combination 1 already.
    ClientDataSet &it = MDVenda->cdsVendaItem;
    it.First();
    it.Edit();
    it.setValue(QStringLiteral("VIT_COMPOSTO"), 2);
    it.setValue(QStringLiteral("VIT_COMBINADO"), 1);
    it.Post();
    const std::vector<HistoricoDelivery::Pedido> pedidos = HistoricoDelivery::Pedidos(1);
    ASSERT_EQ(pedidos.size(), 1u);
    const std::vector<HistoricoDelivery::Item> itens = HistoricoDelivery::Itens(pedidos[0].CAI_DATA, antigo);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[1].ProdutoNivel, QStringLiteral("COM Café expresso/UN"));
    prompter->responder(true, QStringLiteral("Confirma Importação?"));
    ASSERT_TRUE(HistoricoDelivery::Importar(v, itens));
    const int nova = v.d.iVEN_CONTROLE;
    struct Esperado
    {
        int lancto, composto, combinado;
        const char *valor;
        bool fiscal; // has a fiscal item number
    };
    for (const Esperado &e : {Esperado{2, 4, 0, "5.50", true}, Esperado{3, 4, 0, "0", false}, Esperado{4, 0, 3, "4", true}}) {
        const auto campo = [&](const char *c) {
            return ler(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N").arg(QLatin1String(c)),
                       {{"V", nova}, {"N", e.lancto}});
        };
        EXPECT_EQ(campo("VIT_COMPOSTO").asInteger(), e.composto) << e.lancto;
        EXPECT_EQ(campo("VIT_COMBINADO").asInteger(), e.combinado) << e.lancto;
        EXPECT_EQ(campo("VIT_VLRUNIT").asCurrency(), Currency::fromString(QString::fromLatin1(e.valor))) << e.lancto;
        EXPECT_EQ(campo("VIT_NUMLANCTOF").asInteger() > 0, e.fiscal) << e.lancto;
    }
    EXPECT_EQ(ler("SELECT VIT_COMPOSTOTIPO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3", {{"V", nova}}).asString(),
              QStringLiteral("C"));
    EXPECT_EQ(v.d.vTotBruto, Currency::fromString(QStringLiteral("15")));
    prompter->verificarPendentes();
}

// With the order's launches sent one by one, every copied item goes to production once, after
// its observations are in the order.
TEST_F(VendaDeliveryTeste, HistoryCopySendsEachLaunchToProductionOnceWithItsObservations)
{
    const int antigo = pedido({"2", "1"});
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(antigo));
    executar(QStringLiteral("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                            "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, 1, 7, 'SEM ACUCAR' FROM VENDA WHERE VEN_CONTROLE = %1")
                 .arg(antigo));
    struct Envio
    {
        int lancto;
        QStringList observacoes; // those of the launch in the order when it was sent
        QDateTime hora;
    };
    QList<Envio> envios;
    TmdDelivery::Ganchos::instancia().EnviarTRPporLancto = [&envios](int lancto, bool, const QDateTime &hora) {
        QStringList obs;
        ClientDataSet &o = MDVenda->cdsVendaItemObs;
        for (o.First(); !o.Eof(); o.Next())
            if (o.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() == lancto)
                obs << o.FieldByName(QStringLiteral("OBS_DESCRICAO")).asString().trimmed();
        envios.append({lancto, obs, hora});
        return true;
    };
    struct Desligar // the hook lets go of `envios` on every way out
    {
        ~Desligar() { TmdDelivery::Ganchos::instancia().EnviarTRPporLancto = {}; }
    } desligar;
    definirConfig(QStringLiteral("CFG_DELTRPPORLANCTO"), QStringLiteral("S"));
    VendaDelivery v(QStringLiteral("TS"));
    ASSERT_TRUE(v.NovoPedido(1));
    const std::vector<HistoricoDelivery::Pedido> pedidos = HistoricoDelivery::Pedidos(1);
    ASSERT_EQ(pedidos.size(), 1u);
    prompter->responder(true, QStringLiteral("Confirma Importação?"));
    ASSERT_TRUE(HistoricoDelivery::Importar(v, HistoricoDelivery::Itens(pedidos[0].CAI_DATA, antigo)));
    ASSERT_EQ(envios.size(), 2);
    EXPECT_EQ(envios[0].lancto, 1);
    EXPECT_EQ(envios[0].observacoes, QStringList{QStringLiteral("SEM ACUCAR")});
    EXPECT_EQ(envios[1].lancto, 2);
    EXPECT_TRUE(envios[0].hora.isValid());
    EXPECT_EQ(envios[1].hora, envios[0].hora) << "one production start for the order";
    prompter->verificarPendentes();
}

// ---- The route.

TEST_F(VendaDeliveryTeste, RouteLinkFromTheStoreToTheCustomerAndItsMissingAddresses)
{
    prompter->esperarMensagem(QStringLiteral("Endereço da loja não foi encontrado."));
    EXPECT_TRUE(ConsultaRota::Link(1).isEmpty());
    const auto loja = [this](const char *sql) {
        executar(QString::fromLatin1(sql));
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar); // the next read sees the change
    };
    loja("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_ENDERECO, LOJ_ENDNUM, LOJ_BAIRRO, CID_CODIGO) VALUES (1, 'Av. Central', '10', "
         "'Batel', NULL) MATCHING (LOJ_CODIGO)");
    prompter->esperarMensagem(QStringLiteral("Cidade da loja não foi encontrada."));
    EXPECT_TRUE(ConsultaRota::Link(1).isEmpty());
    loja("UPDATE CADLOJA SET CID_CODIGO = 10 WHERE LOJ_CODIGO = 1");
    prompter->esperarMensagem(QStringLiteral("Endereço do cliente não foi encontrado."));
    EXPECT_TRUE(ConsultaRota::Link(99).isEmpty()) << "a customer that does not exist";
    prompter->esperarMensagem(QStringLiteral("Cidade do cliente não foi encontrada."));
    EXPECT_TRUE(ConsultaRota::Link(0, 0, QStringLiteral("Rua Nova"), QStringLiteral("5"), QStringLiteral("Centro")).isEmpty());
    prompter->verificarPendentes();

    EXPECT_EQ(ConsultaRota::Link(1), QStringLiteral("https://www.google.com/maps/dir/Av. Central, 10, Batel, Curitiba, PR/"
                                                    "Rua das Flores, 120, Centro, Curitiba, PR/data=!4m2!4m1!3e0"));
    EXPECT_EQ(ConsultaRota::Link(0, 10, QStringLiteral("Rua Nova"), QStringLiteral("5"), QStringLiteral("Água Verde")),
              QStringLiteral("https://www.google.com/maps/dir/Av. Central, 10, Batel, Curitiba, PR/"
                             "Rua Nova, 5, Água Verde, Curitiba, PR/data=!4m2!4m1!3e0"))
        << "a customer not registered yet";
    EXPECT_EQ(ConsultaRota::Link(1, 0, QString(200, QLatin1Char('x'))).size(), 259) << "a long address is cut with the link";

    QString aberto;
    ConsultaRota::Ganchos::instancia().AbrirLink = [&](const QString &link) {
        aberto = link;
        return true;
    };
    EXPECT_TRUE(ConsultaRota::ConsultarRota(1));
    EXPECT_TRUE(aberto.endsWith(QStringLiteral("Rua das Flores, 120, Centro, Curitiba, PR/data=!4m2!4m1!3e0")));
    ConsultaRota::Ganchos::instancia() = ConsultaRota::Ganchos();
}

// Each delivery launch stores the ticket split flag and the promotion its look-up returned.
TEST_F(VendaDeliveryTeste, EachItemKeepsWhatItsProductsLookUpReturned)
{
    bool aberto = false;
    conferirLancamentosDoProduto1(
        [&] {
            if (!aberto)
                return aberto = lancar({"1"});
            Currency q(1);
            return d->CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), q) && d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("D"), q);
        },
        [&] {
            const int venda = d->iVEN_CONTROLE;
            return d->FinalizarVenda(QStringLiteral("D"), true) ? venda : 0;
        });
}

} // namespace
