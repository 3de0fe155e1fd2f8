// The keys of the staff, supplier and operation-nature screens: Esc walks back from the code to
// the store and from the store out of the screen; where the screen says so, Esc elsewhere goes to
// the previous control; Enter in a job title's description saves it; the employee's Enter routes.
// The operation nature's code is typed (none proposed), up to five digits, and its description
// takes 250 upper-case characters; a click on its status bar opens the fiscal menu. The city search
// of the employee and the supplier, by its button or F2, fills the city and moves on.
#include "TelasPessoasFixture.h"

#include "backoffice/staff/ui/TfrmCadCargo.h"
#include "backoffice/staff/ui/TfrmCadFornecedor.h"
#include "backoffice/staff/ui/TfrmCadFuncionario.h"
#include "backoffice/staff/ui/TfrmCadNaturezaOP.h"
#include "kit/ShellHooks.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Exercises the keyboard and focus rules of the job title, employee, supplier and operation-nature
// screens. The set-up gives BETO access to two stores and logs in as that user, so the store box
// can be reached; each test then opens a screen through one helper, which names the form and its
// code column before building it. Most tests start an insertion, seen as state 'I', send keys to a
// control and check the focus, the state or the stored row. Answers to questions and handlers for
// modal windows are set up before the key or click that needs them.
class TeclasCadastroPessoas : public TelasPessoasFixture
{
protected:
    void SetUp() override
    {
        TelasPessoasFixture::SetUp();
        sql("UPDATE CADPERFILPERMISSAO SET PER_TIPOACESSO = '2'");
        sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'ANA', 'frmCadTaxaEntrega', '2')");
        // BETO, without a profile, may open the screens on both stores: the store can be chosen.
        for (const char *form : {"frmCadCargo", "frmCadFuncionario", "frmCadFornecedor", "frmCadTaxaEntrega"})
            for (int loja : {1, 2})
                sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (:L, 'BETO', :F, '2')",
                    {{"L", loja}, {"F", QString::fromLatin1(form)}});
        // The login comes last, once the permission rows it depends on are in place.
        entrarComo("BETO");
    }
    // The code column and form name are shared by all screens, so they are set right before the
    // screen is built, or it could start with those of the previous one. The caller owns the
    // returned screen. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    template <class T> std::unique_ptr<T> abrir(const char *form, const char *controle)
    {
        Untcadpadrao::SetCodControle(QString::fromLatin1(controle));
        Untcadpadrao::SetFrmName(QString::fromLatin1(form));
        auto f = std::make_unique<T>();
        EXPECT_TRUE(f->prepararLojas());
        f->show();
        f->activateWindow();
        return f;
    }
};

TEST_F(TeclasCadastroPessoas, EscGoesFromTheCodeToTheStoreAndFromTheStoreOutOfTheScreen)
{
    // Each entry builds its screen only when its turn comes, because opening one overwrites the
    // shared form name and code column.
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<TCadPadrao>()>>> telas = {
        {"cargo", [this] { return abrir<TfrmCadCargo>("frmCadCargo", "CGO_CODIGO"); }},
        {"funcionario", [this] { return abrir<TfrmCadFuncionario>("frmCadFuncionario", "FUN_CODIGO"); }},
        {"fornecedor", [this] { return abrir<TfrmCadFornecedor>("frmCadFornecedor", "FOR_CODIGO"); }},
        {"natureza", [this] { return abrir<TfrmCadNaturezaOP>(TfrmCadNaturezaOP::FormPermissao, ""); }},
    };
    for (const auto &[nome, criar] : telas) {
        SCOPED_TRACE(nome);
        auto f = criar();
        ASSERT_TRUE(f->pnlLoja()->isVisible());
        f->edtCodigo()->setFocus();
        // Makes sure the code really has the focus, so that the move to the store checked below is
        // the work of Esc.
        ASSERT_EQ(f->focusWidget(), f->edtCodigo());
        tecla(f->edtCodigo(), Qt::Key_Escape);
        EXPECT_EQ(f->focusWidget(), f->cbxLoja());
        EXPECT_TRUE(f->isVisible()) << "the first Esc only moves to the store";
        tecla(f->cbxLoja(), Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(TeclasCadastroPessoas, TheCitySearchByItsButtonOrF2FillsTheCityAndMovesOn)
{
    sql("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (12, 'SANTOS', 'SP')");
    // Owns the screen through f; cid and cidade point to controls inside it and are valid only
    // while f lives.
    struct Tela {
        std::unique_ptr<CadastroPessoas> f;
        QLineEdit *cid, *cidade;
        QString legenda;
    };
    const std::vector<std::pair<const char *, std::function<Tela()>>> telas = {
        {"funcionario", [this] {
             // The two fields are fetched before f is moved into the result. Moving the pointer
             // does not move the screen, so they stay valid.
             auto f = abrir<TfrmCadFuncionario>("frmCadFuncionario", "FUN_CODIGO");
             auto *cid = qobject_cast<QLineEdit *>(f->campo(QStringLiteral("CID_CODIGO")));
             auto *cidade = f->edtCidade();
             return Tela{std::move(f), cid, cidade, QStringLiteral("[F2]")};
         }},
        {"fornecedor", [this] {
             auto f = abrir<TfrmCadFornecedor>("frmCadFornecedor", "FOR_CODIGO");
             auto *cid = f->campo(QStringLiteral("CID_CODIGO"));
             auto *cidade = f->edtCidade();
             return Tela{std::move(f), cid, cidade, QStringLiteral("(F2)")};
         }},
    };
    // Arms the choice for a search about to open: it types SAN and accepts with Enter. It must be
    // called before the search starts, as the modal window holds up the code that opened it.
    const auto escolherSantos = [] {
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
            digitar(w, QStringLiteral("SAN"));
            tecla(w, Qt::Key_Return);
        });
    };
    for (const auto &[nome, criar] : telas) {
        SCOPED_TRACE(nome);
        Tela t = criar();
        t.f->edtCodigo()->setText(QStringLiteral("50")); // a code none has
        t.f->btnIncluirClick();
        ASSERT_EQ(t.f->cEstadoTabela, 'I');
        // The supplier screen may have no tabs, hence the test for null. On the employee screen
        // the page must be current, since a control on a hidden page cannot take the focus.
        if (auto *paginas = t.f->findChild<QTabWidget *>())
            paginas->setCurrentIndex(1); // the employee's address page
        auto *botao = t.f->findChild<QPushButton *>(QStringLiteral("btnCidCodigo"));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), t.legenda);
        EXPECT_TRUE(botao->isEnabled());

        escolherSantos();
        botao->click();
        EXPECT_EQ(t.cid->text(), QStringLiteral("12"));
        // The city field joins the name and the state of the inserted row: SANTOS and SP give
        // "SANTOS SP".
        EXPECT_EQ(t.cidade->text(), QStringLiteral("SANTOS SP"));
        EXPECT_NE(t.f->focusWidget(), t.cid) << "a chosen city moves on";
        EXPECT_NE(t.f->focusWidget(), t.cidade);

        // F2 in the code does the same; leaving the search without a choice keeps the field.
        t.cid->clear();
        t.cidade->clear();
        t.cid->setFocus();
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
        tecla(t.cid, Qt::Key_F2);
        EXPECT_EQ(t.f->focusWidget(), t.cid);
        EXPECT_TRUE(t.cid->text().isEmpty());
        escolherSantos();
        tecla(t.cid, Qt::Key_F2);
        EXPECT_EQ(t.cidade->text(), QStringLiteral("SANTOS SP"));
        EXPECT_NE(t.f->focusWidget(), t.cid);

        // Cancelling an insertion asks for confirmation, so the answer is queued first; this also
        // leaves no open insertion behind for the next screen.
        prompter.responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
        t.f->btnCancelarClick();
    }
}

// The operation natures' status bar opens the fiscal menu as F12 does, and shows "F12 - Menu
// Fiscal" beside the mode, only where the terminal has the fiscal menu.
TEST_F(TeclasCadastroPessoas, AClickOnTheOperationNaturesStatusBarOpensTheFiscalMenu)
{
    // The destructor withdraws the registered menu even when an assertion ends the test early. The
    // registered function refers to the counter of the current pass and must not be called after
    // it is gone.
    struct Repor {
        ~Repor() { Untfuncoes::RegistrarMenuFiscal({}); }
    } repor;
    for (const bool exibe : {true, false}) {
        SCOPED_TRACE(exibe ? "with the fiscal menu" : "without it");
        int aberturas = 0;
        Untfuncoes::RegistrarMenuFiscal([&aberturas] { ++aberturas; }, [exibe] { return exibe; });
        // The screen is built after the menu is registered, because the caption in its status bar
        // depends on whether the terminal shows the menu.
        auto f = abrir<TfrmCadNaturezaOP>(TfrmCadNaturezaOP::FormPermissao, "");
        auto *texto = f->statusBar()->findChild<QLabel *>(QStringLiteral("lblMenuFiscal"));
        EXPECT_EQ(texto != nullptr, exibe);
        if (texto) {
            EXPECT_EQ(texto->text(), QStringLiteral("F12 - Menu Fiscal"));
        }
        QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(4, 4), f->statusBar()->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the release directly and returns when it has been handled, so the
        // counter can be read on the next line.
        QApplication::sendEvent(f->statusBar(), &clique);
        EXPECT_EQ(aberturas, exibe ? 1 : 0);
        tecla(f.get(), Qt::Key_F12);
        // The counter adds up both ways in: 1 after the click and 2 after F12, which also shows
        // that neither opens the menu twice. Without the menu it stays 0.
        EXPECT_EQ(aberturas, exibe ? 2 : 0);
    }
}

// The status line explains the focused field of the operation natures' screen.
TEST_F(TeclasCadastroPessoas, TheOperationNaturesStatusLineExplainsTheFocusedField)
{
    auto f = abrir<TfrmCadNaturezaOP>(TfrmCadNaturezaOP::FormPermissao, "");
    // A control only has the keyboard focus in an active window, so the test waits for activation
    // before it moves between the fields.
    ASSERT_TRUE(esperarAte([&f] { return f->isActiveWindow(); }));
    // A disabled control cannot take the focus, so the store box is enabled for this check
    // whatever state the screen left it in.
    f->cbxLoja()->setEnabled(true);
    const struct {
        QWidget *campo;
        const char *ajuda;
    } casos[] = {{f->cbxLoja(), " Selecione uma loja."},
                 {f->edtCodigo(), " Digite o código da Natureza da Operação/Prestação."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ajuda);
        c.campo->setFocus();
        ASSERT_TRUE(esperarAte([&c] { return c.campo->hasFocus(); }));
        // The expected texts begin with a space and contain accents, so they are decoded as UTF-8
        // and compared whole.
        EXPECT_EQ(f->statusBar()->currentMessage(), QString::fromUtf8(c.ajuda));
    }
}

TEST_F(TeclasCadastroPessoas, TheEmployeesActiveBoxTakesTheDemissionCaptionsWithItsFields)
{
    auto f = abrir<TfrmCadFuncionario>("frmCadFuncionario", "FUN_CODIGO");
    f->edtCodigo()->setText(QStringLiteral("50"));
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    auto *ativo = qobject_cast<QCheckBox *>(f->campo(QStringLiteral("FUN_ATIVO")));
    auto *data = f->findChild<QLabel *>(QStringLiteral("lblDataInativo"));
    auto *motivo = f->findChild<QLabel *>(QStringLiteral("lblMotivo"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(motivo, nullptr);
    // A new employee starts as active, which is why the demission captions must begin disabled.
    ASSERT_TRUE(ativo->isChecked());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(motivo->isEnabled());
    // click() acts as the user's click does, emitting clicked as well as changing the tick. The
    // first opens the demission fields and captions, the second closes them again.
    ativo->click();
    EXPECT_TRUE(f->campo(QStringLiteral("FUN_DTINATIVO"))->isEnabled());
    EXPECT_TRUE(data->isEnabled());
    EXPECT_TRUE(motivo->isEnabled());
    ativo->click();
    EXPECT_FALSE(f->campo(QStringLiteral("FUN_MOTIVOINAT"))->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(motivo->isEnabled());
    prompter.responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    f->btnCancelarClick();
}

TEST_F(TeclasCadastroPessoas, EscElsewhereWalksBackWhereTheScreenSaysSo)
{
    {
        SCOPED_TRACE("natureza: Incluir goes back to the code, the description to the previous control");
        auto f = abrir<TfrmCadNaturezaOP>(TfrmCadNaturezaOP::FormPermissao, "");
        f->btnIncluir()->setFocus();
        tecla(f->btnIncluir(), Qt::Key_Escape);
        EXPECT_EQ(f->focusWidget(), f->edtCodigo());
        f->edtCodigo()->setText("5102");
        f->btnIncluirClick();
        ASSERT_EQ(f->cEstadoTabela, 'I');
        f->edtDescricao()->setFocus();
        // Works out the expected target before Esc is sent: going back through the focus chain, it
        // skips controls that are disabled, hidden or not reachable by Tab. The chain is a ring,
        // so at worst the walk comes round to the description itself.
        QWidget *antes = f->edtDescricao()->previousInFocusChain();
        while (antes && !(antes->isEnabled() && antes->isVisible() && (antes->focusPolicy() & Qt::TabFocus)))
            antes = antes->previousInFocusChain();
        tecla(f->edtDescricao(), Qt::Key_Escape);
        EXPECT_EQ(f->focusWidget(), antes);
        // Esc only moves the focus: the insertion must stay open and the typed code must not be
        // lost with it.
        EXPECT_EQ(f->cEstadoTabela, 'I');
        EXPECT_TRUE(f->isVisible());
    }
    {
        SCOPED_TRACE("fornecedor: Esc in a field goes to the previous control, the screen stays");
        auto f = abrir<TfrmCadFornecedor>("frmCadFornecedor", "FOR_CODIGO");
        // No code is typed here, unlike on the operation-nature screen: the insertion starts with
        // what the supplier screen holds on opening.
        f->btnIncluirClick();
        ASSERT_EQ(f->cEstadoTabela, 'I');
        auto *razao = f->campo("FOR_RAZAOSOCIAL");
        ASSERT_NE(razao, nullptr);
        razao->setFocus();
        tecla(razao, Qt::Key_Escape);
        EXPECT_NE(f->focusWidget(), razao);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->cEstadoTabela, 'I');
    }
}

TEST_F(TeclasCadastroPessoas, OperationNatureCodeIsTypedUpToFiveDigitsAndTheDescriptionIsUpperCase)
{
    auto f = abrir<TfrmCadNaturezaOP>(TfrmCadNaturezaOP::FormPermissao, "");
    EXPECT_TRUE(f->edtCodigo()->text().isEmpty()) << "no code is proposed";
    EXPECT_EQ(f->edtCodigo()->maxLength(), 5);
    // 99999 is the largest code that fits in five digits, so it tests the upper end of the range.
    f->edtCodigo()->setText("99999");
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I') << "a five-digit code is taken";
    // 240 letters plus the 10 characters of "ção fim..." fill the 250 exactly. The accented
    // letters sit near the end, so both a cut text and an upper-casing limited to plain letters
    // would show in the stored value.
    const QString longa = QString(240, QLatin1Char('a')) + QStringLiteral("ção fim...");
    ASSERT_EQ(longa.size(), 250);
    digitar(f->edtDescricao(), longa);
    prompter.responder(true, "Confirma a inclusão?");
    f->btnSalvarClick();
    EXPECT_EQ(ler("SELECT NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = 1 AND NOP_CODIGO = 99999").asString(), longa.toUpper());
    EXPECT_TRUE(f->edtCodigo()->text().isEmpty()) << "back to browsing, nothing proposed";
}

TEST_F(TeclasCadastroPessoas, EnterInAJobTitleDescriptionSaves)
{
    auto f = abrir<TfrmCadCargo>("frmCadCargo", "CGO_CODIGO");
    f->edtCodigo()->setText("7");
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtDescricao()->setFocus();
    digitar(f->edtDescricao(), "cozinheiro");
    prompter.responder(true, "Confirma a inclusão?");
    // Enter alone must start the save: btnSalvarClick is not called here, and the queued answer
    // meets the question that the key raises.
    tecla(f->edtDescricao(), Qt::Key_Return);
    EXPECT_EQ(ler("SELECT CGO_DESCRICAO FROM CADCARGO WHERE LOJ_CODIGO = 1 AND CGO_CODIGO = 7").asString(), "COZINHEIRO");
    // State 'B' after the save shows that the screen left the insertion and is ready for another
    // code.
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(TeclasCadastroPessoas, EmployeeEnterRoutes)
{
    auto f = abrir<TfrmCadFuncionario>("frmCadFuncionario", "FUN_CODIGO");
    f->edtCodigo()->setText("50");
    f->btnIncluirClick();
    ASSERT_EQ(f->cEstadoTabela, 'I');
    auto *paginas = f->findChild<QTabWidget *>();
    ASSERT_NE(paginas, nullptr);
    // One case holds the field where Enter is pressed, the page that must be showing afterwards
    // and the field that must get the focus.
    struct Caso { const char *campo; int pagina; const char *destino; };
    const Caso casos[] = {
        {"FUN_MOTIVOINAT", 0, "FUN_NOME"},
        {"FUN_CARTRABSERIE", 1, "FUN_ENDERECO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        // Each case starts on page 2, which is neither expected result, so ending on page 0 or 1
        // can only come from Enter: FUN_CARTRABSERIE, for instance, leads to FUN_ENDERECO on page
        // 1.
        paginas->setCurrentIndex(2);
        QWidget *w = f->campo(c.campo);
        ASSERT_NE(w, nullptr);
        // The reason field is closed while the employee is active, so it is opened by force here;
        // a disabled field would take neither the focus nor the key.
        if (!w->isEnabled())
            w->setEnabled(true);
        w->setFocus();
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(paginas->currentIndex(), c.pagina);
        EXPECT_EQ(f->focusWidget(), f->campo(c.destino));
    }
    {
        SCOPED_TRACE("Ativo ticked: back to the name");
        auto *ativo = qobject_cast<QCheckBox *>(f->campo("FUN_ATIVO"));
        ASSERT_NE(ativo, nullptr);
        ativo->setChecked(true);
        // Page 1 is shown first so that finding page 0 after Enter is a real change of page.
        paginas->setCurrentIndex(1);
        ativo->setFocus();
        tecla(ativo, Qt::Key_Return);
        EXPECT_EQ(paginas->currentIndex(), 0);
        EXPECT_EQ(f->focusWidget(), f->campo("FUN_NOME"));
    }
    {
        SCOPED_TRACE("Entregador: Enter saves");
        // Unlike the cases above, this one ends in a save, so the name and the job title are
        // filled in before Enter is pressed.
        qobject_cast<QLineEdit *>(f->campo("FUN_NOME"))->setText("FABIO");
        f->cbxCargo()->setCurrentIndex(0);
        QWidget *entregador = f->campo("FUN_ENTREGADOR");
        entregador->setFocus();
        prompter.responder(true, "Confirma a inclusão?");
        tecla(entregador, Qt::Key_Return);
        EXPECT_EQ(ler("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 50").asString(), "FABIO");
    }
}

} // namespace
