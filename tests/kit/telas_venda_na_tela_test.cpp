// The windows a sale opens on its way (payment and its voucher and ticket checks, composition,
// combination, sub-product, notes, customer search), the touch delivery menu and the trade-area
// import fit the display the test runs on (1366x768 and 1024x768, the two runs of this program),
// as the menus' screens do: each opened on a counter terminal of the demo catalogue, checked as it
// shows and closed.
#include "NaTela.h"
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/Currency.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/ui/EscolhaProdutoTelas.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/composition/ui/TfrmSubProduto.h"
#include "sale/composition/ui/TfrmTouchSubProduto.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmImportacaoTradeDelivery.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/finalize/ui/TfrmFinalizaVenda.h"
#include "sale/finalize/ui/TfrmSelecionarCliente.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"
#include "sale/finalize/ui/TfrmTouchSelecionarCliente.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "sale/manual/ui/TfrmTouchAliquota.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMD.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/online/ui/TfrmZuntFoodConsPediTakeOut.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace {

// Opens the window `abrir` leads to and checks it as it shows: its title (any, where none is given),
// and that it fits the display, and what `tambem` checks besides; then closes it as its cancel does.
void verificarJanela(const char *titulo, const std::function<void()> &abrir, const std::function<void(QWidget *)> &tambem = {})
{
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    bool aberta = false;
    aoAbrirModal([&](QWidget *w) {
        aberta = true;
        QCoreApplication::processEvents(); // laid out and in its place
        // the caption is the window's title; a screen with a heading of its own shows the caption
        // in its window title
        if (titulo) {
            const QString esperado = QString::fromUtf8(titulo);
            EXPECT_TRUE(tituloDe(w) == esperado || w->windowTitle() == esperado)
                << w->objectName().toStdString() << ": " << tituloDe(w).toStdString() << " / " << w->windowTitle().toStdString();
        }
        const QStringList f = faltasDe(w);
        EXPECT_TRUE(f.isEmpty()) << tela.width() << "x" << tela.height() << " " << w->objectName().toStdString() << ": "
                                 << f.join(QStringLiteral("; ")).toStdString();
        if (tambem)
            tambem(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    });
    abrir();
    EXPECT_TRUE(aberta) << (titulo ? titulo : "a window");
}

class VendaNaTela : public TerminalBalcaoTeste
{
protected:
    explicit VendaNaTela(const char *demo = "1330_combinacao.sql") : TerminalBalcaoTeste(demo) {}

    // A counter sale with one ordinary item, opened in the entry mode given.
    void venderItem(const QString &modo)
    {
        if (modo != QLatin1String("D") && !bal->cdsCupom.Active())
            Untfuncoes::CriarListaCupom(bal->cdsCupom);
        Currency q(1);
        ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1"), modo, q));
        ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, modo, q));
    }

    Combinacao::ParametrosCombinacao combinacao(bool touch)
    {
        TmdBalcao &b = *bal;
        Combinacao::ParametrosCombinacao p{
            .TipoVenda = 1, .SistemaFiscal = b.bSistemaECF, .CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = b.iVEN_CONTROLE,
            .VIT_NUMLANCTO = b.iVIT_NUMLANCTO, .VIT_NUMLANCTOF = b.iVIT_NUMLANCTOF, .vTotBruto = b.vTotBruto,
            .VIT_HRPRODUCAOINI = b.dtVIT_HRPRODUCAOINI, .VendaAberta = b.bVendaAberta,
            .NovaVenda = [&b, touch] { return b.NovaVenda(touch ? QStringLiteral("TS") : QStringLiteral("D")) ? b.iVEN_CONTROLE : 0; }};
        if (touch)
            p.cdsCupom = &b.cdsCupom;
        else
            p.memCupom = &b.memCupom;
        return p;
    }
};

TEST_F(VendaNaTela, PaymentScreensFit)
{
    ASSERT_NO_FATAL_FAILURE(venderItem(QStringLiteral("TS")));
    verificarJanela("Finalização da Venda", [&] {
        (void)TfrmTouchFinalizaVenda::ExibirForm({.VEN_CONTROLE = bal->iVEN_CONTROLE, .VEN_VLRBRUTO = bal->vTotBruto});
    });
    verificarJanela("Finalização da Venda", [&] {
        (void)TfrmFinalizaVenda::ExibirForm({.VEN_CONTROLE = bal->iVEN_CONTROLE, .VEN_VLRBRUTO = bal->vTotBruto}, &bal->memCupom);
    });
}

// The payment's checks of a credit voucher and of a meal ticket, whose touch twins type on their
// own keypads ("Espaço", "Enter" and the letters' keys whole on their faces).
TEST_F(VendaNaTela, VoucherAndTicketChecksFit)
{
    int codigo = 0;
    QString ticket;
    verificarJanela("Valida Contra-Vale", [&] { (void)TfrmTouchValidarContraVale::ExibirForm(Currency(10), codigo, QString()); });
    verificarJanela("Valida Contra-Vale", [&] { (void)TfrmValidarContraVale::ExibirForm(Currency(10), codigo, QString()); });
    verificarJanela("Validação", [&] { (void)TfrmTouchValidarTicket::ExibirForm(Currency(10), 1, codigo, ticket); });
    verificarJanela("Validação", [&] { (void)TfrmValidarTicket::ExibirForm(Currency(10), 1, codigo, ticket); });
}

TEST_F(VendaNaTela, CombinationScreensFit)
{
    verificarJanela(nullptr, [&] { (void)TfrmTouchCombProduto::ExibirForm(combinacao(true)); });
    verificarJanela(nullptr, [&] { (void)TfrmCombProduto::ExibirForm(combinacao(false)); });
}

TEST_F(VendaNaTela, NoteAndCustomerSearchScreensFit)
{
    QString obs;
    verificarJanela(nullptr, [&] { (void)TfrmTouchObservacao::ExibirForm(1, QStringLiteral("Pão francês"), obs); });
    verificarJanela("Observação", [&] { (void)TfrmObservacao::ExibirForm(obs); });
    int cliente = 0;
    QString nome;
    bool fechar = false;
    verificarJanela("Selecionar Cliente", [&] {
        (void)TfrmTouchSelecionarCliente::ExibirForm(Currency(10), cliente, nome, QString(), 1, fechar);
    });
    verificarJanela(nullptr, [&] { (void)TfrmSelecionarCliente::ExibirForm(Currency(10), cliente, nome, QString(), 1, fechar); });
}

TEST_F(VendaNaTela, TouchDeliveryMenuFits)
{
    verificarJanela("Touch Menu Delivery", [] { TfrmTouchMenuDelivery::ExibirForm(); });
}

// The trade-area import, which the menus' walk does not reach (the communication menu offers it
// only to a store that works with a delivery area, and the demo store does not).
TEST_F(VendaNaTela, TradeAreaImportFits)
{
    executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Teste') MATCHING (LOJ_CODIGO)");
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'CAIXA', 'frmImportacaoTradeDelivery', '2')");
    verificarJanela("Importação de Trade de Delivery", [] { TfrmImportacaoTradeDelivery::ExibirForm(); });
}

// The tax-rate keypad of a manual invoice: the whole display, under its heading, its keys on it.
TEST_F(VendaNaTela, TouchTaxRateKeypadFits)
{
    QString aliquota = QStringLiteral("18,00");
    verificarJanela("Alíquota", [&] { (void)TfrmTouchAliquota::ExibirForm(aliquota, QStringLiteral("Pão de queijo"), QStringLiteral("UN")); },
                    [](QWidget *w) {
                        EXPECT_EQ(w->size(), w->screen()->availableGeometry().size());
                        const auto *cabecalho = w->findChild<QLabel *>(QStringLiteral("lblCabecalho"));
                        ASSERT_NE(cabecalho, nullptr);
                        EXPECT_EQ(cabecalho->text(), QStringLiteral("Alíquota"));
                        // the keys and both answers show (and, as every button, inside the window)
                        QStringList visiveis;
                        for (const QPushButton *b : w->findChildren<QPushButton *>())
                            if (b->isVisibleTo(w))
                                visiveis << b->text();
                        for (const char *k : {"7", "0", "F", "I", "N", ",", "Limpar", "Enter", "Confirmar", "Cancelar"})
                            EXPECT_TRUE(visiveis.contains(QString::fromUtf8(k))) << k << ": " << visiveis.join(QStringLiteral(" | ")).toStdString();
                    });
    EXPECT_EQ(aliquota, QStringLiteral("18,00")) << "left without confirming";
}

// The take-out list of the online orders opens only on an order still open in an open cash day:
// one order collected at the store, its customer and today's cash day.
class TakeOutNaTela : public VendaNaTela
{
protected:
    void dadosExtras() override
    {
        VendaNaTela::dadosExtras();
        const QDate hoje = QDate::currentDate();
        executar("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') MATCHING (LOJ_CODIGO, CAI_DATA)",
                 {{"D", hoje}});
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO) "
                 "VALUES (1, 601, 'Ana Lima', '1133330001', 'Rua das Flores', 45, 'Centro')");
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, 9101, 3, 2, 'A')",
                 {{"D", hoje}});
        executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_TIPOENTREGA, CRP_CODIGO, "
                 "VDE_PREPEDIDO, VDE_HRABERTURA) VALUES (1, :D, 9101, 1, 601, '1', 2, 1, :H)",
                 {{"D", hoje}, {"H", QDateTime(hoje, QTime(19, 5))}});
    }
    void TearDown() override
    {
        TmdDelivery::liberar();
        VendaNaTela::TearDown();
    }
};

TEST_F(TakeOutNaTela, TakeOutListFits)
{
    // the list fills the display under its heading
    verificarJanela("Expedição de Pedido", [] { TfrmZuntFoodConsPediTakeOut::ExibirForm(); }, [](QWidget *w) {
        EXPECT_EQ(w->size(), w->screen()->availableGeometry().size());
        QStringList textos;
        for (const QLabel *l : w->findChildren<QLabel *>())
            textos << l->text();
        EXPECT_TRUE(textos.contains(QStringLiteral("Consulta de Pedidos Take Out"))) << textos.join(QStringLiteral(" | ")).toStdString();
    });
}

class ComposicaoNaTela : public VendaNaTela
{
protected:
    ComposicaoNaTela() : VendaNaTela("1310_composicao.sql") {}
    void SetUp() override
    {
        VendaNaTela::SetUp();
        if (!HasFatalFailure())
            ComposicaoBalcao::Registrar(); // as the program wires the counter at start
    }
    ParametrosComposicao composicao(bool touch)
    {
        const QString modo = touch ? QStringLiteral("TS") : QStringLiteral("D");
        if (!bal->bVendaAberta) {
            EXPECT_TRUE(bal->NovaVenda(modo, false));
        }
        if (touch && !bal->cdsCupom.Active())
            Untfuncoes::CriarListaCupom(bal->cdsCupom);
        return {.TipoVenda = 1, .SistemaFiscal = bal->bSistemaECF, .CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = bal->iVEN_CONTROLE,
                .VIT_NUMLANCTO = bal->iVIT_NUMLANCTO, .VIT_NUMLANCTOF = bal->iVIT_NUMLANCTOF, .vTotBruto = bal->vTotBruto,
                .cdsCupomForm = touch ? &bal->cdsCupom : nullptr, .memCupom = touch ? nullptr : &bal->memCupom};
    }
};

TEST_F(ComposicaoNaTela, CompositionScreensFit)
{
    verificarJanela("Composição de Produto", [&] {
        ParametrosComposicao p = composicao(true);
        p.iPRO_COMPAUTOMATICAMENTE = 1311;
        (void)TfrmTouchComporProduto::ExibirForm(p);
    });
    verificarJanela("Composição de produto", [&] {
        ParametrosComposicao p = composicao(false);
        p.iPRO_COMPAUTOMATICAMENTE = 1311;
        (void)TfrmComporProduto::ExibirForm(p);
    });
}

class SubProdutoNaTela : public VendaNaTela
{
protected:
    SubProdutoNaTela() : VendaNaTela("1350_niveis_subprodutos.sql") {}
    void SetUp() override
    {
        VendaNaTela::SetUp();
        if (!HasFatalFailure())
            EscolhaProdutoTelas::Ligar(*md);
    }
    static PedidoSubProduto pedido(const char *tela)
    {
        return {.TipoVenda = tvBalcao, .LOJ_CODIGO = 1, .PRO_CODIGOPRINCIPAL = 1350, .PRO_DESCRICAO = QStringLiteral("Pizza"),
                .sTipoTelaVenda = QString::fromLatin1(tela), .sCorFundoDe = QStringLiteral("clWhite"),
                .sCorFundoPara = QStringLiteral("clWhite")};
    }
};

TEST_F(SubProdutoNaTela, SubProductPickersFit)
{
    verificarJanela("Selecionar Sub-produto", [&] { (void)md->aoEscolherSubProduto(pedido("TS")); });
    verificarJanela("Selecionar Sub-produto", [&] { (void)md->aoEscolherSubProduto(pedido("D")); });
}

} // namespace
