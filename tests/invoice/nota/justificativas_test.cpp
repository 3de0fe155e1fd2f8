// The store's justification registry: the lengths each type allows, new codes that another
// terminal took meanwhile, edits that keep the type, deletion that gives the code back; the
// picker's list reloaded with what was registered from it; the document list's failure texts.
#include "NotaTeste.h"

#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "fiscal/invoice/nota/Justificativas.h"
#include "fiscal/invoice/ui/TfrmCadJustificativa.h"
#include "fiscal/invoice/ui/TfrmMensRetoOper.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace Justificativas;

namespace {

// Checks the justification registry from its rules up to its screens. The type and length rules
// are called on plain values; Incluir, Alterar, Carregar and Excluir run against CADJUSTIFICATIVA,
// whose rows and code counter the fixture reads back for store 1. In the screen cases, answers and
// modal handlers are registered before ExibirForm, because the handler works the form while that
// call is still running, and the chosen code and text are examined once it returns.
class Justificativas_ : public NotaTeste
{
protected:
    // Reads the counter without taking a new code. It holds the highest code in use, so the next
    // one proposed is one above it.
    int contador() { return MDCounters(*md).ExibirControle(1, QStringLiteral("JUS_CODIGO")); }
    QString coluna(const char *c, int codigo)
    {
        // A column name can't be a bound parameter, so it is placed in the SQL text, and callers
        // pass literals only. The result is trimmed so that padding doesn't upset the comparisons.
        return ler(QStringLiteral("SELECT %1 FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = 1 AND JUS_CODIGO = :C").arg(QString::fromLatin1(c)),
                   {{"C", codigo}})
            .asString()
            .trimmed();
    }
};

} // namespace

TEST(Justificativa, EachTypeHoldsItsOwnLengths)
{
    struct Caso
    {
        // A null aviso means the justification is accepted; campo names the field that was refused
        // and is empty when none was.
        const char *tipo, *descricao, *aviso, *campo;
    };
    // The numbers at the side are the description's lengths, set around the limits: 14 is too
    // short for type J and 16 is enough, 27 is too long for type C and exactly 25 fits. Types D
    // and V accept a single character, but a description made only of spaces counts as empty.
    const Caso casos[] = {
        {"J", "SEM CONEXAO SEFA", nullptr, ""},                                        // 16
        {"J", "SEM CONEXAO SE", "O campo DESCRIÇÃO deve conter no mínimo 15 caracteres.", "descricao"}, // 14
        {"C", "VENDA LANCADA EM DUPLICIDAD", "O campo DESCRIÇÃO deve conter no máximo 25 caracteres.", "descricao"}, // 27
        {"C", "VENDA LANCADA EM DUPLICID", nullptr, ""},                               // 25
        {"D", "X", nullptr, ""},
        {"V", "X", nullptr, ""},
        {"V", "   ", "Preencha o campo DESCRIÇÃO.", "descricao"},
        {"", "QUALQUER TEXTO LONGO", "Favor selecionar um tipo de justificativa.", "tipo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.descricao);
        Justificativa j;
        j.tipo = QString::fromLatin1(c.tipo);
        j.descricao = QString::fromLatin1(c.descricao);
        QString campo;
        EXPECT_EQ(Validar(j, campo), c.aviso ? QString::fromUtf8(c.aviso) : QString());
        EXPECT_EQ(campo, QString::fromLatin1(c.campo));
    }
    EXPECT_EQ(TamanhoMaximo(QStringLiteral("J")), 25);
    EXPECT_EQ(TamanhoMaximo(QStringLiteral("D")), 80);
    // The type's letter is accepted in lower case too. Going the other way, -1, which is what a
    // combo box reports with nothing selected, gives an empty type, and Validar refuses that.
    EXPECT_EQ(IndiceTipo(QStringLiteral("v")), 3);
    EXPECT_EQ(TipoDoIndice(1), QStringLiteral("C"));
    EXPECT_EQ(TipoDoIndice(-1), QString());
}

TEST_F(Justificativas_, ANewCodeTakenMeanwhileMovesOnAndTheCounterFollows)
{
    // Another terminal stored code 5 after this one proposed it.
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO, JUS_ATIVO) VALUES (1, 5, 'OUTRO', 'V', 'S')");
    // Carries the code that is already taken, lower-case text and the inactive flag, so a single
    // inclusion shows the move to 6, the upper-casing and the 'N'.
    Justificativa j;
    j.codigo = 5;
    j.descricao = QStringLiteral("cliente desistiu da compra");
    j.tipo = QStringLiteral("C");
    j.ativo = false;
    ASSERT_TRUE(Incluir(*md, 1, j));
    // Incluir writes the code it really used back into the record. The later Excluir depends on
    // this, since j must by then refer to row 6 and not to the other terminal's row 5.
    EXPECT_EQ(j.codigo, 6);
    EXPECT_EQ(coluna("JUS_DESCRICAO", 6), QStringLiteral("CLIENTE DESISTIU DA COMPRA"));
    EXPECT_EQ(coluna("JUS_ATIVO", 6), QStringLiteral("N"));
    EXPECT_EQ(coluna("JUS_DESCRICAO", 5), QStringLiteral("OUTRO"));
    EXPECT_EQ(contador(), 6);

    // Opened for editing, a 'V' row keeps its type.
    Justificativa lida;
    bool encontrada = false;
    ASSERT_TRUE(Carregar(*md, 1, 5, lida, encontrada));
    ASSERT_TRUE(encontrada);
    EXPECT_EQ(lida.tipo, QStringLiteral("V"));
    lida.descricao = QStringLiteral("outro motivo");
    ASSERT_TRUE(Alterar(*md, 1, lida));
    EXPECT_EQ(coluna("JUS_TIPO", 5), QStringLiteral("V"));
    EXPECT_EQ(coluna("JUS_DESCRICAO", 5), QStringLiteral("OUTRO MOTIVO"));

    // The highest code deleted: the counter goes back to the next highest, so 6 is proposed again.
    ASSERT_TRUE(Excluir(*md, 1, j));
    EXPECT_EQ(contador(), 5);
    // Carregar succeeds even when the code doesn't exist; only the flag tells whether a row was
    // found, so callers must look at both.
    ASSERT_TRUE(Carregar(*md, 1, 6, lida, encontrada));
    EXPECT_FALSE(encontrada);
}

// The picker: an empty list tells so; "Incluir [F3]" opens the registry, and what was registered
// there is offered and chosen (inactive ones too).
TEST_F(Justificativas_, ThePickerOffersWhatTheRegistryAdds)
{
    // Gives the current user access to the registry's form, which the picker opens further down.
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, :U, 'frmCadJustificativa', '2')",
             {{"U", md->sUSU_NOME}});
    // The answers are listed in the order the dialogs appear: the empty list's notice, the
    // registry's inclusion, then the picker's choice.
    prompter->esperarMensagem(QStringLiteral("Não foram encontradas justificativas para o tipo cancelamento."));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    prompter->responder(true, QStringLiteral("Confirma Justificativa?"));
    aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstJustificativas"));
        EXPECT_EQ(lista->count(), 0);
        EXPECT_FALSE(w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->isEnabled());
        // Registered before btnIncluir is clicked, because the click opens the registry and comes
        // back only after that form has closed.
        aoAbrirModal(QStringLiteral("frmCadJustificativa"), [](QWidget *c) {
            auto *f = static_cast<TfrmCadJustificativa *>(c);
            f->iPermissao = 2;
            f->edtCodigo()->setText(QStringLiteral("1"));
            // Code 1 isn't registered yet, so the form enters state 'I', inclusion. After saving
            // it goes back to 'B' with its fields cleared.
            f->AnalisarModoTabela(false);
            EXPECT_EQ(f->cEstadoTabela, QLatin1Char('I'));
            // Index 1 is type C, and choosing it must also limit the editor to that type's 25
            // characters.
            f->cbxTipo->setCurrentIndex(1);
            EXPECT_EQ(f->edtDescricao->maxLength(), 25);
            f->edtDescricao->setText(QStringLiteral("ERRO NO VALOR DA VENDA"));
            f->ckbAtivo->setChecked(false);
            f->salvar();
            EXPECT_EQ(f->cEstadoTabela, QLatin1Char('B'));
            EXPECT_TRUE(f->edtDescricao->text().isEmpty());
            f->btnSairClick();
        });
        w->findChild<QPushButton *>(QStringLiteral("btnIncluir"))->click();
        // The same list widget that was empty above now holds the new row, so the picker reloaded
        // itself when the registry closed; the confirm button is enabled along with it.
        EXPECT_EQ(lista->count(), 1);
        EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->isEnabled());
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    int codigo = 0;
    QString texto;
    TfrmJustificativaNFCE::ExibirForm(QStringLiteral("C"), codigo, texto);
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(texto, QStringLiteral("ERRO NO VALOR DA VENDA"));
    EXPECT_EQ(coluna("JUS_ATIVO", 1), QStringLiteral("N"));
}

// A click on a justification asks "Confirma Justificativa?": "Não" keeps the picker open, "Sim"
// chooses it.
TEST_F(Justificativas_, AClickOnAJustificationAsksToConfirmIt)
{
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_TIPO, JUS_DESCRICAO, JUS_ATIVO) VALUES (1, 3, 'C', "
             "'CLIENTE DESISTIU DA COMPRA', 'S')");
    // The answers are used up in order: the first click gets "Não", the second "Sim".
    prompter->responder(false, QStringLiteral("Confirma Justificativa?"));
    prompter->responder(true, QStringLiteral("Confirma Justificativa?"));
    aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstJustificativas"));
        ASSERT_EQ(lista->count(), 1);
        // The signal is emitted directly, which runs the form's click handling without depending
        // on mouse position or layout.
        Q_EMIT lista->itemClicked(lista->item(0));
        EXPECT_TRUE(w->isVisible()) << "answered No";
        Q_EMIT lista->itemClicked(lista->item(0));
    });
    int codigo = 0;
    QString texto;
    TfrmJustificativaNFCE::ExibirForm(QStringLiteral("C"), codigo, texto);
    EXPECT_EQ(codigo, 3);
    EXPECT_EQ(texto, QStringLiteral("CLIENTE DESISTIU DA COMPRA"));
}

// The list of a batch: with "Informações" off a failed row tells nothing; on, it tells why.
TEST_F(Justificativas_, TheDocumentListTellsAFailureOnlyWithInformationOn)
{
    // Enviou is left at its default here, and RetornoErro holds the reason; this is the row that
    // has something to tell.
    Nfce::NotaEnviada falhou;
    falhou.Numero = 12;
    falhou.RetornoErro = QStringLiteral("Rejeição: duplicidade");
    Nfce::NotaEnviada enviada;
    enviada.Numero = 13;
    enviada.Enviou = true;
    // Four cells are clicked below, but only the last one, the failed row with information on, may
    // show this message.
    prompter->esperarMensagem(QStringLiteral("FALHA NA TRANSMISSÃO DA NFC-E \rRejeição: duplicidade"));
    aoAbrirModal(QStringLiteral("frmListaNFCE"), [](QWidget *w) {
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("grdNotas"));
        emit grade->cellClicked(0, 0); // nothing: information off
        emit grade->cellClicked(1, 0);
        w->findChild<QPushButton *>(QStringLiteral("btnInformacoes"))->click();
        emit grade->cellClicked(1, 0); // a sent row: nothing
        emit grade->cellClicked(0, 0);
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    TfrmListaNFCE::ExibirForm({falhou, enviada});
    // No modal handler is registered for this call, as an empty list must return without opening
    // the form.
    TfrmListaNFCE::ExibirForm({}); // nothing shown
}

// Both lists take the whole screen with the title bar and the footer's fiscal-menu button; the
// page buttons move the current row by a page: eight justifications, twelve documents.
TEST_F(Justificativas_, BothListsFillTheScreenAndPageByTheirOwnPage)
{
    // The number is bound twice, as a number for the code and as text for the concatenation in the
    // description.
    for (int c = 1; c <= 20; ++c)
        executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_TIPO, JUS_DESCRICAO, JUS_ATIVO) VALUES (1, :C, 'C', "
                 "'MOTIVO NUMERO ' || :T, 'S')",
                 {{"C", c}, {"T", QString::number(c)}});
    // Takes the common base of QListWidget and QTableWidget, so both screens go through the same
    // checks. With pages of 8 over 20 rows the current row goes 0, 8, 16, then 19 instead of 24,
    // and one page back gives 11. With pages of 12 over 30 it goes 0, 12, 24, 29 and back to 17.
    const auto conferir = [](QWidget *w, QAbstractItemView *lista, int pagina, int total) {
        EXPECT_TRUE(w->isFullScreen());
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), nullptr);
        auto *rodape = w->findChild<QWidget *>(QStringLiteral("pnlRodape"));
        ASSERT_NE(rodape, nullptr);
        // Searched for inside the footer and not in the whole window, so a button placed elsewhere
        // wouldn't satisfy the check.
        EXPECT_NE(rodape->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal")), nullptr);
        auto *abaixo = w->findChild<QPushButton *>(QStringLiteral("btnPaginaAbaixo"));
        auto *acima = w->findChild<QPushButton *>(QStringLiteral("btnPaginaAcima"));
        ASSERT_TRUE(abaixo && acima);
        EXPECT_EQ(lista->currentIndex().row(), 0);
        abaixo->click();
        EXPECT_EQ(lista->currentIndex().row(), pagina);
        abaixo->click();
        abaixo->click();
        EXPECT_EQ(lista->currentIndex().row(), total - 1) << "stops at the last row";
        acima->click();
        EXPECT_EQ(lista->currentIndex().row(), total - 1 - pagina);
    };
    prompter->responder(true, QStringLiteral("Confirma Justificativa?"));
    QString atual;
    aoAbrirModal(QStringLiteral("frmJustificativaNFCE"), [&](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstJustificativas"));
        conferir(w, lista, 8, 20);
        // Copied before the confirmation, while the form and its list still exist.
        atual = lista->currentItem()->text();
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("JUSTIFICATIVA DE CANCELAMENTO PARA NFC-e/S@T"));
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    int codigo = 0;
    QString texto;
    TfrmJustificativaNFCE::ExibirForm(QStringLiteral("C"), codigo, texto);
    EXPECT_EQ(texto, atual) << "the row the pages left current";
    // The exact code isn't pinned, because the check above goes by the current row's text whatever
    // order the list is in.
    EXPECT_GT(codigo, 0);

    QList<Nfce::NotaEnviada> notas;
    // Thirty documents, more than two pages of twelve, so that the third step down has to stop
    // short at the last row.
    for (int n = 1; n <= 30; ++n) {
        Nfce::NotaEnviada e;
        e.Numero = n;
        e.Enviou = true;
        notas << e;
    }
    aoAbrirModal(QStringLiteral("frmListaNFCE"), [&](QWidget *w) {
        conferir(w, w->findChild<QTableWidget *>(QStringLiteral("grdNotas")), 12, 30);
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    TfrmListaNFCE::ExibirForm(notas);
}
