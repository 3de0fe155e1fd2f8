#include "exports/diarios/ui/TfrmExportarArquivoFinalizadores.h"

#include "exports/diarios/ExportacaoFinalizadores.h"

#include <QDateTime>
#include <QLineEdit>

TfrmExportarArquivoFinalizadores::TfrmExportarArquivoFinalizadores(QWidget *parent)
    : TelaExportacao({QStringLiteral("FRMEXPORTARARQUIVOFINALIZADORES"), QStringLiteral("Exportar Dados de finalizadores de venda"),
                      QStringLiteral("Caminho"), true, false},
                     parent)
{
    edtArquivo->setMaxLength(255); // a whole path
}

void TfrmExportarArquivoFinalizadores::ExibirForm()
{
    Exibir<TfrmExportarArquivoFinalizadores>();
}

void TfrmExportarArquivoFinalizadores::FormShow()
{
    edtArquivo->setText(ExportacaoFinalizadores::NomePadrao(QDateTime::currentDateTime()));
}

void TfrmExportarArquivoFinalizadores::showEvent(QShowEvent *e)
{
    FormShow();
    TelaExportacao::showEvent(e);
}

void TfrmExportarArquivoFinalizadores::btnConfirmarClick()
{
    focar(ExportacaoFinalizadores::Confirmar(dedInicial->text(), dedFinal->text(), edtArquivo->text()));
}
