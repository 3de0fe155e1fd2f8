#pragma once
// The list of the products a store has withdrawn from its sale types, with its filters, and the
// deletion of one row passed on to the online-ordering platform and the call centre. Widget-free.
#include <QString>
#include <QVector>

namespace ConsProdutoInativoTPV {

struct Linha
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    int TPV_CODIGO = 0; // 0: every sale type
    int TPV_CODIGOFC = 0;
    QString TPV_NOME;   // "TODOS" for the code 0
};

struct Filtro
{
    int produto = 0;        // 0: any
    int grupo = 0;          // 0: any
    int tipoVenda = -1;     // -1: "TODOS" (no filter)
    QString descricao;      // part of the product's description
    bool porDescricao = false;
};

QVector<Linha> Consultar(int loja, const Filtro &f);

// Makes a product available again on the online-ordering platform: "0" both kinds, "8" delivery
// only, "9" take-out only.
void HabiProdZuntFood(const QString &codigo, int produto);

// Deletes the row, tells the call centre and the online-ordering platform and writes the audit
// row. False when the database refused it (the message shown).
bool Excluir(int loja, const Linha &l);

} // namespace ConsProdutoInativoTPV
