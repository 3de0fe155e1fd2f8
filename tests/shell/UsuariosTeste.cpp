/*
 * Builds the small set of users the shell tests start from. SetUp opens the connection first,
 * since every insert after it goes through sql, and inserirUsuario stores the password only as a
 * hash.
 */
#include "UsuariosTeste.h"

#include "core/security/PasswordHash.h"

void UsuariosTeste::sql(const QString &s, const SqlParams &p)
{
    // ASSERT_EQ leaves only this function, so after a failed statement the caller still runs its
    // next one.
    ASSERT_EQ(md.ExecutarSQL(s, 3, TMDDatabase::ibtAuxiliar, p), TMDDatabase::rsOk) << s.toStdString();
}

void UsuariosTeste::inserirUsuario(const QString &nome, const QString &senha, int perfil, int loja, int funCodigo,
                                   const QString &gerente)
{
    sql("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES (:U, :S, :P)",
        {{"U", nome}, {"S", PasswordHash::gerar(senha, 1000)}, {"P", perfil}});
    // A funCodigo of 0 writes only the user row and ignores loja and gerente: G.MATRIZ ends up
    // linked to no employee.
    if (funCodigo > 0) {
        sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (:L, :F, :N, :G)",
            {{"L", loja}, {"F", funCodigo}, {"N", nome}, {"G", gerente}});
        sql("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES (:U, :L, :F)",
            {{"U", nome}, {"L", loja}, {"F", funCodigo}});
    }
}

void UsuariosTeste::SetUp()
{
    md.abrirConexao(banco.loja());
    md.iLOJ_CODIGO = Loja;
    md.iLojaPadrao = Loja;
    inserirUsuario("ANA", "4826", 0, Loja, 1, "S");        // manager
    inserirUsuario("BETO", "7391", 0, Loja, 2, "N");       // cashier
    inserirUsuario("G.MATRIZ", "5502", 0, 0, 0, "N");      // general user
    inserirUsuario("CIDA", "6614", 0, 2, 3, "S");          // manager of store 2
    sql("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCADPRODUTO', 'Produtos')");
    sql("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCADCLIENTE', 'Clientes')");
}
