#include "customers/ExtratoConvenioContas.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "printing/CupomLayout.h"

namespace {

using namespace CupomLayout;

QString valorContas(Currency v) { return valor(v, "###,##0.00"); }

// A line of a name and the three figures: the name in n, credit in 10, debit and balance in 11.
QString linhaContas(const QString &nome, int n, Currency credito, Currency debito, int W)
{
    return esq(esq(nome, n) + dir(valorContas(credito), 10) + dir(valorContas(debito), 11) + dir(valorContas(credito - debito), 11), W);
}

QString dataHoraContas(const QDateTime &agora, int W)
{
    return esq(QStringLiteral("Data: ") + data(agora.date()) + brancos(W == 40 ? 10 : 18) + QStringLiteral("Hora: ")
                   + agora.time().toString(QStringLiteral("HH:mm:ss")),
               W);
}

// The figures of the open accounts: finished sales and payments not cancelled, each account once.
const QString kDebitoConta = QStringLiteral("(SELECT COALESCE(SUM(V.VEN_VLRTOTAL), 0) FROM VENDA V WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                       "AND V.VCL_CONTROLE = VC.VCL_CONTROLE AND V.VEN_SITUACAO = 'F')");
const QString kCreditoConta = QStringLiteral("(SELECT COALESCE(SUM(P.VCP_VALOR), 0) FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = VC.LOJ_CODIGO "
                                        "AND P.VCL_CONTROLE = VC.VCL_CONTROLE AND P.VCP_CANCELADO = 'N')");

} // namespace

namespace ExtratoConvenioDetalhado {

std::optional<std::vector<Linha>> Consultar(int CNV_CODIGO)
{
    QString sql = QStringLiteral("SELECT C.CNV_CODIGO, C.CLI_CODIGO, VC.VCL_CONTROLE, C.CLI_NOME, ") + kDebitoConta + QStringLiteral(" AS DEBITO, ")
                  + kCreditoConta
                  + QStringLiteral(" AS CREDITO FROM VENDACLIENTE VC JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                                   "WHERE VC.LOJ_CODIGO = :LOJ AND VC.VCL_SITUACAO = 'A'");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    if (CNV_CODIGO > 0) {
        sql += QStringLiteral(" AND C.CNV_CODIGO = :CNV");
        p.emplace_back(QStringLiteral("CNV"), CNV_CODIGO);
    }
    // Grouped by agreement, so that each agreement opens one block.
    sql += QStringLiteral(" ORDER BY C.CNV_CODIGO, C.CLI_CODIGO, VC.VCL_CONTROLE");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Linha> r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.CNV_CODIGO = int(ds->FieldByName(QStringLiteral("CNV_CODIGO")).asInteger());
        l.CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        l.VCL_CONTROLE = int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
        l.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed();
        l.DEBITO = ds->FieldByName(QStringLiteral("DEBITO")).asCurrency();
        l.CREDITO = ds->FieldByName(QStringLiteral("CREDITO")).asCurrency();
        r.push_back(l);
    }
    return r;
}

QStringList Relatorio(const std::vector<Linha> &linhas, int W, const QDateTime &agora, const std::function<QString(int)> &nomes,
                      const Cabecalho &c)
{
    const bool estreito = W == 40;
    const QString regua = tracos(W);
    const int n = estreito ? 8 : 16;
    QStringList t;
    if (!c.DExpandido.isEmpty())
        t << c.DExpandido;
    for (int i = 0; i < c.AjusteBobina; ++i)
        t << QString();
    t << centro(MDIdentity->sLOJ_RAZAOSOCIAL.trimmed(), W)
      << centro((MDIdentity->sLOJ_ENDERECO.trimmed() + QLatin1Char(' ') + MDIdentity->sLOJ_COMPL.trimmed()).trimmed(), W) << regua
      << centro(QStringLiteral("CONSULTA CONTA CLIENTE - CLIENTE POR CONVÊNIO"), W) << dataHoraContas(agora, W) << regua
      << (estreito ? QStringLiteral("Cliente    Credito     Debito      Saldo") : QStringLiteral("Cliente            Credito     Debito      Saldo"));
    if (!estreito)
        t << regua;
    if (linhas.empty())
        return t;
    int atual = linhas.front().CNV_CODIGO;
    t << esq(nomes(atual), W) << regua;
    Currency credito, debito;
    for (const Linha &l : linhas) {
        if (l.CNV_CODIGO != atual) {
            atual = l.CNV_CODIGO;
            t << regua << esq(nomes(atual), W) << regua;
        }
        t << linhaContas(QString::number(l.CLI_CODIGO) + QStringLiteral(" - ") + l.CLI_NOME, n, l.CREDITO, l.DEBITO, W);
        credito += l.CREDITO;
        debito += l.DEBITO;
    }
    t << regua << linhaContas(QStringLiteral("Totalizacao Convenios"), n, credito, debito, W) << regua;
    return t;
}

} // namespace ExtratoConvenioDetalhado

namespace ExtratoConvenioPorCliente {

std::optional<std::vector<Linha>> Consultar(int CNV_CODIGO)
{
    // The open accounts of the agreement's customers, joined to their finished sales and to their
    // payments not cancelled.
    const QString contas = QStringLiteral("JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
                                          "JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                                          "WHERE VC.LOJ_CODIGO = CV.LOJ_CODIGO AND C.CNV_CODIGO = CV.CNV_CODIGO AND VC.VCL_SITUACAO = 'A'");
    QString sql = QStringLiteral("SELECT CV.CNV_CODIGO, CV.CNV_NOME, (SELECT COALESCE(SUM(X.VEN_VLRTOTAL), 0) FROM VENDA X ") + contas
                  + QStringLiteral(" AND X.VEN_SITUACAO = 'F') AS DEBITO, (SELECT COALESCE(SUM(X.VCP_VALOR), 0) FROM VENDACLIENTEPAGTO X ") + contas
                  + QStringLiteral(" AND X.VCP_CANCELADO = 'N') AS CREDITO FROM CADCONVENIO CV WHERE CV.LOJ_CODIGO = :LOJ");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    if (CNV_CODIGO > 0) {
        sql += QStringLiteral(" AND CV.CNV_CODIGO = :CNV");
        p.emplace_back(QStringLiteral("CNV"), CNV_CODIGO);
    }
    sql += QStringLiteral(" ORDER BY CV.CNV_CODIGO");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Linha> r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.CNV_CODIGO = int(ds->FieldByName(QStringLiteral("CNV_CODIGO")).asInteger());
        l.CNV_NOME = ds->FieldByName(QStringLiteral("CNV_NOME")).asString().trimmed();
        l.DEBITO = ds->FieldByName(QStringLiteral("DEBITO")).asCurrency();
        l.CREDITO = ds->FieldByName(QStringLiteral("CREDITO")).asCurrency();
        r.push_back(l);
    }
    return r;
}

QStringList Relatorio(const std::vector<Linha> &linhas, int W, const QDateTime &agora)
{
    const bool estreito = W == 40;
    const QString regua = tracos(W);
    const int n = estreito ? 8 : 16;
    QStringList t;
    t << centro(QStringLiteral("CONTA CLIENTE - CONVENIO RESUMIDO"), W) << dataHoraContas(agora, W) << regua
      << (estreito ? QStringLiteral("Conv.      Credito     Debito      Saldo") : QStringLiteral("Convenio           Credito     Debito      Saldo"));
    Currency credito, debito, saldo;
    const auto total = [&] { return linhaContas(estreito ? QStringLiteral("Tot Conv") : QStringLiteral("Total Convenio"), n, credito, debito, W); };
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        // Each new agreement closes the previous one's block with the running totals so far.
        if (i > 0 && l.CNV_CODIGO != linhas[i - 1].CNV_CODIGO)
            t << regua << total() << regua;
        t << linhaContas(QString::number(l.CNV_CODIGO) + QStringLiteral(" - ") + l.CNV_NOME, n, l.CREDITO, l.DEBITO, W);
        credito += l.CREDITO;
        debito += l.DEBITO;
        saldo += l.CREDITO - l.DEBITO;
    }
    t << regua << total() << regua << regua;
    t << (estreito ? esq(esq(QStringLiteral("Saldo Total"), 31) + dir(valor(saldo, "##,##0.00"), 9), W)
                   : esq(esq(QStringLiteral("Saldo Total"), 40) + dir(valorContas(saldo), 8), W))
      << regua;
    return t;
}

} // namespace ExtratoConvenioPorCliente
