// The sale settings of the product groups: a cell written at once, the F5 toggle, the bulk change
// limited to the groups shown and applied all or nothing, and what homologation mode hides.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConfigGrupoProdutoVenda.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The tests drive the grid and the panel with keys and then compare the database, not only the
// screen. The fixture's helpers split that work: abrir loads the list, celula chooses the target
// of a key, and gravados and versao read back what was written.
class ConfigGrupoProduto : public TelasCatalogoIITeste
{
protected:
    std::unique_ptr<TfrmConfigGrupoProdutoVenda> abrir()
    {
        // The list loads behind the wait window.
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando...")).permitirMensagem(QString());
        auto f = std::make_unique<TfrmConfigGrupoProdutoVenda>();
        EXPECT_TRUE(f->PrepararLojas());
        f->show();
        return f;
    }
    // "code:summary/shortcut/pda/priority" of every group.
    QStringList gravados()
    {
        // Read from the table, so a value shown in the grid but not written would be noticed. The
        // result is indexed from 0, so gravados()[1] is group 2; "2:S/-/-/2" means summary S, both
        // shortcuts null and priority 2.
        QStringList r;
        for (int g = 1; g <= 3; ++g) {
            QStringList c;
            for (const char *col : {"GRP_RESUMOMOV", "GRP_ATALHO", "GRP_ATALHOPDA", "GRP_PRIORIDADE"}) {
                const SqlValue v = ler(QStringLiteral("SELECT %1 FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = :G")
                                           .arg(QLatin1String(col)),
                                       {{"G", g}});
                // Null becomes "-", which keeps a cleared flag apart from an empty text.
                c << (v.isNull() ? QStringLiteral("-") : v.asString());
            }
            r << QStringLiteral("%1:%2").arg(g).arg(c.join(QLatin1Char('/')));
        }
        return r;
    }
    // COALESCE turns the null that MAX gives for no rows into 0, so differences can be taken from
    // the start.
    int versao() { return int(ler("SELECT COALESCE(MAX(VER_VERSAODADOS), 0) FROM CONTROLE WHERE LOJ_CODIGO = 1").asInteger()); }
    void celula(TfrmConfigGrupoProdutoVenda &f, int linha, int coluna)
    {
        // Focus goes to the grid before the cell is chosen, so that the keys sent next act on that
        // cell.
        f.dbgCadGrupoProduto->setFocus();
        f.dbgCadGrupoProduto->setCurrentIndex(f.cdsCadGrupoProduto->index(linha, coluna));
    }
};

TEST_F(ConfigGrupoProduto, ACellIsWrittenAtOnceAndF5TogglesTheSummary)
{
    auto f = abrir();
    ASSERT_EQ(f->cdsCadGrupoProduto->valor(1, TfrmConfigGrupoProdutoVenda::colDescricao), "Bebidas");
    const int antes = versao();
    celula(*f, 1, TfrmConfigGrupoProdutoVenda::colResumo);
    tecla(f->dbgCadGrupoProduto, Qt::Key_F5); // empty becomes "S"
    EXPECT_EQ(gravados()[1], "2:S/-/-/2");
    tecla(f->dbgCadGrupoProduto, Qt::Key_F5);
    EXPECT_EQ(gravados()[1], "2:N/-/-/2");

    celula(*f, 0, TfrmConfigGrupoProdutoVenda::colAtalho);
    // The flag is typed in lower case and stored as a capital S.
    digitar(f->dbgCadGrupoProduto, QStringLiteral("s"));
    EXPECT_EQ(gravados()[0], "1:-/S/-/1");
    // A priority of 10000 is refused by the model itself, so nothing reaches the table and the
    // data version does not move.
    EXPECT_FALSE(f->cdsCadGrupoProduto->setData(f->cdsCadGrupoProduto->index(0, TfrmConfigGrupoProdutoVenda::colPrioridade),
                                                QStringLiteral("10000")));
    EXPECT_TRUE(f->cdsCadGrupoProduto->setData(f->cdsCadGrupoProduto->index(0, TfrmConfigGrupoProdutoVenda::colPrioridade),
                                               QStringLiteral("9")));
    EXPECT_EQ(gravados()[0], "1:-/S/-/9");
    // Four writes, four steps of the version: F5 twice, the typed shortcut and priority 9. The
    // refused 10000 adds none.
    EXPECT_EQ(versao(), antes + 4);

    // Backspace clears a flag.
    celula(*f, 0, TfrmConfigGrupoProdutoVenda::colAtalho);
    // Clearing writes null, shown as "-", and not N.
    tecla(f->dbgCadGrupoProduto, Qt::Key_Backspace);
    EXPECT_EQ(gravados()[0], "1:-/-/-/9");
}

TEST_F(ConfigGrupoProduto, ACellWritesOnlyItsOwnColumn)
{
    auto f = abrir();
    // Another terminal sets the PDA shortcut of group 2 after this list was read.
    executar("UPDATE CADGRUPOPRODUTO SET GRP_ATALHOPDA = 'S' WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = 2");
    celula(*f, 1, TfrmConfigGrupoProdutoVenda::colResumo);
    // The list still holds the old, empty PDA shortcut of group 2. Writing the whole row from it
    // would erase the S set meanwhile, so the update must name the edited column alone.
    digitar(f->dbgCadGrupoProduto, QStringLiteral("n"));
    EXPECT_EQ(gravados()[1], "2:N/-/S/2") << "the other terminal's shortcut stays";
}

TEST_F(ConfigGrupoProduto, TheBulkChangeTouchesOnlyTheGroupsShown)
{
    auto f = abrir();
    // Leaves Bebidas, group 2, as the one visible row, though a lower-case letter was typed.
    f->edtDescGrup->setText(QStringLiteral("b"));
    ASSERT_EQ(f->cdsCadGrupoProduto->rowCount(), 1);
    tecla(f->dbgCadGrupoProduto, Qt::Key_F6);
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    prompter->esperarMensagem(QStringLiteral("Nenhuma opção marcada para configuração."));
    // F5 goes to the form here and runs the open panel, whereas F5 on a grid cell toggles its
    // flag.
    tecla(f.get(), Qt::Key_F5);
    f->ckbPrioridade->setChecked(true);
    // A ticked option without a value stops the change, and the panel stays open for the user to
    // complete it.
    prompter->esperarMensagem(QStringLiteral("Digite um valor para prioridade."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(f->pnlAvancado->isVisible());

    f->edtPrioridade->setText(QStringLiteral("7"));
    f->ckbResumoMovimento->setChecked(true);
    f->cbxResumoMovimento->setCurrentIndex(1); // NÃO
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    // Group 2 gets N and 7; groups 1 and 3, hidden by the filter, keep their values.
    EXPECT_EQ(gravados(), (QStringList{"1:-/-/-/1", "2:N/-/-/7", "3:-/-/-/3"}));
}

TEST_F(ConfigGrupoProduto, ABulkChangeThatFailsOnOneGroupChangesNone)
{
    executar(QStringLiteral("CREATE EXCEPTION E_TESTE_GRUPO 'recusado'"));
    // The trigger refuses group 3 alone. Groups 1 and 2 could be updated by themselves, so their
    // unchanged values below show that the three updates succeed or fail together.
    executar(QStringLiteral("CREATE TRIGGER CADGRUPOPRODUTO_TESTE FOR CADGRUPOPRODUTO BEFORE UPDATE AS BEGIN IF (NEW.GRP_CODIGO = 3) "
                            "THEN EXCEPTION E_TESTE_GRUPO; END"));
    auto f = abrir();
    tecla(f->dbgCadGrupoProduto, Qt::Key_F6);
    f->ckbAtalho->setChecked(true);
    // The answers are queued in the order they appear: the wait text first, then the error
    // carrying the trigger's text.
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando...")).esperarMensagemContendo(QStringLiteral("recusado"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravados(), (QStringList{"1:-/-/-/1", "2:-/-/-/2", "3:-/-/-/3"}));
    // The grid must not keep the refused value either, or it would disagree with the table.
    EXPECT_EQ(f->cdsCadGrupoProduto->valor(0, TfrmConfigGrupoProdutoVenda::colAtalho), "");
}

TEST_F(ConfigGrupoProduto, ViewAccessChangesNothingAndHomologationHidesTheShortcuts)
{
    // The user is set before the screen opens, and the inner block destroys that form before the
    // next user is put in place.
    md->sUSU_NOME = QStringLiteral("BETO");
    {
        auto f = abrir();
        celula(*f, 0, TfrmConfigGrupoProdutoVenda::colResumo);
        prompter->esperarMensagem(semAcesso());
        tecla(f->dbgCadGrupoProduto, Qt::Key_F5);
        EXPECT_EQ(gravados()[0], "1:-/-/-/1");
    }
    md->sUSU_NOME = QStringLiteral("ANA");
    // Set before opening, since the columns are already expected to be hidden right after abrir.
    md->gb_SISTHMLG = true;
    auto f = abrir();
    EXPECT_TRUE(f->dbgCadGrupoProduto->isColumnHidden(TfrmConfigGrupoProdutoVenda::colAtalho));
    EXPECT_TRUE(f->dbgCadGrupoProduto->isColumnHidden(TfrmConfigGrupoProdutoVenda::colAtalhoPDA));
    EXPECT_FALSE(f->btnAvancado->isVisible());
    // The key has to be shut off together with the button, otherwise F6 would still open the
    // panel.
    tecla(f->dbgCadGrupoProduto, Qt::Key_F6);
    EXPECT_FALSE(f->pnlAvancado->isVisible());
}

TEST_F(ConfigGrupoProduto, EnteringTheStoreSelectorClosesTheListAndChoosingTheStoreLoadsItAgain)
{
    // a second store the user may open the screen on: the store can be chosen
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'Loja Praia')");
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (2, 'ANA', 'frmConfigGrupoProdutoVenda', '2')");
    auto f = abrir();
    ASSERT_TRUE(f->cbxLoja->isEnabled());
    f->activateWindow();
    // The row count is taken after the focus has settled on the grid, so that a list closed by the
    // activation itself would be noticed.
    ASSERT_TRUE(esperarFoco(f->dbgCadGrupoProduto));
    const int grupos = f->cdsCadGrupoProduto->rowCount();
    ASSERT_GT(grupos, 0) << "the window's activation does not close the list";
    ASSERT_TRUE(f->btnAvancado->isEnabled());
    // Focus alone closes the list: rows left from one store must not stay editable while another
    // is being chosen.
    f->cbxLoja->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(f->cdsCadGrupoProduto->rowCount(), 0);
    EXPECT_TRUE(f->visiveis().isEmpty());
    EXPECT_FALSE(f->btnAvancado->isEnabled());
    // Return confirms the store, which was not changed here, so the same number of groups comes
    // back and the focus returns to the grid.
    tecla(f->cbxLoja, Qt::Key_Return);
    EXPECT_EQ(f->cdsCadGrupoProduto->rowCount(), grupos);
    EXPECT_TRUE(f->btnAvancado->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->dbgCadGrupoProduto);
}

TEST_F(ConfigGrupoProduto, ClosingMarksTheCashServerCatalogueOutOfDate)
{
    definirConfig(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO"), QStringLiteral("S"));
    auto f = abrir();
    // No cell was edited, yet the setting goes from S to N.
    tecla(f->dbgCadGrupoProduto, Qt::Key_F7);
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_SCXPRODUTOSINCRONIZADO'").asString(), "N");
}

} // namespace
