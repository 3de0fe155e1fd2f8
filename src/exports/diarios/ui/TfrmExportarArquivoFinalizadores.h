#pragma once
// "Exportar Dados de finalizadores de venda": the store, the period and the full name of the CSV
// file, proposed on showing as "C:\FinalizadoresVenda_" + the moment + ".csv".
#include "exports/diarios/ui/TelaExportacao.h"

class TfrmExportarArquivoFinalizadores : public ExportacoesDiarias::TelaExportacao
{
    Q_OBJECT
public:
    explicit TfrmExportarArquivoFinalizadores(QWidget *parent = nullptr);
    static void ExibirForm();
    void btnConfirmarClick() override;
    // Proposes the file name of this moment.
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
};
