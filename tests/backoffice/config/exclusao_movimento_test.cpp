// The movement purge: closed and exported days up to the date go whole; open, unexported days,
// days with customer accounts in use and the newest day stay; the run is one transaction, so a
// lock or a kill halfway leaves every day in place and the next run does it all. The screen asks,
// runs and tells.
#include "TerminaisTeste.h"

#include "backoffice/config/AcoesMenuConfiguracao.h"
#include "backoffice/config/movimento/ExclusaoMovimento.h"
#include "backoffice/config/ui/TfrmExclusaoMovimento.h"
#include "core/journal/OperacaoJournal.h"
#include "kit/ShellHooks.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"
#include "support/QuedaProcesso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace {

const QDate D1(2026, 3, 1), D2(2026, 3, 2), D3(2026, 3, 3), D4(2026, 3, 4), D5(2026, 3, 5), D6(2026, 3, 6);

class ExclusaoMovimentoTeste : public TerminaisTeste
{
protected:
    int linhasDoDia(const QDate &d)
    {
        int n = 0;
        for (const char *t : {"CAIXASITUACAO", "CAIXASITUACAOPDV", "VENDA", "VENDAITEM", "VENDAFINAL", "SANGRIA"})
            n += contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D").arg(QLatin1String(t)), {{"D", d}});
        return n;
    }
};

TEST_F(ExclusaoMovimentoTeste, OnlyClosedExportedDaysGoWholeAndTheRestStays)
{
    dia(D1, false, true);  // closed, exported: goes
    dia(D2, false, false); // not exported: stays
    dia(D3, true, true);   // still open: stays
    dia(D4, false, true);  // an open customer account's payment on it: stays
    dia(D5, false, true);  // closed, exported, after the date: stays
    dia(D6, false, true);  // the newest day of the database
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 9, 1, 'A')");
    executar("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA) VALUES (1, 9, 1, :D)", {{"D", D4}});
    // A finished account whose only sale is on the purged day goes with it.
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 8, 1, 'F')");
    executar("UPDATE VENDA SET VCL_CONTROLE = 8 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", D1}});
    executar("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO) VALUES (1, 1, :D, 1)", {{"D", D1}});
    executar("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO) VALUES (1, 2, :D, 1)", {{"D", D2}});
    // stock losses on days the store had no cash day: before the date they go, after it they stay
    executar("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO) VALUES (1, 3, :D, 1)", {{"D", D1.addDays(-5)}});
    executar("INSERT INTO ESTPERDAITEM (LOJ_CODIGO, PDI_CONTROLE, PDI_DATA, ITE_CODIGO) VALUES (1, 4, :D, 1)", {{"D", D6.addDays(20)}});
    // Initial stock counts go up to the date, even on a day kept for its movement; partial counts
    // of the store go whatever their date, another store's stay.
    for (const QDate &d : {D2, D5})
        executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO) VALUES (1, 1, :D, 1)", {{"D", d}});
    executar("CREATE TABLE ESTCONTAGEMPARCIAL (LOJ_CODIGO INTEGER NOT NULL, CTP_DATA DATE, ITE_CODIGO INTEGER)");
    executar("INSERT INTO ESTCONTAGEMPARCIAL (LOJ_CODIGO, CTP_DATA, ITE_CODIGO) VALUES (1, :D, 1)", {{"D", D6.addDays(30)}});
    executar("INSERT INTO ESTCONTAGEMPARCIAL (LOJ_CODIGO, CTP_DATA, ITE_CODIGO) VALUES (2, :D, 1)", {{"D", D1}});
    const int d2 = linhasDoDia(D2);

    const ExclusaoMovimento::Resultado r = ExclusaoMovimento::Excluir(*md, 1, D4);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    ASSERT_EQ(r.excluidos.size(), 1);
    EXPECT_EQ(r.excluidos[0].data, D1);
    EXPECT_EQ(r.excluidos[0].linhas, 7); // situation, terminal situation, sale, item, payment, withdrawal, stock loss
    EXPECT_EQ(r.mantidos, (QList<QDate>{D2, D3, D4}));
    EXPECT_EQ(r.contasExcluidas, 1);
    EXPECT_EQ(linhasDoDia(D1), 0);
    EXPECT_EQ(linhasDoDia(D2), d2);
    for (const QDate &d : {D3, D4, D5, D6})
        EXPECT_EQ(linhasDoDia(d), 6) << d.toString().toStdString();
    EXPECT_EQ(r.linhasSemCaixa, 3); // the loss of a day without cash, an initial and a partial count
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTCONTAGEMINICIAL WHERE CTI_REFERENCIA = :D", {{"D", D5}}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTCONTAGEMINICIAL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTCONTAGEMPARCIAL WHERE LOJ_CODIGO = 2"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTCONTAGEMPARCIAL"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPERDAITEM"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPERDAITEM WHERE PDI_CONTROLE IN (2, 4)"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDACLIENTE"), 1);
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/45/2/04/03/2026")});

    // A date past every day: all qualifying days go but the newest.
    const ExclusaoMovimento::Resultado r2 = ExclusaoMovimento::Excluir(*md, 1, D6.addDays(10));
    ASSERT_TRUE(r2.ok);
    ASSERT_EQ(r2.excluidos.size(), 1);
    EXPECT_EQ(r2.excluidos[0].data, D5);
    EXPECT_EQ(linhasDoDia(D6), 6);
}

// Sale and cash rows stored under a date the store has no cash day for go like any day's, unless a
// customer account in use keeps their day; after the date they stay.
TEST_F(ExclusaoMovimentoTeste, RowsOfADateWithoutCashDayGoUnlessAnAccountKeepsThem)
{
    for (const QDate &d : {D1, D2, D3, D5, D6})
        dia(d, false, true);
    for (const QDate &d : {D2, D3, D5}) {
        executar("DELETE FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", d}});
        executar("DELETE FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", d}});
    }
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 7, 1, 'A')");
    executar("UPDATE VENDA SET VCL_CONTROLE = 7 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", D3}});

    const ExclusaoMovimento::Resultado r = ExclusaoMovimento::Excluir(*md, 1, D4);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(linhasDoDia(D1), 0);
    EXPECT_EQ(linhasDoDia(D2), 0);
    EXPECT_EQ(linhasDoDia(D3), 4) << "kept by the account not finished"; // sale, item, payment, withdrawal
    EXPECT_EQ(linhasDoDia(D5), 4) << "after the date";
    EXPECT_EQ(r.linhasSemCaixa, 4); // the sale, item, payment and withdrawal of the date without cash day
}

// Finished customer accounts left without sales or payments go on every run, also one where no
// cash day qualifies: here the only rows purged are those of a date without cash day.
TEST_F(ExclusaoMovimentoTeste, FinishedAccountsGoEvenWhenNoCashDayIsPurged)
{
    dia(D1, false, true);
    executar("DELETE FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", D1}});
    executar("DELETE FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", D1}});
    dia(D2, false, false); // not exported: stays
    dia(D6, false, true);  // the newest day
    // finished, its only sale on the date without cash day
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 8, 1, 'F')");
    executar("UPDATE VENDA SET VCL_CONTROLE = 8 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", D1}});
    // finished, its sales gone in an earlier run
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 5, 1, 'F')");
    // finished, a sale on the kept day; and an open account
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 6, 1, 'F')");
    executar("UPDATE VENDA SET VCL_CONTROLE = 6 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", D2}});
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 9, 1, 'A')");

    const ExclusaoMovimento::Resultado r = ExclusaoMovimento::Excluir(*md, 1, D4);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.excluidos.isEmpty());
    EXPECT_EQ(linhasDoDia(D1), 0);
    EXPECT_EQ(r.contasExcluidas, 2);
    EXPECT_EQ(texto("SELECT LIST(VCL_CONTROLE) FROM (SELECT VCL_CONTROLE FROM VENDACLIENTE WHERE LOJ_CODIGO = 1 ORDER BY VCL_CONTROLE)"),
              QStringLiteral("6,9"));
}

TEST_F(ExclusaoMovimentoTeste, ALockedDayHalfwayLeavesEveryDayInPlace)
{
    dia(D1, false, true);
    dia(D2, false, true);
    dia(D3, false, true);
    executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO) VALUES (1, 1, :D, 1)", {{"D", D1}});
    // Another terminal holds a row of the second day: the first day is already deleted inside the
    // run when the second one fails.
    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    outro->execute(*tr, QStringLiteral("UPDATE SANGRIA SET PDV_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", D2}});
    const ExclusaoMovimento::Resultado r = ExclusaoMovimento::Excluir(*md, 1, D3);
    tr->rollback();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_TRUE(r.excluidos.isEmpty());
    EXPECT_EQ(linhasDoDia(D1), 6) << "nothing is deleted when the run fails";
    EXPECT_EQ(linhasDoDia(D2), 6);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTCONTAGEMINICIAL"), 1);
    EXPECT_TRUE(auditoria().isEmpty()) << "no audit row for a run that failed";
    // Run again without the lock: both days go now.
    const ExclusaoMovimento::Resultado r2 = ExclusaoMovimento::Excluir(*md, 1, D3);
    ASSERT_TRUE(r2.ok);
    EXPECT_EQ(r2.excluidos.size(), 2);
    EXPECT_EQ(linhasDoDia(D1) + linhasDoDia(D2), 0);
    EXPECT_EQ(linhasDoDia(D3), 6); // the newest day stays
}

TEST_F(ExclusaoMovimentoTeste, ScreenChecksTheDateAsksAndReports)
{
    dia(D1, false, true);
    dia(D2, false, false);
    dia(D3, false, true);
    TfrmExclusaoMovimento f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    f.dedData->setText(QStringLiteral("31/02/2026"));
    prompter->esperarMensagem(QStringLiteral("Data inválida."));
    tecla(&f, Qt::Key_F5);
    f.dedData->setText(QStringLiteral("02/03/2026"));
    prompter->responder(false, QStringLiteral("Deseja realmente fazer a exclusão dos movimentos com data até 02/03/2026"));
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(linhasDoDia(D1), 6);
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("A exclusão de movimento foi realizada com sucesso."));
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(prompter->textos().last(), QStringLiteral("A exclusão de movimento foi realizada com sucesso."));
    EXPECT_EQ(linhasDoDia(D1), 0);
    EXPECT_EQ(linhasDoDia(D2), 6);
}

TEST_F(ExclusaoMovimentoTeste, ScreenTellsAFailureAloneAndOpensTheFiscalMenuFromTheStatusLine)
{
    dia(D1, false, true);
    dia(D2, false, true);
    dia(D3, false, true);
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    TfrmExclusaoMovimento f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    auto *status = f.findChild<QLabel *>(QStringLiteral("sbStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("F12 - Menu Fiscal"));
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), status->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(status, &solta);
    EXPECT_EQ(menus, 1);

    auto outro = db.anexar();
    auto tr = outro->startTransaction();
    outro->execute(*tr, QStringLiteral("UPDATE SANGRIA SET PDV_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", D2}});
    f.dedData->setText(QStringLiteral("03/03/2026"));
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("Não foi possível fazer a exclusão de movimento."));
    tecla(&f, Qt::Key_F5);
    tr->rollback();
    EXPECT_EQ(prompter->textos().last(), QStringLiteral("Não foi possível fazer a exclusão de movimento."));
    EXPECT_EQ(linhasDoDia(D1), 6);
    Untfuncoes::RegistrarMenuFiscal({});
}

TEST_F(ExclusaoMovimentoTeste, RefusedWhileTheDatabaseIsReplicated)
{
    md->bREPLICADOR = true;
    bool aberta = false;
    prompter->esperarMensagemContendo(QStringLiteral("O sistema está configurado para trabalhar com replicação do banco de dados."));
    AcoesMenuConfiguracao::AbrirExclusaoMovimento(*md, [&] { aberta = true; });
    EXPECT_FALSE(aberta);
    md->bREPLICADOR = false;
    AcoesMenuConfiguracao::AbrirExclusaoMovimento(*md, [&] { aberta = true; });
    EXPECT_TRUE(aberta);
}

// ---- killed in the middle of a run ----

const char *const kDadosQueda = "MENDRO_EXCLUSAO_QUEDA_DADOS";

// The child: purges the database of the parent, dying with every day deleted but not committed.
TEST(ExclusaoMovimentoQuedaFilho, Excluir)
{
    const QString banco = qEnvironmentVariable(kDadosQueda);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by ExclusaoMovimentoQueda";
    ScriptedPrompter prompter;
    TMD md;
    TMDCore::makeCurrent(&md);
    FbConnectionParams p;
    p.database = banco;
    md.abrirConexao(p);
    md.iLojaPadrao = md.iLOJ_CODIGO = 1;
    PontoQueda::Instalar([](const char *nome) {
        if (QLatin1String(nome) == QLatin1String("exclusao-movimento"))
            ::kill(::getpid(), SIGKILL);
    });
    (void)ExclusaoMovimento::Excluir(md, 1, D4);
    ADD_FAILURE() << "the run should have died";
}

TEST_F(ExclusaoMovimentoTeste, KilledRunLeavesEveryDayInPlaceAndTheNextRunDoesItAll)
{
    for (const QDate &d : {D1, D2, D3, D4})
        dia(d, false, true);
    // The database file is the child's while it runs.
    md->CancelarTrabalhoAberto();
    md.reset();
    const QuedaProcesso::Resultado r = QuedaProcesso::executar(QStringLiteral("ExclusaoMovimentoQuedaFilho.Excluir"), pasta.path(),
                                                               {{QString::fromLatin1(kDadosQueda), db.lojaPath()}});
    ASSERT_TRUE(r.morreu) << r.saida.toStdString();
    for (const QDate &d : {D1, D2, D3})
        EXPECT_EQ(linhasDoDia(d), 6) << "nothing is deleted by a run that died: " << d.toString().toStdString();
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    md->iLojaPadrao = md->iLOJ_CODIGO = 1;
    md->DefinirBancoLog(db.log());
    const ExclusaoMovimento::Resultado r2 = ExclusaoMovimento::Excluir(*md, 1, D4);
    ASSERT_TRUE(r2.ok);
    EXPECT_EQ(r2.excluidos.size(), 3);
    EXPECT_EQ(linhasDoDia(D1) + linhasDoDia(D2) + linhasDoDia(D3), 0);
    EXPECT_EQ(linhasDoDia(D4), 6);
}

} // namespace
