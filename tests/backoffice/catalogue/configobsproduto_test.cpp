// Observations per product: adding and removing one at a time, the sub-product chosen for a main
// product, and the copy of a product's observations to another product and to a product group.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ui/TfrmConfigObsProduto.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture that drives the observations form through its own handlers and then checks the
// CONFIGOBSPRODUTO rows instead of the form's list. A test opens the form with abrir, selects a
// product with produto or opens the copy panel with avancado, and compares observacoes before and
// after the step.
class ConfigObsProduto : public TelasCatalogoVendaTeste
{
protected:
    std::unique_ptr<TfrmConfigObsProduto> abrir()
    {
        auto f = std::make_unique<TfrmConfigObsProduto>();
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in
        // a method with a result. A failed preparation is recorded and the form is still handed
        // back.
        EXPECT_TRUE(f->PrepararLojas());
        f->show();
        return f;
    }
    // Gives the product's observation codes in store 1 as one ordered, comma-joined text, such as
    // "1,3", or an empty text when there are no rows. The ORDER BY keeps the comparison
    // independent of the order of insertion.
    QString observacoes(int produto)
    {
        QStringList l;
        auto att = db.anexar();
        // A new transaction on each call, so a read made after a change does not reuse a view of
        // the data from before it.
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT OBS_CODIGO FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = 1 AND "
                                                             "PRO_CODIGO = :P ORDER BY OBS_CODIGO"),
                                         {{"P", produto}});
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QStringLiteral("OBS_CODIGO")).asString();
        return l.join(QLatin1Char(','));
    }
    void produto(TfrmConfigObsProduto &f, const QString &codigo)
    {
        f.edtProduto->setFocus();
        f.edtProduto->setText(codigo);
        // setText does not raise the signal of the Enter key, so the handler is called directly.
        f.ProdutoEnter();
    }
    // The same entry serves for adding and removing: a code the product lacks is added, and one it
    // already has brings up the removal question. Queue the answer on the prompter before calling
    // this with a repeated code.
    void observacao(TfrmConfigObsProduto &f, const QString &codigo)
    {
        f.edtCodigoOBS->setText(codigo);
        f.CodigoOBSEnter();
    }
    // Opens the copy panel with the origin typed.
    void avancado(TfrmConfigObsProduto &f, const QString &origem)
    {
        f.edtProduto->setFocus();
        f.EstadoBotao();
        tecla(&f, Qt::Key_F6);
        // A fatal assertion leaves just this helper, not the calling test. If the panel is not
        // enabled, the origin is not typed and the test goes on to its own checks.
        ASSERT_TRUE(f.pnlAvancado->isEnabled());
        f.edtProdutoOrigem->setText(origem);
        f.OrigemEnter();
    }
};

TEST_F(ConfigObsProduto, TypingAnObservationAddsItAndTypingItAgainOffersToRemoveIt)
{
    auto f = abrir();
    produto(*f, QStringLiteral("1"));
    // State 'E' follows a product that was found. The tests expect 'B' after an unknown code or an
    // abandoned sub-product choice.
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), "Pão de queijo");
    observacao(*f, QStringLiteral("1"));
    EXPECT_EQ(observacoes(1), "1");
    // The field is emptied after an addition, ready for the next code.
    EXPECT_TRUE(f->edtCodigoOBS->text().isEmpty());
    observacao(*f, QStringLiteral("3"));
    EXPECT_EQ(observacoes(1), "1,3");

    // Answers and expected messages are queued before the action, since the form asks while
    // CodigoOBSEnter is still running.
    prompter->responder(true, QStringLiteral("Observação já cadastrada para o produto, deseja excluí-la?"));
    observacao(*f, QStringLiteral("1"));
    EXPECT_EQ(observacoes(1), "3");

    prompter->esperarMensagem(QStringLiteral("Observação não cadastrada. "));
    observacao(*f, QStringLiteral("77"));
    EXPECT_EQ(observacoes(1), "3");

    // [F4] removes the list's current row after naming it.
    prompter->responder(true, QStringLiteral("Confirma a Exclusão da Observação: 3-AO PONTO?"));
    f->edtCodigoOBS->setFocus();
    f->EstadoBotao();
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(observacoes(1), "");

    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado. "));
    produto(*f, QStringLiteral("999"));
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(ConfigObsProduto, AMainProductIsConfiguredThroughTheChosenSubProduct)
{
    // Makes 103 a sub-product of 101 before the form opens, so typing 101 has something to choose
    // from.
    executar("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 101 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 103");
    auto f = abrir();
    // The sale's sub-product picker opens, over the sub-products of every sale type.
    aoAbrirModal(QStringLiteral("frmSubProduto"), [](QWidget *w) { tecla(w, Qt::Key_Return); });
    produto(*f, QStringLiteral("101"));
    EXPECT_EQ(f->edtProduto->text(), "103");
    EXPECT_EQ(f->edtDescricao->text(), "Empada de palmito");
    observacao(*f, QStringLiteral("1"));
    EXPECT_EQ(observacoes(103), "1");
    // The row must go to the chosen sub-product 103, with none left under the main code that was
    // typed.
    EXPECT_EQ(observacoes(101), "");

    // Leaving the chooser configures nothing.
    aoAbrirModal(QStringLiteral("frmSubProduto"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    produto(*f, QStringLiteral("101"));
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(ConfigObsProduto, CopyToAProductReplacesItsObservations)
{
    // The destination starts with observation 1, which the origin lacks. A copy that merged would
    // give "1,4,5"; the expected "4,5" shows that the old rows were replaced.
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 111, 1)");
    auto f = abrir();
    avancado(*f, QStringLiteral("2")); // the coffee: 4 and 5
    f->rbProduto->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Produto DESTINO deve ser diferente do produto ORIGEM. "));
    f->edtProdutoDestino->setText(QStringLiteral("2"));
    f->DestinoEnter();
    // After the refusal the panel stays open, so another destination can be typed without starting
    // over.
    EXPECT_TRUE(f->pnlAvancado->isEnabled());

    f->edtProdutoDestino->setText(QStringLiteral("111"));
    f->DestinoEnter(); // the copy runs at once
    EXPECT_EQ(observacoes(111), "4,5");
    EXPECT_EQ(observacoes(2), "4,5");
    EXPECT_FALSE(f->pnlAvancado->isVisible());
}

TEST_F(ConfigObsProduto, CopyToAGroupLeavesTheOriginAsItWas)
{
    // Product 112 gets a row that the origin lacks, so the group copy also has to replace and not
    // just add.
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 112, 1)");
    executar("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 9, 'Vazio', 'S')");
    auto f = abrir();
    avancado(*f, QStringLiteral("2"));
    f->rbGrupo->setChecked(true);
    f->edtGrupoDestino->setText(QStringLiteral("9"));
    prompter->esperarMensagem(QStringLiteral("Não há produtos para este grupo. "));
    f->btnExecutarClick();
    EXPECT_TRUE(f->pnlAvancado->isEnabled());

    f->edtGrupoDestino->setText(QStringLiteral("2")); // "Bebidas": the coffee, 111 to 115
    // The new group code is confirmed through its handler before the copy is run. ASSERT stops the
    // test here if group 2 is not accepted.
    ASSERT_TRUE(f->GrupoEnter());
    f->btnExecutarClick();
    // The origin, product 2, belongs to the destination group itself. If the copy cleared its rows
    // along with those of the other products, there would be nothing left to copy, so it must be
    // left out.
    EXPECT_EQ(observacoes(2), "4,5");
    for (int p : {111, 112, 113, 114, 115})
        EXPECT_EQ(observacoes(p), "4,5") << p;
    EXPECT_EQ(observacoes(1), ""); // another group
    EXPECT_FALSE(f->pnlAvancado->isVisible());
}

TEST_F(ConfigObsProduto, AnOriginWithoutObservationsCopiesNothing)
{
    auto f = abrir();
    // Product 1 has no observations here, while the destination, product 2, has 4 and 5. An empty
    // origin must stop the copy before the destination's rows are removed, or product 2 would end
    // up empty.
    avancado(*f, QStringLiteral("1"));
    f->rbProduto->setChecked(true);
    f->edtProdutoDestino->setText(QStringLiteral("2"));
    prompter->esperarMensagem(QStringLiteral("Não há observações para este produto."));
    f->DestinoEnter();
    EXPECT_EQ(observacoes(2), "4,5");
    EXPECT_TRUE(f->pnlAvancado->isEnabled());
}

} // namespace
