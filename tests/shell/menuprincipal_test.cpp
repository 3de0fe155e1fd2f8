/*
 * Runs main menu buttons against lambdas that log each step by name, so the order of the calls can
 * be compared as a list. One test hands its button straight to executar; the other fills the
 * registry through registrar and reads it back through botoesVisiveis. Hooks and registry outlive
 * a test, so both tests empty what they set.
 */
#include "RegistroMenuGuardado.h"
#include "kit/MenuPrincipal.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MenuPrincipal, EachButtonConnectsChecksOpensAndDisconnects)
{
    QStringList passos;
    bool conecta = true, verifica = true;
    MenuPrincipal::definirConexao({[&] { passos << "conectar"; return conecta; }, [&] { passos << "desconectar"; }});
    MenuPrincipal::Botao b;
    b.legenda = "Venda Balcão";
    b.verificar = [&] { passos << "verificar"; return verifica; };
    b.abrir = [&] { passos << "abrir"; };

    EXPECT_TRUE(MenuPrincipal::executar(b));
    EXPECT_EQ(passos, (QStringList{"conectar", "verificar", "abrir", "desconectar"}));

    passos.clear();
    verifica = false; // a refused check still disconnects
    EXPECT_FALSE(MenuPrincipal::executar(b));
    EXPECT_EQ(passos, (QStringList{"conectar", "verificar", "desconectar"}));

    passos.clear();
    conecta = false;  // no connection: nothing opens
    EXPECT_FALSE(MenuPrincipal::executar(b));
    EXPECT_EQ(passos, QStringList{"conectar"});

    passos.clear();
    // conecta is still false here, so success shows that the connection hook is not consulted at
    // all.
    b.usaBanco = false;
    verifica = true;
    EXPECT_TRUE(MenuPrincipal::executar(b));
    EXPECT_EQ(passos, (QStringList{"verificar", "abrir"}));
    // The hooks hold references to this test's locals and must be dropped before those go out of
    // scope.
    MenuPrincipal::definirConexao({});
}

TEST(MenuPrincipal, OnlyVisibleButtonsWithAScreenInOrder)
{
    RegistroMenuGuardado guardado;
    MenuPrincipal::limpar();
    auto botao = [](int ordem, const char *legenda, bool tela, bool visivel) {
        MenuPrincipal::Botao b;
        b.ordem = ordem;
        b.legenda = legenda;
        if (tela)
            b.abrir = [] {};
        b.visivel = [visivel] { return visivel; };
        MenuPrincipal::registrar(b);
    };
    botao(30, "Delivery", true, true);
    botao(10, "Venda Balcão", true, true);
    botao(20, "Mesas", true, false);     // switched off on this terminal
    botao(40, "Sem tela", false, true);  // leads nowhere: never shown
    // The legend is the key: order 5 takes the place of order 10, leaving one "Venda Balcão",
    // ahead of Delivery at 30.
    botao(5, "Venda Balcão", true, true); // registering again replaces
    QStringList legendas;
    for (const auto &b : MenuPrincipal::botoesVisiveis())
        legendas << b.legenda;
    EXPECT_EQ(legendas, (QStringList{"Venda Balcão", "Delivery"}));
    MenuPrincipal::limpar();
}
