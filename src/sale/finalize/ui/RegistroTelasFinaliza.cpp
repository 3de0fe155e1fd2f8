#include "sale/finalize/ui/RegistroTelasFinaliza.h"

#include "cash/MenuOperacional.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/finalize/ui/TfrmConsDoacoes.h"
#include "sale/finalize/ui/TfrmFinalizaVenda.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"

void RegistrarTelasFinaliza()
{
    // The donations are cancelled from the operational menu.
    MenuOperacionalServicos::instancia().cancelarDoacao = [] { TfrmConsDoacoes::ExibirForm(); };
    // The payment screens the sale modes ask for.
    TelasFinaliza &telas = TelasFinaliza::instancia();
    telas.FinalizaVenda = &TfrmFinalizaVenda::ExibirForm;
    telas.TouchFinalizaVenda = &TfrmTouchFinalizaVenda::ExibirForm;
}
