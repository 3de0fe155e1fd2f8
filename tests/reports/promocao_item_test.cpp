// The promotion by product report over a small promotion registry (period 10/03 to 11/03/2026):
//
//   group 1 LANCHES (active)   promotion 10 SEMANA (active):  1 X-BURGUER 9,90 / mix 8,50, 01/02 to 30/04,
//                                                               Sun and Mon, price change on the terminal
//                                                             2 REFRI 4,50, 11/03 only, Sat
//                                                             3 X-BURGUER inactive, 12/03 to 20/03
//                              promotion 11 INATIVA (inactive): 1 X-BURGUER 7,00, March
//   group 2 BEBIDAS (inactive) promotion 20 VERAO (active):     1 REFRI 3,00, January
#include "RelatorioCadastro.h"
#include "VendasFixture.h"

#include "reports/ui/TfrmRelCadastro.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

// Checks the promotion by product report from the item filters to the printed copy. SetUp writes
// groups, promotions and products as plain statements and leaves the items to the helper item,
// since validity, flags and weekdays are what the filters work on. The tests then go through ler
// for the rows, texto for the lines, or the screen for the whole path with its messages and
// questions. Moving one validity date can change several expected lists.
class PromocaoItemTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        for (const char *sql : {
                 "UPDATE CADPRODUTO SET PRO_ATIVO = 'S' WHERE PRO_CODIGO = 10",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, 11, 'REFRI', 'UN', 'S')",
                 "INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 1, 'LANCHES', 'S')",
                 "INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 2, 'BEBIDAS', 'N')",
                 "INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 10, 'SEMANA', 1, 'S')",
                 "INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 11, 'INATIVA', 1, 'N')",
                 "INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 20, 'VERAO', 2, 'S')",
             })
            executar(QString::fromUtf8(sql));
        // The dates are chosen around the period d1 to d2: the first item spans it, the second
        // touches its last day alone, and the third starts the day after it ends, so a wrong
        // comparison at either edge changes a list.
        item(10, 1, 10, "9.9", "8.5", QDate(2026, 2, 1), QDate(2026, 4, 30), "S", "S", "SS     ");
        item(10, 2, 11, "4.5", "0", d2(), d2(), "S", "N", "      S");
        item(10, 3, 10, "5", "0", d3(), QDate(2026, 3, 20), "N", nullptr, "       ");
        item(11, 1, 10, "7", "0", QDate(2026, 3, 1), QDate(2026, 3, 31), "S", nullptr, "       ");
        item(20, 1, 11, "3", "0", QDate(2026, 1, 1), QDate(2026, 1, 31), "S", nullptr, "       ");
    }

    // dias: seven characters Sunday to Saturday, "S" for a day the item runs
    void item(int promocao, int seq, int produto, const char *valor, const char *mix, const QDate &ini, const QDate &fim, const char *ativo,
              const char *altera, const char *dias)
    {
        // A day that is not marked is stored as null and not as "N", so the report has to cope
        // with missing flags. The string is indexed from 0 to 6 without a length check, so dias
        // needs seven characters: "SS     " marks Sunday and Monday.
        const auto dia = [&](int d) { return dias[d] == 'S' ? SqlValue(QStringLiteral("S")) : SqlValue(); };
        executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_DTINICIO, "
                                "PPI_DTFIM, PPI_ATIVO, PPI_ALTVALORPDV, PPI_DOM, PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) "
                                "VALUES (1, :P, :S, :PRO, :V, :M, :I, :F, :A, :ALT, :D0, :D1, :D2, :D3, :D4, :D5, :D6)"),
                 {{"P", promocao}, {"S", seq}, {"PRO", produto}, {"V", Currency::fromString(QString::fromLatin1(valor))},
                  {"M", Currency::fromString(QString::fromLatin1(mix))}, {"I", ini}, {"F", fim}, {"A", QString::fromLatin1(ativo)},
                  {"ALT", altera ? SqlValue(QString::fromLatin1(altera)) : SqlValue()}, {"D0", dia(0)}, {"D1", dia(1)}, {"D2", dia(2)},
                  {"D3", dia(3)}, {"D4", dia(4)}, {"D5", dia(5)}, {"D6", dia(6)}});
    }

    static FiltroPromocaoItem filtro() { return RelatorioCadastro::filtro<FiltroPromocaoItem>(d1(), d2()); }
    static Tabela ler(const FiltroPromocaoItem &f) { return RelatorioCadastro::ler(&PromocaoItem, f); }
    static QStringList texto(const FiltroPromocaoItem &f) { return RelatorioCadastro::texto(&PromocaoItem, &TextoPromocaoItem, f); }
};

// Names the rows as promotion/sequence, for example "10/2", because the sequence alone repeats:
// three promotions have an item 1.
QStringList itens(const Tabela &t)
{
    QStringList r;
    for (int i = 0; i < t.registros(); ++i)
        r << t.texto(i, QStringLiteral("PRP_CODIGO")) + QLatin1Char('/') + t.texto(i, QStringLiteral("PPI_SEQ"));
    return r;
}

} // namespace

TEST_F(PromocaoItemTest, FiltersOfTheItems)
{
    RelatorioCadastro::conferirCasos<FiltroPromocaoItem>(filtro(), {
        {"active (default): item, promotion and group active", [](FiltroPromocaoItem &) {}, "10/1 10/2"},
        {"inactive: an active item of an inactive promotion", [](FiltroPromocaoItem &f) { f.ativo = Escolha::Nao; }, "11/1"},
        {"every item", [](FiltroPromocaoItem &f) { f.ativo = Escolha::Todos; }, "10/1 10/2 11/1"},
        {"price change on the terminal", [](FiltroPromocaoItem &f) { f.ativo = Escolha::Todos; f.alteraValor = Escolha::Sim; }, "10/1"},
        {"no price change (missing reads as no)", [](FiltroPromocaoItem &f) { f.ativo = Escolha::Todos; f.alteraValor = Escolha::Nao; }, "10/2 11/1"},
        {"Sunday", [](FiltroPromocaoItem &f) { f.dias[0] = true; }, "10/1"},
        {"Saturday", [](FiltroPromocaoItem &f) { f.dias[6] = true; }, "10/2"},
        {"Sunday and Saturday, both must hold", [](FiltroPromocaoItem &f) { f.dias[0] = f.dias[6] = true; }, ""},
        {"product", [](FiltroPromocaoItem &f) { f.produto = {11, {}}; }, "10/2"},
        {"a group and a promotion of another group", [](FiltroPromocaoItem &f) { f.grupo = {2, {}}; f.promocao = {10, {}}; }, ""},
        {"validity around the whole period", [](FiltroPromocaoItem &f) { f.ativo = Escolha::Todos; f.inicial = QDate(2026, 3, 1); f.final = QDate(2026, 3, 31); },
         "10/1 10/2 10/3 11/1"},
        {"January", [](FiltroPromocaoItem &f) { f.ativo = Escolha::Todos; f.inicial = QDate(2026, 1, 15); f.final = QDate(2026, 1, 15); }, "20/1"},
    }, &PromocaoItem, [](const Tabela &t) { return itens(t).join(QLatin1Char(' ')); });
}

TEST_F(PromocaoItemTest, TextGroupsByGroupAndPromotion)
{
    FiltroPromocaoItem f = filtro();
    // Sunday and product 10 leave item 10/1 alone, so the lines checked below can come from no
    // other item.
    f.dias[0] = true;
    f.produto = {10, QStringLiteral("X-BURGUER")};
    const QStringList l = texto(f);
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATORIO DE PROMOCAO POR PRODUTO")));
    // Each filter line must appear exactly once and fill 80 characters with its blanks. Trimming
    // gives the text and size() the width, so a line with the right words but the wrong padding
    // fails too.
    for (const QString &filtroLinha : {QStringLiteral("Periodo: 10/03/2026 a 11/03/2026"), QStringLiteral("Produto: 10 - X-BURGUER"),
                                       QStringLiteral("Dia(s) da Semana: [DOM]"), QStringLiteral("Alteracao de valor: Todos"), QStringLiteral("Ativo: Sim")})
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const QString &x) { return x.trimmed() == filtroLinha && x.size() == 80; }), 1)
            << filtroLinha.toStdString() << '\n' << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Grupo: 1 - LANCHES").leftJustified(70) + QStringLiteral("Ativo: Sim"))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Promocao: 10 - SEMANA").leftJustified(70) + QStringLiteral("Ativo: Sim")));
    // First line of the item: sequence and product right-aligned in 10 columns, the name in 40,
    // then the active flag. With the blanks between them, "Sim" starts at column 64.
    EXPECT_TRUE(l.contains(QStringLiteral("1").rightJustified(10) + QStringLiteral(" ") + QStringLiteral("10").rightJustified(10) + QStringLiteral(" ")
                           + QStringLiteral("X-BURGUER").leftJustified(40) + QStringLiteral(" Sim")))
        << t.toStdString();
    // Second line of the same item: validity, the days from Sunday to Saturday, the price change
    // flag, the price and the mix price. The marks under the first two days come from "SS     ".
    EXPECT_TRUE(l.contains(QStringLiteral("  01/02/2026  30/04/2026 (X) (X) ( ) ( ) ( ) ( ) ( ) Sim          9,90      8,50"))) << t.toStdString();
}

TEST_F(PromocaoItemTest, LongReportRepeatsHeaderFiltersGroupAndPromotion)
{
    // Sequences 10 to 49 add 40 items valid on d1, which makes 42 with the seeded 10/1 and 10/2.
    // At two lines an item that is 84 lines, too many for one page of 62 and few enough for two,
    // so the headings below are expected exactly twice.
    for (int s = 10; s < 50; ++s)
        item(10, s, 10, "1", "0", d1(), d1(), "S", nullptr, "       ");
    const QStringList l = texto(filtro());
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 002"))) << t.toStdString();
    EXPECT_EQ(l.filter(QStringLiteral("Periodo: 10/03/2026 a 11/03/2026")).size(), 2);
    EXPECT_EQ(l.filter(QStringLiteral("Grupo: 1 - LANCHES")).size(), 2);
    EXPECT_EQ(l.filter(QStringLiteral("Promocao: 10 - SEMANA")).size(), 2);
    // No page holds more than the header and 62 lines.
    for (const QString &pagina : t.split(QChar(12)))
        EXPECT_LE(pagina.count(QLatin1Char('\n')), 66);
}

TEST_F(PromocaoItemTest, ScreenChecksCodesShowsAndPrints)
{
    TfrmRelPromocaoItem tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    RelatorioCadastro::conferirRecusas(*prompter, {{tela.edtGPR_CODIGO, "9", "Grupo de promoção não encontrado."}, {tela.edtGPR_CODIGO, "2", "Grupo de promoção está inativo."},
                   {tela.edtPRP_CODIGO, "9", "Promoção não encontrada."},        {tela.edtPRP_CODIGO, "11", "Promoção está inativa."},
                   {tela.edtPRO_CODIGO, "99", "Produto não encontrado."}});
    tela.edtPRP_CODIGO->setText(QStringLiteral("10"));
    emit tela.edtPRP_CODIGO->editingFinished();
    EXPECT_EQ(tela.edtDescrPromocao->text(), QStringLiteral("SEMANA"));

    // The dates are swapped on purpose, 11/03 to 10/03: both are valid, so the refusal can come
    // from their order alone.
    tela.dedInicial->setText(dma(d2()));
    tela.dedFinal->setText(dma(d1()));
    prompter->esperarMensagem(QStringLiteral("Data final deve ser maior ou igual a data inicial."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();

    QString mostrado;
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&mostrado](QWidget *v) {
        mostrado = v->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
        static_cast<QDialog *>(v)->accept();
    });
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.btnImprimirClick(); // no printer for report 97: shown, no question
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Promocao: 10 - SEMANA"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("INATIVA"))) << "the active items only, at first";
    const QString temporario = QDir(md.sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : md.sPathTMPRelatorio).filePath(QStringLiteral("RELPROMOCAOITEM.TXT"));
    EXPECT_FALSE(QFile::exists(temporario));

    // A 48-column printer: declining the 80-column question prints nothing.
    const QString estreita = perfil(97, 2);
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_GERENCIADORIMPRESSAO', 'N') "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    md.CarregarConfigGeral();
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [](QWidget *v) { static_cast<QDialog *>(v)->accept(); });
    // Two questions follow each other here: the first is accepted so that the second, about the
    // width, is reached and declined. With the 80-column profile further down only the first one
    // is expected.
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório de Promoção por Produto?"));
    prompter->responder(false, QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\nDeseja imprimir mesmo assim?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    // The port is a file that appears when something is printed, so its absence shows that the
    // declined question stopped the printing.
    EXPECT_FALSE(QFile::exists(estreita));
    // Clears the temporary file before the next run, so that the last check speaks for the
    // accepted print alone. QFile::remove just returns false when there is nothing to delete.
    QFile::remove(temporario);

    // The same report now gets an 80-column profile, and the print question has to be enough to
    // reach the port.
    const QString porta = perfil(97, 3);
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [](QWidget *v) { static_cast<QDialog *>(v)->accept(); });
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório de Promoção por Produto?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("Promocao: 10 - SEMANA")));
    EXPECT_FALSE(QFile::exists(temporario));
}
