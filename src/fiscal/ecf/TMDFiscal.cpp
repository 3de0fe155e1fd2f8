/*
 * Works out fiscal data for a sale from the product, store and payment tables together with the
 * settings and identity of the current module. The methods are static and keep no state between
 * calls; what they share is the module returned by ModuloAtual() and the record sets passed in.
 * The tax code is the link between them: BuscaAliquota produces either a rate or a letter code,
 * and CalcularICMSVendaItem tells the two apart by the first character. Lookups that find nothing
 * answer with an empty text or false instead of raising an error.
 */
#include "fiscal/ecf/TMDFiscal.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/ClientDataSet.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_numeros.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace {

// A rate as the tax code writes it: at least two integer digits, two decimals, the comma.
QString taxa(Currency valor)
{
    // A rate of 7 is written "07,00", so the text of a rate starts with a digit.
    return valor.format(QStringLiteral("00.00"));
}

} // namespace

// Reads the product once, turns its tax situation into a code and then, if the settings ask for
// it, checks that the product has tax percentages. False can come with an empty sMsg, when the
// call-centre operator declined the question, so callers test the text before showing it.
bool TMDFiscal::BuscaAliquota(int PRO_CODIGO, QString &ALI_FISCAL, QString &sMsg, bool bCallCenter)
{
    TMDCore &m = ModuloAtual();
    sMsg.clear();
    const bool nfce = MDIdentity(m).gb_PDVTrabNotaFiscCons && MDIdentity(m).gb_NFCSAT;
    // A store whose LOJ_CRT is not 3 uses its own LOJ_ALIQSIMPLES, the others the rate of the
    // product. If the LEFT JOIN finds no store row, LOJ_CRT is NULL, the comparison is not true
    // and the ELSE branch gives the product's rate.
    const QString aliquota = nfce ? QStringLiteral("(CASE WHEN L.LOJ_CRT <> 3 THEN L.LOJ_ALIQSIMPLES ELSE R.PRO_ALIQUOTA END)")
                                  : QStringLiteral("R.PRO_ALIQUOTA");
    DataSetPtr ds;
    QString codigo;
    Currency rate, fed, mun, est;
    bool achou = false;
    QString st, cso, cst;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT R.PRO_ST, ") + aliquota
                        + QStringLiteral(" AS PRO_ALIQUOTA, R.PRO_ALIQTRIBUTOSFED, R.PRO_ALIQTRIBUTOSMUN, "
                                         "R.PRO_ALIQTRIBUTOEST, P.CSO_CODIGO, R.PRO_CST FROM RCADPRODUTO R "
                                         "INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = R.LOJ_CODIGO) AND "
                                         "(P.PRO_CODIGO = R.PRO_CODIGO) LEFT JOIN CADLOJA L ON (L.LOJ_CODIGO = "
                                         "R.LOJ_CODIGO) WHERE R.LOJ_CODIGO = :LOJ AND R.PRO_CODIGO = :PRO"),
                    ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PRO", PRO_CODIGO}})
            == TMDDatabase::rsOk
        && ds->RecordCount() > 0) {
        achou = true;
        st = ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed();
        rate = ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency();
        fed = ds->FieldByName(QStringLiteral("PRO_ALIQTRIBUTOSFED")).asCurrency();
        mun = ds->FieldByName(QStringLiteral("PRO_ALIQTRIBUTOSMUN")).asCurrency();
        est = ds->FieldByName(QStringLiteral("PRO_ALIQTRIBUTOEST")).asCurrency();
        cso = ds->FieldByName(QStringLiteral("CSO_CODIGO")).asString().trimmed();
        cst = ds->FieldByName(QStringLiteral("PRO_CST")).asString().trimmed();
    }
    if (achou && nfce) {
        // The regime comes from MDIdentity here, while the CASE in the query took it from the
        // store row. The two must agree, or the rate and the code would follow different regimes.
        const bool simples = MDIdentity(m).iLOJ_CRT != 3;
        // In this branch a zero rate still gives a code, "00,00". A CSO or CST that no condition
        // lists leaves codigo empty and ends in the refusal below.
        if ((simples && (cso == QLatin1String("101") || cso == QLatin1String("103")))
            || (!simples && (cst == QLatin1String("00") || cst == QLatin1String("20"))))
            codigo = taxa(rate);
        else if (simples && cso == QLatin1String("102"))
            codigo = QStringLiteral("0");
        else if ((simples && cso == QLatin1String("300")) || (!simples && cst == QLatin1String("30")))
            codigo = QStringLiteral("NN");
        else if ((simples && cso == QLatin1String("400")) || (!simples && (cst == QLatin1String("41") || cst == QLatin1String("40"))))
            codigo = QStringLiteral("II");
        else if ((simples && cso == QLatin1String("500")) || (!simples && cst == QLatin1String("60")))
            codigo = QStringLiteral("FF");
    } else if (achou) {
        // Only the first letter of PRO_ST counts. "T" or blank with a rate of 18 gives "18,00",
        // "F" gives "FF". A taxed product with a zero rate, or another letter, stays empty and is
        // refused.
        const QString c = st.left(1).toUpper();
        if (c.isEmpty() || c == QLatin1String("T"))
            codigo = rate.isZero() ? QString() : taxa(rate);
        else if (c == QLatin1String("F") || c == QLatin1String("I") || c == QLatin1String("N"))
            codigo = c + c;
    }
    const QString pro = QString::number(PRO_CODIGO);
    // A failed query, an unknown product and an unmapped tax situation all arrive here and share
    // this message.
    if (codigo.isEmpty()) {
        ALI_FISCAL.clear();
        sMsg = QStringLiteral("Alíquota de ICMS do produto [") + pro + QStringLiteral("] não está cadastrada.");
        return false;
    }
    ALI_FISCAL = codigo;
    // ALI_FISCAL is already filled at this point, so a false returned further down can come with a
    // valid code. One non-zero percentage among the three is enough to pass.
    if (!MDSettings(m).bCFG_TRIBUTOSCF || !(fed + mun + est).isZero())
        return true;
    if (bCallCenter) {
        const bool r = Untfuncoes::Confirmar(QStringLiteral("Alíquotas de Tributos(Lei 12.741/2012) do produto [") + pro
                                             + QStringLiteral("] não cadastrada, deseja prosseguir?"));
        // Both answers are logged with the operator's name, before the result is returned.
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("CallCenter"),
                          QStringLiteral("Alíquotas de Tributos(Lei 12.741/2012) do produto [") + pro
                              + QStringLiteral("] não cadastrada | Operador = ") + MDIdentity(m).sUSU_NOME + QStringLiteral(" | Opção = ")
                              + (r ? QStringLiteral("Confirmou") : QStringLiteral("Cancelou")));
        return r;
    }
    sMsg = QStringLiteral("Alíquota de Tributos do produto não cadastrada. (Lei 12.741/2012). Produto [") + pro
           + QLatin1Char(']');
    return false;
}

// Adds up the ICMS item by item, each amount rounded to two decimals before it is added, so the
// total equals the sum of the rounded items. A discount or surcharge is spread over the items
// through one common factor.
Currency TMDFiscal::CalcularICMSVendaItem(ClientDataSet &cdsVendaItem, const QString &TipoDA, Currency ValorDA,
                                          Currency TotalProduto)
{
    Currency fator = Currency(1);
    // An adjustment that rounds to zero, or a zero total, leaves the factor at 1; the second test
    // also prevents a division by zero. A discount "D" of 10.00 on 200.00 gives a part of 0.0500
    // and a factor of 0.95; any other TipoDA is taken as a surcharge and would give 1.05.
    if (!Untfuncoes::Arredondar(ValorDA, 2).isZero() && !TotalProduto.isZero()) {
        const Currency parte = (ValorDA / TotalProduto).roundTo(4, Currency::Rounding::HalfUp);
        fator = TipoDA == QLatin1String("D") ? Currency(1) - parte : Currency(1) + parte;
    }
    Currency total;
    for (cdsVendaItem.First(); !cdsVendaItem.Eof(); cdsVendaItem.Next()) {
        const QString aliquota = cdsVendaItem.FieldByName(QStringLiteral("VIT_ALIQUOTA")).asString().trimmed();
        // Only codes that begin with a digit are rates. "FF", "II", "NN" and an empty code add
        // nothing.
        if (aliquota.isEmpty() || !aliquota.at(0).isDigit())
            continue;
        const Currency item = Untfuncoes::ArredondarProduto({cdsVendaItem.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                                                             cdsVendaItem.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency()},
                                                            2);
        // Two units at 10.00 make 20.00; at 18 percent with the factor 0.95 the item adds 3.42.
        const Currency icms = Untfuncoes::ArredondarPercentual({item, Untecf::numeroTexto(aliquota), fator}, 2);
        total = Untfuncoes::Arredondar(total + icms, 2);
    }
    // The walk leaves the record set on its first row, not on the row where the caller had it.
    cdsVendaItem.First();
    return total;
}

// Builds a text such as "#0123456#NCM#" from a CEST of "123456", which is padded to seven digits.
// It is empty when the setting is off, the product is not found or it has no CEST; a missing NCM
// alone does not suppress it.
QString TMDFiscal::CestNCMDescProd(int pi_ProCodigo)
{
    TMDCore &m = ModuloAtual();
    if (!MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_ECFIMPCESTNCMDESCPROD")))
        return QString();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT P.PRO_CEST, R.PRO_NCM FROM CADPRODUTO P INNER JOIN RCADPRODUTO R ON "
                                   "(R.LOJ_CODIGO = P.LOJ_CODIGO) AND (R.PRO_CODIGO = P.PRO_CODIGO) WHERE "
                                   "P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PRO", pi_ProCodigo}})
            != TMDDatabase::rsOk
        || ds->RecordCount() == 0)
        return QString();
    const QString cest = ds->FieldByName(QStringLiteral("PRO_CEST")).asString().trimmed();
    if (cest.isEmpty())
        return QString();
    return QLatin1Char('#') + Untfuncoes::StrZero(cest, 7) + QLatin1Char('#')
           + ds->FieldByName(QStringLiteral("PRO_NCM")).asString() + QLatin1Char('#');
}

// Each sale type needs its own fiscal flag and must also be one that this terminal may close. Type
// 5 is never fiscal, and a number outside 1 to 5 counts as fiscal.
bool TMDFiscal::TipoVendaFiscalPDV(int TipoVenda)
{
    TMDCore &m = ModuloAtual();
    switch (TipoVenda) {
    case 1:
        return Untmd::gb_VendBalcFisc && MDIdentity(m).sPDV_BALTERMAUTOATENDIMENTO != QLatin1String("P");
    case 2:
        // With the printing moment "E" a delivery goes to the fiscal printer only if
        // CFG_DELFECHDIRETO is active.
        return Untmd::gb_VendDeliFisc
               && (MDSettings(m).gs_MomeImprCupoVendDeli != QLatin1String("E")
                   || MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_DELFECHDIRETO")));
    case 3:
        return Untmd::gb_VendMesaFisc && !MDIdentity(m).bPDV_MESNAOPERMITIRFECHATO && !MDIdentity(m).bPDV_TERMINALGARCOM;
    case 4:
        // The setting "S" outweighs the terminal's bPDV_CARNAOFECHAR, but not bPDV_TLGCARTAO.
        return Untmd::gb_VendCartFisc && !MDIdentity(m).bPDV_TLGCARTAO
               && (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S") || !MDIdentity(m).bPDV_CARNAOFECHAR);
    case 5:
        return false;
    default:
        return true;
    }
}

// An empty answer covers a failed query, a missing row and an empty description alike.
QString TMDFiscal::FormaDinheiroNoEcf()
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT ECF_DESCRICAO FROM CADFINALIZADORECF WHERE LOJ_CODIGO = :LOJ AND "
                                   "PDV_CODIGO = :PDV AND FIN_CODIGO = 1"),
                    ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            == TMDDatabase::rsOk
        && ds->RecordCount() > 0)
        return ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString();
    return QString();
}

// Looks for active payment types without a printer description on this terminal. The terminal is
// compared in the ON clause so that a type with no row at all stays in the result; in the WHERE
// clause such types would drop out. COALESCE treats a missing row and an empty description the
// same way.
bool TMDFiscal::ValidarConfigFinalizadorECF()
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT F.FIN_CODIGO FROM CADFINALIZADOR F LEFT JOIN CADFINALIZADORECF C ON "
                                   "(F.LOJ_CODIGO = C.LOJ_CODIGO AND F.FIN_CODIGO = C.FIN_CODIGO AND C.PDV_CODIGO = :PDV) "
                                   "WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_ATIVO = 'S' AND COALESCE(C.ECF_DESCRICAO, '') = ''"),
                    ds, TMDDatabase::ibtPrincipal, {{"PDV", MDIdentity(m).iPDV_CODIGO}, {"LOJ", MDIdentity(m).iLOJ_CODIGO}})
            != TMDDatabase::rsOk)
        return false;
    if (ds->RecordCount() == 0)
        return true;
    const Untecf::GanchosECF &g = Untecf::GanchosECF::instancia();
    const int nivel = Untfuncoes::FiltrarUsuario(MDIdentity(m).iLOJ_CODIGO, MDIdentity(m).sUSU_NOME, QStringLiteral("frmConfigFinalizador"));
    MDInput(m).DesbloquearTecladoMouse();
    if (nivel >= 1) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Existe(m) finalizador(es) sem configuração com o ECF! Verifique."));
        (void)chamarOuAvisar(g.configurarFinalizadores,
                             {true, QStringLiteral("A configuração dos finalizadores com o ECF")});
    } else {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Existe(m) finalizador(es) sem configuração com o ECF.\r\n"
                                            "Para configurar, entre no sistema com um usuário que possua permissão "
                                            "GERENCIAL e vá até:\r\n"
                                            "CONFIGURAÇÕES(F5) > 11 - FINALIZADORES > 02 - CONFIGURAÇÃO DE FINALIZADOR COM ECF."));
    }
    // False is returned even after the configuration hook was called. The caller has to run the
    // check again to learn whether the types are now complete.
    return false;
}

// For models 6 to 9 the bold codes are joined to the text before it is fitted, so they count
// towards the columns. For the others the text is fitted first and the codes stay outside the
// width.
QString TMDFiscal::FormMensNegr(const QString &ps_Texto)
{
    const int modelo = MDIdentity->iECF;
    const int colunas = Untecf::QuantidadeColunas(modelo);
    if (modelo >= 6 && modelo <= 9)
        return Untfuncoes::AcertaTexto(Untecf::AtivarNegrito(modelo) + ps_Texto + Untecf::DesativarNegrito(modelo),
                                       QLatin1Char('E'), colunas);
    return Untecf::AtivarNegrito(modelo) + Untfuncoes::AcertaTexto(ps_Texto, QLatin1Char('E'), colunas)
           + Untecf::DesativarNegrito(modelo);
}
