/*
 * Builds the store the cash tests run on and points the program's global state at it. SetUp loads
 * the demo scripts into the database, fills the data module as terminal 1 and then installs the
 * module, the printer, the clock and the daily jobs where the cash code looks for them. TearDown
 * undoes those installations, since they outlive a single test while the objects behind them do
 * not. The remaining methods write rows straight to the tables, without the rules of the opening
 * screen, so a test can start from any state of day, cash register and sales.
 */
#include "CaixaFixture.h"

#include "cash/FechamentoDia.h"
#include "cash/RelogioCaixa.h"
#include "core/TMDRetaguarda.h"
#include "core/db/Schema.h"
#include "core/settings/Untmd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QDate CaixaFixture::hoje()
{
    return QDate::currentDate();
}

// A fixture that overrides this must call it first, as the helpers and the data module need the
// loaded store.
void CaixaFixture::SetUp()
{
    const QDir demo(QStringLiteral(MENDRO_DEMO_DIR));
    {
        // The block ends the loading attachment and its transaction, already committed, before the
        // data module connects to the same database.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        for (const char *nome : {"0100_loja.sql", "0200_catalogue.sql", "0900_caixa.sql"}) {
            QFile f(demo.filePath(nome));
            // A fatal assertion leaves only SetUp, and the test body is then not run.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
                att->execute(*tr, cmd);
        }
        // A waiter terminal, and the manager with full access to the opening.
        att->execute(*tr, QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO, PDV_TERMINALGARCOM) "
                                         "VALUES (1, 3, 'Garçom', 'S', 'S')"));
        att->execute(*tr, QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
        att->execute(*tr, QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                         "VALUES (1, 'GERENTE', 'frmAberturaCaixa', '2')"));
        tr->commit();
    }
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.iECF = 2;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    md.iFUN_CODIGO = 1;
    md.sFUN_NOME = QStringLiteral("GERENTE DEMONSTRAÇÃO");
    md.sPathDados = db.dir();
    md.sPathINI = db.dir();
    // Unlike the two paths above, this one ends in a separator.
    md.sPathLogPDV = db.dir() + QLatin1Char('/');
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
    Untmd::gb_VendBalcFisc = true;
    ECFCaixa::instalar(&ecf);
    // The date is read at each call and only the time is fixed, so a file stamped by this clock
    // carries 100000 as its time.
    Caixa::DefinirRelogio([] { return QDateTime(hoje(), QTime(10, 0)); });
    // The day update's housekeeping as the program wires it: the log database's purge (on this
    // store's log database), the terminal's text logs left uncompressed for the tests to read.
    md.DefinirBancoLog(db.log());
    // The instance is shared by the whole process, so the jobs found here are kept for TearDown to
    // put back.
    AtualizacaoDiariaServicos &ad = AtualizacaoDiariaServicos::instancia();
    m_compactarLogs = ad.compactarArquivosLog.funcao();
    m_limpezaLog = ad.limpezaLog.funcao();
    ad.compactarArquivosLog = [] {};
    ad.limpezaLog = [](int &resposta) { return TMDRetaguarda(*MDDatabase).LimpezaLog(resposta); };
}

// Runs before the members are destroyed, so no global is left pointing at this test's printer or
// module. An overriding fixture calls it last.
void CaixaFixture::TearDown()
{
    AtualizacaoDiariaServicos &ad = AtualizacaoDiariaServicos::instancia();
    ad.compactarArquivosLog = m_compactarLogs;
    ad.limpezaLog = m_limpezaLog;
    Caixa::DefinirRelogio({});
    ECFCaixa::instalar(nullptr);
    Untmd::gb_VendBalcFisc = false;
    TMDCore::forget(&md);
}

void CaixaFixture::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue CaixaFixture::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

// Writing a key again replaces its value. The reload is what makes the module see the new setting,
// so a bare UPDATE of the table is no substitute.
void CaixaFixture::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    md.CarregarConfigGeral();
}

// The caller picks the sale number; the day's counter in CONTROLEDATA is not moved. With qtdItens
// 2 the items are numbered 1 and 2, one unit each at 5.50, so 11.00 in all. No payment is written.
void CaixaFixture::venda(const QDate &data, int controle, int tipo, const QString &situacao, int pdv, int abertura,
                         int qtdItens)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                            "VEN_SITUACAO, VEN_CF) VALUES (1, :D, :C, :A, :P, :T, :S, 'S')"),
             {{"D", data}, {"C", controle}, {"A", abertura}, {"P", pdv}, {"T", tipo}, {"S", situacao}});
    for (int i = 1; i <= qtdItens; ++i)
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                                "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, CAI_ABERTURA) "
                                "VALUES (1, :D, :C, :N, :N, 1, 1, 1, 5.5, 'N', 'N', 'S', :P, :A)"),
                 {{"D", data}, {"C", controle}, {"N", i}, {"P", pdv}, {"A", abertura}});
}

void CaixaFixture::abrirDia(const QDate &data, const QString &aberto)
{
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, :A)"),
             {{"D", data}, {"A", aberto}});
    // On a row that already exists only the key columns are set again, so its sale counter is
    // kept.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA) VALUES (1, :D) MATCHING (LOJ_CODIGO, CAI_DATA)"),
             {{"D", data}});
}

void CaixaFixture::caixaAbertoHoje(Currency fundo)
{
    abrirDia(hoje());
    abrirCaixa(hoje(), 1, 1, QStringLiteral("A"), fundo);
    // The rows were written by SQL, not by the opening screen, so the module has to be told its
    // current day and opening by hand.
    md.dCAI_DATA = hoje();
    md.iCAI_ABERTURA = 1;
}

// Operator 2 and manager 1 are fixed, the same pair the opening tests get from the screen. The
// day's own row is not created here; abrirDia does that.
void CaixaFixture::abrirCaixa(const QDate &data, int pdv, int abertura, const QString &situacao, Currency fundo)
{
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_OPERADOR, CAI_GERENTE) VALUES (1, :P, :D, :A, :S, :V, 2, 1)"),
             {{"P", pdv}, {"D", data}, {"A", abertura}, {"S", situacao}, {"V", fundo}});
}
