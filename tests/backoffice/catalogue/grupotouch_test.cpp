// The guided-sale registrations: touch-screen groups, the products of each group and their touch
// settings, read back the way the touch counter screen reads them.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmCadGrupoProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmCadTraducao.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGrupoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmMenuTouchPDA.h"
#include "core/db/ClientDataSet.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <QGroupBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QPushButton>

namespace {

using Apoio::MensagemFK;

class GrupoTouch : public TelasCatalogoVendaTeste
{
protected:
    std::unique_ptr<TfrmCadGrupoProdutoTouch> abrirGrupos()
    {
        Untcadpadrao::SetCodControle(QStringLiteral("GRT_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("FrmCadGrupoProdutoTouch"));
        auto f = std::make_unique<TfrmCadGrupoProdutoTouch>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("FrmCadGrupoProdutoTouch")));
        f->show();
        return f;
    }
    std::unique_ptr<TfrmConfigProdutoGrupoTouch> abrirProdutos(int grupo)
    {
        auto f = std::make_unique<TfrmConfigProdutoGrupoTouch>();
        EXPECT_TRUE(f->PrepararLojas());
        f->show();
        f->edtCodigo->setText(QString::number(grupo));
        EXPECT_TRUE(f->AbrirGrupo());
        return f;
    }
    // Types a product into the group's entry (looked up, then the fields as given) and saves.
    void gravarProduto(TfrmConfigProdutoGrupoTouch &f, int produto, const QString &prioridade, const QString &legenda)
    {
        f.edtProduto->setFocus();
        f.edtProduto->setText(QString::number(produto));
        f.BuscarProduto();
        f.edtPrioridade->setText(prioridade);
        f.edtMDescricao->setText(legenda);
        f.EstadoBotao();
        f.btnSalvarClick();
    }
    // The products of the touch group as the counter touch screen lists them.
    QStringList naTelaDeVenda(int grupo)
    {
        QStringList l;
        for (const ProdutoTile &p : ProdutosTouch::Carregar(grupo, false))
            l << p.ProdutoNivel();
        return l;
    }
    QStringList gruposNaTelaDeVenda()
    {
        ClientDataSet cds;
        EXPECT_TRUE(md->AbrirGrupos(cds, 1, false, false, false, 1));
        QStringList l;
        for (cds.First(); !cds.Eof(); cds.Next())
            l << cds.FieldByName(QStringLiteral("GRP_DESCRICAO")).asString();
        return l;
    }
};

// The touch group's button has the product group's colour lists: names the user reads, and a first
// background that brings its companion as the second.
TEST_F(GrupoTouch, ColoursAreListedByNameAndTheFirstBackgroundBringsItsCompanion)
{
    auto f = abrirGrupos();
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    for (int i = 0; i < f->ccbCOR1FUNDO->count(); ++i)
        EXPECT_FALSE(f->ccbCOR1FUNDO->itemText(i).startsWith(QLatin1String("cl"))) << f->ccbCOR1FUNDO->itemText(i).toStdString();
    const std::pair<const char *, const char *> casos[] = {{"Branco", "Prata"}, {"Vermelho", "Bordô"}, {"Preto", "Cinza"},
                                                          {"Verde", "Cinza"}}; // no companion: the second stays
    for (const auto &[primeira, segunda] : casos) {
        QComboBox *c = f->ccbCOR1FUNDO;
        c->setCurrentIndex(c->findText(QString::fromUtf8(primeira)));
        emit c->activated(c->currentIndex());
        EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), QString::fromUtf8(segunda)) << primeira;
    }
    EXPECT_EQ(TfrmCadGrupoProdutoTouch::TextoCor(f->ccbCOR1FUNDO), "clGreen");
    EXPECT_EQ(TfrmCadGrupoProdutoTouch::TextoCor(f->ccbCOR2FUNDO), "clGray");
    // Choosing the same first colour again leaves the second one the user picked.
    const auto escolher = [](QComboBox *c, const char *texto) {
        c->setCurrentIndex(c->findText(QString::fromUtf8(texto)));
        emit c->activated(c->currentIndex());
    };
    escolher(f->ccbCOR1FUNDO, "Vermelho");
    escolher(f->ccbCOR2FUNDO, "Amarelo");
    escolher(f->ccbCOR1FUNDO, "Vermelho");
    EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), "Amarelo");
    escolher(f->ccbCOR1FUNDO, "Branco");
    EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), "Prata");
}

TEST_F(GrupoTouch, AGroupRegisteredWithTwoProductsInOrderIsWhatTheCounterTouchScreenShows)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO"), QStringLiteral("P"));
    {
        auto f = abrirGrupos();
        EXPECT_EQ(f->edtCodigo()->text(), "3");
        tecla(f.get(), Qt::Key_F3);
        ASSERT_EQ(f->cEstadoTabela, 'I');
        EXPECT_TRUE(f->ckbAtivo->isChecked());
        EXPECT_EQ(f->ccbCOR1FUNDO->currentText(), "Preto");
        EXPECT_EQ(f->ccbCOR2FUNDO->currentText(), "Cinza");
        f->edtDescricaoMonitor->setText(QStringLiteral("Sobremesas da casa"));
        f->edtDescricaoPDA->setText(QStringLiteral("Sobremesas"));
        f->flags.value(QStringLiteral("GRT_VDBALCAO"))->setChecked(true);
        f->edtPrioridade->setText(QStringLiteral("3"));
        prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
        tecla(f.get(), Qt::Key_F5);
        ASSERT_EQ(f->cEstadoTabela, 'B');
    }
    EXPECT_EQ(ler("SELECT GRT_MCORFUNDO || '/' || GRT_MCORFUNDO2 || '/' || GRT_ATIVO || GRT_VDBALCAO || GRT_VDMESA || "
                  "GRT_FUNCAOESPECIFICA || '/' || COALESCE(FES_CODIGO, 0) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 3")
                  .asString(),
              "clBlack/clGray/SSNN/0");
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("GRT_CODIGO")), 3);

    // The brownie first typed, the pudding placed before it; the pudding keeps no caption of its own.
    auto p = abrirProdutos(3);
    EXPECT_EQ(p->edtMDescricaoGrupo->text(), "Sobremesas da casa");
    gravarProduto(*p, 132, QStringLiteral("2"), QStringLiteral("Brownie"));
    gravarProduto(*p, 131, QStringLiteral("1"), QString());
    EXPECT_EQ(p->modelo()->rowCount(), 2);
    EXPECT_TRUE(ler("SELECT PRO_MDESCRICAO FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 131").isNull());

    EXPECT_EQ(naTelaDeVenda(3), (QStringList{"Pudim de leite", "Brownie"}));
    EXPECT_TRUE(gruposNaTelaDeVenda().contains(QStringLiteral("Sobremesas da casa")));
}

TEST_F(GrupoTouch, AProductAlreadyInTheGroupIsEditedNeverAddedTwice)
{
    auto p = abrirProdutos(1); // "Lanches da casa": 1, 101, 102
    p->edtProduto->setFocus();
    p->edtProduto->setText(QStringLiteral("101"));
    p->BuscarProduto();
    EXPECT_EQ(p->cEstadoTabela, 'E');
    EXPECT_EQ(p->edtMDescricao->text(), "Coxinha de frango"); // no caption: the description
    p->ckbPGT_EXIBIRTELAVENDA->setChecked(false);
    p->edtPrioridade->setText(QStringLiteral("9"));
    p->EstadoBotao();
    p->btnSalvarClick();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 1 AND PRO_CODIGO = 101"), 1);
    EXPECT_EQ(ler("SELECT PRO_PRIORIDADE || PGT_EXIBIRTELAVENDA FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 1 "
                  "AND PRO_CODIGO = 101").asString(),
              "9N");

    // A product of another group is proposed with that group's priority.
    p->edtProduto->setFocus();
    p->edtProduto->setText(QStringLiteral("111"));
    p->BuscarProduto();
    EXPECT_EQ(p->cEstadoTabela, 'I');
    EXPECT_EQ(p->edtPrioridade->text(), "2");
}

TEST_F(GrupoTouch, ClosingCopiesEachListedPriorityToEveryGroupOfTheProduct)
{
    {
        auto p = abrirProdutos(1);
        gravarProduto(*p, 2, QStringLiteral("5"), QStringLiteral("Cafezinho")); // the coffee, also in group 2 with 1
        p->close();
    }
    EXPECT_EQ(ler("SELECT PRO_PRIORIDADE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 2 AND PRO_CODIGO = 2")
                  .asInteger(),
              5);
    EXPECT_EQ(ler("SELECT PRO_MDESCRICAO FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2").asString(), "Cafezinho");
}

// A user who may only view the screen changes nothing by closing it: the copy of the
// priorities is a change of the other groups.
TEST_F(GrupoTouch, ClosingWithViewOnlyAccessCopiesNoPriority)
{
    executar("UPDATE CADPRODUTOGRUPOTOUCH SET PRO_PRIORIDADE = 5 WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 1 AND PRO_CODIGO = 2");
    const qint64 antes =
        ler("SELECT PRO_PRIORIDADE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 2 AND PRO_CODIGO = 2").asInteger();
    ASSERT_NE(antes, 5);
    definirConfig(QStringLiteral("CFG_SINCVO"), QStringLiteral("S")); // the level drops to view only
    auto p = abrirProdutos(1);
    ASSERT_EQ(p->iPermissao, 1);
    p->close();
    EXPECT_EQ(ler("SELECT PRO_PRIORIDADE FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 2 AND PRO_CODIGO = 2")
                  .asInteger(),
              antes);
}

TEST_F(GrupoTouch, RemovingAProductAndDeletingGroups)
{
    auto p = abrirProdutos(2);
    p->edtProduto->setFocus();
    p->edtProduto->setText(QStringLiteral("112"));
    p->BuscarProduto();
    p->EstadoBotao();
    prompter->responder(true, QStringLiteral("Deseja eliminar o produto do grupo?"));
    p->btnExcluirClick();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 2"), 2);

    // A group with products is kept; an empty one goes and its code is proposed again.
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_PDESCRICAO) VALUES "
             "(1, 3, 'S', 'Vazio', 'Vazio')");
    auto f = abrirGrupos();
    f->edtCodigo()->setText(QStringLiteral("2"));
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->ccbCOR1FUNDO->currentText(), "Personalizada (#0B6E30)");
    prompter->responder(true, QStringLiteral("Confirma Exclusão?")).esperarMensagem(MensagemFK);
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 2"), 1);
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(f.get(), Qt::Key_F6);
    f->edtCodigo()->setText(QStringLiteral("3"));
    f->AnalisarModoTabela(false);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 3"), 0);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("GRT_CODIGO")), 2);
}

TEST_F(GrupoTouch, ThePictureIsKeptInBothColumnsOnlyWhileItsFileIsInTheImagesFolder)
{
    QFile imagem(md->sPathImagem + QStringLiteral("lanches.png"));
    ASSERT_TRUE(imagem.open(QIODevice::WriteOnly));
    imagem.write("png");
    imagem.close();
    executar("UPDATE CADGRUPOTOUCH SET GRT_IMAGEMVENDA = 'lanches.png', GRT_MIMAGEM = 'lanches.png' WHERE LOJ_CODIGO = 1");
    auto f = abrirGrupos();
    const auto salvar = [&](int codigo) {
        f->edtCodigo()->setText(QString::number(codigo));
        f->AnalisarModoTabela(false);
        ASSERT_EQ(f->cEstadoTabela, 'E');
        prompter->responder(true, QStringLiteral("Confirma a alteração?"));
        tecla(f.get(), Qt::Key_F5);
    };
    salvar(1);
    EXPECT_EQ(ler("SELECT GRT_MIMAGEM || '/' || GRT_IMAGEMVENDA FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 1")
                  .asString(),
              "lanches.png/lanches.png");
    QFile::remove(md->sPathImagem + QStringLiteral("lanches.png"));
    salvar(2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 2 AND GRT_MIMAGEM IS NULL AND "
                     "GRT_IMAGEMVENDA IS NULL"),
              1);
}

TEST_F(GrupoTouch, EnterWalksThePagesAndSavesFromTheLastBox)
{
    auto f = abrirGrupos();
    tecla(f.get(), Qt::Key_F3);
    f->edtDescricaoMonitor->setText(QStringLiteral("Combos"));
    f->edtDescricaoPDA->setText(QStringLiteral("Combos"));
    f->edtDescricaoPDA->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->pgcGrupo->currentIndex(), 0);
    EXPECT_EQ(f->focusWidget(), f->flags.value(QStringLiteral("GRT_VDBALCAO")));
    f->edtPPrioridade->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->pgcGrupo->currentIndex(), 1);
    f->flags.value(QStringLiteral("GRT_COMPVDCARTAO"))->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->pgcGrupo->currentIndex(), 2);
    EXPECT_EQ(f->focusWidget(), f->flags.value(QStringLiteral("GRT_COMBVDBALCAO")));
    f->flags.value(QStringLiteral("GRT_COMBVDCARTAO"))->setFocus();
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_MDESCRICAO = 'Combos'"), 1);
}

TEST_F(GrupoTouch, AChosenPictureIsCopiedIntoTheImagesFolderAskingBeforeReplacingOne)
{
    QTemporaryDir outra;
    const QString arquivo = outra.filePath(QStringLiteral("doces.png"));
    const auto gravar = [](const QString &caminho, const QByteArray &conteudo) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    gravar(arquivo, "nova");
    gravar(md->sPathImagem + QStringLiteral("doces.png"), "antiga");
    auto f = abrirGrupos();
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    const QString pergunta = QStringLiteral("Já existe uma imagem com o nome: doces.png, deseja sobrescrever o arquivo de imagem?");
    prompter->responder(false, pergunta);
    EXPECT_FALSE(f->DefinirImagem(arquivo));
    EXPECT_TRUE(f->edtImagem->text().isEmpty());
    QFile antiga(md->sPathImagem + QStringLiteral("doces.png"));
    ASSERT_TRUE(antiga.open(QIODevice::ReadOnly));
    EXPECT_EQ(antiga.readAll(), "antiga");
    antiga.close();

    prompter->responder(true, pergunta);
    EXPECT_TRUE(f->DefinirImagem(arquivo));
    EXPECT_EQ(f->edtImagem->text(), "doces.png");
    EXPECT_EQ(f->ccbCORFONTEDESCRICAO->currentText(), "Branco");
    ASSERT_TRUE(antiga.open(QIODevice::ReadOnly));
    EXPECT_EQ(antiga.readAll(), "nova");
}

// A chosen picture is on show while the user decides whether it replaces a file of the same name;
// declining keeps the group's picture, and the preview shows that one again.
TEST_F(GrupoTouch, TheChosenPictureIsShownBeforeTheOverwriteQuestion)
{
    struct Espiao : ScriptedPrompter
    {
        std::function<void()> aoPerguntar;
        bool confirmar(const PromptQuestion &q) override
        {
            if (aoPerguntar)
                aoPerguntar();
            return ScriptedPrompter::confirmar(q);
        }
    } espiao;
    QTemporaryDir outra;
    const auto imagem = [](const QString &caminho, Qt::GlobalColor cor) {
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(cor);
        ASSERT_TRUE(i.save(caminho, "PNG"));
    };
    const QString escolhida = outra.filePath(QStringLiteral("doces.png"));
    imagem(escolhida, Qt::red);
    imagem(md->sPathImagem + QStringLiteral("doces.png"), Qt::blue);
    imagem(md->sPathImagem + QStringLiteral("grupo.png"), Qt::green);
    auto f = abrirGrupos();
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtImagem->setText(QStringLiteral("grupo.png"));
    const QString doGrupo = QStringLiteral("url(%1)").arg(md->sPathImagem + QStringLiteral("grupo.png"));
    ASSERT_TRUE(f->lblPreview->styleSheet().contains(doGrupo));

    QString naPergunta;
    espiao.aoPerguntar = [&] { naPergunta = f->lblPreview->styleSheet(); };
    espiao.responder(false, QStringLiteral("Já existe uma imagem com o nome: doces.png, deseja sobrescrever o arquivo de imagem?"));
    EXPECT_FALSE(f->DefinirImagem(escolhida));
    EXPECT_TRUE(naPergunta.contains(QStringLiteral("url(%1)").arg(QFileInfo(escolhida).absoluteFilePath()))) << naPergunta.toStdString();
    EXPECT_EQ(f->edtImagem->text(), "grupo.png");
    EXPECT_TRUE(f->lblPreview->styleSheet().contains(doGrupo)) << "the group's own picture is shown again";
    EXPECT_TRUE(espiao.semRespostasPendentes());
}

TEST_F(GrupoTouch, WithTheGuidedSaleKeptAtTheHeadOfficeEverythingIsViewOnly)
{
    definirConfig(QStringLiteral("CFG_SINCVO"), QStringLiteral("s"));
    auto f = abrirGrupos();
    EXPECT_EQ(f->iPermissao, 1);
    prompter->esperarMensagem(semAcesso());
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');

    auto p = abrirProdutos(1);
    EXPECT_EQ(p->iPermissao, 1);
    p->edtProduto->setFocus();
    p->edtProduto->setText(QStringLiteral("101"));
    p->BuscarProduto();
    p->EstadoBotao();
    prompter->esperarMensagem(semAcesso());
    p->btnSalvarClick();

    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    const QModelIndex i = t.modelo()->index(0, TfrmConfigProdutoTouch::cMDescricao);
    prompter->esperarMensagem(semAcesso());
    EXPECT_FALSE(t.modelo()->setData(i, QStringLiteral("X")));
}

TEST_F(GrupoTouch, TouchSettingsEditedInTheListAndInBulk)
{
    executar("UPDATE RCADPRODUTO SET PRO_PRIORIDADE = 10000 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 111");
    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    ModeloGradeCatalogo *m = t.modelo();
    EXPECT_EQ(m->rowCount(), 6); // every product in a touch group of the store
    const int coxinha = m->localizar(TfrmConfigProdutoTouch::cCodigo, QStringLiteral("101"));
    ASSERT_GE(coxinha, 0);
    ASSERT_TRUE(m->setData(m->index(coxinha, TfrmConfigProdutoTouch::cMDescricao), QStringLiteral("Coxinha")));
    EXPECT_EQ(ler("SELECT PRO_MDESCRICAO FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 101").asString(), "Coxinha");
    ASSERT_TRUE(m->setData(m->index(coxinha, TfrmConfigProdutoTouch::cMDescricao), QStringLiteral("  ")));
    EXPECT_TRUE(ler("SELECT PRO_MDESCRICAO FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 101").isNull());
    EXPECT_FALSE(m->setData(m->index(coxinha, TfrmConfigProdutoTouch::cRepetir), QStringLiteral("x")));

    // A priority too long for the column is cut when its row is written.
    const int cappuccino = m->localizar(TfrmConfigProdutoTouch::cCodigo, QStringLiteral("111"));
    ASSERT_TRUE(m->setData(m->index(cappuccino, TfrmConfigProdutoTouch::cPDescricao), QStringLiteral("Capuccino")));
    EXPECT_EQ(ler("SELECT PRO_PRIORIDADE FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 111").asInteger(), 1000);

    // "Repetir" = "NÃO" on the filtered rows, written to every touch group of those products at closing.
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PGT_REPETIR, PGT_EXIBIRTELAVENDA) VALUES "
             "(1, 1, 111, 'S', 'S')");
    t.edtFiltroDescr->setText(QStringLiteral("capp"));
    EXPECT_EQ(m->rowCount(), 1);
    tecla(&t, Qt::Key_F6);
    ASSERT_TRUE(t.pnlAvancado->isEnabled());
    prompter->esperarMensagem(QStringLiteral("Selecione uma opção."));
    t.btnExecutarClick();
    t.ckbPGT_REPETIR->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Selecione a configuração para Repetir."));
    t.btnExecutarClick();
    t.cbxPGT_REPETIR->setCurrentIndex(1);
    t.btnExecutarClick();
    EXPECT_FALSE(t.pnlAvancado->isEnabled());
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    t.close();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 111 AND PGT_REPETIR = 'N'"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND PGT_REPETIR = 'N'"), 2);
}

TEST_F(GrupoTouch, SortingTheListKeepsTheFlagsTypedIntoIt)
{
    executar("UPDATE CADPRODUTOGRUPOTOUCH SET PGT_REPETIR = 'S' WHERE LOJ_CODIGO = 1");
    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    ModeloGradeCatalogo *m = t.modelo();
    const auto coluna = [m](int c) {
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i)
            l << m->valor(i, c);
        return l;
    };
    const int linha = m->localizar(TfrmConfigProdutoTouch::cCodigo, QStringLiteral("111"));
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(m->setData(m->index(linha, TfrmConfigProdutoTouch::cRepetir), QStringLiteral("n")));

    t.rbDescricao->setChecked(true);
    QStringList descricoes = coluna(TfrmConfigProdutoTouch::cDescricao);
    QStringList ordenadas = descricoes;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(descricoes, ordenadas);
    EXPECT_EQ(m->valor(m->localizar(TfrmConfigProdutoTouch::cCodigo, QStringLiteral("111")), TfrmConfigProdutoTouch::cRepetir), "N");
    t.rbCodigo->setChecked(true);
    const QStringList codigos = coluna(TfrmConfigProdutoTouch::cCodigo);
    EXPECT_TRUE(std::is_sorted(codigos.begin(), codigos.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); }))
        << codigos.join(',').toStdString();
    EXPECT_EQ(m->valor(m->localizar(TfrmConfigProdutoTouch::cCodigo, QStringLiteral("111")), TfrmConfigProdutoTouch::cRepetir), "N");

    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    t.close();
    EXPECT_EQ(ler("SELECT PGT_REPETIR FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 111").asString(), "N");
}

TEST_F(GrupoTouch, EnterWalksTheCaptionsOfTheList)
{
    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    QTableView *g = t.dbgCadProdutoTouch;
    g->setFocus();
    g->setCurrentIndex(t.modelo()->index(0, TfrmConfigProdutoTouch::cCodigo));
    const QList<QPair<int, int>> esperado{{0, TfrmConfigProdutoTouch::cMDescricao},
                                          {0, TfrmConfigProdutoTouch::cPDescricao},
                                          {1, TfrmConfigProdutoTouch::cMDescricao}};
    for (const auto &[linha, coluna] : esperado) {
        tecla(g, Qt::Key_Return);
        EXPECT_EQ(g->currentIndex().row(), linha);
        EXPECT_EQ(g->currentIndex().column(), coluna);
    }
}

TEST_F(GrupoTouch, TheGuidedSaleMenuOffersItsFourScreens)
{
    TfrmMenuTouchPDA menu;
    QStringList botoes;
    for (const MendroBtnMenu *b : menu.botoes())
        botoes << b->objectName();
    EXPECT_EQ(botoes, (QStringList{"btnCadGrupoProdutoTouch", "btnConfigProdutoGrupoTouch", "btnConfigProdutoTouch",
                                   "btnConfigVendaOrientada"}));
}

} // namespace

namespace {

TEST_F(GrupoTouch, TheGroupsMonitorDescriptionIsTranslatedOnlyWithFullAccess)
{
    executar("UPDATE OR INSERT INTO CADIDIOMA (LOJ_CODIGO, IDI_CODIGO, IDI_NOME, IDI_ATIVO) VALUES (1, 1, 'INGLÊS', 'S') "
             "MATCHING (LOJ_CODIGO, IDI_CODIGO)");
    auto f = abrirGrupos();
    f->edtCodigo()->setText(QStringLiteral("2"));
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    const QString descricao = f->edtDescricaoMonitor->text();
    aoAbrirModal(QStringLiteral("frmCadTraducao"), [descricao](QWidget *w) {
        auto *d = static_cast<TfrmCadTraducao *>(w);
        EXPECT_EQ(d->edtItem->text(), descricao.toUpper());
        tecla(d, Qt::Key_F3);
        d->cbxIdioma->setCurrentIndex(d->cbxIdioma->findText(QStringLiteral("INGLÊS")));
        d->edtTraducao->setText(QStringLiteral("DESSERTS"));
        tecla(d, Qt::Key_F5);
        tecla(d, Qt::Key_Escape);
    });
    prompter->responder(true, QStringLiteral("Confirma Tradução?"));
    f->btnTraduzirClick();
    EXPECT_EQ(ler("SELECT T.TTA_TRADUCAO FROM CADTRADUCAOTABELA T JOIN CADIDIOMATABELA I ON I.LOJ_CODIGO = T.LOJ_CODIGO AND "
                  "I.TAB_CODIGO = T.TAB_CODIGO WHERE I.TAB_NOME = 'CADGRUPOTOUCH' AND T.ITA_CHAVE = 2")
                  .asString(),
              "DESSERTS");

    f->iPermissao = 1; // view only: refused, back to browsing
    prompter->esperarMensagemContendo(QStringLiteral("ACESSO NÃO AUTORIZADO!"));
    f->btnTraduzirClick();
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

// Enter in a field that moves the focus itself is the field's alone: the group's Enter lands on the
// product, the product's on its priority, never one control further.
TEST_F(GrupoTouch, EnterInTheGroupAndInTheProductLandsOnTheNextFieldNotOneFurther)
{
    auto p = std::make_unique<TfrmConfigProdutoGrupoTouch>();
    ASSERT_TRUE(p->PrepararLojas());
    p->show();
    p->edtCodigo->setFocus();
    p->edtCodigo->setText(QStringLiteral("1")); // "Lanches da casa"
    tecla(p.get(), Qt::Key_Return);
    EXPECT_EQ(p->focusWidget(), p->edtProduto);
    p->edtProduto->setText(QStringLiteral("101"));
    tecla(p.get(), Qt::Key_Return);
    EXPECT_EQ(p->cEstadoTabela, 'E');
    EXPECT_EQ(p->focusWidget(), p->edtPrioridade);
}

// Enter on an empty field: the product field with its group open moves on to the next control
// without a look-up; the group field without a code stays where it is.
TEST_F(GrupoTouch, EnterOnAnEmptyProductMovesOnAndOnAnEmptyGroupStays)
{
    auto p = std::make_unique<TfrmConfigProdutoGrupoTouch>();
    ASSERT_TRUE(p->PrepararLojas());
    p->show();
    p->edtCodigo->setFocus();
    tecla(p.get(), Qt::Key_Return);
    EXPECT_EQ(p->focusWidget(), p->edtCodigo);
    EXPECT_EQ(p->cEstadoTabela, 'B');
    p->edtCodigo->setText(QStringLiteral("1"));
    tecla(p.get(), Qt::Key_Return);
    ASSERT_EQ(p->focusWidget(), p->edtProduto);
    tecla(p.get(), Qt::Key_Return); // nothing typed: no "Produto não encontrado.", the next control
    EXPECT_EQ(p->focusWidget(), p->edtPrioridade);
    EXPECT_EQ(p->cEstadoTabela, 'E');
    EXPECT_TRUE(p->edtDescricao->text().isEmpty()) << "no product was looked up";
}

} // namespace

TEST_F(GrupoTouch, EnteringAGroupSelectorClosesTheListAndKeepsTheFlagsTypedIntoIt)
{
    executar("UPDATE CADPRODUTOGRUPOTOUCH SET PGT_REPETIR = 'S' WHERE LOJ_CODIGO = 1");
    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    t.activateWindow();
    // (the focus below is given in the active window, as a person does, coming from the filter:
    // on this single-store terminal the activation gave the kind selector the first focus)
    ASSERT_TRUE(esperarAte([&t] { return t.isActiveWindow(); }));
    t.edtFiltroDescr->setFocus(Qt::TabFocusReason);
    ModeloGradeCatalogo *m = t.modelo();
    ASSERT_GT(m->rowCount(), 0);
    const int linha = m->localizar(TfrmConfigProdutoTouch::cCodigo, QStringLiteral("111"));
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(m->setData(m->index(linha, TfrmConfigProdutoTouch::cRepetir), QStringLiteral("N")));
    ASSERT_TRUE(t.btnAvancado->isEnabled());
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    t.cbxTipoGrupo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 0) << "the list is closed";
    EXPECT_FALSE(t.btnAvancado->isEnabled());
    EXPECT_FALSE(t.cbxGrupo->isEnabled());
    EXPECT_EQ(t.cbxGrupo->count(), 0);
    EXPECT_EQ(ler("SELECT PGT_REPETIR FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 111").asString(), "N")
        << "what was typed is written before the list goes";
}

TEST_F(GrupoTouch, OnASingleStoreTerminalTheStartListStaysOpenOnceTheScreenIsUp)
{
    ASSERT_FALSE(md->bMultiLoja);
    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    t.activateWindow();
    // the window's activation gives the kind selector the first focus: that is no entering it
    ASSERT_TRUE(esperarFoco(t.cbxTipoGrupo));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.modelo()->rowCount(), 6) << "every product in a touch group of the store";
    EXPECT_TRUE(t.btnAvancado->isEnabled());
}

TEST_F(GrupoTouch, EnterOnTheKindLoadsItsGroupsAndEnterOnTheGroupLoadsItsProducts)
{
    TfrmConfigProdutoTouch t;
    ASSERT_TRUE(t.PrepararLojas());
    t.show();
    t.activateWindow();
    ASSERT_TRUE(esperarAte([&t] { return t.isActiveWindow(); }));
    t.edtFiltroDescr->setFocus(Qt::TabFocusReason);
    t.cbxTipoGrupo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_FALSE(t.cbxGrupo->isEnabled());
    ASSERT_EQ(t.modelo()->rowCount(), 0);

    tecla(t.cbxTipoGrupo, Qt::Key_Return);
    EXPECT_TRUE(t.cbxGrupo->isEnabled());
    ASSERT_GT(t.cbxGrupo->count(), 1);
    EXPECT_EQ(t.cbxGrupo->itemText(0), QStringLiteral("TODOS"));
    EXPECT_EQ(t.focusWidget(), t.cbxGrupo);

    tecla(t.cbxGrupo, Qt::Key_Return); // "TODOS": every touch group
    EXPECT_EQ(t.modelo()->rowCount(), 6);
    EXPECT_EQ(t.focusWidget(), t.dbgCadProdutoTouch);
    EXPECT_TRUE(t.btnAvancado->isEnabled());

    // the product groups chosen by keyboard: the kind, Enter, the group, Enter
    t.cbxTipoGrupo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(t.modelo()->rowCount(), 0) << "entering the kind closed the list";
    t.cbxTipoGrupo->setCurrentIndex(0);
    tecla(t.cbxTipoGrupo, Qt::Key_Return);
    ASSERT_EQ(t.focusWidget(), t.cbxGrupo);
    ASSERT_GT(t.cbxGrupo->count(), 1);
    tecla(t.cbxGrupo, Qt::Key_Return);
    EXPECT_GT(t.modelo()->rowCount(), 0);
    EXPECT_EQ(t.focusWidget(), t.dbgCadProdutoTouch);
}

TEST_F(GrupoTouch, UnderSynchronisationTheSpecialFunctionOfAGroupCannotBeChanged)
{
    md->bCFG_GRUPOVOFUNCESPECIFICA = true;
    md->gb_Sincronismo = true;
    struct Repor {
        TMD &m;
        ~Repor() { m.gb_Sincronismo = false; m.bCFG_GRUPOVOFUNCESPECIFICA = false; }
    } repor{*md};
    executar("INSERT INTO CADFUNCAOESPECIFICA (LOJ_CODIGO, FES_CODIGO, FES_DESCRICAO, FES_ATIVO) VALUES (1, 3, 'RODIZIO', 'S')");
    executar("UPDATE CADGRUPOTOUCH SET GRT_FUNCAOESPECIFICA = 'S', FES_CODIGO = 3 WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 1");
    auto f = abrirGrupos();
    f->edtCodigo()->setText(QStringLiteral("1"));
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_TRUE(f->ckbFuncEspecifica->isChecked());
    EXPECT_FALSE(f->ckbFuncEspecifica->isEnabled());
    EXPECT_FALSE(f->lkbFuncEspecifica->isEnabled()) << "the loaded box does not open its lookup";
}
