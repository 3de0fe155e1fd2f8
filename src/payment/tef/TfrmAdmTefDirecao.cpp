/*
 * Shows a one-column menu whose buttons each hand a small function to comCliente. That helper
 * creates a TDadosDTef, checks its library, runs the function and then unlocks keyboard and mouse.
 * ExibirForm blocks until the menu closes and keeps frmAdmTefDirecao pointing at it meanwhile.
 */
#include "payment/tef/TfrmAdmTefDirecao.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "payment/tef/Untdtef.h"
#include "kit/MendroBtnMenu.h"

#include <memory>

TfrmAdmTefDirecao *frmAdmTefDirecao = nullptr;

namespace {

// One function on a client of its own; the library and its call-backs show the outcome.
template <class F>
void comCliente(F funcao)
{
    {
        // The inner block ends the client's life before the unlock below, so its destructor has
        // already run by then.
        auto cliente = std::make_unique<TDadosDTef>(true, false, QStringLiteral("N"), 1, false);
        if (cliente->VerificarDll())
            funcao(*cliente);
    }
    // Reached also when VerificarDll fails and no function has run.
    MDInput->DesbloquearTecladoMouse();
}

} // namespace

TfrmAdmTefDirecao::TfrmAdmTefDirecao(QWidget *parent) : TMenuPadrao(QStringLiteral("ADMINISTRATIVO"), parent)
{
    setObjectName(QStringLiteral("frmAdmTefDirecao"));
    setWindowTitle(QStringLiteral("Administrativo"));
    setColunas(1);
    adicionarBotao(1, QStringLiteral("Cancelamento"), &TfrmAdmTefDirecao::Cancelamento)->setObjectName(QStringLiteral("btnCancelar"));
    adicionarBotao(2, QStringLiteral("Reimpressão"), &TfrmAdmTefDirecao::Reimpressao)->setObjectName(QStringLiteral("btnReimprimir"));
    adicionarBotao(3, QStringLiteral("Resgate de Prêmios"), &TfrmAdmTefDirecao::ResgatePremio)
        ->setObjectName(QStringLiteral("btnResgatePremio"));
}

void TfrmAdmTefDirecao::Cancelamento()
{
    comCliente([](TDadosDTef &c) {
        QString controle;
        (void)c.CancelarPagamento(controle);
    });
}

void TfrmAdmTefDirecao::Reimpressao()
{
    comCliente([](TDadosDTef &c) { (void)c.ReimpressaoCupom(); });
}

void TfrmAdmTefDirecao::ResgatePremio()
{
    comCliente([](TDadosDTef &c) {
        QString controle;
        c.TransResgatePremio(QString(), controle);
    });
}

void TfrmAdmTefDirecao::ExibirForm()
{
    TfrmAdmTefDirecao frm;
    frmAdmTefDirecao = &frm;
    struct Limpar
    {
        // limpar is declared after frm, so it is destroyed first: the global pointer is null
        // before the dialog it pointed to goes.
        ~Limpar() { frmAdmTefDirecao = nullptr; }
    } limpar;
    frm.exec();
}
