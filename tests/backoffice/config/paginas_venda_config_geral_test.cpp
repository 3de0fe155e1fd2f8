// The sale-mode pages of the general settings (counter, delivery, table, tab card, manual invoice,
// touch and mobile, kiosk, staff consumption): a key of each page saved and read back, their save
// checks, the rules between their keys (the keys the modes share behaving alike), settings the
// running sale follows once saved, the combination rules kept with the settings and the
// composition operations changed from their dialog.
#include "ConfigGeralTeste.h"

#include "backoffice/config/geral/Combinacao.h"
#include "backoffice/config/geral/ui/DialogosCombinacao.h"
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/U_cipher.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_number.h"
#include "sale/card/NumeroCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/ModoVendaTaxa.h"
#include "sale/finalize/NotaManual.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/table/ui/MapaMesa.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <optional>

namespace {

using Chaves = std::vector<std::pair<const char *, const char *>>;

// The fixture builds on ConfigGeralTeste and separates two kinds of test. Checks on the rules
// alone change an edit in memory, with com or carregada, and ask it directly. Checks on the
// running sale go through gravarERecarregar, which saves the edit and then reloads the program's
// configuration.
class PaginasVendaTeste : public ConfigGeralTeste
{
protected:
    // Applies the pairs in list order on top of the loaded settings. The order matters because
    // setting one key can change others: a switch set to "N" may uncheck or empty the keys that
    // depend on it, so the lists put the switch first and the dependent values after it. Keys are
    // plain Latin-1, while values go through UTF-8 because some carry accents.
    cg::Edicao com(const Chaves &chaves)
    {
        cg::Edicao e = carregada();
        for (const auto &[chave, valor] : chaves)
            e.definir(QString::fromLatin1(chave), QString::fromUtf8(valor));
        return e;
    }

    // Saved as the page saves it, then taken by the running program.
    void gravarERecarregar(const Chaves &chaves)
    {
        cg::Edicao e = com(chaves);
        const cg::ResultadoGravacao r = gravarConfirmando(e);
        // A fatal assertion ends only the function it stands in, so a failed save leaves this
        // helper without reloading and the calling test carries on. Such assertions also require a
        // void return type, so the helper cannot simply be made to return the result.
        ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
        ASSERT_TRUE(cg::RecarregarConfiguracoes());
    }

    // Seeds two operations for store 1: code 1, an addition ('A') limited to 0 to 3 products, and
    // code 2, a removal ('R'). Both store 'D' as the way to consider the value. That code is
    // offered for removals but not for additions, and the composition dialog test depends on this
    // mismatch in operation 1.
    void operacoes()
    {
        executar(QStringLiteral("INSERT INTO CADCOMPOSICAOOPERACAO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAOTELA, COP_DESCCUPOMPRODUCAO, COP_TIPO, "
                                "COP_ATIVO, COP_TRABOPERACAO, COP_CATEGORIZARINGREDIENTE, COP_TRABCHECKBOX, COP_PRIORIDADE, COP_CONSIDERARVALOR, "
                                "COP_NUMLANCTOMAX, COP_NUMLANCTOMIN) VALUES (1, 1, 'Adicionar', 'COM', 'A', 'S', 'S', 'S', 'N', 1, 'D', 3, 0)"));
        executar(QStringLiteral("INSERT INTO CADCOMPOSICAOOPERACAO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAOTELA, COP_DESCCUPOMPRODUCAO, COP_TIPO, "
                                "COP_ATIVO, COP_TRABOPERACAO, COP_CATEGORIZARINGREDIENTE, COP_TRABCHECKBOX, COP_PRIORIDADE, COP_CONSIDERARVALOR, "
                                "COP_NUMLANCTOMAX, COP_NUMLANCTOMIN) VALUES (1, 2, 'Retirar', 'SEM', 'R', 'S', 'S', 'S', 'N', 2, 'D', 0, 0)"));
    }

    // Builds a rule as the page would hand it over, always at level 1 and in "UN". Quantity and
    // price are texts with a decimal point, such as "0.5". The rule number is left unset:
    // incluirRegra assigns it, or the test fills it in when no edit is involved.
    static cg::RegraCombinacao regra(const char *todas, int num, int produto, const char *qtde, const char *preco, const char *descricao,
                                     const char *nivel = "")
    {
        cg::RegraCombinacao r;
        r.todas = QString::fromLatin1(todas);
        r.numCombinacao = num;
        r.produto = produto;
        r.nivel = 1;
        r.qtde = Currency::fromString(QString::fromLatin1(qtde));
        r.preco = Currency::fromString(QString::fromLatin1(preco));
        r.descricao = QString::fromUtf8(descricao);
        r.nivelDescricao = QString::fromUtf8(nivel);
        r.unidade = QStringLiteral("UN");
        return r;
    }
};

// Each value is compared in the exact text it was set with, so the sample mixes flags, a decimal,
// a colour, a letter code and a digit code. A page that rewrote one of them on the way to the
// store or back, for example "12.5" as "12,50", would fail here.
TEST_F(PaginasVendaTeste, UmaChaveDeCadaPaginaDeVendaGravadaERelida)
{
    const Chaves casos = {
        {"CFG_BALGORJETA", "S"},              // Balcão
        {"CFG_DELCANCJUSTIFICATIVA", "S"},    // Delivery I
        {"CFG_DELMOMENTOGERACAONFCE", "F"},   // Delivery II (unchecked stores F)
        {"CFG_MESPOSICAOCLI", "S"},           // Mesa I
        {"CFG_EXIBMESADISPMAPAMESA", "S"},    // Mesa II
        {"CFG_CARVLRCONSUMA", "12.5"},        // Cartão I
        {"CFG_CARVLRCOUVERT", "8"},           // Cartão II
        {"CFG_CARDEPTOANTESTELAFINAL", "S"},  // Cartão III
        {"CFG_MANGORJETA", "S"},              // NF Manual
        {"CFG_TOUCH_ORDEMPRODUTO", "P"},      // Touch Screen / Mobile
        {"CFG_AUTOATCORGRID", "$00FF8000"},   // Auto Atendimento
        {"CFG_MOVFUNCTIPOVLR", "3"},          // Consumo de Funcionário
    };
    cg::Edicao e = com(casos);
    const cg::ResultadoGravacao r = gravarConfirmando(e);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
    // A second edit is loaded instead of asking the first one again, since the first would return
    // its own values even if nothing had been written. The check through armazenado then looks at
    // the stored value without relying on how an edit reads it.
    const cg::Edicao relida = carregada();
    for (const auto &[chave, valor] : casos) {
        EXPECT_EQ(relida.valor(QString::fromLatin1(chave)), QString::fromUtf8(valor)) << chave;
        EXPECT_EQ(armazenado(QString::fromLatin1(chave)), QString::fromUtf8(valor)) << chave;
    }
}

// Each case must be stopped by exactly one check and report three things: the text shown, the page
// to open and the control to focus. The names of pages and controls are part of the expected
// result, because the form uses them to lead the user to the field.
TEST_F(PaginasVendaTeste, RecusasDasPaginasDeVendaMostramPaginaECampoENadaGravam)
{
    struct Caso
    {
        // The changes that provoke the refusal, applied over the loaded settings. A case that
        // lists only the switch, such as CFG_DELPEGARINF alone, counts on the loaded legend being
        // blank, whereas the counter cases blank their legend themselves.
        Chaves chaves;
        const char *mensagem;
        const char *pagina;
        const char *controle;
    };
    const std::vector<Caso> casos = {
        {{{"CFG_MOVFUNCTIPOVLR", ""}}, "Preencha o campo TIPO DE PREÇO DE PRODUTO.", "pgConsumoFunc", "cbxMOVFUNCTIPOVLR"},
        {{{"CFG_MOVFUNCDEPTOPADRAO", "-1"}}, "Preencha o campo DEPTO. ESTOQUE PARA DAR BAIXA.", "pgConsumoFunc", "cbxMOVFUNCDEPTOPADRAO"},
        {{{"CFG_BALPEGARINF", "S"}, {"CFG_BALINFLEGENDA", " "}}, "Preencha o campo LEGENDA.", "pgVdBalcao", "edtBALINFLEGENDA"},
        {{{"CFG_BALPEGARINF", "S"}, {"CFG_BALINFTIPO", ""}}, "Preencha o campo TIPO DE LEGENDA.", "pgVdBalcao", "cbxBALINFTIPO"},
        {{{"CFG_BALPREVENDA", "S"}, {"CFG_BALPREVENDAIMPTRP", ""}},
         "Preencha o campo MOMENTO DE IMPRESSÃO DE PRODUTO/ENVIO DE PRODUTO AO TRP.", "pgVdBalcao", "cbxBALPREVENDAIMPTRP"},
        {{{"CFG_DELPEGARINF", "S"}}, "Preencha o campo LEGENDA.", "pgVdDelivery1", "edtDELINFLEGENDA"},
        {{{"CFG_DELPEGARINF", "S"}, {"CFG_DELINFLEGENDA", "Senha"}}, "Preencha o campo TIPO DE LEGENDA.", "pgVdDelivery1", "cbxDELINFTIPO"},
        {{{"CFG_MESAQTDECLI", "S"}, {"CFG_MESAQTDECLIMOMENTO", ""}},
         "Preencha o campo MOMENTO DE RECEBER INFORMAÇÃO DE QUANTIDADE DE CLIENTE.", "pgVdMesa1", "cbxMESAQTDECLIMOMENTO"},
        {{{"CFG_VLRCOUVERT", "-1"}}, "VALOR DE COUVERT INVÁLIDO.", "pgVdMesa1", "ccyVLRCOUVERT"},
        {{{"CFG_VLRESTACIONA", "-0.01"}}, "VALOR DE ESTACIONAMENTO.", "pgVdMesa1", "ccyVLRESTACIONA"},
        {{{"CFG_MESLEGTXSERVICO", ""}}, "Descrição da TAXA DE SERVIÇO NA CONFERÊNCIA DE MESA deve ser preenchida. ", "pgVdMesa1",
         "edtCFG_MESLEGTXSERVICO"},
        {{{"CFG_CARVLRCONSUMA", "-5"}}, "VALOR DE CONSUMAÇÃO INVÁLIDO.", "pgVdCartao1", "ccyCARVLRCONSUMA"},
        {{{"CFG_CARVLRMESA", "-5"}}, "VALOR DE MESA INVÁLIDO.", "pgVdCartao1", "ccyCARVLRMESA"},
        {{{"CFG_CARPEGARINF", "S"}}, "Preencha o campo LEGENDA.", "pgVdCartao1", "edtCARINFLEGENDA"},
        {{{"CFG_CARAREA", "S"}, {"CFG_CARAREALEGENDA", "Área"}}, "Preencha o campo TIPO DE LEGENDA.", "pgVdCartao2", "cbxCFG_CARAREATIPO"},
        {{{"CFG_CARQTDECLI", "S"}}, "Preencha o campo MOMENTO DE RECEBER INFORMAÇÃO DE QUANTIDADE DE CLIENTE.", "pgVdCartao2",
         "cbxCFG_CARQTDECLIMOMENTO"},
        {{{"CFG_DELTIPOTXENTREGA", "P"}, {"CFG_DELPROCODTXENTREGA", ""}}, "Informe o código do produto para taxa de entrega.",
         "pgVdDelivery2", "cedCFG_DELPROCODTXENTREGA"},
        {{{"CFG_DELTIPOTXENTREGA", "P"}, {"CFG_DELPROCODTXENTREGA", "999"}}, "Produto não cadastrado.", "pgVdDelivery2",
         "cedCFG_DELPROCODTXENTREGA"},
        {{{"CFG_MESTIPOTXSERVICO", "P"}}, "Informe o código do produto para taxa de serviço.", "pgVdMesa2", "cedCFG_MESPROCODTXSERVICO"},
        {{{"CFG_CARTIPOTXSERVICO", "P"}, {"CFG_CARPROCODTXSERVICO", "77"}}, "Produto não cadastrado.", "pgVdCartao2", "cedCFG_CARPROCODTXSERVICO"},
        {{{"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "0"}, {"CFG_CARVALNUMPORINTFIM", "10"}},
         "Favor informar intervalo de numeração inicial e final maior que ZERO.", "pgVdCartao2", "cedCFG_CARVALNUMPORINTINI"},
        {{{"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "20"}, {"CFG_CARVALNUMPORINTFIM", "10"}},
         "Favor informar intervalo final maior ou igual ao intervalo inicial.", "pgVdCartao2", "cedCFG_CARVALNUMPORINTFIM"},
        {{{"CFG_CARVALNUMPORINTQTDEDIGITO", "S"}, {"CFG_CARVALNUMPORQTDDIGINI", "6"}, {"CFG_CARVALNUMPORQTDDIGFIM", "4"}},
         "Favor informar quantidade de dígitos final maior ou igual a quantidade de dígitos inicial.", "pgVdCartao2",
         "cedCFG_CARVALNUMPORQTDDIGFIM"},
        {{{"CFG_EXIBMESAOCIOMAPAMESA", "S"}, {"CFG_TEMPMESAOCIOMAPAMESA", "0"}}, "O tempo para considerar mesa ociosa deve ser maior que 0.",
         "pgVdMesa2", "dbeTEMPMESAOCIOMAPAMESA"},
        {{{"CFG_MESTAXASERVICO", "0"}}, "Valor da taxa de serviço deve ser maior que zero.", "pgVdMesa1", "edtTaxaServ"},
        // The save's order: staff consumption (14) before the counter's legend (22).
        {{{"CFG_BALPEGARINF", "S"}, {"CFG_BALINFLEGENDA", ""}, {"CFG_MOVFUNCTIPOVLR", ""}}, "Preencha o campo TIPO DE PREÇO DE PRODUTO.",
         "pgConsumoFunc", "cbxMOVFUNCTIPOVLR"},
    };
    for (const Caso &k : casos) {
        // Every case starts from freshly loaded settings. If one edit were reused, the first
        // invalid value would stay in it, and a later case could be refused for that value instead
        // of its own.
        cg::Edicao e = com(k.chaves);
        e.definir(QStringLiteral("CFG_BALGORJETA"), QStringLiteral("S")); // a valid change that must not be written
        // The expected box is announced before the save because it opens while Gravar is running.
        // The call to verificarPendentes at the end of the round then makes sure that the
        // announced box really appeared.
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        // Gravar is called directly, with no answer prepared for the confirmation question: the
        // refusal has to come before the user is asked to confirm anything.
        const cg::ResultadoGravacao r = cg::Gravar(e, gerente());
        EXPECT_EQ(r.estado, cg::ResultadoGravacao::Estado::Recusado) << k.mensagem;
        EXPECT_EQ(r.pagina, QString::fromLatin1(k.pagina)) << k.mensagem;
        EXPECT_EQ(r.controle, QString::fromLatin1(k.controle)) << k.mensagem;
        EXPECT_NE(armazenado(QStringLiteral("CFG_BALGORJETA")), QStringLiteral("S")) << k.mensagem;
        prompter->verificarPendentes();
    }

    // What passes: a known fee product, idle minutes other than "0", the display off, a range in order.
    cg::Edicao ok = com({{"CFG_DELTIPOTXENTREGA", "P"}, {"CFG_DELPROCODTXENTREGA", "2"}, {"CFG_EXIBMESAOCIOMAPAMESA", "S"},
                         {"CFG_TEMPMESAOCIOMAPAMESA", "00"}, {"CFG_CARVALNUMPORINTERVALO", "S"}, {"CFG_CARVALNUMPORINTINI", "5"},
                         {"CFG_CARVALNUMPORINTFIM", "5"}});
    // An empty result from verificar means that nothing stands in the way of saving. The edit
    // holds borderline values on purpose: a range from 5 to 5 passes because the end only has to
    // be no smaller than the start, and "00" passes because the idle time is refused for the text
    // "0", not for being numerically zero.
    EXPECT_FALSE(cg::verificar(ok, gerente()).has_value());
    ok.definir(QStringLiteral("CFG_TEMPMESAOCIOMAPAMESA"), QStringLiteral("0"));
    // The time is now the refused "0", but with the idle display off it is not checked. Setting
    // "0" while the display was still on did no harm, because the refusal belongs to verificar and
    // not to definir.
    ok.definir(QStringLiteral("CFG_EXIBMESAOCIOMAPAMESA"), QStringLiteral("N"));
    EXPECT_FALSE(cg::verificar(ok, gerente()).has_value());
}

TEST_F(PaginasVendaTeste, ChavesComunsDosModosSeComportamIgual)
{
    // The additional information of the counter, delivery and card sales: the same fields, the
    // same enabling and the same checks.
    for (const char *modo : {"BAL", "DEL", "CAR"}) {
        // The mode's three letters are placed into the key names, so CFG_%1INFTIPO becomes
        // CFG_BALINFTIPO, CFG_DELINFTIPO and CFG_CARINFTIPO. A mode whose keys break this naming
        // pattern would not be found by campoDaChave and would stop the test at the assertion
        // below.
        const QString m = QString::fromLatin1(modo);
        const cg::Campo *legenda = cg::campoDaChave(QStringLiteral("CFG_%1INFLEGENDA").arg(m));
        const cg::Campo *tipo = cg::campoDaChave(QStringLiteral("CFG_%1INFTIPO").arg(m));
        ASSERT_TRUE(legenda && tipo && legenda->habilitado) << modo;
        EXPECT_EQ(tipo->valores, (QStringList{QStringLiteral("X"), QStringLiteral("N")})) << modo;
        cg::Edicao e = carregada();
        e.definir(QStringLiteral("CFG_%1PEGARINF").arg(m), QStringLiteral("N"));
        // The field description is shared and holds no state of its own: habilitado is a function
        // that is given the edit to judge. That is why the same pointer can answer false and,
        // after the switch changes, true.
        EXPECT_FALSE(legenda->habilitado(e)) << modo;
        e.definir(QStringLiteral("CFG_%1PEGARINF").arg(m), QStringLiteral("S"));
        EXPECT_TRUE(legenda->habilitado(e)) << modo;
        // The legend is filled in first because verificar reports a single refusal and looks at
        // the legend before its type. With the legend blank, the answer would be about the legend
        // and the missing type would never be reached.
        e.definir(QStringLiteral("CFG_%1INFLEGENDA").arg(m), QStringLiteral("Comanda"));
        e.definir(QStringLiteral("CFG_%1INFTIPO").arg(m), QString());
        const auto r = cg::verificar(e, gerente());
        ASSERT_TRUE(r.has_value()) << modo;
        EXPECT_EQ(r->mensagem, QStringLiteral("Preencha o campo TIPO DE LEGENDA.")) << modo;
    }
    // "Não permitir exclusão de item" belongs to the head office on every sale mode while the
    // store's configuration comes from it.
    cg::Edicao local = carregada();
    cg::Edicao sincronizada = carregada();
    // The synchronisation flag is kept enciphered with the basic key, so the test must set the
    // cipher text of "S". The two edits differ in this key alone, which ties the change in
    // habilitado to it.
    sincronizada.definir(QStringLiteral("CFG_SINCCONFIGURACAO"), Untfuncoes::Criptografar(QStringLiteral("S"), U_cipher::chaveBasica()));
    for (const char *chave : {"CFG_BALNAOPERMITIREXCITEM", "CFG_DELNAOPERMITIREXCITEM", "CFG_MESNAOPERMITIREXCITEM", "CFG_CARNAOPERMITIREXCITEM"}) {
        const cg::Campo *c = cg::campoDaChave(QString::fromLatin1(chave));
        ASSERT_TRUE(c && c->habilitado) << chave;
        EXPECT_TRUE(c->habilitado(local)) << chave;
        EXPECT_FALSE(c->habilitado(sincronizada)) << chave;
    }
}

TEST_F(PaginasVendaTeste, RegrasEntreAsChavesDasPaginasDeVenda)
{
    // One edit serves the whole test, so each block starts from what the earlier ones left behind.
    // A block therefore sets every key it depends on, and moving or removing one can change the
    // starting values of those after it.
    cg::Edicao e = carregada();
    auto v = [&](const char *k) { return e.valor(QString::fromLatin1(k)); };
    auto def = [&](const char *k, const char *val) { e.definir(QString::fromLatin1(k), QString::fromUtf8(val)); };
    // Answers whether a control would be enabled for the current state of the edit. A field
    // without a habilitado function counts as enabled, and a name for which no field exists counts
    // as not enabled.
    auto habilitado = [&](const char *controle) {
        const cg::Campo *c = cg::campo(QString::fromLatin1(controle));
        return c && (!c->habilitado || c->habilitado(e));
    };

    // Counter: unchecking post-sale cancellation unchecks both dependants; delivery only disables its own.
    def("CFG_BALCANCPOSVENDA", "S");
    def("CFG_BALAUTCANCCUP", "S");
    def("CFG_BALIMPRCANC", "S");
    // The rule runs inside definir when the value changes, so the dependants are already "N" on
    // the next line, with no save or page involved.
    def("CFG_BALCANCPOSVENDA", "N");
    EXPECT_EQ(v("CFG_BALAUTCANCCUP"), "N");
    EXPECT_EQ(v("CFG_BALIMPRCANC"), "N");
    EXPECT_FALSE(habilitado("ckbBALAUTCANCCUP"));
    def("CFG_DELCANCPOSVENDA", "S");
    def("CFG_DELAUTCANCPED", "S");
    def("CFG_DELCANCPOSVENDA", "N");
    // The stored authorisation stays "S" although its check box is disabled. This is where
    // delivery differs from the counter, and sharing one rule between the two modes would lose the
    // difference.
    EXPECT_EQ(v("CFG_DELAUTCANCPED"), "S");
    EXPECT_FALSE(habilitado("ckbDELAUTCANCPED"));
    // A disabled pager obligation keeps its value.
    def("CFG_BALIDENTIFICARPAGER", "S");
    def("CFG_BALPAGERIDENTOBRIG", "S");
    def("CFG_BALIDENTIFICARPAGER", "N");
    EXPECT_EQ(v("CFG_BALPAGERIDENTOBRIG"), "S");
    EXPECT_FALSE(habilitado("ckbCFG_BALPAGERIDENTOBRIG"));

    // The partial-closing discount form needs both the discount and the partial-closing discount,
    // in whatever order they were clicked.
    for (const auto &[desconto, parcial, habil] : {std::tuple{"S", "N", false}, std::tuple{"N", "S", false}, std::tuple{"S", "S", true}}) {
        // The partial-closing key is set before the discount on each round, and the rounds move
        // from S/N to N/S to S/S. Between them either key is the one that is missing, so enabling
        // has to look at both values and not at the one changed last.
        def("CFG_MESDESCTOFECHATOPARCIAL", parcial);
        def("CFG_MESDESCTO", desconto);
        EXPECT_EQ(habilitado("cbxCFG_MESVLRDESFECHATOPARCIAL"), habil) << desconto << parcial;
    }
    // Both service-charge products are captioned as such.
    for (const char *controle : {"cedCFG_MESPROCODTXSERVICO", "cedCFG_CARPROCODTXSERVICO"})
        EXPECT_EQ(cg::campo(QString::fromLatin1(controle))->legenda, QStringLiteral("Tx. Serviço")) << controle;

    // Direct closing prints the check after the launch, and fixes it.
    def("CFG_DELMOMENTOIMPCNF", "E");
    // The choice goes from "E" to "L" as a side effect of the switch. Turning direct closing off
    // again only unlocks the field: the earlier "E" is not remembered, so "L" remains until
    // someone chooses otherwise.
    def("CFG_DELFECHDIRETO", "S");
    EXPECT_EQ(v("CFG_DELMOMENTOIMPCNF"), "L");
    EXPECT_FALSE(habilitado("cbxCFG_DELMOMENTOIMPCNF"));
    def("CFG_DELFECHDIRETO", "N");
    EXPECT_EQ(v("CFG_DELMOMENTOIMPCNF"), "L");
    EXPECT_TRUE(habilitado("cbxCFG_DELMOMENTOIMPCNF"));

    // The additional delivery fee is a percentage.
    for (const auto &[digitado, fica] : Chaves{{"150", "100"}, {"99.5", "100"}, {"-3", "0"}, {"99", "99"}}) {
        // Out-of-range numbers are brought to the nearest limit instead of being refused: 150
        // becomes 100 and -3 becomes 0. The value 99.5 ends as 100 while 99 stays as typed, so the
        // fraction is not kept.
        def("CFG_DELPERCTXADICIONAL", digitado);
        EXPECT_EQ(v("CFG_DELPERCTXADICIONAL"), QString::fromLatin1(fica)) << digitado;
    }

    // Table: the service-charge chain, and only the change of the value unchecks what it gates.
    def("CFG_TXSERV", "S");
    def("CFG_TXSERVPERG", "S");
    def("CFG_MESALTERARTXSERV", "S");
    def("CFG_MESAUTALTERARTXSERV", "S");
    def("CFG_MESALTERARTXSERVFECHATO", "S");
    EXPECT_TRUE(habilitado("ckbCFG_MESAUTALTERARTXSERV"));
    // Switching the whole service charge off disables the controls below it, including the one two
    // steps down the chain, but erases nothing. The old choices are there again when the charge is
    // switched back on.
    def("CFG_TXSERV", "N");
    EXPECT_FALSE(habilitado("ckbTXSERVPERG"));
    EXPECT_FALSE(habilitado("ckbCFG_MESAUTALTERARTXSERV"));
    EXPECT_EQ(v("CFG_TXSERVPERG"), "S"); // kept
    // The charge is switched on again so that the next change is the only one at work. Unchecking
    // CFG_MESALTERARTXSERV then clears both the authorisation and the change at closing, which
    // switching off the charge itself had not done.
    def("CFG_TXSERV", "S");
    def("CFG_MESALTERARTXSERV", "N");
    EXPECT_EQ(v("CFG_MESAUTALTERARTXSERV"), "N");
    EXPECT_EQ(v("CFG_MESALTERARTXSERVFECHATO"), "N");
    // The card page unchecks only the authorisation.
    def("CFG_CARTXSERV", "S");
    def("CFG_CARTXSERVPERG", "S");
    def("CFG_CARALTERARTXSERV", "S");
    def("CFG_CARAUTALTERARTXSERV", "S");
    def("CFG_CARALTERARTXSERVFECHATO", "S");
    // The same action on the card page as on the table page a few lines above, with a different
    // outcome: the change at closing is disabled but keeps its "S". The two pages must not be
    // merged into one rule.
    def("CFG_CARALTERARTXSERV", "N");
    EXPECT_EQ(v("CFG_CARAUTALTERARTXSERV"), "N");
    EXPECT_EQ(v("CFG_CARALTERARTXSERVFECHATO"), "S");
    EXPECT_FALSE(habilitado("ckbCFG_CARALTERARTXSERVFECHATO"));

    // Card: the consumption question needs a value; immediate closing rules out early opening.
    def("CFG_CARVLRCONSUMA", "0");
    // A consumption value of zero leaves nothing to ask the customer about, so the question is
    // disabled. One hundredth is enough to enable it.
    EXPECT_FALSE(habilitado("ckbCARCONSUMAPERG"));
    def("CFG_CARVLRCONSUMA", "0.01");
    EXPECT_TRUE(habilitado("ckbCARCONSUMAPERG"));
    def("CFG_CARABERANTECIPADA", "S");
    def("CFG_CARFECHIMEDIATO", "S");
    // Immediate closing overrides the early opening even though that key was set to "S" just
    // before. The customer list option that goes with early opening is locked along with it and
    // becomes available again once immediate closing is off.
    EXPECT_FALSE(habilitado("ckbCFG_CARABERANTECIPADA"));
    EXPECT_FALSE(habilitado("ckbCFG_CARCLIRELACANTECIPADA"));
    def("CFG_CARFECHIMEDIATO", "N");
    EXPECT_TRUE(habilitado("ckbCFG_CARCLIRELACANTECIPADA"));
    // Unchecking the numbering range empties it, and the save no longer checks it.
    def("CFG_CARVALNUMPORINTERVALO", "S");
    def("CFG_CARVALNUMPORINTINI", "9");
    def("CFG_CARVALNUMPORINTFIM", "1");
    // The bounds 9 and 1 are in the wrong order, which a save would refuse while the range is on.
    // Switching the range off empties both, so no reversed pair is left behind in the edit.
    def("CFG_CARVALNUMPORINTERVALO", "N");
    EXPECT_TRUE(v("CFG_CARVALNUMPORINTINI").isEmpty());
    EXPECT_TRUE(v("CFG_CARVALNUMPORINTFIM").isEmpty());

    // Waiter terminal: unchecking the deletion unchecks its authorisation.
    def("CFG_TLGPERMEXCITEMLANCADOANT", "S");
    def("CFG_TLGAUTGEREXCITEMLANCADOANT", "S");
    def("CFG_TLGPERMEXCITEMLANCADOANT", "N");
    EXPECT_EQ(v("CFG_TLGAUTGEREXCITEMLANCADOANT"), "N");

    // Typed texts as the pages keep them.
    def("CFG_MANSERIE", "a1-b");
    // The clean-up happens as the value is set, not at saving. The series loses its dash and is
    // put in capitals, so "a1-b" becomes "A1B"; the legend loses its accents; the idle time keeps
    // only its digits, "1a5" becoming "15"; and the background image keeps the file name without
    // its folder.
    EXPECT_EQ(v("CFG_MANSERIE"), "A1B");
    def("CFG_MESLEGTXSERVICO", "Serviço 10%");
    EXPECT_EQ(v("CFG_MESLEGTXSERVICO"), "Servico 10%");
    def("CFG_TEMPMESAOCIOMAPAMESA", "1a5");
    EXPECT_EQ(v("CFG_TEMPMESAOCIOMAPAMESA"), "15");
    def("CFG_AUTOATIMGFUNDO", "/tmp/outra/fundo.png");
    EXPECT_EQ(v("CFG_AUTOATIMGFUNDO"), "fundo.png");
}

// Each block saves and reloads first and only then asks the sale code, which takes its settings
// from the running program and not from an edit.
TEST_F(PaginasVendaTeste, ConfiguracaoSalvaValeNaVenda)
{
    // Counter: item deletion switched off on the page.
    gravarERecarregar({{"CFG_BALNAOPERMITIREXCITEM", "S"}});
    {
        // The object is created after the reload and again for the second setting, so neither
        // round can work with something picked up under the other configuration.
        ExclusaoItem exclusao(false);
        prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de item."));
        EXPECT_FALSE(exclusao.ExcluirTodos());
        prompter->verificarPendentes();
    }
    gravarERecarregar({{"CFG_BALNAOPERMITIREXCITEM", "N"}});
    {
        ExclusaoItem exclusao(false);
        // Both rounds end with ExcluirTodos returning false, so the return value does not tell
        // them apart. The difference is the box: a refusal notice while deletion is switched off,
        // and a confirmation question, answered with no, once it is allowed.
        prompter->responder(false, QStringLiteral("Confirma exclusão de todos itens?"));
        EXPECT_FALSE(exclusao.ExcluirTodos());
        prompter->verificarPendentes();
    }

    // Manual invoice: the series typed on the page is the one suggested.
    gravarERecarregar({{"CFG_MANSERIE", "d-2"}, {"CFG_MANSUBSERIE", "x"}});
    // The dash and the small letter were already removed when the page took the value, so the sale
    // suggests "D2" for a typed "d-2". The empty argument stands for no series being given by the
    // caller.
    EXPECT_EQ(NotaManual::SeriePadrao(QString()), QStringLiteral("D2"));
    EXPECT_EQ(NotaManual::SubseriePadrao(QString()), QStringLiteral("X"));

    // Table: the service-charge legend of the check, without accents.
    gravarERecarregar({{"CFG_MESLEGTXSERVICO", "Serviço do garçom"}});
    QStringList memo;
    Untfuncoes::DadosTXTConferenciaMesa conf;
    conf.Bruto = Currency(100);
    // The check is given a service charge of 10 on a gross of 100, so that there is a charge for
    // the configured legend to name. The search runs over the joined text, which keeps the test
    // independent of the line where the legend is printed.
    conf.Servico = Currency(10);
    Untfuncoes::TXTConferenciaMesa(memo, conf);
    EXPECT_TRUE(memo.join(QLatin1Char('\n')).contains(QStringLiteral("Servico do garcom"))) << memo.join(QLatin1Char('\n')).toStdString();
}

// Delivery II, Mesa II and Cartão II: the fee of each mode charged as a product follows its own
// page, and a mode's change leaves the other modes' fee as it was.
TEST_F(PaginasVendaTeste, TaxaComoProdutoDeCadaModoSegueSuaPagina)
{
    // The lowest product code of the store is used instead of a fixed one, because the save
    // refuses a fee product that is not registered. With no products the query yields no usable
    // code, and the assertion stops the test before it saves anything.
    const int produto = ler(QStringLiteral("SELECT MIN(PRO_CODIGO) FROM CADPRODUTO WHERE LOJ_CODIGO = 1")).asInteger();
    ASSERT_GT(produto, 0);
    struct Modo
    {
        // The number by which ModoVendaTaxa::DoTipo finds the mode: 2 goes with the delivery keys,
        // 3 with the table keys and 4 with the card keys.
        int tipoVenda;
        const char *tipo, *produto;
    };
    const std::vector<Modo> modos = {{2, "CFG_DELTIPOTXENTREGA", "CFG_DELPROCODTXENTREGA"},
                                     {3, "CFG_MESTIPOTXSERVICO", "CFG_MESPROCODTXSERVICO"},
                                     {4, "CFG_CARTIPOTXSERVICO", "CFG_CARPROCODTXSERVICO"}};
    // The list of changes holds bare character pointers and copies no text. This byte array owns
    // the digits that constData points to, so it has to outlive every list built in the loop and
    // cannot be replaced by a temporary inside push_back.
    const QByteArray codigo = QByteArray::number(produto);
    for (const Modo &escolhido : modos) {
        SCOPED_TRACE(escolhido.tipo);
        Chaves chaves;
        for (const Modo &m : modos)
            chaves.push_back({m.tipo, m.tipoVenda == escolhido.tipoVenda ? "P" : "A"});
        // The product code goes in after the kinds, which set "P" for the chosen mode and "A" for
        // the other two. Over the three rounds each mode is charged as a product once and as an
        // addition twice.
        chaves.push_back({escolhido.produto, codigo.constData()});
        gravarERecarregar(chaves);
        for (const Modo &m : modos) {
            // The fee is fetched again after every reload, since an object obtained in an earlier
            // round could still reflect that round's settings.
            const std::optional<ModoVendaTaxa> taxa = ModoVendaTaxa::DoTipo(m.tipoVenda);
            ASSERT_TRUE(taxa.has_value());
            EXPECT_EQ(taxa->TaxaComoProduto(), m.tipoVenda == escolhido.tipoVenda) << m.tipo;
            if (m.tipoVenda == escolhido.tipoVenda) {
                EXPECT_EQ(taxa->ProdutoTaxa(), produto);
            }
        }
    }
}

// Delivery I: the customer's data leave the receipt's message when the page sends them to a
// management report instead.
TEST_F(PaginasVendaTeste, DadosDoClienteNoCupomDoDeliverySeguemAPagina)
{
    // The delivery is a shared object that lives from criar until liberar, so it is filled once
    // and then used under both settings. The test body uses only non-fatal expectations after this
    // point, which ensures that liberar is reached and the customer's data does not pass on to
    // another test.
    TmdDelivery &d = TmdDelivery::criar();
    d.Cliente.CLI_FONE = QStringLiteral("11 5555-1234");
    d.Cliente.CLI_NOME = QStringLiteral("MARIA SILVA");
    d.Cliente.CLI_ENDERECO = QStringLiteral("RUA DAS FLORES, 10");
    d.Cliente.CLI_BAIRRO = QStringLiteral("CENTRO");
    for (const bool noRelatorio : {true, false}) {
        SCOPED_TRACE(noRelatorio ? "management report" : "receipt");
        gravarERecarregar({{"CFG_DELDADOSCLIRELGERENCIAL", noRelatorio ? "S" : "N"}});
        const QStringList linhas = d.MensagemCupom();
        // With the report chosen, the message must have no lines at all, not merely lack the
        // customer's name. The receipt round comes second on the same delivery, which shows that
        // the data was left out by the setting and not lost.
        EXPECT_EQ(linhas.isEmpty(), noRelatorio) << linhas.join(QLatin1Char('|')).toStdString();
        if (!noRelatorio) {
            EXPECT_TRUE(linhas.contains(QStringLiteral("Fone: 11 5555-1234")));
            EXPECT_TRUE(linhas.contains(QStringLiteral("MARIA SILVA")));
        }
    }
    TmdDelivery::liberar();
}

// Mesa II: the table map lists free tables and tells idle ones apart as the page says.
TEST_F(PaginasVendaTeste, MapaDeMesasSegueAPagina)
{
    // Each row gives the two page settings, free tables and idle tables, followed by the two flags
    // the map must read. Switching on one at a time would expose the two keys being swapped.
    const std::vector<std::tuple<const char *, const char *, bool, bool>> casos = {
        {"S", "N", true, false},
        {"N", "S", false, true},
        {"N", "N", false, false},
    };
    for (const auto &[disponivel, ociosa, exibDisponivel, exibOciosa] : casos) {
        SCOPED_TRACE(std::string(disponivel) + ociosa);
        // The idle time is saved in every round because a save with the idle display on and a time
        // of "0" is refused. A valid 15 keeps the round about the display switches alone.
        gravarERecarregar({{"CFG_EXIBMESADISPMAPAMESA", disponivel}, {"CFG_EXIBMESAOCIOMAPAMESA", ociosa}, {"CFG_TEMPMESAOCIOMAPAMESA", "15"}});
        const MapaMesa::Config c = MapaMesa::Config::ler();
        EXPECT_EQ(c.exibDisponivel, exibDisponivel);
        EXPECT_EQ(c.exibOciosa, exibOciosa);
    }
}

// Cartão II: a card number outside the interval set on the page is refused, and accepted once the
// interval is switched off.
TEST_F(PaginasVendaTeste, IntervaloDeNumeracaoDoCartaoValeNaEntrada)
{
    // The card sale is shared in the same way as the delivery: criar makes it, InicializarVenda
    // prepares it, and liberar at the end removes it. All rounds use this one sale, so a changed
    // answer comes from the reloaded settings.
    TmdCartao &cartao = TmdCartao::criar();
    cartao.InicializarVenda(QStringLiteral("D"));
    const QString restricao = QStringLiteral("Cartão inválido, não atende as restrições configuradas. ");
    // The interval saved below runs from 100 to 199. The number 150 lies inside it, 99 is one
    // below the start and 200 is one above the end. The last row repeats 99 with the interval off,
    // so the same number passes from refused to accepted.
    const std::vector<std::tuple<const char *, const char *, bool, QString>> casos = {
        {"S", "150", true, QString()},
        {"S", "99", false, restricao},
        {"S", "200", false, restricao},
        {"N", "99", true, QString()},
    };
    for (const auto &[intervalo, numero, aceito, mensagem] : casos) {
        SCOPED_TRACE(std::string(intervalo) + " " + numero);
        // The check digit is switched off so that the interval is the only reason left for a
        // refusal. The interval switch comes before its bounds because turning it to "N" empties
        // them; they are then filled in again, and 99 is accepted because of the switch and not
        // because the bounds are missing.
        gravarERecarregar({{"CFG_CARDIGITOVERIFICADOR", "N"},
                           {"CFG_CARVALNUMPORINTERVALO", intervalo},
                           {"CFG_CARVALNUMPORINTINI", "100"},
                           {"CFG_CARVALNUMPORINTFIM", "199"}});
        NumeroCartao n;
        n.Digitar(QString::fromLatin1(numero));
        const NumeroCartao::Resultado r = n.Validar(cartao, false);
        EXPECT_EQ(r.aceito, aceito);
        EXPECT_EQ(r.mensagem, mensagem);
    }
    TmdCartao::liberar();
}

// Cartão I: the check digit switched on the page is asked of the next card typed, and no longer
// once switched off.
TEST_F(PaginasVendaTeste, DigitoVerificadorDoCartaoValeNaEntrada)
{
    TmdCartao &cartao = TmdCartao::criar();
    cartao.InicializarVenda(QStringLiteral("D"));
    // The right digit for 123 is calculated, and the next one is appended in its place, with 9
    // wrapping round to 0. The number is therefore wrong whatever the calculation gives, and the
    // test needs no fixed result.
    const int digito = Untfuncoes::DigitoVerificadorMod11(qint64(123));
    const QString errado = QStringLiteral("123") + QString::number((digito + 1) % 10);
    for (const bool comDigito : {true, false}) {
        SCOPED_TRACE(comDigito ? "check digit on" : "check digit off");
        gravarERecarregar({{"CFG_CARDIGITOVERIFICADOR", comDigito ? "S" : "N"}});
        NumeroCartao n;
        n.Digitar(errado);
        const NumeroCartao::Resultado r = n.Validar(cartao, false);
        // The very same wrong number is refused with the check on and accepted with it off. An
        // accepted number comes with an empty message, which the next line checks as well.
        EXPECT_EQ(r.aceito, !comDigito);
        EXPECT_EQ(r.mensagem, comDigito ? QStringLiteral("Cartão inválido, pois não confere o dígito verificador.") : QString());
    }
    TmdCartao::liberar();
}

TEST_F(PaginasVendaTeste, ListaDeRegrasDeCombinacao)
{
    EXPECT_EQ(cg::linhasRegras({}).size(), 1u);
    // An empty list still yields one line, so the list box has something to show. That line is a
    // notice and not a rule, which code working by line position has to allow for.
    EXPECT_EQ(cg::linhasRegras({}).front().texto, QStringLiteral("Não há nenhuma regra..."));

    // Every combination, then combinations of 2 and 3, each group after an empty line.
    const std::vector<cg::RegraCombinacao> regras = {
        [] { auto r = regra("N", 3, 2, "1", "6", "Café expresso"); r.codigo = 3; return r; }(),
        [] { auto r = regra("S", 0, 1, "0.5", "10", "Refri   ", "GRANDE"); r.codigo = 1; return r; }(),
        [] { auto r = regra("N", 2, 1, "2", "5.5", "Pão de queijo"); r.codigo = 2; return r; }(),
    };
    // The rules are handed over out of order, with sizes 3, every and 2, so the grouping has to
    // come from linhasRegras. Their numbers are set by hand because they have not gone through an
    // edit.
    const auto linhas = cg::linhasRegras(regras);
    // Eight lines are three headers, three rules and two empty lines, the latter standing before
    // the second and the third group. The first group has none above it.
    ASSERT_EQ(linhas.size(), 8u);
    EXPECT_EQ(linhas[0].texto, QStringLiteral("Para toda combinação, lançar o(s) seguinte(s) produto(s):"));
    // A rule's line carries the number of its rule, which is how a selected row is later traced
    // back to it. The text beside it is for reading only: the trailing blanks of "Refri   " are
    // cut before "/GRANDE" is joined, and 0,5 x 10,00 gives the total of 5,00.
    EXPECT_EQ(linhas[1].codigo, 1);
    // Quantity, price and total right-aligned in six.
    EXPECT_EQ(linhas[1].texto, QStringLiteral("        1 ") + QStringLiteral("Refri/GRANDE").leftJustified(40) + QStringLiteral(" UN  ")
                                   + QStringLiteral("   0,5 x  10,00 =   5,00"));
    EXPECT_TRUE(linhas[2].texto.isEmpty());
    EXPECT_EQ(linhas[3].texto, QStringLiteral("Para combinação de 2 produtos, lançar o(s) seguinte(s) produto(s):"));
    EXPECT_EQ(linhas[4].codigo, 2);
    EXPECT_TRUE(linhas[5].texto.isEmpty());
    EXPECT_EQ(linhas[6].texto, QStringLiteral("Para combinação de 3 produtos, lançar o(s) seguinte(s) produto(s):"));
    EXPECT_EQ(linhas[7].codigo, 3);

    // Only combinations of 2: the header comes first, with no empty line before it.
    const auto so2 = cg::linhasRegras({regras[2]});
    // Just the header and its rule. The empty line separates one group from the one before, so it
    // depends on what was already listed and not on the kind of group.
    ASSERT_EQ(so2.size(), 2u);
    EXPECT_EQ(so2[0].texto, QStringLiteral("Para combinação de 2 produtos, lançar o(s) seguinte(s) produto(s):"));
}

TEST_F(PaginasVendaTeste, RegrasDeCombinacaoGravadasComAConfiguracao)
{
    cg::Edicao e = carregada();
    ASSERT_TRUE(e.regras().empty());
    // Numbering starts at 1 in an empty list. The rule is given a size of 5 although it applies to
    // every combination, and incluirRegra sets that size to 0 so that no meaningless number is
    // stored.
    EXPECT_EQ(e.incluirRegra(regra("S", 5, 1, "1", "5.5", "Pão de queijo")), 1);
    EXPECT_EQ(e.regras().back().numCombinacao, 0); // every combination
    EXPECT_EQ(e.incluirRegra(regra("N", 2, 2, "0.5", "6", "Café expresso")), 2);
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGREGRACOMB WHERE LOJ_CODIGO = 1")).asInteger(), 2);

    cg::Edicao relida = carregada();
    // The rules are read back through a new edit, so quantity, price and description are those of
    // the database and not those the test passed in.
    ASSERT_EQ(relida.regras().size(), 2u);
    EXPECT_EQ(relida.regras()[1].qtde, Currency::fromString(QStringLiteral("0.5")));
    EXPECT_EQ(relida.regras()[1].preco, Currency(6)); // the level's price
    EXPECT_EQ(relida.regras()[1].descricao.trimmed(), QStringLiteral("Café expresso"));

    // Numbers go on from the highest: after 1, 2 and 5 comes 6.
    cg::RegraCombinacao cinco = regra("N", 3, 1, "1", "5.5", "Pão de queijo");
    // Written straight into the table to leave a gap after rule 2. Numbers 3 and 4 stay unused
    // afterwards, because filling gaps would give a new rule a number lower than an existing one.
    executar(QStringLiteral("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
                            "VALUES (1, 5, 'N', 3, 1, 1, 1)"));
    // The edit has to be loaded again to learn of rule 5, which was inserted behind its back.
    // Working from the earlier rules 1 and 2, it would have no way to arrive at 6.
    relida = carregada();
    EXPECT_EQ(relida.incluirRegra(cinco), 6);

    // A settings key that cannot be written takes the rules' change back with it.
    relida.excluirRegra(2);
    relida.definir(QStringLiteral("CFG_MSGSEMINFOCPFDOCFISCAL"), QString(1200, QLatin1Char('x')));
    // Three boxes open during this save, in this order: the confirmation, the database's complaint
    // about the 1200-character value, and the program's own notice that the save failed.
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    prompter->esperarMensagemContendo(QStringLiteral("string right truncation"));
    prompter->esperarMensagem(QStringLiteral("Ocorreu um erro ao gravar, verifique suas configurações"));
    EXPECT_EQ(cg::Gravar(relida, gerente()).estado, cg::ResultadoGravacao::Estado::Falhou);
    // Rules 1, 2 and 5 are still there. The count alone would not prove it, because deleting rule
    // 2 and adding rule 6 would also leave three rows; the next query closes that gap by showing
    // that rule 6 does not exist.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGREGRACOMB WHERE LOJ_CODIGO = 1")).asInteger(), 3);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGREGRACOMB WHERE LOJ_CODIGO = 1 AND RGC_CODIGO = 6")).asInteger(), 0);

    // A rule that cannot be written takes the settings' change back with it.
    executar(QStringLiteral("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
                            "VALUES (1, 32767, 'S', 0, 1, 1, 1)"));
    cg::Edicao cheia = carregada();
    // The edit hands out the number without checking it against the column, so the problem appears
    // only when the rule is written. This gives the test a rule that passes the checks and fails
    // in the database.
    EXPECT_EQ(cheia.incluirRegra(cinco), 32768); // past what the rule number holds
    cheia.definir(QStringLiteral("CFG_BALGORJETA"), QStringLiteral("S"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    prompter->esperarMensagemContendo(QString()); // the database layer's own box
    prompter->esperarMensagem(QStringLiteral("Ocorreu um erro ao gravar, verifique suas configurações"));
    // Falhou differs from Recusado: a refusal happens before anything is written, while a failure
    // means that writing had begun and had to be undone.
    EXPECT_EQ(cg::Gravar(cheia, gerente()).estado, cg::ResultadoGravacao::Estado::Falhou);
    EXPECT_NE(armazenado(QStringLiteral("CFG_BALGORJETA")), QStringLiteral("S"));
    // Rules 1, 2, 5 and 32767 remain, the last one having been inserted by the test itself.
    // Together with the setting that was not stored, this shows that rules and settings are kept
    // or undone as one.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGREGRACOMB WHERE LOJ_CODIGO = 1")).asInteger(), 4);
}

TEST_F(PaginasVendaTeste, ExcluirRegraPelaLinha)
{
    cg::Edicao e = carregada();
    (void)e.incluirRegra(regra("S", 0, 1, "1", "5.5", "Pão de queijo"));
    // The lines are taken once, while the list has a header at position 0 and the rule at position
    // 1. ExcluirRegra receives a position in these lines, so lines and rules must come from the
    // same state of the edit.
    const auto linhas = cg::linhasRegras(e.regras());
    prompter->esperarMensagem(QStringLiteral("Selecione uma regra de combinação."));
    // No selection is passed as an empty optional, not as position 0, because 0 is a real line.
    // The two situations also have different messages.
    EXPECT_FALSE(cg::ExcluirRegra(e, linhas, std::nullopt));
    prompter->esperarMensagem(QStringLiteral("Regra não encontrada."));
    EXPECT_FALSE(cg::ExcluirRegra(e, linhas, 0)); // the header
    prompter->responder(false, QStringLiteral("Confirma exclusão da regra selecionada?"));
    EXPECT_FALSE(cg::ExcluirRegra(e, linhas, 1));
    // Answering no leaves the rule in the edit, so the same line can be used again for the
    // confirmed deletion. Both steps work on the edit alone, and nothing is saved here.
    EXPECT_EQ(e.regras().size(), 1u);
    prompter->responder(true, QStringLiteral("Confirma exclusão da regra selecionada?"));
    EXPECT_TRUE(cg::ExcluirRegra(e, linhas, 1));
    EXPECT_TRUE(e.regras().empty());
    // The empty list's only line is no rule either.
    prompter->esperarMensagem(QStringLiteral("Regra não encontrada."));
    EXPECT_FALSE(cg::ExcluirRegra(e, cg::linhasRegras(e.regras()), 0));
    prompter->verificarPendentes();
}

TEST_F(PaginasVendaTeste, DialogoDaRegraDeCombinacao)
{
    struct Caso
    {
        int tipo, quantidade, produto;
        const char *qtde;
        const char *mensagem;
        const char *controle;
    };
    // The cases follow the order of the fields, each leaving those before it valid. Type -1 is no
    // choice, 0 is every combination and 1 is a given size. The third and fourth cases have size 0
    // and are still not refused for it, since the size counts only for type 1.
    const std::vector<Caso> casos = {
        {-1, 0, 1, "1", "Selecione o tipo de regra de combinação.", "cbxTipoRegra"},
        {1, 1, 1, "1", "Quantidade de combinação inválida.", "speQtdeEspec"},
        {0, 0, 0, "1", "Preencha o campo PRODUTO.", "edtProduto"},
        {0, 0, 1, "0", "Preencha o campo QUANTIDADE.", "ccyQtde"},
    };
    for (const Caso &c : casos) {
        const auto r = cg::verificarRegra({c.tipo, c.quantidade, c.produto, Currency::fromString(QString::fromLatin1(c.qtde))});
        ASSERT_TRUE(r.has_value()) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->controle, QString::fromLatin1(c.controle));
    }
    // The smallest rule that passes for a given size: 2 products combined, a product chosen and a
    // quantity above zero.
    EXPECT_FALSE(cg::verificarRegra({1, 2, 1, Currency(1)}).has_value());
    // Only a change of the size warns of one below 2; choosing the type shows the size's text from 1.
    struct Ajuda
    {
        int tipo;
        const char *quantidade;
        // Tells who asks for the help text: true when the size itself was changed, false when the
        // type was chosen.
        bool daQuantidade;
        const char *texto;
    };
    // The size is passed as text so that a blank box can be told from a zero. The first and sixth
    // rows show the effect of the flag: "0" gives no text when the type was chosen and the warning
    // when the size was changed.
    const Ajuda ajudas[] = {
        {1, "0", false, ""},
        {1, "1", false, "Para combinação de 1 produtos, lançar o seguinte produto:"},
        {1, "3", false, "Para combinação de 3 produtos, lançar o seguinte produto:"},
        {0, "3", false, "Para toda combinação, lançar o seguinte produto: "},
        {-1, "3", false, ""},
        {1, "0", true, "A quantidade de combinação deve ser 2 ou mais produtos"},
        {1, "1", true, "A quantidade de combinação deve ser 2 ou mais produtos"},
        {1, "3", true, "Para combinação de 3 produtos, lançar o seguinte produto:"},
        {1, "", true, ""},
    };
    for (const Ajuda &a : ajudas)
        EXPECT_EQ(cg::textoAjudaRegra(a.tipo, QString::fromLatin1(a.quantidade), a.daQuantidade), QString::fromUtf8(a.texto))
            << a.tipo << a.quantidade << a.daQuantidade;

    // The dialog: an unknown product is refused; a known one takes its only level and price.
    TfrmConfigRegraComb dlg(1);
    auto *tipo = dlg.findChild<QComboBox *>(QStringLiteral("cbxTipoRegra"));
    auto *produto = dlg.findChild<QLineEdit *>(QStringLiteral("edtProduto"));
    auto *qtde = dlg.findChild<QLineEdit *>(QStringLiteral("ccyQtde"));
    auto *subtotal = dlg.findChild<QLineEdit *>(QStringLiteral("ccySubtotal"));
    ASSERT_TRUE(tipo && produto && qtde && subtotal);
    // The help follows the size as typed: blanked, it shows nothing; below 2, the warning.
    auto *tamanho = dlg.findChild<QSpinBox *>(QStringLiteral("speQtdeEspec"));
    auto *ajuda = dlg.findChild<QLabel *>(QStringLiteral("pnlHelp"));
    ASSERT_TRUE(tamanho && ajuda);
    tipo->setCurrentIndex(1);
    tamanho->setValue(3);
    EXPECT_EQ(ajuda->text(), QStringLiteral("Para combinação de 3 produtos, lançar o seguinte produto:"));
    // Selecting everything and pressing Backspace empties the box as a user would, which setValue
    // cannot do, since a spin box always has a number. The help has to follow the visible text
    // here and not the last value, 3.
    tamanho->selectAll();
    tecla(tamanho, Qt::Key_Backspace);
    EXPECT_TRUE(ajuda->text().isEmpty()) << ajuda->text().toStdString();
    digitar(tamanho, QStringLiteral("1"));
    EXPECT_EQ(ajuda->text(), QStringLiteral("A quantidade de combinação deve ser 2 ou mais produtos"));
    // The dialog goes back to "every combination" with 4 left in the size box. The rule read at
    // the end must still have size 0, so this leftover is what makes that check meaningful.
    tipo->setCurrentIndex(0);
    tamanho->setValue(4);
    produto->setText(QStringLiteral("999"));
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
    // Setting the text from code moves no focus and finishes no editing, so the exit from the
    // product field is triggered by calling the dialog's own handler.
    dlg.sairDoProduto();
    produto->setText(QStringLiteral("2"));
    dlg.sairDoProduto();
    // Entering the product again forgets it; leaving it, even unchanged, takes it (and its level) again.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason), sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(produto, &entra);
    // Only the rule forgets the product on entry, not the text box. Anything reading the rule
    // while the cursor is in the field sees product and level 0 until the exit looks the product
    // up again.
    EXPECT_EQ(dlg.regra().produto, 0);
    EXPECT_EQ(dlg.regra().nivel, 0);
    QApplication::sendEvent(produto, &sai);
    EXPECT_EQ(dlg.regra().produto, 2);
    EXPECT_EQ(dlg.regra().nivel, 1);
    // An unknown code typed and left with Tab: the edit tells that exit too, and the warning shows
    // once for it; the next exit warns again.
    prompter->permitirMensagem(QStringLiteral("Produto não cadastrado."));
    // The same text was already shown earlier in this test, so the warnings are counted and
    // compared with the count before the step. Permitting the message instead of expecting it once
    // lets the test see a surplus warning as a wrong count.
    const auto avisos = [this] { return prompter->textos().count(QStringLiteral("Produto não cadastrado.")); };
    const auto antes = avisos();
    QApplication::sendEvent(produto, &entra);
    produto->clear();
    digitar(produto, QStringLiteral("999"));
    QFocusEvent sai2(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(produto, &sai2);
    // Lets any reaction that was queued by the exit run before counting. Without it, a second
    // warning still waiting in the event queue would go unnoticed, or be counted in the next step.
    QCoreApplication::processEvents();
    EXPECT_EQ(avisos(), antes + 1);
    QFocusEvent sai3(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(produto, &sai3);
    QCoreApplication::processEvents();
    EXPECT_EQ(avisos(), antes + 2);
    // Puts a registered product back, since the last two exits ended with an unknown one and the
    // rule could not be saved like that.
    produto->setText(QStringLiteral("2"));
    dlg.sairDoProduto();
    qtde->setText(QStringLiteral("1,5"));
    // The subtotal follows the quantity as it changes: 1,5 times the price 6 of product 2 gives
    // 9,00. The box takes a decimal comma, while the rule is compared further down with a Currency
    // made from "1.5".
    EXPECT_EQ(subtotal->text(), QStringLiteral("9,00"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?."));
    ASSERT_TRUE(dlg.Salvar());
    const cg::RegraCombinacao r = dlg.regra();
    EXPECT_EQ(r.todas, QStringLiteral("S"));
    EXPECT_EQ(r.numCombinacao, 0); // whatever the spin shows
    EXPECT_EQ(r.produto, 2);
    EXPECT_EQ(r.nivel, 1);
    EXPECT_EQ(r.qtde, Currency::fromString(QStringLiteral("1.5")));
    prompter->verificarPendentes();
}

TEST_F(PaginasVendaTeste, OperacaoDeComposicao)
{
    operacoes();
    // An addition stored as "D" offers no such item: none is chosen, and the save asks for one.
    auto op = cg::lerOperacao(1, 1);
    ASSERT_TRUE(op.has_value());
    QStringList itens, codigos;
    // Fills two lists in parallel, the captions to show and the codes to store. An addition gets
    // "S" and "N", and a removal has a third choice, so a stored code can be valid for one kind
    // and absent from the other.
    cg::itensConsiderarValor(op->tipo, itens, codigos);
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("S"), QStringLiteral("N")}));
    cg::itensConsiderarValor(QStringLiteral("R"), itens, codigos);
    EXPECT_EQ(codigos.size(), 3);

    struct Caso
    {
        // All entries are texts, numbers included, because a field left blank must be told from
        // one holding 0: a blank maximum is refused, while a minimum of 0 is fine.
        const char *tela, *cupom, *prior, *min, *max, *considerar;
        const char *mensagem;
        const char *controle;
    };
    const std::vector<Caso> casos = {
        {" ", "COM", "1", "0", "3", "S", "Preencha o campo Descrição.", "edtDescr"},
        {"Adic", "", "1", "0", "3", "S", "Preencha o campo Descrição Cupom Produção.", "edtDescrCupom"},
        {"Adic", "COM", "", "0", "3", "S", "Preencha o campo Prioridade.", "edtPrioridade"},
        {"Adic", "COM", "1", "-1", "3", "S", "Informe um valor maior ou igual a zero no campo Qtde Min. Produtos.", "edtQdteMin"},
        {"Adic", "COM", "1", "0", "", "S", "Preencha o campo Qtde Max. Produtos.", "edtQtdeMax"},
        {"Adic", "COM", "1", "3", "2", "S", "A Qtde Max. Produtos não pode ser inferior a Qdte Min. Produtos.", "edtQtdeMax"},
        {"Adic", "COM", "1", "0", "3", "D", "Selecione uma opção para Considerar Valor.", "cbConsiderarValor"},
    };
    for (const Caso &c : casos) {
        // Each case starts from a copy of the stored operation and replaces only the fields the
        // dialog lets one type or choose. The kind stays 'A', which is why "D" in the last case
        // counts as no choice at all.
        cg::OperacaoComposicao o = *op;
        o.descricaoTela = QString::fromUtf8(c.tela);
        o.descricaoCupom = QString::fromUtf8(c.cupom);
        o.prioridade = QString::fromLatin1(c.prior);
        o.minimo = QString::fromLatin1(c.min);
        o.maximo = QString::fromLatin1(c.max);
        o.considerarValor = QString::fromLatin1(c.considerar);
        const auto r = cg::verificarOperacao(o);
        ASSERT_TRUE(r.has_value()) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->controle, QString::fromLatin1(c.controle));
    }

    // The dialog: its status line opens the fiscal menu.
    {
        int menus = 0;
        // Registers a counter in place of the real fiscal menu, so that opening it can be observed
        // without any window.
        Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
        TfrmConfigCompOperacoes comMenu(1, *op);
        auto *status = comMenu.findChild<QLabel *>(QStringLiteral("sbStatus"));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text(), QStringLiteral("F12 - Menu Fiscal"));
        // The release is sent straight to the label, at a point given both in its own and in
        // screen coordinates. No window has to be shown and no real pointer is moved.
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), status->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(status, &solta);
        EXPECT_EQ(menus, 1);
        // The registered callback holds a reference to the local counter, so it must be removed
        // before this block ends. Left in place, a later opening of the menu would write to a
        // variable that no longer exists.
        Untfuncoes::RegistrarMenuFiscal({});
    }
    // Chosen "Nunca", minimum and maximum 0 accepted, written at once.
    TfrmConfigCompOperacoes dlg(1, *op);
    auto *considerar = dlg.findChild<QComboBox *>(QStringLiteral("cbConsiderarValor"));
    ASSERT_TRUE(considerar);
    // The stored "D" matches none of the choices for an addition, so the box opens with nothing
    // selected instead of falling back to the first one. This leads to the refusal on the first
    // attempt to save.
    EXPECT_EQ(considerar->currentIndex(), -1);
    prompter->esperarMensagem(QStringLiteral("Selecione uma opção para Considerar Valor."));
    EXPECT_FALSE(dlg.Salvar());
    // Position 1 is "N", the second of the two codes offered for an addition.
    considerar->setCurrentIndex(1);
    // A maximum of 0 equals the minimum of 0, and the rule only refuses a maximum below the
    // minimum.
    dlg.findChild<QLineEdit *>(QStringLiteral("edtQtdeMax"))->setText(QStringLiteral("0"));
    dlg.findChild<QLineEdit *>(QStringLiteral("edtDescr"))->setText(QStringLiteral("Extra"));
    ASSERT_TRUE(dlg.Salvar());
    // The operation is read again from the database right after Salvar. It does not wait for the
    // general settings to be saved, unlike the combination rules, which stay in the edit until
    // then.
    const auto gravada = cg::lerOperacao(1, 1);
    ASSERT_TRUE(gravada.has_value());
    EXPECT_EQ(gravada->considerarValor, QStringLiteral("N"));
    EXPECT_EQ(gravada->maximo, QStringLiteral("0"));
    EXPECT_EQ(gravada->descricaoTela, QStringLiteral("Extra"));
    EXPECT_EQ(gravada->tipo, QStringLiteral("A")); // never changed here
    // The grid shows words where the table has codes, so the columns are addressed by position: 3
    // is the kind of operation and 8 explains how the value is considered. Moving a column means
    // adjusting these positions.
    EXPECT_EQ(cg::colunasOperacao(*gravada).at(3), QStringLiteral("ADICIONAL"));
    EXPECT_EQ(cg::colunasOperacao(*cg::lerOperacao(1, 2)).at(8),
              QStringLiteral("Desde que o valor do adicional seja maior que o valor da retirada"));
    prompter->verificarPendentes();
}

TEST_F(PaginasVendaTeste, TelaMostraPaginasDeVendaRegrasEOperacoes)
{
    // Operations, store, user, permission and settings are all written before the form is created,
    // because the form loads them while it is being prepared.
    operacoes();
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmConfigGeral', '2')"));
    definirConfig(QStringLiteral("CFG_COMBPRODQTDMAX"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("S"));
    // The name must match the one in the user and permission rows above, since it tells the form
    // who is logged on.
    md->sUSU_NOME = QStringLiteral("GERENTE");
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());

    // A maximum of 1 leaves the rules list and its buttons off.
    auto *incluir = frm.findChild<QPushButton *>(QStringLiteral("btIncluirComb"));
    auto *lista = frm.findChild<QListWidget *>(QStringLiteral("lbxRegras"));
    ASSERT_TRUE(incluir && lista);
    EXPECT_FALSE(incluir->isEnabled());
    // One line although there are no rules: it is the notice shown for an empty list.
    EXPECT_EQ(lista->count(), 1);
    auto *max = frm.findChild<QLineEdit *>(QStringLiteral("speCOMBPRODQTDMAX"));
    ASSERT_TRUE(max);
    max->setText(QStringLiteral("3"));
    // The button reacts as soon as the maximum is changed, with no save in between. A maximum of 3
    // allows combinations, whereas the stored 1 did not.
    EXPECT_TRUE(incluir->isEnabled());
    max->setText(QStringLiteral("0"));

    // The operations grid of the store.
    frm.ExibirPagina(QStringLiteral("pgComposicao"));
    auto *grade = frm.findChild<QTableWidget *>(QStringLiteral("dbcgCompOperacao"));
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->rowCount(), 2);
    // The removal is the second operation seeded, and column 3 is the kind, in the same position
    // as in colunasOperacao.
    EXPECT_EQ(grade->item(1, 3)->text(), QStringLiteral("RETIRADA"));
    EXPECT_TRUE(frm.findChild<QPushButton *>(QStringLiteral("btnModificarComp"))->isEnabled());

    // A sale-mode page refuses with its field shown.
    auto *legenda = frm.findChild<QLineEdit *>(QStringLiteral("edtCFG_MESLEGTXSERVICO"));
    ASSERT_TRUE(legenda);
    legenda->clear();
    prompter->esperarMensagem(QStringLiteral("Descrição da TAXA DE SERVIÇO NA CONFERÊNCIA DE MESA deve ser preenchida. "));
    EXPECT_FALSE(frm.Salvar());
    // The form was showing the composition page when Salvar was called. Ending on the table page
    // proves that the refusal's page name was followed.
    EXPECT_EQ(frm.paginaAtual(), QStringLiteral("pgVdMesa1"));
}

// The loading locks: the configuration synchronised from the head office (its own enciphered
// flag, whatever the program's synchronism switch says), the mobile NFC-e finishing on a terminal
// without NFC-e, the touch orderings of the head office's guided sale, and the shown-only data of
// the head-office site.
TEST_F(PaginasVendaTeste, CarregarAplicaAsTravasDaConfiguracaoEDoTerminal)
{
    // Writes the row directly, replacing it if the store already has one for the key. The rules of
    // the edit are bypassed on purpose, so that the form can be loaded with combinations that a
    // save might have changed.
    const auto guardar = [&](const char *chave, const QString &valor) {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"K", QString::fromLatin1(chave)}, {"V", valor}});
    };
    // These controls are expected to be locked or free together, all by the enciphered
    // configuration flag. They come from several pages, which is why they are looked up by name.
    const QStringList travados{"ckbCFG_BALNAOPERMITIREXCITEM", "ckbCFG_DELNAOPERMITIREXCITEM", "ckbCFG_MESNAOPERMITIREXCITEM",
                               "ckbCFG_CARNAOPERMITIREXCITEM", "cbxCFG_FINORDEM", "chkCFG_DELCANCPOSVENDA", "ckbCFG_DELTRABAREAATUACAO"};
    // The first five members are the situation, and the last two are what the form must show:
    // travado for the controls listed above, ordemLivre for the two touch orderings.
    struct Caso { const char *nome; const char *sinc; bool sincronismo; bool nfce; const char *sincVo; bool travado; bool ordemLivre; };
    // The flag and the program's switch are crossed in the first two rows: flag "S" with the
    // switch off locks, and flag "N" with the switch on does not. The lower-case "s" of CFG_SINCVO
    // leaves the orderings free, so only the capital letter is taken as yes there.
    const Caso casos[] = {
        {"configuration from the head office", "S", false, false, "S", true, false},
        {"synchronism on, configuration local", "N", true, true, "s", false, true},
        {"nothing synchronised", "", false, true, "N", false, true},
    };
    gerenteNaTela();
    executar(QStringLiteral("UPDATE CADLOJA SET LOJ_CODFRSITE = '000000042', LOJ_CODLJSITE = '000000007' WHERE LOJ_CODIGO = 1"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The flag is enciphered as the program keeps it, except in the last case, which stores an
        // empty value as it is to represent a store that never set it.
        guardar("CFG_SINCCONFIGURACAO", *c.sinc ? Untfuncoes::Criptografar(QString::fromLatin1(c.sinc), U_cipher::chaveBasica()) : QString());
        guardar("CFG_SINCVO", QString::fromLatin1(c.sincVo));
        guardar("CFG_MOBITRABFINAPAPAFILA", QStringLiteral("S"));
        guardar("CFG_MOBITRABFINAVENDMESA", QStringLiteral("S"));
        guardar("CFG_SINCALIQUOTA", QString::fromLatin1(c.travado ? "s" : "N"));
        // The globals are set before the form is created, because the locks are applied as the
        // settings load. This is also why every case builds a new form.
        MDConfigFiscal->gb_Sincronismo = c.sincronismo;
        MDIdentity->gb_NFCSAT = c.nfce;
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        for (const QString &nome : travados) {
            QWidget *w = frm.findChild<QWidget *>(nome);
            ASSERT_NE(w, nullptr) << nome.toStdString();
            EXPECT_EQ(w->isEnabled(), !c.travado) << nome.toStdString();
        }
        for (const char *nome : {"cbxCFG_TOUCH_ORDEMGRUPO", "cbxCFG_TOUCH_ORDEMPRODUTO"})
            EXPECT_EQ(frm.findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled(), c.ordemLivre) << nome;
        for (const char *nome : {"ckbCFGMOBITRABFINAPAPAFILA", "ckbCFGMOBITRABFINAVENDMESA"}) {
            auto *ck = frm.findChild<QCheckBox *>(QString::fromLatin1(nome));
            ASSERT_NE(ck, nullptr);
            EXPECT_EQ(ck->isEnabled(), c.nfce) << nome;
            // Both keys were stored as "S", yet without NFC-e the boxes come up unchecked as well
            // as disabled. The terminal's ability overrides the stored choice on the page.
            EXPECT_EQ(ck->isChecked(), c.nfce) << nome;
        }
        // The value is shown as a word and not as its code. In this case a lower-case "s" does
        // count as yes, unlike the key for the touch orderings.
        EXPECT_EQ(frm.findChild<QLineEdit *>(QStringLiteral("pnlCFG_SINCALIQUOTA"))->text(), c.travado ? QStringLiteral("Sim") : QStringLiteral("Não"));
        EXPECT_EQ(frm.findChild<QLineEdit *>(QStringLiteral("pnlFranqueador"))->text(), QStringLiteral("000000042"));
        EXPECT_EQ(frm.findChild<QLineEdit *>(QStringLiteral("pnlLojaSite"))->text(), QStringLiteral("000000007"));
    }
    // The switch is global and outlives this test, so it is returned to off for the tests that
    // follow.
    MDConfigFiscal->gb_Sincronismo = false;
}

// A charge whose kind the store never set opens as an addition ("Acréscimo"), not without a choice.
TEST_F(PaginasVendaTeste, TiposDasTaxasSemValorAbremComoAcrescimo)
{
    // The rows are removed, not emptied, to reproduce a store that has never had these settings.
    executar(QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO IN "
                            "('CFG_MESTIPOTXSERVICO', 'CFG_DELTIPOTXENTREGA', 'CFG_CARTIPOTXSERVICO')"));
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    for (const char *nome : {"cbxCFG_MESTIPOTXSERVICO", "cbxCFG_DELTIPOTXENTREGA", "cbxCFG_CARTIPOTXSERVICO"}) {
        auto *cb = frm.findChild<QComboBox *>(QString::fromLatin1(nome));
        ASSERT_NE(cb, nullptr) << nome;
        EXPECT_EQ(cb->currentText(), QStringLiteral("Acréscimo")) << nome;
    }
    // The default must be in the edit too, not only in the box. Otherwise the page would show
    // "Acréscimo" while the edit still had no kind for the charge.
    EXPECT_EQ(frm.edicao().valor(QStringLiteral("CFG_MESTIPOTXSERVICO")), QStringLiteral("A"));
}

// A mouse press into the product code of a fee launched as a product (delivery, table, tab card)
// clears the code, its name and its setting, and so does the warning of an unknown one; another
// product code keeps its code.
TEST_F(PaginasVendaTeste, CliqueNoProdutoDaTaxaLimpaOCodigo)
{
    const QString produto = ler(QStringLiteral("SELECT MIN(PRO_CODIGO) FROM CADPRODUTO WHERE LOJ_CODIGO = 1")).asString().trimmed();
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmConfigGeral', '2')"));
    md->sUSU_NOME = QStringLiteral("GERENTE");
    const std::pair<const char *, const char *> taxas[] = {{"CFG_DELTIPOTXENTREGA", "CFG_DELPROCODTXENTREGA"},
                                                           {"CFG_MESTIPOTXSERVICO", "CFG_MESPROCODTXSERVICO"},
                                                           {"CFG_CARTIPOTXSERVICO", "CFG_CARPROCODTXSERVICO"}};
    // The kind "P" is stored along with the code because the product field must be enabled for the
    // click, and a fee charged as an addition has no use for a product.
    for (const auto &[tipo, chave] : taxas) {
        definirConfig(QString::fromLatin1(tipo), QStringLiteral("P"));
        definirConfig(QString::fromLatin1(chave), produto);
    }
    // The contrasting case: an ordinary product code on the card page, with the same product, that
    // must survive both the click and the warning.
    definirConfig(QStringLiteral("CFG_CARPROCODPORTARIA"), produto);
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    // Sends the press and its matching release straight to the widget, so the form need not be
    // visible. The release is included so that the field is not left in the middle of a click when
    // the next one is tried.
    auto clicar = [](QWidget *w) {
        const QPointF p(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    };
    struct Caso
    {
        const char *controle, *chave;
        // True for the three fee products, which are cleared by a click or by an unknown code.
        // False for the product code that keeps what it has.
        bool limpa;
    };
    const Caso casos[] = {{"cedCFG_DELPROCODTXENTREGA", "CFG_DELPROCODTXENTREGA", true},
                          {"cedCFG_MESPROCODTXSERVICO", "CFG_MESPROCODTXSERVICO", true},
                          {"cedCFG_CARPROCODTXSERVICO", "CFG_CARPROCODTXSERVICO", true},
                          {"cedCARPROCODPORTARIA", "CFG_CARPROCODPORTARIA", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(c.controle));
        // The product's name sits in a second box, called after the code box with "_nome" added.
        auto *nome = frm.findChild<QLineEdit *>(QString::fromLatin1(c.controle) + QStringLiteral("_nome"));
        ASSERT_TRUE(ed && nome);
        ASSERT_TRUE(ed->isEnabled());
        EXPECT_EQ(ed->text(), produto);
        // The name must be there before the click; otherwise the later check that it was cleared
        // would pass without anything having happened.
        EXPECT_FALSE(nome->text().isEmpty());
        clicar(ed);
        EXPECT_EQ(ed->text().isEmpty(), c.limpa);
        EXPECT_EQ(nome->text().isEmpty(), c.limpa);
        // Code, name and setting have to change together. If only the boxes were emptied, the next
        // save would still write the old product.
        EXPECT_EQ(frm.edicao().valor(QString::fromLatin1(c.chave)).trimmed().isEmpty(), c.limpa);
    }
    // An unknown fee product is refused and cleared; another product code keeps it, selected, for
    // the next digits to replace.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(c.controle));
        ed->clear();
        // The code is typed key by key and confirmed with Return, because text set from code would
        // not count as the user finishing the entry.
        digitar(ed, QStringLiteral("999999"));
        prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
        tecla(ed, Qt::Key_Return);
        EXPECT_EQ(ed->text(), c.limpa ? QString() : QStringLiteral("999999"));
        // For the field that keeps its code, the whole text has to be selected, so that typing "2"
        // next replaces 999999 instead of extending it.
        EXPECT_EQ(ed->selectedText(), c.limpa ? QString() : QStringLiteral("999999"));
    }
}

// The searches of the delivery time codes and of the terminal whose configuration the mobile
// terminals take: their options and columns, in order.
TEST_F(PaginasVendaTeste, PesquisasDosTemposEDoPdvComSuasOpcoesEColunas)
{
    using Pares = std::vector<std::pair<QString, QString>>;
    const Pares tempoOrdens{{"Código", "TVD_CODIGO"}, {"Descrição", "TVD_DESCRICAO"}, {"Tempo", "TVD_TEMPO"}};
    // The two lists are nearly alike but not interchangeable: the column caption is "Codigo"
    // without the accent, while the search option is "Código". The order counts as well, since the
    // lists are compared element by element.
    const Pares tempoColunas{{"Codigo", "TVD_CODIGO"}, {"Descrição", "TVD_DESCRICAO"}, {"Tempo", "TVD_TEMPO"}};
    const Pares pdvOrdens{{"Código", "PDV_CODIGO"}, {"Descrição", "PDV_DESCRICAO"}};
    const Pares pdvColunas{{"Codigo", "PDV_CODIGO"}, {"Descrição", "PDV_DESCRICAO"}};
    const std::tuple<const char *, Pares, Pares> casos[] = {{"edtCodDelTempoProducao", tempoOrdens, tempoColunas},
                                                            {"edtCodDelTempoEntrega", tempoOrdens, tempoColunas},
                                                            {"cedCFG_PDVCONFPDA", pdvOrdens, pdvColunas}};
    for (const auto &[controle, ordens, colunas] : casos) {
        const cg::Campo *c = cg::campo(QString::fromLatin1(controle));
        ASSERT_TRUE(c) << controle;
        // The lists are read from the field's description, without opening the search or touching
        // the database.
        EXPECT_EQ(c->consulta.ordens, ordens) << controle;
        EXPECT_EQ(c->consulta.colunas, colunas) << controle;
    }
}

} // namespace


// What the load shows of the store: the suggested delivery fee offers "no suggestion" first and
// each fee by what it charges; an unknown terminal shows as "0" and an unknown time is cleared; a
// legend loses its surrounding blanks; the drawer opens after the transmission unless the store
// says before; the fee kinds and products are the head office's while the store is synchronised.
TEST_F(PaginasVendaTeste, CarregarMostraOsValoresPadraoDaLoja)
{
    const auto guardar = [&](const char *chave, const QString &valor) {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"K", QString::fromLatin1(chave)}, {"V", valor}});
    };
    // The store's own fees are removed first, because the box is later compared with a complete
    // list of three entries.
    executar(QStringLiteral("DELETE FROM CADTAXAENTREGA WHERE LOJ_CODIGO = 1"));
    // This fee charges both a value and a percentage, so its caption joins the two as "R$ 5,00 +
    // 10%".
    executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_VALOR, TXE_TRABPERCENTUAL, "
                            "TXE_PERCENTUAL) VALUES (1, 1, 'PERTO', 'S', 5, 'S', 10)"));
    // This one has a value of 3 stored but its use of the value is switched off, so the caption
    // must be just "7%". A caption built from whatever numbers are present would show the 3 as
    // well.
    executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_VALOR, TXE_TRABPERCENTUAL, "
                            "TXE_PERCENTUAL) VALUES (1, 2, 'LONGE', 'N', 3, 'S', 7)"));
    executar(QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO IN ('TXE_CODIGO_SUGESTAO', 'CFG_MOMENTOABRIRGAVETA')"));
    // Makes sure that time 98 does not exist, so that the setting stored below points to nothing.
    executar(QStringLiteral("DELETE FROM CADTEMPODELIVERY WHERE LOJ_CODIGO = 1 AND TVD_CODIGO = 98"));
    guardar("CFG_PDVCONFPDA", QStringLiteral("977"));
    guardar("CFG_DELTEMPOPRODUCAO", QStringLiteral("98"));
    guardar("CFG_MESLEGTXSERVICO", QStringLiteral("  TAXA DA CASA  "));
    gerenteNaTela();
    // The currency symbol in the fee captions comes from this global, so it has to be set before
    // the form fills the box.
    md->sMOE_SIMBOLO = QStringLiteral("R$");
    for (const bool sincronismo : {false, true}) {
        SCOPED_TRACE(sincronismo);
        MDConfigFiscal->gb_Sincronismo = sincronismo;
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        auto *sugestao = frm.findChild<QComboBox *>(QStringLiteral("cbx_TXE_CODIGO_SUGESTAO"));
        ASSERT_TRUE(sugestao);
        QStringList itens;
        for (int i = 0; i < sugestao->count(); ++i)
            itens << sugestao->itemText(i);
        EXPECT_EQ(itens, (QStringList{QStringLiteral("(NÃO SUGERIR TIPO DE PAGTO)"), QStringLiteral("R$ 5,00 + 10%"), QStringLiteral("7%")}));
        // The first entry stands for no suggestion, and the edit holds "0" for it although the row
        // had been deleted. The box and the edit agree from the moment of loading.
        EXPECT_EQ(sugestao->currentIndex(), 0);
        EXPECT_EQ(frm.edicao().valor(QStringLiteral("TXE_CODIGO_SUGESTAO")), QStringLiteral("0"));
        EXPECT_EQ(frm.findChild<QLineEdit *>(QStringLiteral("cedCFG_PDVCONFPDA"))->text(), QStringLiteral("0"));
        EXPECT_TRUE(frm.findChild<QLineEdit *>(QStringLiteral("edtCodDelTempoProducao"))->text().isEmpty());
        EXPECT_EQ(frm.findChild<QLineEdit *>(QStringLiteral("edtCFG_MESLEGTXSERVICO"))->text(), QStringLiteral("TAXA DA CASA"));
        // The second position goes with the code "D" in the edit, which is what a store without
        // this setting gets.
        EXPECT_EQ(frm.findChild<QComboBox *>(QStringLiteral("cmbAbriGave"))->currentIndex(), 1);
        EXPECT_EQ(frm.edicao().valor(QStringLiteral("CFG_MOMENTOABRIRGAVETA")), QStringLiteral("D"));
        for (const char *nome : {"cbxCFG_DELTIPOTXENTREGA", "cbxCFG_MESTIPOTXSERVICO", "cbxCFG_CARTIPOTXSERVICO"}) {
            auto *tipo = frm.findChild<QComboBox *>(QString::fromLatin1(nome));
            ASSERT_NE(tipo, nullptr) << nome;
            EXPECT_EQ(tipo->isEnabled(), !sincronismo) << nome;
            // Choosing from code works even while the box is disabled, so both rounds reach the
            // product kind. The product fields below would then be enabled by the kind alone, and
            // in the synchronised round only the synchronism can keep them locked.
            tipo->setCurrentIndex(1); // "Produto"
        }
        for (const char *nome : {"cedCFG_DELPROCODTXENTREGA", "cedCFG_MESPROCODTXSERVICO", "cedCFG_CARPROCODTXSERVICO"})
            EXPECT_EQ(frm.findChild<QLineEdit *>(QString::fromLatin1(nome))->isEnabled(), !sincronismo) << nome;
    }
    // Puts the global switch back to off, since the last round leaves it on.
    MDConfigFiscal->gb_Sincronismo = false;
}

// The terminal whose configuration the mobile terminals take shows "0" whenever the store names
// none of its terminals: one it does not have, an empty value, no value at all; a terminal of the
// store shows as stored.
TEST_F(PaginasVendaTeste, OPdvDaConfiguracaoMobileSemTerminalMostraZero)
{
    // Takes the store's lowest terminal code, so the test does not depend on a particular number.
    // The assertion below rejects 0, because with that code the last case could not be told from
    // the fallback.
    const QString pdv = QString::number(ler("SELECT FIRST 1 PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = 1 ORDER BY PDV_CODIGO").asInteger());
    ASSERT_NE(pdv, QStringLiteral("0"));
    struct Caso
    {
        const char *nome;
        // What the store has for the key before the form loads. An absent row and an empty value
        // are separate cases, although the page must show "0" for both.
        std::optional<QString> guardado; // nullopt: no row
        QString mostrado;
    };
    const Caso casos[] = {
        {"unknown terminal", QStringLiteral("977"), QStringLiteral("0")},
        {"empty", QString(QLatin1String("")), QStringLiteral("0")},
        {"blank", QStringLiteral("  "), QStringLiteral("0")},
        {"no row", std::nullopt, QStringLiteral("0")},
        {"a terminal of the store", pdv, pdv},
    };
    gerenteNaTela();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the row left by the previous case, so that the case without a row really has
        // none and the others can insert without a conflict.
        executar(QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_PDVCONFPDA'"));
        if (c.guardado)
            executar(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_PDVCONFPDA', :V)"),
                     {{"V", *c.guardado}});
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        auto *ed = frm.findChild<QLineEdit *>(QStringLiteral("cedCFG_PDVCONFPDA"));
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->text(), c.mostrado);
        // The replacement has to reach the edit as well as the box. If the edit kept "977", the
        // page would show one terminal and hold another.
        EXPECT_EQ(frm.edicao().valor(QStringLiteral("CFG_PDVCONFPDA")).trimmed(), c.mostrado) << "kept as shown";
    }
}
