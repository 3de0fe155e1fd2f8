/*
 * Runs a simulator of the ordering platform as a child process and prepares a store whose settings
 * point at it. Test and simulator share one folder: orders go in through pedidos.json, a marker
 * file named fora takes the platform off the air, and registro.txt is read back to see what
 * arrived. SetUp starts the simulator before the base terminal, because the port it announces
 * becomes part of the store's configured address. ModuloOnline builds a separate module on an
 * existing database, without the fixture.
 */
#include "OnlineTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/security/Segredo.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/online/TMDZuntFood.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

// Succeeds only if the program starts, prints within the time limits and announces a usable port.
// The port passed is m_porta, 0 on the first start; the announced one then replaces it, so porta()
// and endereco() mean something only after this returns true.
bool PlataformaTeste::iniciar()
{
    QDir().mkpath(m_pasta);
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("zuntfood-sim"));
    m_processo.start(programa, {QStringLiteral("--porta"), QString::number(m_porta), QStringLiteral("--pasta"), m_pasta});
    // readLine does not wait for data, so the wait for the first output has to come before it.
    if (!m_processo.waitForStarted(5000) || !m_processo.waitForReadyRead(5000))
        return false;
    const QByteArray linha = m_processo.readLine().trimmed();
    if (!linha.startsWith("PORTA "))
        return false;
    // Skips the six characters of the prefix: "PORTA 40123" gives 40123. Text that is not a number
    // gives 0, which the return below reports as a failure.
    m_porta = quint16(linha.mid(6).toUInt());
    return m_porta != 0;
}

// Runs from TearDown and again from the destructor; the state test makes the second call do
// nothing. The wait after the kill lets the process end before its QProcess is destroyed.
void PlataformaTeste::parar()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

// Opening for writing truncates the file, so each call replaces the whole list of orders instead
// of adding to it. A failed ASSERT leaves only this function, and the calling test goes on.
void PlataformaTeste::pedidos(const QJsonArray &lista)
{
    QFile f(QDir(m_pasta).filePath(QStringLiteral("pedidos.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(lista).toJson());
}

void PlataformaTeste::foraDoAr(bool fora)
{
    const QString marca = QDir(m_pasta).filePath(QStringLiteral("fora"));
    if (fora) {
        // The existence of the file is the signal; nothing is written into it.
        QFile f(marca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    } else {
        QFile::remove(marca);
    }
}

// A record that cannot be opened reads as an empty list, the same result as a platform that
// received nothing.
QStringList PlataformaTeste::registro() const
{
    QFile f(QDir(m_pasta).filePath(QStringLiteral("registro.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList PlataformaTeste::status(qint64 id) const
{
    // The space after the number keeps order 900 from also matching the lines of 9001.
    return registro().filter(QRegularExpression(QStringLiteral("^STATUS %1 ").arg(id)));
}

void OnlineTeste::dadosExtras()
{
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 7, 'João Moto', 'S')");
    executar("INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO) VALUES (1, 4, 2, 'IMPORTADO')");
    executar("INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO) VALUES (1, 4, 6, 'RECUSADO')");
    // The password goes in as plain text here; SetUp sets the same key to its enciphered form.
    for (const auto &[k, v] : {std::pair{"CFG_ZUNTFOODAPP", "S"}, std::pair{"CFG_ZFDAPPDELIVERY", "S"}, std::pair{"CFG_ZFDAPPTAKEOUT", "S"},
                               std::pair{"CFG_ZFDUSUARIOWEBSERVICE", "loja1"}, std::pair{"CFG_ZFDSENHAWEBSERVICE", "segredo"}})
        executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V)"),
                 {{"K", QString::fromLatin1(k)}, {"V", QString::fromLatin1(v)}});
}

void OnlineTeste::SetUp()
{
    // A skip leaves SetUp at once but TearDown still runs, which is why TearDown tests md and
    // plataforma before using them.
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    plataforma = std::make_unique<PlataformaTeste>(pasta.filePath(QStringLiteral("plataforma")));
    ASSERT_TRUE(plataforma->iniciar());
    TerminalBalcaoTeste::SetUp();
    // A fatal failure inside the base SetUp returns from that function only, so it has to be
    // checked here before md is used.
    if (HasFatalFailure())
        return;
    prompter->permitirMensagem(kAvisoPendentes);
    definirConfig(QStringLiteral("CFG_ZFDENDERECOWEBSERVICE"), plataforma->endereco());
    // The platform's password as the settings keep it.
    definirConfig(QStringLiteral("CFG_ZFDSENHAWEBSERVICE"), Segredo::cifrar(QStringLiteral("segredo")));
    // The token rows the client keeps up to date.
    definirConfig(QStringLiteral("CFG_ZFDTOKENWEBSERVICE"), QString());
    definirConfig(QStringLiteral("CFG_ZFDTOKENDATA"), QString());
    // The cash date must be today: tests insert rows with CURRENT_DATE and look for the same sale
    // through dCAI_DATA.
    md->dCAI_DATA = QDate::currentDate();
    // The closing slash is needed because log file names are appended directly to this path.
    md->sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    QDir().mkpath(md->sPathLOG);
    // Releases a client left by an earlier test, so the next instancia() starts from the settings
    // written above.
    TMDZuntFood::liberar();
    TmdDelivery::criar();
}

void OnlineTeste::TearDown()
{
    ZuntFoodImpo::DefinirMemoria({});
    TMDZuntFood::liberar();
    TmdDelivery::liberar();
    // Transactions that a test left open are cancelled before the base class takes the terminal
    // down.
    if (md) {
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
    }
    TerminalBalcaoTeste::TearDown();
    if (plataforma)
        plataforma->parar();
}

QJsonObject OnlineTeste::pedido(qint64 id, int tipo)
{
    const QJsonObject cidade{{QStringLiteral("cid_Nome"), QStringLiteral("Joinville")},
                             {QStringLiteral("cid_CodigoIbge"), 4209102},
                             {QStringLiteral("UnidadeFederativa"),
                              QJsonObject{{QStringLiteral("ufe_Sigla"), QStringLiteral("SC")},
                                          {QStringLiteral("Pais"), QJsonObject{{QStringLiteral("pai_Nome"), QStringLiteral("Brasil")},
                                                                               {QStringLiteral("pai_CodigoBacen"), 1058}}}}}};
    const QJsonObject logradouro{{QStringLiteral("lgr_Logradouro"), QStringLiteral("Rua XV")},
                                 {QStringLiteral("lgr_Cep"), QStringLiteral("89201000")},
                                 {QStringLiteral("LogradouroTipo"), QJsonObject{{QStringLiteral("tpl_Nome"), QStringLiteral("Rua")}}},
                                 {QStringLiteral("Bairro"), QJsonObject{{QStringLiteral("bai_Nome"), QStringLiteral("Centro")}}},
                                 {QStringLiteral("Cidade"), cidade}};
    // The amounts must agree with one another: 2 x 6.00 gives 12.00, with no discount or delivery
    // fee, and 20.00 paid leaves 8.00 change. Change the item and the totals and payment have to
    // follow. The app_Id of 2 is what leads the NFC-e tests to expect the online order line first.
    return QJsonObject{
        {QStringLiteral("ven_Id"), id},
        {QStringLiteral("app_Id"), 2},
        {QStringLiteral("ven_Tipo"), tipo},
        {QStringLiteral("ven_Data"), QDateTime(QDate::currentDate(), QTime(11, 30)).toString(Qt::ISODate)},
        {QStringLiteral("ven_VlrBruto"), QStringLiteral("12.00")},
        {QStringLiteral("ven_VlrTotal"), QStringLiteral("12.00")},
        {QStringLiteral("ven_VlrDescto"), QStringLiteral("0")},
        {QStringLiteral("ven_VlrPago"), QStringLiteral("20.00")},
        {QStringLiteral("ven_VlrTroco"), QStringLiteral("8.00")},
        {QStringLiteral("qtde_Item"), 1},
        {QStringLiteral("qtde_Finalizador"), 1},
        {QStringLiteral("ven_observacao"), QStringLiteral("Sem cebola")},
        {QStringLiteral("VendaDelivery"), QJsonObject{{QStringLiteral("vde_VlrTxEntrega"), QStringLiteral("0")}}},
        {QStringLiteral("Cliente"), QJsonObject{{QStringLiteral("cli_Id"), 7001},
                                                {QStringLiteral("cli_Nome"), QStringLiteral("Ana Online")},
                                                {QStringLiteral("cli_FoneResidencial"), QStringLiteral("4733330000")},
                                                {QStringLiteral("CpfCnpj"), QJsonObject{{QStringLiteral("doc_Documento"), QStringLiteral("12345678909")}}}}},
        {QStringLiteral("Endereco"), QJsonObject{{QStringLiteral("end_Numero"), QStringLiteral("45")}, {QStringLiteral("Logradouro"), logradouro}}},
        {QStringLiteral("VendaItem"), QJsonArray{QJsonObject{{QStringLiteral("pro_Codigo"), QStringLiteral("2")},
                                                             {QStringLiteral("vit_ValorUnitario"), QStringLiteral("6.00")},
                                                             {QStringLiteral("vit_Quantidade"), QStringLiteral("2")},
                                                             {QStringLiteral("vit_Cancelado"), QStringLiteral("N")},
                                                             {QStringLiteral("vit_NumLancto"), QStringLiteral("1")}}}},
        {QStringLiteral("VendaFinalizador"), QJsonArray{QJsonObject{{QStringLiteral("fin_Codigo"), QStringLiteral("1")},
                                                                    {QStringLiteral("vfi_Valor"), QStringLiteral("20.00")}}}},
    };
}

std::shared_ptr<TMDCore> ModuloOnline(const QString &banco, const QString &logs)
{
    // The deleter withdraws the module as the current one before deleting it, so no current
    // pointer is left to a destroyed object.
    std::shared_ptr<TMDCore> md(new TMDCore, [](TMDCore *m) {
        TMDCore::forget(m);
        delete m;
    });
    FbConnectionParams p;
    p.database = banco;
    md->abrirConexao(p);
    md->iLOJ_CODIGO = 1;
    md->iLojaPadrao = 1;
    md->iPDV_CODIGO = 3;
    md->dCAI_DATA = QDate::currentDate();
    md->sPathLOG = logs + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    TMDCore::makeCurrent(md.get());
    if (!md->CarregarConfigGeral()) {
        ADD_FAILURE() << "the store's settings were not loaded";
        // Dropping the local pointer on this path runs the deleter too, so a failed load leaves no
        // current module behind.
        return nullptr;
    }
    return md;
}
