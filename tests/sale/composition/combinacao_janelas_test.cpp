// Both combination windows offscreen, driven as an operator does: the touch window by its tiles
// and receipt column, the keyboard window by codes and keys, each to a launch into the counter
// sale, and cancelled leaving the sale as it was.
#include "combinacao_fixture.h"

#include "core/db/ClientDataSet.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace Combinacao;

namespace {

Currency c(const char *v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

// Touches the tile whose text starts with the description.
void tocar(QWidget *w, const QString &descricao)
{
    auto *grupos = w->findChild<QListView *>(QStringLiteral("dbcgGrupo"));
    auto *produtos = w->findChild<QListView *>(QStringLiteral("dbcgProduto"));
    ASSERT_TRUE(grupos && produtos);
    for (int g = 0; g < grupos->model()->rowCount(); ++g) {
        grupos->setCurrentIndex(grupos->model()->index(g, 0));
        for (int p = 0; p < produtos->model()->rowCount(); ++p) {
            const QModelIndex i = produtos->model()->index(p, 0);
            if (i.data().toString().startsWith(descricao)) {
                emit produtos->clicked(i);
                return;
            }
        }
    }
    FAIL() << "no tile " << descricao.toStdString();
}

void clicar(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_TRUE(b) << nome;
    b->click();
}

std::vector<int> numerosEntrada(QWidget *w)
{
    std::vector<int> r;
    for (const ItemCombinacao &it : static_cast<TfrmTouchCombProduto *>(w)->lista().itens())
        r.push_back(it.COM_NULA);
    return r;
}

class JanelasCombinacao : public CombinacaoTeste
{
};

TEST_F(JanelasCombinacao, TouchPorTilesExclusaoLimiteELancamento)
{
    fiscal(true);
    prompter->esperarMensagem(QStringLiteral("É necessário, no mínimo, dois produtos."))
        .esperarMensagem(QStringLiteral("Quantidade excedida de combinação. (Máximo 3 produtos)"));
    prompter->responder(true, QStringLiteral("Confirma exclusão do item de combinação Pizza marguerita?"));
    std::vector<int> numeros;
    bool ficouAberta = false;
    aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
        tocar(w, QStringLiteral("Pizza calabresa"));
        clicar(w, "btConfirmar"); // one product is not a combination
        ficouAberta = w->isVisible();
        tocar(w, QStringLiteral("Pizza marguerita"));
        tocar(w, QStringLiteral("Pizza quatro queijos"));
        tocar(w, QStringLiteral("Pizza calabresa")); // a fourth is refused
        // Deleting the second entry, then adding another: the numbers are never reused.
        auto *cupom = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
        cupom->setCurrentIndex(cupom->model()->index(1, 0));
        clicar(w, "btExcluir");
        tocar(w, QStringLiteral("Pizza marguerita"));
        numeros = numerosEntrada(w);
        clicar(w, "btConfirmar");
    });
    const ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(parametros(true));
    aplicar(r);
    EXPECT_TRUE(ficouAberta);
    EXPECT_EQ(numeros, (std::vector<int>{1, 3, 4}));
    ASSERT_TRUE(r.combinou);
    EXPECT_EQ(r.linhasLancadas, 3);
    EXPECT_EQ(r.vTotBruto, c("50")); // the demo charges the highest price, in thirds
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_COMBINADO = 1",
                  {{"C", bal->iVEN_CONTROLE}})
                  .asInteger(),
              3);
    // The receipt list marks where the combination begins and ends.
    ClientDataSet &cupom = bal->cdsCupom;
    ASSERT_EQ(cupom.RecordCount(), 3);
    cupom.First();
    EXPECT_EQ(cupom.FieldByName(QStringLiteral("SeparadorInicio")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(cupom.FieldByName(QStringLiteral("Linha2")).asString().contains(QStringLiteral("1/3")));
    cupom.Last();
    EXPECT_EQ(cupom.FieldByName(QStringLiteral("SeparadorFim")).asString(), QStringLiteral("S"));
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("1/3 Pizza calabresa"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("16,66"))) << rolo.toStdString(); // the last share takes what is left
}

TEST_F(JanelasCombinacao, TouchCodigoNaoHabilitadoECancelar)
{
    prompter->esperarMensagem(QStringLiteral("Produto não encontrado para combinação."));
    int itens = -1;
    aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
        clicar(w, "btLanctoCodigo");
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        ASSERT_TRUE(ed && ed->isVisible());
        ed->setText(QStringLiteral("1")); // cheese bread: not for combinations
        clicar(w, "btnEnter");
        ed->setText(QStringLiteral("1331"));
        clicar(w, "btnEnter");
        itens = static_cast<TfrmTouchCombProduto *>(w)->lista().quantidade();
        clicar(w, "btCancelar"); // closes at once, whatever the list holds
    });
    const ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(parametros(true));
    EXPECT_EQ(itens, 1);
    EXPECT_FALSE(r.combinou);
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_FALSE(md->gb_GerouHoraAberVend); // the window's opening time was given back
}

TEST_F(JanelasCombinacao, TouchSemProdutoCombinavelNaoAbre)
{
    executar("UPDATE RCADPRODUTO SET PRO_COMBINACAO = 'N'");
    prompter->esperarMensagem(QStringLiteral("Não há produto cadastrado ou não configurado para combinação."));
    EXPECT_FALSE(TfrmTouchCombProduto::ExibirForm(parametros(true)).combinou);
}

TEST_F(JanelasCombinacao, TecladoPorCodigoComObservacao)
{
    abrirVendaComItem();
    const int itensAntes = MD->cdsVendaItem.RecordCount();
    auto par = parametros(false);
    par.EditarObservacao = [](QString &obs) {
        obs = QStringLiteral("BEM ASSADA");
        return true;
    };
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        ASSERT_TRUE(ed);
        ed->setFocus();
        digitar(ed, QStringLiteral("13a31")); // letters do not reach the field
        EXPECT_EQ(ed->text(), QStringLiteral("1331"));
        tecla(w, Qt::Key_Return);
        digitar(ed, QStringLiteral("1333"));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(w->findChild<QAbstractItemView *>(QStringLiteral("DBGrid1"))->model()->rowCount(), 2);
        tecla(w, Qt::Key_Asterisk, Qt::KeypadModifier);
        tecla(w, Qt::Key_F5);
    });
    const ResultadoCombinacao r = TfrmCombProduto::ExibirForm(par);
    aplicar(r);
    ASSERT_TRUE(r.combinou);
    EXPECT_EQ(MD->cdsVendaItem.RecordCount(), itensAntes + 2);
    EXPECT_EQ(r.vTotBruto, c("5.50") + c("46")); // the highest of 40 and 46, in halves
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_NUMLANCTO = 3",
                  {{"C", bal->iVEN_CONTROLE}})
                  .asString(),
              QStringLiteral("BEM ASSADA"));
}

TEST_F(JanelasCombinacao, TecladoEscPerguntaAntesDeCancelar)
{
    abrirVendaComItem();
    const int itensAntes = MD->cdsVendaItem.RecordCount();
    const Currency bruto = bal->vTotBruto;
    prompter->responder(false, QStringLiteral("Deseja realmente cancelar a Combinação de Produto?"))
        .responder(true, QStringLiteral("Deseja realmente cancelar a Combinação de Produto?"));
    bool continuouAberta = false;
    aoAbrirModal(QStringLiteral("TfrmCombProduto"), [&](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edCodigo"));
        digitar(ed, QStringLiteral("1332"));
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape); // answered no: the window and its list stay
        continuouAberta = w->isVisible();
        tecla(w, Qt::Key_Escape); // answered yes
    });
    const ResultadoCombinacao r = TfrmCombProduto::ExibirForm(parametros(false));
    EXPECT_TRUE(continuouAberta);
    EXPECT_FALSE(r.combinou);
    EXPECT_EQ(MD->cdsVendaItem.RecordCount(), itensAntes);
    EXPECT_EQ(r.vTotBruto, bruto);
}

TEST_F(JanelasCombinacao, TouchTeclasDeFuncaoSoComAtalhos)
{
    for (const bool atalhos : {false, true}) {
        SCOPED_TRACE(atalhos ? "com atalhos" : "sem atalhos");
        ParametrosCombinacao par = parametros(true);
        par.Atalhos = atalhos;
        QString legenda;
        bool abertaAposF5 = false;
        aoAbrirModal(QStringLiteral("TfrmTouchCombProduto"), [&](QWidget *w) {
            legenda = w->findChild<QPushButton *>(QStringLiteral("btConfirmar"))->text();
            tocar(w, QStringLiteral("Pizza calabresa"));
            tocar(w, QStringLiteral("Pizza marguerita"));
            tecla(w, Qt::Key_F5);
            abertaAposF5 = w->isVisible();
            if (abertaAposF5)
                clicar(w, "btCancelar");
        });
        const ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(par);
        aplicar(r);
        EXPECT_EQ(legenda, atalhos ? QStringLiteral("Confirmar (F5)") : QStringLiteral("Confirmar"));
        EXPECT_EQ(abertaAposF5, !atalhos);
        EXPECT_EQ(r.combinou, atalhos);
    }
}

} // namespace
