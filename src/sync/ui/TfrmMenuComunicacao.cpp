#include "sync/ui/TfrmMenuComunicacao.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "shell/kit/MendroBtnMenu.h"
#include "shell/kit/MenuPrincipal.h"
#include "shell/kit/Untfuncoes_executartela.h"
#include "sync/Comunicador.h"

TfrmMenuComunicacao::TfrmMenuComunicacao(QWidget *parent)
    : TMenuPadrao(QStringLiteral("COMUNICAÇÃO"), parent)
{
    setObjectName(QStringLiteral("frmMenuComunicacao"));
    MendroBtnMenu *b = adicionarBotao(2, QStringLiteral("Enviar arquivo de movimento pendente"),
                                      [] { (void)Untfuncoes::ExecutarTela([] { EnviarMovimentoPendente(); }); });
    b->setObjectName(QStringLiteral("btComunicadorMendro"));
    b->setEnabled(MDConfigFiscal->gb_Sincronismo);
    adicionarBotao(5, QStringLiteral("Gerar arquivo magnético - Sintegra"), [] {
        (void)chamarOuAvisar(GanchosComunicacao::instancia().gerarSintegra, {true, QStringLiteral("O arquivo magnético do Sintegra")});
    })->setObjectName(QStringLiteral("btnGerarSintegra"));
    adicionarBotao(6, QStringLiteral("Gerar arquivo tabela de produto"), [] {
        (void)chamarOuAvisar(GanchosComunicacao::instancia().gerarTabelaProduto, {true, QStringLiteral("O arquivo tabela de produto")});
    })->setObjectName(QStringLiteral("btnGerarTabelaProduto"));
    adicionarBotao(7, QStringLiteral("Exportação de arquivos"), [] {
        (void)chamarOuAvisar(GanchosComunicacao::instancia().exportarArquivos, {true, QStringLiteral("A exportação de arquivos")});
    })->setObjectName(QStringLiteral("btnExportarArquivo"));
    adicionarBotao(9, QStringLiteral("Comunicação Programa Fidelidade - ZUNT"), [] {
        (void)chamarOuAvisar(GanchosComunicacao::instancia().fidelidadeZunt, {true, QStringLiteral("O envio dos dados de fidelidade")});
    })->setObjectName(QStringLiteral("btnGerarArquivoQUIRM"));
    adicionarBotao(10, QStringLiteral("DOTZ"), [] {
        (void)chamarOuAvisar(GanchosComunicacao::instancia().menuDotz, {true, QStringLiteral("O menu Dotz")});
    })->setObjectName(QStringLiteral("btnDotz"));
    setColunas(3);
}

MENDRO_REGISTRO_GANCHOS(GanchosComunicacao)

void TfrmMenuComunicacao::ExibirForm()
{
    TfrmMenuComunicacao menu;
    menu.setWindowState(Qt::WindowMaximized);
    menu.exec();
}

void EnviarMovimentoPendente()
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLojaPadrao;
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, loja, true);
    MDLogs(md).GravarLogBD(loja, 122, 4, QStringLiteral("Envio manual do movimento pendente: %1").arg(e.arquivo));
}

void RegistrarSincronismo()
{
    MenuPrincipal::Botao b;
    b.ordem = 140;
    b.legenda = QStringLiteral("Comunicação");
    b.abrir = [] { TfrmMenuComunicacao::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
