#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/delivery/ui/TfrmTouchCancelarPedido.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "core/ParteAtual.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "kit/Atalho.h"
#include "kit/ImagensQuiosque.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/TiposVenda.h"
#include "kit/Barras.h"
#include "sale/model/TMDVenda.h"
#include "kit/MenuPrincipal.h"
#include "kit/TMenuPadrao.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

bool lancamentoBloqueado()
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_DELBLOQLANCTOVENDAPDV")).toUpper() != QLatin1String("S"))
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Está bloqueada a funcionalidade de lançar venda Delivery. "));
    return true;
}

// The order list through the table of delivery screens.
void abrirLista(QChar Situacao, bool ConsCliente = false, int CLI_CODIGO = 0, bool Cancelar = false, bool ApenCons = false)
{
    TmdDelivery &d = TmdDelivery::criar();
    QDate data = d.dDataVenda;
    int numero = 0;
    auto &tela = TelasDelivery::instancia().TouchConsPedido;
    if (!tela) {
        TelasDelivery::indisponivel(QStringLiteral("Consulta de Pedido"));
        return;
    }
    (void)tela(Situacao, data, numero, ConsCliente, CLI_CODIGO, Cancelar, ApenCons); // a query: its choice is the list's own
}

// The phone look-up of the order-taking side; true with the customer chosen.
bool clientePorFone(int &cliente, bool incluir, bool &voltar)
{
    auto &tela = TelasDelivery::instancia().TouchConsCliFone;
    if (!tela) {
        TelasDelivery::indisponivel(QStringLiteral("Consulta Cliente por Telefone"));
        return false;
    }
    return tela(cliente, incluir, voltar);
}

void pedidosDoCliente()
{
    int cliente = 0;
    bool voltar = false;
    if (clientePorFone(cliente, false, voltar) && cliente > 0)
        abrirLista(QLatin1Char('T'), true, cliente);
}

void cancelarPedido()
{
    if (!RegrasDelivery::ativa("CFG_DELCANCPOSVENDA")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de cancelamento."));
        return;
    }
    QDate data = TmdDelivery::criar().dDataVenda;
    int numero = 0;
    auto &tela = TelasDelivery::instancia().TouchConsPedido;
    if (!tela) {
        TelasDelivery::indisponivel(QStringLiteral("Consulta de Pedido"));
        return;
    }
    if (!tela(QLatin1Char('A'), data, numero, false, 0, true, false) || numero <= 0)
        return;
    (void)PedidosDelivery::CancelarPedidoEscolhido(data, numero, [](const PedidosDelivery::PedidoCancelar &p) {
        return TfrmTouchCancelarPedido::ExibirForm(p.VDE_NUMPEDIDO, p.CLI_NOME, p.CLI_FONE, p.VEN_VLRBRUTO);
    }); // a refusal was told and rolled back
}

void tempoGeral()
{
    auto &tela = TelasDelivery::instancia().ConsStatusPedido;
    if (!tela) {
        TelasDelivery::indisponivel(QStringLiteral("Tempo Geral dos Pedidos"));
        return;
    }
    tela(true, true);
}

class MenuDelivery : public TMenuPadrao
{
public:
    MenuDelivery() : TMenuPadrao(QStringLiteral("VENDA DELIVERY"), nullptr, true)
    {
        setObjectName(QStringLiteral("frmTouchMenuDelivery"));
        setWindowTitle(QStringLiteral("Touch Menu Delivery"));
        setWindowState(Qt::WindowFullScreen);
        setColunas(2);
        // The delivery sale's title bar (terminal, cash, operator, its close button and the hh:mm
        // clock every 30 seconds), naming the menu where the sale type goes.
        Untfuncoes::CriarBarraTitulo(pnlTitulo(), tvDelivery, true, false, false);
        if (auto *tipo = pnlTitulo()->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
            tipo->setText(QStringLiteral("VENDA DELIVERY"));
        if (auto *relogio = pnlTitulo()->findChild<QTimer *>(QStringLiteral("tmrHora")))
            relogio->start(30000);
        // The day's revenue, ticket count and average ticket on the bar, as on the sale screens,
        // every minute while the setting asks for them.
        m_figuras = new FigurasDiaTitulo(pnlTitulo(), this);
        setCoresBotoes(QColor(0x00, 0x9F, 0x3D), QColor(0x01, 0xB5, 0x46));
        adicionarBotao(1, QStringLiteral("Novo Pedido"), [this] {
            if (lancamentoBloqueado())
                return;
            int cliente = 0;
            bool voltar = false;
            (void)clientePorFone(cliente, true, voltar); // the look-up leads into the sale itself
            atualizarFiguras();
            if (voltar)
                accept();
        });
        adicionarBotao(2, QStringLiteral("Alterar Pedido"), [this] {
            if (lancamentoBloqueado())
                return;
            abrirLista(QLatin1Char('A'));
            atualizarFiguras();
        });
        adicionarBotao(3, QStringLiteral("Cancelar Pedido"), [] { cancelarPedido(); });
        adicionarBotao(4, QStringLiteral("Expedir Pedido"), [] {
            auto &tela = TelasDelivery::instancia().TouchExpedirPedido;
            if (tela)
                tela();
            else
                TelasDelivery::indisponivel(QStringLiteral("Expedição de Pedido"));
        });
        adicionarBotao(5, QStringLiteral("Tempo Geral dos Pedidos"), [] { tempoGeral(); });
        adicionarBotao(6, QStringLiteral("Fechamento por Entregador"), [this] {
            auto &tela = TelasDelivery::instancia().TouchFechatoEntregador;
            if (tela)
                (void)tela(true, 1, false); // no courier was told on the screen
            else
                TelasDelivery::indisponivel(QStringLiteral("Fechamento por Entregador"));
            atualizarFiguras();
        });
        adicionarBotao(7, QStringLiteral("Cons. Pedido Aberto"), [] { abrirLista(QLatin1Char('A')); });
        adicionarBotao(8, QStringLiteral("Cons. Pedido Expedido"), [this] {
            abrirLista(QLatin1Char('E'));
            atualizarFiguras();
        });
        adicionarBotao(9, QStringLiteral("Cons. Pedido Cancelado"), [] { abrirLista(QLatin1Char('C')); });
        adicionarBotao(10, QStringLiteral("Cons. Pedido por Cliente"), [] { pedidosDoCliente(); });
    }

    // The figures read again at once (after an order was taken, changed or closed).
    void atualizarFiguras() { m_figuras->Atualizar(); }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
            Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
            return;
        }
        if (MDConfigFiscal->gb_SISTHMLG && ((e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) || e->key() == Qt::Key_Backspace))
            return; // no digit shortcuts in the homologation configuration
        TMenuPadrao::keyPressEvent(e);
    }
    // The store's own picture of the menu (menu.jpg of the picture folder) when it has one.
    QPixmap imagemFundo(const QSize &s) const override
    {
        if (m_fundo.isNull())
            return TMenuPadrao::imagemFundo(s);
        return m_fundo.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

private:
    QPixmap m_fundo = Untfuncoes::ImagemPastaImagens(QStringLiteral("menu.jpg"));
    FigurasDiaTitulo *m_figuras = nullptr;
};

} // namespace

void TfrmTouchMenuDelivery::ExibirForm()
{
    TmdDelivery::criar();
    {
        MenuDelivery menu;
        menu.exec();
    }
    TmdDelivery::liberar();
}

void TfrmMenuConsPediDeli::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TmdDelivery::criar();
    TMenuPadrao menu(QStringLiteral("CONSULTA PEDIDOS DELIVERY"), nullptr, true);
    menu.setObjectName(QStringLiteral("frmMenuConsPediDeli"));
    menu.setCoresBotoes(btnColor, btnColorHot);
    menu.adicionarBotao(1, QStringLiteral("Tempo Geral dos Pedidos"), [] { tempoGeral(); });
    menu.adicionarBotao(2, QStringLiteral("Pedido Aberto"), [] { abrirLista(QLatin1Char('A'), false, 0, false, true); });
    menu.adicionarBotao(3, QStringLiteral("Pedido Expedido"), [] { abrirLista(QLatin1Char('E')); });
    menu.adicionarBotao(4, QStringLiteral("Pedido Cancelado"), [] { abrirLista(QLatin1Char('C')); });
    menu.adicionarBotao(5, QStringLiteral("Pedido por Cliente"), [] { pedidosDoCliente(); });
    menu.exec();
}

void AbrirVendaDelivery()
{
    if (MDIdentity->bPDV_TOUCHVDDELIVERY) {
        TfrmTouchMenuDelivery::ExibirForm();
        return;
    }
    if (!TelasDelivery::instancia().VdDelivery) {
        TelasDelivery::indisponivel(QStringLiteral("Venda Delivery"));
        return;
    }
    TelasDelivery::instancia().VdDelivery();
}

MenuPrincipal::Botao BotaoMenuDelivery()
{
    MenuPrincipal::Botao b;
    b.ordem = 58; // beside the table and card sales
    b.legenda = QStringLiteral("Venda Delivery");
    // A keyboard delivery terminal sees it once the keyboard sale screen is there.
    b.visivel = [] {
        return ModuloExiste()
               && (MDIdentity->bPDV_TOUCHVDDELIVERY || (MDIdentity->bPDV_VDDELIVERY && TelasDelivery::instancia().VdDelivery));
    };
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::MensCaixFech(); // a sale terminal is offered the opening
            return false;
        }
        // What a fall left of this terminal's sales is settled first.
        if (!Untfuncoes::TratarQuedaAntesDaVenda())
            return false;
        // A drawer holding more than the blocking amount opens no sale until a withdrawal.
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA))
            return false;
        // A terminal of electronic documents opens the sale only with its payment methods and
        // its middleware configured.
        return RegrasNFCe::ConfiguracaoVendaNFCe(ModuloAtual());
    };
    b.abrir = [] { AbrirVendaDelivery(); };
    return b;
}

void RegistrarMenuDelivery()
{
    MenuPrincipal::registrar(BotaoMenuDelivery());
}
