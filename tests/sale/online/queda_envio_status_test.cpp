// A status for the platform being sent when the terminal dies, across processes: once right after
// the request was queued (nothing went out), once right after the platform recorded it (the row
// was still there). The next send from a fresh process delivers it and empties the outbox in both
// cases: in the second the platform gets the same status again (it has no way to tell the store
// whether it took a request), which leaves it as it was.
#include "OnlineTeste.h"

#include "sale/online/TMDZuntFood.h"
#include "support/QuedaProcesso.h"

#include <QTemporaryDir>

namespace {

const char *const kBanco = "MENDRO_QUEDA_ONLINE_BANCO";
const char *const kPonto = "MENDRO_QUEDA_ONLINE_PONTO";

} // namespace

// The child: runs only when its parent names the database.
TEST(FilhoQuedaOnline, EnviaEMorre)
{
    const QString banco = qEnvironmentVariable(kBanco);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by QuedaEnvioStatus only";
    QTemporaryDir logs;
    const std::shared_ptr<TMDCore> md = ModuloOnline(banco, logs.path());
    ASSERT_TRUE(md);
    ScriptedPrompter prompter;
    prompter.permitirMensagem(OnlineTeste::kAvisoPendentes);
    QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
    QStringList retorno;
    (void)TMDZuntFood::instancia().EnviRequStatPedi({QStringLiteral("8801|3||João Moto")}, retorno);
    ADD_FAILURE() << "the child should have died at " << qEnvironmentVariable(kPonto).toStdString();
}

TEST(QuedaEnvioStatus, StatusInterruptedAroundItsSendReachesThePlatformAndLeavesTheOutbox)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    const struct
    {
        const char *ponto;
        int antes; // what the platform holds when the child dies
    } casos[] = {{"online.requisicao.gravada", 0}, {"online.requisicao.enviada", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ponto);
        TestDatabase db;
        QTemporaryDir pasta;
        PlataformaTeste plataforma(pasta.filePath(QStringLiteral("plataforma")));
        ASSERT_TRUE(plataforma.iniciar());
        for (const auto &[k, v] : {std::pair{"CFG_ZUNTFOODAPP", QStringLiteral("S")}, std::pair{"CFG_ZFDENDERECOWEBSERVICE", plataforma.endereco()},
                                   std::pair{"CFG_ZFDUSUARIOWEBSERVICE", QStringLiteral("loja1")}, std::pair{"CFG_ZFDSENHAWEBSERVICE", QStringLiteral("segredo")},
                                   std::pair{"CFG_ZFDTOKENWEBSERVICE", QString()}, std::pair{"CFG_ZFDTOKENDATA", QString()}})
            db.executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V)"),
                        {{"K", QString::fromLatin1(k)}, {"V", v}});

        const QuedaProcesso::Resultado r = QuedaProcesso::executar(QStringLiteral("FilhoQuedaOnline.EnviaEMorre"), pasta.path(),
                                                                   {{QString::fromLatin1(kBanco), db.lojaPath()},
                                                                    {QString::fromLatin1(kPonto), QString::fromLatin1(c.ponto)}});
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        EXPECT_EQ(plataforma.status(8801).size(), c.antes);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO")).asInteger(), 1);

        // The next screen that sends the pending requests, on a fresh process.
        TMDZuntFood::liberar();
        std::shared_ptr<TMDCore> md = ModuloOnline(db.lojaPath(), pasta.path());
        ASSERT_TRUE(md);
        ScriptedPrompter prompter;
    prompter.permitirMensagem(OnlineTeste::kAvisoPendentes);
        QStringList retorno;
        TMDZuntFood::instancia().EnviRequPend(retorno);
        TMDZuntFood::instancia().EnviRequPend(retorno);
        const QStringList recebidos = plataforma.status(8801);
        EXPECT_EQ(recebidos.size(), c.antes + 1);
        EXPECT_EQ(recebidos.count(QStringLiteral("STATUS 8801 3 |João Moto")), recebidos.size()); // the same status each time
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO")).asInteger(), 0);
        TMDZuntFood::liberar();
        md.reset();
    }
}
