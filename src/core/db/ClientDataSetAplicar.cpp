// Loading from the database and writing the pending changes back.
#include "core/db/ClientDataSet.h"

#include "core/db/TMDDatabase.h"

#include <algorithm>

namespace {
const QString RegistroNaoEncontrado =
    QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
const QString SavePoint = QStringLiteral("CDS_APPLYUPDATES");

// Table and field names are joined into the SQL text, where a bound parameter cannot stand for
// them, so the setters check them here before storing them.
void exigirIdentificador(const QString &nome)
{
    if (!isPlainIdentifier(nome))
        throw ClientDataSetError(QStringLiteral("Nome inválido: '%1'.").arg(nome).toStdString());
}

bool contem(const QStringList &lista, const QString &nome)
{
    return lista.contains(nome, Qt::CaseInsensitive);
}

// Drops the rows the test picks, settles the others and answers where the current row now is
// (-1 when it was dropped).
template <class Registros, class Descartar, class Acertar>
int descartarEAcertar(Registros &registros, int atual, Descartar descartar, Acertar acertar)
{
    // Dropping rows shifts the indexes, so the current row is followed by its id. With ids 10, 11,
    // 12 and atual = 2, dropping 11 leaves id 12 at index 1, which is the answer.
    const qint64 id = atual >= 0 ? registros[size_t(atual)].id : -1;
    // Must run before acertar: the callers' tests read the status that acertar resets.
    std::erase_if(registros, descartar);
    int novo = -1;
    for (size_t i = 0; i < registros.size(); ++i) {
        acertar(registros[i]);
        if (registros[i].id == id)
            novo = int(i);
    }
    return novo;
}
} // namespace

bool ClientDataSet::Abrir(TMDDatabase &db, const QString &sql, quint8 componente, const SqlParams &params)
{
    DataSetPtr ds;
    // A failed query, a null result and an inactive one all end the same way: the dataset is
    // closed and the answer is false.
    if (db.Consultar(sql, ds, componente, params) != TMDDatabase::rsOk || !ds || !ds->Active()) {
        Close();
        return false;
    }
    Abrir(*ds);
    return true;
}

void ClientDataSet::setTabela(const QString &tabela, const QStringList &chaves)
{
    // All names are checked before any member changes, so a refused name leaves the previous table
    // and keys in place.
    exigirIdentificador(tabela);
    for (const QString &k : chaves)
        exigirIdentificador(k);
    // The catalogue's column list belongs to one table. A change of case alone keeps it, because
    // the lookup uses the upper-case name anyway.
    if (tabela.compare(m_tabela, Qt::CaseInsensitive) != 0)
        m_colunasTabela.clear();
    m_tabela = tabela;
    m_chaves = chaves;
    m_colunasValidas = false;
}

void ClientDataSet::setCamposGravados(const QStringList &campos)
{
    for (const QString &c : campos)
        exigirIdentificador(c);
    m_gravados = campos;
    m_colunasValidas = false;
}

void ClientDataSet::setCamposSomenteLeitura(const QStringList &campos)
{
    // These names are only compared with field names and never reach the SQL text, so they are not
    // checked as identifiers.
    m_somenteLeitura = campos;
    m_colunasValidas = false;
}

// Answers the positions in m_campos that INSERT and UPDATE may write. An explicit m_gravados list
// takes precedence; without one the table's stored columns are read from the catalogue.
std::vector<int> ClientDataSet::colunasEscritas(TMDDatabase &db, quint8 componente)
{
    // Worked out once for a set of fields: a sale's sets are made again with the same fields for
    // every sale, and an apply runs for every item launched.
    const auto mesmosCampos = [&] {
        // The cached result holds positions, so it is valid only while the same names, with the
        // same calculated flags, stand in the same order.
        if (m_colunasDe.size() != m_campos.size())
            return false;
        for (size_t i = 0; i < m_campos.size(); ++i)
            if (m_colunasDe[i].second != bool(m_calculos[i]) || m_colunasDe[i].first != m_campos[i].name)
                return false;
        return true;
    };
    if (m_colunasValidas && mesmosCampos())
        return m_colunasEscritas;
    // The catalogue is read once and kept until setTabela changes the table. TRIM removes the
    // padding of the fixed-length system column, and toUpper matches the way Firebird stores
    // unquoted names.
    if (m_gravados.isEmpty() && m_colunasTabela.isEmpty()) {
        // Stored columns only: computed ones cannot be written.
        const DataSetPtr ds = db.ibdConexao()->query(
            db.TransacaoComponente(componente),
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$COMPUTED_BLR IS NULL"),
            {{QStringLiteral("TABELA"), m_tabela.toUpper()}});
        for (ds->First(); !ds->Eof(); ds->Next())
            m_colunasTabela << ds->FieldByName(QStringLiteral("NOME")).asString();
        // Thrown as FbError so that ApplyUpdates catches it and counts it like any other database
        // error.
        if (m_colunasTabela.isEmpty())
            throw FbError({}, 0, QStringLiteral("Tabela '%1' não encontrada.").arg(m_tabela));
    }
    const QStringList &base = m_gravados.isEmpty() ? m_colunasTabela : m_gravados;
    std::vector<int> colunas;
    for (int i = 0; i < FieldCount(); ++i) {
        const QString &nome = m_campos[size_t(i)].name;
        if (m_calculos[size_t(i)] || contem(m_somenteLeitura, nome) || !contem(base, nome)
            || !isPlainIdentifier(nome))
            continue;
        // Extra fields are left out even when their name matches a column of the table.
        const bool extra = std::any_of(m_extras.begin(), m_extras.end(), [&](const CampoExtra &e) {
            return e.def.name.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (!extra)
            colunas.push_back(i);
    }
    m_colunasDe.clear();
    for (size_t i = 0; i < m_campos.size(); ++i)
        m_colunasDe.emplace_back(m_campos[i].name, bool(m_calculos[i]));
    m_colunasEscritas = colunas;
    m_colunasValidas = true;
    return colunas;
}

// Builds text such as "ID=5; ITEM=2" for error messages. The original values are preferred because
// they identify the row in the database even after its key was edited; an inserted row has no
// originals and shows its current values.
QString ClientDataSet::descreverChave(const Registro &r) const
{
    const Row &l = r.originais.empty() ? r.valores : r.originais;
    QStringList partes;
    for (const QString &k : m_chaves) {
        const int i = fieldIndex(k);
        if (i >= 0)
            partes << k + QLatin1Char('=') + l[size_t(i)].asString();
    }
    return partes.join(QStringLiteral("; "));
}

// Returns the number of errors. Bad setup throws, while database failures are counted and
// recorded. The result is all or nothing: one error undoes every statement of this call, and the
// rows keep their status and originals, so the call can be repeated. No commit is issued here.
int ClientDataSet::ApplyUpdates(TMDDatabase &db, quint8 componente, int maxErrors, bool mesclar)
{
    if (!Active())
        return 0;
    // Posts an open edit first, so that its changes are counted and written too.
    checkBrowseMode();
    m_errosAplicacao.clear();
    for (Registro &r : m_registros)
        r.erro.clear();
    if (ChangeCount() == 0)
        return 0;
    if (componente < 1 || componente > 6)
        throw ClientDataSetError("Parâmetro Inválido: ComponenteTransacao, ApplyUpdates.");
    if (m_tabela.isEmpty())
        throw ClientDataSetError("ApplyUpdates: tabela de gravação não definida.");
    if (m_chaves.isEmpty())
        throw ClientDataSetError("ApplyUpdates: campos-chave não definidos.");
    // Keys become field positions once, before the transaction is touched, because where() needs
    // them for every row.
    std::vector<int> chaves;
    for (const QString &k : m_chaves)
        chaves.push_back(requireField(k));
    FbAttachment *att = db.ibdConexao();
    if (!att)
        throw ClientDataSetError("Sem conexão com o banco de dados.");

    int erros = 0;
    // r is null when the failure belongs to no row, as with the savepoint commands; the message
    // then has an empty key.
    auto registrar = [&](Registro *r, const QString &mensagem, const QString &sql) {
        ++erros;
        if (r)
            r->erro = mensagem;
        m_errosAplicacao << QStringLiteral("%1 (%2): %3").arg(m_tabela, r ? descreverChave(*r) : QString(), mensagem);
        if (db.aoGravarLogErro)
            db.aoGravarLogErro(QStringLiteral("Erro ao executar a função ApplyUpdates. Msg: %1 Intrução SQL: %2")
                                   .arg(mensagem, sql));
    };
    // A negative maxErrors means no limit. With 0 the first error stops further statements (1 >
    // 0); with 2 the third one does.
    auto limiteExcedido = [&]() { return maxErrors >= 0 && erros > maxErrors; };

    FbTransaction *tr = nullptr;
    std::vector<int> colunas;
    try {
        tr = &db.TransacaoComponente(componente);
        // Runs before the savepoint exists, so a failure here can return without anything to roll
        // back or release.
        colunas = colunasEscritas(db, componente);
        // The savepoint limits a rollback to this call's statements; earlier work in the same
        // transaction survives.
        att->execute(*tr, QStringLiteral("SAVEPOINT ") + SavePoint);
    } catch (const FbError &e) {
        registrar(nullptr, e.message(), QString());
        return erros;
    }

    // Each statement is written with "?" and its values bound in order: no names to look up for
    // every value of every row. The error log shows it with the names :C0.. for the values and
    // :K0.. for the key, as written before.
    auto where = [&](const Row &orig, BoundSql &b) {
        // Must be called after the SET values are pushed, because values are bound in the order of
        // the "?" marks. Using the original key lets an UPDATE that changes the key still find its
        // row.
        b.sql += QStringLiteral(" WHERE ");
        for (size_t k = 0; k < chaves.size(); ++k) {
            if (k > 0)
                b.sql += QStringLiteral(" AND ");
            b.sql += m_campos[size_t(chaves[k])].name;
            b.sql += QStringLiteral(" = ?");
            b.values.push_back(orig[size_t(chaves[k])]);
        }
    };
    auto comNomes = [&](const BoundSql &b, size_t valores) {
        QString texto;
        size_t n = 0;
        for (const QChar ch : b.sql) {
            if (ch != QLatin1Char('?')) {
                texto += ch;
                continue;
            }
            // The first valores marks are column values and the rest are keys. In an UPDATE with
            // two changed columns and one key, the marks become :C0, :C1 and :K0; in a DELETE,
            // where valores is 0, they start at :K0.
            texto += n < valores ? QStringLiteral(":C%1").arg(n) : QStringLiteral(":K%1").arg(n - valores);
            ++n;
        }
        return texto;
    };

    // Deletes first, then edits, then inserts: a key freed by one is free for the next.
    for (UpdateStatus fase : {UpdateStatus::Deleted, UpdateStatus::Modified, UpdateStatus::Inserted}) {
        for (Registro &r : m_registros) {
            if (r.status != fase || limiteExcedido())
                continue;
            BoundSql b;
            size_t valores = 0;
            if (fase == UpdateStatus::Deleted) {
                b.sql = QStringLiteral("DELETE FROM ") + m_tabela;
                where(r.originais, b);
            } else if (fase == UpdateStatus::Modified) {
                b.sql = QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET ");
                // Only columns that differ from the original are set, so another user's change to
                // a different column of the same row is not overwritten.
                for (int c : colunas)
                    if (!(r.valores[size_t(c)] == r.originais[size_t(c)])) {
                        if (valores > 0)
                            b.sql += QStringLiteral(", ");
                        b.sql += m_campos[size_t(c)].name;
                        b.sql += QStringLiteral(" = ?");
                        b.values.push_back(r.valores[size_t(c)]);
                        ++valores;
                    }
                if (valores == 0)
                    continue; // only in-memory fields changed
                where(r.originais, b);
            } else {
                // A rough size per column that only spares reallocations; the text may grow past
                // it.
                b.sql.reserve(32 + m_tabela.size() + qsizetype(colunas.size()) * 24);
                b.sql += QStringLiteral("INSERT INTO ");
                b.sql += m_tabela;
                b.sql += QStringLiteral(" (");
                // Null columns are left out of the statement, which lets the table's own defaults
                // apply to them.
                for (int c : colunas)
                    if (!r.valores[size_t(c)].isNull()) {
                        if (valores > 0)
                            b.sql += QStringLiteral(", ");
                        b.sql += m_campos[size_t(c)].name;
                        b.values.push_back(r.valores[size_t(c)]);
                        ++valores;
                    }
                b.sql += QStringLiteral(") VALUES (");
                for (size_t i = 0; i < valores; ++i)
                    b.sql += i > 0 ? QStringLiteral(", ?") : QStringLiteral("?");
                b.sql += QLatin1Char(')');
            }
            try {
                // An UPDATE or DELETE that touches no row means its original key no longer
                // matches. It counts as an error, so the whole apply is undone.
                const qint64 n = att->execute(*tr, b);
                if (n == 0 && fase != UpdateStatus::Inserted)
                    registrar(&r, RegistroNaoEncontrado, comNomes(b, valores));
            } catch (const FbError &e) {
                registrar(&r, e.message(), comNomes(b, valores));
            }
        }
    }

    try {
        // Rolling back to a savepoint leaves the savepoint itself in place, so the release follows
        // in both cases.
        if (erros > 0)
            att->execute(*tr, QStringLiteral("ROLLBACK TO SAVEPOINT ") + SavePoint);
        att->execute(*tr, QStringLiteral("RELEASE SAVEPOINT ") + SavePoint);
    } catch (const FbError &e) {
        // A failure here raises erros, which keeps the block below from registering the work or
        // merging the rows.
        registrar(nullptr, e.message(), QString());
    }
    if (erros == 0) {
        db.RegistrarTrabalho(componente);
        // With mesclar false the rows stay pending until MergeChangeLog is called; another
        // ApplyUpdates before that would send them again.
        if (mesclar)
            MergeChangeLog();
    }
    return erros;
}

int ClientDataSet::ChangeCount() const
{
    // Deleted rows count too: they remain in m_registros until a merge removes them or a cancel
    // restores them.
    return int(std::count_if(m_registros.begin(), m_registros.end(),
                             [](const Registro &r) { return r.status != UpdateStatus::Unmodified; }));
}

void ClientDataSet::MergeChangeLog()
{
    checkBrowseMode();
    // Without deleted rows no row leaves and none moves: the view stays as it is.
    if (std::none_of(m_registros.begin(), m_registros.end(), [](const Registro &r) { return r.status == UpdateStatus::Deleted; })) {
        for (Registro &r : m_registros) {
            r.status = UpdateStatus::Unmodified;
            r.originais.clear();
            r.erro.clear();
        }
        return;
    }
    // A pending rebuild may move m_atual, so it has to finish before the current row is followed
    // through the removal.
    garantirVisao();
    m_atual = descartarEAcertar(
        m_registros, m_atual, [](const Registro &r) { return r.status == UpdateStatus::Deleted; },
        [](Registro &r) {
            r.status = UpdateStatus::Unmodified;
            r.originais.clear();
            r.erro.clear();
        });
    // m_visao holds indexes into m_registros, and these have shifted.
    sujarVisao();
}

void ClientDataSet::CancelUpdates()
{
    // The open edit is abandoned rather than posted, unlike in MergeChangeLog.
    Cancel();
    garantirVisao();
    m_atual = descartarEAcertar(
        m_registros, m_atual, [](const Registro &r) { return r.status == UpdateStatus::Inserted; },
        [](Registro &r) {
            // Modified and deleted rows both hold their values as read in originais. Deleted ones
            // become eligible for the view again once their status is reset.
            if (r.status == UpdateStatus::Modified || r.status == UpdateStatus::Deleted)
                r.valores = std::move(r.originais);
            r.originais.clear();
            r.status = UpdateStatus::Unmodified;
            r.erro.clear();
        });
    sujarVisao();
    // The current row was an inserted one and is gone, or there was none, so the cursor goes to
    // the first visible row.
    if (m_atual < 0)
        First();
}
