#pragma once
// "Exportação de arquivo para Pelmont Sistemas": the store, the cash day (one date) and the folder
// the file goes to ("C:\" when the screen opens). The export runs for this installation's store.
#include "exports/diarios/ui/TelaExportacao.h"

class TfrmExportarArquivoPelmont : public ExportacoesDiarias::TelaExportacao
{
    Q_OBJECT
public:
    explicit TfrmExportarArquivoPelmont(QWidget *parent = nullptr);
    static void ExibirForm();
    void btnConfirmarClick() override;
};
