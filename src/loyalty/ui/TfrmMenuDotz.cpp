/*
 * Opens a two-button Dotz menu, one button leading to the export of day files and the other to the
 * points report. The export screen is not built here: its texts, its stores and two callbacks are
 * put in a parameter block for the shared TelaDatasFidelidade screen. The first callback turns a
 * period into text lines, and the second turns the ticked lines back into dates and generates
 * their files.
 */
#include "loyalty/ui/TfrmMenuDotz.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDLojas.h"
#include "core/Titulos.h"
#include "core/settings/TMDSettings.h"
#include "loyalty/ComunicacaoFidelidade.h"
#include "loyalty/Untdotz.h"
#include "loyalty/ui/TelaDatasFidelidade.h"
#include "loyalty/ui/TfrmRelDotz.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

namespace TfrmGerarArqDotz {

// Prepares the parameter block and hands it to the shared screen, whose result is returned as it
// is.
bool ExibirForm()
{
    using namespace ComunicacaoFidelidade;
    const QString nome = Untdotz::NomeProgramaFidelidade(ModuloAtual());
    TelaDatasFidelidade::Parametros p;
    p.titulo = QStringLiteral("Gerar Arquivo de Movimento Fidelidade - ") + nome;
    p.legenda = QStringLiteral("Gerar Arquivo de Movimento Fidelidade");
    p.nomeObjeto = QStringLiteral("frmGerarArqDotz");
    // The stores the user may open the screen on; none, or a failed reading, leaves it closed.
    if (!MDLojas->PopulaLoja(p.lojas, MDIdentity->sUSU_NOME, QStringLiteral("frmGerarArqDotz")) || p.lojas.isEmpty())
        return false;
    // Over the lines' two columns: the date and its three blanks, then "SIM" or "NÃO".
    p.cabecalho = QStringLiteral("Data").leftJustified(13, QLatin1Char(' ')) + QStringLiteral("Exportada");
    p.botaoTodos = QStringLiteral("Selecionar Tudo [F6]");
    p.statusMenuFiscal = true;
    // Fills the lines for a period and gives true only when there is at least one. An invalid
    // period, a failed reading and a period without days all give false, the last with a notice of
    // its own.
    p.consultar = [](const QDate &ini, const QDate &fim, QStringList &linhas) {
        if (!ValidarPeriodo(ini, fim, QStringLiteral("Data inicial inválida."), QStringLiteral("Data final inválida."),
                            QStringLiteral("A data final deve ser maior ou igual à data inicial.")))
            return false;
        QList<Untdotz::DiaDotz> dias;
        if (!Untdotz::DiasFechados(ModuloAtual(), MDIdentity->iLOJ_CODIGO, ini, fim, dias))
            return false;
        if (dias.isEmpty()) {
            Avisos::aviso(QStringLiteral("Período sem participação na promoção Dotz."));
            return false;
        }
        for (const Untdotz::DiaDotz &d : dias)
            linhas << LinhaData(d.data, d.exportado ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        return true;
    };
    // The ticked lines arrive as text and DataDaLinha() reads the date back out of each, so the
    // format written by LinhaData() in the query has to stay one that it can read. The programme's
    // name is copied into the callback.
    p.exportar = [nome](int linhas, const QStringList &marcadas) {
        if (!ValidarSelecao(linhas, int(marcadas.size()),
                            QStringLiteral("Lista de data vazia. Selecione um período que possua movimentação.")))
            return false;
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a Exportação de Movimento para o programa de fidelidade ") + nome
                                   + QStringLiteral("?")))
            return false;
        QList<QDate> datas;
        for (const QString &l : marcadas)
            datas << DataDaLinha(l);
        if (Untdotz::GerarArqFidelidadeDataExportada(ModuloAtual(), MDIdentity->iLOJ_CODIGO, datas))
            return true;
        Avisos::aviso(QStringLiteral("Não houve participação no programa de fidelidade neste período."));
        return false;
    };
    return TelaDatasFidelidade::ExibirForm(p);
}

} // namespace TfrmGerarArqDotz

namespace TfrmMenuDotz {

// Builds the menu and runs it until it is closed. Each button opens its screen through
// ExecutarTela and drops the result, which the menu has no use for.
void ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    // The braces matter: with round brackets the line would declare a function instead of creating
    // the menu.
    TMenuPadrao menu{QString()};
    menu.setObjectName(QStringLiteral("frmMenuDotz"));
    // no title on the bar; the window is named after the communication menu's button
    if (QLabel *titulo = menu.lblTitulo())
        titulo->hide();
    menu.setWindowTitle(QStringLiteral("DOTZ"));
    MendroBtnMenu *gerar = menu.adicionarBotao(1, QStringLiteral("Gerar arquivo de movimento fidelidade "), [] {
        (void)Untfuncoes::ExecutarTela([] { (void)TfrmGerarArqDotz::ExibirForm(); });
    });
    gerar->setObjectName(QStringLiteral("btnGerarArqDotz"));
    // Only the export depends on the setting: at 0 or below its button is disabled, while the
    // report stays available.
    gerar->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) > 0);
    MendroBtnMenu *relatorio = menu.adicionarBotao(2, QStringLiteral("Relatório de pontuação de emissão"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmRelDotz::ExibirForm(); });
    });
    relatorio->setObjectName(QStringLiteral("btnRelDotz"));
    // The colours are the menu's, which it gives its buttons as it shows.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    // Created after the menu and before exec(), so it lasts for as long as the menu is shown and
    // goes before the menu does.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}

} // namespace TfrmMenuDotz
