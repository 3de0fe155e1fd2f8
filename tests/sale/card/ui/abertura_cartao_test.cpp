// Cards opened in advance at the entrance: the opening (card, customer by telephone, entrance fee)
// stores the card's open, empty sale with its log line, and the entrance change of an open card
// numbers its log lines after the opening's; the refusals of both modes; the keyboard opening
// screen driven offscreen; the card-sale menu's checks before the card sale.
#include "../CartaoTeste.h"
#include "support/Modal.h"

#include "core/Autorizacao.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "sale/card/AberturaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmAbrirCartao.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmMenuVendaCartao.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/model/TMD.h"
#include "sale/model/TelasCliente.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the opening rules on a database seeded with three entrances and five customers. abrir and
// alterar write through AberturaCartao, while linhaCartao and log read the tables directly, so a
// check does not rest on what the rules object reports about itself.
class AberturaAntecipada : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        // Both switches are on for every test of the fixture; a test that needs the opposite sets
        // it in its own body, as the one without entrances does with CFG_CARPORTARIA.
        definirConfig(QStringLiteral("CFG_CARABERANTECIPADA"), QStringLiteral("S"));
        definirConfig(QStringLiteral("CFG_CARPORTARIA"), QStringLiteral("S"));
        executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_REFERENCIA, POR_VALOR, POR_AUTORIZACAO) VALUES (1, 91, 'PISTA', 20, 'N')");
        executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_REFERENCIA, POR_VALOR, POR_AUTORIZACAO) VALUES (1, 92, 'CAMAROTE', 35, 'N')");
        // Entrance 93 is the one with POR_AUTORIZACAO 'S', so LerPortaria asks for a supervisor
        // there; 91 and 92 are accepted without asking.
        executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_REFERENCIA, POR_VALOR, POR_AUTORIZACAO) VALUES (1, 93, 'VIP', 80, 'S')");
        cliente(901, "ANA SOUZA", "1130001111");
        cliente(902, "BRUNO LIMA", "1130002222");
        // Shares BRUNO's telephone on purpose: a search for 1130002222 finds two customers and has
        // to go through the lookup screen.
        cliente(903, "CARLA DIAS", "1130002222");
        cliente(904, "DAVI ROCHA", "1130004444", "S");
        // Code 905 is skipped because the registration hook of the telephone test inserts its new
        // customer under it.
        cliente(906, "ELISA MOURA", "11987650000"); // a mobile: eleven digits
        TelasCliente::instancia() = TelasCliente();
    }
    void TearDown() override
    {
        // The hooks that tests install here are lambdas holding references to the test's local
        // variables. Putting back empty instances keeps a later test from calling into variables
        // that no longer exist.
        TelasCliente::instancia() = TelasCliente();
        TfrmTouchAtivaInativaCartao::Telas::instancia() = TfrmTouchAtivaInativaCartao::Telas();
        // An empty function takes away the verifier registered by the supervisor test, which would
        // otherwise stay registered for the whole process.
        Autorizacao::registrarVerificador({});
        CartaoTeste::TearDown();
    }
    void cliente(int codigo, const char *nome, const char *fone, const char *bloqueado = "N")
    {
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_BLOQUEADO) VALUES (1, :C, :N, :F, :B)",
                 {{"C", codigo}, {"N", QString::fromLatin1(nome)}, {"F", QString::fromLatin1(fone)}, {"B", QString::fromLatin1(bloqueado)}});
    }
    // Opens the card through the rules, as the screen's Confirm does.
    void abrir(const char *numero, const char *fone, int portaria)
    {
        AberturaCartao a(*cartao, u'A');
        ASSERT_TRUE(a.AnalisarCartao(QString::fromLatin1(numero)));
        if (fone) {
            ASSERT_EQ(a.ClientePorFone(QString::fromLatin1(fone)), AberturaCartao::Cliente::Aceito);
        }
        if (portaria > 0) {
            ASSERT_EQ(a.LerPortaria(portaria), AberturaCartao::Portaria::Aceita);
        }
        // The expected message is queued before Confirmar because the rules show it during that
        // call.
        prompter->esperarMensagem(QStringLiteral("Cartão aberto com sucesso."));
        ASSERT_TRUE(a.Confirmar());
    }
    // Changes the entrance of a card that is already open. Mode 'P' takes no customer step: the
    // card must already have an open sale with a customer, or AnalisarCartao refuses it.
    void alterar(const char *numero, int portaria)
    {
        AberturaCartao a(*cartao, u'P');
        ASSERT_TRUE(a.AnalisarCartao(QString::fromLatin1(numero)));
        ASSERT_EQ(a.LerPortaria(portaria), AberturaCartao::Portaria::Aceita);
        prompter->esperarMensagem(QStringLiteral("Portaria alterada com sucesso."));
        ASSERT_TRUE(a.Confirmar());
    }
    // Reads one column of the card's open sale. The filter on VEN_SITUACAO 'A' leaves out closed
    // sales of the same card number, so the value must be read before a test closes the sale.
    SqlValue linhaCartao(const char *coluna, qint64 numero)
    {
        // A column name cannot be a bound parameter, so it is put into the text with arg; the card
        // number is bound as :C.
        return ler(QStringLiteral("SELECT VC.%1 FROM VENDACARTAO VC JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                                  "AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.CAR_CODIGO = :C AND V.VEN_SITUACAO = 'A'")
                       .arg(QString::fromLatin1(coluna)),
                   {{"C", numero}});
    }
    // The card's log lines: number, entrance code (or "-") and value, in order.
    QStringList log(qint64 numero)
    {
        DataSetPtr ds;
        // The log is reached through VCA_CONTROLE and is not filtered by the sale's state, so it
        // would list the lines of every sale the card has had. The tests that compare it open
        // their card once.
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT L.VLA_NUMLANCTO, L.POR_CODIGO, L.VLA_VLRPORTARIA, L.USU_NOME, L.PDV_CODIGO FROM "
                                               "VENDACARTAOLOGABERTURA L JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = L.LOJ_CODIGO AND "
                                               "VC.CAI_DATA = L.CAI_DATA AND VC.VCA_CONTROLE = L.VCA_CONTROLE WHERE VC.CAR_CODIGO = :C "
                                               "ORDER BY L.VLA_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"C", numero}}),
                  TMDDatabase::rsOk);
        QStringList linhas;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // A null entrance becomes "-", which keeps an opening without an entrance distinct
            // from one whose code is 0.
            const SqlValue por = ds->FieldByName(QStringLiteral("POR_CODIGO"));
            // Entrance 91 at 20 on the first line gives "1 91 20.00 " followed by user/PDV;
            // without an entrance it is "1 - 0.00 " and the same ending.
            linhas << QStringLiteral("%1 %2 %3 %4/%5")
                          .arg(ds->FieldByName(QStringLiteral("VLA_NUMLANCTO")).asInteger())
                          .arg(por.isNull() ? QStringLiteral("-") : por.asString())
                          .arg(ds->FieldByName(QStringLiteral("VLA_VLRPORTARIA")).asCurrency().toString(2))
                          .arg(ds->FieldByName(QStringLiteral("USU_NOME")).asString())
                          .arg(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        }
        return linhas;
    }
    // Builds the ending of a log line from the signed-in identity. It must keep the same
    // "user/PDV" form that log() writes, or the comparisons fail.
    QString usuarioPdv() const { return QStringLiteral("%1/%2").arg(MDIdentity->sUSU_NOME).arg(MDIdentity->iPDV_CODIGO); }
};

TEST_F(AberturaAntecipada, TheOpeningStoresAnEmptyOpenSaleAndEachEntranceChangeNumbersItsLogLine)
{
    abrir("55", "1130001111", 91);
    EXPECT_EQ(linhaCartao("CLI_CODIGO", 55).asInteger(), 901);
    EXPECT_EQ(linhaCartao("POR_CODIGO", 55).asInteger(), 91);
    EXPECT_EQ(linhaCartao("VCA_VLRPORTARIA", 55).asCurrency(), Currency(20));
    // The opening writes the sale and its card row but no item; the first item comes later from
    // the sale screen.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = I.LOJ_CODIGO AND VC.CAI_DATA = I.CAI_DATA "
                  "AND VC.VEN_CONTROLE = I.VEN_CONTROLE WHERE VC.CAR_CODIGO = 55")
                  .asInteger(),
              0);
    // A locking transaction left open after Confirmar would keep the card held, so both the
    // locking and the main transaction must be finished by now.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is free for the sale screens";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));

    alterar("55", 92);
    // Going back to the first entrance is still a change. The card row holds only the latest
    // entrance, 91, while the log keeps all three steps: 91, 92 and 91 again, numbered 1 to 3.
    alterar("55", 91);
    EXPECT_EQ(linhaCartao("POR_CODIGO", 55).asInteger(), 91);
    const QString quem = usuarioPdv();
    EXPECT_EQ(log(55), (QStringList{QStringLiteral("1 91 20.00 ") + quem, QStringLiteral("2 92 35.00 ") + quem,
                                    QStringLiteral("3 91 20.00 ") + quem}));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));

    // The keyboard card screen finds the card open: the item goes onto the opened sale.
    ASSERT_TRUE(lancar(*cartao, 55, QStringLiteral("2")));
    cartao->SairCartao();
    // Still one row: the sale screen continued the sale made by the opening and did not create a
    // second one for card 55.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO WHERE CAR_CODIGO = 55").asInteger(), 1);
}

TEST_F(AberturaAntecipada, WithoutEntrancesTheLogHasNoEntranceAndACardWithoutCustomerCannotChangeIt)
{
    // Overrides the fixture's setting. With entrances off, Confirmar accepts an opening that has
    // neither customer nor entrance.
    definirConfig(QStringLiteral("CFG_CARPORTARIA"), QStringLiteral("N"));
    abrir("56", nullptr, 0);
    EXPECT_TRUE(linhaCartao("CLI_CODIGO", 56).isNull());
    EXPECT_EQ(log(56), QStringList{QStringLiteral("1 - 0.00 ") + usuarioPdv()});

    AberturaCartao p(*cartao, u'P');
    // Card 56 does have an open sale, but no customer on it; the entrance change refuses it with
    // the same message as a card that was never opened.
    prompter->esperarMensagem(QStringLiteral("Cartão não está em aberto."));
    EXPECT_FALSE(p.AnalisarCartao(QStringLiteral("56")));
    // No message is queued for this call: after a refused card Confirmar simply returns false.
    EXPECT_FALSE(p.Confirmar()) << "nothing to confirm after a refusal";
}

TEST_F(AberturaAntecipada, CardRefusalsOfBothModes)
{
    abrir("57", "1130001111", 91);
    // The range is switched on only after card 57 is open. It runs from 1 to 500, so 501 in the
    // table below is the first number past its end.
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTERVALO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTINI"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTFIM"), QStringLiteral("500"));
    executar("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (1, 58, 'I')");
    struct Caso
    {
        QChar tipo;
        const char *cartao;
        QString mensagem;
    };
    // Card 58 appears in both modes because the answers differ: the opening says it is inactive,
    // while the entrance change only says it is not open. Card 59 is valid but has never been
    // opened.
    const Caso casos[] = {
        {u'A', "57", QStringLiteral("Cartão em aberto para o cliente \rANA SOUZA")},
        {u'A', "501", QStringLiteral("Cartão inválido, não atende as restrições configuradas. ")},
        {u'A', "58", QStringLiteral("Cartão 58 inativo.")},
        {u'P', "59", QStringLiteral("Cartão não está em aberto.")},
        {u'P', "58", QStringLiteral("Cartão não está em aberto.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cartao);
        AberturaCartao a(*cartao, c.tipo);
        prompter->esperarMensagem(c.mensagem);
        EXPECT_FALSE(a.AnalisarCartao(QString::fromLatin1(c.cartao)));
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // The customer code stays 0 even for card 57, where the message names the customer who
        // holds it.
        EXPECT_EQ(a.iCLI_CODIGO, 0);
    }
    // The single line is the opening of card 57 at the top; none of the refusals wrote to the log.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAOLOGABERTURA").asInteger(), 1);
}

TEST_F(AberturaAntecipada, TheCustomerByTelephone)
{
    abrir("60", "1130001111", 91); // ANA has card 60 open
    // Both counters run on through the whole table and are not reset between cases, so the
    // expected figures are running totals.
    int consultas = 0, cadastros = 0;
    TelasCliente::Consulta pedida;
    int escolhido = 0;
    bool salvar = false;
    // Stands in for the customer lookup screen. A positive escolhido is the customer picked; 0
    // makes it return false, as when the user cancels.
    TelasCliente::instancia().ConsultarCliente = [&](const TelasCliente::Consulta &c, int &codigo, QString &fone, QString &) {
        ++consultas;
        pedida = c;
        codigo = escolhido;
        fone = c.Chave;
        return escolhido > 0;
    };
    TelasCliente::Cadastro recebido;
    TelasCliente::instancia().CadastrarCliente = [&](TelasCliente::Cadastro &c) {
        ++cadastros;
        // Copied on entry, before the code and name are filled in, so it shows what the rules
        // handed to the registration.
        recebido = c;
        if (!salvar)
            return false;
        c.CLI_CODIGO = 905;
        c.Nome = QStringLiteral("EVA NUNES");
        // A saved registration must leave a real row behind, as the screen would, besides filling
        // in the code and name the rules read back.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_BLOQUEADO) VALUES (1, 905, 'EVA NUNES', :F, 'N')",
                 {{"F", c.Fone}});
        return true;
    };
    struct Caso
    {
        const char *fone;
        int escolhido;
        bool salvar;
        AberturaCartao::Cliente esperado;
        int cliente;
        QString nome, mensagem;
        int consultas, cadastros;
    };
    // The lookup total goes 1, 2 and then stays at 2, since only a shared telephone opens the
    // lookup. The registration total moves only in the last two cases: 1 when given up, 2 when
    // saved. The blocked customer keeps the name but not the code.
    const Caso casos[] = {
        // Two customers share it: the lookup by telephone picks one; cancelled, nobody.
        {"1130002222", 903, false, AberturaCartao::Cliente::Aceito, 903, QStringLiteral("CARLA DIAS"), {}, 1, 0},
        {"1130002222", 0, false, AberturaCartao::Cliente::Recusado, 0, {}, {}, 2, 0},
        {"1130004444", 0, false, AberturaCartao::Cliente::Bloqueado, 0, QStringLiteral("DAVI ROCHA"), QStringLiteral("Cliente Bloqueado."), 2, 0},
        {"1130001111", 0, false, AberturaCartao::Cliente::Recusado, 0, {}, QStringLiteral("Cartão 60 em aberto para o cliente ANA SOUZA."), 2, 0},
        // Nobody has it: the registration, with the telephone filled in.
        {"1130009999", 0, false, AberturaCartao::Cliente::SemCliente, 0, {}, {}, 2, 1},
        {"1130009999", 0, true, AberturaCartao::Cliente::Aceito, 905, QStringLiteral("EVA NUNES"), {}, 2, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fone);
        escolhido = c.escolhido;
        salvar = c.salvar;
        // Each case starts with a new object, so a code or name left by the previous case cannot
        // satisfy the checks. Card 61 is never confirmed and therefore stays free for the next
        // turn.
        AberturaCartao a(*cartao, u'A');
        ASSERT_TRUE(a.AnalisarCartao(QStringLiteral("61")));
        if (!c.mensagem.isEmpty())
            prompter->esperarMensagem(c.mensagem);
        EXPECT_EQ(a.ClientePorFone(QString::fromLatin1(c.fone)), c.esperado);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(a.iCLI_CODIGO, c.cliente);
        EXPECT_EQ(a.sCLI_NOME, c.nome);
        EXPECT_EQ(consultas, c.consultas);
        EXPECT_EQ(cadastros, c.cadastros);
    }
    EXPECT_EQ(pedida.TipoVenda, 4);
    EXPECT_EQ(pedida.Tipo, QChar(u'T'));
    // This request dates from the second case, the last one that opened the lookup.
    EXPECT_EQ(pedida.Chave, QStringLiteral("1130002222"));
    EXPECT_EQ(recebido.Fone, QStringLiteral("1130009999"));
}

TEST_F(AberturaAntecipada, AnEntranceUnknownOrRefusedByTheSupervisorLeavesNoneChosen)
{
    // Accepts any credentials and names the supervisor, so the outcome below depends only on
    // whether the prompt is cancelled or answered.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &) {
        usuario = QStringLiteral("GERENTE");
        return true;
    });
    AberturaCartao a(*cartao, u'A');
    ASSERT_TRUE(a.AnalisarCartao(QStringLiteral("62")));
    prompter->esperarMensagem(QStringLiteral("Portaria não cadastrada."));
    EXPECT_EQ(a.LerPortaria(77), AberturaCartao::Portaria::NaoCadastrada);
    prompter->cancelarAutorizacao();
    EXPECT_EQ(a.LerPortaria(93), AberturaCartao::Portaria::NaoAutorizada);
    // Neither the unknown entrance nor the cancelled one may leave a code or a value behind, or a
    // later Confirmar could store it.
    EXPECT_EQ(a.iPOR_CODIGO, 0);
    EXPECT_EQ(a.vVCA_VLRPORTARIA, Currency());
    // The same object can try again after a refusal: entrance 93 is now accepted with its value of
    // 80.
    prompter->autorizar(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    EXPECT_EQ(a.LerPortaria(93), AberturaCartao::Portaria::Aceita);
    EXPECT_EQ(a.vVCA_VLRPORTARIA, Currency(80));
}

TEST_F(AberturaAntecipada, TheOpeningScreenOpensACardFromTheKeyboard)
{
    int pedidas = 0;
    QStringList chaves;
    TfrmTouchAtivaInativaCartao::Telas::instancia().Permitir = [&](const QString &chave) {
        chaves << chave;
        // Grants the first request and refuses the following ones, so a single hook covers both
        // the opening and the refused entrance change.
        return ++pedidas == 1;
    };
    // Registered before ExibirForm, because the modal screen holds the test until it closes; the
    // keys and checks run from inside that call.
    aoAbrirModal(QStringLiteral("frmAbrirCartao"), [&](QWidget *w) {
        auto *confirma = w->findChild<QPushButton *>(QStringLiteral("btnConfirma"));
        auto *fone = w->findChild<QLineEdit *>(QStringLiteral("edtFone"));
        // The telephone is locked until a card has been accepted, which fixes the order card,
        // telephone, entrance.
        EXPECT_TRUE(fone->isReadOnly());
        digitar(w, QStringLiteral("63"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), fone);
        EXPECT_FALSE(fone->isReadOnly());
        digitar(w, QStringLiteral("11987650000"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(fone->text(), QStringLiteral("11987650000")) << "a mobile number kept whole";
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edtNome"))->text(), QStringLiteral("ELISA MOURA"));
        EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("edtNroPortaria"));
        EXPECT_FALSE(confirma->isEnabled()) << "no entrance chosen yet";
        digitar(w, QStringLiteral("0"));
        EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("edtNroPortaria"))->text().isEmpty()) << "no entrance 0";
        digitar(w, QStringLiteral("92"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edtDescPortaria"))->text(), QStringLiteral("CAMAROTE"));
        EXPECT_TRUE(confirma->isEnabled());
        prompter->esperarMensagem(QStringLiteral("Cartão aberto com sucesso."));
        // F5 confirms, and the screen then clears itself and returns to the card number, ready for
        // the next card without being reopened.
        tecla(w, Qt::Key_F5);
        EXPECT_EQ(w->focusWidget()->objectName(), QStringLiteral("edtCartao"));
        EXPECT_TRUE(fone->text().isEmpty());
        tecla(w, Qt::Key_F7);
    });
    TfrmAbrirCartao::ExibirForm(u'A');
    EXPECT_EQ(linhaCartao("POR_CODIGO", 63).asInteger(), 92);
    EXPECT_EQ(log(63).size(), 1);
    // A user without the entrance change's permission never sees its screen.
    TfrmAbrirCartao::ExibirForm(u'P');
    // The two modes ask under different permission keys. The second request is refused, so no
    // handler is needed for a second screen.
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("frmAbrirCartao"), QStringLiteral("AlterarPortaria")}));
}

// On the opening screen a number outside the store's restrictions stands, selected for typing
// over, and leaving the field does not refuse it once more; Enter on the number typed over goes on.
TEST_F(AberturaAntecipada, TheOpeningScreenKeepsANumberOutsideTheRestrictionsSelected)
{
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTERVALO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTINI"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_CARVALNUMPORINTFIM"), QStringLiteral("500"));
    TfrmTouchAtivaInativaCartao::Telas::instancia().Permitir = [](const QString &) { return true; };
    aoAbrirModal(QStringLiteral("frmAbrirCartao"), [&](QWidget *w) {
        auto *numero = w->findChild<QLineEdit *>(QStringLiteral("edtCartao"));
        auto *fone = w->findChild<QLineEdit *>(QStringLiteral("edtFone"));
        // One message is queued for one refusal: Return uses it up, and the Tab below has none
        // waiting.
        prompter->esperarMensagem(QStringLiteral("Cartão inválido, não atende as restrições configuradas. "));
        digitar(w, QStringLiteral("501"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(numero->text(), QStringLiteral("501"));
        EXPECT_EQ(numero->selectedText(), QStringLiteral("501"));
        EXPECT_EQ(w->focusWidget(), numero);
        tecla(w, Qt::Key_Tab); // leaving it: no second refusal
        EXPECT_TRUE(prompter->semRespostasPendentes());

        numero->setFocus(Qt::MouseFocusReason);
        // Selecting everything makes 63 replace 501; otherwise the digits would be added to the
        // old number.
        numero->selectAll();
        digitar(w, QStringLiteral("63"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), fone) << "the card typed over is accepted";
        tecla(w, Qt::Key_F7);
    });
    TfrmAbrirCartao::ExibirForm(u'A');
    // Card 63 was accepted but the screen was left without confirming, so nothing is stored.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDACARTAO").asInteger(), 0);
}

TEST_F(AberturaAntecipada, TheCardSaleNeedsTheCardSaleTypeCode)
{
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("N"));
    EXPECT_TRUE(TfrmMenuVendaCartao::UsarMenu());
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    EXPECT_FALSE(TfrmMenuVendaCartao::UsarMenu()) << "immediate closing goes straight to the sale";

    struct Caso
    {
        const char *aberturas, *trppdv;
        QString mensagem;
    };
    // The order shows which setting decides the message: the opening's own code comes first even
    // with CFG_TRPPDV on, then the PDV's, then the general settings. The first text carries the
    // current opening number.
    const Caso casos[] = {
        {"S", "S", QStringLiteral("Não está definido o código do tipo de Venda Cartão para a abertura %1.").arg(MDIdentity->iCAI_ABERTURA)},
        {"N", "S", QStringLiteral("Não está definido o código do tipo de Venda Cartão no cadastro de PDV.")},
        {"N", "N", QStringLiteral("Não está definido o código do tipo de Venda Cartão na aba Configurações Gerais > Códigos Tipo de Venda.")},
    };
    // The identity and the Untmd flag are shared by the whole process, so their values are kept
    // here and put back at the end.
    const int codigo = MDIdentity->gi_CodiVendSiteCart;
    MDIdentity->bPDV_TEF = false;
    const bool fiscal = Untmd::gb_VendCartFisc;
    Untmd::gb_VendCartFisc = false; // the printer's checks are the fiscal tests' own
    for (const Caso &c : casos) {
        definirConfig(QStringLiteral("CFG_TIPOVENDAABERTURA"), QString::fromLatin1(c.aberturas));
        definirConfig(QStringLiteral("CFG_TRPPDV"), QString::fromLatin1(c.trppdv));
        MDIdentity->gi_CodiVendSiteCart = 0;
        prompter->esperarMensagem(c.mensagem);
        EXPECT_FALSE(TfrmMenuVendaCartao::VendaPermitida());
    }
    MDIdentity->gi_CodiVendSiteCart = 3;
    // The settings are still those of the last case; only the type code changed from 0 to 3, so it
    // alone turns the refusal into an acceptance.
    EXPECT_TRUE(TfrmMenuVendaCartao::VendaPermitida());
    EXPECT_EQ(MDIdentity->iVEN_CRZ, -1);
    MDIdentity->gi_CodiVendSiteCart = codigo;
    Untmd::gb_VendCartFisc = fiscal;
}

// Immediate closing takes the main menu straight to the card sale: the same checks as "Venda" run
// first, and a refusal opens nothing.
TEST_F(AberturaAntecipada, TheMainMenuCardEntryChecksBeforeGoingStraightToTheSale)
{
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_TIPOVENDAABERTURA"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_TRPPDV"), QStringLiteral("N"));
    const int codigo = MDIdentity->gi_CodiVendSiteCart;
    const bool touch = MDIdentity->bPDV_TOUCHVDCARTAO, fiscal = Untmd::gb_VendCartFisc;
    MDIdentity->bPDV_TEF = false;
    MDIdentity->bPDV_TOUCHVDCARTAO = true;
    Untmd::gb_VendCartFisc = false;
    QStringList abertas;
    // Notes the name of whatever modal screen opens and closes it with its own button, so that an
    // unexpected screen shows up in the list instead of stopping the test.
    const auto fecharTelas = [&abertas] {
        aoAbrirModal([&abertas](QWidget *w) {
            abertas << w->objectName();
            w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
    };

    MDIdentity->gi_CodiVendSiteCart = 0;
    // A marker value: accepted checks leave -1 here, so a 7 still standing shows that the refusal
    // came before the counter was touched.
    MDIdentity->iVEN_CRZ = 7;
    prompter->esperarMensagem(QStringLiteral("Não está definido o código do tipo de Venda Cartão na aba Configurações Gerais > Códigos Tipo de Venda."));
    // Armed once for both entries. The refused one opens no screen, so the handler is still
    // waiting when the accepted one runs.
    fecharTelas();
    BotaoMenuCartao().abrir();
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u',').toStdString();
    EXPECT_EQ(MDIdentity->iVEN_CRZ, 7) << "a refused entry reads no counter";

    MDIdentity->gi_CodiVendSiteCart = 3;
    BotaoMenuCartao().abrir();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmTouchMenuCartao")});
    EXPECT_EQ(MDIdentity->iVEN_CRZ, -1) << "the checks ran before the card menu";

    MDIdentity->gi_CodiVendSiteCart = codigo;
    MDIdentity->bPDV_TOUCHVDCARTAO = touch;
    Untmd::gb_VendCartFisc = fiscal;
}

// With areas in use the opening asks the card's area; an empty or given-up answer opens the card
// without one, and without areas nothing is asked.
TEST_F(AberturaAntecipada, TheOpeningAsksTheCardsAreaWhereAreasAreUsed)
{
    struct Caso
    {
        const char *numero, *areas;
        bool responde;
        const char *resposta, *guardada;
        int perguntas;
    };
    // Card 71 answers " 12 " and stores 12. Card 72 leaves 13 in the text but gives up, so nothing
    // is stored. Card 73 has areas off, so its 14 is never asked for.
    const Caso casos[] = {
        {"71", "S", true, " 12 ", "12", 1},
        {"72", "S", false, "13", "", 1},
        {"73", "N", true, "14", "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        definirConfig(QStringLiteral("CFG_CARAREA"), QString::fromLatin1(c.areas));
        int perguntas = 0;
        // Installed anew in each turn because it refers to that turn's counter and case.
        TmdCartao::Telas::instancia().InformacaoAdicional = [&](const QString &, const QString &, const QString &, bool NaoNulo,
                                                               QString &Texto) {
            ++perguntas;
            EXPECT_FALSE(NaoNulo) << "an empty area is allowed";
            Texto = QString::fromLatin1(c.resposta);
            return c.responde;
        };
        abrir(c.numero, "1130001111", 91);
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(linhaCartao("VCA_AREA", QByteArray(c.numero).toLongLong()).asString().trimmed(), QString::fromLatin1(c.guardada));
        // ANA opens all three cards, and a customer with an open card is refused at the telephone
        // step. This must follow the check above, since linhaCartao finds only open sales.
        executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_SITUACAO = 'A'"); // the customer free for the next card
    }
}

} // namespace

