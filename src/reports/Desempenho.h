#pragma once
// The performance report of one store over a period of cash days: the gross sales by sale mode and
// the operating result, the cash count by payment method, tickets and customers, the sales put on
// customer accounts, the manual invoices, the fee products, the summary by head-office sale type
// and the product mix with its technical-sheet cost; and its text, 80 columns in the viewer or the
// profile's width on the printer.
#include "cash/reports/Untfuncoes_contacliente.h"
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ArquivoImpressao;
struct tImpressora;

namespace Desempenho {

struct Pagamento
{
    QString nome;
    Currency total;
};

struct Contagem
{
    QString nome;
    Currency sistema, manual;
};

struct NotaManual
{
    int tipo = 0;
    Currency bruto, desconto, acrescimo;
    Currency liquido() const { return bruto + acrescimo - desconto; }
};

struct Produto
{
    int grupo = 0, produto = 0, nivel = 0;
    double qtde = 0;
    Currency subtotal, custo;
    QString descricao;      // empty when the level has no catalogue row
    QString grupoDescricao; // idem
};

struct TipoVenda
{
    int codigo = 0; // 0 when the head-office sale type is not registered
    QString nome;
    Currency subtotal;
};

struct MoedaEstrangeira
{
    QString nome;
    Currency vendaMoeda, vendaReal, trocoMoeda, trocoReal;
    Currency valorMoeda() const { return vendaMoeda - trocoMoeda; }
    Currency valorReal() const { return vendaReal - trocoReal; }
};

struct Dados
{
    // Gross sales of the closed registers by sale mode; FB_CLIENTE: the sales on account.
    Currency FB_BALCAO, FB_DELIVERY, FB_MESA, FB_CARTAO, FB_CLIENTE, FB_MANUAL, FB_NFE;
    Currency DESCONTO, TROCO, GORJETA, DIFERENCA, CVALEEMITIDO, PAGTOCLIENTE;
    Currency TXSERVICO, COUVERT, ESTACIONAMENTO, TXENTREGA;
    Currency PORTARIA, TOTMESA, CONSUMACAO, CONSUMACAOREAL, VLRTXSERV, TOTCOUVERT, TOTESTACIONA;
    Currency TOTSANGRIA, TOTSUPRIMENTO, VLRDOACAO;
    Currency TXPRODENTREGA, TXPRODSERVICOMESA, TXPRODSERVICOCARTAO;
    qint64 TC = 0, QTDECLIENTE = 0, clientes = 0, QTDENTREGA = 0;
    Untfuncoes::TotaisContaCliente conta;
    std::vector<NotaManual> manuais;
    std::vector<Contagem> contagem;
    std::vector<Pagamento> debitos;
    std::vector<Produto> produtos;
    std::vector<TipoVenda> tipos;
    std::vector<MoedaEstrangeira> moedas; // read only when the store takes foreign currencies

    Currency bruto() const;
    Currency totalDebitos() const;
    Currency resultado() const;
    Currency ticketMedio() const;
    Currency ticketMedioCliente() const;
    Currency sistema() const;
    Currency manual() const;
};

// Whether the store closed a cash register on a day of the period; nullopt when the query failed
// (told by the data module).
[[nodiscard]] std::optional<bool> HaCaixaFechado(int loja, const QDate &inicial, const QDate &final);

// The settings the report follows, read by OpcoesAtuais().
struct Opcoes
{
    bool zerados = false;     // value lines of zero printed too
    bool homologacao = false; // the customer-account lines of the result left out
    bool mesaQtdeCliente = false;
    bool exibirCusto = false;
    bool txEntregaProduto = false, txMesaProduto = false, txCartaoProduto = false;
    int produtoTxEntrega = 0, produtoTxMesa = 0, produtoTxCartao = 0;
    bool moedaEstrangeira = false; // the foreign-currency summary
    int moedaPadrao = 0;           // the store's own currency, left out of it
    QString simboloMoeda;          // the local currency's symbol in its title
};
Opcoes OpcoesAtuais();

// Every figure of the period; nullopt when a query failed (told by the data module).
[[nodiscard]] std::optional<Dados> Ler(int loja, const QDate &inicial, const QDate &final, const Opcoes &o);

// The whole text. `visualizacao`: 80 columns for the viewer; otherwise the profile's widths and
// its expanded and condensed sequences, and the product mix, the longest part, paced for a slow
// printer: every line goes out as it is written; after the mix's column titles the writer waits
// 2000 ms, and before every further 50 product rows (rows 51, 101, ...) 1200 ms.
// The wait the printed product mix takes, in milliseconds (by default the thread sleeps; a test
// records the waits instead). An empty function puts the default back.
void DefinirPausa(std::function<void(int ms)> pausa);
void Escrever(ArquivoImpressao &F, const tImpressora &imp, const Dados &d, const Opcoes &o, const QDate &inicial, const QDate &final,
              bool visualizacao);

} // namespace Desempenho
