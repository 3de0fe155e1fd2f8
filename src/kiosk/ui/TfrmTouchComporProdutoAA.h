#pragma once
// The kiosk's composition screen ("Composição de Produto"): the ingredient page, where each
// ingredient stays ("NORMAL"), goes ("SEM") or comes reinforced ("NO CAPRICHO"), then the add-on
// page, where paid extras are added unit by unit. Confirmed, the product and its changes go into
// the order.
#include "kiosk/ComposicaoQuiosque.h"
#include "kiosk/ui/TelaQuiosque.h"

class QPushButton;

class TfrmTouchComporProdutoAA : public TelaQuiosque
{
    Q_OBJECT
public:
    // Runs the composition; on confirmation writes the lines and answers the product line's
    // launch number, 0 when the customer left (or it could not be composed).
    static int ExibirForm(Kiosk::ComposicaoAA &composicao, int VIT_NUMLANCTOPRINCIPAL, bool obrigatoria);
    static TfrmTouchComporProdutoAA *aberta();

    explicit TfrmTouchComporProdutoAA(Kiosk::ComposicaoAA &composicao, QWidget *parent = nullptr);

    void marcar(std::size_t i, int operacao); // SEM, NORMAL (0) or NO CAPRICHO
    void mais(std::size_t i);
    void menos(std::size_t i);
    void confirmar();   // "CONFIRMAR" of the page shown
    void naoObrigado(); // "NÃO, OBRIGADO" of the add-on page
    void voltar();      // "VOLTAR" of the page shown ("CANCELAR" of the ingredient page)

protected:
    void cancelarPorTecla() override { voltar(); }

private:
    void seguir(Kiosk::ComposicaoAA::Passo passo);
    void mostrarPagina();
    QWidget *tile(int i, QWidget *pai);
    Kiosk::ComposicaoAA &m_comp;
    QPushButton *m_btnCancelar = nullptr, *m_btnNaoObrigado = nullptr;
    bool ub_ProdInfo = false;
};
