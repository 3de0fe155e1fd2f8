#pragma once
// A tab-card terminal (PDV 3) on a fresh store with the demo catalogue, a scripted operator, and
// the card module's dialogs answering from the fixture's fields; the payment screen records what
// it was handed and closes the sale.
#include "support/TerminalBalcaoTeste.h"

#include "core/Currency.h"
#include "sale/finalize/EntradaFinalizaVenda.h"

#include <QDate>
#include <optional>

class TmdCartao;
class TMD;

class CartaoTeste : public TerminalBalcaoTeste
{
protected:
    // demo: a demo script of db/demo loaded into the store (its products, its settings).
    explicit CartaoTeste(const char *demo = nullptr) : TerminalBalcaoTeste(demo) {}
    void SetUp() override;
    void TearDown() override;

    // Holds the card (as a card screen does) and launches the product code on it.
    bool lancar(TmdCartao &c, qint64 cartao, const QString &codigo, const QString &qtde = QStringLiteral("1"));
    // Holds the card and loads its open sale into the module, as the screens do.
    bool carregar(TmdCartao &c, qint64 cartao);
    // A card opened with one item of product 2 and left stored, the module ready for the next
    // card; its sale number.
    int abrirCartao(qint64 cartao);
    // A second terminal (PDV 4) on the same store, made current.
    std::unique_ptr<TMD> outroTerminal();
    QString situacao(int venda);

    TmdCartao *cartao = nullptr;
    // What the dialogs answer.
    int portaria = 0;
    Currency valorPortaria;
    bool portariaConfirma = true;
    int perguntasPortaria = 0;
    Currency taxaDialogo;
    int perguntasTaxa = 0;
    int qtdAdicional = 0;
    int perguntasAdicional = 0;
    // The payment screen: what it was handed; pago false leaves the sale unpaid.
    std::optional<EntradaFinalizaVenda> recebida;
    bool pago = true;
};
