/*
 * Hands the card reading to the function installed in the LeituraMagDotz hook; with no function
 * there, it warns the operator and returns false.
 */
#include "sale/finalize/LeituraCartaoDotz.h"

#include "core/Titulos.h"

MENDRO_REGISTRO_GANCHOS(GanchosLeituraDotz)

namespace LeituraCartaoDotz {

bool Ler(int VEN_CONTROLE, QString &Cartao)
{
    Cartao.clear();
    const auto &g = GanchosLeituraDotz::instancia().LeituraMagDotz;
    if (!g) {
        Avisos::aviso(QStringLiteral("A leitura magnética do cartão Dotz não está disponível neste terminal."));
        return false;
    }
    return g(VEN_CONTROLE, Cartao);
}

} // namespace LeituraCartaoDotz
