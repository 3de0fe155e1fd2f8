/*
 * Gives a test a store database and, when asked, a head-office server running as a child process
 * on 127.0.0.1. SyncFixture::SetUp loads the demo scripts first and then binds the data module to
 * that database, because the module opens its connection and loads its settings there. Tests add
 * days and sales through the helpers, point the store at the server's port, and read back what the
 * server wrote from text files in its folder. TearDown takes the module out of use again.
 */
#include "SyncFixture.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "core/security/Segredo.h"
#include "fiscal/taxfiles/LivroFiscalTexto.h"
#include "sync/AvisosComunicacao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

// Returns once the server has printed its port. On failure it records a test failure and leaves
// the port at 0, and the calling test goes on.
MatrizSim::MatrizSim(const QStringList &opcoes)
{
    const QString exe = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("matriz-sim"));
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.start(exe, QStringList{QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), m_pasta.path()} + opcoes);
    if (!m_proc.waitForStarted(10000)) {
        ADD_FAILURE() << "matriz-sim did not start: " << exe.toStdString();
        return;
    }
    // Lines before the port are skipped, and canReadLine keeps the loop going over lines already
    // buffered when nothing new arrives. "PORTA 40123" gives mid(6) = "40123".
    while (m_proc.waitForReadyRead(10000) || m_proc.canReadLine()) {
        const QByteArray l = m_proc.readLine().trimmed();
        if (l.startsWith("PORTA ")) {
            m_porta = quint16(l.mid(6).toUInt());
            return;
        }
    }
    ADD_FAILURE() << "matriz-sim gave no port";
}

MatrizSim::~MatrizSim()
{
    // The process is ended and waited for before the members go, so that m_pasta is not removed
    // while the server can still write in it.
    m_proc.kill();
    m_proc.waitForFinished(5000);
}

// A file that cannot be opened gives an empty list, the same as an empty file, so a test may ask
// before the server wrote anything.
static QStringList linhasDe(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList MatrizSim::registro() const { return linhasDe(QDir(m_pasta.path()).filePath(QStringLiteral("registro.txt"))); }
QStringList MatrizSim::dias() const { return linhasDe(QDir(m_pasta.path()).filePath(QStringLiteral("dias.txt"))); }
QStringList MatrizSim::recebido(const QString &nome) const
{
    return linhasDe(QDir(m_pasta.path()).filePath(QStringLiteral("recebidos/") + nome));
}

void carregarLoja(const TestDatabase &db)
{
    const QDir demo(QStringLiteral(MENDRO_DEMO_DIR));
    auto att = db.anexar();
    auto tr = att->startTransaction();
    for (const char *nome : {"0100_loja.sql", "0200_catalogue.sql", "0900_caixa.sql"}) {
        QFile f(demo.filePath(QLatin1String(nome)));
        // ASSERT_TRUE leaves only this function, with the transaction uncommitted. The caller has
        // to check for that, as SetUp does with ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
            att->execute(*tr, cmd);
    }
    att->execute(*tr, QStringLiteral("UPDATE CADLOJA SET LOJ_CODFRSITE = '045', LOJ_CODLJSITE = '123' WHERE LOJ_CODIGO = 1"));
    tr->commit();
}

void prepararModulo(TMDCore &md, const FbConnectionParams &banco, const QString &pasta)
{
    md.abrirConexao(banco);
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    // The folders below are joined by plain concatenation, so this path must end in a slash:
    // "/tmp/x" gives "/tmp/x/FECHATO/".
    md.sPathDados = pasta + QLatin1Char('/');
    md.sPathINI = md.sPathDados;
    md.sPathLogPDV = md.sPathDados;
    md.sCFG_PATHSINC = md.sPathDados + QStringLiteral("FECHATO/");
    md.sPathAuditoria = md.sPathDados + QStringLiteral("Auditoria/");
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
    // As the program: the Z counters corrected by the tax files before a send.
    Sincronismo::Ganchos::instancia().corrigirCRZ = [](const QDate &ini, const QDate &fim, QString &erro) {
        return Untsintegra::CorrDadoReduZVend(ini, fim, {}, erro);
    };
}

void apontarLojaPara(const TestDatabase &db, quint16 porta, const QString &senha)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADSERVIDOR (SER_CODIGO, SER_ENDERECOCOMUPRIN, SER_PORTA) VALUES (7, '127.0.0.1', :P) "
                               "MATCHING (SER_CODIGO)"),
                {{"P", int(porta)}});
    db.executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 7, LOJ_COM_USUARIO = 'DEMO', LOJ_COM_SENHA = :S WHERE LOJ_CODIGO = 1"),
                {{"S", Segredo::cifrar(senha)}});
}

// The day row is updated when it exists but the opening is inserted, so two calls for one date
// with different terminals give one day with two openings, and the last `aberto` stands. The
// opening is stored closed ('F') even for an open day.
void diaFechado(const TestDatabase &db, const QDate &d, const QString &aberto, int pdv, int abertura)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_EXPORTADO) VALUES (1, :D, :A, 'N') "
                               "MATCHING (LOJ_CODIGO, CAI_DATA)"),
                {{"D", d}, {"A", aberto}});
    db.executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                               "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, :P, :D, :A, 'F', 100, '08:00:00', 2, 1)"),
                {{"P", pdv}, {"D", d}, {"A", abertura}});
}

void SyncFixture::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(carregarLoja(db));
    prepararModulo(md, db.loja(), db.dir());
}

void SyncFixture::TearDown()
{
    // md is destroyed with the fixture after this, so it has to stop being the current module
    // first.
    TMDCore::forget(&md);
}

void SyncFixture::dia(const QDate &d, const QString &aberto, int pdv, int abertura)
{
    diaFechado(db, d, aberto, pdv, abertura);
}

// Quantity and price travel as text and the database casts them to NUMERIC(15,4), so "0.350" is
// stored without binary rounding. `tipo` fills both sale-type columns.
void SyncFixture::venda(const QDate &d, int controle, int produto, const char *qtde, const char *preco, const QTime &hora, int pdv,
                        int abertura, int tipo)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                            "VEN_TIPOVENDASITE, VEN_SITUACAO, VEN_CF, VEN_VLRDESCTO, VEN_HRFIMVENDA) VALUES (1, :D, :C, :A, :P, :T, :T, 'F', 'N', 0, :H)"),
             {{"D", d}, {"C", controle}, {"A", abertura}, {"P", pdv}, {"T", tipo}, {"H", QDateTime(d, hora)}});
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                            "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, CAI_ABERTURA, VIT_HORA) "
                            "VALUES (1, :D, :C, 1, 1, :PRO, 1, CAST(:Q AS NUMERIC(15,4)), CAST(:V AS NUMERIC(15,4)), 'N', 'N', 'N', :P, :A, :H)"),
             {{"D", d}, {"C", controle}, {"PRO", produto}, {"Q", QString::fromLatin1(qtde)}, {"V", QString::fromLatin1(preco)},
              {"P", pdv}, {"A", abertura}, {"H", hora}});
}

QString SyncFixture::exportado(const QDate &d)
{
    return ler(QStringLiteral("SELECT CAI_EXPORTADO FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", d}})
        .asString();
}

void SyncFixture::apontarPara(const MatrizSim &m, const QString &senha)
{
    apontarLojaPara(db, m.porta(), senha);
}
