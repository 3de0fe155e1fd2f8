// The touch payment screen driven through its real form on the offscreen platform, over a counter
// sale opened by the counter module on a fresh store database and the fiscal printer simulator.
#include "../../counter/BalcaoTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "core/db/ClientDataSet.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/store/TMDStore.h"
#include "cash/Untfuncoes_queda.h"
#include "fiscal/ecf/Untecf_impressao.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/NotaManual.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"
#include "sale/model/TMD.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <tuple>

namespace {

using Apoio::botao;

using Apoio::rotulo;

// Taps the method tile whose text begins with the code.
void tocarMetodo(QWidget *w, int codigo)
{
    auto *lista = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
    ASSERT_NE(lista, nullptr);
    for (int r = 0; r < lista->model()->rowCount(); ++r) {
        const QModelIndex i = lista->model()->index(r, 0);
        if (i.data().toString().startsWith(QString::number(codigo) + QStringLiteral(" - "))) {
            emit lista->clicked(i);
            return;
        }
    }
    FAIL() << "no tile for method " << codigo;
}

void teclar(QWidget *w, const QString &teclas)
{
    for (QChar c : teclas) {
        const QString nome = c == QLatin1Char(',') ? QStringLiteral("btnDecimal") : QStringLiteral("btn") + c;
        botao(w, nome.toLatin1().constData())->click();
    }
}

struct PreVendaCaso
{
    int PRV_CONTROLE, PRV_CTRLALEAT, OIM_CONTROLE;
};

struct CasoRodape
{
    const char *nome;
    bool homologacao;
    bool cartao;            // 10,00 on a card before the cash
    const char *dinheiro;   // the cash handed over
    const char *troco;      // the change the closing tells (none: "Conta ok!")
    const char *preVendaTrp; // CFG_BALPREVENDAIMPTRP
    std::vector<PreVendaCaso> preVendas;
    QStringList presentes;
    QStringList ausentes;
};

class FinalizaVendaTela : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        GanchosFechamento::instancia() = GanchosFechamento();
        // The card methods carry the printer's name of their payment means.
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    }
    void TearDown() override
    {
        GanchosFechamento::instancia() = GanchosFechamento();
        BalcaoTeste::TearDown();
    }

    // Card (2) through a dedicated client that approves at once and whose receipt then does not
    // print; each undoing of the transaction is counted.
    void cartaoSemConfirmacao(int &desfeitas)
    {
        definirConfig("CFG_TEF", "S");
        md->bPDV_TEF = true;
        md->sTEF_DTEF = QStringLiteral("S");
        executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
        GanchosFechamento &g = GanchosFechamento::instancia();
        g.TransacaoCartao = [](const PedidoCartao &, RespostaCartao &r) {
            r.NSU = QStringLiteral("123456");
            r.ConfirmacaoPendente = true;
            return true;
        };
        g.ImprimirConfirmarCartao = [](bool, const std::function<bool()> &) { return false; }; // the receipt did not print
        g.DesfazerCartao = [&desfeitas] { ++desfeitas; };
    }

    // A fiscal counter sale with a bread roll and a coffee (11,50); the printer knows "Cartao" and
    // the other payment names given, programmed before its day starts as a real printer demands.
    void venderFiscal(const QStringList &outrasFormas = {})
    {
        ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
        for (const QString &forma : outrasFormas)
            ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, forma, QStringLiteral("0"), QString())) << forma.toStdString();
        fiscal(true);
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
        ASSERT_EQ(bal->vTotBruto, Currency::fromRaw(115000));
    }

    bool pagar(bool fiscalFlag, bool &cancelada, Currency desconto = Currency())
    {
        cancelada = true;
        const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm({.VEN_CONTROLE = bal->iVEN_CONTROLE,
                                                                              .VEN_VLRBRUTO = bal->vTotBruto,
                                                                              .VEN_VLRDESCTO = desconto,
                                                                              .FinalizarCupFiscal = fiscalFlag,
                                                                              .VEN_NUMSERIE = serieImpressora()});
        if (r)
            cancelada = r.VendaCancelada;
        return r.Finalizada;
    }

    SqlValue venda(const char *coluna)
    {
        return ler(QStringLiteral("SELECT ") + QString::fromLatin1(coluna)
                       + QStringLiteral(" FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"),
                   {{"V", bal->iVEN_CONTROLE}});
    }

    // A sale of the bread roll and the coffee (11,50) with the case's imported pre-sales, paid
    // (10,00 on a card first when asked, approved at once by the card client) and closed without
    // the screen; the footer's part of the roll, from the closing's payments on.
    QString fecharComRodape(const CasoRodape &c, bool primeira, bool teclado = false)
    {
        if (primeira) {
            venderFiscal();
            definirConfig("CFG_TEF", "S");
            md->bPDV_TEF = true;
            executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
            GanchosFechamento::instancia().TransacaoCartao = [](const PedidoCartao &, RespostaCartao &r) {
                r.NSU = QStringLiteral("123456");
                r.ConfirmacaoPendente = false;
                return true;
            };
        } else {
            EXPECT_TRUE(lancar("1"));
            EXPECT_TRUE(lancar("2"));
        }
        md->gb_SISTHMLG = c.homologacao;
        definirConfig(QStringLiteral("CFG_BALPREVENDAIMPTRP"), QString::fromLatin1(c.preVendaTrp));
        ClientDataSet &ip = md->cdsVendaImpPreVenda;
        for (const PreVendaCaso &pv : c.preVendas) {
            ip.Append();
            ip.setValue(QStringLiteral("LOJ_CODIGO"), 1);
            ip.setValue(QStringLiteral("CAI_DATA"), md->dCAI_DATA);
            ip.setValue(QStringLiteral("VEN_CONTROLE"), bal->iVEN_CONTROLE);
            ip.setValue(QStringLiteral("PRV_CONTROLE"), pv.PRV_CONTROLE);
            ip.setValue(QStringLiteral("PRV_CTRLALEAT"), pv.PRV_CTRLALEAT);
            ip.setValue(QStringLiteral("OIM_CONTROLE"), pv.OIM_CONTROLE);
            ip.Post();
        }
        PagamentoTouch p;
        if (teclado)
            p.sModoTela = QStringLiteral("D");
        EXPECT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                                .FinalizarCupFiscal = true}));
        if (c.cartao) {
            EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
            p.ccyValor = QStringLiteral("10,00");
            EXPECT_TRUE(p.LancarPagamento());
        }
        EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = QString::fromLatin1(c.dinheiro);
        EXPECT_TRUE(p.LancarPagamento());
        const QString aviso = c.troco ? QStringLiteral("Troco: R$ ") + QString::fromLatin1(c.troco) : QStringLiteral("Conta ok!");
        prompter->responder(true, aviso + QStringLiteral("\n\nCONFIRMA FECHAMENTO?")).esperarMensagem(aviso);
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(cupomAberto());
        const QString rolo = bobina();
        return rolo.mid(rolo.lastIndexOf(QStringLiteral("Dinheiro")));
    }

    QString bobina()
    {
        QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(FinalizaVendaTela, CashWithChangeClosesTheCouponWithItsFooterAndStoresTheSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_M1RODCUPFISCAL", "OBRIGADO PELA PREFERENCIA");
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 11,50");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        EXPECT_FALSE(w->findChild<QLineEdit *>("ccyValor")->isEnabled()); // no method chosen yet
        tocarMetodo(w, 1);
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "Dinheiro");
        EXPECT_EQ(w->findChild<QLineEdit *>("ccyValor")->text(), "11,50");
        EXPECT_EQ(botao(w, "btValor1")->text(), "R$ 11,50");
        EXPECT_EQ(botao(w, "btValor2")->text(), "R$ 20,00");
        EXPECT_EQ(botao(w, "btValor3")->text(), "R$ 50,00");
        botao(w, "btValor2")->click(); // 20,00 in cash: the closing follows
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(venda("VEN_CF").asString(), "S");
    EXPECT_EQ(venda("VEN_TROCO").asCurrency(), Currency::fromRaw(85000));
    EXPECT_EQ(venda("VEN_VLRPAGO").asCurrency(), Currency(20));
    EXPECT_EQ(venda("VEN_VLRTOTAL").asCurrency(), Currency::fromRaw(115000));
    EXPECT_EQ(ler("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asCurrency(),
              Currency(20));
    EXPECT_FALSE(cupomAberto());
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("OBRIGADO PELA PREFERENCIA")) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains("S E N H A:")) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains("TROCO")) << rolo.toStdString();
    EXPECT_FALSE(md->ExisteControleOperacao());
}

// The sale's additional information on a terminal with the keyboard counter is asked on that
// counter's own box, which takes any kind (the touch counter's keyboards take texts and numbers only).
TEST_F(FinalizaVendaTela, TheKeyboardCountersTerminalAsksTheInformationOnItsOwnBox)
{
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "MESA");
    definirConfig("CFG_BALINFTIPO", "D");
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    md->bPDV_TOUCHVDBALCAO = false;
    QString pedido;
    GanchosFechamento::instancia().InformacaoBalcaoTeclado = [&pedido](const QString &legenda, const QString &tipo, bool,
                                                                      QString &resposta) {
        pedido = legenda + QLatin1Char(' ') + tipo;
        resposta = QStringLiteral("12");
        return true;
    };
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btValor2")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(pedido, QStringLiteral("MESA D"));
    EXPECT_EQ(venda("VEN_INFADICIONAL").asString().trimmed(), QStringLiteral("MESA 12"));
}

TEST_F(FinalizaVendaTela, TwoMethodsTypedOnTheKeypadAndAPaymentRemovedOnTheWay)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    prompter->responder(true, "Confirma a exclusão o finalizador:\n1-Dinheiro R$ 3,00?")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btnLimpar")->click();
        teclar(w, "03,005"); // the "0" then "3" leaves "0"... then a comma and two decimals at most
        EXPECT_EQ(w->findChild<QLineEdit *>("ccyValor")->text(), "0,00");
        botao(w, "btnLimpar")->click();
        teclar(w, "3");
        botao(w, "btnEnter")->click();
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 3,00");
        auto *pagos = w->findChild<QListView *>("dbcgFinalizadores");
        ASSERT_EQ(pagos->model()->rowCount(), 1);
        emit pagos->clicked(pagos->model()->index(0, 0)); // removed after the question
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        tocarMetodo(w, 1);
        botao(w, "btnLimpar")->click();
        teclar(w, "5");
        botao(w, "btnEnter")->click();
        tocarMetodo(w, 2);
        EXPECT_EQ(w->findChild<QLineEdit *>("ccyValor")->text(), "6,50");
        botao(w, "btnEnter")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(venda("VEN_TROCO").asCurrency(), Currency());
    // The removed payment kept its number: the next ones are 2 and 3.
    EXPECT_EQ(ler("SELECT LIST(FIN_CODIGO || ':' || VFI_NUMFINA || ':' || CAST(VFI_VALOR AS NUMERIC(9,2)), ' ') FROM "
                  "(SELECT * FROM VENDAFINAL WHERE VEN_CONTROLE = :V ORDER BY VFI_NUMFINA)",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asString(),
              "1:2:5.00 2:3:6.50");
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("Cartao")) << rolo.toStdString();
    EXPECT_FALSE(cupomAberto());
}

TEST_F(FinalizaVendaTela, DiscountFromTheSaleIsOnTheCouponAndInTheTotals)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_BALDESCTO", "S");
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbFSubtotal"), "R$ 11,50");
        EXPECT_EQ(rotulo(w, "lbFDescto"), "R$ 1,50");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 10,00");
        EXPECT_TRUE(botao(w, "btnDesconto")->isEnabled());
        tocarMetodo(w, 1);
        botao(w, "btnEnter")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada, Currency::fromRaw(15000)));
    EXPECT_EQ(venda("VEN_VLRDESCTO").asCurrency(), Currency::fromRaw(15000));
    EXPECT_EQ(venda("VEN_VLRTOTAL").asCurrency(), Currency(10));
    EXPECT_EQ(venda("VEN_VLRPAGO").asCurrency(), Currency(10));
    EXPECT_TRUE(bobina().contains("1,50")) << bobina().toStdString();
}

TEST_F(FinalizaVendaTela, DiscountKeyLowersTheAmountDueAndTheClosingStoresIt)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_BALDESCTO", "S");
    definirConfig("CFG_VALIDDESCTO", "100");
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmTouchDesconto", [](QWidget *d) {
            tecla(d, Qt::Key_Return); // empty: by value
            digitar(d, "2");
            tecla(d, Qt::Key_Return);
        });
        botao(w, "btnDesconto")->click();
        EXPECT_EQ(rotulo(w, "lbFDescto"), "R$ 2,00");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 9,50");
        EXPECT_EQ(botao(w, "btValor1")->text(), "R$ 9,50");
        tocarMetodo(w, 1);
        EXPECT_EQ(w->findChild<QLineEdit *>("ccyValor")->text(), "9,50");
        botao(w, "btnEnter")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_EQ(venda("VEN_VLRDESCTO").asCurrency(), Currency(2));
    EXPECT_EQ(venda("VEN_VLRTOTAL").asCurrency(), Currency::fromRaw(95000));
    EXPECT_EQ(venda("VEN_VLRPAGO").asCurrency(), Currency::fromRaw(95000));
    EXPECT_FALSE(cupomAberto());
}

TEST_F(FinalizaVendaTela, NotEnoughPaidStaysAndCancelLeavesNoPayment)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    prompter->esperarMensagem("Faltando: R$ 6,50").responder(true, "Deseja realmente cancelar o fechamento?");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btnLimpar")->click();
        teclar(w, "5");
        botao(w, "btnEnter")->click();
        botao(w, "btnFinalizar")->click(); // 6,50 missing, nothing typed
        botao(w, "btnCancelar")->click();
    });
    bool cancelada = false;
    EXPECT_FALSE(pagar(true, cancelada));
    EXPECT_TRUE(md->cdsVendaFinal.IsEmpty()); // the payment made on the screen went with it
    EXPECT_TRUE(cupomAberto());               // the coupon waits for the sale to be paid
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "A");
}

TEST_F(FinalizaVendaTela, ACouponTheFiscalPrinterRefusesCancelsTheSaleAndTheNextStartCancelsTheCoupon)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!")
        .responder(false, "Impressora não responde, tentar imprimir novamente?")
        .esperarMensagem("Cupom Cancelado. Lance-o novamente.")
        .permitirMensagem("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, verifique se ela está "
                          "ligada, on-line e o cabo de dados dela.")
        .permitirMensagem("Aguarde, verificando a impressora...")
        .permitirMensagem("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por favor, verifique "
                          "se ela está ligada, on-line e o cabo de dados dela.");
    aoAbrirModal("frmTouchFinalizaVenda", [this](QWidget *w) {
        tocarMetodo(w, 1);
        simular("ligada", "0"); // the printer goes off-line before the coupon is closed
        botao(w, "btnEnter")->click();
    });
    bool cancelada = false;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_TRUE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "C");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 0);
    // The coupon could not be cancelled: the journal keeps it for the next start.
    ASSERT_TRUE(md->ExisteControleOperacao());
    simular("ligada", "1");
    ASSERT_TRUE(cupomAberto());
    prompter->limpar();
    ASSERT_TRUE(Untfuncoes::TratarQuedaSistema(md->dCAI_DATA, md->iPDV_CODIGO, false));
    EXPECT_FALSE(cupomAberto());
    EXPECT_FALSE(md->ExisteControleOperacao());
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "C");
}

TEST_F(FinalizaVendaTela, NonFiscalSalePrintsItsReceiptAndOpensNothingOnThePrinter)
{
    executar("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
             "IMP_AEXPANDIDO, IMP_DEXPANDIDO, IMP_AJUSTBOB, IMP_CMDGUILHOTINA, IMP_GAVETA, IMP_VERIFICACAO, "
             "IMP_PAUSAIMPRESSAO, IMP_WINDOWS) VALUES (1, 1, 'Teste', 'N', 1, '27,33,32', '27,33,0', 2, '29,86,1', "
             "'27,112,0,25,250', 0, 'S', 'N') MATCHING (LOJ_CODIGO, IMP_CODIGO)");
    executar("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 1, :P) "
             "MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)",
             {{"P", pasta.filePath("cupom.txt")}});
    executar("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) "
             "VALUES (1, 1, 'Cupom de venda balcão', 'modelo.rep', 'S') MATCHING (LOJ_CODIGO, REL_CODIGO)");
    executar("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 1, 3, 1) "
             "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)");
    definirConfig("CFG_GERENCIADORIMPRESSAO", "N"); // straight to the printer's port
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    prompter->responder(true, "Troco: R$ 38,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 38,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btValor3")->click(); // 50,00
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(false, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(venda("VEN_CF").asString().trimmed(), "");
    EXPECT_FALSE(cupomAberto());
    QFile f(pasta.filePath("cupom.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString recibo = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(recibo.contains("Dinheiro", Qt::CaseInsensitive)) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("50,00")) << recibo.toStdString();
}

TEST_F(FinalizaVendaTela, CardPaymentOnATerminalConfiguredForTefTakesNothingWithoutTheCardClient)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!")
        .esperarMensagemContendo("O cliente de cartão (TEF) não está disponível")
        .responder(true, "Deseja realmente cancelar o fechamento?");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 2);
        botao(w, "btnEnter")->click();
        // The closing runs next: the card payment is taken back.
        EXPECT_TRUE(esperarAte([w] { return rotulo(w, "lbFVlrTotPago") == "R$ 0,00"; }));
        botao(w, "btnCancelar")->click();
    });
    bool cancelada = false;
    EXPECT_FALSE(pagar(true, cancelada));
    EXPECT_TRUE(cupomAberto());
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "A");
}

// A card that approves less than asked: the payment becomes the amount approved, the closing stays
// for the rest, and the rest paid in cash closes the sale with the card at what it approved (the
// card is asked once).
TEST_F(FinalizaVendaTela, APartialCardApprovalKeepsTheApprovedAmountAndLeavesTheRestToPay)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2");
    int pedidos = 0;
    GanchosFechamento::instancia().TransacaoCartao = [&pedidos](const PedidoCartao &pedido, RespostaCartao &r) {
        ++pedidos;
        EXPECT_EQ(pedido.Valor, Currency(10));
        r.NSU = QStringLiteral("123456");
        r.ConfirmacaoPendente = false;
        r.ValorAprovado = Currency(6);
        return true;
    };
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                            .FinalizarCupFiscal = true}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
    p.ccyValor = QStringLiteral("10,00");
    ASSERT_TRUE(p.LancarPagamento());
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
    p.ccyValor = QStringLiteral("1,50");
    ASSERT_TRUE(p.LancarPagamento());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!")
        .esperarMensagem("O cartão aprovou R$ 6,00 de R$ 10,00. Pague o restante com outra forma de pagamento.");
    const DialogosFechamento dialogos;
    {
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar) << prompter->textos().join('|').toStdString();
    }
    EXPECT_EQ(p.vVlrPago, Currency::fromString(QStringLiteral("7,50")));
    EXPECT_EQ(p.Restante(), Currency(4));

    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
    p.ccyValor = QStringLiteral("4,00");
    ASSERT_TRUE(p.LancarPagamento());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    {
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
    }
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(ler("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE VEN_CONTROLE = :V AND FIN_CODIGO = 2", {{"V", bal->iVEN_CONTROLE}})
                  .asCurrency(),
              Currency(6));
    EXPECT_EQ(ler("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asCurrency(),
              Currency::fromString(QStringLiteral("11,50")));
}

TEST_F(FinalizaVendaTela, EveryKeyFitsTheSmallestScreen)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    prompter->responder(true, "Deseja realmente cancelar o fechamento?");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        EXPECT_LE(w->minimumSizeHint().width(), 1024);
        w->resize(1024, 768);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), QSize(1024, 768));
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(r)) << b->objectName().toStdString();
            if (b->objectName() != QLatin1String("btnMenuFiscal")) { // the common footer's own key
                EXPECT_GE(b->height(), 40) << b->objectName().toStdString();
            }
        }
        const QString destino = qEnvironmentVariable("MENDRO_CAPTURA_TELA");
        if (!destino.isEmpty())
            w->grab().save(destino);
        botao(w, "btnLimpar")->click();
        teclar(w, "5");
        botao(w, "btnEnter")->click();
        EXPECT_EQ(w->findChild<QListView *>("dbcgFinalizadores")->model()->rowCount(), 1);
        if (!destino.isEmpty())
            w->grab().save(QString(destino).replace(".png", "-pago.png"));
        botao(w, "btnCancelar")->click();
    });
    bool cancelada = false;
    EXPECT_FALSE(pagar(true, cancelada));
}

// The title bar names the sale's type as the store describes it and carries the day's figures
// where the store shows them; a quick-value key whose amount is long takes the small font.
TEST_F(FinalizaVendaTela, TheTitleNamesTheStoresSaleTypeAndLongQuickValuesTakeTheSmallFont)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    executar("UPDATE OR INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_DESCRICAOPRODUCAO, TPV_ATIVO) VALUES (1, 77, 'SALÃO VIP', 'S') "
             "MATCHING (LOJ_CODIGO, TPV_CODIGO)");
    md->gi_CodiVendSiteBalc = 77;
    definirConfig("CFG_EXIBIRTCTMVENDAS", "S");
    const struct
    {
        qint64 bruto;
        const char *valor1;
        bool valor1Pequeno;
        const char *valor2;
    } casos[] = {
        {115000, "R$ 11,50", false, "R$ 20,00"},
        {123456700, "R$ 12345,67", true, ""}, // "12345.67": eight characters
        {12345000, "R$ 1234,50", false, ""},  // "1234.5": six
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor1);
        prompter->responder(true, "Deseja realmente cancelar o fechamento?");
        bool tela = false;
        aoAbrirModal("frmTouchFinalizaVenda", [&](QWidget *w) {
            tela = true;
            EXPECT_EQ(rotulo(w, "lblTipoVenda").toStdString(), "SALÃO VIP");
            EXPECT_TRUE(rotulo(w, "lblFat").startsWith(QStringLiteral("Fat.: "))) << rotulo(w, "lblFat").toStdString();
            EXPECT_TRUE(rotulo(w, "lblTC").startsWith(QStringLiteral("TC: ")));
            QPushButton *b1 = botao(w, "btValor1");
            QPushButton *b2 = botao(w, "btValor2");
            EXPECT_EQ(b1->text().toStdString(), c.valor1);
            EXPECT_EQ(b2->text().toStdString(), c.valor2);
            b1->ensurePolished();
            b2->ensurePolished();
            EXPECT_EQ(b1->font().pointSize() == 8, c.valor1Pequeno) << b1->font().pointSize();
            EXPECT_NE(b2->font().pointSize(), 8) << "a note's amount is short";
            botao(w, "btnCancelar")->click();
        });
        const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm(
            {.VEN_CONTROLE = bal->iVEN_CONTROLE, .VEN_VLRBRUTO = Currency::fromRaw(c.bruto), .VEN_NUMSERIE = serieImpressora()});
        EXPECT_FALSE(r.Finalizada);
        EXPECT_TRUE(tela);
    }
}

// ---- Rules without the screen.

TEST_F(FinalizaVendaTela, QuickValuesFollowTheNotesAboveTheAmountDue)
{
    struct Caso { qint64 devido; qint64 s1, s2, s3; };
    const Caso casos[] = {
        {374000, 374000, 500000, 1000000},
        {1500000, 1500000, 0, 0},
        {200000, 200000, 500000, 1000000},   // a note equal to the amount is skipped
        {1000000, 1000000, 1000000, 0},       // 100,00 is the last note: nothing after it
        {3000, 3000, 5000, 10000},
    };
    for (const Caso &c : casos) {
        PagamentoTouch p;
        p.vVlrPagar = Currency::fromRaw(c.devido);
        p.CalcularValorSugestao();
        EXPECT_EQ(p.vSugestao1, Currency::fromRaw(c.s1)) << c.devido;
        EXPECT_EQ(p.vSugestao2, Currency::fromRaw(c.s2)) << c.devido;
        EXPECT_EQ(p.vSugestao3, Currency::fromRaw(c.s3)) << c.devido;
    }
}

TEST_F(FinalizaVendaTela, ServiceChargeGoesToTheGrossTotalOrToTheSurcharge)
{
    struct Caso { bool noBruto; qint64 bruto, acrescimo; };
    const Caso casos[] = {{true, 1020000, 0}, {false, 1000000, 20000}};
    for (const Caso &c : casos) {
        PagamentoTouch p;
        p.iTipoVenda = 3;
        p.vVlrBruto = Currency(100);
        p.vVlrTotal = p.vVlrPagar = Currency(100);
        ASSERT_TRUE(p.AplicarTaxaServico(Currency(10), Currency(12), c.noBruto));
        EXPECT_EQ(p.vVlrBruto, Currency::fromRaw(c.bruto));
        EXPECT_EQ(p.vVlrAcrescimo, Currency::fromRaw(c.acrescimo));
        EXPECT_EQ(p.vVlrPagar, Currency(102));
        EXPECT_EQ(p.vVlrTotal, Currency(102));
    }
    PagamentoTouch p;
    p.vVlrBruto = Currency(5);
    p.vVlrDescto = Currency(20);
    prompter->esperarMensagem("Valor inválido. O total da venda não pode ficar negativo.");
    EXPECT_FALSE(p.AplicarTaxaServico(Currency(10), Currency(2), false));
    EXPECT_EQ(p.vVlrBruto, Currency(5));
}

TEST_F(FinalizaVendaTela, ServiceChargeKeyChangesTheTableRowAndOnlyForTableSales)
{
    // A table sale's row with a charge of 10,00 on a gross of 110,00 (the charge in the gross).
    ClientDataSet &mesa = md->cdsVendaMesa;
    mesa.CriarEstrutura({{"LOJ_CODIGO", FieldType::Integer}, {"CAI_DATA", FieldType::Date}, {"VEN_CONTROLE", FieldType::Integer},
                         {"VME_VLRTXSERV", FieldType::Numeric, 0, 4}});
    mesa.Append();
    mesa.setValue("LOJ_CODIGO", 1);
    mesa.setValue("CAI_DATA", md->dCAI_DATA);
    mesa.setValue("VEN_CONTROLE", 1);
    mesa.setValue("VME_VLRTXSERV", Currency(10));
    mesa.Post();
    definirConfig("CFG_MESTIPOTXSERVICO", "P");
    PagamentoTouch p;
    p.iTipoVenda = 3;
    p.vVlrBruto = Currency(110);
    p.vVlrTotal = p.vVlrPagar = Currency(110);
    EXPECT_FALSE(p.TaxaServicoAlteravel());
    for (const char *chave : {"CFG_TXSERV", "CFG_MESALTERARTXSERV", "CFG_MESALTERARTXSERVFECHATO"})
        definirConfig(chave, "S");
    EXPECT_TRUE(p.TaxaServicoAlteravel());

    Currency vista;
    const auto dialogo = [&vista](Currency novaTaxa) {
        return [&vista, novaTaxa](int, Currency bruto, Currency &taxa, bool) {
            vista = bruto;
            taxa = novaTaxa;
        };
    };
    EXPECT_FALSE(p.AlterarTaxaServico(dialogo(Currency(10)))) << "the same charge changes nothing";
    EXPECT_EQ(vista, Currency(100)) << "the dialog sees the gross without the charge";
    ASSERT_TRUE(p.AlterarTaxaServico(dialogo(Currency(12))));
    EXPECT_EQ(mesa.FieldByName("VME_VLRTXSERV").asCurrency(), Currency(12));
    EXPECT_EQ(p.vVlrBruto, Currency(112));
    EXPECT_EQ(p.vVlrPagar, Currency(112));

    PagamentoTouch balcao; // a counter sale has no table row to change
    EXPECT_FALSE(balcao.TaxaServicoAlteravel());
    prompter->esperarMensagem("Esta venda não tem taxa de serviço para alterar.");
    EXPECT_FALSE(balcao.AlterarTaxaServico(dialogo(Currency(5))));
    mesa.Close();
}

TEST_F(FinalizaVendaTela, TheCreditVoucherGoesToTheFiscalPrinterWhenTheTerminalAsks)
{
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
             "FIN_AUTGERENTE, FIN_PRIORIDADE) VALUES (1, 7, 'Vale-alimentação', 'S', 'N', 'S', 'N', 'N', 7)");
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 7, 'Dinheiro')");
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    md->bPDV_CVALEFISCAL = true;
    md->iPDV_CVALEFISCAL_TIPO = 1; // as a management report
    prompter->responder(true, "Contra-Vale: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Contra-Vale: R$ 8,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 7);
        botao(w, "btValor2")->click(); // 20,00: the excess is a voucher
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada)) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_VLRCVALE").asCurrency(), Currency::fromRaw(85000));
    const int numero = int(ler("SELECT MAX(CVA_CODIGO) FROM CONTRAVALE").asInteger());
    ASSERT_GT(numero, 0);
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("CONTRA-VALE"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("Numero: ") + QString::number(numero))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("Valor.: R$ 8,50"))) << rolo.toStdString();
    EXPECT_FALSE(Untecf::ComprovanteNFNaoVinculadoAberto(2));
}

TEST_F(FinalizaVendaTela, AVoucherTheFiscalPrinterDoesNotTakeIsOfferedOnTheReceiptPrinter)
{
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
             "FIN_AUTGERENTE, FIN_PRIORIDADE) VALUES (1, 7, 'Vale-alimentação', 'S', 'N', 'S', 'N', 'N', 7)");
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 7, 'Dinheiro')");
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    md->bPDV_CVALEFISCAL = true;
    md->iPDV_CVALEFISCAL_TIPO = 2; // a document kind no printer has
    prompter->responder(true, "Contra-Vale: R$ 8,50\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Contra-Vale: R$ 8,50")
        .responder(false, "A impressão de contra-vale na impressora fiscal falhou. Deseja imprimi-lo na impressora não fiscal?");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 7);
        botao(w, "btValor2")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada)) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_FALSE(bobina().contains(QStringLiteral("CONTRA-VALE")));
}

// A table sale reaches the printer only at its payment: the stored sale opens its coupon with
// every item, and the payment closes it.
TEST_F(FinalizaVendaTela, AStoredTableSaleIsPrintedWhenItIsPaid)
{
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    fiscal(true);
    ASSERT_TRUE(cupomAberto() == false);
    const QDate dia = md->dCAI_DATA;
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, "
             "VEN_CF, VEN_VLRBRUTO) VALUES (1, :D, 500, 3, 'A', 3, 1, 'N', 11.5)",
             {{"D", dia}});
    executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (1, :D, 500, 8, 1)",
             {{"D", dia}});
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, "
             "PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CF, VIT_TIPOVENDASITE) "
             "SELECT 1, :D, 500, 1, PRO_CODIGO, 1, PRO_DESCRICAO, 'UN', 1, 5.5, 'N', 'N', 3 FROM CADPRODUTO WHERE LOJ_CODIGO = 1 "
             "AND PRO_CODIGO = 1",
             {{"D", dia}});
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, "
             "PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CF, VIT_TIPOVENDASITE) "
             "SELECT 1, :D, 500, 2, PRO_CODIGO, 1, PRO_DESCRICAO, 'UN', 1, 6, 'N', 'N', 3 FROM CADPRODUTO WHERE LOJ_CODIGO = 1 "
             "AND PRO_CODIGO = 2",
             {{"D", dia}});
    md->AbrirVenda(dia, 500);
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btValor2")->click();
    });
    const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm(
        {.VEN_CONTROLE = 500, .TipoVenda = 3, .VEN_VLRBRUTO = Currency::fromRaw(115000), .FinalizarCupFiscal = true,
         .VEN_NUMSERIE = serieImpressora()});
    ASSERT_TRUE(r) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(r.VendaCancelada);
    auto v = [&](const char *coluna) {
        return ler(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) + QStringLiteral(" FROM VENDA WHERE VEN_CONTROLE = 500"));
    };
    EXPECT_EQ(v("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(v("VEN_CF").asString(), "S");
    EXPECT_FALSE(v("VEN_COO").asString().trimmed().isEmpty());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 500 AND VIT_CF = 'S' AND VIT_NUMLANCTOF > 0").asInteger(), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAAUX WHERE VEN_CONTROLE = 500").asInteger(), 1);
    EXPECT_FALSE(cupomAberto());
    EXPECT_FALSE(md->ExisteControleOperacao());
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("TROCO"))) << rolo.toStdString();
}

TEST_F(FinalizaVendaTela, TheFooterTellsTheChangeOfACardSaleAndThePreSalesNumbers)
{
    const std::vector<PreVendaCaso> tres = {{101, 5551, 12}, {102, 5552, 0}, {103, 5553, 14}};
    const CasoRodape casos[] = {
        {"cash with change: the printer tells the change", false, false, "20,00", "8,50", "D", {},
         {"S E N H A:"}, {"TROCO: ", "PRE-VENDA", "PV0"}},
        {"card and cash with change", false, true, "5,00", "3,50", "D", {},
         {"TROCO: 3,50"}, {"PRE-VENDA", "PV0"}},
        {"card and cash with nothing over", false, true, "1,50", nullptr, "D", {},
         {}, {"TROCO: "}},
        {"pre-sales in production by pre-sale: their order and own numbers, two to a line", false, false, "11,50", nullptr, "P", tres,
         // the third number starts a line of its own (the roll drops the blanks that lead it)
         {"S E N H A: 12       /   14", "PRE-VENDA: 5551     /   5552", "\n5553"},
         {"PV0", "TROCO: "}},
        {"pre-sales in production by sale: the counter's own number", false, false, "11,50", nullptr, "D", tres,
         {"S E N H A:"}, {"PRE-VENDA", "S E N H A: 12", "PV0"}},
        {"homologation: the first pre-sale's number and no list", true, false, "11,50", nullptr, "P", tres,
         {"PV0000000101", "S E N H A: 12       /   14"}, {"PRE-VENDA", "PV0000000103"}},
        {"homologation without pre-sales", true, false, "11,50", nullptr, "D", {},
         {"S E N H A:"}, {"PV0"}},
    };
    bool primeira = true;
    for (const CasoRodape &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString rodape = fecharComRodape(c, primeira);
        primeira = false;
        for (const QString &t : c.presentes)
            EXPECT_TRUE(rodape.contains(t)) << t.toStdString() << "\n" << rodape.toStdString();
        for (const QString &t : c.ausentes)
            EXPECT_FALSE(rodape.contains(t)) << t.toStdString() << "\n" << rodape.toStdString();
        bal->InicializarVenda(QStringLiteral("D"));
        if (HasFatalFailure())
            return;
    }
}

} // namespace

namespace {

// The keyboard screen's coupon tells the change of a sale that no card paid, and not that of a
// card sale, whose coupon hands the printer the cash net of the change.
TEST_F(FinalizaVendaTela, TheKeyboardCouponTellsTheChangeOfASaleNoCardPaid)
{
    const CasoRodape casos[] = {
        {"cash with change", false, false, "20,00", "8,50", "D", {}, {"TROCO: 8,50"}, {}},
        {"card and cash with change", false, true, "5,00", "3,50", "D", {}, {}, {"TROCO: "}},
    };
    bool primeira = true;
    for (const CasoRodape &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString rodape = fecharComRodape(c, primeira, true);
        primeira = false;
        for (const QString &t : c.presentes)
            EXPECT_TRUE(rodape.contains(t)) << t.toStdString() << "\n" << rodape.toStdString();
        for (const QString &t : c.ausentes)
            EXPECT_FALSE(rodape.contains(t)) << t.toStdString() << "\n" << rodape.toStdString();
        bal->InicializarVenda(QStringLiteral("D"));
        if (HasFatalFailure())
            return;
    }
}

} // namespace

// A stored delivery order paid on the touch screen prints the conference stub that goes with it.
TEST_F(FinalizaVendaTela, APaidDeliveryOrderPrintsItsConferenceStub)
{
    fiscal(false);
    const QDate dia = md->dCAI_DATA;
    const QString porta = pasta.filePath(QStringLiteral("canhoto.txt"));
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) VALUES (1, 9, 'S', 1, 1)");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 9, :P)",
             {{"P", QStringLiteral("file:") + porta}});
    executar("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 7, 'Conferência delivery')");
    executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 7, 3, 9)");
    definirConfig("CFG_GERENCIADORIMPRESSAO", "N");
    definirConfig("CFG_DELIMPRCANHOTOCONF", "S");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 12, 'CARLA DIAS')");
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, "
             "VEN_CF, VEN_VLRBRUTO) VALUES (1, :D, 500, 2, 'A', 3, 1, 'N', 11.5)",
             {{"D", dia}});
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO) VALUES (1, :D, 500, 57, 12)",
             {{"D", dia}});
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, "
             "PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CF, VIT_TIPOVENDASITE) "
             "SELECT 1, :D, 500, 1, PRO_CODIGO, 1, PRO_DESCRICAO, 'UN', 1, 11.5, 'N', 'N', 2 FROM CADPRODUTO WHERE LOJ_CODIGO = 1 "
             "AND PRO_CODIGO = 1",
             {{"D", dia}});
    md->AbrirVenda(dia, 500);
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btValor2")->click();
    });
    const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm(
        {.VEN_CONTROLE = 500, .TipoVenda = 2, .VEN_VLRBRUTO = Currency::fromRaw(115000), .VEN_NUMSERIE = serieImpressora()});
    ASSERT_TRUE(r) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(r.VendaCancelada);
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString canhoto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(canhoto.contains(QStringLiteral("CONFERENCIA DELIVERY"))) << canhoto.toStdString();
    EXPECT_TRUE(canhoto.contains(QStringLiteral("Cliente: CARLA DIAS")));
    EXPECT_TRUE(canhoto.contains(QStringLiteral("Total:         11,50"))) << canhoto.toStdString();
}

TEST_F(FinalizaVendaTela, ExcessChosenAsTipIsStoredAsTipWithNoChange)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_BALGORJETA", "S");
    // The tip dialog was the operator's answer: no closing question follows, only the result.
    prompter->esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmSelecionarGorjeta", [](QWidget *g) {
            EXPECT_EQ(rotulo(g, "lbValor"), "Valor 8,50");
            botao(g, "btnGorjeta")->click();
        });
        tocarMetodo(w, 1);
        botao(w, "btValor2")->click(); // 20,00 for 11,50
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(venda("VEN_GORJETA").asCurrency(), Currency::fromRaw(85000));
    EXPECT_EQ(venda("VEN_TROCO").asCurrency(), Currency());
    EXPECT_FALSE(cupomAberto());
}

// While the closing runs (here its tip dialog is up) no key, entry or panel of the screen can be
// pressed; once it stays open again each key and panel gets its own state back: the store's
// settings keep the Dotz, discount and account-transfer keys off and the foreign-currency key on,
// and the closing changes none of them. The value entry follows what is left to pay.
TEST_F(FinalizaVendaTela, TheButtonBarIsOffWhileTheClosingRunsAndGivesEachControlItsStateBack)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_BALGORJETA", "S");
    definirConfig("CFG_MOEDAESTRANGEIRA", "S");
    definirConfig("CFG_FIDELIDADETIPO", "0");
    definirConfig("CFG_CTACLIENTE", "N"); // no customer accounts: the transfer key is off
    const char *const controles[] = {"btnFinalizar", "btnCancelar", "btnCancelarFina", "btnDesconto", "btnTransfContaCliente",
                                     "btnMoedaEstrangeira", "btnDotz", "pnlBgBotoes", "pnlGrupo", "dbcgFinalizador",
                                     "dbcgFinalizadores", "btn0", "btn5", "btnDecimal", "btnBack", "btnLimpar", "btnUp", "btnDown",
                                     "btUpCupom", "btDownCupom"};
    const char *const entrada[] = {"ccyValor", "btnEnter", "btValor1", "btValor2", "btValor3"};
    auto estados = [](QWidget *w, auto &&nomes) {
        QStringList r;
        for (const char *nome : nomes) {
            QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(nome));
            r << QString::fromLatin1(nome) + (c ? (c->isEnabled() ? "=on" : "=off") : "=missing");
        }
        return r;
    };
    auto todos = [&](QWidget *w) { return estados(w, controles) + estados(w, entrada); };
    prompter->responder(true, "Deseja realmente cancelar o fechamento?");
    QStringList antes, durante, depois;
    aoAbrirModal("frmTouchFinalizaVenda", [&](QWidget *w) {
        aoAbrirModal("frmSelecionarGorjeta", [&, w](QWidget *g) {
            durante = todos(w);
            // Back on the screen once the closing has given up.
            aoAbrirModal("frmTouchFinalizaVenda", [&](QWidget *t) {
                depois = estados(t, controles);
                botao(t, "btnCancelar")->click();
            });
            botao(g, "btnCancelar")->click(); // the closing is given up: the screen stays
        });
        tocarMetodo(w, 1);
        antes = estados(w, controles);
        botao(w, "btValor2")->click(); // 20,00 for 11,50: the closing starts
    });
    bool cancelada = false;
    EXPECT_FALSE(pagar(true, cancelada));
    ASSERT_EQ(durante.size(), qsizetype(std::size(controles) + std::size(entrada)));
    for (const QString &e : durante)
        EXPECT_TRUE(e.endsWith("=off")) << e.toStdString();
    EXPECT_EQ(depois.join(' ').toStdString(), antes.join(' ').toStdString());
    for (const char *e : {"btnDotz=off", "btnDesconto=off", "btnTransfContaCliente=off", "btnMoedaEstrangeira=on", "btnFinalizar=on",
                          "btn5=on", "pnlGrupo=on"})
        EXPECT_TRUE(antes.contains(QLatin1String(e))) << e << ": " << antes.join(' ').toStdString();
}

// A keypad key pressed before a method is chosen types nothing: the operator is told to choose
// one and the method grid takes the focus.
TEST_F(FinalizaVendaTela, AKeypadKeyWithNoMethodChosenSendsTheOperatorToTheMethods)
{
    fiscal(false);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    prompter->esperarMensagem("Selecione o finalizador.");
    prompter->responder(true, "Deseja realmente cancelar o fechamento?");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        auto *metodos = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
        ASSERT_NE(metodos, nullptr);
        EXPECT_TRUE(rotulo(w, "lbFinalizador").isEmpty()); // no default method
        ASSERT_TRUE(esperarFoco(metodos)); // where the screen puts it as it comes up
        w->setFocus();                     // then away from the grid
        ASSERT_FALSE(metodos->hasFocus());
        auto *valor = w->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
        const QString antes = valor->text();
        botao(w, "btn5")->click();
        EXPECT_TRUE(esperarFoco(metodos));
        EXPECT_EQ(valor->text(), antes);
        botao(w, "btnCancelar")->click();
    });
    bool cancelada = false;
    EXPECT_FALSE(pagar(false, cancelada));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// On an electronic-invoice terminal the store chooses whether the kitchen starts before the
// invoice is sent or after; production goes out once either way.
TEST_F(FinalizaVendaTela, ProductionGoesBeforeOrAfterTheElectronicInvoiceAsTheStoreChooses)
{
    struct Caso
    {
        const char *antes;
        const char *ordem;
    };
    // Once the invoice is handed over, the operator reads "Conta ok!" for a second.
    const Caso casos[] = {{"S", "producao nota pausa:1000"}, {"N", "nota pausa:1000 producao"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.antes);
        fiscal(false);
        definirConfig("CFG_NFCEIMPDEPTOANTESTRANS", c.antes);
        QStringList ordem;
        GanchosFechamento &g = GanchosFechamento::instancia();
        g.ProducaoVenda = [&ordem](int, const QDate &, bool) { ordem << QStringLiteral("producao"); };
        g.TransmitirNota = [&ordem](const QStringList &, int, const QDate &) {
            ordem << QStringLiteral("nota");
            return true;
        };
        g.Pausa = [&ordem](int ms) { ordem << QStringLiteral("pausa:%1").arg(ms); };
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                                .FinalizarCupFiscal = false}));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = QStringLiteral("11,50");
        ASSERT_TRUE(p.LancarPagamento());
        // The terminal issues the electronic invoice from here on (the items' and payment's tax
        // data are not what is at stake).
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
        prompter->limpar();
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!").esperarMensagem("Conta ok!");
        const DialogosFechamento dialogos;
        {
            FechamentoTouch f(p, dialogos);
            EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
        }
        EXPECT_EQ(ordem.join(' '), QString::fromLatin1(c.ordem));
        const auto aviso = std::find_if(prompter->mensagens.rbegin(), prompter->mensagens.rend(),
                                        [](const PromptMessage &m) { return m.texto == QLatin1String("Conta ok!"); });
        ASSERT_NE(aviso, prompter->mensagens.rend());
        EXPECT_FALSE(aviso->modal) << "the notice does not wait for the operator";
        EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
        g = GanchosFechamento();
        bal->InicializarVenda(QStringLiteral("D"));
    }
}

// The excess is a credit voucher unless a payment's method refuses vouchers; a payment whose
// method the screen does not know (one taken off the list since it was paid) does not decide it.
TEST_F(FinalizaVendaTela, AnExcessPaidOnlyWithMethodsNotListedBecomesAVoucher)
{
    fiscal(false);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    ASSERT_GT(MDVenda->IncluirVendaFinal(99, Currency(20), 0), 0); // no method 99 on the screen
    prompter->responder(false, "Contra-Vale: R$ 8,50\n\nCONFIRMA FECHAMENTO?");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        botao(w, "btnFinalizar")->click();
        w->close();
    });
    bool cancelada = false;
    EXPECT_FALSE(pagar(false, cancelada));
    EXPECT_EQ(prompter->perguntas, QStringList{QStringLiteral("Contra-Vale: R$ 8,50\n\nCONFIRMA FECHAMENTO?")});
}

TEST_F(FinalizaVendaTela, TransferToCustomerAccountClosesTheSaleOnTheCustomersAccount)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal({QStringLiteral("CLIENTE")}));
    definirConfig("CFG_CTACLIENTE", "O"); // post-paid customer accounts: the transfer key is on
    // A customer whose credit is exactly what is transferred: the account is settled and closed.
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 7, 'ANA SOUZA')");
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 907, 7, 'A')");
    executar("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCP_VALOR, VCP_CANCELADO) VALUES (1, 907, 1, 8.5, 'N')");
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btnLimpar")->click();
        teclar(w, "3");
        botao(w, "btnEnter")->click();
        aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *c) {
            auto *codigo = c->findChild<QLineEdit *>("edCodigo");
            ASSERT_NE(codigo, nullptr);
            codigo->setText("7");
            botao(c, "btnSim")->click();
        });
        botao(w, "btnTransfContaCliente")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(venda("VEN_VLRTRANSFCTACL").asCurrency(), Currency::fromRaw(85000));
    const int conta = int(venda("VCL_CONTROLE").asInteger());
    ASSERT_GT(conta, 0);
    EXPECT_EQ(ler("SELECT CLI_CODIGO || ':' || VCL_SITUACAO FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :C",
                  {{"C", conta}})
                  .asString(),
              "7:F");
    // What was paid at once in cash became a payment into the account, linked to the sale.
    EXPECT_EQ(ler("SELECT SUM(P.VCP_VALOR) FROM VENDACLIENTEPAGTO P JOIN RELVENDAVENDACLIENTEPAGTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                  "AND R.VCL_CONTROLE = P.VCL_CONTROLE AND R.VCP_NUMPAGTO = P.VCP_NUMPAGTO WHERE R.VCL_CONTROLE = :C",
                  {{"C", conta}})
                  .asCurrency(),
              Currency(3));
    EXPECT_TRUE(bobina().contains("ANA SOUZA")) << bobina().toStdString();
    EXPECT_FALSE(cupomAberto());
}

// With CFG_CTACLIENTEIMPCOMPPOSVENDA the customer signs a receipt of the transfer; after a fiscal
// coupon it goes to the fiscal printer as a management report.
TEST_F(FinalizaVendaTela, TransferToAnOpenAccountPrintsTheReceiptTheCustomerSigns)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal({QStringLiteral("CLIENTE")}));
    definirConfig("CFG_CTACLIENTE", "O");
    definirConfig("CFG_CTACLIENTEIMPCOMPPOSVENDA", "S");
    Untecf::RegistrarImpressaoFiscal();
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 8, 'BRUNO LIMA')");
    // The receipt names the operator of the sale's cash opening.
    executar("UPDATE OR INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_OPERADOR) "
             "VALUES (1, :P, :D, :A, 5) MATCHING (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA)",
             {{"P", md->iPDV_CODIGO}, {"D", md->dCAI_DATA}, {"A", md->iCAI_ABERTURA}});
    executar("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 5, 'MARIA') "
             "MATCHING (LOJ_CODIGO, FUN_CODIGO)");
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btnLimpar")->click();
        teclar(w, "3");
        botao(w, "btnEnter")->click();
        aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *c) {
            c->findChild<QLineEdit *>("edCodigo")->setText("8");
            botao(c, "btnSim")->click();
        });
        botao(w, "btnTransfContaCliente")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("CONTA ASSINADA")) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains("Cliente..: 8 - BRUNO LIMA"));
    EXPECT_TRUE(rolo.contains("Valor Debitado.: 8,50"));
    EXPECT_TRUE(rolo.contains("Operador.: 5 - MARIA"));
    EXPECT_FALSE(cupomAberto());
}

// The receipt's printer is the sale mode's: a counter whose sales do not go to the fiscal printer
// has it on its receipt printer (none here), even after the coupon this closing closed.
TEST_F(FinalizaVendaTela, TheAccountReceiptFollowsTheSaleModesPrinter)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal({QStringLiteral("CLIENTE")}));
    definirConfig("CFG_CTACLIENTE", "O");
    definirConfig("CFG_CTACLIENTEIMPCOMPPOSVENDA", "S");
    Untecf::RegistrarImpressaoFiscal();
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 8, 'BRUNO LIMA')");
    int perguntado = 0;
    GanchosFechamento::instancia().SistemaECFModo = [&perguntado](int tipo) -> std::optional<bool> {
        perguntado = tipo;
        return false;
    };
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btnLimpar")->click();
        teclar(w, "3");
        botao(w, "btnEnter")->click();
        aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *c) {
            c->findChild<QLineEdit *>("edCodigo")->setText("8");
            botao(c, "btnSim")->click();
        });
        botao(w, "btnTransfContaCliente")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(perguntado, 1);
    EXPECT_FALSE(bobina().contains("CONTA ASSINADA")) << bobina().toStdString();
    EXPECT_FALSE(cupomAberto());
}

TEST_F(FinalizaVendaTela, PaperInvoiceTiedOnThePaymentScreenIsStoredWithTheSaleAndNamedInTheFooter)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    md->bPDV_VDMANUAL = true;
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        ASSERT_TRUE(botao(w, "btnNFManual")->isEnabled());
        aoAbrirModal("frmTouchManualDadosNota", [](QWidget *n) {
            EXPECT_FALSE(botao(n, "btnBalcao")->isChecked()); // the kind is touched again each time
            n->findChild<QLineEdit *>("edtNroOrdem")->setText("4521");
            n->findChild<QLineEdit *>("edtSerie")->setText("D");
            botao(n, "btnBalcao")->click();
            botao(n, "btnConfirmar")->click();
        });
        botao(w, "btnNFManual")->click();
        tocarMetodo(w, 1);
        botao(w, "btValor2")->click(); // 20,00 in cash
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "F");
    EXPECT_EQ(ler("SELECT VMA_NUMERO || '/' || VMA_SERIE || '/' || COALESCE(VMA_SUBSERIE, '') || '/' || VMA_TIPOVENDA || '/' || "
                  "IIF(VMA_DTEMISSAO = CAI_DATA, 'S', 'N') FROM VENDAMANUAL WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asString(),
              "4521/D//1/S");
    EXPECT_TRUE(bobina().contains("NF: 4521")) << bobina().toStdString();
}

TEST_F(FinalizaVendaTela, PaperInvoiceDataAreCheckedBeforeTheDialogConfirms)
{
    ASSERT_TRUE(lancar("1"));
    // A paper invoice the store already used: number 77, series D, no sub-series.
    executar("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_NUMERO, VMA_SERIE, VMA_SUBSERIE) "
             "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, 77, 'D', NULL FROM VENDA WHERE VEN_CONTROLE = :V",
             {{"V", bal->iVEN_CONTROLE}});
    const struct {
        const char *numero, *serie, *subserie;
        int tipo;
        const char *mensagem; // empty: confirmed
        NotaManual::Campo foco;
    } casos[] = {
        {"", "", "", 0, "", NotaManual::Campo::Nenhum}, // nothing typed: no paper invoice
        {"", "D", "", 1, "Digite o número de ordem da Nota Fiscal.", NotaManual::Campo::Numero},
        {"78", "", "", 1, "Digite a série da Nota Fiscal.", NotaManual::Campo::Serie},
        {"78", "D", "", 0, "Selecione um tipo de venda.", NotaManual::Campo::TipoVenda},
        {"77", "D", "", 1, "Já existe uma NF Manual com as mesmas informações.", NotaManual::Campo::Numero},
        {"77", "D", "A", 2, "", NotaManual::Campo::Nenhum}, // another sub-series is another invoice
        {"78", "D", "", 4, "", NotaManual::Campo::Nenhum},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + "/" + c.serie + "/" + c.subserie);
        ScriptedPrompter local;
        if (*c.mensagem)
            local.esperarMensagem(QString::fromUtf8(c.mensagem));
        NotaManual::Campo foco = NotaManual::Campo::Nenhum;
        EXPECT_EQ(NotaManual::Confirmar(c.numero, c.serie, c.subserie, c.tipo, foco), !*c.mensagem);
        EXPECT_EQ(foco, c.foco);
    }
}

namespace {

// A registered discount chosen on the store's list gives the discount alone (the free dialogs do
// not follow) and is stored with the sale: its code, its amount and who authorised it.
TEST_F(FinalizaVendaTela, ARegisteredDiscountChosenOnTheListIsStoredWithTheSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_BALDESCTO", "S");
    definirConfig("CFG_DESCTRABCADASTRO", "S");
    executar("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
             "VALUES (1, 4, 'FUNCIONARIO', 'P', 10, 'N', 'S')");
    executar("INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER, DSC_ATIVO) "
             "VALUES (1, 5, 'INATIVO', 'V', 5, 'N', 'N')");
    prompter->responder(true, "Confirma o desconto?").responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmSelecaoDesconto", [](QWidget *d) {
            EXPECT_EQ(d->findChild<QAbstractItemView *>("dbgDesconto")->model()->rowCount(), 1); // the active one only
            tecla(d, Qt::Key_Return);
        });
        botao(w, "btnDesconto")->click();
        EXPECT_EQ(rotulo(w, "lbFDescto"), "R$ 1,15"); // 10 % of 11,50
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 10,35");
        tocarMetodo(w, 1);
        botao(w, "btnEnter")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(venda("DSC_CODIGO").asInteger(), 4);
    EXPECT_EQ(venda("VEN_VLRDESCTOPRECAD").asCurrency(), Currency::fromRaw(11500));
    EXPECT_EQ(venda("VEN_VLRDESCTO").asCurrency(), Currency::fromRaw(11500));
}

// A loyalty consumer with credit is offered the redemption as the screen opens: the discount is by
// value, never above the credit, and the sale keeps what was redeemed for the programme.
TEST_F(FinalizaVendaTela, LoyaltyCreditIsTakenAsADiscountUpToTheConsumersBalance)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    definirConfig("CFG_VALIDDESCTO", "100");
    md->cdsVenda.Edit();
    md->cdsVenda.setValue(QStringLiteral("VEN_FIDELIDADECPFCNPJ"), QStringLiteral("12345678909"));
    md->cdsVenda.Post();
    md->gr_ValoDispResg = 3.0;
    prompter->responder(true, "Deseja realizar o resgate?")
        .esperarMensagem("O valor do desconto deve ser menor que o valor total (R$ 3,00).")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchDesconto", [](QWidget *d) {
        bool percentual = true;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Por Percentual"))
                percentual = b->isEnabled();
        EXPECT_FALSE(percentual); // by value only
        digitar(d, "3");
        tecla(d, Qt::Key_Return); // the whole balance is the bound: refused
        digitar(d, "2");
        tecla(d, Qt::Key_Return);
    });
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 9,50");
        tocarMetodo(w, 1);
        botao(w, "btnEnter")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(venda("VEN_VLRRESGATEFIDELIDADE").asCurrency(), Currency(2));
    EXPECT_EQ(venda("VEN_VLRDESCTO").asCurrency(), Currency(2));
    md->gr_ValoDispResg = 0;
}

// The touch screen asks a cheque's data as the keyboard one does: cancelled, no payment is added.
TEST_F(FinalizaVendaTela, AChequeAsksItsDataAndACancelledDialogAddsNoPayment)
{
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
             "FIN_AUTGERENTE, FIN_PRIORIDADE, FIN_DADOSADICIONAIS) VALUES (1, 7, 'Cheque', 'S', 'N', 'N', 'N', 'N', 7, 'S')");
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmDadosAdicionaisCheque", [](QWidget *c) {
            EXPECT_EQ(rotulo(c, "lblFinalizador"), "7 - Cheque");
            tecla(c, Qt::Key_Escape);
        });
        tocarMetodo(w, 7);
        botao(w, "btnEnter")->click();
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        tocarMetodo(w, 1);
        botao(w, "btnEnter")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT LIST(FIN_CODIGO) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asString(), "1");
}

// A card method's amount above what is due is refused where a card client runs the transaction
// (the dedicated client or SiTef), on a sale without a fiscal coupon too.
TEST_F(FinalizaVendaTela, ACardPaymentAboveTheAmountDueIsRefusedWhereACardClientRuns)
{
    struct Caso
    {
        const char *nome;
        const char *dedicado;
        bool recusa;
    };
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT' WHERE FIN_CODIGO = 2");
    for (const Caso &c : {Caso{"dedicated client", "S", true}, Caso{"file-exchange client", "N", false}}) {
        SCOPED_TRACE(c.nome);
        md->sTEF_DTEF = QString::fromLatin1(c.dedicado);
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto}));
        const int l = p.LinhaFinalizador(2);
        ASSERT_GE(l, 0);
        ASSERT_TRUE(p.EscolherFinalizador(l));
        p.ccyValor = QStringLiteral("20,00");
        if (c.recusa)
            prompter->esperarMensagem("Valor Inválido. O valor deve ser menor ou igual ao total.");
        EXPECT_EQ(p.LancarPagamento(), !c.recusa);
        p.EncerrarTela(false);
        prompter->verificarPendentes();
    }
    md->sTEF_DTEF.clear();
}

// Whether a method counts as a card method, and whether its payment goes to the card transaction
// at the closing: the keyboard screen takes the method's card operation whenever CFG_TEF is on
// (an amount above what is due is then refused on a fiscal coupon) but runs it only on a terminal
// that takes cards; the touch screen takes it only on such a terminal.
TEST_F(FinalizaVendaTela, ACardMethodCountsAsSuchByTheStoresCardSettingAndItsScreen)
{
    struct Caso
    {
        const char *nome;
        const char *modo; // the screen: "D" keyboard, "TS" touch
        const char *tef;  // CFG_TEF
        bool terminalTEF; // this terminal takes cards
        const char *operacao, *naLinha; // the chosen method's card operation, the summary row's
    };
    ASSERT_TRUE(lancar("1"));
    executar("UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_REDETEF = 'p' WHERE FIN_CODIGO = 2");
    md->bSistemaTEF = false;
    for (const Caso &c : {Caso{"keyboard, terminal without cards", "D", "S", false, "CRT", ""},
                          Caso{"keyboard, terminal with cards", "D", "S", true, "CRT", "CRT"},
                          Caso{"keyboard, store without cards", "D", "N", true, "", ""},
                          Caso{"touch, terminal without cards", "TS", "S", false, "", ""},
                          Caso{"touch, terminal with cards", "TS", "S", true, "CRT", "CRT"},
                          Caso{"touch, store without cards", "TS", "N", true, "", ""}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_TEF", c.tef);
        md->bPDV_TEF = c.terminalTEF;
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto}));
        p.sModoTela = QString::fromLatin1(c.modo);
        p.bFinalizarCupFiscal = true;
        const bool cartao = *c.operacao != 0;
        // Above what is due: refused only as a card payment on a fiscal coupon.
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
        EXPECT_EQ(p.rFinalizador.TEFOpera, c.operacao);
        p.ccyValor = QStringLiteral("50,00");
        if (cartao)
            prompter->esperarMensagem("Valor Inválido. O valor deve ser menor ou igual ao total.");
        EXPECT_EQ(p.LancarPagamento(), !cartao);
        prompter->verificarPendentes();
        if (cartao) {
            p.ccyValor = QStringLiteral("1,00");
            ASSERT_TRUE(p.LancarPagamento());
        }
        ClientDataSet &fi = md->cdsFina;
        ASSERT_TRUE(fi.Locate(QStringLiteral("Codigo"), {2}));
        EXPECT_EQ(fi.FieldByName(QStringLiteral("TEFOpera")).asString(), c.naLinha);
        EXPECT_EQ(fi.FieldByName(QStringLiteral("TEF_REDE")).asString(), *c.naLinha ? "P" : "");
        p.EncerrarTela(false);
    }
    md->bPDV_TEF = false;
}

} // namespace

namespace {

// What the store asks before the payment screen shows: the consumer of a table or tab card, the
// Dotz number and the NFC-e e-mail, each into the sale.
// The automatic rounding is asked as the screen comes up, after what the store asks before it
// (here the consumer's e-mail), and the default method is chosen then.
TEST_F(FinalizaVendaTela, TheAutomaticRoundingAndTheDefaultMethodComeAfterTheEntrysQuestions)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_PROGDOACAO", "1");
    definirConfig("CFG_PROGDOACAOAUTOMATICO", "S");
    definirConfig("CFG_PROGDOACAOMSGCONFIRM", "Arredondar <vlr_total> para <vlr_total_com_doacao>?");
    definirConfig("CFG_FINAPADRAO", "1");
    definirConfig("CFG_NFCEABRIRTELAEMAILCLIENTE", "S");
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    prompter->responder(true, "Arredondar 11,50 para 12,00?").responder(true, "Deseja realmente cancelar o fechamento?");
    bool email = false;
    aoAbrirModal("frmCadEmailCliente", [this, &email](QWidget *d) {
        email = true;
        EXPECT_TRUE(md->cdsVenda.FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency().isZero()) << "the rounding waits for the e-mail";
        qobject_cast<QDialog *>(d)->reject();
    });
    bool tela = false;
    aoAbrirModal("frmTouchFinalizaVenda", [&tela](QWidget *w) {
        tela = true;
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 12,00");
        EXPECT_EQ(rotulo(w, "lblValorDoacao"), "R$ 0,50");
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "Dinheiro"); // the default method
        EXPECT_EQ(w->findChild<QLineEdit *>("ccyValor")->text(), "12,00");
        botao(w, "btnCancelar")->click();
    });
    bool cancelada = true;
    EXPECT_FALSE(pagar(false, cancelada));
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
    EXPECT_TRUE(email);
    EXPECT_TRUE(tela);
}

// Without a default method the automatic rounding leaves the rounded remainder in the value
// field, as the rounding key does.
TEST_F(FinalizaVendaTela, TheAutomaticRoundingWithoutADefaultMethodProposesTheRoundedRemainder)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_PROGDOACAO", "1");
    definirConfig("CFG_PROGDOACAOAUTOMATICO", "S");
    definirConfig("CFG_PROGDOACAOMSGCONFIRM", "Arredondar <vlr_total> para <vlr_total_com_doacao>?");
    definirConfig("CFG_FINAPADRAO", "0");
    prompter->responder(true, "Arredondar 11,50 para 12,00?").responder(true, "Deseja realmente cancelar o fechamento?");
    bool tela = false;
    aoAbrirModal("frmTouchFinalizaVenda", [&tela](QWidget *w) {
        tela = true;
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 12,00");
        EXPECT_EQ(rotulo(w, "lblValorDoacao"), "R$ 0,50");
        EXPECT_EQ(rotulo(w, "lbFinalizador"), ""); // no method chosen
        EXPECT_EQ(w->findChild<QLineEdit *>("ccyValor")->text(), "12,00");
        botao(w, "btnCancelar")->click();
    });
    bool cancelada = true;
    EXPECT_FALSE(pagar(false, cancelada));
    EXPECT_TRUE(tela);
}

// Keys typed in the value field go in at the caret, over a selection; a digit is refused behind
// the "," once two decimals exist, a second "," and an eleventh character always.
TEST(TeclaDigitadaValor, EditsAtTheCaretByTheTwoDecimalsRule)
{
    struct Caso
    {
        const char *texto;
        int inicio, fim;
        char tecla;
        bool aceita;
        const char *depois;
    } casos[] = {
        {"", 0, 0, '5', true, "5"},
        {"12,50", 0, 0, '3', true, "312,50"},     // the integer part takes digits with two decimals
        {"12,50", 2, 2, '3', true, "123,50"},
        {"12,50", 3, 3, '3', false, "12,50"},     // right behind the ","
        {"12,50", 5, 5, '3', false, "12,50"},
        {"12,5", 4, 4, '3', true, "12,53"},
        {",50", 0, 0, '7', true, "7,50"},         // in front of a leading ","
        {"0", 1, 1, '7', true, "07"},             // no keypad rule on a lone zero
        {"12,50", 3, 5, '9', true, "12,9"},       // the selection is replaced
        {"12,50", 0, 5, '9', true, "9"},
        {"12,50", 5, 5, ',', false, "12,50"},
        {"1250", 2, 2, ',', true, "12,50"},
        {"12,50", 2, 3, ',', true, "12,50"},      // the selected "," typed again
        {"1234567,89", 0, 0, '1', false, "1234567,89"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + c.tecla + " at " + std::to_string(c.inicio));
        QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(PagamentoTouch::TeclaDigitada(t, c.inicio, c.fim, QLatin1Char(c.tecla)), c.aceita);
        EXPECT_EQ(t, QString::fromLatin1(c.depois));
    }
}

TEST_F(FinalizaVendaTela, TheScreensEntryAsksWhatTheStoreWantsBeforePaying)
{
    struct Caso
    {
        const char *nome;
        int tipoVenda;
        const char *identificaMesa; // CFG_MESIDENTCLIAUTO
        const char *dotzAuto;       // CFG_DOTZABRIRAUTO
        bool nfceEmail;             // an NFC-e terminal with CFG_NFCEABRIRTELAEMAILCLIENTE
        bool identifica, dotz, email;
    };
    ASSERT_TRUE(lancar("1"));
    definirConfig("CFG_FIDELIDADETIPO", "1");
    for (const Caso &c : {Caso{"table, consumer and Dotz", 3, "S", "S", false, true, true, false},
                          Caso{"table, Dotz only", 3, "N", "S", false, false, true, false},
                          Caso{"counter: nothing but the e-mail", 1, "S", "S", true, false, false, true}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_MESIDENTCLIAUTO", c.identificaMesa);
        definirConfig("CFG_DOTZABRIRAUTO", c.dotzAuto);
        definirConfig("CFG_NFCEABRIRTELAEMAILCLIENTE", c.nfceEmail ? "S" : "N");
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = c.nfceEmail;
        for (const char *col : {"DOC_DOCUMENTO", "DOI_CODIGO", "VEN_NOMECLI", "VEN_DOTZID", "CEM_DESCRICAO"}) {
            md->cdsVenda.Edit();
            md->cdsVenda.setValue(QString::fromLatin1(col), SqlValue());
            md->cdsVenda.Post();
        }
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = c.tipoVenda, .VEN_VLRBRUTO = bal->vTotBruto}));
        bool identificou = false, dotz = false, email = false;
        QString nome;
        EXPECT_TRUE(p.AbrirTela({.identificarCliente =
                         [&](int, int &tipo, QString &doc, QString &n, QString &) {
                             identificou = true;
                             tipo = 2;
                             doc = QStringLiteral("123.456.789-09");
                             n = QStringLiteral("JOSE");
                             return true;
                         },
                     .dotz =
                         [&](int, QString &numero, int) {
                             dotz = true;
                             numero = QStringLiteral("1234567890123456");
                             return true;
                         },
                     .email =
                         [&](int &codigo, QString &endereco) {
                             email = true;
                             codigo = 9;
                             endereco = QStringLiteral("jose@exemplo.com.br");
                             return true;
                         }},
                    nome));
        EXPECT_EQ(identificou, c.identifica);
        EXPECT_EQ(dotz, c.dotz);
        EXPECT_EQ(email, c.email);
        const ClientDataSet &v = md->cdsVenda;
        EXPECT_EQ(nome, c.identifica ? "JOSE" : "");
        EXPECT_EQ(v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString(), c.identifica ? "123.456.789-09" : "");
        EXPECT_EQ(v.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger() == 2, c.identifica);
        EXPECT_EQ(!v.FieldByName(QStringLiteral("VEN_DOTZID")).asString().isEmpty(), c.dotz);
        EXPECT_EQ(v.FieldByName(QStringLiteral("CEM_DESCRICAO")).asString(), c.email ? "jose@exemplo.com.br" : "");
        p.EncerrarTela(false);
    }
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
}

// The keyboard screen's opening identifies a table or tab-card consumer in one dialog that also
// takes the loyalty number: the consumer's when the store identifies them, the number only when it
// opens the Dotz entry by itself. Whatever the dialog gives back is the sale's loyalty number (a
// cancelled one clears it) and the document it was given stays the sale's.
TEST_F(FinalizaVendaTela, TheKeyboardScreensOpeningTakesTheLoyaltyNumberFromTheIdentification)
{
    struct Caso
    {
        const char *nome;
        int tipoVenda;
        const char *identificaMesa, *dotzAuto; // CFG_MESIDENTCLIAUTO, CFG_DOTZABRIRAUTO
        const char *documentoAntes;
        bool confirma;
        int chamadas;         // the dialog opened (0 or 1), with identify as below
        bool identificar;
        const char *documento; // the sale's afterwards
        int tipoDoc;
        const char *nome_;
        const char *dotz; // deciphered; "" none
    };
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    const char *cnpj = "12.345.678/0001-95";
    ASSERT_TRUE(lancar("1"));
    definirConfig("CFG_FIDELIDADETIPO", "1");
    for (const Caso &c : {Caso{"table, consumer", 3, "S", "N", "", true, 1, true, "123.456.789-09", 2, "JOSE", "1234567890123456"},
                          Caso{"table, Dotz only", 3, "N", "S", cnpj, true, 1, false, cnpj, 1, "", "1234567890123456"},
                          Caso{"table, cancelled", 3, "S", "S", cnpj, false, 1, true, cnpj, 1, "", ""},
                          Caso{"table, nothing asked", 3, "N", "N", "", true, 0, false, "", 0, "", "99"},
                          Caso{"counter", 1, "S", "S", "", true, 0, false, "", 0, "", "99"}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_MESIDENTCLIAUTO", c.identificaMesa);
        definirConfig("CFG_DOTZABRIRAUTO", c.dotzAuto);
        ClientDataSet &v = md->cdsVenda;
        v.Edit();
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), *c.documentoAntes ? SqlValue(QString::fromLatin1(c.documentoAntes)) : SqlValue());
        for (const char *col : {"DOI_CODIGO", "VEN_NOMECLI"})
            v.setValue(QString::fromLatin1(col), SqlValue());
        v.setValue(QStringLiteral("VEN_DOTZID"), Untfuncoes::Criptografar(QStringLiteral("99"), chave));
        v.Post();
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = c.tipoVenda, .VEN_VLRBRUTO = bal->vTotBruto}));
        p.sModoTela = QStringLiteral("D");
        int chamadas = 0;
        bool identificar = !c.identificar;
        QString nome;
        EXPECT_TRUE(p.AbrirTela({.dotz = [](int, QString &, int) -> bool { ADD_FAILURE() << "the touch Dotz entry opened"; return false; },
                                 .identificarClienteTeclado =
                                     [&](int, bool ident, int &tipo, QString &doc, QString &n, QString &, QString &dotz) {
                                         ++chamadas;
                                         identificar = ident;
                                         EXPECT_EQ(doc, c.documentoAntes); // the sale's document to start from
                                         if (!c.confirma)
                                             return false; // the dialog gives back no loyalty number
                                         dotz = QStringLiteral("1234567890123456");
                                         if (ident) {
                                             tipo = 2;
                                             doc = QStringLiteral("123.456.789-09");
                                             n = QStringLiteral("JOSE");
                                         }
                                         return true;
                                     }},
                                nome));
        EXPECT_EQ(chamadas, c.chamadas);
        if (c.chamadas) {
            EXPECT_EQ(identificar, c.identificar);
        }
        EXPECT_EQ(nome, c.nome_);
        EXPECT_EQ(v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString(), c.documento);
        EXPECT_EQ(v.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger(), c.tipoDoc);
        EXPECT_EQ(v.FieldByName(QStringLiteral("VEN_NOMECLI")).asString(), c.nome_);
        const QString dotz = v.FieldByName(QStringLiteral("VEN_DOTZID")).asString();
        EXPECT_EQ(dotz.isEmpty() ? QString() : Untfuncoes::Descriptografar(dotz, chave), c.dotz);
        p.EncerrarTela(false);
    }
}

} // namespace

namespace {

// Where the store asks, the consumer confirms the total and the change on the card client's PIN
// pad instead of the operator's question; a refusal keeps the screen.
TEST_F(FinalizaVendaTela, TheConsumerConfirmsTheTotalOnThePinPad)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    definirConfig("CFG_TEF", "S");
    md->bPDV_TEF = true;
    md->sTEF_DTEF = QStringLiteral("S");
    md->bTEF_CONFIRMTOTVENDAPINPAD = true;
    QStringList mostrado;
    bool aceita = false;
    GanchosFechamento::instancia().ConfirmarNoPinPad = [&](const QString &texto) {
        mostrado << texto;
        return aceita;
    };
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
    p.ccyValor = QStringLiteral("20,00");
    ASSERT_TRUE(p.LancarPagamento());
    const DialogosFechamento dialogos;
    prompter->permitirMensagem("Aguardando confirmação do Consumidor...");
    prompter->permitirMensagem("Troco: R$ 8,50");
    {
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar); // refused on the PIN pad
    }
    aceita = true;
    FechamentoTouch f(p, dialogos);
    EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(mostrado, (QStringList{"Total:     11,50Troco:      8,50", "Total:     11,50Troco:      8,50"}));
    EXPECT_TRUE(prompter->perguntas.isEmpty()) << prompter->perguntas.join('|').toStdString();
    md->bTEF_CONFIRMTOTVENDAPINPAD = false;
    md->sTEF_DTEF.clear();
}

} // namespace

namespace {

// The coupon of a table sale names the conference the customer saw, or says there was none.
TEST_F(FinalizaVendaTela, TheTableCouponsFooterNamesItsConference)
{
    struct Caso
    {
        const char *nome;
        const char *coo, *ecf;
        QString esperado;
    };
    ASSERT_TRUE(lancar("1"));
    ClientDataSet &mesa = md->cdsVendaMesa;
    for (const Caso &c : {Caso{"no conference", "", "", QStringLiteral("Consumo da Mesa 7 - SEM EMISSÃO DE CONFERÊNCIA DE MESA - MESA: 7 CTRL:3")},
                          Caso{"conference on printer 1", "123", "1", QStringLiteral("ECF: 001 - Conferência de Mesa- COO nº 123 - MESA: 7 CTRL:3")}}) {
        SCOPED_TRACE(c.nome);
        if (mesa.IsEmpty()) {
            mesa.Append();
            for (const char *k : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
                mesa.setValue(QString::fromLatin1(k), md->cdsVenda.FieldByName(QString::fromLatin1(k)));
        } else {
            mesa.Edit();
        }
        mesa.setValue(QStringLiteral("MES_CODIGO"), 7);
        mesa.setValue(QStringLiteral("VME_CONTROLE"), 3);
        mesa.setValue(QStringLiteral("VME_COOCONFERENCIA"), QString::fromLatin1(c.coo));
        mesa.setValue(QStringLiteral("VME_ECFCONFERENCIA"), QString::fromLatin1(c.ecf));
        mesa.Post();
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 3, .VEN_VLRBRUTO = bal->vTotBruto}));
        const DialogosFechamento dialogos;
        const QString rodape = FechamentoTouch(p, dialogos).RodapeCupom().join(QString());
        EXPECT_TRUE(rodape.startsWith(c.esperado)) << rodape.toStdString();
        p.EncerrarTela(false);
    }
    mesa.CancelUpdates();
}

} // namespace

namespace {

// The card receipts do not print (or the card client does not confirm) after the coupon closed:
// the transaction does not stand, so the coupon is cancelled on the printer and the sale with it.
TEST_F(FinalizaVendaTela, ACardTransactionNotConfirmedAfterTheCouponCancelsCouponAndSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    int desfeitas = 0;
    cartaoSemConfirmacao(desfeitas);
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                            .FinalizarCupFiscal = true}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
    ASSERT_TRUE(p.LancarPagamento());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .permitirMensagem("Conta ok!")
        .permitirMensagem("Aguarde, processando...");
    const QString cooAntes = cooImpressora();
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Perdida) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(p.bVendaCancelada);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "C");
    EXPECT_FALSE(cupomAberto());
    EXPECT_GT(cooImpressora().toInt(), cooAntes.toInt()); // the coupon, then its cancellation
    EXPECT_TRUE(bobina().contains(QStringLiteral("CANCELAMENTO"))) << bobina().toStdString();
    EXPECT_FALSE(md->ExisteControleOperacao());
    md->sTEF_DTEF.clear();
}

// Without a fiscal coupon the stored sale does not outlive a card payment whose receipt did not
// print: the transaction is undone and the sale cancelled.
TEST_F(FinalizaVendaTela, ACardTransactionNotConfirmedWithoutACouponCancelsTheSale)
{
    fiscal(false);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    int desfeitas = 0;
    cartaoSemConfirmacao(desfeitas);
    PagamentoTouch p;
    ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                            .FinalizarCupFiscal = false}));
    ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
    ASSERT_TRUE(p.LancarPagamento());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").permitirMensagem("Conta ok!");
    const DialogosFechamento dialogos;
    FechamentoTouch f(p, dialogos);
    EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Perdida) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(p.bVendaCancelada);
    EXPECT_EQ(desfeitas, 1);
    EXPECT_EQ(venda("VEN_SITUACAO").asString(), "C");
    EXPECT_FALSE(md->ExisteControleOperacao());
    md->sTEF_DTEF.clear();
}

// A store that refuses a commit: the commit of a transaction that wrote a row of
// RECUSAR_GRAVACAO fails (only the writer sees its own uncommitted row).
class FinalizaVendaGravacaoRecusada : public FinalizaVendaTela
{
protected:
    void dadosExtras() override
    {
        FinalizaVendaTela::dadosExtras();
        executar("CREATE TABLE RECUSAR_GRAVACAO (ID INTEGER NOT NULL PRIMARY KEY)");
        executar("CREATE EXCEPTION E_GRAVACAO_RECUSADA 'gravação recusada'");
        executar("CREATE TRIGGER RECUSAR_GRAVACAO_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                 "IF (EXISTS (SELECT 1 FROM RECUSAR_GRAVACAO)) THEN EXCEPTION E_GRAVACAO_RECUSADA; END");
    }
};

// A counter sale paid by card, with and without a fiscal coupon: the card client prints its
// receipts, the closing stores the sale, and only then is the card confirmed. A receipt that does
// not print or a store the database refuses leaves the card unconfirmed (undone) and the sale
// cancelled; the card is confirmed exactly when the sale was stored, and it was stored by then.
TEST_F(FinalizaVendaGravacaoRecusada, TheCardIsConfirmedExactlyWhenTheSaleWasStored)
{
    struct Caso
    {
        const char *nome;
        bool fiscal;
        bool imprime;  // the card receipts print
        bool recusar;  // the database refuses the sale's commit
    };
    const Caso casos[] = {
        {"coupon, receipt fails", true, false, false},
        {"coupon, store refused", true, true, true},
        {"coupon, all fine", true, true, false},
        {"no coupon, receipt fails", false, false, false},
        {"no coupon, store refused", false, true, true},
        {"no coupon, all fine", false, true, false},
    };
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    fiscal(true);
    int desfeitas = 0;
    cartaoSemConfirmacao(desfeitas);
    const Caso *atual = nullptr;
    bool confirmado = false;
    QString situacaoAoConfirmar;
    int controle = 0;
    GanchosFechamento::instancia().ImprimirConfirmarCartao = [&](bool, const std::function<bool()> &gravar) {
        if (!atual->imprime)
            return false;
        if (atual->recusar) {
            EXPECT_EQ(md->ExecutarSQL(QStringLiteral("INSERT INTO RECUSAR_GRAVACAO (ID) VALUES (1)"), 0, TMDDatabase::ibtPrincipal),
                      TMDDatabase::rsOk);
        }
        if (!gravar())
            return false;
        // what another terminal sees: only what was committed
        situacaoAoConfirmar = ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", controle}}).asString();
        confirmado = true;
        return true;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        atual = &c;
        desfeitas = 0;
        confirmado = false;
        situacaoAoConfirmar.clear();
        if (!c.fiscal)
            fiscal(false);
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
        controle = bal->iVEN_CONTROLE;
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = controle, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                                .FinalizarCupFiscal = c.fiscal, .VEN_NUMSERIE = serieImpressora()}));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
            .permitirMensagem("Conta ok!")
            .permitirMensagem("Aguarde, processando...")
            .permitirMensagem("Cupom Cancelado. Lance-o novamente.")
            .permitirMensagem("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente.");
        const bool gravada = c.imprime && !c.recusar;
        const qsizetype cancelamentos = bobina().count(QStringLiteral("CUPOM FISCAL CANCELADO"));
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), gravada ? FechamentoTouch::Resultado::Concluida : FechamentoTouch::Resultado::Perdida)
            << prompter->textos().join('|').toStdString();
        p.EncerrarTela(true);
        EXPECT_EQ(confirmado, gravada);
        if (confirmado) {
            EXPECT_EQ(situacaoAoConfirmar, "F") << "the card is confirmed only once the sale is committed";
        }
        EXPECT_EQ(desfeitas > 0, !gravada) << "a card whose sale was not stored is undone";
        const SqlParams chave{{"V", controle}};
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", chave).asString(), gravada ? "F" : "C");
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINALTEF WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", chave).asInteger(), gravada ? 1 : 0);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM RECUSAR_GRAVACAO").asInteger(), 0);
        EXPECT_EQ(bobina().count(QStringLiteral("CUPOM FISCAL CANCELADO")) > cancelamentos, c.fiscal && !gravada)
            << "a closed coupon does not outlive its sale";
        EXPECT_FALSE(cupomAberto());
        EXPECT_FALSE(md->ExisteControleOperacao());
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
        prompter->verificarPendentes();
        bal->InicializarVenda(QStringLiteral("D"));
        if (HasFatalFailure())
            return;
    }
    md->sTEF_DTEF.clear();
}

// A counter coupon cancelled because its card receipts did not print, under a dedicated card
// client: the file-exchange and SiTef clients tell the operator to keep the coupon, the D-TEF
// client says nothing; no client tells to sell again, and no coupon is left open.
TEST_F(FinalizaVendaGravacaoRecusada, ACardCouponCancelledUnderADedicatedClientTellsOnlyWhereTheClientKeepsTheCoupon)
{
    struct Caso
    {
        const char *nome;
        const char *dtef, *sitef;
        const char *mensagem; // nullptr: nothing is said
    };
    const Caso casos[] = {
        {"D-TEF client", "S", "N", nullptr},
        {"SiTef client", "N", "S", "Transação não efetuada. Favor reter o cupom."},
    };
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    fiscal(true);
    int desfeitas = 0;
    cartaoSemConfirmacao(desfeitas);
    md->bTEF_DEDICADO = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        md->sTEF_DTEF = QString::fromLatin1(c.dtef);
        md->sTEF_SITEF = QString::fromLatin1(c.sitef);
        desfeitas = 0;
        ASSERT_TRUE(lancar("1"));
        const int controle = bal->iVEN_CONTROLE;
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = controle, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto,
                                .FinalizarCupFiscal = true, .VEN_NUMSERIE = serieImpressora()}));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->limpar();
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
            .permitirMensagem("Conta ok!")
            .permitirMensagem("Aguarde, processando...")
            // the reduced card receipt is not wired in this program
            .permitirMensagem("A via reduzida do comprovante TEF ainda não está disponível neste terminal.");
        if (c.mensagem)
            prompter->esperarMensagem(c.mensagem);
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Perdida) << prompter->textos().join('|').toStdString();
        p.EncerrarTela(true);
        EXPECT_FALSE(prompter->textos().join('|').contains(QStringLiteral("Cupom Cancelado"))) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(desfeitas, 1);
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", controle}}).asString(), "C");
        EXPECT_FALSE(cupomAberto());
        prompter->verificarPendentes();
        bal->InicializarVenda(QStringLiteral("D"));
        if (HasFatalFailure())
            break;
    }
    md->bTEF_DEDICADO = false;
    md->sTEF_DTEF.clear();
    md->sTEF_SITEF.clear();
}

// A table, or a tab card whose coupon opens only at payment, paid by a card whose receipts then
// do not print: the card is undone, nothing of the closing is stored, and the sale the table or
// card module then stores is open with its items and without the payment, for another one. With
// the receipts printed the sale is paid and stored with its card.
struct CasoVendaAbertaCartao
{
    const char *nome;
    int tipo;             // 3 table, 4 tab card
    bool fiscal;          // the coupon closes on the fiscal printer
    bool impresso;        // the card receipts print and the client confirms
};

TEST_F(FinalizaVendaTela, ATableOrAnOpenCardWhoseCardReceiptFailsStaysOpenWithoutThePayment)
{
    const CasoVendaAbertaCartao casos[] = {
        {"table, coupon, receipt fails", 3, true, false},
        {"table, no coupon, receipt fails", 3, false, false},
        {"card, coupon, receipt fails", 4, true, false},
        {"card, no coupon, receipt fails", 4, false, false},
        {"table, coupon, receipt printed", 3, true, true},
        {"card, no coupon, receipt printed", 4, false, true},
    };
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
    fiscal(true);
    definirConfig("CFG_CARFECHIMEDIATO", "N");
    definirConfig("CFG_CARPERGIMPCUPOM", "S");
    int desfeitas = 0;
    cartaoSemConfirmacao(desfeitas);
    // The dedicated mode tells of a lost counter sale; a table or an open card that stays open is
    // not lost, and the operator is told nothing.
    md->bTEF_DEDICADO = true;
    const auto viaReduzida = Untecf::GanchosECF::instancia().viaReduzidaTEF.funcao();
    Untecf::GanchosECF::instancia().viaReduzidaTEF = [](QStringList &linhas) { // no reduced copy in the coupon
        linhas.clear();
        return false;
    };
    bool impresso = false;
    GanchosFechamento::instancia().ImprimirConfirmarCartao = [&impresso](bool, const std::function<bool()> &gravar) { return impresso && gravar(); };
    const QDate dia = md->dCAI_DATA;
    int controle = 600;
    for (const CasoVendaAbertaCartao &c : casos) {
        SCOPED_TRACE(c.nome);
        ++controle;
        desfeitas = 0;
        impresso = c.impresso;
        const SqlParams chave{{"D", dia}, {"V", controle}};
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, "
                 "VEN_CF, VEN_VLRBRUTO) VALUES (1, :D, :V, :T, 'A', 3, 1, 'N', 11.5)",
                 {{"D", dia}, {"V", controle}, {"T", c.tipo}});
        if (c.tipo == 3)
            executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (1, :D, :V, 8, :V)", chave);
        else
            executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CONTROLEPAF, "
                     "VCA_CARPRINCIPAL) VALUES (1, :D, :V, :V, :V, :V, 'S')",
                     chave);
        for (const auto &[item, produto, preco] : {std::tuple{1, 1, "5.5"}, std::tuple{2, 2, "6"}})
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, "
                                    "PRO_DESCRICAO, PRO_UNIDADE, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CF, VIT_TIPOVENDASITE) "
                                    "SELECT 1, :D, :V, :I, PRO_CODIGO, 1, PRO_DESCRICAO, 'UN', 1, ")
                         + QString::fromLatin1(preco)
                         + QStringLiteral(", 'N', 'N', :T FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                     {{"D", dia}, {"V", controle}, {"I", item}, {"P", produto}, {"T", c.tipo}});
        md->AbrirVenda(dia, controle);
        PagamentoTouch p;
        ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = controle, .TipoVenda = c.tipo, .VEN_VLRBRUTO = Currency::fromRaw(115000),
                                .FinalizarCupFiscal = c.fiscal, .VEN_NUMSERIE = serieImpressora()}));
        ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
        ASSERT_TRUE(p.LancarPagamento());
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").permitirMensagem("Conta ok!").permitirMensagem("Aguarde, processando...");
        if (c.impresso && !c.fiscal)
            prompter->responder(false, "Confirma a impressão?"); // the card's receipt, once paid
        const DialogosFechamento dialogos;
        FechamentoTouch f(p, dialogos);
        EXPECT_EQ(f.Executar(), c.impresso ? FechamentoTouch::Resultado::Concluida : FechamentoTouch::Resultado::Perdida)
            << prompter->textos().join('|').toStdString();
        p.EncerrarTela(true);
        // The table or card module stores the visit as the closing left it.
        ASSERT_EQ(md->AplicarVenda(), 0);
        md->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        md->FecharVenda();
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asString(),
                  c.impresso ? "F" : "A");
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asInteger(),
                  c.impresso ? 1 : 0);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINALTEF WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asInteger(),
                  c.impresso ? 1 : 0);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                      "AND VIT_CANCELADO = 'N'",
                      chave)
                      .asInteger(),
                  2);
        EXPECT_EQ(desfeitas, c.impresso ? 0 : 1);
        EXPECT_FALSE(cupomAberto());
        EXPECT_FALSE(md->ExisteControleOperacao());
    }
    md->sTEF_DTEF.clear();
    md->bTEF_DEDICADO = false;
    Untecf::GanchosECF::instancia().viaReduzidaTEF = viaReduzida;
}

// The chain's fan-club number, asked on the touch payment screen while the programme is on: the
// start comes from the number the sale already has, else from a formatted CPF of the consumer;
// the digits confirmed are kept, a cancelled question leaves none.
struct CasoKirtFa
{
    const char *nome;
    const char *fidid;      // the sale's number before the screen (empty: none)
    const char *documento;  // the sale's consumer document
    const char *mostrado;   // the start the question shows
    const char *digitado;   // typed before confirming (nullptr: cancelled)
    const char *guardado;   // VEN_FIDID after the screen (empty: none)
};

class NumeroKirtFa : public FinalizaVendaTela, public ::testing::WithParamInterface<CasoKirtFa>
{
};

TEST_P(NumeroKirtFa, IsAskedAndKeptAsTheSaleNumber)
{
    const CasoKirtFa &c = GetParam();
    dispensarModalSempre(QStringLiteral("frmTouchIdentificarCliente")); // answered here
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_FIDID"), *c.fidid ? SqlValue(QString::fromUtf8(c.fidid)) : SqlValue());
    v.setValue(QStringLiteral("DOC_DOCUMENTO"), QString::fromUtf8(c.documento));
    v.Post();
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) "
                            "VALUES (1, 1, 'Kirt Fã', 'S') MATCHING (LOJ_CODIGO, FID_CODIGO)"));
    ASSERT_TRUE(MDStore->CarregarProgramaFidelidade());
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    bool perguntou = false;
    aoAbrirModal("frmTouchIdentificarCliente", [&](QWidget *w) {
        perguntou = true;
        auto *campo = w->findChild<QLineEdit *>("edDocumento");
        static const QRegularExpression naoDigito(QStringLiteral("\\D"));
        EXPECT_EQ(campo->displayText().remove(naoDigito), QString::fromUtf8(c.mostrado).remove(naoDigito));
        if (!c.digitado) {
            botao(w, "btnCancelar")->click();
            return;
        }
        campo->setText(QString::fromUtf8(c.digitado));
        botao(w, "btnConfirmar")->click();
    });
    aoAbrirModal("frmTouchFinalizaVenda", [](QWidget *w) {
        tocarMetodo(w, 1);
        botao(w, "btnFinalizar")->click();
    });
    bool cancelada = true;
    ASSERT_TRUE(pagar(true, cancelada));
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(venda("VEN_FIDID").asString(), QString::fromUtf8(c.guardado));
}

TEST(NumeroKirtFaFormato, ACpfOfElevenDigitsWithItsLeadingZerosBack)
{
    EXPECT_EQ(PagamentoTouch::FormatarNumeroFidelidade(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(PagamentoTouch::FormatarNumeroFidelidade(QStringLiteral("1234567890")), QStringLiteral("012.345.678-90"));
    EXPECT_EQ(PagamentoTouch::FormatarNumeroFidelidade(QString()), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroKirtFa,
    ::testing::Values(CasoKirtFa{"FromTheConsumersCpf", "", "123.456.789-09", "123.456.789-09", "12345678909", "12345678909"},
                      CasoKirtFa{"FromTheSalesNumberWithItsLeadingZero", "1234567890", "", "012.345.678-90", "01234567890",
                                 "1234567890"},
                      CasoKirtFa{"CancelledLeavesNone", "12345678909", "", "123.456.789-09", nullptr, ""},
                      CasoKirtFa{"AnUnformattedDocumentIsNoStart", "", "12345678909", "", nullptr, ""}),
    [](const auto &i) { return std::string(i.param.nome); });

} // namespace
