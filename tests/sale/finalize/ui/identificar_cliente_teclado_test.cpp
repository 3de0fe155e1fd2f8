// The keyboard consumer identification driven offscreen: refused documents keep it open, a
// required identification cannot be left, confirmed values come back, the Dotz-only form, and the
// keyboard counter screen asking it at the start of a sale.
#include "../../counter/BalcaoTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "core/TMDIdentity.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/finalize/IdentificacaoCliente.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/model/TMD.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Apoio::campo;
// findChild gives null when the form has no button of that name, and callers use the result
// directly, so the object names in the form must match the strings passed here.
QPushButton *botaoSeHouver(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); }

// Each test hands aoAbrirModal a script before calling the code that opens the dialog, because the
// call only returns once the dialog has closed. A script therefore has to end in a confirm or
// cancel that works, and results are checked after the call.
class IdentificarClienteTeclado : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        // Row order gives the index in the list, while the first value of a row is the code that
        // comes back in TipoDoc: index 0 returns 1, index 2 returns 3. The passport has an empty
        // mask, which selects the unmasked input rules.
        md->aDocIdentificacao = {{1, 1, QStringLiteral("CPF"), QStringLiteral("###.###.###-##;1;_")},
                                 {2, 2, QStringLiteral("CNPJ"), QStringLiteral("##.###.###/####-##;1;_")},
                                 {3, 0, QStringLiteral("PASSAPORTE"), QString()}};
    }
    // Chooses the kind in the list as the operator would, then types the number.
    static void escolherTipo(QWidget *w, int indice)
    {
        auto *cb = w->findChild<QComboBox *>(QStringLiteral("cbDocumento"));
        cb->setCurrentIndex(indice);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand for slots connected to it.
        emit cb->activated(indice);
        // digitar receives the window and not a field, so the focus set here decides where the
        // following keys go.
        campo(w, "edNumero")->setFocus();
    }
};

// One row of the table below: what is entered, under which mode, and either a refusal or a
// confirmed document.
struct CasoDocumento
{
    int tipo;            // index in the list: 0 CPF, 1 CNPJ, 2 passport (no mask)
    // Bare keystrokes without mask punctuation: 52998224725 is typed and 529.982.247-25 is
    // expected back.
    const char *digitado;
    const char *nome;
    bool nfce;
    const char *recusa;  // the refusal, or nullptr when it confirms
    // Read only when the row confirms, so refused rows leave it null. An empty string means
    // confirmed without a document.
    const char *documento;
};

TEST_F(IdentificarClienteTeclado, RefusesBadDocumentsAndReturnsConfirmedValues)
{
    // The same number as the CNPJ rows below. It is refused only in the row with nfce set and
    // accepted in the one without.
    md->sLOJ_CNPJ = QStringLiteral("11.222.333/0001-81");
    // The CPF rows turn on the check digits. For 529982247 the weights 10 to 2 sum to 295,
    // remainder 9 by 11, giving 2; the second pass sums to 347, remainder 6, giving 5. So 25
    // passes and 24 is refused.
    const CasoDocumento casos[] = {
        {0, "52998224725", "maria silva", false, nullptr, "529.982.247-25"},
        {0, "52998224724", "", false, "Número do(a) CPF inválido.", nullptr},
        {0, "5299822472", "", false, "Número do(a) CPF inválido.", nullptr}, // one digit short
        {1, "11222333000181", "", false, nullptr, "11.222.333/0001-81"},
        {1, "11222333000181", "", true, "Número do(a) CNPJ não pode ser o mesmo da Loja.", nullptr},
        {1, "11222333000180", "", false, "Número do(a) CNPJ inválido.", nullptr},
        {1, "12abc34501de35", "", false, nullptr, "12.ABC.345/01DE-35"}, // the alphanumeric CNPJ, as typed
        {0, "52998224725", "A", true, "Tamanho minímo para o nome do cliente deve ser de 2 caracteres.", nullptr},
        {0, "52998224725", "A", false, nullptr, "529.982.247-25"}, // short names pass off NFC-e
        {2, "AB-12/3", "", true, nullptr, "AB-12/3"},  // NFC-e: a kind without a mask takes letters and signs
        {2, "AB 12*3", "", true, nullptr, "AB 123"},   // and blanks; other signs are refused
        {2, "AB-12/3", "", false, nullptr, "123"},     // elsewhere only digits
        {0, "", "JOSE", false, nullptr, ""},           // no document is no refusal when not required
    };
    for (const CasoDocumento &c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " " + c.nome);
        // Both flags are written for every row, so no row inherits the mode of the one before.
        md->gb_PDVTrabNotaFiscCons = md->gb_NFCSAT = c.nfce;
        // Registered before the dialog opens, since the refusal comes up inside ExibirForm when
        // the script clicks confirm.
        if (c.recusa)
            prompter->esperarMensagem(QString::fromUtf8(c.recusa));
        bool ficouAberto = false;
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [&](QWidget *w) {
            escolherTipo(w, c.tipo);
            digitar(w, QString::fromUtf8(c.digitado));
            // Set directly and not typed, so the upper case expected later (maria silva to MARIA
            // SILVA) cannot depend on key presses.
            campo(w, "edNome")->setText(QString::fromUtf8(c.nome));
            campo(w, "edEndereco")->setFocus();
            digitar(w, QStringLiteral("rua a, 10"));
            botaoSeHouver(w, "btConfirmar")->click();
            // Still visible right after the click means the values were refused. The script then
            // cancels, otherwise the modal call would not return.
            ficouAberto = w->isVisible();
            if (ficouAberto)
                botaoSeHouver(w, "btCancelar")->click();
        });
        TfrmIdentificarCliente::Dados d{.TipoDoc = 0, .sDoc = {}, .Nome = {}, .Endereco = {}, .Dotz = {}};
        // The three flags at the end are varied across the tests: the first is false for the
        // Dotz-only form, the second makes identification required, the third locks the kind
        // passed in.
        const bool ok = TfrmIdentificarCliente::ExibirForm(tvBalcao, d, 12, true, false, false);
        prompter->verificarPendentes();
        EXPECT_EQ(ok, c.recusa == nullptr);
        EXPECT_EQ(ficouAberto, c.recusa != nullptr);
        if (ok) {
            // Holds for the row without a document too: the chosen kind is returned as 1 although
            // sDoc is empty.
            EXPECT_EQ(d.TipoDoc, c.tipo + 1);
            EXPECT_EQ(d.sDoc, QString::fromUtf8(c.documento));
            EXPECT_EQ(d.Nome, QString::fromUtf8(c.nome).toUpper());
            EXPECT_EQ(d.Endereco, QStringLiteral("RUA A, 10")); // typed in upper case
            EXPECT_EQ(IdentificacaoCliente::sDocumento, d.sDoc);
        } else {
            EXPECT_EQ(d.TipoDoc, 0);
            // The shared value must be empty after a cancel even though an earlier row confirmed
            // and filled it, so a leftover document from the previous customer fails here.
            EXPECT_TRUE(IdentificacaoCliente::sDocumento.isEmpty());
        }
    }
}

// Enter in the address moves on, also when the Dotz field is hidden: the dialog confirms on its
// button.
TEST_F(IdentificarClienteTeclado, EnterInTheAddressMovesOn)
{
    bool abertoDepoisDoEndereco = false;
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [&](QWidget *w) {
        escolherTipo(w, 0);
        digitar(w, QStringLiteral("52998224725"));
        campo(w, "edEndereco")->setFocus();
        tecla(campo(w, "edEndereco"), Qt::Key_Return);
        // Both halves matter: the dialog must not have closed on Enter, and the focus must have
        // left the address.
        abertoDepoisDoEndereco = w->isVisible() && !campo(w, "edEndereco")->hasFocus();
        botaoSeHouver(w, "btConfirmar")->click();
    });
    TfrmIdentificarCliente::Dados d{.TipoDoc = 0, .sDoc = {}, .Nome = {}, .Endereco = {}, .Dotz = {}};
    EXPECT_TRUE(TfrmIdentificarCliente::ExibirForm(tvBalcao, d, 12, true, false, false));
    EXPECT_TRUE(abertoDepoisDoEndereco);
    EXPECT_EQ(d.sDoc, QStringLiteral("529.982.247-25"));
}

TEST_F(IdentificarClienteTeclado, RequiredIdentificationCannotBeLeftWithoutADocument)
{
    // Only one message is expected: the confirm without a digit causes it, while the Escape keys
    // before it just leave the dialog open.
    prompter->esperarMensagem(QStringLiteral("Informe o CPF/CNPJ do Cliente."));
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *w) {
        EXPECT_FALSE(botaoSeHouver(w, "btCancelar")->isEnabled());
        // Esc goes back to the list, and from there would cancel: neither leaves.
        tecla(campo(w, "edNumero"), Qt::Key_Escape);
        tecla(w->findChild<QComboBox *>(QStringLiteral("cbDocumento")), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        botaoSeHouver(w, "btConfirmar")->click(); // no digit
        EXPECT_TRUE(w->isVisible());
        campo(w, "edNumero")->setFocus();
        digitar(w, QStringLiteral("52998224725"));
        tecla(campo(w, "edNumero"), Qt::Key_Return); // Enter moves on to the name ...
        EXPECT_TRUE(campo(w, "edNome")->hasFocus());
        // The button needs the focus first, so that Enter acts on it and not on the name field.
        botaoSeHouver(w, "btConfirmar")->setFocus();
        tecla(botaoSeHouver(w, "btConfirmar"), Qt::Key_Return); // ... and confirms on its button
    });
    TfrmIdentificarCliente::Dados d;
    ASSERT_TRUE(TfrmIdentificarCliente::ExibirForm(tvBalcao, d, 12, true, true, false));
    EXPECT_EQ(d.sDoc, QStringLiteral("529.982.247-25"));
}

TEST_F(IdentificarClienteTeclado, OpensOnTheKindOfThePassedNumberOrLockedOnTheKindPassed)
{
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *w) {
        auto *cb = w->findChild<QComboBox *>(QStringLiteral("cbDocumento"));
        EXPECT_EQ(cb->currentText(), QStringLiteral("CNPJ")); // its mask is as long as the number
        EXPECT_TRUE(cb->isEnabled());
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbNumero"))->text(), QStringLiteral("CNPJ"));
        EXPECT_EQ(campo(w, "edNome")->text(), QStringLiteral("PADARIA"));
        // isHidden reports that the field itself was hidden, whatever the visibility of its
        // parents.
        EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("edDotz"))->isHidden()); // no Dotz programme
        botaoSeHouver(w, "btConfirmar")->click();
    });
    // No kind is passed, so it is found by length: the formatted number has 18 characters, as does
    // ##.###.###/####-##, while the CPF mask has 14. The lower case name is shown as PADARIA.
    TfrmIdentificarCliente::Dados d{.TipoDoc = 0, .sDoc = QStringLiteral("11.222.333/0001-81"), .Nome = QStringLiteral("padaria"),
                                    .Endereco = {}, .Dotz = {}};
    ASSERT_TRUE(TfrmIdentificarCliente::ExibirForm(tvBalcao, d, 12, true, false, false));
    EXPECT_EQ(d.TipoDoc, 2);

    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *w) {
        auto *cb = w->findChild<QComboBox *>(QStringLiteral("cbDocumento"));
        EXPECT_EQ(cb->currentText(), QStringLiteral("CPF"));
        EXPECT_FALSE(cb->isEnabled());
        botaoSeHouver(w, "btCancelar")->click();
    });
    // Kind 1 is the code of the CPF row, and the last flag of the call keeps the list disabled on
    // it.
    TfrmIdentificarCliente::Dados travado{.TipoDoc = 1, .sDoc = QStringLiteral("529.982.247-25"), .Nome = {}, .Endereco = {},
                                          .Dotz = QStringLiteral("1234567890123456")};
    EXPECT_FALSE(TfrmIdentificarCliente::ExibirForm(tvBalcao, travado, 12, true, false, true));
    // Cancelling does not leave the whole structure alone: the kind goes from 1 back to 0 and Dotz
    // is emptied, while the document number stays.
    EXPECT_EQ(travado.TipoDoc, 0);
    EXPECT_EQ(travado.sDoc, QStringLiteral("529.982.247-25")); // untouched when cancelled
    EXPECT_TRUE(travado.Dotz.isEmpty());
}

TEST_F(IdentificarClienteTeclado, DotzOnlyFormChecksTheNumber)
{
    definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
    // One refusal for each of the two texts tried below, of 12 and 11 digits. The 16 digit number
    // is the one accepted.
    prompter->esperarMensagem(QStringLiteral("Campo inválido."));
    prompter->esperarMensagem(QStringLiteral("Número do documento inválido."));
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *w) {
        EXPECT_TRUE(campo(w, "edNumero")->isHidden());
        EXPECT_TRUE(campo(w, "edNome")->isHidden());
        QLineEdit *dotz = campo(w, "edDotz");
        dotz->setFocus();
        for (const char *texto : {"123456789012", "12345678901"}) {
            dotz->setText(QString::fromLatin1(texto));
            tecla(dotz, Qt::Key_Return);
            // A refused number must keep the form open, or the next text would have no field to go
            // into.
            EXPECT_TRUE(w->isVisible());
        }
        dotz->setText(QStringLiteral("1234567890123456"));
        tecla(dotz, Qt::Key_Return); // Enter in the Dotz field confirms
    });
    TfrmIdentificarCliente::Dados d;
    ASSERT_TRUE(TfrmIdentificarCliente::ExibirForm(tvBalcao, d, 12, false, false, false));
    EXPECT_EQ(d.Dotz, QStringLiteral("1234567890123456"));
    EXPECT_TRUE(d.sDoc.isEmpty());
}

TEST_F(IdentificarClienteTeclado, KeyboardCounterAsksTheConsumerAtTheStartOfASale)
{
    definirConfig(QStringLiteral("CFG_BALIDENTCLIAUTO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI"), QStringLiteral("A"));
    // tela is declared before its child titulo, so the child is destroyed first and detaches
    // itself. In the other order the parent would delete an object living on the stack.
    QWidget tela, titulo(&tela);
    ApoioTelaBalcao apoio(&tela, &titulo, QStringLiteral("D"));
    // The kind is not chosen here: the form is expected to open on CPF, which the code 1 checked
    // below confirms.
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *w) {
        campo(w, "edNumero")->setFocus();
        digitar(w, QStringLiteral("52998224725"));
        campo(w, "edNome")->setText(QStringLiteral("MARIA"));
        botaoSeHouver(w, "btConfirmar")->click();
    });
    EXPECT_TRUE(apoio.AbrirTelasIniciais());
    // The confirmed values must reach the sale state in bal, not just the dialog's own result.
    EXPECT_EQ(bal->sDOC_DOCUMENTO, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(bal->sVEN_NOMECLI, QStringLiteral("MARIA"));
    EXPECT_EQ(bal->iDOI_CODIGO, 1);

    // Identified at the closing instead: nothing asked at the start.
    definirConfig(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI"), QStringLiteral("D"));
    md->iECF = 9;
    EXPECT_FALSE(apoio.AbrirTelasIniciais());
}

} // namespace
