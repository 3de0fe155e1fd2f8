#include "exports/diarios/ui/TfrmExportarArquivoPelmont.h"

#include "exports/diarios/ExportacaoPelmont.h"

#include <QLineEdit>

TfrmExportarArquivoPelmont::TfrmExportarArquivoPelmont(QWidget *parent)
    : TelaExportacao({QStringLiteral("FRMEXPORTARARQUIVOPELMONT"), QStringLiteral("Exportação de arquivo para Pelmont Sistemas"),
                      QStringLiteral("Arquivo"), false, true},
                     parent)
{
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
