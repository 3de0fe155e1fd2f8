/*
 * Decides which tax fields of an invoice line are open and fills them. The open flags live in one
 * array indexed by Campo, apart from the values: the Controle methods set flags, while ProporBases
 * and LimparCamposDesabilitados read them to choose which values to compute or clear. Flags must
 * therefore be set for the current codes before either of those runs. Propor loads registry data
 * and applies the ICMS code and the store's regime. The free functions at the end check the three
 * situation codes against their database tables.
 */
#include "fiscal/invoice/nota/ImpostoItemNFe.h"

#include "core/db/TMDDatabase.h"

namespace Nfce {

namespace {

// The order is the combo's order, as both position conversions index this list: 300 is position 6.
constexpr int kCSOSN[] = {101, 102, 103, 201, 202, 203, 300, 400, 500, 900};

// An exact comparison, so callers trim the code first.
bool ehCodigo(const QString &cst, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (cst == QLatin1String(c))
            return true;
    return false;
}

} // namespace

ImpostoItemNFe::ImpostoItemNFe()
{
    m_aberto.fill(false);
    m_aberto[CSOSN] = true;
}

// Matches fields and characters by position: '1' opens, anything else closes. The string needs at
// least one character per field, as its length is not checked.
void ImpostoItemNFe::definir(std::initializer_list<Campo> campos, const char *estados)
{
    size_t i = 0;
    for (Campo c : campos)
        m_aberto[size_t(c)] = estados[i++] == '1';
}

bool ImpostoItemNFe::ControleCSTICMS(const QString &cst)
{
    // Each mask below follows this order: five own-ICMS fields, the ST mode, two retained-ST
    // fields, then four ST fields. For "10", 11101 1 00 1111 opens everything except the base
    // reduction and the retained pair.
    static const std::initializer_list<Campo> campos = {ModBC, BCICMS, AliqICMS, RedBC, VlrICMS, ModBCST,
                                                       BCSTRet, VlrSTRet, BCST, AliqST, RedBCST, VlrST};
    const QString c = cst.trimmed();
    if (c == QLatin1String("00"))
        definir(campos, "111010000000");
    else if (c == QLatin1String("10"))
        definir(campos, "111011001111");
    else if (ehCodigo(c, {"20", "51"}))
        definir(campos, "111110000000");
    else if (c == QLatin1String("30"))
        definir(campos, "000001001111");
    else if (ehCodigo(c, {"40", "41", "50"}))
        definir(campos, "000000000000");
    else if (c == QLatin1String("60"))
        definir(campos, "000000110000");
    else if (ehCodigo(c, {"70", "90"}))
        definir(campos, "111111001111");
    else
        return false;
    return true;
}

namespace {

// One table for PIS and COFINS on their own five fields.
const char *estadosPisCofins(const QString &cst)
{
    // The order is base, quantity, percentage rate, rate in money, value. So 10101 taxes by
    // percentage on a base, and 01011 by an amount per quantity.
    if (ehCodigo(cst, {"01", "02"}))
        return "10101";
    if (cst == QLatin1String("03"))
        return "01011";
    if (ehCodigo(cst, {"05", "99"}))
        return "11111";
    if (ehCodigo(cst, {"04", "06", "07", "08", "09"}))
        return "00000";
    // Null tells both callers to return before touching any flag.
    return nullptr;
}

} // namespace

bool ImpostoItemNFe::ControleCSTPIS(const QString &cst)
{
    const char *e = estadosPisCofins(cst.trimmed());
    if (!e)
        return false;
    // These fields must stay in the order of the masks in estadosPisCofins.
    definir({BCPIS, QtdeBCPIS, AliqPISPerc, AliqPISValor, VlrPIS}, e);
    return true;
}

bool ImpostoItemNFe::ControleCSTCOFINS(const QString &cst)
{
    const char *e = estadosPisCofins(cst.trimmed());
    if (!e)
        return false;
    definir({BCCOFINS, QtdeBCCOFINS, AliqCOFINSPerc, AliqCOFINSValor, VlrCOFINS}, e);
    return true;
}

void ImpostoItemNFe::ControleCSOSN(int cso)
{
    // Rate and value open and close together; the flag of the CSOSN field itself is not touched
    // here.
    const bool simples = cso == 101 || cso == 201 || cso == 900;
    m_aberto[AliqSimples] = m_aberto[VlrSimples] = simples;
}

Currency ImpostoItemNFe::Calcular(Currency base, Currency aliquota)
{
    // Rounding happens once, after the division: 10.50 at 5 gives 0.525, stored as 0.53.
    return Currency::productRounded({base, aliquota}, 100, 2, Currency::Rounding::HalfUp);
}

void ImpostoItemNFe::ProporBases(Currency totalItem)
{
    // The bases come first because the computations below read them. A closed base keeps its
    // value. With a total of 200.00 and an ICMS rate of 18, the value becomes 36.00.
    if (aberto(BCICMS))
        VIN_BCICMS = totalItem;
    if (aberto(BCST))
        VIN_BCICMSST = totalItem;
    if (aberto(BCPIS))
        VIN_BCPIS = totalItem;
    if (aberto(BCCOFINS))
        VIN_BCCOFINS = totalItem;
    if (aberto(VlrICMS))
        CalcularICMS();
    if (aberto(VlrST))
        CalcularICMSST();
    // Code 03 opens the value but not the percentage rate. Without the second test, the value
    // worked out from the quantity would be overwritten. COFINS follows the same rule.
    if (aberto(VlrPIS) && aberto(AliqPISPerc))
        CalcularPIS();
    if (aberto(VlrCOFINS) && aberto(AliqCOFINSPerc))
        CalcularCOFINS();
    if (aberto(VlrSimples))
        CalcularSimples();
}

void ImpostoItemNFe::LimparCamposDesabilitados()
{
    // Works on the flags as they stand, so the Controle methods must have run for the final codes
    // first.
    auto zerar = [this](Campo c, Currency &v) {
        if (!aberto(c))
            v = Currency();
    };
    // The two base modes use -1 for no selection, while the CSOSN holds a code and uses 0.
    if (!aberto(ModBC))
        CMI_CODIGO = -1;
    if (!aberto(ModBCST))
        CMS_CODIGO = -1;
    if (!aberto(CSOSN))
        CSO_CODIGO = 0;
    zerar(BCICMS, VIN_BCICMS);
    zerar(AliqICMS, VIN_ALIQICMS);
    zerar(RedBC, VIN_ALIQICMSREDBC);
    zerar(VlrICMS, VIN_VLRICMS);
    zerar(BCSTRet, VIN_BCICMSSTRET);
    zerar(VlrSTRet, VIN_VLRICMSSTRET);
    zerar(BCST, VIN_BCICMSST);
    zerar(AliqST, VIN_ALIQICMSST);
    zerar(RedBCST, VIN_ALIQICMSREDBCST);
    zerar(VlrST, VIN_VLRICMSST);
    zerar(BCPIS, VIN_BCPIS);
    zerar(QtdeBCPIS, VIN_QTDEBCPIS);
    zerar(AliqPISPerc, VIN_ALIQPISPERC);
    zerar(AliqPISValor, VIN_ALIQPISVALOR);
    zerar(VlrPIS, VIN_VLRPIS);
    zerar(BCCOFINS, VIN_BCCOFINS);
    zerar(QtdeBCCOFINS, VIN_QTDEBCCOFINS);
    zerar(AliqCOFINSPerc, VIN_ALIQCOFINSPERC);
    zerar(AliqCOFINSValor, VIN_ALIQCOFINSVALOR);
    zerar(VlrCOFINS, VIN_VLRCOFINS);
    zerar(AliqSimples, VIN_ALIQSIMPLES);
    zerar(VlrSimples, VIN_VLRICMSSIMPLES);
}

int ImpostoItemNFe::PosicaoCSOSN(int cso)
{
    for (int i = 0; i < int(std::size(kCSOSN)); ++i)
        if (kCSOSN[i] == cso)
            return i;
    return -1;
}

int ImpostoItemNFe::CSOSNDaPosicao(int posicao)
{
    // Any position outside the list, such as -1 for no selection, gives 0, the same "none" that
    // CSO_CODIGO uses.
    return posicao >= 0 && posicao < int(std::size(kCSOSN)) ? kCSOSN[posicao] : 0;
}

void ImpostoItemNFe::Propor(const Registro &r)
{
    if (r.OCS_CODIGO >= 0)
        OCS_CODIGO = r.OCS_CODIGO;
    // "060" sets origin 0 and CST "60"; "60" sets the CST and leaves the origin alone. Any other
    // shape keeps the CST already held.
    const QString cst = r.PRO_CST.trimmed();
    if (cst.size() == 2) {
        ICM_CST = cst;
    } else if (cst.size() == 3 && cst.at(0).isDigit()) {
        OCS_CODIGO = cst.at(0).digitValue();
        ICM_CST = cst.mid(1);
    }
    (void)ControleCSTICMS(ICM_CST); // a code outside the table leaves the fields as they were
    // Rates are copied whether or not their fields are open; LimparCamposDesabilitados later
    // zeroes those of closed fields.
    VIN_ALIQICMS = r.PRO_ALIQUOTA;
    PIS_CST = r.PIS_CST.trimmed();
    COF_CST = r.COF_CST.trimmed();
    if (r.CMI_CODIGO >= 0)
        CMI_CODIGO = r.CMI_CODIGO;
    if (r.CMS_CODIGO >= 0)
        CMS_CODIGO = r.CMS_CODIGO;
    // A code outside the list, 0 included, keeps the current CSOSN.
    if (PosicaoCSOSN(r.CSO_CODIGO) >= 0)
        CSO_CODIGO = r.CSO_CODIGO;
    VIN_ALIQICMSREDBC = r.PRO_REDBC;
    VIN_ALIQICMSREDBCST = r.PRO_REDBCST;
    VIN_ALIQPISPERC = r.LOJ_ALIQPIS;
    VIN_ALIQCOFINSPERC = r.LOJ_ALIQCOFINS;
    VIN_ALIQSIMPLES = r.LOJ_ALIQSIMPLES;
    LOJ_CRT = r.LOJ_CRT;
    if (LOJ_CRT == 3) {
        // The normal regime: no CSOSN and no Simples values.
        CSO_CODIGO = 0;
        VIN_ALIQSIMPLES = VIN_VLRICMSSIMPLES = Currency();
        m_aberto[CSOSN] = m_aberto[AliqSimples] = m_aberto[VlrSimples] = false;
    } else {
        // Uses the CSOSN held now, so the Simples flags are also right when the registry brought
        // none.
        ControleCSOSN(CSO_CODIGO);
    }
}

namespace {

// The last member is an SQL expression rather than necessarily a column, which lets a table
// without an active flag select a constant.
struct TabelaCST
{
    const char *tipo, *tabela, *coluna, *ativo;
};
// ValidarCST pairs its codes with these rows by index, so the order must stay ICMS, PIS, COFINS.
constexpr TabelaCST kTabelas[] = {
    // The ICMS list keeps no active flag: a registered code is in use.
    {"ICMS", "CADCSTICMS", "ICM_CST", "'S'"},
    {"PIS", "CADCSTPIS", "PIS_CST", "PIS_ATIVO"},
    {"COFINS", "CADCSTCOFINS", "COF_CST", "COF_ATIVO"},
};

// 0 not registered, 1 registered and inactive, 2 active; -1 the query failed.
int situacaoCST(TMDCore &md, const TabelaCST &t, const QString &cst)
{
    DataSetPtr ds;
    // Table and column names cannot be bound as parameters, so they come from the constant table;
    // the code itself is bound.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :C")
                                     .arg(QLatin1String(t.ativo), QLatin1String(t.tabela), QLatin1String(t.coluna)),
                                 ds, TMDDatabase::ibtAuxiliar, {{"C", cst.trimmed()}})
        != TMDDatabase::rsOk)
        return -1;
    if (ds->IsEmpty())
        return 0;
    return ds->Field(0).asString().trimmed() == QLatin1String("S") ? 2 : 1;
}

} // namespace

bool CSTCadastrado(TMDCore &md, const QString &tipo, const QString &cst, QString &aviso)
{
    for (const TabelaCST &t : kTabelas) {
        if (tipo != QLatin1String(t.tipo))
            continue;
        // An empty code is refused without a query. Missing, inactive and failed lookups all end
        // in the same message.
        if (!cst.trimmed().isEmpty() && situacaoCST(md, t, cst) == 2)
            return true;
        aviso = QStringLiteral("CST de %1 não cadastrado.").arg(tipo);
        return false;
    }
    // Reached only when tipo matches no row of the table.
    aviso = QStringLiteral("CST de %1 não cadastrado.").arg(tipo);
    return false;
}

bool ValidarCST(TMDCore &md, const ImpostoItemNFe &imposto, QString &aviso)
{
    const QString codigos[] = {imposto.ICM_CST, imposto.PIS_CST, imposto.COF_CST};
    QString linhas;
    // The loop does not stop at the first bad code, so one warning lists them all.
    for (int i = 0; i < 3; ++i) {
        const int s = situacaoCST(md, kTabelas[i], codigos[i]);
        // A failed query (-1) is reported like an unregistered code, so the line is not accepted
        // unchecked.
        if (s <= 0)
            linhas += QStringLiteral("-CST para %1 inválido.\r").arg(QLatin1String(kTabelas[i].tipo));
        else if (s == 1)
            linhas += QStringLiteral("-CST para %1 não está ativo.\r").arg(QLatin1String(kTabelas[i].tipo));
    }
    if (linhas.isEmpty())
        return true;
    // aviso is written only on failure; a passing check leaves the caller's text alone.
    aviso = QStringLiteral("Favor corrigir o(s) campo(s)\r") + linhas;
    return false;
}

} // namespace Nfce
