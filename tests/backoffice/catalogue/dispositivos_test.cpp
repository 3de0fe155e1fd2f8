// The registrations of the printers and devices menu: printers, print departments, pagers and
// their protocols, customer displays and turnstiles. Each takes the next free code when another
// terminal took the proposed one, refuses what it must, and deletes nothing that is still used.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/devices/ui/TfrmCadCatraca.h"
#include "backoffice/devices/ui/TfrmCadDeptoImpressao.h"
#include "backoffice/devices/ui/TfrmCadDisplay.h"
#include "backoffice/devices/ui/TfrmCadImpressora.h"
#include "backoffice/devices/ui/TfrmCadPager.h"
#include "backoffice/devices/ui/TfrmConfigPagerProtocolo.h"
#include "sale/model/TMD.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the device registrations through the keys their common base screen answers: Return loads
// a code, F3 includes, F5 saves, F4 deletes and F6 cancels. abrir prepares a screen, carregar,
// incluir and excluir bring it to a state, and texto reads back what was stored. cEstadoTabela
// tells where the screen stands: 'B' browsing, 'I' including, 'E' editing. Questions and messages
// are queued on the prompter before the key that raises them.
class Dispositivos : public TelasCatalogoVendaTeste
{
protected:
    template <class Tela>
    std::unique_ptr<Tela> abrir(const QString &form, const QString &controle)
    {
        // The counter column and the form name are set outside the screen object, so they must be
        // in place before it is constructed. They hold one screen's values at a time.
        Untcadpadrao::SetCodControle(controle);
        Untcadpadrao::SetFrmName(form);
        auto f = std::make_unique<Tela>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, form));
        f->show();
        return f;
    }
    void carregar(TCadPadrao &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
    // Only starts the inclusion; the fields are still to be filled and F5 pressed. A code already
    // registered raises a question instead, which the caller must have queued.
    void incluir(TCadPadrao &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        tecla(&f, Qt::Key_F3);
    }
    void excluir(TCadPadrao &f, int codigo)
    {
        carregar(f, codigo);
        // The deletion needs a loaded record. A failed ASSERT leaves this helper only, not the
        // test that called it.
        ASSERT_EQ(f.cEstadoTabela, 'E');
        prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
        tecla(&f, Qt::Key_F4);
    }
    // A delete the database refused leaves the record open: back to browsing.
    void excluirRecusado(TCadPadrao &f, int codigo)
    {
        prompter->esperarMensagem(mensagemFK());
        // The refusal is queued before excluir queues its confirmation. The record is then still
        // in editing, so F6 and its own question are needed before another code can be loaded.
        excluir(f, codigo);
        EXPECT_EQ(f.cEstadoTabela, 'E');
        prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
        tecla(&f, Qt::Key_F6);
    }
    QString texto(const QString &sql, const SqlParams &p = {})
    {
        const SqlValue v = ler(sql, p);
        // In SQL a null operand makes a whole || chain null, so one unset column turns the entire
        // result into "<null>". Trimming drops the padding of fixed-length columns.
        return v.isNull() ? QStringLiteral("<null>") : v.asString().trimmed();
    }
    static QString mensagemFK() { return QStringLiteral("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas."); }
};

TEST_F(Dispositivos, PrinterTakesTheNextFreeCodeAndWindowsKeepsTheTextPrinterSettings)
{
    auto f = abrir<TfrmCadImpressora>(QStringLiteral("frmCadImpressora"), QStringLiteral("IMP_CODIGO"));
    ASSERT_EQ(f->iPermissao, 2);
    incluir(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Another terminal stores printer 1 meanwhile.
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, 1, 'OUTRA')");
    f->edtMarcaModelo->setText(QStringLiteral("térmica cozinha"));
    f->cbxTipoColuna->setCurrentIndex(1);
    f->cbxColunaComprimida->setCurrentIndex(3);
    f->cbxVerificacao->setCurrentIndex(0);
    f->edtSinalSonoro->setText(QStringLiteral("7"));
    f->edtGuilhotina->setText(QStringLiteral("29,86,1"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // The record lands on code 2 because 1 was taken meanwhile. The combos store codes rather than
    // indexes: index 1 of the column type becomes 2, and index 3 of the compressed columns becomes
    // 4. The brand is stored in capitals, accent included.
    EXPECT_EQ(texto("SELECT IMP_MARCAMOD || '/' || IMP_TIPOCOLUNA || '/' || IMP_COLUNACOMPRIMIDA || '/' || IMP_AJUSTBOB || '/' || IMP_BEEP "
                    "|| '/' || IMP_CMDGUILHOTINA || '/' || IMP_WINDOWS FROM CADIMPRESSORA WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 2"),
              QStringLiteral("TÉRMICA COZINHA/2/4/0/7/29,86,1/N"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("IMP_CODIGO")), 2);
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/31/1/2 - TÉRMICA COZINHA")});

    // Switched to Windows printing: only the brand and the flag are written.
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->cbxColunaComprimida->currentText(), QStringLiteral("137"));
    f->ckbWindows->setChecked(true);
    EXPECT_FALSE(f->cbxTipoColuna->isEnabled());
    // Code can still change a disabled control. The type and the beep are altered on purpose, and
    // the stored 2 and 7 below show that the save passes over them.
    f->cbxTipoColuna->setCurrentIndex(0);
    f->edtSinalSonoro->clear();
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(texto("SELECT IMP_TIPOCOLUNA || '/' || IMP_BEEP || '/' || IMP_WINDOWS FROM CADIMPRESSORA WHERE LOJ_CODIGO = 1 AND IMP_CODIGO = 2"),
              QStringLiteral("2/7/S"));
}

TEST_F(Dispositivos, PrinterRefusesCodeZeroMissingChoicesAndALabelWithoutItsTemplate)
{
    auto f = abrir<TfrmCadImpressora>(QStringLiteral("frmCadImpressora"), QStringLiteral("IMP_CODIGO"));
    f->edtCodigo()->setText(QStringLiteral("0"));
    prompter->esperarMensagem(QStringLiteral("Código inválido."));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');

    incluir(*f, 5);
    f->edtMarcaModelo->setText(QStringLiteral("ETIQUETADORA"));
    // Each case fills what the earlier ones lacked, so it gets past their checks and stops at its
    // own. An index of -1 leaves a combo without a choice.
    struct Caso { int tipo, comprimida, verificacao; bool etiqueta; const char *modelo, *mensagem; };
    const Caso casos[] = {
        {-1, 0, 0, false, "", "Selecione o TIPO."},
        {0, -1, 0, false, "", "Selecione a QTDE. COLUNA EM MODO COMPRIMIDO."},
        {0, 0, -1, false, "", "Selecione o TIPO DE VERIFICAÇÃO."},
        {0, 0, 0, true, "", "Para emissão de etiquetas é necessário informar \ro arquivo modelo de etiquetas."},
        {0, 0, 0, true, "nao-existe.txt", "Arquivo modelo de etiquetas não encontrado."},
    };
    for (const Caso &c : casos) {
        f->cbxTipoColuna->setCurrentIndex(c.tipo);
        f->cbxColunaComprimida->setCurrentIndex(c.comprimida);
        f->cbxVerificacao->setCurrentIndex(c.verificacao);
        f->ckbEtiqueta->setChecked(c.etiqueta);
        f->edtArqModeloEtiqueta->setText(QString::fromLatin1(c.modelo));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        // A refused save keeps the inclusion open, so the next case goes on with code 5 and the
        // same brand.
        EXPECT_EQ(f->cEstadoTabela, 'I') << c.mensagem;
    }
    // None of the five refused saves left a row behind.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADIMPRESSORA"), 0);

    // With the template in the program's label folder the label printer is stored.
    md->sPathExecApli = pasta.path() + QLatin1Char('/');
    // Opening a QFile for writing does not create missing folders, so the label folder comes
    // first.
    QDir(pasta.path()).mkpath(QStringLiteral("Etiqueta"));
    QFile modelo(pasta.filePath(QStringLiteral("Etiqueta/pedido.txt")));
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    modelo.write("X\nL1\nL2\nL3\n");
    // Closing writes the buffered text to disk before the save looks for the template.
    modelo.close();
    // Just the file name is typed; the screen looks for it in the Etiqueta folder under
    // sPathExecApli.
    f->edtArqModeloEtiqueta->setText(QStringLiteral("pedido.txt"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(texto("SELECT IMP_ETIQUETA || IMP_ETIARQMODELO FROM CADIMPRESSORA WHERE IMP_CODIGO = 5"), QStringLiteral("Spedido.txt"));
}

TEST_F(Dispositivos, APrinterOrDepartmentInUseIsNotDeleted)
{
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, 1, 'COZINHA')");
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, 2, 'BAR')");
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD) VALUES (1, 3, 'SOBRA')");
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 1, 'COZINHA')");
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 2, 'BAR')");
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO, DPI_CODIGO_CONTROLE) VALUES (1, 3, 'CHAPA', 2)");
    // Ties printer 1 to department 1, the link that blocks deleting the printer.
    executar("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) VALUES (1, 1, 1, 1)");
    executar("UPDATE RCADPRODUTO SET DPI_CODIGO = 1 WHERE LOJ_CODIGO = 1");
    // Both counters start at the greatest code, 3, so a deletion that lowers them can be seen. The
    // store may already have its control row; then only the named columns change.
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, IMP_CODIGO, DPI_CODIGO) VALUES (1, 3, 3) MATCHING (LOJ_CODIGO)");

    auto p = abrir<TfrmCadImpressora>(QStringLiteral("frmCadImpressora"), QStringLiteral("IMP_CODIGO"));
    excluirRecusado(*p, 1); // prints the kitchen department
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADIMPRESSORA WHERE IMP_CODIGO = 1"), 1);
    excluir(*p, 3); // nobody uses it: gone, and the counter back to the greatest left
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADIMPRESSORA WHERE IMP_CODIGO = 3"), 0);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("IMP_CODIGO")), 2);
    // The printer screen is destroyed before abrir sets the form name and counter column of the
    // next one.
    p.reset();

    auto d = abrir<TfrmCadDeptoImpressao>(QStringLiteral("frmCadDeptoImpressao"), QStringLiteral("DPI_CODIGO"));
    excluirRecusado(*d, 1); // the products' department
    excluirRecusado(*d, 2); // the control department of the grill
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADDEPTOIMPRESSAO"), 3);
    // Department 3 names 2 as its control, but nothing names 3. Pointing at another department
    // does not keep a record from being deleted.
    excluir(*d, 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADDEPTOIMPRESSAO"), 2);
}

TEST_F(Dispositivos, DepartmentControlChainNeverLeadsBackAndBeepsStopAtTen)
{
    // A (1) controlled by B (2), B by C (3).
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) VALUES (1, 3, 'C')");
    // The controlling department is stored before the one that names it, hence the order 3, 2, 1.
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO, DPI_CODIGO_CONTROLE) VALUES (1, 2, 'B', 3)");
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO, DPI_CODIGO_CONTROLE) VALUES (1, 1, 'A', 2)");
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, DPI_CODIGO) VALUES (1, 3) MATCHING (LOJ_CODIGO)");
    auto f = abrir<TfrmCadDeptoImpressao>(QStringLiteral("frmCadDeptoImpressao"), QStringLiteral("DPI_CODIGO"));

    carregar(*f, 3);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    struct Caso { const char *controle, *mensagem; };
    // With 1 led by 2 and 2 by 3, giving 3 the control 1 would close the loop 3, 1, 2, 3. Control
    // 3 would be its own. Code 9 leads nowhere, so it gets a different message.
    for (const Caso &c : {Caso{"1", "Código de departamento de controle inválido."}, Caso{"3", "Código de departamento de controle inválido."},
                          Caso{"9", "Código de departamento de controle inexistente."}}) {
        f->edtCodigoControle->setText(QString::fromLatin1(c.controle));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        EXPECT_TRUE(f->edtCodigoControle->text().isEmpty()) << c.controle;
    }
    // Enter in the control field checks the typed code in its own words before saving.
    f->edtCodigoControle->setText(QStringLiteral("9"));
    f->edtCodigoControle->setFocus();
    prompter->esperarMensagem(QStringLiteral("Departamento de controle inexistente."));
    tecla(f->edtCodigoControle, Qt::Key_Return);
    EXPECT_TRUE(f->edtCodigoControle->text().isEmpty());
    // After four refused codes the stored control of department 3 is still null.
    EXPECT_TRUE(ler("SELECT DPI_CODIGO_CONTROLE FROM CADDEPTOIMPRESSAO WHERE DPI_CODIGO = 3").isNull());

    // A new department D under C; its beeps typed as 25 are kept as 10; Enter in the control saves.
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(f.get(), Qt::Key_F6);
    incluir(*f, 4);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    f->edtDescricao->setText(QStringLiteral("d"));
    f->edtQtdeBeep->setText(QStringLiteral("25"));
    f->edtCodigoControle->setText(QStringLiteral("3"));
    f->edtCodigoControle->setFocus();
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f->edtCodigoControle, Qt::Key_Return);
    // The typed "d" is stored in capitals, 25 beeps are cut to 10, and the individual-product
    // flag, never touched, is stored as N.
    EXPECT_EQ(texto("SELECT DPI_DESCRICAO || '/' || DPI_QTDEBEEP || '/' || DPI_CODIGO_CONTROLE || '/' || DPI_IMPPRODINDIVIDUAL FROM "
                    "CADDEPTOIMPRESSAO WHERE DPI_CODIGO = 4"),
              QStringLiteral("D/10/3/N"));
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/32/1/4 - D")});
}

TEST_F(Dispositivos, PagerBatchIsAllOrNothingAndAPagerHandedOutStays)
{
    // The batch counts on from this value, so three pagers become 11, 12 and 13.
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, PGE_CODIGO) VALUES (1, 10) MATCHING (LOJ_CODIGO)");
    auto f = abrir<TfrmCadPager>(QStringLiteral("frmCadPager"), QStringLiteral("PGE_CODIGO"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));

    // F8 opens the batch panel, and while it is visible F5 runs the batch instead of saving a
    // single pager.
    tecla(f.get(), Qt::Key_F8);
    ASSERT_TRUE(f->pnlAvancado->isVisible());
    prompter->esperarMensagem(QStringLiteral("Digite uma quantidade válida para incremento."));
    // The quantity is still empty here, so the batch is refused.
    tecla(f.get(), Qt::Key_F5);
    f->edtQuantidade->setText(QStringLiteral("3"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    EXPECT_EQ(texto("SELECT LIST(PGE_CODIGO || PGE_ATIVO, ' ') FROM (SELECT * FROM CADPAGER ORDER BY PGE_CODIGO)"), QStringLiteral("11S 12S 13S"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PGE_CODIGO")), 13);

    // The next batch meets pager 15 already stored: nothing of it is kept.
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 15, 'S')");
    tecla(f.get(), Qt::Key_F8);
    f->edtQuantidade->setText(QStringLiteral("3"));
    prompter->esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    tecla(f.get(), Qt::Key_F5);
    // The batch would be 14, 15 and 16, and 15 collides. The four rows are 11, 12, 13 and the 15
    // inserted above, so 14 was undone as well and the counter stays at 13.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPAGER"), 4);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PGE_CODIGO")), 13);
    // The failed batch adds no audit entry either, not even for 14, which came before the
    // collision.
    EXPECT_EQ(auditoria(), (QStringList{QStringLiteral("1/29/1/11 - "), QStringLiteral("1/29/1/12 - "), QStringLiteral("1/29/1/13 - ")}));

    // A pager handed out with a sale is not deleted; the highest free one is, lowering the counter.
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO) VALUES (1, '2026-12-15', 1, 1)");
    executar("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) VALUES (1, '2026-12-15', 1, 11, 'F')");
    // The VENDAPAGER row inserted above refers to pager 11, so the database refuses the deletion.
    excluirRecusado(*f, 11);
    excluir(*f, 15);
    // 13 is the greatest code left once 15 is gone; the gap at 14 plays no part.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PGE_CODIGO")), 13);
    EXPECT_EQ(texto("SELECT LIST(PGE_CODIGO, ' ') FROM (SELECT * FROM CADPAGER ORDER BY PGE_CODIGO)"), QStringLiteral("11 12 13"));
    EXPECT_EQ(auditoria().last(), QStringLiteral("1/29/3/15 -  - S"));
}

TEST_F(Dispositivos, PagerProtocolChangesOnlyItsCommandsAndIntensities)
{
    executar("INSERT INTO CADPAGERPROTOCOLO (LOJ_CODIGO, PPR_CODIGO, PPR_DESCRICAO, PPR_ATIVO, PPR_CMDALERTA1, PPR_INTENSIDADE1, "
             "PPR_LINHACOMANDO) VALUES (1, 1, 'TRANSMISSOR', 'S', '2', '1', '<C><P>;<I>')");
    // F12 opens the fiscal menu; the status bar only helps with the focused field
    int aberturas = 0;
    // Clears the registered menu on leaving the scope, even when an ASSERT ends the test early. It
    // is declared after the counter its lambda refers to, so it is destroyed first and no call can
    // reach a dead variable.
    struct MenuFiscalRegistrado {
        explicit MenuFiscalRegistrado(int &n) { Untfuncoes::RegistrarMenuFiscal([&n] { ++n; }); }
        ~MenuFiscalRegistrado() { Untfuncoes::RegistrarMenuFiscal({}); }
    } menuFiscal(aberturas);
    auto f = abrir<TfrmConfigPagerProtocolo>(QStringLiteral("frmConfigPagerProtocolo"), QString());
    EXPECT_EQ(f->statusBar()->findChild<QLabel *>(QStringLiteral("lblMenuFiscal")), nullptr);
    tecla(f.get(), Qt::Key_F12);
    EXPECT_EQ(aberturas, 1);
    // A release of the left button inside the status bar, sent straight to it. The count must stay
    // at 1, which shows that the bar does not open the menu.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(4, 4), f->statusBar()->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->statusBar(), &clique);
    EXPECT_EQ(aberturas, 1);
    f->edtCodigo()->setText(QStringLiteral("7"));
    // An unknown code normally leads to an inclusion. Protocols cannot be included, so the screen
    // refuses and stays browsing.
    prompter->esperarMensagem(QStringLiteral("Não é possível incluir."));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');

    carregar(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), QStringLiteral("TRANSMISSOR"));
    // The description and the active flag are changed on purpose: the save must leave both as
    // stored, TRANSMISSOR and S.
    f->edtDescricao->setText(QStringLiteral("OUTRO"));
    f->ckbAtivo->setChecked(false);
    f->edtComando[0]->setText(QStringLiteral("2,65"));
    f->edtIntensidade[0]->setText(QStringLiteral("3"));
    // Index 2 is the third alert. The second stays empty, so a save that shifted the positions
    // would show.
    f->edtComando[2]->setText(QStringLiteral("2,67"));
    prompter->responder(true, QStringLiteral("Confirma a alteração ?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    // The second command may be null, which would make the whole joined text null; COALESCE turns
    // it into the gap in "3//2,67".
    EXPECT_EQ(texto("SELECT PPR_DESCRICAO || '/' || PPR_ATIVO || '/' || PPR_CMDALERTA1 || '/' || PPR_INTENSIDADE1 || '/' || "
                    "COALESCE(PPR_CMDALERTA2, '') || '/' || PPR_CMDALERTA3 || '/' || PPR_LINHACOMANDO FROM CADPAGERPROTOCOLO"),
              QStringLiteral("TRANSMISSOR/S/2,65/3//2,67/<C><P>;<I>"));
    // Protocols are neither included nor deleted here.
    EXPECT_FALSE(f->btnIncluir()->isVisible());
    EXPECT_FALSE(f->btnExcluir()->isVisible());
}

TEST_F(Dispositivos, DisplayProtocolNeedsItsNameAndStaysWhileATerminalUsesIt)
{
    auto f = abrir<TfrmCadDisplay>(QStringLiteral("frmCadDisplay"), QStringLiteral("DIS_CODIGO"));
    incluir(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_EQ(f->cbxDriver->currentText(), QStringLiteral("Comunicação Serial Direta"));
    f->edtLimparTexto->setText(QStringLiteral("12"));
    prompter->esperarMensagem(QStringLiteral("Preencha o campo Protocolo."));
    // Having a command filled in is not enough: the save stops until the protocol has a name.
    tecla(f.get(), Qt::Key_F5);
    f->edtProtocolo->setText(QStringLiteral("elgin"));
    f->edtPosLinha1->setText(QStringLiteral("27,81,65"));
    f->edtPosLinha2->setText(QStringLiteral("27,81,66"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    // Return acts on the focused field, so the last command must hold the focus for the key to
    // save.
    f->edtPosLinha2->setFocus();
    tecla(f.get(), Qt::Key_Return); // Enter in the line-2 command saves
    // The driver shown by default is stored as 0.
    EXPECT_EQ(texto("SELECT DIS_PROTOCOLO || '/' || DIS_LIMPARTEXTO || '/' || DIS_POSLINHA1 || '/' || DIS_POSLINHA2 || '/' || DIS_OPOS "
                    "|| '/' || DIS_DRIVE FROM CADDISPLAY WHERE DIS_CODIGO = 1"),
              QStringLiteral("ELGIN/12/27,81,65/27,81,66/0/0"));

    // A terminal that names the protocol in its own record is enough for the database to refuse
    // the deletion.
    executar("UPDATE CADPDV SET PDV_DISPROTOCOLO = 1 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1");
    excluirRecusado(*f, 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADDISPLAY"), 1);
}

TEST_F(Dispositivos, TurnstileIsNamedByItsCodeAcrossStores)
{
    executar("INSERT INTO CADCATRACA (LOJ_CODIGO, CAT_CODIGO, CAT_DESCRICAO, CAT_ATIVO) VALUES (2, 1, 'ENTRADA', 'S')");
    auto f = abrir<TfrmCadCatraca>(QStringLiteral("frmCadCatraca"), QStringLiteral("CAT_CODIGO"));
    // Registered by another store, still found by its code.
    carregar(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), QStringLiteral("ENTRADA"));
    f->edtIP->setText(QStringLiteral("10.0.0.7"));
    f->edtPorta->setText(QStringLiteral("4370"));
    f->ckbAtivo->setChecked(false);
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    tecla(f.get(), Qt::Key_F5);
    // The change is made from store 1, but the record keeps store 2, which registered it.
    EXPECT_EQ(texto("SELECT LOJ_CODIGO || '/' || CAT_IP || '/' || CAT_PORTA || '/' || CAT_ATIVO FROM CADCATRACA WHERE CAT_CODIGO = 1"),
              QStringLiteral("2/10.0.0.7/4370/N"));

    // A new one takes the next free code and records this store.
    prompter->responder(true, QStringLiteral("Já existe cadastro com o código 1. Deseja alterá-lo?"));
    // Code 1 belongs to the other store and still counts as taken. Answering yes turns the
    // inclusion into the editing of that record, so it must be cancelled before code 2 can be
    // tried.
    incluir(*f, 1);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(f.get(), Qt::Key_F6);
    incluir(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    f->edtDescricao->setText(QStringLiteral("saída"));
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // Unlike the edited record, a new one takes the current store, 1.
    EXPECT_EQ(texto("SELECT LOJ_CODIGO || '/' || CAT_DESCRICAO || '/' || CAT_ATIVO FROM CADCATRACA WHERE CAT_CODIGO = 2"), QStringLiteral("1/SAÍDA/S"));
}

// After a delete the next code proposed differs by device: a display protocol reuses the highest
// code left, a turnstile starts again after the code just deleted.
TEST_F(Dispositivos, DeletingSetsTheCounterForTheNextCode)
{
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO, DIS_OPOS, DIS_DRIVE) VALUES (1, 2, 'ELGIN', 0, 0)");
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO, DIS_OPOS, DIS_DRIVE) VALUES (1, 5, 'BEMATECH', 0, 0)");
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO, DIS_OPOS, DIS_DRIVE) VALUES (2, 9, 'OUTRA LOJA', 0, 0)");
    executar("INSERT INTO CADCATRACA (LOJ_CODIGO, CAT_CODIGO, CAT_DESCRICAO, CAT_ATIVO) VALUES (1, 3, 'ENTRADA', 'S')");
    executar("INSERT INTO CADCATRACA (LOJ_CODIGO, CAT_CODIGO, CAT_DESCRICAO, CAT_ATIVO) VALUES (1, 8, 'SAIDA', 'S')");
    // Both counters start at the greatest code of this store, 5 and 8, so the different results
    // after deleting can be told apart.
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, DIS_CODIGO, CAT_CODIGO) VALUES (1, 5, 8) MATCHING (LOJ_CODIGO)");

    {
        // Each screen lives in its own block, so the first is gone before the second is prepared.
        auto f = abrir<TfrmCadDisplay>(QStringLiteral("frmCadDisplay"), QStringLiteral("DIS_CODIGO"));
        // Removing 5 leaves 2 as the greatest code of store 1. The 9 of store 2 would give another
        // result if the stores were mixed.
        excluir(*f, 5);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CADDISPLAY WHERE LOJ_CODIGO = 1"), 1);
        // The other store's higher code does not count.
        EXPECT_EQ(texto("SELECT DIS_CODIGO FROM CONTROLE WHERE LOJ_CODIGO = 1"), QStringLiteral("2"));
    }
    {
        auto f = abrir<TfrmCadCatraca>(QStringLiteral("frmCadCatraca"), QStringLiteral("CAT_CODIGO"));
        // The counter goes from 8 down to the deleted code, 3, so 4 is the next one proposed.
        excluir(*f, 3);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CADCATRACA"), 1);
        // Even with the higher code 8 still registered.
        EXPECT_EQ(texto("SELECT CAT_CODIGO FROM CONTROLE WHERE LOJ_CODIGO = 1"), QStringLiteral("3"));
    }
}

} // namespace
