/*
 * Adds the customer payment screen to the main menu; RegistrarTelasClientes must run for the
 * button to be registered.
 */
#include "customers/ui/RegistroTelasClientes.h"

#include "customers/ui/TfrmPagtoCliente.h"
#include "kit/MenuPrincipal.h"

void RegistrarTelasClientes()
{
    MenuPrincipal::Botao pagamento;
    pagamento.ordem = 130;
    pagamento.legenda = QStringLiteral("Pagamento de Cliente");
    pagamento.abrir = [] { TfrmPagtoCliente::ExibirForm(); };
    MenuPrincipal::registrar(pagamento);
}
