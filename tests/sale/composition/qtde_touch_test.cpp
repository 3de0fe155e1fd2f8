// The quantity of a product before a touch screen launches it: a scale label's, the scale's
// reading, the pending quantity, or the touch quantity dialog for a product sold in fractions.
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"

#include <gtest/gtest.h>

namespace {

TEST(QtdeLanctoTouch, AWeighedProductWithoutAReadingKeepsThePendingQuantityUnlessSoldInFractions)
{
    struct Caso
    {
        const char *nome;
        bool etiqueta, balanca, fracionada, pesou;
        bool dialogo;       // the quantity dialog opens
        Currency esperada;  // the quantity launched
    };
    const Currency pendente(2), lida(3), peso = Currency::fromRaw(6400), digitada(5);
    const Caso casos[] = {
        {"scale label", true, true, false, false, false, lida},
        {"scale label of a product in fractions, the scale weighing too", true, true, true, true, false, lida},
        {"weighed, a reading", false, true, false, true, false, peso},
        {"weighed, no reading", false, true, false, false, false, pendente},
        {"weighed and in fractions, no reading", false, true, true, false, true, digitada},
        {"in fractions", false, false, true, false, true, digitada},
        {"plain product", false, false, false, false, false, pendente},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        int dialogos = 0;
        DialogosTouchVenda::instancia().Quantidade = [&](int, Currency &q, const QString &, const QString &, bool) {
            ++dialogos;
            q = digitada;
            return true;
        };
        const auto pesar = [&c, peso](Currency &q) {
            if (c.pesou)
                q = peso;
            return c.pesou;
        };
        Currency q = pendente;
        EXPECT_TRUE(PecasTouchVenda::QtdeLancto(q, lida, c.etiqueta, c.balanca, c.fracionada, 3, QStringLiteral("Salada"),
                                                QStringLiteral("KG"), pesar, true));
        EXPECT_EQ(q, c.esperada);
        EXPECT_EQ(dialogos, c.dialogo ? 1 : 0);
    }
    DialogosTouchVenda::instancia().Quantidade = {};
}

} // namespace
