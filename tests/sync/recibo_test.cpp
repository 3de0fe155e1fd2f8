// The head office's receipt line and the export marks it sets.
#include "SyncFixture.h"

#include "sync/Comunicador.h"

namespace {

using Sincronismo::LerLinhaRecibo;

const QString kCabecalho = QStringLiteral("045123") + QStringLiteral("RECEBIDO   "); // F + S + 11 characters

TEST(ReciboMatriz, LinhaComDiasETamanhoDoCampoLivre)
{
    struct Caso
    {
        QString linha;
        QList<QDate> dias;
        int fiscais;
    };
    const Caso casos[] = {
        {kCabecalho + QStringLiteral("000") + QStringLiteral("2015123020151231"), {QDate(2015, 12, 30), QDate(2015, 12, 31)}, 0},
        // L = 010: ten characters of the head office's own before the days.
        {kCabecalho + QStringLiteral("010") + QStringLiteral("XXXXXXXXXX") + QStringLiteral("20151231"), {QDate(2015, 12, 31)}, 0},
        // L not a number reads as 0.
        {kCabecalho + QStringLiteral("ab1") + QStringLiteral("20151231"), {QDate(2015, 12, 31)}, 0},
        {kCabecalho + QStringLiteral("000") + QStringLiteral("20151231<SI>20151231ABC1234567S,"), {QDate(2015, 12, 31)}, 1},
        // A line shorter than its header: nothing.
        {QStringLiteral("045123"), {}, 0},
        {QString(), {}, 0},
    };
    for (const Caso &c : casos) {
        const Sincronismo::Recibo r = LerLinhaRecibo(c.linha, 3, 3);
        EXPECT_EQ(r.dias, c.dias) << c.linha.toStdString();
        EXPECT_EQ(r.diasFiscais.size(), c.fiscais) << c.linha.toStdString();
    }
    const Sincronismo::Recibo r = LerLinhaRecibo(kCabecalho + QStringLiteral("000<SI>20151231ABC1234567S,20151230XY9N,resto"), 3, 3);
    ASSERT_EQ(r.diasFiscais.size(), 2);
    EXPECT_EQ(r.diasFiscais[0].data, QDate(2015, 12, 31));
    EXPECT_EQ(r.diasFiscais[0].serie, QStringLiteral("ABC1234567"));
    EXPECT_EQ(r.diasFiscais[0].manual, QStringLiteral("S"));
    EXPECT_EQ(r.diasFiscais[1].serie, QStringLiteral("XY9"));
    EXPECT_EQ(r.diasFiscais[1].manual, QStringLiteral("N"));
}

class MarcacaoTest : public SyncFixture
{
};

TEST_F(MarcacaoTest, MarcaSoOsDiasFechadosQueOReciboLista)
{
    const QDate d30(2015, 12, 30), d31(2015, 12, 31), d29(2015, 12, 29), d01(2016, 1, 1);
    dia(d29);
    dia(d30);
    dia(d31);
    dia(d01, QStringLiteral("S")); // open again: stays unmarked even when listed
    executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_MANUAL, ARM_EXPORTADO, ARM_CRZ) "
                            "VALUES (1, 1, :D, 'ABC1234567', 'S', 'N', 10)"),
             {{"D", d31}});
    executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_MANUAL, ARM_EXPORTADO, ARM_CRZ) "
                            "VALUES (1, 2, :D, 'ABC1234567', 'N', 'N', 11)"),
             {{"D", d31}});
    EXPECT_TRUE(Sincronismo::ExisteMovimentoParaExportar(md, 1));
    ASSERT_TRUE(Sincronismo::MarcarMovimentoComoExportado(
        md, 1, kCabecalho + QStringLiteral("000") + QStringLiteral("201512302015123120160101<SI>20151231ABC1234567S,")));
    EXPECT_EQ(exportado(d29), QStringLiteral("N")); // not in the receipt: due for the next run
    EXPECT_EQ(exportado(d30), QStringLiteral("S"));
    EXPECT_EQ(exportado(d31), QStringLiteral("S"));
    EXPECT_EQ(exportado(d01), QStringLiteral("N"));
    EXPECT_EQ(ler(QStringLiteral("SELECT ARM_EXPORTADO FROM ARQMAGM WHERE ARM_CONTROLE = 1")).asString(), QStringLiteral("S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(ARM_EXPORTADO, 'N') FROM ARQMAGM WHERE ARM_CONTROLE = 2")).asString(),
              QStringLiteral("N")); // another manual flag: another row
    EXPECT_TRUE(Sincronismo::ExisteMovimentoParaExportar(md, 1));
    ASSERT_TRUE(Sincronismo::MarcarMovimentoComoExportado(md, 1, kCabecalho + QStringLiteral("000") + QStringLiteral("20151229")));
    EXPECT_FALSE(Sincronismo::ExisteMovimentoParaExportar(md, 1));
}

} // namespace
