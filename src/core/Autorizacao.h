#pragma once
// Supervisor authorisation: the prompter collects the credentials, a verifier that the shell
// registers at start checks them. Without a verifier nothing is authorised.
#include <QString>
#include <functional>

struct PromptCredentials;

namespace Autorizacao {

// True when the credentials belong to a user allowed to authorise; fills the user's name.
using Verificador = std::function<bool(QString &usuario, const PromptCredentials &)>;

void registrarVerificador(Verificador verificador); // an empty one removes it
bool verificadorRegistrado();

// Asks for a supervisor's credentials and checks them. False when the operator gives up, the
// credentials are refused (after a message) or no verifier is registered (after a message).
bool Solicitar(const QString &titulo, const QString &mensagem, bool touch, QString &usuario);

} // namespace Autorizacao
