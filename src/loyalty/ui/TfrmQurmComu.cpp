/*
 * Configures the shared TelaDatasFidelidade screen to list the dates with pending transmissions in
 * a period and to resend the ticked ones. All the work sits in two callbacks: one writes dates as
 * lines, the other reads the dates back from those lines.
 */
#include "loyalty/ui/TfrmQurmComu.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "loyalty/ComunicacaoFidelidade.h"
#include "loyalty/ui/TelaDatasFidelidade.h"

namespace TfrmQurmComu {

bool ExibirForm()
{
    using namespace ComunicacaoFidelidade;
    TelaDatasFidelidade::Parametros p;
    p.titulo = QStringLiteral("COMUNICAÇÃO PROGRAMA DE FIDELIDADE ZUNT");
    p.legenda = QStringLiteral("Consulta de Transmissão");
    p.nomeObjeto = QStringLiteral("frmQurmComu");
    // Gives true only with at least one date to show; a bad period, a failed reading or an empty
    // result gives false.
    p.consultar = [](const QDate &ini, const QDate &fim, QStringList &linhas) {
        if (!ValidarPeriodo(ini, fim, QStringLiteral("Data Inválida."), QStringLiteral("Data Inválida."),
                            QStringLiteral("A data final deve ser maior ou igual à data inicial.")))
            return false;
        QList<QDate> datas;
        if (!DatasPendentes(ModuloAtual(), MDIdentity->iLOJ_CODIGO, ini, fim, datas))
            return false;
        if (datas.isEmpty()) {
            Avisos::aviso(QStringLiteral("Período sem movimentação."));
            return false;
        }
        for (const QDate &d : datas)
            linhas << LinhaData(d);
        return true;
    };
    // DataDaLinha() undoes what LinhaData() wrote, so both must keep the same line format. The
    // outcome of EnviarPendentes() is returned to the screen.
    p.exportar = [](int linhas, const QStringList &marcadas) {
        if (!ValidarSelecao(linhas, int(marcadas.size()),
                            QStringLiteral("Lista de data vazia. Selecione um período que possua dados pendentes para envio.")))
            return false;
        QList<QDate> datas;
        for (const QString &l : marcadas)
            datas << DataDaLinha(l);
        return EnviarPendentes(ModuloAtual(), datas);
    };
    return TelaDatasFidelidade::ExibirForm(p);
}

} // namespace TfrmQurmComu
