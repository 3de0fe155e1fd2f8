#pragma once
// The raw baseline: the rows an operation reads and writes, with statements prepared once on an
// attachment of its own through the database client's interface, and nothing else. What the
// program does beyond this is its own cost.
#include <QDate>
#include <QString>
#include <memory>

class Bruto
{
public:
    explicit Bruto(const QString &arquivo);
    ~Bruto();
    Bruto(const Bruto &) = delete;
    Bruto &operator=(const Bruto &) = delete;

    // An item by product code into an open sale: the product, its levels, the item row, and the
    // commit the program does after each item.
    void lancarItem(int venda, int item, int produto);
    // The same, the product found by its bar code first.
    void lancarItemBarras(int venda, int item, const QString &barras);
    // A new sale: its row, its counter row, the first item, committed.
    void abrirVenda(int venda, int produto);
    // A sale of five items written and committed in one transaction.
    void gravarVenda5(int venda, int produtoBase);
    // The closing of an open sale: its totals and situation, two payment rows, committed.
    void fecharVenda2Pagamentos(int venda);
    // The first 50 products whose description starts with the text, in order.
    int pesquisar(const QString &inicio);
    // The figures of the cash reports of one opening, each aggregated in the database: the opening
    // row with its gross sales, the sale, account-payment and mode totals, the payment methods, the
    // product movement, the sale-type summary, the billing by hour and the cash count. The rows read.
    int relatorioCaixa(const QDate &dia, int pdv, int abertura);

private:
    void prepararRelatorio();
    struct Impl;
    std::unique_ptr<Impl> d;
};
