#pragma once
// The guided-sale stack: the steps still to be offered for the items of the current sale
// (choose from a touch group, or launch a fixed product), the newest on top.
#include <QString>
#include <vector>

struct PassoVO
{
    int Produto = 0;
    int Sequencia = 0;
    QString Tipo; // "G" choose from a group, "P" a fixed product
    int Grupo = 0;
    int ProdutoVO = 0;
    bool Obrigatorio = false;
    double QtdProduto = 0;
    int Nivel = 0;
    double QtdeLancada = 0;
    int ProdutoReferencia = 0;
    int pi_NumeLctoPrin = 0; // main launch number the step belongs to
};

class TPilhaVO
{
public:
    void Limpar();
    int Quantidade() const;
    // The top step; false when the stack is empty.
    [[nodiscard]] bool ConsultarTopo(PassoVO &passo) const;
    // Pops the top step; false when the stack is empty.
    [[nodiscard]] bool Desempilhar(PassoVO &passo);
    // Pushes a step on top (Indice -1) or at that position counted from the bottom.
    void Empilhar(const PassoVO &passo, int Indice = -1);
    [[nodiscard]] bool VeriPilhPeloNumeLctoPrin(int pi_NumeLctoPrin) const;
    void ExclRegiPeloNumeLctoPrin(int pi_NumeLctoPrin);

private:
    std::vector<PassoVO> m_passos; // back() is the top
};
