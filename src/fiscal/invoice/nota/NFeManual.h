#pragma once
// One NF-e (model 55) written by hand on the back office's manual NF-e screen: its header, its lines
// with their taxes, payments, referenced documents and complementary information, the running
// totals the item entry keeps, the checks of the save and the save itself.
//
// The save leaves a pending invoice: a sale of sale type 6 in situation "A" that the NF-e console
// transmits later. It takes the invoice number the first time (committed by the number service
// and written to ErroPulaNumeroNota.LOG), then writes every row of the invoice in one transaction
// with bound parameters, the rows the operator removed included, and moves the counters only after
// the commit. The sale and NF-e control numbers are drawn at the save, so two terminals never share
// them.
#include "core/Currency.h"
#include "core/db/SqlValue.h"
#include "fiscal/invoice/nota/ImpostoItemNFe.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Nfce {

struct ItemNFeManual
{
    int VIT_NUMLANCTO = 0;
    int PRO_CODIGO = 0;     // the product (sale and entry) or the stock item (exit)
    QString PRO_CODBARRA, PRO_DESCRICAO, PRO_UNIDADE, PRO_NCM;
    Currency VIT_QTDE, VIT_VLRUNIT;
    Currency VIT_SUBTOTAL;  // quantity × unit price, as the item entry computes it
    int CFO_CODIGO = 0;
    int PRO_CFOP = 0;      // the product's own CFOP in the registry (0: none), proposed on a sale line
    ImpostoItemNFe imposto;

    // The line total: quantity × unit price rounded once to two decimals.
    void CalcularTotal();
};

// One referenced document: 1 an NF-e by its key, 2 a fiscal coupon.
struct DocReferenciado
{
    int VDR_TIPODOC = 1;
    QString VDR_CHAVENFEREF;
    QString VDR_MODELOCF;
    int VDR_NUMECF = 0;
    QString VDR_COO;
    int VDR_SEQUENCIA = 0; // "Lancto": its number within the invoice (0: the save numbers it after the others)
};

struct PagamentoNFe
{
    int FIN_CODIGO = 0;
    Currency VFI_VALOR;
    int VFI_NUMFINA = 0; // its number as stored or given by the payment dialog (the save numbers them in order)
};

// The header's totals: the tax totals and the items total follow the lines, the freight,
// insurance, other expenses and discount are typed.
struct TotaisNFe
{
    Currency VNE_TOTBCICMS, VNE_TOTICMS, VNE_TOTBCICMSST, VNE_TOTICMSST, VNE_TOTIPI, VNE_TOTPIS, VNE_TOTCOFINS;
    Currency VIT_SUBTOTAL;  // "Valor Total Itens"
    Currency VNE_VLRFRETE, VNE_VLRSEGURO, VNE_OUTRASDESPESAS, VEN_VLRDESCTO;
    Currency VEN_VLRTOTAL;  // "Valor Total Nota"

    // A line added (+1) or removed (-1) with the values it shows.
    void Somar(const ItemNFeManual &item, int sinal);
    // freight + (ICMS ST + items + IPI) + insurance + other expenses − discount.
    void CalcularTotalNota();
};

class NFeManual
{
public:
    // The key: store, cash date and sale; 0 until the first save draws the sale number.
    int LOJ_CODIGO = 0;
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int VNE_CONTROLE = 0;
    QString VEN_SITUACAO = QStringLiteral("A");
    QString tipo = QStringLiteral("V"); // "V" sale, "E" entry, "S" exit
    int CLI_CODIGO = 0;
    QString VEN_NOMECLI, VEN_ENDERECOCLI, VEN_CPFCNPJ, UF;
    QString VNE_SERIE;
    int VNE_NUMERO = 0;
    QString VNE_CHAVENFE;
    int CFO_CODIGO = 0;
    int NOP_CODIGO = 0;
    int VNE_FINALIDADE = 1; // 1 normal, 2 complementary, 3 adjustment
    int VNE_TIPOEMISSAO = 1;
    Currency VEN_TROCO, VEN_VLRCVALE;
    TotaisNFe totais;
    QList<ItemNFeManual> itens;
    QList<DocReferenciado> referencias;
    QList<int> infComplementares; // INF_CODIGO of the sale's complementary information
    QList<PagamentoNFe> pagamentos;

    bool nova() const { return VEN_CONTROLE == 0; }
    // The next line number: one past the highest (numbers freed by a removal are not reused).
    int ProximoLancamento() const;
    // The line of that number; null when there is none.
    const ItemNFeManual *Item(int numLancto) const;
    void AdicionarItem(const ItemNFeManual &item);
    // False when no line has that number.
    bool RemoverItem(int numLancto);

    // The referenced document of that sequence; null when there is none.
    const DocReferenciado *Referencia(int sequencia) const;
    // One past the highest sequence of the referenced documents.
    int ProximaReferencia() const;
    // Kept under its sequence: it replaces the document of that sequence or joins the list, which
    // stays in sequence order.
    void GravarReferencia(const DocReferenciado &ref);
    // False when no document has that sequence.
    bool RemoverReferencia(int sequencia);
};

// The number typed in a line or reference number field ("Lancto"): 1 to 32766, else 0 and
// "Sequência inválida.".
[[nodiscard]] int SequenciaNFe(const QString &texto);
inline const QString kSequenciaInvalida = QStringLiteral("Sequência inválida.");
inline const QString kSequenciaItemExistente = QStringLiteral("Sequência de item já existente nesta nota.");

// The recipient of the invoice: the customer (sale) or the store itself (entry and exit). False
// with the warning when the registration is missing or incomplete (the fields named as the screen
// names them).
[[nodiscard]] bool ValidaNFeCliente(TMDCore &md, NFeManual &nf, QString &aviso);
[[nodiscard]] bool ValidaNFeLoja(TMDCore &md, NFeManual &nf, QString &aviso);
// The warning of those checks names fields missing in the registration (the screen then opens
// the registration on it), not a missing customer or store.
[[nodiscard]] bool CadastroIncompleto(const QString &aviso);

// What the CFOP look-up of the manual NF-e screen offers for an invoice kind: a sale, the exit
// CFOPs (5 to 7); an entry or an exit, the CFOP the settings fix for it (`cfopFixo` above 0), else
// the CFOPs of its way (1 to 3 for an entry). The condition without WHERE, its values bound.
struct FiltroPesquisa
{
    QString condicao;
    SqlParams valores;
};
[[nodiscard]] FiltroPesquisa FiltroPesquisaCFOP(const QString &tipo, int cfopFixo);

// The shared CFOP check (Untfuncoes::ConferirCFOP) for the invoice kind's way ("E" entry, otherwise
// exit), with compararUF against the recipient's state (ufDestino; "EX" abroad). False with its
// refusal's text in aviso.
[[nodiscard]] bool CFOPValido(TMDCore &md, int cfop, const QString &tipo, const QString &ufDestino, bool compararUF, QString &aviso);

// The checks of the save before its question (date, nature, CFOP, required fields): false with
// the warning. The CFOP must exist and go the invoice's way ("S" exit or sale: 5, 6, 7; "E" entry:
// 1, 2, 3), its first digit telling inside (5/1) or outside (6/2) the store's state. `campo`, when
// given, receives the object name of the screen's field to mend ("cedNOP_CODIGO", "cedCFOP"),
// empty for the other refusals.
[[nodiscard]] bool ValidarGravacao(TMDCore &md, const NFeManual &nf, QString &aviso, QString *campo = nullptr);
// The save's last check, after the user confirmed the control number: an invoice with lines may
// not total zero.
[[nodiscard]] bool ValidarTotalNFe(const NFeManual &nf, QString &aviso);

struct ResultadoGravacaoNFe
{
    bool gravou = false;
    QString erro;          // empty on success
    int numeroTomado = 0;  // the invoice number taken by this save (0 when it kept its own)
};
// Writes the invoice (the checks above must have passed): the number drawn the first time, every
// row in one transaction, the counters after the commit. A database failure rolls everything back
// ("Falha ao gravar nota fiscal, os dados serão perdidos."); a number taken stays used.
[[nodiscard]] ResultadoGravacaoNFe GravarNFeManual(TMDCore &md, NFeManual &nf);

// Loads a stored invoice of the current store. False when there is no such sale.
[[nodiscard]] bool CarregarNFeManual(TMDCore &md, const QDate &data, int venda, NFeManual &nf);

// The correction of an issued NFC-e (model 65) on the NFC-e screen: only its CFOP and nature of
// operation are stored (the CFOP on the header and every line, which the document takes), in one
// transaction. The CFOP must be registered and of an exit (5, 6, 7),
// the nature registered in the store: false with the warning otherwise. The invoice is loaded with
// CarregarNFeManual; the console then sends a rejected one again. The lines named in
// linhasCorrigidas (by VIT_NUMLANCTO, corrected on the item screen) keep their own CFOP, which must
// be of an exit too.
[[nodiscard]] bool GravarCorrecaoNFCe(TMDCore &md, const NFeManual &nf, QString &aviso, const QSet<int> &linhasCorrigidas = {});

// The serial numbers registered for fiscal printer number `numEcf` (false when the query failed).
[[nodiscard]] bool SeriesECF(TMDCore &md, int numEcf, QStringList &series);
// A referenced coupon: a finished sale of the default store printed by the printer of that serial
// with exactly that COO, of the 60 days before the cash date, neither a manual invoice nor an NF-e
// sale. On success `ref` takes model "2D", the printer's number and the COO as the sale stores them.
[[nodiscard]] bool ValidarCOO(TMDCore &md, const QString &coo, const QString &numSerie, const QDate &dataCaixa, DocReferenciado &ref);
// A referenced document's number already taken by another document (a coupon or an NF-e).
inline const QString kSequenciaDocumentoExistente = QStringLiteral("Sequência já usada por outro documento referenciado desta nota.");
inline const QString kCupomReferenciadoNaoEncontrado = QStringLiteral(
    "Cupom Fiscal não encontrado ou foi registrado \rhá mais de 60 dias. Não foi possível fazer o  \rrelacionamento.");

// A new line from the product registry (sale and entry) or the stock items (exit): description,
// unit, price, NCM, CFOP and the tax panel's proposal. False with "Produto não cadastrado.".
[[nodiscard]] bool CarregarProdutoNFe(TMDCore &md, int codigo, const QString &tipo, ItemNFeManual &item, QString &aviso);
// The code as typed: a number above zero ("Código inválido." otherwise); for a sale or entry, seven
// characters or more are the product's bar code; an entry takes only stock products. An inactive
// product gives "O Produto não está ativo."; for a stock exit the stock item's own texts
// ("Item de estoque não cadastrado.", "O Item de estoque não está ativo.").
[[nodiscard]] bool CarregarProdutoNFe(TMDCore &md, const QString &textoCodigo, const QString &tipo, ItemNFeManual &item,
                                      QString &aviso);
// The notice of a line whose product (or stock item) has no NCM, empty when it has one: the item
// screens then open the product registration to fill it; the line stays as it is.
[[nodiscard]] QString AvisoSemNCM(const ItemNFeManual &item);

// One row of the NF-e console.
struct LinhaNFe
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    QString CLI_NOME;
    Currency VEN_VLRTOTAL;
    QString VEN_SITUACAO; // 'A' transmission pending, 'F' transmitted, 'C' cancelled
    QString VNE_CHAVENFE;
    int VNE_CONTROLE = 0;
    int VNE_NUMERO = 0;
    QString VNE_PROTOCOLO;
    bool SELECIONADO = false;
};
struct FiltroNFe
{
    QDate inicio, fim;
    QString tipo = QStringLiteral("V");
    int venda = 0;
    QString status = QStringLiteral("TODOS"); // "Transmissão Pendente", "Transmitida", "Cancelada"
    int cliente = 0;
};
// The NF-e (model 55) of the current store, period and invoice kind. False with the warning.
[[nodiscard]] bool PesquisarNFe(TMDCore &md, const FiltroNFe &f, QList<LinhaNFe> &linhas, QString &aviso);

// The descriptions of the registered complementary information of the current store (code, text).
[[nodiscard]] bool ListarInfComplementares(TMDCore &md, QList<QPair<int, QString>> &lista);

} // namespace Nfce
