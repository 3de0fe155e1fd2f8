// The catalogue's bulk and touch screens open the fiscal menu by F12 and by a click on the status
// line, which reads "F12 - Menu Fiscal"; on a terminal without the fiscal menu the line shows
// nothing of it and neither F12 nor a click opens anything.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/ui/TfrmConfigGrupoProdutoVenda.h"
#include "backoffice/catalogue/ui/TfrmConfigObsProduto.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGrupoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "backoffice/catalogue/ui/TfrmPriorizarProduto.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <functional>

namespace {

class MenuFiscalCatalogo : public TelasCatalogoIITeste
{
protected:
    void TearDown() override
    {
        Untfuncoes::RegistrarMenuFiscal({});
        TelasCatalogoIITeste::TearDown();
    }
};

// The widget a click lands on, and the text it shows (a status bar's is in its permanent label).
std::pair<QWidget *, QString> linhaDeStatus(QWidget *tela)
{
    if (auto *barra = tela->findChild<QStatusBar *>(QStringLiteral("sbStatus"))) {
        auto *rotulo = barra->findChild<QLabel *>(QStringLiteral("lblMenuFiscal"));
        return {barra, rotulo ? rotulo->text() : QString()};
    }
    auto *linha = tela->findChild<QLabel *>(QStringLiteral("sbStatus"));
    return {linha, linha ? linha->text() : QString()};
}

TEST_F(MenuFiscalCatalogo, F12AndAClickOnTheStatusLineOpenTheFiscalMenuWhereTheTerminalShowsIt)
{
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> telas = {
        {"valor", [] { return std::make_unique<TfrmConfigProdutoValor>(); }},
        {"grupo venda", [this] {
             // it loads the store's groups on show, behind the wait window
             prompter->permitirMensagem(QStringLiteral("Aguarde, processando...")).permitirMensagem(QString());
             auto f = std::make_unique<TfrmConfigGrupoProdutoVenda>();
             EXPECT_TRUE(f->PrepararLojas());
             return f;
         }},
        {"produtos do grupo touch", [] { return std::make_unique<TfrmConfigProdutoGrupoTouch>(); }},
        {"produto touch", [] { return std::make_unique<TfrmConfigProdutoTouch>(); }},
        {"priorizar", [] { return std::make_unique<TfrmPriorizarProduto>(); }},
        {"observacoes", [] { return std::make_unique<TfrmConfigObsProduto>(); }},
    };
    for (const bool exibe : {true, false}) {
        for (const auto &[nome, criar] : telas) {
            SCOPED_TRACE(std::string(nome) + (exibe ? " with the fiscal menu" : " without it"));
            int aberturas = 0;
            Untfuncoes::RegistrarMenuFiscal([&aberturas] { ++aberturas; }, [exibe] { return exibe; });
            auto f = criar();
            f->show();
            const auto [status, texto] = linhaDeStatus(f.get());
            EXPECT_EQ(texto, exibe ? QStringLiteral("F12 - Menu Fiscal") : QString());
            tecla(f.get(), Qt::Key_F12);
            EXPECT_EQ(aberturas, exibe ? 1 : 0);
            if (status) {
                QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(4, 4), status->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                                   Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(status, &clique);
            }
            EXPECT_EQ(aberturas, exibe ? 2 : 0);
        }
    }
}

} // namespace
