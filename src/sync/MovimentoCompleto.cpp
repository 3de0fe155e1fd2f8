/*
 * Writes the full block of sales: a V0A line for each day, each sale's V1A followed by the lines
 * that hang on it, and a V9 trailer of counts and sums. Constant tables of fields drive both ends,
 * since colunas turns them into the columns to select and registro into the text of a line. The
 * days are read first, because they bound the later queries; then one reader per table is opened,
 * all sorted by day and sale. The walk merges these readers in a single forward pass, so it relies
 * on every set having that same order and the same choice of sales. The totals gather while the
 * lines are written, and a refused query or a failed read ends the block with an exception.
 */
#include "sync/MovimentoCompleto.h"

#include <QScopeGuard>

#include "core/Untfuncoes_text.h"
#include "sync/ArquivoMovimento.h"
#include "sync/FormatoMovimento.h"
#include "sync/LeituraFatiada.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace Movimento {

namespace {

// How campo turns a column's value into text. fNumeroTexto needs the whole text to be a number, so
// "12a" counts as 0, while fDigitos picks the digits out first and gives 12. fTextoDigitos picks
// them too but pads with blanks on the right, which keeps leading zeros as they are stored.
enum Formato { fInteiro, fCentesimos, fDezMilesimos, fTexto, fTextoSimples, fTextoLimpo, fData, fHora, fNumeroTexto, fDigitos, fTextoDigitos };
// Exceptions to a format. Cortar holds an amount to its width, NuloN writes "N" for a null, and
// MenosUmZero writes -1 as 0. campo looks at Cortar only under fCentesimos and at MenosUmZero only
// under fInteiro, so on another format they change nothing.
enum Ajuste { Nenhum, Cortar, NuloN, MenosUmZero };

// One field of a record. The same entry names the column to select and the way to write it, so a
// field added to a table changes the query and the line together, and its place in the table is
// its place in the line.
struct Campo
{
    // Must match the column's name in the result set: a column of the record's own table, or an
    // alias given by the query's extras and then also listed in colunas' deFora.
    const char *coluna;
    // Exact for texts, a minimum for numbers, and not consulted for fData and fHora, whose length
    // comes from their pattern.
    int largura;
    Formato formato;
    Ajuste ajuste = Nenhum;
};

// The records' fields in the order of their layouts, after the record code. The sale's e-mail and
// consumer document come from their registries (CAD_...), not from the copies the sale keeps.
const Campo kV1A[] = {
    {"CAI_DATA", 8, fData}, {"VEN_CONTROLE", 5, fInteiro}, {"CAI_ABERTURA", 3, fInteiro}, {"PDV_CODIGO", 3, fInteiro},
    {"VEN_TIPOVENDA", 2, fInteiro}, {"VEN_TIPOVENDASITE", 3, fInteiro}, {"VEN_CPFCNPJ", 14, fDigitos},
    {"VEN_SITUACAO", 1, fTexto}, {"VEN_VLRBRUTO", 12, fCentesimos}, {"VEN_VLRTOTAL", 12, fCentesimos},
    {"VEN_VLRDESCTO", 12, fCentesimos}, {"VEN_VLRPAGO", 12, fCentesimos}, {"VEN_TROCO", 12, fCentesimos},
    {"VEN_GORJETA", 12, fCentesimos}, {"VEN_DIFERENCA", 12, fCentesimos}, {"VEN_VLRCVALE", 12, fCentesimos},
    {"VEN_CF", 1, fTexto}, {"VEN_NUMSERIE", 20, fTexto}, {"VEN_COO", 6, fDigitos}, {"VEN_HORACF", 6, fHora},
    {"VEN_INFADICIONAL", 55, fTextoSimples}, {"VCL_CONTROLE", 10, fInteiro}, {"VEN_VLRTRANSFCTACL", 12, fCentesimos},
    {"CLI_CODIGO_VC", 10, fInteiro}, {"VEN_DATAECF", 8, fData}, {"VEN_CCF", 6, fNumeroTexto}, {"VEN_NOMECLI", 48, fTextoLimpo},
    {"VEN_ENDERECOCLI", 80, fTextoLimpo}, {"VEN_DOTZID", 40, fTexto}, {"VEN_SUBTOTALCF", 12, fCentesimos, Cortar},
    {"VEN_CRZ", 5, fInteiro}, {"VEN_ECF", 3, fInteiro}, {"CAD_CEM_DESCRICAO", 60, fTexto}, {"CAD_DOI_CODIGO", 5, fInteiro},
    {"CAD_DOC_DOCUMENTO", 30, fTexto}, {"VEN_PROGDOACAO", 5, fInteiro}, {"VEN_VLRDOACAO", 12, fCentesimos},
    {"VEN_DOACAOCANCELADA", 1, fTexto}, {"VEN_JUSTIFICATIVACANC", 5, fInteiro}, {"VEN_COODOCDOACAO", 6, fTexto},
    {"VEN_FIDID", 20, fInteiro}, {"VEN_HRINICIOVENDA", 6, fHora}, {"VEN_HRINICIOPAGTO", 6, fHora}, {"VEN_HRFIMVENDA", 6, fHora},
    {"DSC_CODIGO", 6, fInteiro}, {"VEN_USUGERENTEDESCTO", 20, fTextoLimpo}, {"VEN_VLRDESCTOPRECAD", 12, fCentesimos},
    {"VEN_QUIRM", 1, fTexto}, {"VEN_VLRDESCTOITEMAUTO", 12, fCentesimos}, {"VEN_VLRDESCTOITEM", 12, fCentesimos}
};
// VNE_CRT has to stay last and 2 wide: the V1B writer cuts the line's last two characters and puts
// the resolved tax regime there.
const Campo kV1B[] = {
    {"VNE_CONTROLE", 10, fInteiro}, {"VNE_CHAVENFE", 44, fTexto}, {"VNE_NUMERO", 10, fInteiro}, {"VNE_SERIE", 3, fTexto},
    {"VNE_TIPONF", 1, fTexto}, {"VNE_FINALIDADE", 2, fInteiro}, {"VNE_CHAVENFEPRINC", 44, fTexto}, {"VNE_STATUS", 1, fTexto},
    {"VNE_TIPOEMISSAO", 2, fInteiro}, {"CFO_CODIGO", 4, fInteiro}, {"NOP_CODIGO", 10, fInteiro}, {"CLI_CODIGO", 10, fInteiro},
    {"VNE_TIPOPGTO", 2, fInteiro}, {"VNE_PROTOCOLO", 20, fTexto}, {"VNE_RECIBO", 15, fTexto}, {"VNE_DATAENVIO", 8, fData},
    {"VNE_HORAENVIO", 6, fHora}, {"VNE_DATACANC", 8, fData}, {"VNE_HORACANC", 6, fHora}, {"VNE_TOTBCICMS", 12, fCentesimos},
    {"VNE_TOTICMS", 12, fCentesimos}, {"VNE_TOTBCICMSST", 12, fCentesimos}, {"VNE_TOTICMSST", 12, fCentesimos},
    {"VNE_VLRFRETE", 12, fCentesimos}, {"VNE_VLRSEGURO", 12, fCentesimos}, {"VNE_TOTIPI", 12, fCentesimos},
    {"VNE_TOTPIS", 12, fCentesimos}, {"VNE_TOTCOFINS", 12, fCentesimos}, {"VNE_OUTRASDESPESAS", 12, fCentesimos},
    {"VNE_TIPOIMPDANFE", 2, fInteiro}, {"JUS_CODIGOCANC", 5, fInteiro}, {"VNE_DATACONTING", 8, fData},
    {"VNE_HORACONTING", 6, fHora}, {"VNE_VALORTRIBUTOS", 12, fCentesimos}, {"JUS_CODIGOCONTING", 5, fInteiro},
    {"VNE_MODELODOC", 3, fInteiro}, {"VNE_IDTOKEN", 10, fInteiro}, {"VNE_DIGVAL", 80, fTexto}, {"VNE_PROTOCOLOCANC", 20, fTexto},
    {"VNE_EXCEDEUPRAZOCANC", 1, fTexto}, {"VNE_SATNUMSERIE", 9, fInteiro}, {"VNE_DATAEMISSAO", 8, fData},
    {"VNE_HORAEMISSAO", 6, fHora}, {"VNE_CRT", 2, fInteiro}
};
// FUN_CPF, TEMPO_PRODUCAO, TEMPO_ENTREGA, COP_DESCRICAO and PEDIDO_IMPORTADO are not read from
// VENDADELIVERY itself but from joins, subqueries and a CASE in its query.
const Campo kV1D[] = {
    {"VDE_NUMPEDIDO", 10, fInteiro}, {"CLI_CODIGO", 10, fInteiro}, {"VDE_DTABERTURA", 8, fData}, {"VDE_HRABERTURA", 6, fHora},
    {"VDE_HREXPEDICAO", 6, fHora}, {"VDE_HRFECHATO", 6, fHora}, {"VDE_HRENVPRODUCAO", 6, fHora}, {"FUN_CPF", 14, fTextoDigitos},
    {"PEDIDO_IMPORTADO", 1, fTexto}, {"VDE_VLRTXENTR", 10, fCentesimos}, {"OIM_CONTROLE", 5, fInteiro},
    {"VDE_TXENTRALTERADA", 1, fTexto}, {"TEMPO_PRODUCAO", 5, fInteiro}, {"TEMPO_ENTREGA", 5, fInteiro},
    {"VDE_NUMVEICULOADIC", 5, fInteiro}, {"VDE_VLRTXENTADICIONAL", 10, fCentesimos}, {"VDE_PREPEDIDO", 20, fTexto},
    {"VDE_TIPOENTREGA", 1, fInteiro}, {"APP_CODIGO", 10, fInteiro}, {"VDE_PPREPEDIDODATA", 8, fData},
    {"VDE_PREPEDIDOHORA", 6, fHora}, {"VDE_CALLSTATUS", 1, fTexto}, {"CRP_CODIGO", 5, fInteiro},
    {"VDE_PREPEDIDOIMPRESSAO", 10, fInteiro}, {"VDE_DATAAGENDAMENTO", 8, fData}, {"VDE_HORAAGENDAMENTO", 6, fHora},
    {"OCC_CODIGO", 5, fInteiro}, {"COP_DESCRICAO", 100, fTexto}, {"VDE_CANCJUSTIFIC", 100, fTextoLimpo},
    {"VDE_OBSGERAL", 1024, fTextoLimpo}
};
// A null VME_FECHPARC goes out as "N", so the line does not show whether the column held N or
// nothing.
const Campo kV1E[] = {
    {"VME_CONTROLE", 5, fInteiro}, {"MES_CODIGO", 5, fInteiro}, {"VME_HRABERTURA", 6, fHora}, {"VME_HRCONFERE", 6, fHora},
    {"VME_HRFECHATO", 6, fHora}, {"VME_VLRTXSERV", 12, fCentesimos}, {"VME_QTDCOUVERT", 3, fInteiro},
    {"VME_TOTCOUVERT", 12, fCentesimos}, {"VME_QTDVEIC", 3, fInteiro}, {"VME_TOTESTACIONA", 12, fCentesimos},
    {"VME_QTDECLI", 5, fInteiro}, {"VME_COOCONFERENCIA", 6, fTexto}, {"VME_CERCONFERENCIA", 9, fTexto},
    {"VME_COOABERTURA", 6, fTexto}, {"VME_AREA", 20, fTextoLimpo}, {"GAR_CODIGOCONFERENCIA", 14, fInteiro},
    {"VME_ECFCONFERENCIA", 4, fTexto}, {"VME_DTABERTURA", 8, fData}, {"VME_FECHPARC", 1, fTexto, NuloN}
};
const Campo kV1F[] = {
    {"VCA_CONTROLE", 5, fInteiro}, {"CAR_CODIGO", 20, fInteiro}, {"VCA_HRABERTURA", 6, fHora}, {"VCA_HRFECHATO", 6, fHora},
    {"VCA_VLRCONSUMACAO", 12, fCentesimos}, {"VCA_CONSUMACAOREAL", 12, fCentesimos}, {"VCA_QTDMESA", 3, fInteiro},
    {"VCA_TOTMESA", 12, fCentesimos}, {"POR_CODIGO", 5, fInteiro}, {"VCA_VLRPORTARIA", 12, fCentesimos},
    {"VCA_CARPRINCIPAL", 1, fTexto}, {"VCA_CONTROLE_PRINCIPAL", 5, fInteiro}, {"VCA_COOCONFERENCIA", 6, fTexto},
    {"VCA_CERCONFERENCIA", 9, fTexto}, {"CLI_CODIGO", 10, fInteiro}, {"VCA_VLRTXSERV", 12, fCentesimos},
    {"VCA_QTDCOUVERT", 3, fInteiro}, {"VCA_TOTCOUVERT", 12, fCentesimos}, {"VCA_QTDVEIC", 3, fInteiro},
    {"VCA_TOTESTACIONA", 12, fCentesimos}, {"VCA_PREFECHATO", 1, fTextoSimples}, {"VCA_AREA", 10, fTextoSimples},
    {"VCA_ECFCONFERENCIA", 4, fTextoSimples}, {"VCA_DTABERTURA", 8, fData}, {"VCA_QTDECLI", 5, fInteiro}
};
// CUP_CANCELADO and CUP_CONSUMIDO come from the coupon's registry, the other two from the sale's
// own coupon row.
const Campo kV1G[] = {
    {"CUP_CONTROLE", 10, fInteiro}, {"CUP_CANCELADO", 1, fTexto}, {"CUP_CONSUMIDO", 1, fTexto},
    {"VCP_USUGERENTE", 20, fTextoSimples}
};
// The same column need not have the same layout as in V1A: VEN_CPFCNPJ is text of 18 here,
// punctuation kept, and 14 zero-padded digits there.
const Campo kV1H[] = {
    {"CVA_TENTATIVA", 5, fInteiro}, {"CVA_HORA", 6, fHora}, {"PDV_CODIGO", 3, fInteiro}, {"CAI_ABERTURA", 3, fInteiro},
    {"VEN_NUMSERIE", 20, fTexto}, {"VEN_COO", 6, fInteiro}, {"VEN_VLRBRUTO", 12, fCentesimos}, {"VEN_VLRTOTAL", 12, fCentesimos},
    {"VEN_VLRDESCTO", 12, fCentesimos}, {"CVA_USUOPERADOR", 20, fTexto}, {"VEN_DATAECF", 8, fData}, {"VEN_CCF", 6, fInteiro},
    {"VEN_NOMECLI", 48, fTexto}, {"VEN_CPFCNPJ", 18, fTexto}, {"VEN_ECF", 3, fInteiro}, {"VEN_CRZ", 5, fInteiro},
    {"VEN_VLRDESCTOITEMAUTO", 12, fCentesimos}, {"VEN_VLRDESCTOITEM", 12, fCentesimos}, {"VEN_QUIRM", 1, fTexto}
};
// Quantities carry four decimals and money two: a VIT_QTDE of 1.5 is 000000015000, and a
// VIT_VLRUNIT of 1.5 is 000000000150.
const Campo kV3A[] = {
    {"VIT_NUMLANCTO", 5, fInteiro}, {"VIT_NUMLANCTOF", 5, fInteiro}, {"VIT_HORA", 6, fHora}, {"PRO_CODIGO", 10, fInteiro},
    {"PNI_NIVEL", 2, fInteiro}, {"VIT_VLRUNIT", 12, fCentesimos}, {"VIT_QTDE", 12, fDezMilesimos}, {"VIT_IMPR", 1, fTexto},
    {"GAR_CODIGO", 5, fInteiro}, {"VIT_CANCELADO", 1, fTexto}, {"VIT_OBSERVACAO", 40, fTextoLimpo},
    {"VIT_COMBINADO", 3, fInteiro}, {"VIT_TRP", 3, fInteiro}, {"VIT_QTDCOMBINACAO", 3, fInteiro}, {"VIT_COMPOSTO", 3, fInteiro},
    {"VIT_COMPOSTOPRINCIPAL", 1, fTexto}, {"VIT_COMPOSTOTIPO", 3, fTexto}, {"VIT_TIPOVENDASITE", 3, fInteiro},
    {"VIT_POSICAOCLI", 3, fInteiro}, {"VIT_ALIQUOTA", 5, fTexto}, {"VIT_CF", 1, fTexto}, {"VIT_NUMLANCTOPRINCIPAL", 5, fInteiro},
    {"PDV_CODIGO", 3, fInteiro}, {"CAI_ABERTURA", 3, fInteiro}, {"VIT_SUBTOTAL", 12, fCentesimos}, {"CAI_DATALANCTO", 8, fData},
    {"VIT_CANCITEM", 1, fTexto}, {"VIT_HRPRODUCAOINI", 6, fHora}, {"VIT_HRPRODUCAOFIM", 6, fHora},
    {"VIT_VOOBRIGATORIA", 1, fTexto}, {"VIT_ESPERAPROD", 1, fTexto}, {"COP_CODIGO", 5, fInteiro, MenosUmZero},
    {"FUN_CPF", 14, fTextoDigitos}, {"PRP_CODIGO", 10, fInteiro}, {"PPI_SEQ", 10, fInteiro}, {"VIT_QUIRMRESGATE", 1, fTexto},
    {"VIT_VLRDESCTOAUTO", 12, fCentesimos}, {"VIT_VLRDESCTO", 12, fCentesimos}
};
// Percentages are hundredths in 5 places, so 18% is 01800. VIT_NUMLANCTO leads the line because it
// is what ties these taxes to their V3A item.
const Campo kV3B[] = {
    {"VIT_NUMLANCTO", 5, fInteiro}, {"CFO_CODIGO", 5, fInteiro}, {"OCS_CODIGO", 2, fInteiro}, {"ICM_CST", 3, fInteiro},
    {"CMI_CODIGO", 3, fInteiro}, {"VIN_BCICMS", 12, fCentesimos}, {"VIN_ALIQICMS", 5, fCentesimos},
    {"VIN_VLRICMS", 12, fCentesimos}, {"CMS_CODIGO", 3, fInteiro}, {"VIN_BCICMSST", 12, fCentesimos},
    {"VIN_ALIQICMSST", 5, fCentesimos}, {"VIN_VLRICMSST", 12, fCentesimos}, {"IPI_CST", 3, fNumeroTexto},
    {"VIN_BCIPI", 12, fCentesimos}, {"VIN_ALIQIPI", 5, fCentesimos}, {"VIN_VLRIPI", 12, fCentesimos}, {"PIS_CST", 3, fInteiro},
    {"VIN_BCPIS", 12, fCentesimos}, {"VIN_QTDEBCPIS", 12, fDezMilesimos}, {"VIN_ALIQPISPERC", 5, fCentesimos},
    {"VIN_ALIQPISVALOR", 12, fDezMilesimos}, {"VIN_VLRPIS", 12, fCentesimos}, {"COF_CST", 3, fInteiro},
    {"VIN_BCCOFINS", 12, fCentesimos}, {"VIN_QTDEBCCOFINS", 12, fDezMilesimos}, {"VIN_ALIQCOFINSPERC", 5, fCentesimos},
    {"VIN_ALIQCOFINSVALOR", 12, fDezMilesimos}, {"VIN_VLRCOFINS", 12, fCentesimos}, {"VIN_ALIQICMSREDBCST", 5, fCentesimos},
    {"VIN_ALIQICMSREDBC", 5, fCentesimos}, {"VIN_BCICMSSTRET", 12, fCentesimos}, {"VIN_VLRICMSSTRET", 12, fCentesimos},
    {"CSO_CODIGO", 5, fCentesimos}, {"VIN_ALIQSIMPLES", 5, fCentesimos}, {"VIN_VLRICMSSIMPLES", 12, fCentesimos},
    {"VIN_VLRDESCTO", 12, fCentesimos}, {"VIN_VLRFRETE", 12, fCentesimos}, {"VIN_VLRSEGURO", 12, fCentesimos},
    {"VIN_VLROUTRASDESPESAS", 12, fCentesimos}, {"ITE_CODIGO", 10, fInteiro}
};
// VIT_NUMLANCTO with VIC_COMBO tells the rows of a sale apart, and the query sorts by the same
// pair.
const Campo kV3D[] = {
    {"VIT_NUMLANCTO", 5, fInteiro}, {"VIC_COMBO", 5, fInteiro}, {"CBA_CODIGO", 10, fInteiro}, {"VIC_QTDE", 10, fDezMilesimos},
    {"VIC_VLRDESCTO", 10, fCentesimos}
};
const Campo kV5A[] = {
    {"VFI_NUMFINA", 5, fInteiro}, {"FIN_CODIGO", 10, fInteiro}, {"VFI_VALOR", 12, fCentesimos}, {"ADM_CODIGO", 10, fInteiro}
};
// VFI_NUMFINA points back to the V5A line of the same sale, and VFT_SEQUENCIA orders the rows
// under it.
const Campo kV5B[] = {
    {"VFT_SEQUENCIA", 5, fInteiro}, {"VFI_NUMFINA", 5, fInteiro}, {"FIN_CODIGO", 10, fInteiro}, {"VFT_VALOR", 12, fCentesimos},
    {"VFT_DATAVENDA", 8, fData}, {"VFT_NSU", 20, fInteiro}, {"VFT_AUTORIZACAO", 12, fTexto}, {"VFT_QTDEPARCELA", 3, fInteiro},
    {"VFT_TEFDEDICADO", 10, fTexto}, {"VFT_CODIGOTRANSACAO", 10, fInteiro}, {"VFT_CHAVE", 50, fTexto},
    {"ADM_CODIGO", 10, fInteiro}
};
// The item number can repeat between attempts, so CVA_TENTATIVA comes first here and in the
// query's sort.
const Campo kV3C[] = {
    {"CVA_TENTATIVA", 5, fInteiro}, {"VIT_NUMLANCTO", 5, fInteiro}, {"VIT_NUMLANCTOF", 5, fInteiro},
    {"PRO_CODIGO", 10, fInteiro}, {"PNI_NIVEL", 2, fInteiro}, {"VIT_VLRUNIT", 12, fCentesimos}, {"VIT_QTDE", 12, fDezMilesimos},
    {"VIT_ALIQUOTA", 5, fTexto}, {"VIT_SUBTOTAL", 12, fCentesimos}, {"VIT_VLRDESCTOAUTO", 12, fCentesimos},
    {"VIT_VLRDESCTO", 12, fCentesimos}, {"VIT_QUIRMRESGATE", 1, fTexto}
};

// The whole number of a value, whatever type its column has. A text that is no number counts as 0,
// and a fraction goes to the nearest whole with halves to the even one: 2.5 gives 2 and 3.5 gives
// 4.
qint64 inteiro(const SqlValue &v)
{
    // A text column (the loyalty id) counts by the whole number it holds.
    if (const auto *s = std::get_if<QString>(&v.storage())) {
        bool ok = false;
        const qint64 n = s->trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    if (std::holds_alternative<double>(v.storage()) || std::holds_alternative<Currency>(v.storage()))
        return ArredondarPar(static_cast<long double>(v.asFloat()));
    return v.asInteger();
}

// Writes one value as its field. Apart from the adjustments, the format alone decides, so the
// column's database type matters only through the conversion each case asks for.
QString campo(const SqlValue &v, const Campo &c)
{
    const int w = c.largura;
    // Caught ahead of the format, and for a null only: an empty text goes on to fTexto and becomes
    // blanks.
    if (c.ajuste == NuloN && v.isNull())
        return Texto(QStringLiteral("N"), w);
    switch (c.formato) {
    case fInteiro: {
        const qint64 n = inteiro(v);
        // With MenosUmZero at width 5, -1 becomes 00000 instead of -0001; other negatives keep
        // their sign.
        return FormataNumero(c.ajuste == MenosUmZero && n == -1 ? 0 : n, w);
    }
    case fCentesimos: {
        const QString s = Centesimos(v.asFloat(), w);
        // The leading characters are the ones kept: at width 12 an amount whose hundredths take 13
        // digits goes out without the last digit. Without Cortar the line would grow by one.
        return c.ajuste == Cortar ? s.left(w) : s;
    }
    case fDezMilesimos: return DezMilesimos(v.asFloat(), w);
    case fTexto: return Texto(v.asString(), w);
    case fTextoSimples: return Texto(Untfuncoes::TiraAcento(v.asString()), w);
    case fTextoLimpo: return Texto(Untfuncoes::TiraAcentoAnsi(v.asString()), w);
    case fData: return Data(v.asDate());
    case fHora: return Hora(v.asTime());
    case fNumeroTexto: return NumeroTexto(v.asString(), w);
    case fDigitos: return NumeroTexto(ApenasNumero(v.asString()), w);
    case fTextoDigitos: return Texto(ApenasNumero(v.asString()), w);
    }
    return {};
}

// Builds a record's line: the code, then each field in the table's order, found in the row by
// name, so the order of the SELECT's columns does not matter. N is deduced from the array, which
// is why the tables are passed by reference and not as pointers.
template <size_t N> QString registro(const char *codigo, const Campo (&campos)[N], const DataSet &d)
{
    QString l = QLatin1String(codigo);
    for (const Campo &c : campos)
        l += campo(d.FieldByName(QLatin1String(c.coluna)), c);
    return l;
}

// The sale is one to send: of a day being sent, or changed on a day being sent.
QString vendaParaEnvio(const QString &dia)
{
    // `dia` is pasted into both EXISTS, where C is CAIXASITUACAO, so it must be a condition on C.
    // The first matches the sale's own day, the second the day of a logged change: a sale of 1
    // March changed on 10 March is chosen when 10 March is sent. EXISTS, unlike a join, keeps the
    // sale to one row however many changes the log has.
    return QStringLiteral("V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('C', 'F') AND (EXISTS (SELECT 1 FROM CAIXASITUACAO C WHERE "
                          "C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND ")
         + dia
         + QStringLiteral(") OR EXISTS (SELECT 1 FROM VENDALOGALTERACAO L JOIN CAIXASITUACAO C ON C.LOJ_CODIGO = L.LOJ_CODIGO "
                          "AND C.CAI_DATA = L.VLA_DATA WHERE L.LOJ_CODIGO = V.LOJ_CODIGO AND L.CAI_DATA = V.CAI_DATA "
                          "AND L.VEN_CONTROLE = V.VEN_CONTROLE AND ")
         + dia + QStringLiteral("))");
}

// The table's own columns that a record's fields name, after the sale's key the rows are walked
// by; the fields the query's extras give (`deFora`) are left out. Only these are read: a table's
// whole row costs reading and converting every column of every row.
template <size_t N> QString colunas(const Campo (&campos)[N], std::initializer_list<const char *> deFora = {})
{
    // Selected even when the record has no such field (V1B has neither), because daVenda and the
    // day loop compare them on each row.
    QStringList c{QStringLiteral("X.CAI_DATA"), QStringLiteral("X.VEN_CONTROLE")};
    for (const Campo &f : campos) {
        const QLatin1String nome(f.coluna);
        // Without this the field would be asked of X under the same name as the alias the extras
        // already give.
        if (std::any_of(deFora.begin(), deFora.end(), [&](const char *e) { return nome == QLatin1String(e); }))
            continue;
        const QString coluna = QStringLiteral("X.") + nome;
        // V1A names both key columns itself; the test keeps them from being selected twice.
        if (!c.contains(coluna))
            c << coluna;
    }
    return c.join(QStringLiteral(", "));
}

// The days of a set's rows: the day condition the sales are chosen by, and the days those sales
// can be of (the days sent and those of the sales changed on them) as ranges on X.CAI_DATA, which
// let the date index bound the reading to them instead of the store's whole history.
struct DiasEnvio
{
    // Condition on C, the CAIXASITUACAO row of a day being sent.
    QString caixa;
    // Condition on X.CAI_DATA; its parameters travel apart from it, in the SqlParams of the query.
    QString venda;
};

// A set of rows of one table hanging on the sales to send, ordered by day and sale, then by
// `ordem` so the file is the same each time it is written.
// A set's statement, and the count of its rows: the same tables, joins and conditions, without
// the columns (some of them subqueries) and the sort, which change no count (counting the whole
// statement sorted every row of the set only to count it).
struct Conjunto
{
    // Both statements take the same parameters, since both carry the whole WHERE.
    QString sql, contagem;
};

Conjunto sqlConjunto(const char *tabela, const QString &colunas, const QString &extras, const QString &juncoes, const DiasEnvio &dia,
                     const QString &ordem)
{
    // The table is X and its sale V, so a table used here needs LOJ_CODIGO, CAI_DATA and
    // VEN_CONTROLE. For VENDA itself the join pairs the table with itself, which lets one
    // statement shape serve the sales and their children. `juncoes` stays in the count because an
    // inner join can drop rows.
    const QString corpo = QStringLiteral(" FROM ") + QLatin1String(tabela)
                        + QStringLiteral(" X JOIN VENDA V ON V.LOJ_CODIGO = X.LOJ_CODIGO AND V.CAI_DATA = X.CAI_DATA AND V.VEN_CONTROLE = X.VEN_CONTROLE")
                        + juncoes + QStringLiteral(" WHERE ") + vendaParaEnvio(dia.caixa) + QStringLiteral(" AND ") + dia.venda;
    // The pieces are pasted as they come: `extras` has to begin with a comma and `juncoes` with a
    // blank. Day and sale must remain the first sort keys, as the merge of the sets depends on
    // them; `ordem` only arranges the rows inside a sale.
    return {QStringLiteral("SELECT ") + colunas + extras + corpo + QStringLiteral(" ORDER BY X.CAI_DATA, X.VEN_CONTROLE")
                + (ordem.isEmpty() ? QString() : QStringLiteral(", ") + ordem),
            QStringLiteral("SELECT COUNT(*) AS QTDE") + corpo};
}

// The days sent ("I") and the days of the sales changed on them ("A"), each once.
QString sqlDias(const QString &dia)
{
    // The days of the sales that were changed on a day being sent; used twice below, as a test and
    // as a source of rows.
    const QString alterado = QStringLiteral("SELECT L.CAI_DATA FROM VENDALOGALTERACAO L JOIN CAIXASITUACAO C ON C.LOJ_CODIGO = L.LOJ_CODIGO "
                                            "AND C.CAI_DATA = L.VLA_DATA WHERE L.LOJ_CODIGO = :LOJ AND ")
                           + dia;
    // A sent day that also has changed sales is marked 'A' in the first half too, so both halves
    // give an equal row and UNION keeps one; marked 'I' it would come out twice. With 3 and 4
    // March sent, and sales of 1 and 4 March changed on the 3rd, the result is 1 A, 3 I, 4 A. The
    // ascending order is the one the sales are walked in.
    return QStringLiteral("SELECT C.CAI_DATA AS DATA_VENDA, CASE WHEN C.CAI_DATA IN (") + alterado
         + QStringLiteral(") THEN 'A' ELSE 'I' END AS OPERACAO FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = :LOJ AND ") + dia
         + QStringLiteral(" UNION SELECT X.CAI_DATA, 'A' FROM (") + alterado + QStringLiteral(") X ORDER BY 1");
}

// A set walked in step with the sales, and the writing of one of its rows.
struct Filho
{
    // Stands on the first row not yet written; only the walk moves it.
    std::unique_ptr<LeituraFatiada> ds;
    // Writes the line of the row it is given and adds to the totals where the record has some; it
    // does not advance the reader.
    std::function<void(const DataSet &)> escrever;

    // Tells whether the waiting row belongs to this sale. A row of a later sale gives false and
    // stays put until its sale comes round, which works only because both sets share the order by
    // day and sale. Eof is tested first, as past the end there is no row to compare.
    bool daVenda(const QDate &dia, qint64 controle) const
    {
        return !ds->Eof() && ds->FieldByName(QStringLiteral("CAI_DATA")).asDate() == dia
            && ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == controle;
    }
};

// The join to the employee whose code is in the given column of X. It is a LEFT JOIN so that a row
// with no matching employee is still sent. `alias` is the name the extras use to select FUN_CPF.
QString funcionario(const char *alias, const char *coluna)
{
    return QStringLiteral(" LEFT JOIN CADFUNCIONARIO %1 ON %1.LOJ_CODIGO = X.LOJ_CODIGO AND %1.FUN_CODIGO = X.%2")
        .arg(QLatin1String(alias), QLatin1String(coluna));
}

// The time registered under the code in the given column of X, or 0 when there is none. As a
// subquery it can be used twice in one row, for production and delivery, without another join;
// Firebird refuses it if a code matches more than one row.
QString tempoEntrega(const char *coluna)
{
    return QStringLiteral("COALESCE((SELECT T.TVD_TEMPO FROM CADTEMPODELIVERY T WHERE T.LOJ_CODIGO = X.LOJ_CODIGO AND T.TVD_CODIGO = X.%1), 0)")
        .arg(QLatin1String(coluna));
}

} // namespace

void EscreverBlocoCompleto(const BlocoCompletoEntrada &e)
{
    // Empty while the days are read, then filled with the bounds that FaixasDeDatas writes into
    // its condition. So :LOJ, which the days' query already uses, has to be bound by e.abrir.
    SqlParams diasVenda;
    // Opens a statement and reads its first slice at once, so the reader comes back on its first
    // row or at Eof. diasVenda is taken by reference: each call sends what it holds at that
    // moment.
    const auto consultar = [&](const QString &sql) {
        std::unique_ptr<FbCursor> cursor = e.abrir(sql, diasVenda);
        // A null cursor ends the block here; going on would leave out a whole record type without
        // a sign.
        if (!cursor)
            throw std::runtime_error("consulta recusada pelo banco de dados");
        return std::make_unique<LeituraFatiada>(std::move(cursor), sql, e.falhaLeitura);
    };
    // The progress bar's length: the days and the rows of every set but the deliveries, plus 2,
    // each set's rows counted by a query of its own before the walk.
    qint64 previstas = 2;
    const auto contar = [&](const Conjunto &c) {
        // With no progress bar to size, the count queries are not run at all.
        if (!e.definirMaximo)
            return;
        const std::unique_ptr<LeituraFatiada> n = consultar(c.contagem);
        if (!n->Eof())
            previstas += n->FieldByName(QStringLiteral("QTDE")).asInteger();
    };
    // Counts, then opens, so the set is included in the bar's length; a set opened through
    // consultar directly is not.
    const auto contado = [&](const Conjunto &c) {
        contar(c);
        return consultar(c.sql);
    };
    const auto linha = [&](const QString &l) { e.escrever(l); };
    // Sums are kept unrounded and rounded once, when V9 is written. The names ending in Itens come
    // from the item records (V3A and V3B), while bcIcms and icms come from the V1B invoices, so
    // the trailer carries both views of the tax.
    double brutas = 0, totais = 0, bcIcms = 0, icms = 0, qtdeItens = 0, subtotalItens = 0, bcIcmsItens = 0, icmsItens = 0;
    qint64 qtdeVendas = 0, qtdeNotas = 0, qtdeLinhasItens = 0, qtdeImpostos = 0;

    // The days first: they bound every set's reading.
    std::vector<std::pair<QDate, QString>> dias;
    {
        // Kept in memory because they serve twice: as bounds of the queries and as the outer loop
        // of the walk. The inner block closes this reader before the others open.
        const std::unique_ptr<LeituraFatiada> d = consultar(sqlDias(e.condicao));
        for (; !d->Eof(); d->Next())
            dias.push_back({d->FieldByName(QStringLiteral("DATA_VENDA")).asDate(), d->FieldByName(QStringLiteral("OPERACAO")).asString()});
    }
    QList<QDate> datas;
    for (const auto &d : dias)
        datas << d.first;
    // Has to come before the first contado: this call makes the condition and puts its parameters
    // in diasVenda, and the queries below need the two together.
    const DiasEnvio c{e.condicao, FaixasDeDatas(QStringLiteral("X.CAI_DATA"), datas, diasVenda, QStringLiteral("V"))};
    // The four fields left out of colunas are given back by the extras under the very names kV1A
    // uses, since registro looks them up by name. The joins are LEFT so that a sale without
    // e-mail, document or client is still sent. No further sort is needed, as day and sale already
    // name one row.
    const std::unique_ptr<LeituraFatiada> vendas = contado(sqlConjunto(
        "VENDA", colunas(kV1A, {"CAD_CEM_DESCRICAO", "CAD_DOI_CODIGO", "CAD_DOC_DOCUMENTO", "CLI_CODIGO_VC"}), QStringLiteral(", EM.CEM_DESCRICAO AS CAD_CEM_DESCRICAO, DC.DOI_CODIGO AS CAD_DOI_CODIGO, DC.DOC_DOCUMENTO AS CAD_DOC_DOCUMENTO, "
                       "VCL.CLI_CODIGO AS CLI_CODIGO_VC"),
        QStringLiteral(" LEFT JOIN CADEMAIL EM ON EM.LOJ_CODIGO = X.LOJ_CODIGO AND EM.CEM_CODIGO = X.CEM_CODIGO"
                       " LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = X.LOJ_CODIGO AND DC.DOC_CODIGO = X.DOC_CODIGO"
                       " LEFT JOIN VENDACLIENTE VCL ON VCL.LOJ_CODIGO = X.LOJ_CODIGO AND VCL.VCL_CONTROLE = X.VCL_CONTROLE"),
        c, {}));
    // Makes the writer for a record that adds nothing to the totals. `codigo` is copied because it
    // is a parameter gone once this call returns; `linha` and the field table outlive the writer
    // and are held by reference.
    const auto simples = [&](const char *codigo, const auto &campos) {
        return [&linha, codigo, &campos](const DataSet &d) { linha(registro(codigo, campos, d)); };
    };

    // In the order their lines follow a sale's "V1A".
    std::vector<Filho> filhos;
    // Each entry opens its reader here, so the twelve of them and the sales' own are open together
    // until the function ends, each holding just its current slice. CRT_NOTA is selected beside
    // VNE_CRT under another name: the note's own value, or the store's when that is null or 0.
    filhos.push_back({contado(sqlConjunto("VENDANFE", colunas(kV1B),
                                            QStringLiteral(", CASE WHEN COALESCE(X.VNE_CRT, 0) = 0 THEN (SELECT L.LOJ_CRT FROM CADLOJA L "
                                                           "WHERE L.LOJ_CODIGO = X.LOJ_CODIGO) ELSE X.VNE_CRT END AS CRT_NOTA"),
                                            {}, c, {})),
                      [&](const DataSet &d) {
                          // The invoice's tax regime goes last: its own, or the store's when it has none.
                          QString l = registro("V1B", kV1B, d);
                          // Takes off the two characters of VNE_CRT: with 0 in the note and 3 in
                          // the store, a line ending in 00 ends in 03.
                          l.chop(2);
                          linha(l + FormataNumero(inteiro(d.FieldByName(QStringLiteral("CRT_NOTA"))), 2));
                          ++qtdeNotas;
                          bcIcms += d.FieldByName(QStringLiteral("VNE_TOTBCICMS")).asFloat();
                          icms += d.FieldByName(QStringLiteral("VNE_TOTICMS")).asFloat();
                      }});
    // Only the statement is taken from the Conjunto, so no count is run for this set.
    // PEDIDO_IMPORTADO is worked out as S when VDE_PREPEDIDO holds a text and N when it is null or
    // empty.
    filhos.push_back({consultar(sqlConjunto("VENDADELIVERY",
                                            colunas(kV1D, {"FUN_CPF", "TEMPO_PRODUCAO", "TEMPO_ENTREGA", "COP_DESCRICAO", "PEDIDO_IMPORTADO"}),
                                            QStringLiteral(", F.FUN_CPF, ") + tempoEntrega("TVD_CODPRODUCAO") + QStringLiteral(" AS TEMPO_PRODUCAO, ")
                                                + tempoEntrega("TVD_CODENTREGA")
                                                + QStringLiteral(" AS TEMPO_ENTREGA, OB.COP_DESCRICAO, CASE WHEN COALESCE(X.VDE_PREPEDIDO, '') <> '' "
                                                                 "THEN 'S' ELSE 'N' END AS PEDIDO_IMPORTADO"),
                                            funcionario("F", "ENT_CODIGO")
                                                + QStringLiteral(" LEFT JOIN CALLOBSERVACAOSTATUSPEDIDO OB ON OB.LOJ_CODIGO = X.LOJ_CODIGO "
                                                                 "AND OB.COP_CODIGO = X.COP_CODIGO"),
                                            c, {})
                                .sql),
                      simples("V1D", kV1D)});
    filhos.push_back({contado(sqlConjunto("VENDAMESA", colunas(kV1E), {}, {}, c, {})), simples("V1E", kV1E)});
    filhos.push_back({contado(sqlConjunto("VENDACARTAO", colunas(kV1F), {}, {}, c, {})), simples("V1F", kV1F)});
    // An inner join, unlike the others: a coupon of the sale with no row in CADPROMOCAOCUPOM gives
    // no V1G line, and the count leaves it out too.
    filhos.push_back({contado(sqlConjunto("VENDACUPOMPROMOCIONAL", colunas(kV1G, {"CUP_CANCELADO", "CUP_CONSUMIDO"}),
                                            QStringLiteral(", CP.CUP_CANCELADO, CP.CUP_CONSUMIDO"),
                                            QStringLiteral(" JOIN CADPROMOCAOCUPOM CP ON CP.LOJ_CODIGO = X.LOJ_CODIGO AND CP.CUP_CONTROLE = X.CUP_CONTROLE"),
                                            c, QStringLiteral("X.CUP_CONTROLE"))),
                      simples("V1G", kV1G)});
    // FUN_CPF is that of the employee in GAR_CODIGO. The totals take in each V3A line written,
    // whatever its VIT_CANCELADO says, so they agree with the lines of the file.
    filhos.push_back({contado(sqlConjunto("VENDAITEM", colunas(kV3A, {"FUN_CPF"}), QStringLiteral(", G.FUN_CPF"), funcionario("G", "GAR_CODIGO"), c,
                                            QStringLiteral("X.VIT_NUMLANCTO"))),
                      [&](const DataSet &d) {
                          linha(registro("V3A", kV3A, d));
                          ++qtdeLinhasItens;
                          qtdeItens += d.FieldByName(QStringLiteral("VIT_QTDE")).asFloat();
                          subtotalItens += d.FieldByName(QStringLiteral("VIT_SUBTOTAL")).asFloat();
                      }});
    // A sale's V3B lines come after all its V3A lines, not each after its item, because the sets
    // are emptied one by one; VIT_NUMLANCTO is the link between them.
    filhos.push_back({contado(sqlConjunto("VENDAITEMNFE", colunas(kV3B), {}, {}, c, QStringLiteral("X.VIT_NUMLANCTO"))),
                      [&](const DataSet &d) {
                          linha(registro("V3B", kV3B, d));
                          ++qtdeImpostos;
                          bcIcmsItens += d.FieldByName(QStringLiteral("VIN_BCICMS")).asFloat();
                          icmsItens += d.FieldByName(QStringLiteral("VIN_VLRICMS")).asFloat();
                      }});
    filhos.push_back({contado(sqlConjunto("VENDAITEMCOMBO", colunas(kV3D), {}, {}, c, QStringLiteral("X.VIT_NUMLANCTO, X.VIC_COMBO"))), simples("V3D", kV3D)});
    filhos.push_back({contado(sqlConjunto("VENDAFINAL", colunas(kV5A), {}, {}, c, QStringLiteral("X.VFI_NUMFINA"))), simples("V5A", kV5A)});
    filhos.push_back({contado(sqlConjunto("VENDAFINALTEF", colunas(kV5B), {}, {}, c, QStringLiteral("X.VFI_NUMFINA, X.VFT_SEQUENCIA"))), simples("V5B", kV5B)});
    filhos.push_back({contado(sqlConjunto("CANCVENDAAUX", colunas(kV1H), {}, {}, c, QStringLiteral("X.CVA_TENTATIVA"))), simples("V1H", kV1H)});
    filhos.push_back({contado(sqlConjunto("CANCVENDAITEMAUX", colunas(kV3C), {}, {}, c, QStringLiteral("X.CVA_TENTATIVA, X.VIT_NUMLANCTO"))),
                      simples("V3C", kV3C)});

    // Called after the last set is counted and before the first line is written. Two days with 10
    // sales and 25 counted child rows give 2 + 35 + 2 = 39.
    if (e.definirMaximo)
        e.definirMaximo(previstas + qint64(dias.size()));
    // Each day gets its V0A, even one with no sale to send. Each sale's day must be in `dias`, in
    // the same ascending order: at a sale of a day not listed the reader would stop, and no later
    // sale would be written. sqlDias and vendaParaEnvio keep this by using the same two rules, so
    // change them together.
    for (const auto &[dia, operacao] : dias) {
        linha(QStringLiteral("V0A") + Data(dia) + Texto(operacao, 1));
        for (; !vendas->Eof() && vendas->FieldByName(QStringLiteral("CAI_DATA")).asDate() == dia; vendas->Next()) {
            linha(registro("V1A", kV1A, vendas->atual()));
            ++qtdeVendas;
            brutas += vendas->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asFloat();
            totais += vendas->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asFloat();
            // The sale's number, which the child sets are matched by together with the day.
            const qint64 controle = vendas->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
            // Each set is emptied of this sale's rows before the next set begins, so the order of
            // `filhos` is the order of the lines: a sale with two items gives V1A, V3A, V3A, then
            // their V3B. Rows left behind here would block their set for the rest of the walk.
            for (Filho &f : filhos)
                for (; f.daVenda(dia, controle); f.ds->Next())
                    f.escrever(f.ds->atual());
        }
    }
    // The last step of the bar, whether or not a trailer follows.
    const auto fim = qScopeGuard([&e] {
        // The guard is made after the walk, so a read that throws there never reaches this step;
        // otherwise it runs as the function returns, after V9 if there is one.
        if (e.avancar)
            e.avancar();
    });
    // With no sale the block ends with its V0A lines and has no trailer.
    if (qtdeVendas == 0)
        return;
    // The trailer's code has two characters, not three. Counts take 6 places, money 14 in
    // hundredths and the item quantity 14 in ten-thousandths: 1234.5 sold is 00000000123450, and
    // 2.5 items are 00000000025000. When each value fits its width the line has 138 characters.
    linha(QStringLiteral("V9") + FormataNumero(qtdeVendas, 6) + Centesimos(brutas, 14) + Centesimos(totais, 14) + FormataNumero(qtdeNotas, 6)
          + Centesimos(bcIcms, 14) + Centesimos(icms, 14) + FormataNumero(qtdeLinhasItens, 6) + DezMilesimos(qtdeItens, 14)
          + Centesimos(subtotalItens, 14) + FormataNumero(qtdeImpostos, 6) + Centesimos(bcIcmsItens, 14) + Centesimos(icmsItens, 14));
}

} // namespace Movimento
