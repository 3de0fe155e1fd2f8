#pragma once
// The stock-item choice of the legal files' dialogs: "Filtro" ("Estoque Total" or "Estoque
// Parcial") and, for a partial stock, the items picked by code, description or search into a grid.
#include <QList>
#include <QWidget>

class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class SeletorItensEstoque : public QWidget
{
    Q_OBJECT
public:
    // The registers file's dialog, or the stock file's: there the buttons read "Salvar [F5]" and
    // "Excluir [F4]", the description is written in upper case and Enter in it does nothing.
    enum class Modo { Registros, Estoque };
    explicit SeletorItensEstoque(Modo modo, QWidget *parent = nullptr);

    QRadioButton *rbTotal, *rbParcial;
    QGroupBox *pnlItem;
    QLineEdit *cedProduto, *edtDescProduto;
    // The search of the store's stock items, as F2 in the code.
    QPushButton *btnPesquisar;
    QPushButton *btnSalvar, *btnExcluir;
    QTableWidget *DBGrid1;

    bool parcial() const;
    // The chosen items' codes, in the grid's order.
    QList<int> itens() const;
    void TipoFiltro();
    void SairDoCodigo();
    void AdicionarItem();
    void ExcluirItem();
    // F2 (search, in the code), F4 and F5 of the item area; true when the key was taken.
    bool Tecla(QKeyEvent *e);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    const Modo m_modo;
    // The typed code's description; false (told, focus back on the code) when there is no such item.
    bool itemDoCodigo(QString &Descricao);
    void pesquisar(const QString &Contendo);
};
