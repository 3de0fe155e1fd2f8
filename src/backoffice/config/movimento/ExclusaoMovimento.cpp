#include "backoffice/config/movimento/ExclusaoMovimento.h"

#include "core/ParteAtual.h"
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"

#include <QSet>

#include <functional>

namespace ExclusaoMovimento {

namespace {

constexpr int ModuloExclusao = 45;

// Tables of the day keyed by the cash date, in deletion order (children before their parents).
const char *const TabelasVenda[] = {
    "VENDAINFCOMPLEMENTAR", "VENDAITEMNFE", "VENDANFE", "RELVENDACVALE", "RELVENDAFINALCVALE", "VENDAFINALCHEQUE",
    "VENDAFINALMOEDA", "VENDAFINALTEF", "VENDAFINAL", "VENDAITEMOBS", "VENDAIMPPREVENDA", "VENDABALCAO",
    "VENDADELIVERY", "VENDAMESA", "VENDACARTAOLOGABERTURA", "VENDACARTAO", "VENDAMANUAL", "VENDATROCOMOEDA",
    "CANCVENDAITEM", "CANCVENDAITEMAUX", "CANCVENDAAUX", "VENDAITEMJUNCAO", "VENDAITEMTRANSFMESA", "VENDAITEM",
    "VENDATRANSFDATA", "VENDACUPOMPROMOCIONAL", "VENDACREDITO", "RETIRADACOFRE", "RELVENDAVENDACLIENTEPAGTO"};

// The children of an account payment: (table, column holding the payment number).
const std::pair<const char *, const char *> FilhosPagamento[] = {
    {"RELVENDAVENDACLIENTEPAGTO", "VCP_NUMPAGTO"},
    {"RELVENDACLIENTEPAGTOCVALE", "VCP_NUMPAGTO"},
    {"RELVENDACLIENTEPAGTOFINALCV", "VCL_NUMPAGTO"},
    {"VENDACLIENTEPAGTOFINAL", "VCP_NUMPAGTO"},
};

const char *const TabelasCaixa[] = {"VENDACLIENTEPAGTO", "VENDA", "SANGRIAFINAL", "SANGRIA", "SUPRIMENTO", "CONTAGEM",
                                    "ESTVENDA", "CONTROLEDATA", "CAIXA", "CAIXASITUACAOPDV"};

// Stock and staff documents of the day: (items table, document table, date column of the items,
// date column of the document, the document's key columns besides the store).
struct Documento
{
    const char *itens;      // items keyed by the document (may be null)
    const char *documento;  // the document, carrying the date
    const char *data;
    const char *chave;      // the key columns shared by items and document, comma-separated
};
const Documento Documentos[] = {
    {"ESTMOVFUNC", nullptr, "EMV_DATA", nullptr},
    {"MOVFUNCITEMITEMESTOQUE", "MOVFUNC", "MVF_DATA", "MVF_CONTROLE"},
    {"MOVFUNCITEM", "MOVFUNC", "MVF_DATA", "MVF_CONTROLE"},
    {"MOVFUNC", nullptr, "MVF_DATA", nullptr},
    {"ESTACERTOITEM", nullptr, "ACI_DATA", nullptr},
    {"ESTACERTOPRODITEM", "ESTACERTOPROD", "ACP_DATA", "DPE_CODIGO,ACP_CONTROLE"},
    {"ESTACERTOPROD", nullptr, "ACP_DATA", nullptr},
    {"ESTPERDAITEM", nullptr, "PDI_DATA", nullptr},
    {"ESTPERDAPRODITEM", "ESTPERDAPROD", "PDP_DATA", "DPE_CODIGO,PDP_CONTROLE"},
    {"ESTPERDAPROD", nullptr, "PDP_DATA", nullptr},
    {"ESTRECEBIMENTOITEM", nullptr, "REC_DATA", nullptr},
    {"ESTRECEBIMENTO", nullptr, "REC_DATA", nullptr},
    {"ESTTRANSFBAIXAITEM", "ESTTRANSFERENCIA", "TRA_DATA", "DPE_CODIGO,TRA_CONTROLE"},
    {"ESTTRANSFITEM", "ESTTRANSFERENCIA", "TRA_DATA", "DPE_CODIGO,TRA_CONTROLE"},
    {"ESTTRANSFERENCIA", nullptr, "TRA_DATA", nullptr},
};

// "TABLE.COLUMN" of every column of the database, read once per run: a table or column this
// installation does not have is left out of the run.
QSet<QString> Colunas(FbAttachment &att)
{
    QSet<QString> s;
    auto tr = att.startTransaction(FbAttachment::Acesso::SomenteLeitura);
    DataSetPtr ds = att.query(*tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS T, TRIM(RDB$FIELD_NAME) AS C "
                                                  "FROM RDB$RELATION_FIELDS WHERE RDB$SYSTEM_FLAG = 0"));
    for (ds->First(); !ds->Eof(); ds->Next())
        s.insert(ds->FieldByName(QStringLiteral("T")).asString() + QLatin1Char('.') + ds->FieldByName(QStringLiteral("C")).asString());
    tr->commit();
    return s;
}

bool Tem(const QSet<QString> &colunas, const QString &tabela, const QString &coluna)
{
    return colunas.contains(tabela + QLatin1Char('.') + coluna);
}

// The stock and staff documents whose date qualifies: `condicao` turns the date column, given as
// "ALIAS.COLUMN" (E the row deleted, D its document), into the condition on it. Items before their
// documents; a table or column this installation lacks is left out.
QStringList ComandosDocumentos(const QSet<QString> &colunas, const std::function<QString(const QString &data)> &condicao)
{
    QStringList l;
    for (const Documento &d : Documentos) {
        const QString itens = QLatin1String(d.itens);
        if (!d.documento) {
            if (Tem(colunas, itens, QLatin1String(d.data)))
                l << QStringLiteral("DELETE FROM %1 E WHERE E.LOJ_CODIGO = :LOJ AND %2")
                         .arg(itens, condicao(QStringLiteral("E.") + QLatin1String(d.data)));
            continue;
        }
        const QString doc = QLatin1String(d.documento);
        if (!Tem(colunas, doc, QLatin1String(d.data)) || !colunas.contains(itens + QStringLiteral(".LOJ_CODIGO")))
            continue;
        QStringList junta;
        for (const QString &k : QString::fromLatin1(d.chave).split(QLatin1Char(',')))
            junta << QStringLiteral("D.%1 = E.%1").arg(k);
        l << QStringLiteral("DELETE FROM %1 E WHERE E.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM %2 D WHERE D.LOJ_CODIGO = "
                            "E.LOJ_CODIGO AND %3 AND %4)")
                 .arg(itens, doc, junta.join(QStringLiteral(" AND ")), condicao(QStringLiteral("D.") + QLatin1String(d.data)));
    }
    return l;
}

// The sale and cash rows whose cash date qualifies: `condicao` turns the date, given as
// "ALIAS.CAI_DATA" (E the row deleted, P its account payment), into the condition on it. Children
// before their parents; a table this installation lacks is left out.
QStringList ComandosVendaCaixa(const QSet<QString> &colunas, const std::function<QString(const QString &data)> &condicao)
{
    QStringList l;
    const QString cai = QStringLiteral("CAI_DATA");
    for (const char *t : TabelasVenda)
        if (Tem(colunas, QLatin1String(t), cai))
            l << QStringLiteral("DELETE FROM %1 E WHERE E.LOJ_CODIGO = :LOJ AND %2").arg(QLatin1String(t), condicao(QStringLiteral("E.CAI_DATA")));
    // The payments of the day take their children with them.
    for (const auto &[t, num] : FilhosPagamento)
        if (Tem(colunas, QLatin1String(t), QLatin1String(num)) && Tem(colunas, QStringLiteral("VENDACLIENTEPAGTO"), cai))
            l << QStringLiteral("DELETE FROM %1 E WHERE E.LOJ_CODIGO = :LOJ AND EXISTS (SELECT 1 FROM VENDACLIENTEPAGTO P "
                                "WHERE P.LOJ_CODIGO = E.LOJ_CODIGO AND P.VCL_CONTROLE = E.VCL_CONTROLE AND P.VCP_NUMPAGTO = E.%2 "
                                "AND %3)")
                     .arg(QLatin1String(t), QLatin1String(num), condicao(QStringLiteral("P.CAI_DATA")));
    for (const char *t : TabelasCaixa)
        if (Tem(colunas, QLatin1String(t), cai))
            l << QStringLiteral("DELETE FROM %1 E WHERE E.LOJ_CODIGO = :LOJ AND %2").arg(QLatin1String(t), condicao(QStringLiteral("E.CAI_DATA")));
    return l;
}

// Every statement of one day, with its parameters :LOJ and :DIA.
QStringList ComandosDoDia(const QSet<QString> &colunas)
{
    QStringList l = ComandosVendaCaixa(colunas, [](const QString &data) { return data + QStringLiteral(" = :DIA"); });
    l << ComandosDocumentos(colunas, [](const QString &data) { return data + QStringLiteral(" = :DIA"); });
    // The day's own row last: once it is gone the whole day is gone.
    l << QStringLiteral("DELETE FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DIA");
    return l;
}

// The rows dated up to the date on days the store had no cash day at all (a sale or a withdrawal
// stored under a date whose cash day is gone, a receipt or a count on a closed day of the store):
// the per-day run never meets their date, so they qualify unless their day is kept for a customer
// account (a sale of an account not finished, a payment of an account still open), as any day is.
// Sale and cash rows first, then the stock and staff documents. Parameters :LOJ and :ATE.
QStringList ComandosSemCaixa(const QSet<QString> &colunas)
{
    const auto semCaixa = [](const QString &data) {
        const QString alias = data.section(QLatin1Char('.'), 0, 0);
        return data + QStringLiteral(" <= :ATE AND NOT EXISTS (SELECT 1 FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = %1.LOJ_CODIGO "
                                     "AND C.CAI_DATA = %2) "
                                     "AND NOT EXISTS (SELECT 1 FROM VENDA V JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                     "AND VC.VCL_CONTROLE = V.VCL_CONTROLE WHERE V.LOJ_CODIGO = %1.LOJ_CODIGO AND V.CAI_DATA = %2 "
                                     "AND COALESCE(VC.VCL_SITUACAO, 'F') <> 'F') "
                                     "AND NOT EXISTS (SELECT 1 FROM VENDACLIENTEPAGTO VP JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = VP.LOJ_CODIGO "
                                     "AND VC.VCL_CONTROLE = VP.VCL_CONTROLE WHERE VP.LOJ_CODIGO = %1.LOJ_CODIGO AND VP.CAI_DATA = %2 "
                                     "AND VC.VCL_SITUACAO = 'A')")
            .arg(alias, data);
    };
    return ComandosVendaCaixa(colunas, semCaixa) + ComandosDocumentos(colunas, semCaixa);
}

} // namespace

qint64 Resultado::totalLinhas() const
{
    qint64 n = 0;
    for (const DiaExcluido &d : excluidos)
        n += d.linhas;
    return n;
}

QList<QDate> DiasQualificados(TMDCore &md, int loja, const QDate &ate, QList<QDate> *mantidos)
{
    QList<QDate> dias;
    if (mantidos)
        mantidos->clear();
    // Days up to the date, with what keeps each one. The newest cash day of the database always
    // stays (a terminal may still be working on it); days with customer-account sales not finished,
    // or payments of accounts still open, stay with their accounts.
    const QString sql = QStringLiteral(
        "SELECT C.CAI_DATA, C.CAI_ABERTO, C.CAI_EXPORTADO, "
        "(SELECT MAX(M.CAI_DATA) FROM CAIXASITUACAO M) AS ULTIMO, "
        "(SELECT COUNT(*) FROM VENDA V JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.VCL_CONTROLE = V.VCL_CONTROLE "
        "  WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND COALESCE(VC.VCL_SITUACAO, 'F') <> 'F') AS CONTAS, "
        "(SELECT COUNT(*) FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = P.LOJ_CODIGO AND VC.VCL_CONTROLE = P.VCL_CONTROLE "
        "  WHERE P.LOJ_CODIGO = C.LOJ_CODIGO AND P.CAI_DATA = C.CAI_DATA AND VC.VCL_SITUACAO = 'A') AS PAGTOS "
        "FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA <= :ATE ORDER BY C.CAI_DATA");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"ATE", ate}}) != TMDDatabase::rsOk)
        return dias;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QDate dia = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        const bool fica = ds->FieldByName(QStringLiteral("CAI_ABERTO")).asString().trimmed() == QLatin1String("S")
                          || ds->FieldByName(QStringLiteral("CAI_EXPORTADO")).asString().trimmed() != QLatin1String("S")
                          || dia == ds->FieldByName(QStringLiteral("ULTIMO")).asDate()
                          || ds->FieldByName(QStringLiteral("CONTAS")).asInteger() > 0
                          || ds->FieldByName(QStringLiteral("PAGTOS")).asInteger() > 0;
        if (!fica)
            dias << dia;
        else if (mantidos)
            *mantidos << dia;
    }
    return dias;
}

Resultado Excluir(TMDCore &md, int loja, const QDate &ate)
{
    Resultado r;
    FbAttachment *att = MDDatabase(md).ibdConexao();
    if (!att || loja <= 0 || !ate.isValid()) {
        r.erro = QStringLiteral("Loja ou data inválida.");
        return r;
    }
    const QList<QDate> dias = DiasQualificados(md, loja, ate, &r.mantidos);
    QString sqlAtual;
    QList<DiaExcluido> excluidos;
    qint64 linhasSemCaixa = 0;
    int contas = 0;
    try {
        const QSet<QString> colunas = Colunas(*att);
        const QStringList comandos = ComandosDoDia(colunas);
        // The whole run is one transaction, committed once: a failure anywhere (a lock held by a
        // terminal, a foreign key, the process dying) leaves every day as it was.
        auto tr = att->startTransaction();
        for (const QDate &dia : dias) {
            DiaExcluido d{dia, 0};
            for (const QString &sql : comandos) {
                sqlAtual = sql;
                d.linhas += att->execute(*tr, sql, {{"LOJ", loja}, {"DIA", dia}});
            }
            excluidos << d;
        }
        // The documents of days without a cash day.
        for (const QString &sql : ComandosSemCaixa(colunas)) {
            sqlAtual = sql;
            linhasSemCaixa += att->execute(*tr, sql, {{"LOJ", loja}, {"ATE", ate}});
        }
        // The initial stock counts up to the date, whatever day keeps its movement: a count is the
        // opening stock of its reference date, not part of that day's movement.
        if (Tem(colunas, QStringLiteral("ESTCONTAGEMINICIAL"), QStringLiteral("CTI_REFERENCIA"))) {
            sqlAtual = QStringLiteral("DELETE FROM ESTCONTAGEMINICIAL WHERE LOJ_CODIGO = :LOJ AND CTI_REFERENCIA <= :ATE");
            linhasSemCaixa += att->execute(*tr, sqlAtual, {{"LOJ", loja}, {"ATE", ate}});
        }
        // Every partial stock count of the store, whatever its date.
        if (Tem(colunas, QStringLiteral("ESTCONTAGEMPARCIAL"), QStringLiteral("LOJ_CODIGO"))) {
            sqlAtual = QStringLiteral("DELETE FROM ESTCONTAGEMPARCIAL WHERE LOJ_CODIGO = :LOJ");
            linhasSemCaixa += att->execute(*tr, sqlAtual, {{"LOJ", loja}});
        }
        // Finished accounts whose sales and payments are all gone, on every run: also when no cash
        // day went this time (their sales went with the rows of a date without cash day, or an
        // earlier run left them).
        if (Tem(colunas, QStringLiteral("VENDACLIENTE"), QStringLiteral("VCL_SITUACAO"))) {
            sqlAtual = QStringLiteral(
                "DELETE FROM VENDACLIENTE VC WHERE VC.LOJ_CODIGO = :LOJ AND COALESCE(VC.VCL_SITUACAO, 'F') = 'F' "
                "AND NOT EXISTS (SELECT 1 FROM VENDA V WHERE V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.VCL_CONTROLE = VC.VCL_CONTROLE) "
                "AND NOT EXISTS (SELECT 1 FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = VC.LOJ_CODIGO AND P.VCL_CONTROLE = VC.VCL_CONTROLE)");
            contas = int(att->execute(*tr, sqlAtual, {{"LOJ", loja}}));
        }
        PontoQueda::Marcar("exclusao-movimento");
        tr->commit();
    } catch (const FbError &e) {
        // The transaction rolled back as it went out of scope: nothing was deleted.
        (void)MDDatabase(md).TratarErro(e, QStringLiteral("ExclusaoMovimento"), sqlAtual);
        r.erro = QString::fromUtf8(e.what());
        return r;
    }
    r.excluidos = excluidos;
    r.linhasSemCaixa = linhasSemCaixa;
    r.contasExcluidas = contas;
    r.ok = true;
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, ModuloExclusao, 2, ate.toString(QStringLiteral("dd/MM/yyyy")));
    return r;
}

QString Relatorio(const Resultado &r)
{
    QStringList l;
    if (r.excluidos.isEmpty())
        l << QStringLiteral("Nenhum dia foi excluído.");
    else {
        l << QStringLiteral("Dias excluídos: %1 (%2 registros).").arg(r.excluidos.size()).arg(r.totalLinhas());
        for (const DiaExcluido &d : r.excluidos)
            l << QStringLiteral("  %1: %2 registros").arg(d.data.toString(QStringLiteral("dd/MM/yyyy"))).arg(d.linhas);
    }
    if (!r.mantidos.isEmpty()) {
        QStringList m;
        for (const QDate &d : r.mantidos)
            m << d.toString(QStringLiteral("dd/MM/yyyy"));
        l << QStringLiteral("Dias mantidos (abertos, não exportados ou com contas de cliente em uso): %1").arg(m.join(QStringLiteral(", ")));
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace ExclusaoMovimento
