#pragma once
// A client dataset with cached updates: rows held in memory, loaded from a query or created empty,
// edited through Append/Insert/Edit/Post/Delete and written to its table in one ApplyUpdates call.
// Navigation, RecordCount and the finders see only the visible rows: not deleted, passing the filter
// when Filtered, ordered by the index field names.
#include "core/db/DataSet.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

class TMDDatabase;

// Misuse of the dataset (writing in Browse state, unknown field, missing key value on Post...).
class ClientDataSetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ClientDataSet
{
public:
    enum class Estado { Inactive, Browse, Edit, Insert };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    using Row = DataSet::Row;
    // Reads the row being evaluated through FieldByName (the dataset's current row during the call).
    using Filtro = std::function<bool(const ClientDataSet &)>;
    using Calculo = std::function<SqlValue(const ClientDataSet &)>;

    ClientDataSet() = default;

    // ---- Opening and closing. Settings (table, index, filter, extra fields) survive Close/reopen.
    // Runs the query through TMDDatabase::Consultar on the component; fields come from the result.
    // False (and the dataset stays closed) when the query fails.
    [[nodiscard]] bool Abrir(TMDDatabase &db, const QString &sql, quint8 componente, const SqlParams &params = {});
    // Loads the fields and rows of an already fetched result.
    void Abrir(const DataSet &origem);
    // An empty in-memory structure (CreateDataSet).
    void CriarEstrutura(const std::vector<FieldDef> &campos);
    void CreateDataSet(const std::vector<FieldDef> &campos) { CriarEstrutura(campos); }
    // Drops rows and pending changes.
    void Close();
    // Drops every row and pending change, keeping the fields.
    void EmptyDataSet();
    bool Active() const { return m_estado != Estado::Inactive; }
    Estado State() const { return m_estado; }

    // ---- Extra fields, added after the query's own on every open (and to an open dataset at once).
    // An in-memory field: set like any other, never written to the table.
    void adicionarCampo(const FieldDef &campo);
    // A calculated field: read-only, evaluated on the row being read.
    void adicionarCampoCalculado(const FieldDef &campo, Calculo calculo);

    // ---- Fields.
    int FieldCount() const { return int(m_campos.size()); }
    const std::vector<FieldDef> &fieldDefs() const { return m_campos; }
    // The fields the last open brought (without the extra fields): with CriarEstrutura they open
    // the same structure again, empty, without asking the database.
    std::vector<FieldDef> camposAbertos() const
    {
        return {m_campos.begin(), m_campos.begin() + std::min<qsizetype>(m_camposAbertos, qsizetype(m_campos.size()))};
    }
    int fieldIndex(const QString &name) const; // -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // The current row's value (the edit buffer in Edit/Insert); an empty dataset reads as null.
    // An unknown name throws ClientDataSetError.
    SqlValue FieldByName(const QString &name) const;
    SqlValue Field(int index) const;
    // The value the row had when loaded or last applied (null for an inserted row).
    SqlValue OldValue(const QString &name) const;
    // Only in Edit or Insert state; the value is converted to the field's type, texts cut to its size.
    void setValue(const QString &name, const SqlValue &value);
    void Clear(const QString &name) { setValue(name, SqlValue()); }

    // ---- Navigation over the visible rows. Moving while in Edit/Insert posts first.
    // First leaves Bof on and Last leaves Eof on; Next past the last row sets Eof, Prior before the
    // first sets Bof, the cursor staying put.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    int RecNo() const;            // 1-based, 0 when empty
    void setRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // A handle of the current row, valid until the row leaves the dataset; -1 when none.
    qint64 Bookmark() const;
    bool GotoBookmark(qint64 bookmark); // false when the row is no longer visible

    // ---- Editing.
    void Append();                 // a new row at the end
    void Insert();                 // a new row before the current one
    void Edit();                   // on an empty dataset, Append
    void Post();                   // when a table is bound, its key fields must be set
    void Cancel();
    void Delete();                 // the current row; the cursor goes to the row that takes its place
    // Drops the pending change of the current row (an inserted row leaves the dataset).
    void RevertRecord();
    UpdateStatus updateStatus() const; // of the current row
    QString erroAtualizacao() const;   // the error of the current row in the last ApplyUpdates

    // ---- Filter: the text filter and the predicate both apply while Filtered is on.
    // Text: conditions "FIELD op literal" joined by AND; op is =, <>, <, >, <= or >=; the literal a
    // quoted text ('' for a quote) or a number; also "FIELD IS NULL" / "FIELD IS NOT NULL".
    // A null value differs from every literal. An unreadable text throws ClientDataSetError.
    void setFilter(const QString &texto);
    QString Filter() const { return m_filtroTexto; }
    void setOnFilterRecord(Filtro filtro);
    void setFiltered(bool on);
    bool Filtered() const { return m_filtrado; }

    // ---- Index: "PRO_CODIGO;PNI_NIVEL" orders the visible rows (ascending, nulls first, texts
    // case-sensitive, ties in load/insert order); empty text for the natural order.
    void setIndexFieldNames(const QString &campos);
    QString IndexFieldNames() const { return m_indiceTexto; }
    // Exact match on the first values.size() index fields; moves there when found.
    bool FindKey(const std::vector<SqlValue> &values);
    // Moves to the first row whose index fields are >= the values (the last row when none).
    void FindNearest(const std::vector<SqlValue> &values);
    // First visible row, in view order, whose fields ("A;B") equal the values.
    bool Locate(const QString &fields, const std::vector<SqlValue> &values, bool caseInsensitive = false);

    // ---- Writing to a table. Names come from program constants (checked identifiers).
    void setTabela(const QString &tabela, const QStringList &chaves);
    QString Tabela() const { return m_tabela; }
    const QStringList &Chaves() const { return m_chaves; }
    // Columns written; empty (default) for every field that exists as a column of the table.
    void setCamposGravados(const QStringList &campos);
    // Fields never written (computed by the query, lookups...).
    void setCamposSomenteLeitura(const QStringList &campos);

    // Writes the pending deletes, edits and inserts (in that order) within the component's current
    // transaction, without committing. Edits set the changed columns where the key equals the row's
    // original key; inserts leave out null columns, so column defaults apply. A row an update or
    // delete does not find counts as an error. Stops when the errors
    // exceed maxErrors (>= 0; -1 for no limit). Returns the number of errors.
    // All or nothing: with no error every row becomes unmodified; with any error whatever this call
    // wrote is undone (savepoint) and every change stays pending, failed rows with their error, so the
    // caller may roll back or commit and retry. Errors are logged, not shown.
    // A write that succeeded counts as work on the component (TMDDatabase::TrabalhoAberto).
    // With `mesclar` false the rows written stay pending until MergeChangeLog: several sets are
    // then written all or nothing, merged only once every one of them has been written.
    [[nodiscard]] int ApplyUpdates(TMDDatabase &db, quint8 componente, int maxErrors = -1, bool mesclar = true);
    // Back to the rows as loaded or last applied.
    void CancelUpdates();
    // Rows with pending changes (inserted, modified or deleted).
    int ChangeCount() const;
    // Accepts the pending changes as unmodified without writing.
    void MergeChangeLog();
    // The errors of the last ApplyUpdates, one line per failed row.
    const QStringList &errosAplicacao() const { return m_errosAplicacao; }

private:
    struct Registro
    {
        qint64 id = 0;
        Row valores;
        Row originais; // filled for Modified and Deleted rows
        UpdateStatus status = UpdateStatus::Unmodified;
        QString erro;
    };
    struct Condicao
    {
        QString nome;
        int campo = -1;
        int op = 0; // CdsValores::Op
        SqlValue valor;
    };
    struct CampoExtra
    {
        FieldDef def;
        Calculo calculo; // empty for an in-memory field
    };

    // Definition
    std::vector<FieldDef> m_campos;
    // Each field's name as written to its index, for the names no earlier field matches ignoring
    // case: a name given as the field has it is found without comparing it to every field. Made on
    // the first look-up after the fields change.
    mutable QHash<QString, int> m_posicaoNomes;
    mutable bool m_posicaoNomesPronta = false;
    qsizetype m_camposAbertos = 0; // leading fields of m_campos that came with the open
    std::vector<Calculo> m_calculos; // parallel to m_campos
    std::vector<CampoExtra> m_extras;
    QString m_tabela;
    QStringList m_chaves;
    QStringList m_gravados;
    QStringList m_somenteLeitura;
    QStringList m_colunasTabela; // read from the database on first apply
    // The columns an apply writes, worked out for the fields named in m_colunasDe (their names
    // and whether each is calculated): a set reopened with the same fields keeps them.
    std::vector<std::pair<QString, bool>> m_colunasDe;
    std::vector<int> m_colunasEscritas;
    bool m_colunasValidas = false;

    // Data
    std::vector<Registro> m_registros;
    qint64 m_proximoId = 1;
    Estado m_estado = Estado::Inactive;
    Row m_buffer;
    int m_inserirAntes = -1; // Insert state: where the new row goes (-1 at the end)
    QStringList m_errosAplicacao;

    // View
    mutable std::vector<int> m_visao; // indexes in m_registros
    mutable bool m_visaoSuja = true;
    mutable int m_atual = -1; // index in m_registros of the current row
    mutable int m_posVisao = -1;
    mutable bool m_eof = true;
    mutable bool m_bof = true;

    // Filter and index
    QString m_filtroTexto;
    std::vector<Condicao> m_condicoes;
    Filtro m_filtro;
    bool m_filtrado = false;
    QString m_indiceTexto;
    QStringList m_indiceNomes;
    std::vector<int> m_indice;
    mutable const Row *m_avaliando = nullptr; // row read by filters and calculations

    void carregar(std::vector<FieldDef> campos, std::vector<Row> linhas);
    void acrescentarCampo(const FieldDef &campo, const Calculo &calculo);
    void resolverNomes();
    bool filtroAtivo() const;
    int requireField(const QString &name) const;
    const Row *linhaCorrente() const;
    SqlValue valorDe(const Row &linha, int campo) const;
    SqlValue converter(const SqlValue &v, const FieldDef &def) const;
    bool visivel(const Registro &r) const;
    void sujarVisao();
    void garantirVisao() const;
    void irPara(int posVisao);
    void checkBrowseMode();
    int compararLinhas(const Row &a, const Row &b) const;
    int compararChave(const Row &linha, const std::vector<SqlValue> &valores) const;
    void removerRegistro(int indice);
    void validarChaves(const Row &linha) const;
    std::vector<int> colunasEscritas(TMDDatabase &db, quint8 componente);
    QString descreverChave(const Registro &r) const;
    std::vector<Condicao> interpretarFiltro(const QString &texto) const;
};
