#pragma once
// "Informações nutricionais": the nutrient lines of a product's scale label and its portion and
// household measure. Opened by the product registration's "Inf. nutricionais" button on the
// data the product screen holds; the lines are edited in a working list and handed back on
// "Confirmar [F8]"; nothing reaches the database until the product is saved.
#include "backoffice/catalogue/CadProdInfoNutr.h"
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class TfrmCadProdInfoNutr : public DialogoMendro
{
    Q_OBJECT
public:
    // True when confirmed: `dados` then holds exactly the lines and portion of the dialog.
    static bool ExibirForm(CadProdInfoNutr::DadosBalanca &dados);
    explicit TfrmCadProdInfoNutr(CadProdInfoNutr::DadosBalanca &dados);

    QLineEdit *edtProduto, *edtNutCodigo, *edtNutDescricao, *edtQtdePorcao, *edtPorcDiaria;
    QLineEdit *edtBalQtdePorcao, *edtMedidaInteira;
    QComboBox *cbxUnidadePorcao, *cbxParteDecimal, *cbxMedidaCaseira;
    QTableView *dbgNutricional;
    ModeloGradeCatalogo *cdsCadProdTipoNutr;
    QPushButton *btnPesquisar, *btnIncluir, *btnAlterar, *btnSalvar, *btnCancelarLinha, *btnExcluir, *btnConfirmar, *btnCancelar;
    // While a line is edited: the nutrient codes of the other lines, separated by commas.
    QString gs_TipoNutrCada;

    void btnIncluirClick();
    void btnAlterarClick();
    // Saves the line being edited; false when a check refused it.
    bool SalvProdTipoNutr();
    void btnCancelarLinhaClick();
    void btnExcluirClick();
    void btnPesquisarClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    // Leaving the nutrient-type box: the type is looked up.
    void edtNutCodigoExit();
    const QVector<CadProdInfoNutr::LinhaNutricional> &linhas() const { return m_linhas; }
    bool editando() const { return m_editando; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    CadProdInfoNutr::DadosBalanca &m_dados;
    QVector<CadProdInfoNutr::LinhaNutricional> m_linhas;
    QWidget *m_pnlLinha, *m_pnlPorcao;
    bool m_editando = false;
    int m_linhaEditada = -1; // -1: a new line
    bool m_fechando = false;
    void mostrar();
    void EstadoBotao();
    void carregarPorcao();
};
