#pragma once
// The rows of the search dialog as a table model. The fetched rows are copied once into compact
// columns (each column's texts one after another in one buffer, numbers in plain arrays) and the
// result set is let go, so a store of 200,000 products costs tens of megabytes, not hundreds.
// Rows are ordered by the chosen column through an index; typing finds the matching rows through
// a second, sorted index of the searched column's keys (a binary search for the typed beginning),
// so a keystroke costs the rows it shows, not a pass over every row's text.
#include "core/db/DataSet.h"
#include "core/db/SqlValue.h"

class FbLinha;

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QStringView>
#include <optional>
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
    // Empty, its rows read afterwards straight from a query, none kept twice: definirCampos() with
    // the result's columns, acrescentar() for each fetched row, publicar() after each slice of
    // them, concluir() after the last one.
    explicit ModeloPesquisa(QVector<Coluna> colunas, QObject *parent = nullptr);
    void definirCampos(const std::vector<FieldDef> &campos);
    void acrescentar(const FbLinha &linha);
    // Brings the rows added since the last call into the list, in its order and through what is
    // typed. Rows that come after every shown one are only added at the end; otherwise the rows
    // shown so far keep their identity (a chosen row stays chosen where it moves).
    void publicar();
    // publicar(), then the memory the reading held in reserve is given back. Rows a look-up brought
    // that the reading never met (gone meanwhile) leave the list: it is the list the reading gave.
    void concluir();

    // The columns that tell one row from another (a row found by a look-up ahead of the reading is
    // the same row when the reading gets to it). Without them no row is taken from a look-up.
    void definirChave(const QStringList &campos);
    // A row an engine look-up found for what is typed, ahead of the reading: kept (shown at the next
    // publicar()) when it meets what is typed and is not in the list yet; when the reading reaches it
    // the row stays where it is, takes the reading's place among equals, and is not added twice.
    bool acrescentarAchada(const FbLinha &linha);
    // What the engine is asked for the rows that typing `texto` in a column keeps: a condition over
    // `expressao`, its values bound, true for every row the list's own rule keeps (and maybe a few
    // more, which the list's rule then leaves out). Empty condition: no row can be kept. None: the
    // column's values cannot be asked for this way (decimals, dates).
    // The same candidates come in `partes`, each asked on its own so that the engine answers each
    // through an index: its condition, its values, and what its rows are ordered by (empty: any
    // order), the first rows the list shows first.
    struct Candidatas
    {
        QString condicao;
        SqlParams valores;
        struct Parte
        {
            QString condicao;
            SqlParams valores;
            QString ordem;
        };
        std::vector<Parte> partes;
    };
    std::optional<Candidatas> candidatas(int coluna, const QString &texto, const QString &expressao) const;
    static std::optional<Candidatas> candidatas(FieldType tipo, bool dinheiro, const QString &texto,
                                                const QString &expressao);
    ~ModeloPesquisa() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int coluna(const QString &campo) const; // -1 when absent
    // A number or money column: ordered by value, searched by the typed number.
    bool numerica(int coluna) const;
    // Orders every row by the column (numbers by value, texts as typed, ties in fetched order).
    void ordenar(int coluna);
    // Keeps, in order, the rows whose column begins with the text, in any case (a number column:
    // also the rows equal to the typed number); an empty text keeps every row.
    void filtrar(int coluna, const QString &texto);
    // Where the text is looked for by filtrar(): false (the default) at the beginning of the
    // column, true anywhere in it (a pass over the rows: no engine look-up gives these).
    void definirEmQualquerParte(bool qualquerParte) { m_qualquerParte = qualquerParte; }
    bool emQualquerParte() const { return m_qualquerParte; }
    // Keeps, in order, the rows whose value in any of the columns is the text (a number column:
    // the number); the typed filter is dropped.
    void filtrarIgual(const std::vector<int> &colunas, const QString &texto);
    // Builds the column's search index now (done otherwise by the first keystroke on it).
    void prepararBusca(int coluna);
    // The value of a shown row, as text without surrounding blanks.
    QString valor(int linha, int coluna) const;
    // The value of a column in the row the reading gave last (empty before any row).
    QString valorUltimoLido(int coluna) const;
    void definirCabecalho(int coluna, const QString &cabecalho);

private:
    // One column of every row. `textos` holds each row's value as text without surrounding blanks
    // (what valor() gives and what a keystroke compares), row r at [inicio[r], inicio[r + 1]).
    struct DadosColuna
    {
        FieldType tipo = FieldType::Unknown;
        int campo = -1; // the column's place in the result
        bool presente = false;
        bool numerica = false;
        bool dinheiro = false;
        QString textos;
        std::vector<quint32> inicio;
        std::vector<bool> nulo;
        std::vector<qint64> brutos;   // money: the raw amount; date: the Julian day (for display)
        // Number columns: the value that orders; whole-number columns order by `inteiros` instead
        // (the same order, half the memory), and keep this empty.
        std::vector<double> valores;
        std::vector<qint64> inteiros; // number columns: the typed number it matches (unreadable: 0)
        // The search index, built on the first search: the keys (texts case-folded; numbers as
        // typed) with the rows sorted by them, and the rows sorted by their number.
        bool indexada = false;
        // The keys are the texts themselves, compared in any case: folding maps each of the
        // column's code units to one, so the folded copy only served to sort and is let go.
        bool semCopia = false;
        QString chaves;
        std::vector<quint32> inicioChave; // empty: the keys sit where the texts do (`inicio`)
        std::vector<int> porChave;
        std::vector<int> porInteiro;
    };
    void acrescentarValor(DadosColuna &d, const SqlValue &v);
    QStringView texto(const DadosColuna &c, int registro) const;
    QStringView chaveBusca(const DadosColuna &c, int registro) const;
    static double valorOrdem(const DadosColuna &c, int registro);
    void indexar(DadosColuna &c);
    void indexarNovos(DadosColuna &c, int desde);
    bool antesNaOrdem(const DadosColuna &c, int a, int b) const;
    bool antesNaChave(const DadosColuna &c, int a, int b) const;
    void mostrar(std::vector<int> novos, bool soNoFim);
    void trocarVisiveis(std::vector<int> novos);
    // What a keystroke looks for in a column: the key's beginning, and a number column's value.
    struct Procura
    {
        QString texto;
        Qt::CaseSensitivity caixa = Qt::CaseSensitive;
        bool numero = false;
        qint64 n = 0;
    };
    static Procura procura(const DadosColuna &c, const QString &texto);
    bool atende(const DadosColuna &c, int registro, const Procura &p) const;
    void novoRegistro(int desempate);
    void desfazerUltimo();
    QString chaveDe(const FbLinha &linha) const;
    QString chaveDe(int registro) const;
    bool naLista(int registro) const;
    int m_publicados = 0;
    int m_registros = 0;
    // Among rows equal in the ordering column, the one the reading gave first comes first: each
    // row's place in the reading (rows from a look-up, not yet met by it: after every read one).
    std::vector<int> m_desempate;
    int m_lidos = 0;
    int m_ultimoLido = -1;
    std::vector<int> m_colunasChave;
    QHash<QString, int> m_achadas;        // rows from a look-up the reading has not met yet, by key
    std::vector<int> m_reposicionar;      // met since the last publicar(): to move among equals
    std::vector<int> m_retirar;           // to leave the list at the next publicar()
    QVector<Coluna> m_colunas;
    std::vector<DadosColuna> m_dadosColunas;
    std::vector<int> m_ordem;     // every row, in the order of m_colunaOrdem
    std::vector<int> m_posicao;   // each row's place in m_ordem
    std::vector<int> m_visiveis;  // the rows shown, in order
    std::vector<char> m_marca;    // scratch of filtrar(): rows found, cleared after use
    int m_colunaOrdem = -1;
    int m_colunaFiltro = -1;
    QString m_filtro;
    bool m_qualquerParte = false;
};
