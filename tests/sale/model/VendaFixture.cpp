#include "VendaFixture.h"

#include "core/db/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

const QDate VendaFixture::Dia(2026, 5, 14);

void VendaFixture::SetUp()
{
    // The demo catalogue of store 1.
    QFile demo(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../../../db/demo/0200_catalogue.sql")));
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
    MD = &md;
}

void VendaFixture::TearDown()
{
    if (MD == &md)
        MD = nullptr;
}

void VendaFixture::prepararTerminal(TMD &modulo, int pdv)
{
    modulo.abrirConexao(db.loja());
    modulo.iLOJ_CODIGO = 1;
    modulo.iLojaPadrao = 1;
    modulo.iPDV_CODIGO = pdv;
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
    md.CarregarConfigGeral();
}

int VendaFixture::abrirVendaBalcao()
{
    numLancto = numLanctoF = 1;
    return md.InserirVenda(tvBalcao, 1, 0, QStringLiteral("N"), {}, {}, {}, {}, {}, {}, {}, {}, 0);
}

bool VendaFixture::lancar(const QString &codigo, Currency qtdeDigitada)
{
    int pro = 0, nivel = 0, dpi = 0, prio = 0, trp = 0, principal = 0;
    QString desc, nivelDesc, un, img, barra;
    Currency valor, valorPo, qtde;
    bool codBarra = false, peso = false, frac = false, acomp = false;
    if (!md.ConsProduto(codigo, pro, nivel, desc, nivelDesc, un, img, valor, valorPo, qtde, codBarra, dpi, prio, trp,
                        peso, QLatin1Char('G'), barra, frac, QStringLiteral("D"), acomp, principal, false, tvBalcao,
                        tvNone, false))
        return false;
    const Currency q = codBarra ? qtde : qtdeDigitada;
    bool bal = false, fr = false;
    md.ConsProdutoBalancaQtdeFracionada(pro, bal, fr);
    const int ven = int(md.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const bool ok = md.InserirVendaItem(true, Dia, {}, {}, ven, numLancto, numLanctoF, QTime(12, 0), pro, barra, nivel, desc,
                                        nivelDesc, {}, un, img, valor, valorPo, {}, q, QStringLiteral("N"), 0,
                                        QStringLiteral("N"), QStringLiteral("N"), {}, dpi, 0, trp, 0, {}, {}, 0, 1, 0,
                                        QStringLiteral("T18,00"), QStringLiteral("N"), 0, bal, fr, {}, 0, 0, {}, false,
                                        {}, {});
    ++numLancto;
    if (valor * q > Currency())
        ++numLanctoF;
    return ok;
}
