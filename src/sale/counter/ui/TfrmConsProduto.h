#pragma once
// "Consulta de produtos": the keyboard product search of the sale screens. Every active price
// level of the store's active products (those of a composition or a combination, or those a
// composition operation allows, as asked), with its promotional price; the rows are read once
// with bound parameters, typing only narrows them in memory, at the beginning of the description
// or anywhere in it. Enter with nothing listed looks the typed code or bar code up.
#include "sale/composition/ui/DialogosTecladoVenda.h"

#include <QString>
#include <memory>

class TfrmPesquisar;

// What a restricted search lists: the products of the composition of ProdutoOperacao's
// restricting product in the operation iOperacao (0: no restriction).
struct RestricaoConsProduto
{
    int ProdutoOperacao = 0;
    int iOperacao = 0;
};

class TfrmConsProduto
{
public:
    struct Escolha
    {
        int PRO_CODIGO = 0;
        int PNI_NIVEL = 0;
        // The composition configuration of the chosen row (only a restricted search sets them).
        int CPC_QTDELANCTO = 0;
        QString CPC_REPETIR;
    };
    using Restricao = RestricaoConsProduto;
    // True, with the chosen product and price level, when the operator chose a row; PRO_CODIGO is
    // 0 otherwise. A restricted search also gives CPC_QTDELANCTO and CPC_REPETIR (else untouched).
    [[nodiscard]] static bool ExibirForm(int &PRO_CODIGO, int &PNI_NIVEL, const FiltroConsProduto &Filtro = {},
                                         int *CPC_QTDELANCTO = nullptr, QString *CPC_REPETIR = nullptr,
                                         Restricao restricao = {});
    // The search dialog with its rows read, not shown yet; null when nothing can be listed (the
    // empty list said as its type asks). `restrita` tells whether the composition restricted it.
    static std::unique_ptr<TfrmPesquisar> Criar(const FiltroConsProduto &Filtro = {}, Restricao restricao = {},
                                                bool *restrita = nullptr);
    // The chosen row of an accepted dialog.
    static Escolha Escolhida(const TfrmPesquisar &dlg);
};
