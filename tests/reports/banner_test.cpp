// The banner report over a small registry (period 10/03 to 11/03/2026), applications 4 LOJA and
// 7 PEDIDO ONLINE of VendasFixture:
//
//   1 COMBO DO DIA   opens product 10 (active), March, every weekday, on screens 1 TOTEM INICIAL and 2 CARDAPIO
//   2 SOBREMESA      opens touch group 5, the whole year, shown 11:00-14:00 and 18:00-22:00, on screen 3 HOME
//   3 PROMO REFRI    opens product 11 (inactive), 10/03 only, on screen 1
//   4 ANTIGO         display only, January
#include "RelatorioCadastro.h"
#include "VendasFixture.h"

#include "reports/ui/TfrmRelCadastro.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

// Adds banners, their screens and their hours to the store of VendasFixture, and binds the shared
// report helpers to the banner query and its writer.
class BannerTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the rows below update product 10 and refer to applications 4 and 7,
        // which it inserts.
        VendasFixture::SetUp();
        // Two details of these rows matter. The hours of banner 2 go in with 18:00 before 11:00,
        // so that a report in time order must have sorted them. Banner 2 is flagged for Saturday
        // alone, while 10 and 11 March 2026 are a Tuesday and a Wednesday; it is still expected,
        // as the period is matched on dates and not on weekdays.
        for (const char *sql : {
                 "UPDATE CADPRODUTO SET PRO_ATIVO = 'S' WHERE PRO_CODIGO = 10",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, 11, 'REFRI', 'UN', 'N')",
                 "INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO) VALUES (1, 5, 'SOBREMESAS', 'S')",
                 "INSERT INTO CADAPLICACAOTELA (LOJ_CODIGO, ATE_CODIGO, APP_CODIGO, ATE_NOME, ATE_POSICAO) VALUES (1, 1, 4, 'TOTEM INICIAL', 'TOPO')",
                 "INSERT INTO CADAPLICACAOTELA (LOJ_CODIGO, ATE_CODIGO, APP_CODIGO, ATE_NOME, ATE_POSICAO) VALUES (1, 2, 4, 'CARDAPIO', 'RODAPE')",
                 "INSERT INTO CADAPLICACAOTELA (LOJ_CODIGO, ATE_CODIGO, APP_CODIGO, ATE_NOME, ATE_POSICAO) VALUES (1, 3, 7, 'HOME', 'CENTRO')",
                 "INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, PRO_CODIGO, BNN_DOM, BNN_SEG, BNN_TER, BNN_QUA, BNN_QUI, BNN_SEX, "
                 "BNN_SAB, BNN_DATAINI, BNN_DATAFIM, BNN_ATIVO, BNN_ACAO, BNN_TRABHORARIO) "
                 "VALUES (1, 1, 'COMBO DO DIA', 10, 'S', 'S', 'S', 'S', 'S', 'S', 'S', '2026-03-01', '2026-03-31', 'S', 'P', 'N')",
                 "INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, GRT_CODIGO, BNN_SAB, BNN_DATAINI, BNN_DATAFIM, BNN_ATIVO, BNN_ACAO, "
                 "BNN_TRABHORARIO) VALUES (1, 2, 'SOBREMESA', 5, 'S', '2026-01-01', '2026-12-31', 'S', 'O', 'S')",
                 "INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, PRO_CODIGO, BNN_DATAINI, BNN_DATAFIM, BNN_ATIVO, BNN_ACAO) "
                 "VALUES (1, 3, 'PROMO REFRI', 11, '2026-03-10', '2026-03-10', 'S', 'P')",
                 "INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, BNN_DATAINI, BNN_DATAFIM, BNN_ATIVO, BNN_ACAO) "
                 "VALUES (1, 4, 'ANTIGO', '2026-01-01', '2026-01-31', 'S', 'N')",
                 "INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) VALUES (1, 1, 1, 'combo.png')",
                 "INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) VALUES (1, 1, 2, 'combo-rodape.png')",
                 "INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) VALUES (1, 2, 3, 'doce.png')",
                 "INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) VALUES (1, 3, 1, 'refri.png')",
                 "INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) VALUES (1, 4, 1, 'antigo.png')",
                 "INSERT INTO CADBANNERHORARIO (LOJ_CODIGO, BNN_CODIGO, BNH_SEQ, BNH_HRINICIAL, BNH_HRFINAL) VALUES (1, 2, 1, '18:00:00', '22:00:00')",
                 "INSERT INTO CADBANNERHORARIO (LOJ_CODIGO, BNN_CODIGO, BNH_SEQ, BNH_HRINICIAL, BNH_HRFINAL) VALUES (1, 2, 2, '11:00:00', '14:00:00')",
             })
            executar(QString::fromUtf8(sql));
    }

    // These three hide the templates of RelatorioCadastro, so that the tests pass just a filter.
    // The base filter is store 1 from 10/03 to 11/03.
    static FiltroBanner filtro() { return RelatorioCadastro::filtro<FiltroBanner>(d1(), d2()); }
    static Tabela ler(const FiltroBanner &f) { return RelatorioCadastro::ler(&Banners, f); }
    static QStringList texto(const FiltroBanner &f) { return RelatorioCadastro::texto(&Banners, &TextoBanner, f); }
};

// Banner/screen of each row.
QString linhas(const Tabela &t)
{
    // Gives the rows in query order as text, such as "1/1 1/2" for banner 1 on screens 1 and 2, so
    // one comparison checks count, content and order.
    QStringList r;
    for (int i = 0; i < t.registros(); ++i)
        r << t.texto(i, QStringLiteral("BNN_CODIGO")) + QLatin1Char('/') + t.texto(i, QStringLiteral("ATE_CODIGO"));
    return r.join(QLatin1Char(' '));
}

} // namespace

// Changes one aspect of the base filter at a time and compares the rows.
TEST_F(BannerTest, FiltersOfTheBanners)
{
    // Banner 2 comes twice because the query gives a row for each of its two hour ranges. Inactive
    // means that the banner or what it opens is inactive: banner 3 is active itself, but product
    // 11 is not. The period is an overlap test: 20/01 to 05/02 meets banner 4, which ends on
    // 31/01, and the year-long banner 2, but not the March banners.
    RelatorioCadastro::conferirCasos<FiltroBanner>(filtro(), {
        {"every banner valid in the period, the year-long one too", [](FiltroBanner &) {}, "1/1 1/2 2/3 2/3 3/1"},
        {"active: the banner and what it opens", [](FiltroBanner &f) { f.ativos = Escolha::Sim; }, "1/1 1/2 2/3 2/3"},
        {"inactive: an active banner opening an inactive product", [](FiltroBanner &f) { f.ativos = Escolha::Nao; }, "3/1"},
        {"application", [](FiltroBanner &f) { f.aplicacao = {7, {}}; }, "2/3 2/3"},
        {"screen", [](FiltroBanner &f) { f.tela = {2, {}}; }, "1/2"},
        {"January", [](FiltroBanner &f) { f.inicial = QDate(2026, 1, 20); f.final = QDate(2026, 2, 5); }, "2/3 2/3 4/1"},
    }, &Banners, linhas);
}

// Checks the printed layout line by line, then the heading with an application chosen, and last a
// period without banners.
TEST_F(BannerTest, OneBlockPerBannerAndScreenWithItsHours)
{
    FiltroBanner f = filtro();
    // The name is left filled with code 0, which shows that the code alone decides whether the
    // application line is printed.
    f.aplicacao = {4, QStringLiteral("LOJA")};
    f.aplicacao.codigo = 0; // the line of the application only with one chosen
    QStringList l = texto(f);
    QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATORIO DE BANNER")));
    // The five rows of the query make four blocks, as the two hour rows of banner 2 share one.
    EXPECT_EQ(l.filter(QStringLiteral("Codigo Descricao")).size(), 4) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Aplicação:")));
    EXPECT_EQ(l.filter(QStringLiteral(" Ativos: Todos")).size(), 1);
    // Compared as a whole line, trailing blank included, so a column that shifts by one character
    // fails here.
    EXPECT_TRUE(l.contains(QStringLiteral("     1 COMBO DO DIA            01/03/2026 31/03/2026 SIM SIM SIM SIM SIM SIM SIM "))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("  SIM   NAO")));
    EXPECT_TRUE(l.contains(QStringLiteral("Produto: 10 - ") + QStringLiteral("X-BURGUER").leftJustified(40) + QStringLiteral("    Ativo: SIM")));
    EXPECT_TRUE(l.contains(QStringLiteral("Produto: 11 - ") + QStringLiteral("REFRI").leftJustified(40) + QStringLiteral("    Ativo: NAO")));
    EXPECT_TRUE(l.contains(QStringLiteral("Grupo: 5 - ") + QStringLiteral("SOBREMESAS").leftJustified(40) + QStringLiteral("    Ativo: SIM")));
    EXPECT_TRUE(l.contains(QStringLiteral("    4                 LOJA CARDAPIO                                   RODAPE     "))) << t.toStdString();
    // The image name stands in the second 40-character column, under the screen's position and not
    // under its name.
    EXPECT_TRUE(l.contains(QString(40, QLatin1Char(' ')) + QStringLiteral("combo-rodape.png").leftJustified(40) + QStringLiteral(" ")));
    // The restricted banner's hours, in order, once.
    const int horas = int(l.indexOf(QStringLiteral("Hora Incial   Hora Final")));
    // indexOf gives -1 when the title is missing; stopping here keeps the indexed reads below
    // inside the list.
    ASSERT_GT(horas, 0) << t.toStdString();
    // The hours start two lines below the title, as one line stands between them.
    EXPECT_EQ(l[horas + 2], QStringLiteral("11:00:00   14:00:00"));
    EXPECT_EQ(l[horas + 3], QStringLiteral("18:00:00   22:00:00"));
    EXPECT_EQ(l.filter(QStringLiteral("Hora Incial")).size(), 1);

    f.aplicacao.codigo = 4;
    t = texto(f).join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral(" Aplicação: 4 - LOJA"))) << t.toStdString();

    // A period without banners: the header, the period and the "Ativos" line.
    f = filtro();
    // The first day after the end of banner 2, the longest of the four, so no banner overlaps it.
    f.inicial = f.final = QDate(2027, 1, 1);
    l = texto(f);
    EXPECT_EQ(l.filter(QStringLiteral("Codigo Descricao")).size(), 0);
    EXPECT_EQ(l.filter(QStringLiteral("Periodo: 01/01/2027 a 01/01/2027")).size(), 1);
    EXPECT_EQ(l.filter(QStringLiteral(" Ativos: Todos")).size(), 1);
}

// Follows one screen from refused codes and dates to the viewer and the printer. The application
// code entered on the way stays in the field and filters both reports that follow.
TEST_F(BannerTest, ScreenChecksShowsAndAsksToPrint)
{
    TfrmRelBanner tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    // Both lookups are asked for a code that was not inserted. The helper expects the warning and
    // then an empty field.
    RelatorioCadastro::conferirRecusas(*prompter, {{tela.edtCodigo, "99", "Aplicação Inexistente."}, {tela.edtCodigoTela, "99", "Tela inexistente."}});
    tela.edtCodigo->setText(QStringLiteral("7"));
    // setText does not emit editingFinished, so the signal that makes the screen look up the code
    // is sent by hand.
    emit tela.edtCodigo->editingFinished();
    EXPECT_EQ(tela.edtnome->text(), QStringLiteral("PEDIDO ONLINE"));
    const struct
    {
        QString inicial, final;
        const char *aviso;
    } datas[] = {{QStringLiteral("32/01/2026"), dma(d2()), "Data Inicial invalida."},
                 {dma(d1()), QString(), "Data Final invalida."},
                 {dma(d2()), dma(d1()), "Data final deve ser maior ou igual a data inicial."}};
    // The warnings are checked on the print button itself: a refused date must stop the report
    // before a viewer or a question appears, since neither is announced here.
    for (const auto &d : datas) {
        tela.dedInicial->setText(d.inicial);
        tela.dedFinal->setText(d.final);
        prompter->esperarMensagem(QString::fromUtf8(d.aviso));
        tela.btnImprimirClick();
        prompter->verificarPendentes();
    }
    QString mostrado;
    // The viewer opens inside btnImprimirClick, so the hook that reads and closes it is set
    // beforehand. The question answered below belongs to the same click.
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&mostrado](QWidget *v) {
        mostrado = v->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
        static_cast<QDialog *>(v)->accept();
    });
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    // The answer is no, so this click shows the report without printing it.
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatório de Banner?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("SOBREMESA"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("COMBO DO DIA"))) << "the application filter holds";
    // The folder is the module's reports folder, or the system's temporary one when that is empty.
    // The text file made for the viewer must be gone once the click returns.
    const QString temporario = QDir(md.sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : md.sPathTMPRelatorio).filePath(QStringLiteral("RELBANNER.TXT"));
    EXPECT_FALSE(QFile::exists(temporario));

    // Printing on report 94.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_GERENCIADORIMPRESSAO', 'N') "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    md.CarregarConfigGeral();
    // The profile's port is this file, so what the report prints can be read back from it.
    const QString porta = perfil(94, 3);
    // The viewer opens for the second click as well and has to be closed again, or the click would
    // not return.
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [](QWidget *v) { static_cast<QDialog *>(v)->accept(); });
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório de Banner?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as Latin-1, the code page given to the printer in `perfil`.
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("SOBREMESA")));
}
