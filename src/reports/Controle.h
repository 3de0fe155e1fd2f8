#pragma once
// The control and back-office reports: the customer registry (with its export file), the sale
// products, the item observations, the cheques received, the discounted sales, the cancelled items,
// the credit vouchers, and the product movement with its cost and by cash operator. Each has its
// query (bound values only), the figures the screen shows and its text layouts; the screens are in
// ui/TfrmControle.
#include "reports/Tabela.h"

#include <QDate>
#include <QDateTime>
#include <functional>

class ArquivoImpressao;
struct tImpressora;

namespace Controle {

// The header of a text report: the store combo's text and the moment printed.
struct Cabecalho
{
    QString loja;
    QDateTime momento = QDateTime::currentDateTime();
};

// The sale type's production name in the text reports: "BALCAO " for a counter sale.
QString NomeTipoVenda(int tipo);
// "product/level", or the product alone when the level has no description.
QString DescricaoNivel(const QString &produto, const QString &nivel);

// ---- Customers -------------------------------------------------------------------------------

struct FiltroCliente
{
    int loja = 0;
    int codigo = 0;             // 0: every customer
    QDate ultimoInicial, ultimoFinal; // last order; an invalid date applies no bound
    // Birthday window (day and month of each end); all four or none.
    int diaInicial = 0, mesInicial = 0, diaFinal = 0, mesFinal = 0;
    QChar bloqueado, brinde;    // 'S', 'N' or null for every customer
    int ordem = 0;              // 0 code, 1 name, 2 phone, 3 address, 4 registration, 5 birth date
    bool enderecoComposto = false; // the address from the street registry (CFG_DELTRABAREAATUACAO)
};
Relatorios::Consulta Clientes(const FiltroCliente &f);
// A day or month typed in the birthday window brought into range on leaving the field: blank stays
// blank, days 1..31, months 1..12.
QString AjustarDiaMes(const QString &texto, int maximo);

// The export: an optional title line and one line per customer, fixed-width fields each followed by
// "|", CRLF line ends, in the Windows code page. The fields are the registry's contact data only.
QByteArray ExportacaoClientes(const Relatorios::Tabela &t, bool titulo);
// Writes it through the atomic writer (an existing file is replaced whole); false with the reason.
[[nodiscard]] bool ExportarClientes(const QString &arquivo, const Relatorios::Tabela &t, bool titulo, QString &erro);
// The 80-column list (always 80 columns, condensed).
void TextoClientes(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &t);

// ---- Sale products ---------------------------------------------------------------------------

struct FiltroProduto
{
    int loja = 0;
    int grupo = 0;     // 0: every group
    int situacao = 0;  // 0 every product, 1 active, 2 inactive
    int ordem = 1;     // 0 code, 1 description, 2 print department
};
// One row per product and price level, with CODIGOPRODUTO (bar code or code) and PRODUTONIVEL
// added, and SITTRIBUTARIA worked out; nullopt when the query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> ListarProdutos(const FiltroProduto &f, Relatorios::Consulta *consulta = nullptr);
// "T18.00" for a taxed product, "F", "I" or "N" by the first letter, empty otherwise.
QString SituacaoTributaria(const QString &st, Currency aliquota);
QString TextoSituacaoProduto(int situacao);
// The list at the profile's width (40, 48 or 80 columns).
void TextoProdutos(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, int situacao, const Relatorios::Tabela &t);

// ---- Item observations -----------------------------------------------------------------------

Relatorios::Consulta Observacoes(int loja, bool porDescricao);
// 40 columns when the profile's TipoColuna is 1, 48 otherwise.
void TextoObservacoes(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &t);

// ---- Cheques ---------------------------------------------------------------------------------

struct FiltroCheque
{
    int loja = 0;
    bool porPeriodo = false;
    QString banco, agencia, agenciaDv, conta, contaDv, numero, correntista, cpfCnpj; // blank: no condition
    QDate inicial, final;
};
bool TemDadosCheque(const FiltroCheque &f);
// The cheques with the sale each paid; CONTROLE (the sale's number as the screen shows it) added.
[[nodiscard]] std::optional<Relatorios::Tabela> ListarCheques(const FiltroCheque &f);
void TextoCheques(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroCheque &f,
                  const Relatorios::Tabela &t);

// ---- Discounts -------------------------------------------------------------------------------

// True when the store has a closed cash register in the period.
bool HaCaixaFechado(int loja, const QDate &inicial, const QDate &final);
// The finished sales of closed registers with a discount on the sale total (sale invoices only).
Relatorios::Consulta VendasComDesconto(int loja, const QDate &inicial, const QDate &final, bool resumido);
// Their kept items, one line per product, level and net price of a sale.
Relatorios::Consulta ItensComDesconto(int loja, const QDate &inicial, const QDate &final);

struct ValoresDesconto
{
    Currency produtos, acrescimo, desconto, liquido;
    // desconto / (produtos + acrescimo) x 100, that is desconto / (desconto + liquido) x 100.
    double percentual() const;
};
// The sale's figures when its products are `produtos` (the surcharge is what the total holds beyond
// products less discount).
ValoresDesconto Desconto(Currency produtos, Currency desconto, Currency liquido);

// The text of the detailed and the summary report; `impressora` is the printed copy (page breaks
// and print sequences), otherwise the file shown in the viewer.
void TextoDescontoDetalhado(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &vendas,
                            const Relatorios::Tabela &itens, bool impressora);
void TextoDescontoResumido(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &vendas,
                           bool impressora);

// ---- Cancelled items -------------------------------------------------------------------------

struct FiltroCancelados
{
    int loja = 0;
    int pdv = -1;       // -1: every terminal
    int abertura = -1;  // -1: every opening
    QDate inicial, final;
    int tipoVenda = 0;  // 0 every type, 1..6
    int momento = 0;    // 0 every moment, 1 before production, 2 after, 3 system crash
    bool gerente = false; // CFG_IDENTCANC = "G": the authorising supervisor is named
};
// The cancelled items of one sale type (1..6) at one moment ("A", "D" or "Q"; "Q" adds the items
// of pending cancellation attempts).
Relatorios::Consulta SecaoCancelados(int tipo, QChar momento, const FiltroCancelados &f);
// Writes every group and section the filter asks for; false when a query failed.
[[nodiscard]] bool TextoCancelados(ArquivoImpressao &F, const Cabecalho &c, const FiltroCancelados &f);

// ---- Credit vouchers -------------------------------------------------------------------------

// situacao: 0 open, 1 cancelled, 2 received, 3 every voucher. SITUACAO (the name) added.
[[nodiscard]] std::optional<Relatorios::Tabela> ListarContraVales(int loja, int situacao, const QDate &inicial,
                                                                  const QDate &final, Relatorios::Consulta *consulta = nullptr);
struct TotaisContraVale
{
    Currency aberto, cancelado, recebido;
};
TotaisContraVale SomarContraVales(const Relatorios::Tabela &t);
void TextoContraVales(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const QDate &inicial,
                      const QDate &final, const Relatorios::Tabela &t);

// ---- Product movement ------------------------------------------------------------------------

struct FiltroMovimento
{
    int loja = 0;
    QDate inicial, final;
    int tipoVenda = 0;      // 0 every type
    int pdvFechamento = -1, aberturaFechamento = -1; // the sale's terminal and opening; -1 any
    int pdvLancamento = -1, aberturaLancamento = -1; // the item's terminal and opening; -1 any
    int grupo = -1, produto = -1;                    // -1 any
    int operador = -1;      // by operator: the cash opening's operator; -1 any
};
// The WHERE of the items of finished sales in the period that were not cancelled (sale invoices
// only) with the filter's conditions, over VENDAITEM I, VENDA V, CADPRODUTO P, VENDANFE NF (and
// CAIXA CX for the operator); the values go into `p`.
QString CondicoesItens(const FiltroMovimento &f, SqlParams &p);
// The items sold, one row per product, level and net unit price, with the cost columns at zero.
Relatorios::Consulta ItensMovimento(const FiltroMovimento &f);
// Which initial stock counts a cost set reads: those whose reference date falls within the period,
// or those whose reference month and year fall within the period's months and years.
enum class JanelaContagem { Datas, Meses };
// The stock items that compose products, with their period figures VALORATUAL, CIVALOR, CIQTDES, MEDIA.
Relatorios::Consulta CustoItens(int loja, const QDate &inicial, const QDate &final, JanelaContagem contagem = JanelaContagem::Datas);
Relatorios::Consulta FichaTecnica(const FiltroMovimento &f);
// The unit cost of a product level from its technical sheet and the cost set.
double CustoUnitario(const Relatorios::Tabela &ficha, const Relatorios::Tabela &custos, qint64 produto, qint64 nivel);

struct TotaisMovimento
{
    Currency venda, custo, lucro;
};
// Items, cost set and technical sheet; each row gets CUSTO, VALORCUSTO, PERCUSTO, PERVENDA,
// LUCROBRUTO, SUBTOTAL, PRODUTONIVEL, NUM_LAN and MEDIALAN. nullopt when a query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> MovimentoComCusto(const FiltroMovimento &f, TotaisMovimento &totais,
                                                                  Relatorios::Consulta *consulta = nullptr);
// 0 code, 1 description, 2 quantity up, 3 quantity down, 4 sale value up, 5 sale value down.
void OrdenarMovimento(Relatorios::Tabela &t, int ordem);
QString OrdemMovimentoSql(int ordem);
void TextoMovimento(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroMovimento &f,
                    const Relatorios::Tabela &t, bool separador);

// By operator: per operator, product, level and net price (one line per operator with a product).
// porData: also per cash date (CAI_DATA), ordered by date, then operator.
Relatorios::Consulta MovimentoOperador(const FiltroMovimento &f, bool porData = false);
struct CabecalhoOperador
{
    Cabecalho base;
    QString inicial, final;          // the period as typed
    QStringList filtros;             // "Operador: 1 - ANA", "Grupo: ...", "Produto: ..."
};
// largura 40, 48 or 80; impressora: the printed copy (80 columns break pages).
void TextoMovimentoOperador(ArquivoImpressao &F, const tImpressora &imp, const CabecalhoOperador &c, int largura, bool impressora,
                            bool porProduto, const Relatorios::Tabela &t);

} // namespace Controle

// ---- Pre-registered discounts ----------------------------------------------------------------

namespace Controle {

struct FiltroDescPreCad
{
    int loja = 0;
    QDate inicial, final;
    int pdv = -1;       // -1: every terminal
    int desconto = -1;  // -1: every registered discount
    QString usuario;    // the supervisor who authorised it; blank: every sale
    bool porData = false; // grouping: false by user, true by date
};
// The finished sales of the period that took a registered discount, with USUARIO (the supervisor
// who authorised it, or else the cash operator's user), CTRL (the sale's number by its type), TIPO
// and NUMDOC (the fiscal document).
Relatorios::Consulta DescontosPreCadastrados(const FiltroDescPreCad &f);
// The 80-column report grouped by discount, then by user (or by date and user), with the user, date,
// discount and grand totals of the discount given.
void TextoDescontoPreCad(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &t, bool porData);

} // namespace Controle
