// The order-number panel registry: a new panel starts active with white text; its picture is
// copied into the panel folder under the panel's own name, a refused overwrite keeps the name it
// had; save and delete raise the store's data version so the terminals reload; the preview shows
// the picture; the search lists "Ativo".
#include "TerminaisTeste.h"

#include "backoffice/catalogue/ui/ListaCores.h"
#include "backoffice/config/ui/TfrmCadPainelSenha.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Runs the panel form against a database and a test folder, checking the stored row, the copied
// files, the preview and the data version together. SetUp points the picture and sound folders of
// md into the test folder and writes a source picture there. The tests replace the static file
// chooser with a lambda, so EscolherImagem and EscolherAlerta get a path without a dialog. Answers
// for prompter and handlers for modal windows must be in place before the action that opens them,
// and TearDown replaces the chooser again because it outlives each test.
class CadPainelSenha : public TerminaisTeste
{
protected:
    void SetUp() override
    {
        // The base goes first because md and pasta are used right after it.
        TerminaisTeste::SetUp();
        md->sPathImagemPainelSenha = pasta.filePath(QStringLiteral("PainelSenha/Imagem"));
        md->sPathAlertaPainelSenha = pasta.filePath(QStringLiteral("PainelSenha/Alerta"));
        QImage imagem(4, 4, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        QFile f(pasta.filePath(QStringLiteral("salao.JPG")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // PNG data under a .JPG name: the preview has to cope with a suffix that does not match
        // the content. The upper-case suffix reappears in the name of the copy.
        ASSERT_TRUE(imagem.save(&f, "PNG"));
    }
    void TearDown() override
    {
        // The chooser may still hold a lambda that captured this fixture, which is about to be
        // destroyed; replacing it prevents a later call through a dangling pointer.
        TfrmCadPainelSenha::escolherArquivo() = [](const QString &, const QString &) { return QString(); };
        TerminaisTeste::TearDown();
    }
};

TEST_F(CadPainelSenha, NewPanelTakesItsPictureUnderItsOwnName)
{
    TfrmCadPainelSenha::escolherArquivo() = [this](const QString &, const QString &) { return pasta.filePath(QStringLiteral("salao.JPG")); };
    Untcadpadrao::SetCodControle(QStringLiteral("PNL_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadPainelSenha"));
    TfrmCadPainelSenha f;
    ASSERT_TRUE(CadastroCatalogoVenda::PrepararLojas(f, QStringLiteral("frmCadPainelSenha")));
    f.show();
    f.edtCodigo()->setText(QStringLiteral("7"));
    tecla(&f, Qt::Key_F3);
    ASSERT_EQ(f.cEstadoTabela, 'I');
    EXPECT_TRUE(f.ckbAtivo->isChecked());
    EXPECT_EQ(ListaCores::Valor(f.cbxCor), QStringLiteral("clWhite"));
    f.edtDescricao->setText(QStringLiteral("salão"));
    f.EscolherImagem();
    // The name is built from FUNDO_, the panel code and the suffix of the chosen file, so
    // salao.JPG for panel 7 becomes FUNDO_7.JPG. The copy is made on choosing, before the panel
    // itself is saved.
    EXPECT_EQ(f.edtImagem->text(), QStringLiteral("FUNDO_7.JPG"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PainelSenha/Imagem/FUNDO_7.JPG"))));
    // Read just before the save, so the checks count steps from here and do not depend on the
    // starting value.
    const int versao = md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS")), versao + 1) << "an insert raises the data version";
    // The description was typed as "salão" and is stored in capitals, the accented letter
    // included.
    EXPECT_EQ(texto("SELECT PNL_DESCRICAO || '/' || PNL_ATIVO || '/' || PNL_IMAGEM || '/' || PNL_CORFONTETEXTO FROM CADPAINELSENHA WHERE PNL_CODIGO = 7"),
              QStringLiteral("SALÃO/S/FUNDO_7.JPG/clWhite"));
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/152/1/7 - 'S'")});

    // Choosing again and refusing to overwrite clears the preview and leaves the picture as it was.
    f.edtCodigo()->setText(QStringLiteral("7"));
    f.edtCodigo()->setFocus();
    tecla(&f, Qt::Key_Return);
    ASSERT_EQ(f.cEstadoTabela, 'E');
    // Loading the record must also load its picture, otherwise the empty preview after the refusal
    // would prove nothing.
    EXPECT_FALSE(f.imgPanel->pixmap().isNull());
    // The chooser still returns salao.JPG, so the same code and suffix lead to the same name,
    // which now exists in the folder.
    prompter->responder(false, QStringLiteral("Já existe uma imagem com o nome: FUNDO_7.JPG, deseja sobrescrever o arquivo de imagem?"));
    f.EscolherImagem();
    EXPECT_TRUE(f.imgPanel->pixmap().isNull());
    EXPECT_EQ(f.edtImagem->text(), QStringLiteral("FUNDO_7.JPG"));
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(&f, Qt::Key_F6);
    EXPECT_EQ(texto("SELECT PNL_IMAGEM FROM CADPAINELSENHA WHERE PNL_CODIGO = 7"), QStringLiteral("FUNDO_7.JPG"));

    // Deleting the highest panel lowers the counter.
    (void)md->GerarControle(1, QStringLiteral("PNL_CODIGO"), 7, true);
    f.edtCodigo()->setText(QStringLiteral("7"));
    f.edtCodigo()->setFocus();
    tecla(&f, Qt::Key_Return);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(&f, Qt::Key_F4);
    // No panel is left, so the counter falls to 0.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PNL_CODIGO")), 0);
    // One step for the insert and one for the delete; the cancelled edit in between added none.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS")), versao + 2) << "a delete raises the data version";
}

TEST_F(CadPainelSenha, AnEditRaisesTheDataVersionAndThePreviewShowsThePicture)
{
    QImage imagem(32, 18, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    // SetUp only sets the path, and QImage::save does not create missing folders.
    ASSERT_TRUE(QDir().mkpath(md->sPathImagemPainelSenha));
    ASSERT_TRUE(imagem.save(QDir(md->sPathImagemPainelSenha).filePath(QStringLiteral("FUNDO_3.PNG"))));
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO, PNL_IMAGEM) VALUES (1, 3, 'BALCAO', 'N', 'FUNDO_3.PNG')");
    Untcadpadrao::SetCodControle(QStringLiteral("PNL_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadPainelSenha"));
    TfrmCadPainelSenha f;
    ASSERT_TRUE(CadastroCatalogoVenda::PrepararLojas(f, QStringLiteral("frmCadPainelSenha")));
    f.show();
    // The search lists the description, whether the panel is active, and the code.
    QStringList colunas;
    // Registered before F2 because the search window is modal and holds up the key press until it
    // closes. Capturing colunas by reference works since the handler runs while the test is still
    // inside that call.
    aoAbrirModal("frmPesquisar", [&colunas](QWidget *w) {
        auto *grade = w->findChild<QTableView *>(QStringLiteral("grdDados"));
        // If the grid or its model is missing the list stays empty, and the comparison below fails
        // instead of the test crashing.
        if (grade && grade->model())
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                colunas << grade->model()->headerData(c, Qt::Horizontal).toString();
        // Closes the search without picking a record; otherwise the key press would not return.
        static_cast<QDialog *>(w)->reject();
    });
    f.edtCodigo()->setFocus();
    tecla(&f, Qt::Key_F2);
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Ativo"), QStringLiteral("Código")}));

    f.edtCodigo()->setText(QStringLiteral("3"));
    f.edtCodigo()->setFocus();
    tecla(&f, Qt::Key_Return);
    ASSERT_EQ(f.cEstadoTabela, 'E');
    EXPECT_FALSE(f.imgPanel->pixmap().isNull()) << "the stored picture is shown";
    f.RemoverImagem();
    EXPECT_TRUE(f.imgPanel->pixmap().isNull());
    // Read after the picture is removed, so the single step expected below belongs to the save.
    const int versao = md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(&f, Qt::Key_F5);
    // COALESCE turns NULL into '-', so the column must really be NULL; an empty text would not
    // pass.
    EXPECT_EQ(texto("SELECT COALESCE(PNL_IMAGEM, '-') FROM CADPAINELSENHA WHERE PNL_CODIGO = 3"), QStringLiteral("-"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS")), versao + 1);
}

// Going back to the code field leaves nothing of the panel shown: description, "Ativo", signal
// count, picture and its preview, sound, and the colour (white on the button, none held). The
// colour button offers any colour through "Outras..."; a panel without a colour keeps none.
TEST_F(CadPainelSenha, TheCodeFieldClearsThePanelAndTheColourOffersAnyOther)
{
    QImage imagem(32, 18, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(QDir().mkpath(md->sPathImagemPainelSenha));
    ASSERT_TRUE(imagem.save(QDir(md->sPathImagemPainelSenha).filePath(QStringLiteral("FUNDO_3.PNG"))));
    // Each field has a value that differs from its cleared state, such as a count of 4 against 0,
    // so a field that is not cleared is noticed.
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO, PNL_QTDEALERTA, PNL_IMAGEM, PNL_ALERTA, "
             "PNL_CORFONTETEXTO) VALUES (1, 3, 'BALCAO', 'S', 4, 'FUNDO_3.PNG', 'ALERTA_3.mp3', 'clYellow')");
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO) VALUES (1, 4, 'SALAO', 'S')");
    Untcadpadrao::SetCodControle(QStringLiteral("PNL_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadPainelSenha"));
    TfrmCadPainelSenha f;
    ASSERT_TRUE(CadastroCatalogoVenda::PrepararLojas(f, QStringLiteral("frmCadPainelSenha")));
    f.show();
    // Opens a stored panel for editing. The ASSERT inside leaves only this lambda when it fails,
    // not the test that called it.
    auto carregar = [&f](int codigo) {
        f.edtCodigo()->setFocus();
        f.edtCodigo()->setText(QString::number(codigo));
        tecla(&f, Qt::Key_Return);
        ASSERT_EQ(f.cEstadoTabela, 'E');
    };
    carregar(3);
    EXPECT_EQ(f.edtQtdeAlerta->value(), 4);
    EXPECT_FALSE(f.imgPanel->pixmap().isNull());
    EXPECT_EQ(ListaCores::Valor(f.cbxCor), QStringLiteral("clYellow"));
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(&f, Qt::Key_F6);
    ASSERT_EQ(f.cEstadoTabela, 'B');
    EXPECT_TRUE(f.edtDescricao->text().isEmpty());
    EXPECT_FALSE(f.ckbAtivo->isChecked());
    EXPECT_EQ(f.edtQtdeAlerta->value(), 0);
    EXPECT_TRUE(f.edtImagem->text().isEmpty());
    EXPECT_TRUE(f.imgPanel->pixmap().isNull());
    EXPECT_TRUE(f.edtAlerta->text().isEmpty());
    // Two separate things: corNome() is the colour held for the panel, while the list shows white
    // even when none is held.
    EXPECT_TRUE(f.corNome().isEmpty());
    EXPECT_EQ(ListaCores::Valor(f.cbxCor), QStringLiteral("clWhite"));

    // "Outras...": the colour dialog's choice is held; a cancelled dialog keeps the colour held.
    carregar(3);
    // "Outras..." is the last entry, so its index follows from the length of the list.
    const int outras = f.cbxCor->count() - 1;
    ASSERT_EQ(f.cbxCor->itemText(outras), QStringLiteral("Outras..."));
    // The handler must be waiting before the entry is activated, as it is what sets the colour and
    // closes the dialog.
    aoAbrirModal(QStringLiteral("dlgCorMoldura"), [](QWidget *w) {
        auto *d = w->findChild<QColorDialog *>();
        ASSERT_NE(d, nullptr);
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d->accept();
    });
    f.cbxCor->setCurrentIndex(outras);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it itself.
    emit f.cbxCor->activated(outras);
    // Compared as a colour and not as text, so the check does not depend on how a colour outside
    // the list is named.
    EXPECT_EQ(ListaCores::Cor(f.corNome()), QColor(0x12, 0x34, 0x56)) << f.corNome().toStdString();
    const QString escolhida = f.corNome();
    aoAbrirModal(QStringLiteral("dlgCorMoldura"), [](QWidget *w) { w->findChild<QColorDialog *>()->reject(); });
    const int outrasDepois = f.cbxCor->count() - 1; // the colour chosen was added to the list
    ASSERT_EQ(f.cbxCor->itemText(outrasDepois), QStringLiteral("Outras..."));
    f.cbxCor->setCurrentIndex(outrasDepois);
    emit f.cbxCor->activated(outrasDepois);
    // The list was moved to "Outras..." before the dialog was cancelled, so both the held colour
    // and the selected entry must be back at the earlier choice.
    EXPECT_EQ(f.corNome(), escolhida);
    EXPECT_EQ(ListaCores::Valor(f.cbxCor), escolhida);
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(texto("SELECT PNL_CORFONTETEXTO FROM CADPAINELSENHA WHERE PNL_CODIGO = 3"), escolhida);

    // No colour stored: the button shows white and the row keeps none.
    carregar(4);
    EXPECT_EQ(ListaCores::Valor(f.cbxCor), QStringLiteral("clWhite"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(&f, Qt::Key_F5);
    // The white on the button is for display only: saving without touching it must not write
    // clWhite into the row.
    EXPECT_EQ(texto("SELECT COALESCE(PNL_CORFONTETEXTO, '-') FROM CADPAINELSENHA WHERE PNL_CODIGO = 4"), QStringLiteral("-"));
}

// A picture or sound that cannot be copied is said, and the panel keeps the files it had: the
// name never points to a file that is not there.
TEST_F(CadPainelSenha, AFailedCopyIsSaidAndKeepsTheFilesThePanelHad)
{
    ASSERT_TRUE(QDir().mkpath(md->sPathImagemPainelSenha));
    // The content is plain text and not a picture, which is enough here because the test compares
    // bytes.
    QFile antiga(QDir(md->sPathImagemPainelSenha).filePath(QStringLiteral("FUNDO_3.PNG")));
    ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
    ASSERT_EQ(antiga.write("antiga"), 6);
    // Closing writes the bytes to disk before the form works on the file, and lets the same object
    // be opened again for reading below.
    antiga.close();
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO, PNL_IMAGEM, PNL_ALERTA) "
             "VALUES (1, 3, 'BALCAO', 'S', 'FUNDO_3.PNG', 'ALERTA_3.mp3')");
    Untcadpadrao::SetCodControle(QStringLiteral("PNL_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadPainelSenha"));
    TfrmCadPainelSenha f;
    ASSERT_TRUE(CadastroCatalogoVenda::PrepararLojas(f, QStringLiteral("frmCadPainelSenha")));
    f.show();
    f.edtCodigo()->setFocus();
    f.edtCodigo()->setText(QStringLiteral("3"));
    tecla(&f, Qt::Key_Return);
    ASSERT_EQ(f.cEstadoTabela, 'E');
    // the file chosen is gone before it is copied
    const QString sumiu = pasta.filePath(QStringLiteral("sumiu.PNG"));
    // The path is captured by value, since the static chooser lives on after this local variable
    // is gone.
    TfrmCadPainelSenha::escolherArquivo() = [sumiu](const QString &, const QString &) { return sumiu; };
    // Overwriting is accepted, so the name is kept because the copy failed and not because the
    // operator refused.
    prompter->responder(true, QStringLiteral("Já existe uma imagem com o nome: FUNDO_3.PNG, deseja sobrescrever o arquivo de imagem?"));
    prompter->esperarMensagem(QStringLiteral("Não foi possível copiar o arquivo %1.").arg(sumiu));
    f.EscolherImagem();
    EXPECT_EQ(f.edtImagem->text(), QStringLiteral("FUNDO_3.PNG"));
    ASSERT_TRUE(antiga.open(QIODevice::ReadOnly));
    // The existing file may not be deleted or emptied before the new one can be read, or a failed
    // copy would lose it.
    EXPECT_EQ(antiga.readAll(), QByteArray("antiga")) << "the old picture stays whole";
    antiga.close();
    const QString mp3 = pasta.filePath(QStringLiteral("sumiu.mp3"));
    TfrmCadPainelSenha::escolherArquivo() = [mp3](const QString &, const QString &) { return mp3; };
    // No overwrite question is queued for the sound: ALERTA_3.mp3 is named in the row, but the
    // test never creates that file. The message names the chosen source, not the target.
    prompter->esperarMensagem(QStringLiteral("Não foi possível copiar o arquivo %1.").arg(mp3));
    f.EscolherAlerta();
    EXPECT_EQ(f.edtAlerta->text(), QStringLiteral("ALERTA_3.mp3"));
    prompter->verificarPendentes();
}

} // namespace
