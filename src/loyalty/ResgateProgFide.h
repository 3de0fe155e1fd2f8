#pragma once
// The rules of the point redemption screen: the prizes a consumer identified in the Quirm
// programme may take (offered by the service, active in the store), the quantity of the next
// pick, the picks with the points they consume, and the confirmation that turns them into the
// product lines the sale launches as redeemed items. No widgets: refusals go through the prompt
// interface.
#include "core/Currency.h"
#include "loyalty/Untprogfide.h"

#include <QString>
#include <functional>
#include <vector>

class TMDCore;

class ResgateProgFide
{
public:
    struct Premio
    {
        int PRO_CODIGO = 0;
        QString Descricao; // PRO_MDESCRICAO when not blank, else PRO_DESCRICAO
        QString PRO_UNIDADE;
        int PNI_NIVEL = 0;
        QString PNI_DESCRICAO;
        Currency PNI_VALORPO; // the promotional price of the day, else the level's
        QString PRO_IMAGEMVENDA;
        double PONTUACAO = 0;
    };
    struct Escolhido
    {
        QString Linha1;
        int PRO_CODIGO = 0;
        double PRO_QTDE = 0;
    };

    explicit ResgateProgFide(const THRetoConsCli &Consulta) : m_consulta(Consulta) {}

    // The prizes on offer that the store sells (active product and level, in a touch group, not a
    // sub-product), in the order the touch screens use. False when the query failed (told).
    [[nodiscard]] bool CarregarPremios(TMDCore &m);
    const std::vector<Premio> &premios() const { return m_premios; }
    // The text panels' colours: the touch group of the redemption's guided-sale setting (product
    // 21), as the registration keeps them ("$00BBGGRR"); empty when none is set.
    struct Cores
    {
        QString GRT_MCORFUNDO, GRT_MCORFUNDO2, GRT_MCORFONTEDESCRICAO, GRT_MCORFONTECODIGO;
    };
    const Cores &cores() const { return m_cores; }

    double iQtde = 1;
    void Mais() { iQtde += 1; }
    void Menos()
    {
        if (iQtde != 1)
            iQtde -= 1;
    }

    // The sale's checks of a prize's product (its look-up and launch rules), given by the screen;
    // false after their message. Empty: no check.
    std::function<bool(int PRO_CODIGO)> ValidarLancamento;
    // A prize for a manual sale: its tax rate confirmed on the touch keypad (the proposal in, the
    // rate confirmed out); false when cancelled. Empty: no confirmation.
    std::function<bool(QString &Aliquota, const QString &Produto, const QString &Unidade)> ConfirmarAliquota;
    // A prize picked while guided sales nest (CFG_GRUPOTOUCHMULTINIVEL): the guided-sale steps of
    // the product go on the sale's stack as the sale screens push them; true when it has steps.
    std::function<bool(int PRO_CODIGO)> EmpilharVendaGuiada;
    // A prize with guided-sale steps was picked: the screen closes as confirmed.
    bool Concluido = false;

    // Adds the prize (index into premios()) with the current quantity; refused, after the message,
    // when the points would exceed those available or the sale's checks refuse the product. The
    // quantity returns to 1. A prize picked with quantity 1, while the single prizes stay within
    // the guided sale's quantity, pushes its guided-sale steps (Concluido when it has some).
    [[nodiscard]] bool Escolher(int Indice);
    void ExcluirItens() { m_escolhidos.clear(); m_consumidos = 0; }
    // False, after the message, while the points consumed stay below the minimum; else the picks
    // become the lines of `ProdSele` (quantity in thousandths).
    [[nodiscard]] bool Confirmar(THPadrao &ProdSele) const;
    // The picks as the lines of `ProdSele` (quantity in thousandths).
    void Transferir(THPadrao &ProdSele) const;

    const std::vector<Escolhido> &escolhidos() const { return m_escolhidos; }
    double disponiveis() const { return m_consulta.ur_PontAtual; }
    double minimo() const { return m_consulta.ur_PontMini; }
    double consumidos() const { return m_consumidos; }
    double restantes() const { return disponiveis() - m_consumidos; }
    const THRetoConsCli &consulta() const { return m_consulta; }

    // "#########0.###"
    static QString Numero(double v);

private:
    THRetoConsCli m_consulta;
    std::vector<Premio> m_premios;
    std::vector<Escolhido> m_escolhidos;
    double m_consumidos = 0;
    bool m_multiNivel = false;  // CFG_GRUPOTOUCHMULTINIVEL
    int m_qtdeVendaGuiada = 0;  // CVO_QTDE of the redemption's guided-sale setting (product 21)
    int m_unitarios = 0;        // prizes picked with quantity 1
    Cores m_cores;
};
