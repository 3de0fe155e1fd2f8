#include "kit/DialogoArquivo.h"

#include "kit/DialogoMendro.h"
#include "kit/Untfuncoes_tela.h"

#include <QFileDialog>
#include <QFileInfo>

namespace Untfuncoes {

QString EscolherArquivoNaTela(const PedidoArquivo &Pedido)
{
    QFileDialog dlg(JanelaAtiva(), Pedido.titulo, QString(), Pedido.filtro);
    dlg.setObjectName(QStringLiteral("dlgArquivo"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    switch (Pedido.tipo) {
    case PedidoArquivo::Tipo::Abrir:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        break;
    case PedidoArquivo::Tipo::Salvar:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !Pedido.confirmarSobrescrita);
        break;
    case PedidoArquivo::Tipo::Pasta:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // A folder starts there; a file name starts in its folder with the name filled in.
    if (const QString inicial = Pedido.inicial.trimmed(); !inicial.isEmpty()) {
        const QFileInfo fi(inicial);
        if (fi.isDir() || Pedido.tipo == PedidoArquivo::Tipo::Pasta) {
            dlg.setDirectory(fi.absoluteFilePath());
        } else {
            if (fi.isAbsolute() || inicial.contains(QLatin1Char('/')) || inicial.contains(QLatin1Char('\\')))
                dlg.setDirectory(fi.absolutePath());
            dlg.selectFile(fi.fileName());
        }
    }
    if (DialogoMendro::executarEmMoldura(dlg, Pedido.titulo) != QDialog::Accepted)
        return {};
    const QStringList escolhidos = dlg.selectedFiles();
    return escolhidos.isEmpty() ? QString() : escolhidos.first();
}

} // namespace Untfuncoes
