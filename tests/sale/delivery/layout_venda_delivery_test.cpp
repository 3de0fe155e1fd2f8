// The touch order screen laid out by the operator's side of the receipt and the store's layout:
// the receipt on its side, the categories in a strip, in a column, or taking turns with the
// products ("Volta para Categorias"); and the day's figures in the title bar when the store shows
// them.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "kit/MendroBtnMenu.h"
#include "sale/delivery/ui/TfrmTouchVdDelivery.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_gaveta.h"
#include "support/Modal.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

class LayoutVendaDelivery : public DeliveryTeste
{
protected:
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        if (HasFatalFailure())
            return;
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        md->iFUN_CODIGO = 7; // the operator is an employee of the store, whose side of the receipt counts
    }
    QWidget *painel(QWidget &w, const char *nome) { return w.findChild<QWidget *>(QString::fromLatin1(nome)); }
};

TEST_F(LayoutVendaDelivery, ReceiptAndCategoriesFollowTheLayout)
{
    enum class Grupos { Faixa, Coluna, Alternado };
    struct Caso
    {
        const char *layout; // CFG_LAYOUTVENDA
        int lado;           // FUN_LAYOUTVDCUPOM: 1 the receipt on the right
        Grupos grupos;
    };
    const Caso casos[] = {
        {"0", 0, Grupos::Faixa}, {"0", 1, Grupos::Faixa},         {"1", 0, Grupos::Coluna},
        {"1", 1, Grupos::Coluna}, {"2", 0, Grupos::Alternado}, {"2", 1, Grupos::Alternado},
        {"9", 1, Grupos::Faixa}, // an unknown layout is the first one, receipt on the left
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.layout) + "/" + std::to_string(c.lado));
        definirConfig(QStringLiteral("CFG_LAYOUTVENDA"), QString::fromLatin1(c.layout));
        executar("UPDATE CADFUNCIONARIO SET FUN_LAYOUTVDCUPOM = :L WHERE FUN_CODIGO = 7", {{"L", c.lado}});
        VendaDelivery v(QStringLiteral("TS"));
        ASSERT_TRUE(v.NovoPedido(1));
        TfrmTouchVdDelivery frm(v);
        // The categories, as the screen's opening loads them.
        for (QStackedWidget *w : frm.findChildren<QStackedWidget *>())
            if (auto *area = dynamic_cast<AreaProdutosTouch *>(w))
                area->CarregarGrupos();
        frm.resize(1280, 800);
        frm.show();
        QCoreApplication::processEvents();
        QWidget *cupom = painel(frm, "pnlLayoutCupom");
        QWidget *grupo = painel(frm, "pnlLayoutGrupo");
        QWidget *produto = painel(frm, "pnlLayoutProduto");
        ASSERT_TRUE(cupom && grupo && produto);
        const bool direita = c.lado == 1 && std::string(c.layout) != "9";
        const int xCupom = cupom->mapTo(&frm, QPoint(0, 0)).x();
        const int xProduto = produto->mapTo(&frm, QPoint(0, 0)).x();
        EXPECT_EQ(xCupom > xProduto, direita) << "the receipt on the operator's side";
        auto *voltar = frm.findChild<QPushButton *>(QStringLiteral("btnVoltarGrupo"));
        switch (c.grupos) {
        case Grupos::Faixa:
            EXPECT_LT(grupo->mapTo(&frm, QPoint(0, 0)).y(), produto->mapTo(&frm, QPoint(0, 0)).y()) << "a strip above the products";
            EXPECT_TRUE(grupo->isVisible() && produto->isVisible());
            EXPECT_FALSE(voltar->isVisible());
            break;
        case Grupos::Coluna:
            EXPECT_EQ(grupo->width(), 186);
            EXPECT_EQ(grupo->mapTo(&frm, QPoint(0, 0)).y(), produto->mapTo(&frm, QPoint(0, 0)).y()) << "a column beside them";
            // At the far edge: right of the products with the receipt on the left, left of them otherwise.
            EXPECT_EQ(grupo->mapTo(&frm, QPoint(0, 0)).x() > xProduto, !direita);
            break;
        case Grupos::Alternado: {
            EXPECT_TRUE(grupo->isVisible());
            EXPECT_FALSE(produto->isVisible()) << "the categories first";
            auto *grade = frm.findChild<QListView *>(QStringLiteral("dbcgGrupo"));
            ASSERT_GT(grade->model()->rowCount(), 0);
            emit grade->clicked(grade->model()->index(0, 0));
            EXPECT_FALSE(grupo->isVisible());
            EXPECT_TRUE(produto->isVisible() && voltar->isVisible()) << "the category's products in their place";
            voltar->click();
            EXPECT_TRUE(grupo->isVisible());
            EXPECT_FALSE(produto->isVisible());
            break;
        }
        }
        frm.hide();
        v.Liberar();
    }
}

// The day's revenue, customer count and average ticket sit in the title bar only when the store
// shows them.
TEST_F(LayoutVendaDelivery, DayFiguresInTheTitleBarOnlyWhenShown)
{
    for (const char *valor : {"N", "S"}) {
        SCOPED_TRACE(valor);
        definirConfig(QStringLiteral("CFG_EXIBIRTCTMVENDAS"), QString::fromLatin1(valor));
        VendaDelivery v(QStringLiteral("TS"));
        ASSERT_TRUE(v.NovoPedido(1));
        TfrmTouchVdDelivery frm(v);
        auto *fat = frm.findChild<QLabel *>(QStringLiteral("lblFat"));
        if (std::string(valor) == "N") {
            EXPECT_EQ(fat, nullptr);
        } else {
            ASSERT_NE(fat, nullptr);
            EXPECT_TRUE(fat->text().startsWith(QStringLiteral("Fat.: "))) << fat->text().toStdString();
            EXPECT_NE(frm.findChild<QLabel *>(QStringLiteral("lblTM")), nullptr);
        }
        v.Liberar();
    }
}

// The touch delivery menu wears the delivery sale's title bar: the bar's close button closes the
// menu, its clock turns every 30 seconds and the day's figures sit on it as on the sale screens;
// the menu buttons are green. The query menu takes the colours of the screen that opens it.
TEST_F(LayoutVendaDelivery, TheDeliveryMenusTitleBarAndButtonColours)
{
    definirConfig(QStringLiteral("CFG_EXIBIRTCTMVENDAS"), QStringLiteral("S"));
    QString tipo, tm;
    int intervalo = 0;
    QList<QPair<QColor, QColor>> cores;
    auto coresDe = [](QWidget *w) {
        QList<QPair<QColor, QColor>> c;
        for (MendroBtnMenu *b : w->findChildren<MendroBtnMenu *>())
            c << qMakePair(b->cor(), b->corDestaque());
        return c;
    };
    aoAbrirModal(QStringLiteral("frmTouchMenuDelivery"), [&](QWidget *w) {
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
            tipo = l->text();
        if (auto *r = w->findChild<QTimer *>(QStringLiteral("tmrHora")))
            intervalo = r->interval();
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblTM")))
            tm = l->text();
        cores = coresDe(w);
        EXPECT_NE(w->findChild<QLabel *>(QStringLiteral("lblHora")), nullptr);
        auto *fechar = w->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
    });
    TfrmTouchMenuDelivery::ExibirForm();
    EXPECT_EQ(tipo, QStringLiteral("VENDA DELIVERY"));
    EXPECT_EQ(intervalo, 30000);
    EXPECT_TRUE(tm.startsWith(QStringLiteral("TM: "))) << tm.toStdString();
    ASSERT_EQ(cores.size(), 10);
    for (const auto &[cor, destaque] : cores) {
        EXPECT_EQ(cor, QColor(0x00, 0x9F, 0x3D));
        EXPECT_EQ(destaque, QColor(0x01, 0xB5, 0x46));
    }

    aoAbrirModal(QStringLiteral("frmMenuConsPediDeli"), [&](QWidget *w) {
        cores = coresDe(w);
        qobject_cast<QDialog *>(w)->reject();
    });
    TfrmMenuConsPediDeli::ExibirForm(QColor(0x80, 0x20, 0x20), QColor(0xC0, 0x40, 0x40));
    ASSERT_EQ(cores.size(), 5);
    for (const auto &[cor, destaque] : cores) {
        EXPECT_EQ(cor, QColor(0x80, 0x20, 0x20));
        EXPECT_EQ(destaque, QColor(0xC0, 0x40, 0x40));
    }
}

// Alt+G opens the cash drawer on the touch order screen and on the touch delivery menu; held with
// another modifier besides Alt (Ctrl+Alt+G, Shift+Alt+G) the key is another shortcut, which
// opens nothing.
TEST_F(LayoutVendaDelivery, OnlyAltGAloneOpensTheDrawer)
{
    md->sPDV_ABERGAVETA = QStringLiteral("F");
    int aberturas = 0;
    Untfuncoes::registrarGavetaFiscal([&aberturas](int) {
        ++aberturas;
        return true;
    });
    struct Caso
    {
        Qt::KeyboardModifiers mods;
        int aberturas;
    };
    const Caso casos[] = {{Qt::AltModifier, 1}, {Qt::ControlModifier | Qt::AltModifier, 0}, {Qt::ShiftModifier | Qt::AltModifier, 0},
                          {Qt::AltModifier | Qt::KeypadModifier, 1}};
    const auto pressionarTodos = [&](QWidget *tela, const char *nome) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(nome) + " " + std::to_string(int(c.mods)));
            aberturas = 0;
            QWidget *alvo = QApplication::focusWidget() && QApplication::focusWidget()->window() == tela ? QApplication::focusWidget() : tela;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_G, c.mods, (c.mods & Qt::ShiftModifier) ? QStringLiteral("G") : QStringLiteral("g"));
            QCoreApplication::sendEvent(alvo, &press);
            EXPECT_EQ(aberturas, c.aberturas);
        }
    };
    {
        VendaDelivery v(QStringLiteral("TS"));
        ASSERT_TRUE(v.NovoPedido(1));
        TfrmTouchVdDelivery frm(v);
        frm.show();
        QApplication::setActiveWindow(&frm);
        pressionarTodos(&frm, "order screen");
    }
    aoAbrirModal(QStringLiteral("frmTouchMenuDelivery"), [&](QWidget *w) {
        pressionarTodos(w, "menu");
        tecla(w, Qt::Key_Escape);
    });
    TfrmTouchMenuDelivery::ExibirForm();
    Untfuncoes::registrarGavetaFiscal([](int iECF) { return Untecf::AbrirGavetaFiscal(iECF); });
}

} // namespace
