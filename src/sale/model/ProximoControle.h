#pragma once
// The next free control number of a sale mode whose numbers run per cash day (tables, tab cards):
// the day counter's next value, moved into the lowest gap of the numbers in use on the open days,
// past the numbers another terminal holds, and the counter raised to the number given out.
#include <functional>
#include <vector>

struct BuscaControleLivre
{
    std::vector<int> usados;                 // the mode's numbers on the open days, ascending
    int contador = 0;                        // the day counter as it stands
    std::function<bool(int)> disponivel;     // no row of the open days and no reservation holds it
    // Raises the day counter to the number (never lowers it) and returns where it stands; -1 when
    // it could not be drawn. Empty: the number is only looked for.
    std::function<int(int)> gerar;
};

// The number found, or -1 when the counter could not be drawn (told by the counters).
int ProximoControleLivre(const BuscaControleLivre &b);
