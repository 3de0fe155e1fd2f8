#include "core/db/TMDDatabase.h"

#include "core/Untfuncoes_dialog.h"
#include "core/db/Schema.h"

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
    fecharConexao();
    m_conexao = FbAttachment::attach(params);
    m_params = params;
}

void TMDDatabase::fecharConexao()
{
    for (auto &t : m_tr)
        t.reset(); // rolls back what is still open
    m_conexao.reset();
}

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

quint8 TMDDatabase::TratarErro(const FbError &e, const QString &funcao, const QString &sql)
{
    if (e.isUniqueViolation())
        return rsChaveDuplicada;
    if (!e.isLockConflict()) {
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
    Obj->setOpener([this, sSQL, params, ComponenteTransacao](DataSet &ds) {
        m_conexao->fetchInto(ds, transacao(ComponenteTransacao), sSQL, params);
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
        Obj->Open();
        return rsOk;
    } catch (const FbError &e) {
        Obj->Close();
        return TratarErro(e, QStringLiteral("Consultar"), sSQL);
    }
}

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
    try {
        if (Transacao == 1 || Transacao == 3)
            IniciarTransacao(ComponenteTransacao);
        m_conexao->execute(transacao(ComponenteTransacao), sSQL, params);
        if (Transacao == 2 || Transacao == 3)
            ConfirmarTransacao(ComponenteTransacao);
        return rsOk;
    } catch (const FbError &e) {
        return TratarErro(e, QStringLiteral("ExecutarSQL"), sSQL);
    }
}

void TMDDatabase::IniciarTransacao(quint8 c)
{
    if (!componenteValido(c))
        return;
    logBanco(QStringLiteral("IniciarTransacao"), c);
    if (m_tr[c] && m_tr[c]->active()) {
        try {
            m_tr[c]->rollback();
        } catch (const FbError &) {
        }
    }
    m_tr[c].reset();
    transacao(c);
}

void TMDDatabase::ConfirmarTransacao(quint8 c)
{
    if (!TransacaoAberta(c))
        return;
    logBanco(QStringLiteral("ConfirmarTransacao"), c);
    m_tr[c]->commit();
}

void TMDDatabase::CancelarTransacao(quint8 c)
{
    if (!TransacaoAberta(c))
        return;
    logBanco(QStringLiteral("CancelarTransacao"), c);
    try {
        m_tr[c]->rollback();
    } catch (const FbError &e) {
        if (aoGravarLogErro)
            aoGravarLogErro(QStringLiteral("Erro ao cancelar a transação %1: %2").arg(c).arg(e.message()));
    }
}

void TMDDatabase::ConfirmarTransacaoPermanecerAberta(quint8 c)
{
    if (!TransacaoAberta(c))
        return;
    logBanco(QStringLiteral("ConfirmarTransacaoPermanecerAberta"), c);
    m_tr[c]->commitRetaining();
}

bool TMDDatabase::TransacaoAberta(quint8 c) const
{
    return componenteValido(c) && m_tr[c] && m_tr[c]->active();
}

bool TMDDatabase::TravaRegistro(const QString &sTabela, const QString &sSet, const QString &sWhere,
                                bool ExibirMsgRegBloqueado, quint8 ComponenteTransacao, const SqlParams &params)
{
    bool ok = isPlainIdentifier(sTabela);
    if (ok) {
        const QString sql = QStringLiteral("UPDATE ") + sTabela + QStringLiteral(" SET ") + sSet
                          + QStringLiteral(" WHERE ") + sWhere;
        ok = ExecutarSQL(sql, 0, ComponenteTransacao, params) == rsOk;
    }
    if (!ok && ExibirMsgRegBloqueado)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Registro bloqueado."));
    return ok;
}

quint8 TMDDatabase::ExecutarScript(const QString &script)
{
    for (const QString &stmt : Schema::dividirComandos(script)) {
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

int TMDDatabase::MaxCodigo(int Loja, const QString &Campo, const QString &Tabela, const QString &Condicao,
                           const SqlParams &params)
{
    if (!isPlainIdentifier(Campo) || !isPlainIdentifier(Tabela))
        return 0;
    QString sql = QStringLiteral("SELECT MAX(%1) AS MAXIMO FROM %2 WHERE LOJ_CODIGO = :LOJ_MAXCODIGO").arg(Campo, Tabela);
    if (!Condicao.trimmed().isEmpty())
        sql += QStringLiteral(" AND ") + Condicao;
    SqlParams p = params;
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
    combo.clear();
    chaves.clear();
    if (!isPlainIdentifier(campoExibicao) || !isPlainIdentifier(campoChave) || !isPlainIdentifier(tabela))
        return;
    QString sql = QStringLiteral("SELECT ") + campoExibicao;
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
        chaves << chave;
        combo << (exibirChaves ? chave + QStringLiteral(" - ") + texto : texto);
    }
}

int TMDDatabase::RetornarChaveCombo(const QStringList &chaves, const QString &chave)
{
    return int(chaves.indexOf(chave));
}
