// The coupon number of the makers whose driver reads it without judging the answer: a number the
// printer did not give is a failure (no message), the caller's text stays as it was.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/Untelgin.h"
#include "fiscal/ecf/drivers/Untsweda.h"

namespace {

struct LeitorCOO
{
    const char *tag, *biblioteca;
    int modelo;
    bool (*carregar)(const QString &);
    bool (*numeroCupom)(QString &);
};

class NumeroCupomTest : public FabricanteTeste, public ::testing::WithParamInterface<LeitorCOO>
{
protected:
    NumeroCupomTest()
        : FabricanteTeste(QString::fromLatin1(GetParam().tag), GetParam().biblioteca, GetParam().modelo, GetParam().carregar)
    {
    }
};

} // namespace

TEST_P(NumeroCupomTest, ANumberThePrinterDidNotGiveIsAFailureWithoutAMessage)
{
    QString coo = QStringLiteral("000041");
    ASSERT_EQ(controle("ligada", "0"), 1);
    EXPECT_FALSE(GetParam().numeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("000041"));
    ASSERT_EQ(controle("ligada", "1"), 1);
    EXPECT_TRUE(GetParam().numeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("000000"));
    EXPECT_TRUE(operador->mensagens.empty()) << operador->textos().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fabricantes, NumeroCupomTest,
                         ::testing::Values(LeitorCOO{"SWEDA", "CONVECF.so", 7, &Untsweda::CarregarBiblioteca, &Untsweda::Swe1_NumeroCupom},
                                           LeitorCOO{"ELGIN", "Elgin.so", 8, &Untelgin::CarregarBiblioteca, &Untelgin::Elg_NumeroCupom}),
                         [](const ::testing::TestParamInfo<LeitorCOO> &i) { return std::string(i.param.tag); });
