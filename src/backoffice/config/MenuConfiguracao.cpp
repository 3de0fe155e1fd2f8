/*
 * Keeps the configuration menu's buttons and their changing captions in two process-wide tables,
 * both keyed by the button's number. Screens register their buttons first, then
 * completarIndisponiveis fills the gaps, and the menu asks for the visible ones. Nothing here
 * locks the tables.
 */
#include "backoffice/config/MenuConfiguracao.h"

#include "backoffice/config/RegistroBotoes.h"
#include "cash/MenuOperacional.h"
#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"

#include <map>

namespace MenuConfiguracao {

namespace {

// A local static is built on first use, so registration works whatever order the callers start in.
RegistroBotoes<Botao> &registro()
{
    static RegistroBotoes<Botao> botoes;
    return botoes;
}

std::map<int, std::function<QString()>> &legendas()
{
    static std::map<int, std::function<QString()>> l;
    return l;
}

} // namespace

void registrar(Botao b)
{
    registro().registrar(std::move(b));
}

std::vector<Botao> botoesVisiveis()
{
    // A button without an `abrir` action is left out, and one without a `visivel` test is shown.
    // `habilitado` plays no part here, so disabled buttons are still returned.
    return registro().filtrar([](const Botao &b) { return b.abrir && (!b.visivel || b.visivel()); });
}

void limpar()
{
    registro().limpar();
    legendas().clear();
}

// A number already taken keeps its button. A screen that registers later still replaces the
// placeholder, because registrar() replaces by number.
void completarIndisponiveis()
{
    struct Tela
    {
        int numero;
        const char *nome, *legenda;
        bool foraHomologacao;
    };
    static const Tela telas[] = {{14, "btnCadTaxaEntrega", "Taxas de entrega", false},
                                 {15, "btnCadRegiaoTaxaEntrega", "Região para Taxa de entrega", false},
                                 {16, "btnCadTempoDelivery", "Tempo da Venda Delivery", false},
                                 {18, "btnCadConvenio", "Convênio", false},
                                 {19, "btnCadCliente", "Clientes", false},
                                 {25, "btnCadDesconto", "Desconto", true},
                                 {28, "btnCadLocalidade", "Localidade", false}};
    for (const Tela &t : telas) {
        const QString legenda = QString::fromUtf8(t.legenda);
        // The caption is captured by value because the action outlives this loop. The last empty
        // member leaves `visivel` unset, so the button shows unless a test is added below.
        Botao b{t.numero, QString::fromLatin1(t.nome), legenda,
                [legenda] {
                    Untfuncoes::Mensagem(QStringLiteral("AVISO"), MenuOperacional::Indisponivel(legenda));
                },
                {}};
        // Hides the button while gb_SISTHMLG is set. The module's existence is tested first, so
        // the fiscal settings are not reached without one and the button then shows.
        if (t.foraHomologacao)
            b.visivel = [] { return !ModuloExiste() || !MDConfigFiscal->gb_SISTHMLG; };
        registro().registrarSeAusente(std::move(b));
    }
}

void definirLegendaAtual(int numero, std::function<QString()> legenda)
{
    legendas()[numero] = std::move(legenda);
}

std::function<QString()> legendaAtual(int numero)
{
    // Uses find() rather than operator[], so asking about a button without a caption adds no empty
    // entry.
    const auto it = legendas().find(numero);
    return it == legendas().end() ? std::function<QString()>() : it->second;
}

} // namespace MenuConfiguracao
