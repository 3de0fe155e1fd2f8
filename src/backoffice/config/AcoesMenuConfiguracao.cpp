/*
 * Carries out the configuration menu's actions that are more than opening a screen. The TEF switch
 * goes through permission, question, database, audit log and loaded settings, in that order, and
 * stops at the first refusal or failure. The other functions guard the movement purge and reload
 * settings after a registration closes, re-arming a warning flag in the identity object.
 */
#include "backoffice/config/AcoesMenuConfiguracao.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace AcoesMenuConfiguracao {

namespace {

// Spaces and case are ignored, so " s " counts as on. An empty or different value counts as off.
bool tefLigado(TMDCore &md)
{
    return MDSettings(md).LerConfiguracao(QStringLiteral("CFG_TEF")).trimmed().toUpper() == QLatin1String("S");
}

} // namespace

QString LegendaBotaoTEF(TMDCore &md)
{
    return tefLigado(md) ? QStringLiteral("TEF Habilitado. Clique para desabilitá-lo.") : QStringLiteral("TEF Desabilitado. Clique para habilitá-lo.");
}

bool AlternarTEF(TMDCore &md)
{
    TMDIdentity &id = MDIdentity(md);
    // A level below 2 is refused, so level 1 is not enough to flip the switch.
    if (Untfuncoes::FiltrarUsuario(MDDatabase(md), id.iLojaPadrao, id.sUSU_NOME, QStringLiteral("TEFHabilitar"), true) < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    // Read once, so that the question asked and the value written belong to the same state.
    const bool ligado = tefLigado(md);
    const QString novo = ligado ? QStringLiteral("N") : QStringLiteral("S");
    if (!Untfuncoes::Confirmar(ligado ? QStringLiteral("Deseja desabilitar o TEF? ") : QStringLiteral("Deseja habilitar o TEF? "), false, 1))
        return false;
    // The switch is the store's setting row; a failed write is shown by the database layer and
    // nothing changes in memory.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE CFG_HABILITACAO = 'CFG_TEF' AND LOJ_CODIGO = :LOJ"), 3,
                                   TMDDatabase::ibtPrincipal, {{"V", novo}, {"LOJ", id.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    MDLogs(md).GravarLogBD(id.iLojaPadrao, 42, 2, novo);
    // The loaded settings must follow the row just written. If they hold the field, it is changed
    // in place and marked as saved, since the UPDATE has already stored it; otherwise the general
    // settings are loaded again.
    TConfiguracoes &cfg = MDSettings(md).cdsConfiguracoes;
    if (cfg.hasField(QStringLiteral("CFG_TEF"))) {
        cfg.Edit();
        cfg.SetFieldByName(QStringLiteral("CFG_TEF"), novo);
        cfg.Post();
        cfg.marcarGravado();
    } else {
        (void)MDSettings(md).CarregarConfigGeral();
    }
    return true;
}

// `abrir` runs synchronously and must hold a callable; on a replicated database it is not called
// at all.
void AbrirExclusaoMovimento(TMDCore &md, const std::function<void()> &abrir)
{
    if (MDIdentity(md).bREPLICADOR) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O sistema está configurado para trabalhar com replicação do banco de dados. "
                                                                      "Para realizar a exclusão de  movimento entre em contato com a equipe de suporte do "
                                                                      "sistema Mendro."));
        return;
    }
    abrir();
}

void RecarregarTerminal(TMDCore &md)
{
    (void)MDSettings(md).CarregarConfigSistema(); // a failed read was shown
    // Set even when the reload failed, so the warning is re-armed either way.
    MDIdentity(md).bMsgIntervaloFatura = true;
}

void RecarregarLoja(TMDCore &md)
{
    (void)MDSettings(md).CarregarConfigSistema(); // a failed read was shown
    MDIdentity(md).bMsgValidadeTimbrado = true;
}

} // namespace AcoesMenuConfiguracao
