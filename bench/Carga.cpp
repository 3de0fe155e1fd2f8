#include "Carga.h"

#include "core/db/FbClient.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace Carga {

Escala &escala()
{
    static Escala e;
    return e;
}

namespace {
QDate &diaDaCarga()
{
    static QDate d;
    return d;
}
} // namespace

QDate hoje()
{
    if (!diaDaCarga().isValid())
        throw std::runtime_error("the loaded period is read when the store is copied");
    return diaDaCarga();
}

QString codigoBarras(int produto)
{
    return QStringLiteral("789") + QString::number(produto).rightJustified(10, QLatin1Char('0'));
}

namespace {

void executar(FbAttachment &att, const QString &sql)
{
    auto tr = att.startTransaction();
    att.execute(*tr, sql);
    tr->commit();
}

} // namespace

void criarLoja(const QString &arquivo)
{
    Schema::criarBanco(arquivo, Schema::Banco::Loja);
    FbConnectionParams p;
    p.database = arquivo;
    auto att = FbAttachment::attach(p);

    QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/0200_catalogue.sql"));
    if (!demo.open(QIODevice::ReadOnly))
        throw std::runtime_error("demo catalogue not found: " MENDRO_DEMO_DIR);
    for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
        executar(*att, cmd);
    executar(*att, QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')"));

    // The products: one statement, one transaction.
    executar(*att, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN "
        "WHILE (I < %1 + %2) DO BEGIN "
        "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, "
        "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
        "VALUES (1, :I, 'Produto ' || MOD(:I * 7919, 100003), 'Produto ' || :I, 'UN', MOD(:I, 3) + 1, 'S', 'N', 'N', 'N'); "
        "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, PRO_QTDEFRACIONADA, "
        "PRO_OBSOBRIGATORIA, PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) "
        "VALUES (1, :I, '789' || LPAD(:I, 10, '0'), 'N', 'N', 'N', 'N', 'T', 18, 1, 1); "
        "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
        "VALUES (1, :I, 1, 'UN', 4.5 + MOD(:I, 20), 'S'); "
        "I = I + 1; END END").arg(kPrimeiroProduto).arg(escala().produtos));

    // The closed sales of the days before today.
    executar(*att, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE D INTEGER = 1; DECLARE V INTEGER; DECLARE I INTEGER; DECLARE DIA DATE; BEGIN "
        "WHILE (D <= %1) DO BEGIN "
        "DIA = CURRENT_DATE - D; V = 1; "
        "WHILE (V <= %2) DO BEGIN "
        "INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
        "VEN_SITUACAO, VEN_CF, VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (1, :DIA, :V, 3, 1, 1, 'F', 'N', 50, 50); "
        "I = 1; "
        "WHILE (I <= %3) DO BEGIN "
        "INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
        "VIT_VLRUNIT, VIT_CANCELADO) VALUES (1, :DIA, :V, :I, %4 + MOD(:V * 31 + :I * 7 + :D, %5), 1, 1, 10, 'N'); "
        "I = I + 1; END "
        "V = V + 1; END "
        "D = D + 1; END END")
                       .arg(escala().dias).arg(kVendasPorDia).arg(kItensPorVenda).arg(kPrimeiroProduto).arg(escala().produtos));
    // Statistics of the new indexes, as a database in use would have them.
    executar(*att, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
        "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
        "EXECUTE STATEMENT 'SET STATISTICS INDEX ' || N; END"));
}

bool prepararLoja(const QString &pasta, const QString &trabalho)
{
    const QString base =
        QDir(pasta).filePath(QStringLiteral("Base_%1_%2.fdb").arg(escala().produtos).arg(escala().dias));
    const bool nova = !QFile::exists(base);
    if (nova) {
        const QString temporaria = base + QStringLiteral(".criando");
        QFile::remove(temporaria);
        criarLoja(temporaria);
        if (!QFile::rename(temporaria, base))
            throw std::runtime_error("the new store could not be put in place");
    }
    QDir(trabalho).removeRecursively();
    if (!QDir().mkpath(trabalho) || !QFile::copy(base, QDir(trabalho).filePath(QStringLiteral("Mendro.fdb"))))
        throw std::runtime_error("the store could not be copied for this run");
    // A store built by an earlier version of the program takes the schema scripts added since, as
    // the program's own start does.
    FbConnectionParams p;
    p.database = QDir(trabalho).filePath(QStringLiteral("Mendro.fdb"));
    auto att = FbAttachment::attach(p);
    (void)Schema::aplicar(*att, Schema::Banco::Loja);
    // A store built by an earlier bench kept an index of its own for the raw search, which the
    // program has not: the two sides now search the same schema.
    auto tr = att->startTransaction();
    const DataSetPtr indice = att->query(*tr, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_BANCADA_DESCRICAO'"));
    tr->commit();
    if (!indice->IsEmpty())
        executar(*att, QStringLiteral("DROP INDEX IX_BANCADA_DESCRICAO"));
    // The loaded period, from the copy before anything is added to it: its last loaded day is the
    // day before the store was built, whatever day it is now.
    tr = att->startTransaction();
    const DataSetPtr ultimo = att->query(*tr, QStringLiteral("SELECT MAX(CAI_DATA) AS ULTIMO FROM VENDA WHERE LOJ_CODIGO = 1"));
    tr->commit();
    const QDate dia = ultimo->IsEmpty() ? QDate() : ultimo->Field(0).asDate();
    if (!dia.isValid())
        throw std::runtime_error("the store has no loaded sales");
    diaDaCarga() = dia.addDays(1);
    return nova;
}

} // namespace Carga
