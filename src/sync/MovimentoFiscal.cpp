/*
 * Builds the fiscal lines of the movement file, S1 to S9, for one store and hands each to the
 * caller's escrever as it is made. SQL texts put together from shared join fragments feed the
 * Bloco class, which runs in a fixed order: printer reductions with their rates, fiscal coupons
 * with their details, then paper invoices. Coupon and invoice details are read in step with their
 * parents, so a query's ORDER BY and the loop that reads it have to change together. Counts and
 * sums gather in Bloco's fields and close the block in S9. A refused query or an unreadable
 * numeric field throws, leaving the lines already handed over without their S9.
 */
#include "sync/MovimentoFiscal.h"

#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "sync/FormatoMovimento.h"
#include "sale/model/ValorItemSql.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace Movimento {

namespace {

// The consumer's document of a coupon or invoice: a text field of the head office's, so a CPF or
// a numeric CNPJ goes as its digits and an alphanumeric CNPJ as it was given, without its mask
// (its letters taken out would make another, wrong, number).
QString Documento(const QString &texto) { return Untfuncoes::DocumentoArquivo(texto); }

// The printer's date and serial of a sale, as every fiscal set carries them.
const char *const kDataSerie = "COALESCE(V.VEN_DATAECF, V.CAI_DATA) AS ARM_DATA, V.VEN_NUMSERIE AS ARM_NUMSERIE";
// Adds the sale's cash opening as CX, matched by store, terminal, day and opening number. The
// query must already name its sale V. It is an inner join, so a sale with no opening row drops out
// of the set.
const char *const kCaixa =
    " JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO AND CX.CAI_DATA = V.CAI_DATA "
    "AND CX.CAI_ABERTURA = V.CAI_ABERTURA";
// The day's row, whose CAI_ABERTO the closed-day filters test, reached through CX; it therefore
// goes after kCaixa. The fragment below reaches the same row straight from V. Both take the alias
// C, so a query holds one or the other, not both.
const char *const kSituacao = " JOIN CAIXASITUACAO C ON C.LOJ_CODIGO = CX.LOJ_CODIGO AND C.CAI_DATA = CX.CAI_DATA";
const char *const kSituacaoV = " JOIN CAIXASITUACAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA";

// Gives the table, its alias and the ON clause that ties it to a sale by store, day and sale
// number; the number alone does not identify a sale. The word JOIN is left to the caller, who
// chooses between JOIN and LEFT JOIN. For example ("VENDA", "V", "VI") yields " VENDA V ON
// V.LOJ_CODIGO = VI.LOJ_CODIGO AND ...", starting with the space that parts it from JOIN.
QString daVenda(const char *tabela, const char *alias, const char *venda = "V")
{
    return QStringLiteral(" %1 %2 ON %2.LOJ_CODIGO = %3.LOJ_CODIGO AND %2.CAI_DATA = %3.CAI_DATA AND %2.VEN_CONTROLE = %3.VEN_CONTROLE")
        .arg(QLatin1String(tabela), QLatin1String(alias), QLatin1String(venda));
}

// Left joins, because a sale need not have a row in each of the four tables; an inner join on any
// of them would drop the sales of the other kinds. cupons() later picks the one pair of numbers
// that VEN_TIPOVENDA points at.
QString modosVenda()
{
    return QStringLiteral(" LEFT JOIN") + daVenda("VENDABALCAO", "VB") + QStringLiteral(" LEFT JOIN") + daVenda("VENDADELIVERY", "VD")
         + QStringLiteral(" LEFT JOIN") + daVenda("VENDAMESA", "VM") + QStringLiteral(" LEFT JOIN") + daVenda("VENDACARTAO", "VC");
}

// `fiscal` is spliced in as text right after AND, here and in sqlAliquotas, so it must be a
// condition that fits both queries, where the reductions go by the alias M.
QString sqlReducoes(const QString &fiscal)
{
    return QStringLiteral("SELECT M.ARM_CONTROLE, M.ARM_DATA, M.ARM_NUMSERIE, M.ARM_ECF, M.ARM_COOINI, M.ARM_COOFIM, M.ARM_CRZ, M.ARM_CRO, "
                          "M.ARM_VENDABRUTA, M.ARM_GTFIM, COALESCE(M.ARM_MANUAL, 'N') AS ARM_MANUAL, "
                          "COALESCE(M.ARM_ECFQUEBRADO, 'N') AS ARM_ECFQUEBRADO, M.ARM_AT FROM ARQMAGM M WHERE M.LOJ_CODIGO = :LOJ AND ")
         + fiscal + QStringLiteral(" ORDER BY M.ARM_DATA, M.ARM_NUMSERIE, M.ARM_ECF");
}

// Ordered by reduction, not by date as sqlReducoes is, so the rates of one ARM_CONTROLE lie
// together: reducoes() finds the first of them and reads on until the number changes.
QString sqlAliquotas(const QString &fiscal)
{
    return QStringLiteral("SELECT A.ARM_CONTROLE, M.ARM_DATA, M.ARM_NUMSERIE, M.ARM_MANUAL, A.ARA_ALIQUOTA, A.ARA_VALOR FROM ARQMAGA A "
                          "JOIN ARQMAGM M ON M.LOJ_CODIGO = A.LOJ_CODIGO AND M.ARM_CONTROLE = A.ARM_CONTROLE WHERE M.LOJ_CODIGO = :LOJ AND ")
         + fiscal + QStringLiteral(" ORDER BY A.ARM_CONTROLE, A.ARA_ALIQUOTA");
}

// The fiscal sales of the closed days, and the stored copies of the cancelled ones; a sale still
// in VENDA comes before its copy (ORIGEM), so the file is the same every time it is written.
QString sqlCupons(const QString &dia)
{
    // Both halves of the union need these six columns at the same positions, hence the one shared
    // text.
    const QString modos = QStringLiteral("VB.VBA_CTRLALEAT, VD.VDE_NUMPEDIDO, VM.VME_CONTROLE, VM.MES_CODIGO, VC.VCA_CONTROLE, VC.CAR_CODIGO");
    // The union is matched and sorted by position: 1, 2, 4 and 5 are date, serial, coupon and
    // situation, and 24 is ORIGEM. A column added before ORIGEM must go into both halves and moves
    // that 24. VALOR is the net surcharge or discount outside the items: total 95.00, item
    // discounts 2.00 and gross 100.00 give -3.00, a discount of 3.00. Stored copies carry zero for
    // it and for the subtotal, and take situation and kind from the sale in VENDA.
    return QStringLiteral("SELECT ") + QLatin1String(kDataSerie)
         + QStringLiteral(", COALESCE(V.VEN_CRZ, 0) AS VEN_CRZ, V.VEN_COO, V.VEN_SITUACAO, COALESCE(V.VEN_SUBTOTALCF, 0) AS VEN_SUBTOTALCF, "
                          "V.VEN_VLRTOTAL + COALESCE(V.VEN_VLRDESCTOITEM, 0) - V.VEN_VLRBRUTO AS VALOR, "
                          "CASE WHEN V.DOC_CODIGO IS NOT NULL THEN DC.DOC_DOCUMENTO ELSE V.VEN_CPFCNPJ END AS VEN_CPFCNPJ, V.VEN_NOMECLI, "
                          "V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_CF, V.VEN_TIPOVENDA, ")
         + modos
         + QStringLiteral(", V.CAI_DATA, V.VEN_FIDID, COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTOITEMAUTO, "
                          "COALESCE(V.VEN_VLRDESCTOITEM, 0) AS VEN_VLRDESCTOITEM, 0 AS ORIGEM FROM VENDA V")
         + QLatin1String(kCaixa) + QLatin1String(kSituacao) + modosVenda()
         + QStringLiteral(" LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = V.LOJ_CODIGO AND DC.DOC_CODIGO = V.DOC_CODIGO "
                          "WHERE V.LOJ_CODIGO = :LOJ AND ")
         + dia
         + QStringLiteral(" AND V.VEN_SITUACAO IN ('C', 'F') AND V.VEN_CF = 'S' AND C.CAI_ABERTO = 'N' UNION ALL SELECT ")
         + QLatin1String(kDataSerie)
         + QStringLiteral(", COALESCE(V.VEN_CRZ, 0), V.VEN_COO, VAUX.VEN_SITUACAO, 0.00, 0.00, "
                          "CASE WHEN VAUX.DOC_CODIGO IS NOT NULL THEN DC.DOC_DOCUMENTO ELSE V.VEN_CPFCNPJ END, V.VEN_NOMECLI, "
                          "V.PDV_CODIGO, V.CAI_ABERTURA, 'S', VAUX.VEN_TIPOVENDA, ")
         + modos
         + QStringLiteral(", V.CAI_DATA, '0', COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0), COALESCE(V.VEN_VLRDESCTOITEM, 0), 1 FROM CANCVENDAAUX V")
         + QLatin1String(kCaixa) + QLatin1String(kSituacao) + QStringLiteral(" LEFT JOIN") + daVenda("VENDA", "VAUX") + modosVenda()
         + QStringLiteral(" LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = V.LOJ_CODIGO AND DC.DOC_CODIGO = VAUX.DOC_CODIGO "
                          "WHERE V.LOJ_CODIGO = :LOJ AND ")
         + dia + QStringLiteral(" AND C.CAI_ABERTO = 'N' ORDER BY 1, 2, 4, 5, 24");
}

// Items of the same coupons, live and stored, sorted first by the three columns chave() compares,
// so that emPasso can read them alongside sqlCupons.
QString sqlItensFiscais(const QString &dia)
{
    // A cancelled item shows 'CANC' as ALIQUOTA while ALIQUOTA_NORMAL keeps its own rate, and S7B
    // carries both. In the second half the casts give the missing times the types of the first.
    // CVA_TENTATIVA belongs to that join: two tries of three items each give 6 rows, but without
    // it every item would meet both copies and give 12. VENDAITEM is left joined, so a stored item
    // stays even when its original row is not found. ORIGEM is column 18 here.
    return QStringLiteral("SELECT ") + QLatin1String(kDataSerie)
         + QStringLiteral(", V.VEN_COO, VI.VIT_NUMLANCTOF, VI.PRO_CODIGO, VI.VIT_QTDE, VI.VIT_VLRUNIT, ")
         + ValorItemSql::Bruto(QStringLiteral("VI"))
         + QStringLiteral(" AS VIT_SUBTOTAL, CASE WHEN VI.VIT_CANCELADO = 'S' THEN 'CANC' ELSE VI.VIT_ALIQUOTA END AS ALIQUOTA, VI.VIT_ALIQUOTA AS ALIQUOTA_NORMAL, "
                          "VI.VIT_HORA, VI.VIT_HRPRODUCAOINI, VI.VIT_HRPRODUCAOFIM, VI.VIT_TIPOVENDASITE, VI.VIT_CF, "
                          "COALESCE(VI.VIT_VLRDESCTOAUTO, 0) AS VIT_VLRDESCTOAUTO, COALESCE(VI.VIT_VLRDESCTO, 0) AS VIT_VLRDESCTO, 0 AS ORIGEM "
                          "FROM VENDAITEM VI JOIN")
         + daVenda("VENDA", "V", "VI")
         + QStringLiteral(" AND V.VEN_SITUACAO IN ('C', 'F') AND V.VEN_CF = 'S'") + QLatin1String(kCaixa) + QLatin1String(kSituacaoV)
         + QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND C.CAI_ABERTO = 'N' AND ") + dia
         // A cancellation tried more than once keeps one copy per try; each try's items go with it.
         + QStringLiteral(" UNION ALL SELECT ") + QLatin1String(kDataSerie)
         + QStringLiteral(", V.VEN_COO, VI.VIT_NUMLANCTOF, VI.PRO_CODIGO, VI.VIT_QTDE, VI.VIT_VLRUNIT, ")
         + ValorItemSql::Bruto(QStringLiteral("VI"))
         + QStringLiteral(", 'CANC', VI.VIT_ALIQUOTA, CAST(NULL AS TIME), CAST(NULL AS TIMESTAMP), CAST(NULL AS TIMESTAMP), "
                          "VIAUX.VIT_TIPOVENDASITE, 'S', COALESCE(VI.VIT_VLRDESCTOAUTO, 0), COALESCE(VI.VIT_VLRDESCTO, 0), 1 "
                          "FROM CANCVENDAITEMAUX VI JOIN CANCVENDAAUX V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                          "AND V.VEN_CONTROLE = VI.VEN_CONTROLE AND V.CVA_TENTATIVA = VI.CVA_TENTATIVA")
         + QLatin1String(kCaixa) + QLatin1String(kSituacaoV)
         + QStringLiteral(" LEFT JOIN VENDAITEM VIAUX ON VIAUX.LOJ_CODIGO = VI.LOJ_CODIGO AND VIAUX.CAI_DATA = VI.CAI_DATA "
                          "AND VIAUX.VEN_CONTROLE = VI.VEN_CONTROLE AND VIAUX.VIT_NUMLANCTO = VI.VIT_NUMLANCTO "
                          "WHERE V.LOJ_CODIGO = :LOJ AND C.CAI_ABERTO = 'N' AND ")
         + dia + QStringLiteral(" ORDER BY 1, 2, 3, 4, 18");
}

// A detail set of the fiscal sales (payments, card payments): joined to the sale, its opening
// and its day, kept to the fiscal sales of closed days.
QString sqlDetalheFiscal(const QString &colunas, const char *tabela, const QString &dia, const QString &ordem)
{
    // The detail table is X, and `colunas` and `ordem` must name it so. The date, serial and
    // coupon stay as the first three columns, because ORDER BY 1, 2, 3 has to match the key that
    // emPasso compares; `ordem` only settles the order inside one coupon.
    return QStringLiteral("SELECT ") + QLatin1String(kDataSerie) + QStringLiteral(", V.VEN_COO, ") + colunas + QStringLiteral(" FROM ")
         + QLatin1String(tabela) + QStringLiteral(" X JOIN") + daVenda("VENDA", "V", "X") + QLatin1String(kCaixa) + QLatin1String(kSituacaoV)
         + QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND ") + dia
         + QStringLiteral(" AND V.VEN_SITUACAO IN ('C', 'F') AND V.VEN_CF = 'S' AND C.CAI_ABERTO = 'N' ORDER BY 1, 2, 3, ") + ordem;
}

// Serves two readers with two orders. The paper invoices are followed by day and sale number, the
// coupons by the printer's date, serial and coupon number; swapping the orders would leave the
// reading loops out of step.
QString sqlCuponsPromocionais(const QString &dia, bool manual)
{
    // Neither VEN_CF nor the closed day is tested, so the set for coupons can hold rows of sales
    // that sqlCupons leaves out; emPasso steps over those. For paper invoices the join to
    // VENDAMANUAL and the kind 5 keep the rows within the sales of sqlNotasManuais, which
    // notasManuais() needs.
    return QStringLiteral("SELECT ") + QLatin1String(kDataSerie)
         + QStringLiteral(", V.VEN_COO, X.CAI_DATA AS CAI_DATA_VENDA, X.VEN_CONTROLE, X.CUP_CONTROLE, X.VCP_USUGERENTE, CP.CUP_CANCELADO, "
                          "CP.CUP_CONSUMIDO FROM VENDACUPOMPROMOCIONAL X JOIN")
         + daVenda("VENDA", "V", "X")
         + QStringLiteral(" JOIN CADPROMOCAOCUPOM CP ON CP.LOJ_CODIGO = X.LOJ_CODIGO AND CP.CUP_CONTROLE = X.CUP_CONTROLE")
         + (manual ? QStringLiteral(" JOIN") + daVenda("VENDAMANUAL", "VN") : QString()) + QLatin1String(kSituacaoV)
         + QStringLiteral(" WHERE X.LOJ_CODIGO = :LOJ AND ") + dia + QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA ")
         + (manual ? QStringLiteral("= 5 ORDER BY X.CAI_DATA, X.VEN_CONTROLE, X.CUP_CONTROLE")
                   : QStringLiteral("<> 5 ORDER BY 1, 2, 3, X.CUP_CONTROLE"));
}

// The paper invoices' items, their stored values net of their discounts, summed by date, series
// and rate or by date and product.
const QString kLiquido = ValorItemSql::Liquido(QStringLiteral("VI")) + QStringLiteral(" - COALESCE(VI.VIT_VLRDESCTO, 0)");

// The shared FROM and WHERE of the two sums: finished paper invoices and their items not
// cancelled. With `soFechados` the open days are left out as well; the sum by rate asks for that,
// the sum by product does not.
QString deNotasManuais(const QString &dia, bool soFechados)
{
    return QStringLiteral(" FROM VENDAITEM VI JOIN") + daVenda("VENDA", "V", "VI") + QStringLiteral(" JOIN") + daVenda("VENDAMANUAL", "VN")
         + QLatin1String(kCaixa) + QLatin1String(kSituacaoV) + QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND ") + dia
         + QStringLiteral(" AND V.VEN_TIPOVENDA = 5 AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N'")
         + (soFechados ? QStringLiteral(" AND C.CAI_ABERTO = 'N'") : QString());
}

QString sqlManuaisAliquota(const QString &dia)
{
    // An invoice without an emission date counts under the day of its sale. MIN and MAX give only
    // the ends of the numbers found: invoices 101, 102 and 105 of one group go as 101 to 105. The
    // grouping is by position, so the four key columns must stay first.
    return QStringLiteral("SELECT COALESCE(VN.VMA_DTEMISSAO, V.CAI_DATA) AS VMA_DTEMISSAO, VN.VMA_SERIE, VN.VMA_SUBSERIE, VI.VIT_ALIQUOTA, "
                          "MIN(VN.VMA_NUMERO) AS NUM_INICIAL, MAX(VN.VMA_NUMERO) AS NUM_FINAL, SUM(")
         + kLiquido + QStringLiteral(") AS VALOR_TOTAL") + deNotasManuais(dia, true)
         + QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
}

// Ordered by emission date first, so that the products of one date form a single run for
// notasManuais() to find and read through.
QString sqlManuaisProduto(const QString &dia)
{
    return QStringLiteral("SELECT COALESCE(VN.VMA_DTEMISSAO, V.CAI_DATA) AS VMA_DTEMISSAO, VI.PRO_CODIGO, VI.VIT_ALIQUOTA, "
                          "SUM(VI.VIT_QTDE) AS VIT_QTDE, SUM(")
         + kLiquido + QStringLiteral(") AS VLR_BRUTO") + deNotasManuais(dia, false)
         + QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
}

QString sqlNotasManuais(const QString &dia)
{
    // Cancelled invoices are listed here too, with their situation, although the sums above take
    // finished ones alone. The order by day and sale number is what the items and promotional
    // coupons are matched against.
    return QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VN.VMA_NUMERO, VN.VMA_SERIE, VN.VMA_SUBSERIE, VN.VMA_DTEMISSAO, VN.VMA_TIPOVENDA, "
                          "VN.VMA_ACRESCIMO, 0 AS DESCONTO, V.VEN_CPFCNPJ, V.VEN_SITUACAO, V.PDV_CODIGO, V.CAI_ABERTURA, "
                          "COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS VEN_VLRDESCTOITEMAUTO, COALESCE(V.VEN_VLRDESCTOITEM, 0) AS VEN_VLRDESCTOITEM "
                          "FROM VENDA V JOIN")
         + daVenda("VENDAMANUAL", "VN") + QLatin1String(kSituacaoV) + QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND ") + dia
         + QStringLiteral(" AND V.VEN_TIPOVENDA = 5 AND V.VEN_SITUACAO IN ('C', 'F') ORDER BY V.CAI_DATA, V.VEN_CONTROLE");
}

QString sqlItensManuais(const QString &dia)
{
    // Repeats the sale filter and the leading order of sqlNotasManuais, since the two are read in
    // step. Cancelled items stay in, told apart by VIT_CANCELADO.
    return QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.VIT_QTDE, VI.VIT_VLRUNIT, ")
         + ValorItemSql::Bruto(QStringLiteral("VI"))
         + QStringLiteral(" AS VIT_SUBTOTAL, VI.VIT_HORA, VI.VIT_ALIQUOTA, VI.VIT_CANCELADO, VI.VIT_HRPRODUCAOINI, "
                          "VI.VIT_HRPRODUCAOFIM, VI.VIT_TIPOVENDASITE, COALESCE(VI.VIT_VLRDESCTOAUTO, 0) AS VIT_VLRDESCTOAUTO, "
                          "COALESCE(VI.VIT_VLRDESCTO, 0) AS VIT_VLRDESCTO FROM VENDAITEM VI JOIN")
         + daVenda("VENDA", "V", "VI") + QStringLiteral(" JOIN") + daVenda("VENDAMANUAL", "VN") + QLatin1String(kSituacaoV)
         + QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND ") + dia
         + QStringLiteral(" AND V.VEN_TIPOVENDA = 5 AND V.VEN_SITUACAO IN ('C', 'F') ORDER BY V.CAI_DATA, V.VEN_CONTROLE, VI.VIT_NUMLANCTO");
}

// "hundredths digits": the hundredths' digits alone, so a negative value goes without its sign;
// kept to the field's width so the fields after it stay where the head office reads them.
QString DigitosCentesimos(Currency v, int largura)
{
    // -12.34 at width 12 becomes 000000001234: ApenasNumero drops the sign, right() cuts what is
    // too long from the left, and the zeros make up the place the sign took.
    return ApenasNumero(Centesimos(v, largura)).right(largura).rightJustified(largura, QLatin1Char('0'));
}

// "18,00" goes as 1800, and a rate made of letters keeps them; the field is 4 wide.
QString Aliquota(const SqlValue &v)
{
    return Texto(TextoAliquota(v.asString()), 4);
}

QString Sinal(bool sim)
{
    return sim ? QStringLiteral("S") : QStringLiteral("N");
}

// Text that is blank, holds other characters or exceeds 64 bits gives 0 instead of failing the
// whole file; " 42 " gives 42.
qint64 Inteiro(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// One writing of the block. The counters start at zero and are not reset, so an object serves for
// a single executar(); a second one would add to the first one's totals.
class Bloco
{
public:
    explicit Bloco(const BlocoFiscalEntrada &e) : m_e(e) {}

    // The three parts must run before S9, which reports what they counted and summed.
    void executar()
    {
        reducoes();
        cupons();
        notasManuais();
        // Control totals of the lines above. Coupon and counter numbers are added like any other
        // number: two reductions whose first coupons are 100 and 250 give 350. Money is in
        // hundredths throughout, so the sums are exact integers.
        m_e.escrever(QStringLiteral("S9") + NumeroTexto(m_qtdeS1, 6) + NumeroTexto(m_qtdeS3A, 8) + NumeroTexto(m_cooIni, 10)
                     + NumeroTexto(m_cooFim, 10) + NumeroTexto(m_crz, 10) + NumeroTexto(m_cro, 4) + FormataNumero(m_vendaBruta, 19)
                     + FormataNumero(m_gtFim, 19) + NumeroTexto(m_qtdeS7, 8) + FormataNumero(m_somaItens, 18)
                     + FormataNumero(m_somaPagtos, 18) + FormataNumero(m_somaTef, 18));
    }

private:
    // Turns a refused query into an exception, so the callers can use the set without testing it
    // for null. `fiscal` is passed on to the entry's function, and is true for the two queries
    // built on condicaoFiscal.
    DataSetPtr consultar(const QString &sql, bool fiscal = false)
    {
        DataSetPtr ds = m_e.consultar(sql, fiscal);
        if (!ds)
            throw std::runtime_error("consulta recusada pelo banco de dados");
        return ds;
    }
    // Lines of the S7 family go through here, as the count in S9 depends on it; the S1, S3A and S5
    // lines are written directly.
    void s7(const QString &linha)
    {
        m_e.escrever(linha);
        ++m_qtdeS7;
    }

    void reducoes();
    void cupons();
    void notasManuais();

    // Held by reference: the entry has to outlive this object.
    const BlocoFiscalEntrada &m_e;
    // This row is filled by reducoes(), the next by cupons() and notasManuais(), the latter adding
    // only to the S7 count.
    qint64 m_qtdeS1 = 0, m_qtdeS3A = 0, m_cooIni = 0, m_cooFim = 0, m_crz = 0, m_cro = 0, m_vendaBruta = 0, m_gtFim = 0;
    qint64 m_qtdeS7 = 0, m_somaItens = 0, m_somaPagtos = 0, m_somaTef = 0;
};

// For each reduction writes S1, one S3A per rate, and an S5 with the sum of those rates.
void Bloco::reducoes()
{
    DataSetPtr z = consultar(sqlReducoes(m_e.condicaoFiscal), true);
    DataSetPtr a = consultar(sqlAliquotas(m_e.condicaoFiscal), true);
    for (z->First(); !z->Eof(); z->Next()) {
        auto f = [&](const char *c) { return z->FieldByName(QLatin1String(c)); };
        // The widths fix the positions read back below: date 3-10, serial 11-30, printer 31-32,
        // first coupon 33-38, last 39-44, then 45-50, 51-53, 54-70 and 71-87. Changing a width
        // means shifting every CampoNumerico after it.
        const QString s1 = QStringLiteral("S1") + Data(f("ARM_DATA").asDate()) + Texto(f("ARM_NUMSERIE").asString(), 20)
                         + NumeroTexto(f("ARM_ECF").asString(), 2) + NumeroTexto(f("ARM_COOINI").asString(), 6)
                         + NumeroTexto(f("ARM_COOFIM").asString(), 6) + NumeroTexto(f("ARM_CRZ").asString(), 6)
                         + NumeroTexto(f("ARM_CRO").asString(), 3) + Centesimos(f("ARM_VENDABRUTA").asCurrency(), 17)
                         + Centesimos(f("ARM_GTFIM").asCurrency(), 17) + Texto(f("ARM_MANUAL").asString(), 1)
                         + Texto(f("ARM_ECFQUEBRADO").asString(), 1) + Centesimos(f("ARM_AT").asCurrency(), 12);
        m_e.escrever(s1);
        ++m_qtdeS1;
        // Summed from the text just written and not from the database value, so the trailer agrees
        // with the lines even where formatting rounded a value.
        m_cooIni += CampoNumerico(s1, 33, 6);
        m_cooFim += CampoNumerico(s1, 39, 6);
        m_crz += CampoNumerico(s1, 45, 6);
        m_cro += CampoNumerico(s1, 51, 3);
        m_vendaBruta += CampoNumerico(s1, 54, 17);
        m_gtFim += CampoNumerico(s1, 71, 17);

        qint64 soma = 0;
        const qint64 controle = f("ARM_CONTROLE").asInteger();
        // The two sets have different orders, so the rates are searched for anew at each reduction
        // instead of being read in step.
        if (a->Locate(QStringLiteral("ARM_CONTROLE"), {SqlValue(controle)})) {
            for (; !a->Eof() && a->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger() == controle; a->Next()) {
                const QString s3 = QStringLiteral("S3A") + Texto(a->FieldByName(QStringLiteral("ARA_ALIQUOTA")).asString(), 4)
                                 + Centesimos(a->FieldByName(QStringLiteral("ARA_VALOR")).asCurrency(), 12);
                m_e.escrever(s3);
                ++m_qtdeS3A;
                soma += CampoNumerico(s3, 8, 12);
            }
        }
        // Written for a reduction without rates as well, with a sum of zero.
        m_e.escrever(QStringLiteral("S5") + FormataNumero(soma, 12));
    }
}

// The key every fiscal set is ordered by: the printer's date, its serial and the coupon number.
using ChaveCupom = std::tuple<QDate, QString, QString>;

// Compares date, then serial, then coupon number as text, the same sequence as the ORDER BY of the
// sets. A set passed here must have these three columns under these names.
ChaveCupom chave(DataSet &d)
{
    return {d.FieldByName(QStringLiteral("ARM_DATA")).asDate(), d.FieldByName(QStringLiteral("ARM_NUMSERIE")).asString().trimmed(),
            d.FieldByName(QStringLiteral("VEN_COO")).asString()};
}

// Reads on in a detail set while its rows belong to the coupon; rows ordered before it (a
// promotional coupon of a sale that is no fiscal coupon) are passed over, so they do not stop
// the reading for the coupons after them.
template <class F> void emPasso(DataSet &d, const ChaveCupom &cupom, F &&linha)
{
    // The cursor only moves forward. The set must stand on its first row before the first coupon,
    // and coupons and details must both come in ascending key order. If two coupons share a key,
    // the first takes all the rows and the second finds none.
    while (!d.Eof() && chave(d) < cupom)
        d.Next();
    for (; !d.Eof() && chave(d) == cupom; d.Next())
        linha(d);
}

// One pass over the coupons, with items, payments, card payments and promotional coupons each
// advancing on its own cursor beside it. Every coupon gives an S7A, followed by its S7B, S7C, S7F
// and S7I lines in that order.
void Bloco::cupons()
{
    DataSetPtr cupons = consultar(sqlCupons(m_e.condicao));
    DataSetPtr itens = consultar(sqlItensFiscais(m_e.condicao));
    DataSetPtr pagtos = consultar(sqlDetalheFiscal(QStringLiteral("X.VFI_NUMFINA, X.FIN_CODIGO, X.VFI_VALOR"), "VENDAFINAL", m_e.condicao,
                                                   QStringLiteral("X.VFI_NUMFINA")));
    DataSetPtr tef = consultar(sqlDetalheFiscal(QStringLiteral("X.VFT_SEQUENCIA, X.VFI_NUMFINA, X.FIN_CODIGO, X.VFT_VALOR, X.VFT_DATAVENDA, "
                                                               "X.VFT_NSU, X.VFT_AUTORIZACAO, X.VFT_QTDEPARCELA, X.VFT_TEFDEDICADO"),
                                                "VENDAFINALTEF", m_e.condicao, QStringLiteral("X.VFT_SEQUENCIA")));
    DataSetPtr promo = consultar(sqlCuponsPromocionais(m_e.condicao, false));
    // emPasso does not rewind, so the four detail sets are placed on their first row once, outside
    // the loop.
    itens->First();
    pagtos->First();
    tef->First();
    promo->First();
    for (cupons->First(); !cupons->Eof(); cupons->Next()) {
        auto f = [&](const char *c) { return cupons->FieldByName(QLatin1String(c)); };
        const Currency valor = f("VALOR").asCurrency();
        // The number of the sale within its kind and, for kinds 3 and 4, the table or card it
        // belongs to. Any other kind leaves both at zero, as does a part the kind does not have.
        qint64 modo = 0, lugar = 0;
        switch (f("VEN_TIPOVENDA").asInteger()) {
        case 1: modo = f("VBA_CTRLALEAT").asInteger(); break;
        case 2: modo = f("VDE_NUMPEDIDO").asInteger(); break;
        case 3: modo = f("VME_CONTROLE").asInteger(); lugar = f("MES_CODIGO").asInteger(); break;
        case 4: modo = f("VCA_CONTROLE").asInteger(); lugar = f("CAR_CODIGO").asInteger(); break;
        default: break;
        }
        const QString coo = f("VEN_COO").asString();
        // The amount goes without sign and the letter after it tells the direction: -3.00 is
        // written as 3.00 with D, while zero or more goes with A.
        s7(QStringLiteral("S7A") + Data(f("ARM_DATA").asDate()) + Texto(f("ARM_NUMSERIE").asString(), 20) + Texto(coo, 6)
           + Centesimos(valor < Currency() ? Currency() - valor : valor, 12) + (valor < Currency() ? QStringLiteral("D") : QStringLiteral("A"))
           + Sinal(f("VEN_SITUACAO").asString().trimmed() == QLatin1String("C"))
           + DigitosCentesimos(f("VEN_SUBTOTALCF").asCurrency(), 12) + FormataNumero(f("VEN_CRZ").asInteger(), 6)
           + Texto(Documento(f("VEN_CPFCNPJ").asString()), 14)
           + Texto(Untfuncoes::TiraAcentoAnsi(CorrigirTexto(f("VEN_NOMECLI").asString())), 48) + FormataNumero(std::llabs(modo), 10)
           + FormataNumero(std::llabs(lugar), 10) + FormataNumero(f("PDV_CODIGO").asInteger(), 3)
           + FormataNumero(f("CAI_ABERTURA").asInteger(), 2) + Sinal(f("VEN_CF").asString().trimmed() == QLatin1String("S"))
           + Data(f("CAI_DATA").asDate()) + FormataNumero(Inteiro(f("VEN_FIDID").asString()), 20)
           + DigitosCentesimos(f("VEN_VLRDESCTOITEMAUTO").asCurrency(), 12) + DigitosCentesimos(f("VEN_VLRDESCTOITEM").asCurrency(), 12));
        const ChaveCupom k = chave(*cupons);

        // The coupon number on the detail lines comes from the S7A above, not from the detail row;
        // the key has already shown them equal.
        emPasso(*itens, k, [&](DataSet &d) {
            auto v = [&](const char *c) { return d.FieldByName(QLatin1String(c)); };
            const QString l = QStringLiteral("S7B") + Texto(coo, 6) + NumeroTexto(v("VIT_NUMLANCTOF").asString(), 3)
                            + NumeroTexto(v("PRO_CODIGO").asString(), 13) + DezMilesimos(v("VIT_QTDE").asFloat(), 12)
                            + Centesimos(v("VIT_VLRUNIT").asCurrency(), 12) + Centesimos(v("VIT_SUBTOTAL").asFloat(), 12)
                            + Aliquota(v("ALIQUOTA")) + Aliquota(v("ALIQUOTA_NORMAL")) + Hora(v("VIT_HORA").asTime())
                            + Hora(v("VIT_HRPRODUCAOINI").asTime()) + Hora(v("VIT_HRPRODUCAOFIM").asTime())
                            + FormataNumero(v("VIT_TIPOVENDASITE").asInteger(), 2)
                            + Sinal(v("VIT_CF").asString().trimmed() == QLatin1String("S"))
                            + Centesimos(v("VIT_VLRDESCTOAUTO").asCurrency(), 12) + Centesimos(v("VIT_VLRDESCTO").asCurrency(), 12);
            s7(l);
            // Position 50 is the item's subtotal: 3 for the mark, 6, 3, 13, 12 and 12 for the
            // fields before it make 49.
            m_somaItens += CampoNumerico(l, 50, 12);
        });
        emPasso(*pagtos, k, [&](DataSet &d) {
            const QString l = QStringLiteral("S7C") + Texto(coo, 6) + NumeroTexto(d.FieldByName(QStringLiteral("VFI_NUMFINA")).asString(), 2)
                            + NumeroTexto(d.FieldByName(QStringLiteral("FIN_CODIGO")).asString(), 3)
                            + Centesimos(d.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency(), 12);
            s7(l);
            // The payment's value starts after 3 + 6 + 2 + 3 = 14 characters.
            m_somaPagtos += CampoNumerico(l, 15, 12);
        });
        emPasso(*tef, k, [&](DataSet &d) {
            auto v = [&](const char *c) { return d.FieldByName(QLatin1String(c)); };
            // The NSU is kept as text; a text that holds no number goes as zero.
            bool ok = false;
            const double nsu = v("VFT_NSU").asString().trimmed().toDouble(&ok);
            const QString l = QStringLiteral("S7F") + Texto(coo, 6) + NumeroTexto(v("VFT_SEQUENCIA").asString(), 2)
                            + NumeroTexto(v("VFI_NUMFINA").asString(), 2) + NumeroTexto(v("FIN_CODIGO").asString(), 3)
                            + Centesimos(v("VFT_VALOR").asCurrency(), 12) + Data(v("VFT_DATAVENDA").asDate())
                            + FormataNumero(ok ? ArredondarPar(nsu) : 0, 15) + Texto(v("VFT_AUTORIZACAO").asString(), 12)
                            + NumeroTexto(v("VFT_QTDEPARCELA").asString(), 2) + Texto(v("VFT_TEFDEDICADO").asString(), 1);
            s7(l);
            // Here one more field of 2 comes before the value than in S7C, hence 17 and not 15.
            m_somaTef += CampoNumerico(l, 17, 12);
        });
        // These lines add to the S7 count but to none of the sums.
        emPasso(*promo, k, [&](DataSet &d) {
            auto v = [&](const char *c) { return d.FieldByName(QLatin1String(c)); };
            s7(QStringLiteral("S7I") + NumeroTexto(coo, 6) + NumeroTexto(v("CUP_CONTROLE").asString(), 10)
               + Texto(v("CUP_CANCELADO").asString(), 1) + Texto(v("CUP_CONSUMIDO").asString(), 1) + Texto(v("VCP_USUGERENTE").asString(), 20));
        });
    }
}

// Writes the paper invoices twice over: first summed by emission date, as S7D by rate and S7E by
// product, then one by one as S7G with their S7H items and S7J promotional coupons.
void Bloco::notasManuais()
{
    DataSetPtr porAliquota = consultar(sqlManuaisAliquota(m_e.condicao));
    DataSetPtr porProduto = consultar(sqlManuaisProduto(m_e.condicao));
    DataSetPtr notas = consultar(sqlNotasManuais(m_e.condicao));
    DataSetPtr itens = consultar(sqlItensManuais(m_e.condicao));
    DataSetPtr promo = consultar(sqlCuponsPromocionais(m_e.condicao, true));

    // By emission date: its rates, then its products.
    porAliquota->First();
    // No Next() here: the inner loop moves the set past all rows of the date, and at least one row
    // always matches, so each turn makes progress.
    while (!porAliquota->Eof()) {
        const QDate emissao = porAliquota->FieldByName(QStringLiteral("VMA_DTEMISSAO")).asDate();
        for (; !porAliquota->Eof() && porAliquota->FieldByName(QStringLiteral("VMA_DTEMISSAO")).asDate() == emissao; porAliquota->Next()) {
            auto v = [&](const char *c) { return porAliquota->FieldByName(QLatin1String(c)); };
            const double total = v("VALOR_TOTAL").asFloat();
            // The sum is split by the kind of rate into base, tax and exempt value, and the line
            // carries the total beside the three.
            const ImpostoAliquota i = CalcularImpostoAliquota(v("VIT_ALIQUOTA").asString(), total);
            s7(QStringLiteral("S7D") + Data(emissao) + QStringLiteral("02") + Texto(CorrigirTexto(v("VMA_SERIE").asString()), 3)
               + Texto(CorrigirTexto(v("VMA_SUBSERIE").asString()), 2) + Aliquota(v("VIT_ALIQUOTA"))
               + NumeroTexto(v("NUM_INICIAL").asString(), 6) + NumeroTexto(v("NUM_FINAL").asString(), 6) + Centesimos(total, 12)
               + Centesimos(i.base, 12) + Centesimos(i.imposto, 12) + Centesimos(i.isento, 12) + Centesimos(0.0, 12));
        }
        // Going on is right here, as the rates already stand on the next date. The dates walked
        // are those of the rates, so a date found only among the products writes no S7E.
        if (!porProduto->Locate(QStringLiteral("VMA_DTEMISSAO"), {SqlValue(emissao)}))
            continue;
        for (; !porProduto->Eof() && porProduto->FieldByName(QStringLiteral("VMA_DTEMISSAO")).asDate() == emissao; porProduto->Next()) {
            auto v = [&](const char *c) { return porProduto->FieldByName(QLatin1String(c)); };
            const QString aliquota = TextoAliquota(v("VIT_ALIQUOTA").asString());
            const double bruto = v("VLR_BRUTO").asFloat();
            // The last field repeats the gross when the rate begins with a digit and is zero
            // otherwise: 50.00 at "18,00" gives 50.00 again, at "I" it gives 0.
            s7(QStringLiteral("S7E") + Data(emissao) + NumeroTexto(v("PRO_CODIGO").asString(), 13) + Texto(aliquota, 4)
               + DezMilesimos(v("VIT_QTDE").asFloat(), 12) + Centesimos(bruto, 12)
               + Centesimos(!aliquota.isEmpty() && aliquota.at(0).isDigit() ? bruto : 0.0, 12));
        }
    }

    // Invoice by invoice, with their items and promotional coupons.
    itens->First();
    promo->First();
    // The day's column is a parameter because the promotional coupons name it CAI_DATA_VENDA.
    const auto mesma = [](DataSet &d, const QDate &dia, qint64 controle, const char *campoDia) {
        return d.FieldByName(QLatin1String(campoDia)).asDate() == dia && d.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == controle;
    };
    for (notas->First(); !notas->Eof(); notas->Next()) {
        auto f = [&](const char *c) { return notas->FieldByName(QLatin1String(c)); };
        const QDate dia = f("CAI_DATA").asDate();
        const qint64 controle = f("VEN_CONTROLE").asInteger();
        s7(QStringLiteral("S7G") + Data(dia) + NumeroTexto(controle, 6) + NumeroTexto(f("VMA_NUMERO").asString(), 6)
           + Texto(CorrigirTexto(f("VMA_SERIE").asString()), 3) + Texto(CorrigirTexto(f("VMA_SUBSERIE").asString()), 2)
           + Data(f("VMA_DTEMISSAO").asDate()) + NumeroTexto(f("VMA_TIPOVENDA").asString(), 1)
           + Centesimos(f("VMA_ACRESCIMO").asCurrency(), 12) + Centesimos(f("DESCONTO").asCurrency(), 12)
           + Texto(Documento(f("VEN_CPFCNPJ").asString()), 14) + Texto(f("VEN_SITUACAO").asString(), 1)
           + FormataNumero(f("PDV_CODIGO").asInteger(), 3) + FormataNumero(f("CAI_ABERTURA").asInteger(), 2)
           + Centesimos(f("VEN_VLRDESCTOITEMAUTO").asCurrency(), 12) + Centesimos(f("VEN_VLRDESCTOITEM").asCurrency(), 12));
        // Unlike emPasso, this loop does not pass over earlier rows. A row of a sale missing from
        // `notas` would hold the cursor there and leave every later invoice without items, so the
        // filter of sqlItensManuais must not be wider than that of sqlNotasManuais.
        for (; !itens->Eof() && mesma(*itens, dia, controle, "CAI_DATA"); itens->Next()) {
            auto v = [&](const char *c) { return itens->FieldByName(QLatin1String(c)); };
            s7(QStringLiteral("S7H") + NumeroTexto(v("VIT_NUMLANCTO").asString(), 3) + NumeroTexto(v("PRO_CODIGO").asString(), 13)
               + DezMilesimos(v("VIT_QTDE").asFloat(), 12) + Centesimos(v("VIT_VLRUNIT").asCurrency(), 12)
               + Centesimos(v("VIT_SUBTOTAL").asFloat(), 12) + Hora(v("VIT_HORA").asTime()) + Aliquota(v("VIT_ALIQUOTA"))
               + Texto(v("VIT_CANCELADO").asString(), 1) + Hora(v("VIT_HRPRODUCAOINI").asTime()) + Hora(v("VIT_HRPRODUCAOFIM").asTime())
               + FormataNumero(v("VIT_TIPOVENDASITE").asInteger(), 2) + Centesimos(v("VIT_VLRDESCTOAUTO").asCurrency(), 12)
               + Centesimos(v("VIT_VLRDESCTO").asCurrency(), 12));
        }
        // The same condition holds here: these are coupons of finished paper invoices, a part of
        // the invoices listed.
        for (; !promo->Eof() && mesma(*promo, dia, controle, "CAI_DATA_VENDA"); promo->Next()) {
            auto v = [&](const char *c) { return promo->FieldByName(QLatin1String(c)); };
            s7(QStringLiteral("S7J") + NumeroTexto(v("CUP_CONTROLE").asString(), 10) + Texto(v("CUP_CANCELADO").asString(), 1)
               + Texto(v("CUP_CONSUMIDO").asString(), 1) + Texto(v("VCP_USUGERENTE").asString(), 20));
        }
    }
}

} // namespace

// Takes out both separators, so "18,00" and "18.00" give the same 1800. Letters and spaces are
// left as they are.
QString TextoAliquota(const QString &aliquota)
{
    QString r = aliquota;
    r.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return r;
}

ImpostoAliquota CalcularImpostoAliquota(const QString &aliquota, double total)
{
    // Keeps four decimals, so 7% of 33.33 stays 2.3331 here and is brought to hundredths only when
    // the line is formatted.
    const auto quatro = [](long double v) { return double(ArredondarPar(v * 10000)) / 10000; };
    ImpostoAliquota r;
    const QString texto = TextoAliquota(aliquota).trimmed();
    if (texto.isEmpty())
        return r;
    const QChar c = texto.at(0).toUpper();
    if (c.isDigit()) {
        // "18,00" or "18.00": the rate with a decimal comma, whatever the system's separator.
        bool ok = false;
        // Parsed from the rate as given, not from `texto`, where the separator is gone and 18,00
        // would read as 1800 percent. A text such as "18%" passes the digit test but does not
        // parse, and throws.
        const double taxa = QString(aliquota).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw std::runtime_error(("alíquota inválida: " + aliquota).toStdString());
        r.imposto = quatro(static_cast<long double>(taxa) * total / 100);
        r.base = quatro(total);
    } else if (c == QLatin1Char('I') || c == QLatin1Char('N')) {
        r.isento = quatro(total);
    }
    return r;
}

// Reads a numeric field back from a finished line. `pos` counts from 1, as in a record layout,
// while mid() counts from 0. From S3A, position 8 and width 12 give the rate's value in
// hundredths. A blank field, or a line too short to reach it, throws with the position and the
// line's first three characters.
qint64 CampoNumerico(const QString &linha, int pos, int largura)
{
    bool ok = false;
    const qint64 v = linha.mid(pos - 1, largura).toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("campo %1 da linha \"%2\" não é um número").arg(pos).arg(linha.left(3)).toStdString());
    return v;
}

// The object lives for this one statement, so its reference to `e` stays valid, and the totals
// start from zero on every call.
void EscreverBlocoFiscal(const BlocoFiscalEntrada &e)
{
    Bloco(e).executar();
}

} // namespace Movimento
