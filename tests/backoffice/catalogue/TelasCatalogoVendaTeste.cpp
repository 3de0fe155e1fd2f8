/*
 * Prepares the store, users and module shared by the sale catalogue fixtures derived from this
 * class, with helpers for queries, settings and the audit log. SetUp commits all demo data before
 * the module connects, and TearDown undoes the shared state in reverse. Derived fixtures call this
 * SetUp first and then add their own rows.
 */
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "sale/model/TMD.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QDir>
#include <QFile>

void TelasCatalogoVendaTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    const QDir demo(QStringLiteral(MENDRO_DEMO_DIR));
    {
        // One transaction holds the scripts and the users, so a script that cannot be opened
        // leaves nothing committed.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        for (const char *nome : {"0100_loja.sql", "0200_catalogue.sql", "0210_vitrine.sql", "2710_catalogo_venda.sql"}) {
            QFile f(demo.filePath(QString::fromLatin1(nome)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
                att->execute(*tr, cmd);
        }
        for (const char *usuario : {"ANA", "BETO"}) {
            att->execute(*tr, QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES (:U, 0)"),
                         {{"U", QString::fromLatin1(usuario)}});
            // Copies one permission per row of CADPROGRAMA, so it must follow the scripts that
            // fill that table; a program added later gets none from here.
            att->execute(*tr, QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) SELECT 1, :U, "
                                             "PRG_FORM, :N FROM CADPROGRAMA"),
                         {{"U", QString::fromLatin1(usuario)}, {"N", QString::fromLatin1(usuario[0] == 'A' ? "2" : "1")}});
        }
        // Without the commit the module's own connection, opened below, would not see these rows.
        tr->commit();
    }
    prompter = std::make_unique<ScriptedPrompter>();
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    md->iLojaPadrao = md->iLOJ_CODIGO = 1;
    md->iPDV_CODIGO = 1;
    md->sUSU_NOME = QStringLiteral("ANA");
    md->sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    md->sPathImagem = pasta.path() + QLatin1Char('/');
    QDir().mkpath(md->sPathLOG);
    // Sends the module's permission question to the real check, so ANA and BETO are judged by the
    // rows granted above.
    md->aoVerificarPermissao = [](const QString &usuario, const QString &form) {
        return Untfuncoes::VerificarPermissao(usuario, form);
    };
    md->DefinirBancoLog(db.log());
    md->CarregarConfigGeral();
    // The hooks are one shared object for the whole process. They are emptied here and again in
    // TearDown, so a hook set by one test cannot reach the next.
    CatalogoVenda::Ganchos::instancia() = CatalogoVenda::Ganchos();
}

void TelasCatalogoVendaTeste::TearDown()
{
    CatalogoVenda::Ganchos::instancia() = CatalogoVenda::Ganchos();
    // The module is null when SetUp stopped at an assertion, since TearDown runs even then. Open
    // work is cancelled while the module still exists.
    if (md)
        md->CancelarTrabalhoAberto();
    md.reset();
    prompter.reset();
}

void TelasCatalogoVendaTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue TelasCatalogoVendaTeste::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

int TelasCatalogoVendaTeste::contar(const QString &sql, const SqlParams &params)
{
    return int(db.ler(sql, params).asInteger());
}

void TelasCatalogoVendaTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"C", chave}, {"V", valor}});
    // Reloads the settings, since the module works from the values it has read.
    md->CarregarConfigGeral();
}

QStringList TelasCatalogoVendaTeste::auditoria()
{
    QStringList l;
    auto att = FbAttachment::attach(db.log());
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM LOG ORDER BY LOG_CODIGO"));
    for (ds->First(); !ds->Eof(); ds->Next())
        l << QStringLiteral("%1/%2/%3/%4")
                 .arg(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger())
                 .arg(ds->FieldByName(QStringLiteral("MOD_CODIGO")).asInteger())
                 .arg(ds->FieldByName(QStringLiteral("LAC_CODIGO")).asInteger())
                 .arg(Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(),
                                                  U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)));
    return l;
}

QString TelasCatalogoVendaTeste::semAcesso()
{
    // The lines are separated by '\r', not '\n', and an exact comparison depends on it.
    return QStringLiteral("ACESSO NÃO AUTORIZADO!\rUsuário não possui permissão para prosseguir ou acessar esta funcionalidade.\r"
                          "Para adicionar ou remover privilégios ao usuário, acesse [Menu \"Configurações e Cadastros\" > 21 - Usuários]");
}
