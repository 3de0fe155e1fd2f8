/*
 * Builds a modal dialog on the stack whose two choice buttons write a number to a shared local and
 * accept it, while the cancel button rejects it. The result is read only after the dialog ends, so
 * the caller's flag changes on an accepted choice and on nothing else.
 */
#include "sale/finalize/ui/TfrmSelecionarGorjeta.h"

#include "kit/DialogoVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

bool TfrmSelecionarGorjeta::ExibirForm(bool ContraVale, Currency Valor, int Botao, bool &bGorjeta)
{
    DialogoVenda d(QStringLiteral("Troco ou Gorjeta"));
    d.setObjectName(QStringLiteral("frmSelecionarGorjeta"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione Troco ou Gorjeta:"), d.corpo()));
    auto *lbValor = new QLabel(QStringLiteral("Valor ") + Valor.format(QStringLiteral("###,###,##0.00")), d.corpo());
    lbValor->setObjectName(QStringLiteral("lbValor"));
    d.layoutCorpo()->addWidget(lbValor);
    auto *linha = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linha);
    int escolha = 0;
    auto botao = [&](const QString &texto, const char *nome, int valor) {
        auto *b = new QPushButton(texto, d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumSize(160, 64);
        // The number is captured by value because it is this call's parameter and is gone when the
        // click comes; escolha and d outlive the dialog and are captured by reference.
        QObject::connect(b, &QPushButton::clicked, b, [&, valor] {
            escolha = valor;
            d.accept();
        });
        linha->addWidget(b);
        return b;
    };
    QPushButton *troco = botao(ContraVale ? QStringLiteral("C O N T R A - &V A L E") : QStringLiteral("&T R O C O"), "btnTroco", 1);
    QPushButton *gorjeta = botao(QStringLiteral("&G O R J E T A"), "btnGorjeta", 2);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar finalização da venda"), d.corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    QObject::connect(cancelar, &QPushButton::clicked, cancelar, [&] { d.reject(); });
    d.layoutCorpo()->addWidget(cancelar);
    // Enter chooses the focused button: an operator who presses it on the choice offered first
    // means that choice, not abandoning the closing.
    d.aoConfirmar = [&] {
        // With the focus moved to the cancel button, Enter clicks that one and abandons the
        // closing; a focus widget that is no button gives null and Enter does nothing.
        if (auto *b = qobject_cast<QPushButton *>(d.focusWidget()))
            b->click();
    };
    (Botao == 2 ? gorjeta : troco)->setFocus();
    // escolha stays 0 until a choice button is clicked, so an acceptance by another route also
    // counts as no choice.
    if (d.execSobreFundo() != QDialog::Accepted || escolha == 0)
        return false;
    bGorjeta = escolha == 2;
    return true;
}
