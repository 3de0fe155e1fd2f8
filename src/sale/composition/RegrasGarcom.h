#pragma once
// The rules the two waiter terminals share (the one that launches on tables and the one that
// launches on tab cards), without widgets: which kind of waiter terminal this is, the captions and
// keys of their buttons, the quantity of the next launch and its checks, the production hold of
// new items, and which settings keep buttons off. Each screen keeps only what its sale (table or
// card) does differently.
#include "core/Currency.h"
#include "sale/model/RegrasLancamento.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace RegrasGarcom {

// A touch waiter terminal (its terminal row says PDV_TERMINALGARCOMTOUCH "S", any case) works with
// the grids and shows captions without key hints; any other waiter terminal starts with the
// code pad open, shows the keys in the captions and answers them. Read from the terminal's row
// each time, as another PC may have changed it; a failed reading counts as a keyboard terminal.
bool TerminalTouch();

// One button of a waiter terminal's bar: its object name, its caption, and the key that presses it
// on a keyboard terminal (with the text of that key for the caption; a numeric-pad key is marked).
struct Botao
{
    const char *nome;
    QString legenda;
    int tecla = 0;          // Qt key; 0: no key
    QString nomeTecla;      // "F3", "Espaço", "*"
    bool tecladoNumerico = false;
    bool legendaFixa = false; // the caption is the same on both kinds of terminal
};

// The bar's buttons in the order of `nomes`: those both waiter terminals have (code pad, deletion,
// combination, composition, launch lookup, information, observation and the production buttons)
// and the screen's own.
std::vector<Botao> Barra(std::initializer_list<const char *> nomes, const std::vector<Botao> &proprios);

// The caption of the button: on a keyboard terminal the key follows in brackets ("Excluir Item [F4]").
QString Legenda(const Botao &b, bool touch);

// The button a key presses: only on a keyboard terminal and only without Shift, Ctrl or Alt; null
// when the key presses none.
const Botao *BotaoDaTecla(const std::vector<Botao> &botoes, int tecla, bool tecladoNumerico, bool modificador, bool touch);

// The quantity keys: "+ 1" adds one; "- 1" takes one away unless the quantity is exactly 1 (so 1.5
// goes to 0.5 and then to -0.5, which the launch refuses).
Currency Mais(Currency q);
Currency Menos(Currency q);
// The quantity as the screen shows it after "+ 1" and "- 1" ("#########0.###").
QString TextoQtde(Currency q);

// The checks before a launch, in order: a quantity at or below 0 ("Quantidade inválida."), the
// path's confirmation of a large quantity (ConfirmarQtdeLancto: at or above a CFG_CONFQTDE above
// 0, "Não" refuses) and the store's limit on one item's subtotal. False after the message or the
// "Não": nothing is launched.
[[nodiscard]] bool ValidarLancto(const RegrasLancamento &Regras, Currency Qtde, Currency ValorUnitario);
// The waiter terminals' checks: the quantity and its confirmation; these terminals set no limit
// on one item's subtotal.
[[nodiscard]] bool ValidarLanctoTerminal(const RegrasLancamento &Regras, Currency Qtde);

// The production hold of new items: the button's caption, whether it may be pressed, and the mark
// each launch carries ("S" held back from production, empty sent as usual).
struct Producao
{
    bool habilitado = false;
    QString legenda;
    QString espera;
};
// The state a screen starts in, from CFG_ENVIITEMESPEPROD and CFG_PADRENVIITEMPROD.
Producao ProducaoInicial();
// The state after the button was pressed on the given caption.
Producao AlternarProducao(const QString &legendaAtual);

// The items that were on the sale before this visit are loaded (hidden until deletion mode) only
// when CFG_TLGPERMEXCITEMLANCADOANT is exactly "S".
bool ItensAnteriores();

} // namespace RegrasGarcom
