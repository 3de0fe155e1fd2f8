#pragma once
// The rows of a cash count for the count screens' grids.
#include <QAbstractTableModel>

class ContNumerario;

class ModeloContagem : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna { ColNome, ColTipo, ColPercSistema, ColPercManual, ColSistema, ColManual, ColCodigo, NumColunas };

    // Touch: no per-row percentages (the columns stay, hidden by the screen).
    ModeloContagem(ContNumerario &contagem, QObject *parent = nullptr);

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int secao, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    // The counted amount as typed: refused (with its message) when it is no amount.
    bool setData(const QModelIndex &i, const QVariant &v, int role) override;
    void atualizar();
    // A percentage as the count screens show it: two decimals, a comma and " %".
    static QString Porcento(double p);

private:
    ContNumerario &m_contagem;
};
