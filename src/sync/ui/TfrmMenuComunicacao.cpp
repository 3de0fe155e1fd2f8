/*
 * Builds the two communication menus and starts what their buttons ask for. RegistrarSincronismo
 * puts the button on the main menu, and its action picks the full or the reduced menu from the
 * configuration at that moment. Buttons whose screens belong to other subsystems go through the
 * hooks of GanchosComunicacao. The updater search reports back in two ways: BuscarAtualizacoes
 * returns true, which closes the menu, and sets bMndrUpda, which ExibirForm reads once the menu is
 * gone.
 */
#include "sync/ui/TfrmMenuComunicacao.h"
#include "sync/ui/TfrmComuMndrWeb.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_replicador.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/Untfuncoes_executartela.h"
#include "sync/Comunicador.h"
#include "sync/ui/TfrmBkpManual.h"
#include "sync/ui/TfrmComuSincAtuaProd.h"
#include "sync/ui/TfrmComuSincGerarArqDataNaoExpo.h"
#include "sync/ui/TfrmExpoVendVEDezadi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <map>

// Static because BuscarAtualizacoes is a free function with no menu at hand, and because
// ExibirForm still needs the value after the menu object has been destroyed.
bool TfrmMenuComunicacao::bMndrUpda = false;

namespace {

// Drops the result of ExecutarTela, so the menu stays open whatever the screen answered.
void abrir(const std::function<void()> &f) { (void)Untfuncoes::ExecutarTela(f); }

bool configSim(const char *chave)
{
    // Only "S" counts as on, after trimming and upper-casing: " s " gives true, while an empty
    // value, "N" or "1" gives false.
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

// The corporate agreement's balance file: pre-paid accounts ("E" or "A") and a client in
// CFG_IMPSALDOCTA ("N" is the configuration screen's "Nenhum"), as the cash opening decides it.
bool saldoContaClienteAtivo()
{
    const QString cta = MDSettings->LerConfiguracao(QStringLiteral("CFG_CTACLIENTE")).trimmed().toUpper();
    const QString imp = MDSettings->LerConfiguracao(QStringLiteral("CFG_IMPSALDOCTA")).trimmed().toUpper();
    // Both settings must agree: "a" with a client filled in gives true, "E" with "N" or with an
    // empty client gives false, and so does any client when the account type is neither "E" nor
    // "A".
    return (cta == QLatin1String("E") || cta == QLatin1String("A")) && !imp.isEmpty() && imp != QLatin1String("N");
}

} // namespace

TfrmMenuComunicacao::TfrmMenuComunicacao(QWidget *parent)
    : TMenuPadrao(QStringLiteral("COMUNICAÇÃO"), parent)
{
    setObjectName(QStringLiteral("frmMenuComunicacao"));
    // The actions refer to the hook registry itself, so a hook is looked up at the click and not
    // when the menu is built.
    GanchosComunicacao &g = GanchosComunicacao::instancia();
    const bool sincronismo = MDConfigFiscal->gb_Sincronismo;
    // One row of the table below. The rows are initialised by position, so a field added or moved
    // here must be added or moved in each of them.
    struct Opcao
    {
        int numero;
        const char *nome;
        QString legenda;
        bool habilitado;
        std::function<void()> acao;
    };
    // The enabled flags are worked out once, while the menu is built. A setting changed with the
    // menu open shows only at the next ExibirForm, which builds a new one.
    const Opcao opcoes[] = {
        {1, "btAtualizacaoProduto", QStringLiteral("Atualização de Tabelas"), sincronismo,
         [] { abrir([] { AtualizacaoTabelasMenu(); }); }},
        {2, "btComunicadorMendro", QStringLiteral("Enviar arquivo de movimento pendente"), sincronismo,
         [] { abrir([] { EnviarMovimentoPendente(); }); }},
        {3, "btGerarArqMovimento", QStringLiteral("Gerar arquivo de movimento"), sincronismo,
         [] { abrir([] { (void)TfrmComuSincGerarArqDataNaoExpo::ExibirForm(); }); }},
        {4, "btnMendroUpdate", QStringLiteral("Buscar por atualizações disponíveis"), true,
         [this] {
             // True only when the updater has started; reject() then ends the exec() in
             // ExibirForm. A refused authorisation or a failed start leaves the menu open.
             if (BuscarAtualizacoes())
                 reject();
         }},
        {5, "btnGerarSintegra", QStringLiteral("Gerar arquivo magnético - Sintegra"), true,
         [&g] { (void)chamarOuAvisar(g.gerarSintegra, {true, QStringLiteral("O arquivo magnético do Sintegra")}); }},
        {6, "btnGerarTabelaProduto", QStringLiteral("Gerar arquivo tabela de produto"), true,
         [&g] { (void)chamarOuAvisar(g.gerarTabelaProduto, {true, QStringLiteral("O arquivo tabela de produto")}); }},
        {7, "btnExportarArquivo", QStringLiteral("Exportação de arquivos"), true,
         [&g] { (void)chamarOuAvisar(g.exportarArquivos, {true, QStringLiteral("A exportação de arquivos")}); }},
        {8, "btnImpTradeDelivery", QStringLiteral("Importação de trade de delivery"), configSim("CFG_DELTRABAREAATUACAO"),
         [&g] { abrir([&g] { (void)chamarOuAvisar(g.importarTradeDelivery, {true, QStringLiteral("A importação de trade de delivery")}); }); }},
        {9, "btnGerarArquivoQUIRM", QStringLiteral("Comunicação Programa Fidelidade - ZUNT"), true,
         [&g] { abrir([&g] { (void)chamarOuAvisar(g.comunicacaoFidelidade, {true, QStringLiteral("A comunicação do programa de fidelidade")}); }); }},
        {10, "btnDotz", QStringLiteral("DOTZ"), true,
         [this, &g] {
             // The button does not exist yet when this action is written, so it is found by object
             // name at the click. The name must match the one in this row, since the result is
             // used without a test for null.
             const auto *b = findChild<MendroBtnMenu *>(QStringLiteral("btnDotz"));
             (void)chamarOuAvisar(g.menuDotz, {true, QStringLiteral("O menu DOTZ")}, b->cor(), b->corDestaque());
         }},
        {11, "btnImportarSaldoCorvimar", QStringLiteral("Importação de arquivo de saldo conta cliente"), saldoContaClienteAtivo(),
         [&g] { abrir([&g] { (void)chamarOuAvisar(g.importarSaldoContaCliente, {true, QStringLiteral("A importação do arquivo de saldo")}); }); }},
        // Kept for its place in the menu's numbering: it starts nothing.
        {12, "btnGeraArquCont", QStringLiteral("Gerar arquivo de movimento conta cliente"), true, [] {}},
        {13, "btnBackup", QStringLiteral("Realizar backup do sistema"), true, [] { abrir([] { TfrmBkpManual::ExibirForm(); }); }},
        {14, "btnSyncProdZuntApp", QStringLiteral("Enviar valor de todos os produtos para o Zunt Food"), MDSettings->LojaUtilAPPZuntFood(),
         [&g] { abrir([&g] { (void)chamarOuAvisar(g.enviarPrecosZuntFood, {true, QStringLiteral("O envio dos preços ao Zunt Food")}); }); }},
        {15, "btnVeDezadi", QStringLiteral("Enviar as vendas para o WebService de integração do Qz-Office"), configSim("CFG_EXPORTACAOVEDEZADI"),
         [] { abrir([] { TfrmExpoVendVEDezadi::ExibirForm(); }); }},
    };
    // The groups, each from its first button on, in the order of the buttons' numbers.
    const std::map<int, QString> grupos{
        {1, QStringLiteral("COMUNICAÇÃO")},          {4, QStringLiteral("APLICATIVO MENDRO")},
        {5, QStringLiteral("SINTEGRA")},             {7, QStringLiteral("EXPORTAÇÃO/IMPORTAÇÃO")},
        {9, QStringLiteral("PROGRAMAS DE FIDELIDADE")}, {11, QStringLiteral("CONTA CLIENTE")},
        {13, QStringLiteral("BACKUP")},              {14, QStringLiteral("ZUNT FOOD")},
        {15, QStringLiteral("EXPORTAÇÃO QZ-OFFICE")}};
    for (const Opcao &o : opcoes) {
        // A heading goes in just before the button whose number is its key. Buttons 2 and 3 have
        // no key and stay under "COMUNICAÇÃO"; 4 opens the next group. Renumbering a group's first
        // button means changing its key too.
        if (const auto g = grupos.find(o.numero); g != grupos.end())
            adicionarGrupo(g->second);
        MendroBtnMenu *b = adicionarBotao(o.numero, o.legenda, o.acao);
        b->setObjectName(QString::fromLatin1(o.nome));
        b->setEnabled(o.habilitado);
        // Each hint begins with the button's two-digit number, which the digits go by.
        b->setHint(o.numero == 4 ? QStringLiteral("04 - Backup") : QStringLiteral("%1").arg(o.numero, 2, 10, QLatin1Char('0')));
    }
    setColunas(3);
}

MENDRO_REGISTRO_GANCHOS(GanchosComunicacao)

void TfrmMenuComunicacao::ExibirForm()
{
    // Cleared on entry, since a value left from an earlier opening would show the message below
    // again.
    bMndrUpda = false;
    {
        // The inner block destroys the maximised menu before the flag is tested, so the message
        // does not appear over it.
        TfrmMenuComunicacao menu;
        menu.setWindowState(Qt::WindowMaximized);
        menu.exec();
    }
    if (bMndrUpda)
        Untfuncoes::Mensagem(QStringLiteral("Atualização de sistema"),
                             QStringLiteral("O MendroUpdate está procurando por atualizações de software disponíveis. Este processo pode "
                                            "demorar alguns minutos."));
}

// The reduced menu has three fixed buttons, none tied to a setting, and all go straight to hooks.
TfrmMenuComunicacaoHmlg::TfrmMenuComunicacaoHmlg(QWidget *parent) : TMenuPadrao(QStringLiteral("COMUNICAÇÃO"), parent)
{
    setObjectName(QStringLiteral("frmMenuComunicacaoHmlg"));
    GanchosComunicacao &g = GanchosComunicacao::instancia();
    adicionarGrupo(QStringLiteral("COMUNICAÇÃO"));
    adicionarBotao(6, QStringLiteral("Gerar arquivo tabela de produto"), [&g] {
        (void)chamarOuAvisar(g.gerarTabelaProduto, {true, QStringLiteral("O arquivo tabela de produto")});
    })->setObjectName(QStringLiteral("btnGerarTabelaProduto"));
    adicionarBotao(5, QStringLiteral("Gerar arquivo magnético - Sintegra"), [&g] {
        (void)chamarOuAvisar(g.gerarSintegra, {true, QStringLiteral("O arquivo magnético do Sintegra")});
    })->setObjectName(QStringLiteral("btnGerarSintegra"));
    adicionarBotao(8, QStringLiteral("Ato Cotepe 35/2005"), [&g] {
        (void)chamarOuAvisar(g.atoCotepe, {true, QStringLiteral("O arquivo do Ato Cotepe 35/2005")});
    })->setObjectName(QStringLiteral("btnAtoCotepe"));
    // Matched to the buttons by position, not by number: this list must keep the order of the
    // adicionarBotao calls above, 6, 5, 8.
    const QStringList dicas{QStringLiteral("06"), QStringLiteral("05"), QStringLiteral("08 - Ato Cotepe 35/2005")};
    for (int i = 0; i < dicas.size(); ++i)
        botoes()[i]->setHint(dicas[i]);
    setColunas(3);
}

void TfrmMenuComunicacaoHmlg::ExibirForm()
{
    TfrmMenuComunicacaoHmlg menu;
    menu.setWindowState(Qt::WindowMaximized);
    menu.exec();
}

void EnviarMovimentoPendente()
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLojaPadrao;
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, loja, true);
    // Written before the summary is looked at, so a run with nothing to report still leaves its
    // audit row; an empty summary only suppresses the message.
    MDLogs(md).GravarLogBD(loja, 122, 4, QStringLiteral("Envio manual do movimento pendente: %1").arg(e.arquivo));
    // The operator who asked for the send is told what went: the file, its days, what the head
    // office confirmed.
    if (const QString resumo = Sincronismo::ResumoEnvio(e); !resumo.isEmpty())
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), resumo);
}

bool BuscarAtualizacoes()
{
    QString supervisor;
    // A refusal ends here without a message and without touching the flag.
    if (!Autorizacao::Solicitar(QStringLiteral("AUTORIZAÇÃO"), QStringLiteral("Buscar por atualizações disponíveis"),
                                MDIdentity->bPDV_TOUCHLOGIN, supervisor))
        return false;
    const QString programa = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MendroUpdate"));
    // A missing file fails the first test, so no start is tried. The process is detached and can
    // outlive this program; success means only that it started, not that it found an update.
    if (!QFileInfo(programa).isExecutable() || !QProcess::startDetached(programa, {QStringLiteral("/P")})) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O MendroUpdate não foi encontrado na pasta do programa."));
        return false;
    }
    // Reached only after a successful start, so this log line never stands for a refused or failed
    // search.
    MDLogs->GravarLogPDVTXT(QStringLiteral("MENDROUPDATE"), QStringLiteral("Busca de atualizações autorizada por ") + supervisor);
    TfrmMenuComunicacao::bMndrUpda = true;
    return true;
}

void RegistrarSincronismo()
{
    // Every exchange with the head office shows its window.
    TfrmComuMndrWeb::Registrar();
    MenuPrincipal::Botao b;
    b.ordem = 140;
    b.legenda = QStringLiteral("Comunicação");
    // Where the database is replicated, the replication program must run and be on.
    b.verificar = [] { return !MDIdentity->bREPLICADOR || Untfuncoes::ValidarReplicadorAtivo(); };
    // The configuration is read when the action runs, not at registration, so the choice of menu
    // follows its current value.
    b.abrir = [] {
        if (MDConfigFiscal->gb_SISTHMLG)
            TfrmMenuComunicacaoHmlg::ExibirForm();
        else
            TfrmMenuComunicacao::ExibirForm();
    };
    MenuPrincipal::registrar(b);
}
