#pragma once
// The sale a sale mode opens (TMDVenda::InserirVenda) and closes (AlterarVenda), the item it launches
// (TMDVenda::InserirVendaItem) and the product look-up before it (TMDVenda::ConsProduto): the
// fields keep the names of the columns and of the system's parameters; a caller names only what
// differs from the defaults written here.
#include "core/Currency.h"
#include "sale/model/TiposVenda.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

struct DadosVenda
{
    quint8 TipoVenda = 0;
    quint8 TipoVendaSite = 0;
    int VEN_CONTROLE = 0;                   // drawn already by the caller; 0: drawn here
    int TipoDocumento = 0;                  // DOI_CODIGO; 0 or less: none
    QString VEN_CF{};
    QString VEN_NUMSERIE{};
    QString VEN_COO{};
    QString DOC_DOCUMENTO{};
    QString VEN_NOMECLI{};
    QString VEN_ENDERECOCLI{};
    QString VEN_DATAECF{};                    // dd/mm/yyyy
    QString VEN_CCF{};
    QString VEN_DOTZID{};
    int NumECF = 0;
};

// The closing values of the loaded sale (TMDVenda::AlterarVenda).
struct DadosAlterarVenda
{
    QDate CAI_DATA{};
    int VEN_CONTROLE = 0;
    Currency VEN_VLRBRUTO{};
    Currency VEN_VLRTOTAL{};
    Currency VEN_VLRDESCTO{};
    Currency VEN_VLRPAGO{};
    Currency VEN_TROCO{};
    Currency VEN_GORJETA{};
    Currency VEN_DIFERENCA{};
    Currency VEN_VLRCVALE{};
    QString VEN_CF{};
    QTime VEN_HORACF{};
};

struct DadosVendaItem
{
    bool UsarClientDataSet = true;
    QDate CAI_DATA{};
    QDateTime HRProducaoINI{};                // invalid: none
    QDateTime HRProducaoFim{};
    int VEN_CONTROLE = 0;
    int VIT_NUMLANCTO = 0;                  // the numbers asked; the result holds the ones used
    int VIT_NUMLANCTOF = 0;
    QTime VIT_HORA{};
    int PRO_CODIGO = 0;
    QString PRO_CODBARRA{};
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    QString PRO_DESCRICAOAA{};
    QString PRO_UNIDADE{};
    QString PRO_IMAGEM{};
    Currency VIT_VLRUNIT{};
    Currency VIT_VLRPO{};
    Currency PDE_VALOR{};
    Currency VIT_QTDE{};
    QString VIT_IMPR = QStringLiteral("N");
    int GAR_CODIGO = 0;
    QString VIT_CANCELADO = QStringLiteral("N");
    QString VIT_CANCITEM = QStringLiteral("N");
    QString VIT_OBSERVACAO{};
    int DPI_CODIGO = 0;
    int VIT_COMBINADO = 0;
    int VIT_TRP = 0;
    int VIT_COMPOSTO = 0;
    QString VIT_COMPOSTOPRINCIPAL{};
    QString VIT_COMPOSTOTIPO{};
    int COP_CODIGO = -1;                    // 0 or less: none
    quint8 TipoVendaSite = 0;
    int iPosicaoCli = 0;
    QString VIT_ALIQUOTA{};
    QString VIT_CF = QStringLiteral("N");
    int VIT_NUMLANCTOPRINCIPAL = 0;
    bool PRO_BALANCA = false;
    bool PRO_QTDEFRACIONADA = false;
    QString VIT_VOOBRIGATORIA{};
    int PRP_CODIGO = 0;
    int PPI_SEQ = 0;
    QString ps_DesmVO{};
    bool ForcarArredondamento = false;
    QString ps_ResgQuirm{};
    QString ps_EspeProd{};
};

// What InserirVendaItem did: whether the item went in and the numbers it got (a number some
// item already holds is skipped).
struct VendaItemInserido
{
    bool inserido = false;
    int VIT_NUMLANCTO = 0;
    int VIT_NUMLANCTOF = 0;
    explicit operator bool() const { return inserido; }
};

// What a sale screen asks of ConsProduto.
struct ConsultaProduto
{
    QString PRO_CODIGO{};                     // product code, bar code or weighed label
    int PNI_NIVEL = 0;                      // the level asked; 0: the only one or the operator's choice
    QChar TipoProduto = QLatin1Char('G');   // G any, P composition, B combination
    QString sTipoTelaVenda{};
    bool ProdutoPrincipalObrigatorio = false;
    TTipoVenda TipoVenda = tvNone;
    TTipoVenda TipoVendaManual = tvNone;
    bool AutoAtendimento = false;
    // The caller's words for a code that names no product; empty: the look-up's own.
    QString MensagemNaoCadastrado{};
    // The colours of the tile touched (background, second background, font), for the touch pickers.
    QString CorDe{}, CorAte{}, CorFonte{};
    // When given: set to whether the look-up failed because no product has the code (told as
    // "not registered"), apart from a refusal or a cancelled choice.
    bool *NaoCadastrado = nullptr;
};

// The product found, at the level chosen.
struct ProdutoConsultado
{
    int iPRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO{};
    QString PNI_DESCRICAO{};
    QString PRO_UNIDADE{};
    QString PRO_IMAGEM{};
    Currency PNI_VALOR{};
    Currency PNI_VALORPO{};
    Currency Qtde{};                          // the weighed label's quantity (0 otherwise)
    bool CodBarra = false;                  // read from a weighed label
    int DPI_CODIGO = 0;
    int PRO_PRIORIDADE = 0;
    int TRP_CODIGO = 0;
    bool PegarPesoBalanca = false;
    QString PRO_CODBARRA{};
    bool PRO_QTDEFRACIONADA = false;
    bool PRO_BALANCA = false;               // a scale product (however its code was read)
    QString PRO_DESCRESUMIDA{};             // the printer's short description (trimmed; may be empty)
    bool PRO_ACOMPANHAMENTO = false;
    int PRO_CODIGOPRODUTOPRINCIPAL = 0;
    int PRP_CODIGO = 0;                     // the promotion that priced it (0: none)
    int PPI_SEQ = 0;
    // "S": the product's guided-sale items print on department tickets of their own; stored
    // with the item as read (empty when the product has none).
    QString PRO_IMPRDEPTODESMEMBRARVO{};
};

// One item as the receipt's grouping reads it (a sale item or a pre-sale item).
struct ItemAgrupar
{
    int VIT_NUMLANCTO = 0;
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString PRO_DESCRICAO;
    QString PRO_UNIDADE;
    Currency VlrUnit;
    Currency Qtde;
    Currency Subtotal;
    int VIT_COMBINADO = 0;
    int VIT_COMPOSTO = 0;
    int VIT_QTDCOMBINACAO = 0;
    int VIT_POSICAOCLI = 0;
    bool PRO_QTDEFRACIONADA = false;
    int VIT_NUMLANCTOPRINCIPAL = 0;
};
