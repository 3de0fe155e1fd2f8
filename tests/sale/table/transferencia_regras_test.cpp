// The transfer screens' rules on a real store database: the choice of items whole groups at a
// time, the guest-position filter and its steps, the destination checks, the keyboard question,
// the supervisor's authorisation, and the whole-table transfer's refusal of what is no table.
#include "MesaTeste.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/TransferenciaMesa.h"
#include "support/ScriptedPrompter.h"

#include <set>

namespace {

using TransferenciaMesa::Itens;
using Entrada = TmdMesa::Entrada;

// Each case builds its `Itens` from `venda` and `mesa->iVME_CONTROLE`, so `mesaCom` has to run
// first: it stores the sale, sets `venda`, and leaves table 1 entered.
class TransferenciaRegras : public MesaTeste
{
protected:
    // Table 1 with `n` cafés (items 1..n), stored; then the columns the case needs, and the table
    // entered again as its screen holds it before the transfer menu.
    void mesaCom(int n, const QString &ajuste = {})
    {
        // A failed ASSERT returns from this helper alone, not from the test, which is why the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), Entrada::Aberta);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(lancar(QStringLiteral("2")));
        venda = mesa->iVEN_CONTROLE;
        ASSERT_TRUE(mesa->SairMesa());
        // The adjustment runs while the table is left, so the second entry loads the changed
        // columns. `:V` limits it to this sale.
        if (!ajuste.isEmpty())
            executar(ajuste, {{"V", venda}});
        // The first entry opened a sale; this one must find it stored, hence `Carregada` instead
        // of `Aberta`.
        ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), Entrada::Carregada);
    }
    // Reads what `Lista()` returns at the moment, so an item hidden by the position filter would
    // not be counted. Being a set, it says nothing of order; `ListaItens` is compared for that.
    static std::set<int> escolhidos(const Itens &t)
    {
        std::set<int> r;
        for (const Itens::Item *i : t.Lista())
            if (i->escolhido)
                r.insert(i->numero);
        return r;
    }
    // Counts over whatever sales the table has, without looking at their situation, and gives 0
    // for a table with none.
    int itensNaMesa(int numeroMesa)
    {
        return int(ler("SELECT COUNT(*) FROM VENDAITEM VI JOIN VENDAMESA VM ON VM.LOJ_CODIGO = VI.LOJ_CODIGO AND VM.CAI_DATA = VI.CAI_DATA "
                       "AND VM.VEN_CONTROLE = VI.VEN_CONTROLE WHERE VM.MES_CODIGO = :M",
                       {{"M", numeroMesa}})
                       .asInteger());
    }
    int venda = 0;
};

// Items: 1 plain; 2 and 3 a combination; 4 a main item with its sub-items 5 and 6; 7 and 8 a
// composition.
const QString kGrupos = QStringLiteral(
    "UPDATE VENDAITEM SET VIT_COMBINADO = IIF(VIT_NUMLANCTO IN (2, 3), 4, 0), "
    "VIT_COMPOSTO = IIF(VIT_NUMLANCTO IN (7, 8), 2, 0), "
    "VIT_NUMLANCTOPRINCIPAL = IIF(VIT_NUMLANCTO IN (5, 6), 4, 0) WHERE VEN_CONTROLE = :V");

TEST_F(TransferenciaRegras, ChoosingAnItemChoosesItsWholeGroupAndTheListSentNamesThem)
{
    ASSERT_NO_FATAL_FAILURE(mesaCom(8, kGrupos));
    struct Caso
    {
        const char *nome;
        // The items touched, in this order; a second touch on a chosen group takes it off again.
        std::vector<int> toques;
        std::set<int> esperados;
        // The text starts with "0" even when nothing is chosen. Items are numbered from 1, so the
        // zero names none of them.
        const char *lista;
    } casos[] = {
        {"a plain item alone", {1}, {1}, "0,1"},
        {"one item of a combination takes the combination", {3}, {2, 3}, "0,2,3"},
        {"un-choosing it drops the whole combination", {2, 2}, {}, "0"},
        {"a main item takes its sub-items", {4}, {4, 5, 6}, "0,4,5,6"},
        {"a sub-item takes its main item and its siblings", {6}, {4, 5, 6}, "0,4,5,6"},
        {"a composition moves whole", {8}, {7, 8}, "0,7,8"},
        {"groups add up in list order", {7, 1, 3}, {1, 2, 3, 7, 8}, "0,1,2,3,7,8"},
    };
    for (const Caso &c : casos) {
        // A new list for each case, so that no choice carries over to the next.
        Itens t({1, venda, mesa->iVME_CONTROLE});
        // For {7, 1, 3}: 7 brings 8, 1 comes alone, and 3 brings 2. The result is in item order,
        // 1,2,3,7,8, not in the order of the touches.
        for (int n : c.toques)
            t.Escolher(n);
        EXPECT_EQ(escolhidos(t), c.esperados) << c.nome;
        EXPECT_EQ(t.ListaItens(), QString::fromLatin1(c.lista)) << c.nome;
        EXPECT_EQ(t.AlgumEscolhido(), !c.esperados.empty()) << c.nome;
    }
    Itens t({1, venda, mesa->iVME_CONTROLE});
    t.MarcarTodos(true);
    EXPECT_EQ(t.ListaItens(), QStringLiteral("0,1,2,3,4,5,6,7,8"));
    t.MarcarTodos(false);
    EXPECT_FALSE(t.AlgumEscolhido());
}

// The list's "Produto" column names the price level on the keyboard screen and the product alone
// on the touch one; its subtotal is the item's calculated one, quantity x price when none is stored.
TEST_F(TransferenciaRegras, TheListShowsTheProductAsEachScreenDoesAndTheCalculatedSubtotal)
{
    // Item 1 gets a price level and item 2 none. With the stored subtotal set to NULL, the list
    // has to calculate it.
    ASSERT_NO_FATAL_FAILURE(mesaCom(2, QStringLiteral("UPDATE VENDAITEM SET PNI_DESCRICAO = IIF(VIT_NUMLANCTO = 1, 'GDE', NULL), "
                                                      "VIT_QTDE = 3, VIT_SUBTOTAL = NULL WHERE VEN_CONTROLE = :V")));
    const QString nome =
        ler("SELECT TRIM(PRO_DESCRICAO) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", venda}}).asString();
    // With an empty name the comparisons below would hardly tell one product text from another.
    ASSERT_FALSE(nome.isEmpty());
    Itens t({1, venda, mesa->iVME_CONTROLE});
    const std::vector<const Itens::Item *> l = t.Lista();
    // Stops here on a wrong size, because the loop indexes `l` directly.
    ASSERT_EQ(l.size(), 2u);
    const struct
    {
        size_t linha;
        bool touch;
        QString produto;
    } casos[] = {
        {0, false, nome + QStringLiteral("/GDE")},
        {0, true, nome},
        {1, false, nome},
        {1, true, nome},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("item %1 %2").arg(c.linha + 1).arg(c.touch ? "touch" : "keyboard").toStdString());
        // Both sides are trimmed, so padding in the stored description does not matter.
        EXPECT_EQ(l[c.linha]->Produto(c.touch).trimmed(), c.produto);
        // Three cafés at 6.00 make 18, for both items and on both screens.
        EXPECT_EQ(l[c.linha]->subtotal, Currency(18));
    }
}

TEST_F(TransferenciaRegras, WithThePositionFilterOnlyThatPositionOfAGroupIsChosenAndEveryPositionIsShownAgain)
{
    // A lower-case "s" is enough to enable the position filter, unlike the supervisor setting
    // tested further down, which takes the upper-case letter alone.
    definirConfig(QStringLiteral("CFG_MESPOSICAOCLI"), QStringLiteral("s"));
    // Items 1 and 2 a combination at positions 1 and 2; item 3 at position 2.
    ASSERT_NO_FATAL_FAILURE(mesaCom(3, QStringLiteral("UPDATE VENDAITEM SET VIT_COMBINADO = IIF(VIT_NUMLANCTO < 3, 1, 0), "
                                                      "VIT_POSICAOCLI = IIF(VIT_NUMLANCTO = 1, 1, 2) WHERE VEN_CONTROLE = :V")));
    Itens t({1, venda, mesa->iVME_CONTROLE});
    ASSERT_TRUE(t.PosicaoDisponivel());
    // Position 2 leaves items 2 and 3 in the list; item 1, the other half of the combination, is
    // hidden.
    t.FiltrarPosicao(2);
    ASSERT_EQ(t.Lista().size(), 2u);
    t.Escolher(2);
    // The choice has already brought the full list back, so item 1 is among those read here and
    // would show up if it had been chosen with its partner.
    EXPECT_EQ(escolhidos(t), (std::set<int>{2}));
    EXPECT_EQ(t.Lista().size(), 3u) << "the list shows every position after a choice";
    EXPECT_EQ(t.TextoPosicao(), QStringLiteral("2")) << "the position stays in its field";

    // The touch steps: "- 1" from 1 goes to every position, and does nothing there.
    Itens s({1, venda, mesa->iVME_CONTROLE});
    EXPECT_EQ(s.TextoPosicao(), QStringLiteral("Todas"));
    s.PosicaoMenos();
    EXPECT_EQ(s.TextoPosicao(), QStringLiteral("Todas"));
    // One step up from every position is position 1, which item 1 alone holds, so the list shrinks
    // from three to one.
    s.PosicaoMais();
    EXPECT_EQ(s.TextoPosicao(), QStringLiteral("1"));
    EXPECT_EQ(s.Lista().size(), 1u);
    s.PosicaoMenos();
    EXPECT_EQ(s.TextoPosicao(), QStringLiteral("Todas"));
    EXPECT_EQ(s.Lista().size(), 3u);
}

TEST_F(TransferenciaRegras, ADestinationThatIsNoTableTheOriginOrUnknownIsRefusedBeforeAnythingMoves)
{
    ASSERT_NO_FATAL_FAILURE(mesaCom(2));
    // "99999999999" does not fit a 32-bit int; "70000" does, and yet gets the same message as text
    // or zero. Table 9 has a valid number but is not registered.
    struct Caso
    {
        const char *texto;
        const char *mensagem; // none: accepted
    } casos[] = {
        {"abc", "Mesa Destino inválida."},
        {"99999999999", "Mesa Destino inválida."},
        {"70000", "Mesa Destino inválida."},
        {"0", "Mesa Destino inválida."},
        {"1", "Mesa destino deve ser diferente da mesa origem."},
        {"9", "Mesa destino não cadastrada."},
        {"2", nullptr},
    };
    Itens t({1, venda, mesa->iVME_CONTROLE});
    for (const Caso &c : casos) {
        prompter->limpar();
        // The accepted destination queues no message, so that case expects silence.
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        const std::optional<int> d = t.ValidarDestino(QString::fromLatin1(c.texto), true);
        EXPECT_EQ(d.has_value(), c.mensagem == nullptr) << c.texto;
        // An expected message that never appeared would still be pending here.
        EXPECT_TRUE(prompter->semRespostasPendentes()) << c.texto;
    }
    EXPECT_EQ(itensNaMesa(1), 2);
    // A table transfer refuses what is no table number before the data module sees it.
    prompter->esperarMensagem(QStringLiteral("Mesa inválida."));
    // Eleven digits overflow a 32-bit int; the text must come back as `Invalida`, not wrapped into
    // some other table's number.
    EXPECT_EQ(TransferenciaMesa::TransferirMesa(QStringLiteral("12345678901"), false, {1, venda, mesa->iVME_CONTROLE}),
              TransferenciaMesa::ResultadoMesa::Invalida);
    EXPECT_EQ(itensNaMesa(1), 2);
    // The refusals leave the origin entered, so it can still be left normally.
    EXPECT_TRUE(mesa->SairMesa());
}

TEST_F(TransferenciaRegras, TheKeyboardAsksBeforeMovingAndTheMovedItemsLeaveTheList)
{
    ASSERT_NO_FATAL_FAILURE(mesaCom(3));
    Itens t({1, venda, mesa->iVME_CONTROLE});
    t.Escolher(1);
    t.Escolher(3);
    // The answer is queued before the call, since `Confirmar` asks its question while running.
    prompter->responder(false, QStringLiteral("Confirma Transferência de Itens ?"));
    EXPECT_EQ(t.Confirmar(QStringLiteral("2"), false), Itens::Resultado::NaoConfirmada);
    EXPECT_EQ(itensNaMesa(1), 3);
    EXPECT_EQ(itensNaMesa(2), 0);

    prompter->responder(true, QStringLiteral("Confirma Transferência de Itens ?"));
    // Nothing is chosen again after the "no": items 1 and 3 were still marked, and this second
    // call moves them.
    EXPECT_EQ(t.Confirmar(QStringLiteral("2"), false), Itens::Resultado::Transferidos) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(t.SairMesa());
    EXPECT_EQ(itensNaMesa(1), 1);
    EXPECT_EQ(itensNaMesa(2), 2);
    ASSERT_EQ(t.Lista().size(), 1u);
    // The item left behind keeps its number 2; the origin is not renumbered.
    EXPECT_EQ(t.Lista().front()->numero, 2);
    EXPECT_EQ(mesa->iMesaDestinoAtual, 2);
}

TEST_F(TransferenciaRegras, ASupervisorIsAskedOnlyWhenTheSettingIsExactlyUpperS)
{
    // The verifier hands the user name back through `u` and tells by its result whether the
    // credentials were accepted.
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) {
        u = c.usuario;
        return c.senha == QLatin1String("1234");
    });
    struct Caso
    {
        const char *valor;
        bool pede;
    } casos[] = {{"s", false}, {"S", true}};
    // The order of the cases matters: the last one leaves the setting at "S", and the transfers
    // below depend on it to ask for a supervisor.
    for (const Caso &c : casos) {
        definirConfig(QStringLiteral("CFG_MESAUTGERTRANSF"), QString::fromLatin1(c.valor));
        EXPECT_EQ(TransferenciaMesa::AutorizacaoExigida(), c.pede) << c.valor;
    }
    ASSERT_NO_FATAL_FAILURE(mesaCom(2));
    Itens t({1, venda, mesa->iVME_CONTROLE});
    t.Escolher(2);
    // Refused on the touch screen: nothing moves and no question is asked.
    prompter->cancelarAutorizacao();
    EXPECT_EQ(t.Confirmar(QStringLiteral("3"), true), Itens::Resultado::NaoAutorizada);
    EXPECT_EQ(itensNaMesa(3), 0);
    prompter->autorizar(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    // The refusal kept item 2 chosen, so the authorised attempt moves it without another
    // `Escolher`.
    EXPECT_EQ(t.Confirmar(QStringLiteral("3"), true), Itens::Resultado::Transferidos) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(itensNaMesa(3), 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // The registration is not part of the fixture, so an empty function removes it before other
    // tests run.
    Autorizacao::registrarVerificador({});
}

} // namespace
