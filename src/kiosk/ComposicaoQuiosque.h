#pragma once
// The kiosk's composition of a product that composes itself (a sandwich), without widgets: on the
// ingredient page each ingredient stays ("NORMAL"), goes ("SEM") or comes reinforced ("NO
// CAPRICHO"); on the add-on page paid extras are added unit by unit. Confirmed, the product and
// one line per change go into the sale under one composition number, the price spread so that the
// lines charge the product's price plus the additions less the removals.
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace Kiosk {

// Operation codes the kiosk uses.
enum OperacaoAA { opAdicional = 1, opSem = 2, opExtra = 3 };

struct ComponenteAA
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PRO_DESCRICAODETALHADA;
    QString PRO_IMAGEMVENDA;
    Currency PNI_VALOR;   // shown
    Currency PNI_VALORPO; // the unit price
    int PNI_NIVEL = 0;
    QString PNI_DESCRICAO, PRO_UNIDADE, PRO_CODBARRA;
    int PRP_CODIGO = 0, PPI_SEQ = 0;
    int CPC_QTDELANCTO = 0;
    QString SEM, EXTRA, NORMAL; // "S" marked, "N" offered and not marked, " " not offered
    int QTDE = 0;               // add-on units
};

// A change the customer chose, as it will be written.
struct EscolhaAA
{
    int COM_NULA = 0;
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO, PNI_DESCRICAO, PRO_UNIDADE, PRO_CODBARRA, PRO_IMAGEM;
    Currency PNI_VALOR;
    QString ALI_FISCAL;
    QString Tipo;          // "A" adds, "R" removes
    QString TipoDescricao; // the operation's screen text
    int CODOPERACAO = 0;
    QString CONSIDERARVALOR;
    int QTDELANCTO = 0;
    int PRP_CODIGO = 0, PPI_SEQ = 0;
};

// Prices of the lines of a confirmed composition: B the product's price, the changes in writing
// order (removals first). The product line carries the reduction when the removals are worth
// more than the additions; otherwise the removal credit makes the first additions free or
// cheaper. Removals, and lines of operations that carry no value, cost 0.
struct PrecosComposicaoAA
{
    Currency produto;              // M
    std::vector<Currency> linhas;  // the unit price of each change
    Currency removido, adicionado; // R and A
};
PrecosComposicaoAA PrecificarComposicao(Currency B, const std::vector<EscolhaAA> &ordenadas);

class ComposicaoAA
{
public:
    // `produto` is the product to compose; `restricao` the product whose composition is set up.
    ComposicaoAA(int produto, int restricao, int idioma, bool fiscal);

    // Checks that the store composes on the kiosk, looks the product up and loads the first page
    // (the add-on page when no ingredient is set up). `totalPedido` is the order's total so far.
    // False (the customer told) when it cannot be composed.
    [[nodiscard]] bool Abrir(Currency totalPedido);
    // Opens again the composition of a launch whose guided sale was given up (call before Abrir):
    // the add-on page first with the units chosen before, the ingredient marks kept for
    // "VOLTAR" and for the lines; the ingredient page with its marks when there is no add-on.
    void Retomar(std::vector<EscolhaAA> anteriores) { m_anteriores = std::move(anteriores); }

    enum Pagina { Ingredientes, Adicionais };
    Pagina pagina() const { return m_pagina; }
    const std::vector<ComponenteAA> &Lista() const { return m_lista; }
    bool SemExtra() const; // no ingredient offers the reinforced portion
    Currency TotalTela() const;
    int idioma() const { return m_idioma; }
    int Produto() const { return m_produto; }
    QString DescricaoProduto() const { return m_descricao; }

    // An ingredient's mark: opSem, opExtra or 0 for "NORMAL"; false when the operation's limit
    // refused it (the customer told).
    [[nodiscard]] bool Marcar(std::size_t i, int operacao);
    void Mais(std::size_t i);
    void Menos(std::size_t i);

    enum Passo { Fica, Adiante, Confirmado, Cancelado };
    [[nodiscard]] Passo Confirmar(); // "CONFIRMAR" of the page shown
    [[nodiscard]] Passo NaoObrigado(); // "NÃO, OBRIGADO" of the add-on page
    [[nodiscard]] Passo Voltar();    // "VOLTAR" (the ingredient page's "CANCELAR" too)

    const std::vector<EscolhaAA> &Escolhas() const { return m_escolhas; }

    // Writes the product line and a line per change into the open sale (opening it when none is),
    // under the next composition number. The launch number of the product line, 0 on failure.
    [[nodiscard]] int Lancar(int VIT_NUMLANCTOPRINCIPAL, bool obrigatoria);

private:
    [[nodiscard]] bool carregar(Pagina p);
    [[nodiscard]] bool minimo() const;
    [[nodiscard]] bool escolher();
    [[nodiscard]] bool retomar();
    struct Operacao
    {
        bool existe = false;
        QString COP_TIPO, COP_DESCRICAOTELA, COP_CONSIDERARVALOR;
        int COP_NUMLANCTOMAX = 0, COP_NUMLANCTOMIN = 0;
    };
    static Operacao operacao(int codigo, bool ativos = true);

    int m_produto, m_restricao, m_idioma;
    bool m_fiscal;
    Pagina m_pagina = Ingredientes;
    bool m_soAdicionais = false;
    std::vector<ComponenteAA> m_lista;
    std::vector<EscolhaAA> m_escolhas;
    std::vector<EscolhaAA> m_anteriores;
    int m_proximo = 1;
    Currency m_base;      // the product's price for the screen's total
    Currency m_inicial;   // the order's total plus the product's price
    // The product as looked up.
    int m_nivel = 0;
    QString m_descricao, m_nivelDescricao, m_unidade, m_codBarra, m_imagem, m_aliquota;
    Currency m_preco;
    int m_dpi = 0, m_trp = 0, m_prp = 0, m_ppi = 0;
    QString m_desmVO; // the product's guided-sale ticket split flag, for its own line only
};

} // namespace Kiosk
