// The fiscal day: open or not, Z pending, operations allowed only after the Z reduction, the CRZ.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

#include <QDateTime>

using namespace Untecf;

class DiaTeste : public EcfTeste
{
};

TEST_F(DiaTeste, OperationsAfterTheZReductionWaitForIt)
{
    registrarImpressora();
    bool aberto = true;
    prompter->esperarMensagem("O dia não está aberto na impressora fiscal.");
    ASSERT_TRUE(ValidarDiaOperante(2, true, aberto, false));
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(prompter->contem("O dia não está aberto na impressora fiscal."));
    prompter->limpar();
    // the shortcut answers open without asking outside homologation mode
    ASSERT_TRUE(ValidarDiaOperante(2, true, aberto, true));
    EXPECT_TRUE(aberto);

    // an open day with a sale: the Z reduction is still to come
    ASSERT_TRUE(AbrirCupom(2, {}, "0", {}, {}));
    ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "1", .Descricao = "CAFE", .Aliquota = "FF", .TipoQtde = "I",
                               .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN", .NumItem = 1}));
    ASSERT_TRUE(CancelarCupom(2, true, "0", true, true));
    ASSERT_NO_FATAL_FAILURE(venderCafe());
    prompter->limpar();
    prompter->esperarMensagem("OPERAÇÃO NÃO REALIZADA. Esta operação é permitida apenas após a emissão da Redução Z.");
    EXPECT_FALSE(ValidarReducaoZemitida(2));
    EXPECT_EQ(prompter->textos(),
              QStringList{"OPERAÇÃO NÃO REALIZADA. Esta operação é permitida apenas após a emissão da Redução Z."});

    ASSERT_TRUE(Untbematech::Bem1_ReducaoZ(QDate::currentDate().toString("dd/MM/yyyy")));
    prompter->limpar();
    EXPECT_TRUE(ValidarReducaoZemitida(2)) << prompter->textos().join('|').toStdString();
    bool pendente = true;
    ASSERT_TRUE(ZPendente(2, pendente));
    EXPECT_FALSE(pendente);
}

TEST_F(DiaTeste, ADayLeftOpenPastItsDateLeavesAZReductionPending)
{
    ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // opens today's day
    simular("relogio", QDateTime(QDate::currentDate().addDays(1), QTime(3, 0)).toString("yyyy-MM-dd HH:mm:ss"));
    bool pendente = false;
    ASSERT_TRUE(ZPendente(2, pendente));
    EXPECT_TRUE(pendente);
    // and no fiscal operation passes the clock check on such a printer
    registrarImpressora();
    QString serie, data;
    prompter->esperarMensagemContendo(QStringLiteral("e a impressora fiscal (")
                                      + QDate::currentDate().addDays(1).toString("dd/MM/yyyy")
                                      + QStringLiteral(" 03:00:0"));
    EXPECT_FALSE(ValidarECF(2, serie, data, true, false, true, false));
}

TEST_F(DiaTeste, TheCRZIsTheNextReductionsNumber)
{
    int crz = 0;
    ASSERT_TRUE(ObterCRZ(2, crz, true));
    EXPECT_EQ(crz, 1);
    crz = 7;
    EXPECT_TRUE(ObterCRZ(5, crz, true)); // no reading at all
    EXPECT_EQ(crz, 7);
}
