#pragma once
// The in-memory model of one NFC-e or CF-e SAT request as the fiscal middleware takes it: the
// document with its products, fiscal observations and payments, the query, cancellation and
// number-voiding requests, and the middleware's answer. It holds values and nothing more: money
// is rounded as it is assigned, the lists own what is put in them.
//
// The fields of each class, in the order its visitar() lists them, are the JSON keys of the
// middleware protocol, written in that order; names and case belong to the protocol (the tags of
// the NF-e / NFC-e layout). A text holding "null" and a number holding -1 mark a field as absent
// and go out as JSON null; the initial values use them for what a simple sale leaves out.
#include "core/Currency.h"
#include "core/TMDIdentity.h" // the terminal's document kind, TTipoEmissaoQfx

#include <QString>

#include <memory>
#include <vector>

namespace Nfce {

enum class TTipoImpressao { tiDanfeNFCe, tiMensagemElet };
enum class TTipoEmissao { teNormal, teContingenciaOffline };
enum class TFinalidadeNFe { fnNormal };
enum class TTipoDocumento { tdCPF, tdCNPJ, tdEstrangeiro };
enum class TModalidadeBC { ValorAgregado, Pauta, Tabelado, Operacao };
enum class TTipoPagamento {
    tpDinheiro, tpCheque, tpCredito, tpDebito, tpLoja, tpAlimentacao, tpRefeicao, tpPresente,
    tpCombustivel, tpOutros
};
// The document kind the terminal issues (emNFC, emSAT, emNFC_SAT, emSAT_NFC): the one the
// terminal's registration holds.
using ::TTipoEmissaoQfx;
enum class TIndicadorPres { ipPresencial, ipEntregaDomicilio };

// The text that marks a text field absent.
inline QString textoNulo() { return QStringLiteral("null"); }
inline bool ehNulo(const QString &texto) { return texto == QLatin1String("null"); }

// Money rounded to `Casas` decimals (halves away from zero) whenever it is assigned; four keeps
// every ten-thousandth. -1 marks the field absent.
template <int Casas>
class Dinheiro
{
    static_assert(Casas >= 0 && Casas <= 4);

public:
    Dinheiro() = default;
    Dinheiro(Currency valor) : m_valor(arredondar(valor)) {}
    Dinheiro(int valor) : m_valor(arredondar(Currency(valor))) {}
    // A double is first taken to the nearest ten-thousandth, as the fixed-point type stores it.
    Dinheiro(double valor) : m_valor(arredondar(Currency::fromDouble(valor))) {}

    Currency valor() const { return m_valor; }
    operator Currency() const { return m_valor; }
    bool ausente() const { return m_valor == Currency(-1); }
    friend bool operator==(const Dinheiro &a, const Dinheiro &b) = default;

private:
    static Currency arredondar(Currency v) { return v.roundTo(Casas, Currency::Rounding::HalfUp); }
    Currency m_valor;
};

// A tax-situation code: the assigned text read as a whole number and written back with at least
// two digits ("1" is "01", "102" stays "102").
class TextoDoisDigitos
{
public:
    TextoDoisDigitos() = default;
    // False, and the value unchanged, when the text is not a whole number.
    [[nodiscard]] bool atribuir(const QString &texto);
    const QString &texto() const { return m_texto; }
    operator const QString &() const { return m_texto; }

private:
    QString m_texto;
};

// The document header.
class TNota
{
public:
    bool GeraDanfe = false;
    bool DevolveXml = true;
    QString tpDANFE;
    int tpAmb = 0;
    QString versao;
    QString natOp;
    int indPag = 0;
    int serie = 0;
    int nNF = 0;
    QString dhEmi;
    TTipoImpressao tpImp = TTipoImpressao::tiDanfeNFCe;
    TTipoEmissao tpEmis = TTipoEmissao::teNormal;
    TFinalidadeNFe finNFe = TFinalidadeNFe::fnNormal;
    TIndicadorPres indPres = TIndicadorPres::ipPresencial;
    QString CNPJ;
    Dinheiro<2> vBC;
    Dinheiro<2> vICMS;
    Dinheiro<2> vICMSDeson;
    Dinheiro<2> vProd;
    Dinheiro<2> vDesc;
    Dinheiro<2> vOutro;
    Dinheiro<2> vIPI;
    Dinheiro<2> vPIS;
    Dinheiro<2> vCOFINS;
    Dinheiro<2> vNF;
    // The change: what the payments (the amounts handed over) exceed the document's total by.
    Dinheiro<2> vTroco;
    TTipoDocumento TIPOIDCONS = TTipoDocumento::tdCPF;
    QString IDCONS = textoNulo();
    QString InfCpl;
    QString xNome;
    QString email;
    QString CNPJTransport = textoNulo();
    QString CPFTransport = textoNulo();
    QString xNomeTransport = textoNulo();
    QString IETransport = textoNulo();
    QString xEnderTransport = textoNulo();
    QString xMunTransport = textoNulo();
    QString xCplEntrega = textoNulo();
    QString xLgr = textoNulo();
    QString nro = textoNulo();
    QString xCpl = textoNulo();
    QString xBairro = textoNulo();
    double cMun = -1;
    QString xMun = textoNulo();
    QString UF = textoNulo();
    QString CEP = textoNulo();
    double cPais = -1;
    QString xPais = textoNulo();
    double fone = -1;
    QString IM = textoNulo();
    Dinheiro<2> vTotTrib;
    TTipoEmissaoQfx tipoemissao = TTipoEmissaoQfx::emNFC;
    int numerocaixa = 0;
    QString Protocolo = textoNulo();

    // Calls v(name, field) for every field, in the protocol's order.
    template <class V> void visitar(V &&v) const
    {
        v("GeraDanfe", GeraDanfe); v("DevolveXml", DevolveXml); v("tpDANFE", tpDANFE); v("tpAmb", tpAmb);
        v("versao", versao); v("natOp", natOp); v("indPag", indPag); v("serie", serie); v("nNF", nNF);
        v("dhEmi", dhEmi); v("tpImp", tpImp); v("tpEmis", tpEmis); v("finNFe", finNFe);
        v("indPres", indPres); v("CNPJ", CNPJ); v("vBC", vBC); v("vICMS", vICMS);
        v("vICMSDeson", vICMSDeson); v("vProd", vProd); v("vDesc", vDesc); v("vOutro", vOutro);
        v("vIPI", vIPI); v("vPIS", vPIS); v("vCOFINS", vCOFINS); v("vNF", vNF); v("vTroco", vTroco);
        v("TIPOIDCONS", TIPOIDCONS); v("IDCONS", IDCONS); v("InfCpl", InfCpl); v("xNome", xNome);
        v("email", email); v("CNPJTransport", CNPJTransport); v("CPFTransport", CPFTransport);
        v("xNomeTransport", xNomeTransport); v("IETransport", IETransport);
        v("xEnderTransport", xEnderTransport); v("xMunTransport", xMunTransport);
        v("xCplEntrega", xCplEntrega); v("xLgr", xLgr); v("nro", nro); v("xCpl", xCpl);
        v("xBairro", xBairro); v("cMun", cMun); v("xMun", xMun); v("UF", UF); v("CEP", CEP);
        v("cPais", cPais); v("xPais", xPais); v("fone", fone); v("IM", IM); v("vTotTrib", vTotTrib);
        v("tipoemissao", tipoemissao); v("numerocaixa", numerocaixa); v("Protocolo", Protocolo);
    }
};

// One fiscal observation of a product.
class TObsFiscoDetList
{
public:
    QString xCampoDet;
    QString xTextoDet;

    template <class V> void visitar(V &&v) const { v("xCampoDet", xCampoDet); v("xTextoDet", xTextoDet); }
};

// One product of the document.
class TProdutos
{
public:
    int nItem = 0;
    QString cProd;
    QString xProd;
    QString cEAN;
    QString NCM;
    int EXTIPI = -1;
    int CFOP = 0;
    QString uCom;
    Dinheiro<4> qCom;
    Dinheiro<4> vUnCom;
    Dinheiro<2> vProd;
    Dinheiro<2> vDesc;
    Dinheiro<2> vOutro;
    int orig = 0;
    TextoDoisDigitos CST_CSOSN;
    Dinheiro<2> vBCSTRet;
    Dinheiro<2> vICMSSTRet;
    Dinheiro<2> pRedBC = Currency(-1);
    int modBC = 0;
    Dinheiro<2> vBC;
    Dinheiro<2> pICMS;
    Dinheiro<2> vICMS;
    TextoDoisDigitos CST_PIS;
    Dinheiro<4> vBC_PIS; // kept unrounded
    Dinheiro<2> pPIS;
    Dinheiro<2> vPIS;
    Dinheiro<2> qBCProd_PIS;
    Dinheiro<2> vAliqProd_PIS;
    TextoDoisDigitos CST_COF;
    Dinheiro<2> vBC_COF;
    Dinheiro<2> pCOFINS;
    Dinheiro<2> vCOFINS;
    Dinheiro<2> qBCProd_COF;
    Dinheiro<2> vAliqProd_COF;
    QString InfAdProd = textoNulo();
    Dinheiro<2> pCredSN;
    Dinheiro<2> vCredICMSSN;
    Dinheiro<2> vTotTrib;
    QString indRegra = textoNulo();
    int motDesICMS = -1;
    QString CEST = textoNulo();

    TProdutos() = default;
    TProdutos(const TProdutos &) = delete;
    TProdutos &operator=(const TProdutos &) = delete;

    // The product keeps the observation; returns it.
    TObsFiscoDetList &NovaObsFisco(std::unique_ptr<TObsFiscoDetList> obs);
    TObsFiscoDetList &NovaObsFisco() { return NovaObsFisco(std::make_unique<TObsFiscoDetList>()); }
    // The observation at that index (0 to the count minus one), nullptr past the last.
    TObsFiscoDetList *ObterObsFisco(int indice) const;
    int ObsFiscoCount() const { return int(m_obs.size()); }

    template <class V> void visitar(V &&v) const
    {
        v("nItem", nItem); v("cProd", cProd); v("xProd", xProd); v("cEAN", cEAN); v("NCM", NCM);
        v("EXTIPI", EXTIPI); v("CFOP", CFOP); v("uCom", uCom); v("qCom", qCom); v("vUnCom", vUnCom);
        v("vProd", vProd); v("vDesc", vDesc); v("vOutro", vOutro); v("orig", orig);
        v("CST_CSOSN", CST_CSOSN.texto()); v("vBCSTRet", vBCSTRet); v("vICMSSTRet", vICMSSTRet);
        v("pRedBC", pRedBC); v("modBC", modBC); v("vBC", vBC); v("pICMS", pICMS); v("vICMS", vICMS);
        v("CST_PIS", CST_PIS.texto()); v("vBC_PIS", vBC_PIS); v("pPIS", pPIS); v("vPIS", vPIS);
        v("qBCProd_PIS", qBCProd_PIS); v("vAliqProd_PIS", vAliqProd_PIS); v("CST_COF", CST_COF.texto());
        v("vBC_COF", vBC_COF); v("pCOFINS", pCOFINS); v("vCOFINS", vCOFINS);
        v("qBCProd_COF", qBCProd_COF); v("vAliqProd_COF", vAliqProd_COF); v("InfAdProd", InfAdProd);
        v("pCredSN", pCredSN); v("vCredICMSSN", vCredICMSSN); v("vTotTrib", vTotTrib);
        v("indRegra", indRegra); v("motDesICMS", motDesICMS); v("CEST", CEST);
    }

private:
    std::vector<std::unique_ptr<TObsFiscoDetList>> m_obs;
};

// The card data of a payment.
class TPagtoCartao
{
public:
    int tpIntegra = 0;
    QString CNPJ;
    int tBand = 0;
    QString cAut;

    template <class V> void visitar(V &&v) const
    {
        v("tpIntegra", tpIntegra); v("CNPJ", CNPJ); v("tBand", tBand); v("cAut", cAut);
    }
};

// One payment of the document.
class TFormaPagtos
{
public:
    TTipoPagamento tPag = TTipoPagamento::tpDinheiro;
    Dinheiro<2> vPag;
    int cAdmC = 0;
    // Card data: not one of the payment's own keys (the client writes it apart).
    TPagtoCartao &PagtoCartao() { return *m_cartao; }
    const TPagtoCartao &PagtoCartao() const { return *m_cartao; }

    TFormaPagtos() : m_cartao(std::make_unique<TPagtoCartao>()) {}
    TFormaPagtos(const TFormaPagtos &) = delete;
    TFormaPagtos &operator=(const TFormaPagtos &) = delete;

    template <class V> void visitar(V &&v) const { v("tPag", tPag); v("vPag", vPag); v("cAdmC", cAdmC); }

private:
    std::unique_ptr<TPagtoCartao> m_cartao;
};

// The document: header, products and payments, all owned by it.
class TNotaFiscal
{
public:
    TNotaFiscal() : m_nota(std::make_unique<TNota>()) {}
    TNotaFiscal(const TNotaFiscal &) = delete;
    TNotaFiscal &operator=(const TNotaFiscal &) = delete;

    TNota &Nota() { return *m_nota; }
    const TNota &Nota() const { return *m_nota; }

    // Appends a product (its index is the count before the call); returns it.
    TProdutos &NovoProduto(std::unique_ptr<TProdutos> produto);
    TProdutos &NovoProduto() { return NovoProduto(std::make_unique<TProdutos>()); }
    // The product at that index, nullptr past the last.
    TProdutos *ObterProduto(int indice) const;
    int ProdutosCount() const { return int(m_produtos.size()); }

    TFormaPagtos &NovaFormaPagto(std::unique_ptr<TFormaPagtos> formaPagto);
    TFormaPagtos &NovaFormaPagto() { return NovaFormaPagto(std::make_unique<TFormaPagtos>()); }
    TFormaPagtos *ObterFormaPagto(int indice) const;
    int FormaPagtosCount() const { return int(m_pagamentos.size()); }

    // Back to a new document: header as constructed, no products, no payments (a document built
    // again into the same model).
    void Reiniciar()
    {
        m_nota = std::make_unique<TNota>();
        m_produtos.clear();
        m_pagamentos.clear();
    }

private:
    std::unique_ptr<TNota> m_nota;
    std::vector<std::unique_ptr<TProdutos>> m_produtos;
    std::vector<std::unique_ptr<TFormaPagtos>> m_pagamentos;
};

// The query of a document.
class TConsulta
{
public:
    bool GeraDanfe = false;
    bool DevolveXml = true;
    QString tpDANFE;
    int tpAmb = 0;
    QString versao;
    QString CNPJ;
    QString serie;
    QString nNF;
    QString protocolo;

    template <class V> void visitar(V &&v) const
    {
        v("GeraDanfe", GeraDanfe); v("DevolveXml", DevolveXml); v("tpDANFE", tpDANFE); v("tpAmb", tpAmb);
        v("versao", versao); v("CNPJ", CNPJ); v("serie", serie); v("nNF", nNF); v("protocolo", protocolo);
    }
};

// The cancellation event of a document.
class TCancela
{
public:
    int tpAmb = 0;
    QString versao;
    QString chNFe;
    QString dhEvento;
    QString xJust;
    QString tpEvento;   // "110111": cancellation
    QString nSeqEvento; // "1"
    int numerocaixa = -1;
    QString protocolo = textoNulo();
    QString CNPJDest = textoNulo();

    template <class V> void visitar(V &&v) const
    {
        v("tpAmb", tpAmb); v("versao", versao); v("chNFe", chNFe); v("dhEvento", dhEvento);
        v("xJust", xJust); v("tpEvento", tpEvento); v("nSeqEvento", nSeqEvento);
        v("numerocaixa", numerocaixa); v("protocolo", protocolo); v("CNPJDest", CNPJDest);
    }
};

// The voiding of a range of numbers.
class TInutiliza
{
public:
    int tpAmb = 0;
    QString versao;
    QString CNPJ;
    QString serie;
    QString nNFIni;
    QString nNFFin;
    QString xJust;
    QString ano;

    template <class V> void visitar(V &&v) const
    {
        v("tpAmb", tpAmb); v("versao", versao); v("CNPJ", CNPJ); v("serie", serie); v("nNFIni", nNFIni);
        v("nNFFin", nNFFin); v("xJust", xJust); v("ano", ano);
    }
};

// The middleware's answer to the last request.
class TRetorno
{
public:
    QString ID;
    QString chNFe;
    QString dhRetorno;
    QString nProt;
    QString cStat;
    QString xMotivo;
    QString xUrlDanfe;
    QString Danfe;
    QString XmlCompactado;
    QString numerosessao;
    QString CCCC;
    QString Cod;
    QString mensagemSEFAZ;
    QString valorTotalCFe;
    QString nCFe;
    QString nSerieSAT;
    QString sCPF_Destinatario;
    QString UltimoDocumento;

    // Empties the fields every request answers anew (ID to XmlCompactado); the others keep the
    // last answer that carried them.
    void Limpar();

    // Calls v(name, field) for every field, in order (for the readers of the answer).
    template <class V> void visitar(V &&v)
    {
        v("ID", ID); v("chNFe", chNFe); v("dhRetorno", dhRetorno); v("nProt", nProt); v("cStat", cStat);
        v("xMotivo", xMotivo); v("xUrlDanfe", xUrlDanfe); v("Danfe", Danfe);
        v("XmlCompactado", XmlCompactado); v("numerosessao", numerosessao); v("CCCC", CCCC); v("Cod", Cod);
        v("mensagemSEFAZ", mensagemSEFAZ); v("valorTotalCFe", valorTotalCFe); v("nCFe", nCFe);
        v("nSerieSAT", nSerieSAT); v("sCPF_Destinatario", sCPF_Destinatario);
        v("UltimoDocumento", UltimoDocumento);
    }
};

// The payment code of the store's invoice payment registration as a payment kind: 1 cash,
// 2 cheque, 3 credit, 4 debit, 5 store credit, 10 food, 11 meal, 12 gift, 13 fuel, 99 other.
// False for any other code (kind left unchanged): the caller decides what such a payment becomes.
[[nodiscard]] bool IntToTipoPagamento(int codigo, TTipoPagamento &tipo);

} // namespace Nfce
