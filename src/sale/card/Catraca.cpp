#include "sale/card/Catraca.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/security/Segredo.h"
#include "core/settings/TMDSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Catraca {

namespace {

const QString kFalhaConexao = QStringLiteral("Falha na conexão ao banco de dados. Favor rever os dados de conexão.");

void avisar(bool exibir, const QString &texto)
{
    if (exibir)
        Untfuncoes::Mensagem(kAtencao, texto);
}

// The exchanges given up at their deadline and still running beside the program.
std::mutex g_pendentesMutex;
std::condition_variable g_pendentesFim;
int g_pendentes = 0;

// What one exchange with the turnstile database came to.
struct Troca
{
    enum Estado { SemDriver, SemConexao, Erro, Feito, Prazo };
    Estado estado = SemConexao;
    QString erro;     // SemConexao and Erro: the driver's text
    bool resposta = false; // Feito: the statement gave rows to read
};

// The state one exchange shares with its worker: the worker owns its connection; the caller only
// waits for the result, and on giving up marks it so that the worker rolls its update back.
struct Partilha
{
    std::mutex m;
    std::condition_variable fim;
    bool terminou = false, abandonada = false;
    Troca troca;
};

using Trabalho = std::function<Troca(QSqlDatabase &db, const std::function<bool()> &abandonada)>;

// Runs `trabalho` on a connection of its own, opened in a worker thread with the connection
// string given, and waits for it up to the deadline. The connection is made, used and removed in
// the worker: a Qt SQL connection lives in the thread that made it.
Troca trocar(const QString &textoConexao, const QString &usuario, const QString &senha, Trabalho trabalho)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return {Troca::SemDriver, {}, false};
    auto partilha = std::make_shared<Partilha>();
    std::thread([partilha, textoConexao, usuario, senha, trabalho = std::move(trabalho)] {
        const QString nome = QStringLiteral("catraca-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        Troca t;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nome);
            // The password goes to the driver only, never to a log.
            db.setDatabaseName(textoConexao);
            if (!textoConexao.contains(QLatin1Char('='))) { // a data source's name
                db.setUserName(usuario);
                db.setPassword(senha);
            }
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(kPrazoSegundos));
            if (!db.open()) {
                t = {Troca::SemConexao, db.lastError().text(), false};
            } else {
                t = trabalho(db, [&partilha] {
                    std::lock_guard<std::mutex> l(partilha->m);
                    return partilha->abandonada;
                });
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
        bool abandonada;
        {
            std::lock_guard<std::mutex> l(partilha->m);
            partilha->troca = t;
            partilha->terminou = true;
            abandonada = partilha->abandonada;
        }
        partilha->fim.notify_all();
        if (abandonada) {
            {
                std::lock_guard<std::mutex> l(g_pendentesMutex);
                --g_pendentes;
            }
            g_pendentesFim.notify_all();
        }
    }).detach();
    std::unique_lock<std::mutex> l(partilha->m);
    if (partilha->fim.wait_for(l, std::chrono::seconds(kPrazoSegundos), [&] { return partilha->terminou; }))
        return partilha->troca;
    partilha->abandonada = true;
    {
        std::lock_guard<std::mutex> lp(g_pendentesMutex);
        ++g_pendentes;
    }
    return {Troca::Prazo, {}, false};
}

// Logs a failed exchange (never the connection string: it carries the password).
void registrarFalha(const QString &oque, const Troca &t)
{
    QString texto;
    switch (t.estado) {
    case Troca::SemDriver: texto = QStringLiteral("driver ODBC do Qt não instalado"); break;
    case Troca::SemConexao: texto = QStringLiteral("conexão recusada: ") + t.erro.left(300); break;
    case Troca::Erro: texto = QStringLiteral("comando recusado: ") + t.erro.left(300); break;
    case Troca::Prazo: texto = QStringLiteral("sem resposta em %1 s; desistido").arg(kPrazoSegundos); break;
    case Troca::Feito: return;
    }
    MDLogs->GravarLogPDVTXT(QStringLiteral("CATRACA"), oque + QStringLiteral(": ") + texto);
}

} // namespace

bool MudarEstadoCatraca(const QString &sCARTAO, bool Bloquear, bool ExibirMSG)
{
    return MudarEstadoCartoes({sCARTAO}, Bloquear, ExibirMSG);
}

bool MudarEstadoCartoes(const QStringList &cartoes, bool Bloquear, bool ExibirMSG)
{
    if (!MDSettings->cdsConfiguracoes.Active() || MDSettings->cdsConfiguracoes.nomes().isEmpty()) {
        avisar(ExibirMSG, QStringLiteral(" Conexão não foi possível. Configurações para a Loja não encontradas. "));
        return false;
    }
    const QString servidor = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTESERVIDOR")).trimmed();
    const QString usuario = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTEUSUARIO")).trimmed();
    const QString senha = Segredo::decifrar(MDSettings->LerConfiguracao(QStringLiteral("CFG_CTESENHA"))).value_or(QString()).trimmed();
    if (servidor.isEmpty() || usuario.isEmpty() || senha.isEmpty()) {
        avisar(ExibirMSG, QStringLiteral(" Conexão não realizada. Favor definir todos os parâmetros\r necessários para a conexão à "
                                         "Catraca Eletrônica. "));
        return false;
    }
    // The customers' registration numbers at the turnstile; a card of no registered customer
    // needs nothing there.
    QStringList matriculas;
    for (const QString &cartao : cartoes) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CLI_MATRICULA FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CARTAO = :CARTAO"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"CARTAO", cartao.trimmed()}})
            != TMDDatabase::rsOk)
            return false; // told by the database layer
        const QString matricula = ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("CLI_MATRICULA")).asString().trimmed();
        if (!matricula.isEmpty())
            matriculas << matricula;
    }
    if (matriculas.isEmpty())
        return true;
    const QString situa = Bloquear ? QStringLiteral("1") : QStringLiteral("0");
    const Troca t = trocar(TextoConexao(servidor, usuario, senha), usuario, senha, [matriculas, situa](QSqlDatabase &db, const std::function<bool()> &abandonada) {
        // Every card in one transaction, kept only when the caller still waits for it.
        const bool transacao = db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE telemat.controle SET situa = ? WHERE icard = ?"));
        for (const QString &m : matriculas) {
            q.bindValue(0, situa);
            q.bindValue(1, m);
            if (!q.exec()) {
                const QString erro = q.lastError().text();
                if (transacao)
                    db.rollback();
                return Troca{Troca::Erro, erro, false};
            }
        }
        if (transacao && abandonada()) {
            db.rollback();
            return Troca{Troca::Prazo, {}, false};
        }
        if (transacao && !db.commit())
            return Troca{Troca::Erro, db.lastError().text(), false};
        return Troca{Troca::Feito, {}, false};
    });
    registrarFalha(Bloquear ? QStringLiteral("bloqueio") : QStringLiteral("liberação"), t);
    if (t.estado == Troca::Feito) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("CATRACA"), (Bloquear ? QStringLiteral("bloqueado(s): ") : QStringLiteral("liberado(s): "))
                                                               + cartoes.join(QStringLiteral(", ")));
        return true;
    }
    if (t.estado == Troca::Erro) {
        if (ExibirMSG)
            Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("Erro na tentativa de conexão:\r\r") + t.erro);
        return false;
    }
    avisar(ExibirMSG, kFalhaConexao);
    return false;
}

bool AguardarPendentes(int ms)
{
    std::unique_lock<std::mutex> l(g_pendentesMutex);
    return g_pendentesFim.wait_for(l, std::chrono::milliseconds(ms), [] { return g_pendentes == 0; });
}

TesteConexao TestarConexao(const QString &servidor, const QString &usuario, const QString &senha)
{
    TesteConexao r;
    const Troca t = trocar(TextoConexao(servidor.trimmed(), usuario.trimmed(), senha.trimmed()), usuario.trimmed(), senha.trimmed(),
                           [](QSqlDatabase &db, const std::function<bool()> &) {
                               QSqlQuery q(db);
                               if (!q.exec(QStringLiteral("SELECT situa, icard FROM telemat.controle")))
                                   return Troca{Troca::Erro, q.lastError().text(), false};
                               return Troca{Troca::Feito, {}, q.isSelect()};
                           });
    registrarFalha(QStringLiteral("teste de conexão"), t);
    switch (t.estado) {
    case Troca::Feito: r.resultado = t.resposta ? TesteConexao::Sucesso : TesteConexao::SemResultado; break;
    case Troca::Erro:
        r.resultado = TesteConexao::Erro;
        r.erro = t.erro;
        break;
    default: r.resultado = TesteConexao::SemConexao; break;
    }
    return r;
}

QString TextoConexao(const QString &servidor, const QString &usuario, const QString &senha)
{
    // "DSN=<name>" alone is the data source's name: the driver manager is then asked for it by
    // name, with the user and the password beside it (the form every driver manager takes). Any
    // other connection string ("DRIVER=...;Database=...") is taken as it is, with the user and
    // the password appended.
    static const QRegularExpression soDsn(QStringLiteral("^\\s*DSN\\s*=\\s*([^;=]+?)\\s*;?\\s*$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = soDsn.match(servidor); m.hasMatch())
        return m.captured(1);
    if (!servidor.contains(QLatin1Char('=')))
        return servidor;
    QString texto = servidor;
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
