#pragma once
// "Justificativa de Cancelamentos da Venda Mesa": the cancelled table sales of a period with the
// justification of each cancellation and the items cancelled in it, narrowed by terminal and cash
// opening. "Consulta [F2]" writes the 80-column report, shows it and offers to print it. The
// report always reads store 1 (the table sales of the house); the store list only checks the
// user's access and is not shown.
#include "reports/ui/TfrmControle.h"

class TFrmRelaJustCancVend : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TFrmRelaJustCancVend(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtPDV, *edtPDV_DESCRICAO, *edtAbertura;
    QPushButton *btnPDV, *btnConsultar;

    // "Consulta [F2]": checks the dates, then writes, shows and offers to print the report.
    void btnConsultarClick();

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void btnImprimirClick() override {}
    void keyPressEvent(QKeyEvent *e) override;

private:
    Relatorios::CampoCodigo m_pdv;
};

// Registers the report on button 28 of the back-office reports menu.
void RegistrarJustificativaCancelamento();
