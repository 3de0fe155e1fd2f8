// Stand-in for the Dotz card-data library. One entry point, five wide (UTF-16) texts:
//
//   SEDevolveDadoAberto(retorno, saida, tamanho, dadoFechado, stringFixa)
//
// `retorno` (2 characters) receives the return code, `saida` the card number in its first 16
// characters (the rest of the buffer is left as it was), `tamanho` is the size of `saida` as 4
// digits, `dadoFechado` the data the swipe gave and `stringFixa` the installation's 48 digits.
//
// The simulated card data is a track text ";<16 digits>=<anything>?": each digit is the card
// number's digit plus the fixed string's digit at the same place, modulo 10. A number whose check
// digit (Luhn) does not hold is not a Dotz card.
//
// Return codes: "00" read; "01" not a valid card; "02" fixed string not 48 digits; "03" data not
// in the track format; "04" output buffer too small.
#include <cstddef>

namespace {

std::size_t comprimento(const char16_t *t)
{
    std::size_t n = 0;
    while (t && t[n])
        ++n;
    return n;
}

bool digito(char16_t c) { return c >= u'0' && c <= u'9'; }

void codigo(char16_t *retorno, const char16_t (&c)[3])
{
    retorno[0] = c[0];
    retorno[1] = c[1];
}

bool luhn(const char16_t *n, std::size_t tam)
{
    int soma = 0;
    for (std::size_t i = 0; i < tam; ++i) {
        int d = n[tam - 1 - i] - u'0';
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        soma += d;
    }
    return soma % 10 == 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SEDevolveDadoAberto(char16_t *retorno, char16_t *saida,
                                                                            const char16_t *tamanho, const char16_t *dadoFechado,
                                                                            const char16_t *stringFixa)
{
    if (!retorno)
        return;
    const std::size_t nFixa = comprimento(stringFixa);
    if (nFixa != 48) {
        codigo(retorno, u"02");
        return;
    }
    for (std::size_t i = 0; i < nFixa; ++i)
        if (!digito(stringFixa[i])) {
            codigo(retorno, u"02");
            return;
        }
    int tam = 0;
    for (std::size_t i = 0; i < comprimento(tamanho); ++i) {
        if (!digito(tamanho[i])) {
            codigo(retorno, u"04");
            return;
        }
        tam = tam * 10 + (tamanho[i] - u'0');
    }
    if (!saida || tam < 16) {
        codigo(retorno, u"04");
        return;
    }
    // Blanks around the data are the reader's, not the card's.
    const char16_t *d = dadoFechado;
    std::size_t n = comprimento(d);
    while (n > 0 && *d == u' ') {
        ++d;
        --n;
    }
    while (n > 0 && d[n - 1] == u' ')
        --n;
    if (n < 19 || d[0] != u';' || d[17] != u'=' || d[n - 1] != u'?') {
        codigo(retorno, u"03");
        return;
    }
    char16_t numero[16];
    for (std::size_t i = 0; i < 16; ++i) {
        const char16_t c = d[1 + i];
        if (!digito(c)) {
            codigo(retorno, u"03");
            return;
        }
        numero[i] = char16_t(u'0' + ((c - u'0') - (stringFixa[i] - u'0') + 10) % 10);
    }
    if (!luhn(numero, 16)) {
        codigo(retorno, u"01");
        return;
    }
    for (std::size_t i = 0; i < 16; ++i)
        saida[i] = numero[i];
    codigo(retorno, u"00");
}
