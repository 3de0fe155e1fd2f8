#include "sale/table/ui/TfrmMesaArea.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "shell/kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool TfrmMesaArea::ExibirForm(QString &sMesaArea, bool Touch)
{
    DialogoVenda d(QStringLiteral("Área da Mesa"));
    d.setObjectName(Touch ? QStringLiteral("frmTouchMesaArea") : QStringLiteral("frmMesaArea"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Informe a área da mesa:"), d.corpo()));
    auto *edArea = new QLineEdit(sMesaArea, d.corpo());
    edArea->setObjectName(QStringLiteral("edArea"));
    edArea->setMaxLength(MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESAREAEXPANDIDA")) ? 20 : 2);
    d.layoutCorpo()->addWidget(edArea);
    auto confirmar = [&d] { d.accept(); };
    d.aoConfirmar = confirmar;
    d.botoesConfirmarCancelar(Touch, confirmar);
    edArea->setFocus();
    edArea->selectAll();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    sMesaArea = edArea->text().trimmed().toUpper();
    return true;
}
