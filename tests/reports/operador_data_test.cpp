// The product movement by operator and cash date over the two days of VendasFixture (product 10
// only; the manual invoice's item has 0,99 of automatic discount), worked out by hand:
//
//   10/03 ANA   (pdv 1): 2 x 5,00, 1 x 15,00, 1 x 30,00  -> 4,000   55,00
//         BRUNO (pdv 2): 1 x 6,00, 1 x 20,00             -> 2,000   26,00   date 6,000  81,00
//   11/03 ANA   (pdv 1): 1 x 8,00, 1 x 9,00 net, 1 x 12,00 -> 3,000 29,00   date 3,000  29,00
//   Grand total 9,000 110,00. Left out: the cancelled sale, cancelled items, the open sale of
//   11/03 and store 2's sale.
#include "VendasFixture.h"

#include "printing/ArquivoImpressao.h"
#include "printing/tImpressora.h"
#include "reports/ControleOperador.h"
#include "reports/ui/TfrmConsMovProdOperadorData.h"
#include "reports/ui/TfrmMenusControle.h"
#include "kit/MendroBtnMenu.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "core/Prompt.h"
#include "reports/ui/TfrmControle.h"

#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Controle;
using Apoio::dma;
using Relatorios::Tabela;

namespace {

class OperadorDataTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_VLRDESCTOAUTO = 0.99 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 3"), {{"D", d2()}});
    }

    static FiltroMovimento filtro()
    {
        FiltroMovimento f;
        f.loja = 1;
        f.inicial = d1();
        f.final = d2();
        return f;
    }

    static Tabela ler(const FiltroMovimento &f)
    {
        std::optional<Tabela> t = Relatorios::Ler(MovimentoOperador(f, true));
        EXPECT_TRUE(t.has_value());
        return t ? *t : Tabela();
    }

    static QStringList texto(const FiltroMovimento &f, const Tabela &t, const tImpressora &imp, int largura, bool impressora)
    {
        CabecalhoOperador c{{QStringLiteral("001 - LOJA")}, dma(f.inicial), dma(f.final), {}};
        ArquivoImpressao F;
        F.abrirMemoria();
        TextoMovimentoOperadorData(F, imp, c, largura, impressora, f.produto >= 0, t);
        return F.texto().split(QStringLiteral("\r\n"));
    }
};

QString produto(const char *qtde, const char *unit, const char *subtotal)
{
    return QStringLiteral("    10 ") + QStringLiteral("X-BURGUER").leftJustified(37) + QStringLiteral("  UN  ") + QString::fromLatin1(qtde).rightJustified(7) +
           QStringLiteral("  ") + QString::fromLatin1(unit).rightJustified(8) + QStringLiteral("   ") + QString::fromLatin1(subtotal).rightJustified(10);
}

QString total(const char *rotulo, const char *qtde, int a, const char *valor, int b)
{
    return QString::fromLatin1(rotulo) + QString::fromLatin1(qtde).rightJustified(a) + QString::fromLatin1(valor).rightJustified(b);
}

} // namespace

TEST_F(OperadorDataTest, RowsArePerCashDateThenOperatorWithTheNetUnitPrice)
{
    const Tabela t = ler(filtro());
    ASSERT_EQ(t.registros(), 8);
    const struct
    {
        QDate data;
        int operador;
        const char *unit, *subtotal;
    } esperado[] = {{d1(), 1, "5", "10"}, {d1(), 1, "15", "15"}, {d1(), 1, "30", "30"}, {d1(), 2, "6", "6"},
                    {d1(), 2, "20", "20"}, {d2(), 1, "8", "8"},  {d2(), 1, "9", "9"},   {d2(), 1, "12", "12"}};
    for (int i = 0; i < 8; ++i) {
        const auto &e = esperado[i];
        EXPECT_EQ(t.valor(i, QStringLiteral("CAI_DATA")).asDate(), e.data) << i;
        EXPECT_EQ(t.inteiro(i, QStringLiteral("CAI_OPERADOR")), e.operador) << i;
        EXPECT_EQ(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), Currency::fromString(QString::fromLatin1(e.unit))) << i;
        EXPECT_EQ(t.dinheiro(i, QStringLiteral("SUBTOTAL")), Currency::fromString(QString::fromLatin1(e.subtotal))) << i;
    }
    // The filters narrow it; with a product the rows are operators per date.
    const struct
    {
        int operador, grupo, produto;
        QDate inicial, final;
        int linhas;
    } casos[] = {{2, -1, -1, d1(), d2(), 2}, {-1, -1, 10, d1(), d2(), 3}, {-1, -1, -1, d2(), d2(), 3}, {-1, 5, -1, d1(), d2(), 0},
                 {-1, -1, -1, d3(), d3(), 0}};
    for (const auto &c : casos) {
        FiltroMovimento f = filtro();
        f.operador = c.operador;
        f.grupo = c.grupo;
        f.produto = c.produto;
        f.inicial = c.inicial;
        f.final = c.final;
        EXPECT_EQ(ler(f).registros(), c.linhas) << c.operador << ' ' << c.grupo << ' ' << c.produto;
    }
}

TEST_F(OperadorDataTest, TextBreaksByDateAndOperatorWithTheirTotals)
{
    tImpressora imp;
    const QStringList l = texto(filtro(), ler(filtro()), imp, 80, false);
    const QString traco(80, QLatin1Char('-'));
    const QString cab = QStringLiteral("Codigo Produto                                Un    Qtde.   Vlr.Unt     SubTotal");
    const QString ana = QStringLiteral("Operador: 1 - ANA").leftJustified(80);
    const int i = int(l.indexOf(QStringLiteral("Data: ") + dma(d1())));
    ASSERT_GT(i, 0) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l[i - 1], traco);
    EXPECT_EQ(l[i - 2], cab);
    const QStringList esperado = {
        QStringLiteral("Data: ") + dma(d1()), traco, ana, traco,
        produto("2,000", "5,00", "10,00"), produto("1,000", "15,00", "15,00"), produto("1,000", "30,00", "30,00"),
        traco, total("Total do Operador..:", "4,000", 37, "55,00", 23),
        traco, QStringLiteral("Operador: 2 - BRUNO").leftJustified(80), traco, cab, traco,
        produto("1,000", "6,00", "6,00"), produto("1,000", "20,00", "20,00"),
        traco, total("Total do Operador..:", "2,000", 37, "26,00", 23),
        traco, total("Total da Data......:", "6,000", 37, "81,00", 23),
        QStringLiteral(" "), QStringLiteral("Data: ") + dma(d2()), traco, ana, traco, cab, traco,
        produto("1,000", "8,00", "8,00"), produto("1,000", "9,00", "9,00"), produto("1,000", "12,00", "12,00"),
        traco, total("Total do Operador..:", "3,000", 37, "29,00", 23), traco,
        total("Total da Data......:", "3,000", 37, "29,00", 23), traco,
        total("Total Geral........:", "9,000", 37, "110,00", 23), traco,
    };
    ASSERT_EQ(l.size(), i + esperado.size()) << "nothing after the totals";
    for (int k = 0; k < esperado.size(); ++k)
        EXPECT_EQ(l[i + k], esperado[k]) << k;
}

TEST_F(OperadorDataTest, WithAProductTheRowsAreOperatorsAndThereAreNoOperatorTotals)
{
    FiltroMovimento f = filtro();
    f.produto = 10;
    tImpressora imp;
    const QStringList l = texto(f, ler(f), imp, 80, false);
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_FALSE(t.contains(QStringLiteral("Total do Operador"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Operador: 1 - ANA"))) << "no operator headings";
    EXPECT_TRUE(l.contains(QStringLiteral("Operador                                                    Qtde.          Total")));
    EXPECT_TRUE(l.contains(QStringLiteral("1 - ANA").leftJustified(45) + QStringLiteral("4,000").rightJustified(20) + QStringLiteral("55,00").rightJustified(15)));
    EXPECT_TRUE(l.contains(total("Total da Data......:", "6,000", 45, "81,00", 15))) << t.toStdString();
    EXPECT_TRUE(l.contains(total("Total Geral........:", "9,000", 45, "110,00", 15))) << t.toStdString();
}

TEST_F(OperadorDataTest, PrintedCopyBreaksPagesAt80ColumnsOnlyAndEndsWithTheProfilesPaper)
{
    // Forty products on one day: the printed 80 columns break, the viewed copy and 40 columns do not.
    Tabela t;
    t.campos = QStringList{QStringLiteral("CAI_DATA"), QStringLiteral("CAI_OPERADOR"), QStringLiteral("OPERADOR"), QStringLiteral("PRO_CODIGO"),
                           QStringLiteral("PRO_DESCRICAO"), QStringLiteral("PRO_UNIDADE"), QStringLiteral("PNI_DESCRICAO"), QStringLiteral("QTDE"),
                           QStringLiteral("VIT_VLRUNIT"), QStringLiteral("SUBTOTAL")};
    for (int p = 1; p <= 70; ++p)
        t.linhas.push_back({SqlValue(d1()), SqlValue(1), SqlValue(QStringLiteral("ANA")), SqlValue(p), SqlValue(QStringLiteral("PRODUTO")),
                            SqlValue(QStringLiteral("UN")), SqlValue(QStringLiteral(" ")), SqlValue(1.0), SqlValue(Currency::fromString(QStringLiteral("2"))),
                            SqlValue(Currency::fromString(QStringLiteral("2")))});
    const QString ff = Untfuncoes::EjectImpressora();
    tImpressora imp;
    const QString continuacao = QStringLiteral("RELATORIO DE MOVIMENTACAO DE PRODUTOS POR OPERADOR - POR DATA");
    const QString impresso = texto(filtro(), t, imp, 80, true).join(QLatin1Char('\n'));
    EXPECT_EQ(impresso.count(ff), 1) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(continuacao));
    EXPECT_TRUE(impresso.contains(total("Total Geral........:", "70,000", 37, "140,00", 23)));
    const QString visto = texto(filtro(), t, imp, 80, false).join(QLatin1Char('\n'));
    EXPECT_FALSE(visto.contains(ff));
    imp.TipoColuna = 1;
    imp.AjusteBobina = 2;
    imp.CMDGuilhotina = QStringLiteral("CUT");
    const QStringList estreito = texto(filtro(), t, imp, 40, true);
    EXPECT_FALSE(estreito.join(QLatin1Char('\n')).contains(ff));
    EXPECT_TRUE(estreito.join(QLatin1Char('\n')).contains(QStringLiteral("MOV. DE PRODUTO P/ OPERADOR - P/ DATA")));
    ASSERT_GE(estreito.size(), 5);
    const QStringList fim = estreito.mid(estreito.size() - 5);
    EXPECT_EQ(fim, (QStringList{QString(40, QLatin1Char('-')), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("CUT"), QStringLiteral(".")}));
    EXPECT_TRUE(estreito.contains(QStringLiteral("Tot. Geral...:") + QStringLiteral("70,000").rightJustified(11) + QStringLiteral("140,00").rightJustified(15)));
}

TEST_F(OperadorDataTest, ScreenChecksItsFiltersShowsAndPrints)
{
    const QString porta = perfil(79, 1);
    TfrmConsMovProdOperadorData tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    recusarPeriodos(tela.dedInicial, tela.dedFinal, [&] { tela.btnImprimirClick(); },
                    {QStringLiteral("Data inicial inválida."), QStringLiteral("Data final inválida.")});
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.edtOperador->setText(QStringLiteral("7"));
    prompter->esperarMensagem(QStringLiteral("Operador não cadastrado."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    EXPECT_TRUE(tela.edtOperador->text().isEmpty()) << "an unknown operator is emptied";
    tela.edtGrupo->setText(QStringLiteral("5"));
    prompter->esperarMensagem(QStringLiteral("Código de Grupo de Produto inexistente."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    tela.edtGrupo->clear();

    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    prompter->esperarMensagem(QStringLiteral("Não há movimentação de produtos nesta data."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();

    QString mostrado;
    lerVisualizador(mostrado);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.edtOperador->setText(QStringLiteral("2"));
    prompter->responder(true, QStringLiteral("Confirma impressão do Relatório?"));
    tela.show();
    tela.edtProduto->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&tela, &enter); // Enter in the product field confirms
    prompter->verificarPendentes();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("MOVIMENTACAO DE PRODUTO POR OPERADOR - POR DATA"))) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Operador: 2 - BRUNO"))) << mostrado.toStdString();
    EXPECT_FALSE(mostrado.contains(QStringLiteral("1 - ANA")));
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(impresso.readAll()).contains(QStringLiteral("MOV. DE PRODUTO P/ OPERADOR - P/ DATA")));
    const QString temporarios = md.sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : md.sPathTMPRelatorio;
    EXPECT_FALSE(QFile::exists(QDir(temporarios).filePath(QStringLiteral("RELTEMP.TXT")))) << "the shown text is not left behind";
}

TEST_F(OperadorDataTest, DetailedByDateButtonOpensTheScreen)
{
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    QString aberta;
    aoAbrirModal(QStringLiteral("frmMenuRelatorioProdutoOperador"), [&aberta](QWidget *menu) {
        aoAbrirModal([&aberta](QWidget *w) {
            aberta = w->objectName();
            static_cast<QDialog *>(w)->reject();
        });
        menu->findChild<MendroBtnMenu *>(QStringLiteral("BitBtn2"))->click();
        static_cast<QDialog *>(menu)->reject();
    });
    TfrmMenuRelatorioProdutoOperador::ExibirForm();
    EXPECT_EQ(aberta, QStringLiteral("frmConsMovProdOperadorData"));
}

TEST_F(OperadorDataTest, ProductLookupListsTheGroupsProductsAndRunsTheReport)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 2, 'BEBIDAS')"));
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO) VALUES (1, 11, 'SUCO', 'UN', 2)"));
    TfrmConsMovProdOperadorData tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.show();
    auto f2 = [&] {
        tela.edtProduto->setFocus();
        QKeyEvent k(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QCoreApplication::sendEvent(&tela, &k);
    };
    // The lookup lists the group's products only; the one chosen runs the report at once (the
    // juice was not sold).
    int aberturas = 0, linhas = -1;
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *p) {
        ++aberturas;
        auto *grade = p->findChild<QTableView *>(QStringLiteral("grdDados"));
        QElapsedTimer t;
        t.start();
        while (grade->model()->rowCount() == 0 && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        linhas = grade->model()->rowCount();
        grade->selectRow(0);
        p->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    // An unknown group: told, and no lookup opens.
    tela.edtGrupo->setText(QStringLiteral("9"));
    prompter->esperarMensagem(QStringLiteral("Código de Grupo de Produto inexistente."));
    f2();
    prompter->verificarPendentes();
    EXPECT_EQ(aberturas, 0);
    tela.edtGrupo->setText(QStringLiteral("2"));
    prompter->esperarMensagem(QStringLiteral("Não há movimentação de produtos nesta data."));
    f2();
    prompter->verificarPendentes();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(tela.edtProduto->text(), QStringLiteral("11"));
    EXPECT_EQ(tela.edtdescricaoproduto->text(), QStringLiteral("SUCO"));
}

// Both movement-by-operator screens: Enter in the product runs the report, F2 in the product with
// an unknown group warns and opens no lookup, and a user of one store starts on the period.
TEST_F(OperadorDataTest, BothScreensRunOnEnterInTheProductCheckTheGroupFirstAndStartOnThePeriod)
{
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<TfrmConsMovProdOperador>()>>> telas{
        {"summary", [] { return std::make_unique<TfrmConsMovProdOperador>(); }},
        {"by date", [] { return std::make_unique<TfrmConsMovProdOperadorData>(); }}};
    int aberturas = 0;
    aoAbrirModalSempre(QStringLiteral("frmPesquisar"), [](QWidget *) { return true; }, [&](QWidget *p) {
        ++aberturas;
        static_cast<QDialog *>(p)->reject();
    });
    for (const auto &[nome, criar] : telas) {
        SCOPED_TRACE(nome);
        aberturas = 0;
        std::unique_ptr<TfrmConsMovProdOperador> tela = criar();
        Relatorios::TelaRelatorio &frame = *tela;
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        EXPECT_EQ(frame.focoInicial(), tela->dedInicial);
        tela->cbxLoja->addItem(QStringLiteral("002 - OUTRA LOJA"));
        EXPECT_EQ(frame.focoInicial(), tela->cbxLoja);
        tela->dedInicial->setText(dma(d3()));
        tela->dedFinal->setText(dma(d3()));
        tela->show();
        auto tecla = [&](Qt::Key k) {
            tela->edtProduto->setFocus();
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(tela.get(), &e);
        };
        tela->edtGrupo->setText(QStringLiteral("9"));
        prompter->esperarMensagem(QStringLiteral("Código de Grupo de Produto inexistente."));
        tecla(Qt::Key_F2);
        prompter->verificarPendentes();
        EXPECT_EQ(aberturas, 0);
        tela->edtGrupo->clear();
        prompter->esperarMensagem(QStringLiteral("Não há movimentação de produtos nesta data."));
        tecla(Qt::Key_Return);
        prompter->verificarPendentes();
    }
}

// The summary's wait box stays up until the viewer's file is written, and is down when the viewer
// shows it.
TEST_F(OperadorDataTest, TheWaitBoxCoversTheViewersFile)
{
    struct Observador : ScriptedPrompter
    {
        QString arquivo;
        bool escritoAoFechar = false, fechou = false;
        void mensagem(const PromptMessage &m) override
        {
            if (!m.exibir && !fechou) {
                fechou = true;
                escritoAoFechar = QFile::exists(arquivo);
            }
            ScriptedPrompter::mensagem(m);
        }
    };
    prompter.reset();
    auto observador = std::make_unique<Observador>();
    Observador *o = observador.get();
    prompter = std::move(observador);
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    o->arquivo = Relatorios::arquivoTemporario(QStringLiteral("RELTEMP.TXT"));
    QFile::remove(o->arquivo);
    TfrmConsMovProdOperador tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    bool esperaFechada = false;
    aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [&](QWidget *v) {
        esperaFechada = o->fechou;
        static_cast<QDialog *>(v)->accept();
    });
    prompter->responder(false, QStringLiteral("Confirma impressão do Relatório?"));
    tela.btnImprimir->click();
    prompter->verificarPendentes();
    EXPECT_TRUE(o->escritoAoFechar) << "the file is written before the wait box goes";
    EXPECT_TRUE(esperaFechada) << "the viewer shows without it";
}
