#pragma once
// "Movimentação de Produtos de Venda por Operador - por Data": the filters of the summary by
// operator; the report breaks the products sold by cash date and, within each date, by the
// operator of the cash opening, with operator, date and grand totals. View first, then print.
#include "reports/ui/TfrmControle.h"

class TfrmConsMovProdOperadorData : public TfrmConsMovProdOperador
{
    Q_OBJECT
public:
    explicit TfrmConsMovProdOperadorData(QWidget *parent = nullptr);
    static void ExibirForm();
    // "Confirmar [F6]": checks the period and the codes, then shows the report and offers to print it.
    using TfrmConsMovProdOperador::btnImprimirClick;

protected:
    int moduloAuditoria() const override { return 147; }
    Relatorios::Consulta consultaMovimento(const Controle::FiltroMovimento &f) const override;
    void escreverTexto(ArquivoImpressao &F, const tImpressora &imp, const Controle::CabecalhoOperador &c, int largura, bool impressora,
                       bool porProduto, const Relatorios::Tabela &t) const override;
    QString tituloVisualizacao() const override;
};
