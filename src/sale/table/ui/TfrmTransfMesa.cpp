/*
 * Both ExibirForm entry points run exibir, one dialog that differs between keyboard and touch in
 * its footer, its captions, the field limit and the on-screen keypad. The typed destination goes
 * to TransferenciaMesa::TransferirMesa together with the source table, sale and control. The
 * outcome decides whether the dialog closes or stays open for another try. A cancelled dialog and
 * one with refused attempts both end in false.
 */
#include "sale/table/ui/TfrmTransfMesa.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/table/TransferenciaMesa.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using TransferenciaMesa::ResultadoMesa;

// The transfer text that replaces the keyboard screen's receipt.
QStringList textoTransferencia(int origem, int destino)
{
    return {QStringLiteral("TRANSFERÊNCIA DE MESA"), QStringLiteral("Mesa origem: %1").arg(origem),
            QStringLiteral("Mesa destino: %1").arg(destino)};
}

bool exibir(bool touch, QStringList *memo, int origem, int venda, int controle)
{
    DialogoVenda d(QStringLiteral("Transferência de Mesa"));
    d.setObjectName(touch ? QStringLiteral("frmTouchTransfMesa") : QStringLiteral("frmTransfMesa"));
    // the touch transfer fills the screen under the title bar; the keyboard one keeps its size
    if (touch)
        d.telaCheiaVenda({.relogioSegundos = 30});
    else
        d.rodapeVenda();
    auto *prompt = new QLabel(QStringLiteral("Transferência de mesa"), d.corpo());
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    d.layoutCorpo()->addWidget(prompt);
    auto *lblOrigem = new QLabel(QStringLiteral("Mesa origem: %1").arg(origem), d.corpo());
    lblOrigem->setObjectName(QStringLiteral("lbMesaOrigem"));
    d.layoutCorpo()->addWidget(lblOrigem);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Mesa destino"), d.corpo()));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edMesaDestino"));
    if (touch)
        ed->setMaxLength(4);
    d.layoutCorpo()->addWidget(ed);
    d.aoTecla = DialogoVenda::campoDigitos(ed);

    bool transferida = false;
    // Shared by the confirm button, aoConfirmar and the keypad's Enter, so each route treats a
    // result alike. A successful transfer closes the dialog; every other result falls through to
    // setFocus and waits for a new number. It holds references to locals of exibir, which stay
    // alive while execSobreFundo runs.
    auto confirmar = [&] {
        const TransferenciaMesa::Origem o{origem, venda, controle};
        switch (TransferenciaMesa::TransferirMesa(ed->text(), touch, o)) {
        case ResultadoMesa::Transferida:
            // The receipt is replaced only after a successful transfer, so a cancelled or refused
            // one leaves the caller's text as it was. The touch entry point passes a null memo.
            if (memo && !touch)
                *memo = textoTransferencia(origem, ed->text().trimmed().toInt());
            transferida = true;
            d.accept();
            return;
        case ResultadoMesa::Invalida:
            ed->clear();
            break;
        case ResultadoMesa::NaoAutorizada:
        case ResultadoMesa::Recusada:
            if (touch)
                ed->clear(); // the keyboard field keeps its text
            break;
        }
        ed->setFocus();
    };
    if (touch)
        d.layoutCorpo()->addWidget(d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3,
                                             [&](const QString &k) {
            ed->setFocus();
            if (k == QLatin1String(","))
                return; // table numbers are whole
            // The editing keys are tried first, so backspace, Limpar and Enter still work when the
            // field is full. With 1234 typed, a further digit is dropped.
            if (!DialogoVenda::teclaDeEdicao(ed, k, confirmar) && ed->text().size() < 4)
                ed->insert(k);
        }));
    d.aoConfirmar = confirmar;
    d.botao(touch ? QStringLiteral("Confirmar") : QStringLiteral("&Confirmar [ENTER]"), confirmar)
        ->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(touch ? QStringLiteral("Cancelar") : QStringLiteral("Cancela&r [ESC]"), [&d] { d.reject(); })
        ->setObjectName(QStringLiteral("btnCancelar"));
    ed->setFocus();
    d.execSobreFundo();
    return transferida;
}

} // namespace

bool TfrmTransfMesa::ExibirForm(QStringList *memCupomVenda, int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE)
{
    return exibir(false, memCupomVenda, MesCodigoOrigem, VEN_CONTROLE, VME_CONTROLE);
}

bool TfrmTouchTransfMesa::ExibirForm(int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE)
{
    return exibir(true, nullptr, MesCodigoOrigem, VEN_CONTROLE, VME_CONTROLE);
}
