// A tab card's additional information (and its area) as the program wires it: the keyboard card
// screens ask it on the keyboard information box, the touch screens on the touch keyboard.
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"
#include "shell/Package.h"
#include "shell/RegistroGanchos.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(InformacaoCartao, KeyboardScreensAskOnTheInformationBoxTouchScreensOnTheTouchKeyboard)
{
    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    TMDCore::makeCurrent(&md);
    md.abrirConexao(db.loja());
    Initialize();
    Shell::ligarModulo(md);

    const struct
    {
        const char *modo;
        const char *tipo;
        QString tela; // the box's field, or the touch keyboard's window
    } casos[] = {{"D", "N", QStringLiteral("edtInf")},
                 {"TS", "N", QStringLiteral("frmTouchTecladoNumerico")},
                 {"TG", "X", QStringLiteral("frmTouchTecladoAlfa")}};
    for (const auto &c : casos) {
        QString tela, titulo;
        aoAbrirModal([&tela, &titulo](QWidget *w) {
            tela = w->findChild<QLineEdit *>(QStringLiteral("edtInf")) ? QStringLiteral("edtInf") : w->objectName();
            if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblLabel")))
                titulo = l->text();
            digitar(w, QStringLiteral("12"));
            tecla(w, Qt::Key_Return);
        });
        QString texto;
        EXPECT_TRUE(TmdCartao::Telas::instancia().InformacaoAdicional(QString::fromLatin1(c.modo), QStringLiteral("Mesa:"),
                                                                      QString::fromLatin1(c.tipo), false, texto))
            << c.modo;
        EXPECT_EQ(tela, c.tela) << c.modo;
        EXPECT_EQ(texto, QStringLiteral("12")) << c.modo;
        if (c.tela == QLatin1String("edtInf")) {
            EXPECT_EQ(titulo, QStringLiteral("Informação Adicional"));
        }
    }
    TMDCore::makeCurrent(nullptr);
}

} // namespace
