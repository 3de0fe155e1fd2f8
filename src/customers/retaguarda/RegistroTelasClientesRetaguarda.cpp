/*
 * Plugs the back office's customer screens into the two menus and binds the corporate agreement's
 * file work to the cash opening and the day end. Nothing opens or runs during the registration: it
 * stores functions that the menus and services call later. The agreement code reaches the report
 * viewer through a hook set here as well.
 */
#include "customers/retaguarda/RegistroTelasClientesRetaguarda.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "cash/AberturaCaixa.h"
#include "cash/FechamentoDia.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "customers/ConvenioCorporativo.h"
#include "customers/retaguarda/TfrmCadClienteRetaguarda.h"
#include "customers/retaguarda/TfrmCadConvenio.h"
#include "customers/retaguarda/TfrmCadLocalidade.h"
#include "customers/retaguarda/TfrmMenuCliente.h"
#include "kit/MenuPrincipal.h"

void RegistrarTelasClientesRetaguarda()
{
    MenuConfiguracao::registrar({18, QStringLiteral("btnCadConvenio"), QStringLiteral("Convênio"),
                                 [] { TfrmCadConvenio::ExibirForm(QStringLiteral("frmCadConvenio"), QStringLiteral("CNV_CODIGO")); }, {}, {}});
    // Code 0 opens the registration without a customer, since Preparar takes up just codes above
    // 0. The answer is dropped because the menu has nothing to do after the screen closes.
    MenuConfiguracao::registrar({19, QStringLiteral("btnCadCliente"), QStringLiteral("Clientes"),
                                 [] {
                                     (void)TfrmCadClienteRetaguarda::ExibirForm(0, QStringLiteral("frmCadClienteRetaguarda"),
                                                                                QStringLiteral("CLI_CODIGO"));
                                 },
                                 {}, {}});
    MenuConfiguracao::registrar({28, QStringLiteral("btnCadLocalidade"), QStringLiteral("Localidade"), [] { TfrmMenuLogradouro::ExibirForm(); }, {}, {}});

    MenuPrincipal::Botao clientes;
    clientes.ordem = 880; // after the others: their numbers stay as the operators know them
    clientes.legenda = QStringLiteral("Clientes");
    clientes.abrir = [] { TfrmMenuCliente::ExibirForm(); };
    MenuPrincipal::registrar(clientes);

    // The corporate agreement's balance file at every cash opening until the day's file is in, and
    // the members' spending and the account-movement files at the day end.
    AberturaServicos::instancia().importacaoArquivoSaldo = [](const QDate &d) {
        // An installation without a configured agreement client skips the import. The result is
        // ignored, so a failed import does not hold back the cash opening.
        if (ConvenioCorporativo::clienteConfigurado())
            (void)ConvenioCorporativo::ImportacaoAbertura(d);
    };
    AtualizacaoDiariaServicos::instancia().exportarSaldo = [](const QDate &d) {
        // The day's movement is marked before the file is exported. The two steps are independent:
        // each failure goes to the text log, and a failed mark does not prevent the export.
        if (!ConvenioCorporativo::VerificarMovimentoCorvimar(3, TMDDatabase::ibtPrincipal, d))
            MDLogs->GravarLogPDVTXT(QStringLiteral("CORVIMAR"), QStringLiteral("Marcação do movimento do dia não gravada."));
        if (!ConvenioCorporativo::ExportacaoArquivoSaldo(d))
            MDLogs->GravarLogPDVTXT(QStringLiteral("CORVIMAR"), QStringLiteral("Arquivo de gastos não enviado; fica para o próximo envio."));
    };
    // The agreement code asks for a report through this hook and needs no knowledge of the viewer
    // screen, which is named just here.
    ConvenioCorporativo::Ganchos::instancia().visualizarRelatorio = [](const QString &arquivo, const QString &titulo, const QString &nome) {
        TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QStringLiteral("T"), titulo, nome);
    };
}
