// Discount rules of the products (automatic and on request) applied to the sale's items.
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_number.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

// Finds the rule in CADPRODUTODESCTO that applies to a sale item and turns it into money, with
// totals for a whole sale built on top. descontoRegra matches one product, type of sale and
// moment, and asks clienteQualificado when the rule is tied to the customer list.
// CalculaDescontoSempre sums the discounts of moment S, from the open record set or from the
// tables, while CalculaDescontoConformeSolicitacao uses moment C and sums item totals instead. The
// two AA methods bypass descontoRegra and read a fixed value straight from the table. A failed
// rule query counts as no discount.
bool TMDVenda::clienteQualificado(int CLI_CODIGO)
{
    DataSetPtr ds;
    // A customer code of zero or less is refused before the query runs, because || stops at the
    // first true operand. A failed query counts as not qualified.
    if (CLI_CODIGO <= 0
        || MDDatabase(m_core).Consultar(QStringLiteral("SELECT CDE_DATA, CDE_VALIDADE FROM CADCLIENTEDESCTO WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"),
                            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"CLI", CLI_CODIGO}})
               != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const qint64 validade = ds->FieldByName(QStringLiteral("CDE_VALIDADE")).asInteger();
        const QDate inicio = ds->FieldByName(QStringLiteral("CDE_DATA")).asDate();
        // A validity of 0 does not expire, whatever the start date holds. Otherwise the start day
        // is day one: a start on 10 March with validity 5 adds 4 days, so 14 March is the last day
        // that qualifies. One row in force is enough.
        if (validade == 0 || (inicio.isValid() && inicio.addDays(validade - 1) >= MDIdentity(m_core).dCAI_DATA))
            return true;
    }
    return false;
}

// The discount of the first active rule of the moment that the item reaches (the highest minimum
// quantity first); valorDoItem answers the item total instead of the discount.
Currency TMDVenda::descontoRegra(int CLI_CODIGO, int TipoVenda, int PRO_CODIGO, int PNI_NIVEL, Currency Quantidade,
                                 Currency VIT_VLRUNIT, const QString &momento, bool valorDoItem)
{
    // With PNI_NIVEL at zero or less the level condition is switched off, and rules of any level
    // compete by minimum quantity. With minimums of 5 and 10, a quantity of 12 brings the 10 rule
    // first, while 7 finds just the 5 rule.
    DataSetPtr ds;
    // An item of a level takes only that level's rule; a rule of a product no longer registered
    // gives nothing.
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT D.PDE_TIPO, D.PDE_VALOR, D.PDE_CLIENTELISTA FROM CADPRODUTODESCTO D "
                                        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = D.LOJ_CODIGO AND P.PRO_CODIGO = D.PRO_CODIGO WHERE "
                                        "D.LOJ_CODIGO = :LOJ AND D.PRO_CODIGO = :PRO AND D.PDE_TIPOVENDA = :TIPO AND "
                                        "D.PDE_MOMENTO = :MOM AND D.PDE_ATIVO = 'S' AND D.PDE_QTDEMIN <= :QTDE AND "
                                        "(:NIVEL <= 0 OR D.PNI_NIVEL = :NIVEL) ORDER BY D.PDE_QTDEMIN DESC"),
                         ds, TMDDatabase::ibtAuxiliar,
                         {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"PRO", PRO_CODIGO}, {"TIPO", TipoVenda}, {"MOM", momento},
                          {"QTDE", Quantidade}, {"NIVEL", PNI_NIVEL}})
        != TMDDatabase::rsOk)
        return {};
    const Currency totalItem = subtotal(Quantidade, VIT_VLRUNIT);
    // The rule is the first row that qualifies: a rule of the customer list that the customer is
    // not on leaves the item without discount (a lower rule does not stand in for it).
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The customer is looked up just for rules marked S in PDE_CLIENTELISTA; for other rules
        // the customer code plays no part.
        if (ds->FieldByName(QStringLiteral("PDE_CLIENTELISTA")).asString() == QStringLiteral("S") && !clienteQualificado(CLI_CODIGO))
            return {};
        // Placed after the customer check, so the item total too is answered only when the rule
        // applies to this customer.
        if (valorDoItem)
            return totalItem;
        const Currency valor = ds->FieldByName(QStringLiteral("PDE_VALOR")).asCurrency();
        // A $ rule is an amount per unit: quantity 3 with value 1.50 gives 4.50.
        if (ds->FieldByName(QStringLiteral("PDE_TIPO")).asString() == QStringLiteral("$"))
            return Untfuncoes::ArredondarProduto({Quantidade, valor}, 2);
        // Any other type is taken as a percentage of the item total: 10 on 45.00 gives 4.50.
        return Untfuncoes::ArredondarPercentual({totalItem, valor}, 2);
    }
    return {};
}

// Fixes the moment to S and asks for the discount, not the item total. It depends on its arguments
// alone, so the item need not be in the open record set.
Currency TMDVenda::CalculaDescontoSempreProduto(int CLI_CODIGO, int TipoVenda, int PRO_CODIGO, int PNI_NIVEL,
                                                Currency Quantidade, Currency VIT_VLRUNIT)
{
    return descontoRegra(CLI_CODIGO, TipoVenda, PRO_CODIGO, PNI_NIVEL, Quantidade, VIT_VLRUNIT, QStringLiteral("S"), false);
}

// Gathers the items into a plain list first and prices them in one loop, so both sources share the
// treatment of joined cards and the rounding. A zero answer may mean no discount, a sale that is
// not loaded or a failed query; the caller cannot tell them apart.
Currency TMDVenda::CalculaDescontoSempre(int CLI_CODIGO, bool Geral, bool PeloCdsVendaItem, const QDate &CAI_DATA,
                                         int VEN_CONTROLE)
{
    struct Item { int numero; int produto; int nivel; Currency qtde; Currency unit; };
    std::vector<Item> itens;
    int tipo = 0;
    const int loja = MDIdentity(m_core).iLojaPadrao;
    if (PeloCdsVendaItem) {
        // The record set holds one sale, so a different control number or date must not be
        // answered with its items.
        if (!vendaCarregada(CAI_DATA, VEN_CONTROLE))
            return {};
        tipo = int(cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        // Passing false leaves out cancelled items, as the VIT_CANCELADO condition does in the SQL
        // branch.
        paraCadaItem(false, [&](ClientDataSet &it) {
            itens.push_back({int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                             int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                             int(it.FieldByName(QStringLiteral("PNI_NIVEL")).asInteger()),
                             it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                             it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()});
        });
    } else {
        const SqlParams chave{{"LOJ", loja}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
        DataSetPtr ds;
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                             ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
            return {};
        tipo = int(ds->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT FROM VENDAITEM WHERE "
                                            "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VIT_CANCELADO = 'N' "
                                            "ORDER BY VIT_NUMLANCTO"),
                             ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
            return {};
        for (ds->First(); !ds->Eof(); ds->Next())
            itens.push_back({int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                             int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                             int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger()),
                             ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                             ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()});
    }
    Currency total;
    for (const Item &i : itens) {
        // An item joined from another card takes that card's customer; without Geral it is left out.
        int cliente = CLI_CODIGO;
        // An item without a join row, or whose lookup fails, keeps CLI_CODIGO as its customer.
        DataSetPtr j;
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT C.CLI_CODIGO FROM VENDAITEMJUNCAO J LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = "
                                            "J.LOJ_CODIGO AND C.CAI_DATA = J.CAI_DATA AND C.VEN_CONTROLE = J.VEN_CONTROLEORIGEM "
                                            "WHERE J.LOJ_CODIGO = :LOJ AND J.CAI_DATA = :DATA AND J.VEN_CONTROLE = :VEN AND "
                                            "J.VIT_NUMLANCTO = :NUM"),
                             j, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}, {"NUM", i.numero}})
                == TMDDatabase::rsOk
            && !j->IsEmpty()) {
            if (!Geral)
                continue;
            cliente = int(j->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        }
        // Lines are priced one by one, so quantities of the same product are not added up to reach
        // a minimum: two lines of 3 do not reach a rule that starts at 5.
        total = arredondar(total + CalculaDescontoSempreProduto(cliente, tipo, i.produto, i.nivel, i.qtde, i.unit), 2);
    }
    return total;
}

// The answer is not a discount but the sum of the full totals of the items that a C rule reaches:
// with items of 20.00 and 15.00 and a rule for the first alone, it is 20.00.
Currency TMDVenda::CalculaDescontoConformeSolicitacao(int CLI_CODIGO)
{
    Currency total;
    if (!cdsVenda.Active() || cdsVenda.IsEmpty())
        return total;
    const int tipo = int(cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    paraCadaItem(false, [&](ClientDataSet &it) {
        total += descontoRegra(CLI_CODIGO, tipo, int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                               int(it.FieldByName(QStringLiteral("PNI_NIVEL")).asInteger()),
                               it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                               it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(), QStringLiteral("C"), true);
    });
    return total;
}

// Takes the active $ rule with the lowest minimum quantity and answers its value as stored. Unlike
// descontoRegra, it does not look at moment, level, quantity or customer list.
Currency TMDVenda::RetornarValorDescontoItemAA(int PRO_CODIGO, int TipoVenda)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT FIRST 1 PDE_VALOR FROM CADPRODUTODESCTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                        "AND PDE_TIPOVENDA = :TIPO AND PDE_TIPO = '$' AND PDE_ATIVO = 'S' ORDER BY PDE_QTDEMIN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", PRO_CODIGO}, {"TIPO", TipoVenda}})
        != TMDDatabase::rsOk)
        return {};
    return ds->FieldByName(QStringLiteral("PDE_VALOR")).asCurrency();
}

// Looks the rules up under tvBalcao, whatever type the open sale has, and adds one rule value per
// uncancelled item.
Currency TMDVenda::CalcularValorDescontoAA()
{
    Currency total;
    paraCadaItem(false, [&](ClientDataSet &it) {
        total += RetornarValorDescontoItemAA(int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()), tvBalcao);
    });
    return total;
}
