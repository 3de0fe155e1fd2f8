// The same day of sales through the facade on each maker's simulated printer: the paper roll and
// the counters come out the same whatever driver speaks to the printer. Then each maker's own
// error answers (paper out, printer off-line, a command the printer's state refuses) reach the
// operator as that driver's messages.
#include "EcfTeste.h"
#include "ModelosSimulados.h"

#include "core/Untfuncoes_system.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/DriverECF.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <QFile>
#include <QMap>

using namespace Untecf;

namespace {

const Modelo Modelos[] = {
    {2, "bematech", "BemaFI32.so"},
    {4, "bematech", "BemaFI32.so", false}, // the restaurant printer: coupon, items and cancellation by its own commands
    {1, "daruma", "DarumaFrameWork.so"},
    {3, "daruma", "DarumaFrameWork.so"},
    {7, "sweda", "CONVECF.so"},
    {8, "elgin", "Elgin.so"},
    {9, "epson", "InterfaceEpson.so"},
    {6, "dataregis", "DLLG2.so", false}, // the facade answers most counters and the identity unread
};

struct Dia
{
    QString bobina;
    QMap<QString, qint64> contadores;
    QMap<QString, QString> identidade;
    // "name=value" lines, for a readable comparison
    std::string texto(bool contadoresOuIdentidade) const
    {
        QStringList l;
        if (contadoresOuIdentidade)
            for (auto it = contadores.cbegin(); it != contadores.cend(); ++it)
                l << it.key() + QLatin1Char('=') + QString::number(it.value());
        else
            for (auto it = identidade.cbegin(); it != identidade.cend(); ++it)
                l << it.key() + QLatin1Char('=') + it.value();
        return l.join(QLatin1Char('\n')).toStdString();
    }
};

qint64 n(const QString &s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return t.toLongLong();
}

} // namespace

class ModelosTeste : public ImpressorasTeste
{
protected:
    // the roll with the maker's name in each document's heading, the only line that differs
    QString rolo(const Modelo &m)
    {
        return bobina(m).replace(QString::fromLatin1(m.fabricante).toUpper(), QStringLiteral("<ECF>"));
    }

    // One day: reading, a sale with a cancelled item, a discount and two payments, a cancelled
    // coupon, supply and withdrawal, a second reading and the Z reduction.
    Dia umDia(const Modelo &m)
    {
        Dia d;
        const int c = m.codigo;
        const std::string log = "log:\n" + logDe(m).toStdString();
        EXPECT_TRUE(LeituraX(c)) << logDe(m).toStdString();
        EXPECT_TRUE(AbrirCupom(c, QString(), QStringLiteral("0"), QString(), QString())) << logDe(m).toStdString();
        EXPECT_TRUE(RegistrarItem({.Modelo = c, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00",
                                   .TipoQtde = "I", .Qtde = "2", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1}))
            << logDe(m).toStdString();
        EXPECT_TRUE(RegistrarItem({.Modelo = c, .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00",
                                   .TipoQtde = "I", .Qtde = "1", .VlrUnit = "4,00", .Unidade = "UN", .NumItem = 2}));
        EXPECT_TRUE(RegistrarItem({.Modelo = c, .Codigo = "30", .Descricao = "AGUA", .Aliquota = "FF", .TipoQtde = "I",
                                   .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN", .NumItem = 3}));
        EXPECT_TRUE(CancelarItem({.Modelo = c, .NumItem = "3", .Codigo = "30", .Descricao = "AGUA", .Aliquota = "FF",
                                  .Qtde = "1", .VlrUnit = "3,00", .Valor = "0,00"})) << logDe(m).toStdString();
        const auto le = [c](Operacao op) { return RotaDe(op, c).chamar(); };
        if (le(Operacao::SubTotalCupomFiscal)) {
            Currency subtotal;
            EXPECT_TRUE(SubTotalCupomFiscal(c, subtotal));
            d.contadores["subtotal"] = subtotal.raw();
        }
        if (le(Operacao::UltimoItemVendido)) {
            int item = 0;
            EXPECT_TRUE(UltimoItemVendido(c, item, true));
            d.contadores["item"] = item;
        }
        QString serie, coo, ccf;
        EXPECT_TRUE(NumeroSerie(c, serie, false));
        EXPECT_TRUE(NumeroCupom(c, coo));
        EXPECT_TRUE(NumeroCCF(c, ccf));
        EXPECT_TRUE(FinalizarCupom({.Modelo = c, .NumSerie = serie.trimmed(), .COO = coo, .CCF = ccf, .Valor = "1,00",
                                    .Finalizadores = {dinheiro(10), dinheiro(5)},
                                    .Mensagem = {QStringLiteral("Obrigado!")}, .VlrBruto = Currency(14)}))
            << logDe(m).toStdString();
        EXPECT_FALSE(CupomFiscalAberto(c));

        EXPECT_TRUE(AbrirCupom(c, QString(), QStringLiteral("0"), QString(), QString()));
        EXPECT_TRUE(RegistrarItem({.Modelo = c, .Codigo = "20", .Descricao = "SUCO", .Aliquota = "12,00",
                                   .TipoQtde = "I", .Qtde = "1", .VlrUnit = "4,00", .Unidade = "UN", .NumItem = 1}));
        EXPECT_TRUE(CancelarCupom(c, false, "0", true, true)) << logDe(m).toStdString();
        EXPECT_FALSE(CupomFiscalAberto(c));

        QString cooMov;
        EXPECT_TRUE(Suprimento(c, "50,00", QString(), cooMov)) << logDe(m).toStdString();
        EXPECT_TRUE(Sangria(c, "20,00", cooMov)) << logDe(m).toStdString();
        QString bruta;
        EXPECT_TRUE(VendaBruta(c, bruta, true));
        d.contadores["vendaBruta"] = n(bruta);
        EXPECT_TRUE(LeituraX(c));

        QString s;
        EXPECT_TRUE(NumeroCupom(c, s));
        d.contadores["COO"] = n(s);
        // the facade answers the coupon counter unread for the printers without one
        if (RotaDe(Operacao::NumeroCCF, c).chamar()) {
            EXPECT_TRUE(NumeroCCF(c, s));
            d.contadores["CCF"] = n(s);
        }
        EXPECT_TRUE(NumeroGNF(c, s));
        d.contadores["GNF"] = n(s);
        EXPECT_TRUE(NumeroGT(c, s));
        d.contadores["GT"] = n(s);
        bool aberto = false;
        EXPECT_TRUE(DiaAbertoECF(c, aberto));
        d.contadores["diaAberto"] = aberto;

        DriverECF *driver = DriverPorModelo(c);
        EXPECT_NE(driver, nullptr);
        if (driver) {
            EXPECT_TRUE(driver->ReducaoZ(QString())) << logDe(m).toStdString();
        }
        int crz = 0;
        EXPECT_TRUE(ObterCRZ(c, crz, true));
        d.contadores["CRZ seguinte"] = crz;
        EXPECT_TRUE(NumeroCupom(c, s));
        d.contadores["COO depois da Z"] = n(s);
        if (le(Operacao::ZPendente)) {
            bool pendente = true;
            EXPECT_TRUE(ZPendente(c, pendente));
            d.contadores["Z pendente"] = pendente;
        }

        QString cnpj, ie;
        EXPECT_TRUE(ObterCNPJ_IE(c, cnpj, ie));
        d.identidade["serie"] = serie.trimmed();
        d.identidade["cnpj"] = cnpj.trimmed();
        d.identidade["ie"] = ie.trimmed();
        EXPECT_TRUE(ObterRazaoSocial(c, s));
        d.identidade["razao"] = s.trimmed();
        QString ecf; // the Bematech reader appends its blanks to what the text holds
        EXPECT_TRUE(NumeroECF(c, ecf));
        d.identidade["ecf"] = QString::number(n(ecf));
        d.bobina = rolo(m);
        return d;
    }

};

TEST_F(ModelosTeste, TheSameDayGivesTheSameRollAndCountersOnEveryMakersPrinter)
{
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    QMap<int, Dia> dias;
    for (const Modelo &m : Modelos) {
        SCOPED_TRACE(std::string("model ") + std::to_string(m.codigo));
        novaImpressora(m);
        if (HasFatalFailure())
            return;
        dias[m.codigo] = umDia(m);
    }
    const Dia &referencia = dias[2];
    // the sale itself: two items of 10,00 and 4,00 after the third was cancelled
    EXPECT_EQ(referencia.contadores["subtotal"], Currency(14).raw());
    EXPECT_EQ(referencia.contadores["item"], 3);
    EXPECT_EQ(referencia.contadores["CRZ seguinte"], 2);
    EXPECT_EQ(referencia.contadores["Z pendente"], 0);
    EXPECT_TRUE(referencia.bobina.contains(QStringLiteral("REDUCAO Z"))) << referencia.bobina.toStdString();
    for (const Modelo &m : Modelos) {
        SCOPED_TRACE(std::string("model ") + std::to_string(m.codigo));
        if (m.contadores) {
            Dia esperado = referencia;
            if (!dias[m.codigo].contadores.contains(QStringLiteral("CCF")))
                esperado.contadores.remove(QStringLiteral("CCF"));
            EXPECT_EQ(dias[m.codigo].texto(true), esperado.texto(true));
            EXPECT_EQ(dias[m.codigo].texto(false), esperado.texto(false));
        }
        EXPECT_EQ(dias[m.codigo].bobina.toStdString(), referencia.bobina.toStdString());
    }
    EXPECT_TRUE(prompter->mensagens.empty() || prompter->textos().join('|').startsWith("Aguarde"))
        << prompter->textos().join('|').toStdString();
}

namespace {

struct CasoErro
{
    const char *nome;
    int modelo;
    bool abrirCupom;           // a coupon open before the failing command
    const char *chave, *valor; // the condition switched on the simulator (none when null)
    int esperaQueResolve;      // the driver's wait (ms) during which the condition is undone
    QStringList mensagens;     // what the operator sees, in order
    bool restaurou;            // TMD.bECFRestaurouErro afterwards
    std::function<bool(int)> operacao;
};

const auto leituraX = [](int c) { return LeituraX(c); };
const auto gnf = [](int c) { QString s; return NumeroGNF(c, s); };
const auto coo = [](int c) { QString s; return NumeroCupom(c, s); };
const auto item = [](int c) {
    return RegistrarItem({.Modelo = c, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00", .TipoQtde = "I",
                          .Qtde = "1", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1});
};
const auto itemAliquotaDesconhecida = [](int c) {
    return RegistrarItem({.Modelo = c, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "25,00", .TipoQtde = "I",
                          .Qtde = "1", .VlrUnit = "5,00", .Unidade = "UN", .NumItem = 1});
};

const CasoErro CasosErro[] = {
    {"Daruma paper out", 1, false, "papel", "fim", 15000, {kSemPapel, kAguarde}, true, leituraX},
    {"Daruma off-line", 1, false, "ligada", "0", 8000, {kDesligada, kAguarde}, true, gnf},
    {"Daruma item without a coupon", 1, false, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r Retorno em Status 1:\rComando não permitido no estado atual do ECF.\r")},
     false, item},
    {"Daruma unknown tax rate", 3, true, nullptr, nullptr, 0, {QStringLiteral("Alíquota não programada no ECF")}, false,
     itemAliquotaDesconhecida},
    {"Sweda paper out", 7, false, "papel", "fim", 15000, {kSemPapel, kAguarde}, true, leituraX},
    {"Sweda off-line", 7, false, "ligada", "0", 8000, {kDesligada, kAguarde}, true, gnf},
    {"Sweda item without a coupon", 7, false, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 0 ST2 = 1 ST3 = 8\rRetorno em Status 2:\r"
                     "Comando não executado.\r\rRetorno em Status 3:\rCUPOM FISCAL FECHADO")},
     false, item},
    {"Sweda unknown tax rate", 7, true, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 2 ST2 = 16 ST3 = 14\rRetorno em Status 1:\r"
                     "Cupom aberto.\r\rRetorno em Status 2:\rAlíquota não programada.\r\rRetorno em Status 3:\r"
                     "ALÍQUOTA NÃO PROGRAMADA")},
     false, itemAliquotaDesconhecida},
    {"Elgin paper out", 8, false, "papel", "fim", 15000, {kSemPapel, kAguarde}, true, leituraX},
    {"Elgin off-line", 8, false, "ligada", "0", 8000, {kDesligada, kAguarde}, true, gnf},
    {"Elgin item without a coupon", 8, false, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 2:\rComando não executado.\r")}, false, item},
    {"Elgin unknown tax rate", 8, true, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 2:\rAlíquota não programada.\r")}, false,
     itemAliquotaDesconhecida},
    // the Epson printer tells the paper out in every status record, read after any command
    {"Epson paper out", 9, false, "papel", "fim", 15000, {kSemPapel, kAguarde}, true, gnf},
    {"Epson off-line", 9, false, "ligada", "0", 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a função não conseguiu enviar o comando.\r"
                     "Impressora desligada ou off-line.")},
     false, gnf},
    {"Epson item without a coupon", 9, false, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 5:\rComando inválido para o estado atual\r")}, false,
     item},
    {"Epson unknown tax rate", 9, true, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rRetorno em Status 5:\rAlíquota não encontrada\r")}, false,
     itemAliquotaDesconhecida},
    {"Dataregis paper out", 6, false, "papel", "fim", 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro: 1002 - ErroSemPapel\r\rMotivo: Impressora sem papel.")}, false,
     leituraX},
    {"Dataregis off-line", 6, false, "ligada", "0", 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro de comunicação, a função não conseguiu enviar o comando.\r"
                     "Impressora desligada ou off-line.")},
     false, coo},
    {"Dataregis item without a coupon", 6, false, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro: 11010 - ErroCMDForaDeSequencia\r\rMotivo: Comando não "
                     "permitido no estado atual do ECF.")},
     false, item},
    {"Dataregis unknown tax rate", 6, true, nullptr, nullptr, 0,
     {QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rErro: 1003 - ErroAliquotaNaoProgramada\r\rMotivo: Alíquota não "
                     "programada.")},
     false, itemAliquotaDesconhecida},
};

} // namespace

TEST_F(ModelosTeste, EachMakersErrorAnswerReachesTheOperatorAsItsDriverSaysIt)
{
    for (const CasoErro &c : CasosErro) {
        SCOPED_TRACE(c.nome);
        const Modelo &m = *std::find_if(std::begin(Modelos), std::end(Modelos),
                                        [&](const Modelo &x) { return x.codigo == c.modelo; });
        novaImpressora(m);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LeituraX(c.modelo)); // the day's first document
        if (c.abrirCupom) {
            ASSERT_TRUE(AbrirCupom(c.modelo, QString(), QStringLiteral("0"), QString(), QString()));
        }
        EXPECT_FALSE(comCondicao(*prompter, controle, c.chave, c.valor, c.esperaQueResolve, c.mensagens,
                                 [&] { return c.operacao(c.modelo); }));
        EXPECT_EQ(md->bECFRestaurouErro, c.restaurou);
    }
}

// Every model code of the facade that names a maker reaches that maker's driver, whose library
// loads from the program folder; the others reach none.
TEST_F(ModelosTeste, EveryMakersModelCodeReachesADriverWhoseLibraryLoads)
{
    for (const Modelo &m : Modelos) {
        SCOPED_TRACE(std::string("model ") + std::to_string(m.codigo));
        DriverECF *d = DriverPorModelo(m.codigo);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Marca(), QString::fromLatin1(m.fabricante).toUpper());
        EXPECT_NE(controleDe(m), nullptr) << m.biblioteca; // loaded by the driver's binding
    }
    for (int codigo : {0, 5, 10, -1})
        EXPECT_EQ(DriverPorModelo(codigo), nullptr) << codigo;
}

// A printer that gives no coupon counter yet (still finishing a document) is asked again after a
// wait, whatever its maker: here the day's opening is printed during the first wait, and the
// counter read after it is the one answered.
TEST_F(ModelosTeste, EveryMakersPrinterIsAskedForTheCouponCounterAgainUntilItGivesOne)
{
    GanchosECF &g = GanchosECF::instancia();
    struct Restaurar
    {
        GanchosECF &g;
        ~Restaurar() { g.esperar = &GanchosECF::EsperarThread; }
    } restaurar{g};
    for (const Modelo &m : Modelos) {
        SCOPED_TRACE(std::string("model ") + std::to_string(m.codigo));
        novaImpressora(m);
        if (HasFatalFailure())
            return;
        int esperas = 0;
        g.esperar = [&](int) {
            if (++esperas == 1) {
                EXPECT_TRUE(AberturaDoDia(m.codigo, QStringLiteral("10,00"), QString())) << logDe(m).toStdString();
            }
        };
        QString coo;
        EXPECT_TRUE(NumeroCupom(m.codigo, coo)) << logDe(m).toStdString();
        EXPECT_GT(coo.toLongLong(), 0) << coo.toStdString();
        EXPECT_EQ(esperas, 1);
        g.esperar = [](int) {};
    }
}

// What each maker's library is handed, read back from the driver's log: the item description cut
// to the restaurant printer's 17 characters or the others' 29, and the payment means' number
// that only the Epson printer takes.
TEST_F(ModelosTeste, EachMakersLibraryGetsTheItemTextAndPaymentNumberItTakes)
{
    const QString descricao = QStringLiteral("SANDUICHEDEFRANGOGRELHADOCOMQUEIJOEBACON"); // no blank to trim at a cut
    struct Caso
    {
        int modelo;
        int largura; // of the description handed over
    };
    for (const Caso &c : {Caso{4, 17}, Caso{2, 29}, Caso{1, 29}}) {
        SCOPED_TRACE(std::string("model ") + std::to_string(c.modelo));
        const Modelo &m = *std::find_if(std::begin(Modelos), std::end(Modelos), [&](const Modelo &x) { return x.codigo == c.modelo; });
        novaImpressora(m);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(AbrirCupom(c.modelo, QString(), QStringLiteral("12"), QString(), QString())) << logDe(m).toStdString();
        EXPECT_TRUE(RegistrarItem({.Modelo = c.modelo, .Codigo = "10", .Descricao = descricao, .Aliquota = "18,00", .TipoQtde = "I",
                                   .Qtde = "1", .VlrUnit = "10,00", .Mesa = "12", .Unidade = "UN", .NumItem = 1}))
            << logDe(m).toStdString();
        const QString log = logDe(m);
        EXPECT_TRUE(log.contains(descricao.left(c.largura) + QLatin1Char('\''))) << log.toStdString();
        EXPECT_FALSE(log.contains(descricao.left(c.largura + 1))) << log.toStdString();
        EXPECT_TRUE(CancelarCupom(c.modelo, true, "0", false, true)) << logDe(m).toStdString();
    }

    const Modelo &epson = *std::find_if(std::begin(Modelos), std::end(Modelos), [](const Modelo &x) { return x.codigo == 9; });
    novaImpressora(epson);
    ASSERT_FALSE(HasFatalFailure());
    (void)ProgramarFormaPagamento(9, QStringLiteral("VALE"), QStringLiteral("0"), QStringLiteral("7"));
    EXPECT_TRUE(logDe(epson).contains(QStringLiteral(", 07 , VALE)"))) << logDe(epson).toStdString();
}

// On the Daruma printer the closing of a bound receipt or management report closes whichever is
// open, and with neither open answers false without asking the printer to close anything.
TEST_F(ModelosTeste, TheDarumaClosingClosesOnlyWhatIsOpen)
{
    const Modelo &m = *std::find_if(std::begin(Modelos), std::end(Modelos), [](const Modelo &x) { return x.codigo == 1; });
    novaImpressora(m);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(LeituraX(1)) << logDe(m).toStdString();
    EXPECT_FALSE(FuncFecharCupomNFV(1, QStringLiteral("RG"))) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(logDe(m).contains(QStringLiteral("iCCDFechar_ECF_Daruma"))) << logDe(m).toStdString();
    ASSERT_TRUE(AbrirRelGerencial(1)) << logDe(m).toStdString();
    EXPECT_TRUE(ImprTextoRelGerencial(1, QStringLiteral("LINHA")));
    EXPECT_TRUE(FuncFecharCupomNFV(1, QStringLiteral("RG"))) << logDe(m).toStdString();
    EXPECT_TRUE(bobina(m).contains(QStringLiteral("LINHA")));
}

// The item's discount as the sale gives it, kind and value, reaches the Sweda library as such; the
// printer takes it off the item (a percentage of the item's amount, or the amount itself).
TEST_F(ModelosTeste, TheSwedaItemTakesTheSalesDiscountKindAndValue)
{
    const Modelo &sweda = *std::find_if(std::begin(Modelos), std::end(Modelos), [](const Modelo &x) { return x.codigo == 7; });
    // the quantity kind is the facade's: a whole quantity written with decimals stays whole, a
    // fraction becomes "F" with three decimals
    struct Caso { const char *tipo, *valor, *chamada; Currency subtotal; const char *qtde = "1"; };
    for (const Caso &c : {Caso{"%", "10", "'I', '1', 2, '10,00', '%', '10' )", Currency(9)},
                          Caso{"$", "1,50", "'I', '1', 2, '10,00', '$', '1,50' )", Currency::fromRaw(85000)},
                          Caso{"%", "0", "'I', '1', 2, '10,00', '%', '0' )", Currency(10)},
                          Caso{"%", "0", "'I', '2,000', 2, '10,00', '%', '0' )", Currency(20), "2,000"},
                          Caso{"%", "0", "'F', '1,500', 2, '10,00', '%', '0' )", Currency(15), "1,5"}}) {
        SCOPED_TRACE(std::string(c.tipo) + c.valor);
        novaImpressora(sweda);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(AbrirCupom(7, QString(), QStringLiteral("0"), QString(), QString())) << logDe(sweda).toStdString();
        EXPECT_TRUE(RegistrarItem({.Modelo = 7, .Codigo = "10", .Descricao = "X-BURGUER", .Aliquota = "18,00", .TipoQtde = "I",
                                   .Qtde = QLatin1String(c.qtde), .VlrUnit = "10,00", .TipoDesconto = QLatin1String(c.tipo),
                                   .ValorDesconto = QLatin1String(c.valor), .ValorDescAcres = QLatin1String(c.valor),
                                   .Unidade = "UN", .NumItem = 1}))
            << logDe(sweda).toStdString();
        EXPECT_TRUE(logDe(sweda).contains(QLatin1String(c.chamada))) << logDe(sweda).toStdString();
        Currency subtotal;
        ASSERT_TRUE(SubTotalCupomFiscal(7, subtotal));
        EXPECT_EQ(subtotal, c.subtotal);
        EXPECT_TRUE(CancelarCupom(7, true, "0", false, true)) << logDe(sweda).toStdString();
    }
}

// A paper-out recovery whose status reads find the printer gone (it went off-line while out of
// paper) has no paper back to tell: whatever the maker reading its ST1 byte, the recovery ends
// without telling the caller that the printer came back, so the command is not sent again blindly.
TEST_F(ModelosTeste, APaperOutRecoveryThatReadsNoStatusDoesNotTellThePrinterCameBack)
{
    for (int codigo : {2, 7, 8}) {
        SCOPED_TRACE(codigo);
        const Modelo &m = *std::find_if(std::begin(Modelos), std::end(Modelos), [&](const Modelo &x) { return x.codigo == codigo; });
        novaImpressora(m);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LeituraX(codigo)); // the day's first document
        prompter->limpar();
        prompter->permitirMensagem(kSemPapel).permitirMensagem(kAguarde);
        ASSERT_EQ(controle("papel", "fim"), 1);
        DriverAmbiente::instancia().dormir = [this](int ms) {
            if (ms == 15000)
                controle("ligada", "0");
        };
        md->bECFRestaurouErro = true;
        EXPECT_FALSE(LeituraX(codigo));
        EXPECT_FALSE(md->bECFRestaurouErro);
        DriverAmbiente::instancia().dormir = [](int) {};
        controle("ligada", "1");
        controle("papel", "normal");
        prompter->limpar();
    }
}

// A Daruma terminal that still has the older framework's registry key: the start deletes the key
// (whatever the case of its names) and the framework's settings file, loads the library, writes the
// framework's settings anew and searches the printer's port; without the key the start only loads
// the library.
TEST_F(ModelosTeste, AnOlderDarumaFrameworksRegistryKeyIsClearedAndTheSettingsWrittenAnewAtStart)
{
    const QString sistema = pasta.filePath(QStringLiteral("sistema"));
    Untfuncoes::setSystemFolder(sistema);
    struct Fim
    {
        ~Fim() { Untfuncoes::setSystemFolder(QString()); }
    } fim;
    const Modelo &m = *std::find_if(std::begin(Modelos), std::end(Modelos), [](const Modelo &x) { return x.codigo == 1; });
    novaImpressora(m);
    if (HasFatalFailure())
        return;
    md->sPathExecApli = SimuladorECF::pastaPlataforma() + QLatin1Char('/');
    const QString outra = pasta.filePath(QStringLiteral("outra")) + QLatin1Char('/');
    const QString chave = sistema + QStringLiteral("/Registro/HKEY_LOCAL_MACHINE/Software/Daruma");
    const QString xml = sistema + QStringLiteral("/DarumaFrameWork.xml");
    const auto buscas = [this] {
        QFile f(md->ArquivoLogECF(QStringLiteral("DARUMA"), QDate::currentDate()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).count(QStringLiteral("eBuscarPortaVelocidade_ECF_Daruma")) : 0;
    };
    for (const bool antiga : {true, false}) {
        SCOPED_TRACE(antiga ? "with the older key" : "without it");
        // the framework's settings as an older installation left them
        for (const char *k : {"START\\LocalArquivosRelatorios", "ECF\\ControleAutomatico", "ECF\\VelocidadeGeracaoRelatorio",
                              "ECF\\Auditoria", "ECF\\EncontrarECF", "ECF\\RetornarAvisoErro"})
            ASSERT_TRUE(Untdarumaframework::DarF_regAlterarValorFrameWork(QString::fromLatin1(k), QStringLiteral("9")));
        ASSERT_TRUE(Untdarumaframework::DarF_regAlterarValorFrameWork(QStringLiteral("START\\LocalArquivos"), outra));
        if (antiga) {
            ASSERT_TRUE(QDir().mkpath(chave + QStringLiteral("/ECF")));
            QFile f(xml);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<DARUMAFRAMEWORK/>");
        }
        const qsizetype antes = buscas();
        Untecf::CarregarBibliotecasECF(*md);
        QString local;
        ASSERT_TRUE(Untdarumaframework::DarF_RetornaValorChave(QStringLiteral("START"), QStringLiteral("LocalArquivos"), local));
        EXPECT_EQ(local, antiga ? Untecf::PastaArquivosDaruma() : outra);
        EXPECT_EQ(buscas(), antes + (antiga ? 1 : 0));
        EXPECT_FALSE(QDir(chave).exists());
        EXPECT_FALSE(QFile::exists(xml));
    }
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
}
