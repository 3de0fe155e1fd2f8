#pragma once
// The central data module's database part: the store connection, the six numbered transaction
// components and the SQL operations every subsystem calls.
#include "core/Gancho.h"
#include "core/db/FbClient.h"

#include <QStringList>
#include <QTime>
#include <array>
#include <functional>

class TMDDatabase
{
public:
    // The registry name of this module's hooks (one set per module instance).
    static constexpr const char *Registro = "TMDDatabase";

    // Transaction components, by number.
    enum Componente : quint8 {
        ibtPrincipal = 1, ibtTEF = 2, ibtAuxiliar = 3, ibtLogin = 4, ibtTravamento = 5, ibtAuxiliar2 = 6
    };
    // Results of Consultar and ExecutarSQL.
    enum Resultado : quint8 { rsOk = 1, rsChaveDuplicada = 2, rsErro = 3 };

    TMDDatabase();
    virtual ~TMDDatabase();

    // Opens (or reopens) the store database; throws FbError when it cannot.
    void abrirConexao(const FbConnectionParams &params);
    void fecharConexao();
    bool conectado() const { return bool(m_conexao); }
    FbAttachment *ibdConexao() const { return m_conexao.get(); }
    const FbConnectionParams &parametrosConexao() const { return m_params; }

    quint8 Consultar(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                     const SqlParams &params = {});
    quint8 ExecutarSQL(const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                       const SqlParams &params = {});
    // An unopened dataset bound to the component; the caller opens it (Obj->Open()).
    bool CriarDataSet(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                      const SqlParams &params = {});

    void IniciarTransacao(quint8 ComponenteTransacao);
    void ConfirmarTransacao(quint8 ComponenteTransacao);
    void CancelarTransacao(quint8 ComponenteTransacao);
    void ConfirmarTransacaoPermanecerAberta(quint8 ComponenteTransacao);
    bool TransacaoAberta(quint8 ComponenteTransacao) const;
    // The component's transaction, started when none is open (for statements run on it directly).
    FbTransaction &TransacaoComponente(quint8 ComponenteTransacao) { return transacao(ComponenteTransacao); }

    // UPDATE sTabela SET sSet WHERE sWhere on the component, not committed: the row stays locked
    // until the component ends. Values in the clauses travel as params.
    bool TravaRegistro(const QString &sTabela, const QString &sSet, const QString &sWhere,
                       bool ExibirMsgRegBloqueado, quint8 ComponenteTransacao, const SqlParams &params = {});

    // A script of several statements ended by ";" run in one go on the main component (ibsExec);
    // 1 when every statement ran, 3 at the first error (the caller rolls back).
    quint8 ExecutarScript(const QString &script);
    // A money value as an SQL numeric literal with "." as separator, for the few SQL texts written to files.
    static QString FloatToStrSGBD(Currency Valor);

    QTime HoraServidor();
    QDateTime DataHoraServidor();

    // Highest Campo of the store's rows of Tabela (with an extra condition), 0 when none.
    int MaxCodigo(int Loja, const QString &Campo, const QString &Tabela, const QString &Condicao = {},
                  const SqlParams &params = {});

    // Fills a combo's texts and the parallel key list from a table.
    void PreencherCombo(QStringList &combo, QStringList &chaves, const QString &campoExibicao,
                        const QString &tabela, const QString &where, const QString &ordem,
                        const QString &campoChave, bool exibirChaves, const SqlParams &params = {});
    static int RetornarChaveCombo(const QStringList &chaves, const QString &chave);

    // The error analysis: 2 duplicate key, 3 lock (quiet) or other error (box and log).
    quint8 TratarErro(const FbError &e, const QString &funcao, const QString &sql);

    // Hooks the module wires at creation: the general text log, the database log switch
    // ("Log_Banco") and lifting the input block before an error box.
    Gancho<void(const QString &)> aoGravarLogErro{Registro, "aoGravarLogErro"};
    Gancho<void(const QString &)> aoGravarLogBanco{Registro, "aoGravarLogBanco"};
    Gancho<void()> aoLiberarEntrada{Registro, "aoLiberarEntrada"};

protected:
    bool componenteValido(quint8 c) const { return c >= 1 && c <= 6; }
    FbTransaction &transacao(quint8 c); // started when none is open

private:
    FbConnectionParams m_params;
    std::unique_ptr<FbAttachment> m_conexao;
    std::array<std::unique_ptr<FbTransaction>, 7> m_tr;
    void logBanco(const QString &acao, quint8 c);
};
