#include "sale/delivery/ui/TelasDelivery.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/delivery/ConsultaRota.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/TfrmAlterarVlrTxEntr.h"
#include "sale/delivery/ui/TfrmConsCliFone.h"
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "sale/delivery/ui/TfrmTouchStatusPedido.h"
#include "sale/delivery/ui/TfrmTouchVdDelivery.h"
#include "sale/delivery/ui/TfrmVdDelivery.h"
#include "kit/MenuPrincipal.h"
#include "kit/TfrmTexto.h"

#include <QDesktopServices>
#include <QUrl>

// The order-taking screens: the keyboard and touch sale screens and the phone look-ups, the
// dialogs their rules open (the main menu's "Venda Delivery" is the order side's, which opens the
// keyboard screen on a keyboard delivery terminal).
void RegistrarTelasVendaDelivery()
{
    TelasDelivery &t = TelasDelivery::instancia();
    t.TouchVdDelivery = [](const QDate &DataPedido, int CodigoPedido, int CodigoCliente, QChar EstadoPedido, bool &VoltMenu) {
        return TfrmTouchVdDelivery::ExibirForm(DataPedido, CodigoPedido, CodigoCliente, EstadoPedido, VoltMenu);
    };
    t.VdDelivery = [] { TfrmVdDelivery::ExibirForm(); };
    t.TouchConsCliFone = [](int &CLI_CODIGO, bool Incluir, bool &VoltMenu) {
        return TfrmTouchConsCliFone::ExibirForm(CLI_CODIGO, Incluir, VoltMenu);
    };
    t.ConsCliFone = [](int &CLI_CODIGO) { return TfrmConsCliFone::ExibirForm(CLI_CODIGO); };
    t.ConsultarRota = [](int CLI_CODIGO) { (void)ConsultaRota::ConsultarRota(CLI_CODIGO); }; // a refusal was told

    VendaDelivery::Telas &v = VendaDelivery::Telas::instancia();
    v.AlterarVlrTxEntr = [](bool Touch, Currency &Valor) {
        return Touch ? TfrmTouchAlterarVlrTxEntr::ExibirForm(Valor) : TfrmAlterarVlrTxEntr::ExibirForm(Valor);
    };
    v.Texto = [](bool Touch, const QString &Titulo, QStringList &Texto, bool SomenteLeitura) {
        return Touch ? TfrmTouchTexto::ExibirForm(Titulo, Texto, SomenteLeitura) : TfrmTexto::ExibirForm(Titulo, Texto, SomenteLeitura);
    };
    v.FecharPedido = [](bool PermitirAlteracaoFinalizadores, int VEN_CONTROLE, const QDate &CAI_DATA) {
        return TfrmFecharPedido::Fechar(PermitirAlteracaoFinalizadores, true, VEN_CONTROLE, CAI_DATA);
    };
    v.StatusPedido = [](int &Status, int &Cop_Codigo, QString &Observacao) {
        return TfrmTouchStatusPedido::ExibirForm(Status, Cop_Codigo, Observacao);
    };

    // The route of a delivery: the default web browser on the map service's link.
    ConsultaRota::Ganchos::instancia().AbrirLink = [](const QString &Link) { return QDesktopServices::openUrl(QUrl(Link)); };
}
