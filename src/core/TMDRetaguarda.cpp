#include "core/TMDRetaguarda.h"

#include "core/db/TMDDatabase.h"
#include "core/startup/TMDConexao.h"
#include "core/store/FbServico.h"
#include "core/store/TMDLojas.h"

#include <QDir>
#include <QFileInfo>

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
