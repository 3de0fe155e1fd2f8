#pragma once
// "Consulta de Nota Fiscal": finds a supplier invoice received into stock by store, stock
// department, supplier and receipt period, and gives the chosen receipt's keys back; and the
// display of one received invoice's header, lines and totals ("Nota Fiscal"). The stock NF-e
// menu opens the lookup and shows the invoice chosen on it.
#include "fiscal/invoice/nota/ConsultaNotaFiscal.h"
#include "kit/DialogoCadastro.h"

#include <QDate>
#include <QList>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmConsNotaFiscal : public DialogoCadastro
{
    Q_OBJECT
public:
    // True when a receipt was selected; the outs then hold its department, date, supplier and
    // number. False, without showing the form, when the user may open it on no store.
    static bool exibirForm(int &Dpe_Codigo, QDate &Rec_Data, int &For_Codigo, QString &Rec_NotaFiscal);
    TfrmConsNotaFiscal();
    // Fills the store list; false when the user may open the lookup on no store.
    [[nodiscard]] bool preencherLojas();

    // The store of the list's text made current, its departments loaded ("TODOS" chosen).
    void lojaEscolhida();
    // The supplier code left: its name, or the warning and the focus back. True when it stands.
    bool validarFornecedor();
    // The supplier search ("Consulta de Fornecedor"); true when a supplier was chosen.
    bool pesquisarFornecedor();
    void Consultar();
    // Closes the form with the chosen row, when the selection is enabled.
    void Selecionar();
    const ConsultaNotaFiscal::Linha *escolhida() const;

    QWidget *pnlLoja;
    QComboBox *cbxLoja, *cbxDepartamento;
    QLineEdit *edtFornecedor, *edtNomeFornecedor, *edtDataInicial, *edtDataFinal;
    QPushButton *btnFornecedor, *btnConsultar, *btnSelecionar, *btnFechar;
    QTableWidget *grdNotaFiscal;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void fecharResultado();
    QList<int> m_departamentos;
    std::vector<ConsultaNotaFiscal::Linha> m_linhas;
    bool m_validandoFornecedor = false;
};

// "Nota Fiscal": one received invoice shown as its caller filled it.
class TfrmPesquisarItemNF : public DialogoCadastro
{
    Q_OBJECT
public:
    // Shows the invoice modally; true when closed with "&OK (Enter)".
    static bool Pesquisar(const ConsultaNotaFiscal::Nota &N);
    explicit TfrmPesquisarItemNF(const ConsultaNotaFiscal::Nota &N);

    QLineEdit *edtData, *edtFornecedor, *edtNomeFornecedor, *edtNotaFiscal, *edtSerie;
    QLineEdit *edtIcmsSubst, *edtTotalItens, *edtTotalIpi, *edtTotalNota, *edtIcms;
    QTableWidget *grdItens;
    QPushButton *btnOK;
};

// The stock NF-e menu's lookup: the receipt chosen on it shown on the invoice display.
void ConsultarNotaFiscalRecebida();
