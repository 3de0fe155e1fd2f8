#pragma once
// The raw baseline: the rows an operation reads and writes, with statements prepared once on an
// attachment of its own through the database client's interface, each operation in one short
// transaction of its own as the program's is (started, used, committed), and nothing else. What
// the program does beyond this is its own cost.
#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>
#include <memory>

namespace Firebird { class ITransaction; }

class Bruto
{
public:
    explicit Bruto(const QString &arquivo);
    // A start's reads, raw: the schema's version rows and the store's settings. The rows read.
    static int partida(const QString &arquivo);
    ~Bruto();
    Bruto(const Bruto &) = delete;
    Bruto &operator=(const Bruto &) = delete;

    // An item by product code into an open sale: the product, its levels, the item row, committed.
    void lancarItem(int venda, int item, int produto);
    // The same, the product found by its bar code first.
    void lancarItemBarras(int venda, int item, const QString &barras);
    // A new sale: its number from the day's counter (committed on its own), then its row, its
    // counter-sale row and the first item, committed. The sale's number.
    int abrirVenda(int produto);
    // A sale of five items: its number, then its row and items, committed.
    void gravarVenda5(int produtoBase) { gravarVenda(produtoBase, 5); }
    // The same with `itens` items.
    void gravarVenda(int produtoBase, int itens);
    // The closing of an open sale: its totals and situation, two payment rows, committed.
    void fecharVenda2Pagamentos(int venda);
    // Every product's code and description, as the search over the products reads them; with
    // `niveis`, every active price level of the active products with the product's description and
    // bar code, as the counter's search reads them; both in the order the search opens in. With
    // `primeiras`, only that many of the first rows. The rows read.
    int abrirPesquisa(bool niveis = false, int primeiras = -1);
    // The head office's product file applied raw: each group, product, its store row and its two
    // price levels written with UPDATE OR INSERT, prepared once, all in one transaction. The
    // products written.
    int atualizarProdutos(const QStringList &linhas);
    // The first 50 products whose description starts with the text in any case, in order.
    int pesquisar(const QString &inicio);
    // The figures of the cash reports of one opening, each aggregated in the database: the opening
    // row with its gross sales, the sale, account-payment and mode totals, the payment methods, the
    // product movement, the sale-type summary, the billing by hour and the cash count. The rows read.
    int relatorioCaixa(const QDate &dia, int pdv, int abertura);
    // The table map's statement (its named parameters :LOJ, :DATA1, :DATA2 and :TEMPO), prepared on
    // its first call and run in a short transaction of its own, every row fetched. The rows read.
    int mapaMesas(const QString &sql, const QDate &inicio, const QDate &fim, int tempo);
    // Any read-only statement with named parameters (integers, dates or texts), each text prepared
    // on its first call and kept; run in a short transaction of its own, every row fetched. The
    // rows read.
    int consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros);
    // The audit database the bulk changes write to.
    void abrirLog(const QString &arquivo);
    // A bulk change as a skilled hand writes it: the rows to change read (`linhas`: the product's
    // code and its old value), the one UPDATE `alteracao`, and an audit row a product in the audit
    // database (`auditoria` with %1 the code, %2 the old value), both committed. The rows audited.
    int alterarComAuditoria(const char *alteracao, const char *linhas, const QString &auditoria);

    // The SINTEGRA file's reads of the store for the period (the Z reductions, their totalisers, the
    // fiscal items under them and the manual invoices), each statement prepared once, then one
    // line of 126 characters per row read written to the file. The rows read.
    int sintegra(const QDate &inicio, const QDate &fim, const QString &arquivo);
    // The SPED Fiscal's reads the same way (the coupon items with their products, the printers, the
    // reductions and totalisers, the NF-e and the paper invoices). The rows read.
    int sped(const QDate &inicio, const QDate &fim, const QString &arquivo);

private:
    void prepararRelatorio();
    int numerar();
    void item(Firebird::ITransaction *t, int venda, int item, int produto);
    struct Impl;
    std::unique_ptr<Impl> d;
};
