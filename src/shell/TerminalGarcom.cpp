/*
 * Serves waiters one after another: each pass connects, checks the cash register, logs a waiter
 * in, runs one screen and logs out.
 */
#include "shell/TerminalGarcom.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/startup/TMDConexao.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/table/ui/TfrmMapaMesa.h"
#include "kit/Sessao.h"
#include "shell/ui/TfrmLogin.h"

namespace Shell {

void ExecutarTerminalGarcom(TMDCore &md)
{
    for (;;) {
        if (!MDConexao(md).ConectarBD())
            return;
        // Declared inside the loop, so the disconnect runs at the end of each pass, after
        // Sessao::sair, and on the returns below.
        struct Fim
        {
            TMDCore &md;
            ~Fim() { MDConexao(md).DesconectarBD(); }
        } fim{md};
        // Checked again before each login, so a register closed meanwhile ends the loop.
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
            return;
        }
        if (!TfrmLogin::ExibirForm(md, true))
            return;
        // The waiter is the employee who logged in.
        if (MDIdentity(md).bPDV_TLGCARTAO)
            TfrmTouchMenuCartao::ExibirForm(MDIdentity(md).iFUN_CODIGO);
        else
            (void)TfrmMapaMesa::ExibirForm();
        Sessao::sair(md);
    }
}

} // namespace Shell
