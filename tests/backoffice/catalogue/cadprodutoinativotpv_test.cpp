// Products withdrawn per sale type: the list's rules, saving it as a whole, and what the
// online-ordering platform and the call centre are told.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/TMDProdutoInativoTPV.h"
#include "backoffice/catalogue/ui/TfrmCadProdutoInativoTPV.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TMDProdutoInativoTPV::EstadoOnline;

// Fixture that drives the screen as a user would and records what it tells the outside. A test
// opens a product with abrir, confirms rows with adicionar, saves the whole list with concluir and
// then compares gravados with the database. The two hooks installed in SetUp only append to
// enviados and arquivos, which keep growing until a test clears them.
class CadProdutoInativoTPV : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        // Each line reads action|product|kind, where action 1 withdraws and 0 makes available
        // again, and kind 1 is online take-out and 2 online delivery.
        CatalogoVenda::Ganchos::instancia().EnviRequProdIndi = [this](const QStringList &l) {
            enviados << l;
            return true;
        };
        // Recorded as action:product, with the same meaning of 1 and 0; the sale type is not part
        // of it.
        CatalogoVenda::Ganchos::instancia().GerarArqCallCenterControleProduto = [this](int acao, int produto) {
            arquivos << QStringLiteral("%1:%2").arg(acao).arg(produto);
            return true;
        };
    }
    // Loads the product straight through CodigoEnter, so messages expected from the look-up must
    // be queued before calling this. A failed PrepararLojas is reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    std::unique_ptr<TfrmCadProdutoInativoTPV> abrir(const QString &produto)
    {
        auto f = std::make_unique<TfrmCadProdutoInativoTPV>();
        EXPECT_TRUE(f->PrepararLojas(QStringLiteral("FRMCADPRODUTOINATIVOTPV")));
        f->show();
        f->edtCodigo->setText(produto);
        f->CodigoEnter();
        return f;
    }
    // Chooses the sale type's line and confirms it ([F5]); false when refused.
    bool adicionar(TfrmCadProdutoInativoTPV &f, int tipo)
    {
        // The combo's lines run parallel to slCadTipoVenda, so the line is found by sale type
        // code. A code missing from the list gives -1, which selects nothing.
        f.cbxTipoVenda->setCurrentIndex(int(f.slCadTipoVenda.indexOf(QString::number(tipo))));
        f.btnIncluirTPV->click();
        return f.btnSalvarTPVClick();
    }
    // Escape saves the list as a whole after one question. The answer has to be queued before the
    // key, because the question comes up while the key is being handled.
    void concluir(TfrmCadProdutoInativoTPV &f, bool sim = true)
    {
        prompter->responder(sim, QStringLiteral("Confirma os Tipos de Venda?"));
        tecla(&f, Qt::Key_Escape);
    }
    // Reads over its own attachment and transaction, so it sees only what the screen has
    // committed. The order by code makes the result comparable with a fixed list.
    QList<qint64> gravados(int produto)
    {
        QList<qint64> l;
        auto att = db.anexar();
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT TPV_CODIGO FROM CADPRODUTOINATIVOTPV WHERE LOJ_CODIGO = 1 AND "
                                                             "PRO_CODIGO = :P ORDER BY TPV_CODIGO"),
                                         {{"P", produto}});
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QStringLiteral("TPV_CODIGO")).asInteger();
        return l;
    }
    QStringList enviados, arquivos;
};

TEST_F(CadProdutoInativoTPV, WithdrawingFromOnlineDeliveryThenFromEveryTypeThenKeepingOnlyTakeOut)
{
    auto f = abrir(QStringLiteral("101"));
    // State 'I' means the list is open for changes; it is the same for a product that already has
    // saved rows.
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->edtProduto->text(), "Coxinha de frango");
    ASSERT_TRUE(adicionar(*f, 4)); // "APLICATIVO ENTREGA", online-ordering delivery
    concluir(*f);
    EXPECT_EQ(gravados(101), (QList<qint64>{4}));
    EXPECT_EQ(enviados, QStringList{"1|101|2"});
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/28/1/101 - Coxinha de frango - APLICATIVO ENTREGA")});

    // The list reloaded; "TODOS" only once the others are gone.
    enviados.clear();
    f->edtCodigo->setText(QStringLiteral("101"));
    f->CodigoEnter();
    ASSERT_EQ(f->lista().size(), 1u);
    prompter->esperarMensagem(
        QStringLiteral("Exclua os tipos de venda já inseridos para poder utilizar o tipo de venda \"Todos\"."));
    EXPECT_FALSE(adicionar(*f, 0));
    prompter->esperarMensagem(QStringLiteral("Já foi inserido esse tipo de venda."));
    EXPECT_FALSE(adicionar(*f, 4));
    // A refused row stays open, so it is cancelled before F4 can delete the saved one.
    f->btnCancelarTPVClick();
    prompter->responder(true, QStringLiteral("Deseja realmente excluir?"));
    tecla(f.get(), Qt::Key_F4);
    ASSERT_TRUE(adicionar(*f, 0));
    prompter->esperarMensagem(QStringLiteral("Exclua o tipo de venda \"Todos\" para poder lançar os outros tipos de venda."));
    EXPECT_FALSE(adicionar(*f, 2));
    f->btnCancelarTPVClick();
    concluir(*f);
    EXPECT_EQ(gravados(101), (QList<qint64>{0}));
    // Type 0 covers both online kinds, so going from type 4 to type 0 newly withdraws only kind 1,
    // take-out.
    EXPECT_EQ(enviados, QStringList{"1|101|1"}); // delivery was already withdrawn

    // "TODOS" replaced by the online take-out type: delivery becomes available again.
    enviados.clear();
    f->edtCodigo->setText(QStringLiteral("101"));
    f->CodigoEnter();
    prompter->responder(true, QStringLiteral("Deseja realmente excluir?"));
    tecla(f.get(), Qt::Key_F4);
    ASSERT_TRUE(adicionar(*f, 5));
    concluir(*f);
    EXPECT_EQ(gravados(101), (QList<qint64>{5}));
    EXPECT_EQ(enviados, QStringList{"0|101|2"});

    // Saved unchanged: nothing to tell.
    enviados.clear();
    f->edtCodigo->setText(QStringLiteral("101"));
    f->CodigoEnter();
    concluir(*f);
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_TRUE(arquivos.isEmpty()); // the store does not work with the call-centre file
}

TEST_F(CadProdutoInativoTPV, ARowBeingAddedIsConfirmedBySavingAndARefusedOneStopsTheSave)
{
    auto f = abrir(QStringLiteral("102"));
    f->cbxTipoVenda->setCurrentIndex(int(f->slCadTipoVenda.indexOf(QStringLiteral("3"))));
    f->btnIncluirTPV->click(); // chosen, not yet confirmed
    // The save first confirms the row still being edited and only then asks its question, so the
    // chosen type is not lost.
    concluir(*f);
    EXPECT_EQ(gravados(102), (QList<qint64>{3}));

    f->edtCodigo->setText(QStringLiteral("102"));
    f->CodigoEnter();
    f->cbxTipoVenda->setCurrentIndex(int(f->slCadTipoVenda.indexOf(QStringLiteral("3"))));
    f->btnIncluirTPV->click();
    prompter->esperarMensagem(QStringLiteral("Já foi inserido esse tipo de venda."));
    tecla(f.get(), Qt::Key_Escape); // no question: the save stopped at the row
    EXPECT_EQ(f->cEstadoTabela, 'I');
}

TEST_F(CadProdutoInativoTPV, DecliningWritesNothingButStillRaisesTheDataVersion)
{
    auto f = abrir(QStringLiteral("102"));
    // Read after opening and before any change, so the difference below comes from the declined
    // save alone.
    const int versao = md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS"));
    ASSERT_TRUE(adicionar(*f, 1));
    concluir(*f, false);
    EXPECT_TRUE(gravados(102).isEmpty());
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("VER_VERSAODADOS")), versao + 1);
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(CadProdutoInativoTPV, UnknownAndInactiveProductsCannotBeChosen)
{
    executar("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 103");
    // Queued before abrir, which already does the look-up.
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
    auto f = abrir(QStringLiteral("999"));
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // The rejected code is cleared, so it cannot be taken for a chosen product.
    EXPECT_TRUE(f->edtCodigo->text().isEmpty());
    prompter->esperarMensagem(QStringLiteral("Produto inativo."));
    f->edtCodigo->setText(QStringLiteral("103"));
    f->CodigoEnter();
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(CadProdutoInativoTPV, TheCallCentreHearsOnlyWhenDeliveryAvailabilityChanges)
{
    // Both settings are in place before the screen opens; without them the store produces no
    // call-centre file.
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("2"));
    definirConfig(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("s"));
    // A second delivery type beside type 2, so that one can be removed while the other still keeps
    // the product out of delivery.
    executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, TPV_ATIVO, TPV_CODIGOFC) VALUES (1, 6, 'DELIVERY 2', 'S', 2)");
    auto f = abrir(QStringLiteral("111"));
    ASSERT_TRUE(adicionar(*f, 2));
    ASSERT_TRUE(adicionar(*f, 6));
    concluir(*f);
    // Two delivery types were added in one save, yet there is one file: what counts is the change
    // from available to withdrawn, not the number of rows.
    EXPECT_EQ(arquivos, QStringList{"1:111"});

    // One of the two delivery types removed: still withdrawn from delivery, no file.
    f->edtCodigo->setText(QStringLiteral("111"));
    f->CodigoEnter();
    prompter->responder(true, QStringLiteral("Deseja realmente excluir?"));
    tecla(f.get(), Qt::Key_F4); // the last row
    concluir(*f);
    EXPECT_EQ(gravados(111), (QList<qint64>{2}));
    // arquivos is not cleared in this test, so the same single entry means that the second save
    // added nothing.
    EXPECT_EQ(arquivos, QStringList{"1:111"});

    f->edtCodigo->setText(QStringLiteral("111"));
    f->CodigoEnter();
    prompter->responder(true, QStringLiteral("Deseja realmente excluir?"));
    tecla(f.get(), Qt::Key_F4);
    concluir(*f);
    // With the last delivery type gone the list is empty, and the product is announced as
    // available again with action 0.
    EXPECT_EQ(arquivos, (QStringList{"1:111", "0:111"}));
}

// Compares the state before and after, one value per kind, where zero means available and non-zero
// withdrawn. From {9, 8} to {9, 0} the first value stays and the second drops to zero, so the only
// line is "0|7|2". Equal states give no line, and when both change kind 1 comes first.
TEST(LinhasOnline, OneLinePerKindThatChanged)
{
    struct Caso
    {
        EstadoOnline inicial, final;
        QStringList linhas;
    };
    const Caso casos[] = {
        {{0, 0}, {0, 8}, {"1|7|2"}},
        {{0, 0}, {9, 8}, {"1|7|1", "1|7|2"}},
        {{9, 8}, {9, 0}, {"0|7|2"}},
        {{9, 8}, {0, 0}, {"0|7|1", "0|7|2"}},
        {{9, 0}, {9, 0}, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TMDProdutoInativoTPV::LinhasOnline(7, c.inicial, c.final), c.linhas);
}

TEST_F(CadProdutoInativoTPV, WithoutTheIntegrationTheRequestWaitsInTheOutbox)
{
    // Default hooks replace the recording ones from SetUp, so the request takes the path used when
    // no integration is attached.
    CatalogoVenda::Ganchos::instancia() = CatalogoVenda::Ganchos();
    // Three different numbers, so a mix-up between the identifiers would show in the JSON below.
    md->gi_CodiServ = 3;
    md->gi_CodiFran = 12;
    md->gi_CodiLoja = 40;
    // Both lines go into one request as two items, in the order given: "1|101|1" becomes acao 1,
    // pro_Codigo 101 and pin_TipoEntrega 1.
    ASSERT_TRUE(CatalogoVenda::EnviRequProdIndi({QStringLiteral("1|101|1"), QStringLiteral("0|101|2")}));
    EXPECT_EQ(ler("SELECT CCR_PARAMETRO FROM ZUNTFOODREQUISICAO WHERE LOJ_CODIGO = 1 AND CCR_TIPOREQ = 1").asString(),
              "{\"items\":[{\"ser_Codigo\":3,\"frq_Codigo\":12,\"loj_Codigo\":40,\"acao\":1,\"pro_Codigo\":101,"
              "\"pin_TipoEntrega\":1},{\"ser_Codigo\":3,\"frq_Codigo\":12,\"loj_Codigo\":40,\"acao\":0,\"pro_Codigo\":101,"
              "\"pin_TipoEntrega\":2}]}");
}

// Enter on the product is the field's own: it lands on the sale type, not one control further.
TEST_F(CadProdutoInativoTPV, EnterOnTheProductLandsOnTheSaleTypeNotOneControlFurther)
{
    // The screen is built by hand because abrir would call CodigoEnter itself, and here the Enter
    // key has to trigger it.
    auto f = std::make_unique<TfrmCadProdutoInativoTPV>();
    ASSERT_TRUE(f->PrepararLojas(QStringLiteral("FRMCADPRODUTOINATIVOTPV")));
    f->show();
    f->edtCodigo->setFocus();
    f->edtCodigo->setText(QStringLiteral("101"));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->focusWidget(), f->cbxTipoVenda);
}

// Enter on an empty product code looks nothing up and moves on to the next control.
TEST_F(CadProdutoInativoTPV, EnterOnAnEmptyCodeMovesOnWithoutALookUp)
{
    auto f = std::make_unique<TfrmCadProdutoInativoTPV>();
    ASSERT_TRUE(f->PrepararLojas(QStringLiteral("FRMCADPRODUTOINATIVOTPV")));
    f->show();
    f->edtCodigo->setFocus();
    // the next control that takes the keyboard (in browsing, the list's controls are off)
    QWidget *proximo = f->edtCodigo->nextInFocusChain();
    // Follows the tab order past controls that are disabled, hidden or not reachable by Tab. It is
    // worked out before the key is pressed, while the screen is still browsing, and stops at the
    // code field itself if nothing else qualifies.
    while (proximo != f->edtCodigo
           && !(proximo->isEnabled() && proximo->isVisibleTo(f.get()) && (proximo->focusPolicy() & Qt::TabFocus)))
        proximo = proximo->nextInFocusChain();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), proximo);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_TRUE(f->edtProduto->text().isEmpty()) << "no product was looked up";
}

} // namespace
