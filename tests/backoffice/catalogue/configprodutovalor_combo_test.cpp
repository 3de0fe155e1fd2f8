// The automatic-combo tab of the bulk price screen (the combos of a group or of the whole store,
// the discounts saved in one transaction and the combos' expansion rebuilt after it, the tabs
// locked while a list is open) and the question the screen asks when it closes on an open list.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ConfigProdutoValor.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <tuple>
#include <utility>

using namespace ConfigProdutoValor;

namespace {

// Group 70 with the products 7001 (7.00) and 7002 (3.00); the active combos 10 (7001 and any
// product of group 70) and 20 (7001 and 7002), and the inactive combo 30 (group 70).
class ConfigProdutoValorComboTeste : public TelasCatalogoVendaTeste
{
protected:
    // Adds the group, its products and the combos on top of the base data. No expansion rows are
    // inserted, so those found later in COMBOAUTOMATICOAUX for these combos come from the screen's
    // save.
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 70, 'Combos teste', 'S')"));
        for (const auto &[codigo, valor] : {std::pair{7001, "7.00"}, std::pair{7002, "3.00"}}) {
            executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, GRP_CODIGO, PRO_ATIVO) "
                                    "VALUES (1, :P, :D, 70, 'S')"),
                     {{"P", codigo}, {"D", QStringLiteral("Produto %1").arg(codigo)}});
            // The price is stored on level 1 of the product; the percentage discounts of the
            // combos are worked out from it.
            executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) "
                                    "VALUES (1, :P, 1, :V, 'S')"),
                     {{"P", codigo}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
        }
        for (const auto &[codigo, nome, ativo] : {std::tuple{10, "COMBO LANCHE", "S"}, std::tuple{20, "COMBO SIMPLES", "S"},
                                                  std::tuple{30, "COMBO INATIVO", "N"}})
            executar(QStringLiteral("INSERT INTO COMBOAUTOMATICO (LOJ_CODIGO, CBA_CODIGO, CBA_NOME, CBA_ATIVO) VALUES (1, :C, :N, :A)"),
                     {{"C", codigo}, {"N", QString::fromLatin1(nome)}, {"A", QString::fromLatin1(ativo)}});
        // Type "V" is an amount and "P" a percentage; the screen shows them as $ and %. Combo 10
        // takes 1.00 off product 7001 and 10 % through its group position.
        posicao(10, 1, 7001, 0, "V", "1.00");
        posicao(10, 2, 0, 70, "P", "10");
        posicao(20, 1, 7001, 0, "V", "2.00");
        posicao(20, 2, 7002, 0, "V", "0.50");
        posicao(30, 1, 0, 70, "V", "1.00");
    }

    // A position names either a product or a group. The unused one is passed as 0 and stored as
    // null, so that it does not point to a record with code 0. The quantity is fixed at 1.
    void posicao(int combo, int seq, int pro, int grp, const char *tipo, const char *valor)
    {
        executar(QStringLiteral("INSERT INTO COMBOAUTOMATICOITEM (LOJ_CODIGO, CBA_CODIGO, CBA_SEQUENCIA, PRO_CODIGO, GRP_CODIGO, "
                                "CBI_QTDE, CBI_TIPODESCTO, CBI_VLRDESCTO) VALUES (1, :C, :S, :P, :G, 1, :T, :V)"),
                 {{"C", combo}, {"S", seq}, {"P", pro ? SqlValue(pro) : SqlValue()}, {"G", grp ? SqlValue(grp) : SqlValue()},
                  {"T", QString::fromLatin1(tipo)}, {"V", Currency::fromString(QString::fromLatin1(valor))}});
    }

    // Reads one position's discount back from the database, to tell what was saved from what the
    // grid shows.
    Currency desconto(int combo, int seq)
    {
        return ler(QStringLiteral("SELECT CBI_VLRDESCTO FROM COMBOAUTOMATICOITEM WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = :C AND CBA_SEQUENCIA = :S"),
                   {{"C", combo}, {"S", seq}})
            .asCurrency();
    }

    // The screen as the menu opens it (the price list of the whole store loaded), shown and active.
    std::unique_ptr<TfrmConfigProdutoValor> abrir()
    {
        auto f = std::make_unique<TfrmConfigProdutoValor>();
        EXPECT_TRUE(f->Preparar(false));
        f->show();
        f->activateWindow();
        // Qt reports hasFocus as true only in the active window, so the focus checks would fail if
        // the test went on before the window became active.
        EXPECT_TRUE(esperarAte([&f] { return f->isActiveWindow(); }));
        return f;
    }

    // The same on the combo tab, with the price list dropped (F8) so the tab can be chosen.
    std::unique_ptr<TfrmConfigProdutoValor> abrirCombos()
    {
        auto f = abrir();
        tecla(f.get(), Qt::Key_F8);
        // Tab 0 holds the prices and tab 1 the combos. Tab 1 is disabled while the price list is
        // open, which is why F8 comes first.
        f->pgcPrincipal->setCurrentIndex(1);
        EXPECT_TRUE(f->edtGrpComb->hasFocus());
        return f;
    }

    // Turns each grid row into one text with its cells joined by "|", so a whole list is compared
    // at once and a failure prints complete rows. The cells are the displayed texts, such as
    // "1,00" with a decimal comma.
    static QStringList linhas(const ModeloGradeCatalogo *m)
    {
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < m->columnCount(); ++j)
                c << m->valor(i, j);
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(ConfigProdutoValorComboTeste, ConsultaPorGrupoListaTodasAsPosicoesDosCombosDoGrupo)
{
    struct Caso
    {
        const char *grupo;
        QStringList esperado;
    };
    // An empty group lists the active combos of the whole store. Group 70 selects combo 10, which
    // holds it as a position, and then shows all of that combo's positions, the one of product
    // 7001 included. Combo 20 stays out although its products belong to group 70, and combo 30
    // because it is inactive.
    const std::vector<Caso> casos = {
        {"", {"10|COMBO LANCHE|$|Produto 7001|1,00", "10|COMBO LANCHE|%|Combos teste|10,00", "20|COMBO SIMPLES|$|Produto 7001|2,00",
              "20|COMBO SIMPLES|$|Produto 7002|0,50"}},
        {"70", {"10|COMBO LANCHE|$|Produto 7001|1,00", "10|COMBO LANCHE|%|Combos teste|10,00"}},
    };
    auto f = abrirCombos();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grupo);
        // The keys go to the field with the focus. For the empty case nothing is typed and Enter
        // alone runs the query.
        digitar(f.get(), QString::fromLatin1(c.grupo));
        tecla(f.get(), Qt::Key_Return);
        ASSERT_TRUE(f->comboAberta());
        EXPECT_EQ(linhas(f->modeloCombo()), c.esperado);
        // *c.grupo is the first character of the text, which counts as false for an empty one. The
        // field shows the group's name in capitals, while the grid keeps it as stored.
        EXPECT_EQ(f->edtDescGrpComb->text(), *c.grupo ? QStringLiteral("COMBOS TESTE") : QString());
        EXPECT_TRUE(f->btnSalvar->isEnabled());
        EXPECT_TRUE(f->btnCancelar->isEnabled());
        EXPECT_FALSE(f->btnAvancado->isEnabled());
        EXPECT_FALSE(f->btnFiltrar->isEnabled());
        // While the list is open the query fields are locked, so the rows shown cannot stop
        // matching the group typed.
        EXPECT_FALSE(f->edtGrpComb->isEnabled());
        EXPECT_FALSE(f->btnConsultarCombo->isEnabled());
        tecla(f.get(), Qt::Key_F8);
        EXPECT_FALSE(f->comboAberta());
        EXPECT_TRUE(f->edtGrpComb->isEnabled());
        // The focus has to return to the group field, because the next case types straight into
        // it.
        EXPECT_TRUE(f->edtGrpComb->hasFocus());
        // Removes the code just used; otherwise 71, typed after 70, could be read as part of a
        // longer code.
        f->edtGrpComb->clear();
    }

    // A group that no active combo holds as a position.
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, 71, 'Vazio', 'S')"));
    prompter->esperarMensagem(QStringLiteral("Não existe dados para configuração."));
    // Group 71 exists, so the message comes from finding no combos and not from an unknown group.
    // The list must stay closed, with nothing to save.
    digitar(f.get(), QStringLiteral("71"));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_FALSE(f->comboAberta());
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    EXPECT_EQ(f->modeloCombo()->rowCount(), 0);
}

TEST_F(ConfigProdutoValorComboTeste, SalvarGravaTodosOsDescontosERefazAExpansao)
{
    auto f = abrirCombos();
    tecla(f.get(), Qt::Key_Return);
    ASSERT_TRUE(f->comboAberta());
    // The discount typed in the cell and saved with F5 while its editor is still open.
    f->dbcgCombo->edit(f->modeloCombo()->index(0, TfrmConfigProdutoValor::ccValor));
    // The cell editor takes the focus when it opens. The cast gives null if the focus is
    // elsewhere, and the assertion then stops the test before the pointer is used.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Selects the old 1,00 so that the typed value replaces it instead of being added to it.
    editor->selectAll();
    digitar(f.get(), QStringLiteral("1,50"));
    // The typed text is still in the editor and not yet in the model. The save must take it over
    // first, or 1,00 would be written again.
    tecla(f.get(), Qt::Key_F5);
    EXPECT_FALSE(f->comboAberta()) << "the list closes after the save";
    EXPECT_EQ(desconto(10, 1), Currency::fromString(QStringLiteral("1.50")));
    // A row that was not edited must come through the save with the same discount.
    EXPECT_EQ(desconto(20, 2), Currency::fromString(QStringLiteral("0.50")));
    // 7001 in both positions of combo 10: 1.50 plus 10 % of 14.00; 7001 and 7002: 1.50 plus 10 % of 10.00.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM COMBOAUTOMATICOAUX WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = 10 AND CBA_SEQUENCIA = 1 "
                                    "AND PRO_CODIGO = 7001 AND CBA_QTDE = 2 AND CBA_VLRDESCTO = 2.9 AND CBA_VLRDESCTOTOTAL = 2.9")),
              1);
    // In the expansion, CBA_SEQUENCIA numbers the combination and not the combo's position.
    // Combination 2 joins 7001 and 7002 and has one row for each, both with the total of 1.50 plus
    // 10 % of 7.00 + 3.00, that is 2.50.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM COMBOAUTOMATICOAUX WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = 10 AND CBA_SEQUENCIA = 2 "
                                    "AND CBA_VLRDESCTOTOTAL = 2.5")),
              2);
    // Combo 30 is inactive, so the rebuild must leave it out.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM COMBOAUTOMATICOAUX WHERE CBA_CODIGO = 30")), 0);
    EXPECT_TRUE(auditoria().filter(QStringLiteral("/41/")).isEmpty()) << "no audit row for combo discounts";
    // Neither database connection may be left with work open after the save.
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtAuxiliar));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
}

TEST_F(ConfigProdutoValorComboTeste, GravacaoRecusadaDesfazTudoMasRefazAExpansao)
{
    // The database refuses the discount of combo 20, written after combo 10's.
    executar(QStringLiteral("CREATE EXCEPTION E_COMBO_TESTE 'desconto recusado'"));
    // Combo 10's discounts are already written in the same transaction when the trigger refuses
    // combo 20, so the test can tell a full rollback from a partial save.
    executar(QStringLiteral("CREATE TRIGGER T_COMBO_TESTE FOR COMBOAUTOMATICOITEM BEFORE UPDATE AS "
                            "BEGIN IF (NEW.CBA_CODIGO = 20) THEN EXCEPTION E_COMBO_TESTE; END"));
    auto f = abrirCombos();
    tecla(f.get(), Qt::Key_Return);
    ASSERT_TRUE(f->comboAberta());
    // Only combo 10 is edited. The refusal still happens because the save writes the unchanged
    // rows of combo 20 too; if it wrote just the edited rows, the trigger would not fire.
    ASSERT_TRUE(f->modeloCombo()->setData(f->modeloCombo()->index(0, TfrmConfigProdutoValor::ccValor), QStringLiteral("4,00")));
    // Two messages are expected: one with the database's own text and the screen's general one.
    prompter->esperarMensagemContendo(QStringLiteral("desconto recusado"));
    prompter->esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Erro);
    // The 4,00 had been written before the failure, so the original 1.00 shows that it was undone.
    EXPECT_EQ(desconto(10, 1), Currency(1)) << "rolled back";
    EXPECT_FALSE(f->comboAberta());
    // Combo 20 keeps 2.00 on 7001 and 0.50 on 7002, which makes 2.50 on each of its two rows. The
    // rebuild therefore has to run outside the transaction that was rolled back.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM COMBOAUTOMATICOAUX WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = 20 "
                                    "AND CBA_VLRDESCTOTOTAL = 2.5")),
              2)
        << "the expansion is rebuilt all the same, from the discounts left";
}

TEST_F(ConfigProdutoValorComboTeste, AbasSoMudamComAsDuasListasFechadas)
{
    auto f = abrir();
    ASSERT_TRUE(f->listaAberta()) << "the menu opens the screen on the store's prices";
    EXPECT_FALSE(f->pgcPrincipal->isTabEnabled(1));
    tecla(f.get(), Qt::Key_F8);
    EXPECT_TRUE(f->pgcPrincipal->isTabEnabled(1));
    f->pgcPrincipal->setCurrentIndex(1);
    EXPECT_TRUE(f->edtGrpComb->hasFocus());
    tecla(f.get(), Qt::Key_Return);
    ASSERT_TRUE(f->comboAberta());
    // The lock works both ways: an open combo list blocks the price tab, and the store cannot be
    // changed either.
    EXPECT_FALSE(f->pgcPrincipal->isTabEnabled(0));
    EXPECT_FALSE(f->cbxLoja->isEnabled());
    tecla(f.get(), Qt::Key_F8);
    EXPECT_TRUE(f->pgcPrincipal->isTabEnabled(0));
    f->pgcPrincipal->setCurrentIndex(0);
    EXPECT_TRUE(f->edtCodigo->hasFocus());

    // A user who may only look sees the combos but changes nothing.
    md->sUSU_NOME = QStringLiteral("BETO");
    f->cbxLojaClick();
    f->pgcPrincipal->setCurrentIndex(1);
    ASSERT_TRUE(f->ConsultarCombo());
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    prompter->esperarMensagemContendo(QStringLiteral("ACESSO NÃO AUTORIZADO!"));
    // The edit is refused in the model itself, so a change that does not come through the save
    // button is stopped as well.
    EXPECT_FALSE(f->modeloCombo()->setData(f->modeloCombo()->index(0, TfrmConfigProdutoValor::ccValor), QStringLiteral("9,00")));
    // Recusado means that the save was not carried out, unlike Erro, which the test above gets
    // when the database fails during writing.
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Recusado);
    EXPECT_EQ(desconto(10, 1), Currency(1));
}

TEST_F(ConfigProdutoValorComboTeste, FecharComListaAbertaPerguntaSeSalva)
{
    // One closing attempt: the answer given, whether the gb_SISTHMLG setting is on, the price
    // typed, the price expected in the database and whether the screen stays open.
    struct Caso
    {
        const char *nome;
        bool resposta;
        bool homologacao;
        const char *valor;
        const char *gravado; // the price of 7001 after the question
        bool continuaAberta;
    };
    // In the third case the answer is yes, but a price of zero is not accepted while gb_SISTHMLG
    // is on. The save fails, 7.00 stays in the database and the screen remains open, so the typed
    // data is not lost.
    const std::vector<Caso> casos = {
        {"sim grava e fecha", true, false, "8,25", "8.25", false},
        {"nao fecha sem gravar", false, false, "8,25", "7.00", false},
        {"gravacao recusada mantem a tela", true, true, "0,00", "7.00", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case leaves 8.25 in the database, so each case starts again from 7.00.
        executar(QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 7 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 7001"));
        auto f = abrir();
        // The list covers the whole store, so the row is looked up by code instead of assumed. The
        // cell shows the code padded to six digits, and a negative result means that it was not
        // found.
        const int linha = f->modelo()->localizar(TfrmConfigProdutoValor::cCodigo, QStringLiteral("007001"));
        ASSERT_GE(linha, 0);
        ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(linha, TfrmConfigProdutoValor::cValor), QString::fromLatin1(c.valor)));
        md->gb_SISTHMLG = c.homologacao;
        prompter->responder(c.resposta, QStringLiteral("Deseja salvar alterações?"));
        if (c.homologacao)
            prompter->esperarMensagem(QStringLiteral("Valor de produto inválido. Ele deve ser maior que zero."));
        tecla(f.get(), Qt::Key_F7);
        // The setting lives in the shared md object. It is switched off before the checks so that
        // neither the next case nor a later test starts with it on.
        md->gb_SISTHMLG = false;
        // Closing hides the window, but the test still owns the form through its pointer, so it
        // can be examined afterwards.
        EXPECT_EQ(f->isVisible(), c.continuaAberta);
        EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 7001")).asCurrency(),
                  Currency::fromString(QString::fromLatin1(c.gravado)));
    }

    // With the list dropped the screen closes without a question; so it does right after a save
    // (F5), which drops the list.
    for (const bool salvar : {false, true}) {
        SCOPED_TRACE(salvar ? "after a save" : "after F8");
        auto f = abrir();
        if (salvar) {
            const int linha = f->modelo()->localizar(TfrmConfigProdutoValor::cCodigo, QStringLiteral("007001"));
            ASSERT_GE(linha, 0);
            ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(linha, TfrmConfigProdutoValor::cValor), QStringLiteral("9,50")));
            tecla(f.get(), Qt::Key_F5);
            // Confirms that F5 really saved; otherwise the missing question below could hide a
            // lost change.
            EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 7001")).asCurrency(),
                      Currency::fromString(QStringLiteral("9.50")));
        } else {
            tecla(f.get(), Qt::Key_F8);
        }
        // No answer is queued for this close, since with the list already dropped the screen has
        // nothing to ask about.
        tecla(f.get(), Qt::Key_F7);
        EXPECT_FALSE(f->isVisible());
    }
}

} // namespace
