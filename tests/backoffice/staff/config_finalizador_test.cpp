// The grids of the payment methods: the printer's payment forms read back from the simulator and
// mapped, the suggestion list of the Bematech models, the import from another terminal, the NFC-e
// kinds and the type settings in bulk.
#include "CadTiposFinalizadoresFixture.h"

#include "backoffice/staff/ui/TfrmConfigFinalizador.h"
#include "backoffice/staff/ui/TfrmConfigFinalizadorNFC.h"
#include "backoffice/staff/ui/TfrmConfigTipoFinalizador.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "support/SimuladorECF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

// Drives three payment-method grids against the test database: the tests insert rows by SQL, open
// a form, change cells or press keys, then read the tables back. Choice cells are changed by
// picking from the drop-down, and grids are compared as "code=text" lists. The grids differ in
// when they write: the printer mapping and the NFC-e kind reach the table as soon as a choice is
// made, while the type settings hold changes as pending until the list is read again. Printer
// model and synchronisation are flags in the shared md object, set before each form is built, and
// expected messages are queued before the action that raises them.
class ConfigFinalizador : public CadTiposFinalizadoresFixture
{
protected:
    // Chooses the text in the row's choice column through its drop-down, as the operator does.
    void escolher(QTableView *grade, int linha, int coluna, const QString &texto)
    {
        const QModelIndex i = grade->model()->index(linha, coluna);
        grade->setCurrentIndex(i);
        // The editor of the cell left was closed by the move: deleted at once, only the new one is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Waits for exactly one editor because findChild returns the first match: with the
        // previous cell's drop-down still alive, the choice could land in the wrong row.
        ASSERT_TRUE(esperarAte([&] { return grade->findChildren<QComboBox *>("cbxEditorLista").size() == 1; }));
        auto *c = grade->findChild<QComboBox *>("cbxEditorLista");
        const int n = c->findText(texto);
        // findText gives -1 for a text that is not offered. The assertion leaves only this helper,
        // so the calling test goes on and its own checks fail after it.
        ASSERT_GE(n, 0) << texto.toStdString();
        c->setCurrentIndex(n);
        // Changing the index from code does not emit activated, which Qt keeps for a user's
        // choice, so the signal is sent by hand after the index is set.
        emit c->activated(n);
        // Deferred deletions normally wait for the event loop; running them here removes a closed
        // editor before the next cell is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString ecf(int pdv, int fin)
    {
        return ler("SELECT ECF_DESCRICAO FROM CADFINALIZADORECF WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :P AND FIN_CODIGO = :F",
                   {{"P", pdv}, {"F", fin}})
            .asString();
    }
    // Gives one "code=text" entry per row in grid order, so a comparison covers order and row
    // count too: method 2 mapped to Cartao reads "2=Cartao", and an empty cell leaves "1=". Both
    // columns must hold an item in each row, as item() returns null otherwise.
    QStringList linhas(const QStandardItemModel *m, int coluna)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->item(i, 0)->text() + "=" + m->item(i, coluna)->text();
        return r;
    }
};

TEST_F(ConfigFinalizador, APaymentFormProgrammedOnThePrinterIsReadBackAndMapped)
{
    QTemporaryDir pasta;
    // The folder is put in the environment before the driver library is loaded. The temporary
    // folder is deleted when pasta goes out of scope, so it lasts for the whole test.
    qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(pasta.path()));
    Untecf::InstalarServicosECF();
    ASSERT_TRUE(Untdarumaframework::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    const QByteArray lib = QDir(SimuladorECF::pastaPlataforma()).filePath("DarumaFrameWork.so").toLocal8Bit();
    // RTLD_NOLOAD only yields a handle to a library already in the process, so the control
    // function comes from the same simulator copy that the driver loaded just above.
    auto controle = reinterpret_cast<SimuladorECF::Controle>(dlsym(dlopen(lib.constData(), RTLD_NOW | RTLD_NOLOAD), "SimECF_Controle"));
    ASSERT_NE(controle, nullptr);
    ASSERT_EQ(controle("apagar", ""), 1);
    md.iECF = 1; // the Daruma model: its forms are read from the printer
    // This name is put in no table beforehand, so finding it later in the drop-down shows that it
    // came from the printer.
    ASSERT_TRUE(Untecf::ProgramarFormaPagamento(1, QStringLiteral("Vale Presente"), QStringLiteral("0"), QString()));

    TfrmConfigFinalizador f;
    f.iPermissao = 2;
    f.edtPDV->setText("1");
    prompter.permitirMensagem("Aguarde, obtendo as formas de pagamento cadastradas na impressora fiscal...");
    prompter.permitirMensagem("Aguarde, processando...");
    prompter.permitirMensagem(QString());
    // With iECF at 1 the names offered come from the printer; with 2, as in the next test, they
    // come from the suggestion table.
    ASSERT_TRUE(f.CarregarNomes());
    EXPECT_TRUE(f.delegado->textos().contains("Vale Presente")) << f.delegado->textos().join("|").toStdString();
    EXPECT_FALSE(f.edtPDV->isEnabled()); // tied to this terminal's printer
    f.show();
    ASSERT_TRUE(esperarAte([&] { return f.modelo->rowCount() == 2; }));
    // Both active methods got their (empty) row on this terminal.
    EXPECT_EQ(ecf(1, 1), "");
    // Grid rows count from 0 while method codes start at 1: row 1 is method 2, hence the check on
    // ecf(1, 2). No save step follows, as the choice is written at once.
    escolher(f.dbgConfig, 1, TfrmConfigFinalizador::colEcf, "Vale Presente");
    EXPECT_EQ(ecf(1, 2), "Vale Presente");
}

TEST_F(ConfigFinalizador, OnABematechTheSuggestionsAreOfferedAndAnotherTerminalIsImported)
{
    md.iECF = 2;
    TfrmConfigFinalizador f;
    f.iPermissao = 2;
    // The suggestion table is still empty here, so loading the names reports it and returns false.
    // The same form is used again below once the table has rows.
    prompter.esperarMensagem("Não há finalizador cadastrado no cadastro sugestão.");
    EXPECT_FALSE(f.CarregarNomes());

    sql("INSERT INTO CADFINALIZADORSUGESTAO (LOJ_CODIGO, FSG_CODIGO, FSG_NOME) VALUES (1, 1, 'Dinheiro')");
    sql("INSERT INTO CADFINALIZADORSUGESTAO (LOJ_CODIGO, FSG_CODIGO, FSG_NOME) VALUES (1, 2, 'Cartao')");
    // Terminal 2 maps method 2 alone, which leaves method 1 without a source row when the import
    // runs.
    sql("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 2, 2, 'Cartao')");
    // An inactive method keeps its row but leaves the grid.
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 3, 'INATIVO', 'N')");
    ASSERT_TRUE(f.CarregarNomes());
    EXPECT_EQ(f.delegado->textos(), (QStringList{"Dinheiro", "Cartao"}));
    EXPECT_TRUE(f.edtPDV->isEnabled());
    prompter.permitirMensagem("Aguarde, processando...").permitirMensagem(QString());
    f.show();
    f.edtPDV->setText("1");
    // Setting the text does not leave the field, so the step that follows leaving it is called
    // directly; it loads the terminal's name and its rows.
    f.SairPDV();
    EXPECT_EQ(linhas(f.modelo, TfrmConfigFinalizador::colEcf), (QStringList{"1=", "2="}));
    EXPECT_EQ(f.edtPDVDescricao->text(), "CAIXA 1");
    EXPECT_TRUE(ler("SELECT FIN_CODIGO FROM CADFINALIZADORECF WHERE PDV_CODIGO = 1 AND FIN_CODIGO = 3").isNull());

    // Import from terminal 2: only the rows it has change.
    tecla(&f, Qt::Key_F6);
    ASSERT_TRUE(f.pnlAvancado->isVisible());
    // One message for each refused F5, in order: terminal 1 is the one being edited, and terminal
    // 7 has no mapping to copy. The third attempt, with terminal 2, succeeds and closes the panel.
    prompter.esperarMensagem("PDV Inválido. O PDV deve ser diferente do PDV atual.")
        .esperarMensagem("Não há configuração de finalizador com ECF para o PDV informado.");
    f.edtPdvAvancado->setText("1");
    tecla(&f, Qt::Key_F5);
    f.edtPdvAvancado->setText("7");
    tecla(&f, Qt::Key_F5);
    f.edtPdvAvancado->setText("2");
    tecla(&f, Qt::Key_F5);
    EXPECT_FALSE(f.pnlAvancado->isVisible());
    EXPECT_EQ(ecf(1, 2), "Cartao");
    // Terminal 2 had no row for method 1, so the import leaves that mapping as it was, empty.
    EXPECT_EQ(ecf(1, 1), "");
    EXPECT_EQ(linhas(f.modelo, TfrmConfigFinalizador::colEcf), (QStringList{"1=", "2=Cartao"}));

    // A terminal that does not exist.
    prompter.esperarMensagem("PDV não cadastrado.");
    f.edtPDV->setText("9");
    f.SairPDV();
    // An unknown terminal is cleared from the field, so its number does not stay behind as the
    // current one.
    EXPECT_TRUE(f.edtPDV->text().isEmpty());
}

TEST_F(ConfigFinalizador, NFCeKindsAreLinkedAtOnceAndAViewOnlyUserCannotChangeThem)
{
    // Method 3 covers two cases at once: it is inactive, and its kind 55 has no text in the list,
    // so its line reads "3=".
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FNF_CODIGO) VALUES (1, 3, 'VALE', 'N', 55)");
    TfrmConfigFinalizadorNFC f;
    f.iPermissao = 2;
    f.Abrir(1);
    f.show();
    // Inactive methods are listed too; an unknown kind shows empty and keeps its code.
    EXPECT_EQ(linhas(f.modelo, TfrmConfigFinalizadorNFC::colTipo),
              (QStringList{"1=Dinheiro", "2=Cartão de Crédito", "3="}));
    escolher(f.dbgConfig, 2, TfrmConfigFinalizadorNFC::colTipo, "Outros");
    EXPECT_EQ(ler("SELECT FNF_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 3").asInteger(), 99);
    // The name is read back to show that linking the kind left the rest of the method's row alone.
    EXPECT_EQ(ler("SELECT FIN_NOME FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 3").asString(), "VALE");

    TfrmConfigFinalizadorNFC v;
    // The permission is set before Abrir because the editable flag checked below sits on the items
    // of the loaded grid. Level 2 could change the kind above; level 1 can only look.
    v.iPermissao = 1;
    v.Abrir(1);
    EXPECT_FALSE(v.modelo->item(0, TfrmConfigFinalizadorNFC::colTipo)->isEditable());
}

TEST_F(ConfigFinalizador, TypeSettingsChangeRowsAndEveryListedRowInBulk)
{
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TIPOELETRONICO) VALUES (1, 3, 'SEM TIPO', 'S', NULL)");
    // With the two methods of the fixture the listed codes are 1, 2 and 4, so row 2 of the grid is
    // method 4. Method 3 has a NULL type and takes no row.
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TIPOELETRONICO) VALUES (1, 4, 'CARTÃO DÉBITO', 'S', 'D')");
    TfrmConfigTipoFinalizador f;
    f.iPermissao = 2;
    f.show();
    f.Listar();
    // A method without card kind is never listed, even with "Todos".
    EXPECT_EQ(linhas(f.modelo, TfrmConfigTipoFinalizador::colTipoEletronico),
              (QStringList{"1=Nenhum", "2=Crédito", "4=Débito"}));
    EXPECT_EQ(f.modelo->item(1, TfrmConfigTipoFinalizador::colAdministradora)->text(), "REDE DE PAGAMENTOS S.A.");

    // Esc outside a cell steps back and keeps the changes posted; Esc inside an open cell drops
    // every change not yet written, the other rows' too.
    f.modelo->item(2, TfrmConfigTipoFinalizador::colDadosAdicionais)->setText("S");
    ASSERT_TRUE(f.temPendentes());
    f.dbgConfig->setFocus();
    tecla(&f, Qt::Key_Escape);
    // The first Esc goes from the grid to the filter and the second leaves the filter; the pending
    // change must survive both.
    EXPECT_EQ(f.focusWidget(), f.edtFiltro);
    tecla(&f, Qt::Key_Escape);
    EXPECT_NE(f.focusWidget(), f.edtFiltro);
    EXPECT_TRUE(f.temPendentes());
    const QModelIndex celula = f.modelo->index(0, TfrmConfigTipoFinalizador::colRedeTEF);
    f.dbgConfig->setCurrentIndex(celula);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(esperarAte([&] { return f.dbgConfig->findChildren<QComboBox *>("cbxEditorLista").size() == 1; }));
    // Esc goes to the open drop-down itself, not to the form, since the same key has a different
    // effect in each place.
    tecla(f.dbgConfig->findChild<QComboBox *>("cbxEditorLista"), Qt::Key_Escape);
    EXPECT_FALSE(f.temPendentes());
    f.Listar();
    // Listar writes whatever is pending, so a value still NULL after it shows that the change was
    // dropped and not merely delayed.
    EXPECT_TRUE(ler("SELECT FIN_DADOSADICIONAIS FROM CADFINALIZADOR WHERE FIN_CODIGO = 4").isNull());

    // One row: a typed flag in lower case is stored upper case when the list closes.
    f.modelo->item(0, TfrmConfigTipoFinalizador::colAutGerente)->setText("s");
    escolher(f.dbgConfig, 0, TfrmConfigTipoFinalizador::colRedeTEF, "HIPERCARD");
    EXPECT_TRUE(f.temPendentes());
    f.Listar();
    // Joining the two columns checks both at once: "s" was stored as "S" and HIPERCARD as "H",
    // giving "SH". A NULL in either would make the whole result NULL.
    EXPECT_EQ(ler("SELECT FIN_AUTGERENTE || FIN_REDETEF FROM CADFINALIZADOR WHERE FIN_CODIGO = 1").asString(), "SH");

    // Bulk: checks first, then every listed row; "Ativo" = "Não" takes the rows off the list.
    tecla(&f, Qt::Key_F6);
    ASSERT_TRUE(f.pnlAvancado->isVisible());
    // The TEF options and the NFC-e options stand in their own captioned groups.
    for (const auto &[opcao, grupo] : {std::pair{f.ckbTEF, "  TEF  "}, std::pair{f.ckbRedeTEF, "  TEF  "},
                                       std::pair{f.ckbAdministradora, "  NFC-e / S@T  "}, std::pair{f.ckbFinalizador, "  NFC-e / S@T  "}}) {
        auto *caixa = qobject_cast<QGroupBox *>(opcao->parentWidget());
        ASSERT_NE(caixa, nullptr) << opcao->text().toStdString();
        EXPECT_EQ(caixa->title(), QString::fromLatin1(grupo)) << opcao->text().toStdString();
    }
    EXPECT_EQ(f.ckbAtivo->parentWidget(), f.pnlAvancado);
    // The first F5 finds no option ticked; the second finds Administradora ticked but without a
    // value. Neither may close the panel or change a row.
    prompter.esperarMensagem("Selecione pelo menos uma das opções antes de prosseguir.")
        .esperarMensagem("Informe um valor para Administradora.");
    tecla(&f, Qt::Key_F5);
    f.ckbAdministradora->setChecked(true);
    tecla(&f, Qt::Key_F5);
    f.edtAdmiCart->setText("1");
    f.ckbCallCodigo->setChecked(true);
    f.edtCallCodigo->setText("007");
    prompter.permitirMensagem("Aguarde, processando...").permitirMensagem(QString());
    tecla(&f, Qt::Key_F5);
    EXPECT_FALSE(f.pnlAvancado->isVisible());
    // The typed "007" is stored as "7". The count is 3 and not 4 because method 3, which has no
    // type, was not listed and so is not touched.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADFINALIZADOR WHERE FIN_CALLCODIGO = '7' AND ADM_CODIGO = 1").asInteger(), 3);

    tecla(&f, Qt::Key_F6);
    f.ckbAtivo->setChecked(true);
    f.cbxAtivo->setCurrentIndex(1); // "Não"
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(f.modelo->rowCount(), 0);
    // Methods 1, 2 and 4 are now inactive, while the unlisted method 3 stays active; the refreshed
    // grid is therefore empty.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADFINALIZADOR WHERE FIN_ATIVO = 'N'").asInteger(), 3);
}

TEST_F(ConfigFinalizador, EscInsideAnOpenCellDropsEveryChangeNotYetWrittenOtherRowsToo)
{
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TIPOELETRONICO) VALUES (1, 4, 'CARTÃO DÉBITO', 'S', 'D')");
    TfrmConfigTipoFinalizador f;
    f.iPermissao = 2;
    f.show();
    f.Listar();
    ASSERT_EQ(f.modelo->rowCount(), 3);
    // COALESCE turns a NULL into "-", so the value can be compared before and after. It must not
    // be "S" already, or typing "S" would change nothing and the test would prove nothing.
    const QString autGerente = ler("SELECT COALESCE(FIN_AUTGERENTE, '-') FROM CADFINALIZADOR WHERE FIN_CODIGO = 1").asString();
    ASSERT_NE(autGerente, "S");
    f.modelo->item(2, TfrmConfigTipoFinalizador::colDadosAdicionais)->setText("S");
    ASSERT_TRUE(f.temPendentes());
    // A flag of the first row typed into its open cell, then Esc in that cell.
    const QModelIndex celula = f.modelo->index(0, TfrmConfigTipoFinalizador::colAutGerente);
    f.dbgConfig->setCurrentIndex(celula);
    f.dbgConfig->edit(celula);
    // This flag is edited in a plain line edit, not a drop-down, so the editor is fetched from the
    // cell by its index.
    auto *editor = qobject_cast<QLineEdit *>(f.dbgConfig->indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    editor->setText("S");
    tecla(editor, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.temPendentes());
    EXPECT_TRUE(f.modelo->item(2, TfrmConfigTipoFinalizador::colDadosAdicionais)->text().isEmpty()) << "the other row's change went too";
    EXPECT_TRUE(f.isVisible());
    // Listing again would write any change still held, so the two reads below confirm that both
    // rows kept their stored values.
    f.Listar();
    EXPECT_TRUE(ler("SELECT FIN_DADOSADICIONAIS FROM CADFINALIZADOR WHERE FIN_CODIGO = 4").isNull());
    EXPECT_EQ(ler("SELECT COALESCE(FIN_AUTGERENTE, '-') FROM CADFINALIZADOR WHERE FIN_CODIGO = 1").asString(), autGerente);
}

TEST_F(ConfigFinalizador, TypeSettingsOnASynchronisedStoreLockTheMainFlags)
{
    md.gb_Sincronismo = true;
    TfrmConfigTipoFinalizador f;
    f.iPermissao = 2;
    // The locks are applied after the synchronisation flag is set and before the list is read, so
    // the rows loaded next carry them.
    f.aplicarPermissoes();
    f.show();
    f.Listar();
    ASSERT_EQ(f.modelo->rowCount(), 2);
    for (int c : {TfrmConfigTipoFinalizador::colAtivo, TfrmConfigTipoFinalizador::colCVale, TfrmConfigTipoFinalizador::colEmitCVale,
                  TfrmConfigTipoFinalizador::colDebito, TfrmConfigTipoFinalizador::colTipoTEF})
        EXPECT_FALSE(f.modelo->item(0, c)->isEditable()) << c;
    EXPECT_TRUE(f.modelo->item(0, TfrmConfigTipoFinalizador::colAutGerente)->isEditable());
    // The bulk panel follows the same split as the grid: otherwise a column locked cell by cell
    // could still be changed for every listed row.
    EXPECT_FALSE(f.ckbAtivo->isEnabled());
    EXPECT_TRUE(f.ckbAutGerente->isEnabled());
}

} // namespace
