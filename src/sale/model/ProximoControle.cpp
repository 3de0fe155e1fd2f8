/*
 * Searches for a number that is both unused and accepted by the counter, starting again past each
 * candidate that is refused. With no numbers in use, the search begins at the counter's next
 * value.
 */
#include "sale/model/ProximoControle.h"

int ProximoControleLivre(const BuscaControleLivre &b)
{
    const std::vector<int> &usados = b.usados;
    const int lo = usados.empty() ? 0 : usados.front();
    const int hi = usados.empty() ? 0 : usados.back();
    int d = b.contador + 1;
    int inicio = lo;
    for (;;) {
        // Below the lowest number in use first, then the lowest gap, then after the highest.
        if (lo <= d && d <= hi) {
            if (inicio > hi) {
                ++d;
            } else {
                // With 1, 2 and 4 in use and the counter at 1, d starts at 2 and the walk stops at
                // 4, giving 3.
                int c = inicio;
                bool achou = false;
                for (int u : usados) {
                    if (u < inicio)
                        continue;
                    if (u != c) {
                        d = c;
                        achou = true;
                        break;
                    }
                    ++c;
                }
                if (!achou)
                    d = hi + 1;
            }
        }
        if (!b.disponivel(d)) {
            ++d;
            inicio = d;
            continue;
        }
        if (!b.gerar)
            return d;
        const int f = b.gerar(d);
        if (f < 0)
            return -1;
        if (f == d)
            return d;
        // The counter already stood higher, so the search resumes after it.
        d = f + 1;
        inicio = d;
    }
}
