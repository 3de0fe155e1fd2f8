/*
 * Puts a supervisor's approval in front of an operation: the prompt gathers the credentials and a
 * registered hook decides whether they count. The hook sits in one shared registry instance, so
 * registering, querying and asking all work on the same slot.
 */
#include "core/Autorizacao.h"

#include "core/Gancho.h"
#include "core/Prompt.h"
#include "core/Untfuncoes_dialog.h"

namespace {
// The supervisor check, registered by the access rules at start.
struct GanchosAutorizacao
{
    Gancho<bool(QString &usuario, const PromptCredentials &)> verificador{"Autorizacao", "verificador"};
    static GanchosAutorizacao &instancia();
};
} // namespace

MENDRO_REGISTRO_GANCHOS(GanchosAutorizacao)

namespace {
Gancho<bool(QString &usuario, const PromptCredentials &)> &verificador()
{
    return GanchosAutorizacao::instancia().verificador;
}
}

namespace Autorizacao {

void registrarVerificador(Verificador v) { verificador() = std::move(v); }

bool verificadorRegistrado() { return bool(verificador()); }

bool Solicitar(const QString &titulo, const QString &mensagem, bool touch, QString &usuario)
{
    // Tested before the prompt opens, so nobody types credentials that nothing could check.
    if (!verificador()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Autorização de supervisor indisponível neste terminal."));
        return false;
    }
    PromptCredentials cred;
    if (!PromptService::atual().credenciais(titulo, mensagem, touch, cred))
        return false;
    // The verifier works on a copy of the typed name, so a refusal leaves the caller's `usuario`
    // as it was.
    QString nome = cred.usuario;
    if (!verificador()(nome, cred))
        return false; // the verifier tells the operator why
    usuario = nome;
    return true;
}

} // namespace Autorizacao
