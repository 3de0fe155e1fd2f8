#include "core/Autorizacao.h"

#include "core/Prompt.h"
#include "core/Untfuncoes_dialog.h"

namespace {
Autorizacao::Verificador &verificador()
{
    static Autorizacao::Verificador v;
    return v;
}
}

namespace Autorizacao {

void registrarVerificador(Verificador v) { verificador() = std::move(v); }

bool verificadorRegistrado() { return bool(verificador()); }

bool Solicitar(const QString &titulo, const QString &mensagem, bool touch, QString &usuario)
{
    if (!verificador()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Autorização de supervisor indisponível neste terminal."));
        return false;
    }
    PromptCredentials cred;
    if (!PromptService::atual().credenciais(titulo, mensagem, touch, cred))
        return false;
    QString nome = cred.usuario;
    if (!verificador()(nome, cred))
        return false; // the verifier tells the operator why
    usuario = nome;
    return true;
}

} // namespace Autorizacao
