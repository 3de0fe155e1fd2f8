// A product update killed inside its transaction and again after its commit, across processes:
// killed before the commit the store's catalogue is as it was and the file waits; killed after
// it the next run applies the file again, which changes nothing, and deletes it.
#include "SyncFixture.h"

#include "core/journal/OperacaoJournal.h"
#include "sync/AtualizacaoTabelas.h"
#include "support/QuedaProcesso.h"

#include "../../platform/matriz-sim/AssinaturaTabelas.h"

#include <QDir>
#include <QFile>

namespace {

const char *const kBancoAtu = "MENDRO_ATUALIZACAO_QUEDA_BANCO";
const char *const kPastaAtu = "MENDRO_ATUALIZACAO_QUEDA_PASTA";
const char *const kPontoAtu = "MENDRO_ATUALIZACAO_QUEDA_PONTO";

TEST(FilhoQuedaAtualizacao, Atualizar)
{
    if (qEnvironmentVariableIsEmpty(kBancoAtu))
        GTEST_SKIP() << "run by QuedaAtualizacao";
    ScriptedPrompter prompter;
    TMDCore md;
    FbConnectionParams p;
    p.database = qEnvironmentVariable(kBancoAtu);
    prepararModulo(md, p, qEnvironmentVariable(kPastaAtu));
    QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoAtu));
    const bool ok = AtualizacaoTabelas::SincAtuaProduto(md, 1, QStringLiteral("045"), QStringLiteral("123")).aplicado;
    TMDCore::forget(&md);
    EXPECT_TRUE(ok);
}

QString arquivoProdutos()
{
    QString l = QStringLiteral("00601 Pastel da Matriz").leftJustified(47, QLatin1Char(' ')) + QStringLiteral("UN 007");
    l = l.leftJustified(78, QLatin1Char(' ')) + QStringLiteral("UNICO").leftJustified(19, QLatin1Char(' ')) + QStringLiteral("0000000650");
    l = l.leftJustified(586, QLatin1Char(' '));
    return AssinaturaTabelas::assinar(QStringLiteral("|IDENTIFICACAO|\r\n        000000045 000000123 20250101\r\n|GRVENDA|\r\n007 Pasteis\r\n|PRODUTO|\r\n")
                                      + l + QStringLiteral("\r\n"));
}

TEST(QuedaAtualizacao, AntesOuDepoisDoCommitNadaFicaPelaMetade)
{
    for (const char *ponto : {"atualizacao-produto-aplicada", "atualizacao-produto-confirmada"}) {
        SCOPED_TRACE(ponto);
        const bool depois = QByteArray(ponto).endsWith("confirmada");
        TestDatabase db;
        ASSERT_NO_FATAL_FAILURE(carregarLoja(db));
        const QString fechato = QDir(db.dir()).filePath(QStringLiteral("FECHATO"));
        QDir().mkpath(fechato);
        const QString arquivo = QDir(fechato).filePath(QStringLiteral("PRODUTO.045"));
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(arquivoProdutos().toLatin1());
        }
        const auto ativos = [&db] { return db.ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S'")).asInteger(); };
        const qint64 antes = ativos();
        const QuedaProcesso::Resultado r = QuedaProcesso::executar(QStringLiteral("FilhoQuedaAtualizacao.Atualizar"), db.dir(),
                                                                   {{QString::fromLatin1(kBancoAtu), db.lojaPath()},
                                                                    {QString::fromLatin1(kPastaAtu), db.dir()},
                                                                    {QString::fromLatin1(kPontoAtu), QString::fromLatin1(ponto)}});
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        EXPECT_TRUE(QFile::exists(arquivo));
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 601")).asInteger(), depois ? 1 : 0);
        EXPECT_EQ(ativos(), depois ? 1 : antes);

        const QuedaProcesso::Resultado segundo = QuedaProcesso::executar(QStringLiteral("FilhoQuedaAtualizacao.Atualizar"), db.dir(),
                                                                         {{QString::fromLatin1(kBancoAtu), db.lojaPath()},
                                                                          {QString::fromLatin1(kPastaAtu), db.dir()},
                                                                          {QString::fromLatin1(kPontoAtu), QString()}});
        ASSERT_FALSE(segundo.morreu);
        EXPECT_EQ(segundo.codigo, 0) << segundo.saida.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(db.ler(QStringLiteral("SELECT PRO_DESCRICAO || PRO_ATIVO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 601")).asString(),
                  QStringLiteral("Pastel da MatrizS"));
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 601")).asInteger(), 1);
        EXPECT_EQ(ativos(), 1);
    }
}

} // namespace
