// The report frame's Enter, walked with real key presses on every report screen: from the field
// the screen opens on, each Enter goes to the next field in the order its report gives, and only
// the Enter in the field where the report says so runs the consult (or the confirm, or the print).
#include "VendasFixture.h"

#include "exports/ui/TelaExportacao.h"
#include "kit/GrupoOpcoes.h"
#include "kit/TfrmPesquisar.h"
#include "reports/staff/ui/TelasEquipe.h"
#include "reports/ui/TFrmRelaJustCancVend.h"
#include "reports/ui/TfrmConsMapaVenda.h"
#include "reports/ui/TfrmConsMovProdOperadorData.h"
#include "reports/ui/TfrmControle.h"
#include "reports/ui/TfrmFatVenda.h"
#include "reports/ui/TfrmFaturamento.h"
#include "reports/ui/TfrmFlashVendas.h"
#include "reports/ui/TfrmMesas.h"
#include "reports/ui/TfrmRelCadastro.h"
#include "reports/ui/TfrmRelCartao.h"
#include "reports/ui/TfrmRelDesempenho.h"
#include "support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <set>

namespace {

using Relatorios::TelaRelatorio;
using Cria = std::function<std::unique_ptr<TelaRelatorio>()>;

// Wraps the constructor call of a screen in a factory, so a table of cases can list dozens of
// screens without building a window. The arguments are copied into the lambda, and each call
// builds a new screen from the same copies, handed out as the base type:
// cria<TfrmFaturamento>(F::Hora) gives a function that makes an hourly revenue screen.
template <class T, class... A> Cria cria(A... a)
{
    return [=] { return std::unique_ptr<TelaRelatorio>(std::make_unique<T>(a...)); };
}

// One row of the walk: a screen, the way Enter goes through it, and what the last Enter leads to.
// campos must not be empty, because its first and last names are read without a check. For
// "entrances, detailed" the names are dedInicial, dedFinal and edtCodigo: two Enters walk to
// edtCodigo, and the third shows no message and lands on cbxLoja.
struct Caminho
{
    // Names the row in failure output, and is also the key by which the caption test finds the
    // screens worded "Data Inicial"; a renamed row has to be renamed in that set too.
    const char *tela;
    // A factory and not a screen, so a test builds its own copy and no focus or text is left over
    // from another one.
    Cria criar;
    // The fields the focus goes through, the first where the screen opens (its store chosen).
    std::vector<const char *> campos;
    // What the Enter in the last field shows: the first refusal of the screen's action with the
    // initial date "31/02/2026" (the action ran), or nothing (null: it moves on, no action runs).
    const char *mensagem;
    // Where the focus is after that Enter.
    const char *depois;
    // Anything the screen needs before the walk (the field it opens on when it is not focoInicial).
    std::function<void(TelaRelatorio &)> preparar = {};
    // Object name of the field to start from. Null means the screen's own focoInicial(); a name no
    // widget has makes the walk fail at its first assertion.
    const char *inicio = nullptr;
};

// Turns a widget into its object name so focus can be compared as text and a failure prints both
// field names. No focused widget gives "(nenhum)", which matches no field in the tables, so the
// comparison fails instead of reading a null pointer.
std::string nome(const QWidget *w)
{
    return w ? w->objectName().toStdString() : std::string("(nenhum)");
}

} // namespace

// telas() is a member and not a free function because one row calls the fixture's d3() when it
// prepares its screen, so the rows may be used only while the fixture lives.
class MolduraTest : public VendasFixture
{
protected:
    // Every report screen on the frame, with the way Enter goes through it.
    std::vector<Caminho> telas();
};

// Builds the rows shared by the Enter walk and the caption test. The walk starts from an invalid
// initial date, so message and focus together tell which check stopped the action: revenue by date
// stops at the date and returns to dedInicial, while revenue by terminal and date misses the
// terminal number first and returns to edtCodigo. Rows with a null message have no action on the
// last Enter and say where the focus moves on to.
std::vector<Caminho> MolduraTest::telas()
{
    using F = TfrmFaturamento::Tipo;
    using M = VendasModo::Modo;
    // The cheque screen opens on its cheque fields, as its first row shows; choosing rbPeriodo
    // before it is shown makes it start on the dates. The cast isn't checked, so this may be
    // paired only with a TfrmConsCheque factory.
    const auto cheque = [](TelaRelatorio &t) { static_cast<TfrmConsCheque &>(t).rbPeriodo->setChecked(true); };
    // Field names are the widgets' object names in the order Enter visits them. The screens word
    // the refusal differently ("Data Inicial invalida.", "Data inicial inválida.", "Data Inicial
    // inválida"), so a row carries its own text. A field added to a screen has to be added here at
    // its place in the walk, or the step that reaches it fails.
    return {
        // Revenue: the period, then the screen's filters; the last field consults.
        {"revenue by date", cria<TfrmFaturamento>(F::Data), {"cbxLoja", "dedInicial", "dedFinal"}, "Data Inicial invalida.", "dedInicial"},
        {"revenue by hour", cria<TfrmFaturamento>(F::Hora), {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtAbertura"}, "Data Inicial invalida.",
         "dedInicial"},
        {"revenue by half hour", cria<TfrmFaturamento>(F::MeiaHora), {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtAbertura"},
         "Data Inicial invalida.", "dedInicial"},
        {"revenue by terminal", cria<TfrmFaturamento>(F::Pdv), {"cbxLoja", "dedInicial", "dedFinal"}, "Data Inicial invalida.", "dedInicial"},
        {"revenue by terminal and date", cria<TfrmFaturamento>(F::PdvData), {"cbxLoja", "edtCodigo", "dedInicial", "dedFinal"},
         "Por favor informe o número do PDV.", "edtCodigo"},
        {"revenue by operator", cria<TfrmFaturamento>(F::Operador), {"cbxLoja", "dedInicial", "dedFinal"}, "Data Inicial invalida.", "dedInicial"},
        {"revenue by operator and date", cria<TfrmFaturamento>(F::OperData), {"cbxLoja", "edtCodigo", "dedInicial", "dedFinal"},
         "Data Inicial invalida.", "dedInicial"},
        // The sales listings: the period, then every filter; "Venda Cancelada" on "NÃO" consults
        // (on the delivery listing the delivery type does).
        {"counter listing", cria<TfrmFatVenda>(M::Balcao),
         {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtAbertura", "edtControle", "cbxCancelado"}, "Data Inicial invalida.", "dedInicial"},
        {"delivery listing", cria<TfrmFatVenda>(M::Delivery),
         {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtAbertura", "edtControle", "cbxTipoEntrega"}, "Data Inicial invalida.", "dedInicial"},
        {"table listing", cria<TfrmFatVenda>(M::Mesa),
         {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtAbertura", "edtMesa", "edtControle", "cbxCancelado"}, "Data Inicial invalida.",
         "dedInicial"},
        {"tab-card listing", cria<TfrmFatVenda>(M::Cartao),
         {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtCliente", "edtAbertura", "edtControle", "edtCartao", "cbxCancelado"},
         "Data Inicial invalida.", "dedInicial"},
        {"manual invoice listing", cria<TfrmFatVenda>(M::Manual),
         {"cbxLoja", "dedInicial", "dedFinal", "edtCodigoPDV", "edtAbertura", "edtNumero", "edtSerie", "edtSubserie", "cbxTipoVenda", "cbxCancelado"},
         "Data Inicial invalida.", "dedInicial"},
        // Tab cards: the early openings' filters come before the store, the entrance confirms.
        {"early openings", cria<TfrmConsVendaCartaoLogAbertura>(),
         {"dedInicial", "dedFinal", "edtCartao", "edtControle", "edtCodigoPDV", "edtAbertura", "edtUsuario", "edtCodigo"}, "Data inicial inválida.",
         "dedInicial"},
        {"entrances, detailed", cria<TfrmConsPortaria>(QLatin1Char('D')), {"dedInicial", "dedFinal", "edtCodigo"}, nullptr, "cbxLoja"},
        {"entrances, summary", cria<TfrmConsPortaria>(QLatin1Char('R')), {"dedInicial", "dedFinal", "edtCodigo"}, nullptr, "cbxLoja"},
        {"sales map", cria<TfrmConsMapaVenda>(),
         {"cbxLoja", "dedInicial", "dedFinal", "edtAbertura", "cbxTipoVenda", "edtOperador", "edtGrupo", "edtProduto"}, nullptr, "edtProduto"},
        {"open tables and cards", cria<TfrmRelMesasAberta>(), {"cbxLoja", "dedInicial", "dedFinal", "rgSituacao", "rgTipoVenda"}, nullptr, "cbxLoja"},
        {"table turnover", cria<TfrmFatGiroMesa>(), {"cbxLoja", "dedInicial", "dedFinal", "edtCodiMesa", "rgOrdenacao"}, nullptr, "gridFatData"},
        // The codes check themselves and say where the focus goes; the product consults.
        // Shown on a chosen store it opens on the terminal.
        {"flash sales", cria<TfrmFlashVendas>(), {"edtCodigo", "edtCodGrupo", "edtCodProd"}, "Pesquisa Não Encontrada.", "edtCodigo",
         [this](TelaRelatorio &t) { static_cast<TfrmFlashVendas &>(t).definirDia(d3()); }},
        // Back office.
        {"customers", cria<TfrmConsClienteRetaguarda>(),
         {"cbxLoja", "edtCodigo", "dedInicial", "dedFinal", "edtDiaInicial", "edtMesInicial", "edtDiaFinal", "edtMesFinal", "cbxBloqueado",
          "cbxbrinde", "cbxTipoConsulta", "cbxOrdenacao"},
         "Data Inicial invalida.", "dedInicial"},
        {"products", cria<TfrmConsProdutoRetaguarda>(), {"edtCodigo"}, "Código de Grupo de Produto inexistente.", "edtCodigo",
         [](TelaRelatorio &t) { static_cast<TfrmConsProdutoRetaguarda &>(t).edtCodigo->setText(QStringLiteral("77")); }},
        {"observations", cria<TfrmConsCadObservacao>(), {"cbxLoja", "rdordenacao"}, nullptr, "gridFatData"},
        {"cheques by cheque", cria<TfrmConsCheque>(),
         {"edtCHQ_BANCO", "edtCHQ_AGENCIA", "edtCHQ_AGENCIADV", "edtCHQ_CONTA", "edtCHQ_CONTADV", "edtCHQ_NUMERO", "edtCHQ_CORRENTISTA", "edtCHQ_CPFCNPJ"},
         "Informe dados do cheque para a consulta.", "edtCHQ_BANCO"},
        {"cheques by period", cria<TfrmConsCheque>(), {"dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial", cheque},
        {"discounts", cria<TfrmConsDesconto>(), {"cbxLoja", "dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"cancelled coupons", cria<TFrmConsCuponsCancelados>(),
         {"cbxLoja", "edtPDV", "edtAbertura", "CbxTipoVenda", "cbxCancelamento", "dedInicial", "dedFinal"}, "Data Inicial inválida", "dedInicial"},
        {"credit vouchers", cria<TfrmConsMovContraVale>(), {"cbxLoja", "dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"product movement", cria<TfrmConsMovProduto>(),
         {"dedInicial", "dedFinal", "cbxTipoVenda", "edtPDVFechato", "edtAberturaFechato", "edtPDVLancto", "edtAberturaLancto", "edtGrupo", "edtProduto"},
         "Data inicial inválida.", "dedInicial"},
        {"product movement by hour", cria<TfrmConsMovProdutoHora>(),
         {"dedInicial", "dedFinal", "cbxTipoVenda", "edtPDVFechato", "edtAberturaFechato", "edtPDVLancto", "edtAberturaLancto", "edtGrupo", "edtProduto"},
         "Data inicial inválida.", "dedInicial"},
        {"product movement by operator", cria<TfrmConsMovProdOperador>(), {"dedInicial", "dedFinal", "edtOperador", "edtGrupo", "edtProduto"},
         "Data inicial inválida.", "dedInicial"},
        {"product movement by operator and date", cria<TfrmConsMovProdOperadorData>(), {"dedInicial", "dedFinal", "edtOperador", "edtGrupo", "edtProduto"},
         "Data inicial inválida.", "dedInicial"},
        {"cancellation justifications", cria<TFrmRelaJustCancVend>(), {"edtPDV", "edtAbertura", "dedInicial", "dedFinal"}, "Data Inicial inválida",
         "dedInicial", {}, "edtPDV"},
        {"pre-registered discounts", cria<TfrmConsDescPreCad>(), {"dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"promotional coupons", cria<TfrmConsTicket>(), {"cbxLoja", "dedInicial", "dedFinal", "cbxValidacaoTicket", "cbxStatus"}, nullptr, "gridFatData"},
        {"cash withdrawals", cria<TfrmConsSangria>(), {"cbxLoja", "dedInicial", "dedFinal", "cedCodigoPDV", "edtAbertura", "cbxCancelado"}, nullptr,
         "gridFatData"},
        {"fiscal movement", cria<TfrmRelMovimentacaoFiscal>(), {"dedInicial", "dedFinal", "rbResumido"}, nullptr, "cbxLoja", {}, "dedInicial"},
        {"banners", cria<TfrmRelBanner>(), {"dedInicial", "dedFinal", "edtCodigo", "edtCodigoTela", "cbxAtivos"}, nullptr, "cbxLoja", {}, "dedInicial"},
        {"promotion by product", cria<TfrmRelPromocaoItem>(),
         {"dedInicial", "dedFinal", "cbAlterarValor", "cbAtivo", "edtGPR_CODIGO", "edtPRP_CODIGO", "edtPRO_CODIGO", "chkDomingo", "chkSegunda",
          "chkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado"},
         "Data inicial inválida.", "dedInicial", {}, "dedInicial"},
        {"specific loyalty programmes", cria<TfrmRelProgEspe>(), {"rbTodos", "dedInicial", "dedFinal", "edtPRO_CODIGO", "edtProg"}, nullptr, "cbxLoja",
         {}, "rbTodos"},
        // Service staff: a code field that comes right after the store comes before the period.
        {"delivery fees, detailed", cria<Equipe::TfrmConsTxEntregaDetalhado>(), {"edtCodigo", "dedInicial", "dedFinal", "edtAbertura"},
         "Data inicial inválida.", "dedInicial"},
        {"delivery fees by value", cria<Equipe::TfrmConsTxEntregaTxResumido>(), {"dedInicial", "dedFinal", "edtAbertura"}, nullptr, "cbxLoja"},
        {"delivery fees per courier", cria<Equipe::TfrmConsTxEntregaResumido>(), {"dedInicial", "dedFinal", "edtAbertura"}, "Data inicial inválida.",
         "dedInicial"},
        {"cancelled delivery orders", cria<Equipe::TfrmConsCancelamentoDelivery>(), {"dedInicial", "dedFinal", "edtPDV", "edtAbertura", "edtNumPedido"},
         "Data inicial inválida.", "dedInicial"},
        {"service charge, detailed", cria<Equipe::TfrmConsTxServicoMesaDetalhado>(), {"edtCodigo", "dedInicial", "dedFinal"}, "Data inicial inválida.",
         "dedInicial"},
        {"service charge summary", cria<Equipe::TfrmConsTxServicoMesaResumido>(), {"dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"service charge by product", cria<Equipe::TfrmConsTxServicoMesaProduto>(),
         {"edtCodigoGarcom", "edtGrupo", "edtCodigoProduto", "dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"tips", cria<Equipe::TfrmConsGorjeta>(), {"cbxLoja", "dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"courier tips", cria<Equipe::TfrmConsGorjetaEntregador>(), {"dedInicial", "dedFinal", "edtAbertura", "edtEntregador"}, "Data inicial inválida.",
         "dedInicial"},
        {"courier revenue", cria<Equipe::TfrmConsFatEntregador>(), {"edtCodigo", "dedInicial", "dedFinal", "edtAbertura"}, "Data inicial inválida.",
         "dedInicial"},
        {"waiter revenue, detailed", cria<Equipe::TfrmConsFatGarcomDetalhado>(), {"edtCodigo", "dedInicial", "dedFinal"}, nullptr, "cbxLoja"},
        {"waiter revenue summary", cria<Equipe::TfrmConsFatGarcomResumido>(), {"dedInicial", "dedFinal"}, "Data inicial inválida.", "dedInicial"},
        {"waiter revenue by product", cria<Equipe::TfrmConsFatGarcomProduto>(), {"edtCodigoGarcom", "edtGrupo", "edtCodigoProduto", "dedInicial", "dedFinal"},
         "Data inicial inválida.", "dedInicial"},
    };
}

// A row with n names takes n Enters: n - 1 walk along campos and the last one runs the action or
// moves on. Revenue by date has three: store to initial date, initial to final date, then the
// consult, which refuses 31/02/2026 and puts the focus back on dedInicial. The assertions inside
// the loop leave the whole test, so a wrong step on one screen hides the screens listed after it.
TEST_F(MolduraTest, EnterWalksEveryReportScreenFromItsFirstFieldToItsAction)
{
    md.bMultiLoja = true;
    for (const Caminho &k : telas()) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        // A store is chosen so that the entry checks and the actions get past the store and reach
        // the check the row expects.
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        // 31 February doesn't exist, so an action that gets as far as the date shows a message the
        // test can see.
        tela->dedInicial->setText(QStringLiteral("31/02/2026"));
        tela->dedFinal->clear();
        // Runs before show(), so what it sets is in place when the screen opens, such as the
        // chosen cheque period or the day of the flash sales.
        if (k.preparar)
            k.preparar(*tela);
        tela->show();
        // Focus reaches a widget only in an active window, and the events that carry it have to be
        // processed before it is read.
        tela->activateWindow();
        QApplication::processEvents();
        QWidget *inicio = k.inicio ? tela->findChild<QWidget *>(QString::fromLatin1(k.inicio)) : tela->focoInicial();
        ASSERT_NE(inicio, nullptr);
        inicio->setFocus();
        QApplication::processEvents();
        // Entering a field can itself send the focus elsewhere, so the start is checked before the
        // first key.
        ASSERT_EQ(nome(tela->focusWidget()), std::string(k.campos.front())) << "where the screen opens";
        // Starts at 1 because the first field already has the focus. A row with one field, such as
        // products, skips the loop and goes straight to the last Enter.
        for (size_t i = 1; i < k.campos.size(); ++i) {
            // The key is given to the screen, without naming a field, so a step depends on where
            // the focus really is.
            tecla(tela.get(), Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_EQ(nome(tela->focusWidget()), std::string(k.campos[i])) << "Enter in " << k.campos[i - 1];
        }
        // Nothing was run on the way: the prompter fails on any message it was not told of.
        if (k.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        // The last field's Enter. When the row has no message, none was queued, so an action that
        // ran here and complained would fail the test.
        tecla(tela.get(), Qt::Key_Return);
        QApplication::processEvents();
        prompter->verificarPendentes();
        EXPECT_EQ(nome(tela->focusWidget()), std::string(k.depois)) << "Enter in " << k.campos.back();
        // Enter in a QDialog can press its default button, so this catches a button that would
        // accept or reject the screen.
        EXPECT_TRUE(tela->isVisible()) << "Enter never closes a report screen";
    }
}

// Enter in a code field runs its check once: an unknown code is told once and keeps the focus (the
// frame does not move it on, and no consult or confirm follows); a known one goes on to the next
// field, or where the check sends the focus, or runs what Enter runs there.
TEST_F(MolduraTest, AnUnknownCodeKeepsTheFocusOnEnterAndAKnownOneGoesOn)
{
    // Courier 5, entrance 1 and product group 3 are the known codes added here; the other known
    // codes in the table, such as terminal 1 or customer 50, come from the data already loaded.
    // The unknown codes must stay absent from both.
    executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) VALUES (1, 5, 'DUDU', 'S', 'S')"));
    executar(QStringLiteral("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA) VALUES (1, 1, 10, 'MASC')"));
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 3, 'LANCHES')"));
    using F = TfrmFaturamento::Tipo;
    using M = VendasModo::Modo;
    // Each row gives one code field, a code that is refused with its message, and a code that is
    // accepted with the field that gets the focus next. In "early openings, entrance" the field is
    // the last one, so the accepted code goes on to the confirm, which refuses the date and
    // returns to dedInicial.
    const struct
    {
        const char *tela;
        Cria criar;
        const char *campo, *desconhecido, *aviso, *conhecido, *depois;
        const char *mensagemDepois = nullptr; // what the known code's Enter runs, when it runs something
        std::function<void(TelaRelatorio &)> preparar = {};
    } casos[] = {
        {"revenue by hour", cria<TfrmFaturamento>(F::Hora), "edtCodigoPDV", "9", "PDV Inexistente.", "1", "edtAbertura"},
        {"revenue by terminal and date", cria<TfrmFaturamento>(F::PdvData), "edtCodigo", "9", "PDV Inexistente.", "1", "dedInicial"},
        {"revenue by operator and date", cria<TfrmFaturamento>(F::OperData), "edtCodigo", "9", "Código de Operador de Caixa Inexistente.", "1",
         "dedInicial"},
        {"counter listing", cria<TfrmFatVenda>(M::Balcao), "edtCodigoPDV", "9", "PDV Inexistente.", "1", "edtAbertura"},
        {"tab-card listing, customer", cria<TfrmFatVenda>(M::Cartao), "edtCliente", "9", "Cliente Inexistente.", "50", "edtAbertura"},
        {"early openings, terminal", cria<TfrmConsVendaCartaoLogAbertura>(), "edtCodigoPDV", "9", "PDV não cadastrado.", "1", "edtAbertura"},
        {"early openings, entrance", cria<TfrmConsVendaCartaoLogAbertura>(), "edtCodigo", "9", "Portaria não cadastrada.", "1", "dedInicial",
         "Data inicial inválida."},
        {"entrances", cria<TfrmConsPortaria>(QLatin1Char('D')), "edtCodigo", "9", "Portaria não cadastrada.", "1", "cbxLoja"},
        {"flash sales, group", cria<TfrmFlashVendas>(), "edtCodGrupo", "8", "Código de Grupo de Produto Inexistente.", "3", "edtCodProd"},
        {"sales map, operator", cria<TfrmConsMapaVenda>(), "edtOperador", "9", "Código do Operador inexistente.", "1", "edtGrupo"},
        {"product movement, closing terminal", cria<TfrmConsMovProduto>(), "edtPDVFechato", "9", "PDV não cadastrado.", "1", "edtAberturaFechato"},
        {"cash withdrawals", cria<TfrmConsSangria>(), "cedCodigoPDV", "9", "PDV Inexistente.", "1", "edtAbertura"},
        {"banners, application", cria<TfrmRelBanner>(), "edtCodigo", "9", "Aplicação Inexistente.", "4", "edtCodigoTela"},
        {"delivery fees, courier", cria<Equipe::TfrmConsTxEntregaDetalhado>(), "edtCodigo", "9", "Código de entregador inexistente.", "5", "dedInicial"},
        {"waiter revenue by product, group", cria<Equipe::TfrmConsFatGarcomProduto>(), "edtGrupo", "9", "Código do Grupo de Produto inexistente.", "3",
         "edtCodigoProduto"},
    };
    md.bMultiLoja = true;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(QStringLiteral("31/02/2026"));
        if (k.preparar)
            k.preparar(*tela);
        tela->show();
        tela->activateWindow();
        auto *campo = tela->findChild<QLineEdit *>(QString::fromLatin1(k.campo));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QApplication::processEvents();
        // setText() emits no editingFinished, so the check doesn't run until the Enter below.
        campo->setText(QString::fromLatin1(k.desconhecido));
        // One message is queued. QLineEdit can emit editingFinished on Enter and again when it
        // loses the focus, so a check run twice would raise a second message and fail here.
        prompter->esperarMensagem(QString::fromUtf8(k.aviso));
        tecla(tela.get(), Qt::Key_Return);
        QApplication::processEvents();
        prompter->verificarPendentes();
        EXPECT_EQ(nome(tela->focusWidget()), std::string(k.campo)) << "the unknown code keeps the focus";

        // Typed into the same field without leaving it, so the row also proves that a refusal
        // doesn't leave the field stuck.
        campo->setText(QString::fromLatin1(k.conhecido));
        if (k.mensagemDepois)
            prompter->esperarMensagem(QString::fromUtf8(k.mensagemDepois));
        tecla(tela.get(), Qt::Key_Return);
        QApplication::processEvents();
        prompter->verificarPendentes();
        EXPECT_EQ(nome(tela->focusWidget()), std::string(k.depois)) << "the known code goes on";
    }
}

// The period reads "Período" ... "à" on every report screen, save those whose report words it
// "Data Inicial" and "Data Final".
TEST_F(MolduraTest, ThePeriodIsCaptionedAsEachReportWordsIt)
{
    // These texts have to match the names in telas() letter for letter; an entry that matches
    // nothing is ignored, and the screen it was meant for is then expected to read "Período".
    const std::set<std::string> dataInicial = {"counter listing",   "delivery listing", "table listing",   "tab-card listing", "manual invoice listing",
                                               "cheques by cheque", "cheques by period", "credit vouchers", "cash withdrawals", "tips"};
    int vistas = 0;
    for (const Caminho &k : telas()) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        auto *inicial = tela->findChild<QLabel *>(QStringLiteral("lblPeriodo"));
        auto *final = tela->findChild<QLabel *>(QStringLiteral("lblPeriodoFinal"));
        ASSERT_TRUE(inicial && final);
        // isVisibleTo() tells whether the label would show if the screen were shown. The screens
        // here are built but not shown, and isVisible() would be false for all of them, so the
        // loop would skip everything.
        if (!inicial->isVisibleTo(tela.get()))
            continue; // a screen without the frame's period (or with its own captions)
        ++vistas;
        const bool datas = dataInicial.count(k.tela) > 0;
        EXPECT_EQ(inicial->text(), datas ? QStringLiteral("Data Inicial") : QStringLiteral("Período"));
        EXPECT_EQ(final->text(), datas ? QStringLiteral("Data Final") : QStringLiteral("à"));
    }
    // Keeps the loop from passing by skipping: telas() has 52 rows, and more than 40 must have had
    // their captions compared.
    EXPECT_GT(vistas, 40) << "the screens with the frame's period were seen";
}

// Dragging the title moves the window, on the report screens, the performance report and the
// export screens; the cash withdrawals and the fiscal movement stay where they open.
TEST_F(MolduraTest, DraggingTheTitleMovesTheWindowWhereTheReportSaysSo)
{
    // The factories return QDialog and not TelaRelatorio, so one table can mix report screens with
    // the performance and export ones, and cria() isn't used.
    const struct
    {
        const char *tela;
        std::function<std::unique_ptr<QDialog>()> criar;
        bool move;
    } casos[] = {
        {"revenue by date", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmFaturamento>(TfrmFaturamento::Tipo::Data)); }, true},
        {"courier tips", [] { return std::unique_ptr<QDialog>(std::make_unique<Equipe::TfrmConsGorjetaEntregador>()); }, true},
        {"banners", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmRelBanner>()); }, true},
        {"performance", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmRelDesempenho>()); }, true},
        {"table items export", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmExportarItensVDMesa>()); }, true},
        {"cash withdrawals", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmConsSangria>()); }, false},
        {"fiscal movement", [] { return std::unique_ptr<QDialog>(std::make_unique<TfrmRelMovimentacaoFiscal>()); }, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<QDialog> tela = k.criar();
        tela->move(100, 100);
        tela->show();
        QApplication::processEvents();
        auto *titulo = tela->findChild<QLabel *>(QStringLiteral("lblTitulo"));
        ASSERT_NE(titulo, nullptr);
        // Read after the window is shown and its events are handled, so it is the place it really
        // got, whatever became of the request for 100, 100.
        const QPoint antes = tela->pos();
        // The drag is planned in screen coordinates, because a point relative to the title changes
        // meaning once the window moves.
        const QPoint de = titulo->mapToGlobal(QPoint(5, 5)), ate = de + QPoint(40, 30);
        QMouseEvent apertar(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(de), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titulo, &apertar);
        // During a move Qt reports no button in button() and the held ones in buttons(); a handler
        // that tests buttons() would ignore the move without LeftButton there.
        QMouseEvent mover(QEvent::MouseMove, QPointF(titulo->mapFromGlobal(ate)), QPointF(ate), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titulo, &mover);
        // The local point is mapped again after the move: where the window followed the mouse it
        // is back at 5, 5, and where it stayed it is 45, 35. The release leaves no button held.
        QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(titulo->mapFromGlobal(ate)), QPointF(ate), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(titulo, &soltar);
        QApplication::processEvents();
        // A window that moves must follow by exactly the mouse's path, 40 right and 30 down; one
        // that opened at 100, 100 ends at 140, 130.
        EXPECT_EQ(tela->pos(), k.move ? antes + QPoint(40, 30) : antes);
    }
}

// F2 outside a code field runs the consult (or the confirm) only where the report binds it.
TEST_F(MolduraTest, F2OutsideACodeFieldActsOnlyWhereTheReportBindsIt)
{
    // A message in the row means F2 starts the action, which refuses the date. Null means the key
    // is not bound outside code fields. The table keeps both kinds side by side, since screens
    // that look alike differ: delivery fees per courier reacts and delivery fees by value does
    // not.
    const struct
    {
        const char *tela;
        Cria criar;
        const char *mensagem; // null: F2 does nothing
    } casos[] = {
        {"revenue by date", cria<TfrmFaturamento>(TfrmFaturamento::Tipo::Data), "Data Inicial invalida."},
        {"cash withdrawals", cria<TfrmConsSangria>(), "Data Inicial invalida."},
        {"delivery fees per courier", cria<Equipe::TfrmConsTxEntregaResumido>(), "Data inicial inválida."},
        {"waiter revenue summary", cria<Equipe::TfrmConsFatGarcomResumido>(), "Data inicial inválida."},
        {"fiscal movement", cria<TfrmRelMovimentacaoFiscal>(), nullptr},
        {"banners", cria<TfrmRelBanner>(), nullptr},
        {"promotion by product", cria<TfrmRelPromocaoItem>(), nullptr},
        {"pre-registered discounts", cria<TfrmConsDescPreCad>(), nullptr},
        {"discounts", cria<TfrmConsDesconto>(), nullptr},
        {"service charge summary", cria<Equipe::TfrmConsTxServicoMesaResumido>(), nullptr},
        {"delivery fees by value", cria<Equipe::TfrmConsTxEntregaTxResumido>(), nullptr},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->dedInicial->setText(QStringLiteral("31/02/2026"));
        tela->show();
        tela->activateWindow();
        // The final date is no code field, so F2 has no lookup to open from here.
        tela->dedFinal->setFocus();
        QApplication::processEvents();
        if (k.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        tecla(tela.get(), Qt::Key_F2);
        QApplication::processEvents();
        prompter->verificarPendentes();
        // The absence of a message alone doesn't prove that nothing happened; a refused date could
        // also have moved the focus, so it must still be where it was.
        if (!k.mensagem) {
            EXPECT_EQ(nome(tela->focusWidget()), std::string("dedFinal")) << "nothing ran";
        }
    }
}

// Entering a code field with no store chosen sends the operator back to the store combo only
// where the report says so; elsewhere the field just takes the focus.
TEST_F(MolduraTest, EnteringACodeFieldChecksTheStoreOnlyWhereTheReportSaysSo)
{
    using F = TfrmFaturamento::Tipo;
    // The rule belongs to the field and not to the screen: on the early openings the terminal
    // takes the focus silently, while the entrance asks for a store.
    const struct
    {
        const char *tela;
        Cria criar;
        const char *campo;
        bool avisa;
    } casos[] = {
        {"revenue by hour, terminal", cria<TfrmFaturamento>(F::Hora), "edtCodigoPDV", false},
        {"counter listing, terminal", cria<TfrmFatVenda>(VendasModo::Modo::Balcao), "edtCodigoPDV", false},
        {"flash sales, terminal", cria<TfrmFlashVendas>(), "edtCodigo", false},
        {"sales map, operator", cria<TfrmConsMapaVenda>(), "edtOperador", false},
        {"customers, customer", cria<TfrmConsClienteRetaguarda>(), "edtCodigo", false},
        {"product movement by hour, terminal", cria<TfrmConsMovProdutoHora>(), "edtPDVFechato", false},
        {"product movement by operator and date, operator", cria<TfrmConsMovProdOperadorData>(), "edtOperador", false},
        {"pre-registered discounts, terminal", cria<TfrmConsDescPreCad>(), "edtPDV", false},
        {"courier tips, courier", cria<Equipe::TfrmConsGorjetaEntregador>(), "edtEntregador", false},
        {"early openings, terminal", cria<TfrmConsVendaCartaoLogAbertura>(), "edtCodigoPDV", false},
        {"early openings, entrance", cria<TfrmConsVendaCartaoLogAbertura>(), "edtCodigo", true},
        {"entrances, entrance", cria<TfrmConsPortaria>(QLatin1Char('R')), "edtCodigo", true},
        {"delivery fees, courier", cria<Equipe::TfrmConsTxEntregaDetalhado>(), "edtCodigo", true},
        {"courier revenue, courier", cria<Equipe::TfrmConsFatEntregador>(), "edtCodigo", true},
        {"waiter revenue by product, group", cria<Equipe::TfrmConsFatGarcomProduto>(), "edtGrupo", true},
    };
    md.bMultiLoja = true;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        // -1 leaves the combo with an entry but none selected, which is the state the check looks
        // for.
        tela->cbxLoja->setCurrentIndex(-1);
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        auto *campo = tela->findChild<QLineEdit *>(QString::fromLatin1(k.campo));
        ASSERT_NE(campo, nullptr);
        // Queued before setFocus(), because the check runs as the field is entered.
        if (k.avisa)
            prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
        campo->setFocus();
        QApplication::processEvents();
        prompter->verificarPendentes();
        EXPECT_EQ(nome(tela->focusWidget()), k.avisa ? std::string("cbxLoja") : std::string(k.campo));
    }
}

// A code chosen in a lookup acts as Enter in its field: the code is checked (its name shown) and the
// focus goes on to the next field, never to the field's own "[F2]" button, where the next Enter
// The report screens' radio groups are the kit's radio group, captioned, with their options and
// the choice each report starts on.
TEST_F(MolduraTest, TheReportsRadioGroupsAreRadioGroups)
{
    // inicial is a zero-based index: products offers three orders and starts on the second.
    // Movement by hour has three groups, so its rows differ in the object name and not in the
    // screen.
    const struct
    {
        const char *tela;
        Cria criar;
        const char *grupo, *titulo;
        int opcoes, inicial;
    } casos[] = {
        {"products", cria<TfrmConsProdutoRetaguarda>(), "rdordenacao", "Ordenação", 3, 1},
        {"observations", cria<TfrmConsCadObservacao>(), "rdordenacao", "Ordenação", 2, 0},
        {"credit vouchers", cria<TfrmConsMovContraVale>(), "rdordenacao", "Situação", 4, 0},
        {"product movement", cria<TfrmConsMovProduto>(), "rdordenacao", "Ordenação", 6, 1},
        {"movement by hour, option", cria<TfrmConsMovProdutoHora>(), "rdOpcao", "Opção", 2, 0},
        {"movement by hour, type", cria<TfrmConsMovProdutoHora>(), "rgTipo", "Tipo", 2, 0},
        {"movement by hour, order", cria<TfrmConsMovProdutoHora>(), "rdordenacao", "Ordenação", 2, 1},
        {"table turnover", cria<TfrmFatGiroMesa>(), "rgOrdenacao", "Ordenação", 3, 0},
        {"open tables and cards, situation", cria<TfrmRelMesasAberta>(), "rgSituacao", "Situação", 3, 0},
        {"open tables and cards, sale type", cria<TfrmRelMesasAberta>(), "rgTipoVenda", "Tipo de Venda", 3, 0},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        // The screen is never shown, so the options, title and first choice have to be set by the
        // time its constructor returns.
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        auto *g = tela->findChild<GrupoOpcoes *>(QString::fromLatin1(k.grupo));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->title(), QString::fromUtf8(k.titulo));
        EXPECT_EQ(g->count(), k.opcoes);
        EXPECT_EQ(g->currentIndex(), k.inicial);
        // The lookup above finds only a GrupoOpcoes, so a combo box with the same name has to be
        // looked for separately.
        EXPECT_EQ(tela->findChild<QComboBox *>(QString::fromLatin1(k.grupo)), nullptr) << "no drop-down list in its place";
    }
}

// would open the lookup again.
TEST_F(MolduraTest, ALookupsChoiceGoesOnToTheNextField)
{
    // Gives the product and courier lookups a row to choose. Whichever row comes first is taken,
    // and the checks ask only that a code and a name appear, not which.
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, 20, 'AAA SUCO', 'S')"));
    executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) VALUES (1, 5, 'DUDU', 'S', 'S')"));
    const struct
    {
        const char *tela;
        Cria criar;
        const char *campo, *nome, *depois;
    } casos[] = {
        {"banners, application", cria<TfrmRelBanner>(), "edtCodigo", "edtnome", "edtCodigoTela"},
        {"promotion by product, product", cria<TfrmRelPromocaoItem>(), "edtPRO_CODIGO", "edtDescrProduto", "chkDomingo"},
        {"specific loyalty programmes, product", cria<TfrmRelProgEspe>(), "edtPRO_CODIGO", "edtDescrProduto", "edtProg"},
        {"revenue by hour, terminal", cria<TfrmFaturamento>(TfrmFaturamento::Tipo::Hora), "edtCodigoPDV", "edtnome", "edtAbertura"},
        {"counter listing, terminal", cria<TfrmFatVenda>(VendasModo::Modo::Balcao), "edtCodigoPDV", "edtnomePDV", "edtAbertura"},
        {"delivery fees, courier", cria<Equipe::TfrmConsTxEntregaDetalhado>(), "edtCodigo", "edtdescricao", "dedInicial"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
        tela->cbxLoja->setCurrentIndex(0);
        tela->show();
        tela->activateWindow();
        auto *campo = tela->findChild<QLineEdit *>(QString::fromLatin1(k.campo));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QApplication::processEvents();
        // Registered before F2 because the lookup is modal: the key press doesn't return until the
        // lookup closes, and this handler is what closes it.
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
            auto *p = static_cast<TfrmPesquisar *>(w);
            p->lerTudo();
            p->grdDados()->selectRow(0);
            p->accept();
        });
        tecla(tela.get(), Qt::Key_F2);
        // Checks that F2 really opened the lookup; without it a missing lookup would show up only
        // as an empty code.
        verificarModaisPendentes();
        EXPECT_FALSE(campo->text().isEmpty()) << "the code chosen";
        EXPECT_FALSE(tela->findChild<QLineEdit *>(QString::fromLatin1(k.nome))->text().isEmpty()) << "its name";
        // The focus may move on after the lookup has closed, so it is waited for and not read at
        // once.
        EXPECT_TRUE(esperarAte([&] { return nome(tela->focusWidget()) == k.depois; })) << nome(tela->focusWidget());
    }
}

// A screen that opens where its store leads runs the store's choice as it shows: the store worked
// on is taken over and the focus goes on; a store worked on that is none of the user's leaves the
// combo empty, and the screen says "Selecione uma loja." there.
TEST_F(MolduraTest, AScreenShownOnAStoreRunsItsChoiceAndWarnsWhenTheStoreIsNotTheUsers)
{
    const struct
    {
        const char *tela;
        Cria criar;
        const char *depois; // where the focus goes once the store is taken over
    } casos[] = {
        {"flash sales", cria<TfrmFlashVendas>(), "edtCodigo"},
        {"courier revenue", cria<Equipe::TfrmConsFatEntregador>(), "edtCodigo"},
        {"pre-registered discounts", cria<TfrmConsDescPreCad>(), "dedInicial"},
    };
    md.bMultiLoja = true;
    for (const auto &k : casos) {
        for (const bool doUsuario : {true, false}) {
            SCOPED_TRACE(std::string(k.tela) + (doUsuario ? ", a store of the user" : ", a store not the user's"));
            // The combo below lists only store 1. Store 7 has no entry, so the combo stays empty
            // and the screen must warn.
            md.iLOJ_CODIGO = doUsuario ? 1 : 7;
            std::unique_ptr<TelaRelatorio> tela = k.criar();
            tela->cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
            tela->cbxLoja->setCurrentIndex(doUsuario ? 0 : -1);
            if (!doUsuario)
                prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
            std::string foco;
            // executarModal() blocks until the screen closes, so this handler does two jobs while
            // it is open: it notes the focused field, which can't be read once the dialog is gone,
            // and it rejects the dialog to end the modal loop.
            aoAbrirModal([&foco](QWidget *w) {
                foco = nome(QApplication::focusWidget());
                static_cast<QDialog *>(w)->reject();
            });
            tela->executarModal();
            prompter->verificarPendentes();
            EXPECT_EQ(foco, doUsuario ? std::string(k.depois) : std::string("cbxLoja"));
            // A store outside the user's list is reported but not replaced: 7 stays 7.
            EXPECT_EQ(md.iLOJ_CODIGO, doUsuario ? 1 : 7);
        }
    }
    // The last pass leaves store 7 behind, so md is put back to store 1.
    md.iLOJ_CODIGO = 1;
}

// Enter in the store combo chooses the store where the report says so (the fiscal movement, the
// promotion by product and the loyalty programmes): the store becomes the one worked on and the
// period is next; no store, "Selecione uma loja." and the focus stays. The cash withdrawals read
// the combo themselves: choosing a store there changes nothing and keeps the focus.
TEST_F(MolduraTest, EnterInTheStoreComboChoosesTheStoreWhereTheReportSaysSo)
{
    const struct
    {
        const char *tela;
        Cria criar;
    } casos[] = {
        {"fiscal movement", cria<TfrmRelMovimentacaoFiscal>()},
        {"promotion by product", cria<TfrmRelPromocaoItem>()},
        {"specific loyalty programmes", cria<TfrmRelProgEspe>()},
    };
    md.bMultiLoja = true;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela);
        // Reset for each screen, because the one before it leaves store 2 behind and the change
        // from 1 to 2 would no longer be seen.
        md.iLOJ_CODIGO = 1;
        std::unique_ptr<TelaRelatorio> tela = k.criar();
        tela->cbxLoja->addItem(QStringLiteral("002 - LOJA 2"));
        // A disabled combo can't take the focus, so it is enabled here whatever the screen
        // decided.
        tela->cbxLoja->setEnabled(true);
        tela->cbxLoja->setCurrentIndex(-1);
        tela->show();
        tela->activateWindow();
        tela->cbxLoja->setFocus();
        QApplication::processEvents();
        // No store is selected yet, so the first Enter must warn and leave the focus in place; the
        // second one, on the same screen, makes the choice.
        prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
        tecla(tela.get(), Qt::Key_Return);
        QApplication::processEvents();
        prompter->verificarPendentes();
        EXPECT_EQ(nome(tela->focusWidget()), "cbxLoja");
        // setCurrentIndex() emits no activated signal, which Qt keeps for a user's choice, so it
        // is left to the next Enter to take over store 2.
        tela->cbxLoja->setCurrentIndex(0);
        tecla(tela.get(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(md.iLOJ_CODIGO, 2);
        EXPECT_EQ(nome(tela->focusWidget()), "dedInicial");
    }

    // Back to store 1, so that a choice of store 2 in the cash withdrawals would show as a change.
    md.iLOJ_CODIGO = 1;
    TfrmConsSangria sangria;
    sangria.cbxLoja->addItem(QStringLiteral("002 - LOJA 2"));
    sangria.cbxLoja->setCurrentIndex(0);
    sangria.show();
    sangria.activateWindow();
    sangria.cbxLoja->setFocus();
    QApplication::processEvents();
    // Stands for a user picking the entry, since setCurrentIndex() above emitted no such signal.
    // Both md and the focus must stay as they were.
    emit sangria.cbxLoja->activated(0);
    QApplication::processEvents();
    EXPECT_EQ(md.iLOJ_CODIGO, 1);
    EXPECT_EQ(nome(sangria.focusWidget()), "cbxLoja");
}
