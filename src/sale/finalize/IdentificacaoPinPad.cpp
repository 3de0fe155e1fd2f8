/*
 * Captures a CPF on the PIN pad through the card client objects the caller passes, preferring the
 * dedicated one over SiTef. CapturarCPF loops over asking, checking the digits and, with the
 * dedicated client, having the consumer confirm the text built by TextoConfirmacao. The loop's
 * exits all meet at one point that closes the wait box and releases keyboard and mouse.
 */
#include "sale/finalize/IdentificacaoPinPad.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "payment/tef/Untdtef.h"
#include "payment/tef/Untsitef.h"
#include "sale/finalize/IdentificacaoCliente.h"

namespace IdentificacaoPinPad {

bool ClienteInterativo()
{
    return MDIdentity->bTEF_CAPTURACPFPINPAD && MDIdentity->bPDV_TEF && MDSettings->LerConfiguracao(QStringLiteral("CFG_TEF")).toUpper() == QLatin1String("S")
           && (MDIdentity->sTEF_DTEF == QLatin1String("S") || MDIdentity->sTEF_SITEF == QLatin1String("S"));
}

QString TextoConfirmacao(const QString &CPF)
{
    // The groups are cut at fixed positions, so the text passed must be the 11 bare digits:
    // "12345678909" becomes "123.456.789-09", two blanks, then "CONFIRMA?".
    const QString f = CPF.mid(0, 3) + QLatin1Char('.') + CPF.mid(3, 3) + QLatin1Char('.') + CPF.mid(6, 3) + QLatin1Char('-') + CPF.mid(9, 2);
    return f.leftJustified(16, QLatin1Char(' ')) + QStringLiteral("CONFIRMA?");
}

bool CapturarCPF(TDadosDTef *Dedicado, TDadosSiTef *SiTef, QString &CPF)
{
    auto espera = [](const QString &texto) { Untfuncoes::Mensagem(kAtencao, texto, false, false); };
    bool identificado = false;
    for (;;) {
        // Emptied at the start of each round, so a number refused or not confirmed is not left in
        // CPF when the capture ends with false.
        CPF.clear();
        espera(QStringLiteral("Solicitando informação ao Consumidor..."));
        QString capturado;
        if (Dedicado && Dedicado->VerificarDll()) {
            if (!Dedicado->TransEsp_SolicitarCPFCNPJ(true, capturado))
                break;
        } else if (SiTef && SiTef->VerificarDll()) {
            if (!SiTef->TransEsp_SolicitarCPFCNPJ(true, capturado)) {
                (void)SiTef->BuscaPinPad(); // the client reports the PIN pad's absence
                break;
            }
        } else {
            break; // no client to ask: given up
        }
        if (!IdentificacaoCliente::ValidarDocIdentificacao(capturado, 1)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("CPF") + QStringLiteral(" inválido."));
            continue;
        }
        if (!(Dedicado && Dedicado->VerificarDll())) { // SiTef confirmed it on the PIN pad itself
            CPF = capturado;
            identificado = true;
            break;
        }
        espera(QStringLiteral("Solicitando confirmação ao Consumidor..."));
        // A false answer is not an exit: the loop starts again and asks for the number. The
        // capture is given up when the request itself fails.
        if (Dedicado->TransEsp_Confirmar(TextoConfirmacao(capturado))) {
            CPF = capturado;
            identificado = true;
            break;
        }
    }
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false); // closes the wait box
    if (ModuloExiste())
        MDInput->DesbloquearTecladoMouse();
    return identificado;
}

} // namespace IdentificacaoPinPad
