#pragma once
// The rules of the discount dialogs (free sale discount, item discount, registered discounts),
// shared by the keyboard and touch twins. No widgets: messages and the supervisor go through
// the prompt interface.
#include "core/Currency.h"

#include <QString>
#include <vector>

class RegrasDesconto
{
public:
    enum class Tipo { Percentual, Valor };
    // What the dialog does with its entry after a confirmation attempt.
    enum class Resultado { Confirmado, CampoEsvaziado, CampoSelecionado };

    struct Parametros
    {
        Currency ValorReferencia{};
        Currency ValorTotal{};
        Currency vVlrDescto{};        // the sale's discount so far
        bool touch = false;         // which supervisor dialog
        bool porItem = false;       // item variant: bound is the total, percentages over the chosen items
        bool ProgFide = false;      // loyalty redemption (touch): always by value
    };

    explicit RegrasDesconto(const Parametros &p);

    // False, after the message, when the total is not above zero (the dialog is not shown).
    [[nodiscard]] bool Abrir();
    Tipo tipo() const { return m_tipo; }
    // The entry the dialog opens with (the accumulated discount when it opens by value).
    QString textoInicial() const { return m_textoInicial; }
    int tamanhoMaximo() const { return m_tipo == Tipo::Percentual ? 5 : 8; }
    // Enter on an empty field, or the kind buttons; loyalty mode stays by value.
    void AlternarTipo();
    void DefinirTipo(Tipo t);
    // Item variant: the reference follows the chosen items.
    void DefinirReferencia(Currency v) { m_p.ValorReferencia = v; }
    Currency referencia() const { return m_p.ValorReferencia; }

    // Runs the confirmation on the typed text. Confirmado: vVlrDescto() holds the new total
    // discount and desconto() the amount just given.
    [[nodiscard]] Resultado Confirmar(const QString &texto);
    Currency vVlrDescto() const { return m_p.vVlrDescto; }
    Currency desconto() const { return m_desconto; }

private:
    Parametros m_p;
    Tipo m_tipo = Tipo::Percentual;
    QString m_textoInicial{};
    Currency m_desconto;
};

// A registered discount (CADDESCONTO) as the selection list shows it.
struct DescontoCadastrado
{
    int DSC_CODIGO = 0;
    QString DSC_DESCRICAO{};
    QString DSC_TIPO{};   // "P" or "V"
    QString TIPO{};       // "PERCENTUAL" or "VALOR"
    Currency DSC_VALOR{};
    QString DSC_AUTGER{};
};

class SelecaoDesconto
{
public:
    struct Parametros
    {
        Currency ValorReferencia{};
        Currency ValorTotal{};
        Currency vVlrDescto{};
        QString ps_UsuAut{};
        Currency pr_VlrDescPre{};     // the registered discount chosen earlier in this sale
        bool pb_ModoTouch = false;
    };
    explicit SelecaoDesconto(const Parametros &p) : m_p(p) {}

    // Loads the store's active registered discounts; false, after the message, when the total is
    // not above zero or the query failed.
    [[nodiscard]] bool Abrir();
    const std::vector<DescontoCadastrado> &descontos() const { return m_lista; }
    // Confirms the row: asks "Confirma o desconto?", a supervisor when the row needs one and
    // checks the bound. True when chosen; the results are then in parametros().
    [[nodiscard]] bool Confirmar(int linha);
    const Parametros &parametros() const { return m_p; }
    int pi_CodDescSele() const { return m_codigo; }

private:
    Parametros m_p;
    std::vector<DescontoCadastrado> m_lista;
    int m_codigo = 0;
};

// The item selection of the item discount dialogs: the sale's items that are not cancelled, in
// launch order, each chosen at first. The item record set itself is only read.
class SelecaoItensDesconto
{
public:
    struct Item
    {
        int VIT_NUMLANCTO = 0;
        int PRO_CODIGO = 0;
        QString ProdutoNivel{};
        Currency VIT_QTDE{};
        QString PRO_UNIDADE{};
        Currency VIT_VLRUNIT{};
        Currency SubTotal{};
        bool escolhido = true;
    };
    // Reads the open sale's items; the reference starts at `ValorReferencia`.
    explicit SelecaoItensDesconto(Currency ValorReferencia);
    const std::vector<Item> &itens() const { return m_itens; }
    QString marcas() const;
    void Alternar(int linha);
    void MarcarTodos();
    void DesmarcarTodos();
    Currency referencia() const { return m_referencia; }

private:
    void marcar(int linha, bool escolhido);
    std::vector<Item> m_itens;
    Currency m_referencia;
};
