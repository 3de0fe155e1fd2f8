#pragma once
// The composition restrictions of a composed product: which products (ingredients) may go into
// it in each composition operation, with a priority, a repeat flag and a quantity to launch
// (CONFIGPRODUTOCOMPOSICAO). Operation 0 stands for every operation. Widget-free: the screen
// "Configuração de restrição de composição por produto" shows and edits what this reads and writes.
#include <QString>
#include <optional>
#include <vector>

namespace RestricaoComposicao {

// An active composition operation of the store.
struct Operacao
{
    int COP_CODIGO = 0;
    QString COP_DESCRICAOTELA;
};

// A line: the rows that share ingredient, repeat flag, priority and quantity; per active
// operation (in the order given) whether it holds, directly or through operation 0.
struct Linha
{
    int CPC_CODPRODUTO = 0;
    QString Descricao;      // "<code> - <description>"
    QString PRO_DESCRICAO;
    int CPC_PRIORIDADE = 0;
    bool CPC_REPETIR = false;
    int CPC_QTDELANCTO = 0;
    std::vector<bool> Operacoes;
};

// The store's active operations by priority; false when the query failed.
[[nodiscard]] bool CarregarOperacoes(int LOJ_CODIGO, std::vector<Operacao> &Operacoes);
// The description of a product of the store; none when it is not registered there.
[[nodiscard]] std::optional<QString> DescricaoProduto(int LOJ_CODIGO, int PRO_CODIGO);
// The lines of a composed product; false when the query failed.
[[nodiscard]] bool CarregarLinhas(int LOJ_CODIGO, int PRO_CODIGO, const std::vector<Operacao> &Operacoes,
                                  std::vector<Linha> &Linhas);
// Whether the composed product turns up among the ingredients configured (in any store) under
// the ingredient, level by level.
[[nodiscard]] bool FormaCiclo(int PRO_CODIGO, int CPC_CODPRODUTO);

// The field a refusal leaves the focus on.
enum class Campo { Nenhum, Ingrediente, Prioridade, Quantidade, Operacoes };

// What the operator typed and ticked for one ingredient of a composed product.
struct Gravacao
{
    int LOJ_CODIGO = 0;
    int PRO_CODIGO = 0;
    QString CPC_CODPRODUTO;  // as typed (may be empty)
    QString CPC_PRIORIDADE;
    QString CPC_QTDELANCTO;
    bool CPC_REPETIR = false;
    std::vector<int> Marcadas; // the operations ticked
    std::size_t TotalOperacoes = 0;
};

struct ResultadoGravacao
{
    bool gravou = false;
    Campo foco = Campo::Nenhum; // where the refusal's field is
};

// Checks and writes the ingredient's rows in one transaction: the rows of the same repeat flag and
// priority, of operation 0 and of the ticked operations go, then one row per ticked operation
// (one row of operation 0 when every operation is ticked). Each refusal is told to the operator.
[[nodiscard]] ResultadoGravacao Gravar(const Gravacao &g);
// Deletes every row of the line (store, product, ingredient, repeat flag and priority), in a
// transaction of its own; false when the deletion failed (logged and shown by the database layer).
[[nodiscard]] bool Excluir(int LOJ_CODIGO, int PRO_CODIGO, const Linha &l);

} // namespace RestricaoComposicao
