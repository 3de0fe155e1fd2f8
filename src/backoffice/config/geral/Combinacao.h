#pragma once
// The store's product combination rules (the products launched with every combination, or with
// combinations of a given size) as the combination page lists and edits them, and the store's
// composition operations (additions and removals) as the composition page lists them and their
// dialog changes them. Widget-free: messages and questions go through the prompter.
#include "backoffice/config/geral/ConfigGeral.h"
#include "core/Currency.h"

#include <optional>
#include <vector>

namespace ConfigGeral {

// One line of the rules list: its text, and the rule number (0 for a header or an empty line,
// which are drawn bold).
struct LinhaRegra
{
    QString texto;
    int codigo = 0;
};

// The lines of the rules list, grouped by the number of combined products (every combination first).
std::vector<LinhaRegra> linhasRegras(const std::vector<RegraCombinacao> &regras);

// The deletion of the rule on a line of the list (none: no line selected): refused with a message
// for no line or a header, asked before; true when a rule was taken out of the edition.
bool ExcluirRegra(Edicao &e, const std::vector<LinhaRegra> &linhas, std::optional<int> linha);

// What the rule dialog holds when it is saved.
struct RegraDigitada
{
    int tipo = -1;         // 0 every combination, 1 a given number of products; -1 none chosen
    int quantidade = 0;    // products of the combination (second type)
    int produto = 0;       // product code; 0 none
    Currency qtde;         // quantity launched
};
// The dialog's save checks in their order: the message and the control at fault.
std::optional<Recusa> verificarRegra(const RegraDigitada &r);
// The help text of the rule type and size: when the type is chosen (or the dialog opens), or when
// the size changes (`daQuantidade`), which alone warns of a size below 2.
QString textoAjudaRegra(int tipo, const QString &quantidade, bool daQuantidade);

// Description and unit of a product of the store; none when it is not there (a read error was shown).
struct ProdutoDaLoja
{
    QString descricao;
    QString unidade;
};
std::optional<ProdutoDaLoja> produtoDaLoja(int loja, int produto);
// The product with its level as the list shows it: "REFRI/GRANDE", or the product alone.
QString descricaoComNivel(const QString &produto, const QString &nivel);

// A composition operation of the store.
struct OperacaoComposicao
{
    int codigo = 0;
    QString descricaoTela;
    QString descricaoCupom;
    QString tipo;            // "A" addition, "R" removal: never changed here
    QString ativo;
    QString prioridade;      // as typed
    QString minimo;
    QString maximo;
    bool trabalhaOperacao = false;
    bool categorizar = false;
    bool caixaSelecao = false;
    QString considerarValor; // "S", "N" or "D" (removals only); empty: none chosen
};

// Every operation of the store in code order; false after a reported read error.
[[nodiscard]] bool operacoesDaLoja(int loja, std::vector<OperacaoComposicao> &ops);
std::optional<OperacaoComposicao> lerOperacao(int loja, int codigo);
// The texts of an operation's row in the operations grid, in the grid's column order.
QStringList colunasOperacao(const OperacaoComposicao &op);
QStringList titulosOperacoes();
// The "Considerar Valor" items an operation of the type offers, and their codes.
void itensConsiderarValor(const QString &tipo, QStringList &itens, QStringList &codigos);
// The dialog's save checks in their order.
std::optional<Recusa> verificarOperacao(const OperacaoComposicao &op);
// Writes the operation's settings in a transaction of its own; false after a reported error.
[[nodiscard]] bool gravarOperacao(int loja, const OperacaoComposicao &op);

} // namespace ConfigGeral
