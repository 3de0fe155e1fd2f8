// The program from start to end on the demo store (a touch counter terminal): login, main menu,
// leaving with confirmation.
#include "support/Modal.h"

#include "core/Prompt.h"
#include "shell/Package.h"
#include "shell/kit/MendroBtnMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool prepararDemo(const QString &pasta)
{
    const QString setup = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-setup"));
    QProcess p;
    p.start(setup, {pasta});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("1 Abertura de Caixa"), QStringLiteral("2 Venda Balcão"),
                                   QStringLiteral("3 Cancelar Doação Programa Arredondar"),
                                   QStringLiteral("4 Alterar Senha"), QStringLiteral("5 Trocar Usuário")}));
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
    QTemporaryDir dados;
    ASSERT_TRUE(prepararDemo(dados.path()));
    qputenv("MENDRO_DADOS", dados.path().toUtf8());

    QString antes, depois;
    aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *login) {
        digitar(login, QStringLiteral("GERENTE"));
        tecla(login, Qt::Key_Return);
        digitar(login, QStringLiteral("1234"));
        aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *menu) {
            antes = menu->findChild<QLabel *>(QStringLiteral("lblBemVindo"))->text();
            aoAbrirModal(QStringLiteral("frmTouchLogin"), [&](QWidget *l2) {
                digitar(l2, QStringLiteral("CAIXA"));
                tecla(l2, Qt::Key_Return);
                digitar(l2, QStringLiteral("1111"));
                aoAbrirModal(QStringLiteral("frmMenu"), [&](QWidget *m2) {
                    depois = m2->findChild<QLabel *>(QStringLiteral("lblBemVindo"))->text();
                    aoAbrirModal(QStringLiteral("frmConfirmar"), [](QWidget *c) { tecla(c, Qt::Key_Return); });
                    tecla(m2, Qt::Key_F7);
                });
                tecla(l2, Qt::Key_Return);
            });
            tecla(menu, Qt::Key_5);      // "Trocar Usuário"
            tecla(menu, Qt::Key_Return);
        });
        tecla(login, Qt::Key_Return);
    });
    EXPECT_EQ(Shell::executar(*qApp), 0);
    EXPECT_EQ(antes, QStringLiteral("Bem-vindo(a), Gerente."));
    EXPECT_EQ(depois, QStringLiteral("Bem-vindo(a), Caixa."));
    PromptService::instalar(nullptr);
    qunsetenv("MENDRO_DADOS");
}
