#pragma once
// The invoice receipts of stores abroad: the Paraguay invoice ("Factura", under the store's
// stamp) and the numbered Angola invoice ("Fatura"). Both print the sale in the store's receipt
// currency; a new invoice takes its number and is recorded for the sale (VENDAEXTERIOR).
#include "core/Currency.h"

#include <QDate>
#include <QTime>
#include <functional>
#include <vector>

class ArquivoImpressao;
struct tImpressora;
struct DadosCupomVenda;

// Converts a system-currency value into the receipt currency; false without a rate.
using ConversorMoeda = std::function<bool(Currency Valor, Currency &Convertido)>;

struct DadosFaturaParaguai
{
    int LOJ_PARTIMBNUMERO = 0;
    QDate LOJ_PARTIMBDATAFIM;
    int LOJ_NRESTABELECIMENTO = 0;
    int PDV_PARNUMFATATUAL = 0;
    QString LOJ_RAZAOSOCIAL, LOJ_ENDERECO, LOJ_COMPL, LOJ_CIDADE, LOJ_IDENTPJEX, LOJ_FONE;
    QString MOE_NOMEcupom;
    QString DOC_DOCUMENTO, VEN_NOMECLI;
    int VEN_CONTROLE = 0;
    ConversorMoeda Converter;
};

struct PagamentoFatura
{
    QString FIN_NOME;
    Currency VFI_VALOR;
};

struct DadosFaturaAngola
{
    bool SemFatura = false;
    bool Reimpressao = false;
    int Numero = 0;                 // the invoice number printed (8 digits)
    QString SimboloCupom;           // sMOE_SIMBOLOcupom
    QTime HoraItem;                 // VIT_HORA of the current item (the clock for a pre-sale)
    ConversorMoeda Converter;       // into the receipt currency
    int MOE_CODIGOcupom = 0;
    std::vector<PagamentoFatura> Pagamentos; // the stored payments, in their order
};

namespace Untfuncoes {

// The whole invoice on an open job (closes it).
void EscreverCupomParaguai(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCupomVenda &d,
                           const DadosFaturaParaguai &p);
void EscreverCupomAngola(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCupomVenda &d,
                         const DadosFaturaAngola &a);

// The invoice of the open sale (or pre-sale), its checks and its record.
void ImprimirCupomParaguai(bool PreVenda);
void ImprimirCupomAngola(bool PreVenda, bool SemFatura, bool Reimpressao);

// After a Paraguay invoice: the stamp and range warnings (as of Hoje), the invoice's record and
// the terminal's next number (it advances also when the record cannot be stored).
void RegistrarFaturaParaguai(int VEN_CONTROLE, const QDate &Hoje);
// After a new Angola invoice: its record and, at the last number, the counter back to 0.
void RegistrarFaturaAngola(int VEN_CONTROLE, int Numero);

} // namespace Untfuncoes
