/*
 * Opens the cash register after an optional printer validation, and handles the case of a register
 * found closed. MensCaixFech only informs on terminals with a waiter flag; elsewhere it offers the
 * opening, runs AbrirCaixaValidando and logs off once that succeeds.
 */
#include "cash/ui/VerificacaoCaixa.h"

#include "cash/Untfuncoes_caixa.h"
#include "cash/ui/TfrmAberturaCaixa.h"
#include "cash/ui/TfrmTouchAberturaCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/Sessao.h"

namespace Untfuncoes {

bool AbrirCaixaValidando()
{
    TMDCore &m = ModuloAtual();
    bool validado = true;
    // Without this setting the printer is not asked and validado stays true.
    if (MDConfigFiscal(m).gb_SISTHMLG) {
        Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), true, false, true);
        validado = Untecf::ValidacaoECF(false, false);
        Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), true, false, false);
    }
    // Refreshed whether or not the printer answered.
    CarregarConfigLoja24Horas();
    if (!validado)
        return false;
    return MDIdentity(m).bPDV_TOUCHOPERACIONAL ? TfrmTouchAberturaCaixa::ExibirForm() : TfrmAberturaCaixa::ExibirForm();
}

void MensCaixFech()
{
    TMDCore &m = ModuloAtual();
    // Stays false when the query fails or finds no row, so such a terminal gets the question.
    bool garcom = false;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_TERMINALGARCOM, PDV_TLGCARTAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        garcom = ds->FieldByName(QStringLiteral("PDV_TERMINALGARCOM")).asString().toUpper() == QLatin1String("S")
                 || ds->FieldByName(QStringLiteral("PDV_TLGCARTAO")).asString().toUpper() == QLatin1String("S");
    // Uses the query's number 3, after the fields were read, and runs on failure too.
    MDDatabase(m).CancelarTransacao(3);
    if (garcom) {
        Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
        return;
    }
    if (!Confirmar(QStringLiteral("O caixa não está aberto.\rDeseja realizar a abertura do caixa neste momento?"), true))
        return;
    // A refused validation or an opening not completed leaves the session as it was.
    if (AbrirCaixaValidando())
        LogOffSistema();
}

} // namespace Untfuncoes
