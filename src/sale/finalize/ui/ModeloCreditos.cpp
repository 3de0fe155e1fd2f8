#include "sale/finalize/ui/ModeloCreditos.h"

#include "sale/finalize/CreditoMesa.h"
#include "sale/model/TMDVenda.h"

ModeloCreditos::ModeloCreditos(const CreditoMesa &regras, bool comValor, QObject *parent)
    : QAbstractTableModel(parent), m_regras(regras), m_comValor(comValor)
{
    recarregar();
}

void ModeloCreditos::recarregar()
{
    beginResetModel();
    m_linhas.clear();
    ClientDataSet &cr = MDVenda->cdsVendaCredito;
    if (cr.Active())
        for (cr.First(); !cr.Eof(); cr.Next()) {
            Linha l{int(cr.FieldByName(QStringLiteral("VCR_CONTROLE")).asInteger()),
                    cr.FieldByName(QStringLiteral("VCR_VALOR")).asCurrency(), cr.FieldByName(QStringLiteral("FIN_NOME")).asString(),
                    cr.FieldByName(QStringLiteral("VCR_VLRFIN")).asCurrency()};
            if (l.FIN_NOME.isEmpty())
                if (const CreditoMesa::Finalizador *f = m_regras.Buscar(int(cr.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger())))
                    l.FIN_NOME = f->FIN_NOME;
            m_linhas.push_back(l);
        }
    endResetModel();
}

int ModeloCreditos::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int ModeloCreditos::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : (m_comValor ? 4 : 3); }

QVariant ModeloCreditos::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    const Linha &l = m_linhas.at(size_t(i.row()));
    if (papel == Qt::TextAlignmentRole)
        return i.column() == 2 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    const QString mascara = QStringLiteral("###,##0.00");
    switch (i.column()) {
    case 0: return l.VCR_CONTROLE;
    case 1: return l.VCR_VALOR.format(mascara);
    case 2: return l.FIN_NOME;
    default: return l.VCR_VLRFIN.format(mascara);
    }
}

QVariant ModeloCreditos::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const char *const titulos[] = {"Ctrl.", "Vlr. Crédito", "Forma de Pagamento", "Valor"};
    return secao >= 0 && secao < 4 ? QString::fromUtf8(titulos[secao]) : QVariant();
}
