// The scale set-up of the configuration menu: the Urano model and port kept on the terminal's row
// (by the index the scale library takes), the port tried only on the terminal itself through the
// simulated library, and the menu's button that sends each terminal to its scale's own set-up.
#include "TerminaisTeste.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/balanca/ConfigBalanca.h"
#include "backoffice/config/pdv/RegrasPDV.h"
#include "backoffice/config/ui/RegistroTelasTerminais.h"
#include "backoffice/config/ui/TfrmConfigBalancaUrano.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QFile>
#include <QWidget>

namespace {

// Each test gets its own temporary folder that plays the scale hardware. The simulated libraries
// find it through MENDRO_BALANCA_DIR: a file there is a scale that answers, a missing one a failed
// connection, and each library's calls are read back from its ".log" file.
class ConfigBalancaTeste : public TerminaisTeste
{
protected:
    void SetUp() override
    {
        // Checked before the base set-up so that a skipped test prepares nothing. GoogleTest still
        // calls TearDown after a skip, so the variable removed there may never have been set.
        if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
            GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
        TerminaisTeste::SetUp();
        ASSERT_TRUE(balanca.isValid());
        qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    }
    void TearDown() override
    {
        // The environment belongs to the whole process; left set, the variable would point later
        // tests at a folder deleted with this fixture.
        qunsetenv("MENDRO_BALANCA_DIR");
        TerminaisTeste::TearDown();
    }
    // A scale that answers on that file ("LePeso-COM2.txt", "PcScale.txt").
    void balancaLigada(const QString &arquivo)
    {
        // Opening for writing replaces earlier content, and the destructor flushes and closes the
        // file before the library reads it. ASSERT_TRUE needs a void function, and its failure
        // leaves only this helper, not the calling test.
        QFile f(balanca.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,000\n");
    }
    QString log(const char *biblioteca) const
    {
        QFile f(balanca.filePath(QString::fromLatin1(biblioteca) + QStringLiteral(".log")));
        // A log that was never written reads as empty text, which lets a test prove that the
        // library was not called at all.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString modeloPorta(int pdv)
    {
        // Both columns come back as one text, such as "7/3". Without COALESCE a single NULL would
        // turn the whole concatenation into NULL; here an untouched row reads "-1/-1".
        return texto(QStringLiteral("SELECT COALESCE(PDV_MODELOBALANCA, -1) || '/' || COALESCE(PDV_PORTABALANCA, -1) FROM CADPDV "
                                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :P"),
                     {{"P", pdv}});
    }
    QTemporaryDir balanca;
};

TEST_F(ConfigBalancaTeste, UranoModelAndPortAreKeptByTheirIndexAndNoKeepsTheDialogOpen)
{
    // Never set: the first model and COM1.
    TfrmConfigBalancaUrano dlg(2);
    EXPECT_EQ(dlg.cbxModelo->currentText(), QStringLiteral("URANO 10 ou 11"));
    EXPECT_EQ(dlg.cbxPorta->currentText(), QStringLiteral("COM1"));
    // The cases below select index 7, which exists only with eight entries, so a shorter list
    // stops the test here.
    ASSERT_EQ(dlg.cbxModelo->count(), 8);

    struct Caso
    {
        const char *nome;
        int modelo, porta;
        bool confirmar;
        // Null means that no field is refused, so the confirmation question is expected instead.
        const char *mensagem; // a refusal before the question
        const char *gravado;
    };
    // One dialog serves all the cases, so the accepted one must stay last: it changes both the
    // stored row and the dialog's result, while the earlier ones expect "-1/-1" and Rejected.
    const Caso casos[] = {
        {"no model", -1, 0, false, "Preencha o campo MODELO DA BALANÇA.", "-1/-1"},
        {"no port", 2, -1, false, "Preencha o campo PORTA DA BALANÇA.", "-1/-1"},
        {"No to the question", 7, 3, false, nullptr, "-1/-1"},
        // The eighth entry reads like the third and keeps its own index.
        {"the eighth model", 7, 3, true, nullptr, "7/3"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Index -1 clears a combo box's selection, which is how the two "no ..." cases leave a
        // field empty.
        dlg.cbxModelo->setCurrentIndex(c.modelo);
        dlg.cbxPorta->setCurrentIndex(c.porta);
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        else
            prompter->responder(c.confirmar, QStringLiteral("Confirma a alteração dos dados?"));
        dlg.btnSalvarClick();
        EXPECT_EQ(modeloPorta(2), QLatin1String(c.gravado));
        EXPECT_EQ(dlg.result(), c.confirmar ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
    // A second dialog has to read the row again, so this checks loading as well as saving. The
    // model is compared by index because two entries share the same text; port index 3 shows as
    // COM4.
    TfrmConfigBalancaUrano outra(2);
    EXPECT_EQ(outra.cbxModelo->currentIndex(), 7);
    EXPECT_EQ(outra.cbxPorta->currentText(), QStringLiteral("COM4"));
}

TEST_F(ConfigBalancaTeste, PortIsTriedOnlyOnItsOwnTerminalAndNothingIsStored)
{
    // COM2 would answer, so the refusal for terminal 5 can only come from the terminal check and
    // not from a missing scale.
    balancaLigada(QStringLiteral("LePeso-COM2.txt"));
    prompter->esperarMensagem(QStringLiteral("Dirija-se até o PDV onde encontra-se a balança para realização do teste. (PDV 5)"));
    EXPECT_FALSE(ConfigBalanca::Testar(*md, 5, 7, 1));
    EXPECT_TRUE(log("LePeso").isEmpty());

    prompter->esperarMensagem(QStringLiteral("Conexão estabelecida com sucesso na porta COM2."));
    EXPECT_TRUE(ConfigBalanca::Testar(*md, 2, 7, 1));
    // The library got the list index unchanged, the mode 0, and the port was closed again.
    EXPECT_TRUE(log("LePeso").contains(QStringLiteral("_AbrePortaSerial(COM2) modelo 7 modo 0 -> 1"))) << log("LePeso").toStdString();
    EXPECT_TRUE(log("LePeso").trimmed().endsWith(QStringLiteral("_FechaPortaSerial")));

    // Port index 2 is COM3, for which no file was created, so the connection fails.
    prompter->esperarMensagem(QStringLiteral("Não foi possivel conectar na porta COM3"));
    EXPECT_FALSE(ConfigBalanca::Testar(*md, 2, 0, 2));
    // The log keeps growing over the test: one close from the COM2 success and one from the COM3
    // failure, so the port is closed even when connecting failed.
    EXPECT_EQ(log("LePeso").count(QStringLiteral("_FechaPortaSerial")), 2);
    EXPECT_EQ(modeloPorta(2), QStringLiteral("-1/-1"));
}

TEST_F(ConfigBalancaTeste, MenuButtonSendsEachTerminalToItsScalesSetUp)
{
    struct Caso
    {
        const char *nome;
        SqlValue balanca, marca;
        bool arquivoPcScale;
        const char *mensagem;
        bool urano;
        const char *logPcScale; // what the maker library was asked
    };
    // Mark 0 leads to the PcScale library, marks 1 and 2 to the Urano dialog. The first case
    // carries mark 1 to show that "N" refuses before the mark matters.
    const Caso casos[] = {
        {"no scale", SqlValue(QStringLiteral("N")), SqlValue(1), false, "Este PDV não está configurado para trabalhar com balança.", false, nullptr},
        {"an empty mark counts as a scale", SqlValue(), SqlValue(1), false, nullptr, true, nullptr},
        {"Urano", SqlValue(QStringLiteral("S")), SqlValue(2), false, nullptr, true, nullptr},
        {"the other library's set-up", SqlValue(QStringLiteral("S")), SqlValue(0), true, nullptr, false, "ConfiguraBalanca(0) -> 1"},
        {"the other library fails and shows its error", SqlValue(QStringLiteral("S")), SqlValue(0), false, nullptr, false,
         "ExibeMsgErro: Balança não encontrada."},
    };
    int auditorias = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar(QStringLiteral("UPDATE CADPDV SET PDV_BALANCA = :B, PDV_MARCABALANCA = :M WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"),
                 {{"B", c.balanca}, {"M", c.marca}});
        // The scale file and log of the previous case are removed; otherwise the failing case
        // would find the scale of the case before it, and old log lines could satisfy the check.
        QFile::remove(balanca.filePath(QStringLiteral("PcScale.txt")));
        QFile::remove(balanca.filePath(QStringLiteral("PcScale.log")));
        if (c.arquivoPcScale)
            balancaLigada(QStringLiteral("PcScale.txt"));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        // Zero stands for "dialog not opened"; the callback replaces it with the terminal's
        // number, 2.
        int aberto = 0;
        ConfigBalanca::Configurar(*md, [&](int pdv) { aberto = pdv; }, nullptr);
        EXPECT_EQ(aberto, c.urano ? 2 : 0);
        if (c.logPcScale) {
            EXPECT_TRUE(log("PcScale").contains(QString::fromUtf8(c.logPcScale))) << log("PcScale").toStdString();
        }
        // Audit rows add up across the cases: the refusal leaves 0, then each later case adds one,
        // up to 4. A set-up that fails inside the library is audited too.
        if (!c.mensagem)
            ++auditorias;
        EXPECT_EQ(auditoria().size(), auditorias);
    }
    EXPECT_EQ(auditoria().value(0), QStringLiteral("1/25/4/"));
}

TEST_F(ConfigBalancaTeste, MenuButtonFollowsTheStoresScaleSetting)
{
    // The registry outlives a single test, so it is emptied first, and the buttons are registered
    // before the menu that must contain them is built.
    MenuConfiguracao::limpar();
    RegistrarTelasTerminais();
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    // Another button's screen saves the setting: the scale button follows without reopening.
    MenuConfiguracao::registrar({98, QStringLiteral("btnTeste"), QStringLiteral("Teste"),
                                 [this] { definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S")); }, {}});
    TfrmMenuConfiguracao menu;
    auto *btn = menu.findChild<MendroBtnMenu *>(QStringLiteral("btnConfigBalanca"));
    auto *teste = menu.findChild<MendroBtnMenu *>(QStringLiteral("btnTeste"));
    ASSERT_TRUE(btn && teste);
    EXPECT_FALSE(btn->isEnabled());
    teste->click();
    EXPECT_TRUE(btn->isEnabled());
    // The registered handler captures this test object, so it must not stay in the registry after
    // the test ends.
    MenuConfiguracao::limpar();
}

} // namespace

namespace {

// The terminal registration's scale test reads the weight of the kind chosen through the
// terminal's scale, and says so when it cannot.
TEST_F(ConfigBalancaTeste, TerminalScreensScaleTestShowsTheWeightOrWhyNot)
{
    // Mark 0 makes the weight come from the PcScale library, hence the PcScale.txt file used
    // below.
    executar("UPDATE CADPDV SET PDV_BALANCA = 'S', PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2");
    prompter->esperarMensagem(QStringLiteral("Selecione o campo para obtenção do peso."));
    EXPECT_FALSE(RegrasPDV::TestarBalanca(-1));

    QFile f(balanca.filePath(QStringLiteral("PcScale.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1250\n1250\n");
    // The writes are buffered and this object lives until the end of the test, so it must be
    // closed before the library reads the file. The raw 1250 is shown as 1,25, a thousandth of it
    // without the trailing zero.
    f.close();
    prompter->esperarMensagem(QStringLiteral("Peso da balança: 1,25"));
    EXPECT_TRUE(RegrasPDV::TestarBalanca(0));

    QFile::remove(f.fileName());
    prompter->permitirMensagem(QStringLiteral("Balança não encontrada."));
    prompter->esperarMensagem(QStringLiteral("Não foi possível obter o peso da balança"));
    EXPECT_FALSE(RegrasPDV::TestarBalanca(0));
}

// The display test writes both lines centred on the chosen serial port and leaves the running
// program on the tested protocol.
TEST_F(ConfigBalancaTeste, TerminalScreensDisplayTestWritesBothLinesCentred)
{
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO) VALUES (1, 4, 'PADRAO')");
    const QString porta = balanca.filePath(QStringLiteral("COM7"));
    QFile(porta).open(QIODevice::WriteOnly);
    // Port "7" is redirected to an ordinary file, so the bytes sent to the display can be read
    // back.
    qputenv("MENDRO_PORTA_COM7", QFile::encodeName(porta));
    prompter->esperarMensagem(QStringLiteral("Se o display exibiu a mensagem \"Teste de Display\",\rsignifica que ele está funcionando."));
    RegrasPDV::TestarDisplay(*md, 4, QStringLiteral("7"), 9600, QStringLiteral("Nenhum"), 8, 1);
    qunsetenv("MENDRO_PORTA_COM7");
    // The running program takes the display code passed in, 4, not the protocol text of its row.
    EXPECT_EQ(md->iPDV_DISPROTOCOLO, 4);
    QFile saida(porta);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QByteArray escrito = saida.readAll();
    // The text has 16 characters and gets two spaces on each side, filling 20; the second line
    // works out the same.
    EXPECT_TRUE(escrito.contains("  Teste de Display  ")) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains("  :::: MENDRO ::::  ")) << escrito.toStdString();

    // The mixed spellings show that case is ignored, and an unknown word gives 0, the same as
    // "Nenhum".
    const std::pair<const char *, int> paridades[] = {{"Even", 2}, {"ODD", 1}, {"Nenhum", 0}, {"mark", 3}, {"Space", 4}, {"outra", 0}};
    for (const auto &[texto, codigo] : paridades)
        EXPECT_EQ(RegrasPDV::CodigoParidade(QString::fromLatin1(texto)), codigo) << texto;
}

// A display that cannot be written is reported once: by the test's own words while the terminal
// registration is open, by the failure message anywhere else.
TEST_F(ConfigBalancaTeste, AFailedDisplayTestOnTheTerminalScreenIsNotReportedTwice)
{
    RegistrarTelasTerminais();
    // The folder "sem-pasta" is never created, and opening a file does not create folders, so
    // writing to this port fails.
    qputenv("MENDRO_PORTA_COM8", QFile::encodeName(balanca.filePath(QStringLiteral("sem-pasta/COM8"))));
    const QString aviso = QStringLiteral("Se o display exibiu a mensagem \"Teste de Display\",\rsignifica que ele está funcionando.");
    QWidget tela;
    // A bare widget with this object name is enough to count as the open terminal registration.
    tela.setObjectName(QStringLiteral("frmCadPdv"));
    tela.show();
    prompter->esperarMensagem(aviso);
    RegrasPDV::TestarDisplay(*md, 0, QStringLiteral("8"), 9600, QStringLiteral("Nenhum"), 8, 1);
    // The widget still exists after this, so it is being visible that decides which messages
    // appear: the same call now reports the failure before the usual words.
    tela.hide();
    prompter->esperarMensagem(QStringLiteral("Falha no envio de informações para o Display."));
    prompter->esperarMensagem(aviso);
    RegrasPDV::TestarDisplay(*md, 0, QStringLiteral("8"), 9600, QStringLiteral("Nenhum"), 8, 1);
    qunsetenv("MENDRO_PORTA_COM8");
}

} // namespace
