#pragma once
// The customer account statement over a period, day by day ("CONTA CLIENTE" detailed): for each
// day on which one customer bought on account or paid, the day's debits (items, fees, discount)
// and credits (payments by method, change, vouchers), and the period's debit, credit and balance.
// The same lines serve the screen (48 columns) and the printer of report 58 (40 or 48).
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct tImpressora;

class ExtratoDetalhado
{
public:
    ExtratoDetalhado(int CLI_CODIGO, const QDate &inicio, const QDate &fim) : m_cliente(CLI_CODIGO), m_inicio(inicio), m_fim(fim) {}

    // The customer's days with movement (finished sales on account or payments, any account) within
    // the dates, or over all dates when both are invalid; ascending; nullopt when the database could
    // not be read.
    [[nodiscard]] static std::optional<std::vector<QDate>> Dias(int CLI_CODIGO, const QDate &inicio = {}, const QDate &fim = {});

    // The statement's lines; `imp` is the printer's profile when printing (the titles go expanded),
    // null for the screen. Empty when the period has no day with movement.
    [[nodiscard]] std::optional<QStringList> Linhas(int largura, const tImpressora *imp = nullptr);

    // The statement on the text printer of report 58; false when nothing was printed.
    [[nodiscard]] bool Imprimir();

private:
    [[nodiscard]] bool debitos(const QDate &dia, Currency &debito);
    [[nodiscard]] bool creditos(const QDate &dia, Currency &credito);
    void linha(const QString &t) { m_linhas << t; }
    void valor(const QString &rotulo, Currency v);
    void titulo(const QString &t, const tImpressora *imp);

    int m_cliente;
    QDate m_inicio, m_fim;
    int W = 48;
    QStringList m_linhas;
};
