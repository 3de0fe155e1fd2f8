/*
 * Checks typed credentials against the stored hash and then applies the rule of the caller: the
 * user's store for a login, the manager flag for a supervisor. Both go through credenciais, which
 * puts the wait after repeated failures ahead of the password check and reports each outcome to
 * the terminal's TentativasLogin. The answer travels in a Retorno that carries the stored user
 * name into the later queries. The password change reuses conferirSenha and gravarSenha, and the
 * date written there is what precisaTrocarSenha counts from.
 */
#include "kit/access/RegrasLogin.h"

#include "core/ParteModulo.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/security/PasswordHash.h"
#include "kit/access/TentativasLogin.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace RegrasLogin {

namespace {

// One text for an unknown name and for a wrong password, so the answer does not tell which of the
// two it was.
const QString TextoInvalido = QStringLiteral("Usuário ou senha inválidos.");

Retorno falha(Resultado r, const QString &msg)
{
    Retorno ret;
    ret.resultado = r;
    ret.mensagem = msg;
    return ret;
}

// The typed credentials checked: Ok with the user name as stored, or the failure to answer.
Retorno credenciais(TMDDatabase &db, const QString &usuario, const QString &senha);

} // namespace

// The name is matched trimmed and without regard to case, while usuarioGravado receives the stored
// spelling, and only on success. False also covers a query that failed or found nobody.
bool conferirSenha(TMDDatabase &db, const QString &usuario, const QString &senha, QString *usuarioGravado)
{
    if (usuario.trimmed().size() > TamanhoMaximoUsuario)
        return false; // would not even fit the parameter: the engine refuses it with a raw error
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT USU_NOME, USU_SENHA FROM CADUSUARIO WHERE UPPER(USU_NOME) = :USU"), ds,
                     TMDDatabase::ibtLogin, {{"USU", usuario.trimmed().toUpper()}}) != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    const QString nome = ds->FieldByName(QStringLiteral("USU_NOME")).asString().trimmed();
    const QString armazenado = ds->FieldByName(QStringLiteral("USU_SENHA")).asString();
    // The check comes before the upgrade because only a confirmed password may be hashed again and
    // stored. The upgrade leaves the date of the last change alone, so it does not prolong the
    // password's validity.
    if (!PasswordHash::verificar(senha, armazenado))
        return false;
    // Best effort: the password was right; a stored hash in the old form is only upgraded when
    // possible (the error is shown and logged by the database layer) and tried again next login.
    if (PasswordHash::precisaAtualizar(armazenado))
        (void)db.ExecutarSQL(QStringLiteral("UPDATE CADUSUARIO SET USU_SENHA = :SENHA WHERE USU_NOME = :USU"), 3,
                       TMDDatabase::ibtLogin, {{"SENHA", PasswordHash::gerar(senha)}, {"USU", nome}});
    if (usuarioGravado)
        *usuarioGravado = nome;
    return true;
}

namespace {

// The failures of the terminal `db` belongs to; none for a database outside a module.
TentativasLogin *tentativas(TMDDatabase &db)
{
    // Null here means that credenciais neither counts failures nor imposes a wait.
    TMDCore *md = moduloDe(db);
    return md ? &parteDe<TentativasLogin>(*md) : nullptr;
}

Retorno credenciais(TMDDatabase &db, const QString &usuario, const QString &senha)
{
    if (usuario.trimmed().isEmpty())
        return falha(Resultado::UsuarioNaoInformado, QStringLiteral("Informe o usuário."));
    TentativasLogin *t = tentativas(db);
    // Asked before the password is looked at, so during the wait even the right password gets
    // Aguarde, and the try is not counted as another failure.
    if (const int espera = t ? t->espera(usuario) : 0; espera > 0) {
        Retorno r = falha(Resultado::Aguarde,
                          QStringLiteral("Muitas tentativas inválidas. Aguarde %1 segundo(s) e tente novamente.").arg(espera));
        r.segundos = espera;
        return r;
    }
    Retorno r;
    if (!conferirSenha(db, usuario, senha, &r.usuario)) {
        if (t)
            t->falhou(usuario);
        return falha(Resultado::UsuarioOuSenhaInvalidos, TextoInvalido);
    }
    if (t)
        t->acertou(usuario);
    // Set last: until here the result is still the default Erro, with the stored name already
    // filled in by conferirSenha.
    r.resultado = Resultado::Ok;
    return r;
}

} // namespace

Retorno validarLogin(TMDDatabase &db, const QString &usuario, const QString &senha, int lojaPadrao)
{
    Retorno r = credenciais(db, usuario, senha);
    // A general user belongs to no single store, so the lookup is skipped and funCodigo stays 0.
    // By this point the password has been accepted and reported as a success, so a refusal for the
    // store does not count as a failed try.
    if (r.ok() && !Untfuncoes::UsuarioGeral(r.usuario)) {
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT FUN_CODIGO FROM CADUSUARIOFUNC WHERE USU_NOME = :USU AND LOJ_CODIGO = :LOJ"),
                         ds, TMDDatabase::ibtLogin, {{"USU", r.usuario}, {"LOJ", lojaPadrao}}) != TMDDatabase::rsOk)
            return falha(Resultado::Erro, QStringLiteral("Não foi possível consultar o usuário."));
        if (ds->IsEmpty())
            return falha(Resultado::OutraLoja, QStringLiteral("USUÁRIO INVÁLIDO. Este usuário é de outra loja."));
        r.funCodigo = int(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger());
    }
    return r;
}

Retorno validarSupervisor(TMDDatabase &db, const QString &usuario, const QString &senha, int loja)
{
    Retorno r = credenciais(db, usuario, senha);
    if (r.ok() && !Untfuncoes::UsuarioGeral(r.usuario)) {
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral(
                "SELECT F.FUN_CODIGO, F.FUN_GERENTE FROM CADUSUARIOFUNC U "
                "JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = U.LOJ_CODIGO AND F.FUN_CODIGO = U.FUN_CODIGO "
                "WHERE U.USU_NOME = :USU AND U.LOJ_CODIGO = :LOJ"),
                         ds, TMDDatabase::ibtLogin, {{"USU", r.usuario}, {"LOJ", loja}}) != TMDDatabase::rsOk)
            return falha(Resultado::Erro, QStringLiteral("Não foi possível consultar o usuário."));
        // A user with no employee on this store gets the same answer as one who is not a manager.
        // IsEmpty is tested first so that the flag is read only from an existing row. Blanks
        // around the flag are ignored, but a lower-case "s" does not pass.
        if (ds->IsEmpty() || ds->FieldByName(QStringLiteral("FUN_GERENTE")).asString().trimmed() != QLatin1String("S"))
            return falha(Resultado::NaoGerente, QStringLiteral("Este usuário não é gerente."));
        r.funCodigo = int(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger());
    }
    return r;
}

// Whatever cannot be determined, such as a failed query, a missing setting or an unknown user,
// gives false, so the user is not forced to change the password.
bool precisaTrocarSenha(TMDDatabase &db, const QString &usuario, int loja, const QDate &hoje)
{
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :LOJ AND CFG_HABILITACAO = :CAMPO"),
                     ds, TMDDatabase::ibtLogin, {{"LOJ", loja}, {"CAMPO", CfgDiasTrocaSenha}}) != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    // Text that is not a number converts to 0 and so turns the rule off, as a negative value does.
    const int dias = ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed().toInt();
    if (dias <= 0)
        return false;
    if (db.Consultar(QStringLiteral("SELECT USU_DATAULTALTERACAOSENHA FROM CADUSUARIO WHERE UPPER(USU_NOME) = :USU"),
                     ds, TMDDatabase::ibtLogin, {{"USU", usuario.trimmed().toUpper()}}) != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    const QDate ultima = ds->FieldByName(QStringLiteral("USU_DATAULTALTERACAOSENHA")).asDate();
    // A user with no recorded change must change now. Otherwise the last valid day is the one
    // before ultima plus dias: changed on 1 March with 30 days, the password is still good on 30
    // March and due on 31 March.
    return !ultima.isValid() || ultima.addDays(dias) <= hoje;
}

bool gravarSenha(TMDDatabase &db, const QString &usuario, const QString &novaSenha, const QDate &data, quint8 transacao)
{
    // Hash and date go in one statement, so the validity period restarts together with the new
    // password.
    return db.ExecutarSQL(QStringLiteral("UPDATE CADUSUARIO SET USU_SENHA = :SENHA, USU_DATAULTALTERACAOSENHA = :DATA "
                                         "WHERE UPPER(USU_NOME) = :USU"),
                          transacao, TMDDatabase::ibtLogin,
                          {{"SENHA", PasswordHash::gerar(novaSenha)}, {"DATA", data}, {"USU", usuario.trimmed().toUpper()}})
        == TMDDatabase::rsOk;
}

// The checks run in order and stop at the first refusal, so the operator sees one problem at a
// time and nothing is written until all have passed.
bool trocarSenha(TMDDatabase &db, const QString &usuario, const QString &senhaAtual, const QString &novaSenha,
                 const QString &confirmacao, const QDate &hoje)
{
    const QString atencao = QStringLiteral("ATENÇÃO");
    if (!conferirSenha(db, usuario, senhaAtual)) {
        Untfuncoes::Mensagem(atencao, QStringLiteral("A senha atual não confere."));
        return false;
    }
    if (novaSenha.size() < TamanhoMinimoSenha) {
        Untfuncoes::Mensagem(atencao, QStringLiteral("A nova senha deve ter no mínimo %1 caracteres.").arg(TamanhoMinimoSenha));
        return false;
    }
    if (novaSenha != confirmacao) {
        Untfuncoes::Mensagem(atencao, QStringLiteral("A confirmação não confere com a nova senha."));
        return false;
    }
    // Comparing the typed texts is enough, since senhaAtual has just been confirmed against the
    // stored hash.
    if (novaSenha == senhaAtual) {
        Untfuncoes::Mensagem(atencao, QStringLiteral("A nova senha deve ser diferente da senha atual."));
        return false;
    }
    // The one refusal for which no message is raised here.
    if (!Untfuncoes::ValidarSenhaNaoSequencial(novaSenha, QStringLiteral("Nova Senha"), 0))
        return false;
    // Storing hoje as the change date makes precisaTrocarSenha answer false for the rest of the
    // day, even with a validity of 1 day.
    if (!gravarSenha(db, usuario, novaSenha, hoje)) {
        Untfuncoes::Mensagem(atencao, QStringLiteral("Não foi possível gravar a nova senha."));
        return false;
    }
    return true;
}

} // namespace RegrasLogin
