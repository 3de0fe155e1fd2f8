#include "sync/ui/TfrmBackupDados.h"

#include "core/ParteAtual.h"
#include "kit/EntradaTexto.h"
#include "kit/Untfuncoes_tela.h"
#include "sync/BackupManual.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>

TfrmBackupDados::TfrmBackupDados(QWidget *parent) : DialogoMendro(QStringLiteral("BACKUP"), parent)
{
    setObjectName(QStringLiteral("frmBackupDados"));
    auto *texto = new QLabel(QStringLiteral("Aguarde, processo de backup em andamento..."), corpo());
    texto->setObjectName(QStringLiteral("lblMensagem"));
    layoutCorpo()->addWidget(texto);
    anmAnimacao = new QProgressBar(corpo());
    anmAnimacao->setObjectName(QStringLiteral("anmAnimacao"));
    anmAnimacao->setRange(0, 0);
    anmAnimacao->setTextVisible(false);
    layoutCorpo()->addWidget(anmAnimacao);
    setModal(false);
    adjustSize();
}

bool TfrmBackupDados::FazerBackup()
{
    std::unique_ptr<TfrmBackupDados> aviso;
    const auto perguntar = [&aviso](const QString &titulo, const QString &prompt, const QString &padrao) -> std::optional<QString> {
        const auto nome = Untfuncoes::PedirTexto({.nome = QStringLiteral("dlgNomeBackup"), .titulo = titulo, .rotulo = prompt, .inicial = padrao});
        if (!nome)
            return std::nullopt;
        // The notice stays up while the backup runs, and goes with this call.
        aviso = std::make_unique<TfrmBackupDados>(Untfuncoes::JanelaAtiva());
        aviso->show();
        aviso->raise();
        aviso->centralizar();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return nome;
    };
    return BackupManual::FazerBackup(ModuloAtual(), perguntar, QDate::currentDate());
}
