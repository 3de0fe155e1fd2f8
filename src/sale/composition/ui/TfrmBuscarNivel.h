#pragma once
// The product level picker: the active levels of a product at the day's price; the only one is
// taken at once, several are offered on a full-screen list ("Seleção de nível de produto").
#include "sale/composition/ui/TelaListaVenda.h"
#include "sale/model/EscolhaProduto.h"

#include <optional>
#include <vector>

class QStandardItemModel;
class QTableView;

class TfrmBuscarNivel : public TelaListaVenda
{
public:
    // The level of the product: PNI_NIVEL above 0 asks for that level (taken when active, none
    // quietly otherwise); 0 takes the only level or offers the list. None when there is no level
    // or the operator cancelled. bAutoAtendimento changes nothing.
    [[nodiscard]] static std::optional<NivelEscolhido> BuscarNivel(int LOJ_CODIGO, int PRO_CODIGO, bool bAutoAtendimento,
                                                                   int PNI_NIVEL);
    // The list itself, for the sale's look-up: the index of the level taken in `Niveis`.
    [[nodiscard]] static bool Escolher(int LOJ_CODIGO, int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis,
                                       std::size_t &iEscolhido);

    TfrmBuscarNivel(int PRO_CODIGO, const QString &PRO_DESCRICAO, const std::vector<NivelEscolhido> &Niveis,
                    QWidget *parent = nullptr);

protected:
    void tomar() override;

private:
    QTableView *grdNivel;
};
