#pragma once
// The store of the bulk tax-rate and price screens: the demo catalogue plus a group 9 "LOTE" of
// generated products (codes from 10001), one price level each, written by one set-based block.
// Every tenth product has no rate, every seventh a price of 0; every fifth a CST that does not
// fit its rate.
#include "TelasCatalogoVendaTeste.h"

// The question when a screen with unsaved changes closes.
inline const QString PerguntaSalvar = QStringLiteral("Deseja salvar as alterações?");

class ConfigAliquotaValorTeste : public TelasCatalogoVendaTeste
{
protected:
    static constexpr int Quantidade = 3000;
    void SetUp() override;
    // Rows of the generated group meeting the condition (on P, R, N).
    int contarLote(const QString &condicao);
};
