#pragma once
// The product configuration assistant's rules: which of its six steps have something to do for a
// store, whether new products from the head office wait for it (CFG_ASSISTCFGPRODUTONOVO "N"),
// and the mark that the walk is over. Widget-free.
#include <QString>

namespace ConfigProdutoGeral {

enum Etapa { eValor, eAliquota, eTributos, eNFC, eProducao, eTRP, QuantidadeEtapas };

struct Etapas
{
    // Per step, its ordinal among the pending steps (1, 2, ...), 0 when it is not pending.
    int ordem[QuantidadeEtapas] = {};
    // Per step, how many rows it has to configure (counted whether or not its condition holds).
    int quantidade[QuantidadeEtapas] = {};
    int iEtapas = 0;
    bool pendente(Etapa e) const { return ordem[e] > 0; }
};

// Works the steps out for the store. A step whose screen the program does not offer
// (`disponivel` false) is never pending.
Etapas CalcularEtapas(int loja, const bool disponivel[QuantidadeEtapas]);

// True when the store's CFG_ASSISTCFGPRODUTONOVO is "N" (upper-cased).
bool NovosProdutosAguardando(int loja);
// CFG_ASSISTCFGPRODUTONOVO = "S" for the store, in a transaction of its own (an absent row stays
// absent). False when the statement failed (already shown).
bool MarcarConfigurados(int loja);

} // namespace ConfigProdutoGeral
