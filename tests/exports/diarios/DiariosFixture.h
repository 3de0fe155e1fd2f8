#pragma once
// A store with two cash days of sales written by hand for the daily export files:
//
// store 1 (default store, CNPJ 11.222.333/0001-81, site codes franchise 77 / store 0105)
// 10/03 pdv 1 opening 1 (ANA, ECF 3), pdv 2 opening 1 (BRUNO, no sale; printer 5 registered)
//   1 F  bruto 30,00 discount 4,50 total 25,50, change 4,50: items 2 x 10,00 and 1 x 10,00 (18%);
//        cash 30,00; CPF 123.456.789-09
//   2 F  total 40,00, tip 4,00: one item 40,00 (FF); cash 10,00 + card 34,00 (NSU 000123);
//        NFC-e 456; a formatted CNPJ
//   3 C  cancelled, total 12,00: item 12,00; cash 12,00
//   4 A  still open: item 5,00; cash 5,00
//   withdrawal 50,00 and supply 100,00 on pdv 1
// 11/03 pdv 2 opening 1 (BRUNO)
//   1 F  total 7,25: one item 7,25; card 7,25 without a card transaction row
// 12/03 still open, without sales
// store 2 (franchise 88 / store 0200) has a finished sale of 100,00 on 10/03.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DiariosFixture : public ::testing::Test
{
protected:
    static QDate d1() { return QDate(2026, 3, 10); }
    static QDate d2() { return QDate(2026, 3, 11); }
    static QDate d3() { return QDate(2026, 3, 12); }
    void SetUp() override;
    void TearDown() override;

    void executar(const QString &sql, const SqlParams &params = {}) { db.executar(sql, params); }
    void venda(int loja, const QDate &d, int controle, const char *situacao, int pdv, const char *bruto, const char *descto,
               const char *total, const char *troco = "0", const char *gorjeta = "0");
    void item(int loja, const QDate &d, int controle, int lancto, int produto, const char *qtde, const char *unit,
              const char *aliquota = "18,00", const char *cancelado = "N");
    void pagamento(int loja, const QDate &d, int controle, int seq, int fin, const char *valor);
    // The file's lines, without their CR LF; fails when a line does not end with CR LF.
    static QStringList linhasArquivo(const QString &arquivo);

    TestDatabase db;
    QTemporaryDir pasta;
    TMD md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
