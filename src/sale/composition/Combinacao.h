#pragma once
// Product combination ("half and half"): several products sold as shares of one item. The
// windows (touch and keyboard) build the combination list; this unit holds the list, the price
// settings, the division of the combined price into shares, the rules that add products, and the
// launch of the lines into the open sale, on the fiscal printer when the sale is fiscal.
// No widgets here: messages and questions go through the prompt interface.
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ClientDataSet;
struct ProdutoConsultado;

namespace Combinacao {

// One product picked (a row of the window's cdsCombinacao).
struct ItemCombinacao
{
    int COM_NULA = 0; // entry number in the window, never reused while it is open
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    QString PRO_UNIDADE{};
    Currency PNI_VLRUNIT{};
    Currency PNI_VLRPO{};
    int DPI_CODIGO = 0;
    int PRO_PRIORIDADE = 0;
    QString ALI_FISCAL{};
    int TRP_CODIGO = 0;
    QString PRO_CODBARRA{};
    int PRP_CODIGO = 0;
    int PPI_SEQ = 0;
    QString PRO_IMPRDEPTODESMEMBRARVO{};

    // The description with its level: "Pizza/GR" (the level only when it has a description).
    QString ProdutoNivel() const;
    // The bar code, or the product code when there is none.
    QString CodigoBarras() const;
};

// One rule row that applies to the combination (with its product's data).
struct RegraCombinacao
{
    int RGC_NUMCOMBINACAO = 0; // 0: a rule for every combination
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO{};
    QString PRO_IMPRDEPTODESMEMBRARVO{};
    QString PRO_UNIDADE{};
    int PNI_NIVEL = 0;
    QString PNI_DESCRICAO{};
    Currency PNI_VALOR{};
    Currency RGC_QTDE{};
    int TRP_CODIGO = 0;
    int DPI_CODIGO = 0;
    QString PRO_CODBARRA{};
    int PRP_CODIGO = 0;
    int PPI_SEQ = 0;
};

// The settings of the combination.
struct ConfigCombinacao
{
    int QtdMax = 0;            // CFG_COMBPRODQTDMAX
    bool Fracionada = true;    // CFG_COMBPRODQTDE "F" (otherwise whole quantities)
    bool Maior = false;        // CFG_COMBPRODVLR "MAIOR" (otherwise the average)
    bool Prioridade = false;   // CFG_COMBPRIORIDADE "S"
    Currency PriorQtde{1};     // CFG_COMBPRIORQTDE
    bool FracaoDpi = false;    // CFG_COMBIMPQTDEDPI "F"
    static ConfigCombinacao Ler();
};

// One line the combination launches, as computed from the prices.
struct LinhaCombinacao
{
    bool regra = false;
    int indice = 0;            // position in the processing order, or in the rule list
    Currency Qtde{};
    Currency VlrUnit{};
    Currency QtdeFiscal{};     // what the fiscal printer registers
    Currency VlrUnitFiscal{};
    Currency Subtotal() const;
    Currency ValorFiscal() const;
};

struct PlanoCombinacao
{
    Currency P{};              // the combined price
    Currency B{};              // the base unit price
    Currency S{};              // whole mode: the share count
    int prioritario = -1;      // whole mode: the priority product's position (-1: none)
    std::vector<LinhaCombinacao> linhas; // the products in processing order, then the rules
};

// The products in the order the launch takes them: whole mode by priority, then entry number;
// otherwise by entry number.
std::vector<ItemCombinacao> OrdemProcessamento(std::vector<ItemCombinacao> itens, const ConfigCombinacao &cfg);
// The combined price and its division into lines (the products in processing order). The last
// product line takes what the rounding of the others left, so the lines add up to the price.
PlanoCombinacao Calcular(const std::vector<ItemCombinacao> &ordenados, const std::vector<RegraCombinacao> &regras,
                         const ConfigCombinacao &cfg);

// The rules of the store that apply to a combination of n products, every-combination rules first.
std::vector<RegraCombinacao> RegrasAplicaveis(int n);
// One more than the highest combination number among the open sale's items (all of them, whatever
// filter the screen set); 1 when none has one.
int ProximoNumeroCombinacao();

// ---- Picking products.
// The window's list: entry numbers, the limit and the additions of both windows.
class ListaCombinacao
{
public:
    ListaCombinacao();
    const std::vector<ItemCombinacao> &itens() const { return m_itens; }
    int quantidade() const { return int(m_itens.size()); }
    int QtdMax() const { return m_cfg.QtdMax; }
    const ConfigCombinacao &config() const { return m_cfg; }
    // Shows the maximum message when the list is full; true when another product fits.
    [[nodiscard]] bool CabeMaisUm() const;
    // Appends the product looked up (the delivery surcharge applied), with the next entry number.
    const ItemCombinacao &Adicionar(const ProdutoConsultado &p, const QString &aliquota, const QString &desmembrarVO,
                                    Currency taxaAdicional);
    [[nodiscard]] bool Excluir(int COM_NULA);
    // Confirming: at least two products and at most the maximum; false after the message.
    [[nodiscard]] bool PodeConfirmar() const;

private:
    ConfigCombinacao m_cfg;
    std::vector<ItemCombinacao> m_itens;
    int m_proximo = 1;
};

// The sale the window works on and what it gives back (the sale mode's fields).
struct ParametrosCombinacao
{
    int TipoVenda = 1;         // TTipoVenda: 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual
    int TipoVendaManual = 0;
    bool SistemaFiscal = false;
    QDate CAI_DATA{};
    int VEN_CONTROLE = 0;
    int VIT_NUMLANCTO = 1;
    int VIT_NUMLANCTOF = 1;
    int GAR_CODIGO = 0;
    Currency vTotBruto{};
    bool ManterAberta = true;  // touch: on a table sale, false also marks the table sale open
    QStringList *memCupom = nullptr;  // keyboard receipt preview
    ClientDataSet *cdsCupom = nullptr; // touch receipt preview
    bool Touch = true;         // touch window: false opens its code-entry keypad at once
    bool Atalhos = false;      // touch window: function keys in the captions and enabled
    QDateTime VIT_HRPRODUCAOINI{};
    // The sale mode's side.
    bool VendaAberta = true;
    std::function<int()> NovaVenda{};            // opens the sale; its VEN_CONTROLE, 0 when it failed
    std::function<bool()> ValidarAbertura{};     // the day checks of a terminal that issues NFC-e
    int iPosicaoCli = 0;                         // table sale: the client position
    int MES_CODIGO = 0;                          // table sale on a restaurant printer: the table the lines go to
    Currency TaxaAdicionalDelivery{};            // delivery: the additional rate (%) when it applies
    std::function<bool(int VIT_NUMLANCTOInicial, bool Reenvio, const QDateTime &HoraInicio)> EnviarTRPporLancto{};
    std::function<void()> ImprimirDepto{};
    // A sale mode that stores every line as it is launched (the tab card): the line just inserted
    // stored with its sale; false when it was not (told), which stops the launch. Registered on
    // the printer, the line's journal entry goes once it is stored.
    std::function<bool()> GravarItem{};
    // The sale mode's dialogs: the product search (code and level chosen) and the observation.
    std::function<bool(int &PRO_CODIGO, int &PNI_NIVEL)> ConsultarProduto{};
    std::function<bool(QString &Observacao)> EditarObservacao{};
};

struct ResultadoCombinacao
{
    bool combinou = false;     // confirmed: the lines were launched (fully or up to a refused registration)
    int VEN_CONTROLE = 0;
    int VIT_NUMLANCTO = 1;
    int VIT_NUMLANCTOF = 1;
    Currency vTotBruto{};
    QDateTime VIT_HRPRODUCAOINI{};
    int VIT_COMBINADO = 0;
    int linhasLancadas = 0;
};

// Before a window opens: the NFC-e day checks; false when the window may not open.
[[nodiscard]] bool PodeAbrir(const ParametrosCombinacao &par);
// Launches the confirmed combination into the sale. `touch` selects the touch window's variant.
[[nodiscard]] ResultadoCombinacao Lancar(const ParametrosCombinacao &par, const std::vector<ItemCombinacao> &itens,
                           const QString &observacao, bool touch);
// After the window: the department tickets of the sale mode that prints them at each launch.
void ImprimirDeptoAposJanela(const ParametrosCombinacao &par);

// The price with the delivery surcharge: price + round2(rate / 100 × price).
Currency PrecoComTaxa(Currency preco, Currency taxa);

// ---- Adding a product to the list (the windows' steps; false, after the message, when refused).
// The colour names of the last product tile painted, handed to the product look-up.
struct CoresTile
{
    QString CorDe{}, CorAte{}, CorFonte{};
};
// A product tile of the touch window, at the tile's level.
[[nodiscard]] bool AdicionarTile(ListaCombinacao &lista, const ParametrosCombinacao &par, int PRO_CODIGO, int PNI_NIVEL,
                   const CoresTile &cores = {});
// A code or bar code typed on the touch window's keypad.
[[nodiscard]] bool AdicionarCodigoTouch(ListaCombinacao &lista, const ParametrosCombinacao &par, const QString &codigo,
                          const CoresTile &cores = {});
// A code or bar code typed on the keyboard window: looked up among the products enabled for
// combination, at the first product's level.
[[nodiscard]] bool AdicionarCodigoTeclado(ListaCombinacao &lista, const ParametrosCombinacao &par, const QString &codigo);

// ---- Look-ups of the touch window.
struct GrupoCombinacao
{
    int GRP_CODIGO = 0;
    QString GRP_DESCRICAO{};
    QString GRP_CORFUNDO{}, GRP_CORFUNDO2{}, GRP_CORFONTEDESCRICAO{};
    QString GRP_IMAGEM{};
};
struct ProdutoTile
{
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    QString PRO_UNIDADE{};
    Currency PNI_VALOR{};
    QString PRO_IMAGEMVENDA{};
    QString ProdutoNivel() const;
};
// Whether some product can be combined in this sale type (touch groups or the catalogue).
[[nodiscard]] bool ExisteProdutoCombinacao(int TipoVenda);
std::vector<GrupoCombinacao> GruposCombinacao(int TipoVenda);
std::vector<ProdutoTile> ProdutosGrupo(int GRP_CODIGO);
// The product of a code or bar code, when it is active and enabled for combination.
[[nodiscard]] bool ProdutoHabilitado(const QString &codigo);

} // namespace Combinacao
