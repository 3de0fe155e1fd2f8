#pragma once
// The guided-sale steps of one product of one store (CONFIGVENDAORIENTADA), as the guided-sale
// configuration screen keeps them: listed, checked and written one by one, deleted, and replicated
// to another product or to every product of a touch group. Widget-free; refusals are told through
// the prompt interface.
#include "core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace ConfigVendaOrientada {

struct Passo
{
    int CVO_SEQUENCIA = 0;
    bool Grupo = true;             // "Grupo": pick from a touch group; else "Produto": one fixed product
    bool TipoInformado = true;     // a type was chosen (a step is not saved without one)
    int Codigo = 0;                // the group or the fixed product
    Currency CVO_QTDE{};
    bool Obrigatorio = false;      // always true for a product step
    int PRO_CODIGOREF = 0;         // only a mandatory group step keeps one
    QString Descricao{};           // the group's touch description or the product's description
};

std::vector<Passo> Passos(int loja, int produto);
// One more than the highest step of the product (1 when it has none).
int ProximaSequencia(int loja, int produto);
// The product with its store row; nullopt when it is not registered there.
std::optional<QString> DescricaoProduto(int loja, int produto);
std::optional<QString> DescricaoGrupo(int loja, int grupo);
// The guided-sale data (steps, touch groups and their products) is kept by the head office
// (CFG_SINCVO "S"): the store only looks at it.
bool MantidaPelaMatriz();
// The user's access level on a guided-sale screen: changing (2) becomes looking (1) when the head
// office keeps the data.
int NivelAcesso(int nivel);
// The user may change the steps: access level 2 and the steps not kept by the head office.
bool PodeAlterar(int nivelAcesso);
// The reference product of a step: registered in the store's catalogue; nullopt when not.
std::optional<QString> DescricaoReferencia(int loja, int produto);
// Checks the step in the screen's order and writes it in a transaction of its own; false after the
// warning (or the database's own message). `qtde` empty: no quantity was typed.
[[nodiscard]] bool Salvar(int loja, int produto, Passo passo, const QString &qtde, bool inserir);
[[nodiscard]] bool Excluir(int loja, int produto, int sequencia);
// Replaces the destination's steps by a copy of the origin's (without reference products); a group
// copies to each of its products but the origin. False after the warning; nothing changes then.
[[nodiscard]] bool ReplicarParaProduto(int loja, int origem, int destino);
// copiaFalhou (when given): set when a copy failed after the checks (everything undone, told).
[[nodiscard]] bool ReplicarParaGrupo(int loja, int origem, int grupo, bool *copiaFalhou = nullptr);
// The products of the store that have steps, narrowed to those whose steps offer `grupo` (0: all).
std::vector<std::pair<int, QString>> ProdutosComVendaOrientada(int loja, int grupo);

} // namespace ConfigVendaOrientada
