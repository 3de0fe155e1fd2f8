// The back office's customer side on a real store database: the customer registration (insert,
// change, the code another terminal took, the question answered No, the delete and its counter,
// the checks that refuse), the agreement, street and city registrations, the customer history, the
// customers menu and the agreement statement per day and customer.
#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "customers/ClienteRetaguarda.h"
#include "customers/ExtratoConvenioPeriodo.h"
#include "customers/retaguarda/TfrmCadClienteRetaguarda.h"
#include "customers/retaguarda/TfrmCadConvenio.h"
#include "customers/retaguarda/TfrmCadLocalidade.h"
#include "customers/retaguarda/TfrmMenuCliente.h"
#include "sale/model/TMD.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/MendroBtnMenu.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Read once when the test program starts. The tests compare it with dates the screens fill in
// while they run, so both sides must fall on the same calendar day.
const QDate Hoje = QDate::currentDate();

// Fixture for the tests that need a store database. GoogleTest builds a new object for each test,
// so the database, the temporary folder, the data module and the scripted answers start afresh and
// nothing one test stores is visible to the next. A test seeds rows by SQL, opens a screen, drives
// it with key events, and then checks the outcome in three places: the tables (ler, contar), the
// code counters (contador) and the audit log (auditoria).
class CadastrosRetaguarda : public ::testing::Test
{
protected:
    // Works in dependency order: rows first, then the data module and its connection, then the
    // settings that need both. A failed ASSERT leaves this method at once and the test body is
    // skipped, but TearDown still runs, possibly with md still empty.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        {
            // The inner block limits the life of this attachment. The transaction is declared
            // after it and so is destroyed first, and both are gone before the data module opens
            // its own connection to the same store.
            auto att = db.anexar();
            auto tr = att->startTransaction();
            QFile f(QDir(QStringLiteral(MENDRO_DEMO_DIR)).filePath(QStringLiteral("0100_loja.sql")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
                att->execute(*tr, cmd);
            att->execute(*tr, QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('ANA', 0)"));
            // Gives the user one permission row per form by copying CADPROGRAMA as it stands at
            // this moment, so it must run after whatever fills that table. The rows cover store 1
            // only; a test that works on another store has to add its own.
            att->execute(*tr, QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) SELECT 1, 'ANA', PRG_FORM, '2' "
                                             "FROM CADPROGRAMA"));
            // The fee most tests use, with both the value and the percentage switched on. It is
            // what the screens show as "R$ 5,00 + 2,50 %".
            att->execute(*tr, QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_VALOR, "
                                             "TXE_TRABPERCENTUAL, TXE_PERCENTUAL) VALUES (1, 1, 'CENTRO', 'S', 5, 'S', 2.5)"));
            // Agreements 1 and 3 are seeded and code 2 is left free. Code 1 becomes the default
            // agreement through CFG_CNV_PADRAO below, while 3 is the highest code, from which the
            // agreement test sets its counter.
            att->execute(*tr, QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 1, 'PARTICULAR')"));
            att->execute(*tr, QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 3, 'CORVIMAR')"));
            tr->commit();
        }
        prompter = std::make_unique<ScriptedPrompter>();
        // The screens are constructed without arguments, so they reach this object through what
        // makeCurrent sets. It has to be in place before a test opens its first screen.
        md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        md->abrirConexao(db.loja());
        md->iLojaPadrao = md->iLOJ_CODIGO = 1;
        md->iPDV_CODIGO = 1;
        md->sUSU_NOME = QStringLiteral("ANA");
        md->sMOE_SIMBOLO = QStringLiteral("R$");
        md->sPathLOG = md->sPathLogPDV = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
        QDir().mkpath(md->sPathLOG);
        // The data module asks for permissions through this hook, and the tests route it to the
        // real check. The rows inserted above for ANA therefore decide which forms open.
        md->aoVerificarPermissao = [](const QString &usuario, const QString &form) { return Untfuncoes::VerificarPermissao(usuario, form); };
        md->DefinirBancoLog(db.log());
        // The order counts: the tests pick the second kind, CNPJ, by its index 1 in the combo. The
        // punctuation of the mask is part of the stored number, so the digits 52998224725 are read
        // back as 529.982.247-25.
        md->aDocIdentificacao = {{1, 1, QStringLiteral("CPF"), QStringLiteral("000.000.000-00;1;_")},
                                 {2, 2, QStringLiteral("CNPJ"), QStringLiteral("00.000.000/0000-00;1;_")}};
        // definirConfig reloads the settings through md, so these calls can come only after the
        // data module exists and is connected. 'T' lets the customer screen open with the seeded
        // fee; one test changes it to 'R', which makes a region necessary as well.
        definirConfig(QStringLiteral("CFG_DELTIPOTAXA"), QStringLiteral("T"));
        definirConfig(QStringLiteral("CFG_CNV_PADRAO"), QStringLiteral("1"));
    }
    // Open work is cancelled while the connection still exists, then the data module goes before
    // the prompter. The check for null covers a SetUp that stopped before md was created.
    void TearDown() override
    {
        if (md)
            md->CancelarTrabalhoAberto();
        md.reset();
        prompter.reset();
    }
    // Stores a setting of store 1 and reloads the settings held by the data module, so that table
    // and memory agree. MATCHING on store and key makes a repeated call replace the value instead
    // of adding a second row. Screens already open are affected too where they read the setting at
    // the time of saving.
    void definirConfig(const QString &chave, const QString &valor)
    {
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                                   "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                    {{"C", chave}, {"V", valor}});
        md->CarregarConfigGeral();
    }
    // Reads one value as text, with a null shown as "<nulo>" so that it cannot be confused with an
    // empty string. In SQL a single null operand makes a whole || chain null, so one unset column
    // would turn the entire joined result into "<nulo>". That is why the queries below wrap
    // columns that may be unset in COALESCE.
    QString ler(const QString &sql, const SqlParams &p = {})
    {
        const SqlValue v = db.ler(sql, p);
        return v.isNull() ? QStringLiteral("<nulo>") : v.asString();
    }
    int contar(const QString &sql) { return int(db.ler(sql).asInteger()); }
    // Reads the counter of store 1 from the column named by the argument. The codes proposed on
    // the screens are this number plus one: a counter of 0 proposes 1.
    int contador(const char *campo) { return md->ExibirControle(1, QString::fromLatin1(campo)); }
    // Returns the audit entries in the order of their codes, each as
    // store/module/action/description. In the tests' expectations the action is 1 for an insert, 2
    // for a change and 3 for a delete. It opens its own attachment to the log database and so sees
    // what the screens have committed there. The description is stored encrypted and is decrypted
    // with the basic key before comparison.
    QStringList auditoria()
    {
        QStringList l;
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM LOG ORDER BY LOG_CODIGO"));
        for (ds->First(); !ds->Eof(); ds->Next())
            l << QStringLiteral("%1/%2/%3/%4")
                     .arg(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("MOD_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("LAC_CODIGO")).asInteger())
                     .arg(Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(), U_cipher::chaveBasica()));
        return l;
    }
    // Opens a registration screen other than the customer's. The counter column and the form name
    // are set before construction because the constructor receives neither. EXPECT is used since
    // ASSERT needs a function returning void. Inside this template the parameter contador hides
    // the method of the same name.
    template <class Tela> std::unique_ptr<Tela> abrir(const char *form, const char *contador)
    {
        Untcadpadrao::SetCodControle(QString::fromLatin1(contador));
        Untcadpadrao::SetFrmName(QString::fromLatin1(form));
        auto f = std::make_unique<Tela>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QString::fromLatin1(form)));
        f->show();
        return f;
    }
    // The customer screen has its own preparation step, which also takes a code. With 0 it opens
    // ready for a new customer; with a code such as 7 it comes up with that customer already
    // loaded for change.
    std::unique_ptr<TfrmCadClienteRetaguarda> abrirCliente(int codigo = 0)
    {
        Untcadpadrao::SetCodControle(QStringLiteral("CLI_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadClienteRetaguarda"));
        auto f = std::make_unique<TfrmCadClienteRetaguarda>();
        EXPECT_TRUE(f->Preparar(codigo, QStringLiteral("frmCadClienteRetaguarda")));
        f->show();
        return f;
    }
    // Types a code and confirms it with Enter. The focus must be on the code field before the key
    // is sent, because Enter acts according to the focused field. Afterwards the screen is in mode
    // 'E' if the code exists, which the callers assert before editing.
    void carregar(TCadPadrao &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
    // Starts an insert with F3 and fills the name and the seeded fee, leaving the agreement to the
    // screen's default. A failed ASSERT here ends this helper alone, not the test that called it.
    void novoCliente(TfrmCadClienteRetaguarda &f, const QString &nome)
    {
        tecla(&f, Qt::Key_F3);
        ASSERT_EQ(f.cEstadoTabela, 'I');
        f.edtNome->setText(nome);
        f.edtTaxa->setText(QStringLiteral("1"));
    }

    // Members are destroyed in reverse order, so the data module would go before the database and
    // folder it uses even without the explicit resets in TearDown.
    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
};

// ---- Customer registration ----------------------------------------------------------------------

TEST_F(CadastrosRetaguarda, ACustomerIsIncludedChangedAndDeletedWithItsDocumentAuditAndCounter)
{
    auto f = abrirCliente();
    EXPECT_EQ(f->edtCodigo()->text(), "1");
    novoCliente(*f, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(f->edtConvenio->text(), "1") << "the default agreement";
    EXPECT_EQ(f->edtDtCadastro->text(), Hoje.toString(QStringLiteral("dd/MM/yyyy")));
    f->edtDocumento->setText(QStringLiteral("52998224725"));
    f->edtCEI->setText(QStringLiteral("123456789012"));
    // setText also works on a disabled field, so the text 999 really is in the control. The '-' at
    // the end of the row read below shows that the save leaves CLI_IE null when the document is a
    // CPF.
    f->edtIE->setText(QStringLiteral("999"));
    EXPECT_FALSE(f->edtIE->isEnabled()) << "IE only for a CNPJ";
    f->ckbLimite->setChecked(true);
    f->edtLimite->setText(QStringLiteral("150,00"));
    // Answers are queued before the key is sent: the question appears and is answered while tecla
    // is still running. The same order holds for the expected messages in the other tests.
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // The modes seen in these tests are 'B' at rest, 'I' inserting and 'E' changing an existing
    // record. A completed save returns the customer screen to 'B' and proposes the next code.
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // The document number lives in a table of its own, so the inner join yields a row only if the
    // customer points to a document of the same store. The cast fixes two decimals, which makes
    // the limit typed as 150,00 compare as 150.00.
    EXPECT_EQ(ler(QStringLiteral("SELECT C.CLI_NOME || '|' || D.DOC_DOCUMENTO || '|' || C.TXE_CODIGO || '|' || C.CNV_CODIGO || '|' || C.CLI_CEI "
                                 "|| '|' || C.CLI_LIMITE || '|' || CAST(C.CLI_LIMITEDBT AS NUMERIC(15,2)) || '|' || COALESCE(C.CLI_IE, '-') "
                                 "FROM CADCLIENTE C JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                                 "WHERE C.CLI_CODIGO = 1")),
              "JOAO DA SILVA|529.982.247-25|1|1|123456789012|S|150.00|-");
    EXPECT_EQ(contador("CLI_CODIGO"), 1);
    EXPECT_EQ(f->edtCodigo()->text(), "2");

    // On change an emptied CEI keeps its stored value.
    carregar(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDocumento->text(), "529.982.247-25");
    EXPECT_EQ(f->lblTaxaValor->text(), QStringLiteral("R$ 5,00 + 2,50 %"));
    f->edtCEI->clear();
    f->edtNome->setText(QStringLiteral("JOAO S. SILVA"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler(QStringLiteral("SELECT CLI_NOME || '|' || CLI_CEI FROM CADCLIENTE WHERE CLI_CODIGO = 1")), "JOAO S. SILVA|123456789012");

    // Deleting the highest code lowers the counter: the code is proposed again.
    carregar(*f, 1);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTE")), 0);
    EXPECT_EQ(contador("CLI_CODIGO"), 0);
    EXPECT_EQ(f->edtCodigo()->text(), "1");
    // One entry per completed operation, each with the code and the name current at that moment:
    // the first keeps the name as inserted, while the change and the delete carry the new one.
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("1/27/1/1 - JOAO DA SILVA"), QStringLiteral("1/27/2/1 - JOAO S. SILVA"),
                                        QStringLiteral("1/27/3/1 - JOAO S. SILVA")}));
}

TEST_F(CadastrosRetaguarda, ACodeAnotherTerminalTookMovesTheNewCustomerToTheNextCode)
{
    auto f = abrirCliente();
    novoCliente(*f, QStringLiteral("MARIA"));
    // Inserted after F3, when code 1 has already been proposed, and without touching the counter.
    // The collision can therefore be noticed only while saving, which is the case under test.
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 1, 'OUTRO TERMINAL')"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE CLI_CODIGO = 2")), "MARIA");
    EXPECT_EQ(ler(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE CLI_CODIGO = 1")), "OUTRO TERMINAL");
    // The log must carry the code finally used, 2, not the 1 shown when the insert began. The
    // counter also ends at 2, so the next proposal does not collide again.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/27/1/2 - MARIA")});
    EXPECT_EQ(contador("CLI_CODIGO"), 2);
}

// One unsaved customer is sent through the checks in turn. Each cause is removed before the next
// is introduced, so that exactly one check can stop each F5. No answer is queued for the refused
// attempts, since the refusal comes before the confirmation question.
TEST_F(CadastrosRetaguarda, SavingIsRefusedByEachCheckAndNoWritesNothing)
{
    auto f = abrirCliente();
    novoCliente(*f, QStringLiteral("ANA"));
    // The last two digits are check digits. For 529982247 the weights 10 down to 2 give 295, and
    // 2950 mod 11 is 2; with that digit added, the weights 11 down to 2 give 347, and 3470 mod 11
    // is 5. A valid number ends in 25, so 00 is refused.
    f->edtDocumento->setText(QStringLiteral("52998224700"));
    prompter->esperarMensagem(QStringLiteral("Número do(a) CPF inválido."));
    tecla(f.get(), Qt::Key_F5);
    f->edtDocumento->clear();

    // Changed while the screen is open: the save takes the new value into account and demands the
    // registration number. It goes back to 'N' below, otherwise this check would keep stopping the
    // later attempts.
    definirConfig(QStringLiteral("CFG_IMPSALDOCTA"), QStringLiteral("C"));
    prompter->esperarMensagem(QStringLiteral("O sistema está configurado para trabalhar com Integração com Corvimar.\r"
                                             "Neste caso é obrigatório informar o número da matrícula do cliente."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'I');
    definirConfig(QStringLiteral("CFG_IMPSALDOCTA"), QStringLiteral("N"));

    // A ticked limit needs an amount above zero. Clearing the tick is enough to lift the check,
    // even with 0,00 still in the field.
    f->ckbLimite->setChecked(true);
    f->edtLimite->setText(QStringLiteral("0,00"));
    prompter->esperarMensagem(QStringLiteral("preencha o VALOR LIMITE DO CONVÊNIO."));
    tecla(f.get(), Qt::Key_F5);
    f->ckbLimite->setChecked(false);

    // Answering No on the customer screen drops the insert and returns to 'B', with neither a row
    // nor an audit entry. The city screen behaves differently: after No it stays in its mode.
    prompter->responder(false, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTE")), 0);
    EXPECT_TRUE(auditoria().isEmpty());
}

// The causes accumulate and are not undone, so the messages also fix the order of the checks. With
// the region missing and the agreements deleted, the agreement message comes; once the fees are
// disabled too, the fee message comes. The order is therefore fee, agreement, region. Expecting
// one message at each step shows that Preparar stops at the first failure.
TEST_F(CadastrosRetaguarda, TheScreenDoesNotOpenWithoutFeesAgreementsOrRegions)
{
    definirConfig(QStringLiteral("CFG_DELTIPOTAXA"), QStringLiteral("R"));
    {
        prompter->esperarMensagem(QStringLiteral("Não há região cadastrada."));
        TfrmCadClienteRetaguarda f;
        EXPECT_FALSE(f.Preparar(0, QStringLiteral("frmCadClienteRetaguarda")));
    }
    db.executar(QStringLiteral("DELETE FROM CADCONVENIO"));
    {
        prompter->esperarMensagem(QStringLiteral("Não há convênio cadastrado."));
        TfrmCadClienteRetaguarda f;
        EXPECT_FALSE(f.Preparar(0, QStringLiteral("frmCadClienteRetaguarda")));
    }
    // The fee row still exists; it merely has both the value and the percentage switched off. For
    // the screen that counts the same as having no fee.
    db.executar(QStringLiteral("UPDATE CADTAXAENTREGA SET TXE_TRABVALOR = 'N', TXE_TRABPERCENTUAL = 'N'"));
    prompter->esperarMensagem(QStringLiteral("Não há taxa de entrega cadastrada ou não configurada para trabalhar como valor e/ou percentual."));
    TfrmCadClienteRetaguarda f;
    EXPECT_FALSE(f.Preparar(0, QStringLiteral("frmCadClienteRetaguarda")));
}

TEST_F(CadastrosRetaguarda, OpenedWithACodeTheCustomerIsLoadedForChange)
{
    // Customer 7 belongs to agreement 3 rather than the default 1, so the agreement name shown
    // must come from the stored row and not from the default for new customers.
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, TXE_CODIGO, CNV_CODIGO, CLI_HISTORICO) "
                               "VALUES (1, 7, 'NOTA', 1, 3, 'CLIENTE ANTIGO')"));
    auto f = abrirCliente(7);
    EXPECT_EQ(f->edtCodigo()->text(), "7");
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtNome->text(), "NOTA");
    EXPECT_EQ(f->lblConvenio->text(), "CORVIMAR");
    EXPECT_EQ(f->sHistorico, "CLIENTE ANTIGO");
    // A new customer started right after starts with an empty history.
    f->cEstadoTabela = 'B';
    // Brings the screen back to rest by hand: mode 'B' and no code received from outside.
    // EstadoBotao comes after both assignments so that it works from the new values. F3 can then
    // start an insert in the same window, where a history left over from customer 7 would show.
    f->bCodigoRecebido = false;
    f->EstadoBotao();
    f->edtCodigo()->setText(QStringLiteral("8"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->sHistorico.isEmpty());
}

// The number's caption names the kind chosen; the history takes the whole panel and its letters
// are upper case; F12 and a click on the status bar open the fiscal menu.
TEST_F(CadastrosRetaguarda, TheNumberIsCaptionedByItsKindAndTheHistoryTakesThePanelInUpperCase)
{
    // The first function opens the menu, here just counting, and the second tells whether the
    // terminal shows it. Registration comes before the screen is created.
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, TXE_CODIGO, CNV_CODIGO) VALUES (1, 7, 'NOTA', 1, 3)"));
    auto f = abrirCliente(7);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_TRUE(f->lblDocumento->isVisible());
    EXPECT_EQ(f->lblDocumento->text(), "CPF:");
    // The signal is emitted directly because Qt sends activated only for a choice made by the
    // user; setting the index from code would not trigger it.
    emit f->cbxDocumento->activated(1);
    EXPECT_EQ(f->lblDocumento->text(), "CNPJ:");

    tecla(f.get(), Qt::Key_F12);
    EXPECT_EQ(menus, 1);
    auto *status = f->findChild<QLabel *>(QStringLiteral("lblMenuFiscal"));
    ASSERT_TRUE(status);
    // A release of the left button alone is enough for the label to react. sendEvent delivers it
    // synchronously, so the count can be checked straight away.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(status, &clique);
    EXPECT_EQ(menus, 2);

    tecla(f.get(), Qt::Key_F8);
    ASSERT_TRUE(f->pnlHistorico->isVisible());
    EXPECT_FALSE(f->edtNome->isVisible());
    EXPECT_FALSE(f->ckbBloqueado->isVisible());
    digitar(f.get(), QStringLiteral("paga em dia"));
    EXPECT_EQ(f->memHistorico->toPlainText(), "PAGA EM DIA");
    // While the history panel is open F5 closes it and keeps the text in sHistorico. It does not
    // save the customer, hence no confirmation is queued here.
    tecla(f.get(), Qt::Key_F5);
    EXPECT_FALSE(f->pnlHistorico->isVisible());
    EXPECT_TRUE(f->edtNome->isVisible());
    EXPECT_TRUE(f->lblDocumento->isVisible());
    EXPECT_EQ(f->sHistorico, "PAGA EM DIA");
    // The registered function holds a reference to the local counter, so it is replaced by an
    // empty one before that counter goes out of scope.
    Untfuncoes::RegistrarMenuFiscal({});
}

// A store that issues the consumer invoice shows the captions of the invoice's data in maroon;
// Enter in the e-mail goes to the first shown field of the additional data (the Dotz card before
// the fee code, though the form lists the fee first).
TEST_F(CadastrosRetaguarda, TheInvoiceCaptionsAreMarkedAndEnterInTheEmailGoesToTheAdditionalData)
{
    // One row per store setup: whether the captions are marked, the loyalty setting, and the field
    // that must receive the focus after the e-mail.
    struct Caso
    {
        bool nfce;
        const char *dotz;
        const char *proximo;
    };
    const Caso casos[] = {{true, "1", "edtDotz"}, {false, "0", "edtTaxa"}};
    for (const Caso &k : casos) {
        // Both settings are in place before the screen is opened, and each round opens a new one,
        // so that the captions and the shown fields follow the row being tested.
        md->gb_NFCSAT = k.nfce;
        definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QString::fromLatin1(k.dotz));
        auto f = abrirCliente();
        // The captions are reached through the form layout that holds the district field. All the
        // listed fields must be rows of that same layout; labelForField returns null for a field
        // that is not, and the ASSERT stops the test.
        auto *form = qobject_cast<QFormLayout *>(f->edtBairro->parentWidget()->layout());
        ASSERT_TRUE(form);
        for (QWidget *w : std::initializer_list<QWidget *>{f->cbxDocumento, f->edtDocumento, f->edtEndereco, f->edtNumero, f->edtBairro,
                                                           f->edtCEP, f->edtCidade}) {
            auto *rotulo = qobject_cast<QLabel *>(form->labelForField(w));
            ASSERT_TRUE(rotulo) << w->objectName().toStdString();
            // Qt applies a style sheet to a widget when it is polished, which may not have
            // happened yet. Without this call the palette could still show the default colour.
            rotulo->ensurePolished();
            // Comparing the result with the flag tests both directions: maroon where the store
            // issues the invoice, and some other colour where it does not.
            EXPECT_EQ(rotulo->palette().color(QPalette::WindowText) == QColor(0x80, 0, 0), k.nfce)
                << k.nfce << " " << w->objectName().toStdString();
        }
        tecla(f.get(), Qt::Key_F3);
        ASSERT_EQ(f->cEstadoTabela, 'I');
        f->edtEmail->setFocus();
        tecla(f.get(), Qt::Key_Return);
        ASSERT_TRUE(f->focusWidget());
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(k.proximo)) << k.nfce;
    }
    md->gb_NFCSAT = false;
}

// The text has one part for each half of the fee that is switched on: 1234.5 without a percentage
// gives "R$ 1.234,50". A fee with both halves off and a code that does not exist give the same
// plain "0.00", with a point and without the currency symbol.
TEST_F(CadastrosRetaguarda, TheFeeShowsItsValueWithThousandsAndItsPercentage)
{
    db.executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_VALOR, TXE_TRABPERCENTUAL, "
                               "TXE_PERCENTUAL) VALUES (1, 2, 'LONGE', 'S', 1234.5, 'N', 0)"));
    db.executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_VALOR, TXE_TRABPERCENTUAL, "
                               "TXE_PERCENTUAL) VALUES (1, 3, 'NADA', 'N', 0, 'N', 0)"));
    auto f = abrirCliente();
    EXPECT_EQ(f->ExibirTxEntrega(1, 1), "R$ 5,00 + 2,50 %");
    EXPECT_EQ(f->ExibirTxEntrega(1, 2), "R$ 1.234,50");
    EXPECT_EQ(f->ExibirTxEntrega(1, 3), "0.00");
    EXPECT_EQ(f->ExibirTxEntrega(1, 99), "0.00");
}

// ---- Agreements, streets, cities ---------------------------------------------------------------------

TEST_F(CadastrosRetaguarda, AnAgreementIsIncludedWithTheDefaultCityAndMovesToTheNextFreeCode)
{
    // The default city is stored in mixed case on purpose: the screen must show it in upper case,
    // as RECIFE.
    definirConfig(QStringLiteral("CFG_CIDADEPADRAO"), QStringLiteral("Recife"));
    definirConfig(QStringLiteral("CFG_UFPADRAO"), QStringLiteral("PE"));
    // CONTROLE is matched by store alone and has a column for each registration's counter. Setting
    // 3, the highest seeded agreement, makes the screen propose 4.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, CNV_CODIGO) VALUES (1, 3) MATCHING (LOJ_CODIGO)"));
    auto f = abrir<TfrmCadConvenio>("frmCadConvenio", "CNV_CODIGO");
    EXPECT_EQ(f->edtCodigo()->text(), "4");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->edtCidade->text(), "RECIFE");
    EXPECT_EQ(f->cbxUF->currentText(), "PE");
    f->edtNome->setText(QStringLiteral("SINDICATO"));
    // Takes code 4 after the screen has already proposed it. The save must move on to 5 and carry
    // that code into the row, the counter and the audit log.
    db.executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 4, 'OUTRO TERMINAL')"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    f->edtContato->setFocus();
    tecla(f.get(), Qt::Key_Return); // Enter in "Contato" saves
    // An empty postal code is stored as the blank mask, five spaces, a hyphen and three spaces,
    // and not as null. Were it null, the whole joined text would be null.
    EXPECT_EQ(ler(QStringLiteral("SELECT CNV_NOME || '|' || CNV_CIDADE || '|' || CNV_UF || '|' || CNV_CEP FROM CADCONVENIO WHERE CNV_CODIGO = 5")),
              "SINDICATO|RECIFE|PE|     -   ");
    EXPECT_EQ(contador("CNV_CODIGO"), 5);
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/26/1/5 - SINDICATO")});

    carregar(*f, 5);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    // Deleting agreement 5 sets the counter to the highest code still stored, the 4 taken by the
    // other terminal. The city registration follows another rule.
    EXPECT_EQ(contador("CNV_CODIGO"), 4) << "the highest code left";
}

// The screen reports one problem per F5, in the order missing type, unknown type, number range. It
// stays in insert mode throughout, so the same street is corrected step by step until it can be
// saved.
TEST_F(CadastrosRetaguarda, AStreetNeedsItsTypeAndANumberRange)
{
    db.executar(QStringLiteral("INSERT INTO CADTIPOLOGRADOURO (LOJ_CODIGO, TPL_CODIGO, TPL_DESCRICAO, TPL_ATIVO) VALUES (1, 1, 'RUA', 'N')"));
    auto f = abrir<TfrmCadLogradouro>("frmCadLogradouro", "LGR_CODIGO");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // The range proposed for a new street covers every number from 0 to 999999, so a street
    // without a division needs no typing here.
    EXPECT_EQ(f->edtInferior->text(), "0");
    EXPECT_EQ(f->edtSuperior->text(), "999999");
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    prompter->esperarMensagem(QStringLiteral("Preencha o campo TIPO."));
    tecla(f.get(), Qt::Key_F5);
    f->edtTipo->setText(QStringLiteral("9"));
    prompter->esperarMensagem(QStringLiteral("Tipo de logradouro não cadastrado."));
    tecla(f.get(), Qt::Key_F5);
    f->edtTipo->setText(QStringLiteral("1")); // a deactivated type still validates
    f->edtLogradouro->setText(QStringLiteral("DAS FLORES"));
    // 100 to 99 is refused, while 100 to 100 passes below: the limits may be equal, which
    // describes a single number.
    f->edtInferior->setText(QStringLiteral("100"));
    f->edtSuperior->setText(QStringLiteral("99"));
    prompter->esperarMensagem(QStringLiteral("O limite inferior deve ser menor ou igual ao limite superior."));
    tecla(f.get(), Qt::Key_F5);
    f->edtSuperior->setText(QStringLiteral("100"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // The date of deactivation must be null for an active street, and COALESCE turns it into '-'
    // so that the rest of the row can still be compared.
    EXPECT_EQ(ler(QStringLiteral("SELECT TPL_CODIGO || '|' || LGR_LOGRADOURO || '|' || LGR_INFERIOR || '|' || LGR_SUPERIOR || '|' || LGR_CEP || '|' "
                                 "|| LGR_ATIVO || '|' || COALESCE(LGR_DTDESATIVACAO, '-') FROM CADLOGRADOURO WHERE LGR_CODIGO = 1")),
              "1|DAS FLORES|100|100|     -   |S|-");
    // This registration joins code and name with a bare hyphen, while the customer, agreement and
    // city entries have spaces around it. The comparison is exact, so the difference matters.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/44/1/1-DAS FLORES")});
}

TEST_F(CadastrosRetaguarda, AStreetTypeDeactivatedKeepsItsDate)
{
    auto f = abrir<TfrmCadTipoLogradouro>("frmCadTipoLogradouro", "TPL_CODIGO");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtDescricao->setText(QStringLiteral("AV"));
    // Clearing the tick fills in today's date immediately, before anything is saved. The save then
    // stores what the field shows.
    f->ckbAtivo->setChecked(false);
    EXPECT_EQ(f->edtDtDesativacao->text(), Hoje.toString(QStringLiteral("dd/MM/yyyy")));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler(QStringLiteral("SELECT TPL_DESCRICAO || '|' || TPL_ATIVO FROM CADTIPOLOGRADOURO WHERE TPL_CODIGO = 1")), "AV|N");
    // Read as a date value instead of being joined to the text above, so the check does not depend
    // on how the database formats dates.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TPL_DTDESATIVACAO FROM CADTIPOLOGRADOURO WHERE TPL_CODIGO = 1")).asDate(), Hoje);
}

TEST_F(CadastrosRetaguarda, DeletingACitySetsTheCounterToTheDeletedCode)
{
    // Cities have no store column, so the stores share them; only the counter belongs to a store.
    // Ten cities with the counter at 10 make the effect of deleting one from the middle visible.
    for (int i = 1; i <= 10; ++i)
        db.executar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (:C, :N, 'PE')"),
                    {{"C", i}, {"N", QStringLiteral("CIDADE %1").arg(i)}});
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, CID_CODIGO) VALUES (1, 10) MATCHING (LOJ_CODIGO)"));
    auto f = abrir<TfrmCadCidade>("frmCadCidade", "CID_CODIGO");
    carregar(*f, 5);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->cbxUF->currentText(), "PE");
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    // The counter takes the deleted code itself, 5, although cities up to 10 remain. The next
    // proposal is thus 5 + 1 = 6, a code in use, and confirming it opens that city for change
    // instead of starting an insert.
    EXPECT_EQ(contador("CID_CODIGO"), 5);
    EXPECT_EQ(f->edtCodigo()->text(), "6") << "the next proposal opens the existing city 6";
    // "No" at the save question keeps the city's screen in its mode.
    carregar(*f, 6);
    prompter->responder(false, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // Only the delete is logged; the change answered with No leaves no entry.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/23/3/5 - CIDADE 5")});
}

// The city screen: where the terminal shows the fiscal menu, the status bar says "F12 - Menu
// Fiscal" and F12 or a click on it opens the menu; where it does not, neither the text nor F12.
TEST_F(CadastrosRetaguarda, F12OnTheCityScreenOpensTheFiscalMenuWhereTheTerminalShowsIt)
{
    for (const bool exibir : {true, false}) {
        int menus = 0;
        // The flag is captured by value and the counter by reference. Each round registers anew
        // before opening its screen, so the screen is built according to that round's answer.
        Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [exibir] { return exibir; });
        auto f = abrir<TfrmCadCidade>("frmCadCidade", "CID_CODIGO");
        f->edtCodigo()->setFocus();
        tecla(f.get(), Qt::Key_F12);
        auto *status = f->findChild<QLabel *>(QStringLiteral("lblMenuFiscal"));
        // Where the menu is not shown the label must not exist at all, not merely be hidden or
        // empty.
        EXPECT_EQ(status != nullptr, exibir);
        if (status) {
            QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(status, &clique);
        }
        // Two openings are expected where the menu is shown, one from F12 and one from the click.
        // Zero in the other round proves that the key is ignored as well.
        EXPECT_EQ(menus, exibir ? 2 : 0) << exibir;
    }
    Untfuncoes::RegistrarMenuFiscal({});
}

// A city is registered under its code of seven digits (Recife 2611606), typed whole in the code
// field, and the customer's city field takes it.
TEST_F(CadastrosRetaguarda, ACityIsRegisteredUnderItsSevenDigitCode)
{
    auto f = abrir<TfrmCadCidade>("frmCadCidade", "CID_CODIGO");
    // The field already holds the proposed code, which has to go before typing. The digits are
    // sent as keys because setText bypasses a validator, so the test would not notice if the field
    // refused a seventh digit from the keyboard.
    f->edtCodigo()->clear();
    f->edtCodigo()->setFocus();
    digitar(f->edtCodigo(), QStringLiteral("2611606"));
    ASSERT_EQ(f->edtCodigo()->text(), "2611606");
    // Decides between insert and change from the code in the field. No city has this code yet, so
    // the mode becomes 'I'.
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtNome->setText(QStringLiteral("RECIFE"));
    f->cbxUF->setCurrentIndex(f->cbxUF->findText(QStringLiteral("PE")));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler(QStringLiteral("SELECT CID_NOME || '-' || CID_UF FROM CADCIDADE WHERE CID_CODIGO = 2611606")), "RECIFE-PE");
}

// A city saved with another state marks the stores of that city as having changed state, and the
// terminal's own store takes its new state's legal profile at once (settings and CONFIGGERAL);
// saved with the same state, or another store's city, leaves the terminal's profile as it was.
// Saving the store's own city without a new state applies its profile again: a profile changed
// meanwhile reaches the terminal. The screen links to the institute's page of municipal codes.
TEST_F(CadastrosRetaguarda, SavingTheStoresCityAppliesItsProfileAgain)
{
    // Builds the chain that leads to the setting: store 1 is in city 77, the city is in PI, PI has
    // profile P, and P gives field 901 the value 'S'. CADCAMPO names field 901 as
    // CFG_ARQREDZBLOQSIST.
    db.executar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (77, 'TERESINA', 'PI')"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, CID_CODIGO, LOJ_ALTEROUESTADO) VALUES (1, 77, 'N') MATCHING (LOJ_CODIGO)"));
    db.executar(QStringLiteral("INSERT INTO CADCAMPO (LOJ_CODIGO, CAM_CODIGO, CAM_NOME) VALUES (1, 901, 'CFG_ARQREDZBLOQSIST')"));
    db.executar(QStringLiteral("INSERT INTO PAFCONFIGPERFILUF (LOJ_CODIGO, PPU_UF, PPU_PERFIL) VALUES (1, 'PI', 'P')"));
    db.executar(QStringLiteral("INSERT INTO PAFCONFIGPERFIL (LOJ_CODIGO, PCP_PERFIL, CAM_CODIGO, PCP_VALOR) VALUES (1, 'P', 901, 'S')"));
    // The terminal already has profile P, but the setting is still 'N' while the profile now says
    // 'S'. Saving the city with its state unchanged must bring the 'S' to the terminal.
    definirConfig(QStringLiteral("CFG_PAFPERFIL"), QStringLiteral("P"));
    definirConfig(QStringLiteral("CFG_ARQREDZBLOQSIST"), QStringLiteral("N"));
    auto f = abrir<TfrmCadCidade>("frmCadCidade", "CID_CODIGO");
    ASSERT_TRUE(f->lblIBGE);
    EXPECT_TRUE(f->lblIBGE->isVisible());
    EXPECT_TRUE(f->lblIBGE->openExternalLinks());
    EXPECT_TRUE(f->lblIBGE->text().contains(QStringLiteral(">Clique aqui para consultar o Código do IBGE<")));
    EXPECT_TRUE(f->lblIBGE->text().contains(QStringLiteral("href=\"https://")));
    carregar(*f, 77);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->edtNome->setText(QStringLiteral("TERESINA PI"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(ler(QStringLiteral("SELECT CID_NOME FROM CADCIDADE WHERE CID_CODIGO = 77")), "TERESINA PI");
    // Checked in memory and then in the table, since an update of only one would leave the running
    // terminal and its next start with different values.
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_ARQREDZBLOQSIST")), "S");
    EXPECT_EQ(ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_ARQREDZBLOQSIST'")), "S");
    // LIST returns null when no store is marked, and COALESCE makes that an empty text. The
    // profile was applied again, yet the state did not change, so no store may be marked.
    EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(LIST(LOJ_CODIGO), '') FROM CADLOJA WHERE LOJ_ALTEROUESTADO = 'S'")), "");
}

TEST_F(CadastrosRetaguarda, ANewStateOfACityMarksItsStoresForTheirLegalProfile)
{
    db.executar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (77, 'SAO LUIS', 'MA')"));
    db.executar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (78, 'RECIFE', 'PE')"));
    // Store 1, where the terminal runs, is in city 77 and store 2 in city 78. This separates
    // marking a store from applying a profile to the terminal.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, CID_CODIGO, LOJ_ALTEROUESTADO) VALUES (1, 77, 'N') MATCHING (LOJ_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, CID_CODIGO, LOJ_ALTEROUESTADO) VALUES (2, 78, 'N') MATCHING (LOJ_CODIGO)"));
    // The legal profiles of the states: Piaui's and Bahia's, and Maranhao's "X", the store's own
    // (saving the store's city applies it again, and it stays).
    db.executar(QStringLiteral("INSERT INTO CADCAMPO (LOJ_CODIGO, CAM_CODIGO, CAM_NOME) VALUES (1, 901, 'CFG_ARQREDZBLOQSIST')"));
    // The profile letter is the first letter of the state, so PI gets P and BA gets B. B has no
    // values of its own because BA is only given to store 2's city, whose profile is not applied
    // to this terminal.
    for (const char *uf : {"PI", "BA"})
        db.executar(QStringLiteral("INSERT INTO PAFCONFIGPERFILUF (LOJ_CODIGO, PPU_UF, PPU_PERFIL) VALUES (1, :U, :P)"),
                    {{"U", QString::fromLatin1(uf)}, {"P", QString::fromLatin1(uf).left(1)}});
    db.executar(QStringLiteral("INSERT INTO PAFCONFIGPERFILUF (LOJ_CODIGO, PPU_UF, PPU_PERFIL) VALUES (1, 'MA', 'X')"));
    db.executar(QStringLiteral("INSERT INTO PAFCONFIGPERFIL (LOJ_CODIGO, PCP_PERFIL, CAM_CODIGO, PCP_VALOR) VALUES (1, 'X', 901, 'N')"));
    db.executar(QStringLiteral("INSERT INTO PAFCONFIGPERFIL (LOJ_CODIGO, PCP_PERFIL, CAM_CODIGO, PCP_VALOR) VALUES (1, 'P', 901, 'S')"));
    definirConfig(QStringLiteral("CFG_PAFPERFIL"), QStringLiteral("X"));
    definirConfig(QStringLiteral("CFG_ARQREDZBLOQSIST"), QStringLiteral("N"));
    auto f = abrir<TfrmCadCidade>("frmCadCidade", "CID_CODIGO");
    // The city to save and its new state, then the stores expected to be marked and the two
    // settings the terminal must end with.
    struct Caso {
        int cidade;
        const char *uf;
        const char *marcadas;
        const char *perfil, *bloqueio; // the terminal's settings afterwards
    };
    // The rounds share one database and one screen, so their order matters. MA and PE save the
    // current state and mark nothing. BA changes store 2's city: store 2 is marked and the
    // terminal keeps X and N. PI changes the terminal's own city: store 1 is marked and the
    // settings become P and S. That one comes last because it replaces the profile the other
    // rounds expect.
    for (const Caso &c : {Caso{77, "MA", "", "X", "N"}, Caso{78, "PE", "", "X", "N"}, Caso{78, "BA", "2", "X", "N"},
                          Caso{77, "PI", "1", "P", "S"}}) {
        SCOPED_TRACE(std::to_string(c.cidade) + c.uf);
        // Clears the marks left by the previous round, so the list read below belongs to this save
        // alone.
        db.executar(QStringLiteral("UPDATE CADLOJA SET LOJ_ALTEROUESTADO = 'N'"));
        carregar(*f, c.cidade);
        ASSERT_EQ(f->cEstadoTabela, 'E');
        f->cbxUF->setCurrentIndex(f->cbxUF->findText(QString::fromLatin1(c.uf)));
        prompter->responder(true, QStringLiteral("Confirma a alteração?"));
        tecla(f.get(), Qt::Key_F5);
        EXPECT_EQ(ler(QStringLiteral("SELECT CID_UF FROM CADCIDADE WHERE CID_CODIGO = :C"), {{"C", c.cidade}}), QLatin1String(c.uf));
        EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(LIST(LOJ_CODIGO), '') FROM CADLOJA WHERE LOJ_ALTEROUESTADO = 'S'")),
                  QLatin1String(c.marcadas));
        // Both pairs deduce to pairs of character pointers although the names differ in length,
        // which the braced list needs to have a single element type. Each setting is compared in
        // memory and in CONFIGGERAL.
        for (const auto &[chave, valor] : {std::pair{"CFG_PAFPERFIL", c.perfil}, std::pair{"CFG_ARQREDZBLOQSIST", c.bloqueio}}) {
            EXPECT_EQ(md->LerConfiguracao(QLatin1String(chave)), QLatin1String(valor)) << chave;
            EXPECT_EQ(ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = :K"),
                          {{"K", QString::fromLatin1(chave)}}),
                      QLatin1String(valor))
                << chave << " stored";
        }
    }
}

TEST_F(CadastrosRetaguarda, TheLocalityMenuOpensTheThreeRegistrations)
{
    TfrmMenuLogradouro menu;
    QStringList b;
    // Joins object name and caption so that both are fixed together, along with the order in which
    // the menu returns its buttons.
    for (const MendroBtnMenu *x : menu.botoes())
        b << x->objectName() + QLatin1Char('=') + x->text();
    EXPECT_EQ(b, (QStringList{QStringLiteral("btnCidade=Cidade"), QStringLiteral("btnTipoLogradouro=Tipo de Logradouro"),
                              QStringLiteral("btnLogradouro=Logradouro")}));
    EXPECT_EQ(menu.windowTitle(), "LOCALIDADE");
}

// ---- Customer history and customers menu --------------------------------------------------------------

TEST_F(CadastrosRetaguarda, TheHistoryListsSettledAccountsUnderTheirLastMoveWithEveryPayment)
{
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 7, 'ANA')"));
    // Adds an account of customer 7 with the given situation: in this test 'F' is a settled
    // account and 'A' an open one.
    const auto conta = [&](int vcl, const char *sit) {
        db.executar(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, :V, 7, :S)"),
                    {{"V", vcl}, {"S", QString::fromLatin1(sit)}});
    };
    // Records a payment whose nominal and paid amounts are equal, as the parameter :X fills both
    // columns. The last argument marks it as cancelled or not.
    const auto pagto = [&](int vcl, int n, const QDate &d, double v, const char *canc) {
        db.executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, VCP_VALOR, VCP_VLRPAGO, "
                                   "VCP_CANCELADO) VALUES (1, :V, :N, :D, :X, :X, :C)"),
                    {{"V", vcl}, {"N", n}, {"D", d}, {"X", Currency::fromDouble(v)}, {"C", QString::fromLatin1(canc)}});
    };
    // Adds a closed sale to an account. Its fixed total of 10 must not enter the history's amount,
    // which is made up of payments; the sale only matters for its date.
    const auto venda = [&](int vcl, int n, const QDate &d) {
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL) "
                                   "VALUES (1, :D, :N, :V, 'F', 10)"),
                    {{"D", d}, {"N", n}, {"V", vcl}});
    };
    conta(1, "F");
    pagto(1, 1, QDate(2026, 3, 1), 20, "N");
    pagto(1, 2, QDate(2026, 3, 2), 5, "S"); // cancelled: still in the amount
    venda(1, 1, QDate(2026, 3, 10));        // the last sale is after the last payment
    conta(2, "F");
    pagto(2, 1, QDate(2026, 3, 5), 7, "N");
    conta(3, "A"); // open: never listed
    pagto(3, 1, QDate(2026, 3, 5), 9, "N");
    conta(4, "F");
    pagto(4, 1, QDate(2026, 4, 1), 3, "N"); // outside the period

    // Account 1 adds up 20 + 5 = 25 and is dated by its latest move, the sale of 10 March,
    // although its payments lie before the period. Account 2 has 7 on 5 March. Both limits are
    // inclusive, since these two dates are exactly the start and end asked for.
    const auto h = ClienteRetaguarda::Historico(1, 7, QDate(2026, 3, 5), QDate(2026, 3, 10));
    ASSERT_TRUE(h);
    QStringList l;
    for (const auto &q : *h)
        l << QStringLiteral("%1|%2|%3").arg(q.CONTROLE).arg(q.DATA.toString(QStringLiteral("dd/MM"))).arg(q.VALOR.toString(2));
    EXPECT_EQ(l, (QStringList{QStringLiteral("1|10/03|25.00"), QStringLiteral("2|05/03|7.00")}));
    // With the period reduced to 5 March only account 2 is left, because account 1 counts under 10
    // March.
    const auto dia = ClienteRetaguarda::Historico(1, 7, QDate(2026, 3, 5), QDate(2026, 3, 5));
    ASSERT_TRUE(dia);
    EXPECT_EQ(dia->size(), 1u) << "start and end equal: the accounts settled that day";
}

TEST_F(CadastrosRetaguarda, TheHistoryScreenRefusesAPeriodBackwards)
{
    TfrmHistoricoCliente tela;
    tela.show();
    tela.mkeDataInicial->setText(QStringLiteral("10/03/2026"));
    tela.mkeDataFinal->setText(QStringLiteral("01/03/2026"));
    prompter->esperarMensagem(QStringLiteral("Data Final deve ser maior ou igual a Data Inicial."));
    // Consultar returns false both for a refused period and for a period without results. The
    // expected messages tell the two apart.
    EXPECT_FALSE(tela.Consultar());
    tela.mkeDataFinal->setText(QStringLiteral("31/03/2026"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagem(QStringLiteral("Não existe quitação neste período. "));
    EXPECT_FALSE(tela.Consultar());
    // An empty result must leave the consolidated report out of reach, as there are no rows to
    // build it from.
    EXPECT_FALSE(tela.btnConsolidado->isEnabled());
}

// The customer history fills the screen under the title bar with its clock and close button,
// above the footer with the fiscal menu's button; F12 opens the menu and the bar's button closes.
TEST_F(CadastrosRetaguarda, TheHistoryScreenHasTheFullScreenFrame)
{
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    bool telaCheia = false, relogio = false, rodape = false, fechou = false;
    // The callback has to be registered before the screen is shown, because Exibirform returns
    // only after the modal closes. It works on the screen from inside and stores its findings in
    // local flags, which are checked afterwards.
    aoAbrirModal(QStringLiteral("frmHistoricoCliente"), [&](QWidget *w) {
        telaCheia = w->isFullScreen() && w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
        relogio = w->findChild<QLabel *>(QStringLiteral("lblHora")) != nullptr;
        rodape = w->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal")) != nullptr;
        tecla(w, Qt::Key_F12);
        auto *barra = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
        auto *fechar = barra ? barra->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo")) : nullptr;
        // The test of fechou below depends on this click alone. If the button is missing or does
        // not close the window, reject ends the modal so that the test fails instead of waiting
        // forever.
        if (fechar && fechar->isVisible())
            fechar->click();
        fechou = !w->isVisible();
        if (!fechou)
            static_cast<QDialog *>(w)->reject();
    });
    TfrmHistoricoCliente::Exibirform();
    Untfuncoes::RegistrarMenuFiscal({});
    EXPECT_TRUE(telaCheia);
    EXPECT_TRUE(relogio);
    EXPECT_TRUE(rodape);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(fechou);
}

TEST_F(CadastrosRetaguarda, TheCustomersMenuHasItsNineOptionsAndPaymentsNeedAnOpenCashRegister)
{
    TfrmMenuCliente menu;
    QStringList b;
    for (const MendroBtnMenu *x : menu.botoes())
        b << x->text();
    EXPECT_EQ(b, (QStringList{QStringLiteral("Pagamento Cliente"), QStringLiteral("Pagamento Convênio"), QStringLiteral("Consumo do dia"),
                              QStringLiteral("Por Período"), QStringLiteral("Consolidada"), QStringLiteral("Histórico de Cliente"),
                              QStringLiteral("Resumo"), QStringLiteral("Por Período e Cliente"), QStringLiteral("Por Período Por Data e Cliente"),
                              QStringLiteral("Arquivo de Movimento Conta Cliente"), QStringLiteral("Convênio Detalhado"),
                              QStringLiteral("Cliente por Convênio")}));
    // The fixture opens no cash register, so the payment options must be refused with this
    // message.
    prompter->esperarMensagem(QStringLiteral("O caixa não está aberto."));
    EXPECT_FALSE(TfrmMenuCliente::PodePagar(true));
    // its three columns under their headings
    QStringList grupos;
    // Headings are compared in order, as the buttons are above, so moving a column also shows up
    // as a failure.
    for (const QLabel *g : menu.grupos())
        grupos << g->text();
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("Clientes"), QStringLiteral("Consultas/Relatórios - Por Cliente"),
                                   QStringLiteral("Consultas/Relatórios - Por Convênio")}));
}

// The movement-file screen: showing it applies the store worked on (the start date is typed
// first), entering the store combo empties the date list, and Enter in the combo applies the store
// chosen.
TEST_F(CadastrosRetaguarda, TheMovementFileScreenEmptiesItsDatesOnEnteringTheStoreAndEnterAppliesIt)
{
    const QDate dia(2026, 3, 5);
    db.executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_CTACLIENTEEXPORTADA) VALUES (1, :D, 'N', 'N')"),
                {{"D", dia}});
    // A second store the user may work on: the store combo takes the focus.
    db.executar(QStringLiteral("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'LOJA DOIS')"));
    // SetUp gave ANA permissions in store 1 only. Without this row store 2 would not be among the
    // stores she may work on with this form.
    db.executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (2, 'ANA', 'frmGerarArqCtaCliente', '2')"));
    QString focoAoAbrir, focoDepoisDoEnter, lista;
    // Starts at -1, a value none of the checks accepts, so the test also fails if the callback
    // never runs.
    int antes = -1, aoEntrar = -1, loja = -1;
    aoAbrirModal(QStringLiteral("frmGerarArqCtaCliente"), [&](QWidget *w) {
        auto *t = static_cast<TfrmGerarArqCtaCliente *>(w);
        focoAoAbrir = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        t->mkeDataInicial->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        t->mkeDataFinal->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        // Enter is sent from the final date, with both dates already filled in; it is what loads
        // the list that the next lines count.
        t->mkeDataFinal->setFocus(Qt::TabFocusReason);
        tecla(w, Qt::Key_Return);
        antes = t->lstDatas->count();
        lista = antes > 0 ? t->lstDatas->item(0)->text() : QString();
        // Moving the focus back to the store combo is what empties the list. The count is read
        // right after, before Enter can load or apply anything.
        t->cbxLoja->setFocus(Qt::BacktabFocusReason);
        aoEntrar = t->lstDatas->count();
        // The store is wiped first, so the 1 read after Enter can only have been written by the
        // screen when it applied the chosen store.
        md->iLOJ_CODIGO = 0;
        tecla(w, Qt::Key_Return);
        loja = md->iLOJ_CODIGO;
        focoDepoisDoEnter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        t->reject();
    });
    // Runs the modal and, through it, the callback above; it returns false because the callback
    // ends the screen with reject.
    EXPECT_FALSE(TfrmGerarArqCtaCliente::ExibirForm());
    EXPECT_EQ(focoAoAbrir, QStringLiteral("mkeDataInicial"));
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(lista, QStringLiteral("05/03/2026   NÃO"));
    EXPECT_EQ(aoEntrar, 0);
    EXPECT_EQ(loja, 1);
    EXPECT_EQ(focoDepoisDoEnter, QStringLiteral("mkeDataInicial"));
}

// ---- Statement per day and customer ------------------------------------------------------------------

// The rows of the agreement statement per period come day by day, each day's agreements in order;
// a payment on a day without a sale of its account is kept as a credit row of that day (left out,
// the statement and its totals would lose it).
TEST_F(CadastrosRetaguarda, TheAgreementRowsComeDayByDayAndKeepEveryPayment)
{
    // The two customers are placed crosswise, customer 7 in agreement 3 and customer 8 in
    // agreement 1, so ordering by customer would give a different result from ordering by
    // agreement.
    const QDate d1(2026, 3, 5), d2(2026, 3, 6);
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CNV_CODIGO) VALUES (1, 7, 'ANA', 3)"));
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CNV_CODIGO) VALUES (1, 8, 'BIA', 1)"));
    // Account 1 belongs to customer 7 and account 2 to customer 8, which ties account 1 to
    // agreement 3 and account 2 to agreement 1.
    for (const auto &[vcl, cli] : {std::pair{1, 7}, std::pair{2, 8}})
        db.executar(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, :V, :C, 'A')"),
                    {{"V", vcl}, {"C", cli}});
    const auto venda = [&](int ven, int vcl, const QDate &d, int total) {
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, PDV_CODIGO, "
                                   "CAI_ABERTURA) VALUES (1, :D, :V, :C, 'F', :T, 1, 1)"),
                    {{"D", d}, {"V", ven}, {"C", vcl}, {"T", total}});
    };
    // Inserted with agreement 3 before agreement 1 on the same day, so rows returned in insertion
    // order would fail the comparison.
    venda(10, 1, d1, 25); // agreement 3
    venda(11, 2, d1, 12); // agreement 1
    venda(12, 2, d2, 5);
    db.executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, VCP_VALOR, VCP_CANCELADO) "
                               "VALUES (1, 1, 1, :D, 10, 'N')"),
                {{"D", d2}}); // account 1 has sales, none on that day
    // A code of 0 does not filter by agreement: the rows of 1 and 3 both come back.
    const auto linhas = ExtratoConvenioPeriodo::Consultar(0, d1, d2);
    ASSERT_TRUE(linhas);
    QStringList r;
    // Each row reads day, agreement, account, debit and credit, with a P for a payment. "5 1 2 12
    // 0" is day 5, agreement 1, account 2, debit 12, credit 0, and "6 3 1 0 10 P" is the payment
    // that stands alone on day 6.
    for (const auto &l : *linhas)
        r << QStringLiteral("%1 %2 %3 %4 %5%6")
                 .arg(l.CAI_DATA.day())
                 .arg(l.CNV_CODIGO)
                 .arg(l.VCL_CONTROLE)
                 .arg(l.DEBITO.format(QStringLiteral("0")), l.CREDITO.format(QStringLiteral("0")), l.pagamento ? QStringLiteral(" P") : QString());
    EXPECT_EQ(r, (QStringList{QStringLiteral("5 1 2 12 0"), QStringLiteral("5 3 1 25 0"), QStringLiteral("6 1 2 5 0"),
                              QStringLiteral("6 3 1 0 10 P")}));
}

TEST(ExtratoConvenioPeriodoRelatorio, OneAgreementOnOneDayHasNoDayOrGrandTotalAtTheEnd)
{
    // Uses no database: the rows, the width, the print time and the function that names an
    // agreement are all passed in, so the text is the same on each run.
    const QDate d(2026, 3, 5);
    // Debit 25, credit 10.
    std::vector<ExtratoConvenioPeriodo::Linha> linhas{{d, 1, 7, 1, QStringLiteral("ANA"), Currency(25), Currency(10), false}};
    QStringList r = ExtratoConvenioPeriodo::Relatorio(linhas, d, d, 48, QDateTime(d, QTime(9, 30)), [](int) { return QStringLiteral("PARTICULAR"); });
    // Every line must be filled up to the full 48 columns. The padding is then cut off, only to
    // keep the expected text below readable.
    for (QString &l : r) {
        EXPECT_EQ(l.size(), 48);
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
    }
    const QString regua(48, QLatin1Char('-'));
    // The first three lines are skipped. The balance is credit minus debit, 10 - 25 = -15. The
    // columns take 16 characters for the text, 10 for the credit and 11 each for the debit and the
    // balance, 48 in all. With one agreement on one day further totals would repeat the same
    // figures, so the report ends after the agreement's total.
    EXPECT_EQ(r.mid(3), (QStringList{regua, QStringLiteral("CONVENIO: PARTICULAR"), regua, QStringLiteral("DATA: 05/03/2026"), regua,
                                     QStringLiteral("Cliente         (+)Credito  (-)Debito      Saldo"), regua,
                                     QStringLiteral("7 - ANA              10,00      25,00     -15,00"), regua,
                                     QStringLiteral("Total Convenio       10,00      25,00     -15,00"), regua}));
    // Two agreements: a day total closes each agreement's day and a grand total ends the report.
    linhas.push_back({d, 2, 8, 2, QStringLiteral("BETO"), Currency(0), Currency(5), true});
    const QStringList dois =
        ExtratoConvenioPeriodo::Relatorio(linhas, d, d, 40, QDateTime(d, QTime(9, 30)), [](int c) { return QStringLiteral("CONV %1").arg(c); });
    // The narrower width must hold for every line, including names and captions that would not
    // fit.
    for (const QString &l : dois)
        EXPECT_LE(l.size(), 40) << qPrintable(l);
    // Credit 10 + 5 = 15 and debit 25 + 0 = 25 leave -10. At 40 columns the three amounts keep
    // their 10, 11 and 11 characters, so 8 remain for the caption, which is cut to "Total Ge".
    EXPECT_TRUE(dois.contains(QStringLiteral("Total Ge     15,00      25,00     -10,00"))) << qPrintable(dois.join(QLatin1Char('\n')));
}

} // namespace
