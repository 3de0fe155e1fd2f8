// The SiTef client against the stand-in SiTef library (CliSiTef32I) and its command loop, on a
// real store database: the restrictions and codes the client sends, approval with its receipt
// parts, decline and cancellations, the confirmation of the coupon's pending transactions, and the
// start-up settling after a process killed at each step between the start and the confirmation.
#include "ModuloTEF.h"
#include "core/TMDIdentity.h"
#include "core/db/FbConnectionParams.h"
#include "payment/tef/Untsitef.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedInterfaceTef.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Holds the simulated library's folder for as long as the object lives. The tests declare it
// before the ModuloTEF and the client, so it is destroyed after them and the variables stay set
// while they work. The variables belong to the whole process: two live objects would overwrite
// each other's folder, and the first one destroyed would unset it for both.
class BibliotecaSiTef
{
public:
    explicit BibliotecaSiTef(const QString &pasta) : m_pasta(pasta)
    {
        QDir().mkpath(pasta);
        qputenv("MENDRO_SITEF_DIR", pasta.toLocal8Bit());
        qputenv("MENDRO_SYSTEM_DIR", pasta.toLocal8Bit()); // CliSiTef.ini goes there
        // The local QFile closes when the constructor ends, so the settings are on disk before a
        // client made afterwards can load the library.
        QFile ini(pasta + QStringLiteral("/sitef-sim.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nespera=2\n");
    }
    ~BibliotecaSiTef()
    {
        qunsetenv("MENDRO_SITEF_DIR");
        qunsetenv("MENDRO_SYSTEM_DIR");
    }
    void roteiro(const QString &linhas) { RoteiroSimulador(m_pasta + QStringLiteral("/roteiro.txt"), linhas); }
    // NSU -> state of every transaction the library took.
    QMap<QString, QString> livro() const { return LivroSimulador(m_pasta + QStringLiteral("/livro.json")); }
    QString pasta() const { return m_pasta; }

private:
    QString m_pasta;
};

// Switches the module's identity from the GP client to SiTef and fills in the store, pin pad port
// and user. Each test calls it before making a client. The port is followed to its destination:
// COM3 here must appear as Porta=COM3 in CliSiTef.ini.
void usarSiTef(TMDCore &md)
{
    MDIdentity(md).sTEF_GP = QStringLiteral("N");
    MDIdentity(md).sTEF_SITEF = QStringLiteral("S");
    MDIdentity(md).sTEF_CODIGOLOJA = QStringLiteral("0");
    MDIdentity(md).sPDV_TEFPORTAPINPAD = QStringLiteral("COM3");
    MDIdentity(md).sUSU_NOME = QStringLiteral("GERENTE");
}

// Joins the state letters of all stored transactions in TTR_ID order, without a separator. The
// inner query supplies the order. A comparison with one letter therefore also proves that there is
// exactly one row: two rows F and D would read "FD".
QString estadosSiTef(const TestDatabase &db)
{
    return db.ler(QStringLiteral("SELECT LIST(TTR_ESTADO, '') FROM (SELECT TTR_ESTADO FROM TEFTRANSACAO ORDER BY TTR_ID)")).asString();
}

// A fixed moment makes the coupon's stamps comparable: the client must turn it into the date
// 20261215 and the time 103015.
const QDateTime kMomento(QDate(2026, 12, 15), QTime(10, 30, 15));

} // namespace

TEST(TefSiTef, RestricoesCodigosETextosDaBiblioteca)
{
    // The four flags stand in the order of the arguments of Restricoes. Compared with the second
    // row, typed entry (digitado) drops 29 from the list, and an incomplete client drops 17, 18,
    // 27 and 28. With homologacao the list gives way to "0", or to the TipoTratamento text when
    // premia is also set.
    const struct
    {
        bool completo, homologacao, digitado, premia;
        const char *esperado;
    } casos[] = {
        {true, false, true, false, "[10;17;18;19;27;28;34;35;36;3031];"},
        {true, false, false, false, "[10;17;18;19;27;28;29;34;35;36;3031];"},
        {false, false, false, false, "[10;19;29;34;35;36;3031];"},
        {true, true, false, false, "0"},
        {true, true, false, true, "{TipoTratamento=4};"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TDadosSiTef::Restricoes(c.completo, c.homologacao, c.digitado, c.premia), QString::fromLatin1(c.esperado));
    // The terminal number is padded with zeros to six digits after the prefix, so 7 gives the
    // eight characters ME000007.
    EXPECT_EQ(TDadosSiTef::CodigoTerminal(7), QStringLiteral("ME000007"));
    EXPECT_EQ(TDadosSiTef::TextoErroConfigura(2), QStringLiteral("Código da loja inválido."));
    // Code 4 has no text of its own, so a caller must be ready for an empty message.
    EXPECT_EQ(TDadosSiTef::TextoErroConfigura(4), QString());
    EXPECT_EQ(TDadosSiTef::TextoErroIniciaFuncao(-2), QStringLiteral("Operação cancelada pelo operador."));
    EXPECT_EQ(TDadosSiTef::TextoErroIniciaFuncao(-99), QStringLiteral("Erros detectados internamente pela rotina."));
    // A positive code reads as a refusal by the authorizer, unlike the negative ones above, which
    // tell of a cancellation or an internal error.
    EXPECT_EQ(TDadosSiTef::TextoErroIniciaFuncao(5), QStringLiteral("Negada pelo autorizador."));
    // Each option is "code:text" closed by a semicolon. The last semicolon must not produce a
    // third, empty option, hence the exact size before o[1] is read.
    const QList<OpcaoMenuTef> o = Untsitef::OpcoesMenu(QStringLiteral("1:A Vista;2:Digitado;"));
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[1].CODIGO, 2);
    EXPECT_EQ(o[1].DESCRICAO, QStringLiteral("Digitado"));
}

// Follows one approval on both sides, the library's book and the TEFTRANSACAO table. After the
// start they show "pendente" and A; only after ConfirmarSiTef and FinalizarSiTef do they show
// "confirmada" and F.
TEST(TefSiTef, AprovadaFicaPendenteNoCupomAteAConfirmacao)
{
    TestDatabase db;
    BibliotecaSiTef lib(db.dir() + QStringLiteral("/sitef"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarSiTef(m.md());
    ScriptedPrompter prompter;
    ScriptedInterfaceTef dialogo;
    // The answers and the library's script are prepared beforehand because IniciarSiTefCompleto
    // runs the whole dialogue before it returns, leaving no point at which the test could step in.
    dialogo.escolher(QStringLiteral("A Vista"));
    lib.roteiro(QStringLiteral("APROVAR DESCONTO=100\n"));
    TDadosSiTef c(true, false, QStringLiteral("N"), 0, false);
    ASSERT_TRUE(c.VerificarDll());
    // the PIN pad's settings written for the library
    QFile ini(lib.pasta() + QStringLiteral("/CliSiTef.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(ini.readAll()).contains(QStringLiteral("Porta=COM3")));
    c.iVEN_CONTROLE = 11;
    RetornoSiTef r;
    // The amount goes in with a comma and is kept with a point. The steps below read r and the
    // stored transaction, so a failed start ends the test here.
    ASSERT_TRUE(c.IniciarSiTefCompleto(Untmd::trCartaoCredito, QStringLiteral("40,00"), QStringLiteral("123"), kMomento, false, 2, r));
    // The scripted dialog records each menu as its title and its options joined by bars, so this
    // checks both what was offered and that it was asked only once.
    EXPECT_EQ(dialogo.menus, QStringList{QStringLiteral("FORMA DE PAGAMENTO: A Vista|Parcelado")});
    EXPECT_EQ(dialogo.pinpad, (QStringList{QStringLiteral("INSIRA OU PASSE O CARTAO NA LEITORA"), QStringLiteral("DIGITE A SENHA")}));
    // The discount comes in cents: 100 is 1,00, and 40,00 less 1,00 leaves the 39.00 expected in
    // fValor below.
    EXPECT_EQ(r.Desconto, QStringLiteral("100"));
    EXPECT_EQ(r.Saque, QStringLiteral("000"));
    EXPECT_EQ(r.Administradora, QStringLiteral("00001"));
    ASSERT_EQ(c.aDadosTef.size(), 1u);
    EXPECT_EQ(c.aDadosTef[0].fValor, QStringLiteral("39.00"));
    EXPECT_EQ(c.Cupom, QStringLiteral("123"));
    EXPECT_EQ(c.DataCupom, QStringLiteral("20261215"));
    EXPECT_EQ(c.HorarioCupom, QStringLiteral("103015"));
    QStringList reduzida;
    // The reduced copy carries the customer's part only; the establishment's part must be left
    // out.
    ASSERT_TRUE(c.ViaReduzida(reduzida));
    EXPECT_TRUE(reduzida.join(QLatin1Char('\n')).contains(QStringLiteral("VIA CLIENTE")));
    EXPECT_FALSE(reduzida.join(QLatin1Char('\n')).contains(QStringLiteral("VIA ESTABELECIMENTO")));
    EXPECT_EQ(c.QtdeTransacoesPendentes(), 1);
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("pendente"));
    EXPECT_EQ(estadosSiTef(db), QStringLiteral("A"));
    EXPECT_TRUE(c.ImprimirSiTefNaoFiscal()); // no receipt printer here
    // Up to here the approval can still be undone. The confirmation comes after the receipt step,
    // and the book and the table are read again only once both calls have returned.
    ASSERT_TRUE(c.ConfirmarSiTef());
    EXPECT_TRUE(c.FinalizarSiTef());
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("confirmada"));
    EXPECT_EQ(estadosSiTef(db), QStringLiteral("F"));
}

// An administrative use at the menu makes its own client and ends it; the sale's client, made
// before, is the one found afterwards, and the card it left pending is settled through it.
TEST(TefSiTef, UsoAdministrativoDevolveOClienteDaVenda)
{
    TestDatabase db;
    BibliotecaSiTef lib(db.dir() + QStringLiteral("/sitef"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarSiTef(m.md());
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Última transação TEF não foi efetuada. Favor reter o cupom."));
    ScriptedInterfaceTef dialogo;
    dialogo.escolher(QStringLiteral("A Vista"));
    lib.roteiro(QStringLiteral("APROVAR\n"));
    TDadosSiTef venda(true, false, QStringLiteral("N"), 0, false);
    ASSERT_TRUE(venda.VerificarDll());
    venda.iVEN_CONTROLE = 11;
    RetornoSiTef r;
    ASSERT_TRUE(venda.IniciarSiTefCompleto(Untmd::trCartaoCredito, QStringLiteral("40,00"), QStringLiteral("123"), kMomento, false, 2, r));
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("pendente"));
    {
        // Constructing a client makes it the one DadosSiTef points to, and destroying it puts the
        // previous one back. This works like a stack, so clients must end in the reverse order of
        // their creation, as these nested blocks make them do.
        TDadosSiTef administrativo(true, false, QStringLiteral("N"), 0, false);
        EXPECT_EQ(DadosSiTef, &administrativo);
        {
            // a look-up nested in it (the PIN pad's customer identification)
            TDadosSiTef consulta(true, false, QStringLiteral("N"), 0, false);
            EXPECT_EQ(DadosSiTef, &consulta);
        }
        EXPECT_EQ(DadosSiTef, &administrativo);
    }
    EXPECT_EQ(DadosSiTef, &venda);
    // the sale was never stored: the pending card is undone, on the sale's own client
    EXPECT_TRUE(Untsitef::AcertarPendentesSiTef(m.md()));
    // No VENDA row exists for control number 11, so settling takes the card as one without a sale
    // and undoes it.
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("desfeita"));
    EXPECT_EQ(DadosSiTef, &venda);
}

// Each case ends the payment at a different moment: refused by the script, at the menu, at the pin
// pad, or at the number of instalments. The outcome must be the same: a false return, no
// transaction in memory, an empty library book and one row in state D.
TEST(TefSiTef, RecusaECancelamentosNadaDeixamPendente)
{
    struct Caso
    {
        const char *nome;
        // Prepares both the dialog's answers and the library's script, since a case may need
        // either or both. An answer of nullopt stands for the operator cancelling that question.
        std::function<void(ScriptedInterfaceTef &, BibliotecaSiTef &)> roteiro;
        const char *mensagem;   // shown on the dialog ("" none)
        bool cobrou;            // the library took a transaction (then undone)
    };
    const Caso casos[] = {
        {"recusada", [](ScriptedInterfaceTef &d, BibliotecaSiTef &b) { d.escolher(QStringLiteral("A Vista")); b.roteiro(QStringLiteral("NEGAR\n")); },
         "TRANSACAO NEGADA", false},
        {"menu cancelado", [](ScriptedInterfaceTef &d, BibliotecaSiTef &) { d.escolher(std::nullopt); }, "", false},
        {"cancelada no pin pad", [](ScriptedInterfaceTef &d, BibliotecaSiTef &) { d.cancelarPinPad(); }, "", false},
        {"parcelas canceladas", [](ScriptedInterfaceTef &d, BibliotecaSiTef &) { d.escolher(QStringLiteral("Parcelado")).digitar(std::nullopt); },
         "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database and library folder for each case keep the row and the book of one case
        // out of the checks of the next.
        TestDatabase db;
        BibliotecaSiTef lib(db.dir() + QStringLiteral("/sitef"));
        ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
        usarSiTef(m.md());
        ScriptedPrompter prompter;
        ScriptedInterfaceTef dialogo;
        c.roteiro(dialogo, lib);
        TDadosSiTef cli(true, false, QStringLiteral("N"), 0, false);
        RetornoSiTef r;
        EXPECT_FALSE(cli.IniciarSiTefCompleto(Untmd::trCartaoCredito, QStringLiteral("25,00"), QStringLiteral("9"), kMomento, false, 2, r));
        // The first character of an empty text is zero, so cases without a message skip this
        // check.
        if (*c.mensagem) {
            EXPECT_TRUE(dialogo.contem(QString::fromLatin1(c.mensagem))) << dialogo.mensagens.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_TRUE(cli.aDadosTef.empty());
        EXPECT_TRUE(lib.livro().isEmpty());
        // Even a payment cancelled at the first menu leaves its row, closed as D, so that a later
        // settling finds nothing open.
        EXPECT_EQ(estadosSiTef(db), QStringLiteral("D"));
    }
    // a card kind the client cannot start
    TestDatabase db;
    BibliotecaSiTef lib(db.dir() + QStringLiteral("/sitef"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarSiTef(m.md());
    ScriptedPrompter prompter;
    prompter.esperarMensagem(QStringLiteral("Finalizador sem \"Tipo de Cartão\" definido para transação TEF."));
    ScriptedInterfaceTef dialogo;
    TDadosSiTef cli(true, false, QStringLiteral("N"), 0, false);
    RetornoSiTef r;
    // Cash is not a card kind, so the start must be refused with the message expected above.
    EXPECT_FALSE(cli.IniciarSiTefCompleto(Untmd::trDinheiro, QStringLiteral("25,00"), QStringLiteral("9"), kMomento, false, 2, r));
}

// ---- Killed between the start and the confirmation, across processes.

namespace {

// These variables carry the phase, the database folder and the kill point from the parent test to
// the child process.
const char *const kFaseS = "MENDRO_QUEDA_SITEF_FASE";
const char *const kBancoS = "MENDRO_QUEDA_SITEF_DIR";
const char *const kPontoS = "MENDRO_QUEDA_SITEF_PONTO";

// The body of the child process, which works on the parent's database and library folder. In the
// phase "pagar" it pays and is killed at the chosen point; in any other phase it acts as the next
// start of the program and settles what was left.
class FilhoQuedaSiTef : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString dir = qEnvironmentVariable(kBancoS);
        FbConnectionParams banco;
        banco.database = dir + QStringLiteral("/Mendro.fdb");
        ScriptedPrompter prompter;
        ScriptedInterfaceTef dialogo;
        BibliotecaSiTef lib(dir + QStringLiteral("/sitef"));
        ModuloTEF modulo(banco, dir + QStringLiteral("/tef"));
        usarSiTef(modulo.md());
        if (qEnvironmentVariable(kFaseS) == QLatin1String("pagar")) {
            dialogo.escolher(QStringLiteral("A Vista"));
            // The kill point is set before the client exists, so that even the earliest step of
            // the payment can be hit.
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoS));
            TDadosSiTef c(true, false, QStringLiteral("N"), 0, false);
            c.iVEN_CONTROLE = 11;
            RetornoSiTef r;
            // The early points end the process inside this call. For the later ones it must
            // succeed, so that the confirmation is reached.
            ASSERT_TRUE(c.IniciarSiTefCompleto(Untmd::trCartaoCredito, QStringLiteral("40,00"), QStringLiteral("77"), kMomento, false, 2, r));
            (void)c.ConfirmarSiTef();
            (void)c.FinalizarSiTef();
        } else {
            // told when a card was undone (the parent checks which cases)
            prompter.permitirMensagem(QStringLiteral("Última transação TEF não foi efetuada. Favor reter o cupom."));
            EXPECT_TRUE(Untsitef::AcertarPendentesSiTef(modulo.md()));
            // Standard output is the child's way of telling the parent that the warning was shown;
            // the parent looks for this mark in the captured text.
            if (prompter.contem(QStringLiteral("Favor reter o cupom")))
                std::printf("AVISO-RETER-CUPOM\n");
        }
    }
};

// Initialising this constant registers the child test at program start, without a TEST macro. The
// parent then asks for it by the name FilhoQuedaSiTef.Executar.
const bool registradoSiTef = QuedaProcesso::registrarFilho<FilhoQuedaSiTef>(kFaseS, "FilhoQuedaSiTef", __FILE__, __LINE__);

} // namespace

TEST(QuedaSiTef, CartaoNuncaCobradoDuasVezesNemSemVenda)
{
    struct Caso
    {
        const char *ponto;
        bool vendaGravada;
        const char *esperado;   // the transaction at the library after the next start ("" none taken)
    };
    // The point sitef.aprovada appears twice, with and without a stored sale. The kill is the
    // same, so only the VENDA row decides between "confirmada" and "desfeita".
    const Caso casos[] = {
        {"sitef.inicio", false, ""},
        {"sitef.resposta", false, "desfeita"},
        {"sitef.aprovada", false, "desfeita"},
        {"sitef.aprovada", true, "confirmada"},
        {"sitef.confirmacao", true, "confirmada"},
        {"sitef.confirmada", true, "confirmada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + (c.vendaGravada ? " venda gravada" : ""));
        TestDatabase db;
        BibliotecaSiTef lib(db.dir() + QStringLiteral("/sitef"));
        auto filho = [&](const char *fase, const char *ponto) {
            return QuedaProcesso::executar(QStringLiteral("FilhoQuedaSiTef.Executar"), db.dir(),
                                           {{QString::fromLatin1(kFaseS), QString::fromLatin1(fase)},
                                            {QString::fromLatin1(kBancoS), db.dir()},
                                            {QString::fromLatin1(kPontoS), QString::fromLatin1(ponto)}});
        };
        const QuedaProcesso::Resultado pagar = filho("pagar", c.ponto);
        // If the kill point were never reached, the payment would simply finish and the case would
        // prove nothing, so the death itself is required.
        ASSERT_TRUE(pagar.morreu) << pagar.saida.toStdString();
        // The sale is stored between the two child processes. Its VEN_CONTROLE 11 equals the
        // iVEN_CONTROLE given to the client, which lets the settling match the card to it.
        if (c.vendaGravada)
            db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) "
                                       "VALUES (1, '2026-12-15', 11, 1, 'F')"));
        const QuedaProcesso::Resultado rec = filho("recuperar", "");
        ASSERT_FALSE(rec.morreu);
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        // The warning follows the missing sale, not the library's book: it is also expected for
        // sitef.inicio, where the library took nothing.
        EXPECT_EQ(rec.saida.contains("AVISO-RETER-CUPOM"), !c.vendaGravada) << "the operator keeps the coupon of an undone card"
            << rec.saida.toStdString();
        const QMap<QString, QString> livro = lib.livro();
        if (QString::fromLatin1(c.esperado).isEmpty()) {
            EXPECT_TRUE(livro.isEmpty());
        } else {
            // Exactly one entry shows that the recovery did not start a second charge.
            ASSERT_EQ(livro.size(), 1);
            EXPECT_EQ(livro.first(), QString::fromLatin1(c.esperado));
        }
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFTRANSACAO WHERE TTR_ESTADO NOT IN ('F', 'D')")).asInteger(), 0);
        // Another start must find nothing left to settle: the book has to stay as the first
        // recovery left it.
        const QuedaProcesso::Resultado outra = filho("recuperar", "");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(lib.livro(), livro);
    }
}

// On the receipt printer each part of a SiTef receipt is a job of its own, its "<FINAL_VIA>" line
// never printed: a sale's receipts end each part with N empty lines before the cut, a single
// receipt of the administrative menu with N + 1.
TEST(TefSiTef, OnTheReceiptPrinterASingleReceiptLeavesOneEmptyLineMoreThanASalesReceipt)
{
    TestDatabase db;
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarSiTef(m.md());
    MDIdentity(m.md()).iTEF_NUMVIAS = 1;
    MDIdentity(m.md()).iTEF_QTDELINHAESPACAMENTO = 3;
    const QString saida = db.dir() + QStringLiteral("/comprovante.txt");
    ImpressaoDireta(db, m.md());
    ImpressoraComprovante(db, saida);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QString());
    // Two parts, each closed by its own mark, with an empty line between them. That line must not
    // be counted among the spacing before a cut.
    const QString recibo = QStringLiteral("VIA CLIENTE\nVALOR 40,00\n<FINAL_VIA>\n\nVIA ESTABELECIMENTO\nVALOR 40,00\n<FINAL_VIA>\n");
    // The empty lines between each part's last line and its cut, part by part.
    const auto brancasAntesDoCorte = [&saida] {
        QFile f(saida);
        const QString impresso = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        f.close();
        // The file is removed after reading, so the next call measures only what was printed
        // since.
        QFile::remove(saida);
        EXPECT_FALSE(impresso.contains(QStringLiteral("FINAL_VIA")));
        QList<int> r;
        QStringList partes = impresso.split(QStringLiteral("\x1dV\x01"));
        // Two cuts split the text into three pieces, and the last one holds no receipt part. If
        // nothing was printed, the single piece is dropped and the empty result fails the
        // comparison.
        partes.removeLast(); // after the last cut
        for (QString p : partes) {
            p.remove(QLatin1Char('\r'));
            // Each line written starts on a new line: the line ends after the last text are the
            // empty lines written.
            QStringList linhas = p.split(QLatin1Char('\n'));
            int n = 0;
            // With three empty lines a part ends in "VALOR 40,00" and three line ends, which split
            // into the text and three empty pieces, so n becomes 3.
            while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) {
                linhas.removeLast();
                ++n;
            }
            EXPECT_TRUE(!linhas.isEmpty() && linhas.last().contains(QStringLiteral("VALOR 40,00"))) << impresso.toStdString();
            r << n;
        }
        return r;
    };

    ScriptedInterfaceTef dialogo;
    TDadosSiTef c(true, false, QStringLiteral("N"), 0, false);
    // The approved transaction is built by hand, because printing needs only aDadosTef and no
    // payment has to run.
    Untmd::TDados d;
    d.fNSU = "000123";
    d.fValor = QStringLiteral("40.00");
    d.ViasTef = recibo;
    c.aDadosTef.push_back(d);
    EXPECT_TRUE(c.ImprimirSiTefNaoFiscal());
    EXPECT_EQ(brancasAntesDoCorte(), (QList<int>{3, 3})) << "a sale's receipt: N";

    // Takes the text directly instead of reading aDadosTef. With N set to 3, each part must now
    // end in four empty lines.
    EXPECT_TRUE(c.ImprimirNaoFiscal(recibo));
    EXPECT_EQ(brancasAntesDoCorte(), (QList<int>{4, 4})) << "a single receipt: N + 1";
}
