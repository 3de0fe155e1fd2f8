#include "kiosk/ui/RegistroQuiosque.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "shell/kit/MenuPrincipal.h"

void RegistrarTelasAutoAtendimento()
{
    MenuPrincipal::Botao b;
    b.ordem = 51; // beside the counter sale
    b.legenda = QStringLiteral("Auto Atendimento");
    b.visivel = [] {
        return ModuloExiste() && (MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P")
                                  || MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("V"));
    };
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
            return false;
        }
        return true;
    };
    b.abrir = [] { TfrmAutoAtendimentoNovo::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
