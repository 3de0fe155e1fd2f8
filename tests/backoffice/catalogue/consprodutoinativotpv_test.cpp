// The list of products withdrawn per sale type: the filters, the deletion of single rows passed
// on to the online-ordering platform and the call centre, and the edit screen opened from it.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConsProdutoInativoTPV.h"
#include "sale/model/TMD.h"
#include "kit/DialogoMendro.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Seeds withdrawn products and records what the list screen sends outwards. SetUp swaps the
// platform, call-centre and edit-screen hooks for lambdas that append to enviados, arquivos and
// edicoes. A test then deletes or opens rows and compares those lists with expected strings, next
// to the rows left in the database. The answer to a question is queued on the prompter before the
// key that raises it.
class ConsProdutoInativo : public TelasCatalogoIITeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoIITeste::SetUp();
        executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, TPV_ATIVO, TPV_CODIGOFC) VALUES (1, 6, 'ENTREGA EXPRESSA', 'S', 2)");
        // Product 2 gets three types, and type 6 goes in before type 4. The grid still shows
        // APLICATIVO ENTREGA (4) ahead of ENTREGA EXPRESSA (6), so its order does not come from
        // insertion. Only the first pair spells out its type; the others convert to it.
        for (const auto &[produto, tipo] : {std::pair{1, 0}, {2, 2}, {2, 6}, {2, 4}, {3, 3}})
            executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, :P, :T)", {{"P", produto}, {"T", tipo}});
        // Appending a QStringList adds its elements one by one, so enviados is flat: two entries
        // do not tell whether they came in one call or in two.
        CatalogoVenda::Ganchos::instancia().EnviRequProdIndi = [this](const QStringList &l) {
            enviados << l;
            return true;
        };
        // Kept as "action:product", so action 0 for product 1 reads "0:1".
        CatalogoVenda::Ganchos::instancia().GerarArqCallCenterControleProduto = [this](int acao, int produto) {
            arquivos << QStringLiteral("%1:%2").arg(acao).arg(produto);
            return true;
        };
        // Without a product the entry ends at the slash, which is how a test tells an inclusion
        // from the editing of a row.
        TfrmConsProdutoInativoTPV::abrirEdicao() = [this](const QString &frm, const QString &produto) {
            edicoes << frm + QLatin1Char('/') + produto;
        };
    }
    void TearDown() override
    {
        // The hook is reached through a static function and its lambda holds this fixture, so it
        // is emptied before the fixture is destroyed.
        TfrmConsProdutoInativoTPV::abrirEdicao() = nullptr;
        TelasCatalogoIITeste::TearDown();
    }
    std::unique_ptr<TfrmConsProdutoInativoTPV> abrir()
    {
        auto f = std::make_unique<TfrmConsProdutoInativoTPV>();
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed preparation
        // is recorded and the screen is still returned.
        EXPECT_TRUE(f->Preparar(QStringLiteral("FRMCONSPRODUTOINATIVOTPV")));
        f->show();
        return f;
    }
    // One "product/type name" per row, taken from columns 0 and 2 in grid order.
    static QStringList grade(const TfrmConsProdutoInativoTPV &f)
    {
        QStringList r;
        for (int i = 0; i < f.cdsConsulta->rowCount(); ++i)
            r << f.cdsConsulta->valor(i, 0) + QLatin1Char('/') + f.cdsConsulta->valor(i, 2);
        return r;
    }
    // F4 deletes the current row, so the row is selected first. The list is consulted again after
    // a deletion, so linha counts in the list as it stands at that call.
    void excluirLinha(TfrmConsProdutoInativoTPV &f, int linha)
    {
        f.dbgProdInativos->setCurrentIndex(f.cdsConsulta->index(linha, 0));
        prompter->responder(true, QStringLiteral("Deseja realmente excluir?"));
        tecla(&f, Qt::Key_F4);
    }
    QStringList enviados, arquivos, edicoes;
};

TEST_F(ConsProdutoInativo, TheListOpensWholeAndTheFiltersNarrowIt)
{
    auto f = abrir();
    EXPECT_EQ(grade(*f), (QStringList{"1/TODOS", "2/DELIVERY", "2/APLICATIVO ENTREGA", "2/ENTREGA EXPRESSA", "3/MESA"}));
    EXPECT_EQ(f->cbxTipoVenda->itemText(0), "TODOS");

    f->cbxTipoVenda->setCurrentIndex(f->cbxTipoVenda->findText(QStringLiteral("MESA")));
    EXPECT_TRUE(grade(*f).isEmpty()); // a changed filter empties the list until the next consultation
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    f->cbxTipoVenda->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(grade(*f), QStringList{"3/MESA"});

    f->cbxTipoVenda->setCurrentIndex(0);
    f->edtCodigo->setFocus();
    f->edtCodigo->setText(QStringLiteral("2"));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->edtProduto->text(), "Café expresso");
    f->btConsultar->click();
    EXPECT_EQ(grade(*f).size(), 3);

    // Nothing consults the list after this change; typing the text is enough to empty it.
    f->edtFiltroDescr->setText(QStringLiteral("xyz"));
    EXPECT_TRUE(grade(*f).isEmpty());
}

TEST_F(ConsProdutoInativo, AnUnknownOrInactiveProductOrGroupCannotFilter)
{
    // Group 3 is registered but inactive while 99 does not exist, which gives the two group cases
    // different messages.
    executar("UPDATE CADGRUPOPRODUTO SET GRP_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = 3");
    auto f = abrir();
    const struct
    {
        QLineEdit *campo;
        const char *codigo, *mensagem;
    } casos[] = {{f->edtCodigo, "999", "Produto não cadastrado."},
                 {f->edtGrupo, "99", "Grupo não cadastrado."},
                 {f->edtGrupo, "3", "Grupo inativo."}};
    for (const auto &c : casos) {
        c.campo->setFocus();
        c.campo->setText(QString::fromLatin1(c.codigo));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_Return);
        // The refused code is removed from its field, so a later consultation cannot filter by it.
        EXPECT_TRUE(c.campo->text().isEmpty()) << c.codigo;
    }
}

TEST_F(ConsProdutoInativo, TheGroupSearchFillsTheGroupFilter)
{
    // Leaves one active group, that of product 2, so a group sharing the first three letters of
    // its name would be inactive.
    executar("UPDATE CADGRUPOPRODUTO SET GRP_ATIVO = 'N' WHERE LOJ_CODIGO = 1");
    executar("UPDATE CADGRUPOPRODUTO SET GRP_ATIVO = 'S' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = "
             "(SELECT GRP_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2)");
    const QString grupo = ler("SELECT GRP_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2").asString();
    const QString descricao = ler("SELECT GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = :G", {{"G", grupo}}).asString();
    auto f = abrir();
    QString titulo;
    // Registered before the click, because the click returns only once the search dialog has
    // closed. titulo stays empty if the dialog never opened, so the title check also covers that.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
        if (auto *d = qobject_cast<DialogoMendro *>(w))
            titulo = d->titulo();
        digitar(w, descricao.left(3));
        tecla(w, Qt::Key_Return);
    });
    f->btnGrupo->click();
    EXPECT_EQ(titulo, QStringLiteral("Consulta de Grupo"));
    EXPECT_EQ(f->edtGrupo->text(), grupo);
    EXPECT_EQ(f->edtGrupoDescr->text(), descricao);
    verificarModaisPendentes();
}

TEST_F(ConsProdutoInativo, DeletingTheEveryTypeRowFreesBothOnlineKindsAndTellsTheCallCentre)
{
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("2"));
    definirConfig(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    auto f = abrir();
    excluirLinha(*f, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPRODUTOINATIVOTPV WHERE PRO_CODIGO = 1"), 0);
    EXPECT_EQ(enviados, (QStringList{"0|1|2", "0|1|1"}));
    EXPECT_EQ(arquivos, QStringList{"0:1"});
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/28/3/1 - Pão de queijo - TODOS")});
    EXPECT_EQ(grade(*f).size(), 4); // consulted again

    // The online-ordering delivery row frees the delivery kind only.
    enviados.clear();
    arquivos.clear();
    excluirLinha(*f, 1); // 2/APLICATIVO ENTREGA
    EXPECT_EQ(enviados, QStringList{"0|2|2"});
    EXPECT_TRUE(arquivos.isEmpty());

    // One of two delivery rows: the call centre hears "available" although another stays.
    enviados.clear();
    // Index 1 again: the previous deletion moved ENTREGA EXPRESSA up from row 2.
    excluirLinha(*f, 1); // 2/ENTREGA EXPRESSA
    EXPECT_EQ(arquivos, QStringList{"0:2"});
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(grade(*f), (QStringList{"2/DELIVERY", "3/MESA"}));
}

TEST_F(ConsProdutoInativo, DecliningTheQuestionKeepsTheRowAndIncludeOpensTheEditScreen)
{
    auto f = abrir();
    f->dbgProdInativos->setCurrentIndex(f->cdsConsulta->index(4, 0));
    prompter->responder(false, QStringLiteral("Deseja realmente excluir?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPRODUTOINATIVOTPV WHERE PRO_CODIGO = 3"), 1);
    tecla(f.get(), Qt::Key_F3);
    f->AbrirLinha(4);
    // F3 passes no product, although row 4 is still current; AbrirLinha passes product 3 of that
    // row.
    EXPECT_EQ(edicoes, (QStringList{"FRMCADPRODUTOINATIVOTPV/", "FRMCADPRODUTOINATIVOTPV/3"}));
}

} // namespace
