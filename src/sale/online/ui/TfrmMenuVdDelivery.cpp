#include "sale/online/ui/TfrmMenuVdDelivery.h"

#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/online/ui/TfrmImportacaoCallCenter.h"
#include "sale/online/ui/TfrmZuntFoodConsPediTakeOut.h"
#include "sale/online/ui/TfrmZuntFoodImpo.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/TMenuPadrao.h"
#include "kit/Untfuncoes_tela.h"

MENDRO_REGISTRO_GANCHOS(GanchosMenuVdDelivery)

namespace MenuVdDelivery {

namespace {

QString cfg(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed();
}

int layout()
{
    return int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0));
}

bool zuntFoodApp()
{
    return cfg("CFG_ZUNTFOODAPP") == QLatin1String("S");
}

// Online orders imported automatically: the automatic import on the first layout.
bool importacaoAutomatica()
{
    return cfg("CFG_CALLEFETIVARIMPOPEDIDOAUTO") == QLatin1String("S") && layout() == 0;
}

const QString kSomenteZuntFood = QStringLiteral("Opção disponível somente para lojas que trabalham com Importação Zunt Food.");
const QString kCodigoLoja = QStringLiteral("Código da loja no call-center não está definido.");

} // namespace

Habilitacao Habilitados()
{
    Habilitacao h;
    const bool callCenter = MDIdentity->bPDV_TRABCALLCENTER && MDIdentity->gb_CallCent;
    const bool app = MDSettings->LojaUtilAPPZuntFood();
    h.importacaoCallCenter = callCenter && !importacaoAutomatica();
    h.statusCallCenter = (layout() == 2 || layout() == 3) && callCenter;
    h.importacaoZuntFood = importacaoAutomatica() || app;
    h.takeOut = cfg("CFG_ZFDAPPTAKEOUT").toUpper() == QLatin1String("S") && app;
    h.statusZuntFood = app;
    return h;
}

void Venda()
{
    AbrirVendaDelivery();
}

void ImportacaoCallCenter()
{
    GanchosMenuVdDelivery &g = GanchosMenuVdDelivery::instancia();
    switch (layout()) {
    case 2:
        if (MDIdentity->iLOJ_CALLCODIGO <= 0) {
            Untfuncoes::Mensagem(kAtencao, kCodigoLoja);
            return;
        }
        (void)chamarOuAvisar(g.importacaoCallCenterLayout2, {true, QStringLiteral("A importação de pedidos do call-center")});
        return;
    case 3:
        if (MDIdentity->iLOJ_CALLCODIGO <= 0) {
            Untfuncoes::Mensagem(kAtencao, kCodigoLoja);
            return;
        }
        if (MDIdentity->sLOJ_EMPCALLCODIGO.trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código da Empresa no call-center não está definido."));
            return;
        }
        (void)chamarOuAvisar(g.consoleCallCenter, {true, QStringLiteral("O console de pedidos do call-center")});
        return;
    default:
        TfrmImportacaoCallCenter::ExibirForm();
        return;
    }
}

void StatusCallCenter()
{
    if (layout() == 3) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Essa operação deverá ser realizada através da Intranet Delivery."));
        return;
    }
    (void)chamarOuAvisar(GanchosMenuVdDelivery::instancia().statusLojaCallCenter,
                         {true, QStringLiteral("A situação da loja no call-center")});
}

void ImportacaoZuntFood()
{
    if (!zuntFoodApp() && !importacaoAutomatica()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitado para trabalhar com essa Importação."));
        return;
    }
    TfrmZuntFoodImpo::ExibirForm();
}

void ConsultaTakeOut()
{
    if (!zuntFoodApp()) {
        Untfuncoes::Mensagem(kAtencao, kSomenteZuntFood);
        return;
    }
    TfrmZuntFoodConsPediTakeOut::ExibirForm();
}

void StatusZuntFood()
{
    if (!zuntFoodApp()) {
        Untfuncoes::Mensagem(kAtencao, kSomenteZuntFood);
        return;
    }
    (void)chamarOuAvisar(GanchosMenuVdDelivery::instancia().statusLojaZuntFood,
                         {true, QStringLiteral("A situação da loja na plataforma Zunt Food")}, QLatin1Char('D'));
}

} // namespace MenuVdDelivery

void TfrmMenuVdDelivery::ExibirForm(const QColor &Cor, const QColor &CorDestaque)
{
    {
        TMenuPadrao menu(QStringLiteral("VENDA DELIVERY"));
        menu.setObjectName(QStringLiteral("frmMenuVdDelivery"));
        menu.setWindowTitle(QStringLiteral("Menu Venda Delivery"));
        const MenuVdDelivery::Habilitacao h = MenuVdDelivery::Habilitados();
        auto botao = [&menu](int n, const QString &legenda, const char *nome, void (*acao)(), bool habilitado) {
            MendroBtnMenu *b = menu.adicionarBotao(n, legenda, acao);
            b->setObjectName(QString::fromLatin1(nome));
            b->setEnabled(habilitado);
        };
        botao(1, QStringLiteral("Venda"), "btnVenda", &MenuVdDelivery::Venda, h.venda);
        botao(2, QStringLiteral("Importação de Call-Center"), "btnImportacaoCallCenter", &MenuVdDelivery::ImportacaoCallCenter,
              h.importacaoCallCenter);
        botao(3, QStringLiteral("Habilitar / Desabilitar Call-Center"), "btnStatusCallCenter", &MenuVdDelivery::StatusCallCenter,
              h.statusCallCenter);
        botao(4, QStringLiteral("Importação Zunt Food"), "btnImportacaoZuntFood", &MenuVdDelivery::ImportacaoZuntFood,
              h.importacaoZuntFood);
        botao(5, QStringLiteral("Consulta de Pedidos Take Out"), "btnConsultaTakeOut", &MenuVdDelivery::ConsultaTakeOut, h.takeOut);
        botao(6, QStringLiteral("Habilitar / Desabilitar Zunt Food"), "btnStatusZuntFood", &MenuVdDelivery::StatusZuntFood,
              h.statusZuntFood);
        // The hints the digit keys reach the buttons by, and whose code each button shows (a hint
        // is never shown as a tip).
        const QStringList dicas = {QStringLiteral("01 Venda"), QStringLiteral("02 Importação de Call-Center"),
                                   QStringLiteral("03 Habilitar / Desabilitar Loja"), QStringLiteral("04 Importação Zunt Food"),
                                   QStringLiteral("05 Consulta de Pedidos Take Out"), QStringLiteral("06 Habilitar / Desabilitar Loja")};
        const QList<MendroBtnMenu *> bs = menu.botoes();
        for (int i = 0; i < bs.size() && i < dicas.size(); ++i)
            bs[i]->setHint(dicas[i]);
        if (Cor.isValid())
            menu.setCoresBotoes(Cor, CorDestaque.isValid() ? CorDestaque : Cor);
        Untfuncoes::TelaAlphaBlend fundo;
        menu.setWindowState(Qt::WindowMaximized);
        menu.exec();
    }
}

void RegistrarMenuVdDelivery()
{
    MenuPrincipal::Botao b = BotaoMenuDelivery();
    b.abrir = [] { TfrmMenuVdDelivery::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
