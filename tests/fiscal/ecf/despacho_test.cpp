// Every operation answers per model code as the dispatch table says: a call to the maker's
// driver, or a fixed answer without any call.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untdataregis.h"
#include "fiscal/ecf/drivers/Untelgin.h"
#include "fiscal/ecf/drivers/Untepson.h"
#include "support/SimuladorECF.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

#include <QFile>
#include <functional>

using namespace Untecf;

namespace {

struct Caso
{
    const char *nome;
    int modelo;
    // 'T' or 'F': answers that without calling; 'D', 'B', 'R', 'S', 'E', 'P': calls that maker's
    // driver (R: Dataregis); 'b': the Bematech restaurant twin.
    char esperado;
    std::function<bool(int)> operacao;
};

QString s1, s2, s3;
int n1 = 0;

const auto numeroGT = [](int m) { return Untecf::NumeroGT(m, s1); };
const auto guilhotina = [](int m) { return AcionarGuilhotina(m); };
const auto estornar = [](int m) { return EstornarCNFV(m, {}, {}, {}, false); };
const auto identifica = [](int m) { return IdentificaConsumidor(m, {}, {}, {}); };
const auto abrirCupom = [](int m) { return AbrirCupom(m, {}, {}, {}, {}); };
const auto subtotal = [](int m) { Currency c; return SubTotalCupomFiscal(m, c); };
const auto comprovante = [](int m) { return ComprovanteNFNaoVinculadoAberto(m); };
const auto tipoUltimo = [](int m) { return ObterTipoUltimoDocumento(m, s1); };
const auto numeroCCF = [](int m) { return NumeroCCF(m, s1); };
const auto numeroCER = [](int m) { return NumeroCER(m, {}, s1); };
const auto ligado = [](int m) { return VerificaECFLigado(m); };
const auto analisar = [](int m) { return AnalisarRetorno(m); };
const auto abrirPorta = [](int m) { return EcfAbrirPorta(m); };
const auto aliquota = [](int m) { return ProgramarAliquota(m, QStringLiteral("1800")); };
const auto cancRec = [](int m) { return CancelaRecebimentoNaoFiscalMFD(m, {}, {}, {}); };
const auto zPendente = [](int m) { bool b = false; return ZPendente(m, b); };
const auto abrirDia = [](int m) { return ValidarAbrirDiaECF(m); };
const auto vendaBrutaZ = [](int m) { return VendaBrutaDiariaUltimaRZ(m, s1); };
const auto dataMovZ = [](int m) { return DataMovimentoUltimaReducaoZ(m, s1); };
const auto ultimoItem = [](int m) { return UltimoItemVendido(m, n1, false); };
const auto issqn = [](int m) { return ParamDescontoISSQN(m, s1); };
const auto arredonda = [](int m) { return ProgramarArredondamento(m, true); };
const auto dataHoraSB = [](int m) { return DataHoraSoftBasicoMFAdicional(m, s1, s2, s3); };
const auto registrarItem = [](int m) {
    return RegistrarItem({.Modelo = m, .Codigo = "1", .Descricao = "X", .Aliquota = "18,00", .TipoQtde = "I",
                          .Qtde = "1", .VlrUnit = "1,00", .Unidade = "UN", .NumItem = 99});
};

const Caso Casos[] = {
    // the grand total: every code without a driver answers true
    {"NumeroGT", 0, 'T', numeroGT}, {"NumeroGT", 1, 'D', numeroGT}, {"NumeroGT", 2, 'B', numeroGT},
    {"NumeroGT", 4, 'T', numeroGT}, {"NumeroGT", 5, 'T', numeroGT}, {"NumeroGT", 6, 'T', numeroGT},
    {"NumeroGT", 7, 'S', numeroGT}, {"NumeroGT", 12, 'T', numeroGT},
    {"AcionarGuilhotina", 1, 'D', guilhotina}, {"AcionarGuilhotina", 3, 'T', guilhotina},
    {"AcionarGuilhotina", 4, 'T', guilhotina}, {"AcionarGuilhotina", 0, 'T', guilhotina},
    {"AcionarGuilhotina", 5, 'T', guilhotina}, {"AcionarGuilhotina", 9, 'P', guilhotina},
    {"EstornarCNFV", 1, 'T', estornar}, {"EstornarCNFV", 6, 'F', estornar}, {"EstornarCNFV", 0, 'T', estornar},
    {"EstornarCNFV", 8, 'E', estornar},
    {"IdentificaConsumidor", 2, 'T', identifica}, {"IdentificaConsumidor", 6, 'T', identifica},
    {"IdentificaConsumidor", 3, 'D', identifica}, {"IdentificaConsumidor", 5, 'F', identifica},
    {"AbrirCupom", 4, 'b', abrirCupom}, {"AbrirCupom", 6, 'R', abrirCupom}, {"AbrirCupom", 5, 'F', abrirCupom},
    {"AbrirCupom", 0, 'F', abrirCupom},
    {"RegistrarItem", 4, 'b', registrarItem}, {"RegistrarItem", 5, 'F', registrarItem},
    {"SubTotalCupomFiscal", 6, 'F', subtotal}, {"SubTotalCupomFiscal", 9, 'P', subtotal},
    {"ComprovanteNFNaoVinculadoAberto", 0, 'F', comprovante}, {"ComprovanteNFNaoVinculadoAberto", 5, 'F', comprovante},
    {"ComprovanteNFNaoVinculadoAberto", 6, 'F', comprovante},
    {"ObterTipoUltimoDocumento", 2, 'F', tipoUltimo}, {"ObterTipoUltimoDocumento", 3, 'D', tipoUltimo},
    {"ObterTipoUltimoDocumento", 8, 'F', tipoUltimo},
    {"NumeroCCF", 4, 'T', numeroCCF}, {"NumeroCCF", 8, 'T', numeroCCF}, {"NumeroCCF", 5, 'F', numeroCCF},
    {"NumeroCER", 4, 'T', numeroCER}, {"NumeroCER", 6, 'T', numeroCER},
    {"VerificaECFLigado", 4, 'T', ligado}, {"VerificaECFLigado", 0, 'T', ligado}, {"VerificaECFLigado", 7, 'S', ligado},
    {"AnalisarRetorno", 2, 'T', analisar}, {"AnalisarRetorno", 5, 'F', analisar}, {"AnalisarRetorno", 6, 'R', analisar},
    {"EcfAbrirPorta", 2, 'T', abrirPorta}, {"EcfAbrirPorta", 8, 'T', abrirPorta}, {"EcfAbrirPorta", 0, 'F', abrirPorta},
    {"ProgramarAliquota", 3, 'F', aliquota}, {"ProgramarAliquota", 6, 'F', aliquota},
    {"CancelaRecebimentoNaoFiscalMFD", 8, 'F', cancRec}, {"CancelaRecebimentoNaoFiscalMFD", 1, 'D', cancRec},
    {"ZPendente", 6, 'F', zPendente}, {"ZPendente", 5, 'F', zPendente},
    {"ValidarAbrirDiaECF", 5, 'F', abrirDia}, {"ValidarAbrirDiaECF", 2, 'T', abrirDia},
    {"ValidarAbrirDiaECF", 8, 'E', abrirDia},
    {"VendaBrutaDiariaUltimaRZ", 4, 'T', vendaBrutaZ}, {"VendaBrutaDiariaUltimaRZ", 0, 'T', vendaBrutaZ},
    {"DataMovimentoUltimaReducaoZ", 1, 'T', dataMovZ}, {"DataMovimentoUltimaReducaoZ", 7, 'S', dataMovZ},
    {"UltimoItemVendido", 6, 'T', ultimoItem},
    {"ParamDescontoISSQN", 3, 'F', issqn}, {"ParamDescontoISSQN", 4, 'F', issqn},
    {"ProgramarArredondamento", 9, 'F', arredonda},
    {"DataHoraSoftBasicoMFAdicional", 4, 'T', dataHoraSB}, {"DataHoraSoftBasicoMFAdicional", 6, 'T', dataHoraSB},
};

char letra(const Rota &r)
{
    switch (r.fabricante) {
    case Fabricante::Daruma: return 'D';
    case Fabricante::Bematech: return r.restaurante ? 'b' : 'B';
    case Fabricante::Dataregis: return 'R';
    case Fabricante::Sweda: return 'S';
    case Fabricante::Elgin: return 'E';
    case Fabricante::Epson: return 'P';
    default: return '?';
    }
}

} // namespace

class DespachoTeste : public EcfTeste
{
};

TEST_F(DespachoTeste, EveryOperationAnswersPerModelCodeAsTheTableSays)
{
    // The operations that check the registered printer first pass it (a Bematech is registered).
    md->iECF = 2;
    registrarImpressora();
    ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // a first document: the legal records find a COO
    // models 6, 8 and 9 reach their drivers over the simulated libraries
    ASSERT_TRUE(Untelgin::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    ASSERT_TRUE(Untepson::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    ASSERT_TRUE(Untdataregis::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    // model 6 reaches the Dataregis driver, whose port this test never opens: it says so
    prompter->permitirMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a função não "
                                              "conseguiu enviar o comando.\rImpressora desligada ou off-line."));
    // model 1 reaches the Daruma driver: when an earlier test of this process loaded its library,
    // the printer refuses to cancel a non-fiscal receipt it never printed, and says so
    prompter->permitirMensagem(
        QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r Retorno em Status 1:\rCancelamento não permitido.\r"));
    QList<Rota> chamadas;
    QString nome;
    GanchosECF::instancia().aoDespachar = [&](Operacao op, const Rota &r) {
        if (NomeOperacao(op) == nome) // the operation itself, not its checks and records
            chamadas << r;
    };
    for (const Caso &c : Casos) {
        nome = QString::fromLatin1(c.nome);
        SCOPED_TRACE(std::string(c.nome) + " model " + std::to_string(c.modelo));
        chamadas.clear();
        const bool r = c.operacao(c.modelo);
        if (c.esperado == 'T' || c.esperado == 'F') {
            EXPECT_EQ(r, c.esperado == 'T');
            EXPECT_TRUE(chamadas.isEmpty()) << "a driver was called";
        } else {
            ASSERT_FALSE(chamadas.isEmpty()) << "no driver was called";
            EXPECT_EQ(letra(chamadas.last()), c.esperado);
        }
    }
}

TEST_F(DespachoTeste, ModelQueriesNeedNoPrinter)
{
    EXPECT_EQ(EcfMarca(5), "D");
    EXPECT_EQ(EcfMarcaExtenso(5), "DARUMA");
    EXPECT_TRUE(EcfRestaurante(5));
    EXPECT_TRUE(EcfRestaurante(4));
    EXPECT_FALSE(EcfRestaurante(2));
    EXPECT_EQ(EcfMarca(0), "");
    EXPECT_EQ(EcfMarcaExtenso(0), "");
    EXPECT_EQ(QuantidadeColunas(0), 48);
    EXPECT_EQ(QuantidadeColunas(9), 56);
    EXPECT_EQ(AtivarNegrito(0), "");
    EXPECT_EQ(DesativarNegrito(0), "");
    EXPECT_EQ(AtivarNegrito(6, "Total"), "Total");
    EXPECT_EQ(AtivarNegrito(8, "Total"), "Total");
    EXPECT_EQ(AtivarNegrito(1, "Total"), "<b>Total</b>");
    EXPECT_EQ(AtivarNegrito(2, "Total"), QString("\x1B" "ETotal\x1B" "F"));
    for (int m = 0; m <= 10; ++m)
        EXPECT_EQ(AtivarNegrito(m, "   "), "") << m;
    EXPECT_TRUE(EcfBematech(2));
    EXPECT_TRUE(EcfBematech(4));
    EXPECT_FALSE(EcfBematech(5));
}

TEST_F(DespachoTeste, ModelFiveAndZeroNeverReachAPrinterNorWriteADriverLog)
{
    QList<Rota> chamadas;
    GanchosECF::instancia().aoDespachar = [&](Operacao, const Rota &r) { chamadas << r; };
    QString coo;
    for (int m : {0, 5, 10}) {
        EXPECT_FALSE(CupomFiscalAberto(m));
        EXPECT_FALSE(AbrirCupom(m, {}, {}, {}, {}));
        EXPECT_FALSE(NumeroCupom(m, coo));
        bool pendente = false;
        EXPECT_FALSE(ZPendente(m, pendente));
    }
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_FALSE(QFile::exists(md->ArquivoLogECF(QStringLiteral("BEMATECH"), QDate::currentDate())));
}
