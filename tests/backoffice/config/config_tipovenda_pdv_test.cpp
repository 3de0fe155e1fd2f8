// The terminal of each sale type: every sale type of the store listed, typed codes checked
// against the store's terminals, "Avançado" assigning one terminal to all, and the save that
// rewrites the store's rows (dropping those of sale types that are gone) or, failing, keeps them.
#include "TerminaisTeste.h"

#include "backoffice/config/pdv/ConfigTipoVendaPDV.h"
#include "backoffice/config/ui/TfrmConfigTipoVendaPDV.h"
#include "sale/model/TMD.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <QComboBox>
#include <QTableWidget>

namespace {

class ConfigTipoVendaPDVTeste : public TerminaisTeste
{
protected:
    void SetUp() override
    {
        TerminaisTeste::SetUp();
        for (int c : {1, 2, 3})
            executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_NOME, TPV_ATIVO) VALUES (1, :C, :C, :N, 'S')",
                     {{"C", c}, {"N", QStringLiteral("TIPO %1").arg(c)}});
        executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'OUTRA')");
        executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (2, 9, 'DE OUTRA LOJA')");
    }
    QString gravado() { return texto("SELECT LIST(TPV_CODIGO || '=' || PDV_CODIGO, ',') FROM (SELECT * FROM CONFIGTIPOVENDAPDV ORDER BY TPV_CODIGO)"); }
};

TEST_F(ConfigTipoVendaPDVTeste, TypedCodesAreCheckedAndTheSaveRewritesTheStoresRows)
{
    // An assignment of a sale type that no longer exists.
    executar("INSERT INTO CONFIGTIPOVENDAPDV (LOJ_CODIGO, TPV_CODIGO, PDV_CODIGO) VALUES (1, 7, 1)");
    TfrmConfigTipoVendaPDV f;
    ASSERT_TRUE(f.Preparar());
    f.show();
    ASSERT_EQ(f.grdTipoVenda->rowCount(), 3);
    struct Caso { int linha; const char *texto; const char *mensagem; int esperado; };
    const Caso casos[] = {
        {0, "2", nullptr, 2},
        {0, "12345", "Código de PDV inválido.", 2},
        {0, "9", "PDV não cadastrado.", 2}, // terminal of another store
        {1, "1", nullptr, 1},
        {1, "", nullptr, 0},
    };
    for (const Caso &c : casos) {
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        f.grdTipoVenda->item(c.linha, 2)->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(f.linhas()[c.linha].pdv, c.esperado) << c.texto;
        EXPECT_EQ(f.grdTipoVenda->item(c.linha, 2)->text(), c.esperado ? QString::number(c.esperado) : QString()) << c.texto;
    }
    EXPECT_EQ(gravado(), QStringLiteral("7=1")) << "nothing written before the save";
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(gravado(), QStringLiteral("1=2"));

    // "Avançado": one terminal for every sale type, written only by the save.
    tecla(&f, Qt::Key_F6);
    prompter->esperarMensagem(QStringLiteral("Selecione um PDV"));
    tecla(&f, Qt::Key_F5);
    f.cbxPDVAvancado->setCurrentIndex(f.cbxPDVAvancado->findData(1));
    tecla(&f, Qt::Key_F5);
    EXPECT_EQ(gravado(), QStringLiteral("1=2"));
    prompter->responder(true, QStringLiteral("Deseja salvar as alterações?"));
    tecla(&f, Qt::Key_F7);
    EXPECT_EQ(gravado(), QStringLiteral("1=1,2=1,3=1"));
}

// Once the grid is loaded the store waits until "Cancelar [F8]"; "Avançado" holds the store, the
// grid and the buttons while it shows; Esc goes to the store, closes from it, or closes from the
// grid asking first; without full access an edit is refused with its message; the status line
// opens the fiscal menu.
TEST_F(ConfigTipoVendaPDVTeste, StorePanelAdvancedPanelEscAndTheRightToEdit)
{
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (2, 8, 'OUTRO')");
    executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_CODIGOFC, TPV_NOME, TPV_ATIVO) VALUES (2, 1, 1, 'TIPO', 'S')");
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
             "SELECT 2, USU_NOME, PRG_FORM, PER_TIPOACESSO FROM CADPERMISSAO WHERE LOJ_CODIGO = 1 AND UPPER(PRG_FORM) = 'FRMCONFIGTIPOVENDAPDV'");
    int menus = 0;
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; }, [] { return true; });
    {
        TfrmConfigTipoVendaPDV f;
        ASSERT_TRUE(f.Preparar());
        f.show();
        ASSERT_GT(f.cbxLoja->count(), 1) << "two stores offered";
        ASSERT_EQ(f.grdTipoVenda->rowCount(), 3);
        EXPECT_FALSE(f.cbxLoja->isEnabled()) << "the grid is loaded";
        tecla(&f, Qt::Key_F8);
        EXPECT_TRUE(f.cbxLoja->isEnabled());
        // Esc: with the store free, to the store; from the store, closes (asking to save).
        f.grdTipoVenda->setFocus();
        tecla(&f, Qt::Key_Escape);
        EXPECT_EQ(f.focusWidget(), f.cbxLoja);
        f.cbxLojaClick();
        EXPECT_FALSE(f.cbxLoja->isEnabled());
        // "Avançado" holds everything but itself.
        tecla(&f, Qt::Key_F6);
        ASSERT_TRUE(f.pnlAvancado->isVisible());
        for (QWidget *w : std::initializer_list<QWidget *>{f.cbxLoja, f.grdTipoVenda, f.btnSalvar, f.btnAvancado, f.btnFechar, f.btnCancelar})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        tecla(&f, Qt::Key_F6);
        EXPECT_FALSE(f.pnlAvancado->isVisible());
        for (QWidget *w : std::initializer_list<QWidget *>{f.grdTipoVenda, f.btnSalvar, f.btnAvancado, f.btnFechar, f.btnCancelar})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(f.cbxLoja->isEnabled());
        // The status line.
        auto *status = f.findChild<QLabel *>(QStringLiteral("sbStatus"));
        ASSERT_NE(status, nullptr);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), status->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(status, &solta);
        EXPECT_EQ(menus, 1);
        // Without full access a digit in the terminal column is refused with its message.
        f.iPermissao = 1;
        f.grdTipoVenda->setCurrentCell(0, 2);
        prompter->esperarMensagemContendo(QStringLiteral("permiss"));
        tecla(f.grdTipoVenda, Qt::Key_3);
        prompter->verificarPendentes();
        f.iPermissao = 2;
        // Esc while a line is edited: every unsaved change of the grid goes.
        f.grdTipoVenda->item(1, 2)->setText(QStringLiteral("2"));
        ASSERT_EQ(f.linhas()[1].pdv, 2);
        f.grdTipoVenda->editItem(f.grdTipoVenda->item(0, 2));
        QWidget *editor = f.grdTipoVenda->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        tecla(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.linhas()[1].pdv, 0) << "the change not saved is gone";
        EXPECT_TRUE(f.isVisible());
        // Esc in the grid with the store held: asks, and closes.
        f.grdTipoVenda->setFocus();
        prompter->responder(false, QStringLiteral("Deseja salvar as alterações?"));
        tecla(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    Untfuncoes::RegistrarMenuFiscal({});
}

TEST_F(ConfigTipoVendaPDVTeste, AFailedSaveKeepsTheRowsThatWereThere)
{
    executar("INSERT INTO CONFIGTIPOVENDAPDV (LOJ_CODIGO, TPV_CODIGO, PDV_CODIGO) VALUES (1, 1, 1)");
    QList<ConfigTipoVendaPDV::Linha> linhas = ConfigTipoVendaPDV::Carregar(*md, 1);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].pdv, 1);
    EXPECT_EQ(linhas[1].pdv, 0);
    linhas[1].pdv = 2;
    linhas[2].pdv = 40000; // not a terminal code the table takes
    prompter->esperarMensagemContendo(QString());
    EXPECT_FALSE(ConfigTipoVendaPDV::Gravar(*md, 1, linhas));
    EXPECT_EQ(gravado(), QStringLiteral("1=1"));
}

} // namespace
