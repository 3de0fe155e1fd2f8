// The keyboard payment screen driven from the keyboard alone on the offscreen platform, over a
// counter sale of the keyboard counter module on a fresh store database and the printer simulator.
#include "../../counter/BalcaoTeste.h"
#include "support/Modal.h"

#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/TMD.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

QString rotulo(QWidget *w, const char *nome)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("<sem ") + QString::fromLatin1(nome) + QLatin1Char('>');
}

QLineEdit *campo(QWidget *w, const char *nome) { return w->findChild<QLineEdit *>(QString::fromLatin1(nome)); }

// A method code and Enter, then the amount (replacing the proposed one when given) and Enter.
void pagar(QWidget *w, const QString &codigo, const QString &valor = QString())
{
    digitar(w, codigo);
    tecla(w, Qt::Key_Return);
    if (!valor.isEmpty())
        digitar(w, valor);
    tecla(w, Qt::Key_Return);
}

class FinalizaVendaTeclado : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        GanchosFechamento::instancia() = GanchosFechamento();
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    }
    void TearDown() override
    {
        GanchosFechamento::instancia() = GanchosFechamento();
        BalcaoTeste::TearDown();
    }

    // A fiscal keyboard counter sale with a bread roll and a coffee (11,50).
    void venderFiscal()
    {
        ASSERT_TRUE(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()));
        fiscal(true);
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
        ASSERT_EQ(bal->vTotBruto, Currency::fromRaw(115000));
    }

    SqlValue venda(const char *coluna, int controle)
    {
        return ler(QStringLiteral("SELECT ") + QString::fromLatin1(coluna)
                       + QStringLiteral(" FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V"),
                   {{"V", controle}});
    }

    QString pagamentos(int controle)
    {
        return ler("SELECT LIST(FIN_CODIGO || ':' || CAST(VFI_VALOR AS NUMERIC(9,2)), ' ') FROM "
                   "(SELECT * FROM VENDAFINAL WHERE VEN_CONTROLE = :V ORDER BY VFI_NUMFINA)",
                   {{"V", controle}})
            .asString();
    }

    QString bobina()
    {
        QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(FinalizaVendaTeclado, CashTypedFromTheKeyboardGivesChangeClosesTheCouponAndStoresTheSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->responder(true, "Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?").esperarMensagem("Troco: R$ 8,50");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Finalização da Venda");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPagar"), "R$ 11,50");
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 0,00");
        ASSERT_TRUE(campo(w, "edCodigo")->hasFocus());
        EXPECT_FALSE(campo(w, "ccyValor")->isEnabled());
        digitar(w, "1");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "Dinheiro");
        EXPECT_EQ(campo(w, "ccyValor")->text(), "11,50"); // the remainder is proposed, selected
        ASSERT_TRUE(campo(w, "ccyValor")->hasFocus());
        digitar(w, "20");
        EXPECT_EQ(campo(w, "ccyValor")->text(), "20");
        tecla(w, Qt::Key_Return); // paid: the closing follows
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(venda("VEN_CF", controle).asString(), "S");
    EXPECT_EQ(venda("VEN_TROCO", controle).asCurrency(), Currency::fromRaw(85000));
    EXPECT_EQ(venda("VEN_VLRPAGO", controle).asCurrency(), Currency(20));
    EXPECT_EQ(pagamentos(controle), "1:20.00");
    EXPECT_FALSE(cupomAberto());
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("TROCO")) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains("Dinheiro")) << rolo.toStdString();
    EXPECT_FALSE(md->ExisteControleOperacao());
}

TEST_F(FinalizaVendaTeclado, WrongCodesAreRefusedAndTwoMethodsPayTheSale)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Forma de pagto não cadastrada.")
        .responder(true, "Conta ok!\n\nCONFIRMA FECHAMENTO?")
        .esperarMensagem("Conta ok!");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        digitar(w, "77");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(campo(w, "edCodigo")->text(), "");
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        digitar(w, "x1"); // a letter is not typed in the code
        EXPECT_EQ(campo(w, "edCodigo")->text(), "1");
        tecla(w, Qt::Key_Return);
        digitar(w, "5.257"); // a full stop is the comma; two decimals at most
        EXPECT_EQ(campo(w, "ccyValor")->text(), "5,25");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(rotulo(w, "lbFVlrTotPago"), "R$ 5,25");
        EXPECT_EQ(w->findChild<QListWidget *>("dbcgFinalizadores")->count(), 1);
        pagar(w, "2"); // the card takes the remainder proposed
    });
    ASSERT_TRUE(bal->FinalizarVenda("D"));
    EXPECT_EQ(venda("VEN_SITUACAO", controle).asString(), "F");
    EXPECT_EQ(venda("VEN_TROCO", controle).asCurrency(), Currency());
    EXPECT_EQ(pagamentos(controle), "1:5.25 2:6.25");
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains("Cartao")) << rolo.toStdString();
    EXPECT_FALSE(cupomAberto());
}

TEST_F(FinalizaVendaTeclado, EscapeLeavesTheValueThenTheScreenWithoutClosingAndDropsItsPayments)
{
    ASSERT_NO_FATAL_FAILURE(venderFiscal());
    const int controle = bal->iVEN_CONTROLE;
    prompter->esperarMensagem("Faltando: R$ 8,50");
    aoAbrirModal("frmFinalizaVenda", [](QWidget *w) {
        pagar(w, "1", "3");
        tecla(w, Qt::Key_F5); // not enough paid
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        digitar(w, "2");
        tecla(w, Qt::Key_Return);
        ASSERT_TRUE(campo(w, "ccyValor")->hasFocus());
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        EXPECT_EQ(rotulo(w, "lbFinalizador"), "");
        EXPECT_TRUE(w->isVisible());
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(bal->FinalizarVenda("D"));
    EXPECT_TRUE(cupomAberto()); // the sale goes on on the counter screen
    EXPECT_EQ(MD->cdsVendaFinal.RecordCount(), 0);
    EXPECT_EQ(pagamentos(controle), "");
}

} // namespace
