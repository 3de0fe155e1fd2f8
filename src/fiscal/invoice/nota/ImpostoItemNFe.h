#pragma once
// The tax data of one line of a hand-written invoice, as the item screens' tax panel edits it:
// the ICMS, ICMS-ST, PIS, COFINS and Simples Nacional fields, which of them the tax situation codes
// open, the values computed from bases and rates, the proposal from the product registry and the
// checks of the codes. The screens show and edit these values; every rule lives here.
//
// Money: a value computed from a base and a rate is base × rate / 100 rounded once, halves away
// from zero, to the two decimals its column keeps, so what is shown, saved and totalled is the
// same number.
#include "core/Currency.h"

#include <QString>

#include <array>

class TMDCore;

namespace Nfce {

class ImpostoItemNFe
{
public:
    // The fields the situation codes open and close, in the panel's tab order.
    enum Campo {
        ModBC, BCICMS, AliqICMS, RedBC, VlrICMS, ModBCST, BCSTRet, VlrSTRet, BCST, AliqST, RedBCST, VlrST,
        BCPIS, QtdeBCPIS, AliqPISPerc, AliqPISValor, VlrPIS,
        BCCOFINS, QtdeBCCOFINS, AliqCOFINSPerc, AliqCOFINSValor, VlrCOFINS,
        CSOSN, AliqSimples, VlrSimples,
        NumCampos
    };

    QString ICM_CST, PIS_CST, COF_CST;
    int OCS_CODIGO = -1; // origin (combo position); -1 none selected
    int CMI_CODIGO = -1; // ICMS base mode
    int CMS_CODIGO = -1; // ICMS-ST base mode
    int CSO_CODIGO = 0;  // the CSOSN code (101...900); 0 none
    Currency VIN_BCICMS, VIN_ALIQICMS, VIN_ALIQICMSREDBC, VIN_VLRICMS;
    Currency VIN_BCICMSSTRET, VIN_VLRICMSSTRET, VIN_BCICMSST, VIN_ALIQICMSST, VIN_ALIQICMSREDBCST, VIN_VLRICMSST;
    Currency VIN_BCPIS, VIN_QTDEBCPIS, VIN_ALIQPISPERC, VIN_ALIQPISVALOR, VIN_VLRPIS;
    Currency VIN_BCCOFINS, VIN_QTDEBCCOFINS, VIN_ALIQCOFINSPERC, VIN_ALIQCOFINSVALOR, VIN_VLRCOFINS;
    Currency VIN_ALIQSIMPLES, VIN_VLRICMSSIMPLES;
    // The store's regime (LOJ_CRT): 3, the normal regime, has no CSOSN.
    int LOJ_CRT = 3;

    // Only the CST edits, the origin and the CSOSN start open.
    ImpostoItemNFe();
    bool aberto(Campo c) const { return m_aberto[size_t(c)]; }

    // Open and close the fields for a code; false (nothing changed) for a code outside the table.
    bool ControleCSTICMS(const QString &cst);
    bool ControleCSTPIS(const QString &cst);
    bool ControleCSTCOFINS(const QString &cst);
    // The Simples rate and value are open for CSOSN 101, 201 and 900 only.
    void ControleCSOSN(int cso);

    // base × rate / 100, rounded once to two decimals.
    static Currency Calcular(Currency base, Currency aliquota);
    // The computations the panel runs when a field is left (quantity 0 skips the ICMS and Simples
    // ones that start from the base or the rate).
    void CalcularICMS() { VIN_VLRICMS = Calcular(VIN_BCICMS, VIN_ALIQICMS); }
    void CalcularICMSST() { VIN_VLRICMSST = Calcular(VIN_BCICMSST, VIN_ALIQICMSST); }
    void CalcularPIS() { VIN_VLRPIS = Calcular(VIN_BCPIS, VIN_ALIQPISPERC); }
    void CalcularCOFINS() { VIN_VLRCOFINS = Calcular(VIN_BCCOFINS, VIN_ALIQCOFINSPERC); }
    void CalcularSimples() { VIN_VLRICMSSIMPLES = Calcular(VIN_BCICMS, VIN_ALIQSIMPLES); }
    // The bases the panel proposes when an open base is entered: the line's total, for each open
    // base among ICMS, ICMS-ST, PIS and COFINS; then every open value computed from them.
    void ProporBases(Currency totalItem);

    // Every closed field set to 0 (a closed combo loses its selection): what a closed field showed
    // is never saved. The CSTs and the origin stay.
    void LimparCamposDesabilitados();

    // The product registry's proposal. `PRO_CST` of two characters is the ICMS CST; of three, the
    // origin digit and the CST. Codes below 0 leave their combo as it is.
    struct Registro
    {
        int OCS_CODIGO = -1, CMI_CODIGO = -1, CMS_CODIGO = -1, CSO_CODIGO = 0;
        QString PRO_CST, PIS_CST, COF_CST;
        Currency PRO_ALIQUOTA, PRO_REDBC, PRO_REDBCST;
        Currency LOJ_ALIQPIS, LOJ_ALIQCOFINS, LOJ_ALIQSIMPLES;
        int LOJ_CRT = 3;
    };
    void Propor(const Registro &r);

    // The CSOSN's position in its list (the ten codes 101...900), -1 for another code.
    static int PosicaoCSOSN(int cso);
    static int CSOSNDaPosicao(int posicao);

private:
    void definir(std::initializer_list<Campo> campos, const char *estados);
    std::array<bool, NumCampos> m_aberto{};
};

// The registry checks of the three codes. A code looked up when its field is left must exist and be
// active: false and the text "CST de ICMS não cadastrado." (PIS, COFINS) otherwise. `tipo`: "ICMS",
// "PIS" or "COFINS".
[[nodiscard]] bool CSTCadastrado(TMDCore &md, const QString &tipo, const QString &cst, QString &aviso);
// The save-time check of the line's three codes: false with the whole warning in `aviso`
// ("Favor corrigir o(s) campo(s)" and one line per code missing or inactive).
[[nodiscard]] bool ValidarCST(TMDCore &md, const ImpostoItemNFe &imposto, QString &aviso);

} // namespace Nfce
