// A synchronisation killed after the head office accepted the file and again after its receipt
// arrived, across processes: a fresh run sends the day again under the same name or applies the
// receipt left behind; the head office keeps the day once and the day ends marked.
#include "SyncFixture.h"

#include "core/journal/OperacaoJournal.h"
#include "sync/Comunicador.h"
#include "support/QuedaProcesso.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {

const char *const kBanco = "MENDRO_SYNC_QUEDA_BANCO";
const char *const kPasta = "MENDRO_SYNC_QUEDA_PASTA";
const char *const kPonto = "MENDRO_SYNC_QUEDA_PONTO";
const QDate kDiaQueda(2015, 12, 31);
const QString kNomeQueda = QStringLiteral("sinc00000012331122015.045");

// The child: one run of the synchronisation on the parent's database and folder.
TEST(FilhoQuedaEnvio, Sincronizar)
{
    if (qEnvironmentVariableIsEmpty(kBanco))
        GTEST_SKIP() << "run by QuedaEnvio";
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Não há movimentação para ser exportada."));
    TMDCore md;
    FbConnectionParams p;
    p.database = qEnvironmentVariable(kBanco);
    prepararModulo(md, p, qEnvironmentVariable(kPasta));
    QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
    (void)Sincronismo::GerarArqMovDataNaoExportada(md, 1, true); // the parent reads the outcome
    TMDCore::forget(&md);
}

QuedaProcesso::Resultado filho(const TestDatabase &db, const QString &ponto)
{
    return QuedaProcesso::executar(QStringLiteral("FilhoQuedaEnvio.Sincronizar"), db.dir(),
                                   {{QString::fromLatin1(kBanco), db.lojaPath()},
                                    {QString::fromLatin1(kPasta), db.dir()},
                                    {QString::fromLatin1(kPonto), ponto}});
}

TEST(QuedaEnvio, ReenvioOuReciboPendenteNuncaContaODiaDuasVezes)
{
    struct Caso
    {
        const char *ponto;
        int uploads; // files the head office took in the end
    };
    for (const Caso c : {Caso{"sincronismo-envio-aceito", 2}, Caso{"sincronismo-recibo", 1}}) {
        SCOPED_TRACE(c.ponto);
        TestDatabase db;
        ASSERT_NO_FATAL_FAILURE(carregarLoja(db));
        MatrizSim m;
        apontarLojaPara(db, m.porta());
        diaFechado(db, kDiaQueda);
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                                   "VEN_SITUACAO) VALUES (1, :D, 1, 1, 1, 1, 'F')"),
                    {{"D", kDiaQueda}});
        db.executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, PNI_NIVEL, "
                                   "VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, CAI_ABERTURA) "
                                   "VALUES (1, :D, 1, 1, 1, 1, 1, 1, 5.5, 'N', 'N', 'N', 1, 1)"),
                    {{"D", kDiaQueda}});

        const QuedaProcesso::Resultado primeiro = filho(db, QString::fromLatin1(c.ponto));
        ASSERT_TRUE(primeiro.morreu) << primeiro.saida.toStdString();
        EXPECT_EQ(db.ler(QStringLiteral("SELECT CAI_EXPORTADO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", kDiaQueda}}).asString(),
                  QStringLiteral("N"));
        EXPECT_EQ(m.registro().filter(QStringLiteral("MOVIMENTO ")), QStringList{QStringLiteral("MOVIMENTO ") + kNomeQueda});

        const QuedaProcesso::Resultado segundo = filho(db, QString());
        ASSERT_FALSE(segundo.morreu);
        EXPECT_EQ(segundo.codigo, 0) << segundo.saida.toStdString();
        EXPECT_EQ(db.ler(QStringLiteral("SELECT CAI_EXPORTADO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", kDiaQueda}}).asString(),
                  QStringLiteral("S"));
        // The same name each time: the head office keeps one file and counts the day once.
        EXPECT_EQ(m.registro().filter(QStringLiteral("MOVIMENTO ")).size(), c.uploads);
        EXPECT_EQ(m.registro().filter(QStringLiteral("MOVIMENTO ")).removeDuplicates(), c.uploads - 1);
        EXPECT_EQ(m.dias(), QStringList{QStringLiteral("20151231 ") + kNomeQueda});
        EXPECT_FALSE(QFile::exists(db.dir() + QStringLiteral("/FECHATO/SH123045.TXT")));
        EXPECT_FALSE(QFile::exists(db.dir() + QStringLiteral("/FECHATO/ENVIO.PEND")));
    }
}

} // namespace
