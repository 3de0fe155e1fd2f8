// The store registration: a new store written with its technician under the next free code, its
// city's name and state and the zero date of an empty stamped paper; the save's refusals in their
// order; the change that rewrites the head-office codes, adds a missing technician and sets the
// invoice counter; the delete of both rows; and the screen's modes and questions.
#include "TerminaisTeste.h"

#include "backoffice/config/loja/CadastroLoja.h"
#include "backoffice/config/ui/TfrmCadLoja.h"
#include "core/counters/TMDCounters.h"
#include "sale/model/TMD.h"
#include "support/CampoCnpj.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Adds what a store registration needs on top of the terminal: two cities in different states, so
// that a store can move from SP to RJ, a record that can be saved as it stands, and a way to open
// the screen.
class CadLoja : public TerminaisTeste
{
protected:
    void SetUp() override
    {
        // The base creates the database and the terminal, so it has to run before the cities are
        // inserted.
        TerminaisTeste::SetUp();
        executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (3550308, 'SAO PAULO', 'SP') MATCHING (CID_CODIGO)");
        executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (3304557, 'RIO DE JANEIRO', 'RJ') MATCHING (CID_CODIGO)");
    }
    // A store that passes every check.
    static CadastroLoja::Loja valida(int codigo)
    {
        // Several values are given as a user would type them, with a masked CNPJ, a decimal comma
        // and spaces around the technician's name, so that the tests can compare them with what is
        // stored. Each call builds a new record, which a test may alter freely.
        CadastroLoja::Loja l;
        l.codigo = codigo;
        l.campos = {{"LOJ_RAZAOSOCIAL", "Filial Centro Ltda"}, {"LOJ_FANTASIA", "Filial Centro"}, {"LOJ_CNPJ", "11.444.777/0001-61"},
                    {"LOJ_IE", "123456"}, {"LOJ_ENDERECO", "Rua Um"}, {"LOJ_ENDNUM", "10"}, {"LOJ_CEP", "01001-000"},
                    {"CID_CODIGO", "3550308"}, {"LOJ_FONE", "1133334444"}, {"LOJ_PROP", "ANA SILVA"}, {"LOJ_CRT", "3"},
                    {"LOJ_ALIQPIS", "1,65"}, {"TEC_NOME", "  Carlos  "}, {"TEC_CPF", "52998224725"}};
        return l;
    }
    // The screen is shown without blocking and the caller owns it; the tests then drive it with
    // key presses and read its mode.
    std::unique_ptr<TfrmCadLoja> abrir(int codigo = 0)
    {
        auto f = std::make_unique<TfrmCadLoja>(codigo);
        f->show();
        return f;
    }
};

// The store's, its accountant's and its technician's CNPJ take the 2026 form, letters in their
// first twelve places; the technician's is stored without its mask, letters kept.
TEST_F(CadLoja, EveryCnpjOfTheStoreTakesItsAlphanumericForm)
{
    auto f = abrir();
    for (const char *c : {"LOJ_CNPJ", "LOJ_CONTCNPJ", "TEC_CNPJ"})
        ConferirCampoCnpj(f->campo(QString::fromLatin1(c)));
    CadastroLoja::Loja l = valida(3);
    l.campos["TEC_CNPJ"] = QStringLiteral("12.ABC.345/01DE-35");
    // A refusal converts to true, so false means the record was accepted. The message is printed
    // only if the expectation fails.
    EXPECT_FALSE(CadastroLoja::Validar(*md, l)) << CadastroLoja::Validar(*md, l).mensagem.toStdString();
    // The last argument tells a new store (true) from a change to an existing one (false).
    ASSERT_TRUE(CadastroLoja::Gravar(*md, l, true));
    EXPECT_EQ(texto("SELECT TEC_CNPJ FROM CADLOJATECNICO WHERE LOJ_CODIGO = 3"), QStringLiteral("12ABC34501DE35"));
}

TEST_F(CadLoja, NewStoreGoesUnderTheNextFreeCodeWithItsTechnicianCityAndAudit)
{
    auto f = abrir();
    // The handler is called directly in place of a real focus change; it proposes the code.
    f->edtCodigoEnter();
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("2")); // the demo's store is 1
    // F3 on a code that no store has goes straight to insert mode 'I', without a question.
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->modo(), QLatin1Char('I'));
    // Another terminal registers store 2 meanwhile.
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'OUTRA')");
    // Only the field texts of this record are used. Columns for which the screen has no line edit
    // come back null and are skipped, which is why the owner's memo and the tax regime list are
    // set separately below.
    const CadastroLoja::Loja l = valida(2);
    for (auto it = l.campos.cbegin(); it != l.campos.cend(); ++it)
        if (QLineEdit *e = f->campo(it.key()))
            e->setText(it.value());
    // Typed in lower case on purpose: the stored owner is expected as "ANA SILVA".
    f->memProprietario->setPlainText(QStringLiteral("ana silva"));
    // The list counts from zero, and its index 2 is stored as regime 3.
    f->cbxLOJ_CRT->setCurrentIndex(2);
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->modo(), QLatin1Char('B'));
    // The row is looked up under 3, because code 2 was taken after the screen proposed it and the
    // save had to move on. In SQL a null operand makes the whole concatenation null, so the two
    // columns expected to be null go through COALESCE, and any other null would fail the
    // comparison. The typed rate "1,65" is stored as 1.6500, and the empty start date as
    // 1899-12-30 rather than null.
    EXPECT_EQ(texto("SELECT LOJ_FANTASIA || '/' || LOJ_CNPJ || '/' || LOJ_CEP || '/' || LOJ_CIDADE || '/' || LOJ_UF || '/' || LOJ_PROP || '/' || "
                    "LOJ_CRT || '/' || LOJ_ALIQPIS || '/' || LOJ_PARTIMBDATAINI || '/' || COALESCE(LOJ_NIT, 'null') || '/' || "
                    "COALESCE(LOJ_CODLJSITE, 'null') FROM CADLOJA WHERE LOJ_CODIGO = 3"),
              QStringLiteral("Filial Centro/11444777000161/01001-000/SAO PAULO/SP/ANA SILVA/3/1.6500/1899-12-30/null/null"));
    // The query trims the name itself, so this does not check whether the save removes the spaces
    // typed around it. The empty technician's CNPJ must be stored as null, not as an empty text.
    EXPECT_EQ(texto("SELECT TRIM(TEC_NOME) || '/' || TEC_CPF || '/' || COALESCE(TEC_CNPJ, 'null') FROM CADLOJATECNICO WHERE LOJ_CODIGO = 3"),
              QStringLiteral("Carlos/52998224725/null"));
    // The audit names the code typed.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/2/1/2 - Filial Centro")});
}

TEST_F(CadLoja, SaveRefusesInOrderNamingTheField)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    struct Caso
    {
        const char *nome;
        // Applied to a record that passes, so a refusal can come only from the change made here.
        std::function<void(CadastroLoja::Loja &)> mudar;
        const char *mensagem; // nullptr: accepted
        const char *coluna;
    };
    using L = CadastroLoja::Loja;
    // The first row proves that the unaltered record passes; without it the refusals would say
    // little. Rows with more than one problem fix the order of the checks: with only a bad end
    // date typed, the missing number is reported first. A typed text that is no date has its own
    // flag, because an invalid QDate already stands for an empty field. The limits are tested at
    // their edge: establishment 32768 is refused, and an end date equal to the start is accepted.
    const Caso casos[] = {
        {"valid", [](L &) {}, nullptr, nullptr},
        {"unknown currency", [](L &l) { l.campos["LOJ_MOEDACUPOM"] = "9"; }, "Código moeda não cadastrado.", "LOJ_MOEDACUPOM"},
        {"known currency", [](L &l) { l.campos["LOJ_MOEDACUPOM"] = "1"; }, nullptr, nullptr},
        {"no name", [](L &l) { l.campos["LOJ_RAZAOSOCIAL"] = " "; }, "Preencha o campo RAZÃO SOCIAL.", "LOJ_RAZAOSOCIAL"},
        {"bad CNPJ", [](L &l) { l.campos["LOJ_CNPJ"] = "11.444.777/0001-62"; }, "CNPJ inválido.", "LOJ_CNPJ"},
        {"a CPF is accepted", [](L &l) { l.campos["LOJ_CNPJ"] = "529.982.247-25"; }, nullptr, nullptr},
        {"unknown city", [](L &l) { l.campos["CID_CODIGO"] = "99"; }, "Código da cidade não cadastrado.", "CID_CODIGO"},
        {"unknown accountant's city", [](L &l) { l.campos["CID_CODIGOCONT"] = "99"; }, "Código da cidade do contabilista não cadastrado.",
         "CID_CODIGOCONT"},
        {"zero CEP", [](L &l) { l.campos["LOJ_CEP"] = "00000-000"; }, "CEP inválido.", "LOJ_CEP"},
        {"zero phone", [](L &l) { l.campos["LOJ_FONE"] = "000"; }, "TELEFONE inválido.", "LOJ_FONE"},
        {"I.M. without CNAE", [](L &l) { l.campos["LOJ_IM"] = "77"; }, "O campo CNAE se torna obrigatório caso seja informado a I.M.", "LOJ_CNAE"},
        {"accountant's CPF", [](L &l) { l.campos["LOJ_CONTCPF"] = "111.111.111-12"; }, "CPF inválido.", "LOJ_CONTCPF"},
        {"establishment too big", [](L &l) { l.campos["LOJ_NRESTABELECIMENTO"] = "32768"; },
         "O número do estabelecimento deve ser menor que 32768.", "LOJ_NRESTABELECIMENTO"},
        {"stamped paper without number", [](L &l) { l.timbradoInicio = QDate(2026, 1, 1); }, "Digite o número do timbrado.", "LOJ_PARTIMBNUMERO"},
        {"stamped paper without end", [](L &l) { l.campos["LOJ_PARTIMBNUMERO"] = "5"; l.timbradoInicio = QDate(2026, 1, 1); },
         "Digite a data final de validade do timbrado.", "LOJ_PARTIMBDATAFIM"},
        {"end before start", [](L &l) { l.campos["LOJ_PARTIMBNUMERO"] = "5"; l.timbradoInicio = QDate(2026, 1, 2); l.timbradoFim = QDate(2026, 1, 1); },
         "Data final de validade do timbrado deve ser maior ou igual à data inicial.", "LOJ_PARTIMBDATAINI"},
        {"a start typed that is no date", [](L &l) { l.campos["LOJ_PARTIMBNUMERO"] = "5"; l.timbradoInicioInvalido = true; l.timbradoFim = QDate(2026, 1, 2); },
         "Data inicial inválida.", "LOJ_PARTIMBDATAINI"},
        {"an end typed that is no date", [](L &l) { l.campos["LOJ_PARTIMBNUMERO"] = "5"; l.timbradoInicio = QDate(2026, 1, 2); l.timbradoFimInvalido = true; },
         "Data final inválida.", "LOJ_PARTIMBDATAFIM"},
        {"only a bad date typed still asks for the number", [](L &l) { l.timbradoFimInvalido = true; }, "Digite o número do timbrado.",
         "LOJ_PARTIMBNUMERO"},
        {"end equal to start", [](L &l) { l.campos["LOJ_PARTIMBNUMERO"] = "5"; l.timbradoInicio = l.timbradoFim = QDate(2026, 1, 2); }, nullptr, nullptr},
        {"invoice number being set left empty", [](L &l) { l.editandoFatura = true; }, "Digite o número atual da fatura.", "LOJ_ANGFATNUMATUAL"},
        {"technician's CNPJ", [](L &l) { l.campos["TEC_CNPJ"] = "123"; }, "CNPJ do Técnico inválido.", "TEC_CNPJ"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh record for each case keeps one case's change from reaching the next.
        CadastroLoja::Loja l = valida(5);
        c.mudar(l);
        const CadastroLoja::Recusa r = CadastroLoja::Validar(*md, l);
        // An accepted case expects both the message and the column to be empty, so a refusal that
        // names no field would fail as well.
        EXPECT_EQ(r.mensagem, c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        EXPECT_EQ(r.coluna, c.coluna ? QString::fromLatin1(c.coluna) : QString());
    }
    // A store issuing NFC-e must say its tax regime, and the Simples rate under regime 1.
    md->gb_NFCSAT = true;
    // The same record is changed step by step: regime "0" counts as not selected, "1" then asks
    // for the Simples rate, and "4,5" with its decimal comma satisfies it.
    CadastroLoja::Loja l = valida(5);
    l.campos["LOJ_CRT"] = "0";
    EXPECT_EQ(CadastroLoja::Validar(*md, l).mensagem, QStringLiteral("Selecione um CRT."));
    l.campos["LOJ_CRT"] = "1";
    EXPECT_EQ(CadastroLoja::Validar(*md, l).mensagem, QStringLiteral("Informe uma Aliq. Simples Nacional."));
    l.campos["LOJ_ALIQSIMPLES"] = "4,5";
    EXPECT_FALSE(CadastroLoja::Validar(*md, l));
    // A zero address number is reported by a function of its own, because the screen turns it into
    // a yes or no question.
    EXPECT_TRUE(CadastroLoja::NumeroZero([] { auto z = valida(5); z.campos["LOJ_ENDNUM"] = "0"; return z; }()));
}

TEST_F(CadLoja, ChangeRewritesSiteCodesAddsTheTechnicianSetsTheInvoiceCounterAndSeesTheNewState)
{
    CadastroLoja::Loja l = valida(4);
    ASSERT_TRUE(CadastroLoja::Gravar(*md, l, true));
    // Saving the new store also wrote its technician. Removing that row makes the change below
    // meet a store without one, where it has to insert rather than update.
    executar("DELETE FROM CADLOJATECNICO WHERE LOJ_CODIGO = 4");
    CadastroLoja::Loja lida;
    ASSERT_TRUE(CadastroLoja::Ler(*md, 4, lida));
    // The mask was dropped when the store was saved, so the number reads back as 14 plain
    // characters.
    EXPECT_EQ(lida["LOJ_CNPJ"], QStringLiteral("11444777000161"));
    EXPECT_EQ(lida.ufCidade, QStringLiteral("SP"));
    EXPECT_FALSE(lida.timbradoInicio.isValid()); // the zero date reads as empty
    lida.campos["LOJ_CODLJSITE"] = "77";
    // Only the city code is changed. The new LOJ_UF, RJ, must be derived from the city's row by
    // the save.
    lida.campos["CID_CODIGO"] = "3304557";
    lida.campos["TEC_NOME"] = "Dora";
    // The invoice number is not just a column of the form: the save passes it to the ANG_CODIGO
    // counter of store 4, which is read back below.
    lida.campos["LOJ_ANGFATNUMATUAL"] = "150";
    bool estadoMudou = false;
    ASSERT_TRUE(CadastroLoja::Gravar(*md, lida, false, &estadoMudou));
    EXPECT_TRUE(estadoMudou);
    EXPECT_EQ(texto("SELECT LOJ_CODLJSITE || '/' || LOJ_UF FROM CADLOJA WHERE LOJ_CODIGO = 4"), QStringLiteral("77/RJ"));
    EXPECT_EQ(texto("SELECT TEC_NOME FROM CADLOJATECNICO WHERE LOJ_CODIGO = 4"), QStringLiteral("Dora"));
    EXPECT_EQ(md->ExibirControle(4, QStringLiteral("ANG_CODIGO")), 150);
    // Saving the same record again moves nothing, since the stored city is already in RJ. The flag
    // still holds true from the first save, so this also shows that the save resets it.
    ASSERT_TRUE(CadastroLoja::Gravar(*md, lida, false, &estadoMudou));
    EXPECT_FALSE(estadoMudou);
    // The third part of each entry is the action, 1 for the insert and 2 for a change. The second
    // change is logged although it altered no value.
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("1/2/1/4 - Filial Centro"), QStringLiteral("1/2/2/4 - Filial Centro"),
                                        QStringLiteral("1/2/2/4 - Filial Centro")}));

    // Each store numbers its own invoices: the program runs for store 1, whose counter is neither
    // shown for store 4 nor moved by its save.
    ASSERT_EQ(md->iLOJ_CODIGO, 1);
    (void)md->GerarControle(1, QStringLiteral("ANG_CODIGO"), 40, true);
    // The counters now stand at 40 for store 1 and 150 for store 4, so reading the wrong store's
    // counter would show at once.
    ASSERT_TRUE(CadastroLoja::Ler(*md, 4, lida));
    EXPECT_EQ(lida["LOJ_ANGFATNUMATUAL"], QStringLiteral("150"));
    lida.campos["LOJ_ANGFATNUMATUAL"] = "160";
    ASSERT_TRUE(CadastroLoja::Gravar(*md, lida, false, &estadoMudou));
    // Both counters are checked, because a save that used the program's own store would leave 4 at
    // 150 and move 1 to 160.
    EXPECT_EQ(md->ExibirControle(4, QStringLiteral("ANG_CODIGO")), 160);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("ANG_CODIGO")), 40);
}

TEST_F(CadLoja, DeletingTheInstallationsOwnStoreRemovesBothRowsAndClearsItsCode)
{
    CadastroLoja::Loja l = valida(6);
    ASSERT_TRUE(CadastroLoja::Gravar(*md, l, true));
    // Set only after the store exists, to make it the installation's own store for the delete.
    md->iLojaPadrao = 6;
    ASSERT_TRUE(CadastroLoja::Excluir(*md, 6, QStringLiteral("Filial Centro")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADLOJA WHERE LOJ_CODIGO = 6"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADLOJATECNICO WHERE LOJ_CODIGO = 6"), 0);
    // The installation's store code falls back to 0, while the store the program is working in
    // stays 1.
    EXPECT_EQ(md->iLojaPadrao, 0);
    EXPECT_EQ(md->iLOJ_CODIGO, 1);
    // Here the entry is filed under the deleted store, 6, whereas the inserts and changes in the
    // other tests are filed under store 1. The last entry is taken because creating the store
    // logged one too.
    EXPECT_EQ(auditoria().last(), QStringLiteral("6/2/3/6 - Filial Centro"));
}

TEST_F(CadLoja, ScreenAsksBeforeChangingAnExistingStoreAndNoWritesNothing)
{
    auto f = abrir();
    f->edtCodigo->setText(QStringLiteral("1"));
    // The question comes up while the key press is being handled, so its answer has to be scripted
    // before the key is sent. Answering no leaves the screen in its browsing mode 'B'.
    prompter->responder(false, QStringLiteral("Já existe loja com o código 1. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->modo(), QLatin1Char('B'));
    prompter->responder(true, QStringLiteral("Já existe loja com o código 1. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->modo(), QLatin1Char('E'));
    EXPECT_EQ(f->campo(QStringLiteral("LOJ_FANTASIA"))->text(), QStringLiteral("Mendro Demonstração"));
    // Read from the database before any editing, to be compared at the end with what the refused
    // save left there.
    const QString antes = texto("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = 1");
    f->campo(QStringLiteral("LOJ_FANTASIA"))->setText(QStringLiteral("Outro nome"));
    // These fields get acceptable values so that the address number and the technician's CNPJ are
    // the only objections left.
    f->campo(QStringLiteral("CID_CODIGO"))->setText(QStringLiteral("3550308"));
    f->campo(QStringLiteral("LOJ_CEP"))->setText(QStringLiteral("01001000"));
    f->campo(QStringLiteral("LOJ_FONE"))->setText(QStringLiteral("1133334444"));
    f->memProprietario->setPlainText(QStringLiteral("ANA"));
    f->campo(QStringLiteral("LOJ_ENDNUM"))->setText(QStringLiteral("0"));
    // The zero address number is asked about before the technician's documents are checked.
    f->campo(QStringLiteral("TEC_CNPJ"))->setText(QStringLiteral("123"));
    // The order is proved by scripting both steps: the yes lets the save go on, and only then may
    // the CNPJ message appear and stop it, with the screen still in edit mode.
    prompter->responder(true, QStringLiteral("NÚMERO do endereço está igual a zero. Deseja continuar? (selecione SIM apenas se o endereço da loja "
                                             "realmente não possui número)"));
    prompter->esperarMensagem(QStringLiteral("CNPJ do Técnico inválido."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->modo(), QLatin1Char('E'));
    // Checks that the scripted question and message were both used up; the mode alone would not
    // show that the question was asked.
    prompter->verificarPendentes();
    f->campo(QStringLiteral("TEC_CNPJ"))->clear();
    // "No" to a zero address number returns to it.
    prompter->responder(false, QStringLiteral("NÚMERO do endereço está igual a zero. Deseja continuar? (selecione SIM apenas se o endereço da loja "
                                              "realmente não possui número)"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->modo(), QLatin1Char('E'));
    f->campo(QStringLiteral("LOJ_ENDNUM"))->setText(QStringLiteral("12"));
    // Saying no to the final confirmation leaves edit mode, unlike the no to the address number,
    // which keeps the screen in 'E' for a correction.
    prompter->responder(false, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->modo(), QLatin1Char('B'));
    EXPECT_EQ(texto("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = 1"), antes);

    // A user who may only look does not insert.
    md->sUSU_NOME = QStringLiteral("BETO");
    // A second screen is opened after the user was switched. Code 40 has no store, so no question
    // about an existing one gets in the way of the permission message.
    auto g = abrir();
    g->edtCodigo->setText(QStringLiteral("40"));
    prompter->esperarMensagemContendo(QStringLiteral("permissão"));
    tecla(g.get(), Qt::Key_F3);
    EXPECT_EQ(g->modo(), QLatin1Char('B'));
}

TEST_F(CadLoja, MovingThisStoreToAnotherStateAppliesThatStatesLegalProfile)
{
    // The three rows form a chain: state SP leads to profile V, profile V gives field 1 the value
    // 'S', and field 1 is the setting CFG_ARQREDZBLOQSIST. Following it to the end must leave that
    // setting at 'S' in the store's configuration.
    executar("INSERT INTO CADCAMPO (LOJ_CODIGO, CAM_CODIGO, CAM_NOME) VALUES (1, 1, 'CFG_ARQREDZBLOQSIST')");
    executar("INSERT INTO PAFCONFIGPERFILUF (LOJ_CODIGO, PPU_UF, PPU_PERFIL) VALUES (1, 'SP', 'V')");
    executar("INSERT INTO PAFCONFIGPERFIL (LOJ_CODIGO, PCP_PERFIL, CAM_CODIGO, PCP_VALOR) VALUES (1, 'V', 1, 'S')");
    auto f = abrir();
    f->edtCodigo->setText(QStringLiteral("1"));
    prompter->responder(true, QStringLiteral("Já existe loja com o código 1. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->modo(), QLatin1Char('E'));
    // The city is what moves the store: its row gives the state SP, for which the profile above
    // was registered.
    f->campo(QStringLiteral("CID_CODIGO"))->setText(QStringLiteral("3550308"));
    f->campo(QStringLiteral("LOJ_CEP"))->setText(QStringLiteral("01001000"));
    f->campo(QStringLiteral("LOJ_FONE"))->setText(QStringLiteral("1133334444"));
    f->campo(QStringLiteral("LOJ_ENDNUM"))->setText(QStringLiteral("12"));
    f->memProprietario->setPlainText(QStringLiteral("ANA"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    // If the save stops early, the prompter's texts are printed, which shows the message or
    // question that stopped it.
    ASSERT_EQ(f->modo(), QLatin1Char('B')) << prompter->textos().join('|').toStdString();
    // The profile name is read through the terminal and the setting it brings straight from the
    // table, so both ends of the chain are checked.
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_PAFPERFIL")), QStringLiteral("V"));
    EXPECT_EQ(texto("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_ARQREDZBLOQSIST'"), QStringLiteral("S"));
}

// Another store moving to another state re-applies the legal profile too, the one of this
// program's own store; and a stamped-paper date typed that is no date is refused, never stored.
TEST_F(CadLoja, AnotherStoreMovingReappliesTheProfileAndABadDateIsRefused)
{
    executar("INSERT INTO CADCAMPO (LOJ_CODIGO, CAM_CODIGO, CAM_NOME) VALUES (1, 1, 'CFG_ARQREDZBLOQSIST')");
    executar("INSERT INTO PAFCONFIGPERFILUF (LOJ_CODIGO, PPU_UF, PPU_PERFIL) VALUES (1, 'SP', 'V')");
    executar("INSERT INTO PAFCONFIGPERFIL (LOJ_CODIGO, PCP_PERFIL, CAM_CODIGO, PCP_VALOR) VALUES (1, 'V', 1, 'S')");
    // Places this program's own store in SP, the only state given a profile here. The update is
    // direct, so the screen takes no part in it.
    executar("UPDATE CADLOJA SET CID_CODIGO = 3550308 WHERE LOJ_CODIGO = 1");
    CadastroLoja::Loja outra = valida(2);
    // Store 2 starts in SP too, through the city of the valid record, so that choosing the Rio
    // city below is a real change of state.
    ASSERT_TRUE(CadastroLoja::Gravar(*md, outra, true));
    auto f = abrir();
    f->edtCodigo->setText(QStringLiteral("2"));
    prompter->responder(true, QStringLiteral("Já existe loja com o código 2. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->modo(), QLatin1Char('E'));
    f->campo(QStringLiteral("CID_CODIGO"))->setText(QStringLiteral("3304557"));
    // The stamped-paper fields are enabled by hand, so the test does not depend on what the screen
    // would require before opening them.
    f->campo(QStringLiteral("LOJ_PARTIMBNUMERO"))->setEnabled(true);
    f->campo(QStringLiteral("LOJ_PARTIMBNUMERO"))->setText(QStringLiteral("5"));
    f->dedLOJ_PARTIMBDATAINI->setEnabled(true);
    f->dedLOJ_PARTIMBDATAFIM->setEnabled(true);
    f->dedLOJ_PARTIMBDATAINI->setText(QStringLiteral("01/01/2026"));
    // February has no 31st, so this text is no date. It must be refused as a bad date, not taken
    // for an empty field.
    f->dedLOJ_PARTIMBDATAFIM->setText(QStringLiteral("31/02/2026"));
    prompter->esperarMensagem(QStringLiteral("Data final inválida."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->modo(), QLatin1Char('E'));
    // The refusal must come before anything is written, so the stamped-paper number typed along
    // with the bad date is not stored either.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADLOJA WHERE LOJ_CODIGO = 2 AND LOJ_PARTIMBNUMERO IS NOT NULL"), 0);
    // The screen stayed in edit mode with the other fields as typed, so correcting this one date
    // is enough to save.
    f->dedLOJ_PARTIMBDATAFIM->setText(QStringLiteral("31/12/2026"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    ASSERT_EQ(f->modo(), QLatin1Char('B')) << prompter->textos().join('|').toStdString();
    // Store 2 has moved to RJ, which has no profile here. Finding V therefore shows that the
    // profile was chosen by store 1's state, SP.
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_PAFPERFIL")), QStringLiteral("V"));
}

// Enter on the last field of a page leads to the page of the fields that follow.
TEST_F(CadLoja, EnterOnAPagesLastFieldOpensTheNextPage)
{
    auto f = abrir();
    f->edtCodigo->setText(QStringLiteral("1"));
    prompter->responder(true, QStringLiteral("Já existe loja com o código 1. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->modo(), QLatin1Char('E'));
    // A disabled widget cannot take the focus, and this date is one of the fields that Enter is
    // pressed on below.
    f->dedLOJ_PARTIMBDATAFIM->setEnabled(true);
    auto *paginas = f->findChild<QTabWidget *>(QStringLiteral("pgcPaginas"));
    ASSERT_NE(paginas, nullptr);
    // Each entry pairs the last field of a page with the title of the page that Enter must open.
    const struct
    {
        QWidget *campo;
        const char *pagina;
    } casos[] = {{f->campo(QStringLiteral("CID_CODIGO")), "Contato"},
                 {f->campo(QStringLiteral("LOJ_CONTEMAIL")), "Tributação"},
                 {f->campo(QStringLiteral("LOJ_LFECODVERSAOSRP")), "Dados Exterior"},
                 {f->dedLOJ_PARTIMBDATAFIM, "Dados Exterior (cont.)"},
                 {f->campo(QStringLiteral("LOJ_REPLEGRAZAOSOCIAL")), "Técnico"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagina);
        ASSERT_NE(c.campo, nullptr);
        // Climbs from the field through its parents until one of them is a page of the tab widget;
        // indexOf gives -1 for the others. The page has to be in front before the field can
        // receive the focus.
        for (QWidget *p = c.campo; p; p = p->parentWidget())
            if (const int i = paginas->indexOf(p); i >= 0)
                paginas->setCurrentIndex(i);
        c.campo->setFocus();
        tecla(f.get(), Qt::Key_Return);
        EXPECT_EQ(paginas->tabText(paginas->currentIndex()), QString::fromUtf8(c.pagina));
        // Turning the page is not enough: the focus must also land inside it, or the next key
        // would go to a field out of sight. The null check keeps a lost focus a readable failure.
        QWidget *foco = f->focusWidget();
        EXPECT_TRUE(foco && paginas->currentWidget()->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "no focus");
    }
    // Going through the pages with Enter must neither save nor cancel the edit.
    EXPECT_EQ(f->modo(), QLatin1Char('E'));
}

} // namespace
