/*
 * Runs SQL for the rest of the program over one connection and six numbered transactions, each
 * started on first use. A statement goes through transacao to get its transaction, and an engine
 * error goes through TratarErro, which turns it into a result code. Beside each transaction stand
 * a flag for uncommitted work and a list of actions waiting for the commit; starting, committing
 * and cancelling must keep the three in step. The arrays have seven places so that the component
 * number is the index, and place 0 stays unused.
 */
#include "core/db/TMDDatabase.h"

#include "core/Untfuncoes_dialog.h"
#include "core/db/Schema.h"

#include <stdexcept>

namespace {
const QString ParametroInvalidoConsulta =
    QStringLiteral("Parâmetro Inválido:\r   ComponenteTransacao, procedimento CriarDataSet.");
const QString ParametroInvalidoExecucao =
    QStringLiteral("Parâmetro Inválido:\r ComponenteTransacao, função ExecutarSQL.");
}

TMDDatabase::TMDDatabase() = default;

TMDDatabase::~TMDDatabase()
{
    fecharConexao();
}

void TMDDatabase::abrirConexao(const FbConnectionParams &params)
{
    // The old connection goes first, so a failed attach leaves the object unconnected. m_params
    // changes after the attach succeeds and until then holds the earlier values.
    fecharConexao();
    m_conexao = FbAttachment::attach(params);
    m_params = params;
}

void TMDDatabase::fecharConexao()
{
    // Transactions belong to the connection and must end before it is released. Waiting actions
    // are dropped without running, since their work was not committed.
    for (auto &t : m_tr)
        t.reset(); // rolls back what is still open
    m_trabalho.fill(false);
    for (auto &a : m_aposConfirmar)
        a.clear();
    m_conexao.reset();
}

void TMDDatabase::registrarErro(const QString &texto) const
{
    if (aoGravarLogErro)
        aoGravarLogErro(texto);
}

// Gives the component's running transaction, or starts one when the place is empty or holds one
// already ended. The number is used as an index without a check here, so it must be from 1 to 6.
FbTransaction &TMDDatabase::transacao(quint8 c)
{
    auto &t = m_tr[c];
    if (!t || !t->active()) {
        if (!m_conexao)
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        t = m_conexao->startTransaction();
    }
    return *t;
}

void TMDDatabase::logBanco(const QString &acao, quint8 c)
{
    if (aoGravarLogBanco)
        aoGravarLogBanco(QStringLiteral("Log_Banco %1 componente %2").arg(acao).arg(c));
}

// The order of the tests decides how loud an error is. A duplicate key returns before the box and
// the log, a lock conflict skips the box but is logged, and anything else gets both. The message
// is kept for UltimoErro in all three cases.
quint8 TMDDatabase::TratarErro(const FbError &e, const QString &funcao, const QString &sql)
{
    m_ultimoErro = e.message();
    if (e.isUniqueViolation())
        return rsChaveDuplicada;
    if (!e.isLockConflict()) {
        // Runs before the box, because the operator must be able to answer it.
        if (aoLiberarEntrada)
            aoLiberarEntrada();
        Untfuncoes::MensagemSistema(QStringLiteral("ERRO"), QStringLiteral("%1 %2").arg(e.code()).arg(e.message()));
    }
    if (aoGravarLogErro)
        aoGravarLogErro(QStringLiteral("Erro ao executar a função %1. Msg: %2 Intrução SQL: %3")
                            .arg(funcao, e.message(), sql));
    return rsErro;
}

bool TMDDatabase::CriarDataSet(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                               const SqlParams &params)
{
    if (!componenteValido(ComponenteTransacao)) {
        Obj.reset();
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), ParametroInvalidoConsulta);
        return false;
    }
    Obj = std::make_unique<DataSet>();
    Obj->Close();
    // The SQL and parameters are captured by copy, so the caller's may be gone by the time the
    // dataset opens. The connection and transaction are looked up at opening, not now, so the
    // dataset uses whatever transaction the component has then. It also captures this object,
    // which must outlive any opening.
    Obj->setOpener([this, sSQL, params, ComponenteTransacao](DataSet &ds) {
        if (!m_conexao)
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        // A true result marks the component as holding work, so IniciarTransacao will refuse to
        // end it silently.
        if (m_conexao->fetchInto(ds, transacao(ComponenteTransacao), sSQL, params))
            m_trabalho[ComponenteTransacao] = true;
        return true;
    });
    return true;
}

quint8 TMDDatabase::Consultar(const QString &sSQL, DataSetPtr &Obj, quint8 ComponenteTransacao,
                              const SqlParams &params)
{
    if (!CriarDataSet(sSQL, Obj, ComponenteTransacao, params))
        return rsErro;
    try {
        if (!Obj->Open())
            return rsErro;
        return rsOk;
    } catch (const FbError &e) {
        // Closed before the error is handled, so no half-filled dataset reaches the caller.
        Obj->Close();
        return TratarErro(e, QStringLiteral("Consultar"), sSQL);
    }
}

quint8 TMDDatabase::ConsultarLinhas(const QString &sSQL, quint8 ComponenteTransacao, const SqlParams &params,
                                    const FbAttachment::ColunasLidas &colunas, const FbAttachment::LinhaLida &linha)
{
    if (!componenteValido(ComponenteTransacao)) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), ParametroInvalidoConsulta);
        return rsErro;
    }
    // Only FbError is turned into a code; any other exception thrown by the reader's callbacks
    // passes through to the caller.
    try {
        if (!m_conexao)
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        m_conexao->lerLinhas(transacao(ComponenteTransacao), sSQL, params, colunas, linha);
        return rsOk;
    } catch (const FbError &e) {
        return TratarErro(e, QStringLiteral("Consultar"), sSQL);
    }
}

std::unique_ptr<FbCursor> TMDDatabase::AbrirLeitura(const QString &sSQL, const SqlParams &params)
{
    try {
        if (!m_conexao)
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        return m_conexao->abrirCursor(sSQL, params);
    } catch (const FbError &e) {
        (void)TratarErro(e, QStringLiteral("Consultar"), sSQL);
        return nullptr;
    }
}

// With Transacao 3 the steps are start, run, commit; with 0 just the run. A statement that fails
// returns before the commit, so the transaction stays open even with 2 or 3 and the caller must
// cancel it.
quint8 TMDDatabase::ExecutarSQL(const QString &sSQL, quint8 Transacao, quint8 ComponenteTransacao,
                                const SqlParams &params)
{
    if (Transacao >= 4) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Parâmetro TRANSACAO inválido."));
        return rsErro;
    }
    if (!componenteValido(ComponenteTransacao)) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), ParametroInvalidoExecucao);
        return rsErro;
    }
    // Starting and committing are not the statement's failures: what they throw goes up.
    if (Transacao == 1 || Transacao == 3)
        IniciarTransacao(ComponenteTransacao);
    try {
        FbTransaction &tr = transacao(ComponenteTransacao);
        if (!m_conexao)
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        m_conexao->execute(tr, sSQL, params);
        // Set after the statement succeeds, so a failed one does not by itself count as work.
        m_trabalho[ComponenteTransacao] = true;
    } catch (const FbError &e) {
        return TratarErro(e, QStringLiteral("ExecutarSQL"), sSQL);
    }
    if (Transacao == 2 || Transacao == 3)
        ConfirmarTransacao(ComponenteTransacao);
    return rsOk;
}

// Leaves the component with a fresh transaction, a clear flag and no waiting actions. An invalid
// number is ignored, and a component that holds work is refused before anything of it is touched.
void TMDDatabase::IniciarTransacao(quint8 c)
{
    if (!componenteValido(c))
        return;
    logBanco(QStringLiteral("IniciarTransacao"), c);
    if (TransacaoAberta(c)) {
        if (m_trabalho[c]) {
            // Ending it here would throw away writes some caller still means to commit.
            const QString texto = QStringLiteral("Transação %1 iniciada com trabalho ainda não confirmado: "
                                                 "a operação anterior não confirmou nem cancelou a sua transação.")
                                      .arg(c);
            registrarErro(texto);
            throw std::logic_error(texto.toStdString());
        }
        // Only reads: committing loses nothing.
        try {
            // A failure here is just logged, because the old transaction is dropped below in any
            // case.
            m_tr[c]->commit();
        } catch (const FbError &e) {
            registrarErro(QStringLiteral("Erro ao encerrar a leitura da transação %1: %2").arg(c).arg(e.message()));
        }
    }
    m_tr[c].reset();
    m_trabalho[c] = false;
    m_aposConfirmar[c].clear(); // nothing of a new transaction is stored yet
    // Started at once rather than at the first statement, so a missing connection throws here.
    transacao(c);
}

// Does nothing when no transaction is open. The flag is cleared and the actions run after the
// commit returns; if it throws, both stay as they were and TrabalhoAberto still sees the work.
void TMDDatabase::ConfirmarTransacao(quint8 c)
{
    if (!TransacaoAberta(c))
        return;
    logBanco(QStringLiteral("ConfirmarTransacao"), c);
    m_tr[c]->commit(); // on failure the work stays open, to be rolled back
    m_trabalho[c] = false;
    executarAposConfirmar(c);
}

void TMDDatabase::CancelarTransacao(quint8 c)
{
    if (!TransacaoAberta(c))
        return;
    logBanco(QStringLiteral("CancelarTransacao"), c);
    // Flag and actions are cleared before the rollback, so they are gone even when it fails.
    m_trabalho[c] = false;
    m_aposConfirmar[c].clear();
    try {
        m_tr[c]->rollback();
    } catch (const FbError &e) {
        registrarErro(QStringLiteral("Erro ao cancelar a transação %1: %2").arg(c).arg(e.message()));
    }
}

void TMDDatabase::ConfirmarTransacaoPermanecerAberta(quint8 c)
{
    if (!TransacaoAberta(c))
        return;
    logBanco(QStringLiteral("ConfirmarTransacaoPermanecerAberta"), c);
    // The transaction goes on after this commit, so later statements run in it without a new
    // start. The flag is cleared because what was done so far is stored.
    m_tr[c]->commitRetaining();
    m_trabalho[c] = false;
    executarAposConfirmar(c);
}

// Call it after IniciarTransacao, which empties the list. An invalid number or an empty function
// is ignored.
void TMDDatabase::AposConfirmar(quint8 c, std::function<void()> Acao)
{
    if (componenteValido(c) && Acao)
        m_aposConfirmar[c].push_back(std::move(Acao));
}

void TMDDatabase::executarAposConfirmar(quint8 c)
{
    // Taken out first: an action may itself store work and commit again.
    std::vector<std::function<void()>> acoes;
    // After the swap the member list is empty, so an action that commits the same component does
    // not run this batch again, and one that queues a new action does not alter the list being
    // walked.
    acoes.swap(m_aposConfirmar[c]);
    for (const auto &a : acoes)
        a();
}

// The number is checked first, which keeps the array access in range; the commit and cancel
// methods rely on this for invalid numbers.
bool TMDDatabase::TransacaoAberta(quint8 c) const
{
    return componenteValido(c) && m_tr[c] && m_tr[c]->active();
}

bool TMDDatabase::TrabalhoAberto(quint8 c) const
{
    // The flag alone is not enough: it counts only while the transaction is still active.
    return TransacaoAberta(c) && m_trabalho[c];
}

void TMDDatabase::RegistrarTrabalho(quint8 c)
{
    if (componenteValido(c))
        m_trabalho[c] = true;
}

QList<quint8> TMDDatabase::CancelarTrabalhoAberto()
{
    QList<quint8> cancelados;
    // Components that only read are left open, as they have nothing to lose. The loop relies on
    // ibtPrincipal and ibtAuxiliar2 being the lowest and highest numbers.
    for (quint8 c = ibtPrincipal; c <= ibtAuxiliar2; ++c)
        if (TrabalhoAberto(c)) {
            CancelarTransacao(c);
            cancelados << c;
        }
    return cancelados;
}

bool TMDDatabase::TravaRegistro(const QString &sTabela, const QString &sSet, const QString &sWhere,
                                bool ExibirMsgRegBloqueado, quint8 ComponenteTransacao, const SqlParams &params)
{
    // Only the table name is checked. sSet and sWhere go into the statement as they stand, so they
    // must be fixed text with the values in params.
    bool ok = isPlainIdentifier(sTabela);
    if (ok) {
        const QString sql = QStringLiteral("UPDATE ") + sTabela + QStringLiteral(" SET ") + sSet
                          + QStringLiteral(" WHERE ") + sWhere;
        // Runs with Transacao 0, because a commit would release the lock at once.
        ok = ExecutarSQL(sql, 0, ComponenteTransacao, params) == rsOk;
    }
    if (!ok && ExibirMsgRegBloqueado)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Registro bloqueado."));
    return ok;
}

quint8 TMDDatabase::ExecutarScript(const QString &script)
{
    for (const QString &stmt : Schema::dividirComandos(script)) {
        // Nothing is committed here, so the statements before a failing one remain in the open
        // transaction. The code of the failing one is returned as it came.
        const quint8 rc = ExecutarSQL(stmt, 0, ibtPrincipal);
        if (rc != rsOk)
            return rc;
    }
    return rsOk;
}

QString TMDDatabase::FloatToStrSGBD(Currency Valor)
{
    return Valor.toString();
}

QTime TMDDatabase::HoraServidor()
{
    // RDB$DATABASE has a single row, so the query gives one value. If it fails, the workstation's
    // clock is used after the error has been handled.
    DataSetPtr ds;
    if (Consultar(QStringLiteral("SELECT CURRENT_TIME AS HORASERV FROM RDB$DATABASE"), ds, 1) != rsOk)
        return QTime::currentTime();
    return ds->FieldByName(QStringLiteral("HORASERV")).asTime();
}

QDateTime TMDDatabase::DataHoraServidor()
{
    DataSetPtr ds;
    if (Consultar(QStringLiteral("SELECT CURRENT_TIMESTAMP AS DATAHORASERV FROM RDB$DATABASE"), ds, 1) != rsOk)
        return QDateTime::currentDateTime();
    return ds->FieldByName(QStringLiteral("DATAHORASERV")).asDateTime();
}

// MAX over no rows is null and reads as 0, the same result as for a refused name or a failed
// query. Condicao follows an AND, so one containing OR needs its own parentheses to stay within
// the store.
int TMDDatabase::MaxCodigo(int Loja, const QString &Campo, const QString &Tabela, const QString &Condicao,
                           const SqlParams &params)
{
    if (!isPlainIdentifier(Campo) || !isPlainIdentifier(Tabela))
        return 0;
    QString sql = QStringLiteral("SELECT MAX(%1) AS MAXIMO FROM %2 WHERE LOJ_CODIGO = :LOJ_MAXCODIGO").arg(Campo, Tabela);
    if (!Condicao.trimmed().isEmpty())
        sql += QStringLiteral(" AND ") + Condicao;
    SqlParams p = params;
    // The parameter has a name of its own so that it does not clash with a LOJ the caller may use
    // in Condicao.
    p.emplace_back(QStringLiteral("LOJ_MAXCODIGO"), Loja);
    DataSetPtr ds;
    if (Consultar(sql, ds, 1, p) != rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("MAXIMO")).asInteger());
}

void TMDDatabase::PreencherCombo(QStringList &combo, QStringList &chaves, const QString &campoExibicao,
                                 const QString &tabela, const QString &where, const QString &ordem,
                                 const QString &campoChave, bool exibirChaves, const SqlParams &params)
{
    // Emptied first, so that a refused name or a failed query leaves both lists empty rather than
    // with old entries.
    combo.clear();
    chaves.clear();
    if (!isPlainIdentifier(campoExibicao) || !isPlainIdentifier(campoChave) || !isPlainIdentifier(tabela))
        return;
    QString sql = QStringLiteral("SELECT ") + campoExibicao;
    // When key and text are the same column it is selected once, and both reads below find it by
    // name.
    if (campoChave.compare(campoExibicao, Qt::CaseInsensitive) != 0)
        sql += QStringLiteral(", ") + campoChave;
    sql += QStringLiteral(" FROM ") + tabela;
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!ordem.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    DataSetPtr ds;
    if (Consultar(sql, ds, 1, params) != rsOk)
        return;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString chave = ds->FieldByName(campoChave).asString();
        const QString texto = ds->FieldByName(campoExibicao).asString();
        // Both lists grow together, so an index in one is the same row in the other. With key 3
        // and text Centro the entry is "3 - Centro" when keys are shown, else "Centro".
        chaves << chave;
        combo << (exibirChaves ? chave + QStringLiteral(" - ") + texto : texto);
    }
}

int TMDDatabase::RetornarChaveCombo(const QStringList &chaves, const QString &chave)
{
    // The index also fits the combo's texts. The match is exact, and an absent key gives -1.
    return int(chaves.indexOf(chave));
}
