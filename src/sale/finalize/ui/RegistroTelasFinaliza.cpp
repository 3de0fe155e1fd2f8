#include "sale/finalize/ui/RegistroTelasFinaliza.h"

#include "sale/finalize/ui/TfrmConsDoacoes.h"
#include "shell/kit/MenuPrincipal.h"

void RegistrarTelasFinaliza()
{
    MenuPrincipal::Botao b;
    b.ordem = 300; // until the operational menu holds it
    b.legenda = QStringLiteral("Cancelar Doação Programa Arredondar");
    b.abrir = [] { TfrmConsDoacoes::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
