#pragma once
// What the closing needs of a delivery, table or tab-card sale's own row for its fee item: the
// fee kind and fee product settings of the sale type, the fee column of the mode row (loaded with
// the sale in the central data module's record set, so a change is stored with the sale), the
// next launch numbers of the sale and the waiter of a table. No widgets.
#include "core/Currency.h"

#include <QString>
#include <optional>

class ClientDataSet;

class ModoVendaTaxa
{
public:
    // The sale types with a fee column: 2 delivery, 3 table, 4 tab card; nothing for the others.
    [[nodiscard]] static std::optional<ModoVendaTaxa> DoTipo(int TipoVenda);

    int TipoVenda() const { return m_tipo; }
    // The fee kind setting as stored (CFG_DELTIPOTXENTREGA, CFG_MESTIPOTXSERVICO, CFG_CARTIPOTXSERVICO).
    QString TipoTaxa() const;
    // The fee is charged as a product line: the fee kind is "P", compared as stored.
    bool TaxaComoProduto() const { return TipoTaxa() == QLatin1String("P"); }
    // The fee product code (CFG_DELPROCODTXENTREGA, CFG_MESPROCODTXSERVICO, CFG_CARPROCODTXSERVICO).
    int ProdutoTaxa() const;
    // The fee column's name (VDE_VLRTXENTR, VME_VLRTXSERV, VCA_VLRTXSERV).
    QString CampoTaxa() const;
    // "Entrega" for delivery, "Serviço" otherwise (the fee's name in messages).
    QString NomeTaxa() const;

    // The sale's mode row is loaded.
    [[nodiscard]] bool TemLinha() const;
    // The fee column of the mode row (0 when empty or when there is no row).
    Currency Taxa() const;
    // Writes the fee column and posts; an empty value (null) when `vazia`.
    void DefinirTaxa(Currency valor, bool vazia = false);

    // The next launch number and fiscal item number of the open sale (after every item,
    // cancelled ones too); 1 for a sale without items.
    static int ProximoLancto();
    static int ProximoLanctoF();
    // The waiter of the table's last launch (0 for other sale types or when none).
    int Garcom() const;

private:
    explicit ModoVendaTaxa(int tipo) : m_tipo(tipo) {}
    ClientDataSet &linha() const;
    int m_tipo;
};
