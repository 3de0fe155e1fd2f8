/*
 * Builds the dialogs, login, menu, splash and card screens with made-up data and paints each into
 * a PNG. The tests compare nothing; the pictures are judged by eye. Each test skips itself when no
 * folder is given, so an ordinary run writes no files. Most screens are shown without blocking and
 * grabbed straight away, while the last test has to work from inside a running modal dialog.
 */
#include "RegistroMenuGuardado.h"
// Pictures of the main screens for a visual check: run with MENDRO_CAPTURAS=<folder>.
#include "support/Modal.h"

#include "core/Prompt.h"
#include "core/TMDCore.h"
#include "kit/MenuPrincipal.h"
#include "shell/ui/TfrmLogin.h"
#include "shell/ui/TfrmMenu.h"
#include "shell/ui/TfrmSplash.h"
#include "shell/ui/TfrmTrocarSenha.h"
#include "kit/TfrmCredenciais.h"
#include "kit/TfrmMensagem.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmLiberarCatraca.h"

#include <QDialog>
#include <QLineEdit>

#include <QApplication>
#include <QDir>
#include <cstring>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QString pastaCapturas()
{
    return qEnvironmentVariable("MENDRO_CAPTURAS");
}

// Shrinks or grows the widget to its size hint before painting it. Screens whose own size matters,
// such as the login and the menu, are grabbed directly instead.
void salvar(QWidget *w, const QString &nome)
{
    w->adjustSize();
    w->grab().save(QDir(pastaCapturas()).filePath(nome));
}

} // namespace

TEST(Capturas, Dialogos)
{
    // An unset variable and an empty one both skip; GTEST_SKIP returns here, before any window is
    // created.
    if (pastaCapturas().isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    PromptMessage m;
    m.titulo = QStringLiteral("ATENÇÃO");
    m.texto = QStringLiteral("ACESSO NÃO AUTORIZADO!\rUsuário não possui permissão para prosseguir ou acessar esta "
                             "funcionalidade.\rPara adicionar ou remover privilégios ao usuário, acesse "
                             "[Menu \"Configurações e Cadastros\" > 21 - Usuários]");
    TfrmMensagem msg(m);
    msg.show();
    salvar(&msg, QStringLiteral("mensagem.png"));
    // The same message object is reused, so fields not assigned again keep their earlier values.
    m.titulo = QStringLiteral("AVISO");
    m.texto = QStringLiteral("Aguarde, processando...");
    m.modal = false;
    m.variante = true;
    TfrmMensagem espera(m);
    espera.show();
    salvar(&espera, QStringLiteral("espera.png"));
    PromptQuestion q;
    q.texto = QStringLiteral("Deseja realmente sair do sistema?");
    // With 2 the focus starts on "Não", so the picture shows that button as the default.
    q.botao = 2;
    TfrmConfirmar conf(q);
    conf.show();
    salvar(&conf, QStringLiteral("confirmar.png"));
    TfrmCredenciais cred(QStringLiteral("AUTORIZAÇÃO"), QStringLiteral("Cancelamento do item 3"), false);
    cred.show();
    salvar(&cred, QStringLiteral("autorizar.png"));
    TfrmCredenciais credt(QStringLiteral("AUTORIZAÇÃO"), QString(), true);
    credt.show();
    salvar(&credt, QStringLiteral("autorizar_touch.png"));
}

TEST(Capturas, LoginEMenu)
{
    RegistroMenuGuardado guardado;
    if (pastaCapturas().isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    TMDCore md;
    // The store and terminal are filled in by hand, so no database or real login is needed.
    md.iLojaPadrao = md.iLOJ_CODIGO = 1;
    md.iPDV_CODIGO = 1;
    md.sPDV_DESCRICAO = QStringLiteral("Caixa 1");
    md.sLOJ_FANTASIA = QStringLiteral("Mendro Demonstração");
    TfrmLogin login(md, false);
    login.show();
    login.grab().save(QDir(pastaCapturas()).filePath(QStringLiteral("login.png")));
    TfrmLogin touch(md, true);
    touch.show();
    touch.grab().save(QDir(pastaCapturas()).filePath(QStringLiteral("login_touch.png")));

    // Set after the login pictures and before the menu is built, which is the order a real session
    // would follow.
    md.sUSU_NOME = QStringLiteral("GERENTE");
    md.sFUN_NOME = QStringLiteral("Gerente");
    md.dCAI_DATA = QDate(2026, 12, 13);
    md.iCAI_ABERTURA = 1;
    MenuPrincipal::Botao b;
    b.abrir = [] {};
    b.ordem = 900;
    b.legenda = QStringLiteral("Alterar Senha");
    MenuPrincipal::registrar(b);
    b.ordem = 910;
    b.legenda = QStringLiteral("Trocar Usuário");
    MenuPrincipal::registrar(b);
    TfrmMenu menu(md, false);
    menu.resize(1024, 768);
    menu.show();
    menu.grab().save(QDir(pastaCapturas()).filePath(QStringLiteral("menu.png")));
    for (const char *l : {"Venda Balcão", "Pré-Venda", "Delivery", "Mesas", "Cartões", "Módulo Operacional",
                          "Configurações e Cadastros", "Consulta / Relatório", "Comunicação"}) {
        // strlen counts UTF-8 bytes, so "Mesas" gets 15 and "Cartões" 18, the same as "Delivery".
        // The largest is 37, well below the 900 and 910 used above.
        b.ordem = 10 + int(std::strlen(l));
        b.legenda = QString::fromUtf8(l);
        MenuPrincipal::registrar(b);
    }
    // The menu was built when only two buttons were registered, so it is refreshed here, and
    // pending events are handled before the second grab.
    menu.ExibirConfigBotoesVendas();
    QApplication::processEvents();
    menu.grab().save(QDir(pastaCapturas()).filePath(QStringLiteral("menu_cheio.png")));
    // The registry is static and would otherwise carry these buttons past this test.
    MenuPrincipal::limpar();

    TfrmSplash splash;
    splash.show();
    splash.passo(QStringLiteral("Carregando configurações e conectando ao banco de dados..."), 40);
    splash.grab().save(QDir(pastaCapturas()).filePath(QStringLiteral("splash.png")));
    TfrmTrocarSenha troca(md, true);
    troca.show();
    salvar(&troca, QStringLiteral("trocar_senha.png"));
}

TEST(Capturas, LiberarCatraca)
{
    if (pastaCapturas().isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    for (const bool touch : {false, true}) {
        const QString nome = touch ? QStringLiteral("frmTouchLiberarCatraca") : QStringLiteral("frmLiberarCatraca");
        // The handler must be in place before ExibirForm opens the dialog. It captures the name by
        // value, fills in a card number, takes the picture and rejects the dialog so that the call
        // can return.
        aoAbrirModal(nome, [nome](QWidget *w) {
            w->findChild<QLineEdit *>(QStringLiteral("edtCartao"))->setText(QStringLiteral("22"));
            w->grab().save(QDir(pastaCapturas()).filePath(nome == QLatin1String("frmLiberarCatraca") ? QStringLiteral("liberar-catraca.png")
                                                                                                     : QStringLiteral("liberar-catraca-touch.png")));
            static_cast<QDialog *>(w)->reject();
        });
        (void)TfrmLiberarCatraca::ExibirForm(TmdCartao::criar(), QStringLiteral("GERENTE"), touch);
    }
    // Called once after both passes, although criar() runs in each.
    TmdCartao::liberar();
}
