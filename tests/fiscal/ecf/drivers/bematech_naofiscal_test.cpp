// Bound receipts, non-fiscal receipts, the answer folder and the driver behind the contract.
#include "bematech_support.h"

#include "fiscal/ecf/drivers/DriverECF.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

#include <QDir>
#include <QSettings>

using namespace Untbematech;

// A bound receipt refers to a coupon already closed and paid with the same form. The coupon is
// therefore issued first, with Cartao covering its whole 19,00, and its number is kept for the
// opening of the slip.
TEST_F(BematechTest, TheCardSlipIsPrintedAsABoundReceiptOfTheCoupon)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_ProgramarFormaPagamento(QStringLiteral("Cartao"), QStringLiteral("1")));
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    ASSERT_TRUE(Bem1_RegistrarItem(QStringLiteral("1"), QStringLiteral("PRATO"), QStringLiteral("1800"), QStringLiteral("1"),
                                   QStringLiteral("19,00"), QString(), QString(), QStringLiteral("01"), QString()));
    QString coo;
    ASSERT_TRUE(Bem1_NumeroCupom(coo));
    tFinalizadores cartao;
    cartao.ECF_DESCRICAO = QStringLiteral("Cartao");
    // Built from whole units, so 19 means 19,00. This differs from Currency::fromRaw, which takes
    // the scaled value.
    cartao.Valor = Currency(19);
    // The adjustment is given a type but no amount, so the total stays at 19,00 and the single
    // payment settles it.
    ASSERT_TRUE(Bem1_FinalizarCupom({.sCOO = coo, .sTipoAcresDesc = QStringLiteral("%"), .Finalizadores = {cartao}}));

    QString gnf0, gnf1, cdc0, cdc1;
    // Both counters are read after the coupon is closed, so the steps of one checked below belong
    // to the slip alone.
    ASSERT_TRUE(Bem1_NumeroGNF(gnf0));
    ASSERT_TRUE(Bem1_NumeroCDC(cdc0));
    ASSERT_TRUE(Bem1_AbrirCupomNFV(QStringLiteral("Cartao"), QStringLiteral("19,00"), coo));
    ASSERT_TRUE(Bem1_ImprimirTextoNF(QStringLiteral("COMPROVANTE DE TESTE")));
    ASSERT_TRUE(Bem1_ImprimirTextoNF(QString()));
    ASSERT_TRUE(Bem1_FecharCupomNFV(true));
    ASSERT_TRUE(Bem1_NumeroGNF(gnf1));
    ASSERT_TRUE(Bem1_NumeroCDC(cdc1));
    // toInt gives 0 for text that is not a number. Two unreadable answers would compare 0 with 1
    // and fail, so the step of one also proves that the readings were valid.
    EXPECT_EQ(gnf1.trimmed().toInt(), gnf0.trimmed().toInt() + 1);
    EXPECT_EQ(cdc1.trimmed().toInt(), cdc0.trimmed().toInt() + 1);
    // an empty line goes as a line of blanks as wide as the printer
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_UsaComprovanteNaoFiscalVinculado( '") + QString(48, QLatin1Char(' '))
                          + QStringLiteral("' )")));
    EXPECT_TRUE(prompter.mensagens.empty()) << qPrintable(prompter.textos().join(QLatin1Char('|')));
}

// The receipt is booked on a named totaliser: registering it gives an index, the lookup finds that
// index again by name, and the receipt is then issued with the index as text.
TEST_F(BematechTest, ANonFiscalReceiptOnItsTotaliser)
{
    ScriptedPrompter prompter;
    int indice = 0;
    ASSERT_TRUE(Bem1_RegistrarTotalizadorNaoFiscal(QStringLiteral("RECEBIMENTO CONTA CLIENTE"), indice));
    EXPECT_GE(indice, 1);
    QString sIndice;
    ASSERT_TRUE(Bem1_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("recebimento conta cliente"), sIndice));
    // The lookup ignores the case of the name and answers with two digits at least, so an index of
    // 3 would be "03".
    EXPECT_EQ(sIndice, QStringLiteral("%1").arg(indice, 2, 10, QLatin1Char('0')));
    // The receipt below uses sIndice after this refused lookup, so the variable must still hold
    // the index found above.
    EXPECT_FALSE(Bem1_RetornaIndiceComprovanteNaoFiscal(QStringLiteral("OUTRO"), sIndice));

    QString gnf0, gnf1;
    ASSERT_TRUE(Bem1_NumeroGNF(gnf0));
    // Values and payment forms are parallel lists: the first value goes with the first form. The
    // values mix two notations, "1050" without a separator and "2,00" with one, and both must be
    // read as centavos: 1050 + 200 = 1250, the total in the logged call.
    ASSERT_TRUE(Bem1_RecebimentoNaoFiscal(QString(), QString(), QString(), sIndice, QStringLiteral("Obrigado"),
                                          {QStringLiteral("1050"), QStringLiteral("2,00")},
                                          {QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro")}));
    ASSERT_TRUE(Bem1_NumeroGNF(gnf1));
    EXPECT_EQ(gnf1.trimmed().toInt(), gnf0.trimmed().toInt() + 1);
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD( '%1', '1250' )").arg(sIndice)));
    // Both payments are in Dinheiro, yet the second goes to the printer by itself with its 200
    // centavos; equal forms are not merged into one.
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD( 'Dinheiro', '200', '1', '' )")));
    EXPECT_FALSE(Bem1_ComprovanteNFNaoVinculadoAberto());
    EXPECT_TRUE(prompter.mensagens.empty()) << qPrintable(prompter.textos().join(QLatin1Char('|')));
}

TEST_F(BematechTest, TheAnswerFolderAndTheLastReductionsGrossSale)
{
    ScriptedPrompter prompter;
    md->sPathExecApli = pasta.path() + QStringLiteral("/");
    // There is no BemaFI32.ini in the application folder yet, so the answer folder falls back to
    // the root of the file system.
    EXPECT_EQ(Bem1_PathRetorno(), QDir::rootPath());

    const QString retorno = pasta.path() + QStringLiteral("/retorno");
    {
        // The inner block matters: QSettings writes its pending changes when it is destroyed, so
        // the file is on disk before the driver looks for it. Sistema/Path becomes the key Path in
        // the section Sistema.
        QSettings ini(pasta.path() + QStringLiteral("/BemaFI32.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sistema/Path"), retorno);
    }
    // The configured folder has no final slash; the driver adds it, so a file name can be appended
    // directly.
    EXPECT_EQ(Bem1_PathRetorno(), retorno + QStringLiteral("/"));

    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    ASSERT_TRUE(Bem1_RegistrarItem(QStringLiteral("1"), QStringLiteral("PRATO"), QStringLiteral("1800"), QStringLiteral("2"),
                                   QStringLiteral("21,00"), QString(), QString(), QStringLiteral("01"), QString()));
    // The coupon of 2 x 21,00 is cancelled before the reduction, yet the gross sale read below is
    // still 42,00: cancelled sales remain part of it.
    ASSERT_TRUE(Bem1_CancelarCupom(true, true));
    ASSERT_TRUE(Bem1_ReducaoZ(QString()));
    QString bruta;
    ASSERT_TRUE(Bem1_ObterVendaBrutaDiariaUltimaRZ(bruta));
    EXPECT_EQ(bruta, QStringLiteral("42,00"));
    // The driver must not leave the answer file behind, where a later reading could take it for a
    // new answer.
    EXPECT_FALSE(QFile::exists(retorno + QStringLiteral("/Retorno.txt")));
}

TEST_F(BematechTest, PaperOutDuringACardTransactionIsToldInItsDialog)
{
    ScriptedPrompter prompter;
    QStringList naTef;
    std::vector<bool> bloqueios;
    // Stands in for the dialog of the card transaction. It keeps the notice and puts paper back at
    // once, so the recovery finds the printer ready when it looks again.
    DriverAmbiente::instancia().mensagemTEF = [&](const QString &t) {
        naTef << t;
        controle("papel", "normal");
        return true;
    };
    DriverAmbiente::instancia().bloquearEntrada = [&](bool b) { bloqueios.push_back(b); };
    ASSERT_TRUE(Bem1_AbrirCupom(QString()));
    // Paper runs out after the coupon is open, so the totalling is the first command to meet it.
    ASSERT_EQ(controle("papel", "fim"), 1);
    prompter.esperarMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    // The answer is false even though the paper came back: the recovery does not repeat the
    // command, and bECFRestaurouErro is what tells the caller that it can be sent again.
    EXPECT_FALSE(Bem1_TotalizarCupom(QStringLiteral("D"), QStringLiteral("$"), QStringLiteral("0,00")));
    ASSERT_EQ(naTef.size(), 1);
    EXPECT_TRUE(naTef[0].startsWith(QStringLiteral("Impressora fiscal SEM PAPEL.")));
    EXPECT_FALSE(prompter.contem(QStringLiteral("SEM PAPEL")));
    EXPECT_TRUE(md->bECFRestaurouErro);
    // back() on an empty vector is undefined behaviour, so the test stops here if the hook was not
    // called.
    ASSERT_FALSE(bloqueios.empty());
    EXPECT_FALSE(bloqueios.back()) << "the recovery ends with keyboard and mouse released";
}

// These operations fail quietly when the printer is off: no dialog opens, and the caller's
// variable keeps its old value instead of receiving an empty or zero number.
TEST_F(BematechTest, NoNumberFromAPrinterThatDoesNotAnswer)
{
    ScriptedPrompter prompter;
    ASSERT_EQ(controle("ligada", "0"), 1);
    QString coo = QStringLiteral("x");
    EXPECT_FALSE(Bem1_NumeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("x"));
    EXPECT_FALSE(Bem1_AbrirGaveta());
    EXPECT_FALSE(Bem1_VerificaECFLigado());
    bool erro = false;
    EXPECT_FALSE(Bem1_CupomFiscalAberto(erro));
    // This flag separates the two meanings of false: with erro true the state of the coupon is
    // unknown, with erro false no coupon is open.
    EXPECT_TRUE(erro);
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST(DriverECFContrato, TheModelCodePicksTheDriver)
{
    for (int codigo : {2, 4}) {
        DriverECF *d = DriverPorModelo(codigo);
        ASSERT_NE(d, nullptr) << codigo;
        EXPECT_EQ(d->Marca(), QStringLiteral("BEMATECH"));
    }
    // A code with no driver gives a null pointer rather than some default driver, so callers have
    // to check before using it.
    for (int codigo : {0, 5, 10, -1})
        EXPECT_EQ(DriverPorModelo(codigo), nullptr) << codigo;
}

TEST_F(BematechTest, TheContractReachesTheBematechOperations)
{
    ScriptedPrompter prompter;
    DriverECF *d = DriverPorModelo(2);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->LeituraX());
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_LeituraX()")));
    // No opening is made in this test. The X reading is the one operation before this point, and
    // the day already counts as open, whereas the full-day test finds it closed at the start.
    bool aberto = false;
    ASSERT_TRUE(d->DiaAberto(aberto));
    EXPECT_TRUE(aberto);
}
