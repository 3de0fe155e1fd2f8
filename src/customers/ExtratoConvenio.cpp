#include "customers/ExtratoConvenio.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "customers/Convenios.h"
#include "printing/CupomLayout.h"

#include <QStringEncoder>

namespace ExtratoConvenio {

namespace {

using namespace CupomLayout;

QString moeda(Currency v) { return valor(v, "###,##0.00"); }

QString linhaValores(const QString &rotulo, int largura, Currency credito, Currency debito)
{
    const int n = largura == 40 ? 8 : 16;
    return esq(esq(rotulo, n) + dir(moeda(credito), 10) + dir(moeda(debito), 11) + dir(moeda(credito - debito), 11), largura);
}

QString linhaData(const QDateTime &agora, int brancosEntre)
{
    return QStringLiteral("Data: ") + data(agora.date()) + brancos(brancosEntre) + QStringLiteral("Hora: ")
         + agora.time().toString(QStringLiteral("HH:mm:ss"));
}

// Zero-padded to the width, a minus sign taking the first place.
QString zeros(qint64 n, int largura)
{
    if (n < 0)
        return QLatin1Char('-') + QString::number(-n).rightJustified(largura - 1, QLatin1Char('0'));
    return QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

qint64 centavos(Currency v) { return Untfuncoes::Arredondar(v, 2, true).raw() / 100; }

} // namespace

std::optional<std::vector<LinhaResumo>> Resumo(int CNV_CODIGO, const std::optional<Periodo> &periodo)
{
    const int loja = MDIdentity->iLojaPadrao;
    SqlParams p{{"LOJ", loja}};
    QString dataVenda, dataPagto, filtro;
    if (periodo) {
        dataVenda = QStringLiteral(" AND V.CAI_DATA BETWEEN :D1 AND :D2");
        dataPagto = QStringLiteral(" AND VP.CAI_DATA BETWEEN :D1 AND :D2");
        p.push_back({"D1", periodo->inicio});
        p.push_back({"D2", periodo->fim});
    }
    if (CNV_CODIGO > 0) {
        filtro = QStringLiteral(" AND CV.CNV_CODIGO = :CNV");
        p.push_back({"CNV", CNV_CODIGO});
    }
    const QString contas = QStringLiteral(" JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = %1.LOJ_CODIGO AND VC.VCL_CONTROLE = %1.VCL_CONTROLE "
                                          "JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO ");
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CV.CNV_CODIGO, CV.CNV_NOME, "
                                             "COALESCE((SELECT SUM(V.VEN_VLRTOTAL) FROM VENDA V")
                                  + contas.arg(QStringLiteral("V"))
                                  + QStringLiteral("WHERE V.LOJ_CODIGO = CV.LOJ_CODIGO AND V.VEN_SITUACAO = 'F' AND VC.VCL_SITUACAO = 'A' "
                                                   "AND C.CNV_CODIGO = CV.CNV_CODIGO")
                                  + dataVenda
                                  + QStringLiteral("), 0) AS DEBITO, COALESCE((SELECT SUM(VP.VCP_VALOR) FROM VENDACLIENTEPAGTO VP")
                                  + contas.arg(QStringLiteral("VP"))
                                  + QStringLiteral("WHERE VP.LOJ_CODIGO = CV.LOJ_CODIGO AND VC.VCL_SITUACAO = 'A' AND VP.VCP_CANCELADO = 'N' "
                                                   "AND C.CNV_CODIGO = CV.CNV_CODIGO")
                                  + dataPagto + QStringLiteral("), 0) AS CREDITO FROM CADCONVENIO CV WHERE CV.LOJ_CODIGO = :LOJ") + filtro
                                  + QStringLiteral(" ORDER BY CV.CNV_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<LinhaResumo> linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back({int(ds->FieldByName(QStringLiteral("CNV_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("CNV_NOME")).asString(),
                          ds->FieldByName(QStringLiteral("CREDITO")).asCurrency(), ds->FieldByName(QStringLiteral("DEBITO")).asCurrency()});
    return linhas;
}

bool TemPendencia(const std::vector<LinhaResumo> &linhas)
{
    Currency saldo;
    for (const LinhaResumo &l : linhas)
        saldo += l.credito - l.debito;
    return !linhas.empty() && !saldo.isZero();
}

QStringList LinhasResumo(const std::vector<LinhaResumo> &linhas, const std::optional<Periodo> &periodo, int W, const QDateTime &agora)
{
    QStringList t;
    t << centro(QStringLiteral("CONVENIO - POR PERIODO RESUMIDO"), W) << linhaData(agora, 10)
      << (periodo ? QStringLiteral("Periodo: ") + data(periodo->inicio) + QStringLiteral(" ate ") + data(periodo->fim)
                  : QStringLiteral("Periodo: TODOS "))
      << tracos(W)
      << (W == 40 ? QStringLiteral("Conv.   (+)Credito  (-)Debito      Saldo") : QStringLiteral("Convenio        (+)Credito  (-)Debito      Saldo"));
    Currency credito, debito;
    for (const LinhaResumo &l : linhas) {
        credito += l.credito;
        debito += l.debito;
        if (l.credito > Currency() || l.debito > Currency())
            t << linhaValores(QString::number(l.CNV_CODIGO) + QStringLiteral(" - ") + l.CNV_NOME, W, l.credito, l.debito);
    }
    t << tracos(W) << linhaValores(QStringLiteral("Saldo Total"), W, credito, debito) << tracos(W);
    return t;
}

std::optional<std::vector<LinhaCliente>> PorCliente(int CNV_CODIGO, const Periodo &periodo)
{
    const QString filtro = CNV_CODIGO > 0 ? QStringLiteral(" AND C.CNV_CODIGO = :CNV") : QString();
    const QString base = QStringLiteral(
        "SELECT VC.LOJ_CODIGO, C.CNV_CODIGO, VC.CLI_CODIGO, VC.VCL_CONTROLE, C.CLI_NOME, %1 AS DEBITO, "
        "(SELECT COALESCE(SUM(P.VCP_VALOR), 0) FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = VC.LOJ_CODIGO "
        "AND P.VCL_CONTROLE = VC.VCL_CONTROLE AND P.VCP_CANCELADO = 'N' AND P.CAI_DATA BETWEEN :D1 AND :D2) AS CREDITO, '%2' AS PAGAMENTO "
        "FROM VENDACLIENTE VC JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
        "WHERE VC.LOJ_CODIGO = :LOJ AND VC.VCL_SITUACAO = 'A'");
    const QString comVendas =
        base.arg(QStringLiteral("(SELECT COALESCE(SUM(V.VEN_VLRTOTAL), 0) FROM VENDA V WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                "AND V.VCL_CONTROLE = VC.VCL_CONTROLE AND V.VEN_SITUACAO = 'F' AND V.CAI_DATA BETWEEN :D1 AND :D2)"),
                 QStringLiteral("N"))
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM VENDA V WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.VCL_CONTROLE = VC.VCL_CONTROLE "
                         "AND V.CAI_DATA BETWEEN :D1 AND :D2)")
        + filtro;
    const QString soPagamentos =
        base.arg(QStringLiteral("CAST(0 AS NUMERIC(15,4))"), QStringLiteral("S"))
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = VC.LOJ_CODIGO AND P.VCL_CONTROLE = VC.VCL_CONTROLE "
                         "AND P.VCP_CANCELADO = 'N' AND P.CAI_DATA BETWEEN :D1 AND :D2) "
                         "AND NOT EXISTS (SELECT 1 FROM VENDA V WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.VCL_CONTROLE = VC.VCL_CONTROLE "
                         "AND V.VEN_SITUACAO = 'F')")
        + filtro;
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"D1", periodo.inicio}, {"D2", periodo.fim}};
    if (CNV_CODIGO > 0)
        p.push_back({"CNV", CNV_CODIGO});
    DataSetPtr ds;
    if (MDDatabase->Consultar(comVendas + QStringLiteral(" UNION ALL ") + soPagamentos + QStringLiteral(" ORDER BY 1, 2, 3, 4"), ds,
                              TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<LinhaCliente> linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto campo = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        linhas.push_back({int(campo("CNV_CODIGO").asInteger()), int(campo("CLI_CODIGO").asInteger()), int(campo("VCL_CONTROLE").asInteger()),
                          campo("CLI_NOME").asString(), campo("CREDITO").asCurrency(), campo("DEBITO").asCurrency(),
                          campo("PAGAMENTO").asString() == QLatin1String("S")});
    }
    return linhas;
}

std::optional<QStringList> LinhasPorCliente(const std::vector<LinhaCliente> &linhas, const Periodo &periodo, int W, const QDateTime &agora)
{
    QStringList t;
    t << centro(QStringLiteral("CONVENIO POR PERIODO E CLIENTE"), W) << linhaData(agora, W == 40 ? 10 : 18)
      << QStringLiteral("Periodo: ") + data(periodo.inicio) + QStringLiteral(" ate ") + data(periodo.fim) << tracos(W);
    const QString subtotal = W == 40 ? QStringLiteral("Tot Conv") : QStringLiteral("Total Convenio");
    auto abrir = [&](int cnv) -> bool {
        const std::optional<QString> nome = cnv > 0 ? Convenios::Nome(cnv) : std::optional<QString>(QString());
        t << esq(QStringLiteral("CONVENIO: ") + nome.value_or(QString()), W) << tracos(W)
          << (W == 40 ? QStringLiteral("Cliente (+)Credito  (-)Debito      Saldo") : QStringLiteral("Cliente         (+)Credito  (-)Debito      Saldo"))
          << tracos(W);
        return true;
    };
    Currency credGrupo, debGrupo, credTotal, debTotal;
    int grupos = 0, atual = 0;
    for (const LinhaCliente &l : linhas) {
        if (grupos == 0 || l.CNV_CODIGO != atual) {
            if (grupos > 0)
                t << tracos(W) << linhaValores(subtotal, W, credGrupo, debGrupo) << tracos(W);
            abrir(l.CNV_CODIGO);
            credGrupo = debGrupo = Currency();
            atual = l.CNV_CODIGO;
            ++grupos;
        }
        t << linhaValores(QString::number(l.CLI_CODIGO) + QStringLiteral(" - ") + l.CLI_NOME, W, l.credito, l.debito);
        credGrupo += l.credito;
        debGrupo += l.debito;
        credTotal += l.credito;
        debTotal += l.debito;
    }
    if (grupos > 0)
        t << tracos(W) << linhaValores(subtotal, W, credGrupo, debGrupo) << tracos(W);
    if (grupos > 1)
        t << linhaValores(QStringLiteral("Total Geral"), W, credTotal, debTotal) << tracos(W);
    return t;
}

std::optional<QStringList> RegistrosExportacao(const std::vector<LinhaCliente> &linhas, const QString &codigoDigitado, const Periodo &periodo,
                                               const QDateTime &agora)
{
    bool ok = false;
    const int codigo = codigoDigitado.trimmed().toInt(&ok);
    QStringList r;
    r << QStringLiteral("0001000") + agora.toString(QStringLiteral("yyyyMMdd")) + agora.toString(QStringLiteral("HHmmss"))
             + zeros(ok ? codigo : 0, 6) + periodo.inicio.toString(QStringLiteral("yyyyMMdd")) + periodo.fim.toString(QStringLiteral("yyyyMMdd"));
    qint32 somaCredito = 0, somaDebito = 0, somaSaldo = 0;
    for (const LinhaCliente &l : linhas) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_CARTAO, CLI_MATRICULA FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", l.CLI_CODIGO}})
            != TMDDatabase::rsOk)
            return std::nullopt;
        const QString cartao = ds->Eof() ? QString() : ds->FieldByName(QStringLiteral("CLI_CARTAO")).asString().trimmed();
        const QString matricula = ds->Eof() ? QString() : ds->FieldByName(QStringLiteral("CLI_MATRICULA")).asString();
        const QString credito = zeros(centavos(l.credito), 12), debito = zeros(centavos(l.debito), 12),
                      saldo = zeros(centavos(l.credito - l.debito), 12);
        r << QStringLiteral("3") + zeros(l.CNV_CODIGO, 6) + zeros(l.CLI_CODIGO, 9) + zeros(cartao.toLongLong(), 15)
                 + matricula.leftJustified(15, QLatin1Char(' '), true) + credito + debito + saldo;
        // The trailer adds the fields as written.
        somaCredito += credito.toInt();
        somaDebito += debito.toInt();
        somaSaldo += saldo.toInt();
    }
    const int detalhes = int(linhas.size());
    r << QStringLiteral("9") + zeros(detalhes, 6) + zeros(detalhes + 2, 6) + zeros(somaCredito, 15) + zeros(somaDebito, 15) + zeros(somaSaldo, 15);
    return r;
}

bool GravarArquivo(const QString &arquivo, const QStringList &registros, QString &erro)
{
    QStringEncoder ansi(QStringEncoder::Latin1); // the ANSI page of the names and numbers written
    QByteArray dados;
    for (const QString &l : registros)
        dados += QByteArray(ansi.encode(l)) + "\r\n";
    return gravarArquivoAtomico(arquivo, dados, erro);
}

} // namespace ExtratoConvenio
