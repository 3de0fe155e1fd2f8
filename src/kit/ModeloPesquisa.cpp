#include "kit/ModeloPesquisa.h"

#include "core/Currency.h"
#include "core/db/FbClient.h"

#include <QCoreApplication>
#include <QDate>
#include <QTimer>
#include <algorithm>
#include <array>
#include <limits>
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
            novoRegistro(m_lidos++);
        }
    }
    dados.reset();
    concluir();
}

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

namespace {
// Rows from a look-up order after every row the reading gave, until it meets them.
constexpr int kAntesDaLeitura = 1 << 30;
} // namespace

void ModeloPesquisa::novoRegistro(int desempate)
{
    m_desempate.push_back(desempate);
    ++m_registros;
}

// The last row added leaves the columns again (a look-up's row that is not kept).
void ModeloPesquisa::desfazerUltimo()
{
    const size_t r = size_t(m_registros - 1);
    for (DadosColuna &d : m_dadosColunas) {
        if (!d.presente)
            continue;
        d.textos.truncate(qsizetype(d.inicio[r]));
        d.inicio.pop_back();
        d.nulo.pop_back();
        if (d.numerica) {
            if (d.tipo != FieldType::Integer || d.dinheiro)
                d.valores.pop_back();
            d.inteiros.pop_back();
        }
        if (d.dinheiro || d.tipo == FieldType::Date)
            d.brutos.pop_back();
    }
    m_desempate.pop_back();
    --m_registros;
}

void ModeloPesquisa::definirChave(const QStringList &campos)
{
    m_colunasChave.clear();
    for (const QString &campo : campos) {
        const int c = coluna(campo);
        if (c < 0) {
            m_colunasChave.clear();
            return;
        }
        m_colunasChave.push_back(c);
    }
}

QString ModeloPesquisa::chaveDe(const FbLinha &linha) const
{
    QString k;
    for (int c : m_colunasChave) {
        const DadosColuna &d = m_dadosColunas[size_t(c)];
        k += (d.presente ? linha.valor(d.campo).asString().trimmed() : QString()) + QChar(0x1f);
    }
    return k;
}

QString ModeloPesquisa::chaveDe(int r) const
{
    QString k;
    for (int c : m_colunasChave) {
        const DadosColuna &d = m_dadosColunas[size_t(c)];
        k += (d.presente ? texto(d, r).toString() : QString()) + QChar(0x1f);
    }
    return k;
}

void ModeloPesquisa::acrescentar(const FbLinha &linha)
{
    if (!m_achadas.isEmpty()) {
        // Already in the list from a look-up: it takes the reading's place among its equals.
        const auto achada = m_achadas.constFind(chaveDe(linha));
        if (achada != m_achadas.cend()) {
            const int r = *achada;
            m_achadas.erase(achada);
            m_desempate[size_t(r)] = m_lidos++;
            m_reposicionar.push_back(r);
            m_ultimoLido = r;
            return;
        }
    }
    for (DadosColuna &d : m_dadosColunas)
        if (d.presente)
            acrescentarValor(d, linha.valor(d.campo));
    novoRegistro(m_lidos++);
    m_ultimoLido = m_registros - 1;
}

bool ModeloPesquisa::acrescentarAchada(const FbLinha &linha)
{
    if (m_colunasChave.empty() || m_filtro.isEmpty() || m_colunaFiltro < 0 || m_colunaFiltro >= m_colunas.size())
        return false;
    DadosColuna &f = m_dadosColunas[size_t(m_colunaFiltro)];
    if (!f.presente)
        return false;
    const QString chave = chaveDe(linha);
    if (m_achadas.contains(chave))
        return false;
    for (DadosColuna &d : m_dadosColunas)
        if (d.presente)
            acrescentarValor(d, linha.valor(d.campo));
    novoRegistro(kAntesDaLeitura + m_registros);
    const int r = m_registros - 1;
    // Met by the list's rule (its key is not in the search index yet: compared as its keys are).
    const Procura p = procura(f, m_filtro);
    const QString propria = texto(f, r).toString();
    const bool atendida = (f.numerica ? propria.startsWith(p.texto) : propria.toCaseFolded().startsWith(p.texto))
        || (p.numero && f.inteiros[size_t(r)] == p.n);
    if (!atendida || naLista(r)) {
        desfazerUltimo();
        return false;
    }
    m_achadas.insert(chave, r);
    return true;
}

// The row `r` (the last one added) is already among the others: those with its searched value,
// found through the search index, compared by their key.
bool ModeloPesquisa::naLista(int r) const
{
    const DadosColuna &f = m_dadosColunas[size_t(m_colunaFiltro)];
    const QString chave = chaveDe(r);
    const auto mesma = [&](int o) {
        return o != r && (o >= m_publicados || m_posicao[size_t(o)] >= 0) && chaveDe(o) == chave;
    };
    for (int o = m_publicados; o < r; ++o)
        if (mesma(o))
            return true;
    if (!f.indexada)
        return std::any_of(m_ordem.begin(), m_ordem.end(), mesma);
    const Qt::CaseSensitivity caixa = f.semCopia ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString propria = f.numerica || f.semCopia ? texto(f, r).toString() : texto(f, r).toString().toCaseFolded();
    auto i = std::partition_point(f.porChave.begin(), f.porChave.end(),
                                  [&](int o) { return chaveBusca(f, o).compare(propria, caixa) < 0; });
    for (; i != f.porChave.end() && chaveBusca(f, *i).compare(propria, caixa) == 0; ++i)
        if (mesma(*i))
            return true;
    return false;
}

void ModeloPesquisa::acrescentarValor(DadosColuna &d, const SqlValue &v)
{
    const QString t = v.asString().trimmed();
    d.textos += t;
    d.inicio.push_back(quint32(d.textos.size()));
    d.nulo.push_back(v.isNull());
    if (d.numerica) {
        if (d.tipo != FieldType::Integer || d.dinheiro)
            d.valores.push_back(v.isNull() ? -1e300 : v.asFloat());
        // An unreadable number reads as 0, as the typed text's own conversion does.
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        d.inteiros.push_back(ok ? n : 0);
    }
    if (d.dinheiro)
        d.brutos.push_back(v.isNull() ? 0 : v.asCurrency().raw());
    else if (d.tipo == FieldType::Date)
        d.brutos.push_back(v.isNull() ? 0 : v.asDate().toJulianDay());
}

void ModeloPesquisa::publicar()
{
    const int desde = m_publicados;
    const int ate = m_registros;
    for (DadosColuna &d : m_dadosColunas) {
        if (d.presente)
            continue;
        d.inicio.assign(size_t(ate) + 1, 0);
        d.inteiros.assign(d.numerica ? size_t(ate) : 0, 0);
        d.valores.clear();
        d.brutos.assign(d.dinheiro ? size_t(ate) : 0, 0);
    }
    if (desde == ate && m_reposicionar.empty() && m_retirar.empty())
        return;
    m_publicados = ate;
    m_marca.resize(size_t(ate), 0);
    m_posicao.resize(size_t(ate), 0);
    for (DadosColuna &d : m_dadosColunas)
        if (d.indexada && desde < ate)
            indexarNovos(d, desde);

    // Rows that move among their equals (met by the reading) or leave: out of the order first,
    // the moving ones then come back as new ones.
    std::vector<int> visiveisAntes;
    const std::vector<int> *shown = &m_visiveis;
    if (!m_reposicionar.empty() || !m_retirar.empty()) {
        for (int r : m_reposicionar)
            m_marca[size_t(r)] = 1;
        for (int r : m_retirar) {
            m_marca[size_t(r)] = 1;
            m_posicao[size_t(r)] = -1;
        }
        const auto marcada = [&](int r) { return m_marca[size_t(r)] != 0; };
        m_ordem.erase(std::remove_if(m_ordem.begin(), m_ordem.end(), marcada), m_ordem.end());
        visiveisAntes = m_visiveis;
        visiveisAntes.erase(std::remove_if(visiveisAntes.begin(), visiveisAntes.end(), marcada), visiveisAntes.end());
        for (int r : m_reposicionar)
            m_marca[size_t(r)] = 0;
        for (int r : m_retirar)
            m_marca[size_t(r)] = 0;
        shown = &visiveisAntes;
        for (size_t i = 0; i < m_ordem.size(); ++i)
            m_posicao[size_t(m_ordem[i])] = int(i);
    }

    // The new rows in the list's order; most often all after the last one shown (the query reads
    // in that order), else merged among them.
    std::vector<int> novos(size_t(ate - desde));
    std::iota(novos.begin(), novos.end(), desde);
    novos.insert(novos.end(), m_reposicionar.begin(), m_reposicionar.end());
    const bool mudouLugar = !m_reposicionar.empty() || !m_retirar.empty();
    m_reposicionar.clear();
    m_retirar.clear();
    // Not ordered by a column: in the reading's order.
    const auto antes = [&](int a, int b) {
        return m_colunaOrdem >= 0 ? antesNaOrdem(m_dadosColunas[size_t(m_colunaOrdem)], a, b)
                                  : m_desempate[size_t(a)] < m_desempate[size_t(b)];
    };
    std::sort(novos.begin(), novos.end(), antes);
    const bool noFim = !mudouLugar && (m_ordem.empty() || novos.empty() || !antes(novos.front(), m_ordem.back()));
    const size_t meio = m_ordem.size();
    m_ordem.insert(m_ordem.end(), novos.begin(), novos.end());
    if (noFim) {
        for (size_t i = meio; i < m_ordem.size(); ++i)
            m_posicao[size_t(m_ordem[i])] = int(i);
    } else {
        std::inplace_merge(m_ordem.begin(), m_ordem.begin() + std::ptrdiff_t(meio), m_ordem.end(), antes);
        for (size_t i = 0; i < m_ordem.size(); ++i)
            m_posicao[size_t(m_ordem[i])] = int(i);
    }

    // What is typed keeps applying to the rows that come.
    const bool filtrando = !m_filtro.isEmpty() && m_colunaFiltro >= 0 && m_colunaFiltro < m_colunas.size();
    if (filtrando) {
        const DadosColuna &f = m_dadosColunas[size_t(m_colunaFiltro)];
        const Procura p = procura(f, m_filtro);
        novos.erase(std::remove_if(novos.begin(), novos.end(), [&](int r) { return !atende(f, r, p); }), novos.end());
    }
    std::vector<int> visiveis;
    visiveis.reserve(shown->size() + novos.size());
    if (noFim) {
        visiveis = *shown;
        visiveis.insert(visiveis.end(), novos.begin(), novos.end());
    } else {
        std::merge(shown->begin(), shown->end(), novos.begin(), novos.end(), std::back_inserter(visiveis),
                   [&](int a, int b) { return m_posicao[size_t(a)] < m_posicao[size_t(b)]; });
    }
    mostrar(std::move(visiveis), noFim);
}

void ModeloPesquisa::mostrar(std::vector<int> novos, bool soNoFim)
{
    if (soNoFim) {
        const int de = int(m_visiveis.size()), ate = int(novos.size());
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
        depois << (n < 0 ? QModelIndex() : createIndex(n, i.column())); // past the old count too
    }
    m_visiveis = std::move(novos);
    changePersistentIndexList(antes, depois);
    emit layoutChanged();
}

void ModeloPesquisa::concluir()
{
    for (const int r : std::as_const(m_achadas))
        m_retirar.push_back(r);
    m_achadas.clear();
    m_achadas.squeeze();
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
    m_desempate.shrink_to_fit();
    m_reposicionar.shrink_to_fit();
    m_retirar.shrink_to_fit();
    devolverMemoria();
}

ModeloPesquisa::~ModeloPesquisa()
{
    m_dadosColunas.clear();
    m_dadosColunas.shrink_to_fit();
    m_ordem = {};
    m_posicao = {};
    m_visiveis = {};
    m_marca = {};
    m_desempate = {};
    m_achadas = {};
    devolverMemoria();
    // The window that showed the rows (its view, its header) goes after its model: the blocks it
    // frees are handed back once it is gone.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { devolverMemoria(); });
}

QStringView ModeloPesquisa::texto(const DadosColuna &c, int r) const
{
    const quint32 i = c.inicio[size_t(r)];
    return QStringView(c.textos).mid(i, c.inicio[size_t(r) + 1] - i);
}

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

QString ModeloPesquisa::valor(int linha, int c) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()) || c < 0 || c >= m_colunas.size())
        return QString();
    return texto(m_dadosColunas[size_t(c)], m_visiveis[size_t(linha)]).toString();
}

QString ModeloPesquisa::valorUltimoLido(int c) const
{
    if (m_ultimoLido < 0 || c < 0 || c >= m_colunas.size() || !m_dadosColunas[size_t(c)].presente)
        return QString();
    return texto(m_dadosColunas[size_t(c)], m_ultimoLido).toString();
}

void ModeloPesquisa::definirCabecalho(int c, const QString &cabecalho)
{
    if (c < 0 || c >= m_colunas.size() || m_colunas[c].cabecalho == cabecalho)
        return;
    m_colunas[c].cabecalho = cabecalho;
    emit headerDataChanged(Qt::Horizontal, c, c);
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

void ModeloPesquisa::ordenar(int c)
{
    if (c < 0 || c >= m_colunas.size() || !m_dadosColunas[size_t(c)].presente || c == m_colunaOrdem)
        return;
    const DadosColuna &d = m_dadosColunas[size_t(c)];
    std::sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) { return antesNaOrdem(d, a, b); });
    for (size_t i = 0; i < m_ordem.size(); ++i)
        m_posicao[size_t(m_ordem[i])] = int(i);
    m_colunaOrdem = c;
    filtrar(m_colunaFiltro, m_filtro);
}

// Numbers by value, texts as typed; ties in the reading's order.
bool ModeloPesquisa::antesNaOrdem(const DadosColuna &d, int a, int b) const
{
    if (d.numerica) {
        const double va = valorOrdem(d, a), vb = valorOrdem(d, b);
        return va < vb || (!(vb < va) && m_desempate[size_t(a)] < m_desempate[size_t(b)]);
    }
    const int k = texto(d, a).compare(texto(d, b));
    return k < 0 || (k == 0 && m_desempate[size_t(a)] < m_desempate[size_t(b)]);
}

// Keys kept only as the texts (`semCopia`) compare in any case, as their folded copies sorted.
bool ModeloPesquisa::antesNaChave(const DadosColuna &d, int a, int b) const
{
    const int k = chaveBusca(d, a).compare(chaveBusca(d, b), d.semCopia ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return k < 0 || (k == 0 && a < b);
}

void ModeloPesquisa::prepararBusca(int c)
{
    if (c >= 0 && c < m_colunas.size())
        indexar(m_dadosColunas[size_t(c)]);
}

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
        const bool umPorUm = d.chaves.size() == d.textos.size()
            && std::none_of(d.textos.cbegin(), d.textos.cend(), [](QChar c) { return c.isSurrogate(); });
        if (umPorUm) {
            // Sorted by the folded copy, then searched in the texts in any case: the same order
            // when every code unit folds to one, and the copy's memory is given back.
            d.inicioChave.clear();
            ordenarPorChave();
            d.chaves = QString();
            d.semCopia = true;
            return;
        }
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
        const quint32 de = d.inicio[size_t(desde)];
        const QStringView novos = QStringView(d.textos).mid(de, d.inicio[size_t(m_registros)] - de);
        if (d.semCopia) {
            // Still one code unit for one: else the whole column is indexed again, with a copy.
            const bool umPorUm = novos.toString().toCaseFolded().size() == novos.size()
                && std::none_of(novos.cbegin(), novos.cend(), [](QChar c) { return c.isSurrogate(); });
            if (!umPorUm) {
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

bool ModeloPesquisa::atende(const DadosColuna &d, int r, const Procura &p) const
{
    if (m_qualquerParte && !d.numerica)
        return chaveBusca(d, r).contains(p.texto, p.caixa);
    return chaveBusca(d, r).startsWith(p.texto, p.caixa) || (p.numero && d.inteiros[size_t(r)] == p.n);
}

void ModeloPesquisa::filtrar(int c, const QString &texto)
{
    m_colunaFiltro = c;
    m_filtro = texto;
    if (texto.isEmpty() || c < 0 || c >= m_colunas.size()) {
        trocarVisiveis(m_ordem);
        return;
    }
    DadosColuna &d = m_dadosColunas[size_t(c)];
    indexar(d);
    const Procura pr = procura(d, texto);
    if (m_qualquerParte && !d.numerica) {
        // Anywhere in the text: no index helps, one pass over the order.
        std::vector<int> novos;
        for (int r : m_ordem)
            if (atende(d, r, pr))
                novos.push_back(r);
        trocarVisiveis(std::move(novos));
        return;
    }
    const QStringView p(pr.texto);
    const Qt::CaseSensitivity caixa = pr.caixa;
    // The keys beginning with the text sit together in the sorted index.
    const auto inicio = std::partition_point(d.porChave.begin(), d.porChave.end(),
                                             [&](int r) { return chaveBusca(d, r).compare(p, caixa) < 0; });
    const auto fim = std::partition_point(inicio, d.porChave.end(),
                                          [&](int r) { return chaveBusca(d, r).startsWith(p, caixa); });
    std::vector<int>::const_iterator igualInicio = d.porInteiro.end(), igualFim = d.porInteiro.end();
    if (pr.numero) {
        const qint64 n = pr.n;
        igualInicio = std::partition_point(d.porInteiro.cbegin(), d.porInteiro.cend(),
                                           [&](int r) { return d.inteiros[size_t(r)] < n; });
        igualFim = std::partition_point(igualInicio, d.porInteiro.cend(),
                                        [&](int r) { return d.inteiros[size_t(r)] == n; });
    }
    const size_t achados = size_t(fim - inicio) + size_t(igualFim - igualInicio);
    std::vector<int> novos;
    if (achados * 8 < m_ordem.size()) {
        // Few: in the shown order by each row's place.
        novos.assign(inicio, fim);
        novos.insert(novos.end(), igualInicio, igualFim);
        novos.erase(std::remove_if(novos.begin(), novos.end(), [&](int r) { return m_posicao[size_t(r)] < 0; }), novos.end());
        std::sort(novos.begin(), novos.end(), [&](int a, int b) { return m_posicao[size_t(a)] < m_posicao[size_t(b)]; });
        novos.erase(std::unique(novos.begin(), novos.end()), novos.end());
    } else {
        // Many: one pass over the order, picking the rows marked.
        for (auto i = inicio; i != fim; ++i)
            m_marca[size_t(*i)] = m_posicao[size_t(*i)] >= 0;
        for (auto i = igualInicio; i != igualFim; ++i)
            m_marca[size_t(*i)] = m_posicao[size_t(*i)] >= 0;
        novos.reserve(achados);
        for (int r : m_ordem)
            if (m_marca[size_t(r)]) {
                novos.push_back(r);
                m_marca[size_t(r)] = 0;
            }
    }
    trocarVisiveis(std::move(novos));
}

void ModeloPesquisa::filtrarIgual(const std::vector<int> &colunas, const QString &texto)
{
    m_colunaFiltro = -1;
    m_filtro.clear();
    bool ehNumero = false;
    const qint64 n = texto.toLongLong(&ehNumero);
    std::vector<int> novos;
    for (int r : m_ordem)
        for (int c : colunas) {
            if (c < 0 || c >= m_colunas.size() || !m_dadosColunas[size_t(c)].presente)
                continue;
            const DadosColuna &d = m_dadosColunas[size_t(c)];
            if (d.numerica ? ehNumero && d.inteiros[size_t(r)] == n : this->texto(d, r) == texto) {
                novos.push_back(r);
                break;
            }
        }
    trocarVisiveis(std::move(novos));
}

// The rows shown become `novos`, the view told only what changed: the rows past the shorter list
// inserted or removed at its end, and the rows whose record changed redrawn. A reset would have
// the view lay every row out again, redraw its header and scroll bars and drop the chosen row on
// every keystroke, even one that keeps the same rows (each row is still addressed by its place,
// as after a reset: the dialog chooses its first row again).
void ModeloPesquisa::trocarVisiveis(std::vector<int> novos)
{
    const int antes = int(m_visiveis.size()), depois = int(novos.size());
    const int comum = std::min(antes, depois);
    int primeiraDiferente = 0;
    while (primeiraDiferente < comum && m_visiveis[size_t(primeiraDiferente)] == novos[size_t(primeiraDiferente)])
        ++primeiraDiferente;
    int ultimaDiferente = comum - 1;
    while (ultimaDiferente >= primeiraDiferente && m_visiveis[size_t(ultimaDiferente)] == novos[size_t(ultimaDiferente)])
        --ultimaDiferente;
    if (depois < antes) {
        beginRemoveRows({}, depois, antes - 1);
        m_visiveis = std::move(novos);
        endRemoveRows();
    } else if (depois > antes) {
        beginInsertRows({}, antes, depois - 1);
        m_visiveis = std::move(novos);
        endInsertRows();
    } else {
        m_visiveis = std::move(novos);
    }
    if (ultimaDiferente >= primeiraDiferente)
        emit dataChanged(index(primeiraDiferente, 0), index(ultimaDiferente, columnCount() - 1));
}

namespace {

// What the list's rule compares is each character's case folding, one for one. The characters
// whose folding is a given one, and the plain letters and digits the engine's CONTAINING finds in
// any case for certain (their only other spelling is their ASCII other case), built once.
struct Dobras
{
    QHash<char32_t, QList<char32_t>> origens; // a folded character: the others folding to it
    QList<char32_t> brancos;                  // what trimming takes from the beginning
    std::array<bool, 128> seguro{};
};

const Dobras &dobras()
{
    static const Dobras d = [] {
        Dobras out;
        for (int c = 0; c < 128; ++c)
            out.seguro[size_t(c)] = true;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            if (c < 0x10000 && QChar(char16_t(c)).isSpace())
                out.brancos.push_back(c);
            const char32_t f = QChar::toCaseFolded(c);
            if (f == c)
                continue;
            out.origens[f].push_back(c);
            const bool outroCasoAscii = c < 128 && f < 128;
            if (f < 128 && !outroCasoAscii)
                out.seguro[size_t(f)] = false;
        }
        return out;
    }();
    return d;
}

QString umCaractere(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

std::optional<ModeloPesquisa::Candidatas> ModeloPesquisa::candidatas(int c, const QString &texto,
                                                                     const QString &expressao) const
{
    if (c < 0 || c >= m_colunas.size() || !m_dadosColunas[size_t(c)].presente)
        return std::nullopt;
    const DadosColuna &d = m_dadosColunas[size_t(c)];
    return candidatas(d.tipo, d.dinheiro, texto, expressao);
}

std::optional<ModeloPesquisa::Candidatas> ModeloPesquisa::candidatas(FieldType tipo, bool dinheiro, const QString &texto,
                                                                     const QString &expressao)
{
    if (texto.isEmpty() || expressao.isEmpty())
        return std::nullopt;
    Candidatas out;
    int valores = 0;
    const auto valor = [&](SqlParams &em, const SqlValue &v) {
        const QString nome = QStringLiteral("PESQ_%1").arg(valores++);
        em.emplace_back(nome, v);
        return QLatin1Char(':') + nome;
    };
    // The parts together are every candidate.
    const auto juntar = [&] {
        QStringList ou;
        for (const Candidatas::Parte &p : out.partes) {
            ou << QLatin1Char('(') + p.condicao + QLatin1Char(')');
            out.valores.insert(out.valores.end(), p.valores.begin(), p.valores.end());
        }
        if (!ou.isEmpty())
            out.condicao = QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        return out;
    };
    if (tipo == FieldType::String && !dinheiro) {
        const Dobras &dob = dobras();
        const QList<uint> typed = texto.toCaseFolded().toUcs4();
        const char32_t primeiro = char32_t(typed.first());
        // The typed runs of plain letters and digits, found anywhere in any case.
        const auto trechos = [&](Candidatas::Parte &parte) {
            QString trecho;
            const auto fecharTrecho = [&] {
                if (trecho.size() >= 2)
                    parte.condicao += QStringLiteral(" AND %1 CONTAINING %2").arg(expressao, valor(parte.valores, SqlValue(trecho)));
                trecho.clear();
            };
            for (uint ch : typed) {
                if (ch < 128 && dob.seguro[ch])
                    trecho += QChar(char16_t(ch));
                else
                    fecharTrecho();
            }
            fecharTrecho();
        };
        if (primeiro >= 128) {
            // The text, without its leading blanks, begins with a character folding to the typed
            // first one; the index on the column finds those beginnings in any spelling.
            QList<char32_t> primeiros{primeiro};
            primeiros += dob.origens.value(primeiro);
            for (char32_t b : dob.brancos)
                if (!primeiros.contains(b))
                    primeiros.push_back(b);
            QStringList ou;
            Candidatas::Parte parte;
            for (char32_t p : primeiros)
                ou << QStringLiteral("%1 STARTING WITH %2").arg(expressao, valor(parte.valores, SqlValue(umCaractere(p))));
            parte.condicao = QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            trechos(parte);
            parte.ordem = expressao;
            out.partes.push_back(std::move(parte));
            return juntar();
        }
        // A plain first character: the text without its leading spaces, in capitals, begins with
        // the typed beginning in capitals, as far as each typed character is one only its other
        // ASCII case folds to (the first one: with the others folding to it, asked for below).
        // One range of an index on that expression, read in its order: a narrow text reads only
        // the rows it brings, a wide one the first screenful.
        const QString semBrancos = QStringLiteral("UPPER(TRIM(LEADING FROM %1))").arg(expressao);
        QString inicio;
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const uint ch = typed[i];
            if (ch >= 128 || (i > 0 && !dob.seguro[ch]))
                break;
            inicio += QChar(char16_t(ch)).toUpper();
        }
        Candidatas::Parte comum;
        comum.condicao = QStringLiteral("%1 STARTING WITH %2").arg(semBrancos, valor(comum.valores, SqlValue(inicio)));
        comum.ordem = semBrancos;
        out.partes.push_back(std::move(comum));
        // The few texts the range cannot hold: those beginning, after their spaces, with another
        // blank or with a character that is not ASCII and folds to the typed first one (in either
        // case, whatever the engine makes capital of it). Each one a short range of the same index.
        QList<char32_t> raros;
        for (char32_t o : dob.origens.value(primeiro))
            if (o >= 128)
                for (char32_t c : {o, QChar::toUpper(o), QChar::toLower(o)})
                    if (!raros.contains(c))
                        raros.push_back(c);
        for (char32_t b : dob.brancos)
            if (b != U' ' && !raros.contains(b))
                raros.push_back(b);
        Candidatas::Parte rara;
        QStringList ou;
        for (char32_t c : raros)
            ou << QStringLiteral("%1 STARTING WITH %2").arg(semBrancos, valor(rara.valores, SqlValue(umCaractere(c))));
        rara.condicao = QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        trechos(rara);
        out.partes.push_back(std::move(rara));
        return juntar();
    }
    if (tipo != FieldType::Integer || dinheiro)
        return std::nullopt;
    // A whole number: its digits begin with the typed ones, or it equals the typed number.
    Candidatas::Parte parte;
    QStringList ou;
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    const auto numero = [&](qint64 v) { return QStringLiteral("CAST(%1 AS BIGINT)").arg(valor(parte.valores, SqlValue(v))); };
    if (ok) {
        const qint64 igual = std::max<qint64>(n, 0);
        ou << QStringLiteral("%1 = %2").arg(expressao, numero(igual));
        if (igual == 0)
            ou << QStringLiteral("%1 IS NULL").arg(expressao);
    }
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    const QString digitos = negativo ? texto.mid(1) : texto;
    const bool soDigitos = std::all_of(digitos.cbegin(), digitos.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    if (soDigitos) {
        if (digitos.isEmpty()) {
            ou << QStringLiteral("%1 < 0").arg(expressao);
        } else if (digitos == QLatin1String("0")) {
            if (!negativo)
                ou << QStringLiteral("%1 = 0").arg(expressao);
        } else if (!digitos.startsWith(QLatin1Char('0')) && digitos.size() <= 18) {
            // The numbers written with those digits first: one range for each length.
            const qint64 maximo = std::numeric_limits<qint64>::max();
            qint64 de = digitos.toLongLong();
            qint64 ate = de;
            for (;;) {
                if (negativo)
                    ou << QStringLiteral("%1 BETWEEN %2 AND %3").arg(expressao, numero(-ate), numero(-de));
                else
                    ou << QStringLiteral("%1 BETWEEN %2 AND %3").arg(expressao, numero(de), numero(ate));
                if (de > maximo / 10)
                    break;
                de *= 10;
                ate = ate > (maximo - 9) / 10 ? maximo : ate * 10 + 9;
            }
        }
    }
    if (!ou.isEmpty()) {
        parte.condicao = QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        parte.ordem = expressao;
        out.partes.push_back(std::move(parte));
    }
    return juntar();
}
