/*
 * Builds the store database and the signed-in terminal that the back-office tests start from, and
 * gives them shortcuts to seed rows and read results. Seeding is committed and its connection
 * dropped before the terminal object opens its own, so the terminal starts from finished data. The
 * terminal then gets its store, user, paths and permission check, and loads the settings last.
 * Teardown runs the other way, dropping the terminal before the prompter.
 */
#include "TerminaisTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "sale/model/TMD.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QDir>
#include <QFile>

void TerminaisTeste::SetUp()
{
    // The log and image paths further down lie in this temporary directory, so the setup stops
    // here if it could not be created.
    ASSERT_TRUE(pasta.isValid());
    const QDir demo(QStringLiteral(MENDRO_DEMO_DIR));
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        for (const char *nome : {"0100_loja.sql", "0600_printing.sql"}) {
            QFile f(demo.filePath(QString::fromLatin1(nome)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
                att->execute(*tr, cmd);
        }
        for (const char *usuario : {"ANA", "BETO"}) {
            att->execute(*tr, QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES (:U, 0)"), {{"U", QString::fromLatin1(usuario)}});
            // Copies one permission row per screen found in CADPROGRAMA at this moment; a screen
            // registered later gets none. The first letter picks the level: 'A' of ANA gives "2",
            // BETO gets "1".
            att->execute(*tr, QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) SELECT 1, :U, "
                                             "PRG_FORM, :N FROM CADPROGRAMA"),
                         {{"U", QString::fromLatin1(usuario)}, {"N", QString::fromLatin1(usuario[0] == 'A' ? "2" : "1")}});
        }
        tr->commit();
    }
    prompter = std::make_unique<ScriptedPrompter>();
    // The wait box of the long operations comes and goes around what the tests look at.
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    md = std::make_unique<TMD>();
    // Only the raw pointer is handed over; md stays the owner, so it must outlive all use of the
    // current terminal.
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    md->iLojaPadrao = md->iLOJ_CODIGO = 1;
    md->iPDV_CODIGO = 2;
    md->sUSU_NOME = QStringLiteral("ANA");
    // The paths are stored with their closing slash.
    md->sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    md->sPathImagem = pasta.path() + QLatin1Char('/');
    QDir().mkpath(md->sPathLOG);
    md->aoVerificarPermissao = [](const QString &usuario, const QString &form) { return Untfuncoes::VerificarPermissao(usuario, form); };
    md->DefinirBancoLog(db.log());
    md->CarregarConfigGeral();
}

void TerminaisTeste::TearDown()
{
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so md may still be null here.
    if (md)
        md->CancelarTrabalhoAberto();
    md.reset();
    prompter.reset();
}

void TerminaisTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

int TerminaisTeste::contar(const QString &sql, const SqlParams &params)
{
    return int(db.ler(sql, params).asInteger());
}

QString TerminaisTeste::texto(const QString &sql, const SqlParams &params)
{
    const SqlValue v = db.ler(sql, params);
    // A null comes back as "<null>", which keeps it apart from an empty text in an expectation.
    return v.isNull() ? QStringLiteral("<null>") : v.asString().trimmed();
}

void TerminaisTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"C", chave}, {"V", valor}});
    // The row was written outside md, so its settings are loaded again to take the new value.
    md->CarregarConfigGeral();
}

QStringList TerminaisTeste::auditoria()
{
    QStringList l;
    auto att = FbAttachment::attach(db.log());
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM LOG ORDER BY LOG_CODIGO"));
    // The description is stored encrypted and is decrypted here. It goes in as the last argument,
    // so a percent sign followed by a digit in it is not taken for a placeholder.
    for (ds->First(); !ds->Eof(); ds->Next())
        l << QStringLiteral("%1/%2/%3/%4")
                 .arg(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger())
                 .arg(ds->FieldByName(QStringLiteral("MOD_CODIGO")).asInteger())
                 .arg(ds->FieldByName(QStringLiteral("LAC_CODIGO")).asInteger())
                 .arg(Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(),
                                                  U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)));
    return l;
}

void TerminaisTeste::dia(const QDate &d, bool aberto, bool exportado)
{
    const SqlParams p{{"D", d}, {"A", QString(aberto ? "S" : "N")}, {"E", QString(exportado ? "S" : "N")}};
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_EXPORTADO) VALUES (1, :D, :A, :E)"), p);
    // The till row is for PDV 1, not this terminal's PDV 2, and is closed whatever the day's own
    // state.
    executar(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, 1, 'N')"), {{"D", d}});
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 1)"), {{"D", d}});
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO) VALUES (1, :D, 1, 1)"), {{"D", d}});
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA) VALUES (1, :D, 1, 1)"), {{"D", d}});
    executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA) VALUES (1, :D, 1, 1, 1)"), {{"D", d}});
}
