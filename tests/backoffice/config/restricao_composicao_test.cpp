// The composition restrictions per product on the demo sandwiches (X-Salada 1311 takes bacon,
// cheese or egg when adding, onion, tomato or lettuce when taking out): what a save writes, its
// refusals, the cycle check, and the screen's modes and keys.
#include "support/TerminalBalcaoTeste.h"

#include "backoffice/config/RestricaoComposicao.h"
#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "backoffice/config/ui/TfrmConfigRestricaoComp.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using namespace RestricaoComposicao;

class RestricaoComposicaoTeste : public TerminalBalcaoTeste
{
protected:
    RestricaoComposicaoTeste() : TerminalBalcaoTeste("1310_composicao.sql") {}

    // The (operation, priority, repeat, quantity) rows of an ingredient of the X-Salada.
    std::vector<std::tuple<int, int, QString, int>> linhas(int ingrediente)
    {
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT COP_CODIGO, CPC_PRIORIDADE, CPC_REPETIR, CPC_QTDELANCTO FROM CONFIGPRODUTOCOMPOSICAO "
                                               "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1311 AND CPC_CODPRODUTO = :I ORDER BY COP_CODIGO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"I", ingrediente}}),
                  TMDDatabase::rsOk);
        std::vector<std::tuple<int, int, QString, int>> r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r.emplace_back(int(ds->FieldByName("COP_CODIGO").asInteger()), int(ds->FieldByName("CPC_PRIORIDADE").asInteger()),
                           ds->FieldByName("CPC_REPETIR").asString(), int(ds->FieldByName("CPC_QTDELANCTO").asInteger()));
        return r;
    }

    static Gravacao gravacao(const char *ingrediente, std::vector<int> marcadas)
    {
        return {.LOJ_CODIGO = 1, .PRO_CODIGO = kXSalada, .CPC_CODPRODUTO = QString::fromLatin1(ingrediente),
                .CPC_PRIORIDADE = QStringLiteral("1"), .CPC_QTDELANCTO = QStringLiteral("2"), .CPC_REPETIR = true,
                .Marcadas = std::move(marcadas), .TotalOperacoes = 2};
    }

    static constexpr int kXSalada = 1311, kBacon = 1313, kQueijo = 1314, kOvo = 1315;
};

TEST_F(RestricaoComposicaoTeste, TodasAsOperacoesGravamOperacaoZeroETrocaDeOperacao)
{
    std::vector<Operacao> ops;
    ASSERT_TRUE(CarregarOperacoes(1, ops));
    ASSERT_EQ(ops.size(), 2u);

    // Every operation ticked (the demo's bacon line, priority 1, repeated): one row of operation 0, which every column reads as "Sim".
    ASSERT_TRUE(Gravar(gravacao("1313", {1, 2})).gravou);
    EXPECT_EQ(linhas(kBacon), (std::vector<std::tuple<int, int, QString, int>>{{0, 1, "S", 2}}));
    std::vector<Linha> ls;
    ASSERT_TRUE(CarregarLinhas(1, kXSalada, ops, ls));
    const auto bacon = std::find_if(ls.begin(), ls.end(), [](const Linha &l) { return l.CPC_CODPRODUTO == kBacon; });
    ASSERT_NE(bacon, ls.end());
    EXPECT_EQ(bacon->Operacoes, (std::vector<bool>{true, true}));
    EXPECT_EQ(bacon->Descricao, QStringLiteral("1313  - Bacon"));

    // The same priority and repeat flag saved again for the second operation only: the first goes.
    ASSERT_TRUE(Gravar(gravacao("1313", {1})).gravou);
    ASSERT_TRUE(Gravar(gravacao("1313", {2})).gravou);
    EXPECT_EQ(linhas(kBacon), (std::vector<std::tuple<int, int, QString, int>>{{2, 1, "S", 2}}));
    ASSERT_TRUE(CarregarLinhas(1, kXSalada, ops, ls));
    const auto so2 = std::find_if(ls.begin(), ls.end(), [](const Linha &l) { return l.CPC_CODPRODUTO == kBacon; });
    EXPECT_EQ(so2->Operacoes, (std::vector<bool>{false, true}));

    // Deleting the line takes its every row.
    ASSERT_TRUE(Excluir(1, kXSalada, *so2));
    EXPECT_TRUE(linhas(kBacon).empty());
}

TEST_F(RestricaoComposicaoTeste, RecusasNaoGravamNada)
{
    struct Caso
    {
        const char *ingrediente, *prioridade, *quantidade;
        std::vector<int> marcadas;
        const char *mensagem;
        Campo foco;
    };
    const Caso casos[] = {
        {"", "1", "1", {1}, "Preencha o campo Produto (Ingrediente).", Campo::Ingrediente},
        {"9999", "1", "1", {1}, "Código de Produto inválido.", Campo::Ingrediente},
        {"1315", "", "1", {1}, "Preencha o campo Prioridade.", Campo::Prioridade},
        {"1315", "-1", "1", {1}, "Informe um valor maior ou igual a zero no campo Prioridade.", Campo::Prioridade},
        {"1315", "1", "", {1}, "Preencha o campo Qtde. para Lançamento.", Campo::Quantidade},
        {"1315", "1", "-2", {1}, "Informe um valor maior ou igual a zero no campo Qtde. para Lançamento.", Campo::Quantidade},
        {"1315", "1", "1", {}, "Selecione pelo menos uma Operação.", Campo::Operacoes},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        prompter->esperarMensagem(QString::fromUtf8(caso.mensagem));
        Gravacao g = gravacao(caso.ingrediente, caso.marcadas);
        g.CPC_PRIORIDADE = QString::fromLatin1(caso.prioridade);
        g.CPC_QTDELANCTO = QString::fromLatin1(caso.quantidade);
        const ResultadoGravacao r = Gravar(g);
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(r.foco, caso.foco);
        EXPECT_TRUE(prompter->contem(QString::fromUtf8(caso.mensagem)));
        EXPECT_EQ(linhas(kOvo), (std::vector<std::tuple<int, int, QString, int>>{{1, 3, "S", 1}}));
    }
}

TEST_F(RestricaoComposicaoTeste, IngredienteQueFechaUmCicloERecusado)
{
    // X-Salada takes bacon (demo); bacon takes cheese; cheese taking the X-Salada would close a cycle.
    executar("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_PRIORIDADE, "
             "CPC_QTDELANCTO, CPC_REPETIR) VALUES (1, 1, 1314, 1313, 1, 1, 'N')");
    EXPECT_TRUE(FormaCiclo(kQueijo, kXSalada));
    prompter->esperarMensagem(QStringLiteral("Esse Produto (Ingrediente) já está associado como Principal para o Produto."));
    Gravacao g = gravacao("1311", {1});
    g.PRO_CODIGO = kQueijo;
    EXPECT_FALSE(Gravar(g).gravou);
    // The X-Salada taking the cheese directly is no cycle.
    EXPECT_FALSE(FormaCiclo(kXSalada, kQueijo));
    // A stored cycle that does not pass through the product still ends the walk.
    executar("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_PRIORIDADE, "
             "CPC_QTDELANCTO, CPC_REPETIR) VALUES (1, 1, 1313, 1314, 1, 1, 'N')");
    EXPECT_FALSE(FormaCiclo(1316, kBacon));
}

// The screen: a product's lines, an ingredient chosen from the list for editing, the same product
// as its own ingredient refused, and with synchronisation on only viewing and deleting.
TEST_F(RestricaoComposicaoTeste, TelaModosETeclas)
{
    for (const bool sincronismo : {false, true}) {
        SCOPED_TRACE(sincronismo ? "synchronisation on" : "synchronisation off");
        MDConfigFiscal(*md).gb_Sincronismo = sincronismo;
        TfrmConfigRestricaoComp f;
        auto *produto = f.findChild<QLineEdit *>(QStringLiteral("edProduto"));
        auto *ingrediente = f.findChild<QLineEdit *>(QStringLiteral("edIngrediente"));
        auto *grade = f.findChild<QTableView *>(QStringLiteral("grdLinhas"));
        auto *f3 = f.findChild<QPushButton *>(QStringLiteral("btnF3"));
        auto *f4 = f.findChild<QPushButton *>(QStringLiteral("btnF4"));
        auto *f5 = f.findChild<QPushButton *>(QStringLiteral("btnF5"));
        f.show();
        EXPECT_FALSE(f3->isEnabled());
        produto->setFocus();
        produto->setText(QStringLiteral("1311"));
        tecla(produto, Qt::Key_Return);
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblProduto"))->text(), QStringLiteral("X-Salada"));
        EXPECT_EQ(grade->model()->rowCount(), 6);
        EXPECT_EQ(f3->isEnabled(), !sincronismo);

        emit grade->clicked(grade->model()->index(0, 0));
        EXPECT_EQ(f.estado(), QLatin1Char('E'));
        EXPECT_EQ(ingrediente->text(), QStringLiteral("1313"));
        EXPECT_TRUE(f4->isEnabled());
        EXPECT_EQ(f5->isEnabled(), !sincronismo);
        EXPECT_TRUE(f.findChild<QCheckBox *>(QStringLiteral("cbOperacao1"))->isChecked());
        EXPECT_FALSE(f.findChild<QCheckBox *>(QStringLiteral("cbOperacao2"))->isChecked());

        prompter->esperarMensagem(QStringLiteral("O Produto (Ingrediente) não pode ser o mesmo que o Produto base."));
        ingrediente->setFocus();
        ingrediente->setText(QStringLiteral("1311"));
        tecla(ingrediente, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), ingrediente);
        f.reject();
    }
}

// F2 in the product field searches the products; the choice is confirmed as with Enter.
TEST_F(RestricaoComposicaoTeste, F2SearchesAndConfirmsTheProduct)
{
    TfrmConfigRestricaoComp f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(esperarAte([&f] { return f.isActiveWindow(); }));
    auto *produto = f.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    produto->setFocus();
    aoAbrirModal(QStringLiteral("frmPesqProduto"), [](QWidget *w) {
        auto *d = static_cast<TfrmPesqProduto *>(w);
        digitar(d->edCampoPesquisa, "X-SALADA");
        tecla(d->edCampoPesquisa, Qt::Key_Return);
    });
    tecla(&f, Qt::Key_F2);
    EXPECT_EQ(produto->text(), QStringLiteral("1311"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblProduto"))->text(), QStringLiteral("X-Salada"));
    EXPECT_EQ(f.findChild<QTableView *>(QStringLiteral("grdLinhas"))->model()->rowCount(), 6);
    f.reject();
}

} // namespace
