// The menus the walk of the demo store does not open (the fiscal menu's layouts, the card menus of
// the keyboard terminal and of a card's activation, the touch delivery menus, the transfer menu,
// the card program's administration) take their codes as written, typed with key events, as the
// walk checks the others.
#include "CodigosMenu.h"
#include "support/Modal.h"
#include "support/ModuloTeste.h"
#include "support/TestDatabase.h"

#include "kit/ShellHooks.h"
#include "kit/TInterface.h"
#include "payment/tef/TfrmAdmTefDirecao.h"
#include "fiscal/paf/ui/TfrmMenuFiscal.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmMenuVendaCartao.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/model/TMD.h"
#include "sale/table/ui/TfrmMenuTransferencia.h"

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(CodigosMenu, TheMenusOutsideTheDemoWalkTakeTheirCodesAsWritten)
{
    Untfuncoes::RegistrarMenuFiscal({});
    TestDatabase db;
    QTemporaryDir pasta;
    TMD md;
    abrirModuloTeste(md, db, pasta.path());
    struct Caso
    {
        const char *nome;
        std::function<void()> abrir; // shows the menu modally
    };
    const Caso casos[] = {
        {"frmMenuFiscal", [] { TfrmMenuFiscal::ExibirForm(false, 0, 0); }},
        {"frmMenuFiscal56", [] { TfrmMenuFiscal::ExibirForm(true, 0, 0); }},
        {"frmMenuVendaCartao", [] { TfrmMenuVendaCartao::ExibirForm(); }},
        {"frmMenuAtivaInativaCartao", [] { TfrmMenuAtivaInativaCartao::ExibirForm(QStringLiteral("TS")); }},
        {"frmTouchMenuDelivery", [] { TfrmTouchMenuDelivery::ExibirForm(); }},
        {"frmMenuConsPediDeli", [] { TfrmMenuConsPediDeli::ExibirForm(MendroInterface->corMedia, MendroInterface->corDestaque); }},
        {"frmMenuTransferencia", [] {
             TfrmMenuTransferencia menu(QStringLiteral("D"));
             menu.exec();
         }},
        {"frmAdmTefDirecao", [] {
             TfrmAdmTefDirecao menu;
             menu.exec();
         }},
    };
    QStringList vistos;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList faltas;
        bool aberto = false;
        aoAbrirModal(QString::fromLatin1(c.nome), [&](QWidget *w) {
            aberto = true;
            faltas = verificarCodigosMenu(w, vistos);
            tecla(w, Qt::Key_Escape);
            if (w->isVisible())
                tecla(w, Qt::Key_F7);
        });
        c.abrir();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(vistos.contains(QString::fromLatin1(c.nome)));
        for (const QString &f : faltas)
            ADD_FAILURE() << f.toStdString();
    }
    // These are the menus of the table the walk does not reach, all of them.
    QStringList fora = menusForaDoPasseio();
    fora.sort();
    vistos.sort();
    EXPECT_EQ(vistos, fora);
    TMDCore::forget(&md);
}
