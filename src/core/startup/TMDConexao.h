#pragma once
// The connections of the central data module: the store database (server or local offline
// database), the log database's parameters and the optional cash-server database of the tab
// cards, which works on its own attachment with components 1, 3 and 5.
#include "core/ParteAtual.h"
#include "core/Gancho.h"
#include "core/db/TMDDatabase.h"

#include <functional>

class TMDConexao
{
public:
    // The registry name of this module's hooks (one set per module instance).
    static constexpr const char *Registro = "TMDConexao";

    explicit TMDConexao(TMDDatabase &db);
    virtual ~TMDConexao();

    FbConnectionParams paramsServidor;       // the store database (Mendro.Ini Servidor)
    FbConnectionParams paramsLocal;          // the local offline database; empty when none
    FbConnectionParams paramsLog;            // the log database, opened by its writers
    FbConnectionParams paramsServidorCaixa;  // the cash server; empty when the store has none

    // (Re)connects the store database after checking that its server answers. Shows the reason
    // and returns false when it cannot.
    bool ConectarBD();
    // Closes the store database and cash-server connections.
    void DesconectarBD();
    // Switches to the local offline database (true) or back to the server (false). Without a
    // local database configured it changes nothing and answers true.
    bool AlterarDatabase(bool local);
    bool bBancoLocal = false;

    // Whether the server at the address answers (the offline part registers it).
    Gancho<bool(const QString &host)> aoServidorDisponivel{Registro, "aoServidorDisponivel"};
    // The host of a connection string; empty for a local file.
    static QString hostDe(const QString &database);

    // The cash server
    bool ConectarServidorCaixa();
    bool servidorCaixaEmUso() const { return m_srvCaixa.conectado(); }
    TMDDatabase &ibdServidorCaixa() { return m_srvCaixa; }
    quint8 ConsultarServidorCaixa(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                                  const SqlParams &params = {});
    quint8 ExecutarSQLServidorCaixa(const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                                    const SqlParams &params = {});
    void IniciarTransacaoServidorCaixa(quint8 ComponenteTransacao);
    void ConfirmarTransacaoServidorCaixa(quint8 ComponenteTransacao);
    void CancelarTransacaoServidorCaixa(quint8 ComponenteTransacao);
    bool TravaRegistroServidorCaixa(const QString &sTabela, const QString &sSet, const QString &sWhere,
                                    bool ExibirMsgRegBloqueado, quint8 ComponenteTransacao,
                                    const SqlParams &params = {});

private:
    bool componenteCaixa(quint8 c) const { return c == 1 || c == 3 || c == 5; }
    bool conectar(const FbConnectionParams &p);
    TMDDatabase &m_db;
    TMDDatabase m_srvCaixa;
};

// The Conexao part of the current module (`MDConexao->...`), or of a given one (`MDConexao(md)`).
extern const AcessoParte<TMDConexao> MDConexao;
