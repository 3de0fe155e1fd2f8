/*
 * Checks the store performance report at its three stages: the figures Desempenho::Ler gathers
 * from the database, the lines Desempenho::Escrever makes of them, and the screen that validates
 * the period, shows the text, prints it and records an audit row. The fixture's figures are worked
 * out by hand, and some tests fill a Dados themselves to reach cases the data does not give.
 * Screen tests depend on the shared md settings and on the prompter, whose expected messages and
 * answers must be set before the click that needs them. Waits for the printer go to a recorder, so
 * no test really pauses.
 */
#include "VendasFixture.h"

#include "core/db/FbClient.h"
#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "core/Untfuncoes_text.h"
#include "reports/Desempenho.h"
#include "reports/ui/TfrmRelDesempenho.h"
#include "printing/RelatorioWindows.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include <QDialog>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// The fixture's two days plus what the operating result and the product mix need: the product in
// group 3 "LANCHES" costing 3,00 a unit (2 x an item registered at 1,50), a cash payment of 8,50 on
// the counter sale, a withdrawal of 2,00 in cash (and a cancelled one of 5,00), the cash count of
// that register, and a debit method with a 20-character name and no movement.
class DesempenhoTest : public VendasFixture
{
protected:
    // Everything here hangs on the sales VendasFixture has written, so its SetUp goes first.
    // Method 1 is flagged as debit, which is why its takings are later subtracted from the
    // operating result, while method 3 is not and must be missing from that list.
    void SetUp() override
    {
        VendasFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 3, 'LANCHES')",
                 "UPDATE CADPRODUTO SET GRP_CODIGO = 3 WHERE PRO_CODIGO = 10",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 10, 0, '')",
                 "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, 1, 'PAO', 'S')",
                 "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 1, 1.5)",
                 "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, 0, 1, 2)",
                 "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 1, 'DINHEIRO', 'S', 'S')",
                 "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 2, 'CARTAO DE DEBITO MAS', 'S', 'S')",
                 "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO) VALUES (1, 3, 'CREDITO', 'S', 'N')",
             })
            executar(QString::fromLatin1(sql));
        executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFI_VALOR) VALUES (1, :D, 1, 1, 1, 8.5)"),
                 {{"D", d1()}});
        executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA) "
                                "VALUES (1, :D, 1, 1, 1, 2, 'N')"),
                 {{"D", d1()}});
        // The withdrawal's share by payment method: it is taken from method 1, so DINHEIRO falls
        // from 8,50 to 6,50.
        executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) VALUES (1, :D, 1, 1, 2)"), {{"D", d1()}});
        // Cancelled, so its 5,00 must not reach TOTSANGRIA, which stays at 2,00.
        executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA) "
                                "VALUES (1, :D, 2, 1, 1, 5, 'S')"),
                 {{"D", d1()}});
        // The system total is 8,00 and the counted one 10,00. The text then shows 10 / 8 = 125,00
        // as the counted share and 2,00 as the difference.
        executar(QStringLiteral("INSERT INTO CONTAGEM (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, FIN_CODIGO, CTG_VLRSISTEMA, CTG_VLRMANUAL) "
                                "VALUES (1, :D, 1, 1, 1, 8, 10)"),
                 {{"D", d1()}});
        // The printed product mix waits for the printer: here the waits are recorded, with the
        // product rows already written when each came.
        Desempenho::DefinirPausa([this](int ms) { pausas.emplace_back(ms, m_escrito ? QString::fromLatin1(m_escrito->conteudo()).count(QStringLiteral("PROD ")) : -1); });
    }

    // The recorder captures this test object, so it has to be replaced before the object goes; a
    // later report would otherwise call into a destroyed fixture.
    void TearDown() override
    {
        Desempenho::DefinirPausa({});
        VendasFixture::TearDown();
    }

    std::vector<std::pair<int, qsizetype>> pausas; // each wait: its milliseconds, the product rows written before it
    // The buffer being written, not owned. It is set just around a call to Escrever and is null
    // the rest of the time, when a wait is recorded with -1 rows.
    ArquivoImpressao *m_escrito = nullptr;

    // Reads store 1 over the fixture's two days. If the read fails, the failure is recorded and
    // empty figures are returned, so the caller's own checks still run.
    Desempenho::Dados figuras(const Desempenho::Opcoes &o = {})
    {
        std::optional<Desempenho::Dados> d = Desempenho::Ler(1, d1(), d2(), o);
        EXPECT_TRUE(d);
        return d.value_or(Desempenho::Dados{});
    }

    // Writes to memory and returns the lines without their carriage returns. visualizacao chooses
    // the viewer's 80-column text; when it is false the printer profile sets the width.
    static QStringList texto(const Desempenho::Dados &d, const Desempenho::Opcoes &o, const tImpressora &imp, bool visualizacao)
    {
        ArquivoImpressao F;
        F.abrirMemoria();
        Desempenho::Escrever(F, imp, d, o, d1(), d2(), visualizacao);
        return QString::fromLatin1(F.conteudo()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(DesempenhoTest, OperatingResultOfTheClosedDaysOfTheStore)
{
    const Desempenho::Dados d = figuras();
    // Gross sales by mode; the cancelled sale, the open one and store 2's are out.
    EXPECT_EQ(d.FB_BALCAO, Apoio::c("10"));
    // These modes and the counter's 10,00 add up to the gross: 10 + 15 + 26 + 20 + 9,99 + 30 =
    // 110,99.
    EXPECT_EQ(d.FB_DELIVERY, Apoio::c("15"));
    EXPECT_EQ(d.FB_MESA, Apoio::c("26"));
    EXPECT_EQ(d.FB_CARTAO, Apoio::c("20"));
    EXPECT_EQ(d.FB_MANUAL, Apoio::c("9.99"));
    EXPECT_EQ(d.FB_NFE, Apoio::c("30"));
    EXPECT_EQ(d.bruto(), Apoio::c("110.99"));
    EXPECT_EQ(d.DESCONTO, Apoio::c("1.75"));
    EXPECT_EQ(d.TXENTREGA, Apoio::c("4"));
    EXPECT_EQ(d.TXSERVICO, Apoio::c("2.6"));
    EXPECT_EQ(d.VLRTXSERV, Apoio::c("2"));
    EXPECT_EQ(d.TOTSANGRIA, Apoio::c("2"));
    ASSERT_EQ(d.debitos.size(), 2u); // by name; the credit method is not a debit one
    EXPECT_EQ(d.debitos[0].nome, QStringLiteral("CARTAO DE DEBITO MAS"));
    EXPECT_EQ(d.debitos[0].total, Currency());
    // The list is ordered by name, so DINHEIRO comes second, after the card method that had no
    // movement and still has its entry.
    EXPECT_EQ(d.debitos[1].total, Apoio::c("6.5")); // 8,50 taken less the 2,00 withdrawn
    // 110,99 + 4 + 2,60 + 2 - 2 - 1,75 - 6,50
    EXPECT_EQ(d.resultado(), Apoio::c("109.34"));
    // Sale 6, all its items cancelled, is no ticket, as on the revenue report and the closing.
    EXPECT_EQ(d.TC, 7);
    EXPECT_EQ(d.QTDECLIENTE, 3);
    EXPECT_EQ(d.clientes, 9); // six tickets outside tables and the table's three customers
    // Both averages divide the gross sales and not the operating result: 110,99 / 7 = 15,86 by
    // ticket and 110,99 / 9 = 12,33 by customer.
    EXPECT_EQ(d.ticketMedio(), Apoio::c("15.86"));
    EXPECT_EQ(d.ticketMedioCliente(), Apoio::c("12.33"));
    EXPECT_EQ(d.QTDENTREGA, 1);
    ASSERT_EQ(d.manuais.size(), 1u);
    EXPECT_EQ(d.manuais[0].tipo, 3);
    EXPECT_EQ(d.manuais[0].liquido(), Apoio::c("10.49"));
    // One row per net unit price; each unit costs 3,00.
    ASSERT_EQ(d.produtos.size(), 8u);
    Currency subtotal, custo;
    for (const Desempenho::Produto &p : d.produtos) {
        EXPECT_EQ(p.grupo, 3);
        EXPECT_EQ(p.descricao, QStringLiteral("X-BURGUER"));
        subtotal += p.subtotal;
        custo += p.custo;
    }
    EXPECT_EQ(d.produtos[0].subtotal, Apoio::c("10"));
    // Two units at 3,00. Over all eight rows the cost of 27,00 stands for nine units, so one row
    // more than the others has a second unit.
    EXPECT_EQ(d.produtos[0].custo, Apoio::c("6"));
    EXPECT_EQ(subtotal, Apoio::c("110.99"));
    EXPECT_EQ(custo, Apoio::c("27"));
    ASSERT_EQ(d.tipos.size(), 1u);
    EXPECT_EQ(d.tipos[0].codigo, 0); // the items carry no head-office sale type
    EXPECT_EQ(d.tipos[0].subtotal, Apoio::c("110.99"));
}

// The second day's registers are reopened after the sales exist, so the same data shows which
// figures depend on the register being closed.
TEST_F(DesempenhoTest, OpenRegistersCountOnlyInTicketsDiscountsAndSaleTypes)
{
    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'A' WHERE CAI_DATA = :D"), {{"D", d2()}});
    // The answer is an optional: comparing with a held false tells "no closed register" apart from
    // an empty result, which would fail here.
    EXPECT_EQ(Desempenho::HaCaixaFechado(1, d2(), d2()), std::optional<bool>(false));
    EXPECT_EQ(Desempenho::HaCaixaFechado(1, d3(), d3()), std::optional<bool>(false));
    EXPECT_EQ(Desempenho::HaCaixaFechado(2, d1(), d2()), std::optional<bool>(false));
    // One closed register anywhere in the period is enough: the first day has one, although the
    // second is open and the third has none.
    EXPECT_EQ(Desempenho::HaCaixaFechado(1, d1(), d3()), std::optional<bool>(true));
    const Desempenho::Dados d = figuras();
    // The card and manual sales belong to the reopened day, so their modes drop to zero and the
    // product mix loses three of its eight rows.
    EXPECT_EQ(d.FB_CARTAO, Currency());
    EXPECT_EQ(d.FB_MANUAL, Currency());
    EXPECT_TRUE(d.manuais.empty());
    EXPECT_EQ(d.produtos.size(), 5u);
    EXPECT_EQ(d.TC, 7);
    EXPECT_EQ(d.VLRTXSERV, Apoio::c("2")); // the tab-card figures are not limited to closed registers
    // Sale types still add up to the full 110,99, so with an open register in the period they no
    // longer agree with the gross sales.
    EXPECT_EQ(d.tipos[0].subtotal, Apoio::c("110.99"));
}

TEST_F(DesempenhoTest, NoTicketsGiveZeroAverages)
{
    Desempenho::Dados d;
    // A non-zero gross with no tickets shows that the zero averages come from the guard on the
    // divisor and not from a zero amount.
    d.FB_BALCAO = Apoio::c("10");
    EXPECT_EQ(d.ticketMedio(), Currency());
    EXPECT_EQ(d.ticketMedioCliente(), Currency());
    // Name, system total and counted total, in that order: the 5,00 is printed in the counted
    // column.
    d.contagem.push_back({QStringLiteral("DINHEIRO"), Currency(), Apoio::c("5")});
    tImpressora imp;
    const QStringList l = texto(d, {}, imp, true);
    EXPECT_TRUE(l.contains(QStringLiteral("TC-Total Cupom............:          0")));
    EXPECT_TRUE(l.contains(QStringLiteral("TM-Ticket Medio.............:       0,00")));
    // A count whose system total is 0 shows every share as 0,00.
    EXPECT_TRUE(l.contains(QStringLiteral("DINHEIRO      0,00   0,00    5,00   0,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL         0,00           5,00   0,00")));
}

TEST_F(DesempenhoTest, TextFollowsWidthZeroFlagAndHomologation)
{
    const Desempenho::Dados d = figuras();
    tImpressora imp;
    imp.TipoColuna = 1;
    imp.Termica = QStringLiteral("S");
    imp.AjusteBobina = 2;
    struct Caso
    {
        bool zerados, homologacao;
    };
    // The zero flag is tried off, on, and on under homologation, which is enough to tell the lines
    // that depend on it alone from the "Venda Cliente" ones.
    for (const Caso &k : {Caso{false, false}, Caso{true, false}, Caso{true, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.zerados).arg(k.homologacao).toStdString());
        Desempenho::Opcoes o;
        o.zerados = k.zerados;
        o.homologacao = k.homologacao;
        o.exibirCusto = true;
        // With visualizacao false the narrow thermal profile above sets the layout.
        const QStringList l = texto(d, o, imp, false);
        EXPECT_TRUE(l.contains(QString(44, QLatin1Char('-')))); // a 40-column profile writes 44 columns
        EXPECT_TRUE(l.contains(QStringLiteral("Periodo..........: 10/03/2026 a 11/03/2026")));
        EXPECT_TRUE(l.contains(QStringLiteral("Faturamento Bruto:     110,99")));
        EXPECT_TRUE(l.contains(QStringLiteral("(+) Tx. Entrega..:       4,00")));
        EXPECT_TRUE(l.contains(QStringLiteral("RES. OPERACIONAL.:     109,34")));
        // The label has room for 13 characters, so the 20-character name is cut to "CARTAO DE
        // DEB", while the shorter DINHEIRO is filled up with dots.
        EXPECT_TRUE(l.contains(QStringLiteral("(-) CARTAO DE DEB:       0,00"))); // a debit method of 0 keeps its line
        EXPECT_TRUE(l.contains(QStringLiteral("(-) DINHEIRO.....:       6,50")));
        EXPECT_TRUE(l.contains(QStringLiteral("DINHEIRO      8,00 100,00   10,00 125,00")));
        EXPECT_TRUE(l.contains(QStringLiteral("DIFERENCA     2,00")));
        EXPECT_TRUE(l.contains(QStringLiteral("Venda Mesa")));
        EXPECT_TRUE(l.contains(QStringLiteral("   Tot. Liquido..:      10,49")));
        // A sale type without a name keeps its line: code 0 in two digits, then dots where the
        // name would be.
        EXPECT_TRUE(l.contains(QStringLiteral("00 - ............:     110,99")));
        EXPECT_TRUE(l.contains(QStringLiteral("LANCHES")));
        // Both percentages are over the total sales of 110,99: 10,00 gives 9,01 and the cost of
        // 6,00 gives 5,41. The total line follows the same rule, 27,00 giving 24,33.
        EXPECT_TRUE(l.contains(QStringLiteral("   10 X-BURGUER    2,000   10,00   9,01    6,00   5,41")));
        EXPECT_TRUE(l.contains(QStringLiteral("TOTAL              9,000  110,99 100,00   27,00  24,33")));
        // Comparing with the flag checks both directions: the zero line must be there when it is
        // on and absent when it is off.
        EXPECT_EQ(l.contains(QStringLiteral("(+) Gorjeta......:       0,00")), k.zerados);
        // The customer-sale lines need the zero flag and, besides that, no homologation.
        EXPECT_EQ(l.contains(QStringLiteral("(-) Venda Cliente:       0,00")), k.zerados && !k.homologacao);
        EXPECT_EQ(l.contains(QStringLiteral("Venda Cliente....:       0,00")), k.zerados && !k.homologacao);
        // The thermal roll's feed ends the text.
        EXPECT_EQ(l.constLast(), QStringLiteral("."));
    }
}

TEST_F(DesempenhoTest, ScreenRefusesBadPeriodsAndDaysWithoutClosedRegisterThenViewsAndPrints)
{
    md.sPathTMPRelatorio = pasta.path();
    md.DefinirBancoLog(db.log());
    // Sets up report 32, the code the template test registers as DESEMPENHO, and returns the port,
    // here a path that the test reads back as a file.
    const QString porta = perfil(32, 3);
    // Counts the audit rows through a new attachment and transaction in each call, so it sees what
    // the screen has committed to the log database up to that moment.
    auto auditorias = [&] {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = 56 AND LAC_CODIGO = 5"), {});
        const int n = int(ds->FieldByName(QStringLiteral("N")).asInteger());
        tr->commit();
        return n;
    };
    TfrmRelDesempenho tela;
    md.iLOJ_CODIGO = 0;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->addItem(QStringLiteral("LOJA SEM CODIGO"));
    tela.cbxLoja->setCurrentIndex(1);
    prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
    tela.cbxLojaClick();
    prompter->verificarPendentes();
    EXPECT_EQ(md.iLOJ_CODIGO, 0) << "a text without a store code changes nothing";
    tela.cbxLoja->setCurrentIndex(0);
    tela.cbxLojaClick();
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
    // Bad dates are refused before the database is asked about closed registers; the valid but
    // empty third day below then gets a message of its own.
    recusarPeriodos(tela.dedInicial, tela.dedFinal, [&] { tela.btnConfirmarClick(); },
                    {QStringLiteral("Data inicial inválida."), QStringLiteral("Data final inválida.")});
    tela.dedInicial->setText(Apoio::dma(d3()));
    tela.dedFinal->setText(Apoio::dma(d3()));
    prompter->esperarMensagem(QStringLiteral("Não há caixa fechado nesta data."));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    // A refused period leaves no audit row, so the counts of 1 and 2 further down come from the
    // two accepted runs.
    EXPECT_EQ(auditorias(), 0);

    // One day alone is a period.
    QString mostrado;
    // The viewer's handler and the answer to the question are both prepared first, because the
    // single click goes through the viewer and the confirmation before it returns.
    lerVisualizador(mostrado);
    tela.dedInicial->setText(Apoio::dma(d1()));
    tela.dedFinal->setText(Apoio::dma(d2()));
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório de Desempenho?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("RES. OPERACIONAL.:     109,34"))) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QString(80, QLatin1Char('=')))); // the viewer's text is 80 columns
    // The printed copy is a separate text with the same figures, read from the port's file.
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(impresso.readAll()).contains(QStringLiteral("RES. OPERACIONAL.:     109,34")));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("RELDESEMPENHO.TXT")))) << "the viewed file is deleted";
    EXPECT_EQ(auditorias(), 1);

    // Declined: nothing printed, the file still goes and the audit row is written.
    impresso.close();
    QFile::remove(porta);
    lerVisualizador(mostrado);
    // Both dates are now the first day, which is the one-day period.
    tela.dedFinal->setText(Apoio::dma(d1()));
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatório de Desempenho?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("RELDESEMPENHO.TXT"))));
    EXPECT_EQ(auditorias(), 2);
}

// A store that prints the performance report through a template: the template runs its own SQL
// (the routine hands it only its figures) and shows them.
TEST_F(DesempenhoTest, TheTemplateRunsItsOwnQueryWithTheFiguresGiven)
{
    // The template is looked for in the Relatorios folder under the application's path, so that
    // path is pointed at the test's own folder before the file is written there.
    md.DefinirBancoLog(db.log());
    md.sPathExecApli = pasta.path();
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Relatorios")));
    QFile modelo(pasta.filePath(QStringLiteral("Relatorios/Desempenho.json")));
    // The braces in the title are filled from the parameters listed below it. The query uses none
    // of them, so what it returns depends on the template alone; a COUNT without grouping gives
    // exactly one row.
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    modelo.write(R"({"titulo": "Desempenho da loja {pLoj_Codigo} de {pCAI_DATAINI}",
                     "sql": "SELECT COUNT(*) AS N FROM RDB$DATABASE",
                     "parametros": {"pLoj_Codigo": "texto", "pCAI_DATAINI": "texto"},
                     "colunas": [{"campo": "N", "titulo": "N"}]})");
    // Closing flushes the template to disk, so the screen reads it whole.
    modelo.close();
    // Four rows together lead to the template: a printer marked for Windows printing, its port on
    // terminal 1, report 32 with its template and preview on, and the link between report,
    // terminal and printer.
    for (const char *sql : {"INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TIPOCOLUNA, IMP_WINDOWS) VALUES (1, 29, 'SISTEMA', 3, 'S')",
                            "INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, 29, 'lp:')",
                            "INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) VALUES (1, 32, 'DESEMPENHO', "
                            "'Desempenho.json', 'S')",
                            "INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 32, 1, 29)"})
        executar(QString::fromLatin1(sql));
    TfrmRelDesempenho tela;
    md.iLOJ_CODIGO = 1;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(Apoio::dma(d1()));
    tela.dedFinal->setText(Apoio::dma(d2()));
    bool mostrado = false;
    // The template's preview is a different window from the text viewer. Rejecting it closes the
    // dialog so that the click can return.
    aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *w) {
        mostrado = true;
        static_cast<QDialog *>(w)->reject();
    });
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado);
    // Report() still holds the last report after the preview has closed, which is why its query,
    // row count and title can be read here.
    EXPECT_EQ(Untfuncoes::Report().sql(), QStringLiteral("SELECT COUNT(*) AS N FROM RDB$DATABASE"));
    EXPECT_EQ(Untfuncoes::Report().registros(), 1);
    // The store is given to the template as the plain number 1, without the leading zeros of the
    // combo's text.
    EXPECT_EQ(Untfuncoes::Report().titulo(), QStringLiteral("Desempenho da loja 1 de ") + Apoio::dma(d1()));
}

// A store that runs the print manager gets the printed report as one of its job files (the
// report's port on the first line, then the text); nothing goes to the port itself.
TEST_F(DesempenhoTest, PrintedReportGoesToThePrintManagerWhenTheStoreRunsOne)
{
    md.sPathTMPRelatorio = pasta.path();
    md.DefinirBancoLog(db.log());
    const QString porta = perfil(32, 2);
    // Changing the row is not enough: md works from the settings it has loaded, so
    // CarregarConfigGeral() has to follow for the print manager to count as on.
    executar(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'S' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_GERENCIADORIMPRESSAO'"));
    md.CarregarConfigGeral();
    TfrmRelDesempenho tela;
    md.iLOJ_CODIGO = 1;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(Apoio::dma(d1()));
    tela.dedFinal->setText(Apoio::dma(d2()));
    QString mostrado;
    lerVisualizador(mostrado);
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório de Desempenho?"));
    tela.btnConfirmarClick();
    prompter->verificarPendentes();
    // perfil() returned this port, but the text must go to the job file instead, so nothing may
    // appear here.
    EXPECT_FALSE(QFile::exists(porta));
    const QDir pastaJobs(QDir(pasta.path()).filePath(QStringLiteral("GerenciadorImpressao")));
    // The job's name carries the terminal in three digits. Exactly one is expected, since a single
    // report was confirmed.
    const QStringList jobs = pastaJobs.entryList({QStringLiteral("impPDV001-*.txt")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1) << pastaJobs.entryList(QDir::Files).join(',').toStdString();
    QFile f(pastaJobs.filePath(jobs.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The port heads the job and ends with a semicolon, and the rest of that first line is left
    // unchecked.
    EXPECT_TRUE(l.first().startsWith(porta + QLatin1Char(';'))) << l.first().toStdString();
    EXPECT_TRUE(l.join('\n').contains(QStringLiteral("RES. OPERACIONAL.:"))) << l.join('\n').toStdString();
}

TEST_F(DesempenhoTest, AccountSalesBlockHoldsOnlyTheModesWithAmounts)
{
    // Built by hand so that just the table mode has amounts, and nothing else can put a heading in
    // the block.
    Desempenho::Dados d;
    d.conta.MesaFaturamento = Apoio::c("40");
    d.conta.MesaTxServico = Apoio::c("4");
    const QStringList l = texto(d, {}, tImpressora{}, true);
    const qsizetype i = l.indexOf(Untfuncoes::PadC(QStringLiteral("INFORMATIVO DE VENDA CLIENTE"), 80));
    ASSERT_GE(i, 0);
    // Once a mode has some amount, all five of its lines are written, zeros included. A mode with
    // nothing loses even its heading, as "Venda Balcao" does below.
    EXPECT_EQ(l.mid(i + 1, 7), (QStringList{QString(80, QLatin1Char('-')), QStringLiteral("Venda Mesa"), QStringLiteral("   Fat. Bruto....:      40,00"),
                                             QStringLiteral("   Tx. Servico...:       4,00"), QStringLiteral("   Couvert.......:       0,00"),
                                             QStringLiteral("   Estacionamento:       0,00"), QStringLiteral("   Desconto......:       0,00")}));
    EXPECT_FALSE(l.contains(QStringLiteral("Venda Balcao")));
}

TEST_F(DesempenhoTest, ForeignCurrenciesAreSummedInTheirOwnAndTheLocalCurrencyLessTheirChange)
{
    for (const char *sql : {
             "INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 1, 'REAL', 'R$')",
             "INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 2, 'DOLAR', 'US$')",
             "INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 3, 'EURO', 'EUR')",
             "INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO) VALUES (1, 4, 'GUARANI', 'G')",
         })
        executar(QString::fromLatin1(sql));
    struct Pago
    {
        int venda, numfina, moeda;
        const char *moedaValor, *real;
    };
    // Sale 1 (finished) paid 2.00 dollars (10.00) and gave 0.50 dollar of change (2.50 in its change);
    // sale 4 paid 30,000 guaranis (19.00); sale 3 is cancelled: its euros do not count.
    for (const Pago &p : {Pago{1, 2, 2, "2", "10"}, Pago{4, 1, 4, "30000", "19"}, Pago{3, 1, 3, "5", "27.5"}}) {
        executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFI_VALOR) "
                                "VALUES (1, :D, :V, 1, :N, :R)"),
                 {{"D", d1()}, {"V", p.venda}, {"N", p.numfina}, {"R", Currency::fromString(QString::fromLatin1(p.real))}});
        executar(QStringLiteral("INSERT INTO VENDAFINALMOEDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MOE_CODIGO, VFI_NUMFINA, VFM_VALOR) "
                                "VALUES (1, :D, :V, :M, :N, :X)"),
                 {{"D", d1()}, {"V", p.venda}, {"M", p.moeda}, {"N", p.numfina}, {"X", Currency::fromString(QString::fromLatin1(p.moedaValor))}});
    }
    executar(QStringLiteral("INSERT INTO VENDATROCOMOEDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MOE_CODIGO, VTM_VALOR) VALUES (1, :D, 1, 2, 0.5)"),
             {{"D", d1()}});
    // The change also needs its local value, which is kept on the sale itself. It brings the
    // dollars to 2,00 - 0,50 = 1,50 and their value to 10,00 - 2,50 = 7,50.
    executar(QStringLiteral("UPDATE VENDA SET VEN_TROCO = 2.5 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 1"), {{"D", d1()}});

    Desempenho::Opcoes o;
    EXPECT_TRUE(figuras(o).moedas.empty()) << "read only when the store takes foreign currencies";
    o.moedaEstrangeira = true;
    // Names currency 1 as the store's own, which keeps REAL out of the list of foreign ones.
    o.moedaPadrao = 1;
    o.simboloMoeda = QStringLiteral("R$");
    const Desempenho::Dados d = figuras(o);
    ASSERT_EQ(d.moedas.size(), 3u) << "every currency but the store's own, by name";
    EXPECT_EQ(d.moedas[0].nome, QStringLiteral("DOLAR"));
    EXPECT_EQ(d.moedas[0].valorMoeda(), Currency::fromString(QStringLiteral("1.5")));
    EXPECT_EQ(d.moedas[0].valorReal(), Currency::fromString(QStringLiteral("7.5")));
    EXPECT_TRUE(d.moedas[1].valorMoeda().isZero()) << "the cancelled sale's euros";
    EXPECT_EQ(d.moedas[2].valorReal(), Currency::fromString(QStringLiteral("19")));

    tImpressora imp;
    const QStringList l = texto(d, o, imp, true);
    // The block is found by its centred title, and the lines after it are compared as one run, so
    // an extra or misplaced line fails too.
    const int titulo = int(l.indexOf(Untfuncoes::PadC(QStringLiteral("RESUMO DE MOEDA ESTRANGEIRA"), 80)));
    ASSERT_GE(titulo, 0) << l.join(QLatin1Char('\n')).toStdString();
    const QStringList esperado{
        QString(80, QLatin1Char('-')),
        QStringLiteral("Moeda                   Valor  Valor(R$)"),
        QStringLiteral("DOLAR                    1,50       7,50"),
        QStringLiteral("GUARANI             30.000,00      19,00"),
        QStringLiteral("                              ----------"),
        QStringLiteral("Total                              26,50"),
        QString(80, QLatin1Char('-')),
    };
    // EURO is among the figures with zero and gets no line in the text. The total adds the local
    // values of the other two: 7,50 + 19,00 = 26,50.
    EXPECT_EQ(l.mid(titulo + 1, esperado.size()), esperado);
    // The figures still hold the currencies, so the option is checked again while writing and not
    // just while reading.
    o.moedaEstrangeira = false;
    EXPECT_FALSE(texto(d, o, imp, true).join(QLatin1Char('\n')).contains(QStringLiteral("MOEDA ESTRANGEIRA")));
}

// On paper the product mix is paced for the printer: 2000 ms once its column titles are out, then
// 1200 ms before rows 51, 101, ...; the viewer's text is written at once.
TEST_F(DesempenhoTest, ThePrintedProductMixWaitsForThePrinterEveryFiftyRows)
{
    Desempenho::Dados d = figuras();
    // The real product rows give way to 120 made-up ones, enough to reach the second 50-row wait.
    d.produtos.clear();
    for (int i = 1; i <= 120; ++i) {
        Desempenho::Produto p;
        // The group changes after row 60, between the waits. The second wait is still expected
        // after 100 rows, so the count must run on across groups; starting again at 61 would put
        // it after 110.
        p.grupo = i <= 60 ? 1 : 2;
        p.grupoDescricao = QStringLiteral("GRUPO %1").arg(p.grupo);
        p.produto = i;
        p.qtde = 1;
        p.subtotal = Currency::fromString(QStringLiteral("1"));
        p.descricao = QStringLiteral("PROD %1").arg(i);
        d.produtos.push_back(p);
    }
    tImpressora imp;
    imp.TipoColuna = 2;
    for (const bool visualizacao : {false, true}) {
        SCOPED_TRACE(visualizacao ? "viewer" : "printer");
        pausas.clear();
        ArquivoImpressao F;
        F.abrirMemoria();
        // The recorder counts the rows in this buffer at every wait. The pointer is cleared right
        // after the call, because F is destroyed at the end of each pass.
        m_escrito = &F;
        Desempenho::Escrever(F, imp, d, {}, d1(), d2(), visualizacao);
        m_escrito = nullptr;
        // Milliseconds and rows already written: the first wait comes before any product, the
        // others after 50 and 100, so no wait follows row 120.
        const std::vector<std::pair<int, qsizetype>> esperado = {{2000, 0}, {1200, 50}, {1200, 100}};
        EXPECT_EQ(pausas, visualizacao ? decltype(esperado)() : esperado);
        // Pacing must not lose or repeat rows, so both passes have to end with all 120.
        EXPECT_EQ(QString::fromLatin1(F.conteudo()).count(QStringLiteral("PROD ")), 120);
    }
}
