// The program from start to end on the demo store (a touch counter terminal): login, main menu,
// leaving with confirmation.
#include "support/Arquivos.h"
#include "support/Modal.h"

#include "core/Currency.h"
#include "core/Prompt.h"
#include "core/db/FbClient.h"
#include "core/TMDIdentity.h"
#include "core/journal/TMDJournal.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "customers/ConvenioCorporativo.h"
#include "support/ServidorFTPTeste.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "core/ParteAtual.h"
#include "reports/Tabela.h"
#include "sale/model/TMD.h"
#include "reports/staff/Equipe.h"
#include "sale/delivery/PedidosDelivery.h"
#include "support/ServidorEmailTeste.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/counter/TmdBalcao.h"
#include "kit/TCadPadrao.h"
#include "shell/Package.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "fiscal/taxfiles/ui/TfrmLanctoDadosRZ.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QTreeWidget>
#include <QListWidget>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTranslator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

bool prepararDemo(const QString &pasta)
{
    const QString setup = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup"));
    QProcess p;
    p.start(setup, {pasta});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The demo store in a data folder of its own for one run of the program; the environment and the
// prompter are put back when it goes.
struct DadosDemo
{
    QTemporaryDir pasta;
    bool pronto = prepararDemo(pasta.path());
    DadosDemo()
    {
        if (pronto)
            qputenv("MENDRO_DADOS", pasta.path().toUtf8());
    }
    ~DadosDemo()
    {
        PromptService::instalar(nullptr);
        qunsetenv("MENDRO_DADOS");
    }
};

// Types the user and the password on a login; the caller presses Enter once it awaits what follows.
void preencherLogin(QWidget *login, const QString &usuario, const QString &senha)
{
    digitar(login, usuario);
    tecla(login, Qt::Key_Return);
    digitar(login, senha);
}

// The captions of the main menu's buttons as they show.
QStringList legendasDoMenu(QWidget *menu)
{
    QStringList out;
    for (auto *b : menu->findChildren<MendroBtnMenu *>())
        if (b->isVisibleTo(menu))
            out << b->text();
    return out;
}

// Leaves the main menu with F7, confirming.
void sairDoMenu(QWidget *menu)
{
    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
    tecla(menu, Qt::Key_F7);
}

} // namespace

TEST(Programa, DemoManagerLogsInSeesTheMenuAndLeavesAfterConfirming)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir dados;
    ASSERT_TRUE(prepararDemo(dados.path()));
    qputenv("MENDRO_DADOS", dados.path().toUtf8());

    QStringList mensagens, botoes, contexto;
    QString bemVindo;
    bool confirmou = false;
    // First a wrong password (refused with a message), then the right one.
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        if (auto *campo = login->findChild<QLineEdit *>()) {
            const std::unique_ptr<QMenu> menu(campo->createStandardContextMenu());
            for (const QAction *a : menu->actions())
                if (!a->isSeparator())
                    contexto << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        digitar(login, QStringLiteral("gerente"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("9999"));
        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *msg) {
            mensagens << msg->findChild<QLabel *>(QStringLiteral("lblMensagem"))->text();
            tecla(msg, Qt::Key_Return);
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *l2) {
                digitar(l2, QStringLiteral("1234"));
                aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
                    for (auto *b : menu->findChildren<MendroBtnMenu *>())
                        botoes << b->hint() + QStringLiteral(" ") + b->text();
                    bemVindo = menu->findChild<QLabel *>(QStringLiteral("lblBemVindo"))->text();
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *conf) {
                        confirmou = true;
                        tecla(conf, Qt::Key_Return);
                    });
                    tecla(menu, Qt::Key_Escape);
                });
                tecla(l2, Qt::Key_Return);
            });
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Usuário ou senha inválidos.")});
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("01 Venda Balcão"), QStringLiteral("02 Venda Mesa"), QStringLiteral("03 Venda Cartão"),
                                   QStringLiteral("04 Fechar Pedido"), QStringLiteral("05 Venda Delivery"), QStringLiteral("06 Operacional"),
                                   QStringLiteral("07 Suprimento"), QStringLiteral("08 Sangria"), QStringLiteral("09 Tela de Produção"),
                                   QStringLiteral("10 Configurações e Cadastros"), QStringLiteral("11 Pagamento de Cliente"),
                                   QStringLiteral("12 Consulta / Relatório"), QStringLiteral("13 Comunicação"), QStringLiteral("14 Nota Fiscal"),
                                   QStringLiteral("15 Clientes"), QStringLiteral("16 Módulos Fiscais"), QStringLiteral("17 Alterar Senha"),
                                   QStringLiteral("18 Trocar Usuário"), QStringLiteral("19 Chamar senha")}));
    EXPECT_EQ(bemVindo, QStringLiteral("Bem-vindo(a), Gerente."));
    EXPECT_TRUE(confirmou);
    // Qt's own texts, as the text fields' context menu, are in Portuguese.
    for (const char *texto : {"Copiar", "Colar", "Selecionar tudo"})
        EXPECT_TRUE(contexto.contains(QString::fromUtf8(texto))) << texto << ": " << contexto.join('|').toStdString();
    PromptService::instalar(nullptr);
    qunsetenv("MENDRO_DADOS");
}

TEST(Programa, QtTextsMissingLeaveEnglishWithoutStopping)
{
    const auto colar = [] { return QCoreApplication::translate("QLineEdit", "&Paste").remove(QLatin1Char('&')); };
    QTemporaryDir vazia;
    const QString antes = colar();
    EXPECT_EQ(Shell::carregarTraducoesQt(*qApp, vazia.path()), nullptr);
    EXPECT_EQ(colar(), antes);
    const std::unique_ptr<QTranslator> traducao(Shell::carregarTraducoesQt(*qApp));
    ASSERT_NE(traducao, nullptr);
    EXPECT_EQ(colar(), QStringLiteral("Colar"));
}

TEST(Programa, ChangeOfUserFromTheMenu)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DadosDemo demo;
    ASSERT_TRUE(demo.pronto);

    QString antes, depois;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            antes = menu->findChild<QLabel *>(QStringLiteral("lblBemVindo"))->text();
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *l2) {
                preencherLogin(l2, QStringLiteral("CAIXA"), QStringLiteral("1111"));
                aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *m2) {
                    depois = m2->findChild<QLabel *>(QStringLiteral("lblBemVindo"))->text();
                    sairDoMenu(m2);
                });
                tecla(l2, Qt::Key_Return);
            });
            // "Trocar Usuário", by its number among the buttons this terminal shows.
            const auto botoes = MenuPrincipal::botoesVisiveis();
            int numero = 0;
            for (size_t i = 0; i < botoes.size(); ++i)
                if (botoes[i].legenda == QStringLiteral("Trocar Usuário"))
                    numero = int(i) + 1;
            ASSERT_GT(numero, 0);
            digitar(menu, QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')));
            tecla(menu, Qt::Key_Return);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(antes, QStringLiteral("Bem-vindo(a), Gerente."));
    EXPECT_EQ(depois, QStringLiteral("Bem-vindo(a), Caixa."));
}

// Esc on the login of a change of user does not end the program behind the operator's back (the
// cash register may be open): the login stays, the password typed so far is dropped, and the next
// user goes on to the menu. At the start Esc still gives up, as "Sair" does.
TEST(Programa, EscOnTheChangeOfUserLoginKeepsTheLoginOpen)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DadosDemo demo;
    ASSERT_TRUE(demo.pronto);

    bool ficouAberto = false;
    QString senhaAposEsc = QStringLiteral("(não lida)"), depois;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *l2) {
                preencherLogin(l2, QStringLiteral("CAIXA"), QStringLiteral("11"));
                tecla(l2, Qt::Key_Escape);
                QCoreApplication::processEvents();
                ficouAberto = l2->isVisible() && QApplication::activeModalWidget() == l2;
                if (!ficouAberto)
                    return;
                auto *usuario = l2->findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
                auto *senha = l2->findChild<QLineEdit *>(QStringLiteral("edtSenha"));
                senhaAposEsc = senha->text();
                usuario->setText(QStringLiteral("CAIXA"));
                senha->setFocus();
                digitar(l2, QStringLiteral("1111"));
                aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *m2) {
                    depois = m2->findChild<QLabel *>(QStringLiteral("lblBemVindo"))->text();
                    sairDoMenu(m2);
                });
                tecla(l2, Qt::Key_Return);
            });
            for (MendroBtnMenu *b : menu->findChildren<MendroBtnMenu *>())
                if (b->text() == QStringLiteral("Trocar Usuário"))
                    b->click();
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(senhaAposEsc, QString());
    EXPECT_EQ(depois, QStringLiteral("Bem-vindo(a), Caixa."));
}

TEST(Programa, EscOnTheStartLoginGivesUp)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DadosDemo demo;
    ASSERT_TRUE(demo.pronto);
    bool viuLogin = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        viuLogin = true;
        tecla(login, Qt::Key_Escape);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(viuLogin);
}

namespace {

// Taps the tile (or receipt row) whose text holds `texto`; false when there is none.
bool tocar(QWidget *tela, const char *grade, const QString &texto)
{
    auto *v = tela->findChild<QListView *>(QString::fromLatin1(grade));
    if (!v)
        return false;
    for (int i = 0; i < v->model()->rowCount(); ++i)
        if (v->model()->index(i, 0).data().toString().contains(texto)) {
            emit v->clicked(v->model()->index(i, 0));
            return true;
        }
    return false;
}

void clicar(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
}

void autorizar(QWidget *a)
{
    a->findChild<QLineEdit *>(QStringLiteral("edtUsuario"))->setText(QStringLiteral("GERENTE"));
    a->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(QStringLiteral("1234"));
    clicar(a, "btnConfirmar");
}

// Presses the menu button with that caption.
bool clicarPorTexto(QWidget *menu, const QString &texto)
{
    for (MendroBtnMenu *b : menu->findChildren<MendroBtnMenu *>())
        if (b->text() == texto && b->isVisible()) {
            b->click();
            return true;
        }
    return false;
}

// The main menu's "Venda Delivery" opens the delivery menu: its "Venda" opens the terminal's
// delivery sale; the menu closes when the sale screen does.
void venderPeloMenuDelivery()
{
    aoAbrirModal(QStringLiteral("frmMenuVdDelivery"), [](QWidget *dm) {
        clicar(dm, "btnVenda");
        tecla(dm, Qt::Key_Escape);
    });
}

// On the product screen: product 500, "PASTEL DE FORNO" in the group "Salgados", one level at
// 4,50 with its tax data, saved; the screen then closes. True when the screen went back to
// browsing after the save.
bool registrarProduto(QWidget *cad)
{
    auto edit = [cad](const char *nome) { return cad->findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    auto lista = [cad](const char *nome, int i) { cad->findChild<QComboBox *>(QString::fromLatin1(nome))->setCurrentIndex(i); };
    edit("edtCodigo")->setFocus();
    edit("edtCodigo")->setText(QStringLiteral("500"));
    tecla(cad, Qt::Key_F3);
    edit("dbedtCodGrupo")->setText(QStringLiteral("1"));
    edit("dbeDescricao")->setText(QStringLiteral("Pastel de forno"));
    edit("dbeUnidade")->setText(QStringLiteral("UN"));
    edit("dbeCST")->setText(QStringLiteral("00"));
    edit("dbePRO_ST")->setText(QStringLiteral("T"));
    edit("dbeAliquota")->setText(QStringLiteral("18,00"));
    edit("dbeCFOP")->setText(QStringLiteral("5102"));
    edit("dbePRO_NCM")->setText(QStringLiteral("19059090"));
    for (const char *c : {"cbxPRO_IAT", "cbxPRO_IPPT", "dbcbxOCS_CODIGO", "dbcbxCSO_CODIGO", "dbcbxPIS_CST", "bdcbxCOF_CST",
                          "bdcbxCMI_CODIGO"})
        lista(c, 0);
    aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [](QWidget *niv) {
        tecla(niv, Qt::Key_F3);
        niv->findChild<QLineEdit *>(QStringLiteral("edtDescNivel"))->setText(QStringLiteral("UN"));
        niv->findChild<QLineEdit *>(QStringLiteral("ccyValor"))->setText(QStringLiteral("4,50"));
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
        tecla(niv, Qt::Key_F5);
        tecla(niv, Qt::Key_F7);
    });
    tecla(cad, Qt::Key_F8);
    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
    tecla(cad, Qt::Key_F5);
    const bool salvo = !cad->findChild<QWidget *>(QStringLiteral("pnlCadastro"))->isEnabled();
    tecla(cad, Qt::Key_F7);
    return salvo;
}


// The guided sale on the touch counter: the meal combo is touched and its mandatory drink step is
// gone back over ("Cancelar o Lançamento do Produto", confirmed), which takes the combo out again;
// then the combo is sold through its steps: the juice picked, the dessert left with "Continuar",
// the house sauce launched by itself. Adds 25,00 + 5,00 + 1,00 to the sale.
bool venderComboOrientado(QWidget *tela)
{
    if (!tocar(tela, "dbcgGrupo", QStringLiteral("Combos")))
        return false;
    bool voltou = false, bebida = false, sobremesa = false;
    aoAbrirModal(QStringLiteral("frmTouchProdutoVOGrupoObrigatorio"), [&](QWidget *passo) {
        // The store asks a supervisor to cancel items.
        // The cancellation proposes "Não": the operator answers "Sim".
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) {
            aoAbrirModal(QStringLiteral("frmTouchAutorizar"), autorizar);
            clicar(c, "btnSim");
        });
        clicar(passo, "btnCancelar");
        voltou = true;
    });
    if (!tocar(tela, "dbcgProduto", QStringLiteral("Combo refeição")))
        return false;
    aoAbrirModal(QStringLiteral("frmTouchProdutoVOGrupoObrigatorio"), [&](QWidget *passo) {
        aoAbrirModal(QStringLiteral("frmTouchProdutoVOGrupoObrigatorio"), [&](QWidget *doce) {
            clicar(doce, "btnCancelar"); // "Continuar"
            sobremesa = true;
        });
        bebida = tocar(passo, "dbcgProduto", QStringLiteral("Suco de laranja"));
    });
    return tocar(tela, "dbcgProduto", QStringLiteral("Combo refeição")) && voltou && bebida && sobremesa;
}

// The dessert left open is asked again from the suggestion icon of the combo's receipt row, and
// the pudding taken. Adds 6,00 to the sale.
bool pedirSobremesaSugerida(QWidget *tela)
{
    auto *v = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"));
    for (int i = 0; v && i < v->model()->rowCount(); ++i) {
        const QModelIndex linha = v->model()->index(i, 0);
        if (!linha.data().toString().contains(QStringLiteral("Combo refei")))
            continue;
        const QRect r = v->visualRect(linha);
        const QPointF icone(r.left() + 20, r.bottom() - 11); // the first icon, at the row's bottom left
        bool doce = false;
        aoAbrirModal(QStringLiteral("frmTouchProdutoVOGrupoObrigatorio"),
                     [&](QWidget *passo) { doce = tocar(passo, "dbcgProduto", QStringLiteral("Pudim")); });
        QMouseEvent solto(QEvent::MouseButtonRelease, icone, v->viewport()->mapToGlobal(icone), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &solto);
        return doce;
    }
    return false;
}

} // namespace

// The store's day through the real screens: the manager opens the cash register, the cashier
// sells on the touch counter screen (a tile, a code, a weighed item), deletes one with the
// supervisor, and the sale reaches the printer and the database; then a table is served from the
// table map to its payment.
// On the touch counter: the "Pizza" tile of "Pizzas" stands for its flavours; the operator takes
// the calabresa on the sub-product screen and its medium size (20,00) on the level list. The
// amount it adds to the sale, or none when a screen did not come or no item reached the coupon.
std::optional<Currency> venderPorNivelESubProduto(QWidget *tela)
{
    bool escolheuSabor = false, escolheuNivel = false;
    aoAbrirModal(QStringLiteral("frmTouchSubProduto"), [&](QWidget *sub) {
        aoAbrirModal(QStringLiteral("frmBuscarNivel"), [&](QWidget *nivel) {
            tecla(nivel->findChild<QTableView *>(QStringLiteral("grdNivel")), Qt::Key_Down); // "M"
            tecla(nivel, Qt::Key_Return);
            escolheuNivel = true;
        });
        escolheuSabor = tocar(sub, "dbcgProduto", QStringLiteral("Pizza calabresa"));
    });
    auto *cupom = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"));
    const int antes = cupom ? cupom->model()->rowCount() : -1;
    if (!tocar(tela, "dbcgGrupo", QStringLiteral("Pizzas")) || !tocar(tela, "dbcgProduto", QStringLiteral("Pizza")))
        return std::nullopt;
    if (!escolheuSabor || !escolheuNivel || cupom->model()->rowCount() != antes + 1)
        return std::nullopt;
    // The receipt names the size once: the fiscal item's description already ends with it.
    const QString linha = cupom->model()->index(antes, 0).data().toString();
    EXPECT_TRUE(linha.contains(QStringLiteral("Pz calabresa / M")) && !linha.contains(QStringLiteral("M/M"))) << linha.toStdString();
    return Currency::fromString(QStringLiteral("20.00"));
}

// ---- Table service on the store day: from the main menu's "Venda Mesa", table 7 is opened on the
// map (its area asked), a cheese bread is touched and the pasty typed by its code on the touch
// table screen, the bill is printed with "Finalizar Venda" (10% service, no parking, split between
// two people), and the table, chosen again on the map, is closed and paid in two payments: 5,00 by
// credit card and 10,00 in cash.
struct MesaDoDia
{
    bool mapa = false, abriu = false, conferiu = false, pagou = false;
    int itens = 0;      // rows on the table screen's item list
    QString total;      // its total before the bill
};

MesaDoDia venderNaMesa(QWidget *menu)
{
    MesaDoDia r;
    aoAbrirModal(QStringLiteral("frmMapaMesa"), [&](QWidget *mapa) {
        r.mapa = true;
        auto *ed = mapa->findChild<QLineEdit *>(QStringLiteral("edMesa"));
        ed->setText(QStringLiteral("7"));
        aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *abrir) {
            aoAbrirModal(QStringLiteral("frmTouchMesaArea"), [&](QWidget *area) {
                aoAbrirModal(QStringLiteral("frmTouchVdMesa"), [&](QWidget *tela) {
                    r.abriu = true;
                    EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                    clicar(tela, "btLanctoCodigo");
                    for (const char *b : {"btn5", "btn0", "btn0", "btnEnter", "btnFechar"})
                        clicar(tela, b);
                    r.itens = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount();
                    r.total = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
                    // The bill (the store charges no parking), split between two people.
                    aoAbrirModal(QStringLiteral("frmTouchPagtoInd"), [](QWidget *divisao) {
                        divisao->findChild<QLineEdit *>(QStringLiteral("edQtde"))->setText(QStringLiteral("2"));
                        tecla(divisao, Qt::Key_Return);
                    });
                    clicar(tela, "btFinalizar");
                    r.conferiu = !tela->isVisible();
                });
                area->findChild<QLineEdit *>(QStringLiteral("edArea"))->setText(QStringLiteral("VARANDA"));
                tecla(area, Qt::Key_Return);
            });
            tecla(abrir, Qt::Key_Return); // "Confirma a abertura de mesa?"
        });
        clicar(mapa, "btnEnter");
        // The table awaits payment: chosen again, it is closed and paid.
        ed->setText(QStringLiteral("7"));
        aoAbrirModal(QStringLiteral("frmConfFechMesa"), [&](QWidget *fechar) {
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
                ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Cartão de crédito")));
                for (const char *b : {"btnLimpar", "btn5", "btnEnter"})
                    clicar(fin, b);
                ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
                for (const char *b : {"btnLimpar", "btn1", "btn0"})
                    clicar(fin, b);
                aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *troco) {
                    r.pagou = true;
                    tecla(troco, Qt::Key_Return);
                });
                clicar(fin, "btnEnter");
            });
            clicar(fechar, "btnSim");
        });
        clicar(mapa, "btnEnter");
        tecla(mapa, Qt::Key_Escape);
    });
    EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Mesa")));
    return r;
}

TEST(Programa, StoreDayOpensTheCashAndSellsOnTheTouchCounter)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir dados;
    // The printer beside this store's data, before the setup programs its payment names there.
    const QString simulador = dados.filePath(QStringLiteral("ecf-sim"));
    QDir().mkpath(simulador);
    qputenv("MENDRO_ECF_SIM_DIR", simulador.toUtf8());
    ASSERT_TRUE(prepararDemo(dados.path()));
    qputenv("MENDRO_DADOS", dados.path().toUtf8());
    // This day the salad is weighed by hand: the terminal's scale does not answer.
    QFile::remove(dados.filePath(QStringLiteral("balanca/PcScale.txt")));
    // The program runs in an empty working folder of this test's own: a day writes nothing there.
    QTemporaryDir trabalho;
    ASSERT_TRUE(trabalho.isValid());
    const PastaAtual atual(trabalho.path());
    ASSERT_TRUE(atual.pronta);

    bool abriuCaixa = false, vendeu = false, cadastrou = false, guiada = false, sugerida = false;
    int linhas = 0;
    // What the sales added below the base sale (espresso, cheese bread and salad) bring.
    Currency acrescimo;
    int linhasAcrescidas = 0; // on the screen's coupon
    int itensAcrescidos = 0;  // rows of the sale, the cancelled ones too
    auto emReais = [](Currency v) { return QStringLiteral("R$ ") + v.format(QStringLiteral("###,###,##0.00")).trimmed(); };
    const Currency base = Currency::fromString(QStringLiteral("39.95"));
    QString total, controle;
    bool finalizarHabilitado = false, pago = false;
    QString pergunta;
    MesaDoDia mesa;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        digitar(login, QStringLiteral("GERENTE"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
          // The manager registers a new product in an existing group on "Produtos" of the
          // configuration menu.
          aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *cfg) {
              aoAbrirModal(QStringLiteral("frmCadProduto"), [&](QWidget *cad) { cadastrou = registrarProduto(cad); });
              cfg->findChild<MendroBtnMenu *>(QStringLiteral("btnCadProduto"))->click();
              cfg->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
          });
          ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros")));
          {
              // The coupon of this fiscal terminal shows the approximate tax burden, which the
              // store's bulk tax-rate configuration keeps for every product.
              FbConnectionParams p;
              p.database = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));
              auto att = FbAttachment::attach(p);
              auto tr = att->startTransaction();
              att->execute(*tr, QStringLiteral("UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = 4.2, PRO_ALIQTRIBUTOEST = 18, "
                                               "PRO_ALIQTRIBUTOSMUN = 0 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 500"));
              tr->commit();
          }
          aoAbrirModal(QStringLiteral("frmMenuOperacional"), [&](QWidget *operacional) {
            aoAbrirModal(QStringLiteral("frmAberturaCaixa"), [&](QWidget *ab) {
                ab->findChild<QLineEdit *>(QStringLiteral("cedPDV"))->setFocus();
                tecla(ab, Qt::Key_Return);
                ASSERT_TRUE(esperarAte([ab] { return ab->findChild<QPushButton *>(QStringLiteral("btConfirma"))->isEnabled(); }));
                auto *operador = ab->findChild<QComboBox *>(QStringLiteral("cbxOperador"));
                operador->setCurrentIndex(operador->findText(QStringLiteral("Caixa")));
                ab->findChild<QLineEdit *>(QStringLiteral("ccyFundoInicial"))->setText(QStringLiteral("150,00"));
                aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                    aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                        abriuCaixa = true;
                        // The operator signs in and opens the counter sale.
                        aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *l2) {
                            digitar(l2, QStringLiteral("CAIXA"));
                            tecla(l2, Qt::Key_Return);
                            digitar(l2, QStringLiteral("1111"));
                            aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *m2) {
                                aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
                                    ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                                    clicar(tela, "btLanctoCodigo");
                                    clicar(tela, "btn2"); // the espresso by its code
                                    clicar(tela, "btnEnter");
                                    clicar(tela, "btnFechar");
                                    // The product the manager has just registered, by its code.
                                    clicar(tela, "btLanctoCodigo");
                                    for (const char *b : {"btn5", "btn0", "btn0", "btnEnter", "btnFechar"})
                                        clicar(tela, b);
                                    ASSERT_TRUE(tocar(tela, "dbcgGrupo", QStringLiteral("Pratos")));
                                    aoAbrirModal([](QWidget *peso) {
                                        for (const char *t : {"tecla_0", "tecla_,", "tecla_5"})
                                            peso->findChild<QPushButton *>(QString::fromLatin1(t))->click();
                                        tecla(peso, Qt::Key_Return);
                                    });
                                    ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Salada por quilo")));
                                    // ---- A product chosen by sub-product and price level.
                                    const std::optional<Currency> pizza = venderPorNivelESubProduto(tela);
                                    ASSERT_TRUE(pizza);
                                    acrescimo += *pizza;
                                    ++linhasAcrescidas;
                                    ++itensAcrescidos;
                                    // The espresso goes, with the supervisor, and with it the
                                    // demo's cheese-bread-and-espresso combo discount.
                                    clicar(tela, "btExcluir");
                                    ASSERT_TRUE(tocar(tela, "dbcgCupom", QStringLiteral("Café"))); // the coupon's short description
                                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c2) {
                                        aoAbrirModal(QStringLiteral("frmTouchAutorizar"), autorizar);
                                        clicar(c2, "btnSim");
                                    });
                                    clicar(tela, "btnConfirmarExclusao");
                                    // ---- The guided sale (its own helper).
                                    guiada = venderComboOrientado(tela);
                                    if (guiada) { // the combo, its drink and its sauce; the first combo cancelled
                                        acrescimo += Currency::fromString(QStringLiteral("31.00"));
                                        linhasAcrescidas += 3;
                                        itensAcrescidos += 4;
                                    }
                                    // The dessert suggestion asked again from the receipt.
                                    sugerida = guiada && pedirSobremesaSugerida(tela);
                                    if (sugerida) {
                                        acrescimo += Currency::fromString(QStringLiteral("6.00"));
                                        ++linhasAcrescidas;
                                        ++itensAcrescidos;
                                    }
                                    vendeu = true;
                                    linhas = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount();
                                    total = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
                                    controle = tela->findChild<QLabel *>(QStringLiteral("lbControle"))->text();
                                    finalizarHabilitado = tela->findChild<QPushButton *>(QStringLiteral("btFinalizar"))->isEnabled();
                                    // The sale is paid on the payment screen: 20,00 by credit card (a
                                    // method the new printer was programmed with by the setup) and
                                    // 100,00 in cash for what is left.
                                    aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
                                        ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Cartão de crédito")));
                                        clicar(fin, "btnLimpar");
                                        clicar(fin, "btn2");
                                        clicar(fin, "btn0");
                                        clicar(fin, "btnEnter");
                                        ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
                                        clicar(fin, "btnLimpar");
                                        clicar(fin, "btn1");
                                        clicar(fin, "btn0");
                                        clicar(fin, "btn0");
                                        aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c3) {
                                            pergunta = c3->findChild<QLabel *>(QStringLiteral("lblMensagem"))
                                                           ? c3->findChild<QLabel *>(QStringLiteral("lblMensagem"))->text()
                                                           : QString();
                                            tecla(c3, Qt::Key_Return);
                                        });
                                        clicar(fin, "btnEnter");
                                    });
                                    clicar(tela, "btFinalizar");
                                    pago = esperarAte([&] {
                                        return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text()
                                               != emReais(base + acrescimo);
                                    });
                                    clicar(tela, "btFechar");
                                });
                                tecla(m2, Qt::Key_0);
                                tecla(m2, Qt::Key_1); // "Venda Balcão"
                                tecla(m2, Qt::Key_Return);
                                // ---- Table service (its own helper).
                                mesa = venderNaMesa(m2);
                                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
                                tecla(m2, Qt::Key_Escape);
                            });
                            tecla(l2, Qt::Key_Return);
                        });
                        tecla(ok, Qt::Key_Return);
                    });
                    tecla(c, Qt::Key_Return);
                });
                tecla(ab, Qt::Key_F5);
            });
            tecla(operacional, Qt::Key_0);
            tecla(operacional, Qt::Key_1); // "Abertura de Caixa"
            tecla(operacional, Qt::Key_Return);
          });
            // By its caption: the terminal's sale buttons (counter and tables) come before it.
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Operacional")));
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(QDir(trabalho.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << "nothing was written in the working folder";
    EXPECT_TRUE(cadastrou);
    EXPECT_TRUE(abriuCaixa);
    ASSERT_TRUE(vendeu);
    EXPECT_TRUE(guiada);
    EXPECT_TRUE(sugerida);
    EXPECT_EQ(linhas, 3 + linhasAcrescidas);
    EXPECT_EQ(controle, QStringLiteral("1"));
    EXPECT_EQ(total, emReais(base + acrescimo)); // 5,50 + 4,50 + 0,5 kg x 59,90, and what was added
    EXPECT_TRUE(finalizarHabilitado);
    EXPECT_TRUE(pago);
    const Currency pagoTotal = Currency::fromString(QStringLiteral("120.00")); // 20,00 by card and 100,00 in cash
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Troco: ") + emReais(pagoTotal - base - acrescimo))) << pergunta.toStdString();
    EXPECT_TRUE(mesa.mapa);
    EXPECT_TRUE(mesa.abriu);
    EXPECT_EQ(mesa.itens, 2);
    EXPECT_EQ(mesa.total, QStringLiteral("R$ 10,00"));
    EXPECT_TRUE(mesa.conferiu);
    EXPECT_TRUE(mesa.pagou);
    // The printer's roll: the three items, the deletion of the espresso, and the coupon closed with
    // the card and cash payments and the change.
    QFile rolo(QDir(simulador).filePath(QStringLiteral("bematech-bobina.txt")));
    ASSERT_TRUE(rolo.open(QIODevice::ReadOnly));
    const QString bobina = QString::fromUtf8(rolo.readAll());
    const Currency troco = pagoTotal - base - acrescimo;
    const QString trocoTexto = troco.format(QStringLiteral("###,###,##0.00")).trimmed();
    for (const QString &texto : {QStringLiteral("SUPRIMENTO"), QStringLiteral("Pão de queijo"), QStringLiteral("Café"),
                                 QStringLiteral("PASTEL DE FORNO"), QStringLiteral("Salada"), QStringLiteral("Cartao"),
                                 QStringLiteral("20,00"), QStringLiteral("Dinheiro"), QStringLiteral("100,00"), QStringLiteral("TROCO"),
                                 trocoTexto, QStringLiteral("Combo")})
        EXPECT_TRUE(bobina.contains(texto, Qt::CaseInsensitive)) << texto.toStdString() << "\n" << bobina.toStdString();
    // The database: the day's sale (the demo holds older sales on customer accounts) closed with its
    // two payments and the change, the espresso cancelled with the supervisor before it.
    FbConnectionParams p;
    p.database = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto ler = [&](const char *sql) {
        DataSetPtr ds = att->query(*tr, QString::fromUtf8(sql), {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 1 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)").asInteger(), 1);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_TIPOVENDA = 1 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)").asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_TIPOVENDA = 1 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)").asCurrency(), troco);
    EXPECT_EQ(ler("SELECT LIST(FIN_CODIGO || ':' || CAST(VFI_VALOR AS NUMERIC(9,2)), ' ') "
                  "FROM (SELECT FIN_CODIGO, VFI_VALOR FROM VENDAFINAL WHERE VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDA "
                  "WHERE VEN_TIPOVENDA = 1 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)) ORDER BY VFI_NUMFINA)").asString(),
              QStringLiteral("2:20.00 1:100.00"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDA WHERE VEN_TIPOVENDA = 1 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO))").asInteger(), 4 + itensAcrescidos);
    // The pizza went in as the chosen flavour at the chosen size.
    EXPECT_EQ(ler("SELECT PNI_NIVEL FROM VENDAITEM WHERE PRO_CODIGO = 1351").asInteger(), 2);
    // The guided sale: the combo gone back over is cancelled; the one sold carries its drink and
    // sauce tied to it, the drink and sauce as mandatory steps.
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO || ':' || COALESCE(VIT_NUMLANCTOPRINCIPAL, 0) || ':' || COALESCE(VIT_VOOBRIGATORIA, '-') || ':' "
                  "|| VIT_CANCELADO, ' ') FROM (SELECT * FROM VENDAITEM WHERE PRO_CODIGO BETWEEN 1301 AND 1306 "
                  "ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("1301:0:-:S 1301:0:-:N 1302:7:S:N 1306:7:S:N 1304:7:N:N"));
    EXPECT_EQ(ler("SELECT FIRST 1 VIT_VLRUNIT FROM VENDAITEM WHERE PRO_CODIGO = 500").asCurrency(), Currency::fromString("4.5"));
    EXPECT_EQ(ler("SELECT VIT_CANCELADO FROM VENDAITEM WHERE VIT_NUMLANCTO = 2 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO) "
                  "AND VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDA WHERE VEN_TIPOVENDA = 1 AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO))").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT CCI_USUGERENTE FROM CANCVENDAITEM WHERE VIT_NUMLANCTO = 2").asString(), QStringLiteral("GERENTE"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMCOMBO").asInteger(), 0);
    // The table's sale: closed, its two items, its bill with the service charge, its two payments.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_TIPOVENDA = 3").asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VM.MES_CODIGO || ':' || VM.VME_AREA || ':' || VM.VME_QTDECLI FROM VENDAMESA VM JOIN VENDA V "
                  "ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE")
                  .asString(),
              QStringLiteral("7:VARANDA:2"));
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_TIPOVENDA = 3").asCurrency(), Currency(4));
    // Its items: the cheese bread, the pasty, and the service charge the payment launches as the
    // store's service product.
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM WHERE VIT_CANCELADO = 'N' AND VEN_CONTROLE IN "
                  "(SELECT VEN_CONTROLE FROM VENDA WHERE VEN_TIPOVENDA = 3) ORDER BY VIT_NUMLANCTO)")
                  .asString(),
              QStringLiteral("1 500 9002"));
    EXPECT_EQ(ler("SELECT LIST(FIN_CODIGO || ':' || CAST(VFI_VALOR AS NUMERIC(9,2)), ' ') FROM (SELECT FIN_CODIGO, VFI_VALOR FROM "
                  "VENDAFINAL WHERE VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDA WHERE VEN_TIPOVENDA = 3) ORDER BY VFI_NUMFINA)")
                  .asString(),
              QStringLiteral("2:5.00 1:10.00"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADMESA WHERE MES_CODIGO = 7").asInteger(), 1); // the lock was an update, nothing more
    EXPECT_EQ(ler("SELECT COALESCE(VEN_VLRDESCTO, 0) FROM VENDA WHERE VEN_TIPOVENDA = 1").asCurrency(), Currency());
    tr.reset();
    att.reset();
    PromptService::instalar(nullptr);
    qunsetenv("MENDRO_DADOS");
    qunsetenv("MENDRO_ECF_SIM_DIR");
}

namespace {

// The demo store in a data folder of its own, its fiscal printer beside it, for one store day; the
// environment and the prompter are put back when it goes.
struct DiaDemo
{
    QTemporaryDir dados;
    bool pronto = false;
    DiaDemo()
    {
        const QString simulador = dados.filePath(QStringLiteral("ecf-sim"));
        QDir().mkpath(simulador);
        qputenv("MENDRO_ECF_SIM_DIR", simulador.toUtf8());
        pronto = prepararDemo(dados.path());
        qputenv("MENDRO_DADOS", dados.path().toUtf8());
    }
    ~DiaDemo()
    {
        PromptService::instalar(nullptr);
        qunsetenv("MENDRO_DADOS");
        qunsetenv("MENDRO_ECF_SIM_DIR");
    }
};

// From the start login, as the manager: opens the cash for the operator "Caixa" with 50,00, logs
// in again as CAIXA and runs `acao` on the main menu; leaving the menu and the program follow.
void operarNoMenuDoCaixa(const std::function<void(QWidget *menu)> &acao, const QString &fundo = QStringLiteral("50,00"))
{
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [acao, fundo](QWidget *login) {
        digitar(login, QStringLiteral("GERENTE"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [acao, fundo](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuOperacional"), [acao, fundo](QWidget *operacional) {
                aoAbrirModal(QStringLiteral("frmAberturaCaixa"), [acao, fundo](QWidget *ab) {
                    ab->findChild<QLineEdit *>(QStringLiteral("cedPDV"))->setFocus();
                    tecla(ab, Qt::Key_Return);
                    ASSERT_TRUE(esperarAte([ab] { return ab->findChild<QPushButton *>(QStringLiteral("btConfirma"))->isEnabled(); }));
                    auto *operador = ab->findChild<QComboBox *>(QStringLiteral("cbxOperador"));
                    operador->setCurrentIndex(operador->findText(QStringLiteral("Caixa")));
                    ab->findChild<QLineEdit *>(QStringLiteral("ccyFundoInicial"))->setText(fundo);
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [acao](QWidget *c) {
                        aoAbrirModal(QStringLiteral("frmMensagem"), [acao](QWidget *ok) {
                            aoAbrirModal(QStringLiteral("frmTouchLogin"), [acao](QWidget *l2) {
                                digitar(l2, QStringLiteral("CAIXA"));
                                tecla(l2, Qt::Key_Return);
                                digitar(l2, QStringLiteral("1111"));
                                aoAbrirModal(QStringLiteral("frmMenu"), [acao](QWidget *m2) {
                                    acao(m2);
                                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
                                    tecla(m2, Qt::Key_Escape);
                                });
                                tecla(l2, Qt::Key_Return);
                            });
                            tecla(ok, Qt::Key_Return);
                        });
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(ab, Qt::Key_F5);
                });
                tecla(operacional, Qt::Key_0);
                tecla(operacional, Qt::Key_1); // "Abertura de Caixa"
                tecla(operacional, Qt::Key_Return);
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Operacional")));
        });
        tecla(login, Qt::Key_Return);
    });
}

// The cash opened as above, "Venda Balcão" (the touch counter) runs `venda`; leaving the counter,
// the menu and the program follow.
void venderNoBalcaoDoDia(const std::function<void(QWidget *tela)> &venda)
{
    operarNoMenuDoCaixa([venda](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [venda](QWidget *tela) {
            venda(tela);
            clicar(tela, "btFechar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
    });
}

// Pays the counter's sale in cash, the amount typed on the payment keypad; true when the sale
// was closed (the counter's total changes).
bool pagarEmDinheiro(QWidget *tela, std::initializer_list<const char *> teclas)
{
    const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
    const std::vector<const char *> valor(teclas);
    aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [valor](QWidget *fin) {
        ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
        clicar(fin, "btnLimpar");
        for (const char *b : valor)
            clicar(fin, b);
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c3) { tecla(c3, Qt::Key_Return); });
        clicar(fin, "btnEnter");
    });
    clicar(tela, "btFinalizar");
    return esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; });
}

} // namespace

namespace {

// On the touch counter: two cheese breads by their tile, an espresso by its code, paid with 50,00
// in cash; true when the sale was closed.
bool venderPaesECafe(QWidget *tela)
{
    if (!tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")) || !tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")))
        return false;
    clicar(tela, "btLanctoCodigo");
    clicar(tela, "btn2"); // the espresso by its code
    clicar(tela, "btnEnter");
    clicar(tela, "btnFechar");
    return pagarEmDinheiro(tela, {"btn5", "btn0"});
}

// The files a folder printer of the data folder holds, in name order.
QStringList arquivosDaImpressora(const QTemporaryDir &dados, const char *pasta)
{
    QStringList textos;
    const QDir d(dados.filePath(QString::fromLatin1(pasta)));
    for (const QString &nome : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        textos << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString());
    }
    return textos;
}

} // namespace

// A counter sale on the demo store with its kitchen and bar: the two cheese breads go to the
// kitchen as one line, the espresso to the bar, each as one ticket in its printer's folder.
TEST(Programa, StoreDayCounterSaleSendsEachDepartmentItsTicket)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QTemporaryDir &dados = dia.dados;

    bool vendeu = false, pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        vendeu = true;
        pago = venderPaesECafe(tela);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(vendeu);
    EXPECT_TRUE(pago);

    // Each department's printer folder: one ticket, with its items only.
    const QStringList cozinha = arquivosDaImpressora(dados, "producao-cozinha"), bar = arquivosDaImpressora(dados, "producao-bar");
    ASSERT_EQ(cozinha.size(), 1);
    ASSERT_EQ(bar.size(), 1);
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("COZINHA"))) << cozinha[0].toStdString();
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("2   Pao de queijo"))) << cozinha[0].toStdString();
    EXPECT_FALSE(cozinha[0].contains(QStringLiteral("Cafe")));
    EXPECT_TRUE(bar[0].contains(QStringLiteral("BAR"))) << bar[0].toStdString();
    EXPECT_TRUE(bar[0].contains(QStringLiteral("1   Cafe expresso"))) << bar[0].toStdString();
    EXPECT_FALSE(bar[0].contains(QStringLiteral("queijo")));
    // The items are marked sent, with the tickets taken by their printers.
    FbConnectionParams p;
    p.database = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE COALESCE(VIT_IMPR, 'N') <> 'S' "
                                                   "AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)"), {});
    EXPECT_EQ(ds->Field(0).asInteger(), 0);
    ds = att->query(*tr, QStringLiteral("SELECT LIST(DPI_CODIGO || ':' || TKD_SITUACAO, ' ') FROM (SELECT * FROM TICKETDEPTO ORDER BY DPI_CODIGO)"), {});
    EXPECT_EQ(ds->Field(0).asString(), QStringLiteral("1:E 2:E"));
    tr.reset();
    att.reset();
}

// The demo's kitchen on its label printer (mendro-setup --etiquetas): the two cheese breads come
// out as two labels (one per unit), counted 1/2 and 2/2, and the bar keeps its ticket.
TEST(Programa, StoreDayCounterSaleSendsTheKitchenItsLabels)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QTemporaryDir &dados = dia.dados;
    {
        QProcess setup;
        setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                    {dados.path(), QStringLiteral("--etiquetas")});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();
    }

    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) { pago = venderPaesECafe(tela); });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);

    const QStringList etiquetas = arquivosDaImpressora(dados, "producao-etiquetas");
    EXPECT_TRUE(arquivosDaImpressora(dados, "producao-cozinha").isEmpty()) << "the kitchen prints labels now";
    ASSERT_EQ(arquivosDaImpressora(dados, "producao-bar").size(), 1);
    ASSERT_EQ(etiquetas.size(), 2);
    // One label per unit, the run counted over both.
    for (int n = 0; n < 2; ++n) {
        const QStringList linhas = etiquetas[n].split(QStringLiteral("\r\n"));
        ASSERT_GE(linhas.size(), 8) << etiquetas[n].toStdString();
        EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("BALCAO: "))) << etiquetas[n].toStdString();
        EXPECT_EQ(linhas[2], QStringLiteral("Pão de queijo")) << etiquetas[n].toStdString();
        EXPECT_TRUE(linhas[6].startsWith(n == 0 ? QStringLiteral("1/2") : QStringLiteral("2/2"))) << etiquetas[n].toStdString();
    }
}

// A salad sold at the counter by the weight its scale settles on.
TEST(Programa, StoreDayWeighedItemIsReadFromTheScaleAndSold)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QTemporaryDir &dados = dia.dados;
    // The salad settles on the demo terminal's scale: 1180 g while it moves, then 1250 g.
    {
        QFile pesos(dados.filePath(QStringLiteral("balanca/PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pesos.write("1180\n1250\n1250\n");
    }

    bool pesou = false, pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgGrupo", QStringLiteral("Pratos")));
        // The wait for the scale comes up and closes by itself once the weight is stable; no
        // keypad is asked.
        aoAbrirModal(QStringLiteral("frmBalanca"), [&](QWidget *) { pesou = true; });
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Salada por quilo")));
        ASSERT_TRUE(pesou);
        pago = pagarEmDinheiro(tela, {"btn1", "btn0", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pesou);
    EXPECT_TRUE(pago);

    // The salad was sold by the stable weight, and paid.
    FbConnectionParams p;
    p.database = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT I.VIT_QTDE, V.VEN_SITUACAO FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO "
                                                   "AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE WHERE I.PRO_CODIGO = 3"), {});
    ASSERT_FALSE(ds->IsEmpty());
    EXPECT_EQ(ds->Field(0).asCurrency(), Currency::fromString(QStringLiteral("1.25")));
    EXPECT_EQ(ds->Field(1).asString(), QStringLiteral("F"));
    tr.reset();
    att.reset();
    QFile log(dados.filePath(QStringLiteral("balanca/PcScale.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("FinalizaLeitura(0)"));
}

// A counter sale cut off while its item went to the fiscal printer, left on the store day: its
// journal says stage 1 and the printer is switched off. "Venda Balcão" runs the recovery with its
// messages: the printer cannot be asked, so the operator is told and the counter stays closed with
// the sale and the journal as they were. With the printer on again, the next press settles the fall
// (the sale voided, each item with its cancellation by "SISTEMA", the journal gone) and the
// counter opens.
TEST(Programa, StoreDaySaleButtonSettlesTheFallBeforeTheCounterOpens)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    const QString controle = QDir(dia.dados.filePath(QStringLiteral("ecf-sim"))).filePath(QStringLiteral("bematech-controle.ini"));
    const auto ligar = [&controle](bool ligada) {
        QFile f(controle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ligada ? "[General]\nligada=1\n" : "[General]\nligada=0\n");
    };
    const auto situacao = [&p] {
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 9001"), {});
        return ds->IsEmpty() ? QString() : ds->Field(0).asString();
    };
    const QString aviso = QStringLiteral("O sistema foi interrompido durante a impressão de um cupom fiscal. Para continuar, o sistema "
                                         "precisa fazer comunicação com a impressora fiscal.");
    QStringList mensagens;
    QString journal, antes;
    QStringList aberturas; // the press on which the counter opened, with the sale's situation then
    bool journalNaRecusa = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        // The half-made sale of the open cash day, its fiscal item stored, the journal written.
        {
            auto att = FbAttachment::attach(p);
            auto tr = att->startTransaction();
            const QDate data = att->query(*tr, QStringLiteral("SELECT CAI_DATA FROM CAIXA WHERE PDV_CODIGO = 1 AND CAI_SITUACAO = 'A'"), {})
                                  ->Field(0)
                                  .asDate();
            att->execute(*tr, QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                                             "VEN_SITUACAO, VEN_CF) VALUES (1, :D, 9001, 1, 1, 1, 'A', 'S')"),
                         {{QStringLiteral("D"), data}});
            att->execute(*tr, QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, "
                                             "PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, "
                                             "CAI_ABERTURA) VALUES (1, :D, 9001, 1, 1, 1, 1, 1, 5.5, 'N', 'N', 'S', 1, 1)"),
                         {{QStringLiteral("D"), data}});
            tr->commit();
            Untmd::tDadosControleOperacao d;
            d.Etapa = QStringLiteral("1");
            d.VEN_CF = QStringLiteral("S");
            d.LOJ_CODIGO = QStringLiteral("1");
            d.CAI_DATA = data.toString(QStringLiteral("yyyy/MM/dd"));
            d.VEN_CONTROLE = QStringLiteral("9001");
            d.VEN_TIPOVENDA = QStringLiteral("1");
            // the second item: not stored, and not the printer's last one
            d.VendaItem.VIT_NUMLANCTO = QStringLiteral("2");
            d.VendaItem.VIT_NUMLANCTOF = QStringLiteral("99");
            d.VendaItem.VIT_CF = QStringLiteral("S");
            d.VendaItem.PRO_CODIGO = QStringLiteral("1");
            ASSERT_TRUE(MDJournal(ModuloAtual()).GravarControleOperacao(d, QStringLiteral("teste")));
            journal = MDJournal(ModuloAtual()).ArquivoControleOperacao();
        }
        // Every notice read and taken (the printer's own error boxes too); a question of the
        // printer's (try again?) answered no. The driver's waits for the printer pass at once.
        for (const char *nome : {"frmMensagem", "frmConfirmar"})
            aoAbrirModalSempre(QString::fromLatin1(nome), [](QWidget *) { return true; }, [&mensagens](QWidget *msg) {
                for (const QLabel *l : msg->findChildren<QLabel *>())
                    if (!l->text().trimmed().isEmpty())
                        mensagens << l->text();
                tecla(msg, msg->objectName() == QLatin1String("frmConfirmar") ? Qt::Key_Escape : Qt::Key_Return);
            });
        aoAbrirModalSempre(QString(), [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; }, [&mensagens](QWidget *w) {
            auto *caixa = qobject_cast<QMessageBox *>(w);
            mensagens << caixa->text();
            caixa->accept();
        });
        QString press = QStringLiteral("1");
        aoAbrirModalSempre(QStringLiteral("frmTouchVdBalcao"), [](QWidget *) { return true; }, [&](QWidget *tela) {
            aberturas << press + QLatin1Char(' ') + situacao();
            clicar(tela, "btFechar");
        });
        const auto dormir = DriverAmbiente::instancia().dormir.funcao();
        DriverAmbiente::instancia().dormir = [](int) {};
        const auto devolver = qScopeGuard([dormir] {
            for (const QString &nome : {QStringLiteral("frmMensagem"), QStringLiteral("frmConfirmar"), QString(),
                                        QStringLiteral("frmTouchVdBalcao")})
                dispensarModalSempre(nome);
            DriverAmbiente::instancia().dormir = dormir;
        });
        ligar(false);
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
        ASSERT_TRUE(esperarAte([&] { return mensagens.join(QLatin1Char('|')).contains(aviso) && QApplication::activeModalWidget() == m2; }))
            << mensagens.join(QLatin1Char('|')).toStdString();
        journalNaRecusa = QFile::exists(journal);
        antes = situacao();

        ligar(true);
        mensagens.clear();
        press = QStringLiteral("2");
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1);
        tecla(m2, Qt::Key_Return);
        ASSERT_TRUE(esperarAte([&] { return !aberturas.isEmpty() && QApplication::activeModalWidget() == m2; }));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    // refused: nothing written, the counter closed; settled: the counter opens after the voiding
    EXPECT_TRUE(journalNaRecusa);
    EXPECT_EQ(antes, QStringLiteral("A"));
    EXPECT_EQ(aberturas, QStringList{QStringLiteral("2 C")});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(journal));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT I.VIT_CANCELADO, C.CCI_MOMENTO, C.CCI_USUOPERADOR FROM VENDAITEM I LEFT JOIN "
                                                   "CANCVENDAITEM C ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CAI_DATA = I.CAI_DATA AND "
                                                   "C.VEN_CONTROLE = I.VEN_CONTROLE AND C.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                                                   "WHERE I.VEN_CONTROLE = 9001"),
                               {});
    ASSERT_EQ(ds->RecordCount(), 1); // the journalled item was not the printer's: not stored again
    EXPECT_EQ(ds->Field(0).asString(), QStringLiteral("S"));
    EXPECT_EQ(ds->Field(1).asString(), QStringLiteral("Q"));
    EXPECT_EQ(ds->Field(2).asString(), QStringLiteral("SISTEMA"));
}

// ---- Tab cards on the store day: from the main menu's "Venda Cartão", card 42 is typed on the
// card entry, a cheese bread and an espresso are launched by their codes (the first item asks the
// sector), the card is left open; on its next visit its conference is printed with the entrance
// "MULHER"; then it is finished and paid in cash.
namespace {

bool mudarTerminal(const QString &pasta, const char *opcao);

// The turnstile system's state of a registration number in the demo's turnstile database.
QString situacaoCatraca(const QString &dados, const char *icard)
{
    sqlite3 *db = nullptr;
    QString r;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(QDir(dados).filePath(QStringLiteral("catraca/telemat.db"))).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT situa FROM controle WHERE icard = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, icard, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW)
            r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

// The event of the last command file the turnstile program got for a card ('L', 'C' or '-').
char comandoCatraca(const QString &dados, int cartao)
{
    QFile f(QDir(dados).filePath(QStringLiteral("catraca/comandos/Catraca_%1.xml").arg(cartao)));
    const QByteArray t = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return t.contains("EVENTO=\"L\"") ? 'L' : t.contains("EVENTO=\"C\"") ? 'C' : '-';
}

} // namespace

TEST(Programa, StoreDaySellsATabCardOnTheTouchScreen)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        GTEST_SKIP() << "Qt's ODBC driver is not installed (scripts/setup.sh installs it)";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    // The venue's turnstiles: card 22 belongs to a registered customer of the turnstile system.
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--catraca"));
    qputenv("ODBCINI", QFile::encodeName(QDir(dia.dados.path()).filePath(QStringLiteral("odbc.ini"))));
    const auto semOdbcIni = qScopeGuard([] { qunsetenv("ODBCINI"); });

    bool abriuCaixa = false, setor = false, conferiu = false, pagou = false, pagou22 = false;
    int itens = 0;
    QString catracaAberto, catracaFechado; // card 22 at the turnstile while open and once closed
    char comandoAberto = '-';
    // Types the card's two digits on the entry; `tela` works on the card's sale screen.
    auto abrirCartao = [](const char *d1, const char *d2, std::function<void(QWidget *)> tela) {
        aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [d1, d2, tela](QWidget *e) {
            for (const char *t : {d1, d2})
                clicar(e, t);
            aoAbrirModal(QStringLiteral("frmTouchVdCartao"), tela);
            clicar(e, "btConfirmar");
            clicar(e, "btCancelar");
        });
    };
    auto cartao42 = [abrirCartao](std::function<void(QWidget *)> tela) { abrirCartao("tecla_4", "tecla_2", std::move(tela)); };
    // The entrance "MULHER" chosen on the entrance-fee choice.
    auto portariaMulher = [] {
        aoAbrirModal(QStringLiteral("frmTouchPortaria"), [](QWidget *p) {
            auto *grade = p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"));
            for (int i = 0; i < grade->rowCount(); ++i)
                if (grade->item(i, 1)->text() == QStringLiteral("MULHER"))
                    grade->selectRow(i);
            clicar(p, "btnConfirmar");
        });
    };
    // The payment screen paid with 100,00 in cash, the change confirmed.
    auto pagarCem = [](bool &pago) {
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&pago](QWidget *fin) {
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
            for (const char *b : {"btnLimpar", "btn1", "btn0", "btn0"})
                clicar(fin, b);
            aoAbrirModal(QStringLiteral("frmConfirmar"), [&pago](QWidget *troco) {
                pago = true;
                tecla(troco, Qt::Key_Return);
            });
            clicar(fin, "btnEnter");
        });
    };
    // The change of the card's cash payment comes from the drawer: it opens with 150,00.
    operarNoMenuDoCaixa(
        [&](QWidget *m2) {
            abriuCaixa = true;
            aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [&](QWidget *mc) {
                // First visit: two items, the card left open.
                cartao42([&](QWidget *tela) {
                    aoAbrirModal(QStringLiteral("frmIdentificarSetorVenda"), [&](QWidget *s) {
                        setor = true;
                        auto *lista = s->findChild<QListWidget *>(QStringLiteral("dbcgSetorVenda"));
                        lista->setCurrentRow(lista->row(lista->findItems(QStringLiteral("TERRAÇO"), Qt::MatchExactly).value(0)));
                        clicar(s, "btnConfirmar");
                    });
                    clicar(tela, "btLanctoCodigo");
                    for (const char *b : {"btn1", "btnEnter", "btn2", "btnEnter", "btnFechar"})
                        clicar(tela, b);
                    itens = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount();
                    // Leaving stores the card and prints its department tickets.
                    clicar(tela, "btFechar");
                });
                clicar(mc, "btIncluir");
                // Second visit: the conference, with the entrance; its items
                // already went to their departments.
                cartao42([&](QWidget *tela) {
                    portariaMulher();
                    clicar(tela, "btnImpConferencia");
                    conferiu = !tela->isVisible();
                });
                clicar(mc, "btIncluir");
                // Third visit: finished (the entrance of the conference
                // stands) and paid in cash.
                cartao42([&](QWidget *tela) {
                    pagarCem(pagou);
                    clicar(tela, "btFinalizar");
                });
                clicar(mc, "btIncluir");
                // Card 22: one item, blocked at the turnstile while open; closed with
                // its entrance and paid in cash, it is released.
                abrirCartao("tecla_2", "tecla_2", [&](QWidget *tela) {
                    aoAbrirModal(QStringLiteral("frmIdentificarSetorVenda"), [](QWidget *s) { clicar(s, "btnConfirmar"); });
                    clicar(tela, "btLanctoCodigo");
                    for (const char *b : {"btn1", "btnEnter", "btnFechar"})
                        clicar(tela, b);
                    catracaAberto = situacaoCatraca(dia.dados.path(), "T-0022");
                    comandoAberto = comandoCatraca(dia.dados.path(), 22);
                    portariaMulher();
                    pagarCem(pagou22);
                    clicar(tela, "btFinalizar");
                    catracaFechado = situacaoCatraca(dia.dados.path(), "T-0022");
                });
                clicar(mc, "btIncluir");
                clicar(mc, "btnFechar");
            });
            ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Venda Cartão")));
        },
        QStringLiteral("150,00"));
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(abriuCaixa);
    EXPECT_TRUE(setor);
    EXPECT_EQ(itens, 2);
    EXPECT_TRUE(conferiu);
    EXPECT_TRUE(pagou);
    EXPECT_TRUE(pagou22);
    EXPECT_EQ(catracaAberto, QStringLiteral("1")) << "the open card is blocked at the turnstile";
    EXPECT_EQ(comandoAberto, 'C');
    EXPECT_EQ(catracaFechado, QStringLiteral("0")) << "the paid card is released";
    EXPECT_EQ(comandoCatraca(dia.dados.path(), 22), 'L');
    EXPECT_EQ(comandoCatraca(dia.dados.path(), 42), 'L') << "a card of nobody registered gets its command file too";
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto ler = [&](const char *sql) {
        DataSetPtr ds = att->query(*tr, QString::fromUtf8(sql), {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    // One sale for the card, closed, with its two items, its conference mark and its entrance.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE CAR_CODIGO = 42").asInteger(), 1);
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA "
                  "AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 42").asString(),
              QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT PRO_CODIGO FROM VENDAITEM WHERE VIT_CANCELADO = 'N' AND PRO_CODIGO IN (1, 2) "
                  "AND VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDACARTAO WHERE CAR_CODIGO = 42) ORDER BY VIT_NUMLANCTO)")
                  .asString(),
              QStringLiteral("1 2"));
    EXPECT_EQ(ler("SELECT VCA_PREFECHATO FROM VENDACARTAO WHERE CAR_CODIGO = 42").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 42").asCurrency(), Currency(20));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 22").asCurrency(), Currency(20)) << "closed with its entrance";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE FIN_CODIGO = 1 AND VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDA "
                  "WHERE VEN_TIPOVENDA = 4)").asInteger(), 2) << "each card paid in cash";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the closed cards are free again";
    // Each department got card 42's items once, when the card was first left; card 22's at its closing.
    EXPECT_EQ(ler("SELECT LIST(T.DPI_CODIGO || ':' || T.TKD_SITUACAO, ' ') FROM (SELECT * FROM TICKETDEPTO ORDER BY DPI_CODIGO) T "
                  "JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = T.LOJ_CODIGO AND VC.CAI_DATA = T.CAI_DATA AND VC.VEN_CONTROLE = T.VEN_CONTROLE "
                  "WHERE VC.CAR_CODIGO = 42").asString(),
              QStringLiteral("1:E 2:E"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM TICKETDEPTO T JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = T.LOJ_CODIGO AND VC.CAI_DATA = T.CAI_DATA "
                  "AND VC.VEN_CONTROLE = T.VEN_CONTROLE WHERE VC.CAR_CODIGO = 22").asInteger(), 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE COALESCE(VIT_IMPR, 'N') <> 'S' AND PRO_CODIGO IN (1, 2) "
                  "AND VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDA WHERE VEN_TIPOVENDA = 4)").asInteger(), 0);
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA "
                  "AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 22").asString(),
              QStringLiteral("F"));
    tr.reset();
    att.reset();
}

namespace {

// ---- The table's whole way on the store day: table 8 is opened on the map (its area asked),
// three cheese breads are launched on the touch table screen and one of them deleted, an espresso
// launched, the espresso goes to table 9
// through "Transferência" / "Itens entre mesas", the bill of table 8 is printed (10% service, no
// parking, no split), then from the closing question its partial closing shares everything
// between two people and the first pays in cash (its bill with the service, no parking); the rest
// is closed and paid in cash.
struct MesaTransferidaDoDia
{
    bool abriu = false, excluiu = false, transferiu = false, conferiu = false, janela = false, pagouParte = false,
         pagouResto = false;
    QString totalAntes, totalDepois; // table 8 before and after the transfer
    QString totalParcial;            // the partial closing's total
};

// Types the number on the map and presses its "Enter".
void escolherNoMapa(QWidget *mapa, const char *numero)
{
    mapa->findChild<QLineEdit *>(QStringLiteral("edMesa"))->setText(QString::fromLatin1(numero));
    clicar(mapa, "btnEnter");
}

// Pays the open payment screen in cash with the keys given and confirms the change.
void pagarMesaEmDinheiro(QWidget *fin, std::initializer_list<const char *> teclas, bool &pagou)
{
    ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
    clicar(fin, "btnLimpar");
    for (const char *b : teclas)
        clicar(fin, b);
    aoAbrirModal(QStringLiteral("frmConfirmar"), [&pagou](QWidget *troco) {
        pagou = true;
        tecla(troco, Qt::Key_Return);
    });
    clicar(fin, "btnEnter");
}

MesaTransferidaDoDia transferirEFecharMesa(QWidget *menu)
{
    MesaTransferidaDoDia r;
    aoAbrirModal(QStringLiteral("frmMapaMesa"), [&](QWidget *mapa) {
        // Table 8 opened and fed; the espresso moved to table 9.
        aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *abrir) {
            aoAbrirModal(QStringLiteral("frmTouchMesaArea"), [&](QWidget *area) {
                aoAbrirModal(QStringLiteral("frmTouchVdMesa"), [&](QWidget *tela) {
                    r.abriu = true;
                    EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                    EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                    EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                    // One cheese bread too many: deleted on the deletion mode.
                    clicar(tela, "btExcluir");
                    EXPECT_TRUE(tocar(tela, "dbcgCupom", QStringLiteral("Pão de queijo")));
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&r](QWidget *c) {
                        r.excluiu = true;
                        tecla(c, Qt::Key_Return); // "Confirma exclusão dos itens selecionados?"
                    });
                    clicar(tela, "btnConfirmarExclusao");
                    clicar(tela, "btLanctoCodigo");
                    for (const char *b : {"btn2", "btnEnter", "btnFechar"})
                        clicar(tela, b);
                    r.totalAntes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
                    aoAbrirModal(QStringLiteral("frmMenuTransferencia"), [&](QWidget *m) {
                        aoAbrirModal(QStringLiteral("frmTouchTransfItens"), [&](QWidget *t) {
                            clicar(t, "tecla_9");
                            clicar(t, "tecla_Enter");
                            auto *lista = t->findChild<QListWidget *>(QStringLiteral("dbgItens"));
                            for (int i = 0; i < lista->count(); ++i)
                                if (lista->item(i)->text().contains(QStringLiteral("Caf"), Qt::CaseInsensitive))
                                    emit lista->itemClicked(lista->item(i));
                            // The free destination opens on the move and asks its area.
                            aoAbrirModal(QStringLiteral("frmTouchMesaArea"), [](QWidget *area) {
                                area->findChild<QLineEdit *>(QStringLiteral("edArea"))->setText(QStringLiteral("SALAO"));
                                tecla(area, Qt::Key_Return);
                            });
                            clicar(t, "btnConfirmar");
                            r.transferiu = !t->isVisible();
                        });
                        m->findChild<MendroBtnMenu *>(QStringLiteral("btnItens"))->click();
                    });
                    clicar(tela, "btTransferencia");
                });
                area->findChild<QLineEdit *>(QStringLiteral("edArea"))->setText(QStringLiteral("VARANDA"));
                tecla(area, Qt::Key_Return);
            });
            tecla(abrir, Qt::Key_Return); // "Confirma a abertura de mesa?"
        });
        escolherNoMapa(mapa, "8");
        // The bill of what is left on table 8 (the store charges no parking): no split.
        aoAbrirModal(QStringLiteral("frmTouchVdMesa"), [&](QWidget *tela) {
            r.totalDepois = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
            aoAbrirModal(QStringLiteral("frmTouchPagtoInd"), [](QWidget *divisao) { tecla(divisao, Qt::Key_Escape); });
            clicar(tela, "btFinalizar");
            r.conferiu = !tela->isVisible();
        });
        escolherNoMapa(mapa, "8");
        // Awaiting closing: the partial closing shares everything between two; the first pays.
        aoAbrirModal(QStringLiteral("frmConfFechMesa"), [&](QWidget *fechar) {
            aoAbrirModal(QStringLiteral("frmMesaFechParc"), [&](QWidget *f) {
                r.janela = true;
                aoAbrirModal([](QWidget *pessoas) {
                    pessoas->findChild<QLineEdit *>(QStringLiteral("edtNumero"))->setText(QStringLiteral("2"));
                    tecla(pessoas, Qt::Key_Return);
                });
                clicar(f, "btnDivisaoProporcional");
                QApplication::processEvents();
                r.totalParcial = f->findChild<QLabel *>(QStringLiteral("lblTotal"))->text();
                aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                    // The part's bill: the store charges no parking, nothing is asked.
                    aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"),
                                 [&](QWidget *fin) { pagarMesaEmDinheiro(fin, {"btn1", "btn0"}, r.pagouParte); });
                    // "Confirma fechamento parcial da mesa?" proposes "Não": "Sim" is chosen.
                    tecla(c, Qt::Key_Left);
                    tecla(c, Qt::Key_Return);
                });
                clicar(f, "btnConfirmar");
                clicar(f, "btnCancelar");
            });
            clicar(fechar, "btnFechParc");
        });
        escolherNoMapa(mapa, "8");
        // The rest: closed and paid.
        aoAbrirModal(QStringLiteral("frmConfFechMesa"), [&](QWidget *fechar) {
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"),
                         [&](QWidget *fin) { pagarMesaEmDinheiro(fin, {"btn1", "btn0"}, r.pagouResto); });
            clicar(fechar, "btnSim");
        });
        escolherNoMapa(mapa, "8");
        tecla(mapa, Qt::Key_Escape);
    });
    EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Mesa")));
    return r;
}

} // namespace

TEST(Programa, StoreDayTableTransfersAnItemAndIsClosedInTwoParts)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        // Each launch of the table reaches the kitchen's display as it is launched.
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--producao-por-lancamento"), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0);
    }
    MesaTransferidaDoDia mesa;
    operarNoMenuDoCaixa([&mesa](QWidget *m2) { mesa = transferirEFecharMesa(m2); });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(mesa.abriu);
    EXPECT_TRUE(mesa.excluiu);
    EXPECT_TRUE(mesa.transferiu);
    EXPECT_EQ(mesa.totalAntes, QStringLiteral("R$ 17,00"));
    EXPECT_EQ(mesa.totalDepois, QStringLiteral("R$ 11,00"));
    EXPECT_TRUE(mesa.conferiu);
    EXPECT_TRUE(mesa.janela);
    EXPECT_EQ(mesa.totalParcial, QStringLiteral("R$ 5,50"));
    EXPECT_TRUE(mesa.pagouParte);
    EXPECT_TRUE(mesa.pagouResto);

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto ler = [&](const char *sql) {
        DataSetPtr ds = att->query(*tr, QString::fromUtf8(sql), {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    // Table 9 holds the espresso, open; table 8 was paid in two sales, each with one of the two
    // cheese breads.
    EXPECT_EQ(ler("SELECT LIST(VI.PRO_CODIGO || ':' || V.VEN_SITUACAO, ' ') FROM VENDAITEM VI JOIN VENDAMESA VM ON VM.LOJ_CODIGO = "
                  "VI.LOJ_CODIGO AND VM.CAI_DATA = VI.CAI_DATA AND VM.VEN_CONTROLE = VI.VEN_CONTROLE JOIN VENDA V ON V.LOJ_CODIGO = "
                  "VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.MES_CODIGO = 9 "
                  "AND VI.VIT_CANCELADO = 'N'")
                  .asString(),
              QStringLiteral("2:A"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                  "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = 8 AND V.VEN_SITUACAO = 'F'")
                  .asInteger(),
              2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                  "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = 8 AND V.VEN_SITUACAO IN ('A', 'P')")
                  .asInteger(),
              0);
    // Each half paid one cheese bread and its 10% service: the rest owes its share of the bill's
    // service, not the whole table's again.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                  "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = 8 AND V.VEN_VLRTOTAL = 6.05")
                  .asInteger(),
              2);
    EXPECT_EQ(ler("SELECT SUM(VIT_QTDE) FROM VENDAITEM WHERE PRO_CODIGO = 1 AND VIT_CANCELADO = 'N' AND VEN_CONTROLE IN "
                  "(SELECT VEN_CONTROLE FROM VENDAMESA WHERE MES_CODIGO = 8)")
                  .asCurrency(),
              Currency(2));
    // The deleted cheese bread stays on the table's sale, cancelled before production.
    EXPECT_EQ(ler("SELECT LIST(VI.PRO_CODIGO || ':' || C.CCI_MOMENTO) FROM VENDAITEM VI JOIN CANCVENDAITEM C ON C.LOJ_CODIGO = "
                  "VI.LOJ_CODIGO AND C.CAI_DATA = VI.CAI_DATA AND C.VEN_CONTROLE = VI.VEN_CONTROLE AND C.VIT_NUMLANCTO = VI.VIT_NUMLANCTO "
                  "WHERE VI.VIT_CANCELADO = 'S' AND VI.VEN_CONTROLE IN (SELECT VEN_CONTROLE FROM VENDAMESA WHERE MES_CODIGO = 8)")
                  .asString(),
              QStringLiteral("1:A"));
    // The kitchen's display got each launch once as it was launched, under its table: the three
    // cheese breads of table 8 (the deleted one cancelled there) and the espresso, which followed
    // its transfer to table 9 instead of being sent again.
    EXPECT_EQ(ler("SELECT LIST(TRP_CODPRODUTO || ':' || TRP_TIPOVENDA || ':' || TRP_CTRLVENDA2 || ':' || TRP_SITUACAO, ' ') FROM "
                  "(SELECT * FROM TRP WHERE TRP_CODIGO = 3 AND TRP_CODPRODUTO IN (1, 2) ORDER BY TRP_CODPRODUTO, TRP_SITUACAO)")
                  .asString(),
              QStringLiteral("1:3:8:A 1:3:8:A 1:3:8:C 2:3:9:A"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM TRP T JOIN VENDAMESA VM ON VM.LOJ_CODIGO = T.LOJ_CODIGO AND VM.CAI_DATA = T.CAI_DATA "
                  "AND VM.VEN_CONTROLE = T.VEN_CONTROLE AND VM.VME_CONTROLE = T.TRP_CTRLVENDA AND VM.MES_CODIGO = T.TRP_CTRLVENDA2 "
                  "WHERE T.TRP_CODPRODUTO = 2")
                  .asInteger(),
              1)
        << "the espresso's row names table 9's sale";
    tr.reset();
    att.reset();
}

namespace {

// The delivery part of the store day, inside "Fechar Pedido" of the main menu (the order screens
// come later, so the orders are taken, dispatched and cancelled through the delivery module while
// the menu's session holds the database): order 1 for the registered customer paid in cash on the
// touch payment screen and dispatched to the courier; order 2 paid and cancelled with its
// justification typed on the touch keyboard; then order 1 typed on the menu's keypad and settled
// on the settling screen.
struct DeliveryDoDia
{
    int pedido1 = 0, pedido2 = 0;
    bool pagou1 = false, pagou2 = false, expediu = false, cancelou = false, fechou = false;
};

void entregarNoDia(QWidget *menu, DeliveryDoDia &r)
{
    aoAbrirModal(QStringLiteral("frmTouchTecladoNumerico"), [&r](QWidget *teclado) {
        TmdDelivery &d = TmdDelivery::criar();
        auto tomarPedido = [&d](bool &pagou) {
            d.InicializarVenda(QStringLiteral("TS"));
            if (!d.CarregarCliente(10))
                return 0;
            d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
            Currency q(1);
            if (!d.CarregarProduto(QStringLiteral("2"), QStringLiteral("TS"), q) || !d.LanctoItem(d.iPRO_CODIGO, QStringLiteral("TS"), q))
                return 0;
            const int numero = d.iVDE_NUMPEDIDO;
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&pagou](QWidget *fin) { pagarMesaEmDinheiro(fin, {"btn2", "btn0"}, pagou); });
            return d.FinalizarVenda(QStringLiteral("TS"), true) ? numero : 0;
        };
        r.pedido1 = tomarPedido(r.pagou1);
        TmdDelivery::PedidoConsultado p;
        r.expediu = r.pedido1 > 0 && d.ConsPediExpe(r.pedido1, p) && d.ExpedirPedido(p.CAI_DATA, p.VEN_CONTROLE, r.pedido1, 20);
        r.pedido2 = tomarPedido(r.pagou2);
        if (r.pedido2 > 0 && d.ConsPedido(r.pedido2, p) && d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
            aoAbrirModal(QStringLiteral("frmTouchTecladoAlfa"), [](QWidget *j) {
                digitar(j, QStringLiteral("CLIENTE DESISTIU"));
                tecla(j, Qt::Key_Return);
            });
            r.cancelou = d.CancelarPedido(QStringLiteral("TS"), p.VEN_CONTROLE, d.sVEN_SITUACAO, false);
        }
        aoAbrirModal(QStringLiteral("frmFecharPedido"), [&r](QWidget *f) {
            r.fechou = f->findChild<QLabel *>(QStringLiteral("lblTotalPagar"))->text() == QStringLiteral("11,00");
            clicar(f, "btSim");
        });
        digitar(teclado, QString::number(r.pedido1));
        tecla(teclado, Qt::Key_Return);
    });
    EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Fechar Pedido")));
}

} // namespace

TEST(Programa, StoreDayDeliveryOrderIsDispatchedSettledAndAnotherCancelled)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    DeliveryDoDia r;
    operarNoMenuDoCaixa([&r](QWidget *m2) { entregarNoDia(m2, r); });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(r.pagou1);
    EXPECT_TRUE(r.expediu);
    EXPECT_TRUE(r.pagou2);
    EXPECT_TRUE(r.cancelou);
    EXPECT_TRUE(r.fechou);
    ASSERT_GT(r.pedido1, 0);
    ASSERT_GT(r.pedido2, 0);

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto ler = [&](const QString &sql) {
        DataSetPtr ds = att->query(*tr, sql, {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    const QString dePedido = QStringLiteral(" FROM VENDA V JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = "
                                            "V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE D.VDE_NUMPEDIDO = %1");
    EXPECT_EQ(ler(QStringLiteral("SELECT V.VEN_SITUACAO") + dePedido.arg(r.pedido1)).asString(), QStringLiteral("F"));
    EXPECT_EQ(ler(QStringLiteral("SELECT D.ENT_CODIGO") + dePedido.arg(r.pedido1)).asInteger(), 20);
    EXPECT_EQ(ler(QStringLiteral("SELECT D.CLI_CODIGO") + dePedido.arg(r.pedido1)).asInteger(), 10);
    EXPECT_EQ(ler(QStringLiteral("SELECT V.VEN_VLRTOTAL") + dePedido.arg(r.pedido1)).asCurrency(), Currency(11)) << "6,00 and the 5,00 fee";
    EXPECT_EQ(ler(QStringLiteral("SELECT V.VEN_SITUACAO") + dePedido.arg(r.pedido2)).asString(), QStringLiteral("C"));
    EXPECT_EQ(ler(QStringLiteral("SELECT D.VDE_CANCJUSTIFIC") + dePedido.arg(r.pedido2)).asString(), QStringLiteral("CLIENTE DESISTIU"));
    tr.reset();
    att.reset();
}

namespace {

// ---- Tab cards on the keyboard card screen on the store day (the terminal set to it by
// "mendro-setup --cartao-teclado"): card 7 gets a cheese bread and card 8 an espresso, each left
// stored with Esc; card 7 comes back and "Junção [F7]" joins card 8 onto it (its entrance chosen
// on the keyboard entrance dialog); card 7 is left stored with both items.
struct JuncaoTecladoDoDia
{
    bool setor = false, portaria = false, juntou = false;
    QString totalDepois;
};

void lancarNoCartaoTeclado(QWidget *tela, const char *cartao, const char *produto)
{
    digitar(tela, QString::fromLatin1(cartao));
    tecla(tela, Qt::Key_Return);
    digitar(tela, QString::fromLatin1(produto));
    tecla(tela, Qt::Key_Return);
    tecla(tela, Qt::Key_Return); // the quantity proposed, 1
}

// Esc stores the card on screen, then its department tickets are printed.
void guardarCartaoTeclado(QWidget *tela)
{
    tecla(tela, Qt::Key_Escape);
}

} // namespace

TEST(Programa, StoreDayJoinsTwoCardsOnTheKeyboardCardScreen)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--cartao-teclado"), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0);
    }
    JuncaoTecladoDoDia r;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmVdCartao"), [&](QWidget *tela) {
            // The first item of a card asks the sector of the store where it is sold.
            const auto setor = [&r](QWidget *s) {
                r.setor = true;
                auto *lista = s->findChild<QListWidget *>(QStringLiteral("dbcgSetorVenda"));
                lista->setCurrentRow(0);
                clicar(s, "btnConfirmar");
            };
            aoAbrirModal(QStringLiteral("frmIdentificarSetorVenda"), setor);
            lancarNoCartaoTeclado(tela, "7", "1");
            guardarCartaoTeclado(tela);
            aoAbrirModal(QStringLiteral("frmIdentificarSetorVenda"), setor);
            lancarNoCartaoTeclado(tela, "8", "2");
            guardarCartaoTeclado(tela);
            // Card 7 again: the join.
            digitar(tela, QStringLiteral("7"));
            tecla(tela, Qt::Key_Return);
            aoAbrirModal(QStringLiteral("frmJuntarCartao"), [&](QWidget *j) {
                aoAbrirModal(QStringLiteral("frmPortaria"), [&](QWidget *p) {
                    r.portaria = true;
                    auto *grade = p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"));
                    for (int i = 0; i < grade->rowCount(); ++i)
                        if (grade->item(i, 1)->text() == QStringLiteral("MULHER"))
                            grade->selectRow(i);
                    clicar(p, "btnConfirmar");
                });
                digitar(j, QStringLiteral("8"));
                tecla(j, Qt::Key_Return);
                r.juntou = j->findChild<QTableWidget *>(QStringLiteral("dbgCartoes"))->rowCount() == 1;
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                tecla(j, Qt::Key_F5);
            });
            tecla(tela, Qt::Key_F7);
            r.totalDepois = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
            guardarCartaoTeclado(tela); // card 7 stored with both items
            tecla(tela, Qt::Key_Escape); // and the screen left
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Venda Cartão")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(r.setor);
    EXPECT_TRUE(r.portaria);
    EXPECT_TRUE(r.juntou);
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto ler = [&](const char *sql) {
        DataSetPtr ds = att->query(*tr, QString::fromUtf8(sql), {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    // Card 7 holds both items, in launch order; card 8's sale is open at zero under card 7, with
    // its entrance "MULHER" (20,00).
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT I.PRO_CODIGO FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = "
                  "I.LOJ_CODIGO AND VC.CAI_DATA = I.CAI_DATA AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7 "
                  "ORDER BY I.VIT_NUMLANCTO)")
                  .asString(),
              QStringLiteral("1 2"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = I.LOJ_CODIGO AND VC.CAI_DATA = I.CAI_DATA "
                  "AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = 8")
                  .asInteger(),
              0);
    EXPECT_EQ(ler("SELECT VC.VCA_CARPRINCIPAL || '/' || V.VEN_SITUACAO FROM VENDACARTAO VC JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                  "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.CAR_CODIGO = 8")
                  .asString(),
              QStringLiteral("N/A"));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 8").asCurrency(), Currency(20));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMJUNCAO").asInteger(), 1);
    EXPECT_EQ(ler("SELECT V.VEN_VLRBRUTO FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA "
                  "AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7")
                  .asCurrency(),
              ler("SELECT SUM(VIT_SUBTOTAL) FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = I.LOJ_CODIGO "
                  "AND VC.CAI_DATA = I.CAI_DATA AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7")
                  .asCurrency());
    EXPECT_FALSE(r.totalDepois.isEmpty());
    tr.reset();
    att.reset();
}

// ---- The waiter terminal on the store day: the cash register of terminal 1 is opened; the
// terminal then starts as a touch waiter terminal, where GERENTE logs in on the touch login, opens
// table 10 on the map (its area asked) and launches two cheese breads on the waiter's launch
// window, then leaves; back as the sale terminal, CAIXA prints the table's bill and closes and pays
// it in cash.
namespace {

bool mudarTerminal(const QString &pasta, const char *opcao)
{
    const QString setup = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup"));
    QProcess p;
    p.start(setup, {QString::fromLatin1(opcao), pasta});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The start login of the day's program: the user and password typed; `aposSenha` says what comes
// next (registered before the login is confirmed).
void entrarComo(const char *usuario, const char *senha, std::function<void(QWidget *login)> aposSenha)
{
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [usuario, senha, aposSenha](QWidget *login) {
        digitar(login, QString::fromLatin1(usuario));
        tecla(login, Qt::Key_Return);
        digitar(login, QString::fromLatin1(senha));
        aposSenha(login);
        tecla(login, Qt::Key_Return);
    });
}

// One value read from the day's store once the program has ended.
SqlValue lerNaLojaDoDia(const DiaDemo &dia, const char *sql)
{
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QString::fromUtf8(sql), {});
    return ds->IsEmpty() ? SqlValue() : ds->Field(0);
}

// Runs one statement on the day's store and commits it.
void executarNaLojaDoDia(const DiaDemo &dia, const char *sql)
{
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    att->execute(*tr, QString::fromUtf8(sql), {});
    tr->commit();
}

struct GarcomDoDia
{
    bool mapa = false, janela = false, mapaFechou = false;
    int itens = 0;
    QString legendaSair;
};

// The waiter's run: touch login, table 10 opened and fed by touch, "Sair [F7]"; the login comes
// back and is given up. What it saw goes to `r`, which outlives the run.
void lancarNoTerminalDoGarcom(GarcomDoDia &r)
{
    entrarComo("GERENTE", "1234", [&r](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMapaMesa"), [&r](QWidget *mapa) {
            r.mapa = true;
            aoAbrirModal(QStringLiteral("frmConfirmar"), [&r](QWidget *abrir) {
                aoAbrirModal(QStringLiteral("frmTouchMesaArea"), [&r](QWidget *area) {
                    aoAbrirModal(QStringLiteral("frmTerminalLanctoGarcom"), [&r](QWidget *tela) {
                        r.janela = true;
                        EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                        EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                        r.itens = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount();
                        r.legendaSair = tela->findChild<QPushButton *>(QStringLiteral("btFinalizar"))->text();
                        clicar(tela, "btFinalizar");
                    });
                    area->findChild<QLineEdit *>(QStringLiteral("edArea"))->setText(QStringLiteral("VARANDA"));
                    tecla(area, Qt::Key_Return);
                });
                tecla(abrir, Qt::Key_Return); // "Confirma a abertura de mesa?"
            });
            // After the waiter left, the map closed and the login is back: given up.
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&r](QWidget *outro) {
                r.mapaFechou = true;
                tecla(outro, Qt::Key_Escape);
            });
            escolherNoMapa(mapa, "10");
        });
    });
}

struct FechamentoDoDia
{
    bool conferiu = false, pagou = false;
    QString total;
};

// CAIXA on the sale terminal (the cash already open): the bill of table 10, then its closing and
// the payment in cash.
void fecharNoCaixa(FechamentoDoDia &r)
{
    entrarComo("CAIXA", "1111", [&r](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&r](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMapaMesa"), [&r](QWidget *mapa) {
                aoAbrirModal(QStringLiteral("frmTouchVdMesa"), [&r](QWidget *tela) {
                    r.total = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
                    // The store charges no parking: the bill goes straight to the split.
                    aoAbrirModal(QStringLiteral("frmTouchPagtoInd"), [](QWidget *divisao) { tecla(divisao, Qt::Key_Escape); });
                    clicar(tela, "btFinalizar");
                    r.conferiu = !tela->isVisible();
                });
                escolherNoMapa(mapa, "10");
                aoAbrirModal(QStringLiteral("frmConfFechMesa"), [&r](QWidget *fechar) {
                    aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"),
                                 [&r](QWidget *fin) { pagarMesaEmDinheiro(fin, {"btn2", "btn0"}, r.pagou); });
                    clicar(fechar, "btnSim");
                });
                escolherNoMapa(mapa, "10");
                tecla(mapa, Qt::Key_Escape);
            });
            EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Mesa")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
}

} // namespace

TEST(Programa, StoreDayWaiterTerminalLaunchesOnATableClosedAtTheCashTerminal)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    operarNoMenuDoCaixa([](QWidget *) {});
    ASSERT_EQ(Shell::executar(*qApp), 0);

    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--garcom-mesa"));
    GarcomDoDia garcom;
    lancarNoTerminalDoGarcom(garcom);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(garcom.mapa);
    EXPECT_TRUE(garcom.janela);
    EXPECT_EQ(garcom.itens, 2);
    EXPECT_EQ(garcom.legendaSair, QStringLiteral("Sair [F7]"));
    EXPECT_TRUE(garcom.mapaFechou) << "Sair [F7] closes the map and the login comes back";

    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--sem-garcom"));
    FechamentoDoDia caixa;
    fecharNoCaixa(caixa);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(caixa.total, QStringLiteral("R$ 11,00"));
    EXPECT_TRUE(caixa.conferiu);
    EXPECT_TRUE(caixa.pagou);

    const auto ler = [&dia](const char *sql) { return lerNaLojaDoDia(dia, sql); };
    // Table 10 was paid with the two cheese breads the waiter (GERENTE's employee, 1) launched,
    // beside the service-charge item of its bill.
    EXPECT_EQ(ler("SELECT LIST(VI.PRO_CODIGO || ':' || VI.GAR_CODIGO || ':' || V.VEN_SITUACAO, ' ') FROM VENDAITEM VI "
                  "JOIN VENDAMESA VM ON VM.LOJ_CODIGO = VI.LOJ_CODIGO AND VM.CAI_DATA = VI.CAI_DATA AND VM.VEN_CONTROLE = VI.VEN_CONTROLE "
                  "JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE "
                  "WHERE VM.MES_CODIGO = 10 AND VI.VIT_CANCELADO = 'N' AND VI.PRO_CODIGO = 1")
                  .asString(),
              QStringLiteral("1:1:F 1:1:F"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA "
                  "AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE VM.MES_CODIGO = 10")
                  .asInteger(),
              1)
        << "one sale: the waiter's visit and the cashier's closing worked on the same table";
}

// ---- The card waiter terminal on the store day: with the cash register of terminal 1 open, the
// terminal starts as a touch card waiter terminal, where GERENTE launches two cheese breads on card
// 42 (its sector asked) and leaves the card screens; back as the sale terminal, CAIXA finishes the
// card on the touch card screen (its entrance chosen) and pays it in cash.
namespace {

struct CartaoGarcomDoDia
{
    bool janela = false, voltouAoLogin = false;
    int itens = 0;
};

void lancarNoCartaoDoGarcom(CartaoGarcomDoDia &r)
{
    entrarComo("GERENTE", "1234", [&r](QWidget *) {
        aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [&r](QWidget *mc) {
            aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [&r](QWidget *e) {
                for (const char *t : {"tecla_4", "tecla_2"})
                    clicar(e, t);
                aoAbrirModal(QStringLiteral("frmTLGCartao"), [&r](QWidget *tela) {
                    r.janela = true;
                    // The waiter's launch asks no sale sector.
                    EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                    EXPECT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
                    r.itens = tela->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount();
                    // Leaving stores the card, then prints its department tickets.
                    clicar(tela, "btFechar");
                });
                clicar(e, "btConfirmar");
            });
            // "Fechar" left the card screens: the login is back for the next waiter, given up.
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&r](QWidget *outro) {
                r.voltouAoLogin = true;
                tecla(outro, Qt::Key_Escape);
            });
            clicar(mc, "btIncluir");
        });
    });
}

struct CartaoFechadoDoDia
{
    bool tela = false, pagou = false;
};

void fecharCartaoNoCaixa(CartaoFechadoDoDia &r)
{
    entrarComo("CAIXA", "1111", [&r](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&r](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmTouchMenuCartao"), [&r](QWidget *mc) {
                aoAbrirModal(QStringLiteral("frmTouchSelecionarCartao"), [&r](QWidget *e) {
                    for (const char *t : {"tecla_4", "tecla_2"})
                        clicar(e, t);
                    aoAbrirModal(QStringLiteral("frmTouchVdCartao"), [&r](QWidget *tela) {
                        r.tela = true;
                        aoAbrirModal(QStringLiteral("frmTouchPortaria"), [&r](QWidget *p) {
                            auto *grade = p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"));
                            for (int i = 0; i < grade->rowCount(); ++i)
                                if (grade->item(i, 1)->text() == QStringLiteral("MULHER"))
                                    grade->selectRow(i);
                            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&r](QWidget *fin) {
                                ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
                                for (const char *b : {"btnLimpar", "btn1", "btn0", "btn0"})
                                    clicar(fin, b);
                                aoAbrirModal(QStringLiteral("frmConfirmar"), [&r](QWidget *troco) {
                                    r.pagou = true;
                                    tecla(troco, Qt::Key_Return);
                                });
                                clicar(fin, "btnEnter");
                            });
                            clicar(p, "btnConfirmar");
                        });
                        clicar(tela, "btFinalizar");
                    });
                    clicar(e, "btConfirmar");
                    clicar(e, "btCancelar");
                });
                clicar(mc, "btIncluir");
                clicar(mc, "btnFechar");
            });
            EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Cartão")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
}

} // namespace

TEST(Programa, StoreDayCardWaiterTerminalLaunchesOnACardClosedAtTheCashTerminal)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    operarNoMenuDoCaixa([](QWidget *) {}, QStringLiteral("150,00"));
    ASSERT_EQ(Shell::executar(*qApp), 0);

    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--garcom-cartao"));
    // The cheese bread shows on the kitchen's display; the store sends a card's items there when
    // the card is left, not at each launch.
    executarNaLojaDoDia(dia, "UPDATE OR INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                             "VALUES (1, 1, 1, 3) MATCHING (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA)");
    CartaoGarcomDoDia garcom;
    lancarNoCartaoDoGarcom(garcom);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(garcom.janela);
    EXPECT_EQ(garcom.itens, 2);
    EXPECT_TRUE(garcom.voltouAoLogin) << "Fechar leaves the card screens and the login comes back";
    // Leaving the card sent both cheese breads to the kitchen's display, their production started.
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM TRP T JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = T.LOJ_CODIGO AND VC.CAI_DATA = "
                                  "T.CAI_DATA AND VC.VEN_CONTROLE = T.VEN_CONTROLE WHERE VC.CAR_CODIGO = 42 AND T.TRP_CODIGO = 3 "
                                  "AND T.TRP_CODPRODUTO = 1")
                  .asInteger(),
              2);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = I.LOJ_CODIGO AND "
                                  "VC.CAI_DATA = I.CAI_DATA AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = 42 "
                                  "AND I.PRO_CODIGO = 1 AND I.VIT_HRPRODUCAOINI IS NOT NULL")
                  .asInteger(),
              2);

    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--sem-garcom"));
    CartaoFechadoDoDia caixa;
    fecharCartaoNoCaixa(caixa);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(caixa.tela);
    EXPECT_TRUE(caixa.pagou);

    const auto ler = [&dia](const char *sql) { return lerNaLojaDoDia(dia, sql); };
    // One sale for card 42, the waiter's two cheese breads on it, closed and paid.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE CAR_CODIGO = 42").asInteger(), 1);
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO || ':' || (SELECT COUNT(*) FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO "
                  "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE AND I.PRO_CODIGO = 1 AND I.VIT_CANCELADO = 'N') "
                  "FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA "
                  "AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 42")
                  .asString(),
              QStringLiteral("F:2"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the closed card is free again";
}

// A counter sale whose kitchen dish reaches the kitchen's production display: the demo terminal
// shows the kitchen's display from the main menu, with the order's weighed salad and not the
// cheese bread (printed on the kitchen's ticket only), and marking the order done there takes it
// off the display.
TEST(Programa, StoreDayCounterSaleShowsOnTheKitchenDisplayAndIsMarkedDone)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QTemporaryDir &dados = dia.dados;

    bool pago = false;
    QStringList pedidos, depois;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            ASSERT_TRUE(tocar(tela, "dbcgGrupo", QStringLiteral("Pratos")));
            aoAbrirModal(QStringLiteral("frmBalanca"), [](QWidget *) {}); // the demo scale's 850 g
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Salada por quilo")));
            pago = pagarEmDinheiro(tela, {"btn1", "btn0", "btn0"});
            clicar(tela, "btFechar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
        aoAbrirModal(QStringLiteral("frmTouchTRP"), [&](QWidget *trp) {
            auto *lista = trp->findChild<QListWidget *>(QStringLiteral("lstPedidos"));
            for (int i = 0; i < lista->count(); ++i)
                pedidos << lista->item(i)->text();
            tecla(trp, Qt::Key_Return); // "Concluir [Enter]" on the selected order
            for (int i = 0; i < lista->count(); ++i)
                depois << lista->item(i)->text();
            clicar(trp, "btnSair");
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Tela de Produção")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);
    ASSERT_EQ(pedidos.size(), 1) << pedidos.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(pedidos[0].startsWith(QStringLiteral("BALCÃO "))) << pedidos[0].toStdString();
    EXPECT_TRUE(pedidos[0].contains(QStringLiteral("Salada por quilo"))) << pedidos[0].toStdString();
    EXPECT_FALSE(pedidos[0].contains(QStringLiteral("Pão de queijo"))) << pedidos[0].toStdString();
    EXPECT_TRUE(depois.isEmpty()) << depois.join(QStringLiteral("\n---\n")).toStdString();

    FbConnectionParams p;
    p.database = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    // The kitchen display's rows: the salad only, finished there.
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT LIST(DISTINCT TRP_CODIGO || ':' || TRP_CODPRODUTO || ':' || TRP_SITUACAO || ':' || "
                                                   "COALESCE(TRP_PEDIDOBAIXADO, '-') || ':' || IIF(TRP_HRPRODUCAOFIM IS NULL, 'sem', 'fim'), ' ') "
                                                   "FROM TRP"),
                               {});
    EXPECT_EQ(ds->Field(0).asString(), QStringLiteral("3:3:F:S:fim"));
    ds = att->query(*tr, QStringLiteral("SELECT COUNT(*), SUM(TRP_QTDE) FROM TRP"), {});
    EXPECT_EQ(ds->Field(0).asInteger(), 1) << "the salad once";
    EXPECT_EQ(ds->Field(1).asCurrency(), Currency::fromString(QStringLiteral("0.85")));
    // Sent once: the items are marked, and their production start stamped.
    ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_TRP = 3 AND VIT_IMPR = 'S' AND VIT_HRPRODUCAOINI IS NOT NULL"), {});
    EXPECT_EQ(ds->Field(0).asInteger(), 1);
    tr.reset();
    att.reset();
}

// ---- Printers and devices on the store day: the manager registers a new printer and a new
// print department from "Configurações e Cadastros" > "Configuração Impressoras relatórios TRP",
// gives the printer a port on terminal 1 and routes the department to it there, and moves the
// espresso to that department on the product screen; the espresso sold at the counter then comes
// out on the new printer only.
namespace {

// The registrations through the devices menu, each screen closed after its work; true when all
// four screens were reached.
bool registrarCafeteria(QWidget *dispositivos)
{
    int telas = 0;
    aoAbrirModal(QStringLiteral("frmCadImpressora"), [&](QWidget *w) {
        auto *cad = static_cast<TCadPadrao *>(w);
        tecla(cad, Qt::Key_F3); // the proposed code, 4
        cad->findChild<QLineEdit *>(QStringLiteral("edtIMP_MARCAMOD"))->setText(QStringLiteral("Térmica cafeteria"));
        for (const char *c : {"cbxIMP_TIPOCOLUNA", "cbxIMP_COLUNACOMPRIMIDA", "cbxIMP_VERIFICACAO"})
            cad->findChild<QComboBox *>(QString::fromLatin1(c))->setCurrentIndex(0);
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
        tecla(cad, Qt::Key_F5);
        telas += cad->cEstadoTabela == QLatin1Char('B');
        tecla(cad, Qt::Key_F7);
    });
    clicarPorTexto(dispositivos, QStringLiteral("Impressoras não Fiscais"));
    aoAbrirModal(QStringLiteral("frmCadDeptoImpressao"), [&](QWidget *w) {
        auto *cad = static_cast<TCadPadrao *>(w);
        tecla(cad, Qt::Key_F3); // the proposed code, 3
        cad->findChild<QLineEdit *>(QStringLiteral("edtDPI_DESCRICAO"))->setText(QStringLiteral("cafeteria"));
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
        tecla(cad, Qt::Key_F5);
        telas += cad->cEstadoTabela == QLatin1Char('B');
        tecla(cad, Qt::Key_F7);
    });
    clicarPorTexto(dispositivos, QStringLiteral("Departamento de Impressão"));
    // On terminal 1: the printer's port, then the department's printer.
    const auto linhaDoCodigo = [](QTableWidget *g, int codigo) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == QString::number(codigo))
                return r;
        return -1;
    };
    const auto rota = [&](const char *tela, int codigo, int coluna, const QString &valor) {
        aoAbrirModal(QString::fromLatin1(tela), [&, codigo, coluna, valor](QWidget *w) {
            auto *pdv = w->findChild<QLineEdit *>(QStringLiteral("edtPDV"));
            pdv->setText(QStringLiteral("1"));
            tecla(pdv, Qt::Key_Return);
            auto *g = w->findChild<QTableWidget *>(QStringLiteral("grdConfig"));
            const int r = linhaDoCodigo(g, codigo);
            if (r >= 0) {
                g->item(r, coluna)->setText(valor);
                ++telas;
            }
            tecla(w, Qt::Key_F7);
        });
    };
    rota("frmConfigPdvImpr", 4, 2, QStringLiteral("producao-cafeteria/"));
    clicarPorTexto(dispositivos, QStringLiteral("Configuração de Impressora por PDV"));
    rota("frmConfigDeptoImpr", 3, 3, QStringLiteral("4"));
    clicarPorTexto(dispositivos, QStringLiteral("Config. de Depto. de Impressão por PDV"));
    return telas == 4;
}

} // namespace

TEST(Programa, StoreDayProductRoutedToANewDepartmentPrintsOnItsNewPrinter)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);

    bool registrou = false, produto = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *config) {
                aoAbrirModal(QStringLiteral("frmMenuImpressoraRelatorio"), [&](QWidget *dispositivos) {
                    registrou = registrarCafeteria(dispositivos);
                    tecla(dispositivos, Qt::Key_Escape);
                });
                clicarPorTexto(config, QStringLiteral("Configuração Impressoras relatórios TRP"));
                // The espresso (product 2) goes to the new department.
                aoAbrirModal(QStringLiteral("frmCadProduto"), [&](QWidget *cad) {
                    auto *codigo = cad->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
                    codigo->setFocus();
                    codigo->setText(QStringLiteral("2"));
                    tecla(cad, Qt::Key_Return);
                    auto *depto = cad->findChild<QComboBox *>(QStringLiteral("dbcbxDeptoImpr"));
                    const int i = depto ? depto->findText(QStringLiteral("CAFETERIA"), Qt::MatchContains) : -1;
                    if (i >= 0) {
                        depto->setCurrentIndex(i);
                        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                        tecla(cad, Qt::Key_F5);
                        produto = !cad->findChild<QWidget *>(QStringLiteral("pnlCadastro"))->isEnabled();
                    }
                    tecla(cad, Qt::Key_F7);
                });
                clicarPorTexto(config, QStringLiteral("Produtos"));
                tecla(config, Qt::Key_Escape);
            });
            clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros"));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(registrou);
    ASSERT_TRUE(produto);

    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        clicar(tela, "btLanctoCodigo");
        clicar(tela, "btn2"); // the espresso by its code
        clicar(tela, "btnEnter");
        clicar(tela, "btnFechar");
        pago = pagarEmDinheiro(tela, {"btn1", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);

    // The port typed in the grid is kept upper-cased: the new printer's folder.
    const QDir nova(dia.dados.filePath(QStringLiteral("PRODUCAO-CAFETERIA")));
    const QStringList tickets = nova.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_EQ(tickets.size(), 1) << nova.path().toStdString();
    QFile f(nova.filePath(tickets[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("CAFETERIA"))) << texto.toStdString();
    // (saved on the product screen, its description is upper case now)
    EXPECT_TRUE(texto.contains(QStringLiteral("1   CAFE EXPRESSO"))) << texto.toStdString();
    // The bar, where the espresso went before, got nothing.
    EXPECT_TRUE(QDir(dia.dados.filePath(QStringLiteral("producao-bar"))).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());
}

// The demo store calls its orders on the panel of the waiting area: a counter sale, then "Chamar
// senha" from the main menu lists it by its control number; Enter puts the number on the panel and
// stamps the end of production, and the sale leaves the list.
TEST(Programa, StoreDayCompletedOrderGoesToTheNumberPanel)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);

    bool pago = false;
    QStringList antes, depois;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            pago = pagarEmDinheiro(tela, {"btn1", "btn0"});
            clicar(tela, "btFechar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
        aoAbrirModal(QStringLiteral("frmTouchConcluirProducao"), [&](QWidget *tela) {
            auto *grade = tela->findChild<QTableWidget *>(QStringLiteral("grdVendas"));
            for (int r = 0; r < grade->rowCount(); ++r)
                antes << grade->item(r, 0)->text() + QLatin1Char(' ') + grade->item(r, 1)->text() + QLatin1Char(' ') + grade->item(r, 3)->text();
            clicar(tela, "btnEnter");
            for (int r = 0; r < grade->rowCount(); ++r)
                depois << grade->item(r, 3)->text();
            clicar(tela, "btnSair");
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Chamar senha")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);
    ASSERT_EQ(antes.size(), 1);
    EXPECT_TRUE(antes[0].startsWith(QStringLiteral("BALCÃO 1 - SALÃO "))) << antes[0].toStdString();
    EXPECT_TRUE(depois.isEmpty());

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT S.PNL_CODIGO, S.SEN_SEQ, S.SEN_SENHA, IIF(COALESCE(VB.OIM_CONTROLE, 0) > 0, VB.OIM_CONTROLE, VB.VBA_CTRLALEAT) FROM SENHA S JOIN VENDABALCAO VB ON "
                                                   "VB.LOJ_CODIGO = S.LOJ_CODIGO AND VB.CAI_DATA = S.CAI_DATA AND VB.VEN_CONTROLE = S.VEN_CONTROLE"),
                               {});
    ASSERT_FALSE(ds->IsEmpty());
    EXPECT_EQ(ds->Field(0).asInteger(), 1);
    EXPECT_EQ(ds->Field(1).asInteger(), 1);
    EXPECT_EQ(ds->Field(2).asString(), QString::number(ds->Field(3).asInteger()));
    // the order's number, else its control number (the one the list showed)
    ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_HRPRODUCAOFIM IS NULL "
                                             "AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)"), {});
    EXPECT_EQ(ds->Field(0).asInteger(), 0);
    tr.reset();
    att.reset();
}


// After the day's counter sale, the manager opens "Consulta / Relatório", "Consulta de
// Faturamento", "Faturamento - por Data" for today and finds the day's total: the sum of the
// items of the day's finished sales.
TEST(Programa, StoreDayRevenueByDateFindsTheDaysTotal)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);

    QString total, tickets;
    bool aberto = false;
    entrarComo("GERENTE", "1234", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuRelatorio"), [&](QWidget *relatorios) {
                aoAbrirModal(QStringLiteral("frmMenuConsultaFaturamento"), [&](QWidget *faturamento) {
                    aoAbrirModal(QStringLiteral("frmFatData"), [&](QWidget *tela) {
                        aberto = true;
                        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
                        tela->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(hoje);
                        tela->findChild<QLineEdit *>(QStringLiteral("dedFinal"))->setText(hoje);
                        tecla(tela, Qt::Key_F2);
                        total = tela->findChild<QLabel *>(QStringLiteral("lbtotgeral"))->text();
                        tickets = tela->findChild<QLabel *>(QStringLiteral("lbtottc"))->text();
                        tecla(tela, Qt::Key_F7);
                    });
                    ASSERT_TRUE(clicarPorTexto(faturamento, QStringLiteral("Faturamento - por Data")));
                    tecla(faturamento, Qt::Key_F7);
                });
                ASSERT_TRUE(clicarPorTexto(relatorios, QStringLiteral("Consulta de Faturamento")));
                tecla(relatorios, Qt::Key_F7);
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Consulta / Relatório")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(aberto);
    const Currency doDia = lerNaLojaDoDia(dia, "SELECT COALESCE(SUM(VI.VIT_SUBTOTAL), 0) FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO "
                                              "AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                                              "WHERE V.CAI_DATA = CURRENT_DATE AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N'")
                              .asCurrency();
    EXPECT_GT(doDia, Currency());
    EXPECT_EQ(total, doDia.format(QStringLiteral("###,##0.00")));
    EXPECT_EQ(tickets, QStringLiteral("1"));
}

// ---- Head-office synchronisation on the store day: the demo store synchronised with the head
// office's stand-in sells at the counter; the day closing ("Encerramento de Dia") sends the day,
// which the head office acknowledges, and the day ends exported.
namespace {

struct MatrizDoDia
{
    QProcess processo;
    quint16 porta = 0;
    explicit MatrizDoDia(const QString &pasta)
    {
        processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("matriz-sim")),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta, QStringLiteral("--usuario"),
                        QStringLiteral("DEMO"), QStringLiteral("--senha"), QStringLiteral("demo")});
        while (processo.waitForReadyRead(10000) || processo.canReadLine()) {
            const QByteArray l = processo.readLine().trimmed();
            if (l.startsWith("PORTA ")) {
                porta = quint16(l.mid(6).toUInt());
                break;
            }
        }
    }
    ~MatrizDoDia()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
};

} // namespace

TEST(Programa, StoreDayClosingSendsTheDayToTheHeadOffice)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString pastaMatriz = dia.dados.filePath(QStringLiteral("matriz"));
    MatrizDoDia matriz(pastaMatriz);
    ASSERT_NE(matriz.porta, 0);
    {
        const QString setup = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup"));
        QProcess p;
        p.start(setup, {QStringLiteral("--sincronismo"), QString::number(matriz.porta), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAll().toStdString();
    }

    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn2", "btn0"});
    });
    ASSERT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);

    // The cash register's reduction and closing have their own store days: here the opening is
    // left closed as they leave it, and the manager closes the day from "Operacional".
    {
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F'"));
        att->execute(*tr, QStringLiteral("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N'"));
        tr->commit();
    }
    QStringList mensagens;
    QString focoNaPergunta, diaAntes, diaDepoisDoNao;
    entrarComo("GERENTE", "1234", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuOperacional"), [&](QWidget *operacional) {
                const char *situacao = "SELECT LIST(CAI_EXPORTADO || CAI_ABERTO) FROM CAIXASITUACAO";
                // "Se o encerramento do dia for realizado, ...": Enter answers the focused "Não",
                // and nothing is closed or sent.
                diaAntes = lerNaLojaDoDia(dia, situacao).asString();
                aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                    focoNaPergunta = c->focusWidget() ? c->focusWidget()->objectName() : QString();
                    tecla(c, Qt::Key_Return);
                });
                tecla(operacional, Qt::Key_0);
                tecla(operacional, Qt::Key_4); // "Encerramento de Dia (Atualização Diária)"
                tecla(operacional, Qt::Key_Return);
                diaDepoisDoNao = lerNaLojaDoDia(dia, situacao).asString();
                // Again, "Sim" chosen with the arrow key; then what the closing tells.
                if (diaDepoisDoNao == diaAntes) {
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&mensagens](QWidget *c) {
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&mensagens](QWidget *m) {
                            for (QLabel *l : m->findChildren<QLabel *>())
                                mensagens << l->text();
                            tecla(m, Qt::Key_Return);
                        });
                        tecla(c, Qt::Key_Left);
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(operacional, Qt::Key_0);
                    tecla(operacional, Qt::Key_4);
                    tecla(operacional, Qt::Key_Return);
                }
                tecla(operacional, Qt::Key_Escape);
            });
            EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Operacional")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(focoNaPergunta, QStringLiteral("btnNao"));
    ASSERT_EQ(diaDepoisDoNao, diaAntes) << "Enter on the proposed \"Não\" closed the day";
    EXPECT_NE(diaAntes, QStringLiteral("SN"));

    // The head office took the day's file in once and the day is marked exported.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QString nome = QStringLiteral("sinc000000123") + hoje + QStringLiteral(".045");
    QFile registro(QDir(pastaMatriz).filePath(QStringLiteral("registro.txt")));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly)) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QString::fromLatin1(registro.readAll()).startsWith(QStringLiteral("MOVIMENTO ") + nome));
    QFile recebido(QDir(pastaMatriz).filePath(QStringLiteral("recebidos/") + nome));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(recebido.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Record by record: header, installation, the opening, the two cheese breads, the hour's
    // sales, the tickets, the opening's totals, the end; the fiscal coupon with its items and its
    // payment, the fiscal closing; the copy of the sale with its items and payment, its trailer.
    QStringList codigos;
    for (const QString &l : linhas) {
        if (l.startsWith(QLatin1Char('S')) || l.startsWith(QLatin1Char('V')))
            codigos << (QStringList{"S1", "S5", "S9", "V9"}.contains(l.left(2)) ? l.left(2) : l.left(3));
        else
            codigos << (l.startsWith(QLatin1Char('3')) ? l.left(2) : l.left(1));
    }
    const QString seq = codigos.join(QLatin1Char(' '));
    // After the installation record come the store's registries (fiscal-mode settings first).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0 D( D)+ 1 3A.* 3F 3H 5 9 S7A( S7B)+ S7C S9 V0A V1A( V3A)+ V5A V9$")).match(seq).hasMatch())
        << linhas.join(QLatin1Char('\n')).toStdString();
    // The coupon's number is the same in its fiscal record and in the copy of the sale.
    const qsizetype cupom = codigos.indexOf(QStringLiteral("S7A")), venda = codigos.indexOf(QStringLiteral("V1A"));
    ASSERT_GT(cupom, 0);
    ASSERT_GT(venda, cupom);
    EXPECT_EQ(linhas[cupom].mid(31, 6).toInt(), linhas[venda].mid(159, 6).toInt()) << linhas[cupom].toStdString();
    EXPECT_NE(linhas[cupom].mid(31, 6).toInt(), 0);
    ASSERT_GE(linhas.size(), 4);
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("D002"))) << linhas[2].toStdString();
    const qsizetype primeiroItem = codigos.indexOf(QStringLiteral("3A"));
    ASSERT_GT(primeiroItem, 0);
    // The demo store maps no head-office sale type to its openings: the day's update gives the
    // counter sale and its item their mode, 1.
    EXPECT_EQ(linhas[primeiroItem].toStdString(), "3A" "001" "0000000000001" "01" "000000020000" "000000000550");
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(CAI_EXPORTADO || CAI_ABERTO) FROM CAIXASITUACAO").asString(), QStringLiteral("SN"));
}


// A counter sale paid by credit card through the card management program: the demo terminal on
// the file-exchange client (mendro-setup --tef) with the stand-in program answering; the card
// transaction is approved during the payment and confirmed only once the coupon closed.
TEST(Programa, StoreDayCounterSalePaidByCardIsConfirmedAfterTheCoupon)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--tef"));
    const QString tef = dia.dados.filePath(QStringLiteral("tef"));
    QProcess gp;
    gp.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-tef-gp-sim")),
             {tef + QStringLiteral("/req"), tef + QStringLiteral("/resp")});
    ASSERT_TRUE(gp.waitForStarted(5000));

    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [](QWidget *fin) {
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Cartão de crédito")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); }); // "CONFIRMA FECHAMENTO?"
            clicar(fin, "btnEnter");
        });
        clicar(tela, "btFinalizar");
        pago = esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    gp.kill();
    gp.waitForFinished(5000);
    ASSERT_TRUE(pago);

    // One transaction at the program, confirmed; its row closed, tied to the stored sale.
    QFile livro(tef + QStringLiteral("/gp-sim.json"));
    ASSERT_TRUE(livro.open(QIODevice::ReadOnly));
    const QJsonArray transacoes = QJsonDocument::fromJson(livro.readAll()).array();
    ASSERT_EQ(transacoes.size(), 1);
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("estado")).toString(), QStringLiteral("confirmada"));
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("centavos")).toInteger(), 550);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM TEFOPERACAO T JOIN VENDA V ON V.LOJ_CODIGO = T.LOJ_CODIGO AND "
                                  "V.CAI_DATA = T.CAI_DATA AND V.VEN_CONTROLE = T.VEN_CONTROLE "
                                  "WHERE T.TEF_ABERTA = 'N' AND T.TEF_000 = 'CRT' AND V.VEN_SITUACAO = 'F'")
                  .asInteger(),
              1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAFINALTEF WHERE FIN_CODIGO = 2").asInteger(), 1);
}

// A card the card management program declines: the operator reads the program's message, the
// card payment goes, the sale stays open and is paid in cash; nothing is charged nor kept of the
// card.
TEST(Programa, StoreDayCounterSaleCardDeclinedThenPaidInCash)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--tef"));
    const QString tef = dia.dados.filePath(QStringLiteral("tef"));
    {
        QFile ini(tef + QStringLiteral("/gp-sim.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("modo=recusar\n");
    }
    QProcess gp;
    gp.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-tef-gp-sim")),
             {tef + QStringLiteral("/req"), tef + QStringLiteral("/resp")});
    ASSERT_TRUE(gp.waitForStarted(5000));

    bool recusada = false, pago = false;
    QString mensagem;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Cartão de crédito")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); }); // "CONFIRMA FECHAMENTO?"
            aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
                for (QLabel *l : m->findChildren<QLabel *>())
                    mensagem += l->text();
                recusada = true;
                tecla(m, Qt::Key_Return);
            });
            // Back on the payment screen with the card payment gone: cash.
            aoAbrirModalQuando(QStringLiteral("frmTouchFinalizaVenda"), [&] { return recusada; }, [](QWidget *f2) {
                ASSERT_TRUE(tocar(f2, "dbcgFinalizador", QStringLiteral("Dinheiro")));
                clicar(f2, "btnLimpar");
                clicar(f2, "btn1");
                clicar(f2, "btn0");
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                clicar(f2, "btnEnter");
            });
            clicar(fin, "btnEnter");
        });
        clicar(tela, "btFinalizar");
        pago = esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; }, 20000);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    gp.kill();
    gp.waitForFinished(5000);
    EXPECT_TRUE(recusada);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("TRANSACAO NEGADA"))) << mensagem.toStdString();
    ASSERT_TRUE(pago);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA V JOIN VENDAFINAL F ON F.LOJ_CODIGO = V.LOJ_CODIGO AND F.CAI_DATA = V.CAI_DATA "
                                  "AND F.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.VEN_SITUACAO = 'F' AND F.FIN_CODIGO = 1")
                  .asInteger(),
              1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAFINAL WHERE FIN_CODIGO = 2").asInteger(), 0);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAFINALTEF").asInteger(), 0);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM TEFOPERACAO WHERE TEF_000 = 'CRT'").asInteger(), 0);
    QFile livro(tef + QStringLiteral("/gp-sim.json"));
    EXPECT_TRUE(!livro.open(QIODevice::ReadOnly) || QJsonDocument::fromJson(livro.readAll()).array().isEmpty()) << "nothing charged";
}

// A counter sale on a terminal that issues NFC-e (mendro-setup --nfce): closed through the
// screens, its document authorised by the fiscal middleware's stand-in, recorded and filed, and
// its DANFE with the items and the QR code printed on the terminal's receipt printer.
#include "invoice/qfx/SimuladorQfx.h"
#include <QDirIterator>
#include <QRegularExpression>

// Terminal 1 of the day's demo store issues NFC-e through that stand-in (mendro-setup --nfce).
static void tornarTerminalNFCe(const DiaDemo &dia, const SimuladorQfx &qfx)
{
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MENDRO_QFX_PORTA"), qfx.porta());
    setup.setProcessEnvironment(env);
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--nfce"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(120000));
    ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
}
TEST(Programa, StoreDayNFCeTerminalHasItsCounterSaleAuthorisedAndItsDanfePrinted)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;

    // The cash opening of an NFC-e terminal offers its documents left in contingency: none here.
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);

    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(VNE_STATUS) FROM VENDANFE").asString(), QStringLiteral("T"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM NFCEENVIO").asInteger(), 0);
    const QString chave = lerNaLojaDoDia(dia, "SELECT VNE_CHAVENFE FROM VENDANFE").asString().trimmed();
    ASSERT_EQ(chave.size(), 44);
    QDirIterator xml(dia.dados.path(), {chave + QStringLiteral(".xml")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_TRUE(xml.hasNext()) << "the authorised XML is filed";
    // The DANFE with the sale's items on the receipt printer; no fiscal coupon was opened.
    QByteArray impresso;
    QDirIterator it(dia.dados.path(), {QStringLiteral("impressora-pdv01*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            impresso += f.readAll();
    }
    EXPECT_TRUE(impresso.contains("DANFE NFC-e - Documento Auxiliar")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("Pao de queijo").toLatin1()) || impresso.contains(QStringLiteral("PAO DE QUEIJO").toLatin1()));
    EXPECT_TRUE(impresso.contains(QByteArray("\x1d\x76\x30\x00", 4))); // the QR code's image
    QFile bobina(dia.dados.filePath(QStringLiteral("ecf-sim/bematech-bobina.txt")));
    EXPECT_FALSE(bobina.open(QIODevice::ReadOnly) && bobina.readAll().contains("CUPOM FISCAL"));
}

// The authority never answers the counter's document (though it got it) in a store that works with
// offline contingency: the sale is cancelled under its number, its document left pending for the
// cancellation that goes out at once, and the sale goes on under a new number whose document is
// issued offline, its contingency DANFE printed.
TEST(Programa, StoreDayNFCeTheAuthorityNeverAnsweredIsIssuedAgainInContingency)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    qfx.comportamento({QStringLiteral("Autoriza=sem-sefaz-recebida")});
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;
    {
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("MERGE INTO CONFIGGERAL C USING CADLOJA L ON C.LOJ_CODIGO = L.LOJ_CODIGO AND "
                                         "C.CFG_HABILITACAO = 'CFG_NFCETRABCONTINGOFFLINE' WHEN MATCHED THEN UPDATE SET "
                                         "CFG_VALOR = 'S' WHEN NOT MATCHED THEN INSERT (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                         "VALUES (L.LOJ_CODIGO, 'CFG_NFCETRABCONTINGOFFLINE', 'S')"));
        tr->commit();
    }
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);

    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 2);
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Cancela")), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(S, ',') FROM (SELECT V.VEN_SITUACAO || N.VNE_STATUS AS S FROM VENDANFE N "
                                  "JOIN VENDA V ON V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA AND "
                                  "V.VEN_CONTROLE = N.VEN_CONTROLE ORDER BY N.VEN_CONTROLE)")
                  .asString()
                  .left(4),
              QStringLiteral("CP,F"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM NFCEENVIO").asInteger(), 0);
    QByteArray impresso;
    QDirIterator it(dia.dados.path(), {QStringLiteral("impressora-pdv01*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            impresso += f.readAll();
    }
    EXPECT_TRUE(impresso.contains("EMITIDA EM CONTING")) << impresso.toStdString();
}

// The fiscal menu on the demo store under legal rules that show it: F12 on the main menu opens it,
// its first button, after its question, prints the X reading on the fiscal printer.
// The main menu has the database closed while no screen of its own is open: the fiscal menu
// opened there works on a connection of its own.
TEST(Programa, StoreDayFiscalMenuPrintsTheXReading)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    QProcess setup;
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--versao-paf"), QStringLiteral("5.3"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();

    QString tela;
    QStringList perguntas;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuFiscal"), [&](QWidget *fiscal) {
                tela = fiscal->objectName();
                const auto responder = [&](const std::function<void()> &apertar) {
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        if (auto *l = c->findChild<QLabel *>(QStringLiteral("lblMensagem")))
                            perguntas << l->text();
                        tecla(c, Qt::Key_Return);
                    });
                    apertar();
                };
                responder([&] { clicarPorTexto(fiscal, QStringLiteral("LX")); });
                tecla(fiscal, Qt::Key_Escape);
            });
            tecla(menu, Qt::Key_F12);
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(tela, QStringLiteral("frmMenuFiscal"));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Emitir Leitura X?")});
    QFile rolo(QDir(dia.dados.path()).filePath(QStringLiteral("ecf-sim/bematech-bobina.txt")));
    ASSERT_TRUE(rolo.open(QIODevice::ReadOnly));
    const QString bobina = QString::fromUtf8(rolo.readAll());
    EXPECT_TRUE(bobina.contains(QStringLiteral("LEITURA X"))) << bobina.toStdString();
}

// The manager sets a launch limit of 5,00 on "Configuração Geral" of the configuration menu; at
// the counter the cheese bread (5,50) is then refused with the limit's message and the sale stays
// as it was.
TEST(Programa, StoreDayLaunchLimitSetOnTheGeneralConfigurationRefusesAnItemAtTheCounter)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);

    bool salvou = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *cfg) {
                aoAbrirModal(QStringLiteral("frmConfigGeral"), [&](QWidget *tela) {
                    auto *limite = tela->findChild<QLineEdit *>(QStringLiteral("ccyCFG_LIMITESUBTOTAL"));
                    ASSERT_TRUE(limite);
                    limite->setFocus();
                    limite->setText(QStringLiteral("5,00"));
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        salvou = true;
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(tela, Qt::Key_F5);
                });
                auto *botao = cfg->findChild<MendroBtnMenu *>(QStringLiteral("btnConfigGeral"));
                EXPECT_TRUE(botao);
                if (botao)
                    botao->click();
                cfg->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros")));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    ASSERT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(salvou);

    QString aviso, total, totalAntes;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        totalAntes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
            for (QLabel *l : m->findChildren<QLabel *>())
                if (l->text().contains(QStringLiteral("subtotal")))
                    aviso = l->text();
            tecla(m, Qt::Key_Return);
        });
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        total = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(aviso, QStringLiteral("Não é permitido esse lançamento, pois o subtotal é superior a  R$ 5,00."));
    EXPECT_EQ(total, totalAntes);
}

// ---- Customer accounts on the store day: a counter sale is put on the demo customer 5's account
// from the payment screen, then the customer pays 50,00 into the account at the main menu's
// "Pagamento de Cliente" with 60,00 in cash and takes 10,00 in change.
TEST(Programa, StoreDayPutsACounterSaleOnAnAccountAndTakesTheAccountPayment)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QTemporaryDir &dados = dia.dados;

    bool naConta = false, pagou = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
                aoAbrirModal(QStringLiteral("frmTouchSelecionarCliente"), [&](QWidget *c) {
                    c->findChild<QLineEdit *>(QStringLiteral("edCodigo"))->setText(QStringLiteral("5"));
                    naConta = true;
                    clicar(c, "btnSim");
                });
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c3) { tecla(c3, Qt::Key_Return); });
                clicar(fin, "btnTransfContaCliente");
            });
            clicar(tela, "btFinalizar");
            clicar(tela, "btFechar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);

        aoAbrirModal(QStringLiteral("frmPagtoCliente"), [&](QWidget *tela) {
            digitar(tela, QStringLiteral("5"));
            tecla(tela, Qt::Key_Return);
            ASSERT_EQ(tela->findChild<QLabel *>(QStringLiteral("lblNome"))->text(), QStringLiteral("CARLOS SOUZA (CRÉDITO 200,00)"))
                << qPrintable(tela->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->text());
            digitar(tela, QStringLiteral("50"));
            tecla(tela, Qt::Key_Return);
            ASSERT_TRUE(tela->findChild<QLineEdit *>(QStringLiteral("edtCodigoFina"))->hasFocus());
            digitar(tela, QStringLiteral("1")); // cash
            tecla(tela, Qt::Key_Return);
            auto *valor = tela->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
            EXPECT_EQ(valor->text(), QStringLiteral("50,00")) << "the missing value is proposed";
            valor->selectAll();
            digitar(tela, QStringLiteral("60"));
            tecla(tela, Qt::Key_Return);
            aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                pagou = true;
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *imprimir) { tecla(imprimir, Qt::Key_Escape); });
                tecla(c, Qt::Key_Return);
            });
            ASSERT_TRUE(tela->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->isEnabled());
            tecla(tela, Qt::Key_F5);
            clicar(tela, "btnCancelar");
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Pagamento de Cliente")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(naConta);
    EXPECT_TRUE(pagou);

    FbConnectionParams p;
    p.database = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    // The sale is on customer 5's account (2); put wholly on the account it took no payment
    // method, so no payment of its own is linked to it (the customer's last payment stays his).
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT V.VEN_VLRTOTAL, (SELECT COUNT(*) FROM RELVENDAVENDACLIENTEPAGTO R "
                                                   "WHERE R.LOJ_CODIGO = V.LOJ_CODIGO AND R.CAI_DATA = V.CAI_DATA AND R.VEN_CONTROLE = V.VEN_CONTROLE) "
                                                   "FROM VENDA V WHERE V.VCL_CONTROLE = 2 AND V.VEN_SITUACAO = 'F'"), {});
    ASSERT_FALSE(ds->IsEmpty());
    const Currency venda = ds->Field(0).asCurrency();
    EXPECT_GT(venda, Currency());
    EXPECT_EQ(ds->Field(1).asInteger(), 0);
    // The account payment: 50,00 credited, 60,00 handed over, 10,00 change, in cash.
    ds = att->query(*tr, QStringLiteral("SELECT P.VCP_VALOR, P.VCP_VLRPAGO, P.VCP_TROCO, F.FIN_CODIGO FROM VENDACLIENTEPAGTO P "
                                        "JOIN VENDACLIENTEPAGTOFINAL F ON F.LOJ_CODIGO = P.LOJ_CODIGO AND F.VCL_CONTROLE = P.VCL_CONTROLE "
                                        "AND F.VCP_NUMPAGTO = P.VCP_NUMPAGTO WHERE P.VCL_CONTROLE = 2 AND P.VCP_VALOR = 50"), {});
    ASSERT_FALSE(ds->IsEmpty());
    EXPECT_EQ(ds->Field(1).asCurrency(), Currency(60));
    EXPECT_EQ(ds->Field(2).asCurrency(), Currency(10));
    EXPECT_EQ(ds->Field(3).asInteger(), 1);
    // Balance: 200 paid in advance + 50 now - the sale.
    ds = att->query(*tr, QStringLiteral("SELECT (SELECT SUM(VCP_VALOR) FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 2 AND VCP_CANCELADO = 'N') "
                                        "- (SELECT SUM(VEN_VLRTOTAL) FROM VENDA WHERE VCL_CONTROLE = 2 AND VEN_SITUACAO = 'F') FROM RDB$DATABASE"), {});
    EXPECT_EQ(ds->Field(0).asCurrency(), Currency(250) - venda);
    tr.reset();
    att.reset();
}

// The manager turns delivery off on the counter terminal's registration and purges the demo's
// older movement up to yesterday: the day already sent to the head office goes, yesterday (not
// sent) stays; the program started again runs the terminal without delivery.
TEST(Programa, StoreDayTerminalRegistrationAndMovementPurge)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        // The demo's two past days of sales; the older one already sent to the head office.
        QProcess setup;
        setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                    {dia.dados.path(), QStringLiteral("--vendas-anteriores")});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0);
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE CAI_DATA = CURRENT_DATE - 2"));
        tr->commit();
    }
    ASSERT_GT(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = CURRENT_DATE - 2").asInteger(), 0);
    const qint64 ontem = lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = CURRENT_DATE - 1").asInteger();

    bool salvou = false, excluiu = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *config) {
                aoAbrirModal(QStringLiteral("frmCadPdv"), [&](QWidget *cad) {
                    auto *codigo = cad->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
                    codigo->setFocus();
                    codigo->setText(QStringLiteral("1"));
                    tecla(cad, Qt::Key_Return);
                    auto *delivery = cad->findChild<QAbstractButton *>(QStringLiteral("ckbVdDelivery"));
                    if (delivery && delivery->isChecked()) {
                        delivery->click();
                        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                        tecla(cad, Qt::Key_F5);
                        salvou = !cad->findChild<QWidget *>(QStringLiteral("pnlCadastro"))->isEnabled();
                    }
                    tecla(cad, Qt::Key_F7);
                });
                clicarPorTexto(config, QStringLiteral("PDV"));
                aoAbrirModal(QStringLiteral("frmExclusaoMovimento"), [&](QWidget *exc) {
                    exc->findChild<QLineEdit *>(QStringLiteral("dedData"))->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                            excluiu = true;
                            tecla(ok, Qt::Key_Return);
                        });
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(exc, Qt::Key_F5);
                    tecla(exc, Qt::Key_F7);
                });
                clicarPorTexto(config, QStringLiteral("Exclusão de Movimento"));
                tecla(config, Qt::Key_Escape);
            });
            clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros"));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(salvou);
    EXPECT_TRUE(excluiu);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT PDV_VDDELIVERY FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1").asString(), QStringLiteral("N"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = CURRENT_DATE - 2").asInteger(), 0);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CAIXASITUACAO WHERE CAI_DATA = CURRENT_DATE - 2").asInteger(), 0);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = CURRENT_DATE - 1").asInteger(), ontem);

    // Started again, the program runs terminal 1 as registered.
    bool semDelivery = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            semDelivery = !MDIdentity->bPDV_VDDELIVERY && MDIdentity->bPDV_VDBALCAO;
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(semDelivery);
}

// The manager generates last month's SINTEGRA file from the communication menu of the demo store
// with its past sales, whose last month has a closed day with a Z reduction, a fiscal coupon and a
// manual invoice.
TEST(Programa, StoreDaySintegraFileOfLastMonthFromItsDialog)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess setup;
        setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                    {QStringLiteral("--vendas-anteriores"), dia.dados.path()});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0);
    }
    // the bare name typed goes to the store's reports folder, whatever the working folder: the
    // program runs in an empty folder of this test's own, which must stay empty
    const QString arquivo = dia.dados.filePath(QStringLiteral("Relatorios/sintegra-mes.txt"));
    QTemporaryDir trabalho;
    ASSERT_TRUE(trabalho.isValid());
    const PastaAtual atual(trabalho.path());
    ASSERT_TRUE(atual.pronta);
    bool gerado = false;
    QString proposto;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        digitar(login, QStringLiteral("GERENTE"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuComunicacao"), [&](QWidget *com) {
                aoAbrirModal(QStringLiteral("frmGerarArqMagSintegra"), [&](QWidget *dlg) {
                    auto *campo = dlg->findChild<QLineEdit *>(QStringLiteral("edtArquivo"));
                    proposto = campo->text();
                    campo->setText(QFileInfo(arquivo).fileName());
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                            gerado = true;
                            tecla(ok, Qt::Key_Return);
                        });
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(dlg, Qt::Key_F5);
                    tecla(dlg, Qt::Key_F7);
                });
                com->findChild<MendroBtnMenu *>(QStringLiteral("btnGerarSintegra"))->click();
                com->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Comunicação")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    const QDate mes = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    EXPECT_EQ(proposto, QStringLiteral("Sintegra - ") + mes.toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".TXT"));
    EXPECT_EQ(QDir(trabalho.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << "nothing was written in the working folder";
    ASSERT_TRUE(gerado);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 28); // 27 lines and the empty text after the last CR LF
    // the supplier's receipt's 50 and its two item 54, before the NF-e's 50 and its item and
    // freight 54; 60M, two 60A, two 60D, two 60I, two 60R; one 61 and its 61R; the month's count
    // of two stock items; two products, the two received items and the other counted one
    EXPECT_EQ(linhas[2].left(56), QByteArray("50" "11222333000181" "110042490114  ") + mes.addMonths(1).addDays(-5).toString("yyyyMMdd").toLatin1()
                                      + "SP" "01" "1  " "005520" "1102" "T");
    EXPECT_EQ(linhas[2].mid(56, 13), "0000000023000");
    EXPECT_EQ(linhas[3].left(2), "50");
    EXPECT_EQ(linhas[4].mid(34, 17), "001" "I1            ");
    EXPECT_EQ(linhas[5].mid(34, 17), "002" "I3            ");
    EXPECT_EQ(linhas[7].mid(34, 3), "991");
    EXPECT_EQ(linhas[26], QByteArray("90" "11222333000181" "ISENTO        " "5000000002" "5400000004" "6000000009" "6100000002"
                                     "7400000002" "7500000005" "9900000027")
                              + QByteArray(25, ' ') + "1\r");
}

// The manager unchecks "Aceitar desconto" on the counter page of "Configuração Geral"; at the
// counter the payment screen then offers no discount, and the sale is paid in cash as usual.
TEST(Programa, StoreDayCounterDiscountSwitchedOffOnTheCounterSettingsPage)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);

    bool salvou = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *cfg) {
                aoAbrirModal(QStringLiteral("frmConfigGeral"), [&](QWidget *tela) {
                    auto *desconto = tela->findChild<QCheckBox *>(QStringLiteral("ckbBALDESCTO"));
                    ASSERT_TRUE(desconto);
                    ASSERT_TRUE(desconto->isChecked());
                    desconto->setChecked(false);
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        salvou = true;
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(tela, Qt::Key_F5);
                });
                auto *botao = cfg->findChild<MendroBtnMenu *>(QStringLiteral("btnConfigGeral"));
                EXPECT_TRUE(botao);
                if (botao)
                    botao->click();
                cfg->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros")));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    ASSERT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(salvou);

    bool viuPagamento = false, descontoLigado = true, pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
            viuPagamento = true;
            QWidget *botao = fin->findChild<QWidget *>(QStringLiteral("btnDesconto"));
            descontoLigado = botao && botao->isEnabled();
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
            clicar(fin, "btnLimpar");
            clicar(fin, "btn1");
            clicar(fin, "btn0");
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c3) { tecla(c3, Qt::Key_Return); });
            clicar(fin, "btnEnter");
        });
        clicar(tela, "btFinalizar");
        pago = esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(viuPagamento);
    EXPECT_FALSE(descontoLigado);
    EXPECT_TRUE(pago);
}

// The middleware loses the authority: a counter sale of the NFC-e terminal is issued offline
// ('O', emission type 9). The authority back, the cashier opens "Nota Fiscal" > the NFC-e/SAT
// console, which lists the pending document; "Transmitir [F9]" asks the middleware about it and
// records it authorised, once; with "Todos" the console shows it and "Cancelar [F8]" cancels it
// with a reason picked from the store's list.
TEST(Programa, StoreDayOfflineNFCeIsSentLaterAndCancelledFromTheConsole)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    qfx.comportamento({QStringLiteral("Autoriza=contingencia")});
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;
    {
        // No receipt at the sale: what is followed here is the document, not its print.
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'N' WHERE CFG_HABILITACAO = 'CFG_NFCEIMPDETALHEVENDA'"));
        tr->commit();
    }
    bool pago = false, pendenteNoMenu = false, pendenteDepois = true;
    QString statusOffline, statusDepois;
    QStringList retornos;
    operarNoMenuDoCaixa([&](QWidget *menu) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
            clicar(tela, "btFechar");
        });
        tecla(menu, Qt::Key_0);
        tecla(menu, Qt::Key_1); // "Venda Balcão"
        tecla(menu, Qt::Key_Return);
        statusOffline = lerNaLojaDoDia(dia, "SELECT LIST(VNE_STATUS) FROM VENDANFE").asString();
        // Back on the menu, the document left pending has its button.
        pendenteNoMenu = legendasDoMenu(menu).contains(QStringLiteral("Documentos Fiscais Pendentes"));
        qfx.comportamento({}); // the authority is back

        aoAbrirModal(QStringLiteral("frmMenuNotaFiscal"), [&](QWidget *notas) {
            aoAbrirModal(QStringLiteral("frmConsNFCE"), [&](QWidget *console) {
                auto *grade = console->findChild<QTableWidget *>(QStringLiteral("grdNFCe"));
                ASSERT_TRUE(esperarAte([grade] { return grade->rowCount() == 1; }));
                aoAbrirModal(QStringLiteral("frmMensRetoOper"), [&](QWidget *r) {
                    retornos << r->findChild<QPlainTextEdit *>(QStringLiteral("mmMensagem"))->toPlainText();
                    clicar(r, "btnOK");
                });
                tecla(console, Qt::Key_F9);
                statusDepois = lerNaLojaDoDia(dia, "SELECT LIST(VNE_STATUS) FROM VENDANFE").asString();
                console->findChild<QCheckBox *>(QStringLiteral("ckTodos"))->setChecked(true);
                tecla(console, Qt::Key_F2);
                ASSERT_TRUE(esperarAte([grade] { return grade->rowCount() == 1; }));
                grade->setCurrentCell(0, 1);
                // The question that names the document (it proposes "Não": "Sim" is chosen), then its reason.
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) {
                    EXPECT_EQ(c->focusWidget(), c->findChild<QWidget *>(QStringLiteral("btnNao")));
                    clicar(c, "btnSim");
                });
                aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [](QWidget *j) {
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    clicar(j, "btnConfirmar");
                });
                aoAbrirModal(QStringLiteral("frmMensagem"), [](QWidget *ok) { tecla(ok, Qt::Key_Return); });
                tecla(console, Qt::Key_F8);
                tecla(console, Qt::Key_Escape);
            });
            tecla(notas, Qt::Key_0);
            tecla(notas, Qt::Key_1);
            tecla(notas, Qt::Key_Return);
            tecla(notas, Qt::Key_Escape);
        });
        ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Nota Fiscal")));
        // Nothing pending any more: the button is gone.
        pendenteDepois = legendasDoMenu(menu).contains(QStringLiteral("Documentos Fiscais Pendentes"));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);
    EXPECT_TRUE(pendenteNoMenu);
    EXPECT_FALSE(pendenteDepois);
    EXPECT_EQ(statusOffline, QStringLiteral("O"));
    EXPECT_EQ(statusDepois, QStringLiteral("T"));
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_TRUE(retornos.at(0).contains(QStringLiteral("Consta como AUTORIZADA na Sefaz."))) << retornos.at(0).toStdString();
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1) << "sent once, offline; recorded from its query";
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Cancela")), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(V.VEN_SITUACAO || N.VNE_STATUS) FROM VENDA V JOIN VENDANFE N ON "
                                  "N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE")
                  .asString(),
              QStringLiteral("CT"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM NFCEOPERACAO").asInteger(), 0);
}

// The cash operator finds a customer through the search by name on the period statement and sees
// the items the customer consumed on account, the payment between the days and the balance.
TEST(Programa, StoreDayCustomerFoundByTheSearchShowsHisPeriodStatement)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    QStringList extrato;
    operarNoMenuDoCaixa([&extrato](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmConsCTAClientePorPeriodo"), [&extrato](QWidget *tela) {
            aoAbrirModal(QStringLiteral("frmConsCliente"), [](QWidget *busca) {
                digitar(busca, QStringLiteral("CARL"));
                tecla(busca, Qt::Key_Return);
            });
            tecla(tela, Qt::Key_F2);
            auto *inicio = tela->findChild<QLineEdit *>(QStringLiteral("mkeDataInicial"));
            auto *fim = tela->findChild<QLineEdit *>(QStringLiteral("mkeDataFinal"));
            EXPECT_EQ(tela->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->text(), QStringLiteral("7"));
            inicio->setText(QStringLiteral("05/01/2026"));
            fim->setText(QStringLiteral("07/01/2026"));
            fim->setFocus();
            tecla(fim, Qt::Key_Return);
            auto *lista = tela->findChild<QListWidget *>(QStringLiteral("lstResultado"));
            for (int i = 0; i < lista->count(); ++i)
                extrato << lista->item(i)->text();
            tecla(tela, Qt::Key_F7);
        });
        aoAbrirModal(QStringLiteral("frmMenuCliente"), [](QWidget *clientes) {
            ASSERT_TRUE(clicarPorTexto(clientes, QStringLiteral("Por Período")));
            tecla(clientes, Qt::Key_Escape);
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Clientes")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    const QString texto = extrato.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: 7 - CARLOS PEREIRA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Café expresso"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RESUMO GERAL DO PERIODO")));
    // 14,00 and 5,00 consumed, 10,00 paid.
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo                                      -9,00"))) << texto.toStdString();
}

namespace {

// The loyalty service's stand-in for one store day, in the day's data folder; stopped with the test.
struct FidelidadeDoDia
{
    QProcess processo;
    quint16 porta = 0;
    QString pasta;
    explicit FidelidadeDoDia(const QString &dados) : pasta(QDir(dados).filePath(QStringLiteral("fidelidade-sim")))
    {
        processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("fidelidade-sim")),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta});
        // It listens before it prints its port: once the whole line is read, requests are answered.
        // A loaded machine may take long to start it; the line may come in pieces.
        QElapsedTimer relogio;
        relogio.start();
        if (processo.waitForStarted(30000))
            while (!processo.canReadLine() && relogio.elapsed() < 30000 && processo.state() == QProcess::Running)
                processo.waitForReadyRead(1000);
        const QByteArray linha = processo.canReadLine() ? processo.readLine().trimmed() : QByteArray();
        if (linha.startsWith("PORTA "))
            porta = quint16(linha.mid(6).toUInt());
    }
    ~FidelidadeDoDia()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
    // The store of the day set up against it (mendro-setup --fidelidade).
    bool configurar(const QString &dados)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MENDRO_FIDELIDADE_PORTA"), QString::number(porta));
        p.setProcessEnvironment(env);
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {dados, QStringLiteral("--fidelidade")});
        return porta != 0 && p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QStringList acumulos() const
    {
        QFile f(QDir(pasta).filePath(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
};

// The counter's sale is open: the programme answered and the sale was opened for its consumer.
bool vendaBalcaoAberta()
{
    return TmdBalcao::instancia() && TmdBalcao::instancia()->bVendaAberta;
}

// A counter sale of two cheese breads paid in cash; true when it was paid.
bool venderDoisPaes(QWidget *tela)
{
    // "+ 1" then the product: one line of two, as the rule counts the units of a line.
    clicar(tela, "SpeedButton8");
    if (!tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")))
        return false;
    return pagarEmDinheiro(tela, {"btn5", "btn0"});
}

} // namespace

// The loyalty programme on the demo store: the consumer identified when the counter opens earns the
// points of the sale through the service (one accrual), the discount rule takes 10% off the two
// cheese breads, and nothing is left pending.
TEST(Programa, StoreDayCounterSaleEarnsLoyaltyPointsThroughTheService)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    FidelidadeDoDia servico(dia.dados.path());
    ASSERT_TRUE(servico.configurar(dia.dados.path()));

    bool pago = false, identificado = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        // The consumer 123.456.789-09, asked for the loyalty programme as the counter opens; the
        // counter is worked only once that question is answered.
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [&identificado, &pago](QWidget *d) {
            d->findChild<QLineEdit *>(QStringLiteral("edDocumento"))->setText(QStringLiteral("12345678909"));
            identificado = true;
            // The consumer's points buy a prize on offer: the cashier redeems none this time.
            aoAbrirModal(QStringLiteral("frmResgProgFide"), [](QWidget *r) { clicar(r, "btnCancelar"); });
            aoAbrirModalQuando(QStringLiteral("frmTouchVdBalcao"), vendaBalcaoAberta, [&pago](QWidget *tela) {
                // The next sale asks for its consumer again: the cashier declines and leaves.
                aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *d2) { clicar(d2, "btnCancelar"); });
                pago = venderDoisPaes(tela);
                clicar(tela, "btFechar");
            });
            clicar(d, "btnConfirmar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(identificado);
    EXPECT_TRUE(pago);
    const QStringList acumulos = servico.acumulos();
    ASSERT_EQ(acumulos.size(), 1) << acumulos.join(QLatin1Char('|')).toStdString() << " / "
        << lerNaLojaDoDia(dia, "SELECT LIST(FID_RETORNO, ' | ') FROM FIDELIDADEREQUISICAO").asString().toStdString() << " / "
        << lerNaLojaDoDia(dia, "SELECT LIST(CAI_DATA || ':' || VEN_CONTROLE || ':' || VEN_SITUACAO || ':' || COALESCE(VEN_QUIRM, '-') || ':' || VEN_VLRTOTAL, ' | ') FROM VENDA WHERE VEN_TIPOVENDA = 1").asString().toStdString();
    EXPECT_TRUE(acumulos[0].contains(QStringLiteral(" 12345678909 "))) << acumulos[0].toStdString();
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT VEN_QUIRM || ':' || VEN_QUIRMCPFCNPJ FROM VENDA WHERE CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)").asString(), QStringLiteral("S:12345678909"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM FIDELIDADEREQUISICAO").asInteger(), 0);
    EXPECT_GT(lerNaLojaDoDia(dia, "SELECT VEN_VLRDESCTO FROM VENDA WHERE CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)").asCurrency(), Currency());
}

#include "cash/reports/Untfuncoes_relcaixa.h"
#include "sale/manual/ui/VendaManual.h"

namespace {
// The closing report of the open cash, on the screen's output, into `arquivo`.
void fechamentoDoCaixa(const QString &arquivo)
{
    (void)Untfuncoes::ImprimirFechato({.LOJ_CODIGO = MDIdentity->iLojaPadrao, .PDV_CODIGO = MDIdentity->iPDV_CODIGO,
                                       .CAI_DATA = MDIdentity->dCAI_DATA, .CAI_ABERTURA = MDIdentity->iCAI_ABERTURA,
                                       .TipoSaida = QStringLiteral("V"), .Arquivo = arquivo, .Largura = 48});
}

// The closing report's summary of manual invoices (empty when the report has none).
QString resumoNFManual(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype i = texto.indexOf(QStringLiteral("RESUMO DE NF. MANUAL"));
    return i < 0 ? QString() : texto.mid(i, 400);
}
} // namespace

// A paper invoice of the day typed on the keyboard manual sale screen: two items with the note's
// rates forming the demo's automatic combo, paid in cash on the keyboard payment screen less the
// combo's discount, and found in the closing report's summary of manual invoices.
TEST(Programa, StoreDayManualInvoiceTypedOnTheKeyboardIsPaidAndInTheCashReport)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString relatorio = dia.dados.filePath(QStringLiteral("FECHATO_MANUAL.TXT"));
    bool digitou = false;
    const auto entrar = [](QWidget *w, const char *nome, const QString &texto) {
        auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setFocus();
        e->setText(texto);
        tecla(e, Qt::Key_Return);
    };
    operarNoMenuDoCaixa([&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
            entrar(w, "edtNroOrdem", QStringLiteral("1501"));
            entrar(w, "edtSerie", QStringLiteral("1"));
            aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { clicar(c, "btCancelar"); });
            entrar(w, "edtSubserie", QStringLiteral("A"));
            auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
            ASSERT_TRUE(esperarFoco(tipo)); // after the consumer question
            tipo->setCurrentIndex(0); // "Balcão"
            tecla(tipo, Qt::Key_Return);
            entrar(w, "edProduto", QStringLiteral("1"));
            entrar(w, "edtAliquota", QStringLiteral("18"));
            entrar(w, "edQtde", QStringLiteral("2"));
            entrar(w, "edProduto", QStringLiteral("2"));
            entrar(w, "edtAliquota", QStringLiteral("F"));
            entrar(w, "edQtde", QStringLiteral("1"));
            aoAbrirModal(QStringLiteral("frmFinalizaVenda"), [](QWidget *fin) {
                digitar(fin, QStringLiteral("1"));
                tecla(fin, Qt::Key_Return); // "Dinheiro", the amount due proposed
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                tecla(fin, Qt::Key_Return);
            });
            tecla(w, Qt::Key_F5);
            digitou = esperarAte([w] { return w->findChild<QLineEdit *>(QStringLiteral("edtNroOrdem"))->text().isEmpty(); });
            tecla(w->findChild<QLineEdit *>(QStringLiteral("edtNroOrdem")), Qt::Key_Escape);
        });
        // The invoice menu's entry, as its button calls it.
        (void)MenuPrincipal::executar({.legenda = QStringLiteral("Venda Manual"), .abrir = [relatorio] {
                                           VendaManual::AbrirVendaManual();
                                           fechamentoDoCaixa(relatorio);
                                       }});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(digitou);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT V.VEN_SITUACAO || '/' || V.VEN_VLRTOTAL || '/' || M.VMA_NUMERO FROM VENDA V JOIN VENDAMANUAL M "
                                  "ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
                                  "WHERE V.VEN_TIPOVENDA = 5")
                  .asString(),
              QStringLiteral("F/15.5000/1501")); // the demo's bread-and-coffee combo takes 1,50 off
    const QString resumo = resumoNFManual(relatorio);
    EXPECT_TRUE(resumo.contains(QStringLiteral("15,50"))) << resumo.toStdString();
}

#include "core/log/TMDLogs.h"

// A paper invoice of the day typed on the touch manual sale screen: the note's header and kind in
// "Dados da Nota Fiscal", one item launched by its code with the rate confirmed, paid in cash on
// the touch payment screen; the note is in the closing report's summary of manual invoices and its
// value in the day's audit total.
TEST(Programa, StoreDayManualInvoiceOnTheTouchScreenIsPaidAndInTheCashReport)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString relatorio = dia.dados.filePath(QStringLiteral("FECHATO_MANUAL_TOUCH.TXT"));
    bool pagou = false;
    Currency auditoriaAntes, auditoriaDepois;
    operarNoMenuDoCaixa([&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
            d->findChild<QLineEdit *>(QStringLiteral("edtNroOrdem"))->setText(QStringLiteral("1502"));
            d->findChild<QLineEdit *>(QStringLiteral("edtSerie"))->setText(QStringLiteral("1"));
            d->findChild<QLineEdit *>(QStringLiteral("edtSubserie"))->setText(QStringLiteral("B"));
            clicar(d, "btnBalcao");
            aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *c) { clicar(c, "btnCancelar"); });
            aoAbrirModal(QStringLiteral("frmTouchVdManual"), [&](QWidget *w) {
                clicar(w, "btLanctoCodigo");
                aoAbrirModal(QStringLiteral("frmTouchAliquota"), [](QWidget *a) { clicar(a, "btnConfirmar"); });
                auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
                ASSERT_NE(codigo, nullptr);
                codigo->setText(QStringLiteral("1"));
                tecla(codigo, Qt::Key_Return);
                // The next note is asked once this one is paid; leaving it closes the screen.
                aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [](QWidget *d2) { clicar(d2, "btnCancNum"); });
                pagou = pagarEmDinheiro(w, {"btn2", "btn0"});
            });
            clicar(d, "btnConfirmar");
        });
        (void)MenuPrincipal::executar({.legenda = QStringLiteral("Venda Manual"), .abrir = [&] {
                                           MDIdentity->bPDV_TOUCHVDMANUAL = true;
                                           MDLogs->LerValorAuditoria(MDIdentity->dCAI_DATA, auditoriaAntes);
                                           VendaManual::AbrirVendaManual();
                                           MDLogs->LerValorAuditoria(MDIdentity->dCAI_DATA, auditoriaDepois);
                                           fechamentoDoCaixa(relatorio);
                                       }});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pagou);
    const QString venda = lerNaLojaDoDia(dia, "SELECT V.VEN_SITUACAO || '/' || M.VMA_NUMERO || '/' || M.VMA_SUBSERIE || '/' || "
                                              "M.VMA_TIPOVENDA || '/' || V.VEN_VLRBRUTO FROM VENDA V JOIN VENDAMANUAL M "
                                              "ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = "
                                              "V.VEN_CONTROLE WHERE V.VEN_TIPOVENDA = 5")
                              .asString();
    const QStringList partes = venda.split(QLatin1Char('/'));
    ASSERT_EQ(partes.size(), 5) << venda.toStdString();
    EXPECT_EQ(partes.mid(0, 4).join(QLatin1Char('/')), QStringLiteral("F/1502/B/1"));
    const Currency bruto = Currency::fromString(partes[4]);
    EXPECT_GT(bruto, Currency());
    EXPECT_EQ(auditoriaDepois - auditoriaAntes, bruto); // the paid note's gross value, once
    const QString resumo = resumoNFManual(relatorio);
    EXPECT_TRUE(resumo.contains(bruto.format(QStringLiteral("###,##0.00")).trimmed())) << resumo.toStdString();
}

// The manager registers a new terminal (3) on the terminal registration of the configuration
// menu; the program started on that PC as terminal 3 runs with what was registered.
TEST(Programa, StoreDayNewTerminalRegisteredOnTheScreenRunsTheProgram)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    bool salvou = false;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *config) {
                aoAbrirModal(QStringLiteral("frmCadPdv"), [&](QWidget *cad) {
                    auto *codigo = cad->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
                    codigo->setFocus();
                    codigo->setText(QStringLiteral("3"));
                    tecla(cad, Qt::Key_F3);
                    cad->findChild<QLineEdit *>(QStringLiteral("edtPDV_DESCRICAO"))->setText(QStringLiteral("Caixa da varanda"));
                    cad->findChild<QComboBox *>(QStringLiteral("cbxAberGaveta"))->setCurrentIndex(1);
                    // Counter sales only on this terminal.
                    for (const char *nome : {"ckbVdDelivery", "ckbVdMesa", "ckbVdCartao", "ckbVdManual"}) {
                        auto *c = cad->findChild<QAbstractButton *>(QString::fromLatin1(nome));
                        if (c && c->isChecked())
                            c->click();
                    }
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    tecla(cad, Qt::Key_F5);
                    salvou = !cad->findChild<QWidget *>(QStringLiteral("pnlCadastro"))->isEnabled();
                    tecla(cad, Qt::Key_F7);
                });
                clicarPorTexto(config, QStringLiteral("PDV"));
                tecla(config, Qt::Key_Escape);
            });
            clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros"));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(salvou);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT PDV_DESCRICAO || '/' || PDV_VDBALCAO || PDV_VDDELIVERY || PDV_VDMESA FROM CADPDV "
                                  "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3")
                  .asString()
                  .trimmed(),
              QStringLiteral("CAIXA DA VARANDA/SNN"));

    // This PC becomes terminal 3.
    {
        QFile ini(QDir(dia.dados.path()).filePath(QStringLiteral("PDVMendro.Ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString texto = QString::fromLatin1(ini.readAll());
        ini.close();
        texto.replace(QRegularExpression(QStringLiteral("(?m)^PDV=.*$")), QStringLiteral("PDV=3"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto.toLatin1());
    }
    int terminal = 0;
    bool comoRegistrado = false;
    // Terminal 3 has the keyboard login (no touch login was ticked).
    aoAbrirModal(QStringLiteral("frmLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            terminal = MDIdentity->iPDV_CODIGO;
            comoRegistrado = MDIdentity->bPDV_VDBALCAO && !MDIdentity->bPDV_VDDELIVERY && !MDIdentity->bPDV_VDMESA;
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(terminal, 3);
    EXPECT_TRUE(comoRegistrado);
}

// An NFC-e terminal of the demo store: a counter sale is authorised; then, with no sale open,
// "Cancelar Cupom" lists the day's electronic sales and the one chosen is cancelled at the
// authority with a reason from the store's list, the sale cancelled with it and the slip printed.
TEST(Programa, StoreDayNFCeCounterSaleIsCancelledFromTheSaleScreen)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;
    bool pago = false;
    int listadas = -1;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
        aoAbrirModal(QStringLiteral("frmCancelarVendaNFC"), [&](QWidget *canc) {
            listadas = canc->findChild<QTableWidget *>(QStringLiteral("grdVendas"))->rowCount();
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) {
                aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [](QWidget *j) {
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c2) { tecla(c2, Qt::Key_Return); });
                    clicar(j, "btnConfirmar");
                });
                aoAbrirModal(QStringLiteral("frmMensagem"), [](QWidget *ok) { tecla(ok, Qt::Key_Return); });
                // "Confirma o cancelamento da venda nº ...?" proposes "Não": the operator picks "Sim".
                EXPECT_EQ(c->focusWidget(), c->findChild<QWidget *>(QStringLiteral("btnNao")));
                clicar(c, "btnSim");
            });
            clicar(canc, "btnConfirmar");
        });
        clicar(tela, "btCancCupom");
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);
    EXPECT_EQ(listadas, 1);
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Cancela")), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(V.VEN_SITUACAO || N.VNE_STATUS) FROM VENDA V JOIN VENDANFE N ON "
                                  "N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE")
                  .asString(),
              QStringLiteral("CT"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CANCVENDANFEAUX").asInteger(), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM NFCEOPERACAO").asInteger(), 0);
    EXPECT_TRUE(qfx.pedidos().filter(QStringLiteral("/NFCe/Cancela")).value(0).contains(QStringLiteral("VENDA LANCADA EM DUPLICIDADE")));
}

// ---- Control reports over the store day: at the counter the espresso is cancelled with the
// supervisor and the sale gets a discount (1 typed on the keypad) at the payment; at the end of the day the
// manager finds the cancelled item under "Cupons Cancelados" and the discounted sale under
// "Desconto", "Desconto nas Vendas", both through "Consulta / Relatório".
namespace {

// Opens a control report from the reports menu (through a sub-menu when `submenu` is given),
// runs `tela` on it and closes it; the text each report shows in its viewer goes to `texto`.
void abrirRelatorioDoDia(const QString &botao, const QString &submenu, const QString &subbotao, const QString &nomeTela,
                         std::function<void(QWidget *tela)> tela, bool &aberto)
{
    entrarComo("GERENTE", "1234", [=, &aberto](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [=, &aberto](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuRelatorio"), [=, &aberto](QWidget *relatorios) {
                const auto naTela = [=, &aberto](QWidget *t) {
                    aberto = true;
                    tela(t);
                    tecla(t, Qt::Key_F7);
                };
                if (submenu.isEmpty()) {
                    aoAbrirModal(nomeTela, naTela);
                } else {
                    aoAbrirModal(submenu, [=](QWidget *sub) {
                        aoAbrirModal(nomeTela, naTela);
                        ASSERT_TRUE(clicarPorTexto(sub, subbotao));
                        tecla(sub, Qt::Key_F7);
                    });
                }
                ASSERT_TRUE(clicarPorTexto(relatorios, botao));
                tecla(relatorios, Qt::Key_F7);
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Consulta / Relatório")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
}

// The day in the report's period (the focus left on the final date, as typing the period leaves
// it), then the viewer's text kept and the print declined. With `largura`, the report's printer is
// narrower than the report: going on is confirmed first.
void verNoVisualizador(QWidget *tela, int teclaAcao, QString &texto, bool largura = false)
{
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    tela->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(hoje);
    auto *final = tela->findChild<QLineEdit *>(QStringLiteral("dedFinal"));
    final->setText(hoje);
    final->setFocus();
    const auto visualizar = [&texto] {
        aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&texto](QWidget *v) {
            texto = v->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *imprimir) { tecla(imprimir, Qt::Key_Escape); });
            static_cast<QDialog *>(v)->accept();
        });
    };
    if (largura)
        aoAbrirModal(QStringLiteral("frmConfirmar"), [visualizar](QWidget *colunas) {
            visualizar();
            tecla(colunas, Qt::Key_Return);
        });
    else
        visualizar();
    tecla(tela, teclaAcao);
}

} // namespace

TEST(Programa, StoreDayCancelledItemAndDiscountAreFoundInTheControlReports)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        clicar(tela, "btLanctoCodigo");
        for (const char *b : {"btn2", "btnEnter", "btnFechar"}) // the espresso by its code
            clicar(tela, b);
        clicar(tela, "btExcluir");
        ASSERT_TRUE(tocar(tela, "dbcgCupom", QStringLiteral("Café")));
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) {
            aoAbrirModal(QStringLiteral("frmTouchAutorizar"), autorizar);
            clicar(c, "btnSim");
        });
        clicar(tela, "btnConfirmarExclusao");
        const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [](QWidget *fin) {
            aoAbrirModal(QStringLiteral("frmTouchDesconto"), [](QWidget *d) {
                for (const char *k : {"tecla_Limpar", "tecla_1", "tecla_Enter"})
                    clicar(d, k);
            });
            clicar(fin, "btnDesconto");
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("Dinheiro")));
            clicar(fin, "btnLimpar");
            for (const char *b : {"btn5", "btn0"})
                clicar(fin, b);
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c3) { tecla(c3, Qt::Key_Return); });
            clicar(fin, "btnEnter");
        });
        clicar(tela, "btFinalizar");
        pago = esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);
    const char *doDia = "FROM VENDA WHERE VEN_TIPOVENDA = 1 AND VEN_SITUACAO = 'F' AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)";
    const Currency desconto = lerNaLojaDoDia(dia, (QByteArray("SELECT VEN_VLRDESCTO ") + doDia).constData()).asCurrency();
    const Currency total = lerNaLojaDoDia(dia, (QByteArray("SELECT VEN_VLRTOTAL ") + doDia).constData()).asCurrency();
    ASSERT_GT(desconto, Currency()) << "the 1 typed on the discount keypad";
    const QString cancelado = lerNaLojaDoDia(dia, "SELECT P.PRO_DESCRICAO FROM VENDAITEM I JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO "
                                                  "AND P.PRO_CODIGO = I.PRO_CODIGO WHERE I.VIT_CANCELADO = 'S' "
                                                  "AND I.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)")
                                  .asString()
                                  .trimmed();
    ASSERT_FALSE(cancelado.isEmpty());

    // The cancelled item, on the day the register is still open.
    QString textoCancelados;
    bool abriuCancelados = false;
    abrirRelatorioDoDia(QStringLiteral("Cupons Cancelados"), {}, {}, QStringLiteral("frmConsCuponsCancelados"),
                        [&](QWidget *t) { verNoVisualizador(t, Qt::Key_F2, textoCancelados, true); }, abriuCancelados);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(abriuCancelados);
    EXPECT_TRUE(textoCancelados.contains(cancelado, Qt::CaseInsensitive)) << textoCancelados.toStdString();

    // The discount report lists the sales of closed registers: the day's register is closed, as the
    // closing screen leaves it.
    {
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F' WHERE CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)"));
        tr->commit();
    }
    QString textoDesconto;
    bool abriuDesconto = false;
    abrirRelatorioDoDia(QStringLiteral("Desconto"), QStringLiteral("frmMenuRelaDesc"), QStringLiteral("Desconto nas Vendas"),
                        QStringLiteral("frmConsDesconto"), [&](QWidget *t) { verNoVisualizador(t, Qt::Key_F6, textoDesconto); },
                        abriuDesconto);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(abriuDesconto);
    EXPECT_TRUE(textoDesconto.contains(desconto.format(QStringLiteral("###,##0.00")).trimmed())) << textoDesconto.toStdString();
    EXPECT_TRUE(textoDesconto.contains(total.format(QStringLiteral("###,##0.00")).trimmed())) << textoDesconto.toStdString();
}

// ---- A new customer at the counter: the cash operator registers her from the on-account choice of
// the counter's payment, puts the sale on her new account, takes her account payment of 5,00 with
// 10,00 in cash (5,00 change) at "Pagamento de Cliente", and prints her statement of the day from
// "Conta Cliente Por Período"; the printed statement shows the sale, the payment net of the change
// and the balance.
TEST(Programa, StoreDayRegistersACustomerAtTheCounterSellsOnAccountTakesHerPaymentAndPrintsHerStatement)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);

    QString codigo;
    bool pagou = false;
    QStringList extrato;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
                aoAbrirModal(QStringLiteral("frmTouchSelecionarCliente"), [&](QWidget *c) {
                    aoAbrirModal(QStringLiteral("frmCadCliente"), [](QWidget *cad) {
                        cad->findChild<QLineEdit *>(QStringLiteral("edtNome"))->setText(QStringLiteral("MARIA NOVA"));
                        cad->findChild<QLineEdit *>(QStringLiteral("edtFone"))->setText(QStringLiteral("11912345678"));
                        clicar(cad, "btnConfirmar");
                    });
                    clicar(c, "btnIncluir");
                    codigo = c->findChild<QLineEdit *>(QStringLiteral("edCodigo"))->text();
                    clicar(c, "btnSim");
                });
                // A new customer has no credit: the store asks to confirm the debit and a supervisor.
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c3) {
                    aoAbrirModal(QStringLiteral("frmTouchAutorizar"), autorizar);
                    // Then the closing's own question.
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c4) { tecla(c4, Qt::Key_Return); });
                    tecla(c3, Qt::Key_Return);
                });
                clicar(fin, "btnTransfContaCliente");
            });
            clicar(tela, "btFinalizar");
            clicar(tela, "btFechar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
        ASSERT_FALSE(codigo.isEmpty());

        aoAbrirModal(QStringLiteral("frmPagtoCliente"), [&](QWidget *tela) {
            digitar(tela, codigo);
            tecla(tela, Qt::Key_Return);
            digitar(tela, QStringLiteral("5"));
            tecla(tela, Qt::Key_Return);
            digitar(tela, QStringLiteral("1")); // cash
            tecla(tela, Qt::Key_Return);
            auto *valor = tela->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
            valor->selectAll();
            digitar(tela, QStringLiteral("10"));
            tecla(tela, Qt::Key_Return);
            aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                pagou = true;
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *imprimir) { tecla(imprimir, Qt::Key_Escape); });
                tecla(c, Qt::Key_Return);
            });
            tecla(tela, Qt::Key_F5);
            clicar(tela, "btnCancelar");
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Pagamento de Cliente")));

        aoAbrirModal(QStringLiteral("frmMenuCliente"), [&](QWidget *clientes) {
            aoAbrirModal(QStringLiteral("frmConsCTAClientePorPeriodo"), [&](QWidget *tela) {
                auto *cod = tela->findChild<QLineEdit *>(QStringLiteral("edtCodigo"));
                cod->setFocus();
                cod->setText(codigo);
                tecla(cod, Qt::Key_Return);
                auto *fim = tela->findChild<QLineEdit *>(QStringLiteral("mkeDataFinal"));
                fim->setFocus();
                tecla(fim, Qt::Key_Return);
                auto *lista = tela->findChild<QListWidget *>(QStringLiteral("lstResultado"));
                for (int i = 0; i < lista->count(); ++i)
                    extrato << lista->item(i)->text();
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); }); // "Confirma a impressão?"
                tecla(tela, Qt::Key_F5);
                tecla(tela, Qt::Key_F7);
            });
            ASSERT_TRUE(clicarPorTexto(clientes, QStringLiteral("Por Período")));
            tecla(clientes, Qt::Key_Escape);
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Clientes")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_TRUE(pagou);

    // The customer as registered, her sale on her account, her payment with its change.
    const QString cli = QStringLiteral(" AND VC.CLI_CODIGO = ") + QString::number(codigo.toInt());
    EXPECT_EQ(lerNaLojaDoDia(dia, qPrintable(QStringLiteral("SELECT CLI_NOME || ':' || CLI_FONE FROM CADCLIENTE WHERE CLI_CODIGO = ") + codigo))
                  .asString(),
              QStringLiteral("MARIA NOVA:11912345678"));
    const Currency venda = lerNaLojaDoDia(dia, qPrintable(QStringLiteral("SELECT SUM(V.VEN_VLRTOTAL) FROM VENDA V JOIN VENDACLIENTE VC ON "
                                                                         "VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.VCL_CONTROLE = V.VCL_CONTROLE "
                                                                         "WHERE V.VEN_SITUACAO = 'F'")
                                                          + cli))
                               .asCurrency();
    ASSERT_GT(venda, Currency());
    for (const char *coluna : {"VCP_VALOR", "VCP_TROCO"})
        EXPECT_EQ(lerNaLojaDoDia(dia, qPrintable(QStringLiteral("SELECT SUM(P.%1) FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = "
                                                                "P.LOJ_CODIGO AND VC.VCL_CONTROLE = P.VCL_CONTROLE WHERE P.VCP_CANCELADO = 'N'")
                                                     .arg(QString::fromLatin1(coluna))
                                                 + cli))
                      .asCurrency(),
                  Currency(5))
            << coluna;

    // The statement on the screen and on paper.
    const QString naTela = extrato.join(QLatin1Char('\n'));
    const QString consumo = venda.format(QStringLiteral("###,##0.00")), saldo = (Currency(5) - venda).format(QStringLiteral("###,##0.00"));
    QByteArray impresso;
    QDirIterator it(dia.dados.path(), {QStringLiteral("impressora-pdv01*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            impresso += f.readAll();
    }
    const QString papel = QString::fromLatin1(impresso);
    for (const QString &texto : {naTela, papel}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatorio por periodo Conta Cliente"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: ") + codigo + QStringLiteral(" - MARIA NOVA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\(\\+\\) Consumo +") + QRegularExpression::escape(consumo)))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\(-\\) Pagamento +5,00")))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\nSaldo +") + QRegularExpression::escape(saldo)))) << texto.toStdString();
    }
}

// ---- Product movement by operator and cash date over the store day: after a counter sale of two
// cheese breads paid in cash, the manager opens "Consulta / Relatório", "Movimentação de produtos
// de venda", "Movimentação por Operador", "Detalhado por Data" for today and finds the day, the
// operator of the day's register and the day's total.
TEST(Programa, StoreDayProductMovementByOperatorAndDateFindsTheDaysSale)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);

    QString texto;
    bool abriuMenu = false, abriuTela = false;
    abrirRelatorioDoDia(QStringLiteral("Movimentação de produtos de venda"), QStringLiteral("frmMenuRelatorioProduto"),
                        QStringLiteral("Movimentação por Operador"), QStringLiteral("frmMenuRelatorioProdutoOperador"),
                        [&](QWidget *porOperador) {
                            aoAbrirModal(QStringLiteral("frmConsMovProdOperadorData"), [&](QWidget *t) {
                                abriuTela = true;
                                verNoVisualizador(t, Qt::Key_F6, texto);
                                tecla(t, Qt::Key_F7);
                            });
                            ASSERT_TRUE(clicarPorTexto(porOperador, QStringLiteral("Detalhado por Data")));
                        },
                        abriuMenu);
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(abriuMenu);
    ASSERT_TRUE(abriuTela);
    const char *doDia = "FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                        "WHERE V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND V.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)";
    const Currency total =
        lerNaLojaDoDia(dia, (QByteArray("SELECT SUM(VI.VIT_QTDE * VI.VIT_VLRUNIT - COALESCE(VI.VIT_VLRDESCTOAUTO, 0)) ") + doDia).constData()).asCurrency();
    const QString operador = lerNaLojaDoDia(dia, "SELECT F.FUN_NOME FROM CAIXA C JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = C.LOJ_CODIGO "
                                                 "AND F.FUN_CODIGO = C.CAI_OPERADOR WHERE C.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)")
                                 .asString()
                                 .trimmed();
    ASSERT_GT(total, Currency());
    EXPECT_TRUE(texto.contains(QStringLiteral("MOVIMENTACAO DE PRODUTO POR OPERADOR - POR DATA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(" - ") + operador)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pão de queijo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total Geral\\.+: +[0-9.,]+ +") +
                                                  QRegularExpression::escape(total.format(QStringLiteral("##,###,##0.00")).trimmed()))))
        << texto.toStdString();
}

// On an NFC-e terminal, after the day's counter sale is authorised, the manager prints the day's
// fiscal movement from "Consulta / Relatório", "Movimentação Fiscal": the receipt printer gets the
// day's block with the sale's gross value, and the screen says so.
TEST(Programa, StoreDayFiscalMovementPrintsTheDaysAuthorisedSale)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);
    ASSERT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(VNE_STATUS) FROM VENDANFE WHERE CAI_DATA = CURRENT_DATE").asString(), QStringLiteral("T"));

    bool habilitado = false, aberto = false;
    QString mensagem;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    entrarComo("GERENTE", "1234", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuRelatorio"), [&](QWidget *relatorios) {
                const QWidget *botao = relatorios->findChild<QWidget *>(QStringLiteral("btnMoviFiscal"));
                habilitado = botao && botao->isEnabled();
                aoAbrirModal(QStringLiteral("frmRelMovimentacaoFiscal"), [&](QWidget *tela) {
                    aberto = true;
                    tela->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(hoje);
                    tela->findChild<QLineEdit *>(QStringLiteral("dedFinal"))->setText(hoje);
                    tela->findChild<QAbstractButton *>(QStringLiteral("rbDetalhado"))->setChecked(true);
                    aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *msg) {
                        mensagem = msg->findChild<QLabel *>(QStringLiteral("lblMensagem"))->text();
                        tecla(msg, Qt::Key_Return);
                    });
                    tecla(tela, Qt::Key_F6);
                    tecla(tela, Qt::Key_F7);
                });
                ASSERT_TRUE(clicarPorTexto(relatorios, QStringLiteral("Movimentação Fiscal")));
                tecla(relatorios, Qt::Key_F7);
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Consulta / Relatório")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(habilitado) << "the terminal issues consumer invoices";
    ASSERT_TRUE(aberto);
    EXPECT_EQ(mensagem, QStringLiteral("Relatório gerado com sucesso."));
    const Currency bruta = lerNaLojaDoDia(dia, "SELECT SUM(VEN_VLRTOTAL + VEN_VLRDESCTO) FROM VENDA WHERE CAI_DATA = CURRENT_DATE AND VEN_SITUACAO = 'F'")
                               .asCurrency();
    QByteArray impresso;
    QDirIterator it(dia.dados.path(), {QStringLiteral("impressora-pdv01*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            impresso += f.readAll();
    }
    const QString texto = QString::fromLatin1(impresso);
    EXPECT_TRUE(texto.contains(QStringLiteral("MOVIMENTACAO FISCAL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DATA DE MOVIMENTO:"))) << texto.toStdString();
    const QString linha = QStringLiteral("VENDA BRUTA DIARIA: ");
    EXPECT_TRUE(texto.contains(linha + bruta.format(QStringLiteral("#,##0.00")).rightJustified(48 - int(linha.size())))
                || texto.contains(linha + bruta.format(QStringLiteral("#,##0.00")).rightJustified(40 - int(linha.size()))))
        << texto.toStdString();
}

// From the communication menu the manager opens "EXPORTAR ARQUIVO": the movement export file of
// the two past days and then the scale items file of the salad sold by weight.
TEST(Programa, StoreDayMovementAndScaleFilesFromTheExportMenu)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess setup;
        setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                    {QStringLiteral("--vendas-anteriores"), dia.dados.path()});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0);
    }
    const QString movimento = dia.dados.filePath(QStringLiteral("Mendro.txt"));
    const QString balanca = dia.dados.filePath(QStringLiteral("ITENSMGV.TXT"));
    const QDate ontem = QDate::currentDate().addDays(-1);
    // F5 on the screen, "Sim" to the question, OK to the success message, F7 to leave
    auto exportar = [](QWidget *tela) {
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) {
            aoAbrirModal(QStringLiteral("frmMensagem"), [](QWidget *ok) { tecla(ok, Qt::Key_Return); });
            tecla(c, Qt::Key_Return);
        });
        tecla(tela, Qt::Key_F5);
        tecla(tela, Qt::Key_F7);
    };
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        digitar(login, QStringLiteral("GERENTE"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuComunicacao"), [&](QWidget *com) {
                aoAbrirModal(QStringLiteral("frmMenuExportarArquivo"), [&](QWidget *exp) {
                    aoAbrirModal(QStringLiteral("frmExportarArquivo"), [&](QWidget *tela) {
                        tela->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(ontem.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
                        tela->findChild<QLineEdit *>(QStringLiteral("dedFinal"))->setText(ontem.toString(QStringLiteral("dd/MM/yyyy")));
                        tela->findChild<QLineEdit *>(QStringLiteral("edtArquivo"))->setText(movimento);
                        exportar(tela);
                    });
                    exp->findChild<MendroBtnMenu *>(QStringLiteral("btnConfigGeral"))->click();
                    aoAbrirModal(QStringLiteral("frmExportarBalanca"), [&](QWidget *tela) {
                        tela->findChild<QLineEdit *>(QStringLiteral("edtArquivo"))->setText(balanca);
                        exportar(tela);
                    });
                    exp->findChild<MendroBtnMenu *>(QStringLiteral("btnCadProdutos"))->click();
                    exp->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
                });
                com->findChild<MendroBtnMenu *>(QStringLiteral("btnExportarArquivo"))->click();
                com->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Comunicação")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    QFile f(movimento);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray m = f.readAll();
    EXPECT_TRUE(m.contains("|VendaMesa|\r\n"));
    EXPECT_TRUE(m.contains("|ProdutosVendidos|\r\n"));
    EXPECT_TRUE(m.endsWith("|\r\n"));
    QFile b(balanca);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray itens = b.readAll();
    // the salad: department 01, by weight, product 3, 59,90 a kilo, three days of shelf life
    EXPECT_TRUE(itens.startsWith("010000003005990003Salada por quilo")) << itens.toStdString();
    EXPECT_EQ(itens.size(), 113 + 2);
}

// The day's counter sale, its register closed, is in the performance report the manager opens
// from "Consulta / Relatório", "Resultado Operacional (desempenho)": the viewer shows the day's
// gross sale; before the register is closed the report is refused.
TEST(Programa, StoreDayPerformanceReportShowsTheClosedDaysCounterSale)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(pago);

    const auto abrir = [](const std::function<void(QWidget *)> &naTela) {
        bool abriuMenu = true, abriuTela = false;
        abrirRelatorioDoDia(QStringLiteral("Resultado Operacional (desempenho)"), QString(), QString(), QStringLiteral("frmRelDesempenho"),
                            [&](QWidget *t) {
                                abriuTela = true;
                                naTela(t);
                            },
                            abriuMenu);
        EXPECT_EQ(Shell::executar(*qApp), 0);
        EXPECT_TRUE(abriuTela);
    };
    // The register still open: "Não há caixa fechado nesta data." and no viewer.
    QString aviso;
    abrir([&aviso](QWidget *t) {
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        t->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(hoje);
        t->findChild<QLineEdit *>(QStringLiteral("dedFinal"))->setText(hoje);
        aoAbrirModal(QStringLiteral("frmMensagem"), [&aviso](QWidget *m) {
            for (QLabel *l : m->findChildren<QLabel *>())
                aviso += l->text();
            tecla(m, Qt::Key_Return);
        });
        tecla(t, Qt::Key_F6);
    });
    EXPECT_TRUE(aviso.contains(QStringLiteral("Não há caixa fechado nesta data."))) << aviso.toStdString();

    {
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F' WHERE CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)"));
        tr->commit();
    }
    QString texto;
    abrir([&texto](QWidget *t) { verNoVisualizador(t, Qt::Key_F6, texto); });
    const Currency bruto = lerNaLojaDoDia(dia, "SELECT SUM(VEN_VLRBRUTO) FROM VENDA WHERE VEN_SITUACAO = 'F' AND VEN_TIPOVENDA = 1 "
                                               "AND CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)")
                               .asCurrency();
    ASSERT_GT(bruto, Currency());
    const QString valor = bruto.format(QStringLiteral("###,##0.00")).rightJustified(10);
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE DESEMPENHO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Venda Balcao.....: ") + valor)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Faturamento Bruto: ") + valor)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TC-Total Cupom............:          1"))) << texto.toStdString();
}

// Last month of the demo store (its past sales: a closed day with a Z reduction, a fiscal coupon
// and a paper invoice) as the electronic fiscal book of the Ato COTEPE 35/2005 (export menu, 08)
// and as the coupons' fiscal-book text file (export menu, 03), both from the manager's menu.
TEST(Programa, StoreDayLastMonthsFiscalBooksFromTheExportMenu)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess setup;
        setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                    {QStringLiteral("--vendas-anteriores"), dia.dados.path()});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0);
    }
    const QDate hoje = QDate::currentDate();
    const QDate fim = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
    const QDate inicio(fim.year(), fim.month(), 1);
    const QString textoLFE = dia.dados.filePath(QStringLiteral("ExportaMendroLFE.txt"));
    // "Sim" to the question, OK to the success message, F7 to leave
    auto gerar = [](QWidget *tela, int teclaGerar) {
        aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) {
            aoAbrirModal(QStringLiteral("frmMensagem"), [](QWidget *ok) { tecla(ok, Qt::Key_Return); });
            tecla(c, Qt::Key_Return);
        });
        tecla(tela, teclaGerar);
        tecla(tela, Qt::Key_F7);
    };
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        digitar(login, QStringLiteral("GERENTE"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuComunicacao"), [&](QWidget *com) {
                aoAbrirModal(QStringLiteral("frmMenuExportarArquivo"), [&](QWidget *exp) {
                    aoAbrirModal(QStringLiteral("frmArqLivroFiscalPAF"), [&](QWidget *tela) {
                        tela->findChild<QLineEdit *>(QStringLiteral("dedInicio"))->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
                        tela->findChild<QLineEdit *>(QStringLiteral("dedTermino"))->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
                        tela->findChild<QComboBox *>(QStringLiteral("cbxFinalidade"))->setCurrentIndex(0);
                        gerar(tela, Qt::Key_F6);
                    });
                    exp->findChild<MendroBtnMenu *>(QStringLiteral("btnConfigProduto"))->click();
                    aoAbrirModal(QStringLiteral("frmExportarLFE"), [&](QWidget *tela) {
                        tela->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
                        tela->findChild<QLineEdit *>(QStringLiteral("dedFinal"))->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
                        tela->findChild<QLineEdit *>(QStringLiteral("edtArquivo"))->setText(textoLFE);
                        gerar(tela, Qt::Key_F5);
                    });
                    exp->findChild<MendroBtnMenu *>(QStringLiteral("btnCadPdv"))->click();
                    exp->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
                });
                com->findChild<MendroBtnMenu *>(QStringLiteral("btnExportarArquivo"))->click();
                com->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Comunicação")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);

    QFile lfe(QDir(dia.dados.filePath(QStringLiteral("Arquivos PAF-ECF")))
                  .filePath(QStringLiteral("LFE - %1-%2.TXT").arg(inicio.toString(QStringLiteral("ddMMyyyy")), fim.toString(QStringLiteral("ddMMyyyy")))));
    ASSERT_TRUE(lfe.open(QIODevice::ReadOnly)) << lfe.fileName().toStdString();
    const QList<QByteArray> linhas = lfe.readAll().split('\n');
    ASSERT_GT(linhas.size(), 10);
    EXPECT_TRUE(linhas[0].startsWith("|0000|LFPD|003|007|00|"));
    // the coupon of 21,50 (13,50 at 18 %: ICMS 2,43; 8,00 under substitution) and the paper invoice
    const auto tem = [&linhas](const QByteArray &trecho) {
        return std::any_of(linhas.begin(), linhas.end(), [&](const QByteArray &l) { return l.contains(trecho); });
    };
    EXPECT_TRUE(tem("|21,50||0,00|0,00||0,00|0,00||0,00|0,00||13,50|2,43|0,00|0,00|8,00|"));
    EXPECT_TRUE(tem("|C550|||02|00|D|1|1201|"));
    // 9999 counts the lines; the signature line follows it
    int n9999 = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith("|9999|"))
            n9999 = i;
    ASSERT_GE(n9999, 0);
    EXPECT_EQ(linhas[n9999].trimmed(), "|9999|" + QByteArray::number(n9999 + 1) + "|");

    QFile texto(textoLFE);
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    const QByteArray t = texto.readAll();
    EXPECT_TRUE(t.startsWith("|0001|0|\r\n|0200|"));
    EXPECT_TRUE(t.contains("|C600|||2D|00|"));
    EXPECT_TRUE(t.contains("|C990|") && t.endsWith("|\r\n")) << t.toStdString();
}

// The service staff reports over the store day's delivery orders, read from the day's store once
// the program has ended: the cancelled order with its justification, the courier's fee and the
// courier's revenue, each against what the day's sales hold.
TEST(Programa, StoreDayStaffReportsMatchTheDaysDeliveries)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    DeliveryDoDia r;
    operarNoMenuDoCaixa([&r](QWidget *m2) { entregarNoDia(m2, r); });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(r.cancelou);

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    TMD md;
    md.abrirConexao(p);
    md.iLOJ_CODIGO = 1;
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
    const QDate hoje = lerNaLojaDoDia(dia, "SELECT MAX(CAI_DATA) FROM CAIXASITUACAO").asDate();
    const Equipe::FiltroEntrega f{1, hoje, hoje};
    const std::optional<Relatorios::Tabela> cancelados = Relatorios::Ler(Equipe::PedidosCancelados(f, -1, -1));
    const std::optional<Relatorios::Tabela> taxas = Relatorios::Ler(Equipe::TaxasPorEntregador(f, Equipe::ModosTaxa::Atuais()));
    const std::optional<Relatorios::Tabela> faturamento = Relatorios::Ler(Equipe::FaturamentoEntregador(f, false));
    const std::optional<Relatorios::Tabela> vendas =
        Relatorios::Ler({QStringLiteral("SELECT SUM(V.VEN_VLRBRUTO) AS BRUTO, SUM(V.VEN_VLRTOTAL) AS TOTAL FROM VENDA V JOIN VENDADELIVERY D "
                                        "ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                                        "WHERE V.CAI_DATA = :D AND V.VEN_SITUACAO = 'F'"),
                         {{QStringLiteral("D"), hoje}}});
    TMDCore::forget(&md);
    ASSERT_TRUE(cancelados && taxas && faturamento && vendas);
    ASSERT_EQ(cancelados->registros(), 1);
    EXPECT_EQ(cancelados->inteiro(0, QStringLiteral("VDE_NUMPEDIDO")), r.pedido2);
    EXPECT_EQ(cancelados->texto(0, QStringLiteral("VDE_CANCJUSTIFIC")), QStringLiteral("CLIENTE DESISTIU"));
    // Order 1 went with courier 20 and carried the 5,00 fee; the cancelled order counts nowhere.
    ASSERT_EQ(taxas->registros(), 1);
    EXPECT_EQ(taxas->inteiro(0, QStringLiteral("ENT_CODIGO")), 20);
    EXPECT_EQ(taxas->inteiro(0, QStringLiteral("QTDE_TAXA")), 1);
    EXPECT_EQ(taxas->dinheiro(0, QStringLiteral("TOTAL_TAXA")), Currency(5));
    EXPECT_EQ(faturamento->soma(QStringLiteral("VEN_VLRBRUTO")), vendas->dinheiro(0, QStringLiteral("BRUTO")));
    EXPECT_EQ(faturamento->soma(QStringLiteral("VEN_VLRTOTAL")), vendas->dinheiro(0, QStringLiteral("TOTAL")));
    EXPECT_EQ(faturamento->soma(QStringLiteral("VEN_VLRTOTAL")), Currency(11));
}

// A delivery order taken on the keyboard order screen of the demo's delivery terminal ("Venda
// Delivery" on the main menu): the next order number, the customer found by her phone, an item by
// code and quantity, the demo's pre-sale imported into the order ("Pré-Venda [F7]"), the fee typed
// by hand on its dialog, and the order finished through the
// keyboard payment screen; the screen is then ready for the next order.
TEST(Programa, StoreDayDeliveryOrderTakenOnTheKeyboardOrderScreen)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    QString cliente, taxa, total;
    bool pronto = false;
    operarNoMenuDoCaixa([&](QWidget *menu) {
        aoAbrirModal(QStringLiteral("frmVdDelivery"), [&](QWidget *w) {
            auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
            auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
            auto *edProduto = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
            auto *edQtde = w->findChild<QLineEdit *>(QStringLiteral("edQtde"));
            ASSERT_TRUE(esperarFoco(edNumPedido));
            const QString numero = edNumPedido->text();
            tecla(edNumPedido, Qt::Key_Return);
            ASSERT_TRUE(esperarFoco(edFone));
            digitar(edFone, QStringLiteral("81999990000"));
            tecla(edFone, Qt::Key_Return);
            ASSERT_TRUE(esperarFoco(edProduto));
            cliente = w->findChild<QLabel *>(QStringLiteral("lbNome"))->text();
            digitar(edProduto, QStringLiteral("2"));
            tecla(edProduto, Qt::Key_Return);
            ASSERT_TRUE(esperarFoco(edQtde));
            edQtde->setText(QStringLiteral("2"));
            tecla(edQtde, Qt::Key_Return);
            ASSERT_TRUE(esperarFoco(edProduto));
            // The demo's pre-sale (two cheese breads and a coffee) joins the order.
            aoAbrirModal(QStringLiteral("frmImportarPreVenda"), [](QWidget *f) {
                auto *controle = f->findChild<QLineEdit *>(QStringLiteral("edControle"));
                digitar(controle, QStringLiteral("900001"));
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                tecla(controle, Qt::Key_Return);
            });
            tecla(edProduto, Qt::Key_F7); // "Pré-Venda [F7]"
            ASSERT_TRUE(esperarFoco(edProduto));
            aoAbrirModal(QStringLiteral("frmAlterarVlrTxEntr"), [](QWidget *f) {
                auto *novo = f->findChild<QLineEdit *>(QStringLiteral("ccyVlrNovo"));
                novo->setText(QStringLiteral("4,00"));
                tecla(novo, Qt::Key_F5);
            });
            tecla(edProduto, Qt::Key_F8); // "Taxa Entrega [F8]"
            ASSERT_TRUE(esperarFoco(edProduto));
            taxa = w->findChild<QLabel *>(QStringLiteral("lbVlrTaxaEntrega"))->text();
            total = w->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
            aoAbrirModal(QStringLiteral("frmFinalizaVenda"), [](QWidget *fin) {
                digitar(fin, QStringLiteral("1"));
                tecla(fin, Qt::Key_Return); // "Dinheiro", the amount due proposed
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                tecla(fin, Qt::Key_Return);
            });
            tecla(edProduto, Qt::Key_F5); // "Finalizar Venda [F5]"
            pronto = esperarFoco(edNumPedido) && edNumPedido->text() == QString::number(numero.toInt() + 1);
            tecla(edNumPedido, Qt::Key_Escape);
        });
        venderPeloMenuDelivery();
        EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Delivery")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(cliente, QStringLiteral("Maria Souza"));
    EXPECT_EQ(taxa, QStringLiteral("R$ 4,00"));
    EXPECT_EQ(total, QStringLiteral("R$ 29,00")) << "12,00 launched and the pre-sale's 17,00";
    EXPECT_TRUE(pronto) << "the screen waits for the next order";
    const char *doDia = " FROM VENDA V JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE "
                        "= V.VEN_CONTROLE WHERE V.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO) AND V.VEN_SITUACAO <> 'C'";
    EXPECT_EQ(lerNaLojaDoDia(dia, (std::string("SELECT COUNT(*)") + doDia).c_str()).asInteger(), 1);
    const auto doPedido = [&](const char *coluna) { return lerNaLojaDoDia(dia, (std::string("SELECT ") + coluna + doDia).c_str()); };
    EXPECT_EQ(doPedido("V.VEN_SITUACAO").asString(), QStringLiteral("A")) << "open, waiting for dispatch";
    EXPECT_EQ(doPedido("D.CLI_CODIGO").asInteger(), 12);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT SUM(I.VIT_VLRUNIT * I.VIT_QTDE) FROM VENDAITEM I JOIN VENDADELIVERY D ON D.LOJ_CODIGO = "
                                  "I.LOJ_CODIGO AND D.CAI_DATA = I.CAI_DATA AND D.VEN_CONTROLE = I.VEN_CONTROLE WHERE I.PRO_CODIGO = 9001 "
                                  "AND I.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)")
                  .asCurrency(),
              Currency(4))
        << "the demo store charges the fee as its fee product";
    EXPECT_EQ(doPedido("D.VDE_TXENTRALTERADA").asString(), QStringLiteral("S"));
    EXPECT_EQ(doPedido("V.VEN_VLRTOTAL").asCurrency(), Currency(33)) << "29,00 of items and the 4,00 fee";
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = 900001").asString(), QStringLiteral("F"))
        << "the pre-sale is closed with the order";
}

// The manager's NF-e of the day: written by hand from the invoice menu's NF-e console (customer,
// nature, one line from the registry with its taxes), saved, transmitted through the middleware's
// stand-in and cancelled from the same console.
TEST(Programa, StoreDayManualNFeIsWrittenTransmittedAndCancelledFromTheConsole)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;
    // Customer 900 has an e-mail address: the authorised NF-e goes to it through the store's
    // account, here the e-mail stand-in on a port of its own.
    ServidorEmailTeste smtp(false);
    ASSERT_TRUE(smtp.pronto) << "the e-mail stand-in (smtp-sim) did not start";
    {
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_EMAILSMTPPORTA'"),
                     {{"V", QString::number(smtp.porta)}});
        tr->commit();
    }
    int linhas = 0, pagamentosNaTela = 0;
    QString situacaoSalva, situacaoTransmitida, propostoPagamento, pagamentoSalvo;
    QStringList mensagens;
    operarNoMenuDoCaixa([&](QWidget *menu) {
        // The reason box of the cancellation answers here.
        Nfce::TMDNFe::Ganchos::instancia().pedirJustificativa = [](QString &t) {
            t = QStringLiteral("NOTA EMITIDA COM DADOS ERRADOS");
            return true;
        };
        aoAbrirModal(QStringLiteral("frmMenuNotaFiscal"), [&](QWidget *notas) {
            aoAbrirModal(QStringLiteral("frmConsNFe"), [&](QWidget *console) {
                auto *grade = console->findChild<QTableWidget *>(QStringLiteral("grdNFe"));
                aoAbrirModal(QStringLiteral("frmVdNFe"), [&](QWidget *nota) {
                    auto campo = [nota](const char *nome, const QString &texto) {
                        auto *e = nota->findChild<QLineEdit *>(QString::fromLatin1(nome));
                        e->setText(texto);
                        Q_EMIT e->editingFinished();
                    };
                    campo("cedCliente", QStringLiteral("900"));
                    campo("cedNOP_CODIGO", QStringLiteral("5102"));
                    aoAbrirModal(QStringLiteral("frmVdItemNFe"), [](QWidget *item) {
                        tecla(item, Qt::Key_F3); // a new line under the number proposed
                        auto *codigo = item->findChild<QLineEdit *>(QStringLiteral("cedItem"));
                        codigo->setText(QStringLiteral("1"));
                        Q_EMIT codigo->editingFinished();
                        auto *qtde = item->findChild<QLineEdit *>(QStringLiteral("ccyQtdeNF"));
                        qtde->setText(QStringLiteral("2"));
                        Q_EMIT qtde->editingFinished();
                        if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
                            item->grab().save(QDir(pasta).filePath(QStringLiteral("nfe-item.png")));
                        clicar(item, "btSalvar");
                        tecla(item, Qt::Key_F7);
                    });
                    tecla(nota, Qt::Key_F3);
                    linhas = nota->findChild<QTableWidget *>(QStringLiteral("grdItens"))->rowCount();
                    // The payment: cash, the remainder the dialog proposes.
                    aoAbrirModal(QStringLiteral("frmFinalizaVdNFe"), [&](QWidget *fin) {
                        auto *codigo = fin->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
                        codigo->setText(QStringLiteral("1"));
                        Q_EMIT codigo->returnPressed();
                        auto *valor = fin->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
                        propostoPagamento = valor->text();
                        Q_EMIT valor->returnPressed();
                        pagamentosNaTela = fin->findChild<QTableWidget *>(QStringLiteral("dbgNFe"))->rowCount();
                        // The guide's picture of the dialog (MENDRO_CAPTURAS=<folder>).
                        if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
                            fin->grab().save(QDir(pasta).filePath(QStringLiteral("nfe-finalizacao.png")));
                        tecla(fin, Qt::Key_F7);
                    });
                    tecla(nota, Qt::Key_F4);
                    if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
                        nota->grab().save(QDir(pasta).filePath(QStringLiteral("nfe-nota.png")));
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    tecla(nota, Qt::Key_F5);
                });
                tecla(console, Qt::Key_F3);
                situacaoSalva = lerNaLojaDoDia(dia, "SELECT LIST(VEN_SITUACAO) FROM VENDA WHERE VEN_TIPOVENDA = 6").asString();
                pagamentoSalvo = lerNaLojaDoDia(dia, "SELECT LIST(F.FIN_CODIGO) FROM VENDAFINAL F JOIN VENDA V ON V.LOJ_CODIGO = "
                                                      "F.LOJ_CODIGO AND V.CAI_DATA = F.CAI_DATA AND V.VEN_CONTROLE = F.VEN_CONTROLE "
                                                      "WHERE V.VEN_TIPOVENDA = 6 AND F.VFI_VALOR = V.VEN_VLRTOTAL")
                                     .asString();
                ASSERT_TRUE(esperarAte([grade] { return grade->rowCount() == 1; }));
                Q_EMIT grade->cellClicked(0, 0);
                if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty()) {
                    // The picture at a terminal's usual screen (the console opens maximised).
                    console->setWindowState(Qt::WindowNoState);
                    console->resize(1024, 700);
                    QCoreApplication::processEvents();
                    console->grab().save(QDir(pasta).filePath(QStringLiteral("nfe-console.png")));
                    console->setWindowState(Qt::WindowMaximized);
                }
                aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                    if (auto *l = ok->findChild<QLabel *>(QStringLiteral("lblMensagem")))
                        mensagens << l->text();
                    tecla(ok, Qt::Key_Return);
                });
                tecla(console, Qt::Key_F9);
                situacaoTransmitida = lerNaLojaDoDia(dia, "SELECT LIST(VEN_SITUACAO) FROM VENDA WHERE VEN_TIPOVENDA = 6").asString();
                ASSERT_TRUE(esperarAte([grade] { return grade->rowCount() == 1; }));
                Q_EMIT grade->cellClicked(0, 0);
                aoAbrirModal(QStringLiteral("frmMensagem"), [](QWidget *ok) { tecla(ok, Qt::Key_Return); });
                tecla(console, Qt::Key_F8);
                tecla(console, Qt::Key_F7); // "Fechar [F7]": Esc only moves back a field
            });
            tecla(notas, Qt::Key_0);
            tecla(notas, Qt::Key_2);
            tecla(notas, Qt::Key_Return);
            tecla(notas, Qt::Key_Escape);
        });
        ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Nota Fiscal")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(pagamentosNaTela, 1);
    EXPECT_EQ(situacaoSalva, QStringLiteral("A"));
    EXPECT_EQ(situacaoTransmitida, QStringLiteral("F"));
    // The invoice was saved with the cash row of the dialog, for the whole total it proposed.
    EXPECT_EQ(pagamentoSalvo, QStringLiteral("1")) << propostoPagamento.toStdString();
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFe/Autoriza")), 1);
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFe/Cancela")), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(V.VEN_SITUACAO || N.VNE_MODELODOC) FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = "
                                  "V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.VEN_TIPOVENDA = 6")
                  .asString(),
              QStringLiteral("C55"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM NFCEOPERACAO").asInteger(), 0);
    // The customer's copy: one message to her address with the DANFE and the XML of the key.
    const QString chave = lerNaLojaDoDia(dia, "SELECT FIRST 1 VNE_CHAVENFE FROM VENDANFE WHERE VNE_MODELODOC = 55").asString().trimmed();
    EXPECT_TRUE(smtp.registro().contains("RCPT TO:<compras@buffetboamesa.test>")) << smtp.registro().constData();
    const std::vector<ParteEmail> partes = partesEmail(smtp.mensagem(1));
    ASSERT_EQ(partes.size(), 3u);
    EXPECT_TRUE(partes[1].cabecalho.contains((chave + QStringLiteral(".pdf")).toLatin1()));
    EXPECT_TRUE(partes[2].cabecalho.contains((chave + QStringLiteral("-nfe.xml")).toLatin1()));
    EXPECT_TRUE(smtp.mensagem(2).isEmpty());
}

// The NFC-e of a counter sale refused by the authority for its CFOP: the NFC-e console opens it on
// the NFC-e screen ("Alterar [F4]"), where the header's CFOP and nature and, on its item screen, the
// line's CFOP are corrected and saved; "Transmitir [F9]" then sends it once more and it is
// authorised with the corrected codes.
TEST(Programa, StoreDayRejectedNFCeIsCorrectedOnItsScreenAndSentOnceMore)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    SimuladorQfx qfx;
    ASSERT_TRUE(qfx.iniciar()) << qfx.erro().toStdString();
    qfx.comportamento({QStringLiteral("Autoriza=rejeitar"), QStringLiteral("cStatRejeicao=728"),
                       QStringLiteral("xMotivoRejeicao=Rejeição: CFOP incompatível")});
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    tornarTerminalNFCe(dia, qfx);
    if (::testing::Test::HasFatalFailure())
        return;
    bool pago = false;
    int pedidosAntes = -1;
    QString statusRejeitado, cfopItemNaTela, naturezaNaTela;
    QStringList avisos;
    operarNoMenuDoCaixa([&](QWidget *menu) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            // The authority's refusal is told at the sale.
            aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                if (auto *l = ok->findChild<QLabel *>(QStringLiteral("lblMensagem")))
                    avisos << l->text();
                tecla(ok, Qt::Key_Return);
            });
            pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
            clicar(tela, "btFechar");
        });
        tecla(menu, Qt::Key_0);
        tecla(menu, Qt::Key_1); // "Venda Balcão"
        tecla(menu, Qt::Key_Return);
        statusRejeitado = lerNaLojaDoDia(dia, "SELECT LIST(VNE_STATUS) FROM VENDANFE").asString();
        pedidosAntes = qfx.pedidosEm(QStringLiteral("/NFCe/Autoriza"));
        qfx.comportamento({}); // the corrected document is accepted

        aoAbrirModal(QStringLiteral("frmMenuNotaFiscal"), [&](QWidget *notas) {
            aoAbrirModal(QStringLiteral("frmConsNFCE"), [&](QWidget *console) {
                auto *grade = console->findChild<QTableWidget *>(QStringLiteral("grdNFCe"));
                ASSERT_TRUE(esperarAte([grade] { return grade->rowCount() == 1; }));
                Q_EMIT grade->cellClicked(0, 0);
                aoAbrirModal(QStringLiteral("frmVdNFCe"), [&](QWidget *nota) {
                    auto campo = [nota](const char *nome, const QString &texto) {
                        auto *e = nota->findChild<QLineEdit *>(QString::fromLatin1(nome));
                        e->setText(texto);
                        Q_EMIT e->editingFinished();
                    };
                    campo("cedCFOP", QStringLiteral("5405"));
                    campo("cedNOP_CODIGO", QStringLiteral("5405"));
                    naturezaNaTela = nota->findChild<QLineEdit *>(QStringLiteral("edtNOP_DESCRICAO"))->text();
                    aoAbrirModal(QStringLiteral("frmVdItemNFCe"), [&](QWidget *item) {
                        auto *cfop = item->findChild<QLineEdit *>(QStringLiteral("cedCFOP"));
                        cfop->setText(QStringLiteral("5102"));
                        Q_EMIT cfop->editingFinished();
                        if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
                            item->grab().save(QDir(pasta).filePath(QStringLiteral("nfce-itens.png")));
                        tecla(item, Qt::Key_F5);
                    });
                    tecla(nota, Qt::Key_F3);
                    cfopItemNaTela = nota->findChild<QTableWidget *>(QStringLiteral("grdItens"))->item(0, 6)->text();
                    if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
                        nota->grab().save(QDir(pasta).filePath(QStringLiteral("nfce-correcao.png")));
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    tecla(nota, Qt::Key_F5);
                });
                tecla(console, Qt::Key_F4);
                ASSERT_TRUE(esperarAte([grade] { return grade->rowCount() == 1; }));
                grade->setCurrentCell(0, 1);
                aoAbrirModal(QStringLiteral("frmMensRetoOper"), [](QWidget *r) { clicar(r, "btnOK"); });
                tecla(console, Qt::Key_F9);
                tecla(console, Qt::Key_Escape);
            });
            tecla(notas, Qt::Key_0);
            tecla(notas, Qt::Key_1);
            tecla(notas, Qt::Key_Return);
            tecla(notas, Qt::Key_Escape);
        });
        ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Nota Fiscal")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pago);
    EXPECT_EQ(statusRejeitado, QStringLiteral("R")) << avisos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(naturezaNaTela, QStringLiteral("VENDA COM SUBSTITUIÇÃO TRIBUTÁRIA"));
    EXPECT_EQ(cfopItemNaTela, QStringLiteral("5102"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(CFO_CODIGO || '/' || NOP_CODIGO || '/' || VNE_STATUS) FROM VENDANFE").asString(),
              QStringLiteral("5405/5405/T"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(CFO_CODIGO) FROM VENDAITEMNFE").asString(), QStringLiteral("5102"));
    EXPECT_EQ(qfx.pedidosEm(QStringLiteral("/NFCe/Autoriza")), pedidosAntes + 1) << "sent once more after the correction";
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM NFCEOPERACAO").asInteger(), 0);
}

// ---- Corporate agreement on the store day: the cash opening fetches the client's balance file
// from its FTP server and makes the member a customer of the agreement with an open account; the
// member buys a cheese bread on account at the counter; the day's spending file then reaches the
// client's server as written by hand below.
TEST(Programa, StoreDayImportsTheAgreementBalanceSellsOnTheMemberAccountAndSendsTheSpendingFile)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    ServidorFTPTeste ftp;
    ASSERT_TRUE(ftp.pronto) << "the local FTP server (/usr/bin/python3 -m pyftpdlib) did not start";
    QDir(ftp.pasta.path()).mkpath(QStringLiteral("envio"));
    for (int d = -1; d <= 1; ++d) {
        const QDate dia = QDate::currentDate().addDays(d);
        QFile f(ftp.arquivo(ConvenioCorporativo::nomeArquivoSaldo(dia)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("001") + "0000009001" + "00501" + QByteArray("RITA MEMBRO").leftJustified(50, ' ')
                + dia.addDays(-1).toString(QStringLiteral("ddMMyyyy")).toLatin1() + "010000\r\n");
    }
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    {
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        const QString porta = QString::number(ftp.porta);
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, QString>>{
                 {"CFG_IMPSALDOCTA", QStringLiteral("C")},
                 {"CFG_IMPSALDOCTAENDERECOREC", QStringLiteral("127.0.0.1")},
                 {"CFG_IMPSALDOCTAUSUARIOREC", QString::fromLatin1(ServidorFTPTeste::Usuario)},
                 {"CFG_IMPSALDOCTASENHAREC", QString::fromLatin1(ServidorFTPTeste::Senha)},
                 {"CFG_IMPSALDOCTAPORTAREC", porta},
                 {"CFG_IMPSALDOCTAENDERECOENVIO", QStringLiteral("127.0.0.1/envio")},
                 {"CFG_IMPSALDOCTAUSUARIOENVIO", QString::fromLatin1(ServidorFTPTeste::Usuario)},
                 {"CFG_IMPSALDOCTASENHAENVIO", QString::fromLatin1(ServidorFTPTeste::Senha)},
                 {"CFG_IMPSALDOCTAPORTAENVIO", porta}})
            att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                                             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                         {{"C", QString::fromLatin1(k)}, {"V", v}});
        tr->commit();
    }

    bool naConta = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
            ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&](QWidget *fin) {
                aoAbrirModal(QStringLiteral("frmTouchSelecionarCliente"), [&](QWidget *c) {
                    // The member's code is the one the import gave her at the opening.
                    auto att = FbAttachment::attach(p);
                    auto tr = att->startTransaction();
                    DataSetPtr m = att->query(*tr, QStringLiteral("SELECT CLI_CODIGO FROM CADCLIENTE WHERE CLI_MATRICULA = '501'"), {});
                    ASSERT_FALSE(m->IsEmpty()) << "the balance file was not imported at the cash opening";
                    c->findChild<QLineEdit *>(QStringLiteral("edCodigo"))->setText(m->Field(0).asString().trimmed());
                    naConta = true;
                    clicar(c, "btnSim");
                });
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c3) { tecla(c3, Qt::Key_Return); });
                clicar(fin, "btnTransfContaCliente");
            });
            clicar(tela, "btFinalizar");
            clicar(tela, "btFechar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(naConta);

    // The member came in with the file: a customer of the agreement, its account and balance.
    QDate hoje;
    {
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT C.CLI_NOME, C.CNV_CODIGO, S.VCS_SALDO FROM CADCLIENTE C JOIN VENDACLIENTE V "
                                                       "ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CLI_CODIGO = C.CLI_CODIGO JOIN VENDACLIENTESALDO S "
                                                       "ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.VCL_CONTROLE = V.VCL_CONTROLE "
                                                       "WHERE C.CLI_MATRICULA = '501'"), {});
        ASSERT_FALSE(ds->IsEmpty()) << "the balance file was not imported at the cash opening";
        EXPECT_EQ(ds->Field(0).asString().trimmed(), QStringLiteral("RITA MEMBRO"));
        EXPECT_EQ(ds->Field(1).asInteger(), 3);
        EXPECT_EQ(ds->Field(2).asCurrency(), Currency(100));
        ds = att->query(*tr, QStringLiteral("SELECT MAX(CAI_DATA) FROM CAIXASITUACAO"), {});
        hoje = ds->Field(0).asDate();
    }

    // The day's spending file, as the day end sends it.
    {
        QTemporaryDir pasta;
        TMD md;
        TMDCore::makeCurrent(&md);
        md.abrirConexao(p);
        md.iLojaPadrao = md.iLOJ_CODIGO = 1;
        md.sPathExecApli = pasta.path() + QLatin1Char('/');
        md.sPathLOG = md.sPathLogPDV = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
        md.sPathCtaCliente = pasta.filePath(QStringLiteral("CtaCliente")) + QLatin1Char('/');
        md.sPathCtaClienteTemp = md.sPathCtaCliente + QStringLiteral("Temp/");
        QDir().mkpath(md.sPathLOG);
        ASSERT_TRUE(md.CarregarConfigGeral());
        EXPECT_TRUE(ConvenioCorporativo::ExportacaoArquivoSaldo(hoje));
        TMDCore::forget(&md);
    }
    QFile enviado(ftp.arquivo(QStringLiteral("envio/") + hoje.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".TXT")));
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_EQ(enviado.readAll(), QByteArray("RQTV000000900100501") + hoje.toString(QStringLiteral("ddMMyyyy")).toLatin1() + "000550\r\n");
}

// ---- The general configuration's tables on the store day: the manager adds a reduced SINTEGRA
// rate through its dialog (the reduction proposed from the two rates) and offers the fan club's
// coupons at the counter on the loyalty page; one save writes both.
TEST(Programa, StoreDayGeneralConfigurationAddsAReducedRateAndTheCouponProgrammesCounter)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);

    bool salvou = false;
    QString proposta;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuConfiguracao"), [&](QWidget *cfg) {
                aoAbrirModal(QStringLiteral("frmConfigGeral"), [&](QWidget *tela) {
                    // The page tree's node shows its page.
                    const auto pagina = [tela](const QString &no) {
                        auto *arvore = tela->findChild<QTreeWidget *>(QStringLiteral("trvConfig"));
                        const auto itens = arvore->findItems(no, Qt::MatchExactly | Qt::MatchRecursive);
                        ASSERT_FALSE(itens.isEmpty()) << no.toStdString();
                        arvore->setCurrentItem(itens.first());
                    };
                    pagina(QStringLiteral("Sintegra"));
                    aoAbrirModal(QStringLiteral("frmConfigReducaoSintegra"), [&](QWidget *d) {
                        d->findChild<QLineEdit *>(QStringLiteral("ccyAliqECF"))->setText(QStringLiteral("17"));
                        d->findChild<QLineEdit *>(QStringLiteral("ccyAliqsemReducao"))->setText(QStringLiteral("25"));
                        d->findChild<QLineEdit *>(QStringLiteral("ccyAliqReducao"))->setFocus();
                        proposta = d->findChild<QLineEdit *>(QStringLiteral("ccyAliqReducao"))->text();
                        aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) { tecla(c, Qt::Key_Return); });
                        tecla(d, Qt::Key_F5);
                    });
                    tecla(tela, Qt::Key_F3);
                    pagina(QStringLiteral("Programas de Fidelidade"));
                    auto *balcao = tela->findChild<QCheckBox *>(QStringLiteral("ckbBalProgFidelidade"));
                    ASSERT_TRUE(balcao && balcao->isVisibleTo(tela));
                    balcao->setChecked(true);
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        salvou = true;
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(tela, Qt::Key_F5);
                });
                cfg->findChild<MendroBtnMenu *>(QStringLiteral("btnConfigGeral"))->click();
                cfg->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Configurações e Cadastros")));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    ASSERT_EQ(Shell::executar(*qApp), 0);
    ASSERT_TRUE(salvou);
    EXPECT_EQ(proposta, QStringLiteral("68,00"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = 1 AND CRS_ALIQECF = 17 "
                                  "AND CRS_ALIQSEMREDUCAO = 25 AND CRS_REDUCAO = 68")
                  .asInteger(),
              1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = 1").asInteger(), 3);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT CPF_VALOR FROM CONFIGPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = 1 AND FID_CODIGO = 1 "
                                  "AND CPF_HABILITACAO = 'BALPROGFIDELIDADE'")
                  .asString(),
              QStringLiteral("S"));
}

namespace {

// ---- The delivery order side on the store day, on the touch delivery terminal that
// "mendro-setup --delivery-touch" makes of terminal 1 (orders 101 and 102 open, 103 dispatched to
// João Entregador): "Venda Delivery" opens the touch delivery menu; "Expedir Pedido" dispatches
// 101 and 102 to João on the dispatch screen (the screen closes with its list emptied);
// "Fechamento por Entregador" shows his three orders and what he owes, and settles them.
struct PedidosDeliveryDoDia
{
    QString entregadorExpedicao;
    int pedidosDoEntregador = 0;
    QString liquido, taxa;
    bool expedicaoFechou = false;
};

void expedirEFecharNoMenuDelivery(QWidget *menu, PedidosDeliveryDoDia &r)
{
    aoAbrirModal(QStringLiteral("frmTouchMenuDelivery"), [&r](QWidget *dm) {
        aoAbrirModal(QStringLiteral("frmTouchExpedirPedido"), [&r](QWidget *ex) {
            ex->findChild<QTableWidget *>(QStringLiteral("grdEntregadores"))->setCurrentCell(0, 0);
            clicar(ex, "btnConfirmar");
            r.entregadorExpedicao = ex->findChild<QLabel *>(QStringLiteral("lblEntregador"))->text();
            auto *pedidos = ex->findChild<QTableWidget *>(QStringLiteral("grdPedidos"));
            for (const char *numero : {"101", "102"}) {
                ASSERT_EQ(pedidos->item(0, 0)->text(), QString::fromLatin1(numero));
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                emit pedidos->cellClicked(0, 1);
            }
            r.expedicaoFechou = esperarAte([ex] { return !ex->isVisible(); });
        });
        clicarPorTexto(dm, QStringLiteral("Expedir Pedido"));
        aoAbrirModal(QStringLiteral("frmTouchFechatoEntregador"), [&r](QWidget *fe) {
            fe->findChild<QTableWidget *>(QStringLiteral("grdEntregadores"))->setCurrentCell(0, 0);
            clicar(fe, "btnConfirmar");
            r.pedidosDoEntregador = fe->findChild<QTableWidget *>(QStringLiteral("grdPedidos"))->rowCount();
            clicar(fe, "btnFechamento");
            r.liquido = fe->findChild<QLabel *>(QStringLiteral("lblTotalLiquido"))->text();
            r.taxa = fe->findChild<QLabel *>(QStringLiteral("lblTaxaEntrega"))->text();
            clicar(fe, "btnConfirmarFechamento");
            clicar(fe, "btnCancelarEntregador");
        });
        clicarPorTexto(dm, QStringLiteral("Fechamento por Entregador"));
        tecla(dm, Qt::Key_F7);
    });
    venderPeloMenuDelivery();
    EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Delivery")));
}

} // namespace

TEST(Programa, StoreDayDeliveryOrdersAreDispatchedAndSettledOnTheCourierClosing)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess setup;
        setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                    {QStringLiteral("--delivery-touch"), dia.dados.path()});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0);
    }
    PedidosDeliveryDoDia r;
    operarNoMenuDoCaixa([&r](QWidget *m2) { expedirEFecharNoMenuDelivery(m2, r); });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(r.entregadorExpedicao, QStringLiteral("Entregador: João Entregador"));
    EXPECT_TRUE(r.expedicaoFechou) << "dispatching the last open order closes the screen";
    EXPECT_EQ(r.pedidosDoEntregador, 3);
    EXPECT_EQ(r.taxa, QStringLiteral("15,00"));
    EXPECT_EQ(r.liquido, QStringLiteral("27,00")) << "14,00 + 9,50 + 18,50 less the three fees";

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr,
                               QStringLiteral("SELECT D.VDE_NUMPEDIDO, V.VEN_SITUACAO, D.ENT_CODIGO, D.VDE_HRFECHATO FROM VENDA V JOIN VENDADELIVERY D "
                                              "ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
                                              "WHERE V.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO) ORDER BY D.VDE_NUMPEDIDO"),
                               {});
    int n = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++n) {
        EXPECT_EQ(ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString(), QStringLiteral("F")) << ds->Field(0).asInteger();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("ENT_CODIGO")).asInteger(), 20);
        EXPECT_FALSE(ds->FieldByName(QStringLiteral("VDE_HRFECHATO")).isNull());
    }
    EXPECT_EQ(n, 3);
    tr.reset();
    att.reset();
}

// The legal registers file on the demo store: F12 on the main menu, "Registros do PAF-ECF", the
// day's period confirmed; the signed file lands in the legal files' folder with the store, the
// product table and the demo printer's movement.
TEST(Programa, StoreDayRegistersFileFromTheFiscalMenu)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    QProcess setup;
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--versao-paf"), QStringLiteral("5.3"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();

    QStringList perguntas, avisos;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuFiscal"), [&](QWidget *fiscal) {
                aoAbrirModal(QStringLiteral("frmGerarRegistrosPAF"), [&](QWidget *dlg) {
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        if (auto *l = c->findChild<QLabel *>(QStringLiteral("lblMensagem")))
                            perguntas << l->text();
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                            for (QLabel *l : ok->findChildren<QLabel *>())
                                avisos << l->text();
                            tecla(ok, Qt::Key_Return);
                        });
                        tecla(c, Qt::Key_Return);
                    });
                    tecla(dlg, Qt::Key_F6);
                    tecla(dlg, Qt::Key_F7);
                });
                ASSERT_TRUE(clicarPorTexto(fiscal, QStringLiteral("Registros do PAF-ECF")));
                tecla(fiscal, Qt::Key_Escape);
            });
            tecla(menu, Qt::Key_F12);
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Gerar Arquivo \"Registros PAF-ECF\"?")});
    EXPECT_TRUE(avisos.join(' ').contains(QStringLiteral("Arquivo gerado com sucesso."))) << avisos.join('|').toStdString();
    const QDir pasta(dia.dados.filePath(QStringLiteral("Arquivos PAF-ECF")));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QStringList arquivos = pasta.entryList({QStringLiteral("RegistroPAF_") + hoje + QLatin1Char('_') + hoje + QStringLiteral("_*.txt")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << pasta.entryList(QDir::Files).join(' ').toStdString();
    EXPECT_FALSE(pasta.exists(QStringLiteral("ARQPAFECF.tmp")));
    QFile f(pasta.filePath(arquivos.at(0)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas.at(0).left(16), QStringLiteral("U1") + QStringLiteral("11222333000181"));
    EXPECT_EQ(linhas.at(0).size(), 94);
    EXPECT_FALSE(linhas.filter(QRegularExpression(QStringLiteral("^P2"))).isEmpty());
    EXPECT_FALSE(linhas.filter(QRegularExpression(QStringLiteral("^R01BE0000000SIM00000001"))).isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.constLast().startsWith(QStringLiteral("EAD")));
}

// ---- Tab cards in the cash-server mode on the store day ("mendro-setup --servidor-caixa"): the
// cash terminal (the second store in ServidorCaixa) opens its cash; the card terminal opens its
// own, copies its catalogue there when "Venda Cartão" opens, launches a cheese bread on card 7
// and finishes it (F5), which hands the card over; the cash terminal then calls card 7 on its
// keyboard card screen and closes it in cash.
namespace {

struct CartaoServidorCaixaDoDia
{
    bool lancou = false, fechouNoTerminal = false, chamouNoCaixa = false, pagou = false;
    QString itensNoCaixa;
};

SqlValue lerNoBanco(const QString &banco, const char *sql)
{
    FbConnectionParams p;
    p.database = banco;
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QString::fromUtf8(sql), {});
    return ds->IsEmpty() ? SqlValue() : ds->Field(0);
}

} // namespace

TEST(Programa, StoreDayCardHandedToTheCashServerIsClosedAtTheCashTerminal)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--servidor-caixa"));
    const QString caixa = QDir(dia.dados.path()).filePath(QStringLiteral("ServidorCaixa"));
    const QString bancoCaixa = QDir(caixa).filePath(QStringLiteral("Mendro.fdb"));
    const QString bancoTerminal = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));

    // The cash terminal opens its cash first.
    qputenv("MENDRO_DADOS", caixa.toUtf8());
    operarNoMenuDoCaixa([](QWidget *) {});
    ASSERT_EQ(Shell::executar(*qApp), 0);

    // The card terminal: card 7 launched and handed over.
    qputenv("MENDRO_DADOS", dia.dados.path().toUtf8());
    CartaoServidorCaixaDoDia r;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmVdCartao"), [&](QWidget *tela) {
            aoAbrirModal(QStringLiteral("frmIdentificarSetorVenda"), [](QWidget *s) {
                s->findChild<QListWidget *>(QStringLiteral("dbcgSetorVenda"))->setCurrentRow(0);
                clicar(s, "btnConfirmar");
            });
            lancarNoCartaoTeclado(tela, "7", "1");
            r.lancou = esperarAte([tela] { return !tela->findChild<QPlainTextEdit *>()->toPlainText().trimmed().isEmpty(); });
            tecla(tela, Qt::Key_F5); // finished: handed to the cash server
            r.fechouNoTerminal = esperarAte([&] {
                return lerNoBanco(bancoTerminal, "SELECT VEN_SITUACAO FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                                 "AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7")
                           .asString()
                       == QLatin1String("F");
            });
            tecla(tela, Qt::Key_Escape);
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Venda Cartão")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(r.lancou);
    EXPECT_TRUE(r.fechouNoTerminal);
    r.itensNoCaixa = lerNoBanco(bancoCaixa, "SELECT LIST(I.PRO_CODIGO, ' ') FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = "
                                            "I.LOJ_CODIGO AND VC.CAI_DATA = I.CAI_DATA AND VC.VEN_CONTROLE = I.VEN_CONTROLE "
                                            "WHERE VC.CAR_CODIGO = 7")
                         .asString();
    EXPECT_EQ(r.itensNoCaixa, QStringLiteral("10011")) << "the cheese bread under the card terminal's prefix";
    EXPECT_EQ(lerNoBanco(bancoCaixa, "SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE PRO_CODIGO = 10011").asString(),
              lerNoBanco(bancoTerminal, "SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE PRO_CODIGO = 1").asString())
        << "the catalogue was copied when the card sale opened";

    // The cash terminal: card 7 called and paid in cash.
    qputenv("MENDRO_DADOS", caixa.toUtf8());
    entrarComo("CAIXA", "1111", [&r](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&r](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmVdCartao"), [&r](QWidget *tela) {
                digitar(tela, QStringLiteral("7"));
                tecla(tela, Qt::Key_Return);
                r.chamouNoCaixa = esperarAte([tela] { return !tela->findChild<QPlainTextEdit *>()->toPlainText().trimmed().isEmpty(); });
                aoAbrirModal(QStringLiteral("frmPortaria"), [&r](QWidget *p) {
                    auto *grade = p->findChild<QTableWidget *>(QStringLiteral("dbcgPortaria"));
                    for (int i = 0; i < grade->rowCount(); ++i)
                        if (grade->item(i, 1)->text() == QStringLiteral("MULHER"))
                            grade->selectRow(i);
                    aoAbrirModal(QStringLiteral("frmFinalizaVenda"), [&r](QWidget *fin) {
                        digitar(fin, QStringLiteral("1"));
                        tecla(fin, Qt::Key_Return); // "Dinheiro", the amount due proposed
                        aoAbrirModal(QStringLiteral("frmConfirmar"), [&r](QWidget *c) {
                            r.pagou = true;
                            tecla(c, Qt::Key_Return);
                        });
                        tecla(fin, Qt::Key_Return);
                    });
                    clicar(p, "btnConfirmar");
                });
                tecla(tela, Qt::Key_F5);
                tecla(tela, Qt::Key_Escape);
            });
            EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Cartão")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(r.chamouNoCaixa);
    EXPECT_TRUE(r.pagou);
    EXPECT_EQ(lerNoBanco(bancoCaixa, "SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                     "AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7 "
                                     "AND V.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)")
                  .asString(),
              QStringLiteral("F"))
        << "paid at the cash terminal";
    qputenv("MENDRO_DADOS", dia.dados.path().toUtf8());
}

// The manager types the printed Z of yesterday for the store's printer on "Cons/Lancto de Dados da
// Redução Z" of the fiscal modules: the number fills the serial, the key is confirmed, a value of
// exempt sales the printer did not sell is refused, and the corrected reduction is stored typed.
TEST(Programa, StoreDayManagerTypesAZReductionByHand)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    QString serie, modo;
    QStringList mensagens;
    const auto texto = [](QWidget *w) {
        auto *l = w->findChild<QLabel *>(QStringLiteral("lblMensagem"));
        return l ? l->text() : QString();
    };
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmModulosFiscais"), [&](QWidget *modulos) {
                aoAbrirModal(QStringLiteral("frmConsDadosRedZ"), [&](QWidget *cons) {
                    aoAbrirModal(QStringLiteral("frmLanctoDadosRZ"), [&](QWidget *w) {
                        auto *frm = qobject_cast<TfrmLanctoDadosRZ *>(w);
                        frm->edtECF->setFocus();
                        frm->edtECF->setText(QStringLiteral("1"));
                        frm->edtNumSerie->setFocus(); // leaving the number fills the serial
                        serie = frm->edtNumSerie->text();
                        frm->edtData->setText(ontem);
                        frm->edtCRZ->setText(QStringLiteral("41"));
                        frm->ConfirmarChave();
                        modo = frm->modo();
                        frm->edtDataReducao->setText(ontem);
                        frm->edtHoraReducao->setText(QStringLiteral("23:50:00"));
                        frm->edtCOOIni->setText(QStringLiteral("120"));
                        frm->edtCOOFim->setText(QStringLiteral("180"));
                        frm->edtCRO->setText(QStringLiteral("1"));
                        frm->edtGT->setText(QStringLiteral("12.345,67"));
                        frm->edtVendaBruta->setText(QStringLiteral("10,00"));
                        frm->edtI1->setText(QStringLiteral("10,00"));
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
                            mensagens << texto(m);
                            tecla(m, Qt::Key_Return);
                        });
                        frm->Salvar();
                        frm->edtI1->clear();
                        frm->edtVendaBruta->setText(QStringLiteral("0,00"));
                        aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                            mensagens << texto(c);
                            aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
                                mensagens << texto(m);
                                tecla(m, Qt::Key_Return);
                            });
                            tecla(c, Qt::Key_Return);
                        });
                        frm->Salvar();
                    });
                    tecla(cons, Qt::Key_F3);
                    tecla(cons, Qt::Key_F7);
                });
                modulos->findChild<MendroBtnMenu *>(QStringLiteral("btnConsLanctoZ"))->click();
                tecla(modulos, Qt::Key_Escape);
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Módulos Fiscais")));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(serie, QStringLiteral("BE0000000SIM00000001"));
    EXPECT_EQ(modo, QStringLiteral("INCLUSÃO"));
    ASSERT_EQ(mensagens.size(), 3) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Valor de I1 (Isenta de Tributação) inválido."))) << mensagens[0].toStdString();
    EXPECT_EQ(mensagens[1], QStringLiteral("Confirma a Inclusão?"));
    EXPECT_EQ(mensagens[2], QStringLiteral("Inclusão realizada com sucesso."));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM ARQMAGM WHERE ARM_NUMSERIE = 'BE0000000SIM00000001' AND ARM_CRZ = 41 "
                                  "AND ARM_MANUAL = 'S' AND ARM_EXPORTADO = 'N' AND ARM_COOFIM = 180 AND ARM_GTFIM = 12345.67")
                  .asInteger(),
              1);
}

// ---- Online orders on the store day: the platform's stand-in offers a delivery and a take-out
// order; "Importação Zunt Food" imports both as delivery sales; the delivery is dispatched and
// settled from the monitor, the take-out cancelled from it; the platform hears each status once.
#include "sale/online/ui/TfrmZuntFoodImpo.h"
#include "sale/online/TMDZuntFood.h"
#include <QTimer>

namespace {

struct PedidosOnlineDoDia
{
    bool listou = false, expediu = false, fechou = false, status = false, cancelou = false;
};

void pedidosOnlineNoDia(QWidget *menu, PedidosOnlineDoDia &r)
{
    aoAbrirModal(QStringLiteral("frmZuntFoodImpo"), [&r](QWidget *w) {
        auto *monitor = static_cast<TfrmZuntFoodImpo *>(w);
        // The monitor's own loop runs its first cycle; the operator acts once both orders are listed.
        auto *vez = new QTimer(monitor);
        auto tentativas = std::make_shared<int>(0);
        QObject::connect(vez, &QTimer::timeout, monitor, [&r, monitor, vez, tentativas] {
            r.listou = monitor->Linhas().size() == 2;
            if (!r.listou && ++*tentativas < 200)
                return;
            vez->stop();
            // The dispatch screen's work on the delivery order, then the monitor's list again.
            const auto numero = [monitor](const char *id) {
                for (const auto &l : monitor->Linhas())
                    if (l.PEDIDO == QLatin1String(id))
                        return l.NUMPEDIDO;
                return 0;
            };
            TmdDelivery &d = TmdDelivery::criar();
            TmdDelivery::PedidoConsultado p;
            const int entrega = numero("900101");
            r.expediu = entrega > 0 && d.ConsPediExpe(entrega, p) && d.ExpedirPedido(p.CAI_DATA, p.VEN_CONTROLE, entrega, 20);
            monitor->RecaCons();
            if (monitor->Selecionar(QStringLiteral("900101"))) {
                aoAbrirModal(QStringLiteral("frmConfirmar"), [&r](QWidget *c) {
                    aoAbrirModal(QStringLiteral("frmFecharPedido"), [&r](QWidget *f) {
                        r.fechou = true;
                        // The settled platform order asks for its status reply; the operator
                        // leaves it for later.
                        aoAbrirModal(QStringLiteral("frmTouchStatusPedido"), [&r](QWidget *s) {
                            r.status = true;
                            clicar(s, "btnCancelar");
                        });
                        clicar(f, "btSim");
                    });
                    tecla(c, Qt::Key_Return);
                });
                clicar(monitor, "btnFechatoPedido");
            }
            if (monitor->Selecionar(QStringLiteral("900102"))) {
                // "Deseja cancelar o pedido?" proposes "Não": the operator answers "Sim".
                aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { clicar(c, "btnSim"); });
                clicar(monitor, "btnCancelarPedido");
                r.cancelou = monitor->Linhas().empty();
            }
            clicar(monitor, "btnFechar");
        });
        vez->start(100);
    });
    EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Importação Zunt Food")));
}

} // namespace

TEST(Programa, StoreDayOnlineOrdersAreImportedDispatchedSettledAndCancelledFromTheMonitor)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString pastaPlataforma = QDir(dia.dados.path()).filePath(QStringLiteral("zuntfood-sim"));
    QProcess plataforma;
    plataforma.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("zuntfood-sim")),
                     {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pastaPlataforma, QStringLiteral("--demo")});
    ASSERT_TRUE(plataforma.waitForStarted(5000) && plataforma.waitForReadyRead(5000));
    const QByteArray porta = plataforma.readLine().trimmed().mid(6);
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MENDRO_ZUNTFOOD_PORTA"), QString::fromLatin1(porta));
    setup.setProcessEnvironment(env);
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--pedidos-online"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(60000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();

    PedidosOnlineDoDia r;
    operarNoMenuDoCaixa([&r](QWidget *m2) { pedidosOnlineNoDia(m2, r); });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    plataforma.kill();
    plataforma.waitForFinished(5000);
    if (!r.listou) {
        // What the monitor traced, to see why the orders did not come.
        QDirIterator it(dia.dados.path(), {QStringLiteral("*ZuntFood*"), QStringLiteral("Mendro.LOG"), QStringLiteral("acessos.txt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                ADD_FAILURE() << f.fileName().toStdString() << ":\n" << f.readAll().right(3000).toStdString();
        }
    }
    EXPECT_TRUE(r.listou);
    EXPECT_TRUE(r.expediu);
    EXPECT_TRUE(r.fechou);
    EXPECT_TRUE(r.status) << "the settled platform order asks for its status reply";
    EXPECT_TRUE(r.cancelou);

    QFile registro(QDir(pastaPlataforma).filePath(QStringLiteral("registro.txt")));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.filter(QStringLiteral("STATUS 900101 ")),
              (QStringList{QStringLiteral("STATUS 900101 2 |"), QStringLiteral("STATUS 900101 3 |João Entregador")}));
    EXPECT_EQ(linhas.filter(QStringLiteral("STATUS 900102 ")), (QStringList{QStringLiteral("STATUS 900102 2 |"), QStringLiteral("STATUS 900102 7 |")}));

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto situacao = [&](const char *id) {
        DataSetPtr ds = att->query(*tr,
                                   QStringLiteral("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                                  "D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE D.VDE_PREPEDIDO = '%1' AND "
                                                  "V.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)")
                                       .arg(QString::fromLatin1(id)),
                                   {});
        return ds->IsEmpty() ? QString() : ds->Field(0).asString();
    };
    EXPECT_EQ(situacao("900101"), QStringLiteral("F"));
    EXPECT_EQ(situacao("900102"), QStringLiteral("C"));
    DataSetPtr fila = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM ZUNTFOODREQUISICAO"), {});
    EXPECT_EQ(fila->Field(0).asInteger(), 0);
    tr.reset();
    att.reset();
}

// The fiscal menu of rules 5.6 on the demo store pointed at the tax authority's stand-in: "Envio
// ao FISCO-REDUÇÃO Z" signs and sends the stored reduction waiting since January, which the
// service receives once and the store marks sent with its receipt.
TEST(Programa, StoreDaySendsThePendingZReductionToTheTaxAuthorityFromTheFiscalMenu)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString simPasta = dia.dados.filePath(QStringLiteral("fisco-sim"));
    QProcess fisco;
    fisco.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("fisco-sim")),
                {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), simPasta});
    ASSERT_TRUE(fisco.waitForReadyRead(10000));
    const QString porta = QString::fromUtf8(fisco.readLine()).trimmed().section(QLatin1Char(' '), 1);
    QProcess setup;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MENDRO_FISCO_PORTA"), porta);
    setup.setProcessEnvironment(ambiente);
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--versao-paf"), QStringLiteral("5.6"), QStringLiteral("--fisco"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();

    // Under the rules 5.6 the main menu does not offer the fiscal menu: the CAT-52 dialog of the
    // fiscal modules opens it with F12.
    QString tela;
    QStringList mensagens;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        preencherLogin(login, QStringLiteral("GERENTE"), QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmModulosFiscais"), [&](QWidget *modulos) {
                aoAbrirModal(QStringLiteral("frmGerarRegistroCAT52"), [&](QWidget *cat52) {
                    aoAbrirModal(QStringLiteral("frmMenuFiscal56"), [&](QWidget *fiscal) {
                        tela = fiscal->objectName();
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
                            if (auto *l = m->findChild<QLabel *>(QStringLiteral("lblMensagem")))
                                mensagens << l->text();
                            tecla(m, Qt::Key_Return);
                        });
                        clicarPorTexto(fiscal, QStringLiteral("Envio ao FISCO-REDUÇÃO Z"));
                        tecla(fiscal, Qt::Key_Escape);
                    });
                    tecla(cat52, Qt::Key_F12);
                    tecla(cat52, Qt::Key_F7);
                });
                clicarPorTexto(modulos, QStringLiteral("Arquivo Portaria CAT-52"));
                tecla(modulos, Qt::Key_F7);
            });
            clicarPorTexto(menu, QStringLiteral("Módulos Fiscais"));
            sairDoMenu(menu);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(tela, QStringLiteral("frmMenuFiscal56"));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Arquivo com Informações da Redução Z do PAF-ECF transmitido com sucesso. "
                                                    "Movimento do dia 31/01/2026.")});
    QFile registro(QDir(simPasta).filePath(QStringLiteral("registro.txt")));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(registro.readAll()),
              QStringLiteral("Validar ReducaoZ BE0000000SIM00000001 90\nEnviar ReducaoZ BE0000000SIM00000001 90 recibo 1\n"));
    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT ARM_PAFENVIADO, ARM_PAFRECIBO FROM ARQMAGM WHERE ARM_CRZ = 90"), {});
    EXPECT_EQ(ds->Field(0).asString() + QLatin1Char('|') + ds->Field(1).asString(), QStringLiteral("S|1"));
    tr->commit();
    const QStringList docs = QDir(dia.dados.filePath(QStringLiteral("Fisco/ReducaoZ")))
                                 .entryList({QStringLiteral("ReducaoZ_BE0000000SIM00000001_90_*.xml")}, QDir::Files);
    EXPECT_EQ(docs.size(), 2) << docs.join(' ').toStdString(); // the signed document and its receipt
    fisco.kill();
    fisco.waitForFinished(5000);
}

#include <QKeyEvent>
#include <QTimer>

// A counter sale paid by credit card through the dedicated card library (mendro-setup
// --tef-dedicado, its stand-in DPOSDRV): the card kind "CRÉDITO À VISTA" chosen, the library's menu
// answered on the operator dialog, the transaction approved during the payment and paid with the
// store's credit card method, its receipt printed after the coupon, and only then confirmed; one
// charge, tied to the stored sale.
TEST(Programa, StoreDayCounterSalePaidByDedicatedCardLibrary)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--tef-dedicado"));
    const QString dpos = dia.dados.filePath(QStringLiteral("dpos8"));
    {
        QFile ini(dpos + QStringLiteral("/dtef-sim.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nterminal=1\nespera_ms=0\n");
    }
    qputenv("MENDRO_DTEF_DIR", dpos.toLocal8Bit());
    // The operator on the card dialog: the library's menu answered with its first option.
    QTimer operador;
    QStringList menus;
    QObject::connect(&operador, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmInterfaceTef") || !w->isVisible())
                continue;
            QWidget *menu = w->findChild<QWidget *>(QStringLiteral("pnlMenu"));
            auto *lista = w->findChild<QListWidget *>(QStringLiteral("dbcgMenu"));
            if (menu && lista && menu->isVisible() && lista->count() > 0) {
                menus << lista->item(0)->text();
                lista->setCurrentRow(0);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(w, &enter);
            }
        }
    });
    operador.start(50);

    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [](QWidget *fin) {
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("CRÉDITO À VISTA")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); }); // "CONFIRMA FECHAMENTO?"
            clicar(fin, "btnEnter");
        });
        clicar(tela, "btFinalizar");
        pago = esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    operador.stop();
    qunsetenv("MENDRO_DTEF_DIR");
    ASSERT_TRUE(pago);
    EXPECT_EQ(menus, QStringList{QStringLiteral("A VISTA")});
    // The library was told at start which program drives it.
    QFile automacao(dpos + QStringLiteral("/automacao.txt"));
    ASSERT_TRUE(automacao.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(automacao.readAll()).split(QLatin1Char('\n')).value(2), QStringLiteral("1"));

    QFile livro(dpos + QStringLiteral("/livro.json"));
    ASSERT_TRUE(livro.open(QIODevice::ReadOnly));
    const QJsonArray transacoes = QJsonDocument::fromJson(livro.readAll()).array();
    ASSERT_EQ(transacoes.size(), 1);
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("estado")).toString(), QStringLiteral("confirmada"));
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("valor")).toInteger(), 550);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM TEFTRANSACAO T JOIN VENDA V ON V.LOJ_CODIGO = T.LOJ_CODIGO AND "
                                  "V.CAI_DATA = T.CAI_DATA AND V.VEN_CONTROLE = T.VEN_CONTROLE "
                                  "WHERE T.TTR_ESTADO = 'F' AND T.TTR_CLIENTE = 'D' AND V.VEN_SITUACAO = 'F'")
                  .asInteger(),
              1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAFINALTEF WHERE FIN_CODIGO = 2 AND VFT_TEFDEDICADO = 'S'").asInteger(), 1);
}

// The same sale paid through the SiTef client (mendro-setup --tef-sitef, its stand-in
// CliSiTef32I): the command loop's menu answered on the card dialog, the transaction pending under
// the coupon until the receipts printed, then confirmed; one charge, tied to the stored sale.
TEST(Programa, StoreDayCounterSalePaidBySiTef)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--tef-sitef"));
    const QString sitef = dia.dados.filePath(QStringLiteral("sitef"));
    {
        QFile ini(sitef + QStringLiteral("/sitef-sim.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nespera=2\n");
    }
    qputenv("MENDRO_SITEF_DIR", sitef.toLocal8Bit());
    qputenv("MENDRO_SYSTEM_DIR", sitef.toLocal8Bit());
    QTimer operador;
    QStringList menus;
    QObject::connect(&operador, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmInterfaceTef") || !w->isVisible())
                continue;
            QWidget *menu = w->findChild<QWidget *>(QStringLiteral("pnlMenu"));
            auto *lista = w->findChild<QListWidget *>(QStringLiteral("dbcgMenu"));
            if (menu && lista && menu->isVisible() && lista->count() > 0) {
                menus << lista->item(0)->text();
                lista->setCurrentRow(0);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(w, &enter);
            }
        }
    });
    operador.start(50);
    bool pago = false;
    venderNoBalcaoDoDia([&](QWidget *tela) {
        ASSERT_TRUE(tocar(tela, "dbcgProduto", QStringLiteral("Pão de queijo")));
        const QString antes = tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text();
        aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [](QWidget *fin) {
            ASSERT_TRUE(tocar(fin, "dbcgFinalizador", QStringLiteral("CRÉDITO À VISTA")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); }); // "CONFIRMA FECHAMENTO?"
            clicar(fin, "btnEnter");
        });
        clicar(tela, "btFinalizar");
        pago = esperarAte([&] { return tela->findChild<QLabel *>(QStringLiteral("lbVlrTotal"))->text() != antes; });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    operador.stop();
    qunsetenv("MENDRO_SITEF_DIR");
    qunsetenv("MENDRO_SYSTEM_DIR");
    ASSERT_TRUE(pago);
    EXPECT_EQ(menus, QStringList{QStringLiteral("A Vista")});
    QFile livro(sitef + QStringLiteral("/livro.json"));
    ASSERT_TRUE(livro.open(QIODevice::ReadOnly));
    const QJsonArray transacoes = QJsonDocument::fromJson(livro.readAll()).array();
    ASSERT_EQ(transacoes.size(), 1);
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("estado")).toString(), QStringLiteral("confirmada"));
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("valor")).toInteger(), 550);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM TEFTRANSACAO T JOIN VENDA V ON V.LOJ_CODIGO = T.LOJ_CODIGO AND "
                                  "V.CAI_DATA = T.CAI_DATA AND V.VEN_CONTROLE = T.VEN_CONTROLE "
                                  "WHERE T.TTR_ESTADO = 'F' AND T.TTR_CLIENTE = 'S' AND V.VEN_SITUACAO = 'F'")
                  .asInteger(),
              1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAFINALTEF WHERE FIN_CODIGO = 2 AND VFT_TEFDEDICADO = 'S'").asInteger(), 1);
}

// The loyalty consumer and a promotional coupon on one counter sale of the demo store: as the
// counter opens, the loyalty consumer first (the sale the programme opens for him), then the coupon
// screen; the printed coupon CORTESIA1 brings its courtesy croquette in a moment later, the
// discount rule takes its part off the two cheese breads, and the sale closes with the coupon kept
// and consumed and exactly one accrual at the loyalty service.
TEST(Programa, StoreDayCounterSaleTakesAPromotionalCouponBesideTheLoyaltyConsumer)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    FidelidadeDoDia servico(dia.dados.path());
    ASSERT_TRUE(servico.configurar(dia.dados.path()));
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {dia.dados.path(), QStringLiteral("--cupons")});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    }

    bool pago = false, cupom = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [&](QWidget *d) {
            d->findChild<QLineEdit *>(QStringLiteral("edDocumento"))->setText(QStringLiteral("12345678909"));
            // The consumer's points buy a prize on offer: the cashier redeems none this time.
            aoAbrirModal(QStringLiteral("frmResgProgFide"), [](QWidget *r) { clicar(r, "btnCancelar"); });
            // After the loyalty consumer, the coupon screen the programme opens by itself on
            // counter sales.
            aoAbrirModal(QStringLiteral("frmCupomFidelidade"), [&](QWidget *c) {
                auto *ed = c->findChild<QLineEdit *>(QStringLiteral("edtCupom"));
                ed->setText(QStringLiteral("CORTESIA1"));
                tecla(ed, Qt::Key_Return);
                cupom = c->findChild<QListWidget *>(QStringLiteral("grdCupons"))->count() == 1;
                // The cashier sells once the coupon's croquette is in the sale.
                const auto croquete = [] { return vendaBalcaoAberta() && TmdBalcao::instancia()->cdsCupom.RecordCount() > 0; };
                aoAbrirModalQuando(QStringLiteral("frmTouchVdBalcao"), croquete, [&pago](QWidget *tela) {
                    // The next sale asks for its consumer and its coupons again: the cashier
                    // declines both and leaves.
                    aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *d2) { clicar(d2, "btnCancelar"); });
                    aoAbrirModal(QStringLiteral("frmCupomFidelidade"), [](QWidget *c2) { clicar(c2, "btnCancelar"); });
                    pago = venderDoisPaes(tela);
                    clicar(tela, "btFechar");
                });
                clicar(c, "btnConfirmar");
            });
            clicar(d, "btnConfirmar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(cupom);
    EXPECT_TRUE(pago);
    const char *doDia = "CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)";
    const auto ler = [&](const QString &sql) { return lerNaLojaDoDia(dia, sql.arg(QLatin1String(doDia)).toUtf8().constData()); };
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(CUP_CONTROLE) FROM VENDACUPOMPROMOCIONAL WHERE %1")).asString(), QStringLiteral("1911"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LIST(CUP_CONSUMIDO) FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE BETWEEN 1911 AND 1915").asString(),
              QStringLiteral("S,N,N,N,N"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1911 AND VIT_VLRUNIT = 0.01 AND VIT_CANCELADO = 'N' AND %1")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(VEN_SITUACAO) FROM VENDA WHERE VEN_QUIRM = 'S' AND %1")).asString(), QStringLiteral("F"));
    EXPECT_GT(ler(QStringLiteral("SELECT VEN_VLRDESCTO FROM VENDA WHERE VEN_QUIRM = 'S' AND %1")).asCurrency(), Currency());
    EXPECT_EQ(servico.acumulos().size(), 1) << servico.acumulos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM FIDELIDADEREQUISICAO WHERE %1")).asInteger(), 0);
}

// The coupon tile of the demo store's touch counter: the coupon screen the programme opens by
// itself as the counter opens is left without a coupon; then the category "Cupom Promocional" opens
// the coupon screen before any sale, the coupon CORTESIA3 opens the sale with its croquette once,
// and the sale closes with the coupon kept and consumed.
TEST(Programa, StoreDayCounterCouponTileOpensTheSaleWithTheCouponsProduct)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {dia.dados.path(), QStringLiteral("--cupons")});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    }
    bool inicio = false, cupom = false, aberta = false, pago = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        // As the counter opens, the coupon screen the programme opens by itself: none is typed.
        aoAbrirModal(QStringLiteral("frmCupomFidelidade"), [&](QWidget *c0) {
            inicio = true;
            aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *tela) {
                // The start's launch of what was typed there has run (nothing).
                ASSERT_TRUE(esperarAte([tela] {
                    const auto *t = tela->findChild<QTimer *>(QStringLiteral("timerLancoFidelidade"));
                    return t && !t->isActive();
                }));
                aoAbrirModal(QStringLiteral("frmCupomFidelidade"), [&cupom](QWidget *c) {
                    auto *ed = c->findChild<QLineEdit *>(QStringLiteral("edtCupom"));
                    ed->setText(QStringLiteral("CORTESIA3"));
                    tecla(ed, Qt::Key_Return);
                    cupom = c->findChild<QListWidget *>(QStringLiteral("grdCupons"))->count() == 1;
                    clicar(c, "btnConfirmar");
                });
                ASSERT_TRUE(tocar(tela, "dbcgGrupo", QStringLiteral("Cupom Promocional")));
                aberta = vendaBalcaoAberta();
                if (aberta) {
                    // The next sale's coupon screen: none typed, and the cashier leaves.
                    aoAbrirModal(QStringLiteral("frmCupomFidelidade"), [](QWidget *c2) { clicar(c2, "btnCancelar"); });
                    pago = pagarEmDinheiro(tela, {"btn1", "btn0"});
                }
                clicar(tela, "btFechar");
            });
            clicar(c0, "btnCancelar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(inicio);
    EXPECT_TRUE(cupom);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(pago);
    const char *doDia = "CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)";
    const auto ler = [&](const QString &sql) { return lerNaLojaDoDia(dia, sql.arg(QLatin1String(doDia)).toUtf8().constData()); };
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(CUP_CONTROLE) FROM VENDACUPOMPROMOCIONAL WHERE %1")).asString(), QStringLiteral("1913"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE = 1913").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1911 AND VIT_VLRUNIT = 0.01 AND VIT_CANCELADO = 'N' AND %1")).asInteger(), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(VEN_SITUACAO) FROM VENDA WHERE %1")).asString(), QStringLiteral("F"));
}

// A delivery order of a store whose delivery coupon is printed at dispatch ("mendro-setup
// --delivery-cupom-expedicao"): taken and paid in cash inside "Fechar Pedido" of the main menu,
// dispatched to the courier through the dispatch rules the dispatch screens share (its fiscal
// coupon printed then, with the order's number in its footer), then typed on the keypad and
// settled on the settling screen. The coupon is on the printer's paper once.
TEST(Programa, StoreDayDeliveryCouponIsPrintedAtDispatchAndTheOrderSettled)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--delivery-cupom-expedicao"), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0);
    }
    int pedido = 0;
    bool pagou = false, fechou = false;
    PedidosDelivery::ExpedicaoPedidos::Resultado expedido = PedidosDelivery::ExpedicaoPedidos::Resultado::Recusado;
    operarNoMenuDoCaixa([&](QWidget *menu) {
        aoAbrirModal(QStringLiteral("frmTouchTecladoNumerico"), [&](QWidget *teclado) {
            TmdDelivery &d = TmdDelivery::criar();
            d.InicializarVenda(QStringLiteral("TS"));
            if (!d.CarregarCliente(10))
                return;
            d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
            Currency q(1);
            if (!d.CarregarProduto(QStringLiteral("2"), QStringLiteral("TS"), q) || !d.LanctoItem(d.iPRO_CODIGO, QStringLiteral("TS"), q))
                return;
            const int numero = d.iVDE_NUMPEDIDO;
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [&pagou](QWidget *fin) { pagarMesaEmDinheiro(fin, {"btn2", "btn0"}, pagou); });
            if (!d.FinalizarVenda(QStringLiteral("TS"), true))
                return;
            pedido = numero;
            PedidosDelivery::ExpedicaoPedidos exp(true);
            if (!exp.CarregarPedidos())
                return;
            for (size_t i = 0; i < exp.Pedidos.size(); ++i)
                if (exp.Pedidos[i].VDE_NUMPEDIDO == pedido) {
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    expedido = exp.Expedir(int(i), 20, QString());
                }
            aoAbrirModal(QStringLiteral("frmFecharPedido"), [&fechou](QWidget *f) {
                fechou = true;
                clicar(f, "btSim");
            });
            digitar(teclado, QString::number(pedido));
            tecla(teclado, Qt::Key_Return);
        });
        EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Fechar Pedido")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(pagou);
    EXPECT_EQ(expedido, PedidosDelivery::ExpedicaoPedidos::Resultado::Expedido);
    EXPECT_TRUE(fechou);
    ASSERT_GT(pedido, 0);

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const auto ler = [&](const QString &sql) {
        DataSetPtr ds = att->query(*tr, sql, {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    const QString dePedido = QStringLiteral(" FROM VENDA V JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = "
                                            "V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE D.VDE_NUMPEDIDO = %1 AND "
                                            "V.CAI_DATA = (SELECT MAX(CAI_DATA) FROM CAIXASITUACAO)");
    EXPECT_EQ(ler(QStringLiteral("SELECT V.VEN_SITUACAO") + dePedido.arg(pedido)).asString(), QStringLiteral("F"));
    EXPECT_EQ(ler(QStringLiteral("SELECT D.ENT_CODIGO") + dePedido.arg(pedido)).asInteger(), 20);
    EXPECT_EQ(ler(QStringLiteral("SELECT D.VDE_CUPOMFISCAL") + dePedido.arg(pedido)).asString(), QStringLiteral("S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT V.VEN_CF") + dePedido.arg(pedido)).asString(), QStringLiteral("S"));
    EXPECT_FALSE(ler(QStringLiteral("SELECT V.VEN_COO") + dePedido.arg(pedido)).asString().trimmed().isEmpty());
    tr.reset();
    att.reset();
    QFile bobina(QDir(dia.dados.filePath(QStringLiteral("ecf-sim"))).filePath(QStringLiteral("bematech-bobina.txt")));
    ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
    const QString papel = QString::fromUtf8(bobina.readAll());
    EXPECT_EQ(papel.count(QStringLiteral("P E D I D O: ") + QString::number(pedido)), 1) << papel.right(1500).toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("Cidade: Recife - PE"))) << "the customer on the coupon" << papel.right(1500).toStdString();
}

// ---- kiosk ----
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"

// The demo's kiosk (mendro-setup --quiosque, card payments through the dedicated card library's
// stand-in): a customer touches the start screen, takes a cheese bread, answers that nothing else
// is wanted, confirms the order, gives no CPF, takes it away and pays by credit card; the final screen shows the
// order number. A second customer leaves an order alone until the idle time-out cancels it: nothing
// of it is left in the store. The operator then leaves the kiosk through its hidden corners.
TEST(Programa, StoreDayKioskCardOrderAndAnOrderLeftIdle)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--quiosque"));
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--tef-dedicado"));
    const QString dpos = dia.dados.filePath(QStringLiteral("dpos8"));
    {
        QFile ini(dpos + QStringLiteral("/dtef-sim.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nterminal=1\nespera_ms=0\n");
    }
    qputenv("MENDRO_DTEF_DIR", dpos.toLocal8Bit());
    const qint64 vendasAntes = lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA").asInteger();
    // The customer on the card screen: the library's menu answered with its first option.
    QTimer cliente;
    QObject::connect(&cliente, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->inherits("TfrmInterfaceTef") || !w->isVisible())
                continue;
            QWidget *menu = w->findChild<QWidget *>(QStringLiteral("pnlMenu"));
            auto *lista = w->findChild<QListWidget *>(QStringLiteral("dbcgMenu"));
            if (menu && lista && menu->isVisible() && lista->count() > 0) {
                lista->setCurrentRow(0);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(w, &enter);
            }
        }
    });
    cliente.start(50);

    QString numero;
    bool cancelouPorTempo = false, saiu = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmAutoAtendimentoNovo"), [&](QWidget *w) {
            auto *q = qobject_cast<TfrmAutoAtendimentoNovo *>(w);
            ASSERT_NE(q, nullptr);
            // The category of the cheese bread.
            int grupo = 0;
            for (const Kiosk::Grupo &g : q->pedido().Grupos())
                for (const ProdutoTile &p : q->pedido().Produtos(g.GRP_CODIGO))
                    if (p.PRO_CODIGO == 1 && grupo == 0)
                        grupo = g.GRP_CODIGO;
            ASSERT_GT(grupo, 0);
            const auto escolher = [&](bool maisAlgumaCoisa) {
                clicar(q, "imgEtapa");
                ASSERT_EQ(q->telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
                if (auto *tile = q->findChild<QPushButton *>(QStringLiteral("tileGrupo%1").arg(grupo)))
                    tile->click();
                else
                    q->tocarGrupo(grupo);
                ASSERT_TRUE(esperarAte([q] { return q->findChild<QPushButton *>(QStringLiteral("tileProduto1_1")) != nullptr; }));
                // "Anything else?": Enter is "Sim", Esc "Não".
                aoAbrirModal(QStringLiteral("frmConfirmar"),
                             [maisAlgumaCoisa](QWidget *c) { tecla(c, maisAlgumaCoisa ? Qt::Key_Return : Qt::Key_Escape); });
                clicar(q, "tileProduto1_1");
            };
            escolher(false);
            ASSERT_EQ(q->telaAtual(), TfrmAutoAtendimentoNovo::Pedido);
            clicar(q, "btnConfirmarPedido");
            ASSERT_EQ(q->telaAtual(), TfrmAutoAtendimentoNovo::Cliente) << "CPF na nota?";
            clicar(q, "btnNaoObrigado");
            ASSERT_EQ(q->telaAtual(), TfrmAutoAtendimentoNovo::Nome) << "the name for the order";
            for (const char *letra : {"btnTeclaA", "btnTeclaN", "btnTeclaA"})
                clicar(q, letra);
            clicar(q, "btnConfirmarNome");
            ASSERT_EQ(q->telaAtual(), TfrmAutoAtendimentoNovo::Viagem) << "eat here or take away, on the kiosk's own screen";
            clicar(q, "btnViagem");
            ASSERT_EQ(q->telaAtual(), TfrmAutoAtendimentoNovo::Pagamento);
            q->definirTempoFinal(200);
            clicar(q, "btnCartaoCredito");
            ASSERT_TRUE(esperarAte([q] { return q->telaAtual() == TfrmAutoAtendimentoNovo::Numero; }, 20000));
            numero = q->numeroFinal();
            ASSERT_TRUE(esperarAte([q] { return q->telaAtual() == TfrmAutoAtendimentoNovo::Inicio; }));

            // The second customer walks away from the order.
            escolher(true);
            ASSERT_TRUE(q->pedido().Aberto());
            q->definirTempoOcioso(300);
            cancelouPorTempo = esperarAte([q] { return q->telaAtual() == TfrmAutoAtendimentoNovo::Inicio && !q->pedido().Aberto(); });
            q->definirTempoOcioso(0);

            clicar(q, "btnSairEsquerda");
            // A user of the store logs in on the touch login to leave the kiosk.
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
                saiu = true;
                digitar(login, QStringLiteral("gerente"));
                tecla(login, Qt::Key_Return);
                digitar(login, QStringLiteral("1234"));
                tecla(login, Qt::Key_Return);
            });
            clicar(q, "btnSairDireita");
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Auto Atendimento")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    cliente.stop();
    qunsetenv("MENDRO_DTEF_DIR");
    EXPECT_FALSE(numero.isEmpty());
    EXPECT_TRUE(cancelouPorTempo);
    EXPECT_TRUE(saiu);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA").asInteger(), vendasAntes + 1) << "the order left idle left nothing behind";
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDA V JOIN VENDABALCAO B ON B.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                  "B.CAI_DATA = V.CAI_DATA AND B.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.VEN_SITUACAO = 'F' AND "
                                  "B.VBA_VIAGEM = 'S' AND V.VEN_INFADICIONAL = 'Nome: ANA'")
                  .asInteger(),
              1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAFINALTEF WHERE FIN_CODIGO = 2 AND VFT_TEFDEDICADO = 'S'").asInteger(), 1);
    QFile livro(dpos + QStringLiteral("/livro.json"));
    ASSERT_TRUE(livro.open(QIODevice::ReadOnly));
    const QJsonArray transacoes = QJsonDocument::fromJson(livro.readAll()).array();
    ASSERT_EQ(transacoes.size(), 1) << "one charge";
    EXPECT_EQ(transacoes[0].toObject().value(QStringLiteral("estado")).toString(), QStringLiteral("confirmada"));
}

// ---- delivery menu ----
// The store day of "mendro-setup --delivery-menu": the head office's trade-area file waits in the
// data folder's Trade folder. The manager, given the right to the import, opens the communication
// menu from the main menu's "Comunicação" and runs "Importação de trade de delivery" on the
// proposed file: the store's streets, regions and fees are the file's.
TEST(Programa, StoreDayCommunicationMenuRunsTheTradeAreaImport)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--delivery-menu"), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0);
    }
    FbConnectionParams banco;
    banco.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    {
        auto att = FbAttachment::attach(banco);
        auto tr = att->startTransaction();
        att->execute(*tr,
                     QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', "
                                    "'frmImportacaoTradeDelivery', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"),
                     {});
        tr->commit();
    }
    QString proposto, aviso;
    bool menuAbriu = false;
    entrarComo("GERENTE", "1234", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuComunicacao"), [&](QWidget *dm) {
                menuAbriu = true;
                aoAbrirModal(QStringLiteral("frmImportacaoTradeDelivery"), [&](QWidget *t) {
                    proposto = t->findChild<QLineEdit *>(QStringLiteral("edtArquivo"))->text();
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [&](QWidget *c) {
                        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *ok) {
                            for (QLabel *l : ok->findChildren<QLabel *>())
                                if (l->text().contains(QStringLiteral("trade")))
                                    aviso = l->text();
                            tecla(ok, Qt::Key_Return);
                        });
                        tecla(c, Qt::Key_Return);
                    });
                    clicar(t, "btnConfirmar");
                    clicar(t, "btnFechar");
                });
                dm->findChild<MendroBtnMenu *>(QStringLiteral("btnImpTradeDelivery"))->click();
                dm->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Comunicação")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(menuAbriu);
    EXPECT_TRUE(QDir::fromNativeSeparators(proposto).endsWith(QStringLiteral("Trade/TradeDelivery.csv"))) << proposto.toStdString();
    EXPECT_EQ(aviso, QStringLiteral("Importação de arquivo de trade realizado com sucesso."));

    auto att = FbAttachment::attach(banco);
    auto tr = att->startTransaction();
    const auto ler = [&](const QString &sql) {
        DataSetPtr ds = att->query(*tr, sql, {});
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    };
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_ATIVO = 'S'")).asInteger(), 5);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADREGIAO WHERE LOJ_CODIGO = 1 AND REG_NOME IN ('CENTRO', 'BELA VISTA', 'ITAIM BIBI')"))
                  .asInteger(),
              3);
    EXPECT_EQ(ler(QStringLiteral("SELECT T.TXE_VALOR FROM CADREGIAO R JOIN CADTAXAENTREGA T ON T.LOJ_CODIGO = R.LOJ_CODIGO AND "
                                 "T.TXE_CODIGO = R.TXE_CODIGO WHERE R.LOJ_CODIGO = 1 AND R.REG_NOME = 'BELA VISTA'"))
                  .asCurrency(),
              Currency::fromString(QStringLiteral("7,50")));
}

// ---- callcenter ----
// The call centre on the store day ("mendro-setup --callcenter"): its sample order file waits in
// the order folder; after the cash opening the order console is opened, polls the folder at
// "Atualizar [F5]", lists the order as received, and the call centre finds the XML answer
// "imported" in the answer folder, the order file filed under PROC.
#include "sale/callcenter/ui/RegistroCallCenter.h"
#include "sale/callcenter/ui/TfrmGerenciadorCallCenter.h"

TEST(Programa, StoreDayCallCentreOrderFileIsImportedAndAnsweredFromTheOrderConsole)
{
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    QProcess setup;
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--callcenter"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(60000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();
    const QDir cc(QDir(dia.dados.path()).filePath(QStringLiteral("CallCenter")));
    {
        // Written by the call centre a while ago: whole.
        QFile pedido(cc.filePath(QStringLiteral("Pedidos/PEDIDO_ZUZAZUR4501.ped")));
        ASSERT_TRUE(pedido.open(QIODevice::ReadWrite));
        ASSERT_TRUE(pedido.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }

    bool abriu = false;
    QString status, totais;
    operarNoMenuDoCaixa([&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmGerenciadorCallCenter"), [&](QWidget *w) {
            auto *console = static_cast<TfrmGerenciadorCallCenter *>(w);
            abriu = true;
            clicar(console, "btnAtualizar");
            if (!console->Linhas().empty())
                status = console->Linhas().front().STATUS;
            totais = console->Totais();
            clicar(console, "btnFechar");
        });
        MenuPrincipal::Botao b;
        b.legenda = QStringLiteral("Gerenciador de Pedido de Call-Center");
        b.abrir = [] { (void)abrirGerenciadorCallCenter(); };
        EXPECT_TRUE(MenuPrincipal::executar(b));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(status, QStringLiteral("RECEBIDO"));
    EXPECT_EQ(totais, QStringLiteral("Todos: 1   Pedidos Rejeitados: 0   Pedidos Importados: 1"));
    EXPECT_TRUE(QFile::exists(cc.filePath(QStringLiteral("Resposta/PROC/PEDIDO_ZUZAZUR4501.ped"))));
    const QStringList respostas = QDir(cc.filePath(QStringLiteral("Resposta"))).entryList({QStringLiteral("*4501.003")}, QDir::Files);
    ASSERT_EQ(respostas.size(), 1);
    QFile resposta(cc.filePath(QStringLiteral("Resposta/")) + respostas[0]);
    ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
    const QByteArray xml = resposta.readAll();
    EXPECT_TRUE(xml.contains("   <p:codigoEmpresa>77</p:codigoEmpresa>\r\n   <p:codigoLoja>12</p:codigoLoja>\r\n"
                             "   <p:numeroPedido>4501</p:numeroPedido>\r\n   <p:status>3</p:status>\r\n</pedido>\r\n</pedidos>\r\n"));

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr,
                               QStringLiteral("SELECT V.VEN_SITUACAO || D.VDE_CALLSTATUS || '|' || V.VEN_VLRTOTAL FROM VENDA V JOIN VENDADELIVERY D ON "
                                              "D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE WHERE "
                                              "D.VDE_PREPEDIDO = '880001'"),
                               {});
    ASSERT_FALSE(ds->IsEmpty());
    EXPECT_TRUE(ds->Field(0).asString().startsWith(QStringLiteral("AI|22.5"))) << ds->Field(0).asString().toStdString();
    tr.reset();
    att.reset();
}

// ---- autoatendimento ----
#include "sale/selfservice/ui/TfrmAutoAtendimento.h"

// The weighing station on the store day ("mendro-setup --autoatendimento"): terminal 1 opens its
// cash and, as the launch station, weighs a plate of "Salada por quilo" (450 g on the simulated
// scale) onto card 7001 from "Venda Cartão"; then, made the closing station
// ("--autoatendimento-fechamento"), it shows the card and closes it on FERNANDO ROCHA's account,
// printing the card's coupon on the fiscal printer.
// Each station goes back to the menu through the login.
namespace {

struct PesagemDoDia
{
    bool lancou = false, mostrou = false, fechou = false, voltou = false;
    QString total;
};

// The station's way back to the menu: "Voltar ao Menu" and the cashier's login.
void voltarAoMenu(QWidget *tela, bool &voltou)
{
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&voltou](QWidget *l) {
        voltou = true;
        digitar(l, QStringLiteral("CAIXA"));
        tecla(l, Qt::Key_Return);
        digitar(l, QStringLiteral("1111"));
        tecla(l, Qt::Key_Return);
    });
    clicar(tela, "btnVoltarMenu");
}

} // namespace

// The demo store's card terminals ask the sales sector; the unattended station must not.
TEST(Programa, StoreDayPlateWeighedOnACardAtTheLaunchStationIsClosedAtTheClosingStation)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--autoatendimento"));
    const QString banco = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    QDir(dia.dados.path()).mkpath(QStringLiteral("balanca"));
    {
        QFile pesos(QDir(dia.dados.path()).filePath(QStringLiteral("balanca/PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pesos.write("450\n");
    }
    const int aviso = TfrmAutoAtendimento::msAviso;
    TfrmAutoAtendimento::msAviso = 300;
    const char *itensDoCartao = "SELECT COUNT(*) FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = I.LOJ_CODIGO "
                                "AND VC.CAI_DATA = I.CAI_DATA AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7001";
    const char *situacaoDoCartao = "SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                   "AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7001";

    // The launch station.
    PesagemDoDia r;
    bool voltouLancto = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmAutoAtendimento"), [&](QWidget *tela) {
            tela->findChild<QLineEdit *>(QStringLiteral("edCodigo"))->setText(QStringLiteral("7001"));
            tecla(tela, Qt::Key_Return); // weighed (the scale's box closes by itself) and launched
            r.lancou = esperarAte([&] { return lerNoBanco(banco, itensDoCartao).asInteger() == 1; });
            voltarAoMenu(tela, voltouLancto);
        });
        ASSERT_TRUE(clicarPorTexto(m2, QStringLiteral("Venda Cartão")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(r.lancou);
    EXPECT_TRUE(voltouLancto);
    EXPECT_EQ(lerNoBanco(banco, situacaoDoCartao).asString(), QStringLiteral("A"));

    // The closing station.
    ASSERT_TRUE(mudarTerminal(dia.dados.path(), "--autoatendimento-fechamento"));
    entrarComo("CAIXA", "1111", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmAutoAtendimento"), [&](QWidget *tela) {
                tela->findChild<QLineEdit *>(QStringLiteral("edCodigo"))->setText(QStringLiteral("7001"));
                tecla(tela, Qt::Key_Return);
                auto *total = tela->findChild<QLabel *>(QStringLiteral("lblTotal"));
                r.mostrou = esperarAte([total] { return !total->text().isEmpty(); });
                r.total = total->text();
                clicar(tela, "btnSim");
                r.fechou = esperarAte([&] { return lerNoBanco(banco, situacaoDoCartao).asString() == QLatin1String("F"); });
                voltarAoMenu(tela, r.voltou);
            });
            EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Venda Cartão")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    TfrmAutoAtendimento::msAviso = aviso;
    EXPECT_TRUE(r.mostrou);
    EXPECT_TRUE(r.total.contains(QStringLiteral("26,9"))) << r.total.toStdString(); // 0,450 kg x 59,90, by the printer's rounding
    EXPECT_TRUE(r.fechou);
    EXPECT_TRUE(r.voltou);
    EXPECT_GT(lerNoBanco(banco, "SELECT V.VCL_CONTROLE FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                "AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7001")
                  .asInteger(),
              0)
        << "on the customer's account";
    // The closing station printed the card's coupon with the plate weighed at the launch station.
    EXPECT_EQ(lerNoBanco(banco, "SELECT V.VEN_CF FROM VENDA V JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                "AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE VC.CAR_CODIGO = 7001")
                  .asString(),
              QStringLiteral("S"));
    QFile bobina(QDir(dia.dados.path()).filePath(QStringLiteral("ecf-sim/bematech-bobina.txt")));
    ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
    const QString papel = QString::fromUtf8(bobina.readAll());
    EXPECT_EQ(papel.count(QStringLiteral("0,450 KG X 59,900")), 1) << papel.right(1500).toStdString();
}

// ---- sync3 ----
// The communication menu on the store day: the demo store synchronised with the head office's
// stand-in has yesterday closed and already exported; the manager lists the period on "Gerar
// arquivo de movimento", ticks every day and sends yesterday's movement again, which the head
// office takes in; then "Realizar backup do sistema" copies the store and log databases into the
// backup files he names.
TEST(Programa, StoreDayCommunicationMenuResendsAChosenDateAndBacksUp)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString pastaMatriz = dia.dados.filePath(QStringLiteral("matriz"));
    MatrizDoDia matriz(pastaMatriz);
    ASSERT_NE(matriz.porta, 0);
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--sincronismo"), QString::number(matriz.porta), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAll().toStdString();
    }
    const QDate ontem = QDate::currentDate().addDays(-1);
    {
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_EXPORTADO) "
                                         "VALUES (1, :D, 'N', 'S') MATCHING (LOJ_CODIGO, CAI_DATA)"),
                     {{"D", ontem}});
        att->execute(*tr, QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                                         "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 1, 'F', 100, '08:00:00', 2, 1)"),
                     {{"D", ontem}});
        att->execute(*tr, QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, "
                                         "VEN_TIPOVENDASITE, VEN_SITUACAO, VEN_CF, VEN_VLRDESCTO, VEN_HRFIMVENDA) "
                                         "VALUES (1, :D, 1, 1, 1, 1, 1, 'F', 'N', 0, :H)"),
                     {{"D", ontem}, {"H", QDateTime(ontem, QTime(9, 30))}});
        att->execute(*tr, QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                                         "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, CAI_ABERTURA, "
                                         "VIT_HORA) VALUES (1, :D, 1, 1, 1, 1, 1, 2, 5.5, 'N', 'N', 'N', 1, 1, '09:30:00')"),
                     {{"D", ontem}});
        tr->commit();
    }
    const QString backup = dia.dados.filePath(QStringLiteral("copias/loja.gbk"));
    const QString backupLog = dia.dados.filePath(QStringLiteral("copias/log.gbk"));
    QString listado, sucesso;
    entrarComo("GERENTE", "1234", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuComunicacao"), [&](QWidget *com) {
                aoAbrirModal(QStringLiteral("frmComuSincGerarArqDataNaoExpo"), [&](QWidget *tela) {
                    tela->findChild<QLineEdit *>(QStringLiteral("dedInicial"))->setText(ontem.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));
                    tela->findChild<QLineEdit *>(QStringLiteral("dedFinal"))->setText(ontem.toString(QStringLiteral("dd/MM/yyyy")));
                    tecla(tela, Qt::Key_F2);
                    auto *lista = tela->findChild<QListWidget *>(QStringLiteral("lbxDatas"));
                    if (lista->count() > 0)
                        listado = lista->item(0)->text();
                    tecla(tela, Qt::Key_F6);
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    tecla(tela, Qt::Key_F5);
                });
                com->findChild<MendroBtnMenu *>(QStringLiteral("btGerarArqMovimento"))->click();
                aoAbrirModal(QStringLiteral("frmBkpManual"), [&](QWidget *tela) {
                    tela->findChild<QLineEdit *>(QStringLiteral("edArquivo"))->setText(backup);
                    tela->findChild<QLineEdit *>(QStringLiteral("edArquivoLog"))->setText(QLatin1Char('"') + backupLog + QLatin1Char('"'));
                    aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *m) {
                        for (QLabel *l : m->findChildren<QLabel *>())
                            sucesso += l->text();
                        tecla(m, Qt::Key_Return);
                    });
                    tecla(tela, Qt::Key_F5);
                });
                com->findChild<MendroBtnMenu *>(QStringLiteral("btnBackup"))->click();
                com->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Comunicação")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);

    EXPECT_EQ(listado, ontem.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("       SIM"));
    const QString nome = QStringLiteral("sinc000000123") + ontem.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".045");
    QFile registro(QDir(pastaMatriz).filePath(QStringLiteral("registro.txt")));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(registro.readAll()).startsWith(QStringLiteral("MOVIMENTO ") + nome));
    EXPECT_TRUE(sucesso.contains(QStringLiteral("Backup(s) realizado(s) com sucesso!"))) << sucesso.toStdString();
    EXPECT_GT(QFileInfo(backup).size(), 0);
    EXPECT_GT(QFileInfo(backupLog).size(), 0);
}

// ---- sync2 ----
// The head office's table updates on the store day: the demo store set up with the head office's
// update files ("mendro-setup --atualizacao-tabelas"), the manager runs "Produtos [ON-LINE]" from
// "Comunicação" > "Atualização de Tabelas": the product, tax-rate, stock and promotion files come
// from the stand-in and are applied; the screen then shows the last update and its key.
TEST(Programa, StoreDayTableUpdateFromTheHeadOffice)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString tabelas = dia.dados.filePath(QStringLiteral("matriz-tabelas"));
    QProcess matriz;
    quint16 porta = 0;
    matriz.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("matriz-sim")),
                 {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), dia.dados.filePath(QStringLiteral("matriz")),
                  QStringLiteral("--tabelas"), tabelas});
    while (porta == 0 && (matriz.waitForReadyRead(10000) || matriz.canReadLine())) {
        const QByteArray l = matriz.readLine().trimmed();
        if (l.startsWith("PORTA "))
            porta = quint16(l.mid(6).toUInt());
    }
    ASSERT_NE(porta, 0);
    {
        QProcess p;
        p.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--atualizacao-tabelas"), QStringLiteral("--sincronismo"), QString::number(porta), dia.dados.path()});
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAll().toStdString();
    }
    {
        // No cash day left open: the update is then not asked about the open day.
        FbConnectionParams p;
        p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
        auto att = FbAttachment::attach(p);
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N'"));
        tr->commit();
    }
    const Currency precoAntes = lerNaLojaDoDia(dia, "SELECT FIRST 1 N.PNI_VALOR FROM CADPRODUTO P JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                                                     "AND N.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = 1 AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                                                     "ORDER BY P.PRO_CODIGO, N.PNI_NIVEL").asCurrency();
    QString ultima, chave;
    entrarComo("GERENTE", "1234", [&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            aoAbrirModal(QStringLiteral("frmMenuComunicacao"), [&](QWidget *com) {
                aoAbrirModal(QStringLiteral("frmComuSincAtuaProd"), [&](QWidget *tela) {
                    tecla(tela, Qt::Key_F5);
                    ultima = tela->findChild<QLabel *>(QStringLiteral("lblUltiProd"))->text();
                    chave = tela->findChild<QLabel *>(QStringLiteral("lblKeyProd"))->text();
                    tecla(tela, Qt::Key_F7);
                });
                com->findChild<MendroBtnMenu *>(QStringLiteral("btAtualizacaoProduto"))->click();
                com->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            });
            ASSERT_TRUE(clicarPorTexto(menu, QStringLiteral("Comunicação")));
            aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *sair) { tecla(sair, Qt::Key_Return); });
            tecla(menu, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    matriz.kill();
    matriz.waitForFinished(5000);

    EXPECT_TRUE(ultima.startsWith(QStringLiteral("Última ATUALIZAÇÃO DE PRODUTOS em "))) << ultima.toStdString();
    EXPECT_TRUE(chave.startsWith(QStringLiteral("KEY arquivo:  X"))) << chave.toStdString();
    // The new product with its price and tax rate, the raised price, the stock and the coupon.
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT P.PRO_DESCRICAO || '|' || P.PRO_ATIVO || '|' || CAST(N.PNI_VALOR AS NUMERIC(9,2)) || '|' || R.PRO_ST "
                                  "|| CAST(R.PRO_ALIQUOTA AS NUMERIC(9,2)) FROM CADPRODUTO P JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                                  "AND N.PRO_CODIGO = P.PRO_CODIGO JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                  "WHERE P.LOJ_CODIGO = 1 AND P.PRO_CODIGO = 9001").asString(),
              QStringLiteral("Suco de Caju da Matriz|S|7.90|T18.00"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT FIRST 1 N.PNI_VALOR FROM CADPRODUTO P JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                                  "AND N.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = 1 AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                                  "ORDER BY P.PRO_CODIGO, N.PNI_NIVEL").asCurrency(),
              precoAntes + Currency::fromRaw(5000));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CADPROMOCAOCUPOM WHERE LOJ_CODIGO = 1 AND CUP_CODIGO = 'MATRIZ2025'").asInteger(), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = 1 AND POS_QTDE = 10").asInteger(),
              lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CADITEMESTOQUE WHERE LOJ_CODIGO = 1").asInteger());
    EXPECT_TRUE(QDir(dia.dados.filePath(QStringLiteral("FECHATO"))).entryList({QStringLiteral("*.045")}, QDir::Files).isEmpty());
    // The other registers: the touch groups carried back active, the head office's holiday,
    // image and legend, the sale types refilled, and the derived pizza relinked to its reference
    // with the reference's tax settings copied.
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 3 AND GRT_ATIVO = 'S' "
                                  "AND GRT_MCORFUNDO = '$00204A7A'").asInteger(), 1);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT FER_NOME || FER_ATIVO FROM CADFERIADO WHERE LOJ_CODIGO = 1 AND FER_CODIGO = 1").asString(), QStringLiteral("NatalS"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT DOW_CODIGO || DOW_NOMEARQUIVO || DOW_ARQUIVOBAIXADO FROM DOWNLOADIMAGEM WHERE LOJ_CODIGO = 1").asString(),
              QStringLiteral("1suco-caju.pngN"));
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT LEG_LEGENDA FROM CADLEGENDA WHERE LOJ_CODIGO = 1 AND LEG_CODIGO = 1").asString(), QStringLiteral("Contém glúten"));
    EXPECT_GT(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM CADTIPOVENDA WHERE LOJ_CODIGO = 1 AND TPV_ATIVO = 'S'").asInteger(), 0);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT P.PRO_CODIGOREFERENCIA || '|' || COALESCE(R.PRO_CST, '') || COALESCE(R.PRO_CFOP, '') || COALESCE(R.PRO_NCM, '') "
                                  "FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                  "WHERE P.LOJ_CODIGO = 1 AND P.PRO_CODIGO = 277").asString(),
              lerNaLojaDoDia(dia, "SELECT '40|' || COALESCE(PRO_CST, '') || COALESCE(PRO_CFOP, '') || COALESCE(PRO_NCM, '') FROM RCADPRODUTO "
                                  "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 40").asString());
}

// ---- loyalty2 ----

// The consumer identified in the loyalty programme as the counter opens has 150 points: the
// redemption screen offers the espresso (100 points), the cashier taps it and confirms, and the
// espresso enters the sale as a redeemed item, paid with the rest in cash.
TEST(Programa, StoreDayConsumerRedeemsPointsForAPrizeAtTheCounter)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    FidelidadeDoDia servico(dia.dados.path());
    ASSERT_TRUE(servico.configurar(dia.dados.path()));

    bool resgatou = false, pago = false;
    operarNoMenuDoCaixa([&](QWidget *m2) {
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [&resgatou, &pago](QWidget *d) {
            d->findChild<QLineEdit *>(QStringLiteral("edDocumento"))->setText(QStringLiteral("12345678909"));
            aoAbrirModal(QStringLiteral("frmResgProgFide"), [&resgatou, &pago](QWidget *r) {
                clicar(r, "pnlPremio0");
                resgatou = r->findChild<QLabel *>(QStringLiteral("lblTotPontCons"))->text() == QLatin1String("100");
                aoAbrirModalQuando(QStringLiteral("frmTouchVdBalcao"), vendaBalcaoAberta, [&pago](QWidget *tela) {
                    aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *d2) { clicar(d2, "btnCancelar"); });
                    pago = pagarEmDinheiro(tela, {"btn5", "btn0"});
                    clicar(tela, "btFechar");
                });
                clicar(r, "btSelecionar");
            });
            clicar(d, "btnConfirmar");
        });
        tecla(m2, Qt::Key_0);
        tecla(m2, Qt::Key_1); // "Venda Balcão"
        tecla(m2, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(resgatou);
    EXPECT_TRUE(pago);
    EXPECT_EQ(lerNaLojaDoDia(dia, "SELECT COUNT(*) FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                                  "AND V.VEN_CONTROLE = I.VEN_CONTROLE WHERE V.VEN_SITUACAO = 'F' AND I.PRO_CODIGO = 1 "
                                  "AND I.VIT_QUIRMRESGATE = 'S'")
                  .asInteger(),
              1);
}

// ---- layout2 ----
// The text-file call centre on the store day ("mendro-setup --callcenter-layout2"): its sample
// order 4501 waits in the order folder; after the cash opening the delivery menu's call-centre
// button opens "Importação de Pedido de Call-Center", which polls the folder at "Atualizar [F5]",
// imports the order as a delivery sale and files it under PROC.
#include "sale/callcenter/ui/TfrmImportacaoCallCenterNovo.h"
#include "sale/online/ui/TfrmMenuVdDelivery.h"

TEST(Programa, StoreDayTextFileCallCentreOrderIsImportedFromTheImportScreen)
{
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    QProcess setup;
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--callcenter-layout2"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(60000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();
    const QDir cc(QDir(dia.dados.path()).filePath(QStringLiteral("CallCenter")));
    {
        // Written by the call centre a while ago: whole.
        QFile pedido(cc.filePath(QStringLiteral("Pedidos/4501.ped")));
        ASSERT_TRUE(pedido.open(QIODevice::ReadWrite));
        ASSERT_TRUE(pedido.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }

    bool abriu = false;
    QString pedido, status, totais;
    operarNoMenuDoCaixa([&](QWidget *) {
        aoAbrirModal(QStringLiteral("frmImportacaoCallCenterNovo"), [&](QWidget *w) {
            auto *tela = static_cast<TfrmImportacaoCallCenterNovo *>(w);
            abriu = true;
            clicar(tela, "btnAtualizar");
            if (!tela->Linhas().empty()) {
                pedido = tela->Linhas().front().PEDIDO;
                status = tela->Linhas().front().STATUS;
            }
            totais = tela->Totais();
            clicar(tela, "btnFechar");
        });
        MenuPrincipal::Botao b;
        b.legenda = QStringLiteral("Importação de Pedido de Call-Center");
        b.abrir = [] { MenuVdDelivery::ImportacaoCallCenter(); };
        EXPECT_TRUE(MenuPrincipal::executar(b));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(pedido, QStringLiteral("4501"));
    EXPECT_EQ(status, QStringLiteral("99 - Pedido processado"));
    EXPECT_EQ(totais, QStringLiteral("Todos: 1   Pedidos Rejeitados: 0   Pedidos Importados: 1"));
    EXPECT_TRUE(QFile::exists(cc.filePath(QStringLiteral("Resposta/PROC/4501.ped"))));
    EXPECT_FALSE(QFile::exists(cc.filePath(QStringLiteral("Pedidos/4501.ped"))));

    FbConnectionParams p;
    p.database = QDir(dia.dados.path()).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr,
                               QStringLiteral("SELECT V.VEN_SITUACAO || D.VDE_CALLSTATUS || D.VDE_CALLRESPONDIDO || '|' || V.VEN_VLRTOTAL FROM VENDA V JOIN "
                                              "VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = "
                                              "V.VEN_CONTROLE WHERE D.VDE_PREPEDIDO = '4501'"),
                               {});
    ASSERT_FALSE(ds->IsEmpty());
    EXPECT_TRUE(ds->Field(0).asString().startsWith(QStringLiteral("AIS|22.5"))) << ds->Field(0).asString().toStdString();
    tr.reset();
    att.reset();
}

// ---- onlinefiscal ----
// The online orders' fiscal coupon on the store day: with the coupon asked for at the sale, the
// monitor checks the printer as it opens and each imported order comes out on the printer once,
// its footer naming the online order, and its conference with the customer's data comes out on the
// receipt printer once; the platform hears "imported" once for each.

TEST(Programa, StoreDayOnlineOrdersGetTheirFiscalCouponAsTheyAreImported)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    DiaDemo dia;
    ASSERT_TRUE(dia.pronto);
    const QString pastaPlataforma = QDir(dia.dados.path()).filePath(QStringLiteral("zuntfood-sim"));
    QProcess plataforma;
    plataforma.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("zuntfood-sim")),
                     {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pastaPlataforma, QStringLiteral("--demo")});
    ASSERT_TRUE(plataforma.waitForStarted(5000) && plataforma.waitForReadyRead(5000));
    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MENDRO_ZUNTFOOD_PORTA"), QString::fromLatin1(plataforma.readLine().trimmed().mid(6)));
    setup.setProcessEnvironment(env);
    setup.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup")),
                {QStringLiteral("--cupom-pedidos-online"), QStringLiteral("--conferencia-pedidos"), dia.dados.path()});
    ASSERT_TRUE(setup.waitForFinished(60000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();

    // The platform's client of an earlier store day in this process knew another address.
    TMDZuntFood::liberar();
    bool listou = false;
    operarNoMenuDoCaixa([&listou](QWidget *menu) {
        aoAbrirModal(QStringLiteral("frmZuntFoodImpo"), [&listou](QWidget *w) {
            auto *monitor = static_cast<TfrmZuntFoodImpo *>(w);
            auto *vez = new QTimer(monitor);
            auto tentativas = std::make_shared<int>(0);
            QObject::connect(vez, &QTimer::timeout, monitor, [&listou, monitor, vez, tentativas] {
                listou = monitor->Linhas().size() == 2;
                if (!listou && ++*tentativas < 200)
                    return;
                vez->stop();
                clicar(monitor, "btnFechar");
            });
            vez->start(100);
        });
        EXPECT_TRUE(clicarPorTexto(menu, QStringLiteral("Importação Zunt Food")));
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    plataforma.kill();
    plataforma.waitForFinished(5000);
    EXPECT_TRUE(listou);

    QFile rolo(QDir(dia.dados.filePath(QStringLiteral("ecf-sim"))).filePath(QStringLiteral("bematech-bobina.txt")));
    ASSERT_TRUE(rolo.open(QIODevice::ReadOnly));
    const QString bobina = QString::fromUtf8(rolo.readAll());
    for (const char *id : {"900101", "900102"})
        EXPECT_EQ(bobina.count(QStringLiteral("PEDIDO ONLINE: ") + QString::fromLatin1(id)), 1) << id << "\n" << bobina.right(4000).toStdString();
    // Each order's conference with the customer's data, once, on the receipt printer of report 83.
    QFile recibos(dia.dados.filePath(QStringLiteral("impressora-pdv01.txt")));
    ASSERT_TRUE(recibos.open(QIODevice::ReadOnly));
    const QString papel = QString::fromLatin1(recibos.readAll());
    EXPECT_EQ(papel.count(QStringLiteral("CONFERENCIA DELIVERY")), 2) << papel.right(4000).toStdString();
    for (const char *id : {"900101", "900102"})
        EXPECT_EQ(papel.count(QStringLiteral("CALL-CENTER: ") + QString::fromLatin1(id)), 1) << id;
    QFile registro(QDir(pastaPlataforma).filePath(QStringLiteral("registro.txt")));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.filter(QStringLiteral("STATUS 900101 ")), QStringList{QStringLiteral("STATUS 900101 2 |")});
    EXPECT_EQ(linhas.filter(QStringLiteral("STATUS 900102 ")), QStringList{QStringLiteral("STATUS 900102 2 |")});
}
