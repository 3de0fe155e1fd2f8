#include "exports/diarios/ui/TfrmExportarArquivoTabrano.h"

#include "exports/diarios/ExportacaoTabrano.h"

#include "exports/diarios/ArquivoDiario.h"

#include <QDir>
#include <QLineEdit>

TfrmExportarArquivoTabrano::TfrmExportarArquivoTabrano(QWidget *parent)
    : TelaExportacao({QStringLiteral("frmExportarArquivoTabrano"), QStringLiteral("Exportar Dados"), QStringLiteral("Arquivo"), true, true},
                     parent)
{
    edtArquivo->setText(QDir::toNativeSeparators(ArquivoDiario::PastaExportacao())); // the store's export folder
}

void TfrmExportarArquivoTabrano::ExibirForm()
{
    Exibir<TfrmExportarArquivoTabrano>();
}

void TfrmExportarArquivoTabrano::btnConfirmarClick()
{
    focar(ExportacaoTabrano::Confirmar(dedInicial->text(), dedFinal->text(), edtArquivo->text()));
}
