#include "exports/diarios/ui/TfrmExportarArquivoPelmont.h"

#include "exports/diarios/ExportacaoPelmont.h"


#include <QLineEdit>

TfrmExportarArquivoPelmont::TfrmExportarArquivoPelmont(QWidget *parent)
    : TelaExportacao({QStringLiteral("FRMEXPORTARARQUIVOPELMONT"), QStringLiteral("Exportação de arquivo para Pelmont Sistemas"),
                      QStringLiteral("Arquivo"), false, true},
                     parent)
{
    // The folder starts as the root of drive C:, which stands for the data folder on this machine.
    edtArquivo->setText(QStringLiteral("C:\\"));
}

void TfrmExportarArquivoPelmont::ExibirForm()
{
    Exibir<TfrmExportarArquivoPelmont>();
}

void TfrmExportarArquivoPelmont::btnConfirmarClick()
{
    focar(ExportacaoPelmont::Confirmar(dedInicial->text(), edtArquivo->text()));
}
