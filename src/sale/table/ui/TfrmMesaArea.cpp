#include "sale/table/ui/TfrmMesaArea.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "kit/Barras.h"
#include "kit/DialogoVenda.h"
#include "kit/PainelTeclado.h"
#include "kit/Untfuncoes_tela.h"
#include "sale/model/TiposVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool TfrmMesaArea::ExibirForm(QString &sMesaArea, bool Touch)
{
    DialogoVenda d(QStringLiteral("Área"));
    d.setObjectName(Touch ? QStringLiteral("frmTouchMesaArea") : QStringLiteral("frmMesaArea"));
    // The touch entry takes the whole screen: the title bar with its clock every 30 seconds, the
    // footer, the entry in the middle.
    // The keyboard entry is a window of its own with the footer under it.
    QWidget *rodape = nullptr;
    if (Touch) {
        d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = tvMesa, .relogioSegundos = 30});
    } else {
        rodape = new QWidget(&d);
        rodape->setObjectName(QStringLiteral("pnlRodape"));
        Untfuncoes::CriarBarraRodape(rodape, true, false);
        d.layout()->addWidget(rodape);
    }
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Informe a área:"), d.corpo()));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Área"), d.corpo()));
    // Short codes keep their first two characters; expanded areas the whole text.
    auto *edArea = new QLineEdit(d.corpo());
    edArea->setObjectName(QStringLiteral("edArea"));
    edArea->setMaxLength(MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESAREAEXPANDIDA")) ? 20 : 2);
    edArea->setText(sMesaArea.trimmed().left(edArea->maxLength()));
    d.layoutCorpo()->addWidget(edArea);
    if (!Touch)
        Untfuncoes::Maiusculas(edArea); // shown in upper case as it is typed
    // A touch terminal types the area on its own keys.
    if (Touch) {
        auto *teclas = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, d.corpo());
        teclas->setObjectName(QStringLiteral("pnlTeclado"));
        teclas->setAlvoPadrao(edArea);
        d.layoutCorpo()->addWidget(teclas);
    }
    auto confirmar = [&d] { d.accept(); };
    d.aoConfirmar = confirmar;
    d.botoesConfirmarCancelar(Touch, confirmar);
    edArea->setFocus();
    edArea->selectAll();
    const bool confirmou = d.execSobreFundo() == QDialog::Accepted;
    if (rodape)
        Untfuncoes::DestruirBarraTituloRodape(nullptr, rodape);
    if (!confirmou)
        return false;
    sMesaArea = edArea->text().trimmed().toUpper();
    return true;
}
