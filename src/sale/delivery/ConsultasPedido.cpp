/*
 * Builds two read-only views of the delivery orders: a list with the minutes each order spent in
 * production and on the road, and the full detail of one order. For the list, ValidarDatas turns
 * the typed dates into the filter, LerStatus runs the query with the filters that are set, and
 * CalcularAtrasos completes each row. LerDetalhe reads the order first, and its sale number and
 * situation then drive the queries for items, notes, payments and gross value. Store and cash date
 * come from MDIdentity.
 */
#include "sale/delivery/ConsultasPedido.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/PedidosDelivery.h"

#include <QDateTime>

namespace ConsultasPedido {

namespace {

// A null column becomes an invalid QTime instead of midnight, so a step that has no time stays
// distinguishable from one at 00:00.
QTime hora(const SqlValue &v)
{
    return v.isNull() ? QTime() : v.asDateTime().time();
}

// Text that does not fit the format, or a day that does not exist such as 31/02, gives an invalid
// date, which ValidarDatas tests.
QDate lerData(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Needs the situation, the four times and the two allowed times already in `l`. The situation
// decides which stretches are measured and whether they still run against `agora`; a situation
// other than A, E or F leaves everything at zero.
void CalcularAtrasos(LinhaStatus &l, const QDate &caixa, const QDateTime &agora)
{
    using PedidosDelivery::Minutos;
    l.Producao = l.Entrega = 0;
    // Still in production: the time counts from the opening up to now, and there is no delivery
    // time yet.
    if (l.VEN_SITUACAO == QLatin1String("A")) {
        l.Producao = Minutos(agora, PedidosDelivery::NoDia(caixa, l.VDE_HRABERTURA));
    } else if (l.VEN_SITUACAO == QLatin1String("E")) {
        // Once dispatched, production is fixed between two stored times, counted from the sending
        // to production and not from the opening; only the delivery still grows with `agora`.
        l.Producao = Minutos(PedidosDelivery::NoDia(caixa, l.VDE_HREXPEDICAO), PedidosDelivery::NoDia(caixa, l.VDE_HRENVPRODUCAO));
        l.Entrega = Minutos(agora, PedidosDelivery::NoDia(caixa, l.VDE_HREXPEDICAO));
    } else if (l.VEN_SITUACAO == QLatin1String("F")) {
        // For a finished order neither figure uses `agora`, so a later refresh with the same cash
        // date shows the same minutes.
        l.Producao = Minutos(PedidosDelivery::NoDia(caixa, l.VDE_HREXPEDICAO), PedidosDelivery::NoDia(caixa, l.VDE_HRENVPRODUCAO));
        l.Entrega = Minutos(PedidosDelivery::InstanteFechamento(caixa, l.VDE_HRFECHATO, l.VDE_HREXPEDICAO), PedidosDelivery::NoDia(caixa, l.VDE_HREXPEDICAO));
    }
    // Only the excess over the allowed time is a delay, never a negative number: 50 minutes with
    // 30 allowed give 20, while 30 or 25 give 0.
    l.Atraso_Producao = l.TEMPOPRODUCAO < l.Producao ? l.Producao - l.TEMPOPRODUCAO : 0;
    l.Atraso_Entrega = l.TEMPOENTREGA < l.Entrega ? l.Entrega - l.TEMPOENTREGA : 0;
}

QString TextoMinutos(int minutos)
{
    return Untfuncoes::AcertaTexto(QString::number(minutos), QLatin1Char('D'), 4) + QStringLiteral(" min");
}

// The filter's dates are overwritten as they are parsed, even when a refusal follows, so `f` may
// be used only when the answer is empty. The same day at both ends is accepted.
QString ValidarDatas(const QString &inicio, const QString &fim, FiltroStatus &f)
{
    f.inicio = lerData(inicio);
    if (!f.inicio.isValid())
        return QStringLiteral("Data inicial inválida.");
    f.fim = lerData(fim);
    if (!f.fim.isValid())
        return QStringLiteral("Data final inválida.");
    if (f.fim < f.inicio)
        return QStringLiteral("Data final deve ser maior ou igual a data inicial.");
    return {};
}

// On false the list is empty, since it is cleared before the query and filled only after it.
bool LerStatus(const FiltroStatus &f, std::vector<LinhaStatus> &linhas)
{
    linhas.clear();
    // Courier and times are left joins, so an order without them stays in the list. The order
    // holds the time codes as text, hence the cast of the numeric code before comparing. Cancelled
    // sales are left out here, whatever the filter asks.
    QString sql = QStringLiteral(
        "SELECT VEN.CAI_DATA, VEN.VEN_CONTROLE, VD.VDE_NUMPEDIDO, VEN.VEN_VLRTOTAL, VEN.PDV_CODIGO, VEN.CAI_ABERTURA, F.FUN_CODIGO, "
        "VD.VDE_HRABERTURA, VD.VDE_HREXPEDICAO, VD.VDE_HRFECHATO, VD.VDE_HRENVPRODUCAO, TP.TVD_TEMPO AS TEMPOPRODUCAO, "
        "TE.TVD_TEMPO AS TEMPOENTREGA, VEN.VEN_SITUACAO FROM VENDADELIVERY VD "
        "JOIN VENDA VEN ON VEN.LOJ_CODIGO = VD.LOJ_CODIGO AND VEN.CAI_DATA = VD.CAI_DATA AND VEN.VEN_CONTROLE = VD.VEN_CONTROLE "
        "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = VD.LOJ_CODIGO AND F.FUN_CODIGO = VD.ENT_CODIGO "
        "LEFT JOIN CADTEMPODELIVERY TP ON TP.LOJ_CODIGO = VD.LOJ_CODIGO AND CAST(TP.TVD_CODIGO AS VARCHAR(60)) = VD.TVD_CODPRODUCAO "
        "LEFT JOIN CADTEMPODELIVERY TE ON TE.LOJ_CODIGO = VD.LOJ_CODIGO AND CAST(TE.TVD_CODIGO AS VARCHAR(60)) = VD.TVD_CODENTREGA "
        "WHERE VEN.LOJ_CODIGO = :LOJ AND VEN.CAI_DATA BETWEEN :INI AND :FIM AND VEN.VEN_TIPOVENDA = 2 AND VEN.VEN_SITUACAO <> 'C'");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"INI", f.inicio}, {"FIM", f.fim}};
    // Indexed by f.situacao: 1 is F, 2 is A and 3 is E. Entry 0 is a null pointer standing for no
    // filter, and the range test below keeps it from being read.
    static const char *const situacoes[] = {nullptr, "F", "A", "E"};
    if (f.situacao > 0 && f.situacao < 4) {
        sql += QStringLiteral(" AND VEN.VEN_SITUACAO = :SIT");
        p.push_back({"SIT", QString::fromLatin1(situacoes[f.situacao])});
    }
    if (f.abertura > 0) {
        sql += QStringLiteral(" AND VEN.CAI_ABERTURA = :ABE");
        p.push_back({"ABE", f.abertura});
    }
    // The condition falls on the left-joined employee, so orders without a matching courier drop
    // out once this filter is set.
    if (f.entregador > 0) {
        sql += QStringLiteral(" AND F.FUN_CODIGO = :ENT");
        p.push_back({"ENT", f.entregador});
    }
    // Within a day the situations sort as letters: A, then E, then F.
    sql += QStringLiteral(" ORDER BY VEN.CAI_DATA, VEN.VEN_SITUACAO, VD.VDE_NUMPEDIDO");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    // Taken once, so all rows are measured against the same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    const auto inteiro = [&ds](const char *c) { return int(ds->FieldByName(QString::fromLatin1(c)).asInteger()); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaStatus l;
        l.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.VEN_CONTROLE = inteiro("VEN_CONTROLE");
        l.VDE_NUMPEDIDO = inteiro("VDE_NUMPEDIDO");
        l.PDV_CODIGO = inteiro("PDV_CODIGO");
        l.CAI_ABERTURA = inteiro("CAI_ABERTURA");
        l.FUN_CODIGO = inteiro("FUN_CODIGO");
        l.VEN_VLRTOTAL = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        l.VDE_HRABERTURA = hora(ds->FieldByName(QStringLiteral("VDE_HRABERTURA")));
        l.VDE_HREXPEDICAO = hora(ds->FieldByName(QStringLiteral("VDE_HREXPEDICAO")));
        l.VDE_HRFECHATO = hora(ds->FieldByName(QStringLiteral("VDE_HRFECHATO")));
        l.VDE_HRENVPRODUCAO = hora(ds->FieldByName(QStringLiteral("VDE_HRENVPRODUCAO")));
        l.TEMPOPRODUCAO = inteiro("TEMPOPRODUCAO");
        l.TEMPOENTREGA = inteiro("TEMPOENTREGA");
        l.VEN_SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
        // Must come after all the fields above are filled, because the calculation reads them from
        // the row.
        CalcularAtrasos(l, MDIdentity->dCAI_DATA, agora);
        linhas.push_back(std::move(l));
    }
    return true;
}

// A failed query and an employee who is inactive or not a courier both give false with an empty
// name; the caller cannot tell them apart.
bool EntregadorAtivo(int codigo, QString &nome)
{
    nome.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_ATIVO = 'S' AND "
                                             "FUN_ENTREGADOR = 'S' AND FUN_CODIGO = :COD"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"COD", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    nome = ds->FieldByName(QStringLiteral("FUN_NOME")).asString();
    return true;
}

// There are three outcomes: false when one of the queries failed, true with `encontrado` false
// when no order matches, and true with both set. After a false `d` may be partly filled and
// `encontrado` already true, so the return value has to be tested first.
bool LerDetalhe(const QDate &CAI_DATA, int VDE_NUMPEDIDO, const QString &Situacao, int TipoEntr, Detalhe &d, bool &encontrado)
{
    d = Detalhe{};
    encontrado = false;
    const int loja = MDIdentity->iLojaPadrao;
    // The situation is part of the search, so an order that changed situation since the caller
    // read it is not found. The customer is an inner join, so the order needs its customer row to
    // appear, while courier and city may be missing.
    QString sql = QStringLiteral(
        "SELECT VD.VDE_NUMPEDIDO, VD.VEN_CONTROLE, VEN.PDV_CODIGO, VEN.CAI_ABERTURA, VD.CLI_CODIGO, VD.VDE_HRABERTURA, VD.VDE_HREXPEDICAO, "
        "VD.VDE_HRFECHATO, VEN.VEN_SITUACAO, VD.ENT_CODIGO, F.FUN_NOME, VD.VDE_OBSGERAL, VD.VDE_PREPEDIDO, VD.CRP_CODIGO, VD.VDE_VLRTXENTR, VEN.VEN_VLRBRUTO, "
        "VEN.VEN_VLRDESCTO, VEN.VEN_VLRPAGO, VEN.VEN_TROCO, VEN.VEN_GORJETA, VEN.VEN_VLRCVALE, VEN.VEN_VLRTRANSFCTACL, "
        // The voucher the order gave as change (its row keeps the issuing sale), not those it took in payment.
        "(SELECT MAX(CE.CVA_CODIGO) FROM CONTRAVALE CE WHERE CE.LOJ_CODIGO = VEN.LOJ_CODIGO AND CE.CAI_DATA = VEN.CAI_DATA AND "
        "CE.VEN_CONTROLE = VEN.VEN_CONTROLE) AS CVA_CODIGO, "
        "CLI.CLI_NOME, CLI.CLI_FONE, CLI.CLI_ENDERECO, CLI.CLI_ENDNUM, CLI.CLI_COMPL, CLI.CLI_BAIRRO, CLI.CLI_CEP, CLI.CLI_REFERENCIA, "
        "CLI.CLI_OBSERVACAO, CID.CID_NOME, CID.CID_UF FROM VENDADELIVERY VD "
        "JOIN VENDA VEN ON VEN.LOJ_CODIGO = VD.LOJ_CODIGO AND VEN.CAI_DATA = VD.CAI_DATA AND VEN.VEN_CONTROLE = VD.VEN_CONTROLE "
        "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = VD.LOJ_CODIGO AND F.FUN_CODIGO = VD.ENT_CODIGO "
        "JOIN CADCLIENTE CLI ON CLI.LOJ_CODIGO = VD.LOJ_CODIGO AND CLI.CLI_CODIGO = VD.CLI_CODIGO "
        "LEFT JOIN CADCIDADE CID ON CID.CID_CODIGO = CLI.CID_CODIGO "
        "WHERE VEN.LOJ_CODIGO = :LOJ AND VEN.CAI_DATA = :DATA AND VEN.VEN_TIPOVENDA = 2 AND VD.VDE_NUMPEDIDO = :NUM "
        "AND VEN.VEN_SITUACAO = :SIT");
    SqlParams p{{"LOJ", loja}, {"DATA", CAI_DATA}, {"NUM", VDE_NUMPEDIDO}, {"SIT", Situacao}};
    // An order with no delivery type counts as type 2: asking for 2 brings those too, asking for 1
    // does not. Zero leaves the type open.
    if (TipoEntr > 0) {
        sql += QStringLiteral(" AND COALESCE(VD.VDE_TIPOENTREGA, '2') = :TIPO");
        p.push_back({"TIPO", QString::number(TipoEntr)});
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    // No matching order is a valid answer, not a failure; `encontrado` was set to false at the
    // start.
    if (ds->IsEmpty())
        return true;
    encontrado = true;
    // These helpers capture `ds` by reference and read its current row, so they serve only the
    // order's own data set; the items, notes and payments are read directly from theirs.
    const auto texto = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString().trimmed(); };
    const auto valor = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asCurrency(); };
    const auto inteiro = [&ds](const char *c) { return int(ds->FieldByName(QString::fromLatin1(c)).asInteger()); };
    d.VDE_NUMPEDIDO = inteiro("VDE_NUMPEDIDO");
    d.VEN_CONTROLE = inteiro("VEN_CONTROLE");
    d.PDV_CODIGO = inteiro("PDV_CODIGO");
    d.CAI_ABERTURA = inteiro("CAI_ABERTURA");
    d.CLI_CODIGO = inteiro("CLI_CODIGO");
    d.ENT_CODIGO = inteiro("ENT_CODIGO");
    d.VEN_SITUACAO = texto("VEN_SITUACAO");
    d.FUN_NOME = texto("FUN_NOME");
    d.VDE_OBSGERAL = texto("VDE_OBSGERAL");
    d.VDE_PREPEDIDO = texto("VDE_PREPEDIDO").toLongLong(); // blank or not a number: 0
    d.CRP_CODIGO = inteiro("CRP_CODIGO");
    d.VDE_HRABERTURA = hora(ds->FieldByName(QStringLiteral("VDE_HRABERTURA")));
    d.VDE_HREXPEDICAO = hora(ds->FieldByName(QStringLiteral("VDE_HREXPEDICAO")));
    d.VDE_HRFECHATO = hora(ds->FieldByName(QStringLiteral("VDE_HRFECHATO")));
    d.VDE_VLRTXENTR = valor("VDE_VLRTXENTR");
    d.VEN_VLRBRUTO = valor("VEN_VLRBRUTO");
    d.VEN_VLRDESCTO = valor("VEN_VLRDESCTO");
    d.VEN_VLRPAGO = valor("VEN_VLRPAGO");
    d.VEN_TROCO = valor("VEN_TROCO");
    d.VEN_GORJETA = valor("VEN_GORJETA");
    d.VEN_VLRCVALE = valor("VEN_VLRCVALE");
    d.VEN_VLRTRANSFCTACL = valor("VEN_VLRTRANSFCTACL");
    d.CVA_CODIGO = inteiro("CVA_CODIGO"); // none: 0
    d.CLI_NOME = texto("CLI_NOME");
    d.CLI_FONE = texto("CLI_FONE");
    d.CLI_ENDERECO = texto("CLI_ENDERECO");
    // The number goes into the same text as the street, "Rua A" and "12" giving "Rua A, 12";
    // without a number no comma is left behind.
    if (!texto("CLI_ENDNUM").isEmpty())
        d.CLI_ENDERECO += QStringLiteral(", ") + texto("CLI_ENDNUM");
    d.CLI_COMPL = texto("CLI_COMPL");
    d.CLI_BAIRRO = texto("CLI_BAIRRO");
    d.CLI_CEP = texto("CLI_CEP");
    d.CID_NOME = texto("CID_NOME");
    d.CID_UF = texto("CID_UF");
    d.CLI_REFERENCIA = texto("CLI_REFERENCIA");
    d.CLI_OBS = texto("CLI_OBSERVACAO");

    // The key of the sale, shared by all the queries below. It needs d.VEN_CONTROLE, so it can be
    // built only after the order was read.
    const SqlParams venda{{"LOJ", loja}, {"DATA", CAI_DATA}, {"VEN", d.VEN_CONTROLE}};
    // A cancelled order shows its items cancelled with it (those with a cancelling row); any other
    // order its items still in it.
    const bool cancelado = d.VEN_SITUACAO == QLatin1String("C");
    const QString itensDaVenda = cancelado ? QStringLiteral(" AND VI.VIT_CANCELADO = 'S' AND EXISTS (SELECT 1 FROM CANCVENDAITEM C WHERE "
                                                            "C.LOJ_CODIGO = VI.LOJ_CODIGO AND C.CAI_DATA = VI.CAI_DATA AND C.VEN_CONTROLE = "
                                                            "VI.VEN_CONTROLE AND C.VIT_NUMLANCTO = VI.VIT_NUMLANCTO)")
                                           : QStringLiteral(" AND VI.VIT_CANCELADO = 'N'");
    // Product and level are left joins, so an item still appears, with blank texts, when its
    // product row is gone.
    DataSetPtr it;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VI.VIT_NUMLANCTO, VI.PRO_CODIGO, P.PRO_CODBARRA, P.PRO_DESCRICAO, N.PNI_DESCRICAO, "
                                             "P.PRO_UNIDADE, VI.VIT_VLRUNIT, VI.VIT_QTDE, VI.VIT_SUBTOTAL, VI.VIT_OBSERVACAO FROM VENDAITEM VI "
                                             "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                                             "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = VI.LOJ_CODIGO AND N.PRO_CODIGO = VI.PRO_CODIGO "
                                             "AND N.PNI_NIVEL = VI.PNI_NIVEL WHERE VI.LOJ_CODIGO = :LOJ AND VI.CAI_DATA = :DATA AND "
                                             "VI.VEN_CONTROLE = :VEN")
                                  + itensDaVenda + QStringLiteral(" ORDER BY VI.VIT_NUMLANCTO"),
                              it, TMDDatabase::ibtAuxiliar, venda)
        != TMDDatabase::rsOk)
        return false;
    // The coded notes of the whole sale are read in one query and matched to the items in the loop
    // below, instead of one query per item. Notes of items that are not shown find no match and
    // are dropped.
    DataSetPtr obs;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VO.VIT_NUMLANCTO, O.OBS_DESCRICAO FROM VENDAITEMOBS VO JOIN CADOBSERVACAO O ON "
                                             "O.LOJ_CODIGO = VO.LOJ_CODIGO AND O.OBS_CODIGO = VO.OBS_CODIGO WHERE VO.LOJ_CODIGO = :LOJ AND "
                                             "VO.CAI_DATA = :DATA AND VO.VEN_CONTROLE = :VEN ORDER BY VO.VIT_NUMLANCTO, VO.OBS_CODIGO"),
                              obs, TMDDatabase::ibtAuxiliar, venda)
        != TMDDatabase::rsOk)
        return false;
    for (it->First(); !it->Eof(); it->Next()) {
        ItemDetalhe i;
        i.VIT_NUMLANCTO = int(it->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        const QString barras = it->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed();
        // The barcode is shown when the product has one, otherwise the internal code.
        i.Codigo = barras.isEmpty() ? it->FieldByName(QStringLiteral("PRO_CODIGO")).asString() : barras;
        i.Descricao = it->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        const QString nivel = it->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
        if (!nivel.isEmpty())
            i.Descricao += QLatin1Char('/') + nivel;
        // The cut comes after the level is appended, so with a long product name it is the level
        // that is shortened or lost.
        i.Descricao = i.Descricao.left(46);
        i.Unidade = it->FieldByName(QStringLiteral("PRO_UNIDADE")).asString().trimmed();
        i.VIT_VLRUNIT = it->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        i.VIT_QTDE = it->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        const SqlValue sub = it->FieldByName(QStringLiteral("VIT_SUBTOTAL"));
        // A null subtotal is worked out from quantity and price: 1.5 at 3.33 is 4.995, rounded
        // half up to 5.00. A stored subtotal, even zero, is used as it is.
        i.VIT_SUBTOTAL = sub.isNull() ? Currency::productRounded({i.VIT_QTDE, i.VIT_VLRUNIT}, 1, 2, Currency::Rounding::HalfUp) : sub.asCurrency();
        d.Itens.push_back(i);
        // Notes go into the same list as the items, right after their own item: first the free
        // text, then the coded ones. Such a line has launch number 0 and only the description
        // filled, so a reader of the list must not take it for a product.
        const QString livre = it->FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString().trimmed();
        if (!livre.isEmpty())
            d.Itens.push_back({0, {}, livre, {}, {}, {}, {}});
        // The data set is walked again from its first row for each item, so the call to First is
        // needed: after one item it stands at the end.
        for (obs->First(); !obs->Eof(); obs->Next())
            if (int(obs->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()) == i.VIT_NUMLANCTO)
                d.Itens.push_back({0, {}, obs->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString().trimmed(), {}, {}, {}, {}});
    }
    // The sale's payments and those of the customer account that settled it.
    DataSetPtr fin;
    // UNION ALL keeps equal rows, so two payments with the same number, name and value both
    // remain; a plain UNION would merge them. The sort by the first column interleaves both
    // sources by payment number.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VF.VFI_NUMFINA AS NUMERO, F.FIN_NOME, VF.VFI_VALOR AS VALOR FROM VENDAFINAL VF LEFT JOIN "
                                             "CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO WHERE "
                                             "VF.LOJ_CODIGO = :LOJ AND VF.CAI_DATA = :DATA AND VF.VEN_CONTROLE = :VEN "
                                             "UNION ALL SELECT CF.VCP_NUMPAGTO, F.FIN_NOME, CF.VCF_VALOR FROM RELVENDAVENDACLIENTEPAGTO R "
                                             "JOIN VENDACLIENTEPAGTOFINAL CF ON CF.LOJ_CODIGO = R.LOJ_CODIGO AND CF.VCL_CONTROLE = "
                                             "R.VCL_CONTROLE AND CF.VCP_NUMPAGTO = R.VCP_NUMPAGTO LEFT JOIN CADFINALIZADOR F ON "
                                             "F.LOJ_CODIGO = CF.LOJ_CODIGO AND F.FIN_CODIGO = CF.FIN_CODIGO WHERE R.LOJ_CODIGO = :LOJ AND "
                                             "R.CAI_DATA = :DATA AND R.VEN_CONTROLE = :VEN ORDER BY 1"),
                              fin, TMDDatabase::ibtAuxiliar, venda)
        != TMDDatabase::rsOk)
        return false;
    // The payment name is a left join, so a payment whose registration is gone keeps its value
    // here. `fin` is used again further down to learn whether the order had payments.
    for (fin->First(); !fin->Eof(); fin->Next())
        d.Pagamentos.emplace_back(fin->FieldByName(QStringLiteral("FIN_NOME")).asString(), fin->FieldByName(QStringLiteral("VALOR")).asCurrency());

    // The gross value is that of the items shown: for a cancelled order, those cancelled after
    // its payment when it had one, before otherwise; its other values are all zero, and without
    // any cancelling row the gross value too.
    QString bruto = QStringLiteral("SELECT CAST(COALESCE(SUM(COALESCE(VI.VIT_SUBTOTAL, VI.VIT_QTDE * VI.VIT_VLRUNIT)), 0) AS NUMERIC(15,2)) "
                                   "FROM VENDAITEM VI WHERE VI.LOJ_CODIGO = :LOJ AND VI.CAI_DATA = :DATA AND VI.VEN_CONTROLE = :VEN");
    // The sum must follow the same choice of items as the list above. For a cancelled order it is
    // narrower, as the cancelling row must also carry the wanted moment.
    if (cancelado)
        bruto += QStringLiteral(" AND VI.VIT_CANCELADO = 'S' AND EXISTS (SELECT 1 FROM CANCVENDAITEM C WHERE C.LOJ_CODIGO = VI.LOJ_CODIGO AND "
                                "C.CAI_DATA = VI.CAI_DATA AND C.VEN_CONTROLE = VI.VEN_CONTROLE AND C.VIT_NUMLANCTO = VI.VIT_NUMLANCTO AND "
                                "C.CCI_MOMENTO = :MOMENTO)");
    else
        bruto += QStringLiteral(" AND VI.VIT_CANCELADO = 'N'");
    // A copy, because MOMENTO belongs to this query alone and the count further down binds `venda`
    // again without it.
    SqlParams pb = venda;
    if (cancelado)
        pb.push_back({"MOMENTO", fin->IsEmpty() ? QStringLiteral("A") : QStringLiteral("D")});
    DataSetPtr tot;
    if (MDDatabase->Consultar(bruto, tot, TMDDatabase::ibtAuxiliar, pb) != TMDDatabase::rsOk)
        return false;
    // Replaces the gross value read from the sale row: items of 12.00 and 8.50 give 20.50,
    // whatever that row holds.
    d.VEN_VLRBRUTO = tot->IsEmpty() ? Currency() : tot->Field(0).asCurrency();
    if (cancelado) {
        DataSetPtr canc;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) FROM CANCVENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                                 "VEN_CONTROLE = :VEN"),
                                  canc, TMDDatabase::ibtAuxiliar, venda)
            != TMDDatabase::rsOk)
            return false;
        // A COUNT without grouping returns one row even when nothing matches, so the field can be
        // read without testing for an empty result.
        if (canc->Field(0).asInteger() == 0)
            d.VEN_VLRBRUTO = Currency();
        // Only the amounts are cleared; the list of payments stays filled, so a cancelled order
        // still shows how it had been paid.
        d.VDE_VLRTXENTR = d.VEN_VLRDESCTO = d.VEN_VLRPAGO = d.VEN_TROCO = d.VEN_GORJETA = d.VEN_VLRCVALE = d.VEN_VLRTRANSFCTACL = Currency();
    }
    return true;
}

} // namespace ConsultasPedido
