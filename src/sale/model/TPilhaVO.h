#pragma once
// The guided-sale stack: the steps still to be offered for the items of the current sale
// (choose from a touch group, or launch a fixed product), the newest on top. The central module
// keeps the working one; the touch counter keeps a second one for the optional steps left open.
#include "core/Currency.h"

#include <QString>
#include <vector>

struct PassoVO
{
    int Produto = 0;           // the product whose guided sale owns the step
    int Sequencia = 0;         // the step number
    QString Tipo;              // "G" choose from a group, "P" a fixed product
    int Grupo = 0;             // the touch group of a "G" step
    int ProdutoVO = 0;         // the fixed product of a "P" step
    bool Obrigatorio = false;
    Currency QtdProduto{};     // the quantity the step asks for
    int Nivel = 0;             // nesting level at which the kiosk pushed it
    int QtdeLancada = 0;       // quantity already launched for the step
    int ProdutoReferencia = 0; // launched by itself on a mandatory step when the store says so
    int pi_NumeLctoPrin = 0;   // main launch number the step belongs to (a saved suggestion)

    // The entry as one text of eleven comma-separated fields, in the order above but with the
    // quantity sixth and the mandatory flag seventh ("120,2,G,15,0,1.5,N,0,0,0,7").
    QString Texto() const;
    // The entry read back from its text; the quantity is rounded to four decimals.
    static PassoVO DoTexto(const QString &texto);
    bool Completo() const { return Currency(QtdeLancada) == QtdProduto; }
};

class TPilhaVO
{
public:
    int Nivel = 0; // nesting level of the kiosk's guided sale

    void Limpar(); // Nivel stays
    int Quantidade() const;
    // The top step; false when the stack is empty (the output is left as it was).
    [[nodiscard]] bool ConsultarTopo(PassoVO &passo) const;
    // Pops the top step; false when the stack is empty.
    [[nodiscard]] bool Desempilhar(PassoVO &passo);
    // Pushes a step on top (Indice -1) or inserts it at that position counted from the bottom
    // (0 to Quantidade()); any other position is a misuse (std::out_of_range).
    void Empilhar(const PassoVO &passo, int Indice = -1);
    // A copy of every entry in the same order, with Nivel 0.
    TPilhaVO ClonarPilha() const;
    // Splits a copy of the stack: from the top down, the entries of that main launch go to
    // p_PilhDest and the others to p_PilhRest (both thus in reverse order). The stack is unchanged.
    bool GeraPilhPeloNumeLctoPrin(int pi_NumeLctoPrin, TPilhaVO &p_PilhDest, TPilhaVO &p_PilhRest) const;
    [[nodiscard]] bool VeriPilhPeloNumeLctoPrin(int pi_NumeLctoPrin) const;
    // Drops the entries of that main launch; the others keep their order.
    void ExclRegiPeloNumeLctoPrin(int pi_NumeLctoPrin);
    // Reorders blocks of `Intervalo` entries column by column: the same position of every block
    // comes up in a row (one step asked for every unit sold before the next step).
    void OrdenarPorInterevalo(int Intervalo, bool AgruparProdutos = false);
    // The entries, bottom first.
    const std::vector<PassoVO> &Entradas() const { return m_passos; }

private:
    std::vector<PassoVO> m_passos; // back() is the top
};
