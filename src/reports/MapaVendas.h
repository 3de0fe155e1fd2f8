#pragma once
// "Mapa de Vendas": for one store and a period, the quantity of each product and level sold at
// each terminal (up to five terminal columns, the lowest codes), the quantity cancelled, the total
// quantity, the value sold and each row's share of quantity and value.
#include "reports/EscritaTexto.h"
#include "reports/Tabela.h"

#include <QDate>
#include <array>

namespace MapaVendas {

struct Filtro
{
    int loja = 0;
    QDate inicial, final;
    int abertura = 0;  // 0: every cash opening
    int tipoVenda = 0; // VEN_TIPOVENDA; 0: every sale type
    int operador = 0;  // 0: every cash operator
    int grupo = 0;     // 0: every product group
    int produto = 0;   // 0: every product
};

// The terminals with sales in the period (any situation), ascending.
Relatorios::Consulta Terminais(const Filtro &f);

struct Mapa
{
    // Code of the terminal of each column; 0: the column has no terminal.
    std::array<int, 5> pdv{};
    // One row per product and level, by product then level: LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL,
    // PRO_DESCRICAO, PRO_UNIDADE, PNI_DESCRICAO, VIT_VLRUNIT (the value sold), PDV1 .. PDV5, CANC,
    // QTDE, PRODUTONIVEL, PERCQTDE and PERCVALOR (null while their total is 0).
    Relatorios::Tabela tabela;
    std::array<Currency, 5> totalPdv{};
    Currency totalCanc, totalQtde, totalValor;
    bool semMovimento = false; // no terminal sold in the period: nothing to show

    // A column is shown when it belongs to a terminal that sold something in the period.
    bool colunaVisivel(int n) const { return pdv[size_t(n)] != 0 && totalPdv[size_t(n)] > Currency(); }
    QString rotulo(int n) const { return QStringLiteral("PDV %1").arg(pdv[size_t(n)]); }
};

// Runs the queries and builds the map; nullopt when the database refused a query (already told).
[[nodiscard]] std::optional<Mapa> Montar(const Filtro &f);

// The texts of the printed header.
struct Cabecalho
{
    QString loja, inicial, final;
    int tipoVenda = 0;
};

// The 80-column text print on `e`: header, one line per row (a new page after line 62) and the
// totals; `imp` gives the condensed print sequences and the cutter.
void Escrever80(Controle::Escrita &e, const Mapa &m, const Cabecalho &c, const tImpressora &imp);

} // namespace MapaVendas
