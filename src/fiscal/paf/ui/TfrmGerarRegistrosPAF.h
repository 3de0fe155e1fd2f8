#pragma once
// "Registros do PAF-ECF": the period, total or partial stock (the chosen stock items) and whether
// one file is written per day and printer.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGroupBox;

class TfrmGerarRegistrosPAF : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGerarRegistrosPAF(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *dedInicio, *dedTermino, *cedProduto, *edtDescProduto;
    QRadioButton *rbTotal, *rbParcial;
    QGroupBox *pnlItem;
    QTableWidget *DBGrid1;
    QCheckBox *chkGeraIndi;
    QPushButton *btnSalvar, *btnExcluir, *btnConfirmar, *btnSair;

    // The chosen items' codes, in the grid's order.
    QList<int> itens() const;
    void TipoFiltro();
    void SairDoCodigo();
    void AdicionarItem();
    void ExcluirItem();
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The typed code's description; false (told, focus back on the code) when there is no such item.
    bool itemDoCodigo(QString &Descricao);
};
