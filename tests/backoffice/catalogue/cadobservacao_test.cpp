// The observations' registration and their menu: include and edit, the question before
// "Incluir" edits an existing code, delete refused while a product accepts the observation, the
// counter lowered after deleting the highest code, and codes the table cannot hold.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ui/TfrmMenuObservacao.h"
#include "backoffice/catalogue/ui/TfrmcadObservacao.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QLineEdit>

namespace {

using Apoio::MensagemFK;

// Exercises the observations' screen against the database: keys change the form's state, and the
// stored description, the code counter and the data version show what was written. The code field
// decides the path, since Enter on an existing code edits at once while F3 on the same code asks
// first. Deletion is tried both on a free observation and on one a product is linked to. The menu
// is tested without opening a screen.
class CadObservacao : public TelasCatalogoVendaTeste
{
protected:
    // The counter column and the form name are set before the form is built, as its constructor
    // receives neither. The stores are prepared before the form is shown.
    std::unique_ptr<TfrmcadObservacao> abrir()
    {
        Untcadpadrao::SetCodControle(QStringLiteral("OBS_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadObservacao"));
        auto f = std::make_unique<TfrmcadObservacao>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("frmCadObservacao")));
        f->show();
        return f;
    }
    // A null result reads as "<nenhum>", so a deleted observation and one with a null description
    // look the same here.
    QString descricao(int codigo)
    {
        const SqlValue v = ler(QStringLiteral("SELECT OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = 1 AND OBS_CODIGO = :C"),
                               {{"C", codigo}});
        return v.isNull() ? QStringLiteral("<nenhum>") : v.asString();
    }
    int versao() { return md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS")); }
    // The focus matters: Enter in the code field loads the record, whereas Enter in the
    // description saves it.
    void carregar(TfrmcadObservacao &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
};

TEST_F(CadObservacao, IncludeEditAndDeleteRaiseTheDataVersion)
{
    auto f = abrir();
    EXPECT_EQ(f->edtCodigo()->text(), "6");
    // The later checks are made relative to this value, so they do not depend on the version the
    // demo data starts with.
    const int v0 = versao();
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtDescricao->setText(QStringLiteral("bem passado"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_Return); // Enter in the description saves
    EXPECT_EQ(descricao(6), "BEM PASSADO");
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("OBS_CODIGO")), 6);
    EXPECT_EQ(versao(), v0 + 1);

    carregar(*f, 6); // Enter on an existing code edits without asking
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), "BEM PASSADO");
    f->edtDescricao->setText(QStringLiteral("MUITO BEM PASSADO"));
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(descricao(6), "MUITO BEM PASSADO");

    // Deleting the highest code makes it the next proposal again.
    carregar(*f, 6);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(descricao(6), "<nenhum>");
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("OBS_CODIGO")), 5);
    EXPECT_EQ(f->edtCodigo()->text(), "6");
    // The inclusion, the change and the deletion raised the version by one each, so lowering the
    // code counter does not lower the version.
    EXPECT_EQ(versao(), v0 + 3);
}

TEST_F(CadObservacao, IncludeOnAnExistingCodeAsks)
{
    auto f = abrir();
    f->edtCodigo()->setText(QStringLiteral("5"));
    prompter->responder(false, QStringLiteral("Já existe observação com o código 5. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // The code is typed again, so the second attempt does not depend on what the No left in the
    // field.
    f->edtCodigo()->setText(QStringLiteral("5"));
    prompter->responder(true, QStringLiteral("Já existe observação com o código 5. Deseja alterá-la?"));
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), "COM ADOÇANTE");
}

TEST_F(CadObservacao, DeleteIsRefusedWhileAProductAcceptsTheObservation)
{
    auto f = abrir();
    carregar(*f, 4); // "SEM AÇÚCAR", accepted by the coffee
    prompter->responder(true, QStringLiteral("Confirma Exclusão?")).esperarMensagem(MensagemFK);
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(descricao(4), "SEM AÇÚCAR");
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // The link to the product must survive too; a deletion that removed it before failing would
    // show 0 here.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = 1 AND OBS_CODIGO = 4"), 1);
}

TEST_F(CadObservacao, CodesTheTableCannotHoldAreInvalid)
{
    auto f = abrir();
    // One value below the range and two above it: 32768 is one more than the largest signed 16-bit
    // number, 32767.
    for (const char *codigo : {"0", "32768", "999999"}) {
        f->edtCodigo()->setText(QString::fromLatin1(codigo));
        prompter->esperarMensagem(QStringLiteral("Código inválido."));
        // The check is called directly, without a key, and the form must stay in 'B' after each
        // refusal.
        f->AnalisarModoTabela(false);
        EXPECT_EQ(f->cEstadoTabela, 'B') << codigo;
    }
}

TEST_F(CadObservacao, TheMenuOpensBothScreens)
{
    TfrmMenuObservacao menu;
    QStringList botoes;
    // The menu is never shown and no button is pressed; object names, captions and their order are
    // compared.
    for (const MendroBtnMenu *b : menu.botoes())
        botoes << b->objectName() + QLatin1Char('=') + b->text();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("btnCadObservacoes=Cadastro de Observações"),
                                   QStringLiteral("btnConfigObsProduto=Config. Observação por Produto")}));
    EXPECT_EQ(menu.windowTitle(), "OBSERVAÇÕES");
}

} // namespace
