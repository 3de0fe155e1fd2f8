#include "kiosk/ui/RegistroQuiosque.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "kiosk/EntradaQuiosque.h"
#include "kiosk/ui/TfrmTouchNivelAA.h"
#include "kiosk/ui/TfrmTouchSubProdutoAA.h"
#include "sale/composition/ui/TfrmBuscarNivel.h"
#include "sale/composition/ui/EscolhaProdutoTelas.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMDVenda.h"
#include "kit/MenuPrincipal.h"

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

void LigarEscolhasQuiosque(TMDVenda &venda)
{
    venda.aoEscolherSubProduto = [](const PedidoSubProduto &Pedido) -> std::optional<SubProdutoEscolhido> {
        if (Pedido.sTipoTelaVenda.trimmed().toUpper() != QLatin1String("AA"))
            return EscolhaProdutoTelas::EscolherSubProduto(Pedido);
        // The order's total as the kiosk shows it, raised by the variant chosen until the line is in.
        Currency total = mdBalcao ? mdBalcao->vTotBruto : Currency();
        const std::optional<SubProdutoEscolhido> r = TfrmTouchSubProdutoAA::BuscarSubProduto(Pedido, Kiosk::IdiomaAtual(), total);
        if (r && mdBalcao && Kiosk::gb_ExibDifeValo)
            mdBalcao->vTotBruto = total;
        return r;
    };
    // While a product goes into a kiosk order, its size is the customer's choice on the kiosk's
    // own screen; elsewhere the operator's level list.
    venda.aoEscolherNivel = [](int LOJ_CODIGO, int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, std::size_t &i) {
        if (Kiosk::LancamentoEmCurso())
            return TfrmTouchNivelAA::Escolher(PRO_CODIGO, Niveis, Kiosk::IdiomaAtual(), mdBalcao ? mdBalcao->vTotBruto : Currency(), i);
        return TfrmBuscarNivel::Escolher(LOJ_CODIGO, PRO_CODIGO, Niveis, i);
    };
}
