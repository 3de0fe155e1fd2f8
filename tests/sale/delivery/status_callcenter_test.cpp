// The status files the call centre collects: one whole file per status under its final name, only
// for call-centre orders of the store under layout "0".
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "sale/delivery/TmdDelivery.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Points CFG_CALLPATHRESP at a folder, has the delivery object write its status files there, then
// judges the outcome by listing and reading that folder. The tests go from writing one file
// directly up to the routine that first decides whether an order is reported at all.
class StatusCallCenter : public DeliveryTeste
{
protected:
    // Only builds the path; a test that needs the folder must create it with mkpath first.
    QString pastaResp() { return pasta.filePath(QStringLiteral("resp")); }
    QStringList arquivos(const QString &p) { return QDir(p).entryList(QDir::Files); }
    // A file that cannot be opened reads as empty, so the comparison with the expected text fails
    // instead of the test stopping.
    QByteArray conteudo(const QString &arq)
    {
        QFile f(arq);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StatusCallCenter, OneWholeFileNamedByOrderDateAndTime)
{
    ASSERT_TRUE(QDir().mkpath(pastaResp()));
    definirConfig(QStringLiteral("CFG_CALLPATHRESP"), pastaResp()); // no final separator
    ASSERT_TRUE(d->GeraArquCallCentStatPedi(4, 1234, false));
    const QStringList l = arquivos(pastaResp());
    ASSERT_EQ(l.size(), 1) << l.join('|').toStdString();
    // The pattern is anchored at both ends, so a leftover temporary name or an extra suffix would
    // fail as well.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^sts1234_\\d{8}_\\d{6}\\.ped$")).match(l.first()).hasMatch()) << l.first().toStdString();
    // The fields are the order, the status, two empty ones and the flag, each closed by a bar. The
    // third argument decides the flag: false gives N here, true gives S below.
    EXPECT_EQ(conteudo(pastaResp() + QLatin1Char('/') + l.first()), QByteArray("1234|4|||N|"));
    EXPECT_TRUE(d->GeraArquCallCentStatPedi(7, 55, true));
    bool achou = false;
    // The first file is still in the folder, so the second is found by its order number rather
    // than by position.
    for (const QString &a : arquivos(pastaResp()))
        if (a.startsWith(QStringLiteral("sts55_")))
            achou = conteudo(pastaResp() + QLatin1Char('/') + a) == QByteArray("55|7|||S|");
    EXPECT_TRUE(achou);
}

TEST_F(StatusCallCenter, AMissingFolderSendsTheFileUnderTheProgramFolder)
{
    definirConfig(QStringLiteral("CFG_CALLPATHRESP"), pasta.filePath(QStringLiteral("naoexiste")));
    // The fallback folder is created under this path, so pointing it at the test's folder keeps
    // the file out of the real program folder.
    MDIdentity->sPathExecApli = pasta.path();
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo de retorno gerado na pasta \r"));
    ASSERT_TRUE(d->GeraArquCallCentStatPedi(3, 9, false));
    EXPECT_EQ(arquivos(pasta.filePath(QStringLiteral("CALL CENTER"))).size(), 1);
}

TEST_F(StatusCallCenter, AFileOfTheSameOrderAndSecondIsNeverReplaced)
{
    ASSERT_TRUE(QDir().mkpath(pastaResp()));
    definirConfig(QStringLiteral("CFG_CALLPATHRESP"), pastaResp() + QLatin1Char('/'));
    // Every name of this order in the next seconds is taken already.
    const QDateTime agora = QDateTime::currentDateTime();
    // Covers 62 consecutive seconds, so the name is taken even if the clock moves on before the
    // call. Started at 10:00:00, the names run from 09:59:58 to 10:00:59; addSecs also carries the
    // date over midnight.
    for (int s = -2; s < 60; ++s) {
        const QDateTime t = agora.addSecs(s);
        QFile f(pastaResp() + QStringLiteral("/sts77_") + t.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_')
                + t.toString(QStringLiteral("HHmmss")) + QStringLiteral(".ped"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    EXPECT_FALSE(d->GeraArquCallCentStatPedi(4, 77, false));
    // Every file is compared, so an overwritten file and an additional one with other content both
    // fail.
    for (const QString &a : arquivos(pastaResp()))
        EXPECT_EQ(conteudo(pastaResp() + QLatin1Char('/') + a), QByteArray("antigo")) << a.toStdString();
}

struct CasoStatus
{
    const char *nome;
    const char *prePedido; // null: taken at the store
    bool app;
    const char *layout;
    bool arquivo;
};

// The first row is the one that reports; each other row changes a single condition of it, so a
// failure points at that condition.
const CasoStatus kCasosStatus[] = {
    {"call-centre order, layout 0", "1234", false, "0", true},
    {"online-platform order", "1234", true, "0", false},
    {"call-centre order, layout 1", "1234", false, "1", false},
    {"order taken at the store", nullptr, false, "0", false},
};

TEST_F(StatusCallCenter, OnlyCallCentreOrdersOfLayoutZeroAreReported)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_TRUE(QDir().mkpath(pastaResp()));
    definirConfig(QStringLiteral("CFG_CALLPATHRESP"), pastaResp());
    for (const CasoStatus &c : kCasosStatus) {
        SCOPED_TRACE(c.nome);
        // All rows share one sale and one folder; without emptying it, the file of an earlier row
        // would be counted again.
        for (const QString &a : arquivos(pastaResp()))
            QFile::remove(pastaResp() + QLatin1Char('/') + a);
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        // Both columns are written for every row, with NULL where the case has no value, so
        // nothing carries over from the row before.
        executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = :P, APP_CODIGO = :A WHERE VEN_CONTROLE = :V",
                 {{"P", c.prePedido ? SqlValue(QString::fromLatin1(c.prePedido)) : SqlValue()},
                  {"A", c.app ? SqlValue(2) : SqlValue()}, {"V", venda}});
        definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QString::fromLatin1(c.layout));
        // The call gets the store's order number, but the file must carry 1234, the number in
        // VDE_PREPEDIDO.
        d->ValiEnviStatCallCent(4, MDIdentity->dCAI_DATA, numeroPedido(venda));
        const QStringList l = arquivos(pastaResp());
        EXPECT_EQ(l.size(), c.arquivo ? 1 : 0);
        // EXPECT_EQ does not stop the test, so the list may still be empty here and first() needs
        // the guard.
        if (c.arquivo && !l.isEmpty()) {
            EXPECT_EQ(conteudo(pastaResp() + QLatin1Char('/') + l.first()), QByteArray("1234|4|||N|"));
        }
    }
}

} // namespace
