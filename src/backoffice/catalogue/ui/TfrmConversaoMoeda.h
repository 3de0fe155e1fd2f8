#pragma once
// "Conversão de Moeda": for a store and a date, the rate of every active foreign currency in the
// local currency and its multiplication factor. Rates of days before the current cash day are
// shown read-only.
#include "backoffice/catalogue/ConversaoMoeda.h"
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

class TfrmConversaoMoeda : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConversaoMoeda();

    // Fills the store list for the user; false (the message shown) when no store may be opened.
    bool PrepararLojas();

    QComboBox *cbxLoja;
    QLineEdit *dedData;
    QTableView *dbgMoeda;
    QPushButton *btnSalvar, *btnCancelar, *btnFechar;
    ModeloGradeCatalogo *cdsMoeda;
    ConversaoMoeda::Estado estado = ConversaoMoeda::Estado::Navegacao;
    int iPermissao = 0;

    void cbxLojaClick();
    // The date takes the focus: unsaved rates are offered for saving, the grid is emptied and the
    // date proposed.
    void dedDataEnter();
    // Enter in the date: lists its currencies.
    void dedDataConsultar();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnFecharClick();

    // Grid columns.
    enum { colCodigo, colNome, colFM, colValor };

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    QWidget *m_pnlLoja, *m_pnlData;
    QVector<ConversaoMoeda::Linha> m_linhas;
    QDate m_data;
    bool m_fechando = false;
    void EstadoBotao();
    void focarData();
    bool listaAlterada() const;
};
