#pragma once
// "Configuração de TRP por PDV": the production displays of the store's products for one
// terminal, edited in a grid, set on the whole list or copied from another terminal ("Avançado"),
// and written by Salvar in one transaction. Built per product (`porProduto`), the same screen
// edits the products' own displays (RELTRPPRODUTO): no terminal, no filter and no copy.
#include "backoffice/catalogue/ConfigTRPPDV.h"
#include "kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmConfigTRPPDV : public DialogoMendro
{
    Q_OBJECT
public:
    // The title bar's close glyph and Esc end the dialog through reject: the same question first.
    void reject() override;
    static void ExibirForm(bool Automatico, int PDV_CODIGO_Config);
    explicit TfrmConfigTRPPDV(QWidget *parent = nullptr, bool porProduto = false);
    bool Preparar();

    enum Coluna { cCodigo, cDescricao, cTRP1, cDesc1, cTRP2, cDesc2, cTRP3, cDesc3, cReferencia, cDescReferencia, QuantidadeColunas };

    const bool bPorProduto;
    bool bAutomatico = false;
    int iPDV_CODIGO_Config = 0;
    int iPermissao = 0;
    QComboBox *cbxLoja;
    QLineEdit *edtPDV, *edtDescricaoPDV, *edtCodigo, *edtDescricao;
    QPushButton *btnPDV, *btnCodigo, *btnConsultar, *btnFiltrar;
    QTableWidget *dbgCadProdutoVenda;
    QLabel *pnlAvisoProdutoReferencia;
    QGroupBox *pnlAvancado;
    QCheckBox *ckbTRP[3], *ckbPDV;
    QComboBox *dblTRP[3];
    QLineEdit *edtPdvAvancado;
    QPushButton *btnPdvAvancado, *btnExecutar, *btnCancelarAvancado;
    QPushButton *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;

    bool cbxLojaClick();
    bool ValidarPDV();
    bool Consultar();
    bool Salvar();
    bool Executar();
    void btnFiltrarClick();
    void btnAvancadoClick();
    void FecharAvancado();
    void btnCancelarClick();
    // The searches of F2: terminals of the store, the store's active groups, terminals of the
    // terminal's default store (the panel's copy).
    void PesquisarPDV();
    void PesquisarGrupo();
    void PesquisarPDVAvancado();

    std::vector<ConfigTRPPDV::Linha> &linhas() { return m_linhas; }
    // The rows the filter leaves listed, by position in linhas(); grid row i shows visiveis()[i].
    const ConfigTRPPDV::Visiveis &visiveis() const { return m_visiveis; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void preencherGrade();
    void travarSelecao(bool travar);
    void fecharLista();
    void celulaEditada(int linha, int coluna);
    bool teclaGrade(QKeyEvent *e);

    int m_loja = 0;
    int m_pdv = 0;
    bool m_preenchendo = false;
    bool m_filtroUltimos = false;
    std::vector<ConfigTRPPDV::Display> m_displays;
    std::vector<ConfigTRPPDV::Linha> m_linhas;
    ConfigTRPPDV::Visiveis m_visiveis;
    // Refused while "Avançado" is open; otherwise offers to save, once per closing.
    bool confirmarFechamento();
    bool m_fechamentoConfirmado = false;
};
