#pragma once
// The rows of the search dialog as a table model: the fetched rows stay as they came, ordered by
// the chosen column through an index, and narrowed on each keystroke by a second index, so
// neither ordering nor typing creates or hides one widget item per cell.
#include "core/db/DataSet.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class ModeloPesquisa : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString campo;            // column of the result
        QString cabecalho;
        bool dinheiro = false;    // shown "###,##0.00"
    };
    ModeloPesquisa(DataSetPtr dados, QVector<Coluna> colunas, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int coluna(const QString &campo) const; // -1 when absent
    // A number or money column: ordered by value, searched by the typed number.
    bool numerica(int coluna) const;
    // Orders every row by the column (numbers by value, texts as typed, ties in fetched order).
    void ordenar(int coluna);
    // Keeps, in order, the rows whose column begins with the text (a number column: also the rows
    // equal to the typed number); an empty text keeps every row.
    void filtrar(int coluna, const QString &texto);
    // The value of a shown row, as text without surrounding blanks.
    QString valor(int linha, int coluna) const;

private:
    QString chave(int registro, int coluna) const;
    // The column's values as searched, made once per column: trimmed and case-folded (texts) or
    // trimmed with their number (number columns), so a keystroke only compares.
    struct ChavesBusca
    {
        std::vector<QString> textos;
        std::vector<qint64> numeros;
        std::vector<bool> numeroValido;
    };
    const ChavesBusca &chavesBusca(int coluna);
    std::vector<ChavesBusca> m_busca; // per column, empty until searched
    DataSetPtr m_dados;
    QVector<Coluna> m_colunas;
    std::vector<int> m_campo;     // field of the result of each column, -1 when absent
    std::vector<int> m_ordem;     // every row, in the order of m_colunaOrdem
    std::vector<int> m_visiveis;  // the rows shown, in order
    int m_colunaOrdem = -1;
    int m_colunaFiltro = -1;
    QString m_filtro;
};
