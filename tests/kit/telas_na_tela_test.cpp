// Every screen a person reaches from the main menu of the demo store fits the display the test runs
// on (1366x768 and 1024x768, the two runs of this program): each window inside the screen and no
// larger than it asks to be at least (a window manager keeps it that large), each of its buttons
// and texts whole inside it, no form scrolled sideways, and each with a title. The walk needs no
// list of screens: it opens every enabled button of every menu it meets, checks each modal window
// that comes up and closes it, so a screen added to a menu is checked by the same walk. The main
// menu's buttons come from the screen registry (MenuPrincipal): they are opened once with the cash
// register closed and, once the walk has opened it as a cashier does, again, so the sale screens
// show as they do in a store's day: the walk enters a table from the map and a tab card from its
// number, takes a delivery order for a customer's phone, types a product on the touch table and
// card, and presses every button of each sale screen and of the kiosk (whose customer orders a
// product of each group), so each window a sale opens on the way is checked as well. The same
// store's day is walked again on the keyboard screens (the main menu and the counter, table and
// card sales) and the touch delivery. On each window the walk also types "12,50", "12.50",
// "1.234,50" and "1,234" into every value field with key events and checks what each reads, and
// that no field takes a decimal mark outside the kit's value field.
#include "CamposValor.h"
#include "CodigosMenu.h"
#include "NaTela.h"
#include "support/Modal.h"

#include "core/Prompt.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"
#include "shell/Package.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

bool prepararLojaDemo(const QString &pasta, const QStringList &opcoes)
{
    const QString setup = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup"));
    QProcess p;
    p.start(setup, QStringList{pasta} + opcoes);
    return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A main-menu button that does not lead to a screen to check: the change of user logs off.
bool pular(const QPushButton *b)
{
    return b->text() == QStringLiteral("Trocar Usuário");
}

// The sale screens (and the touch card menu that leads to its sales), whose buttons the walk
// presses as it does a menu's, so the windows a sale opens on the way are checked as well.
bool telaDeVenda(const QWidget *w)
{
    static const QStringList nomes{QStringLiteral("frmTouchVdBalcao"), QStringLiteral("frmTouchVdMesa"),
                                   QStringLiteral("frmTouchVdCartao"), QStringLiteral("frmTouchMenuCartao"),
                                   QStringLiteral("frmTouchVdDelivery"), QStringLiteral("frmTouchVdManual"),
                                   QStringLiteral("frmVdBalcao"), QStringLiteral("frmVdMesa"), QStringLiteral("frmVdCartao"),
                                   QStringLiteral("frmVdDelivery"), QStringLiteral("frmVdManual"),
                                   QStringLiteral("frmAutoAtendimentoNovo"), QStringLiteral("frmAutoAtendimentoBalcao")};
    return nomes.contains(w->objectName());
}

// The buttons that end or leave what a sale screen shows (its payment, a cancel, a way back) are
// pressed after the others, so each of those is reached first.
bool pressionarPorUltimo(const QPushButton *b)
{
    const QString t = b->text().simplified().toUpper();
    return t.startsWith(QLatin1String("FINALIZAR")) || t.startsWith(QLatin1String("CANCELAR")) || t.startsWith(QLatin1String("VOLTAR"))
           || t.startsWith(QLatin1String("LIBERAR")); // releasing the held products leaves the table
}

// A touch table or card screen takes a product typed by its code before its buttons are pressed:
// those that act on the sale's items then open their windows.
bool lancaAntes(const QWidget *w)
{
    return w->objectName() == QLatin1String("frmTouchVdMesa") || w->objectName() == QLatin1String("frmTouchVdCartao");
}

// A button of a sale screen the walk leaves alone: one that leaves the screen (the closing does
// that), a key of a keypad or a paging arrow, the fiscal menu (checked on its own).
bool naoPressionar(const QPushButton *b)
{
    // the kiosk's ways of paying end its sale through the card client or the fiscal printer
    static const QStringList pagamentos{QStringLiteral("btnCartaoDebito"), QStringLiteral("btnCartaoCredito"),
                                        QStringLiteral("btnValeRefeicao"), QStringLiteral("btnDinheiro")};
    const QString t = b->text().simplified();
    return t.size() <= 2 || t.startsWith(QLatin1String("Sair")) || t.startsWith(QLatin1String("Fechar")) || t == QLatin1String("Limpar")
           || t == QLatin1String("Enter") || b->objectName() == QLatin1String("btnMenuFiscal") || pagamentos.contains(b->objectName());
}

// Walks the menus: each modal window that comes up is checked once; a menu then has its enabled
// buttons opened one after the other, and closes when none is left; any other window is closed
// as it comes (a question is answered with Esc). The main menu, done, leaves the program.
struct OpcoesPasseio
{
    // which menu buttons the walk opens (menu object, caption); all when not given
    std::function<bool(const QString &menu, const QString &botao)> abrir;
    bool caixaAberto = false;           // the terminal's cash register is open already (a walk after another)
    QString mesa = QStringLiteral("1"); // the table the walk enters
};

class Passeio : public QObject
{
public:
    explicit Passeio(OpcoesPasseio o = {}) : m_abrir(std::move(o.abrir)), m_mesa(o.mesa), m_caixa(o.caixaAberto ? Caixa::Aberto : Caixa::Fechado)
    {
        connect(&m_relogio, &QTimer::timeout, this, &Passeio::passo);
        m_relogio.start(15);
    }
    // The walk is over: it takes no other step.
    void parar() { m_relogio.stop(); }
    std::map<QString, QStringList> faltas; // "title (object)": what does not fit
    QStringList vistas;                    // every window checked
    QStringList abertos;                   // every menu button opened: "menu > caption"
    QStringList naoFecham;                 // windows that stayed up through every way of closing
    std::map<QString, bool> telaInteira;   // object name: whether the window took the whole display
    QStringList faltasCodigos;             // the menus' codes that are not typed as written
    QStringList menusVistos;               // the menus whose codes were typed
    static constexpr int kTentativas = 40;

private:
    QTimer m_relogio;
    std::function<bool(const QString &, const QString &)> m_abrir;
    QString m_mesa;
    bool m_saindo = false;
    // The walk opens this terminal's cash register when it first meets its opening, so the sale
    // screens and what they open are reached as a cashier reaches them.
    enum class Caixa { Fechado, Abrindo, Aberto } m_caixa;
    QStringList m_entradas; // the ways into a sale already taken
    bool m_lancando = false; // a product's code is being typed on a touch sale screen
    static constexpr int kEsperaAbertura = 2000; // ticks for the opening to read its terminal

    void abrirCaixa(QWidget *w)
    {
        const int vez = w->property("passeioAbertura").toInt();
        w->setProperty("passeioAbertura", vez + 1);
        auto *confirma = w->findChild<QPushButton *>(QStringLiteral("btConfirma"));
        if (vez == 0) {
            depois(w, [w] {
                if (auto *pdv = w->findChild<QLineEdit *>(QStringLiteral("cedPDV"))) {
                    pdv->setFocus();
                    tecla(w, Qt::Key_Return);
                }
            });
            return;
        }
        if (confirma && confirma->isEnabled()) {
            m_caixa = Caixa::Abrindo;
            depois(w, [w] {
                if (auto *operador = w->findChild<QComboBox *>(QStringLiteral("cbxOperador")))
                    operador->setCurrentIndex(operador->findText(QStringLiteral("Caixa")));
                if (auto *fundo = w->findChild<QLineEdit *>(QStringLiteral("ccyFundoInicial")))
                    fundo->setText(QStringLiteral("100,00"));
                tecla(w, Qt::Key_F5);
            });
            return;
        }
        if (vez > kEsperaAbertura) {
            ADD_FAILURE() << "the cash register's opening never let its terminal be confirmed";
            m_caixa = Caixa::Aberto; // the walk goes on with what it reaches
        }
    }

    // The ways into a sale, each taken once in the walk as a cashier takes them with the cash
    // register open: table 1 from the map (its opening confirmed, its area left as proposed),
    // card 1 from the card number entry, a delivery order for the demo customer's phone (on either
    // order screen), and the product code typed on a touch sale screen.
    bool entrar(QWidget *w)
    {
        const auto umaVez = [this](const QString &chave) {
            if (m_entradas.contains(chave))
                return false;
            m_entradas << chave;
            return true;
        };
        if (w->objectName() == QLatin1String("frmMapaMesa")) {
            auto *mesa = w->findChild<QLineEdit *>(QStringLiteral("edMesa"));
            if (!mesa || !umaVez(QStringLiteral("mesa")))
                return false;
            depois(w, [mesa = QPointer<QLineEdit>(mesa), numero = m_mesa] {
                if (!mesa)
                    return;
                mesa->setFocus();
                digitar(mesa, numero);
                tecla(mesa, Qt::Key_Return);
            });
            return true;
        }
        if (w->findChild<QLineEdit *>(QStringLiteral("edArea")) && umaVez(QStringLiteral("area"))) {
            depois(w, [w] { tecla(w, Qt::Key_Return); });
            return true;
        }
        if (w->objectName() == QLatin1String("frmTouchSelecionarCartao") && umaVez(QStringLiteral("cartao"))) {
            depois(w, [w] {
                if (auto *numero = w->findChild<QLineEdit *>(QStringLiteral("edtNumero")))
                    numero->setFocus();
                digitar(w, QStringLiteral("1"));
                tecla(w, Qt::Key_Return);
            });
            return true;
        }
        if (w->objectName() == QLatin1String("frmVdDelivery") && umaVez(QStringLiteral("fone"))) {
            depois(w, [w, tela = QPointer<QWidget>(w)] {
                if (auto *fone = w->findChild<QLineEdit *>(QStringLiteral("edFone")))
                    fone->setFocus();
                digitar(w, QStringLiteral("81999990000")); // the customer's data fill the screen
                tecla(w, Qt::Key_Return);
                if (tela)
                    reverificar(tela);
            });
            return true;
        }
        if (w->objectName() == QLatin1String("frmTouchConsCliFone") && umaVez(QStringLiteral("pedido"))) {
            depois(w, [w] {
                if (auto *fone = w->findChild<QLineEdit *>(QStringLiteral("edFone")))
                    fone->setFocus();
                digitar(w, QStringLiteral("81999990000")); // the demo store's delivery customer
                tecla(w, Qt::Key_Return);
            });
            return true;
        }
        if (m_lancando && w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))) {
            m_lancando = false;
            depois(w, [w] { tecla(w, Qt::Key_Return); });
            return true;
        }
        return false;
    }

    // The window is checked again at its next step: what it shows has changed.
    static void reverificar(QWidget *w)
    {
        w->setProperty("passeioVista", false);
        w->setProperty("passeioPronta", false);
    }

    // Questions the walk answers yes: whether to open the table it enters, whether to give up what
    // a window that will not close otherwise asks, and (a few times) the
    // kiosk's "Deseja mais alguma coisa?", which takes the customer back to the groups, so a
    // product of each group is ordered and the kiosk's choices for it (size, variant,
    // composition) open.
    bool sim(const QWidget *w)
    {
        const auto *texto = w->objectName() == QLatin1String("frmConfirmar") ? w->findChild<QLabel *>(QStringLiteral("lblMensagem")) : nullptr;
        if (!texto)
            return false;
        if (texto->text().contains(QStringLiteral("abertura de mesa")))
            return true;
        // a window that asks before it lets itself be closed (a mandatory choice given up) is
        // let go once Esc has been refused a few times
        if (const QWidget *dono = w->parentWidget() ? w->parentWidget()->window() : nullptr; dono && dono->property("passeioFechar").toInt() >= 4)
            return true;
        if (texto->text().contains(QStringLiteral("Deseja mais alguma coisa?")) && m_maisAlgumaCoisa > 0) {
            --m_maisAlgumaCoisa;
            return true;
        }
        return false;
    }
    int m_maisAlgumaCoisa = 8;

    // A sale screen's buttons are pressed one after the other, each once in the walk, as a menu's
    // are; a touch table or card screen first takes product 1 by its code.
    bool venderNaTela(QWidget *w)
    {
        if (!telaDeVenda(w))
            return false;
        if (lancaAntes(w) && !w->property("passeioLancou").toBool()) {
            w->setProperty("passeioLancou", true);
            m_lancando = true;
            depois(w, [w, tela = QPointer<QWidget>(w)] {
                tecla(w, Qt::Key_1);
                if (tela)
                    reverificar(tela);
            });
            return true;
        }
        QList<QPushButton *> botoes = w->findChildren<QPushButton *>();
        std::stable_partition(botoes.begin(), botoes.end(), [](const QPushButton *b) { return !pressionarPorUltimo(b); });
        for (QPushButton *b : botoes) {
            if (!b->isVisibleTo(w) || !b->isEnabled() || b->window() != w || naoPressionar(b))
                continue;
            const QString chave = QStringLiteral("%1 > %2").arg(w->objectName(), b->text().simplified());
            if (abertos.contains(chave))
                continue;
            abertos << chave;
            if (qEnvironmentVariableIsSet("MENDRO_PASSEIO"))
                std::fprintf(stderr, "passeio: %s\n", qPrintable(chave));
            depois(b, [tela = QPointer<QWidget>(w), b] {
                tela->setProperty("passeioOcupada", true);
                b->click();
                if (tela) {
                    tela->setProperty("passeioOcupada", false);
                    reverificar(tela); // in the state the button left it (a panel shown, a mode on)
                }
            });
            return true;
        }
        return false;
    }

    void passo()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (m_pendente || !w || !w->isVisible())
            return;
        if (!w->property("passeioVista").toBool()) {
            // let it lay itself out and take its place first
            if (!w->property("passeioPronta").toBool()) {
                w->setProperty("passeioPronta", true);
                return;
            }
            w->setProperty("passeioVista", true);
            const QString nome = QStringLiteral("%1 (%2)").arg(tituloDe(w), w->objectName());
            vistas << nome;
            telaInteira[w->objectName()] = bool(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
            if (qEnvironmentVariableIsSet("MENDRO_PASSEIO"))
                std::fprintf(stderr, "passeio: janela %s\n", qPrintable(nome));
            for (const QString &f : faltasDe(w) + faltasCamposValor(w))
                if (!faltas[nome].contains(f))
                    faltas[nome] << f;
            if (faltas[nome].isEmpty())
                faltas.erase(nome);
            faltasCodigos << verificarCodigosMenu(w, menusVistos);
            // MENDRO_CAPTURAS=<folder>: a picture of each window, for a look by eye
            if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty() && !w->objectName().isEmpty())
                w->grab().save(QDir(pasta).filePath(w->objectName() + QStringLiteral(".png")));
        }
        // a window whose button is being opened waits for what the button opens
        if (w->property("passeioOcupada").toBool())
            return;
        // A login is typed once; refused, it is closed as any other window.
        if ((w->objectName() == QLatin1String("frmTouchLogin") || w->objectName() == QLatin1String("frmLogin"))
            && !w->property("passeioLogin").toBool()) {
            {
                w->setProperty("passeioLogin", true);
                // the opening of the cash register hands the terminal to its operator
                const bool operador = m_caixa == Caixa::Abrindo;
                if (operador)
                    m_caixa = Caixa::Aberto;
                depois(w, [w, operador] {
                    digitar(w, operador ? QStringLiteral("caixa") : QStringLiteral("gerente"));
                    tecla(w, Qt::Key_Return);
                    digitar(w, operador ? QStringLiteral("1111") : QStringLiteral("1234"));
                    tecla(w, Qt::Key_Return);
                });
            }
            return;
        }
        if (w->objectName() == QLatin1String("frmAberturaCaixa") && m_caixa == Caixa::Fechado) {
            abrirCaixa(w);
            return;
        }
        // the opening's question and its notice are answered yes
        if (m_caixa == Caixa::Abrindo && (w->objectName() == QLatin1String("frmConfirmar") || w->objectName() == QLatin1String("frmMensagem"))) {
            depois(w, [w] { tecla(w, Qt::Key_Return); });
            return;
        }
        if (m_caixa == Caixa::Aberto && entrar(w))
            return;
        if (sim(w)) {
            // "Sim" itself: a question that focuses "Não" (a cancellation's) answers no to Enter.
            depois(w, [w] {
                if (auto *b = w->findChild<QPushButton *>(QStringLiteral("btnSim")))
                    b->click();
                else
                    tecla(w, Qt::Key_Return);
            });
            return;
        }
        if (m_caixa == Caixa::Aberto && venderNaTela(w))
            return;
        if (auto *menu = qobject_cast<TMenuPadrao *>(w)) {
            // Each button is opened once, whichever menu instance shows it; the main menu's once
            // more with the cash register open, when its sale screens open for real.
            const bool principal = w->objectName() == QLatin1String("frmMenu");
            for (MendroBtnMenu *b : menu->botoes()) {
                if (!b->isVisibleTo(menu) || !b->isEnabled() || pular(b) || (m_abrir && !m_abrir(menu->objectName(), b->text())))
                    continue;
                const QString chave = QStringLiteral("%1%2 > %3")
                                          .arg(principal && m_caixa == Caixa::Aberto ? QStringLiteral("[caixa aberto] ") : QString(),
                                               menu->objectName(), b->text());
                if (abertos.contains(chave))
                    continue;
                abertos << chave;
                if (qEnvironmentVariableIsSet("MENDRO_PASSEIO"))
                    std::fprintf(stderr, "passeio: %s\n", qPrintable(chave));
                // the click may wait for the database before its screen shows; meanwhile the
                // menu takes no other click
                depois(b, [menu = QPointer<TMenuPadrao>(menu), b] {
                    menu->setProperty("passeioOcupada", true);
                    b->click();
                    if (menu)
                        menu->setProperty("passeioOcupada", false);
                });
                return;
            }
            if (principal && m_caixa == Caixa::Fechado)
                ADD_FAILURE() << "the walk left the main menu without opening the cash register";
            if (principal)
                m_saindo = true;
            depois(menu, [menu] { tecla(menu, Qt::Key_Escape); });
            return;
        }
        // Leaving: the question whether to leave is answered yes.
        if (m_saindo && w->objectName() == QLatin1String("frmConfirmar")) {
            depois(w, [w] { tecla(w, Qt::Key_Return); });
            return;
        }
        const int vezes = w->property("passeioFechar").toInt();
        w->setProperty("passeioFechar", vezes + 1);
        if (vezes == kTentativas) {
            // A window that will not close is a fault by its name; hidden, a dialog's own loop
            // ends and the walk goes on.
            const QString nome = QStringLiteral("%1 (%2)").arg(tituloDe(w), w->objectName());
            naoFecham << nome;
            w->hide();
            return;
        }
        if (vezes > kTentativas) {
            // not even that ends it: the walk cannot go on, and says why rather than wait for ever
            ADD_FAILURE() << "window does not close: " << naoFecham.join(QStringLiteral("; ")).toStdString();
            std::fflush(stdout);
            std::_Exit(1);
        }
        // Esc, then closing the window as its title bar's close does (a kiosk asks its login
        // there), then rejecting it
        depois(w, [w, vezes] {
            if (vezes % 3 == 0)
                tecla(w, Qt::Key_Escape);
            else if (vezes % 3 == 1)
                w->close();
            else if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->hide();
        });
    }

    // The step runs after this tick: a key or a click may open a window with an event loop of its
    // own, inside which this timer must go on ticking. Once per tick at most.
    void depois(QWidget *alvo, std::function<void()> acao)
    {
        m_pendente = true;
        QTimer::singleShot(0, this, [this, vivo = QPointer<QWidget>(alvo), acao = std::move(acao)] {
            m_pendente = false;
            if (vivo)
                acao();
        });
    }
    bool m_pendente = false;
};

// Runs the program on the demo store in `pasta` with those options set (re-running the set-up
// changes only what the options ask), walked by `passeio`; then fails the test for every window
// that did not close or did not fit the display.
void passear(Passeio &passeio, const QString &pasta, const QStringList &opcoes)
{
    ASSERT_TRUE(prepararLojaDemo(pasta, opcoes));
    qputenv("MENDRO_DADOS", pasta.toUtf8());
    EXPECT_EQ(Shell::executar(*qApp), 0);
    passeio.parar();
    PromptService::instalar(nullptr);
    qunsetenv("MENDRO_DADOS");

    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    for (const QString &janela : passeio.naoFecham)
        ADD_FAILURE() << janela.toStdString() << ": does not close with Esc, nor when rejected or closed";
    for (const auto &[janela, f] : passeio.faltas)
        ADD_FAILURE() << tela.width() << "x" << tela.height() << " " << janela.toStdString() << ": "
                      << f.join(QStringLiteral("; ")).toStdString();
    if (!qEnvironmentVariable("MENDRO_PASSEIO").isEmpty())
        std::printf("%s\n", qPrintable(passeio.vistas.join(QLatin1Char('\n'))));
}

// The sale screens take the whole display, whatever their own layout's size.
void verificarTelaInteira(const Passeio &passeio, std::initializer_list<const char *> objetos)
{
    for (const char *objeto : objetos) {
        const auto i = passeio.telaInteira.find(QString::fromLatin1(objeto));
        if (i == passeio.telaInteira.end()) {
            ADD_FAILURE() << objeto << " not reached";
            continue;
        }
        EXPECT_TRUE(i->second) << objeto << " does not take the whole display";
    }
}

} // namespace

TEST(TelasNaTela, EveryScreenOfTheMenusFitsTheDisplay)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir dados;
    Passeio passeio;
    // every optional button of the menus on: registered discounts, paper invoices, the kiosk, the
    // fiscal menu
    ASSERT_NO_FATAL_FAILURE(passear(passeio, dados.path(), {QStringLiteral("--descontos"), QStringLiteral("--venda-manual"),
                                                             QStringLiteral("--quiosque"), QStringLiteral("--versao-paf"), QStringLiteral("2.1")}));
    // Each screen shows the title it is given, and is reached; a screen the demo day does not open
    // is checked when it shows.
    struct Titulo
    {
        const char *objeto;
        const char *titulo;
        bool alcancada;
    };
    const Titulo titulos[] = {
        {"frmMenuConfiguracao", "CONFIGURAÇÕES / CADASTROS", true},
        {"frmMenuComunicacao", "COMUNICAÇÃO", true},
        {"frmMenuCliente", "CLIENTES", true},
        {"frmMenuDotz", "DOTZ", true},
        {"frmConfigProdutoGrupoTouch", "Configuração de Produto por Grupo Venda Orientada", true},
        {"frmCadProdutoInativoTPV", "Cadastro de Produtos Indisponíveis  por Tipo de Venda", false},
        {"frmConsMovProdutoHora", "Movimentação de Produtos de Venda Por Hora", true},
        {"frmConfigPromocaoItem", "Configuração de valor de item de promoção por produto", true},
        {"frmCadProduto", "Cadastro de Produto", true},
        {"frmVisualCaixaParcial", "Visualização de Caixa Parcial", true},
        {"frmTouchVdBalcao", "Movimentação de Balcão", true},
        {"frmMapaMesa", "Mapa de Mesas", true},
        {"frmTouchVdMesa", "Movimentação de Mesa", true},
        {"frmTouchVdCartao", "Movimentação de Cartão", true},
        {"frmBkpManual", "Backup Manual", true},
        {"frmQurmComu", "COMUNICAÇÃO PROGRAMA DE FIDELIDADE ZUNT", true},
        {"frmMenuConfigProduto", "CONFIGURAÇÃO DE PRODUTOS", true},
        {"frmConsMndrCFG", "CONFIGURAÇÕES MENDRO.CFG", true},
        {"frmConsCTAClienteConvenioDetalhado", "CONSULTA CONTA CLIENTE - CONVÊNIO DETALHADO", true},
        {"frmConsCTAClientePorConvenioPeriodo", "CONSULTA CONVÊNIO POR PERÍODO", true},
        {"frmMenuRelatorio", "CONSULTAS / RELATÓRIOS", true},
        {"frmConsCTAClienteConvenioPorCliente", "CONTA CLIENTE - CLIENTE POR CONVENIO", true},
        {"frmCadCartao", "Cadastro de Cartão", true},
        {"frmCadCatraca", "Cadastro de Catracas", true},
        {"frmCadCidade", "Cadastro de Cidades", true},
        {"frmCadClienteRetaguarda", "Cadastro de Clientes", true},
        {"frmCadDisplay", "Cadastro de Display para Cliente", true},
        {"frmCadFornecedor", "Cadastro de Fornecedor", true},
        {"frmCadLogradouro", "Cadastro de Logradouro", true},
        {"frmCadLoja", "Cadastro de Loja", true},
        {"frmCadMesa", "Cadastro de Mesa", true},
        {"frmCadNaturezaOP", "Cadastro de Natureza da Operação/Prestação", true},
        {"frmcadObservacao", "Cadastro de Observação", true},
        {"frmCadPager", "Cadastro de Pager", true},
        {"frmCadPortaria", "Cadastro de Portaria", true},
        {"frmCadSetorVenda", "Cadastro de Setor de Venda", true},
        {"frmCadTaxaEntrega", "Cadastro de Taxa de Entrega", true},
        {"frmCadTempo", "Cadastro de Tempo", true},
        {"frmCadTempoDelivery", "Cadastro de Tempo da Venda Delivery", true},
        {"frmCadTipoLogradouro", "Cadastro de Tipo de Logradouro", true},
        {"frmCadTipoVenda", "Cadastro de Tipo de Venda", true},
        {"frmConfigDeptoImpr", "Configuração de Departamento de Impressão", true},
        {"frmConfigPdvImpr", "Configuração de Impressora Por PDV", true},
        {"frmConfigObsProduto", "Configuração de Observações por Produto", true},
        {"frmConfigPagerProtocolo", "Configuração de Protocolo de Pager", true},
        {"frmConfigRelImpr", "Configuração de Relatório", true},
        {"frmConsTxEntregaDetalhado", "Consulta Taxa de Entrega - por Período Detalhado", true},
        {"frmConsTxEntregaTxResumido", "Consulta Taxa de Entrega - por Tx de Entrega Resumido", true},
        {"frmConsCancelamentoDelivery", "Consulta de Cancelamento de Delivery", true},
        {"frmConsNFe", "Consulta de Dados da NF-e", true},
        {"frmConsNotaFiscal", "Consulta de Nota Fiscal", true},
        {"frmConsProdutoInativoTPV", "Consulta de Produtos Indisponíveis por Tipo de Venda", true},
        {"frmConversaoMoeda", "Conversão de Moeda", true},
        {"frmConsTxEntregaResumido", "Cosulta Taxa de Entrega - Resumido", true},
        {"frmMenuNFeEstoque", "EMISSÃO NF-E PARA CONTROLE DE ESTOQUE", true},
        {"frmMenuExportarArquivo", "EXPORTAR ARQUIVO", true},
        {"frmExportarArquivo", "Exportar Arquivo", true},
        {"frmExportarDados", "Exportar Dados", true},
        {"frmMenuImpressoraRelatorio", "IMPRESSORA / RELATÓRIO", true},
        {"frmMenuMesaCartao", "MESA / CARTÃO", true},
        {"frmMenuNotaFiscal", "NOTA FISCAL", true},
        {"frmMenuObservacao", "OBSERVAÇÕES", true},
        {"frmPriorizarProduto", "Priorização de Produto para Exibição", true},
        {"frmCadRegiao", "Região para Taxa de Entrega", true},
        {"frmMenuTouchPDA", "VENDA ORIENTADA", true},
        {"frmGerarRegistroCAT52", "Arquivo Portaria CAT-52", true},
        {"frmAutoAtendimentoBalcao", "Auto Atendimento Balcão", true},
        {"frmMenuConfigValor", "CONFIGURAÇÃO DE VALOR", true},
        {"frmCadaAdmiCart", "Cadastro de Administradora", true},
        {"frmCadCargo", "Cadastro de Cargo", true},
        {"frmCadConvenio", "Cadastro de Convênio", true},
        {"frmCadDeptoImpressao", "Cadastro de Departamento de Impressão", true},
        {"frmCadDesconto", "Cadastro de Desconto", true},
        {"frmCadFuncionario", "Cadastro de Funcionário", true},
        {"frmCadGrupoProduto", "Cadastro de Grupo de Produto", true},
        {"frmCadGrupoProdutoTouch", "Cadastro de Grupo de Produto Venda Orientada", true},
        {"frmCadImpressora", "Cadastro de Impressoras", true},
        {"frmCadIntervaloCartao", "Cadastro de Intervalo de Cartões Válidos", true},
        {"frmCadMoeda", "Cadastro de Moeda Estrangeira", true},
        {"frmCadPainelSenha", "Cadastro de Painel de Senha", true},
        {"frmCadPerfil", "Cadastro de Perfil", true},
        {"frmCadTiposFinalizadores", "Cadastro de Tipos de Finalizadores", true},
        {"frmCadTiposFinalizadoresSugestaoECF", "Cadastro de Tipos de Finalizadores Sugestão ECF", true},
        {"frmCaixaPorAbertura", "Caixa por Abertura", true},
        {"frmTouchConcluirProducao", "Chamar senha", true},
        {"frmConfigGeral", "Configuração Geral do Sistema", true},
        {"frmConfigAliquotaGeral", "Configuração de Alíquota", true},
        {"frmConfigFinalizador", "Configuração de Finalizador com ECF", true},
        {"frmConfigTipoFinalizador", "Configuração de Finalizadores", true},
        {"frmConfigGrupoProdutoVenda", "Configuração de Grupo de Produto de Venda", true},
        {"frmConfigTipoVendaPDV", "Configuração de PDV por Tipo de Venda", true},
        {"frmConfigProdutoVenda", "Configuração de Produto", true},
        {"frmConfigProdutoTouch", "Configuração de Produto Venda Orientada", true},
        {"frmConfigTRPPDV", "Configuração de TRP por PDV", true},
        {"frmConfigTRPProduto", "Configuração de TRP por Produto", true},
        {"frmConfigProdutoValor", "Configuração de Valor de Produto", true},
        {"frmConfigVendaOrientada", "Configuração de Venda Orientada", true},
        {"frmConsClienteRetaguarda", "Consulta Cadastro de Clientes", true},
        {"frmConsCadObservacao", "Consulta Cadastro de Observação", true},
        {"frmConsProdutoRetaguarda", "Consulta Cadastro de Produtos", true},
        {"frmConsCTAClienteConsolidada", "Consulta Conta Cliente Consolidada", true},
        {"frmConsCTAClientePorPeriodo", "Consulta Conta Cliente POR PERÍODO", true},
        {"frmConsStatusPedido", "Consulta Geral de Pedidos", true},
        {"frmConsCartoes", "Consulta de Cartões", true},
        {"frmConsDadosRedZ", "Consulta de Dados da Redução Z", true},
        {"frmConsDescPreCad", "Consulta de Desconto", true},
        {"frmConsDesconto", "Consulta de Desconto", true},
        {"frmConsDoacoes", "Consulta de Doações", true},
        {"frmConsFatEntregador", "Consulta de Faturamento por Entregador", true},
        {"frmConsGorjeta", "Consulta de Gorjeta", true},
        {"frmConsMapaVenda", "Consulta de Mapa de Venda", true},
        {"frmConsMovContraVale", "Consulta de Movimentação de Contra-Vale", true},
        {"frmConsFatGarcomDetalhado", "Consulta de movimentação de garcom detalhado", true},
        {"frmConsFatGarcomProduto", "Consulta de movimentação de garçom - por garçom e produto", true},
        {"frmMenuDesconto", "DESCONTO", true},
        {"frmMenuRelaDesc", "DESCONTO", true},
        {"frmTaImpR60D", "Descarregar R60D - Totalizadores Diario", true},
        {"frmTaImpR60MA", "Descarregar R60M/A - Totalizadores Fiscais", true},
        {"frmExclusaoMovimento", "Exclusão Movimento", true},
        {"frmExportarArquivoTabrano", "Exportar Dados", true},
        {"frmExportarBalanca", "Exportar para Balança", true},
        {"frmExportarItensVDMesa", "Exportação de itens da venda mesa", true},
        {"frmMenuConsultaFaturamento", "FATURAMENTO", true},
        {"frmMenuFinalizadores", "FINALIZADORES", true},
        {"frmFatVendaManual", "Faturamento NF. Manual", true},
        {"frmFatOperData", "Faturamento Por Operador de Caixa Por Data", true},
        {"frmFatOperador", "Faturamento Por Operador de Caixa Resumido", true},
        {"frmFatPdvData", "Faturamento Por PDV Por Data", true},
        {"frmFatPdv", "Faturamento Por Pdv Resumido", true},
        {"frmFatVendaBalcao", "Faturamento Venda Balcão", true},
        {"frmFatVendaCartao", "Faturamento Venda Cartão", true},
        {"frmFatVendaDelivery", "Faturamento Venda Delivery", true},
        {"frmFatVendaMesa", "Faturamento Venda Mesa", true},
        {"frmFatData", "Faturamento por Data", true},
        {"frmFlashVendas", "Flash de Vendas", true},
        {"frmArqLivroFiscalPAF", "Gerar Arquivo Magnético - Ato Cotepe 35-2005", true},
        {"frmGerarArqMagSintegra", "Gerar Arquivo Magnético - Sintegra", true},
        {"frmGerarArqMagHechaukaLivroVendas", "Gerar Arquivo Magnético - Vendas Paraguai", true},
        {"frmGerarArqCtaCliente", "Gerar Arquivo de Movimento Conta Cliente", true},
        {"frmGerarArqDotz", "Gerar Arquivo de Movimento Fidelidade - DOTZ", true},
        {"frmGeraArquInte", "Gerar Arquivos de Integração", true},
        {"frmHistoricoCliente", "Histórico de Cliente", true},
        // on the communication menu of a store that works with a delivery area, which the demo
        // store does not: its screen is checked on its own (telas_venda_na_tela_test)
        {"frmImportacaoTradeDelivery", "Importação de Trade de Delivery", false},
        {"frmMenuRelatorioProdutoOperador", "MOV. PRODUTOS POR OPERADOR", true},
        {"frmMenuRelatorioGarcom", "MOVIMENTAÇÃO DE GARÇOM", true},
        {"frmMenuRelatorioProduto", "MOVIMENTAÇÃO DE PRODUTOS", true},
        {"frmVdManual", "Movimentação de Balcão", true},
        {"frmVdDelivery", "Movimentação de Delivery", true},
        {"frmConsMovProduto", "Movimentação de Produtos de Venda", true},
        {"frmConsMovProdOperador", "Movimentação de Produtos de Venda por Operador - Resumido", true},
        {"frmConsMovProdOperadorData", "Movimentação de Produtos de Venda por Operador - por Data", true},
        {"frmMovPorECF", "Movimento Por ECF", true},
        {"frmModulosFiscais", "MÓDULO FISCAL", true},
        {"frmMenuOperacional", "OPERACIONAL", true},
        {"frmMenuRelatorioPortaria", "PORTARIA", true},
        {"frmPagtoCliente", "Pagamento de Cliente", true},
        {"frmPagtoConvenio", "Pagamento de Convênio", true},
        {"frmMensagemReducaoZ", "Redução Z", true},
        {"frmRegrasDesconto", "Regras de Desconto", true},
        {"frmReimpressaoReducao", "Reimpressão de Redução de Caixa", true},
        {"frmRelDesempenho", "Relatório de Desempenho", true},
        {"frmFatGiroMesa", "Relatório de Giro de Mesa", true},
        {"frmRelMesasAberta", "Relatório de Mesas/Cartões", true},
        {"frmRelDotz", "Relatório de pontuação de emissão - Dotz", true},
        {"frmMenuRelatorioTxEntrega", "TAXA DE ENTREGA", true},
        {"frmMenuRelatorioTxServicoMesa", "TAXA DE SERVIÇO", true},
        {"frmCadTRP", "TRP - Terminal de Requisição de Produto", true},
        {"frmTouchMenuCartao", "Touch Menu Cartão", true},
        {"frmMenuConsCartao", "VENDA CARTÃO", true},
        {"frmMenuConsDelivery", "VENDA DELIVERY", true},
        {"frmMenuVdDelivery", "VENDA DELIVERY", true},
    };
    for (const Titulo &t : titulos) {
        const QString sufixo = QStringLiteral("(%1)").arg(QString::fromLatin1(t.objeto));
        const QString esperado = QStringLiteral("%1 %2").arg(QString::fromUtf8(t.titulo), sufixo);
        QStringList comoVista;
        for (const QString &v : passeio.vistas)
            if (v.endsWith(sufixo))
                comoVista << v;
        if (t.alcancada) {
            EXPECT_FALSE(comoVista.isEmpty()) << t.objeto << " not reached; seen: " << passeio.vistas.join(QStringLiteral("; ")).toStdString();
        }
        for (const QString &v : comoVista)
            EXPECT_EQ(v, esperado) << t.objeto;
    }
    verificarTelaInteira(passeio, {"frmTouchVdBalcao", "frmVdManual", "frmMenuVdDelivery", "frmTouchVdMesa", "frmTouchVdCartao",
                                   "frmVdDelivery", "frmMenu", "frmAutoAtendimentoNovo"});

    // Then the twins, on the same store's day: the main menu and the counter, table and card
    // sales on the keyboard screens, the delivery on the touch ones, with the windows they open;
    // only the sale side of the menus (the back office is the one walked above).
    Passeio teclado({.abrir =
                         [](const QString &menu, const QString &botao) {
                             if (menu == QLatin1String("frmMenu"))
                                 return botao.startsWith(QLatin1String("Venda")) || botao == QLatin1String("Fechar Pedido");
                             return menu != QLatin1String("frmMenuOperacional");
                         },
                     .caixaAberto = true,
                     .mesa = QStringLiteral("2")}); // table 1 waits for its closing since the first walk
    ASSERT_NO_FATAL_FAILURE(passear(teclado, dados.path(), {QStringLiteral("--teclado"), QStringLiteral("--mesa-teclado"),
                                                            QStringLiteral("--cartao-teclado"), QStringLiteral("--delivery-touch")}));
    verificarTelaInteira(teclado, {"frmMenu", "frmVdBalcao", "frmVdMesa", "frmVdCartao", "frmTouchVdDelivery"});

    // Every menu met on either walk took its codes as written, and every menu of the codes' table
    // was met.
    for (const QString &f : passeio.faltasCodigos + teclado.faltasCodigos)
        ADD_FAILURE() << f.toStdString();
    for (const QString &m : menusNaoVistos(passeio.menusVistos + teclado.menusVistos, menusForaDoPasseio()))
        ADD_FAILURE() << m.toStdString() << ": a menu of the codes' table the walk did not reach";
}
