#include "sale/card/Catraca.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace Catraca {

namespace {

const QString kFalhaConexao = QStringLiteral("Falha na conexão ao banco de dados. Favor rever os dados de conexão.");

void avisar(bool exibir, const QString &texto)
{
    if (exibir)
        Untfuncoes::Mensagem(kAtencao, texto);
}

// One connection per call, closed and removed when the call ends.
class ConexaoCatraca
{
public:
    ConexaoCatraca() : m_nome(QStringLiteral("catraca-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}
    ~ConexaoCatraca()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            if (db.isValid())
                db.close();
        }
        if (QSqlDatabase::contains(m_nome))
            QSqlDatabase::removeDatabase(m_nome);
    }
    const QString &nome() const { return m_nome; }

private:
    QString m_nome;
};

} // namespace

bool MudarEstadoCatraca(const QString &sCARTAO, bool Bloquear, bool ExibirMSG)
{
    const QString servidor = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTESERVIDOR")).trimmed();
    const QString usuario = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTEUSUARIO")).trimmed();
    const QString senha = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTESENHA")).trimmed();
    if (servidor.isEmpty() || usuario.isEmpty() || senha.isEmpty()) {
        avisar(ExibirMSG, QStringLiteral(" Conexão não realizada. Favor definir todos os parâmetros\r necessários para a conexão à "
                                         "Catraca Eletrônica. "));
        return false;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CLI_MATRICULA FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CARTAO = :CARTAO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"CARTAO", sCARTAO.trimmed()}})
        != TMDDatabase::rsOk)
        return false; // told by the database layer
    const QString matricula = ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("CLI_MATRICULA")).asString().trimmed();
    if (matricula.isEmpty())
        return true; // no registered customer: nothing at the turnstile
    ConexaoCatraca conexao;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("CATRACA"), QStringLiteral("driver ODBC do Qt não instalado"));
        avisar(ExibirMSG, kFalhaConexao);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), conexao.nome());
    // The password travels in the connection string only, never in a log.
    db.setDatabaseName(TextoConexao(servidor, usuario, senha));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(kPrazoSegundos));
    if (!db.open()) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("CATRACA"), QStringLiteral("conexão recusada: ") + db.lastError().text().left(300));
        avisar(ExibirMSG, kFalhaConexao);
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE telemat.controle SET situa = ? WHERE icard = ?"));
    q.addBindValue(Bloquear ? QStringLiteral("1") : QStringLiteral("0"));
    q.addBindValue(matricula);
    if (!q.exec()) {
        if (ExibirMSG)
            Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("Erro na tentativa de conexão:\r\r") + q.lastError().text());
        return false;
    }
    return true;
}

TesteConexao TestarConexao(const QString &servidor, const QString &usuario, const QString &senha)
{
    TesteConexao r;
    ConexaoCatraca conexao;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("CATRACA"), QStringLiteral("driver ODBC do Qt não instalado"));
        return r;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), conexao.nome());
    db.setDatabaseName(TextoConexao(servidor.trimmed(), usuario.trimmed(), senha.trimmed()));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(kPrazoSegundos));
    if (!db.open()) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("CATRACA"), QStringLiteral("teste de conexão recusado: ") + db.lastError().text().left(300));
        return r;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT situa, icard FROM telemat.controle"))) {
        r.resultado = TesteConexao::Erro;
        r.erro = q.lastError().text();
        return r;
    }
    r.resultado = q.isSelect() ? TesteConexao::Sucesso : TesteConexao::SemResultado;
    return r;
}

QString TextoConexao(const QString &servidor, const QString &usuario, const QString &senha)
{
    // A setting that is already a connection string ("DSN=...", "DRIVER=...;Database=...") is
    // taken as it is; a bare name is the data source's.
    QString texto = servidor.contains(QLatin1Char('=')) ? servidor : QStringLiteral("DSN=") + servidor;
    if (!texto.endsWith(QLatin1Char(';')))
        texto += QLatin1Char(';');
    return texto + QStringLiteral("UID=%1;PWD=%2").arg(usuario, senha);
}

QByteArray TextoComando(qint64 iCAR_CODIGO, bool bLiberar)
{
    const QStringList linhas = {
        QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>"),
        QStringLiteral("<DATAPACKET Version=\"2.0\">"),
        QStringLiteral("  <METADATA>"),
        QStringLiteral("    <FIELDS>"),
        QStringLiteral("      <FIELD attrname=\"ID_COMANDA\" fieldtype=\"string\" WIDTH=\"20\"/>"),
        QStringLiteral("      <FIELD attrname=\"EVENTO\" fieldtype=\"string\" WIDTH=\"1\"/>"),
        QStringLiteral("    </FIELDS>"),
        QStringLiteral("    <PARAMS/>"),
        QStringLiteral("  </METADATA>"),
        QStringLiteral("  <ROWDATA>"),
        QStringLiteral("    <ROW RowState=\"4\" ID_COMANDA=\"%1\" EVENTO=\"%2\"/>")
            .arg(iCAR_CODIGO)
            .arg(bLiberar ? QLatin1Char('L') : QLatin1Char('C')),
        QStringLiteral("  </ROWDATA>"),
        QStringLiteral("</DATAPACKET>"),
    };
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

bool LibeBloqCatrPadaTolv(qint64 iCAR_CODIGO, bool bLiberar)
{
    const QString pasta = MDSettings->LerConfiguracao(QStringLiteral("CFG_PATHCATRFIT")).trimmed();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Catraca_%1.xml").arg(iCAR_CODIGO));
    QString erro;
    if (gravarArquivoAtomico(arquivo, TextoComando(iCAR_CODIGO, bLiberar), erro))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na geração do arquivo de ") + (bLiberar ? QStringLiteral("Liberação")
                                                                                                 : QStringLiteral("Bloqueio"))
                                       + QStringLiteral("da catraca:") + erro);
    return false;
}

} // namespace Catraca
