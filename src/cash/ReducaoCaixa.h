#pragma once
// The rules of the cash reduction, free of widgets: the keyboard screen and its touch twin show
// these fields and call these steps. The reduction ends the selling on one opening (CAIXA goes
// from "A" to "R") and prints the reduction report when asked.
#include "cash/ShownOpening.h"
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace Untfuncoes { class ArquivoTrava; }
class TMDCore;

// The journal stage of a reduction (its report may go to the fiscal printer).
inline constexpr int EtapaReducaoCaixa = 25;

class ReducaoCaixa : public ShownOpening
{
public:
    // Touch: the differences of the touch screen (messages, default answers, tab-card orphans...).
    explicit ReducaoCaixa(bool Touch = false);
    ~ReducaoCaixa() override;

    // exibirVendaBruta: CFG_REDCXEXIBVLR
    bool vendaBrutaHabilitada = true;  // off for a micro-terminal
    bool microTerminal = false;
    bool btConfirmarHabilitado = false;

    // The entry checks; false: the screen is not shown (the operator was told).
    [[nodiscard]] bool Entrar();
    // Enter in the terminal field; false when nothing was loaded (told).
    [[nodiscard]] bool CarregarPDV();
    void Limpar(bool TambemPDV = true) override;
    // The reduction of the shown opening; true when it was made.
    [[nodiscard]] bool Confirmar();

    // The writes of a reduction (vouchers, CAIXA "R", audit row) in one transaction; used by the
    // confirmation and by the recovery. False when a statement failed (rolled back).
    [[nodiscard]] static bool Gravar(TMDCore &m, int PDV, const QDate &Data, int Abertura, const QString &TextoLog);
    // The same writes without the audit row, in the caller's open main transaction.
    // AposContraVales runs once the credit vouchers are redeemed, before the opening's row.
    [[nodiscard]] static bool GravarSemConfirmar(TMDCore &m, int PDV, const QDate &Data, int Abertura,
                                                 const std::function<void()> &AposContraVales = {});
    // The reduction of an opening is stored already.
    [[nodiscard]] static bool Reduzida(TMDCore &m, int PDV, const QDate &Data, int Abertura, bool &Sim);

protected:
    void logar(const QString &texto) override;

private:
    [[nodiscard]] bool imprimir(bool fiscal, bool movProduto);
};

// Finishes a reduction that the journal names: stored already → journal cleared; its fiscal
// report printed (the COO moved) → the reduction is stored; nothing printed → the intent goes.
// False when the printer did not answer (the journal stays).
namespace Untfuncoes {
[[nodiscard]] bool TratarQuedaReducao(TMDCore &m, bool ExibirMsg);
}
