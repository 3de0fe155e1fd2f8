/*
 * Fills the order side of the shared TelasDelivery table with small functions that forward to the
 * screens' static entry points. Callers can then open a screen through the table without including
 * its header. Nothing is opened here: each function runs only when its entry is called, so
 * registration has to come before the first such call.
 */
#include "sale/delivery/ui/TelasDelivery.h"

#include "sale/delivery/ui/CadastrosDeliveryTelas.h"

#include "sale/delivery/ui/TfrmConsPedido.h"
#include "sale/delivery/ui/TfrmConsStatusPedido.h"
#include "sale/delivery/ui/TfrmExpedirPedido.h"
#include "sale/delivery/ui/TfrmFechatoEntregador.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/delivery/ui/TfrmTouchStatusPedido.h"

// The order screens: menus, order lists, dispatch, courier closing, order times and status.
void RegistrarTelasPedidosDelivery()
{
    // The table is the single shared instance, so registering again simply replaces the entries.
    TelasDelivery &t = TelasDelivery::instancia();
    // DataPedido and NumPedido are passed on by reference, so what the screen writes reaches the
    // caller's own variables; taking them by value would lose the chosen order.
    t.ConsPedido = [](QChar Situacao, QDate &DataPedido, int &NumPedido, bool ConsCliente, int CLI_CODIGO) {
        return TfrmConsPedido::ExibirForm(Situacao, DataPedido, NumPedido, ConsCliente, CLI_CODIGO);
    };
    t.TouchConsPedido = [](QChar Situacao, QDate &DataPedido, int &NumPedido, bool ConsCliente, int CLI_CODIGO, bool Cancelar,
                           bool ApenCons) {
        return TfrmTouchConsPedido::ExibirForm(Situacao, DataPedido, NumPedido, ConsCliente, CLI_CODIGO, Cancelar, ApenCons);
    };
    t.ExpedirPedido = [] { TfrmExpedirPedido::ExibirForm(); };
    t.TouchExpedirPedido = [] { TfrmTouchExpedirPedido::ExibirForm(); };
    // Same class as the entry above, but opened through CreateForm instead of ExibirForm; the two
    // entries are not interchangeable.
    t.TouchExpedirPedidoMonitor = [] { TfrmTouchExpedirPedido::CreateForm(); };
    t.FechatoEntregador = [] { TfrmFechatoEntregador::ExibirForm(); };
    t.TouchFechatoEntregador = [](bool ExibirModal, int ComponenteTransacao, bool UtilizaCallCenter) {
        return TfrmTouchFechatoEntregador::ExibirForm(ExibirModal, ComponenteTransacao, UtilizaCallCenter);
    };
    t.ConsStatusPedido = [](bool AlterarData, bool ApresentarMFiscal) { TfrmConsStatusPedido::Exibirform(AlterarData, ApresentarMFiscal); };
    t.ConsDetalhesPedido = [](const QDate &CaiData, int NumPedido, int VenControle, const QString &Situacao, int TipoEntr, bool FechPedi) {
        return TfrmConsDetalhesPedido::ExibirForm(CaiData, NumPedido, VenControle, Situacao, TipoEntr, FechPedi);
    };
    t.TouchStatusPedido = [](int &Status, int &Cop_Codigo, QString &Observacao) {
        return TfrmTouchStatusPedido::ExibirForm(Status, Cop_Codigo, Observacao);
    };
    // Shares its class with TouchStatusPedido but calls Enviar, which takes the sale to act on,
    // where ExibirForm only hands back the values picked.
    t.EnviarStatusPedido = [](int VenControle, const QString &PrePedido, const QDate &DataVenda, bool SomenteCancelamento,
                              bool PermiteCancelarSelecao) {
        return TfrmTouchStatusPedido::Enviar(VenControle, PrePedido, DataVenda, SomenteCancelamento, PermiteCancelarSelecao);
    };
    t.AlterarTempoDelivery = [] { return TfrmAlterarTempoDelivery::ExibirForm(); };
    RegistrarMenuDelivery();
}
