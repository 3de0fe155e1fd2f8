/*
 * Lists the sales of one sale mode over a period and works out the figures shown for a single
 * sale. Listagem joins the text from juncao, valorItens, blocoValores and situacoes into one
 * query, with the bound values gathered in the same SqlParams. Listar runs it unordered, sorts the
 * rows with Ordenar and appends the computed columns; Somar, TotalAPagar and Troco then read that
 * table by column name. Itens, Pagamentos, VendaCredito and LinhaJuncao query the details of one
 * sale, found by store, cash date and a control number.
 */
#include "reports/VendasModo.h"

#include "sale/model/ValorItemSql.h"

#include <algorithm>

namespace VendasModo {

namespace {

// A null becomes zero and the type is fixed, so a sale without a matching detail row still sums.
// Both arguments are replaced in one pass, so expr may be a whole subquery.
QString n2(const QString &expr, const QString &nome)
{
    return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(15,2)) AS %2").arg(expr, nome);
}

QString zero(const QString &nome)
{
    return QStringLiteral("CAST(0 AS NUMERIC(15,2)) AS %1").arg(nome);
}

// The three columns together link a row to its sale. V must be the VENDA row of the enclosing
// query, so this text works only inside a statement that names it so. The single arg call fills
// all three %1 marks.
const QString kMesmaVenda = QStringLiteral("%1.LOJ_CODIGO = V.LOJ_CODIGO AND %1.CAI_DATA = V.CAI_DATA AND %1.VEN_CONTROLE = V.VEN_CONTROLE");

QString mesma(const char *alias)
{
    return kMesmaVenda.arg(QLatin1String(alias));
}

// The value of the kept items, or of those cancelled at the moment.
QString valorItens(bool cancelada)
{
    QString s = QStringLiteral("(SELECT CAST(SUM(%1) AS NUMERIC(12,2)) FROM VENDAITEM VI ").arg(ValorItemSql::Liquido(QStringLiteral("VI")));
    // A cancelled item counts only when its cancellation was recorded at the chosen moment, so a
    // sale with cancellations at two moments shows just the part being listed. :MOMENTO appears
    // here and again in Listagem's EXISTS, and is bound once by name.
    if (cancelada)
        s += QStringLiteral("JOIN CANCVENDAITEM CV ON CV.LOJ_CODIGO = VI.LOJ_CODIGO AND CV.CAI_DATA = VI.CAI_DATA "
                            "AND CV.VEN_CONTROLE = VI.VEN_CONTROLE AND CV.VIT_NUMLANCTO = VI.VIT_NUMLANCTO AND CV.CCI_MOMENTO = :MOMENTO ");
    s += QStringLiteral("WHERE ") + mesma("VI") + (cancelada ? QStringLiteral(" AND VI.VIT_CANCELADO = 'S')") : QStringLiteral(" AND VI.VIT_CANCELADO = 'N')"));
    return n2(s, QStringLiteral("VEN_VLRBRUTO"));
}

// The values are read in full, or zeroed (the items alone tell what was cancelled).
bool valoresZerados(Modo m, const Filtro &f)
{
    if (!f.cancelada)
        return false;
    // Cancelled delivery and card sales are zeroed whatever the moment; counter, table and manual
    // sales only at moment 'A'. A table sale listed for 'D' therefore keeps its full values.
    if (m == Modo::Delivery || m == Modo::Cartao)
        return true;
    return f.momento == QLatin1Char('A');
}

QString situacoes(Modo m, const Filtro &f)
{
    if (!f.cancelada) {
        if (m == Modo::Delivery)
            return QStringLiteral("V.VEN_SITUACAO IN ('F', 'A', 'E')");
        if (m == Modo::Cartao)
            return QStringLiteral("V.VEN_SITUACAO = 'F'");
        return QStringLiteral("V.VEN_SITUACAO IN ('F', 'A')");
    }
    // Only counter and manual sales narrow to status 'C' at moment 'D'. A table, delivery or card
    // listing of cancellations also takes 'F', since a sale in that status may hold cancelled
    // items; the EXISTS in Listagem picks those out.
    if ((m == Modo::Balcao || m == Modo::Manual) && f.momento == QLatin1Char('D'))
        return QStringLiteral("V.VEN_SITUACAO = 'C'");
    return QStringLiteral("V.VEN_SITUACAO IN ('F', 'C')");
}

// A card's own value, plus those of the cards joined into it when it is a main card.
QString valorCartao(const QString &campo)
{
    // A main card at 10.00 with joined cards of 5.00 and 3.00 gives 18.00, while each joined
    // card's row still gives its own value. The inner COALESCE is needed because a main card with
    // nothing joined has a null sum, which would turn the whole addition null.
    return n2(QStringLiteral("COALESCE(VC.%1, 0) + CASE WHEN VC.VCA_CARPRINCIPAL = 'S' THEN COALESCE((SELECT SUM(J.%1) "
                             "FROM VENDACARTAO J WHERE J.LOJ_CODIGO = VC.LOJ_CODIGO AND J.CAI_DATA = VC.CAI_DATA "
                             "AND J.VCA_CONTROLE_PRINCIPAL = VC.VCA_CONTROLE AND J.VCA_CARPRINCIPAL = 'N'), 0) ELSE 0 END")
                  .arg(campo),
              campo);
}

// The two lists go together: campos names the columns for the zeroed form and cheios selects the
// same names with their values. A column added to one must be added to the other, or it goes
// missing in one of the listings and reads there as zero.
struct Extras
{
    QStringList campos, cheios; // names, and their full-form expressions
};

Extras extras(Modo m)
{
    switch (m) {
    case Modo::Delivery:
        return {{QStringLiteral("VDE_VLRTXENTR")}, {n2(QStringLiteral("VD.VDE_VLRTXENTR"), QStringLiteral("VDE_VLRTXENTR"))}};
    case Modo::Mesa:
        return {{QStringLiteral("VME_VLRTXSERV"), QStringLiteral("VME_TOTCOUVERT"), QStringLiteral("VME_TOTESTACIONA")},
                {n2(QStringLiteral("VM.VME_VLRTXSERV"), QStringLiteral("VME_VLRTXSERV")),
                 n2(QStringLiteral("VM.VME_TOTCOUVERT"), QStringLiteral("VME_TOTCOUVERT")),
                 n2(QStringLiteral("VM.VME_TOTESTACIONA"), QStringLiteral("VME_TOTESTACIONA"))}};
    case Modo::Cartao:
        // The first three are merged over the joined cards by valorCartao; the other three are
        // read from the card's own row alone.
        return {{QStringLiteral("VCA_VLRTXSERV"), QStringLiteral("VCA_CONSUMACAOREAL"), QStringLiteral("VCA_VLRPORTARIA"),
                 QStringLiteral("VCA_TOTCOUVERT"), QStringLiteral("VCA_TOTESTACIONA"), QStringLiteral("VCA_TOTMESA")},
                {valorCartao(QStringLiteral("VCA_VLRTXSERV")), valorCartao(QStringLiteral("VCA_CONSUMACAOREAL")),
                 valorCartao(QStringLiteral("VCA_VLRPORTARIA")), n2(QStringLiteral("VC.VCA_TOTCOUVERT"), QStringLiteral("VCA_TOTCOUVERT")),
                 n2(QStringLiteral("VC.VCA_TOTESTACIONA"), QStringLiteral("VCA_TOTESTACIONA")),
                 n2(QStringLiteral("VC.VCA_TOTMESA"), QStringLiteral("VCA_TOTMESA"))}};
    case Modo::Manual:
        return {{QStringLiteral("VMA_ACRESCIMO")}, {n2(QStringLiteral("VM.VMA_ACRESCIMO"), QStringLiteral("VMA_ACRESCIMO"))}};
    case Modo::Balcao:
        break;
    }
    return {};
}

const char *const kValores[] = {"VEN_VLRTOTAL", "VEN_TROCO", "VEN_VLRCVALE", "VEN_GORJETA", "VEN_VLRPAGO", "VEN_VLRDOACAO",
                                "VEN_VLRTRANSFCTACL"};

// Both forms return the same column names, so readers of the table need not know which one ran. In
// delivery the order differs (CLI_FONE comes before CVA_CODIGO in one and after it in the other),
// so these columns have to be looked up by name.
QString blocoValores(Modo m, const Filtro &f)
{
    QStringList s;
    const Extras ex = extras(m);
    if (valoresZerados(m, f)) {
        s << zero(QStringLiteral("VEN_VLRDESCTO"));
        for (const char *c : kValores)
            s << zero(QString::fromLatin1(c));
        for (const QString &c : ex.campos)
            s << zero(c);
        s << QStringLiteral("V.VEN_SITUACAO AS CANCELADO") << QStringLiteral("0 AS CLI_CODIGO") << QStringLiteral("' ' AS CLI_NOME")
          << QStringLiteral("0 AS CVA_CODIGO");
        if (m == Modo::Delivery)
            s << QStringLiteral("' ' AS CLI_FONE") << QStringLiteral("0 AS CC_CLI_CODIGO") << QStringLiteral("' ' AS CC_CLI_NOME");
        return s.join(QStringLiteral(", "));
    }
    // Delivery reads the sale's own discount; the others add the items' discounts to it.
    s << n2(m == Modo::Delivery ? QStringLiteral("V.VEN_VLRDESCTO")
                                : QStringLiteral("COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0)"),
            QStringLiteral("VEN_VLRDESCTO"));
    for (const char *c : kValores)
        s << n2(QStringLiteral("V.") + QString::fromLatin1(c), QString::fromLatin1(c));
    s << ex.cheios;
    s << QStringLiteral("V.VEN_SITUACAO AS CANCELADO");
    // The number beside "Contra Vale" is that of the voucher the sale gave as change: the voucher
    // row keeps the sale that issued it. The vouchers the sale took in payment are another thing
    // (RELVENDAFINALCVALE) and never shown here.
    const QString cva = QStringLiteral("(SELECT MAX(CE.CVA_CODIGO) FROM CONTRAVALE CE WHERE ") + mesma("CE") +
                        QStringLiteral(") AS CVA_CODIGO");
    if (m == Modo::Delivery) {
        // A delivery has two clients: CD is the one on the order, CC the one the sale's
        // VENDACLIENTE row points to. The other modes return only CC here, under the plain CLI_
        // names.
        s << QStringLiteral("CD.CLI_CODIGO, CD.CLI_NOME, CD.CLI_FONE") << cva
          << QStringLiteral("CC.CLI_CODIGO AS CC_CLI_CODIGO, CC.CLI_NOME AS CC_CLI_NOME");
    } else {
        s << QStringLiteral("CC.CLI_CODIGO, CC.CLI_NOME") << cva;
    }
    return s.join(QStringLiteral(", "));
}

// The parts of the query that depend on the mode. colunas has no leading or trailing comma and
// each condition in filtros starts with AND, because Listagem pastes them between fixed pieces of
// text.
struct Juncao
{
    QString colunas, tabelas, filtros, ordem;
    QStringList colunasOrdem; // the columns of `ordem` as the result names them
};

// Besides returning the text, it appends to p the value of each filter it writes, so the caller
// must run the query with that same p.
Juncao juncao(Modo m, const Filtro &f, SqlParams &p)
{
    Juncao j;
    auto filtro = [&](bool usar, const QString &campo, const QString &nome, const SqlValue &v) {
        // An unused filter leaves no trace in either the text or the parameters, which keeps the
        // two matched.
        if (!usar)
            return;
        j.filtros += QStringLiteral(" AND %1 = :%2").arg(campo, nome);
        p.emplace_back(nome, v);
    };
    switch (m) {
    case Modo::Balcao:
        j.colunas = QStringLiteral("VB.VBA_CTRLALEAT, VB.VBA_CONTROLE");
        j.tabelas = QStringLiteral("JOIN VENDABALCAO VB ON ") + kMesmaVenda.arg(QStringLiteral("VB"));
        filtro(f.controle > 0, QStringLiteral("VB.VBA_CTRLALEAT"), QStringLiteral("CONTROLE"), f.controle);
        // ordem and colunasOrdem name the same keys in the same order, one for the database and
        // one for Ordenar. Every key also has to be selected, since Ordenar skips a column it
        // cannot find.
        j.ordem = QStringLiteral("V.CAI_DATA, V.VEN_SITUACAO, VB.VBA_CONTROLE");
        j.colunasOrdem = {QStringLiteral("CAI_DATA"), QStringLiteral("VEN_SITUACAO"), QStringLiteral("VBA_CONTROLE")};
        break;
    case Modo::Delivery:
        j.colunas = QStringLiteral("VD.VDE_NUMPEDIDO, COALESCE(VD.VDE_DTABERTURA, V.CAI_DATA) AS VDE_DTABERTURA, "
                                   "COALESCE(A.APP_NOME, '') AS APP_NOME, "
                                   "CASE WHEN VD.VDE_TIPOENTREGA = '1' THEN 'Take Out' ELSE 'Delivery' END AS VDE_TIPOENTREGA");
        // A delivery without an application code counts as application 4 here, in the name shown
        // as well as in the filter below. Both are left joins, so an order without a registered
        // application or client is still listed.
        j.tabelas = QStringLiteral("JOIN VENDADELIVERY VD ON ") + kMesmaVenda.arg(QStringLiteral("VD")) +
                    QStringLiteral(" LEFT JOIN CADAPLICACAO A ON A.LOJ_CODIGO = VD.LOJ_CODIGO AND A.APP_CODIGO = COALESCE(VD.APP_CODIGO, 4)"
                                   " LEFT JOIN CADCLIENTE CD ON CD.LOJ_CODIGO = VD.LOJ_CODIGO AND CD.CLI_CODIGO = VD.CLI_CODIGO");
        // Zero is a usable code for this filter, unlike the ones that need a value above zero.
        // Choosing 4 also finds the rows with a null code; another code is compared directly, and
        // a null never equals it.
        if (f.aplicacao >= 0) {
            j.filtros += f.aplicacao == 4 ? QStringLiteral(" AND COALESCE(VD.APP_CODIGO, 4) = :APP") : QStringLiteral(" AND VD.APP_CODIGO = :APP");
            p.emplace_back(QStringLiteral("APP"), f.aplicacao);
        }
        filtro(f.tipoEntrega > 0, QStringLiteral("VD.VDE_TIPOENTREGA"), QStringLiteral("TIPOENTREGA"), QString::number(f.tipoEntrega));
        filtro(f.controle > 0, QStringLiteral("VD.VDE_NUMPEDIDO"), QStringLiteral("CONTROLE"), f.controle);
        j.ordem = QStringLiteral("V.CAI_DATA, V.VEN_SITUACAO, VD.VDE_NUMPEDIDO");
        j.colunasOrdem = {QStringLiteral("CAI_DATA"), QStringLiteral("VEN_SITUACAO"), QStringLiteral("VDE_NUMPEDIDO")};
        break;
    case Modo::Mesa:
        j.colunas = QStringLiteral("VM.VME_CONTROLE, VM.MES_CODIGO, VM.VME_QTDECLI, VM.VME_QTDVEIC, "
                                   "COALESCE(VM.VME_DTABERTURA, V.CAI_DATA) AS VME_DTABERTURA, "
                                   "CASE WHEN EXISTS (SELECT 1 FROM VENDAITEMTRANSFMESA T WHERE ") +
                    mesma("T") + QStringLiteral(") THEN 'Sim' ELSE 'Não' END AS TRANSFERENCIA");
        j.tabelas = QStringLiteral("JOIN VENDAMESA VM ON ") + kMesmaVenda.arg(QStringLiteral("VM"));
        filtro(f.mesa > 0, QStringLiteral("VM.MES_CODIGO"), QStringLiteral("MESA"), f.mesa);
        filtro(f.controle > 0, QStringLiteral("VM.VME_CONTROLE"), QStringLiteral("CONTROLE"), f.controle);
        j.ordem = QStringLiteral("V.CAI_DATA, V.VEN_SITUACAO, V.CAI_ABERTURA");
        j.colunasOrdem = {QStringLiteral("CAI_DATA"), QStringLiteral("VEN_SITUACAO"), QStringLiteral("CAI_ABERTURA")};
        break;
    case Modo::Cartao:
        // The card's own client is renamed with the _VENDA ending because blocoValores already
        // returns CLI_CODIGO and CLI_NOME for the account client.
        j.colunas = QStringLiteral("VC.VCA_CONTROLE, VC.VCA_CARPRINCIPAL, VC.VCA_CONTROLE_PRINCIPAL, VC.CAR_CODIGO, "
                                   "VC.CLI_CODIGO AS CLI_CODIGO_VENDA, CV2.CLI_NOME AS CLI_NOME_VENDA, "
                                   "CASE WHEN EXISTS (SELECT 1 FROM VENDAITEMJUNCAO J2 WHERE ") +
                    mesma("J2") + QStringLiteral(") THEN 'Sim' ELSE 'Não' END AS TRANSFERENCIA");
        j.tabelas = QStringLiteral("JOIN VENDACARTAO VC ON ") + kMesmaVenda.arg(QStringLiteral("VC")) +
                    QStringLiteral(" LEFT JOIN CADCLIENTE CV2 ON CV2.LOJ_CODIGO = VC.LOJ_CODIGO AND CV2.CLI_CODIGO = VC.CLI_CODIGO");
        filtro(f.controle > 0, QStringLiteral("VC.VCA_CONTROLE"), QStringLiteral("CONTROLE"), f.controle);
        filtro(f.cartao > 0, QStringLiteral("VC.CAR_CODIGO"), QStringLiteral("CARTAO"), f.cartao);
        filtro(f.cliente > 0, QStringLiteral("VC.CLI_CODIGO"), QStringLiteral("CLIENTE"), f.cliente);
        j.ordem = QStringLiteral("V.CAI_DATA, V.VEN_SITUACAO, VC.VCA_CONTROLE");
        j.colunasOrdem = {QStringLiteral("CAI_DATA"), QStringLiteral("VEN_SITUACAO"), QStringLiteral("VCA_CONTROLE")};
        break;
    case Modo::Manual:
        j.colunas = QStringLiteral("VM.VMA_NUMERO, VM.VMA_SERIE, VM.VMA_SUBSERIE, VM.VMA_TIPOVENDA");
        j.tabelas = QStringLiteral("JOIN VENDAMANUAL VM ON ") + kMesmaVenda.arg(QStringLiteral("VM"));
        filtro(f.numero > 0, QStringLiteral("VM.VMA_NUMERO"), QStringLiteral("NUMERO"), f.numero);
        filtro(!f.serie.trimmed().isEmpty(), QStringLiteral("VM.VMA_SERIE"), QStringLiteral("SERIE"), f.serie.trimmed());
        filtro(!f.subserie.trimmed().isEmpty(), QStringLiteral("VM.VMA_SUBSERIE"), QStringLiteral("SUBSERIE"), f.subserie.trimmed());
        filtro(f.tipoVendaManual > 0, QStringLiteral("VM.VMA_TIPOVENDA"), QStringLiteral("TIPOMANUAL"), f.tipoVendaManual);
        j.ordem = QStringLiteral("V.CAI_DATA, V.VEN_SITUACAO, VM.VMA_NUMERO, VM.VMA_SERIE, VM.VMA_SUBSERIE");
        j.colunasOrdem = {QStringLiteral("CAI_DATA"), QStringLiteral("VEN_SITUACAO"), QStringLiteral("VMA_NUMERO"), QStringLiteral("VMA_SERIE"),
                          QStringLiteral("VMA_SUBSERIE")};
        break;
    }
    return j;
}

} // namespace

Relatorios::Consulta Listagem(Modo m, const Filtro &f, Ordem ordem)
{
    SqlParams p{{QStringLiteral("LOJA"), f.loja}, {QStringLiteral("DATAINICIAL"), f.inicial}, {QStringLiteral("DATAFINAL"), f.final}};
    if (f.cancelada)
        p.emplace_back(QStringLiteral("MOMENTO"), QString(f.momento));
    const Juncao j = juncao(m, f, p);
    // The sale's time is that of its item with the lowest entry number; it is null for a sale
    // without items.
    QString hora = QStringLiteral("(SELECT FIRST 1 VH.VIT_HORA FROM VENDAITEM VH WHERE ") + mesma("VH") +
                   QStringLiteral(" ORDER BY VH.VIT_NUMLANCTO)");
    // A pre-order's items are stamped at midnight: the order shows the time it was booked for.
    if (m == Modo::Delivery)
        hora = QStringLiteral("CASE WHEN %1 = CAST('00:00:00' AS TIME) AND TRIM(COALESCE(VD.VDE_PREPEDIDOHORA, '')) <> '' "
                              "THEN CAST(VD.VDE_PREPEDIDOHORA AS TIME) ELSE %1 END")
                   .arg(hora);
    // The arg call belongs to the last literal only, so the text pasted in before it is not
    // searched for marks. The mode's numeric value is what VEN_TIPOVENDA is compared with, so
    // renumbering Modo would list other sales.
    QString sql = QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_SITUACAO, ") + hora +
                  QStringLiteral(" AS HORA, ") + j.colunas +
                  QStringLiteral(", V.PDV_CODIGO, V.CAI_ABERTURA, ") + valorItens(f.cancelada) +
                  QStringLiteral(", V.VEN_NUMSERIE, V.VEN_COO, ") + blocoValores(m, f) + QStringLiteral(" FROM VENDA V ") + j.tabelas +
                  QStringLiteral(" LEFT JOIN VENDACLIENTE VCL ON VCL.LOJ_CODIGO = V.LOJ_CODIGO AND VCL.VCL_CONTROLE = V.VCL_CONTROLE"
                                 " LEFT JOIN CADCLIENTE CC ON CC.LOJ_CODIGO = VCL.LOJ_CODIGO AND CC.CLI_CODIGO = VCL.CLI_CODIGO"
                                 " WHERE V.LOJ_CODIGO = :LOJA AND V.VEN_TIPOVENDA = %1 AND V.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL")
                      .arg(int(m));
    if (f.cancelada)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM CANCVENDAITEM CX WHERE ") + mesma("CX") +
               QStringLiteral(" AND CX.CCI_MOMENTO = :MOMENTO)");
    if (f.pdv > 0) {
        sql += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        p.emplace_back(QStringLiteral("PDV"), f.pdv);
    }
    if (f.abertura > 0) {
        sql += QStringLiteral(" AND V.CAI_ABERTURA = :ABERTURA");
        p.emplace_back(QStringLiteral("ABERTURA"), f.abertura);
    }
    sql += j.filtros + QStringLiteral(" AND ") + situacoes(m, f);
    // Under the other order the rows arrive as the database finds them, and the caller has to sort
    // them with Ordenar.
    if (ordem == Ordem::Banco)
        sql += QStringLiteral(" ORDER BY ") + j.ordem;
    return {sql, p};
}

QStringList ColunasOrdem(Modo m)
{
    // The sort keys depend on the mode alone, so an empty filter is enough and the parameters it
    // might collect are thrown away.
    SqlParams p;
    return juncao(m, Filtro(), p).colunasOrdem;
}

namespace {

// Two values of one column in the order the database's ORDER BY gives them: nulls first, texts
// without their trailing blanks (the database pads the shorter with blanks to compare).
int comparar(const SqlValue &a, const SqlValue &b)
{
    // The subtraction gives 0 for two nulls, -1 when only a is null and 1 when only b is.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // The type held by a chooses the comparison. A text against a non-text counts as equal,
    // leaving the next key to decide.
    if (const auto *x = std::get_if<QString>(&a.storage())) {
        const auto *y = std::get_if<QString>(&b.storage());
        if (!y)
            return 0;
        QStringView u(*x), v(*y);
        while (u.endsWith(QLatin1Char(' ')))
            u.chop(1);
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        return u.compare(v);
    }
    if (const auto *x = std::get_if<QDate>(&a.storage()))
        return *x < b.asDate() ? -1 : (b.asDate() < *x ? 1 : 0);
    const qint64 x = a.asInteger(), y = b.asInteger();
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

void Ordenar(Modo m, Relatorios::Tabela &t)
{
    // Positions are looked up once, before the sort, rather than by name in every comparison.
    std::vector<int> colunas;
    for (const QString &c : ColunasOrdem(m))
        colunas.push_back(t.indice(c));
    std::stable_sort(t.linhas.begin(), t.linhas.end(), [&](const std::vector<SqlValue> &a, const std::vector<SqlValue> &b) {
        for (const int c : colunas) {
            if (c < 0)
                continue;
            // The first key that differs decides. Two sales of the same date with status 'C' and
            // 'F' are settled by the status, and the control number is not looked at.
            if (const int r = comparar(a[size_t(c)], b[size_t(c)]))
                return r < 0;
        }
        return false;
    });
}

std::optional<Relatorios::Tabela> Listar(Modo m, const Filtro &f)
{
    // The engine's sort would carry every column of every sale of the period, its subqueries'
    // values included (some 8% of a year's counter listing); the rows come in the sales' key order
    // and are put in the listing's order here.
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(Listagem(m, f, Ordem::Programa));
    if (!t)
        return t;
    Relatorios::Tabela &r = *t;
    Ordenar(m, r);
    r.acrescentar(QStringLiteral("CLIENTE"), [&](int i) {
        const SqlValue c = r.valor(i, QStringLiteral("CLI_CODIGO"));
        return SqlValue(!c.isNull() && c.asInteger() > 0 ? QString::number(c.asInteger()) + QStringLiteral(" - ") +
                                                               r.texto(i, QStringLiteral("CLI_NOME"))
                                                         : QString());
    });
    if (m == Modo::Mesa)
        r.acrescentar(QStringLiteral("SUBTOTAL"), [&](int i) {
            // The table subtotal already has the discount taken off: 100.00 of items, charges of
            // 10.00, 5.00 and 3.00 and a discount of 8.00 give 110.00.
            return SqlValue(r.dinheiro(i, QStringLiteral("VEN_VLRBRUTO")) + r.dinheiro(i, QStringLiteral("VME_VLRTXSERV")) +
                            r.dinheiro(i, QStringLiteral("VME_TOTCOUVERT")) + r.dinheiro(i, QStringLiteral("VME_TOTESTACIONA")) -
                            r.dinheiro(i, QStringLiteral("VEN_VLRDESCTO")));
        });
    if (m == Modo::Cartao) {
        // A joined card's charges are counted on its main card.
        r.acrescentar(QStringLiteral("SUBTOTAL"), [&](int i) {
            if (r.texto(i, QStringLiteral("VCA_CARPRINCIPAL")) != QLatin1String("S"))
                return SqlValue(Currency());
            // Unlike the table subtotal, this one does not take the discount off: TotalAPagar for
            // a card is this sum less VEN_VLRDESCTO.
            Currency s = r.dinheiro(i, QStringLiteral("VEN_VLRBRUTO"));
            for (const char *c : {"VCA_CONSUMACAOREAL", "VCA_VLRPORTARIA", "VCA_TOTMESA", "VCA_VLRTXSERV", "VCA_TOTCOUVERT", "VCA_TOTESTACIONA"})
                s += r.dinheiro(i, QString::fromLatin1(c));
            return SqlValue(s);
        });
        r.acrescentar(QStringLiteral("CLIENTE_VENDA"), [&](int i) {
            const qint64 c = r.inteiro(i, QStringLiteral("CLI_CODIGO_VENDA"));
            return SqlValue(c > 0 ? QString::number(c) + QStringLiteral(" - ") + r.texto(i, QStringLiteral("CLI_NOME_VENDA")) : QString());
        });
    }
    if (m == Modo::Manual)
        r.acrescentar(QStringLiteral("TIPOVENDA"), [&](int i) {
            static const char *const nomes[] = {"Balcão", "Delivery", "Mesa", "Cartão"};
            // The type is 1-based and the array 0-based: 2 gives "Delivery". A value outside 1 to
            // 4 gives an empty text instead of reading past the array.
            const qint64 t = r.inteiro(i, QStringLiteral("VMA_TIPOVENDA"));
            return SqlValue(t >= 1 && t <= 4 ? QString::fromUtf8(nomes[t - 1]) : QString());
        });
    if (m == Modo::Delivery)
        r.acrescentar(QStringLiteral("CC_CLIENTE"), [&](int i) {
            const qint64 c = r.inteiro(i, QStringLiteral("CC_CLI_CODIGO"));
            return SqlValue(c > 0 ? QString::number(c) + QStringLiteral(" - ") + r.texto(i, QStringLiteral("CC_CLI_NOME")) : QString());
        });
    return t;
}

Totais Somar(Modo m, const Relatorios::Tabela &t)
{
    Totais s;
    // For cards t must come from Listar, which adds SUBTOTAL; on a table without that column the
    // sum would be zero. The card figure therefore includes the charges, while the other modes sum
    // the items alone.
    s.produto = t.soma(m == Modo::Cartao ? QStringLiteral("SUBTOTAL") : QStringLiteral("VEN_VLRBRUTO"));
    s.desconto = t.soma(QStringLiteral("VEN_VLRDESCTO"));
    s.liquido = t.soma(QStringLiteral("VEN_VLRTOTAL"));
    switch (m) {
    case Modo::Delivery:
        s.extra1 = t.soma(QStringLiteral("VDE_VLRTXENTR"));
        break;
    case Modo::Mesa:
        s.extra1 = t.soma(QStringLiteral("VME_VLRTXSERV"));
        s.extra2 = t.soma(QStringLiteral("VME_TOTCOUVERT"));
        s.extra3 = t.soma(QStringLiteral("VME_TOTESTACIONA"));
        // Only tables fill bruto, and their net total is worked out here instead of being summed
        // from VEN_VLRTOTAL: 100.00 of items plus 18.00 of charges less 8.00 gives 110.00. The
        // charges must be summed before these two lines.
        s.bruto = s.produto + s.extra1 + s.extra2 + s.extra3;
        s.liquido = s.bruto - s.desconto;
        break;
    case Modo::Manual:
        s.extra1 = t.soma(QStringLiteral("VMA_ACRESCIMO"));
        break;
    default:
        break;
    }
    return s;
}

Relatorios::Consulta Itens(Modo m, int loja, const QDate &data, int controle, bool cancelada, QChar momento)
{
    SqlParams p{{QStringLiteral("LOJA"), loja}, {QStringLiteral("DATA"), data}, {QStringLiteral("CONTROLE"), controle}};
    QString colunas, tabelas;
    // Left join, so an item with no transfer row is still returned, with a null origin.
    if (m == Modo::Mesa) {
        colunas = QStringLiteral(", VF.MES_CODIGOORIGEM");
        tabelas = QStringLiteral(" LEFT JOIN VENDAITEMTRANSFMESA VF ON VF.LOJ_CODIGO = VI.LOJ_CODIGO AND VF.CAI_DATA = VI.CAI_DATA "
                                 "AND VF.VEN_CONTROLE = VI.VEN_CONTROLE AND VF.VIT_NUMLANCTO = VI.VIT_NUMLANCTO");
    } else if (m == Modo::Cartao) {
        // Despite its name, CAR_CODIGOORIGEM carries the control number (VCA_CONTROLE) of the card
        // the item came from. J leads from the item to the original sale, and C from that sale to
        // its card.
        colunas = QStringLiteral(", VI.VIT_HORA, C.VCA_CONTROLE AS CAR_CODIGOORIGEM");
        tabelas = QStringLiteral(" LEFT JOIN VENDAITEMJUNCAO J ON J.LOJ_CODIGO = VI.LOJ_CODIGO AND J.CAI_DATA = VI.CAI_DATA "
                                 "AND J.VEN_CONTROLE = VI.VEN_CONTROLE AND J.VIT_NUMLANCTO = VI.VIT_NUMLANCTO"
                                 " LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = J.LOJ_CODIGO AND C.CAI_DATA = J.CAI_DATA "
                                 "AND C.VEN_CONTROLE = J.VEN_CONTROLEORIGEM");
    }
    QString sql = QStringLiteral("SELECT VI.LOJ_CODIGO, VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.PNI_NIVEL, VI.VIT_QTDE, VI.VIT_VLRUNIT, "
                                 "VI.VIT_SUBTOTAL, P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_DESCRICAO%1 FROM VENDAITEM VI "
                                 "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                                 "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = VI.LOJ_CODIGO AND N.PRO_CODIGO = VI.PRO_CODIGO "
                                 "AND N.PNI_NIVEL = VI.PNI_NIVEL%2")
                      .arg(colunas, tabelas);
    // An inner join here limits the items to those cancelled at the given moment. VC stands for
    // the cancellation row in this query, not for the card as in juncao. MOMENTO is bound only in
    // this branch, since only here does the text mention it.
    if (cancelada) {
        sql += QStringLiteral(" JOIN CANCVENDAITEM VC ON VC.LOJ_CODIGO = VI.LOJ_CODIGO AND VC.CAI_DATA = VI.CAI_DATA "
                              "AND VC.VEN_CONTROLE = VI.VEN_CONTROLE AND VC.VIT_NUMLANCTO = VI.VIT_NUMLANCTO AND VC.CCI_MOMENTO = :MOMENTO");
        p.emplace_back(QStringLiteral("MOMENTO"), QString(momento));
    }
    sql += QStringLiteral(" WHERE VI.LOJ_CODIGO = :LOJA AND VI.CAI_DATA = :DATA AND VI.VEN_CONTROLE = :CONTROLE AND VI.VIT_CANCELADO = '%1' "
                          "ORDER BY VI.VIT_NUMLANCTO")
               .arg(cancelada ? QLatin1Char('S') : QLatin1Char('N'));
    return {sql, p};
}

std::optional<Relatorios::Tabela> ListarItens(Modo m, int loja, const QDate &data, int controle, bool cancelada, QChar momento)
{
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(Itens(m, loja, data, controle, cancelada, momento));
    if (!t)
        return t;
    Relatorios::Tabela &r = *t;
    r.acrescentar(QStringLiteral("DESCRICAO"), [&](int i) {
        const QString nivel = r.texto(i, QStringLiteral("PNI_DESCRICAO")).trimmed();
        const QString produto = r.texto(i, QStringLiteral("PRO_DESCRICAO"));
        return SqlValue(r.inteiro(i, QStringLiteral("PNI_NIVEL")) > 0 && !nivel.isEmpty() ? produto + QStringLiteral(" / ") + nivel : produto);
    });
    // The line total the sale stored; only a line stored without one shows quantity x price.
    // The exact quantity is used for every mode, delivery and table included: a weighed item
    // (0,350 kg) taken as a whole number would show 0,00 or a whole kilo's price, a wrong line value.
    r.acrescentar(QStringLiteral("SUBTOTAL"), [&](int i) {
        const Currency s = r.dinheiro(i, QStringLiteral("VIT_SUBTOTAL"));
        // A stored total of zero or less falls through to the calculation: 0.350 at 39.90 is
        // 13.965, which rounds up to 13.97.
        if (s > Currency())
            return SqlValue(s);
        return SqlValue(Currency::productRounded({r.dinheiro(i, QStringLiteral("VIT_QTDE")), r.dinheiro(i, QStringLiteral("VIT_VLRUNIT"))}, 1,
                                                 2, Currency::Rounding::HalfUp));
    });
    return t;
}

// Both halves of the UNION give five columns, and the result takes its names from the first, so an
// account payment is also read as VFI_NUMFINA and VFI_VALOR. ORDER BY 2 sorts by position because
// the names differ between the halves. Nullopt means the database refused the query.
std::optional<Relatorios::Tabela> Pagamentos(int loja, const QDate &data, int controle)
{
    // The sale's own methods, then those of the customer-account payments its methods became
    // (a sale charged to an account keeps its methods there, not in VENDAFINAL).
    return Relatorios::Ler({QStringLiteral("SELECT VF.LOJ_CODIGO, VF.VFI_NUMFINA, VF.FIN_CODIGO, F.FIN_NOME, VF.VFI_VALOR FROM VENDAFINAL VF "
                                           "LEFT JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                                           "WHERE VF.LOJ_CODIGO = :LOJA AND VF.CAI_DATA = :DATA AND VF.VEN_CONTROLE = :CONTROLE "
                                           "UNION SELECT VPF.LOJ_CODIGO, VPF.VCF_NUMFINA, VPF.FIN_CODIGO, F.FIN_NOME, VPF.VCF_VALOR "
                                           "FROM VENDACLIENTEPAGTOFINAL VPF JOIN RELVENDAVENDACLIENTEPAGTO R ON R.LOJ_CODIGO = VPF.LOJ_CODIGO "
                                           "AND R.VCL_CONTROLE = VPF.VCL_CONTROLE AND R.VCP_NUMPAGTO = VPF.VCP_NUMPAGTO "
                                           "LEFT JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = VPF.LOJ_CODIGO AND F.FIN_CODIGO = VPF.FIN_CODIGO "
                                           "WHERE R.LOJ_CODIGO = :LOJA AND R.CAI_DATA = :DATA AND R.VEN_CONTROLE = :CONTROLE "
                                           "ORDER BY 2"),
                            {{QStringLiteral("LOJA"), loja}, {QStringLiteral("DATA"), data}, {QStringLiteral("CONTROLE"), controle}}});
}

// SUM over no rows is null and the COALESCE makes it zero, so the query gives one row even for a
// sale without credit. A refused query also returns zero, and the caller cannot tell the two
// apart.
Currency VendaCredito(int loja, int controle, const QDate &data)
{
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({QStringLiteral("SELECT COALESCE(SUM(VCR_VALOR), 0) AS CREDITO FROM VENDACREDITO WHERE LOJ_CODIGO = :LOJA "
                                        "AND CAI_DATA = :DATA AND VEN_CONTROLE = :CONTROLE"),
                         {{QStringLiteral("LOJA"), loja}, {QStringLiteral("DATA"), data}, {QStringLiteral("CONTROLE"), controle}}});
    return t ? t->dinheiro(0, QStringLiteral("CREDITO")) : Currency();
}

QString LinhaJuncao(int loja, const QDate &data, const QString &principal, int controlePrincipal)
{
    // Only a joined card, marked 'N', has a main card to name; any other mark saves the query and
    // gives an empty line.
    if (principal != QLatin1String("N"))
        return {};
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({QStringLiteral("SELECT FIRST 1 CAR_CODIGO, VCA_CONTROLE FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJA "
                                        "AND CAI_DATA = :DATA AND VCA_CONTROLE = :CONTROLE"),
                         {{QStringLiteral("LOJA"), loja}, {QStringLiteral("DATA"), data}, {QStringLiteral("CONTROLE"), controlePrincipal}}});
    if (!t || t->vazia())
        return {};
    return QStringLiteral("Cartão juntado com o Cartão: %1 Controle: %2 Data Caixa: %3")
        .arg(t->texto(0, QStringLiteral("CAR_CODIGO")), t->texto(0, QStringLiteral("VCA_CONTROLE")),
             data.toString(QStringLiteral("dd/MM/yyyy")));
}

Currency TotalAPagar(Modo m, const Relatorios::Tabela &t, int i)
{
    auto v = [&](const char *c) { return t.dinheiro(i, QString::fromLatin1(c)); };
    switch (m) {
    case Modo::Delivery:
        // 50.00 of items less 5.00 of discount plus a 6.00 delivery charge gives 51.00.
        return v("VEN_VLRBRUTO") - v("VEN_VLRDESCTO") + v("VDE_VLRTXENTR");
    case Modo::Mesa:
        return v("VEN_VLRBRUTO") - v("VEN_VLRDESCTO") + v("VME_VLRTXSERV") + v("VME_TOTCOUVERT") + v("VME_TOTESTACIONA");
    case Modo::Cartao:
        // A joined card owes nothing itself, as its charges are counted on the main card.
        if (t.texto(i, QStringLiteral("VCA_CARPRINCIPAL")) != QLatin1String("S"))
            return {};
        return v("VEN_VLRBRUTO") + v("VCA_CONSUMACAOREAL") - v("VEN_VLRDESCTO") + v("VCA_TOTMESA") + v("VCA_VLRPORTARIA") +
               v("VCA_VLRTXSERV") + v("VCA_TOTCOUVERT") + v("VCA_TOTESTACIONA");
    default:
        return v("VEN_VLRBRUTO") - v("VEN_VLRDESCTO");
    }
}

LinhaTroco Troco(Modo m, const Relatorios::Tabela &t, int i)
{
    // One line is returned, chosen in a fixed order: voucher, then tip, then change. A sale with a
    // 5.00 voucher and a 2.00 tip shows only the voucher.
    const Currency vale = t.dinheiro(i, QStringLiteral("VEN_VLRCVALE"));
    // The flag is set for a table in any case, and in the other modes only when a voucher number
    // was found.
    if (vale > Currency())
        return {QStringLiteral("Contra Vale"), vale, m == Modo::Mesa || t.inteiro(i, QStringLiteral("CVA_CODIGO")) > 0};
    const Currency gorjeta = t.dinheiro(i, QStringLiteral("VEN_GORJETA"));
    if (m != Modo::Delivery && gorjeta > Currency())
        return {QStringLiteral("Gorjeta"), gorjeta, false};
    // The last choice is returned even when the change is zero, so the caller gets a line for
    // every sale.
    return {QStringLiteral("        Troco"), t.dinheiro(i, QStringLiteral("VEN_TROCO")), false};
}

} // namespace VendasModo
