// The registered-printer check: serial, grand total, clock and movement date, the unsent Z files.
#include "EcfTeste.h"

#include "core/ArquivoAtomico.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "sale/model/TMD.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

using namespace Untecf;

// The tests prepare three things that the check compares: the registration file, the simulated
// printer and the cash date in md. They then look at the result, at the messages caught by
// prompter and at what the check wrote back. registrar() writes a normal file with a chosen serial
// and total, while gravarBruto() puts any bytes in its place.
class ValidacaoTeste : public EcfTeste
{
protected:
    void gravarBruto(const QByteArray &bytes)
    {
        // Truncate keeps no tail of a longer file, and the file is closed on leaving the function,
        // so the bytes are there when the check reads them.
        QFile f(ArquivoECFIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // For tests that need just the answer; those that look at the serial or the movement date call
    // ValidarECF() themselves. Passing false first leaves the movement date out, and true second
    // checks as the fiscal menu does.
    bool validar(bool dataMovimento = true, bool menuFiscal = false)
    {
        QString serie, data;
        return ValidarECF(2, serie, data, dataMovimento, false, true, menuFiscal);
    }
    QString relogio(qint64 segundos) const
    {
        // The computer's clock moved by some seconds, negative for a printer that is behind, in
        // the text form given to the simulator.
        return QDateTime::currentDateTime().addSecs(segundos).toString("yyyy-MM-dd HH:mm:ss");
    }
};

TEST_F(ValidacaoTeste, TheRegisteredPrinterOnTheCashDatePasses)
{
    registrarImpressora();
    ASSERT_TRUE(LeituraX(2)); // opens the printer's day today, the cash date
    QString serie, data;
    EXPECT_TRUE(ValidarECF(2, serie, data, true, false, true, false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(serie, serieImpressora());
    EXPECT_EQ(data, QDate::currentDate().toString("dd/MM/yy"));
    EXPECT_TRUE(prompter->mensagens.empty());
    // Besides filling its two arguments, the check leaves the serial and the CRZ in md.
    EXPECT_EQ(md->sNumeroSerieECF, serieImpressora());
    EXPECT_GT(md->iVEN_CRZ, 0);
}

TEST_F(ValidacaoTeste, APrinterClockMoreThanSixtyMinutesAwayIsRefused)
{
    registrarImpressora();
    // Whole minutes count: 61 min 30 s is 61 and is refused, 60 min 20 s is 60 and passes. The
    // printer's clock stands still while the computer's runs on, so the spare 30 and 40 seconds
    // keep a slow run from crossing into another minute.
    simular("relogio_parado", relogio(61 * 60 + 30));
    // Matched in part, because the text goes on with the two clock times.
    prompter->esperarMensagemContendo("OPERAÇÃO NÃO REALIZADA. A diferença de horário entre o computador (");
    // No day has been opened on the printer here, so the movement date is kept out of the check.
    EXPECT_FALSE(validar(false));
    ASSERT_EQ(prompter->mensagens.size(), 1u);
    EXPECT_EQ(prompter->mensagens[0].titulo, "ATENÇÃO");
    EXPECT_TRUE(prompter->mensagens[0].texto.startsWith(
        "OPERAÇÃO NÃO REALIZADA. A diferença de horário entre o computador ("));
    EXPECT_TRUE(prompter->mensagens[0].texto.endsWith(") é superior a 60 minutos."));

    // sixty whole minutes and some seconds still pass
    prompter->limpar();
    simular("relogio_parado", relogio(-(60 * 60 + 20)));
    EXPECT_TRUE(validar(false)) << prompter->textos().join('|').toStdString();
}

TEST_F(ValidacaoTeste, AMovementDateOtherThanTheCashDateIsRefusedAndStored)
{
    // The row starts with an old date, so the count at the end can reach 1 only if the check
    // stored the new one.
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_DATAMOVIMENTO) VALUES (1, :S, '2020-01-01')",
             {{"S", serieImpressora()}});
    registrarImpressora();
    ASSERT_TRUE(LeituraX(2)); // the printer's day is today
    // Moved after the reading has opened the printer's day, so the printer says today and the cash
    // says yesterday.
    md->dCAI_DATA = QDate::currentDate().addDays(-1);
    const QString esperado = "OPERAÇÃO NÃO REALIZADA. A data do caixa (" + md->dCAI_DATA.toString("dd/MM/yyyy")
                             + ") está diferente da data de mov. da imp. fiscal ("
                             + QDate::currentDate().toString("dd/MM/yyyy") + ").";
    prompter->esperarMensagem(esperado);
    EXPECT_FALSE(validar());
    EXPECT_TRUE(prompter->textos().contains(esperado)) << prompter->textos().join('|').toStdString();
    // The date is kept in md and in the table even though the check answers false.
    EXPECT_EQ(md->dtDataMovimentoECF.date(), QDate::currentDate());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADECF WHERE ECF_DATAMOVIMENTO = CURRENT_DATE"), 1);
}

TEST_F(ValidacaoTeste, NoMovementOnADayAfterTheCashDateAsksToCloseTheCashDay)
{
    // There is no LeituraX() here, unlike the test above. With no day open the printer has no
    // movement date, and the cash date is held against today instead.
    registrarImpressora();
    md->dCAI_DATA = QDate::currentDate().addDays(-1);
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. Realize o encerramento do dia " + md->dCAI_DATA.toString("dd/MM/yyyy")
                              + " e uma abertura de caixa para o dia " + QDate::currentDate().toString("dd/MM/yyyy") + ".");
    EXPECT_FALSE(validar());
    EXPECT_TRUE(prompter->contem("OPERAÇÃO NÃO REALIZADA. Realize o encerramento do dia "
                                 + md->dCAI_DATA.toString("dd/MM/yyyy") + " e uma abertura de caixa para o dia "
                                 + QDate::currentDate().toString("dd/MM/yyyy") + "."));
    // on the cash date itself the check passes with no movement date
    prompter->limpar();
    md->dCAI_DATA = QDate::currentDate();
    // Starts with a text so that the empty result shows that the call cleared it.
    QString serie, data = "x";
    EXPECT_TRUE(ValidarECF(2, serie, data, true, false, true, false));
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(ValidacaoTeste, ASwappedPrinterIsRefusedExceptForTheFiscalMenuReadings)
{
    // The total is the printer's own, so the serial is the one thing that can be refused.
    registrar("BE9999999OUTRA000009", gtImpressora());
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. O número de série registrado não confere com o da impressora fiscal.");
    EXPECT_FALSE(validar());
    EXPECT_TRUE(prompter->contem("OPERAÇÃO NÃO REALIZADA. O número de série registrado não confere com o da impressora fiscal."));
    prompter->limpar();
    EXPECT_TRUE(validar(false, true));
    EXPECT_TRUE(prompter->mensagens.empty());

    // unattended: no box, code 2
    md->bPDV_AUTOATENDIMENTOFECHATO = true;
    // The fiscal menu argument is false again, so the serial counts once more. The refusal is told
    // through md->iERROECF, with nobody there to close a message.
    EXPECT_FALSE(validar());
    EXPECT_EQ(md->iERROECF, 2);
    EXPECT_TRUE(prompter->mensagens.empty());
}

TEST_F(ValidacaoTeste, ATamperedGrandTotalThatTheStoredZDataCannotRebuildIsRefused)
{
    // The reverse of the swapped printer: the serial is right and the total is wrong. No Z data is
    // stored here, so there is nothing to rebuild the total from.
    registrar(serieImpressora(), "999,99");
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. O totalizador geral registrado não confere com o da impressora fiscal.");
    EXPECT_FALSE(validar());
    EXPECT_TRUE(prompter->contem(
        "OPERAÇÃO NÃO REALIZADA. O totalizador geral registrado não confere com o da impressora fiscal."));
    // A line holds the serial padded to 20 characters and then the total, so mid(20) is the total.
    EXPECT_EQ(linhasArquivo().first().mid(20), "999,99"); // the file is left as found
}

TEST_F(ValidacaoTeste, AFileWrittenInPlainOrMissingIsRefused)
{
    QFile f(ArquivoECFIni());
    // Nothing has been registered in this test, so the folder may not exist yet.
    QDir().mkpath(QFileInfo(f).absolutePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Serial, padding and total are all correct; what is wrong is that they are in plain text.
    // Because of the line break at the end the file does not count as cut, and the refusal is the
    // one about the serial.
    f.write((serieImpressora().leftJustified(20) + gtImpressora()).toLatin1() + "\r\n");
    f.close();
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. O número de série registrado não confere com o da impressora fiscal.");
    EXPECT_FALSE(validar());
    EXPECT_TRUE(prompter->contem("O número de série registrado não confere com o da impressora fiscal."));

    prompter->limpar();
    QFile::remove(ArquivoECFIni());
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. ECF não registrado. Solicite ao suporte para registrar o ECF neste PDV.");
    EXPECT_FALSE(validar(false, true)); // not even the fiscal menu passes without a registration
    EXPECT_TRUE(prompter->contem(
        "OPERAÇÃO NÃO REALIZADA. ECF não registrado. Solicite ao suporte para registrar o ECF neste PDV."));
}

TEST_F(ValidacaoTeste, AMarkedTerminalTakesThePrinterGrandTotalOverButNeverLowersTheFile)
{
    registrarImpressora();
    ASSERT_NO_FATAL_FAILURE(venderCafe());
    ASSERT_EQ(gtImpressora(), "3,00");

    // the sale did not reach the file (the printer failed mid-sale and the operator gave up)
    registrar(serieImpressora(), "0,00");
    // The mark tells the check to take the printer's total instead of refusing the difference. It
    // is cleared once the file has been brought up to date, here from 0,00 to 3,00.
    executar("UPDATE CADPDV SET PDV_ATUALIZARGT = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    EXPECT_TRUE(validar(false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(linhasArquivo().first().mid(20), "3,00");
    EXPECT_FALSE(PDVAtualizarGTMarcado());

    // a file ahead of the printer is never lowered: the terminal is marked again
    registrar(serieImpressora(), "5,00");
    executar("UPDATE CADPDV SET PDV_ATUALIZARGT = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    // The answer is left unchecked; what matters is that the 5,00 stays, although the printer says
    // 3,00, and that the mark stays with it.
    validar(false);
    EXPECT_EQ(linhasArquivo().first().mid(20), "5,00");
    EXPECT_TRUE(PDVAtualizarGTMarcado());

    // unmarked, the same difference is refused
    executar("UPDATE CADPDV SET PDV_ATUALIZARGT = 'N' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    prompter->limpar();
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. O totalizador geral registrado não confere com o da impressora fiscal.");
    // The file still says 5,00 against 3,00, so the missing mark is the one change from the call
    // before.
    EXPECT_FALSE(validar(false));
    EXPECT_TRUE(prompter->contem("O totalizador geral registrado não confere com o da impressora fiscal."));
}

TEST_F(ValidacaoTeste, AGrandTotalThatCannotBeWrittenFailsAndKeepsTheMark)
{
    registrarImpressora();
    QString serie, data;
    ASSERT_TRUE(ValidarECF(2, serie, data, false, false, true, false)); // as a sale checks before its coupon
    ASSERT_NO_FATAL_FAILURE(venderCafe());
    // Written after the sale, so that the file is behind the printer by the full 3,00.
    registrar(serieImpressora(), "0,00");
    executar("UPDATE CADPDV SET PDV_ATUALIZARGT = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");

    // a full disk: the file cannot be replaced
    const QString ini = ArquivoECFIni();
    // The failure is limited to this one path, so other files are still written.
    ArquivoAtomico::DefinirFalhaSimulada([ini](const QString &arquivo) { return arquivo == ini; });
    // The simulated failure is shared by the whole program. The destructor removes it even when a
    // failed ASSERT leaves the test early.
    struct Fim
    {
        ~Fim() { ArquivoAtomico::DefinirFalhaSimulada({}); }
    } fim;
    EXPECT_FALSE(AtualizarGT(2, false));
    EXPECT_EQ(linhasArquivo().first().mid(20), "0,00");
    EXPECT_TRUE(PDVAtualizarGTMarcado()) << "the mark stays until the total is written";

    ArquivoAtomico::DefinirFalhaSimulada({});
    // The same call with the mark still set now succeeds, which is why the mark has to survive a
    // failed write.
    EXPECT_TRUE(AtualizarGT(2, false));
    EXPECT_EQ(linhasArquivo().first().mid(20), "3,00");
    EXPECT_FALSE(PDVAtualizarGTMarcado());
}

TEST_F(ValidacaoTeste, ARebuildFromTheStoredZDataRegistersThePrinterGrandTotal)
{
    registrarImpressora();
    ASSERT_TRUE(AbrirCupom(2, {}, "0", {}, {}));
    ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "1", .Descricao = "CAFE", .Aliquota = "FF", .TipoQtde = "I",
                               .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN", .NumItem = 1}));
    ASSERT_TRUE(CancelarCupom(2, true, "0", true, true));
    // the file was written before; now it is out of date against the printer's grand total
    registrar(serieImpressora(), "0,00");
    // Of these six values, the CRZ and the CRO go into the stored row.
    QString coo, at, opnf, crz, cro, data;
    ASSERT_TRUE(DadosUltimaReducaoZ(2, coo, at, opnf, crz, cro, data));
    QString venda;
    ASSERT_TRUE(VendaBruta(2, venda, false));
    // The row repeats what the printer itself reports: serial, CRZ, CRO and gross sales. Without
    // its separators the amount is in hundredths, and times 100 it becomes the four-decimal raw
    // value of Currency: 3,00 gives 300 and then 30000.
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, ARM_MANUAL) "
             "VALUES (1, 1, :S, :CRZ, :CRO, :VB, 'N')",
             {{"S", serieImpressora()}, {"CRZ", crz.trimmed().toInt()}, {"CRO", cro.trimmed().toInt()},
              {"VB", Currency::fromRaw(venda.trimmed().remove(',').remove('.').toLongLong() * 100)}});
    // The terminal is not marked here, so it is the stored row that lets the differing total pass
    // and be replaced.
    EXPECT_TRUE(validar(false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(linhasArquivo().first().mid(20), gtImpressora());
}

TEST_F(ValidacaoTeste, TenUnsentZFilesBlockSalesButNotTheFiscalMenu)
{
    registrarImpressora();
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_ARQREDZBLOQSIST', 'S')");
    // The setting above has no effect until the configuration is loaded again.
    ASSERT_TRUE(md->CarregarConfigGeral());
    // the terminal's printer, whose reductions the sending would send
    executar("UPDATE OR INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO) VALUES (1, :S, :P) MATCHING (LOJ_CODIGO, ECF_NUMSERIE)",
             {{"S", serieImpressora()}, {"P", md->iPDV_CODIGO}});
    // Ten rows with different CRZ, none of them noted as sent. The message gives this count.
    for (int i = 1; i <= 10; ++i)
        executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_NUMSERIE, ARM_CRZ) VALUES (1, :I, :S, :I)",
                 {{"I", i}, {"S", serieImpressora()}});
    prompter->esperarMensagem("SISTEMA BLOQUEADO POR FALTA DE ENVIO DOS ARQUIVOS DE REDUÇÃO Z. HÁ 10 ARQUIVO(S) COM "
                              "INFORMAÇÕA(ES) DA REDUÇÃO Z DO PAF-ECF PENDENTE(S) DE TRANSMISSÃO AO FISCO. O CONTRIBUINTE "
                              "PODE TRANSMITIR OS ARQUIVOS PELO MENU FISCAL POR MEIO DO COMANDO ‘Envio ao FISCO-REDUÇÃO Z’.");
    EXPECT_FALSE(validar(false));
    EXPECT_TRUE(prompter->textos().join('|').contains("SISTEMA BLOQUEADO POR FALTA DE ENVIO DOS ARQUIVOS DE REDUÇÃO Z. HÁ 10"));
    prompter->limpar();
    // The ten files are still unsent. The fiscal menu must stay open because, as the message says,
    // it is where they are sent from.
    EXPECT_TRUE(validar(false, true));
}

TEST_F(ValidacaoTeste, AFailedValidationAsksToTryAgainBeforeAFiscalOperation)
{
    registrar("OUTRA", gtImpressora());
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. O número de série registrado não confere com o da impressora fiscal.");
    // Answering no ends the operation. A yes would run the check again, and it would fail again in
    // the same way.
    prompter->responder(false, "Deseja tentar novamente?");
    QString coo;
    // The withdrawal stops before it gets a coupon number, so coo stays empty.
    EXPECT_FALSE(Sangria(2, "10,00", coo));
    EXPECT_TRUE(coo.isEmpty());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// A registration file cut half-way (a copy or a write that stopped) or one that cannot be read is
// reported as such at once, never taken for a serial number that does not match.
TEST_F(ValidacaoTeste, ACutOrUnreadableFileGetsItsOwnMessageAtOnce)
{
    const QString cortado = QStringLiteral(
        "OPERAÇÃO NÃO REALIZADA. O arquivo ECF.INI está incompleto (gravação interrompida). "
        "Solicite ao suporte para registrar o ECF neste PDV.");
    // Cut at the bracket because the reason for the failure follows it.
    const QString ilegivel = QStringLiteral("OPERAÇÃO NÃO REALIZADA. Não foi possível ler o arquivo ECF.INI (");
    struct Caso { const char *nome; std::function<void(const QByteArray &inteiro)> estragar; QString texto; };
    // Each case takes the bytes of a good file and damages them in its own way. The second loses
    // just the two bytes of the line break, so serial and total are complete and it must still
    // count as cut.
    const Caso casos[] = {
        {"cut mid-line", [&](const QByteArray &b) { gravarBruto(b.left(b.size() / 2)); }, cortado},
        {"cut before the line break", [&](const QByteArray &b) { gravarBruto(b.left(b.size() - 2)); }, cortado},
        {"created, nothing written", [&](const QByteArray &) { gravarBruto({}); }, cortado},
        {"unreadable", [&](const QByteArray &) {
             QFile::remove(ArquivoECFIni());
             QDir().mkpath(ArquivoECFIni()); // a folder in its place: no one can read it, root included
         }, ilegivel},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the folder an unreadable case leaves at this path. On an ordinary file it does
        // nothing, and registrarImpressora() then writes a good one.
        QDir(ArquivoECFIni()).removeRecursively();
        registrarImpressora();
        QFile f(ArquivoECFIni());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inteiro = f.readAll();
        f.close();
        // The second case drops two bytes, which is the whole line break only if the file ends
        // like this.
        ASSERT_TRUE(inteiro.endsWith("\r\n"));
        c.estragar(inteiro);
        prompter->limpar();
        prompter->esperarMensagemContendo(c.texto);
        EXPECT_FALSE(validar(false));
        // Exactly one message, so the wrong-serial text does not come after it.
        ASSERT_EQ(prompter->mensagens.size(), 1u) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(prompter->mensagens[0].titulo, "ATENÇÃO");
        EXPECT_TRUE(prompter->mensagens[0].texto.startsWith(c.texto)) << prompter->mensagens[0].texto.toStdString();
    }
    // The last case leaves a folder where the file belongs.
    QDir(ArquivoECFIni()).removeRecursively();
}

// The grand-total update of the multi-terminal file starts again after 200 ms when the file cannot
// be read (another terminal holds it) or written, and gives up after 60 seconds of waiting; the
// waits go through the facade's hook, so nothing here sleeps.
TEST_F(ValidacaoTeste, TheSharedFileUpdateTriesAgainAfterAFailedReadOrWrite)
{
    registrarImpressora();
    ASSERT_TRUE(validar(false));
    ASSERT_NO_FATAL_FAILURE(venderCafe()); // the printer's total is no longer the file's
    const QString gt = gtImpressora();
    // The file is set to 0,00 for each case, so a printer total of 0,00 could not show whether the
    // update had worked.
    ASSERT_NE(gt, QStringLiteral("0,00"));
    const QString ini = ArquivoECFIni();
    // The wait hook set below refers to locals of this test, so it must not outlive them. It is
    // replaced by one that returns at once, also when an ASSERT ends the test early.
    struct Fim
    {
        ~Fim()
        {
            ArquivoAtomico::DefinirFalhaSimulada({});
            GanchosECF::instancia().esperar = [](int) {};
        }
    } fim;
    QByteArray inteiro;
    // Both failures act on the same path: a folder stops the file from being read, and the
    // simulated failure stops it from being replaced.
    const auto estragar = [&](bool leitura) {
        if (leitura) {
            QFile::remove(ini);
            QDir().mkpath(ini); // a folder in its place: no one can read it, root included
        } else {
            ArquivoAtomico::DefinirFalhaSimulada([ini](const QString &a) { return a == ini; }); // a full disk
        }
    };
    // Undoes either kind of failure, and does no harm when nothing is broken, so it can be called
    // during a wait and again after the update. The file comes back with the bytes saved in
    // inteiro.
    const auto consertar = [&] {
        ArquivoAtomico::DefinirFalhaSimulada({});
        if (QFileInfo(ini).isDir()) {
            QDir(ini).removeRecursively();
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inteiro);
        }
    };
    struct Caso
    {
        const char *nome;
        bool leitura;         // the read fails, else the write
        int consertaNaEspera; // mended during that wait; 0: never
    } casos[] = {
        {"unreadable, then readable", true, 3},
        {"unwritable, then writable", false, 2},
        {"never readable", true, 0},
        {"never writable", false, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        registrar(serieImpressora(), "0,00");
        {
            // The block closes the file before estragar() takes it away.
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            inteiro = f.readAll();
        }
        std::vector<int> esperas;
        // Stands in for the pause: it notes the time asked for and mends the file during the
        // chosen wait. Mended in the third wait, the file is found good by the fourth attempt.
        GanchosECF::instancia().esperar = [&](int ms) {
            esperas.push_back(ms);
            if (int(esperas.size()) == c.consertaNaEspera)
                consertar();
        };
        estragar(c.leitura);
        prompter->limpar();
        const bool nunca = c.consertaNaEspera == 0;
        // Of the two cases that give up, only the unreadable file is reported to the operator; the
        // unwritable one ends with no message.
        if (nunca && c.leitura)
            prompter->esperarMensagemContendo("OPERAÇÃO NÃO REALIZADA. Não foi possível ler o arquivo ECF.INI (");
        AtualizarGTServidor(2, false, serieImpressora(), false);
        // every 200 ms, for 60 seconds at most
        EXPECT_EQ(esperas, std::vector<int>(nunca ? 300 : std::size_t(c.consertaNaEspera), 200));
        EXPECT_EQ(prompter->mensagens.size(), nunca && c.leitura ? 1u : 0u) << prompter->textos().join('|').toStdString();
        // The cases that were never mended still have a folder or a simulated failure in place,
        // and the file must be readable for the last check.
        consertar();
        const QStringList linhas = linhasArquivo();
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.first().mid(20), nunca ? QStringLiteral("0,00") : gt);
    }
}

// The file is kept with the operation journal, in the data folder, or in the machine folder a
// terminal names; never at a fixed place shared by every installation of the machine.
TEST_F(ValidacaoTeste, TheFileLivesInTheDataFolderOrTheNamedFolder)
{
    // Clears the root, so the path follows from the two folders in md that are changed below.
    DefinirRaizArquivoECF(QString());
    md->sPathDados = pasta.filePath(QStringLiteral("dados")) + QLatin1Char('/');
    md->sPathECF.clear();
    EXPECT_EQ(ArquivoECFIni(), md->sPathDados + QStringLiteral("ECF.INI"));
    // sPathDados is still set, so this shows that the named folder comes first when both are
    // given.
    md->sPathECF = pasta.filePath(QStringLiteral("maquina")) + QLatin1Char('/');
    EXPECT_EQ(ArquivoECFIni(), md->sPathECF + QStringLiteral("ECF.INI"));
    EXPECT_EQ(ArquivoECFIniServidor(), ArquivoECFIni());

    // Registered there, the check passes.
    registrarImpressora();
    // Looks on the disk itself, so the registration must have written to the named folder and not
    // just reported its path.
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("maquina/ECF.INI"))));
    EXPECT_TRUE(validar(false)) << prompter->textos().join('|').toStdString();
}
