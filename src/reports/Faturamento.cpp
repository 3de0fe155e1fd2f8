#include "reports/Faturamento.h"

#include "core/db/FbClient.h"
#include "sale/model/ValorItemSql.h"

#include <map>

namespace Faturamento {

namespace {

const char *const kModos[] = {"BALCAO", "DELIVERY", "MESA", "CARTAO", "VDMANUAL", "VDNFE"};

// The sale belongs to the row's store, day and (when given) terminal and opening.
QString itensMantidos(const QString &v) { return ValorItemSql::VendaEhCupom(v); }

QString notaDeVenda(const QString &v)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM VENDANFE NF WHERE NF.LOJ_CODIGO = %1.LOJ_CODIGO AND NF.CAI_DATA = %1.CAI_DATA "
                          "AND NF.VEN_CONTROLE = %1.VEN_CONTROLE AND COALESCE(TRIM(NF.VNE_TIPONF), '') NOT IN ('', 'V'))").arg(v);
}

// The sale-mode columns, the discounts and the tickets of the finished sales that meet `onde`
// (a condition on V), summed in one pass over the sales grouped by `chaves` (columns of V), as a
// table to join: A.<chaves>, A.BALCAO ... A.VDNFE, A.DESCTO, A.TC. With `filtrarNota` a sale whose
// invoice is not a sale invoice counts only in the modes 1-5.
QString somasCabecalho(const QString &onde, const QString &chaves, bool filtrarNota)
{
    QString s = QStringLiteral("(SELECT ") + chaves;
    for (int tipo = 1; tipo <= 6; ++tipo)
        s += QStringLiteral(", SUM(IIF(V.VEN_TIPOVENDA = %1%2, V.VEN_VLRBRUTO, 0)) AS %3")
                 .arg(tipo)
                 .arg(tipo == 6 ? QStringLiteral(" AND V.NOTA = 1") : QString())
                 .arg(QString::fromLatin1(kModos[tipo - 1]));
    s += QStringLiteral(", SUM(IIF(V.NOTA = 1, COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0), 0)) AS DESCTO"
                        ", SUM(IIF(V.NOTA = 1 AND V.MANTIDOS = 1, 1, 0)) AS TC");
    // A ticket is a sale with an item kept (a day and a number: the key of the row).
    // Only the columns summed go through the grouping's sort.
    s += QStringLiteral(" FROM (SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_TIPOVENDA, V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, "
                        "V.VEN_VLRDESCTOITEM, %1 AS NOTA, IIF(%2, 1, 0) AS MANTIDOS FROM VENDA V WHERE %3 AND V.VEN_SITUACAO = 'F') V "
                        "GROUP BY %4) A")
             .arg(filtrarNota ? QStringLiteral("IIF(%1, 1, 0)").arg(notaDeVenda(QStringLiteral("V"))) : QStringLiteral("1"),
                  itensMantidos(QStringLiteral("V")), onde, chaves);
    return s;
}

// The columns of the grouped sums, zero where the row had no sale.
QString colunasSomas()
{
    QString s;
    for (const char *m : kModos)
        s += QStringLiteral("COALESCE(A.%1, 0) AS %1, ").arg(QString::fromLatin1(m));
    return s + QStringLiteral("COALESCE(A.DESCTO, 0) AS DESCTO, COALESCE(A.TC, 0) AS TC");
}

} // namespace

Relatorios::Consulta PorData(const Filtro &f)
{
    // The kept items summed per sale first (read in the items' key order, no sort), then each sale's
    // sums joined to its header once for its sale type and state, and summed by day: a ticket is a
    // finished sale with an item kept. The sales' own columns are summed by day in a plain pass.
    QString itens = QStringLiteral("(SELECT S.CAI_DATA, SUM(S.QTDE) AS TOTALPRODUTO");
    for (int tipo = 1; tipo <= 5; ++tipo)
        itens += QStringLiteral(", SUM(IIF(V.VEN_TIPOVENDA = %1, S.SUBTOTAL, 0)) AS %2").arg(tipo).arg(QString::fromLatin1(kModos[tipo - 1]));
    itens += QStringLiteral(", COUNT(*) AS TC FROM (SELECT VI.LOJ_CODIGO, VI.CAI_DATA, VI.VEN_CONTROLE, SUM(VI.VIT_QTDE) AS QTDE, "
                            "SUM(VI.VIT_SUBTOTAL) AS SUBTOTAL FROM VENDAITEM VI WHERE VI.LOJ_CODIGO = :LOJ_CODIGO "
                            "AND VI.CAI_DATA BETWEEN :CAI_DATAINICIAL AND :CAI_DATAFINAL AND VI.VIT_CANCELADO = 'N' "
                            "GROUP BY VI.LOJ_CODIGO, VI.CAI_DATA, VI.VEN_CONTROLE) S "
                            "JOIN VENDA V ON V.LOJ_CODIGO = S.LOJ_CODIGO AND V.CAI_DATA = S.CAI_DATA AND V.VEN_CONTROLE = S.VEN_CONTROLE "
                            "WHERE V.VEN_SITUACAO = 'F' GROUP BY S.CAI_DATA) I");
    const QString vendas = QStringLiteral("(SELECT V.CAI_DATA, SUM(IIF(V.VEN_TIPOVENDA = 6, V.VEN_VLRBRUTO, 0)) AS VDNFE, "
                                          "SUM(COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0)) AS DESCTO "
                                          "FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ_CODIGO "
                                          "AND V.CAI_DATA BETWEEN :CAI_DATAINICIAL AND :CAI_DATAFINAL AND V.VEN_SITUACAO = 'F' "
                                          "GROUP BY V.CAI_DATA) S");
    QString sql = QStringLiteral("SELECT CS.CAI_DATA AS DATA, COALESCE(I.TOTALPRODUTO, 0) AS TOTALPRODUTO, ");
    for (int tipo = 1; tipo <= 5; ++tipo)
        sql += QStringLiteral("COALESCE(I.%1, 0) AS %1, ").arg(QString::fromLatin1(kModos[tipo - 1]));
    sql += QStringLiteral("COALESCE(S.VDNFE, 0) AS VDNFE, COALESCE(S.DESCTO, 0) AS DESCTO, COALESCE(I.TC, 0) AS TC "
                          "FROM CAIXASITUACAO CS LEFT JOIN %1 ON I.CAI_DATA = CS.CAI_DATA LEFT JOIN %2 ON S.CAI_DATA = CS.CAI_DATA "
                          "WHERE CS.LOJ_CODIGO = :LOJ_CODIGO AND CS.CAI_DATA BETWEEN :CAI_DATAINICIAL AND :CAI_DATAFINAL "
                          "ORDER BY CS.CAI_DATA")
               .arg(itens, vendas);
    return {sql, {{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("CAI_DATAINICIAL"), f.inicial},
                  {QStringLiteral("CAI_DATAFINAL"), f.final}}};
}

QString Faixa::periodo() const
{
    return inicio.toString(QStringLiteral("hh:mm")) + QStringLiteral(" as ") + fim.toString(QStringLiteral("hh:mm"));
}

std::vector<Faixa> Faixas(bool porHora)
{
    std::vector<Faixa> out;
    for (int i = 0; i < 24; ++i) {
        const int h = (7 + i) % 24;
        if (porHora) {
            out.push_back({int(out.size()) + 1, QTime(h, 0), QTime(h, 59, 59)});
        } else {
            out.push_back({int(out.size()) + 1, QTime(h, 0), QTime(h, 29, 59)});
            out.push_back({int(out.size()) + 1, QTime(h, 30), QTime(h, 59, 59)});
        }
    }
    return out;
}

namespace {

// An item's value (its stored value, what the printer registered, less the automatic discount) in
// ten-thousandths, the money type's raw unit, as a whole number: the sums are exact.
const QString kValorItem = QStringLiteral("CAST(%1 * 10000 AS BIGINT)").arg(ValorItemSql::Liquido(QStringLiteral("VI")));

// The slot key of a time: its hour, or in half hours its hour times two plus one for the second half.
QString chaveFaixa(const QString &hora, bool porHora)
{
    return porHora ? QStringLiteral("EXTRACT(HOUR FROM %1)").arg(hora)
                   : QStringLiteral("EXTRACT(HOUR FROM %1) * 2 + IIF(EXTRACT(MINUTE FROM %1) >= 30, 1, 0)").arg(hora);
}

int chaveFaixa(const Faixa &fx, bool porHora)
{
    return porHora ? fx.inicio.hour() : fx.inicio.hour() * 2 + (fx.inicio.minute() >= 30 ? 1 : 0);
}

} // namespace

Relatorios::Consulta PorFaixas(const Filtro &f, bool porHora)
{
    QString filtros;
    SqlParams p{{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("CAI_DATAINICIAL"), f.inicial},
                {QStringLiteral("CAI_DATAFINAL"), f.final}};
    if (f.pdv > 0) {
        filtros += QStringLiteral(" AND V.PDV_CODIGO = :PDV_CODIGO");
        p.emplace_back(QStringLiteral("PDV_CODIGO"), f.pdv);
    }
    if (f.abertura > 0) {
        filtros += QStringLiteral(" AND V.CAI_ABERTURA = :CAI_ABERTURA");
        p.emplace_back(QStringLiteral("CAI_ABERTURA"), f.abertura);
    }
    const QString vendas = QStringLiteral("V.VEN_SITUACAO = 'F' AND ") + notaDeVenda(QStringLiteral("V")) + filtros;
    // The kept items summed per sale first, read in the items' key order (no sort), each sale then
    // joined once to its header. With the items of a timed sale the sale's lowest and highest slot,
    // its first kept item and its first kept item with a time: a ticket is counted where its first
    // kept item falls, and only when that item has a time.
    const QString slot = chaveFaixa(QStringLiteral("VI.VIT_HORA"), porHora);
    const QString sql =
        QStringLiteral("SELECT S.CAI_DATA, S.VEN_CONTROLE, S.PRIMEIRO, S.MN, S.MX, S.FB, S.QTDE, "
                       "IIF(S.PRIMEIRO = S.PRIMEIROHORA, 1, 0) AS TC FROM (SELECT VI.LOJ_CODIGO, VI.CAI_DATA, VI.VEN_CONTROLE, "
                       "MIN(VI.VIT_NUMLANCTO) AS PRIMEIRO, MIN(CASE WHEN VI.VIT_HORA IS NOT NULL THEN VI.VIT_NUMLANCTO END) AS PRIMEIROHORA, "
                       "MIN(%1) AS MN, MAX(%1) AS MX, SUM(CASE WHEN VI.VIT_HORA IS NOT NULL THEN %2 END) AS FB, "
                       "SUM(CASE WHEN VI.VIT_HORA IS NOT NULL THEN VI.VIT_QTDE END) AS QTDE FROM VENDAITEM VI "
                       "WHERE VI.LOJ_CODIGO = :LOJ_CODIGO AND VI.CAI_DATA BETWEEN :CAI_DATAINICIAL AND :CAI_DATAFINAL "
                       "AND VI.VIT_CANCELADO = 'N' GROUP BY VI.LOJ_CODIGO, VI.CAI_DATA, VI.VEN_CONTROLE) S "
                       "JOIN VENDA V ON V.LOJ_CODIGO = S.LOJ_CODIGO AND V.CAI_DATA = S.CAI_DATA AND V.VEN_CONTROLE = S.VEN_CONTROLE "
                       "WHERE S.MN IS NOT NULL AND %3")
            .arg(slot, kValorItem, vendas);
    return {sql, p};
}

std::optional<Relatorios::Tabela> PorHora(const Filtro &f, bool porHora)
{
    struct Soma
    {
        qint64 fb = 0; // in ten-thousandths, the money type's raw unit
        Currency qtde;
        qint64 tc = 0;
    };
    std::map<qint64, Soma> somas;
    struct Misturada
    {
        QDate data;
        qint64 controle, primeiro;
        bool ticket;
    };
    std::vector<Misturada> misturadas;
    const bool lido = Relatorios::Percorrer(PorFaixas(f, porHora), [&](const FbLinha &l) {
        const qint64 mn = l.valor(3).asInteger(), mx = l.valor(4).asInteger();
        if (mn != mx) {
            misturadas.push_back({l.valor(0).asDate(), l.valor(1).asInteger(), l.valor(2).asInteger(), l.valor(7).asInteger() == 1});
            return;
        }
        Soma &s = somas[mn];
        s.fb += l.valor(5).asInteger();
        s.qtde += l.valor(6).asCurrency();
        s.tc += l.valor(7).asInteger();
    });
    if (!lido)
        return std::nullopt;
    // A sale whose items fall in more than one slot (rare: a sale that runs over the slot's end)
    // is summed item by item.
    for (const Misturada &m : misturadas) {
        const std::optional<Relatorios::Tabela> itens = Relatorios::Ler(
            {QStringLiteral("SELECT %1 AS SLOT, %2 AS FB, VI.VIT_QTDE, VI.VIT_NUMLANCTO FROM VENDAITEM VI "
                            "WHERE VI.LOJ_CODIGO = :LOJ_CODIGO AND VI.CAI_DATA = :CAI_DATA AND VI.VEN_CONTROLE = :VEN_CONTROLE "
                            "AND VI.VIT_CANCELADO = 'N' AND VI.VIT_HORA IS NOT NULL")
                 .arg(chaveFaixa(QStringLiteral("VI.VIT_HORA"), porHora), kValorItem),
             {{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("CAI_DATA"), m.data}, {QStringLiteral("VEN_CONTROLE"), m.controle}}});
        if (!itens)
            return std::nullopt;
        for (int i = 0; i < itens->registros(); ++i) {
            Soma &s = somas[itens->inteiro(i, QStringLiteral("SLOT"))];
            s.fb += itens->inteiro(i, QStringLiteral("FB"));
            s.qtde += itens->dinheiro(i, QStringLiteral("VIT_QTDE"));
            if (m.ticket && itens->inteiro(i, QStringLiteral("VIT_NUMLANCTO")) == m.primeiro)
                ++s.tc;
        }
    }
    Relatorios::Tabela t;
    t.campos = QStringList{QStringLiteral("INDICE"), QStringLiteral("PERIODO"), QStringLiteral("TOTALPRODUTO"), QStringLiteral("FB"),
                           QStringLiteral("PERC"), QStringLiteral("TC"), QStringLiteral("TM")};
    Currency soma;
    for (const Faixa &fx : Faixas(porHora)) {
        const auto it = somas.find(chaveFaixa(fx, porHora));
        const Soma s = it == somas.end() ? Soma() : it->second;
        const Currency fb = Currency::fromRaw(s.fb);
        soma += fb;
        t.linhas.push_back({fx.indice, fx.periodo(), s.qtde.toDouble(), fb, SqlValue(), s.tc,
                            s.tc ? SqlValue(Relatorios::TicketMedio(fb, s.tc)) : SqlValue()});
    }
    if (soma > Currency())
        for (auto &l : t.linhas)
            if (l[3].asCurrency() > Currency())
                l[4] = (l[3].asCurrency() * 100 / soma).roundTo(2, Currency::Rounding::HalfUp);
    return t;
}

Relatorios::Consulta PorPdv(const Filtro &f)
{
    const QString sql = QStringLiteral("SELECT P.PDV_CODIGO, P.PDV_DESCRICAO, %1 FROM CADPDV P LEFT JOIN %2 ON A.PDV_CODIGO = P.PDV_CODIGO "
                                       "WHERE P.LOJ_CODIGO = :LOJ_CODIGO ORDER BY P.PDV_CODIGO")
                            .arg(colunasSomas(),
                                 somasCabecalho(QStringLiteral("V.LOJ_CODIGO = :LOJ_CODIGO AND V.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL"),
                                                QStringLiteral("V.PDV_CODIGO"), false));
    return {sql, {{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("DATAINICIAL"), f.inicial},
                  {QStringLiteral("DATAFINAL"), f.final}}};
}

namespace {

// The sums of each opening's sales, to join to CAIXA C.
QString somasDasAberturas(const QString &onde, bool filtrarNota)
{
    return somasCabecalho(onde, QStringLiteral("V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA"), filtrarNota) +
           QStringLiteral(" ON A.CAI_DATA = C.CAI_DATA AND A.PDV_CODIGO = C.PDV_CODIGO AND A.CAI_ABERTURA = C.CAI_ABERTURA");
}

const QString kVendasDoPeriodo = QStringLiteral("V.LOJ_CODIGO = :LOJ_CODIGO AND V.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL");

} // namespace

Relatorios::Consulta PorPdvData(const Filtro &f)
{
    const QString sql =
        QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.CAI_HRABERTURA, C.CAI_HRREDUCAO, "
                       "COALESCE(FO.FUN_NOME, '') AS OPERADOR, COALESCE(FG.FUN_NOME, '') AS GERENTE, %1 FROM CAIXA C "
                       "LEFT JOIN %2 "
                       "LEFT JOIN CADFUNCIONARIO FO ON FO.LOJ_CODIGO = C.LOJ_CODIGO AND FO.FUN_CODIGO = C.CAI_OPERADOR "
                       "LEFT JOIN CADFUNCIONARIO FG ON FG.LOJ_CODIGO = C.LOJ_CODIGO AND FG.FUN_CODIGO = C.CAI_GERENTE "
                       "WHERE C.LOJ_CODIGO = :LOJ_CODIGO AND C.PDV_CODIGO = :PDV_CODIGO "
                       "AND C.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA")
            .arg(colunasSomas(), somasDasAberturas(kVendasDoPeriodo + QStringLiteral(" AND V.PDV_CODIGO = :PDV_CODIGO"), false));
    return {sql, {{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("PDV_CODIGO"), f.pdv},
                  {QStringLiteral("DATAINICIAL"), f.inicial}, {QStringLiteral("DATAFINAL"), f.final}}};
}

Relatorios::Consulta PorOperadorData(const Filtro &f)
{
    SqlParams p{{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("DATAINICIAL"), f.inicial},
                {QStringLiteral("DATAFINAL"), f.final}};
    QString operador;
    if (f.operador > 0) {
        operador = QStringLiteral(" AND C.CAI_OPERADOR = :CAI_OPERADOR");
        p.emplace_back(QStringLiteral("CAI_OPERADOR"), f.operador);
    }
    const QString sql = QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, %1 FROM CAIXA C LEFT JOIN %3 "
                                       "WHERE C.LOJ_CODIGO = :LOJ_CODIGO AND C.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL%2 "
                                       "ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA")
                            .arg(colunasSomas(), operador, somasDasAberturas(kVendasDoPeriodo, true));
    return {sql, p};
}

Relatorios::Consulta PorOperador(const Filtro &f)
{
    // The openings of the period summed by their operator.
    QString sql = QStringLiteral("SELECT A.CAI_OPERADOR AS FUN_CODIGO, COALESCE(F.FUN_NOME, '') AS FUN_NOME");
    for (const char *m : kModos)
        sql += QStringLiteral(", SUM(A.%1) AS %1").arg(QString::fromLatin1(m));
    sql += QStringLiteral(", SUM(A.DESCTO) AS DESCTO, SUM(A.TC) AS TC FROM (SELECT C.LOJ_CODIGO, C.CAI_OPERADOR, %1 FROM CAIXA C "
                          "LEFT JOIN %2 WHERE C.LOJ_CODIGO = :LOJ_CODIGO AND C.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL) A "
                          "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = A.LOJ_CODIGO AND F.FUN_CODIGO = A.CAI_OPERADOR "
                          "GROUP BY A.CAI_OPERADOR, F.FUN_NOME ORDER BY 2")
               .arg(colunasSomas(), somasDasAberturas(kVendasDoPeriodo, true));
    return {sql, {{QStringLiteral("LOJ_CODIGO"), f.loja}, {QStringLiteral("DATAINICIAL"), f.inicial},
                  {QStringLiteral("DATAFINAL"), f.final}}};
}

std::optional<Relatorios::Tabela> Executar(const Relatorios::Consulta &c)
{
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
    if (!t)
        return t;
    Relatorios::Tabela &r = *t;
    r.acrescentar(QStringLiteral("TOTAL"), [&](int i) {
        Currency s;
        for (const char *m : kModos)
            s += r.dinheiro(i, QString::fromLatin1(m));
        return SqlValue(s);
    });
    r.acrescentar(QStringLiteral("TM"), [&](int i) {
        return SqlValue(Relatorios::TicketMedio(r.dinheiro(i, QStringLiteral("TOTAL")), r.inteiro(i, QStringLiteral("TC"))));
    });
    return t;
}

Totais Somar(const Relatorios::Tabela &t)
{
    Totais s;
    s.balcao = t.soma(QStringLiteral("BALCAO"));
    s.delivery = t.soma(QStringLiteral("DELIVERY"));
    s.mesa = t.soma(QStringLiteral("MESA"));
    s.cartao = t.soma(QStringLiteral("CARTAO"));
    s.manual = t.soma(QStringLiteral("VDMANUAL"));
    s.nfe = t.soma(QStringLiteral("VDNFE"));
    s.total = t.indice(QStringLiteral("TOTAL")) >= 0 ? t.soma(QStringLiteral("TOTAL")) : t.soma(QStringLiteral("FB"));
    s.descto = t.soma(QStringLiteral("DESCTO"));
    for (int i = 0; i < t.registros(); ++i) {
        s.tc += t.inteiro(i, QStringLiteral("TC"));
        s.produtos += t.valor(i, QStringLiteral("TOTALPRODUTO")).asFloat();
    }
    s.tm = Relatorios::TicketMedio(s.total, s.tc);
    return s;
}

} // namespace Faturamento
