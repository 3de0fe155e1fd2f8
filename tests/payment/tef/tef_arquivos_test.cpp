// The file-exchange card client against the stand-in card management program (a process of its
// own watching the exchange folders), on a real store database: the request lines, the receipt
// text, approval, decline, partial approval, an absent program, the confirmation after the coupon
// and the start-up recovery after a process killed between the approval and the confirmation.
#include "ModuloTEF.h"
#include "core/TMDIdentity.h"
#include "core/db/FbConnectionParams.h"
#include "core/settings/TMDSettings.h"
#include "core/journal/OperacaoJournal.h"
#include "loyalty/LeituraDotz.h"
#include "payment/tef/Unttef.h"
#include "kit/MenuPrincipal.h"
#include "sale/finalize/GanchosFechamento.h"
#include "shell/RegistroTEF.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

// The stand-in program on a folder, killed with the test.
class Gerenciador
{
public:
    explicit Gerenciador(const QString &pasta, const QString &modo = QStringLiteral("aprovar")) : m_pasta(pasta)
    {
        QDir().mkpath(pasta + QStringLiteral("/req"));
        QDir().mkpath(pasta + QStringLiteral("/resp"));
        definirModo(modo);
        m_p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-tef-gp-sim")),
                  {pasta + QStringLiteral("/req"), pasta + QStringLiteral("/resp"), pasta + QStringLiteral("/gp-sim.ini")});
        EXPECT_TRUE(m_p.waitForStarted(5000));
    }
    ~Gerenciador()
    {
        m_p.kill();
        m_p.waitForFinished(5000);
    }
    // `reter`: the step the program stops at until told otherwise (see the stand-in's README).
    void definirModo(const QString &modo, const QString &reter = {}) { definirModoEm(m_pasta, modo, reter); }
    static void definirModoEm(const QString &pasta, const QString &modo, const QString &reter = {})
    {
        // Written whole at once: the running card program never reads half of it.
        QSaveFile f(pasta + QStringLiteral("/gp-sim.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("modo=%1\nreter=%2\n").arg(modo, reter).toUtf8());
        ASSERT_TRUE(f.commit());
    }
    // NSU -> state of every transaction the program took.
    QMap<QString, QString> livro() const
    {
        QMap<QString, QString> m;
        QFile f(m_pasta + QStringLiteral("/gp-sim.json"));
        if (f.open(QIODevice::ReadOnly))
            for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array())
                m.insert(v.toObject().value(QStringLiteral("nsu")).toString(), v.toObject().value(QStringLiteral("estado")).toString());
        return m;
    }

private:
    QString m_pasta;
    QProcess m_p;
};

// The management program's waiting box while it is asked whether it is active.
const QString kAguardaGP = QStringLiteral("Aguardando resposta do G.P. (TEF)");

int contar(const TestDatabase &db, const QString &where)
{
    return int(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFOPERACAO WHERE ") + where).asInteger());
}

} // namespace

TEST(TefArquivos, RequisicaoEscreveValorECamposDaOperacaoGuardada)
{
    Unttef::tDadosTEF s;
    s.TEF_002 = QStringLiteral(" 000124");
    s.TEF_010 = QStringLiteral(" REDE DEMO");
    s.TEF_012 = QStringLiteral(" 100001");
    s.TEF_027 = QStringLiteral(" C100001");
    struct Caso
    {
        const char *op;
        Currency valor;
        bool dedicado;
        QStringList presentes;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"CRT", Currency::fromString(QStringLiteral("12,34")), false, {"000-000 = CRT", "003-000 = 1234", "004-000 = 0", "706-000 = 3"}, {"010-000"}},
        {"crt", Currency::fromString(QStringLiteral("0,05")), false, {"000-000 = CRT", "003-000 = 005"}, {}},
        {"CRT", Currency::fromString(QStringLiteral("12,34")), true, {"003-000 = 12,34"}, {"701-000", "706-000"}},
        {"CNF", Currency(), false, {"000-000 = CNF", "002-000 = 000124", "010-000 = REDE DEMO", "012-000 = 100001", "027-000 = C100001"},
         {"003-000", "701-000"}},
        {"DOT", Currency(), false, {"000-000 = PROPRIET", "400-006 = 0"}, {"003-000"}},
        {"ATV", Currency(), false, {"000-000 = ATV", "001-000 = 77"}, {"701-000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.op) + (c.dedicado ? " dedicado" : ""));
        const QStringList r = Unttef::MontarRequisicao(QString::fromLatin1(c.op), 77, c.valor, QString(), s, c.dedicado);
        EXPECT_EQ(r.last(), QStringLiteral("999-999 = 0"));
        for (const QString &l : c.presentes)
            EXPECT_TRUE(r.contains(l)) << l.toStdString() << " in " << r.join(QLatin1Char('|')).toStdString();
        for (const QString &campo : c.ausentes)
            for (const QString &l : r)
                EXPECT_FALSE(l.startsWith(campo)) << l.toStdString();
    }
}

TEST(TefArquivos, ComprovanteMontaViasPelasSecoesDaResposta)
{
    auto linhas = [](const char *cont, const char *pref, int n, const char *texto) {
        QStringList l{QStringLiteral("%1 = %2").arg(QString::fromLatin1(cont)).arg(n)};
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("%1-%2 = \"%3 %4\"").arg(QString::fromLatin1(pref)).arg(i, 3, 10, QLatin1Char('0')).arg(QString::fromLatin1(texto)).arg(i);
        return l;
    };
    const QString marca = QStringLiteral("<fim_primeira_via>");
    {
        // only 028: the receipt lines, printed as many times as the settings say
        int vias = 0;
        const QStringList t = Unttef::MontarComprovante(linhas("028-000", "029", 30, "REC"), false, 2, vias);
        EXPECT_EQ(t.size(), 30);
        EXPECT_EQ(t.first(), QStringLiteral("REC 1"));
        EXPECT_EQ(vias, 2);
    }
    {
        // reduced copy already printed: the establishment's lines after the marker, once
        int vias = 0;
        const QStringList t = Unttef::MontarComprovante(linhas("710-000", "711", 3, "RED") + linhas("714-000", "715", 20, "EST"), true, 2, vias);
        EXPECT_EQ(vias, 1);
        ASSERT_EQ(t.indexOf(marca), 3);
        EXPECT_EQ(t.size() - t.indexOf(marca) - 1, 20);
    }
    {
        // sections 2 and 3: the customer copy, the marker, the establishment copy
        int vias = 0;
        const QStringList t = Unttef::MontarComprovante(linhas("712-000", "713", 25, "CLI") + linhas("714-000", "715", 25, "EST"), false, 2, vias);
        EXPECT_EQ(vias, 1);
        EXPECT_EQ(t.size(), 51);
        EXPECT_EQ(t.indexOf(marca), 25);
        EXPECT_EQ(t.last(), QStringLiteral("EST 25"));
    }
    {
        // an empty or unreadable count is no line
        int vias = 0;
        EXPECT_TRUE(Unttef::MontarComprovante({QStringLiteral("028-000 = x")}, false, 2, vias).isEmpty());
    }
}

// Approval, decline and partial approval through the program; the approved transaction stays
// open until confirmed, and the confirmation closes it at the program and in the table.
TEST(TefArquivos, TransacaoAprovadaFicaAbertaAteAConfirmacao)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);

    Unttef::RetornoTEF r;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency::fromString(QStringLiteral("23,50")), 7, 2, QStringLiteral("P"), r));
    // The program is asked whether it is active first, under its waiting box; the charge has none.
    EXPECT_EQ(prompter.textos().filter(QStringLiteral("Aguardando resposta")),
              QStringList{QStringLiteral("Aguardando resposta do G.P. (TEF)")});
    EXPECT_TRUE(r.Comprovante);
    EXPECT_EQ(r.Valor, Currency::fromString(QStringLiteral("23,50")));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S' AND TEF_IMPRIMIR = 'S' AND VEN_CONTROLE = 7 AND FIN_CODIGO = 2")), 1);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
    const QString nsu = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("pendente"));
    QString rede;
    EXPECT_TRUE(Unttef::FuTEFTransacaoPendente(rede));
    EXPECT_EQ(rede, QStringLiteral("P"));

    ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'N' AND VEN_CONTROLE = 7")), 1);
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("confirmada"));
    EXPECT_FALSE(Unttef::FuTEFTransacaoPendente(rede));
    // nothing left open: nothing is sent
    EXPECT_FALSE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));

    // declined: false, the program's message, nothing stored
    gp.definirModo(QStringLiteral("recusar"));
    prompter.esperarMensagem(QStringLiteral("TRANSACAO NEGADA"));
    Unttef::RetornoTEF recusa;
    EXPECT_FALSE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(10), 8, 2, QStringLiteral("P"), recusa));
    EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 8")), 0);

    // partial approval: the amount comes back as approved
    gp.definirModo(QStringLiteral("parcial"));
    Unttef::RetornoTEF parcial;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(30), 9, 2, QStringLiteral("P"), parcial));
    EXPECT_EQ(parcial.Valor, Currency(15));
    // a new transaction while that one is open undoes it first: one open operation at a time
    gp.definirModo(QStringLiteral("aprovar"));
    prompter.esperarMensagemContendo(QStringLiteral("NSU: ") + Unttef::Campo(parcial.Resposta, QStringLiteral("012-000")).trimmed());
    Unttef::RetornoTEF outra;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(12), 10, 2, QStringLiteral("P"), outra));
    EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 9")), 0);
    EXPECT_EQ(gp.livro().value(Unttef::Campo(parcial.Resposta, QStringLiteral("012-000")).trimmed()), QStringLiteral("desfeita"));
    // undone by the caller: the row goes and the program undoes it
    prompter.esperarMensagem(QStringLiteral("Rede: REDE DEMO\rNSU: ") + Unttef::Campo(outra.Resposta, QStringLiteral("012-000")).trimmed()
                             + QStringLiteral("\rValor: 12,00\r"));
    ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN")));
    EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 10")), 0);
    EXPECT_EQ(gp.livro().value(Unttef::Campo(outra.Resposta, QStringLiteral("012-000")).trimmed()), QStringLiteral("desfeita"));
}

// The payment's card client: a partial approval is kept open at the amount approved (never undone
// behind the operator's back), and a second card for the same sale, which would undo it, is
// refused without reaching the program; another sale's card goes through.
TEST(TefArquivos, APartialApprovalIsKeptAndASecondCardOfItsSaleIsRefused)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta, QStringLiteral("parcial"));
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    // This terminal has no printer for the slips: told at each card transaction started.
    prompter.permitirMensagem(Unttef::TextoSemImpressoraComprovante());
    Shell::RegistrarTEF();
    GanchosFechamento &g = GanchosFechamento::instancia();
    ASSERT_TRUE(bool(g.TransacaoCartao));

    PedidoCartao pedido;
    pedido.FIN_CODIGO = 2;
    pedido.Valor = Currency(30);
    pedido.TEFOpera = QStringLiteral("CRT");
    pedido.TEF_REDE = QStringLiteral("P");
    pedido.VEN_CONTROLE = 9;
    RespostaCartao r;
    ASSERT_TRUE(g.TransacaoCartao(pedido, r)) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(r.ValorAprovado, Currency(15));
    EXPECT_EQ(gp.livro().value(r.NSU), QStringLiteral("pendente"));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S' AND VEN_CONTROLE = 9 AND TEF_000 = 'CRT'")), 1);

    gp.definirModo(QStringLiteral("aprovar"));
    const int antes = gp.livro().size();
    prompter.esperarMensagem(QStringLiteral("Esta venda já tem um pagamento em cartão aprovado. Pague o restante com outra forma de "
                                            "pagamento."));
    RespostaCartao segunda;
    pedido.Valor = Currency(15);
    EXPECT_FALSE(g.TransacaoCartao(pedido, segunda));
    EXPECT_EQ(gp.livro().size(), antes) << "the program was not asked";
    EXPECT_EQ(gp.livro().value(r.NSU), QStringLiteral("pendente")) << "the first card stands";

    RespostaCartao outra;
    pedido.VEN_CONTROLE = 10;
    prompter.esperarMensagemContendo(QStringLiteral("NSU: ") + r.NSU); // the program keeps one open: the earlier goes
    ASSERT_TRUE(g.TransacaoCartao(pedido, outra)) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(outra.ValorAprovado, Currency());
    GanchosFechamento::instancia() = GanchosFechamento();
}

// A terminal that issues NFC-e prints the card receipt on its receipt printer (report 90): every
// copy the settings ask for, each followed by the spacing and the cut, and confirms the card only
// then; without that printer nothing is printed nor confirmed.
TEST(TefArquivos, OnTheReceiptPrinterTheCardIsConfirmedOnlyAfterItsCopiesPrinted)
{
    struct Caso
    {
        const char *nome;
        bool impressora;
        int vias;
        bool resultado;
        int copias;
    };
    const Caso casos[] = {
        {"two copies", true, 2, true, 2},
        {"one copy", true, 1, true, 1},
        {"no receipt printer", false, 2, false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/tef");
        Gerenciador gp(pasta);
        ModuloTEF m(db.loja(), pasta);
        MDIdentity(m.md()).iTEF_NUMVIAS = c.vias;
        MDIdentity(m.md()).iTEF_QTDELINHAESPACAMENTO = 3;
        const QString saida = db.dir() + QStringLiteral("/comprovante.txt");
        ImpressaoDireta(db, m.md());
        if (c.impressora)
            ImpressoraComprovante(db, saida);
        ScriptedPrompter prompter;
        prompter.permitirMensagem(kAguardaGP);
        prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA")); // the program's words while the receipt prints
        prompter.permitirMensagem(QString());
        Unttef::RetornoTEF r;
        ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(25), 7, 2, QStringLiteral("P"), r));
        const QString nsu = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
        EXPECT_EQ(Unttef::TemImpressoraComprovante(), c.impressora);

        EXPECT_EQ(Unttef::FuTEFImprimirNaoFiscal(r.Resposta, false), c.resultado) << prompter.textos().join('|').toStdString();
        QFile f(saida);
        const QString impresso = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        EXPECT_EQ(impresso.count(QStringLiteral("NSU: ") + nsu), c.copias) << impresso.toStdString();
        EXPECT_EQ(impresso.count(QStringLiteral("\x1dV\x01")), c.copias) << "each copy is cut";
        EXPECT_FALSE(impresso.contains(QLatin1Char('"'))) << "the answer's quotes are not printed";
        EXPECT_EQ(gp.livro().value(nsu), c.resultado ? QStringLiteral("confirmada") : QStringLiteral("pendente"));
        EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 7 AND TEF_ABERTA = 'S'")), c.resultado ? 0 : 1);
        if (c.resultado) {
            const auto caixa = std::find_if(prompter.mensagens.begin(), prompter.mensagens.end(),
                                            [](const PromptMessage &pm) { return pm.texto == QStringLiteral("TRANSACAO APROVADA"); });
            ASSERT_NE(caixa, prompter.mensagens.end());
            EXPECT_EQ(caixa->titulo, QStringLiteral("ATENÇÃO, Processando..."));
            EXPECT_FALSE(caixa->modal);
        }
    }
}

// The dedicated mode (a SiTef client behind the same files): each answer with receipt lines keeps
// a copy its receipt is printed from; a confirmation the client does not take is kept and sent
// again before the next request, never lost and never blocking the one after it.
TEST(TefArquivos, DedicadoGuardaCopiaDoComprovanteEReenviaConfirmacaoNaoRecebida)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    ModuloTEF m(db.loja(), pasta);
    MDIdentity(m.md()).bTEF_DEDICADO = true;
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    prompter.permitirMensagem(QStringLiteral("Aguardando resposta do SiTef"));
    prompter.permitirMensagem(QString());

    Unttef::RetornoTEF r;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency::fromString(QStringLiteral("12,34")), 7, 2, QStringLiteral("P"), r))
        << prompter.textos().join('|').toStdString();
    EXPECT_EQ(r.Valor, Currency::fromString(QStringLiteral("12,34"))) << "the amount went with its comma";
    const QString nsu = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TEF_ARQUIVO_COPIA FROM TEFOPERACAO WHERE VEN_CONTROLE = 7")).asString().trimmed(),
              QStringLiteral("INTPOS.C01"));
    ASSERT_TRUE(QFile::exists(Unttef::PastaTEMP() + QStringLiteral("INTPOS.C01")));
    int vias = 0;
    const QStringList texto = Unttef::MontarComprovante(r.Resposta, false, 2, vias, true);
    EXPECT_EQ(texto.size(), 5);
    EXPECT_EQ(vias, 2);

    // The client takes nothing: the confirmation is kept, the charge is closed on this side.
    gp.definirModo(QStringLiteral("sem_resposta"));
    ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF"))) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 7 AND TEF_000 = 'CRT' AND TEF_ABERTA = 'N'")), 1);
    EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CNF' AND TEF_ABERTA = 'S' AND TEF_IMPRIMIR = 'N'")), 1);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
    EXPECT_TRUE(QFile::exists(Unttef::PastaBackup() + QStringLiteral("INTPOS.001")));
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("pendente"));
    QString rede;
    EXPECT_FALSE(Unttef::FuTEFTransacaoPendente(rede)) << "a kept confirmation is no pending charge";

    // Still absent at the next sale: told, the sale's charge is not asked, the confirmation stays.
    prompter.esperarMensagem(QStringLiteral("Erro de Comunicação - Client SiTef. \rFavor Ativá-lo"));
    Unttef::RetornoTEF nada;
    EXPECT_FALSE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(20), 8, 2, QStringLiteral("P"), nada));
    EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 8")), 0);
    EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CNF' AND TEF_ABERTA = 'S'")), 1);

    // Back: the kept confirmation goes first, then the new charge.
    gp.definirModo(QStringLiteral("aprovar"));
    Unttef::RetornoTEF outra;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(20), 9, 2, QStringLiteral("P"), outra)) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("confirmada"));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CNF' AND TEF_ABERTA = 'S'")), 0);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TEF_ARQUIVO_COPIA FROM TEFOPERACAO WHERE VEN_CONTROLE = 9")).asString().trimmed(),
              QStringLiteral("INTPOS.C02")) << "the first copy is still there: the next free name";
    ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
    EXPECT_EQ(gp.livro().value(Unttef::Campo(outra.Resposta, QStringLiteral("012-000")).trimmed()), QStringLiteral("confirmada"));
}

// The dedicated mode at start: a card whose sale was stored is confirmed, and the operator is
// asked to reprint its receipt from the client.
TEST(TefArquivos, DedicatedStartConfirmsAStoredSalesCardAndAsksForItsReceiptAgain)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    ModuloTEF m(db.loja(), pasta);
    MDIdentity(m.md()).bTEF_DEDICADO = true;
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Aguardando resposta do SiTef"));
    prompter.permitirMensagem(QString());
    Unttef::RetornoTEF r;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(40), 7, 2, QStringLiteral("P"), r)) << prompter.textos().join('|').toStdString();
    const QString nsu = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
    db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) VALUES (1, '2026-12-15', 7, 1, 'F')"));

    prompter.esperarMensagem(QStringLiteral("Última trasação foi efetuada. Favor reimprimir o último cupom."));
    EXPECT_TRUE(Unttef::AcertarPendentesTEF(m.md())) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("confirmada"));
    EXPECT_EQ(contar(db, QStringLiteral("VEN_CONTROLE = 7 AND TEF_ABERTA = 'S'")), 0);
}

TEST(TefArquivos, GerenciadorAusenteRecusaSemGravarNada)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta, QStringLiteral("sem_resposta"));
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    prompter.esperarMensagem(QStringLiteral("Gerenciador Padrão não está ativo."));
    Unttef::RetornoTEF r;
    EXPECT_FALSE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(10), 5, 2, QStringLiteral("P"), r));
    EXPECT_EQ(contar(db, QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
    prompter.esperarMensagem(QStringLiteral("Operação TEF inválida."));
    EXPECT_FALSE(Unttef::FuTEF(QStringLiteral("XYZ"), Currency(), 0, 0, QStringLiteral("P"), r));
}

// An answer file far larger than any answer, even one naming the request, is not read: thrown away
// as an answer to another request, and the card program's real answer is the one taken. The card
// program is played by the test itself, answering each request as the files come.
TEST(TefArquivos, UmaRespostaGrandeDemaisNaoELida)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    QDir().mkpath(pasta + QStringLiteral("/req"));
    QDir().mkpath(pasta + QStringLiteral("/resp"));
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    const QDir req(pasta + QStringLiteral("/req")), resp(pasta + QStringLiteral("/resp"));
    const auto gravar = [](const QString &caminho, const QStringList &linhas) {
        QSaveFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()) > 0 && f.commit();
    };
    const auto resposta = [](const QString &id, const QString &nsu) {
        return QStringList{QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = ") + id, QStringLiteral("003-000 = 1000"),
                           QStringLiteral("009-000 = 0"), QStringLiteral("010-000 = REDE DEMO"), QStringLiteral("012-000 = ") + nsu,
                           QStringLiteral("028-000 = 1"), QStringLiteral("029-001 = \"NSU: %1\"").arg(nsu),
                           QStringLiteral("030-000 = TRANSACAO APROVADA")};
    };
    QString idCartao;
    bool grandeEnviada = false, respondida = false;
    QTimer gerenciador;
    QObject::connect(&gerenciador, &QTimer::timeout, [&] {
        QFile pedido(req.filePath(QStringLiteral("IntPos.001")));
        if (pedido.open(QIODevice::ReadOnly)) {
            const QStringList linhas = QString::fromLatin1(pedido.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            pedido.close();
            pedido.remove();
            const QString op = Unttef::Campo(linhas, QStringLiteral("000-000")).trimmed();
            const QString id = Unttef::Campo(linhas, QStringLiteral("001-000")).trimmed();
            EXPECT_TRUE(gravar(resp.filePath(QStringLiteral("IntPos.STS")), {QStringLiteral("000-000 = ") + op, QStringLiteral("001-000 = ") + id,
                                                                              QStringLiteral("999-999 = 0")}));
            if (op == QLatin1String("CRT")) {
                idCartao = id;
                QStringList grande = resposta(id, QStringLiteral("999999"));
                while (grande.join(QStringLiteral("\r\n")).size() < 300 * 1024)
                    grande << QStringLiteral("029-%1 = \"%2\"").arg(grande.size(), 3, 10, QLatin1Char('0')).arg(QString(40, QLatin1Char('#')));
                EXPECT_TRUE(gravar(resp.filePath(QStringLiteral("IntPos.001")), grande));
                grandeEnviada = true;
            }
        } else if (grandeEnviada && !respondida && !resp.exists(QStringLiteral("IntPos.001"))) {
            EXPECT_TRUE(gravar(resp.filePath(QStringLiteral("IntPos.001")), resposta(idCartao, QStringLiteral("100001"))));
            respondida = true;
        }
    });
    gerenciador.start(20);

    Unttef::RetornoTEF r;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(10), 5, 2, QStringLiteral("P"), r));
    gerenciador.stop();
    EXPECT_TRUE(grandeEnviada && respondida);
    EXPECT_EQ(Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed(), QStringLiteral("100001"));
    EXPECT_LT(r.Resposta.size(), 20);
    EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S' AND VEN_CONTROLE = 5")), 1);
}

TEST(TefArquivos, ADotzSwipeGivesTheCardNumberThroughTheCardLibrary)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    // The swipe of card 6367000000000012 under the installation's fixed string (see platform/dotz-sim).
    const QString fixa = QStringLiteral("314159265358979323846264338327950288419716939937");
    // Written whole at once: the card program never reads half a setting file.
    const auto swipe = [&](const char *dados) {
        QSaveFile f(pasta + QStringLiteral("/gp-sim.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("modo=aprovar\ncartao_dotz=\"") + dados + "\"\n");
        ASSERT_TRUE(f.commit());
    };
    // A reading that keeps giving refused data ends the test's swipes instead of asking forever.
    int todas = 0;
    const auto leitura = [&todas](QString &dados) {
        if (++todas > 6)
            return false;
        Unttef::RetornoTEF r;
        if (!Unttef::FuTEF(QStringLiteral("DOT"), Currency(), 9, 0, QStringLiteral("P"), r))
            return false;
        dados = r.DadosCartao;
        return true;
    };
    swipe(";9408592653589705=2912?");
    QString numero;
    ASSERT_TRUE(Untdotz::LerCartaoDotz(leitura, fixa, numero));
    EXPECT_EQ(numero, QStringLiteral("6367000000000012"));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S'")), 0); // a swipe leaves nothing to confirm
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);

    // A swipe the library refuses is read again; cancelled at the card program, no number.
    swipe(";9408592653589706=2912?");
    int leituras = 0;
    const auto seguidas = [&](QString &dados) {
        if (leituras++ == 1)
            gp.definirModo(QStringLiteral("recusar"));
        return leitura(dados);
    };
    prompter.esperarMensagem(QStringLiteral("Cartão inválido.")).esperarMensagem(QStringLiteral("OPERACAO CANCELADA"));
    EXPECT_FALSE(Untdotz::LerCartaoDotz(seguidas, fixa, numero));
    EXPECT_EQ(leituras, 2);
    EXPECT_EQ(numero, QString());
}

// A sale's card operations cancelled: a declined cancellation leaves the operation charged and
// free to be cancelled again; a done one is never asked twice; the sale is known to have TEF.
TEST(TefArquivos, CancelamentoDaVendaSoUmaVezERecusadoPodeRepetir)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    EXPECT_FALSE(Unttef::VendaFinalizadaComTEF(1, 11));
    Unttef::RetornoTEF r;
    ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(40), 11, 2, QStringLiteral("P"), r));
    ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
    const QString nsu = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
    EXPECT_TRUE(Unttef::VendaFinalizadaComTEF(1, 11));
    EXPECT_FALSE(Unttef::VendaFinalizadaComTEF(1, 12));

    prompter.esperarMensagem(QStringLiteral("Operação diferente CNC passada como parâmetro."));
    EXPECT_FALSE(Unttef::FuTEF_CNC(QStringLiteral("CRT"), 11));

    gp.definirModo(QStringLiteral("recusar"));
    prompter.esperarMensagem(QStringLiteral("CANCELAMENTO NAO EFETUADO"));
    EXPECT_FALSE(Unttef::FuTEF_CNC(QStringLiteral("CNC"), 11));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CRT' AND TEF_CANCELAMENTO IS NULL AND TEF_IDCNC IS NULL")), 1);
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("confirmada"));

    gp.definirModo(QStringLiteral("aprovar"));
    ASSERT_TRUE(Unttef::FuTEF_CNC(QStringLiteral("CNC"), 11));
    EXPECT_EQ(gp.livro().value(nsu), QStringLiteral("cancelada"));
    EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CRT' AND TEF_CANCELAMENTO = 'S'")), 1);
    EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CNC' AND TEF_ABERTA = 'N' AND TEF_IMPRIMIR = 'S'")), 1);
    // asked again: nothing goes to the program
    const int antes = contar(db, QStringLiteral("1 = 1"));
    EXPECT_TRUE(Unttef::FuTEF_CNC(QStringLiteral("CNC"), 11));
    EXPECT_EQ(contar(db, QStringLiteral("1 = 1")), antes);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
}

// ---- Killed between the approval and the confirmation, across processes.

namespace {

const char *const kFase = "MENDRO_QUEDA_TEF_FASE"; // pagar | recuperar
const char *const kBanco = "MENDRO_QUEDA_TEF_DIR";
const char *const kPonto = "MENDRO_QUEDA_TEF_PONTO";
// At the start, while it waits for the answer: "liberar" lets the held program answer; "prazo"
// lets it wait only a moment and never lets it answer.
const char *const kEspera = "MENDRO_QUEDA_TEF_ESPERA";

const QString kAguardandoResposta = QStringLiteral("Aguardando a resposta do Gerenciador Padrão à transação TEF interrompida...");

// A prompter that acts when the start shows it is waiting for the card program's answer.
class PrompterEspera : public ScriptedPrompter
{
public:
    std::function<void()> aoAguardar;
    void mensagem(const PromptMessage &m) override
    {
        if (m.exibir && m.texto == kAguardandoResposta && aoAguardar)
            aoAguardar();
        ScriptedPrompter::mensagem(m);
    }
};

class FilhoQuedaTef : public ::testing::Test
{
public:
    void TestBody() override
    {
        // the database copy lives in the parent's folder: attach to it there
        FbConnectionParams banco;
        const QString pasta = qEnvironmentVariable(kBanco) + QStringLiteral("/tef");
        banco.database = qEnvironmentVariable(kBanco) + QStringLiteral("/Mendro.fdb");
        PrompterEspera prompter;
        prompter.permitirMensagem(kAguardaGP);
        prompter.permitirMensagem(QStringLiteral("A última venda foi efetivada. Se necessário, faça reimpressão do comprovante do TEF "
                                                 "através do seu módulo Administrativo."));
        ModuloTEF modulo(banco, pasta);
        if (qEnvironmentVariable(kFase) == QLatin1String("pagar")) {
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
            Unttef::RetornoTEF r;
            EXPECT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(40), 11, 2, QStringLiteral("P"), r));
            // the coupon closed and the sale stored: the confirmation
            (void)Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF"));
        } else {
            prompter.permitirMensagem(QStringLiteral("Rede: REDE DEMO\rNSU: 100001\rValor: 40,00\r"));
            const QString espera = qEnvironmentVariable(kEspera);
            if (espera == QLatin1String("liberar")) {
                prompter.esperarMensagem(kAguardandoResposta);
                prompter.aoAguardar = [pasta] { Gerenciador::definirModoEm(pasta, QStringLiteral("aprovar")); };
            } else if (espera == QLatin1String("prazo")) {
                Unttef::DefinirPrazoRespostaRecuperacao(300);
                prompter.esperarMensagem(kAguardandoResposta);
                prompter.esperarMensagemContendo(QStringLiteral("O Gerenciador Padrão não respondeu à transação TEF interrompida"));
            }
            EXPECT_TRUE(Unttef::AcertarPendentesTEF(modulo.md()));
        }
    }
};

const bool registrado = [] {
    if (qEnvironmentVariableIsEmpty(kFase))
        return false;
    ::testing::RegisterTest("FilhoQuedaTef", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaTef * { return new FilhoQuedaTef; });
    return true;
}();

QuedaProcesso::Resultado filho(const TestDatabase &db, const char *fase, const char *ponto = "", const char *espera = "")
{
    return QuedaProcesso::executar(QStringLiteral("FilhoQuedaTef.Executar"), db.dir(),
                                   {{QString::fromLatin1(kFase), QString::fromLatin1(fase)},
                                    {QString::fromLatin1(kBanco), db.dir()},
                                    {QString::fromLatin1(kPonto), QString::fromLatin1(ponto)},
                                    {QString::fromLatin1(kEspera), QString::fromLatin1(espera)}});
}

// Waits for a file the program writes when it reaches a step (its acknowledgement IntPos.STS, its
// answer IntPos.001); false after a minute.
bool aguardarArquivo(const QString &caminho)
{
    QDeadlineTimer limite(60000);
    while (!QFile::exists(caminho)) {
        if (limite.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(QuedaTef, CartaoNuncaCobradoDuasVezesNemSemVenda)
{
    struct Caso
    {
        const char *ponto;
        bool vendaGravada;      // the sale was stored before the fall
        const char *reter;      // the card program held at this step while the program falls and starts
        const char *espera;     // what the start meets while it waits for the answer
        const char *esperado;   // the transaction's state at the program after the next start ("": none made)
    };
    // The card program is slow on purpose where it matters: held at a step until the test lets it
    // go, so each moment it may take or answer the request is met, whatever the machine's speed.
    const Caso casos[] = {
        // request sent, the program has not taken it: taken back, it can never be approved late
        {"tef.requisicao", false, "requisicao", "", ""},
        // request taken, its answer comes only while the start waits for it: undone
        {"tef.requisicao", false, "resposta", "liberar", "desfeita"},
        // request taken, no answer within the program's time: the operator is told, nothing charged
        {"tef.requisicao", false, "resposta", "prazo", ""},
        // request taken and answered before the start: undone
        {"tef.requisicao", false, "", "", "desfeita"},
        {"tef.resposta", false, "", "", "desfeita"},    // answer read, not yet stored
        {"tef.gravada", false, "", "", "desfeita"},     // approved and stored, the coupon never closed
        {"tef.gravada", true, "", "", "confirmada"},    // approved, the sale stored, not yet confirmed
        {"tef.confirmacao", true, "", "", "confirmada"}, // the confirmation taken, its end not recorded
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + (c.vendaGravada ? " venda gravada" : "") + " " + c.reter + " " + c.espera);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/tef");
        Gerenciador gp(pasta);
        gp.definirModo(QStringLiteral("aprovar"), QString::fromLatin1(c.reter));
        const QuedaProcesso::Resultado pagar = filho(db, "pagar", c.ponto);
        ASSERT_TRUE(pagar.morreu) << pagar.saida.toStdString();
        if (QByteArray(c.reter) == "requisicao") {
            EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/req/IntPos.001"))) << "the program took nothing";
        }
        if (QByteArray(c.reter) == "resposta") {
            ASSERT_TRUE(aguardarArquivo(pasta + QStringLiteral("/resp/IntPos.STS"))) << "the program never took the request";
        }
        if (QByteArray(c.ponto) == "tef.requisicao" && *c.reter == 0) {
            ASSERT_TRUE(aguardarArquivo(pasta + QStringLiteral("/resp/IntPos.001"))) << "the program never answered";
        }
        if (c.vendaGravada)
            db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) "
                                       "VALUES (1, '2026-12-15', 11, 1, 'F')"));
        const QuedaProcesso::Resultado rec = filho(db, "recuperar", "", c.espera);
        ASSERT_FALSE(rec.morreu);
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/req/IntPos.001"))) << "no request is left for the program to take";
        const QMap<QString, QString> livro = gp.livro();
        if (*c.esperado == 0) {
            EXPECT_TRUE(livro.isEmpty()) << QStringList(livro.values()).join(QLatin1Char(' ')).toStdString();
        } else {
            ASSERT_EQ(livro.size(), 1);
            EXPECT_EQ(livro.first(), QString::fromLatin1(c.esperado));
        }
        EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S'")), 0);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
        // a second start has nothing left to do, and the state stays
        const QuedaProcesso::Resultado outra = filho(db, "recuperar");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(gp.livro(), livro);
    }
}

// ---- A sale's card operations cancelled (CNC), killed on the way: never cancelled twice.

namespace {

const char *const kFaseCnc = "MENDRO_QUEDA_CNC_FASE"; // pagar | cancelar | recuperar
const char *const kBancoCnc = "MENDRO_QUEDA_CNC_DIR";
const char *const kPontoCnc = "MENDRO_QUEDA_CNC_PONTO";

class FilhoQuedaCnc : public ::testing::Test
{
public:
    void TestBody() override
    {
        FbConnectionParams banco;
        banco.database = qEnvironmentVariable(kBancoCnc) + QStringLiteral("/Mendro.fdb");
        ScriptedPrompter prompter;
        prompter.permitirMensagem(kAguardaGP);
        prompter.permitirMensagem(QStringLiteral("A transação TEF das vendas 11 foi cancelada, mas a venda não. Cancele a venda novamente."));
        prompter.permitirMensagem(QStringLiteral("A última venda foi efetivada. Se necessário, faça reimpressão do comprovante do TEF "
                                                 "através do seu módulo Administrativo."));
        ModuloTEF modulo(banco, qEnvironmentVariable(kBancoCnc) + QStringLiteral("/tef"));
        const QString fase = qEnvironmentVariable(kFaseCnc);
        if (fase == QLatin1String("pagar")) {
            Unttef::RetornoTEF r;
            ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(40), 11, 2, QStringLiteral("P"), r));
            ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
        } else if (fase == QLatin1String("cancelar")) {
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoCnc));
            EXPECT_TRUE(Unttef::FuTEF_CNC(QStringLiteral("CNC"), 11));
        } else {
            prompter.permitirMensagem(QStringLiteral("Rede: REDE DEMO\rNSU: 100001\r"));
            EXPECT_TRUE(Unttef::AcertarPendentesTEF(modulo.md()));
        }
    }
};

const bool registradoCnc = [] {
    if (qEnvironmentVariableIsEmpty(kFaseCnc))
        return false;
    ::testing::RegisterTest("FilhoQuedaCnc", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaCnc * { return new FilhoQuedaCnc; });
    return true;
}();

QuedaProcesso::Resultado filhoCnc(const TestDatabase &db, const char *fase, const char *ponto = "")
{
    return QuedaProcesso::executar(QStringLiteral("FilhoQuedaCnc.Executar"), db.dir(),
                                   {{QString::fromLatin1(kFaseCnc), QString::fromLatin1(fase)},
                                    {QString::fromLatin1(kBancoCnc), db.dir()},
                                    {QString::fromLatin1(kPontoCnc), QString::fromLatin1(ponto)}});
}

// How many cancellations the program was asked for, by NSU.
QMap<QString, int> cancelamentosPedidos(const QString &pasta)
{
    QMap<QString, int> m;
    QFile f(pasta + QStringLiteral("/gp-sim.json"));
    if (f.open(QIODevice::ReadOnly))
        for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array())
            m.insert(v.toObject().value(QStringLiteral("nsu")).toString(), v.toObject().value(QStringLiteral("cancelamentos")).toInt());
    return m;
}

} // namespace

TEST(QuedaTef, CancelamentoDaVendaNuncaCanceladoDuasVezes)
{
    struct Caso
    {
        const char *ponto;
        int pedidos;       // cancellations asked of the program in all, the retry after the start included
        bool tomada;       // the program took and answered the cancellation before the start
    };
    // Killed before the cancellation was confirmed, the start undoes it (the charge and the sale
    // stand together) and the retry asks once more; a cancellation the program never took is taken
    // back, so only the retry asks; killed once the program took the confirmation, the start
    // confirms it and the retry asks nothing.
    const Caso casos[] = {
        {"tef.requisicao", 1, false},
        {"tef.requisicao", 2, true},
        {"tef.resposta", 2, true},
        {"tef.gravada", 2, true},
        {"tef.cancelamento", 2, true},
        {"tef.confirmacao", 1, true},
        {"", 1, true}, // not killed: the retry finds it cancelled
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + (c.tomada ? "" : " not taken"));
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/tef");
        Gerenciador gp(pasta);
        const QuedaProcesso::Resultado pagar = filhoCnc(db, "pagar");
        ASSERT_EQ(pagar.codigo, 0) << pagar.saida.toStdString();
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) "
                                   "VALUES (1, '2026-12-15', 11, 1, 'F')"));
        // held until the start has run: the program takes the cancellation only when the test says so
        if (!c.tomada)
            gp.definirModo(QStringLiteral("aprovar"), QStringLiteral("requisicao"));
        const QuedaProcesso::Resultado cancelar = filhoCnc(db, "cancelar", c.ponto);
        ASSERT_EQ(cancelar.morreu, *c.ponto != 0) << cancelar.saida.toStdString();
        if (QByteArray(c.ponto) == "tef.requisicao" && c.tomada) {
            ASSERT_TRUE(aguardarArquivo(pasta + QStringLiteral("/resp/IntPos.001"))) << "the program never answered";
        }
        const QuedaProcesso::Resultado rec = filhoCnc(db, "recuperar");
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        gp.definirModo(QStringLiteral("aprovar"));
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
        EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S'")), 0);
        // the cancellation asked again: done, or found done
        const QuedaProcesso::Resultado outra = filhoCnc(db, "cancelar");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        const QMap<QString, QString> livro = gp.livro();
        ASSERT_EQ(livro.size(), 1);
        EXPECT_EQ(livro.first(), QStringLiteral("cancelada"));
        EXPECT_EQ(cancelamentosPedidos(pasta).first(), c.pedidos);
        EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CRT' AND TEF_CANCELAMENTO = 'S'")), 1);
    }
}

// ---- Dedicated mode: a confirmation kept for its resend, killed on the way: the charge is
// confirmed once, the next sale charged once, and nothing stays waiting.

namespace {

const char *const kFaseDed = "MENDRO_QUEDA_DED_FASE"; // confirmar | cobrar
const char *const kBancoDed = "MENDRO_QUEDA_DED_DIR";
const char *const kPontoDed = "MENDRO_QUEDA_DED_PONTO";

class FilhoQuedaDedicado : public ::testing::Test
{
public:
    void TestBody() override
    {
        FbConnectionParams banco;
        const QString dir = qEnvironmentVariable(kBancoDed);
        banco.database = dir + QStringLiteral("/Mendro.fdb");
        ScriptedPrompter prompter;
        prompter.permitirMensagem(kAguardaGP);
        prompter.permitirMensagem(QStringLiteral("Aguardando resposta do SiTef"));
        prompter.permitirMensagem(QString());
        ModuloTEF modulo(banco, dir + QStringLiteral("/tef"));
        MDIdentity(modulo.md()).bTEF_DEDICADO = true;
        // the client's answers, as the stand-in reads them at each request
        auto modo = [&dir](const char *m) {
            QFile f(dir + QStringLiteral("/tef/gp-sim.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("modo=") + m + '\n');
        };
        QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoDed));
        if (qEnvironmentVariable(kFaseDed) == QLatin1String("confirmar")) {
            modo("aprovar");
            Unttef::RetornoTEF r;
            ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(40), 11, 2, QStringLiteral("P"), r));
            modo("sem_resposta"); // the client stops before the confirmation
            EXPECT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
        } else {
            modo("aprovar");
            EXPECT_TRUE(Unttef::AcertarPendentesTEF(modulo.md())); // the program's start
            Unttef::RetornoTEF r;
            ASSERT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(25), 12, 2, QStringLiteral("P"), r));
            EXPECT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
        }
    }
};

const bool registradoDed = [] {
    if (qEnvironmentVariableIsEmpty(kFaseDed))
        return false;
    ::testing::RegisterTest("FilhoQuedaDedicado", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaDedicado * { return new FilhoQuedaDedicado; });
    return true;
}();

QuedaProcesso::Resultado filhoDed(const TestDatabase &db, const char *fase, const char *ponto = "")
{
    return QuedaProcesso::executar(QStringLiteral("FilhoQuedaDedicado.Executar"), db.dir(),
                                   {{QString::fromLatin1(kFaseDed), QString::fromLatin1(fase)},
                                    {QString::fromLatin1(kBancoDed), db.dir()},
                                    {QString::fromLatin1(kPontoDed), QString::fromLatin1(ponto)}});
}

} // namespace

TEST(QuedaTef, DedicadoConfirmacaoGuardadaReenviadaUmaSoVez)
{
    struct Caso
    {
        const char *fase;  // the phase killed
        const char *ponto; // where
    };
    const Caso casos[] = {
        {"confirmar", "tef.guardada"}, // the confirmation kept, its backup copy not yet written
        {"cobrar", "tef.reenvio"},     // the kept confirmation sent again, its acknowledgement not awaited
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fase) + " " + c.ponto);
        TestDatabase db;
        Gerenciador gp(db.dir() + QStringLiteral("/tef"));
        const bool mataConfirmar = QByteArray(c.fase) == "confirmar";
        const QuedaProcesso::Resultado confirmar = filhoDed(db, "confirmar", mataConfirmar ? c.ponto : "");
        ASSERT_EQ(confirmar.morreu, mataConfirmar) << confirmar.saida.toStdString();
        if (!mataConfirmar) {
            const QuedaProcesso::Resultado morto = filhoDed(db, "cobrar", c.ponto);
            ASSERT_TRUE(morto.morreu) << morto.saida.toStdString();
        }
        const QuedaProcesso::Resultado cobrar = filhoDed(db, "cobrar");
        ASSERT_FALSE(cobrar.morreu);
        ASSERT_EQ(cobrar.codigo, 0) << cobrar.saida.toStdString();
        // two charges, each once, both confirmed; nothing waits to be sent again
        const QMap<QString, QString> livro = gp.livro();
        EXPECT_EQ(livro.size(), 2);
        for (const QString &estado : livro)
            EXPECT_EQ(estado, QStringLiteral("confirmada"));
        EXPECT_EQ(contar(db, QStringLiteral("TEF_ABERTA = 'S'")), 0);
        EXPECT_EQ(contar(db, QStringLiteral("TEF_000 = 'CRT' AND VEN_CONTROLE = 12")), 1);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFINTENCAO")).asInteger(), 0);
    }
}

// Field 002-000 of a card charge: the coupon the printer opens next for a table sale or a tab card
// closed at once (the printer's own number on a Daruma MFD, "000001" on an NFC-e terminal), the
// sale's coupon or the printer's current one otherwise.
TEST(TefArquivos, ACardChargeCarriesTheCouponItWillBePrintedIn)
{
    struct Caso
    {
        const char *nome;
        int tipo;
        const char *coo;
        bool nfce, imediato, daruma;
        const char *impressora, *esperado;
    };
    const Caso casos[] = {
        {"table sale", 3, "", false, false, false, "123", "000124"},
        {"table sale, printer number unreadable", 3, "", false, false, false, "", "000001"},
        {"table sale on a Daruma MFD", 3, "", false, false, true, "000123", "000123"},
        {"table sale on NFC-e", 3, "", true, false, false, "", "000001"},
        {"tab card closed at once", 4, "77", false, true, false, "999", "001000"},
        {"tab card closed later", 4, "77", false, false, false, "999", "77"},
        {"tab card closed at once on NFC-e", 4, "", true, true, false, "", "000001"},
        {"counter sale with its coupon", 1, "000456", false, false, false, "457", "000456"},
        {"counter sale before its coupon", 1, "", false, false, false, "457", "457"},
        {"counter sale on NFC-e", 1, "", true, false, false, "", ""},
    };
    for (const Caso &c : casos) {
        Unttef::VendaRequisicaoTEF v;
        v.VEN_TIPOVENDA = c.tipo;
        v.VEN_COO = QString::fromLatin1(c.coo);
        EXPECT_EQ(Unttef::CupomRequisicaoCartao(v, c.nfce, c.imediato, c.daruma, QString::fromLatin1(c.impressora)),
                  QString::fromLatin1(c.esperado))
            << c.nome;
    }
}

// While the management program holds the operator, the program's windows are minimised; the
// answer brings them back as they were (the waiting box is left up).
TEST(TefArquivos, TheProgramStepsAsideWhileTheManagementProgramAnswers)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    ModuloTEF m(db.loja(), pasta);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    prompter.permitirMensagem(QStringLiteral("TRANSACAO APROVADA"));
    QWidget tela;
    tela.setObjectName(QStringLiteral("frmVdBalcao"));
    tela.show();
    gp.definirModo(QStringLiteral("aprovar"), QStringLiteral("resposta"));
    // Each turn of the wait lets this run: once the screen is seen minimised the answer is let go
    // (after many turns it is let go all the same, and the test fails).
    bool minimizada = false;
    int voltas = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        minimizada = minimizada || tela.isMinimized();
        if (minimizada || ++voltas == 2000)
            gp.definirModo(QStringLiteral("aprovar"));
    });
    vigia.start(10);
    Unttef::RetornoTEF r;
    EXPECT_TRUE(Unttef::FuTEF(QStringLiteral("CRT"), Currency(15), 7, 2, QStringLiteral("P"), r)) << prompter.textos().join('|').toStdString();
    vigia.stop();
    EXPECT_TRUE(minimizada) << "minimised while the answer was awaited";
    EXPECT_FALSE(tela.isMinimized()) << "shown again with the answer";
    EXPECT_TRUE(tela.isVisible());
    ASSERT_TRUE(Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF")));
}

// The main menu's administrative function in the dedicated mode: one that fails after its receipt
// lines came (the receipt printer does not answer and the operator gives up) tells the operator
// to keep the coupon.
TEST(TefArquivos, AnAdministrativeFunctionThatFailsAfterItsReceiptTellsTheOperatorToKeepTheCoupon)
{
    TestDatabase db;
    const QString pasta = db.dir() + QStringLiteral("/tef");
    Gerenciador gp(pasta);
    {
        QSaveFile f(pasta + QStringLiteral("/gp-sim.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("modo=aprovar\nadm_comprovante=S\n");
        ASSERT_TRUE(f.commit());
    }
    ModuloTEF m(db.loja(), pasta);
    MDIdentity(m.md()).bTEF_DEDICADO = true;
    MDIdentity(m.md()).gb_NFCSAT = MDIdentity(m.md()).gb_PDVTrabNotaFiscCons = true;
    ImpressaoDireta(db, m.md());
    ImpressoraComprovante(db, db.dir() + QStringLiteral("/nao-existe/comprovante.txt"));
    ScriptedPrompter prompter;
    prompter.permitirMensagem(kAguardaGP);
    prompter.permitirMensagem(QStringLiteral("Aguardando resposta do SiTef"));
    prompter.permitirMensagem(QString());
    prompter.permitirMensagem(QStringLiteral("OPERACAO ADMINISTRATIVA CONCLUIDA"));
    prompter.permitirMensagem(Unttef::TextoSemImpressoraComprovante());
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TEF', 'S') "
                               "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    ASSERT_TRUE(MDSettings(m.md()).CarregarConfigGeral());
    MDIdentity(m.md()).bPDV_TEFPADRAO = true;
    MenuPrincipal::limpar();
    Shell::RegistrarTEF();
    std::optional<MenuPrincipal::Botao> adm;
    for (const MenuPrincipal::Botao &b : MenuPrincipal::botoesVisiveis())
        if (b.legenda == QStringLiteral("TEF Administrativo"))
            adm = b;
    ASSERT_TRUE(adm.has_value());
    prompter.responder(false, QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
    prompter.esperarMensagem(QStringLiteral("Transação não efetuada. Favor reter o cupom."));
    adm->abrir();
    EXPECT_TRUE(prompter.semRespostasPendentes()) << prompter.textos().join('|').toStdString();
    MenuPrincipal::limpar();
}
