/*
 * Manages two connections: the store database, which is either the server or the local one
 * according to bBancoLocal, and the separate cash server. m_db belongs to the caller and must
 * outlive this object, since the cash server's log and input hooks are forwarded to it. Connection
 * failures are caught here and returned as false. Most cash-server calls check the transaction
 * component, and some also the connection, before passing the work on to m_srvCaixa.
 */
#include "core/startup/TMDConexao.h"

#include "core/Untfuncoes_dialog.h"
#include "core/startup/Encerramento.h"

#include <QRegularExpression>

namespace {
const QString ComponenteInvalidoCaixa =
    QStringLiteral("Parâmetro Inválido:\r   ComponenteTransacao, função ExecutarSQL.");
const QString SemServidorCaixa = QStringLiteral("O servidor do caixa não está conectado.");
}

TMDConexao::TMDConexao(TMDDatabase &db) : m_db(db)
{
    // The cash server's errors go to the module's log, named after the cash-server operations.
    m_srvCaixa.aoGravarLogErro = [this](const QString &linha) {
        // The hook is looked up at each call, not at construction, so it may be set or changed on
        // m_db later.
        if (!m_db.aoGravarLogErro)
            return;
        QString l = linha;
        l.replace(QStringLiteral("função Consultar."), QStringLiteral("função ConsultarServidorCaixa."));
        l.replace(QStringLiteral("função ExecutarSQL."), QStringLiteral("função ExecutarSQLServidorCaixa."));
        m_db.aoGravarLogErro(l);
    };
    // Its statements go to the same switchable database log.
    m_srvCaixa.aoGravarLogBanco = [this](const QString &texto) {
        if (m_db.aoGravarLogBanco)
            m_db.aoGravarLogBanco(texto);
    };
    m_srvCaixa.aoLiberarEntrada = [this] {
        if (m_db.aoLiberarEntrada)
            m_db.aoLiberarEntrada();
    };
}

TMDConexao::~TMDConexao() = default;

QString TMDConexao::hostDe(const QString &database)
{
    // At least two characters are required before the colon, so the drive in "C:\dados\loja.fdb"
    // is not taken for a host. "srv/3050:/dados/loja.fdb" gives "srv", and "/dados/loja.fdb" gives
    // an empty string.
    static const QRegularExpression re(QStringLiteral("^([^/\\\\:]{2,})(/\\d+)?:"));
    const auto m = re.match(database.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

bool TMDConexao::conectar(const FbConnectionParams &p)
{
    const QString host = hostDe(p.database);
    // The availability test runs only for a remote host and only when the hook is set; otherwise
    // the attachment itself is the test.
    if (!host.isEmpty() && host.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) != 0
        && aoServidorDisponivel && !aoServidorDisponivel(host)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Servidor indisponível. Verifique se o servidor está ligado e se a rede está ativa."));
        return false;
    }
    try {
        m_db.abrirConexao(p);
        return true;
    } catch (const FbError &e) {
        // The log gets the database and the engine's message, while the operator sees only a
        // general text.
        if (m_db.aoGravarLogErro)
            m_db.aoGravarLogErro(QStringLiteral("Erro ao conectar ao banco de dados %1: %2").arg(p.database, e.message()));
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Servidor Firebird está indisponível."));
        return false;
    }
}

bool TMDConexao::ConectarBD()
{
    return conectar(bBancoLocal ? paramsLocal : paramsServidor);
}

void TMDConexao::DesconectarBD()
{
    // Declared first and so destroyed last: one time limit covers both closes, and if it runs out
    // the process is ended.
    const Encerramento::PrazoEtapa prazo("A desconexão do banco de dados");
    m_db.fecharConexao();
    m_srvCaixa.fecharConexao();
}

bool TMDConexao::AlterarDatabase(bool local)
{
    // Without a local database there is nothing to switch to: the answer is true and bBancoLocal
    // stays as it was, even when local was asked for.
    if (paramsLocal.database.isEmpty())
        return true;
    // When the connection is down, asking for the database already selected goes on and
    // reconnects.
    if (local == bBancoLocal && m_db.conectado())
        return true;
    const bool anterior = bBancoLocal;
    // Set before the attempt because ConectarBD() chooses its parameters by this flag.
    bBancoLocal = local;
    if (ConectarBD())
        return true;
    // Back to the database in use before, so the caller keeps working.
    bBancoLocal = anterior;
    // Opened directly, not through ConectarBD(), so a second failure shows no further message.
    try {
        m_db.abrirConexao(anterior ? paramsLocal : paramsServidor);
    } catch (const FbError &e) {
        // The caller hears "false" already; this second failure only goes to the log.
        if (m_db.aoGravarLogErro)
            m_db.aoGravarLogErro(QStringLiteral("Erro ao voltar ao banco de dados anterior: ") + e.message());
    }
    // False even when the return to the previous database worked: it means that the switch did not
    // happen, not that there is no connection.
    return false;
}

bool TMDConexao::ConectarServidorCaixa()
{
    // No cash server configured: false, with no message and no log line.
    if (paramsServidorCaixa.database.isEmpty())
        return false;
    try {
        m_srvCaixa.abrirConexao(paramsServidorCaixa);
        return true;
    } catch (const FbError &e) {
        if (m_db.aoGravarLogErro)
            m_db.aoGravarLogErro(QStringLiteral("Erro ao conectar ao servidor do caixa %1: %2")
                                     .arg(paramsServidorCaixa.database, e.message()));
        return false;
    }
}

quint8 TMDConexao::ConsultarServidorCaixa(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                                          const SqlParams &params)
{
    if (!componenteCaixa(ComponenteTransacao)) {
        // The caller's earlier result is dropped, so it cannot be mistaken for the answer to this
        // query.
        Obj.reset();
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), ComponenteInvalidoCaixa);
        return TMDDatabase::rsErro;
    }
    if (!m_srvCaixa.conectado()) {
        Obj.reset();
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), SemServidorCaixa);
        return TMDDatabase::rsErro;
    }
    return m_srvCaixa.Consultar(sSQL, Obj, ComponenteTransacao, params);
}

quint8 TMDConexao::ExecutarSQLServidorCaixa(const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                                            const SqlParams &params)
{
    // Both checks apply only to Transacao 0 to 3; from 4 up the call goes straight to m_srvCaixa,
    // whatever the component or the connection state.
    if (Transacao < 4 && !componenteCaixa(ComponenteTransacao)) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), ComponenteInvalidoCaixa);
        return TMDDatabase::rsErro;
    }
    if (Transacao < 4 && !m_srvCaixa.conectado()) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), SemServidorCaixa);
        return TMDDatabase::rsErro;
    }
    return m_srvCaixa.ExecutarSQL(sSQL, Transacao, ComponenteTransacao, params);
}

void TMDConexao::IniciarTransacaoServidorCaixa(quint8 c)
{
    // Does nothing when the component is invalid or the server is not connected, and the caller is
    // not told.
    if (componenteCaixa(c) && m_srvCaixa.conectado())
        m_srvCaixa.IniciarTransacao(c);
}

void TMDConexao::ConfirmarTransacaoServidorCaixa(quint8 c)
{
    // Unlike the start, the connection is not tested here or in the cancel; m_srvCaixa gets the
    // call either way.
    if (componenteCaixa(c))
        m_srvCaixa.ConfirmarTransacao(c);
}

void TMDConexao::CancelarTransacaoServidorCaixa(quint8 c)
{
    if (componenteCaixa(c))
        m_srvCaixa.CancelarTransacao(c);
}

bool TMDConexao::TravaRegistroServidorCaixa(const QString &sTabela, const QString &sSet, const QString &sWhere,
                                            bool ExibirMsgRegBloqueado, quint8 ComponenteTransacao,
                                            const SqlParams &params)
{
    // An invalid component gives a plain false with no message, so the caller cannot tell it from
    // a lock that was not obtained.
    if (!componenteCaixa(ComponenteTransacao))
        return false;
    return m_srvCaixa.TravaRegistro(sTabela, sSet, sWhere, ExibirMsgRegBloqueado, ComponenteTransacao, params);
}
