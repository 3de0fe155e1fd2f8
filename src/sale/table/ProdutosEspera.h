#pragma once
// Items of the loaded sale held back from production (VIT_ESPERAPROD "S") and released: only
// items not sent to production yet (VIT_IMPR "N") are in either view. Changes stay in the sale
// record set, applied with the rest of the sale.
#include <QString>
#include <vector>

namespace ProdutosEspera {

struct Item
{
    int VIT_NUMLANCTO = 0;
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
};

// The items of a view: on hold (EmEspera) or available for production.
[[nodiscard]] std::vector<Item> Itens(bool EmEspera);
// Holds (ColocarEmEspera) or releases the items of those numbers; the items not in the view are
// left alone. Returns how many changed.
int Alterar(const std::vector<int> &VIT_NUMLANCTO, bool ColocarEmEspera);

// Whether an item of the loaded sale is held back from production.
[[nodiscard]] bool HaEmEspera();
// Releases every held item of the loaded sale; returns how many were held.
int LiberarTodos();
// Before a bill or a closing: with held items, asks the question ("Sim" focused) and releases
// them all on "Sim"; false on "Não", changing nothing. True straight away without held items.
inline const QString kPerguntaMesa = QStringLiteral("Há produto em espera para essa mesa, deseja enviá-lo para produção?");
[[nodiscard]] bool LiberarParaFechamento(const QString &pergunta = kPerguntaMesa);

} // namespace ProdutosEspera
