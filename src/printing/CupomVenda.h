#pragma once
// Plain data of a sale receipt, as the layout needs it; filled from the open sale of the central
// data module (Untfuncoes::ImprimirCupom) or directly by tests.
#include "core/Currency.h"
#include "printing/Untfuncoes_cabecalho.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <functional>
#include <utility>
#include <vector>

// One grouped item line.
struct ItemCupom
{
    QString Descricao;
    Currency Qtde;
    QString Unidade;
    Currency VlrUnit;
    Currency Subtotal;
    bool Combinado = false;
    int QtdeCombinacao = 0;
    int VIT_COMBINADO = 0;
    int VIT_COMPOSTO = 0;
};

struct PagamentoCupom
{
    QString Nome;
    Currency Valor;
};

// An imported pre-sale of the sale.
struct PreVendaCupom
{
    int PRV_CONTROLE = 0;
    int PRV_CTRLALEAT = 0;
    int OIM_CONTROLE = 0;
};

// The delivery customer's record.
struct ClienteEntregaCupom
{
    QString Nome, Endereco, Complemento, Bairro, CEP, Cidade, UF, Referencia, Fone;
};

struct DadosCupomVenda
{
    // Arguments of the receipt.
    int QtdePessoas = 0;
    bool ImprimirPagamentos = true;
    bool Conferencia = false;
    bool PreVenda = false;

    // Terminal, operator, moment, currency.
    int TipoVenda = 0;              // 1 counter, 2 delivery, 3 table, 4 tab card; 0 pre-sale
    QString NomeTipoVenda;          // "BALCAO: " and so on, without accents
    QDate CAI_DATA;
    int PDV_CODIGO = 0;
    int CAI_ABERTURA = 0;
    QString FUN_NOME;
    QTime Hora;
    QString Simbolo;                // sMOE_SIMBOLO
    QString MascaraQtde = QStringLiteral("######0.###"); // from CFG_QTDECASASDEC

    // Identification.
    int VBA_CTRLALEAT = 0;
    int VDE_NUMPEDIDO = 0;
    int MES_CODIGO = 0;
    int VME_CONTROLE = 0;
    QString MesaArea;               // sMESA_AREA
    bool CfgMesArea = false;        // CFG_MESAREA
    bool CfgMesAreaExpandida = false;
    QString CAR_CODIGO;
    QString VCA_CONTROLE;
    bool CartaoArea = false;        // bCFG_CARAREA
    QString CartaoAreaLegenda;
    QString CartaoAreaValor;        // sVCA_AREA
    QString VDE_OBSGERAL;

    // Customer line (VCL_CONTROLE > 0).
    bool TemCliente = false;
    bool ClienteEncontrado = false;
    int CLI_CODIGO = 0;
    QString CLI_NOME;

    std::vector<ItemCupom> Itens;

    // Totals of the sale.
    Currency VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE,
        VEN_VLRTRANSFCTACL, Credito;
    QString VEN_INFADICIONAL;
    // Delivery.
    Currency VDE_VLRTXENTR;
    // Table.
    QString LegendaTaxaMesa;        // from CFG_MESLEGTXSERVICO / CFG_MESTAXASERVICO
    Currency VME_VLRTXSERV, VME_TOTCOUVERT, VME_TOTESTACIONA;
    int VME_QTDCOUVERT = 0, VME_QTDVEIC = 0;
    int GAR_CODIGOCONFERENCIA = 0;
    QString GarcomNome;
    // Tab card: consumption, entrance and service charge already summed with the joined cards.
    QString LegendaTaxaCartao;      // from CFG_CARLEGTXSERVICO
    Currency VCA_VLRTXSERV, VCA_CONSUMACAOREAL, VCA_VLRCONSUMACAO, VCA_VLRPORTARIA, VCA_TOTMESA, VCA_TOTCOUVERT,
        VCA_TOTESTACIONA;
    int VCA_QTDMESA = 0, VCA_QTDCOUVERT = 0, VCA_QTDVEIC = 0;

    // Collection numbers.
    int OIM_CONTROLE = 0;           // of the counter or delivery row
    std::vector<PreVendaCupom> PreVendas;

    std::vector<PagamentoCupom> Pagamentos; // cdsFina

    // Foreign currencies shown with the total: code and symbol, and the converter
    // (ConverterRealParaMoeda on the cash date).
    std::vector<std::pair<int, QString>> Moedas;
    std::function<bool(int MOE_CODIGO, Currency Valor, Currency &Convertido)> Converter;

    // Delivery customer block.
    bool Expedido = false;          // VDE_HREXPEDICAO set
    QString EntregadorCodigo;
    QString EntregadorNome;
    ClienteEntregaCupom ClienteEntrega;

    // Footer messages (CFG_MENSRODAVENDMESA1..3 and CFG_MENSRODAVENDCART1..3).
    QStringList MensagensMesa;
    QStringList MensagensCartao;

    DadosLojaCupom Loja;
};

class ArquivoImpressao;
struct tImpressora;

namespace Untfuncoes {

// The whole sale receipt on an open job (opening, body, sections, ending; closes the job).
void EscreverCupomVenda(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosCupomVenda &d);
// The short receipt (closes the job).
void EscreverCupomResumido(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosCupomVenda &d);
// The order-number slip with its number (closes the job).
void EscreverCupomSenha(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, int Numero,
                        const DadosLojaCupom &Loja);

// Column heading and item lines with the closing dashes; returns the item sum.
Currency EscreverItensCupom(ArquivoImpressao &F, int &Linha, int W, const QString &Simbolo,
                            const std::vector<ItemCupom> &Itens, const QString &MascaraQtde);

} // namespace Untfuncoes
