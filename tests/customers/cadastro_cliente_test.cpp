// The customer as the sale terminals find and register him: the search list and its cursor, the
// street check, the lookups by name, phone and card, and the quick registration's checks and save.
#include "ContasTeste.h"

#include "customers/CadastroCliente.h"
#include "customers/ConsultaCliente.h"
#include "customers/TmdCliente.h"
#include "customers/ui/TfrmCadCliente.h"
#include "customers/ui/TfrmConsCliente.h"
#include "sale/model/TelasCliente.h"
#include "support/CampoCnpj.h"
#include "support/Modal.h"

#include "customers/ui/TfrmConsLogrClie.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <vector>

namespace {

class Clientes : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        md.aDocIdentificacao = {{1, 1, QStringLiteral("CPF"), QStringLiteral("999.999.999-99;1;_")},
                                {2, 2, QStringLiteral("CNPJ"), QStringLiteral("99.999.999/9999-99;1;_")}};
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 1, 'PARTICULAR')"));
        executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_TRABPERCENTUAL, "
                                "TXE_VALOR, TXE_PERCENTUAL) VALUES (1, 3, 'CENTRO', 'S', 'N', 5, 0)"));
    }
    void completo(int codigo, const QString &nome, const QString &fone, const QString &cpf = {})
    {
        int doc = 0;
        if (!cpf.isEmpty()) {
            doc = codigo + 100;
            executar(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, :D, 1, :N)"),
                     {{"D", doc}, {"N", cpf}});
        }
        executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, DOC_CODIGO, CLI_CARTAO, CLI_BLOQUEADO) "
                                "VALUES (1, :C, :N, :F, :D, :K, 'N')"),
                 {{"C", codigo}, {"N", nome}, {"F", fone}, {"D", doc > 0 ? SqlValue(doc) : SqlValue()}, {"K", QString::number(9000 + codigo)}});
    }
    void tresClientes()
    {
        completo(1, QStringLiteral("MARIA LIMA"), QStringLiteral("1130001111"), QStringLiteral("529.982.247-25"));
        completo(2, QStringLiteral("ANA SOUZA"), QStringLiteral("1130002222"), QStringLiteral("111.444.777-35"));
        completo(3, QStringLiteral("ANTONIO REIS"), QStringLiteral("11300022"));
    }
    static std::vector<int> codigos(const ConsultaCliente &c)
    {
        std::vector<int> r;
        for (const auto &x : c.clientes())
            r.push_back(x.CLI_CODIGO);
        return r;
    }
};

TEST_F(Clientes, SearchListsByNameAndTypingMovesTheCursorInTheKindInForce)
{
    tresClientes();
    ConsultaCliente c({0, u'S', {}, u'N'});
    ASSERT_TRUE(c.Carregar());
    EXPECT_EQ(codigos(c), (std::vector<int>{2, 3, 1}));
    struct Caso
    {
        QChar tipo;
        QString texto;
        int codigo; // 0: no row
    };
    const Caso casos[] = {
        {u'N', QStringLiteral("ANT"), 3},
        {u'N', QStringLiteral("an"), 2}, // case does not matter
        {u'N', QStringLiteral("ZE"), 0},
        {u'T', QStringLiteral("113000222"), 2},
        {u'T', QStringLiteral("1130002"), 3}, // the phone order puts the shorter number first
        {u'C', QStringLiteral("111.4__.___-__"), 2}, // only what the digits typed so far fill
        {u'C', QStringLiteral("5"), 1},
        {u'C', QStringLiteral("529.982.247-26"), 0},
    };
    for (const Caso &k : casos) {
        c.MudarTipo(k.tipo);
        const int r = c.Localizar(k.texto);
        EXPECT_EQ(r < 0 ? 0 : c.clientes()[size_t(r)].CLI_CODIGO, k.codigo) << k.tipo.toLatin1() << " " << k.texto.toStdString();
    }
}

// The touch search without a physical keyboard: the kind chosen on its buttons, the CPF typed on
// the on-screen keys rebuilt over the mask (digits only, at most eleven), the cursor following
// what is typed, and the on-screen Enter choosing the customer under it.
TEST_F(Clientes, TouchSearchTypesOnItsOwnKeysAndChoosesWithTheirEnter)
{
    tresClientes();
    QString documento, naLinha;
    aoAbrirModal(QStringLiteral("frmTouchConscliente"), [&](QWidget *w) {
        const auto tocar = [w](const QString &nome) {
            auto *b = w->findChild<QPushButton *>(nome);
            ASSERT_NE(b, nullptr) << nome.toStdString();
            b->click();
        };
        tocar(QStringLiteral("btnTipoN"));
        tocar(QStringLiteral("btnTipoC"));
        for (const char *k : {"tecla_Q", "tecla_1", "tecla_1", "tecla_1", "tecla_4"})
            tocar(QString::fromLatin1(k)); // the letter is dropped under the mask
        documento = w->findChild<QLineEdit *>(QStringLiteral("edtConsulta"))->displayText();
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("grdCliente"));
        naLinha = grade->item(grade->currentRow(), 0)->text();
        for (int i = 0; i < 10; ++i)
            tocar(QStringLiteral("tecla_7")); // eleven digits at most
        tocar(QStringLiteral("tecla_Enter"));
    });
    int codigo = 0;
    QString fone, doc;
    ASSERT_TRUE(TfrmConsCliente::ExibirForm({.TipoVenda = 1, .Tipo = u'S', .Padrao = u'C', .Touch = true}, codigo, fone, doc));
    EXPECT_EQ(documento, QStringLiteral("111.4__.___-__"));
    EXPECT_EQ(naLinha, QStringLiteral("ANA SOUZA")); // 111.444.777-35
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(doc, QStringLiteral("111.444.777-35"));
}

// The touch search shows its customers as tiles (name, phone and, while the kind is chosen, the
// document), five a page, or ten with a key, beside the page buttons; a tile touched is the choice.
TEST_F(Clientes, TheTouchSearchShowsTilesAndATileTouchedIsTheChoice)
{
    tresClientes();
    struct Vista
    {
        int tiles = 0;
        QString primeiro;
        bool paginas = false;
    };
    const auto ver = [](QWidget *w) {
        Vista v;
        for (const QPushButton *b : w->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("tileCliente")))
                ++v.tiles;
        if (const QPushButton *t = w->findChild<QPushButton *>(QStringLiteral("tileCliente0")))
            v.primeiro = t->text();
        v.paginas = w->findChild<QPushButton *>(QStringLiteral("btnPaginaAcima")) && w->findChild<QPushButton *>(QStringLiteral("btnPaginaAbaixo"));
        return v;
    };
    Vista escolhendo, comChave;
    aoAbrirModal(QStringLiteral("frmTouchConscliente"), [&](QWidget *w) {
        escolhendo = ver(w);
        w->findChild<QPushButton *>(QStringLiteral("tileCliente1"))->click();
    });
    int codigo = 0;
    QString fone, doc;
    ASSERT_TRUE(TfrmConsCliente::ExibirForm({.TipoVenda = 1, .Tipo = u'S', .Padrao = u'N', .Touch = true}, codigo, fone, doc));
    EXPECT_EQ(escolhendo.tiles, 5);
    EXPECT_EQ(escolhendo.primeiro, QStringLiteral("ANA SOUZA\n1130002222\n111.444.777-35"));
    EXPECT_TRUE(escolhendo.paginas);
    EXPECT_EQ(codigo, 3); // ANTONIO REIS, the second by name
    aoAbrirModal(QStringLiteral("frmTouchConscliente"), [&](QWidget *w) {
        comChave = ver(w);
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    EXPECT_FALSE(TfrmConsCliente::ExibirForm({.TipoVenda = 1, .Tipo = u'N', .Chave = QStringLiteral("AN"), .Touch = true}, codigo, fone, doc));
    EXPECT_EQ(comChave.tiles, 10);
    EXPECT_EQ(comChave.primeiro, QStringLiteral("ANA SOUZA\n1130002222"));
}

// Each search fills the screen under the title bar of the sale it was opened for, its hh:nn
// clock refreshed every 30 seconds and, on the touch dialog, a close that gives no choice. The
// keyboard chooser shows no cancel panel and a fixed kind its list and "Cancelar" alone; the
// touch dialog keeps "Confirmar" and "Fechar".
TEST_F(Clientes, TheSearchFillsTheScreenUnderTheSalesTitleBarWithTheButtonsOfItsKind)
{
    tresClientes();
    struct Caso
    {
        bool touch;
        QChar tipo;
        int tipoVenda;
        const char *venda;
        bool confirmar, cancelar;
    };
    const Caso casos[] = {
        {false, u'S', 1, "Balcão", false, false},
        {false, u'N', 2, "Delivery", false, true},
        {true, u'S', 3, "Mesa", true, true},
        {true, u'T', 4, "Cartão", true, true},
    };
    for (const Caso &k : casos) {
        const std::string caso = std::string(k.touch ? "touch " : "keyboard ") + char(k.tipo.toLatin1()) + " " + k.venda;
        bool cheia = false, confirmar = !k.confirmar, cancelar = !k.cancelar, fecharTitulo = !k.touch;
        QString venda;
        int relogio = 0;
        aoAbrirModal(QString::fromLatin1(k.touch ? "frmTouchConscliente" : "frmConsCliente"), [&](QWidget *w) {
            cheia = w->isFullScreen() && w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
            if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
                venda = l->text();
            if (auto *t = w->findChild<QTimer *>(QStringLiteral("tmrHora")))
                relogio = t->interval();
            confirmar = w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->isVisible();
            cancelar = w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->isVisible();
            auto *fechar = w->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo"));
            fecharTitulo = fechar && fechar->isVisible();
            if (fecharTitulo)
                fechar->click();
            else
                tecla(w, Qt::Key_Escape);
        });
        int codigo = 7;
        QString fone, doc;
        EXPECT_FALSE(TfrmConsCliente::ExibirForm({.TipoVenda = k.tipoVenda, .Tipo = k.tipo, .Padrao = u'N', .Touch = k.touch}, codigo, fone, doc))
            << caso;
        EXPECT_EQ(codigo, 0) << caso;
        EXPECT_TRUE(cheia) << caso;
        EXPECT_EQ(venda.simplified(), QString::fromUtf8(k.venda)) << caso;
        EXPECT_EQ(relogio, 30000) << caso;
        EXPECT_EQ(confirmar, k.confirmar) << caso;
        EXPECT_EQ(cancelar, k.cancelar) << caso;
        EXPECT_EQ(fecharTitulo, k.touch) << caso;
    }
}

// The look-up by CNPJ takes the 2026 form: typed on the keyboard as in every CNPJ field, and on the
// screen's own keys, where letters go only in the first twelve places; the cursor goes to the
// customer whose CNPJ begins with what was typed, and Enter chooses him.
TEST_F(Clientes, TheCnpjLookupTakesItsAlphanumericForm)
{
    tresClientes();
    completo(4, QStringLiteral("REDE NOVA LTDA"), QStringLiteral("1130004444"), QStringLiteral("12.ABC.345/01DE-35"));
    QString tocado, naLinha;
    aoAbrirModal(QStringLiteral("frmTouchConscliente"), [&](QWidget *w) {
        const auto tocar = [w](const QString &nome) {
            auto *b = w->findChild<QPushButton *>(nome);
            ASSERT_NE(b, nullptr) << nome.toStdString();
            b->click();
        };
        tocar(QStringLiteral("btnTipoJ"));
        auto *campo = w->findChild<QLineEdit *>(QStringLiteral("edtConsulta"));
        ConferirCampoCnpj(campo);
        tocar(QStringLiteral("tecla_Limpar"));
        for (const char *k : {"tecla_1", "tecla_2", "tecla_A", "tecla_B", "tecla_C", "tecla_3", "tecla_4", "tecla_5", "tecla_0", "tecla_1",
                              "tecla_D", "tecla_E", "tecla_F", "tecla_3"})
            tocar(QString::fromLatin1(k)); // the F falls where a check digit goes: dropped
        tocado = campo->displayText();
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("grdCliente"));
        naLinha = grade->item(grade->currentRow(), 0)->text();
        tocar(QStringLiteral("tecla_Enter"));
    });
    int codigo = 0;
    QString fone, doc;
    ASSERT_TRUE(TfrmConsCliente::ExibirForm({.TipoVenda = 1, .Tipo = u'S', .Padrao = u'J', .Touch = true}, codigo, fone, doc));
    EXPECT_EQ(tocado, QStringLiteral("12.ABC.345/01DE-3_"));
    EXPECT_EQ(naLinha, QStringLiteral("REDE NOVA LTDA"));
    EXPECT_EQ(codigo, 4);
}

TEST_F(Clientes, AKeyNarrowsTheListByItsKind)
{
    tresClientes();
    struct Caso
    {
        QChar tipo;
        QString chave;
        std::vector<int> codigos;
    };
    const Caso casos[] = {
        {u'N', QStringLiteral("AN"), {2, 3}},
        {u'T', QStringLiteral("1130002"), {3, 2}}, // listed in the order of the kind
        {u'C', QStringLiteral("529.982.247-25"), {1}},
        {u'C', QStringLiteral("529.982"), {}}, // a document is matched whole
        {u'N', QStringLiteral("X' OR 1=1 --"), {}},
    };
    for (const Caso &k : casos) {
        ConsultaCliente c({0, k.tipo, k.chave, u'C'});
        ASSERT_TRUE(c.Carregar());
        EXPECT_EQ(codigos(c), k.codigos) << k.chave.toStdString();
    }
}

TEST_F(Clientes, EmptyListOffersTheRegistrationOnlyWhereTheSaleModeAllowsIt)
{
    struct Caso
    {
        int tipoVenda;
        bool touch, oferece;
    };
    for (const Caso &k : {Caso{4, false, true}, Caso{1, false, false}, Caso{1, true, true}, Caso{3, true, true}, Caso{2, true, false}}) {
        prompter.esperarMensagem(QStringLiteral("Não há nenhum cliente cadastrado."));
        ConsultaCliente c({k.tipoVenda, u'S', {}, u'C'});
        ASSERT_TRUE(c.Carregar());
        EXPECT_TRUE(c.vazia());
        EXPECT_EQ(c.AvisarListaVazia(k.touch), k.oferece) << k.tipoVenda << k.touch;
    }
}

TEST_F(Clientes, StreetOutsideTheTradeAreaIsRefusedOnlyWhenTheStoreDeliversByIt)
{
    executar(QStringLiteral("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_LOGRADOURO, LGR_INFERIOR, LGR_SUPERIOR, LGR_ATIVO) "
                            "VALUES (1, 1, 'DAS FLORES', 1, 100, 'S')"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, LGR_CODIGO, CLI_ENDNUM) VALUES (1, 1, 'A', 1, 50)"));
    executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, LGR_CODIGO, CLI_ENDNUM) VALUES (1, 2, 'B', 1, 150)"));
    ConsultaCliente c({2, u'S', {}, u'C'});
    EXPECT_TRUE(c.ChecarLogradouro(2)); // the store does not deliver by its trade area
    definirConfig("CFG_DELTRABAREAATUACAO", "S");
    EXPECT_TRUE(c.ChecarLogradouro(1));
    prompter.esperarMensagem(QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação."));
    EXPECT_FALSE(c.ChecarLogradouro(2));
}

TEST_F(Clientes, ATabCardThatRequiresACustomerCannotLeaveTheSearchEmpty)
{
    definirConfig("CFG_CARIDENTCLIOBRIG", "s");
    EXPECT_TRUE(ConsultaCliente({3, u'S', {}, u'C'}).PodeSairSemEscolha());
    prompter.esperarMensagem(QStringLiteral("É obrigatório selecionar o cliente."));
    EXPECT_FALSE(ConsultaCliente({4, u'S', {}, u'C'}).PodeSairSemEscolha());
}

TEST_F(Clientes, NameOrPhoneLookupOpensTheSearchWhenSeveralMatch)
{
    tresClientes();
    auto &hook = TelasCliente::instancia().ConsultarCliente;
    const auto antes = hook;
    int chamadas = 0;
    TelasCliente::Consulta recebida;
    hook = [&](const TelasCliente::Consulta &c, int &codigo, QString &, QString &) {
        ++chamadas;
        recebida = c;
        codigo = 3;
        return true;
    };
    int codigo = -1;
    EXPECT_TRUE(TmdCliente::ConsCliNomeFone(QStringLiteral("1130002222"), u'T', codigo, QStringLiteral("D")));
    EXPECT_EQ(codigo, 2);
    EXPECT_FALSE(TmdCliente::ConsCliNomeFone(QStringLiteral("1130002"), u'T', codigo, QStringLiteral("D"))); // no wildcard by phone
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(chamadas, 0);
    EXPECT_TRUE(TmdCliente::ConsCliNomeFone(QStringLiteral("AN"), u'N', codigo, QStringLiteral("TS")));
    EXPECT_EQ(codigo, 3);
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(recebida.Touch);
    EXPECT_EQ(recebida.TipoVenda, 2);
    EXPECT_EQ(recebida.Chave, QStringLiteral("AN"));
    // Leaving the search without a choice.
    hook = [](const TelasCliente::Consulta &, int &codigo, QString &, QString &) { codigo = 0; return false; };
    EXPECT_FALSE(TmdCliente::ConsCliNomeFone(QStringLiteral("AN"), u'N', codigo, QStringLiteral("D")));
    EXPECT_EQ(codigo, 0);
    hook = antes;
}

TEST_F(Clientes, CardLookupLeavesTheCallersValuesWhenNobodyHoldsIt)
{
    tresClientes();
    conta(1, 2);
    pagamento(1, 1, dinheiro(30));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CLI_BLOQUEADO = 's' WHERE CLI_CODIGO = 2"));
    int codigo = 77;
    QString nome = QStringLiteral("ANTES");
    Currency saldo = dinheiro(1);
    bool bloqueado = false;
    EXPECT_FALSE(TmdCliente::ValidarClienteCartao(QStringLiteral("12345"), codigo, nome, saldo, bloqueado, true));
    EXPECT_EQ(codigo, 77);
    EXPECT_EQ(nome, QStringLiteral("ANTES"));
    EXPECT_EQ(saldo, dinheiro(1));
    ASSERT_TRUE(TmdCliente::ValidarClienteCartao(QStringLiteral("9002"), codigo, nome, saldo, bloqueado, true));
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(nome, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(saldo, dinheiro(30));
    EXPECT_TRUE(bloqueado);
}

class Cadastro : public Clientes
{
protected:
    // A new customer filled as a delivery needs him.
    void preencher(CadastroCliente &c, int tipoVenda = 2)
    {
        ASSERT_TRUE(c.Abrir(0, QStringLiteral(" JOANA PRADO "), QStringLiteral("11955554444"), {}, tipoVenda, false));
        c.dados.CNV_CODIGO = 1;
        c.dados.TXE_CODIGO = 3;
        c.dados.DOI_CODIGO = 1;
        c.dados.DOC_DOCUMENTO = QStringLiteral("529.982.247-25");
        c.dados.CLI_ENDERECO = QStringLiteral("RUA DAS FLORES");
        c.dados.CLI_ENDNUM = 12;
    }
};

TEST_F(Cadastro, ANewCustomerIsStoredWithItsDocumentUnderTheNextCode)
{
    definirConfig("CFG_DELTIPOTAXA", "T");
    executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, CLI_CODIGO) VALUES (1, 40) MATCHING (LOJ_CODIGO)"));
    // Another terminal already stored the next code.
    cliente(41, QStringLiteral("OUTRO TERMINAL"));
    CadastroCliente c;
    ASSERT_NO_FATAL_FAILURE(preencher(c));
    EXPECT_TRUE(c.novo());
    EXPECT_EQ(c.dados.CLI_NOME, QStringLiteral("JOANA PRADO"));
    EXPECT_EQ(c.dados.CLI_DTCAD, Dia);
    ASSERT_TRUE(c.Gravar());
    EXPECT_EQ(c.dados.CLI_CODIGO, 42);
    EXPECT_EQ(ler(QStringLiteral("SELECT C.CLI_NOME || ':' || C.CLI_FONE || ':' || C.TXE_CODIGO || ':' || COALESCE(C.REG_CODIGO, 0) || ':' || "
                                 "D.DOI_CODIGO || ':' || D.DOC_DOCUMENTO FROM CADCLIENTE C JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO "
                                 "AND D.DOC_CODIGO = C.DOC_CODIGO WHERE C.LOJ_CODIGO = 1 AND C.CLI_CODIGO = 42"))
                  .asString(),
              QStringLiteral("JOANA PRADO:11955554444:3:0:1:529.982.247-25"));
    DadosClienteVenda d;
    ASSERT_TRUE(TmdCliente::DadosCliente(42, d));
    EXPECT_EQ(d.DOC_DOCUMENTO, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(d.TXE_VALOR, dinheiro(5));
    // Changing him keeps his code and his document row.
    CadastroCliente outra;
    ASSERT_TRUE(outra.Abrir(42, {}, {}, {}, 1, false));
    EXPECT_FALSE(outra.novo());
    outra.dados.CLI_BAIRRO = QStringLiteral("centro");
    ASSERT_TRUE(outra.Gravar());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) || ':' || MAX(CLI_BAIRRO) FROM CADCLIENTE WHERE CLI_NOME = 'JOANA PRADO'")).asString(),
              QStringLiteral("1:CENTRO"));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADDOCCONSUMIDOR WHERE DOC_DOCUMENTO = '529.982.247-25'")).asInteger(), 1);
}

// A code that names no customer (deleted at another terminal) empties the record and answers
// false, so no caller takes it for a customer with a blank name.
TEST_F(Cadastro, TheDataOfACodeWithNoCustomerAreEmptyAndTheAnswerIsFalse)
{
    cliente(41, QStringLiteral("OUTRO TERMINAL"));
    DadosClienteVenda d;
    ASSERT_TRUE(TmdCliente::DadosCliente(41, d));
    EXPECT_EQ(d.CLI_NOME, QStringLiteral("OUTRO TERMINAL"));
    d.TXE_VALOR = dinheiro(5);
    d.DOC_CODIGO = 3;
    EXPECT_FALSE(TmdCliente::DadosCliente(999, d));
    EXPECT_EQ(d.CLI_CODIGO, 0);
    EXPECT_EQ(d.CLI_NOME, QString());
    EXPECT_EQ(d.CLI_ENDERECO, QString());
    EXPECT_EQ(d.TXE_VALOR, Currency());
    EXPECT_EQ(d.DOC_CODIGO, 0);
    EXPECT_FALSE(d.CLI_DTCAD.isValid());
}

TEST_F(Cadastro, EachMissingOrWrongFieldIsRefusedWithItsMessageAndNothingIsStored)
{
    definirConfig("CFG_DELTIPOTAXA", "T");
    definirConfig("CFG_CLITRABCARTAO", "S");
    completo(5, QStringLiteral("DONO DO CARTAO"), QStringLiteral("1"));
    struct Caso
    {
        const char *nome;
        std::function<void(DadosCadastroCliente &)> mudar;
        QString mensagem;
    };
    const Caso casos[] = {
        {"no fee for a delivery", [](DadosCadastroCliente &d) { d.TXE_CODIGO = 0; }, QStringLiteral("Selecione uma taxa de entrega.")},
        {"no agreement", [](DadosCadastroCliente &d) { d.CNV_CODIGO = 0; }, QStringLiteral("Selecione um convênio.")},
        {"no phone", [](DadosCadastroCliente &d) { d.CLI_FONE = QStringLiteral("  "); }, QStringLiteral("Preencha um telefone.")},
        {"ten digits", [](DadosCadastroCliente &d) { d.DOC_DOCUMENTO = QStringLiteral("529.982.247-2_"); },
         QStringLiteral("Número do(a) CPF inválido.")},
        {"check digits", [](DadosCadastroCliente &d) { d.DOC_DOCUMENTO = QStringLiteral("529.982.247-26"); },
         QStringLiteral("Número do(a) CPF inválido.")},
        {"city", [](DadosCadastroCliente &d) { d.CID_CODIGO = 999; }, QStringLiteral("Código da cidade não cadastrado. ")},
        {"card of another", [](DadosCadastroCliente &d) { d.CLI_CARTAO = QStringLiteral("9005"); },
         QStringLiteral("Número de cartão já relacionado a outro cliente \r5 - DONO DO CARTAO")},
        // the card is a number: leading zeros name the same card
        {"card of another with zeros", [](DadosCadastroCliente &d) { d.CLI_CARTAO = QStringLiteral("009005"); },
         QStringLiteral("Número de cartão já relacionado a outro cliente \r5 - DONO DO CARTAO")},
        // the birth date is the last check: a missing phone is told first
        {"birth date", [](DadosCadastroCliente &d) { d.dataNascimentoInvalida = true; }, QStringLiteral("Data Inválida.")},
        {"phone before the birth date",
         [](DadosCadastroCliente &d) {
             d.dataNascimentoInvalida = true;
             d.CLI_FONE.clear();
         },
         QStringLiteral("Preencha um telefone.")},
    };
    for (const Caso &k : casos) {
        CadastroCliente c;
        ASSERT_NO_FATAL_FAILURE(preencher(c));
        k.mudar(c.dados);
        prompter.esperarMensagem(k.mensagem);
        EXPECT_FALSE(c.Gravar()) << k.nome;
        prompter.verificarPendentes();
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTE")).asInteger(), 1);
    // The counter sale's registration needs no fee, and a blank document is stored as typed.
    CadastroCliente c;
    ASSERT_NO_FATAL_FAILURE(preencher(c, 1));
    c.dados.TXE_CODIGO = 0;
    c.dados.DOC_DOCUMENTO = QStringLiteral("___.___.___-__");
    ASSERT_TRUE(c.Gravar());
    DadosClienteVenda d;
    ASSERT_TRUE(TmdCliente::DadosCliente(c.dados.CLI_CODIGO, d));
    EXPECT_TRUE(d.DOC_DOCUMENTO.isEmpty());
}

// The registration form: the city code is looked up as it is left (its name and state shown, an
// unknown code refused), the route needs a city, the history is edited in its own dialog and
// stored with the customer, and a change of the blocked flag that no supervisor authorises goes
// back.
TEST_F(Cadastro, TheFormLooksUpTheCityKeepsTheHistoryAndGuardsTheBlockedFlag)
{
    definirConfig("CFG_AUTBLOQCLI", "S");
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (77, 'CAMPINAS', 'SP') MATCHING (CID_CODIGO)"));
    completo(5, QStringLiteral("JOSE DIAS"), QStringLiteral("1130005555"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 1 WHERE CLI_CODIGO = 5"));
    QString cidade;
    bool bloqueado = true;
    aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCidade"));
        auto *nome = w->findChild<QLabel *>(QStringLiteral("lblCidade"));
        // No city yet: no route.
        prompter.esperarMensagem(QStringLiteral("Favor informar o código da cidade."));
        tecla(w, Qt::Key_F8);
        codigo->setFocus();
        codigo->setText(QStringLiteral("999"));
        prompter.esperarMensagem(QStringLiteral("Código da cidade não cadastrado."));
        emit codigo->editingFinished();
        EXPECT_TRUE(codigo->text().isEmpty());
        codigo->setText(QStringLiteral("77"));
        emit codigo->editingFinished();
        cidade = nome->text();
        // The history, edited and confirmed.
        aoAbrirModal(QStringLiteral("frmTexto"), [](QWidget *t) {
            t->findChild<QPlainTextEdit *>(QStringLiteral("mmoTexto"))->setPlainText(QStringLiteral("PREFERE ENTREGA À TARDE"));
            t->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        });
        tecla(w, Qt::Key_F3);
        // Blocking him without a supervisor: the box goes back.
        prompter.cancelarAutorizacao();
        auto *bloq = w->findChild<QCheckBox *>(QStringLiteral("chkBloqueado"));
        bloq->setChecked(true);
        bloqueado = bloq->isChecked();
        tecla(w, Qt::Key_F5);
    });
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = 5;
    c.TipoVenda = 1;
    EXPECT_TRUE(TfrmCadCliente::ExibirForm(c)) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cidade, QStringLiteral("CAMPINAS - SP"));
    EXPECT_FALSE(bloqueado);
    EXPECT_EQ(ler(QStringLiteral("SELECT CID_CODIGO || ':' || CLI_BLOQUEADO || ':' || CAST(CLI_HISTORICO AS VARCHAR(100)) FROM CADCLIENTE "
                                 "WHERE CLI_CODIGO = 5"))
                  .asString(),
              QStringLiteral("77:N:PREFERE ENTREGA À TARDE"));
}

// A customer with a CNPJ of the 2026 form and a city by its seven-digit code (Recife 2611606): the
// document field of the CNPJ kind takes letters in its first twelve places, the city field all
// seven digits, and both are stored.
TEST_F(Cadastro, TheDocumentTakesTheAlphanumericCnpjAndTheCityItsSevenDigits)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (2611606, 'RECIFE', 'PE') MATCHING (CID_CODIGO)"));
    completo(5, QStringLiteral("REDE NOVA LTDA"), QStringLiteral("8130005555"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 1 WHERE CLI_CODIGO = 5"));
    QString cidade, digitada;
    aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbDocumento"));
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("CNPJ")));
        auto *documento = w->findChild<QLineEdit *>(QStringLiteral("edtDocumento"));
        ConferirCampoCnpj(documento);
        documento->clear();
        documento->setCursorPosition(0);
        digitar(documento, QStringLiteral("12abc34501de35"));
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("edtCidade"));
        codigo->setFocus();
        codigo->clear();
        digitar(codigo, QStringLiteral("2611606"));
        digitada = codigo->text();
        emit codigo->editingFinished();
        cidade = w->findChild<QLabel *>(QStringLiteral("lblCidade"))->text();
        tecla(w, Qt::Key_F5);
    });
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = 5;
    c.TipoVenda = 1;
    EXPECT_TRUE(TfrmCadCliente::ExibirForm(c)) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(digitada, QStringLiteral("2611606"));
    EXPECT_EQ(cidade, QStringLiteral("RECIFE - PE"));
    EXPECT_EQ(ler(QStringLiteral("SELECT C.CID_CODIGO || ':' || D.DOC_DOCUMENTO FROM CADCLIENTE C JOIN CADDOCCONSUMIDOR D "
                                 "ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO WHERE C.CLI_CODIGO = 5"))
                  .asString(),
              QStringLiteral("2611606:12.ABC.345/01DE-35"));
}

// District mode: the region chosen in the fee box is the customer's district, its whole name, and
// the save keeps the region and clears the fee entry.
TEST_F(Cadastro, InTheDistrictModeTheChosenRegionIsTheDistrict)
{
    definirConfig("CFG_DELTIPOTAXA", "B");
    executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 9, 'VILA NOVA', 3)"));
    completo(5, QStringLiteral("JOSE DIAS"), QStringLiteral("1130005555"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 1, TXE_CODIGO = 3 WHERE CLI_CODIGO = 5"));
    aoAbrirModal(QStringLiteral("frmCadCliente"), [](QWidget *w) {
        auto *taxa = w->findChild<QComboBox *>(QStringLiteral("cbTaxa"));
        taxa->setCurrentIndex(taxa->findData(1));
        tecla(w, Qt::Key_F5);
    });
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = 5;
    c.TipoVenda = 2;
    EXPECT_TRUE(TfrmCadCliente::ExibirForm(c)) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ler(QStringLiteral("SELECT CLI_BAIRRO || ':' || REG_CODIGO || ':' || COALESCE(TXE_CODIGO, 0) FROM CADCLIENTE WHERE CLI_CODIGO = 5"))
                  .asString(),
              QStringLiteral("VILA NOVA:9:0"));
}

TEST_F(Cadastro, ARequiredDocumentNeedsDigits)
{
    CadastroCliente c;
    ASSERT_TRUE(c.Abrir(0, QStringLiteral("X"), QStringLiteral("1"), {}, 1, true));
    c.dados.CNV_CODIGO = 1;
    c.dados.DOI_CODIGO = 1;
    c.dados.DOC_DOCUMENTO = QStringLiteral("___.___.___-__");
    prompter.esperarMensagem(QStringLiteral("Informe o CPF/CNPJ do Cliente."));
    EXPECT_FALSE(c.Gravar());
}

TEST_F(Cadastro, TradeAreaStoresTheStreetAndRegionOfTheRangeThatHoldsTheNumber)
{
    definirConfig("CFG_DELTRABAREAATUACAO", "S");
    definirConfig("CFG_DELTIPOTAXA", "R");
    executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 7, 'NORTE', 3)"));
    executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 8, 'SUL', 3)"));
    executar(QStringLiteral("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_LOGRADOURO, LGR_CEP, LGR_INFERIOR, LGR_SUPERIOR, REG_CODIGO, "
                            "LGR_ATIVO) VALUES (1, 1, 'DAS FLORES', '01000-000', 1, 100, 7, 'S')"));
    CadastroCliente c;
    ASSERT_NO_FATAL_FAILURE(preencher(c));
    c.dados.TXE_CODIGO = 0;
    ASSERT_EQ(c.ExibirLogradouro(QStringLiteral("01000-000")), 1);
    EXPECT_EQ(c.dados.CLI_ENDERECO, QStringLiteral("DAS FLORES"));
    c.dados.CLI_ENDNUM = 101;
    prompter.esperarMensagem(QStringLiteral("Esse cliente não pertence a sua área de atuação ."));
    EXPECT_FALSE(c.Gravar());
    prompter.verificarPendentes();
    c.dados.CLI_ENDNUM = 100;
    ASSERT_TRUE(c.Gravar());
    EXPECT_EQ(ler(QStringLiteral("SELECT LGR_CODIGO || ':' || REG_CODIGO || ':' || COALESCE(TXE_CODIGO, 0) || ':' || COALESCE(CLI_CEP, '') "
                                 "FROM CADCLIENTE WHERE CLI_CODIGO = :C"),
                  {{"C", c.dados.CLI_CODIGO}})
                  .asString(),
              QStringLiteral("1:7:0:"));
    prompter.esperarMensagem(QStringLiteral("CEP não cadastrado."));
    EXPECT_EQ(c.ExibirLogradouro(QStringLiteral("99999-999")), 0);
    EXPECT_EQ(c.dados.LGR_CODIGO, 0);
    EXPECT_TRUE(c.dados.CLI_ENDERECO.isEmpty());
}

// Street-registry mode keeps no postal code of the customer's own: an existing customer opens
// with his street's postal code, type and sector, and saves again without retyping them.
class CadastroRua : public Cadastro
{
protected:
    void SetUp() override
    {
        Cadastro::SetUp();
        definirConfig("CFG_DELTIPOTAXA", "R");
        executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 7, 'NORTE', 3)"));
        executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 8, 'SUL', 3)"));
        executar(QStringLiteral("INSERT INTO CADTIPOLOGRADOURO (LOJ_CODIGO, TPL_CODIGO, TPL_DESCRICAO) VALUES (1, 1, 'RUA')"));
        rua(1, "DAS FLORES", "01000-000", 1, 50, 7);
        rua(2, "DAS PALMAS", "02000-000", 1, 100, 8);
        completo(5, QStringLiteral("JOSE DIAS"), QStringLiteral("1130005555"));
        executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 1, LGR_CODIGO = 1, REG_CODIGO = 7, CLI_ENDNUM = 10, "
                                "CLI_ENDERECO = 'RUA DAS FLORES', CLI_CEP = NULL WHERE CLI_CODIGO = 5"));
    }
    void rua(int codigo, const char *nome, const char *cep, int inferior, int superior, int regiao)
    {
        executar(QStringLiteral("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, TPL_CODIGO, LGR_LOGRADOURO, LGR_CEP, LGR_INFERIOR, "
                                "LGR_SUPERIOR, REG_CODIGO, LGR_ATIVO) VALUES (1, :C, 1, :N, :CEP, :I, :S, :R, 'S')"),
                 {{"C", codigo}, {"N", QString::fromLatin1(nome)}, {"CEP", QString::fromLatin1(cep)}, {"I", inferior}, {"S", superior},
                  {"R", regiao}});
    }
    static QLineEdit *campo(QWidget *w, const char *nome) { return w->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
};

// The street lookup draws the part of each name that matches the search in maroon (yellow on the
// selected navy row), and a key typed while the list has the focus takes its current row.
TEST_F(CadastroRua, TheStreetLookupMarksTheMatchAndAKeyInTheListChooses)
{
    int marrom = 0, amarelo = 0, marromSemBusca = 0, relogio = 0;
    bool cheia = false, fecharTitulo = true;
    QString venda = QStringLiteral("?");
    aoAbrirModal(QStringLiteral("frmConsLogrClie"), [&](QWidget *l) {
        // the whole screen, under a title bar that names no sale, its clock every 30 seconds
        cheia = l->isFullScreen() && l->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
        if (auto *t = l->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
            venda = t->text();
        if (auto *t = l->findChild<QTimer *>(QStringLiteral("tmrHora")))
            relogio = t->interval();
        fecharTitulo = l->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo")) != nullptr;
        auto *grade = l->findChild<QTableWidget *>(QStringLiteral("grdLogradouro"));
        const auto contar = [grade](int linha, auto cor) {
            const QRect celula = grade->visualRect(grade->model()->index(linha, 0));
            const QImage img = grade->viewport()->grab(celula).toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += cor(img.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        const auto ehMarrom = [](const QColor &c) { return c.red() > 90 && c.green() < 50 && c.blue() < 50; };
        const auto ehAmarelo = [](const QColor &c) { return c.red() > 200 && c.green() > 200 && c.blue() < 90; };
        marromSemBusca = contar(1, ehMarrom);
        l->findChild<QComboBox *>()->setCurrentIndex(1); // "PARTE DO TEXTO"
        l->findChild<QLineEdit *>(QStringLiteral("edtBusca"))->setFocus();
        digitar(l, QStringLiteral("das"));
        ASSERT_EQ(grade->rowCount(), 2);
        amarelo = contar(0, ehAmarelo); // the selected row
        marrom = contar(1, ehMarrom);
        grade->setFocus();
        grade->selectRow(1);
        digitar(l, QStringLiteral("x"));
    });
    QString cep;
    int codigo = 0;
    const QString rua = TfrmConsLogrClie::ExibirForm(cep, codigo);
    EXPECT_TRUE(cheia);
    EXPECT_TRUE(venda.trimmed().isEmpty()) << venda.toStdString();
    EXPECT_EQ(relogio, 30000);
    EXPECT_FALSE(fecharTitulo);
    EXPECT_EQ(marromSemBusca, 0);
    EXPECT_GT(amarelo, 0);
    EXPECT_GT(marrom, 0);
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(cep, QStringLiteral("02000-000"));
    EXPECT_TRUE(rua.endsWith(QStringLiteral("DAS PALMAS"))) << rua.toStdString();
}

TEST_F(CadastroRua, AnExistingCustomerOpensWithHisStreetsPostalCodeTypeAndSector)
{
    definirConfig("CFG_DELTRABAREAATUACAO", "S");
    QString cep, tipo, setor;
    bool moldura = false;
    aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
        // the whole screen under the sale's title bar with its clock
        moldura = w->isFullScreen() && w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"))
                  && w->findChild<QLabel *>(QStringLiteral("lblHora"));
        cep = campo(w, "edtCEP")->text();
        tipo = campo(w, "edtTipoLogradouro")->text();
        setor = campo(w, "edtSetor")->text();
        tecla(w, Qt::Key_F5);
    });
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = 5;
    c.TipoVenda = 2;
    EXPECT_TRUE(TfrmCadCliente::ExibirForm(c)) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(moldura);
    EXPECT_EQ(cep, QStringLiteral("01000-000"));
    EXPECT_EQ(tipo, QStringLiteral("RUA"));
    EXPECT_EQ(setor, QStringLiteral("NORTE"));
    EXPECT_EQ(ler(QStringLiteral("SELECT LGR_CODIGO || ':' || REG_CODIGO FROM CADCLIENTE WHERE CLI_CODIGO = 5")).asString(), QStringLiteral("1:7"));
}

// A street picked from the lookup is the street in use: a number outside its ranges is refused
// at once; nothing picked after the postal code was typed over clears address and postal code.
TEST_F(CadastroRua, TheStreetLookupSetsTheStreetInUseAndCancelledClearsAChangedPostalCode)
{
    definirConfig("CFG_DELTRABAREAATUACAO", "S");
    QString endereco, cep, setor, enderecoDepois, cepDepois;
    aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
        campo(w, "edtNumero")->setText(QStringLiteral("80"));
        aoAbrirModal(QStringLiteral("frmConsLogrClie"), [](QWidget *l) {
            auto *grade = l->findChild<QTableWidget *>(QStringLiteral("grdLogradouro"));
            grade->selectRow(1); // RUA DAS PALMAS, 1 to 100, region SUL
            tecla(l, Qt::Key_Return);
        });
        tecla(w, Qt::Key_F2);
        endereco = campo(w, "edtEndereco")->text();
        cep = campo(w, "edtCEP")->text();
        setor = campo(w, "edtSetor")->text();
        campo(w, "edtCEP")->setText(QStringLiteral("03000-000"));
        aoAbrirModal(QStringLiteral("frmConsLogrClie"), [](QWidget *l) { tecla(l, Qt::Key_Escape); });
        tecla(w, Qt::Key_F2);
        enderecoDepois = campo(w, "edtEndereco")->text();
        cepDepois = campo(w, "edtCEP")->text();
        prompter.responder(true, QStringLiteral("Deseja realmente cancelar?"));
        tecla(w, Qt::Key_F7);
    });
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = 5;
    c.TipoVenda = 2;
    EXPECT_FALSE(TfrmCadCliente::ExibirForm(c));
    EXPECT_EQ(endereco, QStringLiteral("RUA DAS PALMAS"));
    EXPECT_EQ(cep, QStringLiteral("02000-000"));
    EXPECT_EQ(setor, QStringLiteral("SUL"));
    EXPECT_TRUE(enderecoDepois.trimmed().isEmpty()) << enderecoDepois.toStdString();
    EXPECT_FALSE(cepDepois.contains(QRegularExpression(QStringLiteral("\\d")))) << cepDepois.toStdString();
}

TEST_F(CadastroRua, InFreeAddressModeTheLookupFillsAddressAndPostalCode)
{
    executar(QStringLiteral("UPDATE CADLOGRADOURO SET LGR_ATIVO = 'N' WHERE LGR_CODIGO = 2"));
    QString endereco, cep;
    bool botao = false, tipo = true;
    aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
        botao = w->findChild<QPushButton *>(QStringLiteral("btnLogradouro"))->isVisible();
        tipo = campo(w, "edtTipoLogradouro")->isVisible();
        campo(w, "edtEndereco")->clear();
        tecla(w, Qt::Key_F2); // one active street: taken at once
        endereco = campo(w, "edtEndereco")->text();
        cep = campo(w, "edtCEP")->text();
        prompter.responder(true, QStringLiteral("Deseja realmente cancelar?"));
        tecla(w, Qt::Key_F7);
    });
    TelasCliente::Cadastro c;
    c.CLI_CODIGO = 5;
    c.TipoVenda = 2;
    EXPECT_FALSE(TfrmCadCliente::ExibirForm(c));
    EXPECT_TRUE(botao);
    EXPECT_FALSE(tipo);
    EXPECT_EQ(endereco, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(cep, QStringLiteral("01000-000"));
}

// Every field of the registration screen has its own place in the grid: none lies over the
// heading or over another field (a field left out of the grid shows as a stray box at the top).
// The district is left out in the district fee mode, the house number with a free address
// unless the terminal issues the consumer invoice.
TEST_F(Cadastro, EveryFieldOfTheScreenHasItsOwnPlace)
{
    struct Caso
    {
        const char *modo;
        bool rua, nfce;
        bool bairro, numero;
    };
    const Caso casos[] = {
        {"T", false, false, true, false},
        {"B", false, false, false, false},
        {"T", false, true, true, true},
        {"T", true, false, true, true},
    };
    for (const Caso &k : casos) {
        definirConfig("CFG_DELTIPOTAXA", k.modo);
        definirConfig("CFG_DELTRABAREAATUACAO", k.rua ? "S" : "N");
        md.gb_PDVTrabNotaFiscCons = md.gb_NFCSAT = k.nfce;
        const std::string caso = std::string(k.modo) + (k.rua ? " rua" : " livre") + (k.nfce ? " nfce" : "");
        std::vector<std::pair<QString, QRect>> campos;
        bool bairro = false, numero = false;
        aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
            for (QWidget *c : w->findChildren<QWidget *>()) {
                if (!c->isVisible() || !(qobject_cast<QLineEdit *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QLabel *>(c)))
                    continue;
                if (qobject_cast<QLineEdit *>(c) && qobject_cast<QComboBox *>(c->parentWidget()))
                    continue; // a combo's own edit
                campos.emplace_back(c->objectName(), QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
                bairro = bairro || c->objectName() == QLatin1String("edtBairro");
                numero = numero || c->objectName() == QLatin1String("edtNumero");
            }
            prompter.responder(true, QStringLiteral("Deseja realmente cancelar?"));
            tecla(w, Qt::Key_F7);
        });
        TelasCliente::Cadastro c;
        c.TipoVenda = 2;
        c.Nome = QStringLiteral("JOANA PRADO");
        EXPECT_FALSE(TfrmCadCliente::ExibirForm(c));
        EXPECT_EQ(bairro, k.bairro) << caso;
        EXPECT_EQ(numero, k.numero) << caso;
        ASSERT_GT(campos.size(), 10u) << caso;
        for (size_t i = 0; i < campos.size(); ++i)
            for (size_t j = i + 1; j < campos.size(); ++j)
                EXPECT_FALSE(campos[i].second.intersects(campos[j].second))
                    << caso << ": " << campos[i].first.toStdString() << " over " << campos[j].first.toStdString();
    }
    md.gb_PDVTrabNotaFiscCons = md.gb_NFCSAT = false;
}

// The fee box's own search: each letter or digit typed joins the search text, which the box keeps
// while the screen lives, and the list goes to the first description that begins with it,
// capitals as typed; back-space takes the last character off; the list opens as one types.
TEST_F(Cadastro, TheFeeBoxSearchesItsDescriptionsByWhatIsTyped)
{
    definirConfig("CFG_DELTIPOTAXA", "R");
    executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 7, 'NORTE', 3)"));
    executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 8, 'SUL', 3)"));
    executar(QStringLiteral("INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) VALUES (1, 9, 'Nova Vila', 3)"));
    QStringList vistos;
    bool aberta = false;
    aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
        auto *taxa = w->findChild<QComboBox *>(QStringLiteral("cbTaxa"));
        taxa->setFocus();
        const auto teclar = [&](const QString &t, int key = 0) {
            QWidget *alvo = taxa->view()->isVisible() ? static_cast<QWidget *>(taxa->view()) : taxa;
            QKeyEvent k(QEvent::KeyPress, key ? key : t.at(0).toUpper().unicode(), Qt::NoModifier, t);
            QApplication::sendEvent(alvo, &k);
            vistos << taxa->currentText().section(QLatin1Char(' '), 0, 0);
        };
        teclar(QStringLiteral("S"));
        aberta = taxa->view()->isVisible();
        teclar(QString(), Qt::Key_Backspace);
        teclar(QStringLiteral("N"));
        teclar(QStringLiteral("o")); // "No": the region written so, not NORTE
        teclar(QString(), Qt::Key_Backspace);
        teclar(QStringLiteral("O")); // "NO"
        teclar(QStringLiteral("X")); // "NOX": nothing begins so, the box stays
        taxa->hidePopup();
        prompter.responder(true, QStringLiteral("Deseja realmente cancelar?"));
        tecla(w, Qt::Key_F7);
    });
    TelasCliente::Cadastro c;
    c.TipoVenda = 2;
    c.Nome = QStringLiteral("JOANA PRADO");
    EXPECT_FALSE(TfrmCadCliente::ExibirForm(c));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(vistos, (QStringList{"SUL", "SUL", "NORTE", "Nova", "Nova", "NORTE", "NORTE"}));
}

// A new delivery customer on the registration screen in each fee mode, the store's suggested fee
// entry in force: the save asks for a fee whenever the fee box holds no key (a region in the
// region modes, where the suggested entry alone would be cleared and leave neither fee nor
// region), keeps the column of its mode and clears the other (the street's region too, in mode
// "T" and the others); in street-registry mode a number outside the street's ranges is told and
// keeps the focus.
TEST_F(CadastroRua, TheSaveAsksForTheFeeTheBoxLacksAndKeepsTheColumnsOfItsMode)
{
    definirConfig("TXE_CODIGO_SUGESTAO", "3");
    struct Caso
    {
        const char *modo;
        bool rua;
        const char *regiao; // the region picked in the box (none: the box as it opened)
        const char *numero;
        QString mensagem;   // empty: stored
        const char *gravado; // TXE_CODIGO:REG_CODIGO:LGR_CODIGO
    };
    const QString semTaxa = QStringLiteral("Selecione uma taxa de entrega.");
    const QString foraDaArea = QStringLiteral("Esse cliente não pertence a sua área de atuação .");
    const Caso casos[] = {
        {"R", false, nullptr, "", semTaxa, ""},
        {"B", false, nullptr, "", semTaxa, ""},
        {"R", false, "SUL", "", {}, "0:8:0"},
        {"B", false, "NORTE", "", {}, "0:7:0"},
        {"T", false, nullptr, "", {}, "3:0:0"},
        {"", false, nullptr, "", {}, "3:0:0"}, // the first region of the suggested entry
        {"X", false, "SUL", "", {}, "3:0:0"},
        {"R", true, nullptr, "10", {}, "0:7:1"},
        {"T", true, nullptr, "10", {}, "3:0:1"},
        {"", true, nullptr, "10", {}, "3:0:1"},
        {"T", true, nullptr, "80", foraDaArea, ""},
    };
    for (const Caso &k : casos) {
        definirConfig("CFG_DELTIPOTAXA", k.modo);
        definirConfig("CFG_DELTRABAREAATUACAO", k.rua ? "S" : "N");
        const std::string caso = std::string("mode '") + k.modo + "'" + (k.rua ? " street " : " free ") + k.numero + " " +
                                 (k.regiao ? k.regiao : "-");
        bool aberta = false, focoNumero = false;
        aoAbrirModal(QStringLiteral("frmCadCliente"), [&](QWidget *w) {
            auto *convenio = w->findChild<QComboBox *>(QStringLiteral("cbConvenio"));
            convenio->setCurrentIndex(convenio->findData(1));
            if (k.regiao) {
                auto *taxa = w->findChild<QComboBox *>(QStringLiteral("cbTaxa"));
                for (int i = 0; i < taxa->count(); ++i)
                    if (taxa->itemText(i).startsWith(QString::fromLatin1(k.regiao)))
                        taxa->setCurrentIndex(i);
            }
            if (k.rua) {
                aoAbrirModal(QStringLiteral("frmConsLogrClie"), [](QWidget *l) {
                    l->findChild<QTableWidget *>(QStringLiteral("grdLogradouro"))->selectRow(0); // RUA DAS FLORES, 1 to 50
                    tecla(l, Qt::Key_Return);
                });
                tecla(w, Qt::Key_F2);
            }
            // the number typed while another field has the focus: the save runs its exit
            campo(w, "edtNome")->setFocus();
            campo(w, "edtNumero")->setText(QString::fromLatin1(k.numero));
            if (!k.mensagem.isEmpty())
                prompter.esperarMensagem(k.mensagem);
            tecla(w, Qt::Key_F5);
            aberta = w->isVisible();
            if (!aberta)
                return;
            focoNumero = w->focusWidget() == campo(w, "edtNumero"); // the window itself may be inactive offscreen
            prompter.responder(true, QStringLiteral("Deseja realmente cancelar?"));
            tecla(w, Qt::Key_F7);
        });
        TelasCliente::Cadastro c;
        c.TipoVenda = 2;
        c.Nome = QStringLiteral("JOANA PRADO");
        c.Fone = QStringLiteral("11955554444");
        const bool gravou = TfrmCadCliente::ExibirForm(c);
        prompter.verificarPendentes();
        EXPECT_EQ(gravou, k.mensagem.isEmpty()) << caso << ": " << prompter.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(aberta, !k.mensagem.isEmpty()) << caso;
        if (k.mensagem == foraDaArea) {
            EXPECT_TRUE(focoNumero) << caso;
        }
        if (!gravou)
            continue;
        EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(TXE_CODIGO, 0) || ':' || COALESCE(REG_CODIGO, 0) || ':' || COALESCE(LGR_CODIGO, 0) "
                                     "FROM CADCLIENTE WHERE CLI_CODIGO = :C"),
                      {{"C", c.CLI_CODIGO}})
                      .asString(),
                  QString::fromLatin1(k.gravado))
            << caso;
    }
}

// The fee entries alone (mode "T") are told apart by their references, even when their values
// are the same.
TEST_F(Cadastro, FeeEntriesAloneAreDescribedByTheirReferences)
{
    definirConfig("CFG_DELTIPOTAXA", "T");
    executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_TRABPERCENTUAL, "
                            "TXE_VALOR, TXE_PERCENTUAL) VALUES (1, 4, 'BAIRRO ALTO', 'S', 'N', 5, 0)"));
    CadastroCliente c;
    ASSERT_TRUE(c.Abrir(0, QStringLiteral("JOANA PRADO"), {}, {}, 2, false));
    QStringList vistas;
    for (const CadastroCliente::Taxa &t : c.taxas())
        vistas << QString::number(t.TXE_CODIGO) + QLatin1Char(':') + t.descricao;
    EXPECT_EQ(vistas, (QStringList{"4:BAIRRO ALTO R$ 5,00", "3:CENTRO R$ 5,00"}));
}

TEST_F(Cadastro, FeeDescriptionsShowValueAndPercentage)
{
    EXPECT_EQ(CadastroCliente::DescricaoTaxa(QStringLiteral("NORTE"), true, true, dinheiro(5), dinheiro(10)),
              QStringLiteral("NORTE R$ 5,00 + 10,00 %"));
    EXPECT_EQ(CadastroCliente::DescricaoTaxa(QStringLiteral("SUL"), true, false, dinheiro(1234.5), {}), QStringLiteral("SUL R$ 1.234,50"));
    EXPECT_EQ(CadastroCliente::DescricaoTaxa(QStringLiteral("SUL"), false, true, {}, dinheiro(2.5)), QStringLiteral("SUL 2,50 %"));
    EXPECT_EQ(CadastroCliente::DescricaoTaxa(QStringLiteral("SUL"), false, false, dinheiro(1), dinheiro(1)), QString());
}

} // namespace
