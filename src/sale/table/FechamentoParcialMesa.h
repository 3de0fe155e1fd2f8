#pragma once
// The partial closing of a table: the lines of its sale the operator can pay now (by quantity or
// shared among people), and the confirmation that moves the chosen part into a sale of its own
// and runs its conference and payment, the rest staying on the table. When everything is chosen
// the table itself is conferred and paid instead.
//
// The window that shows the lines (and its touch twin) only presents them: it calls Abrir once,
// then the line operations (Mais, Menos, DefinirNumero, DefinirTipo, DivisaoProporcional) as the
// operator acts, shows Linhas() and Total(), and calls Confirmar; after a partial payment the
// lines are those left on the table, and BaixaTotal() says the whole table was paid (the window
// then closes). The table stays locked by the screen that opened it.
//
// Works on the table module (TmdMesa) and the sale record set of the current module.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class FechamentoParcialMesa
{
public:
    enum Tipo { PorQuantidade = 1, PorPessoas = 2 };

    // One line the operator can act on: plain items of one product and price summed into one line
    // (numbers 0), each item of a composition, combination or guided sale on a line of its own.
    struct Linha
    {
        int VIT_NUMLANCTO = 0, VIT_NUMLANCTOF = 0;
        int PRO_CODIGO = 0;
        QString PRO_DESCRICAO, PRO_UNIDADE;
        Currency VIT_VLRUNIT;
        Currency VLR_TOTAL;          // unit value of the whole group on a group's principal line
        bool VO_COMB_COMP = false;   // the item belongs to a guided sale, combination or composition
        bool VO_COMB_COMP_PRINC = false;
        int VIT_COMBINADO = 0;
        bool VIT_COMBINADOPRINCIPAL = false;
        int VIT_COMPOSTO = 0;
        bool VIT_COMPOSTOPRINCIPAL = false;
        bool VIT_PRINCIPAL_VO = false; // other items name it as their guided-sale principal
        int VIT_NUMLANCTOPRINCIPAL = 0;
        Currency VIT_QTDE;
        int TIPOBAIX = PorPessoas;
        int QTDEEDIT = 0;  // the number entered: a quantity or a number of people
        Currency QTDEBAIX; // quantity to move
        Currency SUBTOTAL; // value to move
    };

    // Stores the table sale's pending changes (committing the main component and keeping it
    // open) and reads its lines. False, after "Não existe produtos para dar baixa.", when it has
    // none. ModoTela: "TS" on a touch screen, otherwise "D".
    [[nodiscard]] bool Abrir(bool TelaTouch, const QDate &CaiData, int VenCtrl, int Mesa);

    const std::vector<Linha> &Linhas() const { return m_linhas; }
    // The line carries its own controls (plain lines and a group's principal line); the other
    // items of a group follow their principal.
    bool Editavel(int linha) const;
    Currency Total() const;

    // "+": one more (refused at the line's quantity by quantity; "Valor inferior a 0,01." when the
    // value would be under a cent). "-": one less. Each answers whether the number changed.
    [[nodiscard]] bool Mais(int linha);
    [[nodiscard]] bool Menos(int linha);
    // The number typed on the quantity dialog (whole; by quantity it stops at the line's quantity).
    [[nodiscard]] bool DefinirNumero(int linha, int numero);
    // "Qtde." / "Pessoas": the number back to 0 and the new type.
    void DefinirTipo(int linha, Tipo tipo);
    // Every line shared among this many people.
    void DivisaoProporcional(int pessoas);

    enum class Resultado {
        Recusado,  // nothing chosen, value 0 or the question answered "Não": nothing changed
        Cancelado, // the conference or the payment was abandoned or failed: the table as it was
        Parcial,   // the chosen part was paid; the lines are what is left
        Total,     // the whole table was paid
    };
    // Moves the chosen part into a sale of its own (or takes the whole table), confers it and
    // hands it to the payment screen of the mode. Afterwards the table sale is loaded in the
    // module again (when it still exists) and the lines read again.
    [[nodiscard]] Resultado Confirmar();
    bool BaixaTotal() const { return m_baixaTotal; }

    // The computation of one line (and, on a principal, of its group), public for the window's
    // model after it changed a number itself.
    void Calcular(int linha);

private:
    [[nodiscard]] bool lerLinhas();
    void recarregar(const QString &modo, int venda, const QDate &data);
    Currency quantidadePara(const Linha &l, int numero) const;
    bool inteira() const;
    [[nodiscard]] bool moverItens(int novaVenda, const QDate &novaData);
    [[nodiscard]] bool renumerarMesa();
    [[nodiscard]] bool novaVenda(int &venda, const QDate &data);

    std::vector<Linha> m_linhas;
    int m_mesa = 0, m_venda = 0;
    QDate m_data;
    QString m_modo = QStringLiteral("D");
    bool m_baixaTotal = false;
    bool m_fracionada = false;
};

// Puts a sale split off by a partial closing back on its table (its items after the table's,
// the table's gross recomputed) and commits; used when its payment was abandoned after its
// conference was stored, and by the recovery at start. False after the failure was told.
[[nodiscard]] bool DesfazerFechamentoParcial(const QDate &dataParte, int vendaParte, const QDate &dataMesa, int vendaMesa);

// The service charge left on a table whose bill (with `servico` on `brutoConferido`) was printed
// before part of it was paid: the share of its remaining items, rounded once to the cent.
[[nodiscard]] Currency ServicoRestante(Currency servico, Currency brutoConferido, Currency brutoRestante);
