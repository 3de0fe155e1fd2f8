#pragma once
// "Exportar Dados" of the Tabrano daily sales file: the store, the period and the folder the day
// files go to ("C:\" when the screen opens). The export runs for this installation's store.
#include "exports/diarios/ui/TelaExportacao.h"

class TfrmExportarArquivoTabrano : public ExportacoesDiarias::TelaExportacao
{
    Q_OBJECT
public:
    explicit TfrmExportarArquivoTabrano(QWidget *parent = nullptr);
    static void ExibirForm();
    void btnConfirmarClick() override;
};
