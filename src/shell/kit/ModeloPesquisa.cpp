#include "shell/kit/ModeloPesquisa.h"

#include <QDate>
#include <algorithm>
#include <numeric>

namespace {

bool tipoNumerico(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Numeric;
}

} // namespace

ModeloPesquisa::ModeloPesquisa(DataSetPtr dados, QVector<Coluna> colunas, QObject *parent)
    : QAbstractTableModel(parent), m_dados(std::move(dados)), m_colunas(std::move(colunas))
{
    for (const Coluna &c : m_colunas)
        m_campo.push_back(m_dados ? m_dados->fieldIndex(c.campo) : -1);
    m_ordem.resize(size_t(m_dados ? m_dados->RecordCount() : 0));
    std::iota(m_ordem.begin(), m_ordem.end(), 0);
    m_visiveis = m_ordem;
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
    if (c < 0 || c >= m_colunas.size())
        return false;
    if (m_colunas[c].dinheiro)
        return true;
    const int f = m_campo[size_t(c)];
    return f >= 0 && tipoNumerico(m_dados->fieldDefs()[size_t(f)].type);
}

QString ModeloPesquisa::chave(int registro, int c) const
{
    const int f = m_campo[size_t(c)];
    if (f < 0)
        return QString();
    return m_dados->row(registro)[size_t(f)].asString().trimmed();
}

QString ModeloPesquisa::valor(int linha, int c) const
{
    if (linha < 0 || linha >= int(m_visiveis.size()) || c < 0 || c >= m_colunas.size())
        return QString();
    return chave(m_visiveis[size_t(linha)], c);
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
    const int f = m_campo[size_t(c)];
    if (f < 0)
        return QString();
    const SqlValue &v = m_dados->row(m_visiveis[size_t(index.row())])[size_t(f)];
    if (v.isNull())
        return QString();
    if (m_colunas[c].dinheiro)
        return v.asCurrency().format(QStringLiteral("###,##0.00"));
    if (m_dados->fieldDefs()[size_t(f)].type == FieldType::Date)
        return v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.asString().trimmed();
}

QVariant ModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_colunas.size())
        return {};
    return m_colunas[section].cabecalho;
}

void ModeloPesquisa::ordenar(int c)
{
    if (c < 0 || c >= m_colunas.size() || m_campo[size_t(c)] < 0 || c == m_colunaOrdem)
        return;
    const size_t f = size_t(m_campo[size_t(c)]);
    if (numerica(c)) {
        std::vector<double> chaves(m_ordem.size());
        for (size_t r = 0; r < chaves.size(); ++r) {
            const SqlValue &v = m_dados->row(int(r))[f];
            chaves[r] = v.isNull() ? -1e300 : v.asFloat();
        }
        std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) { return chaves[size_t(a)] < chaves[size_t(b)]; });
    } else {
        std::vector<QString> chaves(m_ordem.size());
        for (size_t r = 0; r < chaves.size(); ++r)
            chaves[r] = chave(int(r), c);
        std::stable_sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) { return chaves[size_t(a)] < chaves[size_t(b)]; });
    }
    m_colunaOrdem = c;
    const int colunaFiltro = m_colunaFiltro;
    const QString filtro = m_filtro;
    m_colunaFiltro = -1; // filter the new order from the start
    filtrar(colunaFiltro, filtro);
}

const ModeloPesquisa::ChavesBusca &ModeloPesquisa::chavesBusca(int c)
{
    if (m_busca.size() < size_t(m_colunas.size()))
        m_busca.resize(size_t(m_colunas.size()));
    ChavesBusca &b = m_busca[size_t(c)];
    const size_t n = m_ordem.size();
    if (b.textos.size() == n && n > 0)
        return b;
    const bool numero = numerica(c);
    b.textos.resize(n);
    if (numero) {
        b.numeros.assign(n, 0);
        b.numeroValido.assign(n, false);
    }
    for (size_t r = 0; r < n; ++r) {
        const QString v = chave(int(r), c);
        if (numero) {
            bool ok = false;
            b.numeros[r] = v.toLongLong(&ok);
            b.numeroValido[r] = ok;
            b.textos[r] = v;
        } else {
            b.textos[r] = v.toCaseFolded();
        }
    }
    return b;
}

void ModeloPesquisa::filtrar(int c, const QString &texto)
{
    beginResetModel();
    // A longer text on the same column only narrows what is shown.
    const bool estreitar = c == m_colunaFiltro && !m_filtro.isEmpty() && texto.startsWith(m_filtro, Qt::CaseInsensitive)
        && !numerica(c);
    const std::vector<int> &origem = estreitar ? m_visiveis : m_ordem;
    std::vector<int> novos;
    if (texto.isEmpty() || c < 0 || c >= m_colunas.size()) {
        novos = m_ordem;
    } else {
        const bool numero = numerica(c);
        bool ok = true;
        qint64 n = numero ? texto.toLongLong(&ok) : 0;
        if (n < 0)
            n = 0;
        const ChavesBusca &b = chavesBusca(c);
        const QString procurado = numero ? texto : texto.toCaseFolded();
        novos.reserve(origem.size());
        for (int r : origem) {
            const size_t i = size_t(r);
            // An unreadable number reads as 0, as the typed text's own conversion does.
            const bool mostra = numero ? (ok && (b.numeroValido[i] ? b.numeros[i] : 0) == n) || b.textos[i].startsWith(procurado)
                                       : b.textos[i].startsWith(procurado);
            if (mostra)
                novos.push_back(r);
        }
    }
    m_visiveis = std::move(novos);
    m_colunaFiltro = c;
    m_filtro = texto;
    endResetModel();
}
