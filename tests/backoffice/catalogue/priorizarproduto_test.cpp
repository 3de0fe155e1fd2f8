// The product prioritisation screen and its button on the product configuration menu: ticking
// rows and the whole list, one transaction per save, the homologation price check, and the
// filters' checks.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/PriorizarProduto.h"
#include "backoffice/catalogue/ui/TfrmMenuConfigProduto.h"
#include "backoffice/catalogue/ui/TfrmPriorizarProduto.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace PriorizarProduto;

namespace {

// Seeds an active group with four products and an inactive group, then works through the form:
// Preparar, the Cancelar button to reach the filters, Consultar to load the rows, ticks in the
// grid's model and Salvar to write them. The form holds one Linha per level, while the flag is
// stored once per product in CADPRODUTO, so a tick has to reach every level of its product.
// Results are read from the table with flag() and from the audit entries, not only from the form.
// One test calls the PriorizarProduto functions without a form, because it needs its own progress
// callback to stop a save.
class PriorizarProdutoTeste : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO, GRP_PRIORIDADE) "
                                "VALUES (1, 7, 'Vitrine', 'S', 7)"));
        executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO, GRP_PRIORIDADE) "
                                "VALUES (1, 8, 'Inativo', 'N', 8)"));
        // 701 has two levels; 702's flag is null; 703 is prioritised; 704 is inactive.
        const struct { int codigo; const char *descricao; const char *flag; const char *ativo; } produtos[] = {
            {701, "BOLO", "N", "S"}, {702, "AGUA COM GÁS", nullptr, "S"}, {703, "CHÁ", "S", "S"}, {704, "VELHO", "N", "N"}};
        for (const auto &p : produtos) {
            // :D fills both the full and the short description. A missing flag is bound as an
            // empty SqlValue, so 702 really holds null and not a blank text.
            executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, "
                                    "GRP_CODIGO, PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO, "
                                    "PRO_PRIORIZAR) VALUES (1, :P, :D, :D, 'UN', 7, :A, 'N', 'N', 'N', :F)"),
                     {{"P", p.codigo}, {"D", QString::fromUtf8(p.descricao)}, {"A", QString::fromLatin1(p.ativo)},
                      {"F", p.flag ? SqlValue(QString::fromLatin1(p.flag)) : SqlValue()}});
            // The inactive 704 gets an active level too, so only PRO_ATIVO can be the reason for
            // its absence from the list.
            executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                                    "VALUES (1, :P, 1, 'UN', 5, 'S')"),
                     {{"P", p.codigo}});
        }
        // This second level gives 701 two rows in the list, and its price of 0 is what the
        // homologation check stumbles on.
        executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                                "VALUES (1, 701, 2, 'FATIA', 0, 'S')"));
    }
    // Returns the form with group 7 loaded. The Cancelar click puts it in the state where the
    // filters can be typed in; Consultar then closes them and opens the list for editing.
    std::unique_ptr<TfrmPriorizarProduto> abrirGrupo7()
    {
        auto f = std::make_unique<TfrmPriorizarProduto>();
        EXPECT_TRUE(f->Preparar());
        f->show();
        f->btnCancelarClick();
        f->edtGrupo->setText(QStringLiteral("7"));
        EXPECT_TRUE(f->Consultar());
        return f;
    }
    // Reads the stored flag and gives the word null for a null one, so a test can tell a product
    // that was never written from one written as N.
    QString flag(int produto)
    {
        const SqlValue v = ler(QStringLiteral("SELECT PRO_PRIORIZAR FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                               {{"P", produto}});
        return v.isNull() ? QStringLiteral("null") : v.asString();
    }
    // Gives the first row of the product in the order shown at the moment, or -1 when it is not
    // listed. A row number found before a change of order must not be used after it.
    int linhaDe(const TfrmPriorizarProduto &f, int produto)
    {
        for (size_t i = 0; i < f.linhas().size(); ++i)
            if (f.linhas()[i].PRO_CODIGO == produto)
                return int(i);
        return -1;
    }
    // The cell that carries the tick; linha is a position in the list, not a product code.
    QModelIndex check(TfrmPriorizarProduto &f, int linha)
    {
        return f.dbcgProdutoVendaFixa->model()->index(linha, TfrmPriorizarProduto::cPriorizar);
    }
};

TEST_F(PriorizarProdutoTeste, ListaUmaLinhaPorNivelAtivoOrdenadaPorCodigo)
{
    auto f = abrirGrupo7();
    std::vector<int> codigos;
    for (const Linha &l : f->linhas())
        codigos.push_back(l.PRO_CODIGO);
    // 701 appears twice, once for each level.
    EXPECT_EQ(codigos, (std::vector<int>{701, 701, 702, 703})) << "inactive products are left out";
    EXPECT_FALSE(f->btnConsultar->isEnabled());
    EXPECT_FALSE(f->edtGrupo->isEnabled());
    EXPECT_TRUE(f->btnSalvar->isEnabled());
    auto *m = f->dbcgProdutoVendaFixa->model();
    // The code is shown with six digits and the price with two decimals and a comma: 701 becomes
    // 000701 and 5 becomes 5,00.
    EXPECT_EQ(m->data(m->index(0, TfrmPriorizarProduto::cCodigo)).toString(), QStringLiteral("000701"));
    EXPECT_EQ(m->data(m->index(0, TfrmPriorizarProduto::cValor)).toString(), QStringLiteral("5,00"));
    EXPECT_EQ(m->data(check(*f, linhaDe(*f, 702)), Qt::CheckStateRole).toInt(), int(Qt::Unchecked)) << "a null flag is unticked";
    EXPECT_EQ(m->data(check(*f, linhaDe(*f, 703)), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Choosing the other order rearranges the rows already loaded, without another Consultar.
    f->rbDescricao->setChecked(true);
    EXPECT_EQ(f->linhas().front().PRO_CODIGO, 702) << "AGUA COM GÁS comes first by description";
}

TEST_F(PriorizarProdutoTeste, MarcarUmNivelMarcaOProdutoEGravaSoOQueMudou)
{
    auto f = abrirGrupo7();
    auto *m = f->dbcgProdutoVendaFixa->model();
    // Row 0 is the first level of 701. The tick is set on it alone, and row 1, the second level,
    // must follow.
    ASSERT_TRUE(m->setData(check(*f, 0), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(m->data(check(*f, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked))
        << "both levels of the product show the same flag";
    ASSERT_TRUE(m->setData(check(*f, linhaDe(*f, 703)), int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    EXPECT_EQ(flag(701), QStringLiteral("S")) << "a ticked level is not undone by the product's later level";
    EXPECT_EQ(flag(702), QStringLiteral("N")) << "a null flag is written as N";
    EXPECT_EQ(flag(703), QStringLiteral("N"));
    EXPECT_EQ(flag(704), QStringLiteral("N"));
    const QStringList a = auditoria();
    EXPECT_TRUE(a.contains(QStringLiteral("1/41/2/PROD: 701 - PRIORIZAR: S")));
    // Three products changed: 701 from N to S, 702 from null to N and 703 from S to N. The entries
    // count products and not rows, as 701 has two levels and one entry.
    EXPECT_EQ(a.filter(QStringLiteral("PRIORIZAR")).size(), 3);
    EXPECT_TRUE(f->btnConsultar->isEnabled()) << "after a save the filters are open again";
    EXPECT_TRUE(f->listaAberta()) << "the list stays shown";
    // A second save with nothing changed writes nothing more.
    f->edtGrupo->setText(QStringLiteral("7"));
    // Loading again makes the saved flags the starting point, so the next Salvar finds no
    // difference and the audit stays at 3 entries.
    ASSERT_TRUE(f->Consultar());
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    EXPECT_EQ(auditoria().filter(QStringLiteral("PRIORIZAR")).size(), 3);
}

TEST_F(PriorizarProdutoTeste, AvancadoNaoSoGravaComSalvar)
{
    auto f = abrirGrupo7();
    f->btnAvancadoClick();
    // While the advanced panel is open the form can be neither saved nor closed with its buttons.
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    EXPECT_FALSE(f->btnFechar->isEnabled());
    f->rbNao->setChecked(true);
    // Executar sets the flag on every loaded row in memory and closes the panel; the table changes
    // only with Salvar.
    f->btnExecutarClick();
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    // 703 is the product to look at, being the only one of the group stored as S.
    EXPECT_EQ(flag(703), QStringLiteral("S")) << "nothing is written before Salvar";
    for (const Linha &l : f->linhas())
        EXPECT_FALSE(l.priorizado());
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    for (int p : {701, 702, 703})
        EXPECT_EQ(flag(p), QStringLiteral("N")) << p;

    f->edtGrupo->setText(QStringLiteral("7"));
    ASSERT_TRUE(f->Consultar());
    // The first round left rbNao checked, so opening the panel again has to go back to the other
    // option for the products to end as S.
    f->btnAvancadoClick();
    f->btnExecutarClick();  // "SIM" is chosen at start
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    for (int p : {701, 702, 703})
        EXPECT_EQ(flag(p), QStringLiteral("S")) << p;
}

TEST_F(PriorizarProdutoTeste, HomologacaoRecusaPrecoZeradoAteOFiltroDeixarDeFora)
{
    // In this mode Salvar refuses a list in which a ticked product has a level priced at zero.
    md->gb_SISTHMLG = true;
    auto f = abrirGrupo7();
    f->btnAvancadoClick();
    f->btnExecutarClick();
    prompter->esperarMensagem(QStringLiteral("Valor de produto inválido. Ele deve ser maior que zero."));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Recusado);
    // 702 costs 5 and would pass by itself, but the prices are checked before anything is written,
    // so one bad row stops the whole list.
    EXPECT_EQ(flag(702), QStringLiteral("null")) << "a refused save writes nothing";
    // Row 0 is the level of 701 that costs 5; row 1 is FATIA, at 0.
    EXPECT_EQ(f->dbcgProdutoVendaFixa->currentIndex().row(), 1) << "the focus goes to the level without price";
    // After a refusal the list stays open for correction and the filters stay closed, which is why
    // Cancelar comes before the next filter.
    EXPECT_FALSE(f->btnConsultar->isEnabled());

    f->btnCancelarClick();
    f->edtProduto->setText(QStringLiteral("702"));
    // Only the loaded rows are checked: with 702 alone in the list, the zero price of 701 no
    // longer matters.
    ASSERT_TRUE(f->Consultar());
    f->btnAvancadoClick();
    f->btnExecutarClick();
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    EXPECT_EQ(flag(702), QStringLiteral("S"));
    md->gb_SISTHMLG = false;
}

TEST_F(PriorizarProdutoTeste, GravacaoInterrompidaNaoDeixaNada)
{
    auto linhas = Carregar(1, 7);
    MarcarTodos(linhas, true);
    // The callback gets the work done and the total, and returning false stops the save. This one
    // says no only when feito reaches total, so the stop comes at the latest report, when there is
    // the most to undo.
    EXPECT_EQ(Salvar(1, linhas, [](int feito, int total) { return feito < total; }), ResultadoGravacao::Interrompido);
    EXPECT_EQ(flag(701), QStringLiteral("N"));
    EXPECT_EQ(flag(702), QStringLiteral("null"));
    // The audit entries belong to the same transaction as the flags and disappear with them.
    EXPECT_TRUE(auditoria().filter(QStringLiteral("PRIORIZAR")).isEmpty());
}

TEST_F(PriorizarProdutoTeste, FiltrosRecusamGrupoEProdutoInexistentesOuInativos)
{
    auto f = std::make_unique<TfrmPriorizarProduto>();
    ASSERT_TRUE(f->Preparar());
    f->show();
    f->btnCancelarClick();
    // An inactive group gets the same answer as one that does not exist, and so does an inactive
    // product. In the last case both codes are valid but their combination gives no row, which has
    // a message of its own.
    const struct { const char *grupo, *produto, *mensagem; } casos[] = {
        {"8", "", "Grupo de produto não encontrado."},
        {"99", "", "Grupo de produto não encontrado."},
        {"", "704", "Produto não encontrado."},
        {"", "999999", "Produto não encontrado."},
        {"1", "703", "Produtos não encontrado."},  // the product is not in that group
    };
    for (const auto &c : casos) {
        // Both filters are set in every round, so nothing typed for one case is carried into the
        // next.
        f->edtGrupo->setText(QString::fromLatin1(c.grupo));
        f->edtProduto->setText(QString::fromLatin1(c.produto));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(f->Consultar()) << c.mensagem;
        EXPECT_FALSE(f->listaAberta());
        // A refusal leaves the filters open, which lets the loop go on with the same form.
        EXPECT_TRUE(f->btnConsultar->isEnabled());
    }
    EXPECT_TRUE(f->edtGrupo->text().isEmpty()) << "an empty list clears the group";
    // Each case queued one message; none may be left over.
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(PriorizarProdutoTeste, SearchesOfferOnlyActiveGroupsAndTheTypedGroupsActiveProducts)
{
    auto f = std::make_unique<TfrmPriorizarProduto>();
    ASSERT_TRUE(f->Preparar());
    f->show();
    f->btnCancelarClick();
    // The codes the search offers (second column), the search then left without a choice.
    const auto oferecidos = [&](QPushButton *botao) {
        QStringList codigos;
        // The handler is registered before the click, as the search opens during it. Escape then
        // closes the search without choosing, so the filters keep their text.
        aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
            auto *grade = w->findChild<QTableView *>();
            // Without a grid the loop does not run and the list comes back empty, which fails the
            // comparisons instead of crashing.
            for (int i = 0; grade && i < grade->model()->rowCount(); ++i)
                codigos << grade->model()->index(i, 1).data().toString();
            tecla(w, Qt::Key_Escape);
        });
        botao->click();
        verificarModaisPendentes();
        // Sorted as text, so the comparisons do not depend on the order in which the search shows
        // its rows.
        codigos.sort();
        return codigos;
    };
    const QStringList grupos = oferecidos(f->btnGrupo);
    EXPECT_TRUE(grupos.contains(QStringLiteral("7")));
    EXPECT_FALSE(grupos.contains(QStringLiteral("8"))) << "the inactive group is not offered";
    // Compared with a count from the table, because the store has other groups besides those added
    // here.
    EXPECT_EQ(grupos.size(), contar(QStringLiteral("SELECT COUNT(*) FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = 1 AND GRP_ATIVO = 'S'")));

    f->edtGrupo->setText(QStringLiteral("7"));
    EXPECT_EQ(oferecidos(f->btnProduto), (QStringList{"701", "702", "703"}));
    f->edtGrupo->clear();
    // With the group field empty the search covers the active products of the whole store.
    const QStringList todos = oferecidos(f->btnProduto);
    EXPECT_FALSE(todos.contains(QStringLiteral("704")));
    EXPECT_EQ(todos.size(), contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S'")));
}

TEST_F(PriorizarProdutoTeste, SoConsultaNaoSalva)
{
    // BETO may only view this screen. The user is set before the form is created, since the
    // permission is settled while it opens.
    md->sUSU_NOME = QStringLiteral("BETO");
    auto f = abrirGrupo7();
    EXPECT_EQ(f->iPermissao, 1);
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    EXPECT_FALSE(f->btnAvancado->isEnabled());
    EXPECT_TRUE(f->btnCancelar->isEnabled());
    // Salvar is called directly, past the disabled button: it has to refuse by itself as well.
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Recusado);
}

TEST_F(PriorizarProdutoTeste, MenuDeConfiguracaoDeProdutosTemOBotao)
{
    TfrmMenuConfigProduto menu;
    // Buttons of this menu are found by object name; the caption check then ties the name to the
    // right screen.
    auto *b = menu.findChild<QPushButton *>(QStringLiteral("MendroBtnMenu1"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->text().contains(QStringLiteral("Priorização de Produto")));
    EXPECT_TRUE(b->isEnabled());
}

} // namespace
