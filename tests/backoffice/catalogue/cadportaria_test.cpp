// The entrance fees: include under the next free code, the value that cannot go negative, Enter on
// "Autorização" saving, look up, and the deletion refused while a tab card charged the fee.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/ui/TfrmCadPortaria.h"
#include "sale/model/TMD.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

using Apoio::MensagemFK;

// Exercises the entrance-fee screen: the form is filled in and saved or deleted by key, then the
// row, the counter and the audit rows are read back. Rows inserted directly by SQL play the part
// of other terminals and of earlier sales. The typed value uses a decimal comma, while the text
// read back uses a point.
class CadPortaria : public TelasCatalogoIITeste
{
protected:
    // The counter column and form name must be in place before the constructor runs, and the
    // stores before the form is shown.
    std::unique_ptr<TfrmCadPortaria> abrir()
    {
        Untcadpadrao::SetCodControle(QStringLiteral("POR_CODIGO"));
        Untcadpadrao::SetFrmName(QStringLiteral("frmCadPortaria"));
        auto f = std::make_unique<TfrmCadPortaria>();
        EXPECT_TRUE(CadastroCatalogoVenda::PrepararLojas(*f, QStringLiteral("frmCadPortaria")));
        f->show();
        return f;
    }
    // Gives value, reference and authorisation joined by slashes, such as "25.50/ESTUDANTE/S".
    QString gravado(int codigo)
    {
        // The row is counted first, so a missing fee is not mistaken for one whose columns are
        // empty.
        if (contar(QStringLiteral("SELECT COUNT(*) FROM CADPORTARIA WHERE LOJ_CODIGO = 1 AND POR_CODIGO = :C"), {{"C", codigo}}) == 0)
            return QStringLiteral("<nenhum>");
        const SqlParams p{{"C", codigo}};
        return ler(QStringLiteral("SELECT POR_VALOR FROM CADPORTARIA WHERE LOJ_CODIGO = 1 AND POR_CODIGO = :C"), p).asCurrency().toString(2)
            + QLatin1Char('/') + ler(QStringLiteral("SELECT POR_REFERENCIA FROM CADPORTARIA WHERE LOJ_CODIGO = 1 AND POR_CODIGO = :C"), p).asString()
            + QLatin1Char('/') + ler(QStringLiteral("SELECT POR_AUTORIZACAO FROM CADPORTARIA WHERE LOJ_CODIGO = 1 AND POR_CODIGO = :C"), p).asString();
    }
    void carregar(TfrmCadPortaria &f, int codigo)
    {
        f.edtCodigo()->setText(QString::number(codigo));
        f.edtCodigo()->setFocus();
        tecla(&f, Qt::Key_Return);
    }
};

TEST_F(CadPortaria, ANewFeeTakenMeanwhileIsStoredUnderTheNextCodeAndEnterOnTheCheckBoxSaves)
{
    auto f = abrir();
    EXPECT_EQ(f->edtCodigo()->text(), "1");
    tecla(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->cEstadoTabela, 'I');
    // Code 1 is taken after the form has already proposed it. The save must move on to code 2 and
    // leave the other fee alone.
    executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA, POR_AUTORIZACAO) VALUES (1, 1, 10, 'OUTRA', 'N')");
    f->ccyValor->setText(QStringLiteral("25,50"));
    f->edtReferencia->setText(QStringLiteral("estudante"));
    f->ckbAutorizacao->setChecked(true);
    f->ckbAutorizacao->setFocus();
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_Return);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(gravado(2), QStringLiteral("25.50/ESTUDANTE/S"));
    // The counter and the audit text follow the code really stored, 2, not the 1 that was
    // proposed.
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("POR_CODIGO")), 2);
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/21/1/2 - ESTUDANTE")});
}

TEST_F(CadPortaria, AnEmptyFeeIsValidAndANegativeValueBecomesZero)
{
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    f->ccyValor->setFocus();
    f->ccyValor->setText(QStringLiteral("-5,00"));
    // The event is sent straight to the field, so the correction runs at once and does not depend
    // on real focus changes offscreen.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason); // leaving the value corrects it
    QApplication::sendEvent(f->ccyValor, &saida);
    EXPECT_EQ(f->ccyValor->text(), "0,00");
    f->ccyValor->clear();
    prompter->responder(true, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    // The cleared value is stored as zero, the empty reference leaves nothing between the slashes,
    // and the unticked box gives "N".
    EXPECT_EQ(gravado(1), QStringLiteral("0.00//N"));
}

TEST_F(CadPortaria, DecliningTheQuestionDropsWhatWasTyped)
{
    auto f = abrir();
    tecla(f.get(), Qt::Key_F3);
    f->ccyValor->setText(QStringLiteral("10,00"));
    prompter->responder(false, QStringLiteral("Confirma a inclusão?"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->cEstadoTabela, 'B');
    EXPECT_EQ(gravado(1), "<nenhum>");
}

TEST_F(CadPortaria, DeleteIsRefusedWhileATabCardChargedTheFeeAndFreesTheHighestCodeOtherwise)
{
    // "X" is neither "S" nor "N": the form shows it unticked, and the refused deletion must leave
    // it stored as it is.
    executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA, POR_AUTORIZACAO) VALUES (1, 1, 30, 'HOMEM', 'X')");
    executar("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA, POR_AUTORIZACAO) VALUES (1, 2, 20, 'MULHER', 'S')");
    // The fees were inserted directly, so the counter is set by hand to the highest code. MATCHING
    // updates the store's row if there is one and inserts it otherwise.
    executar("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, POR_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO)");
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, CURRENT_DATE, 1)");
    // This tab card ties fee 1 to the sale inserted just above, through the same store, date and
    // control number; fee 2 stays unused.
    executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, POR_CODIGO) VALUES (1, CURRENT_DATE, 1, 1)");
    auto f = abrir();
    carregar(*f, 1);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_FALSE(f->ckbAutorizacao->isChecked()); // only "S" checks it
    prompter->responder(true, QStringLiteral("Confirma Exclusão?")).esperarMensagem(MensagemFK);
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(gravado(1), QStringLiteral("30.00/HOMEM/X"));
    EXPECT_EQ(f->cEstadoTabela, 'E');
    // The refusal left the form in 'E', so the edit is cancelled before another fee is looked up.
    prompter->responder(true, QStringLiteral("Deseja cancelar a alteração?"));
    tecla(f.get(), Qt::Key_F6);

    // The handler is set up before F2, because the search window is modal and holds up the test
    // until something closes it. Typing "MUL" finds "MULHER", code 2.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) {
        digitar(w, QStringLiteral("MUL"));
        tecla(w, Qt::Key_Return);
    });
    tecla(f.get(), Qt::Key_F2);
    ASSERT_EQ(f->cEstadoTabela, 'E');
    EXPECT_EQ(f->edtCodigo()->text(), "2");
    EXPECT_TRUE(f->ckbAutorizacao->isChecked());
    prompter->responder(true, QStringLiteral("Confirma Exclusão?"));
    tecla(f.get(), Qt::Key_F4);
    EXPECT_EQ(gravado(2), "<nenhum>");
    EXPECT_EQ(md->ExibirControle(1, QStringLiteral("POR_CODIGO")), 1);
    EXPECT_EQ(f->edtCodigo()->text(), "2");
    // One row for two attempts: the refused deletion of fee 1 was not audited.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/21/3/2 - MULHER")});
}

} // namespace
