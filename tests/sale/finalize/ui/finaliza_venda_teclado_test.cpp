// The keyboard payment screen driven from the keyboard alone on the offscreen platform, over a
// counter sale of the keyboard counter module on a fresh store database and the printer simulator.
#include "fiscal/ecf/Untecf_impressao.h"
#include "../../counter/BalcaoTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/finalize/RegrasDesconto.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/model/TMD.h"
#include "kit/access/TfrmAutorizar.h"
#include "core/Autorizacao.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_cipher.h"
#include "cash/Untfuncoes_queda.h"
#include "sale/finalize/TMDTicket.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using Apoio::rotulo;

using Apoio::campo;

// A method code and Enter, then the amount (replacing the proposed one when given) and Enter.
void pagar(QWidget *w, const QString &codigo, const QString &valor = QString())
{
    digitar(w, codigo);
    tecla(w, Qt::Key_Return);
    if (!valor.isEmpty())
        digitar(w, valor);
    tecla(w, Qt::Key_Return);
}

class FinalizaVendaTeclado : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        RegistrarTelasFinaliza(); // the counter reaches the payment screen as the program wires it
        GanchosFechamento::instancia() = GanchosFechamento();
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    }
    void TearDown() override
    {
        TMDTicket::Ganchos::instancia().erroConexao = nullptr;
        pararServicoTicket();
        TMDTicket::DefinirTempoLimite(0);
        Autorizacao::registrarVerificador({});
        GanchosFechamento::instancia() = GanchosFechamento();
        BalcaoTeste::TearDown();
    }

    // A fiscal keyboard counter sale with a bread roll and a coffee (11,50).
    void venderFiscal()
    {
        ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
        fiscal(true);
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
        ASSERT_EQ(bal->vTotBruto, Currency::fromRaw(115000));
    }

    SqlValue venda(const char *coluna, int controle)
    {
        return ler(QStringLiteral("SELECT ") + QString::fromLatin1(coluna)
                       + QStringLiteral(" FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"),
                   {{"V", controle}});
    }

    QString pagamentos(int controle)
    {
        return ler("SELECT LIST(FIN_CODIGO || ':' || CAST(VFI_VALOR AS NUMERIC(9,2)), ' ') FROM "
                   "(SELECT * FROM VENDAFINAL WHERE VEN_CONTROLE = :V ORDER BY VFI_NUMFINA)",
                   {{"V", controle}})
            .asString();
    }

    // Cheque (7) asks for the cheque's data; the meal ticket (8) is validated by service 7.
    void metodosCheque()
    {
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
                 "FIN_AUTGERENTE, FIN_PRIORIDADE, FIN_DADOSADICIONAIS) VALUES (1, 7, 'Cheque', 'S', 'N', 'N', 'N', 'N', 7, 'S')");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 7, 'Dinheiro')");
    }
    void metodoTicket()
    {
        executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
                 "FIN_AUTGERENTE, FIN_PRIORIDADE, FIN_VALIDARTICKET, VAL_CODIGO) "
                 "VALUES (1, 8, 'Ticket Refeição', 'S', 'N', 'N', 'N', 'N', 8, 'S', 7)");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 8, 'Dinheiro')");
        executar("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_LEGENDATICKET, VAL_TAMANHOTICKET, "
                 "VAL_USUARIO, VAL_SENHA, VAL_ATIVO) VALUES (7, 'Ticket Refeição', 'Nº do ticket', 12, 'caixa', :S, 'S')",
                 {{"S", Untfuncoes::Criptografar("s3gredo", U_cipher::cipherKey(U_cipher::CipherKey::StringBasica))}});
    }
    // The stand-in validation service on a free loopback port; false when it did not start.
    void iniciarServicoTicket()
    {
        const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath("validacao-ticket");
        servico.start(programa, {"--usuario", "caixa", "--senha", "s3gredo"});
        ASSERT_TRUE(servico.waitForStarted()) << programa.toStdString();
        ASSERT_TRUE(servico.waitForReadyRead());
        const QString linha = QString::fromUtf8(servico.readLine()).trimmed();
        ASSERT_TRUE(linha.startsWith("PORTA ")) << linha.toStdString();
        // Reached as the store reaches the club: through the service's description.
        definirConfig("CFG_WSDLVALIDACAOTICKET", QStringLiteral("http://127.0.0.1:%1/wsdl").arg(linha.mid(6)));
    }
    void pararServicoTicket()
    {
        if (servico.state() != QProcess::NotRunning) {
            servico.kill();
            servico.waitForFinished();
        }
    }
    // The dollar at 5,25 on the cash date.
    void dolar()
    {
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 1, 'Real', 'R$', 'S')");
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 2, 'Dólar', 'US$', 'S')");
        executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_VALOR, CON_FM) VALUES (1, 2, :D, 5.25, 1)",
                 {{"D", md->dCAI_DATA}});
        definirConfig("CFG_MOEDAPADRAO", "1");
        definirConfig("CFG_MOEDAESTRANGEIRA", "S");
    }
    QProcess servico;
    // The notices of a printer that stopped answering, which may come any number of times.
    ScriptedPrompter &permitirImpressoraDesligada()
    {
        return prompter
            ->permitirMensagem("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, verifique se ela está "
                               "ligada, on-line e o cabo de dados dela.")
            .permitirMensagem("Aguarde, verificando a impressora...")
            .permitirMensagem("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por favor, verifique "
                              "se ela está ligada, on-line e o cabo de dados dela.");
    }
    // The sale paid in cash on the screen just as the printer stops answering.
    void pagarComImpressoraDesligada()
    {
        aoAbrirModal("frmFinalizaVenda", [this](QWidget *w) {
            simular("ligada", "0");
            digitar(w, "1");
            tecla(w, Qt::Key_Return);
            tecla(w, Qt::Key_Return);
        });
    }
    // The same sale once more: the printer's payment names were programmed for the first.
    void venderDeNovo(bool primeira)
    {
        if (primeira)
            return venderFiscal();
        fiscal(true);
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
    }

    QString bobina()
    {
        QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(FinalizaVendaTeclado, CashTypedFromTheKeyboardGivesChangeClosesTheCouponAndStoresTheSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Finalização da Venda");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 11,50");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        ASSERT_TRUE(campo(w, "edCodigo")->hasFocus());
        EXPECT_FALSE(campo(w, "ccyValor")->isEnabled());
        digitar(w, "1");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "Dinheiro");
        EXPECT_EQ(campo(w, "ccyValor")->text(), "11,50"); // the remainder is proposed, selected
        ASSERT_TRUE(campo(w, "ccyValor")->hasFocus());
        digitar(w, "20");
        EXPECT_EQ(campo(w, "ccyValor")->text(), "20");
        tecla(w, Qt::Key_Return); // paid: the closing follows
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(venda("VEN_CF", controle).asString(), "S");
    EXPECT_EQ(venda("VEN_TROCO", controle).asCurrency(), Currency::fromRaw(85000));
    EXPECT_EQ(venda("VEN_VLRPAGO", controle).asCurrency(), Currency(20));
    EXPECT_EQ(pagamentos(controle), "1:20.00");
    EXPECT_FALSE(cupomAberto());
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("TROCO")) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains("Dinheiro")) << rolo.toStdString();
    EXPECT_FALSE(md->ExisteControleOperacao());
}

// Notes what the payment screen's excess label reads whenever the closing speaks to the operator.
class PrompterExcedente : public ScriptedPrompter
{
public:
    QStringList vistos;
    void mensagem(const PromptMessage &m) override
    {
        anotar();
        ScriptedPrompter::mensagem(m);
    }
    bool confirmar(const PromptQuestion &q) override
    {
        anotar();
        return ScriptedPrompter::confirmar(q);
    }

private:
    void anotar()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmFinalizaVenda") && w->isVisible())
                vistos << rotulo(w, "lbTroco") + QLatin1Char('=') + rotulo(w, "lblTroco");
    }
};

struct CasoExcedente
{
    const char *metodo;
    bool gorjeta;
    const char *rotulo;
};

class ExcedenteTeclado : public FinalizaVendaTeclado, public ::testing::WithParamInterface<CasoExcedente>
{
};

// The excess shows on the screen as what it became: change, credit voucher or tip.
TEST_P(ExcedenteTeclado, TheExcessLabelSaysWhetherItIsChangeVoucherOrTip)
{
    const CasoExcedente &c = GetParam();
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, "
             "FIN_AUTGERENTE, FIN_PRIORIDADE) VALUES (1, 7, 'Vale-alimentação', 'S', 'N', 'S', 'N', 'N', 7)");
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 7, 'Dinheiro')");
    definirConfig("CFG_BALGORJETA", c.gorjeta ? "S" : "N");
    fiscal(false);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    PrompterExcedente p;
    p.permitirMensagem("Conta ok!");
    for (const char *r : {"Troco: R$ 8,50", "Contra-Vale: R$ 8,50"})
        p.permitirMensagem(QString::fromLatin1(r));
    if (!c.gorjeta)
        p.responder(true);
    const QString metodo = QString::fromLatin1(c.metodo);
    aoAbrirModal("frmFinalizaVenda", [&](QWidget *w) {
        if (c.gorjeta)
            aoAbrirModal("frmSelecionarGorjeta", [](QWidget *g) { Apoio::botao(g, "btnGorjeta")->click(); });
        pagar(w, metodo, "20");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << p.textos().join('|').toStdString();
    ASSERT_FALSE(p.vistos.isEmpty());
    EXPECT_EQ(p.vistos.last(), QString::fromLatin1(c.rotulo) + QStringLiteral("=R$ 8,50")) << p.vistos.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ExcedenteTeclado,
                         ::testing::Values(CasoExcedente{"1", false, "Troco"}, CasoExcedente{"7", false, "Contra-Vale"},
                                           CasoExcedente{"1", true, "Gorjeta"}),
                         [](const ::testing::TestParamInfo<CasoExcedente> &i) {
                             return std::string(i.param.gorjeta ? "Gorjeta" : i.param.metodo[0] == '7' ? "ContraVale" : "Troco");
                         });

struct CasoPadrao
{
    const char *nome;
    const char *codigo;    // typed over the proposed default before Enter ("" takes it)
    const char *pagamento; // the payment stored
};

class PadraoTeclado : public FinalizaVendaTeclado, public ::testing::WithParamInterface<CasoPadrao>
{
};

// With a default method the screen opens with its code proposed in the code field, which holds
// the keyboard: the first keys choose the method (Enter takes the default, a typed code replaces
// it) and never land in the amount.
TEST_P(PadraoTeclado, TheDefaultMethodIsProposedInTheCodeFieldWhichTakesTheFirstKeys)
{
    const CasoPadrao &c = GetParam();
    definirConfig("CFG_FINAPADRAO", "1");
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [&c](QWidget *w) {
        EXPECT_TRUE(esperarAte([w] { return campo(w, "edCodigo")->text() == "1"; }));
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        EXPECT_EQ(campo(w, "edCodigo")->selectedText(), "1");
        EXPECT_FALSE(campo(w, "ccyValor")->isEnabled());
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "");
        digitar(w, QString::fromLatin1(c.codigo));
        tecla(w, Qt::Key_Return);
        const bool noValor = campo(w, "ccyValor")->hasFocus();
        EXPECT_TRUE(noValor) << "the code chose a method";
        if (noValor) {
            EXPECT_EQ(campo(w, "ccyValor")->text(), "11,50"); // the remainder is proposed
            tecla(w, Qt::Key_Return); // paid: the closing follows
            return;
        }
        // Keys gone astray leave the sale open: the screen is left so the test ends.
        for (int i = 0; i < 3 && w->isVisible(); ++i)
            tecla(w, Qt::Key_Escape);
    });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pagamentos(controle), QString::fromLatin1(c.pagamento));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
}

INSTANTIATE_TEST_SUITE_P(Casos, PadraoTeclado,
                         ::testing::Values(CasoPadrao{"EnterTakesTheDefault", "", "1:11.50"},
                                           CasoPadrao{"TypedDefaultCode", "1", "1:11.50"},
                                           CasoPadrao{"TypedOtherCode", "2", "2:11.50"}),
                         [](const ::testing::TestParamInfo<CasoPadrao> &i) { return std::string(i.param.nome); });

TEST_F(FinalizaVendaTeclado, WrongCodesAreRefusedAndTwoMethodsPayTheSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Forma de pagto não cadastrada.")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        digitar(w, "77");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(campo(w, "edCodigo")->text(), "");
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        digitar(w, "x1"); // a letter is not typed in the code
        EXPECT_EQ(campo(w, "edCodigo")->text(), "1");
        tecla(w, Qt::Key_Return);
        digitar(w, "5.257"); // a full stop is the comma; two decimals at most
        EXPECT_EQ(campo(w, "ccyValor")->text(), "5,25");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 5,25");
        EXPECT_EQ(w->findChild<QListWidget *>("dbcgFinalizadores")->count(), 1);
        pagar(w, "2"); // the card takes the remainder proposed
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(venda("VEN_TROCO", controle).asCurrency(), Currency());
    EXPECT_EQ(pagamentos(controle), "1:5.25 2:6.25");
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("Cartao")) << rolo.toStdString();
    EXPECT_FALSE(cupomAberto());
}

TEST_F(FinalizaVendaTeclado, APaymentTheInvoiceCannotTakeSendsTheOperatorBackToTheCodeTyped)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    // The card has no invoice payment kind; the cash has one.
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = NULL WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
    executar("UPDATE OR INSERT INTO CADFINALIZADORNFCE (LOJ_CODIGO, FNF_CODIGO, FNF_DESCRICAO, FNF_ATIVO) "
             "VALUES (1, 1, 'Dinheiro', 'S') MATCHING (LOJ_CODIGO, FNF_CODIGO)");
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 1");
    prompter->esperarMensagem("Forma de Pagamento não associada a um finalizador da NFC-e")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [this](QWidget *w) {
        md->gb_PDVTrabNotaFiscCons = md->gb_NFCSAT = true;
        pagar(w, "2");
        QLineEdit *codigo = campo(w, "edCodigo");
        EXPECT_TRUE(codigo->hasFocus());
        EXPECT_EQ(codigo->text(), "2");
        EXPECT_EQ(codigo->selectedText(), "2"); // typing replaces it
        EXPECT_FALSE(campo(w, "ccyValor")->isEnabled());
        EXPECT_EQ(w->findChild<QListWidget *>("dbcgFinalizadores")->count(), 0);
        md->gb_PDVTrabNotaFiscCons = md->gb_NFCSAT = false; // the coupon closes on the printer
        pagar(w, "1");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    prompter->verificarPendentes();
    EXPECT_EQ(pagamentos(controle), "1:11.50");
}

TEST_F(FinalizaVendaTeclado, EscapeLeavesTheValueThenTheScreenWithoutClosingAndDropsItsPayments)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Faltando: R$ 8,50");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        pagar(w, "1", "3");
        tecla(w, Qt::Key_F5); // not enough paid
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        digitar(w, "2");
        tecla(w, Qt::Key_Return);
        ASSERT_TRUE(campo(w, "ccyValor")->hasFocus());
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "");
        EXPECT_TRUE(w->isVisible());
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(bal->FinalizarVenda("D"));
    EXPECT_TRUE(cupomAberto()); // the sale goes on on the counter screen
    EXPECT_EQ(MD->cdsVendaFinal.RecordCount(), 0);
    EXPECT_EQ(pagamentos(controle), "");
}

// Dropping the payments, or leaving the screen, ends the card transactions the sale's card
// client still holds open, so that no later closing confirms a card that is no longer paid.
struct CasoCartaoAberto
{
    const char *dedicado, *sitef, *arquivo;
    bool tefDedicado;
    int desfeitasF3, desfeitasEsc;
};

class CartaoAbertoTeclado : public FinalizaVendaTeclado, public ::testing::WithParamInterface<CasoCartaoAberto>
{
};

TEST_P(CartaoAbertoTeclado, DroppingThePaymentsOrLeavingEndsOpenCardTransactions)
{
    const CasoCartaoAberto &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    md->sTEF_DTEF = QString::fromLatin1(c.dedicado);
    md->sTEF_SITEF = QString::fromLatin1(c.sitef);
    md->sTEF_GP = QString::fromLatin1(c.arquivo);
    md->bTEF_DEDICADO = c.tefDedicado;
    int desfeitas = 0;
    GanchosFechamento::instancia().DesfazerCartao = [&desfeitas] { ++desfeitas; };
    prompter->responder(true, "Cancela as formas de pagamento lançadas?");
    int aposF3 = -1;
    aoAbrirModal("frmFinalizaVenda", [&](QWidget *w) {
        pagar(w, "1", "3");
        tecla(w, Qt::Key_F3);
        aposF3 = desfeitas;
        EXPECT_EQ(MD->cdsVendaFinal.RecordCount(), 0);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        tecla(w, Qt::Key_Escape); // the code field has the focus: the screen closes
    });
    EXPECT_FALSE(bal->FinalizarVenda("D"));
    md->sTEF_DTEF.clear();
    md->sTEF_SITEF.clear();
    md->sTEF_GP.clear();
    md->bTEF_DEDICADO = false;
    EXPECT_EQ(aposF3, c.desfeitasF3);
    EXPECT_EQ(desfeitas - aposF3, c.desfeitasEsc);
    EXPECT_EQ(pagamentos(controle), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, CartaoAbertoTeclado,
                         ::testing::Values(CasoCartaoAberto{"N", "N", "N", false, 0, 0}, CasoCartaoAberto{"S", "N", "N", false, 1, 1},
                                           CasoCartaoAberto{"N", "S", "N", false, 1, 1}, CasoCartaoAberto{"N", "N", "S", true, 1, 0},
                                           CasoCartaoAberto{"N", "N", "S", false, 0, 0}));

// With no payment entered, the keyboard screen still asks before dropping the payments; the
// question refused changes nothing.
TEST_F(FinalizaVendaTeclado, CancellingThePaymentsAsksEvenWithNoneEntered)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    prompter->responder(false, "Cancela as formas de pagamento lançadas?");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        tecla(w, Qt::Key_F3);
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(bal->FinalizarVenda("D"));
    EXPECT_TRUE(cupomAberto());
}

// The cheque's data typed field by field from the keyboard: letters are dropped from the numeric
// fields, a blank field stops the confirmation and takes the focus, and the data is stored with
// the sale's payment row.
TEST_F(FinalizaVendaTeclado, ChequeAsksForItsDataFieldByFieldAndStoresItWithThePayment)
{
    metodosCheque();
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Preencha o campo conta.")
        .esperarMensagem("Preencha o campo correntista.")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmDadosAdicionaisCheque", [](QWidget *c) {
            EXPECT_EQ(rotulo(c, "lblFinalizador"), "7 - Cheque");
            EXPECT_EQ(rotulo(c, "lblVlrFinalizador"), "11,50");
            EXPECT_TRUE(campo(c, "edtCHQ_BANCO")->hasFocus());
            digitar(c, "0a01x");
            tecla(c, Qt::Key_Return);
            EXPECT_EQ(campo(c, "edtCHQ_BANCO")->text(), "001");
            digitar(c, "1234");
            tecla(c, Qt::Key_Return);
            tecla(c, Qt::Key_Return); // the agency's check digit may stay blank
            tecla(c, Qt::Key_F5);     // the account is missing
            EXPECT_TRUE(campo(c, "edtCHQ_CONTA")->hasFocus());
            digitar(c, "55667");
            tecla(c, Qt::Key_Return);
            digitar(c, "8");
            tecla(c, Qt::Key_Return);
            digitar(c, "000123");
            tecla(c, Qt::Key_Return);
            EXPECT_TRUE(campo(c, "edtCHQ_CORRENTISTA")->hasFocus());
            tecla(c, Qt::Key_Return);
            digitar(c, "12345678909");
            tecla(c, Qt::Key_Return); // Enter in the last field confirms: the holder is missing
            EXPECT_TRUE(campo(c, "edtCHQ_CORRENTISTA")->hasFocus());
            digitar(c, "jose souza");
            EXPECT_EQ(campo(c, "edtCHQ_CORRENTISTA")->text(), "JOSE SOUZA");
            tecla(c, Qt::Key_Escape); // Esc goes back one field
            EXPECT_TRUE(campo(c, "edtCHQ_NUMERO")->hasFocus());
            tecla(c, Qt::Key_F5);
        });
        pagar(w, "7");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(pagamentos(controle), "7:11.50");
    EXPECT_EQ(ler("SELECT BCO_CODIGO || '|' || CHQ_AGENCIA || '|' || COALESCE(CHQ_AGENCIADV, '') || '|' || CHQ_CONTA || '|' "
                  "|| CHQ_CONTADV || '|' || CHQ_NUMERO || '|' || CHQ_CORRENTISTA || '|' || CHQ_CPFCNPJ "
                  "FROM VENDAFINALCHEQUE WHERE VEN_CONTROLE = :V AND VFI_NUMFINA = 1",
                  {{"V", controle}})
                  .asString(),
              "001|1234||55667|8|000123|JOSE SOUZA|12345678909");
}

TEST_F(FinalizaVendaTeclado, ACancelledChequeDialogAddsNoPayment)
{
    metodosCheque();
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Troco: R$ 8,50").responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmDadosAdicionaisCheque", [](QWidget *c) {
            digitar(c, "341");
            tecla(c, Qt::Key_Return);
            tecla(c, Qt::Key_Escape); // back to the bank
            tecla(c, Qt::Key_Escape); // cancels
        });
        pagar(w, "7");
        EXPECT_EQ(w->findChild<QListWidget *>("dbcgFinalizadores")->count(), 0);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        EXPECT_EQ(w->focusWidget(), campo(w, "edCodigo"));
        pagar(w, "1", "20");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(pagamentos(controle), "1:20.00");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINALCHEQUE WHERE VEN_CONTROLE = :V", {{"V", controle}}).asInteger(), 0);
}

// The meal ticket is validated on line by the stand-in service before it becomes a payment; the
// validated ticket is stored with its payment row and written off after the sale.
TEST_F(FinalizaVendaTeclado, MealTicketValidatedByTheServiceBecomesAPaymentWithItsTicket)
{
    metodoTicket();
    ASSERT_NO_FATAL_FAILURE(iniciarServicoTicket());
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->permitirMensagem("Aguarde, validando ticket online...")
        .permitirMensagem("Aguarde, baixando ticket online...")
        .esperarMensagem("Ticket 4441 já utilizado.")
        .responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmValidarTicket", [](QWidget *t) {
            digitar(t, "4441");
            tecla(t, Qt::Key_Return); // refused by the service: the dialog stays
            EXPECT_TRUE(t->isVisible());
            digitar(t, "4442");
            tecla(t, Qt::Key_Return);
        });
        pagar(w, "8", "10");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 10,00");
        pagar(w, "1", "10");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(pagamentos(controle), "8:10.00 1:10.00");
    EXPECT_EQ(ler("SELECT VAL_CODIGO || ':' || VAL_TICKET || ':' || VAL_STATUS FROM RELVENDAFINALTICKET "
                  "WHERE VEN_CONTROLE = :V AND VFI_NUMFINA = 1",
                  {{"V", controle}})
                  .asString(),
              "7:4442:2"); // written off at the service once the sale was finished
}

TEST_F(FinalizaVendaTeclado, MealTicketIsRefusedWhileTheServiceIsDown)
{
    metodoTicket();
    ASSERT_NO_FATAL_FAILURE(iniciarServicoTicket());
    pararServicoTicket(); // the service's port is closed now
    // The failed call shows the communication screens' connection-error notice (port 0) with the
    // reason; the ticket dialog then tells it too.
    QStringList avisos;
    TMDTicket::Ganchos::instancia().erroConexao = [&avisos](int porta, const QString &motivo) {
        avisos << QString::number(porta) + QLatin1Char(' ') + motivo;
    };
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->permitirMensagem("Aguarde, validando ticket online...")
        .esperarMensagemContendo("Falha na comunicação com o serviço de validação de ticket")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmValidarTicket", [](QWidget *t) {
            digitar(t, "4442");
            tecla(t, Qt::Key_Return);
            EXPECT_TRUE(t->isVisible());
            tecla(t, Qt::Key_Escape);
        });
        pagar(w, "8");
        EXPECT_EQ(w->findChild<QListWidget *>("dbcgFinalizadores")->count(), 0);
        EXPECT_EQ(w->focusWidget(), campo(w, "edCodigo"));
        pagar(w, "2");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(pagamentos(controle), "2:11.50");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM RELVENDAFINALTICKET WHERE VEN_CONTROLE = :V", {{"V", controle}}).asInteger(), 0);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("0 Falha na comunicação com o serviço de validação de ticket")) << avisos[0].toStdString();
}

// F9 from the code field: the dollars given become a cash payment of their value, with the
// foreign amount recorded beside it; more than the total is the change.
TEST_F(FinalizaVendaTeclado, ForeignCurrencyAsTheFirstPaymentClosesTheSaleWithChange)
{
    dolar();
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Troco: R$ 4,25");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal("frmTouchFinalizadorMoeda", [](QWidget *m) {
            tecla(m, Qt::Key_Tab); // from the currency list to the amount, selected
            digitar(m, "3");
            EXPECT_EQ(rotulo(m, "lbInformado"), "Vlr. Informado: R$ 15,75");
            // The change of a foreign-currency payment is offered in each currency: the
            // local one, first in the list, is taken with Enter.
            aoAbrirModal("frmTouchTrocoMoeda", [](QWidget *t) { tecla(t, Qt::Key_Return); });
            tecla(m, Qt::Key_F5);
        });
        tecla(w, Qt::Key_F9);
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(venda("VEN_TROCO", controle).asCurrency(), Currency::fromRaw(42500));
    EXPECT_EQ(pagamentos(controle), "1:15.75");
    EXPECT_EQ(ler("SELECT MOE_CODIGO || ':' || CAST(VFM_VALOR AS NUMERIC(9,2)) FROM VENDAFINALMOEDA WHERE VEN_CONTROLE = :V",
                  {{"V", controle}})
                  .asString(),
              "2:3.00");
}

TEST_F(FinalizaVendaTeclado, ForeignCurrencyAfterATypedPaymentMayNotExceedWhatRemains)
{
    dolar();
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Valor Inválido. O valor deve ser menor ou igual ao total.")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        pagar(w, "1", "1");
        aoAbrirModal("frmTouchFinalizadorMoeda", [](QWidget *m) {
            tecla(m, Qt::Key_Tab);
            digitar(m, "3"); // 15,75 for the 10,50 left
            tecla(m, Qt::Key_F5);
        });
        tecla(w, Qt::Key_F9);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 1,00");
        aoAbrirModal("frmTouchFinalizadorMoeda", [](QWidget *m) {
            tecla(m, Qt::Key_Tab);
            digitar(m, "2"); // 10,50: exactly what is left
            tecla(m, Qt::Key_F5);
        });
        tecla(w, Qt::Key_F9);
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(pagamentos(controle), "1:1.00 1:10.50"); // never merged with the cash row
    EXPECT_EQ(venda("VEN_TROCO", controle).asCurrency(), Currency());
}

// F4 opens the discount by percentage; within the store's limit it needs nobody, beyond it a
// supervisor, and a refused supervisor leaves the total as it was.
TEST_F(FinalizaVendaTeclado, DiscountWithinTheLimitAppliesAndBeyondItNeedsASupervisor)
{
    criarUsuarios();
    RegistrarVerificadorSupervisor();
    definirConfig("CFG_BALDESCTO", "S");
    definirConfig("CFG_VALIDDESCTO", "10");
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->cancelarAutorizacao() // 20 %: refused
        .autorizar("ANA", "4826")   // 20 %: granted
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [this](QWidget *w) {
        EXPECT_EQ(w->focusWidget(), campo(w, "edCodigo")); // no method proposed: a code is awaited
        aoAbrirModal("frmDesconto", [](QWidget *d) {
            digitar(d, "5");
            tecla(d, Qt::Key_Return);
        });
        tecla(w, Qt::Key_F4);
        EXPECT_EQ(rotulo(w, "lbFDescto"), "R$ 0,57"); // 5 % of 11,50 in the printer's truncation
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 10,93");
        EXPECT_EQ(campo(w, "ccyValor")->text(), "10,93"); // the new total to pay
        EXPECT_TRUE(prompter->perguntas.empty());
        aoAbrirModal("frmDesconto", [](QWidget *d) {
            QLineEdit *ed = d->findChild<QLineEdit *>("edDesconto");
            ed->selectAll();
            tecla(d, Qt::Key_Backspace);
            tecla(d, Qt::Key_Return); // an empty field switches to a percentage
            digitar(d, "20");
            tecla(d, Qt::Key_Return); // the supervisor refuses: the dialog stays
            EXPECT_TRUE(d->isVisible());
            tecla(d, Qt::Key_Return); // granted
        });
        tecla(w, Qt::Key_F4);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 8,75"); // and 20 % of 10,93
        pagar(w, "1");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_VLRDESCTO", controle).asCurrency(), Currency::fromRaw(27500));
    EXPECT_EQ(pagamentos(controle), "1:8.75");
}

// The keypad's * rounds the total up to the next whole amount as a donation, after asking. Paid in
// cash, the donation is a non-fiscal receipt under the store's donation totaliser, whose number
// the sale keeps with the beneficiary; a receipt the printer cannot give is given up when the
// operator says so, and the cash reports then leave it out. Each case on a printer of its own.
struct CasoDoacao
{
    bool totalizador;   // the printer has the store's donation totaliser
    bool cancelaDoacao; // expected: the donation was given up
};

class DoacaoTeclado : public FinalizaVendaTeclado, public ::testing::WithParamInterface<CasoDoacao>
{
};

TEST_P(DoacaoTeclado, RoundingUpMakesTheDifferenceADonationWithItsReceipt)
{
    const CasoDoacao c = GetParam();
    definirConfig("CFG_PROGDOACAO", "1");
    definirConfig("CFG_PROGDOACAOCNPJENTIDADE", "11.222.333/0001-81");
    definirConfig("CFG_PROGDOACAOTOTALIZADOR", "DOACAO");
    definirConfig("CFG_PROGDOACAOMSGCONFIRM", "Arredondar <vlr_total> para <vlr_total_com_doacao>, doando <vlr_doacao>?");
    if (c.totalizador) {
        ASSERT_TRUE(Untecf::RegistrarTotalizadorNaoFiscal(2, QStringLiteral("DOACAO")));
    }
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Arredondar 11,50 para 12,00, doando 0,50?")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    if (c.cancelaDoacao)
        prompter->responder(false, "Houve falha na impressão do comprovante de doação. Deseja confirmar a doação mesmo assim?");
    Untecf::RegistrarImpressaoFiscal();
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        tecla(w, Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 12,00");
        EXPECT_EQ(rotulo(w, "lblValorDoacao"), "R$ 0,50");
        tecla(w, Qt::Key_Asterisk, Qt::KeypadModifier); // a whole total: the key does nothing more
        pagar(w, "1");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(venda("VEN_VLRDOACAO", controle).asCurrency(), Currency::fromRaw(5000));
    EXPECT_EQ(pagamentos(controle), "1:12.00");
    EXPECT_EQ(ler("SELECT D.DOC_DOCUMENTO FROM VENDA V JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = V.LOJ_CODIGO "
                  "AND D.DOC_CODIGO = V.DOC_CODIGO_CNPJDOACAO WHERE V.VEN_CONTROLE = :V",
                  {{"V", controle}})
                  .asString(),
              "11.222.333/0001-81");
    EXPECT_EQ(venda("COALESCE(VEN_DOACAOCANCELADA, 'N')", controle).asString(), c.cancelaDoacao ? "S" : "N");
    EXPECT_EQ(venda("VEN_COODOCDOACAO", controle).asString().trimmed().toInt() > venda("VEN_COO", controle).asString().toInt(),
              !c.cancelaDoacao);
    EXPECT_EQ(bobina().contains(QStringLiteral("Doacao ao Instituto Arredondar")), !c.cancelaDoacao) << bobina().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Doacao, DoacaoTeclado,
                         ::testing::Values(CasoDoacao{true, false}, CasoDoacao{false, true}),
                         [](const ::testing::TestParamInfo<CasoDoacao> &i) {
                             return i.param.totalizador ? std::string("TheDonationTotaliserTakesIt") : std::string("WithoutTheTotaliserItIsGivenUp");
                         });

// The store asks for the rounding as the screen opens: offered once, and the total due is rounded.
TEST_F(FinalizaVendaTeclado, AutomaticRoundingIsOfferedOnceAsTheScreenOpens)
{
    definirConfig("CFG_PROGDOACAO", "1");
    definirConfig("CFG_PROGDOACAOAUTOMATICO", "S");
    definirConfig("CFG_PROGDOACAOMSGCONFIRM", "Arredondar <vlr_total> para <vlr_total_com_doacao>, doando <vlr_doacao>?");
    definirConfig("CFG_PROGDOACAOTOTALIZADOR", "DOACAO");
    definirConfig("CFG_FINAPADRAO", "0"); // no default method: nothing else fills the value field
    ASSERT_TRUE(Untecf::RegistrarTotalizadorNaoFiscal(2, QStringLiteral("DOACAO")));
    Untecf::RegistrarImpressaoFiscal();
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Arredondar 11,50 para 12,00, doando 0,50?")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 12,00");
        EXPECT_EQ(rotulo(w, "lblValorDoacao"), "R$ 0,50");
        ASSERT_TRUE(campo(w, "edCodigo")->hasFocus());
        EXPECT_EQ(campo(w, "ccyValor")->text(), "12,00"); // the rounded remainder, as after the rounding key
        pagar(w, "1");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(venda("VEN_VLRDOACAO", controle).asCurrency(), Currency::fromRaw(5000));
    EXPECT_EQ(venda("COALESCE(VEN_DOACAOCANCELADA, 'N')", controle).asString(), "N");
}

// The printer refuses the coupon's closing: the sale is cancelled in the database with no
// payment left, and the journal keeps the open coupon for the next start, which cancels it.
TEST_F(FinalizaVendaTeclado, ACouponThePrinterRefusesToCloseCancelsTheSaleCleanly)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!")
        .responder(false, "Impressora não responde, tentar imprimir novamente?")
        .esperarMensagem("Cupom Cancelado. Lance-o novamente.");
    permitirImpressoraDesligada();
    pagarComImpressoraDesligada();
    EXPECT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "C");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", controle}}).asInteger(), 0);
    ASSERT_TRUE(md->ExisteControleOperacao());
    simular("ligada", "1");
    ASSERT_TRUE(cupomAberto());
    prompter->limpar();
    ASSERT_TRUE(Untfuncoes::TratarQuedaSistema(md->dCAI_DATA, md->iPDV_CODIGO, false));
    EXPECT_FALSE(cupomAberto());
    EXPECT_FALSE(md->ExisteControleOperacao());
}

// With a dedicated card client the coupon that would not close leaves the card's bound receipt
// open: it is closed and the operator is told to keep the coupon (or told nothing), never to
// launch the sale again.
TEST_F(FinalizaVendaTeclado, ACouponThatWillNotCloseUnderADedicatedCardClientTellsToKeepTheCoupon)
{
    struct Caso
    {
        const char *nome;
        const char *sitef, *dtef;
        const char *mensagem; // nullptr: nothing is said
    };
    const Caso casos[] = {
        {"SiTef client", "S", "N", "Transação não efetuada. Favor reter o cupom."},
        {"dedicated client", "N", "S", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_TEF", "S");
        md->bPDV_TEF = true;
        md->bTEF_DEDICADO = true;
        md->sTEF_SITEF = QString::fromLatin1(c.sitef);
        md->sTEF_DTEF = QString::fromLatin1(c.dtef);
        ASSERT_NO_FATAL_FAILURE(venderDeNovo(&c == casos));
        const int controle = bal->iVEN_CONTROLE;
        prompter->limpar();
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
            .esperarMensagem("Conta ok!")
            .responder(false, "Impressora não responde, tentar imprimir novamente?");
        permitirImpressoraDesligada()
            // the card clients are not wired in this program
            .permitirMensagem("A via reduzida do comprovante TEF ainda não está disponível neste terminal.")
            .permitirMensagem("A recuperação do cupom TEF (SiTef) ainda não está disponível neste terminal.")
            .permitirMensagem("A recuperação do cupom TEF (D-TEF) ainda não está disponível neste terminal.");
        if (c.mensagem)
            prompter->esperarMensagem(c.mensagem);
        pagarComImpressoraDesligada();
        EXPECT_TRUE(bal->FinalizarVenda("D"));
        EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "C");
        EXPECT_FALSE(prompter->textos().join('|').contains(QStringLiteral("Cupom Cancelado"))) << prompter->textos().join('|').toStdString();
        simular("ligada", "1");
        prompter->limpar();
        ASSERT_TRUE(Untfuncoes::TratarQuedaSistema(md->dCAI_DATA, md->iPDV_CODIGO, false));
        EXPECT_FALSE(cupomAberto());
        bal->InicializarVenda(QStringLiteral("D"));
    }
    md->bTEF_DEDICADO = md->bPDV_TEF = false;
    md->sTEF_SITEF = md->sTEF_DTEF = QString();
}

} // namespace

namespace {

using Apoio::botao;

TEST_F(FinalizaVendaTeclado, F6SendsTheRestToTheCustomersAccountAndClosesTheSale)
{
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("CLIENTE"), QStringLiteral("0"), QString()));
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    definirConfig("CFG_CTACLIENTE", "O"); // post-paid customer accounts: the transfer key is on
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 7, 'ANA SOUZA')");
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 907, 7, 'A')");
    executar("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCP_VALOR, VCP_CANCELADO) VALUES (1, 907, 1, 8.5, 'N')");
    // The customer chosen, the transfer is confirmed apart: refused once, then accepted.
    const QString pergunta = QStringLiteral("Confirma a transferência para a conta cliente?");
    prompter->responder(false, pergunta).responder(true, pergunta);
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        pagar(w, "1", "3"); // 3,00 in cash, 8,50 left
        const auto escolher = [] {
            aoAbrirModal("frmSelecionarCliente", [](QWidget *c) {
                auto *codigo = c->findChild<QLineEdit *>("edCodigo");
                codigo->setFocus();
                codigo->setText("7");
                tecla(c, Qt::Key_Return); // the customer checked: "&Confirmar [ENTER]" offered
                botao(c, "btnConfirmar")->click();
            });
        };
        escolher();
        tecla(w, Qt::Key_F6);
        EXPECT_TRUE(w->isVisible()); // refused: nothing sent, the screen waits for a code
        EXPECT_EQ(rotulo(w, "lbVlrTransfCtaCliente"), "R$ 0,00");
        EXPECT_EQ(w->focusWidget(), campo(w, "edCodigo"));
        escolher();
        tecla(w, Qt::Key_F6);
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(venda("VEN_VLRTRANSFCTACL", controle).asCurrency(), Currency::fromRaw(85000));
    const int conta = int(venda("VCL_CONTROLE", controle).asInteger());
    ASSERT_GT(conta, 0);
    EXPECT_EQ(ler("SELECT CLI_CODIGO || ':' || VCL_SITUACAO FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 AND VCL_CONTROLE = :C",
                  {{"C", conta}})
                  .asString(),
              "7:F");
    EXPECT_FALSE(cupomAberto());
}

TEST_F(FinalizaVendaTeclado, F8TiesAPaperInvoiceF10KeepsTheLoyaltyNumberEncipheredAndTheTitleShowsTheDaysFigures)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    md->bPDV_VDMANUAL = true;
    definirConfig("CFG_MANTELAESPECIFICA", "S");
    definirConfig("CFG_FIDELIDADETIPO", "1");
    definirConfig("CFG_EXIBIRTCTMVENDAS", "S"); // the day's figures in the title bar
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        EXPECT_TRUE(rotulo(w, "lblFat").startsWith("Fat.: ")) << rotulo(w, "lblFat").toStdString();
        EXPECT_TRUE(rotulo(w, "lblTC").startsWith("TC: ")) << rotulo(w, "lblTC").toStdString();
        aoAbrirModal("frmTouchManualDadosNota", [](QWidget *n) {
            n->findChild<QLineEdit *>("edtNroOrdem")->setText("4521");
            n->findChild<QLineEdit *>("edtSerie")->setText("D");
            botao(n, "btnBalcao")->click();
            botao(n, "btnConfirmar")->click();
        });
        tecla(w, Qt::Key_F8);
        aoAbrirModal("frmIdentificarCliente", [](QWidget *d) { // reduced to the Dotz number
            EXPECT_FALSE(d->findChild<QLineEdit *>("edNumero")->isVisible());
            d->findChild<QLineEdit *>("edDotz")->setText("1234567890123456");
            botao(d, "btConfirmar")->click();
        });
        tecla(w, Qt::Key_F10);
        pagar(w, "1", "20");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(ler("SELECT VMA_NUMERO || '/' || VMA_SERIE FROM VENDAMANUAL WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V",
                  {{"V", controle}})
                  .asString(),
              "4521/D");
    const QString dotz = venda("VEN_DOTZID", controle).asString();
    EXPECT_NE(dotz, "1234567890123456");
    EXPECT_EQ(Untfuncoes::Descriptografar(dotz, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)), "1234567890123456");
}

} // namespace

namespace {

// The keyboard screen hands a pager to the counter's customer, as the touch one does, and the
// additional information asked at closing reaches the production rows sent at each launch.
TEST_F(FinalizaVendaTeclado, ThePagerAndTheAdditionalInformationGoWithTheSale)
{
    definirConfig("CFG_BALIDENTIFICARPAGER", "S");
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "MESA");
    definirConfig("CFG_BALINFTIPO", "N");
    definirConfig("CFG_BALTRPPORLANCTO", "S");
    md->bPDV_PAGER = true;
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 3, 'S')");
    TmdBalcao::ganchos().EnviarTRPporLancto = [](int, bool, const QDateTime &) { return true; };
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    // The item's row on a production display, as its launch sent it.
    executar("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO) "
             "VALUES (1, 1, 1, 1, :D, :V, 1, 3)",
             {{"D", md->dCAI_DATA}, {"V", controle}});
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal([](QWidget *info) { // the number asked at closing
            digitar(info, "12");
            tecla(info, Qt::Key_Return);
        });
        aoAbrirModal("frmSelecionarPager", [](QWidget *p) {
            digitar(p, "3");
            tecla(p, Qt::Key_Return);
        });
        pagar(w, "1");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT PGE_CODIGO FROM VENDAPAGER WHERE VEN_CONTROLE = :V", {{"V", controle}}).asInteger(), 3);
    EXPECT_EQ(venda("VEN_INFADICIONAL", controle).asString(), "MESA 12");
    EXPECT_EQ(ler("SELECT TRP_INFADICIONAL FROM TRP WHERE VEN_CONTROLE = :V", {{"V", controle}}).asString(), "MESA 12");
    TmdBalcao::ganchos().EnviarTRPporLancto = nullptr;
}

// The additional information asked at closing goes to the counter's own information box, whatever
// its kind and with the store's "not empty" rule, never to the touch keyboards; what it returns
// follows the legend on the sale.
struct CasoInformacao
{
    const char *nome;
    const char *tipo, *naoNulo, *resposta;
    const char *pedido; // what the box was given
};

const CasoInformacao kCasosInformacao[] = {
    {"Text", "X", "S", "JOAO", "SENHA|X|1"},
    {"Number", "N", "N", "12", "SENHA|N|0"},
    {"OtherKind", "A", "S", "ab", "SENHA|A|1"},
};

class InformacaoTeclado : public FinalizaVendaTeclado, public ::testing::WithParamInterface<CasoInformacao>
{
};

TEST_P(InformacaoTeclado, IsAskedOnTheCountersInformationBox)
{
    const CasoInformacao &c = GetParam();
    for (const char *nome : {"frmTouchTecladoAlfa", "frmTouchTecladoNumerico"})
        aoAbrirModalSempre(QString::fromLatin1(nome), [](QWidget *) { return true; }, [](QWidget *w) {
            ADD_FAILURE() << "a touch keyboard opened: " << w->objectName().toStdString();
            w->close();
        });
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "SENHA");
    definirConfig("CFG_BALINFTIPO", c.tipo);
    definirConfig("CFG_BALINFNAONULO", c.naoNulo);
    QStringList pedidos;
    GanchosFechamento::instancia().InformacaoBalcaoTeclado = [&](const QString &legenda, const QString &tipo, bool naoNulo,
                                                                  QString &resposta) {
        pedidos << legenda + QLatin1Char('|') + tipo + QLatin1Char('|') + QString::number(naoNulo);
        resposta = QString::fromLatin1(c.resposta);
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) { pagar(w, "1"); });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pedidos, QStringList{QString::fromLatin1(c.pedido)});
    EXPECT_EQ(venda("VEN_INFADICIONAL", controle).asString(), QStringLiteral("SENHA ") + QString::fromLatin1(c.resposta));
}

INSTANTIATE_TEST_SUITE_P(Casos, InformacaoTeclado, ::testing::ValuesIn(kCasosInformacao),
                         [](const ::testing::TestParamInfo<CasoInformacao> &i) { return std::string(i.param.nome); });

// The consumer identified at the closing (the document asked at the payment) shows in the
// screen's customer panel as the sale now holds it, before the closing goes on.
TEST_F(FinalizaVendaTeclado, TheConsumerIdentifiedAtTheClosingShowsInTheCustomerPanel)
{
    definirConfig("CFG_MOMESOLIDOCUFISCCLI", "D");
    definirConfig("CFG_BALPEGARINF", "S");
    definirConfig("CFG_BALINFLEGENDA", "SENHA");
    // A sale on a terminal without the fiscal printer (whose model 2 asks the document itself).
    ASSERT_TRUE(lancar("1"));
    const int ecf = md->iECF;
    md->iECF = 0;
    QStringList painel; // the customer panel as the next step of the closing finds it
    GanchosFechamento::instancia().InformacaoBalcaoTeclado = [&painel](const QString &, const QString &, bool, QString &resposta) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmFinalizaVenda") && w->isVisible())
                painel << rotulo(w, "lblVEN_CPFCNPJ") << rotulo(w, "lblVEN_NOMECLI");
        resposta = QStringLiteral("1");
        return true;
    };
    prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *d) {
            campo(d, "edNumero")->setFocus();
            digitar(d, QStringLiteral("52998224725"));
            campo(d, "edNome")->setText(QStringLiteral("MARIA"));
            d->findChild<QPushButton *>(QStringLiteral("btConfirmar"))->click();
        });
        pagar(w, "1");
    });
    ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
    md->iECF = ecf;
    EXPECT_EQ(painel, (QStringList{"529.982.247-25", "MARIA"}));
}

// A counter order that still goes to production gets the day's order number; stores that call
// orders out of sequence scramble it, and rows already on the production displays take it too.
TEST_F(FinalizaVendaTeclado, TheOrderNumberIsScrambledWhenAskedAndReachesTheProductionRows)
{
    definirConfig("CFG_CTRLIMPRUNICOBALCAODELIVERY", "S");
    definirConfig("CFG_BALTRPPORLANCTO", "S");
    TmdBalcao::ganchos().EnviarTRPporLancto = [](int, bool, const QDateTime &) { return true; };
    struct Caso
    {
        const char *nome;
        bool aleatorio;
    };
    const Caso casos[] = {{"numbers in sequence", false}, {"scrambled numbers", true}};
    int anterior = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_BALCTRLALEATORIO", c.aleatorio ? "S" : "N");
        ASSERT_NO_FATAL_FAILURE(venderDeNovo(anterior == 0));
        const int controle = bal->iVEN_CONTROLE;
        executar("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO) "
                 "VALUES (1, :T, 1, 1, :D, :V, 1, 3)",
                 {{"T", controle}, {"D", md->dCAI_DATA}, {"V", controle}});
        prompter->responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Conta ok!");
        aoAbrirModal("frmFinalizaVenda", [](QWidget *w) { pagar(w, "1"); });
        ASSERT_TRUE(bal->FinalizarVenda("D")) << prompter->textos().join('|').toStdString();
        const int numero = ler("SELECT OIM_CONTROLE FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", controle}}).asInteger();
        if (c.aleatorio) {
            ASSERT_GT(anterior, 0);
            EXPECT_EQ(numero, Untfuncoes::Randomico(anterior + 1)); // the next number of the day, scrambled
        } else {
            EXPECT_GT(numero, 0);
        }
        EXPECT_EQ(ler("SELECT TRP_SENHA FROM TRP WHERE VEN_CONTROLE = :V", {{"V", controle}}).asInteger(), numero);
        anterior = numero;
        bal->InicializarVenda(QStringLiteral("D"));
    }
    TmdBalcao::ganchos().EnviarTRPporLancto = nullptr;
}

// The item discount's list of items: it has the focus first; on the keyboard dialog Space marks or
// unmarks an item and moves on, Enter goes to the entry field; on the touch dialog Enter marks or unmarks and moves on;
// the buttons that mark or unmark them all leave the focus in the list.
// Either way the marks shown are the items the reference value counts.
TEST_F(FinalizaVendaTeclado, TheItemDiscountListMarksWithItsKeysAndTheReferenceFollows)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("2"));
    const SelecaoItensDesconto itens(bal->vTotBruto);
    ASSERT_EQ(itens.itens().size(), 2u);
    auto referencia = [](Currency v) { return QStringLiteral("Vlr.Referência: ") + v.format(QStringLiteral("#########0.00")); };
    const Currency total = bal->vTotBruto, semPrimeiro = total - itens.itens()[0].SubTotal;
    struct Caso
    {
        const char *nome;
        bool touch;
        int teclaMarca;
        int linhaDepois; // the current row after the mark
    };
    const Caso casos[] = {{"frmDesctoItem", false, Qt::Key_Space, 1}, {"frmTouchDesctoItem", true, Qt::Key_Return, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool viu = false;
        aoAbrirModal(QString::fromLatin1(c.nome), [&](QWidget *d) {
            viu = true;
            auto *lista = d->findChild<QListWidget *>("lstItens");
            ASSERT_NE(lista, nullptr);
            ASSERT_EQ(lista->count(), 2);
            // Each row names the item's launch, product code, description, quantity and unit.
            for (int r = 0; r < 2; ++r) {
                const auto &i = itens.itens()[size_t(r)];
                const QString esperado = QString::number(i.VIT_NUMLANCTO) + QStringLiteral("  ") + QString::number(i.PRO_CODIGO)
                                         + QStringLiteral("  ") + i.ProdutoNivel + QStringLiteral("  ")
                                         + i.VIT_QTDE.format(QStringLiteral("0.###"))
                                         + (i.PRO_UNIDADE.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + i.PRO_UNIDADE.trimmed())
                                         + QStringLiteral(" x ");
                EXPECT_TRUE(lista->item(r)->text().startsWith(esperado)) << lista->item(r)->text().toStdString();
                EXPECT_FALSE(i.PRO_UNIDADE.trimmed().isEmpty()) << "the fixture's items carry their unit";
            }
            EXPECT_EQ(d->focusWidget(), lista);
            EXPECT_EQ(rotulo(d, "lbValorReferencia"), referencia(total));
            tecla(d, c.teclaMarca);
            EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
            EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
            EXPECT_EQ(lista->currentRow(), c.linhaDepois);
            EXPECT_EQ(rotulo(d, "lbValorReferencia"), referencia(semPrimeiro));
            if (!c.touch) {
                tecla(d, Qt::Key_Space); // the second item, and the list stays on it
                EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
                EXPECT_EQ(rotulo(d, "lbValorReferencia"), referencia(Currency()));
                tecla(d, Qt::Key_Space);
                EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
                tecla(d, Qt::Key_Return);
                EXPECT_EQ(d->focusWidget(), d->findChild<QLineEdit *>("edDesconto"));
            }
            // Marking or unmarking them all gives the list the focus again.
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("Desmarcar Todos")) {
                    d->findChild<QLineEdit *>("edDesconto")->setFocus();
                    b->click();
                    EXPECT_EQ(d->focusWidget(), lista);
                    EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
                }
            tecla(d, Qt::Key_Escape);
        });
        const EntradaDesconto e{.ValorReferencia = bal->vTotBruto, .ValorTotal = bal->vTotBruto};
        const std::optional<Currency> r = c.touch ? TfrmTouchDesctoItem::ExibirForm(e) : TfrmDesctoItem::ExibirForm(e);
        EXPECT_TRUE(viu);
        EXPECT_FALSE(r.has_value());
    }
}

} // namespace
