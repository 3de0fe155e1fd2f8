#pragma once
// The launch rules as the table, tab-card and delivery screens run them on the product their sale
// module holds (filled by its CarregarProduto): one shape for the touch screens and waiter
// terminals, one for the keyboard screens, which read the scale once the product is shown.
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/model/Untfuncoes_venda.h"

#include <functional>

namespace LancamentoTela {

// The module's product as the rules see it. The tax code is needed when the sale goes to the
// fiscal printer or the terminal issues NFC-e; the scale is read by the rules only when asked.
template <class Modulo>
ProdutoLancamento Produto(const Modulo &m, bool PegarPesoBalanca)
{
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    return {.PRO_CODIGO = m.iPRO_CODIGO, .PRO_ACOMPANHAMENTO = m.bPRO_ACOMPANHAMENTO, .PRO_BALANCA = m.bPRO_BALANCA,
            .PegarPesoBalanca = PegarPesoBalanca && m.bPegarPesoBalanca, .ExigeAliquota = m.bSistemaECF || nfce};
}

// The rules of the path on the module's product; a tax code found goes into the module. `Compor`
// (may be empty): a product found that composes by itself (a bar code may name one) composes there
// once the invoice and hour checks let it be sold; true when the composition launched it.
template <class Modulo>
ResultadoRegrasLancamento Aplicar(Modulo &m, const RegrasLancamento &Regras, bool PegarPesoBalanca,
                                  const std::function<bool(int PRO_CODIGO)> &Compor = {})
{
    std::function<DesvioComposicao()> composicao;
    if (Compor)
        composicao = [&m, &Compor] {
            if (!Untfuncoes::VerificarChamadaComposicao(m.iPRO_CODIGO))
                return DesvioComposicao::Seguir;
            return Compor(m.iPRO_CODIGO) ? DesvioComposicao::Lancado : DesvioComposicao::Recusado;
        };
    const ResultadoRegrasLancamento r =
        AplicarRegrasLancamento(ModuloAtual(), Regras, Produto(m, PegarPesoBalanca), RecursosLancamentoVenda(), composicao);
    if (r && !r.LancadoPelaComposicao && !r.ALI_FISCAL.isEmpty())
        m.sALI_FISCAL = r.ALI_FISCAL;
    return r;
}

// Touch screens and waiter terminals: the rules with the scale read by them.
template <class Modulo>
ResultadoRegrasLancamento AplicarTouch(Modulo &m, const RegrasLancamento &Regras, const std::function<bool(int PRO_CODIGO)> &Compor)
{
    return Aplicar(m, Regras, true, Compor);
}

// Keyboard screens: the rules without the scale, which LerBalanca reads once the product is shown.
template <class Modulo>
ResultadoRegrasLancamento AplicarTeclado(Modulo &m, const RegrasLancamento &Regras)
{
    return Aplicar(m, Regras, false);
}

// A table or tab-card screen's launch rules, split as the screen runs them: its path's whole set
// (the confirmation of a large quantity, the automatic combos, the display), the rules run as the
// product is entered, and those run once the quantity is known and has passed its checks. The
// screens take their rules from here only; the launch-rules table test runs each path through the
// same split, which catches a rule dropped or moved here, not a screen that stops calling it (the
// screens' own tests drive their launches).
struct RegrasTela
{
    RegrasLancamento Regras;
    RegrasLancamento Entrada;
    RegrasLancamento AposQtde{}; // nothing: every rule ran at the entry
};

// Tile: the product came from a tile (a typed or read code: false). The touch table screen asks
// a tile's tax code once the quantity is settled, a code's at the entry; the table waiter terminal
// asks the tax code only of a code typed on its code panel (CodigoPainel).
// Barras: the code came from the bar-code entry (the touch card checks its hours before the
// invoice's check there).
inline RegrasTela RegrasDaTela(CaminhoLancamento Caminho, bool Tile = false, bool CodigoPainel = false, bool Barras = false)
{
    const RegrasLancamento todas = RegrasDoCaminho(Caminho);
    const auto depois = [&todas](RegraLancamento regra) {
        return RegrasTela{todas, SemRegra(todas, regra), SomenteRegra(todas, regra)};
    };
    switch (Caminho) {
    case CaminhoLancamento::MesaTouch:
        return Tile ? depois(RegraLancamento::Aliquota) : RegrasTela{todas, todas};
    case CaminhoLancamento::MesaGarcom: {
        RegrasTela t = depois(RegraLancamento::RestricaoHora);
        if (!CodigoPainel)
            t.Entrada = SemRegra(t.Entrada, RegraLancamento::Aliquota);
        return t;
    }
    case CaminhoLancamento::CartaoTouch: {
        // The touch card asks the tax code after the confirmation and the item limit; a bar code
        // read has its hours checked before the invoice's check.
        RegrasTela t = depois(RegraLancamento::Aliquota);
        t.Entrada.HoraAntesNFCe = Barras;
        return t;
    }
    case CaminhoLancamento::CartaoGarcom:
        // The waiter terminals check the hours once the quantity is one to sell.
        return depois(RegraLancamento::RestricaoHora);
    default:
        return RegrasTela{todas, todas};
    }
}

// The rules a screen runs once the quantity is known; a tax code found goes into the module.
template <class Modulo>
[[nodiscard]] bool AplicarAposQtde(Modulo &m, const RegrasTela &Tela)
{
    return bool(Aplicar(m, Tela.AposQtde, false));
}

// One rule of the path at the later step its screen gives it.
template <class Modulo>
bool AplicarSomente(Modulo &m, const RegrasLancamento &Regras, RegraLancamento Regra)
{
    return bool(Aplicar(m, SomenteRegra(Regras, Regra), true));
}

// The weight a touch launch's rules read, for its quantity step.
inline std::function<bool(Currency &)> PesoLido(const ResultadoRegrasLancamento &r)
{
    return [pesado = r.Pesado, peso = r.Peso](Currency &qtde) {
        if (pesado)
            qtde = peso;
        return pesado;
    };
}

// A keyboard screen's product shown: the scale's weight when the path reads it for a scale product
// not read from its label; false without a weight above 0 (the weight is then typed).
template <class Modulo>
bool LerBalanca(const Modulo &m, const RegrasLancamento &Regras, Currency &Peso)
{
    const RecursosLancamento recursos = RecursosLancamentoVenda();
    if (Regras.Balanca && m.bPRO_BALANCA && m.bPegarPesoBalanca && recursos.LerBalanca && recursos.LerBalanca(Peso)
        && Peso > Currency())
        return true;
    Peso = Currency();
    return false;
}

} // namespace LancamentoTela
