// The stand-in's fiscal memory and the widths of its fields: a state it cannot read keeps the
// printer off-line and is never written over; values wider than a command's field are refused;
// without a folder of its own it keeps its files in the program's data folder.
#include "BemaSim.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escrever(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dados), dados.size());
}

} // namespace

TEST_F(BemaSim, AStateThatCannotBeReadKeepsThePrinterOffLineAndTheFileAsItIs)
{
    cupomSimples();
    ASSERT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000001");
    const QString estado = QDir(pasta()).filePath(QStringLiteral("bematech-estado.json"));
    const QByteArray inteiro = conteudo(estado);
    ASSERT_FALSE(inteiro.isEmpty());

    // A file cut half-way, one that is not the printer's, and an empty one.
    const QByteArray casos[] = {inteiro.left(inteiro.size() / 2), QByteArrayLiteral("[1, 2]"), QByteArray()};
    for (const QByteArray &ruim : casos) {
        SCOPED_TRACE(ruim.left(40).toStdString());
        escrever(estado, ruim);
        descarregar(); // a new start of the program
        ASSERT_TRUE(carregar());
        int codigo = 0;
        (void)ler("Bematech_FI_NumeroCupom", 6, &codigo);
        EXPECT_EQ(codigo, 0) << "the printer does not answer";
        EXPECT_EQ(chamar("Bematech_FI_AbreCupom", ""), 0);
        EXPECT_EQ(chamar("Bematech_FI_LeituraX"), 0);
        EXPECT_EQ(controle("serie", "OUTRA"), -2);
        EXPECT_EQ(conteudo(estado), ruim) << "the damaged memory is kept for whoever looks into it";
    }

    // Put back, the printer goes on from its counters.
    escrever(estado, inteiro);
    descarregar();
    ASSERT_TRUE(carregar());
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000001");
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    EXPECT_EQ(ler("Bematech_FI_NumeroCupom", 6), "000002");
}

TEST_F(BemaSim, AnItemWiderThanTheCommandsFieldsIsRefusedNeverCut)
{
    ASSERT_EQ(chamar("Bematech_FI_AbreCupom", ""), 1);
    struct Caso
    {
        const char *preco, *quantidade, *desconto;
        int esperado;
    };
    const Caso casos[] = {
        {"7,000", "999999,000", "0,00", -2},     // six whole digits of quantity
        {"7,000", "10000,000", "0,00", -2},
        {"1000000,000", "1,000", "0,00", -2},    // seven whole digits of price
        {"10,000", "1,000", "1000000,00", -2},   // a discount wider than its field
        {"999999,990", "1,000", "0,00", 1},      // the widest price
        {"0,010", "9999,999", "0,00", 1},        // the widest quantity
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.preco) + " x " + c.quantidade + " - " + c.desconto);
        const std::string antes = ler("Bematech_FI_SubTotal", 14);
        EXPECT_EQ(vender("1", "ITEM", "01", c.preco, c.quantidade, c.desconto), c.esperado);
        if (c.esperado != 1) {
            EXPECT_EQ(ler("Bematech_FI_SubTotal", 14), antes) << "nothing registered";
        }
    }
    EXPECT_EQ(ler("Bematech_FI_UltimoItemVendido", 4), "0002");
}

TEST_F(BemaSim, WithoutAFolderOfItsOwnThePrinterLivesInTheProgramsDataFolder)
{
    descarregar();
    qunsetenv("MENDRO_ECF_SIM_DIR");
    QTemporaryDir dados, atual; // the current folder is an empty one of the test's own
    ASSERT_TRUE(dados.isValid() && atual.isValid());
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(atual.path()));
    struct Volta
    {
        QString pasta;
        ~Volta() { QDir::setCurrent(pasta); }
    } volta{antes};
    qputenv("MENDRO_DADOS", dados.path().toLocal8Bit());
    ASSERT_TRUE(carregar());
    EXPECT_EQ(controle("serie", "DADOS0001"), 1);
    cupomSimples();
    qunsetenv("MENDRO_DADOS");
    const QDir sim(dados.filePath(QStringLiteral("ecf-sim")));
    EXPECT_TRUE(sim.exists(QStringLiteral("bematech-estado.json")));
    EXPECT_TRUE(conteudo(sim.filePath(QStringLiteral("bematech-estado.json"))).contains("DADOS0001"));
    EXPECT_TRUE(conteudo(sim.filePath(QStringLiteral("bematech-bobina.txt"))).contains("ITEM"));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("bematech-estado.json"))));
}
