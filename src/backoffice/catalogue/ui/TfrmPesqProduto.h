#pragma once
// "Consulta de Produto de Venda": picks one product at one price level of the selected store,
// optionally within one product group, moving to a row by description or code while typing.
#include "kit/DialogoMendro.h"

#include <QAbstractTableModel>
#include <QVector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

// The rows of the list: one per price level of every product of the store.
class ModeloPesqProduto : public QAbstractTableModel
{
public:
    struct Linha
    {
        int PRO_CODIGO = 0;
        QString PRO_DESCRICAO, PRO_UNIDADE;
        int PNI_NIVEL = 0;
        QString PNI_DESCRICAO;
        qint64 PNI_VALOR = 0; // Currency raw value
        QString ProdutoNivel;
    };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;
    void definir(QVector<Linha> linhas);
    // "Descrição" orders by the shown description; "Código" by code, then description.
    void ordenar(bool porCodigo);
    const Linha &linha(int i) const { return m_linhas.at(i); }
    int quantidade() const { return int(m_linhas.size()); }

    // The text shown for a product at a level: "PIZZA/GRD", or the description alone.
    static QString ProdutoNivel(const QString &descricao, const QString &nivel);

private:
    QVector<Linha> m_linhas;
};

class TfrmPesqProduto : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmPesqProduto(QWidget *parent = nullptr);

    // The dialog; true when a row was chosen, its code and level then written out.
    static bool Pesquisar(int &PRO_CODIGO, int &PNI_NIVEL);

    void btConsultarClick();
    void rgOpcaoClick();
    void localizar(const QString &texto);
    void pesquisarGrupo();
    // The group field lost the focus: its description, or the refusal of an unknown group.
    bool grupoSaiu();
    int linhaAtual() const;
    bool porCodigo() const;

    QLineEdit *cedCodigo, *edtdescricao, *edCampoPesquisa;
    QPushButton *btnCedCodigo, *btConsultar, *btnSalvar, *btnSair;
    QRadioButton *rbDescricao, *rbCodigo;
    QTableView *gridConsProduto;
    QStatusBar *sbStatus;
    ModeloPesqProduto *modelo;
    bool menuFiscal = true;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void escolher();
    void mover(int delta);
    bool m_listaAberta = false;
};
