#pragma once
// The products of the touch-screen groups (CADPRODUTOGRUPOTOUCH) and their touch settings kept in
// the store's product row (captions and priority of RCADPRODUTO). The touch sale screens list a
// group's products in ascending priority and caption them with the monitor caption, or with the
// product description when the caption is NULL, so an unset caption is stored as NULL.
// Widget-free.
#include <QString>
#include <vector>

namespace TMDProdutoGrupoTouch {

struct ProdutoGrupo
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PRO_PRIORIDADE; // empty: none
    QString PGT_REPETIR;
    QString PGT_EXIBIRTELAVENDA;
    QString PRO_MDESCRICAO, PRO_PDESCRICAO, PRO_AADESCRICAO;
};

// The touch group's descriptions; false when the store has no such group.
bool BuscarGrupo(int loja, int grupo, QString &mDescricao, QString &pDescricao);
// The group's products, by code or by description.
std::vector<ProdutoGrupo> Produtos(int loja, int grupo, bool porDescricao);

// A product not yet in the group: its description and its priority in one of its other groups
// (empty when it stands in none). False when the store has no such product.
bool BuscarProduto(int loja, int produto, QString &descricao, QString &prioridade);

struct Entrada
{
    int LOJ_CODIGO = 0, GRT_CODIGO = 0, PRO_CODIGO = 0;
    QString PRO_PRIORIDADE; // empty: NULL
    bool PGT_REPETIR = true, PGT_EXIBIRTELAVENDA = true;
    QString PRO_MDESCRICAO, PRO_PDESCRICAO, PRO_AADESCRICAO; // empty: NULL
};
// Adds the product to the group (inserir) or changes its entry; only when that succeeded, the
// captions of the store's product row. Raises the data version either way. False when the entry
// was not written (a duplicate, added meanwhile elsewhere, says nothing).
bool Gravar(const Entrada &e, bool inserir);
// Removes the product from the group.
bool Excluir(int loja, int grupo, int produto);
// Gives each product the priority in every touch group of the store.
void CopiarPrioridades(int loja, const std::vector<std::pair<int, QString>> &prioridades);

// The products' touch settings across groups.
struct ProdutoTouch
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PRO_MDESCRICAO, PRO_PDESCRICAO, PRO_AADESCRICAO;
    QString PRO_PRIORIDADE;
    QString PGT_REPETIR, PGT_EXIBIRTELAVENDA; // empty for a product-group list
};
struct Grupo
{
    int codigo = 0;
    QString descricao;
};
// Kind 0: the product groups; kind 1: the touch groups (inactive ones included).
std::vector<Grupo> Grupos(int tipo, int loja);
// The products of the kind's group (0: of every group of the kind), by code or by description.
std::vector<ProdutoTouch> ProdutosTouch(int tipo, int loja, int grupo, bool porDescricao);
// Writes the store row's captions (empty: NULL) and priority (first four characters).
bool GravarProdutoTouch(int loja, const ProdutoTouch &p);
// Writes the two flags into every touch group of the product; values other than "S"/"N" are
// left as stored.
bool GravarFlags(int loja, int produto, const QString &repetir, const QString &exibir);

} // namespace TMDProdutoGrupoTouch
