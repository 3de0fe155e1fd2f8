// Bulk sale settings of products: which rows the group, description and latest-import filters
// list, the cell edits and their post rules, "Avançado" over the listed rows (reference products
// skipped), the save in one transaction (all of it or nothing), the view-only level, and the
// screen reached from the product configuration menu and from the assistant's production step.
#include "ConfigAliquotaValorTeste.h"

#include "backoffice/catalogue/ConfigProdutoGeral.h"
#include "backoffice/catalogue/ConfigProdutoVenda.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGeral.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoVenda.h"
#include "backoffice/catalogue/ui/TfrmMenuConfigProduto.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <map>

using namespace ConfigProdutoVenda;
using C = TfrmConfigProdutoVenda::Coluna;

namespace {

// The prompter matches messages by their full text, so these three must equal the screen's own
// wording to the letter, quotation marks included.
const QString AvisoReferencia =
    QStringLiteral("As configurações deste produto não podem ser alteradas pois utilizam como base seu \"Produto de Referência\".");
// The question asked on closing. Tests script an answer to it only when the list holds an unsaved
// change.
const QString SalvarAoFechar = QStringLiteral("Deseja salvar alterações?");
// Shown during long work. SetUp permits it once for all tests, so none of them has to expect it.
const QString Aguarde = QStringLiteral("Aguarde, processando...");

// The generated group 9 (codes 10001 to 13000, "LOTE n") sent to department 1 and display 1;
// the first thirty are the latest import, the next seventy an older one; 10002 and 10003 take
// their settings from 10001; 13000 is inactive.
class ConfigProdutoVendaTeste : public ConfigAliquotaValorTeste
{
protected:
    // Closes the screen answering "Não" to the save it offers while the list holds a change.
    void fecharSemSalvar(TfrmConfigProdutoVenda &f)
    {
        // The answer is scripted only if the question will come, that is, if the list is open and
        // some row's values differ from those last saved. An answer nobody asks for would stay
        // pending and fail the check after close, and a question without an answer would fail as
        // well.
        const auto &l = f.linhas();
        if (f.listaAberta() && std::any_of(l.begin(), l.end(), [](const Linha &x) { return x.valores() != x.gravado; }))
            prompter->responder(false, SalvarAoFechar);
        f.close();
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    void SetUp() override
    {
        ConfigAliquotaValorTeste::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // looked at here before more data is written on a base that is not ready.
        if (HasFatalFailure())
            return;
        // The lists are emptied first, so the two departments and two displays below are the only
        // choices and tests may rely on their number and codes.
        executar(QStringLiteral("DELETE FROM CADDEPTOIMPRESSAO"));
        executar(QStringLiteral("DELETE FROM CADTRP"));
        executar(QStringLiteral("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 1, 'COZINHA')"));
        executar(QStringLiteral("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 2, 'BAR')"));
        executar(QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, 1, 'CHAPA')"));
        executar(QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, 2, 'FORNO')"));
        executar(QStringLiteral("UPDATE RCADPRODUTO SET DPI_CODIGO = 1, TRP_CODIGO = 1 WHERE LOJ_CODIGO = 1"));
        // Each product starts with the row of sequence 1 alone; loading the screen is what adds
        // the others up to three.
        executar(QStringLiteral("INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                                "SELECT LOJ_CODIGO, PRO_CODIGO, 1, 1 FROM RCADPRODUTO WHERE LOJ_CODIGO = 1"));
        // Codes 10001 to 10030 get the later date and 10031 to 10100 the earlier one. The filter
        // for the latest import must therefore list exactly 30 rows; the rest of the group has no
        // date set here.
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_DATAIMPORTACAO = IIF(PRO_CODIGO <= 10030, DATE '2026-11-30', "
                                "DATE '2026-10-01') WHERE LOJ_CODIGO = 1 AND PRO_CODIGO BETWEEN 10001 AND 10100"));
        // These two are skipped by edits and by "Avançado", and take their settings from 10001
        // when that row is saved.
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 10001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (10002, 10003)"));
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 13000"));
        // The level of the screen is the one of the group sale settings.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConfigGrupoProdutoVenda', "
                                "'Configuração de grupos de produtos') MATCHING (PRG_FORM)"));
        // Level 2 may change the settings and level 1 may only look. The view-only test signs in
        // as BETO for that reason.
        for (const auto &[usuario, nivel] : {std::pair{"ANA", "2"}, std::pair{"BETO", "1"}})
            executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, :U, "
                                    "'frmConfigGrupoProdutoVenda', :N) MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"),
                     {{"U", QString::fromLatin1(usuario)}, {"N", QString::fromLatin1(nivel)}});
        prompter->permitirMensagem(Aguarde);
        // Starts as 'S' so that a save that went through shows by turning it to 'N', and a failed
        // one by leaving it alone.
        definirConfig(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO"), QStringLiteral("S"));
    }
    // Opens the screen and loads one group, 9 unless told otherwise. Whoever changes a row
    // afterwards should leave through fecharSemSalvar, which knows whether the closing question
    // will come.
    std::unique_ptr<TfrmConfigProdutoVenda> abrir(const QString &grupo = QStringLiteral("9"))
    {
        auto f = std::make_unique<TfrmConfigProdutoVenda>();
        EXPECT_TRUE(f->Preparar(false));
        f->show();
        f->edtCodigo->setText(grupo);
        EXPECT_TRUE(f->Consultar());
        return f;
    }
    int visivel(const TfrmConfigProdutoVenda &f, int produto)
    {
        // Gives the row in the grid as filtered at the moment, so the number must be looked up
        // again after a filter changes.
        return f.modelo()->localizar(C::cCodigo, QString::number(produto));
    }
    int contarR(const QString &condicao)
    {
        // The condition is appended to the WHERE clause as it stands and names its columns through
        // the alias R.
        return contar(QStringLiteral("SELECT COUNT(*) FROM RCADPRODUTO R WHERE R.LOJ_CODIGO = 1 AND ") + condicao);
    }
    qint64 versao()
    {
        // MAX over no rows is null, which COALESCE turns into 0, so the difference between two
        // readings is always a number.
        return ler(QStringLiteral("SELECT COALESCE(MAX(VER_VERSAODADOS), 0) FROM CONTROLE WHERE LOJ_CODIGO = 1")).asInteger();
    }
    QString sincronizado()
    {
        return ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_SCXPRODUTOSINCRONIZADO'"))
            .asString();
    }
    // What the save writes, for every product of the store, as one comparable text per table.
    QStringList estadoGravado()
    {
        // Every column that may be null goes through COALESCE, because in SQL joining text with
        // null gives null and LIST leaves nulls out. Without it a product with one empty column
        // would drop out of the text, and a change to it would go unseen.
        const QString sql[] = {
            QStringLiteral("SELECT R.PRO_CODIGO || '/' || COALESCE(R.DPI_CODIGO, '-') || '/' || COALESCE(R.TRP_CODIGO, '-') || '/' "
                           "|| COALESCE(R.PRO_OBSOBRIGATORIA, '-') AS X FROM RCADPRODUTO R WHERE R.LOJ_CODIGO = 1 ORDER BY R.PRO_CODIGO"),
            QStringLiteral("SELECT P.PRO_CODIGO || '/' || COALESCE(P.PRO_CONSIDVLRPRODPRINCIPAL, '-') || '/' "
                           "|| COALESCE(P.PRO_IMPRDEPTODESMEMBRARVO, '-') AS X FROM CADPRODUTO P WHERE P.LOJ_CODIGO = 1 ORDER BY P.PRO_CODIGO"),
            QStringLiteral("SELECT D.PRO_CODIGO || '/' || D.TPP_SEQUENCIA || '/' || COALESCE(D.TRP_CODIGO, '-') AS X FROM RELTRPPRODUTO D "
                           "WHERE D.LOJ_CODIGO = 1 ORDER BY D.PRO_CODIGO, D.TPP_SEQUENCIA"),
        };
        QStringList r;
        // Each query is folded into a single text, so two states are compared with one equality
        // instead of row by row.
        for (const QString &s : sql)
            r << ler(QStringLiteral("SELECT LIST(X, ',') FROM (") + s + QLatin1Char(')')).asString();
        return r;
    }
    int trpSequencia1(int produto)
    {
        // Sequence 1 is the main display, the one that a save keeps in step with TRP_CODIGO of the
        // store row.
        return int(ler(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPRODUTO WHERE LOJ_CODIGO = 1 AND TPP_SEQUENCIA = 1 AND PRO_CODIGO = :P"),
                       {{"P", produto}})
                       .asInteger());
    }
};

TEST_F(ConfigProdutoVendaTeste, LoadListsExactlyTheActiveProductsOfTheFilters)
{
    const Listas listas = CarregarListas(1);
    ASSERT_EQ(listas.departamentos.size(), 2u);
    // BAR has code 2 and COZINHA code 1, so finding BAR first shows that the order is by
    // description and not by code.
    EXPECT_EQ(listas.departamentos[0].descricao, QStringLiteral("BAR")) << "by description";
    struct Caso
    {
        int grupo;
        QString descricao;
        QString condicao; // the same rows, counted on the database
    };
    // Each filter is paired with a plain SQL condition that must select as many rows. Group 0 with
    // a text searches all groups, and group 0 without one lists every active product. The last
    // case holds an apostrophe, which has to be searched for as ordinary text and simply find
    // nothing.
    const Caso casos[] = {
        {9, {}, QStringLiteral("P.GRP_CODIGO = 9 AND P.PRO_ATIVO = 'S'")},
        {9, QStringLiteral("LOTE 12"), QStringLiteral("P.GRP_CODIGO = 9 AND P.PRO_ATIVO = 'S' AND P.PRO_DESCRICAO LIKE '%LOTE 12%'")},
        {0, QStringLiteral("LOTE 299"), QStringLiteral("P.PRO_ATIVO = 'S' AND P.PRO_DESCRICAO LIKE '%LOTE 299%'")},
        {0, {}, QStringLiteral("P.PRO_ATIVO = 'S'")},
        {1, {}, QStringLiteral("P.GRP_CODIGO = 1 AND P.PRO_ATIVO = 'S'")},
        {9, QStringLiteral("it's"), QStringLiteral("1 = 0")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.grupo).arg(c.descricao).toStdString());
        const auto linhas = Carregar(1, {c.grupo, c.descricao, false}, listas);
        const int esperado = contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                                                   "AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = 1 AND ")
                                    + c.condicao);
        EXPECT_EQ(int(linhas.size()), esperado);
        // The order by code matters to other tests, which take the first row of the list to be
        // 10001.
        EXPECT_TRUE(std::is_sorted(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.PRO_CODIGO < b.PRO_CODIGO; }));
        for (const Linha &l : linhas)
            ASSERT_NE(l.PRO_CODIGO, 13000) << "inactive product listed";
    }
    // Shows that the group is large, so the counts above did not agree merely because there was
    // nothing to list.
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S' AND GRP_CODIGO = 9")), 2000);
}

TEST_F(ConfigProdutoVendaTeste, LoadCompletesTheRowsAndGivesEveryProductThreeDisplays)
{
    // Product 10005's main display row names another display than its store row.
    executar(QStringLiteral("UPDATE RELTRPPRODUTO SET TRP_CODIGO = 2 WHERE PRO_CODIGO = 10005 AND TPP_SEQUENCIA = 1"));
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'F', PRO_CST = '60' WHERE PRO_CODIGO = 10006"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CEST = 1234567 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10007"));
    auto f = abrir();
    // Opening the screen has filled in the missing sequences, so there are now three display rows
    // for each product.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO")), 3 * contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO")));
    // Product 10005 was moved to display 2 above and is the one row missing from this count. If
    // loading had rewritten the existing rows, the counts would be equal.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE TPP_SEQUENCIA = 1 AND TRP_CODIGO = 1")),
              contar(QStringLiteral("SELECT COUNT(*) FROM RCADPRODUTO WHERE LOJ_CODIGO = 1")) - 1)
        << "existing rows are kept";
    const auto *m = f->modelo();
    const int r5 = visivel(*f, 10005), r6 = visivel(*f, 10006), r7 = visivel(*f, 10007), r2 = visivel(*f, 10002);
    // The store row says 1 and the main display row says 2. As they disagree, the cell is shown
    // empty instead of picking one of them.
    EXPECT_EQ(m->valor(r5, C::cTrp), QString());
    EXPECT_EQ(m->valor(r6, C::cTrp), QStringLiteral("1"));
    EXPECT_EQ(m->valor(r6, C::cTrpDescricao), QStringLiteral("CHAPA"));
    EXPECT_EQ(m->valor(r6, C::cDpiDescricao), QStringLiteral("COZINHA"));
    // With PRO_ST 'F' the rate column shows "FF" and not a percentage.
    EXPECT_EQ(m->valor(r6, C::cAliquota), QStringLiteral("FF"));
    EXPECT_EQ(m->valor(r7, C::cCEST), QStringLiteral("1234567"));
    EXPECT_EQ(m->valor(r2, C::cReferenciaDescricao), QStringLiteral("LOTE 1"));
    EXPECT_FALSE(f->dbgCadProdutoVenda->isColumnHidden(C::cReferencia));
    EXPECT_TRUE(f->lblAvisoReferencia->isVisible());
    EXPECT_FALSE(f->edtCodigo->isEnabled()) << "the selection is locked while a list is loaded";
    // Every fifth generated product carries a CST that does not fit its rate.
    f->ckbErroCST->setChecked(true);
    // The count on the database leaves out inactive products, as the list does; 13000 would
    // otherwise be one row too many.
    EXPECT_EQ(int(f->visiveis().size()), contarLote(QStringLiteral("R.PRO_CST = '20' AND R.PRO_ST = 'T' AND P.PRO_ATIVO = 'S'")));
    f->ckbErroCST->setChecked(false);

    // The latest import, on and off.
    f->btnFiltrarClick();
    EXPECT_EQ(f->visiveis().size(), 30u);
    EXPECT_EQ(f->btnFiltrar->text(), QStringLiteral("Remover Filtro"));
    f->btnFiltrarClick();
    // The whole group is back, less the inactive 13000.
    EXPECT_EQ(int(f->visiveis().size()), Quantidade - 1);
    // The description filter of the loaded list, case ignored.
    f->edtFiltroDescr->setText(QStringLiteral("lote 299"));
    // "LOTE 299" itself and "LOTE 2990" to "LOTE 2999" make 1 + 10 = 11 rows.
    EXPECT_EQ(f->visiveis().size(), 11u);

    // Only the listed rows are written (empty flags as "N")...
    EXPECT_EQ(f->SalvarDados(), ResultadoGravacao::Gravado);
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_OBSOBRIGATORIA = 'N' AND R.PRO_CODIGO BETWEEN 10001 AND 13000")), 11);
    // 10005 is "LOTE 5" and was filtered out of this save, so the display it had stays although
    // its cell is shown empty.
    EXPECT_EQ(trpSequencia1(10005), 2);
    // ... and the empty display shown is written to both places as 0.
    f->edtFiltroDescr->clear();
    EXPECT_EQ(f->SalvarDados(), ResultadoGravacao::Gravado);
    EXPECT_EQ(trpSequencia1(10005), 0);
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10005 AND R.TRP_CODIGO = 0")), 1);
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10006 AND R.TRP_CODIGO = 1")), 1);
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, UnknownOrInactiveGroupLoadsNoList)
{
    // The group exists but is inactive, and must be refused with the same message as 77, which
    // does not exist.
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 8, 'VELHO', 'N')"));
    auto f = abrir();
    for (const char *grupo : {"77", "8"}) {
        SCOPED_TRACE(grupo);
        // While a list is loaded the code field is locked, so each round cancels before typing
        // another group.
        f->btnCancelarClick();
        EXPECT_TRUE(f->edtCodigo->isEnabled());
        f->edtCodigo->setText(QString::fromLatin1(grupo));
        prompter->esperarMensagem(QStringLiteral("Grupo de produto não encontrado."));
        EXPECT_FALSE(f->Consultar());
        EXPECT_FALSE(f->listaAberta());
        EXPECT_TRUE(f->edtCodigo->text().isEmpty());
        EXPECT_FALSE(f->btnSalvar->isEnabled());
        EXPECT_FALSE(f->btnAvancado->isEnabled());
    }
    // After two refusals a valid group must still load, which shows that they left the screen
    // usable.
    f->edtCodigo->setText(QStringLiteral("9"));
    EXPECT_TRUE(f->Consultar());
    EXPECT_EQ(f->edtDescricao->text(), QStringLiteral("LOTE"));
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, LatestImportOnAStoreWithoutDatesShowsNothing)
{
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_DATAIMPORTACAO = NULL"));
    auto f = abrir();
    // With no date there is no latest import, and the filter must show an empty list, not the
    // whole one or the products whose date is null.
    f->btnFiltrarClick();
    EXPECT_TRUE(f->visiveis().empty());
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, CellEditsFollowThePostRules)
{
    auto f = abrir();
    auto *m = f->modelo();
    const int r = visivel(*f, 10010);
    // One edit of a cell: what is typed, whether setData takes it, and what the cell holds
    // afterwards. A second column can be checked for the description that follows a code.
    struct Caso
    {
        int coluna;
        QString digitado;
        bool aceito;
        QString celula;      // the cell afterwards
        QString mensagem{};  // the warning, if any
        int outraColuna = -1;
        QString outroValor{};
    };
    // The cases run in order on one row and build on each other. A code that is not registered is
    // accepted by setData but warned about, and the cell goes back to the last good value: 7 after
    // 2 leaves 2 and "BAR". Text of the wrong form is refused outright, as "x" in a yes/no column.
    // A priority is brought into 0 to 999, so 1500 becomes 999 and -3 becomes 0.
    const Caso casos[] = {
        {C::cDpi, QStringLiteral("2"), true, QStringLiteral("2"), {}, C::cDpiDescricao, QStringLiteral("BAR")},
        {C::cDpi, QStringLiteral("7"), true, QStringLiteral("2"), QStringLiteral("Departamento de impressão não cadastrado."),
         C::cDpiDescricao, QStringLiteral("BAR")},
        {C::cTrp, QStringLiteral("2"), true, QStringLiteral("2"), {}, C::cTrpDescricao, QStringLiteral("FORNO")},
        {C::cTrp, QStringLiteral("0"), true, QStringLiteral("2"), QStringLiteral("TRP não cadastrado.")},
        {C::cCombinar, QStringLiteral("s"), true, QStringLiteral("S")},
        {C::cCombinar, QStringLiteral("x"), false, QStringLiteral("S")},
        {C::cRegistrar, QStringLiteral("n"), true, QStringLiteral("N")},
        {C::cPrioridade, QStringLiteral("1500"), true, QStringLiteral("999")},
        {C::cPrioridade, QStringLiteral("-3"), true, QStringLiteral("0")},
        {C::cPrioridade, QStringLiteral("abc"), false, QStringLiteral("0")},
        {C::cCST, QStringLiteral("6a"), false, QStringLiteral("20")},
        {C::cCST, QStringLiteral("41"), true, QStringLiteral("41")},
        {C::cCFOP, QStringLiteral("51020"), false, QString()},
        {C::cCEST, QStringLiteral("0300100"), true, QStringLiteral("0300100")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.coluna).arg(c.digitado).toStdString());
        if (!c.mensagem.isEmpty())
            prompter->esperarMensagem(c.mensagem);
        EXPECT_EQ(m->setData(m->index(r, c.coluna), c.digitado), c.aceito);
        EXPECT_EQ(m->valor(r, c.coluna), c.celula);
        if (c.outraColuna >= 0) {
            EXPECT_EQ(m->valor(r, c.outraColuna), c.outroValor);
        }
        // Checked in every round, so a warning that failed to appear is reported with its own case
        // and not a later one.
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    // A product that takes its settings from its reference product is not edited.
    const int ref = visivel(*f, 10002);
    prompter->esperarMensagem(AvisoReferencia);
    EXPECT_FALSE(m->setData(m->index(ref, C::cCombinar), QStringLiteral("S")));
    // Nothing reached the database yet.
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10010 AND R.DPI_CODIGO = 2")), 0);
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, KeysInTheGridAndTheStatusColumnCheck)
{
    // Set before the screen opens, since it decides whether the check of CST against the rate is
    // offered.
    definirConfig(QStringLiteral("CFG_VALICSTALIQICMS"), QStringLiteral("S"));
    // Gives 10004 the rate "FF" while its CST stays at the generated "00", the pair that
    // VerificarCST must refuse.
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'F', PRO_ALIQUOTA = 0 WHERE PRO_CODIGO = 10004"));
    auto f = abrir();
    EXPECT_FALSE(f->ckbErroCST->isHidden());
    auto *grade = f->dbgCadProdutoVenda;
    const int r = visivel(*f, 10004);
    prompter->esperarMensagem(QStringLiteral("O CST \"00\", é incompatível com a alíquota \"FF\". "));
    EXPECT_FALSE(f->VerificarCST(r));

    // The keys are sent to the grid itself, so the current cell decides what they change. This
    // goes through the grid's key handling, which the tests that call setData pass by.
    grade->setFocus();
    grade->setCurrentIndex(f->modelo()->index(r, C::cObsObrig));
    digitar(grade, QStringLiteral("x"));
    EXPECT_EQ(f->modelo()->valor(r, C::cObsObrig), QString()) << "only S and N";
    digitar(grade, QStringLiteral("s"));
    EXPECT_EQ(f->modelo()->valor(r, C::cObsObrig), QStringLiteral("S"));
    const int ref = visivel(*f, 10003);
    grade->setCurrentIndex(f->modelo()->index(ref, C::cCombinar));
    prompter->esperarMensagem(AvisoReferencia);
    digitar(grade, QStringLiteral("s"));
    EXPECT_EQ(f->modelo()->valor(ref, C::cCombinar), QString());
    // F5 saves from inside the grid, and the count below confirms that the typed value reached the
    // database.
    tecla(grade, Qt::Key_F5);
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10004 AND R.PRO_OBSOBRIGATORIA = 'S'")), 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, ExecuteChangesOnlyTheListedRowsAndSaveWritesThemAll)
{
    auto f = abrir();
    // "LOTE 2", "LOTE 20".."LOTE 29", ..., "LOTE 2000".."LOTE 2999": 1111 rows, 10002 among them.
    f->edtFiltroDescr->setText(QStringLiteral("LOTE 2"));
    ASSERT_EQ(f->visiveis().size(), 1111u);
    f->btnAvancadoClick();
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    f->ckbTRP->setChecked(true);
    f->dblTRP->setCurrentIndex(f->dblTRP->findText(QStringLiteral("FORNO")));
    f->ckbCombinacao->setChecked(true);
    // The first entry of the box stands for "S" and the second for "N".
    f->cbxCombinacao->setCurrentIndex(0);
    f->ckbPrioridade->setChecked(true);
    f->edtPrioridade->setText(QStringLiteral("5"));
    f->btnExecutarClick();
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    const auto &linhas = f->linhas();
    // Returns a copy of the row as it is at the time of the call. The result of the search is used
    // without a test for the end, so the code asked for must be in the list.
    const auto linha = [&](int produto) {
        return *std::find_if(linhas.begin(), linhas.end(), [produto](const Linha &l) { return l.PRO_CODIGO == produto; });
    };
    EXPECT_EQ(linha(10020).TRP_CODIGO, QStringLiteral("2"));
    EXPECT_EQ(linha(10020).TRP_DESCRICAO, QStringLiteral("FORNO"));
    EXPECT_EQ(linha(10020).PRO_COMBINACAO, QStringLiteral("S"));
    EXPECT_EQ(linha(10002).TRP_CODIGO, QStringLiteral("1")) << "a reference product is skipped";
    EXPECT_EQ(linha(10011).TRP_CODIGO, QStringLiteral("1")) << "a row not listed is not changed";
    EXPECT_EQ(contarR(QStringLiteral("R.TRP_CODIGO = 2")), 0) << "nothing is written before Salvar";

    const qint64 versaoAntes = versao();
    EXPECT_EQ(f->SalvarDados(), ResultadoGravacao::Gravado);
    // 1111 listed rows less 10002, which is skipped, leave 1110 with the new settings.
    EXPECT_EQ(contarR(QStringLiteral("R.TRP_CODIGO = 2 AND R.PRO_COMBINACAO = 'S' AND R.PRO_PRIORIDADE = 5")), 1110);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE TPP_SEQUENCIA = 1 AND TRP_CODIGO = 2")), 1110);
    EXPECT_EQ(trpSequencia1(10002), 1);
    // Every listed row is written, empty flags as "N"; rows not listed keep their empty flags.
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10002 AND R.PRO_OBSOBRIGATORIA = 'N' AND R.TRP_CODIGO = 1")), 1);
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10011 AND R.PRO_OBSOBRIGATORIA IS NULL")), 1);
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10020 AND R.PRO_NCM IS NULL")), 1) << "an empty code stays empty";
    // The version rises by one for the whole save and not once per row.
    EXPECT_EQ(versao(), versaoAntes + 1) << "the terminals reload the catalogue";
    EXPECT_EQ(sincronizado(), QStringLiteral("N")) << "the cash server receives the catalogue again";
    EXPECT_TRUE(f->edtCodigo->isEnabled()) << "the selection is unlocked after the save";
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, ASaveThatFailsMidwayChangesNothingAndKeepsTheChanges)
{
    // The trigger refuses one product well inside the group, so the save fails with other rows
    // already written and has something to undo.
    executar(QStringLiteral("CREATE EXCEPTION E_TESTE_PRODUTO 'recusado'"));
    executar(QStringLiteral("CREATE TRIGGER RCADPRODUTO_TESTE FOR RCADPRODUTO BEFORE UPDATE AS BEGIN IF (NEW.PRO_CODIGO = 12500) "
                            "THEN EXCEPTION E_TESTE_PRODUTO; END"));
    // Taken before the screen is opened, as one text over all store rows, to be compared after the
    // failed save.
    const QString antes = ler(QStringLiteral("SELECT LIST(TRP_CODIGO || '/' || COALESCE(PRO_COMBINACAO, '-')) FROM RCADPRODUTO")).asString();
    auto f = abrir();
    f->btnAvancadoClick();
    f->ckbDeptoImpressao->setChecked(true);
    f->dblDeptoimpressao->setCurrentIndex(f->dblDeptoimpressao->findText(QStringLiteral("BAR")));
    f->ckbTRP->setChecked(true);
    f->dblTRP->setCurrentIndex(f->dblTRP->findText(QStringLiteral("FORNO")));
    f->ckbComposicao->setChecked(true);
    f->cbxComposicao->setCurrentIndex(1);
    f->btnExecutarClick();
    // Two messages are expected in this order: the database's own error text, then the screen's
    // general one.
    prompter->esperarMensagemContendo(QStringLiteral("recusado")).esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    const qint64 versaoAntes = versao();
    EXPECT_EQ(f->SalvarDados(), ResultadoGravacao::Erro);
    // The version and the mark for the cash server must stay as they were, or the terminals would
    // reload a catalogue that did not change.
    EXPECT_EQ(versao(), versaoAntes);
    EXPECT_EQ(sincronizado(), QStringLiteral("S"));
    EXPECT_EQ(ler(QStringLiteral("SELECT LIST(TRP_CODIGO || '/' || COALESCE(PRO_COMBINACAO, '-')) FROM RCADPRODUTO")).asString(), antes);
    EXPECT_EQ(contarR(QStringLiteral("R.DPI_CODIGO = 2")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE TRP_CODIGO = 2")), 0);
    EXPECT_EQ(f->linhas().front().TRP_CODIGO, QStringLiteral("2")) << "the list keeps the user's changes";
    EXPECT_TRUE(f->btnSalvar->isEnabled());

    // Once the cause is gone the same save goes through.
    executar(QStringLiteral("DROP TRIGGER RCADPRODUTO_TESTE"));
    EXPECT_EQ(f->SalvarDados(), ResultadoGravacao::Gravado);
    // 2999 includes 10002 and 10003, which "Avançado" skipped. They match because their reference
    // 10001 is in this save and its settings were carried to them.
    EXPECT_EQ(contarR(QStringLiteral("R.DPI_CODIGO = 2 AND R.TRP_CODIGO = 2 AND R.PRO_COMPOSICAO = 'N'")), Quantidade - 1)
        << "the products that name 10001 as reference took its new settings";
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, SaveWritesTheProductRowWithEmptyFlagsAsNAndAnEmptyCestAsNull)
{
    // 10007 starts with a CEST to be cleared and a flag already at "S", so the test also shows
    // that filling empty flags with "N" does not overwrite one that has a value.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CEST = 1234567, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 "
                            "AND PRO_CODIGO = 10007"));
    const Listas listas = CarregarListas(1);
    std::vector<Linha> linhas = Carregar(1, {9, {}, false}, listas);
    ASSERT_EQ(int(linhas.size()), Quantidade - 1);
    std::vector<int> todas(linhas.size());
    for (size_t k = 0; k < todas.size(); ++k)
        todas[k] = int(k);
    // Returns a reference, so the edits below change the very rows that are passed to Salvar.
    const auto linha = [&](int produto) -> Linha & {
        return *std::find_if(linhas.begin(), linhas.end(), [produto](const Linha &l) { return l.PRO_CODIGO == produto; });
    };
    // Folds four columns into one text, with -1 for a null CEST and a dash for a null flag.
    // "-1/S/N/-" thus means no CEST, S, N and a null PRO_REGISTRAR.
    const auto produto = [&](int codigo) {
        return ler(QStringLiteral("SELECT COALESCE(PRO_CEST, -1) || '/' || COALESCE(PRO_CONSIDVLRPRODPRINCIPAL, '-') || '/' || "
                                  "COALESCE(PRO_IMPRDEPTODESMEMBRARVO, '-') || '/' || COALESCE(PRO_REGISTRAR, '-') FROM CADPRODUTO "
                                  "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                   {{"P", codigo}})
            .asString();
    };
    // Each save's edits, then what the product rows hold after it (CEST -1: null).
    const struct
    {
        const char *caso;
        std::function<void()> editar;
        QString p7, p8;
    } casos[] = {
        {"first save",
         [&] {
             linha(10007).PRO_CEST.clear();
             linha(10008).PRO_CEST = QStringLiteral("2800100");
             linha(10008).PRO_REGISTRAR = QStringLiteral("S");
         },
         QStringLiteral("-1/S/N/-"), QStringLiteral("2800100/N/N/S")},
        {"nothing changed", [] {}, QStringLiteral("-1/S/N/-"), QStringLiteral("2800100/N/N/S")},
        {"one value back to empty", [&] { linha(10008).PRO_CEST.clear(); }, QStringLiteral("-1/S/N/-"),
         QStringLiteral("-1/N/N/S")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.editar();
        ASSERT_EQ(Salvar(1, linhas, todas), ResultadoGravacao::Gravado);
        EXPECT_EQ(produto(10007), c.p7);
        EXPECT_EQ(produto(10008), c.p8);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S' AND GRP_CODIGO = 9 "
                                        "AND (PRO_CONSIDVLRPRODPRINCIPAL IS NULL OR PRO_IMPRDEPTODESMEMBRARVO IS NULL)")),
                  0)
            << "every listed product's empty flags are stored as N";
    }
}

// Records read and rows updated per table on the module's own attachment so far.
struct Leituras
{
    qint64 lidos = 0, alterados = 0;
};
// Reads Firebird's monitoring tables for the current connection. The counters grow for as long as
// the connection lives, so a single reading says little, and the caller takes one before and one
// after the work and subtracts.
std::map<QString, Leituras> leiturasPorTabela()
{
    // This has to be the connection that the save uses, because the query asks for
    // CURRENT_CONNECTION and would otherwise count somebody else's work.
    FbAttachment *att = MDDatabase(ModuloAtual()).ibdConexao();
    // Firebird keeps one picture of the monitoring tables for a whole transaction, so each reading
    // opens its own; a second one in the same transaction would repeat the old numbers.
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(
        *tr, QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME) AS TABELA, R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS LIDOS, "
                            "R.MON$RECORD_UPDATES AS ALTERADOS FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                            "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    tr->commit();
    std::map<QString, Leituras> r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r[ds->FieldByName(QStringLiteral("TABELA")).asString()] = {ds->FieldByName(QStringLiteral("LIDOS")).asInteger(),
                                                                   ds->FieldByName(QStringLiteral("ALTERADOS")).asInteger()};
    return r;
}

TEST_F(ConfigProdutoVendaTeste, ASaveReadsEachProductOnceAndRewritesOnlyTheRowsThatDiffer)
{
    // The group's 2,999 active products; a first save settles their flags, then a second one
    // changes the priority only: every store row is rewritten, the product and display rows are
    // read once each (no look-up per row for them) and none of them is written again.
    const Listas listas = CarregarListas(1);
    std::vector<Linha> linhas = Carregar(1, {9, {}, false}, listas);
    ASSERT_EQ(int(linhas.size()), Quantidade - 1);
    std::vector<int> todas(linhas.size());
    for (size_t k = 0; k < todas.size(); ++k)
        todas[k] = int(k);
    // Empty flags become "N" in this first save. Without it the measured save would have to
    // rewrite product rows for that reason, and the counts below would not be zero.
    ASSERT_EQ(Salvar(1, linhas, todas), ResultadoGravacao::Gravado);
    for (Linha &l : linhas)
        l.PRO_PRIORIDADE = QStringLiteral("7");
    const auto antes = leiturasPorTabela();
    ASSERT_EQ(Salvar(1, linhas, todas), ResultadoGravacao::Gravado);
    const auto depois = leiturasPorTabela();
    // A table that has not been touched yet has no entry in the map and counts as zero, so the
    // subtraction works for it too.
    const auto delta = [&](const char *tabela) {
        const QString t = QLatin1String(tabela);
        const Leituras a = antes.count(t) ? antes.at(t) : Leituras{}, d = depois.count(t) ? depois.at(t) : Leituras{};
        return Leituras{d.lidos - a.lidos, d.alterados - a.alterados};
    };
    // The priority is kept in the store row, so all 2999 of these change and the rows of the other
    // two tables have nothing new to store.
    EXPECT_EQ(delta("RCADPRODUTO").alterados, Quantidade - 1);
    EXPECT_EQ(delta("CADPRODUTO").alterados, 0);
    EXPECT_EQ(delta("RELTRPPRODUTO").alterados, 0);
    // One read per product stays within 3000. A second look-up for each row would bring it to
    // about 5998 and fail here.
    EXPECT_LE(delta("CADPRODUTO").lidos, Quantidade) << "each product of the listed codes read once";
    EXPECT_LE(delta("RELTRPPRODUTO").lidos, Quantidade) << "each main display row read once";
    EXPECT_EQ(contarR(QStringLiteral("R.PRO_PRIORIDADE = 7")), Quantidade - 1);
}

TEST_F(ConfigProdutoVendaTeste, AProductGoneSinceTheListWasReadFailsTheWholeSave)
{
    // Another terminal removes, after the list was read, a listed product with all of its rows, or
    // only the main display row of one: the save must not quietly skip it, nor keep the rows it
    // already carried into the other tables.
    const struct
    {
        const char *caso;
        int produto;
        std::vector<const char *> tabelas;
    } casos[] = {
        {"product deleted", 10050, {"RELTRPPRODUTO", "CADPRODUTONIVEL", "RCADPRODUTO", "CADPRODUTO"}},
        {"main display row deleted", 10060, {"RELTRPPRODUTO"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto f = abrir();
        // The product must be in the list before it is deleted; otherwise the save would have
        // nothing to miss and the test would prove nothing.
        ASSERT_GE(visivel(*f, c.produto), 0);
        f->btnAvancadoClick();
        f->ckbDeptoImpressao->setChecked(true);
        f->dblDeptoimpressao->setCurrentIndex(f->dblDeptoimpressao->findText(QStringLiteral("BAR")));
        f->ckbTRP->setChecked(true);
        f->dblTRP->setCurrentIndex(f->dblTRP->findText(QStringLiteral("FORNO")));
        f->btnExecutarClick();
        // The rows go after the list was read and changed, so the screen still holds a product
        // that the database no longer has.
        for (const char *tabela : c.tabelas)
            executar(QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P").arg(QLatin1String(tabela)),
                     {{"P", c.produto}});
        // Taken after the deletion, so any difference found later comes from the save alone.
        const QStringList antes = estadoGravado();
        const qint64 versaoAntes = versao();

        // Only the general message is expected: here the save itself finds the row missing, and
        // there is no database error text to show first.
        prompter->esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
        EXPECT_EQ(f->SalvarDados(), ResultadoGravacao::Erro);
        EXPECT_EQ(estadoGravado(), antes) << "nothing of the save stays";
        EXPECT_EQ(contarR(QStringLiteral("R.DPI_CODIGO = 2")), 0);
        EXPECT_EQ(versao(), versaoAntes);
        EXPECT_EQ(sincronizado(), QStringLiteral("S"));
        EXPECT_EQ(f->linhas().front().TRP_CODIGO, QStringLiteral("2")) << "the list keeps the user's changes";
        EXPECT_TRUE(f->btnSalvar->isEnabled());
        prompter->verificarPendentes();
        // The changes are still in the list, so closing asks and is answered "Não". The next round
        // then starts from a database without any of them.
        fecharSemSalvar(*f);
    }
}

TEST_F(ConfigProdutoVendaTeste, ViewLevelRefusesEveryEdit)
{
    // The user is changed before the screen opens, so iPermissao is 1 from the start.
    md->sUSU_NOME = QStringLiteral("BETO");
    auto f = abrir();
    EXPECT_EQ(f->iPermissao, 1);
    auto *m = f->modelo();
    prompter->esperarMensagem(semAcesso());
    EXPECT_FALSE(m->setData(m->index(0, C::cCombinar), QStringLiteral("S")));
    f->btnAvancadoClick();
    f->ckbCombinacao->setChecked(true);
    f->cbxCombinacao->setCurrentIndex(0);
    // Every refused attempt shows the message once, so it is expected again for the "Avançado"
    // route.
    prompter->esperarMensagem(semAcesso());
    f->btnExecutarClick();
    // The panel closes although the change was refused, unlike after an incomplete choice, where
    // it stays open to be corrected.
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    // All rows are looked at and not just the first, because "Avançado" works on the whole list.
    for (const Linha &l : f->linhas())
        ASSERT_NE(l.PRO_COMBINACAO, QStringLiteral("S"));
    fecharSemSalvar(*f);
}

TEST_F(ConfigProdutoVendaTeste, ExecuteRefusesAnEmptyChoice)
{
    auto f = abrir();
    f->btnAvancadoClick();
    // Two different refusals are met in turn: no field ticked at all, then a ticked field with no
    // value.
    prompter->esperarMensagemContendo(QStringLiteral("Marque algum campo"));
    f->btnExecutarClick();
    f->ckbCEST->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Digite um valor para CEST."));
    f->btnExecutarClick();
    EXPECT_TRUE(f->pnlAvancado->isVisible());
    // An open panel keeps the screen from closing, so it has to be shut before fecharSemSalvar.
    f->FecharAvancado();
    fecharSemSalvar(*f);
}

// The title bar's glyph (reject) offers the save like Fechar; "Avançado" open holds the screen;
// once answered, a second way out does not ask again.
TEST_F(ConfigProdutoVendaTeste, EveryWayOutAsksToSaveOnce)
{
    auto f = abrir();
    f->btnAvancadoClick();
    // With the panel open this must do nothing; the same call after FecharAvancado closes the
    // screen.
    f->reject();
    EXPECT_TRUE(f->isVisible()) << "\"Avançado\" holds the screen";
    f->FecharAvancado();
    f->reject(); // nothing was changed: no question
    EXPECT_TRUE(prompter->perguntas.isEmpty());
    EXPECT_FALSE(f->isVisible());
    f->close(); // no second question: the script holds no answer for one
}

TEST_F(ConfigProdutoVendaTeste, OpenedFromTheProductMenu)
{
    TfrmMenuConfigProduto menu;
    // The button is found by its object name, so renaming it breaks this test even if the menu
    // looks the same.
    auto *b = menu.findChild<QPushButton *>(QStringLiteral("btnproduto"));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->text().contains(QStringLiteral("Configuração de Produtos")));
    bool aberta = false;
    // Has to be arranged before the click, because the click returns only when the modal screen
    // has closed. The callback does the checks from inside and then closes the screen with F7.
    aoAbrirModal(QStringLiteral("frmConfigProdutoVenda"), [&](QWidget *w) {
        aberta = true;
        auto *f = static_cast<TfrmConfigProdutoVenda *>(w);
        EXPECT_TRUE(f->listaAberta());
        // More than 2998 rows means at least all 2999 active products of the generated group.
        EXPECT_GT(f->visiveis().size(), size_t(Quantidade - 2));
        EXPECT_FALSE(f->bAutomatico);
        tecla(f, Qt::Key_F7); // the list untouched: closed without a question
    });
    b->click();
    // The checks inside the callback count only if it ran, so the flag confirms that the screen
    // really opened.
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(auditoria().filter(QStringLiteral("/9/4/")).isEmpty());

    // On a store whose tab cards run on a cash server, the catalogue copy runs as the screen
    // closes, not when the whole menu does (here no cash server answers: the operator is told).
    definirConfig(QStringLiteral("CFG_CARTRABSERVIDORCAIXA"), QStringLiteral("S"));
    // The mark 'N' says that the catalogue is still to be sent, so the closing screen has a copy
    // to try.
    definirConfig(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO"), QStringLiteral("N"));
    aoAbrirModal(QStringLiteral("frmConfigProdutoVenda"), [&](QWidget *w) { tecla(w, Qt::Key_F7); });
    // The message is expected from closing the product screen, while the menu that opened it is
    // still there.
    prompter->esperarMensagem(QStringLiteral("Não foi possivel conectar ao SERVIDOR CAIXA. Verifique. "));
    b->click();
}

TEST_F(ConfigProdutoVendaTeste, ProductionStepOfTheAssistantOpensTheLatestImport)
{
    // A second cash date makes the products imported since the one before pending.
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, 1, DATE '2026-11-29', 1, 'F')"));
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, 1, DATE '2026-12-01', 1, 'F')"));
    definirConfig(QStringLiteral("CFG_ASSISTCFGPRODUTONOVO"), QStringLiteral("N"));
    prompter->permitirMensagem(QStringLiteral("Aguarde processando..."));
    // The answers and messages are scripted up front, because ExibirForm below does not return
    // until the assistant has gone through its steps.
    prompter->responder(true);
    prompter->esperarMensagem(QStringLiteral("No campo “Depto. Imp.”\nInforme o código do departamento de impressão que já deve estar "
                                             "cadastrado."));
    prompter->esperarMensagemContendo(QStringLiteral("O sistema apresentou todas as etapas necessárias."));
    bool aberta = false;
    aoAbrirModal(QStringLiteral("frmConfigProdutoVenda"), [&](QWidget *w) {
        aberta = true;
        auto *f = static_cast<TfrmConfigProdutoVenda *>(w);
        EXPECT_TRUE(f->bAutomatico);
        EXPECT_EQ(f->visiveis().size(), 30u) << "the latest import only";
        // The help appears a moment after the screen opens, so the test waits for it before
        // pressing F7; closing earlier could miss it.
        EXPECT_TRUE(esperarAte([&] { return prompter->contem(QStringLiteral("Depto. Imp.")); }, 2000)) << "the help comes by itself";
        tecla(f, Qt::Key_F7); // the list untouched: closed without a question
    });
    TfrmConfigProdutoGeral::ExibirForm(false);
    EXPECT_TRUE(aberta);
}

} // namespace

namespace {

// Closing offers the save only while the list holds a change: right after a save, or with the
// list loaded and untouched, it asks nothing; a change made since asks, and "Não" leaves it unsaved.
TEST_F(ConfigProdutoVendaTeste, ClosingAsksToSaveOnlyWhileTheListHoldsAChange)
{
    // Both rounds save a change with F5; the second then makes another one, so the two differ only
    // in whether something is unsaved at closing.
    for (const bool mudarDepois : {false, true}) {
        SCOPED_TRACE(mudarDepois);
        auto f = abrir();
        auto *grade = f->dbgCadProdutoVenda;
        const int r = visivel(*f, 10004);
        grade->setFocus();
        grade->setCurrentIndex(f->modelo()->index(r, C::cObsObrig));
        digitar(grade, QStringLiteral("s"));
        tecla(grade, Qt::Key_F5);
        EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10004 AND R.PRO_OBSOBRIGATORIA = 'S'")), 1);
        if (mudarDepois) {
            grade->setCurrentIndex(f->modelo()->index(r, C::cObsObrig));
            digitar(grade, QStringLiteral("n"));
            // The answer is scripted just for the round that must ask; in the other one it would
            // stay pending and fail the check below.
            prompter->responder(false, SalvarAoFechar);
        }
        // The list of questions keeps growing over both rounds, so the number is taken before
        // closing and only the difference is compared.
        const qsizetype perguntas = prompter->perguntas.size();
        f->close();
        EXPECT_EQ(prompter->perguntas.size() - perguntas, mudarDepois ? 1 : 0);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // Holds in both rounds: in the second the "n" typed after the save was given up with
        // "Não", so the saved 'S' remains.
        EXPECT_EQ(contarR(QStringLiteral("R.PRO_CODIGO = 10004 AND R.PRO_OBSOBRIGATORIA = 'S'")), 1);
        // Puts the flag back to 'N', so that the "s" typed in the next round is again a real
        // change to save.
        executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'N' WHERE PRO_CODIGO = 10004"));
    }
}

} // namespace
