// A table's item on the restaurant fiscal printer, killed at each step of its journal, across
// processes: a child opens the cash register on a data folder with the printer simulator, another
// opens a table and launches two items, dying during the second one (or during its cancellation,
// or while the table moves to another, or between two parts of a composition), and a fresh process
// starts
// as the program does; the operator then launches one more item. The printer's table memory (kept
// by the simulator across the processes, as the printer keeps it) and the stored table must hold
// the same items, none lost and none twice.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/TMD.h"
#include "sale/table/QuedaMesa.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/ComposicaoMesa.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <csignal>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const char *const kFaseItem = "MENDRO_QUEDA_ITEM_MESA"; // preparar | lancar | recuperar | continuar
const char *const kDadosItem = "MENDRO_QUEDA_ITEM_MESA_DADOS";
const char *const kPontoItem = "MENDRO_QUEDA_ITEM_MESA_PONTO";

using namespace QuedaProcesso;

void lancar(TmdMesa &mesa, const char *codigo)
{
    Currency q(1);
    ASSERT_TRUE(mesa.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
    ASSERT_TRUE(mesa.LanctoItem(mesa.iPRO_CODIGO, QStringLiteral("D"), q));
}

// The natural sandwich (1312) with cheese added (1314), composed on the table as its screen
// launches it; the process dies at the second time the point is reached, the composition's second
// part (the first part on the printer and stored).
void comporMorrendoNaSegundaParte(TmdMesa &mesa, const QString &ponto)
{
    auto vezes = std::make_shared<int>(0);
    PontoQueda::Instalar([ponto, vezes](const char *nome) {
        if (ponto == QLatin1String(nome) && ++*vezes == 2)
            ::kill(::getpid(), SIGKILL);
    });
    ASSERT_TRUE(mesa.GuardarAntesDaImpressora());
    ParametrosComposicao p = ComposicaoMesa::Parametros(mesa, {}, Currency(1), 1312);
    Composicao c(p.TipoVenda, p.SistemaFiscal);
    ASSERT_TRUE(c.DefinirProdutoPrincipal(QStringLiteral("1312"), 0, true));
    c.CarregarOperacao({1312});
    c.SelecionarOperacao(0); // "Adicionar"
    ASSERT_TRUE(c.AdicionarComponenteCodigo(QStringLiteral("1314")));
    (void)c.Lancar(p, true);
}

class FilhoQuedaItemMesa : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseItem);
        const QString dados = qEnvironmentVariable(kDadosItem);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        // The terminal's printer as its restaurant model, the tables sold on it, and the library's
        // answer folder where it writes a table's items.
        md.iECF = 4;
        Untmd::gb_VendMesaFisc = true;
        QFile ini(QDir(dados).filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Sistema]\r\nPath=%1\r\n").arg(pastaSimulador(dados)).toUtf8());
        ini.close();
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            // the composable sandwiches, with the tax burden the coupon shows of every product
            for (const char *nome : {"1310_composicao.sql", "9000_tributos.sql"}) {
                QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/") + QString::fromLatin1(nome));
                ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << nome;
                for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
                    ASSERT_EQ(md.ExecutarSQL(cmd, 3, TMDDatabase::ibtAuxiliar), TMDDatabase::rsOk) << cmd.toStdString();
            }
            for (int numero : {1, 2})
                ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, :M)"), 3,
                                         TMDDatabase::ibtAuxiliar, {{"M", numero}}),
                          TMDDatabase::rsOk);
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarMesa();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdMesa mesa;
            mesa.bSistemaECF = true;
            const TmdMesa::Entrada e = mesa.EntrarMesa(1, QStringLiteral("D"));
            ASSERT_TRUE(e == TmdMesa::Entrada::Aberta || e == TmdMesa::Entrada::Carregada) << prompter.textos().join('|').toStdString();
            const QString ponto = qEnvironmentVariable(kPontoItem);
            if (fase == QLatin1String("lancar") && ponto.contains(QLatin1String("transferencia"))) {
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "1"));
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "2"));
                morrerEm(ponto); // dies while the whole table moves to table 2
                (void)mesa.TransferirMesa(1, 2, mesa.iVEN_CONTROLE, mesa.iVME_CONTROLE);
                FAIL() << "the step was not reached: " << prompter.textos().join('|').toStdString();
            } else if (fase == QLatin1String("lancar") && ponto.contains(QLatin1String("cancel"))) {
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "1"));
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "2"));
                morrerEm(ponto); // dies while the second item is cancelled
                prompter.responder(true);
                ExclusaoItem exclusao(true);
                ASSERT_TRUE(exclusao.ExcluirItem(2)) << prompter.textos().join('|').toStdString();
            } else if (fase == QLatin1String("lancar") && ponto.startsWith(QLatin1String("composicao:"))) {
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "1"));
                comporMorrendoNaSegundaParte(mesa, ponto.section(QLatin1Char(':'), 1));
                FAIL() << "the step was not reached: " << prompter.textos().join('|').toStdString();
            } else if (fase == QLatin1String("lancar")) {
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "1"));
                morrerEm(ponto); // dies during the second item
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "2"));
            } else {
                ASSERT_NO_FATAL_FAILURE(lancar(mesa, "1"));
            }
            ASSERT_TRUE(mesa.SairMesa());
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoItem = registrarFilho<FilhoQuedaItemMesa>(kFaseItem, "FilhoQuedaItemMesa", __FILE__, __LINE__);

// The product codes table 1 holds on the printer, in order.
QStringList naImpressora(const QString &dados)
{
    QStringList codigos;
    for (const QJsonValue &v : estadoImpressora(dados).value(QStringLiteral("mesas")).toObject().value(QStringLiteral("1")).toArray())
        codigos << v.toObject().value(QStringLiteral("codigo")).toString();
    return codigos;
}

// The product codes of the table's stored items still live, by launch number.
QStringList guardados(TestDatabase &db)
{
    QStringList codigos;
    const int n = int(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO <> 'S'")).asInteger());
    for (int k = 0; k < n; ++k)
        codigos << db.ler(QStringLiteral("SELECT PRO_CODIGO FROM VENDAITEM WHERE VIT_CANCELADO <> 'S' ORDER BY VIT_NUMLANCTO "
                                         "OFFSET %1 ROWS FETCH NEXT 1 ROWS ONLY")
                              .arg(k))
                       .asString();
    return codigos;
}

bool intencao(const QString &dados)
{
    return QFile::exists(QDir(dados).filePath(QStringLiteral("ControleOperacaoMesa.TXT")));
}

struct CasoItem
{
    const char *ponto;
    const char *impressoraNaQueda; // what the printer's table held when the program died
    const char *banco;             // and the stored table
    const char *depois;            // both, after the recovery
};

const CasoItem kCasosItem[] = {
    {"mesa.item.intencao", "1", "1", "1"},       // journalled, printer not driven: the item was not launched
    {"mesa.item.registrado", "1 2", "1", "1 2"}, // on the printer, not stored: stored by the recovery
    {"mesa.item.gravado", "1 2", "1 2", "1 2"},  // stored, the intent not cleared: cleared, nothing doubled
    // the second item cancelled:
    {"mesa.item.cancelamento.intencao", "1 2", "1 2", "1 2"}, // printer not driven: the item stays
    {"mesa.item.cancelado", "1", "1 2", "1"},                  // cancelled on the printer only: stored cancelled
    // the whole table moved to table 2:
    {"mesa.transferencia.intencao", "1 2", "1 2", "1 2"}, // printer not driven: the table stays
    {"mesa.transferencia.mesa", "", "1 2", "1 2"},        // moved on the printer only: moved back there
    // a composition (1312 with 1314 added) after item 1, dying at its second part:
    {"composicao:mesa.item.intencao", "1 1312", "1 1312", "1 1312"},               // the second part never reached the printer
    {"composicao:mesa.item.registrado", "1 1312 1314", "1 1312", "1 1312 1314"},   // on the printer, not stored: stored
};

TEST(QuedaItemMesaRestaurante, AfterACrashAtEachStepThePrinterTableAndTheStoredTableHoldTheSameItems)
{
    for (const CasoItem &c : kCasosItem) {
        SCOPED_TRACE(c.ponto);
        PastaFilho pasta("FilhoQuedaItemMesa", kFaseItem, kDadosItem, kPontoItem);
        ASSERT_TRUE(pasta.pronta);
        TestDatabase *db = &pasta.db;
        auto filho = [&](const QString &fase, const QString &ponto) { return pasta.filho(fase, ponto); };
        const auto lista = [](const char *t) { return QString::fromLatin1(t).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
        const Resultado prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = filho(QStringLiteral("lancar"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(intencao(db->dir())) << "the intent is journalled before the printer is driven";
        EXPECT_EQ(naImpressora(db->dir()), lista(c.impressoraNaQueda));
        EXPECT_EQ(guardados(*db), lista(c.banco)) << "each item is stored as the printer takes or cancels it";

        const Resultado rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(intencao(db->dir()));
        EXPECT_EQ(naImpressora(db->dir()), lista(c.depois));
        EXPECT_EQ(guardados(*db), lista(c.depois));

        // The operator carries on with the table.
        const Resultado cont = filho(QStringLiteral("continuar"), {});
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();
        const QStringList fim = lista(c.depois) << QStringLiteral("1");
        EXPECT_EQ(naImpressora(db->dir()), fim);
        EXPECT_EQ(guardados(*db), fim);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(DISTINCT VIT_NUMLANCTO) FROM VENDAITEM")).asInteger(),
                  db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger());
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), 1);
        EXPECT_FALSE(intencao(db->dir()));
    }
}

} // namespace
