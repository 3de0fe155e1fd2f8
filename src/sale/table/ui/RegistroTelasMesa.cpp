/*
 * Connects the table module to its screens at start-up, so that TmdMesa can ask for a dialog
 * without knowing which window answers. Each hook receives the sale-entry mode at the moment of
 * the call and picks the keyboard or the touch variant from it, handing results back through
 * reference parameters. The map gets its sale screen the same way, through
 * TfrmMapaMesa::telaVenda. The hooks have to be filled before a table operation calls one of them.
 */
#include "sale/table/ui/RegistroTelasMesa.h"

#include "fiscal/invoice/ui/TfrmMensRetoOper.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/finalize/ui/TfrmPagtoInd.h"
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"
#include "sale/finalize/ui/TfrmVlrAdicional.h"
#include "sale/finalize/ui/TfrmTouchVlrAdicional.h"
#include "sale/table/QuedaMesa.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/TfrmConfFechMesa.h"
#include "sale/table/ui/TfrmMapaMesa.h"
#include "sale/table/ui/TfrmMesaArea.h"
#include "sale/table/ui/TfrmSelecionarGarcom.h"
#include "sale/finalize/ui/TfrmTaxaServMesa.h"
#include "sale/table/ui/TfrmTerminalLanctoGarcom.h"
#include "sale/table/ui/TfrmTouchPagtoInd.h"
#include "sale/table/ui/TfrmTouchSelecionarGarcom.h"
#include "sale/table/ui/TfrmTouchVdMesa.h"
#include "sale/table/ui/TfrmVdMesa.h"
#include "sale/table/ui/TfrmResultadosGarcom.h"
#include "sale/table/ResultadosGarcom.h"
#include "kit/ShellHooks.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"

namespace {

// Only "D" counts as keyboard, so "T" and "TS" both get the touch dialogs.
bool teclado(const QString &ModoVenda)
{
    return ModoVenda == QLatin1String("D");
}

} // namespace

void RegistrarTelasMesa()
{
    RegistrarMesa();
    // The hooks live in one shared object, and the lambdas stored in it capture nothing, so they
    // stay valid after this function returns.
    TmdMesa::Telas &t = TmdMesa::Telas::instancia();
    t.MesaArea = [](const QString &ModoVenda, QString &Area) { return TfrmMesaArea::ExibirForm(Area, !teclado(ModoVenda)); };
    // This hook returns nothing: its caller learns the outcome through Taxa alone.
    t.TaxaServMesa = [](const QString &ModoVenda, int TipoVenda, Currency Base, Currency &Taxa) {
        if (teclado(ModoVenda))
            TfrmTaxaServMesa::ExibirForm(TipoVenda, Base, Taxa, false);
        else
            TfrmTouchTaxaServMesa::ExibirForm(TipoVenda, Base, Taxa, false);
    };
    // The cover and parking counts of the partial closing: the keyboard dialog for the keyboard
    // screens ("D"), the touch one with its keypad for the others, as the tab cards choose.
    t.VlrAdicional = [](const QString &ModoVenda, QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &Total) {
        return teclado(ModoVenda) ? TfrmVlrAdicional::ExibirForm(Tipo, ValorUnitario, Qtde, Total)
                                  : TfrmTouchVlrAdicional::ExibirForm(Tipo, ValorUnitario, Qtde, Total);
    };
    t.Desconto = [](const QString &ModoVenda, Currency ValorReferencia, Currency ValorTotal, Currency &Desconto) {
        const EntradaDesconto e{.ValorReferencia = ValorReferencia, .ValorTotal = ValorTotal,
                                .sValorExibido = QStringLiteral("Valor Total")};
        return DescontoConfirmado(teclado(ModoVenda) ? TfrmDesconto::ExibirForm(e) : TfrmTouchDesconto::ExibirForm(e),
                                  Desconto);
    };
    t.PagtoInd = [](const QString &ModoVenda, Currency ValorTotal, Currency ValorCredito, int &Pessoas,
                    Currency &ValorIndividual) {
        // The touch screen works on the caller's Pessoas and ValorIndividual directly, while the
        // keyboard one returns an optional that is unpacked below.
        if (!teclado(ModoVenda))
            return TfrmTouchPagtoInd::ExibirForm(ValorTotal, ValorCredito, Pessoas, ValorIndividual);
        const std::optional<TfrmPagtoInd::Divisao> d =
            TfrmPagtoInd::ExibirForm({.ValorTotal = ValorTotal, .ValorCredito = ValorCredito, .QtdePess = Pessoas});
        // Without a confirmed split the caller's Pessoas and ValorIndividual keep their values.
        if (!d)
            return false;
        Pessoas = d->QtdePess;
        ValorIndividual = d->VlrIndividual;
        return true;
    };
    t.SelecionarGarcom = [](const QString &ModoVenda, int &Codigo, QString &Nome) {
        return teclado(ModoVenda) ? TfrmSelecionarGarcom::ExibirForm(Codigo, Nome, 3)
                                  : TfrmTouchSelecionarGarcom::ExibirForm(Codigo, Nome, 3);
    };
    // One window serves all modes, so its function is stored directly and its signature must fit
    // the hook's.
    t.ConfFechMesa = &TfrmConfFechMesa::ExibirForm;
    // The justification of a cancelled table: the store's sale-cancellation texts ("V").
    t.Justificativa = [](int &JUS_CODIGO, QString &Texto) {
        TfrmJustificativaNFCE::ExibirForm(QStringLiteral("V"), JUS_CODIGO, Texto);
        // The text alone decides: a blank one, spaces included, counts as no justification and
        // gives false, whatever JUS_CODIGO holds.
        return !Texto.trimmed().isEmpty();
    };
    // The sale screen the map hands a chosen table to: the touch or the keyboard screen by the
    // terminal's setting, or the waiter terminal's launch screen.
    TfrmMapaMesa::telaVenda() = [](const QString &ModoVenda) {
        // Here "T" and "TS" part, though the dialogs above treat them alike: any mode other than
        // "TS" and "D" goes to the waiter's launch screen.
        if (ModoVenda == QLatin1String("TS"))
            return TfrmTouchVdMesa::Executar();
        if (ModoVenda == QLatin1String("D"))
            return TfrmVdMesa::Executar();
        return TfrmTerminalLanctoGarcom::Executar();
    };
    // The waiter goals page behind the footer's waiter-results link.
    Untfuncoes::RegistrarResultadosGarcom(&ResultadosGarcom::Legenda, &TfrmResultadosGarcom::ExibirForm);
    RegistrarMenuMesa();
}
