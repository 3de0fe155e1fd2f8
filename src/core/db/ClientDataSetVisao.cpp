// Visible rows: filter, index order, navigation and the finders.
#include "core/db/ClientDataSet.h"

#include "core/db/ClientDataSetValores.h"

#include <algorithm>

using CdsValores::falha;

// ---------------------------------------------------------------- view and navigation

bool ClientDataSet::filtroAtivo() const
{
    // Switching the filter on has no effect until there is a condition or a callback.
    return m_filtrado && (!m_condicoes.empty() || m_filtro);
}

bool ClientDataSet::visivel(const Registro &r) const
{
    // Deleted rows stay hidden even with the filter off, though they are still stored for
    // ApplyUpdates.
    if (r.status == UpdateStatus::Deleted)
        return false;
    if (!filtroAtivo())
        return true;
    // A condition whose field is not yet resolved (campo below 0) is passed over. The callback
    // runs only for rows that meet the others.
    for (const Condicao &c : m_condicoes)
        if (c.campo >= 0 && !CdsValores::atende(valorDe(r.valores, c.campo), int(c.op), c.valor))
            return false;
    if (!m_filtro)
        return true;
    // The callback receives the dataset, not the row, so m_avaliando marks the row being judged.
    // The destructor puts the previous pointer back even if the callback throws.
    const Row *antes = m_avaliando;
    m_avaliando = &r.valores;
    struct Restaura { const Row *&p; const Row *v; ~Restaura() { p = v; } } restaura{m_avaliando, antes};
    return m_filtro(*this);
}

void ClientDataSet::sujarVisao()
{
    // Only marks the view; the next garantirVisao rebuilds it, so several changes in a row cost
    // one rebuild.
    m_visaoSuja = true;
}

void ClientDataSet::garantirVisao() const
{
    if (!m_visaoSuja)
        return;
    // Cleared before the rows are tested, so a filter callback that calls RecordCount() or Eof()
    // does not start the rebuild again.
    m_visaoSuja = false;
    const int posAnterior = m_posVisao;
    m_visao.clear();
    m_visao.reserve(m_registros.size());
    for (size_t i = 0; i < m_registros.size(); ++i)
        if (visivel(m_registros[i]))
            m_visao.push_back(int(i));
    // The stable sort keeps rows with equal keys in their stored order.
    if (!m_indice.empty())
        std::stable_sort(m_visao.begin(), m_visao.end(), [this](int a, int b) {
            return compararLinhas(m_registros[size_t(a)].valores, m_registros[size_t(b)].valores) < 0;
        });
    const int n = int(m_visao.size());
    if (m_atual >= 0) {
        // m_atual indexes m_registros and m_posVisao indexes m_visao. When the current row is
        // still visible only its position changes, and the Bof and Eof flags stay as they were.
        const auto it = std::find(m_visao.begin(), m_visao.end(), m_atual);
        if (it != m_visao.end()) {
            m_posVisao = int(it - m_visao.begin());
            return;
        }
    }
    // The current row left the view: the row now at its place, or the last one.
    if (n == 0) {
        m_atual = m_posVisao = -1;
        m_eof = m_bof = true;
        return;
    }
    m_bof = false;
    // With five rows and the one at position 2 leaving, position 2 now holds the following row and
    // Eof is false. If the one at position 4 leaves, 4 >= 4 sets Eof and the cursor rests on
    // position 3.
    m_eof = posAnterior >= n;
    m_posVisao = std::clamp(posAnterior, 0, n - 1);
    m_atual = m_visao[size_t(m_posVisao)];
}

// Expects an up-to-date view and a position inside it. It clears both flags, so First and Last set
// theirs afterwards.
void ClientDataSet::irPara(int posVisao)
{
    m_posVisao = posVisao;
    m_atual = m_visao[size_t(posVisao)];
    m_eof = m_bof = false;
}

void ClientDataSet::checkBrowseMode()
{
    // Posting can change which rows are visible or their order, so callers run this before
    // garantirVisao.
    if (m_estado == Estado::Edit || m_estado == Estado::Insert)
        Post();
}

void ClientDataSet::First()
{
    checkBrowseMode();
    garantirVisao();
    if (m_visao.empty()) {
        m_atual = m_posVisao = -1;
        m_eof = m_bof = true;
        return;
    }
    irPara(0);
    m_bof = true;
}

void ClientDataSet::Last()
{
    checkBrowseMode();
    garantirVisao();
    if (m_visao.empty()) {
        m_atual = m_posVisao = -1;
        m_eof = m_bof = true;
        return;
    }
    irPara(int(m_visao.size()) - 1);
    m_eof = true;
}

void ClientDataSet::Next()
{
    checkBrowseMode();
    garantirVisao();
    // Eof comes from trying to step past the last row, not from reaching it; the cursor stays on
    // that row.
    if (m_posVisao < 0 || m_posVisao >= int(m_visao.size()) - 1) {
        m_eof = true;
        return;
    }
    irPara(m_posVisao + 1);
}

void ClientDataSet::Prior()
{
    checkBrowseMode();
    garantirVisao();
    if (m_posVisao <= 0) {
        m_bof = true;
        return;
    }
    irPara(m_posVisao - 1);
}

bool ClientDataSet::Eof() const
{
    // A pending rebuild can change the flag, so it must be done before the flag is read.
    garantirVisao();
    return m_eof;
}

bool ClientDataSet::Bof() const
{
    garantirVisao();
    return m_bof;
}

int ClientDataSet::RecNo() const
{
    garantirVisao();
    // Counts from 1; without a current row m_posVisao is -1 and the answer is 0.
    return m_posVisao + 1;
}

void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    garantirVisao();
    // A number out of range is ignored and the cursor stays.
    if (recNo >= 1 && recNo <= int(m_visao.size()))
        irPara(recNo - 1);
}

int ClientDataSet::RecordCount() const
{
    garantirVisao();
    return int(m_visao.size());
}

qint64 ClientDataSet::Bookmark() const
{
    garantirVisao();
    // The row's id is used because, unlike its position, it survives sorting, filtering and the
    // removal of other rows.
    return m_atual >= 0 ? m_registros[size_t(m_atual)].id : -1;
}

bool ClientDataSet::GotoBookmark(qint64 bookmark)
{
    checkBrowseMode();
    garantirVisao();
    // Only visible rows are searched, so a bookmark on a row the filter hides answers false and
    // leaves the cursor alone.
    for (size_t p = 0; p < m_visao.size(); ++p)
        if (m_registros[size_t(m_visao[p])].id == bookmark) {
            irPara(int(p));
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- filter and index

void ClientDataSet::setFilter(const QString &texto)
{
    // Parsed and resolved in a local list, so an invalid text or field leaves the previous filter
    // working.
    std::vector<Condicao> conds = interpretarFiltro(texto);
    if (Active())
        for (Condicao &c : conds)
            c.campo = requireField(c.nome);
    m_condicoes = std::move(conds);
    m_filtroTexto = texto;
    sujarVisao();
}

void ClientDataSet::setOnFilterRecord(Filtro filtro)
{
    m_filtro = std::move(filtro);
    sujarVisao();
}

void ClientDataSet::setFiltered(bool on)
{
    checkBrowseMode();
    m_filtrado = on;
    sujarVisao();
}

void ClientDataSet::setIndexFieldNames(const QString &campos)
{
    checkBrowseMode();
    QStringList nomes;
    // Blank parts are dropped: "NOME; ID ;" gives NOME and ID.
    for (const QString &n : campos.split(';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            nomes << n.trimmed();
    std::vector<int> indice;
    if (Active())
        for (const QString &n : nomes)
            indice.push_back(requireField(n));
    // Names are kept beside the positions so that resolverNomes can work the positions out again.
    m_indiceNomes = nomes;
    m_indice = std::move(indice);
    m_indiceTexto = campos;
    sujarVisao();
}

void ClientDataSet::resolverNomes()
{
    m_indice.clear();
    for (const QString &n : m_indiceNomes)
        m_indice.push_back(requireField(n));
    for (Condicao &c : m_condicoes)
        c.campo = requireField(c.nome);
    sujarVisao();
}

int ClientDataSet::compararLinhas(const Row &a, const Row &b) const
{
    // The first index field that differs decides; later ones only break ties.
    for (int i : m_indice)
        if (const int c = CdsValores::comparar(valorDe(a, i), valorDe(b, i)))
            return c;
    return 0;
}

// Compares only as many leading index fields as there are values, so {5} on an index of three
// fields matches any row whose first field is 5. Callers must ensure there are no more values than
// index fields.
int ClientDataSet::compararChave(const Row &linha, const std::vector<SqlValue> &valores) const
{
    for (size_t k = 0; k < valores.size(); ++k)
        if (const int c = CdsValores::comparar(valorDe(linha, m_indice[k]), valores[k]))
            return c;
    return 0;
}

bool ClientDataSet::FindKey(const std::vector<SqlValue> &values)
{
    checkBrowseMode();
    if (m_indice.empty())
        falha("Nenhum índice ativo.");
    if (values.empty() || values.size() > m_indice.size())
        falha("Número de valores diferente dos campos do índice.");
    garantirVisao();
    // The binary search relies on the view being sorted by the same comparison. The 0 is a
    // placeholder the lambda ignores, since the key comes from values. Among equal rows the first
    // is found.
    const auto it = std::lower_bound(m_visao.begin(), m_visao.end(), 0, [&](int reg, int) {
        return compararChave(m_registros[size_t(reg)].valores, values) < 0;
    });
    if (it == m_visao.end() || compararChave(m_registros[size_t(*it)].valores, values) != 0)
        return false;
    irPara(int(it - m_visao.begin()));
    return true;
}

void ClientDataSet::FindNearest(const std::vector<SqlValue> &values)
{
    checkBrowseMode();
    if (m_indice.empty())
        falha("Nenhum índice ativo.");
    if (values.empty() || values.size() > m_indice.size())
        falha("Número de valores diferente dos campos do índice.");
    garantirVisao();
    if (m_visao.empty())
        return;
    const auto it = std::lower_bound(m_visao.begin(), m_visao.end(), 0, [&](int reg, int) {
        return compararChave(m_registros[size_t(reg)].valores, values) < 0;
    });
    // With keys 10, 20 and 30, searching for 25 stops at 30, and searching for 40 also rests on
    // 30, the last row.
    irPara(it == m_visao.end() ? int(m_visao.size()) - 1 : int(it - m_visao.begin()));
}

bool ClientDataSet::Locate(const QString &fields, const std::vector<SqlValue> &values, bool caseInsensitive)
{
    checkBrowseMode();
    const QStringList nomes = fields.split(';', Qt::SkipEmptyParts);
    if (nomes.size() != int(values.size()))
        falha("Locate: campos e valores em número diferente.");
    std::vector<int> idx;
    for (const QString &n : nomes)
        idx.push_back(requireField(n));
    garantirVisao();
    // Scans in view order, so it needs no index and finds the first match as displayed. Without a
    // match the cursor does not move.
    for (size_t p = 0; p < m_visao.size(); ++p) {
        const Row &l = m_registros[size_t(m_visao[p])].valores;
        bool todos = true;
        for (size_t k = 0; k < idx.size() && todos; ++k)
            todos = CdsValores::comparar(valorDe(l, idx[k]), values[k], caseInsensitive) == 0;
        if (todos) {
            irPara(int(p));
            return true;
        }
    }
    return false;
}
