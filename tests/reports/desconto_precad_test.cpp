// The registered-discount report over the two days of VendasFixture, worked out by hand:
//
//   FIDELIDADE (no supervisor needed): d1 delivery 4 by ANA's register, 0,50.
//   FUNCIONARIO (supervisor needed):   d1 table 2 on BRUNO's register, no supervisor named, 2,60;
//                                      d1 counter 1, GERENTE, 1,00; d2 card 1 (NFC-e 777), GERENTE, 0,75.
//   Left out: the cancelled sale d1/3 (3,00), a sale whose discount is not registered (d1/5) and
//   store 2's sale.
#include "VendasFixture.h"

#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/Controle.h"
#include "reports/ui/TfrmControle.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

// Puts registered discounts on sales that VendasFixture has already written. The helpers follow
// the report's own path: filtro() builds the request, lerDescontos() runs the query and escrever()
// turns the rows into lines, so a test can check the rows and the text separately.
class DescontoPreCadTest : public VendasFixture
{
protected:
    // The base SetUp has to come first: desconto() only updates sales, so before the fixture has
    // written them there is no row to carry a discount.
    void SetUp() override
    {
        VendasFixture::SetUp();
        // The users are tied to employees 1 and 2, which is how a sale with no supervisor gets
        // ANA_U or BRUNO_U as its name. DSC_AUTGER decides the label in the text: 'S' gives
        // "Autorizado por" and 'N' gives "Operador". Store 2 repeats code 1 with the same
        // description, so a discount has to be matched by store as well as by code.
        for (const char *sql : {
                 "INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA_U', 1, 1)",
                 "INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('BRUNO_U', 1, 2)",
                 "INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER) VALUES (1, 1, 'FUNCIONARIO', 'P', 10, 'S')",
                 "INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER) VALUES (1, 2, 'FIDELIDADE', 'V', 0.5, 'N')",
                 "INSERT INTO CADDESCONTO (LOJ_CODIGO, DSC_CODIGO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER) VALUES (2, 1, 'FUNCIONARIO', 'P', 10, 'S')",
             })
            executar(QString::fromUtf8(sql));
        desconto(1, d1(), 1, 1, "1", "GERENTE");
        desconto(1, d1(), 2, 1, "2.6", nullptr);
        desconto(1, d1(), 4, 2, "0.5", nullptr);
        desconto(1, d2(), 1, 1, "0.75", "GERENTE");
        // The last three sales must stay out of the report. Their amounts would show if they got
        // in: the cancelled sale's 3,00 alone would turn the grand total of 4,85 into 7,85.
        desconto(1, d1(), 3, 1, "3", "GERENTE");
        // No CADDESCONTO row has code 9, which is what makes this discount an unregistered one.
        desconto(1, d1(), 5, 9, "4", "GERENTE");
        desconto(2, d1(), 1, 1, "5", "GERENTE");
        // This row gives the second day's sale 1 its document, read back as TIPO "NFCe" and NUMDOC
        // "777". The other reported sales are expected with both columns blank.
        executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF, VNE_MODELODOC, VNE_NUMERO) VALUES (1, :D, 1, 'V', 65, 777)"),
                 {{"D", d2()}});
    }

    // Store, day and control together pick the sale, because control numbers repeat from day to
    // day: both days have a sale 1. A null supervisor is written as an empty SqlValue, not as
    // empty text, and valor takes a decimal point ("2.6").
    void desconto(int loja, const QDate &d, int controle, int codigo, const char *valor, const char *supervisor)
    {
        executar(QStringLiteral("UPDATE VENDA SET DSC_CODIGO = :K, VEN_VLRDESCTOPRECAD = :V, VEN_USUGERENTEDESCTO = :U "
                                "WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :C"),
                 {{"K", codigo}, {"V", Currency::fromString(QString::fromLatin1(valor))},
                  {"U", supervisor ? SqlValue(QString::fromLatin1(supervisor)) : SqlValue()}, {"L", loja}, {"D", d}, {"C", controle}});
    }

    // The widest request the tests start from: store 1 over both days, with terminal, discount and
    // user left at defaults that restrict nothing.
    FiltroDescPreCad filtro() const
    {
        FiltroDescPreCad f;
        f.loja = 1;
        f.inicial = d1();
        f.final = d2();
        return f;
    }

    // Give porData the same value the rows were read with: the query orders the rows and this only
    // lays them out. Column type 3 yields the 80-column lines the tests pad their expectations to.
    static QString escrever(const Tabela &t, bool porData)
    {
        tImpressora imp;
        imp.TipoColuna = 3;
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoDescontoPreCad(F, imp, {QStringLiteral("001 - LOJA")}, t, porData);
        return F.texto();
    }
};

// A failed read is recorded with its SQL and comes back as an empty table, so the calling test
// goes on with 0 rows instead of dereferencing an empty optional.
Tabela lerDescontos(const Relatorios::Consulta &c)
{
    std::optional<Tabela> t = Relatorios::Ler(c);
    EXPECT_TRUE(t.has_value()) << c.sql.toStdString();
    return t ? *t : Tabela();
}

} // namespace

TEST_F(DescontoPreCadTest, RowsNameWhoGaveTheDiscountAndTheSalesDocument)
{
    const Tabela t = lerDescontos(DescontosPreCadastrados(filtro()));
    // Fatal on purpose, since the loop below reads rows 0 to 3 by index.
    ASSERT_EQ(t.registros(), 4);
    // Rows come by discount description, then user, then day, as GERENTE's two rows show. CTRL is
    // not the sale's VEN_CONTROLE: the second day's card sale has control 1 but is listed as 5.
    const struct
    {
        const char *desconto, *usuario, *ctrl, *tipo, *numdoc, *valor;
    } esperado[] = {{"FIDELIDADE", "ANA_U", "900", "", "", "0.5"},
                    {"FUNCIONARIO", "BRUNO_U", "40", "", "", "2.6"},
                    {"FUNCIONARIO", "GERENTE", "501", "", "", "1"},
                    {"FUNCIONARIO", "GERENTE", "5", "NFCe", "777", "0.75"}};
    for (int i = 0; i < 4; ++i) {
        const auto &e = esperado[i];
        EXPECT_EQ(t.texto(i, QStringLiteral("DSC_DESCRICAO")), QString::fromLatin1(e.desconto)) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("USUARIO")).trimmed(), QString::fromLatin1(e.usuario)) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("CTRL")).trimmed(), QString::fromLatin1(e.ctrl)) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("TIPO")), QString::fromLatin1(e.tipo)) << i;
        EXPECT_EQ(t.texto(i, QStringLiteral("NUMDOC")).trimmed(), QString::fromLatin1(e.numdoc)) << i;
        EXPECT_EQ(t.dinheiro(i, QStringLiteral("VEN_VLRDESCTOPRECAD")), Currency::fromString(QString::fromLatin1(e.valor))) << i;
    }
}

TEST_F(DescontoPreCadTest, FiltersByTerminalDiscountAndAuthorisingUser)
{
    // In these cases -1 and an empty user mean no restriction. The GERENTE case adds one sale from
    // each day, 1,00 + 0,75 = 1,75.
    const struct
    {
        int pdv, desconto;
        const char *usuario;
        QDate inicial, final;
        int linhas;
        const char *soma;
    } casos[] = {
        {2, -1, "", d1(), d2(), 1, "2.6"},
        {-1, 2, "", d1(), d2(), 1, "0.5"},
        {-1, -1, "GERENTE", d1(), d2(), 2, "1.75"},
        {-1, -1, "BRUNO_U", d1(), d2(), 0, "0"}, // his sale's discount was not authorised by name
        {-1, 1, "", d2(), d2(), 1, "0.75"},
        {-1, -1, "", d3(), d3(), 0, "0"},
    };
    for (const auto &c : casos) {
        // Starting from a new filter in each pass keeps one case's restriction from leaking into
        // the next.
        FiltroDescPreCad f = filtro();
        f.pdv = c.pdv;
        f.desconto = c.desconto;
        f.usuario = QString::fromLatin1(c.usuario);
        f.inicial = c.inicial;
        f.final = c.final;
        const Tabela t = lerDescontos(DescontosPreCadastrados(f));
        EXPECT_EQ(t.registros(), c.linhas) << c.pdv << ' ' << c.desconto << ' ' << c.usuario;
        // The sum catches what the count cannot: another single row would also count 1, but only
        // BRUNO's sale gives 2,60 for terminal 2.
        EXPECT_EQ(t.soma(QStringLiteral("VEN_VLRDESCTOPRECAD")), Currency::fromString(QString::fromLatin1(c.soma))) << c.pdv << ' ' << c.desconto;
    }
}

TEST_F(DescontoPreCadTest, ByUserTextHasUserDiscountAndGrandTotals)
{
    const QString t = escrever(lerDescontos(DescontosPreCadastrados(filtro())), false);
    // Searching the list compares whole lines, trailing blanks included, which is why the expected
    // lines are padded to 80. Searching t finds the text anywhere.
    const QStringList l = t.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATORIO DE DESCONTO PRE-CADASTRADO"))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("    Operador: ANA_U").leftJustified(80))) << t.toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("    Operador: BRUNO_U").leftJustified(80))) << "FUNCIONARIO needs a supervisor";
    // The label follows the discount and not the sale: BRUNO's sale names no supervisor, yet
    // FUNCIONARIO requires one, so the register's user is printed as the authoriser.
    EXPECT_TRUE(l.contains(QStringLiteral("    Autorizado por: BRUNO_U").leftJustified(80))) << t.toStdString();
    EXPECT_EQ(l.count(QStringLiteral("    Autorizado por: GERENTE").leftJustified(80)), 1) << "one block over both days";
    // GERENTE's block total, 1,00 + 0,75. With BRUNO's 2,60 it makes the 4,35 of FUNCIONARIO, and
    // FIDELIDADE's 0,50 brings the grand total to 4,85.
    EXPECT_TRUE(l.contains(QStringLiteral("Total: 1,75").rightJustified(80))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Total FUNCIONARIO: 4,35").leftJustified(80))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Total FIDELIDADE: 0,50").leftJustified(80))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Total Geral: 4,85").leftJustified(80))) << t.toStdString();
    // The sale line of the card sale: date, terminal, opening, control, document and amounts.
    const QString linha = QStringLiteral("    ") + dma(d2()).leftJustified(11) + QStringLiteral("   1") + QStringLiteral("1").rightJustified(7) + QStringLiteral("5").rightJustified(6) + QStringLiteral("NFCe").leftJustified(10)
                          + QStringLiteral("777").rightJustified(12) + QStringLiteral("14,00").rightJustified(13) + QStringLiteral("0,75").rightJustified(13);
    // The widths add up to the full line, 4 + 11 + 4 + 7 + 6 + 10 + 12 + 13 + 13 = 80, so this
    // line needs no padding before the comparison.
    EXPECT_TRUE(l.contains(linha)) << t.toStdString();
}

TEST_F(DescontoPreCadTest, SalesWithoutASupervisorKeepEachOperatorInOneBlock)
{
    // Three FUNCIONARIO sales of the first day with no supervisor named: 1 and 4 on ANA's register,
    // 2 on BRUNO's; ANA's two sales make one block, not two around BRUNO's.
    desconto(1, d1(), 1, 1, "1", nullptr);
    // This also moves sale 4 from FIDELIDADE to FUNCIONARIO, so all four reported sales now share
    // one discount.
    desconto(1, d1(), 4, 1, "0.5", nullptr);
    FiltroDescPreCad f = filtro();
    f.desconto = 1;
    const Tabela t = lerDescontos(DescontosPreCadastrados(f));
    ASSERT_EQ(t.registros(), 4);
    // The order must follow the name finally shown. Ordering by the empty supervisor and then by
    // sale would give ANA, BRUNO, ANA and split her block.
    const char *const usuarios[] = {"ANA_U", "ANA_U", "BRUNO_U", "GERENTE"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.texto(i, QStringLiteral("USUARIO")).trimmed(), QString::fromLatin1(usuarios[i])) << i;
    const QStringList l = escrever(t, false).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.count(QStringLiteral("    Autorizado por: ANA_U").leftJustified(80)), 1);
    // ANA's sales 1 and 4 together: 1,00 + 0,50.
    EXPECT_TRUE(l.contains(QStringLiteral("Total: 1,50").rightJustified(80)));
}

TEST_F(DescontoPreCadTest, ByDateTheSameUserOnTwoDaysHasTwoBlocks)
{
    // The lambda is called on the spot so that f can stay const. Its porData has to match the true
    // passed to escrever() below.
    const FiltroDescPreCad f = [&] {
        FiltroDescPreCad x = filtro();
        x.porData = true;
        return x;
    }();
    const QString t = escrever(lerDescontos(DescontosPreCadastrados(f)), true);
    const QStringList l = t.split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.count(QStringLiteral("    Autorizado por: GERENTE").leftJustified(80)), 2) << t.toStdString();
    // The day total lies inside a discount, so it is 2,60 + 1,00 = 3,60 and leaves out
    // FIDELIDADE's 0,50 of the same day. The second day of FUNCIONARIO is the 0,75 below.
    EXPECT_TRUE(l.contains(QStringLiteral("  Total: 3,60").leftJustified(80))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("  Total: 0,75").leftJustified(80))) << t.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Total Geral: 4,85").leftJustified(80))) << t.toStdString();
}

TEST_F(DescontoPreCadTest, ScreenChecksItsFieldsAndShowsTheReport)
{
    TfrmConsDescPreCad tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    // Codes that are not a number above 0, or not registered, are emptied.
    const struct
    {
        QLineEdit *campo;
        const char *texto, *aviso;
    } codigos[] = {{tela.edtPDV, "0", "PDV inválido."}, {tela.edtPDV, "9", "PDV não cadastrado."},
                   {tela.edtDesconto, "0", "Desconto inválido."}, {tela.edtDesconto, "7", "Desconto não cadastrado."}};
    for (const auto &c : codigos) {
        // The message is announced before the signal because the field is checked while the emit
        // runs. setText() does not raise editingFinished by itself, hence the explicit emit.
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        c.campo->setText(QString::fromLatin1(c.texto));
        emit c.campo->editingFinished();
        EXPECT_TRUE(c.campo->text().isEmpty()) << c.aviso;
    }
    // Code 1 stays in the field from here on, so the report printed at the end is limited to
    // FUNCIONARIO.
    tela.edtDesconto->setText(QStringLiteral("1"));
    emit tela.edtDesconto->editingFinished();
    EXPECT_EQ(tela.edtNomeDesc->text(), QStringLiteral("FUNCIONARIO"));

    const struct
    {
        QString inicial, final;
        const char *aviso;
    } datas[] = {{QStringLiteral("32/01/2026"), dma(d2()), "Data inicial inválida."},
                 {dma(d1()), QString(), "Data final inválida."},
                 {dma(d2()), dma(d1()), "Data final deve ser maior ou igual a data inicial."},
                 {dma(d3()), dma(d3()), "Não há vendas com desconto pré-cadastrado para os dados informados. "}};
    // The cases follow the order of the checks: each one passes those before it and stops at its
    // own. The last period is valid and fails only because the third day has no sale to list.
    for (const auto &d : datas) {
        tela.dedInicial->setText(d.inicial);
        tela.dedFinal->setText(d.final);
        prompter->esperarMensagem(QString::fromUtf8(d.aviso));
        tela.btnImprimirClick();
    }

    QString mostrado;
    // The handler must be in place before the click, which does not return until the viewer
    // closes. It copies the text while the widget still exists and then accepts the dialog.
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&mostrado](QWidget *v) {
        mostrado = v->findChild<QPlainTextEdit *>(QStringLiteral("reRelatorio"))->toPlainText();
        static_cast<QDialog *>(v)->accept();
    });
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.btnImprimirClick(); // no printer for the report on this terminal: shown, not asked to print
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Total FUNCIONARIO: 4,35"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("FIDELIDADE"))) << "the discount filter holds";
    // An empty report folder means the system's temporary one, so the check looks in whichever of
    // the two applies.
    const QString temporarios = md.sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : md.sPathTMPRelatorio;
    EXPECT_FALSE(QFile::exists(QDir(temporarios).filePath(QStringLiteral("RELDESCONTOPRECAD.TXT")))) << "the shown text is not left behind";
}

// Choosing the store makes it the store worked on and moves on to the initial date; a combo with
// no store says so.
TEST_F(DescontoPreCadTest, ChoosingTheStoreWorksOnItAndMovesToTheInitialDate)
{
    // Starting from store 0 proves that the 1 expected below comes from choosing the combo's item.
    md.iLOJ_CODIGO = 0;
    TfrmConsDescPreCad tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    tela.activateWindow();
    QCoreApplication::processEvents();
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user, so
    // the test raises it itself.
    emit tela.cbxLoja->activated(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
    EXPECT_EQ(tela.focusWidget(), tela.dedInicial);
    // With index -1 the combo has no current text to take a store code from, which leads to the
    // message.
    tela.cbxLoja->setCurrentIndex(-1);
    prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
    emit tela.cbxLoja->activated(-1);
    prompter->verificarPendentes();
}
