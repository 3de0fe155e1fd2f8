#pragma once
// The generic search dialog used by every screen that picks a row: the chosen option orders the
// list and typing narrows it to the rows whose option column begins with (text) or equals (number)
// what was typed; confirming copies the chosen row's key columns into CamposChave. The rows are
// fetched once and shown through a table model; ordering and typing only move indexes.
#include "core/db/DataSet.h"
#include "core/db/SqlValue.h"
#include "shell/kit/DialogoMendro.h"

#include <QVector>
#include <memory>

struct tOpcao
{
    QString Descricao;   // caption of the search option
    QString Campo;       // column searched and ordered by
};

struct tCampo
{
    QString Campo;        // column (or the name given to the sub-select)
    QString Descricao;    // column caption
    QString SubConsulta;  // optional sub-select giving the column's value
    bool CampoValor = false; // money column, shown "###,##0.00"
};

struct TChave
{
    QString Campo;
    QString Valor;
};

class ModeloPesquisa;
class QComboBox;
class QLineEdit;
class QTableView;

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
    // The same over a query, its rows read straight into the dialog's list (component ibtAuxiliar);
    // null when the query fails (said and logged) or, said to the operator, when it has no row.
    static std::unique_ptr<TfrmPesquisar> lerConsulta(const QString &titulo, const QVector<tOpcao> &opcoes,
                                                      const QVector<tCampo> &campos, const QStringList &colunasChave,
                                                      const QString &sql, const SqlParams &params);
    ~TfrmPesquisar() override;

    QLineEdit *edtPesquisa() const { return m_edt; }
    QComboBox *cbxOpcao() const { return m_opcao; }
    QTableView *grdDados() const { return m_grade; }
    // Values of the key columns of the chosen row.
    QStringList chaveEscolhida() const;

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
    QVector<tOpcao> m_opcoes;
    QStringList m_chaves;
    QComboBox *m_opcao;
    QLineEdit *m_edt;
    QTableView *m_grade;
    ModeloPesquisa *m_modelo;
};
