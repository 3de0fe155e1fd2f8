#pragma once
// The NFC-e fiscal data of many products of a store at once, by group, with the filters of
// products lacking data, with a CST that does not fit their rate, or by description, and the
// "Avançado" panel ("Alterar Todos") that sets chosen values on every listed product. Salvar checks
// every listed row and writes them in one transaction.
#include "backoffice/catalogue/ConfigNFC.h"
#include "backoffice/catalogue/ui/CatalogueBatchScreen.h"

#include <QSet>

class ModeloGradeCatalogo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigNFC : public CatalogueBatchScreen
{
    Q_OBJECT
public:
    static void ExibirForm(bool Automatico);
    explicit TfrmConfigNFC(QWidget *parent = nullptr);
    bool Preparar(bool Automatico);

    enum Coluna { cMarcador, cCodigo, cDescricao, cOrigem, cDescOrigem, cCST, cAliquota, cCFOP, cCEST, cNCM, cModBC, cDescModBC,
                  cModBCST, cDescModBCST, cRedBC, cRedBCST, cMotDeson, cDescMotDeson, cCSOSN, cDescCSOSN, cPIS, cDescPIS, cCOFINS,
                  cDescCOFINS, cBarras, cReferencia, cDescReferencia, QuantidadeColunas };
    // The coded field a description column names (-1 for the other columns).
    static int campoDescrito(int coluna);

    QComboBox *cbxLoja;
    QLineEdit *cedCodigo, *edtDescricao, *edtFiltroDescr;
    QRadioButton *rbCodigo, *rbDescricao;
    QPushButton *btnCodigo, *btnFiltrar, *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;
    QCheckBox *ckbErroCST;
    QLabel *pnlAvisoProdutoReferencia;
    QTableView *dbgProdutos;
    // The "Alterar Todos" panel: per field its check box and its control (a list or an edit).
    QCheckBox *ckb[ConfigNFC::QuantidadeCampos] = {};
    QComboBox *cbx[ConfigNFC::QuantidadeCampos] = {};
    QLineEdit *edt[ConfigNFC::QuantidadeCampos] = {};
    QPushButton *btExecutar, *btCancelarAvancado;

    bool CarregarDados();
    void btnFiltrarClick();
    void btnAvancadoClick();
    void btExecutarClick();
    void FecharAvancado();
    bool Salvar();
    void btnCancelarClick();
    // The marker column of a row: the check of its CST against its shown rate.
    bool MarcadorClick(int linha);
    bool listaAberta() const { return m_listaAberta; }
    const std::vector<ConfigNFC::Linha> &linhas() const { return m_linhas; }
    const std::vector<int> &visiveis() const { return m_visiveis; }
    ModeloGradeCatalogo *modelo() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool perguntarAoFechar() const override;
    bool salvarAoFechar() override;

private:
    ModeloGradeCatalogo *m_modelo;
    ConfigNFC::Codigos m_codigos;
    std::vector<ConfigNFC::Linha> m_linhas;
    std::vector<int> m_visiveis;
    QSet<int> m_filtroSemConfig; // products listed by the incomplete-data filter
    bool m_filtroAtivo = false;
    bool m_listaAberta = false;
    void refiltrar();
    bool gravar();
    int loja() const;
};
