#pragma once
// The counter self-service screen's rules, without widgets: a customer (or an attendant for him)
// builds a counter order from tiles on a terminal whose self-service role is "P" (the order is a
// pre-sale a cashier charges later) or "V" (a counter sale paid on the touch payment screen). The
// order lives in the counter module (TmdBalcao, mode "AA"); this keeps the next quantity, the
// order's control label and its total, and runs the launch, the finishing and the leaving.
#include "core/Currency.h"

#include <QString>
#include <functional>

class AutoAtendimentoBalcao
{
public:
    Currency rQtde = Currency(1);   // quantity of the next launch
    bool bPerguntarViagem = false;  // ask eat-in or take-away when the screen is next shown
    QString lblControle;            // "PV" and the pre-sale's order number in ten digits
    QString lblVEN_CPFCNPJ;         // the identified consumer's document

    // Reads the scale for a product sold by weight (kind of weight of the terminal); false when
    // the reading was cancelled. The screen sets the scale dialog.
    std::function<bool(Currency &peso)> pesar;
    // The Dotz card dialog: true with the card number read. The screen sets it.
    std::function<bool(QString &numero)> lerDotz;

    // The terminal's role.
    static bool TerminalPreVenda();
    static bool TerminalVenda();

    // Launches a product: touched on a tile (its level) or typed on the code pad (level 0). True
    // when the item went into the order; every refusal was told.
    [[nodiscard]] bool Lancar(const QString &codigo, int nivel, bool codigoBarras);
    // "Finalizar Venda": asked first; true when the order ended (stored or paid) and the next one
    // starts clean.
    [[nodiscard]] bool Finalizar();
    // "Sair": refused while an order is open; true when the screen may close (the login, outside
    // the homologation configuration, said so).
    [[nodiscard]] bool Sair();
    // The Dotz card of a "V" terminal, read when the store's loyalty is Dotz
    // (CFG_FIDELIDADETIPO 1) opened by itself (CFG_DOTZABRIRAUTO): the number read goes into the
    // order's sVEN_DOTZID, empty when the dialog did not run or read none.
    void CartaoDotz();
    // "Finalizar Venda" is enabled: an order is open with lines in it.
    bool FinalizarHabilitado() const;

    void MaisUm();
    void MenosUm();
    QString TextoQtde() const;
    // The order's total as the screen shows it (currency symbol and " ###,###,##0.00").
    QString TextoTotal() const;
    Currency Total() const;

private:
    void atualizarTotal();
    void atualizarControle();
};
