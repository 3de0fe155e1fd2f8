#include "exports/diarios/ui/TfrmExportarArquivoPelmont.h"

#include "exports/diarios/ExportacaoPelmont.h"

#include "exports/diarios/ArquivoDiario.h"

#include <QDir>
#include <QLineEdit>

TfrmExportarArquivoPelmont::TfrmExportarArquivoPelmont(QWidget *parent)
    : TelaExportacao({QStringLiteral("FRMEXPORTARARQUIVOPELMONT"), QStringLiteral("Exportação de arquivo para Pelmont Sistemas"),
                      QStringLiteral("Arquivo"), false, true},
                     parent)
{
    edtArquivo->setText(QDir::toNativeSeparators(ArquivoDiario::PastaExportacao())); // the store's export folder
}

void TfrmExportarArquivoPelmont::ExibirForm()
{
    Exibir<TfrmExportarArquivoPelmont>();
}

void TfrmExportarArquivoPelmont::btnConfirmarClick()
{
    focar(ExportacaoPelmont::Confirmar(dedInicial->text(), edtArquivo->text()));
}
