#pragma once
// The kiosk's choice of a product's size (its price level) when it is sold in several: one picture
// tile per size with its price, in the kiosk's look and the customer's language; "CANCELAR" gives
// the product up. The kiosk opens it instead of the operator's level list while a product goes
// into a kiosk order.
#include "kiosk/SubProdutoQuiosque.h"
#include "kiosk/ui/TelaQuiosque.h"

class TfrmTouchNivelAA : public TelaQuiosque
{
    Q_OBJECT
public:
    // The level chosen among `Niveis` (its index in `i`); false when the customer gave up.
    [[nodiscard]] static bool Escolher(int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, int idioma, Currency total,
                                       std::size_t &i);

    TfrmTouchNivelAA(const Kiosk::EscolhaNivelAA &Escolha, Currency total, QWidget *parent = nullptr);
    void tocar(std::size_t i);
    std::size_t escolhido() const { return m_escolhido; }

protected:
    void cancelarPorTecla() override { encerrar(QDialog::Rejected); }

private:
    const Kiosk::EscolhaNivelAA &m_escolha;
    std::size_t m_escolhido = 0;
};
