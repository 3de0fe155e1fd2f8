#pragma once
// The guided-sale insertion of a sale module that keeps its own product fields (the table's and
// the tab card's): a step's product looked up by the module, inserted as a guided item tied to its
// main item, its observation asked after it (a refused one was told; the item keeps none).
#include "core/ParteAtual.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/model/TMDVenda.h"

template <class Modulo>
auto InsercaoModuloVO(Modulo &m, const QString &ModoVenda, const QString &ps_ResgQuirm, const QString &ps_EspeProd)
{
    return [&m, ModoVenda, ps_ResgQuirm, ps_EspeProd](int produto, Currency qtde, int principal, const QString &obrigatoria, int, int) {
        const QString codigo = QString::number(produto);
        Currency lida = qtde;
        m.iPNI_NIVEL = 0;
        if (!m.CarregarProduto(codigo, ModoVenda, lida, 0, false))
            return InsercaoVO::Recusado;
        // The step's launch rule: the tax code on the fiscal printer, the refusal naming the code.
        const ResultadoRegrasLancamento r =
            AplicarRegrasLancamento(ModuloAtual(), RegrasDoCaminho(CaminhoLancamento::VendaGuiadaProduto),
                                    {.PRO_CODIGO = m.iPRO_CODIGO, .ExigeAliquota = m.bSistemaECF}, RecursosLancamentoVenda());
        if (!r)
            return InsercaoVO::Recusado;
        if (!r.ALI_FISCAL.isEmpty())
            m.sALI_FISCAL = r.ALI_FISCAL;
        if (!m.InserirItem(ModoVenda, codigo, qtde, principal, obrigatoria, ps_ResgQuirm, ps_EspeProd))
            return InsercaoVO::Falhou;
        (void)MDVenda->LancarObservacao(codigo, ModoVenda, false);
        return InsercaoVO::Inserido;
    };
}
