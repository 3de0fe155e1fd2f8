// The movement of days the user picks, sent again: the listing of a period's closed days, the
// screen's checks (at most 31 days, an empty or open-only period) and the send of an exported day.
#include "SyncFixture.h"

#include <QDir>

#include "sync/ArquivoMovimento.h"
#include "sync/Comunicador.h"
#include "sync/ui/TfrmComuSincGerarArqDataNaoExpo.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// Checks the resending of chosen days both through the Sincronismo functions and through the
// TfrmComuSincGerarArqDataNaoExpo form. diaVendido prepares closed days with a sale, and MatrizSim
// plays the head office: apontarPara directs the sending to it, and the tests then read what it
// received. Messages and answers are queued in prompter before the call that shows them. The
// exported mark of each day is read back from the database to see which days were really sent.
class DatasEscolhidasTest : public SyncFixture
{
protected:
    // Makes a closed day with one sale of 4.00. Tests that create several days pass a different
    // controle for each.
    void diaVendido(const QDate &d, int controle = 1)
    {
        dia(d);
        venda(d, controle, 1, "1", "4.00", QTime(10, 0));
    }
    // Sets the two dates as raw text, as if typed, so a test can also enter dates that do not
    // exist.
    void periodo(TfrmComuSincGerarArqDataNaoExpo &t, const QString &de, const QString &ate)
    {
        t.dedInicial->setText(de);
        t.dedFinal->setText(ate);
    }
};

TEST(DiaCaixaTexto, DataTresBrancosEExportada)
{
    // The blanks between date and mark are part of the expected text.
    EXPECT_EQ(Sincronismo::TextoDiaCaixa({QDate(2015, 12, 31), true}), QStringLiteral("31/12/2015       SIM"));
    EXPECT_EQ(Sincronismo::TextoDiaCaixa({QDate(2016, 1, 2), false}), QStringLiteral("02/01/2016       NÃO"));
}

TEST_F(DatasEscolhidasTest, UmDiaJaExportadoVaiDeNovoSemTocarNosOutros)
{
    MatrizSim m({QStringLiteral("--usuario"), QStringLiteral("DEMO"), QStringLiteral("--senha"), QStringLiteral("segredo")});
    apontarPara(m);
    const QDate d30(2015, 12, 30), d31(2015, 12, 31);
    diaVendido(d30, 1);
    diaVendido(d31, 2);
    // One day is already marked and the other is not, so the listing below must return both kinds.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE CAI_DATA = :D"), {{"D", d30}});

    QList<Sincronismo::DiaCaixa> dias;
    ASSERT_TRUE(Sincronismo::ListarDiasFechados(md, 1, d30, d31, dias));
    // The days come in date order, which the checks by position rely on.
    ASSERT_EQ(dias.size(), 2);
    EXPECT_TRUE(dias[0].exportado);
    EXPECT_FALSE(dias[1].exportado);

    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataExportada(md, 1, {d30});
    ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
    EXPECT_EQ(e.dias, QList<QDate>{d30});
    // The head office holds the file of the day sent, named after it; the other day is still due.
    EXPECT_EQ(m.recebido(QStringLiteral("sinc00000012330122015.045")), Movimento::LerArquivoMovimento(e.arquivo));
    EXPECT_EQ(exportado(d30), QStringLiteral("S"));
    // The day that was not chosen stays pending, though it lies next to the one sent and was
    // listed with it.
    EXPECT_EQ(exportado(d31), QStringLiteral("N"));
}

TEST_F(DatasEscolhidasTest, ListaVaziaNaoGeraNada)
{
    prompter.esperarMensagem(QStringLiteral("Lista de data vazia."));
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataExportada(md, 1, {});
    EXPECT_TRUE(e.arquivo.isEmpty());
    // The refusal comes before anything is written: the folder of the movement files stays empty.
    EXPECT_TRUE(QDir(md.sCFG_PATHSINC).entryList(QDir::Files).isEmpty());
}

TEST_F(DatasEscolhidasTest, TelaRecusaDatasInvalidasEPeriodoSoComDiasAbertos)
{
    // The "S" leaves this day open. It is the only day in February, so the last case below finds
    // no closed day.
    dia(QDate(2016, 2, 1), QStringLiteral("S"));
    TfrmComuSincGerarArqDataNaoExpo t;
    struct Caso
    {
        QString de, ate, mensagem;
    };
    // In order: a day that does not exist, an end date left as the blank mask, an end before the
    // start, and a valid period whose only day is open.
    const Caso casos[] = {
        {QStringLiteral("32/01/2016"), QStringLiteral("01/02/2016"), QStringLiteral("Data inicial inválida.")},
        {QStringLiteral("01/02/2016"), QStringLiteral("  /  /    "), QStringLiteral("Data final inválida.")},
        {QStringLiteral("02/02/2016"), QStringLiteral("01/02/2016"), QStringLiteral("A data final deve ser maior ou igual à data inicial.")},
        {QStringLiteral("01/02/2016"), QStringLiteral("29/02/2016"), QStringLiteral("Período sem movimentação.")},
    };
    for (const Caso &c : casos) {
        periodo(t, c.de, c.ate);
        prompter.esperarMensagem(c.mensagem);
        EXPECT_FALSE(t.Consultar()) << c.mensagem.toStdString();
        EXPECT_EQ(t.lbxDatas->count(), 0);
    }
    // With an empty list the message asks for another period; a filled list with nothing ticked
    // gets a different one, tested below.
    prompter.esperarMensagem(QStringLiteral("Lista de data vazia. Selecione um período que possua movimentação."));
    EXPECT_FALSE(t.Exportar());
}

TEST_F(DatasEscolhidasTest, NoMaximoTrintaEUmDias)
{
    MatrizSim m;
    apontarPara(m);
    const QDate inicio(2016, 1, 1);
    // Adds 0 to 31 days to 1 January, so the last of the 32 days is 1 February, one more than the
    // limit.
    for (int i = 0; i < 32; ++i)
        diaVendido(inicio.addDays(i), i + 1);
    TfrmComuSincGerarArqDataNaoExpo t;
    periodo(t, QStringLiteral("01/01/2016"), QStringLiteral("01/02/2016"));
    ASSERT_TRUE(t.Consultar());
    ASSERT_EQ(t.lbxDatas->count(), 32);
    EXPECT_EQ(t.lbxDatas->item(0)->text(), QStringLiteral("01/01/2016       NÃO"));

    // Days are listed unticked, so exporting straight after the query is refused.
    prompter.esperarMensagem(QStringLiteral("Selecione pelo menos uma data."));
    EXPECT_FALSE(t.Exportar());

    // Ticks 32 days. The limit applies to the ticked days and not to the listed ones, so unticking
    // the last makes the selection valid.
    t.SelecionarTudo();
    prompter.esperarMensagem(QStringLiteral("É possível exportar no máximo 31 datas por vez."));
    EXPECT_FALSE(t.Exportar());
    EXPECT_TRUE(m.registro().isEmpty()); // nothing sent

    // Declining the question sends nothing either.
    t.lbxDatas->item(31)->setCheckState(Qt::Unchecked);
    prompter.responder(false, QStringLiteral("Confirma a Exportação de Movimento?"));
    EXPECT_FALSE(t.Exportar());
    EXPECT_TRUE(m.registro().isEmpty());

    prompter.responder(true, QStringLiteral("Confirma a Exportação de Movimento?"));
    ASSERT_TRUE(t.Exportar());
    ASSERT_FALSE(m.registro().isEmpty());
    // The file holds the 31 days ticked: its name carries the last of them.
    EXPECT_EQ(m.registro()[0], QStringLiteral("MOVIMENTO sinc00000012331012016.045"));
    EXPECT_EQ(exportado(inicio.addDays(30)), QStringLiteral("S"));
    // Day 30 after the start is 31 January, the last one ticked; day 31 is 1 February, which was
    // unticked and stays pending.
    EXPECT_EQ(exportado(inicio.addDays(31)), QStringLiteral("N"));
}

} // namespace
