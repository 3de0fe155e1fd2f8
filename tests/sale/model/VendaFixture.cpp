/*
 * Loads a catalogue script into a test database, places one terminal of store 1 on it, and gives
 * tests short ways to open a sale and launch products. SetUp commits the catalogue before md
 * connects. Launching relies on shared state: abrirVendaBalcao restarts the two launch counters,
 * and lancar reads the open sale's number from md.cdsVenda, so a sale must be open before the
 * first launch. The SQL helpers work through db, not md, so they see only what md has already
 * committed.
 */
#include "VendaFixture.h"

#include "core/db/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

const QDate VendaFixture::Dia(2026, 5, 14);

void VendaFixture::SetUp()
{
    // The demo catalogue of store 1.
    QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/0200_catalogue.sql"));
    // A fatal failure leaves SetUp at once; googletest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << demo.fileName().toStdString();
    const QString script = QString::fromUtf8(demo.readAll());
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        for (const QString &cmd : Schema::dividirComandos(script))
            att->execute(*tr, cmd);
        tr->commit();
    }
    prepararTerminal(md, 1);
    TMDCore::makeCurrent(&md);
}

void VendaFixture::TearDown()
{
    // md is destroyed with the fixture, after TearDown, so its address is withdrawn here while it
    // is still valid.
    TMDCore::forget(&md);
}

void VendaFixture::prepararTerminal(TMD &modulo, int pdv)
{
    modulo.abrirConexao(db.loja());
    modulo.iLOJ_CODIGO = 1;
    modulo.iLojaPadrao = 1;
    modulo.iPDV_CODIGO = pdv;
    // Must be the same date that contar and lancar use in the sale's key; with another one they
    // would look at a different day.
    modulo.dCAI_DATA = Dia;
    modulo.iCAI_ABERTURA = 1;
    modulo.sUSU_NOME = QStringLiteral("OPERADOR");
}

void VendaFixture::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue VendaFixture::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

qint64 VendaFixture::contar(const QString &tabela, int controle)
{
    // A table name cannot be a bound parameter, so it is joined into the text; the table must have
    // these three key columns.
    return ler(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                   + QStringLiteral(" WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
               {{"D", Dia}, {"V", controle}})
        .asInteger();
}

void VendaFixture::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    // The row is written outside md, so its settings are reloaded for the change to count in the
    // same test.
    md.CarregarConfigGeral();
}

int VendaFixture::abrirVendaBalcao()
{
    numLancto = numLanctoF = 1;
    return md.InserirVenda({.TipoVenda = tvBalcao, .TipoVendaSite = 1, .VEN_CF = QStringLiteral("N")});
}

bool VendaFixture::lancar(const QString &codigo, Currency qtdeDigitada)
{
    const std::optional<ProdutoConsultado> p =
        md.ConsProduto({.PRO_CODIGO = codigo, .sTipoTelaVenda = QStringLiteral("D"), .TipoVenda = tvBalcao});
    if (!p)
        return false;
    // When the look-up marks the code as a bar code, its own quantity replaces the one passed in.
    const Currency q = p->CodBarra ? p->Qtde : qtdeDigitada;
    bool bal = false, fr = false;
    if (!md.ConsProdutoBalancaQtdeFracionada(p->iPRO_CODIGO, bal, fr))
        return false;
    const int ven = int(md.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const VendaItemInserido item = md.InserirVendaItem(
        {.CAI_DATA = Dia, .VEN_CONTROLE = ven, .VIT_NUMLANCTO = numLancto, .VIT_NUMLANCTOF = numLanctoF,
         .VIT_HORA = QTime(12, 0), .PRO_CODIGO = p->iPRO_CODIGO, .PRO_CODBARRA = p->PRO_CODBARRA,
         .PNI_NIVEL = p->PNI_NIVEL, .PRO_DESCRICAO = p->PRO_DESCRICAO, .PNI_DESCRICAO = p->PNI_DESCRICAO,
         .PRO_UNIDADE = p->PRO_UNIDADE, .PRO_IMAGEM = p->PRO_IMAGEM, .VIT_VLRUNIT = p->PNI_VALOR,
         .VIT_VLRPO = p->PNI_VALORPO, .VIT_QTDE = q, .DPI_CODIGO = p->DPI_CODIGO, .VIT_TRP = p->TRP_CODIGO,
         .TipoVendaSite = 1, .VIT_ALIQUOTA = QStringLiteral("T18,00"), .PRO_BALANCA = bal,
         .PRO_QTDEFRACIONADA = fr});
    // Continue from the numbers the insert returned, which may differ from those proposed.
    numLancto = item.VIT_NUMLANCTO;
    numLanctoF = item.VIT_NUMLANCTOF;
    ++numLancto;
    // The second counter moves only for an item with a value: after a first item at 5.50 the
    // counters are 2 and 2, after a first item at zero they are 2 and 1.
    if (p->PNI_VALOR * q > Currency())
        ++numLanctoF;
    return bool(item);
}
