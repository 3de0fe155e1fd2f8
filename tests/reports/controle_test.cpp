// The control and back-office reports over the two days of VendasFixture, with what they read
// besides the sales, all worked out by hand:
//
// Discounts: d1 counter 1 (10,00 kept, discount 1,00, net 8,50) and d1 counter 6 (its only item
//   cancelled, discount 0,25, net 0); left out: a discounted sale of an open register, a cancelled
//   discounted sale and a discounted sale whose invoice is not a sale invoice (all on d2, pdv 3).
// Cancelled items (store 1): before production d1/1 item 2 (3,00, ANA authorised by GERENTE) and
//   d1/6 (7,00, BRUNO, no supervisor); after production d1/3 (50,00); a crashed card sale d2/1
//   tried twice with its item; store 2 has one of its own.
// Vouchers: 1 open 5,00, 2 cancelled 3,00, 3 received 1.234,56 (on d3), 4 in an unknown state
//   2,00 (d2), 5 open on d3 (after the period); store 2 has one of 100,00.
// Cheques: the delivery order 900 (19,00, courier BRUNO) and the manual invoice 123 (10,49);
//   a cash payment with cheque data does not count.
// Product movement: product 10 at eight net prices (the manual invoice's item has 0,99 of automatic
//   discount: 9,00 net), cost 2,25 a unit from its technical sheet.
#include "VendasFixture.h"

#include "core/EscolhaArquivo.h"
#include "core/db/FbClient.h"

#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/Controle.h"
#include "reports/ControleHora.h"
#include "reports/ControleSangria.h"
#include "reports/MenuRelatorio.h"
#include "reports/ui/TfrmControle.h"
#include "reports/ui/TfrmMenus.h"
#include "reports/ui/TfrmMenusControle.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "printing/RelatorioWindows.h"

#include "kit/GrupoOpcoes.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TfrmPesquisar.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QTableView>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

// Runs a query and reports a failure together with its SQL. The test then goes on with an empty
// table, so callers assert the number of rows before they index into them.
Tabela lerTabela(const Relatorios::Consulta &c)
{
    std::optional<Tabela> t = Relatorios::Ler(c);
    EXPECT_TRUE(t.has_value()) << c.sql.toStdString();
    return t ? *t : Tabela();
}

// A selected printer for the writers that take one. The port is a dummy, because the tests write
// to memory. The type sets the width: 1 is 40 columns, 2 is 48 and 3 is 80.
tImpressora texto(int tipoColuna)
{
    tImpressora imp;
    imp.TipoColuna = tipoColuna;
    imp.Porta = QStringLiteral("x");
    imp.ImpressoraSelecionada = true;
    return imp;
}

// Splits at the line ends the writers use. A text that ends with a line end gives an empty last
// element.
QStringList linhas(const ArquivoImpressao &F)
{
    return F.texto().split(QStringLiteral("\r\n"));
}

} // namespace

// Extends the two days of sales with what the control reports read besides them: discounted sales
// to leave out, cancellation details, vouchers and cheques. It also has a helper that routes a
// report through a template.
class ControleTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as the statements below update sales and cancellations that it
        // creates.
        VendasFixture::SetUp();
        // Discounted sales that do not count.
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_OPERADOR) VALUES (1, 3, :D, 1, 'A', 1)"),
                 {{"D", d2()}});
        // A finished sale that must still be left out: its register, terminal 3 on the second day,
        // has situation 'A' and not 'F'.
        venda(1, d2(), 5, 1, "F", 3, 1, "20", "2", "0", "18");
        venda(1, d2(), 6, 1, "C", 1, 1, "20", "2", "0", "18");
        venda(1, d2(), 7, 6, "F", 1, 1, "20", "2", "0", "18");
        // The invoice type 'D' is what excludes sale 7. The NF-e sale of the first day has type
        // 'V'.
        executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF) VALUES (1, :D, 7, 'D')"), {{"D", d2()}});
        // Lowers the net price of this item from 9,99 to 9,00 but leaves its stored subtotal at
        // 9,99. Reports net of the automatic discount therefore add up to 110,00, and those that
        // sum the subtotal to 110,99.
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_VLRDESCTOAUTO = 0.99 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 3"), {{"D", d2()}});

        // Who cancelled.
        executar(QStringLiteral("UPDATE CANCVENDAITEM SET CCI_USUOPERADOR = 'ANA', CCI_USUGERENTE = 'GERENTE', CCI_HORA = :H "
                                "WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 1"),
                 {{"D", d1()}, {"H", QDateTime(d1(), QTime(12, 15))}});
        // The supervisor is a single blank, not null, so a report has to treat blank as absent
        // before it falls back to the operator.
        executar(QStringLiteral("UPDATE CANCVENDAITEM SET CCI_USUOPERADOR = 'BRUNO', CCI_USUGERENTE = ' ' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D "
                                "AND VEN_CONTROLE = 6"),
                 {{"D", d1()}});
        // Store 2's cancellation is worth 4,00, an amount no kept or cancelled item of store 1 has
        // within the cancelled items report, so its appearance there would show a missing store
        // condition.
        item(2, d1(), 1, 2, "1", "4", "12:01:00", "S", "A");
        // The same card sale is recorded for two attempts with the same item, so the crash section
        // must list two rows of 12,00, which make 24,00.
        for (int tentativa : {1, 2}) {
            executar(QStringLiteral("INSERT INTO CANCVENDAAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, PDV_CODIGO, CAI_ABERTURA, CVA_HORA, "
                                    "CVA_USUOPERADOR) VALUES (1, :D, 1, :T, 1, 1, '10:20:00', 'ANA')"),
                     {{"D", d2()}, {"T", tentativa}});
            executar(QStringLiteral("INSERT INTO CANCVENDAITEMAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VIT_NUMLANCTO, PRO_CODIGO, "
                                    "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT) VALUES (1, :D, 1, :T, 1, 10, 0, 1, 12)"),
                     {{"D", d2()}, {"T", tentativa}});
        }

        // Vouchers.
        auto vale = [&](int loja, int codigo, const QDate &d, const char *sit, const char *valor, const QDate &recebido = {}) {
            // Without a return date the column is written as null, not as an invalid date. The
            // amount goes in as text and becomes a Currency without passing through a
            // floating-point value.
            executar(QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_DATA, CVA_HORA, CVA_PDV, CVA_ABERTURA, CVA_USUARIO, CVA_VALOR, "
                                    "CVA_SITUACAO, CVA_RDATA) VALUES (:L, :C, :D, '10:00:00', 1, 1, 'ANA', :V, :S, :R)"),
                     {{"L", loja}, {"C", codigo}, {"D", d}, {"V", Currency::fromString(QString::fromLatin1(valor))}, {"S", QString::fromLatin1(sit)},
                      {"R", recebido.isValid() ? SqlValue(recebido) : SqlValue()}});
        };
        vale(1, 1, d1(), "A", "5");
        vale(1, 2, d1(), "C", "3", d1());
        // Issued inside the period and received after it: the issue date decides whether the
        // voucher is listed, and the situation decides in which total it counts.
        vale(1, 3, d1(), "R", "1234.56", d3());
        // The situation "X" belongs to none of the three totals, yet the voucher must appear when
        // all situations are asked for.
        vale(1, 4, d2(), "X", "2");
        vale(1, 5, d3(), "A", "9");
        vale(2, 1, d1(), "A", "100");

        // Cheques.
        executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_DADOSADICIONAIS) VALUES (1, 1, 'DINHEIRO', 'N')"));
        // FIN_DADOSADICIONAIS is 'S' for the cheque and 'N' for cash. The cheque report has to
        // tell the two apart, since both payments below carry cheque data.
        executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_DADOSADICIONAIS) VALUES (1, 3, 'CHEQUE', 'S')"));
        // Employee 2, BRUNO, becomes the courier that the cheque report prints for the delivery.
        executar(QStringLiteral("UPDATE VENDADELIVERY SET ENT_CODIGO = 2 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 4"), {{"D", d1()}});
        // Writes a payment and its cheque under payment number 1, so a sale can take one such
        // pair. The coupon test also joins its coupons to payment 1 of a sale.
        auto cheque = [&](const QDate &d, int controle, int fin, const char *valor, const char *correntista) {
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, :C, 1, :F, :V)"),
                     {{"D", d}, {"C", controle}, {"F", fin}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
            executar(QStringLiteral("INSERT INTO VENDAFINALCHEQUE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, BCO_CODIGO, CHQ_AGENCIA, CHQ_CONTA, "
                                    "CHQ_NUMERO, CHQ_CORRENTISTA, CHQ_CPFCNPJ) VALUES (1, :D, :C, 1, '1', '1234', '5678', '100', :N, '123.456.789-00')"),
                     {{"D", d}, {"C", controle}, {"N", QString::fromLatin1(correntista)}});
        };
        cheque(d1(), 4, 3, "19", "JOSE DA SILVA");
        cheque(d2(), 3, 3, "10.49", "MARIA");
        // A cash payment in the name of the same account holder as the delivery's cheque, so both
        // the period search and the search by name must leave it out.
        cheque(d1(), 1, 1, "8.5", "JOSE DA SILVA");
    }

    // The report prints through the template Arquivo of the program's "Relatorios" folder.
    void modelo(int relatorio, const QString &arquivo, const QByteArray &json)
    {
        // The template is looked for under the program folder, which is again set to the test's
        // own.
        md.sPathExecApli = pasta.path();
        // A fatal assertion in a helper leaves the helper alone; the calling test carries on.
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Relatorios")));
        QFile f(pasta.filePath(QStringLiteral("Relatorios/") + arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        // Closed before the report reads the template, so that the whole content is on disk.
        f.close();
        // Printer 29 is marked as a Windows printer, and the report row names the template file
        // and asks for a preview. Together they send the report to the frmRelatorioWindows dialog
        // instead of a text port.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TIPOCOLUNA, IMP_WINDOWS) "
                                "VALUES (1, 29, 'SISTEMA', 3, 'S') MATCHING (LOJ_CODIGO, IMP_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, 29, 'lp:') "
                                "MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) "
                                "VALUES (1, :R, 'MODELO', :A, 'S') MATCHING (LOJ_CODIGO, REL_CODIGO)"),
                 {{"R", relatorio}, {"A", arquivo}});
        executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, :R, 1, 29) "
                                "MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
                 {{"R", relatorio}});
    }
};

// A report screen of the frame whose report names no focus of its own: a consult that finds
// nothing puts the focus back on the initial date, or on the first field of a screen without a
// period, wherever it was.
namespace {
// The smallest report screen that can be consulted: it adds one field and gives an empty result.
class TelaVazia : public Relatorios::TelaRelatorio
{
public:
    // With `periodo` false the dates are hidden and not required, which leaves the code as the
    // first field. The field belongs to the screen through its Qt parent, so it needs no delete.
    explicit TelaVazia(bool periodo) : TelaRelatorio(QStringLiteral("frmTelaVazia"), QStringLiteral("Teste"))
    {
        periodoExigido(periodo);
        codigo = new QLineEdit(this);
        codigo->setObjectName(QStringLiteral("edtCodigo"));
        filtros()->addWidget(codigo);
        dedInicial->setVisible(periodo);
        dedFinal->setVisible(periodo);
    }
    QLineEdit *codigo = nullptr;

protected:
    // An empty table is a consult that ran and found nothing. A missing one, std::nullopt, is what
    // a failed read gives.
    std::optional<Tabela> consultar() override { return Tabela(); }
    void mostrarTotais() override {}
};
} // namespace

TEST_F(ControleTest, AnEmptyConsultPutsTheFocusBackOnTheFirstField)
{
    for (const bool periodo : {true, false}) {
        SCOPED_TRACE(periodo ? "with a period" : "without a period");
        TelaVazia tela(periodo);
        tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela.cbxLoja->setCurrentIndex(0);
        tela.cbxLoja->setEnabled(false); // a single-store user: the combo takes no focus
        tela.dedInicial->setText(dma(d1()));
        tela.dedFinal->setText(dma(d2()));
        tela.show();
        tela.activateWindow();
        // The focus starts on the exit button, a place neither case expects, so finding it on the
        // right field proves that the consult moved it.
        tela.btnSair->setFocus();
        // Focus depends on the window being activated, which may take a few turns of the event
        // loop; hence the wait here and after the consult.
        ASSERT_TRUE(esperarAte([&tela] { return tela.btnSair->hasFocus(); }));
        prompter->esperarMensagem(QStringLiteral("Pesquisa Não Encontrada."));
        tela.btConsultarClick();
        prompter->verificarPendentes();
        QWidget *esperado = periodo ? static_cast<QWidget *>(tela.dedInicial) : tela.codigo;
        EXPECT_TRUE(esperarAte([esperado] { return esperado->hasFocus(); }))
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
}

// A menu opened from the reports menu takes the colours of the button that opened it (the focused
// one), the revenue menu as the control reports' menus.
TEST_F(ControleTest, AMenuOpenedFromTheReportsMenuTakesItsButtonsColours)
{
    // Two colours chosen to differ from each other, so that normal and highlight cannot be swapped
    // unnoticed.
    const QColor normal(0x12, 0x34, 0x56), destaque(0xab, 0xcd, 0xef);
    QWidget janela;
    auto *chamador = new MendroBtnMenu(QStringLiteral("04"), QStringLiteral("Consulta de Faturamento"), &janela);
    chamador->setCores(normal, destaque);
    janela.show();
    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<TMenuPadrao>()> criar;
    } casos[] = {
        {"revenue", [] { return std::make_unique<TfrmMenuConsultaFaturamento>(); }},
        {"control", [] {
             return std::make_unique<TfrmMenuControle>(QStringLiteral("frmMenuTeste"), QStringLiteral("TESTE"),
                                                       std::vector<TfrmMenuControle::Item>{{1, QStringLiteral("btn1"), QStringLiteral("Um"), {}}});
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The menu shown in the case before took the activation, so the window and its button have
        // to get it back in each turn.
        janela.activateWindow();
        chamador->setFocus();
        // Must hold before the menu is created, because the colours are taken from the button that
        // has the focus at that moment.
        ASSERT_TRUE(esperarAte([chamador] { return QApplication::focusWidget() == chamador; }));
        const std::unique_ptr<TMenuPadrao> menu = c.criar();
        menu->show();
        const QList<MendroBtnMenu *> botoes = menu->findChildren<MendroBtnMenu *>();
        // Without this check a menu that has no buttons would pass the loop below untested.
        ASSERT_FALSE(botoes.isEmpty());
        for (const MendroBtnMenu *b : botoes) {
            EXPECT_EQ(b->cor(), normal) << b->objectName().toStdString();
            EXPECT_EQ(b->corDestaque(), destaque) << b->objectName().toStdString();
        }
        menu->hide();
    }
}

// Goes from the queries to the printed texts. Of the sales with a discount just 1 and 6 of the
// first day qualify; the three added in SetUp each fail one condition.
TEST_F(ControleTest, DiscountsListOnlyFinishedSalesOfClosedRegistersWithSaleInvoices)
{
    // The third day has no register row at all, so there is no closed register either.
    EXPECT_FALSE(HaCaixaFechado(1, d3(), d3()));
    EXPECT_TRUE(HaCaixaFechado(1, d1(), d1()));
    // The last argument chooses the summary (true) or the detailed query (false); each is handed
    // to its own writer further down.
    const Tabela vendas = lerTabela(VendasComDesconto(1, d1(), d2(), true));
    ASSERT_EQ(vendas.registros(), 2);
    EXPECT_EQ(vendas.inteiro(0, QStringLiteral("VEN_CONTROLE")), 1);
    EXPECT_EQ(vendas.dinheiro(0, QStringLiteral("TOTBRUTO")), Currency(10)) << "the cancelled item is not a product";
    EXPECT_EQ(vendas.inteiro(1, QStringLiteral("VEN_CONTROLE")), 6);
    EXPECT_EQ(vendas.dinheiro(1, QStringLiteral("TOTBRUTO")), Currency(0));

    // Products 10,00, discount 1,00, net 8,50: the surcharge is what the net holds beyond
    // products less discount (-0,50: the item discount), the percentage 1 / 9,50.
    const ValoresDesconto v = Desconto(Currency(10), Currency(1), Currency::fromString(QStringLiteral("8.5")));
    EXPECT_EQ(v.acrescimo, Currency::fromString(QStringLiteral("-0.5")));
    EXPECT_NEAR(v.percentual(), 10.526, 0.001);
    // All amounts at zero make the divisor zero, and the result must be 0 rather than a division
    // by it.
    EXPECT_EQ(Desconto(Currency(0), Currency(0), Currency(0)).percentual(), 0.0) << "nothing to divide by";

    const Tabela itens = lerTabela(ItensComDesconto(1, d1(), d2()));
    ASSERT_EQ(itens.registros(), 1) << "sale 6 keeps no item";
    EXPECT_EQ(itens.dinheiro(0, QStringLiteral("VIT_SUBTOTAL")), Currency(10));

    const Tabela detalhe = lerTabela(VendasComDesconto(1, d1(), d2(), false));
    // The writer takes a flag for the printer or the screen, and the totals must read the same
    // both ways.
    for (bool impressora : {false, true}) {
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoDescontoDetalhado(F, texto(3), {QStringLiteral("001 - LOJA")}, detalhe, itens, impressora);
        const QString t = F.texto();
        // Grand totals: products 10,00, surcharge -0,50 + 0,25, discount 1,25, net 8,50.
        EXPECT_TRUE(t.contains(QStringLiteral("T.G.Prod:     10,00 Acre:    -0,25 Descto:     1,25 ( 12,82%) Liquido:      8,50"))) << t.toStdString();
        // For sale 6 the surcharge is 0 - (0 - 0,25) = 0,25, so the percentage is 0,25 / (0 +
        // 0,25) = 100%. The grand total uses the summed amounts instead of averaging the two: 1,25
        // / (10,00 - 0,25) = 12,82%.
        EXPECT_TRUE(t.contains(QStringLiteral("Tot.Prod:      0,00 Acre:     0,25 Descto:     0,25 (100,00%) Liquido:      0,00")));
    }
    ArquivoImpressao R;
    R.abrirMemoria();
    TextoDescontoResumido(R, texto(3), {QStringLiteral("001 - LOJA")}, vendas, false);
    const QStringList l = linhas(R);
    // Counts the lines that open with the date, which gives one for each of the two sales.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const QString &s) { return s.startsWith(d1().toString(QStringLiteral("dd/MM/yyyy"))); }), 2);
    EXPECT_TRUE(R.texto().contains(QStringLiteral("   Liquido:      8,50")));
}

// Checks the query of each section first and then the whole printed report, where the sections
// follow one another.
TEST_F(ControleTest, CancelledItemsBySaleTypeAndMoment)
{
    FiltroCancelados f;
    f.loja = 1;
    f.inicial = d1();
    f.final = d2();
    struct Caso
    {
        int tipo;
        char momento;
        int linhas;
        const char *total;
    } casos[] = {{1, 'A', 2, "10"}, {1, 'D', 1, "50"}, {4, 'Q', 2, "24"}, {4, 'A', 0, "0"}, {3, 'A', 0, "0"}};
    // Counter items before production are 3,00 + 7,00 = 10,00. After production comes the 50,00,
    // although its sale is cancelled as a whole. Moment 'Q' is the system crash: two attempts of
    // 12,00 on the card sale. Cards and tables have nothing cancelled before production.
    for (const Caso &c : casos) {
        const Tabela t = lerTabela(SecaoCancelados(c.tipo, QLatin1Char(c.momento), f));
        EXPECT_EQ(t.registros(), c.linhas) << c.tipo << c.momento;
        EXPECT_EQ(t.soma(QStringLiteral("SUBTOTAL")), Currency::fromString(QString::fromLatin1(c.total))) << c.tipo << c.momento;
    }
    // The second day alone holds no counter cancellation; terminal 2 none at all.
    f.inicial = d2();
    EXPECT_EQ(lerTabela(SecaoCancelados(1, QLatin1Char('A'), f)).registros(), 0);
    f.inicial = d1();
    f.pdv = 2;
    EXPECT_EQ(lerTabela(SecaoCancelados(1, QLatin1Char('A'), f)).registros(), 0);
    // -1 stands for no terminal filter, so the text below covers the whole store again.
    f.pdv = -1;

    // With the supervisor option on, the column is titled "Aut. por" and holds who authorised;
    // with it off the title is "Operador", as the next test expects.
    f.gerente = true;
    ArquivoImpressao F;
    F.abrirMemoria();
    // The writer takes the filter and not a table, as it queries its sections by itself.
    ASSERT_TRUE(TextoCancelados(F, {QStringLiteral("001 - LOJA")}, f));
    const QString t = F.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Venda Balcao (Antes de Enviar para Producao)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data        Ctrl.  Cod. Produto                Qtde   Subt Aut. por    Hora")));
    EXPECT_TRUE(t.contains(QStringLiteral("GERENTE    12:15"))) << "the supervisor who authorised";
    EXPECT_TRUE(t.contains(QStringLiteral("BRUNO"))) << "no supervisor: the operator";
    EXPECT_TRUE(t.contains(QStringLiteral("Venda Cartao (Queda de Sistema)")));
    EXPECT_FALSE(t.contains(QStringLiteral("  4,00"))) << "another store's cancellation";
    // Each of the three groups ends its page.
    EXPECT_EQ(t.count(QChar(12)), 3);
}

// A cancelled row that fills its page starts the next page at once with the page header and the
// column titles, also when it is the section's last: the section's total goes on the new page.
TEST_F(ControleTest, ACancelledRowThatFillsThePageStartsTheNextOneAtOnce)
{
    FiltroCancelados f;
    f.loja = 1;
    f.inicial = d1();
    f.final = d1();
    f.tipoVenda = 1;
    f.momento = 1;
    // Adds 80 rows to the two already cancelled on the counter that day, 82 in all, which is more
    // than a page holds. The new ones have line numbers from 100 on, so they can be removed by
    // number afterwards.
    for (int n = 0; n < 80; ++n)
        item(1, d1(), 1, 100 + n, "1", "1", "12:00:00", "S", "A");
    const QString titulos = QStringLiteral("Data        Ctrl.  Cod. Produto                Qtde   Subt Operador    Hora");
    // Queries and writes the report afresh at each call, so it reflects rows deleted in between,
    // and cuts the text at the form feeds.
    auto paginas = [&] {
        ArquivoImpressao F;
        F.abrirMemoria();
        EXPECT_TRUE(TextoCancelados(F, {QStringLiteral("001 - LOJA")}, f));
        return F.texto().split(QChar(12));
    };
    const QString dia = dma(d1());
    // An item row is recognised by the date it starts with. Cutting at the line feed leaves the
    // carriage return, which `trimmed` removes.
    auto linhasDeItem = [&](const QString &pagina) {
        const QStringList l = pagina.split(QLatin1Char('\n'));
        return int(std::count_if(l.begin(), l.end(), [&](const QString &s) { return s.trimmed().startsWith(dia); }));
    };
    // The capacity of a page is measured and not assumed. The deletion below then keeps the
    // fixture's 2 rows and the first `cabem` - 2 of the added ones: with 50 rows to a page,
    // numbers 100 to 147 stay, which is 48 + 2 = 50.
    const int cabem = linhasDeItem(paginas().value(0));
    // Also ensures that the number computed for the deletion stays above 100, so the fixture's own
    // rows are not touched.
    ASSERT_GT(cabem, 20);
    ASSERT_LT(cabem, 82) << "the rows run onto a second page";
    // Leave exactly the rows that fill the first page (two of the fixture's own are kept).
    executar(QStringLiteral("DELETE FROM CANCVENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 1 AND VIT_NUMLANCTO >= :N"), {{"N", 100 + cabem - 2}});
    const QStringList p = paginas();
    ASSERT_GE(p.size(), 2);
    EXPECT_EQ(linhasDeItem(p[0]), cabem);
    // The first page is full to its last row and the section's total has not been printed on it,
    // so the total must come after the titles on the second page.
    EXPECT_FALSE(p[0].contains(QStringLiteral("TOTAL:"))) << p[0].toStdString();
    EXPECT_EQ(linhasDeItem(p[1]), 0);
    const int t = int(p[1].indexOf(titulos)), total = int(p[1].indexOf(QStringLiteral("TOTAL:")));
    EXPECT_GE(t, 0) << p[1].toStdString();
    EXPECT_GT(total, t) << p[1].toStdString();
    EXPECT_TRUE(p[1].contains(QStringLiteral("Consulta de Cancelamento de Vendas"))) << "the page header";
}

// A section that starts at the foot of a page has no room for its first row: the page breaks
// before it, and the header repeated there spells the table sale's moment "A" with its accents.
TEST_F(ControleTest, ATableSectionStartingAtThePageFootRepeatsItsAccentedTitle)
{
    FiltroCancelados f;
    f.loja = 1;
    f.inicial = d1();
    f.final = d1();
    // Type 0 is every sale type and moment 1 is before production, so the counter section comes
    // first and the table section follows it.
    f.tipoVenda = 0;
    f.momento = 1;
    item(1, d1(), 2, 200, "1", "1", "12:00:00", "S", "A"); // a table item cancelled before production
    const QString acentuado = QStringLiteral("Venda Mesa (Antes de Enviar para Produção)");
    const QString titulosMesa = QStringLiteral("Data         Mesa  Cod. Produto                Qtde   Subt Operador    Hora");
    bool visto = false;
    // The rows pile up from one turn to the next, moving the start of the table section down one
    // line at a time until it meets the page foot. This finds the position without knowing the
    // page length; 70 turns are the limit.
    for (int n = 0; n < 70 && !visto; ++n) {
        item(1, d1(), 1, 100 + n, "1", "1", "12:00:00", "S", "A"); // one more counter row pushes the table section down
        ArquivoImpressao F;
        F.abrirMemoria();
        ASSERT_TRUE(TextoCancelados(F, {QStringLiteral("001 - LOJA")}, f));
        const QString s = F.texto();
        // The accented form belongs to the repeated header of the table section; the counter
        // section keeps its plain title even when it breaks over a page.
        EXPECT_FALSE(s.contains(QStringLiteral("Venda Balcao (Antes de Enviar para Produção)")));
        const qsizetype i = s.indexOf(acentuado);
        // The accented title is absent while the section fits its first row on the page, so the
        // search goes on with one more row.
        if (i < 0)
            continue;
        visto = true;
        // The page before it ends on the table section's short title and column titles, without a row.
        const QString antes = s.left(i);
        // The last form feed before the accented title is the break itself. The one before that
        // opens the page wanted; without one the search gives -1 and the cut starts at 0.
        const QString ultimaPagina = antes.mid(antes.lastIndexOf(QChar(12), antes.lastIndexOf(QChar(12)) - 1) + 1);
        EXPECT_TRUE(ultimaPagina.contains(QStringLiteral("Venda Mesa (Antes de Enviar para Producao )"))) << ultimaPagina.toStdString();
        EXPECT_TRUE(ultimaPagina.contains(titulosMesa));
        EXPECT_GT(s.mid(i).indexOf(titulosMesa), 0) << "the column titles again under the header";
    }
    // Without this the test would pass when the loop ends and the section has not met the foot of
    // a page.
    EXPECT_TRUE(visto);
}

// Lists the vouchers by situation, then sums them, then checks the printed columns character by
// character.
TEST_F(ControleTest, VouchersBySituationWithTheirTotals)
{
    // Situations 0, 1 and 2 are open, cancelled and received, with one voucher each; 3 is all of
    // them. Of the five vouchers of store 1, the fifth was issued after the period, so 3 gives
    // four.
    const struct
    {
        int situacao, linhas;
    } casos[] = {{0, 1}, {1, 1}, {2, 1}, {3, 4}};
    for (const auto &c : casos) {
        std::optional<Tabela> t = ListarContraVales(1, c.situacao, d1(), d2());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->registros(), c.linhas) << c.situacao;
    }
    const Tabela todos = *ListarContraVales(1, 3, d1(), d2());
    const TotaisContraVale s = SomarContraVales(todos);
    EXPECT_EQ(s.aberto, Currency(5));
    EXPECT_EQ(s.cancelado, Currency(3));
    EXPECT_EQ(s.recebido, Currency::fromString(QStringLiteral("1234.56"))) << "received after the period, issued in it";
    // The fourth row is the voucher with the unknown situation. Its 2,00 is in none of the three
    // sums above.
    EXPECT_EQ(todos.texto(3, QStringLiteral("SITUACAO")), QString()) << "an unknown state has no name and counts nowhere";

    ArquivoImpressao F;
    F.abrirMemoria();
    TextoContraVales(F, texto(3), {QStringLiteral("001 - LOJA")}, d1(), d2(), todos);
    EXPECT_TRUE(F.texto().contains(QStringLiteral("1.234,56"))) << "a large voucher is printed whole";
    // The value column is the one widened (by 4, so the rule and the titles follow); the situation
    // keeps its 8 letters and the return columns their places.
    const QStringList linhas = F.texto().split(QStringLiteral("\r\n"));
    EXPECT_TRUE(linhas.contains(QString(135, QLatin1Char('-'))));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Numero  Emissao     H.E.       PDV   Aber. Operador             Valor  Situacao   Data R/C    H. R/C     "
                                               "PDV R/C Aber. R/C  Oper. R/C")));
    // The filter is case-sensitive, so the "CANCELADOS" of the totals line is not taken for a
    // voucher row.
    const QStringList cancelados = linhas.filter(QStringLiteral("Cancelad"));
    ASSERT_EQ(cancelados.size(), 1);
    EXPECT_FALSE(cancelados[0].contains(QStringLiteral("Cancelado"))) << cancelados[0].toStdString();
    // The position of the title gives the column where the situation has to begin in the voucher
    // row.
    const qsizetype situacao = linhas.filter(QStringLiteral("Situacao"))[0].indexOf(QStringLiteral("Situacao"));
    EXPECT_EQ(cancelados[0].indexOf(QStringLiteral("Cancelad")) - situacao, 0) << cancelados[0].toStdString();
    // Eight letters and then three blanks: the word is cut to the column and does not run into the
    // next one.
    EXPECT_EQ(cancelados[0].mid(situacao + 8, 3), QStringLiteral("   ")) << cancelados[0].toStdString();
    EXPECT_TRUE(F.texto().contains(QStringLiteral("TOTALIZACAO: EM ABERTO:      5,00   CANCELADOS:      3,00   RECEBIDOS:  1.234,56")));
}

// Searches first by period and then by the data of one cheque; the two modes are chosen by
// `porPeriodo`.
TEST_F(ControleTest, ChequesByPeriodAndByExactCheque)
{
    FiltroCheque f;
    f.loja = 1;
    f.porPeriodo = true;
    f.inicial = d1();
    f.final = d2();
    std::optional<Tabela> t = ListarCheques(f);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->registros(), 2) << "the cash payment is no cheque";
    // The delivery's 19,00 and the manual invoice's 10,49.
    EXPECT_EQ(t->soma(QStringLiteral("VFI_VALOR")), Currency::fromString(QStringLiteral("29.49")));
    EXPECT_EQ(t->texto(0, QStringLiteral("CONTROLE")), QStringLiteral("900"));
    // The manual invoice shows number, series and subseries padded to fixed widths, so the
    // trailing blank is part of the expected text.
    EXPECT_EQ(t->texto(1, QStringLiteral("CONTROLE")), QStringLiteral("   123 1   A "));

    ArquivoImpressao F;
    F.abrirMemoria();
    TextoCheques(F, texto(3), {QStringLiteral("001 - LOJA")}, f, *t);
    EXPECT_TRUE(F.texto().contains(QStringLiteral("VENDA: DELIVERY PEDIDO: 900   ENTREGADOR: BRUNO")));
    EXPECT_TRUE(F.texto().contains(QStringLiteral("VENDA: NF. MAN. NOTA FISCAL:   123 1   A ")));
    EXPECT_TRUE(F.texto().contains(QStringLiteral("VALOR TOTAL: 29,49")));

    f.porPeriodo = false;
    // The dates are cleared to show that the search by cheque does without them.
    f.inicial = f.final = {};
    // The name must match whole: "JOSE" finds nothing. The full name finds one and not two, as the
    // cash payment under the same name stays out.
    for (const auto &[nome, achados] : {std::pair{"JOSE", 0}, std::pair{"JOSE DA SILVA", 1}}) {
        f.correntista = QString::fromLatin1(nome);
        EXPECT_EQ(ListarCheques(f)->registros(), achados) << nome;
    }
    // A filter without any cheque data is told apart, which is what lets the screen ask for data
    // instead of consulting.
    EXPECT_FALSE(TemDadosCheque(FiltroCheque{}));
}

namespace {

// Sends the key straight to the screen, so it does not depend on which field has the focus. The
// call returns after the key was handled, including whatever dialog it opened.
void teclar(QWidget &tela, Qt::Key tecla)
{
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(&tela, &e);
}

// A file that does not exist reads as an empty string, so a report that printed nothing fails on
// its text and not on the opening. Latin-1 is the code page set in `perfil`.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

// The screens that print with a writer of their own (cheques, vouchers, product movement) offer
// their print as soon as a consult finds rows, and F6 writes it on the report's printer.
TEST_F(ControleTest, ScreensThatPrintOnTheirOwnPrintWhatTheConsultFound)
{
    // Each case has the report number for its printer, a maker that puts the screen in a state
    // where the consult finds rows, and a text expected on paper.
    const struct
    {
        const char *nome;
        int relatorio;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        const char *texto;
    } casos[] = {
        {"cheques", 71,
         [] {
             auto t = std::make_unique<TfrmConsCheque>();
             t->rbPeriodo->setChecked(true);
             return std::unique_ptr<Relatorios::TelaRelatorio>(std::move(t));
         },
         "VALOR TOTAL: 29,49"},
        {"credit vouchers", 34,
         [] {
             auto t = std::make_unique<TfrmConsMovContraVale>();
             // Index 3 is all situations, as in the query, so the open voucher is among the rows.
             t->rdordenacao->setCurrentIndex(3);
             return std::unique_ptr<Relatorios::TelaRelatorio>(std::move(t));
         },
         "TOTALIZACAO: EM ABERTO:      5,00"},
        {"product movement", 24, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsMovProduto>()); }, "LOJA TESTE"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Set inside the loop because the three reports share printer 3, and each call moves its
        // port to the file of its own report.
        const QString porta = perfil(k.relatorio, 3);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(dma(d1()));
        tela->dedFinal->setText(dma(d2()));
        EXPECT_FALSE(tela->btnImprimir->isEnabled());
        tela->btConsultarClick();
        ASSERT_GT(tela->gridFatData->rowCount(), 0);
        EXPECT_TRUE(tela->btnImprimir->isEnabled());
        // The answer is queued before the key, since the question is asked while F6 is being
        // handled.
        prompter->responder(true, QStringLiteral("Confirma a impressão?"));
        const size_t antes = prompter->mensagens.size();
        teclar(*tela, Qt::Key_F6);
        prompter->verificarPendentes();
        EXPECT_TRUE(lerArquivo(porta).contains(QString::fromLatin1(k.texto))) << lerArquivo(porta).toStdString();
        // The wait box is up while the text is written, and closed after it.
        const auto &m = prompter->mensagens;
        // At least one message must have come with the key; the last one is then the wait box.
        ASSERT_GT(m.size(), antes);
        EXPECT_TRUE(m.back().exibir && !m.back().modal && m.back().texto == QLatin1String("Aguarde, processando..."));
        ASSERT_FALSE(prompter->fechamentos.empty());
        // An entry of `fechamentos` is the number of messages shown up to that closing. When it
        // equals the full count, the closing came after the last message.
        EXPECT_EQ(prompter->fechamentos.back(), m.size()) << "closed after it was shown";
        QFile::remove(porta);
    }
}

// Entering a filter after a consult: the cheques lose the rows shown but keep the total and the
// print button (whose print then writes nothing); the vouchers keep rows and totals but wait for
// the next consult to print; neither changes anything on entering the store combo.
TEST_F(ControleTest, ChequesAndVouchersOnEnteringAFilterAfterAConsult)
{
    // Names the file that the last check on the cheques expects not to exist; `perfil` sets the
    // path and does not create it.
    const QString porta = perfil(71, 3);
    TfrmConsCheque cheques;
    cheques.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    cheques.cbxLoja->setCurrentIndex(0);
    cheques.rbPeriodo->setChecked(true);
    cheques.dedInicial->setText(dma(d1()));
    cheques.dedFinal->setText(dma(d2()));
    cheques.btConsultarClick();
    ASSERT_EQ(cheques.gridFatData->rowCount(), 2);
    for (const auto &m : prompter->mensagens)
        EXPECT_NE(m.texto, QStringLiteral("Aguarde, processando...")) << "the cheque consult shows no wait box";
    // The panel under the grid shows the sale the current cheque paid, captioned by its mode.
    EXPECT_EQ(cheques.lblControle->text(), QStringLiteral("Pedido"));
    EXPECT_EQ(cheques.lblValorControle->text(), QStringLiteral("900"));
    EXPECT_EQ(cheques.lblVenda->text(), QStringLiteral("DELIVERY"));
    // isHidden tells whether the panel was hidden on purpose. isVisible would be false for both
    // panels here, as the screen itself has not been shown yet.
    EXPECT_FALSE(cheques.pnlEntregador->isHidden());
    EXPECT_EQ(cheques.lblValorEntregador->text(), QStringLiteral("BRUNO"));
    EXPECT_TRUE(cheques.pnlNumero->isHidden());
    // Changing the current row is what refills the panel. The second cheque paid the manual
    // invoice, which has a note number and no courier.
    cheques.gridFatData->setCurrentCell(1, 0);
    EXPECT_EQ(cheques.lblControle->text(), QStringLiteral("Nota"));
    EXPECT_TRUE(cheques.pnlEntregador->isHidden());
    EXPECT_TRUE(cheques.pnlNumero->isHidden());
    cheques.gridFatData->setCurrentCell(0, 0);
    // From here on the screen is shown, because widgets get focus events in a window that is on
    // screen. The events are processed after each change so that the screen has reacted before the
    // check.
    cheques.show();
    cheques.cbxLoja->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(cheques.gridFatData->rowCount(), 2) << "the store combo changes nothing";
    cheques.dedFinal->setFocus();
    QCoreApplication::processEvents();
    // The rows and the panel are emptied, while the total of the last consult and the print button
    // stay.
    EXPECT_EQ(cheques.gridFatData->rowCount(), 0);
    EXPECT_EQ(cheques.lblValorControle->text(), QString());
    EXPECT_EQ(cheques.lbTotal->text(), QStringLiteral("29,49"));
    EXPECT_TRUE(cheques.btnImprimir->isEnabled());
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    // The screen still asks for confirmation with no rows, and a yes leaves the port untouched.
    teclar(cheques, Qt::Key_F6);
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(porta)) << "nothing shown, nothing printed";

    TfrmConsMovContraVale vales;
    vales.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    vales.cbxLoja->setCurrentIndex(0);
    vales.rdordenacao->setCurrentIndex(3);
    vales.dedInicial->setText(dma(d1()));
    vales.dedFinal->setText(dma(d2()));
    vales.btConsultarClick();
    ASSERT_EQ(vales.gridFatData->rowCount(), 4);
    const QLabel *totalizacao = vales.findChild<QLabel *>(QStringLiteral("lblTotais"));
    ASSERT_TRUE(totalizacao);
    EXPECT_EQ(totalizacao->text(), QStringLiteral("TOTALIZAÇÃO:")) << "the totals panel's caption";
    EXPECT_FALSE(totalizacao->isHidden());
    // The grid shows the voucher; what became of it is the panel's, for the current row.
    EXPECT_EQ(vales.gridFatData->columnCount(), 8);
    // Finds a voucher's row by its number, so that the checks do not depend on the order of the
    // grid; -1 if it is not there.
    const auto linhaDoVale = [&vales](const char *numero) {
        for (int r = 0; r < vales.gridFatData->rowCount(); ++r)
            if (vales.gridFatData->item(r, 0)->text() == QLatin1String(numero))
                return r;
        return -1;
    };
    vales.gridFatData->setCurrentCell(linhaDoVale("3"), 0);
    EXPECT_EQ(vales.lblNumero->text(), QStringLiteral("3"));
    // The return date is shown although it is after the period consulted. The open voucher,
    // checked next, leaves the field empty.
    EXPECT_EQ(vales.lblDataRC->text(), d3().toString(QStringLiteral("dd/MM/yyyy")));
    vales.gridFatData->setCurrentCell(linhaDoVale("1"), 0);
    EXPECT_EQ(vales.lblNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(vales.lblDataRC->text(), QString());
    vales.show();
    for (QWidget *w : {static_cast<QWidget *>(vales.dedInicial), static_cast<QWidget *>(vales.rdordenacao)}) {
        // Consulted again for each field, because entering the previous one switched the print
        // button off.
        vales.btConsultarClick();
        ASSERT_TRUE(vales.btnImprimir->isEnabled());
        w->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(vales.gridFatData->rowCount(), 4) << w->objectName().toStdString();
        EXPECT_EQ(vales.lbAberto->text(), QStringLiteral("5,00"));
        EXPECT_FALSE(vales.btnImprimir->isEnabled()) << w->objectName().toStdString();
    }

    // A consult that finds nothing empties the grid, zeroes the totals and leaves nothing to print.
    vales.dedInicial->setText(dma(d3().addDays(1)));
    vales.dedFinal->setText(dma(d3().addDays(1)));
    prompter->esperarMensagem(QStringLiteral("Pesquisa Não Encontrada."));
    vales.btConsultarClick();
    prompter->verificarPendentes();
    EXPECT_EQ(vales.gridFatData->rowCount(), 0);
    EXPECT_EQ(vales.lbAberto->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(vales.btnImprimir->isEnabled());
    EXPECT_EQ(vales.lblNumero->text(), QString());
}

// The movement by operator: each code has its "[F2]" button; the operator is searched by "Nome";
// the product search lists only the products of the group typed; an operator or group chosen moves on.
TEST_F(ControleTest, MovementByOperatorLookupsFindOperatorsByNameAndProductsOfTheGroup)
{
    // Group 8 gets one product of its own, which makes the filtered search distinguishable from
    // the unfiltered one.
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 8, 'SOBREMESAS')"));
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO) VALUES (1, 80, 'PUDIM', 'UN', 8)"));
    TfrmConsMovProdOperador tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    struct Visto
    {
        QString opcao, coluna;
        // Stays at -1 when the search did not open, which no expected count can match.
        int linhas = -1;
    };
    // Clicks a search button and notes what the dialog shows. The hook is set before the click and
    // writes into `v` by reference; this works because the click does not return until the dialog
    // is closed.
    auto abrir = [&](const char *botao) {
        Visto v;
        aoAbrirModal(QStringLiteral("frmPesquisar"), [&v](QWidget *w) {
            auto *p = static_cast<TfrmPesquisar *>(w);
            // Read to the end first, so that the row count is that of the whole result.
            p->lerTudo();
            v.opcao = p->cbxOpcao()->currentText();
            v.coluna = p->grdDados()->model()->headerData(0, Qt::Horizontal).toString();
            v.linhas = p->grdDados()->model()->rowCount();
            p->reject();
        });
        auto *b = tela.findChild<QPushButton *>(QString::fromLatin1(botao));
        EXPECT_TRUE(b) << botao;
        if (b)
            b->click();
        return v;
    };
    const Visto operador = abrir("btnOperador");
    EXPECT_EQ(operador.opcao, QStringLiteral("Nome"));
    EXPECT_EQ(operador.coluna, QStringLiteral("Nome"));
    EXPECT_EQ(abrir("btnGrupo").coluna, QStringLiteral("Descrição"));
    // The products of the fixture and the new one; more than one is needed for the narrowing to 1
    // below to mean anything.
    const int todos = abrir("btnProduto").linhas;
    EXPECT_GT(todos, 1);
    tela.edtGrupo->setText(QStringLiteral("8"));
    EXPECT_EQ(abrir("btnProduto").linhas, 1);

    // A choice of operator or group fills the code and moves the focus on, as Enter there does.
    tela.activateWindow();
    for (QLineEdit *campo : {tela.edtOperador, tela.edtGrupo}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->clear();
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
            auto *p = static_cast<TfrmPesquisar *>(w);
            p->lerTudo();
            p->grdDados()->selectRow(0);
            p->accept();
        });
        // The button's name comes from the field's: "edtOperador" without its first three letters
        // gives "btnOperador".
        tela.findChild<QPushButton *>(QStringLiteral("btn") + campo->objectName().mid(3))->click();
        EXPECT_FALSE(campo->text().isEmpty());
        // Asks the window for its focus widget, which is kept even when the window is not the
        // active one.
        EXPECT_NE(tela.focusWidget(), campo);
    }
}

// F12 opens the fiscal menu from the discounts report whatever Shift, Ctrl or Alt is held, as F7
// closes it and Esc steps back; the product list has no F12.
TEST_F(ControleTest, FunctionKeysOfTheDiscountsReportIgnoreModifiersAndTheProductListHasNoF12)
{
    // The hooks are shared by the whole process. Both are replaced by the same counter, so it does
    // not matter which of the two menus the screen calls.
    auto &g = Untecf::GanchosECF::instancia();
    const auto anteriores = std::pair{g.menuFiscal56, g.menuFiscalAnterior};
    int aberturas = 0;
    g.menuFiscal56 = g.menuFiscalAnterior = [&](quint32, quint32) { ++aberturas; };
    const auto tecla = [](QWidget &w, Qt::Key k, Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(&w, &e);
    };
    // New screens are made for each modifier, since F7 closes the discounts screen at the end of
    // the round.
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        SCOPED_TRACE(int(m));
        TfrmConsDesconto descontos;
        descontos.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        descontos.cbxLoja->setCurrentIndex(0);
        descontos.show();
        descontos.activateWindow();
        // Reset here so that the count belongs to this key alone.
        aberturas = 0;
        tecla(descontos, Qt::Key_F12, m);
        EXPECT_EQ(aberturas, 1);
        // Starting from the final date gives Esc a field to step back to.
        descontos.dedFinal->setFocus();
        tecla(descontos, Qt::Key_Escape, m);
        EXPECT_EQ(descontos.focusWidget(), descontos.dedInicial);
        // Comes last for this screen, because the key hides it.
        tecla(descontos, Qt::Key_F7, m);
        EXPECT_FALSE(descontos.isVisible());

        TfrmConsProdutoRetaguarda produtos;
        produtos.show();
        aberturas = 0;
        tecla(produtos, Qt::Key_F12, m);
        EXPECT_EQ(aberturas, 0);
    }
    // Put back before `aberturas` goes out of scope, since the replacements hold a reference to
    // it. The checks above are EXPECT and not ASSERT, so a failed one still gets here.
    g.menuFiscal56 = anteriores.first;
    g.menuFiscalAnterior = anteriores.second;
}

// The discounts report opens on the initial date of the store worked on, warns when no store is
// chosen, and confirms with F6 whatever modifier is held; the movement by hour opens on the
// initial date when the user has one store.
TEST_F(ControleTest, DiscountsAndHourlyMovementOpenOnTheInitialDate)
{
    md.iLOJ_CODIGO = 1;
    TfrmConsDesconto descontos;
    descontos.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    descontos.cbxLoja->setCurrentIndex(0);
    descontos.show();
    descontos.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(descontos.focusWidget(), descontos.dedInicial);
    // Index -1 is no store chosen; the click handler is then called as the combo would call it.
    descontos.cbxLoja->setCurrentIndex(-1);
    prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
    descontos.cbxLojaClick();
    prompter->verificarPendentes();
    // A date that does not exist stops the confirmation at its first check. The warning proves
    // that F6 was taken without a report being produced.
    descontos.dedInicial->setText(QStringLiteral("31/02/2026"));
    for (Qt::KeyboardModifier m : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier}) {
        prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
        QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, m);
        QCoreApplication::sendEvent(&descontos, &f6);
        prompter->verificarPendentes();
    }

    // With one store there is nothing to choose and the initial date comes first; with two the
    // store combo does.
    for (const auto &[lojas, foco] : {std::pair{1, "dedInicial"}, std::pair{2, "cbxLoja"}}) {
        TfrmConsMovProdutoHora hora;
        for (int i = 1; i <= lojas; ++i)
            hora.cbxLoja->addItem(QStringLiteral("00%1 - LOJA").arg(i));
        hora.cbxLoja->setCurrentIndex(0);
        EXPECT_EQ(hora.focoInicial()->objectName(), QString::fromLatin1(foco)) << lojas;
    }
}

// The cancelled items report runs without a store chosen (its sections are then empty) and asks
// its 80-column question on a narrower printer.
TEST_F(ControleTest, CancelledItemsRunWithoutAStoreCheck)
{
    (void)perfil(33, 1);
    // The profile set just before is type 1, 40 columns, which is what makes the screen ask its
    // question.
    TFrmConsCuponsCancelados tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(-1);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    // The question coming up shows that no store warning stopped the screen first. The answer is
    // no, so nothing is printed.
    prompter->responder(false, QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\nDeseja imprimir mesmo assim?"));
    tela.btConsultarClick();
    prompter->verificarPendentes();
}

// Follows the cost from the technical sheet to the totals, the sorting, the grid and the printed
// list.
TEST_F(ControleTest, ProductMovementCostsFromTheTechnicalSheet)
{
    // Product 10 takes 0,5 of meat, 2 of bread and 1 of packaging, and the packaging has
    // ITE_COMPOE 'N'. The current values in RCADITEMESTOQUE (9, 100 and 7) are set far from the
    // averages, so using the wrong source shows at once.
    for (const char *sql : {
             "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 11, 'X-QUEIJO', 'UN')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, 100, 'CARNE', 'S')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, 101, 'PAO', 'S')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, 102, 'EMBALAGEM', 'N')",
             "INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, 103, 'QUEIJO', 'S')",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 101, 9)",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 102, 100)",
             "INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 103, 7)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, 0, 100, 0.5)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, 0, 101, 2)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, 0, 102, 1)",
             "INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 11, 0, 103, 1)",
         })
        executar(QString::fromLatin1(sql));
    // Receipts of the meat at 3,00 and 4,00 (average 3,50); bread only counted (4 at 0,25); cheese
    // received and returned (no average: its current value 7,00).
    auto receber = [&](int item, int controle, const char *qtde, const char *valor, const QDate &d) {
        // A receipt is an item, a quantity, a unit value and a date. A negative quantity is a
        // return.
        executar(QStringLiteral("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, RCI_VALOR) "
                                "VALUES (1, 1, :I, :C, :D, :Q, :V)"),
                 {{"I", item}, {"C", controle}, {"D", d}, {"Q", Currency::fromString(QString::fromLatin1(qtde))},
                  {"V", Currency::fromString(QString::fromLatin1(valor))}});
    };
    // The average is weighted by quantity: (2 x 3,00 + 2 x 4,00) / 4 = 3,50. The receipt at 50,00
    // falls after the period and must not move it.
    receber(100, 1, "2", "3", d1());
    receber(100, 2, "2", "4", d2());
    receber(100, 3, "10", "50", d3()); // after the period
    receber(103, 4, "1", "5", d1());
    // The return cancels the quantity received, leaving nothing to divide by, so the cost falls
    // back to the current value, 7,00.
    receber(103, 5, "-1", "5", d2());
    executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE) "
                            "VALUES (1, 1, :D, 101, 0.25, 4)"),
             {{"D", d1()}});

    FiltroMovimento f;
    f.loja = 1;
    f.inicial = d1();
    f.final = d2();
    const Tabela ficha = lerTabela(FichaTecnica(f)), custos = lerTabela(CustoItens(1, d1(), d2()));
    // 0,5 x 3,50 + 2 x 0,25 = 2,25. The packaging would add 100,00 if it were counted, and the
    // bread's current value of 9,00 gives way to the counted 0,25.
    EXPECT_DOUBLE_EQ(CustoUnitario(ficha, custos, 10, 0), 2.25);
    EXPECT_DOUBLE_EQ(CustoUnitario(ficha, custos, 11, 0), 7.0);
    // Product 12 has no technical sheet, and its cost is 0.
    EXPECT_DOUBLE_EQ(CustoUnitario(ficha, custos, 12, 0), 0.0);

    TotaisMovimento tot;
    std::optional<Tabela> t = MovimentoComCusto(f, tot);
    ASSERT_TRUE(t);
    // The net prices are 5, 20, 6, 15 and 30 on the first day and 12, 8 and 9 on the second. Their
    // 9 units cost 9 x 2,25 = 20,25, and 110,00 - 20,25 = 89,75 is the profit.
    EXPECT_EQ(t->registros(), 8) << "one row per net price";
    EXPECT_EQ(tot.venda, Currency(110)) << "the items kept of finished sales of the store, less the automatic discount";
    EXPECT_EQ(tot.custo, Currency::fromString(QStringLiteral("20.25")));
    EXPECT_EQ(tot.lucro, Currency::fromString(QStringLiteral("89.75")));
    // The sort orders used here put the largest first: 5 sorts by subtotal, 3 by quantity.
    OrdenarMovimento(*t, 5);
    EXPECT_EQ(t->dinheiro(0, QStringLiteral("SUBTOTAL")), Currency(30));
    OrdenarMovimento(*t, 3);
    EXPECT_EQ(t->dinheiro(0, QStringLiteral("QTDE")), Currency(2));
    // The row of the two burgers at 5,00: cost 2 x 2,25 = 4,50, which is 45% of the 10,00 sold,
    // leaving 5,50.
    EXPECT_EQ(t->dinheiro(0, QStringLiteral("VALORCUSTO")), Currency::fromString(QStringLiteral("4.5")));
    EXPECT_EQ(t->dinheiro(0, QStringLiteral("PERCUSTO")), Currency(45));
    EXPECT_EQ(t->dinheiro(0, QStringLiteral("LUCROBRUTO")), Currency::fromString(QStringLiteral("5.5")));
    EXPECT_TRUE(t->valor(0, QStringLiteral("NUM_LAN")).isNull()) << "a unit product has no average per row";
    EXPECT_EQ(t->texto(0, QStringLiteral("PNI_DESCRICAO")), QStringLiteral("0")) << "a level without its own row";

    // The grid shows the unit cost and the cost of the quantity sold to four decimals.
    {
        TfrmConsMovProduto mov;
        mov.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        mov.cbxLoja->setCurrentIndex(0);
        mov.dedInicial->setText(dma(d1()));
        mov.dedFinal->setText(dma(d2()));
        mov.btConsultarClick();
        ASSERT_GT(mov.gridFatData->rowCount(), 0);
        // Finds a column by its title, so the checks hold if columns are moved; -1 when no header
        // matches.
        auto coluna = [&](const QString &titulo) {
            for (int c = 0; c < mov.gridFatData->columnCount(); ++c)
                if (mov.gridFatData->horizontalHeaderItem(c) && mov.gridFatData->horizontalHeaderItem(c)->text() == titulo)
                    return c;
            return -1;
        };
        const int custo = coluna(QStringLiteral("Custo Unit.")), valorCusto = coluna(QStringLiteral("Subtot Custo")),
                  produto = coluna(QStringLiteral("Produto"));
        ASSERT_GE(custo, 0);
        ASSERT_GE(valorCusto, 0);
        ASSERT_GE(produto, 0);
        // The row is found by its cost, and this flag makes the test fail if there is no such row.
        bool visto = false;
        for (int r = 0; r < mov.gridFatData->rowCount(); ++r)
            if (mov.gridFatData->item(r, valorCusto)->text() == QStringLiteral("4,5000")) {
                visto = true;
                EXPECT_EQ(mov.gridFatData->item(r, custo)->text(), QStringLiteral("2,2500"));
                EXPECT_EQ(mov.gridFatData->item(r, produto)->text(), QStringLiteral("X-BURGUER/0"));
            }
        EXPECT_TRUE(visto) << "two burgers at a unit cost of 2,25, to four decimals";
    }

    f.inicial = d2();
    // The second day alone has 12,00 + 8,00 + 9,00 = 29,00. The same `tot` is passed again and
    // must hold this period's totals, not the sum with the former ones.
    EXPECT_EQ(MovimentoComCusto(f, tot)->registros(), 3);
    EXPECT_EQ(tot.venda, Currency(29));

    ArquivoImpressao F;
    F.abrirMemoria();
    TextoMovimento(F, texto(3), {QStringLiteral("001 - LOJA")}, f, *MovimentoComCusto(f, tot), false);
    // Checks the amount and its position: 61 blanks put the total at the right of the 80-column
    // line.
    EXPECT_TRUE(F.texto().contains(QString(61, QLatin1Char(' ')) + QStringLiteral("Total...:     29,00")));
}

// The printed lists of the control reports break the page after the row that takes the line
// counter past the page, the last row included: the smallest list that reaches a second page has
// every row on the first.
TEST_F(ControleTest, PrintedListsBreakThePageAfterTheRowThatFillsItTheLastOneIncluded)
{
    using Escritor = std::function<void(ArquivoImpressao &, const Tabela &)>;
    // The tables below are made up in memory, so the length of each list can be chosen row by row
    // without touching the database.
    const Cabecalho cab{QStringLiteral("001 - LOJA")};
    const tImpressora imp80 = texto(3);
    FiltroMovimento mov;
    mov.inicial = d1();
    mov.final = d2();
    FiltroCheque cheque;
    CabecalhoOperador operador{cab, dma(d1()), dma(d2()), {}};
    struct Caso
    {
        const char *nome, *campo;
        Escritor escrever;
    };
    // `campo` names a column that the writer prints once per row; its value is the mark that is
    // counted on the pages.
    const Caso casos[] = {
        {"customers", "CLI_NOME", [&](ArquivoImpressao &F, const Tabela &t) { TextoClientes(F, imp80, cab, t); }},
        {"products", "PRODUTONIVEL", [&](ArquivoImpressao &F, const Tabela &t) { TextoProdutos(F, imp80, cab, 0, t); }},
        {"cheques", "CHQ_CORRENTISTA", [&](ArquivoImpressao &F, const Tabela &t) { TextoCheques(F, imp80, cab, cheque, t); }},
        {"discounts, summary", "FUN_NOME", [&](ArquivoImpressao &F, const Tabela &t) { TextoDescontoResumido(F, imp80, cab, t, true); }},
        {"credit vouchers", "OPERADOR", [&](ArquivoImpressao &F, const Tabela &t) { TextoContraVales(F, imp80, cab, d1(), d2(), t); }},
        {"product movement", "PRO_DESCRICAO", [&](ArquivoImpressao &F, const Tabela &t) { TextoMovimento(F, imp80, cab, mov, t, false); }},
        {"movement by operator", "PRO_DESCRICAO",
         [&](ArquivoImpressao &F, const Tabela &t) { TextoMovimentoOperador(F, imp80, operador, 80, true, false, t); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool segundaPagina = false;
        // Lengthens the list by one row until a second page appears, so the page capacity need not
        // be known. Each attempt writes a new file.
        for (int n = 1; n <= 80 && !segundaPagina; ++n) {
            Tabela t;
            // The operator code is there for the movement by operator, which groups its rows by
            // it; all rows have operator 1, so they form one group.
            t.campos = QStringList{QString::fromLatin1(c.campo), QStringLiteral("CAI_OPERADOR")};
            for (int i = 0; i < n; ++i)
                t.linhas.push_back({SqlValue(QStringLiteral("ZEBRA")), SqlValue(1)});
            ArquivoImpressao F;
            F.abrirMemoria();
            c.escrever(F, t);
            const QString s = F.texto();
            const qsizetype pagina2 = s.indexOf(QStringLiteral("Pag.: 002"));
            if (pagina2 < 0)
                continue;
            segundaPagina = true;
            // When the page breaks after the filling row, all n marks stand before the second
            // page's header. A break made before that row would leave n - 1.
            EXPECT_EQ(s.left(pagina2).count(QStringLiteral("ZEBRA")), n) << n << " rows: the last one is on the first page";
        }
        // A writer that did not reach a second page within 80 rows would otherwise go unchecked.
        EXPECT_TRUE(segundaPagina);
    }
}

// The customer, cheque, voucher and product movement screens audit a consult that finds nothing
// as they audit one with rows.
TEST_F(ControleTest, AConsultThatFindsNothingIsAuditedToo)
{
    // Sends the audit records to the test's log database, from which the counter below reads.
    md.DefinirBancoLog(db.log());
    // Counts the records of one module with action code 5. It opens its own connection and
    // transaction at each call, so it sees what has been committed up to then and not an older
    // snapshot.
    const auto auditorias = [&](int modulo) {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = 5"), {{"M", modulo}});
        const int n = int(ds->FieldByName(QStringLiteral("N")).asInteger());
        tr->commit();
        return n;
    };
    // The day after the last one the fixture writes, so none of these screens finds a row.
    const QDate vazio = d3().addDays(1);
    const struct
    {
        const char *nome;
        int modulo;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        std::function<void(Relatorios::TelaRelatorio &)> filtrar;
        const char *aviso;
    } casos[] = {
        {"customers", 46, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsClienteRetaguarda>()); },
         [](Relatorios::TelaRelatorio &) {}, nullptr}, // no customer ordered on that day
        {"cheques", 63, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsCheque>()); },
         [](Relatorios::TelaRelatorio &t) { static_cast<TfrmConsCheque &>(t).rbPeriodo->setChecked(true); }, "Pesquisa Não Encontrada."},
        {"credit vouchers", 64, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsMovContraVale>()); },
         [](Relatorios::TelaRelatorio &) {}, "Pesquisa Não Encontrada."},
        {"product movement", 48, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsMovProduto>()); },
         [](Relatorios::TelaRelatorio &) {}, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = c.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(dma(vazio));
        tela->dedFinal->setText(dma(vazio));
        c.filtrar(*tela);
        // A null warning is a screen that stays silent on an empty result.
        if (c.aviso)
            prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        // Counted before the consult and compared as a difference, so earlier records of the
        // module do not matter. Exactly one more is expected.
        const int antes = auditorias(c.modulo);
        tela->btConsultarClick();
        prompter->verificarPendentes();
        EXPECT_EQ(tela->gridFatData->rowCount(), 0);
        EXPECT_EQ(auditorias(c.modulo), antes + 1);
    }
}

// Lists the movement split by the operator of the register, first by price and then for one
// product.
TEST_F(ControleTest, ProductMovementByOperator)
{
    FiltroMovimento f;
    f.loja = 1;
    f.inicial = d1();
    f.final = d2();
    const Tabela t = lerTabela(MovimentoOperador(f));
    ASSERT_EQ(t.registros(), 8);
    Currency ana, bruno;
    // Operator 1 is ANA; any other row goes to `bruno`. ANA has 10 + 15 + 30 on the first day and
    // 12 + 8 + 9 on the second, 84 in all, and BRUNO the table's 20 + 6.
    for (int i = 0; i < t.registros(); ++i)
        (t.inteiro(i, QStringLiteral("CAI_OPERADOR")) == 1 ? ana : bruno) += t.dinheiro(i, QStringLiteral("SUBTOTAL"));
    EXPECT_EQ(ana, Currency(84));
    EXPECT_EQ(bruno, Currency(26)) << "the table closed on terminal 2";

    // With a product chosen the rows are no longer split by price, so the eight become one for ANA
    // and one for BRUNO.
    f.produto = 10;
    const Tabela p = lerTabela(MovimentoOperador(f));
    ASSERT_EQ(p.registros(), 2) << "one line per operator";
    CabecalhoOperador cab{{QStringLiteral("001 - LOJA")}, dma(d1()), dma(d2()), {QStringLiteral("Produto: 10 - X-BURGUER")}};
    // With one line per operator a subtotal would repeat that line, so no width prints "Total do
    // Operador".
    for (int largura : {40, 48, 80}) {
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoMovimentoOperador(F, texto(3), cab, largura, false, true, p);
        EXPECT_TRUE(F.texto().contains(QStringLiteral("110,00"))) << largura;
        EXPECT_TRUE(F.texto().contains(QStringLiteral("2 - BRUNO"))) << largura;
        EXPECT_FALSE(F.texto().contains(QStringLiteral("Total do Operador"))) << largura;
    }
    ArquivoImpressao F;
    F.abrirMemoria();
    f.produto = -1;
    TextoMovimentoOperador(F, texto(3), cab, 80, false, false, t);
    // In the full list each of the two operators closes with a total.
    EXPECT_EQ(F.texto().count(QStringLiteral("Total do Operador..:")), 2);
    EXPECT_TRUE(F.texto().contains(QStringLiteral("Operador: 2 - BRUNO")));
}

// Adds customers, products with levels and observations to the store, for the registry lists. Each
// kind has rows meant to be left out: another store's, a blocked customer, an inactive product.
class CadastrosTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        // The base comes first; it also brings customer 50, CLARA, who has no birth date and no
        // last order and so tests how the filters treat nulls.
        VendasFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_VALOR) VALUES (1, 1, 12.30)",
                 "INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (1, 'CAMPINAS', 'SP')",
                 "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_DTNASC, TXE_CODIGO, CID_CODIGO, CLI_OBSERVACAO, "
                 "CLI_BLOQUEADO, CLI_BRINDE) VALUES (1, 51, 'JOAO', '1999', '1990-03-15', 1, 1, 'PORTAO|AZUL', 'N', 'S')",
                 "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_DTNASC, CLI_BLOQUEADO) VALUES (1, 52, 'ZULEICA', '1985-12-28', 'S')",
                 "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_DTNASC) VALUES (1, 53, 'ANTONIO', '1970-01-05')",
                 "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_DTNASC, CLI_DTULTPED) VALUES (1, 54, 'BEATRIZ', '2000-04-25', '2026-03-11')",
                 "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (2, 51, 'OUTRA LOJA')",
                 "INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 1, 'BEBIDAS')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) VALUES (1, 20, 'SUCO', 'UN', 1, 'S')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) VALUES (1, 21, 'AGUA', 'UN', 1, 'N')",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_CODBARRA) VALUES (1, 20, 'T', 7, '789')",
                 "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA) VALUES (1, 21, 'F', 0)",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR) VALUES (1, 20, 1, 'P', 5)",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR) VALUES (1, 20, 2, 'M', 6)",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR) VALUES (1, 20, 3, 'G', 7)",
                 "INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 1, 'SEM CEBOLA')",
                 "INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 2, 'BEM PASSADO')",
                 "INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (2, 3, 'OUTRA LOJA')",
             })
            executar(QString::fromLatin1(sql));
    }
    // The customer codes in the order of the query, so comparing with a list checks the order as
    // well.
    QList<qint64> codigos(const FiltroCliente &f)
    {
        QList<qint64> out;
        const Tabela t = lerTabela(Clientes(f));
        for (int i = 0; i < t.registros(); ++i)
            out << t.inteiro(i, QStringLiteral("CLI_CODIGO"));
        return out;
    }
};

// Applies one filter at a time and compares the codes found.
TEST_F(CadastrosTest, CustomerFiltersIncludingABirthdayWindowAcrossTheYearEnd)
{
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroCliente &)> ajuste;
        QList<qint64> esperados;
    } casos[] = {
        {"every customer of the store", [](FiltroCliente &) {}, {50, 51, 52, 53, 54}},
        {"blocked", [](FiltroCliente &f) { f.bloqueado = QLatin1Char('S'); }, {52}},
        {"gift", [](FiltroCliente &f) { f.brinde = QLatin1Char('S'); }, {51}},
        {"10/03 to 20/05 takes 25/04 too", [](FiltroCliente &f) { f.diaInicial = 10, f.mesInicial = 3, f.diaFinal = 20, f.mesFinal = 5; }, {51, 54}},
        {"20/12 to 10/01 crosses the year end", [](FiltroCliente &f) { f.diaInicial = 20, f.mesInicial = 12, f.diaFinal = 10, f.mesFinal = 1; }, {52, 53}},
        {"last order from a date alone", [](FiltroCliente &f) { f.ultimoInicial = QDate(2026, 3, 11); }, {54}},
        {"last order up to a date alone", [](FiltroCliente &f) { f.ultimoFinal = QDate(2026, 3, 10); }, {}},
        {"one code", [](FiltroCliente &f) { f.codigo = 53; }, {53}},
    };
    // The birthday window compares month and day together: 25/04 is inside 10/03 to 20/05 although
    // day 25 is after day 20. When the end is before the start the window wraps, so 20/12 to 10/01
    // takes 28/12 and 05/01. Customers without the date in question match no such filter.
    for (const Caso &c : casos) {
        // A new filter for each case, so that settings do not carry over.
        FiltroCliente f;
        f.loja = 1;
        c.ajuste(f);
        EXPECT_EQ(codigos(f), c.esperados) << c.nome;
    }
    // A typed day or month is pulled into its range, 45 to 31 and 0 to 1, while a blank stays
    // empty instead of becoming 1.
    EXPECT_EQ(AjustarDiaMes(QStringLiteral("45"), 31), QStringLiteral("31"));
    EXPECT_EQ(AjustarDiaMes(QStringLiteral("0"), 12), QStringLiteral("1"));
    EXPECT_EQ(AjustarDiaMes(QStringLiteral(" "), 12), QString());
}

// Checks the bytes of the export for one customer, then the writing of the file.
TEST_F(CadastrosTest, CustomerExportHasFixedFieldsAndIsReplacedWhole)
{
    FiltroCliente f;
    f.loja = 1;
    f.codigo = 51;
    const Tabela t = lerTabela(Clientes(f));
    // The second argument asks for the title line; without it the file has customers alone.
    const QByteArray dados = ExportacaoClientes(t, true);
    const QList<QByteArray> l = dados.split('\n');
    // Cutting at the line feed leaves the carriage return on each line, which is why the lines
    // below count 396 and not 395.
    ASSERT_EQ(l.size(), 3) << "title, one customer and the empty end after the last line end";
    EXPECT_EQ(l[0].size(), 396) << "395 characters and the carriage return";
    EXPECT_EQ(l[1].size(), 396);
    // The literal is in two pieces because a hexadecimal escape takes all the hex digits that
    // follow, and the "d" after it would be read as one.
    EXPECT_TRUE(l[0].startsWith(QByteArray("C\xf3" "digo|Nome"))) << "the Windows code page";
    EXPECT_TRUE(l[1].startsWith("    51|JOAO"));
    // The fee 12,30 becomes 0000001230, in cents and padded with zeros. The observation was stored
    // as "PORTAO|AZUL", and its bar is turned into a slash so that it does not add a field.
    EXPECT_TRUE(l[1].contains("|0000001230|S     |N        |PORTAO/AZUL")) << "fee in cents; the separator never inside a value";
    // 18 separators make 19 fields; an unescaped bar would give 19.
    EXPECT_EQ(l[1].count('|'), 18);
    EXPECT_TRUE(l[1].contains("|CAMPINAS                      |SP|"));
    EXPECT_FALSE(l[1].contains("123.456")) << "no tax identity leaves the store";

    const QString arquivo = pasta.filePath(QStringLiteral("Clientes.txt"));
    QString erro;
    ASSERT_TRUE(ExportarClientes(arquivo, t, true, erro)) << erro.toStdString();
    // Code 0 means no code filter, so the second file has the five customers of the store and no
    // title.
    f.codigo = 0;
    ASSERT_TRUE(ExportarClientes(arquivo, lerTabela(Clientes(f)), false, erro));
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll().count('\n'), 5) << "the second export replaced the first";
    // The folder does not exist and must not be created: the export fails and says why in `erro`.
    EXPECT_FALSE(ExportarClientes(pasta.filePath(QStringLiteral("nao/existe/Clientes.txt")), t, true, erro));
    EXPECT_FALSE(erro.isEmpty());
}

// Checks the list, the query handed to a template and the printed texts at three widths.
TEST_F(CadastrosTest, ProductListWithLevelsAndItsTexts)
{
    // Store 1, group 1, with active and inactive products. SUCO gives three rows, one for each
    // level, and AGUA, which has no levels, gives one.
    std::optional<Tabela> t = ListarProdutos({1, 1, 0, 0});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->registros(), 4);
    // The situation joins the letter and the rate with a point, "T7.00", whereas the exempt one,
    // index 3, is the letter alone.
    EXPECT_EQ(t->texto(0, QStringLiteral("SITTRIBUTARIA")), QStringLiteral("T7.00"));
    EXPECT_EQ(t->texto(0, QStringLiteral("CODIGOPRODUTO")), QStringLiteral("789"));
    EXPECT_EQ(t->texto(0, QStringLiteral("PRODUTONIVEL")), QStringLiteral("SUCO/P"));
    EXPECT_EQ(t->texto(3, QStringLiteral("SITTRIBUTARIA")), QStringLiteral("F"));
    // The inactive AGUA drops out.
    EXPECT_EQ(ListarProdutos({1, 1, 1, 0})->registros(), 3) << "active only";
    // A letter that is not known gives an empty text even when a rate comes with it.
    EXPECT_EQ(SituacaoTributaria(QStringLiteral("X"), Currency(1)), QString());
    // A report template runs the consult's own query: the situation is in it, also as PRO_ST.
    Relatorios::Consulta consulta;
    // The optional second argument receives the query that was run, which is what a template needs
    // to run it again.
    ASSERT_TRUE(ListarProdutos({1, 1, 0, 0}, &consulta));
    const std::optional<Tabela> modelo = Relatorios::Ler(consulta);
    ASSERT_TRUE(modelo);
    // Trimmed because the text computed by the query may come padded, unlike the one above.
    EXPECT_EQ(modelo->texto(0, QStringLiteral("SITTRIBUTARIA")).trimmed(), QStringLiteral("T7.00"));
    EXPECT_EQ(modelo->texto(0, QStringLiteral("PRO_ST")).trimmed(), QStringLiteral("T7.00"));
    EXPECT_EQ(modelo->texto(3, QStringLiteral("SITTRIBUTARIA")).trimmed(), QStringLiteral("F"));

    ArquivoImpressao F40;
    F40.abrirMemoria();
    TextoProdutos(F40, texto(1), {QStringLiteral("001 - LOJA")}, 0, *t);
    // At 40 columns the product is printed once with its levels beneath it; at 80, checked further
    // down, each level has a full line with the name in it.
    EXPECT_EQ(F40.texto().count(QStringLiteral("SUCO")), 1) << "one product line";
    EXPECT_TRUE(F40.texto().contains(QStringLiteral("            20  SUCO"))) << "the internal code at 40 columns";
    EXPECT_EQ(F40.texto().count(QStringLiteral("T7.00")), 3) << "one line per level";
    ArquivoImpressao F80;
    F80.abrirMemoria();
    TextoProdutos(F80, texto(3), {QStringLiteral("001 - LOJA")}, 0, *t);
    EXPECT_EQ(F80.texto().count(QStringLiteral("SUCO/")), 3);

    // 48 columns open with the 40-column header, without the empty line after it.
    ArquivoImpressao F48;
    F48.abrirMemoria();
    TextoProdutos(F48, texto(2), {QStringLiteral("001 - LOJA")}, 0, *t);
    const QString t48 = F48.texto();
    const qsizetype situacao = t48.indexOf(QStringLiteral("Todos os produtos"));
    ASSERT_GT(situacao, 0);
    const QString cabecalho = t48.left(t48.lastIndexOf(QLatin1Char('\n'), situacao) + 1);
    EXPECT_TRUE(F40.texto().startsWith(cabecalho)) << t48.toStdString();
    // The shared header is followed by something other than that line in the 40-column text, which
    // is the empty line the 48-column text leaves out.
    EXPECT_FALSE(F40.texto().mid(cabecalho.size()).startsWith(QStringLiteral("Todos os produtos")));
    EXPECT_TRUE(t48.contains(QStringLiteral("        Codigo  Descricao                        IAT IPPT")));
}

// The product and customer lists print what their consult found: the print button comes on with
// the rows and F6 writes the list on the report's printer; the group's "[F2]" button opens the
// group lookup, as F2 in the field does.
TEST_F(CadastrosTest, ProductAndCustomerListsPrintWhatTheConsultFound)
{
    // VendasFixture sets the user name in `md` but has no row for the user; these screens are run
    // with one.
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    const struct
    {
        const char *nome;
        int relatorio;
        std::function<std::unique_ptr<Relatorios::TelaRelatorio>()> criar;
        // The product list prints without asking, the customer list asks first.
        bool pergunta;
        const char *texto;
    } casos[] = {
        {"products", 22, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsProdutoRetaguarda>()); }, false, "SUCO"},
        {"customers", 23, [] { return std::unique_ptr<Relatorios::TelaRelatorio>(std::make_unique<TfrmConsClienteRetaguarda>()); }, true, "ZULEICA"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Both cases use printer 3, so its port is pointed at the file of the report about to be
        // printed.
        const QString porta = perfil(k.relatorio, 3);
        std::unique_ptr<Relatorios::TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        EXPECT_FALSE(tela->btnImprimir->isEnabled());
        tela->btConsultarClick();
        ASSERT_GT(tela->gridFatData->rowCount(), 0);
        EXPECT_TRUE(tela->btnImprimir->isEnabled());
        // Queuing an answer for the products would leave it unused, and verificarPendentes is
        // called for both.
        if (k.pergunta)
            prompter->responder(true, QStringLiteral("Confirma a impressão?"));
        teclar(*tela, Qt::Key_F6);
        prompter->verificarPendentes();
        EXPECT_TRUE(lerArquivo(porta).contains(QString::fromLatin1(k.texto))) << lerArquivo(porta).toStdString();
    }

    TfrmConsProdutoRetaguarda produtos;
    produtos.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    produtos.cbxLoja->setCurrentIndex(0);
    auto *btnCodigo = produtos.findChild<QPushButton *>(QStringLiteral("btnCodigo"));
    ASSERT_TRUE(btnCodigo);
    EXPECT_EQ(btnCodigo->text(), QStringLiteral("[F2]"));
    EXPECT_EQ(btnCodigo->toolTip(), QStringLiteral("Pressione F2 para visualizar os registros."));
    produtos.show();
    bool aberta = false;
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&aberta](QWidget *w) {
        aberta = true;
        // Rejected, so the search ends without a choice and the code field has to keep the focus.
        static_cast<QDialog *>(w)->reject();
    });
    btnCodigo->click();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(produtos.focusWidget(), produtos.edtCodigo) << "a search closed without a choice leaves the field";
}

// Reads the observations by description and prints them on the two narrow widths.
TEST_F(CadastrosTest, ObservationsOfTheStoreInTheChosenOrder)
{
    // With `true` the order is by description: BEM PASSADO, code 2, comes before SEM CEBOLA, code
    // 1. Store 2's row is not among them.
    const Tabela t = lerTabela(Observacoes(1, true));
    ASSERT_EQ(t.registros(), 2);
    EXPECT_EQ(t.texto(0, QStringLiteral("OBS_DESCRICAO")), QStringLiteral("BEM PASSADO"));
    for (const auto &[tipo, largura] : {std::pair{1, 41}, std::pair{2, 49}}) {
        ArquivoImpressao F;
        F.abrirMemoria();
        tImpressora imp = texto(tipo);
        // Two lines of paper feed and a cut command, so the end of the print can be checked: an
        // empty line and then the command as the very last text.
        imp.AjusteBobina = 2;
        imp.CMDGuilhotina = QStringLiteral("X");
        TextoObservacoes(F, imp, {QStringLiteral("001 - LOJA")}, t);
        const QStringList l = linhas(F);
        const auto linha = std::find_if(l.begin(), l.end(), [](const QString &s) { return s.contains(QStringLiteral("BEM PASSADO")); });
        // Stops before the iterator is read when no line was found.
        ASSERT_NE(linha, l.end());
        EXPECT_EQ(linha->size(), largura);
        EXPECT_EQ(l.last(), QStringLiteral("X"));
        EXPECT_EQ(l[l.size() - 2], QString());
    }
}

// Takes the export from a refused consult to the file on disk.
TEST_F(CadastrosTest, CustomerScreenExportsTheConsultedRows)
{
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    TfrmConsClienteRetaguarda tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    EXPECT_FALSE(tela.btnExportar->isEnabled());
    // A day without its month is an incomplete birthday, so the consult stops and the export
    // button stays off.
    tela.edtDiaInicial->setText(QStringLiteral("1"));
    prompter->esperarMensagem(QStringLiteral("Informe o mês inicial da data de nascimento."));
    tela.btConsultarClick();
    EXPECT_FALSE(tela.btnExportar->isEnabled());
    tela.edtDiaInicial->clear();
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 5);
    ASSERT_TRUE(tela.btnExportar->isEnabled());

    // A bare name lands in the store's reports folder, not in the process's current folder (which
    // may be the program's own).
    md.sPathTMPRelatorio = pasta.filePath(QStringLiteral("relatorios")) + QLatin1Char('/');
    // Two questions are answered in order: yes to the export, no to the second one, after which
    // the file has no title line. The message has to show the full path of the file, written the
    // way the platform writes it.
    prompter->responder(true, QStringLiteral("Confirma exportação?"))
        .responder(false)
        .esperarMensagem(QStringLiteral("Arquivo exportado com sucesso.\n") + QDir::toNativeSeparators(pasta.filePath(QStringLiteral("relatorios/lista.txt"))));
    // The input dialog sits inside a frame window, so the hook waits for the frame and looks for
    // the dialog in it. It is set before the click that opens it.
    aoAbrirModal(QStringLiteral("dlgNomeArquivoMoldura"), [](QWidget *w) {
        auto *d = w->findChild<QInputDialog *>(QStringLiteral("dlgNomeArquivo"));
        // A failed ASSERT leaves just this lambda, not the test.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->textValue(), QStringLiteral("Clientes.txt"));
        d->setTextValue(QStringLiteral("lista.txt"));
        d->accept();
    });
    tela.btnExportarClick();
    // Checked in the current folder first: a bare name must not have been resolved against it.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("lista.txt"))));
    QFile f(pasta.filePath(QStringLiteral("relatorios/lista.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 5) << "no title line";
}

// The customer screen's own keys and checks: two typed digits at most in the code (a chosen one
// is written whole), no fiscal-menu key, and an initial last-order date needs a final one.
TEST_F(CadastrosTest, CustomerScreenTakesTwoTypedDigitsHasNoF12AndRefusesAnInitialDateAlone)
{
    TfrmConsClienteRetaguarda tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    tela.activateWindow();
    tela.edtCodigo->setFocus();
    QApplication::processEvents();
    // `digitar` goes through the keyboard, where the limit of two digits applies; setText, used
    // next, is how a lookup writes and is not cut.
    digitar(tela.edtCodigo, QStringLiteral("123"));
    EXPECT_EQ(tela.edtCodigo->text(), QStringLiteral("12"));
    tela.edtCodigo->setText(QStringLiteral("1234"));
    EXPECT_EQ(tela.edtCodigo->text(), QStringLiteral("1234")) << "a code written by the lookup is kept whole";
    tela.edtCodigo->clear();

    // Counts openings of the fiscal menu through the shared hooks, which are put back right after
    // the check because the counter is local.
    int menus = 0;
    Untecf::GanchosECF &g = Untecf::GanchosECF::instancia();
    const auto anteriores = std::make_pair(g.menuFiscal56, g.menuFiscalAnterior);
    g.menuFiscal56 = g.menuFiscalAnterior = [&menus](quint32, quint32) { ++menus; };
    tecla(&tela, Qt::Key_F12);
    EXPECT_EQ(menus, 0);
    g.menuFiscal56 = anteriores.first;
    g.menuFiscalAnterior = anteriores.second;

    // An initial date alone and a reversed period are refused; a final date alone is accepted, so
    // its case has no warning.
    const struct
    {
        const char *inicial, *final, *aviso;
    } casos[] = {{"01/01/2026", "", "Data final deve ser maior ou igual a data inicial"},
                 {"02/01/2026", "01/01/2026", "Data final deve ser maior ou igual a data inicial"},
                 {"", "01/01/2026", nullptr}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.inicial) + " a " + k.final);
        tela.dedInicial->setText(QString::fromLatin1(k.inicial));
        tela.dedFinal->setText(QString::fromLatin1(k.final));
        if (k.aviso)
            prompter->esperarMensagem(QString::fromUtf8(k.aviso));
        tela.btConsultarClick();
        prompter->verificarPendentes();
        if (k.aviso) {
            // The focus goes to the final date, as that is the field to fill or correct in both
            // refused cases.
            EXPECT_EQ(tela.focusWidget(), tela.dedFinal);
        }
    }
}

// Needs no database: it registers the reports and looks at the registry.
TEST(MenuControleTest, EveryControlReportHasItsButton)
{
    // The registry is shared by the process, so it is emptied before, to count just these buttons,
    // and after, to leave nothing for other tests.
    MenuRelatorio::limpar();
    RegistrarRelatoriosControle();
    QList<int> numeros;
    for (const MenuRelatorio::Botao &b : MenuRelatorio::botoes())
        numeros << b.numero;
    // Sorted because the order of registration does not matter here.
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros, (QList<int>{1, 2, 3, 11, 12, 13, 14, 18, 20, 21}));
    MenuRelatorio::limpar();
}

// The hourly movement of the fixture's two days (product 10 only): d1 12h 2 x 5,00, 14h 30,00,
// 19h 15,00, 23h 20,00 and 00:20 6,00 (the "24:00" slot); d2 10h 12,00 + 8,00 and 11h 9,99.
TEST_F(ControleTest, ProductMovementByHourPerDateOrMergedWithItsFile)
{
    FiltroHora f;
    f.movimento.loja = 1;
    f.movimento.inicial = d1();
    f.movimento.final = d2();
    std::optional<Tabela> t = MovimentoPorHora(f);
    // The query succeeds with no rows. After the per-store row is inserted the same filter finds
    // the movement.
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->vazia()) << "a product without its per-store row is left out";
    executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO) VALUES (1, 10)"));

    struct Caso
    {
        bool detalhado, porValor;
        int pdvFechamento;
        std::vector<std::map<int, const char *>> linhas; // slot -> figure, per row
        const char *total;
    } casos[] = {
        {true, false, -1, {{{12, "2"}, {14, "1"}, {19, "1"}, {23, "1"}, {24, "1"}}, {{10, "2"}, {11, "1"}}}, "9"},
        {true, true, -1, {{{12, "10"}, {14, "30"}, {19, "15"}, {23, "20"}, {24, "6"}}, {{10, "20"}, {11, "9.99"}}}, "110.99"},
        {false, true, -1, {{{10, "20"}, {11, "9.99"}, {12, "10"}, {14, "30"}, {19, "15"}, {23, "20"}, {24, "6"}}}, "110.99"},
        {false, true, 2, {{{23, "20"}, {24, "6"}}}, "26"},
    };
    // Detailed gives a row per date and merged gives one for the period. The quantities add up to
    // 6 on the first day and 3 on the second, 9 in all; the values to 81,00 + 29,99 = 110,99, as
    // the stored subtotals are used. Closing terminal 2 has the table alone, 20,00 + 6,00.
    for (const Caso &c : casos) {
        f.detalhado = c.detalhado;
        f.porValor = c.porValor;
        f.movimento.pdvFechamento = c.pdvFechamento;
        t = MovimentoPorHora(f);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->registros(), int(c.linhas.size())) << c.detalhado << c.porValor;
        for (int i = 0; i < t->registros(); ++i) {
            Currency soma;
            // Slots run from 1 to 24. A sale at 12:10 is in slot 12 and one at 00:20 in slot 24,
            // not in a slot 0.
            for (int n = 1; n <= 24; ++n) {
                const auto esperado = c.linhas[size_t(i)].find(n);
                const SqlValue v = t->valor(i, QStringLiteral("HORA%1").arg(n));
                if (esperado == c.linhas[size_t(i)].end()) {
                    // A slot without sales is null in the table. It becomes a zero when the file
                    // is written.
                    EXPECT_TRUE(v.isNull()) << "row " << i << " slot " << n;
                    continue;
                }
                EXPECT_EQ(v.asCurrency(), Currency::fromString(QString::fromLatin1(esperado->second))) << "row " << i << " slot " << n;
                soma += v.asCurrency();
            }
            // The row's own total must be the sum of its filled slots.
            EXPECT_EQ(t->dinheiro(i, QStringLiteral("SUBTOTALHORAS")), soma);
        }
        EXPECT_EQ(TotalHoras(*t), Currency::fromString(QString::fromLatin1(c.total)));
    }
    f.movimento.pdvFechamento = -1;

    // The detailed type covers at most 31 cash dates.
    f.detalhado = true;
    // Both ends count: 30 days after the first date is 31 cash dates, still allowed, and 31 days
    // after it is 32, refused.
    f.movimento.final = d1().addDays(30);
    EXPECT_EQ(LimiteHora(f), QString());
    f.movimento.final = d1().addDays(31);
    EXPECT_EQ(LimiteHora(f), QStringLiteral("Para o relatório detalhado, o intervalo máximo entre datas é de 31 dias."));
    f.detalhado = false;
    // The merged type has no such limit, as the same long period shows.
    EXPECT_EQ(LimiteHora(f), QString());

    // The file, read back: titles, then one line per row with every slot (0 when empty).
    f.detalhado = true;
    f.porValor = true;
    f.movimento.final = d2();
    t = MovimentoPorHora(f);
    const QString arquivo = pasta.filePath(QStringLiteral("MovProdutoHora.csv"));
    QString erro;
    ASSERT_TRUE(SalvarCsvHoras(arquivo, *t, true, true, erro)) << erro.toStdString();
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(lido.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 4) << "titles, two rows and the end of the last line";
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("Data;Código;Produto;UN;01:00;02:00;")));
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("24:00;Sub-Total;")));
    const QStringList campos = l[1].split(QLatin1Char(';'));
    // 4 descriptive fields, 24 slots and the total make 29; the semicolon at the end of the line
    // adds an empty thirtieth.
    ASSERT_EQ(campos.size(), 30);
    EXPECT_EQ(campos.mid(0, 4), (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("10"), QStringLiteral("X-BURGUER"), QStringLiteral("UN")}));
    // Slot n is at index 4 + n - 1, so 12:00 is 4 + 11 and 24:00 is 4 + 23.
    EXPECT_EQ(campos[4 + 11], QStringLiteral("10,00")) << "12:00";
    EXPECT_EQ(campos[4 + 23], QStringLiteral("6,00")) << "24:00";
    EXPECT_EQ(campos[4], QStringLiteral("0,00"));
    // The total of the first day, after the 24 slots.
    EXPECT_EQ(campos[28], QStringLiteral("81,00"));
    EXPECT_EQ(l[3], QString());

    // Quantities keep their decimals; an empty result writes the titles alone, replacing the file.
    f.porValor = false;
    f.movimento.produto = 10;
    f.movimento.inicial = f.movimento.final = d2();
    const QStringList quantidades = QString::fromLatin1(CsvHoras(*MovimentoPorHora(f), true, false)).split(QStringLiteral("\r\n"))[1].split(QLatin1Char(';'));
    ASSERT_EQ(quantidades.size(), 30);
    EXPECT_EQ(quantidades[4 + 9], QStringLiteral("2")) << "10:00";
    EXPECT_EQ(quantidades[4 + 10], QStringLiteral("1")) << "11:00";
    EXPECT_EQ(quantidades[4], QStringLiteral("0"));
    ASSERT_TRUE(SalvarCsvHoras(arquivo, Tabela(), false, false, erro));
    // Closed and opened again, because the first read left this handle at the end of the former
    // content.
    lido.close();
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll().count('\n'), 1);
}

// Checks the withdrawals query with its filters, then the screen that shows it.
TEST_F(ControleTest, WithdrawalsByTerminalOpeningAndCancellationInControlOrder)
{
    auto sangria = [&](const QDate &d, int controle, int pdv, int abertura, const char *valor, const char *cancelada) {
        executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA, "
                                "SAN_HORA, SAN_HISTORICO) VALUES (1, :D, :C, :P, :A, :V, :X, '15:00:00', 'COFRE')"),
                 {{"D", d}, {"C", controle}, {"P", pdv}, {"A", abertura}, {"V", Currency::fromString(QString::fromLatin1(valor))},
                  {"X", QString::fromLatin1(cancelada)}});
    };
    // The control numbers do not follow the dates: number 1 is on the second day. A list in date
    // order would therefore differ from the expected one.
    sangria(d2(), 1, 1, 1, "50", "N");
    sangria(d1(), 2, 2, 1, "100", "N");
    sangria(d1(), 3, 1, 1, "30", "S");
    sangria(d2(), 4, 1, 2, "20", "N");
    sangria(d3(), 5, 1, 1, "999", "N"); // after the period
    struct Caso
    {
        int pdv, abertura;
        // A null QChar takes both cancelled and uncancelled withdrawals, as -1 takes all terminals
        // or openings.
        QChar cancelada;
        QList<qint64> controles;
        const char *total;
    } casos[] = {
        {-1, -1, QChar(), {1, 2, 3, 4}, "200"},
        {1, -1, QChar(), {1, 3, 4}, "100"},
        {1, 2, QChar(), {4}, "20"},
        {-1, -1, QLatin1Char('S'), {3}, "30"},
        {-1, -1, QLatin1Char('N'), {1, 2, 4}, "170"},
        {3, -1, QChar(), {}, "0"},
    };
    // The withdrawals of the period are 50, 100, 30 and 20, which make 200; without the cancelled
    // 30 they are 170. Terminal 3 has none, and its sum is 0.
    for (const Caso &c : casos) {
        FiltroSangria f;
        f.loja = 1;
        f.inicial = d1();
        f.final = d2();
        f.pdv = c.pdv;
        f.abertura = c.abertura;
        f.cancelada = c.cancelada;
        const Tabela t = lerTabela(Sangrias(f));
        QList<qint64> controles;
        for (int i = 0; i < t.registros(); ++i)
            controles << t.inteiro(i, QStringLiteral("SAN_CONTROLE"));
        EXPECT_EQ(controles, c.controles) << c.pdv << " " << c.abertura;
        EXPECT_EQ(t.soma(QStringLiteral("SAN_VLRTOTAL")), Currency::fromString(QString::fromLatin1(c.total)));
    }

    // The screen: the empty period is told, a consult fills the grid (the cancelled withdrawal among
    // the others, and no total that would count it), and going back to the initial date drops it
    // with the period, terminal and opening.
    TfrmConsSangria tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d3().addDays(1)));
    tela.dedFinal->setText(dma(d3().addDays(1)));
    prompter->esperarMensagem(QStringLiteral("Não existem sangrias a serem exibidas."));
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    // Opening 1 keeps withdrawals 1, 2 and 3 and drops the fourth, which belongs to opening 2.
    tela.edtAbertura->setText(QStringLiteral("1"));
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 3);
    EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lbltotal")), nullptr);
    // Entering the final date keeps what is shown; only the store and the initial date drop it.
    tela.show();
    tela.activateWindow();
    tela.dedFinal->setFocus();
    QCoreApplication::processEvents();
    // Asserted so that the row count below is known to be taken after the final date was really
    // entered.
    ASSERT_TRUE(tela.dedFinal->hasFocus());
    EXPECT_EQ(tela.gridFatData->rowCount(), 3);
    // The focus event is sent by hand, so the reaction to entering the initial date does not
    // depend on the window being active.
    QFocusEvent entrar(QEvent::FocusIn);
    QCoreApplication::sendEvent(tela.dedInicial, &entrar);
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);
    EXPECT_EQ(tela.edtAbertura->text(), QString());
    // An empty masked date still has its slashes, so they are removed before the comparison.
    EXPECT_EQ(tela.dedFinal->text().remove(QLatin1Char('/')).trimmed(), QString());
}

// The screen of the hourly movement: the detailed type's limit stops the consult, switching the
// option consults again in values, and saving writes the rows shown.
TEST_F(ControleTest, ProductMovementByHourScreenSavesWhatItShows)
{
    // Without this row the product is left out of the movement and the grid would be empty.
    executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO) VALUES (1, 10)"));
    TfrmConsMovProdutoHora tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    // 31 days after the first date makes 32 cash dates, one more than the detailed type takes.
    tela.dedFinal->setText(dma(d1().addDays(31)));
    prompter->esperarMensagem(QStringLiteral("Para o relatório detalhado, o intervalo máximo entre datas é de 31 dias."));
    tela.btConsultarClick();
    EXPECT_EQ(tela.gridFatData->rowCount(), 0);

    tela.dedFinal->setText(dma(d2()));
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 2);
    EXPECT_EQ(tela.lbTotalVenda->text(), QStringLiteral("9"));
    // Option 1 is by value; the total changes from 9 units to 110,99 and its caption with it.
    tela.rdOpcao->setCurrentIndex(1);
    tela.btConsultarClick();
    EXPECT_EQ(tela.lbTotalVenda->text(), QStringLiteral("110,99"));
    EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lbl_lbtotgeral"))->text(), QStringLiteral("Total Valor"));

    // The save dialog offers "MovProdutoHora.csv" in the reports folder, for text files; a name
    // without an extension takes ".CSV".
    md.sPathTMPRelatorio = pasta.filePath(QStringLiteral("relatorios")) + QLatin1Char('/');
    Untfuncoes::PedidoArquivo pedido;
    const QString escolhido = pasta.filePath(QStringLiteral("saida"));
    const QString arquivo = escolhido + QStringLiteral(".CSV");
    // Replaces the file dialog for the whole process. It notes what was asked and answers with a
    // name that has no extension, to which the screen must add its own.
    Untfuncoes::GanchosArquivo::instancia().escolher = [&](const Untfuncoes::PedidoArquivo &p) {
        pedido = p;
        return escolhido;
    };
    prompter->esperarMensagem(QStringLiteral("Arquivo exportado com sucesso em: \n") + arquivo);
    tela.btnSalvarClick();
    EXPECT_EQ(pedido.tipo, Untfuncoes::PedidoArquivo::Tipo::Salvar);
    EXPECT_EQ(pedido.filtro, QStringLiteral("Arquivo Texto (*.csv)"));
    EXPECT_EQ(QFileInfo(pedido.inicial).fileName(), QStringLiteral("MovProdutoHora.csv"));
    // Compares folders through a file name made up for the purpose; "x" is not expected to exist.
    EXPECT_EQ(QFileInfo(pedido.inicial).absolutePath(), QFileInfo(pasta.filePath(QStringLiteral("relatorios/x"))).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The titles and two rows, one for each day.
    EXPECT_EQ(f.readAll().count('\n'), 3);
    f.close();

    // A file that cannot be written is told in those words, and nothing else.
    Untfuncoes::GanchosArquivo::instancia().escolher = [&](const Untfuncoes::PedidoArquivo &) {
        // A name in a folder that does not exist makes the write fail.
        return pasta.filePath(QStringLiteral("nao-existe/saida.csv"));
    };
    prompter->esperarMensagem(QStringLiteral("Erro ao gerar arquivo."));
    tela.btnSalvarClick();
    prompter->verificarPendentes();
    // An empty function takes the replacement away, since it refers to variables of this test.
    Untfuncoes::GanchosArquivo::instancia().escolher = {};

    // A save whose consult stops on a check writes nothing.
    QFile::remove(arquivo);
    tela.dedInicial->setText(QStringLiteral("31/02/2026"));
    // Saving consults again first. The date check gives its own warning and the save then reports
    // that no file was made, in this order.
    prompter->esperarMensagem(QStringLiteral("Data inicial inválida.")).esperarMensagem(QStringLiteral("Erro ao gerar arquivo."));
    tela.btnSalvarClick();
    EXPECT_FALSE(QFile::exists(arquivo));

    // A period without sales: no message, the total at zero as the option words and masks it.
    const struct
    {
        int opcao;
        const char *legenda, *total;
    } vazios[] = {{1, "Total Valor", "0,00"}, {0, "Total Quantidade", "0"}};
    // The options are tried from value to quantity, so the caption and the mask have to change
    // between the two consults: 0,00 for values and 0 for units.
    for (const auto &k : vazios) {
        SCOPED_TRACE(k.legenda);
        tela.rdOpcao->setCurrentIndex(k.opcao);
        tela.dedInicial->setText(dma(d3().addDays(5)));
        tela.dedFinal->setText(dma(d3().addDays(5)));
        tela.btConsultarClick();
        prompter->verificarPendentes();
        EXPECT_EQ(tela.gridFatData->rowCount(), 0);
        EXPECT_EQ(tela.lbTotalVenda->text(), QString::fromLatin1(k.total));
        EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("lbl_lbtotgeral"))->text(), QString::fromLatin1(k.legenda));
    }
}

// Every button of the reports menu is in its place; those whose screen is not in this build say so.
TEST_F(ControleTest, ReportsMenuHasAllItsButtonsAndTellsWhatIsNotAvailable)
{
    // The registry is emptied and filled before the menu is made, because the menu places the
    // buttons registered by then.
    MenuRelatorio::limpar();
    RegistrarRelatoriosControle();
    // Number 30 is outside the 28 fixed places, so its button goes to the end, at index 28.
    MenuRelatorio::registrar({30, QStringLiteral("btnOutro"), QStringLiteral("Outro"), [] {}});
    TfrmMenuRelatorio menu;
    const QList<MendroBtnMenu *> b = menu.botoes();
    ASSERT_EQ(b.size(), 29) << "the 28 places and a button registered beyond them";
    const struct
    {
        int indice;
        const char *nome;
    } casos[] = {{0, "btn1"}, {2, "btn3"}, {9, "btnNotaManu"}, {17, "btnConsDesconto"}, {20, "btnConsSang"}, {27, "btnJustCancVend"}, {28, "btnOutro"}};
    // For the fixed places the index is the number less one: btn3 is at index 2.
    for (const auto &c : casos)
        EXPECT_EQ(b[c.indice]->objectName(), QString::fromLatin1(c.nome));
    prompter->esperarMensagem(QStringLiteral("A tela \"Justificativa de Cancelamentos Venda Mesa\" ainda não está disponível."));
    // The last fixed place has no report registered here, so its click gives the message announced
    // above.
    b[27]->click();
    MenuRelatorio::limpar();
}

// Checks that a coupon stays in the list when its payment or its type cannot be found.
TEST_F(ControleTest, PromotionalCouponsByTypeAndStatusWithMissingRowsStillListed)
{
    for (const char *sql : {"INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_ATIVO) VALUES (1, 'CUPOM A', 'S')",
                            "INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_ATIVO) VALUES (2, 'CUPOM B', 'S')",
                            "INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_ATIVO) VALUES (3, 'ANTIGO', 'N')"})
        executar(QString::fromLatin1(sql));
    auto cupom = [&](const QDate &d, int controle, int tipo, const char *ticket, const char *status) {
        // Joined to the payment by number 1, the number the cheque helper uses. So A1 meets the
        // 8,50 of the first counter sale and B1 the 19,00 of the delivery, while C1 and D1 meet no
        // payment.
        executar(QStringLiteral("INSERT INTO RELVENDAFINALTICKET (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, VAL_CODIGO, VAL_TICKET, VAL_STATUS) "
                                "VALUES (1, :D, :C, 1, :T, :K, :S)"),
                 {{"D", d}, {"C", controle}, {"T", tipo}, {"K", QString::fromLatin1(ticket)}, {"S", QString::fromLatin1(status)}});
    };
    cupom(d2(), 2, 9, "D1", "1"); // a type no longer registered
    cupom(d2(), 1, 1, "C1", "4"); // no payment row
    cupom(d1(), 4, 2, "B1", "2");
    cupom(d1(), 1, 1, "A1", "1");
    struct Caso
    {
        int tipo, status;
        QStringList cupons;
        const char *total;
    } casos[] = {
        {-1, 0, {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1"), QStringLiteral("D1")}, "27.5"},
        {1, 0, {QStringLiteral("A1"), QStringLiteral("C1")}, "8.5"},
        {-1, 1, {QStringLiteral("A1"), QStringLiteral("D1")}, "8.5"},
        {2, 4, {}, "0"},
    };
    // Type -1 and status 0 are no filter. The coupons were inserted in reverse and must come by
    // date and sale. Those without a payment are listed and add nothing: 8,50 + 19,00 = 27,50.
    for (const Caso &c : casos) {
        FiltroCupom f;
        f.loja = 1;
        f.inicial = d1();
        f.final = d2();
        f.tipo = c.tipo;
        f.status = c.status;
        const Tabela t = lerTabela(CuponsPromocionais(f));
        QStringList cupons;
        for (int i = 0; i < t.registros(); ++i)
            cupons << t.texto(i, QStringLiteral("VAL_TICKET"));
        EXPECT_EQ(cupons, c.cupons) << c.tipo << " " << c.status;
        EXPECT_EQ(t.soma(QStringLiteral("VFI_VALOR")), Currency::fromString(QString::fromLatin1(c.total)));
    }

    TfrmConsTicket tela;
    // The third type is inactive and does not appear in the combo.
    ASSERT_EQ(tela.cbxValidacaoTicket->count(), 3) << "TODOS and the active types";
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d1()));
    tela.cbxValidacaoTicket->setCurrentIndex(2);
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 1);
    EXPECT_EQ(tela.lbltotal->text(), QStringLiteral("19,00"));
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    prompter->esperarMensagem(QStringLiteral("Pesquisa não encontrada."));
    tela.btConsultarClick();
}

// The product movement: a period without movement shows empty grids and zero totals and says
// nothing; a user of one store starts on the initial date; both terminal lookups are "Consulta de
// PDVs". The cancelled coupons' PDV button reads "(F2)".
TEST_F(ControleTest, ProductMovementSaysNothingOnAnEmptyPeriodAndLooksUpPdvs)
{
    TfrmConsMovProduto mov;
    mov.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    mov.cbxLoja->setCurrentIndex(0);
    EXPECT_EQ(static_cast<Relatorios::TelaRelatorio &>(mov).focoInicial(), mov.dedInicial);
    mov.dedInicial->setText(dma(d3().addDays(1)));
    mov.dedFinal->setText(dma(d3().addDays(1)));
    // Marks where this consult's messages begin, so that the loop below looks at those alone.
    const size_t antes = prompter->mensagens.size();
    mov.btConsultarClick();
    for (size_t i = antes; i < prompter->mensagens.size(); ++i)
        EXPECT_EQ(prompter->mensagens[i].texto, QStringLiteral("Aguarde, processando...")) << "no message but the wait box";
    EXPECT_EQ(mov.gridFatData->rowCount(), 0);
    EXPECT_EQ(mov.lbtotgeral->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(mov.btnImprimir->isEnabled());
    mov.show();
    for (const char *botao : {"btnPDVFechato", "btnPDVLancto"}) {
        QString titulo;
        aoAbrirModal(QStringLiteral("frmPesquisar"), [&titulo](QWidget *w) {
            // The caption may be the window's title or a label inside it; a label that starts with
            // the expected words takes precedence.
            titulo = w->windowTitle();
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->text().startsWith(QLatin1String("Consulta de PDV")))
                    titulo = l->text();
            static_cast<QDialog *>(w)->reject();
        });
        auto *b = mov.findChild<QPushButton *>(QString::fromLatin1(botao));
        ASSERT_TRUE(b) << botao;
        b->click();
        EXPECT_EQ(titulo, QStringLiteral("Consulta de PDVs")) << botao;
    }
    // A second store makes the combo a real choice, so the focus now starts there.
    mov.cbxLoja->addItem(QStringLiteral("002 - OUTRA"));
    EXPECT_EQ(static_cast<Relatorios::TelaRelatorio &>(mov).focoInicial(), mov.cbxLoja);

    TFrmConsCuponsCancelados cupons;
    auto *pdv = cupons.findChild<QPushButton *>(QStringLiteral("btnPDV"));
    ASSERT_TRUE(pdv);
    EXPECT_EQ(pdv->text(), QStringLiteral("(F2)"));
    // A terminal chosen there fills the code and its name, and the focus moves on.
    cupons.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    cupons.cbxLoja->setCurrentIndex(0);
    cupons.show();
    cupons.activateWindow();
    QCoreApplication::processEvents();
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
        auto *p = static_cast<TfrmPesquisar *>(w);
        // The rows are read first, so that there is a first one to select.
        p->lerTudo();
        p->grdDados()->selectRow(0);
        p->accept();
    });
    pdv->click();
    EXPECT_FALSE(cupons.edtPDV->text().isEmpty());
    EXPECT_FALSE(cupons.edtPDV_DESCRICAO->text().isEmpty());
    EXPECT_NE(cupons.focusWidget(), cupons.edtPDV);
}

// Where the focus starts and goes: the product report opens on the group and warns of an unknown
// group before the wait box; the cheques open on the bank, go to the initial date when the search
// is by period, and Enter in the CPF/CNPJ consults; the vouchers' situation runs the consult again
// after one that found nothing.
TEST_F(ControleTest, ControlScreensStartOnTheirFirstFieldAndConsultFromTheirLast)
{
    // Goes through four screens in turn, checking where the focus starts and which action runs the
    // consult.
    TfrmConsProdutoRetaguarda produtos;
    produtos.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    produtos.cbxLoja->setCurrentIndex(0);
    EXPECT_EQ(static_cast<Relatorios::TelaRelatorio &>(produtos).focoInicial(), produtos.edtCodigo);
    EXPECT_EQ(produtos.edtCodigo->toolTip(), QStringLiteral("Digite o código"));
    // No product group is registered in this fixture, so code 77 is unknown.
    produtos.edtCodigo->setText(QStringLiteral("77"));
    const size_t antes = prompter->mensagens.size();
    prompter->esperarMensagem(QStringLiteral("Código de Grupo de Produto inexistente."));
    produtos.btConsultarClick();
    prompter->verificarPendentes();
    // The wait box must not be among the messages of this consult, which shows that the check on
    // the group came before the reading.
    for (size_t i = antes; i < prompter->mensagens.size(); ++i)
        EXPECT_NE(prompter->mensagens[i].texto, QStringLiteral("Aguarde, processando...")) << "the group is checked first";

    TfrmConsCheque cheques;
    cheques.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    cheques.cbxLoja->setCurrentIndex(0);
    EXPECT_EQ(static_cast<Relatorios::TelaRelatorio &>(cheques).focoInicial(), cheques.edtCHQ_BANCO);
    cheques.show();
    cheques.rbPeriodo->setChecked(true);
    // Choosing the search by period moves the focus to its first date; choosing the search by
    // cheque, below, moves it back to the bank.
    EXPECT_EQ(cheques.focusWidget(), cheques.dedInicial);
    cheques.rbCheque->setChecked(true);
    EXPECT_EQ(cheques.focusWidget(), cheques.edtCHQ_BANCO);
    cheques.edtCHQ_CPFCNPJ->setFocus();
    prompter->esperarMensagem(QStringLiteral("Informe dados do cheque para a consulta."));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter is sent to the screen while the CPF/CNPJ has the focus. No cheque data is filled in,
    // so the consult shows itself by its warning.
    QCoreApplication::sendEvent(&cheques, &enter);
    prompter->verificarPendentes();

    executar(QStringLiteral("UPDATE CONTRAVALE SET CVA_SITUACAO = 'A' WHERE CVA_SITUACAO = 'C'")); // no cancelled voucher
    TfrmConsMovContraVale vales;
    vales.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    vales.cbxLoja->setCurrentIndex(0);
    vales.dedInicial->setText(dma(d1()));
    vales.dedFinal->setText(dma(d2()));
    // Situation 1 is the cancelled vouchers, which the update above has just emptied.
    vales.rdordenacao->setCurrentIndex(1);
    prompter->esperarMensagem(QStringLiteral("Pesquisa Não Encontrada."));
    vales.btConsultarClick();
    prompter->verificarPendentes();
    ASSERT_EQ(vales.gridFatData->rowCount(), 0);
    vales.rdordenacao->setCurrentIndex(3);
    // The signal a user's choice gives is sent by hand, and the consult must run without the
    // button being pressed.
    emit vales.rdordenacao->activated(3);
    EXPECT_EQ(vales.gridFatData->rowCount(), 4);
}

// Through a template, the cancelled items report gives each data item the section of its sale
// type and moment ("Todas": counter to manual invoice, NF-e left out); a system crash gives none,
// so every item keeps the template's own query. The template gets the supervisor setting
// upper-cased and the sale types and moments as Booleans; "Todas" sets every sale type's flag,
// NF-e's too.
TEST_F(ControleTest, CancelledCouponsTemplateGetsTheSectionsOfTheChosenTypesAndMoments)
{
    // The template's own query gives one row from a system table, so an item left with it is
    // recognised by its text and by its single row. Items 1 to 9 start with no query at all, and
    // the title prints the parameters received.
    modelo(33, QStringLiteral("Cancelados.json"), R"({"titulo": "Cancelados {pAutCanc} B{VBALCAO} M{VMESA} N{VNFE} A{pMOMENTOA} D{pMOMENTOD}",
                     "sql": "SELECT COUNT(*) AS N FROM RDB$DATABASE",
                     "parametros": {"pAutCanc": "texto", "pLoja": "texto", "pDATAINI": "data", "pDATAFIN": "data",
                                    "VBALCAO": "logico", "VDELIVERY": "logico", "VMESA": "logico", "VCARTAO": "logico",
                                    "VMANUAL": "logico", "VNFE": "logico", "pMOMENTOA": "logico", "pMOMENTOD": "logico"},
                     "itens": {"1": {"sql": ""}, "2": {"sql": ""}, "3": {"sql": ""}, "4": {"titulo": "Balcao depois", "sql": "",
                               "condicao": "VBALCAO", "colunas": [{"campo": "PRO_DESCRICAO", "titulo": "Produto"}]},
                               "5": {"sql": ""}, "6": {"sql": ""}, "7": {"sql": ""}, "8": {"sql": ""}, "9": {"sql": ""}}})");
    md.cdsConfiguracoes.Edit();
    // Stored in lower case on purpose; the title must show "G".
    md.cdsConfiguracoes.SetFieldByName(QStringLiteral("CFG_IDENTCANC"), SqlValue(QStringLiteral("g")));
    md.cdsConfiguracoes.Post();
    const QString deTemplate = QStringLiteral("SELECT COUNT(*) AS N FROM RDB$DATABASE");
    struct Caso
    {
        int tipo, momento;
        std::vector<int> itens;  // the items given a section
        const char *titulo;
        int linhas0, linhas4;    // rows of the counter's sections before and after production
    } casos[] = {
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "Cancelados G B1 M1 N1 A1 D1", 2, 1},
        {3, 1, {2}, "Cancelados G B0 M1 N0 A1 D0", 1, 0},
        {1, 2, {4}, "Cancelados G B1 M0 N0 A0 D1", 1, 1},
        {6, 2, {9}, "Cancelados G B0 M0 N1 A0 D1", 1, 0},
        {0, 3, {}, "Cancelados G B1 M1 N1 A0 D0", 1, 0},
    };
    // Type 3 with moment 1 fills item 2 and type 1 with moment 2 fills item 4. `linhas0` is 2 when
    // item 0 has the counter's section, and 1 when it keeps its own counting query. `linhas4` is
    // the 50,00 item when item 4 is filled and 0 otherwise.
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "type " << c.tipo << " moment " << c.momento);
        TFrmConsCuponsCancelados tela;
        tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela.cbxLoja->setCurrentIndex(0);
        tela.dedInicial->setText(dma(d1()));
        tela.dedFinal->setText(dma(d2()));
        tela.CbxTipoVenda->setCurrentIndex(c.tipo);
        tela.cbxCancelamento->setCurrentIndex(c.momento);
        QString html;
        aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *w) {
            // The text is taken while the preview is open, and the dialog is then rejected so that
            // the click can return.
            html = Untfuncoes::Report().html();
            static_cast<QDialog *>(w)->reject();
        });
        tela.btConsultarClick();
        prompter->verificarPendentes();
        const RelatorioWindows &r = Untfuncoes::Report();
        // Item 0 has a query of its own to fall back on and is compared with it. For the others a
        // section is recognised by the cancellation table in the SQL.
        for (int i = 0; i <= 9; ++i) {
            const bool dado = std::find(c.itens.begin(), c.itens.end(), i) != c.itens.end();
            const QString sql = r.sql(i);
            if (i == 0)
                EXPECT_EQ(sql == deTemplate, !dado) << "item 0";
            else
                EXPECT_EQ(sql.contains(QStringLiteral("CANCVENDAITEM")), dado) << "item " << i;
        }
        EXPECT_EQ(r.registros(0), c.linhas0);
        EXPECT_EQ(r.registros(4), c.linhas4);
        EXPECT_TRUE(html.contains(QString::fromLatin1(c.titulo))) << html.toStdString();
        // The section of item 4 depends on VBALCAO in the template, and must also be absent when
        // it has no rows, as in the crash case where that flag is set.
        EXPECT_EQ(html.contains(QStringLiteral("Balcao depois")), c.linhas4 > 0) << "a section is drawn with its rows";
    }
}

// Through the template of report 46, the detailed discounts report hands the sales to data item 0
// and their items to item 1; the summary hands its sales to item 2 and the first keeps its own.
TEST_F(ControleTest, DiscountsTemplateGetsTheSalesAndTheirItemsAsItsDataItems)
{
    // Item 0 has its own one-row query and items 1 and 2 are empty, so the row counts tell which
    // items the report filled.
    modelo(46, QStringLiteral("Desconto.json"), R"({"titulo": "{pTITULO} {pTIPO}", "sql": "SELECT COUNT(*) AS N FROM RDB$DATABASE",
        "parametros": {"pTIPO": "inteiro", "pLOJA": "texto", "pTITULO": "texto", "TOTALBRUTO": "valor", "TOTALLIQUIDO": "valor",
                       "DESCONTOVALOR": "valor", "ACMOVALOR": "valor", "DESCONTO": "valor"},
        "itens": {"1": {"titulo": "Itens", "sql": "", "colunas": [{"campo": "VIT_SUBTOTAL", "titulo": "Subtotal"}]},
                  "2": {"titulo": "Resumo", "sql": "", "colunas": [{"campo": "TOTBRUTO", "titulo": "Bruto"}]}}})");
    const struct
    {
        bool resumido;
        int vendas0, itens1, vendas2;
        const char *titulo;
    } casos[] = {{false, 2, 1, 0, "Relatório de Desconto 1"}, {true, 1, 0, 2, "Relatório de Desconto 2"}};
    // Detailed: two sales in item 0, one kept item in item 1, nothing in item 2. Summary: item 0
    // keeps its single row, item 1 stays empty and item 2 has the two sales.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resumido ? "summary" : "detailed");
        TfrmConsDesconto descontos;
        descontos.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        descontos.cbxLoja->setCurrentIndex(0);
        descontos.dedInicial->setText(dma(d1()));
        descontos.dedFinal->setText(dma(d2()));
        (c.resumido ? descontos.rbResumido : descontos.rbDetalhado)->setChecked(true);
        QString html;
        aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *w) {
            // Read before the dialog closes, as the checks below need the text of this case.
            html = Untfuncoes::Report().html();
            static_cast<QDialog *>(w)->reject();
        });
        static_cast<Relatorios::TelaRelatorio &>(descontos).btnImprimirClick();
        prompter->verificarPendentes();
        const RelatorioWindows &r = Untfuncoes::Report();
        EXPECT_EQ(r.registros(0), c.vendas0);
        EXPECT_EQ(r.registros(1), c.itens1);
        EXPECT_EQ(r.registros(2), c.vendas2);
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.titulo))) << html.toStdString();
        // The 10,00 comes from a different section each time: the item's subtotal in the detailed
        // report and the gross of the sale in the summary.
        EXPECT_EQ(html.contains(QStringLiteral(">10,00<")), true) << "the counter sale's products, in its section";
    }
}

// The discounts report shows the wait box while it reads the sales and closes it before it tells
// that there are none.
TEST_F(ControleTest, DiscountsReadTheSalesUnderTheWaitBox)
{
    // A closed register on a day without sales.
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) "
                            "VALUES (1, 3, :D, 1, 'F', '08:00:00', 1, 1)"),
             {{"D", d3()}});
    // The register inserted above makes the day count as having a closed one, so the report goes
    // on to read the sales and finds none.
    TfrmConsDesconto descontos;
    descontos.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    descontos.cbxLoja->setCurrentIndex(0);
    descontos.dedInicial->setText(dma(d3()));
    descontos.dedFinal->setText(dma(d3()));
    // Messages before this index belong to the setup and are left out of the search.
    const size_t antes = prompter->mensagens.size();
    prompter->esperarMensagem(QStringLiteral("Não há vendas com desconto neste período"));
    static_cast<Relatorios::TelaRelatorio &>(descontos).btnImprimirClick();
    prompter->verificarPendentes();
    const auto &m = prompter->mensagens;
    // The size of the list stands for not found, an index no message can have.
    size_t espera = m.size(), aviso = m.size();
    for (size_t i = antes; i < m.size(); ++i) {
        // Keeps the first wait box after the start; later ones do not replace it.
        if (m[i].exibir && m[i].texto == QLatin1String("Aguarde, processando...") && espera == m.size())
            espera = i;
        if (m[i].texto == QLatin1String("Não há vendas com desconto neste período"))
            aviso = i;
    }
    ASSERT_LT(espera, aviso) << "the wait box comes first";
    bool fechada = false;
    // A closing is stored as the number of messages shown until then. With the box at index 0 and
    // the warning at 1, a closing of 1 is after the box (1 > 0) and before the warning (1 <= 1); a
    // closing of 2 would be too late.
    for (size_t f : prompter->fechamentos)
        fechada = fechada || (f > espera && f <= aviso);
    EXPECT_TRUE(fechada) << "and is closed before the warning";
}
