#pragma once
// The sale settings of the product groups of a store (movement summary, touch and PDA shortcuts,
// shortcut order), changed one group at a time or for many groups at once. Widget-free.
#include <QString>
#include <QVector>
#include <optional>

namespace ConfigGrupoProdutoVenda {

struct Grupo
{
    int GRP_CODIGO = 0;
    QString GRP_DESCRICAO;
    QString GRP_RESUMOMOV;
    QString GRP_ATALHO;
    QString GRP_ATALHOPDA;
    QString GRP_PRIORIDADE; // empty: not set
};

// Every group of the store, active or not, by code.
QVector<Grupo> Carregar(int loja);
// Writes the settings of one group that differ from `antes` (what the list read), in a
// transaction of its own, and raises the data version: a column another terminal changed
// meanwhile keeps its value. Nothing changed: nothing written. False when the database refused
// it (the error shown).
bool Gravar(int loja, const Grupo &g, const Grupo &antes);

// The settings a bulk change sets; an unset one stays as it is.
struct Alteracao
{
    std::optional<QString> GRP_RESUMOMOV, GRP_ATALHO, GRP_ATALHOPDA; // "S" or "N"
    std::optional<int> GRP_PRIORIDADE;
};
// Sets them on every listed group in one transaction: all groups or none. Raises the data
// version once.
bool AplicarEmLote(int loja, const QVector<int> &grupos, const Alteracao &a);

// Marks the cash server's copy of the catalogue out of date (CFG_SCXPRODUTOSINCRONIZADO).
void ConfigurarProdutoSincronizado(int loja, const QString &flag);

} // namespace ConfigGrupoProdutoVenda
