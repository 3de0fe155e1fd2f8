// The rules the keyboard payment screen and its touch twin share, each case run on both screens
// through their real forms (offscreen), over a counter sale of 11,50 (a bread roll and a coffee).
#include "../../counter/BalcaoTeste.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "printing/Untfuncoes_gaveta.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/ui/TfrmFinalizaVenda.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <string>

namespace {

using Apoio::botao;

struct Tela
{
    const char *nome; // the form's object name
    bool teclado;
};
const Tela kTelas[] = {{"frmFinalizaVenda", true}, {"frmTouchFinalizaVenda", false}};

class TelasGemeas : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        GanchosFechamento::instancia() = GanchosFechamento();
        fiscal(false);
        ASSERT_TRUE(lancar("1"));
        ASSERT_TRUE(lancar("2"));
        ASSERT_EQ(bal->vTotBruto, Currency::fromRaw(115000));
    }
    void TearDown() override
    {
        GanchosFechamento::instancia() = GanchosFechamento();
        BalcaoTeste::TearDown();
    }

    bool abrir(const Tela &t)
    {
        const EntradaFinalizaVenda e{.VEN_CONTROLE = bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = bal->vTotBruto};
        QStringList cupom;
        return t.teclado ? TfrmFinalizaVenda::ExibirForm(e, &cupom).Finalizada : TfrmTouchFinalizaVenda::ExibirForm(e).Finalizada;
    }

    // The keyboard screen takes its keys in the code field once it is up.
    static void pronta(QWidget *w, const Tela &t)
    {
        if (t.teclado) {
            ASSERT_TRUE(esperarFoco(w->findChild<QLineEdit *>(QStringLiteral("edCodigo"))));
        }
    }

    // Leaving without paying: Esc in the keyboard screen's code field, "Cancelar" (answered yes) on
    // the touch screen.
    void sair(QWidget *w, const Tela &t)
    {
        if (t.teclado) {
            w->findChild<QLineEdit *>(QStringLiteral("edCodigo"))->setFocus();
            tecla(w, Qt::Key_Escape);
        } else {
            prompter->responder(true, "Deseja realmente cancelar o fechamento?");
            botao(w, "btnCancelar")->click();
        }
    }
};

// The customer-account transfer is shown and offered unless the store says "N" (an unset setting
// is not "N"); the subtotal and discount lines show only where the sale type takes a discount.
TEST_F(TelasGemeas, TransferAndDiscountLinesFollowTheStoresSettings)
{
    struct Caso
    {
        const char *ctaCliente, *balDescto;
        bool conta, desconto;
    };
    const Caso casos[] = {{"", "N", true, false}, {"N", "S", false, true}, {"n", "", false, false}, {"O", "s", true, true}};
    for (const Tela &t : kTelas) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(t.nome) + " CFG_CTACLIENTE=" + c.ctaCliente + " CFG_BALDESCTO=" + c.balDescto);
            definirConfig("CFG_CTACLIENTE", c.ctaCliente);
            definirConfig("CFG_BALDESCTO", c.balDescto);
            QStringList visto;
            aoAbrirModal(t.nome, [&](QWidget *w) {
                ASSERT_NO_FATAL_FAILURE(pronta(w, t));
                const auto mostra = [w](const char *nome) {
                    QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(nome));
                    return c ? (c->isVisibleTo(w) ? "on" : "off") : "missing";
                };
                const char *rotulo = t.teclado ? "lbLVlrTransfCtaCliente" : "lblTranfContaCliente";
                const char *chave = t.teclado ? "btTransfContaCliente" : "btnTransfContaCliente";
                visto << QStringLiteral("%1 %2 %3").arg(mostra(rotulo), mostra("lbVlrTransfCtaCliente"),
                                                      botao(w, chave)->isEnabled() ? "on" : "off");
                visto << QStringLiteral("%1 %2 %3 %4").arg(mostra("lbCFSubtotal"), mostra("lbFSubtotal"), mostra("lbCFDescto"),
                                                         mostra("lbFDescto"));
                sair(w, t);
            });
            EXPECT_FALSE(abrir(t));
            const QString conta = c.conta ? "on on on" : "off off off";
            const QString desconto = c.desconto ? "on on on on" : "off off off off";
            EXPECT_EQ(visto.join(" | ").toStdString(), (conta + " | " + desconto).toStdString());
        }
    }
}

// Leaving the screen without closing the sale ends what the interactive card client (the dedicated
// one or SiTef) still holds of it, unconfirmed; the file-exchange client is left alone.
TEST_F(TelasGemeas, LeavingTheScreenEndsTheInteractiveCardClientsWork)
{
    struct Caso
    {
        const char *dedicado, *sitef;
        int desfeitas;
    };
    const Caso casos[] = {{"S", "N", 1}, {"N", "S", 1}, {"N", "N", 0}};
    for (const Tela &t : kTelas) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(t.nome) + " dedicated=" + c.dedicado + " sitef=" + c.sitef);
            md->sTEF_DTEF = QString::fromLatin1(c.dedicado);
            md->sTEF_SITEF = QString::fromLatin1(c.sitef);
            int desfeitas = 0;
            GanchosFechamento::instancia().DesfazerCartao = [&desfeitas] { ++desfeitas; };
            aoAbrirModal(t.nome, [&](QWidget *w) {
                ASSERT_NO_FATAL_FAILURE(pronta(w, t));
                if (!t.teclado) {
                    // "Cancelar" answered no: the screen stays and nothing is undone.
                    prompter->responder(false, "Deseja realmente cancelar o fechamento?");
                    botao(w, "btnCancelar")->click();
                    EXPECT_TRUE(w->isVisible());
                    EXPECT_EQ(desfeitas, 0);
                }
                sair(w, t);
            });
            EXPECT_FALSE(abrir(t));
            EXPECT_EQ(desfeitas, c.desfeitas);
        }
    }
    md->sTEF_DTEF.clear();
    md->sTEF_SITEF.clear();
}

// Alt+G opens the drawer wherever the focus stands on the screen, the value field included, and
// types nothing there.
TEST_F(TelasGemeas, AltGOpensTheDrawerFromEveryFieldOfTheScreen)
{
    md->sPDV_ABERGAVETA = QStringLiteral("F");
    int aberturas = 0;
    Untfuncoes::registrarGavetaFiscal([&aberturas](int) {
        ++aberturas;
        return true;
    });
    const auto altG = [](QWidget *alvo) {
        // A real Alt+G carries its letter as text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
        QApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
        QApplication::sendEvent(alvo, &release);
    };
    for (const Tela &t : kTelas) {
        SCOPED_TRACE(t.nome);
        QStringList campos;
        aoAbrirModal(t.nome, [&](QWidget *w) {
            ASSERT_NO_FATAL_FAILURE(pronta(w, t));
            auto *valor = w->findChild<QLineEdit *>(QStringLiteral("ccyValor"));
            ASSERT_NE(valor, nullptr);
            std::vector<QWidget *> alvos;
            if (t.teclado) {
                alvos.push_back(w->findChild<QLineEdit *>(QStringLiteral("edCodigo")));
            } else {
                auto *metodos = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
                metodos->setFocus();
                alvos.push_back(metodos);
            }
            // The value field, once a method is chosen (cash, the amount due proposed).
            for (QWidget *alvo : alvos) {
                aberturas = 0;
                altG(alvo);
                campos << QStringLiteral("%1:%2").arg(alvo->objectName()).arg(aberturas);
            }
            if (t.teclado) {
                digitar(w, "1");
                tecla(w, Qt::Key_Return);
            } else {
                auto *metodos = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
                emit metodos->clicked(metodos->model()->index(0, 0));
            }
            ASSERT_TRUE(esperarFoco(valor));
            const QString antes = valor->text();
            aberturas = 0;
            altG(valor);
            campos << QStringLiteral("ccyValor:%1").arg(aberturas);
            EXPECT_EQ(valor->text(), antes);
            if (t.teclado)
                tecla(w, Qt::Key_Escape); // back to the code field
            sair(w, t);
        });
        EXPECT_FALSE(abrir(t));
        EXPECT_EQ(campos.join(' ').toStdString(), t.teclado ? "edCodigo:1 ccyValor:1" : "dbcgFinalizador:1 ccyValor:1");
    }
    Untfuncoes::registrarGavetaFiscal([](int iECF) { return Untecf::AbrirGavetaFiscal(iECF); });
}

} // namespace
