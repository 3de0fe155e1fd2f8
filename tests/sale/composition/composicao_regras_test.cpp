// The rules of a composition on the demo store: the operations offered, the components each
// offers under the restrictions, the limits and the confirmation checks.
#include "composicao_teste.h"

#include "sale/model/TMD.h"

#include <algorithm>

namespace {

// Exercises Composicao against the demo store without launching anything: which operations,
// categories and components it offers, which picks it accepts and what confirmation refuses. The
// tests change configuration or product rows with SQL, build a composition through compor, pick
// components under the selected operation and compare the result with the message shown. A refusal
// has two sides, a false or Falha result and an operator message, so the expected message is
// registered with prompter before the call and verificarPendentes confirms that it appeared.
// Several cases share one database and the global flags in md, so what one case changes has to be
// reset before the next.
class RegrasComposicao : public ComposicaoTeste
{
protected:
    // A composition of the product with its operations loaded, as the touch screen starts it.
    std::unique_ptr<Composicao> compor(int produto)
    {
        // EXPECT_ is used because the helper returns a value, which googletest's ASSERT_ macros do
        // not allow. The main product is set before the operations are loaded, since the
        // operations offered can depend on it.
        auto c = std::make_unique<Composicao>(1, false);
        EXPECT_TRUE(c->DefinirProdutoPrincipal(QString::number(produto), 0, false))
            << prompter->textos().join('|').toStdString();
        c->CarregarOperacao({produto});
        return c;
    }
    // Sorting makes the comparison independent of the order in which components are offered, so
    // expected lists must be in ascending code order. A check on the order itself has to look at
    // the list directly.
    static std::vector<int> codigos(const std::vector<ComponenteDisponivel> &lista)
    {
        std::vector<int> r;
        for (const ComponenteDisponivel &x : lista)
            r.push_back(x.PRO_CODIGO);
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(RegrasComposicao, EachOperationOffersTheComponentsItsRestrictionNames)
{
    auto c = compor(kXSalada);
    ASSERT_EQ(c->Operacoes().size(), 2u);
    EXPECT_EQ(c->Operacoes()[0].TextoLista(), QStringLiteral(" + Adicionar"));
    EXPECT_EQ(c->Operacoes()[1].TextoLista(), QStringLiteral(" - Retirar"));
    const std::vector<CategoriaComposicao> categorias = c->Categorias();
    ASSERT_EQ(categorias.size(), 1u);
    EXPECT_EQ(categorias[0].GRP_DESCRICAO, QStringLiteral("Ingredientes"));
    // No operation has been selected yet: loading the operations leaves the first one, the
    // addition, as the current one, and Componentes answers for the current operation.
    EXPECT_EQ(codigos(c->Componentes(kIngredientes)), (std::vector<int>{kBacon, kQueijo, kOvo}));
    c->SelecionarOperacao(1);
    EXPECT_EQ(codigos(c->Componentes(kIngredientes)), (std::vector<int>{kCebola, kTomate, kAlface}));
    // A per-pick quantity of 2 shows the price of both.
    executar("UPDATE CONFIGPRODUTOCOMPOSICAO SET CPC_QTDELANCTO = 2 WHERE PRO_CODIGO = 1311 AND CPC_CODPRODUTO = 1317");
    // The tomato costs 1,50, so two per pick show 3,00. The composition is not rebuilt after the
    // update, so the per-pick quantity is looked up when the component is listed, not when the
    // operations are loaded.
    EXPECT_EQ(componente(*c, kTomate).ValorItem(), Currency::fromString("3.00"));
}

TEST_F(RegrasComposicao, AnUnrestrictedProductOffersEveryComponentOfTheCategory)
{
    auto c = compor(kNatural);
    EXPECT_EQ(codigos(c->Componentes(kIngredientes)), (std::vector<int>{kBacon, kQueijo, kOvo, kCebola, kTomate, kAlface}));
    // With the strict rule only products named in some restriction qualify.
    executar("UPDATE RCADPRODUTO SET PRO_COMPOSICAO = 'S' WHERE PRO_CODIGO = 1");
    executar("UPDATE CADPRODUTO SET GRP_CODIGO = 132 WHERE PRO_CODIGO = 1");
    // Product 1, now flagged for composition and moved into the ingredients group, becomes the
    // seventh component. No restriction names it, so rule 2 drops it again and the original six
    // remain.
    EXPECT_EQ(codigos(c->Componentes(kIngredientes)).size(), 7u);
    definirConfig("CFG_REGRARESTRICAOCOMP", "2");
    EXPECT_EQ(codigos(c->Componentes(kIngredientes)).size(), 6u);
    // Restricted under one operation only: the other one offers nothing.
    executar("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO) VALUES (1, 1, 1313, 1312)");
    // One restriction row is enough to turn the product from unrestricted into restricted for all
    // operations. The addition now offers only the bacon named in that row, and the removal, which
    // has no row of its own, offers nothing.
    c->SelecionarOperacao(0);
    EXPECT_EQ(codigos(c->Componentes(kIngredientes)), (std::vector<int>{kBacon}));
    c->SelecionarOperacao(1);
    EXPECT_TRUE(c->Componentes(kIngredientes).empty());
}

TEST_F(RegrasComposicao, WithTouchGroupsTheCategoriesAreTheGroupsOfferedInComposition)
{
    definirConfig("CFG_GRUPOTOUCH", "S");
    // The groups are this test's own: the demo's ingredient group goes.
    executar("DELETE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 132");
    executar("DELETE FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 132");
    // Both groups are active and differ only in GRT_COMPVDBALCAO: the first is offered in a
    // composition and the second, which receives the egg, is not.
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_COMPVDBALCAO) "
             "VALUES (1, 1, 'Adicionais', 'S', 'S')");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO, GRT_COMPVDBALCAO) "
             "VALUES (1, 2, 'Cozinha', 'S', 'N')");
    for (int p : {kBacon, kQueijo})
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 1, :P)", {{"P", p}});
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 2, 1315)");

    auto c = compor(kXSalada);
    std::vector<CategoriaComposicao> categorias = c->Categorias();
    ASSERT_EQ(categorias.size(), 1u);
    EXPECT_EQ(categorias[0].GRP_DESCRICAO, QStringLiteral("Adicionais"));
    // With touch groups on, the argument is a touch group code instead of a product group code.
    // The egg is allowed by the restriction but is missing here, so a component must pass both the
    // restriction and the group.
    EXPECT_EQ(codigos(c->Componentes(1)), (std::vector<int>{kBacon, kQueijo})) << "the egg's group is not offered";
    // An operation that does not categorise shows one category named after it, in the
    // restriction's order.
    executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_CATEGORIZARINGREDIENTE = 'N' WHERE COP_CODIGO = 1");
    executar("UPDATE CONFIGPRODUTOCOMPOSICAO SET CPC_PRIORIDADE = 9 WHERE CPC_CODPRODUTO = 1313");
    // Loading the operations again makes the composition see the changed categorising flag and
    // leaves the addition current.
    c->CarregarOperacao({kXSalada});
    categorias = c->Categorias();
    ASSERT_EQ(categorias.size(), 1u);
    EXPECT_EQ(categorias[0].GRP_CODIGO, 0);
    EXPECT_EQ(categorias[0].GRP_DESCRICAO, QStringLiteral("Adicionar"));
    // Category 0 stands for the whole operation. Bacon was moved to priority 9 and now follows the
    // cheese, so lower priorities come first; the list is checked directly because codigos would
    // sort the order away. The egg stays out even without categories.
    const std::vector<ComponenteDisponivel> lista = c->Componentes(0);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].PRO_CODIGO, kQueijo);
    EXPECT_EQ(lista[1].PRO_CODIGO, kBacon);

    auto livre = compor(kNatural);
    categorias = livre->Categorias();
    ASSERT_EQ(categorias.size(), 1u);
    // The category code is taken from what Categorias returned instead of being assumed, as a
    // caller should do when the operation may or may not categorise. Asking for group 2 directly
    // gives an empty list, so hiding the category is not the only filter.
    EXPECT_EQ(codigos(livre->Componentes(categorias[0].GRP_CODIGO)), (std::vector<int>{kBacon, kQueijo}));
    EXPECT_TRUE(livre->Componentes(2).empty());
}

TEST_F(RegrasComposicao, RuleOneListsOnlyOperationsThatRestrictTheProduct)
{
    // The X-Salada has a restriction under both operations, yet switching off COP_TRABOPERACAO
    // removes the second one. The update below has no WHERE clause and turns every operation on
    // again before rule 1 is tried.
    executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_TRABOPERACAO = 'N' WHERE COP_CODIGO = 2");
    EXPECT_EQ(compor(kXSalada)->Operacoes().size(), 1u) << "an operation the store does not work with is not offered";
    executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_TRABOPERACAO = 'S'");
    definirConfig("CFG_REGRARESTRICAOCOMP", "1");
    EXPECT_EQ(compor(kXSalada)->Operacoes().size(), 2u);
    EXPECT_TRUE(compor(kNatural)->Operacoes().empty());
    // With no operation offered there is no current one, so callers must be ready for a null
    // pointer here.
    EXPECT_EQ(compor(kNatural)->OperacaoAtual(), nullptr);
}

TEST_F(RegrasComposicao, PicksAreRefusedByTheirRules)
{
    struct Caso
    {
        const char *nome;
        int operacao;
        std::vector<int> antes;  // picked first, all accepted
        int produto;
        // One field carries two expectations: an empty text means the pick is accepted and no
        // message is expected, any other text means it is refused with exactly that message.
        const char *mensagem;    // empty: accepted
    };
    const std::vector<Caso> casos{
        {"the fourth addition beyond the maximum of three", 0, {kBacon, kQueijo, kOvo}, kBacon,
         "Já foi atingida a quantidade máxima para essa operação (Adicionar)."},
        {"the same addition again within the maximum", 0, {kBacon}, kBacon, ""},
        {"a removal may not be repeated", 1, {kCebola}, kCebola,
         "Produto inválido, não é possivel repetir a retirada do produto."},
        {"another removal", 1, {kCebola}, kTomate, ""},
        {"the main product itself", 0, {}, kXSalada, "Produto inválido, pois é igual ao produto principal."},
        {"no product", 0, {}, 0, "Produto inválido."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        auto c = compor(kXSalada);
        // Selected before the earlier picks, because a component is looked up and added under the
        // current operation.
        c->SelecionarOperacao(k.operacao);
        for (int p : k.antes)
            ASSERT_TRUE(c->AdicionarComponente(componente(*c, p))) << prompter->textos().join('|').toStdString();
        // The main product and product 0 are not among the components offered, so there is nothing
        // to look up. A blank component with just the code filled in reaches the same check in
        // AdicionarComponente.
        ComponenteDisponivel alvo = k.produto == kXSalada || k.produto == 0 ? ComponenteDisponivel{} : componente(*c, k.produto);
        alvo.PRO_CODIGO = k.produto;
        if (*k.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_EQ(c->AdicionarComponente(alvo), !*k.mensagem);
        // A refused pick must leave the list as it was. With bacon, cheese and egg already in, the
        // fourth addition keeps the size at 3; a second bacon after a first one takes it from 1 to
        // 2.
        EXPECT_EQ(c->Itens().size(), k.antes.size() + (*k.mensagem ? 0 : 1));
        prompter->verificarPendentes();
    }
}

TEST_F(RegrasComposicao, ARepeatableRemovalMayBeTakenTwiceAndAFreeAdditionIsRefused)
{
    // Repeating a removal is refused by default, as the table of picks shows; this flag on the
    // restriction row lifts that for the onion.
    executar("UPDATE CONFIGPRODUTOCOMPOSICAO SET CPC_REPETIR = 'S' WHERE CPC_CODPRODUTO = 1316");
    auto c = compor(kXSalada);
    c->SelecionarOperacao(1);
    ASSERT_TRUE(c->AdicionarComponente(componente(*c, kCebola)));
    EXPECT_TRUE(c->AdicionarComponente(componente(*c, kCebola)));
    // The price is changed after the composition exists and still counts, because the component is
    // looked up again for the pick. The refusal leaves the two onions as the only items.
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 0 WHERE PRO_CODIGO = 1313");
    c->SelecionarOperacao(0);
    prompter->esperarMensagem("Produto [1313 - Bacon] com valor inválido. O valor deve ser maior que zero.");
    EXPECT_FALSE(c->AdicionarComponente(componente(*c, kBacon)));
    EXPECT_EQ(c->Itens().size(), 2u);
}

TEST_F(RegrasComposicao, ConfirmationChecks)
{
    struct Caso
    {
        const char *nome;
        // Puts the composition into the state to be confirmed. It may also change the database, in
        // which case it has to load again whatever the composition had already read.
        std::function<void(Composicao &)> preparar;
        bool teclado;
        // Falha tells the caller which part of the composition stopped the confirmation, so a case
        // checks the kind of failure as well as the text.
        Composicao::Falha falha;
        const char *mensagem;
    };
    // An ASSERT_ that fails inside this lambda leaves only the lambda, not the test, so the case
    // goes on and ValidarConfirmacao is still compared.
    auto adicionar = [this](Composicao &c, int op, int produto) {
        c.SelecionarOperacao(op);
        ASSERT_TRUE(c.AdicionarComponente(componente(c, produto)));
    };
    const std::vector<Caso> casos{
        {"a bacon", [&](Composicao &c) { adicionar(c, 0, kBacon); }, false, Composicao::Falha::Nenhuma, ""},
        {"nothing picked", [](Composicao &) {}, false, Composicao::Falha::Componente,
         "É necessário, no mínimo, lançar um produto."},
        {"nothing picked on a given product", [](Composicao &c) { c.ProdutoDado = true; }, false,
         Composicao::Falha::Nenhuma, ""},
        {"nothing picked on the keyboard even on a given product", [](Composicao &c) { c.ProdutoDado = true; }, true,
         Composicao::Falha::Componente, "É necessário, no mínimo, lançar um produto."},
        {"quantity 0",
         [&](Composicao &c) {
             adicionar(c, 0, kBacon);
             c.Qtde = Currency();
         },
         false, Composicao::Falha::Quantidade, "Quantidade inválida."},
        {"quantity 1,5",
         [&](Composicao &c) {
             adicionar(c, 0, kBacon);
             // Fractions are accepted only below one: 1,5 is refused because it could not be split
             // into whole copies, while 0,5 passes on the keyboard in the next case.
             c.Qtde = Currency::fromString("1,5");
         },
         true, Composicao::Falha::Quantidade,
         "Quantidade inválida. A quantidade deve ser inteira se for maior ou igual a um, por exemplo: 1; 2; 3, ..."},
        {"quantity 0,5 on the keyboard",
         [&](Composicao &c) {
             adicionar(c, 0, kBacon);
             c.Qtde = Currency::fromString("0,5");
         },
         true, Composicao::Falha::Nenhuma, ""},
        {"the minimum of an operation",
         [&](Composicao &c) {
             executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_NUMLANCTOMIN = 2 WHERE COP_CODIGO = 1");
             // The minimum belongs to the loaded operation, so it is loaded again after the
             // update. One bacon against a minimum of two is then refused, and the message names
             // the operation.
             c.CarregarOperacao({kXSalada});
             adicionar(c, 0, kBacon);
         },
         false, Composicao::Falha::Minimo, "É necessario selecionar pelo menos (2) itens para a operação (Adicionar)."},
        {"a composed value of zero",
         [&](Composicao &c) {
             executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_CONSIDERARVALOR = 'S' WHERE COP_CODIGO = 2");
             executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 1.5 WHERE PRO_CODIGO = 1311");
             // The main product is set again to take up the price of 1,50. With
             // COP_CONSIDERARVALOR at S the removed tomato, also 1,50, comes off the base: 1,50 -
             // 1,50 = 0, which confirmation refuses.
             ASSERT_TRUE(c.DefinirProdutoPrincipal(QStringLiteral("1311"), 0, false));
             c.CarregarOperacao({kXSalada});
             adicionar(c, 1, kTomate);
         },
         false, Composicao::Falha::Valor, "Valor do produto composto inválido. Ele não pode ser menor ou igual a zero."},
        {"a composed value of zero on a product registered at any value",
         [&](Composicao &c) {
             executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_CONSIDERARVALOR = 'S' WHERE COP_CODIGO = 2");
             executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 1.5 WHERE PRO_CODIGO = 1311");
             // The same sum of zero as in the previous case; this flag on the main product is the
             // only difference, and it makes confirmation accept the value.
             executar("UPDATE CADPRODUTO SET PRO_REGISTRAR = 'S' WHERE PRO_CODIGO = 1311");
             ASSERT_TRUE(c.DefinirProdutoPrincipal(QStringLiteral("1311"), 0, false));
             c.CarregarOperacao({kXSalada});
             adicionar(c, 1, kTomate);
         },
         false, Composicao::Falha::Nenhuma, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // These three updates undo what the preparations of earlier cases wrote, since all cases
        // run on one database. They must come before compor, which reads the values, and a new
        // case that changes another column needs its own reset here.
        executar("UPDATE CADCOMPOSICAOOPERACAO SET COP_NUMLANCTOMIN = 0, COP_CONSIDERARVALOR = IIF(COP_CODIGO = 1, 'S', 'D')");
        executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 18 WHERE PRO_CODIGO = 1311");
        executar("UPDATE CADPRODUTO SET PRO_REGISTRAR = 'N' WHERE PRO_CODIGO = 1311");
        auto c = compor(kXSalada);
        k.preparar(*c);
        if (*k.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        // The expected message is registered after the preparation, so it is ValidarConfirmacao
        // that has to show it. When no message is expected, the result must be Nenhuma.
        EXPECT_EQ(c->ValidarConfirmacao(k.teclado), k.falha);
        prompter->verificarPendentes();
    }
}

TEST_F(RegrasComposicao, TheKeyboardChecksTypedComponentsAgainstTheOperation)
{
    auto c = compor(kXSalada);
    c->SelecionarOperacao(0);
    prompter->esperarMensagem("Produto inválido, não pertence ao tipo de operação selecionado.");
    // The onion is a component of this product, but only under the removal. With the addition
    // selected it is refused, so the keyboard checks the typed code against the current operation
    // and not against the product as a whole.
    EXPECT_FALSE(c->AdicionarComponenteTeclado(QStringLiteral("1316"), 0, {}));
    EXPECT_TRUE(c->AdicionarComponenteTeclado(QStringLiteral("1313"), 2, QStringLiteral("S")));
    ASSERT_EQ(c->Itens().size(), 1u);
    EXPECT_EQ(c->Itens()[0].QTDELANCTO, 2) << "the last search's per-pick quantity";
    // Two units of bacon at 4,00 on a base of 18,00 give 26,00: the per-pick quantity multiplies
    // the price inside the composed unit value.
    EXPECT_EQ(c->Valor().Unitario, Currency::fromString("26.00"));
    // The entry number beyond the last plus one is lowered to it.
    c->DefinirEntrada(9);
    ASSERT_TRUE(c->AdicionarComponenteTeclado(QStringLiteral("1314"), 0, {}));
    EXPECT_EQ(c->Itens().back().COM_NULA, 2);

    auto livre = compor(kNatural);
    prompter->esperarMensagem("Produto não cadastrado ou esse produto não está configurado para Composição de Produto.");
    // The unrestricted product does not accept just any code: product 1 exists in the store but is
    // not set up for composition, and gets the same message as an unknown product.
    EXPECT_FALSE(livre->AdicionarComponenteTeclado(QStringLiteral("1"), 0, {}));
    prompter->esperarMensagem("Produto inválido, pois é igual ao produto principal.");
    EXPECT_FALSE(livre->AdicionarComponenteTeclado(QStringLiteral("1312"), 0, {}));
}

TEST_F(RegrasComposicao, AutomaticCompositionFollowsThePrincipalChain)
{
    // The two added products are not automatic themselves. Product 1319 points to 1312 and 1320
    // points to 1319, so 1320 reaches the automatic product only after two steps.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
             "PRO_COMPAUTOMATICAMENTE, PRO_CODIGOPRINCIPAL) VALUES (1, 1319, 'Natural integral', 'UN', 131, 'S', 'N', 1312)");
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
             "PRO_COMPAUTOMATICAMENTE, PRO_CODIGOPRINCIPAL) VALUES (1, 1320, 'Natural integral grande', 'UN', 131, 'S', 'N', 1319)");
    // Each row gives the product asked about, whether it composes automatically and which product
    // is composed. A product outside such a chain, or one that does not exist, gives false and 0,
    // so 0 has to be read as no product.
    const std::vector<std::tuple<int, bool, int>> casos{
        {kNatural, true, kNatural}, {1319, true, kNatural}, {1320, true, kNatural}, {kXSalada, false, 0}, {999, false, 0}};
    for (const auto &[produto, compoe, composto] : casos) {
        SCOPED_TRACE(produto);
        EXPECT_EQ(TMDComposicao::VerificarProdutoComposicaoAuto(produto), compoe);
        EXPECT_EQ(TMDComposicao::ObterProdutoComposicaoAuto(produto), composto);
    }
}

TEST_F(RegrasComposicao, TheScreenDoesNotOpenWithoutComponents)
{
    EXPECT_TRUE(Composicao::ExisteProdutoComposicao(1));
    // Both sources of components are emptied: the restriction rows, and the flag that lets a
    // product take part without one.
    executar("DELETE FROM CONFIGPRODUTOCOMPOSICAO");
    executar("UPDATE RCADPRODUTO SET PRO_COMPOSICAO = 'N'");
    prompter->esperarMensagem("Não há produto cadastrado ou não configurado para composição.");
    EXPECT_FALSE(Composicao::ExisteProdutoComposicao(1));
}

} // namespace

namespace {

TEST_F(RegrasComposicao, AComponentTypedOnTheTouchPadIsComparedWithTheMainProduct)
{
    // Set before the composition is built, so that the main product is known by its bar code too.
    // The third case would otherwise get past the comparison with the main product.
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '7890000013110' WHERE PRO_CODIGO = 1311");
    auto c = compor(kXSalada);
    // All four codes go to the same composition. Since the first three are refused, the single
    // item checked at the end also shows that a refusal adds nothing.
    const std::vector<std::pair<const char *, const char *>> casos{
        {"", "Informe o código do Produto."},
        {"1311", "Produto inválido, pois é igual ao produto principal."},
        {"7890000013110", "Produto inválido, pois é igual ao produto principal."},
        {"1313", ""}};
    for (const auto &[codigo, mensagem] : casos) {
        SCOPED_TRACE(codigo);
        if (*mensagem)
            prompter->esperarMensagem(QString::fromUtf8(mensagem));
        EXPECT_EQ(c->AdicionarComponenteCodigo(QString::fromLatin1(codigo)), !*mensagem);
        prompter->verificarPendentes();
    }
    ASSERT_EQ(c->Itens().size(), 1u);
    EXPECT_EQ(c->Itens()[0].PRO_CODIGO, kBacon);
    EXPECT_EQ(c->Itens()[0].Tipo, QStringLiteral("A"));
}

} // namespace

// With a group of additionals set, a counter sale of additionals only is not finished; a sale with
// another product is.
TEST_F(RegrasComposicao, ASaleOfAdditionalsOnlyIsNotFinished)
{
    definirConfig(QStringLiteral("GRT_CODIGOADICIONAL"), QStringLiteral("132"));
    const auto lancar = [this](int produto) {
        Currency q(1);
        // CarregarProduto has to succeed first because LanctoItem takes the product code it left
        // in bal->iPRO_CODIGO; && keeps the second call from running with the code of an earlier
        // product.
        return bal->CarregarProduto(QString::number(produto), QStringLiteral("D"), q) && bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q);
    };
    ASSERT_TRUE(lancar(kBacon));
    ASSERT_TRUE(lancar(kQueijo));
    prompter->esperarMensagem(QStringLiteral("Finalização não permitida, pois todos os produtos lançados são adicionais."));
    EXPECT_FALSE(MDVenda->VeriExisProdNaoAdic());
    prompter->verificarPendentes();
    // A single item outside the group is enough: the two additionals remain in the sale and the
    // check now passes without a message.
    ASSERT_TRUE(lancar(2)); // the coffee, sold by itself
    EXPECT_TRUE(MDVenda->VeriExisProdNaoAdic());
    definirConfig(QStringLiteral("GRT_CODIGOADICIONAL"), QStringLiteral("0"));
    EXPECT_TRUE(MDVenda->VeriExisProdNaoAdic());
}

namespace {

// On a terminal that issues the electronic invoice, a part that adds its price and the composed
// product itself must carry a tax registration the document allows (the demo's have none); a
// removal adds no price and passes.
TEST_F(RegrasComposicao, TheElectronicInvoiceChecksPricedPartsAndTheComposedProduct)
{
    auto c = compor(kXSalada);
    // The flags go on only after compor, so the main product is set without the invoice rules and
    // the picks and the confirmation below are what meets them.
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    c->SelecionarOperacao(1);
    ASSERT_TRUE(c->AdicionarComponente(componente(*c, kCebola))) << prompter->textos().join('|').toStdString();
    c->SelecionarOperacao(0);
    prompter->esperarMensagemContendo(QStringLiteral("do Produto [1313]"));
    EXPECT_FALSE(c->AdicionarComponente(componente(*c, kBacon)));
    EXPECT_EQ(c->Itens().size(), 1u);
    prompter->esperarMensagemContendo(QStringLiteral("do Produto [1311]"));
    // The onion alone is a valid composition, as the last check shows, so the refusal comes from
    // the composed product's own registration and is reported as Outra.
    EXPECT_EQ(c->ValidarConfirmacao(false), Composicao::Falha::Outra);
    prompter->verificarPendentes();
    // Switching off this one flag ends the check while the other is still on: issuing the invoice
    // needs gb_NFCSAT.
    md->gb_NFCSAT = false;
    EXPECT_EQ(c->ValidarConfirmacao(false), Composicao::Falha::Nenhuma);
}

// A delivery order that charges the additional rate raises each part's price by it, rounded to
// cents, whether the part is picked from the list or typed; without the rate the price stays.
TEST_F(RegrasComposicao, ADeliveryWithTheAdditionalRateRaisesEachPartsPrice)
{
    struct Caso
    {
        const char *nome;
        const char *taxa;
        bool teclado;
        int produto;
        const char *preco;
    };
    for (const Caso &k : {Caso{"no rate, picked", "0", false, 1313, "4.00"},
                          Caso{"12,5 %, picked", "12.5", false, 1313, "4.50"},
                          Caso{"12,5 %, typed", "12.5", true, 1313, "4.50"},
                          Caso{"12,5 % of 3,00 rounds to cents", "12.5", true, 1314, "3.38"}}) {
        SCOPED_TRACE(k.nome);
        Composicao c(2, false);
        ASSERT_TRUE(c.DefinirProdutoPrincipal(QString::number(kXSalada), 0, false)) << prompter->textos().join('|').toStdString();
        c.CarregarOperacao({kXSalada});
        // Set before the part is added, because the price compared below is the one kept with the
        // item. Bacon gives 4,00 x 1,125 = 4,50; product 1314 gives 3,00 x 1,125 = 3,375, which is
        // stored as 3,38.
        c.TaxaAdicionalDelivery = Currency::fromString(QString::fromLatin1(k.taxa));
        c.SelecionarOperacao(0);
        if (k.teclado)
            ASSERT_TRUE(c.AdicionarComponenteTeclado(QString::number(k.produto), 0, {})) << prompter->textos().join('|').toStdString();
        else
            ASSERT_TRUE(c.AdicionarComponente(componente(c, k.produto))) << prompter->textos().join('|').toStdString();
        ASSERT_EQ(c.Itens().size(), 1u);
        EXPECT_EQ(c.Itens()[0].PNI_VALOR, Currency::fromString(QString::fromLatin1(k.preco)));
    }
}

} // namespace

namespace {

// On a terminal that issues the electronic invoice, the entries that check a product's tax
// registration (the demo's products have none that the document allows) and those that do not,
// which then stop at the missing tax code that such a sale needs. Elsewhere every entry passes.
TEST_F(RegrasComposicao, EachEntryChecksTheInvoiceWhereItsScreenDoes)
{
    struct Caso
    {
        const char *nome;
        std::function<bool(Composicao &)> entrar;
        // The text shows how far an entry got. The C.S.T message comes from the check of the tax
        // registration; the one about the ICMS rate comes from an entry that skipped that check
        // and stopped later. The touch entry skips it even for a part that adds its price, where
        // the keyboard does not.
        const char *recusa; // what an invoice terminal tells
    };
    const std::vector<Caso> casos{
        {"keyboard main product", [](Composicao &c) { return c.DefinirProdutoPrincipalTeclado(QStringLiteral("1311")); },
         "C.S.T do Produto [1311] inválido."},
        {"keyboard part that adds its price",
         [](Composicao &c) {
             c.SelecionarOperacao(0);
             return c.AdicionarComponenteTeclado(QStringLiteral("1313"), 0, {});
         },
         "C.S.T do Produto [1313] inválido."},
        {"keyboard part removed",
         [](Composicao &c) {
             c.SelecionarOperacao(1);
             return c.AdicionarComponenteTeclado(QStringLiteral("1316"), 0, {});
         },
         "Alíquota de ICMS do produto [1316] não está cadastrada."},
        {"touch part typed by code that adds its price",
         [](Composicao &c) {
             c.SelecionarOperacao(0);
             return c.AdicionarComponenteCodigo(QStringLiteral("1313"));
         },
         "Alíquota de ICMS do produto [1313] não está cadastrada."},
        {"touch part typed by code removed",
         [](Composicao &c) {
             c.SelecionarOperacao(1);
             return c.AdicionarComponenteCodigo(QStringLiteral("1316"));
         },
         "Alíquota de ICMS do produto [1316] não está cadastrada."},
    };
    for (const Caso &k : casos) {
        // Each entry runs twice with nothing but the flags different, so a refusal in the first
        // run is due to the invoice terminal and not to the code typed.
        for (const bool nfce : {true, false}) {
            SCOPED_TRACE(std::string(k.nome) + (nfce ? " on an invoice terminal" : " elsewhere"));
            auto c = compor(kXSalada);
            // Assigned after compor, so that only the entry under test runs under the invoice
            // rules, and cleared at the end of the round so that the next compor starts without
            // them.
            md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = nfce;
            if (nfce)
                prompter->esperarMensagem(QString::fromUtf8(k.recusa));
            EXPECT_EQ(k.entrar(*c), !nfce) << prompter->textos().join('|').toStdString();
            prompter->verificarPendentes();
            md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
        }
    }
}

// The touch confirmation applies the sale-hour restriction to the chosen level product and to
// each product above it; the keyboard confirmation does not apply it again.
TEST_F(RegrasComposicao, TheTouchConfirmationChecksTheHoursOfEveryLevel)
{
    // A chain of three levels, each row naming the product above it: 1323 hangs under 1322 and
    // 1322 under 1320. The first has no parent, which is bound as a null in the insert below.
    const char *produtos[][3] = {{"1320", "Pizza", ""}, {"1322", "Pizza grande", "1320"}, {"1323", "Pizza grande borda", "1322"}};
    for (const auto &p : produtos) {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                 "PRO_CODIGOPRINCIPAL) VALUES (1, :P, :D, 'UN', 131, 'S', :PR)",
                 {{"P", QString::fromLatin1(p[0]).toInt()}, {"D", QString::fromUtf8(p[1])},
                  {"PR", *p[2] ? SqlValue(QString::fromLatin1(p[2]).toInt()) : SqlValue()}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE) VALUES (1, :P, 'T', 18, :P)",
                 {{"P", QString::fromLatin1(p[0]).toInt()}});
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, :P, 1, 40, 'S')",
                 {{"P", QString::fromLatin1(p[0]).toInt()}});
        executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
                 "PRH_RESTRICAOHORAFINAL) VALUES (1, :P, 1, '14:00', '18:00')",
                 {{"P", QString::fromLatin1(p[0]).toInt()}});
    }
    executar("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_QTDELANCTO) "
             "VALUES (1, 1, 1313, 1320, 1)");
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_BALTRABRESTHORAPROD"), QStringLiteral("S"));
    // Fixes the sale's opening hour at 10:30, so the result does not depend on the clock. That is
    // outside the 14:00 to 18:00 period given to each product, which is what makes the question
    // appear.
    md->gb_GerouHoraAberVend = true;
    md->gt_HoraAberVend = QDateTime(QDate(2026, 6, 10), QTime(10, 30));
    for (const int restrito : {1323, 1322, 1320}) {
        SCOPED_TRACE(restrito);
        // Restricts one product at a time, while the composition is always made of 1323. When 1320
        // is the restricted one, the check has to climb two levels to find it.
        executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = IIF(PRO_CODIGO = :P, 'S', 'N') WHERE PRO_CODIGO IN (1320, 1322, 1323)",
                 {{"P", restrito}});
        auto c = compor(1323);
        c->SelecionarOperacao(0);
        ASSERT_TRUE(c->AdicionarComponente(componente(*c, kBacon))) << prompter->textos().join('|').toStdString();
        // The question names the restricted product, not the one being sold, so a check that
        // looked only at 1323 would fail for the other two. Answering no makes the touch
        // confirmation return Outra.
        prompter->responder(false, QStringLiteral("Este produto(%1) está restrito para este horário. Gostaria de vender mesmo assim?")
                                       .arg(restrito));
        EXPECT_EQ(c->ValidarConfirmacao(false), Composicao::Falha::Outra);
        // The same composition is confirmed again for the keyboard with no answer prepared, and
        // passes because the question is not asked.
        EXPECT_EQ(c->ValidarConfirmacao(true), Composicao::Falha::Nenhuma);
        prompter->verificarPendentes();
    }
}

// The additional rate of a delivery order raises the main product's price as it raises each
// part's: the composed value starts from the raised base (18,00 + 12,5 % = 20,25).
TEST_F(RegrasComposicao, ADeliveryWithTheAdditionalRateRaisesTheMainProductsPrice)
{
    struct Caso
    {
        const char *taxa;
        const char *base;
        const char *unitario; // with bacon at 4,00 (raised alike)
    };
    // Base and part are raised separately and then added: 18,00 x 1,125 = 20,25 and 4,00 x 1,125 =
    // 4,50, together 24,75.
    for (const Caso &k : {Caso{"0", "18.00", "22.00"}, Caso{"12.5", "20.25", "24.75"}}) {
        SCOPED_TRACE(k.taxa);
        Composicao c(2, false);
        // The order matters: DefinirProdutoPrincipal sets the base that is checked right after it,
        // so the rate must already be known.
        c.TaxaAdicionalDelivery = Currency::fromString(QString::fromLatin1(k.taxa)); // as the screens set it, first
        ASSERT_TRUE(c.DefinirProdutoPrincipal(QString::number(kXSalada), 0, false)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(c.Base(), Currency::fromString(QString::fromLatin1(k.base)));
        c.CarregarOperacao({kXSalada});
        c.SelecionarOperacao(0);
        ASSERT_TRUE(c.AdicionarComponente(componente(c, kBacon))) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(c.Valor().Unitario, Currency::fromString(QString::fromLatin1(k.unitario)));
    }
}

// On a terminal that issues the electronic invoice a composition starts only when the terminal's
// date agrees with the cash date; elsewhere the dates are not looked at.
TEST_F(RegrasComposicao, TheStartOnAnInvoiceTerminalChecksTheTerminalsDateAgainstTheCash)
{
    // The cash date is shared state in md, so it is kept here and put back at the end together
    // with the flags. The checks in between are EXPECT_, which do not leave the test when they
    // fail, so the restoring lines are still reached.
    const QDate caixa = md->dCAI_DATA;
    md->dCAI_DATA = QDate::currentDate().addDays(-3);
    EXPECT_TRUE(Composicao::ValidarInicio(md->dCAI_DATA)) << "no invoice terminal";
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = true;
    prompter->esperarMensagemContendo(QStringLiteral("está diferente da Data do Caixa"));
    EXPECT_FALSE(Composicao::ValidarInicio(md->dCAI_DATA));
    prompter->verificarPendentes();
    md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
    md->dCAI_DATA = caixa;
}

} // namespace
