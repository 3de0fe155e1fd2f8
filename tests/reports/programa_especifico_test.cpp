// The specific loyalty programme report (period 10/03 to 11/03/2026): programmes 1 CLUBE (active)
// and 2 VIP (inactive); promotion 100 CAFE GRATIS valid in March on Sundays, 101 ANTIGA in January.
// Options of promotion 100:
//   1000 CAFE    product 10 (active):            3 valid, 1 cancelled, 2 consumed coupons
//   1001 SUCO    product 555 not in the catalogue: 2 valid
//   1002 BRINDE  no product:                     1 valid
//   1003 REFRI   product 11 (inactive):          4 valid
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
#include <QRadioButton>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

// Checks the programme report at three levels over one small registry: the query, the text made
// from its rows, and the screen that shows and prints that text. SetUp seeds the registry and
// cupons adds coupons to it; a test then changes the filter from filtro and hands it to ler for
// rows or to texto for lines. No statement ties a promotion to a programme, which is why promotion
// 100 is expected under both. The expected lists depend on the seeded rows together, so one more
// option or coupon affects several tests.
class ProgramaEspecificoTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        // The base rows must come first: product 10 is updated below, not inserted, and an UPDATE
        // that matches no row changes nothing.
        VendasFixture::SetUp();
        // The options without a usable product differ by column: 1001 keeps its code in
        // POP_CODPRODUTONCAD and leaves PRO_CODIGO out, 1002 leaves both out, and 1003 points at
        // product 11, whose PRO_ATIVO is 'N'. Option 1004 hangs on promotion 101, so it belongs to
        // January.
        for (const char *sql : {
                 "UPDATE CADPRODUTO SET PRO_ATIVO = 'S' WHERE PRO_CODIGO = 10",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, 11, 'REFRIGERANTE', 'UN', 'N')",
                 "INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'CLUBE', 'S')",
                 "INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 2, 'VIP', 'N')",
                 "INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL, PRM_DOM) "
                 "VALUES (1, 100, 'CAFE GRATIS', 'S', '2026-03-01', '2026-03-31', 'S')",
                 "INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL) VALUES (1, 101, 'ANTIGA', 'S', '2026-01-01', '2026-01-31')",
                 "INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO) VALUES (1, 1000, 100, 'CAFE', 10)",
                 "INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, POP_CODPRODUTONCAD) VALUES (1, 1001, 100, 'SUCO', 555)",
                 "INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO) VALUES (1, 1002, 100, 'BRINDE')",
                 "INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO) VALUES (1, 1003, 100, 'REFRI', 11)",
                 "INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO) VALUES (1, 1004, 101, 'VELHA', 10)",
             })
            executar(QString::fromUtf8(sql));
        cupons(1000, 3, "N", "N");
        cupons(1000, 1, "S", "N");
        cupons(1000, 2, "N", "S");
        cupons(1001, 2, "N", "N");
        cupons(1002, 1, "N", "N");
        cupons(1003, 4, "N", "N");
    }

    // Adds n coupons with the same two flags. The promotion is fixed at 100 in the statement, so
    // opcao must be one of its options.
    void cupons(int opcao, int n, const char *cancelado, const char *consumido)
    {
        for (int k = 0; k < n; ++k) {
            // The counter runs on across calls, so the 13 coupons of SetUp get controls 1 to 13;
            // restarting it per call would repeat CUP_CONTROLE and CUP_CODIGO.
            ++m_cupom;
            executar(QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, POP_CONTROLE, CUP_CODIGO, CUP_CANCELADO, "
                                    "CUP_CONSUMIDO) VALUES (1, :C, 100, :O, :K, :X, :Y)"),
                     {{"C", m_cupom}, {"O", opcao}, {"K", QStringLiteral("CUP%1").arg(m_cupom)}, {"X", QString::fromLatin1(cancelado)},
                      {"Y", QString::fromLatin1(consumido)}});
        }
    }

    static FiltroProgEspe filtro() { return RelatorioCadastro::filtro<FiltroProgEspe>(d1(), d2()); }
    static Tabela ler(const FiltroProgEspe &f) { return RelatorioCadastro::ler(&ProgramasEspecificos, f); }
    static QStringList texto(const FiltroProgEspe &f) { return RelatorioCadastro::texto(&ProgramasEspecificos, &TextoProgEspe, f); }

    int m_cupom = 0;
};

// Flattens the rows to one string such as "1/CAFE 2/CAFE", in table order, so a comparison also
// checks order and repeats. An empty table gives an empty string.
QString opcoes(const Tabela &t)
{
    QStringList r;
    for (int i = 0; i < t.registros(); ++i)
        r << t.texto(i, QStringLiteral("FID_CODIGO")) + QLatin1Char('/') + t.texto(i, QStringLiteral("POP_DESCRICAO"));
    return r.join(QLatin1Char(' '));
}

} // namespace

TEST_F(ProgramaEspecificoTest, EachPromotionUnderEveryProgrammeAndThePendingKinds)
{
    // Two programmes times four options give the eight rows of the first case, sorted by
    // description and not by insertion. The expected lists need the cases to start from the same
    // base filter: the product case expects both programmes right after one limited to programme
    // 2. BRINDE, with no product, does not count as pending.
    RelatorioCadastro::conferirCasos<FiltroProgEspe>(filtro(), {
        {"every option, under both programmes", [](FiltroProgEspe &) {},
         "1/BRINDE 1/CAFE 1/REFRI 1/SUCO 2/BRINDE 2/CAFE 2/REFRI 2/SUCO"},
        {"programme", [](FiltroProgEspe &f) { f.programa = {2, {}}; }, "2/BRINDE 2/CAFE 2/REFRI 2/SUCO"},
        {"product", [](FiltroProgEspe &f) { f.produto = {10, {}}; }, "1/CAFE 2/CAFE"},
        {"pending, every kind", [](FiltroProgEspe &f) { f.pendencias = true; f.programa = {1, {}}; }, "1/REFRI 1/SUCO"},
        {"pending, not in the catalogue", [](FiltroProgEspe &f) { f.pendencias = true; f.tipo = Pendencia::NaoCadastrado; f.programa = {1, {}}; }, "1/SUCO"},
        {"pending, inactive product (the missing one left out)",
         [](FiltroProgEspe &f) { f.pendencias = true; f.tipo = Pendencia::Inativo; f.programa = {1, {}}; }, "1/REFRI"},
        {"a product typed before switching to pending is ignored",
         [](FiltroProgEspe &f) { f.pendencias = true; f.produto = {10, {}}; f.programa = {1, {}}; }, "1/REFRI 1/SUCO"},
        {"January", [](FiltroProgEspe &f) { f.inicial = f.final = QDate(2026, 1, 10); f.programa = {1, {}}; }, "1/VELHA"},
    }, &ProgramasEspecificos, opcoes);
}

TEST_F(ProgramaEspecificoTest, ValidCouponsAreAvailableOnlyWhenTheProductCanBeGiven)
{
    FiltroProgEspe f = filtro();
    // One programme gives one row per option, so rows 0 to 3 are the four options by description;
    // both programmes would give eight.
    f.programa = {1, {}};
    const Tabela t = ler(f);
    ASSERT_EQ(t.registros(), 4);
    // A coupon neither cancelled nor consumed is either available or not imported, depending on
    // the product. REFRI is inactive and SUCO is not in the catalogue, so their 4 and 2 go to
    // naoImportado, while BRINDE, without a product, keeps its 1 available. The total adds the
    // four columns, for CAFE 0 + 3 + 1 + 2 = 6.
    const struct
    {
        qint64 naoImportado, disponivel, cancelado, consumido, total;
    } esperado[] = {{0, 1, 0, 0, 1}, {0, 3, 1, 2, 6}, {4, 0, 0, 0, 4}, {2, 0, 0, 0, 2}}; // BRINDE, CAFE, REFRI, SUCO
    for (int i = 0; i < 4; ++i) {
        const CuponsOpcao c = Cupons(t, i);
        EXPECT_EQ(c.naoImportado, esperado[i].naoImportado) << i;
        EXPECT_EQ(c.disponivel, esperado[i].disponivel) << i;
        EXPECT_EQ(c.cancelado, esperado[i].cancelado) << i;
        EXPECT_EQ(c.consumido, esperado[i].consumido) << i;
        EXPECT_EQ(c.total, esperado[i].total) << i;
    }
    // The same option with its product made inactive: its valid coupons are not imported.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE PRO_CODIGO = 10"));
    // The rows are read again because t was taken before the update; row 1 is still CAFE.
    const Tabela u = ler(f);
    EXPECT_EQ(Cupons(u, 1).naoImportado, 3);
    EXPECT_EQ(Cupons(u, 1).disponivel, 0);
}

TEST_F(ProgramaEspecificoTest, TextWithoutAccentsInItsBlocks)
{
    const QStringList l = texto(filtro());
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATORIO DE PROGRAMA DE FIDELIDADE ESPECIFICO")));
    EXPECT_TRUE(l.contains(QStringLiteral("Programa: 1 - CLUBE").leftJustified(70) + QStringLiteral("Ativo: Sim"))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Programa: 2 - VIP").leftJustified(70) + QStringLiteral("Ativo: Nao"))) << t.toStdString();
    EXPECT_EQ(l.filter(QStringLiteral(" Promocao: 100 - CAFE GRATIS")).size(), 2);
    EXPECT_TRUE(l.contains(QStringLiteral(" Periodo de validade: 01/03/2026 a 31/03/2026")));
    // The first answer comes from PRM_DOM, set to 'S' for promotion 100; the seven others were
    // left out of its INSERT and read Nao.
    EXPECT_TRUE(l.contains(QString(17, QLatin1Char(' ')) + QStringLiteral("Sim      Nao      Nao    Nao     Nao     Nao    Nao     Nao    ")))
        << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("   * PRODUTO NAO CADASTRADO [555]")));
    EXPECT_TRUE(l.contains(QStringLiteral("   * PRODUTO INATIVO [11 - REFRIGERANTE]")));
    EXPECT_TRUE(l.contains(QStringLiteral("   * SEM PRODUTO")));
    EXPECT_TRUE(l.contains(QStringLiteral("   Produto: 10 - X-BURGUER")));
    // The first match is the block under programme 1. With no match indexOf gives -1, and the
    // assertion stops before that value is used to cut the list.
    const int cafe = int(l.indexOf(QStringLiteral("   Produto: 10 - X-BURGUER")));
    ASSERT_GT(cafe, 0);
    const QStringList contagem = {QStringLiteral("     Não Importado:      0"), QStringLiteral("     Disponivel...:      3"),
                                  QStringLiteral("     Cancelado....:      1"), QStringLiteral("     Consumido....:      2"),
                                  QStringLiteral("     Total........:      6")};
    EXPECT_EQ(l.mid(cafe + 3, 5), contagem) << t.toStdString();
}

TEST_F(ProgramaEspecificoTest, ABlockThatWouldPassLine62StartsANewPage)
{
    // Eight more options without product or coupons bring programme 1 to twelve blocks, enough for
    // a second page. Controls 2000 to 2007 stay clear of the seeded ones.
    for (int k = 0; k < 8; ++k)
        executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO) VALUES (1, :C, 100, :D)"),
                 {{"C", 2000 + k}, {"D", QStringLiteral("EXTRA %1").arg(k)}});
    FiltroProgEspe f = filtro();
    f.programa = {1, QStringLiteral("CLUBE")};
    const QString t = texto(f).join(QLatin1Char('\n'));
    const QStringList paginas = t.split(QChar(12));
    ASSERT_GE(paginas.size(), 2) << t.toStdString();
    // Page 1 is skipped because the check is on what a continuation repeats. "Pag.: 00" matches
    // page numbers up to 009.
    for (const QString &p : paginas.mid(1)) {
        EXPECT_TRUE(p.contains(QStringLiteral("Pag.: 00"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Programa: 1 - CLUBE"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral(" Promocao: 100 - CAFE GRATIS"))) << p.toStdString();
    }
    for (const QString &p : paginas)
        EXPECT_LE(p.count(QLatin1Char('\n')), 64) << p.toStdString();
}

TEST_F(ProgramaEspecificoTest, ScreenSwitchesFiltersChecksCodesAndShows)
{
    TfrmRelProgEspe tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    EXPECT_TRUE(tela.edtPRO_CODIGO->isEnabled());
    EXPECT_FALSE(tela.cbTipoPend->isEnabled());
    // Pending turns the product field off and the kind on. The choice goes back to rbTodos below
    // because the product code is typed in the next checks.
    tela.rbPendencias->setChecked(true);
    EXPECT_FALSE(tela.edtPRO_CODIGO->isEnabled());
    EXPECT_TRUE(tela.cbTipoPend->isEnabled());
    tela.rbTodos->setChecked(true);

    RelatorioCadastro::conferirRecusas(*prompter, {{tela.edtProg, "9", "Programa de Fidelidade não encontrado."}, {tela.edtPRO_CODIGO, "11", "Produto está inativo."}});
    // An inactive programme is accepted.
    tela.edtProg->setText(QStringLiteral("2"));
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to start the
    // lookup that fills the name.
    emit tela.edtProg->editingFinished();
    EXPECT_EQ(tela.edtDescrProg->text(), QStringLiteral("VIP"));

    tela.dedInicial->setText(QStringLiteral("31/02/2026"));
    tela.dedFinal->setText(dma(d2()));
    prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();

    QString mostrado;
    // The handler is set before the click because the viewer is modal: it has to be accepted from
    // inside before btnImprimirClick can go on. The text is copied while the viewer is still open.
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&mostrado](QWidget *v) {
        mostrado = v->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
        static_cast<QDialog *>(v)->accept();
    });
    tela.dedInicial->setText(dma(d1()));
    tela.btnImprimirClick(); // no printer for report 100: shown, no question
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Programa: 2 - VIP"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("CLUBE")));
    const QString temporario = QDir(md.sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : md.sPathTMPRelatorio).filePath(QStringLiteral("RELPROGESPE.TXT"));
    EXPECT_FALSE(QFile::exists(temporario));

    // The setting is written first and loaded into md afterwards; the other way round md would
    // load the old value.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_GERENCIADORIMPRESSAO', 'N') "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    md.CarregarConfigGeral();
    const QString porta = perfil(100, 3);
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [](QWidget *v) { static_cast<QDialog *>(v)->accept(); });
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório de Programa de Fidelidade Específico?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("Programa: 2 - VIP")));
}
