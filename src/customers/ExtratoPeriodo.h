#pragma once
// The customer account statement for a period ("Relatorio por periodo Conta Cliente"): for every
// customer and cash date the items consumed on account by sale type, the fees and discounts of
// those sales, the payments received by method, the balance carried in, the day's consumption,
// payment and balance, a summary of each day and one of the whole period. Either the open
// accounts of one customer (or of all) over a range of cash dates, or one settled account over
// all its dates. The same lines serve the screen (48 columns) and the printer (40 or 48).
#include "core/Currency.h"
#include "core/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace LinhasExtrato {
// The two lines of the current item row of a statement (description and level; quantity, unit,
// price and value) in the width; the item's value.
Currency item(QStringList &linhas, const DataSet &ds, int largura);
// The charges a sale type keeps in its own table (1 counter, 2 delivery, 3 table, 4 card): the
// table, the select-list of their sums (F0, F1, ... in printing order) and their labels; nullptr
// for another type.
struct Cobrancas
{
    const char *tabela;
    const char *somas;
    std::initializer_list<const char *> rotulos;
};
const Cobrancas *cobrancas(int tipo);
} // namespace LinhasExtrato

class ExtratoPeriodo
{
public:
    struct Criterios
    {
        int CLI_CODIGO = 0;   // 0: every customer
        QDate inicio, fim;    // the cash dates of the period mode
        int VCL_CONTROLE = 0; // above 0: that settled account over all its dates
    };

    explicit ExtratoPeriodo(const Criterios &c) : m_c(c) {}

    // The statement's lines for the width; empty when no account has a row in the criteria;
    // nullopt when the database could not be read (told by the database layer).
    [[nodiscard]] std::optional<QStringList> Linhas(int largura);

    // The statement on the text printer of report 53 (40 columns when its profile says so); false
    // when nothing was printed (no printer for the report, no port, a report-engine profile: the
    // last two with their messages).
    [[nodiscard]] bool Imprimir();

    // The statement's rows (items grouped by sale, product, level and price, then the payments of
    // accounts without a finished sale), in the statement's order.
    struct Consulta
    {
        QString sql;
        SqlParams params;
    };
    static Consulta ConsultaLinhas(const Criterios &c, bool soPagtosValidos);

    // The sums the statement prints (customer 0: every customer).
    [[nodiscard]] std::optional<Currency> TotalPagarDia(int cliente, const QDate &dia) const;
    [[nodiscard]] std::optional<Currency> TotalPagoDia(int cliente, const QDate &dia) const;
    [[nodiscard]] std::optional<Currency> TotalPagarPeriodo(int cliente) const;
    [[nodiscard]] std::optional<Currency> TotalPagoPeriodo(int cliente) const;
    [[nodiscard]] std::optional<Currency> SaldoAnterior(int cliente, const QDate &dia) const;

protected:
    [[nodiscard]] bool consultarLinhas(DataSetPtr &ds, bool soPagtosValidos) const;
    QString colunas() const;
    bool quitada() const { return m_c.VCL_CONTROLE > 0; }
    [[nodiscard]] std::optional<Currency> soma(bool pagar, int cliente, const QDate &dia, bool periodo) const;
    [[nodiscard]] std::optional<Currency> lerSaldoAnterior(int cliente, const QDate &dia) const;
    [[nodiscard]] bool subtotal(int tipo, int cliente, const QDate &dia);
    [[nodiscard]] bool resumoPagamentos(int cliente, const QDate &dia, Currency &pagoDia);
    // The sale type's charges and the totalisation of the consumption of a group with items.
    [[nodiscard]] bool totalizacao(int tipo, int cliente, const QDate &dia, Currency produtos);
    [[nodiscard]] bool fecharGrupo(int cliente, const QDate &dia, int tipo, bool temItens, Currency produtos);
    [[nodiscard]] bool resumo(const QString &titulo, const std::optional<Currency> &pagar, const std::optional<Currency> &pago);
    [[nodiscard]] bool resumoDia(const QDate &dia);
    [[nodiscard]] bool resumoPeriodo();
    void linha(const QString &t) { m_linhas << t; }
    void valor18(const QString &rotulo, Currency v);
    void valor19(const QString &rotulo, Currency v);
    void tituloTipo(int tipo);

    // The statement's sums of every customer and day it covers, read once for a whole statement
    // by a few grouped statements (the customer's rows only, reached through her accounts) instead
    // of a handful of statements a day over the store's day; the per-day reads above answer from
    // them while they are loaded.
    struct Forma
    {
        int FIN_CODIGO;
        QString FIN_NOME;
        Currency valor;
    };
    struct Subtotal
    {
        bool lido = false;
        Currency total, desconto, bruto;
        std::vector<Currency> taxas;
    };
    struct SomasDia
    {
        Currency pagar, pago, troco, contraVale;
        std::vector<Forma> formas;
        Subtotal tipos[4];
    };
    [[nodiscard]] bool carregarSomas();
    [[nodiscard]] std::optional<QStringList> montarLinhas(DataSet &ds);
    [[nodiscard]] bool lerSubtotal(const LinhasExtrato::Cobrancas &t, int tipo, int cliente, const QDate &dia, Currency &bruto, Currency &desconto,
                                   std::vector<Currency> &taxas) const;
    [[nodiscard]] bool lerPagamentos(int cliente, const QDate &dia, std::vector<Forma> &formas, Currency &troco, Currency &contraVale) const;
    QString condicaoSomas(bool venda, SqlParams &p) const;
    const SomasDia *somasDia(int cliente, const QDate &dia) const;
    std::optional<std::map<std::pair<int, QDate>, SomasDia>> m_somas;
    // Each customer's balance before the first day of the period.
    mutable std::map<int, Currency> m_saldoInicial;

    Criterios m_c;
    int W = 48;
    // The last day's payments read, kept while one statement is built.
    struct PagoDia
    {
        int cliente;
        QDate dia;
        Currency valor;
    };
    mutable std::optional<PagoDia> m_pagoDia;
    QStringList m_linhas;
    Currency m_taxas, m_descontos;
};
