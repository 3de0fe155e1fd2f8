/*
 * Keeps a query result as compact per-column arrays and shows it as a table that can be sorted and
 * narrowed by typed text. Rows are known by their fetch number: m_ordem lists them in sort order,
 * m_posicao is its inverse, and m_visiveis holds those that pass the filter. definirCampos must
 * run before any row is added; acrescentar then stores rows, and publicar brings them into the
 * order, the search indexes and the view. concluir publishes what is left and trims the memory.
 */
#include "shell/kit/ModeloPesquisa.h"

#include "core/Currency.h"
#include "core/db/FbClient.h"

#include <QDate>
#include <algorithm>
#include <numeric>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

bool tipoNumerico(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Numeric;
}

// The result set and the search's arrays are freed in large blocks the allocator keeps for
// itself; handing them back to the system is what lets the terminal's memory fall again.
void devolverMemoria()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

ModeloPesquisa::ModeloPesquisa(QVector<Coluna> colunas, QObject *parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas))
{
    // Each column starts with offset 0, so n rows have n + 1 offsets and row r's text runs from
    // inicio[r] to inicio[r + 1]. The texts "AB" and "C" give the offsets 0, 2, 3.
    m_dadosColunas.resize(size_t(m_colunas.size()));
    for (DadosColuna &d : m_dadosColunas)
        d.inicio.push_back(0);
}

ModeloPesquisa::ModeloPesquisa(DataSetPtr dados, QVector<Coluna> colunas, QObject *parent)
    : ModeloPesquisa(std::move(colunas), parent)
{
    if (dados) {
        definirCampos(dados->fieldDefs());
        const int linhas = dados->RecordCount();
        for (DadosColuna &d : m_dadosColunas)
            if (d.presente)
                d.inicio.reserve(size_t(linhas) + 1);
        for (int r = 0; r < linhas; ++r) {
            const DataSet::Row &linha = dados->row(r);
            for (DadosColuna &d : m_dadosColunas)
                if (d.presente)
                    acrescentarValor(d, linha[size_t(d.campo)]);
            ++m_registros;
        }
    }
    // Drops this reference before concluir, so a result set held by nobody else is already freed
    // when memory goes back to the system.
    dados.reset();
    concluir();
}

// Ties each model column to the first result field with its name, in any case. A column without a
// field stays in the model with campo = -1 and presente false. A money column counts as numeric
// whatever its field type.
void ModeloPesquisa::definirCampos(const std::vector<FieldDef> &campos)
{
    for (int c = 0; c < m_colunas.size(); ++c) {
        DadosColuna &d = m_dadosColunas[size_t(c)];
        d.campo = -1;
        for (size_t f = 0; f < campos.size() && d.campo < 0; ++f)
            if (campos[f].name.compare(m_colunas[c].campo, Qt::CaseInsensitive) == 0)
                d.campo = int(f);
        d.presente = d.campo >= 0;
        d.dinheiro = m_colunas[c].dinheiro;
        d.tipo = d.presente ? campos[size_t(d.campo)].type : FieldType::Unknown;
        d.numerica = d.dinheiro || tipoNumerico(d.tipo);
    }
}

// Stores one row without showing it; the view learns of it at the next publicar. Each present
// column gets exactly one entry per row, which keeps all its arrays aligned by row number.
void ModeloPesquisa::acrescentar(const FbLinha &linha)
{
    for (DadosColuna &d : m_dadosColunas)
        if (d.presente)
            acrescentarValor(d, linha.valor(d.campo));
    ++m_registros;
}

void ModeloPesquisa::acrescentarValor(DadosColuna &d, const SqlValue &v)
{
    const QString t = v.asString().trimmed();
    d.textos += t;
    d.inicio.push_back(quint32(d.textos.size()));
    d.nulo.push_back(v.isNull());
    if (d.numerica) {
        // A plain whole-number column keeps no doubles, since inteiros already has its values;
        // valorOrdem recognises that case by valores being empty. The -1e300 puts nulls ahead of
        // the other values in the order.
        if (d.tipo != FieldType::Integer || d.dinheiro)
            d.valores.push_back(v.isNull() ? -1e300 : v.asFloat());
        // An unreadable number reads as 0, as the typed text's own conversion does.
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        d.inteiros.push_back(ok ? n : 0);
    }
    // The money amount or the Julian day is kept so that data can format a cell without parsing
    // its text again. The 0 stored for a null is only a filler: data checks nulo before it reads
    // brutos.
    if (d.dinheiro)
        d.brutos.push_back(v.isNull() ? 0 : v.asCurrency().raw());
    else if (d.tipo == FieldType::Date)
        d.brutos.push_back(v.isNull() ? 0 : v.asDate().toJulianDay());
}

// Takes the rows stored since the last call, from m_publicados up to m_registros, through four
// steps in a fixed order: search indexes, sort order, filter, view. Each step uses what the one
// before has updated.
void ModeloPesquisa::publicar()
{
    const int desde = m_publicados;
    const int ate = m_registros;
    for (DadosColuna &d : m_dadosColunas) {
        if (d.presente)
            continue;
        // A column with no field gets offsets that are all 0, so texto gives an empty text for
        // each row. Its nulo stays empty, which is why presente has to be tested before nulo is
        // read.
        d.inicio.assign(size_t(ate) + 1, 0);
        d.inteiros.assign(d.numerica ? size_t(ate) : 0, 0);
        d.valores.clear();
        d.brutos.assign(d.dinheiro ? size_t(ate) : 0, 0);
    }
    if (desde == ate)
        return;
    m_publicados = ate;
    // Outside filtrar every mark is 0, so the new entries start at 0 too.
    m_marca.resize(size_t(ate), 0);
    m_posicao.resize(size_t(ate), 0);
    for (DadosColuna &d : m_dadosColunas)
        if (d.indexada)
            indexarNovos(d, desde);

    // The new rows in the list's order; most often all after the last one shown (the query reads
    // in that order), else merged among them.
    std::vector<int> novos(size_t(ate - desde));
    std::iota(novos.begin(), novos.end(), desde);
    bool noFim = true;
    if (m_colunaOrdem >= 0) {
        const DadosColuna &o = m_dadosColunas[size_t(m_colunaOrdem)];
        std::sort(novos.begin(), novos.end(), [&](int a, int b) { return antesNaOrdem(o, a, b); });
        // The new rows are sorted by now, so comparing the first of them with the last row in
        // order is enough. If the order ends at 20, new values 22 and 25 go at the end, while 18
        // and 25 need the merge.
        noFim = m_ordem.empty() || !antesNaOrdem(o, novos.front(), m_ordem.back());
    }
    const size_t meio = m_ordem.size();
    m_ordem.insert(m_ordem.end(), novos.begin(), novos.end());
    if (noFim) {
        for (size_t i = meio; i < m_ordem.size(); ++i)
            m_posicao[size_t(m_ordem[i])] = int(i);
    } else {
        // noFim is false only when a sort column is set, so the index is valid here. The merge
        // needs both halves sorted by this same comparison, and any old row may move, so all
        // positions are written again.
        const DadosColuna &o = m_dadosColunas[size_t(m_colunaOrdem)];
        std::inplace_merge(m_ordem.begin(), m_ordem.begin() + std::ptrdiff_t(meio), m_ordem.end(),
                           [&](int a, int b) { return antesNaOrdem(o, a, b); });
        for (size_t i = 0; i < m_ordem.size(); ++i)
            m_posicao[size_t(m_ordem[i])] = int(i);
    }

    // What is typed keeps applying to the rows that come.
    const bool filtrando = !m_filtro.isEmpty() && m_colunaFiltro >= 0 && m_colunaFiltro < m_colunas.size();
    if (filtrando) {
        const DadosColuna &f = m_dadosColunas[size_t(m_colunaFiltro)];
        // atende reads the search keys of the new rows, which indexarNovos added above; the filter
        // cannot be tested before that step.
        const Procura p = procura(f, m_filtro);
        novos.erase(std::remove_if(novos.begin(), novos.end(), [&](int r) { return !atende(f, r, p); }), novos.end());
    }
    std::vector<int> visiveis;
    visiveis.reserve(m_visiveis.size() + novos.size());
    if (noFim) {
        visiveis = m_visiveis;
        visiveis.insert(visiveis.end(), novos.begin(), novos.end());
    } else {
        // Merging leaves the old rows in the same order among themselves, so m_visiveis is still
        // sorted under the refreshed m_posicao and both inputs can be merged by place.
        std::merge(m_visiveis.begin(), m_visiveis.end(), novos.begin(), novos.end(), std::back_inserter(visiveis),
                   [&](int a, int b) { return m_posicao[size_t(a)] < m_posicao[size_t(b)]; });
    }
    mostrar(std::move(visiveis), noFim);
}

// Puts a new list of shown rows in place and tells the views. With soNoFim the list must begin
// with exactly the rows shown now, because only the tail is announced as inserted.
void ModeloPesquisa::mostrar(std::vector<int> novos, bool soNoFim)
{
    if (soNoFim) {
        const int de = int(m_visiveis.size()), ate = int(novos.size());
        // With a filter on, none of the new rows may match; beginInsertRows must not be given an
        // empty range.
        if (ate > de) {
            beginInsertRows({}, de, ate - 1);
            m_visiveis = std::move(novos);
            endInsertRows();
        }
        return;
    }
    // Rows came among the shown ones: each shown row keeps its identity where it goes.
    emit layoutAboutToBeChanged();
    const QModelIndexList antes = persistentIndexList();
    std::vector<int> lugar(size_t(m_registros), -1);
    for (size_t i = 0; i < novos.size(); ++i)
        lugar[size_t(novos[i])] = int(i);
    QModelIndexList depois;
    depois.reserve(antes.size());
    for (const QModelIndex &i : antes) {
        const int n = i.row() < int(m_visiveis.size()) ? lugar[size_t(m_visiveis[size_t(i.row())])] : -1;
        depois << (n < 0 ? QModelIndex() : index(n, i.column()));
    }
    m_visiveis = std::move(novos);
    changePersistentIndexList(antes, depois);
    emit layoutChanged();
}

// Meant for the end of loading: the arrays grew by appending and may hold spare capacity, which is
// released here. The trimming comes before devolverMemoria so that the freed blocks can go back as
// well.
void ModeloPesquisa::concluir()
{
    publicar();
    for (DadosColuna &d : m_dadosColunas) {
        d.textos.squeeze();
        d.inicio.shrink_to_fit();
        d.nulo.shrink_to_fit();
        d.valores.shrink_to_fit();
        d.inteiros.shrink_to_fit();
        d.brutos.shrink_to_fit();
        d.chaves.squeeze();
        d.inicioChave.shrink_to_fit();
        d.porChave.shrink_to_fit();
        d.porInteiro.shrink_to_fit();
    }
    m_ordem.shrink_to_fit();
    m_posicao.shrink_to_fit();
    m_visiveis.shrink_to_fit();
    m_marca.shrink_to_fit();
    devolverMemoria();
}

ModeloPesquisa::~ModeloPesquisa()
{
    // Members are normally destroyed after the destructor's body, too late for devolverMemoria, so
    // the large arrays are emptied by hand first.
    m_dadosColunas.clear();
    m_dadosColunas.shrink_to_fit();
    m_ordem = {};
    m_posicao = {};
    m_visiveis = {};
    m_marca = {};
    devolverMemoria();
}

// Returns a view into the column's joined text, not a copy. It holds only while textos is
// unchanged, since appending a row may move the buffer.
QStringView ModeloPesquisa::texto(const DadosColuna &c, int r) const
{
    const quint32 i = c.inicio[size_t(r)];
    return QStringView(c.textos).mid(i, c.inicio[size_t(r) + 1] - i);
}

// The key a row is searched by. Number columns and columns marked semCopia use the stored text
// itself; the others use the folded copy. While inicioChave is empty the copy has the same offsets
// as the texts, which indexar relies on during its sort.
QStringView ModeloPesquisa::chaveBusca(const DadosColuna &c, int r) const
{
    if (c.numerica || c.semCopia)
        return texto(c, r);
    const std::vector<quint32> &inicio = c.inicioChave.empty() ? c.inicio : c.inicioChave;
    const quint32 i = inicio[size_t(r)];
    return QStringView(c.chaves).mid(i, inicio[size_t(r) + 1] - i);
}

double ModeloPesquisa::valorOrdem(const DadosColuna &c, int r)
{
    if (!c.valores.empty())
        return c.valores[size_t(r)];
    // A whole-number column: its number, a null before every other.
    return c.nulo[size_t(r)] ? -1e300 : double(c.inteiros[size_t(r)]);
}

int ModeloPesquisa::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_visiveis.size());
}

int ModeloPesquisa::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

int ModeloPesquisa::coluna(const QString &campo) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool ModeloPesquisa::numerica(int c) const
{
    return c >= 0 && c < m_colunas.size() && m_dadosColunas[size_t(c)].numerica;
}

// Gives the stored text, not the formatted one that data shows for money and dates. A row or
// column out of range gives an empty string.
QString ModeloPesquisa::valor(int linha, int c) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()) || c < 0 || c >= m_colunas.size())
        return QString();
    return texto(m_dadosColunas[size_t(c)], m_visiveis[size_t(linha)]).toString();
}

QVariant ModeloPesquisa::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_visiveis.size()))
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return numerica(c) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const DadosColuna &d = m_dadosColunas[size_t(c)];
    const int r = m_visiveis[size_t(index.row())];
    // presente comes first because an absent column has no nulo entries to look at.
    if (!d.presente || d.nulo[size_t(r)])
        return QString();
    if (d.dinheiro)
        return Currency::fromRaw(d.brutos[size_t(r)]).format(QStringLiteral("###,##0.00"));
    if (d.tipo == FieldType::Date)
        return QDate::fromJulianDay(d.brutos[size_t(r)]).toString(QStringLiteral("dd/MM/yyyy"));
    return texto(d, r).toString();
}

QVariant ModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_colunas.size())
        return {};
    return m_colunas[section].cabecalho;
}

// Sorts every published row by the column and rebuilds the shown list under the current filter.
// Asking for the column already in use does nothing, as publicar keeps that order when rows
// arrive. An absent column is refused.
void ModeloPesquisa::ordenar(int c)
{
    if (c < 0 || c >= m_colunas.size() || !m_dadosColunas[size_t(c)].presente || c == m_colunaOrdem)
        return;
    const DadosColuna &d = m_dadosColunas[size_t(c)];
    std::sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) { return antesNaOrdem(d, a, b); });
    for (size_t i = 0; i < m_ordem.size(); ++i)
        m_posicao[size_t(m_ordem[i])] = int(i);
    m_colunaOrdem = c;
    // Runs after m_ordem and m_posicao are renewed, because filtrar takes the order of the shown
    // rows from them.
    filtrar(m_colunaFiltro, m_filtro);
}

// Numbers by value, texts as typed; ties in fetched order (the row number breaks them).
bool ModeloPesquisa::antesNaOrdem(const DadosColuna &d, int a, int b) const
{
    if (d.numerica) {
        const double va = valorOrdem(d, a), vb = valorOrdem(d, b);
        return va < vb || (!(vb < va) && a < b);
    }
    const int k = texto(d, a).compare(texto(d, b));
    return k < 0 || (k == 0 && a < b);
}

// Keys kept only as the texts (`semCopia`) compare in any case, as their folded copies sorted.
bool ModeloPesquisa::antesNaChave(const DadosColuna &d, int a, int b) const
{
    const int k = chaveBusca(d, a).compare(chaveBusca(d, b), d.semCopia ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return k < 0 || (k == 0 && a < b);
}

// Builds a column's index ahead of time; otherwise the first text typed for that column pays for
// it inside filtrar.
void ModeloPesquisa::prepararBusca(int c)
{
    if (c >= 0 && c < m_colunas.size())
        indexar(m_dadosColunas[size_t(c)]);
}

// Builds a column's search index once: porChave has the row numbers sorted by key, and number
// columns also get porInteiro, sorted by whole number. filtrar can then find its matches by binary
// search.
void ModeloPesquisa::indexar(DadosColuna &d)
{
    if (d.indexada)
        return;
    d.indexada = true;
    d.porChave.resize(size_t(m_registros));
    std::iota(d.porChave.begin(), d.porChave.end(), 0);
    const auto ordenarPorChave = [&] {
        std::sort(d.porChave.begin(), d.porChave.end(), [&](int a, int b) { return antesNaChave(d, a, b); });
    };
    if (!d.numerica) {
        d.chaves = d.textos.toCaseFolded();
        // A letter can fold to more than one code unit, as ß does under full case folding, and
        // then the offsets of the texts no longer fit the folded copy. Equal length and no
        // surrogate pairs are required before the offsets are shared.
        const bool umPorUm = d.chaves.size() == d.textos.size()
            && std::none_of(d.textos.cbegin(), d.textos.cend(), [](QChar c) { return c.isSurrogate(); });
        if (umPorUm) {
            // Sorted by the folded copy, then searched in the texts in any case: the same order
            // when every code unit folds to one, and the copy's memory is given back.
            d.inicioChave.clear();
            // semCopia must still be false here, so that the sort compares the folded copy through
            // the offsets in inicio; the flag is set once the copy is gone.
            ordenarPorChave();
            d.chaves = QString();
            d.semCopia = true;
            return;
        }
        // Folding changed some lengths, so each row is folded by itself and the keys get offsets
        // of their own, again starting at 0.
        d.chaves.clear();
        d.inicioChave.assign(1, 0);
        for (int r = 0; r < m_registros; ++r) {
            d.chaves += texto(d, r).toString().toCaseFolded();
            d.inicioChave.push_back(quint32(d.chaves.size()));
        }
        d.chaves.squeeze();
    }
    ordenarPorChave();
    if (d.numerica) {
        d.porInteiro = d.porChave;
        std::stable_sort(d.porInteiro.begin(), d.porInteiro.end(),
                         [&](int a, int b) { return d.inteiros[size_t(a)] < d.inteiros[size_t(b)]; });
    }
}

// The rows from `desde` on into a column's search index, merged among those already in.
void ModeloPesquisa::indexarNovos(DadosColuna &d, int desde)
{
    if (!d.numerica) {
        // Only the text of the new rows is checked; the earlier rows passed the same test when
        // they were indexed.
        const quint32 de = d.inicio[size_t(desde)];
        const QStringView novos = QStringView(d.textos).mid(de, d.inicio[size_t(m_registros)] - de);
        if (d.semCopia) {
            // Still one code unit for one: else the whole column is indexed again, with a copy.
            const bool umPorUm = novos.toString().toCaseFolded().size() == novos.size()
                && std::none_of(novos.cbegin(), novos.cend(), [](QChar c) { return c.isSurrogate(); });
            if (!umPorUm) {
                // Clearing the flags lets indexar run again. It covers every row, the new ones
                // included, so nothing is left to merge afterwards.
                d.indexada = false;
                d.semCopia = false;
                d.porChave.clear();
                indexar(d);
                return;
            }
        } else {
            for (int r = desde; r < m_registros; ++r) {
                d.chaves += texto(d, r).toString().toCaseFolded();
                d.inicioChave.push_back(quint32(d.chaves.size()));
            }
        }
    }
    std::vector<int> novos(size_t(m_registros - desde));
    std::iota(novos.begin(), novos.end(), desde);
    // Sorting just the new rows and merging them in spares a full sort of the column for each
    // batch.
    std::sort(novos.begin(), novos.end(), [&](int a, int b) { return antesNaChave(d, a, b); });
    const size_t meio = d.porChave.size();
    d.porChave.insert(d.porChave.end(), novos.begin(), novos.end());
    std::inplace_merge(d.porChave.begin(), d.porChave.begin() + std::ptrdiff_t(meio), d.porChave.end(),
                       [&](int a, int b) { return antesNaChave(d, a, b); });
    if (d.numerica) {
        const auto porValor = [&](int a, int b) { return d.inteiros[size_t(a)] < d.inteiros[size_t(b)]; };
        std::stable_sort(novos.begin(), novos.end(), porValor);
        const size_t m = d.porInteiro.size();
        d.porInteiro.insert(d.porInteiro.end(), novos.begin(), novos.end());
        std::inplace_merge(d.porInteiro.begin(), d.porInteiro.begin() + std::ptrdiff_t(m), d.porInteiro.end(), porValor);
    }
}

// Prepares the typed text once for all comparisons, folded for text columns. In a number column
// "12" gives n = 12 and numero true, while "12x" leaves numero false and is matched only as a
// prefix. A negative number counts as 0.
ModeloPesquisa::Procura ModeloPesquisa::procura(const DadosColuna &d, const QString &texto)
{
    Procura p;
    p.texto = d.numerica ? texto : texto.toCaseFolded();
    p.caixa = d.semCopia ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (d.numerica) {
        bool ok = false;
        p.n = std::max<qint64>(texto.toLongLong(&ok), 0);
        p.numero = ok;
    }
    return p;
}

// Tests one row by the same rule that filtrar applies through the indexes; the two must stay in
// step, or rows that arrive later would be filtered differently from those already shown.
bool ModeloPesquisa::atende(const DadosColuna &d, int r, const Procura &p) const
{
    return chaveBusca(d, r).startsWith(p.texto, p.caixa) || (p.numero && d.inteiros[size_t(r)] == p.n);
}

void ModeloPesquisa::filtrar(int c, const QString &texto)
{
    beginResetModel();
    // Remembered even when the text is empty, since publicar and ordenar apply the same filter
    // again.
    m_colunaFiltro = c;
    m_filtro = texto;
    if (texto.isEmpty() || c < 0 || c >= m_colunas.size()) {
        m_visiveis = m_ordem;
        endResetModel();
        return;
    }
    DadosColuna &d = m_dadosColunas[size_t(c)];
    indexar(d);
    const Procura pr = procura(d, texto);
    const QStringView p(pr.texto);
    const Qt::CaseSensitivity caixa = pr.caixa;
    // The keys beginning with the text sit together in the sorted index.
    const auto inicio = std::partition_point(d.porChave.begin(), d.porChave.end(),
                                             [&](int r) { return chaveBusca(d, r).compare(p, caixa) < 0; });
    const auto fim = std::partition_point(inicio, d.porChave.end(),
                                          [&](int r) { return chaveBusca(d, r).startsWith(p, caixa); });
    // Both start at the end, so the range is empty unless a number was typed.
    std::vector<int>::const_iterator igualInicio = d.porInteiro.end(), igualFim = d.porInteiro.end();
    if (pr.numero) {
        const qint64 n = pr.n;
        // Finds the rows equal in value though written differently: typing "7" reaches a stored
        // "007" here, while "7" and "70" come from the prefix range.
        igualInicio = std::partition_point(d.porInteiro.cbegin(), d.porInteiro.cend(),
                                           [&](int r) { return d.inteiros[size_t(r)] < n; });
        igualFim = std::partition_point(igualInicio, d.porInteiro.cend(),
                                        [&](int r) { return d.inteiros[size_t(r)] == n; });
    }
    // A row found both by prefix and by value is counted twice, so this is an upper limit.
    const size_t achados = size_t(fim - inicio) + size_t(igualFim - igualInicio);
    std::vector<int> novos;
    // With 10,000 rows, up to 1,249 finds are sorted by place; from 1,250 on, one pass over the
    // whole order is used.
    if (achados * 8 < m_ordem.size()) {
        // Few: in the shown order by each row's place.
        novos.assign(inicio, fim);
        novos.insert(novos.end(), igualInicio, igualFim);
        std::sort(novos.begin(), novos.end(), [&](int a, int b) { return m_posicao[size_t(a)] < m_posicao[size_t(b)]; });
        // A row present in both ranges has a single place, so its two entries are neighbours after
        // the sort and one is dropped.
        novos.erase(std::unique(novos.begin(), novos.end()), novos.end());
    } else {
        // Many: one pass over the order, picking the rows marked.
        for (auto i = inicio; i != fim; ++i)
            m_marca[size_t(*i)] = 1;
        for (auto i = igualInicio; i != igualFim; ++i)
            m_marca[size_t(*i)] = 1;
        novos.reserve(achados);
        for (int r : m_ordem)
            if (m_marca[size_t(r)]) {
                novos.push_back(r);
                // Clearing each mark as it is read leaves m_marca all 0 for the next call.
                m_marca[size_t(r)] = 0;
            }
    }
    m_visiveis = std::move(novos);
    endResetModel();
}
