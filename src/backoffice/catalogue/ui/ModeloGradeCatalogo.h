#pragma once
// The lists of the sale-type, observation and touch-group screens: rows of texts under their
// captions, some columns editable in place; a quick filter on one column hides the rows that do
// not contain the text.
#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <functional>

class ModeloGradeCatalogo : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloGradeCatalogo(QStringList cabecalhos, QObject *parent = nullptr);

    void definirLinhas(QVector<QStringList> linhas);
    void limpar() { definirLinhas({}); }
    const QVector<QStringList> &linhas() const { return m_linhas; }
    // The rows shown (after the filter), by their position in linhas().
    QVector<int> visiveis() const { return m_visiveis; }
    QString valor(int linhaVisivel, int coluna) const;
    void definirValor(int linhaVisivel, int coluna, const QString &v);
    // Shows only the rows whose column contains the text (case ignored); empty: every row.
    void filtrar(int coluna, const QString &texto);
    // Orders the rows on a column (as numbers when asked), keeping what was typed into them.
    void ordenar(int coluna, bool numerica);
    // The visible row whose column equals the value; -1 when none.
    int localizar(int coluna, const QString &valor) const;

    void setEditaveis(QSet<int> colunas) { m_editaveis = std::move(colunas); }
    // Asked before an edit is taken; false refuses it. Then told the edit was stored.
    std::function<bool(int linhaVisivel, int coluna, QString &valor)> aoEditar;
    // The look of a cell (colours, picture) for the roles other than its text; unset: none.
    std::function<QVariant(int linhaVisivel, int coluna, int role)> aparencia;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_cabecalhos;
    QVector<QStringList> m_linhas;
    QVector<int> m_visiveis;
    QSet<int> m_editaveis;
    int m_colunaFiltro = -1;
    QString m_filtro;
    void refiltrar();
};
