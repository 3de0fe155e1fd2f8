// The store's production terminals and their products' displays: what a terminal must pass to
// be saved, the code taken meanwhile by another terminal, the deletes refused while the terminal
// is in use, and the per-product displays (rows created, line check, batched save, reference
// products following the products they name).
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/producao/CadTRP.h"
#include "backoffice/producao/ConfigTRPProduto.h"
#include "backoffice/producao/ui/TfrmCadTRP.h"
#include "backoffice/producao/ui/TfrmConfigTRPProduto.h"
#include "core/counters/TMDCounters.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The tests cover two layers: the functions of CadTRP and ConfigTRPProduto called directly, and
// the two screens built on them. Every test begins without terminals or routes, and display then
// adds bare terminals straight into the table, without validation and without moving the code
// counter. Tests that depend on the counter therefore set it themselves. Messages raised along the
// way are queued on prompter beforehand, and semRespostasPendentes at the end proves that each one
// really appeared.
class CadTRPTeste : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        // What points at a terminal is cleared first and the terminals last, so that no reference
        // stands in the way of the deletion.
        executar(QStringLiteral("DELETE FROM RELTRPPRODUTO"));
        executar(QStringLiteral("DELETE FROM RELTRPPDV"));
        executar(QStringLiteral("UPDATE RCADPRODUTO SET TRP_CODIGO = NULL"));
        executar(QStringLiteral("DELETE FROM CADTRP"));
        // PDV 1 is the one the area fields and the PDV routes use. The statement works whether or
        // not the base data already has it.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 1, 'CAIXA 1') "
                                "MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    }
    void display(int codigo, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, :C, :D)"),
                 {{"C", codigo}, {"D", descricao}});
    }
    static CadTRP::Dados novo(int codigo, const char *nome)
    {
        // Everything except the code and the name keeps the defaults of Dados, so a test sets just
        // what it is about.
        CadTRP::Dados d;
        d.TRP_CODIGO = codigo;
        d.TRP_DESCRICAO = QString::fromUtf8(nome);
        return d;
    }
};

} // namespace

TEST_F(CadTRPTeste, RecusasAoSalvar)
{
    display(1, QStringLiteral("COZINHA"));
    using CadTRP::Campo;
    using CadTRP::Tipo;
    struct Caso
    {
        // The names appear in the failure messages, since all cases run in one loop.
        const char *nome;
        std::function<void(CadTRP::Dados &)> preparar;
        const char *mensagem; // nullptr: accepted
        Campo campo;
    };
    const Caso casos[] = {
        {"cor sem tempo, por área", [](CadTRP::Dados &d) { d.tipo = Tipo::PorArea; d.areas = 1; d.pdvArea[0] = 1; d.mudarCor = true; },
         "Informe o tempo (em segundos) para que o pedido mude de cor no TRP.", Campo::MudarCorTempo},
        {"cor sem tempo, todos", [](CadTRP::Dados &d) { d.tipo = Tipo::Todos; d.mudarCor = true; },
         "Informe o tempo (em segundos) para que o pedido mude de cor no TRP.", Campo::MudarCorTempo},
        {"baixar sem tempo, área/pedido", [](CadTRP::Dados &d) { d.tipo = Tipo::PorAreaPedido; d.ocultarPedido = true; },
         "Informe o tempo (em segundos) para que o pedido seja baixado no TRP.", Campo::OcultarTempo},
        {"cor sem tempo, por pedido", [](CadTRP::Dados &d) { d.tipo = Tipo::PorPedido; d.mudarCor = true; }, nullptr, Campo::Nenhum},
        {"cor sem tempo, consolidado", [](CadTRP::Dados &d) { d.tipo = Tipo::Consolidado; d.mudarCor = true; }, nullptr, Campo::Nenhum},
        {"controle desconhecido", [](CadTRP::Dados &d) { d.TRP_CODIGO_CONTROLE = 9; }, "TRP não cadastrado.", Campo::Controle},
        {"contingência desconhecida", [](CadTRP::Dados &d) { d.TRP_CODIGO_CONTINGENCIA = 9; }, "TRP não cadastrado.", Campo::Contingencia},
        {"controle registrado", [](CadTRP::Dados &d) { d.TRP_CODIGO_CONTROLE = 1; d.TRP_CODIGO_CONTINGENCIA = 1; }, nullptr, Campo::Nenhum},
        {"área 3 de 3 vazia", [](CadTRP::Dados &d) { d.tipo = Tipo::PorArea; d.areas = 3; d.pdvArea[0] = d.pdvArea[1] = 1; },
         "Informe o código do PDV para a área 3.", Campo::Area3},
        {"áreas de outro layout ignoradas", [](CadTRP::Dados &d) { d.tipo = Tipo::PorAreaPedido; d.areas = 12; }, nullptr, Campo::Nenhum},
        {"painel sem código", [](CadTRP::Dados &d) { d.enviarPainelSenha = true; }, "Informe o código do Painel de Senha.", Campo::Painel},
    };
    for (const Caso &c : casos) {
        // A fresh terminal per case, so that one case's settings do not reach the next. Terminal 1
        // is stored and 9 is not, which is what the control and contingency cases rely on.
        CadTRP::Dados d = novo(2, "BAR");
        c.preparar(d);
        // The refusal is returned with its field instead of being shown, so no message is queued
        // here and a screen can put the focus on the right field.
        const std::optional<CadTRP::Recusa> r = CadTRP::Validar(1, d);
        if (!c.mensagem) {
            EXPECT_FALSE(r.has_value()) << c.nome << ": " << (r ? r->mensagem.toStdString() : std::string());
            // An accepted case has no refusal to read, so the checks on its text and field are
            // skipped.
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r->campo, c.campo) << c.nome;
    }
    // What each layout stores as its number of areas.
    CadTRP::Dados d = novo(2, "BAR");
    d.tipo = Tipo::PorAreaPedido;
    d.areas = 12;
    EXPECT_EQ(CadTRP::QtdeAreas(d), 12);
    d.areas = 3;
    EXPECT_EQ(CadTRP::QtdeAreas(d), 8);
    d.tipo = Tipo::PorArea;
    d.areas = 0;
    EXPECT_EQ(CadTRP::QtdeAreas(d), 1);
    d.tipo = Tipo::Todos;
    EXPECT_EQ(CadTRP::QtdeAreas(d), 0);
}

TEST_F(CadTRPTeste, CodigoTomadoNoMeioTempoVaiParaOProximoLivre)
{
    display(5, QStringLiteral("COZINHA"));
    CadTRP::Dados d = novo(5, "bar do salão");
    d.tipo = CadTRP::Tipo::PorArea;
    d.areas = 2;
    d.pdvArea[0] = 1;
    d.pdvArea[1] = 1;
    d.pdvArea[2] = 1; // beyond the areas: not stored
    // The last argument marks an inclusion. Code 5 is already stored, so the terminal goes to 6,
    // and the caller has to use the returned code and not the one it passed.
    const int gravado = CadTRP::Gravar(1, d, true);
    EXPECT_EQ(gravado, 6);
    EXPECT_EQ(ler(QStringLiteral("SELECT TRP_DESCRICAO FROM CADTRP WHERE TRP_CODIGO = 6")).asString(), QStringLiteral("BAR DO SALÃO"));
    // The layout letter and the number of areas are joined in SQL, where a NULL on either side
    // would make the whole text NULL, so "A2" proves both are stored.
    EXPECT_EQ(ler(QStringLiteral("SELECT TRP_TIPO || TRP_QTDEAREA FROM CADTRP WHERE TRP_CODIGO = 6")).asString(), QStringLiteral("A2"));
    EXPECT_TRUE(ler(QStringLiteral("SELECT PDV_CODIGOAREA3 FROM CADTRP WHERE TRP_CODIGO = 6")).isNull());
    // A control terminal that was not given is stored as NULL, not as 0.
    EXPECT_TRUE(ler(QStringLiteral("SELECT TRP_CODIGO_CONTROLE FROM CADTRP WHERE TRP_CODIGO = 6")).isNull());
    EXPECT_EQ(MDCounters(*md).ExibirControle(1, QStringLiteral("TRP_CODIGO")), 6);
    EXPECT_TRUE(auditoria().contains(QStringLiteral("1/33/1/6 - BAR DO SALÃO"))) << auditoria().join(QLatin1Char('\n')).toStdString();

    // An edit keeps the code and changes the rest.
    d.TRP_CODIGO = 6;
    // PorPedido has no areas. The two areas and their PDVs are still set in d, yet the edit must
    // clear the number and the PDV codes in the row.
    d.tipo = CadTRP::Tipo::PorPedido;
    EXPECT_EQ(CadTRP::Gravar(1, d, false), 6);
    EXPECT_TRUE(ler(QStringLiteral("SELECT TRP_QTDEAREA FROM CADTRP WHERE TRP_CODIGO = 6")).isNull());
    EXPECT_TRUE(ler(QStringLiteral("SELECT PDV_CODIGOAREA1 FROM CADTRP WHERE TRP_CODIGO = 6")).isNull());
    const std::optional<CadTRP::Dados> lido = CadTRP::Carregar(1, 6);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->tipo, CadTRP::Tipo::PorPedido);
    // The test never set this flag, so it checks that the default survives being saved, edited and
    // loaded.
    EXPECT_TRUE(lido->regTempoProducao);
}

TEST_F(CadTRPTeste, ExclusaoRecusadaEnquantoEmUso)
{
    display(1, QStringLiteral("COZINHA"));
    display(2, QStringLiteral("EXPEDIÇÃO"));
    display(3, QStringLiteral("BAR"));
    // One way of using terminal 3: the statement that creates the use and the one that ends it.
    struct Uso
    {
        const char *nome, *usar, *liberar;
    };
    // Each use is ended before the next begins, so every refusal has a single cause. The open
    // order is not deleted but set to 'F', so a closed order may keep naming the terminal without
    // blocking its deletion.
    const Uso usos[] = {
        {"rota de produto", "INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 2, 3)",
         "DELETE FROM RELTRPPRODUTO"},
        {"rota por PDV", "INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 1, 1, 3)",
         "DELETE FROM RELTRPPDV"},
        {"PDV que mostra a tela", "UPDATE CADPDV SET PDV_TRP = 3 WHERE PDV_CODIGO = 1", "UPDATE CADPDV SET PDV_TRP = 0"},
        {"contingência de outro", "UPDATE CADTRP SET TRP_CODIGO_CONTINGENCIA = 3 WHERE TRP_CODIGO = 1",
         "UPDATE CADTRP SET TRP_CODIGO_CONTINGENCIA = NULL"},
        {"pedido aberto", "INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE) VALUES (1, 3, 1, 1, '2026-12-15', 1)",
         "UPDATE TRP SET TRP_SITUACAO = 'F'"},
    };
    for (const Uso &u : usos) {
        executar(QString::fromUtf8(u.usar));
        prompter->esperarMensagemContendo(QStringLiteral("relacionado"));
        EXPECT_FALSE(CadTRP::Excluir(1, 3, QStringLiteral("BAR"))) << u.nome;
        // The refusal must leave the row in place, not just show the message.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADTRP WHERE TRP_CODIGO = 3")), 1) << u.nome;
        executar(QString::fromUtf8(u.liberar));
    }
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // Free now: it goes, and the counter falls back so that the next terminal reuses the code.
    MDCounters(*md).GerarControle(1, QStringLiteral("TRP_CODIGO"), 3, true);
    EXPECT_TRUE(CadTRP::Excluir(1, 3, QStringLiteral("BAR")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADTRP WHERE TRP_CODIGO = 3")), 0);
    EXPECT_EQ(MDCounters(*md).ExibirControle(1, QStringLiteral("TRP_CODIGO")), 2);
}

TEST_F(CadTRPTeste, TerminaisPorProduto)
{
    std::vector<ConfigTRPProduto::Linha> linhas;
    prompter->esperarMensagem(QStringLiteral("Não existe TRP cadastrado para configurar."));
    // Loading already creates missing rows, so it stops with the message before that step when
    // there is no terminal.
    EXPECT_FALSE(ConfigTRPProduto::Carregar(1, 0, linhas));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO")), 0) << "no rows before a terminal exists";

    display(1, QStringLiteral("COZINHA"));
    display(2, QStringLiteral("BAR"));
    // Every product gets its three rows with terminal 0 and is listed with empty terminals.
    ASSERT_TRUE(ConfigTRPProduto::Carregar(1, 0, linhas));
    const int produtos = contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO WHERE LOJ_CODIGO = 1"));
    ASSERT_GT(produtos, 1);
    // The number is taken from the product table and not written down, so the test holds for
    // whatever products the base data brings.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE TRP_CODIGO = 0")), 3 * produtos);
    ASSERT_EQ(int(linhas.size()), produtos);
    EXPECT_EQ(linhas[0].trp[0], 0);
    EXPECT_TRUE(linhas[0].descricao[0].isEmpty());

    // The line check: an unknown TRP 2 goes back; with TRP 1 empty the refusal is TRP 1's and
    // TRP 2 keeps what was typed, without a name.
    const std::vector<ConfigTRPProduto::Display> displays = ConfigTRPPDV::Displays(1);
    ConfigTRPProduto::Linha l = linhas[0];
    l.trp[0] = 1;
    l.trp[1] = 2;
    // The values the line had before the edit, which an unknown terminal falls back to. The check
    // returns the position, 1 to 3, of the terminal it refused.
    const int antes[3] = {0, 0, 0};
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    // The line holds 1, 2, 0: the first two are known, and 0 counts as an unknown terminal, so the
    // third is refused.
    EXPECT_EQ(ConfigTRPProduto::ValidarLinha(displays, l, antes), 3) << "TRP 3 is 0";
    l = linhas[0];
    const int validos[3] = {1, 1, 1};
    l.trp[0] = 1;
    l.trp[1] = 9;
    l.trp[2] = 1;
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    EXPECT_EQ(ConfigTRPProduto::ValidarLinha(displays, l, validos), 2);
    // The line held 1, 9, 1. The 9 is replaced by the earlier value 1, and the name is that of
    // terminal 1 again.
    EXPECT_EQ(l.trp[1], 1);
    EXPECT_EQ(l.descricao[1], QStringLiteral("COZINHA"));
    l = linhas[0];
    l.trp[0] = 0;
    l.trp[1] = 2;
    // The lines loaded above have empty names, so an old one is put in to make its clearing
    // visible.
    l.descricao[1] = QStringLiteral("VELHO");
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    EXPECT_EQ(ConfigTRPProduto::ValidarLinha(displays, l, antes), 1);
    EXPECT_EQ(l.trp[1], 2);
    EXPECT_TRUE(l.descricao[1].isEmpty());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(CadTRPTeste, GravacaoEmLotesDeCemProdutosESeguidaPelasReferencias)
{
    display(1, QStringLiteral("COZINHA"));
    display(2, QStringLiteral("BAR"));
    // 250 is not a multiple of 100, so the last batch is a partial one. The codes from 20000 on
    // let the checks below pick out these products.
    for (int p = 0; p < 250; ++p)
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, "
                                "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
                                "VALUES (1, :P, :D, :D, 'UN', 'S', 'N', 'N', 'N')"),
                 {{"P", 20000 + p}, {"D", QStringLiteral("LOTE %1").arg(p, 3, 10, QLatin1Char('0'))}});
    // Product 20001 takes its settings from 20000.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 20000 WHERE PRO_CODIGO = 20001"));
    // Loading creates the three rows of each new product, which the save then fills.
    std::vector<ConfigTRPProduto::Linha> todas;
    ASSERT_TRUE(ConfigTRPProduto::Carregar(1, 0, todas));
    // Just the new products go into the save, so the count of commands does not depend on the base
    // data.
    std::vector<ConfigTRPProduto::Linha> linhas;
    for (const auto &l : todas)
        if (l.PRO_CODIGO >= 20000)
            linhas.push_back(l);
    ASSERT_EQ(linhas.size(), 250u);
    for (auto &l : linhas)
        if (l.PRO_CODIGOREFERENCIA == 0) {
            // Product 20001 names a reference and is left out, so it can get terminals 1 and 2
            // only through the copy from 20000.
            l.trp[0] = 1;
            l.trp[1] = 2;
        }
    int comandos = 0;
    // The copy to the products that name a reference runs under the wait notice.
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    ASSERT_TRUE(ConfigTRPProduto::Salvar(1, linhas, &comandos));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // 250 lines in batches of 100 make 100 + 100 + 50, hence three commands and not one per
    // product.
    EXPECT_EQ(comandos, 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE PRO_CODIGO >= 20000 AND TPP_SEQUENCIA = 1 AND TRP_CODIGO = 1")), 250)
        << "the reference product follows the one it names";
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE PRO_CODIGO >= 20000 AND TPP_SEQUENCIA = 2 AND TRP_CODIGO = 2")), 250);
    // The third terminal was never set and is stored as 0. The save takes the lines as they are
    // and does not put them through the line check.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE PRO_CODIGO >= 20000 AND TPP_SEQUENCIA = 3 AND TRP_CODIGO = 0")), 250);
    // Without this, a second save would treat lines already stored as changed.
    EXPECT_FALSE(linhas[0].alterada()) << "saved lines take their values as the originals";
}

// The registration screen: the layout decides the areas offered and the area fields open, a
// missing area terminal stops the save on its field, and the terminal is stored once complete.
TEST_F(CadTRPTeste, TelaDeCadastroSegueOLayout)
{
    display(1, QStringLiteral("COZINHA"));
    // display leaves the counter alone, so it is set to 1 here and the screen's new terminal gets
    // code 2.
    MDCounters(*md).GerarControle(1, QStringLiteral("TRP_CODIGO"), 1, true);
    Untcadpadrao::SetCodControle(QStringLiteral("TRP_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadTRP"));
    TfrmCadTRP f;
    ASSERT_TRUE(CadastroCatalogoVenda::PrepararLojas(f, QStringLiteral("frmCadTRP")));
    f.show();
    tecla(&f, Qt::Key_F3);
    ASSERT_EQ(f.cEstadoTabela, 'I');
    EXPECT_TRUE(f.ckbRegTempo->isChecked()) << "production time registered by default";
    f.edtDescricao->setText(QStringLiteral("expedição"));
    // The enum's number is used as the list index, so the entries must stay in the order of Tipo.
    f.cbxTipo->setCurrentIndex(int(CadTRP::Tipo::PorAreaPedido));
    EXPECT_EQ(f.cbxAreas->count(), 2);
    // This layout offers 8 or 12 areas, so the second entry means 12. Its areas take no PDV, and
    // the area fields stay closed.
    f.cbxAreas->setCurrentIndex(1);
    EXPECT_EQ(f.dados().areas, 12);
    EXPECT_FALSE(f.edtArea[0]->isEnabled());
    f.cbxTipo->setCurrentIndex(int(CadTRP::Tipo::PorArea));
    ASSERT_EQ(f.cbxAreas->count(), 4);
    f.cbxAreas->setCurrentIndex(1); // two areas
    EXPECT_TRUE(f.edtArea[1]->isEnabled());
    EXPECT_FALSE(f.edtArea[2]->isEnabled());
    f.edtArea[0]->setText(QStringLiteral("1"));
    // Text can be set by code even in a closed field, so the third area is filled too, to prove
    // that the change of layout empties it.
    f.edtArea[2]->setText(QStringLiteral("1"));
    f.edtArea[1]->setText(QStringLiteral("1"));
    f.cbxAreas->setCurrentIndex(0); // back to one area: the second's field empties
    EXPECT_TRUE(f.edtArea[1]->text().isEmpty());
    EXPECT_TRUE(f.edtArea[2]->text().isEmpty());
    // Going back to two areas does not bring the old PDV back, so the second field is open and
    // empty when the save is tried.
    f.cbxAreas->setCurrentIndex(1);
    prompter->esperarMensagem(QStringLiteral("Informe o código do PDV para a área 2."));
    f.btnSalvarClick();
    // focusWidget gives the field that holds the focus within the form, even when the window is
    // not the active one, as can happen in a test run.
    EXPECT_EQ(f.focusWidget(), f.edtArea[1]);
    // Just the terminal from display is stored. No answer was queued for the confirmation either,
    // since the refusal must come before it.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADTRP")), 1);
    // The picture is taken only when the variable names a folder, and no check depends on it.
    if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
        f.grab().save(QDir(pasta).filePath(QStringLiteral("cadastro-trp.png")));
    f.edtArea[1]->setText(QStringLiteral("1"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    f.btnSalvarClick();
    // The typed name is stored in capitals, and the joined text would be NULL if the second area's
    // PDV were missing.
    EXPECT_EQ(ler(QStringLiteral("SELECT TRP_DESCRICAO || '/' || TRP_TIPO || TRP_QTDEAREA || '/' || PDV_CODIGOAREA2 FROM CADTRP "
                                 "WHERE TRP_CODIGO = 2")).asString(),
              QStringLiteral("EXPEDIÇÃO/A2/1"));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// The per-product screen: no terminal to choose, the products listed with their terminals, an
// edit checked along its line.
TEST_F(CadTRPTeste, TelaPorProdutoListaTodosOsProdutos)
{
    display(1, QStringLiteral("COZINHA"));
    TfrmConfigTRPProduto f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    EXPECT_EQ(f.objectName(), QStringLiteral("frmConfigTRPProduto"));
    // The screen shares its fields and column numbers with the per-PDV configuration, so the PDV
    // field exists but must stay hidden.
    EXPECT_FALSE(f.edtPDV->isVisible());
    ASSERT_TRUE(f.Consultar());
    ASSERT_GT(f.dbgCadProdutoVenda->rowCount(), 0);
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    // Changing the text of a table item makes Qt report an edit, so the check runs inside this
    // call and its message has to be queued beforehand. The line is now 0, 1, 0 and is refused at
    // the first terminal, while the typed 1 stays without a name.
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->setText(QStringLiteral("1")); // TRP 1 still 0
    EXPECT_EQ(f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP1)->text(), QStringLiteral("0"));
    EXPECT_EQ(f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP2)->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cDesc2)->text().isEmpty());
    // Its TRP 3 is still 0: the line is refused there, TRP 1 and 2 keep their names.
    prompter->esperarMensagem(QStringLiteral("TRP não cadastrado."));
    // The line becomes 1, 1, 0. The check now gets past both terminals and fills in their names,
    // the second one's included, before it stops at the third.
    f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cTRP1)->setText(QStringLiteral("1"));
    EXPECT_EQ(f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cDesc2)->text(), QStringLiteral("COZINHA"));
    EXPECT_EQ(f.dbgCadProdutoVenda->item(0, TfrmConfigTRPPDV::cDesc1)->text(), QStringLiteral("COZINHA"));
    if (const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS"); !pasta.isEmpty())
        f.grab().save(QDir(pasta).filePath(QStringLiteral("configuracao-trp-produto.png")));
    ASSERT_TRUE(f.Salvar());
    // One product was edited, so exactly one first-position row names terminal 1, and the refused
    // third terminal did not stop the save.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE TPP_SEQUENCIA = 1 AND TRP_CODIGO = 1")), 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}
