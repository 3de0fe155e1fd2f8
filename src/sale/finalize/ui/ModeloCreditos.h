#pragma once
// The credits of the open table sale as a grid model ("Ctrl.", "Vlr. Crédito", "Forma de
// Pagamento" and, with the method's amount, "Valor"), read again by recarregar().
#include "core/Currency.h"

#include <QAbstractTableModel>
#include <vector>

class CreditoMesa;

// The mask of the amounts on the credit screens.
inline const QString kMascaraCredito = QStringLiteral("###,##0.00");

class ModeloCreditos : public QAbstractTableModel
{
public:
    ModeloCreditos(const CreditoMesa &regras, bool comValor, QObject *parent = nullptr);

    void recarregar();
    int controle(int linha) const { return m_linhas.at(size_t(linha)).VCR_CONTROLE; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    struct Linha
    {
        int VCR_CONTROLE;
        Currency VCR_VALOR;
        QString FIN_NOME;
        Currency VCR_VLRFIN;
    };
    const CreditoMesa &m_regras;
    bool m_comValor;
    std::vector<Linha> m_linhas;
};
