// The control reports on sales: cheques received, discounted sales, cancelled items and credit
// vouchers.
#include "reports/Controle.h"
#include "reports/EscritaTexto.h"

#include "core/Untfuncoes_number.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "sale/model/ValorItemSql.h"

namespace Controle {

namespace {

// Each date takes a fixed 10 columns, so the line keeps its length whatever DataCurta returns.
QString periodo(const QDate &inicial, const QDate &final)
{
    return QStringLiteral("Periodo.: ") + E(DataCurta(inicial), 10) + QStringLiteral(" a ") + E(DataCurta(final), 10);
}

// Turns the page for the cheque and voucher listings. The break comes first because the header
// prints the page number held in e. DComprimido goes out before the header and AComprimido after
// it, as on the first page, so header and rows keep their own modes. Only the header is repeated,
// not the period or the column titles.
void novaPagina80(Escrita &e, const tImpressora &imp, const Cabecalho &c, const QString &titulo)
{
    e.quebrarPagina();
    e.mesma(imp.DComprimido);
    Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, e.F, e.linha, c.momento);
    e.nova(imp.AComprimido);
}

} // namespace

// ---- Cheques ---------------------------------------------------------------------------------

bool TemDadosCheque(const FiltroCheque &f)
{
    // These are the same eight fields that ListarCheques turns into conditions, with the same test
    // on trimmed text, so a field added to one list belongs in the other. When all of them are
    // blank and porPeriodo is false, ListarCheques filters by store alone.
    for (const QString *s : {&f.banco, &f.agencia, &f.agenciaDv, &f.conta, &f.contaDv, &f.numero, &f.correntista, &f.cpfCnpj})
        if (!s->trimmed().isEmpty())
            return true;
    return false;
}

// Reads the cheques either by period or by exact cheque data, never by both: with porPeriodo set,
// the cheque fields are ignored. An empty optional means the read failed, while a search that
// finds nothing gives a table without rows.
std::optional<Relatorios::Tabela> ListarCheques(const FiltroCheque &f)
{
    Relatorios::Consulta c;
    // The sale's own number lives in a different table for each sale type, so all five are left
    // joined and the CASE on VEN_TIPOVENDA picks one as SCONTROLE. SCONTROLE2 carries the table or
    // card number for types 3 and 4 and 0 for the other known types; the casts give its branches
    // one numeric type. The inner join to CADFINALIZADOR keeps only payments whose means has
    // FIN_DADOSADICIONAIS 'S'. The operator is the one of the cash opening, not a field of the
    // sale.
    c.sql = QStringLiteral(
        "SELECT VFC.BCO_CODIGO, VFC.CHQ_AGENCIA, VFC.CHQ_AGENCIADV, VFC.CHQ_CONTA, VFC.CHQ_CONTADV, VFC.CHQ_NUMERO, "
        "VFC.CHQ_CORRENTISTA, VFC.CHQ_CPFCNPJ, V.CAI_DATA, V.VEN_TIPOVENDA, "
        "CASE V.VEN_TIPOVENDA WHEN 1 THEN VB.VBA_CTRLALEAT WHEN 2 THEN VD.VDE_NUMPEDIDO WHEN 3 THEN VM.VME_CONTROLE "
        "WHEN 4 THEN VC.VCA_CONTROLE WHEN 5 THEN VN.VMA_NUMERO END AS SCONTROLE, VN.VMA_SERIE, VN.VMA_SUBSERIE, "
        "CASE V.VEN_TIPOVENDA WHEN 3 THEN CAST(VM.MES_CODIGO AS BIGINT) WHEN 4 THEN CAST(VC.CAR_CODIGO AS BIGINT) "
        "WHEN 1 THEN 0 WHEN 2 THEN 0 WHEN 5 THEN 0 END AS SCONTROLE2, "
        "CASE V.VEN_TIPOVENDA WHEN 1 THEN 'BALCAO' WHEN 2 THEN 'DELIVERY' WHEN 3 THEN 'MESA' WHEN 4 THEN 'CARTAO' "
        "WHEN 5 THEN 'NF. MANUAL' END AS DESCVENDA, V.VEN_CONTROLE, V.PDV_CODIGO, V.CAI_ABERTURA, F.FUN_NOME, VF.VFI_VALOR, "
        "FE.FUN_NOME AS ENTREGADOR "
        "FROM VENDAFINALCHEQUE VFC "
        "JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = VFC.LOJ_CODIGO AND VF.CAI_DATA = VFC.CAI_DATA AND VF.VEN_CONTROLE = VFC.VEN_CONTROLE "
        "AND VF.VFI_NUMFINA = VFC.VFI_NUMFINA "
        "JOIN CADFINALIZADOR CF ON VF.LOJ_CODIGO = CF.LOJ_CODIGO AND VF.FIN_CODIGO = CF.FIN_CODIGO AND CF.FIN_DADOSADICIONAIS = 'S' "
        "JOIN VENDA V ON V.LOJ_CODIGO = VF.LOJ_CODIGO AND V.CAI_DATA = VF.CAI_DATA AND V.VEN_CONTROLE = VF.VEN_CONTROLE "
        "LEFT JOIN VENDABALCAO VB ON VB.LOJ_CODIGO = V.LOJ_CODIGO AND VB.CAI_DATA = V.CAI_DATA AND VB.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMANUAL VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
        "JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.PDV_CODIGO = V.PDV_CODIGO "
        "AND C.CAI_ABERTURA = V.CAI_ABERTURA "
        "JOIN CADFUNCIONARIO F ON V.LOJ_CODIGO = F.LOJ_CODIGO AND C.CAI_OPERADOR = F.FUN_CODIGO "
        "LEFT JOIN CADFUNCIONARIO FE ON V.LOJ_CODIGO = FE.LOJ_CODIGO AND VD.ENT_CODIGO = FE.FUN_CODIGO "
        "WHERE VF.LOJ_CODIGO = :LOJ");
    c.parametros.push_back({QStringLiteral("LOJ"), f.loja});
    if (f.porPeriodo) {
        c.sql += QStringLiteral(" AND V.CAI_DATA BETWEEN :INI AND :FIM");
        c.parametros.push_back({QStringLiteral("INI"), f.inicial});
        c.parametros.push_back({QStringLiteral("FIM"), f.final});
    } else {
        // Each column name serves three times: as the column, as the placeholder and as the
        // parameter's name. The names come from this fixed list, and what the user typed goes in
        // only as a bound value.
        const std::pair<const QString *, const char *> campos[] = {
            {&f.banco, "BCO_CODIGO"}, {&f.agencia, "CHQ_AGENCIA"}, {&f.agenciaDv, "CHQ_AGENCIADV"}, {&f.conta, "CHQ_CONTA"},
            {&f.contaDv, "CHQ_CONTADV"}, {&f.numero, "CHQ_NUMERO"}, {&f.correntista, "CHQ_CORRENTISTA"}, {&f.cpfCnpj, "CHQ_CPFCNPJ"}};
        for (const auto &[valor, coluna] : campos)
            if (!valor->trimmed().isEmpty()) {
                // Both %1 marks are replaced by the one arg call. A numero of " 123 " adds " AND
                // VFC.CHQ_NUMERO = :CHQ_NUMERO" and binds "123", so the match is exact and not by
                // prefix.
                c.sql += QStringLiteral(" AND VFC.%1 = :%1").arg(QLatin1String(coluna));
                c.parametros.push_back({QString::fromLatin1(coluna), valor->trimmed()});
            }
    }
    // Kept in date, sale and payment order: without an ordering clause the rows come in whatever
    // order the engine's plan gives, which may change between two consults of the same period, so
    // the grid and its print would not list alike (ChequesByPeriodAndByExactCheque pins it).
    c.sql += QStringLiteral(" ORDER BY V.CAI_DATA, V.VEN_CONTROLE, VFC.VFI_NUMFINA");
    // The failure is handed back before the computed column is added, because there is no table to
    // add it to.
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
    if (!t)
        return t;
    Relatorios::Tabela &r = *t;
    // The callback reads the same table that is being extended, through r, so it can only rely on
    // columns that came from the query.
    r.acrescentar(QStringLiteral("CONTROLE"), [&](int i) {
        // Null is tested first so that a sale without a row in its type's table shows a blank
        // control instead of a number.
        const QString numero = r.valor(i, QStringLiteral("SCONTROLE")).isNull() ? QString() : QString::number(r.inteiro(i, QStringLiteral("SCONTROLE")));
        // Type 5 is the manual invoice, whose number needs its series and subseries. The parts
        // take 6 + 1 + 3 + 1 + 2 = 13 columns, the width TextoCheques reserves for that type.
        if (r.inteiro(i, QStringLiteral("VEN_TIPOVENDA")) != 5)
            return SqlValue(numero);
        return SqlValue(D(numero, 6) + Br(1) + E(r.texto(i, QStringLiteral("VMA_SERIE")), 3) + Br(1) + E(r.texto(i, QStringLiteral("VMA_SUBSERIE")), 2));
    });
    return t;
}

// Prints each cheque as a block of four lines and a rule. The table must come from ListarCheques,
// since the sale line uses its computed CONTROLE column.
void TextoCheques(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroCheque &f, const Relatorios::Tabela &t)
{
    Escrita e{F};
    // Kept in a variable because every new page repeats it.
    const QString titulo = f.porPeriodo ? QStringLiteral("Consulta de Cheques - por Periodo") : QStringLiteral("Consulta de Cheques - por Cheque");
    e.mesma(imp.DComprimido);
    Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
    e.nova(imp.AComprimido + imp.AComprimido);
    // A search by cheque data has no period to show, and its dates may not be filled in.
    if (f.porPeriodo) {
        e.mesma(periodo(f.inicial, f.final));
        e.regua(80);
    }
    Currency total;
    for (int i = 0; i < t.registros(); ++i) {
        auto tx = [&](const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
        const Currency valor = t.dinheiro(i, QStringLiteral("VFI_VALOR"));
        total += valor;
        e.nova(QStringLiteral("BANCO: ") + E(tx("BCO_CODIGO"), 5) + QStringLiteral(" AGE: ") + E(tx("CHQ_AGENCIA"), 5) + QStringLiteral(" DV: ") +
               E(tx("CHQ_AGENCIADV"), 2) + QStringLiteral(" CONTA: ") + E(tx("CHQ_CONTA"), 5) + QStringLiteral(" DV: ") + E(tx("CHQ_CONTADV"), 2) +
               QStringLiteral(" NUM: ") + E(tx("CHQ_NUMERO"), 6) + QStringLiteral(" VALOR: ") + D(M(valor, "###,##0.00"), 10));
        e.nova(QStringLiteral("CORRENTISTA: ") + E(tx("CHQ_CORRENTISTA"), 39) + QStringLiteral(" CPF/CNPJ: ") + D(tx("CHQ_CPFCNPJ"), 17));
        e.nova(QStringLiteral("DATA: ") + D(DataCurta(t.valor(i, QStringLiteral("CAI_DATA")).asDate()), 10) + QStringLiteral(" PDV: ") + E(tx("PDV_CODIGO"), 3) +
               QStringLiteral(" ABERTURA: ") + E(tx("CAI_ABERTURA"), 3) + QStringLiteral(" OPERADOR: ") + E(tx("FUN_NOME"), 31));
        // For tables and cards, two numbers are printed: SCONTROLE2 is the table or card itself
        // and CONTROLE is the control of the sale on it.
        const int tipo = int(t.inteiro(i, QStringLiteral("VEN_TIPOVENDA")));
        const QString venda = QStringLiteral("VENDA: ") + NomeTipoVenda(tipo);
        switch (tipo) {
        case 1: e.nova(venda + QStringLiteral("CONTROLE: ") + E(tx("CONTROLE"), 5)); break;
        case 2:
            e.nova(venda + QStringLiteral("PEDIDO: ") + E(tx("CONTROLE"), 5) + QStringLiteral(" ENTREGADOR: ") + E(tx("ENTREGADOR"), 38));
            break;
        case 3: e.nova(venda + QStringLiteral("MESA:") + D(tx("SCONTROLE2"), 5) + QStringLiteral(" CONTROLE: ") + D(tx("CONTROLE"), 5)); break;
        case 4: e.nova(venda + QStringLiteral("CARTAO: ") + E(tx("SCONTROLE2"), 5) + QStringLiteral(" CONTROLE: ") + D(tx("CONTROLE"), 5)); break;
        case 5: e.nova(QStringLiteral("VENDA: NF. MAN. NOTA FISCAL:") + E(tx("CONTROLE"), 13)); break;
        // CONTROLE is blank for such a type, because the CASE in the query has no branch for it,
        // so the sale's general VEN_CONTROLE is printed.
        default: e.nova(QStringLiteral("VENDA: CONTROLE: ") + E(tx("VEN_CONTROLE"), 6)); break; // a sale type the report does not know
        }
        e.regua(80);
        // Tested only after the whole block, so the lines of one cheque stay on the same page.
        if (e.linha > 62)
            novaPagina80(e, imp, c, titulo);
    }
    // With a single cheque the total would only repeat its value.
    if (t.registros() > 1) {
        e.nova(QStringLiteral("VALOR TOTAL: ") + E(M(total, "###,##0.00"), 60));
        e.regua(80);
    }
}

// ---- Discounts -------------------------------------------------------------------------------

namespace {

// Text to paste after a FROM that names VENDA as V. It supplies the aliases CX and NF that
// kCondicoesDesconto tests, so the two go together. The final blank matters, because callers
// append the next join directly.
const char *const kJuntasVenda =
    "JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO AND CX.CAI_DATA = V.CAI_DATA "
    "AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
    "LEFT JOIN VENDANFE NF ON NF.LOJ_CODIGO = V.LOJ_CODIGO AND NF.CAI_DATA = V.CAI_DATA AND NF.VEN_CONTROLE = V.VEN_CONTROLE ";
// Selects the discounted sales with situation 'F' whose cash opening also has situation 'F'. The
// IS NULL test keeps sales without an NF-e: for them VNE_TIPONF is null, and comparing it with 'V'
// alone would drop them. The sale query and the item query both paste this text, so a change here
// reaches both.
const char *const kCondicoesDesconto =
    "V.LOJ_CODIGO = :LOJ AND V.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_SITUACAO = 'F' AND CX.CAI_SITUACAO = 'F' "
    "AND V.VEN_VLRDESCTO > 0 AND (NF.VEN_CONTROLE IS NULL OR NF.VNE_TIPONF = 'V')";

// The names must match the :LOJ, :INI and :FIM placeholders in the closed-cash, discount and
// voucher queries that use them. BETWEEN includes both end dates.
SqlParams parametrosPeriodo(int loja, const QDate &inicial, const QDate &final)
{
    return {{QStringLiteral("LOJ"), loja}, {QStringLiteral("INI"), inicial}, {QStringLiteral("FIM"), final}};
}

} // namespace

// One row is enough to answer, hence FIRST 1. A failed read also gives false, so the caller cannot
// tell it from a period without any such opening.
bool HaCaixaFechado(int loja, const QDate &inicial, const QDate &final)
{
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({QStringLiteral("SELECT FIRST 1 CAI_DATA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN :INI AND :FIM "
                                        "AND CAI_SITUACAO = 'F'"),
                         parametrosPeriodo(loja, inicial, final)});
    return t && !t->vazia();
}

// Returns one row per sale with the number of each possible sale type; tipoDesconto later picks
// the right one. The flag must match the text to be printed, because only the summary reads
// TOTBRUTO.
Relatorios::Consulta VendasComDesconto(int loja, const QDate &inicial, const QDate &final, bool resumido)
{
    QString sql = QStringLiteral(
        "SELECT V.LOJ_CODIGO, V.VEN_CONTROLE, V.CAI_DATA, V.CAI_ABERTURA, V.PDV_CODIGO, V.VEN_TIPOVENDA, V.VEN_VLRTOTAL, "
        "V.VEN_VLRDESCTO, V.VEN_VLRBRUTO, F.FUN_NOME, VB.VBA_CONTROLE, VD.VDE_NUMPEDIDO, VM.VME_CONTROLE, VC.VCA_CONTROLE, "
        "VN.VMA_NUMERO, VN.VMA_SERIE, VN.VMA_SUBSERIE, NF.VNE_NUMERO");
    // The summary receives no item rows, so the database adds up the items that were not
    // cancelled. COALESCE gives 0 for a sale with no such item, where SUM alone would give null.
    if (resumido)
        sql += QStringLiteral(", (SELECT COALESCE(SUM(%1), 0) FROM VENDAITEM I "
                              "WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                              "AND I.VIT_CANCELADO = 'N') AS TOTBRUTO")
                   .arg(ValorItemSql::Liquido(QStringLiteral("I")));
    sql += QStringLiteral(" FROM VENDA V ") + QLatin1String(kJuntasVenda) +
           QStringLiteral("LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = CX.LOJ_CODIGO AND F.FUN_CODIGO = CX.CAI_OPERADOR "
                          "LEFT JOIN VENDABALCAO VB ON VB.LOJ_CODIGO = V.LOJ_CODIGO AND VB.CAI_DATA = V.CAI_DATA AND VB.VEN_CONTROLE = V.VEN_CONTROLE "
                          "LEFT JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
                          "LEFT JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
                          "LEFT JOIN VENDAMANUAL VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
                          "LEFT JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE "
                          "WHERE ") +
           QLatin1String(kCondicoesDesconto) + QStringLiteral(" ORDER BY V.CAI_DATA, V.VEN_TIPOVENDA, V.VEN_CONTROLE");
    return {sql, parametrosPeriodo(loja, inicial, final)};
}

// Merges the launches of a sale that share product, level and net unit price into one row with
// summed quantity and subtotal. The same product sold at two net prices stays on two rows.
Relatorios::Consulta ItensComDesconto(int loja, const QDate &inicial, const QDate &final)
{
    // Spreads the automatic discount over the quantity: a unit price of 10.00 with 3.00 off on 2
    // units gives 10.00 - 1.50 = 8.50. NULLIF turns a quantity of zero into null instead of a
    // division by zero, and the outer COALESCE then leaves the unit price as it is. The cast fixes
    // four decimals, which also decides which prices count as equal in the grouping.
    const QString liquido = QStringLiteral("CAST(I.VIT_VLRUNIT - COALESCE(COALESCE(I.VIT_VLRDESCTOAUTO, 0) / NULLIF(I.VIT_QTDE, 0), 0) AS NUMERIC(15,4))");
    // The price expression appears in both the SELECT and the GROUP BY, filled from the same
    // variable, because SQL wants the selected expression to match the grouped one.
    const QString sql =
        QStringLiteral("SELECT I.CAI_DATA, I.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL, P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_DESCRICAO, "
                       "%1 AS VIT_VLRUNIT, SUM(I.VIT_QTDE) AS QTDE, SUM(%2) AS VIT_SUBTOTAL "
                       "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE ")
            .arg(liquido, ValorItemSql::Liquido(QStringLiteral("I"))) +
        QLatin1String(kJuntasVenda) +
        QStringLiteral("LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                       "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
                       "WHERE ") +
        QLatin1String(kCondicoesDesconto) +
        QStringLiteral(" AND I.VIT_CANCELADO = 'N' GROUP BY I.LOJ_CODIGO, I.CAI_DATA, I.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL, "
                       "P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_DESCRICAO, %1 ORDER BY I.CAI_DATA, I.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL")
            .arg(liquido);
    return {sql, parametrosPeriodo(loja, inicial, final)};
}

// The base is what the customer would have paid without the discount. Products of 100.00, a
// surcharge of 10.00 and a discount of 11.00 give 11 / 110 = 10%. A base of zero returns 0 instead
// of dividing.
double ValoresDesconto::percentual() const
{
    const Currency base = produtos + acrescimo;
    return base.isZero() ? 0.0 : desconto.toDouble() / base.toDouble() * 100.0;
}

// The surcharge is not read from the sale but derived, so that products + surcharge - discount
// always equals the net value. Products of 100.00, a discount of 15.00 and a net of 95.00 give 15
// + 95 - 100 = 10.00 of surcharge. It turns out negative when the products exceed discount and net
// together.
ValoresDesconto Desconto(Currency produtos, Currency desconto, Currency liquido)
{
    return {produtos, desconto + liquido - produtos, desconto, liquido};
}

namespace {

// Six columns hold the largest usual value, "100.00", so the text around it keeps its place.
QString percentual(const ValoresDesconto &v)
{
    return D(Currency::fromDouble(v.percentual()).format(QStringLiteral("##0.00")), 6);
}

// The sale type part of a discount line: name and control, or the invoice's number.
QString tipoDesconto(const Relatorios::Tabela &t, int i, bool resumido)
{
    auto num = [&](const char *c) { return QString::number(t.inteiro(i, QString::fromLatin1(c))); };
    static const char *const controles[] = {"VBA_CONTROLE", "VDE_NUMPEDIDO", "VME_CONTROLE", "VCA_CONTROLE"};
    const int tipo = int(t.inteiro(i, QStringLiteral("VEN_TIPOVENDA")));
    // In the summary layout each branch fills 21 columns, so the amounts after it stay aligned: 15
    // + 6 here and for the NF-e, and 8 + 6 + 1 + 3 + 1 + 2 for the manual invoice. The array
    // starts at 0 and the types at 1, hence tipo - 1.
    if (tipo >= 1 && tipo <= 4)
        return resumido ? E(NomeTipoVenda(tipo), 15) + D(num(controles[tipo - 1]), 6)
                        : E(NomeTipoVenda(tipo), 17) + Br(1) + D(num(controles[tipo - 1]), 6) + Br(1);
    if (tipo == 5)
        return resumido ? E(QStringLiteral("NF.MAN"), 8) + D(num("VMA_NUMERO"), 6) + Br(1) + E(t.texto(i, QStringLiteral("VMA_SERIE")), 3) + Br(1) +
                              E(t.texto(i, QStringLiteral("VMA_SUBSERIE")), 2)
                        : E(QStringLiteral("NF.MANUAL"), 10) + Br(1) + D(num("VMA_NUMERO"), 6) + Br(1) + E(t.texto(i, QStringLiteral("VMA_SERIE")), 3) +
                              Br(1) + E(t.texto(i, QStringLiteral("VMA_SUBSERIE")), 2) + Br(1);
    // An NF-e sale shows its invoice number.
    return resumido ? E(QStringLiteral("NF-e"), 15) + D(num("VNE_NUMERO"), 6) : E(QStringLiteral("NF-e"), 10) + Br(1) + D(num("VNE_NUMERO"), 6) + Br(1);
}

// Closes both discount texts, on screen as well as on paper. The blank lines must precede
// guilhotina to count as part of this report.
void rodapeDesconto(Escrita &e, const tImpressora &imp)
{
    if (imp.TipoColuna == 1 || imp.TipoColuna == 2)
        for (int i = 0; i < imp.AjusteBobina; ++i)
            e.nova(QStringLiteral(" "));
    e.guilhotina(imp);
}

// Fills the exact width of its report. With a label of 9 columns the narrow form adds up to 80,
// and the wide labels bring 4 + 4 + 3 = 11 blanks more, which makes the 91 of the summary on
// screen. Changing a label or a column width breaks that sum.
QString linhaTotais(const QString &rotulo, const ValoresDesconto &v, const char *mascaraProdutos, bool rotulosLargos)
{
    return rotulo + D(M(v.produtos, mascaraProdutos), 10) + QStringLiteral(" ") + (rotulosLargos ? QStringLiteral("    Acre:") : QStringLiteral("Acre:")) +
           D(M(v.acrescimo, "##,##0.00"), 9) + QStringLiteral(" ") + (rotulosLargos ? QStringLiteral("    Descto:") : QStringLiteral("Descto:")) +
           D(M(v.desconto, "##,##0.00"), 9) + QStringLiteral(" (") + percentual(v) + QStringLiteral("%) ") +
           (rotulosLargos ? QStringLiteral("   Liquido:") : QStringLiteral("Liquido:")) + D(M(v.liquido, "###,##0.00"), 10);
}

} // namespace

// Prints each sale with its heading, its items and its totals, and a grand total at the end. The
// flag impressora only decides whether pages are broken; the text itself is the same.
void TextoDescontoDetalhado(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &vendas,
                            const Relatorios::Tabela &itens, bool impressora)
{
    Escrita e{F};
    const QString titulo = QStringLiteral("RELATORIO DE DESCONTO");
    Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
    ValoresDesconto geral;
    int item = 0;
    for (int i = 0; i < vendas.registros(); ++i) {
        const QDate dia = vendas.valor(i, QStringLiteral("CAI_DATA")).asDate();
        const qint64 controle = vendas.inteiro(i, QStringLiteral("VEN_CONTROLE"));
        e.nova(QString());
        e.nova(QStringLiteral("Data        PDV  Aber  Tipo Venda          Ctrl  Operador"));
        QString linha = E(DataCurta(dia), 12) + D(vendas.texto(i, QStringLiteral("PDV_CODIGO")), 3) + Br(2) +
                        D(vendas.texto(i, QStringLiteral("CAI_ABERTURA")), 4) + Br(2) + tipoDesconto(vendas, i, false) + Br(1);
        // The operator's name takes what is left of the 80 columns. For a counter sale the part
        // before it uses 12 + 3 + 2 + 4 + 2 + 25 + 1 = 49, which leaves 31. The max with 0 matters
        // because left() with a negative length returns the whole string.
        e.nova(linha + vendas.texto(i, QStringLiteral("FUN_NOME")).left(std::max(0, 80 - int(linha.size()))));
        e.regua(80);
        e.nova(QStringLiteral(" COD. PRODUTO                                         VLR.UNIT   QTDE   SUBTOTAL"));
        // The items come in the order of the sales' day and control.
        while (item < itens.registros() && std::pair(itens.valor(item, QStringLiteral("CAI_DATA")).asDate(), itens.inteiro(item, QStringLiteral("VEN_CONTROLE"))) <
                                               std::pair(dia, controle))
            ++item;
        Currency produtos;
        for (; item < itens.registros() && itens.valor(item, QStringLiteral("CAI_DATA")).asDate() == dia &&
               itens.inteiro(item, QStringLiteral("VEN_CONTROLE")) == controle;
             ++item) {
            const Currency subtotal = itens.dinheiro(item, QStringLiteral("VIT_SUBTOTAL"));
            produtos += subtotal;
            const QString descricao = DescricaoNivel(itens.texto(item, QStringLiteral("PRO_DESCRICAO")).trimmed(), itens.texto(item, QStringLiteral("PNI_DESCRICAO")));
            // The columns add up to 80: 5 + 1 + 47 + 1 + 8 + 1 + 6 + 1 + 10. Cutting the
            // description at 46 inside a field of 47 leaves at least one more blank before the
            // price.
            e.nova(D(itens.texto(item, QStringLiteral("PRO_CODIGO")), 5) + Br(1) + E(descricao.left(46), 47) + Br(1) +
                   D(M(itens.dinheiro(item, QStringLiteral("VIT_VLRUNIT")), "#,##0.00"), 8) + Br(1) +
                   D(itens.dinheiro(item, QStringLiteral("QTDE")).format(Untfuncoes::MascaraQTDE()), 6) + Br(1) + D(M(subtotal, "###,##0.00"), 10));
            // The page can turn in the middle of a sale; the page header is repeated but not the
            // sale's own heading.
            if (impressora && e.linha > 58) {
                e.quebrarPagina();
                Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
            }
        }
        const ValoresDesconto v = Desconto(produtos, vendas.dinheiro(i, QStringLiteral("VEN_VLRDESCTO")), vendas.dinheiro(i, QStringLiteral("VEN_VLRTOTAL")));
        // Amounts are summed and the percentage is worked out again from the sums. Discounts of
        // 10.00 on 100.00 and 10.00 on 300.00 give 20 / 400 = 5%, not the average of the two
        // rates.
        geral.produtos += v.produtos;
        geral.acrescimo += v.acrescimo;
        geral.desconto += v.desconto;
        geral.liquido += v.liquido;
        e.regua(80);
        e.nova(QStringLiteral("Tot.Prod:") + D(M(v.produtos, "###,##0.00"), 10) + QStringLiteral(" Acre:") + D(M(v.acrescimo, "##,##0.00"), 9) +
               QStringLiteral(" Descto:") + D(M(v.desconto, "##,##0.00"), 9) + QStringLiteral(" (") + percentual(v) + QStringLiteral("%) Liquido:") +
               D(M(v.liquido, "###,##0.00"), 10));
        e.regua(80);
    }
    // Without any product value, as in a period with no sales, the grand total is left out.
    if (geral.produtos > Currency(0)) {
        e.nova(QString());
        e.regua(80, QLatin1Char('='));
        e.nova(linhaTotais(QStringLiteral("T.G.Prod:"), geral, "##,##0.00", false));
        e.regua(80, QLatin1Char('='));
    }
    rodapeDesconto(e, imp);
}

// Prints one line per sale, 91 columns wide. It reads TOTBRUTO, so the table must come from
// VendasComDesconto with resumido true.
void TextoDescontoResumido(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &vendas,
                           bool impressora)
{
    Escrita e{F};
    const QString titulo = QStringLiteral("RELATORIO DE DESCONTO");
    // The width of the rules, not of the rows: on the printer they are drawn outside the
    // AComprimido mode, where the line has 80 columns.
    const int w = impressora ? 80 : 91;
    auto cabecalho = [&] {
        // The printed header leaves the printer in AComprimido, ready for the rows that follow.
        // Callers must have the printer in DComprimido when they call it for a later page.
        if (impressora) {
            Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
            e.mesma(imp.AComprimido);
            return;
        }
        e.nova(Untfuncoes::PadC(c.loja.trimmed(), 91));
        e.nova(Untfuncoes::PadC(titulo, 91));
        // The pieces fill the 91 columns: 8 + 10 + 20 + 8 + 8 + 28 + 6 + 3. The page number is
        // padded with zeros, so page 2 shows as 002.
        e.nova(QStringLiteral("Data..: ") + c.momento.date().toString(QStringLiteral("dd/MM/yyyy")) + Br(20) + QStringLiteral("Hora..: ") +
               c.momento.time().toString(QStringLiteral("hh:mm:ss")) + Br(28) + QStringLiteral("Pag.: ") +
               QStringLiteral("%1").arg(e.pagina, 3, 10, QLatin1Char('0')));
        e.regua(91);
    };
    cabecalho();
    // The mode changes at the end of the titles so that the rule below prints in DComprimido, and
    // the end of the rule switches back for the rows.
    e.nova(QStringLiteral("Data      PDV Ab Oper.   Tp.Venda        Ctrl. Tot.Prod.    Acre.   Descto   %      Liquido") +
           (impressora ? imp.DComprimido : QString()));
    e.nova(QString(w, QLatin1Char('-')) + (impressora ? imp.AComprimido : QString()));
    ValoresDesconto geral;
    for (int i = 0; i < vendas.registros(); ++i) {
        const ValoresDesconto v = Desconto(vendas.dinheiro(i, QStringLiteral("TOTBRUTO")), vendas.dinheiro(i, QStringLiteral("VEN_VLRDESCTO")),
                                           vendas.dinheiro(i, QStringLiteral("VEN_VLRTOTAL")));
        geral.produtos += v.produtos;
        geral.acrescimo += v.acrescimo;
        geral.desconto += v.desconto;
        geral.liquido += v.liquido;
        e.nova(DataCurta(vendas.valor(i, QStringLiteral("CAI_DATA")).asDate()) + D(vendas.texto(i, QStringLiteral("PDV_CODIGO")), 3) +
               D(vendas.texto(i, QStringLiteral("CAI_ABERTURA")), 3) + Br(1) + E(vendas.texto(i, QStringLiteral("FUN_NOME")), 7) + Br(1) +
               tipoDesconto(vendas, i, true) + D(M(v.produtos, "##,##0.00"), 10) + D(M(v.acrescimo, "##,##0.00"), 9) +
               D(M(v.desconto, "##0.00"), 9) + Br(1) + percentual(v) + Br(1) + D(M(v.liquido, "##,##0.00"), 9));
        // The rows leave the printer in AComprimido, so DComprimido must go out before the
        // 80-column header is written again.
        if (impressora && e.linha > 58) {
            e.quebrarPagina();
            e.mesma(imp.DComprimido);
            cabecalho();
        }
    }
    // The totals and their rules are 80 wide on paper and belong to the DComprimido mode, like the
    // page header.
    if (impressora)
        e.nova(imp.DComprimido);
    if (geral.produtos > Currency(0)) {
        e.regua(w, QLatin1Char('='));
        e.nova(linhaTotais(QStringLiteral("T.G.Prod:"), geral, "###,##0.00", !impressora));
        e.regua(w, QLatin1Char('='));
    }
    rodapeDesconto(e, imp);
}

// ---- Cancelled items -------------------------------------------------------------------------

namespace {

// What differs between sale types in the cancelled items report: the SQL that finds the sale's
// number and the headings printed above the rows. SecaoCancelados uses the SQL part and
// TextoCancelados the texts.
struct SecaoTipo
{
    const char *colunas; // the leading columns
    // Table name, one blank and the alias; juntaTipo takes the alias from after the blank, and
    // colunas must use the same one.
    const char *tabela;
    // Must equal the number of columns that colunas yields, because the ordering in
    // SecaoCancelados is by position and counts from it.
    int numeroColunas;
    const char *rotulo;
    // The %1 is replaced by the heading of the person's column.
    const char *titulos;
};

// The position is the sale type minus 1, so the order of the entries may not change. Each starts
// with CONTROLE, which the query sorts by as column 1.
const SecaoTipo kSecoes[] = {
    {"VB.VBA_CTRLALEAT AS CONTROLE, 0 AS CODIGO", "VENDABALCAO VB", 2, "Venda Balcao",
     "Data        Ctrl.  Cod. Produto                Qtde   Subt %1    Hora"},
    {"VD.VDE_NUMPEDIDO AS CONTROLE, 0 AS CODIGO", "VENDADELIVERY VD", 2, "Venda Delivery",
     "Data       Pedido  Cod. Produto                Qtde   Subt %1    Hora"},
    {"VM.VME_CONTROLE AS CONTROLE, VM.MES_CODIGO AS CODIGO", "VENDAMESA VM", 2, "Venda Mesa",
     "Data         Mesa  Cod. Produto                Qtde   Subt %1    Hora"},
    {"V.VEN_CONTROLE AS CONTROLE, CAST(VC.CAR_CODIGO AS BIGINT) AS CODIGO", "VENDACARTAO VC", 2, "Venda Cartao",
     "Data                Cartao  Cod. Produto       Qtde   Subt %1    Hora"},
    {"V.VEN_CONTROLE AS CONTROLE, VN.VMA_NUMERO, VN.VMA_SERIE, VN.VMA_SUBSERIE", "VENDAMANUAL VN", 4, "NF. Manual",
     "Data           Nota Fiscal  Cod. Produto       Qtde   Subt %1    Hora"},
    {"XN.VNE_CONTROLE AS CONTROLE, XN.VNE_NUMERO", "VENDANFE XN", 2, "NF-e",
     "Data           Nota Fiscal  Cod. Produto       Qtde   Subt %1    Hora"},
};

// An inner join, so only sales with a row in the type's table remain. "VENDAMESA VM" gives the
// alias "VM", used in all three conditions.
QString juntaTipo(const SecaoTipo &s)
{
    const QString alias = QString::fromLatin1(s.tabela).section(QLatin1Char(' '), 1);
    return QStringLiteral("JOIN %1 ON %2.LOJ_CODIGO = V.LOJ_CODIGO AND %2.CAI_DATA = V.CAI_DATA AND %2.VEN_CONTROLE = V.VEN_CONTROLE ")
        .arg(QLatin1String(s.tabela), alias);
}

// The heading inside a page carries a trailing blank that the page header does not, which can
// shift the centred text. Any moment other than A or D gets the system failure text.
QString textoMomento(QChar m, bool cabecalhoPagina)
{
    if (m == QLatin1Char('A'))
        return cabecalhoPagina ? QStringLiteral("Antes de Enviar para Producao") : QStringLiteral("Antes de Enviar para Producao ");
    if (m == QLatin1Char('D'))
        return cabecalhoPagina ? QStringLiteral("Depois de Enviar para Producao") : QStringLiteral("Depois de Enviar para Producao ");
    return QStringLiteral("Queda de Sistema");
}

} // namespace

// Builds the query for one sale type and one moment. The cancelled items of the sale come from
// VENDAITEM with their CANCVENDAITEM record; moment Q also appends the items of the CANCVENDAAUX
// attempts. Both halves must yield the same columns in the same order.
Relatorios::Consulta SecaoCancelados(int tipo, QChar momento, const FiltroCancelados &f)
{
    // The clamp keeps the index inside the array, while :TIPO is bound to the type as received.
    // TextoCancelados only passes 1 to 6.
    const SecaoTipo &s = kSecoes[std::clamp(tipo, 1, 6) - 1];
    Relatorios::Consulta c;
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final},
                    {QStringLiteral("TIPO"), tipo}};
    // The two halves of the union take the terminal and opening from different tables, so the
    // alias is a parameter while the placeholders are shared. The tests must stay equal to those
    // that add PDV and ABE at the end, or a placeholder and its value would no longer pair up.
    auto filtroCaixa = [&](const QString &alias) {
        QString w;
        if (f.pdv >= 0)
            w += QStringLiteral(" AND %1.PDV_CODIGO = :PDV").arg(alias);
        if (f.abertura >= 0)
            w += QStringLiteral(" AND %1.CAI_ABERTURA = :ABE").arg(alias);
        return w;
    };
    const auto itemColunas = [](const QString &a) {
        return QStringLiteral("P.PRO_DESCRICAO, N.PNI_DESCRICAO, %1.VIT_QTDE, %2 AS SUBTOTAL, ").arg(a, ValorItemSql::Liquido(a));
    };
    // One arg call replaces every %1, so the same joins serve the items of both halves.
    const QString produto = QStringLiteral("LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = %1.LOJ_CODIGO AND P.PRO_CODIGO = %1.PRO_CODIGO "
                                           "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = %1.LOJ_CODIGO AND N.PRO_CODIGO = %1.PRO_CODIGO "
                                           "AND N.PNI_NIVEL = %1.PNI_NIVEL ");
    // Each person column falls back on the other one, so a record with only an operator or only a
    // manager still names somebody. The constant 0 as CVA_TENTATIVA fills the place that the
    // second half uses for the attempt number.
    c.sql = QStringLiteral("SELECT %1, I.LOJ_CODIGO, I.VIT_NUMLANCTO, I.PRO_CODIGO, I.PNI_NIVEL, ").arg(QLatin1String(s.colunas)) +
            itemColunas(QStringLiteral("I")) +
            QStringLiteral("COALESCE(CC.CCI_USUOPERADOR, CC.CCI_USUGERENTE) AS CCI_USUOPERADOR, "
                           "CASE WHEN TRIM(COALESCE(CC.CCI_USUGERENTE, '')) = '' THEN CC.CCI_USUOPERADOR ELSE CC.CCI_USUGERENTE END "
                           "AS CCI_USUGERENTE, CAST(CC.CCI_HORA AS TIME) AS CCI_HORA, CC.CAI_DATA, CAST(0 AS INTEGER) AS CVA_TENTATIVA "
                           "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                           "AND V.VEN_CONTROLE = I.VEN_CONTROLE ") +
            juntaTipo(s) +
            QStringLiteral("JOIN CANCVENDAITEM CC ON CC.LOJ_CODIGO = I.LOJ_CODIGO AND CC.CAI_DATA = I.CAI_DATA "
                           "AND CC.VEN_CONTROLE = I.VEN_CONTROLE AND CC.VIT_NUMLANCTO = I.VIT_NUMLANCTO ") +
            produto.arg(QStringLiteral("I")) +
            QStringLiteral("WHERE V.LOJ_CODIGO = :LOJ") + filtroCaixa(QStringLiteral("V")) +
            QStringLiteral(" AND V.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_SITUACAO IN ('F', 'C') AND V.VEN_TIPOVENDA = :TIPO "
                           "AND I.VIT_CANCELADO = 'S' AND CC.CCI_MOMENTO = :MOMENTO");
    // UNION ALL keeps equal rows, so an item cancelled in several attempts is listed and summed
    // once for each. VENDA is joined here as well because the type's join, and some of the leading
    // columns, refer to V.
    if (momento == QLatin1Char('Q'))
        c.sql += QStringLiteral(" UNION ALL SELECT %1, X.LOJ_CODIGO, X.VIT_NUMLANCTO, X.PRO_CODIGO, X.PNI_NIVEL, ").arg(QLatin1String(s.colunas)) +
                 itemColunas(QStringLiteral("X")) +
                 QStringLiteral("A.CVA_USUOPERADOR, CAST('' AS VARCHAR(30)), A.CVA_HORA, A.CAI_DATA, A.CVA_TENTATIVA "
                                "FROM CANCVENDAITEMAUX X JOIN CANCVENDAAUX A ON A.LOJ_CODIGO = X.LOJ_CODIGO AND A.CAI_DATA = X.CAI_DATA "
                                "AND A.VEN_CONTROLE = X.VEN_CONTROLE AND A.CVA_TENTATIVA = X.CVA_TENTATIVA "
                                "JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA AND V.VEN_CONTROLE = A.VEN_CONTROLE "
                                "JOIN VENDAITEM I ON I.LOJ_CODIGO = A.LOJ_CODIGO AND I.CAI_DATA = A.CAI_DATA AND I.VEN_CONTROLE = A.VEN_CONTROLE "
                                "AND I.VIT_NUMLANCTO = X.VIT_NUMLANCTO ") +
                 juntaTipo(s) + produto.arg(QStringLiteral("X")) + QStringLiteral("WHERE A.LOJ_CODIGO = :LOJ") + filtroCaixa(QStringLiteral("A")) +
                 QStringLiteral(" AND A.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_TIPOVENDA = :TIPO");
    // A union is ordered by column positions. After the k leading columns, VIT_NUMLANCTO is k + 2,
    // CAI_DATA k + 12 and CVA_TENTATIVA k + 13. With k = 2 the clause reads "ORDER BY 14, 1, 15,
    // 4": date, control, attempt, item. A column added to the SELECT before these moves the
    // numbers.
    const int k = s.numeroColunas;
    c.sql += QStringLiteral(" ORDER BY %1, 1, %2, %3").arg(k + 12).arg(k + 13).arg(k + 2);
    c.parametros.push_back({QStringLiteral("MOMENTO"), QString(momento)});
    if (f.pdv >= 0)
        c.parametros.push_back({QStringLiteral("PDV"), f.pdv});
    if (f.abertura >= 0)
        c.parametros.push_back({QStringLiteral("ABE"), f.abertura});
    return c;
}

// Runs one query per moment and sale type, up to 3 x 6 = 18, and prints a section for each that
// has rows. It returns false at the first failed read, when earlier sections may already be in F;
// true does not mean that anything was found.
bool TextoCancelados(ArquivoImpressao &F, const Cabecalho &c, const FiltroCancelados &f)
{
    Escrita e{F};
    // Both headings have 8 letters, so the titles keep their alignment whichever is used.
    const QString pessoa = f.gerente ? QStringLiteral("Aut. por") : QStringLiteral("Operador");
    auto cabecalhoPagina = [&](const QString &secao) {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("Consulta de Cancelamento de Vendas"), e.pagina, F, e.linha, c.momento);
        e.nova(periodo(f.inicial, f.final));
        e.regua(80);
        e.nova(Untfuncoes::PadC(secao, 80));
        e.regua(80);
    };
    const QChar momentos[] = {QLatin1Char('A'), QLatin1Char('D'), QLatin1Char('Q')};
    for (int m = 0; m < 3; ++m) {
        // The filter counts from 1 and the array from 0: 1 is A, 2 is D, 3 is Q, and 0 takes all
        // three.
        if (f.momento != 0 && f.momento != m + 1)
            continue;
        for (int tipo = 1; tipo <= 6; ++tipo) {
            if (f.tipoVenda != 0 && f.tipoVenda != tipo)
                continue;
            const std::optional<Relatorios::Tabela> r = Relatorios::Ler(SecaoCancelados(tipo, momentos[m], f));
            if (!r)
                return false;
            if (r->vazia())
                continue;
            const Relatorios::Tabela &t = *r;
            const SecaoTipo &s = kSecoes[tipo - 1];
            const QString titulos = QString::fromLatin1(s.titulos).arg(pessoa);
            // A section starts on the current page if there is room, with only its centred title.
            // A line count of 0 means that nothing has been written on the page, and the full page
            // header is needed.
            if (e.linha > 62)
                e.quebrarPagina();
            const QString secaoPagina = QString::fromLatin1(s.rotulo) + QStringLiteral(" (") + textoMomento(momentos[m], true) + QStringLiteral(")");
            if (e.linha != 0) {
                e.nova(Untfuncoes::PadC(QString::fromLatin1(s.rotulo) + QStringLiteral(" (") + textoMomento(momentos[m], false) + QStringLiteral(")"), 80));
                e.regua(80);
            } else {
                cabecalhoPagina(secaoPagina);
            }
            e.nova(titulos);
            // The header repeated before a row spells the table sale's moment "A" with its accents.
            const QString secaoAntesDaLinha = tipo == 3 && momentos[m] == QLatin1Char('A')
                                                  ? QStringLiteral("Venda Mesa (Antes de Enviar para Produção)")
                                                  : secaoPagina;
            Currency total;
            for (int i = 0; i < t.registros(); ++i) {
                if (e.linha > 60) {
                    e.quebrarPagina();
                    cabecalhoPagina(secaoAntesDaLinha);
                    e.nova(titulos);
                }
                auto tx = [&](const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
                QString numero;
                // For tables and cards, the number shown is CODIGO, the table or card, not the
                // control that the rows are sorted by.
                switch (tipo) {
                case 1:
                case 2: numero = D(tx("CONTROLE"), 6) + Br(1); break;
                case 3: numero = D(tx("CODIGO"), 6) + Br(1); break;
                case 4: numero = D(tx("CODIGO"), 15) + Br(1); break;
                case 5: numero = D(tx("VMA_NUMERO"), 8) + Br(1) + E(tx("VMA_SERIE"), 3) + Br(1) + E(tx("VMA_SUBSERIE"), 2) + Br(1); break;
                default: numero = D(tx("VNE_NUMERO"), 6) + Br(1); break; // the NF-e's invoice number
                }
                const QString descricao = DescricaoNivel(tx("PRO_DESCRICAO"), tx("PNI_DESCRICAO"));
                const QString gerente = tx("CCI_USUGERENTE");
                // The authorising person is shown only when the filter asks for it and the row has
                // one; otherwise the operator is.
                const QString responsavel = f.gerente && !gerente.trimmed().isEmpty() ? gerente : tx("CCI_USUOPERADOR");
                const Currency subtotal = t.dinheiro(i, QStringLiteral("SUBTOTAL"));
                total += subtotal;
                // Types 4 and 5 have a number field of 16 columns instead of 7, and their
                // description gives up the same 9, from 20 to 11. The row is therefore 75 wide for
                // each type.
                e.nova(E(DataCurta(t.valor(i, QStringLiteral("CAI_DATA")).asDate()), 10) + Br(1) + numero + D(tx("PRO_CODIGO"), 5) + Br(1) +
                       E(descricao, tipo == 4 || tipo == 5 ? 11 : 20) + Br(1) +
                       D(t.dinheiro(i, QStringLiteral("VIT_QTDE")).format(Untfuncoes::MascaraQTDE()), 6) + Br(1) + D(M(subtotal, "##0.00"), 6) +
                       Br(1) + E(responsavel, 10) + Br(1) + E(t.valor(i, QStringLiteral("CCI_HORA")).asTime().toString(QStringLiteral("hh:mm")), 5));
                // A row that fills the page starts the next one at once, its header and titles
                // included, also when it was the section's last.
                if (e.linha > 60) {
                    e.quebrarPagina();
                    cabecalhoPagina(secaoPagina);
                    e.nova(titulos);
                }
            }
            e.regua(80);
            // The subtotal column ends at column 58 of the row, so the total is aligned to end
            // right under it.
            e.nova(D(QStringLiteral("TOTAL: ") + M(total, "###,##0.00"), 58));
            e.regua(80);
            e.nova(QStringLiteral(" "));
            ++e.linha;
        }
        // Each moment ends its page, so the sections of two moments do not share one.
        e.quebrarPagina();
    }
    return true;
}

// ---- Credit vouchers -------------------------------------------------------------------------

namespace {

// A code outside these three gives an empty text, which prints as a blank column.
QString nomeSituacaoVale(const QString &s)
{
    if (s == QLatin1String("A"))
        return QStringLiteral("Aberto");
    if (s == QLatin1String("C"))
        return QStringLiteral("Cancelado");
    if (s == QLatin1String("R"))
        return QStringLiteral("Recebido");
    return {};
}

} // namespace

// Lists the vouchers issued in the period; the dates tested are those of issue, not of receipt or
// cancellation. An empty optional means that the read failed.
std::optional<Relatorios::Tabela> ListarContraVales(int loja, int situacao, const QDate &inicial, const QDate &final,
                                                    Relatorios::Consulta *consulta)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT CVA_CODIGO, CVA_DATA, CVA_HORA, CVA_PDV, CVA_ABERTURA, CVA_USUARIO AS OPERADOR, CVA_VALOR, CVA_SITUACAO, "
                           "CVA_CODNOVO, CVA_RDATA, CVA_RHORA, CVA_RPDV, CVA_RABERTURA, CVA_RUSUARIO AS OPERADORCANCELA "
                           "FROM CONTRAVALE WHERE LOJ_CODIGO = :LOJ");
    c.parametros = parametrosPeriodo(loja, inicial, final);
    static const char *const situacoes[] = {"A", "C", "R"};
    // The number is an index into A, C, R, so 1 lists the cancelled ones. Any value outside 0 to
    // 2, such as -1, adds no condition.
    if (situacao >= 0 && situacao <= 2) {
        c.sql += QStringLiteral(" AND CVA_SITUACAO = :SIT");
        c.parametros.push_back({QStringLiteral("SIT"), QString::fromLatin1(situacoes[situacao])});
    }
    c.sql += QStringLiteral(" AND CVA_DATA BETWEEN :INI AND :FIM ORDER BY CVA_DATA, CVA_PDV, CVA_HORA");
    // Handed over before the read, so the caller has the query even if the read fails. It does not
    // contain SITUACAO, which is added to the table in memory.
    if (consulta)
        *consulta = c;
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
    if (t)
        t->acrescentar(QStringLiteral("SITUACAO"), [&](int i) { return SqlValue(nomeSituacaoVale(t->texto(i, QStringLiteral("CVA_SITUACAO")))); });
    return t;
}

// Each voucher counts in one total at most, and one with another situation in none, so the three
// need not add up to the sum of the listed values.
TotaisContraVale SomarContraVales(const Relatorios::Tabela &t)
{
    TotaisContraVale s;
    for (int i = 0; i < t.registros(); ++i) {
        const QString sit = t.texto(i, QStringLiteral("CVA_SITUACAO"));
        const Currency v = t.dinheiro(i, QStringLiteral("CVA_VALOR"));
        if (sit == QLatin1String("A"))
            s.aberto += v;
        else if (sit == QLatin1String("C"))
            s.cancelado += v;
        else if (sit == QLatin1String("R"))
            s.recebido += v;
    }
    return s;
}

// The rows are too wide for 80 columns, so they print in AComprimido while the page header and the
// totals use DComprimido.
void TextoContraVales(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const QDate &inicial, const QDate &final,
                      const Relatorios::Tabela &t)
{
    Escrita e{F};
    const QString titulo = QStringLiteral("Consulta de Movimentacao de Contra-Vale");
    e.mesma(imp.DComprimido);
    Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
    e.nova(imp.AComprimido + imp.AComprimido);
    e.nova(periodo(inicial, final));
    // The row is 135 wide, not 131: the value column is widened by 4 (below), so the rule spans the
    // widened row and the value's title has 4 more blanks before it to stay over its column.
    e.regua(135);
    e.nova(QStringLiteral("Numero  Emissao     H.E.       PDV   Aber. Operador             Valor  Situacao   Data R/C    H. R/C     "
                          "PDV R/C Aber. R/C  Oper. R/C"));
    for (int i = 0; i < t.registros(); ++i) {
        auto tx = [&](const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
        // An open voucher may have no time of receipt or cancellation. The null test leaves that
        // column blank, and C still fills its 8 positions, so the columns after it stay in place.
        auto hora = [&](const char *campo) {
            const SqlValue v = t.valor(i, QString::fromLatin1(campo));
            return v.isNull() ? QString() : v.asTime().toString(QStringLiteral("hh:mm:ss"));
        };
        // The value gets the width of its largest amount (10, not 6): a voucher of 1.000,00 is never
        // printed cut. The situation keeps its 8 letters ("Cancelado" prints as "Cancelad").
        e.nova(D(tx("CVA_CODIGO"), 6) + Br(2) + E(DataCurta(t.valor(i, QStringLiteral("CVA_DATA")).asDate()), 10) + Br(2) + C(hora("CVA_HORA"), 8) +
               Br(2) + D(tx("CVA_PDV"), 3) + Br(2) + D(tx("CVA_ABERTURA"), 6) + Br(2) + E(tx("OPERADOR"), 14) + Br(2) +
               D(M(t.dinheiro(i, QStringLiteral("CVA_VALOR")), "###,##0.00"), 10) + Br(2) + E(tx("SITUACAO"), 8) + Br(3) +
               E(DataCurta(t.valor(i, QStringLiteral("CVA_RDATA")).asDate()), 10) + Br(2) + C(hora("CVA_RHORA"), 8) + Br(2) + D(tx("CVA_RPDV"), 8) +
               Br(2) + D(tx("CVA_RABERTURA"), 8) + Br(2) + E(tx("OPERADORCANCELA"), 11));
        if (e.linha > 62)
            novaPagina80(e, imp, c, titulo);
    }
    // The totals come from the rows just printed, so they follow the same situation filter as the
    // listing.
    const TotaisContraVale s = SomarContraVales(t);
    // Sent on the current line, before the 80-column rule, which would otherwise print in the mode
    // of the rows.
    e.mesma(Br(2) + imp.DComprimido);
    e.regua(80);
    // The parts fill 80 columns: 23 + 10 + 3 + 11 + 10 + 3 + 10 + 10.
    e.nova(QStringLiteral("TOTALIZACAO: EM ABERTO:") + D(M(s.aberto, "###,##0.00"), 10) + Br(3) + QStringLiteral("CANCELADOS:") +
           D(M(s.cancelado, "###,##0.00"), 10) + Br(3) + QStringLiteral("RECEBIDOS:") + D(M(s.recebido, "###,##0.00"), 10));
    e.regua(80);
    // Here both the blank lines and guilhotina depend on the cut command being set; a printer
    // without one gets no extra feed.
    if (!Untfuncoes::Empty(imp.CMDGuilhotina)) {
        for (int i = 0; i < imp.AjusteBobina; ++i)
            e.nova(QString());
        e.guilhotina(imp);
    }
}

} // namespace Controle
