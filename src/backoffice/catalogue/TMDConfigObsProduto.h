#pragma once
// The observations allowed per product (CONFIGOBSPRODUTO): a product with rows accepts only those
// observations on its sale items; one without accepts any observation of the store. Widget-free.
#include <QString>
#include <vector>

namespace TMDConfigObsProduto {

struct Observacao
{
    int OBS_CODIGO = 0;
    QString OBS_DESCRICAO;
};

// The product's description when it has its store row (RCADPRODUTO); false when not registered.
bool ProdutoRegistrado(int loja, int produto, QString &descricao);
// True when some product of the store names this one as its main product.
bool TemSubProdutos(int loja, int produto);
// The store's observation; false when there is none with that code.
bool BuscarObservacao(int loja, int obs, QString &descricao);
// The product's observations, in code order.
std::vector<Observacao> Observacoes(int loja, int produto);

// Adds one observation to the product (audit row under the terminal's default store) and raises
// the data version. False when the database refused (shown).
bool Incluir(int loja, int produto, int obs, const QString &descricao);
// Removes one; `atualizarVersao` raises the data version afterwards.
bool Excluir(int loja, int produto, int obs, const QString &descricao, bool atualizarVersao);

enum class Copia { Copiada, SemObservacoes, SemProdutos, Erro };
// Replaces the destination's observations by the origin's, all or nothing.
Copia CopiarParaProduto(int loja, int origem, int destino);
// The same for every product of the product group other than the origin, which keeps its own.
Copia CopiarParaGrupo(int loja, int origem, int grupo);
// The product group's description; false when not registered.
bool GrupoRegistrado(int loja, int grupo, QString &descricao);

} // namespace TMDConfigObsProduto
