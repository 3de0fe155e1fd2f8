#pragma once
// A delivery terminal (PDV 3) on a fresh store with the demo catalogue, a registered customer with
// address and fee entry, a courier, a scripted operator, and the payment screen played by the
// fixture (cash for the whole order, the sale made effective as the payment screen does).
#include "support/TerminalBalcaoTeste.h"

#include "core/Currency.h"
#include "sale/finalize/EntradaFinalizaVenda.h"

#include <QDate>
#include <optional>

class TmdDelivery;
class TMD;

class DeliveryTeste : public TerminalBalcaoTeste
{
protected:
    // `demo` names one more script of the demo folder, as for the counter terminal.
    explicit DeliveryTeste(const char *demo = nullptr) : TerminalBalcaoTeste(demo) {}
    void dadosExtras() override;
    void SetUp() override;
    void TearDown() override;

    // A new order for customer 1 with the products launched, entry finished through the payment
    // step; its sale number (0 when it could not be made).
    int pedido(std::initializer_list<const char *> produtos = {"2"});
    // The order being entered for customer 1, with the products launched and not yet paid.
    bool lancar(std::initializer_list<const char *> produtos);
    int numeroPedido(int venda);
    QString situacao(int venda);
    // A second terminal (PDV 4) on the same store, made current.
    std::unique_ptr<TMD> outroTerminal();

    TmdDelivery *d = nullptr;
    std::optional<EntradaFinalizaVenda> recebida;
    int FIN_CODIGO = 1; // the method the payment screen pays with
};
