/*
 * Gives the counter tests their shared steps: seeding rows by SQL, steering and reading the
 * simulated printer, launching items and reading the engine's own counters. The fixture's methods
 * work on the terminal's objects `md` and `bal`, so a setting changed here applies to every later
 * step of the same test. An item goes through a look-up and then a launch, the first leaving in
 * `bal` what the second needs. Closing a sale in cash is a free function that receives the two
 * objects and ends by preparing `bal` for the next sale.
 */
#include "BalcaoTeste.h"

#include "core/db/FbClient.h"
#include "core/db/Schema.h"
#include "core/security/PasswordHash.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QFile>

using SimuladorECF::controle;
using SimuladorECF::pastaPlataforma;

void BalcaoTeste::dadosExtras()
{
    executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 1, 'SEM CEBOLA')");
    executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 2, 'BEM PASSADO')");
    executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 3, 'GELADO')");
}

void BalcaoTeste::simular(const char *chave, const QString &valor)
{
    // The simulator answers 1 when it takes the condition. A failed ASSERT leaves only this
    // helper, so the test itself carries on after the recorded failure.
    ASSERT_EQ(controle()(chave, valor.toLatin1().constData()), 1) << chave;
}

void BalcaoTeste::preVendaTerminal(bool sim)
{
    // "P" makes the terminal launch pre-sales. The empty string takes it back to ordinary sales,
    // which a test does before importing a pre-sale.
    md->sPDV_BALTERMAUTOATENDIMENTO = sim ? QStringLiteral("P") : QString();
}

QString BalcaoTeste::serieImpressora()
{
    QString s;
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT; on
    // failure the caller gets whatever `s` holds.
    EXPECT_TRUE(Untbematech::Bem1_NumSerie(s));
    return s.trimmed();
}

QString BalcaoTeste::cooImpressora()
{
    QString s;
    EXPECT_TRUE(Untecf::NumeroCupom(2, s));
    return s.trimmed();
}

bool BalcaoTeste::cupomAberto()
{
    return Untecf::CupomFiscalAberto(2);
}

void BalcaoTeste::etiquetaBalanca()
{
    // The code takes positions 2 to 6 and the total quantity 8 to 12, so position 7 belongs to
    // neither. With three decimals, the quantity digits 01250 stand for 1.250.
    definirConfig("CFG_ETIQUETACODBARRAS", "S");
    definirConfig("CFG_MODELOETIQUETA", "Q");
    definirConfig("CFG_POSINICIALCODIGO", "2");
    definirConfig("CFG_QTDEDIGITOSCODIGO", "5");
    definirConfig("CFG_POSINICIALQTDETOTAL", "8");
    definirConfig("CFG_QTDEDIGITOSQTDETOTAL", "5");
    definirConfig("CFG_QTDECASASDECQTDETOTAL", "3");
}

bool BalcaoTeste::lancar(const QString &codigo, const QString &qtde, const QString &modo)
{
    Currency q = Currency::fromString(qtde);
    // `codigo` may be a bar code, so the launch uses the product code the look-up left in `bal`. A
    // refused look-up returns before the launch, which would otherwise work with an earlier
    // product.
    if (!bal->CarregarProduto(codigo, modo, q))
        return false;
    return bal->LanctoItem(bal->iPRO_CODIGO, modo, q);
}

void BalcaoTeste::criarUsuarios()
{
    // Each person takes three rows: the user, the employee and the link between them, so the name
    // and the employee code must agree across all three. FUN_GERENTE sets the supervisor apart
    // from the cashier.
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('ANA', :S, 0)",
             {{"S", PasswordHash::gerar(QStringLiteral("4826"), 1000)}});
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 1, 'ANA', 'S')");
    executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA', 1, 1)");
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('BETO', :S, 0)",
             {{"S", PasswordHash::gerar(QStringLiteral("7391"), 1000)}});
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 2, 'BETO', 'N')");
    executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('BETO', 1, 2)");
}

void BalcaoTeste::catalogoGrande(int produtos, int primeiro)
{
    // The loop runs inside the server, which spares a round trip per row. %1 is the count and %2
    // the first code: 3 products from 1001 give 1001, 1002 and 1003, the first with bar code
    // 7890000001001.
    executar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = %2; BEGIN "
        "WHILE (I < %2 + %1) DO BEGIN "
        "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, "
        "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
        "VALUES (1, :I, 'Produto ' || :I, 'Produto ' || :I, 'UN', 1, 'S', 'N', 'N', 'N'); "
        "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, PRO_QTDEFRACIONADA, "
        "PRO_OBSOBRIGATORIA, PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) "
        "VALUES (1, :I, '789' || LPAD(:I, 10, '0'), 'N', 'N', 'N', 'N', 'T', 18, 1, 1); "
        "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
        "VALUES (1, :I, 1, 'UN', 4.5, 'S'); "
        "I = I + 1; END END").arg(produtos).arg(primeiro));
}

namespace {
// One figure the engine keeps for the attachment, read by `sql` as the column N.
qint64 contagemDaConexao(FbAttachment *att, const char *sql)
{
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(*tr, QString::fromLatin1(sql));
    tr->commit();
    return ds->FieldByName(QStringLiteral("N")).asInteger();
}
} // namespace

qint64 BalcaoTeste::paginasEscritas()
{
    // The figure grows for as long as the attachment lives, so a test compares two looks. The
    // filter on CURRENT_CONNECTION leaves out the work of other attachments.
    return contagemDaConexao(md->ibdConexao(), "SELECT I.MON$PAGE_WRITES AS N FROM MON$ATTACHMENTS A "
                                               "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                               "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
}

qint64 BalcaoTeste::registrosLidos()
{
    return contagemDaConexao(md->ibdConexao(), "SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS N FROM MON$ATTACHMENTS A "
                                               "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                               "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
}

void fecharVendaEmDinheiro(TMD &md, TmdBalcao &bal, bool fiscal, const QString &serie)
{
    // Number and total are copied first, so that the coupon, the payment and the sale row all
    // carry the same values whatever the later calls change in `bal`.
    const int ven = bal.iVEN_CONTROLE;
    const Currency total = bal.vTotBruto;
    if (fiscal) {
        tFinalizadores dinheiro;
        dinheiro.VFI_NUMFINA = 1;
        dinheiro.Codigo = 1;
        dinheiro.Nome = "DINHEIRO";
        dinheiro.ECF_DESCRICAO = "Dinheiro";
        dinheiro.Valor = total;
        EXPECT_TRUE(Untecf::FinalizarCupom({.Modelo = 2, .NumSerie = serie, .COO = bal.sVEN_COO, .CCF = bal.sVEN_CCF,
                                            .Finalizadores = {dinheiro}, .VlrBruto = total}));
    }
    // The payment is entered before the totals and the storing of the sale. A sale that is not
    // fiscal gets a blank in VEN_CF, not an "N".
    md.IncluirVendaFinal(1, total);
    md.AlterarVenda({.CAI_DATA = md.dCAI_DATA, .VEN_CONTROLE = ven, .VEN_VLRBRUTO = total, .VEN_VLRTOTAL = total,
                     .VEN_VLRPAGO = total, .VEN_CF = fiscal ? "S" : " ", .VEN_HORACF = QTime::currentTime()});
    EXPECT_TRUE(md.EfetivarVenda("D", total));
    md.FecharVenda();
    bal.InicializarVenda("D");
}
