#pragma once
// The generic search dialog used by every screen that picks a row: the chosen option orders the
// list and typing narrows it to the rows whose option column begins with (text) or equals (number)
// what was typed; confirming copies the chosen row's key columns into CamposChave.
#include "core/db/SqlValue.h"
#include "shell/kit/DialogoMendro.h"

#include <QVector>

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

class DataSet;
class QComboBox;
class QLineEdit;
class QTableWidget;

class TfrmPesquisar : public DialogoMendro
{
    Q_OBJECT
public:
    // Where is the condition without the word WHERE (empty: every row), its values in params.
    // False when cancelled or when the table has no row ("Não há nenhum registro.").
    static bool Pesquisar(const QString &Titulo, const QVector<tOpcao> &Opcoes, const QVector<tCampo> &CamposExibicao,
                          QVector<TChave> &CamposChave, const QString &Tabela, const QString &Where,
                          const SqlParams &params = {});

    TfrmPesquisar(const QString &titulo, const QVector<tOpcao> &opcoes, const QVector<tCampo> &campos,
                  const DataSet &dados, const QStringList &colunasChave, QWidget *parent = nullptr);

    QLineEdit *edtPesquisa() const { return m_edt; }
    QComboBox *cbxOpcao() const { return m_opcao; }
    QTableWidget *grdDados() const { return m_grade; }
    // Values of the key columns of the chosen row.
    QStringList chaveEscolhida() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void ordenar();
    void filtrar();
    void confirmar();
    QVector<tOpcao> m_opcoes;
    QStringList m_colunas;      // result columns, in grid order (display then hidden keys)
    QStringList m_chaves;
    QComboBox *m_opcao;
    QLineEdit *m_edt;
    QTableWidget *m_grade;
};
