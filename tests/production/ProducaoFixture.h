#pragma once
// A store with a kitchen and a bar department, each on a printer of terminal 1 whose port is a
// folder of the test, a control department (expedition) routed nowhere until a test routes it,
// three products, and stored counter sales written straight into the database.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TMD;
class TMDCore;

namespace ProducaoTeste {

inline const QDate Dia{2026, 12, 15};
enum : int { Cozinha = 1, Bar = 2, Expedicao = 3 };
enum : int { Hamburguer = 101, Batata = 102, Refrigerante = 201, Sobremesa = 301 };

struct ItemVenda
{
    int numLancto;
    int produto;
    int dpi;
    Currency qtde = Currency(1);
    QString observacao = {};
    QString espera = {};     // "S": held
    QString cancelado = QStringLiteral("N");
};

// Departments, printers, routing and products; `pasta` holds the printers' folders.
void prepararLoja(TestDatabase &db, const QString &pasta);
// A finished counter sale of terminal 1 with its items, none sent to production yet.
void gravarVenda(TestDatabase &db, int VEN_CONTROLE, const QList<ItemVenda> &itens, int senha = 0);
// A stored pre-sale of terminal 1 (its number `PRV_CONTROLE`, shown as 3100 + it) with its items,
// none sent to production yet (a pre-sale item is never held: `espera` is not read).
void gravarPreVenda(TestDatabase &db, int PRV_CONTROLE, const QList<ItemVenda> &itens, int senha = 0);
// Production displays: the kitchen's (1) and the expedition's (2), a spare one (3) the kitchen
// falls back on when its display is not running, terminal 1 allowed to send to them, and the
// cash day open. `routear`: the items of a stored sale that go to a display (launch -> display).
enum : int { TrpCozinha = 1, TrpExpedicao = 2, TrpReserva = 3 };
void prepararTRP(TestDatabase &db);
void rotear(TestDatabase &db, int VEN_CONTROLE, const QList<std::pair<int, int>> &lanctoTrp);
// The module as terminal 1 of store 1 on the database, made current.
void prepararModulo(TMD &md, const QString &banco, const QString &pasta);

// A module a test holds without the central module's header: made by `preparar` (one of the
// preparations above or of the crash-test support) and current until it goes.
class Modulo
{
public:
    explicit Modulo(const std::function<void(TMD &)> &preparar);
    ~Modulo();
    Modulo(const Modulo &) = delete;
    Modulo &operator=(const Modulo &) = delete;
    TMDCore &core() const;
    operator TMDCore &() const { return core(); }

private:
    std::unique_ptr<TMD> m_md;
};
// Terminal 1 of store 1 on the database (prepararModulo).
std::function<void(TMD &)> terminal1(const QString &banco, const QString &pasta);
// A test on the store above: its database, the data folder of the printers, the scripted
// prompter and terminal 1's module.
class LojaProducaoTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TestDatabase db;
    ScriptedPrompter prompter;
    std::unique_ptr<Modulo> md;
    QString pasta;
};

// The folder of a department's printer and the tickets in it, in name order.
QString pastaDepto(const QString &pasta, int dpi);
QStringList tickets(const QString &pasta, int dpi);

} // namespace ProducaoTeste
