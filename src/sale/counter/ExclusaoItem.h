#pragma once
// Cancelling items of the open sale from the keyboard deletion dialog, by the rules of its type: the chosen item
// with the other members of its combo, composition or main item, or every item. An item stays in
// the sale marked cancelled, with its cancellation record, after the printer cancelled it.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

// A row of the dialog's list: an item of the sale not cancelled.
struct ItemExclusao
{
    int VIT_NUMLANCTO = 0;
    int VIT_POSICAOCLI = 0;
    QString ProdutoNivel;
    Currency VIT_VLRUNIT;
    Currency VIT_QTDE;
    Currency Subtotal;
    int GAR_CODIGO = 0;
    bool Observacao = false;
};

class ExclusaoItem
{
public:
    explicit ExclusaoItem(bool SistemaFiscal) : m_fiscal(SistemaFiscal) {}

    // The items still in the sale, by launch number.
    static std::vector<ItemExclusao> Itens();
    // The chosen item and the members of its groups; false when nothing was cancelled.
    [[nodiscard]] bool ExcluirItem(int VIT_NUMLANCTO);
    [[nodiscard]] bool ExcluirTodos();

    bool bExcluiuItem = false;
    QStringList ItensExcluidos; // one receipt line per cancelled item
    QStringList Producao;       // launch numbers of every cancelled item

private:
    // The open sale's type (TTipoVenda: counter to manual note); the counter's with no sale loaded.
    static int tipoVenda();
    [[nodiscard]] bool permitido(const QString &texto);
    [[nodiscard]] bool autorizar(bool impresso, QString &supervisor);
    // Cancels the current item of the sale's item set; false when the printer refused.
    [[nodiscard]] bool cancelarAtual(const QString &supervisor, const QDateTime &hora);

    bool m_fiscal = false;
};
