// A grand total that the registration file could not take (a full disk) is a failure of the
// coupon's closing, and the terminal is marked: once the file can be written again, the next check
// brings it up to the printer's total instead of refusing every sale.
#include "EcfTeste.h"

#include "core/ArquivoAtomico.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/TMD.h"

#include <QDir>

using namespace Untecf;

namespace {

// A coupon of 3,00, closed; the closing's result.
ResultadoFinalizarCupom fecharCafe(const QString &serie)
{
    ResultadoFinalizarCupom r;
    if (!AbrirCupom(2, {}, "0", {}, {})
        || !RegistrarItem({.Modelo = 2, .Codigo = "1", .Descricao = "CAFE", .Aliquota = "FF", .TipoQtde = "I",
                           .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN", .NumItem = 1}))
        return r;
    ::tFinalizadores dinheiro;
    dinheiro.ECF_DESCRICAO = "Dinheiro";
    dinheiro.Valor = Currency(3);
    QString coo;
    if (!NumeroCupom(2, coo))
        return r;
    return FinalizarCupom({.Modelo = 2, .NumSerie = serie, .COO = coo, .Finalizadores = {dinheiro}, .VlrBruto = Currency(3)});
}

} // namespace

TEST_F(EcfTeste, AGrandTotalTheFileCouldNotTakeFailsTheClosingAndIsTakenOverOnceItCan)
{
    registrarImpressora();
    QString serie, data;
    ASSERT_TRUE(ValidarECF(2, serie, data, false, false, true, false)); // as a sale checks before its coupon
    ASSERT_TRUE(fecharCafe(serieImpressora()).GTGravado);
    ASSERT_EQ(linhasArquivo().first().mid(20), "3,00");

    // The file cannot be written: the disk is full.
    const QString ini = ArquivoECFIni();
    ArquivoAtomico::DefinirFalhaSimulada([ini](const QString &arquivo) { return arquivo == ini; });
    struct Fim
    {
        ~Fim() { ArquivoAtomico::DefinirFalhaSimulada({}); }
    } fim;
    const ResultadoFinalizarCupom r = fecharCafe(serieImpressora());
    EXPECT_TRUE(r.Finalizado) << "the printer closed the coupon";
    EXPECT_FALSE(r.GTGravado);
    EXPECT_EQ(linhasArquivo().first().mid(20), "3,00");
    EXPECT_EQ(gtImpressora(), "6,00");
    EXPECT_TRUE(PDVAtualizarGTMarcado());

    // Still no room: the sale is not refused for the difference this terminal made, the file
    // stays as it was and the terminal marked.
    EXPECT_TRUE(ValidarECF(2, serie, data, false, false, true, false)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(PDVAtualizarGTMarcado());

    // Room again: the next check takes the printer's total over and clears the mark.
    ArquivoAtomico::DefinirFalhaSimulada({});
    EXPECT_TRUE(ValidarECF(2, serie, data, false, false, true, false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(linhasArquivo().first().mid(20), "6,00");
    EXPECT_FALSE(PDVAtualizarGTMarcado());
    EXPECT_TRUE(fecharCafe(serieImpressora()).GTGravado);
    EXPECT_EQ(linhasArquivo().first().mid(20), "9,00");
}
