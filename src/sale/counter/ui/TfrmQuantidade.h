#pragma once
// Quantity and guest-count entry, keyboard and touch.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QString>

class TfrmQuantidade
{
public:
    // Pre-filled with Quantidade when above 0; true and the new value when confirmed.
    [[nodiscard]] static bool ExibirForm(Currency &Quantidade);
};

class TfrmTouchQTDE
{
public:
    // From a quantity button (bBotaoQtde) only whole numbers; otherwise the product is shown and
    // up to three decimals are taken.
    [[nodiscard]] static bool ExibirForm(int TipoVenda, Currency &Quantidade, const QString &sPRODUTO, const QString &sUN,
                           bool bBotaoQtde);
    // Sale types 1 to 5: a typed weight of a scale product needs a supervisor when the store says
    // so (asked before the pad opens); false when refused.
    [[nodiscard]] static bool AutorizarPesoManual(int TipoVenda);

    // The product each sale mode is launching: the counter's is read here; the delivery, table,
    // tab-card and manual-sale modules are the shell's to read (sale types 2 to 5).
    struct Ganchos
    {
        static constexpr const char *Registro = "TfrmTouchQTDE::Ganchos";
        Gancho<int(int TipoVenda)> ProdutoAtual{Registro, "ProdutoAtual"};
        static Ganchos &instancia();
    };
};

class TfrmQtdCliente
{
public:
    [[nodiscard]] static bool ExibirForm(int &QtdCliente);
};

class TfrmTouchQtdCliente
{
public:
    [[nodiscard]] static bool ExibirForm(int TipoVenda, int &QtdCliente);
};
