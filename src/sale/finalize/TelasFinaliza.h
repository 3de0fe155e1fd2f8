#pragma once
// The payment screens as a sale mode reaches them: its data module asks this registry, the payment
// step's screens fill it at start (RegistrarTelasFinaliza), and a test answers from a script. Each
// hook has the signature of the screen's own ExibirForm.
#include "core/Gancho.h"
#include "sale/finalize/EntradaFinalizaVenda.h"

#include <QString>
#include <QStringList>

struct DialogosPagamento;
struct DialogosFechamento;

struct TelasFinaliza
{
    static constexpr const char *Registro = "TelasFinaliza";

    // The keyboard payment screen; ObjMemCupom receives the coupon's text.
    Gancho<ResultadoFinalizaVenda(const EntradaFinalizaVenda &Entrada, QStringList *ObjMemCupom)> FinalizaVenda{
        Registro, "FinalizaVenda"};
    // The touch payment screen (also the self-service kiosk's).
    Gancho<ResultadoFinalizaVenda(const EntradaFinalizaVenda &Entrada)> TouchFinalizaVenda{Registro,
                                                                                          "TouchFinalizaVenda"};
    // The payment screens' own dialogs for a closing that runs without a payment screen (the
    // counter's self-service closing, the tab-card closing station): the contra-vale and ticket
    // validation, the cheque data, the tip, the pager and the sale's additional information on
    // the touch keyboards.
    Gancho<void(DialogosPagamento &Pagamento, DialogosFechamento &Fechamento)> DialogosSemTela{Registro, "DialogosSemTela"};

    static TelasFinaliza &instancia();
};
