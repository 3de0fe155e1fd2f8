#include "cash/ui/TfrmMenuOperacional.h"

#include "cash/MenuOperacional.h"
#include "cash/MicroTerminal.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/ui/TfrmAberturaCaixa.h"
#include "cash/ui/TfrmConsSituPDV.h"
#include "cash/ui/TfrmRegiRetiBocaLobo.h"
#include "cash/ui/TfrmTouchAberturaCaixa.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Sessao.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_executartela.h"

namespace {

// Each button runs inside the screen boundary, so an error in one screen leaves the menu open.
std::function<void()> tela(std::function<void()> f)
{
    return [f = std::move(f)] { (void)Untfuncoes::ExecutarTela(f); };
}

} // namespace

TfrmMenuOperacional::TfrmMenuOperacional(QWidget *parent)
    : TMenuPadrao(QStringLiteral("OPERACIONAL"), parent, MDIdentity->bPDV_TOUCHOPERACIONAL)
{
    setObjectName(QStringLiteral("frmMenuOperacional"));
    TMDCore &md = ModuloAtual();
    MenuOperacionalServicos &s = MenuOperacionalServicos::instancia();
    const bool homologacao = MDConfigFiscal(md).gb_SISTHMLG;
    using MenuOperacional::Chamar;

    adicionarBotao(1, QStringLiteral("Abertura de Caixa"), tela([this] { abertura(); }))->setObjectName(QStringLiteral("btnAberturaCaixa"));
    adicionarBotao(2, QStringLiteral("Redução de Caixa"), tela([&s] { Chamar(s.reducaoCaixa, 0, QStringLiteral("Redução de Caixa")); }))
        ->setObjectName(QStringLiteral("btnReducaoCaixa"));
    adicionarBotao(3, QStringLiteral("Fechamento de Caixa"),
                   tela([&s] { Chamar(s.fechatoCaixa, 0, QStringLiteral("Fechamento de Caixa")); }))
        ->setObjectName(QStringLiteral("btnFechatoCaixa"));
    adicionarBotao(4, QStringLiteral("Encerramento de Dia (Atualização Diária)"),
                   tela([&s] { Chamar(s.encerramentoDia, 0, QStringLiteral("Encerramento de Dia")); }))
        ->setObjectName(QStringLiteral("btnEncerraDia"));
    adicionarBotao(5, QStringLiteral("Flash de Vendas"), tela([&s] { Chamar(s.flashVendas, QStringLiteral("Flash de Vendas")); }))
        ->setObjectName(QStringLiteral("btnFlash"));
    adicionarBotao(6, QStringLiteral("Caixa por Abertura"),
                   tela([&s] { Chamar(s.caixaPorAbertura, QStringLiteral("Caixa por Abertura")); }))
        ->setObjectName(QStringLiteral("btnCaixaAbertura"));
    adicionarBotao(7, QStringLiteral("Caixa Diário"), tela([&s] { Chamar(s.caixaDiario, QStringLiteral("Caixa Diário")); }))
        ->setObjectName(QStringLiteral("btnCaixaDiario"));
    adicionarBotao(8, QStringLiteral("Reimpressão de Redução"),
                   tela([&s] { Chamar(s.reimpressaoReducao, QStringLiteral("Reimpressão de Redução")); }))
        ->setObjectName(QStringLiteral("btnReimpressao"));
    adicionarBotao(9, QStringLiteral("Visualização de Caixa Parcial"),
                   tela([&s] { Chamar(s.visualCaixaParcial, QStringLiteral("Visualização de Caixa Parcial")); }))
        ->setObjectName(QStringLiteral("btnCaixaParcial"));
    adicionarBotao(10, QStringLiteral("Emissão de NF-e Controle de Estoque "), tela([&s] {
                       if (!TMDCaixa::instancia().CaixaAberto()) {
                           Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
                           return;
                       }
                       Chamar(s.menuNFeEstoque, QStringLiteral("Emissão de NF-e Controle de Estoque"));
                   }))
        ->setObjectName(QStringLiteral("btVdNFeEntrada"));
    int n = 11;
    if (!homologacao) {
        auto *doacao = adicionarBotao(n++, QStringLiteral("Cancelar Doação Programa Arredondar"),
                                      tela([&s] { Chamar(s.cancelarDoacao, QStringLiteral("Cancelar Doação Programa Arredondar")); }));
        doacao->setObjectName(QStringLiteral("btnCancDoacao"));
        doacao->setEnabled(MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO"), 0) == 1);
    }
    adicionarBotao(n++, QStringLiteral("Acompanhamento de Meta"), tela([&s] { Chamar(s.painelMetas, QStringLiteral("Acompanhamento de Meta")); }))
        ->setObjectName(QStringLiteral("btnMeta"));
    adicionarBotao(n++, QStringLiteral("Painel de situação PDV(s)"), tela([] { TfrmConsSituPDV::ExibirForm(); }))
        ->setObjectName(QStringLiteral("btnConsSituPDV"));
    // The safe withdrawal and the integration files keep their numbers 14 and 15 in homologation
    // too (13 stays unused there).
    adicionarBotao(14, QStringLiteral("Retirada de cofre (Boca de Lobo)"), tela([] { TfrmRegiRetiBocaLobo::ExibirForm(); }))
        ->setObjectName(QStringLiteral("btnRetiBocaLobo"));
    auto *integracao = adicionarBotao(15, QStringLiteral("Gerar Arquivos de Integração (Caixa Diário e Fechamento)"), tela([&s] {
                                          Chamar(s.gerarArquivosIntegracao, QStringLiteral("Gerar Arquivos de Integração"));
                                      }));
    integracao->setObjectName(QStringLiteral("btnGeraArquInte"));
    integracao->setEnabled(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SALVARFECHAMENTOINTEGRACAO")) == QLatin1String("S")
                           || MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO")) == QLatin1String("S"));
    // A store with micro terminals imports their registers from here.
    DataSetPtr micro;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COUNT(*) AS QTD FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_MICROTERMINAL = 'S' "
                                    "AND COALESCE(PDV_ATIVO, 'S') = 'S'"),
                     micro, 1, {{"LOJ", MDIdentity(md).iLojaPadrao}})
            == TMDDatabase::rsOk
        && !micro->IsEmpty() && micro->FieldByName(QStringLiteral("QTD")).asInteger() > 0)
        adicionarBotao(16, QStringLiteral("Importação de Micro Terminal"), tela([] { importarMicroTerminal(); }))
            ->setObjectName(QStringLiteral("btnMicroTerminal"));
    setColunas(3);
}

void TfrmMenuOperacional::importarMicroTerminal()
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_MICROTERMINAL = 'S' "
                                    "AND COALESCE(PDV_ATIVO, 'S') = 'S' ORDER BY PDV_CODIGO"),
                     ds, 1, {{"LOJ", MDIdentity(md).iLojaPadrao}})
        != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    int pdv = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
    if (ds->RecordCount() > 1) {
        QVector<TChave> chave{{QStringLiteral("PDV_CODIGO"), {}}};
        if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Micro Terminal"),
                                      {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("PDV_CODIGO")}},
                                      {{QStringLiteral("PDV_CODIGO"), QStringLiteral("Código"), {}, false},
                                       {QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), {}, false}},
                                      chave, QStringLiteral("CADPDV"),
                                      QStringLiteral("LOJ_CODIGO = :LOJ AND PDV_MICROTERMINAL = 'S' AND COALESCE(PDV_ATIVO, 'S') = 'S'"),
                                      {{"LOJ", MDIdentity(md).iLojaPadrao}}))
            return;
        pdv = chave.front().Valor.toInt();
    }
    Untfuncoes::ImportarMicroTerminal(pdv);
}

void TfrmMenuOperacional::abertura()
{
    lb_Abriu = Untfuncoes::AbrirCaixaValidando();
    if (lb_Abriu)
        accept();
}

void TfrmMenuOperacional::ExibirForm()
{
    TfrmMenuOperacional menu;
    menu.setWindowState(Qt::WindowMaximized);
    menu.lb_Abriu = false;
    menu.exec();
    // An opening made here sends the manager away so that the operator logs in.
    if (menu.lb_Abriu)
        Untfuncoes::LogOffSistema();
}
