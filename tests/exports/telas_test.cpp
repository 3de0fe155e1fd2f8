// The export menu and the export screens: their buttons, checks, keys and what reaches the files.
#include "MovimentoFixture.h"

#include "cash/MenuOperacional.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "exports/GanchosExportacao.h"
#include "exports/ui/TelaExportacao.h"
#include "exports/ui/TfrmMenuExportarArquivo.h"
#include "kit/MendroBtnMenu.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

using Apoio::dma;

using TelasExportacaoTest = MovimentoFixture;

// The tables nomes, dicas, colunas and linhas run parallel to the button list, so adding, removing
// or moving a button means changing the same position in each of them, and the count of 13 as
// well.
TEST_F(TelasExportacaoTest, MenuHasThirteenNumberedButtonsTheTenInTheirPlaces)
{
    TfrmMenuExportarArquivo menu;
    menu.setLarguraJanela(1024); // the narrower of the stores' displays
    const QList<MendroBtnMenu *> b = menu.botoes();
    // This has to be an ASSERT: the code below indexes b[0] to b[12], and a shorter list would be
    // read past its end.
    ASSERT_EQ(b.size(), 13);
    EXPECT_EQ(menu.colunasMostradas(), 4);
    const char *nomes[] = {"btnConfigGeral", "btnCadLoja", "btnCadPdv", "btnCadGrupoProduto", "btnCadProdutos", "btnCadObs",
                           "btnConfigGrupoProduto", "btnConfigProduto", "btnExportarPelmont", "btnDadoFinaVend", "btnExpProdTa",
                           "btnDescarregarR60MA", "btnDescarregarR60D"};
    const char *dicas[] = {"01 - Geral", "02 - Itens da Venda Mesa", "03 - Livro Fiscal Eletrônico", "04 - Sistema Benner",
                           "05 - Balança Toledo MGV", "06 - Vendas Paraguai", "07 - Tabrano", "08 - Ato Cotepe 35/2005", "09 - KVT",
                           "10 - Dados de Finalizadores de Venda", "11 - Produtos para TA", "12 - Descarregar R60M/A",
                           "13 - Descarregar R60D"};
    // The grid is reached through the first button's parent. The cast gives null when that layout
    // is of another kind, so the next assertion stops the test before the pointer is used.
    auto *grade = qobject_cast<QGridLayout *>(b[0]->parentWidget()->layout());
    ASSERT_NE(grade, nullptr);
    // numbered down each column: 01-04, 05-08, 09-10, then the three extra buttons in a column of their own
    const int colunas[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3};
    // Read together with colunas: index 4 gives column 1, row 0, so button 05 heads the second
    // column, and index 10 gives column 3, row 0, so button 11 heads the last.
    const int linhas[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 0, 1, 2};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(b[i]->objectName(), QString::fromLatin1(nomes[i]));
        EXPECT_EQ(b[i]->hint(), QString::fromUtf8(dicas[i]));
        EXPECT_TRUE(b[i]->isEnabled());
        // The last two outputs, a and l, receive the row and column spans, which the call requires
        // but the test does not check.
        int linha = 0, coluna = 0, a = 0, l = 0;
        grade->getItemPosition(grade->indexOf(b[i]), &linha, &coluna, &a, &l);
        EXPECT_EQ(coluna, colunas[i]) << nomes[i];
        EXPECT_EQ(linha, linhas[i]) << nomes[i];
    }
    menu.show();
    // Both numbers are typed into the same menu one after the other, so the second pair also shows
    // that the digits of the first do not disturb it. "10" is sent as Key_1 and then Key_0, and
    // only the focus after the second digit is checked.
    for (const auto &[digitos, nome] : {std::pair{"05", "btnCadProdutos"}, std::pair{"10", "btnDadoFinaVend"}}) {
        for (const char *d = digitos; *d; ++d)
            TMenuPadrao::FocoMenu(&menu, Qt::Key_0 + (*d - '0'));
        // With no focused widget the comparison is made against an empty string, so the test fails
        // with a readable message instead of using a null pointer.
        EXPECT_EQ(menu.focusWidget() ? menu.focusWidget()->objectName() : QString(), QString::fromLatin1(nome));
    }
}

TEST_F(TelasExportacaoTest, TheDailyFileButtonsOpenTheirScreensAndTheFiscalBookFileSaysItIsNotAvailable)
{
    TfrmMenuExportarArquivo menu;
    const QList<MendroBtnMenu *> b = menu.botoes();
    // The expected message is scripted before the click because the notice is raised while click()
    // runs. Index 7 is the button numbered 08, since the list counts from zero.
    prompter->esperarMensagemContendo(QStringLiteral("ainda não está disponível"));
    b[7]->click();
    // The stand-alone terminal's screen takes the current store as it opens; this fixture's user
    // is offered no store.
    prompter->permitirMensagem(QStringLiteral("Selecione uma loja."));
    // the micro-terminal downloads choose among the stores the manager may register terminals in
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
    // This row links the user GERENTE to store 1 through the right over frmCadPdv; the store and
    // the user are written first so that both exist when the right refers to them.
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmCadPdv', '2')"));
    // The first value is the zero-based position in the menu, one less than the number on the
    // button: 6 opens "07 - Tabrano" and 12 opens "13 - Descarregar R60D".
    const std::pair<int, const char *> telas[] = {{6, "frmExportarArquivoTabrano"}, {8, "FRMEXPORTARARQUIVOPELMONT"},
                                                  {9, "FRMEXPORTARARQUIVOFINALIZADORES"}, {10, "frmExpProdTa"},
                                                  {11, "frmTaImpR60MA"}, {12, "frmTaImpR60D"}};
    for (const auto &[indice, nome] : telas) {
        bool aberta = false;
        // The handler is registered before the click because a modal screen holds click() until it
        // closes. Its reject() closes the screen and lets the loop go on to the next button.
        aoAbrirModal(QString::fromLatin1(nome), [&aberta](QWidget *w) {
            aberta = true;
            static_cast<QDialog *>(w)->reject();
        });
        b[indice]->click();
        // If no screen of that name opened, the handler did not run and the flag is still false.
        EXPECT_TRUE(aberta) << nome;
    }
}

TEST_F(TelasExportacaoTest, AScreenClosedReturnsToTheMenu)
{
    TfrmMenuExportarArquivo menu;
    menu.show();
    bool aberta = false;
    aoAbrirModal(QStringLiteral("frmExportarArquivo"), [&](QWidget *w) {
        aberta = true;
        auto *t = static_cast<TfrmExportarArquivo *>(w);
        EXPECT_EQ(t->lblTitulo->text(), QStringLiteral("Exportar Arquivo"));
        // The file is offered in the store's export folder, under the data folder.
        EXPECT_EQ(t->edtArquivo->text(), QDir::toNativeSeparators(pasta.path() + QStringLiteral("/exportacao/Mendro.txt")));
        // The Escape below depends on this focus, as closing at once is the behaviour of the
        // initial date field.
        EXPECT_TRUE(t->dedInicial->hasFocus());
        // Closing the screen here is also what lets the click() that opened it return, so that the
        // state of the menu can be checked.
        tecla(w, Qt::Key_Escape); // on the initial date Esc closes at once
    });
    menu.botoes()[0]->click();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.botoes().size(), 13);
}

TEST_F(TelasExportacaoTest, TheThreeMovementScreensShareOneAccessRight)
{
    QStringList chaves;
    // The hook notes the key each screen asks for and answers that access is denied. The calls
    // below are therefore expected to come back by themselves, and no handler is set up to close a
    // modal screen.
    MDLojas(md).aoVerificarPermissao = [&](const QString &, const QString &form) {
        chaves << form;
        return false;
    };
    TfrmExportarArquivo::ExibirForm();
    TfrmExportarDados::ExibirForm();
    TfrmExportarLFE::ExibirForm();
    TfrmExportarItensVDMesa::ExibirForm();
    TfrmExportarBalanca::ExibirForm();
    // The hook holds a reference to the local list chaves, so it is removed before that list goes
    // out of scope.
    MDLojas(md).aoVerificarPermissao = {};
    // The keys come in the order of the calls. The first three are equal, so granting
    // FRMEXPORTARARQUIVO opens all three movement screens, while the last two have keys of their
    // own.
    EXPECT_EQ(chaves, (QStringList{"FRMEXPORTARARQUIVO", "FRMEXPORTARARQUIVO", "FRMEXPORTARARQUIVO", "FRMEXPORTARITENSVDMESA",
                                   "FRMEXPORTARBALANCA"}));
}

TEST_F(TelasExportacaoTest, ConfirmChecksDatesAndFileNameFirst)
{
    struct Caso
    {
        // The field foco is the object name of the input that must hold the focus after the
        // refusal, so the operator can correct the value straight away.
        const char *inicial, *final, *arquivo, *mensagem, *foco;
    };
    // Each row spoils a single field, so the message and the focus show which check refused it.
    // 31/02/2026 has the right form but is no real day, and a file name made only of spaces counts
    // as missing.
    const Caso casos[] = {
        {"", "11/03/2026", "a.txt", "Data inicial inválida.", "dedInicial"},
        {"31/02/2026", "11/03/2026", "a.txt", "Data inicial inválida.", "dedInicial"},
        {"10/03/2026", "", "a.txt", "Data final inválida.", "dedFinal"},
        {"10/03/2026", "11/03/2026", "   ", "Informe o nome do arquivo.", "edtArquivo"},
    };
    for (const Caso &k : casos) {
        // A new screen for each row keeps the text and focus of the previous case from influencing
        // the next.
        TfrmExportarArquivo tela;
        tela.dedInicial->setText(QString::fromLatin1(k.inicial));
        tela.dedFinal->setText(QString::fromLatin1(k.final));
        tela.edtArquivo->setText(QString::fromLatin1(k.arquivo));
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        tela.btnConfirmarClick();
        EXPECT_EQ(tela.focusWidget() ? tela.focusWidget()->objectName() : QString(), QString::fromLatin1(k.foco)) << k.mensagem;
    }
    // Not one of the four cases reached the confirmation question, which shows that the checks run
    // before it.
    EXPECT_TRUE(prompter->perguntas.isEmpty());
}

TEST_F(TelasExportacaoTest, NoWritesNothingAndYesWritesTheMovementOfTheChosenPeriod)
{
    TfrmExportarArquivo tela;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Mendro.txt"));
    // Both ends are the first day, 10/03/2026, so the period is a single day. Movement of
    // 11/03/2026 in the file would mean that the final date was not respected, which the last
    // check looks for.
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d1()));
    tela.edtArquivo->setText(arquivo);
    prompter->responder(false, QStringLiteral("Confirma geração?"));
    tela.btnConfirmarClick();
    EXPECT_FALSE(QFile::exists(arquivo));
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.")); // the system's warning box
    tela.btnConfirmarClick();
    // The next line calls back(), which is undefined on an empty container, so the test must stop
    // here when no message was recorded.
    ASSERT_FALSE(prompter->mensagens.empty());
    EXPECT_TRUE(prompter->mensagens.back().caixaSistema);
    EXPECT_TRUE(ler(arquivo).startsWith("|AberturaCaixa|\r\n20260310|001|01|"));
    EXPECT_FALSE(ler(arquivo).contains("20260311"));
}

TEST_F(TelasExportacaoTest, TheFileGoesToTheExportFolderAndANameThatIsNoPathHereIsRefused)
{
    const QString exportacao = pasta.path() + QStringLiteral("/exportacao/");
    // The placeholder takes the name exactly as it was typed, so the message must repeat the
    // operator's own text and not a completed path.
    const QString invalido = QStringLiteral("Nome de arquivo inválido:\r%1\rInforme o nome do arquivo ou o caminho completo da pasta onde gravá-lo.");
    const struct
    {
        QString digitado, arquivo; // the file written; empty: refused before the question
    } casos[] = {{QStringLiteral("Movimento.txt"), exportacao + QStringLiteral("Movimento.txt")},
                 {QStringLiteral("mes/Marco.txt"), exportacao + QStringLiteral("mes/Marco.txt")},
                 {pasta.path() + QStringLiteral("/Direto.txt"), pasta.path() + QStringLiteral("/Direto.txt")},
                 {QStringLiteral("c:\\Mendro.txt"), {}},
                 {QStringLiteral("C:/Mendro.txt"), {}},
                 {QStringLiteral("pasta\\Mendro.txt"), {}},
                 {pasta.path() + QLatin1Char('/'), {}},
                 {QStringLiteral(".."), {}}};
    // One screen serves all the cases: a refusal must leave it usable for the next name, with the
    // dates still filled in.
    TfrmExportarArquivo tela;
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d1()));
    for (const auto &k : casos) {
        SCOPED_TRACE(k.digitado.toStdString());
        tela.edtArquivo->setText(k.digitado);
        // An empty arquivo marks a refusal, for which only the message is scripted and no answer
        // to the question. A relative name such as mes/Marco.txt must land under the export
        // folder, subfolder included, while a full path is used as typed.
        if (k.arquivo.isEmpty()) {
            prompter->esperarMensagem(invalido.arg(k.digitado));
        } else {
            prompter->responder(true, QStringLiteral("Confirma geração?"));
            prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
        }
        tela.btnConfirmarClick();
        // Checked inside the loop so that an expectation left unused is reported under the trace
        // of the name that caused it, and does not carry over to the next one.
        prompter->verificarPendentes();
        if (!k.arquivo.isEmpty()) {
            EXPECT_TRUE(ler(k.arquivo).startsWith("|AberturaCaixa|"));
        }
    }
    // Nothing was written where a refused name pointed.
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*Mendro*")}, QDir::Files), QStringList());
    // On this platform a backslash is an ordinary character in a file name, so an accepted
    // c:\Mendro.txt would become one oddly named file in the working directory. The check above
    // looks for the same thing in the test's folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("c:\\Mendro.txt"))));

    // A store that set a folder for its exported files gets its files offered there.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                            "VALUES (1, 'CFG_PATHEXPORTPRECOPRODUTO', :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"V", pasta.filePath(QStringLiteral("precos"))}});
    // The setting was written straight to the database, so it is loaded again before the next
    // screen is built and takes its suggested file name from it.
    md.CarregarConfigGeral();
    TfrmExportarItensVDMesa mesa;
    EXPECT_EQ(mesa.edtArquivo->text(), QDir::toNativeSeparators(pasta.filePath(QStringLiteral("precos/ItensVendaMesa.txt"))));
}

TEST_F(TelasExportacaoTest, TableItemScreenRefusesAReversedPeriod)
{
    TfrmExportarItensVDMesa tela;
    EXPECT_EQ(tela.edtArquivo->text(), QDir::toNativeSeparators(pasta.path() + QStringLiteral("/exportacao/ItensVendaMesa.txt")));
    // Both dates are valid by themselves, 11/03/2026 and 10/03/2026; only their order is wrong.
    // Equal dates are allowed, as the message says.
    tela.dedInicial->setText(dma(d2()));
    tela.dedFinal->setText(dma(d1()));
    prompter->esperarMensagem(QStringLiteral("Data inicial deve ser menor ou igual a data final."));
    tela.btnConfirmarClick();
    EXPECT_EQ(tela.focusWidget(), tela.dedInicial);
}

TEST_F(TelasExportacaoTest, FiscalBookCorrectsTheReductionsOutsideHomologationOnly)
{
    // The hooks belong to one shared instance that outlives this test, so what is set here must be
    // cleared at the end.
    GanchosExportacao &g = GanchosExportacao::instancia();
    TfrmExportarLFE tela;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("lfe.txt"));
    tela.dedInicial->setText(dma(d1()));
    tela.dedFinal->setText(dma(d2()));
    tela.edtArquivo->setText(arquivo);
    // no writer in this build: the operator is told
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->esperarMensagem(MenuOperacional::Indisponivel(QStringLiteral("Exportar dados para Livro Fiscal Eletrônico")));
    tela.btnConfirmarClick();

    QStringList chamadas;
    g.livroFiscalEletronico = [&](int loja, const QDate &ini, const QDate &fim, const QString &a) {
        chamadas << QStringLiteral("livro %1 %2 %3 %4").arg(loja).arg(dma(ini), dma(fim), a);
        return true;
    };
    // The correction reports failure and hands its text back through erro. That text becomes the
    // first line of the question put to the operator.
    g.corrigirReducaoZ = [&](const QDate &, const QDate &, QString &erro) {
        chamadas << QStringLiteral("correcao");
        erro = QStringLiteral("Falha na correção dos dados da Redução Z.");
        return false;
    };
    // a failed correction asks; "Não" writes nothing
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->responder(false, QStringLiteral("Falha na correção dos dados da Redução Z.\rDeseja Prosseguir com a exportação?"));
    tela.btnConfirmarClick();
    // Only the correction was called: answering no ends the run before the writer is reached.
    EXPECT_EQ(chamadas, QStringList{"correcao"});
    // "Sim" goes on to the file
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->responder(true);
    tela.btnConfirmarClick();
    // The list now also holds the correction of each run, so only its last entry is compared. It
    // shows that the writer got the current store, both dates and the path unchanged.
    EXPECT_EQ(chamadas.last(), QStringLiteral("livro 1 10/03/2026 11/03/2026 ") + arquivo);
    // in homologation the correction is skipped
    chamadas.clear();
    // The correction hook is still set and would still fail, so a single scripted answer and a
    // single recorded call prove that it was not tried.
    MDConfigFiscal(md).gb_SISTHMLG = true;
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    tela.btnConfirmarClick();
    EXPECT_EQ(chamadas.size(), 1);
    EXPECT_TRUE(chamadas.first().startsWith(QStringLiteral("livro")));
    MDConfigFiscal(md).gb_SISTHMLG = false;
    // Both hooks refer to the local list chamadas, and a later call would reach it after it is
    // gone.
    g.livroFiscalEletronico = {};
    g.corrigirReducaoZ = {};
}

TEST_F(TelasExportacaoTest, ScaleScreenSwitchesTheFileNameAndAuditsEveryConfirmedRun)
{
    TfrmExportarBalanca tela;
    const auto naExportacao = [&](const char *nome) {
        return QDir::toNativeSeparators(pasta.path() + QStringLiteral("/exportacao/") + QString::fromLatin1(nome));
    };
    EXPECT_EQ(tela.edtArquivo->text(), naExportacao("ITENSMGV.TXT"));
    EXPECT_TRUE(tela.rbDadoBala->isChecked());
    // A name typed by hand does not survive a change of file type: each option puts back its own
    // suggestion.
    tela.edtArquivo->setText(QStringLiteral("editado.txt"));
    tela.rbInfoNutr->click();
    EXPECT_EQ(tela.edtArquivo->text(), naExportacao("INFNUTRI.TXT"));
    tela.rbReceita->click();
    EXPECT_EQ(tela.edtArquivo->text(), naExportacao("TXINFO.TXT"));
    tela.rbDadoBala->click();
    EXPECT_EQ(tela.edtArquivo->text(), naExportacao("ITENSMGV.TXT"));

    // nothing marked for the scale: told, no file, and still the audit row
    tela.rbInfoNutr->click();
    tela.edtArquivo->setText(QDir(pasta.path()).filePath(QStringLiteral("INFNUTRI.TXT")));
    prompter->responder(true, QStringLiteral("Confirma geração?"));
    prompter->esperarMensagem(QStringLiteral("Não há produtos para exportação."));
    tela.btnConfirmarClick();
    // This count is the baseline for the refused run further down, after which it must still be 1.
    EXPECT_EQ(auditorias(149, 1), 1);
    // a folder that does not exist is refused before the question: no run, no audit row
    executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_BALEXPORTAR) VALUES (1, 10, 'S')"));
    // With a product now marked for the scale, an empty selection cannot be what stops this run.
    // The option is clicked before the path is typed because the click replaces the file name.
    tela.rbDadoBala->click();
    tela.edtArquivo->setText(QDir(pasta.path()).filePath(QStringLiteral("nao/existe/ITENSMGV.TXT")));
    // The number of questions so far is kept, so that an equal number afterwards proves the
    // refusal came without asking.
    const qsizetype perguntas = prompter->perguntas.size();
    prompter->esperarMensagemContendo(QStringLiteral("A pasta informada não existe:"));
    tela.btnConfirmarClick();
    EXPECT_EQ(auditorias(149, 1), 1);
    EXPECT_EQ(prompter->perguntas.size(), perguntas);
    // Esc never closes this screen
    tela.show();
    tela.activateWindow();
    tela.edtArquivo->setFocus();
    // Without the focus really on the file name, the Escape check would prove nothing, so the test
    // stops here if it does not arrive.
    ASSERT_TRUE(esperarFoco(tela.edtArquivo));
    tecla(&tela, Qt::Key_Escape);
    EXPECT_TRUE(tela.isVisible());
    // Escape still has an effect: it takes the focus away from the file name while the screen
    // stays open.
    EXPECT_FALSE(tela.edtArquivo->hasFocus());
}

TEST_F(TelasExportacaoTest, EnterMovesOnAndConfirmsFromTheFileNameAndTheStoreChosenIsKept)
{
    TfrmExportarArquivo tela;
    // The store's code is the part before the dash, so the second item stands for store 2, and the
    // third has none to read.
    tela.cbxLoja->addItems({QStringLiteral("001 - LOJA UM"), QStringLiteral("002 - LOJA DOIS"), QStringLiteral("--")});
    tela.show();
    tela.activateWindow();
    tela.dedInicial->setFocus();
    ASSERT_TRUE(esperarFoco(tela.dedInicial));
    tecla(tela.dedInicial, Qt::Key_Return);
    EXPECT_TRUE(tela.dedFinal->hasFocus());
    tecla(tela.dedFinal, Qt::Key_Return);
    EXPECT_TRUE(tela.edtArquivo->hasFocus());
    // The dates were left blank on purpose: the message about the initial date proves that Enter
    // on the file name started the confirmation, and it ends the run before a file is written.
    prompter->esperarMensagem(QStringLiteral("Data inicial inválida."));
    tecla(tela.edtArquivo, Qt::Key_Return);
    // the store chosen becomes the store the program works on; an item without a code is refused
    tela.cbxLoja->setCurrentIndex(1);
    // Changing the index from code does not make a combo box emit activated, which Qt keeps for
    // the user's own choice, so the signal is sent by hand.
    emit tela.cbxLoja->activated(1);
    EXPECT_EQ(md.iLOJ_CODIGO, 2);
    tela.cbxLoja->setCurrentIndex(2);
    prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
    emit tela.cbxLoja->activated(2);
    // The refused item leaves the store chosen before it in force.
    EXPECT_EQ(md.iLOJ_CODIGO, 2);
    md.iLOJ_CODIGO = 1;
}
