#include "exports/diarios/ui/TfrmExportarArquivoTabrano.h"

#include "exports/diarios/ExportacaoTabrano.h"

#include <QLineEdit>

TfrmExportarArquivoTabrano::TfrmExportarArquivoTabrano(QWidget *parent)
    : TelaExportacao({QStringLiteral("frmExportarArquivoTabrano"), QStringLiteral("Exportar Dados"), QStringLiteral("Arquivo"), true, true},
                     parent)
{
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
