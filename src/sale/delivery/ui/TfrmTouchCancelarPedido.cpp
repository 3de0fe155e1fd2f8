/*
 * Shows an order's number, customer, phone and total on a full-screen dialog and returns the
 * answer to one yes-or-no question. It cancels nothing itself: the caller supplies the values and
 * acts on the result.
 */
#include "sale/delivery/ui/TfrmTouchCancelarPedido.h"

#include "sale/delivery/ui/GradePedidos.h"

#include "core/TMDIdentity.h"
#include "kit/DialogoVenda.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmTouchCancelarPedido::ExibirForm(int COD_PEDIDO, const QString &sCliente, const QString &sFone, Currency vVlrTotal)
{
    DialogoVenda d(QStringLiteral("Cancelar Pedido"));
    d.setObjectName(QStringLiteral("frmTouchCancelarPedido"));
    d.telaCheiaVenda({.relogioSegundos = 30});
    auto *titulo = new QLabel(QStringLiteral("Cancelamento de pedido"), d.corpo());
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSize(16);
    titulo->setFont(grande);
    d.layoutCorpo()->addWidget(titulo);
    auto *grade = new QGridLayout;
    d.layoutCorpo()->addLayout(grade);
    int linha = 0;
    // Adds one caption and value pair as a grid row. Both widgets must use the same row, so linha
    // advances only with the second one; the four calls below fill rows 0 to 3 in the order they
    // are written.
    auto campo = [&](const QString &rotulo, const char *nome, const QString &valor) {
        grade->addWidget(new QLabel(rotulo, d.corpo()), linha, 0);
        auto *v = new QLabel(valor, d.corpo());
        v->setObjectName(QString::fromLatin1(nome));
        v->setFont(grande);
        grade->addWidget(v, linha++, 1);
    };
    campo(QStringLiteral("Nº do Pedido"), "lblPedido", QString::number(COD_PEDIDO));
    campo(QStringLiteral("Cliente"), "lblCliente", sCliente);
    campo(QStringLiteral("Telefone"), "lblTelefone", sFone);
    campo(QStringLiteral("Valor Total"), "lblValorTotal",
          MDIdentity->sMOE_SIMBOLO + vVlrTotal.format(QStringLiteral(" ###,###,##0.00")));
    auto *pergunta = new QLabel(QStringLiteral("Confirma o cancelamento do pedido acima?"), d.corpo());
    pergunta->setFont(grande);
    d.layoutCorpo()->addWidget(pergunta);
    d.layoutCorpo()->addStretch(1);
    d.botao(QStringLiteral("Não"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnNao"));
    d.botao(QStringLiteral("Sim"), [&d] { d.done(QDialog::Accepted); })->setObjectName(QStringLiteral("btnSim"));
    // Only "Sim" ends with Accepted, so a dialog closed with any other result counts as a refusal.
    return d.exec() == QDialog::Accepted;
}
