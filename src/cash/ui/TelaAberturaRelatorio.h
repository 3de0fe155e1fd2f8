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
    // Reads the chosen opening into the fields and enables "Confirmar"; false when it cannot.
    [[nodiscard]] bool MostrarAbertura();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QDate data() const;
    void limpar(bool pdvs, bool aberturas);
    std::unique_ptr<RelatorioCaixa::AberturaRelatorioRegras> m_regras;
    bool m_parcial;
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
