#pragma once
// The kiosk's guided sale: one step at a time, the products of the step's group as picture tiles
// (a mandatory step priced as the difference to its cheapest product), a touch buys (or, on a
// mandatory step of several units, counts a unit until "COMPRAR"); "NÃO, OBRIGADO" skips an
// optional step, "VOLTAR" takes the last answer back, "CANCELAR" gives the product up.
#include "kiosk/VendaGuiadaQuiosque.h"
#include "kiosk/ui/TelaQuiosque.h"

class QPushButton;

class TfrmTouchProdutoVOGrupoObrigatorioAA : public TelaQuiosque
{
    Q_OBJECT
public:
    // Walks the steps standing on the guided-sale stack; the last answer, 0 when cancelled. A walk
    // whose steps ask nothing (fixed products, empty groups) shows no screen.
    static int ExibirForm(Kiosk::VendaGuiadaAA &venda);
    // The open screen, null when none.
    static TfrmTouchProdutoVOGrupoObrigatorioAA *aberta();

    explicit TfrmTouchProdutoVOGrupoObrigatorioAA(Kiosk::VendaGuiadaAA &venda, QWidget *parent = nullptr);

    void tocar(std::size_t i);
    void mais(std::size_t i);
    void menos(std::size_t i);
    void comprar();
    void naoObrigado();
    void voltar();
    void cancelar(bool perguntar = true);
    bool informacoes() const { return ub_ProdInfo; }

protected:
    void cancelarPorTecla() override { cancelar(true); }

private:
    void seguir(bool respondido);
    void mostrarPasso();
    QWidget *tile(int i, QWidget *pai);
    Kiosk::VendaGuiadaAA &m_venda;
    QPushButton *m_btnComprar = nullptr, *m_btnNaoObrigado = nullptr, *m_btnCancelar = nullptr;
    bool ub_ProdInfo = false;
};
