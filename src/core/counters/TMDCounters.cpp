/*
 * Draws, sets and reads numbers kept as columns of one row per store (CONTROLE) or per store and
 * cash date (CONTROLEDATA). The public methods describe the row in a LinhaContador and hand it to
 * a shared routine, which checks connection and column before it composes SQL. Draws commit in
 * transactions of their own, so a number stays used even when the caller's work is undone.
 * Collisions with other terminals are tried again until iEsperaControleMs has passed; a draw that
 * fails gives -1 or an empty vector.
 */
#include "core/counters/TMDCounters.h"

#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

// The row a counter lives in: its table, the key condition and the key values.
struct LinhaContador
{
    // The texts go into the SQL as they are, so they must be fixed names. The parameter names in
    // chave and valoresChave must match those in params, because the same list serves the update,
    // the select and the insert.
    QString tabela;
    QString chave;   // "LOJ_CODIGO = :LOJ_CODIGO ..."
    QString colunasChave;
    QString valoresChave;
    SqlParams params;
};

namespace {

LinhaContador linhaControle(int loja)
{
    return {QStringLiteral("CONTROLE"), QStringLiteral("LOJ_CODIGO = :LOJ_CODIGO"), QStringLiteral("LOJ_CODIGO"),
            QStringLiteral(":LOJ_CODIGO"), {{QStringLiteral("LOJ_CODIGO"), loja}}};
}

LinhaContador linhaControleData(int loja, const QDate &data)
{
    return {QStringLiteral("CONTROLEDATA"), QStringLiteral("LOJ_CODIGO = :LOJ_CODIGO AND CAI_DATA = :CAI_DATA"),
            QStringLiteral("LOJ_CODIGO, CAI_DATA"), QStringLiteral(":LOJ_CODIGO, :CAI_DATA"),
            {{QStringLiteral("LOJ_CODIGO"), loja}, {QStringLiteral("CAI_DATA"), data}}};
}

} // namespace

TMDCounters::TMDCounters(TMDDatabase &banco) : m_bancoContadores(banco) {}

// Valor 0 draws the next number, a positive one raises the counter but never lowers it, and Forcar
// writes the value whatever is there. With the counter at 10, 0 gives 11, 15 gives 15, 7 leaves it
// alone and gives 10, and 7 with Forcar gives 7. A negative Valor only reads, even with Forcar.
int TMDCounters::GerarControle(int Loja, const QString &Campo, int Valor, bool Forcar)
{
    return sortear(linhaControle(Loja), Campo, Valor, Forcar);
}

int TMDCounters::GerarControleData(int LOJ_CODIGO, const QDate &CAI_DATA, const QString &Campo, int Controle,
                                   bool Sobrepor)
{
    // The date is part of the row's key and a draw inserts a missing row, so it must be valid
    // before any SQL runs.
    if (!CAI_DATA.isValid()) {
        registrarFalha(QStringLiteral("Erro na função GerarControleData: data do caixa inválida (%1)").arg(Campo));
        return -1;
    }
    return sortear(linhaControleData(LOJ_CODIGO, CAI_DATA), Campo, Controle, Sobrepor);
}

// The numbers come back in the order of Campos. They are raised together or not at all, so an
// empty result means that no counter moved.
std::vector<int> TMDCounters::GerarControlesData(int LOJ_CODIGO, const QDate &CAI_DATA, const QStringList &Campos)
{
    if (!CAI_DATA.isValid()) {
        registrarFalha(QStringLiteral("Erro na função GerarControlesData: data do caixa inválida (%1)")
                           .arg(Campos.join(QLatin1Char(','))));
        return {};
    }
    return sortearVarios(linhaControleData(LOJ_CODIGO, CAI_DATA), Campos);
}

int TMDCounters::ExibirControle(int Loja, const QString &Campo)
{
    return exibir(linhaControle(Loja), Campo);
}

int TMDCounters::ExibirControleData(int Loja, const QDate &CAI_DATA, const QString &Campo)
{
    return exibir(linhaControleData(Loja, CAI_DATA), Campo);
}

void TMDCounters::registrarFalha(const QString &texto)
{
    // The log hook may be unset; the text is then dropped.
    if (m_bancoContadores.aoGravarLogErro)
        m_bancoContadores.aoGravarLogErro(texto);
}

void TMDCounters::recusarColuna(const QString &tabela, const QString &campo)
{
    const QString texto = QStringLiteral("Contador inválido: a tabela %1 não tem a coluna \"%2\".").arg(tabela, campo);
    registrarFalha(texto);
    // Of the refusals here, only this one interrupts the operator with a message; the others just
    // go to the log.
    Untfuncoes::Mensagem(QStringLiteral("ERRO"), texto);
}

bool TMDCounters::colunaValida(const QString &tabela, const QString &campo)
{
    // A column name cannot be a bound parameter and ends up in the SQL text, so it must be a plain
    // identifier and an existing column.
    const QString coluna = campo.trimmed().toUpper();
    if (!isPlainIdentifier(coluna) || !m_bancoContadores.conectado())
        return false;
    // A known column is answered from memory; an unknown one costs a catalogue query at each call.
    if (m_colunasContadores.value(tabela).contains(coluna))
        return true;
    // Read the table's columns again: a script may have added one since the last look.
    try {
        FbAttachment *att = m_bancoContadores.ibdConexao();
        auto tr = att->startTransaction();
        // Firebird pads catalogue names with blanks and stores unquoted ones in upper case, hence
        // the TRIM here and the upper-case name in the comparison.
        DataSetPtr ds = att->query(*tr,
                                   QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS COLUNA FROM RDB$RELATION_FIELDS "
                                                  "WHERE RDB$RELATION_NAME = :TABELA"),
                                   {{QStringLiteral("TABELA"), tabela}});
        tr->commit();
        QSet<QString> colunas;
        for (ds->First(); !ds->Eof(); ds->Next())
            colunas.insert(ds->FieldByName(QStringLiteral("COLUNA")).asString());
        m_colunasContadores.insert(tabela, colunas);
        return colunas.contains(coluna);
    } catch (const FbError &e) {
        registrarFalha(QStringLiteral("Erro ao ler as colunas de %1: %2").arg(tabela, e.message()));
        return false;
    }
}

int TMDCounters::sortear(const LinhaContador &linha, const QString &campo, int valor, bool forcar)
{
    if (!m_bancoContadores.conectado()) {
        registrarFalha(QStringLiteral("Contador %1.%2 sem conexão com o banco de dados.").arg(linha.tabela, campo));
        return -1;
    }
    if (!colunaValida(linha.tabela, campo)) {
        recusarColuna(linha.tabela, campo);
        return -1;
    }
    if (valor < 0)
        return exibir(linha, campo); // a negative value only reads the counter

    // The check accepted the trimmed, upper-case name, so the SQL must use that same form.
    const QString c = campo.trimmed().toUpper();
    const bool incrementar = valor == 0 && !forcar;
    // Only the raising form adds a condition on the counter itself. A counter already at or above
    // the value then matches no row, just as a missing row does, and the select further down tells
    // the two apart.
    QString update = QStringLiteral("UPDATE %1 SET %2 = ").arg(linha.tabela, c);
    if (incrementar)
        update += QStringLiteral("COALESCE(%1, 0) + 1 WHERE %2").arg(c, linha.chave);
    else if (forcar)
        update += QStringLiteral(":VALOR WHERE %1").arg(linha.chave);
    else
        update += QStringLiteral(":VALOR WHERE %1 AND COALESCE(%2, 0) < :VALOR").arg(linha.chave, c);
    SqlParams paramsValor = linha.params;
    paramsValor.emplace_back(QStringLiteral("VALOR"), incrementar ? 1 : valor);
    // The increment has no :VALOR in its text and takes the key values alone; the insert always
    // has it and takes the longer list, with 1 as the first number of an increment.
    const SqlParams &params = incrementar ? linha.params : paramsValor;
    const QString select = QStringLiteral("SELECT %1 AS VALOR FROM %2 WHERE %3").arg(c, linha.tabela, linha.chave);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, :VALOR)")
                               .arg(linha.tabela, linha.colunasChave, c, linha.valoresChave);

    FbAttachment *att = m_bancoContadores.ibdConexao();
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        try {
            // A short transaction of its own, committed at once, so the row is held for as little
            // as possible and the caller's open work is never touched.
            // The update gives the new value back itself (NULL when no row was updated).
            auto tr = att->startTransaction();
            // Adding and reading in one statement keeps the numbers unique: the row stays locked
            // until the commit, so a second terminal cannot take the same old value.
            const SqlValue novo = att->query(*tr, update + QStringLiteral(" RETURNING %1 AS VALOR").arg(c), params)
                                      ->FieldByName(QStringLiteral("VALOR"));
            if (!novo.isNull()) {
                tr->commit();
                return incrementar ? int(novo.asInteger()) : valor;
            }
            DataSetPtr atual = att->query(*tr, select, linha.params);
            if (atual->IsEmpty()) { // first use of the row
                // Two terminals may both find the row missing. One insert goes through, the other
                // fails as a duplicate, which counts as busy below, and its next turn updates the
                // new row: one gets 1, the other 2.
                att->execute(*tr, insert, paramsValor);
                tr->commit();
                return incrementar ? 1 : valor;
            }
            // Nothing updated although the row is there: either the counter is already above the
            // value, or another terminal committed the row between the two statements (try again).
            const int corrente = int(atual->FieldByName(QStringLiteral("VALOR")).asInteger());
            // With the counter at 10 and Valor 7 the update matched nothing, and the caller gets
            // 10, the real position, instead of the 7 it asked for.
            if (!incrementar && !forcar && corrente >= valor) {
                tr->commit();
                return corrente;
            }
            // This path throws nothing, so it needs its own time limit besides the one in the
            // catch.
            if (relogio.elapsed() >= iEsperaControleMs) {
                registrarFalha(QStringLiteral("Erro ao gerar o controle %1.%2: a linha não pôde ser atualizada.")
                                   .arg(linha.tabela, c));
                return -1;
            }
        } catch (const FbError &e) {
            // Only a lock conflict or a duplicate key can clear up by waiting; another error ends
            // the draw at once.
            const bool ocupado = e.isLockConflict() || e.isUniqueViolation();
            if (!ocupado || relogio.elapsed() >= iEsperaControleMs) {
                registrarFalha(QStringLiteral("Erro ao gerar o controle %1.%2: %3").arg(linha.tabela, c, e.message()));
                return -1;
            }
        }
        // The pause of 5 to 29 ms is random, so that terminals that collided do not come back in
        // step. It stands outside the try block, where the transaction object has already gone out
        // of scope.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(25));
    }
}

// Several counters of one row raised together: one update, one commit, the row held as briefly as
// for one counter. Each is raised by one as GerarControle with Valor 0 would.
std::vector<int> TMDCounters::sortearVarios(const LinhaContador &linha, const QStringList &campos)
{
    if (campos.isEmpty())
        return {};
    if (!m_bancoContadores.conectado()) {
        registrarFalha(QStringLiteral("Contadores %1.%2 sem conexão com o banco de dados.")
                           .arg(linha.tabela, campos.join(QLatin1Char(','))));
        return {};
    }
    QStringList colunas, sets, retorno, uns;
    // The names are all checked before any SQL runs, so one bad column refuses the whole request.
    for (const QString &campo : campos) {
        if (!colunaValida(linha.tabela, campo)) {
            recusarColuna(linha.tabela, campo);
            return {};
        }
        const QString c = campo.trimmed().toUpper();
        colunas << c;
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + 1").arg(c);
        retorno << c;
        uns << QStringLiteral("1");
    }
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                               .arg(linha.tabela, sets.join(QStringLiteral(", ")), linha.chave,
                                    retorno.join(QStringLiteral(", ")));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
                               .arg(linha.tabela, linha.colunasChave, colunas.join(QStringLiteral(", ")),
                                    linha.valoresChave, uns.join(QStringLiteral(", ")));

    FbAttachment *att = m_bancoContadores.ibdConexao();
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        try {
            // A short transaction of its own, as for one counter.
            auto tr = att->startTransaction();
            const DataSetPtr novos = att->query(*tr, update, linha.params);
            // The first column can stand for the others: COALESCE leaves none of them null in an
            // updated row, so a null there means that no row was updated.
            if (!novos->IsEmpty() && !novos->FieldByName(colunas.first()).isNull()) {
                std::vector<int> valores;
                for (const QString &c : std::as_const(colunas))
                    valores.push_back(int(novos->FieldByName(c).asInteger()));
                tr->commit();
                return valores;
            }
            // First use of the row: every counter starts at one. Another terminal inserting it at
            // the same moment makes this fail as a duplicate, and the update is tried again.
            att->execute(*tr, insert, linha.params);
            tr->commit();
            // Mirrors the row just inserted, where each listed column got 1: three columns give 1,
            // 1, 1.
            return std::vector<int>(size_t(colunas.size()), 1);
        } catch (const FbError &e) {
            const bool ocupado = e.isLockConflict() || e.isUniqueViolation();
            if (!ocupado || relogio.elapsed() >= iEsperaControleMs) {
                registrarFalha(QStringLiteral("Erro ao gerar os controles %1.%2: %3")
                                   .arg(linha.tabela, colunas.join(QLatin1Char(',')), e.message()));
                return {};
            }
        }
        QThread::msleep(5 + QRandomGenerator::global()->bounded(25));
    }
}

// Reads through the principal component and reserves nothing: another terminal may draw the next
// number before the caller uses this one, so new codes must come from a draw. Failures give 0
// here, not -1, also when a negative Valor led here from a draw and the query fails.
int TMDCounters::exibir(const LinhaContador &linha, const QString &campo)
{
    if (!m_bancoContadores.conectado())
        return 0;
    if (!colunaValida(linha.tabela, campo)) {
        recusarColuna(linha.tabela, campo);
        return 0;
    }
    DataSetPtr ds;
    const QString sql = QStringLiteral("SELECT %1 AS VALOR FROM %2 WHERE %3")
                            .arg(campo.trimmed().toUpper(), linha.tabela, linha.chave);
    if (m_bancoContadores.Consultar(sql, ds, TMDDatabase::ibtPrincipal, linha.params) != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("VALOR")).asInteger());
}
