// The guided-sale configuration: steps checked and kept per product, replicated to a product or
// to a touch group, locked when the head office keeps them, and the screen reached from the
// guided-sale menu.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ConfigVendaOrientada.h"
#include "backoffice/catalogue/ui/TfrmConfigVendaOrientada.h"
#include "backoffice/catalogue/ui/TfrmConsProdutosVendaOrientada.h"
#include "backoffice/catalogue/ui/TfrmMenuTouchPDA.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"

#include <QPushButton>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QCoreApplication>

namespace {

using ConfigVendaOrientada::Passo;

class ConfigVO : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoVendaTeste::SetUp();
        if (HasFatalFailure())
            return;
        executar("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConfigVendaOrientada', 'Configuração de venda orientada')");
        executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'ANA', 'frmConfigVendaOrientada', 2)");
        executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', 'frmConfigVendaOrientada', 1)");
    }
    void passo(int produto, int seq, int grupo, int fixo, const char *qtde, const char *obrig, int ref = 0)
    {
        executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, CVO_QTDE, "
                 "CVO_OBRIGATORIO, PRO_CODIGOREF) VALUES (1, :P, :S, :G, :F, :Q, :O, :R)",
                 {{"P", produto}, {"S", seq}, {"G", grupo > 0 ? SqlValue(grupo) : SqlValue()},
                  {"F", fixo > 0 ? SqlValue(fixo) : SqlValue()}, {"Q", Currency::fromString(QString::fromLatin1(qtde))},
                  {"O", QString::fromLatin1(obrig)}, {"R", ref}});
    }
    // The screen shown and active, as the operator has it (the keys go to the focused field), on
    // the product given (0: none yet).
    void abrirAtiva(TfrmConfigVendaOrientada &f, int produto = 0)
    {
        ASSERT_TRUE(f.PrepararLojas());
        f.show();
        f.activateWindow();
        ASSERT_TRUE(esperarAte([&f] { return f.isActiveWindow(); }));
        if (produto > 0) {
            f.edProduto->setText(QString::number(produto));
            ASSERT_TRUE(f.escolherProduto());
        }
    }
    QString passos(int produto)
    {
        return ler("SELECT LIST(CVO_SEQUENCIA || ':' || COALESCE(GRT_CODIGO, '-') || ':' || COALESCE(PRO_CODIGO_VO, '-') || ':' "
                   "|| CAST(CVO_QTDE AS NUMERIC(9,3)) || ':' || CVO_OBRIGATORIO || ':' || COALESCE(PRO_CODIGOREF, 0), ' ') "
                   "FROM (SELECT * FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P ORDER BY CVO_SEQUENCIA)",
                   {{"P", produto}})
            .asString();
    }
};

TEST_F(ConfigVO, StepIsCheckedInOrderAndKept)
{
    for (int s : {1, 2, 5})
        passo(1, s, 1, 0, "1", "S");
    EXPECT_EQ(ConfigVendaOrientada::ProximaSequencia(1, 1), 6);
    EXPECT_EQ(ConfigVendaOrientada::ProximaSequencia(1, 2), 1);
    struct Caso
    {
        const char *nome;
        Passo passo;
        const char *qtde;
        const char *mensagem; // nullptr: kept
    };
    for (const Caso &c : {Caso{"no step number", {.CVO_SEQUENCIA = 0, .Grupo = true, .Codigo = 1}, "1", "Informe a Seqüência de lançamento. "},
                          Caso{"no type", {.CVO_SEQUENCIA = 1, .Grupo = true, .TipoInformado = false, .Codigo = 1}, "1",
                               "Selecione o tipo de item."},
                          Caso{"no group", {.CVO_SEQUENCIA = 1, .Grupo = true}, "1", "Informe o Grupo. "},
                          Caso{"no product", {.CVO_SEQUENCIA = 1, .Grupo = false}, "1", "Informe o Produto. "},
                          Caso{"unknown group", {.CVO_SEQUENCIA = 1, .Grupo = true, .Codigo = 77}, "1", "Grupo de Produto Touch não cadastrado. "},
                          Caso{"unknown product", {.CVO_SEQUENCIA = 1, .Grupo = false, .Codigo = 7777}, "1", "Produto não cadastrado. "},
                          Caso{"no quantity", {.CVO_SEQUENCIA = 1, .Grupo = true, .Codigo = 1}, "", "Informe a Quantidade de Lançamento. "},
                          Caso{"zero", {.CVO_SEQUENCIA = 1, .Grupo = true, .Codigo = 1}, "0", "Quantidade Inválida!"},
                          Caso{"a thousand", {.CVO_SEQUENCIA = 1, .Grupo = false, .Codigo = 2}, "1000", "Quantidade Inválida!"},
                          Caso{"a fraction on a group", {.CVO_SEQUENCIA = 1, .Grupo = true, .Codigo = 1}, "1,5", "Quantidade Inválida!"}}) {
        SCOPED_TRACE(c.nome);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(ConfigVendaOrientada::Salvar(1, 2, c.passo, QString::fromLatin1(c.qtde), true));
        prompter->verificarPendentes();
    }
    EXPECT_EQ(passos(2), QString());
    // A product step of one and a half is mandatory and keeps no reference product; a group step of
    // twelve keeps its reference product while mandatory.
    ASSERT_TRUE(ConfigVendaOrientada::Salvar(1, 2, {.CVO_SEQUENCIA = 1, .Grupo = false, .Codigo = 101, .PRO_CODIGOREF = 5}, "1,5", true));
    ASSERT_TRUE(ConfigVendaOrientada::Salvar(1, 2, {.CVO_SEQUENCIA = 2, .Grupo = true, .Codigo = 2, .Obrigatorio = true, .PRO_CODIGOREF = 111},
                                             "12", true));
    EXPECT_EQ(passos(2), "1:-:101:1.500:S:0 2:2:-:12.000:S:111");
    // Edited into an optional step, the reference product goes.
    ASSERT_TRUE(ConfigVendaOrientada::Salvar(1, 2, {.CVO_SEQUENCIA = 2, .Grupo = true, .Codigo = 1, .PRO_CODIGOREF = 111}, "3", false));
    EXPECT_EQ(passos(2), "1:-:101:1.500:S:0 2:1:-:3.000:N:0");
    ASSERT_TRUE(ConfigVendaOrientada::Excluir(1, 2, 1));
    EXPECT_EQ(passos(2), "2:1:-:3.000:N:0");
}

TEST_F(ConfigVO, ReplicationReplacesTheDestinationsSteps)
{
    passo(1, 1, 1, 0, "1", "S", 101);
    passo(1, 2, 0, 111, "2", "S");
    passo(2, 7, 2, 0, "1", "N");
    ASSERT_TRUE(ConfigVendaOrientada::ReplicarParaProduto(1, 1, 2));
    EXPECT_EQ(passos(2), "1:1:-:1.000:S:0 2:-:111:2.000:S:0");
    EXPECT_EQ(passos(1), "1:1:-:1.000:S:101 2:-:111:2.000:S:0"); // the origin keeps its own

    // To a group holding the origin: every other product of the group takes the steps.
    ASSERT_TRUE(ConfigVendaOrientada::ReplicarParaGrupo(1, 1, 1));
    EXPECT_EQ(passos(101), "1:1:-:1.000:S:0 2:-:111:2.000:S:0");
    EXPECT_EQ(passos(102), "1:1:-:1.000:S:0 2:-:111:2.000:S:0");
    EXPECT_EQ(passos(1), "1:1:-:1.000:S:101 2:-:111:2.000:S:0");

    struct Caso
    {
        const char *nome;
        std::function<bool()> replicar;
        const char *mensagem;
    };
    for (const Caso &c : {Caso{"same product", [] { return ConfigVendaOrientada::ReplicarParaProduto(1, 1, 1); },
                               "Produto DESTINO deve ser diferente do produto ORIGEM. "},
                          Caso{"no destination", [] { return ConfigVendaOrientada::ReplicarParaProduto(1, 1, 0); }, "Informe o produto destino. "},
                          Caso{"origin without steps", [] { return ConfigVendaOrientada::ReplicarParaProduto(1, 3, 2); },
                               "Não há configurações de Venda Orientada para este produto. "},
                          Caso{"empty group", [] { return ConfigVendaOrientada::ReplicarParaGrupo(1, 1, 9); }, "Não há produtos para este grupo. "}}) {
        SCOPED_TRACE(c.nome);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(c.replicar());
        prompter->verificarPendentes();
    }
    EXPECT_EQ(passos(2), "1:1:-:1.000:S:0 2:-:111:2.000:S:0");
    // The product list of the guided sale, for every group and for one.
    EXPECT_EQ(ConfigVendaOrientada::ProdutosComVendaOrientada(1, 0).size(), 4u);
    EXPECT_EQ(ConfigVendaOrientada::ProdutosComVendaOrientada(1, 2).size(), 0u);
}

// "Executar" without an origin asks for it, whether or not a destination kind was chosen, and the
// panel stays; with an origin and no destination kind nothing is copied and the panel closes.
TEST_F(ConfigVO, ReplicationWithoutAnOriginAsksForIt)
{
    TfrmConfigVendaOrientada f;
    ASSERT_TRUE(f.PrepararLojas());
    f.show();
    f.edProduto->setFocus();
    f.btnAvancado->click();
    ASSERT_TRUE(f.pnlReplicar->isVisible());
    prompter->esperarMensagem(QStringLiteral("Informe o produto origem. "));
    f.btnExecutar->click();
    prompter->verificarPendentes();
    EXPECT_TRUE(f.pnlReplicar->isVisible());
    f.edOrigem->setText(QStringLiteral("1"));
    f.btnExecutar->click();
    EXPECT_FALSE(f.pnlReplicar->isVisible());
}

TEST_F(ConfigVO, StepsKeptByTheHeadOfficeOrAViewerCannotChange)
{
    EXPECT_TRUE(ConfigVendaOrientada::PodeAlterar(2));
    EXPECT_FALSE(ConfigVendaOrientada::PodeAlterar(1));
    definirConfig("CFG_SINCVO", "S");
    EXPECT_FALSE(ConfigVendaOrientada::PodeAlterar(2));
}

// The menu leaves an audit row of the screen's module once the screen it opened closes.
TEST_F(ConfigVO, TheMenuRecordsTheScreenItOpened)
{
    TfrmMenuTouchPDA menu;
    const QStringList antes = auditoria();
    aoAbrirModal(QStringLiteral("frmConfigVendaOrientada"), [](QWidget *w) { w->close(); });
    menu.findChild<MendroBtnMenu *>(QStringLiteral("btnConfigVendaOrientada"))->click();
    const QStringList depois = auditoria();
    ASSERT_EQ(depois.size(), antes.size() + 1) << depois.join('|').toStdString();
    EXPECT_EQ(depois.last(), QStringLiteral("1/14/4/"));
}

// From the guided-sale menu's fourth button: a product, a new step typed and saved with F5.
TEST_F(ConfigVO, ScreenIsReachedFromTheMenuAndSavesAStep)
{
    TfrmMenuTouchPDA menu;
    EXPECT_NE(menu.findChild<MendroBtnMenu *>(QStringLiteral("btnConfigVendaOrientada")), nullptr);

    TfrmConfigVendaOrientada f;
    ASSERT_TRUE(f.PrepararLojas());
    f.show();
    EXPECT_EQ(f.iPermissao, 2);
    f.edProduto->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.escolherProduto());
    EXPECT_EQ(f.edSequencia->text(), "1");
    f.escolherSequencia();
    EXPECT_EQ(f.cEstadoTabela, "I");
    f.cbxTipo->setCurrentIndex(1);
    emit f.cbxTipo->activated(1);
    EXPECT_TRUE(f.ckbObrigatorio->isChecked());
    EXPECT_FALSE(f.ckbObrigatorio->isEnabled());
    f.edCodigo->setText(QStringLiteral("111"));
    f.edQtde->setText(QStringLiteral("2"));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &f5);
    EXPECT_EQ(passos(1), "1:-:111:2.000:S:0");
    EXPECT_EQ(f.cEstadoTabela, "B");
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 1);
    EXPECT_EQ(f.edSequencia->text(), "2");
}

// F2 opens the search of the focused field, its choice goes in the field and is confirmed; the
// reference product is searched from its button only.
TEST_F(ConfigVO, F2SearchesTheFocusedField)
{
    TfrmConfigVendaOrientada f;
    abrirAtiva(f, 1);
    if (HasFatalFailure())
        return;
    f.escolherSequencia();
    struct Caso
    {
        const char *nome;
        int tipo; // of the step: 0 group, 1 product
        QLineEdit *TfrmConfigVendaOrientada::*campo;
        QLabel *TfrmConfigVendaOrientada::*descricao; // filled by the confirmation; null: none
        bool replicando;
        const char *titulo;
        int ordens;
    };
    for (const Caso &c : {Caso{"group of a step", 0, &TfrmConfigVendaOrientada::edCodigo, &TfrmConfigVendaOrientada::lblDescricao, false,
                               "Consulta de Grupo de Produto Touch", 2},
                          Caso{"product of a step", 1, &TfrmConfigVendaOrientada::edCodigo, &TfrmConfigVendaOrientada::lblDescricao, false,
                               "Consulta de Produto Touch", 2},
                          Caso{"origin", 0, &TfrmConfigVendaOrientada::edOrigem, nullptr, true, "Consulta de Produtos", 1},
                          Caso{"destination group", 0, &TfrmConfigVendaOrientada::edGrupoDestino, nullptr, true,
                               "Consulta de Grupo de Produto Touch", 2}}) {
        SCOPED_TRACE(c.nome);
        if (c.replicando && !f.pnlReplicar->isVisible()) {
            prompter->responder(true, QStringLiteral("Deseja cancelar?")); // the step, back to browse
            f.btnCancelar->click();
            f.activateWindow(); // "Avançado [F6]" is the product field's
            ASSERT_TRUE(esperarAte([&f] {
                f.edProduto->setFocus();
                return f.edProduto->hasFocus();
            }));
            f.btnAvancado->click();
            ASSERT_TRUE(f.pnlReplicar->isVisible());
        }
        if (!c.replicando) {
            f.cbxTipo->setCurrentIndex(c.tipo);
            emit f.cbxTipo->activated(c.tipo);
        }
        QLineEdit *campo = f.*c.campo;
        campo->clear();
        f.activateWindow(); // again after the last search closed
        ASSERT_TRUE(esperarAte([&f, campo] {
            campo->setFocus();
            return campo->hasFocus();
        }));
        QString titulo;
        int ordens = 0;
        aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->text() == QString::fromUtf8(c.titulo))
                    titulo = l->text();
            ordens = w->findChild<QComboBox *>(QStringLiteral("cbxOpcao"))->count();
            w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        });
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &f2);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(ordens, c.ordens);
        EXPECT_GT(campo->text().toInt(), 0);
        if (c.descricao) {
            EXPECT_FALSE((f.*c.descricao)->text().isEmpty());
        }
    }
}

// Esc steps back field by field, F9 concludes the product, and a store change asks the user's
// level again: read only where the head office keeps the steps.
TEST_F(ConfigVO, EscStepsBackF9ConcludesAndTheStoreSetsTheLevel)
{
    TfrmConfigVendaOrientada f;
    abrirAtiva(f);
    if (HasFatalFailure())
        return;
    const auto tecla = [&f](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &e);
    };
    passo(1, 1, 1, 0, "1", "S");
    f.edProduto->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.escolherProduto());
    f.edSequencia->setFocus();
    tecla(Qt::Key_Escape); // the step number cleared, back to the product, which starts over
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.edSequencia->text().isEmpty());
    EXPECT_EQ(f.isVisible(), true);
    ASSERT_TRUE(f.edProduto->hasFocus());
    EXPECT_TRUE(f.edProduto->text().isEmpty());
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 0);
    f.edProduto->setText(QStringLiteral("1"));
    tecla(Qt::Key_Escape); // the product cleared
    EXPECT_TRUE(f.edProduto->text().isEmpty());

    f.edProduto->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.escolherProduto());
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 1);
    prompter->responder(false, QStringLiteral("Concluir configurações?"));
    tecla(Qt::Key_F9);
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 1);
    prompter->responder(true, QStringLiteral("Concluir configurações?"));
    tecla(Qt::Key_F9);
    prompter->verificarPendentes();
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 0);
    EXPECT_TRUE(f.edProduto->text().isEmpty());
    EXPECT_TRUE(f.edProduto->hasFocus());

    f.edProduto->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.escolherProduto());
    EXPECT_EQ(f.iPermissao, 2);
    definirConfig("CFG_SINCVO", "S");
    emit f.cbxLoja->activated(f.cbxLoja->currentIndex());
    EXPECT_EQ(f.iPermissao, 1);
    EXPECT_TRUE(f.edProduto->text().isEmpty()); // the product starts over in the store chosen
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 0);
}

// The list of products with a guided sale, for every group and for one; a cancelled list still hands
// the chosen row's code back but answers false, an empty one answers false.
TEST_F(ConfigVO, ProductListNarrowsToAGroupAndHandsTheRowBack)
{
    passo(1, 1, 1, 0, "1", "S");
    passo(2, 1, 2, 0, "1", "N");
    {
        TfrmConsProdutosVendaOrientada f;
        f.listar();
        EXPECT_EQ(f.dbgProdutos->model()->rowCount(), 2);
        f.cbxGrupo->setCurrentIndex(f.cbxGrupo->findText(QStringLiteral("002"), Qt::MatchStartsWith));
        ASSERT_EQ(f.dbgProdutos->model()->rowCount(), 1);
        EXPECT_EQ(f.produtoAtual(), 2);
    }
    struct Caso
    {
        const char *nome;
        const char *botao;
        bool resultado;
    };
    for (const Caso &c : {Caso{"confirmed", "btnConfirmar", true}, Caso{"cancelled", "btnCancelar", false}}) {
        SCOPED_TRACE(c.nome);
        int codigo = 0;
        aoAbrirModal(QStringLiteral("frmConsProdutosVendaOrientada"),
                     [&](QWidget *w) { w->findChild<QPushButton *>(QString::fromLatin1(c.botao))->click(); });
        EXPECT_EQ(TfrmConsProdutosVendaOrientada::ExibirForm(codigo), c.resultado);
        EXPECT_GT(codigo, 0);
    }
    executar("DELETE FROM CONFIGVENDAORIENTADA");
    int codigo = 0;
    aoAbrirModal(QStringLiteral("frmConsProdutosVendaOrientada"),
                 [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click(); });
    EXPECT_FALSE(TfrmConsProdutosVendaOrientada::ExibirForm(codigo));
    EXPECT_EQ(codigo, 0);
}

// The reference product is checked when its field is left: empty is no reference, a code must be
// a product of the store's catalogue (its description shown), else the warning and the field
// keeps the focus; a refused code is not saved either.
TEST_F(ConfigVO, TheReferenceProductIsCheckedOnLeavingItsField)
{
    // A product of another store only.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
             "SELECT 2, 9001, 'Só na outra loja', PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 111");
    TfrmConfigVendaOrientada f;
    abrirAtiva(f, 1);
    if (HasFatalFailure())
        return;
    struct Caso
    {
        const char *nome;
        const char *codigo;
        bool aceito;
        const char *descricao;
    };
    for (const Caso &c : {Caso{"unknown product", "7777", false, ""}, Caso{"another store's product", "9001", false, ""},
                          Caso{"the store's product", "111", true, "Cappuccino"}, Caso{"none", "", true, ""}}) {
        SCOPED_TRACE(c.nome);
        f.escolherSequencia(); // a new group step
        ASSERT_EQ(f.cEstadoTabela, "I");
        f.ckbObrigatorio->setChecked(true);
        ASSERT_TRUE(f.edReferencia->isEnabled());
        f.edCodigo->setText(QStringLiteral("1"));
        f.edQtde->setText(QStringLiteral("1"));
        f.edReferencia->setFocus();
        ASSERT_TRUE(f.edReferencia->hasFocus());
        f.edReferencia->setText(QString::fromLatin1(c.codigo));
        if (!c.aceito)
            prompter->esperarMensagem(QStringLiteral("Produto não cadastrado. "));
        f.edQtde->setFocus(); // leaving the field
        prompter->verificarPendentes();
        EXPECT_EQ(f.edReferencia->hasFocus(), !c.aceito);
        EXPECT_EQ(f.lblReferencia->text(), QString::fromUtf8(c.descricao));
        // Enter in the field: checked once; a right one goes on to "Obrigatório".
        f.edReferencia->setFocus();
        f.edReferencia->setText(QString::fromLatin1(c.codigo));
        if (!c.aceito)
            prompter->esperarMensagem(QStringLiteral("Produto não cadastrado. "));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f.edReferencia, &enter);
        prompter->verificarPendentes();
        EXPECT_EQ(f.edReferencia->hasFocus(), !c.aceito);
        EXPECT_EQ(f.ckbObrigatorio->hasFocus(), c.aceito);

        // Saved straight from the field: checked again, kept only when right.
        f.edReferencia->setFocus();
        if (!c.aceito)
            prompter->esperarMensagem(QStringLiteral("Produto não cadastrado. "));
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &f5);
        prompter->verificarPendentes();
        EXPECT_EQ(f.cEstadoTabela, c.aceito ? "B" : "I");
        const QString gravados = passos(1);
        if (c.aceito)
            EXPECT_TRUE(gravados.endsWith(QStringLiteral(":S:%1").arg(c.codigo[0] ? c.codigo : "0"))) << gravados.toStdString();
        else
            EXPECT_FALSE(gravados.contains(QString::fromLatin1(c.codigo))) << gravados.toStdString();
        if (!c.aceito) {
            prompter->responder(true, QStringLiteral("Deseja cancelar?"));
            f.edReferencia->clear();
            f.edQtde->setFocus();
            f.btnCancelar->click();
        }
    }
}

// The buttons and the step's fields follow the mode and the focused field: the product's own
// buttons only on it, the step's only while a step is open away from it, the replication panel
// holding the rest of the screen.
TEST_F(ConfigVO, ButtonsFollowTheModeAndTheFocusedField)
{
    TfrmConfigVendaOrientada f;
    abrirAtiva(f);
    if (HasFatalFailure())
        return;
    const auto ligados = [&f] {
        QStringList out;
        for (QWidget *w : std::initializer_list<QWidget *>{f.btnConsultar, f.btnNovo, f.btnExcluir, f.btnSalvar, f.btnCancelar,
                                                           f.btnAvancado, f.btnFechar, f.btnConcluir, f.cbxTipo, f.edCodigo,
                                                           f.edQtde, f.ckbObrigatorio, f.edReferencia, f.edProduto})
            if (w->isEnabled())
                out << w->objectName();
        return out.join(' ').toStdString();
    };
    passo(1, 1, 1, 0, "1", "N");
    f.edProduto->setFocus();
    EXPECT_EQ(ligados(), "btnConsultar btnAvancado btnFechar edProduto");
    EXPECT_TRUE(f.edSequencia->isReadOnly()); // no product yet
    const auto enter = [](QWidget *w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    f.edProduto->setText(QStringLiteral("1"));
    enter(f.edProduto); // the product's steps, the focus on the step number
    EXPECT_TRUE(f.edSequencia->hasFocus());
    EXPECT_EQ(f.edSequencia->text(), "2");
    EXPECT_FALSE(f.edSequencia->isReadOnly());
    EXPECT_EQ(ligados(), "btnNovo btnFechar btnConcluir edProduto");
    f.edSequencia->setText(QStringLiteral("1"));
    enter(f.edSequencia); // the step saved: editing, from its type
    EXPECT_EQ(f.cEstadoTabela, "E");
    EXPECT_TRUE(f.cbxTipo->hasFocus());
    EXPECT_EQ(ligados(), "btnExcluir btnSalvar btnCancelar cbxTipo edCodigo edQtde ckbObrigatorio edProduto");
    f.ckbObrigatorio->setChecked(true); // a mandatory group step may have a reference
    EXPECT_TRUE(f.edReferencia->isEnabled());
    f.cbxTipo->setCurrentIndex(1);
    emit f.cbxTipo->activated(1); // a product step: mandatory, no reference
    EXPECT_EQ(ligados(), "btnExcluir btnSalvar btnCancelar cbxTipo edCodigo edQtde edProduto");
    f.edProduto->setFocus(); // a visit to the product starts over: the step is put away
    QCoreApplication::processEvents();
    EXPECT_EQ(f.cEstadoTabela, "B");
    EXPECT_TRUE(f.edProduto->text().isEmpty());
    EXPECT_TRUE(f.edCodigo->text().isEmpty());
    EXPECT_EQ(f.dbgPassos->model()->rowCount(), 0);
    EXPECT_EQ(ligados(), "btnConsultar btnAvancado btnFechar edProduto");
    f.edProduto->setText(QStringLiteral("1"));
    enter(f.edProduto);
    f.edSequencia->setText(QStringLiteral("1"));
    enter(f.edSequencia);
    ASSERT_EQ(f.cEstadoTabela, "E");
    prompter->responder(true, QStringLiteral("Deseja cancelar?"));
    f.btnCancelar->click();
    EXPECT_EQ(f.cEstadoTabela, "B");
    f.edProduto->setFocus();
    f.btnAvancado->click();
    EXPECT_TRUE(f.edOrigem->hasFocus());
    EXPECT_EQ(ligados(), "");
    EXPECT_TRUE(f.btnExecutar->isEnabled());
    f.btnCancelarReplicar->click();
    EXPECT_TRUE(f.edProduto->hasFocus());
    EXPECT_EQ(ligados(), "btnConsultar btnAvancado btnFechar edProduto");
}

} // namespace
