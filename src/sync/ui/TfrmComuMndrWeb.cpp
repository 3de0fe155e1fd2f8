#include "sync/ui/TfrmComuMndrWeb.h"

#include "sync/AvisosComunicacao.h"
#include "sync/ui/TfrmComuMens.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

// The window belongs to the screen the exchange was started from (the communication menu, the
// day closing): a window of its own would be stacked under that modal screen and never be seen.
TfrmComuMndrWeb::TfrmComuMndrWeb() : DialogoMendro(QStringLiteral("Comunicando com Zunt Mendro WEB..."), paiAtual())
{
    setObjectName(QStringLiteral("frmComuMndrWeb"));
    setWindowTitle(QStringLiteral("ComunicadorMendro"));
    pbAndamento = new QProgressBar(corpo());
    pbAndamento->setObjectName(QStringLiteral("pbAndamento"));
    // The dialogues take about ten steps; the bar stays full past them.
    pbAndamento->setRange(0, 10);
    pbAndamento->setValue(0);
    pbAndamento->setMinimumWidth(420);
    layoutCorpo()->addWidget(pbAndamento);
    pnlStatus = new QLabel(corpo());
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setMinimumHeight(24);
    layoutCorpo()->addWidget(pnlStatus);
    setModal(false);
    adjustSize(); // centred at its final size
    show();
    raise();
    centralizar();
    repintar();
}

void TfrmComuMndrWeb::Status(const QString &texto)
{
    pnlStatus->setText(texto);
    repintar();
}

void TfrmComuMndrWeb::tentativa(int numero, int de)
{
    pbAndamento->setValue(0);
    Status(QStringLiteral("Tentativa %1/%2").arg(numero).arg(de));
}

void TfrmComuMndrWeb::passo(const QString &status)
{
    pbAndamento->setValue(qMin(pbAndamento->value() + 1, pbAndamento->maximum()));
    Status(status);
}

void TfrmComuMndrWeb::completar()
{
    pbAndamento->setValue(pbAndamento->maximum());
    repintar();
}

void TfrmComuMndrWeb::ExibirMensagemFTP(const QString &texto)
{
    Status(QStringLiteral("Verificando se há mensagem para exibir..."));
    const std::optional<Matriz::MensagemServidor> m = Sincronismo::MensagemFTP(texto);
    if (!m) {
        Status(QStringLiteral("Não há mensagem para exibir..."));
        return;
    }
    Status(QStringLiteral("Exibindo a mensagem..."));
    Sincronismo::Dialogo(m->tipo, m->titulo, m->texto, false);
}

void TfrmComuMndrWeb::repintar()
{
    // Paints what changed; the user's keys and clicks wait until the exchange is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmComuMndrWeb::Registrar()
{
    Sincronismo::InstalarJanelaTroca([] { return std::make_unique<TfrmComuMndrWeb>(); });
    // And the notices the exchange and the movement file show.
    RegistrarAvisosComunicacao();
}
