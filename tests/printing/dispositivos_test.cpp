// The open sale printed from the central data module, the cash slips through their printers,
// the drawer command on its port and the customer display.
#include "ImpressaoFixture.h"
#include "TextoTeste.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_gaveta.h"
#include "printing/Untfuncoes_impressora.h"

#include <QDir>
#include <QFile>

namespace {

using CamposTeste::campo;
using CamposTeste::num;
using CamposTeste::inteiro;
using CamposTeste::texto;

// Runs the slip, drawer and customer display functions against ports that are plain files, then
// compares the bytes that arrive with the expected text and control codes. The tests share the
// central data module md: a test fills its record sets and terminal settings, installs a printer
// with the report numbers it serves, calls the function and reads the file back. An absent file is
// the proof that nothing was printed. Verifiers, drawer callbacks and port variables are
// registered for the whole process, so the tests that set them take them away again before they
// end.
class Dispositivos : public ImpressaoFixture
{
protected:
    // The fixture's own set-up runs first and the setting is written after it. With the print
    // manager set to "N" the output goes straight to the port file a test reads; the drawer test
    // switches it to "S" to get job files in the manager's folder instead.
    void SetUp() override
    {
        ImpressaoFixture::SetUp();
        definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    }

    // A paid counter sale in the sale record set: two launches of the same burger, a cancelled
    // soda and a two-part combo.
    void venda(int tipo)
    {
        // One fixed day is used for the sale, its items and its counter record. Together with
        // store 1 and control 10 it makes the key the rows of the three record sets have in
        // common, so a change here has to stay the same in all of them.
        const QDate dia(2026, 5, 14);
        ClientDataSet &v = md.cdsVenda;
        v.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VEN_TIPOVENDA"),
                          inteiro("PDV_CODIGO"), inteiro("CAI_ABERTURA"), inteiro("VCL_CONTROLE"), num("VEN_VLRBRUTO"),
                          num("VEN_VLRDESCTO"), num("VEN_VLRPAGO"), num("VEN_TROCO"), texto("VEN_INFADICIONAL")});
        v.Append();
        v.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        v.setValue(QStringLiteral("CAI_DATA"), dia);
        v.setValue(QStringLiteral("VEN_CONTROLE"), 10);
        v.setValue(QStringLiteral("VEN_TIPOVENDA"), tipo);
        v.setValue(QStringLiteral("PDV_CODIGO"), 2);
        v.setValue(QStringLiteral("CAI_ABERTURA"), 3);
        // The amounts agree with the items below: 15 + 10 + 5 + 15 = 45 without the cancelled soda
        // of 6, and 50 paid leaves 5 of change. Changing an item means redoing these three values.
        v.setValue(QStringLiteral("VEN_VLRBRUTO"), Currency(45));
        v.setValue(QStringLiteral("VEN_VLRPAGO"), Currency(50));
        v.setValue(QStringLiteral("VEN_TROCO"), Currency(5));
        v.Post();

        ClientDataSet &it = md.cdsVendaItem;
        it.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VIT_NUMLANCTO"),
                           inteiro("PRO_CODIGO"), inteiro("PNI_NIVEL"), texto("PRO_DESCRICAO"), texto("PRO_UNIDADE"), num("VIT_QTDE"),
                           num("VIT_VLRUNIT"), num("VIT_SUBTOTAL"), texto("VIT_CANCELADO"), inteiro("VIT_COMBINADO"),
                           inteiro("VIT_COMPOSTO"), inteiro("VIT_QTDCOMBINACAO"), inteiro("VIT_TIPOVENDASITE")});
        struct L { int n, pro; const char *desc; int qtde; int unit; const char *canc; int combo; };
        // Launches 1 and 5 are the same product at the same price but do not stand next to each
        // other, so a slip that joins them must look further than the previous line. Launches 3
        // and 4 carry the same combo number, 3, which is the launch number of the first part.
        const L linhas[] = {{1, 100, "X-BURGUER", 1, 15, "N", 0}, {2, 200, "REFRIGERANTE", 1, 6, "S", 0},
                            {3, 300, "COMBO - BATATA", 1, 10, "N", 3}, {4, 301, "COMBO - SUCO", 1, 5, "N", 3},
                            {5, 100, "X-BURGUER", 1, 15, "N", 0}};
        for (const L &l : linhas) {
            it.Append();
            it.setValue(QStringLiteral("LOJ_CODIGO"), 1);
            it.setValue(QStringLiteral("CAI_DATA"), dia);
            it.setValue(QStringLiteral("VEN_CONTROLE"), 10);
            it.setValue(QStringLiteral("VIT_NUMLANCTO"), l.n);
            it.setValue(QStringLiteral("PRO_CODIGO"), l.pro);
            it.setValue(QStringLiteral("PNI_NIVEL"), 1);
            it.setValue(QStringLiteral("PRO_DESCRICAO"), QString::fromLatin1(l.desc));
            it.setValue(QStringLiteral("PRO_UNIDADE"), QStringLiteral("UN"));
            it.setValue(QStringLiteral("VIT_QTDE"), Currency(l.qtde));
            it.setValue(QStringLiteral("VIT_VLRUNIT"), Currency(l.unit));
            // The product is worked out in whole numbers before it becomes a Currency, so this
            // table can hold whole quantities and prices but no fractions.
            it.setValue(QStringLiteral("VIT_SUBTOTAL"), Currency(l.qtde * l.unit));
            it.setValue(QStringLiteral("VIT_CANCELADO"), QString::fromLatin1(l.canc));
            it.setValue(QStringLiteral("VIT_COMBINADO"), l.combo);
            it.setValue(QStringLiteral("VIT_COMPOSTO"), 0);
            // A part of a combo records how many parts the combo has. With 2 here the slip shows
            // its quantity as "1/2"; launches outside a combo get 0.
            it.setValue(QStringLiteral("VIT_QTDCOMBINACAO"), l.combo ? 2 : 0);
            it.Post();
        }

        ClientDataSet &b = md.cdsVendaBalcao;
        b.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VBA_CTRLALEAT"),
                          inteiro("OIM_CONTROLE")});
        b.Append();
        b.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        b.setValue(QStringLiteral("CAI_DATA"), dia);
        b.setValue(QStringLiteral("VEN_CONTROLE"), 10);
        b.setValue(QStringLiteral("VBA_CTRLALEAT"), 4321);
        b.setValue(QStringLiteral("OIM_CONTROLE"), 0);
        b.Post();

        ClientDataSet &f = md.cdsFina;
        f.CriarEstrutura({inteiro("Codigo"), texto("Nome"), num("Valor")});
        f.Append();
        f.setValue(QStringLiteral("Codigo"), 1);
        f.setValue(QStringLiteral("Nome"), QStringLiteral("DINHEIRO"));
        // The payment holds what was handed over, 50, and not the 45 of the sale, which is why the
        // slip's DINHEIRO line reads 50,00.
        f.setValue(QStringLiteral("Valor"), Currency(50));
        f.Post();
    }

    // Splits on the printer's CR LF, so control codes stay inside the line they were sent with.
    // Text after the last line break becomes a last entry of its own, and a file that ends in a
    // line break gives an empty last entry; the expected line counts include it.
    QStringList linhasDe(const QString &arquivo) { return QString::fromLatin1(ler(arquivo)).split(QStringLiteral("\r\n")); }
};

} // namespace

TEST_F(Dispositivos, CupomDaVendaAbertaAgrupaItensENaoImprimeCancelados)
{
    const QString porta = caminho(QStringLiteral("cupom.txt"));
    instalarImpressora(1, 1, porta, {1}, QStringLiteral("N"), 1);
    venda(1);
    Untfuncoes::ImprimirCupom(0, true, false, false);
    const QStringList l = linhasDe(porta);
    // ESC ! 32 switches the printer to double width and ESC ! 0 returns it to normal. The expected
    // lines contain both sequences, so text printed without the switch, or a width never switched
    // back, makes the comparison fail.
    const QString exp = QString(QChar(27)) + QChar(33) + QChar(32);
    const QString dexp = QString(QChar(27)) + QChar(33) + QChar(0);
    // The checks below read up to index 11 (seven lines from index 5), so a shorter slip has to
    // stop the test here, with its text shown, before an index goes past the end.
    ASSERT_GE(l.size(), 12) << l.join(QLatin1Char('\n')).toStdString();
    // The sale record holds terminal 2 and opening 3, yet the heading shows 01 and 1: these two do
    // not come from the sale record. The credit voucher test expects the opposite, the sale's own
    // terminal and opening.
    EXPECT_EQ(l.at(1), QStringLiteral("PDV: 01 ABER: 1 OPE: MARIA    14/05/2026"));
    EXPECT_TRUE(l.at(2).endsWith(exp + QStringLiteral("BALCAO:   4321") + dexp)) << l.at(2).toStdString();
    // The two burger launches come out as one line, 2 x 15,00 = 30,00, at the place of the first
    // one. A blank line then sets off the combo, whose parts stay separate lines: each shows the
    // share 1/2 but its full price, 10,00 and 5,00.
    EXPECT_EQ(l.mid(5, 7), (QStringList{QStringLiteral("X-BURGUER"),
                                        QStringLiteral("         2 UN  x R$   15,00 = R$   30,00"),
                                        QString(),
                                        QStringLiteral("COMBO - BATATA"),
                                        QStringLiteral("       1/2 UN  x R$   10,00 = R$   10,00"),
                                        QStringLiteral("COMBO - SUCO"),
                                        QStringLiteral("       1/2 UN  x R$    5,00 = R$    5,00")}));
    EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("REFRIGERANTE")));
    // On a list, contains compares whole entries, so the ticket line must match exactly, including
    // the two blanks before the width is switched back.
    EXPECT_TRUE(l.contains(exp + QStringLiteral("SENHA: 4321  ") + dexp));
    EXPECT_TRUE(l.contains(QStringLiteral("DINHEIRO         R$       50,00")));
}

TEST_F(Dispositivos, CupomSemImpressoraParaOTipoDeVendaNaoImprime)
{
    // This printer serves report 1 alone. The sale of type 3 and the counter ticket ask for other
    // reports and therefore find no printer, and the port file is never created.
    instalarImpressora(1, 1, caminho(QStringLiteral("cupom.txt")), {1});
    venda(3); // a table sale asks for report 8
    Untfuncoes::ImprimirCupom(0, true, false, false);
    Untfuncoes::ImprimirCupomSenha(false); // report 74: not assigned
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("cupom.txt"))));
    md.cdsVendaItem.EmptyDataSet();
    venda(1);
    // The items go again after the sale was filled, while the sale, counter and payment rows stay.
    // Type 1 does have a printer here, so the missing items are the one reason left for printing
    // nothing.
    md.cdsVendaItem.EmptyDataSet();
    Untfuncoes::ImprimirCupom(0, true, false, false); // no items: nothing
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("cupom.txt"))));
}

TEST_F(Dispositivos, SenhaDoBalcaoNaImpressoraDaSenha)
{
    // The ticket has a report number of its own, 74, and here it is the single report of printer
    // 2. No printer for the sale slip is installed, so the ticket must find its printer without
    // one.
    instalarImpressora(2, 1, QStringLiteral("file:") + caminho(QStringLiteral("senha.txt")), {74});
    venda(1);
    Untfuncoes::ImprimirCupomSenha(false);
    EXPECT_TRUE(QString::fromLatin1(ler(caminho(QStringLiteral("senha.txt")))).contains(QStringLiteral("SENHA: 4321  ")));
}

TEST_F(Dispositivos, SangriaEmTantasViasQuantoConfigurado)
{
    const QString porta = QStringLiteral("file:") + caminho(QStringLiteral("sangria.txt"));
    instalarImpressora(1, 1, porta, {19});
    SangriaCupom s;
    s.SAN_CONTROLE = 5;
    s.SAN_VLRTOTAL = Currency(100);
    // The setting is the number of copies: 2 must give the heading twice and 0 must give no slip
    // at all. The same file serves both passes, so it is removed first; otherwise the pass with 0
    // would still count the two headings of the pass before.
    for (const auto &[vias, esperado] : {std::pair{2, 2}, std::pair{0, 0}}) {
        QFile::remove(caminho(QStringLiteral("sangria.txt")));
        definirConfig(QStringLiteral("CFG_NUMEROVIASSANGRIA"), QString::number(vias));
        Untfuncoes::ImprimirSangria(s);
        EXPECT_EQ(QString::fromLatin1(ler(caminho(QStringLiteral("sangria.txt")))).count(QStringLiteral("SANGRIA DE CAIXA")), esperado);
    }
}

TEST_F(Dispositivos, ContraValeUsaOTerminalDaVendaENumeroZeroNaoImprime)
{
    instalarImpressora(1, 1, QStringLiteral("file:") + caminho(QStringLiteral("cvale.txt")), {2, 9});
    venda(1);
    // Voucher number 0 stands for no voucher, so the call must leave without touching the port.
    // The current time can be used here because nothing of it is ever printed.
    Untfuncoes::ImprimirContraVale(0, QDateTime::currentDateTime(), Currency(3), 1);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("cvale.txt"))));
    Untfuncoes::ImprimirContraVale(31, QDateTime(QDate(2026, 5, 14), QTime(20, 15)), Currency(3), 1);
    // Terminal 02 and opening 3 are the values venda() put in the sale record, and 20:15 comes
    // from the time passed in. The sale must therefore be in the record set before a voucher is
    // printed.
    EXPECT_TRUE(QString::fromLatin1(ler(caminho(QStringLiteral("cvale.txt"))))
                    .contains(QStringLiteral("PDV:02 DATA: 14/05/2026 ABER: 3") + QString(8, QLatin1Char(' ')) + QStringLiteral(" H: 20:15")));
}

TEST_F(Dispositivos, GavetaRecebeOComandoNaPorta)
{
    const QString porta = caminho(QStringLiteral("gaveta.dev"));
    instalarImpressora(5, 1, porta, {});
    // The drawer belongs to a printer: this code must equal the first argument of
    // instalarImpressora, 5, for the command and the port to be found. That printer needs no
    // reports, hence the empty list.
    md.iIMP_CODIGOGaveta = 5;
    md.sPDV_ABERGAVETA = QStringLiteral("R");
    Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
    // The length 5 is given because the third byte of the command is zero. Built from the literal
    // alone, the array would end there and hold two bytes.
    EXPECT_EQ(ler(porta), QByteArray("\x1bp\x00\x19\xfa", 5));

    // Through the print manager the command travels as a job.
    QFile::remove(porta);
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("S"));
    Untfuncoes::AbrirGavetaRemota();
    const QDir fila(Untfuncoes::PastaGerenciadorImpressao());
    const QStringList jobs = fila.entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1);
    // The job file starts with a text line naming the port, followed by ";0" and a line break, and
    // then carries the same five raw bytes that went to the port directly above.
    EXPECT_EQ(ler(fila.filePath(jobs.at(0))), (porta + QStringLiteral(";0\r\n")).toLatin1() + QByteArray("\x1bp\x00\x19\xfa", 5));
}

TEST_F(Dispositivos, GavetaSemComandoOuSemAutorizacaoNaoAbre)
{
    const QString porta = caminho(QStringLiteral("gaveta.dev"));
    instalarImpressora(5, 1, porta, {});
    md.iIMP_CODIGOGaveta = 5;
    md.sPDV_ABERGAVETA = QStringLiteral("R");
    // The setting is written as a small "s" on purpose of the comparison below: it must count as
    // yes just like a capital one, and make the drawer ask for an authorisation.
    definirConfig(QStringLiteral("CFG_AUTABRIRGAVETA"), QStringLiteral("s"));
    // This check accepts whatever was typed and reports the supervisor's name. It stays registered
    // for the process, so it is cleared right after its last use below; later tests would
    // otherwise inherit a check that says yes to everybody.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &) {
        usuario = QStringLiteral("SUPERVISOR");
        return true;
    });
    prompter.cancelarAutorizacao();
    Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
    EXPECT_FALSE(QFile::exists(porta));
    // A missing port file alone would also fit a drawer that never asked. That the queued
    // cancellation was used up shows that the question was put and that the refusal kept the
    // drawer shut.
    EXPECT_TRUE(prompter.semRespostasPendentes());
    prompter.autorizar(QStringLiteral("SUPERVISOR"), QStringLiteral("1234"));
    Untfuncoes::AbrirGaveta(QStringLiteral("D"), false);
    Autorizacao::registrarVerificador({});
    EXPECT_EQ(ler(porta).size(), 5);
    QFile::remove(porta);

    // A command of blanks counts as no command. Authorisation is out of play in this call, so the
    // blank command has to be what keeps the port file from appearing.
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_GAVETA = '  ' WHERE IMP_CODIGO = 5"));
    Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
    EXPECT_FALSE(QFile::exists(porta));

    // The fiscal printer's drawer goes through the fiscal facade.
    int modelo = -1;
    // The callback writes to the local modelo by reference, so it must be taken out again before
    // this test returns. The -1 set before it would show that the callback never ran; the expected
    // 2 is the fiscal printer number from md.iECF.
    Untfuncoes::registrarGavetaFiscal([&](int ecf) { modelo = ecf; return true; });
    md.sPDV_ABERGAVETA = QStringLiteral("F");
    md.iECF = 2;
    Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
    Untfuncoes::registrarGavetaFiscal({});
    EXPECT_EQ(modelo, 2);
}

TEST_F(Dispositivos, DisplaySerialLimpaPosicionaEEscreveVinteColunas)
{
    const QString porta = caminho(QStringLiteral("com3"));
    QFile(porta).open(QIODevice::WriteOnly);
    // The variable sends serial port 3 to the file created above. Its name carries the port
    // number, so it has to follow iPDV_DISPORTA, and it is unset right after the call so that no
    // later test writes there.
    qputenv("MENDRO_PORTA_COM3", QFile::encodeName(porta));
    md.bPDV_DISPLAY = true;
    md.bDISOPOS = false;
    md.iPDV_DISPORTA = 3;
    md.iPDV_DISVELOCIDADE = 9600;
    md.iPDV_DISPARIDADE = 2;
    md.iPDV_DISBITSDADOS = 8;
    md.iPDV_DISBITSPARADA = 1;
    // The commands are written as decimal codes separated by commas and turned into bytes: "12"
    // becomes 0x0c, and "27,108,1,1" becomes ESC, the letter l, 1, 1. The comparison below expects
    // exactly these bytes.
    md.sDIS_LIMPATEXTO = Untfuncoes::ComandoImpressao(QStringLiteral("12"));
    md.sDIS_POSICIONALINHA1 = Untfuncoes::ComandoImpressao(QStringLiteral("27,108,1,1"));
    md.sDIS_POSICIONALINHA2 = Untfuncoes::ComandoImpressao(QStringLiteral("27,108,1,2"));
    Untfuncoes::Display(QStringLiteral("Total: 46,00"), QStringLiteral("Obrigado e volte sempre"));
    qunsetenv("MENDRO_PORTA_COM3");
    // The display is cleared, then each line is preceded by its position command and made 20
    // columns wide. "Total: 46,00" has 12 characters and gets 8 blanks; the second text has 23 and
    // loses its last three.
    EXPECT_EQ(ler(porta), QByteArray("\x0c\x1bl\x01\x01Total: 46,00        \x1bl\x01\x02Obrigado e volte sem"));
    EXPECT_TRUE(prompter.mensagens.empty());

    md.bPDV_DISPLAY = false;
    QFile::remove(porta);
    Untfuncoes::Display(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_FALSE(QFile::exists(porta));
}

TEST_F(Dispositivos, DisplaySerialQueFalhaAvisaSemParar)
{
    md.bPDV_DISPLAY = true;
    md.iPDV_DISPORTA = 77;
    // The folder of this path does not exist, so opening the port fails. The failure must end in
    // one message, not one for each of the two lines, and the call must still return to the sale.
    qputenv("MENDRO_PORTA_COM77", "/sem/pasta/ttyS76");
    prompter.esperarMensagem(QStringLiteral("Falha no envio de informações para o Display."));
    Untfuncoes::Display(QStringLiteral("a"), QStringLiteral("b"));
    qunsetenv("MENDRO_PORTA_COM77");
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Falha no envio de informações para o Display.")});
}

TEST_F(Dispositivos, DisplayOposMostraAsDuasLinhas)
{
    // The test depends on a display library that is built separately. Without it the test is
    // skipped and not failed, since the serial display tests above do not need it.
    if (!QFile::exists(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("MendroOpos.so"))))
        GTEST_SKIP() << "display stand-in not built (MENDRO_PLATFORM_DIR)";
    const QString tela = caminho(QStringLiteral("display.txt"));
    qputenv("MENDRO_DISPLAY_ARQUIVO", QFile::encodeName(tela));
    md.bPDV_DISPLAY = true;
    md.bDISOPOS = true;
    md.iPDV_DISPORTA = 4;
    Untfuncoes::Display(QStringLiteral("TOTAL A PAGAR"), QStringLiteral("R$ 46,00"));
    // Both lines are filled with blanks to 20 columns, 13 + 7 and 8 + 12, just as on the serial
    // display. Clearing the display writes two lines of 20 blanks, which overwrites whatever stood
    // there.
    EXPECT_EQ(QString::fromUtf8(ler(tela)), QStringLiteral("TOTAL A PAGAR       \nR$ 46,00            \n"));
    EXPECT_TRUE(QString::fromUtf8(ler(caminho(QStringLiteral("MendroOpos.log")))).contains(QStringLiteral("DisplayOpen COM4 1000")));
    Untfuncoes::ApagarDisplayOPOS();
    EXPECT_EQ(QString::fromUtf8(ler(tela)), QString(20, QLatin1Char(' ')) + QLatin1Char('\n') + QString(20, QLatin1Char(' ')) + QLatin1Char('\n'));
    // The registration's driver kinds: direct serial, then each version the library drives.
    Untfuncoes::RegistrarDisplayNoModulo(md);
    md.DriversDisplay();
    ASSERT_EQ(md.cdsDriverDisplay->RecordCount(), 3);
    md.cdsDriverDisplay->Last();
    EXPECT_EQ(md.cdsDriverDisplay->FieldByName(QStringLiteral("iVersion")).asInteger(), 2);
    EXPECT_EQ(md.cdsDriverDisplay->FieldByName(QStringLiteral("iDriver")).asInteger(), 1);
    qunsetenv("MENDRO_DISPLAY_ARQUIVO");
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(Dispositivos, ValeDeDiferencaDeCaixaComAvancoEGuilhotina)
{
    // 40 columns on the 48-column printer, the authorisation wrapped at a blank.
    md.sLOJ_FANTASIA = QStringLiteral("Mendro Centro");
    instalarImpressora(1, 1, caminho(QStringLiteral("vale.txt")), {102});
    EXPECT_TRUE(Untfuncoes::ImprimirValeFechamentoCaixa(Currency::fromString(QStringLiteral("12.5")), QDate(2026, 5, 14),
                                                         QStringLiteral("JOSE DOS SANTOS")));
    const QStringList l = linhasDe(caminho(QStringLiteral("vale.txt")));
    // Seventeen line breaks give eighteen entries. The last one is the cut command, which has no
    // line break after it, and the fixed positions below rely on this count.
    ASSERT_EQ(l.size(), 18) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l.at(0), QStringLiteral("\x1bt\x02")); // the printer's table first
    EXPECT_EQ(l.at(1), QStringLiteral("Loja: Mendro Centro") + QString(21, QLatin1Char(' ')));
    // Text lines fill 40 columns: 5 + 27 blanks + 8 for the amount here, 12 + 28 for the signature
    // line. A different amount changes the number of blanks between, not the right edge.
    EXPECT_EQ(l.at(3), QStringLiteral("VALE ") + QString(27, QLatin1Char(' ')) + QStringLiteral("R$ 12,50"));
    // The first line has 36 characters, and the next word with its blank would bring it to 46. The
    // text therefore breaks before "cinquenta", at a blank and never inside a word.
    EXPECT_EQ(l.mid(5, 2), (QStringList{QStringLiteral("Autorizo o desconto de (doze reais e"), QStringLiteral("cinquenta centavos).")}));
    EXPECT_EQ(l.at(8), QString(30, QLatin1Char(' ')) + QStringLiteral("14/05/2026"));
    EXPECT_EQ(l.at(11), QStringLiteral("Completo:   JOSE DOS SANTOS") + QString(13, QLatin1Char(' ')));
    EXPECT_EQ(l.at(13), QStringLiteral("Assinatura: ") + QString(28, QLatin1Char('_')));
    // Two empty lines move the paper on before GS V 1 cuts it; the cut has to come last or it
    // would go through the text.
    EXPECT_EQ(l.mid(15), (QStringList{QString(), QString(), QString(QChar(29)) + QChar(86) + QChar(1)}));
}

TEST_F(Dispositivos, RetiradaDeCofreEmDuasVias)
{
    instalarImpressora(1, 1, QStringLiteral("file:") + caminho(QStringLiteral("cofre.txt")), {101});
    // The first description starts with a blank and is too long, the second is shorter than its
    // column. Leading blanks are dropped and the text is cut or filled to 5 characters, giving
    // "Sangr" and "SG2  "; the numbers 2 and 15 become 002 and 015.
    const std::vector<RetiradaSangriaCupom> sangrias{
        {QStringLiteral(" Sangria manha"), 2, QDateTime(QDate(2026, 5, 14), QTime(11, 0)), Currency(300)},
        {QStringLiteral("SG2"), 15, QDateTime(QDate(2026, 5, 14), QTime(15, 30, 5)), Currency::fromString(QStringLiteral("1250.5"))}};
    EXPECT_TRUE(Untfuncoes::ImprimirRetiradaCofre(42, QDateTime(QDate(2026, 5, 14), QTime(18, 0)), sangrias, QStringLiteral("9")));
    const QString saida = QString::fromLatin1(ler(caminho(QStringLiteral("cofre.txt"))));
    EXPECT_EQ(saida.count(QStringLiteral("CARRO FORTE : 00042")), 2);
    EXPECT_TRUE(saida.contains(QStringLiteral("1. Via Loja")));
    EXPECT_TRUE(saida.contains(QStringLiteral("2. Via Coletor")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Sangr 002 14/05/2026 11:00:00     300,00")));
    EXPECT_TRUE(saida.contains(QStringLiteral("SG2   015 14/05/2026 15:30:05   1.250,50")));
    // The total is 300,00 + 1.250,50. With 32 blanks before its 8 characters it ends in column 40,
    // under the amounts of the lines above.
    EXPECT_TRUE(saida.contains(QString(32, QLatin1Char(' ')) + QStringLiteral("1.550,50")));
    EXPECT_TRUE(saida.contains(QStringLiteral("Qtd. Sangria : 2")));
}
