#pragma once
// The rules behind the login, the forced password change and the supervisor authorisation.
// Widget-free: screens collect the texts and show the answers.
#include <QDate>
#include <QString>

class TMDDatabase;

namespace RegrasLogin {

enum class Resultado { Ok, UsuarioNaoInformado, UsuarioOuSenhaInvalidos, OutraLoja, NaoGerente, Erro };

struct Retorno
{
    Resultado resultado = Resultado::Erro;
    QString mensagem;      // what to tell the operator when not Ok
    QString usuario;       // the user name as stored
    int funCodigo = 0;     // the user's employee on the store (0 for general users)
    bool ok() const { return resultado == Resultado::Ok; }
};

// Setting with the number of days a password stays valid (0 or missing: no forced change).
inline constexpr const char *CfgDiasTrocaSenha = "CFG_DIASTROCASENHA";
inline constexpr int TamanhoMinimoSenha = 4;

// True when the typed password matches the user's stored hash; upgrades an old hash in place.
bool conferirSenha(TMDDatabase &db, const QString &usuario, const QString &senha, QString *usuarioGravado = nullptr);

// Login on the terminal's default store: password first, then the store of a store user
// ("USUÁRIO INVÁLIDO. Este usuário é de outra loja.").
Retorno validarLogin(TMDDatabase &db, const QString &usuario, const QString &senha, int lojaPadrao);

// Supervisor authorisation on a store: a general user, or a user whose employee has FUN_GERENTE "S".
Retorno validarSupervisor(TMDDatabase &db, const QString &usuario, const QString &senha, int loja);

// True when the store's setting asks this user to change the password today.
bool precisaTrocarSenha(TMDDatabase &db, const QString &usuario, int loja, const QDate &hoje);

// Checks the new password (messages through Untfuncoes::Mensagem) and stores its hash.
bool trocarSenha(TMDDatabase &db, const QString &usuario, const QString &senhaAtual, const QString &novaSenha,
                 const QString &confirmacao, const QDate &hoje);

// Stores a new password for a user without asking for the old one (user registration, demo set-up).
bool gravarSenha(TMDDatabase &db, const QString &usuario, const QString &novaSenha, const QDate &data, quint8 transacao = 3);

} // namespace RegrasLogin
