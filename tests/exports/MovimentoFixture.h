#pragma once
// A store with two days of movement whose export files are written out by hand in the tests:
//
// 10/03 pdv 1 opening 1 closed (ANA operating, BRUNO supervising; float 100,00; counted 5,00
//       short; a withdrawal of 30,00 and a cancelled one of 10,00; a supply of 20,00)
//   1 counter   F  control 123, order 45; discounts 5,00 + 0,50 on items; 2 x 7,50 kept, a
//                  soft drink cancelled during the sale; paid 10,00 in method 1
//   2 counter   C  control 124, order 46; cancelled after production (its burger) and during the
//                  sale (its soft drink); a payment row that a cancelled sale never shows
//   3 table     F  control 40, table 12; tip 1,50, service 2,60, cover 0; 0,25 x 8,00 of the
//                  2 l soft drink served by CARLOS at 20:00; paid 10,60 in method 2
// 11/03 pdv 1 opening 1 still open
//   4 card      F  control 5, card 1001; entrance 15,00, table total 7,50; one burger by CARLOS
//   5 manual    F  invoice 123 series "1" sub-series " AB "; an observation of the full 40 characters
//   6 counter   F  no counter row: only its product and its waiter (DANI) reach the file
// 12/03 pdv 1 opening 1 closed, without sales.
// Store 2 sells on 10/03; nothing of it may reach store 1's files.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class MovimentoFixture : public ::testing::Test
{
protected:
    static QDate d1() { return QDate(2026, 3, 10); }
    static QDate d2() { return QDate(2026, 3, 11); }
    static QDate d3() { return QDate(2026, 3, 12); }
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    void venda(int loja, const QDate &d, int controle, int tipo, const char *situacao, const SqlValue &descto = {},
               const SqlValue &descItem = {}, const SqlValue &gorjeta = {});
    void item(int loja, const QDate &d, int controle, int lancto, int produto, int nivel, const char *qtde, const char *unit,
              const char *hora, const char *cancelado = "N", const char *momento = nullptr, int garcom = 0,
              const QString &obs = {});
    void pagamento(const QDate &d, int controle, int numero, int metodo, const char *valor);
    // A text padded with blanks to `n`; the lines as a file holds them, each ended by CR LF.
    static QString b(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' ')); }
    static QByteArray crlf(const QStringList &linhas) { return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }
    // The file's bytes, read back.
    QByteArray ler(const QString &arquivo) const;
    // The audit rows of the log database with that module and action.
    qint64 auditorias(int modulo, int acao) const;

    TestDatabase db;
    QTemporaryDir pasta;
    TMD md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
