#pragma once
// The central data module's database part: the store connection, the six numbered transaction
// components and the SQL operations every subsystem calls.
//
// Errors. An expected failure (a statement the engine refused, a duplicate key, a lock conflict, a
// row not found) comes back as a result the caller must look at ([[nodiscard]]); the error box and
// the error log are already taken care of here, so a caller usually just stops and rolls back.
// An unexpected failure is an exception:
//   - FbError: the connection is missing or lost, a commit or a commit-retaining failed, a
//     transaction could not be started (IniciarTransacao, ConfirmarTransacao,
//     ConfirmarTransacaoPermanecerAberta, TransacaoComponente, and DataSet::Open of a dataset made
//     by CriarDataSet);
//   - std::logic_error: a broken rule of the program, such as starting a component that holds
//     work not yet committed (IniciarTransacao, TransacaoEscopo).
// CancelarTransacao never throws: a rollback that fails is logged and the transaction dropped.
// The screen boundary (Untfuncoes::ExecutarTela) catches what is thrown, rolls back the components
// that hold work, logs and tells the operator.
#include "core/ParteAtual.h"
#include "core/Gancho.h"
#include "core/db/FbClient.h"

#include <QStringList>
#include <QTime>
#include <array>
#include <functional>
#include <vector>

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

    // A query on the component, fully fetched: rsOk with Obj open, else rsErro/rsChaveDuplicada
    // (error shown and logged, Obj closed). A statement that is not a select (EXECUTE PROCEDURE,
    // INSERT ... RETURNING) counts as work on the component.
    [[nodiscard]] quint8 Consultar(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                                   const SqlParams &params = {});
    // The same query read row by row: its columns, then each row, handed to the reader as they are
    // fetched, none kept (for a reader that keeps a large result in structures of its own). rsOk,
    // else rsErro (error shown and logged, as Consultar).
    [[nodiscard]] quint8 ConsultarLinhas(const QString &sSQL, quint8 ComponenteTransacao, const SqlParams &params,
                                         const FbAttachment::ColunasLidas &colunas, const FbAttachment::LinhaLida &linha);
    // The same query left open to be read a slice at a time (FbCursor::ler) on a read-only
    // transaction of its own; null when it cannot be opened (error shown and logged, as Consultar).
    // A failure while reading goes through TratarErro(e, "Consultar", sql) like any other.
    [[nodiscard]] std::unique_ptr<FbCursor> AbrirLeitura(const QString &sSQL, const SqlParams &params);
    // Transacao: 0 runs in the component's current transaction, 1 starts it first, 2 commits after,
    // 3 both. rsOk, rsChaveDuplicada (quiet) or rsErro (shown and logged; a lock conflict quietly).
    // With 1 or 3 the component must hold no open work (std::logic_error); with 2 or 3 a commit
    // that fails throws FbError.
    [[nodiscard]] quint8 ExecutarSQL(const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                                     const SqlParams &params = {});
    // An unopened dataset bound to the component; the caller opens it (Obj->Open(), which throws
    // FbError when the query fails). False for an invalid component.
    [[nodiscard]] bool CriarDataSet(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                                    const SqlParams &params = {});

    // Starts the component's transaction. A component that only read is ended quietly first; one
    // that holds work not yet committed is a fault of the caller: logged, std::logic_error.
    void IniciarTransacao(quint8 ComponenteTransacao);
    // Commits; a failure throws FbError and leaves the transaction (and its work) open, for the
    // caller or the screen boundary to roll back.
    void ConfirmarTransacao(quint8 ComponenteTransacao);
    void CancelarTransacao(quint8 ComponenteTransacao);
    void ConfirmarTransacaoPermanecerAberta(quint8 ComponenteTransacao);
    // Work that must follow what the component stores (a file telling another program of it): run
    // once, in the order given, right after the component's next commit that succeeds (a
    // commit-retaining too); dropped when the component is rolled back or started anew, so a
    // store that fails leaves nothing telling of it. A failed commit keeps it for the rollback
    // that follows.
    void AposConfirmar(quint8 ComponenteTransacao, std::function<void()> Acao);
    bool TransacaoAberta(quint8 ComponenteTransacao) const;
    // True while the component holds writes (or row locks) not yet committed.
    bool TrabalhoAberto(quint8 ComponenteTransacao) const;
    // Notes work done on the component by a statement run on it directly (TransacaoComponente).
    void RegistrarTrabalho(quint8 ComponenteTransacao);
    // Rolls back every component that holds work; the components it rolled back, for the log.
    QList<quint8> CancelarTrabalhoAberto();
    // The component's transaction, started when none is open (for statements run on it directly;
    // a write run this way is noted with RegistrarTrabalho). Throws FbError without a connection.
    FbTransaction &TransacaoComponente(quint8 ComponenteTransacao) { return transacao(ComponenteTransacao); }

    // UPDATE sTabela SET sSet WHERE sWhere on the component, not committed: the row stays locked
    // until the component ends. Values in the clauses travel as params. False when the row is
    // held by another transaction or the statement failed.
    [[nodiscard]] bool TravaRegistro(const QString &sTabela, const QString &sSet, const QString &sWhere,
                                     bool ExibirMsgRegBloqueado, quint8 ComponenteTransacao,
                                     const SqlParams &params = {});

    // A script of several statements ended by ";" run in one go on the main component (ibsExec);
    // 1 when every statement ran, 3 at the first error (the caller rolls back).
    [[nodiscard]] quint8 ExecutarScript(const QString &script);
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
    [[nodiscard]] quint8 TratarErro(const FbError &e, const QString &funcao, const QString &sql);
    // The engine's message of the last error analysed, for a caller that logs it with its own text.
    const QString &UltimoErro() const { return m_ultimoErro; }

    // Hooks the module wires at creation: the general text log, the database log switch
    // ("Log_Banco") and lifting the input block before an error box.
    Gancho<void(const QString &)> aoGravarLogErro{Registro, "aoGravarLogErro"};
    Gancho<void(const QString &)> aoGravarLogBanco{Registro, "aoGravarLogBanco"};
    Gancho<void()> aoLiberarEntrada{Registro, "aoLiberarEntrada"};

protected:
    bool componenteValido(quint8 c) const { return c >= 1 && c <= 6; }
    FbTransaction &transacao(quint8 c); // started when none is open
    void registrarErro(const QString &texto) const;

private:
    FbConnectionParams m_params;
    std::unique_ptr<FbAttachment> m_conexao;
    std::array<std::unique_ptr<FbTransaction>, 7> m_tr;
    std::array<bool, 7> m_trabalho{}; // writes not yet committed, per component
    std::array<std::vector<std::function<void()>>, 7> m_aposConfirmar; // per component
    void executarAposConfirmar(quint8 c);
    QString m_ultimoErro;
    void logBanco(const QString &acao, quint8 c);
};

// The Database part of the current module (`MDDatabase->...`), or of a given one (`MDDatabase(md)`).
extern const AcessoParte<TMDDatabase> MDDatabase;
