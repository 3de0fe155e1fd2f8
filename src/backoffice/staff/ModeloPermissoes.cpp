/*
 * Holds the permission levels of a user or profile as table rows, edited in memory and written on
 * request. Each row remembers the level it was loaded with and whether it is new, which is how
 * gravarUsuario finds the rows to insert, update or skip; gravarPerfil ignores both marks and
 * rewrites the whole set. Loading, importing and closing replace all rows inside a model reset,
 * while edits report only the level column. After a successful save the rows are marked as stored,
 * so the next save starts from there.
 */
#include "backoffice/staff/ModeloPermissoes.h"

#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"

#include <QSet>
#include <algorithm>

bool ModeloPermissoes::programas(TMDDatabase &db, QVector<Linha> &todos)
{
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT PRG_FORM, PRG_DESCRICAO FROM CADPROGRAMA ORDER BY PRG_DESCRICAO"), ds,
                     TMDDatabase::ibtPrincipal) != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não existem módulos cadastrados."));
        return false;
    }
    // These rows are made at level 0 and flagged as new: they stand for screens without a stored
    // permission until a loader decides which of them to keep.
    for (ds->First(); !ds->Eof(); ds->Next())
        todos.push_back({ds->FieldByName(QStringLiteral("PRG_FORM")).asString().trimmed(),
                         ds->FieldByName(QStringLiteral("PRG_DESCRICAO")).asString().trimmed(), 0, 0, true});
    return true;
}

bool ModeloPermissoes::carregarUsuario(TMDDatabase &db, int loja, const QString &usuario)
{
    beginResetModel();
    m_linhas.clear();
    m_aberto = false;
    QVector<Linha> todos;
    DataSetPtr ds;
    // Both queries must succeed for the grid to open; otherwise it stays empty and closed, and the
    // reset is still completed below. The left join keeps permissions whose screen is no longer in
    // CADPROGRAMA.
    if (programas(db, todos)
        && db.Consultar(QStringLiteral("SELECT P.PRG_FORM, PG.PRG_DESCRICAO, P.PER_TIPOACESSO FROM CADPERMISSAO P "
                                       "LEFT JOIN CADPROGRAMA PG ON P.PRG_FORM = PG.PRG_FORM "
                                       "WHERE P.LOJ_CODIGO = :LOJ AND P.USU_NOME = :USU ORDER BY P.PRG_FORM"),
                        ds, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"USU", usuario}}) == TMDDatabase::rsOk) {
        QSet<QString> tem;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int n = ds->FieldByName(QStringLiteral("PER_TIPOACESSO")).asString().trimmed().toInt();
            // The stored level goes into both the current and the original level, so an untouched
            // row is skipped on saving.
            Linha l{ds->FieldByName(QStringLiteral("PRG_FORM")).asString().trimmed(),
                    ds->FieldByName(QStringLiteral("PRG_DESCRICAO")).asString().trimmed(), n, n, false};
            tem.insert(l.form);
            m_linhas.push_back(l);
        }
        // Adds the screens for which the user has no row. With 10 screens and 7 stored permissions
        // that belong to them, 3 new rows at level 0 are added.
        for (const Linha &l : todos)
            if (!tem.contains(l.form))
                m_linhas.push_back(l);
        m_aberto = true;
        ordenar();
    }
    endResetModel();
    return m_aberto;
}

bool ModeloPermissoes::carregarPerfil(TMDDatabase &db, int loja, int perfil, bool *semLinhas)
{
    beginResetModel();
    m_linhas.clear();
    m_aberto = false;
    QVector<Linha> todos;
    if (programas(db, todos)) {
        for (const RegrasUsuarios::Nivel &n : RegrasUsuarios::NiveisPerfil(db, loja, perfil))
            m_linhas.push_back({n.form, n.descricao, n.nivel, n.nivel, false});
        // Must be read before the fallback below fills the list, or it would always report that
        // rows were found. It isn't written when the list of screens can't be loaded.
        if (semLinhas)
            *semLinhas = m_linhas.isEmpty();
        if (m_linhas.isEmpty())
            m_linhas = todos;
        m_aberto = true;
        ordenar();
    }
    endResetModel();
    return m_aberto;
}

void ModeloPermissoes::importar(const QVector<RegrasUsuarios::Nivel> &niveis)
{
    beginResetModel();
    m_linhas.clear();
    // Marked as new with an original level of -1, which is outside the valid range, so imported
    // rows count as unsaved whatever their level.
    for (const RegrasUsuarios::Nivel &n : niveis)
        m_linhas.push_back({n.form, n.descricao, n.nivel, -1, true});
    m_aberto = true;
    ordenar();
    endResetModel();
}

void ModeloPermissoes::fechar()
{
    beginResetModel();
    m_linhas.clear();
    m_aberto = false;
    endResetModel();
}

void ModeloPermissoes::ordenar()
{
    // The sort is stable, so rows with equal descriptions keep the order in which they were added.
    // Names are compared by the rules of the locale, which matters for accented letters.
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [](const Linha &a, const Linha &b) { return a.descricao.localeAwareCompare(b.descricao) < 0; });
}

void ModeloPermissoes::definirTodos(int nivel)
{
    // A level out of range is clamped here, 5 to 2 and -1 to 0, whereas definirNivel refuses it.
    for (Linha &l : m_linhas)
        l.nivel = qBound(0, nivel, 2);
    // An empty grid has no last row to name, so nothing is emitted for it.
    if (!m_linhas.isEmpty())
        emit dataChanged(index(0, 1), index(int(m_linhas.size()) - 1, 1));
}

bool ModeloPermissoes::definirNivel(int linha, int nivel)
{
    if (linha < 0 || linha >= m_linhas.size() || nivel < 0 || nivel > 2)
        return false;
    m_linhas[linha].nivel = nivel;
    emit dataChanged(index(linha, 1), index(linha, 1));
    return true;
}

int ModeloPermissoes::linhaDoForm(const QString &form) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].form.compare(form, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVector<RegrasUsuarios::Nivel> ModeloPermissoes::niveis() const
{
    QVector<RegrasUsuarios::Nivel> out;
    for (const Linha &l : m_linhas)
        out.push_back({l.form, l.descricao, l.nivel});
    return out;
}

bool ModeloPermissoes::gravarUsuario(TMDDatabase &db, int loja, const QString &usuario)
{
    for (Linha &l : m_linhas) {
        // New rows are written even at level 0; stored rows only if their level differs from the
        // one loaded.
        if (!l.nova && l.nivel == l.original)
            continue;
        const QString sql = l.nova
            ? QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                             "VALUES (:LOJ, :USU, :FORM, :NIVEL)")
            : QStringLiteral("UPDATE CADPERMISSAO SET PER_TIPOACESSO = :NIVEL "
                             "WHERE LOJ_CODIGO = :LOJ AND USU_NOME = :USU AND PRG_FORM = :FORM");
        if (db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal,
                           {{"LOJ", loja}, {"USU", usuario}, {"FORM", l.form}, {"NIVEL", QString::number(l.nivel)}})
            != TMDDatabase::rsOk)
            return false;
    }
    // Reached only when all statements succeeded. After a failure the marks stay as they were, so
    // once the caller has rolled back, another save repeats the same statements.
    marcarGravadas();
    return true;
}

void ModeloPermissoes::marcarGravadas()
{
    for (Linha &l : m_linhas) {
        l.nova = false;
        l.original = l.nivel;
    }
}

bool ModeloPermissoes::gravarPerfil(TMDDatabase &db, int loja, int perfil)
{
    // Deleting first means that screens missing from the grid lose their row and the inserts meet
    // no earlier ones. It relies on the caller's transaction: a failed insert returns with the old
    // rows already deleted.
    if (db.ExecutarSQL(QStringLiteral("DELETE FROM CADPERFILPERMISSAO WHERE LOJ_CODIGO = :LOJ AND PER_CODIGO = :PER"), 0,
                       TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PER", perfil}}) != TMDDatabase::rsOk)
        return false;
    for (const Linha &l : m_linhas)
        if (db.ExecutarSQL(QStringLiteral("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) "
                                          "VALUES (:LOJ, :PER, :FORM, :NIVEL)"),
                           0, TMDDatabase::ibtPrincipal,
                           {{"LOJ", loja}, {"PER", perfil}, {"FORM", l.form}, {"NIVEL", QString::number(l.nivel)}})
            != TMDDatabase::rsOk)
            return false;
    marcarGravadas();
    return true;
}

QVariant ModeloPermissoes::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas[i.row()];
    // A row without a description shows its form name, so it can still be recognised. The edit
    // role below gives the plain number instead of the text of the level.
    if (role == Qt::DisplayRole)
        return i.column() == 0 ? QVariant(l.descricao.isEmpty() ? l.form : l.descricao)
                               : QVariant(RegrasUsuarios::TextoNivel(l.nivel));
    if (role == Qt::EditRole && i.column() == 1)
        return l.nivel;
    return {};
}

bool ModeloPermissoes::setData(const QModelIndex &i, const QVariant &v, int role)
{
    if (role != Qt::EditRole || i.column() != 1)
        return false;
    bool ok = false;
    // Only the first character counts, so a text that starts with "2" gives level 2. Empty text or
    // a letter fails the conversion and leaves the row unchanged, and definirNivel refuses digits
    // above 2.
    const int n = v.toString().trimmed().left(1).toInt(&ok);
    return ok && definirNivel(i.row(), n);
}

Qt::ItemFlags ModeloPermissoes::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloPermissoes::headerData(int s, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return s == 0 ? QStringLiteral("Módulos do Sistema") : QStringLiteral("Tipo de Acesso");
}
