// The payment-method registration: a method created here is offered by the payment screen; the
// head office's lock on a synchronised store; the field rules and the NFC-e card rule; the code
// taken by another terminal.
#include "CadTiposFinalizadoresFixture.h"

#include "backoffice/staff/ui/TfrmCadTiposFinalizadores.h"
#include "sale/finalize/PagamentoTouch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the registration screen through its own widgets and keys, then reads the stored row back,
// so a test proves what reached the table and not just what the form shows.
class CadTiposFinalizadores : public CadTiposFinalizadoresFixture
{
protected:
    std::unique_ptr<TfrmCadTiposFinalizadores> abrir()
    {
        // Both settings are shared by the registration screens, so they are set before the form is
        // built. FIN_CODIGO is also the counter the tests read with ExibirControle.
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadTiposFinalizadores"));
        Untcadpadrao::SetCodControle(QStringLiteral("FIN_CODIGO"));
        auto f = std::make_unique<TfrmCadTiposFinalizadores>();
        f->show();
        return f;
    }
    // Types the code and Enter, as the operator does.
    void carregar(TfrmCadTiposFinalizadores &f, int codigo)
    {
        // Ends in state 'E' when the code exists. A code not yet stored would begin an insertion,
        // which is refused and leaves 'B' where the store or user may not create.
        f.edtCodigo()->setText(QString::number(codigo));
        f.AnalisarModoTabela(false);
    }
    // A column name cannot be a bound parameter, so it is placed in the text; the code is bound as
    // usual.
    QString coluna(const char *col, int fin)
    {
        return ler(QStringLiteral("SELECT %1 FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = :F").arg(QLatin1String(col)),
                   {{"F", fin}})
            .asString();
    }
    // Also true when the row itself does not exist, which the card test uses to show that a
    // refused save stored nothing.
    bool nulo(const char *col, int fin)
    {
        return ler(QStringLiteral("SELECT %1 FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = :F").arg(QLatin1String(col)),
                   {{"F", fin}})
            .isNull();
    }
};

TEST_F(CadTiposFinalizadores, AMethodCreatedHereIsOfferedByThePaymentScreen)
{
    auto f = abrir();
    ASSERT_EQ(f->edtCodigo()->text(), "3"); // the counter plus one
    tecla(f.get(), Qt::Key_F3);
    // 'I' is an insertion in progress, 'E' a change of an existing row and 'B' the form waiting
    // for a code.
    ASSERT_EQ(f->cEstadoTabela, 'I');
    EXPECT_TRUE(f->ckbAtivo->isChecked());
    EXPECT_EQ(f->cbxTipoCartao->currentText(), "Nenhum");
    f->edtNome->setText(QStringLiteral("VALE PRESENTE"));
    f->ckbAutGerente->setChecked(true);
    f->cbxFIN_TIPOTEF->setCurrentIndex(0);
    // The answer is queued before the key is sent, because the question comes up while tecla is
    // still running.
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(f->edtCodigo()->text(), "4");

    EXPECT_EQ(coluna("FIN_NOME", 3), "VALE PRESENTE");
    // Read in order: active S, manager authorisation S, credit voucher N, card type N for
    // "Nenhum", TEF type N, and P for the network although none was picked.
    EXPECT_EQ(coluna("FIN_ATIVO", 3) + coluna("FIN_AUTGERENTE", 3) + coluna("FIN_CVALE", 3) + coluna("FIN_TIPOELETRONICO", 3)
                  + coluna("FIN_TIPOTEF", 3) + coluna("FIN_REDETEF", 3),
              "SSNNNP");
    EXPECT_TRUE(nulo("FIN_CALLCODIGO", 3));
    EXPECT_TRUE(nulo("ADM_CODIGO", 3));
    // The counter follows the stored code: it was 2 when the form proposed 3, is 3 now, and so the
    // form already offers 4.
    EXPECT_EQ(md.ExibirControle(1, "FIN_CODIGO"), 3);
    // Module 15 records this screen; action 1 is an insertion and 2, in a later test, a change.
    EXPECT_EQ(auditoria(15), QStringList{"1"});

    PagamentoTouch pagamento;
    ASSERT_TRUE(pagamento.CarregarFinalizadores());
    QStringList oferecidos;
    for (const MetodoPagamento &m : pagamento.finalizadores)
        oferecidos << QString::number(m.FIN_CODIGO) + " " + m.FIN_NOME + " " + m.FIN_AUTGERENTE;
    // The trailing S is the manager authorisation ticked above. The check is for membership, since
    // other methods may be offered too.
    EXPECT_TRUE(oferecidos.contains("3 VALE PRESENTE S")) << oferecidos.join("|").toStdString();
}

TEST_F(CadTiposFinalizadores, ACodeTakenByAnotherTerminalIsStoredUnderTheNextFreeOne)
{
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Meanwhile another terminal stores codes 3 and 4.
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 3, 'OUTRO', 'S')");
    // These inserts do not set the counter, so the save cannot rely on it: from the proposed 3 it
    // has to pass 3 and 4 and store under 5.
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 4, 'MAIS UM', 'S')");
    f->edtNome->setText(QStringLiteral("PIX"));
    f->cbxFIN_TIPOTEF->setCurrentIndex(0);
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(coluna("FIN_NOME", 3), "OUTRO");
    EXPECT_EQ(coluna("FIN_NOME", 5), "PIX");
    // The counter takes the code really used, 5, and not the 3 proposed when the insertion began.
    EXPECT_EQ(md.ExibirControle(1, "FIN_CODIGO"), 5);
    EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join("|").toStdString();
}

// In homologation mode the promotional-coupon group goes with its heading, the NFC-e fields stay
// without theirs, and every other heading and field stays.
TEST_F(CadTiposFinalizadores, HomologationModeHidesTheCouponGroupAndTheNFCeHeading)
{
    // Lists the headings that are not hidden within the form. The outer loop runs over the texts,
    // so the result follows this fixed order and not the order of the widgets.
    const auto cabecalhos = [](TfrmCadTiposFinalizadores &f) {
        QStringList r;
        for (const QString &t : {QStringLiteral("Cupom Promocional"), QStringLiteral("TEF"), QStringLiteral("NFC-e / S@T")})
            for (const QLabel *l : f.findChildren<QLabel *>())
                if (l->text() == t && l->isVisibleTo(&f))
                    r << t;
        return r;
    };
    {
        auto f = abrir();
        EXPECT_EQ(cabecalhos(*f), (QStringList{"Cupom Promocional", "TEF", "NFC-e / S@T"}));
    }
    // Switched while no form is open: the first one ended with its block, so the second is built
    // wholly under the new mode.
    md.gb_SISTHMLG = true;
    auto f = abrir();
    EXPECT_EQ(cabecalhos(*f), QStringList{"TEF"});
    for (QWidget *w : std::initializer_list<QWidget *>{f->ckbValidarTicket, f->cbxTipoTicket, f->ckbCVale, f->ckbEmitCVale})
        EXPECT_FALSE(w->isVisibleTo(f.get())) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{f->edtAdmiCart, f->cbxBandTef, f->cbxFormaPagtoNFCe, f->edtTEF})
        EXPECT_TRUE(w->isVisibleTo(f.get())) << w->objectName().toStdString();
}

TEST_F(CadTiposFinalizadores, OnASynchronisedStoreTheNameAndMainFlagsStayTheHeadOffices)
{
    md.gb_Sincronismo = true;
    auto f = abrir();
    carregar(*f, 2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_TRUE(f->edtNome->isReadOnly());
    for (QWidget *w : std::initializer_list<QWidget *>{f->ckbAtivo, f->ckbCVale, f->ckbEmitCVale, f->ckbDebito, f->cbxFIN_TIPOTEF,
                                                       f->edtFIN_CALLCODIGO})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Unticking "Contra-Vale" (allowed rules) never re-enables a locked box.
    f->ckbCVale->setChecked(false);
    // The rule is called directly because a disabled box ignores click(), and setChecked does not
    // send the clicked signal.
    f->RegraContraVale();
    EXPECT_FALSE(f->ckbDebito->isEnabled());

    // Read-only stops typing but not setText, so the form really holds another name here. The save
    // must leave the name column alone and still store the manager box, which is not among the
    // locked fields.
    f->edtNome->setText(QStringLiteral("OUTRO NOME"));
    f->ckbAutGerente->setChecked(true);
    prompter.responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(coluna("FIN_NOME", 2), "CARTÃO CRÉDITO");
    EXPECT_EQ(coluna("FIN_AUTGERENTE", 2), "S");

    // Neither a new code nor a delete.
    prompter.esperarMensagem(semAcesso()).esperarMensagem(semAcesso());
    // Code 9 is not registered, so loading it would begin an insertion; this takes the first
    // queued refusal and the F4 below takes the second.
    carregar(*f, 9);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, 2);
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(coluna("FIN_NOME", 2), "CARTÃO CRÉDITO");
    // The delete is refused before its confirmation is asked, not after a yes.
    EXPECT_TRUE(prompter.perguntas.filter("Exclusão").isEmpty());
}

TEST_F(CadTiposFinalizadores, ACardKindOfTheNFCeNeedsAdministratorAndBrand)
{
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    f->edtNome->setText(QStringLiteral("CARTÃO DÉBITO"));
    f->cbxFIN_TIPOTEF->setCurrentIndex(0);
    f->cbxTipoCartao->setCurrentIndex(2);
    // No kind chosen: the NFC-e kind is required.
    prompter.esperarMensagem(QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\r") + f->cbxFormaPagtoNFCe->toolTip());
    // A refused save keeps the insertion open with what was typed, so the steps below complete the
    // same record.
    tecla(f.get(), Qt::Key_F5);
    ASSERT_EQ(f->cEstadoTabela, 'I');

    // findData looks for the kind's code, 4, because the position in the list need not equal the
    // code.
    f->cbxFormaPagtoNFCe->setCurrentIndex(f->cbxFormaPagtoNFCe->findData(4)); // card kind
    EXPECT_TRUE(f->cbxBandTef->isEnabled());
    prompter.esperarMensagem(QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\r") + f->edtAdmiCart->toolTip());
    tecla(f.get(), Qt::Key_F5);
    // Still no row 3, so the missing administrator stopped the save before anything was written.
    EXPECT_TRUE(nulo("FIN_NOME", 3));

    // An unknown administrator is refused and emptied.
    f->edtAdmiCart->setText("7");
    prompter.esperarMensagem("Administradora não cadastrada.");
    EXPECT_FALSE(f->BuscarAdministradora());
    EXPECT_TRUE(f->edtAdmiCart->text().isEmpty());

    f->edtAdmiCart->setText("1");
    ASSERT_TRUE(f->BuscarAdministradora());
    // A successful search also fills in the administrator's CNPJ.
    EXPECT_EQ(f->edtCNPJ->text(), "01.425.787/0001-04");
    f->cbxBandTef->setCurrentIndex(f->cbxBandTef->findData(2));
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // NFC-e kind 4, administrator 1, brand 2.
    EXPECT_EQ(coluna("FNF_CODIGO", 3) + "/" + coluna("ADM_CODIGO", 3) + "/" + coluna("BND_CODIGO", 3), "4/1/2");

    // The same kind of method with the cash kind needs neither.
    tecla(f.get(), Qt::Key_F3);
    f->edtNome->setText(QStringLiteral("DINHEIRO 2"));
    f->cbxFIN_TIPOTEF->setCurrentIndex(0);
    f->cbxFormaPagtoNFCe->setCurrentIndex(f->cbxFormaPagtoNFCe->findData(1));
    EXPECT_FALSE(f->cbxBandTef->isEnabled());
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(coluna("FNF_CODIGO", 4), "1");
    EXPECT_TRUE(nulo("BND_CODIGO", 4));
}

TEST_F(CadTiposFinalizadores, FieldRulesOfTheCreditVoucherAndExpenseBoxes)
{
    sql("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_ATIVO) VALUES (1, 'TICKET SERVIÇOS', 'S')");
    sql("INSERT INTO CADVALIDACAOTICKET (VAL_CODIGO, VAL_DESCRICAO, VAL_ATIVO) VALUES (2, 'OUTRO PROGRAMA', 'S')");
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    f->edtNome->setText(QStringLiteral("CONTRA-VALE"));
    f->cbxFIN_TIPOTEF->setCurrentIndex(0);
    // Filling in the TEF field opens the network list; the voucher box below must undo both.
    f->edtTEF->setText(QStringLiteral("CRT"));
    EXPECT_TRUE(f->cbxRedeTEF->isEnabled());
    f->cbxRedeTEF->setCurrentIndex(1);
    // click() is used so that the box's rule runs as it does for the operator. Ticking the voucher
    // empties and locks the TEF field, locks the expense box and clears the network.
    f->ckbCVale->click();
    EXPECT_TRUE(f->edtTEF->text().isEmpty());
    EXPECT_FALSE(f->edtTEF->isEnabled());
    EXPECT_FALSE(f->ckbDebito->isEnabled());
    EXPECT_EQ(f->cbxRedeTEF->currentIndex(), -1);
    // The second programme of the list is stored as none.
    EXPECT_FALSE(f->cbxTipoTicket->isEnabled());
    f->ckbValidarTicket->click();
    EXPECT_TRUE(f->cbxTipoTicket->isEnabled());
    f->cbxTipoTicket->setCurrentIndex(1);
    prompter.responder(true, "Confirma a inclusão?");
    tecla(f.get(), Qt::Key_F5);
    // Voucher S, expense N, network P and ticket validation S. P is what gets stored when the
    // network list has no selection.
    EXPECT_EQ(coluna("FIN_CVALE", 3) + coluna("FIN_DEBITO", 3) + coluna("FIN_REDETEF", 3) + coluna("FIN_VALIDARTICKET", 3), "SNPS");
    EXPECT_TRUE(coluna("FIN_TEF", 3).trimmed().isEmpty());
    // The validation flag stays S even though no programme code is kept.
    EXPECT_TRUE(nulo("VAL_CODIGO", 3));

    // "Despesa" takes both credit-voucher boxes off, and gives them back when unticked.
    carregar(*f, 3);
    // The voucher has to be unticked first: while it is ticked the expense box is disabled, and a
    // click on a disabled box does nothing.
    f->ckbCVale->click(); // unticked
    f->ckbDebito->click();
    EXPECT_FALSE(f->ckbCVale->isEnabled());
    EXPECT_FALSE(f->ckbEmitCVale->isEnabled());
    f->ckbDebito->click();
    EXPECT_TRUE(f->ckbCVale->isEnabled());
    EXPECT_TRUE(f->edtTEF->isEnabled());
}

TEST_F(CadTiposFinalizadores, AChangeKeepsAnUnknownCardKindAndDropsADeletedAdministrator)
{
    // Inserted by SQL to get a card type the list does not offer, X, and an administrator that is
    // not registered, 8.
    sql("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TIPOELETRONICO, FIN_TIPOTEF, ADM_CODIGO) "
        "VALUES (1, 5, 'ANTIGO', 'S', 'X', 'N', 8)");
    auto f = abrir();
    // Queued before the load, because the missing administrator is reported while the record is
    // being opened.
    prompter.esperarMensagem("Administradora não cadastrada.");
    carregar(*f, 5);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->cbxTipoCartao->currentIndex(), -1);
    f->edtNome->setText(QStringLiteral("ANTIGO RENOMEADO"));
    prompter.responder(true, "Confirma a alteração?");
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(coluna("FIN_NOME", 5), "ANTIGO RENOMEADO");
    // With nothing selected in the list, the save leaves the old X in place and does not write
    // "Nenhum" over it. The administrator gets the opposite treatment and becomes null.
    EXPECT_EQ(coluna("FIN_TIPOELETRONICO", 5), "X");
    EXPECT_TRUE(nulo("ADM_CODIGO", 5));
    EXPECT_EQ(auditoria(15), QStringList{"2"});
}

TEST_F(CadTiposFinalizadores, AViewOnlyUserNeitherCreatesNorChanges)
{
    md.sUSU_NOME = QStringLiteral("BETO");
    // One refusal is for F3 and the other for F5. Opening the screen and loading a record take
    // none.
    prompter.esperarMensagem(semAcesso()).esperarMensagem(semAcesso());
    auto f = abrir();
    EXPECT_EQ(f->iPermissao, 1);
    tecla(f.get(), Qt::Key_F3);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    carregar(*f, 1);
    // A viewer still reaches state 'E' for an existing record; the refusal comes only at the save,
    // and the name in the table stays as it was.
    ASSERT_EQ(f->cEstadoTabela, 'E');
    f->edtNome->setText(QStringLiteral("TROCADO"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(coluna("FIN_NOME", 1), "DINHEIRO");
}

} // namespace
