#pragma once
// The pre-sale record set: the open pre-sale of a pre-sale terminal with its items and
// observations, its numbering, situation and cancellation, its import into a counter sale and
// the cancellation of pre-sales left open from earlier days.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"
#include "sale/model/DadosVendaItem.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct DadosCupomVenda;
class TMDVenda;

// An item of the open pre-sale; a caller names only what differs from the defaults written here.
struct DadosPreVendaItem
{
    bool UsarClientDataSet = true;
    QDate CAI_DATA{};
    int PRV_CONTROLE = 0;
    int PVI_NUMLANCTO = 0;
    int PRO_CODIGO = 0;
    QString PRO_CODBARRA{};
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    QString PRO_UNIDADE{};
    QString PRO_IMAGEM{};
    Currency PVI_VALOR{};
    Currency PVI_VALORPO{};
    Currency PVI_QTDE{};
    QString PVI_IMPR = QStringLiteral("N");
    QString PVI_CANCELADO = QStringLiteral("N");
    QString PVI_OBSERVACAO{};
    int DPI_CODIGO = 0;
    int PVI_COMBINADO = 0;
    int PVI_TRP = 0;
    int PVI_COMPOSTO = 0;
    QString PVI_COMPOSTOPRINCIPAL{};
    QString PVI_COMPOSTOTIPO{};
    int PVI_NUMLANCTOPRINCIPAL = 0;
    QString PVI_VOOBRIGATORIA{};
    int PRP_CODIGO = 0;
    int PPI_SEQ = 0;
    bool ForcarArredondamento = false;
};

// Whether the pre-sale item went in, and the number it took.
struct PreVendaItemInserido
{
    bool inserido = false;
    int PVI_NUMLANCTO = 0;
    explicit operator bool() const { return inserido; }
};

class TMDPreVenda
{
public:
    ClientDataSet cdsPreVenda;
    ClientDataSet cdsPreVendaItem;    // items of the open pre-sale, cancelled ones filtered out
    ClientDataSet cdsPreVendaItemObs;

    static TMDPreVenda &instancia();

    // The item's description as the pre-sale lists it (the calculated ProdutoNivel): the product
    // with "/" and its level's, a composition part led by its operation's production text, or by
    // "COM ", "SEM ", "EXTRA " or "MENOS " after its kind; cut to 46.
    static QString ProdutoNivel(const ClientDataSet &Item);

    [[nodiscard]] bool AbrirPreVenda(const QDate &CAI_DATA, int PRV_CONTROLE);
    void FecharPreVenda();
    [[nodiscard]] int InserirPreVenda(int PRV_AREA, int PRV_TERMINAL, int OIM_CONTROLE, int FUN_CODIGO, int PRV_POCKETID);
    // Appends the item to the open pre-sale; a number some item already holds is skipped.
    [[nodiscard]] PreVendaItemInserido InserirPreVendaItem(const DadosPreVendaItem &Dados);
    Currency TotalItemPreVenda(int PRV_CONTROLE);
    void AlterarSituacaoPreVenda(const QDate &CAI_DATA, int PRV_CONTROLE, const QString &PRV_SITUACAO);
    void CancPreVendaItem(const QString &USU_NOMEAut, const QDateTime &Hora, const QString &Momento);
    void CancelarPreVenda(int iPRV_CONTROLE, const QString &USU_NOMEAut, const QString &Momento);
    // Writes the open pre-sale's pending rows and commits; false (changes kept pending) on failure.
    [[nodiscard]] bool GravarPreVenda();

    // Imports the pre-sale's items into the open counter sale (opened in that mode when none is),
    // writing each into the mode's receipt: the text receipt ("D") or the touch list ("TS"). The
    // touch import also brings the pre-sale's promotional coupons into the sale.
    [[nodiscard]] bool ImportarPreVenda(int iPRV_CONTROLE, int iTipoVenda, bool Expirada,
                          const QString &ModoVenda = QStringLiteral("D"));
    [[nodiscard]] bool InseItemImp(const QDate &CAI_DATA, int VEN_CONTROLE, int VIT_NUMLANCTO, int PRV_CONTROLE, int PVI_NUMLANCTO);
    QString AgruItemPreVenda(const QDate &CAI_DATA, int VEN_CONTROLE, int PRV_CONTROLE, const QString &NumeLancto);

    // Pre-sales taken two days or more before the printer's day are cancelled.
    void VerificarCancelarPreVendaDatasAnteriores();
    [[nodiscard]] bool CancelarPreVendaDatasAnteriores(const QDate &dDATA, bool CancelamentoD2);
    // Message lines of the coupon that closes an expired pre-sale: the legal file-list digest
    // (when the fiscal software carries one) and the pre-sale's number.
    static QStringList MensagensPreVendaExpirada(int PRV_CONTROLE);

    // Sets the state of one of the store's pagers (own transaction); false when not written.
    [[nodiscard]] bool AlterarSituacaoPager(int iPGE_CODIGO, const QString &Estado);

    // The open pre-sale's items for the receipt's grouping, and the receipt's data of the pre-sale.
    std::vector<ItemAgrupar> ItensParaCupom();
    [[nodiscard]] bool LerCupom(DadosCupomVenda &d);
    // Hands the open pre-sale to the receipts (at start) and to the module's grouping.
    static void Registrar();
    static void LigarModulo(TMDVenda &venda);

private:
    int novoNumero();
    // An imported item as the guided-sale links see it: its numbers in the pre-sale and in the sale.
    struct ItemImportado
    {
        int PVI_NUMLANCTO = 0, PVI_NUMLANCTOPRINCIPAL = 0, COP_CODIGO = 0, PRO_CODIGO = 0, VIT_NUMLANCTO = 0;
    };
    // The options of a guided sale tied again to their main item after a touch import, when the
    // store swaps guided products (CFG_TROCARPRODUTOVO): the main item is the one the pre-sale
    // names, else the item before the option, when one of its guided steps offers the option's
    // product (the top of its main-product chain); the item takes that step's mandatory flag, and
    // its row on the touch receipt (cdsCupom, when given) the main item, the main product, the
    // step and its mandatory mark. A composition part's row is marked as such under its main
    // item. False when the look-ups failed (told).
    [[nodiscard]] bool religarVendaGuiada(const std::vector<ItemImportado> &Itens, ClientDataSet *cdsCupom);
    // The pre-sale's promotional coupons appended to the sale's coupon list; false when they could
    // not be read (told).
    [[nodiscard]] bool copiarCuponsPreVenda(int PRV_CONTROLE, int VEN_CONTROLE, const QDate &CAI_DATA);
};
