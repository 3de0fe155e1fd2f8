/*
 * Asks for a supervisor's credentials and lets RegrasLogin decide whether they authorise. The
 * overloads without a database go through autorizarNoModulo, which supplies the current module and
 * store; all of them end in the one loop that prompts and validates.
 */
#include "shell/access/TfrmAutorizar.h"

#include "core/Prompt.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "shell/access/RegrasLogin.h"

namespace {

bool autorizarNoModulo(QString &usuario, int *funCodigo, const QString &mensagemTef, bool touch)
{
    TMDCore *md = TMDCore::instancia();
    if (!md || !md->conectado()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Sem conexão com o banco de dados."));
        return false;
    }
    // The default store is used while no current store is set: iLOJ_CODIGO 0 with iLojaPadrao 3
    // checks against store 3.
    const int loja = md->iLOJ_CODIGO > 0 ? md->iLOJ_CODIGO : md->iLojaPadrao;
    return TfrmAutorizar::ExibirForm(*md, loja, usuario, funCodigo, mensagemTef, touch);
}

} // namespace

bool TfrmAutorizar::ExibirForm(QString &USU_NOME)
{
    return autorizarNoModulo(USU_NOME, nullptr, {}, false);
}

bool TfrmAutorizar::ExibirForm(TMDDatabase &db, int loja, QString &USU_NOME, int *FUN_CODIGO,
                               const QString &MensagemTef, bool touch)
{
    // Cancelling the prompt ends at once; a refusal shows its reason and uses up one attempt.
    for (int tentativa = 0; tentativa < Tentativas; ++tentativa) {
        PromptCredentials c;
        if (!PromptService::atual().credenciais(QStringLiteral("AUTORIZAÇÃO"), MensagemTef, touch, c))
            return false;
        const RegrasLogin::Retorno r = RegrasLogin::validarSupervisor(db, c.usuario, c.senha, loja);
        if (r.ok()) {
            // Written only on success, so a refused or cancelled call leaves the caller's values
            // as they were.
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
