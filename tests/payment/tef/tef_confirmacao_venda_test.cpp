// The closing's card hook on each card client (the file exchange, the dedicated library and the
// SiTef library, each against its stand-in): the receipts print, then the sale is stored, and only
// then is the card confirmed. A receipt that does not print or a sale the store refuses leaves the
// card undone; the card is confirmed exactly when the sale was stored.
#include "ModuloTEF.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "payment/tef/ImpressaoTef.h"
#include "sale/finalize/GanchosFechamento.h"
#include "payment/tef/Unttef.h"
#include "shell/RegistroTEF.h"
#include "support/ScriptedInterfaceTef.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include <gtest/gtest.h>

namespace {

enum class Cliente
{
    Arquivo,
    Dedicado,
    SiTef,
};

// The terminal's receipt printer (report 90) straight to a file: `porta` names it; a file in a
// folder that does not exist cannot be opened, as a printer that does not answer.
void impressoraComprovante(TestDatabase &db, TMDCore &md, const QString &porta)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                               "'CFG_GERENCIADORIMPRESSAO', 'N') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    ASSERT_TRUE(MDSettings(md).CarregarConfigGeral());
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                               "IMP_AEXPANDIDO, IMP_DEXPANDIDO, IMP_AJUSTBOB, IMP_CMDGUILHOTINA, IMP_GAVETA, IMP_VERIFICACAO, "
                               "IMP_PAUSAIMPRESSAO, IMP_WINDOWS) VALUES (1, 9, 'Teste', 'S', 2, '27,33,32', '27,33,0', 2, "
                               "'29,86,1', '27,112,0,25,250', 0, 'S', 'N') MATCHING (LOJ_CODIGO, IMP_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) "
                               "VALUES (1, 1, 9, :P) MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
                {{"P", QStringLiteral("file:") + porta}});
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) "
                               "VALUES (1, 90, 'TEF', '', 'N') MATCHING (LOJ_CODIGO, REL_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) "
                               "VALUES (1, 90, 1, 9) MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"));
}

// One client's stand-in on the test's folder, the terminal set to use it; `livro` reads the state
// of every transaction it took (NSU -> state).
class Suplente
{
public:
    Suplente(Cliente cliente, const QString &pasta, TMDCore &md) : m_cliente(cliente), m_pasta(pasta)
    {
        TMDIdentity &id = MDIdentity(md);
        switch (cliente) {
        case Cliente::Arquivo: {
            QDir().mkpath(pasta + QStringLiteral("/req"));
            QDir().mkpath(pasta + QStringLiteral("/resp"));
            QFile ini(pasta + QStringLiteral("/gp-sim.ini"));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("modo=aprovar\nreter=\n");
            ini.close();
            m_gp.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-tef-gp-sim")),
                       {pasta + QStringLiteral("/req"), pasta + QStringLiteral("/resp"), pasta + QStringLiteral("/gp-sim.ini")});
            EXPECT_TRUE(m_gp.waitForStarted(5000));
            id.sTEF_REQ = pasta + QStringLiteral("/req/");
            id.sTEF_RESP = pasta + QStringLiteral("/resp/");
            break;
        }
        case Cliente::Dedicado: {
            QDir().mkpath(pasta + QStringLiteral("/cupons"));
            qputenv("MENDRO_DTEF_DIR", pasta.toLocal8Bit());
            QFile ini(pasta + QStringLiteral("/dtef-sim.ini"));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nterminal=1\nespera_ms=0\n");
            id.sTEF_GP = QStringLiteral("N");
            id.sTEF_DTEF = QStringLiteral("S");
            id.sTEF_DTEFCUPOM = pasta + QStringLiteral("/cupons/");
            break;
        }
        case Cliente::SiTef: {
            QDir().mkpath(pasta);
            qputenv("MENDRO_SITEF_DIR", pasta.toLocal8Bit());
            qputenv("MENDRO_SYSTEM_DIR", pasta.toLocal8Bit());
            QFile ini(pasta + QStringLiteral("/sitef-sim.ini"));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nespera=2\n");
            id.sTEF_GP = QStringLiteral("N");
            id.sTEF_SITEF = QStringLiteral("S");
            id.sTEF_CODIGOLOJA = QStringLiteral("0");
            id.sPDV_TEFPORTAPINPAD = QStringLiteral("COM3");
            id.sUSU_NOME = QStringLiteral("GERENTE");
            break;
        }
        }
    }
    ~Suplente()
    {
        if (m_cliente == Cliente::Arquivo) {
            m_gp.kill();
            m_gp.waitForFinished(5000);
        }
        qunsetenv("MENDRO_DTEF_DIR");
        qunsetenv("MENDRO_SITEF_DIR");
        qunsetenv("MENDRO_SYSTEM_DIR");
    }
    QString livro(const QString &nsu) const
    {
        return LivroSimulador(m_pasta + (m_cliente == Cliente::Arquivo ? QStringLiteral("/gp-sim.json") : QStringLiteral("/livro.json")))
            .value(nsu);
    }

private:
    Cliente m_cliente;
    QString m_pasta;
    QProcess m_gp;
};

} // namespace

TEST(CartaoDaVenda, ConfirmedExactlyWhenTheSaleWasStoredAfterItsReceiptsPrinted)
{
    struct Caso
    {
        const char *nome;
        bool imprime; // the receipt printer answers
        bool gravada; // the store takes the sale
    };
    const Caso casos[] = {
        {"receipt fails", false, true},
        {"store refused", true, false},
        {"all fine", true, true},
    };
    const struct
    {
        const char *nome;
        Cliente cliente;
        const char *opcao; // the payment option the operator picks on the client's dialog
    } clientes[] = {
        {"file client", Cliente::Arquivo, ""},
        {"dedicated", Cliente::Dedicado, "A VISTA"},
        {"SiTef", Cliente::SiTef, "A Vista"},
    };
    // One store and one stand-in per client (the SiTef client lives on across sales), a sale per case.
    for (const auto &cli : clientes) {
        TestDatabase db;
        ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
        TMDIdentity &id = MDIdentity(m.md());
        id.iTEF_NUMVIAS = 1;
        // A terminal issuing NFC-e: the receipts go to its receipt printer.
        id.gb_NFCSAT = true;
        id.gb_PDVTrabNotaFiscCons = true;
        Suplente suplente(cli.cliente, db.dir() + QStringLiteral("/cliente"), m.md());
        Shell::RegistrarTEF(); // before the scripted dialog, which takes the place of the screen it installs
        ScriptedInterfaceTef dialogo;
        int controle = 0;
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(cli.nome) + ", " + c.nome);
            const QString saida = db.dir() + QStringLiteral("/comprovante%1.txt").arg(++controle);
            // a printer whose file lies in a folder that does not exist does not answer
            ASSERT_NO_FATAL_FAILURE(impressoraComprovante(db, m.md(), c.imprime ? saida : db.dir() + QStringLiteral("/sem-pasta/c.txt")));
            ScriptedPrompter prompter;
            prompter.permitirMensagem(QStringLiteral("Aguardando resposta do G.P. (TEF)"));
            prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA"));
            prompter.permitirMensagem(QString());
            if (!c.imprime)
                prompter.responder(false, cli.cliente == Cliente::Arquivo
                                              ? QStringLiteral("Impressora não responde, tentar imprimir novamente?")
                                              : QStringLiteral("Impressão do comprovante de TEF.\rImpressora desligada ou sem papel. "
                                                               "Tentar novamente?"));
            if (*cli.opcao)
                dialogo.escolher(QString::fromLatin1(cli.opcao));
            GanchosFechamento &g = GanchosFechamento::instancia();

            PedidoCartao pedido;
            pedido.FIN_CODIGO = 2;
            pedido.Valor = Currency(25);
            pedido.TEFOpera = QStringLiteral("CRT");
            pedido.TEF_REDE = QStringLiteral("P");
            pedido.VEN_CONTROLE = controle;
            RespostaCartao r;
            ASSERT_TRUE(g.TransacaoCartao(pedido, r)) << prompter.textos().join('|').toStdString();
            ASSERT_FALSE(r.NSU.isEmpty());
            ASSERT_EQ(suplente.livro(r.NSU), QStringLiteral("pendente"));
            const bool esperado = c.imprime && c.gravada;
            if (!esperado && cli.cliente == Cliente::Arquivo)
                prompter.esperarMensagemContendo(QStringLiteral("NSU: ") + r.NSU); // the program's notice of the undone card

            bool pedida = false;
            QString estadoAoGravar;
            const std::function<bool()> gravar = [&] {
                pedida = true;
                estadoAoGravar = suplente.livro(r.NSU);
                return c.gravada;
            };
            const bool confirmado = g.ImprimirConfirmarCartao(false, gravar);
            EXPECT_EQ(confirmado, esperado) << prompter.textos().join('|').toStdString();
            EXPECT_EQ(pedida, c.imprime) << "the sale is stored only once the receipts printed";
            if (pedida) {
                EXPECT_EQ(estadoAoGravar, QStringLiteral("pendente")) << "not confirmed before the sale was stored";
            }
            EXPECT_EQ(suplente.livro(r.NSU), esperado ? QStringLiteral("confirmada") : QStringLiteral("desfeita"));
            if (c.imprime) {
                EXPECT_TRUE(QFile(saida).size() > 0) << "the receipt printed before the store";
            }
        }
        GanchosFechamento::instancia() = GanchosFechamento();
    }
}

// A closing that closed no coupon on a terminal without NFC-e: the file client's receipt has no
// coupon to be bound to and prints on the receipt printer before the sale is stored and the card
// confirmed.
TEST(CartaoDaVenda, WithoutACouponTheFileClientsReceiptPrintsOnTheReceiptPrinter)
{
    TestDatabase db;
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    TMDIdentity &id = MDIdentity(m.md());
    id.iTEF_NUMVIAS = 1;
    id.gb_NFCSAT = false;
    id.gb_PDVTrabNotaFiscCons = false;
    id.iECF = 0;
    Suplente suplente(Cliente::Arquivo, db.dir() + QStringLiteral("/cliente"), m.md());
    Shell::RegistrarTEF();
    ScriptedInterfaceTef dialogo;
    const QString saida = db.dir() + QStringLiteral("/comprovante.txt");
    ASSERT_NO_FATAL_FAILURE(impressoraComprovante(db, m.md(), saida));
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Aguardando resposta do G.P. (TEF)"));
    prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA"));
    prompter.permitirMensagem(QString());
    GanchosFechamento &g = GanchosFechamento::instancia();
    PedidoCartao pedido;
    pedido.FIN_CODIGO = 2;
    pedido.Valor = Currency(25);
    pedido.TEFOpera = QStringLiteral("CRT");
    pedido.TEF_REDE = QStringLiteral("P");
    pedido.VEN_CONTROLE = 1;
    RespostaCartao r;
    ASSERT_TRUE(g.TransacaoCartao(pedido, r)) << prompter.textos().join('|').toStdString();
    bool impressoAoGravar = false;
    const bool confirmado = g.ImprimirConfirmarCartao(false, [&] {
        impressoAoGravar = QFile(saida).size() > 0;
        return true;
    });
    EXPECT_TRUE(confirmado) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(impressoAoGravar) << "the receipt printed before the store";
    EXPECT_EQ(suplente.livro(r.NSU), QStringLiteral("confirmada"));
    GanchosFechamento::instancia() = GanchosFechamento();
}

// An NFC-e terminal without a printer routed to the card slips (report 90) prints no slip with any
// card client: the cashier is told at the payment, before the card is charged, and the sale then
// goes through and is confirmed without a second notice; with the printer routed nothing is said.
TEST(CartaoDaVenda, WithoutASlipPrinterTheCashierIsToldAtThePaymentNotAfter)
{
    const QString aviso = Unttef::TextoSemImpressoraComprovante();
    const struct
    {
        const char *nome;
        Cliente cliente;
        const char *opcao;
    } clientes[] = {
        // The notice comes before the client is chosen.
        {"file client", Cliente::Arquivo, ""},
        {"dedicated", Cliente::Dedicado, "A VISTA"},
        {"SiTef", Cliente::SiTef, "A Vista"},
    };
    for (const auto &cli : clientes) {
        TestDatabase db;
        ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
        TMDIdentity &id = MDIdentity(m.md());
        id.iTEF_NUMVIAS = 1;
        id.gb_NFCSAT = true;
        id.gb_PDVTrabNotaFiscCons = true;
        Suplente suplente(cli.cliente, db.dir() + QStringLiteral("/cliente"), m.md());
        Shell::RegistrarTEF();
        ScriptedInterfaceTef dialogo;
        for (const bool roteada : {false, true}) {
            SCOPED_TRACE(std::string(cli.nome) + (roteada ? ", slip printer routed" : ", no slip printer"));
            if (roteada) {
                ASSERT_NO_FATAL_FAILURE(impressoraComprovante(db, m.md(), db.dir() + QStringLiteral("/comprovante.txt")));
            }
            ScriptedPrompter prompter;
            prompter.permitirMensagem(QStringLiteral("Aguardando resposta do G.P. (TEF)"));
            prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA"));
            prompter.permitirMensagem(QString());
            prompter.permitirMensagem(aviso);
            if (*cli.opcao)
                dialogo.escolher(QString::fromLatin1(cli.opcao));
            GanchosFechamento &g = GanchosFechamento::instancia();
            PedidoCartao pedido;
            pedido.FIN_CODIGO = 2;
            pedido.Valor = Currency(25);
            pedido.TEFOpera = QStringLiteral("CRT");
            pedido.TEF_REDE = QStringLiteral("P");
            pedido.VEN_CONTROLE = roteada ? 2 : 1;
            RespostaCartao r;
            ASSERT_TRUE(g.TransacaoCartao(pedido, r)) << prompter.textos().join('|').toStdString();
            const QStringList ditos = prompter.textos();
            EXPECT_EQ(ditos.count(aviso), roteada ? 0 : 1) << ditos.join('|').toStdString();
            if (!roteada) {
                ASSERT_FALSE(ditos.isEmpty());
                EXPECT_EQ(ditos.first(), aviso) << "told before the card client's own messages";
            }
            prompter.limpar();
            EXPECT_TRUE(g.ImprimirConfirmarCartao(false, [] { return true; })) << prompter.textos().join('|').toStdString();
            EXPECT_EQ(suplente.livro(r.NSU), QStringLiteral("confirmada"));
            for (const QString &t : prompter.textos())
                EXPECT_FALSE(t.startsWith(QStringLiteral("A última venda foi efetivada"))) << "no notice after the sale";
        }
        GanchosFechamento::instancia() = GanchosFechamento();
    }
}

// The SiTef client lives on from one sale to the next, but the operator dialog of a sale's screen
// goes with that screen: the next sale's card is asked on the dialog of its own screen, never on
// the one that is gone.
TEST(CartaoDaVenda, EachSiTefSaleAsksOnTheDialogOfItsOwnScreen)
{
    TestDatabase db;
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    TMDIdentity &id = MDIdentity(m.md());
    id.iTEF_NUMVIAS = 1;
    id.gb_NFCSAT = true;
    id.gb_PDVTrabNotaFiscCons = true;
    Suplente suplente(Cliente::SiTef, db.dir() + QStringLiteral("/cliente"), m.md());
    ASSERT_NO_FATAL_FAILURE(impressoraComprovante(db, m.md(), db.dir() + QStringLiteral("/comprovante.txt")));
    Shell::RegistrarTEF();
    GanchosFechamento &g = GanchosFechamento::instancia();
    for (int venda = 1; venda <= 2; ++venda) {
        SCOPED_TRACE(venda);
        // the sale screen's dialog, destroyed with the screen when the sale ends
        auto dialogo = std::make_unique<ScriptedInterfaceTef>();
        dialogo->escolher(QStringLiteral("A Vista"));
        ScriptedPrompter prompter;
        prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA"));
        prompter.permitirMensagem(QString());
        PedidoCartao pedido;
        pedido.FIN_CODIGO = 2;
        pedido.Valor = Currency(25);
        pedido.TEFOpera = QStringLiteral("CRT");
        pedido.TEF_REDE = QStringLiteral("P");
        pedido.VEN_CONTROLE = venda;
        RespostaCartao r;
        ASSERT_TRUE(g.TransacaoCartao(pedido, r)) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(dialogo->menus.size(), 1) << "the payment's menu on this sale's dialog";
        EXPECT_TRUE(g.ImprimirConfirmarCartao(false, [] { return true; })) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(suplente.livro(r.NSU), QStringLiteral("confirmada"));
        dialogo.reset();
    }
    GanchosFechamento::instancia() = GanchosFechamento();
}

// A fiscal printer whose first bound receipt does not open, so the receipts go again into a
// management report, and whose first closing fails there. With the printer back after a
// communication error (and not in TEF homologation mode) the system retries by itself and the
// report prints again; otherwise the card counts as printed: the operator is asked only about the
// bound receipt, never about the closing. Between the two copies of the report the spacing goes
// through the bound receipt's text.
TEST(CartaoDaVenda, AFailedReportClosingIsRetriedOnlyWhenTheSystemMayRetryByItself)
{
    const QString pergunta = QStringLiteral("Impressora não responde, tentar imprimir novamente?");
    struct Caso
    {
        const char *nome;
        bool restaurada;   // the printer answered again after a communication error
        bool homologacao;  // TEF homologation mode
        int relatorios;    // management reports opened
        int perguntas;     // retry questions the operator answers ("Sim")
    };
    const Caso casos[] = {
        {"printer back: retried by the system", true, false, 2, 0},
        {"printer not back: counts as printed", false, false, 1, 1},
        {"homologation: counts as printed", true, true, 1, 1},
    };
    const struct
    {
        const char *nome;
        Cliente cliente;
        const char *opcao;
    } clientes[] = {
        // The SiTef client lives on across the process with the dialog it was first given (by the
        // first test of this program), so it cannot be driven again here with a dialog of its own.
        {"dedicated", Cliente::Dedicado, "A VISTA"},
    };
    for (const auto &cli : clientes) {
        TestDatabase db;
        ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
        TMDIdentity &id = MDIdentity(m.md());
        id.iTEF_NUMVIAS = 2;
        id.iTEF_QTDELINHAESPACAMENTO = 1;
        id.gb_NFCSAT = false;
        id.gb_PDVTrabNotaFiscCons = false;
        Suplente suplente(cli.cliente, db.dir() + QStringLiteral("/cliente"), m.md());
        Shell::RegistrarTEF();
        ScriptedInterfaceTef dialogo;
        int controle = 0;
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(cli.nome) + ", " + c.nome);
            id.iECF = 0; // the charge itself reaches no printer
            id.bECFRestaurouErro = c.restaurada;
            MDConfigFiscal(m.md()).gb_SISTHMLGTEF = c.homologacao;
            ScriptedPrompter prompter;
            prompter.permitirMensagem(QStringLiteral("Aguardando resposta do G.P. (TEF)"));
            prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA"));
            prompter.permitirMensagem(QString());
            prompter.permitirMensagem(Unttef::TextoSemImpressoraComprovante()); // told at the charge, with no printer yet
            for (int k = 0; k < c.perguntas; ++k)
                prompter.responder(true, pergunta);
            dialogo.escolher(QString::fromLatin1(cli.opcao));
            GanchosFechamento &g = GanchosFechamento::instancia();
            PedidoCartao pedido;
            pedido.FIN_CODIGO = 2;
            pedido.Valor = Currency(25);
            pedido.TEFOpera = QStringLiteral("CRT");
            pedido.TEF_REDE = QStringLiteral("P");
            pedido.VEN_CONTROLE = ++controle;
            RespostaCartao r;
            ASSERT_TRUE(g.TransacaoCartao(pedido, r)) << prompter.textos().join('|').toStdString();

            // The printer: every call in order; in the report, which texts went through which operation.
            QStringList chamadas;
            int aberturasVinculado = 0, fechamentos = 0;
            ImpressaoTef::Impressora &imp = ImpressaoTef::Impressora::instancia();
            struct Restaurar
            {
                ~Restaurar() { ImpressaoTef::Impressora::instancia().restaurar(); }
            } restaurar;
            imp.abrirCupomNFV = [&](int, const QString &, const QString &, const QString &, const QString &, const QString &) {
                chamadas << QStringLiteral("abrir vinculado");
                return ++aberturasVinculado > 1;
            };
            imp.imprimirTextoNF = [&](int, const QString &t) {
                chamadas << QStringLiteral("vinculado:") + t;
                return true;
            };
            imp.abrirRelGerencial = [&](int) {
                chamadas << QStringLiteral("abrir relatório");
                return true;
            };
            imp.imprTextoRelGerencial = [&](int, const QString &t) {
                chamadas << QStringLiteral("relatório:") + t;
                return true;
            };
            imp.funcFecharCupomNFV = [&](int, const QString &) {
                chamadas << QStringLiteral("fechar");
                return ++fechamentos > 1;
            };
            imp.fecharCupomNFV = [&](int, const QString &) { chamadas << QStringLiteral("fechar sem resposta"); };
            imp.acionarGuilhotina = [&](int) { return true; };
            imp.quantidadeColunas = [](int) { return 48; };
            imp.numeroCupom = [](int, QString &coo) {
                coo = QStringLiteral("000123");
                return true;
            };
            imp.esperar = [](int) {};
            id.iECF = 2;

            const bool confirmado = g.ImprimirConfirmarCartao(false, [] { return true; });
            EXPECT_TRUE(confirmado) << chamadas.join('|').toStdString();
            EXPECT_EQ(suplente.livro(r.NSU), QStringLiteral("confirmada"));
            EXPECT_EQ(chamadas.count(QStringLiteral("abrir relatório")), c.relatorios) << chamadas.join('|').toStdString();
            EXPECT_EQ(prompter.perguntas.count(pergunta), c.perguntas);
            // In the report, the only texts of the bound receipt are the spacings between the copies.
            const QStringList relatorio = chamadas.mid(chamadas.indexOf(QStringLiteral("abrir relatório")));
            const QStringList vinculado = relatorio.filter(QRegularExpression(QStringLiteral("^vinculado:")));
            EXPECT_FALSE(vinculado.isEmpty()) << relatorio.join('|').toStdString();
            for (const QString &t : vinculado) {
                const QString texto = t.mid(QStringLiteral("vinculado:").size());
                EXPECT_TRUE(texto.trimmed().isEmpty() || texto.trimmed() == QStringLiteral(".")) << t.toStdString();
            }
        }
        GanchosFechamento::instancia() = GanchosFechamento();
    }
}
