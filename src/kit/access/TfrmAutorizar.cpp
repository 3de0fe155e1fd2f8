/*
 * Prompts for supervisor credentials, has RegrasLogin::validarSupervisor judge them, and hands the
 * accepted name back to the caller. The short entry points go through autorizarNoModulo, which
 * finds the connected module and its store before any prompt opens; the overload taking a database
 * and a store does the asking. The registered verifier uses the same rule on credentials somebody
 * else collected.
 */
#include "kit/access/TfrmAutorizar.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/RegrasLogin.h"

namespace {

// The connected central module and the store it works on; null (after the message) when offline.
TMDCore *moduloConectado(int &loja)
{
    TMDCore &md = ModuloAtual();
    if (!MDDatabase(md).conectado()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Sem conexão com o banco de dados."));
        return nullptr;
    }
    // With iLOJ_CODIGO 0 and iLojaPadrao 3, the rules are checked for store 3. The caller's loja
    // is left as it was when there is no connection.
    loja = MDIdentity(md).iLOJ_CODIGO > 0 ? MDIdentity(md).iLOJ_CODIGO : MDIdentity(md).iLojaPadrao;
    return &md;
}

bool autorizarNoModulo(QString &usuario, int *funCodigo, const QString &mensagemTef, bool touch)
{
    int loja = 0;
    TMDCore *md = moduloConectado(loja);
    // The null test must come first: when offline, md is null and may not be dereferenced. The
    // operator has then already seen the message.
    return md && TfrmAutorizar::ExibirForm(MDDatabase(*md), loja, usuario, funCodigo, mensagemTef, touch);
}

} // namespace

bool TfrmAutorizar::ExibirForm(QString &USU_NOME)
{
    return autorizarNoModulo(USU_NOME, nullptr, {}, false);
}

bool TfrmAutorizar::ExibirForm(TMDDatabase &db, int loja, QString &USU_NOME, int *FUN_CODIGO,
                               const QString &MensagemTef, bool touch)
{
    // Only a refusal uses up a turn, and its message is shown after the last one too; cancelling
    // leaves at once. The output arguments are written on success only.
    for (int tentativa = 0; tentativa < Tentativas; ++tentativa) {
        PromptCredentials c;
        if (!PromptService::atual().credenciais(QStringLiteral("AUTORIZAÇÃO"), MensagemTef, touch, c))
            return false;
        const RegrasLogin::Retorno r = RegrasLogin::validarSupervisor(db, c.usuario, c.senha, loja);
        if (r.ok()) {
            USU_NOME = r.usuario;
            if (FUN_CODIGO)
                *FUN_CODIGO = r.funCodigo;
            return true;
        }
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), r.mensagem);
    }
    return false;
}

bool TfrmTouchAutorizar::ExibirForm(QString &USU_NOME, const QString &MensagemTef)
{
    return autorizarNoModulo(USU_NOME, nullptr, MensagemTef, true);
}

bool TfrmTouchAutorizar::ExibirForm(int &FUN_CODIGO, QString &USU_NOME, const QString &MensagemTef)
{
    return autorizarNoModulo(USU_NOME, &FUN_CODIGO, MensagemTef, true);
}

void RegistrarVerificadorSupervisor()
{
    // The module is looked up at each request, not at registration, so a later change of module or
    // store is followed. There is one check per call and no retry here.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        int loja = 0;
        TMDCore *md = moduloConectado(loja);
        if (!md)
            return false;
        const RegrasLogin::Retorno r = RegrasLogin::validarSupervisor(MDDatabase(*md), c.usuario, c.senha, loja);
        if (!r.ok()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), r.mensagem);
            return false;
        }
        usuario = r.usuario;
        return true;
    });
}
