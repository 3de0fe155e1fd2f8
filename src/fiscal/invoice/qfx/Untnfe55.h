#pragma once
// The in-memory model of one NF-e (model 55) as the fiscal middleware takes it on its "/NFe/"
// paths: identification, referenced documents, issuer, recipient, items with their ICMS, PIS and
// COFINS groups, totals, transport and additional information. Like the NFC-e model it holds
// values only; the field names are the tags of the NF-e layout and the JSON keys, written in the
// order each visitar() lists them. A text holding "null" and a number holding -1 are absent.
#include "fiscal/invoice/qfx/Untnfce.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace Nfce {

// Money that starts absent (-1) rather than 0.
template <int Casas>
Dinheiro<Casas> ausente() { return Dinheiro<Casas>(Currency(-1)); }

class TNFeIde
{
public:
    int cUF = -1;
    QString natOp;
    int indPag = 0;
    int mod = 55;
    int serie = 0;
    int nNF = 0;
    QString dEmi;
    QString dSaiEnt;
    QString hSaiEnt;
    int tpNF = 1;
    int cMunFG = -1;
    int tpImp = 1;
    int tpEmis = 1;
    int tpAmb = 2;
    int finNFe = 1;
    int procEmi = 0;
    QString verProc;

    template <class V> void visitar(V &&v) const
    {
        v("cUF", cUF); v("natOp", natOp); v("indPag", indPag); v("mod", mod); v("serie", serie); v("nNF", nNF);
        v("dEmi", dEmi); v("dSaiEnt", dSaiEnt); v("hSaiEnt", hSaiEnt); v("tpNF", tpNF); v("cMunFG", cMunFG);
        v("tpImp", tpImp); v("tpEmis", tpEmis); v("tpAmb", tpAmb); v("finNFe", finNFe); v("procEmi", procEmi);
        v("verProc", verProc);
    }
};

// One referenced document: an NF-e by its key, or a fiscal coupon (model "2D") by printer and COO.
class TNFeRef
{
public:
    QString refNFe = textoNulo();
    QString mod = textoNulo();
    int nECF = -1;
    int nCOO = -1;

    template <class V> void visitar(V &&v) const { v("refNFe", refNFe); v("mod", mod); v("nECF", nECF); v("nCOO", nCOO); }
};

class TNFeEmit
{
public:
    QString CNPJ, xNome, xFant, xLgr, nro, xCpl, xBairro;
    int cMun = -1;
    QString xMun, UF;
    int CEP = -1;
    int cPais = 1058;
    QString xPais = QStringLiteral("BRASIL");
    QString fone, IE, IM, CNAE;
    int CRT = -1;

    template <class V> void visitar(V &&v) const
    {
        v("CNPJ", CNPJ); v("xNome", xNome); v("xFant", xFant); v("xLgr", xLgr); v("nro", nro); v("xCpl", xCpl);
        v("xBairro", xBairro); v("cMun", cMun); v("xMun", xMun); v("UF", UF); v("CEP", CEP); v("cPais", cPais);
        v("xPais", xPais); v("fone", fone); v("IE", IE); v("IM", IM); v("CNAE", CNAE); v("CRT", CRT);
    }
};

class TNFeDest
{
public:
    int indIEDest = 1;
    QString CNPJ = textoNulo();
    QString CPF = textoNulo();
    QString xNome, xLgr, nro, xCpl, xBairro;
    int cMun = -1;
    QString xMun, UF;
    int CEP = -1;
    int cPais = 1058;
    QString xPais = QStringLiteral("BRASIL");
    QString fone;
    QString IE = textoNulo();
    QString ISUF = textoNulo();
    QString email;

    template <class V> void visitar(V &&v) const
    {
        v("indIEDest", indIEDest); v("CNPJ", CNPJ); v("CPF", CPF); v("xNome", xNome); v("xLgr", xLgr); v("nro", nro);
        v("xCpl", xCpl); v("xBairro", xBairro); v("cMun", cMun); v("xMun", xMun); v("UF", UF); v("CEP", CEP);
        v("cPais", cPais); v("xPais", xPais); v("fone", fone); v("IE", IE); v("ISUF", ISUF); v("email", email);
    }
};

// One item. The ICMS group is named by `CST` ("null": no group); its tags that the CST does not
// carry stay absent. `grupoPIS` / `grupoCOFINS` are "PIS"/"PISST" ("COFINS"/"COFINSST") or "null".
class TNFeDet
{
public:
    int nItem = 0;
    QString cProd, cEAN, cEANTrib, xProd, NCM;
    int CFOP = 0;
    QString uCom, uTrib;
    Dinheiro<4> qCom, qTrib, vUnCom, vUnTrib;
    Dinheiro<2> vProd, vFrete, vSeg, vDesc, vOutro;
    int indTot = 1;
    // ICMS
    QString CST = textoNulo();
    int orig = 0;
    int modBC = -1;
    Dinheiro<2> vBC = ausente<2>(), pICMS = ausente<2>(), vICMS = ausente<2>(), pRedBC = ausente<2>();
    int modBCST = -1;
    Dinheiro<2> pMVAST = ausente<2>(), pRedBCST = ausente<2>(), vBCST = ausente<2>(), pICMSST = ausente<2>(),
                vICMSST = ausente<2>(), vBCSTRet = ausente<2>(), vICMSSTRet = ausente<2>();
    // PIS
    QString grupoPIS = textoNulo();
    QString CST_PIS = textoNulo();
    Dinheiro<2> vBC_PIS = ausente<2>(), pPIS = ausente<2>();
    Dinheiro<4> qBCProd_PIS = ausente<4>(), vAliqProd_PIS = ausente<4>();
    Dinheiro<2> vPIS = ausente<2>();
    // COFINS
    QString grupoCOFINS = textoNulo();
    QString CST_COFINS = textoNulo();
    Dinheiro<2> vBC_COFINS = ausente<2>(), pCOFINS = ausente<2>();
    Dinheiro<4> qBCProd_COFINS = ausente<4>(), vAliqProd_COFINS = ausente<4>();
    Dinheiro<2> vCOFINS = ausente<2>();

    template <class V> void visitar(V &&v) const
    {
        v("nItem", nItem); v("cProd", cProd); v("cEAN", cEAN); v("cEANTrib", cEANTrib); v("xProd", xProd); v("NCM", NCM);
        v("CFOP", CFOP); v("uCom", uCom); v("uTrib", uTrib); v("qCom", qCom); v("qTrib", qTrib); v("vUnCom", vUnCom);
        v("vUnTrib", vUnTrib); v("vProd", vProd); v("vFrete", vFrete); v("vSeg", vSeg); v("vDesc", vDesc);
        v("vOutro", vOutro); v("indTot", indTot);
        v("CST", CST); v("orig", orig); v("modBC", modBC); v("vBC", vBC); v("pICMS", pICMS); v("vICMS", vICMS);
        v("pRedBC", pRedBC); v("modBCST", modBCST); v("pMVAST", pMVAST); v("pRedBCST", pRedBCST); v("vBCST", vBCST);
        v("pICMSST", pICMSST); v("vICMSST", vICMSST); v("vBCSTRet", vBCSTRet); v("vICMSSTRet", vICMSSTRet);
        v("grupoPIS", grupoPIS); v("CST_PIS", CST_PIS); v("vBC_PIS", vBC_PIS); v("pPIS", pPIS);
        v("qBCProd_PIS", qBCProd_PIS); v("vAliqProd_PIS", vAliqProd_PIS); v("vPIS", vPIS);
        v("grupoCOFINS", grupoCOFINS); v("CST_COFINS", CST_COFINS); v("vBC_COFINS", vBC_COFINS); v("pCOFINS", pCOFINS);
        v("qBCProd_COFINS", qBCProd_COFINS); v("vAliqProd_COFINS", vAliqProd_COFINS); v("vCOFINS", vCOFINS);
    }
};

class TNFeTotal
{
public:
    Dinheiro<2> vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vPIS, vCOFINS, vOutro, vNF;

    template <class V> void visitar(V &&v) const
    {
        v("vBC", vBC); v("vICMS", vICMS); v("vBCST", vBCST); v("vST", vST); v("vProd", vProd); v("vFrete", vFrete);
        v("vSeg", vSeg); v("vDesc", vDesc); v("vII", vII); v("vIPI", vIPI); v("vPIS", vPIS); v("vCOFINS", vCOFINS);
        v("vOutro", vOutro); v("vNF", vNF);
    }
};

// The document. `gerado` is false until a generation filled the header: an empty document is
// never sent.
class TNFe
{
public:
    bool gerado = false;
    TNFeIde ide;
    std::vector<TNFeRef> NFref;
    TNFeEmit emitente; // "emit" (a Qt keyword in C++)
    TNFeDest destinatario; // "dest"
    std::vector<std::unique_ptr<TNFeDet>> det;
    TNFeTotal total;
    bool temTotais = false; // the items, totals, transport and additional information were filled
    int modFrete = 9;
    QString infCpl;
    QString infAdFisco;

    void Limpar() { *this = TNFe(); }
    TNFe() = default;
    TNFe(TNFe &&) = default;
    TNFe &operator=(TNFe &&) = default;
};

} // namespace Nfce
