// Pictures of the main screens for a visual check: run with MENDRO_CAPTURAS=<folder>.
#include "Modal.h"

#include "core/Prompt.h"
#include "shell/ui/TfrmCredenciais.h"
#include "shell/ui/TfrmMensagem.h"

#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QString pastaCapturas()
{
    return qEnvironmentVariable("MENDRO_CAPTURAS");
}

void salvar(QWidget *w, const QString &nome)
{
    w->adjustSize();
    w->grab().save(QDir(pastaCapturas()).filePath(nome));
}

} // namespace

TEST(Capturas, Dialogos)
{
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
    m.titulo = QStringLiteral("AVISO");
    m.texto = QStringLiteral("Aguarde, processando...");
    m.modal = false;
    m.variante = true;
    TfrmMensagem espera(m);
    espera.show();
    salvar(&espera, QStringLiteral("espera.png"));
    PromptQuestion q;
    q.texto = QStringLiteral("Deseja realmente sair do sistema?");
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
