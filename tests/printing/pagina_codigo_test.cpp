// The receipt printer's character table: the profile names it, every job on the profile selects
// it first (ESC t n) and writes its text in it; and lines wider than the printer wrapped at blanks.
#include "ImpressaoFixture.h"
#include "TextoTeste.h"

#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/PaginaCodigo.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "core/Untfuncoes_number.h"

#include <QDir>
#include <QFile>

namespace {

// Takes the length explicitly because a QByteArray built from a bare char pointer ends at the
// first NUL: b("\x1bt\x00", 3) keeps all three bytes, where the short form would keep two.
QByteArray b(const char *bytes, int n) { return QByteArray(bytes, n); }

class PaginaCodigoImpressora : public ImpressaoFixture
{
protected:
    void SetUp() override
    {
        ImpressaoFixture::SetUp();
        // Sends jobs straight to the port by default; the print manager's test sets the option
        // back to S for itself.
        definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
    }

    // Printer 1 on this terminal at `porta` for the shortage voucher's report, in that table, with
    // a cutter command holding a byte above 127.
    void impressora(const QString &porta, const QString &pagina)
    {
        // The printer has to be registered first, because the UPDATE below changes an existing row
        // and would otherwise match nothing.
        instalarImpressora(1, 1, porta, {102});
        // The cutter command is stored as decimal byte values: 25 becomes 0x19 and 250 becomes
        // 0xFA in the job.
        executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_PAGINACODIGO = :P, IMP_CMDGUILHOTINA = '27,112,0,25,250', "
                                "IMP_AJUSTBOB = 0 WHERE IMP_CODIGO = 1"),
                 {{"P", pagina}});
    }
};

} // namespace

TEST_F(PaginaCodigoImpressora, AJobSelectsTheProfilesTableAndWritesItsTextInIt)
{
    const QString texto = QStringLiteral("Ação é Ü");
    const QByteArray corte = b("\x1bp\x00\x19\xfa", 5); // command bytes pass untouched in every table
    // Expected bytes for the same text in each table. The cp437 literal is split after \x87
    // because a hex escape takes in as many hex digits as follow, and the next letter, a, is one.
    // Its lower-case name also checks that case does not matter.
    const struct
    {
        const char *pagina;
        QByteArray selecao, texto;
    } casos[] = {
        {"CP850", "\x1bt\x02", "A\x87\xC6o \x82 \x9A"},
        {"CP860", "\x1bt\x03", "A\x87\x84o \x82 \x9A"},
        {"cp437", b("\x1bt\x00", 3), "A\x87" "ao \x82 \x9A"}, // no Ã: the plain letter
        {"CP1252", "\x1bt\x10", "A\xE7\xE3o \xE9 \xDC"},
        {"ISO-8859-1", "", "A\xE7\xE3o \xE9 \xDC"}, // nothing selected
        {"", "\x1bt\x02", "A\x87\xC6o \x82 \x9A"}, // unset: CP850
    };
    for (const auto &c : casos) {
        // A file of its own for each case, so no job can mix with an earlier one.
        const QString porta = caminho(QStringLiteral("pagina-%1.txt").arg(QString::fromLatin1(c.pagina)));
        impressora(porta, QString::fromLatin1(c.pagina));
        ASSERT_TRUE(Untfuncoes::ImprimirLinhasSemPergunta(RelatorioImpressao::ValeFechamentoCaixa, {texto})) << c.pagina;
        // The selection stands on a line of its own before the text. With ISO-8859-1 it is empty,
        // so the file begins with the bare CR LF.
        EXPECT_EQ(ler(porta), c.selecao + "\r\n" + c.texto + "\r\n" + corte) << c.pagina;
    }
}

TEST_F(PaginaCodigoImpressora, AnUnknownTableIsLoggedAndNothingIsPrinted)
{
    const QString porta = caminho(QStringLiteral("desconhecida.txt"));
    impressora(porta, QStringLiteral("CP999"));
    // The call reports failure and the port's file is not even created, so the table has to be
    // resolved before the output is opened.
    EXPECT_FALSE(Untfuncoes::ImprimirLinhasSemPergunta(RelatorioImpressao::ValeFechamentoCaixa, {QStringLiteral("X")}));
    EXPECT_FALSE(QFile::exists(porta));
}

TEST_F(PaginaCodigoImpressora, TheJobFileOfThePrintManagerSelectsTheTableAfterItsHeader)
{
    // Overrides the N from SetUp: the job now goes to the manager's folder, and LPT1 is not opened
    // but named in the job's header line.
    definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("S"));
    impressora(QStringLiteral("LPT1"), QStringLiteral("CP860"));
    ASSERT_TRUE(Untfuncoes::ImprimirLinhasSemPergunta(RelatorioImpressao::ValeFechamentoCaixa, {QStringLiteral("Pão")}));
    const QDir fila(Untfuncoes::PastaGerenciadorImpressao());
    // The name carries the terminal number padded to three digits and then the time of the job,
    // which the test cannot know, hence the wildcard.
    const QStringList jobs = fila.entryList({QStringLiteral("impPDV001-*.txt")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1);
    // Compares the beginning alone, as the cutter command still follows the text.
    EXPECT_TRUE(ler(fila.filePath(jobs.at(0))).startsWith(QByteArray("LPT1;0\r\n\x1bt\x03\r\nP\x84o\r\n")));
}

TEST(PaginaCodigo, NamesAndSelection)
{
    for (const QString &nome : PaginasCodigo::nomes()) {
        // Lower case with a blank on both sides: the lookup has to trim and ignore case, and nome
        // must give back the exact listed spelling.
        const std::optional<PaginaCodigo> p = PaginasCodigo::porNome(QStringLiteral(" ") + nome.toLower() + QStringLiteral(" "));
        ASSERT_TRUE(p.has_value()) << nome.toStdString();
        EXPECT_EQ(PaginasCodigo::nome(*p), nome);
    }
    // An unset name means the default table, whereas an unknown one gives an empty optional.
    // Comparing an empty optional with a value is false, so this line also proves that a table
    // came back.
    EXPECT_TRUE(PaginasCodigo::porNome(QString()) == PaginasCodigo::Padrao);
    EXPECT_FALSE(PaginasCodigo::porNome(QStringLiteral("UTF-8")).has_value());
    // A character the table lacks, and one only its plain letter fits.
    EXPECT_EQ(PaginasCodigo::converter(QStringLiteral("€ ã"), PaginaCodigo::CP437), QByteArray("? a"));
    // CP858 does hold the euro sign, so here it gets its own byte instead of the question mark.
    EXPECT_EQ(PaginasCodigo::converter(QStringLiteral("€"), PaginaCodigo::CP858), QByteArray("\xD5"));
    // A command decoded from the registration keeps its bytes in the job, whatever the table.
    ArquivoImpressao F;
    F.abrirMemoria();
    F.selecionarPagina(PaginaCodigo::CP860);
    // The value 250 is 0xFA, which is also the Unicode code point of ú. The command byte must stay
    // 0xFA while the letter beside it becomes 0xA3 in CP860, so the writer has to tell them apart.
    F.escrever(Untfuncoes::ComandoImpressao(QStringLiteral("27,112,0,25,250")) + QStringLiteral("ú"));
    // Nine bytes: three of selection, five of command and one letter.
    EXPECT_EQ(F.conteudo(), b("\x1bt\x03\x1bp\x00\x19\xfa\xA3", 9));
}

TEST(QuebraDeLinha, WrapsAtBlanksWithoutLosingText)
{
    const QString longa = QStringLiteral("Autorizo o desconto de (mil duzentos e trinta e quatro reais e um centavo).");
    // At 48 columns the first line takes 47, since the next word would bring it to 54. A word
    // longer than the width is cut: ten letters at 4 columns give 4, 4 and 2, and "ij kl" would
    // need 5. Blanks at a break disappear, and a line of blanks alone gives one empty line, not an
    // empty list. The line with commands is 47 characters long and still stays whole at 40.
    const struct
    {
        QString texto;
        int colunas;
        QStringList esperado;
    } casos[] = {
        {longa, 48,
         {QStringLiteral("Autorizo o desconto de (mil duzentos e trinta e"), QStringLiteral("quatro reais e um centavo).")}},
        {longa, 40,
         {QStringLiteral("Autorizo o desconto de (mil duzentos e"), QStringLiteral("trinta e quatro reais e um centavo).")}},
        {QStringLiteral("cabe"), 4, {QStringLiteral("cabe")}},
        {QStringLiteral("abcdefghij kl"), 4, {QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij"), QStringLiteral("kl")}},
        {QStringLiteral("um  dois"), 3, {QStringLiteral("um"), QStringLiteral("doi"), QStringLiteral("s")}},
        {sp(48), 40, {QString()}},
        // a line holding printer commands goes as it is: its bytes take no columns
        {QString(QChar(27)) + QStringLiteral("!") + QChar(32) + QStringLiteral("SENHA: 1234") + QChar(27) + QStringLiteral("!")
             + QChar(0) + sp(30),
         40,
         {QString(QChar(27)) + QStringLiteral("!") + QChar(32) + QStringLiteral("SENHA: 1234") + QChar(27) + QStringLiteral("!")
          + QChar(0) + sp(30)}},
    };
    for (const auto &c : casos) {
        const QStringList l = CupomLayout::quebrar(c.texto, c.colunas);
        EXPECT_EQ(l, c.esperado) << c.texto.toStdString() << " / " << c.colunas;
    }
    // Breaking replaces one blank with a line end, so joining with blanks restores the text; this
    // holds because no word here exceeds the width and no blanks are doubled.
    EXPECT_EQ(CupomLayout::quebrar(longa, 48).join(QLatin1Char(' ')), longa);
}

TEST(ValeFechamentoCaixa, LaidOutAt40ColumnsWithTheAuthorisationWrapped)
{
    // 69 columns of authorisation: wrapped at 40, every word kept
    const Currency falta = Currency::fromString(QStringLiteral("312.5"));
    const QString autorizo = QStringLiteral("Autorizo o desconto de (") + Untfuncoes::RetoValorExtenso(falta) + QStringLiteral(").");
    const QStringList l = Untfuncoes::LinhasValeFechamentoCaixa(falta, QDate(2026, 5, 14), QStringLiteral("JOSE"),
                                                                QStringLiteral("Mendro Centro"));
    for (const QString &linha : l)
        EXPECT_LE(linha.size(), 40) << linha.toStdString();
    // The amount ends at the right margin: 5 + 26 + 9 = 40 columns.
    EXPECT_EQ(l.at(2), QStringLiteral("VALE ") + sp(26) + QStringLiteral("R$ 312,50"));
    EXPECT_EQ(l.at(7), sp(30) + QStringLiteral("14/05/2026"));
    // Joining and collapsing runs of blanks undoes the wrap, so the sentence can be searched for
    // as one piece.
    EXPECT_TRUE(l.join(QLatin1Char(' ')).simplified().contains(autorizo));
    // Guards the test itself: at 40 columns or fewer the sentence would not need wrapping and the
    // checks above would prove little.
    EXPECT_EQ(autorizo.size(), 69) << autorizo.toStdString();
}
