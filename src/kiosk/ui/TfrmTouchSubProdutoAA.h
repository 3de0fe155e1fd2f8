#pragma once
// The kiosk's sub-product choice ("Selecionar Sub-produto"): the main product's variants as
// picture tiles with what each adds to the cheapest; a touch takes one (or shows the next level of
// variants), "INFORMAÇÕES" shows a product's description instead, "CANCELAR" gives up unless the
// choice is mandatory. The kiosk's idle time-out closes it even then.
#include "kiosk/SubProdutoQuiosque.h"
#include "kiosk/ui/TelaQuiosque.h"

#include <optional>

class TfrmTouchSubProdutoAA : public TelaQuiosque
{
    Q_OBJECT
public:
    // The choice for the product look-up of the kiosk's entry mode; `valorLegenda` is the order's
    // total shown (raised by the chosen row's shown price when one is chosen).
    [[nodiscard]] static std::optional<SubProdutoEscolhido> BuscarSubProduto(const PedidoSubProduto &Pedido, int idioma,
                                                                             Currency &valorLegenda);
    // The open form, null when none.
    static TfrmTouchSubProdutoAA *aberta();

    TfrmTouchSubProdutoAA(Kiosk::EscolhaSubProdutoAA &Escolha, QWidget *parent = nullptr);
    ~TfrmTouchSubProdutoAA() override;

    bool gb_timeOut = false; // set by the idle time-out before it cancels
    void tocar(std::size_t i);
    void cancelar();            // "CANCELAR"
    void alternarInformacoes(); // "INFORMAÇÕES"
    bool informacoes() const { return ub_ProdInfo; }

protected:
    void cancelarPorTecla() override { cancelar(); }

private:
    void carregar();
    Kiosk::EscolhaSubProdutoAA &m_escolha;
    bool ub_ProdInfo = false;
};
