/*
 * Prepares the store that the payment-method tests run against and reads back what they leave in
 * the audit log. SetUp ties the shared md object to the store and log databases, sets its session
 * to store 1, till 1 and user ANA, then inserts the rows that session refers to. Parent rows go in
 * before the rows that use their codes. TearDown clears two md flags, and auditoria queries the
 * log database over its own connection.
 */
#include "CadTiposFinalizadoresFixture.h"

#include "kit/access/Untfuncoes_acesso.h"

void CadTiposFinalizadoresFixture::sql(const QString &s, const SqlParams &p)
{
    banco.executar(s, p);
}

void CadTiposFinalizadoresFixture::SetUp()
{
    md.abrirConexao(banco.loja());
    md.DefinirBancoLog(banco.log());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("ANA");
    sql("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Centro')");
    sql("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 1, 'CAIXA 1')");
    sql("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 2, 'CAIXA 2')");
    for (const char *u : {"ANA", "BETO"})
        sql("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES (:U, 'x', 0)", {{"U", u}});
    // These rows must exist before the two permission inserts below, which select from
    // CADPROGRAMA: a form added after them would leave both users without a permission row.
    for (const char *frm : {"frmCadTiposFinalizadores", "frmConfigFinalizador", "frmConfigFinalizadorNFC",
                            "frmCadTiposFinalizadoresSugestaoECF", "frmCadMoeda", "frmCadaAdmiCart", "frmConfigTipoFinalizador"})
        sql("INSERT INTO CADPROGRAMA (PRG_FORM) VALUES (:F)", {{"F", frm}});
    // Every screen of the payment methods: full access for ANA, view only for BETO.
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
        "SELECT 1, 'ANA', PRG_FORM, '2' FROM CADPROGRAMA");
    sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
        "SELECT 1, 'BETO', PRG_FORM, '1' FROM CADPROGRAMA");
    const QList<std::pair<int, const char *>> tipos{{1, "Dinheiro"}, {2, "Cheque"}, {3, "Cartão de Crédito"},
                                                    {4, "Cartão de Débito"}, {99, "Outros"}};
    for (const auto &[c, d] : tipos)
        sql("INSERT INTO CADFINALIZADORNFCE (LOJ_CODIGO, FNF_CODIGO, FNF_DESCRICAO, FNF_ATIVO) VALUES (1, :C, :D, 'S')",
            {{"C", c}, {"D", d}});
    sql("INSERT INTO CADBANDEIRATEFNFC (LOJ_CODIGO, BND_CODIGO, BND_DESCRICAO) VALUES (1, 1, 'Visa')");
    sql("INSERT INTO CADBANDEIRATEFNFC (LOJ_CODIGO, BND_CODIGO, BND_DESCRICAO) VALUES (1, 2, 'Mastercard')");
    sql("INSERT INTO CADADMINISTRADORA (LOJ_CODIGO, ADM_CODIGO, ADM_RAZAOSOCIAL, ADM_CPFCNPJ, ADM_ATIVO) "
        "VALUES (1, 1, 'REDE DE PAGAMENTOS S.A.', '01.425.787/0001-04', 'S')");
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TIPOELETRONICO, FIN_TIPOTEF, FNF_CODIGO) "
        "VALUES (1, 1, 'DINHEIRO', 'S', 'N', 'N', 1)");
    // Ties method 2 to rows inserted above: administrator 1, card brand 1 (Visa) and type 3
    // (Cartão de Crédito).
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TIPOELETRONICO, FIN_TIPOTEF, FIN_TEF, "
        "FIN_REDETEF, ADM_CODIGO, BND_CODIGO, FNF_CODIGO) VALUES (1, 2, 'CARTÃO CRÉDITO', 'S', 'C', 'P', 'CRT', 'P', 1, 1, 3)");
    // Matching on the store alone keeps one row for store 1: an existing row is updated to method
    // 2 instead of gaining a duplicate.
    sql("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, FIN_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO)");
}

void CadTiposFinalizadoresFixture::TearDown()
{
    // SetUp does not set these flags, so they are cleared here whatever the test did with them.
    md.gb_Sincronismo = false;
    md.gb_SISTHMLG = false;
}

// Returns the action codes logged for one module, oldest first, or an empty list when there are
// none. The separate connection sees only committed log rows.
QStringList CadTiposFinalizadoresFixture::auditoria(int modulo)
{
    auto att = FbAttachment::attach(banco.log());
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT LAC_CODIGO FROM LOG WHERE MOD_CODIGO = :M ORDER BY LOG_CODIGO"),
                                     {{"M", modulo}});
    QStringList r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r << ds->FieldByName(QStringLiteral("LAC_CODIGO")).asString();
    return r;
}

QString CadTiposFinalizadoresFixture::semAcesso()
{
    return Untfuncoes::TextoPermissaoNaoConcedida();
}
