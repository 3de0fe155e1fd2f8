#pragma once
// "Cadastro de Traduções": the translations of one text of a registration table into the
// store's languages (CADTRADUCAOTABELA), kept in a list and written on "Confirmar".
#include "kit/DialogoMendro.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfrmCadTraducao : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmCadTraducao(const QString &sTabela, const QString &sDescricao, int iChaveCodigo, QWidget *parent = nullptr);

    static void ExibirForm(const QString &sTabela, const QString &sDescricao, int iChaveCodigo);

    // Prepares the dialog (table code, translations, languages); false when it cannot open.
    bool preparar();
    void novo();                // [F3]
    void editarLinha(int linha); // double click on a row
    void gravarLinha();         // [F5]
    void descartar();           // [F6]
    void excluir();             // [F4]
    void confirmar();           // Confirmar [ESC]
    // The store chosen in the list (a click on it, Enter in it, and on showing with a current
    // store) becomes the current one; none: "Selecione uma loja." and the list keeps the focus.
    void cbxLojaClick();
    void EstadoBotoes();

    int iChave = 0;
    int iCodigoTabela = 0;
    QComboBox *cbxLoja, *cbxIdioma;
    QLineEdit *edtItem, *edtTraducao;
    QTableView *grdTraducao;
    QStandardItemModel *cdsTraducaoTabela; // Idioma, Tradução; the language code in the first column's data
    QPushButton *btnNovo, *btnExcluir, *btnGravar, *btnDescartar, *btnConfirmar, *btnFechar;
    QStringList codigosIdioma;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_tabela;
    int m_linhaEditada = -1; // -2 while a new row is typed
};
