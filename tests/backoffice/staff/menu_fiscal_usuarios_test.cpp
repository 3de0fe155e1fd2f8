// The user screens (the user list, new user, password change, permissions) open the fiscal menu by F12 and by a
// click on the status bar, which shows "F12 - Menu Fiscal"; on a terminal without the fiscal menu
// the status bar shows nothing of it and neither F12 nor the click opens anything.
#include "TelasPessoasFixture.h"

#include "backoffice/staff/ui/TfrmCadAlterarSenha.h"
#include "backoffice/staff/ui/TfrmCadInclusaoUsuario.h"
#include "backoffice/staff/ui/TfrmCadPermissoes.h"
#include "backoffice/staff/ui/TfrmCadUsuario.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

namespace {

class MenuFiscalUsuarios : public TelasPessoasFixture
{
protected:
    void TearDown() override
    {
        Untfuncoes::RegistrarMenuFiscal({});
        TelasPessoasFixture::TearDown();
    }
};

TEST_F(MenuFiscalUsuarios, F12AndAClickOnTheStatusBarOpenTheFiscalMenuWhereTheTerminalShowsIt)
{
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> telas = {
        {"inclusao", [] { return std::make_unique<TfrmCadInclusaoUsuario>(); }},
        {"senha", [] { return std::make_unique<TfrmCadAlterarSenha>(QStringLiteral("BETO")); }},
        {"permissoes", [] { return std::make_unique<TfrmCadPermissoes>(QStringLiteral("BETO")); }},
        {"lista", [] { return std::make_unique<TfrmCadUsuario>(); }},
    };
    for (const bool exibe : {true, false}) {
        for (const auto &[nome, criar] : telas) {
            SCOPED_TRACE(std::string(nome) + (exibe ? " with the fiscal menu" : " without it"));
            int aberturas = 0;
            Untfuncoes::RegistrarMenuFiscal([&aberturas] { ++aberturas; }, [exibe] { return exibe; });
            auto f = criar();
            f->show();
            auto *status = f->findChild<QStatusBar *>(QStringLiteral("sbStatus"));
            ASSERT_NE(status, nullptr);
            auto *texto = status->findChild<QLabel *>(QStringLiteral("lblMenuFiscal"));
            if (exibe) {
                ASSERT_NE(texto, nullptr);
                EXPECT_EQ(texto->text(), QStringLiteral("F12 - Menu Fiscal"));
            } else {
                EXPECT_EQ(texto, nullptr);
            }
            tecla(f.get(), Qt::Key_F12);
            EXPECT_EQ(aberturas, exibe ? 1 : 0);
            QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(4, 4), status->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(status, &clique);
            EXPECT_EQ(aberturas, exibe ? 2 : 0);
        }
    }
}

} // namespace
