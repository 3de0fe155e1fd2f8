/*
 * Sets up a store whose products carry fiscal data, sells them through the counter and reads back
 * the note rows stored for a sale. SetUp prepares the base fixture, then the rounding, the
 * configuration and the terminal's fields. A test adds products with produto, sells them with
 * vender and passes the returned control number to the readers, which also key on store 1 and the
 * cash date in md. SaidaFilho and lerBanco stand apart from the fixture: they serve a database
 * whose path a child process prints.
 */
#include "NotaTeste.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFileInfo>

void NotaTeste::dadosExtras()
{
    executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_UF, LOJ_CRT, LOJ_ALIQPIS, LOJ_ALIQCOFINS, LOJ_ALIQSIMPLES) "
             "VALUES (1, 'Loja 1', 'SP', 3, 0.65, 3, 2.5) MATCHING (LOJ_CODIGO)");
    // No product filter: this reaches the products store 1 already has. Those added later by
    // produto carry the same tax values in their own inserts, so the two places must change
    // together.
    executar("UPDATE CADPRODUTO SET OCS_CODIGO = 0, CSO_CODIGO = 102, PIS_CST = '01', COF_CST = '01', CMI_CODIGO = 3, "
             "CMS_CODIGO = 4 WHERE LOJ_CODIGO = 1");
    executar("UPDATE RCADPRODUTO SET PRO_CST = '00', PRO_ALIQUOTA = 18, PRO_CFOP = '5102', PRO_NCM = '21069090' WHERE LOJ_CODIGO = 1");
    executar("INSERT INTO CADNCM (NCM_CODIGO, NCM_DESCRICAO) VALUES ('21069090', 'Preparações alimentícias')");
    // One digit short of the eight-digit code above, so a test can point a product at a code of
    // the wrong length that still exists in the table.
    executar("INSERT INTO CADNCM (NCM_CODIGO, NCM_DESCRICAO) VALUES ('2106909', 'Sete dígitos')");
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5102, 'Venda') MATCHING (CFO_CODIGO)");
    executar("UPDATE OR INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO) VALUES (101, 'Com crédito') MATCHING (CSO_CODIGO)");
    executar("UPDATE OR INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO) VALUES ('01', 'Tributável') MATCHING (PIS_CST)");
    executar("UPDATE OR INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO) VALUES ('01', 'Tributável') MATCHING (COF_CST)");
    executar("UPDATE OR INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO) VALUES ('03', 'Por quantidade') MATCHING (PIS_CST)");
    executar("UPDATE OR INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO) VALUES ('03', 'Por quantidade') MATCHING (COF_CST)");
}

void NotaTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    // Halves up, as the terminals of the chain are set.
    Untfuncoes::setRoundingMode(1);
    definirConfig("CFG_NFCESERIEPADRAO", "1");
    definirConfig("CFG_NFCECFOPPADRAO", "5102");
    definirConfig("CFG_NFEQFXENDERECO", "127.0.0.1");
    definirConfig("CFG_NFEQFXPORTA", "8090");
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    md->iPDV_TIPOEMISSAOQFX = emNFC;
    // The same regime that dadosExtras writes to LOJ_CRT; md holds its own copy, so a test that
    // changes one must change the other.
    md->iLOJ_CRT = 3;
}

void NotaTeste::produto(int codigo, const QString &preco)
{
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
             "PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO, OCS_CODIGO, CSO_CODIGO, PIS_CST, COF_CST, CMI_CODIGO, "
             "CMS_CODIGO) VALUES (1, :P, :N, :N, 'UN', 1, 'S', 'N', 'N', 'N', 0, 102, '01', '01', 3, 4)",
             {{"P", codigo}, {"N", QStringLiteral("Produto %1").arg(codigo)}});
    executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALANCA, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, PRO_COMBINACAO, "
             "PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO, PRO_CST, PRO_CFOP, PRO_NCM) "
             "VALUES (1, :P, 'N', 'N', 'N', 'N', 'T', 18, 1, 1, '00', '5102', '21069090')",
             {{"P", codigo}});
    // The price lives here, at level 1, and not in the two product rows above.
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, :P, 1, 'UN', :V, 'S')",
             {{"P", codigo}, {"V", Currency::fromString(preco)}});
}

// Expectations do not stop the sale: after a failed step the rest still runs and a control number
// is still returned, so the first failure reported is the one to read.
int NotaTeste::vender(const std::vector<std::pair<int, QString>> &itens)
{
    for (const auto &[codigo, qtde] : itens) {
        Currency q = Currency::fromString(qtde);
        EXPECT_TRUE(bal->CarregarProduto(QString::number(codigo), QStringLiteral("D"), q)) << codigo;
        EXPECT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q)) << codigo;
    }
    // Number and total are copied before the sale is stored, because InicializarVenda below
    // readies bal for the next one. A total of 30 is written as 30 gross, 30 net and 30 paid, with
    // no discount.
    const int venda = bal->iVEN_CONTROLE;
    const Currency total = bal->vTotBruto;
    (void)md->IncluirVendaFinal(1, total);
    // The totals the payment step writes before the counter stores the sale.
    md->AlterarVenda({.CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = venda, .VEN_VLRBRUTO = total, .VEN_VLRTOTAL = total,
                      .VEN_VLRDESCTO = Currency(), .VEN_VLRPAGO = total});
    EXPECT_TRUE(bal->GravarVendaFinalizada("D", false)) << prompter->textos().join('|').toStdString();
    bal->InicializarVenda(QStringLiteral("D")); // as the screen does for the next sale
    return venda;
}

// Changes the net total alone; gross and paid values stay as vender wrote them, so they may then
// disagree.
void NotaTeste::totalVenda(int venda, const QString &total)
{
    executar("UPDATE VENDA SET VEN_VLRTOTAL = :T WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V",
             {{"T", Currency::fromString(total)}, {"D", md->dCAI_DATA}, {"V", venda}});
}

// The column name is pasted into the SQL, since a parameter can only stand for a value; pass a
// literal column name.
SqlValue NotaTeste::nota(const char *coluna, int venda)
{
    return ler(QStringLiteral("SELECT %1 FROM VENDANFE WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V")
                   .arg(QLatin1String(coluna)),
               {{"D", md->dCAI_DATA}, {"V", venda}});
}

SqlValue NotaTeste::itemNota(const char *coluna, int venda, int item)
{
    return ler(QStringLiteral("SELECT %1 FROM VENDAITEMNFE WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                              "AND VIT_NUMLANCTO = :N")
                   .arg(QLatin1String(coluna)),
               {{"D", md->dCAI_DATA}, {"V", venda}, {"N", item}});
}

// COUNT yields a row even when nothing matches, so a sale without note items gives 0.
int NotaTeste::itensNota(int venda)
{
    return int(ler("SELECT COUNT(*) FROM VENDAITEMNFE WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V",
                   {{"D", md->dCAI_DATA}, {"V", venda}})
                   .asInteger());
}

void NotaTeste::tipoEmissao(int tipo)
{
    definirConfig("CFG_NFCETIPOEMISSAO", QString::number(tipo));
}

void NotaTeste::TearDown()
{
    // The rounding mode outlives the fixture, so it is put back for the tests that follow.
    Untfuncoes::setRoundingMode(0);
    TerminalBalcaoTeste::TearDown();
}

SaidaFilho::SaidaFilho(const QByteArray &saida)
{
    // Both prefixes are six characters long, hence mid(6); trimmed drops the carriage return of a
    // CRLF line. If a prefix repeats, the last line wins.
    for (const QByteArray &l : saida.split('\n')) {
        if (l.startsWith("BANCO="))
            banco = QString::fromLocal8Bit(l.mid(6)).trimmed();
        if (l.startsWith("PASTA="))
            pasta = QString::fromLocal8Bit(l.mid(6)).trimmed();
    }
}

// Owns what the child left on disk: for a database at /tmp/x/loja.fdb the whole of /tmp/x is
// removed. Read the database before this object goes out of scope.
SaidaFilho::~SaidaFilho()
{
    if (!banco.isEmpty())
        QDir(QFileInfo(banco).absolutePath()).removeRecursively();
    // An empty path must not get here: QDir takes it as the current directory, which would then be
    // deleted.
    if (!pasta.isEmpty())
        QDir(pasta).removeRecursively();
}

// Uses an attachment and transaction of its own, so it sees only what others have committed.
// Returns the first column of the first row, or a default SqlValue when there is no row.
SqlValue lerBanco(const QString &banco, const QString &sql)
{
    FbConnectionParams p;
    p.database = banco;
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, sql, {});
    return ds->IsEmpty() ? SqlValue() : ds->Field(0);
}
