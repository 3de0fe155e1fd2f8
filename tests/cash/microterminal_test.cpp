// The import of a micro terminal's register into one finished cash sale of its open opening,
// through the micro-terminal stand-in library.
#include "CaixaFixture.h"

#include "cash/MicroTerminal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One register line: the fields in their fixed columns, the rest blank.
QByteArray linha(qint64 produto, qint64 centavos, qint64 milesimos)
{
    // The inicio of por is a column counted from 1. linha(1, 550, 2000) puts 1 in column 39, 550
    // in columns 50 to 52 and 2000 in columns 98 to 101: product 1, price 5,50, quantity 2.
    // rightJustified pads but does not cut, so a value wider than its field would shift the fields
    // after it.
    QByteArray l(110, ' ');
    auto por = [&](int inicio, int tamanho, qint64 v) {
        const QByteArray t = QByteArray::number(v).rightJustified(tamanho, ' ');
        l.replace(inicio - 1, tamanho, t);
    };
    por(27, 13, produto);
    por(45, 8, centavos);
    por(92, 10, milesimos);
    return l + "\r\n";
}

const QString kPrepare = QStringLiteral("Prepare o micro terminal para descarregar o registro R60R.\rClique no botão OK quando estiver pronto.");
const QString kProgresso = QStringLiteral("Importando Dados\rTentando receber dados do Terminal");
const QString kAviso = QStringLiteral("Verifique se o micro terminal exibe a confirmação do descarregamento e retorne-o à tela principal.");

// Terminal 4 is the micro terminal, on port 7. The device's memory is a file in a temporary
// directory, and requests to close the register are recorded instead of run.
class MicroTerminalTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        ASSERT_TRUE(equipamento.isValid());
        // Must be set before an import, and is unset in TearDown so that later tests in the same
        // process do not inherit a deleted directory.
        qputenv("MENDRO_MICROTERMINAL_DIR", QFile::encodeName(equipamento.path()));
        md.sPathExecApli = qEnvironmentVariable("MENDRO_PLATFORM_DIR");
        md.sPathTMPRelatorio = db.dir() + QStringLiteral("/Relatorios/");
        executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO, PDV_MICROTERMINAL, PDV_MTPORTA, "
                                "PDV_MTTIPO) VALUES (1, 4, 'Micro terminal', 'S', 'S', 7, 1)"));
        abrirDia(hoje());
        // The progress text is allowed but not required, so the tests script just the messages
        // that matter to them.
        prompter.permitirMensagem(kProgresso);
        // The hooks object outlives the fixture, so the earlier hook is kept here and put back in
        // TearDown.
        m_fechamento = MicroTerminalServicos::instancia().fechatoCaixa.funcao();
        MicroTerminalServicos::instancia().fechatoCaixa = [this](int pdv) { fechamentos.push_back(pdv); };
    }
    void TearDown() override
    {
        // The recording lambda holds this. Left in place, a later call would write into a
        // destroyed fixture.
        MicroTerminalServicos::instancia().fechatoCaixa = m_fechamento;
        qunsetenv("MENDRO_MICROTERMINAL_DIR");
        CaixaFixture::TearDown();
    }
    // What the device holds for its port.
    void memoria(const QByteArray &conteudo)
    {
        // The 7 is the PDV_MTPORTA given in SetUp. Opening for writing empties the file, so a
        // second call replaces the register instead of adding to it.
        QFile f(QDir(equipamento.path()).filePath(QStringLiteral("MicroTerminal-7.r60r")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    qint64 contar(const QString &sql) { return ler(sql).asInteger(); }
    // Does not filter by opening, so use it while the terminal has a single CAIXA row.
    QString situacao() { return ler(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = 4")).asString(); }

    QTemporaryDir equipamento;
    std::vector<int> fechamentos;

private:
    decltype(MicroTerminalServicos::fechatoCaixa)::Funcao m_fechamento;
};

TEST_F(MicroTerminalTest, RegisterBecomesOneCashSaleAndTheOpeningIsReduced)
{
    abrirCaixa(hoje(), 4, 2, QStringLiteral("A"), Currency(50));
    // Two lines of the same product stay two items.
    memoria(linha(1, 550, 2000) + linha(2, 400, 1500) + linha(1, 550, 1000));
    prompter.esperarMensagem(kPrepare).esperarMensagem(kAviso);
    Untfuncoes::ImportarMicroTerminal(4);

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE PDV_CODIGO = 4 AND CAI_ABERTURA = 2 AND VEN_SITUACAO = 'F' "
                                    "AND VEN_TIPOVENDA = 1")),
              1);
    // Prices are in cents and quantities in thousandths: 5,50 x 2 = 11, 4,00 x 1,5 = 6 and 5,50 x
    // 1 = 5,50, which makes 22,50. The opening's float of 50 is no part of the sale.
    const Currency total = Currency(11) + Currency(6) + Currency::fromString(QStringLiteral("5,5"));
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_VLRBRUTO FROM VENDA WHERE PDV_CODIGO = 4")).asCurrency(), total);
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_VLRPAGO FROM VENDA WHERE PDV_CODIGO = 4")).asCurrency(), total);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDABALCAO B JOIN VENDA V ON V.LOJ_CODIGO = B.LOJ_CODIGO "
                                    "AND V.CAI_DATA = B.CAI_DATA AND V.VEN_CONTROLE = B.VEN_CONTROLE "
                                    "WHERE V.PDV_CODIGO = 4 AND B.VBA_CTRLALEAT = B.VBA_CONTROLE")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PDV_CODIGO = 4 AND VIT_CANCELADO = 'N'")), 3);
    EXPECT_EQ(ler(QStringLiteral("SELECT VIT_QTDE FROM VENDAITEM WHERE PDV_CODIGO = 4 AND VIT_NUMLANCTO = 2")).asCurrency(),
              Currency::fromString(QStringLiteral("1,5")));
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_CODIGO FROM VENDAITEM WHERE PDV_CODIGO = 4 AND VIT_NUMLANCTO = 3")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT F.VFI_VALOR FROM VENDAFINAL F JOIN VENDA V ON V.LOJ_CODIGO = F.LOJ_CODIGO AND V.CAI_DATA = F.CAI_DATA "
                                 "AND V.VEN_CONTROLE = F.VEN_CONTROLE WHERE V.PDV_CODIGO = 4 AND F.FIN_CODIGO = 1")).asCurrency(),
              total);
    EXPECT_EQ(situacao(), "R");
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_HRREDUCAO FROM CAIXA WHERE PDV_CODIGO = 4")).asString().left(8), "10:00:00");
    // One closing request, carrying the number of the micro terminal.
    EXPECT_EQ(fechamentos, std::vector<int>{4});

    // The opening is reduced: a second import writes nothing and leaves the device's new register
    // in the device.
    EXPECT_FALSE(QFile::exists(QDir(equipamento.path()).filePath(QStringLiteral("MicroTerminal-7.r60r"))));
    // The refusal must come before the transfer: kPrepare is not expected, and the file must still
    // exist afterwards, so these sales can be imported later.
    memoria(linha(3, 100, 1000));
    prompter.esperarMensagem(QStringLiteral("O CAIXA ESTA FECHADO."));
    Untfuncoes::ImportarMicroTerminal(4);
    EXPECT_TRUE(QFile::exists(QDir(equipamento.path()).filePath(QStringLiteral("MicroTerminal-7.r60r"))));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE PDV_CODIGO = 4")), 1);
    EXPECT_EQ(fechamentos.size(), 1u);

    // A new opening with an empty device: the transfer fails and nothing is written.
    abrirCaixa(hoje(), 4, 3);
    // Removes the register that the refused import left behind. With no file nothing is received,
    // whereas a file of zero bytes counts as an empty register and is imported.
    QFile::remove(QDir(equipamento.path()).filePath(QStringLiteral("MicroTerminal-7.r60r")));
    prompter.esperarMensagem(kPrepare).esperarMensagem(QStringLiteral("Falha no Recebimento do Arquivo."));
    Untfuncoes::ImportarMicroTerminal(4);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE PDV_CODIGO = 4")), 1);
}

// The sale and its items carry the head-office counter sale type of the micro terminal (not of the
// terminal that imports): its own code, or its opening's when the store sets them per opening.
TEST_F(MicroTerminalTest, TheSaleAndItsItemsTakeTheMicroTerminalsCounterSaleType)
{
    executar(QStringLiteral("UPDATE CADPDV SET PDV_TVSBALCAO = 21 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 4"));
    executar(QStringLiteral("INSERT INTO CONFIGTIPOVENDASITEABERTURA (LOJ_CODIGO, CTV_ABERTURA, CTV_TVSBALCAO) VALUES (1, 3, 33)"));
    // No case expects 9, so taking the code from the importing terminal would fail in all three.
    md.gi_CodiVendSiteBalc = 9; // the importing terminal's own code
    struct Caso
    {
        const char *nome;
        const char *porAbertura;
        int abertura;
        int esperado;
    };
    // The last case expects 0 and not 21: once codes are set per opening, an opening without a row
    // does not fall back to the terminal's own code.
    const Caso casos[] = {
        {"the micro terminal's code", "N", 2, 21},
        {"its opening's code, set per opening", "S", 3, 33},
        {"per opening, none set for its opening", "S", 4, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_TIPOVENDAABERTURA"), QString::fromLatin1(c.porAbertura));
        // An import reduces its opening, so each round needs a new one. The counts below filter by
        // opening to leave out the sales of earlier rounds.
        abrirCaixa(hoje(), 4, c.abertura, QStringLiteral("A"), Currency(50));
        memoria(linha(1, 550, 2000) + linha(2, 400, 1500));
        prompter.esperarMensagem(kPrepare).esperarMensagem(kAviso);
        Untfuncoes::ImportarMicroTerminal(4);
        const QString abertura = QString::number(c.abertura);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE PDV_CODIGO = 4 AND CAI_ABERTURA = %1 AND VEN_TIPOVENDASITE = %2")
                             .arg(abertura)
                             .arg(c.esperado)),
                  1);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PDV_CODIGO = 4 AND CAI_ABERTURA = %1 AND VIT_TIPOVENDASITE = %2")
                             .arg(abertura)
                             .arg(c.esperado)),
                  2);
    }
}

TEST_F(MicroTerminalTest, EmptyRegisterGivesASaleOfZeroAndReducesTheOpening)
{
    abrirCaixa(hoje(), 4, 1);
    // A file of zero bytes: the transfer succeeds with no lines, and the import runs to its normal
    // end.
    memoria({});
    prompter.esperarMensagem(kPrepare).esperarMensagem(kAviso);
    Untfuncoes::ImportarMicroTerminal(4);
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_VLRBRUTO FROM VENDA WHERE PDV_CODIGO = 4")).asCurrency(), Currency());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PDV_CODIGO = 4")), 0);
    // The cash payment row is written even when its value is 0.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL F JOIN VENDA V ON V.LOJ_CODIGO = F.LOJ_CODIGO "
                                    "AND V.CAI_DATA = F.CAI_DATA AND V.VEN_CONTROLE = F.VEN_CONTROLE WHERE V.PDV_CODIGO = 4 "
                                    "AND F.VFI_VALOR = 0")),
              1);
    EXPECT_EQ(situacao(), "R");
}

// A register with a field that is no number is refused whole: no sale, the opening still open,
// no number drawn, no closing.
TEST_F(MicroTerminalTest, BrokenRegisterLeavesNothingBehind)
{
    abrirCaixa(hoje(), 4, 1);
    QByteArray ruim = linha(2, 400, 1000);
    // Offset 44 is column 45, the price field, and the new text has the same eight characters, so
    // the other fields stay in place. The field takes whole cents, 400 for this price, so the
    // comma makes it no number.
    ruim.replace(44, 8, "  4,00  ");
    // The good line comes first, so an import that stored items while still reading would leave a
    // sale behind.
    memoria(linha(1, 550, 1000) + ruim);
    prompter.esperarMensagem(kPrepare).esperarMensagemContendo(QStringLiteral("ERRO durante o processo de importação:\rLinha 2"));
    Untfuncoes::ImportarMicroTerminal(4);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA")), 0);
    EXPECT_EQ(situacao(), "A");
    EXPECT_TRUE(fechamentos.empty());
    // The day's sale counter must stay unmoved too, or the refused import would leave a gap in the
    // numbering.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTROLEDATA WHERE VEN_CONTROLE > 0")), 0);

    // Terminal 0 is refused before the device is asked for, so kPrepare is not expected.
    prompter.esperarMensagem(QStringLiteral("Necessário Especificar um PDV."));
    Untfuncoes::ImportarMicroTerminal(0);
}

TEST(MicroTerminalRegistro, FieldsAreReadFromTheirColumns)
{
    std::vector<LinhaR60R> l;
    QString erro;
    // The first line fills its three fields completely, so a column read wrongly at either edge
    // changes a value. The extra "\n" makes a blank line, which is skipped: two lines come back,
    // not three.
    ASSERT_TRUE(MicroTerminal::LerR60R(linha(1234567890123, 12345678, 1234567890) + "\n" + linha(5, 1, 1), l, erro)) << erro.toStdString();
    ASSERT_EQ(l.size(), 2u);
    // Thirteen digits do not fit in 32 bits, so the code must be kept in a 64-bit integer.
    EXPECT_EQ(l[0].PRO_CODIGO, 1234567890123);
    EXPECT_EQ(l[0].VIT_VLRUNIT, Currency::fromString(QStringLiteral("123456,78")));
    EXPECT_EQ(l[0].VIT_QTDE, Currency::fromString(QStringLiteral("1234567,89")));
    EXPECT_EQ(l[1].VIT_VLRUNIT, Currency::fromString(QStringLiteral("0,01")));
    EXPECT_EQ(l[1].VIT_QTDE, Currency::fromString(QStringLiteral("0,001")));
    // Sixty characters end before the quantity field at column 92 and hold no digits. The error
    // counts lines from 1.
    EXPECT_FALSE(MicroTerminal::LerR60R(QByteArray(60, 'x'), l, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 1"))) << erro.toStdString();
}

} // namespace
