#include "reports/staff/ui/MenusEquipe.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "reports/MenuRelatorio.h"
#include "reports/VendasModo.h"
#include "reports/staff/ui/TelasEquipe.h"
#include "reports/ui/TfrmFatVenda.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_tela.h"

namespace {

template <class Menu> void Mostrar()
{
    Untfuncoes::TelaAlphaBlend fundo;
    Menu menu;
    menu.exec();
}

} // namespace

// Two columns of three: the revenue listing, the courier revenue and the order times on the left;
// the cancelled orders, the delivery fees and the courier tips on the right. They are created (and
// take the tab order) from the order times on, the two revenue buttons last. The revenue listing
// was numbered 05 as the courier revenue is, which left it showing the other's number and beyond
// the reach of the digits (05 finds the courier revenue, created first): it has 06 of its own.
TfrmMenuConsDelivery::TfrmMenuConsDelivery(QWidget *parent)
    : TfrmMenuControle(QStringLiteral("frmMenuConsDelivery"), QStringLiteral("VENDA DELIVERY"),
                       {{1, QStringLiteral("btnPedidosGeral"), QStringLiteral("Tempo Geral dos Pedidos"),
                         [] {
                             // The order times open with free, empty period fields.
                             if (const auto &status = TelasDelivery::instancia().ConsStatusPedido)
                                 status(true, true);
                             else
                                 TelasDelivery::indisponivel(QStringLiteral("Tempo Geral dos Pedidos"));
                         },
                         3},
                        {2, QStringLiteral("btnPedidos"), QStringLiteral("Cancelamento de Pedidos"), [] { Equipe::TfrmConsCancelamentoDelivery::ExibirForm(); }, 4},
                        {3, QStringLiteral("btnTaxaEntrega"), QStringLiteral("Taxa de Entrega"), [] { TfrmMenuRelatorioTxEntrega::ExibirForm(); }, 5},
                        {4, QStringLiteral("btnGorjeta"), QStringLiteral("Gorjeta de Entregador"), [] { Equipe::TfrmConsGorjetaEntregador::ExibirForm(); }, 6},
                        {5, QStringLiteral("btnFatEntregador"), QStringLiteral("Faturamento por Entregador"), [] { Equipe::TfrmConsFatEntregador::ExibirForm(); }, 2},
                        {6, QStringLiteral("endroBtnMenu1"), QStringLiteral("Faturamento Geral"),
                         [] { TfrmFatVenda::ExibirForm(VendasModo::Modo::Delivery); }, 1}},
                       parent)
{
    setColunas(2);
    // The courier tips are not offered in homologation mode.
    if (MDConfigFiscal(ModuloAtual()).gb_SISTHMLG)
        if (auto *b = findChild<MendroBtnMenu *>(QStringLiteral("btnGorjeta"))) {
            b->setEnabled(false);
            b->hide();
        }
}

void TfrmMenuConsDelivery::ExibirForm() { Mostrar<TfrmMenuConsDelivery>(); }

TfrmMenuRelatorioTxEntrega::TfrmMenuRelatorioTxEntrega(QWidget *parent)
    : TfrmMenuControle(QStringLiteral("frmMenuRelatorioTxEntrega"), QStringLiteral("TAXA DE ENTREGA"),
                       {{1, QStringLiteral("btnPeriodo"), QStringLiteral("Por Período -  Detalhado "), [] { Equipe::TfrmConsTxEntregaDetalhado::ExibirForm(); }},
                        {2, QStringLiteral("btnResumido1"), QStringLiteral("Por Taxa - Resumido"), [] { Equipe::TfrmConsTxEntregaTxResumido::ExibirForm(); }},
                        {3, QStringLiteral("btnResumido2"), QStringLiteral("Resumido"), [] { Equipe::TfrmConsTxEntregaResumido::ExibirForm(); }}},
                       parent)
{
}

void TfrmMenuRelatorioTxEntrega::ExibirForm() { Mostrar<TfrmMenuRelatorioTxEntrega>(); }

TfrmMenuRelatorioTxServicoMesa::TfrmMenuRelatorioTxServicoMesa(QWidget *parent)
    : TfrmMenuControle(QStringLiteral("frmMenuRelatorioTxServicoMesa"), QStringLiteral("TAXA DE SERVIÇO"),
                       // Created from 03 up (a lone 0 finds 03), placed and tabbed from 01 down.
                       {{3, QStringLiteral("btn3"), QStringLiteral("Por Garçom e por Produto"), [] { Equipe::TfrmConsTxServicoMesaProduto::ExibirForm(); }, 3, 3},
                        {2, QStringLiteral("btn2"), QStringLiteral("Resumido"), [] { Equipe::TfrmConsTxServicoMesaResumido::ExibirForm(); }, 2, 2},
                        {1, QStringLiteral("btn1"), QStringLiteral("Detalhado por Data"), [] { Equipe::TfrmConsTxServicoMesaDetalhado::ExibirForm(); }, 1, 1}},
                       parent)
{
}

void TfrmMenuRelatorioTxServicoMesa::ExibirForm() { Mostrar<TfrmMenuRelatorioTxServicoMesa>(); }

TfrmMenuRelatorioGarcom::TfrmMenuRelatorioGarcom(QWidget *parent)
    : TfrmMenuControle(QStringLiteral("frmMenuRelatorioGarcom"), QStringLiteral("MOVIMENTAÇÃO DE GARÇOM"),
                       {{1, QStringLiteral("btAtualizacaoProduto"), QStringLiteral("Detalhado por Data"), [] { Equipe::TfrmConsFatGarcomDetalhado::ExibirForm(); }},
                        {2, QStringLiteral("btComunicadorMendro"), QStringLiteral("Resumido"), [] { Equipe::TfrmConsFatGarcomResumido::ExibirForm(); }},
                        {3, QStringLiteral("btGerarArqMovimento"), QStringLiteral("Por Garçom e por Produto"), [] { Equipe::TfrmConsFatGarcomProduto::ExibirForm(); }}},
                       parent)
{
}

void TfrmMenuRelatorioGarcom::ExibirForm() { Mostrar<TfrmMenuRelatorioGarcom>(); }

void RegistrarRelatoriosEquipe()
{
    // In homologation mode "Venda Delivery" opens the delivery sales listing itself.
    MenuRelatorio::registrar({7, QStringLiteral("btn7"), QStringLiteral("Venda Delivery"), [] {
                                  if (MDConfigFiscal(ModuloAtual()).gb_SISTHMLG)
                                      TfrmFatVenda::ExibirForm(VendasModo::Modo::Delivery);
                                  else
                                      TfrmMenuConsDelivery::ExibirForm();
                              }});
    MenuRelatorio::registrar({15, QStringLiteral("btnTxServico"), QStringLiteral("Taxa de serviço"), [] { TfrmMenuRelatorioTxServicoMesa::ExibirForm(); }});
    MenuRelatorio::registrar({16, QStringLiteral("btnFatGarcom"), QStringLiteral("Movimentação de Garçom"), [] { TfrmMenuRelatorioGarcom::ExibirForm(); }});
    MenuRelatorio::registrar({17, QStringLiteral("btnGorjeta"), QStringLiteral("Gorjeta"), [] { Equipe::TfrmConsGorjeta::ExibirForm(); }});
}
