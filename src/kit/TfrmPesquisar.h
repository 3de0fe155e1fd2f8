#pragma once
// The generic search dialog used by every screen that picks a row: the chosen option orders the
// list and typing narrows it to the rows whose option column begins with (text) or equals (number)
// what was typed; confirming copies the chosen row's key columns into CamposChave. The rows are
// fetched once and shown through a table model; ordering and typing only move indexes. The dialog
// opens on the first rows of the query (read in the list's first order) and goes on reading the
// rest a slice at a time while the operator types, so a large table opens at once.
#include "core/db/DataSet.h"
#include "core/db/SqlValue.h"
#include "kit/DialogoMendro.h"

#include <QHash>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

struct tOpcao
{
    QString Descricao;   // caption of the search option
    QString Campo;       // column searched and ordered by
    bool QualquerParte = false; // the typed text anywhere in the column, not only at its beginning
};

struct tCampo
{
    QString Campo;        // column (or the name given to the sub-select)
    QString Descricao;    // column caption
    QString SubConsulta{}; // optional sub-select giving the column's value
    bool CampoValor = false; // money column, shown "###,##0.00"
};

struct TChave
{
    QString Campo;
    QString Valor;
};

// A query the dialog reads, in pieces: what is typed while the rows are still being read is also
// looked up in the engine (the same query narrowed to the candidates), so a row not read yet is
// found at once.
struct ConsultaPesquisa
{
    QString selecao;                    // SELECT ... FROM ... (with its joins)
    QString condicao;                   // without WHERE; empty: every row
    QString ordem;                      // without ORDER BY
    SqlParams valores;
    QHash<QString, QString> expressoes; // a column's expression where it is not its own name
    // Said when the query has no row (empty: nothing said).
    QString semLinhas = QStringLiteral("Não há nenhum registro.");
    QString sql() const;
    QString expressao(const QString &campo) const;
};

class ModeloPesquisa;
class QComboBox;
class QLineEdit;
class QTableView;
class FbCursor;

class TfrmPesquisar : public DialogoMendro
{
    Q_OBJECT
public:
    // Where is the condition without the word WHERE (empty: every row), its values in params.
    // False when cancelled or when the table has no row ("Não há nenhum registro.").
    static bool Pesquisar(const QString &Titulo, const QVector<tOpcao> &Opcoes, const QVector<tCampo> &CamposExibicao,
                          QVector<TChave> &CamposChave, const QString &Tabela, const QString &Where,
                          const SqlParams &params = {});
    // The dialog Pesquisar shows, its rows read, not yet shown; null (said to the operator) when
    // the table has no row or the query fails.
    static std::unique_ptr<TfrmPesquisar> criar(const QString &Titulo, const QVector<tOpcao> &Opcoes,
                                                const QVector<tCampo> &CamposExibicao,
                                                const QVector<TChave> &CamposChave, const QString &Tabela,
                                                const QString &Where, const SqlParams &params = {});

    TfrmPesquisar(const QString &titulo, const QVector<tOpcao> &opcoes, const QVector<tCampo> &campos,
                  DataSetPtr dados, const QStringList &colunasChave, QWidget *parent = nullptr);
    // The same over a query, its rows read straight into the dialog's list: the first ones before
    // it shows, the rest in slices while it is open (on a read-only transaction of their own). The
    // query orders its rows as the first option does, so the first rows are the list's first.
    // Null when the query fails (said and logged) or, said to the operator, when it has no row. A
    // failure later in the reading is said and logged the same way, the rows read so far kept.
    static std::unique_ptr<TfrmPesquisar> lerConsulta(const QString &titulo, const QVector<tOpcao> &opcoes,
                                                      const QVector<tCampo> &campos, const QStringList &colunasChave,
                                                      const QString &sql, const SqlParams &params,
                                                      const QString &semLinhas = QStringLiteral("Não há nenhum registro."));
    static std::unique_ptr<TfrmPesquisar> lerConsulta(const QString &titulo, const QVector<tOpcao> &opcoes,
                                                      const QVector<tCampo> &campos, const QStringList &colunasChave,
                                                      const ConsultaPesquisa &consulta);
    ~TfrmPesquisar() override;

    QLineEdit *edtPesquisa() const { return m_edt; }
    QComboBox *cbxOpcao() const { return m_opcao; }
    QTableView *grdDados() const { return m_grade; }
    // Rows of the query are still to come.
    bool lendo() const { return bool(m_cursor); }
    // Reads every row still to come now.
    void lerTudo();
    // Values of the key columns of the chosen row.
    QStringList chaveEscolhida() const;
    // The caption beside the search options.
    class QLabel *lblOpcao() const { return m_rotulo; }
    // Asked before a row is chosen (the row's values through valor()); false keeps the dialog
    // open, whatever it had to say already said.
    std::function<bool(int linha)> validarEscolha;
    // Enter with no row listed: what the screen does with the typed text instead.
    std::function<void(const QString &texto)> enterSemLinhas;
    // The value of a column of a listed row, as text without surrounding blanks.
    QString valor(int linha, const QString &campo) const;
    ModeloPesquisa *modelo() const { return m_modelo; }

signals:
    // The reading ended: every row is in the list, or a failure stopped it (already said).
    void leituraConcluida();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TfrmPesquisar(const QString &titulo, const QVector<tOpcao> &opcoes, const QVector<tCampo> &campos,
                  ModeloPesquisa *modelo, const QStringList &colunasChave, QWidget *parent);
    void ordenar();
    void filtrar();
    void confirmar();
    int colunaOpcao() const;
    void continuarLeitura(std::unique_ptr<FbCursor> cursor, const QString &sql);
    // While the rows are still being read: the rows the typed text keeps, looked up in the engine.
    void procurarAdiante(int coluna, const QString &texto);
    // Reads rows for about `ms` milliseconds (all of them when negative) and shows them.
    void lerFatia(int ms);
    QVector<tOpcao> m_opcoes;
    std::unique_ptr<FbCursor> m_cursor;
    QString m_sql;
    std::optional<ConsultaPesquisa> m_consulta;
    // The last look-up, when it brought every candidate (a longer text needs no other).
    int m_procuraColuna = -1;
    QString m_procuraTexto;
    class QTimer *m_leitura = nullptr;
    // The list was drawn once (the reading waits for it when the dialog is shown).
    bool m_pintada = false;
    QStringList m_chaves;
    QComboBox *m_opcao;
    class QLabel *m_rotulo = nullptr;
    QLineEdit *m_edt;
    QTableView *m_grade;
    ModeloPesquisa *m_modelo;
};
