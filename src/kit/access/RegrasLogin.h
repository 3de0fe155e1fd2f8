#pragma once
// The rules behind the login, the forced password change and the supervisor authorisation.
// Widget-free: screens collect the texts and show the answers.
#include <QDate>
#include <QString>

class TMDDatabase;

namespace RegrasLogin {

// Aguarde: too many failures in a row for this user on this terminal; the password was not looked
// at, `segundos` says how long to wait (TentativasLogin).
enum class Resultado { Ok, UsuarioNaoInformado, UsuarioOuSenhaInvalidos, OutraLoja, NaoGerente, Erro, Aguarde };

struct Retorno
{
    Resultado resultado = Resultado::Erro;
    QString mensagem;      // what to tell the operator when not Ok
    QString usuario;       // the user name as stored
    int funCodigo = 0;     // the user's employee on the store (0 for general users)
    int segundos = 0;      // Aguarde: the wait before the next try
    bool ok() const { return resultado == Resultado::Ok; }
};

// Setting with the number of days a password stays valid (0 or missing: no forced change).
inline constexpr const char *CfgDiasTrocaSenha = "CFG_DIASTROCASENHA";
inline constexpr int TamanhoMinimoSenha = 4;
// The length of CADUSUARIO.USU_NOME: a longer name belongs to nobody.
inline constexpr int TamanhoMaximoUsuario = 20;

// True when the typed password matches the user's stored hash; upgrades an old hash in place.
// A name longer than the column is simply nobody's (false, nothing asked of the database).
bool conferirSenha(TMDDatabase &db, const QString &usuario, const QString &senha, QString *usuarioGravado = nullptr);

// Login and supervisor authorisation count failures per user and terminal (the module `db` is
// part of): after three in a row the next try must wait (Aguarde), see TentativasLogin.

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
