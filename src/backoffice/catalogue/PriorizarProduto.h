#pragma once
// The "show first" flag (PRO_PRIORIZAR) of many products of a store at once: the list (one row
// per active price level of each active product, optionally one group or one product), the
// "Priorizar Todos" change over the list, and the save, which writes every product whose flag
// changed in one transaction (all of them or none). Widget-free: messages go through the
// prompter, progress through a callback that may stop the save before it is committed.
#include "core/Currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace PriorizarProduto {

struct Linha
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    Currency PNI_VALOR;
    QString PRO_PRIORIZAR;  // "S" or "N" (a null flag is read as "N")
    QString original;       // as stored: "S", "N" or "" for null
    bool priorizado() const { return PRO_PRIORIZAR == QLatin1String("S"); }
};

// The active group / product of the store with that code; true with its description.
bool ValidarGrupo(int loja, int grupo, QString *descricao = nullptr);
bool ValidarProduto(int loja, int produto, QString *descricao = nullptr);

// grupo / produto 0: no filter. Ordered by description (then price level).
std::vector<Linha> Carregar(int loja, int grupo = 0, int produto = 0);

// Reorders the list by code or by description; rows of one product keep their order.
void Ordenar(std::vector<Linha> &linhas, bool porDescricao);

// Sets the flag of the row and of every other row of the same product, so the list never shows
// one product both ticked and unticked.
void Marcar(std::vector<Linha> &linhas, size_t linha, bool priorizar);
// "Priorizar Todos": every row of the list (in memory only).
void MarcarTodos(std::vector<Linha> &linhas, bool priorizar);

using Progresso = std::function<bool(int feito, int total)>;
enum class ResultadoGravacao { Gravado, Recusado, Erro, Interrompido };

// Writes, in one transaction, the flag of every listed product whose stored flag differs (a null
// one is written as "N"). In homologation mode a row whose price is not above 0 refuses the save
// before anything is written ("Valor de produto inválido. Ele deve ser maior que zero."),
// *linhaRecusada then holds its position. A failed update rolls everything back ("Erro ao gravar
// configuração."). After the commit: one audit row per product written, and the list takes the
// stored flags as its new originals.
ResultadoGravacao Salvar(int loja, std::vector<Linha> &linhas, const Progresso &progresso = {}, int *linhaRecusada = nullptr);

} // namespace PriorizarProduto
