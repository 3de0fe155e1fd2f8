// A sale through the facade on the simulated Bematech printer: coupon opened, items, subtotal,
// payment and closing, with the printer's counters advancing and the grand total kept in ECF.INI.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "sale/model/TMD.h"

#include <QFile>

using namespace Untecf;

// Takes a coupon on printer model 2 from opening to closing or cancellation, and checks that the
// printer, the coupon's running ICMS, the registration file and the ECFR tables agree. SetUp
// installs the services, registers the printer and prints a LeituraX before each test. The tests
// then open a coupon, two of them with the same pair of items from venderDoisItens. Printer state
// and ICMS carry over from one call to the next, so the order of calls inside a test matters.
class CupomTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        InstalarServicosECF();
        registrarImpressora();
        ASSERT_TRUE(LeituraX(2)); // the day's first document
    }

    // Takes a plain function pointer, so a lambda passed here must capture nothing. A failed read
    // is reported but does not stop the test, and a text that is no number gives 0.
    int numero(bool (*ler)(int, QString &))
    {
        QString s;
        EXPECT_TRUE(ler(2, s));
        return s.trimmed().toInt();
    }

    // An ASSERT failing in here ends this helper alone; the calling test goes on, so its next
    // failures may be mere consequences.
    void venderDoisItens()
    {
        ASSERT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()))
            << prompter->textos().join("|").toStdString() << logECF().toStdString();
        ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "10",
                                   .Descricao = "X-BURGUER DUPLO COM QUEIJO E BACON ESPECIAL", .Aliquota = "18,00",
                                   .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}));
        // The quantity has a decimal comma: 1,5 x 4,00 = 6,00, which with the first item's 2 x
        // 5,00 makes the subtotal of 16.
        ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00",
                                   .TipoQtde = "I", .Qtde = "1,5", .VlrUnit = "4,00", .Unidade = "UN", .NumItem = 2}));
    }
};

TEST_F(CupomTeste, ASaleClosesWithItsPaymentAndTheCountersAdvance)
{
    const int cooAntes = numero([](int m, QString &s) { return NumeroCupom(m, s); });
    QString ccfAntes;
    ASSERT_TRUE(NumeroCCF(2, ccfAntes));

    venderDoisItens();
    EXPECT_TRUE(CupomFiscalAberto(2));
    Currency subtotal;
    ASSERT_TRUE(SubTotalCupomFiscal(2, subtotal));
    EXPECT_EQ(subtotal, Currency(16));
    EXPECT_EQ(getICMSCupom(), Currency::fromString("2.52")); // 10,00 x 18% + 6,00 x 12%

    // Both numbers are read while the coupon is open, because the closing needs them and the
    // payment row is looked up by this COO.
    QString coo, ccf;
    ASSERT_TRUE(NumeroCupom(2, coo));
    ASSERT_TRUE(NumeroCCF(2, ccf));
    tFinalizadores dinheiro;
    dinheiro.VFI_NUMFINA = 1;
    dinheiro.Codigo = 1;
    dinheiro.Nome = QStringLiteral("DINHEIRO");
    dinheiro.ECF_DESCRICAO = QStringLiteral("Dinheiro");
    // More than the 16,00 due: the register must keep the 20 handed over, not the amount of the
    // sale.
    dinheiro.Valor = Currency(20);
    const ResultadoFinalizarCupom fechado = FinalizarCupom({.Modelo = 2, .NumSerie = serieImpressora(), .COO = coo, .CCF = ccf,
                                                            .Finalizadores = {dinheiro}, .Mensagem = {"Obrigado!"},
                                                            .VlrBruto = Currency(16)});
    ASSERT_TRUE(fechado);
    EXPECT_FALSE(fechado.ImprimiuViaReduzida);
    EXPECT_FALSE(CupomFiscalAberto(2));

    EXPECT_GT(coo.toInt(), cooAntes);
    QString ccfDepois;
    ASSERT_TRUE(NumeroCCF(2, ccfDepois));
    EXPECT_EQ(ccfDepois.toInt(), ccfAntes.toInt() + 1);
    EXPECT_EQ(gtImpressora(), "16,00");

    // the grand total registered follows the printer: the next check passes without a message
    ASSERT_EQ(linhasArquivo().size(), 1);
    // The first 20 characters of the registration line are skipped, and what follows must be the
    // printer's grand total as text.
    EXPECT_EQ(linhasArquivo().first().mid(20), "16,00");
    QString serie, data;
    EXPECT_TRUE(ValidarECF(2, serie, data, true, false, true, false)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(prompter->mensagens.empty());

    // the payment is in the legal register of the coupon
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = :COO AND R07_MEIOPGTO = 'Dinheiro' "
                     "AND R07_VLRPAGO = 20 AND R07_ESTORNO = 'N' AND R07_NUMFINA = 1",
                     {{"COO", coo}}),
              1);
}

TEST_F(CupomTeste, ACancelledCouponIsRecordedAndTheGrandTotalFollows)
{
    venderDoisItens();
    ASSERT_TRUE(CancelarCupom(2, false, "0", true, true));
    EXPECT_FALSE(CupomFiscalAberto(2));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'CN' AND R06_STATUS = 'A' "
                     "AND R06_GRG = '000000' AND R06_CDC = '0000'"),
              1);
    // Compared with the printer's own total rather than a fixed amount, since the rule is that
    // file and printer agree after a cancellation.
    EXPECT_EQ(linhasArquivo().first().mid(20), gtImpressora());
    QString serie, data;
    EXPECT_TRUE(ValidarECF(2, serie, data, true, false, true, false)) << prompter->textos().join('|').toStdString();
}

TEST_F(CupomTeste, ACancelledItemTakesItsIcmsOffTheCoupon)
{
    venderDoisItens();
    // Valor is 0,00, so the 0,72 that must leave the ICMS (2,52 to 1,80) cannot come from that
    // field.
    ASSERT_TRUE(CancelarItem({.Modelo = 2, .NumItem = "2", .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00",
                              .Qtde = "1,5", .VlrUnit = "4,00", .Valor = "0,00"}));
    EXPECT_EQ(getICMSCupom(), Currency::fromString("1.80"));
    Currency subtotal;
    ASSERT_TRUE(SubTotalCupomFiscal(2, subtotal));
    EXPECT_EQ(subtotal, Currency(10));
    ASSERT_TRUE(CancelarCupom(2, true, "0", true, true));
}

TEST_F(CupomTeste, AMissingRegistrationFileKeepsTheItemAndTellsSupport)
{
    ASSERT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()));
    // Removed after the opening, so that the coupon starts with the registration in place and the
    // item is the first call to miss it.
    QFile::remove(ArquivoECFIni());
    // The check runs before the item and again before the cancellation.
    const QString semRegistro = QStringLiteral(
        "OPERAÇÃO NÃO REALIZADA. Arquivo ECF.INI não encontrado. Solicite ao suporte para registrar o ECF neste PDV.");
    prompter->esperarMensagem(semRegistro).esperarMensagem(semRegistro);
    // The missing file gives a message but not a refusal: the item must still return true.
    EXPECT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "10", .Descricao = "X", .Aliquota = "18,00", .TipoQtde = "I",
                               .Qtde = "1", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}))
        << logECF().toStdString();
    EXPECT_TRUE(prompter->contem("Arquivo ECF.INI não encontrado. Solicite ao suporte para registrar o ECF neste PDV."));
    ASSERT_TRUE(CancelarCupom(2, true, "0", true, true));
}
