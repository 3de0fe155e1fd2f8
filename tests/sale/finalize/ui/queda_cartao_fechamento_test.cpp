// A counter sale paid by card (the dedicated card library's stand-in) whose closing is killed just
// before and just after the sale is stored, and during the card's confirmation, across processes:
// a fresh process then starts as the program does. The sale is stored exactly when its card is
// confirmed: never a customer charged without a sale, and a second start changes nothing.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "core/TMDIdentity.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "payment/tef/Unttef.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/model/TMD.h"
#include "shell/RegistroTEF.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedInterfaceTef.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const char *const kFaseCartao = "MENDRO_QUEDA_CARTAO_FASE"; // preparar | vender | recuperar
const char *const kDadosCartao = "MENDRO_QUEDA_CARTAO_DADOS";
const char *const kPontoCartao = "MENDRO_QUEDA_CARTAO_PONTO";

using namespace QuedaProcesso;

QString pastaBibliotecaCartao(const QString &dados)
{
    return dados + QStringLiteral("/dpos8");
}

// Terminal 1 without a fiscal printer, on the dedicated card client.
void usarDedicadoSemImpressora(TMD &md, const QString &dados)
{
    md.iECF = 0;
    md.bPDV_TEF = true;
    md.sTEF_GP = QStringLiteral("N");
    md.sTEF_DTEF = QStringLiteral("S");
    md.sTEF_DTEFCUPOM = pastaBibliotecaCartao(dados) + QStringLiteral("/cupons/");
    md.iTEF_NUMVIAS = 1;
}

class FilhoQuedaCartao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCartao);
        const QString dados = qEnvironmentVariable(kDadosCartao);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = fase == QLatin1String("preparar"); // the cash opening opens the printer's day; the sale has no coupon
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        Untecf::InstalarServicosECF();
        Untecf::LigarVenda(md);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
            // Method 2 is paid by card through the card client.
            for (const char *sql : {"UPDATE CADFINALIZADOR SET FIN_TEF = 'CRT', FIN_TIPOELETRONICO = 'C' WHERE FIN_CODIGO = 2",
                                    "UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TEF', 'S') "
                                    "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)",
                                    "UPDATE CONFIGGERAL SET CFG_VALOR = 'N' WHERE CFG_HABILITACAO = 'CFG_EXIBIRTRIBUTOSCF'"})
                ASSERT_EQ(md.ExecutarSQL(QString::fromLatin1(sql), 0, 1, {}), TMDDatabase::rsOk) << sql;
            md.ConfirmarTransacao(1);
        } else if (fase == QLatin1String("vender")) {
            md.dCAI_DATA = QDate::currentDate();
            md.iCAI_ABERTURA = 1;
            md.CarregarConfigGeral();
            usarDedicadoSemImpressora(md, dados);
            Shell::RegistrarTEF();
            ScriptedInterfaceTef dialogo; // after the shell's screen was installed
            dialogo.escolher(QStringLiteral("A VISTA"));
            TmdBalcao &bal = TmdBalcao::criar();
            bal.bSistemaECF = false;
            for (const char *produto : {"1", "2"}) {
                Currency q(1);
                ASSERT_TRUE(bal.CarregarProduto(QString::fromLatin1(produto), QStringLiteral("TS"), q));
                ASSERT_TRUE(bal.LanctoItem(bal.iPRO_CODIGO, QStringLiteral("TS"), q));
            }
            morrerEm(qEnvironmentVariable(kPontoCartao));
            PagamentoTouch p;
            ASSERT_TRUE(p.Preparar({.VEN_CONTROLE = bal.iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal.vTotBruto,
                                    .FinalizarCupFiscal = false}));
            ASSERT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(2)));
            ASSERT_TRUE(p.LancarPagamento());
            prompter.responder(true, QStringLiteral("Conta ok!\n\nCONFIRMA FECHAMENTO?")).permitirMensagem(QStringLiteral("Conta ok!"));
            prompter.permitirMensagem(Unttef::TextoSemImpressoraComprovante()); // this terminal prints no slip
            const DialogosFechamento dialogos;
            FechamentoTouch f(p, dialogos);
            EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Concluida) << prompter.textos().join('|').toStdString();
            p.EncerrarTela(true);
            TmdBalcao::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            md.dCAI_DATA = QDate::currentDate();
            usarDedicadoSemImpressora(md, dados);
            Shell::RegistrarTEF(); // as the program's start fills the card hooks
            ASSERT_NO_FATAL_FAILURE(iniciarComoPrograma(md));
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoCartao = registrarFilho<FilhoQuedaCartao>(kFaseCartao, "FilhoQuedaCartao", __FILE__, __LINE__);

// NSU -> state of every transaction the library took.
QMap<QString, QString> livroCartao(const QString &dados)
{
    QMap<QString, QString> m;
    QFile f(pastaBibliotecaCartao(dados) + QStringLiteral("/livro.json"));
    if (f.open(QIODevice::ReadOnly))
        for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array())
            m.insert(v.toObject().value(QStringLiteral("nsu")).toString(), v.toObject().value(QStringLiteral("estado")).toString());
    return m;
}

} // namespace

TEST(QuedaCartaoFechamento, TheSaleIsStoredExactlyWhenItsCardIsConfirmed)
{
    const struct
    {
        const char *ponto;
        bool gravada; // the sale was stored before the fall
    } casos[] = {
        {"", true},                      // no fall: the closing ends
        {"fechamento.efetivacao", false}, // receipts printed, the store about to be committed
        {"fechamento.efetivada", true},   // the store committed, the card not yet confirmed
        {"dtef.confirmacao", true},       // the card's confirmation about to be asked
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(*c.ponto ? c.ponto : "no fall");
        PastaFilho pasta("FilhoQuedaCartao", kFaseCartao, kDadosCartao, kPontoCartao);
        ASSERT_TRUE(pasta.pronta);
        const QString biblioteca = pastaBibliotecaCartao(pasta.dados);
        ASSERT_TRUE(QDir().mkpath(biblioteca + QStringLiteral("/cupons")));
        {
            QFile ini(biblioteca + QStringLiteral("/dtef-sim.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nterminal=1\nespera_ms=0\n");
        }
        qputenv("MENDRO_DTEF_DIR", biblioteca.toLocal8Bit()); // the children load the library from there
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado venda = pasta.filho(QStringLiteral("vender"), QString::fromLatin1(c.ponto));
        if (*c.ponto)
            ASSERT_TRUE(venda.morreu) << "the step was not reached: " << venda.saida.toStdString();
        else
            ASSERT_EQ(venda.codigo, 0) << venda.saida.toStdString();

        for (int inicio = 1; inicio <= 2; ++inicio) {
            SCOPED_TRACE(inicio == 1 ? "first start" : "second start");
            const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
            ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
            const QMap<QString, QString> l = livroCartao(pasta.dados);
            ASSERT_EQ(l.size(), 1) << "one card, charged once";
            EXPECT_EQ(l.first(), c.gravada ? QStringLiteral("confirmada") : QStringLiteral("desfeita"));
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 1 AND VEN_SITUACAO = 'F'")).asInteger(),
                      c.gravada ? 1 : 0);
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINALTEF")).asInteger(), c.gravada ? 1 : 0);
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM TEFTRANSACAO WHERE TTR_ESTADO NOT IN ('F', 'D')")).asInteger(), 0)
                << "nothing left pending";
        }
        qunsetenv("MENDRO_DTEF_DIR");
    }
}
