/*
 * Shows a notice without its own event loop and hands LerCartaoDotz a callback that performs one
 * card swipe; that routine turns the swiped data into the card number.
 */
#include "loyalty/ui/TfrmLeituraMagDotz.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "loyalty/LeituraDotz.h"
#include "payment/tef/Unttef.h"
#include "kit/DialogoMendro.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace TfrmLeituraMagDotz {

bool ExibirForm(int iVEN_CONT, QString &sCartaoDotz)
{
    // Cleared first, so that a failed reading cannot leave an earlier number with the caller.
    sCartaoDotz.clear();
    DialogoMendro d(QStringLiteral("Leitura Magnética Dotz"));
    d.setObjectName(QStringLiteral("frmLeituraMagDotz"));
    d.setWindowTitle(QStringLiteral("Leitura Magnética Dotz"));
    auto *texto = new QLabel(QStringLiteral("Passe o cartão Dotz no leitor."), d.corpo());
    texto->setObjectName(QStringLiteral("lblMensagem"));
    d.layoutCorpo()->addWidget(texto);
    d.show(); // beside the card program's own window while the swipe runs
    // Lets the notice be drawn before the swipe call takes over the thread.
    QCoreApplication::processEvents();
    const auto leitura = [iVEN_CONT](QString &dados) {
        // A new result for each attempt, so nothing carries over from the swipe before.
        Unttef::RetornoTEF r;
        if (!Unttef::FuTEF(QStringLiteral("DOT"), Currency(), iVEN_CONT, 0, QStringLiteral("P"), r))
            return false;
        dados = r.DadosCartao;
        return true;
    };
    const bool lido = Untdotz::LerCartaoDotz(leitura, Untdotz::StringFixaDotz(MDIdentity->sPathDados), sCartaoDotz);
    d.hide();
    return lido;
}

} // namespace TfrmLeituraMagDotz
