#include "core/TMDRetaguarda.h"

#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/startup/TMDConexao.h"
#include "core/store/FbServico.h"
#include "core/store/TMDLojas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

TMDRetaguarda *MDRetaguarda = nullptr;

TMDRetaguarda::TMDRetaguarda(TMDDatabase &db) : m_db(db) {}

TMDRetaguarda::~TMDRetaguarda()
{
    if (MDRetaguarda == this)
        MDRetaguarda = nullptr;
}

bool TMDRetaguarda::Criar(TMDDatabase &db)
{
    if (MDRetaguarda)
        return false;
    MDRetaguarda = new TMDRetaguarda(db);
    return true;
}

void TMDRetaguarda::Liberar()
{
    delete MDRetaguarda;
    MDRetaguarda = nullptr;
}

bool TMDRetaguarda::ExibirLojas(QStringList &cbxLoja)
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT LOJ_CODIGO, LOJ_FANTASIA FROM CADLOJA ORDER BY LOJ_CODIGO"), ds,
                       TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return false;
    cbxLoja.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        cbxLoja << TMDLojas::ItemLoja(int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                                      ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString());
    return true;
}

int TMDRetaguarda::RetornarCodigoCombo(const QStringList &chaves, int posicao)
{
    if (posicao < 0 || posicao >= chaves.size())
        return 0;
    return chaves[posicao].trimmed().toInt();
}

quint8 TMDRetaguarda::ExecutarScriptSQL(const QString &script, quint8 regraTransacao)
{
    const quint8 c = TMDDatabase::ibtPrincipal;
    const bool propria = regraTransacao == 3;
    if (propria)
        m_db.IniciarTransacao(c);
    if (m_db.ExecutarScript(script) != TMDDatabase::rsOk) {
        if (propria)
            m_db.CancelarTransacao(c);
        return TMDDatabase::rsErro;
    }
    if (propria) {
        try {
            m_db.ConfirmarTransacao(c);
        } catch (const FbError &e) {
            m_db.CancelarTransacao(c);
            return m_db.TratarErro(e, QStringLiteral("ExecutarScriptSQL"), script);
        }
    }
    return TMDDatabase::rsOk;
}

bool TMDRetaguarda::RealizarBackupBD(const QString &banco, const QString &arquivoBackup)
{
    const FbConnectionParams &p = m_db.parametrosConexao();
    const QString host = TMDConexao::hostDe(p.database);
    QString caminho = p.database.trimmed();
    if (!host.isEmpty())
        caminho = caminho.mid(caminho.indexOf(QLatin1Char(':')) + 1);
    QString origem = banco;
    if (!banco.contains(QLatin1Char('/')) && !banco.contains(QLatin1Char('\\'))) {
        const int corte = int(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))));
        origem = caminho.left(corte + 1) + banco;
    }
    try {
        if (host.isEmpty() && !QDir().mkpath(QFileInfo(arquivoBackup).absolutePath()))
            throw FbError({}, 0, QStringLiteral("não foi possível criar a pasta de %1").arg(arquivoBackup));
        FbServico::backup(host, p.user, p.password, origem, arquivoBackup);
        return true;
    } catch (const FbError &e) {
        if (m_db.aoGravarLogErro)
            m_db.aoGravarLogErro(QStringLiteral("Erro ao realizar o backup do banco de dados %1 em %2: %3")
                                     .arg(origem, arquivoBackup, e.message()));
        return false;
    }
}

namespace {

// A file beside the database, as the database's server sees it ("host:" kept off).
QString aoLado(const QString &caminho, const QString &nome)
{
    const qsizetype corte = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return caminho.left(corte + 1) + nome;
}

} // namespace

bool TMDRetaguarda::LimparBancoLog(const FbConnectionParams &banco, const QDate &inicio, int &resposta, qint64 &excluidas, QString &erro)
{
    resposta = LimpezaFeita;
    excluidas = 0;
    const QString host = TMDConexao::hostDe(banco.database);
    QString caminho = banco.database.trimmed();
    if (!host.isEmpty())
        caminho = caminho.mid(caminho.indexOf(QLatin1Char(':')) + 1);
    const bool local = host.isEmpty(); // the file itself is at hand
    qint64 antigas = 0;
    try {
        if (banco.database.trimmed().isEmpty())
            throw FbError({}, 0, QStringLiteral("banco de log não configurado"));
        auto att = FbAttachment::attach(banco);
        auto tr = att->startTransaction();
        antigas = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE LOG_DATA < :INICIO"), {{"INICIO", inicio}})->Field(0).asInteger();
    } catch (const FbError &e) {
        resposta = SemConexaoLog;
        erro = e.message();
        return false;
    }
    if (antigas == 0)
        return true; // nothing older than the period: the database stays as it is

    const QString seguranca = aoLado(caminho, QStringLiteral("BackupLog_Limpeza.gbk"));
    const QString compactacao = aoLado(caminho, QStringLiteral("BackupLog_Compactacao.gbk"));
    const auto backup = [&](const QString &arquivo) {
        if (local)
            QFile::remove(arquivo);
        FbServico::backup(host, banco.user, banco.password, caminho, arquivo);
    };
    // The rows go only once a copy of them is safe.
    try {
        backup(seguranca);
    } catch (const FbError &e) {
        resposta = FalhaBackupLog;
        erro = e.message();
        return false;
    }
    try {
        auto att = FbAttachment::attach(banco);
        auto tr = att->startTransaction();
        excluidas = att->execute(*tr, QStringLiteral("DELETE FROM LOG WHERE LOG_DATA < :INICIO"), {{"INICIO", inicio}});
        tr->commit();
    } catch (const FbError &e) {
        resposta = FalhaExclusaoLog;
        erro = e.message();
        return false;
    }
    // The file keeps its size after a delete: rebuilt from a backup of what is left, it shrinks.
    try {
        backup(compactacao);
    } catch (const FbError &e) {
        resposta = FalhaBackupLog;
        erro = e.message();
        return false;
    }
    try {
        if (local) {
            const QString novo = caminho + QStringLiteral(".novo");
            QFile::remove(novo);
            try {
                FbServico::restore(host, banco.user, banco.password, compactacao, novo, false);
            } catch (const FbError &) {
                QFile::remove(novo);
                throw;
            }
            // One rename puts the rebuilt file in place: a reader finds the old file or the new one.
            if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(caminho).constData()) != 0) {
                QFile::remove(novo);
                throw FbError({}, 0, QStringLiteral("não foi possível substituir %1 pelo banco reconstruído").arg(caminho));
            }
        } else {
            FbServico::restore(host, banco.user, banco.password, compactacao, caminho, true);
        }
    } catch (const FbError &e) {
        resposta = FalhaRestauracaoLog;
        erro = e.message();
        return false;
    }
    if (local)
        QFile::remove(compactacao);
    return true;
}

bool TMDRetaguarda::LimpezaLog(int &resposta)
{
    resposta = LimpezaFeita;
    const qint64 dias = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LOG")) ? MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_LOGDIAS")) : 0;
    if (dias <= 0)
        return true; // the store keeps every log
    // The last `dias` days, today included, stay.
    const QDate inicio = QDate::currentDate().addDays(-(dias - 1));
    qint64 excluidas = 0;
    QString erro;
    const bool ok = LimparBancoLog(MDLogs->BancoLog(), inicio, resposta, excluidas, erro);
    if (!ok && m_db.aoGravarLogErro)
        m_db.aoGravarLogErro(QStringLiteral("Limpeza do banco de log (registros antes de %1): %2")
                                 .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), erro));
    return ok;
}
