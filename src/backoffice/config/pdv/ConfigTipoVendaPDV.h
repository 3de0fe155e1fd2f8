#pragma once
// The terminal of each sale type of a store (CONFIGTIPOVENDAPDV): one line per sale type, with or
// without a terminal. The save rewrites the store's rows in one transaction: on a failure nothing
// of the store's assignments is lost. Widget-free.
#include <QList>
#include <QString>

class TMDCore;

namespace ConfigTipoVendaPDV {

struct Linha
{
    int tipoVenda = 0;
    QString nomeTipoVenda;
    int pdv = 0; // 0: none
    QString descricaoPdv;
};

struct Terminal
{
    int codigo = 0;
    QString descricao;
};

// Every sale type of the store in code order with its terminal (assignments of sale types that no
// longer exist are not listed).
QList<Linha> Carregar(TMDCore &md, int loja);
// The store's terminals, by description.
QList<Terminal> Terminais(TMDCore &md, int loja);
// Replaces the store's rows with the lines that have a terminal; false (nothing changed, the
// error told) when a statement fails.
[[nodiscard]] bool Gravar(TMDCore &md, int loja, const QList<Linha> &linhas);

} // namespace ConfigTipoVendaPDV
