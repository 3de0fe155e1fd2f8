#include "support/Modal.h"
#include "UsuariosTeste.h"

#include "kit/TCadPadrao.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QLabel>
#include <QTableView>

namespace {

// A registration screen is its table, code column and fields.
class TfrmCadTeste : public TCadPadrao
{
public:
    TfrmCadTeste() : TCadPadrao(QStringLiteral("Cadastro de Teste"))
    {
        definirTabela(QStringLiteral("CADTESTE"), QStringLiteral("TES_CODIGO"));
        // The final true makes the field required: saving it empty brings the message that lists
        // Nome.
        nome = adicionarTexto(QStringLiteral("TES_NOME"), QStringLiteral("Nome"), 40, true);
        ativo = new QCheckBox;
        adicionarCampo(QStringLiteral("TES_ATIVO"), QStringLiteral("Ativo"), ativo);
    }
    QLineEdit *nome;
    QCheckBox *ativo;
};

class Cadastro : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        // Comes first because it opens the connection that the statements below need.
        UsuariosTeste::SetUp();
        sql("CREATE TABLE CADTESTE (LOJ_CODIGO INTEGER NOT NULL, TES_CODIGO INTEGER NOT NULL, TES_NOME VARCHAR(40), "
            "TES_ATIVO CHAR(1), PRIMARY KEY (LOJ_CODIGO, TES_CODIGO))");
        // The counter is a CONTROLE column with the same name as the code column; abrir passes
        // that name on and the tests read it with ExibirControle.
        sql("ALTER TABLE CONTROLE ADD TES_CODIGO INTEGER");
        sql("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Centro')");
        sql("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCADTESTE', 'Teste')");
        sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'ANA', 'FRMCADTESTE', '2')");
        sql("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', 'FRMCADTESTE', '1')");
        // ANA has level 2 and BETO level 1. A test for BETO changes this before abrir.
        md.sUSU_NOME = QStringLiteral("ANA");
    }
    std::unique_ptr<TfrmCadTeste> abrir()
    {
        // Both settings are made outside any screen object and before the screen is built. The
        // name given second matches the FRMCADTESTE permission rows apart from case.
        Untcadpadrao::SetCodControle(QStringLiteral("TES_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadTeste"));
        auto f = std::make_unique<TfrmCadTeste>();
        f->show();
        return f;
    }
    // Returns name and active flag as one text, such as Suco/S, or a fixed marker when the row is
    // absent, so a single comparison covers both columns and a deletion.
    QString nomeGravado(int codigo)
    {
        DataSetPtr ds;
        // EXPECT and not ASSERT, since gtest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_EQ(md.Consultar("SELECT TES_NOME, TES_ATIVO FROM CADTESTE WHERE LOJ_CODIGO = 1 AND TES_CODIGO = :C", ds, 1,
                               {{"C", codigo}}), TMDDatabase::rsOk);
        return ds->IsEmpty() ? QStringLiteral("<nenhum>")
                             : ds->FieldByName("TES_NOME").asString() + "/" + ds->FieldByName("TES_ATIVO").asString();
    }
    // Finds the label by its object name, so renaming lblModo breaks the tests that use this.
    QString modo(TCadPadrao &f) { return f.statusBar()->findChild<QLabel *>("lblModo")->text(); }
};

} // namespace

TEST_F(Cadastro, IncludeSaveEditDeleteWithTheCodeProposal)
{
    auto f = abrir();
    EXPECT_EQ(f->iPermissao, 2);
    EXPECT_EQ(f->edtCodigo()->text(), "1");
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_TRUE(f->btnIncluir()->isEnabled());
    EXPECT_FALSE(f->btnSalvar()->isEnabled());

    // Include 1 and 2 ([F3] on the proposed code, fields, [F5]).
    for (const char *n : {"Coca-Cola", "Guaraná"}) {
        // No code is typed: F3 takes the proposed one, 1 in the first pass, and the save proposes
        // 2 for the second.
        tecla(f.get(), Qt::Key_F3);
        ASSERT_EQ(f->cEstadoTabela, 'I') << n;
        EXPECT_EQ(modo(*f), "INCLUSÃO");
        EXPECT_TRUE(f->btnSalvar()->isEnabled());
        EXPECT_FALSE(f->btnSair()->isEnabled());
        f->nome->setText(QString::fromUtf8(n));
        f->ativo->setChecked(true);
        tecla(f.get(), Qt::Key_F5);
        EXPECT_EQ(f->cEstadoTabela, 'B');
    }
    EXPECT_EQ(nomeGravado(1), "Coca-Cola/S");
    EXPECT_EQ(nomeGravado(2), "Guaraná/S");
    // The counter holds the last code used, 2, and the screen proposes the one after it, 3.
    EXPECT_EQ(md.ExibirControle(1, "TES_CODIGO"), 2);
    EXPECT_EQ(f->edtCodigo()->text(), "3");

    // Edit 1: Enter on the code loads it.
    f->edtCodigo()->setText("1");
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_Return);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(modo(*f), "ALTERAÇÃO");
    EXPECT_EQ(f->nome->text(), "Coca-Cola");
    f->nome->setText("Coca-Cola Zero");
    f->ativo->setChecked(false);
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(nomeGravado(1), "Coca-Cola Zero/N");

    // Delete 2 after confirming: the counter falls back to the highest code.
    prompter.responder(true, "Confirma Exclusão?");
    f->edtCodigo()->setText("2");
    // Loads the record directly, the same step that Enter on the code brought about above.
    f->AnalisarModoTabela(false);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(nomeGravado(2), "<nenhum>");
    // With 2 gone the highest code is 1, so the counter goes back to it and 2 is proposed again:
    // the code of a deleted last record is reused.
    EXPECT_EQ(md.ExibirControle(1, "TES_CODIGO"), 1);
    EXPECT_EQ(f->edtCodigo()->text(), "2");
    EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join("|").toStdString();
}

TEST_F(Cadastro, RequiredFieldsCancelAndInvalidCode)
{
    auto f = abrir();
    prompter.esperarMensagem("Existem campo(s) obrigatorio(s) não preenchidos.\rNome").esperarMensagem("Código inválido.");
    tecla(f.get(), Qt::Key_F3);
    // Nome is still empty. The save must be refused, with the screen left in inclusion and nothing
    // written.
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(prompter.textos(), QStringList{"Existem campo(s) obrigatorio(s) não preenchidos.\rNome"});
    EXPECT_EQ(nomeGravado(1), "<nenhum>");

    // The first F6 is answered no and the inclusion goes on; the second is answered yes and ends
    // it.
    prompter.responder(false, "Deseja cancelar a inclusão?").responder(true, "Deseja cancelar a inclusão?");
    tecla(f.get(), Qt::Key_F6);
    EXPECT_EQ(f->cEstadoTabela, 'I');
    tecla(f.get(), Qt::Key_F6);
    EXPECT_EQ(f->cEstadoTabela, 'B');

    prompter.limpar();
    f->edtCodigo()->setText("0");
    f->AnalisarModoTabela(false);
    EXPECT_EQ(prompter.textos(), QStringList{"Código inválido."});
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

// Esc never drops a record being written: including or changing, it moves back a field and the
// screen stays; browsing, it closes the screen.
TEST_F(Cadastro, EscMovesBackWhileARecordIsWrittenAndClosesWhileBrowsing)
{
    auto f = abrir();
    // Qt gives keyboard focus only inside the active window, and the test depends on which field
    // has it.
    QApplication::setActiveWindow(f.get());
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->nome->setFocus();
    ASSERT_TRUE(esperarFoco(f->nome));
    f->nome->setText(QStringLiteral("Coca-Cola"));
    tecla(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(QApplication::focusWidget(), f->nome) << "one field back";
    EXPECT_EQ(f->nome->text(), QStringLiteral("Coca-Cola"));
    EXPECT_EQ(f->cEstadoTabela, 'I');
    tecla(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    // Leaving an inclusion takes F6 and a confirmation; only then does the same Esc key close the
    // screen.
    prompter.responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    tecla(f.get(), Qt::Key_F6);
    ASSERT_EQ(f->cEstadoTabela, 'B');
    tecla(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Cadastro, ViewLevelCannotIncludeOrSave)
{
    // Written with SQL because BETO, who opens the screen below, may not include records.
    sql("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME, TES_ATIVO) VALUES (1, 7, 'Água', 'S')");
    md.sUSU_NOME = QStringLiteral("BETO");
    const QString semAcesso = QStringLiteral("ACESSO NÃO AUTORIZADO!\rUsuário não possui permissão para prosseguir ou acessar esta funcionalidade.\rPara adicionar ou remover privilégios ao usuário, acesse [Menu \"Configurações e Cadastros\" > 21 - Usuários]");
    prompter.esperarMensagem(semAcesso).esperarMensagem(semAcesso); // including, then saving
    auto f = abrir();
    EXPECT_EQ(f->iPermissao, 1);
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith("ACESSO NÃO AUTORIZADO!"));

    // Viewing a record is allowed; saving it is not.
    f->edtCodigo()->setText("7");
    f->AnalisarModoTabela(false);
    // Even at view level a loaded record puts the screen in E, so this state alone does not mean
    // that saving is allowed.
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->nome->text(), "Água");
    // The text is changed so that a save that slipped through would show in the table.
    f->nome->setText("Água com gás");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_EQ(nomeGravado(7), "Água/S");
    EXPECT_EQ(f->cEstadoTabela, 'B');
}

TEST_F(Cadastro, PesquisarFiltersAndReturnsTheChosenRow)
{
    for (int i = 1; i <= 5; ++i)
        sql("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (1, :C, :N)",
            {{"C", i}, {"N", QStringList{"Suco", "Café", "Chá", "Cerveja", "Água"}[i - 1]}});
    // A match in another store: if the store condition were lost, the search for c below would
    // show 4 rows instead of 3.
    sql("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (2, 9, 'Café de outra loja')");
    const QVector<tOpcao> opcoes{{"Descrição", "TES_NOME"}, {"Código", "TES_CODIGO"}};
    const QVector<tCampo> campos{{"TES_CODIGO", "Código", {}, false}, {"TES_NOME", "Descrição", {}, false}};

    int visiveis = -1;
    // Pesquisar does not return until its dialog closes, so the steps to take inside it must be
    // set up before the call.
    aoAbrirModal("frmPesquisar", [&](QWidget *w) {
        // Only names that begin with the text match: Suco contains a c and stays out.
        digitar(w, "c");          // Café, Cerveja, Chá (ordered by description)
        auto *grade = w->findChild<QTableView *>("grdDados");
        visiveis = grade->model()->rowCount();
        tecla(w, Qt::Key_Down);   // second match: Cerveja
        tecla(w, Qt::Key_Return);
    });
    QVector<TChave> chave{{"TES_CODIGO", {}}};
    ASSERT_TRUE(TfrmPesquisar::Pesquisar("Consulta de Teste", opcoes, campos, chave, "CADTESTE", "LOJ_CODIGO = :L", {{"L", 1}}));
    // Cerveja was the fourth row inserted, so the key comes back as 4; the caller names the column
    // in chave and Pesquisar fills in its Valor.
    EXPECT_EQ(visiveis, 3);
    EXPECT_EQ(chave[0].Valor, "4");

    // By code: the typed number; Esc gives up.
    aoAbrirModal("frmPesquisar", [&](QWidget *w) {
        // Index 1 is the second entry of opcoes, the search by code.
        w->findChild<QComboBox *>("cbxOpcao")->setCurrentIndex(1);
        digitar(w, "2");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmPesquisar::Pesquisar("Consulta de Teste", opcoes, campos, chave, "CADTESTE", "LOJ_CODIGO = :L", {{"L", 1}}));
    EXPECT_EQ(chave[0].Valor, "2");
    aoAbrirModal("frmPesquisar", [&](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmPesquisar::Pesquisar("Consulta", opcoes, campos, chave, "CADTESTE", {}));

    // An empty table says so and returns false.
    prompter.esperarMensagem("Não há nenhum registro.");
    // Empty means no row under the condition: the table has six rows, none of them in store 5. No
    // steps for a dialog are set up, only the message.
    EXPECT_FALSE(TfrmPesquisar::Pesquisar("Consulta", opcoes, campos, chave, "CADTESTE", "LOJ_CODIGO = :L", {{"L", 5}}));
    EXPECT_EQ(prompter.textos(), QStringList{"Não há nenhum registro."});
}
