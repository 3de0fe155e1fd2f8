#include "exports/diarios/ui/TfrmExportarArquivoFinalizadores.h"

#include "exports/diarios/ExportacaoFinalizadores.h"

#include <QDateTime>
#include <QLineEdit>

using namespace ExportacaoFinalizadores;

TfrmExportarArquivoFinalizadores::TfrmExportarArquivoFinalizadores(QWidget *parent)
    : TelaExportacao({QStringLiteral("FRMEXPORTARARQUIVOFINALIZADORES"), QStringLiteral("Exportar Dados de finalizadores de venda"),
                      QStringLiteral("Caminho"), true, false},
                     parent)
{
    edtArquivo->setMaxLength(100);
}

void TfrmExportarArquivoFinalizadores::ExibirForm()
{
    Exibir<TfrmExportarArquivoFinalizadores>();
}

void TfrmExportarArquivoFinalizadores::FormShow()
{
    edtArquivo->setText(NomePadrao(QDateTime::currentDateTime()));
}

void TfrmExportarArquivoFinalizadores::showEvent(QShowEvent *e)
{
    FormShow();
    TelaExportacao::showEvent(e);
}

void TfrmExportarArquivoFinalizadores::btnConfirmarClick()
{
    switch (Confirmar(dedInicial->text(), dedFinal->text(), edtArquivo->text())) {
    case Foco::Inicial:
        focar(dedInicial);
        break;
    case Foco::Final:
        focar(dedFinal);
        break;
    case Foco::Arquivo:
        if (edtArquivo->isEnabled() && edtArquivo->isVisible())
            focar(edtArquivo);
        break;
    case Foco::Nenhum:
        break;
    }
}
