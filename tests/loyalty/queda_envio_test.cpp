// A sale being sent to the Quirm service when the terminal dies, across processes: the child sends
// and is killed right after the service answered (it accrued the sale) and before the answer was
// taken in. The intent written before the request keeps the sale pending; the next cash operation
// sends it again and the service, which knows the receipt, accrues nothing more.
#include "FidelidadeTeste.h"

#include "core/journal/OperacaoJournal.h"
#include "loyalty/FidelidadeCentral.h"
#include "loyalty/TMDGivexProgFide.h"
#include "loyalty/TMDQurmProgFide.h"
#include "support/QuedaProcesso.h"

#include <QDir>
#include <QFile>

namespace {

// Environment variable that carries the database path from parent to child. The child tests also
// use its presence to tell a launched run from an ordinary run of the suite.
const char *const kBanco = "MENDRO_QUEDA_FIDELIDADE_BANCO";
const QDate kDia(2026, 5, 14);

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function, so
// callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. The connection is opened
// before the configuration is loaded, and the CONFIGGERAL rows must already be in the database by
// then.
void prepararModulo(TMDCore &md, const QString &banco)
{
    FbConnectionParams p;
    p.database = banco;
    md.abrirConexao(p);
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.dCAI_DATA = kDia;
    TMDCore::makeCurrent(&md);
    ASSERT_TRUE(md.CarregarConfigGeral());
}

} // namespace

// The child: runs only when its parent names the database.
TEST(FilhoQuedaFidelidade, EnviaEMorre)
{
    const QString banco = qEnvironmentVariable(kBanco);
    // An ordinary run of the suite picks this test up too. With no database named it skips, so the
    // process is never armed to die there.
    if (banco.isEmpty())
        GTEST_SKIP() << "run by QuedaFidelidade only";
    TMDCore md;
    ASSERT_NO_FATAL_FAILURE(prepararModulo(md, banco));
    ScriptedPrompter prompter;
    prompter.permitirMensagem(FidelidadeTeste::kAvisoEnvioQuirm);
    // Armed before the send, since the named point is passed during EnviDadosNota. If the process
    // survives the call, the ADD_FAILURE below reports it.
    QuedaProcesso::morrerEm(QStringLiteral("fidelidade.quirm.respondida"));
    TMDQurmProgFide cliente(md);
    (void)cliente.EnviDadosNota({1, kDia, 5});
    ADD_FAILURE() << "the child should have died once the service answered";
}

TEST(QuedaFidelidade, SaleKilledAfterTheServiceAnsweredIsResentAndAccruedOnce)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    TestDatabase db;
    QTemporaryDir pasta;
    ServicoFidelidade servico(pasta.filePath(QStringLiteral("servico")));
    ASSERT_TRUE(servico.iniciar());
    // The service is started first because its address goes into these rows, and they are written
    // before the child runs because the child loads them in prepararModulo.
    for (const auto &[chave, valor] : {std::pair{"CFG_QUIRMFIDELIDADE", QStringLiteral("S")},
                                       std::pair{"CFG_QUIRMENDERECOWS", servico.endereco()},
                                       std::pair{"CFG_QUIRMCODIGOLOJA", QStringLiteral("77")}})
        db.executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V)"),
                    {{"K", QString::fromLatin1(chave)}, {"V", valor}});
    // Sale 5 is closed and marked for Quirm, with a document and a total of 18.9. The accrual
    // checked at the end shows the same total as 1890, in cents.
    db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, PDV_CODIGO, CAI_ABERTURA, "
                               "VEN_QUIRM, VEN_QUIRMCPFCNPJ) VALUES (1, :D, 5, 'F', 18.9, 1, 1, 'S', '12345678909')"),
                {{"D", kDia}});
    db.executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                               "VIT_CANCELADO, VIT_HORA) VALUES (1, :D, 5, 1, 10, 1, 18.9, 'N', '09:00:00')"),
                {{"D", kDia}});

    const QuedaProcesso::Resultado r = QuedaProcesso::executar(QStringLiteral("FilhoQuedaFidelidade.EnviaEMorre"), pasta.path(),
                                                               {{QString::fromLatin1(kBanco), db.lojaPath()}});
    // Fatal on purpose: unless the child died in mid-send, the checks below would describe some
    // other situation. The child's output is attached to explain a failure.
    ASSERT_TRUE(r.morreu) << r.saida.toStdString();
    // Here the two sides disagree: the service holds the accrual while the row in the database
    // still says the send is in progress. The resend has to settle exactly this state.
    EXPECT_EQ(servico.acumulos().size(), 1);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT FID_RETORNO FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 5 AND FID_TIPO = 'QUIRM'")).asString(),
              QStringLiteral("Envio em andamento."));

    // The next cash operation on a fresh process.
    TMDCore md;
    ASSERT_NO_FATAL_FAILURE(prepararModulo(md, db.lojaPath()));
    ScriptedPrompter prompter;
    prompter.permitirMensagem(FidelidadeTeste::kAvisoEnvioQuirm);
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm), Fidelidade::Reenvio::Enviado);
    // Counts the whole table without a filter, so neither the child's row nor one added by the
    // resend may remain.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM FIDELIDADEREQUISICAO")).asInteger(), 0);
    // Comparing the full list also proves that no second accrual was made. The receipt 140520265
    // is the date 14 05 2026 followed by sale number 5.
    EXPECT_EQ(servico.acumulos(), QStringList{QStringLiteral("ACUMULO 140520265 12345678909 1890")});
    // makeCurrent was given the address of this local object, so it is withdrawn before md goes
    // out of scope.
    TMDCore::forget(&md);
}

// The same fall on a Givex points issue: the child dies once the service made the issue and before
// its host reference reached the sale. The resend repeats the issue under the same sale
// identification; the service answers with the reference it gave, and nothing is issued twice.

TEST(FilhoQuedaFidelidade, EmiteGivexEMorre)
{
    const QString banco = qEnvironmentVariable(kBanco);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by QuedaFidelidade only";
    TMDCore md;
    ASSERT_NO_FATAL_FAILURE(prepararModulo(md, banco));
    // The parent passes its temporary folder here and sets the same one on its own module before
    // the resend, so both processes work with one folder.
    md.sPathExecApli = qEnvironmentVariable("MENDRO_QUEDA_FIDELIDADE_PASTA");
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Enviando os dados para o Programa de Fidelidade Givex..."));
    QuedaProcesso::morrerEm(QStringLiteral("fidelidade.givex.respondida"));
    TMDGivexProgFide cliente(md);
    (void)cliente.EnviDadosNota({1, kDia, 8});
    ADD_FAILURE() << "the child should have died once the service answered";
}

TEST(QuedaFidelidade, GivexIssueKilledAfterTheServiceAnsweredIsResentAndIssuedOnce)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    TestDatabase db;
    QTemporaryDir pasta;
    ServicoFidelidade servico(pasta.filePath(QStringLiteral("servico")));
    ASSERT_TRUE(servico.iniciar());
    // The Givex client is configured through the ZUNT keys. Its address is the local service's
    // port plus the /givex path, written without a scheme.
    for (const auto &[chave, valor] : {std::pair{"CFG_FIDELIDADEZUNT", QStringLiteral("S")},
                                       std::pair{"CFG_ENDERECOWSZUNT", QStringLiteral("127.0.0.1:%1/givex").arg(servico.porta())},
                                       std::pair{"CFG_CODIGOLOJAINTEGRACAOZUNT", QStringLiteral("55")},
                                       std::pair{"CFG_CHAVEINTEGRACAOZUNT", QStringLiteral("chave")}})
        db.executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V)"),
                    {{"K", QString::fromLatin1(chave)}, {"V", valor}});
    db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, PDV_CODIGO, CAI_ABERTURA, "
                               "VEN_FIDELIDADEZUNT, VEN_FIDELIDADECPFCNPJ) VALUES (1, :D, 8, 'F', 18.9, 1, 1, 'S', '12345678909')"),
                {{"D", kDia}});

    const QuedaProcesso::Resultado r =
        QuedaProcesso::executar(QStringLiteral("FilhoQuedaFidelidade.EmiteGivexEMorre"), pasta.path(),
                                {{QString::fromLatin1(kBanco), db.lojaPath()}, {QStringLiteral("MENDRO_QUEDA_FIDELIDADE_PASTA"), pasta.path()}});
    ASSERT_TRUE(r.morreu) << r.saida.toStdString();
    // Reads the service's record again at each call, so the same lambda serves before and after
    // the resend. A file that cannot be opened gives an empty list, which the size checks then
    // report.
    const auto emissoes = [&pasta] {
        QFile f(QDir(pasta.filePath(QStringLiteral("servico"))).filePath(QStringLiteral("givex.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    };
    ASSERT_EQ(emissoes().size(), 1);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT FID_RETORNO FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 8 AND FID_TIPO = 'GIVEX'")).asString(),
              QStringLiteral("Envio em andamento."));
    // COALESCE makes a reference that was never written compare as empty text, whether the column
    // holds NULL or ''.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COALESCE(VEN_NSUHOSTEMISSAOFIDELIDADE, '') FROM VENDA WHERE VEN_CONTROLE = 8")).asString(), QString());

    // The next cash operation on a fresh process.
    TMDCore md;
    ASSERT_NO_FATAL_FAILURE(prepararModulo(md, db.lojaPath()));
    md.sPathExecApli = pasta.path();
    ScriptedPrompter prompter;
    prompter.permitirMensagem(QStringLiteral("Enviando os dados para o Programa de Fidelidade Givex...")); // the wait notice
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfGivex), Fidelidade::Reenvio::Enviado);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM FIDELIDADEREQUISICAO")).asInteger(), 0);
    const QStringList depois = emissoes();
    // Fatal because depois[0] is read just below; one line before and one after means the resend
    // added no issue.
    ASSERT_EQ(depois.size(), 1);
    // section with start 4 takes everything from the fifth space-separated field on: "a b c d e"
    // gives "e". The sale must end up with the reference recorded by the service for the issue the
    // child made.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT VEN_NSUHOSTEMISSAOFIDELIDADE FROM VENDA WHERE VEN_CONTROLE = 8")).asString(),
              depois[0].section(QLatin1Char(' '), 4));
    TMDCore::forget(&md);
}
