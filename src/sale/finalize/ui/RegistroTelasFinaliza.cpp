#include "sale/finalize/ui/RegistroTelasFinaliza.h"

#include "cash/MenuOperacional.h"
#include "sale/finalize/ui/TfrmConsDoacoes.h"

void RegistrarTelasFinaliza()
{
    // The donations are cancelled from the operational menu.
    MenuOperacionalServicos::instancia().cancelarDoacao = [] { TfrmConsDoacoes::ExibirForm(); };
}
