#include "exports/diarios/ui/TfrmExportarArquivoTabrano.h"

#include "exports/diarios/ExportacaoTabrano.h"


#include <QLineEdit>

TfrmExportarArquivoTabrano::TfrmExportarArquivoTabrano(QWidget *parent)
    : TelaExportacao({QStringLiteral("frmExportarArquivoTabrano"), QStringLiteral("Exportar Dados"), QStringLiteral("Arquivo"), true, true},
                     parent)
{
    // The folder starts as the root of drive C:, which stands for the data folder on this machine.
    edtArquivo->setText(QStringLiteral("C:\\"));
}

void TfrmExportarArquivoTabrano::ExibirForm()
{
    Exibir<TfrmExportarArquivoTabrano>();
}

void TfrmExportarArquivoTabrano::btnConfirmarClick()
{
    focar(ExportacaoTabrano::Confirmar(dedInicial->text(), dedFinal->text(), edtArquivo->text()));
}
