#pragma once
// A counter terminal that issues electronic documents (NFC-e by default), on a fresh store with
// the demo catalogue: the products carry a complete tax registration (CST 00 at 18%, PIS and
// COFINS "01", CFOP 5102, an allowed NCM) and the store rates PIS 0.65% and COFINS 3%. Sales are
// made and stored by the counter's own data module.
#include "support/TerminalBalcaoTeste.h"

#include "core/Currency.h"

#include <QByteArray>
#include <QString>

// What a child process of the crash tests left: its store's database and its folder (the lines
// "BANCO=" and "PASTA=" it printed), removed when this goes.
struct SaidaFilho
{
    explicit SaidaFilho(const QByteArray &saida);
    ~SaidaFilho();
    SaidaFilho(const SaidaFilho &) = delete;
    SaidaFilho &operator=(const SaidaFilho &) = delete;
    QString banco, pasta;
};
// The first column of the first row of a query on that database file.
SqlValue lerBanco(const QString &banco, const QString &sql);

class NotaTeste : public TerminalBalcaoTeste
{
protected:
    void SetUp() override;
    void TearDown() override;
    void dadosExtras() override;

    // A product of that code and price (tax registration as the demo products').
    void produto(int codigo, const QString &preco);
    // Sells the products (code, quantity), pays in cash and stores the sale; its number.
    int vender(const std::vector<std::pair<int, QString>> &itens);
    // The sale's net total set as a discount or surcharge would leave it.
    void totalVenda(int venda, const QString &total);
    SqlValue nota(const char *coluna, int venda);
    SqlValue itemNota(const char *coluna, int venda, int item);
    int itensNota(int venda);
    void tipoEmissao(int tipo);
};
