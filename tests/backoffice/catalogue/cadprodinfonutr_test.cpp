// The scale recipe and nutrition facts of a product: read and written with the product's
// transaction, the recipe dialog's memo limits, and the nutrition dialog's line checks,
// confirmation and cancel.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/CadProdInfoNutr.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmCadProdInfoNutr.h"
#include "backoffice/catalogue/ui/TfrmCadProdRece.h"
#include "core/db/FbClient.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

using namespace CadProdInfoNutr;

// Tests the scale data of product 3 at three levels: loading and saving by function, the rule for
// keys typed in the composition, and the two dialogs. The dialogs work on the data structure
// handed to them, so their results are checked in that structure and not in the database. Saving
// runs in a transaction supplied by the caller, which decides when to commit.
class CadProdInfoNutrTeste : public TelasCatalogoIITeste
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the inserts below need its database. Nutrition
        // lines whose type is not registered are left out on loading, so types 1 to 3 are created
        // for the tests.
        TelasCatalogoIITeste::SetUp();
        for (const auto &[c, d] : {std::pair{1, "VALOR ENERGÉTICO"}, {2, "CARBOIDRATOS"}, {3, "PROTEÍNAS"}})
            executar("INSERT INTO CADTIPONUTRICIONAL (LOJ_CODIGO, NUT_CODIGO, NUT_DESCRICAO) VALUES (1, :C, :D)",
                     {{"C", c}, {"D", QString::fromUtf8(d)}});
    }
    // Reads the lines of product 3 as "type:quantity:percentage", ordered by type so that lists
    // compare reliably. It uses its own attachment and so sees committed rows only.
    QStringList linhasGravadas()
    {
        QStringList r;
        auto att = db.anexar();
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT NUT_CODIGO, PNU_QTDEPORCAO, PNU_PORCDIARIA FROM "
                                                             "CADPRODUTOTIPONUTRICIONAL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3 ORDER BY NUT_CODIGO"));
        for (ds->First(); !ds->Eof(); ds->Next())
            r << QStringLiteral("%1:%2:%3")
                     .arg(ds->FieldByName(QStringLiteral("NUT_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("PNU_QTDEPORCAO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("PNU_PORCDIARIA")).asInteger());
        return r;
    }
    // Gravar leaves the transaction open; without the commit here nothing would reach the reading
    // attachment.
    void gravar(const DadosBalanca &d)
    {
        auto tr = md->ibdConexao()->startTransaction();
        Gravar(*md->ibdConexao(), *tr, d);
        tr->commit();
    }
};

TEST_F(CadProdInfoNutrTeste, TheDataAreReadWithoutUnknownTypesAndWrittenExactly)
{
    executar("INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO, PNU_PORCDIARIA) VALUES (1, 3, 2, 10, 5)");
    // Type 9 is not registered, so of the two stored lines only the one of type 2 is loaded.
    executar("INSERT INTO CADPRODUTOTIPONUTRICIONAL (LOJ_CODIGO, PRO_CODIGO, NUT_CODIGO, PNU_QTDEPORCAO, PNU_PORCDIARIA) VALUES (1, 3, 9, 1, 1)");
    DadosBalanca d = Carregar(1, 3, QStringLiteral("Salada por quilo"));
    EXPECT_FALSE(d.receita.has_value());
    ASSERT_EQ(d.nutrientes.size(), 1);
    EXPECT_EQ(d.nutrientes[0].NUT_DESCRICAO, "CARBOIDRATOS");
    EXPECT_FALSE(d.porcao.PRO_BALQTDEPORCAO.has_value());

    d.receita = Receita{QStringLiteral("salada"), QStringLiteral("ALFACE\nTOMATE")};
    // The list replaces what was stored: the rows of types 2 and 9 must be gone after saving,
    // including the one that loading left out.
    d.nutrientes = {{1, 45, 2, {}}, {3, 4, 8, {}}};
    gravar(d);
    // The portion belongs to the store row and is written with it (the product's save).
    executar("UPDATE RCADPRODUTO SET PRO_BALQTDEPORCAO = 100, PRO_BALMEDIDACASEIRATIPO = 26 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3");
    EXPECT_EQ(linhasGravadas(), (QStringList{"1:45:2", "3:4:8"}));
    const DadosBalanca lido = Carregar(1, 3, {});
    ASSERT_TRUE(lido.receita.has_value());
    EXPECT_EQ(lido.receita->REC_DESCRICAO, "SALADA");
    EXPECT_EQ(lido.porcao.PRO_BALQTDEPORCAO, 100);
    EXPECT_EQ(lido.porcao.PRO_BALMEDIDACASEIRATIPO, 26);
    // A column that was never filled in comes back as an empty optional, not as zero.
    EXPECT_FALSE(lido.porcao.PRO_BALUNIDADEPORCAO.has_value());

    d.nutrientes.clear();
    gravar(d);
    EXPECT_TRUE(linhasGravadas().isEmpty());
}

TEST_F(CadProdInfoNutrTeste, TheCompositionKeepsFifteenLinesOfFiftySixCharacters)
{
    const QString cheia(56, QLatin1Char('A'));
    // 58 characters in all, but 54 once the blanks at both ends are removed, so there is still
    // room below the limit of 56.
    const QString comBrancos = QStringLiteral("  ") + QString(54, QLatin1Char('B')) + QStringLiteral("  ");
    const struct
    {
        QString linha;
        // How many lines the composition has when the key arrives.
        int linhas;
        // Enter and Backspace both count as control keys; the second flag sets Enter apart, since
        // it would add a line.
        bool controle, enter;
        TeclaMemo esperado;
    } casos[] = {
        {cheia, 1, false, false, TeclaMemo::NovaLinha},   // the letter starts line 2 and is lost
        {cheia, 15, false, false, TeclaMemo::Descartar},  // no line 16
        {QStringLiteral("X"), 15, true, true, TeclaMemo::Descartar}, // Enter on the 15th line
        {cheia, 15, true, false, TeclaMemo::Aceitar},     // Backspace always works
        {comBrancos, 3, false, false, TeclaMemo::Aceitar}, // blanks at either end do not count
        {QString(55, QLatin1Char('C')), 3, false, false, TeclaMemo::Aceitar},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AnalisarTeclaMemo(c.linha, c.linhas, c.controle, c.enter), c.esperado) << c.linha.size() << "/" << c.linhas;
}

TEST_F(CadProdInfoNutrTeste, TheRecipeDialogStartsANewRecipeAndCancellingLeavesNone)
{
    DadosBalanca d = Carregar(1, 3, QStringLiteral("Salada por quilo"));
    {
        // The inner block ends the first dialog before the second one opens on the same data,
        // which must still be without a recipe.
        TfrmCadProdRece f(d);
        f.show();
        prompter->responder(true, QStringLiteral("Deseja cancelar a alteração do registro?"));
        tecla(&f, Qt::Key_F6);
        EXPECT_FALSE(d.receita.has_value());
    }
    TfrmCadProdRece f(d);
    f.show();
    f.mmoInfoExtra->setFocus();
    f.mmoInfoExtra->setPlainText(QString(56, QLatin1Char('A')));
    // setPlainText leaves the cursor at the start, so it is moved to the end, where the next
    // letter meets the full line.
    f.mmoInfoExtra->moveCursor(QTextCursor::End);
    digitar(&f, QStringLiteral("Z"));
    // The full line gains a line break, but the "Z" itself is dropped.
    EXPECT_EQ(f.mmoInfoExtra->toPlainText(), QString(56, QLatin1Char('A')) + QStringLiteral("\n"));
    tecla(&f, Qt::Key_F5);
    ASSERT_TRUE(d.receita.has_value());
    // An empty description is accepted, and the product name given on loading is not used in its
    // place.
    EXPECT_EQ(d.receita->REC_DESCRICAO, "");
}

TEST_F(CadProdInfoNutrTeste, ALineCannotRepeatAnotherLinesTypeAndConfirmHandsTheLinesBack)
{
    DadosBalanca d = Carregar(1, 3, QStringLiteral("Salada por quilo"));
    d.nutrientes = {{1, 45, 2, QStringLiteral("VALOR ENERGÉTICO")}, {2, 10, 5, QStringLiteral("CARBOIDRATOS")},
                    {3, 4, 8, QStringLiteral("PROTEÍNAS")}};
    TfrmCadProdInfoNutr f(d);
    f.show();
    // Index 1 is the second line, type 2.
    f.dbgNutricional->setCurrentIndex(f.cdsCadProdTipoNutr->index(1, 0));
    tecla(&f, Qt::Key_F4);
    ASSERT_TRUE(f.editando());
    // Holds the types of the other lines, leaving out the one being edited. That is why typing 1
    // is refused below while typing 2 again is accepted.
    EXPECT_EQ(f.gs_TipoNutrCada, "1,3");
    f.edtNutCodigo->setText(QStringLiteral("1"));
    prompter->esperarMensagem(QStringLiteral("Tipo nutricional já foi informado em outro registro. Favor verificar."));
    tecla(&f, Qt::Key_F5);
    EXPECT_TRUE(f.editando());
    f.edtNutCodigo->setText(QStringLiteral("2")); // its own type again is fine
    f.edtQtdePorcao->setText(QStringLiteral("12"));
    tecla(&f, Qt::Key_F5);
    EXPECT_FALSE(f.editando());

    tecla(&f, Qt::Key_F3);
    f.edtNutCodigo->setText(QStringLiteral("0"));
    prompter->esperarMensagem(QStringLiteral("Favor informar o tipo nutricional."));
    tecla(&f, Qt::Key_F8); // the line being edited is checked first: the dialog stays open
    EXPECT_TRUE(f.isVisible());
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração do registro?"));
    // While a line is being edited, F6 cancels that line and not the dialog, which goes on being
    // used below.
    tecla(&f, Qt::Key_F6);

    // Deletes the line of type 1. Types 2 and 3 remain, so type 2 comes first in the list handed
    // back, with the 12 saved above.
    f.dbgNutricional->setCurrentIndex(f.cdsCadProdTipoNutr->index(0, 0));
    prompter->responder(true, QStringLiteral("Confirma a exclusão do registro selecionado?"));
    tecla(&f, Qt::Key_F7);
    f.edtBalQtdePorcao->setText(QStringLiteral("150"));
    tecla(&f, Qt::Key_F8);
    ASSERT_EQ(d.nutrientes.size(), 2);
    EXPECT_EQ(d.nutrientes[0].NUT_CODIGO, 2);
    EXPECT_EQ(d.nutrientes[0].PNU_QTDEPORCAO, 12);
    EXPECT_EQ(d.porcao.PRO_BALQTDEPORCAO, 150);
}

TEST_F(CadProdInfoNutrTeste, ComingBackToAnEmptyTypeAsksForIt)
{
    DadosBalanca d = Carregar(1, 3, QStringLiteral("Salada por quilo"));
    TfrmCadProdInfoNutr f(d);
    f.show();
    tecla(&f, Qt::Key_F3); // the new line puts the focus in its empty type without a word
    ASSERT_TRUE(f.editando());
    // Sends the focus event directly, so returning to the field can be tested without moving the
    // real focus.
    const auto entrar = [&f](Qt::FocusReason r) {
        QFocusEvent e(QEvent::FocusIn, r);
        QApplication::sendEvent(f.edtNutCodigo, &e);
    };
    // A description without a type code is a leftover; coming back to the empty code must clear it
    // as well as show the message.
    f.edtNutDescricao->setText(QStringLiteral("RESTO"));
    prompter->esperarMensagem(QStringLiteral("Informe o tipo nutricional."));
    entrar(Qt::TabFocusReason);
    EXPECT_TRUE(f.edtNutDescricao->text().isEmpty());
    f.edtNutCodigo->setText(QStringLiteral("2"));
    entrar(Qt::MouseFocusReason); // a typed type is left alone
    // Confirms that the queued message really was shown, as it would otherwise still be waiting.
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(CadProdInfoNutrTeste, CancellingTheDialogRestoresThePortionOfTheProductScreen)
{
    DadosBalanca d = Carregar(1, 3, QStringLiteral("Salada por quilo"));
    // Set in memory and not saved, so cancelling has to go back to the value the dialog was opened
    // with and not to the database.
    d.porcao.PRO_BALQTDEPORCAO = 80; // changed earlier on the product screen
    TfrmCadProdInfoNutr f(d);
    f.show();
    EXPECT_EQ(f.edtBalQtdePorcao->text(), "80");
    f.edtBalQtdePorcao->setText(QStringLiteral("200"));
    // Escape asks just as F6 does; No keeps the dialog open with the typed 200, and Yes then
    // discards it.
    prompter->responder(false, QStringLiteral("Deseja cancelar a alteração do registro?"));
    tecla(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração do registro?"));
    tecla(&f, Qt::Key_Escape);
    EXPECT_EQ(d.porcao.PRO_BALQTDEPORCAO, 80);
}

} // namespace
