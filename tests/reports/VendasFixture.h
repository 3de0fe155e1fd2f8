#pragma once
// A store with two days of sales whose revenue is worked out by hand, and a third cash day
// without sales:
//
// 10/03 (pdv 1 opening 1, ANA; pdv 2 opening 1, BRUNO)
//   1 counter   F  item 2 x 5,00 kept (12:10), item 3,00 cancelled before production; discounts 1,00 + 0,50
//   2 table     F  pdv 2: 20,00 at 23:50 and 6,00 at 00:20 (after midnight, same cash day); service 2,60
//   3 counter   C  item 50,00 cancelled after production (13:00): a cancelled sale never counts
//   4 delivery  F  15,00 (19:05), fee 4,00, take out, application 7
//   5 NF-e      F  header 30,00, item 30,00 (14:00), a sale invoice
//   6 counter   F  its one item (7,00) cancelled before production; discount 0,25
// 11/03 (pdv 1 opening 1, ANA; opening 2, BRUNO, without sales); the control numbers start again
//   1 card      F  card 1001, control 5, main: 12,00 (10:15), service 1,20
//   2 card      F  card 1002, control 6, joined into control 5: 8,00 (10:40), service 0,80
//   3 manual    F  invoice 123 series "1" standing for a table sale: 9,99 (11:00), surcharge 0,50
//   4 counter   A  still open: 4,00 (11:30)
// Store 2 has a finished counter sale of 100,00 on 10/03 that no report of store 1 may count.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <functional>

class QLineEdit;
#include <gtest/gtest.h>

class VendasFixture : public ::testing::Test
{
protected:
    static QDate d1() { return QDate(2026, 3, 10); }
    static QDate d2() { return QDate(2026, 3, 11); }
    static QDate d3() { return QDate(2026, 3, 12); }
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    SqlValue ler(const QString &sql, const SqlParams &params = {}) { return db.ler(sql, params); }
    void venda(int loja, const QDate &d, int controle, int tipo, const char *situacao, int pdv, int abertura, const char *bruto,
               const char *descto = "0", const char *descItem = "0", const char *total = "0");
    void item(int loja, const QDate &d, int controle, int lancto, const char *qtde, const char *unit, const char *hora,
              const char *cancelado = "N", const char *momento = nullptr, const char *subtotal = nullptr);
    // Runs `confirmar` with a bad initial date, a bad final date and a reversed period, each refused
    // with its warning (`avisos`: the screen's wording of the first two).
    void recusarPeriodos(QLineEdit *inicial, QLineEdit *final, const std::function<void()> &confirmar, const QStringList &avisos);
    // The next report viewer opened: its text goes to `texto` and it is closed.
    static void lerVisualizador(QString &texto);
    // Printer profile of the report on terminal 1 writing to a file; the file's path.
    QString perfil(int relatorio, int tipoColuna);

    TestDatabase db;
    QTemporaryDir pasta;
    TMD md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
