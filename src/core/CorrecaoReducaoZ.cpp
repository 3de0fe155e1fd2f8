/*
 * Turns the outcome of the counter correction into a single go or stop answer for the caller.
 */
#include "core/CorrecaoReducaoZ.h"

#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"

#include <optional>

bool CorrigirCRZAntes(TMDCore &md, const GanchoCorrecaoCRZ &corrigir, const QDate &Inicio, const QDate &Fim, const QString &acao)
{
    if (MDConfigFiscal(md).gb_SISTHMLG)
        return true;
    QString erro;
    const std::optional<bool> ok =
        chamarOuAvisar(corrigir, {true, QStringLiteral("A correção dos dados da Redução Z")}, Inicio, Fim, erro);
    // An empty optional counts as a failure here, so it leads to the question just as a plain
    // false does.
    if (ok.value_or(false))
        return true;
    // The question opens with the reason, so a failure that gave no text gets a general one.
    if (erro.isEmpty())
        erro = QStringLiteral("Falha na correção dos dados da Redução Z.");
    return Untfuncoes::Confirmar(erro + QStringLiteral("\rDeseja Prosseguir com ") + acao + QLatin1Char('?'));
}
