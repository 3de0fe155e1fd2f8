#pragma once
// The screen that picks one opening of a terminal and shows its report: "Caixa por Abertura"
// (a closed opening of any past day, of a chosen store) and "Visualização de Caixa Parcial" (an
// open opening of the open day). The rules are the widget-free AberturaRelatorioRegras.
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace RelatorioCaixa {
class AberturaRelatorioRegras;
}

class TelaAberturaRelatorio : public QDialog
{
    Q_OBJECT
public:
    TelaAberturaRelatorio(std::unique_ptr<RelatorioCaixa::AberturaRelatorioRegras> regras, bool parcial,
                          QWidget *parent = nullptr);
    ~TelaAberturaRelatorio() override;

    QComboBox *cbxLoja;  // per opening
    QLineEdit *dedData;  // per opening; the partial view shows its day in lblData
    QLabel *lblData, *pnlNomeLoja;
    QComboBox *cbxPDV, *cbxAbertura;
    QLabel *pnlHora, *pnlGerente, *pnlOperador, *ccyFundoInicial, *ccyVendaBruta, *lblVendaBruta;
    QPushButton *btnConfirmar, *btnFechar;

    void EscolherLoja();
    void EnterData();
    void EnterPDV();
    void EnterAbertura();
    void Confirmar();
    // Reads the chosen opening into the fields and enables "Confirmar", which takes the focus
    // unless `focar` is false; false when it cannot.
    [[nodiscard]] bool MostrarAbertura(bool focar = true);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QDate data() const;
    void limpar(bool pdvs, bool aberturas);
    std::unique_ptr<RelatorioCaixa::AberturaRelatorioRegras> m_regras;
    bool m_parcial;
    int m_pdvListado = -1;   // the terminal whose openings "Abertura" lists
    bool m_saindo = false;   // a field being left is handled; the focus it moves is not
};

class TfrmCaixaPorAbertura
{
public:
    static void ExibirForm();
};

class TfrmVisualCaixaParcial
{
public:
    static void ExibirForm();
};
