// The statement screens' common keys: F12 opens the fiscal menu from any of them.
#include "ContasTeste.h"
#include "support/Modal.h"

#include "customers/ui/TfrmConsCTAClienteConsolidada.h"
#include "customers/ui/TfrmConsCTAClienteConvenio.h"
#include "customers/ui/TfrmConsCTAClienteDoDia.h"
#include "customers/ui/TfrmConsCTAClientePorPeriodo.h"
#include "customers/ui/TfrmConsCTAClientePorPeriodoConsolidado.h"
#include "kit/ShellHooks.h"

#include <QDialog>
#include <functional>

namespace {

TEST_F(ContasTeste, F12OnEveryStatementScreenOpensTheFiscalMenu)
{
    md.iLOJ_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE"); // a user the screens let in
    executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    int aberturas = 0;
    Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
    const struct
    {
        const char *tela;
        std::function<void()> abrir;
    } telas[] = {
        {"frmConsCTAClienteConsolidada", [] { TfrmConsCTAClienteConsolidada::Exibirform(); }},
        {"frmConsCTAClienteConvenioResumido", [] { TfrmConsCTAClienteConvenioResumido::Exibirform(); }},
        {"frmConsCTAClientePorConvenio", [] { TfrmConsCTAClientePorConvenio::Exibirform(); }},
        {"frmConsCTAClienteDoDia", [] { TfrmConsCTAClienteDoDia::Exibirform(); }},
        {"frmConsCTAClientePorPeriodo", [] { TfrmConsCTAClientePorPeriodo::Exibirform(); }},
        {"frmConsCTAClientePorPeriodoConsolidado", [] { TfrmConsCTAClientePorPeriodoConsolidado::Exibirform(); }},
    };
    for (const auto &[nome, abrir] : telas) {
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', :F, '2')"),
                 {{"F", QString::fromLatin1(nome)}});
        const int antes = aberturas;
        aoAbrirModal([](QWidget *w) {
            tecla(w, Qt::Key_F12);
            static_cast<QDialog *>(w)->reject();
        });
        abrir();
        EXPECT_EQ(aberturas, antes + 1) << nome;
    }
    Untfuncoes::RegistrarMenuFiscal({});
}

} // namespace
