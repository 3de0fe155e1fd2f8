#pragma once
// Keyboard dialogs that a keyboard sale screen of one mode borrows from another mode's screens
// (the product look-up, the launch list, the item deletion, the observations and the quantity
// box), filled at start by the shell with the counter's dialogs.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QString>
#include <QStringList>

// What the keyboard product look-up lists, as the screen opening it asks.
struct FiltroConsProduto
{
    int TipoVenda = 1;        // 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual: the title bar
    QChar TipoProduto = u'G'; // 'G' any product, 'P' with a composition, 'B' with a combination
    QString Acompanhamento;   // not empty: only the products whose accompaniment flag is this
    // Delivery whose module works with the extra fee: its percentage, the prices shown with it.
    Currency TaxaAdicional{};
    // A sale screen's look-up of the sale type: only the main products where the touch groups
    // hold the accompaniments.
    static FiltroConsProduto Venda(int TipoVenda, QChar TipoProduto = u'G');
};

struct DialogosTecladoVenda
{
    static constexpr const char *Registro = "DialogosTecladoVenda";
    // The product look-up; true with the chosen product and price level.
    Gancho<bool(int &PRO_CODIGO, int &PNI_NIVEL, const FiltroConsProduto &Filtro)> ConsProduto{Registro, "ConsProduto"};
    // The list of the items launched in the sale.
    Gancho<void(int VEN_CONTROLE)> ConsLancto{Registro, "ConsLancto"};
    // The deletion of items of the loaded sale; true when items were cancelled, their receipt
    // lines in ItensExcluidos. SistemaFiscal: the items were registered on the fiscal printer.
    Gancho<bool(int VEN_CONTROLE, bool ExibirGarcom, QStringList &ItensExcluidos, bool SistemaFiscal)> ExcItem{Registro,
                                                                                                              "ExcItem"};
    // The observations of the sale's items.
    Gancho<bool()> ObsItem{Registro, "ObsItem"};
    // The free observation of the item being launched; true when confirmed.
    Gancho<bool(QString &Observacao)> Observacao{Registro, "Observacao"};
    // The quantity of the next item; true when confirmed.
    Gancho<bool(Currency &Qtde)> Quantidade{Registro, "Quantidade"};
    // The loaded sale's items not sent to production yet, put on hold or made available again
    // (the tables' window): "N" the keyboard screens, "TS" the touch screens. The changes stay in
    // the sale's record set.
    Gancho<void(const QString &sTipoTelaVenda)> ProdutosEspera{Registro, "ProdutosEspera"};
    static DialogosTecladoVenda &instancia();
};
