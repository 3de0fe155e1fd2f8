// Translations of a caption: the table's row made on first use, the list kept until "Confirmar",
// an emptied list removing every translation and a "No" writing nothing.
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/ui/TfrmCadTraducao.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {
// The dialog is built for a table name, a caption and a key, here always 1, and preparar must
// succeed before it is shown. F3 starts an entry, F5 accepts it into the list, F6 drops it and F4
// removes one, all without touching the stored translations. Escape asks for confirmation, and the
// answer decides whether the list replaces what is stored, which the tests check by counting the
// rows of that key.
class CadTraducao : public CadProdutoTeste
{
protected:
    qint64 traducoes() { return ler("SELECT COUNT(*) FROM CADTRADUCAOTABELA WHERE ITA_CHAVE = 1").asInteger(); }
};
} // namespace

TEST_F(CadTraducao, FirstUseCreatesTheTablesRowAndTheListIsWrittenOnConfirm)
{
    TfrmCadTraducao d(QStringLiteral("CADLEGENDA"), QStringLiteral("PIZZA DA CASA"), 1);
    ASSERT_TRUE(d.preparar());
    EXPECT_EQ(ler("SELECT TAB_NOME FROM CADIDIOMATABELA WHERE TAB_CODIGO = :C", {{"C", d.iCodigoTabela}}).asString(), "CADLEGENDA");
    d.show();
    // The literals are UTF-8, so they are converted before the language is looked up. A name not
    // found would give index -1, the same as no language chosen.
    for (const auto &[idioma, texto] : {std::pair{"INGLÊS", "HOUSE PIZZA"}, std::pair{"ESPANHOL", "PIZZA DE LA CASA"}}) {
        tecla(&d, Qt::Key_F3);
        d.cbxIdioma->setCurrentIndex(d.cbxIdioma->findText(QString::fromUtf8(idioma)));
        d.edtTraducao->setText(QString::fromUtf8(texto));
        tecla(&d, Qt::Key_F5);
    }
    // Without a language the row is refused.
    tecla(&d, Qt::Key_F3);
    d.cbxIdioma->setCurrentIndex(-1);
    prompter->esperarMensagem("Escolha o idioma de tradução.");
    tecla(&d, Qt::Key_F5);
    // Drops the refused entry, leaving the two accepted ones in the list.
    tecla(&d, Qt::Key_F6);
    EXPECT_EQ(traducoes(), 0) << "nothing before Confirmar";
    prompter->responder(true, "Confirma Tradução?");
    tecla(&d, Qt::Key_Escape);
    EXPECT_EQ(traducoes(), 2);

    // Opened again: the same table code and the two rows; emptied and confirmed, none is left.
    TfrmCadTraducao d2(QStringLiteral("CADLEGENDA"), QStringLiteral("PIZZA DA CASA"), 1);
    ASSERT_TRUE(d2.preparar());
    EXPECT_EQ(d2.iCodigoTabela, d.iCodigoTabela);
    EXPECT_EQ(d2.cdsTraducaoTabela->rowCount(), 2);
    d2.show();
    // Each F4 asks its own question, so two answers are queued for the two deletions.
    prompter->responder(true, "Deseja realmente excluir?").responder(true, "Deseja realmente excluir?");
    tecla(&d2, Qt::Key_F4);
    tecla(&d2, Qt::Key_F4);
    prompter->responder(false, "Confirma Tradução?");
    tecla(&d2, Qt::Key_Escape);
    EXPECT_EQ(traducoes(), 2) << "No writes nothing";
    // A third dialog reads the stored rows again. Both must still be there for the two deletions
    // to have something to remove.
    TfrmCadTraducao d3(QStringLiteral("CADLEGENDA"), QStringLiteral("PIZZA DA CASA"), 1);
    ASSERT_TRUE(d3.preparar());
    d3.show();
    prompter->responder(true, "Deseja realmente excluir?").responder(true, "Deseja realmente excluir?");
    tecla(&d3, Qt::Key_F4);
    tecla(&d3, Qt::Key_F4);
    prompter->responder(true, "Confirma Tradução?");
    tecla(&d3, Qt::Key_Escape);
    EXPECT_EQ(traducoes(), 0);
}

TEST_F(CadTraducao, ChoosingTheStoreMakesItTheCurrentOne)
{
    TfrmCadTraducao d(QStringLiteral("CADLEGENDA"), QStringLiteral("PIZZA DA CASA"), 1);
    ASSERT_TRUE(d.preparar());
    d.show();
    ASSERT_GT(d.cbxLoja->count(), 0);
    // Zero is no store of the list, so finding 1 afterwards proves that the choice set it.
    md->iLOJ_CODIGO = 0;
    d.cbxLoja->setEnabled(true);
    d.cbxLoja->setFocus();
    tecla(d.cbxLoja, Qt::Key_Return);
    EXPECT_EQ(md->iLOJ_CODIGO, 1) << "Enter in the list";
    md->iLOJ_CODIGO = 0;
    // Qt emits activated for a user's choice and not when the index is set by code, so the test
    // emits it itself.
    emit d.cbxLoja->activated(0);
    EXPECT_EQ(md->iLOJ_CODIGO, 1) << "a click on an entry";
}
