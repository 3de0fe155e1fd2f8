#pragma once
// Composition of a product at sale: ingredients added to it or taken out of it under the store's
// composition operations, the rules on what may be chosen and how many, the composed value, and
// the launch of a confirmed composition into the open sale as a group of sale items.
// Widget-free: the touch and keyboard composition screens present it.
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ClientDataSet;

// One composition operation of the store (CADCOMPOSICAOOPERACAO).
struct OperacaoComposicao
{
    int COP_CODIGO = -1;
    QString COP_DESCRICAOTELA{};             // the plain screen text
    QString COP_TIPO{};                      // "A" adds, "R" removes
    QString COP_CONSIDERARVALOR{};           // "S", "N" or "D"
    int COP_NUMLANCTOMAX = 0;                // 0: no limit
    int COP_NUMLANCTOMIN = 0;                // 0: none
    bool COP_CATEGORIZARINGREDIENTE = false;
    // " + " or " - " and the text, as the touch operation list shows it.
    QString TextoLista() const;
};

// One row of the working composition: a component added or removed under an operation.
struct ItemComposicao
{
    int COM_NULA = 0;
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    QString PRO_UNIDADE{};
    Currency PNI_VALOR{};
    Currency PNI_VLRPO{};
    QString ALI_FISCAL{};
    QString Tipo{};                          // the operation's COP_TIPO
    QString TipoDescricao{};                 // the operation's plain screen text
    int CODOPERACAO = 0;
    QString PRO_CODBARRA{};
    QString CONSIDERARVALOR{};
    int QTDELANCTOMAX = 0;
    int QTDELANCTO = 0;                      // per-pick quantity; 0 or less counts as 1
    QString REPETIR{};
    int PRP_CODIGO = 0;
    int PPI_SEQ = 0;
    bool LANCAR = true;
    // A swap of a composition: the sale item this row was read back from (0: a row added now).
    int VIT_NUMLANCTOLancado = 0;

    // Trimmed description, "/" and the trimmed level description when there is one.
    QString ProdutoNivel() const;
    // The bar code, or the product code when there is none.
    QString CodigoBarras() const;
    int Qtde() const { return QTDELANCTO > 0 ? QTDELANCTO : 1; }
};

// The composed value of a composition and its parts.
struct ValorComposto
{
    Currency Adicionado{};    // A: additions that count their value
    Currency RetiradoS{};     // RS: removals that always count
    Currency RetiradoD{};     // RD: removals that count only as far as additions pay for them
    Currency Deducao{};
    Currency Unitario{};      // base + A - deduction (0 without a product or quantity)
};

// base: the main product's price; qtde: the quantity on the screen.
ValorComposto CalcularVlrProdutoComposto(Currency base, const std::vector<ItemComposicao> &itens, Currency qtde,
                                         bool temProduto = true);

// The unit values of one copy at launch: the main item's and each component's, in the order given
// (removals first). The deduction goes to the main item when the additions cannot pay it, else to
// the additions in order; removals and additions that never count carry 0.
struct ValoresCopia
{
    Currency Principal{};
    std::vector<Currency> Componentes{};
};
ValoresCopia DistribuirValores(Currency base, const std::vector<ItemComposicao> &ordenados);
// The working composition in launch order: removals before additions, entry order within each.
std::vector<ItemComposicao> OrdemLancamento(const std::vector<ItemComposicao> &itens);

// A component that a category or an operation offers on the touch screen.
struct ComponenteDisponivel
{
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    Currency PNI_VALOR{};
    int CPC_QTDELANCTO = 0;
    QString CPC_REPETIR{};
    QString PRO_IMAGEMVENDA{};
    // The price shown: the price times the per-pick quantity when that is 1 or more.
    Currency ValorItem() const { return CPC_QTDELANCTO >= 1 ? PNI_VALOR * CPC_QTDELANCTO : PNI_VALOR; }
};

// A level product of a composed product (a product whose principal it is).
struct NivelProduto
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO{};
    Currency PNI_VALOR{};
    // The value its button shows: the promotion's mix price, else the level's combo price, else the price.
    Currency VALOR_EXIBICAO{};
    QString PRO_CODBARRA{};
    QString PRO_IMAGEMVENDA{};
};

struct CategoriaComposicao
{
    int GRP_CODIGO = 0;
    QString GRP_DESCRICAO{};
    QString GRP_CORFUNDO{};
    QString GRP_CORFUNDO2{};
    QString GRP_CORFONTEDESCRICAO{};
    QString GRP_IMAGEM{};
};

// What a sale mode hands the composition and what comes back (the entry of both screens).
struct ParametrosComposicao
{
    int TipoVenda = 1;                       // 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual sale
    int TipoVendaManual = 0;
    bool SistemaFiscal = false;
    Currency TaxaAdicionalDelivery{};        // delivery: the additional rate (%) on each part's price, when the store charges it
    QDate CAI_DATA{};
    int VEN_CONTROLE = 0;
    int VIT_NUMLANCTO = 1;                   // in/out
    int VIT_NUMLANCTOF = 1;                  // in/out
    int GAR_CODIGO = 0;
    Currency vTotBruto{};                    // in/out
    ClientDataSet *cdsCupomForm = nullptr;   // the touch screens' receipt list
    QStringList *memCupom = nullptr;         // the keyboard screens' receipt image
    bool ExibirTeclasAtalho = false;
    QDateTime VIT_HRPRODUCAOINI{};           // in/out
    int iProdPrincipal = 0;                  // out
    Currency QtdeProduto = Currency(1);      // in/out
    int iCodProduto = 0;                     // out
    int iNumLanctoPrinc = 0;                 // in/out
    int iPRO_COMPAUTOMATICAMENTE = 0;        // the product to compose; 0: chosen on the screen
    bool pb_ProdObri = false;
    int pi_NumLanctoPrinc = 0;
    // A swap of a composition already in the sale (the touch counter's swap of a guided item):
    // its parts launched under pi_NumLanctoPrinc are read back before the screen opens; only the
    // parts added on the screen are launched, with no main item.
    bool pb_TrocProdVO = false;
    // Swap: the composition number whose parts are read back and that the new parts join (0: every
    // part of pi_NumLanctoPrinc, and the new parts take a number of their own).
    int VIT_COMPOSTOTroca = 0;
    // Out, swap: the launch numbers of the parts read back that were taken off on the screen (the
    // caller deletes them from the sale).
    std::vector<int> LanctosRetirados{};
    bool pb_Filho = false;
    // The touch counter is swapping an item for its combo or loose counterpart: the product given
    // is composed and launched at once, without the screen.
    bool gb_CombOrDescComb = false;
    int iPosicaoCli = 0;                     // table sale: the guest position
    int MES_CODIGO = 0;                      // table sale on a restaurant printer: the table the items go to
    // Opens the sale mode's sale when none is open yet and gives its VEN_CONTROLE back.
    std::function<bool(int &VEN_CONTROLE)> AbrirVenda{};
    // A sale mode that stores every item as it is launched (the tab card): the item just inserted
    // stored with its sale; false when it was not (told), which stops the launch. Registered on
    // the printer, the item's journal entry goes once it is stored. Counter and delivery items are
    // stored by the launch itself.
    std::function<bool()> GravarItem{};
    // Out: the first launch number of each copy launched (for the production display).
    std::vector<int> PrimeirosLanctos{};
};

class Composicao
{
public:
    Composicao(int TipoVenda, bool SistemaFiscal);

    // ---- Before the screen opens.
    // Some active product of the store may be a component (with touch groups, a product of a
    // touch group offered in composition for the sale type); false after the message.
    [[nodiscard]] static bool ExisteProdutoComposicao(int TipoVenda);
    // On a terminal that issues NFC-e a composition starts only with the terminal's last sale
    // settled, today agreeing with the cash date and a valid cash opening date (each refusal is
    // told); true elsewhere.
    [[nodiscard]] static bool ValidarInicio(const QDate &CAI_DATA);

    // The store works with some active operation that chooses its components by category.
    [[nodiscard]] static bool ExisteOperacaoCategorizada();

    // ---- Operations.
    // Loads the operation list for the products given and makes the first one current. With
    // regraRestricao, the store's restriction rule 1 keeps only the operations that restrict one of
    // the products (the touch screen); the keyboard screen offers every operation and checks the
    // restriction per component instead.
    void CarregarOperacao(const std::vector<int> &produtos, bool regraRestricao = true);
    const std::vector<OperacaoComposicao> &Operacoes() const { return m_operacoes; }
    void SelecionarOperacao(int indice);
    int IndiceOperacao() const { return m_indiceOperacao; }
    const OperacaoComposicao *OperacaoAtual() const;

    // ---- The main product.
    // Looks the product up (code or bar code) as the product to compose; with aliquotaObrigatoria
    // its fiscal tax code must be readable (the reason is shown otherwise).
    // A code that names no product is told in mensagemNaoCadastrado when given (the look-up's own
    // words otherwise).
    [[nodiscard]] bool DefinirProdutoPrincipal(const QString &codigo, int PNI_NIVEL, bool aliquotaObrigatoria,
                                               const QString &mensagemNaoCadastrado = {});
    // The main product typed on the keyboard screen: on a terminal that issues NFC-e a product
    // without level products must pass the invoice's product check, then its sale-hour
    // restriction, then the look-up with the tax code the sale needs.
    [[nodiscard]] bool DefinirProdutoPrincipalTeclado(const QString &codigo, int PNI_NIVEL = 0);
    bool TemProduto() const { return m_produto > 0; }
    // The active level products of a product (empty for a product without levels), at the current
    // price, leaving out those inactive for the site sale type TPV_CODIGO; with touch groups and
    // the composed product's touch group GRT_CODIGO, only that group's members in its order.
    static std::vector<NivelProduto> Niveis(int produto, int TPV_CODIGO, int GRT_CODIGO);
    // With touch groups, the composed product's category: the first touch group offered in
    // composition for the sale type that holds it (GRP_CODIGO 0 when none, or without touch groups).
    static CategoriaComposicao GrupoProdutoComposto(int produto, int TipoVenda);
    // The composed product above the chosen one (itself when it is no level product).
    int ProdutoComposto() const { return m_cadeia.empty() ? m_produto : m_cadeia.back(); }
    // Empties the working composition (a change of level product).
    void LimparComposicao();
    // Forgets the main product as looked up (the keyboard screen's main-product field entered);
    // the components stay.
    void LimparProdutoPrincipal();
    int Produto() const { return m_produto; }
    int PrecoNivel() const { return m_nivel; }
    QString DescricaoProduto() const;
    QString UnidadeProduto() const { return m_unidade; }
    Currency Base() const { return m_base; }
    // The fiscal tax code is needed at entry (fiscal sale, manual sale or NFC-e terminal).
    [[nodiscard]] bool ExigeAliquota() const;

    // ---- Restrictions and what the touch screen offers.
    // The product chain (the composed product and the product holding its restrictions) is
    // restricted for the operation.
    [[nodiscard]] bool Restrito(int COP_CODIGO) const;
    std::vector<CategoriaComposicao> Categorias() const;
    std::vector<ComponenteDisponivel> Componentes(int GRP_CODIGO) const;

    // ---- The working composition.
    const std::vector<ItemComposicao> &Itens() const { return m_itens; }
    // A component picked in the touch list; false after the rule's message (or silently when the
    // look-up failed).
    [[nodiscard]] bool AdicionarComponente(const ComponenteDisponivel &c);
    // A component typed by code on the touch screen.
    [[nodiscard]] bool AdicionarComponenteCodigo(const QString &codigo);
    // A component typed on the keyboard screen, with the per-pick quantity and repeat flag of the
    // last product search.
    [[nodiscard]] bool AdicionarComponenteTeclado(const QString &codigo, int CPC_QTDELANCTO, const QString &CPC_REPETIR);
    // Removes the row (after the question when perguntar); true when removed.
    [[nodiscard]] bool ExcluirComponente(int COM_NULA, bool perguntar);
    int ProximaEntrada() const { return m_proximaEntrada; }
    // Keyboard entry number: the next component takes it (beyond the last plus one it is lowered).
    void DefinirEntrada(int COM_NULA);

    Currency Qtde = Currency(1);
    QString Observacao{};
    // A delivery order that charges the additional rate raises each part's price by it (%).
    Currency TaxaAdicionalDelivery{};
    bool ProdutoDado = false;    // the caller gave the product (a composition without components is fine)

    ValorComposto Valor() const { return CalcularVlrProdutoComposto(m_base, m_itens, Qtde, TemProduto()); }
    enum class Falha { Nenhuma, Minimo, Produto, Quantidade, Componente, Valor, PrincipalNaComposicao, Outra };
    // The confirmation checks of the touch screen (teclado false) or of the keyboard screen.
    [[nodiscard]] Falha ValidarConfirmacao(bool teclado);

    // ---- Swap of a composition already in the sale.
    // Reads back the parts of the sale p names (store, cash date, sale) that are stored under the
    // guided-sale principal p.pi_NumLanctoPrinc (of the composition p.VIT_COMPOSTOTroca when
    // given) and not cancelled, into the working composition; false when the read failed (told).
    [[nodiscard]] bool CarregarLancadas(const ParametrosComposicao &p);

    // ---- Launch.
    // Launches every copy into the open sale; true when the launch ran (also when the printer
    // refused an item and the operator stopped there).
    [[nodiscard]] bool Lancar(ParametrosComposicao &p, bool teclado);

private:
    struct ProdutoLido;
    // nfce: the part must pass the invoice's product check (a part that adds its price).
    [[nodiscard]] bool lerComponente(const QString &codigo, int PNI_NIVEL, ItemComposicao &item, bool nfce, bool aliquotaExigida,
                                     bool mostrarFalha);
    [[nodiscard]] bool produtoNFCe(int produto, bool somenteSemNiveis) const;
    [[nodiscard]] bool aliquota(int produto, QString &ali, bool mostrar) const;
    [[nodiscard]] bool maximoAtingido() const;
    [[nodiscard]] bool repeteRetirada(int produto) const;
    void acrescentar(ItemComposicao item, int qtdeLancto, const QString &repetir);
    std::vector<int> cadeia() const;
    int restritivo(int COP_CODIGO) const;
    [[nodiscard]] bool lancarCopia(ParametrosComposicao &p, bool teclado, Currency fator, int composto, bool &parar);
    // An item of the copy for the printer (and the intent recorded before it).
    struct ItemFiscal
    {
        int numero = 0;
        int numeroF = 0;
        QTime hora{};
        int produto = 0;
        int nivel = 0;
        QString codbarra{};
        QString descricao{};
        QString aliquota{};
        Currency valor{};
        Currency valorPO{};
        Currency qtde{};
        QString unidade{};
        int composto = 0;
        QString principalFlag{};
        QString tipo{};
        int cop = 0;
        int numPrincipal = 0;
        QString voObrig{};
    };
    // Registrado when the printer took the item; otherwise repetir says the operator asked to try again.
    struct RegistroFiscal
    {
        bool Registrado = false;
        bool repetir = false;
    };
    [[nodiscard]] RegistroFiscal registrarFiscal(ParametrosComposicao &p, const ItemFiscal &item);
    // The item just inserted, stored at once where the sale mode stores item by item (a table on a
    // restaurant printer whose item the printer took, the tab card, the counter, the delivery);
    // false when that failed (told).
    [[nodiscard]] bool aplicar(const ParametrosComposicao &p, bool fiscal, int numero);
    // A table sale on a restaurant printer: its items go to the printer's table memory.
    bool mesaRestaurante(const ParametrosComposicao &p) const { return m_tipoVenda == 3 && p.MES_CODIGO > 0; }

    int m_tipoVenda;
    bool m_fiscal;
    std::vector<OperacaoComposicao> m_operacoes;
    int m_indiceOperacao = -1;
    std::vector<ItemComposicao> m_itens;
    int m_proximaEntrada = 1;
    int m_entradaTeclado = 0;
    // The main product as looked up.
    int m_produto = 0;
    int m_restricao = 0;
    std::vector<int> m_cadeia;  // the chosen product, its principal and its principal's principal
    int m_nivel = 0;
    QString m_descricao, m_nivelDescricao, m_unidade, m_codBarra, m_aliquota, m_descResumida;
    Currency m_base, m_basePO;
    int m_dpi = 0, m_trp = 0;
    QString m_registrar;
    QString m_desmembrarVO;  // PRO_IMPRDEPTODESMEMBRARVO of the main product
    std::vector<int> m_lancadas; // swap: the launch numbers of the parts read back
};

// The three operations of the central data module about automatic composition.
namespace TMDComposicao {
// The product, its principal or its principal's principal composes automatically.
[[nodiscard]] bool VerificarProdutoComposicaoAuto(int PRO_CODIGO);
// The product to compose for a sold product (principal's principal, principal, itself); 0: none.
int ObterProdutoComposicaoAuto(int PRO_CODIGO);
} // namespace TMDComposicao
