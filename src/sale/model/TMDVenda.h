#pragma once
// The shared sale record set of the central data module: the open sale, its items and details,
// its payments and per-mode rows, and the operations every sale mode calls on them.
// Changes stay pending in the client datasets until AplicarVenda (or EfetivarVenda) writes them.
#include "core/Gancho.h"
#include "core/ParteAtual.h"
#include "core/db/ClientDataSet.h"
#include "sale/model/DadosVendaItem.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TPilhaVO.h"
#include "sale/model/TiposVenda.h"

#include <QDateTime>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TMDCore;

class TMDVenda
{
public:
    // The registry name of this module's hooks (one set per module instance).
    static constexpr const char *Registro = "TMDVenda";

    explicit TMDVenda(TMDCore &core);
    virtual ~TMDVenda();

    // ---- The sale record set (one open sale at a time).
    ClientDataSet cdsVenda;
    ClientDataSet cdsVendaItem;             // every item; the default filter hides cancelled ones
    ClientDataSet cdsVendaItemObs;          // coded observations of the sale's items
    ClientDataSet cdsCancVendaItem;         // cancellation record of each cancelled item
    ClientDataSet cdsVendaItemJuncao;
    ClientDataSet cdsVendaItemTransfCartao;
    ClientDataSet cdsVendaItemTransfMesa;
    ClientDataSet cdsVendaItemCombo;
    ClientDataSet cdsVendaBalcao;
    ClientDataSet cdsVendaDelivery;
    ClientDataSet cdsVendaMesa;
    ClientDataSet cdsVendaCartao;
    ClientDataSet cdsVendaManual;
    ClientDataSet cdsVendaFinal;            // payments
    ClientDataSet cdsRelVendaFinalCVale;    // credit vouchers taken as payment
    ClientDataSet cdsVendaFinalCheque;
    ClientDataSet cdsVendaFinalMoeda;
    ClientDataSet cdsRelVendaFinalTicket;
    ClientDataSet cdsVendaFinalTEF;
    ClientDataSet cdsVendaCredito;
    ClientDataSet cdsVendaTrocoMoeda;
    ClientDataSet cdsVendaPager;
    ClientDataSet cdsVendaImpPreVenda;
    ClientDataSet cdsVendaCupomFidelidade;
    ClientDataSet cdsContraValeEmitido;     // credit vouchers the sale issued
    // In memory: the payment summary the payment screens keep for the closing.
    ClientDataSet cdsFina;
    // In memory: the sale's items grouped for the receipt (AgruparVendaItem).
    ClientDataSet cdsItemAgrupado;

    // ---- State of the sale in progress.
    // (The reference time of the hour restrictions, its flags and bBuscaQtdeItem are identity fields.)
    // What a supervisor lets a sale do belongs to that one sale, on the path (the screen) it was
    // given on: the sale open when it was given or, given before the first item created the sale,
    // the sale that item creates. Another sale opened or created on this terminal asks again, and
    // so does another path. So hold the manual weight (a path is its screen's name for the
    // authorisation, empty: any) and the release of the products restricted by hour; the
    // reference time of those hours belongs to its sale too (InicVariRestProd).
    [[nodiscard]] bool PesoManualAutorizado(const QString &Caminho = {}) const;
    void AutorizarPesoManual(const QString &Caminho = {});
    // A sale mode starting its next sale: nothing authorised carries into it.
    void RevogarPesoManual() { m_pesoManual = {}; }
    bool bHomologacao = false;      // homologation mode: a set VEN_HORACF stays
    TPilhaVO VO;                    // guided-sale steps of the current sale (bCancVO: one was cancelled)
    std::vector<std::pair<int, QString>> aMOE_EXIBIRTOTALCupom;

    // ---- Hooks the screens register (dialogs the rules need). Absent: a clear message, false.
    // Sub-product choice for a product with active sub-products: the chosen product, none when
    // the operator gave up.
    Gancho<std::optional<SubProdutoEscolhido>(const PedidoSubProduto &Pedido)>
        aoEscolherSubProduto{Registro, "aoEscolherSubProduto"};
    // Price-level choice among the levels of a product (more than one): the index of the one
    // chosen in `Niveis`; false when the operator gave up.
    Gancho<bool(int LOJ_CODIGO, int iPRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, std::size_t &iEscolhido)>
        aoEscolherNivel{Registro, "aoEscolherNivel"};
    // The coded observation dialog for the last item (mandatory observation); true when confirmed.
    Gancho<bool(int iPRO_CODIGO, const QString &ModoVenda, bool PreVenda)> aoLancarObservacao{Registro, "aoLancarObservacao"};
    // The product's fiscal tax code for the printer (the fiscal facade); false with the reason.
    Gancho<bool(int PRO_CODIGO, QString &ALI_FISCAL, QString &sMsg)> aoBuscaAliquota{Registro, "aoBuscaAliquota"};
    // The open pre-sale's items, for the receipt's grouping (the counter module holds them).
    Gancho<std::vector<ItemAgrupar>()> aoItensPreVenda{Registro, "aoItensPreVenda"};
    // Cash of payment method 1 held by this register (for the change check).
    Gancho<Currency()> aoValorEmCaixa{Registro, "aoValorEmCaixa"};
    // Marks the sale's loyalty coupons consumed (after a successful closing).
    Gancho<void(bool consumido)> aoAlterarStatusCupom{Registro, "aoAlterarStatusCupom"};

    // ---- Opening, loading, applying.
    int NovoVEN_CONTROLE();
    [[nodiscard]] bool VEN_CONTROLEUsado(int VEN_CONTROLE);
    [[nodiscard]] int InserirVenda(const DadosVenda &Dados);
    void AbrirVenda(const QDate &CAI_DATA, int VEN_CONTROLE);
    void FecharVenda();
    bool VendaAberta() const { return cdsVenda.Active(); }
    // Writes every pending change of the sale in transaction component 1, without committing.
    // Returns the number of errors; with any error the database part is undone by the caller's
    // rollback and the record set keeps every change pending, as before the call.
    [[nodiscard]] int AplicarVenda();
    // The same on the given transaction component (the start-up recovery writes on its own one).
    [[nodiscard]] int AplicarVenda(quint8 Componente);
    void CancelarAlteracoesVenda(); // drops every pending change
    bool InicVariRestProd(); // false when the opening time of the sale was taken already

    // ---- Items.
    // Appends the item to the record set (the caller applies it); false, after a message, when
    // the sale given is not the one open.
    [[nodiscard]] VendaItemInserido InserirVendaItem(const DadosVendaItem &Dados);
    void CancVendaItem(const QString &USU_NOMEAut, const QDateTime &Hora, const QString &Momento,
                       bool CancItemAntesFinalizar);
    [[nodiscard]] bool ValidarAliquotaLancto(int iPRO_CODIGO, int iVEN_TIPOVENDA, QString &sAliquota);
    [[nodiscard]] bool ValidarQtdeLancto(Currency &fQtde, const QString &valor);
    [[nodiscard]] bool ValidarQtdeMinimaLancto(Currency fQtde, Currency minimo);
    [[nodiscard]] bool ValidarQtdeConfirmarLancto(Currency fQtde);
    [[nodiscard]] bool ValidarSubTotalProdLancto(Currency subtotal);
    [[nodiscard]] bool ValiRestHoraProd(int pi_ProdCodi, int pi_TelaVend, bool pb_AutoAten);
    // With a touch group of additionals set (GRT_CODIGOADICIONAL), the sale must hold an item
    // that is not additional (neither its product nor its main products in that group); else told
    // and false.
    [[nodiscard]] bool VeriExisProdNaoAdic();
    int UltimoGarcom(const QDate &CAI_DATA, int VEN_CONTROLE);

    // ---- Products.
    // The product of a code, bar code or weighed label, at the level asked or chosen; nothing,
    // after a message, when it cannot be sold.
    [[nodiscard]] std::optional<ProdutoConsultado> ConsProduto(const ConsultaProduto &Consulta);
    // The level of a product at its current price: the level asked (PNI_NIVEL above 0), the only
    // active one, or the operator's choice among several (aoEscolherNivel). None when the product
    // has no such level ("Não há nenhum nível de produto cadastrado." when none was asked) or the
    // choice was given up.
    [[nodiscard]] std::optional<NivelEscolhido> BuscarNivel(int LOJ_CODIGO, int PRO_CODIGO, int PNI_NIVEL);
    // The tile colours of the latest look-up, which the touch sub-product and level pickers paint with.
    struct CoresTile { QString de, ate, fonte; } CoresConsulta;
    [[nodiscard]] bool ConsProdutoBalancaQtdeFracionada(int PRO_CODIGO, bool &PRO_BALANCA, bool &PRO_QTDEFRACIONADA);
    QString BuscarCodigoBarra(int PRO_CODIGO);
    QString DescricaoResumidaProduto(const QString &PRO_CODIGO, bool AutoAtendimento);
    // The product's kiosk description in that language: its translation, else its name.
    QString RetornaDescricaoProdutoAA(int PRO_CODIGO, int IDIOMA);
    int BuscarProdutoRestricao(int PRO_CODIGO);
    [[nodiscard]] bool VerificaRestricaoProduto(const std::vector<int> &Produtos, const std::vector<int> &Operacoes);
    int BuscarTRPPDV(int PRO_CODIGO, int sequencia);
    int BuscarTRPProduto(int PRO_CODIGO, int sequencia);
    int RetoTotalGrupoTouchProd(int pi_Produto);
    quint8 ObterTipoVendaSite(int TipoVenda, int TipoVendaManual);
    // The head-office sale type of the open sale, which every line it gets takes (a fee, a
    // composition's or a combination's parts): on a tab card the type its items carry (the sector
    // chosen when it was opened), else the one the card chose for it (`TipoVendaSiteEscolhido`);
    // else, and in every other sale mode, the mode's own (ObterTipoVendaSite). One sale never
    // splits over two types.
    quint8 TipoVendaSiteDaVenda(int TipoVenda, int TipoVendaManual);
    // The sale type a sale mode chose for the sale it is opening (the tab card's sector), for the
    // lines launched before its first item is stored; 0 forgets it.
    void TipoVendaSiteEscolhido(int TipoVenda, int TipoVendaSite) { m_tipoSiteEscolhido = {TipoVenda, TipoVendaSite}; }

    // ---- Totals.
    Currency TotalItem(int VEN_CONTROLE);
    void RecalcularTotalVenda(Currency &TotBruto);
    Currency CreditoTotal();
    void AlterarVenda(const DadosAlterarVenda &Dados);

    // ---- Cancelling and making effective.
    void AlterarSituacaoVenda(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &VEN_SITUACAO,
                              int li_CodiJust);
    void CancelarVenda(int iVEN_CONTROLE, const QString &USU_NOMEAut, const QString &Momento,
                       bool bMomentoImpressao, int li_CodiJust);
    // True when the sale was stored and committed (the callers may ignore it). With Confirmar
    // false the store stays in the open main transaction, uncommitted, until ConfirmarEfetivacao
    // commits it or DesfazerEfetivacao rolls it back: a step whose failure must leave nothing
    // stored (a card's receipts) runs in between.
    [[nodiscard]] bool EfetivarVenda(const QString &ModoVenda, Currency TotalAuditoria = Currency(), bool Confirmar = true);
    // Commits a held store and finishes it (audit, promotional coupons); false when the commit
    // failed: the store is rolled back (told to the operator) and the record sets need a copy.
    [[nodiscard]] bool ConfirmarEfetivacao();
    // The record sets of the open sale as they are now, and their return after a store that did
    // not stand: a held store is rolled back first.
    using CopiaVenda = std::vector<ClientDataSet>;
    [[nodiscard]] CopiaVenda CopiarVenda();
    void DesfazerEfetivacao(const CopiaVenda &Copia);

    // ---- Observations.
    [[nodiscard]] bool ConsObservacao(int OBS_CODIGO, QString &OBS_DESCRICAO);
    [[nodiscard]] bool IncluirObservacao(int OBS_CODIGO, const QString &OBS_DESCRICAO, bool PreVenda);
    // For a product with a mandatory observation, the dialog for the last item; the receipt list,
    // when given, is refilled afterwards.
    [[nodiscard]] bool LancarObservacao(const QString &PRO_CODIGO, const QString &ModoVenda, bool PreVenda,
                          ClientDataSet *cdsCupom = nullptr);

    // ---- Payments, vouchers, cheques, currencies.
    // Appends a payment row (the next VFI_NUMFINA) and leaves it current; its number comes back.
    int IncluirVendaFinal(int FIN_CODIGO, Currency VFI_VALOR, int ADM_CODIGO = 0);
    void ExcluirVendaFinal(); // the current payment row and its detail rows
    void IncluirContraValeRecebido(int CVA_CODIGO);
    // The validated meal ticket of the current payment row.
    void IncluirRelVendaFinalTicket(int VAL_CODIGO, const QString &VAL_TICKET);
    // The sale on account VCL_CONTROLE: its payment methods become one payment of the account
    // (UsarClienteDataSet: the record set's pending payments are stored first) and leave the sale,
    // in the record set too. On the component, no commit; false: roll back.
    [[nodiscard]] bool TransfVendaFinalPagtoCliente(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE, bool UsarClienteDataSet,
                                                    quint8 Componente);
    [[nodiscard]] int IncluirContraValeEmitido(Currency Valor, QDateTime &CVA_HORA);
    void IncluirDadosCheque(const TDadosCheque &DadosCheque);
    void IncluirVendaFinalMoeda(int MOE_CODIGO, Currency VFM_VALOR);
    void IncluirVendaTrocoMoeda(int MOE_CODIGO, Currency VTM_VALOR);
    // The paper invoice tied to the open sale: one VENDAMANUAL row, stored when the sale is applied.
    void DuplicarVendaParaNFManual(int VMA_NUMERO, const QString &VMA_SERIE, const QString &VMA_SUBSERIE);
    // The discount ("D") or surcharge (any other kind) that a gross and a net total imply; 0 when
    // there is none or either total is 0.
    static Currency GerarDescontoAcrescimo(Currency Bruto, Currency Total, const QString &Tipo);
    [[nodiscard]] bool CotacaoMoeda(int MOE_CODIGO, const QDate &Data, Currency &FM, Currency &Valor);
    [[nodiscard]] bool ConverterMoedaParaReal(int MOE_CODIGO, const QDate &Data, Currency ValorMoeda, Currency &Valor);
    [[nodiscard]] bool ConverterRealParaMoeda(int MOE_CODIGO, const QDate &Data, Currency ValorReal, Currency &ValorMoeda);
    void ConsultarTipoMoeda();
    [[nodiscard]] bool PermitirTroco(Currency Troco, const QString &sTipoTela);
    int BuscAdmiFina(int pi_Finalizador);

    // ---- Day, moves between days, pending-cancellation rows.
    [[nodiscard]] bool ConsultarSituacaoUltimaVendaPDV(const QDate &CAI_DATA, int PDV_CODIGO);
    // On a terminal that issues electronic invoices: false (shown) when the open sale already
    // holds the invoice's item limit.
    [[nodiscard]] bool ValiQtdeItemNFC();
    // The store's code of a consumer document (registered under the next code when new); 0 for an
    // empty document or when it could not be registered (shown by the database layer).
    [[nodiscard]] int ConsultarDocumentoCliente(int iTipoDoc, const QString &sDocumento);
    [[nodiscard]] bool ExisteVendaTransfData(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE);
    [[nodiscard]] int MudarControleVendaSQL(int TipoVenda, const QDate &CAI_DATAAnt, int VEN_CONTROLEANT, int VTD_CONTROLEANT,
                              const QDate &CAI_DATANova, bool ExisteVendaTransfData, bool AtualizarDadosVendaMD,
                              quint8 ComponenteTransacao);
    [[nodiscard]] bool ExcluirCancVendaAux(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE);
    void ValoresTCTM(Currency &Faturamento, int &TC, double &TM);
    TLayoutVenda GetLayoutVenda();
    TLayoutVenda GetLayoutVendaNormal();
    // The groups of the touch sale screens (touch groups or product groups) into cdsGrupo.
    [[nodiscard]] bool AbrirGrupos(ClientDataSet &cdsGrupo, int iTipoVenda, bool bComposicao, bool bCombinacao,
                     bool bAutoAtendimento, int IDIOMA);
    // The colours of the product's group (GRP_CORFUNDO, GRP_CORFUNDO2, GRP_CORFONTEDESCRICAO).
    [[nodiscard]] bool RetornarCoresGrupo(int Produto, DataSetPtr &dsCon);
    // The colours of the product's group for a sale type: with touch groups, those of its first
    // active touch group offered for the sale type (for the kiosk's when AutoAtendimento), else its
    // product group's. Empty when the product is in no such group.
    struct CoresGrupo { QString GRP_CORFUNDO, GRP_CORFUNDO2, GRP_CORFONTEDESCRICAO; };
    [[nodiscard]] std::optional<CoresGrupo> BuscaGrupoProduto(int Produto, int TipoVenda, bool AutoAtendimento);
    // Tells the sale-mode module of the moved sale its new date and number.
    Gancho<void(int TipoVenda, const QDate &CAI_DATA, int VEN_CONTROLE)> aoMudarControleVenda{Registro, "aoMudarControleVenda"};

    // ---- Discount rules.
    Currency CalculaDescontoSempreProduto(int CLI_CODIGO, int TipoVenda, int PRO_CODIGO, int PNI_NIVEL,
                                          Currency Quantidade, Currency VIT_VLRUNIT);
    Currency CalculaDescontoSempre(int CLI_CODIGO, bool Geral, bool PeloCdsVendaItem, const QDate &CAI_DATA,
                                   int VEN_CONTROLE);
    Currency CalculaDescontoConformeSolicitacao(int CLI_CODIGO);
    Currency RetornarValorDescontoItemAA(int PRO_CODIGO, int TipoVenda);
    Currency CalcularValorDescontoAA();

    // ---- Receipt previews of the loaded sale; the next item numbers come back.
    void MostrarLanctos(int VEN_CONTROLE, QStringList &memCupom, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF,
                        bool pb_ExibCombFrac);
    void TouchMostrarLanctos(int VEN_CONTROLE, ClientDataSet &cdsCupom, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF);
    // Rebuilds cdsItemAgrupado from the sale's items, or the open pre-sale's (handed over by the
    // counter module; false when none registered).
    [[nodiscard]] bool AgruparVendaItem(bool PreVenda);
    // The same grouping over items given here (one row per non-cancelled item, entry order).
    void AgruparItens(const std::vector<ItemAgrupar> &itens);
    // The transfer note of each item ("Transf. da Mesa " / "Transf. do Cartão " and the origin).
    void PopularMsgTransferencia();

    // Reads a setting with its default.
    QString Configuracao(const QString &chave, const QString &padrao = {}) const;

protected:
    TMDCore &m_core;

private:
    struct { int TipoVenda = 0, TipoVendaSite = 0; } m_tipoSiteEscolhido;
    // A cancellation whose export file waits for the store: made when AplicarVenda writes the
    // cancellation, delivered after the commit of that component (never for one rolled back).
    bool m_exportarCancelamento = false;
    struct Conjunto { ClientDataSet *cds; const char *tabela; const char *chaves; const char *ordem; };
    std::vector<Conjunto> conjuntos();
    void configurarConjuntos();
    [[nodiscard]] bool itemTemObservacao(const ClientDataSet &item) const;
    // Visits every item row (cancelled ones too when asked) and restores filter and position.
    void paraCadaItem(bool incluirCancelados, const std::function<void(ClientDataSet &)> &fn);
    [[nodiscard]] bool vendaCarregada(const QDate &data, int controle) const;
    // Lists the loaded sale's items not cancelled through `linha` and gives the next item and
    // fiscal item numbers after every item, cancelled ones too (1 for a sale not loaded).
    void listarLanctos(int VEN_CONTROLE, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF,
                       const std::function<void(ClientDataSet &)> &linha);
    void excluirDetalhesPagamento(int VFI_NUMFINA);
    [[nodiscard]] bool fecharCartoesJuntados(const QDateTime &agora);
    [[nodiscard]] bool clienteQualificado(int CLI_CODIGO);
    void criarConjuntosMemoria();
    Currency descontoRegra(int CLI_CODIGO, int TipoVenda, int PRO_CODIGO, int PNI_NIVEL, Currency Quantidade,
                           Currency VIT_VLRUNIT, const QString &momento, bool valorDoItem);
    QString cifrar(const QString &texto) const;
    Currency lerConfigValor(const QString &chave) const;
    [[nodiscard]] bool abrirConjunto(const Conjunto &c, int loja, const QDate &data, int controle);
    // Opens the record sets of a sale; a new sale has no rows, so its sets are built empty from
    // the fields the first opening brought, without asking the database again.
    void abrirVenda(const QDate &CAI_DATA, int VEN_CONTROLE, bool nova);
    std::vector<std::vector<FieldDef>> m_camposConjuntos; // parallel to conjuntos(), empty until read
    void vendaNaoAberta(const QString &operacao) const;
    void restaurarConjuntos(const CopiaVenda &copia);
    // After the commit of a store: the audit total and the promotional coupons used.
    void concluirEfetivacao(Currency TotalAuditoria);
    bool m_efetivacaoPendente = false;
    Currency m_auditoriaPendente;
    int m_VEN_CONTROLEAberto = 0;
    QDate m_CAI_DATAAberta;
    int m_LOJ_CODIGOAberta = 0;
    // The sale something was given in (VEN_CONTROLE 0: before the sale existed) and on which path.
    struct DaVenda
    {
        bool dada = false;
        int LOJ_CODIGO = 0;
        QDate CAI_DATA;
        int VEN_CONTROLE = 0;
        QString caminho; // empty: any path
    };
    DaVenda daVendaAberta(const QString &caminho) const;
    // Given in the sale open now (on that path, when one is named).
    bool pertence(const DaVenda &d, const QString &caminho = {}) const;
    // Another sale is opened (new or existing): what was given before any sale existed goes with
    // a new one (and the reference time with an existing one too); what belonged to another sale
    // is dropped.
    void trocarVenda(const QDate &CAI_DATA, int VEN_CONTROLE, bool nova);
    DaVenda m_pesoManual;       // the manual weight authorised
    DaVenda m_liberacaoRestrito; // the products restricted by hour released
    DaVenda m_horaAbertura;      // the sale whose reference time gt_HoraAberVend is
};

// The sale record set of the current module (`MDVenda->...`), or of a given one (`MDVenda(md)`).
template <> TMDVenda &AcessoParte<TMDVenda>::get() const;
template <> TMDVenda &AcessoParte<TMDVenda>::operator()(TMDCore &modulo) const;
template <> const TMDVenda &AcessoParte<TMDVenda>::operator()(const TMDCore &modulo) const;
extern const AcessoParte<TMDVenda> MDVenda;
