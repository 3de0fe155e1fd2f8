#include "cash/ui/ModeloContagem.h"

#include "cash/ContNumerario.h"

namespace {

QString valor(Currency c)
{
    return c.format(QStringLiteral("###,##0.00"));
}

} // namespace

QString ModeloContagem::Porcento(double p)
{
    return QString::number(p, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

ModeloContagem::ModeloContagem(ContNumerario &contagem, QObject *parent) : QAbstractTableModel(parent), m_contagem(contagem) {}

int ModeloContagem::rowCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : int(m_contagem.linhas.size());
}

int ModeloContagem::columnCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : NumColunas;
}

QVariant ModeloContagem::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    const LinhaContagem &l = m_contagem.linhas[size_t(i.row())];
    if (role == Qt::TextAlignmentRole)
        return i.column() >= ColPercSistema && i.column() <= ColManual ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::EditRole && i.column() == ColManual)
        return l.CTG_VLRMANUAL.isZero() ? QString() : l.CTG_VLRMANUAL.format(QStringLiteral("0.00"));
    if (role != Qt::DisplayRole)
        return {};
    switch (i.column()) {
    case ColNome: return l.FIN_NOME;
    case ColTipo: return l.TIPO_FORMAPGTO;
    case ColPercSistema: return Porcento(m_contagem.PercSistema(i.row()));
    case ColPercManual: return Porcento(m_contagem.PercManual(i.row()));
    case ColSistema: return valor(l.CTG_VLRSISTEMA);
    case ColManual: return valor(l.CTG_VLRMANUAL);
    case ColCodigo: return l.FIN_CODIGO;
    default: return {};
    }
}

QVariant ModeloContagem::headerData(int secao, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (secao) {
    case ColNome: return QStringLiteral("Finalizador");
    case ColTipo: return QStringLiteral("Tipo");
    case ColPercSistema: return QStringLiteral("% Sistema");
    case ColPercManual: return QStringLiteral("% Manual");
    case ColSistema: return QStringLiteral("Cont. Sistema");
    case ColManual: return QStringLiteral("Cont. Manual");
    case ColCodigo: return QStringLiteral("Código");
    default: return {};
    }
}

Qt::ItemFlags ModeloContagem::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.column() == ColManual)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloContagem::setData(const QModelIndex &i, const QVariant &v, int role)
{
    if (role != Qt::EditRole || i.column() != ColManual)
        return false;
    if (!m_contagem.DefinirValor(i.row(), v.toString()))
        return false;
    atualizar();
    return true;
}

void ModeloContagem::atualizar()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, NumColunas - 1));
}
