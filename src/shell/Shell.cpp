#include "shell/Package.h"
#include "shell/RegistroGanchos.h"
#include "shell/RegistroTEF.h"
#include "kit/access/TfrmAutorizar.h"

#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_dialog.h"
#include "core/startup/Encerramento.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/model/TMD.h"
#include "kit/MenuPrincipal.h"
#include "kit/Untfuncoes_travas.h"
#include "kit/Sessao.h"
#include "kit/ShellHooks.h"
#include "kit/access/RegrasLogin.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"
#include "shell/ui/TfrmLogin.h"
#include "shell/ui/TfrmMenu.h"
#include "sale/counter/TMDPreVenda.h"
#include "shell/ui/TfrmSplash.h"
#include "shell/ui/TfrmTrocarSenha.h"
#include "kit/WidgetPrompter.h"
#include "sync/Comunicador.h"

#include <QApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QTranslator>
#include <QPointer>
#include <memory>

namespace Shell {

namespace {

WidgetPrompter g_prompter;

// Closing the printer's port: nothing to close without the printer's start-up.
const Recurso kFecharPortaECF{false, QStringLiteral("O fechamento da porta da impressora fiscal")};

void prepararAplicacao(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Mendro"));
    if (QApplication::applicationVersion().isEmpty())
        QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QFont f(TInterface::familiaFonte());
    f.setPointSize(10);
    app.setFont(f);
    carregarTraducoesQt(app);
    PromptService::instalar(&g_prompter);
    Untfuncoes::FixarPosicaoJanelas();
    registrarGanchos();
    Encerramento::instalar();
}

// Login, legal-version notice and forced password change; false ends the program. On a change of
// user (trocaUsuario) Esc does not give the login up.
bool acessar(TMDCore &md, bool touch, bool trocaUsuario = false)
{
    if (!MDConexao(md).ConectarBD())
        return false;
    struct Fim { TMDCore &md; ~Fim() { MDConexao(md).DesconectarBD(); } } fim{md};
    bool entrou = false;
    // A login stopped by an error is a failed login (shown by the boundary).
    if (!Untfuncoes::ExecutarTela([&] { entrou = TfrmLogin::ExibirForm(md, touch, trocaUsuario); }) || !entrou)
        return false;
    Ganchos &g = Ganchos::instancia();
    // The legal-version notice may end the program (false); without it the login goes on.
    if (!chamarOuAvisar(g.notificarVersaoPAF, {false, QStringLiteral("O aviso de versão do PAF-ECF")}, md).value_or(true)) {
        (void)chamarOuAvisar(g.fecharPortaECF, kFecharPortaECF, md);
        return false;
    }
    bool senhaOk = true;
    if (RegrasLogin::precisaTrocarSenha(MDDatabase(md), MDIdentity(md).sUSU_NOME, MDIdentity(md).iLojaPadrao, QDate::currentDate())
        && (!Untfuncoes::ExecutarTela([&] { senhaOk = TfrmTrocarSenha::ExibirForm(md, true); }) || !senhaOk))
        return false;
    // The card programs are checked when the program is entered, not at a change of operator.
    if (!trocaUsuario)
        VerificarTEFLogin(md);
    (void)chamarOuAvisar(g.aposLogin, {false, QStringLiteral("As tarefas após a entrada do usuário")}, md);
    return true;
}

// The shell's own buttons: they exist on every full terminal.
void registrarBotoesProprios(TMDCore &md, QPointer<TfrmMenu> *menu, bool touch)
{
    MenuPrincipal::Botao senha;
    senha.ordem = 900;
    senha.legenda = QStringLiteral("Alterar Senha");
    senha.abrir = [&md] { TfrmTrocarSenha::ExibirForm(md, false); };
    MenuPrincipal::registrar(senha);

    MenuPrincipal::Botao troca;
    troca.ordem = 910;
    troca.legenda = QStringLiteral("Trocar Usuário");
    troca.usaBanco = false; // the change of user connects by itself
    troca.abrir = [] { Untfuncoes::LogOffSistema(); };
    MenuPrincipal::registrar(troca);

    Sessao::definirLogOff([&md, menu, touch] {
        Sessao::sair(md);
        const bool ok = acessar(md, touch, true);
        if (!*menu)
            return;
        if (ok)
            (*menu)->atualizarUsuario();
        else
            (*menu)->encerrar();
    });
}

} // namespace

QTranslator *carregarTraducoesQt(QCoreApplication &app, const QString &pasta)
{
    auto traducao = std::make_unique<QTranslator>(&app);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
        qWarning("Qt's Brazilian Portuguese texts not found in %s; they stay in English", qPrintable(pasta));
        return nullptr;
    }
    QCoreApplication::installTranslator(traducao.get());
    return traducao.release();
}

QTranslator *carregarTraducoesQt(QCoreApplication &app)
{
    return carregarTraducoesQt(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

int executar(QApplication &app)
{
    prepararAplicacao(app);
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->passo(QStringLiteral("Carregando configurações e conectando ao banco de dados..."), 10);

    auto md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    // However this ends (the paths below that return before the menu too), the module's detach
    // runs under the end's time limit.
    struct Fim
    {
        ~Fim() { Encerramento::iniciarFim(); }
    } fim;
    ligarModulo(*md);
    Encerramento::definirRegistroPrazos(MDLogs(*md).ArquivoLogGeral());
    splash->hide(); // the start-up shows its own boxes
    if (!md->Iniciar())
        return Encerramento::sinalRecebido() ? 0 : 1;
    Encerramento::definirRegistroPrazos(MDLogs(*md).ArquivoLogGeral()); // the terminal's own log, now that its folders are read
    Encerramento::instalar(); // over the handlers the database client set on its first attachment
    // The terminal's running marker, held while the program runs: the day closing of another PC
    // learns from it that this terminal is in use.
    Untfuncoes::ArquivoTrava emUso;
    if (!Untfuncoes::TravarJanela(MDIdentity(*md).iPDV_CODIGO, QStringLiteral("MENDRO"), emUso, MDIdentity(*md).sPathINI))
        MDLogs(*md).GravarLogTXT(QStringLiteral("O marcador de uso do PDV %1 já está aberto por outro programa.").arg(MDIdentity(*md).iPDV_CODIGO));
    splash->show();
    splash->passo(QStringLiteral("Preparando o menu principal..."), 70);
    MenuPrincipal::definirConexao({[m = md.get()] { return m->ConectarBD(); }, [m = md.get()] { m->DesconectarBD(); },
                                   [m = md.get()] { return MDDatabase(*m).conectado(); }});
    Ganchos &g = Ganchos::instancia();
    // A terminal with a fiscal printer does not sell without starting it.
    if (MDIdentity(*md).iECF > 0 && !chamarOuAvisar(g.iniciarECF, {true, QStringLiteral("A impressora fiscal")}, *md).value_or(false))
        return 0;
    // However the program ends from here (the menu left, a login given up, a signal), the fiscal
    // printer's port is closed and the module (with its database attachments) goes.
    struct Saida
    {
        TMDCore &md;
        ~Saida()
        {
            Encerramento::iniciarFim();
            Sessao::definirLogOff({});
            try {
                (void)chamarOuAvisar(Ganchos::instancia().fecharPortaECF, kFecharPortaECF, md);
            } catch (const std::exception &e) {
                // Leaving anyway: the fault goes to the log.
                MDLogs(md).GravarLogTXT(QStringLiteral("Erro ao fechar a porta do ECF: ") + QString::fromUtf8(e.what()));
            }
            MDConexao(md).DesconectarBD();
            PromptService::instalar(nullptr);
        }
    } saida{*md};
    // Pre-sales left open two days before the printer's day are cancelled on the printer.
    if (MDIdentity(*md).iECF > 0)
        TMDPreVenda::instancia().VerificarCancelarPreVendaDatasAnteriores();
    splash->passo(QStringLiteral("Pronto."), 100);
    splash.reset();
    MDConexao(*md).DesconectarBD();

    if (MDIdentity(*md).bPDV_TERMINALGARCOM || MDIdentity(*md).bPDV_TLGCARTAO) {
        if (g.terminalGarcom)
            Untfuncoes::ExecutarTela([&] { g.terminalGarcom(*md); });
        else
            Untfuncoes::MensagemSistema(QStringLiteral("AVISO"),
                                        QStringLiteral("O terminal de garçom não está disponível nesta versão."));
        return 0;
    }

    const bool touch = MDIdentity(*md).bPDV_TOUCHVDBALCAO;
    if (!acessar(*md, touch)) {
        Sessao::sair(*md);
        return 0;
    }
    QPointer<TfrmMenu> menu;
    registrarBotoesProprios(*md, &menu, touch);
    {
        TfrmMenu tela(*md, touch);
        menu = &tela;
        tela.setWindowState(Qt::WindowMaximized);
        tela.exec();
    }
    return 0;
}

int comunicador()
{
    // One synchronisation with the module the host created and connected.
    if (!ModuloExiste() || !MDDatabase->conectado()) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"),
                             QStringLiteral("Não foi possível estabelecer uma conexão com o banco de dados.\rVerifique:\r"
                                            "- se o IP do servidor está definido corretamente no arquivo MENDRO.INI;\r"
                                            "- se o caminho do banco de dados está correto no arquivo MENDRO.INI;\r"
                                            "- se tiver FireWall ativado, verifique se a porta de conexão TCP do Firebird está liberada."));
        return 1;
    }
    TMDCore &md = ModuloAtual();
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, MDIdentity(md).iLOJ_CODIGO, true);
    return e.situacao == Sincronismo::Envio::Enviado ? 0 : 1;
}

} // namespace Shell
