// A product registered and priced on the product screen is sold at once on the counter, at the
// price of its level and with its tax rate.
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "backoffice/catalogue/ui/TfrmCadProdutoNivel.h"
#include "backoffice/catalogue/ui/TfrmCadTraducao.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

// Fixture for a sale that starts on the product screen and ends on the counter. The test switches
// on the counter module, its hooks and the fiscal-sale flag, which all live outside the fixture
// object. They have to be put back here, or the next test would start with a fiscal counter
// already running.
class CadProdutoVenda : public CadProdutoTeste
{
protected:
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so md may still be null
        // here. The counter is released only after this call and before the base class tears down
        // its own part.
        if (md)
            md->ExcluirControleOperacao();
        TmdBalcao::liberar();
        TmdBalcao::ganchos() = TmdBalcao::Ganchos();
        Untmd::gb_VendBalcFisc = false;
        CadProdutoTeste::TearDown();
        TerminalTeste::desligarImpressora();
    }
};

} // namespace

TEST_F(CadProdutoVenda, AProductWithLevelsTranslationAndPictureIsSoldAtItsPriceAndTax)
{
    // The picture picker is swapped for one that returns this JPEG, so btAbrirImagemClick gets a
    // file without a dialog. The previous picker is kept in padrao and put back once the product
    // is saved.
    const QString foto = criarImagem("calzone.jpg", "JPEG");
    const auto padrao = TfrmCadProduto::escolherImagem();
    TfrmCadProduto::escolherImagem() = [&](QWidget *) { return foto; };
    auto f = abrirProduto();
    // The control row holds the last product code used, so the new product is expected to get the
    // next one. It is read before the inclusion starts, because saving moves the counter.
    const int codigo = md->ExibirControle(1, "PRO_CODIGO") + 1;
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->dbedtCodGrupo->setText("3");
    f->dbeDescricao->setText("CALZONE");
    f->dbeUnidade->setText("UN");
    f->dbeCST->setText("00");
    f->dbePRO_ST->setText("T");
    f->dbeAliquota->setText("18,00");
    f->dbeCFOP->setText("5102");
    f->dbePRO_NCM->setText("19059090");
    f->cbxPRO_IAT->setCurrentIndex(0);
    f->cbxPRO_IPPT->setCurrentIndex(0);
    // The handler has to be registered before F8, since the modal window keeps control until it is
    // closed.
    aoAbrirModal(QStringLiteral("frmCadProdutoNivel"), [this](QWidget *w) {
        auto *d = static_cast<TfrmCadProdutoNivel *>(w);
        // No level number is typed, so the screen numbers the rows itself: MEIA becomes 1 and INT
        // becomes 2. The sale below relies on this when it asks for level 2 and expects 32,50.
        for (const auto &[desc, valor] : {std::pair{"MEIA", "18,00"}, std::pair{"INT", "32,50"}}) {
            tecla(d, Qt::Key_F3);
            d->edtDescNivel->setText(QString::fromLatin1(desc));
            d->ccyValor->setText(QString::fromLatin1(valor));
            prompter->responder(true, "Confirma a inclusão?");
            tecla(d, Qt::Key_F5);
        }
        // Level 2 again is refused.
        tecla(d, Qt::Key_F3);
        d->edtNivel->setText("2");
        prompter->esperarMensagem("Nível 2 já cadastrado.");
        tecla(d, Qt::Key_F5);
        // The refusal leaves the row open for inclusion, so it has to be cancelled, with its own
        // question, before F7.
        prompter->responder(true, "Deseja cancelar a inclusão?");
        tecla(d, Qt::Key_F6);
        tecla(d, Qt::Key_F7);
    });
    tecla(f.get(), Qt::Key_F8);
    // Two rows, not three: the refused duplicate left nothing in the list.
    ASSERT_EQ(f->mdlNiveis->rowCount(), 2);
    f->btAbrirImagemClick();
    // The caption is translated before the product is saved.
    f->edtLegenda->setText("CALZONE DA CASA");
    aoAbrirModal(QStringLiteral("frmCadTraducao"), [this](QWidget *w) {
        auto *d = static_cast<TfrmCadTraducao *>(w);
        // The translation screen receives the caption as typed, although the product has no saved
        // row yet.
        EXPECT_EQ(d->edtItem->text(), "CALZONE DA CASA");
        tecla(d, Qt::Key_F3);
        d->cbxIdioma->setCurrentIndex(d->cbxIdioma->findText(QStringLiteral("INGLÊS")));
        d->edtTraducao->setText("HOUSE CALZONE");
        tecla(d, Qt::Key_F5);
        prompter->responder(true, "Confirma Tradução?");
        tecla(d, Qt::Key_Escape);
    });
    f->btnTraduzirClick();
    prompter->responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // State 'B' means the save went through and the screen is browsing again; on failure the
    // prompter's texts show what was asked or refused.
    ASSERT_EQ(f->cEstadoTabela, 'B') << prompter->textos().join('|').toStdString();
    TfrmCadProduto::escolherImagem() = padrao;
    // The stored picture name is built from the product code, not from calzone.jpg: code 57 would
    // give PROD_AA57.jpg.
    EXPECT_EQ(ler("SELECT PRO_IMAGEMVENDA FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P", {{"P", codigo}}).asString(),
              QStringLiteral("PROD_AA%1.jpg").arg(codigo));
    // The translation hangs on the caption, not on the product: the product's LEG_CODIGOPRODPRINC
    // is the key looked up among the translations of CADLEGENDA.
    EXPECT_EQ(ler("SELECT T.TTA_TRADUCAO FROM CADTRADUCAOTABELA T JOIN CADIDIOMATABELA I ON I.LOJ_CODIGO = T.LOJ_CODIGO AND "
                  "I.TAB_CODIGO = T.TAB_CODIGO JOIN CADPRODUTO P ON P.LEG_CODIGOPRODPRINC = T.ITA_CHAVE WHERE I.TAB_NOME = "
                  "'CADLEGENDA' AND P.PRO_CODIGO = :P", {{"P", codigo}}).asString(),
              "HOUSE CALZONE");
    f.reset();

    // The counter sells it on the fiscal printer: level 2 by its code, at 32,50 with its 18% rate.
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
    md->iECF = 2;
    md->dDadosECF.ECF_MFD = true;
    md->dDadosECF.ECF_ARREDONDAMENTO = 1;
    md->bDebbug = true;
    md->ExcluirControleOperacao();
    TerminalTeste::instalarImpressora(*md, pasta.path());
    TmdBalcao *bal = &TmdBalcao::criar();
    TmdBalcao::ganchos() = TmdBalcao::Ganchos();
    Untmd::gb_VendBalcFisc = true;
    bal->bSistemaECF = true;
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
    ASSERT_TRUE(Untecf::LeituraX(2));
    md->sUSU_NOME = QStringLiteral("CAIXA");
    Currency q = Currency::fromString("1");
    // CarregarProduto has to come first: it leaves the product in iPRO_CODIGO, which LanctoItem is
    // then given.
    ASSERT_TRUE(bal->CarregarProduto(QString::number(codigo), QStringLiteral("D"), q, 2)) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger(), codigo);
    EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(), Currency::fromString("32.5"));
    EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_ALIQUOTA")).asString(), QStringLiteral("18,00"));
    // The sale is cancelled so that none is left open when TearDown releases the counter.
    ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("D"), true));
}
