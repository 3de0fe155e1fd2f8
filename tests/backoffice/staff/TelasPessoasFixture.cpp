/*
 * Prepares, before each test, a two-store database with six registered screens, one profile, two
 * users and their staff records, and leaves ANA as the current user. Setup rows are written
 * through md, single values are read back through banco, and audit rows are counted over a
 * separate attachment to the log database. The connection must be opened before the first insert,
 * because every helper statement runs on md. Teardown cancels whatever work a test left open on
 * md.
 */
#include "TelasPessoasFixture.h"

#include "core/security/PasswordHash.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "support/Modal.h"

void TelasPessoasFixture::sql(const QString &s, const SqlParams &p)
{
    // ASSERT_EQ returns only from this helper, so after a refused statement the calling test
    // carries on with the failure recorded. A failure during SetUp makes GoogleTest skip the test
    // body.
    ASSERT_EQ(md.ExecutarSQL(s, 3, TMDDatabase::ibtAuxiliar, p), TMDDatabase::rsOk) << s.toStdString();
}

SqlValue TelasPessoasFixture::ler(const QString &s, const SqlParams &p)
{
    return banco.ler(s, p);
}

// The password is stored as a hash, never as typed. A perfil of 0, as used for BETO, matches no
// profile inserted by this setup.
void TelasPessoasFixture::inserirUsuario(const QString &nome, const QString &senha, int perfil)
{
    sql("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES (:U, :S, :P)",
        {{"U", nome}, {"S", PasswordHash::gerar(senha, 1000)}, {"P", perfil}});
}

int TelasPessoasFixture::linhasLog(int modulo, int acao)
{
    // The count runs in its own attachment and transaction, so it sees only audit rows already
    // committed by the code under test.
    auto att = FbAttachment::attach(banco.log());
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = :A"),
                         {{QStringLiteral("M"), modulo}, {QStringLiteral("A"), acao}});
    const int n = int(ds->FieldByName(QStringLiteral("N")).asInteger());
    tr->commit();
    return n;
}

void TelasPessoasFixture::SetUp()
{
    md.abrirConexao(banco.loja());
    md.DefinirBancoLog(banco.log());
    md.iLOJ_CODIGO = Loja;
    md.iLojaPadrao = Loja;
    sql("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Centro')");
    sql("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'Loja Praia')");
    const char *programas[][2] = {{"frmCadUsuario", "Usuários"},      {"frmCadPerfil", "Perfil de usuário"},
                                  {"frmCadCargo", "Cargos"},          {"frmCadFuncionario", "Funcionários"},
                                  {"frmCadFornecedor", "Fornecedores"}, {"frmCadTaxaEntrega", "Taxas de entrega"}};
    // The store's screens are exactly these six (the schema's own rows of other screens go).
    sql("DELETE FROM CADPROGRAMA");
    for (const auto &p : programas)
        sql("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES (:F, :D)",
            {{"F", QString::fromUtf8(p[0])}, {"D", QString::fromUtf8(p[1])}});
    sql("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) VALUES (1, 1, 'GERÊNCIA', 'S')");
    for (const char *f : {"frmCadUsuario", "frmCadPerfil", "frmCadCargo", "frmCadFuncionario", "frmCadTaxaEntrega"})
        sql("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) VALUES (1, 1, :F, '2')",
            {{"F", QString::fromUtf8(f)}});
    // Suppliers alone get '1'. A test that saves suppliers must raise this to '2' first, as the
    // supplier fixture does.
    sql("INSERT INTO CADPERFILPERMISSAO (LOJ_CODIGO, PER_CODIGO, PRG_FORM, PER_TIPOACESSO) VALUES (1, 1, 'frmCadFornecedor', '1')");
    inserirUsuario("ANA", "482613", 1);
    inserirUsuario("BETO", "739155", 0);
    // Job title 1 exists in both stores, so a lookup that ignores LOJ_CODIGO would find two rows.
    sql("INSERT INTO CADCARGO (LOJ_CODIGO, CGO_CODIGO, CGO_DESCRICAO) VALUES (1, 1, 'GERENTE')");
    sql("INSERT INTO CADCARGO (LOJ_CODIGO, CGO_CODIGO, CGO_DESCRICAO) VALUES (2, 1, 'GERENTE')");
    sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, CGO_CODIGO, FUN_CPF) VALUES (1, 1, 'ANA', 1, '529.982.247-25')");
    sql("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, CGO_CODIGO) VALUES (1, 2, 'BETO', 1)");
    sql("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA', 1, 1)");
    sql("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('BETO', 1, 2)");
    // The check the program wires at start: a screen opens only where some store grants it.
    md.aoVerificarPermissao = [](const QString &usuario, const QString &form) {
        return Untfuncoes::VerificarPermissao(usuario, form);
    };
    entrarComo("ANA");
}

void TelasPessoasFixture::TearDown()
{
    (void)md.CancelarTrabalhoAberto();
}
