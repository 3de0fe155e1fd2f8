#pragma once
// The routing of printers per terminal: "Configuração de Impressora Por PDV" (the port of each
// printer), "Configuração de Relatório" (the printer of each report) and "Configuração de
// Departamento de Impressão" (the printer and fiscal flag of each print department). Choose the
// store and the terminal; the grid always lists every printer, report or department of the store
// for it (rows are created, never typed in nor deleted). Ports and departments are written at each
// edit; reports wait for "Salvar [F5]" ("Cancelar [F8]" drops them; leaving asks). "Avançado [F6]"
// copies the ports of another terminal, or sets every department or report.
#include "backoffice/devices/RotasPDV.h"
#include "kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TfrmConfigRotaPDV : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmConfigRotaPDV(RotasPDV::Tipo tipo, QWidget *parent = nullptr);
    // Store list for the permission key, the audit row of opening; false when the user may open
    // it in no store.
    bool Preparar();

    RotasPDV::Tipo tipo() const { return m_tipo; }
    int iPermissao = 0;
    QComboBox *cbxLoja;
    QLineEdit *edtPDV, *edtDescricaoPDV;
    QPushButton *btnPDV;
    QTableWidget *grdConfig;
    QPushButton *btnAvancado, *btnFechar, *btnTestarImpressora;
    QPushButton *btnSalvar, *btnCancelar; // reports: save or drop the grid's changes
    // The advanced panel: printers copy from another terminal; departments set every row.
    QGroupBox *pnlAvancado;
    QLineEdit *edtPdvAvancado;
    QCheckBox *ckbImpressoraFiscal, *ckbImpressora;
    QComboBox *cbxFiscal, *cbxImpressora;
    QPushButton *btnExecutar, *btnCancelarAvancado;

    bool cbxLojaClick();
    // The terminal typed: its rows created where missing and listed.
    bool ValidarPDV();
    void btnAvancadoClick();
    void FecharAvancado();
    // "Salvar [F5]" / "Executar [F5]" of the advanced panel.
    bool Executar();
    const std::vector<RotasPDV::Linha> &linhas() const { return m_linhas; }
    // Reports: every row written at once; the grid closes when `fechar`.
    bool SalvarDados(bool fechar);
    void Cancelar();
    // Reports: with the grid open, asks "Deseja salvar as alterações?" and saves on Yes.
    void TesteSalvarAlteracoes();
    // Reports: the store and terminal fields enabled again once the grid is closed.
    void HabilitarPainelChave();
    // Leaving the screen: the reports' grid first offers to save.
    void reject() override;

    // Grid columns.
    int colunaPorta() const { return 2; }
    int colunaFiscal() const { return 2; }
    int colunaImpressora() const { return m_tipo == RotasPDV::Tipo::Relatorios ? 2 : 3; }
    int colunaMarca() const { return m_tipo == RotasPDV::Tipo::Relatorios ? 3 : 4; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void preencherGrade();
    void celulaEditada(QTableWidgetItem *item);
    void fecharGrade();
    void pesquisarPDV(QLineEdit *destino);
    int loja() const { return m_loja; }
    RotasPDV::Tipo m_tipo;
    int m_loja = 0;
    int m_pdv = 0;
    bool m_preenchendo = false;
    std::vector<RotasPDV::Linha> m_linhas;
};

class TfrmConfigPdvImpr : public TfrmConfigRotaPDV
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConfigPdvImpr() : TfrmConfigRotaPDV(RotasPDV::Tipo::Impressoras) {}
};

class TfrmConfigRelImpr : public TfrmConfigRotaPDV
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConfigRelImpr() : TfrmConfigRotaPDV(RotasPDV::Tipo::Relatorios) {}
};

class TfrmConfigDeptoImpr : public TfrmConfigRotaPDV
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConfigDeptoImpr() : TfrmConfigRotaPDV(RotasPDV::Tipo::Departamentos) {}
};
