/*
 * Seeds a store with a manager and a cashier who can log in, and fills a profile's permissions
 * from the list of screens. Both public functions send their statements through one helper on the
 * auxiliary transaction, which they open and then commit or roll back themselves. Creating the
 * users commits first, because the permission step it then calls opens that same transaction
 * again.
 */
#include "shell/ShellDemo.h"

#include "core/db/TMDDatabase.h"
#include "core/security/PasswordHash.h"

#include <QDate>

namespace ShellDemo {

namespace {

constexpr int PerfilGerencia = 1;

struct UsuarioDemo
{
    const char *usuario;
    const char *senha;
    int funCodigo;
    const char *funNome;
    const char *gerente;
    int perfil;
};

// True only on rsOk, so callers can chain statements with && and stop at the first failure.
bool executar(TMDDatabase &db, const char *sql, const SqlParams &p)
{
    return db.ExecutarSQL(QString::fromUtf8(sql), 0, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
}

} // namespace

bool concederAcessoTotal(TMDDatabase &db, int loja, int perfil)
{
    db.IniciarTransacao(TMDDatabase::ibtAuxiliar);
    // The old rows go first: a second run makes no duplicates, and screens no longer in
    // CADPROGRAMA drop out of the profile.
    bool ok = executar(db, "DELETE FROM CADPERFILPERMISSAO WHERE LOJ_CODIGO = :LOJ AND PER_CODIGO = :PER",
                       {{"LOJ", loja}, {"PER", perfil}})
        && executar(db, "INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) "
                        "SELECT :LOJ, :PER, PRG_FORM, '2' FROM CADPROGRAMA",
                    {{"LOJ", loja}, {"PER", perfil}});
    if (ok)
        db.ConfirmarTransacao(TMDDatabase::ibtAuxiliar);
    else
        db.CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return ok;
}

bool criarUsuariosDemo(TMDDatabase &db, int loja)
{
    // The cashier gets profile 0, for which no CADPERFIL row or permission is written here.
    const UsuarioDemo usuarios[] = {
        {"GERENTE", "1234", 1, "Gerente", "S", PerfilGerencia},
        {"CAIXA", "1111", 2, "Caixa", "N", 0},
    };
    const QDate hoje = QDate::currentDate();
    db.IniciarTransacao(TMDDatabase::ibtAuxiliar);
    bool ok = executar(db, "UPDATE OR INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) "
                           "VALUES (:LOJ, :PER, :NOME, 'S') MATCHING (LOJ_CODIGO, PER_CODIGO)",
                       {{"LOJ", loja}, {"PER", PerfilGerencia}, {"NOME", "Gerência"}});
    for (const UsuarioDemo &u : usuarios) {
        // Once ok is false the rest of the chain is skipped, for the following user too. MATCHING
        // makes a rerun overwrite the row with the same key, so a changed password is reset.
        ok = ok
            && executar(db, "UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, "
                            "FUN_GERENTE, FUN_OPERADORCX) VALUES (:LOJ, :FUN, :NOME, 'S', :GER, 'S') "
                            "MATCHING (LOJ_CODIGO, FUN_CODIGO)",
                        {{"LOJ", loja}, {"FUN", u.funCodigo}, {"NOME", u.funNome}, {"GER", u.gerente}})
            && executar(db, "UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO, "
                            "USU_DATAULTALTERACAOSENHA) VALUES (:USU, :SENHA, :PER, :DATA) MATCHING (USU_NOME)",
                        {{"USU", u.usuario}, {"SENHA", PasswordHash::gerar(QString::fromUtf8(u.senha))},
                         {"PER", u.perfil}, {"DATA", hoje}})
            && executar(db, "UPDATE OR INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) "
                            "VALUES (:USU, :LOJ, :FUN) MATCHING (USU_NOME, LOJ_CODIGO)",
                        {{"USU", u.usuario}, {"LOJ", loja}, {"FUN", u.funCodigo}});
    }
    if (!ok) {
        db.CancelarTransacao(TMDDatabase::ibtAuxiliar);
        return false;
    }
    db.ConfirmarTransacao(TMDDatabase::ibtAuxiliar);
    // False here can still mean that the users exist: they were committed above, and only the
    // permissions were rolled back.
    return concederAcessoTotal(db, loja, PerfilGerencia);
}

} // namespace ShellDemo
