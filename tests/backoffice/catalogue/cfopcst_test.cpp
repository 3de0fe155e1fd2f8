// The CFOP and CST checks: tables of cases with the message each refusal shows.
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
#include "sale/model/TMD.h"

namespace {

// The checks run here as plain functions, without a screen: a table row goes in, the returned bool
// is compared, and the refusal text is caught by the prompter. The store, its city and the
// settings are shared state, so the steps after each table depend on their order.
class CfopCst : public CadProdutoTeste
{
};

struct CasoCFOP
{
    // Passed on through QString::fromUtf8, because the messages and inputs are UTF-8 literals.
    const char *cfop, *uf, *direcao;
    bool verificarUF, aceito;
    const char *mensagem; // beginning of the refusal's message
};

} // namespace

TEST_F(CfopCst, CfopByDirectionAndState)
{
    // The demo store is in Recife, PE.
    const CasoCFOP casos[] = {
        {"", "SP", "S", true, true, ""},
        {"5999", "PE", "S", true, false, "CFOP inválido."},
        {"ABC", "PE", "S", true, false, "CFOP inválido."},
        {"5102", "PE", "S", true, true, ""},
        {"5102", "SP", "S", true, false, "CFOP incorreto. CFOPs iniciados por 5 referem-se a saídas de \rprodutos"},
        {"6102", "SP", "S", true, true, ""},
        {"6102", "PE", "S", true, false, "CFOP incorreto. CFOPs iniciados por 6"},
        {"7102", "EX", "S", true, true, ""},
        {"7102", "SP", "S", true, false, "CFOP incorreto. CFOPs iniciados por 7"},
        {"1102", "", "S", false, false, "CFOP incorreto. CFOPs iniciados por 1, 2 ou 3 referem-se \ra entradas"},
        {"5102", "SP", "S", false, true, ""},
        {"6102", "PE", "S", false, true, ""},
        {"1102", "SP", "E", true, false, "CFOP incorreto. CFOPs iniciados por 1 referem-se"},
        {"1102", "PE", "e", true, true, ""},
        {"2102", "PE", "E", true, false, "CFOP incorreto. CFOPs iniciados por 2"},
        {"3102", "SP", "E", true, false, "CFOP incorreto. CFOPs iniciados por 3"},
        {"3102", "EX", "E", true, true, ""},
        {"5102", "PE", "E", true, false, "CFOP incorreto. CFOPs iniciados por 5, 6 ou 7 referem-se \ra saídas"},
    };
    for (const CasoCFOP &c : casos) {
        SCOPED_TRACE(std::string(c.cfop) + " " + c.uf + " " + c.direcao);
        // The message has to be queued before the call, since the refusal shows it while
        // ValidarCFOP runs. Accepted rows queue nothing, so their empty mensagem is not read.
        if (!c.aceito)
            prompter->esperarMensagemContendo(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Untfuncoes::ValidarCFOP(QString::fromUtf8(c.cfop), QString::fromUtf8(c.uf), QString::fromUtf8(c.direcao),
                                          c.verificarUF),
                  c.aceito);
        // A refusal that returns false without showing its message would leave the queued one
        // pending and fail here.
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    // A registered code of another length skips the direction rules.
    executar("INSERT INTO CADCFOP (CFO_CODIGO) VALUES (110)");
    EXPECT_TRUE(Untfuncoes::ValidarCFOP("110", "SP", "S", true));
    // A store without a city has no state.
    executar("UPDATE CADLOJA SET CID_CODIGO = NULL WHERE LOJ_CODIGO = 1");
    // With the city cleared, 5102 and an empty state agree and pass, while PE below no longer
    // matches the store and is refused, although the table accepted that same pair.
    EXPECT_TRUE(Untfuncoes::ValidarCFOP("5102", "", "S", true));
    prompter->esperarMensagemContendo("CFOPs iniciados por 5");
    EXPECT_FALSE(Untfuncoes::ValidarCFOP("5102", "PE", "S", true));
}

struct CasoCST
{
    const char *cst, *situacao;
    bool aceito;
};

TEST_F(CfopCst, CstAgainstTheTaxSituation)
{
    // Off: everything passes.
    EXPECT_TRUE(Untfuncoes::ValiCST("XX", "I", true));
    definirConfig("CFG_VALICSTALIQICMS", "S");
    const CasoCST casos[] = {
        {"00", "18,00", true}, {"0", "7", true}, {"000", "F", false}, {"40", "I", true}, {"40", "N", false},
        {"41", "N", true},     {"41", "I", false}, {"60", "F", true}, {"60", "i", false}, {"10", "X", true}, {"20", "", true},
    };
    for (const CasoCST &c : casos) {
        SCOPED_TRACE(std::string(c.cst) + " " + c.situacao);
        // The last argument is false here, so the refused rows show no message; the calls below
        // pass true.
        EXPECT_EQ(Untfuncoes::ValiCST(QString::fromUtf8(c.cst), QString::fromUtf8(c.situacao), false), c.aceito);
    }
    // The message quotes the situation as it was given, with its leading blank.
    prompter->esperarMensagem(QStringLiteral("O CST \"00\", é incompatível com a alíquota \" T\". "));
    EXPECT_FALSE(Untfuncoes::ValiCST("00", " T", true));
    EXPECT_FALSE(Untfuncoes::ValiCST("4O", "I", true)) << "no message for a CST that is not a number";
    // The pair 40 and N was refused in the table; with this value in iLOJ_CRT it passes.
    md->iLOJ_CRT = 1;
    EXPECT_TRUE(Untfuncoes::ValiCST("40", "N", true));
}
