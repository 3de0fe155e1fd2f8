#pragma once
// "Configuração de TRP por PDV": the production displays of the store's products for one
// terminal, edited in a grid, set on the whole list or copied from another terminal ("Avançado"),
// and written by Salvar in one transaction.
#include "backoffice/catalogue/ConfigTRPPDV.h"
#include "shell/kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmConfigTRPPDV : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm(bool Automatico, int PDV_CODIGO_Config);
    explicit TfrmConfigTRPPDV(QWidget *parent = nullptr);
    bool Preparar();

    enum Coluna { cCodigo, cDescricao, cTRP1, cDesc1, cTRP2, cDesc2, cTRP3, cDesc3 };

    bool bAutomatico = false;
    int iPDV_CODIGO_Config = 0;
    int iPermissao = 0;
    QComboBox *cbxLoja;
    QLineEdit *edtPDV, *edtDescricaoPDV, *edtCodigo;
    QPushButton *btnConsultar;
    QTableWidget *dbgCadProdutoVenda;
    QGroupBox *pnlAvancado;
    QCheckBox *ckbTRP[3], *ckbPDV;
    QComboBox *dblTRP[3];
    QLineEdit *edtPdvAvancado;
    QPushButton *btnExecutar, *btnCancelarAvancado;
    QPushButton *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;

    bool cbxLojaClick();
    bool ValidarPDV();
    bool Consultar();
    bool Salvar();
    bool Executar();

    std::vector<ConfigTRPPDV::Linha> &linhas() { return m_linhas; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void preencherGrade();
    void travarSelecao(bool travar);
    void celulaEditada(int linha, int coluna);

    int m_loja = 0;
    int m_pdv = 0;
    bool m_preenchendo = false;
    std::vector<ConfigTRPPDV::Display> m_displays;
    std::vector<ConfigTRPPDV::Linha> m_linhas;
};
