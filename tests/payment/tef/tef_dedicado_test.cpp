// The dedicated card client against the stand-in card library (DPOSDRV, loaded as the program
// loads it), on a real store database: the operator dialog's entry rules and screen, the library's
// call-backs answered from a scripted dialog, approval, decline, cancellation, the confirmation
// after the coupon, the administration form, and the start-up settling after a process killed at
// each step between the start and the confirmation.
#include "ModuloTEF.h"
#include "core/TMDIdentity.h"
#include "core/db/FbConnectionParams.h"
#include "core/journal/OperacaoJournal.h"
#include "payment/tef/TfrmAdmTefDirecao.h"
#include "payment/tef/ImpressaoTef.h"
#include "payment/tef/TfrmInterfaceTef.h"
#include "payment/tef/TransacoesTef.h"
#include "payment/tef/Untdtef.h"
#include "kit/MendroBtnMenu.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedInterfaceTef.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The stand-in library's folder under the test's folder, its script and its book.
class Biblioteca
{
public:
    explicit Biblioteca(const QString &pasta) : m_pasta(pasta)
    {
        QDir().mkpath(pasta + QStringLiteral("/cupons"));
        qputenv("MENDRO_DTEF_DIR", pasta.toLocal8Bit());
        QFile ini(pasta + QStringLiteral("/dtef-sim.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nterminal=1\nespera_ms=0\n");
    }
    ~Biblioteca() { qunsetenv("MENDRO_DTEF_DIR"); }
    void roteiro(const QString &linhas) { RoteiroSimulador(m_pasta + QStringLiteral("/roteiro.txt"), linhas); }
    // NSU -> state of every transaction the library took.
    QMap<QString, QString> livro() const { return LivroSimulador(m_pasta + QStringLiteral("/livro.json")); }
    QString cupons() const { return m_pasta + QStringLiteral("/cupons/"); }

private:
    QString m_pasta;
};

// Terminal 1 on the dedicated client, the library's receipts in its folder.
void usarDedicado(TMDCore &md, const Biblioteca &b)
{
    MDIdentity(md).sTEF_GP = QStringLiteral("N");
    MDIdentity(md).sTEF_DTEF = QStringLiteral("S");
    MDIdentity(md).sTEF_DTEFCUPOM = b.cupons();
    MDIdentity(md).iTEF_NUMVIAS = 2;
}

// A key pressed on that very widget (no focus needed under the offscreen platform).
void teclar(QWidget *alvo, int key, const QString &texto = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
}

void teclarTexto(QWidget *alvo, const QString &texto)
{
    for (QChar c : texto)
        teclar(alvo, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
}

QString estados(const TestDatabase &db)
{
    return db.ler(QStringLiteral("SELECT LIST(TTR_ESTADO, '') FROM (SELECT TTR_ESTADO FROM TEFTRANSACAO ORDER BY TTR_ID)")).asString();
}

} // namespace

TEST(DialogoTef, RegrasDaEntradaDigitada)
{
    PedidoLancaInf limite;
    limite.ValorMaximo = Currency(1500);
    EXPECT_EQ(RegrasLancaInf::TamanhoMaximo(limite), 4);
    PedidoLancaInf fracao;
    fracao.ValorMaximo = Currency::fromString(QStringLiteral("999.5"));
    EXPECT_EQ(RegrasLancaInf::TamanhoMaximo(fracao), 5);
    EXPECT_EQ(RegrasLancaInf::TamanhoMaximo(PedidoLancaInf{}), 16);

    PedidoLancaInf dec;
    dec.UsaVirgula = true;
    PedidoLancaInf inteiro;
    PedidoLancaInf mascara;
    mascara.Mascara = QStringLiteral("AA/AA");
    mascara.TamMaximo = 4;
    const struct
    {
        const PedidoLancaInf *p;
        const char *texto;
        char tecla;
        const char *esperado;
    } casos[] = {
        {&dec, "12", ',', "12,"},       {&dec, "12,5", ',', "12,5"},   // one comma only
        {&inteiro, "12", ',', "12"},    {&dec, "1,234", '5', "1,234"}, // no fourth decimal
        {&dec, "1,23", '4', "1,234"},   {&limite, "1500", '1', "1500"}, // full at four
        {&limite, "150", '0', "1500"},  {&mascara, "1225", '1', "1225"}, // the mask's digits are the limit
        {&dec, "", 'x', ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RegrasLancaInf::Tecla(*c.p, QString::fromLatin1(c.texto), QLatin1Char(c.tecla)), QString::fromLatin1(c.esperado))
            << c.texto << " + " << c.tecla;
    EXPECT_EQ(RegrasLancaInf::ValorInicial(QStringLiteral("0,00")), QString());
    EXPECT_EQ(RegrasLancaInf::ValorInicial(QStringLiteral("0")), QString());
    EXPECT_EQ(RegrasLancaInf::ValorInicial(QStringLiteral("12,50")), QStringLiteral("12,50"));
    EXPECT_EQ(RegrasLancaInf::SemMascara(QStringLiteral("AA/AA/AA"), QStringLiteral("31/12/26")), QStringLiteral("311226"));
}

// The kiosk's card screen speaks the customer's language where the store translates the kiosk's
// texts; a language without translations keeps the kiosk's own Portuguese.
TEST(DialogoTef, QuiosqueMostraBotoesETotalNoIdiomaDoCliente)
{
    TestDatabase db;
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    for (const char *sql : {"INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (43, 'Confirmar', 'S')",
                            "INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (40, 'Cancelar', 'S')",
                            "INSERT INTO CADTRADUCAOREFERENCIA (TRR_CODIGO, TRR_DESCRICAO, TRR_ATIVO) VALUES (26, 'Total', 'S')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 2, 43, ' Confirm ')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 2, 40, 'Cancel')",
                            "INSERT INTO CADTRADUCAO (LOJ_CODIGO, IDI_CODIGO, TRR_CODIGO, TRA_TRADUCAO) VALUES (1, 2, 26, 'Your order total:')"})
        db.executar(QString::fromLatin1(sql));
    TfrmInterfaceTefAA::TotalPedidoAutoAtendimento = [] { return Currency(12); };
    const struct
    {
        int idioma;
        const char *confirmar, *cancelar, *total;
    } casos[] = {
        {2, "CONFIRM", "CANCEL", "Your order total: R$ 12,00"},
        {3, "CONFIRMAR", "CANCELAR", "Valor total do seu pedido: R$ 12,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        TfrmInterfaceTefAA tela(QStringLiteral("N"), c.idioma);
        tela.Exibir();
        EXPECT_EQ(tela.btnOK()->text(), QString::fromUtf8(c.confirmar));
        EXPECT_EQ(tela.findChild<QPushButton *>(QStringLiteral("btnCancelarMenu"))->text(), QString::fromUtf8(c.cancelar));
        EXPECT_EQ(tela.findChild<QPushButton *>(QStringLiteral("btnCancAguarPinPad"))->text(), QString::fromUtf8(c.cancelar));
        EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lblTotal"))->text(), QString::fromUtf8(c.total));
        tela.Ocultar();
    }
    TfrmInterfaceTefAA::TotalPedidoAutoAtendimento = nullptr;
}

TEST(DialogoTef, TelaAtendeTecladoMenuEPinPad)
{
    TfrmInterfaceTef tela(QStringLiteral("N"));
    // the key hints of the keyboard screens
    EXPECT_TRUE(tela.findChild<QPushButton *>(QStringLiteral("btnCancelarMenu"))->text().endsWith(QStringLiteral(" [ESC]")));
    EXPECT_TRUE(tela.findChild<QPushButton *>(QStringLiteral("btnConfirmarLanca"))->text().endsWith(QStringLiteral(" [ENTER]")));

    // Esc on the menu: false, the choice untouched
    QTimer::singleShot(50, &tela, [&] { teclar(&tela, Qt::Key_Escape); });
    int escolhida = 7;
    EXPECT_FALSE(tela.ExibirMenu(QStringLiteral("FORMA"), {{1, QStringLiteral("A VISTA")}, {2, QStringLiteral("PARCELADO")}}, escolhida));
    EXPECT_EQ(escolhida, 7);
    // a row clicked is the answer
    QTimer::singleShot(50, &tela, [&] {
        tela.dbcgMenu()->setCurrentRow(1);
        teclar(&tela, Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_TRUE(tela.ExibirMenu(QStringLiteral("FORMA"), {{1, QStringLiteral("A VISTA")}, {2, QStringLiteral("PARCELADO")}}, escolhida));
    EXPECT_EQ(escolhida, 1);
    // A long menu pages 8 rows at a time on btDown and btUp, the page's first row current,
    // never past its last page; Enter takes the current row.
    {
        QList<OpcaoMenuTef> opcoes;
        for (int i = 1; i <= 20; ++i)
            opcoes.push_back({i, QStringLiteral("OPCAO %1").arg(i)});
        auto *cima = tela.findChild<QPushButton *>(QStringLiteral("btUp"));
        auto *baixo = tela.findChild<QPushButton *>(QStringLiteral("btDown"));
        ASSERT_TRUE(cima && baixo);
        struct Caso
        {
            std::vector<QPushButton *> cliques;
            int escolhida;
        };
        const Caso casos[] = {{{baixo}, 8}, {{baixo, baixo, baixo}, 16}, {{baixo, baixo, cima}, 8}, {{cima}, 0}};
        for (const Caso &c : casos) {
            QTimer::singleShot(50, &tela, [&] {
                for (QPushButton *b : c.cliques)
                    b->click();
                teclar(&tela, Qt::Key_Return, QStringLiteral("\r"));
            });
            EXPECT_TRUE(tela.ExibirMenu(QStringLiteral("BANDEIRA"), opcoes, escolhida));
            EXPECT_EQ(escolhida, c.escolhida) << "after " << c.cliques.size() << " clicks";
        }
    }

    // typed on the keyboard: a fourth decimal and a letter are refused; Enter confirms
    PedidoLancaInf p;
    p.Titulo = QStringLiteral("VALOR");
    p.UsaVirgula = true;
    QTimer::singleShot(50, &tela, [&] {
        teclarTexto(tela.edtNumero(), QStringLiteral("15,5x79"));
        teclar(tela.edtNumero(), Qt::Key_Return, QStringLiteral("\r"));
    });
    QString valor = QStringLiteral("0,00");
    EXPECT_TRUE(tela.ExibirLancaInf(p, valor));
    EXPECT_EQ(valor, QStringLiteral("15,579"));
    // Esc cancels and leaves the value
    QTimer::singleShot(50, &tela, [&] {
        teclarTexto(tela.edtNumero(), QStringLiteral("99"));
        teclar(tela.edtNumero(), Qt::Key_Escape);
    });
    EXPECT_FALSE(tela.ExibirLancaInf(p, valor));
    EXPECT_EQ(valor, QStringLiteral("15,579"));

    // a message without a button returns at once
    tela.ExibirMensagem(QStringLiteral("TRANSACAO APROVADA"), false, true);
    EXPECT_EQ(tela.lbMensagemMSG()->text(), QStringLiteral("TRANSACAO APROVADA"));
    EXPECT_FALSE(tela.btnOK()->isVisible());
    // Esc on the PIN-pad wait runs the client's handler
    int cancelado = 0;
    tela.ExibirAguardaPinPad(QStringLiteral("INSIRA OU PASSE O CARTAO"), [&] { ++cancelado; });
    teclar(&tela, Qt::Key_Escape);
    EXPECT_EQ(cancelado, 1);
}

TEST(TefDedicado, TextosDaBibliotecaLidosComoOProgramaOsLe)
{
    const QList<OpcaoMenuTef> o = Untdtef::OpcoesMenu(QStringLiteral("[1,\"A VISTA\"]#[2,\"PARCELADO LOJA\"]"));
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[0].CODIGO, 1);
    EXPECT_EQ(o[0].DESCRICAO, QStringLiteral("A VISTA"));
    EXPECT_EQ(o[1].CODIGO, 2);
    EXPECT_EQ(o[1].DESCRICAO, QStringLiteral("PARCELADO LOJA"));
    EXPECT_EQ(Untdtef::NomeComprovante(QStringLiteral("1234"), 5), QStringLiteral("001234.005"));
    const QChar s = QDir::listSeparator();
    EXPECT_EQ(Untdtef::CaminhoBiblioteca(QStringLiteral("/usr/bin") + s + QStringLiteral("/opt/DPOS8/lib") + s + QStringLiteral("/bin")),
              QStringLiteral("/opt/DPOS8/lib/DPOSDRV"));
    EXPECT_EQ(Untdtef::CaminhoBiblioteca(QStringLiteral("/usr/bin") + s + QStringLiteral("/bin")), QStringLiteral("/usr/bin/DPOSDRV"));
}

TEST(TefDedicado, AprovadaSoSeConfirmaDepoisDoCupomComDescontoESaque)
{
    TestDatabase db;
    Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarDedicado(m.md(), lib);
    ScriptedPrompter prompter;
    ScriptedInterfaceTef dialogo;
    dialogo.escolher(QStringLiteral("A VISTA"));
    lib.roteiro(QStringLiteral("APROVAR DESCONTO=100 SAQUE=2000 BANDEIRA=3\n"));
    TDadosDTef c(true, false, QStringLiteral("N"), 0, false);
    ASSERT_TRUE(c.VerificarDll());
    c.iVEN_CONTROLE = 11;
    RetornoDTef r;
    ASSERT_TRUE(c.IniciarDTefCompleto(Untmd::trCartaoCredito, QStringLiteral("40,00"), QString(), TTipoOperacaoCred::AVistaC,
                                      TTipoOperacaoDeb::AVistaD, 1, {}, {}, {}, QLatin1Char('N'), 0, {}, false, 2, r));
    EXPECT_EQ(dialogo.pinpad, (QStringList{QStringLiteral("INSIRA OU PASSE O CARTAO"), QStringLiteral("DIGITE A SENHA")}));
    EXPECT_EQ(dialogo.menus, QStringList{QStringLiteral("FORMA DE PAGAMENTO: A VISTA|PARCELADO")});
    EXPECT_TRUE(dialogo.contem(QStringLiteral("TRANSACAO APROVADA")));
    // the value the sale keeps: less the network's discount, plus the cash withdrawn
    ASSERT_EQ(c.aDadosTef.size(), 1u);
    EXPECT_EQ(c.aDadosTef[0].fValor, QStringLiteral("59.00"));
    EXPECT_EQ(r.Bandeira, QStringLiteral("0003"));
    EXPECT_EQ(r.Saque, QStringLiteral("000000002000"));
    EXPECT_EQ(r.Data, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("pendente"));
    EXPECT_EQ(estados(db), QStringLiteral("A"));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TTR_NSU FROM TEFTRANSACAO")).asString().trimmed(), r.NSU);
    // the receipt of the coupon (no receipt printer here: nothing to print), then the confirmation
    EXPECT_TRUE(c.ImprimirDTefNaoFiscal());
    ASSERT_TRUE(c.ConfirmarDTef());
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("confirmada"));
    EXPECT_TRUE(c.FinalizarDTef());
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("confirmada"));
    EXPECT_EQ(estados(db), QStringLiteral("F"));
    // the receipt files for the reprint and the coupon's footer
    EXPECT_TRUE(QFile::exists(lib.cupons() + Untdtef::NomeComprovante(r.NSU, 1)));
}

// A short-lived client (the administrative screen) made while the sale's client lives hands the
// global back to it when it ends, also when they end out of order.
TEST(TefDedicado, ClienteCurtoDevolveOClienteAnterior)
{
    TestDatabase db;
    Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarDedicado(m.md(), lib);
    ScriptedPrompter prompter;
    ScriptedInterfaceTef dialogo;
    auto venda = std::make_unique<TDadosDTef>(true, false, QStringLiteral("N"), 0, false);
    {
        TDadosDTef administrativo(true, false, QStringLiteral("N"), 0, false);
        EXPECT_EQ(DadosDTef, &administrativo);
    }
    EXPECT_EQ(DadosDTef, venda.get());
    auto outro = std::make_unique<TDadosDTef>(true, false, QStringLiteral("N"), 0, false);
    venda.reset(); // the older one ends first: the newer stays
    EXPECT_EQ(DadosDTef, outro.get());
    outro.reset();
    EXPECT_EQ(DadosDTef, nullptr);
}

TEST(TefDedicado, RecusaCancelamentoENaoConfirmadaNadaCobram)
{
    struct Caso
    {
        const char *nome;
        std::function<void(ScriptedInterfaceTef &, Biblioteca &)> roteiro;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"recusada", [](ScriptedInterfaceTef &d, Biblioteca &b) { d.escolher(QStringLiteral("A VISTA")); b.roteiro(QStringLiteral("NEGAR\n")); },
         "TRANSACAO NEGADA"},
        {"menu cancelado", [](ScriptedInterfaceTef &d, Biblioteca &) { d.escolher(std::nullopt); }, "OPERACAO CANCELADA"},
        {"cancelada no pin pad", [](ScriptedInterfaceTef &d, Biblioteca &) { d.cancelarPinPad(); }, "OPERACAO CANCELADA"},
        {"parcelas canceladas",
         [](ScriptedInterfaceTef &d, Biblioteca &) { d.escolher(QStringLiteral("PARCELADO")).digitar(std::nullopt); }, "OPERACAO CANCELADA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase db;
        Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
        ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
        usarDedicado(m.md(), lib);
        ScriptedPrompter prompter;
        ScriptedInterfaceTef dialogo;
        c.roteiro(dialogo, lib);
        TDadosDTef cli(true, false, QStringLiteral("N"), 0, false);
        RetornoDTef r;
        EXPECT_FALSE(cli.IniciarDTefSimples(Untmd::trCartaoCredito, QStringLiteral("25,00"), QStringLiteral("123"), false, 2, r));
        EXPECT_TRUE(dialogo.contem(QString::fromLatin1(c.mensagem))) << dialogo.mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(cli.aDadosTef.empty());
        EXPECT_TRUE(lib.livro().isEmpty());
        EXPECT_EQ(estados(db), QStringLiteral("D"));
    }
    // approved, but the sale ended before its coupon: the library undoes it
    TestDatabase db;
    Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarDedicado(m.md(), lib);
    ScriptedPrompter prompter;
    ScriptedInterfaceTef dialogo;
    TDadosDTef cli(true, false, QStringLiteral("N"), 0, false);
    RetornoDTef r;
    ASSERT_TRUE(cli.IniciarDTefSimples(Untmd::trCartaoDebito, QStringLiteral("25,00"), QString(), false, 3, r));
    EXPECT_TRUE(cli.FinalizarDTef());
    EXPECT_EQ(lib.livro().value(r.NSU), QStringLiteral("desfeita"));
    EXPECT_EQ(estados(db), QStringLiteral("D"));
}

TEST(TefDedicado, DuasTransacoesConfirmadasEmOrdemMesmoQuandoAPrimeiraNaoPode)
{
    TestDatabase db;
    Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarDedicado(m.md(), lib);
    ScriptedPrompter prompter;
    ScriptedInterfaceTef dialogo;
    TDadosDTef c(true, false, QStringLiteral("N"), 0, false);
    RetornoDTef r1, r2;
    ASSERT_TRUE(c.IniciarDTefSimples(Untmd::trCartaoDebito, QStringLiteral("10,00"), QString(), false, 3, r1));
    ASSERT_TRUE(c.IniciarDTefSimples(Untmd::trCartaoVoucher, QStringLiteral("5,00"), QString(), false, 4, r2));
    // the library no longer holds the first one (undone on its side)
    QFile f(db.dir() + QStringLiteral("/dpos8/livro.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonArray livro = QJsonDocument::fromJson(f.readAll()).array();
    f.close();
    QJsonObject primeira = livro[0].toObject();
    primeira.insert(QStringLiteral("estado"), QStringLiteral("desfeita"));
    livro[0] = primeira;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(livro).toJson());
    f.close();
    EXPECT_FALSE(c.ConfirmarDTef());
    EXPECT_TRUE(dialogo.contem(QStringLiteral("Transação não pode ser confirmada.")));
    EXPECT_EQ(lib.livro().value(r2.NSU), QStringLiteral("confirmada"));
    EXPECT_EQ(c.aDadosTef.size(), 2u); // the list stays until the end
    EXPECT_TRUE(c.FinalizarDTef());
    EXPECT_EQ(estados(db), QStringLiteral("DF"));
}

TEST(TefDedicado, AdministrativoCancelaPagamentoPeloNSUDigitado)
{
    TestDatabase db;
    Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    usarDedicado(m.md(), lib);
    m.md().gb_NFCSAT = m.md().gb_PDVTrabNotaFiscCons = true; // the receipt goes to the receipt printer (none here)
    ScriptedPrompter prompter;
    ScriptedInterfaceTef dialogo;
    QString nsu;
    {
        TDadosDTef c(true, false, QStringLiteral("N"), 0, false);
        RetornoDTef r;
        ASSERT_TRUE(c.IniciarDTefSimples(Untmd::trCartaoDebito, QStringLiteral("30,00"), QString(), false, 3, r));
        ASSERT_TRUE(c.ConfirmarDTef());
        ASSERT_TRUE(c.FinalizarDTef());
        nsu = r.NSU;
    }
    TfrmAdmTefDirecao frm;
    QStringList legendas;
    for (MendroBtnMenu *b : frm.botoes())
        legendas << b->text();
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Cancelamento"), QStringLiteral("Reimpressão"), QStringLiteral("Resgate de Prêmios")}));
    dialogo.digitar(nsu);
    TfrmAdmTefDirecao::Cancelamento();
    EXPECT_EQ(dialogo.entradas, QStringList{QStringLiteral("NSU DA TRANSACAO")});
    EXPECT_EQ(lib.livro().value(nsu), QStringLiteral("cancelada"));
    EXPECT_TRUE(dialogo.contem(QStringLiteral("CANCELAMENTO EFETUADO")));
}

// ---- Killed between the start and the confirmation, across processes.

namespace {

const char *const kFaseD = "MENDRO_QUEDA_DTEF_FASE"; // pagar | recuperar
const char *const kBancoD = "MENDRO_QUEDA_DTEF_DIR";
const char *const kPontoD = "MENDRO_QUEDA_DTEF_PONTO";

class FilhoQuedaDTef : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString dir = qEnvironmentVariable(kBancoD);
        FbConnectionParams banco;
        banco.database = dir + QStringLiteral("/Mendro.fdb");
        ScriptedPrompter prompter;
        ScriptedInterfaceTef dialogo;
        Biblioteca lib(dir + QStringLiteral("/dpos8"));
        ModuloTEF modulo(banco, dir + QStringLiteral("/tef"));
        usarDedicado(modulo.md(), lib);
        if (qEnvironmentVariable(kFaseD) == QLatin1String("pagar")) {
            dialogo.escolher(QStringLiteral("A VISTA"));
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoD));
            TDadosDTef c(true, false, QStringLiteral("N"), 0, false);
            c.iVEN_CONTROLE = 11;
            RetornoDTef r;
            ASSERT_TRUE(c.IniciarDTefCompleto(Untmd::trCartaoCredito, QStringLiteral("40,00"), QString(), TTipoOperacaoCred::AVistaC,
                                              TTipoOperacaoDeb::AVistaD, 1, {}, {}, {}, QLatin1Char('N'), 0, {}, false, 2, r));
            // the coupon closed and the sale stored: the confirmation
            (void)c.ConfirmarDTef();
            (void)c.FinalizarDTef();
        } else {
            EXPECT_TRUE(Untdtef::AcertarPendentesDTef(modulo.md()));
        }
    }
};

const bool registradoDTef = QuedaProcesso::registrarFilho<FilhoQuedaDTef>(kFaseD, "FilhoQuedaDTef", __FILE__, __LINE__);

} // namespace

TEST(QuedaDTef, CartaoNuncaCobradoDuasVezesNemSemVenda)
{
    struct Caso
    {
        const char *ponto;
        bool vendaGravada;      // the sale was stored before the fall
        const char *esperado;   // the transaction at the library after the next start ("" none taken)
    };
    const Caso casos[] = {
        {"dtef.inicio", false, ""},                 // the intent written, the library not yet asked
        {"dtef.resposta", false, "desfeita"},       // approved by the library, the answer not recorded
        {"dtef.aprovada", false, "desfeita"},       // approved and recorded, the coupon never closed
        {"dtef.aprovada", true, "confirmada"},      // approved, the sale stored, not yet confirmed
        {"dtef.confirmacao", true, "confirmada"},   // the confirmation about to be asked
        {"dtef.confirmada", true, "confirmada"},    // confirmed by the library, its end not recorded
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + (c.vendaGravada ? " venda gravada" : ""));
        TestDatabase db;
        Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
        auto filho = [&](const char *fase, const char *ponto) {
            return QuedaProcesso::executar(QStringLiteral("FilhoQuedaDTef.Executar"), db.dir(),
                                           {{QString::fromLatin1(kFaseD), QString::fromLatin1(fase)},
                                            {QString::fromLatin1(kBancoD), db.dir()},
                                            {QString::fromLatin1(kPontoD), QString::fromLatin1(ponto)}});
        };
        const QuedaProcesso::Resultado pagar = filho("pagar", c.ponto);
        ASSERT_TRUE(pagar.morreu) << pagar.saida.toStdString();
        if (c.vendaGravada)
            db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) "
                                       "VALUES (1, '2026-12-15', 11, 1, 'F')"));
        const QuedaProcesso::Resultado rec = filho("recuperar", "");
        ASSERT_FALSE(rec.morreu);
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        const QMap<QString, QString> livro = lib.livro();
        if (QString::fromLatin1(c.esperado).isEmpty()) {
            EXPECT_TRUE(livro.isEmpty());
        } else {
            ASSERT_EQ(livro.size(), 1);
            EXPECT_EQ(livro.first(), QString::fromLatin1(c.esperado));
        }
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFTRANSACAO WHERE TTR_ESTADO NOT IN ('F', 'D')")).asInteger(), 0);
        // a second start has nothing left to do, and the state stays
        const QuedaProcesso::Resultado outra = filho("recuperar", "");
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(lib.livro(), livro);
    }
}

// ---- The consumer's CPF on the PIN pad of the dedicated library.

#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"

TEST(IdentificacaoPinPad, CpfDigitadoNoPinPadConfirmadoPeloConsumidor)
{
    struct Caso
    {
        const char *nome;
        const char *roteiro;        // what the consumer does at the PIN pad
        int mensagensInvalido;      // "CPF inválido." shown
        bool identificado;
    };
    const Caso casos[] = {
        {"válido e confirmado", "CPF 52998224725\nSIM\n", 0, true},
        {"inválido, depois válido", "CPF 11111111112\nCPF 52998224725\nSIM\n", 1, true},
        {"não confirmado, pede de novo", "CPF 52998224725\nNAO\nCPF 52998224725\nSIM\n", 0, true},
        {"pin pad desiste", "FALHA\n", 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase db;
        Biblioteca lib(db.dir() + QStringLiteral("/dpos8"));
        ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
        usarDedicado(m.md(), lib);
        ScriptedPrompter prompter;
        prompter.permitirMensagem(QStringLiteral("Solicitando informação ao Consumidor..."));
        prompter.permitirMensagem(QStringLiteral("Solicitando confirmação ao Consumidor..."));
        prompter.permitirMensagem(QString());
        for (int i = 0; i < c.mensagensInvalido; ++i)
            prompter.esperarMensagem(QStringLiteral("CPF inválido."));
        ScriptedInterfaceTef dialogo;
        lib.roteiro(QString::fromLatin1(c.roteiro));
        TDadosDTef cli(true, false, QStringLiteral("N"), 0, false);
        TfrmIdentificarClientePinPad frm({});
        frm.dedicado = &cli;
        QStringList legendas;
        for (QPushButton *b : frm.botoes())
            legendas << b->text();
        EXPECT_EQ(legendas, (QStringList{QStringLiteral("1 - CPF"), QStringLiteral("2 - CNPJ")}));
        frm.acionar(1);
        EXPECT_EQ(frm.result() == QDialog::Accepted, c.identificado);
        EXPECT_EQ(frm.resultado.sDoc, c.identificado ? QStringLiteral("52998224725") : QString());
        EXPECT_EQ(frm.resultado.TipoDoc, c.identificado ? 2 : -1);
    }
    EXPECT_EQ(IdentificacaoPinPad::TextoConfirmacao(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25  CONFIRMA?"));
}

TEST(IdentificacaoPinPad, ObrigatoriaNaoDeixaSeguirSemIdentificar)
{
    TestDatabase db;
    ModuloTEF m(db.loja(), db.dir() + QStringLiteral("/tef"));
    TfrmIdentificarClientePinPad::Entrada e;
    e.Obrigatorio = true;
    TfrmIdentificarClientePinPad frm(e);
    frm.show();
    EXPECT_FALSE(frm.btnNaoIdentificar()->isEnabled());
    teclar(&frm, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(frm.focusWidget(), frm.botoes().at(1));
    teclar(&frm, Qt::Key_0, QStringLiteral("0")); // does not reach the disabled button
    EXPECT_EQ(frm.focusWidget(), frm.botoes().at(1));
    teclar(&frm, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible());
    // no client in use: the CPF button gives up at once and the screen stays
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Solicitando informação ao Consumidor..."));
    prompter.permitirMensagem(QString());
    frm.acionar(1);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(frm.resultado.TipoDoc, -1);
}

// The client's receipt file is read only when it can be a receipt: a file past the cap (the client
// gone astray, or a file planted in its folder) is refused unread, with its name and the reason.
TEST(ComprovanteDTef, ReceiptFilePastTheCapIsRefusedUnread)
{
    struct Caso
    {
        const char *nome;
        QByteArray conteudo; // empty name: no file at all
        ImpressaoTef::LeituraComprovante leitura;
        QStringList linhas;
    };
    const QByteArray via = "     COMPROVANTE DE TEF\r\nVALOR: 40,00\r\n(NSU D-TEF 000123)\r\n\r\n";
    const QByteArray cheio = QByteArray(ImpressaoTef::kLimiteComprovante - 2, 'x') + "\r\n";
    const Caso casos[] = {
        {"a receipt", via, ImpressaoTef::LeituraComprovante::Lido,
         {QStringLiteral("     COMPROVANTE DE TEF"), QStringLiteral("VALOR: 40,00"), QStringLiteral("(NSU D-TEF 000123)")}},
        {"at the cap", cheio, ImpressaoTef::LeituraComprovante::Lido, {QString(ImpressaoTef::kLimiteComprovante - 2, QLatin1Char('x'))}},
        {"one byte past the cap", cheio + "x", ImpressaoTef::LeituraComprovante::Grande, {}},
        {"blank lines without end", QByteArray(4 * ImpressaoTef::kLimiteComprovante, '\n'), ImpressaoTef::LeituraComprovante::Grande, {}},
        {"missing", {}, ImpressaoTef::LeituraComprovante::Ausente, {}},
    };
    QTemporaryDir pasta;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QStringLiteral("000123.001"));
        QFile::remove(arquivo);
        if (!c.conteudo.isEmpty()) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        QStringList linhas{QStringLiteral("antes")};
        EXPECT_EQ(ImpressaoTef::LerComprovante(arquivo, linhas), c.leitura);
        EXPECT_EQ(linhas, c.linhas);
        if (c.leitura == ImpressaoTef::LeituraComprovante::Grande) {
            EXPECT_EQ(ImpressaoTef::FaltaComprovante(c.leitura, arquivo),
                      QStringLiteral("Arquivo do comprovante TEF maior que 256 KB, não lido: ") + arquivo);
        }
    }
}
