// Card joining on a real store database: the joined cards' items moved after the main card's
// with their composition links, cancellation records and observations, the joined sales left at
// zero under the main card, the values each card adds, the refusals when a card is added, a card
// that cannot be held, and a join that fails half-way rolled back whole.
#include "CartaoTeste.h"

#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "sale/card/ConsultaCartao.h"
#include "sale/card/JuncaoCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/finalize/EntradaFinalizaVenda.h"
#include "sale/model/TMD.h"

namespace {

class JuncaoCartaoTeste : public CartaoTeste
{
protected:
    // The card's open sale number.
    int venda(qint64 numero)
    {
        return int(ler("SELECT FIRST 1 VC.VEN_CONTROLE FROM VENDACARTAO VC JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                       "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.CAR_CODIGO = :C "
                       "AND V.VEN_SITUACAO = 'A'",
                       {{"C", numero}})
                       .asInteger());
    }
    // The products of the sale's items in item order, "produto@numero".
    QString itens(int ven)
    {
        return ler("SELECT LIST(X, ' ') FROM (SELECT PRO_CODIGO || '@' || VIT_NUMLANCTO AS X FROM VENDAITEM WHERE VEN_CONTROLE = :V "
                   "ORDER BY VIT_NUMLANCTO)",
                   {{"V", ven}})
            .asString();
    }
    // A second item on an open card, stored.
    void maisUmItem(qint64 numero, const char *produto)
    {
        ASSERT_TRUE(lancar(*cartao, numero, QString::fromLatin1(produto)));
        cartao->SairCartao();
        cartao->InicializarVenda(QString());
    }
};

TEST_F(JuncaoCartaoTeste, TheJoinedCardsItemsFollowTheMainCardsWithTheirLinksRecordsAndTotals)
{
    const int m = abrirCartao(10);
    const int a = abrirCartao(20);
    ASSERT_NO_FATAL_FAILURE(maisUmItem(20, "1"));
    const int b = abrirCartao(30);
    // A's second item belongs to its first (a composition), is cancelled and carries an observation.
    const QDate hoje = md->dCAI_DATA;
    executar("UPDATE VENDAITEM SET VIT_NUMLANCTOPRINCIPAL = 1 WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", a}});
    executar("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_USUOPERADOR) VALUES (1, :D, :V, 2, 'ANA')",
             {{"D", hoje}, {"V", a}});
    executar("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
             "VALUES (1, :D, :V, 2, 5, 'SEM GELO')",
             {{"D", hoje}, {"V", a}});
    // A's second item went to production and came from the cash server.
    executar("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, VIT_NUMLANCTO, "
             "TRP_CTRLVENDA2) VALUES (1, 1, 901, 1, :D, :V, 77, 2, 20)",
             {{"D", hoje}, {"V", a}});
    executar("INSERT INTO MAPEAMENTOVENDAITEM (LOJ_CODIGO, MPV_CONTROLE, MPI_ITEM, CAI_DATAcaixa, VEN_CONTROLEcaixa, VIT_NUMLANCTOcaixa) "
             "VALUES (1, 901, 1, :D, :V, 2)",
             {{"D", hoje}, {"V", a}});
    const Currency brutoM = ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", m}}).asCurrency();
    const Currency brutoA = ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", a}}).asCurrency();
    const Currency brutoB = ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", b}}).asCurrency();
    ASSERT_GT(brutoA, Currency());

    std::vector<qint64> conjuntos{1};
    ASSERT_TRUE(ConsultaCartao::CartoesConjuntos(hoje, m, conjuntos));
    EXPECT_TRUE(conjuntos.empty()) << "none joined yet";
    ASSERT_TRUE(carregar(*cartao, 10));
    const int controleM = cartao->iVCA_CONTROLE;
    JuncaoCartao j(*cartao, QStringLiteral("10"), QStringLiteral("D"));
    EXPECT_TRUE(j.Adicionar(QStringLiteral("30")));
    EXPECT_TRUE(j.Adicionar(QStringLiteral("20")));
    ASSERT_EQ(j.Cartoes().size(), 2u);
    EXPECT_EQ(j.Cartoes()[0].CAR_CODIGO, 20) << "listed in card order";
    EXPECT_EQ(j.Cartoes()[0].TotBruto, brutoA);
    prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
    QStringList cupom;
    ASSERT_TRUE(j.Juntar(cupom)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(prompter->semRespostasPendentes());

    // M: its item, then A's two, then B's, numbered on; A's composition link moved with it.
    EXPECT_EQ(itens(m), QStringLiteral("2@1 2@2 1@3 2@4"));
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3", {{"V", m}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT COALESCE(VIT_NUMLANCTOPRINCIPAL, 0) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", m}})
                  .asInteger(),
              0);
    EXPECT_EQ(ler("SELECT CCI_USUOPERADOR FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3", {{"V", m}}).asString(),
              QStringLiteral("ANA"));
    EXPECT_EQ(ler("SELECT OBS_DESCRICAO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3", {{"V", m}}).asString(),
              QStringLiteral("SEM GELO"));
    EXPECT_EQ(ler("SELECT LIST(VEN_CONTROLEORIGEM || '@' || VIT_NUMLANCTO, ' ') FROM (SELECT * FROM VENDAITEMJUNCAO WHERE VEN_CONTROLE = :V "
                  "ORDER BY VIT_NUMLANCTO)",
                  {{"V", m}})
                  .asString(),
              QStringLiteral("%1@2 %1@3 %2@4").arg(a).arg(b));
    // Its production row and cash-server mapping point at the item's new place on M.
    EXPECT_EQ(ler("SELECT VEN_CONTROLE || '/' || VIT_NUMLANCTO || '/' || TRP_CTRLVENDA || '/' || TRP_CTRLVENDA2 FROM TRP WHERE TRP_SEQ = 901")
                  .asString(),
              QStringLiteral("%1/3/%2/10").arg(m).arg(controleM));
    EXPECT_EQ(ler("SELECT VEN_CONTROLEcaixa || '/' || VIT_NUMLANCTOcaixa FROM MAPEAMENTOVENDAITEM WHERE MPV_CONTROLE = 901").asString(),
              QStringLiteral("%1/3").arg(m));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE IN (:A, :B)", {{"A", a}, {"B", b}}).asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :A", {{"A", a}}).asInteger(), 0);
    // The joined sales: open, at zero, under M's control number.
    for (int v : {a, b}) {
        EXPECT_EQ(situacao(v), QStringLiteral("A"));
        EXPECT_EQ(ler("SELECT VEN_VLRBRUTO + VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v}}).asCurrency(), Currency());
        EXPECT_EQ(ler("SELECT VCA_CARPRINCIPAL || '/' || VCA_CONTROLE_PRINCIPAL FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", v}})
                      .asString(),
                  QStringLiteral("N/%1").arg(controleM));
    }
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", m}}).asCurrency(), brutoM + brutoA + brutoB);
    // The joined cards of the main card's sale, by number.
    ASSERT_TRUE(ConsultaCartao::CartoesConjuntos(hoje, m, conjuntos));
    EXPECT_EQ(conjuntos, (std::vector<qint64>{20, 30}));
    // The module carries on with the merged sale: the next item follows the moved ones.
    EXPECT_EQ(cartao->iVIT_NUMLANCTO, 5);
    EXPECT_EQ(cartao->vTotBruto, brutoM + brutoA + brutoB);
    EXPECT_TRUE(cupom.join('\n').contains(QStringLiteral("Transf. do cartão 20")));
    // A joined card is refused for another join, and leads to its main card.
    cartao->SairCartao();
    cartao->InicializarVenda(QStringLiteral("D"));
    prompter->esperarMensagem(QStringLiteral("Operação não permitida. Cartão 20 já envolvido em outra junção."));
    EXPECT_FALSE(cartao->ValidarCartao(QStringLiteral("20"), true, false));
}

TEST_F(JuncaoCartaoTeste, ACardIsRefusedWhenItIsTheMainCardNotOpenOrAlreadyListed)
{
    (void)abrirCartao(10);
    (void)abrirCartao(20);
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 40, 'N')");
    ASSERT_TRUE(carregar(*cartao, 10));
    JuncaoCartao j(*cartao, QStringLiteral("10"), QStringLiteral("D"));
    struct Caso
    {
        const char *digitado;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"", "Informe o cartão para adicionar na lista."},
        {"10", "Cartão inválido, pois é igual ao cartão principal."},
        {"40", "Cartão não está aberto."},
        {"99", "Cartão não está aberto."},
        {"0", "Número de cartão 0 inválido."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(j.Adicionar(QString::fromLatin1(c.digitado)));
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    EXPECT_TRUE(j.Cartoes().empty());
    EXPECT_EQ(cartao->rCAR_CODIGO, 10) << "the main card stays the module's card";
    // Typed twice: offered for removal.
    EXPECT_TRUE(j.Adicionar(QStringLiteral("20")));
    prompter->responder(false, QStringLiteral("Cartão já foi incluído na lista. Deseja excluí-lo?"));
    EXPECT_FALSE(j.Adicionar(QStringLiteral("20")));
    EXPECT_EQ(j.Cartoes().size(), 1u);
    prompter->responder(true, QStringLiteral("Cartão já foi incluído na lista. Deseja excluí-lo?"));
    EXPECT_FALSE(j.Adicionar(QStringLiteral("20")));
    EXPECT_TRUE(j.Cartoes().empty());
    // Nothing to join.
    prompter->esperarMensagem(QStringLiteral("A lista de cartão da junção está vazia."));
    QStringList cupom;
    EXPECT_FALSE(j.Juntar(cupom));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(JuncaoCartaoTeste, EachCardAddsItsServiceChargeEntranceAndTheMinimumConsumptionLeft)
{
    (void)abrirCartao(10);
    const int a = abrirCartao(20);
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 30 WHERE VEN_CONTROLE = :V", {{"V", a}});
    ASSERT_TRUE(carregar(*cartao, 10));
    cartao->bCFG_CARTXSERV = true;
    cartao->bCFG_CARTXSERVPERG = false;
    cartao->sCFG_CARPORTARIA = QStringLiteral("S");
    cartao->vCFG_CARVLRCONSUMA = Currency(50);
    cartao->sCFG_CARCONSUMAPERG = QStringLiteral("N");
    portaria = 2;
    valorPortaria = Currency(15);
    JuncaoCartao j(*cartao, QStringLiteral("10"), QStringLiteral("D"));
    ASSERT_TRUE(j.Adicionar(QStringLiteral("20")));
    const JuncaoCartao::Linha &l = j.Cartoes().front();
    EXPECT_EQ(perguntasPortaria, 1);
    EXPECT_EQ(l.VCA_VLRTXSERV, Currency(3)) << "10 % of the gross";
    EXPECT_EQ(l.POR_CODIGO, 2);
    EXPECT_EQ(l.VCA_VLRPORTARIA, Currency(15));
    EXPECT_EQ(l.VCA_VLRCONSUMACAO, Currency(50));
    EXPECT_EQ(l.ConsumacaoReal, Currency(17)) << "50 - 30 - 3";
    EXPECT_EQ(l.Subtotal(), Currency(17 + 15 + 30 + 3));
    // The rule alone: nothing left when the consumption covers the minimum.
    EXPECT_EQ(JuncaoCartao::ConsumacaoReal(Currency(50), Currency(60), Currency(6), Currency()), Currency());
    EXPECT_EQ(JuncaoCartao::ConsumacaoReal(Currency(50), Currency(30), Currency(3), Currency(2)), Currency(19));
    // Stored on the joined card's row at the join.
    prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
    QStringList cupom;
    ASSERT_TRUE(j.Juntar(cupom));
    EXPECT_EQ(ler("SELECT VCA_VLRTXSERV FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", a}}).asCurrency(), Currency(3));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", a}}).asCurrency(), Currency(15));
    EXPECT_EQ(ler("SELECT VCA_CONSUMACAOREAL FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", a}}).asCurrency(), Currency(17));
    EXPECT_EQ(ler("SELECT POR_CODIGO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", a}}).asInteger(), 2);
}

TEST_F(JuncaoCartaoTeste, ACardHeldElsewhereAtTheJoinLeavesEveryCardsSaleUntouched)
{
    const int m = abrirCartao(10);
    const int a = abrirCartao(20);
    const int b = abrirCartao(30);
    ASSERT_TRUE(carregar(*cartao, 10));
    JuncaoCartao j(*cartao, QStringLiteral("10"), QStringLiteral("D"));
    ASSERT_TRUE(j.Adicionar(QStringLiteral("20")));
    ASSERT_TRUE(j.Adicionar(QStringLiteral("30")));
    // Another terminal holds card 30 meanwhile.
    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    outro->execute(*tr, QStringLiteral("UPDATE CADCARTAO SET CAR_CODIGO = CAR_CODIGO WHERE LOJ_CODIGO = 1 AND CAR_CODIGO = 30"));
    prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
    prompter->esperarMensagemContendo(QStringLiteral("egistro"));
    QStringList cupom;
    EXPECT_FALSE(j.Juntar(cupom));
    EXPECT_TRUE(j.CartaoLiberado());
    tr->rollback();
    EXPECT_EQ(itens(m), QStringLiteral("2@1"));
    EXPECT_EQ(itens(a), QStringLiteral("2@1"));
    EXPECT_EQ(itens(b), QStringLiteral("2@1"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE VCA_CARPRINCIPAL = 'N'").asInteger(), 0);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "every card was let go";
}

TEST_F(JuncaoCartaoTeste, AStatementFailingHalfWayRollsTheWholeJoinBack)
{
    const int m = abrirCartao(10);
    const int a = abrirCartao(20);
    const int b = abrirCartao(30);
    // A stray log row where card 30's item would land on the main card: its log insert fails.
    executar("INSERT INTO VENDAITEMJUNCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VEN_CONTROLEORIGEM) VALUES (1, :D, :V, 3, 0)",
             {{"D", md->dCAI_DATA}, {"V", m}});
    ASSERT_TRUE(carregar(*cartao, 10));
    JuncaoCartao j(*cartao, QStringLiteral("10"), QStringLiteral("D"));
    ASSERT_TRUE(j.Adicionar(QStringLiteral("20")));
    ASSERT_TRUE(j.Adicionar(QStringLiteral("30")));
    prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
    prompter->permitirMensagem(QStringLiteral("Ocorreu erro durante a confirmação dos dados.\rPortanto, eles serão perdidos. Lance-os novamente."));
    QStringList cupom;
    EXPECT_FALSE(j.Juntar(cupom));
    EXPECT_FALSE(j.CartaoLiberado());
    EXPECT_TRUE(prompter->contem(QStringLiteral("Ocorreu erro durante a confirmação dos dados.")));
    EXPECT_EQ(itens(m), QStringLiteral("2@1"));
    EXPECT_EQ(itens(a), QStringLiteral("2@1")) << "card 20's move went back with the rest";
    EXPECT_EQ(itens(b), QStringLiteral("2@1"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE VCA_CARPRINCIPAL = 'N'").asInteger(), 0);
    EXPECT_EQ(cartao->iVIT_NUMLANCTO, 2) << "the main card loaded again as it stood";
    EXPECT_TRUE(cartao->bVendaAberta);
}

// One card's sale stays under one head-office sale type: the joined items take the type the main
// card's own items carry (its sale sector's, when the store works with sectors), whatever type
// they were launched under on their own card or sector chosen since.
TEST_F(JuncaoCartaoTeste, TheJoinedItemsTakeTheMainCardsSaleTypeSoTheSaleNeverSplits)
{
    struct Caso
    {
        int tipoPrincipal;  // what the main card's item was stored under
        int setorEscolhido; // the sector chosen on the main card before the join (0: none)
        int esperado;
    };
    const int cartaoSite = int(md->ObterTipoVendaSite(4, 0));
    const Caso casos[] = {{63, 0, 63}, {cartaoSite, 0, cartaoSite}, {63, 64, 63}};
    qint64 numero = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipoPrincipal * 100 + c.setorEscolhido);
        const qint64 principal = numero++, outro = numero++;
        const int m = abrirCartao(principal);
        const int a = abrirCartao(outro);
        executar("UPDATE VENDAITEM SET VIT_TIPOVENDASITE = :T WHERE VEN_CONTROLE = :V", {{"T", c.tipoPrincipal}, {"V", m}});
        executar("UPDATE VENDAITEM SET VIT_TIPOVENDASITE = 3 WHERE VEN_CONTROLE = :V", {{"V", a}});
        ASSERT_TRUE(carregar(*cartao, principal));
        cartao->iPDV_TIPOVENDASITE = c.setorEscolhido;
        JuncaoCartao j(*cartao, QString::number(principal), QStringLiteral("D"));
        ASSERT_TRUE(j.Adicionar(QString::number(outro)));
        prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
        QStringList cupom;
        ASSERT_TRUE(j.Juntar(cupom)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(ler("SELECT LIST(DISTINCT VIT_TIPOVENDASITE) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO > 1", {{"V", m}})
                      .asString(),
                  QString::number(c.esperado));
        cartao->SairCartao();
        cartao->InicializarVenda(QStringLiteral("D"));
    }
}

// A joined card whose items are deleted from the main card is charged for what is left of them:
// its service charge worked out again on its remaining items, its consumption complement grown to
// match; every item gone, it owes its whole minimum consumption and no service charge. The closing
// then charges the main card with those values, not with the ones fixed at the join.
TEST_F(JuncaoCartaoTeste, DeletingAJoinedCardsItemsChargesItForWhatIsLeftAtTheClosing)
{
    struct Caso
    {
        const char *nome;
        bool todos;                 // every item deleted, else the joined card's 12.00 item
        const char *taxa, *real;    // the joined card's row afterwards
        const char *acrescimo, *consumacao; // handed to the payment: main card's own and the joined card's
    };
    const Caso casos[] = {
        // Joined card: 18.00 + 12.00, charge 3.00, complement 17.00 at the join; 18.00 left.
        {"one of its items", false, "1.80", "30.20", "2.40", "73.60"},
        // Main card: 6.00, its 0.60 and 43.40 of its own at the closing; nothing left of either.
        {"every item", true, "0", "50", "0", "100"},
    };
    // As the card module wires it, for this test only.
    struct Ligado
    {
        Ligado() { ExclusaoItem::Ganchos::instancia().AtualizarValoresExcItem = &TmdCartao::AtualizarValoresExcItem; }
        ~Ligado() { ExclusaoItem::Ganchos::instancia().AtualizarValoresExcItem = {}; }
    } ligado;
    definirConfig(QStringLiteral("CFG_CARTXSERV"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARVLRCONSUMA"), QStringLiteral("50"));
    qint64 numero = 200;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        cartao->CarregarConfiguracoesTela();
        cartao->bCFG_CARTXSERV = true;
        const qint64 principal = ++numero, juntado = ++numero;
        const int m = abrirCartao(principal);
        ASSERT_TRUE(lancar(*cartao, juntado, QStringLiteral("2"), QStringLiteral("3")));
        ASSERT_TRUE(lancar(*cartao, juntado, QStringLiteral("2"), QStringLiteral("2")));
        const int a = cartao->iVEN_CONTROLE;
        cartao->SairCartao();
        cartao->InicializarVenda(QString());
        ASSERT_TRUE(carregar(*cartao, principal));
        {
            JuncaoCartao j(*cartao, QString::number(principal), QStringLiteral("D"));
            ASSERT_TRUE(j.Adicionar(QString::number(juntado)));
            prompter->responder(true, QStringLiteral("Confirma a Junção de Cartão?"));
            QStringList cupom;
            ASSERT_TRUE(j.Juntar(cupom)) << prompter->textos().join('|').toStdString();
        }
        const auto linha = [&](const char *coluna) {
            return ler(QStringLiteral("SELECT %1 FROM VENDACARTAO WHERE VEN_CONTROLE = :V").arg(QLatin1String(coluna)), {{"V", a}})
                .asCurrency();
        };
        ASSERT_EQ(linha("VCA_VLRTXSERV"), Currency(3));
        ASSERT_EQ(linha("VCA_CONSUMACAOREAL"), Currency(17));
        ASSERT_TRUE(carregar(*cartao, principal));
        ASSERT_EQ(itens(m), QStringLiteral("2@1 2@2 2@3"));
        ExclusaoItem exclusao(false);
        if (c.todos) {
            prompter->responder(true, QStringLiteral("Confirma exclusão de todos itens?"));
            ASSERT_TRUE(exclusao.ExcluirTodos());
        } else {
            prompter->responder(true);
            ASSERT_TRUE(exclusao.ExcluirItem(3));
        }
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "stored with the deletion";
        EXPECT_EQ(linha("VCA_VLRTXSERV"), Currency::fromString(QString::fromLatin1(c.taxa)));
        EXPECT_EQ(linha("VCA_CONSUMACAOREAL"), Currency::fromString(QString::fromLatin1(c.real)));
        recebida.reset();
        cartao->vTotBruto = MDVenda->TotalItem(cartao->iVEN_CONTROLE);
        ASSERT_TRUE(cartao->FinalizarVenda(QStringLiteral("D")));
        ASSERT_TRUE(recebida.has_value());
        EXPECT_EQ(recebida->Acrescimo, Currency::fromString(QString::fromLatin1(c.acrescimo)));
        EXPECT_EQ(recebida->VlrConsumacaoReal, Currency::fromString(QString::fromLatin1(c.consumacao)));
        EXPECT_EQ(situacao(a), QStringLiteral("F"));
        cartao->SairCartao();
        cartao->InicializarVenda(QString());
    }
}

} // namespace
