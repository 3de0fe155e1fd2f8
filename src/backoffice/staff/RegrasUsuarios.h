#pragma once
// The rules of the users, profiles and access-rights screens: the new-password acceptance, the
// levels a user may hand out, and the protection of the last user who can still manage users.
// Widget-free: messages go through the prompt interface.
#include <QString>
#include <QVector>

class TMDDatabase;

namespace RegrasUsuarios {

// Permission keys of the screens of users, profiles and staff.
inline constexpr const char *FormUsuarios = "frmCadUsuario";
inline constexpr const char *FormPerfis = "frmCadPerfil";
inline constexpr const char *FormCargos = "frmCadCargo";
inline constexpr const char *FormFuncionarios = "frmCadFuncionario";
inline constexpr const char *UsuarioSuporte = "G.ZUNT";
// Audit module codes.
inline constexpr int ModFuncionarios = 28;
inline constexpr int ModCargosPerfis = 29;
inline constexpr int ModUsuarios = 30;

// "0 - Nenhum", "1 - Consulta", "2 - Total".
QString TextoNivel(int nivel);

// A new password: more than 5 characters once trimmed, and no 4 characters in a row that are
// equal, rising or falling. Campo names the field in the messages ("SENHA", "NOVA SENHA").
enum class ResultadoSenha { Ok, Curta, Sequencia };
ResultadoSenha ValidarNovaSenha(const QString &senha, const QString &campo);

// The name a new user logs in with: the prefix ("G" or the store's code, "001") without blanks, a
// point and the typed name ("001.JOAO"); empty while either is missing.
QString NomeLogin(const QString &prefixo, const QString &nome);

// True when the typed text matches the user's stored password (as typed, or trimmed).
bool ConferirSenhaAtual(TMDDatabase &db, const QString &usuario, const QString &senha);

struct Nivel
{
    QString form;
    QString descricao;
    int nivel = 0;
};

// The levels of a profile on a store (its CADPERFILPERMISSAO rows).
QVector<Nivel> NiveisPerfil(TMDDatabase &db, int loja, int perfil);

// The description of the first screen to which `niveis` give more than `usuario` holds on the
// store; empty when every level is within the user's own. With the message shown when not empty.
QString NivelAcimaDoProprio(TMDDatabase &db, int loja, const QString &usuario, const QVector<Nivel> &niveis);

// True while some user has full access to the user list on the store. Reads through the main
// transaction component, so a caller checks its own uncommitted work before committing it.
bool RestaGestor(TMDDatabase &db, int loja);
// "... último usuário ..." refusal, shown.
void MensagemUltimoGestor();

} // namespace RegrasUsuarios
