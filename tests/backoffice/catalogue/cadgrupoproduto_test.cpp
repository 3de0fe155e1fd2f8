// Product groups: include, change, deactivate, find and delete on the real database, with the
// code counter, the audit rows, the picture and colours of the touch button and the refusals.
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/ImagemCatalogo.h"
#include "kit/TileVenda.h"
#include "backoffice/catalogue/ui/TfrmCadGrupoProduto.h"
#include "core/TMDCore.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the product-group screen by key presses and checks the outcome on the form, in the stored
// row, in the code counter and in the audit rows. The form's state letter ties the steps together:
// F3 leads from 'B' to 'I', loading an existing code leads to 'E', and a confirmed inclusion
// returns to 'B'. Answers and expected messages are queued on the prompter before the key that
// raises them, because the question comes up while that key is being handled. Two plain tests need
// no screen and compare the readers of stored colour texts.
const QString Acesso = QStringLiteral("ACESSO NÃO AUTORIZADO");

// Reads groups back from the database itself, so an assertion does not rest on what the form
// displays.
class CadGrupoProduto : public CadProdutoTeste
{
protected:
    // Joins the requested columns of one group of store 1 with slashes. A missing group gives
    // "<nenhum>" and a NULL column gives "null", so a missing row, a NULL and an empty text stay
    // distinguishable.
    QString grupo(int codigo, const char *colunas = "GRP_DESCRICAO, GRP_PRIORIDADE, GRP_ATALHO, GRP_ATALHOPDA, GRP_ATIVO")
    {
        auto att = db.anexar();
        // A transaction of its own sees what the screen has committed, not changes still pending
        // in another transaction.
        auto tr = att->startTransaction();
        // The column list is spliced into the statement as text, so it has to be a literal from
        // the tests; the group code is bound as a parameter.
        DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT %1 FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = :G")
                                            .arg(QString::fromLatin1(colunas)),
                                   {{QStringLiteral("G"), codigo}});
        if (ds->IsEmpty())
            return QStringLiteral("<nenhum>");
        QStringList v;
        // Trimming drops the blanks that pad fixed-width columns, which would otherwise end up in
        // the joined text.
        for (int i = 0; i < ds->FieldCount(); ++i)
            v << (ds->Field(i).isNull() ? QStringLiteral("null") : ds->Field(i).asString().trimmed());
        return v.join(QLatin1Char('/'));
    }
};

} // namespace

// One group goes through its whole life, and each step builds on the one before: code 4 is
// created, changed twice and deleted, with the counter reading 4 after the inclusion and 3 after
// the deletion.
TEST_F(CadGrupoProduto, IncludeChangeDeactivateAndDeleteWithTheCounter)
{
    auto f = abrirGrupo();
    ASSERT_EQ(f->edtCodigo()->text(), "4"); // the demo's groups end at 3
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    // Typed in lower case, while the row read back below is in capitals, accented letter included.
    f->edtDescricao->setText(QStringLiteral("lanches rápidos"));
    // The shortcut is ticked before the priority is filled in, since the priority stays disabled
    // on a group without a shortcut.
    f->ckbAtalho->setChecked(true);
    f->edtPrioridade->setText("2");
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(grupo(4), "LANCHES RÁPIDOS/2/S/N/S");
    // The counter holds the last code used and the code field proposes the one after it, hence 4
    // here and "5" on the form.
    EXPECT_EQ(md->ExibirControle(1, "GRP_CODIGO"), 4);
    EXPECT_EQ(f->edtCodigo()->text(), "5");

    // Deactivating dates the group today; reactivating clears the date.
    carregar(*f, "4");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtPrioridade->text(), "2");
    f->ckbAtivo->setChecked(false);
    // The date shows as soon as the box is cleared, before anything is saved.
    EXPECT_EQ(f->dedDtDesat->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(grupo(4, "GRP_ATIVO, GRP_DTDESATIVACAO"), "N/" + QDate::currentDate().toString("dd/MM/yyyy"));
    carregar(*f, "4");
    f->ckbAtivo->setChecked(true);
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(grupo(4, "GRP_ATIVO, GRP_DTDESATIVACAO"), "S/null");

    // Deleting the highest group gives its code back to the next proposal.
    carregar(*f, "4");
    prompter->responder(true, "Confirma Exclusão?");
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(grupo(4), "<nenhum>");
    EXPECT_EQ(md->ExibirControle(1, "GRP_CODIGO"), 3);
    EXPECT_EQ(f->edtCodigo()->text(), "4");
    // The digit before the colon is the action: 1 for the inclusion, 2 for each of the two
    // changes, 3 for the deletion.
    EXPECT_EQ(auditoria(4), (QStringList{"1:4 - LANCHES RÁPIDOS", "2:4 - LANCHES RÁPIDOS", "2:4 - LANCHES RÁPIDOS",
                                         "3:4 - LANCHES RÁPIDOS"}));
}

// The refusal comes after the user has already said yes, so the test queues the answer first and
// the message second. The form must stay in 'E' with the group still stored.
TEST_F(CadGrupoProduto, AGroupProductsStillUseIsNotDeleted)
{
    auto f = abrirGrupo();
    carregar(*f, "1");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    prompter->responder(true, "Confirma Exclusão?")
        .esperarMensagem("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas.");
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_NE(grupo(1), "<nenhum>");
    // A refused deletion must leave no audit row behind.
    EXPECT_TRUE(auditoria(4).isEmpty());
}

TEST_F(CadGrupoProduto, EmptyPriorityStoresZeroAndANoWritesNothing)
{
    auto f = abrirGrupo();
    tecla(f.get(), Qt::Key_F3);
    f->edtDescricao->setText("SOBREMESAS");
    EXPECT_FALSE(f->edtPrioridade->isEnabled()) << "no shortcut, no priority";
    prompter->responder(false, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // Answering No abandons the inclusion instead of returning to it, which is why F3 is pressed
    // again below and the description typed a second time.
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(grupo(4), "<nenhum>");

    tecla(f.get(), Qt::Key_F3);
    f->edtDescricao->setText("SOBREMESAS");
    // The handheld box alone is ticked and the priority is left empty, so the row reads "N" for
    // the first shortcut, "S" for the second and 0, not NULL, for the priority.
    f->ckbAtalhoPDA->setChecked(true);
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(grupo(4), "SOBREMESAS/0/N/S/S");

    // An empty description is refused with the field's hint and nothing changes.
    carregar(*f, "4");
    f->edtDescricao->clear();
    // No confirmation is queued, because the required fields are checked before the question is
    // asked. The general sentence and the field's own hint arrive as one message joined by a
    // carriage return.
    prompter->esperarMensagem("Existem campo(s) obrigatorio(s) não preenchidos.\rDigite a descrição. Exemplos: SECOS, LANCHES, BEBIDAS, etc.");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(grupo(4), "SOBREMESAS/0/N/S/S");
}

TEST_F(CadGrupoProduto, PictureIsCheckedCopiedAndStoredWithWhiteFonts)
{
    const QString origem = criarImagem("lanche.png");
    // A text file with a picture's extension: the check has to look at the content, as the name
    // alone would pass.
    const QString texto = pasta.filePath("origem/falsa.png");
    {
        // The inner block closes the file, which flushes the text to disk before the screen reads
        // it.
        QFile t(texto);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("isto não é uma imagem");
    }
    QString escolhido;
    const auto padrao = TfrmCadGrupoProduto::escolherImagem();
    // The file chooser is a replaceable function shared by all instances of the form. This one
    // refers to local variables of the test, so the previous chooser has to be put back before the
    // test ends.
    TfrmCadGrupoProduto::escolherImagem() = [&](QWidget *) { return escolhido; };
    auto f = abrirGrupo();
    tecla(f.get(), Qt::Key_F3);
    f->edtDescricao->setText("LANCHES");
    f->definirCor(f->ccbCOR1FUNDO, "clRed");
    f->definirCor(f->ccbCOR2FUNDO, "$00123456");

    escolhido = texto;
    prompter->esperarMensagem("O arquivo escolhido não é uma imagem válida (PNG, JPEG, BMP ou GIF).");
    f->btAbrirImagemClick();
    EXPECT_TRUE(f->sImagem.isEmpty());

    escolhido = origem;
    f->btAbrirImagemClick();
    // The form keeps the bare file name; the picture itself is copied into the catalogue folder on
    // picking, before the group is saved.
    EXPECT_EQ(f->sImagem, "lanche.png");
    EXPECT_TRUE(QFileInfo::exists(ImagemCatalogo::Pasta() + "lanche.png"));
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // No step sets the font colours, yet both are stored as clWhite. Without a picture an
    // untouched font colour is stored as null, as the colour-list test shows.
    EXPECT_EQ(grupo(4, "GRP_CORFUNDO, GRP_MCORFUNDO2, GRP_CORFONTEDESCRICAO, GRP_CORFONTECODIGO, GRP_IMAGEM"),
              "clRed/$00123456/clWhite/clWhite/lanche.png");

    // The same name again from another folder: No keeps the picture already there.
    TfrmCadGrupoProduto::escolherImagem() = [&](QWidget *) { return criarImagem("lanche.png", "PNG", 32); };
    carregar(*f, "4");
    EXPECT_EQ(f->sImagem, "lanche.png");
    // The name is cleared first, so that an empty name after the No proves the declined picture
    // was not taken.
    f->btLimparImagemClick();
    prompter->responder(false, "Já existe uma imagem com o nome: lanche.png, deseja sobrescrever o arquivo de imagem?");
    f->btAbrirImagemClick();
    EXPECT_TRUE(f->sImagem.isEmpty());
    // The second picture is made with size 32, so a width of 16 shows that the first one is still
    // on disk, untouched by both the clearing and the No.
    EXPECT_EQ(QImage(ImagemCatalogo::Pasta() + "lanche.png").width(), 16);
    f->definirCor(f->ccbCOR1FUNDO, "clNone");
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    // "clNone" and a cleared picture are both stored as NULL, not as texts.
    EXPECT_EQ(grupo(4, "GRP_CORFUNDO, GRP_IMAGEM"), "null/null");
    TfrmCadGrupoProduto::escolherImagem() = padrao;
}

TEST(NomeCor, StoredColourTextsReadInPortuguese)
{
    // Pairs of stored text and shown name. "CLRED" shows that upper and lower case are alike, and
    // an empty text counts as no colour.
    const std::pair<const char *, const char *> casos[] = {
        {"clNone", "Nenhuma"}, {"", "Nenhuma"}, {"clBlack", "Preto"}, {"CLRED", "Vermelho"},
        {"clWhite", "Branco"}, {"clNavy", "Azul-marinho"}, {"clLime", "Verde-limão"},
        {"clHighlight", "Destaque do sistema"},
        {"$00123456", "Personalizada (#563412)"}, // stored blue, green, red
        {"xyz", "xyz"},                          // unreadable: shown as stored
    };
    for (const auto &[valor, nome] : casos)
        EXPECT_EQ(ImagemCatalogo::NomeCor(QString::fromLatin1(valor)), QString::fromUtf8(nome)) << valor;
}

// The registrations and the sale screens' tiles read a stored colour text the same way.
TEST(NomeCor, TheTilesPaintEveryColourTheRegistrationsOffer)
{
    for (const char *valor : {"clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray",
                              "clSilver", "clRed", "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite",
                              "clHighlight", "$00123456"}) {
        unsigned rgb = 0;
        // Stops at a text that cannot be read, since comparing the zero left in rgb would say
        // nothing.
        ASSERT_TRUE(ImagemCatalogo::TextoParaCor(QString::fromLatin1(valor), rgb)) << valor;
        // QColor's rgb() carries the opacity in its top byte; the mask drops it so that both sides
        // are plain red, green, blue. "$00123456" compares as 0x563412.
        EXPECT_EQ(Untfuncoes::CorCadastro(QString::fromLatin1(valor)).rgb() & 0xFFFFFF, rgb) << valor;
    }
    EXPECT_EQ(Untfuncoes::CorCadastro(QStringLiteral("clLime")), QColor(0, 0xFF, 0));
    EXPECT_EQ(Untfuncoes::CorCadastro(QStringLiteral("$00123456")), QColor(0x56, 0x34, 0x12));
    // No colour is an invalid QColor, which a caller can tell apart from black.
    EXPECT_FALSE(Untfuncoes::CorCadastro(QStringLiteral("clNone")).isValid());
}

// The touch button's colours are offered by name with a sample; the stored texts stay the codes
// the sale screens read ("clRed", "$00BBGGRR").
TEST_F(CadGrupoProduto, ColourListsShowNamesAndSamplesAndKeepTheStoredCodes)
{
    auto f = abrirGrupo();
    for (QComboBox *c : {f->ccbCOR1FUNDO, f->ccbCOR2FUNDO, f->ccbCORFONTECODIGO, f->ccbCORFONTEDESCRICAO}) {
        for (int i = 0; i < c->count(); ++i) {
            const QString texto = c->itemText(i);
            EXPECT_FALSE(texto.startsWith(QLatin1String("cl"))) << texto.toStdString();
            // This entry stands for no particular colour, so it is not required to have a sample.
            if (texto != QLatin1String("Outras...")) {
                EXPECT_FALSE(c->itemIcon(i).isNull()) << texto.toStdString();
            }
        }
        EXPECT_EQ(c->currentText(), "Nenhuma");
    }
    tecla(f.get(), Qt::Key_F3);
    f->edtDescricao->setText("BEBIDAS");
    f->definirCor(f->ccbCOR1FUNDO, "clNavy");
    f->definirCor(f->ccbCOR2FUNDO, "$00123456");
    EXPECT_EQ(f->ccbCOR1FUNDO->currentText(), "Azul-marinho");
    // A colour outside the list gets an entry of its own, named by its red, green and blue digits
    // and placed before "Outras...".
    EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), "Personalizada (#563412)");
    EXPECT_EQ(f->ccbCOR2FUNDO->itemText(f->ccbCOR2FUNDO->count() - 1), "Outras..."); // still last
    // Imitates a choice by the user. Qt emits activated only on user interaction, not from
    // setCurrentIndex, so the signal is sent by hand.
    const auto escolher = [](QComboBox *c, const char *texto) {
        c->setCurrentIndex(c->findText(QString::fromUtf8(texto)));
        emit c->activated(c->currentIndex());
    };
    // A new first colour brings its companion; the same one chosen again leaves the second alone.
    escolher(f->ccbCOR1FUNDO, "Vermelho");
    EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), "Bordô");
    escolher(f->ccbCOR2FUNDO, "Amarelo");
    escolher(f->ccbCOR1FUNDO, "Vermelho");
    EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), "Amarelo");
    // Back to the colours set at the start, so the saved row shows these two and not the red and
    // yellow just picked.
    f->definirCor(f->ccbCOR1FUNDO, "clNavy");
    f->definirCor(f->ccbCOR2FUNDO, "$00123456");
    // A colour picked from the list by the user is stored by its code.
    escolher(f->ccbCORFONTECODIGO, "Amarelo");
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(grupo(4, "GRP_CORFUNDO, GRP_MCORFUNDO2, GRP_CORFONTECODIGO, GRP_CORFONTEDESCRICAO"),
              "clNavy/$00123456/clYellow/null");
    // Read back, the codes show their names again.
    carregar(*f, "4");
    EXPECT_EQ(f->ccbCOR1FUNDO->currentText(), "Azul-marinho");
    EXPECT_EQ(f->ccbCORFONTECODIGO->currentText(), "Amarelo");
}

// Esc steps back from a field, and from the code when there is no store to choose; from the code
// to the store list when there is, and out of the screen from the store list.
TEST_F(CadGrupoProduto, EscStepsBackAndLeavesFromTheStoreList)
{
    {
        auto f = abrirGrupo();
        // Qt reports a focus widget only within the active window, so the form has to be activated
        // before the focus can be checked.
        QApplication::setActiveWindow(f.get());
        carregar(*f, "1");
        ASSERT_EQ(f->cEstadoTabela, 'E');
        f->edtDescricao->setFocus();
        ASSERT_TRUE(esperarFoco(f->edtDescricao));
        tecla(f.get(), Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        EXPECT_NE(QApplication::focusWidget(), f->edtDescricao);
    }
    {
        auto f = abrirGrupo();
        QApplication::setActiveWindow(f.get());
        // A disabled store panel stands for a terminal with no store to choose; Esc on the code
        // must then move the focus and leave the screen open.
        f->pnlLoja()->setEnabled(false);
        f->edtCodigo()->setFocus();
        ASSERT_TRUE(esperarFoco(f->edtCodigo()));
        tecla(f.get(), Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        EXPECT_NE(QApplication::focusWidget(), f->edtCodigo());
    }
    auto f = abrirGrupo();
    QApplication::setActiveWindow(f.get());
    md->bMultiLoja = true; // a terminal of several stores
    // The flag changes after the form was opened, so the form has to work out the state of its
    // panel again.
    f->EstadoBotao();
    ASSERT_TRUE(f->pnlLoja()->isVisible() && f->pnlLoja()->isEnabled());
    f->edtCodigo()->setFocus();
    ASSERT_TRUE(esperarFoco(f->edtCodigo()));
    tecla(f.get(), Qt::Key_Escape);
    ASSERT_TRUE(esperarFoco(f->cbxLoja()));
    tecla(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(CadGrupoProduto, AViewOnlyUserAndASynchronisedStoreCannotCreateOrDelete)
{
    // The user is switched before the screen opens, as the permission is already expected to be 1
    // right after opening.
    md->sUSU_NOME = QStringLiteral("BETO");
    {
        auto f = abrirGrupo();
        EXPECT_EQ(f->iPermissao, 1);
        prompter->esperarMensagemContendo(Acesso);
        tecla(f.get(), Qt::Key_F3);
        EXPECT_EQ(f->cEstadoTabela, 'B');
    }
    md->sUSU_NOME = QStringLiteral("ANA");
    md->gb_Sincronismo = true;
    auto f = abrirGrupo();
    prompter->esperarMensagemContendo(QStringLiteral("Esta loja é sincronizada com a retaguarda: a inclusão de grupos de produtos"));
    // The demo has no group 9, so loading that code would start an inclusion; the refusal appears
    // without F3 being pressed.
    carregar(*f, "9");
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, "2");
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_TRUE(f->edtDescricao->isReadOnly());
    EXPECT_FALSE(f->btnExcluir()->isEnabled());
    // setText works on a read-only field, so the form really holds another name here. The stored
    // "Bebidas" next to the new "S" shows that saving leaves the description out and still writes
    // the shortcut.
    f->edtDescricao->setText("OUTRO NOME");
    f->ckbAtalho->setChecked(true);
    prompter->responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(grupo(2, "GRP_DESCRICAO, GRP_ATALHO"), "Bebidas/S") << "the head office owns the name";
}
