#include "sale/delivery/RegistroDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/PreVendaDelivery.h"
#include "sale/delivery/QuedaDelivery.h"

#include "cash/Untfuncoes_queda.h"
#include "customers/TmdCliente.h"
#include "printing/CupomVenda.h"
#include "printing/Untfuncoes_cupom_venda.h"

void RegistrarDelivery()
{
    PreVendaDelivery::Registrar();
    // The delivery receipt shows the order's customer.
    Untfuncoes::FontesCupom::instancia().dadosCliente = [](int CLI_CODIGO, ClienteEntregaCupom &c) {
        DadosClienteVenda d;
        if (!TmdCliente::DadosCliente(CLI_CODIGO, d))
            return false;
        c = {d.CLI_NOME, d.CLI_ENDERECO, d.CLI_COMPL, d.CLI_BAIRRO, d.CLI_CEP, d.CLI_CIDADE, d.CLI_UF, d.CLI_REFERENCIA, d.CLI_FONE};
        return true;
    };
    // An order's coupon cut off while it was printed at dispatch.
    Untfuncoes::QuedaServicos::instancia().tratarQuedaDelivery = [](TMDCore &core) {
        (void)Untfuncoes::TratarQuedaCupomDelivery(core, false); // the result is in the log
    };
}
