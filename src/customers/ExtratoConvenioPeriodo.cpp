#include "customers/ExtratoConvenioPeriodo.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "printing/CupomLayout.h"

#include <functional>

namespace ExtratoConvenioPeriodo {

namespace {
using namespace CupomLayout;
} // namespace

std::optional<std::vector<Linha>> Consultar(int CNV_CODIGO, const QDate &de, const QDate &ate)
{
    const QString cnv = CNV_CODIGO > 0 ? QStringLiteral(" AND C.CNV_CODIGO = :CNV") : QString();
    const QString sql =
        QStringLiteral("SELECT VC.LOJ_CODIGO, V.CAI_DATA, C.CNV_CODIGO, C.CLI_CODIGO, VC.VCL_CONTROLE, C.CLI_NOME, "
                       "(SELECT COALESCE(SUM(V2.VEN_VLRTOTAL), 0) FROM VENDA V2 WHERE V2.LOJ_CODIGO = VC.LOJ_CODIGO AND V2.VCL_CONTROLE = VC.VCL_CONTROLE "
                       "AND V2.CAI_DATA = V.CAI_DATA AND V2.VEN_SITUACAO = 'F') AS DEBITO, "
                       "(SELECT COALESCE(SUM(P.VCP_VALOR), 0) FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = VC.LOJ_CODIGO AND P.VCL_CONTROLE = VC.VCL_CONTROLE "
                       "AND P.CAI_DATA = V.CAI_DATA AND P.VCP_CANCELADO = 'N') AS CREDITO, 'N' AS PAGAMENTO "
                       "FROM VENDACLIENTE VC JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                       "JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.VCL_CONTROLE = VC.VCL_CONTROLE "
                       "WHERE VC.LOJ_CODIGO = :LOJ AND VC.VCL_SITUACAO = 'A' AND V.CAI_DATA BETWEEN :DE AND :ATE")
        + cnv
        + QStringLiteral(" GROUP BY VC.LOJ_CODIGO, C.CNV_CODIGO, C.CLI_CODIGO, VC.VCL_CONTROLE, V.CAI_DATA, C.CLI_NOME "
                         "UNION ALL "
                         "SELECT P.LOJ_CODIGO, P.CAI_DATA, C.CNV_CODIGO, C.CLI_CODIGO, VC.VCL_CONTROLE, C.CLI_NOME, 0, SUM(P.VCP_VALOR), 'S' "
                         "FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = P.LOJ_CODIGO AND VC.VCL_CONTROLE = P.VCL_CONTROLE "
                         "JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                         "WHERE P.LOJ_CODIGO = :LOJ AND P.VCP_CANCELADO = 'N' AND VC.VCL_SITUACAO = 'A' AND P.CAI_DATA BETWEEN :DE AND :ATE "
                         // The days the first part does not reach: no sale of the account on that day.
                         // Only accounts without any finished sale would be listed here otherwise, and
                         // an account's payment on a day without a sale would be lost from the
                         // statement and its totals; every payment of the period is kept.
                         "AND NOT EXISTS (SELECT 1 FROM VENDA V3 WHERE V3.LOJ_CODIGO = VC.LOJ_CODIGO AND V3.VCL_CONTROLE = VC.VCL_CONTROLE "
                         "AND V3.CAI_DATA = P.CAI_DATA)")
        // day by day, and within a day by agreement, customer and account (an agreement opens a
        // block each time it comes back in the order of days)
        + cnv + QStringLiteral(" GROUP BY P.LOJ_CODIGO, P.CAI_DATA, C.CNV_CODIGO, C.CLI_CODIGO, VC.VCL_CONTROLE, C.CLI_NOME ORDER BY 1, 2, 3, 4, 5");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DE", de}, {"ATE", ate}};
    if (CNV_CODIGO > 0)
        p.emplace_back(QStringLiteral("CNV"), CNV_CODIGO);
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Linha> r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.CNV_CODIGO = int(ds->FieldByName(QStringLiteral("CNV_CODIGO")).asInteger());
        l.CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        l.VCL_CONTROLE = int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
        l.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed();
        l.DEBITO = ds->FieldByName(QStringLiteral("DEBITO")).asCurrency();
        l.CREDITO = ds->FieldByName(QStringLiteral("CREDITO")).asCurrency();
        l.pagamento = ds->FieldByName(QStringLiteral("PAGAMENTO")).asString() == QLatin1String("S");
        r.push_back(l);
    }
    return r;
}

QStringList Relatorio(const std::vector<Linha> &linhas, const QDate &de, const QDate &ate, int W, const QDateTime &agora,
                      const std::function<QString(int)> &nomes)
{
    const bool estreito = W == 40;
    const QString regua = tracos(W);
    auto moeda = [estreito](Currency v, bool totalData) { return valor(v, estreito && totalData ? "##,##0.00" : "###,##0.00"); };
    auto total = [&](const char *rotulo, Currency cred, Currency deb, bool totalData) {
        const int n = estreito ? (totalData ? 9 : 8) : 16;
        const int c1 = estreito && totalData ? 9 : 10;
        return esq(esq(QString::fromLatin1(rotulo), n) + dir(moeda(cred, totalData), c1) + dir(moeda(deb, totalData), 11)
                       + dir(moeda(cred - deb, totalData), 11),
                   W);
    };
    const char *rotData = estreito ? "Tot Data" : "Total Data";
    const char *rotConv = estreito ? "Tot Conv" : "Total Convenio";
    QStringList t;
    t << centro(estreito ? QStringLiteral("CONVENIO - P/ PERIODO DATA E CLIENTE") : QStringLiteral("CONVENIO - POR PERIODO POR DATA E CLIENTE"), W)
      << esq(QStringLiteral("Data: ") + data(agora.date()) + brancos(estreito ? 10 : 18) + QStringLiteral("Hora: ")
                 + agora.time().toString(QStringLiteral("HH:mm:ss")),
             W)
      << esq(QStringLiteral("Periodo: ") + data(de) + QStringLiteral(" ate ") + data(ate), W) << regua;
    if (linhas.empty())
        return t;
    int convAtual = linhas.front().CNV_CODIGO;
    t << esq(QStringLiteral("CONVENIO: ") + nomes(convAtual), W) << regua;
    QDate dia;
    Currency credDia, debDia, credConv, debConv, credGeral, debGeral;
    int blocosConv = 1, blocosDia = 1;
    bool diaAberto = false;
    for (const Linha &l : linhas) {
        if (l.CNV_CODIGO != convAtual) {
            t << regua << total(rotData, credDia, debDia, true);
            credDia = debDia = Currency();
            t << regua << total(rotConv, credConv, debConv, false) << regua << esq(QStringLiteral("CONVENIO: ") + nomes(l.CNV_CODIGO), W) << regua;
            credConv = debConv = Currency();
            convAtual = l.CNV_CODIGO;
            ++blocosConv;
            dia = QDate();
            blocosDia = 1;
            diaAberto = false;
        }
        if (l.CAI_DATA != dia) {
            if (diaAberto) {
                t << regua << total(rotData, credDia, debDia, true) << regua;
                credDia = debDia = Currency();
                ++blocosDia;
            }
            t << esq(QStringLiteral("DATA: ") + l.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")), W) << regua
              << (estreito ? QStringLiteral("Cliente (+)Credito  (-)Debito      Saldo") : QStringLiteral("Cliente         (+)Credito  (-)Debito      Saldo"))
              << regua;
            dia = l.CAI_DATA;
            diaAberto = true;
        }
        t << esq(esq(QString::number(l.CLI_CODIGO) + QStringLiteral(" - ") + l.CLI_NOME, estreito ? 8 : 16) + dir(moeda(l.CREDITO, false), 10)
                     + dir(moeda(l.DEBITO, false), 11) + dir(moeda(l.CREDITO - l.DEBITO, false), 11),
                 W);
        credDia += l.CREDITO;
        debDia += l.DEBITO;
        credConv += l.CREDITO;
        debConv += l.DEBITO;
        credGeral += l.CREDITO;
        debGeral += l.DEBITO;
    }
    if (blocosDia > 1)
        t << regua << total(rotData, credDia, debDia, true);
    t << regua << total(rotConv, credConv, debConv, false) << regua;
    if (blocosConv > 1)
        t << total("Total Geral", credGeral, debGeral, false) << regua;
    return t;
}

} // namespace ExtratoConvenioPeriodo
