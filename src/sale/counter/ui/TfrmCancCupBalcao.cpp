/*
 * Shows the last counter sale read-only and cancels it when the operator confirms. Both public
 * methods first locate the sale through CancelamentoCupomBalcao and then share one dialog, whose
 * touch flag selects the frame, the captions, the authorisation form and an extra question. The
 * keyboard form also writes the cancelled coupon into the receipt preview, after the cancellation
 * succeeded.
 */
#include "sale/counter/ui/TfrmCancCupBalcao.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "kit/DialogoVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/access/TfrmAutorizar.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// True only when Cancelar succeeded, since that is the single path to accept(). After a failure
// the dialog stays open and the operator may try again or leave.
bool exibir(const UltimaVendaBalcao &venda, bool touch)
{
    DialogoVenda d(QStringLiteral("Cancelamento de Venda de Balcão"));
    d.setObjectName(touch ? QStringLiteral("frmTouchCancCupBalcao") : QStringLiteral("frmCancCupBalcao"));
    if (touch) // the sale frame, its title bar without a close button
        d.telaCheiaVenda({.relogioSegundos = 30});
    auto *form = new QFormLayout;
    auto campo = [&](const QString &legenda, const QString &valor, const char *nome) {
        auto *e = new QLineEdit(valor, d.corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        form->addRow(legenda, e);
    };
    campo(QStringLiteral("Nº. Controle"), QString::number(venda.VBA_CTRLALEAT), "edControle");
    campo(QStringLiteral("Valor Total"), venda.VEN_VLRTOTAL.format(QStringLiteral("###,##0.00")), "edValorTotal");
    d.layoutCorpo()->addLayout(form);
    // Declared before the action because the action captures it by reference, while the button
    // itself is created with that action; it is filled in further down.
    QPushButton *confirmar = nullptr;
    auto autorizar = [touch](QString &usuario) {
        return touch ? TfrmTouchAutorizar::ExibirForm(usuario, QString()) : TfrmAutorizar::ExibirForm(usuario);
    };
    auto acao = [&] {
        // The confirm key reaches this action without passing through the button, so a disabled
        // button has to be tested here to stop a second cancellation while one is running.
        if (!touch && confirmar && !confirmar->isEnabled())
            return;
        if (touch && !Untfuncoes::Confirmar(QStringLiteral("Confirma o cancelamento do cupom nº ")
                                            + QString::number(venda.VBA_CTRLALEAT) + QStringLiteral("?")))
            return;
        // Disabled for the whole call, which may open the authorisation form, and enabled again
        // whatever the result.
        if (confirmar)
            confirmar->setEnabled(false);
        const bool ok = CancelamentoCupomBalcao::Cancelar(venda, touch, autorizar);
        if (confirmar)
            confirmar->setEnabled(true);
        if (ok)
            d.accept();
    };
    confirmar = d.botao(touch ? QStringLiteral("Confirmar") : QStringLiteral("&Confirmar [ENTER]"), acao);
    d.botao(touch ? QStringLiteral("Cancelar") : QStringLiteral("Cancela&r [ESC] "), [&] { d.reject(); });
    d.aoConfirmar = acao;
    return (touch ? d.exec() : d.execSobreFundo()) == QDialog::Accepted;
}

} // namespace

bool TfrmCancCupBalcao::ExibirForm(QStringList &memCupom)
{
    UltimaVendaBalcao venda;
    // The order matters: the dialog reads venda, so it opens only once the sale was found, and
    // memCupom is not touched when either step fails.
    if (!CancelamentoCupomBalcao::LocalizarUltimaVenda(venda) || !exibir(venda, false))
        return false;
    Untfuncoes::TXTCancelaCupom(memCupom, QString::number(venda.VBA_CTRLALEAT), venda.VEN_VLRTOTAL);
    return true;
}

bool TfrmTouchCancCupBalcao::ExibirForm()
{
    UltimaVendaBalcao venda;
    return CancelamentoCupomBalcao::LocalizarUltimaVenda(venda) && exibir(venda, true);
}
