/*
 * Adds six more screens to the base fixture, each as a program row with its permissions. The base
 * SetUp must run first: it grants only the programs already registered, so these need their own
 * grants here.
 */
#include "TelasCatalogoIITeste.h"

void TelasCatalogoIITeste::SetUp()
{
    TelasCatalogoVendaTeste::SetUp();
    for (const char *form : {"FrmCadSetorVenda", "frmCadPortaria", "frmConversaoMoeda", "FRMCADTEMPO", "FRMCONSPRODUTOINATIVOTPV", "frmConfigGrupoProdutoVenda"}) {
        executar(QStringLiteral("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES (:F, :F)"), {{"F", QString::fromLatin1(form)}});
        for (const char *usuario : {"ANA", "BETO"})
            executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, :U, :F, :N)"),
                     {{"U", QString::fromLatin1(usuario)},
                      {"F", QString::fromLatin1(form)},
                      {"N", QString::fromLatin1(usuario[0] == 'A' ? "2" : "1")}});
    }
}
