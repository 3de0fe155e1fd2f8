/*
 * Table model holding rows of text, with a filter that hides rows without removing them. m_linhas
 * keeps the full data and m_visiveis lists the positions in it that pass the filter, so the row
 * numbers that views and callers use are positions in m_visiveis. Loading, filtering and sorting
 * each rebuild that list within a model reset, while a cell edit writes through it to the full
 * data.
 */
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"

#include <algorithm>

ModeloGradeCatalogo::ModeloGradeCatalogo(QStringList cabecalhos, QObject *parent)
    : QAbstractTableModel(parent), m_cabecalhos(std::move(cabecalhos))
{
}

void ModeloGradeCatalogo::definirLinhas(QVector<QStringList> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    // Short rows are padded to the number of captions, so definirValor can index a column
    // directly: with 3 captions, a row of 1 text gains 2 empty ones.
    for (QStringList &l : m_linhas)
        while (l.size() < m_cabecalhos.size())
            l << QString();
    refiltrar();
    endResetModel();
}

// Must run after any change to the rows' order or to the filter, between beginResetModel and
// endResetModel, since it changes the row count without telling the views.
void ModeloGradeCatalogo::refiltrar()
{
    m_visiveis.clear();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_colunaFiltro < 0 || m_filtro.isEmpty() || m_linhas[i].value(m_colunaFiltro).contains(m_filtro, Qt::CaseInsensitive))
            m_visiveis << i;
}

void ModeloGradeCatalogo::filtrar(int coluna, const QString &texto)
{
    beginResetModel();
    m_colunaFiltro = coluna;
    m_filtro = texto;
    refiltrar();
    endResetModel();
}

void ModeloGradeCatalogo::ordenar(int coluna, bool numerica)
{
    beginResetModel();
    // Sorts the full data, so hidden rows move too and positions taken earlier from visiveis() no
    // longer hold. As text 10 comes before 9; as numbers 9 comes first. Text that is not a number
    // counts as 0, and equal keys keep their previous order.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [coluna, numerica](const QStringList &a, const QStringList &b) {
        if (numerica)
            return a.value(coluna).toLongLong() < b.value(coluna).toLongLong();
        return a.value(coluna) < b.value(coluna);
    });
    refiltrar();
    endResetModel();
}

QString ModeloGradeCatalogo::valor(int linhaVisivel, int coluna) const
{
    if (linhaVisivel < 0 || linhaVisivel >= m_visiveis.size())
        return QString();
    return m_linhas[m_visiveis[linhaVisivel]].value(coluna);
}

void ModeloGradeCatalogo::definirValor(int linhaVisivel, int coluna, const QString &v)
{
    if (linhaVisivel < 0 || linhaVisivel >= m_visiveis.size() || coluna < 0 || coluna >= m_cabecalhos.size())
        return;
    // The filter is not applied again here, so an edited row stays in view even if it no longer
    // matches.
    m_linhas[m_visiveis[linhaVisivel]][coluna] = v;
    const QModelIndex i = index(linhaVisivel, coluna);
    emit dataChanged(i, i);
}

int ModeloGradeCatalogo::localizar(int coluna, const QString &v) const
{
    // Searches only the rows that pass the filter, so a hidden row gives -1. Spaces at both ends
    // are ignored on both sides.
    for (int i = 0; i < m_visiveis.size(); ++i)
        if (m_linhas[m_visiveis[i]].value(coluna).trimmed() == v.trimmed())
            return i;
    return -1;
}

int ModeloGradeCatalogo::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visiveis.size());
}

int ModeloGradeCatalogo::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cabecalhos.size());
}

QVariant ModeloGradeCatalogo::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return aparencia ? aparencia(index.row(), index.column(), role) : QVariant();
    return valor(index.row(), index.column());
}

bool ModeloGradeCatalogo::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editaveis.contains(index.column()))
        return false;
    QString v = value.toString();
    // aoEditar receives v by reference and may rewrite it; what it leaves there is what gets
    // stored. Calling definirValor directly skips both this check and the editable columns.
    if (aoEditar && !aoEditar(index.row(), index.column(), v))
        return false;
    definirValor(index.row(), index.column(), v);
    return true;
}

Qt::ItemFlags ModeloGradeCatalogo::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editaveis.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloGradeCatalogo::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_cabecalhos.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
