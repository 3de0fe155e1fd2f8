// The operational menu: its buttons in order, the homologation layout, and the buttons whose
// screens belong to other parts of the program (their hooks, or the "not available" notice).
#include "CaixaFixture.h"

#include "cash/MenuOperacional.h"
#include "cash/ui/TfrmMenuOperacional.h"
#include "kit/MendroBtnMenu.h"

namespace {

QStringList botoes(const TfrmMenuOperacional &m)
{
    QStringList out;
    for (const MendroBtnMenu *b : m.botoes())
        out << b->hint() + QLatin1Char(' ') + b->text();
    return out;
}

MendroBtnMenu *botao(const TfrmMenuOperacional &m, const char *nome)
{
    return m.findChild<MendroBtnMenu *>(QString::fromLatin1(nome));
}

TEST_F(CaixaFixture, OperationalMenuButtonsInOrderAndTheHomologationLayout)
{
    {
        TfrmMenuOperacional m;
        const QStringList b = botoes(m);
        ASSERT_EQ(b.size(), 15);
        EXPECT_EQ(b[0], QStringLiteral("01 Abertura de Caixa"));
        EXPECT_EQ(b[3], QStringLiteral("04 Encerramento de Dia (Atualização Diária)"));
        EXPECT_EQ(b[10], QStringLiteral("11 Cancelar Doação Programa Arredondar"));
        EXPECT_EQ(b[12], QStringLiteral("13 Painel de situação PDV(s)"));
        EXPECT_EQ(b[13], QStringLiteral("14 Retirada de cofre (Boca de Lobo)"));
        EXPECT_FALSE(botao(m, "btnCancDoacao")->isEnabled()) << "donations are off in this store";
        EXPECT_FALSE(botao(m, "btnGeraArquInte")->isEnabled());
    }
    definirConfig("CFG_PROGDOACAO", "1");
    definirConfig("CFG_SALVARCAIXADIARIOINTEGRACAO", "S");
    {
        TfrmMenuOperacional m;
        EXPECT_TRUE(botao(m, "btnCancDoacao")->isEnabled());
        EXPECT_TRUE(botao(m, "btnGeraArquInte")->isEnabled()) << "either integration setting enables it";
    }
    md.gb_SISTHMLG = true;
    {
        TfrmMenuOperacional m;
        const QStringList b = botoes(m);
        EXPECT_EQ(b.size(), 14);
        EXPECT_FALSE(b.join('|').contains(QStringLiteral("Doação")));
        EXPECT_EQ(b[10], QStringLiteral("11 Acompanhamento de Meta"));
        EXPECT_EQ(b[11], QStringLiteral("12 Painel de situação PDV(s)"));
        // the safe withdrawal and the integration files keep their numbers
        EXPECT_EQ(b[12], QStringLiteral("14 Retirada de cofre (Boca de Lobo)"));
        EXPECT_EQ(b[13], QStringLiteral("15 Gerar Arquivos de Integração (Caixa Diário e Fechamento)"));
    }
    md.gb_SISTHMLG = false;
}

TEST_F(CaixaFixture, OperationalMenuCallsTheOtherPartsThroughTheirHooks)
{
    MenuOperacionalServicos &s = MenuOperacionalServicos::instancia();
    const MenuOperacionalServicos antes = s;
    s = MenuOperacionalServicos();
    TfrmMenuOperacional m;
    // Not built yet: the operator is told, nothing else happens.
    prompter.esperarMensagem(QStringLiteral("A tela \"Redução de Caixa\" ainda não está disponível."));
    botao(m, "btnReducaoCaixa")->click();
    prompter.esperarMensagem(QStringLiteral("A tela \"Encerramento de Dia\" ainda não está disponível."));
    botao(m, "btnEncerraDia")->click();
    // Filled: the hook runs with the whole store (terminal 0).
    int pdv = -1;
    s.fechatoCaixa = [&](int p) { pdv = p; };
    botao(m, "btnFechatoCaixa")->click();
    EXPECT_EQ(pdv, 0);
    // The NF-e menu needs this terminal's cash register open.
    int nfe = 0;
    s.menuNFeEstoque = [&] { ++nfe; };
    prompter.esperarMensagem(QStringLiteral("O caixa não está aberto."));
    botao(m, "btVdNFeEntrada")->click();
    EXPECT_EQ(nfe, 0);
    s = antes;
}

} // namespace
