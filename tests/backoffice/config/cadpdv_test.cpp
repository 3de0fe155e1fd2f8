// The terminal registration: a new terminal stored with the defaults of a new code, under the next
// free code when another PC took it, with the tax rates of the lowest terminal; the save's
// refusals in their order; the option rules; the delete that lowers the code counter; and the
// running program reading what was saved.
#include "TerminaisTeste.h"

#include "backoffice/config/ui/TfrmCadPDV.h"
#include "backoffice/config/ui/TfrmPDVTipoVenda.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class CadPDV : public TerminaisTeste
{
protected:
    std::unique_ptr<TfrmCadPDV> abrir()
    {
        Untcadpadrao::SetCodControle(QStringLiteral("PDV_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadPdv"));
        auto f = std::make_unique<TfrmCadPDV>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("frmCadPdv")));
        f->show();
        return f;
    }
    void carregar(TfrmCadPDV &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
    void incluir(TfrmCadPDV &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        tecla(&f, Qt::Key_F3);
    }
    void salvar(TfrmCadPDV &f, const QString &pergunta)
    {
        prompter->responder(true, pergunta);
        tecla(&f, Qt::Key_F5);
    }
};

TEST_F(CadPDV, NewTerminalTakesTheNextFreeCodeTheDefaultsAndTheLowestTerminalsRates)
{
    definirConfig(QStringLiteral("CFG_SINCALIQUOTA"), QStringLiteral("s"));
    executar("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, 10, 2, 'T18')");
    executar("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, 11, 2, 'FF')");
    executar("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, 10, 5, 'T07')");
    auto f = abrir();
    ASSERT_EQ(f->iPermissao, 2);
    incluir(*f, 3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // What a new code starts with.
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    for (QCheckBox *c : {f->ckbVdBalcao, f->ckbVdDelivery, f->ckbVdMesa, f->ckbVdCartao, f->ckbVdManual, f->ckbVdCliente})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    EXPECT_EQ(f->edtDisPorta->text(), QStringLiteral("1"));
    EXPECT_EQ(f->cbxDisVelocidade->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(f->cbxDisParidade->currentText(), QStringLiteral("Nenhum"));
    EXPECT_EQ(f->edtColGrupo->text(), QStringLiteral("5"));

    // Another PC stores terminal 3 meanwhile.
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'OUTRO PC')");
    f->edtDescricao->setText(QStringLiteral("caixa três"));
    f->cbxAberGaveta->setCurrentIndex(2);
    f->cbxImpressoraGaveta->setCurrentIndex(0);
    f->ckbTouchVdMesa->setChecked(true);
    f->ckbVdMesa->setChecked(false); // a touch option without its sale type is not kept
    salvar(*f, QStringLiteral("Confirma a inclusão?"));
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(texto("SELECT PDV_DESCRICAO || '/' || PDV_ATIVO || '/' || PDV_VDBALCAO || PDV_VDMESA || PDV_VDCLIENTE || '/' || PDV_ABERGAVETA || '/' "
                    "|| IMP_CODIGO || '/' || PDV_TOUCHVDMESA || '/' || PDV_DISPORTA || '/' || PDV_BALQTDCOLGRUPO || '/' || "
                    "COALESCE(PNL_CODIGO, 0) || '/' || COALESCE(PDV_TVSAPPDELIVERY, -1) || '/' || PDV_TVSBALCAO "
                    "FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 4"),
              QStringLiteral("CAIXA TRÊS/S/SNS/R/1/N/1/5/0/-1/0"));
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PDV_CODIGO")), 4);
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/3/1/4 - CAIXA TRÊS")});
    // The rates of terminal 2, the lowest with any, and only those.
    EXPECT_EQ(texto("SELECT LIST(PRO_CODIGO || '=' || ALI_FISCAL, ',') FROM (SELECT PRO_CODIGO, ALI_FISCAL FROM CADALIQUOTA "
                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 4 ORDER BY PRO_CODIGO)"),
              QStringLiteral("10=T18,11=FF"));
}

TEST_F(CadPDV, SaveRefusesInOrderAndWritesNothing)
{
    executar("INSERT INTO CADDISPLAY (LOJ_CODIGO, DIS_CODIGO, DIS_PROTOCOLO) VALUES (1, 1, 'PADRAO')");
    auto f = abrir();
    incluir(*f, 7);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    struct Caso
    {
        std::function<void(TfrmCadPDV &)> preparar;
        const char *mensagem;
    };
    const Caso casos[] = {
        {[](TfrmCadPDV &t) { t.edtDescricao->clear(); }, "Preencha o campo DESCRIÇÃO."},
        {[](TfrmCadPDV &t) { t.edtDescricao->setText(QStringLiteral("CAIXA 7")); t.cbxAberGaveta->setCurrentIndex(-1); },
         "Selecione abertura de gaveta."},
        {[](TfrmCadPDV &t) { t.cbxAberGaveta->setCurrentIndex(2); t.cbxImpressoraGaveta->setCurrentIndex(-1); },
         "Selecione Impressora para Abrir Gaveta."},
        {[](TfrmCadPDV &t) { t.cbxAberGaveta->setCurrentIndex(1); t.ckbDisplay->setChecked(true); t.edtDisPorta->clear(); },
         "Preencha o campo PORTA (COM) do display."},
        {[](TfrmCadPDV &t) { t.edtDisPorta->setText(QStringLiteral("0")); }, "PORTA (COM) do display inválida."},
        {[](TfrmCadPDV &t) { t.edtDisPorta->setText(QStringLiteral("3")); t.cbxDisBitsParada->setCurrentIndex(-1); },
         "Selecione BITS DE PARADA do display."},
        {[](TfrmCadPDV &t) { t.ckbDisplay->setChecked(false); t.ckbTEF->setChecked(true); }, "Selecione qual o TEF que o PDV irá utilizar."},
        {[](TfrmCadPDV &t) { t.ckbTEF->setChecked(false); t.cbxBalAutoAtend->setCurrentIndex(2); t.edtFinalizador->clear(); },
         "Digite o código do finalizador que será utilizado no terminal de auto-atendimento."},
        {[](TfrmCadPDV &t) { t.edtColProduto->setText(QStringLiteral("0")); }, "Quantidade de colunas inválida."},
        {[](TfrmCadPDV &t) { t.cbxBalAutoAtend->setCurrentIndex(0); t.ckbConfEspecifica->setChecked(true); t.edtQfxEndereco->clear(); },
         "Favor informar o Endereço do Client QFX-e da NFC-e/S@T."},
        {[](TfrmCadPDV &t) { t.edtQfxEndereco->setText(QStringLiteral("10.0.0.5")); t.edtQfxPorta->clear(); },
         "Favor informar a Porta do Client QFX-e da NFC-e/S@T."},
    };
    for (const Caso &c : casos) {
        c.preparar(*f);
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        tecla(f.get(), Qt::Key_F5);
        EXPECT_EQ(f->cEstadoTabela, 'I') << c.mensagem;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPDV WHERE PDV_CODIGO = 7"), 0);

    // "No" to the question writes nothing and returns to browsing.
    f->edtQfxPorta->setText(QStringLiteral("8080"));
    prompter->responder(false, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPDV WHERE PDV_CODIGO = 7"), 0);
}

TEST_F(CadPDV, WaiterTerminalsAndKiosksNeedAnotherTerminalAndExcludeEachOther)
{
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("S"));
    // Terminal 1 is already a waiter terminal of both kinds: terminal 2 may not become one too.
    executar("UPDATE CADPDV SET PDV_TERMINALGARCOM = 'S', PDV_TLGCARTAO = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1");
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->cbxAberGaveta->setCurrentIndex(1);
    f->cbxAutoAtendimento->setCurrentIndex(2);
    f->RegrasGarcomAutoAtendimento();
    // A kiosk sells on tab cards and is no waiter terminal.
    EXPECT_TRUE(f->ckbVdCartao->isChecked());
    EXPECT_FALSE(f->ckbTerminalGarcom->isEnabled());
    EXPECT_FALSE(f->ckbVdBalcao->isEnabled());
    // Back to no kiosk, a waiter terminal: the kiosk choice and the sale types are closed.
    f->cbxAutoAtendimento->setCurrentIndex(0);
    f->RegrasGarcomAutoAtendimento();
    ASSERT_TRUE(f->ckbTerminalGarcom->isEnabled());
    f->ckbTerminalGarcom->click();
    EXPECT_EQ(f->cbxAutoAtendimento->currentIndex(), 0);
    EXPECT_FALSE(f->cbxAutoAtendimento->isEnabled());
    EXPECT_FALSE(f->ckbVdBalcao->isEnabled());
    prompter->esperarMensagem(QStringLiteral("Não será possível Salvar, pois não há nenhum PDV cadastrado que não seja Terminal de Garçom."));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'E');

    // Once terminal 1 is an ordinary terminal again, it saves.
    executar("UPDATE CADPDV SET PDV_TLGCARTAO = 'N' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1");
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    EXPECT_EQ(texto("SELECT PDV_TERMINALGARCOM || PDV_AUTOATENDIMENTO FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"), QStringLiteral("SN"));

    // Without the store's scale setting the launch kiosk is refused at once.
    definirConfig(QStringLiteral("CFG_BALANCA"), QStringLiteral("N"));
    carregar(*f, 1);
    f->ckbTerminalGarcom->setChecked(false);
    f->cbxAutoAtendimento->setEnabled(true);
    f->cbxAutoAtendimento->setCurrentIndex(1);
    prompter->esperarMensagemContendo(QStringLiteral("Utilização de Balança neste PDV desmarcada."));
    f->RegrasGarcomAutoAtendimento();
    EXPECT_EQ(f->cbxAutoAtendimento->currentIndex(), 0);
    EXPECT_FALSE(f->ckbBalanca->isChecked());
}

TEST_F(CadPDV, PagerAndPanelNeverBothAndDedicatedTefKnowsOneNetwork)
{
    definirConfig(QStringLiteral("CFG_TRABPAINELSENHA"), QStringLiteral("S"));
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO) VALUES (1, 4, 'SALÃO', 'S')");
    executar("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO, PNL_ATIVO) VALUES (1, 5, 'VELHO', 'N')");
    md->bTEF_DEDICADO = true;
    auto f = abrir();
    EXPECT_EQ(f->cbxPainel->count(), 2); // "0 - Nenhum" and the active panel
    carregar(*f, 2);
    f->ckbPager->click();
    ASSERT_TRUE(f->ckbPager->isChecked());
    f->cbxPainel->setCurrentIndex(1);
    emit f->cbxPainel->activated(1);
    EXPECT_FALSE(f->ckbPager->isChecked());
    f->ckbPager->click();
    EXPECT_EQ(f->cbxPainel->currentText(), QStringLiteral("0 - Nenhum"));
    f->cbxPainel->setCurrentIndex(1);
    emit f->cbxPainel->activated(1);

    f->ckbTEF->click();
    EXPECT_TRUE(f->ckbTEFPadrao->isChecked());
    EXPECT_FALSE(f->ckbTEFTecban->isEnabled());
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    EXPECT_EQ(texto("SELECT PDV_PAGER || '/' || PNL_CODIGO || '/' || PDV_TEF || PDV_TEFPADRAO || PDV_TEFTECBAN FROM CADPDV "
                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"),
              QStringLiteral("N/4/SSN"));
}

TEST_F(CadPDV, CodesAbove99OnlyForExistingTerminalsAndDeleteLowersTheCounter)
{
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 100, 'ANTIGO')");
    auto f = abrir();
    f->edtCodigo()->setText(QStringLiteral("101"));
    prompter->esperarMensagem(QStringLiteral("Não é permitido cadastrar PDV com código acima de 99."));
    f->edtCodigo()->setFocus();
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, 100);
    EXPECT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtDescricao->text(), QStringLiteral("ANTIGO"));

    (void)md->GerarControle(1, QStringLiteral("PDV_CODIGO"), 100, true);
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADPDV WHERE PDV_CODIGO = 100"), 0);
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("PDV_CODIGO")), 2);
    EXPECT_EQ(auditoria().last(), QStringLiteral("1/3/3/100 - ANTIGO"));
}

TEST_F(CadPDV, TheRunningProgramReadsTheSavedTerminal)
{
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_FALSE(md->bPDV_VDDELIVERY);
    f->ckbVdDelivery->setChecked(true);
    f->RegrasOpcoes();
    f->ckbTouchVdDelivery->setChecked(true);
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    ASSERT_TRUE(md->CarregarConfigSistema());
    EXPECT_TRUE(md->bPDV_VDDELIVERY);
    EXPECT_TRUE(md->bPDV_TOUCHVDDELIVERY);
}

TEST_F(CadPDV, SaleTypeCodesAreCheckedByKindAndStateAndReachTheRowOnSave)
{
    for (auto [codigo, tipo, ativo] : {std::tuple{10, 1, "S"}, std::tuple{20, 2, "S"}, std::tuple{30, 3, "S"}, std::tuple{40, 4, "S"},
                                       std::tuple{50, 5, "S"}, std::tuple{51, 5, "N"}})
        executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_DESCRICAOPRODUCAO, TPV_NOME, TPV_ATIVO) "
                 "VALUES (1, :C, :T, :N, :N, :A)",
                 {{"C", codigo}, {"T", tipo}, {"N", QStringLiteral("TIPO %1").arg(codigo)}, {"A", QString::fromLatin1(ativo)}});
    TfrmPDVTipoVenda d({});
    d.show();
    // A code of another kind, and an inactive one, are cleared when their field is left.
    struct Caso { int campo; const char *codigo; bool valido; };
    const Caso casos[] = {{0, "20", false}, {0, "10", true}, {4, "51", false}, {4, "50", true}, {1, "20", true}};
    for (const Caso &c : casos) {
        d.edtCodigo[c.campo]->setText(QString::fromLatin1(c.codigo));
        d.edtCodigo[c.campo]->setFocus();
        if (!c.valido)
            prompter->esperarMensagem(QStringLiteral("Tipo de venda não cadastrado ou inativo."));
        tecla(&d, Qt::Key_Return);
        EXPECT_EQ(d.edtCodigo[c.campo]->text().isEmpty(), !c.valido) << c.codigo;
        EXPECT_EQ(d.edtNome[c.campo]->text(), c.valido ? QStringLiteral("TIPO %1").arg(QString::fromLatin1(c.codigo)) : QString()) << c.codigo;
    }
    d.edtCodigo[2]->setText(QStringLiteral("30"));
    d.edtCodigo[3]->setText(QStringLiteral("40"));
    prompter->esperarMensagem(QStringLiteral("Preencha o campo NF. Manual - Venda Delivery."));
    tecla(&d, Qt::Key_F5);
    for (int i = 5; i < 8; ++i)
        d.edtCodigo[i]->setText(QStringLiteral("50"));
    prompter->esperarMensagem(QStringLiteral("Para que os códigos dos tipos de venda sejam gravados é preciso, em seguida, clicar no botão SALVAR."));
    tecla(&d, Qt::Key_F5);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const std::array<int, 10> esperado{10, 20, 30, 40, 50, 50, 50, 50, 0, 0};
    EXPECT_EQ(d.codigos(), esperado);

    // The terminal stores them; the online-ordering codes left at 0 are stored null.
    auto f = abrir();
    carregar(*f, 2);
    for (int i = 0; i < 10; ++i)
        f->edtTVS[i]->setText(QString::number(esperado[i]));
    f->cbxAberGaveta->setCurrentIndex(1);
    salvar(*f, QStringLiteral("Confirma a alteração?"));
    EXPECT_EQ(texto("SELECT PDV_TVSBALCAO || '/' || PDV_TVSMANCARTAO || '/' || COALESCE(PDV_TVSAPPDELIVERY, -1) FROM CADPDV "
                    "WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2"),
              QStringLiteral("10/50/-1"));
}

} // namespace
